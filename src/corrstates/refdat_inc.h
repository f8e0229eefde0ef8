// refdat_inc.h - the shape-factor correlation constants `qx_shapefact` of the
// corresponding-states model (method 10).
//
// The energy shape factor theta and the size shape factor phi of a component (or a pair)
// against the reference component r, in its reduced temperature Tr and volume Vr:
//   theta = 1 + (w - w_r) [a1 + a2 ln Tr + (Vr - 0.5)(a3 + a4/Tr)]
//   phi   = (Zc_r/Zc) [1 + (w - w_r)(b1 (Vr + b2) + b3 (Vr + b4) ln Tr)]
// Row 1 of `shape` holds a1..a4, row 2 b1..b4 (stored column by column: a1, b1, a2, b2, ...).
// Sources in src/databank/NOTES.md.
#pragma once

#include "frame/vec1.h"

namespace qx {

struct QxShapefact {
    Mat1<double, 2, 4> shape;  // (1, k) a_k of theta, (2, k) b_k of phi
};

extern QxShapefact qx_shapefact;

}  // namespace qx
