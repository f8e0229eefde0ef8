// trapp_transport_test.cpp - TRAPP viscosity and thermal conductivity: methane against
// published reference values, the reference alone against its own correlations, the
// dense-part corrections, a natural gas's trends, the refused inputs and the errors that a
// request keeps.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "qxlib.h"
#include "testutil.h"
#include "transport/trapp_inc.h"
#include "trapp_fixture.h"

namespace {

using namespace trapptest;
using qx::qx_flag;
using qx::qx_ms;
using qx::qx_trapp;

// The front end's route for one phase, called step by step: Z, the density, the factor
// derivatives, then the transport value.
struct Route {
    double d, eta, lam;
};
Route route(double t, double p, const Comp& z, int phase) {
    const double zf = trapp_z(t, p, z, phase);
    Route r{p / (zf * qx::R_GAS * t), 0.0, 0.0};
    tr_dfxhx(&t, z.data());
    tr_dynvisc(&t, &p, &r.d, z.data(), &phase, &r.eta, column(phase + 7));
    tr_thermcond(&t, &p, &r.d, z.data(), &phase, &r.lam, column(phase + 9));
    return r;
}

// ---- Methane against published values ------------------------------------------------------

// Methane by TRAPP (its own reference) against the reference values of D. G. Friend,
// J. F. Ely, H. Ingham, J. Phys. Chem. Ref. Data 18 (1989) 583 (viscosity uPa s,
// conductivity mW/(m K)). The viscosity is that of the Ely-Hanley correlation, within 2 %;
// the conductivity carries TRAPP's fixed Eucken factor for the internal part: +5 to +8 % in
// the dilute gas at 300 K, within 2.5 % in dense states
// (transport_constants_SOURCES.md, section 5 item 9).
TEST(TrappTransport, MethaneAgainstPublishedValues) {
    struct Case {
        const char* what;
        double t, p;
        int phase;
        double eta, lam, lam_low, lam_high;  // conductivity window, relative
    };
    const Case cases[] = {
        {"gas 300 K, 0.1 MPa", 300.0, 1e5, 2, 11.20, 34.4, 0.0, 0.08},
        {"liquid 150 K, 5 MPa", 150.0, 5e6, 1, 60.01, 136.5, -0.025, 0.025},
        {"liquid 160 K, 2 MPa", 160.0, 2e6, 1, 46.70, 115.0, -0.025, 0.025},
        {"dense gas 400 K, 50 MPa", 400.0, 50e6, 2, 26.93, 88.7, -0.025, 0.025},
    };
    start_up("C1 C2", {1.0, 0.0});
    const Comp z = comp({1.0, 0.0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double eta = qx_dynvisc(&c.t, &c.p, z.data(), &c.phase) * 1e6;
        EXPECT_EQ(qx_errstat(), 0);
        const double lam = qx_thermcond(&c.t, &c.p, z.data(), &c.phase) * 1e3;
        EXPECT_EQ(qx_errstat(), 0);
        EXPECT_NEAR(eta / c.eta, 1.0, 0.02) << eta;
        EXPECT_GE(lam / c.lam - 1.0, c.lam_low) << lam;
        EXPECT_LE(lam / c.lam - 1.0, c.lam_high) << lam;
    }
}

// Propane, a fluid other than the reference, against its published correlations:
// Younglove and Ely, J. Phys. Chem. Ref. Data 16 (1987) 577 (viscosity; the liquid value
// and the conductivity of the liquid from their correlations at 250 K, 12.67 kmol/m3, as
// evaluated in transport_constants_SOURCES.md section 5 item 7), and the dilute-gas
// conductivity of K. N. Marsh, R. A. Perkins, M. L. V. Ramires, J. Chem. Eng. Data 47
// (2002) 932 (0.01849 W/(m K) at 300 K).
TEST(TrappTransport, PropaneAgainstPublishedValues) {
    struct Case {
        const char* what;
        double t, p;
        int phase;
        double eta, lam;  // uPa s, mW/(m K)
    };
    const Case cases[] = {
        {"gas 300 K, 0.1 MPa", 300.0, 1e5, 2, 8.23, 18.49},
        {"liquid 250 K, 2 MPa", 250.0, 2e6, 1, 160.50, 118.14},
    };
    start_up("C1 C3", {0.5, 0.5});
    const Comp z = comp({0.0, 1.0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(qx_dynvisc(&c.t, &c.p, z.data(), &c.phase) * 1e6 / c.eta, 1.0, 0.03);
        EXPECT_NEAR(qx_thermcond(&c.t, &c.p, z.data(), &c.phase) * 1e3 / c.lam, 1.0, 0.05);
        EXPECT_EQ(qx_errstat(), 0);
    }
    // The liquid state is the correlations' own: 12.67 kmol/m3.
    const double t = 250.0, p = 2e6;
    const int liquid = 1;
    EXPECT_NEAR(qx_density(&t, &p, z.data(), &liquid), 12.67, 0.02);
}

// Two components with the same constants mix to the pure fluid at any composition: the
// pair factors, the equivalent molar masses, the dense-part corrections and the mixing of
// the internal parts all reduce to the component's own.
TEST(TrappTransport, IdenticalComponentsMixToThePureFluid) {
    start_up("C1 C3 NC4", {0.4, 0.3, 0.3});
    clone_component(2, 3);
    for (const auto& [t, p, phase] : {std::tuple{250.0, 2e6, 1}, std::tuple{320.0, 1e6, 2}}) {
        SCOPED_TRACE(phase);
        const Route pure = route(t, p, comp({0.0, 1.0, 0.0}), phase);
        const Route mixed = route(t, p, comp({0.0, 0.4, 0.6}), phase);
        EXPECT_NEAR(mixed.d, pure.d, 1e-10 * pure.d);
        EXPECT_NEAR(mixed.eta, pure.eta, 1e-10 * pure.eta);
        EXPECT_NEAR(mixed.lam, pure.lam, 1e-10 * pure.lam);
        EXPECT_EQ(qx_flag.nerr, 0);
    }
}

// Self-generated regression values (this implementation, with the databank's methane
// correlations), pinned so that a change of the mixing or the scaling shows.
TEST(TrappTransport, NaturalGasWorkedValues) {
    struct Case {
        double t, p;
        int phase;
        double eta, lam;
    };
    const Case cases[] = {
        {300, 5e+06, 2, 1.29377469984402e-05, 0.0363504709583597},
        {150, 5e+06, 1, 0.000167171563065186, 0.18798819403788},
    };
    start_up("C1 C2 C3 NC4 NC5", natural_gas_list());
    const Comp z = natural_gas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(qx_dynvisc(&c.t, &c.p, z.data(), &c.phase), c.eta, 1e-12 * c.eta);
        EXPECT_NEAR(qx_thermcond(&c.t, &c.p, z.data(), &c.phase), c.lam, 1e-12 * c.lam);
    }
}

// ---- The reference alone -----------------------------------------------------------------

// f_x = h_x = 1, M_x = M_0, df_x/dT = 0, Zc_m = Zc_0 and r = 1: F = 1 and the dense part
// carries X = (0.16129 - 4.516129)/(1 - 5.354859); the conductivity is the correlation's
// plus the internal part lambda_0/1000 of the single component.
TEST(TrappTransport, MethaneAloneIsItsCorrelationsWithTheDenseCorrection) {
    start_up("C1 C2", {1.0, 0.0});
    const Comp z = comp({1.0, 0.0});
    const int phase = 1;
    const double t = 120.0, p = 1e6;
    const Route r = route(t, p, z, phase);
    EXPECT_EQ(qx_flag.nerr, 0);
    EXPECT_NEAR(qx_trapp.tr_mxdv, 16.043, 1e-12);
    EXPECT_NEAR(qx_trapp.tr_mxtc, 16.043, 1e-12);
    double parts[3];
    const int c1 = 1;
    dv_eq4005(&t, &r.d, &c1, column(8) + 1, parts);
    const double x = (0.16129 - 4.516129) / (1.0 - 5.354859);
    EXPECT_NEAR(x, 0.9999954074, 1e-10);
    EXPECT_NEAR(r.eta, parts[0] + parts[1] + x * parts[2], 1e-15 * r.eta);
    // X differs from 1 enough to be seen in a liquid's dense part.
    EXPECT_GT(std::fabs(r.eta - (parts[0] + parts[1] + parts[2])), 1e-12 * r.eta);

    // The internal part lambda_0/1000 at 300 K: 1.38596e-2 W/(m K) with Cp0 = 35777.5
    // J/(kmol K) (transport_constants_SOURCES.md, section 4.1); it scales with
    // Cp0/R' - 4.968, where R' = 4186.8 J/(kmol K) per cal/(mol K).
    const double t3 = 300.0, p3 = 1e5;
    const Route g = route(t3, p3, z, 2);
    double tparts[3];
    const double lam4105 = tc_eq4105(&t3, &g.d, &c1, column(11) + 1, tparts);
    const double cp = qx_cpid(&t3, &c1);
    const double internal = 1.38596e-2 * (cp / 4186.8 - 4.968) / (35777.5 / 4186.8 - 4.968);
    EXPECT_NEAR(g.lam, lam4105 + internal, 1e-5 * g.lam);
    // The correlation alone at 300 K, 0.04 kmol/m3: 2.222501e-2 W/(m K) (same source).
    const double d04 = 0.04;
    double lam;
    tr_thermcond(&t3, &p3, &d04, z.data(), &TWO, &lam, column(11));
    EXPECT_NEAR(lam - internal, 2.222501e-2, 2e-5 * 2.222501e-2);
}

// ---- The dense-part corrections ------------------------------------------------------------

// Only a negative temperature derivative of f_x enters the corrections X and Y: a positive
// one gives the values of 0, a negative one raises both.
TEST(TrappTransport, PositiveDerivativeOfFxDropsTheTemperatureTerm) {
    start_up("C1 C2 C3 NC4 NC5", natural_gas_list());
    const Comp z = natural_gas();
    const double t = 150.0, p = 5e6;
    const int phase = 1;
    const Route r = route(t, p, z, phase);
    ASSERT_LT(qx_trapp.tr_dfxdt, 0.0);
    auto values = [&](double dfxdt) {
        qx_trapp.tr_dfxdt = dfxdt;
        double eta, lam;
        tr_dynvisc(&t, &p, &r.d, z.data(), &phase, &eta, column(8));
        tr_thermcond(&t, &p, &r.d, z.data(), &phase, &lam, column(10));
        return std::array<double, 2>{eta, lam};
    };
    const auto zero = values(0.0), positive = values(3e-3), negative = values(-3e-3);
    EXPECT_EQ(positive, zero);
    EXPECT_GT(negative[0], zero[0]);
    EXPECT_GT(negative[1], zero[1]);
}

// ---- A natural gas ---------------------------------------------------------------------------

TEST(TrappTransport, NaturalGasTrends) {
    start_up("C1 C2 C3 NC4 NC5", natural_gas_list());
    const Comp z = natural_gas();
    const int vapour = 2, liquid = 1;
    // The gas at 300 K: both rise with pressure.
    double eta_prev = 0.0, lam_prev = 0.0;
    for (const double p : {1e5, 1e6, 5e6, 10e6, 20e6}) {
        SCOPED_TRACE(p);
        const double t = 300.0;
        const double eta = qx_dynvisc(&t, &p, z.data(), &vapour);
        const double lam = qx_thermcond(&t, &p, z.data(), &vapour);
        EXPECT_EQ(qx_errstat(), 0);
        EXPECT_GT(eta, eta_prev);
        EXPECT_GT(lam, lam_prev);
        eta_prev = eta;
        lam_prev = lam;
    }
    // A dilute natural gas has about 11 uPa s and 30 mW/(m K) at room temperature.
    const double t = 300.0, p = 1e5;
    EXPECT_NEAR(qx_dynvisc(&t, &p, z.data(), &vapour), 11e-6, 1e-6);
    EXPECT_NEAR(qx_thermcond(&t, &p, z.data(), &vapour), 30e-3, 4e-3);
    // The liquid at 5 MPa: both fall with temperature.
    eta_prev = lam_prev = 1.0;
    for (const double tl : {120.0, 140.0, 160.0, 180.0}) {
        SCOPED_TRACE(tl);
        const double pl = 5e6;
        const double eta = qx_dynvisc(&tl, &pl, z.data(), &liquid);
        const double lam = qx_thermcond(&tl, &pl, z.data(), &liquid);
        EXPECT_EQ(qx_errstat(), 0);
        EXPECT_LT(eta, eta_prev);
        EXPECT_LT(lam, lam_prev);
        eta_prev = eta;
        lam_prev = lam;
    }
}

// The front end takes the route of the model for both phases and both properties.
TEST(TrappTransport, FrontEndRoute) {
    start_up("C1 C2 C3 NC4 NC5", natural_gas_list());
    const Comp z = natural_gas();
    for (const auto& [t, phase] : {std::pair{300.0, 2}, std::pair{150.0, 1}}) {
        SCOPED_TRACE(phase);
        const double p = 5e6;
        const Route r = route(t, p, z, phase);
        EXPECT_EQ(qx_dynvisc(&t, &p, z.data(), &phase), r.eta);
        EXPECT_EQ(qx_thermcond(&t, &p, z.data(), &phase), r.lam);
        EXPECT_EQ(qx_errstat(), 0);
        EXPECT_GT(r.eta, 0.0);
        EXPECT_GT(r.lam, 0.0);
    }
}

// ---- The viscosity's trace lines -------------------------------------------------------------

class TrappTransportTrace : public qxtest::InTempDir {};

// Thirteen components: the composition line of the entry trace takes two lines.
TEST_F(TrappTransportTrace, ViscosityWritesItsTraceAtPrintLevelTwo) {
    int two = 2;
    qx_print(&two);
    load_traced("C1 C2 C3 NC4 IC4 NC5 IC5 NC6 NC7 NC8 N2 CO2 H2S");
    Comp z{};
    for (int i = 0; i < 13; ++i) z[i] = i == 0 ? 0.64 : 0.03;
    const double t = 300.0, p = 2e6;
    const Route r = route(t, p, z, 2);
    ASSERT_EQ(qx_flag.nerr, 0);
    const std::vector<std::string> lines = qxtest::read_lines(log_file());
    auto at = [&](const std::string& s) {
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (lines[k] == s) return static_cast<long>(k);
        return -1L;
    };
    const long enter = at(" Enter \"TR_Dynvisc\" with");
    ASSERT_GE(enter, 0);
    char methsel[32];
    std::snprintf(methsel, sizeof methsel, "   \"methsel\" = %3d", column(9)[1]);
    EXPECT_EQ(lines[enter + 4], methsel);
    ASSERT_EQ(lines[enter + 5].rfind("z= ", 0), 0u);
    EXPECT_EQ(lines[enter + 5].size(), 3u + 12 * 15);
    EXPECT_EQ(lines[enter + 6].rfind("z= ", 0), 0u);
    EXPECT_EQ(lines[enter + 6].size(), 3u + 15);
    EXPECT_EQ(lines[enter + 7], " Inside TR_Dynvisc with TRAPP parameters: ");
    const long leave = at(" Leaving TR_Dynvisc with");
    ASSERT_GT(leave, enter);
    EXPECT_EQ(lines[leave + 8], "     \"res\"    = " + fortran_d(r.eta, 5));
}

// ---- Refusals and the error count --------------------------------------------------------

TEST(TrappTransport, RefusedInputs) {
    const Refusal cases[] = {
        {"no reference correlation", "C1 C2", {0.5, 0.5},
         [] { qx_ms.ms_methsel(2, 9) = qx_ms.ms_methsel(2, 11) = 0; },
         "Correlation data not available for this component"},
        {"reference outside the mixture", "C1 C2", {0.5, 0.5}, [] { qx_ms.tr_refcomp = 3; },
         "Reference component not in the mixture"},
        {"no positive mole fraction", "C1 C2", {0.0, 0.0}, [] {},
         "No positive mole fraction in the composition"},
        {"F4N2 has no critical volume", "C1 F4N2", {0.9, 0.1}, [] {},
         "No critical volume (critical Z = 0)"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        start_up(c.ids, {0.5, 0.5});
        c.spoil();
        const Comp z = comp(c.z);
        const double t = 300.0, p = 1e6, d = 0.4;
        for (const bool visc : {true, false}) {
            double res = -5.0;
            plant_error();
            if (visc) tr_dynvisc(&t, &p, &d, z.data(), &TWO, &res, column(9));
            else tr_thermcond(&t, &p, &d, z.data(), &TWO, &res, column(11));
            EXPECT_EQ(res, 0.0);
            EXPECT_EQ(qx_flag.nerr, 1);  // the planted error is cleared on entry
            EXPECT_EQ(qx_flag.errcode(1), 1);
            EXPECT_EQ(qxtest::error_text(),
                      (std::string(visc ? "TR_DynVisc: " : "TR_ThermCond: ") + c.text).substr(0, 60));
        }
    }
    // The equivalent molar masses alone.
    start_up("C1 C2", {0.5, 0.5});
    const Comp none = comp({0.0, 0.0});
    qx_reseterrstat();
    tr_mixdv(none.data());
    tr_mixtc(none.data());
    EXPECT_EQ(qx_flag.nerr, 2);
    EXPECT_EQ(qx_trapp.tr_mxdv, 0.0);
    EXPECT_EQ(qx_trapp.tr_mxtc, 0.0);
    EXPECT_EQ(qxtest::error_text(), "TR_MixTc: No positive mole fraction in the composition");
}

// A request keeps the reports of its own compressibility evaluation and of the reference
// correlations, although the transport routines start a new count and every heat capacity
// evaluation inside the conductivity starts one too.
TEST(TrappTransport, ARequestKeepsTheReportsOfItsSteps) {
    start_up("C1 C2 C3 NC4 NC5", natural_gas_list());
    const Comp z = natural_gas();
    const double t = 300.0, p = 5e6;
    const int phase = 2;
    const double c2 = qx_trapp.tr_ct(2);
    qx_trapp.tr_ct(2) = 5.0 * c2;  // the fixed point no longer settles
    for (const bool visc : {true, false}) {
        SCOPED_TRACE(visc);
        const double v = visc ? qx_dynvisc(&t, &p, z.data(), &phase)
                              : qx_thermcond(&t, &p, z.data(), &phase);
        EXPECT_GT(v, 0.0);
        EXPECT_EQ(qx_flag.nerr, 1);
        EXPECT_EQ(qxtest::error_text(),
                  "TR_Zfac: No convergence after maximum number of iteration");
    }
    qx_trapp.tr_ct(2) = c2;
    // Methane at 2100 K: its reference correlations report the temperature range.
    start_up("C1 C2", {1.0, 0.0});
    const Comp c1 = comp({1.0, 0.0});
    const double th = 2100.0, pl = 1e5;
    EXPECT_GT(qx_thermcond(&th, &pl, c1.data(), &phase), 0.0);
    EXPECT_EQ(qx_flag.nerr, 1);
    EXPECT_EQ(qxtest::error_text(), "TC_Eq4105: Temperature out of range");
    EXPECT_GT(qx_dynvisc(&th, &pl, c1.data(), &phase), 0.0);
    EXPECT_EQ(qx_flag.nerr, 1);
    EXPECT_EQ(qxtest::error_text(), "DV_Eq4005: Temperature out of range");
}

// A component whose ideal-gas heat capacity is 4.968 cal/(mol K) has no internal part
// (lambda_i = 0): its own pair, lambda_i + lambda_i = 0, adds nothing instead of 0/0.
TEST(TrappTransport, ComponentWithoutInternalPartAddsNothing) {
    start_up("C1 C2", {0.5, 0.5});
    auto& g = qx::gd_gendat;
    g.cptype(2) = 4;  // cp = 1000 (c1 + c2 T + c3 T^2 + c4 T^3) J/(kmol K)
    for (int k = 1; k <= 10; ++k) g.cp(k, 2) = 0.0;
    g.cp(1, 2) = 4.968 * 4.1868;
    const Comp x = comp({0.6, 0.4});
    const Route r = route(300.0, 1e6, x, 2);
    EXPECT_EQ(qx_flag.nerr, 0);
    EXPECT_TRUE(std::isfinite(r.lam));
    EXPECT_GT(r.lam, 0.0);
}

}  // namespace
