// trapp.cpp - the TRAPP corresponding-states method: compressibility factor, viscosity and
// thermal conductivity of a mixture from one reference fluid, methane.
//
// Each component i carries an energy shape factor f_i and a size shape factor h_i relative
// to the reference component 0; the van der Waals one-fluid rules mix them into f_x and h_x,
// and the mixture at (T, P) corresponds to the reference fluid at T0 = T/f_x,
// P0 = P h_x/f_x, with the molar volume V = h_x V0(T0, P0). The shape factors depend on the
// reduced state of each component, so the whole is a fixed-point iteration with one
// density solve of the reference fluid (its MBWR equation) per pass; each pass's solve
// starts from the previous pass's reference density when that root allows it
// (mb::zfac_in_loop), which changes the result by rounding only.
//
//   f_i = theta_i Tc_i/Tc_0,  h_i = phi_i Vc_i/Vc_0,  Vc_i = R Zc_i Tc_i/Pc_i,
//   theta_i = 1 + (w_i - w_0) [c1 + c2 ln T~ + (c3 + c4/T~)(V~ - 0.5)],
//   phi_i = [1 + (w_i - w_0)(b1 (V~ + b2) + b3 (V~ + b4) ln T~)] Zc_0/Zc_i,
//   T~ = min(Tr, 2), V~ = min(2, max(0.5, Vr)), Tr = f_i T0/Tc_i, Vr = h_i V0/Vc_i,
//   h_jk = l_jk (h_j^(1/3) + h_k^(1/3))^3/8,  f_jk = k_jk (f_j f_k)^(1/2),
//   h_x = sum_j sum_k z_j z_k h_jk,  f_x h_x = sum_j sum_k z_j z_k f_jk h_jk.
// Shape-factor functions and coefficients: J. F. Ely, H. J. M. Hanley, Ind. Eng. Chem.
// Fundam. 20 (1981) 323-332 (viscosity) and 22 (1983) 90-97 (thermal conductivity), after
// J. W. Leach, P. S. Chappelear, T. W. Leland, AIChE J. 14 (1968) 568.
//
// Viscosity and thermal conductivity: the mixture at (T, d) corresponds to methane at
// T0 = T/f_x, d0 = d h_x; the reference values of its correlations (equations 4005, 4105)
// are scaled by a correction of the dense part and by the mass scaling
// F = (f_x M_x/M_0)^(1/2)/h_x^(2/3) (conductivity: (f_x M_0/M_x)^(1/2)/h_x^(2/3)), with the
// equivalent molar masses
//   M_x^(1/2) f_x^(1/2) h_x^(4/3) = sum_i sum_j z_i z_j f_ij^(1/2) h_ij^(4/3) M_ij^(1/2),
//   M_x^(-1/2) f_x^(1/2) h_x^(4/3) = sum_i sum_j z_i z_j f_ij^(1/2) h_ij^(4/3) M_ij^(-1/2),
//   M_ij = 2 M_i M_j/(M_i + M_j);
// the conductivity adds an internal-energy part, a modified Eucken term (factor 1.32) of
// each component mixed by lambda_int = sum_i sum_j z_i z_j 2 lambda_i lambda_j/(lambda_i +
// lambda_j). Ely and Hanley 1981, 1983 (above).
// Units: K, Pa, kmol, m3/kmol, kmol/m3, Pa s, W/(m K); R = 8314.3 J/(kmol K).
//
// Error count: tr_zfac and tr_dfxhx leave it; the viscosity and conductivity routines
// clear it on entry, and keep the reports of everything they call after that.
//
// Routines (file order): block definition; kernels Ref, reference, crit_ratio, fill_crit,
// shape, refused, mix, zfac (with its traces), dfxhx, has_positive, pair_sum, mixdv, mixtc,
// dynvisc (with its traces), thermcond; exported tr_zfac, tr_dfxhx, tr_mixdv, tr_mixtc,
// tr_dynvisc, tr_thermcond.
#include "trapp_inc.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "fluid/mbwr.h"
#include "frame/constants.h"
#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/report.h"
#include "frame/vec1.h"
#include "qxlib.h"

namespace qx {

// Shape-factor coefficients (Ely and Hanley 1981): theta c1..c4, phi b1..b4 with
// the published b2 = 1.023545 and b4 = 0.754639 stored negated, since phi adds them to V~.
constexpr QxTrapp initial_trapp() {
    QxTrapp b{};
    const double ct[4] = {0.090569, -0.862762, 0.316636, -0.465684};
    const double cf[4] = {0.394901, -1.023545, -0.932813, -0.754639};
    for (int k = 1; k <= 4; ++k) {
        b.tr_ct(k) = ct[k - 1];
        b.tr_cf(k) = cf[k - 1];
    }
    return b;
}
constinit QxTrapp qx_trapp = initial_trapp();

}  // namespace qx

