#include "options.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, console::Language>, console::language_count> languages{{
    {"pl", console::Language::pl},
    {"en", console::Language::en},
}};

Options refused(std::string line) { return {Options::Action::refuse, console::Language::pl, std::move(line)}; }

}  // namespace

Options parse_options(const std::vector<std::string>& arguments)
{
    Options options;
    constexpr std::string_view lang = "--lang=";
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            options.action = Options::Action::help;
        } else if (argument == "--version") {
            options.action = Options::Action::version;
        } else if (argument.starts_with(lang)) {
            const std::string_view code = std::string_view(argument).substr(lang.size());
            bool known = false;
            for (const auto& [name, language] : languages) {
                if (code == name) {
                    options.language = language;
                    known = true;
                }
            }
            if (!known) return refused("c2_obliczenia: unknown language: " + std::string(code) + " (pl, en)");
        } else {
            return refused("c2_obliczenia: unknown option: " + argument);
        }
    }
    return options;
}

std::string_view usage_text()
{
    return "Użycie / usage: c2_obliczenia [--lang=pl|--lang=en]\n"
           "\n"
           "Sprawdza obliczenia ćwiczenia nr 2 (Rentgenografia): wpisz odczyty i wyniki.\n"
           "Checks the calculations of exercise no. 2 (X-ray spectrometry): type your readings and results.\n"
           "\n"
           "  --lang=pl    po polsku (domyślnie) / in Polish (the default)\n"
           "  --lang=en    po angielsku / in English\n"
           "  --help       ta pomoc / this help\n"
           "  --version    wersja programu / the program's version\n";
}

std::string_view version_text() { return "c2_obliczenia " C2_VERSION "\n"; }

std::string_view usage_hint() { return "Pomoc / help: c2_obliczenia --help\n"; }
