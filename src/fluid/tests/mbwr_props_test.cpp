// Tests of the MBWR residual properties, one table over every equation (Bender, 32-term,
// carbon dioxide): thermodynamic identities, derivatives against finite differences,
// the residual Gibbs energy against the integral of Z, the ideal-gas limit, the
// carbon-dioxide residual parts against that equation's own totals, and saturation
// pressures against published values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/gendat_inc.h"
#include "mbwr_fixture.h"

namespace {

using namespace mbtest;

const char* const MIXTURE = "C1 N2 C3 R134a CO2 H2O";

struct Eq {
    const char* fluid;
    int c, eq, set;
};
const Eq equations[] = {
    {"C1", 1, 5201, 1},   {"C1", 1, 5202, 1}, {"C1", 1, 5202, 2},  {"C1", 1, 5202, 3},
    {"N2", 2, 5201, 1},   {"N2", 2, 5202, 1}, {"C3", 3, 5201, 1},  {"C3", 3, 5202, 1},
    {"R134a", 4, 5202, 1}, {"CO2", 5, 5201, 1}, {"CO2", 5, 5203, 1}, {"H2O", 6, 5201, 1},
};

std::string label(const Eq& e) {
    return std::string(e.fluid) + " " + std::to_string(e.eq) + " set " + std::to_string(e.set);
}

// States by reduced temperature and pressure; the carbon-dioxide temperatures stay clear
// of the switch of its coefficient table at Tc/T = 0.89 and 1.11.
struct State {
    const char* what;
    double tr, pr;
    int phase;
};
const State states[] = {
    {"gas", 1.5, 0.5, 2},
    {"vapour", 0.8, 0.05, 2},
    {"compressed liquid", 0.75, 2.0, 1},
    {"dense supercritical", 1.2, 2.0, 2},
};

class MbwrProps : public ::testing::Test {
protected:
    void SetUp() override {
        load(MIXTURE);
        int one = 1;
        qx_setgunder(&one);
    }
    static double tc(const Eq& e) { return qx::gd_gendat.gd_tc(e.c); }
    static double pc(const Eq& e) { return qx::gd_gendat.gd_pc(e.c); }
    static int k(const Eq& e) { return point(e.eq, e.set, e.c); }
};

// Fourth-order central difference of f at x with step h.
template <class F>
double diff(F f, double x, double h) {
    return (f(x - 2 * h) - 8.0 * f(x - h) + 8.0 * f(x + h) - f(x + 2 * h)) / (12.0 * h);
}

TEST_F(MbwrProps, IdentitiesAndDerivatives) {
    for (const Eq& e : equations) {
        const int kp = k(e);
        ASSERT_GT(kp, 0) << label(e);
        for (const State& s : states) {
            SCOPED_TRACE(label(e) + ", " + s.what);
            const double t = s.tr * tc(e), p = s.pr * pc(e), rt = R * t;
            const int c = e.c, ph = s.phase;
            const Res z = call(mb_zfac, t, p, c, ph, kp);
            const Res h = call(mb_enthalpy, t, p, c, ph, kp);
            const Res sr = call(mb_entropy, t, p, c, ph, kp);
            const Res g = call(mb_gres, t, p, c, ph, kp);
            ASSERT_EQ(qx::qx_flag.nerr, 0);
            // The root of the phase asked for: a liquid above twice, a gas below half the
            // critical density.
            const double rho_r = p / (R * z[0] * t) /
                                 (pc(e) / (R * qx::gd_gendat.gd_zc(e.c) * tc(e)));
            if (s.phase == 1) {
                EXPECT_GT(rho_r, 2.0);
            } else if (s.pr < 1.0) {
                EXPECT_LT(rho_r, 0.5);
            }
            // G = H - T S; dG/dT = -S; dG/dp = R T (Z - 1)/p exactly; dS/dT = Cp/T.
            EXPECT_LT(rel(g[0], h[0] - t * sr[0], 1e-3 * rt), 1e-9);
            EXPECT_LT(rel(g[1], -sr[0], 1e-3 * R), 1e-9);
            EXPECT_EQ(g[2], rt * (z[0] - 1.0) / p);
            EXPECT_LT(rel(sr[1], h[1] / t, 1e-3 * R / t), 1e-12);
            for (int i = 3; i < qx::NRES; ++i) ASSERT_EQ(h[i], SENTINEL);

            // Temperature derivatives at constant p, pressure derivatives at constant T.
            const double ht = 1e-3 * t, hp = 1e-3 * p;
            auto in_t = [&](MbRoutine f) {
                return diff([&](double x) { return call(f, x, p, c, ph, kp, 0, 0)[0]; }, t, ht);
            };
            auto in_p = [&](MbRoutine f) {
                return diff([&](double x) { return call(f, t, x, c, ph, kp, 0, 0)[0]; }, p, hp);
            };
            EXPECT_LT(rel(z[1], in_t(mb_zfac), 1e-3 / t), 1e-6);
            EXPECT_LT(rel(z[2], in_p(mb_zfac), 1e-3 / p), 1e-6);
            EXPECT_LT(rel(h[1], in_t(mb_enthalpy), 1e-3 * R), 1e-6);
            EXPECT_LT(rel(h[2], in_p(mb_enthalpy), 1e-3 * rt / p), 1e-6);
            EXPECT_LT(rel(sr[2], in_p(mb_entropy), 1e-3 * R / p), 1e-6);
            EXPECT_LT(rel(g[1], in_t(mb_gres), 1e-3 * R), 1e-6);
            EXPECT_LT(rel(g[2], in_p(mb_gres), 1e-3 * rt / p), 1e-6);
        }
    }
}

// Each derivative slot is written when its switch asks for it, and only then.
TEST_F(MbwrProps, SwitchesWriteTheirSlotsOnly) {
    const MbRoutine routines[] = {mb_zfac, mb_enthalpy, mb_entropy, mb_gres};
    for (const Eq& e : {equations[1], equations[10]}) {
        for (MbRoutine f : routines) {
            SCOPED_TRACE(label(e));
            const double t = 1.2 * tc(e), p = 0.5 * pc(e);
            const Res both = call(f, t, p, e.c, 2, k(e), 1, 1);
            const Res t_only = call(f, t, p, e.c, 2, k(e), 1, 0);
            const Res p_only = call(f, t, p, e.c, 2, k(e), 0, 1);
            const Res none = call(f, t, p, e.c, 2, k(e), 0, 0);
            for (const Res* r : {&t_only, &p_only, &none}) EXPECT_EQ((*r)[0], both[0]);
            EXPECT_EQ(t_only[1], both[1]);
            EXPECT_EQ(t_only[2], SENTINEL);
            EXPECT_EQ(p_only[1], SENTINEL);
            EXPECT_EQ(p_only[2], both[2]);
            EXPECT_EQ(none[1], SENTINEL);
            EXPECT_EQ(none[2], SENTINEL);
            EXPECT_NE(both[1], SENTINEL);
            EXPECT_NE(both[2], SENTINEL);
        }
    }
    EXPECT_EQ(qx::qx_flag.nerr, 0);
}

// G_res/(R T) = ln phi = integral from 0 to p of (Z - 1)/p' dp' along the isotherm of the
// gas: the Helmholtz energy and the pressure of each equation belong together.
TEST_F(MbwrProps, ResidualGibbsEnergyIsTheIntegralOfZ) {
    // Two-point Gauss-Legendre on 64 panels.
    const double gauss = 0.5 / std::sqrt(3.0);
    for (const Eq& e : equations) {
        for (const State& s : states) {
            if (s.phase != 2) continue;
            SCOPED_TRACE(label(e) + ", " + s.what);
            const double t = s.tr * tc(e), p = s.pr * pc(e);
            const int n = 64;
            const double w = p / n;
            double sum = 0.0;
            for (int i = 0; i < n; ++i)
                for (double x : {0.5 - gauss, 0.5 + gauss}) {
                    const double pi = (i + x) * w;
                    sum += 0.5 * w * (call(mb_zfac, t, pi, e.c, 2, k(e), 0, 0)[0] - 1.0) / pi;
                }
            const double g = call(mb_gres, t, p, e.c, 2, k(e), 0, 0)[0];
            EXPECT_NEAR(g / (R * t), sum, 2e-7);
            EXPECT_EQ(qx::qx_flag.nerr, 0);
        }
    }
}

// Residual parts vanish with the pressure, in proportion to it, for every equation.
TEST_F(MbwrProps, IdealGasLimit) {
    for (const Eq& e : equations) {
        for (double tr : {0.8, 1.2}) {
            SCOPED_TRACE(label(e) + " Tr " + std::to_string(tr));
            const double t = tr * tc(e), rt = R * t;
            const Res h10 = call(mb_enthalpy, t, 10.0, e.c, 2, k(e));
            const Res h100 = call(mb_enthalpy, t, 100.0, e.c, 2, k(e));
            const Res s10 = call(mb_entropy, t, 10.0, e.c, 2, k(e));
            const Res s100 = call(mb_entropy, t, 100.0, e.c, 2, k(e));
            const Res g10 = call(mb_gres, t, 10.0, e.c, 2, k(e));
            const Res z10 = call(mb_zfac, t, 10.0, e.c, 2, k(e));
            EXPECT_LT(std::fabs(h10[0]) / rt, 1e-5);
            EXPECT_LT(std::fabs(s10[0]) / R, 1e-5);
            EXPECT_LT(std::fabs(g10[0]) / rt, 1e-5);
            EXPECT_NEAR(z10[0], 1.0, 1e-5);
            EXPECT_NEAR(h100[0] / h10[0], 10.0, 1e-3);
            EXPECT_NEAR(s100[0] / s10[0], 10.0, 1e-3);
            // Cp_res and the pressure derivative tend to their finite ideal-gas limits.
            EXPECT_LT(std::fabs(h10[1]) / R, 1e-4);
            EXPECT_NEAR(s10[2] / s100[2], 1.0, 1e-3);
            EXPECT_EQ(qx::qx_flag.nerr, 0);
        }
    }
}

// Carbon dioxide: the residual parts equal the equation's own totals (kJ, with their own
// ideal-gas part and offset) less the ideal gas at the same temperature and pressure.
TEST_F(MbwrProps, CarbonDioxideResidualsAgainstTheEquationsTotals) {
    const Eq e = {"CO2", 5, 5203, 1};
    for (const State& s : states) {
        SCOPED_TRACE(s.what);
        const double t = s.tr * tc(e), p = s.pr * pc(e);
        const Res z = call(mb_zfac, t, p, e.c, s.phase, k(e), 0, 0);
        const double rho = p / (R * z[0] * t);
        const double tau = 304.2 / t;
        double tot[3] = {0.0, 0.0, 0.0}, stot[3] = {0.0, 0.0, 0.0};
        const int one = 1;
        mb_co2enthalpy(&t, &p, &rho, &one, &one, tot, &e.c);
        mb_co2entropy(&t, &p, &rho, &one, &one, stot, &e.c);
        const double h_ideal = 26250.0 + (R / 1000.0) * t * hidref(&tau);              // kJ/kmol
        const double s_ideal = (R / 1000.0) * (sid(&tau) - std::log(p / 101325.0));  // kJ/(kmol K)
        const double cp_ideal = R * cpid(&tau);                                      // J/(kmol K)
        const Res h = call(mb_enthalpy, t, p, e.c, s.phase, k(e));
        const Res sr = call(mb_entropy, t, p, e.c, s.phase, k(e));
        EXPECT_LT(rel(h[0], 1000.0 * (tot[0] - h_ideal), 10.0), 1e-8);
        EXPECT_LT(rel(sr[0], 1000.0 * (stot[0] - s_ideal), 1e-2), 1e-8);
        EXPECT_LT(rel(h[1], 1000.0 * tot[1] - cp_ideal, 1e-2), 1e-8);
        EXPECT_EQ(qx::qx_flag.nerr, 0);
    }
}

// Saturation found as equal residual Gibbs energy of the liquid and vapour roots, against
// published vapour pressures: within 1 % for every equation of the fluid.
TEST_F(MbwrProps, SaturationPressuresAgainstPublishedValues) {
    struct Row {
        const char* fluid;
        double t, psat;
        const char* source;
    } rows[] = {
        {"C1", 111.667, 101325.0, "Setzmann, Wagner 1991, normal boiling point"},
        {"C1", 150.0, 1.0413e6, "Setzmann, Wagner 1991"},
        {"N2", 77.355, 101325.0, "Span et al. 2000, normal boiling point"},
        {"N2", 100.0, 0.77909e6, "Span et al. 2000"},
        {"C3", 231.036, 101325.0, "Lemmon, McLinden, Wagner 2009, normal boiling point"},
        {"C3", 300.0, 0.99780e6, "Lemmon, McLinden, Wagner 2009"},
        {"CO2", 250.0, 1.7850e6, "Span, Wagner 1996"},
        {"CO2", 273.15, 3.4851e6, "Span, Wagner 1996"},
    };
    for (const Row& r : rows) {
        for (const Eq& e : equations) {
            if (std::string(e.fluid) != r.fluid) continue;
            SCOPED_TRACE(label(e) + " at " + std::to_string(r.t) + " K, " + r.source);
            // Newton on ln p: d((G_l - G_v)/(R T))/d ln p = Z_l - Z_v.
            const double rt = R * r.t;
            double p = r.psat, zl = 0.0, zv = 0.0;
            for (int it = 0; it < 30; ++it) {
                const Res gl = call(mb_gres, r.t, p, e.c, 1, k(e), 0, 1);
                const Res gv = call(mb_gres, r.t, p, e.c, 2, k(e), 0, 1);
                zl = 1.0 + gl[2] * p / rt;
                zv = 1.0 + gv[2] * p / rt;
                ASSERT_LT(zl, 0.5 * zv);  // two distinct roots
                const double step = (gl[0] - gv[0]) / rt / (zl - zv);
                p *= std::exp(-step);
                if (std::fabs(step) < 1e-12) break;
            }
            EXPECT_NEAR(p / r.psat, 1.0, 0.01);
            EXPECT_EQ(qx::qx_flag.nerr, 0);
        }
    }
}

}  // namespace
