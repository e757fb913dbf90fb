#include "console/events.h"

namespace console {

std::string_view verdict_name(Verdict verdict)
{
    switch (verdict) {
    case Verdict::accepted: return "accepted";
    case Verdict::correct: return "correct";
    case Verdict::wrong: return "wrong";
    }
    return {};
}

namespace {

class NoEvents final : public Events {
public:
    bool listening() const override { return false; }
    void asked(std::string_view, std::string_view) override {}
    void judged(std::string_view, std::string_view, Verdict, std::string_view) override {}
    void completed() override {}
};

}  // namespace

Events& no_events()
{
    static NoEvents nobody;
    return nobody;
}

}  // namespace console
