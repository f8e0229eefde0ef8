// chung_test.cpp - the Chung gas viscosity and thermal conductivity and the Baroncini rule:
// published dilute-gas and liquid values, the structure of Fc, a mixture of one component,
// the capped exponents, the zero-density limit, the Baroncini limits and refusals.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "qxlib.h"
#include "testutil.h"
#include "trapp_fixture.h"

namespace {

using namespace trapptest;
using qx::qx_flag;

const double P = 1e5;  // accepted and not used

double visc(double t, int i, double dipm = 0.0) { return dvgas_lp_chung(&t, &P, &i, &dipm); }

// tc_gas_chung at the molar density rho (kmol/m3), its standard output swallowed.
double cond(double t, int i, double rho, double dipm = 0.0) {
    double lambda = -1.0;
    testing::internal::CaptureStdout();
    tc_gas_chung(&t, &P, &i, &rho, &dipm, &lambda);
    testing::internal::GetCapturedStdout();
    return lambda;
}

double cond_mix(double t, const Comp& z, double rho_mass, std::array<double, 2> dipm = {}) {
    double lambda = -1.0;
    tc_mix_chung(&t, &P, z.data(), &rho_mass, dipm.data(), &lambda);
    return lambda;
}

// ---- Published values -----------------------------------------------------------------

// Dilute gases at 0.1 MPa: methane by D. G. Friend, J. F. Ely, H. Ingham, J. Phys. Chem.
// Ref. Data 18 (1989) 583; propane's viscosity by B. A. Younglove, J. F. Ely, J. Phys.
// Chem. Ref. Data 16 (1987) 577, its conductivity by the dilute-gas term of K. N. Marsh,
// R. A. Perkins, M. L. V. Ramires, J. Chem. Eng. Data 47 (2002) 932 (0.01849 W/(m K) at
// 300 K); the dense liquid methane at 150 K, 5 MPa (22.86 kmol/m3) by Friend et al. The
// method's own deviations: a per cent or two for the gas viscosities and methane's
// conductivity, about -6 % for propane's conductivity, -9 % for the cryogenic liquid.
TEST(Chung, PublishedValues) {
    struct Case {
        const char* what;
        int i;
        double t, rho, eta, tol_eta, lam, tol_lam;  // uPa s, mW/(m K)
    };
    const Case cases[] = {
        {"methane 300 K", 1, 300.0, 0.0, 11.20, 0.02, 34.4, 0.02},
        {"methane 400 K", 1, 400.0, 0.0, 14.23, 0.02, 49.96, 0.03},
        {"propane 300 K", 2, 300.0, 0.0, 8.23, 0.02, 18.49, 0.07},
        {"liquid methane 150 K", 1, 150.0, 22.86, 0.0, 0.0, 136.5, 0.10},
    };
    start_up("C1 C3", {0.5, 0.5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.eta > 0.0) {
            EXPECT_NEAR(visc(c.t, c.i) * 1e6 / c.eta, 1.0, c.tol_eta);
        }
        EXPECT_NEAR(cond(c.t, c.i, c.rho) * 1e3 / c.lam, 1.0, c.tol_lam);
        EXPECT_EQ(qx_flag.nerr, 0);
    }
}

// ---- Structure of the method ------------------------------------------------------------

// Fc = 1 - 0.2756 w + 0.059035 mu_r^4: without dipole and acentric factor Fc = 1, the
// acentric factor scales the viscosity by 1 - 0.2756 w, and a dipole raises it by
// 0.059035 mu_r^4 with mu_r = 131 mu/(Vc Tc)^(1/2).
TEST(Chung, CorrectionFactorFc) {
    start_up("C1 C3", {0.5, 0.5});
    auto& g = qx::gd_gendat;
    const double t = 300.0, w = g.gd_acf(2);
    const double eta = visc(t, 2);
    g.gd_acf(2) = 0.0;
    const double eta_simple = visc(t, 2);
    EXPECT_NEAR(eta / eta_simple, 1.0 - 0.2756 * w, 1e-14);
    const double dipm = 1.5;
    const double vc = 1000.0 * g.gd_zc(2) * 8314.3 * g.gd_tc(2) / g.gd_pc(2);
    const double mur = 131.0 * dipm / std::sqrt(vc * g.gd_tc(2));
    EXPECT_NEAR(visc(t, 2, dipm) / eta_simple, 1.0 + 0.059035 * std::pow(mur, 4), 1e-14);
}

// A mixture of one component is that component, but for the mixture form's own constants
// (26.69 for 40.785 times 0.809^2, 0.275 for 0.2756, 131.3 for 131).
TEST(Chung, MixtureOfOneComponent) {
    start_up("C1 C3", {0.5, 0.5});
    const double t = 300.0;
    const std::array<double, 2> none = {0.0, 0.0};
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const Comp x = comp(i == 1 ? std::vector<double>{1.0, 0.0} : std::vector<double>{0.0, 1.0});
        const double w = qx::gd_gendat.gd_acf(i);
        const double form = (1.0 - 0.275 * w) / (1.0 - 0.2756 * w) * 26.69 / (0.809 * 0.809) / 40.785;
        EXPECT_NEAR(dvgas_mix_chung(&t, &P, x.data(), none.data()) / visc(t, i), form, 1e-12);
    }
    // The conductivity of component 1 alone at the same molar density (the mixture takes a
    // mass density); the second component enters its beta with the fixed value 1.33, so
    // component 2 alone is not its one-component value.
    const Comp first = comp({1.0, 0.0});
    for (const double rho : {0.04, 5.0}) {
        const double mass = rho * qx::gd_gendat.gd_mw(1);
        EXPECT_NEAR(cond_mix(t, first, mass) / cond(t, 1, rho), 1.0, 1e-3) << rho;
    }
    // A polar component: the mixture's 131.3 gives a slightly larger reduced dipole.
    const Comp x = comp({1.0, 0.0});
    const std::array<double, 2> polar = {2.0, 0.0};
    EXPECT_GT(dvgas_mix_chung(&t, &P, x.data(), polar.data()) / visc(t, 1, 2.0),
              dvgas_mix_chung(&t, &P, x.data(), none.data()) / visc(t, 1));
    EXPECT_EQ(qx_flag.nerr, 0);
}

