// The numbers the texts quote are the limits the exercise judges by.

#include "exercise/limits.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/texts.h"

namespace {

namespace limits = exercise::limits;
using console::Language;
using console::Text;

std::string format(const char* pattern, double value)
{
    char written[64];
    std::snprintf(written, sizeof written, pattern, value);
    return written;
}

std::string format(const char* pattern, int value)
{
    char written[64];
    std::snprintf(written, sizeof written, pattern, value);
    return written;
}

struct Quote {
    Text text;
    Language language;
    std::string quoted;
};

TEST(quoted_limits, are_those_in_limits_h)
{
    // The complaint names the supply's whole kilovolts; a reading a little above is taken.
    const double supply_kV = std::floor(limits::tube_voltage_kV.highest);
    const std::vector<Quote> quotes{
        {Text::U_too_high, Language::pl, format("%g kV", supply_kV)},
        {Text::U_too_high, Language::en, format("%g kV", supply_kV)},
        {Text::wrong_4_places, Language::pl, format("do %d miejsc po kropce", limits::asked_decimal_places)},
        {Text::wrong_4_places, Language::en, format("to %d decimal places", limits::asked_decimal_places)},
        {Text::wrong_1_eV, Language::pl, format("do %d elektronowolta", limits::asked_eV)},
        {Text::wrong_1_eV, Language::en,
         limits::asked_eV == 1 ? "to the nearest electronvolt" : format("to %d electronvolts", limits::asked_eV)},
    };
    for (const Quote& quote : quotes) {
        const std::string_view text = console::text_of(quote.text, quote.language);
        EXPECT_NE(std::string_view::npos, text.find(quote.quoted))
            << "expected \"" << quote.quoted << "\" in text number " << static_cast<int>(quote.text) << ", came \""
            << text << '"';
    }
}

TEST(quoted_limits, a_result_given_as_asked_is_within_its_tolerance)
{
    const double last_place = std::pow(10.0, -limits::asked_decimal_places);
    for (const double tolerance : {limits::lambda_min_tolerance_pm, limits::d_tolerance_pm,
                                   limits::line_wavelength_tolerance_pm, limits::energy_fJ_tolerance}) {
        EXPECT_LE(last_place / 2, tolerance) << "rounding to " << limits::asked_decimal_places << " places";
    }
    EXPECT_LE(limits::asked_eV / 2.0, limits::energy_eV_tolerance) << "rounding to " << limits::asked_eV << " eV";
}

}  // namespace