namespace tr {

using qx::Err;
using qx::gd_gendat;
using qx::qx_flag;
using qx::qx_ms;
using qx::qx_trapp;
using qx::report;
using qx::R_GAS;
using qx::View1;

constexpr int MAX_PASSES = 20;       // fixed-point passes at most
constexpr double CONVERGED = 1e-7;   // |f_x - f_x'| and |h_x - h_x'| both below
constexpr double MIXED = 1e-10;      // mole fractions at or below are left out of the mixing
constexpr double TR_BOUND = 2.0;     // upper bound of the reduced temperature
constexpr double VR_LOW = 0.5, VR_HIGH = 2.0;  // bounds of the reduced volume

constexpr std::string_view ZFAC = "TR_Zfac";
constexpr std::string_view DFXHX = "TR_Dfxhx";
constexpr std::string_view MIXDV = "TR_MixDv";
constexpr std::string_view MIXTC = "TR_MixTc";
constexpr std::string_view DYNVISC = "TR_DynVisc";
constexpr std::string_view THERMCOND = "TR_ThermCond";
constexpr std::string_view NO_DATA = "Correlation data not available for this component";
constexpr std::string_view NO_FRACTION = "No positive mole fraction in the composition";

using Comp = View1<const double>;

// The reference component: its position and critical constants.
struct Ref {
    int c;
    double tc, pc, zc, acf;
};
Ref reference() {
    const int c = qx_ms.tr_refcomp;
    return {c, gd_gendat.gd_tc(c), gd_gendat.gd_pc(c), gd_gendat.gd_zc(c), gd_gendat.gd_acf(c)};
}

// Vc_i/Vc_0 = Zc_i Tc_i Pc_0/(Zc_0 Tc_0 Pc_i): the start value of h_i.
double crit_ratio(int i, const Ref& r) {
    const auto& g = gd_gendat;
    return g.gd_zc(i) * g.gd_tc(i) * r.pc / (r.zc * r.tc * g.gd_pc(i));
}

// The constants of the components of the active range that every pass uses.
struct Crit {
    qx::Vec1<double, qx::MAXNC> tcr;  // Tc_i/Tc_0
    qx::Vec1<double, qx::MAXNC> vcr;  // Vc_i/Vc_0
    qx::Vec1<double, qx::MAXNC> vc;   // Vc_i, m3/kmol
    qx::Vec1<double, qx::MAXNC> zcr;  // Zc_0/Zc_i
    qx::Vec1<double, qx::MAXNC> dw;   // w_i - w_0
};
void fill_crit(Crit& k, const Ref& r) {
    const auto& g = gd_gendat;
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) {
        k.tcr(i) = g.gd_tc(i) / r.tc;
        k.vcr(i) = crit_ratio(i, r);
        k.vc(i) = R_GAS * g.gd_zc(i) * g.gd_tc(i) / g.gd_pc(i);
        k.zcr(i) = r.zc / g.gd_zc(i);
        k.dw(i) = g.gd_acf(i) - r.acf;
    }
}

// theta and phi of component i at the reduced state (tr, vr), with the bounded state.
struct Shape {
    double tkr, vkr, th, ph;
};
Shape shape(int i, double tr, double vr, const Crit& k) {
    const auto& c = qx_trapp.tr_ct;
    const auto& b = qx_trapp.tr_cf;
    const double tt = std::min(tr, TR_BOUND);
    const double vt = std::min(VR_HIGH, std::max(VR_LOW, vr));
    const double dw = k.dw(i);
    const double lnt = std::log(tt);
    const double th = 1.0 + dw * (c(1) + c(2) * lnt + (c(3) + c(4) / tt) * (vt - 0.5));
    const double ph = (1.0 + dw * (b(1) * (vt + b(2)) + b(3) * (vt + b(4)) * lnt)) * k.zcr(i);
    return {tt, vt, th, ph};
}

// Inputs a routine of this model refuses (error type 1 under rout, true): a reference
// component outside the mixture, and a critical compressibility factor that is not above
// 0 for the reference or a component of the active range (no critical volume).
bool refused(std::string_view rout) {
    const int c = qx_ms.tr_refcomp;
    if (c < 1 || c > gd_gendat.gd_nc) {
        report(Err::IllegalParameter, rout, "Reference component not in the mixture");
        return true;
    }
    bool zc_ok = gd_gendat.gd_zc(c) > 0.0;
    for (int i = qx_flag.low; i <= qx_flag.high && zc_ok; ++i) zc_ok = gd_gendat.gd_zc(i) > 0.0;
    if (!zc_ok) {
        report(Err::IllegalParameter, rout, "No critical volume (critical Z = 0)");
        return true;
    }
    return false;
}