// Two identical components mix to the pure fluid at any composition: the cross terms of
// sigma, eps, M, w and the dipole moment reduce to the component's own.
TEST(Chung, IdenticalComponentsMixToThePureFluid) {
    start_up("C3 NC4 C1", {0.5, 0.5, 0.0});
    clone_component(1, 2);
    const double t = 300.0;
    const std::array<double, 2> dipm = {1.1, 1.1};
    const double pure = dvgas_mix_chung(&t, &P, comp({1.0, 0.0}).data(), dipm.data());
    EXPECT_NEAR(pure / visc(t, 1, 1.1), 1.0, 2e-3);
    for (const double x1 : {0.3, 0.5, 0.9}) {
        SCOPED_TRACE(x1);
        EXPECT_NEAR(dvgas_mix_chung(&t, &P, comp({x1, 1.0 - x1}).data(), dipm.data()), pure,
                    1e-12 * pure);
    }
}

// Self-generated regression values (this implementation), pinned so that a change of a
// coefficient of the method shows: methane + propane 40/60 at 250 K (viscosity, and the
// conductivity at 8 kmol/m3), without and with a dipole on propane; liquid methane at
// 150 K, 22.86 kmol/m3; propane at 250 K, 12 kmol/m3 with a dipole of 0.8 debye.
TEST(Chung, WorkedValues) {
    start_up("C1 C3 CO2", {0.5, 0.5, 0.0});
    const double t = 250.0;
    const Comp x = comp({0.4, 0.6});
    const std::array<double, 2> none = {0.0, 0.0}, polar = {0.0, 1.2};
    const double mass = 8.0 * (0.4 * 16.043 + 0.6 * 44.097);
    EXPECT_NEAR(dvgas_mix_chung(&t, &P, x.data(), none.data()), 7.67596235588413e-06, 1e-17);
    EXPECT_NEAR(dvgas_mix_chung(&t, &P, x.data(), polar.data()), 7.71050213868499e-06, 1e-17);
    EXPECT_NEAR(cond_mix(t, x, mass), 0.0389705631899953, 1e-13);
    EXPECT_NEAR(cond_mix(t, x, mass, polar), 0.0400205574761142, 1e-13);
    EXPECT_NEAR(cond(150.0, 1, 22.86), 0.124432208509583, 1e-13);
    EXPECT_NEAR(visc(t, 2, 0.8), 6.85335108786791e-06, 1e-17);
    EXPECT_NEAR(cond(t, 2, 12.0, 0.8), 0.104138697350455, 1e-13);
    EXPECT_EQ(qx_flag.nerr, 0);
}

