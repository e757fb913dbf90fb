#include "exercise/result_questions.h"

#include "exercise/answer_check.h"
#include "exercise/expected_values.h"
#include "exercise/limits.h"

namespace exercise {

namespace {

using console::Text;

using limits::anode_Z;

Alternatives alternatives_of(const Candidates& candidates) { return {candidates.rad, candidates.grad}; }

void ask_element(console::Dialogue& dialogue)
{
    dialogue.show(Text::ask_Z);
    for (;;) {
        const bool right = dialogue.ask_integer(Text::label_Z, Text::nl2) == anode_Z;
        dialogue.judged(right, anode_Z);
        if (right) break;
        dialogue.show(Text::Z_hint);
    }
    dialogue.show(Text::bravo);
    dialogue.completed();
}

}  // namespace

void run_results(console::Dialogue& dialogue, const Measurements& readings)
{
    dialogue.show(Text::results_intro);
    dialogue.show(Text::ask_Lambda_min);
    const float Lambda_min = check_answer(dialogue, {Text::label_Lambda_min, lambda_min_expected(readings.U),
                                                     limits::lambda_min_tolerance_pm, Text::wrong_4_places, {}});
    dialogue.show(Text::correct);

    dialogue.show(Text::ask_d);
    const Candidates d_values = d_candidates(Lambda_min, readings.Theta_d);
    const float d = check_answer(dialogue, {.label = Text::label_d,
                                            .expected = d_values.deg,
                                            .tolerance = limits::d_tolerance_pm,
                                            .retry_text = Text::wrong_4_places,
                                            .alternatives = alternatives_of(d_values),
                                            .negative_rad_is_diagnosed = true});
    dialogue.show(Text::correct_to_lines);

    dialogue.show(Text::ask_Lambda_alfa);
    const Candidates alfa_values = line_candidates(d, readings.Theta_alfa);
    const float Lambda_alfa =
        check_answer(dialogue, {Text::label_Lambda_alfa, alfa_values.deg, limits::line_wavelength_tolerance_pm,
                                Text::wrong_4_places, alternatives_of(alfa_values)});
    // This text also asks the K-beta question.
    dialogue.show(Text::good_ask_Lambda_beta);

    const Candidates beta_values = line_candidates(d, readings.Theta_beta);
    const float Lambda_beta =
        check_answer(dialogue, {Text::label_Lambda_beta, beta_values.deg, limits::line_wavelength_tolerance_pm,
                                Text::wrong_4_places, alternatives_of(beta_values)});
    dialogue.show(Text::correct_to_fJ);

    dialogue.show(Text::ask_EJ_alfa);
    const float EJ_alfa = check_answer(dialogue, {Text::label_EJ_alfa, energy_fJ_expected(Lambda_alfa),
                                                  limits::energy_fJ_tolerance, Text::wrong_4_places, {}});
    dialogue.show(Text::good);

    dialogue.show(Text::ask_EJ_beta);
    const float EJ_beta = check_answer(dialogue, {Text::label_EJ_beta, energy_fJ_expected(Lambda_beta),
                                                  limits::energy_fJ_tolerance, Text::wrong_4_places, {}});
    dialogue.show(Text::very_good_to_eV);

    dialogue.show(Text::ask_E_alfa);
    check_answer(dialogue,
                 {Text::label_E_alfa, energy_eV_expected(EJ_alfa), limits::energy_eV_tolerance, Text::wrong_1_eV, {}});
    dialogue.show(Text::correct);

    dialogue.show(Text::ask_E_beta);
    check_answer(dialogue,
                 {Text::label_E_beta, energy_eV_expected(EJ_beta), limits::energy_eV_tolerance, Text::wrong_1_eV, {}});
    dialogue.show(Text::all_correct);

    ask_element(dialogue);
}

}  // namespace exercise
