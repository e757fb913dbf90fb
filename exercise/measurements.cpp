#include "exercise/measurements.h"

#include "exercise/widen.h"

namespace exercise {

namespace {

using console::text;

bool within(float value, double lowest, double highest)
{
    return widen(value) >= lowest && widen(value) <= highest;
}

float read_voltage(console::dialogue& dialogue)
{
    for (;;) {
        const float U = dialogue.ask(text::label_U, text::nl);
        if (widen(U) > 35.1) {
            dialogue.show(text::U_too_high);
        } else if (widen(U) < 10.0) {
            dialogue.show(text::U_too_low);
        } else {
            return U;
        }
    }
}

float read_Theta_d(console::dialogue& dialogue, float U)
{
    for (;;) {
        const float Theta_d = dialogue.ask(text::label_Theta_d, text::nl);
        if (within(Theta_d, 2.9, 4.2)) return Theta_d;
        dialogue.show(text::Theta_d_implausible);
        dialogue.show_number(U);
        dialogue.show(text::kV_unit);
        dialogue.show(text::enter_again);
    }
}

// A characteristic line's angle, and the other line's range, whose angle it may be instead.
struct line_angle {
    text label;
    double lowest;
    double highest;
    double other_lowest;
    double other_highest;
    text looks_like_other;
    text explanation;
};

constexpr line_angle K_alfa{text::label_Theta_alfa, 7.0, 7.8, 6.0, 6.9, text::looks_like_beta, text::alfa_angle_larger};
constexpr line_angle K_beta{text::label_Theta_beta, 6.0, 7.0, 7.0, 7.9, text::looks_like_alfa, text::beta_angle_smaller};

float read_line_angle(console::dialogue& dialogue, const line_angle& line)
{
    for (;;) {
        const float Theta = dialogue.ask(line.label, text::nl);
        if (within(Theta, line.lowest, line.highest)) return Theta;
        if (within(Theta, line.other_lowest, line.other_highest)) {
            dialogue.show(line.looks_like_other);
            dialogue.show(line.explanation);
            dialogue.show(text::enter_again);
        } else {
            dialogue.show(text::angle_invalid);
        }
    }
}

}  // namespace

Measurements read_measurements(console::dialogue& dialogue)
{
    dialogue.show(text::data_intro);
    dialogue.show(text::decimal_point_warning);
    Measurements readings{};
    readings.U = read_voltage(dialogue);
    readings.Theta_d = read_Theta_d(dialogue, readings.U);
    readings.Theta_alfa = read_line_angle(dialogue, K_alfa);
    readings.Theta_beta = read_line_angle(dialogue, K_beta);
    return readings;
}

}  // namespace exercise
