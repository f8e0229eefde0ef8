// huronvidal.cpp - SRK with the Huron-Vidal mixing rule and an NRTL excess Gibbs energy.
//
// The mixture's co-volume is linear, B = sum_i x_i b_i, and its energy parameter follows
// from the excess Gibbs energy at infinite pressure (Huron and Vidal, Fluid Phase Equilib.
// 3 (1979) 255): A = B (sum_i x_i a_i/b_i - G^E/ln 2), with G^E an NRTL expression whose
// local compositions are weighted by the co-volumes. Pure components follow SRK with the
// Soave alpha, or the three-parameter alpha of Twu et al. (Fluid Phase Equilib. 69 (1991)
// 33) for the components of the alpha table. Pairs without NRTL parameters get the
// interaction energies that make the rule reproduce the classical quadratic a with k_ij.
// The temperature and pressure derivatives of Z, H_res, S_res and G_res are those of the
// equation at the root (the temperature terms of the mixing rule by differences at fixed
// volume); those of the K-values are forward differences; composition derivatives are not
// provided.
//
// Gas constants: the parameters a_i, b_i and the NRTL energies carry qx::R_HV (8314.34
// J/(kmol K)), the pseudo-critical point with them. The equation itself, p = R T/(v - b) -
// a/(v (v + b)), and everything derived from it (its roots, Z, the residual Helmholtz
// energy, H_res, S_res, G_res, the fugacity coefficients, the pressure at given volume)
// carry the front end's qx::R_GAS (8314.3), with which the roots are solved: the residual
// properties are then those of the equation whose root is taken, relative to the front
// end's ideal gas.
//
// Routines (file order): constant tables and working blocks; lencha, same_ident, ready;
// setparfromqxlib, setphaseliqliq; srksetabsb, hvgetconstantfromsrk, hvsethvalfa, newt;
// hvgexcess2, mixture sums, ares; polished, solvpolynum, solvpoly,
// selectzlowestfreeenergy, srk_vab, volhv, presshv; hvfugcoeff2; the state at a root
// (qsum, qterms, eos_at, terms, value_of, slopes_of, order_of), property_value, property,
// hv_gresf, hv_entf, hv_calcentr, getsaudo;
// exported hv_setparfromqxlib, hv_setphaseliqliq, hv_zfac, hv_enthalpy, hv_entropy,
// hv_gres, hv_fug, hv_kvalue, hv_psaudo, and thin entries of the model's own routines
// (newt .. getsaudo, in the order above).
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <string>

#include "cubic/huronvidal_inc.h"
#include "frame/abi.h"
#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/guard.h"
#include "frame/mix_inc.h"
#include "frame/report.h"
#include "frame/units.h"

namespace qx {

namespace {

// Three-parameter (Twu) alpha: identifier, L, M, N.
struct AlphaRow {
    const char* id;
    double l, m, n;
};
constexpr AlphaRow kAlpha[] = {
    {"H2O", 0.3569, 0.8743, 2.4807},
    {"CO2", 1.2341, 1.3268, 0.6499},
    {"C1", 0.5144, 0.9903, 1.0},
    {"H2S", 0.5039, 0.8855, 1.1161},
};

// NRTL pairs: first, second, alpha, coefficients (K) of the polynomials first to second
// and second to first in xt = (T - 273.15)/100.
struct PairRow {
    const char* id1;
    const char* id2;
    double alfa;
    double dg12[5];
    double dg21[5];
};
constexpr PairRow kPairs[] = {
    {"H2O", "CO2", 0.03, {-3312.1, 31.5, 289.6, 0, 0}, {5238.9, -694.7, -171.3, 0, 0}},
    {"H2O", "C1", 0.15, {398.5, 331.5, -86.1, 0, 0}, {3091.7, -1086.6, 314.2, 0, 0}},
};

constexpr QxChvchar1 build_char() {
    QxChvchar1 c{};
    int k = 0;
    for (const AlphaRow& r : kAlpha) c.hv_qxb_ident(++k).set(r.id);
    k = 0;
    for (const PairRow& r : kPairs) {
        ++k;
        c.hv_qxb_idbin1(k).set(r.id1);
        c.hv_qxb_idbin2(k).set(r.id2);
    }
    return c;
}

constexpr QxChvreal1 build_real1() {
    QxChvreal1 r{};
    int k = 0;
    for (const AlphaRow& a : kAlpha) {
        ++k;
        r.hv_qxb_ctbc(1, k) = a.l;
        r.hv_qxb_ctbc(2, k) = a.m;
        r.hv_qxb_ctbc(3, k) = a.n;
    }
    k = 0;
    for (const PairRow& p : kPairs) {
        ++k;
        for (int c = 1; c <= 5; ++c) {
            r.hv_qxb_dg12(c, k) = p.dg12[c - 1];
            r.hv_qxb_dg21(c, k) = p.dg21[c - 1];
        }
    }
    return r;
}

constexpr QxChvreal2 build_real2() {
    QxChvreal2 r{};
    int k = 0;
    for (const PairRow& p : kPairs) r.hv_qxb_alfa(++k) = p.alfa;
    return r;
}

}  // namespace

const QxChvint1 qx_chvint1 = {static_cast<int>(std::size(kAlpha)),
                              static_cast<int>(std::size(kPairs))};
const QxChvchar1 qx_chvchar1 = build_char();
const QxChvreal1 qx_chvreal1 = build_real1();
const QxChvreal2 qx_chvreal2 = build_real2();

QxCint10 qx_cint10 = {};
QxCint1 qx_cint1 = {};
QxCint2 qx_cint2 = {};
QxCint3 qx_cint3 = {};
QxClog1 qx_clog1 = {};
QxCreal1 qx_creal1 = {};
QxCreal2 qx_creal2 = {};
QxCreal3 qx_creal3 = {};
QxCreal4 qx_creal4 = {};

}  // namespace qx

