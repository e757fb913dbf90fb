/*
 * Gives the names used for verdicts and diagnoses, and a shared listener that reports not
 * listening and ignores every event, which the Dialogue checks before formatting what it would
 * report.
 */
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

std::string_view diagnosis_name(Diagnosis diagnosis)
{
    switch (diagnosis) {
    case Diagnosis::rad: return "rad";
    case Diagnosis::grad: return "grad";
    }
    return {};
}

namespace {

class NoEvents final : public Events {
public:
    bool listening() const override { return false; }
    void began(const decltype(quantity_names)&) override {}
    void asked(Quantity, std::string_view) override {}
    void refused(Quantity, std::string_view) override {}
    void judged(Quantity, std::string_view, Verdict, std::string_view) override {}
    void diagnosed(Quantity, Diagnosis) override {}
    void completed() override {}
};

}  // namespace

Events& no_events()
{
    // One function-local static serves every caller, so the returned reference stays valid for the
    // whole run.
    static NoEvents nobody;
    return nobody;
}

}  // namespace console
