// co2drv.cpp - the reduced Helmholtz function m(tau, w) of the carbon-dioxide equation and
// its partial derivatives.
//
// Carbon dioxide is described by one dimensionless function of tau = Tc/T and w = rho/rhoc
// (Huang, Li, Lee, Starling and Chung, J. Chem. Eng. Japan 18 (1985) 490: the
// Altunin-Gadetskii double sum with three near-critical terms):
//
//   m(tau, w) = S + K,   x = w - 1,
//   S = sum_{i=0..9} sum_{j=0..6} c(i, j)/(i + 1) (tau - 1)^j x^(i + 1),
//   K = sum_{k=0..2} g_k x^l_k exp(-a_k x^2 - b_k (tau + t_k)^2)   for 0.89 < tau < 1.11,
//   K = 0 otherwise,
//
// so that Z = 1 + w dm/dw and m(tau, w) - m(tau, 0) is the residual Helmholtz energy over
// R T. The coefficients c are the table `b` for 0.89 <= tau <= 1.11 (both bounds in) and
// `b1` outside; the near-critical terms join only strictly inside. m and its derivatives
// therefore jump at tau = 0.89 and tau = 1.11; nothing smooths the switch.
//
// Every function takes (tau, w) and returns one derivative of m; they read the constants in
// `qx_coeff` (all zero, so every function returns 0, until the loader in mbwrco2.cpp has
// run) and record the coefficient set they used in `koeffsett`. A term whose whole-number
// factor (a power index, or the exponent l_k) is zero is skipped, never evaluated, so the
// functions stay finite at tau = 1 and w = 1, where negative powers of 0 would appear.
//
// Routines (file order): block definitions; ipow, falling, main_sum, density_bracket,
// temperature_bracket, near_critical_sum, evaluate, derivative, store_constants; exported
// co2_m, co2_dmdv, co2_d2mdv2, co2_d3mdv3, co2_dmdt, co2_d2mdt2, co2_d2mdvdt, konstanter.
#include <cmath>

#include "databank/databank_inc.h"
#include "fluid/co2_coeff_inc.h"
#include "qxlib.h"