namespace hv {

using namespace qx;

namespace {

constexpr double R = R_HV;      // gas constant of the parameters a_i, b_i and G^E, J/(kmol K)
constexpr double R_EOS = R_GAS; // gas constant of the equation and its properties, J/(kmol K)
constexpr double LN2 = 0.6931471805599453;       // ln 2 of the Huron-Vidal rule
constexpr double OMEGA_A = 0.42748;              // SRK a_c = OMEGA_A R^2 Tc^2 / Pc
constexpr double OMEGA_B = 0.08664;              // SRK b = OMEGA_B R Tc / Pc
constexpr double T_ZERO = 273.15;                // origin of the NRTL polynomials, K
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

int nc() { return qx_cint10.ncomp; }

// Identifiers compared as lencha measures them: trailing blanks, line feeds and NULs
// carry no meaning on either side.
bool same_ident(std::string_view a, std::string_view b) {
    return a.substr(0, static_cast<std::size_t>(lencha(a))) ==
           b.substr(0, static_cast<std::size_t>(lencha(b)));
}

// The entries compute only for the mixture the model was set up for. Otherwise: error
// type 1 from rout, and the caller leaves its results untouched.
bool ready(std::string_view rout) {
    const bool ok = qx_cint10.hv_ready != 0 && nc() >= 1 &&
                    loaded_components_are(nc(), 1, nc(), qx_cint10.hv_setident);
    if (!ok) report(Err::IllegalParameter, rout, "Model not set up for the loaded mixture");
    return ok;
}

// The model's own routines that read the temperature-dependent parameters compute only
// after a refresh of at least `level` (see hv_refreshed) since the latest set-up: before
// it, the blocks hold zeros or the values of an earlier mixture. Otherwise: error type 1
// from rout, and the caller leaves its results untouched.
bool refreshed(std::string_view rout, int level) {
    if (!ready(rout)) return false;
    const bool ok = qx_cint10.hv_refreshed >= level;
    if (!ok) report(Err::IllegalParameter, rout, "Parameters not refreshed, call Newt");
    return ok;
}

// A polynomial in xt with coefficients c1..c5 of (pair k, slots i, j) of dghvpol.
double pair_poly(int i, int j, double xt) {
    double s = 0.0;
    for (int k = 5; k >= 1; --k) s = s * xt + qx_creal4.dghvpol(k, i, j);
    return s;
}

}  // namespace

// Length of a text without trailing blanks, line feeds and NUL characters.
int lencha(std::string_view s) {
    int n = static_cast<int>(s.size());
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\n' || s[n - 1] == '\0')) --n;
    return n;
}

// ---- Set-up ---------------------------------------------------------------------------------

// Fill the working blocks from the loaded mixture: pure-component data, alpha kinds,
// k_ij of MixMaster row 1, and the NRTL pairs of the compiled-in table (which replace a
// k_ij pair). More than nCompMax components: error type 1 and the model stays unusable.
void setparfromqxlib() {
    constexpr std::string_view rout = "HV_SetParFromQXlib";
    qx_clog1.flashliqliq = false;
    const int ncl = gd_gendat.gd_nc;
    if (ncl > nCompMax) {
        const auto rec = fort::format(
            "(' You can only use ', I3, ' componnets, but have ' , I3,        ' componets. "
            "Increase nCompMax in hv_inclmain')",
            {nCompMax, ncl});
        std::string text = rec.lines.empty() ? std::string() : rec.lines.front();
        if (text.size() > 100) text.resize(100);
        // The parameters of an earlier set-up belong to another mixture: never use them.
        qx_cint10.hv_ready = 0;
        report(Err::IllegalParameter, rout, text);
        return;
    }

    for (int j = 1; j <= nCompMax; ++j)
        for (int i = 1; i <= nCompMax; ++i) {
            qx_cint2.mixmodbin(i, j) = 0;
            qx_creal2.alfahv(i, j) = 0.0;
        }

    for (int i = 1; i <= ncl; ++i) {
        qx_cint3.itypealfasrka(i) = 3;
        for (int j = 1; j <= qx_chvint1.hv_qxb_npar; ++j) {
            if (!same_ident(qx_chvchar1.hv_qxb_ident(j).sv(), gd_gendat.gd_ident(i).sv()))
                continue;
            qx_cint3.itypealfasrka(i) = 5;
            qx_creal3.c1hv(i) = qx_chvreal1.hv_qxb_ctbc(1, j);
            qx_creal3.c2hv(i) = qx_chvreal1.hv_qxb_ctbc(2, j);
            qx_creal3.c3hv(i) = qx_chvreal1.hv_qxb_ctbc(3, j);
        }
        qx_creal1.tca(i) = gd_gendat.gd_tc(i);
        qx_creal1.pca(i) = gd_gendat.gd_pc(i) / 1e5;
        qx_creal1.omegaa(i) = gd_gendat.gd_acf(i);
        qx_creal4.acentrfact(i) = gd_gendat.gd_acf(i);
        qx_cint1.icompa(i) = i;
    }
    qx_cint10.ncomp = ncl;
    qx_cint1.nicomp = ncl;

    // k_ij pairs: every constant of MixMaster row 1, whatever its kind.
    const int first = qx_mm.mm_data(1), count = qx_mm.mm_ndata(1);
    for (int l = first; count > 0 && l <= first + count - 1; ++l) {
        if (l < 1 || l > MD_MAXCONST) break;
        const int i = qx_md.md_i(l), j = qx_md.md_j(l);
        if (i < 1 || i > ncl || j < 1 || j > ncl) {
            report(Err::IllegalParameter, rout, "Binary constant outside the mixture");
            continue;
        }
        qx_creal1.ksrk(i, j) = qx_creal1.ksrk(j, i) = qx_md.md_const(l);
        qx_cint2.mixmodbin(i, j) = qx_cint2.mixmodbin(j, i) = 2;
    }

    // NRTL pairs, in the nesting i, j, table entry.
    for (int i = 1; i <= ncl; ++i)
        for (int j = 1; j <= ncl; ++j)
            for (int k = 1; k <= qx_chvint1.hv_qxb_nbin; ++k) {
                if (!same_ident(qx_chvchar1.hv_qxb_idbin1(k).sv(), gd_gendat.gd_ident(i).sv()) ||
                    !same_ident(qx_chvchar1.hv_qxb_idbin2(k).sv(), gd_gendat.gd_ident(j).sv()))
                    continue;
                qx_creal2.alfahv(i, j) = qx_creal2.alfahv(j, i) = qx_chvreal2.hv_qxb_alfa(k);
                for (int c = 1; c <= 5; ++c) {
                    qx_creal4.dghvpol(c, i, j) = qx_chvreal1.hv_qxb_dg12(c, k);
                    qx_creal4.dghvpol(c, j, i) = qx_chvreal1.hv_qxb_dg21(c, k);
                }
                qx_cint2.mixmodbin(i, j) = qx_cint2.mixmodbin(j, i) = 1;
            }

    // The model is usable from here on; record which mixture it was set up for. The
    // temperature-dependent parameters still belong to no temperature of this mixture.
    for (int i = 1; i <= nCompMax; ++i) qx_cint10.hv_setident(i).set("");
    for (int i = 1; i <= ncl; ++i) qx_cint10.hv_setident(i) = gd_gendat.gd_ident(i);
    qx_cint10.hv_ready = 1;
    qx_cint10.hv_refreshed = 0;

    for (int i = 1; i <= ncl; ++i)
        for (int j = 1; j <= ncl; ++j) {
            if (i == j || qx_cint2.mixmodbin(i, j) == 1 || qx_cint2.mixmodbin(i, j) == 2)
                continue;
            if (qx_flag.qx_prc > 1)
                io::write_free(UNIT_SCREEN, {"Binary not set for i=", i, " j=", j});
            report(Err::IllegalParameter, rout, "All binaries is not set");
        }
}

// Liquid-liquid mode of the K-values: returns the previous mode (1 on, 0 off), then
// switches it on for 1 and off for any other value.
int setphaseliqliq(int iflashliqliq) {
    const int old = qx_clog1.flashliqliq ? 1 : 0;
    qx_clog1.flashliqliq = (iflashliqliq == 1);
    return old;
}

// ---- Temperature refresh --------------------------------------------------------------------

// a_i(T) and b_i of SRK with the Soave alpha (kind 3) or the Twu alpha (kind 5):
// b_i = 0.08664 R Tc/Pc, a_i = 0.42748 R^2 Tc^2/Pc alpha(Tr).
void srksetabsb(double t) {
    for (int i = 1; i <= nc(); ++i) {
        const double tc = qx_creal1.tca(i);
        const double pc = 1e5 * qx_creal1.pca(i);
        const double tr = t / tc;
        qx_creal2.bsrk(i) = OMEGA_B * R * tc / pc;
        double alpha;
        if (qx_cint3.itypealfasrka(i) == 5) {
            const double l = qx_creal3.c1hv(i), m = qx_creal3.c2hv(i), n = qx_creal3.c3hv(i);
            alpha = std::pow(tr, n * (m - 1.0)) * std::exp(l * (1.0 - std::pow(tr, n * m)));
        } else {
            const double w = qx_creal1.omegaa(i);
            const double mw = 0.48 + 1.574 * w - 0.176 * w * w;
            const double s = 1.0 + mw * (1.0 - std::sqrt(tr));
            alpha = s * s;
        }
        qx_creal2.asrk(i) = OMEGA_A * R * R * tc * tc / pc * alpha;
    }
    qx_cint10.hv_refreshed = std::max(qx_cint10.hv_refreshed, 1);
}

// g_ii = -ln2 a_i/b_i; g_ij = -2 sqrt(b_i b_j)/(b_i + b_j) sqrt(g_ii g_jj) (1 - k_ij),
// which with alpha_ij = 0 turns the rule into the classical quadratic a.
void hvgetconstantfromsrk(bool setalfazero, double /*t*/) {
    const int n = nc();
    for (int i = 1; i <= n; ++i) qx_creal2.ghv(i, i) = -LN2 * qx_creal2.asrk(i) / qx_creal2.bsrk(i);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            if (i == j) continue;
            const double k = qx_cint2.mixmodbin(i, j) == 2 ? qx_creal1.ksrk(i, j) : 0.0;
            const double bi = qx_creal2.bsrk(i), bj = qx_creal2.bsrk(j);
            qx_creal2.ghv(i, j) = -2.0 * std::sqrt(bi * bj) / (bi + bj) *
                                  std::sqrt(qx_creal2.ghv(i, i) * qx_creal2.ghv(j, j)) * (1.0 - k);
            if (setalfazero) qx_creal2.alfahv(i, j) = 0.0;
        }
    qx_cint10.hv_refreshed = 2;
}

