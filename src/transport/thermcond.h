// thermcond.h - the conductivity kernels that other families use beside the exported
// routines of thermcond.cpp.
#pragma once

#include "transport/corrslice.h"

namespace qx::tc {

// Equation 4106 of component comp at t (K) and d (kmol/m3), correlation point `point`, with
// its dilute gas split by the degrees of freedom it comes from:
//   translational  (eta0/M) 3.75 R
//   internal       (eta0/M) (Cp0 - 2.5 R) (G1 + G2 (eps/k)/T)
// `parts` are the three parts tc_eq4106 gives (parts.dilute the sum of the two), with the
// same checks and reports. A corresponding-states model that adds an internal-energy part
// of its own takes the translational share and the density parts from here.
struct Eucken4106 {
    corr::Parts parts;
    double translational = 0.0;
    double internal = 0.0;
};
Eucken4106 eq4106_split(double t, double d, int comp, int point);

}  // namespace qx::tc