// One mixing pass over the components with z above 1e-10: the pair factors into
// tr_fij, tr_hij (j <= k), f_x and h_x into tr_fx, tr_hx.
void mix(Comp z) {
    auto& b = qx_trapp;
    const int low = qx_flag.low, high = qx_flag.high;
    qx::Vec1<double, qx::MAXNC> cbrt_h;
    for (int j = low; j <= high; ++j) cbrt_h(j) = std::cbrt(b.tr_h(j));
    double hx = 0.0, fhx = 0.0;
    for (int j = low; j <= high; ++j) {
        if (!(z(j) > MIXED)) continue;
        for (int k = j; k <= high; ++k) {
            if (!(z(k) > MIXED)) continue;
            double hjk, fjk, w;
            if (k == j) {
                hjk = b.tr_h(j);
                fjk = b.tr_f(j);
                w = 1.0;
            } else {
                const double s = cbrt_h(j) + cbrt_h(k);
                hjk = b.tr_clij(j, k) * s * s * s * 0.125;
                fjk = b.tr_ckij(j, k) * std::sqrt(b.tr_f(j) * b.tr_f(k));
                w = 2.0;
            }
            b.tr_fij(j, k) = fjk;
            b.tr_hij(j, k) = hjk;
            hx += z(j) * w * z(k) * hjk;
            fhx += z(j) * w * z(k) * fjk * hjk;
        }
    }
    b.tr_hx = hx;
    b.tr_fx = fhx / hx;
}

// The mole fractions of the active range by the format fmt (trace lines only).
void log_fractions(std::string_view fmt, Comp z) {
    std::vector<qx::fort::Arg> zs;
    for (int i = qx_flag.low; i <= qx_flag.high; ++i) zs.emplace_back(z(i));
    qx::log_fmt(fmt, zs);
}

void entry_trace(double t, double p, int phase, Comp z) {
    qx::log_fmt("(1X,'Enter \"TR_Zfac\" with')", {});
    qx::log_fmt("(1X,'  \"T\"     = ',D15.5)", {t});
    qx::log_fmt("(1X,'  \"P\"     = ',D15.5)", {p});
    qx::log_fmt("(1X,'  \"phase\" = ',I3)", {phase});
    log_fractions("(1X,'  \"Z\" = ',5D15.5)", z);
}

void pass_trace(int pass, double df, double dh, double t0, double p0, double v0) {
    qx::log_line("");
    qx::log_fmt("(1X,'Iteration nr. ',I3,' in TR_Zfac')", {pass});
    qx::log_fmt("(1X,'   dfx = ',D10.5,' dhx = ',D10.5)", {df, dh});
    qx::log_fmt("(1X,'   t0  = ',F10.2,' p0  = ',F10.1,' v0  = ',F10.5)", {t0, p0, v0});
    qx::log_line("");
}

