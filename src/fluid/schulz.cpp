// schulz.cpp - the ammonia-water model of Schulz: K-values of the binary mixture of water
// and ammonia, and the Gibbs energy, entropy, enthalpy and volume of its gas and liquid.
//
// An activity-coefficient model in reduced variables theta = T/ts, pi = p/ps. Each pure
// fluid has an empirical liquid equation (volume c1 + c2 pi + c3 theta + c4 theta^2, heat
// capacity d1 + d2 theta at the reference pressure) and an empirical gas equation (volume
// theta/pi + a1 theta + a2 + a3/theta, ideal-gas heat capacity b1 + b2 theta + b3 theta^2 +
// b4 theta^3), both counted from reference values at the fluid's (theta0, pi0). The liquid
// mixture adds an excess Gibbs energy with 16 coefficients; the vapour is an ideal mixture of
// the real pure gases, so
//   K_i = gamma_i exp((g_i,liquid - g_i,gas)/theta).
// Reduced Gibbs energies and enthalpies are in units of r ts, entropies of r, volumes of
// r ts/ps. Fluid 1 is water and fluid 2 ammonia in every coefficient lookup; the positions
// `h2o` and `nh3` place them in the caller's arrays. Source: S. Schulz, equations of state
// for the system ammonia-water (see src/databank/NOTES.md for the coefficient sets).
//
// Routines (file order): block definition; internal kernels (coefficients, pure liquid, pure
// gas, excess functions, activity coefficients, K-values, argument checks, mixtures in SI
// units); exported initschulz, the pure-liquid functions gpfrschulz, hpfrschulz, spfrschulz,
// vpfrschulz, hpf0rschulz, spf0rschulz, hpfdrschulz, spfdrschulz, the pure-gas functions
// gpgrschulz, hpgrschulz, spgrschulz, vpgrschulz, hpgirschulz, spgirschulz, hpgdrschulz,
// spgdrschulz, the excess functions gmerschulz, smerschulz, hmerschulz, vmerschulz,
// dhmerdxschulz, smirschulz, then gammaschulz, kvalueschulz, sz_kvalue, and the mixture
// functions gmgschulz, gmfschulz, smgschulz, smfschulz, hmgschulz, hmfschulz, vmgschulz,
// vmfschulz, dhmgdxschulz, dhmfdxschulz.
#include "schulz_inc.h"

#include <cmath>
#include <string_view>

#include "frame/constants.h"
#include "frame/gendat_inc.h"
#include "frame/report.h"
#include "qxlib.h"

namespace qx {

namespace {

// Coefficients of one fluid in one set, in the order of the block's groups.
struct PureSet {
    double a[3], b[4], c[4], d[2];
    double teta0, pi0, h0g, h0f, s0g, s0f;
};

// kPure[s-1][i-1]: set s, fluid i (1 water, 2 ammonia).
constexpr PureSet kPure[2][2] = {
    {// set 1
     {{-0.049731, 1.04617, -5.20084},
      {4.14441, -0.140368, 0.040182, -0.001673},
      {0.0242044, -4.58e-06, -0.00263238, 0.00059429},
      {7.72211, 0.393864},
      5.0699, 3.0, 60.744, 21.849, 13.403, 5.7314},
     {{-0.159379, 1.63843, -4.50079},
      {4.32139, -0.462406, 0.194902, -0.014597},
      {0.0386536, -0.00011033, -0.0125573, 0.00371324},
      {6.18881, 1.26706},
      3.2515, 2.141, 26.476, 5.1289, 8.2657, 1.7003}},
    {// set 2
     {{-0.176416, 2.30417, -8.28598},
      {4.092049, -0.089058, 0.023875, 0.0},
      {0.026949, -9.958e-06, -0.0040529, 0.00077344},
      {7.72211, 0.393864},
      5.0699, 3.0, 60.9347, 21.7697, 13.442, 5.71697},
     {{-0.203312, 1.8395, -4.69069},
      {3.82918, 0.02369, 0.04495, 0.0},
      {0.0318219, -5.0416e-05, -0.0071294, 0.0026517},
      {6.18881, 1.26706},
      3.2515, 2.141, 26.6392, 5.20916, 8.29281, 1.70201}},
};

// Excess Gibbs energy coefficients f(k, s), k = 1..16.
constexpr double kExcess[2][16] = {
    {18.1901, -0.121603, 0.0, -99.5037, 0.672809, 84.4263, -1.02601, 0.0, 2.43329, 0.026458,
     0.0, -1.28324, -0.106125, 0.0, 0.0, 0.0},
    {25.5078, 0.4935, -0.0115994, -165.353, -2.57531, 256.593, 3.25854, -149.857, 1.60532,
     0.284681, -0.0053865, -0.784621, -0.785995, 0.37872, 0.0225936, 8.00572},
};

constexpr QxSchulz make_block() {
    QxSchulz q{};
    for (int s = 1; s <= 2; ++s) {
        for (int i = 1; i <= 2; ++i) {
            const PureSet& c = kPure[s - 1][i - 1];
            for (int k = 1; k <= 3; ++k) q.a(k, i, s) = c.a[k - 1];
            for (int k = 1; k <= 4; ++k) q.b(k, i, s) = c.b[k - 1];
            for (int k = 1; k <= 4; ++k) q.c(k, i, s) = c.c[k - 1];
            for (int k = 1; k <= 2; ++k) q.d(k, i, s) = c.d[k - 1];
            q.teta0(i, s) = c.teta0;
            q.pi0(i, s) = c.pi0;
            q.h0g(i, s) = c.h0g;
            q.h0f(i, s) = c.h0f;
            q.s0g(i, s) = c.s0g;
            q.s0f(i, s) = c.s0f;
        }
        for (int k = 1; k <= 16; ++k) q.f(k, s) = kExcess[s - 1][k - 1];
    }
    q.ts = 100.0;
    q.ps = 1.0e6;
    q.r = R_GAS;
    q.h2o = 1;
    q.nh3 = 2;
    q.par = 2;
    return q;
}

}  // namespace

constinit QxSchulz qx_schulz = make_block();

}  // namespace qx

