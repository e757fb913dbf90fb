#pragma once

#include "console/dialogue.h"

// One run of the program: banner, readings, results, element, closing key.
// Returns the exit status: 0 when completed, 1 when the input ended first.
int run_session(console::Dialogue& dialogue);
