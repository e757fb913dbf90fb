#include "exercise/measurements.h"

#include "exercise/widen.h"

namespace exercise {

namespace {

using console::Text;

bool within(float value, double lowest, double highest)
{
    return widen(value) >= lowest && widen(value) <= highest;
}

float read_voltage(console::Dialogue& dialogue)
{
    for (;;) {
        const float U = dialogue.ask(Text::label_U, Text::nl);
        if (widen(U) > 35.1) {
            dialogue.show(Text::U_too_high);
        } else if (widen(U) < 10.0) {
            dialogue.show(Text::U_too_low);
        } else {
            dialogue.accepted();
            return U;
        }
    }
}

float read_Theta_d(console::Dialogue& dialogue, float U)
{
    for (;;) {
        const float Theta_d = dialogue.ask(Text::label_Theta_d, Text::nl);
        if (within(Theta_d, 2.9, 4.2)) {
            dialogue.accepted();
            return Theta_d;
        }
        dialogue.show(Text::Theta_d_implausible);
        dialogue.show_number(U);
        dialogue.show(Text::kV_unit);
        dialogue.show(Text::enter_again);
    }
}

// A characteristic line's angle, and the other line's range, whose angle it may be instead.
struct LineAngle {
    Text label;
    double lowest;
    double highest;
    double other_lowest;
    double other_highest;
    Text looks_like_other;
    Text explanation;
};

constexpr LineAngle K_alfa{Text::label_Theta_alfa, 7.0, 7.8, 6.0, 6.9, Text::looks_like_beta, Text::alfa_angle_larger};
constexpr LineAngle K_beta{Text::label_Theta_beta, 6.0, 7.0, 7.0, 7.9, Text::looks_like_alfa, Text::beta_angle_smaller};

float read_line_angle(console::Dialogue& dialogue, const LineAngle& line)
{
    for (;;) {
        const float Theta = dialogue.ask(line.label, Text::nl);
        if (within(Theta, line.lowest, line.highest)) {
            dialogue.accepted();
            return Theta;
        }
        if (within(Theta, line.other_lowest, line.other_highest)) {
            dialogue.show(line.looks_like_other);
            dialogue.show(line.explanation);
            dialogue.show(Text::enter_again);
        } else {
            dialogue.show(Text::angle_invalid);
        }
    }
}

}  // namespace

Measurements read_measurements(console::Dialogue& dialogue)
{
    dialogue.show(Text::data_intro);
    dialogue.show(Text::decimal_point_warning);
    Measurements readings{};
    readings.U = read_voltage(dialogue);
    readings.Theta_d = read_Theta_d(dialogue, readings.U);
    readings.Theta_alfa = read_line_angle(dialogue, K_alfa);
    readings.Theta_beta = read_line_angle(dialogue, K_beta);
    return readings;
}

}  // namespace exercise
