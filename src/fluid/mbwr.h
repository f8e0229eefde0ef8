// mbwr.h - the MBWR family's kernels as the library's other C++ code uses them.
//
// The exported routines (qxlib.h, "MBWR equations of single fluids") are thin layers over
// these. A property kernel tells whether it wrote its result, so that a caller never
// passes on a value that was not computed (a refused phase, component or correlation).
#pragma once

#include "frame/vec1.h"

namespace mb {

// Residual properties of one fluid at (t, p, phase), as the exported mb_* entries give them.
enum class Prop { Zfac, Enthalpy, Entropy, Gres };

// Writes slots 1 to 3 of res (1 the value; 2 and 3 the temperature and pressure
// derivatives when nt, np are above 0) for component position c and correlation point k;
// returns false when nothing was written (the refusal is reported).
bool property(Prop what, double t, double p, int c, int ph, qx::View1<double> res, int nt,
              int np, int k);

}  // namespace mb
