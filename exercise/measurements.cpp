#include "exercise/measurements.h"

#include "exercise/limits.h"
#include "exercise/widen.h"

namespace exercise {

namespace {

using console::Quantity;
using console::Text;

bool within(float value, limits::Range range)
{
    return widen(value) >= range.lowest && widen(value) <= range.highest;
}

float read_voltage(console::Dialogue& dialogue)
{
    for (;;) {
        const float U = dialogue.ask(Quantity::U, Text::label_U, Text::nl);
        if (widen(U) > limits::tube_voltage_kV.highest) {
            dialogue.show(Text::U_too_high);
        } else if (widen(U) < limits::tube_voltage_kV.lowest) {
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
        const float Theta_d = dialogue.ask(Quantity::Theta_d, Text::label_Theta_d, Text::nl);
        if (within(Theta_d, limits::Theta_d_degrees)) {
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
    Quantity quantity;
    Text label;
    limits::Range range;
    limits::Range other;
    Text looks_like_other;
    Text explanation;
};

constexpr LineAngle K_alfa{Quantity::Theta_alfa, Text::label_Theta_alfa, limits::Theta_alfa_degrees, limits::Theta_alfa_looks_like_beta,
                           Text::looks_like_beta, Text::alfa_angle_larger};
constexpr LineAngle K_beta{Quantity::Theta_beta, Text::label_Theta_beta, limits::Theta_beta_degrees, limits::Theta_beta_looks_like_alfa,
                           Text::looks_like_alfa, Text::beta_angle_smaller};

float read_line_angle(console::Dialogue& dialogue, const LineAngle& line)
{
    for (;;) {
        const float Theta = dialogue.ask(line.quantity, line.label, Text::nl);
        if (within(Theta, line.range)) {
            dialogue.accepted();
            return Theta;
        }
        if (within(Theta, line.other)) {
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