namespace sz {

using qx::qx_schulz;

// ---- Coefficients of fluid i in the set in use ---------------------------------------------

struct Fluid {
    int i, s;
    double a(int k) const { return qx_schulz.a(k, i, s); }
    double b(int k) const { return qx_schulz.b(k, i, s); }
    double c(int k) const { return qx_schulz.c(k, i, s); }
    double d(int k) const { return qx_schulz.d(k, i, s); }
    double teta0() const { return qx_schulz.teta0(i, s); }
    double pi0() const { return qx_schulz.pi0(i, s); }
};

Fluid fluid(int i) { return Fluid{i, qx_schulz.par}; }

// ---- Pure liquid (reduced) ------------------------------------------------------------------

// Enthalpy at the reference pressure: h0f + d1 (theta - theta0) + d2/2 (theta^2 - theta0^2).
double hpf0(double teta, int i) {
    const Fluid fl = fluid(i);
    const double t0 = fl.teta0();
    return qx_schulz.h0f(i, fl.s) + fl.d(1) * (teta - t0) + fl.d(2) / 2.0 * (teta * teta - t0 * t0);
}

// Entropy at the reference pressure: s0f + d1 ln(theta/theta0) + d2 (theta - theta0).
double spf0(double teta, int i) {
    const Fluid fl = fluid(i);
    const double t0 = fl.teta0();
    return qx_schulz.s0f(i, fl.s) + fl.d(1) * (std::log(teta) - std::log(t0)) +
           fl.d(2) * (teta - t0);
}

// Pressure part of the enthalpy: the integral of v - theta dv/dtheta from pi0 to pi.
double hpfd(double teta, double pi, int i) {
    const Fluid fl = fluid(i);
    const double p0 = fl.pi0();
    return fl.c(1) * (pi - p0) + fl.c(2) / 2.0 * (pi * pi - p0 * p0) -
           fl.c(4) * teta * teta * (pi - p0);
}

// Pressure part of the entropy: minus the integral of dv/dtheta from pi0 to pi.
double spfd(double teta, double pi, int i) {
    const Fluid fl = fluid(i);
    const double p0 = fl.pi0();
    return -fl.c(3) * (pi - p0) - 2.0 * fl.c(4) * teta * (pi - p0);
}

double hpf(double teta, double pi, int i) { return hpf0(teta, i) + hpfd(teta, pi, i); }
double spf(double teta, double pi, int i) { return spf0(teta, i) + spfd(teta, pi, i); }
double gpf(double teta, double pi, int i) { return hpf(teta, pi, i) - teta * spf(teta, pi, i); }

double vpf(double teta, double pi, int i) {
    const Fluid fl = fluid(i);
    return fl.c(1) + fl.c(2) * pi + fl.c(3) * teta + fl.c(4) * teta * teta;
}

// ---- Pure gas (reduced) ---------------------------------------------------------------------

// Ideal-gas enthalpy: h0g + the integral of cp0/R from theta0 to theta.
double hpgi(double teta, int i) {
    const Fluid fl = fluid(i);
    const double t0 = fl.teta0();
    return qx_schulz.h0g(i, fl.s) + fl.b(1) * (teta - t0) +
           fl.b(2) / 2.0 * (teta * teta - t0 * t0) +
           fl.b(3) / 3.0 * (std::pow(teta, 3) - std::pow(t0, 3)) +
           fl.b(4) / 4.0 * (std::pow(teta, 4) - std::pow(t0, 4));
}

// Ideal-gas entropy: s0g - ln(pi/pi0) + the integral of cp0/(R theta) from theta0 to theta.
double spgi(double teta, double pi, int i) {
    const Fluid fl = fluid(i);
    const double t0 = fl.teta0();
    return qx_schulz.s0g(i, fl.s) - std::log(pi / fl.pi0()) +
           fl.b(1) * (std::log(teta) - std::log(t0)) + fl.b(2) * (teta - t0) +
           fl.b(3) / 2.0 * (teta * teta - t0 * t0) +
           fl.b(4) / 3.0 * (std::pow(teta, 3) - std::pow(t0, 3));
}

// Pressure parts: the residual terms of the gas at (theta, pi) less those at (theta0, pi0).
double hpgd(double teta, double pi, int i) {
    const Fluid fl = fluid(i);
    const double t0 = fl.teta0(), p0 = fl.pi0();
    return fl.a(2) * (pi - p0) + 2.0 * fl.a(3) * (pi / teta - p0 / t0);
}

double spgd(double teta, double pi, int i) {
    const Fluid fl = fluid(i);
    const double t0 = fl.teta0(), p0 = fl.pi0();
    return -fl.a(1) * (pi - p0) + fl.a(3) * (pi / (teta * teta) - p0 / (t0 * t0));
}

double hpg(double teta, double pi, int i) { return hpgi(teta, i) + hpgd(teta, pi, i); }
double spg(double teta, double pi, int i) { return spgi(teta, pi, i) + spgd(teta, pi, i); }
double gpg(double teta, double pi, int i) { return hpg(teta, pi, i) - teta * spg(teta, pi, i); }

double vpg(double teta, double pi, int i) {
    const Fluid fl = fluid(i);
    return teta / pi + fl.a(1) * teta + fl.a(2) + fl.a(3) / teta;
}

// ---- Excess functions of the liquid (reduced) ----------------------------------------------

// Mole fractions of water and ammonia read at their positions, used as given.
struct Pair {
    double w, a;
};

Pair pair_of(const double* x) {
    return Pair{x[qx_schulz.h2o - 1], x[qx_schulz.nh3 - 1]};
}

// F = A1 + A2 r + A3 r^2 with r = 2 xa - 1, its r-derivative F' and their derivatives in
// theta and pi at fixed composition.
struct Excess {
    double f, fp;            // F, dF/dr
    double f_teta, fp_teta;  // dF/dtheta, d(dF/dr)/dtheta
    double f_pi;             // dF/dpi
};

Excess excess(double teta, double pi, double xa) {
    const qx::Mat1<double, 16, 2>& fk = qx_schulz.f;
    const int s = qx_schulz.par;
    auto f = [&](int k) { return fk(k, s); };
    const double tau = 1.0 / teta;
    const double r = 2.0 * xa - 1.0;

    const double a1 = f(1) + f(2) * pi + f(3) * pi * pi + (f(4) + f(5) * pi) * tau +
                      (f(6) + f(7) * pi) * tau * tau + f(8) * tau * tau * tau;
    const double a2 = f(9) + f(10) * pi + f(11) * pi * pi + (f(12) + f(13) * pi) * tau;
    const double a3 = f(14) + f(15) * pi + f(16) * tau;

    const double tau2 = tau * tau;
    const double a1_teta =
        -tau2 * ((f(4) + f(5) * pi) + 2.0 * (f(6) + f(7) * pi) * tau + 3.0 * f(8) * tau2);
    const double a2_teta = -tau2 * (f(12) + f(13) * pi);
    const double a3_teta = -tau2 * f(16);

    const double a1_pi = f(2) + 2.0 * f(3) * pi + f(5) * tau + f(7) * tau2;
    const double a2_pi = f(10) + 2.0 * f(11) * pi + f(13) * tau;
    const double a3_pi = f(15);

    Excess e{};
    e.f = a1 + a2 * r + a3 * r * r;
    e.fp = a2 + 2.0 * a3 * r;
    e.f_teta = a1_teta + a2_teta * r + a3_teta * r * r;
    e.fp_teta = a2_teta + 2.0 * a3_teta * r;
    e.f_pi = a1_pi + a2_pi * r + a3_pi * r * r;
    return e;
}

double gme(double teta, double pi, const Pair& x) { return x.w * x.a * excess(teta, pi, x.a).f; }
double sme(double teta, double pi, const Pair& x) {
    return -x.w * x.a * excess(teta, pi, x.a).f_teta;
}
double hme(double teta, double pi, const Pair& x) {
    return gme(teta, pi, x) + teta * sme(teta, pi, x);
}
double vme(double teta, double pi, const Pair& x) { return x.w * x.a * excess(teta, pi, x.a).f_pi; }

// Ideal mixing entropy -(xw ln xw + xa ln xa); a fraction below 1e-30 adds nothing.
constexpr double LN_FLOOR = 1e-30;
double smi(const Pair& x) {
    auto xlnx = [](double v) { return v < LN_FLOOR ? 0.0 : v * std::log(v); };
    return -(xlnx(x.w) + xlnx(x.a));
}

// Reduced partial molar excess Gibbs energies of water and ammonia from F and F' (the same
// form gives their theta-derivatives from dF/dtheta and dF'/dtheta).
Pair partial(double f, double fp, const Pair& x) {
    return Pair{x.a * x.a * f - 2.0 * x.w * x.a * x.a * fp,
                x.w * x.w * f + 2.0 * x.w * x.w * x.a * fp};
}

// Activity coefficients gamma_w = exp(Gw/theta), gamma_a = exp(Ga/theta).
Pair gamma(double teta, double pi, const Pair& x) {
    const Excess e = excess(teta, pi, x.a);
    const Pair g = partial(e.f, e.fp, x);
    return Pair{std::exp(g.w / teta), std::exp(g.a / teta)};
}

// Reduced partial molar excess enthalpies G_i - theta dG_i/dtheta.
Pair dhmedx(double teta, double pi, const Pair& x) {
    const Excess e = excess(teta, pi, x.a);
    const Pair g = partial(e.f, e.fp, x);
    const Pair gt = partial(e.f_teta, e.fp_teta, x);
    return Pair{g.w - teta * gt.w, g.a - teta * gt.a};
}

// K-values of water and ammonia at t (K), p (Pa) for the liquid x.
Pair kvalues(double t, double p, const double* x) {
    const double teta = t / qx_schulz.ts, pi = p / qx_schulz.ps;
    const Pair g = gamma(teta, pi, pair_of(x));
    return Pair{g.w * std::exp((gpf(teta, pi, 1) - gpg(teta, pi, 1)) / teta),
                g.a * std::exp((gpf(teta, pi, 2) - gpg(teta, pi, 2)) / teta)};
}

// Write a pair of values at the positions of water and ammonia (1 and 2, either order).
void put(double* out, const Pair& v) {
    out[qx_schulz.h2o - 1] = v.w;
    out[qx_schulz.nh3 - 1] = v.a;
}

// ---- Argument checks ------------------------------------------------------------------------

constexpr int ILLEGAL = qx::to_int(qx::Err::IllegalParameter);

// A temperature and pressure the model can take: both positive (and not NaN).
bool state_ok(double t, double p, std::string_view rout) {
    if (!(t > 0.0)) {
        qx::report(ILLEGAL, rout, "Temperature not positive");
        return false;
    }
    if (!(p > 0.0)) {
        qx::report(ILLEGAL, rout, "Pressure not positive");
        return false;
    }
    return true;
}

// Fluid number of a pure-fluid function: 1 water, 2 ammonia.
bool fluid_ok(int i, std::string_view rout) {
    if (i == 1 || i == 2) return true;
    qx::report(ILLEGAL, rout, "Parameter \"i\" have illegal value");
    return false;
}

// The loaded mixture is exactly water and ammonia, at the model's positions.
bool mixture_ok(std::string_view rout) {
    const qx::GdGendat& g = qx::gd_gendat;
    const bool ok = g.gd_nc == 2 && g.gd_ident(qx_schulz.h2o).trimmed() == "H2O" &&
                    g.gd_ident(qx_schulz.nh3).trimmed() == "NH3";
    if (!ok) qx::report(ILLEGAL, rout, "Mixture is not H2O and NH3 at their positions");
    return ok;
}

// ---- Mixtures in SI units -------------------------------------------------------------------

enum class Phase { Gas, Liquid };
enum class Quantity { G, S, H, V };

// Molar Gibbs energy (J/kmol), entropy (J/(kmol K)), enthalpy (J/kmol) or volume (m3/kmol)
// of the gas (an ideal mixture of the real pure gases) or of the liquid (with the excess
// functions) at t (K), p (Pa), composition c; 0 after a refused state.
double mixture(Quantity q, Phase ph, double t, double p, const double* c,
               std::string_view rout) {
    if (!state_ok(t, p, rout)) return 0.0;
    const double teta = t / qx_schulz.ts, pi = p / qx_schulz.ps;
    const Pair x = pair_of(c);
    const bool gas = ph == Phase::Gas;
    auto sum = [&](double (*gas_fn)(double, double, int), double (*liq_fn)(double, double, int)) {
        auto fn = gas ? gas_fn : liq_fn;
        return x.w * fn(teta, pi, 1) + x.a * fn(teta, pi, 2);
    };
    const double rts = qx_schulz.r * qx_schulz.ts;
    switch (q) {
    case Quantity::G:
        return rts * (sum(gpg, gpf) - teta * smi(x) + (gas ? 0.0 : gme(teta, pi, x)));
    case Quantity::S:
        return qx_schulz.r * (sum(spg, spf) + smi(x) + (gas ? 0.0 : sme(teta, pi, x)));
    case Quantity::H:
        return rts * (sum(hpg, hpf) + (gas ? 0.0 : hme(teta, pi, x)));
    case Quantity::V:
        return rts / qx_schulz.ps * (sum(vpg, vpf) + (gas ? 0.0 : vme(teta, pi, x)));
    }
    return 0.0;
}

// Partial molar enthalpies (J/kmol) of water and ammonia in the gas or the liquid, written
// into dhdx by position; nothing written after a refused state.
void partial_enthalpies(double* dhdx, Phase ph, double t, double p, const double* c,
                        std::string_view rout) {
    if (!state_ok(t, p, rout)) return;
    const double teta = t / qx_schulz.ts, pi = p / qx_schulz.ps;
    const double rts = qx_schulz.r * qx_schulz.ts;
    Pair h{hpg(teta, pi, 1), hpg(teta, pi, 2)};
    if (ph == Phase::Liquid) {
        const Pair e = dhmedx(teta, pi, pair_of(c));
        h = Pair{hpf(teta, pi, 1) + e.w, hpf(teta, pi, 2) + e.a};
    }
    put(dhdx, Pair{rts * h.w, rts * h.a});
}

}  // namespace sz

