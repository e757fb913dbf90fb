#pragma once

#include "console/dialogue.h"

namespace exercise {

// The four readings taken at the apparatus, as entered.
struct Measurements {
    float U;           // tube voltage [kV]
    float Theta_d;     // Bragg angle at the short-wavelength limit [degrees]
    float Theta_alfa;  // Bragg angle of the K-alpha line [degrees]
    float Theta_beta;  // Bragg angle of the K-beta line [degrees]
};

// Asks for the four readings until each lies in the range the apparatus can give.
Measurements read_measurements(console::Dialogue& dialogue);

}  // namespace exercise
