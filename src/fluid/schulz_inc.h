// schulz_inc.h - data block `qx_schulz` of the ammonia-water model (Schulz).
//
// Coefficients of the pure-fluid equations and of the excess Gibbs energy of the liquid, in
// the model's reduced variables theta = T/ts and pi = p/ps: Gibbs energies and enthalpies in
// units of r ts (J/kmol), entropies in units of r (J/(kmol K)), volumes in units of
// r ts/ps (m3/kmol). Indices: k the coefficient of a group, i the fluid (1 water,
// 2 ammonia, fixed), s the coefficient set (1 or 2, the one in use is `par`). The positions
// `h2o` and `nh3` index only the caller's arrays (compositions, activity coefficients,
// K-values, partial molar enthalpies) and are 1 and 2 in either order.
//
// Both sets are compiled in; their sources are listed in src/databank/NOTES.md.
#pragma once

#include "frame/vec1.h"

namespace qx {

struct QxSchulz {
    Arr3<double, 3, 2, 2> a;  // pure-gas volume: theta/pi + a1 theta + a2 + a3/theta
    Arr3<double, 4, 2, 2> b;  // ideal-gas heat capacity: cp0/R = b1 + b2 theta + b3 theta^2 + b4 theta^3
    Arr3<double, 4, 2, 2> c;  // pure-liquid volume: c1 + c2 pi + c3 theta + c4 theta^2
    Arr3<double, 2, 2, 2> d;  // liquid heat capacity at the reference pressure: cp/R = d1 + d2 theta
    Mat1<double, 2, 2> teta0; // reduced reference temperature theta0(i, s)
    Mat1<double, 2, 2> pi0;   // reduced reference pressure pi0(i, s)
    Mat1<double, 2, 2> h0g;   // reduced enthalpy of the pure gas at (theta0, pi0)
    Mat1<double, 2, 2> h0f;   // reduced enthalpy of the pure liquid at (theta0, pi0)
    Mat1<double, 2, 2> s0g;   // reduced entropy of the pure gas at (theta0, pi0)
    Mat1<double, 2, 2> s0f;   // reduced entropy of the pure liquid at (theta0, pi0)
    Mat1<double, 16, 2> f;    // excess Gibbs energy coefficients f(k, s)
    double ts;                // reducing temperature, K
    double ps;                // reducing pressure, Pa
    double r;                 // gas constant, J/(kmol K)
    int h2o;                  // position of water in the caller's arrays
    int nh3;                  // position of ammonia
    int par;                  // coefficient set in use, 1 or 2
};

extern QxSchulz qx_schulz;

}  // namespace qx