// NRTL pairs: g_ij = g_jj + R P_ij(xt), xt = (T - 273.15)/100.
void hvsethvalfa(double t) {
    const double xt = (t - T_ZERO) / 100.0;
    for (int i = 1; i <= nc(); ++i)
        for (int j = 1; j <= nc(); ++j)
            if (i != j && qx_cint2.mixmodbin(i, j) == 1)
                qx_creal2.ghv(i, j) = qx_creal2.ghv(j, j) + R * pair_poly(i, j, xt);
}

// Refresh every temperature-dependent parameter for temperature t.
void newt(double t) {
    srksetabsb(t);
    hvgetconstantfromsrk(false, t);
    hvsethvalfa(t);
}

// ---- Excess Gibbs energy, mixing rule, residual Helmholtz energy --------------------------

// NRTL with co-volume weights: tau_ji = (g_ji - g_ii)/(RT), C_ji = b_j x_j exp(-alpha_ji
// tau_ji), G^E = RT sum_i x_i (sum_j C_ji tau_ji)/(sum_k C_ki); J for amounts in kmol.
double hvgexcess2(Amounts x, double t) {
    const int n = nc();
    const double rt = R * t;
    double ge = 0.0;
    for (int i = 1; i <= n; ++i) {
        if (x(i) == 0.0) continue;  // contributes nothing (and may have empty sums)
        double num = 0.0, den = 0.0;
        for (int j = 1; j <= n; ++j) {
            const double tau = (qx_creal2.ghv(j, i) - qx_creal2.ghv(i, i)) / rt;
            const double c = qx_creal2.bsrk(j) * x(j) * std::exp(-qx_creal2.alfahv(j, i) * tau);
            num += c * tau;
            den += c;
        }
        ge += x(i) * num / den;
    }
    return rt * ge;
}

namespace {

// Sums of the mixing rule for amounts x: total n, B = sum x_i b_i, S = sum x_i a_i/b_i.
struct Sums {
    double n, b, s;
};
Sums sums(Amounts x) {
    Sums r{0.0, 0.0, 0.0};
    for (int i = 1; i <= nc(); ++i) {
        r.n += x(i);
        r.b += x(i) * qx_creal2.bsrk(i);
        r.s += x(i) * qx_creal2.asrk(i) / qx_creal2.bsrk(i);
    }
    return r;
}

// Molar a and b of composition x at temperature t (each sum and G^E divided by n).
struct Molar {
    double a, b;
};
Molar molar_ab(Amounts x, double t) {
    const Sums s = sums(x);
    const double b = s.b / s.n;
    const double g = hvgexcess2(x, t) / s.n;
    return {b * (s.s / s.n - g / LN2), b};
}

}  // namespace

// A_res = (A/B) ln(V/(V + B)) - n R T ln(1 - B/V), J, relative to the ideal gas at the
// same T and V; total volume V in m3; R the equation's gas constant.
double ares(double t, double v, Amounts x) {
    const Sums s = sums(x);
    const double a = s.b * (s.s - hvgexcess2(x, t) / LN2);
    return -(a / s.b) * std::log1p(s.b / v) - s.n * R_EOS * t * std::log1p(-s.b / v);
}

// ---- Cubic solver and root selection -----------------------------------------------------

namespace {
constexpr double cubic(double z, double c, double d) { return ((z - 1.0) * z + c) * z - d; }

// A root of the cubic to the last digits: one Newton step from z, taken when it moves z by
// less than 1e-6 of z. The closed form is exact to about 1e-16 in absolute terms, which
// for a liquid at low pressure (Z near B, a millionth or less) leaves Z - B, and with it
// the liquid's volume and every property of it, uncertain in the ninth digit; the step
// makes the volume a smooth function of T and p again.
double polished(double z, double c, double d) {
    const double fp = (3.0 * z - 2.0) * z + c;
    if (!(fp != 0.0)) return z;
    const double dz = -cubic(z, c, d) / fp;
    return std::fabs(dz) < 1e-6 * z ? z + dz : z;
}
}  // namespace

