// schulz.cpp - the ammonia-water model (Schulz) for the K-values of water and ammonia.
//
// Routines (file order): block definition; exported initschulz.
#include "schulz_inc.h"

namespace qx {

QxSchulz qx_schulz = {.h2o = 1, .nh3 = 2, .par = 2};

}  // namespace qx

extern "C" {

// Fix the positions of water and ammonia and the coefficient set (no check, no trace).
void initschulz(const int* ih2o, const int* inh3, const int* ipar) {
    qx::qx_schulz.h2o = *ih2o;
    qx::qx_schulz.nh3 = *inh3;
    qx::qx_schulz.par = *ipar;
}

}  // extern "C"
