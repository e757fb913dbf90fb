// The built program under the locales a student's terminal may have: the Polish letters
// come out in the terminal's encoding, numbers keep their decimal point. The Polish
// locales are generated for the test into a folder of its own.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "iconv_reference.h"
#include "program_runner.h"
#include "transcripts.h"

namespace {

namespace fs = std::filesystem;

std::string expected(const char* scenario) { return testing_support::Transcript{scenario}.expected(); }

class UnderLocale : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = fs::temp_directory_path() / ("c2_locales_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        for (const char* codeset : {"CP1250", "ISO-8859-2", "UTF-8"}) {
            const std::string command = "localedef -i pl_PL -f " + std::string(codeset) + " '" + folder.string() +
                                        "/pl_PL." + codeset + "' >/dev/null 2>&1";
            (void)std::system(command.c_str());
        }
    }

    static void TearDownTestSuite() { fs::remove_all(folder); }

    // Runs a scenario under LC_ALL=locale; skips when the locale could not be generated.
    static testing_support::ProgramRun run(const std::string& scenario, const std::string& locale)
    {
        return testing_support::run_program(C2_PROGRAM, testing_support::Transcript{scenario}.input(),
                                            {"LOCPATH=" + folder.string(), "LC_ALL=" + locale});
    }

    static bool generated(const std::string& locale) { return fs::exists(folder / locale / "LC_CTYPE"); }

    static inline fs::path folder;
};

// measurement_complaints writes the voltage 34.5 with show_number; unreadable_entries
// refuses "34,5", which a Polish locale would read as a number.
const char* const scenarios[] = {"measurement_complaints", "unreadable_entries", "clean_run"};

struct EightBitLocale {
    const char* locale;
    const char* encoding;  // as iconv names it
};

void PrintTo(const EightBitLocale& l, std::ostream* os) { *os << l.locale; }

class UnderEightBitLocale : public UnderLocale, public testing::WithParamInterface<EightBitLocale> {};

TEST_P(UnderEightBitLocale, gets_the_texts_in_its_encoding)
{
    const EightBitLocale& polish = GetParam();
    if (!generated(polish.locale)) GTEST_SKIP() << "localedef could not generate " << polish.locale << " here";
    for (const char* scenario : scenarios) {
        EXPECT_EQ(testing_support::iconv_from_utf8(expected(scenario), polish.encoding),
                  run(scenario, polish.locale).output)
            << scenario;
    }
}

INSTANTIATE_TEST_SUITE_P(polish, UnderEightBitLocale,
                         testing::Values(EightBitLocale{"pl_PL.CP1250", "CP1250"},
                                         EightBitLocale{"pl_PL.ISO-8859-2", "ISO-8859-2"}));

TEST_F(UnderLocale, polish_utf8_with_its_decimal_comma_keeps_the_point)
{
    if (!generated("pl_PL.UTF-8")) GTEST_SKIP() << "localedef could not generate pl_PL.UTF-8 here";
    for (const char* scenario : scenarios) {
        EXPECT_EQ(expected(scenario), run(scenario, "pl_PL.UTF-8").output) << scenario;
    }
}

TEST_F(UnderLocale, the_plain_c_locale_and_unknown_locales_get_utf8)
{
    for (const char* locale : {"C", "POSIX", "xx_YY.NOWHERE"}) {
        EXPECT_EQ(expected("clean_run"), run("clean_run", locale).output) << "LC_ALL=" << locale;
    }
}

}  // namespace