// Real roots of Z^3 - Z^2 + c Z - d = 0 by a bracketed Newton iteration from z0, then the
// deflated quadratic. Errors: type 1 "Not converged" after 100 steps (last iterate used);
// type 3 on a non-finite iterate (zmin = zmax = NaN).
void solvpolynum(double z0, double c, double d, double& zmin, double& zmax) {
    double z = z0, lo = 0.0, hi = 1.1;
    bool converged = false;
    for (int it = 1; it <= 100; ++it) {
        const double f = cubic(z, c, d);
        const double fp = (3.0 * z - 2.0) * z + c;
        if (!std::isfinite(f) || !std::isfinite(fp)) {
            report(Err::OutOfRange, "Solvpolynom", "Non-finite value of the cubic");
            zmin = zmax = NaN;
            return;
        }
        const double dz = fp == 0.0 ? 1e-4 : -f / fp;
        if (f < 0.0) lo = std::max(lo, z);
        else hi = std::min(hi, z);
        if (z + dz > hi + 1e-12 || z + dz < lo - 1e-12) z = 0.5 * (lo + hi);
        else z += std::clamp(dz, -0.1, 0.1);
        if (std::fabs(dz) < 1e-11) {
            converged = true;
            break;
        }
    }
    if (!converged) report(Err::IllegalParameter, "Solvpolynom", "Not converged");

    const double z1 = z;
    zmin = 100.0;
    zmax = -100.0;
    auto take = [&](double r) {
        zmin = std::min(zmin, r);
        zmax = std::max(zmax, r);
    };
    take(z1);
    const double disc = (z1 - 1.0) * (z1 - 1.0) - 4.0 * (c + z1 * (z1 - 1.0));
    if (disc >= 0.0) {
        take((-(z1 - 1.0) + std::sqrt(disc)) / 2.0);
        take((-(z1 - 1.0) - std::sqrt(disc)) / 2.0);
    }
}

// Real roots of Z^3 - Z^2 + c Z - d = 0 by Cardano's formula in complex arithmetic, with
// the numeric solver as fall-back. zmin = zmax when there is one real root. Errors: type 1
// "3rd order polynom has 0 or 2 roots, error in SolvPoly"; type 3 for non-finite c or d.
void solvpoly(double c, double d, double& zmin, double& zmax) {
    using cplx = std::complex<double>;
    if (!std::isfinite(c) || !std::isfinite(d)) {
        report(Err::OutOfRange, "SolvPoly", "Non-finite coefficient of the cubic");
        zmin = zmax = NaN;
        return;
    }
    const cplx s = std::sqrt(cplx(12.0 * c * c * c - 3.0 * c * c - 54.0 * c * d + 81.0 * d * d +
                                  12.0 * d, 0.0));
    const cplx w = 108.0 * d - 36.0 * c + 8.0 + 12.0 * s;
    const cplx u = std::abs(w) < 1e-15 ? cplx(0.0) : std::pow(w, 1.0 / 3.0);
    if (std::abs(u) < 1e-10) {
        solvpolynum(0.3333, c, d, zmin, zmax);
        return;
    }
    const cplx q = (c / 3.0 - 1.0 / 9.0) / u;
    const cplx iq = cplx(0.0, std::sqrt(3.0) / 2.0) * (u / 6.0 + 6.0 * q);
    const cplx cand[3] = {u / 6.0 - 6.0 * q + 1.0 / 3.0, -u / 12.0 + 3.0 * q + 1.0 / 3.0 + iq,
                          -u / 12.0 + 3.0 * q + 1.0 / 3.0 - iq};
    double roots[3];
    int nroot = 0;
    for (const cplx& r : cand)
        if (std::fabs(r.imag()) < 1e-7) roots[nroot++] = r.real();
    if (nroot == 0 || nroot == 2)
        report(Err::IllegalParameter, "SolvPoly",
               "3rd order polynom has 0 or 2 roots, error in SolvPoly");
    if (nroot == 0) {
        // A real cubic always has a real root: take it from the numeric solver rather than
        // hand the placeholders 1e10 and -1e10 on to the volume.
        solvpolynum(0.3333, c, d, zmin, zmax);
        return;
    }
    zmin = 1e10;
    zmax = -1e10;
    double resid = 0.0;
    for (int k = 0; k < nroot; ++k) {
        zmin = std::min(zmin, roots[k]);
        zmax = std::max(zmax, roots[k]);
        resid = std::max(resid, std::fabs(cubic(roots[k], c, d)));
    }
    if (resid > 1e-10) solvpolynum(roots[0], c, d, zmin, zmax);
}

// The root of lower molar Gibbs energy G = p v + A_res - RT ln v (a tie gives zmax), with
// the root's own volume v = R Z T/p.
double selectzlowestfreeenergy(double zmin, double zmax, double t, double p, double a,
                               double b) {
    auto gibbs = [&](double z) {
        const double v = R_EOS * z * t / p;
        const double ar = (a / b) * std::log(v / (v + b)) - R_EOS * t * std::log(1.0 - b / v);
        return p * v + ar - R_EOS * t * std::log(v);
    };
    return gibbs(zmax) > gibbs(zmin) ? zmin : zmax;
}

// Molar volume (m3/kmol) of the requested phase for molar a and b at (t, p), by the root
// selection of `gunder`: 1 the phase's own root, 2 the extremum as pseudo-root when the
// phase has none (setting its extremal flag), 3 the root of lower Gibbs energy. Only roots
// above B count. Errors: type 1 for a temperature or pressure that is not positive, type 3
// when no root lies above B (result NaN either way).
double srk_vab(double t, double p, double a, double b, bool liquid) {
    if (!(t > 0.0) || !(p > 0.0) || !std::isfinite(t) || !std::isfinite(p)) {
        report(Err::IllegalParameter, "SRK_Vab", "Temperature and pressure must be positive");
        return NaN;
    }
    const double rt = R_EOS * t;
    const double aa = a * p / (rt * rt), bb = b * p / rt;
    const double c = aa - bb - bb * bb, d = aa * bb;
    double zmin, zmax;
    solvpoly(c, d, zmin, zmax);
    // A root at or below B has no volume (v <= b): near two roots close to 0 (low pressure,
    // high temperature) the closed form can take a pair of complex roots for real ones. The
    // phase without a root of its own then has the other one, as in the cubic family.
    if (!(zmax > bb)) {
        report(Err::OutOfRange, "SRK_Vab", "No root of the cubic above the co-volume");
        return NaN;
    }
    if (!(zmin > bb)) zmin = zmax;
    const bool one_root = std::fabs(zmin - zmax) < 1e-8;
    double z;
    bool extremum = false;
    if (c >= 1.0 / 3.0 && one_root) {
        z = 0.5 * (zmin + zmax);
    } else if (one_root && qx_flag.gunder == GUNDER_EXTREMUM) {
        const double w = 1.0 - 3.0 * c;
        if (liquid && zmax > 1.0 / 3.0) {
            // Floored at 1.001 B, as in the cubic family: an extremum at or below B has no
            // volume.
            z = std::max((1.0 - std::sqrt(w)) / 3.0, 1.001 * bb);
            qx_cint10.hv_extrm(1) = 1;
            extremum = true;
        } else if (!liquid && zmax < 1.0 / 3.0) {
            z = (1.0 + std::sqrt(w)) / 3.0;
            qx_cint10.hv_extrm(2) = 1;
            extremum = true;
        } else {
            z = 0.5 * (zmin + zmax);
        }
    } else if (qx_flag.gunder == GUNDER_MIN_G) {
        z = selectzlowestfreeenergy(zmin, zmax, t, p, a, b);
    } else {
        z = liquid ? zmin : zmax;
    }
    // A root (not an extremum standing in for one) to the last digits.
    if (!extremum) z = polished(z, c, d);
    return R_EOS * z * t / p;
}

// Total volume (m3) of the amounts x at (t, p) for the requested phase, at the parameters
// of the latest refresh.
double volhv(Amounts x, double p, double t, bool liquid) {
    const Sums s = sums(x);
    const Molar m = molar_ab(x, t);
    return s.n * srk_vab(t, p, m.a, m.b, liquid);
}