// Compressibility factor of the mixture z at (t, p), or 0 after a refusal or a reference
// state without a density (reported). Leaves the factors of the last pass in qx_trapp.
double zfac(double t, double p, Comp z, int phase, int nt, int np, int nz, const int* methsel) {
    auto& b = qx_trapp;
    if (qx::trace(1)) entry_trace(t, p, phase, z);
    const int point = methsel[1];
    if (point < 1) {
        report(Err::IllegalParameter, ZFAC, "No reference component. Callet QX_InitTRAPP");
        return 0.0;
    }
    if (refused(ZFAC)) return 0.0;
    const int low = qx_flag.low, high = qx_flag.high;
    bool mixed = false;
    for (int i = low; i <= high && !mixed; ++i) mixed = z(i) > MIXED;
    if (!mixed) {
        report(Err::IllegalParameter, ZFAC, "No mole fraction above 1e-10 in the composition");
        return 0.0;
    }
    const Ref r = reference();
    Crit k;
    fill_crit(k, r);
    for (int i = low; i <= high; ++i) {
        b.tr_f(i) = k.tcr(i);
        b.tr_h(i) = k.vcr(i);
    }
    double fx_old = 0.0, hx_old = 0.0, v0 = 0.0;
    double start = 0.0;  // the reference density of the previous pass, to start the next from
    bool converged = false;
    for (int pass = 1; pass <= MAX_PASSES; ++pass) {
        mix(z);
        const double fx = b.tr_fx, hx = b.tr_hx;
        if (!(std::isfinite(fx) && fx > 0.0 && std::isfinite(hx) && hx > 0.0)) {
            report(Err::OutOfRange, ZFAC, "Mixture shape factors out of range");
            return 0.0;
        }
        const double df = std::fabs(fx - fx_old), dh = std::fabs(hx - hx_old);
        const double t0 = t / fx, p0 = p * hx / fx;
        double z0 = 0.0;
        if (!mb::zfac_in_loop(t0, p0, r.c, phase, point, z0, start))
            return 0.0;  // the reference solve refused the state (reported)
        v0 = z0 * R_GAS * t0 / p0;
        if (!(std::isfinite(v0) && v0 > 0.0)) {
            report(Err::OutOfRange, ZFAC, "Reference state without a density");
            return 0.0;
        }
        if (qx::trace(2)) pass_trace(pass, df, dh, t0, p0, v0);
        if (df < CONVERGED && dh < CONVERGED) {
            converged = true;
            break;
        }
        fx_old = fx;
        hx_old = hx;
        for (int i = low; i <= high; ++i) {
            const double tr = b.tr_f(i) * t0 / gd_gendat.gd_tc(i), vr = b.tr_h(i) * v0 / k.vc(i);
            const Shape s = shape(i, tr, vr, k);
            b.tr_tkr(i) = s.tkr;
            b.tr_vkr(i) = s.vkr;
            b.tr_th(i) = s.th;
            b.tr_ph(i) = s.ph;
            b.tr_f(i) = s.th * k.tcr(i);
            b.tr_h(i) = s.ph * k.vcr(i);
        }
    }
    if (!converged)
        report(Err::IllegalParameter, ZFAC, "No convergence after maximum number of iteration");
    const double zmix = p * v0 * b.tr_hx / (R_GAS * t);
    if (qx::trace(2)) {
        qx::log_fmt("(1X,'\"TR_Zfac\"',' for phase ',I3,' Zfac = ',D15.5)", {phase, zmix});
        qx::log_line(" ");
    }
    if (nt != 0) report(Err::IllegalParameter, ZFAC, "Temperature derivatives not included yet");
    if (np != 0) report(Err::IllegalParameter, ZFAC, "Pressure derivatives not included yet");
    if (nz != 0) report(Err::IllegalParameter, ZFAC, "Composition derivatives not included yet");
    return zmix;
}

