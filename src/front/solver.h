// solver.h - small helpers shared by the phase-equilibrium solvers (check, flash): sums
// over the active component range, the guard of a Newton step, and the scope that holds a
// root-selection mode for the length of one solve.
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

extern "C" {
void qx_setgunder(const int* gunder_);
int qx_getgunder(void);
}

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

}  // namespace qx::solve
