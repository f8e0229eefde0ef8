// schulz_inc.h - data block `qx_schulz` of the ammonia-water model (Schulz).
//
// The mixture positions of water and ammonia and the coefficient set in use. The
// model's coefficient tables join this block when the model itself is built.
#pragma once

namespace qx {

struct QxSchulz {
    int h2o;  // position of water in the composition and result arrays
    int nh3;  // position of ammonia
    int par;  // coefficient set in use, 1 or 2
};

extern QxSchulz qx_schulz;

}  // namespace qx
