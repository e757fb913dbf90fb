#pragma once

#include "console/dialogue.h"
#include "exercise/measurements.h"

namespace exercise {

// The eight calculated results, each judged from the readings and the student's own
// accepted answers, then the anode element; returns once the congratulation is written.
void run_results(console::Dialogue& dialogue, const Measurements& readings);

}  // namespace exercise