namespace qx {

QxCoeff qx_coeff = {};
QxGlobalvar qx_globalvar = {};
QxGlobalconst qx_globalconst = {};

namespace co2 {

constexpr double SET_LOW = 0.89;   // tau bounds of the table `b` (both included) and of
constexpr double SET_HIGH = 1.11;  // the near-critical terms (both excluded)

// x^n by repeated multiplication; x^0 = 1, also for x = 0.
double ipow(double x, int n) {
    double r = 1.0;
    for (int k = 0; k < (n < 0 ? -n : n); ++k) r *= x;
    return n < 0 ? 1.0 / r : r;
}

// Falling factorial n (n - 1) ... (n - k + 1), the whole-number factor of the k-th
// derivative of a power n; 1 for k = 0.
int falling(int n, int k) {
    int f = 1;
    for (int q = 0; q < k; ++q) f *= n - q;
    return f;
}

// d^(dw + dt) S / dw^dw dtau^dt of the double sum with coefficients c. Each term of S is
// c/(i + 1) (tau - 1)^j x^(i + 1); differentiating dw times in w leaves the factor
// i (i - 1) ... (i - dw + 2) (for dw >= 1) and the power x^(i + 1 - dw), dt times in tau the
// factor j (j - 1) ... (j - dt + 1) and the power (tau - 1)^(j - dt). Sums run i outer,
// j inner.
double main_sum(const Mat0<double, CO2_NI, CO2_NJ>& c, double tau, double w, int dw, int dt) {
    const double x = w - 1.0;
    const double y = tau - 1.0;
    double s = 0.0;
    for (int i = 0; i < CO2_NI; ++i) {
        const int fi = dw == 0 ? 1 : falling(i, dw - 1);
        if (fi == 0) continue;
        const double xpow = ipow(x, i + 1 - dw);
        for (int j = 0; j < CO2_NJ; ++j) {
            const int fj = falling(j, dt);
            if (fj == 0) continue;
            const double cij = dw == 0 ? c(i, j) / (i + 1) : fi * c(i, j);
            s += cij * fj * ipow(y, j - dt) * xpow;
        }
    }
    return s;
}

// d^dw/dx^dw of x^l exp(-a x^2), divided by exp(-a x^2); terms with a zero whole-number
// factor are left out.
double density_bracket(int dw, double x, int l, int a) {
    const double ad = a;
    double s = 0.0;
    switch (dw) {
        case 0:
            return ipow(x, l);
        case 1:  // l x^(l-1) - 2a x^(l+1)
            if (l != 0) s += l * ipow(x, l - 1);
            return s - 2.0 * ad * ipow(x, l + 1);
        case 2:  // l(l-1) x^(l-2) - 2a(2l+1) x^l + 4a^2 x^(l+2)
            if (l * (l - 1) != 0) s += l * (l - 1) * ipow(x, l - 2);
            return s - 2.0 * ad * (2 * l + 1) * ipow(x, l) + 4.0 * ad * ad * ipow(x, l + 2);
        default:  // l(l-1)(l-2) x^(l-3) - 6a l^2 x^(l-1) + 12a^2(l+1) x^(l+1) - 8a^3 x^(l+3)
            if (l * (l - 1) * (l - 2) != 0) s += l * (l - 1) * (l - 2) * ipow(x, l - 3);
            if (l != 0) s -= 6.0 * ad * l * l * ipow(x, l - 1);
            return s + 12.0 * ad * ad * (l + 1) * ipow(x, l + 1) -
                   8.0 * ad * ad * ad * ipow(x, l + 3);
    }
}

// d^dt/dy^dt of exp(-b y^2), divided by exp(-b y^2), with y = tau + t_k.
double temperature_bracket(int dt, double y, int b) {
    const double bd = b;
    switch (dt) {
        case 0: return 1.0;
        case 1: return -2.0 * bd * y;
        default: return 2.0 * bd * (2.0 * bd * y * y - 1.0);
    }
}

// The same derivative of the near-critical sum K (callers apply the window).
double near_critical_sum(const QxCoeff& q, double tau, double w, int dw, int dt) {
    const double x = w - 1.0;
    double s = 0.0;
    for (int k = 0; k < CO2_NCRIT; ++k) {
        const double y = tau + q.tfl(k);
        const double e = std::exp(-q.afl(k) * x * x - q.bfl(k) * y * y);
        s += q.gfl(k) * e * density_bracket(dw, x, q.lfl(k), q.afl(k)) *
             temperature_bracket(dt, y, q.bfl(k));
    }
    return s;
}

// The derivative d^(dw+dt) m / dw^dw dtau^dt at (tau, w), split into the main-sum part and
// the near-critical part; records the coefficient set in `koeffsett`.
struct Parts {
    double main;
    double crit;
};

Parts evaluate(double tau, double w, int dw, int dt) {
    const QxCoeff& q = qx_coeff;
    const bool set_b = tau >= SET_LOW && tau <= SET_HIGH;
    qx_globalvar.koeffsett = set_b ? 1 : 0;
    Parts p{main_sum(set_b ? q.b : q.b1, tau, w, dw, dt), 0.0};
    if (tau > SET_LOW && tau < SET_HIGH) p.crit = near_critical_sum(q, tau, w, dw, dt);
    return p;
}

double derivative(const double* tau, const double* w, int dw, int dt) {
    const Parts p = evaluate(*tau, *w, dw, dt);
    return p.main + p.crit;
}

}  // namespace co2

// Store the 179 constants of an equation-5203 correlation, in their correlation order, into
// `qx_coeff`: b(i, j) at 7i + j, b1(i, j) at 70 + 7i + j (i = 0..9 outer, j = 0..6 inner),
// then a_k, b_k (truncated toward zero), g_k, l_k (truncated), t_k for k = 0..2, then the
// ideal-gas polynomials a0, b0, c0 (0..7). Leaves `co2coeffread` and the saturation
// coefficients alone.
void store_constants(std::span<const double, CO2_NCONST> c) {
    QxCoeff& q = qx_coeff;
    int n = 0;
    for (auto* table : {&q.b, &q.b1})
        for (int i = 0; i < CO2_NI; ++i)
            for (int j = 0; j < CO2_NJ; ++j) (*table)(i, j) = c[n++];
    for (auto* whole : {&q.afl, &q.bfl})
        for (int k = 0; k < CO2_NCRIT; ++k) (*whole)(k) = static_cast<int>(c[n++]);
    for (int k = 0; k < CO2_NCRIT; ++k) q.gfl(k) = c[n++];
    for (int k = 0; k < CO2_NCRIT; ++k) q.lfl(k) = static_cast<int>(c[n++]);
    for (int k = 0; k < CO2_NCRIT; ++k) q.tfl(k) = c[n++];
    for (auto* poly : {&q.a0, &q.b0, &q.c0})
        for (int k = 0; k < CO2_NIDEAL; ++k) (*poly)(k) = c[n++];
}

}  // namespace qx