// Pressure (Pa) of the amounts x at total volume v: n R T/(V - B) - A/(V^2 + B V).
double presshv(Amounts x, double v, double t) {
    const Sums s = sums(x);
    const double a = s.b * (s.s - hvgexcess2(x, t) / LN2);
    return s.n * R_EOS * t / (v - s.b) - a / (v * v + s.b * v);
}

// ---- Fugacity coefficients and residual properties -----------------------------------------

// Fugacity coefficient of component icomp in composition x (mole fractions): at pressure
// pinp when pinp > 0 (volume from the root selection), else at volume vinp with the
// pressure from the equation. ln gamma_i by a difference of 1e-4 in the amount of i.
// Errors (type 1, the calculation continues): "Sum(x) <> 1, = 1 + <excess>"; "Not able to
// find volume" (v at or below b); "Logaritme til negativ verdi".
double hvfugcoeff2(Amounts x, double pinp, double t, int icomp, bool liquid, double vinp) {
    const int n = nc();
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) sum += x(i);
    if (std::fabs(sum - 1.0) > 1e-8) {
        std::string text = fort::free_format({"Sum(x) <> 1, = 1 + ", sum - 1.0});
        if (text.size() > 50) text.resize(50);
        report(Err::IllegalParameter, "HVFugCoeff2", text);
    }
    const double rt = R_EOS * t;
    const double g = hvgexcess2(x, t);

    // Partial molar excess Gibbs energy of icomp on a copy of the amounts.
    Vec1<double, nCompMax> xw{};
    for (int i = 1; i <= n; ++i) xw(i) = x(i);
    const Amounts xv{xw.data(), n};
    const double step = 1e-4;
    const double x1 = std::min(1.0 - step, std::max(0.0, x(icomp) - 0.5 * step));
    xw(icomp) = x1;
    const double g1 = hvgexcess2(xv, t);
    xw(icomp) = x1 + step;
    const double g2 = hvgexcess2(xv, t);
    const double gei = (g2 - g1) / step;  // J/kmol

    const Sums s = sums(x);
    const double b = s.b;
    const double a = b * (s.s - g / LN2);
    double p, v;
    if (pinp > 0.0) {
        p = pinp;
        v = srk_vab(t, p, a, b, liquid);
    } else {
        v = vinp;
        p = rt / (v - b) - a / (v * v + b * v);
    }
    if (b >= v) report(Err::IllegalParameter, "HVFugCoeff", "Not able to find volume");
    const double zb = p * (v - b) / rt;
    if (zb <= 0.0) report(Err::IllegalParameter, "HVFugCoeff2", "Logaritme til negativ verdi");
    const double ai = qx_creal2.asrk(icomp), bi = qx_creal2.bsrk(icomp);
    const double lnphi = (bi / b) * (p * v / rt - 1.0) - std::log(zb) -
                         (ai / bi - gei / LN2) / rt * std::log1p(b / v);
    return std::exp(lnphi);
}

// ---- The equation of state at a root: residual properties and their derivatives ----------
//
// For the amounts x (n = sum x_i) at (T, V): p = n R T/(V - B) - A/(V (V + B)) with A = B Q,
// Q = sum_i x_i a_i/b_i - G^E/ln 2, and
//   A_res = Q ln(V/(V + B)) - n R T ln(1 - B/V),
//   Z = p V/(R T),  G_res = A_res + p V - R T - R T ln Z,
//   S_res = -(dA_res/dT)_V + R ln Z,  H_res = A_res - T (dA_res/dT)_V + p V - R T.
// R is the equation's gas constant, the front end's R_GAS, with which the root is solved:
// a residual property is then relative to the front end's ideal gas, and a liquid's R ln Z
// cancels the ideal gas's -R ln p exactly. Q depends on T alone at fixed amounts, so every
// temperature derivative at fixed volume is one of Q' ln(V/(V + B)), Q'' ln(V/(V + B)) and
// explicit terms; those at fixed pressure follow with V_T = -p_T/p_V and V_p = 1/p_V.

namespace {

// Q (J) of the amounts x at the parameters of the latest refresh.
double qsum(Amounts x, double t) {
    const Sums s = sums(x);
    return s.s - hvgexcess2(x, t) / LN2;
}

// Q and its first and (order 2) second temperature derivative at fixed amounts, by
// fourth-order central differences over refreshes at T -+ h and T -+ 2h, h the power of two
// at or below 1e-3 T (so that the points are exact binary offsets of T): the error is below
// 1e-11 of Q' and 1e-9 of Q''. The parameters are left refreshed at T.
struct QTerms {
    double q, q1, q2;
};
QTerms qterms(Amounts x, double t, int order) {
    QTerms r{NaN, NaN, NaN};
    if (order > 0) {
        const double h = std::ldexp(1.0, std::ilogb(1e-3 * t));
        double f[4];
        const double at[4] = {t - 2.0 * h, t - h, t + h, t + 2.0 * h};
        for (int k = 0; k < 4; ++k) {
            newt(at[k]);
            f[k] = qsum(x, at[k]);
        }
        newt(t);
        r.q = qsum(x, t);
        r.q1 = (f[0] - f[3] + 8.0 * (f[2] - f[1])) / (12.0 * h);
        if (order > 1)
            r.q2 = (16.0 * (f[1] + f[2]) - (f[0] + f[3]) - 30.0 * r.q) / (12.0 * h * h);
    } else {
        newt(t);
        r.q = qsum(x, t);
    }
    return r;
}

// The state at (T, p) of the requested phase: the root's total volume V and the terms of Q
// up to `order`. stand_in: the volume is an extremum of the cubic standing in for a root
// the phase does not have (root-selection mode 2; its extremal flag is set).
struct Eos {
    double t, p, n, b, q, q1, q2, v;
    bool stand_in;
};
Eos eos_at(Amounts x, double t, double p, bool liquid, int order) {
    const QTerms qt = qterms(x, t, order);
    const Sums s = sums(x);
    int& flag = qx_cint10.hv_extrm(liquid ? 1 : 2);
    const int before = flag;
    flag = 0;
    const double v = volhv(x, p, t, liquid);
    const bool stand_in = flag != 0;
    flag = std::max(before, flag);
    return Eos{t, p, s.n, s.b, qt.q, qt.q1, qt.q2, v, stand_in};
}

// Residual Helmholtz energy and the volume functions of the state.
struct Terms {
    double lv;   // ln(V/(V + B))
    double lr;   // ln(1 - B/V)
    double z;    // p V/(R T)
};
Terms terms(const Eos& e) {
    const double rb = e.b / e.v;
    return Terms{-std::log1p(rb), std::log1p(-rb), e.p * e.v / (R_EOS * e.t)};
}

double value_of(Prop what, const Eos& e) {
    const Terms m = terms(e);
    const double rt = R_EOS * e.t;
    switch (what) {
    case Prop::Z: return m.z;
    case Prop::H: return (e.q - e.t * e.q1) * m.lv + e.p * e.v - rt;
    case Prop::S: return -(e.q1 * m.lv - e.n * R_EOS * m.lr) + R_EOS * std::log(m.z);
    case Prop::G:
        return e.q * m.lv - e.n * rt * m.lr + e.p * e.v - rt - rt * std::log(m.z);
    }
    return NaN;
}

// Temperature (at fixed p) and pressure (at fixed T) derivatives of the value at a root.
// Partials of the equation: p_V = -n R T/(V - B)^2 + A (2V + B)/(V^2 (V + B)^2),
// p_T = n R/(V - B) - Q' B/(V (V + B)). Formed without the differences of large terms that
// cancel: T p_T + V p_V (the volume's T V_T - V) and T p_T^2 + R p_V (the heat capacity's
// T p_T V_T - R) are summed from terms in which the n R/(V - B) parts have cancelled.
struct Slopes {
    double dt, dp;
};
Slopes slopes_of(Prop what, const Eos& e) {
    const double t = e.t, p = e.p, v = e.v, b = e.b, n = e.n, r = R_EOS;
    const double a = b * e.q;
    const double vmb = v - b, vpb = v + b;
    const double p1 = n * r / vmb, p2 = e.q1 * b / (v * vpb);
    const double attr = a * (2.0 * v + b) / (v * v * vpb * vpb);
    const double pv = -n * r * t / (vmb * vmb) + attr;
    const double pt = p1 - p2;
    const double vp = 1.0 / pv, vt = -pt / pv;
    // T p_T + V p_V and T p_T^2 + R p_V.
    const double tptvpv = -n * r * t * b / (vmb * vmb) + (a * (2.0 * v + b) / vpb - t * e.q1 * b) / (v * vpb);
    const double cross = (n * n - n) * r * r * t / (vmb * vmb) - 2.0 * t * p1 * p2 +
                         t * p2 * p2 + r * attr;
    const Terms m = terms(e);
    const double rt = r * t;
    switch (what) {
    case Prop::Z:
        return {-p * tptvpv / (rt * t * pv), (v + p * vp) / rt};
    case Prop::H:
        return {-t * e.q2 * m.lv - cross / pv, tptvpv / pv};
    case Prop::S:
        return {-e.q2 * m.lv - cross / (t * pv) + (1.0 - n) * r * vt / v,
                r / p + pt * vp + (1.0 - n) * r * vp / v};
    case Prop::G: {
        const double s = value_of(Prop::S, e);
        return {-s + (n - 1.0) * rt * vt / v, v - rt / p + (n - 1.0) * rt * vp / v};
    }
    }
    return {NaN, NaN};
}

// Terms of Q each property needs: for its value, and for its temperature derivative.
int order_of(Prop what, bool dt) {
    switch (what) {
    case Prop::Z: return dt ? 1 : 0;
    case Prop::G: return dt ? 1 : 0;
    case Prop::H:
    case Prop::S: return dt ? 2 : 1;
    }
    return 2;
}

}  // namespace

