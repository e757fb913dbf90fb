/*
 * Asks one result until it lies within tolerance, reporting each verdict to the dialogue. A wrong
 * answer is then matched against what a calculator in radians or grads would give, and the
 * matching advice or the stage's own complaint is shown.
 */
#include "exercise/answer_check.h"

#include <cmath>

#include "exercise/limits.h"
#include "exercise/widen.h"

namespace exercise {

namespace {

using console::Text;

bool in_window(float answer, float alternative)
{
    // Strict on both sides: an answer exactly diagnosis_half_width away from the alternative is
    // outside the window. Both sides are widened, so the test runs in double.
    return widen(answer) > widen(alternative) - limits::diagnosis_half_width &&
           widen(answer) < widen(alternative) + limits::diagnosis_half_width;
}

void explain(console::Dialogue& dialogue, const AnswerStage& stage, float answer)
{
    if (stage.alternatives) {
        const Candidates& modes = *stage.alternatives;
        if (in_window(answer, modes.rad)) {
            dialogue.diagnosed(console::Diagnosis::rad);
            dialogue.show(Text::calc_in_rad);
            dialogue.show(Text::switch_rad_to_deg);
            return;
        }
        // Tried only after the plain radian window fails, so a positive match wins. Here -answer
        // is compared, e.g. -12.5 against a radian value of 12.5.
        if (stage.negative_rad_is_diagnosed && answer < 0.0f && in_window(-answer, modes.rad)) {
            dialogue.diagnosed(console::Diagnosis::rad);
            dialogue.show(Text::negative_d);
            dialogue.show(Text::calc_in_rad);
            dialogue.show(Text::switch_rad_to_deg);
            return;
        }
        if (in_window(answer, modes.grad)) {
            dialogue.diagnosed(console::Diagnosis::grad);
            dialogue.show(Text::calc_in_grad);
            dialogue.show(Text::switch_grad_to_deg);
            return;
        }
    }
    dialogue.show(stage.retry_text);
}

}  // namespace

float check_answer(console::Dialogue& dialogue, const AnswerStage& stage)
{
    for (;;) {
        const float answer = dialogue.ask(stage.quantity, stage.label, Text::nl2);
        const float distance = std::fabs(stage.expected - answer);
        const bool right = widen(distance) <= stage.tolerance;
        dialogue.judged(right, stage.expected);
        if (right) return answer;
        explain(dialogue, stage, answer);
    }
}

}  // namespace exercise
