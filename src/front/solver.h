// solver.h - helpers shared by the phase-equilibrium solvers (check, flash): sums over the
// active component range, the guard of a Newton step, the scope that holds a root-selection
// mode for the length of one solve, the compressibility factors of the equilibrium model
// and of a phase's own method, and the kernels of check.cpp that the flash and bubble/dew
// solvers call (stability test without reports of its own, start values of the bubble/dew
// solvers).
//
// The solvers work on caller compositions of 75 reals (entries 1..75) and touch only the
// active range low..high of qx_flag.
#pragma once

#include <cmath>
#include <string>
#include <string_view>

#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/report.h"
#include "frame/vec1.h"
#include "qxlib.h"


namespace qx::solve {

// One-based view of a caller composition (75 reals).
inline View1<double> comp(double* z) { return view1(z, MAXNC); }
inline View1<const double> comp(const double* z) { return view1(z, MAXNC); }

// Sum of a composition over the active range.
inline double active_sum(const double* z) {
    const auto v = comp(z);
    double s = 0.0;
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) s += v(i);
    return s;
}

// Copy src into dst over the active range.
inline void copy_active(double* dst, const double* src) {
    const auto d = comp(dst);
    const auto s = comp(src);
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) d(i) = s(i);
}

// A display name in double quotes, as the trace lines show it.
inline std::string quoted(std::string_view name) {
    std::string s;
    s.reserve(name.size() + 2);
    s.push_back('"');
    s.append(name);
    s.push_back('"');
    return s;
}

// A Newton step -f/fp is only defined for a finite value, a finite derivative and a
// derivative that is not zero. Reports (type 3 for a non-finite value, type 11 for a
// singular derivative) and returns false otherwise, so the solver stops instead of
// iterating on NaN.
inline bool newton_step_ok(double f, double fp, std::string_view name) {
    if (!std::isfinite(f)) {
        report(Err::OutOfRange, name, "Non-finite value in the Newton iteration");
        return false;
    }
    if (!std::isfinite(fp) || fp == 0.0) {
        report(Err::Singular, name, "Zero or non-finite derivative in the Newton step");
        return false;
    }
    return true;
}

// A divisor of the phase-split equations (1 + w (K - 1)) must be finite and not zero.
inline bool divisor_ok(double d, std::string_view name) {
    if (!std::isfinite(d)) {
        report(Err::OutOfRange, name, "Non-finite value in the phase split");
        return false;
    }
    if (d == 0.0) {
        report(Err::Singular, name, "Zero divisor 1 + w(K - 1) in the phase split");
        return false;
    }
    return true;
}

// Holds the root-selection mode `gunder` at `mode` until restore() or the end of the
// scope, then puts back the mode found on entry: every way out of a solver restores it.
class GunderScope {
public:
    explicit GunderScope(int mode) : saved_(qx_getgunder()) { qx_setgunder(&mode); }
    ~GunderScope() { restore(); }
    GunderScope(const GunderScope&) = delete;
    GunderScope& operator=(const GunderScope&) = delete;
    void restore() {
        if (active_) {
            active_ = false;
            qx_setgunder(&saved_);
        }
    }

private:
    int saved_;
    bool active_ = true;
};

// Compressibility factor of composition c in the phase (1 liquid, 2 vapour) by the model of
// the phase equilibrium (property number 1), the one whose K-values the solvers use:
// Z = 1 + p (dG_res/dp)_T/(R T), from the same root the K-values take. NaN when the model
// gave no value (its errors stay in the count).
inline double equilibrium_z(double t, double p, const double* c, int phase) {
    double res[NRES];
    res[0] = res[2] = std::nan("");
    const int zero = 0, one = 1;
    qx_gres(&t, &p, c, &phase, res, &zero, &one, &zero);
    return 1.0 + p * res[2] / (R_GAS * t);
}

// Compressibility factor of composition c in the phase from the phase's compressibility
// method, as qx_zfac gives it (the error count cleared first; 0 where the model gave no
// value), but through the derivative level: a stand-in is no error here, since the solvers
// read the extremal flags themselves.
inline double phase_z(double t, double p, const double* c, int phase) {
    clear_errors();
    double res[NRES];
    res[0] = std::nan("");
    const int zero = 0;
    qx_dzfac(&t, &p, c, &phase, res, &zero, &zero, &zero);
    return std::isfinite(res[0]) ? res[0] : 0.0;
}

// ---- Kernels of check.cpp ----------------------------------------------------------------

// Outcome of the stability test of a feed taken as one phase.
enum class StabStatus {
    Stable,         // converged, trial mole numbers sum to at most 1.000001
    Unstable,       // converged, sum above it
    Trivial,        // the trial collapsed onto the feed: stable
    NoConvergence,  // iteration limit reached
    Failed,         // illegal phase or a non-finite trial
};
struct Stability {
    StabStatus status;
    double sum;  // the converged trial sum (0 unless converged)
};

// The stability test of z as a liquid (phase 1) or a vapour (phase 2) by successive
// substitution from Raoult K-values, in root-selection mode 3; ztrial holds the last trial.
// Reports nothing of its own (the callees' errors stay in the count) and leaves tl_nouter
// at its iteration count.
Stability stability(double t, double p, const double* z, double* ztrial, int phase);

// Which variable a bubble/dew solver iterates on.
enum class BdVar { Temperature, Pressure };

// Where the start values of a bubble/dew solver came from.
enum class Start { Saturation, Wilson, None };

// Start values from Wilson's K-values, K_i = (Pc_i/p) exp(5.373 (1 + w_i)(1 - Tc_i/T)): the
// temperature (at p) or pressure (at t) where the split equation
// sum z_i (K_i - 1)/(1 - w + w K_i) = 0 holds, x_i = z_i/(1 - w + w K_i), y_i = K_i x_i
// (both normalised). false, and nothing written, when the library range holds no such point.
bool wilson_start(BdVar var, double* t, double* p, double* x, double* y, const double* z,
                  double w);

// Start values of the bubble/dew solvers (check flag 1): the pseudo-pure saturation
// temperature (at p) or pressure (at t) of the feed with x = y = z; above the feed's
// pseudo-critical pressure (temperature) the Wilson start. Clears the error count; reports
// its failures (the saturation routine's, type 12, and type 1 when there is no start above
// the pseudo-critical point).
Start bd_start(BdVar var, double* t, double* p, double* x, double* y, const double* z, double w);

}  // namespace qx::solve
