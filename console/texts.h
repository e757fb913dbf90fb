#pragma once

#include <cstddef>
#include <string_view>

namespace console {

// Every text the program writes, by key. The wording lives in texts.cpp, in UTF-8, one
// catalogue per language; the dialogue turns it into the terminal's encoding when it
// writes it.
enum class Text {
    title,
    version,
    credit,
    data_intro,
    decimal_point_warning,
    label_U,
    nl,
    U_too_high,
    U_too_low,
    label_Theta_d,
    Theta_d_implausible,
    kV_unit,
    enter_again,
    label_Theta_alfa,
    looks_like_beta,
    alfa_angle_larger,
    angle_invalid,
    label_Theta_beta,
    looks_like_alfa,
    beta_angle_smaller,
    results_intro,
    ask_Lambda_min,
    label_Lambda_min,
    nl2,
    wrong_4_places,
    correct,
    ask_d,
    label_d,
    negative_d,
    calc_in_rad,
    switch_rad_to_deg,
    calc_in_grad,
    switch_grad_to_deg,
    correct_to_lines,
    ask_Lambda_alfa,
    label_Lambda_alfa,
    good_ask_Lambda_beta,
    label_Lambda_beta,
    correct_to_fJ,
    ask_EJ_alfa,
    label_EJ_alfa,
    good,
    ask_EJ_beta,
    label_EJ_beta,
    very_good_to_eV,
    ask_E_alfa,
    label_E_alfa,
    wrong_1_eV,
    ask_E_beta,
    label_E_beta,
    all_correct,
    ask_Z,
    label_Z,
    Z_hint,
    bravo,
    press_any_key,
    // Complaints about entries that cannot be read, and the goodbye when the input ends.
    not_a_number,
    decimal_comma,
    not_an_integer,
    input_ended,
};

inline constexpr std::size_t text_count = static_cast<std::size_t>(Text::input_ended) + 1;

// The languages the texts are written in; Polish unless the student chooses otherwise.
enum class Language { pl, en };

inline constexpr std::size_t language_count = static_cast<std::size_t>(Language::en) + 1;

// The UTF-8 wording of a text.
std::string_view text_of(Text key, Language language = Language::pl);

}  // namespace console