// (df_x/dT) and (dh_x/dT) at constant mixture density and composition from the state the
// latest zfac left. At constant V, T~_i = theta_i T/(f_x Tc_0) and V~_i = phi_i V/(h_x Vc_0),
// so each component's (d theta_i, d phi_i) answers the drivers dT, df_x, dh_x through a
// 2x2 system; the pair sums then close two equations for df_x and dh_x per unit dT.
void dfxhx(double t, Comp z) {
    auto& b = qx_trapp;
    const auto& c = b.tr_ct;
    const auto& bf = b.tr_cf;
    const Ref r = reference();
    Crit cr;
    fill_crit(cr, r);
    const int low = qx_flag.low, high = qx_flag.high;
    const double fx = b.tr_fx, hx = b.tr_hx;
    // Responses of phi_i (m) and theta_i (l) to driver k = 1 dT, 2 df_x, 3 dh_x.
    qx::Mat1<double, 3, qx::MAXNC> m, l;
    bool singular = false;
    for (int i = low; i <= high; ++i) {
        const double tt = b.tr_tkr(i), vt = b.tr_vkr(i), th = b.tr_th(i), ph = b.tr_ph(i);
        const double dw = cr.dw(i), zr = cr.zcr(i);
        double dth_dt = 0.0, dph_dt = 0.0, dth_dv = 0.0, dph_dv = 0.0;
        if (tt < TR_BOUND) {
            dth_dt = dw * (c(2) - c(4) * (vt - 0.5) / tt) / tt;
            dph_dt = dw * bf(3) * (vt + bf(4)) / tt * zr;
        }
        if (vt > VR_LOW && vt < VR_HIGH) {
            dth_dv = dw * (c(3) + c(4) / tt);
            dph_dv = dw * (bf(1) + bf(3) * std::log(tt)) * zr;
        }
        const double a = tt * dth_dt, bb = vt * dth_dv, e = tt * dph_dt, g = vt * dph_dv;
        const double ve[5] = {1.0 - a / th, -bb / ph, a / t, -a / fx, -bb / hx};
        const double vg[5] = {-e / th, 1.0 - g / ph, e / t, -e / fx, -g / hx};
        const double det = ve[0] * vg[1] - ve[1] * vg[0];
        if (det == 0.0 || ve[0] == 0.0) {
            singular = true;
            break;
        }
        for (int k = 1; k <= 3; ++k) {
            m(k, i) = (ve[0] * vg[k + 1] - vg[0] * ve[k + 1]) / det;
            l(k, i) = (ve[k + 1] - ve[1] * m(k, i)) / ve[0];
        }
    }
    double hk[4] = {0.0, 0.0, 0.0, 0.0}, gk[4] = {0.0, 0.0, 0.0, 0.0};
    for (int i = low; i <= high && !singular; ++i) {
        if (!(z(i) > 0.0)) continue;
        for (int j = i; j <= high; ++j) {
            if (!(z(j) > 0.0)) continue;
            const double w = j == i ? 1.0 : 2.0;
            const double fi = b.tr_f(i), fj = b.tr_f(j), hi = b.tr_h(i), hj = b.tr_h(j);
            const double kij = b.tr_ckij(i, j), lij = b.tr_clij(i, j);
            const double sq = std::sqrt(fi * fj);
            const double ai = 0.5 * kij * cr.tcr(i) * fj / sq;
            const double aj = 0.5 * kij * cr.tcr(j) * fi / sq;
            const double s = std::cbrt(hi) + std::cbrt(hj);
            const double bi = lij * s * s * cr.vcr(i) / (8.0 * std::cbrt(hi * hi));
            const double bj = lij * s * s * cr.vcr(j) / (8.0 * std::cbrt(hj * hj));
            const double fij = b.tr_fij(i, j), hij = b.tr_hij(i, j);
            const double wz = w * z(i) * z(j);
            for (int k = 1; k <= 3; ++k) {
                const double dh = bi * m(k, i) + bj * m(k, j);
                hk[k] += wz * dh;
                gk[k] += wz * (hij * (ai * l(k, i) + aj * l(k, j)) + fij * dh);
            }
        }
    }
    // -H2 df_x + (1 - H3) dh_x = H1;  (h_x - G2) df_x + (f_x - G3) dh_x = G1.
    const double p1 = -hk[2], p2 = hx - gk[2];
    double dfx = 0.0, dhx = 0.0;
    if (!singular) {
        if (std::fabs(p1) < 1e-10) {
            dhx = hk[1] / (1.0 - hk[3]);
            dfx = (gk[1] - (fx - gk[3]) * dhx) / p2;
        } else {
            dhx = (p1 * gk[1] - hk[1] * p2) / (p1 * (fx - gk[3]) - (1.0 - hk[3]) * p2);
            dfx = (hk[1] - (1.0 - hk[3]) * dhx) / p1;
        }
        singular = !(std::isfinite(dfx) && std::isfinite(dhx));
    }
    if (singular) {
        report(Err::Singular, DFXHX, "Singular system of the shape-factor derivatives");
        dfx = dhx = 0.0;
    }
    b.tr_dfxdt = dfx;
    b.tr_dhxdt = dhx;
}

// ---- Viscosity and thermal conductivity -------------------------------------------------

// h^(2/3) and h^(8/3) of a size factor.
double h23(double h) {
    const double c = std::cbrt(h);
    return c * c;
}
double h83(double h) { return h * h * h23(h); }

// A mole fraction above 0 in the active range.
bool has_positive(Comp z) {
    for (int i = qx_flag.low; i <= qx_flag.high; ++i)
        if (z(i) > 0.0) return true;
    return false;
}

// sum_i sum_(j >= i) w z_i z_j f_ij^(1/2) h_ij^(4/3) M_ij^(half/2) over the components with
// z > 0 (w = 1 on the diagonal, 2 off it; half = 1 or -1), with the pair factors of the
// latest zfac.
double pair_sum(Comp z, int half) {
    const auto& b = qx_trapp;
    const int low = qx_flag.low, high = qx_flag.high;
    double s = 0.0;
    for (int i = low; i <= high; ++i) {
        if (!(z(i) > 0.0)) continue;
        for (int j = i; j <= high; ++j) {
            if (!(z(j) > 0.0)) continue;
            const double w = j == i ? 1.0 : 2.0;
            const double mi = gd_gendat.gd_mw(i), mj = gd_gendat.gd_mw(j);
            const double mij = 2.0 * mi * mj / (mi + mj);
            const double hij = b.tr_hij(i, j);
            const double h43 = hij * std::cbrt(hij);  // h_ij^(4/3)
            const double m_e = half > 0 ? std::sqrt(mij) : 1.0 / std::sqrt(mij);
            s += w * z(i) * z(j) * std::sqrt(b.tr_fij(i, j)) * h43 * m_e;
        }
    }
    return s;
}

