#pragma once

#include <optional>

#include "console/dialogue.h"
#include "exercise/expected_values.h"

namespace exercise {

// One result question.
struct AnswerStage {
    console::Quantity quantity;
    console::Text label;
    float expected;
    double tolerance;  // largest accepted distance from `expected`
    console::Text retry_text;  // the complaint when no calculator mode explains the answer
    // What calculators left in radians or in grads would have given (their `deg` is `expected`).
    std::optional<Candidates> alternatives;
    // A negative answer whose size matches the radian value is a calculator in radians too
    // (a negative distance); it is pointed out first.
    bool negative_rad_is_diagnosed = false;
};

// Asks until the answer lies within the stage's tolerance and returns it; after each wrong
// answer says why, naming the calculator mode where one explains it.
float check_answer(console::Dialogue& dialogue, const AnswerStage& stage);

}  // namespace exercise
