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

// The compressibility factor of one fluid (as property with Prop::Zfac, nt = np = 0) at the
// states of a fixed-point loop that moves the state a little from pass to pass. start is the
// loop's own: 0 before the first pass; each call leaves there the density of its root when
// that root can start the next pass's search (root-selection mode 1, a good root of the
// phase, with a positive slope, on the phase's side of the critical density, found without
// a report), else 0. A search from that start is kept only when it ends at such a root of
// the new state; otherwise the search runs from the phase's own start as without a start.
bool zfac_in_loop(double t, double p, int c, int ph, int k, double& z, double& start);

}  // namespace mb
