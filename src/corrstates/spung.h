// spung.h - the SPUNG model's kernels as the library's other C++ code uses them.
//
// The exported routines (qxlib.h, "SPUNG") are thin layers over these.
#pragma once

namespace sp {

// Mixture pressure at temperature t (K) and volume v (m3 for the amounts x; with mole
// fractions the molar volume) with its derivatives at constant amounts: dpdv (Pa/m3) and
// dpdt (Pa/K).
struct Pressure {
    double p = 0.0, dpdv = 0.0, dpdt = 0.0;
};

// The pressure of the SPUNG method of methsel (entry 1 read) for the reference evaluation
// of phase (p_in, the caller's pressure, appears in the traces only); res (78 reals) receives the reference's compressibility factor at (T0, P0) and,
// for codes 13 to 15, its derivatives as nt and np ask (codes 16 to 18 set nt, np, nz to 0).
// Returns false, with the refusal reported and out unchanged, when no pressure was formed.
bool pressure(double v, double t, double p_in, const double* x, int phase, double* res,
              int& nt, int& np, int& nz, const int* methsel, Pressure& out);

// Fugacity coefficients of the phase at (t, p) in the component-result layout: a
// compressibility evaluation of the amounts x (with the derivative block of its state),
// then the coefficients of that state (sp_fug). Returns false when the evaluation was refused (nothing written)
// or gave no positive Z (the requested entries 0); both reported.
bool phase_fugacity(double t, double p, const double* x, int phase, double* res, int nt,
                    int np, int nz, const int* methsel);

}  // namespace sp
