// gen.cpp - the ideal-gas side of the thermal properties and the vapour pressures of the
// pure components.
//
// Per component (a position 1..nc of the loaded mixture) it gives the ideal-gas heat
// capacity, enthalpy and entropy from the component's heat-capacity form (`cptype`) and ten
// coefficients (`cp`(1..10, i)), and the vapour pressure by the method the flag `psatcode`
// selects (Antoine, a critical-point estimate, or the Riedel form with a supercritical
// branch). On these it builds the ideal-gas mixture parts in the result-array layout
// (1 value, 2 d/dT at constant p, 3 d/dp, 3+i the partial molar term of component i), the
// Raoult K-values that start the equilibrium solvers, and the critical constants handed to
// the transport models. Units: T in K, p in Pa, J/kmol, J/(kmol K); R = 8314.3 J/(kmol K).
//
// Heat-capacity forms (coefficients in their own units, converted by the factor shown):
//   1 cal/(mol K) cubic in T                       x 4186.8
//   2 ideal-gas enthalpy polynomial in kJ/kg,      H = M (C1 + C2 T + ... + C6 T^5) x 1000,
//     limits in degrees Celsius, entropy with the pressure in kPa
//   3 Btu/(lb R) quadratic in theta = 1.8 T        cp x 4186.8 M, H x 2326 M
//   4 kJ/(kmol K) cubic                            x 1000
//   5 kJ/(kg K) cubic plus C5/T^2                  x 1000 M
//   6 kJ/(kg K) quartic                            x 1000 M
//   7 DIPPR equation 107, J/(kmol K)               (limits in K)
//   8 series in y = Cn/(T + Cn), J/(kmol K)        (limits in K; Cn the last non-zero C)
// Any other stored form (0, negative, above 8) is read as form 1. H and S of each form are
// the integrals of cp and cp/T up to a constant; the reference-state offsets `gd_href` and
// `gd_sref` are added after the conversion.
//
// A component position outside 1..nc is refused (error type 1, result 0) by every routine
// that takes one. Out-of-range temperatures of the heat-capacity forms never change a value
// (the formula is extrapolated); they only write a line to the log at print level above 2.
//
// Routines (file order): form_of, coef, series_top, position_ok, series_ok, cp_form, h_form,
// s_form, in_cp2_range, cp_range_log, heat_capacity, enthalpy, entropy, antoine,
// critical_estimate, riedel, vapour_pressure, active_range, mixture_cp; exported qx_cpid,
// qx_hid, qx_sid, qx_cpidmix, qx_hidmix, qx_sidmix, qx_psat, qx_kideal, qx_getcrit.
#include <algorithm>
#include <cmath>

#include "frame/constants.h"
#include "frame/draw_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/guard.h"
#include "frame/report.h"
#include "frame/vec1.h"