// Equivalent molar masses into tr_mxdv and tr_mxtc (kg/kmol); false (reported under rout,
// the mass 0) for a composition without a positive mole fraction.
bool mixdv(Comp z, std::string_view rout) {
    auto& b = qx_trapp;
    const double s = pair_sum(z, 1);
    if (!(s > 0.0)) {
        report(Err::IllegalParameter, rout, NO_FRACTION);
        b.tr_mxdv = 0.0;
        return false;
    }
    b.tr_mxdv = s * s / (b.tr_fx * h83(b.tr_hx));
    return true;
}
bool mixtc(Comp z, std::string_view rout) {
    auto& b = qx_trapp;
    const double s = pair_sum(z, -1);
    if (!(s > 0.0)) {
        report(Err::IllegalParameter, rout, NO_FRACTION);
        b.tr_mxtc = 0.0;
        return false;
    }
    b.tr_mxtc = b.tr_fx * h83(b.tr_hx) / (s * s);
    return true;
}

// The checks both transport routines make before anything else: the reference
// correlation point, the reference and the critical volumes, a positive mole fraction.
bool transport_ok(std::string_view rout, int point, Comp z) {
    if (point < 1) {
        report(Err::IllegalParameter, rout, NO_DATA);
        return false;
    }
    if (refused(rout)) return false;
    if (!has_positive(z)) {
        report(Err::IllegalParameter, rout, NO_FRACTION);
        return false;
    }
    return true;
}

void dynvisc_entry_trace(double t, double d, int phase, int point, Comp z) {
    qx::log_fmt("(1X,'Enter \"TR_Dynvisc\" with')", {});
    qx::log_fmt("(1X,'  \"t\"       = ',D15.5)", {t});
    qx::log_fmt("(1X,'  \"d\"       = ',D15.5)", {d});
    qx::log_fmt("(1X,'  \"phase\"   = ',I3)", {phase});
    qx::log_fmt("(1X,'  \"methsel\" = ',I3)", {point});
    log_fractions("('z= ',12D15.5)", z);
}

// Viscosity (Pa s) of the mixture z at t (K) and molar density d (kmol/m3), or 0 after a
// refusal.
double dynvisc(double t, double d, Comp z, int phase, const int* methsel) {
    const auto& b = qx_trapp;
    const bool tr = qx::trace(1);
    const int point = methsel[1];
    if (tr) dynvisc_entry_trace(t, d, phase, point, z);
    qx::clear_errors();
    if (!transport_ok(DYNVISC, point, z)) return 0.0;
    const Ref r = reference();
    const double d0 = d * b.tr_hx, t0 = t / b.tr_fx;
    if (!mixdv(z, DYNVISC)) return 0.0;
    if (tr) {
        qx::log_fmt("(1X,'Inside TR_Dynvisc with TRAPP parameters: ')", {});
        qx::log_fmt("(1X,'    \"TR_RefComp\" = ',I3)", {r.c});
        qx::log_fmt("(1X,'    \"TR_dfxdt\"= ',D15.5)", {b.tr_dfxdt});
        qx::log_fmt("(1X,'    \"TD_mxdv\" = ',D15.5)", {b.tr_mxdv});
        qx::log_fmt("(1X,'    \"TR_hx\"   = ',D15.5)", {b.tr_hx});
    }
    const int low = qx_flag.low, high = qx_flag.high;
    double vc_min = 1e30, zcm = 0.0;
    for (int i = low; i <= high; ++i) {
        const double vc = R_GAS * gd_gendat.gd_zc(i) * gd_gendat.gd_tc(i) / gd_gendat.gd_pc(i);
        vc_min = std::min(vc_min, vc);
        zcm += z(i) * gd_gendat.gd_zc(i);
    }
    double sum = 0.0;
    for (int i = low; i <= high; ++i) {
        const double vc = R_GAS * gd_gendat.gd_zc(i) * gd_gendat.gd_tc(i) / gd_gendat.gd_pc(i);
        sum += z(i) * std::cbrt(vc / vc_min);
    }
    const double rcor = 1.0 / sum;
    // Only a negative temperature derivative of f_x enters the correction.
    const double corr = std::sqrt((1.0 - 1.5 * t0 * std::min(0.0, b.tr_dfxdt)) * zcm / r.zc) *
                        (0.16129 - 4.516129 * rcor) / (1.0 - 5.354859 * rcor);
    if (!std::isfinite(corr)) {
        report(Err::OutOfRange, DYNVISC, "Correction of the dense part is not finite");
        return 0.0;
    }
    double parts[3] = {0.0, 0.0, 0.0};
    dv_eq4005(&t0, &d0, &r.c, &point, parts);
    const double refdv = parts[0] + parts[1] + corr * parts[2];
    const double fdv = std::sqrt(b.tr_fx * b.tr_mxdv / gd_gendat.gd_mw(r.c)) / h23(b.tr_hx);
    const double res = refdv * fdv;
    if (tr) {
        qx::log_fmt("(1X,'Leaving TR_Dynvisc with')", {});
        qx::log_fmt("(1X,'    \"t0\"     = ',D15.5)", {t0});
        qx::log_fmt("(1X,'    \"d0\"     = ',D15.5)", {d0});
        qx::log_fmt("(1X,'    \"pcz\"    = ',D15.5)", {zcm});
        qx::log_fmt("(1X,'    \"rcor\"   = ',D15.5)", {rcor});
        qx::log_fmt("(1X,'    \"corrdv\" = ',D15.5)", {corr});
        qx::log_fmt("(1X,'    \"refdv\"  = ',D15.5)", {refdv});
        qx::log_fmt("(1X,'    \"fdv\"    = ',D15.5)", {fdv});
        qx::log_fmt("(1X,'    \"res\"    = ',D15.5)", {res});
    }
    return res;
}

