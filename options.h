#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/texts.h"

// What the command line asks for: --lang=pl|en, --help, --version.
struct Options {
    enum class Action { run, help, version, refuse };
    Action action = Action::run;
    console::Language language = console::Language::pl;
    std::string refusal;  // for Action::refuse: the one line that says what is wrong
};

// The language is never taken from the locale: a Polish lab on an English system is Polish.
Options parse_options(const std::vector<std::string>& arguments);

// Both languages at once: the student may not yet read the other one.
std::string_view usage_text();
std::string_view version_text();
std::string_view usage_hint();