extern "C" {

// The reduced function m and its derivatives at tau = Tc/T and w = rho/rhoc
// (dimensionless). At the critical point (tau = 1, w = 1) with the databank constants,
// m_w = -0.725589677 (the near-critical parts vanish at w = 1 for m_w), so Z = 0.27441.
double co2_m(const double* tau, const double* w) { return qx::co2::derivative(tau, w, 0, 0); }

// dm/dw at constant tau; keeps its main-sum part in `dmdwsum` and its near-critical part in
// `dmdwkritsum`.
double co2_dmdv(const double* tau, const double* w) {
    const qx::co2::Parts p = qx::co2::evaluate(*tau, *w, 1, 0);
    qx::qx_globalvar.dmdwsum = p.main;
    qx::qx_globalvar.dmdwkritsum = p.crit;
    return p.main + p.crit;
}

// d2m/dw2, d3m/dw3 at constant tau.
double co2_d2mdv2(const double* tau, const double* w) { return qx::co2::derivative(tau, w, 2, 0); }
double co2_d3mdv3(const double* tau, const double* w) { return qx::co2::derivative(tau, w, 3, 0); }

// dm/dtau, d2m/dtau2 at constant w; d2m/dw dtau.
double co2_dmdt(const double* tau, const double* w) { return qx::co2::derivative(tau, w, 0, 1); }
double co2_d2mdt2(const double* tau, const double* w) { return qx::co2::derivative(tau, w, 0, 2); }
double co2_d2mdvdt(const double* tau, const double* w) { return qx::co2::derivative(tau, w, 1, 1); }

// Store the compiled-in constants of the carbon-dioxide equation (the databank's equation
// 5203 row) into `qx_coeff`, without marking the block loaded. The databank carries no
// saturation-curve coefficients, so `asat`, `bsat` and `csat` are left as they are; nothing
// reads them.
void konstanter(void) {
    using namespace qx;
    for (int row = 1; row <= qxb_cm.qxb_cm_ncorr; ++row) {
        if (qxb_cm.qxb_cm_eqno(row) != CO2_EQNO || qxb_cm.qxb_cm_ndata(row) != CO2_NCONST)
            continue;
        const int f = qxb_cm.qxb_cm_data(row);
        if (f < 1 || f + CO2_NCONST - 1 > MAXCONST) continue;
        store_constants(std::span<const double, CO2_NCONST>(&qxb_cd.qxb_cd_c(f), CO2_NCONST));
        return;
    }
}

}  // extern "C"
