// spung_fixture.h - helpers of the SPUNG tests: loading a mixture with a SPUNG method, the
// calls of the model entries, and an assembly of F(T, V, n) = n f0(T0, V0) from the shape
// factors and the reference fluid's own equation, against which the derivative block is
// checked.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "corrstates/spungderiv_inc.h"
#include "corrstates/spungext_inc.h"
#include "cubic/cubicext_inc.h"
#include "frame/constants.h"
#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/mix_inc.h"
#include "qxlib.h"
#include "testutil.h"

namespace sptest {

inline constexpr double R = qx::R_GAS;
inline constexpr double SENTINEL = -123456.75;
inline constexpr int MAXPAR = 20;

using qxtest::Comp;
using qxtest::comp;

// Reference-fluid option of qx_method: 1 C3, 2 C1, 3 C2, 4 N2, 5 O2, 6 NC4, 7 IC4, 8 R134a.
inline constexpr int REF_C3 = 1, REF_C1 = 2, REF_N2 = 4, REF_O2 = 5;

// Load the mixture (blank-separated identifiers) with reports counted and nothing written,
// and select SPUNG method `code` with reference fluid option `refopt` for properties 1-7.
inline void load(const std::string& ids, int code, int refopt = REF_C3) {
    qxtest::quiet();
    int n = 1;
    for (char c : ids) n += c == ' ';
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    ASSERT_EQ(qx::qx_flag.nerr, 0) << "loading " << ids;
    qx_method(&refopt, &code);
    ASSERT_EQ(qx::qx_flag.nerr, 0) << "selecting " << code;
}

// Select SPUNG method `code` again (same reference) on the loaded mixture.
inline void select(int code, int refopt = REF_C3) {
    qx_method(&refopt, &code);
    ASSERT_EQ(qx::qx_flag.nerr, 0) << "selecting " << code;
}

inline const int* column(int k) { return qx::qx_ms.ms_methsel.col(k); }
inline int nerr() { return qx::qx_flag.nerr; }
inline int refcomp() { return qx::qx_ms.ms_refcomp; }

// sp_zfac of the phase into a fresh result array (sentinels where nothing was written).
inline std::vector<double> zfac(double t, double p, const Comp& x, int phase, int nt = 1,
                                int np = 1, int nz = 1) {
    std::vector<double> res(qx::NRES, SENTINEL);
    sp_zfac(&t, &p, x.data(), &phase, res.data(), &nt, &np, &nz, column(phase + 5));
    return res;
}

// sp_pressure at the volume v (m3 for the amounts x), reference as a vapour.
inline double pressure(double t, double v, const Comp& x, int phase = 2) {
    std::vector<double> res(qx::NRES, SENTINEL);
    double p = 0.0;
    int nt = 0, np = 0, nz = 0;
    sp_pressure(&v, &t, x.data(), &p, &phase, res.data(), &nt, &np, &nz, column(1));
    return p;
}

// Shape factors of the amounts x at t by the mixing routines (n, h_n, f_n).
struct Shape {
    double n, hn, fn;
};
inline Shape shape(double t, const Comp& x, int phase = 2) {
    const double p = 1e5;
    const int* col = column(phase + 5);
    sp_init();
    sp_nsum(x.data());
    sp_hn_calc(&t, &p, x.data(), &phase, col);
    sp_fn_calc(&t, &p, x.data(), &phase, col);
    const auto& k = qx::qx_spungext;
    return {k.sp_ntot, k.sp_hn, k.sp_fn};
}

// Code (method number) of the SPUNG row selected for property number k.
inline int code_of(int k) { return qx::qx_mm.mm_methno(qx::qx_ms.ms_methsel(1, k)); }

// A MethSel column whose entry 1 is the first MixMaster row of cubic method c.
inline std::array<int, qx::MS_ROWS> cubic_column(int c) {
    std::array<int, qx::MS_ROWS> col{};
    col[0] = getargmm_methno(&c);
    return col;
}
inline int cubic_of(int code) { return (code - 13) % 3 == 0 ? 1 : (code - 13) % 3 == 1 ? 2 : 5; }

// The reference fluid's reduced residual Helmholtz energy A^r/(R T0) per kmol at (T0, V0),
// from its own equation: the 32-term MBWR set (codes 13-15) or the code's cubic (16-18).
inline double f0_ref(int code, double t0, double v0, int phase = 2) {
    if (code <= 15) {
        const int opt = 1, point = qx::qx_ms.ms_methsel(2, phase + 5), m = MAXPAR;
        double gamma = 0.0, bp[MAXPAR] = {}, be[MAXPAR] = {};
        int op = 0, oe = 0;
        mb_jacobcoef(&opt, &point, &t0, &gamma, bp, be, &op, &oe, &m);
        const double rho = 1.0 / v0;
        return mb_frt(&rho, &gamma, bp, be, &op, &oe, &m) / (R * t0);
    }
    const auto col = cubic_column(cubic_of(code));
    Comp z{};
    z[refcomp() - 1] = 1.0;
    const double p0 = 0.0;
    cb_mix(&t0, &p0, z.data(), col.data());
    cb_deriv_v(&t0, &v0, col.data());
    return qx::qx_cubicext.ff;
}

// F(T, V, n) = n f0(T n/f_n, V/h_n) of the amounts x at t and volume v (m3).
inline double helmholtz(int code, double t, double v, const Comp& x, int phase = 2) {
    const Shape s = shape(t, x, phase);
    return s.n * f0_ref(code, t * s.n / s.fn, v / s.hn, phase);
}

// Relative difference with an absolute floor.
inline double rel(double a, double b, double floor = 1e-12) {
    return std::fabs(a - b) / std::max({std::fabs(a), std::fabs(b), floor});
}

}  // namespace sptest