extern "C" {

// Positions of water and ammonia in the caller's arrays (1 and 2, either order) and the
// coefficient set (1 or 2). Anything else is error type 1 and leaves the block as it was.
void initschulz(const int* ih2o, const int* inh3, const int* ipar) {
    const int w = *ih2o, a = *inh3, s = *ipar;
    const bool positions = (w == 1 && a == 2) || (w == 2 && a == 1);
    if (!positions) {
        qx::report(sz::ILLEGAL, "InitSchulz", "Positions of H2O and NH3 must be 1 and 2");
        return;
    }
    if (s != 1 && s != 2) {
        qx::report(sz::ILLEGAL, "InitSchulz", "Parameter \"ipar\" have illegal value");
        return;
    }
    qx::qx_schulz.h2o = w;
    qx::qx_schulz.nh3 = a;
    qx::qx_schulz.par = s;
}

// ---- Pure fluids, reduced -------------------------------------------------------------------
// teta = T/ts, pi = p/ps; i the fluid, 1 water, 2 ammonia (any other value is error type 1,
// result 0). Gibbs energies and enthalpies in units of r ts, entropies in units of r,
// volumes in units of r ts/ps.

#define SZ_PURE2(name, kernel, rout)                                                  \
    double name(const double* teta, const double* pi, const int* i) {                 \
        return sz::fluid_ok(*i, rout) ? sz::kernel(*teta, *pi, *i) : 0.0;             \
    }
#define SZ_PURE1(name, kernel, rout)                                                  \
    double name(const double* teta, const int* i) {                                   \
        return sz::fluid_ok(*i, rout) ? sz::kernel(*teta, *i) : 0.0;                  \
    }

SZ_PURE2(gpfrschulz, gpf, "GpfrSchulz")
SZ_PURE2(hpfrschulz, hpf, "HpfrSchulz")
SZ_PURE2(spfrschulz, spf, "SpfrSchulz")
SZ_PURE2(vpfrschulz, vpf, "VpfrSchulz")
SZ_PURE1(hpf0rschulz, hpf0, "Hpf0rSchulz")
SZ_PURE1(spf0rschulz, spf0, "Spf0rSchulz")
SZ_PURE2(hpfdrschulz, hpfd, "HpfdrSchulz")
SZ_PURE2(spfdrschulz, spfd, "SpfdrSchulz")
SZ_PURE2(gpgrschulz, gpg, "GpgrSchulz")
SZ_PURE2(hpgrschulz, hpg, "HpgrSchulz")
SZ_PURE2(spgrschulz, spg, "SpgrSchulz")
SZ_PURE2(vpgrschulz, vpg, "VpgrSchulz")
SZ_PURE1(hpgirschulz, hpgi, "HpgirSchulz")
SZ_PURE2(spgirschulz, spgi, "SpgirSchulz")
SZ_PURE2(hpgdrschulz, hpgd, "HpgdrSchulz")
SZ_PURE2(spgdrschulz, spgd, "SpgdrSchulz")

#undef SZ_PURE1
#undef SZ_PURE2

// ---- Liquid mixture, reduced ----------------------------------------------------------------
// x: composition vector, read at the positions of water and ammonia only, used as given.

double gmerschulz(const double* teta, const double* pi, const double* x) {
    return sz::gme(*teta, *pi, sz::pair_of(x));
}
double smerschulz(const double* teta, const double* pi, const double* x) {
    return sz::sme(*teta, *pi, sz::pair_of(x));
}
double hmerschulz(const double* teta, const double* pi, const double* x) {
    return sz::hme(*teta, *pi, sz::pair_of(x));
}
double vmerschulz(const double* teta, const double* pi, const double* x) {
    return sz::vme(*teta, *pi, sz::pair_of(x));
}
// Partial molar excess enthalpies into dhdx (2 reals, by position).
void dhmerdxschulz(double* dhdx, const double* teta, const double* pi, const double* x) {
    sz::put(dhdx, sz::dhmedx(*teta, *pi, sz::pair_of(x)));
}
double smirschulz(const double* x) { return sz::smi(sz::pair_of(x)); }

// Activity coefficients of the liquid into gamma (2 reals, by position).
void gammaschulz(double* gamma, const double* teta, const double* pi, const double* x) {
    sz::put(gamma, sz::gamma(*teta, *pi, sz::pair_of(x)));
}

// K-values of water and ammonia into k (2 reals, by position) at t (K), p (Pa) for the
// liquid x; y is not read. Error type 1 for t <= 0 or p <= 0 (k not written).
// Worked value (set 2): 350 K, 1e6 Pa, xa 0.3: K 0.0461345 (water), 1.58039 (ammonia).
void kvalueschulz(double* k, const double* t, const double* p, const double* x,
                  const double*) {
    if (!sz::state_ok(*t, *p, "KvalueSchulz")) return;
    sz::put(k, sz::kvalues(*t, *p, x));
}

// K-values of method 21 into the component-result array res (nc = 2): res(1), res(2) the
// K-values at positions 1 and 2; nt > 0: d ln K/dT at res(3), res(4) (central difference,
// +-0.001 K); np > 0: d ln K/dp at res(5), res(6) (central difference, +-p/10000). nx, ny, y
// and methsel are not used. Error type 1, res untouched, when the loaded mixture is not
// water and ammonia at the model's positions, or t <= 0, or p <= 0.
void sz_kvalue(const double* t, const double* p, const double* x, const double*, double* res,
               const int* nt, const int* np, const int*, const int*, const int*) {
    constexpr std::string_view NAME = "SZ_Kvalue";
    const double tt = *t, pp = *p;
    if (!sz::mixture_ok(NAME) || !sz::state_ok(tt, pp, NAME)) return;
    sz::put(res, sz::kvalues(tt, pp, x));
    // The two-element work pairs are written by position, like res.
    double kp[2], km[2];
    if (*nt > 0) {
        constexpr double DT = 0.001;
        sz::put(kp, sz::kvalues(tt + DT, pp, x));
        sz::put(km, sz::kvalues(tt - DT, pp, x));
        for (int n = 0; n < 2; ++n) res[2 + n] = (std::log(kp[n]) - std::log(km[n])) / (2.0 * DT);
    }
    if (*np > 0) {
        const double dp = pp / 10000.0;
        sz::put(kp, sz::kvalues(tt, pp + dp, x));
        sz::put(km, sz::kvalues(tt, pp - dp, x));
        for (int n = 0; n < 2; ++n) res[4 + n] = (std::log(kp[n]) - std::log(km[n])) / (2.0 * dp);
    }
}

// ---- Gas and liquid mixtures, SI ------------------------------------------------------------
// t in K, p in Pa; y (gas) and x (liquid) composition vectors read at the positions of water
// and ammonia only, used as given. Values count from the model's own reference states.
// Error type 1 for t <= 0 or p <= 0: the result is 0 and dhdx is not written.
// Worked values (set 2): gas at 400 K, 1e5 Pa, yw 0.3: G -1.45381e7 J/kmol, S 1.20096e5
// J/(kmol K), H 3.35004e7 J/kmol, V 33.054 m3/kmol; liquid at 350 K, 1e6 Pa, xw 0.7:
// G -3.28111e6 J/kmol, S 1.65853e4 J/(kmol K), H 2.52375e6 J/kmol, V 0.020013 m3/kmol.

using sz::Phase;
using sz::Quantity;

// Molar Gibbs energy, J/kmol: r ts (sum x_i g_i - theta smix [+ gE]).
double gmgschulz(const double* t, const double* p, const double* y) {
    return sz::mixture(Quantity::G, Phase::Gas, *t, *p, y, "GmgSchulz");
}
double gmfschulz(const double* t, const double* p, const double* x) {
    return sz::mixture(Quantity::G, Phase::Liquid, *t, *p, x, "GmfSchulz");
}
// Molar entropy, J/(kmol K): r (sum x_i s_i + smix [+ sE]).
double smgschulz(const double* t, const double* p, const double* y) {
    return sz::mixture(Quantity::S, Phase::Gas, *t, *p, y, "SmgSchulz");
}
double smfschulz(const double* t, const double* p, const double* x) {
    return sz::mixture(Quantity::S, Phase::Liquid, *t, *p, x, "SmfSchulz");
}
// Molar enthalpy, J/kmol: r ts (sum x_i h_i [+ hE]).
double hmgschulz(const double* t, const double* p, const double* y) {
    return sz::mixture(Quantity::H, Phase::Gas, *t, *p, y, "HmgSchulz");
}
double hmfschulz(const double* t, const double* p, const double* x) {
    return sz::mixture(Quantity::H, Phase::Liquid, *t, *p, x, "HmfSchulz");
}
// Molar volume, m3/kmol: (ts r/ps) (sum x_i v_i [+ vE]).
double vmgschulz(const double* t, const double* p, const double* y) {
    return sz::mixture(Quantity::V, Phase::Gas, *t, *p, y, "VmgSchulz");
}
double vmfschulz(const double* t, const double* p, const double* x) {
    return sz::mixture(Quantity::V, Phase::Liquid, *t, *p, x, "VmfSchulz");
}
// Partial molar enthalpies into dhdx (2 reals, by position), J/kmol: of the gas the
// pure-gas enthalpies (y is not read); of the liquid the pure-liquid enthalpies plus the
// partial molar excess enthalpies.
void dhmgdxschulz(double* dhdx, const double* t, const double* p, const double* y) {
    sz::partial_enthalpies(dhdx, Phase::Gas, *t, *p, y, "DhmgdxSchulz");
}
void dhmfdxschulz(double* dhdx, const double* t, const double* p, const double* x) {
    sz::partial_enthalpies(dhdx, Phase::Liquid, *t, *p, x, "DhmfdxSchulz");
}

}  // extern "C"
