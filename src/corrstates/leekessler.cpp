// leekessler.cpp - the Lee-Kesler method (method 24): a generalised Benedict-Webb-Rubin-type
// equation for a simple fluid (acentric factor 0) and a heavy reference fluid (n-octane,
// acentric factor 0.3978), blended linearly in the acentric factor, with pseudo-critical
// mixing rules.
//
// One fluid in reduced variables Tr = T/Tc, Pr = P/Pc and the ideal reduced volume
// Vr = Pc V/(R Tc), so that Z = Pr Vr/Tr:
//   Z(Tr, Vr) = 1 + B/Vr + C/Vr^2 + D/Vr^5 + c4/(Tr^3 Vr^2) (beta + gamma/Vr^2) exp(-gamma/Vr^2)
//   B = b1 - b2/Tr - b3/Tr^2 - b4/Tr^3,  C = c1 - c2/Tr + c3/Tr^3,  D = d1 + d2/Tr
// with the departure functions of enthalpy, entropy and fugacity coefficient that follow
// from it, and the vapour-pressure correlation ln Pr_sat = f0(Tr) + omega f1(Tr).
// Source: B. I. Lee, M. G. Kesler, "A generalized thermodynamic correlation based on
// three-parameter corresponding states", AIChE J. 21 (1975) 510-527 (equation constants of
// both fluids, departure functions, vapour pressure, Zc = 0.2905 - 0.085 omega).
// H_ig is the ideal-gas enthalpy at the same temperature.
// Mixture: X = (1 - omega/0.3978) X(simple) + (omega/0.3978) X(reference), at the
// pseudo-critical point of the mixture. The mixing rules are those of U. Plöcker, H. Knapp,
// J. M. Prausnitz, Ind. Eng. Chem. Process Des. Dev. 17 (1978) 324-332:
//   Vc = sum_i sum_j z_i z_j Vc_ij,  Vc_ij = (Vc_i^(1/3) + Vc_j^(1/3))^3/8,
//   Tc = sum_i sum_j z_i z_j Vc_ij^0.25 Tc_ij / Vc^0.25,  Tc_ij = k_ij (Tc_i Tc_j)^(1/2),
//   omega = sum_i z_i omega_i,  Pc = (0.2905 - 0.085 omega) R Tc/Vc,
// with Vc_i = R Zc_i Tc_i/Pc_i from the component data. The property entries take the
// pseudo-critical constants from the model selected for property number 1 (qx_pseudo);
// the composition terms of the fugacity coefficients differentiate the rules above.
//
// Roots: the root search gives each phase its own root, modes 1 and 2 alike; where a phase
// has none (a liquid below its spinodal pressure near the critical temperature, a vapour
// above its spinodal pressure) it gives a stand-in, and the mixture entries set the
// extremal flag of that phase in the flags record (1 for a stand-in, 0 for a root), which
// the equilibrium solvers read as a false solution. Mode 3 (the root of lower Gibbs
// energy) is refused.
//
// Gas constant: qx::R_LK (8314.41 J/(kmol K)) in the critical volumes of the mixing rules;
// the residual enthalpy and entropy carry the front end's qx::R_GAS (8314.3), the constant
// of its ideal-gas parts and densities. A liquid's residual entropy holds R ln p, which must
// cancel the ideal gas's -R ln p: with two constants dS/dp of a liquid would gain
// 0.11/p J/(kmol K Pa), for propane at 200 K and 40 Pa 17 times its true -dV/dT, and its
// speed of sound would fall to a quarter. Units: K, Pa, kmol, J/kmol, J/(kmol K), m3/kmol. Derivatives are central differences at the solved (Tr, Vr) with a total step of
// 1e-6 Vr or 1e-6 Tr, of Z - 1 and of the departure functions less their ln Z term, whose
// derivative is formed from those of Z: so they hold for a liquid at a reduced pressure of
// 1e-8, whose Z is a millionth of the terms of the equation, as for a dilute gas, whose
// volume is a million times the liquid's. The K-value derivatives are forward differences
// (1e-8 K, 0.01 Pa). Composition derivatives are not provided (reported as error type 1).
// At most 20 components.
//
// Routines (file order): kernels (namespace lk) consts, groups, zm1, z0, pr_trvr, fsolv,
// vrinit, vrcalc, zcalc3, enthalpy_dep, entrelz, entrel_trvr, log_z, entropy_rest,
// entrrelz, entrrel_trvr, lnphi_z, lnphi_trvr, d_dvr, d_dtr, slopes, fdvrdpr_t, fdvrdtr_p,
// solve_state, core_property (lk_zfac2, lk_enthalpy2, lk_entropy2), fugacity2, getcritkonst2,
// nres, pvap, psolve, trvap, ready, find_row, init, setbinset, pseudo, mix_property,
// fugacity, kvalue; exported z0, pr_trvr, fsolv, vrinit, vrcalc, zcalc3, entrelz,
// entrel_trvr, entrrelz, entrrel_trvr, lnphi_trvr, fdvrdtr_p, fdvrdpr_t, lk_zfac2,
// lk_enthalpy2, lk_entropy2, lk_fugacity2, getcritkonst2, nres, pvap, psolve, trvap,
// lk_init, lk_setbinset, lk_pseudo, lk_zfac, lk_enthalpy, lk_entropy, lk_gres, lk_fugacity,
// lk_kvalue.
#include "corrstates/leekessler_inc.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "databank/databank_inc.h"
#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/guard.h"
#include "frame/mix_inc.h"
#include "frame/report.h"
#include "qxlib.h"