double property_value(Prop what, double t, double p, Amounts z, bool liquid) {
    return value_of(what, eos_at(z, t, p, liquid, order_of(what, false)));
}

// The value with the derivatives asked for. At a root they are analytic; at a stand-in (an
// extremum of the cubic, mode 2) they are central differences of re-solved stand-ins over
// 1e-5 of T and of p, the stand-in being a function of T and p of its own.
PropertyValues property(Prop what, double t, double p, Amounts z, bool liquid, bool want_t,
                        bool want_p) {
    const Eos e = eos_at(z, t, p, liquid, order_of(what, want_t));
    PropertyValues r{value_of(what, e), NaN, NaN};
    if (!want_t && !want_p) return r;
    if (!e.stand_in) {
        const Slopes d = slopes_of(what, e);
        if (want_t) r.dt = d.dt;
        if (want_p) r.dp = d.dp;
        return r;
    }
    constexpr double STEP = 1e-5;
    if (want_t) {
        const double hi = t * (1.0 + STEP), lo = t * (1.0 - STEP);
        r.dt = (property_value(what, hi, p, z, liquid) - property_value(what, lo, p, z, liquid)) /
               (hi - lo);
    }
    if (want_p) {
        const double hi = p * (1.0 + STEP), lo = p * (1.0 - STEP);
        r.dp = (property_value(what, t, hi, z, liquid) - property_value(what, t, lo, z, liquid)) /
               (hi - lo);
    }
    newt(t);
    return r;
}

// Residual Gibbs energy (J/kmol): p V + A_res - R T - R T ln Z.
double hv_gresf(double t, double p, Amounts z, bool isliquid) {
    return property_value(Prop::G, t, p, z, isliquid);
}

// Residual enthalpy (J/kmol): A_res - T (dA_res/dT)_V + p V - R T at the root's volume.
double hv_entf(double t, double p, Amounts z, bool isliquid) {
    return property_value(Prop::H, t, p, z, isliquid);
}

// Residual entropy (J/(kmol K)): R ln Z - (dA_res/dT)_V at the root's volume.
double hv_calcentr(double t, double p, Amounts z, bool liquid) {
    return property_value(Prop::S, t, p, z, liquid);
}

// Pseudo-critical point: the temperature where the mixture's a(T)/b equals the SRK
// critical ratio, T = 0.08664 a / (0.42748 b R), by a clamped secant iteration (at most
// 100 steps, 1e-8 K); Pc = (a/0.42748)/(b/0.08664)^2 with a, b of the last temperature
// evaluated; acentric factor by mole fractions. The clamp to 10 K around T* turns the
// secant into the substitution T := T* where T* falls faster than T rises (methane with
// n-hexadecane), which runs away instead of converging: when the secant fails (no
// convergence, a non-finite value, a vanishing divisor), the root of T* - T is bracketed
// from the mole-fraction average of the Tc_i and bisected. Errors: type 4 when neither
// finds it (the last values are returned).
void getsaudo(Amounts x, double& tc, double& pc, double& acfc) {
    const int n = nc();
    double ntot = 0.0, t = 0.0, w = 0.0;
    for (int i = 1; i <= n; ++i) {
        ntot += x(i);
        t += x(i) * qx_creal1.tca(i);
        w += x(i) * qx_creal4.acentrfact(i);
    }
    t /= ntot;
    const double tstart = t;
    Molar m{NaN, NaN};
    // T* - T with the parameters refreshed at tt; m takes the molar a and b there.
    auto f_at = [&](double tt) {
        newt(tt);
        m = molar_ab(x, tt);
        return OMEGA_B * m.a / (OMEGA_A * m.b * R) - tt;
    };

    double tprev = 0.0, fprev = 0.0;
    double tnext = t;
    bool converged = false;
    for (int k = 1; k <= 100; ++k) {
        const double f = f_at(t);
        const double tstar = f + t;
        if (!std::isfinite(f)) break;
        if (k == 1) {
            tnext = tstar;
        } else if (f == 0.0) {
            tnext = t;
        } else if (fprev == f) {
            break;
        } else {
            tnext = t - f * (tprev - t) / (fprev - f);
            tnext = std::clamp(tnext, tstar - 10.0, tstar + 10.0);
        }
        converged = std::fabs(tnext - t) < 1e-8;
        tprev = t;
        fprev = f;
        t = tnext;
        if (converged) break;
    }
    if (!converged) {
        // T* - T falls from positive (low T, large a) to negative: bracket and bisect.
        double lo = tstart, hi = tstart;
        double flo = f_at(lo), fhi = flo;
        for (int k = 0; k < 60 && std::isfinite(fhi) && fhi > 0.0; ++k) fhi = f_at(hi *= 1.5);
        for (int k = 0; k < 60 && std::isfinite(flo) && flo < 0.0; ++k) flo = f_at(lo /= 1.5);
        if (std::isfinite(flo) && std::isfinite(fhi) && flo >= 0.0 && fhi <= 0.0) {
            if (flo == 0.0) hi = lo;
            if (fhi == 0.0) lo = hi;
            for (int k = 0; k < 200 && hi - lo > 1e-8; ++k) {
                const double mid = 0.5 * (lo + hi);
                const double fm = f_at(mid);
                if (!std::isfinite(fm)) break;
                (fm > 0.0 ? lo : hi) = mid;
            }
            converged = hi - lo <= 1e-8;
            tnext = 0.5 * (lo + hi);
            f_at(tnext);
        }
        if (!converged)
            report(Err::NoConvergence, "GetSaudo", "No pseudo-critical temperature found");
    }
    tc = tnext;
    pc = (m.a / OMEGA_A) / ((m.b / OMEGA_B) * (m.b / OMEGA_B));
    acfc = w / ntot;
}

}  // namespace hv