namespace qx {
namespace {

constexpr double CAL = 4.1868;          // J per cal (international table calorie)
constexpr double BTU_LB_R = 4186.8;     // J/(kg K) per Btu/(lb R)
constexpr double BTU_LB = 2326.0;       // J/kg per Btu/lb
constexpr double RANKINE = 1.8;         // degrees Rankine per kelvin
constexpr double CELSIUS = 273.15;      // K at 0 degrees Celsius
constexpr double KPA = 1000.0;          // Pa per kPa
constexpr double MMHG = 133.3224;       // Pa per mmHg
constexpr double PSAT_FLOOR = 1e-6;     // smallest critical-point estimate, Pa
constexpr double X_FLOOR = 1e-35;       // smallest mole fraction taken into ln x

const char* const RANGE_TEXT = "Temperature out of valid range for CPid parameter, cpid:";

// Heat-capacity form of component i; 0, negative and above 8 are read as form 1.
int form_of(int i) {
    const int type = gd_gendat.cptype(i);
    return (type < 1 || type > 8) ? 1 : type;
}

double coef(int k, int i) { return gd_gendat.cp(k, i); }

// Series form: the largest index n with Cn != 0 (stepping down from 10), 0 when all ten
// coefficients are 0 and the series has no parameter.
int series_top(int i) {
    for (int n = 10; n >= 1; --n)
        if (coef(n, i) != 0.0) return n;
    return 0;
}

// A component position must name a loaded component; otherwise error type 1 from rout.
bool position_ok(int i, const char* rout) {
    if (i >= 1 && i <= gd_gendat.gd_nc) return true;
    report(Err::IllegalParameter, rout, "Component number out of range");
    return false;
}

// A series-form component without its parameter has no value; error type 1 from rout.
bool series_ok(int i, const char* rout) {
    if (form_of(i) != 8 || series_top(i) > 0) return true;
    report(Err::IllegalParameter, rout, "No series parameter in the heat-capacity coefficients");
    return false;
}

// Ideal-gas heat capacity of component i at t, J/(kmol K), without range test.
double cp_form(int i, double t) {
    const double mw = gd_gendat.gd_mw(i);
    auto c = [i](int k) { return coef(k, i); };
    switch (form_of(i)) {
    case 2:
        return 1000.0 * mw *
               (c(2) + t * (2.0 * c(3) + t * (3.0 * c(4) + t * (4.0 * c(5) + t * 5.0 * c(6)))));
    case 3: {
        const double th = RANKINE * t;
        return BTU_LB_R * mw * (c(1) + th * (c(2) + th * c(3)));
    }
    case 4:
        return 1000.0 * (c(1) + t * (c(2) + t * (c(3) + t * c(4))));
    case 5:
        return 1000.0 * mw * (c(1) + t * (c(2) + t * (c(3) + t * c(4))) + c(5) / (t * t));
    case 6:
        return 1000.0 * mw * (c(1) + t * (c(2) + t * (c(3) + t * (c(4) + t * c(5)))));
    case 7: {
        // DIPPR 107: C1 + C2 [(C3/T)/sinh(C3/T)]^2 + C4 [(C5/T)/cosh(C5/T)]^2
        const double x3 = c(3) / t, x5 = c(5) / t;
        const double s = x3 / std::sinh(x3), h = x5 / std::cosh(x5);
        return c(1) + c(2) * s * s + c(4) * h * h;
    }
    case 8: {
        // [C2 - C3 y - sum_{j=4}^{n-1} (j-3) Cj y^(j-2)] / Cn,  y = Cn/(T + Cn)
        const int n = series_top(i);
        const double cn = c(n), y = cn / (t + cn);
        double sum = c(2) - c(3) * y;
        double yp = y;  // y^(j-3)
        for (int j = 4; j <= n - 1; ++j) {
            yp *= y;
            sum -= (j - 3) * c(j) * yp;
        }
        return sum / cn;
    }
    default:  // form 1
        return CAL * 1000.0 * (c(1) + t * (c(2) + t * (c(3) + t * c(4))));
    }
}

// Ideal-gas enthalpy of component i at t, J/kmol, without the reference offset.
double h_form(int i, double t) {
    const double mw = gd_gendat.gd_mw(i);
    auto c = [i](int k) { return coef(k, i); };
    switch (form_of(i)) {
    case 2:
        return 1000.0 * mw *
               (c(1) + t * (c(2) + t * (c(3) + t * (c(4) + t * (c(5) + t * c(6))))));
    case 3: {
        const double th = RANKINE * t;
        return BTU_LB * mw * th * (c(1) + th * (c(2) / 2.0 + th * c(3) / 3.0));
    }
    case 4:
        return 1000.0 * t * (c(1) + t * (c(2) / 2.0 + t * (c(3) / 3.0 + t * c(4) / 4.0)));
    case 5:
        return 1000.0 * mw *
               (t * (c(1) + t * (c(2) / 2.0 + t * (c(3) / 3.0 + t * c(4) / 4.0))) - c(5) / t);
    case 6:
        return 1000.0 * mw * t *
               (c(1) + t * (c(2) / 2.0 + t * (c(3) / 3.0 + t * (c(4) / 4.0 + t * c(5) / 5.0))));
    case 7:
        // C1 T + C2 C3 coth(C3/T) - C4 C5 tanh(C5/T)
        return c(1) * t + c(2) * c(3) / std::tanh(c(3) / t) - c(4) * c(5) * std::tanh(c(5) / t);
    case 8: {
        // C1 + C2/y + C3 ln y + sum_{j=4}^{n-1} Cj y^(j-3)
        const int n = series_top(i);
        const double cn = c(n), y = cn / (t + cn);
        double h = c(1) + c(2) / y + c(3) * std::log(y);
        double yp = 1.0;
        for (int j = 4; j <= n - 1; ++j) {
            yp *= y;
            h += c(j) * yp;
        }
        return h;
    }
    default:  // form 1
        return CAL * 1000.0 * t * (c(1) + t * (c(2) / 2.0 + t * (c(3) / 3.0 + t * c(4) / 4.0)));
    }
}

// Ideal-gas entropy of pure component i at t and p, J/(kmol K), without the reference
// offset. Form 2 takes the pressure in kPa, every other form in Pa.
double s_form(int i, double t, double p) {
    const double mw = gd_gendat.gd_mw(i);
    const double tau = std::abs(t);
    const double rlnp = R_GAS * std::log(std::abs(p));
    auto c = [i](int k) { return coef(k, i); };
    switch (form_of(i)) {
    case 2:
        return 1000.0 * mw *
                   (c(2) * std::log(tau) +
                    t * (2.0 * c(3) + t * (1.5 * c(4) + t * (4.0 / 3.0 * c(5) + t * 1.25 * c(6))))) -
               R_GAS * std::log(std::abs(p) / KPA);
    case 3: {
        const double th = RANKINE * t;
        return BTU_LB_R * mw * (c(1) * std::log(RANKINE * tau) + th * (c(2) + th * c(3) / 2.0)) -
               rlnp;
    }
    case 4:
        return 1000.0 * (c(1) * std::log(tau) + t * (c(2) + t * (c(3) / 2.0 + t * c(4) / 3.0))) -
               rlnp;
    case 5:
        return 1000.0 * mw *
                   (c(1) * std::log(tau) + t * (c(2) + t * (c(3) / 2.0 + t * c(4) / 3.0)) -
                    c(5) / (2.0 * t * t)) -
               rlnp;
    case 6:
        return 1000.0 * mw *
                   (c(1) * std::log(tau) +
                    t * (c(2) + t * (c(3) / 2.0 + t * (c(4) / 3.0 + t * c(5) / 4.0)))) -
               rlnp;
    case 7: {
        // C1 ln T + C2 [a + a/(E3-1) - ln(E3-1)] + C4 [ln(1+E5) - b + b/(1+E5)],
        // a = 2 C3/T, E3 = exp(a), b = 2 C5/T, E5 = exp(b): the integral of cp/T less the
        // constant (C2 - C4) ln 2.
        const double a = 2.0 * c(3) / tau, e3 = std::exp(c(3) / tau) * std::exp(c(3) / tau);
        const double b = 2.0 * c(5) / tau, e5 = std::exp(c(5) / tau) * std::exp(c(5) / tau);
        return c(1) * std::log(tau) + c(2) * (a + a / (e3 - 1.0) - std::log(e3 - 1.0)) +
               c(4) * (std::log(1.0 + e5) - b + b / (1.0 + e5)) - rlnp;
    }
    case 8: {
        // [C3 ln(T+Cn) + (C2-C3) ln T]/Cn
        //   + sum_{j=4}^{n-1} (j-3)(Cj/Cn)[ln(T+Cn) - ln T - sum_{q=1}^{j-3} y^q/q]
        const int n = series_top(i);
        const double cn = c(n), y = cn / (t + cn);
        const double ltc = std::log(t + cn), lt = std::log(t);
        double s = (c(3) * ltc + (c(2) - c(3)) * lt) / cn;
        double inner = 0.0, yq = 1.0;
        for (int j = 4; j <= n - 1; ++j) {
            const int q = j - 3;
            yq *= y;
            inner += yq / q;
            s += (j - 3) * (c(j) / cn) * (ltc - lt - inner);
        }
        return s - rlnp;
    }
    default:  // form 1
        return CAL * 1000.0 *
                   (c(1) * std::log(tau) + t * (c(2) + t * (c(3) / 2.0 + t * c(4) / 3.0))) -
               rlnp;
    }
}

// Form 2 limits are degrees Celsius; the test is inclusive at both ends.
bool in_cp2_range(int i, double t) {
    return t >= gd_gendat.tmincp(i) + CELSIUS && t <= gd_gendat.tmaxcp(i) + CELSIUS;
}

// Log line of an extrapolated heat capacity (forms 2, 7 and 8), print level above 2.
void cp_range_log(int i, double t) {
    if (!trace(TRACE_DETAIL)) return;
    const int type = gd_gendat.cptype(i);
    const double lo = gd_gendat.tmincp(i), hi = gd_gendat.tmaxcp(i);
    switch (form_of(i)) {
    case 2:
        if (!in_cp2_range(i, t))
            log_fmt("(1X,A,I3,A,3F20.2)", {"CPID EXTRAPOLATED IN \"CPID\",cptype: ", type,
                                            "Temp: ", t, hi + CELSIUS, lo + CELSIUS});
        break;
    case 7:
        if (t < lo || t > hi) log_fmt("(1X,A,I3,A,3F20.2)", {RANGE_TEXT, type, " T = ", t, lo, hi});
        break;
    case 8:
        if (t < lo || t > hi) log_fmt("(1X,A,I3,A,3F20.3)", {RANGE_TEXT, type, " T= ", t, lo, hi});
        break;
    default:
        break;
    }
}

// qx_cpid: clears the error count, then cp of component i, J/(kmol K).
double heat_capacity(int i, double t) {
    clear_errors();
    if (!position_ok(i, "QX_CPid") || !series_ok(i, "QX_CPid")) return 0.0;
    cp_range_log(i, t);
    const double cp = cp_form(i, t);
    if (trace(TRACE_WORKING))
        log_free({"CPID for comp ", i, " using method ", gd_gendat.cptype(i), " is: ", cp});
    return cp;
}

// qx_hid: H of component i including its offset, J/kmol.
double enthalpy(int i, double t) {
    if (!position_ok(i, "QX_Hid") || !series_ok(i, "QX_Hid")) return 0.0;
    const auto& g = gd_gendat;
    const int type = g.cptype(i);
    const bool work = trace(TRACE_WORKING);
    if (type < 1 || type > 8) {
        if (work) log_free({"Enter qx_hid with cptype: ", type, " and Temperature: ", t});
    } else if (type == 2) {
        if (work) {
            log_free({"CP coeff:  ", coef(1, i), coef(2, i), coef(3, i), coef(4, i), coef(5, i),
                      coef(6, i)});
            log_free({"Molw :     ", g.gd_mw(i)});
            log_free({"Reference: ", g.gd_href(i)});
        }
        if (!in_cp2_range(i, t) && trace(TRACE_DETAIL))
            log_fmt("(1X,A)", {"Warning: Temperature out of range in \"QX_Hid\""});
    } else if (type == 7 && work) {
        log_free({"CP coeff:  ", coef(1, i), coef(2, i), coef(3, i)});
        log_free({"Reference: ", g.gd_href(i)});
    }
    return h_form(i, t) + g.gd_href(i);
}

// qx_sid: S of pure component i at t and p including its offset, J/(kmol K).
double entropy(int i, double t, double p) {
    if (!position_ok(i, "QX_Sid") || !series_ok(i, "QX_Sid")) return 0.0;
    if (form_of(i) == 2 && !in_cp2_range(i, t) && trace(TRACE_DETAIL))
        log_fmt("(1X,A)", {"Warning: temperature out of range in \"QX_Sid\""});
    return s_form(i, t, p) + gd_gendat.gd_sref(i);
}

// Antoine: ln(p/mmHg) = A1 - A2/(A3 + T), T in K.
double antoine(int i, double t) {
    const auto& g = gd_gendat;
    return MMHG * std::exp(g.ant(1, i) - g.ant(2, i) / (g.ant(3, i) + t));
}

// Critical-point estimate Pc exp(5.42 (1 - Tc/T)), floored at 1e-6 Pa.
double critical_estimate(int i, double t) {
    const double p = gd_gendat.gd_pc(i) * std::exp(5.42 * (1.0 - gd_gendat.gd_tc(i) / t));
    return std::max(p, PSAT_FLOOR);
}

// Riedel form, T <= Tc:
//   ln(p/Pc) = (5.81 + 4.92 w) ln Tr - 0.0838 (2.06 + 4.92 w)(36/Tr - 35 - Tr^6 + 42 ln Tr),
// exactly Pc at Tc; above Tc:
//   q = -8.68 (Tr - 1.8 + 6.2 Zc)^2, Q = 10^q (0 for q <= -30),
//   ln(p/Pc) = -(1 - Tr)(16.26 - 73.85 Zc + 90 Zc^2)/Tr - Q.
double riedel(int i, double t) {
    const auto& g = gd_gendat;
    const double tc = g.gd_tc(i), pc = g.gd_pc(i), w = g.gd_acf(i), zc = g.gd_zc(i);
    const double tr = t / tc;
    double lnpr;
    if (t <= tc) {
        const double lntr = std::log(tr);
        const double tr6 = tr * tr * tr * tr * tr * tr;
        lnpr = (5.81 + 4.92 * w) * lntr -
               0.0838 * (2.06 + 4.92 * w) * (36.0 / tr - 35.0 - tr6 + 42.0 * lntr);
    } else {
        const double d = tr - 1.8 + 6.2 * zc;
        const double q = -8.68 * d * d;
        const double bigq = q > -30.0 ? std::pow(10.0, q) : 0.0;
        lnpr = -(1.0 - tr) * (16.26 - 73.85 * zc + 90.0 * zc * zc) / tr - bigq;
    }
    return pc * std::exp(lnpr);
}

// Vapour pressure of component i at t by `psatcode`, Pa:
//   4 critical-point estimate; 5 Riedel; 2 Antoine, a temperature outside the Antoine range
//   reported (type 1); 3 Antoine inside the range, otherwise reported and the critical-point
//   estimate; 0, 1 and any other code Antoine. Codes 0..3 and those outside 0..5 report a
//   hypothetical component (type 10) first. An Antoine value at or below the pole of the
//   form (T <= -A3), or one that is not finite, is reported (type 3) and gives 0.
double vapour_pressure(int i, double t) {
    const char* const rout = "QX_Psat";
    const int code = qx_flag.psatcode;
    if (code == 4) return critical_estimate(i, t);
    if (code == 5) return riedel(i, t);
    if (qx_genexthypo.hypo(i) != 0)
        report(Err::Fatal, rout, "This \"PsatCode\" can not be used for hypotetic components");
    if (code == 2 || code == 3) {
        const bool inside = t >= gd_gendat.tminant(i) && t <= gd_gendat.tmaxant(i);
        if (!inside) {
            report(Err::IllegalParameter, rout, "Temperature out of valid range for Antoine param");
            if (code == 3) return critical_estimate(i, t);
        }
    }
    // At and below the pole T = -A3 the Antoine form has no vapour pressure: the exponent
    // changes sign and the value runs to infinity. Such a value is reported, never returned.
    const double value = antoine(i, t);
    if (!(gd_gendat.ant(3, i) + t > 0.0) || !std::isfinite(value)) {
        report(Err::OutOfRange, rout, "Temperature at or below the Antoine pole");
        return 0.0;
    }
    return value;
}

// The active component range, kept within the loaded components 1..nc (empty when nothing
// is loaded), so the mixture sums never read outside a table.
struct Range {
    int lo, hi;
};
Range active_range() {
    return {std::max(qx_flag.low, 1), std::min(qx_flag.high, gd_gendat.gd_nc)};
}

// Sum of x(i) cp(t, i) over the active range, accumulated from 0 in that order.
double mixture_cp(double t, View1<const double> x) {
    const Range r = active_range();
    double cp = 0.0;
    for (int i = r.lo; i <= r.hi; ++i) cp += x(i) * heat_capacity(i, t);
    return cp;
}

}  // namespace
}  // namespace qx