namespace qx {

QxCinclude2 qx_cinclude2 = {};
QxCinclude qx_cinclude = {};
QxLk1 qx_lk1 = {};
LkBwr lk_bwr = {};
LkBwrconst lk_bwrconst = {};
LkBigconst lk_bigconst = {};
LkCurrent lk_current = {};

namespace lk {

constexpr int METH_LK = 24;
constexpr double R_RES = R_GAS;       // gas constant of the residual enthalpy and entropy
constexpr double OMEGA_REF = 0.3978;  // acentric factor of the reference fluid (n-octane)
constexpr double DREL = 1e-6;         // total step of the central differences, relative
constexpr double Z_FLOOR = 0.02;      // Z in the logarithms where the equation's Z is not positive

// ---- One fluid --------------------------------------------------------------------------

// Equation constants of one reference fluid (Lee and Kesler 1975, Table 1).
struct Consts {
    double b1, b2, b3, b4, c1, c2, c3, c4, d1, d2, beta, gamma;
};
constexpr Consts kSimple = {0.1181193, 0.265728, 0.15479, 0.030323, 0.0236744, 0.0186984,
                            0.0,       0.042724, 1.55488e-5, 6.23689e-5, 0.65392, 0.060167};
constexpr Consts kReference = {0.2026579, 0.331511, 0.027655, 0.203488, 0.0313385, 0.0503618,
                               0.016901,  0.041577, 4.8736e-5, 7.40336e-6, 1.226, 0.03754};

const Consts& consts(bool ref) { return ref ? kReference : kSimple; }

// The temperature groups B, C, D and the exponential group
// E = c4/(2 Tr^3 gamma) [(beta + 1) - (beta + 1 + gamma/Vr^2) exp(-gamma/Vr^2)].
struct Groups {
    double b, c, d, e;
};
Groups groups(double tr, double vr, const Consts& k) {
    const double tr2 = tr * tr, tr3 = tr2 * tr;
    const double gv = k.gamma / (vr * vr);
    Groups g;
    g.b = k.b1 - k.b2 / tr - k.b3 / tr2 - k.b4 / tr3;
    g.c = k.c1 - k.c2 / tr + k.c3 / tr3;
    g.d = k.d1 + k.d2 / tr;
    g.e = k.c4 / (2.0 * tr3 * k.gamma) * ((k.beta + 1.0) - (k.beta + 1.0 + gv) * std::exp(-gv));
    return g;
}

// Z(Tr, Vr). Worked value: simple fluid at Tr = 0.3, Vr = 0.086786... (the liquid at
// Pr = 1) gives Z = 0.2892 (the published table value).
// zm1 is Z - 1 summed from the terms, without the cancellation against the 1 that z0 - 1
// carries in a dilute gas.
double zm1(double tr, double vr, bool ref) {
    const Consts& k = consts(ref);
    const Groups g = groups(tr, vr, k);
    const double vr2 = vr * vr, vr5 = vr2 * vr2 * vr;
    const double gv = k.gamma / vr2;
    return g.b / vr + g.c / vr2 + g.d / vr5 +
           k.c4 / (tr * tr * tr * vr2) * (k.beta + gv) * std::exp(-gv);
}
double z0(double tr, double vr, bool ref) { return 1.0 + zm1(tr, vr, ref); }

// Reduced pressure Pr = Tr Z(Tr, Vr)/Vr.
double pr_trvr(double tr, double vr, bool ref) { return tr * z0(tr, vr, ref) / vr; }

// Residual of the volume equation, Tr Z(Tr, Vr) - Pr Vr.
double fsolv(double vr, double tr, double pr, bool ref) { return tr * z0(tr, vr, ref) - pr * vr; }

// Start value of Vr and its bracket [vrmin, vrmax] for the phase. Below Tr = 0.4 (or for a
// Tr that is not a number) the start values and bounds of Tr = 0.4 are used. The liquid's
// upper bound and the vapour's lower bound are fits in x = 1 - Tr of each fluid's spinodal
// volumes, the ends of its liquid and vapour branches; they meet at the critical point.
struct Start {
    double vr, vrmin, vrmax;
};
Start vrinit(double pr, double trinp, bool ref, bool liquid) {
    const double tr = (trinp >= 0.4) ? trinp : 0.4;  // NaN gives 0.4 as well
    const double x = 1.0 - tr;
    Start s{};
    if (tr < 1.0 && liquid) {
        s.vrmin = 0.05;
        if (ref) {
            s.vr = (0.0507597 + 0.020329 * tr - 0.0684645 * tr * tr) / (1.0 - 0.9898632 * tr);
            s.vrmax = 0.260004781 - 0.243586952 * std::pow(x, 0.299442804) +
                      x * (0.153866542 + x * (-0.24318588 + 0.18830192 * x));
        } else {
            s.vr = (0.0589257 + 0.0293946 * tr - 0.085273 * tr * tr) / (1.0 - 0.9895063 * tr);
            s.vrmax = 0.29357705 - 0.52850447 * std::pow(x, 0.410968967) +
                      0.77547108 * std::pow(x, 0.756622288) - 0.462790587 * x +
                      0.001906586 * x * x;
        }
        if (!(s.vr < s.vrmax - 0.001)) s.vr = s.vrmax - 0.001;
    } else if (tr < 1.0) {
        s.vrmax = 1e10;
        double zs;
        if (ref) {
            zs = (0.9503235 - 0.5999993 * tr - 0.3009715 * tr * tr) / (1.0 - 0.848573 * tr);
            s.vrmin = 0.260004781 + 1.135875238 * std::pow(x, 0.536171251) +
                      165.7526983 * std::pow(x, 8.546977142) +
                      x * x * (5.710834142 + 1.369944361 * x + 15.33422908 * x * x);
        } else {
            zs = (1.0352651 - 0.9144101 * tr - 0.0706954 * tr * tr) / (1.0 - 0.8544288 * tr);
            s.vrmin = 0.29357705 + 0.93528691 * std::pow(x, 0.54719415) +
                      41.00382077 * std::pow(x, 7.496078769) +
                      x * x * (2.479091038 + 3.90973725 * x);
        }
        s.vr = tr * zs / pr;
        if (s.vr < s.vrmin + 0.01) s.vr = s.vrmin + 0.01;
    } else {
        s.vrmin = 0.05;
        s.vrmax = 1e10;
        if (liquid) s.vr = ref ? 0.2588817 : 0.290392;
        else s.vr = tr * (ref ? 0.3259176 : 0.3445706) / pr;
    }
    return s;
}

// Vr that solves Tr Z(Tr, Vr) = Pr Vr, by a safeguarded secant method from vr1 inside the
// bracket [vrmin, vrmax], which narrows as the iteration goes. Success needs the stop test
// within 49 steps at a volume that solves the equation (pressure within 1e-6 relative):
// steps that shrink onto a bound of a bracket holding no root are no solution. A failure
// (also a residual that is not a number) is reported as "Not able to solve Z" and gives
// Vr = 0. vr1, vrmin, vrmax are updated in place.
struct Solve {
    double vr;
    bool ok;
};
Solve vrcalc(double& vr1, double& vrmin, double& vrmax, double pr, double tr, bool ref) {
    double f1 = fsolv(vr1, tr, pr, ref);
    double vr2 = vr1 + 0.01;
    double f2 = fsolv(vr2, tr, pr, ref);
    for (int k = 1; k <= 50; ++k) {
        double s = (f2 - f1) / (vr2 - vr1);
        if (s >= 0.0) s = -1e-5;
        double v = vr2 - f2 / (s - 1e-6 * pr);
        if (v > vrmax) v = 0.5 * (vr2 + vrmax);
        else if (v > 2.0 * vr2) v = 2.0 * vr2;
        else if (v < vrmin) v = 0.5 * (vr2 + vrmin);
        else if (v < 0.5 * vr2) v = 0.5 * vr2;
        vr1 = vr2;
        f1 = f2;
        vr2 = v;
        f2 = fsolv(v, tr, pr, ref);
        if (!std::isfinite(f2)) break;
        if (f2 > 0.0) vrmin = v;
        else vrmax = v;
        if (std::fabs(vr1 - vr2) < 1e-10 || std::fabs(f2) < 1e-12) {
            if (k <= 49 && std::fabs(f2) <= 1e-6 * pr * vr2 + 1e-12) return {vr2, true};
            break;
        }
    }
    report(Err::IllegalParameter, "VrCalc", "Not able to solve Z");
    return {0.0, false};
}

// Compressibility factor of the requested phase at (Pr, Tr). ok is false after a failed
// volume solve (Z = 0, reported by the solver); refused is true for mode 3, which is
// reported and gives Z = 0; pseudo is true where the phase has no root and a stand-in is
// given (the liquid at its bound volume, the vapour interpolated). Modes 1 and 2 behave
// alike.
struct Root {
    double z;
    bool ok;
    bool refused;
    bool pseudo;
};
Root zcalc3(double pr, double tr, bool ref, bool liquid, int mode) {
    if (mode == GUNDER_MIN_G) {
        report(Err::IllegalParameter, "ZCalc3", "Gunder=3 is not yet implemented in Lee KEsseler Method");
        return {0.0, false, true, false};
    }
    Start s = vrinit(pr, tr, ref, liquid);
    if (trace(TRACE_DETAIL)) log_fmt("(\"Zcalc3 In: Vr1 = \",F10.5)", {s.vr});
    if (liquid) {
        if (tr > 0.9 && tr < 1.0) {
            // Below the pressure at the liquid's bound volume the liquid is taken there.
            const double pb = tr * z0(tr, s.vrmax, ref) / s.vrmax;
            if (pb > pr) return {pr * s.vrmax / tr, true, false, true};
        }
    } else if (pr < 1.0) {
        const double zmin = z0(tr, s.vrmin, ref);
        const double prmax = tr * zmin / s.vrmin;
        if (trace(TRACE_DETAIL))
            log_fmt("(\"ZCalc3 (Pr<1): Z0= \",F10.3, \" PrMax= \",F10.5\" VrMin \",F10.5)",
                    {zmin, prmax, s.vrmin});
        if (pr > prmax) {
            // No vapour root: a pseudo-root between the vapour bound and the liquid-side
            // volume at Pr = 1.
            Start l = vrinit(1.0, tr, ref, true);
            const Solve v1 = vrcalc(l.vr, l.vrmin, l.vrmax, 1.0, tr, ref);
            double w = (1.0 - pr) / (1.0 - prmax);
            if (std::isnan(w)) w = 1.0;
            w = std::clamp(w, 0.0, 1.0);
            if (prmax >= 0.99999999) w = 1.0;
            const double vr = w * s.vrmin + (1.0 - w) * v1.vr;
            return {pr * vr / tr, true, false, true};
        }
    } else {
        s = vrinit(pr, tr, ref, true);
    }
    const Solve v = vrcalc(s.vr, s.vrmin, s.vrmax, pr, tr, ref);
    return {pr * v.vr / tr, v.ok, false, false};
}

// (H_ig - H)/(R Tc) at (Tr, Vr) for Z - 1 = zminus1.
double enthalpy_dep(double tr, double zminus1, double vr, bool ref) {
    const Consts& k = consts(ref);
    const Groups g = groups(tr, vr, k);
    const double vr2 = vr * vr, vr5 = vr2 * vr2 * vr;
    const double r1 = (k.b2 + 2.0 * k.b3 / tr + 3.0 * k.b4 / (tr * tr)) / (tr * vr);
    const double r2 = (k.c2 - 3.0 * k.c3 / (tr * tr)) / (2.0 * tr * vr2);
    const double r3 = k.d2 / (5.0 * tr * vr5);
    return -tr * (zminus1 - r1 - r2 + r3 + 3.0 * g.e);
}

// (H_ig - H)/(R Tc) at (Tr, Z, Vr); urelz receives (U_ig - U)/(R Tc).
double entrelz(double tr, double z, double vr, bool ref, double& urelz) {
    const double h = enthalpy_dep(tr, z - 1.0, vr, ref);
    urelz = h - tr * (1.0 - z);
    return h;
}

// (H - H_ig)/(R Tc) at Z = z0(Tr, Vr).
double entrel_trvr(double tr, double vr, bool ref) {
    return -enthalpy_dep(tr, zm1(tr, vr, ref), vr, ref);
}

// Z in the logarithmic terms of the entropy and the fugacity coefficient: Z itself for
// every state with a positive Z (the liquid roots at low reduced pressure have Z far below
// 0.02, and their entropy and fugacity need their own Z), 0.02 where the equation's Z is
// not positive (a pseudo-root between the spinodals), which keeps the values finite.
double log_z(double z) { return z > 0.0 ? z : Z_FLOOR; }

// -S_res/R less its term -ln Z, at (Tr, Vr).
double entropy_rest(double tr, double vr, bool ref) {
    const Consts& k = consts(ref);
    const Groups g = groups(tr, vr, k);
    const double vr2 = vr * vr, vr5 = vr2 * vr2 * vr;
    const double r1 = (k.b1 + k.b3 / (tr * tr) + 2.0 * k.b4 / (tr * tr * tr)) / vr;
    const double r2 = (k.c1 - 2.0 * k.c3 / (tr * tr * tr)) / (2.0 * vr2);
    const double r3 = k.d1 / (5.0 * vr5);
    return r1 + r2 + r3 - 2.0 * g.e;
}

// -S_res/R at (Tr, Z, Vr); S_res is the entropy less that of the ideal gas at the same
// temperature and pressure.
double entrrelz(double tr, double z, double vr, bool ref) {
    return entropy_rest(tr, vr, ref) - std::log(log_z(z));
}

// S_res/R at Z = z0(Tr, Vr).
double entrrel_trvr(double tr, double vr, bool ref) {
    return -entrrelz(tr, z0(tr, vr, ref), vr, ref);
}

// ln phi = (Z - 1) - ln Z + B/Vr + C/(2 Vr^2) + D/(5 Vr^5) + E at (Tr, Z, Vr); where Z is
// not positive, 0.02 stands for it in both of its terms.
double lnphi_z(double tr, double z, double vr, bool ref) {
    const Groups g = groups(tr, vr, consts(ref));
    const double zc = log_z(z);
    const double vr2 = vr * vr, vr5 = vr2 * vr2 * vr;
    return (zc - 1.0) - std::log(zc) + g.b / vr + g.c / (2.0 * vr2) + g.d / (5.0 * vr5) + g.e;
}

// ln phi at Z = z0(Tr, Vr).
double lnphi_trvr(double tr, double vr, bool ref) { return lnphi_z(tr, z0(tr, vr, ref), vr, ref); }

// Central differences of f(Tr, Vr) in Vr and in Tr, with a total step of DREL times the
// variable: the scale on which the terms of the equation change, from a liquid near its
// smallest volume to a gas a million times as large.
template <class F>
double d_dvr(F f, double tr, double vr, bool ref) {
    const double a = vr * (1.0 + 0.5 * DREL), b = vr * (1.0 - 0.5 * DREL);
    return (f(tr, a, ref) - f(tr, b, ref)) / (a - b);
}
template <class F>
double d_dtr(F f, double tr, double vr, bool ref) {
    const double a = tr * (1.0 + 0.5 * DREL), b = tr * (1.0 - 0.5 * DREL);
    return (f(a, vr, ref) - f(b, vr, ref)) / (a - b);
}

// Z and its partial derivatives in Vr (at constant Tr) and in Tr (at constant Vr), with
// the volume derivatives that follow from Pr = Tr Z/Vr: vp = (dVr/dPr) at constant Tr and
// vt = (dVr/dTr) at constant Pr.
struct Slopes {
    double z, zv, zt, vp, vt;
};
Slopes slopes(double tr, double vr, bool ref) {
    Slopes s{};
    s.z = z0(tr, vr, ref);
    s.zv = d_dvr(zm1, tr, vr, ref);
    s.zt = d_dtr(zm1, tr, vr, ref);
    const double dprdvr = tr / vr * (s.zv - s.z / vr);
    const double dprdtr = (s.z + tr * s.zt) / vr;
    s.vp = 1.0 / dprdvr;
    s.vt = -dprdtr * s.vp;
    return s;
}
double fdvrdpr_t(double tr, double vr, bool ref) { return slopes(tr, vr, ref).vp; }
double fdvrdtr_p(double tr, double vr, bool ref) { return slopes(tr, vr, ref).vt; }

// The state of one reference fluid at (t, p) for the critical point (pcr, tcr). A state
// without a usable root (failed solve, refused mode, or inputs that are not positive) has
// ok false: the caller gives zero results. pseudo: the phase has no root of its own.
// zlog: the Z of the logarithmic terms of entropy and fugacity coefficient, the root's own
// Pr Vr/Tr; z0 at the solved volume would carry the solver's residual, which for a liquid
// of Z = 1e-8 is a part in 10^4 of Z. A stand-in keeps z0 at its volume.
struct State {
    double tr, pr, z, vr, zlog;
    bool ok, pseudo;
};
State solve_state(std::string_view rout, double t, double p, int ph, double pcr, double tcr,
                  bool ref, int mode) {
    if (!(t > 0.0 && p > 0.0 && pcr > 0.0 && tcr > 0.0) || !std::isfinite(t * p * pcr * tcr)) {
        report(Err::IllegalParameter, rout,
               "Temperature, pressure and critical constants must be positive");
        return {0.0, 0.0, 0.0, 0.0, 0.0, false, false};
    }
    const double pr = p / pcr, tr = t / tcr;
    const Root r = zcalc3(pr, tr, ref, ph == 1, mode);
    const bool ok = r.ok && !r.refused && r.z > 0.0 && std::isfinite(r.z);
    const double vr = ok ? tr * r.z / pr : 0.0;
    return {tr, pr, r.z, vr, ok && r.pseudo ? z0(tr, vr, ref) : r.z, ok, r.pseudo};
}

// Compressibility factor, residual enthalpy or residual entropy of one reference fluid
// with the requested derivatives, at constant critical constants (constant composition):
// res(1) the value, res(2) d/dT at constant p, res(3) d/dp at constant T. res(2), res(3)
// are 0 unless requested (switch above 0). After a failed or refused root res(1..3) = 0.
enum class Prop { Zfac, Enthalpy, Entropy };
struct Outcome {
    bool ok;      // a usable root
    bool pseudo;  // ... that stands in for a phase without a root
};
Outcome core_property(Prop what, double t, double p, int ph, double* res, int nt, int np, int nz,
                   double pcr, double tcr, bool ref) {
    std::string_view rout, text;
    switch (what) {
    case Prop::Zfac:
        rout = "LK_ZFac";
        text = "LK_ZFac does at moment not takes the deriveds of composition";
        break;
    case Prop::Enthalpy:
        rout = "LK_Enthalpy";
        text = "Composition derivatives not implemented in LeeKessler method";
        break;
    case Prop::Entropy:
        rout = "LK_Entropy";
        text = "LK_Entropy does not handle composition derivatives";
        break;
    }
    if (nz > 0) report(Err::IllegalParameter, rout, text);
    res[0] = res[1] = res[2] = 0.0;
    const State s = solve_state(rout, t, p, ph, pcr, tcr, ref, qx_cinclude2.gunderlk);
    if (!s.ok) return {false, false};
    const double tr = s.tr, vr = s.vr;
    switch (what) {
    case Prop::Zfac: res[0] = s.z; break;
    case Prop::Enthalpy: res[0] = R_RES * entrel_trvr(tr, vr, ref) * tcr; break;
    case Prop::Entropy: res[0] = -R_RES * entrrelz(tr, s.zlog, vr, ref); break;
    }
    if (nt <= 0 && np <= 0) return {true, s.pseudo};
    // dZ/dTr at constant Pr, zt + zv vt, written without the difference of two large terms
    // it is for a liquid, and dZ/dPr at constant Tr, zv vp. The entropy's ln Z term is
    // differentiated through them (constant where the floor stands for Z): a difference of
    // ln Z itself would not resolve a liquid whose Z is 1e-8.
    const Slopes d = slopes(tr, vr, ref);
    const double zz = s.pseudo ? d.z : s.z;
    const double ztp = -(zz / tr) * (d.zv + tr * d.zt / vr) / (d.zv - zz / vr);
    const double zpt = d.zv * d.vp;
    const double zlog = s.zlog;
    if (nt > 0) {
        switch (what) {
        case Prop::Zfac: res[1] = ztp / tcr; break;
        case Prop::Enthalpy:
            res[1] = R_RES * (d_dvr(entrel_trvr, tr, vr, ref) * d.vt + d_dtr(entrel_trvr, tr, vr, ref));
            break;
        case Prop::Entropy:
            res[1] = R_RES *
                     (-(d_dvr(entropy_rest, tr, vr, ref) * d.vt + d_dtr(entropy_rest, tr, vr, ref)) +
                      (zlog > 0.0 ? ztp / zlog : 0.0)) /
                     tcr;
            break;
        }
    }
    if (np > 0) {
        switch (what) {
        case Prop::Zfac: res[2] = zpt / pcr; break;
        case Prop::Enthalpy: res[2] = R_RES * d_dvr(entrel_trvr, tr, vr, ref) * d.vp * tcr / pcr; break;
        case Prop::Entropy:
            res[2] = R_RES * (-d_dvr(entropy_rest, tr, vr, ref) * d.vp + (zlog > 0.0 ? zpt / zlog : 0.0)) /
                     pcr;
            break;
        }
    }
    return {true, s.pseudo};
}

// ln phi, (H - H_ig)/(R Tc) and Z of one reference fluid in root-selection mode `mode`; all
// three 0 after a failed or refused root.
Outcome fugacity2(double t, double p, int ph, double* res, double pcr, double tcr, bool ref,
                  int mode) {
    res[0] = res[1] = res[2] = 0.0;
    const State s = solve_state("LK_Fugacity2", t, p, ph, pcr, tcr, ref, mode);
    if (!s.ok) return {false, false};
    res[0] = lnphi_z(s.tr, s.zlog, s.vr, ref);
    res[1] = entrel_trvr(s.tr, s.vr, ref);
    res[2] = s.z;
    return {true, s.pseudo};
}

// The extremal flag of the phase (1 liquid, any other vapour) after a mixture evaluation:
// set when either reference fluid had no root of its own in that phase, so that a solver
// converged on such a stand-in reports a false solution.
void flag_phase(int ph, Outcome a, Outcome b) {
    qx_flag.extrm(ph == 1 ? 1 : 2) = (a.pseudo || b.pseudo) ? 1 : 0;
}

// Pseudo-critical constants of composition y from the model of property number 1.
struct Crit {
    double pc, tc, vc, zc, w;
};
Crit getcritkonst2(const double* y) {
    Crit c{};
    qx_pseudo(y, &c.tc, &c.pc, &c.w, &c.zc, &c.vc);
    if (trace(TRACE_DETAIL))
        log_fmt("(1X,\"GetCritConst2:  Tcr=\",F10.3,\" Pcr= \",F15.1,\" AcfMix = \",F10.3,"
                "\" Zcr= \",F10.3,\" Vcr=\",F10.5)",
                {c.tc, c.pc, c.w, c.zc, c.vc});
    return c;
}

// Number of result entries the mixture routines blend: 1, 2 or 3 (any non-zero switch
// counts as a request).
int nres(int nt, int np, int nz) {
    if (nt == 0 && np == 0 && nz == 0) return 1;
    if (np == 0 && nz == 0) return 2;
    if (nz == 0) return 3;
    report(Err::IllegalParameter, "nRes", "Derived of composition is not included");
    return 3;
}

// ---- Vapour pressure ----------------------------------------------------------------------

// ln Pr_sat = f0 + omega f1 (Lee and Kesler 1975):
//   f0 = 5.92714 - 6.09648/Tr - 1.28862 ln Tr + 0.16934 Tr^6
//   f1 = 15.2518 - 15.6875/Tr - 13.4721 ln Tr + 0.4357 Tr^6
double lnpvap(double tr, double omega) {
    const double lt = std::log(tr), t6 = std::pow(tr, 6);
    const double f0 = 5.92714 - 6.09648 / tr - 1.28862 * lt + 0.16934 * t6;
    const double f1 = 15.2518 - 15.6875 / tr - 13.4721 * lt + 0.4357 * t6;
    return f0 + omega * f1;
}
// Far above the critical point (Tr^6 in both terms: Tr above about 3.5 for omega 1.4) the
// exponential overflows, and at Tr <= 0 there is none: such a value is reported (type 3)
// and gives 0.
double pvap(double tr, double omega) {
    const double pr = std::exp(lnpvap(tr, omega));
    if (std::isfinite(pr)) return pr;
    report(Err::OutOfRange, "PVap", "Reduced vapour pressure is not a finite number");
    return 0.0;
}

double psolve(double trinv, double pr, double omega) {
    return lnpvap(1.0 / trinv, omega) - std::log(pr);
}

// Reduced saturation temperature at Pr: secant iteration on u = 1/Tr until successive
// values differ by 1e-10 or less. At most TRVAP_MAXIT steps (error type 4, the latest
// value kept); a zero slope or a value that is not a number is reported (types 11, 3) and
// gives 0.
constexpr int TRVAP_MAXIT = 100;
double trvap(double pr, double omega) {
    constexpr std::string_view rout = "TrVap";
    if (pr < 1e-6) {
        std::string msg = "TrVap: Pr < 1E-6, Pr:";
        const fort::Records r = fort::format("(E12.5)", {pr});
        if (!r.lines.empty()) msg += r.lines.front();
        report(Err::IllegalParameter, rout, std::string_view(msg).substr(0, 40));
    }
    const double a0 = 5.63 + 4.86 * omega;
    double u1 = 1.0 - std::log(pr) / a0;
    double r1 = psolve(u1, pr, omega);
    double u2 = u1 + r1 / a0;
    for (int k = 0; std::fabs(u1 - u2) > 1e-10; ++k) {
        if (!std::isfinite(u2)) break;
        if (k == TRVAP_MAXIT) {
            report(Err::NoConvergence, rout, "No convergence in 100 iterations");
            return 1.0 / u2;
        }
        const double r2 = psolve(u2, pr, omega);
        const double slope = (r2 - r1) / (u2 - u1);
        if (slope == 0.0) {
            report(Err::Singular, rout, "Zero slope of the vapour-pressure residual");
            return 0.0;
        }
        const double u = u2 - r2 / slope;
        r1 = r2;
        u1 = u2;
        u2 = u;
    }
    if (!std::isfinite(u2) || u2 == 0.0) {
        report(Err::OutOfRange, rout, "Reduced temperature is not a finite number");
        return 0.0;
    }
    return 1.0 / u2;
}

// ---- Mixture ------------------------------------------------------------------------------

int nc() { return qx_cinclude2.nkomp; }

// The entries compute only for the mixture the model was set up for. Otherwise: error
// type 1 from rout, and the outputs are left as they are.
bool ready(std::string_view rout) {
    const bool ok = nc() >= 1 && nc() <= MaxKomp &&
                    loaded_components_are(nc(), 1, nc(), qx_cinclude2.lk_setident);
    if (!ok) report(Err::IllegalParameter, rout, "Model not set up for the loaded mixture");
    return ok;
}

// First loaded MixMaster row of method 24 among the compiled-in rows, 0 when none.
int find_row() {
    const int n = std::min({qx_b_mm.qxb_mm_n, qx_mm.mm_n, MAXMM});
    for (int r = 1; r <= n; ++r)
        if (qx_mm.mm_methno(r) == METH_LK) return r;
    return 0;
}

// The MixData places of row r that lie inside the table.
template <class F>
void for_each_place(int r, F&& f) {
    const int first = std::max(qx_mm.mm_data(r), 1);
    const int last = std::min(qx_mm.mm_data(r) + qx_mm.mm_ndata(r) - 1, MD_MAXCONST);
    for (int l = first; l <= last; ++l) f(l);
}

void init() {
    constexpr std::string_view rout = "LK_Init";
    auto& b = qx_cinclude2;
    const auto& g = gd_gendat;
    const int n = g.gd_nc;
    const int zero = 0;
    b.nkomp = 0;  // nothing usable until the set-up completes
    qx_setcheckflag(&zero);
    if (n > MaxKomp) {
        const fort::Records r =
            fort::format("(' You can only use ', I3, ' componnets, but have ' , I3,"
                         "        ' componets. Increase MaxKomp in leekessler_inc')",
                         {MaxKomp, n});
        const std::string msg = r.lines.empty() ? std::string() : r.lines.front();
        report(Err::IllegalParameter, rout, std::string_view(msg).substr(0, 100));
        return;
    }
    if (n < 1) {
        report(Err::IllegalParameter, rout, "No components loaded");
        return;
    }
    for (int i = 1; i <= n; ++i)
        if (!(g.gd_zc(i) > 0.0 && g.gd_tc(i) > 0.0 && g.gd_pc(i) > 0.0)) {
            report(Err::IllegalParameter, rout,
                   "No critical volume for " + std::string(g.gd_ident(i).trimmed()) +
                       ": Zc, Tc or Pc is 0");
            return;
        }
    auto& k = qx_cinclude.kbinij;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) k(i, j) = 1.0;
    if (const int r = find_row(); r > 0) {
        for_each_place(r, [&](int l) {
            if (qx_md.md_set(l) != b.lk_binset) return;
            const int i = qx_md.md_i(l), j = qx_md.md_j(l);
            if (i < 1 || i > n || j < 1 || j > n) {
                report(Err::IllegalParameter, rout, "Binary constant outside the mixture");
                return;
            }
            k(i, j) = k(j, i) = qx_md.md_const(l);
        });
    }
    auto& m = qx_lk1;
    for (int i = 1; i <= n; ++i) {
        const double vci = R_LK * g.gd_zc(i) * g.gd_tc(i) / g.gd_pc(i);
        for (int j = 1; j <= i; ++j) {
            const double vcj = R_LK * g.gd_zc(j) * g.gd_tc(j) / g.gd_pc(j);
            const double s = std::cbrt(vci) + std::cbrt(vcj);
            m.vcrij(i, j) = m.vcrij(j, i) = s * s * s * 0.125;
            m.tcrij(i, j) = m.tcrij(j, i) = k(i, j) * std::sqrt(g.gd_tc(i) * g.gd_tc(j));
        }
    }
    for (int i = 1; i <= n; ++i) b.lk_setident(i) = g.gd_ident(i);
    b.nkomp = n;
}

void setbinset(int binset) {
    bool available = false;
    if (const int r = find_row(); r > 0)
        for_each_place(r, [&](int l) { available = available || qx_md.md_set(l) == binset; });
    if (available) qx_cinclude2.lk_binset = binset;
    else report(Err::IllegalParameter, "LK_SetBinSet", "BinSet not available, unchanged");
}

// The mixing rules over all components set up. A composition without critical volume
// (all fractions 0) is reported and gives zeros.
void pseudo(const double* z, double& tc, double& pc, double& w, double& zc, double& vc) {
    qx_cinclude.mmix = qx_molew(z);
    const auto x = view1(z, MAXNC);
    const auto& m = qx_lk1;
    double v = 0.0, s = 0.0, om = 0.0;
    for (int i = 1; i <= nc(); ++i) {
        for (int j = 1; j <= nc(); ++j) {
            const double xx = x(i) * x(j);
            v += xx * m.vcrij(i, j);
            s += xx * std::pow(m.vcrij(i, j), 0.25) * m.tcrij(i, j);
        }
        om += x(i) * gd_gendat.gd_acf(i);
    }
    if (!(v > 0.0) || !std::isfinite(v + s + om)) {
        report(Err::IllegalParameter, "LK_Pseudo", "Composition gives no critical volume");
        tc = pc = w = zc = vc = 0.0;
        return;
    }
    vc = v;
    tc = s / std::pow(v, 0.25);
    w = om;
    pc = (0.2905 - 0.085 * om) * R_LK * tc / v;
    zc = pc * v / (R_LK * tc);
}

// Blend of the two reference fluids: the mixture's compressibility factor, residual
// enthalpy or residual entropy. Places beyond nres keep the caller's values; a failed root
// in either fluid gives zeros.
void mix_property(Prop what, const double* t, const double* p, const double* z,
                  const int* phase, double* res, const int* nt, const int* np, const int* nz,
                  const int* gunderi) {
    const bool h = what == Prop::Enthalpy, s = what == Prop::Entropy;
    const std::string_view rout = h ? "LK_Enthalpy" : s ? "LK_Entropy" : "LK_ZFac";
    if (!ready(rout)) return;
    if (h && trace(TRACE_DETAIL))
        log_fmt("(1X,\"LK_Enthalpy:  T=\",F10.3,\" P= \",F15.1,      \" Ph = \",I3)",
                {*t, *p, *phase});
    if (s && trace(TRACE_DETAIL))
        log_fmt("(1X,\"LK_Entropy:  T=\",F10.3,\" P= \",F15.1,       \" Ph = \",I5)",
                {*t, *p, *phase});
    qx_cinclude2.gunderlk = *gunderi;
    const Crit c = getcritkonst2(z);
    if (h && trace(TRACE_DETAIL))
        log_fmt("(1X,\"LK_Enthalpy:  Tcr=\",F10.3,\" Pcr= \",F15.3,  \" Vcr= \",F10.3,"
                "\" Zcr = \",F10.3)",
                {c.tc, c.pc, c.vc, c.zc});
    if (s && trace(TRACE_DETAIL))
        log_fmt("(1X,\"LK_Entropy:  Tcr=\",F10.5,\" Pcr= \",F15.5,   \" Vcr= \",F10.5,"
                "\" Zcr = \",F10.5)",
                {c.tc, c.pc, c.vc, c.zc});
    double x0[3], xr[3];
    const Outcome o0 = core_property(what, *t, *p, *phase, x0, *nt, *np, *nz, c.pc, c.tc, false);
    const Outcome orf = core_property(what, *t, *p, *phase, xr, *nt, *np, *nz, c.pc, c.tc, true);
    flag_phase(*phase, o0, orf);
    const int n = nres(*nt, *np, *nz);
    const double q = c.w / OMEGA_REF;
    const bool ok = o0.ok && orf.ok;
    for (int k = 0; k < n; ++k) res[k] = ok ? (1.0 - q) * x0[k] + q * xr[k] : 0.0;
    if (h && trace(TRACE_DETAIL))
        log_fmt("(1X,\"LK_Enthalpy:  H= \",F15.3,\" Href= \",F15.3)", {x0[0], xr[0]});
    if (s && trace(TRACE_DETAIL))
        log_fmt("(1X,\"LK_Entropy:  S= \",F15.3,\" Sref= \",F15.3)", {x0[0], xr[0]});
}

// Fugacity coefficients of the active components into res(i), i = low..high (layout with
// nc = gd_nc), without derivatives. False (and res(i) = 0) after a failed root.
bool fugacity(double t, double p, const double* z, int ph, View1<double> out, int mode) {
    const Crit c = getcritkonst2(z);
    double f0[3], fr[3];
    const Outcome o0 = fugacity2(t, p, ph, f0, c.pc, c.tc, false, mode);
    const Outcome orf = fugacity2(t, p, ph, fr, c.pc, c.tc, true, mode);
    flag_phase(ph, o0, orf);
    bool ok = o0.ok && orf.ok;
    const int low = qx_flag.low, high = qx_flag.high;
    if (ok && !(c.vc > 0.0 && c.zc > 0.0)) {
        // The composition terms divide by both.
        report(Err::IllegalParameter, "LK_Fugacity",
               "Pseudo-critical volume and compressibility must be positive");
        ok = false;
    }
    if (!ok) {
        for (int i = low; i <= high; ++i) out(i) = 0.0;
        return false;
    }
    const double q = c.w / OMEGA_REF;
    const double lnphim = (1.0 - q) * f0[0] + q * fr[0];
    const double g = (fr[0] - f0[0]) / OMEGA_REF;  // d ln phi/d omega
    const double hm = (1.0 - q) * f0[1] + q * fr[1];
    const double zm = (1.0 - q) * f0[2] + q * fr[2];

    // dVc/dz_j = 2 sum_k z_k Vc_kj and dS/dz_j = 2 sum_k z_k Vc_kj^0.25 Tc_kj, so that
    // D_ij X = dX/dz_j - dX/dz_i is a difference of two of these sums.
    const auto x = view1(z, MAXNC);
    const auto& m = qx_lk1;
    const auto& gd = gd_gendat;
    Vec1<double, MaxKomp> dvc{}, ds{};
    for (int j = low; j <= high; ++j) {
        double sv = 0.0, st = 0.0;
        for (int k = 1; k <= gd.gd_nc; ++k) {
            sv += x(k) * m.vcrij(k, j);
            st += x(k) * std::pow(m.vcrij(k, j), 0.25) * m.tcrij(k, j);
        }
        dvc(j) = 2.0 * sv;
        ds(j) = 2.0 * st;
    }
    const double vq = std::pow(c.vc, 0.25);
    for (int i = low; i <= high; ++i) {
        double r1 = 0.0, r2 = 0.0, r3 = 0.0;
        for (int j = low; j <= high; ++j) {
            if (j == i) continue;
            const double dv = dvc(j) - dvc(i);
            const double dtc = (ds(j) - ds(i) - 0.25 * c.tc * dv / (vq * vq * vq)) / vq;
            const double dw = gd.gd_acf(j) - gd.gd_acf(i);
            const double dzc = -0.085 * dw;
            const double dpc = c.pc * (dzc / c.zc + dtc / c.tc - dv / c.vc);
            r1 += x(j) * dtc;
            r2 += x(j) * dpc;
            r3 += x(j) * dw;
        }
        out(i) = std::exp(lnphim - (hm / t) * r1 + ((zm - 1.0) / c.pc) * r2 - g * r3);
    }
    return true;
}

}  // namespace lk
}  // namespace qx

