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

float read_Theta_alfa(console::dialogue& dialogue)
{
    for (;;) {
        const float Theta_alfa = dialogue.ask(text::label_Theta_alfa, text::nl);
        if (within(Theta_alfa, 7.0, 7.8)) return Theta_alfa;
        if (within(Theta_alfa, 6.0, 6.9)) {
            dialogue.show(text::looks_like_beta);
            dialogue.show(text::alfa_angle_larger);
            dialogue.show(text::enter_again);
        } else {
            dialogue.show(text::angle_invalid);
        }
    }
}

float read_Theta_beta(console::dialogue& dialogue)
{
    for (;;) {
        const float Theta_beta = dialogue.ask(text::label_Theta_beta, text::nl);
        if (within(Theta_beta, 6.0, 7.0)) return Theta_beta;
        if (within(Theta_beta, 7.0, 7.9)) {
            dialogue.show(text::looks_like_alfa);
            dialogue.show(text::beta_angle_smaller);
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
    readings.Theta_alfa = read_Theta_alfa(dialogue);
    readings.Theta_beta = read_Theta_beta(dialogue);
    return readings;
}

}  // namespace exercise