// ---- Exported entries ---------------------------------------------------------------------

namespace {

using qx::qx_cint10;
using qx::qx_flag;

hv::Amounts comp(const double* z) { return hv::Amounts{z, qx_cint10.ncomp}; }

// Common start of the single-phase entries: root-selection mode, cleared extremal flags. A
// mode outside 1..3 is refused (error type 1, the entry computes nothing): stored, it would
// stand for every later evaluation of every model.
bool begin_entry(std::string_view rout, int gunderi) {
    if (gunderi < qx::GUNDER_OWN || gunderi > qx::GUNDER_MIN_G) {
        qx::report(qx::Err::IllegalParameter, rout, "\"Gunder\" out of range");
        return false;
    }
    qx_flag.gunder = gunderi;
    qx_cint10.hv_extrm(1) = 0;
    qx_cint10.hv_extrm(2) = 0;
    return true;
}

void end_entry(int* extrmi) {
    extrmi[0] = qx_cint10.hv_extrm(1);
    extrmi[1] = qx_cint10.hv_extrm(2);
}

// The common body of hv_zfac, hv_enthalpy, hv_entropy and hv_gres: a composition request
// reported (the rest is computed all the same), the value into res(1), the temperature and
// pressure derivatives into res(2) and res(3) when their switches ask for them (equal to 1
// where exact_switch, else above 0).
void single_entry(hv::Prop what, std::string_view rout, std::string_view nz_text,
                  bool exact_switch, const double* t, const double* p, const double* z,
                  const int* phase, double* res, const int* nt, const int* np, const int* nz,
                  const int* gunder, int* extrm) {
    if (!hv::ready(rout)) return;
    if (*nz > 0) qx::report(qx::Err::IllegalParameter, rout, nz_text);
    const bool liquid = (*phase == 1);
    const bool want_t = exact_switch ? *nt == 1 : *nt > 0;
    const bool want_p = exact_switch ? *np == 1 : *np > 0;
    if (!begin_entry(rout, *gunder)) return;
    const hv::PropertyValues v = hv::property(what, *t, *p, comp(z), liquid, want_t, want_p);
    res[0] = v.value;
    if (want_t) res[1] = v.dt;
    if (want_p) res[2] = v.dp;
    end_entry(extrm);
}

}  // namespace

extern "C" {

void hv_setparfromqxlib(void) { hv::setparfromqxlib(); }

int hv_setphaseliqliq(const int* iflashliqliq) { return hv::setphaseliqliq(*iflashliqliq); }

void hv_zfac(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, int* gunder, int* extrm) {
    single_entry(hv::Prop::Z, "HV_ZFac", "HV_ZFac does not calcualte the derivative of composition",
                 true, t, p, z, phase, res, nt, np, nz, gunder, extrm);
}

void hv_enthalpy(const double* t, const double* p, const double* z, const int* phase,
                 double* res, const int* nt, const int* np, const int* nz, int* gunder,
                 int* extrm) {
    single_entry(hv::Prop::H, "HV_Ent", "HV_Ent does not calcualte the derivative of composition",
                 false, t, p, z, phase, res, nt, np, nz, gunder, extrm);
}

void hv_entropy(const double* t, const double* p, const double* z, const int* phase,
                double* res, const int* nt, const int* np, const int* nz, int* gunder,
                int* extrm) {
    single_entry(hv::Prop::S, "HV_Entr", "HV_Entropy does not calcualte the derivative", false, t,
                 p, z, phase, res, nt, np, nz, gunder, extrm);
}

void hv_gres(const double* t, const double* p, const double* z, const int* phase, double* res,
             const int* nt, const int* np, const int* nz, int* gunder, int* extrm) {
    single_entry(hv::Prop::G, "HV_GRes", "HV_GRes does not calcualte the deriveds of components",
                 true, t, p, z, phase, res, nt, np, nz, gunder, extrm);
}

// Fugacity coefficients of one phase, each at the caller's pressure with the root's volume
// (the equation gives that pressure back at the volume, to the last digits of the root).
void hv_fug(const double* t, const double* p, const double* z, const int* phase, double* res,
            const int* nt, const int* np, const int* nz) {
    constexpr std::string_view rout = "HV_fug";
    if (!hv::ready(rout)) return;
    if (*nt > 0 || *np > 0 || *nz > 0)
        qx::report(qx::Err::IllegalParameter, rout, "HV_fug does not calcualte the derivative");
    const double tt = *t, pp = *p;
    const bool liquid = (*phase == 1);
    const auto x = comp(z);
    hv::newt(tt);
    const int n = qx_cint10.ncomp;
    for (int i = 1; i <= n; ++i) res[i - 1] = hv::hvfugcoeff2(x, pp, tt, i, liquid, 0.0);
}

void hv_kvalue(const double* t, const double* p, const double* x, const double* y, double* res,
               const int* nt, const int* np, const int* nx, const int* ny, int* gunder,
               int* extrm) {
    constexpr std::string_view rout = "HV_KValue";
    if (!hv::ready(rout)) return;
    if (*nx > 0 || *ny > 0)
        qx::report(qx::Err::IllegalParameter, rout,
                   "HV_KValue does not calcualte the derivative of composition");
    const double tt = *t, pp = *p;
    const auto xl = comp(x), y2 = comp(y);
    const bool second_liquid = qx::qx_clog1.flashliqliq;
    const int n = qx_cint10.ncomp;
    if (!begin_entry(rout, *gunder)) return;
    hv::newt(tt);
    auto res1 = qx::view1(res, 3 * n);  // K at i, d ln K/dT at n+i, d ln K/dp at 2n+i

    // K_i = phi_i(x, liquid)/phi_i(y, second phase) at (T', p'), parameters refreshed at T';
    // both coefficients at the pressure p' itself, as in hv_fug.
    auto kvalues = [&](double tk, double pk, double* k) {
        for (int i = 1; i <= n; ++i)
            k[i - 1] = hv::hvfugcoeff2(xl, pk, tk, i, true, 0.0) /
                       hv::hvfugcoeff2(y2, pk, tk, i, second_liquid, 0.0);
    };
    double k0[qx::nCompMax], kd[qx::nCompMax];
    kvalues(tt, pp, k0);
    for (int i = 1; i <= n; ++i) res1(i) = k0[i - 1];
    if (*nt > 0) {
        const double dt = 1e-5;
        hv::newt(tt + dt);
        kvalues(tt + dt, pp, kd);
        for (int i = 1; i <= n; ++i) res1(n + i) = (kd[i - 1] - k0[i - 1]) / (kd[i - 1] * dt);
        hv::newt(tt);
    }
    if (*np > 0) {
        const double dp = 1e-8 * pp;
        kvalues(tt, pp + dp, kd);
        for (int i = 1; i <= n; ++i)
            res1(2 * n + i) = (kd[i - 1] - k0[i - 1]) / (kd[i - 1] * dp);
    }
    end_entry(extrm);
}

void hv_psaudo(const double* z, double* tpc, double* ppc, double* acfpc, double* zpc,
               double* vpc) {
    if (!hv::ready("HV_Psaudo")) return;
    double tc, pc, acf;
    hv::getsaudo(comp(z), tc, pc, acf);
    *tpc = tc;
    *ppc = pc;
    *acfpc = acf;
    *zpc = 1.0 / 3.0;
    *vpc = qx::R_HV * *zpc * tc / pc;
}


// ---- The model's own routines, as thin entries ---------------------------------------------
// Compositions are amounts of the model components 1..ncomp; logical arguments are integers
// (non-zero true). The routines that use the model's parameters report error type 1 and
// give 0 (getsaudo: leave its outputs untouched) until the model is set up for the loaded
// mixture and, for those that read the temperature-dependent parameters, refreshed for a
// temperature since. A value that is not finite (a volume at or below the co-volume, a
// state that is none) is reported as type 3 and given as 0 (getsaudo: outputs untouched).

}  // extern "C"