// ---- Exported routines ----------------------------------------------------------------------

extern "C" {

using qx::gd_gendat;
using qx::qx_cinclude2;
using qx::qx_flag;

double z0(const double* tr, const double* vr, const int* ref) {
    return qx::lk::z0(*tr, *vr, *ref != 0);
}

double pr_trvr(const double* tr, const double* vr, const int* ref) {
    return qx::lk::pr_trvr(*tr, *vr, *ref != 0);
}

double fsolv(const double* vr, const double* tr, const double* pr, const int* ref) {
    return qx::lk::fsolv(*vr, *tr, *pr, *ref != 0);
}

double vrinit(const double* pr, const double* trinp, const int* ref, const int* liquid,
              double* vrmin, double* vrmax) {
    const qx::lk::Start s = qx::lk::vrinit(*pr, *trinp, *ref != 0, *liquid != 0);
    *vrmin = s.vrmin;
    *vrmax = s.vrmax;
    return s.vr;
}

double vrcalc(double* vr1, double* vrmin, double* vrmax, const double* pr, const double* tr,
              const int* ref, const int* /*liquid*/, int* ok) {
    const qx::lk::Solve s = qx::lk::vrcalc(*vr1, *vrmin, *vrmax, *pr, *tr, *ref != 0);
    *ok = s.ok ? 1 : 0;
    return s.vr;
}

double zcalc3(const double* pr, const double* tr, const int* ref, const int* liquid, int* ok,
              const int* gunderlk) {
    const qx::lk::Root r = qx::lk::zcalc3(*pr, *tr, *ref != 0, *liquid != 0, *gunderlk);
    if (!r.refused) *ok = r.ok ? 1 : 0;
    return r.z;
}

double entrelz(const double* tr, const double* z, const double* vr, const int* ref,
               double* urelz) {
    return qx::lk::entrelz(*tr, *z, *vr, *ref != 0, *urelz);
}

double entrel_trvr(const double* tr, const double* vr, const int* ref) {
    return qx::lk::entrel_trvr(*tr, *vr, *ref != 0);
}

double entrrelz(const double* tr, const double* z, const double* vr, const int* ref) {
    return qx::lk::entrrelz(*tr, *z, *vr, *ref != 0);
}

double entrrel_trvr(const double* tr, const double* vr, const int* ref) {
    return qx::lk::entrrel_trvr(*tr, *vr, *ref != 0);
}

double lnphi_trvr(const double* tr, const double* vr, const int* ref) {
    return qx::lk::lnphi_trvr(*tr, *vr, *ref != 0);
}

double fdvrdtr_p(const double* tr, const double* vr, const int* ref) {
    return qx::lk::fdvrdtr_p(*tr, *vr, *ref != 0);
}

double fdvrdpr_t(const double* tr, const double* vr, const int* ref) {
    return qx::lk::fdvrdpr_t(*tr, *vr, *ref != 0);
}

void lk_zfac2(const double* t, const double* p, const double* /*z*/, const int* ph, double* res,
              const int* nt, const int* np, const int* nz, const double* pcr, const double* tcr,
              const double* /*vcr*/, const double* /*zcr*/, const int* ref) {
    qx::lk::core_property(qx::lk::Prop::Zfac, *t, *p, *ph, res, *nt, *np, *nz, *pcr, *tcr,
                          *ref != 0);
}

void lk_enthalpy2(const double* t, const double* p, const double* /*z*/, const int* ph,
                  double* res, const int* nt, const int* np, const int* nz, const double* pcr,
                  const double* tcr, const double* /*vcr*/, const double* /*zcr*/,
                  const int* ref) {
    qx::lk::core_property(qx::lk::Prop::Enthalpy, *t, *p, *ph, res, *nt, *np, *nz, *pcr, *tcr,
                          *ref != 0);
}

void lk_entropy2(const double* t, const double* p, const double* /*z*/, const int* ph,
                 double* res, const int* nt, const int* np, const int* nz, const double* pcr,
                 const double* tcr, const double* /*vcr*/, const double* /*zcr*/,
                 const int* ref) {
    qx::lk::core_property(qx::lk::Prop::Entropy, *t, *p, *ph, res, *nt, *np, *nz, *pcr, *tcr,
                          *ref != 0);
}

void lk_fugacity2(const double* t, const double* p, const double* /*z*/, const int* ph,
                  double* res, const double* pcr, const double* tcr, const double* /*vcr*/,
                  const double* /*zcr*/, const int* ref, const int* gunderi) {
    qx::lk::fugacity2(*t, *p, *ph, res, *pcr, *tcr, *ref != 0, *gunderi);
}

void getcritkonst2(const double* y, double* pcr, double* tcr, double* vcr, double* zcr,
                   double* acfmix) {
    const qx::lk::Crit c = qx::lk::getcritkonst2(y);
    *pcr = c.pc;
    *tcr = c.tc;
    *vcr = c.vc;
    *zcr = c.zc;
    *acfmix = c.w;
}

int nres(const int* nt, const int* np, const int* nz) { return qx::lk::nres(*nt, *np, *nz); }

double pvap(const double* tr, const double* omega) { return qx::lk::pvap(*tr, *omega); }

double psolve(const double* trinv, const double* pr, const double* omega) {
    return qx::lk::psolve(*trinv, *pr, *omega);
}

double trvap(const double* pr, const double* omega) { return qx::lk::trvap(*pr, *omega); }

void lk_init(void) { qx::lk::init(); }

void lk_setbinset(const int* binset) { qx::lk::setbinset(*binset); }

void lk_pseudo(const double* z, double* tcr, double* pcr, double* acfmix, double* zcr,
               double* vcr) {
    if (!qx::lk::ready("LK_Pseudo")) return;
    qx::lk::pseudo(z, *tcr, *pcr, *acfmix, *zcr, *vcr);
}

void lk_zfac(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* gunderi) {
    qx::lk::mix_property(qx::lk::Prop::Zfac, t, p, z, phase, res, nt, np, nz, gunderi);
}

void lk_enthalpy(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz, const int* gunderi) {
    qx::lk::mix_property(qx::lk::Prop::Enthalpy, t, p, z, phase, res, nt, np, nz, gunderi);
}

void lk_entropy(const double* t, const double* p, const double* z, const int* phase,
                double* res, const int* nt, const int* np, const int* nz, const int* gunderi) {
    qx::lk::mix_property(qx::lk::Prop::Entropy, t, p, z, phase, res, nt, np, nz, gunderi);
}

void lk_gres(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* gunderi) {
    using namespace qx;
    constexpr std::string_view rout = "LK_Gres";
    if (!lk::ready(rout)) return;
    if (trace(TRACE_DETAIL))
        log_fmt("(1X,\"LK_Gres:  T=\",F10.3,\" P= \",F15.1,          \" Phase= \",I5)",
                {*t, *p, *phase});
    double h[3] = {0.0, 0.0, 0.0}, s[3] = {0.0, 0.0, 0.0};
    lk_enthalpy(t, p, z, phase, h, nt, np, nz, gunderi);
    lk_entropy(t, p, z, phase, s, nt, np, nz, gunderi);
    if (trace(TRACE_DETAIL))
        log_fmt("(1X,\"LK_Gres: Hres= \",F15.1,                    \" Sres = \",F15.1)",
                {h[0], s[0]});
    res[0] = h[0] - *t * s[0];
    if (*nt > 0) res[1] = h[1] - *t * s[1] - s[0];
    if (*np > 0) res[2] = h[2] - *t * s[2];
    if (*nz > 0)
        report(Err::IllegalParameter, rout,
               "Composition derivatives not implemented in LeeKessler method");
}

void lk_fugacity(const double* t, const double* p, const double* z, const int* ph, double* res,
                 const int* nt, const int* np, const int* nz, const int* gunderi) {
    using namespace qx;
    constexpr std::string_view rout = "LK_Fugacity";
    if (!lk::ready(rout)) return;
    const auto out = view1(res, NFUG);
    lk::fugacity(*t, *p, z, *ph, out, *gunderi);
    const int n = gd_gendat.gd_nc, low = qx_flag.low, high = qx_flag.high;
    if (*nt > 0) {
        report(Err::IllegalParameter, rout, "Derivatives of temperature is not yet included");
        for (int i = low; i <= high; ++i) out(n + i) = 0.0;
    }
    if (*np > 0) {
        report(Err::IllegalParameter, rout, "Derivatives of pressure is not yet included");
        for (int i = low; i <= high; ++i) out(2 * n + i) = 0.0;
    }
    if (*nz > 0) {
        report(Err::IllegalParameter, rout, "Derivatives of composition is not yet included");
        for (int j = low; j <= high; ++j)
            for (int i = low; i <= high; ++i) out((j + 2) * n + i) = 0.0;
    }
}

// K-values phi_i(x, liquid)/phi_i(y, vapour); d ln K/dT and d ln K/dp by forward
// differences (1e-8 K, 0.01 Pa) when requested. A failed root gives K = 0 and zero
// derivatives.
void lk_kvalue(const double* t, const double* p, const double* x, const double* y, double* res,
               const int* nt, const int* np, const int* nx, const int* ny, const int* gunderi) {
    using namespace qx;
    constexpr std::string_view rout = "LK_Kvalue";
    if (!lk::ready(rout)) return;
    const int n = gd_gendat.gd_nc, low = qx_flag.low, high = qx_flag.high, mode = *gunderi;
    const auto k = view1(res, NKVL);
    Vec1<double, MaxKomp> fl{}, fv{}, fl2{}, fv2{};
    auto fug = [&](double tt, double pp, const double* c, int ph, Vec1<double, MaxKomp>& f) {
        return lk::fugacity(tt, pp, c, ph, view1(f.data(), MaxKomp), mode);
    };
    bool ok = fug(*t, *p, x, 1, fl);
    ok = fug(*t, *p, y, 2, fv) && ok;
    for (int i = low; i <= high; ++i) k(i) = ok ? fl(i) / fv(i) : 0.0;
    if (trace(TRACE_DETAIL)) {
        for (int i = low; i <= high; ++i) log_fmt("(\"PhiL(\",I1,\") \",E18.10)", {i, fl(i)});
        log_line("");
        for (int i = low; i <= high; ++i) log_fmt("(\"PhiV(\",I1,\") \",E18.10)", {i, fv(i)});
    }
    // Forward difference of ln K at (t2, p2), divided by the step h, into block `at`.
    auto forward = [&](double t2, double p2, double h, int at) {
        bool ok2 = ok && fug(t2, p2, x, 1, fl2);
        ok2 = ok2 && fug(t2, p2, y, 2, fv2);
        for (int i = low; i <= high; ++i)
            k(at + i) = ok2 ? (std::log(fl2(i)) - std::log(fl(i))) / h -
                                  (std::log(fv2(i)) - std::log(fv(i))) / h
                            : 0.0;
    };
    if (*nt > 0) forward(*t + 1e-8, *p, 1e-8, n);
    if (*np > 0) forward(*t, *p + 0.01, 0.01, 2 * n);
    if (*nx > 0 || *ny > 0)
        report(Err::IllegalParameter, rout, "Derivatives of composition is not yet included");
}

}  // extern "C"