// Thermal conductivity (W/(m K)) of the mixture z at t (K) and molar density d (kmol/m3),
// or 0 after a refusal.
double thermcond(double t, double d, Comp z, const int* methsel) {
    const auto& b = qx_trapp;
    qx::clear_errors();
    const int point = methsel[1];
    if (!transport_ok(THERMCOND, point, z)) return 0.0;
    // The reference correlation's constants are read from c(f+2) to c(f+26).
    const int f = point <= qx::cm.cm_ncorr && point <= qx::MAXCORR ? qx::cm.cm_data(point) : 0;
    if (f < 1 || f + 26 > qx::MAXCONST) {
        report(Err::IllegalParameter, THERMCOND, NO_DATA);
        return 0.0;
    }
    const auto c = [f](int k) { return qx::cd.cd_c(f + k); };
    const Ref r = reference();
    const double d0 = d * b.tr_hx, t0 = t / b.tr_fx;
    if (!mixtc(z, THERMCOND)) return 0.0;
    const int low = qx_flag.low, high = qx_flag.high;
    double zcm = 0.0;
    for (int i = low; i <= high; ++i) zcm += z(i) * gd_gendat.gd_zc(i);
    const double corr = std::pow((1.0 - t0 * std::min(0.0, b.tr_dfxdt)) * r.zc / zcm, 1.5);
    double parts[3] = {0.0, 0.0, 0.0};
    const double ref = corr * tc_eq4105(&t0, &d0, &r.c, &point, parts);
    const double m0 = gd_gendat.gd_mw(r.c);
    const double ftc = std::sqrt(b.tr_fx * m0 / b.tr_mxtc) / h23(b.tr_hx);
    // Internal part: a modified Eucken term of each component from its ideal-gas heat
    // capacity (cal/(mol K)) and its dilute viscosity by the reference's series at T/f_i.
    qx::Vec1<double, qx::MAXNC> lam;
    for (int i = low; i <= high; ++i) {
        const double tau = c(2) + c(3) * (t / b.tr_f(i));
        // sum_n c(f+17+n) tau^((n-4)/3): powers of tau^(1/3) from tau^(-1) up.
        const double x = std::cbrt(tau);
        double pw = 1.0 / tau, eta = 0.0;
        for (int n = 1; n <= 9; ++n, pw *= x) eta += c(17 + n) * pw;
        const double fi = std::sqrt(gd_gendat.gd_mw(i) * b.tr_f(i) / m0) / h23(b.tr_h(i));
        double cp = 0.0;
        qx::keeping_errors([&] { cp = qx_cpid(&t, &i); });
        cp = cp / 1000.0 / 4.1868;
        lam(i) = 1.32 * 4.184 * (cp - 4.968) * fi * eta / gd_gendat.gd_mw(i) / 10.0;
    }
    double lint = 0.0;
    for (int i = low; i <= high; ++i) {
        if (z(i) == 0.0) continue;
        double inner = 0.0;
        for (int j = low; j <= high; ++j) {
            // A pair whose parts cancel (lambda_i + lambda_j = 0) contributes nothing.
            if (z(j) == 0.0 || lam(i) + lam(j) == 0.0) continue;
            inner += z(j) * lam(j) / (lam(i) + lam(j));
        }
        lint += z(i) * lam(i) * inner;
    }
    return ref * ftc + 2.0 / 1000.0 * lint;
}

}  // namespace tr