// The mixture form holds the exponent of H2 at 50: where B5 y passes 50 it parts from the
// one-component form, which has no such bound; below it the two agree.
TEST(Chung, MixtureHoldsTheDenseExponentAtFifty) {
    start_up("C1 C3", {0.5, 0.5});
    const double t = 300.0;
    const Comp x = comp({1.0, 0.0});
    const double vc = 1000.0 * qx::gd_gendat.gd_zc(1) * 8314.3 * qx::gd_gendat.gd_tc(1) /
                      qx::gd_gendat.gd_pc(1);
    const double b5 = 0.79274 + 0.82019 * qx::gd_gendat.gd_acf(1);
    for (const double b5y : {45.0, 55.0}) {
        SCOPED_TRACE(b5y);
        const double rho = 6.0 * (b5y / b5) / vc * 1000.0;  // kmol/m3 with y = b5y/B5
        const double mix = cond_mix(t, x, rho * qx::gd_gendat.gd_mw(1));
        const double one = cond(t, 1, rho);
        EXPECT_TRUE(std::isfinite(mix));
        if (b5y < 50.0) {
            EXPECT_NEAR(mix / one, 1.0, 1e-3);
        } else {
            EXPECT_LT(std::fabs(mix / one), 0.1);
        }
    }
}

// At zero density H1 = B1 (1 - exp(-B4 y))/y takes its limit B1 B4: the dilute gas
// 31.2 eta0 Psi/M', which the conductivity approaches as the density goes to 0.
TEST(Chung, ZeroDensityIsTheDiluteGasLimit) {
    start_up("C1 C3", {0.5, 0.5});
    const double t = 300.0;
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        const double zero = cond(t, i, 0.0), small = cond(t, i, 1e-7);
        EXPECT_TRUE(std::isfinite(zero));
        EXPECT_NEAR(zero / small, 1.0, 1e-6);
        EXPECT_NE(zero, small);
        const Comp x = comp(i == 1 ? std::vector<double>{1.0, 0.0} : std::vector<double>{0.0, 1.0});
        EXPECT_TRUE(std::isfinite(cond_mix(t, x, 0.0)));
    }
}

// tc_gas_chung writes its working values to standard output and hands back the density
// in mol/cm3: a second call with the same variable sees a thousandth of the density.
TEST(Chung, ConductivityWritesItsWorkingValuesAndConvertsTheDensity) {
    start_up("C1 C3", {0.5, 0.5});
    double t = 150.0, rho = 22.86, dipm = 0.0, lambda = 0.0;
    const int i = 1;
    testing::internal::CaptureStdout();
    tc_gas_chung(&t, &P, &i, &rho, &dipm, &lambda);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_DOUBLE_EQ(rho, 0.02286);
    std::size_t at = 0;
    for (const char* label : {" rho ", " y ", " G1 ", " l1 ", " l2 ", " l3 ", " l4 ", " G2 ",
                              " q ", " lambda "}) {
        const std::size_t k = out.find(label, at);
        ASSERT_NE(k, std::string::npos) << label;
        at = k + 1;
    }
    double again = 0.0;
    testing::internal::CaptureStdout();
    tc_gas_chung(&t, &P, &i, &rho, &dipm, &again);
    testing::internal::GetCapturedStdout();
    EXPECT_NEAR(again, cond(t, i, 0.02286), 1e-15);
    // The mixture converts a mass density (kg/m3) to a molar one (mol/cm3) quietly.
    double mass = 22.86 * 16.043;
    const Comp x = comp({1.0, 0.0});
    const std::array<double, 2> none = {0.0, 0.0};
    testing::internal::CaptureStdout();
    tc_mix_chung(&t, &P, x.data(), &mass, none.data(), &lambda);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_NEAR(mass, 0.02286, 1e-15);
}

// ---- Baroncini --------------------------------------------------------------------------

