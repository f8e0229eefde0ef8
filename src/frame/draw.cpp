// draw.cpp - perturbation draws of K-values and enthalpies.
//
// Routines (file order): block definitions.
#include "draw_inc.h"

namespace qx {

DtDraw dt_draw = {};

}  // namespace qx

extern "C" {

// Build the draw tables for the loaded mixture (the perturbation draws come with their own
// routines; until then the tables stay empty and every draw 0).
void dt_init(void) {}

}  // extern "C"