extern "C" {

// Compressibility factor of the mixture z (75 reals, not normalised) at t (K), p (Pa) by
// TRAPP around the reference component tr_refcomp (methane), whose MBWR correlation is
// entry 2 of methsel (the column of property number phase+5); phase 1 liquid, 2 vapour
// chooses the reference root. res(1) := Z; no derivative is formed (res(2) onward untouched).
// Leaves shape, pair and mixture factors in qx_trapp. Errors, type 1 ("TR_Zfac"): no
// reference correlation, reference outside the mixture, a component without critical
// volume (Zc = 0), no mole fraction above 1e-10 (each: res(1) = 0, the block unchanged);
// 20 passes without convergence (Z of pass 20); each derivative switch other than 0, in
// the order T, p, composition (Z still returned). Type 3: mixture shape factors that are
// not finite and above 0, a reference state without a density (res(1) = 0). The errors of
// the reference solve stay counted.
// Methane alone: Z equals its own 32-term MBWR Z at (t, p).
void tr_zfac(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, const int* methsel) {
    res[0] = tr::zfac(*t, *p, qx::view1(z, qx::MAXNC), *phase, *nt, *np, *nz, methsel);
}

// Temperature derivatives of f_x and h_x at constant density and composition (1/K) into
// tr_dfxdt, tr_dhxdt, from the state the latest tr_zfac left at the same t (K) and z.
// Errors: type 1 a reference outside the mixture or a component with Zc = 0, type 11 a
// singular system (both derivatives 0). Methane alone: both 0.
void tr_dfxhx(const double* t, const double* z) {
    if (tr::refused(tr::DFXHX)) {
        qx::qx_trapp.tr_dfxdt = qx::qx_trapp.tr_dhxdt = 0.0;
        return;
    }
    tr::dfxhx(*t, qx::view1(z, qx::MAXNC));
}

// Equivalent molar mass of the mixture z for viscosity into tr_mxdv (kg/kmol), from the
// pair factors of the latest tr_zfac. Error type 1: no positive mole fraction (0).
void tr_mixdv(const double* z) { tr::mixdv(qx::view1(z, qx::MAXNC), tr::MIXDV); }

// Equivalent molar mass for thermal conductivity into tr_mxtc; as tr_mixdv.
void tr_mixtc(const double* z) { tr::mixtc(qx::view1(z, qx::MAXNC), tr::MIXTC); }

// Viscosity (Pa s) of the mixture z at t (K) and molar density d (kmol/m3) into res (one
// real), from methane's correlation (equation 4005, correlation point methsel(2) of the
// viscosity column phase+7) at T/f_x, d h_x, with the factors and tr_dfxdt that tr_zfac and
// tr_dfxhx left for the same t and z; p is not used, phase only traced. Clears the error
// count; the reports of the correlation stay counted. Errors, type 1 (res = 0): no
// reference correlation ("Correlation data not available for this component"), reference
// outside the mixture, a component with Zc = 0, no positive mole fraction; type 3 a
// correction of the dense part that is not finite. Methane alone: the correlation's dilute
// and first-density parts plus 0.9999954074 times its dense part.
void tr_dynvisc(const double* t, const double* p, const double* d, const double* z,
                const int* phase, double* res, const int* methsel) {
    (void)p;
    *res = tr::dynvisc(*t, *d, qx::view1(z, qx::MAXNC), *phase, methsel);
}

// Thermal conductivity (W/(m K)) of the mixture z at t (K) and molar density d (kmol/m3)
// into res: methane's correlation (equation 4105, point methsel(2) of the column phase+9)
// at T/f_x, d h_x, scaled, plus the internal-energy part of the components. p and phase are
// not used. Clears the error count; the reports of the correlation and of the ideal-gas
// heat capacities stay counted. Errors as tr_dynvisc (a point whose constants lie outside
// CorrData counts as no data). Methane alone: the correlation's value plus lambda_0/1000.
void tr_thermcond(const double* t, const double* p, const double* d, const double* z,
                  const int* phase, double* res, const int* methsel) {
    (void)p;
    (void)phase;
    *res = tr::thermcond(*t, *d, qx::view1(z, qx::MAXNC), methsel);
}

}  // extern "C"