extern "C" {

// Ideal-gas heat capacity of component i at t (K), J/(kmol K). Clears the error count.
// Error type 1: i outside 1..nc (result 0). Methane (form 2) at 300 K: 36011.
double qx_cpid(const double* t, const int* i) { return qx::heat_capacity(*i, *t); }

// Ideal-gas enthalpy of component i at t (K), J/kmol, including the offset `gd_href`(i).
double qx_hid(const double* t, const int* i) { return qx::enthalpy(*i, *t); }

// Ideal-gas entropy of pure component i at t (K) and p (Pa), J/(kmol K), including the
// offset `gd_sref`(i).
double qx_sid(const double* t, const double* p, const int* i) {
    return qx::entropy(*i, *t, *p);
}

// Ideal-gas heat capacity of the composition x (75 reals) over the active range.
double qx_cpidmix(const double* t, const double* x) {
    return qx::mixture_cp(*t, qx::view1(x, qx::MAXNC));
}

// Ideal-gas mixture enthalpy in the result array hid (78 reals): hid(1) = sum z(i) H_i (plus
// the enthalpy draw `dt_hid` when its deviation is not 0); nt > 0: hid(2) = cp of the
// mixture; np > 0: hid(3) = 0; nz > 0: hid(3+i) = H_i. p is not used.
void qx_hidmix(const double* t, const double* p, const double* z, double* hid, const int* nt,
               const int* np, const int* nz) {
    using namespace qx;
    (void)p;
    const auto zv = view1(z, MAXNC);
    const auto h = view1(hid, NRES);
    const Range r = active_range();
    h(1) = 0.0;
    for (int i = r.lo; i <= r.hi; ++i) {
        const double hi = enthalpy(i, *t);
        if (trace(TRACE_WORKING)) log_fmt("('HID = ',I4, E20.10)", {i, hi});
        h(1) += zv(i) * hi;
        if (*nz > 0) h(3 + i) = hi;
    }
    if (dt_draw.dt_sigma_hid != 0.0) h(1) += dt_draw.dt_hid;
    if (*nt > 0) h(2) = mixture_cp(*t, zv);
    if (*np > 0) h(3) = 0.0;
}

// Ideal-gas mixture entropy with the entropy of mixing in the result array sid (78 reals):
// sid(1) = sum z(i) (S_i - R ln z(i)); nt > 0: sid(2) = cp/t; np > 0: sid(3) = -R/p;
// nz > 0: sid(3+i) = S_i - R ln z(i). A mole fraction below 1e-35 enters ln z as 1e-35.
void qx_sidmix(const double* t, const double* p, const double* z, double* sid, const int* nt,
               const int* np, const int* nz) {
    using namespace qx;
    const auto zv = view1(z, MAXNC);
    const auto s = view1(sid, NRES);
    const Range r = active_range();
    s(1) = 0.0;
    for (int i = r.lo; i <= r.hi; ++i) {
        const double lnz = zv(i) >= X_FLOOR ? std::log(zv(i)) : std::log(X_FLOOR);
        const double si = entropy(i, *t, *p);
        s(1) += zv(i) * si - R_GAS * zv(i) * lnz;
        if (*nz > 0) s(3 + i) = si - R_GAS * lnz;
    }
    if (*nt > 0) s(2) = mixture_cp(*t, zv) / *t;
    if (*np > 0) s(3) = -R_GAS / *p;
}

// Vapour pressure of component i at t (K) by the method `psatcode`, Pa. Errors: type 10 a
// hypothetical component with codes 0..3 or outside 0..5; type 1 a temperature outside the
// Antoine range with codes 2 and 3, and i outside 1..nc (result 0).
double qx_psat(const int* i, const double* t) {
    if (!qx::position_ok(*i, "QX_Psat") || !qx::temperature_ok("QX_Psat", *t)) return 0.0;
    return qx::vapour_pressure(*i, *t);
}

// Raoult K-values k(i) = psat(i, t)/p over the active range; other entries untouched.
void qx_kideal(const double* t, const double* p, double* k) {
    using namespace qx;
    const auto kv = view1(k, MAXNC);
    const Range r = active_range();
    for (int i = r.lo; i <= r.hi; ++i) kv(i) = vapour_pressure(i, *t) / *p;
}

// Critical temperature (K), pressure (Pa) and acentric factor of component i. Error type 1:
// i outside 1..nc (outputs unchanged).
void qx_getcrit(const int* i, double* tci, double* pci, double* oci) {
    using namespace qx;
    if (!position_ok(*i, "QX_GetCrit")) return;
    *tci = gd_gendat.gd_tc(*i);
    *pci = gd_gendat.gd_pc(*i);
    *oci = gd_gendat.gd_acf(*i);
}

}  // extern "C"