namespace {

double finite_or_zero(std::string_view rout, double v) {
    if (std::isfinite(v)) return v;
    qx::report(qx::Err::OutOfRange, rout, "Result is not finite");
    return 0.0;
}

// Refreshed parameters: a_i, b_i for the interaction energies, everything for the rest.
constexpr int AB = 1, ALL = 2;

}  // namespace

extern "C" {

void newt(const double* t) {
    if (hv::ready("Newt")) hv::newt(*t);
}

void srksetabsb(const double* t) {
    if (hv::ready("SrkSetAbsb")) hv::srksetabsb(*t);
}

void hvgetconstantfromsrk(const int* setalfazero, const double* t) {
    if (hv::refreshed("HVGetConstantFromSRK", AB))
        hv::hvgetconstantfromsrk(*setalfazero != 0, *t);
}

void hvsethvalfa(const double* t) {
    if (hv::refreshed("HVSetHValfa", ALL)) hv::hvsethvalfa(*t);
}

double hvgexcess2(const double* x, const double* t) {
    constexpr std::string_view rout = "HVGExcess2";
    return hv::refreshed(rout, ALL) ? finite_or_zero(rout, hv::hvgexcess2(comp(x), *t)) : 0.0;
}

double ares(const double* t, const double* v, const double* x) {
    constexpr std::string_view rout = "Ares";
    return hv::refreshed(rout, ALL) ? finite_or_zero(rout, hv::ares(*t, *v, comp(x))) : 0.0;
}

int lencha(const char* string, int string_len) {
    return hv::lencha(qx::text_arg(string, string_len));
}

double volhv(const double* x, const double* p, const double* t, const int* liquid) {
    constexpr std::string_view rout = "VolHV";
    return hv::refreshed(rout, ALL)
               ? finite_or_zero(rout, hv::volhv(comp(x), *p, *t, *liquid != 0))
               : 0.0;
}

double srk_vab(const double* t, const double* p, const double* a, const double* b,
               const int* liquid) {
    return finite_or_zero("SRK_Vab", hv::srk_vab(*t, *p, *a, *b, *liquid != 0));
}

void solvpoly(const double* c, const double* d, double* zmin, double* zmax) {
    hv::solvpoly(*c, *d, *zmin, *zmax);
}

void solvpolynum(const double* z0, const double* c, const double* d, double* zmin,
                 double* zmax) {
    hv::solvpolynum(*z0, *c, *d, *zmin, *zmax);
}

double selectzlowestfreeenergy(const double* zmin, const double* zmax, const double* t,
                               const double* p, const double* a, const double* b) {
    return hv::selectzlowestfreeenergy(*zmin, *zmax, *t, *p, *a, *b);
}

double presshv(const double* x, const double* v, const double* t) {
    constexpr std::string_view rout = "PressHV";
    return hv::refreshed(rout, ALL) ? finite_or_zero(rout, hv::presshv(comp(x), *v, *t)) : 0.0;
}

double hvfugcoeff2(const double* x, const double* pinp, const double* t, const int* icomp,
                   const int* liquid, const double* vinp) {
    constexpr std::string_view rout = "HVFugCoeff2";
    if (!hv::refreshed(rout, ALL)) return 0.0;
    if (*icomp < 1 || *icomp > qx_cint10.ncomp) {
        qx::report(qx::Err::IllegalParameter, rout, "Parameter \"icomp\" out of range");
        return 0.0;
    }
    return finite_or_zero(rout, hv::hvfugcoeff2(comp(x), *pinp, *t, *icomp, *liquid != 0, *vinp));
}

double hv_gresf(const double* t, const double* p, const double* z, const int* isliquid) {
    constexpr std::string_view rout = "HV_GResF";
    return hv::ready(rout) ? finite_or_zero(rout, hv::hv_gresf(*t, *p, comp(z), *isliquid != 0))
                           : 0.0;
}

double hv_entf(const double* t, const double* p, const double* z, const int* isliquid) {
    constexpr std::string_view rout = "HV_EntF";
    return hv::ready(rout) ? finite_or_zero(rout, hv::hv_entf(*t, *p, comp(z), *isliquid != 0))
                           : 0.0;
}

double hv_calcentr(const double* t, const double* p, const double* z, const int* liquid) {
    constexpr std::string_view rout = "HV_CalcEntr";
    return hv::ready(rout) ? finite_or_zero(rout, hv::hv_calcentr(*t, *p, comp(z), *liquid != 0))
                           : 0.0;
}

void getsaudo(const double* x, double* tc, double* pc, double* acfc) {
    constexpr std::string_view rout = "GetSaudo";
    if (!hv::ready(rout)) return;
    double t = 0.0, p = 0.0, w = 0.0;
    hv::getsaudo(comp(x), t, p, w);
    if (!std::isfinite(t) || !std::isfinite(p) || !std::isfinite(w)) {
        qx::report(qx::Err::OutOfRange, rout, "Result is not finite");
        return;
    }
    *tc = t;
    *pc = p;
    *acfc = w;
}

}  // extern "C"
