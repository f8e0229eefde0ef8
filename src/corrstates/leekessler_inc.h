// leekessler_inc.h - data blocks of the Lee-Kesler method (method 24).
//
// The model holds at most MaxKomp = 20 components; model slot i is component position i of
// the loaded mixture. All members are zero at load.
//   qx_cinclude2  components set up, root-selection mode of the latest mixture call, the
//                 kind of MixData constant taken as k_ij
//   qx_cinclude   molar mass of the latest pseudo-critical composition, the binary factors
//   qx_lk1        binary critical volumes and temperatures of the mixing rules
// The set-up (lk_init) also records the identifiers it was made for: the entries compute
// only for the mixture now loaded.
#pragma once

#include "frame/constants.h"
#include "frame/vec1.h"

namespace qx {

inline constexpr int MaxKomp = 20;  // components the model holds

struct QxCinclude2 {
    int nkomp;      // components set up (gd_nc after a completed set-up, 0 otherwise)
    int gunderlk;   // root-selection mode of the latest lk_zfac, lk_enthalpy, lk_entropy call
    int lk_binset;  // kind (md_set) of the MixData constants taken as k_ij; 0: none
    Vec1<Text<8>, MaxKomp> lk_setident;  // identifiers the set-up was made for
};

struct QxCinclude {
    double mmix;                           // molar mass of the latest lk_pseudo composition
    Vec1<double, MaxKomp> ycomp;           // carried for layout; no routine uses it
    Mat1<double, MaxKomp, MaxKomp> kbinij; // binary factors k_ij of Tc_ij (symmetric)
};

struct QxLk1 {
    Mat1<double, MaxKomp, MaxKomp> vcrij;  // binary critical volumes Vc_ij, m3/kmol
    Mat1<double, MaxKomp, MaxKomp> tcrij;  // binary critical temperatures Tc_ij, K
};

// Blocks declared with the model that no routine reads or writes.
struct LkBwr {};
struct LkBwrconst {};
struct LkBigconst {};
struct LkCurrent {};

extern QxCinclude2 qx_cinclude2;
extern QxCinclude qx_cinclude;
extern QxLk1 qx_lk1;
extern LkBwr lk_bwr;
extern LkBwrconst lk_bwrconst;
extern LkBigconst lk_bigconst;
extern LkCurrent lk_current;

}  // namespace qx