TEST(Baroncini, PureLiquidLimitsAndTheCriticalTemperatures) {
    start_up("C3 NC6 C1", {0.5, 0.5, 0.0});
    const std::array<double, 2> none = {0.0, 0.0};
    const double t = 250.0;
    const std::array<double, 2> rho_liq = {12.6, 7.9};  // kmol/m3 of the pure liquids
    auto run = [&](const Comp& z, double tt, double& lam1, double& lam2) {
        std::array<double, 2> rho = rho_liq;
        double lambda = -1.0;
        testing::internal::CaptureStdout();
        tc_baroncini(&tt, &P, z.data(), rho.data(), none.data(), &lambda, &lam1, &lam2);
        const std::string out = testing::internal::GetCapturedStdout();
        return std::pair{lambda, out};
    };
    // A pure liquid is its own Chung conductivity.
    double lam1 = 0.0, lam2 = 0.0;
    const double only1 = run(comp({1.0, 0.0}), t, lam1, lam2).first;
    EXPECT_NEAR(only1, lam1, 1e-14);
    const double only2 = run(comp({0.0, 1.0}), t, lam1, lam2).first;
    EXPECT_NEAR(only2, lam2, 1e-14);
    EXPECT_NEAR(lam1, cond(t, 1, rho_liq[0]), 1e-15);
    EXPECT_NEAR(lam2, cond(t, 2, rho_liq[1]), 1e-15);
    EXPECT_EQ(qx_flag.nerr, 0);
    // The rule does not depend on the order of the two liquids.
    const double mix = run(comp({0.3, 0.7}), t, lam1, lam2).first;
    start_up("NC6 C3 C1", {0.5, 0.5, 0.0});
    std::array<double, 2> swapped = {rho_liq[1], rho_liq[0]};
    double lambda = 0.0, l1 = 0.0, l2 = 0.0;
    const Comp zs = comp({0.7, 0.3});
    testing::internal::CaptureStdout();
    tc_baroncini(&t, &P, zs.data(), swapped.data(), none.data(), &lambda, &l1, &l2);
    testing::internal::GetCapturedStdout();
    EXPECT_NEAR(lambda, mix, 1e-14);
    EXPECT_NE(mix, 0.3 * lam1 + 0.7 * lam2);
    start_up("C3 NC6 C1", {0.5, 0.5, 0.0});
    // At or above either critical temperature: three lines, 0, lam1 and lam2 as they were.
    for (const double tt : {qx::gd_gendat.gd_tc(1), 400.0, qx::gd_gendat.gd_tc(2)}) {
        SCOPED_TRACE(tt);
        double l1 = -7.0, l2 = -7.0;
        const auto [lambda, out] = run(comp({0.5, 0.5}), tt, l1, l2);
        EXPECT_EQ(lambda, 0.0);
        EXPECT_EQ(l1, -7.0);
        EXPECT_EQ(l2, -7.0);
        EXPECT_EQ(out, " ERR:The Baroncini method does not work for\n"
                       "     temperatures above the critical temp!\n"
                       "     Result is set to 0.0\n");
    }
    // Mole fractions that put the average critical temperature below t: refused.
    double k1 = -7.0, k2 = -7.0;
    EXPECT_EQ(run(comp({0.2, 0.2}), t, k1, k2).first, 0.0);
    EXPECT_EQ(qx_flag.errcode(1), 1);
    EXPECT_EQ(qxtest::error_text().rfind("TC_Baroncini: ", 0), 0u);
}

// ---- Refusals --------------------------------------------------------------------------

TEST(Chung, RefusedInputs) {
    const std::array<double, 2> none = {0.0, 0.0};
    const double t = 300.0;
    double lambda = -1.0, rho = 1.0;
    auto check = [&](double value, const std::string& text) {
        EXPECT_EQ(value, 0.0);
        EXPECT_EQ(qx_flag.nerr, 1);
        EXPECT_EQ(qx_flag.errcode(1), 1);
        EXPECT_EQ(qxtest::error_text(), text);
        qx_reseterrstat();
    };
    // A component without critical volume.
    start_up("C1 F4N2", {0.5, 0.5});
    check(visc(t, 2), "DVGas_LP_Chung: No critical volume (critical Z = 0)");
    const Comp x = comp({0.5, 0.5});
    check(dvgas_mix_chung(&t, &P, x.data(), none.data()),
          "DVGas_Mix_Chung: No critical volume (critical Z = 0)");
    check(cond(t, 2, 1.0), "TC_Gas_Chung: No critical volume (critical Z = 0)");
    // Positions outside the mixture: a component 3 of two, a mixture of one component.
    check(visc(t, 3), "DVGas_LP_Chung: Component number out of range");
    start_up("C1", {1.0});
    rho = 1.0;
    tc_mix_chung(&t, &P, x.data(), &rho, none.data(), &lambda);
    check(lambda, "TC_Mix_Chung: Component number out of range");
    // Illegal mole fractions and densities.
    start_up("C1 C3", {0.5, 0.5});
    const Comp zero = comp({0.0, 0.0}), negative = comp({1.2, -0.2});
    check(dvgas_mix_chung(&t, &P, zero.data(), none.data()),
          "DVGas_Mix_Chung: Mole fractions 1 and 2 illegal");
    check(cond_mix(t, negative, 10.0), "TC_Mix_Chung: Mole fractions 1 and 2 illegal");
    check(cond_mix(t, zero, 10.0), "TC_Mix_Chung: Mole fractions 1 and 2 illegal");
    EXPECT_GT(cond_mix(t, comp({0.0, 1.0}), 10.0), 0.0);  // one of them may be 0
    EXPECT_EQ(qx_flag.nerr, 0);
    check(cond(t, 1, -1.0), "TC_Gas_Chung: Density must be finite and not negative");
}

}  // namespace
