// trapp_zfac_test.cpp - the TRAPP compressibility factor and the temperature derivatives of
// its mixture shape factors: methane alone against its own equation, the fixed point's
// passes and reports, the refused inputs, a natural gas against Peng-Robinson, the
// derivatives against differences at constant density, and the front end's density.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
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

// ---- Methane alone is its own reference ---------------------------------------------------

struct RefState {
    const char* what;
    double t, p;
    int phase;
};
const RefState METHANE_STATES[] = {
    {"gas 300 K, 5 MPa", 300.0, 5e6, 2},
    {"dilute gas 250 K, 0.1 MPa", 250.0, 1e5, 2},
    {"supercritical 250 K, 20 MPa", 250.0, 2e7, 2},
    {"liquid 120 K, 5 MPa", 120.0, 5e6, 1},
};

TEST(TrappZfac, MethaneAloneIsItsOwnEquation) {
    start_up("C1 C2", {1.0, 0.0});
    const Comp z = comp({1.0, 0.0});
    for (const RefState& s : METHANE_STATES) {
        SCOPED_TRACE(s.what);
        const double zt = trapp_z(s.t, s.p, z, s.phase);
        EXPECT_EQ(qx_flag.nerr, 0);
        EXPECT_NEAR(zt, methane_z(s.t, s.p, s.phase), 1e-14);
        EXPECT_DOUBLE_EQ(qx_trapp.tr_fx, 1.0);
        EXPECT_DOUBLE_EQ(qx_trapp.tr_hx, 1.0);
        qx_trapp.tr_dfxdt = qx_trapp.tr_dhxdt = 7.0;
        tr_dfxhx(&s.t, z.data());
        EXPECT_EQ(qx_trapp.tr_dfxdt, 0.0);
        EXPECT_EQ(qx_trapp.tr_dhxdt, 0.0);
    }
}

// ---- The passes of the fixed point, seen in the log --------------------------------------

class TrappTrace : public qxtest::InTempDir {};

// Pass numbers and the changes dfx, dhx of each "Iteration nr." block of the log.
struct Pass {
    int n;
    double df, dh;
};
std::vector<Pass> passes(const std::vector<std::string>& lines) {
    std::vector<Pass> out;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        if (lines[k].rfind(" Iteration nr. ", 0) != 0) continue;
        Pass p{std::stoi(lines[k].substr(15, 3)), 0.0, 0.0};
        std::string d = lines[k + 1];
        for (char& c : d)
            if (c == 'D') c = 'E';
        p.df = std::stod(d.substr(10, 10));
        p.dh = std::stod(d.substr(27, 10));
        out.push_back(p);
    }
    return out;
}

TEST_F(TrappTrace, MethaneConvergesInPassTwoAndAMixtureNeverInPassOne) {
    int three = 3;
    qx_print(&three);
    load_traced("C1 C2 C3 NC4 NC5");
    const double t = 300.0, p = 5e6;
    trapp_z(t, p, comp({1.0, 0.0, 0.0, 0.0, 0.0}), 2);
    const Comp gas = natural_gas();
    const double zgas = trapp_z(t, p, gas, 2);
    int zero = 0;
    qx_print(&zero);  // closes nothing; the log stays readable
    const std::vector<std::string> lines = qxtest::read_lines(log_file());
    const std::vector<Pass> all = passes(lines);
    ASSERT_GE(all.size(), 4u);
    // Methane alone: pass 1 changes by 1 (from the start at 0), pass 2 by nothing.
    EXPECT_EQ(all[0].n, 1);
    EXPECT_DOUBLE_EQ(all[0].df, 1.0);
    EXPECT_DOUBLE_EQ(all[0].dh, 1.0);
    EXPECT_EQ(all[1].n, 2);
    EXPECT_EQ(all[1].df, 0.0);
    EXPECT_EQ(all[1].dh, 0.0);
    // The gas: passes 1..n, the last one the first whose changes are both below 1e-7.
    const std::vector<Pass> g(all.begin() + 2, all.end());
    ASSERT_GE(g.size(), 3u);
    for (std::size_t k = 0; k < g.size(); ++k) {
        EXPECT_EQ(g[k].n, static_cast<int>(k) + 1);
        const bool below = g[k].df < 1e-7 && g[k].dh < 1e-7;
        EXPECT_EQ(below, k + 1 == g.size()) << "pass " << k + 1;
    }
    // The entry and result lines of the gas's call.
    auto has = [&](const std::string& s) {
        for (const std::string& l : lines)
            if (l == s) return true;
        return false;
    };
    EXPECT_TRUE(has(R"( Enter "TR_Zfac" with)"));
    EXPECT_TRUE(has(R"(   "T"     =     0.30000D+03)"));
    EXPECT_TRUE(has(R"(   "phase" =   2)"));
    EXPECT_TRUE(has(R"(   "Z" =     0.70000D+00    0.12000D+00    0.80000D-01    0.60000D-01    0.40000D-01)"));
    char zline[80];
    std::snprintf(zline, sizeof zline, " \"TR_Zfac\" for phase   2 Zfac = %s",
                  fortran_d(zgas, 5).c_str());
    EXPECT_TRUE(has(zline)) << zline;
}

// ---- Reports of the fixed point ------------------------------------------------------------

TEST(TrappZfac, DerivativeSwitchesAreReportedInOrderAndZIsStillReturned) {
    start_up("C1 C2 C3 NC4 NC5", natural_gas_list());
    const Comp z = natural_gas();
    const double t = 300.0, p = 5e6;
    const double z0 = trapp_z(t, p, z, 2);
    ASSERT_EQ(qx_flag.nerr, 0);
    struct Case {
        int nt, np, nz;
        std::vector<std::string> texts;
    };
    const std::string T = "TR_Zfac: Temperature derivatives not included yet",
                      P = "TR_Zfac: Pressure derivatives not included yet",
                      X = "TR_Zfac: Composition derivatives not included yet";
    const Case cases[] = {{1, 1, 1, {T, P, X}}, {-1, 0, 2, {T, X}}, {0, 1, 0, {P}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nt << " " << c.np << " " << c.nz);
        std::vector<double> res(qx::NRES, -5.0);
        qx_reseterrstat();
        tr_zfac(&t, &p, z.data(), &TWO, res.data(), &c.nt, &c.np, &c.nz, column(7));
        EXPECT_EQ(res[0], z0);
        EXPECT_EQ(res[1], -5.0);
        EXPECT_EQ(res[2], -5.0);
        ASSERT_EQ(qx_flag.nerr, static_cast<int>(c.texts.size()));
        for (int k = 1; k <= qx_flag.nerr; ++k) EXPECT_EQ(qx_flag.errcode(k), 1);
        EXPECT_EQ(qxtest::error_text(), c.texts.back());
    }
}

TEST(TrappZfac, TwentyPassesWithoutConvergenceGiveOneReportAndTheLastZ) {
    start_up("C1 C2 C3 NC4 NC5", natural_gas_list());
    // A theta five times as steep in ln T makes the fixed point oscillate without diverging.
    const double c2 = qx_trapp.tr_ct(2);
    qx_trapp.tr_ct(2) = 5.0 * c2;
    for (const auto& [t, phase] : {std::pair{300.0, 2}, std::pair{150.0, 1}}) {
        SCOPED_TRACE(phase);
        qx_reseterrstat();
        const double zt = trapp_z(t, 5e6, natural_gas(), phase);
        EXPECT_EQ(qx_flag.nerr, 1);
        EXPECT_EQ(qx_flag.errcode(1), 1);
        EXPECT_EQ(qxtest::error_text(),
                  "TR_Zfac: No convergence after maximum number of iteration");
        // Z of pass 20: p h_x V0/(R T) with the block's factors of that pass.
        EXPECT_TRUE(std::isfinite(zt) && zt > 0.0);
        const double t0 = t / qx_trapp.tr_fx, p0 = 5e6 * qx_trapp.tr_hx / qx_trapp.tr_fx;
        const double z0 = methane_z(t0, p0, phase);
        EXPECT_NEAR(zt, z0 * t0 / p0 * 5e6 * qx_trapp.tr_hx / t, 1e-12);
    }
    qx_trapp.tr_ct(2) = c2;
}

// The model's refusals: error type 1 from "TR_Zfac", Z = 0 and the block as it was.
TEST(TrappZfac, RefusedInputs) {
    const Refusal cases[] = {
        {"no reference correlation", "C1 C2", {0.5, 0.5},
         [] { qx_ms.ms_methsel(2, 7) = 0; }, "No reference component. Callet QX_InitTRAPP"},
        {"reference position 0", "C1 C2", {0.5, 0.5}, [] { qx_ms.tr_refcomp = 0; },
         "Reference component not in the mixture"},
        {"reference after the last component", "C1 C2", {0.5, 0.5},
         [] { qx_ms.tr_refcomp = 3; }, "Reference component not in the mixture"},
        {"no mole fraction above 1e-10", "C1 C2", {1e-11, 1e-10}, [] {},
         "No mole fraction above 1e-10 in the composition"},
        {"ClF3Si has no critical volume", "C1 ClF3Si", {0.9, 0.1}, [] {},
         "No critical volume (critical Z = 0)"},
        {"F4N2, even at mole fraction 0", "C1 F4N2", {1.0, 0.0}, [] {},
         "No critical volume (critical Z = 0)"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        start_up(c.ids, {0.5, 0.5});
        c.spoil();
        qx_trapp.tr_fx = qx_trapp.tr_hx = -3.0;
        qx_trapp.tr_f(1) = -3.0;
        std::vector<double> res(qx::NRES, -5.0);
        const Comp z = comp(c.z);
        const double t = 300.0, p = 1e6;
        qx_reseterrstat();
        tr_zfac(&t, &p, z.data(), &TWO, res.data(), &ZERO, &ZERO, &ZERO, column(7));
        EXPECT_EQ(res[0], 0.0);
        EXPECT_EQ(qx_flag.nerr, 1);
        EXPECT_EQ(qx_flag.errcode(1), 1);
        EXPECT_EQ(qxtest::error_text(), std::string("TR_Zfac: ") + c.text);
        EXPECT_EQ(qx_trapp.tr_fx, -3.0);
        EXPECT_EQ(qx_trapp.tr_hx, -3.0);
        EXPECT_EQ(qx_trapp.tr_f(1), -3.0);
    }
}

TEST(TrappDfxhx, RefusesAReferenceOutsideTheMixtureAndAComponentWithoutCriticalVolume) {
    for (const char* ids : {"C1 F4N2", "C1 C2"}) {
        SCOPED_TRACE(ids);
        start_up(ids, {0.5, 0.5});
        if (std::string(ids) == "C1 C2") qx_ms.tr_refcomp = 5;
        qx_trapp.tr_dfxdt = qx_trapp.tr_dhxdt = 7.0;
        qx_reseterrstat();
        const Comp z = comp({0.5, 0.5});
        const double t = 300.0;
        tr_dfxhx(&t, z.data());
        EXPECT_EQ(qx_flag.nerr, 1);
        EXPECT_EQ(qx_flag.errcode(1), 1);
        EXPECT_EQ(qxtest::error_text().rfind("TR_Dfxhx: ", 0), 0u);
        EXPECT_EQ(qx_trapp.tr_dfxdt, 0.0);
        EXPECT_EQ(qx_trapp.tr_dhxdt, 0.0);
    }
}

// ---- Worked values and the place of the reference ----------------------------------------

// Self-generated regression values (this implementation, databank methane 32-term set 1),
// pinned so that a change of a shape-factor coefficient or of the mixing shows.
TEST(TrappZfac, NaturalGasWorkedValues) {
    struct Case {
        double t, p;
        int phase;
        double z, fx, hx;
    };
    const Case cases[] = {
        {300.0, 5e6, 2, 0.758431432179, 1.32360141642, 1.3256070548},
        {150.0, 5e6, 1, 0.191713223758, 1.37509522858, 1.28123943182},
        {250.0, 15e6, 2, 0.465485472758, 1.33995644234, 1.29091558118},
    };
    start_up("C1 C2 C3 NC4 NC5", natural_gas_list());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(trapp_z(c.t, c.p, natural_gas(), c.phase), c.z, 1e-10);
        EXPECT_NEAR(qx_trapp.tr_fx, c.fx, 1e-10);
        EXPECT_NEAR(qx_trapp.tr_hx, c.hx, 1e-10);
    }
}

// The mixture's Z does not depend on where the reference stands in the component list.
TEST(TrappZfac, ReferenceAtAnyPosition) {
    const double t = 250.0, p = 4e6;
    start_up("C1 C3 N2", {0.6, 0.3, 0.1});
    const double first = trapp_z(t, p, comp({0.6, 0.3, 0.1}), 2);
    start_up("C3 N2 C1", {0.3, 0.1, 0.6});
    ASSERT_EQ(qx_ms.tr_refcomp, 3);
    const double last = trapp_z(t, p, comp({0.3, 0.1, 0.6}), 2);
    EXPECT_EQ(qx_flag.nerr, 0);
    EXPECT_NEAR(last, first, 1e-12);
}

// ---- Which components take part ------------------------------------------------------------

TEST(TrappZfac, TraceAmountsAndComponentsOutsideTheActiveRangeAreLeftOut) {
    start_up("C1 C2 C3", {0.7, 0.3, 0.0});
    const double t = 280.0, p = 3e6;
    const double z_pair = trapp_z(t, p, comp({0.7, 0.3, 0.0}), 2);
    // A mole fraction at or below 1e-10 is left out of the mixing altogether.
    EXPECT_EQ(trapp_z(t, p, comp({0.7, 0.3, 1e-10}), 2), z_pair);
    EXPECT_NE(trapp_z(t, p, comp({0.7, 0.3, 1e-9}), 2), z_pair);
    // Outside the active range, whatever the mole fraction.
    const int one = 1, two = 2;
    qx_lowhigh(&one, &two);
    EXPECT_EQ(trapp_z(t, p, comp({0.7, 0.3, 0.5}), 2), z_pair);
    EXPECT_EQ(qx_flag.nerr, 0);
}

// ---- Densities against independent equations --------------------------------------------

// A pure component by TRAPP against the component's own 32-term MBWR equation (Younglove
// and Ely, J. Phys. Chem. Ref. Data 16 (1987) 577, the databank's published rows for C2, C3,
// NC4): the shape factors map it onto methane within a per cent away from its critical
// point (ethane at 300 K is at 0.98 Tc).
TEST(TrappZfac, PureComponentsNearTheirOwnEquations) {
    struct Case {
        const char* what;
        int c;
        double t, p;
        int phase;
        double tol;
    };
    const Case cases[] = {
        {"ethane vapour 250 K, 1 MPa", 2, 250.0, 1e6, 2, 0.01},
        {"ethane near critical 300 K, 5 MPa", 2, 300.0, 5e6, 2, 0.02},
        {"ethane liquid 200 K, 5 MPa", 2, 200.0, 5e6, 1, 0.01},
        {"ethane liquid 150 K, 1 MPa", 2, 150.0, 1e6, 1, 0.01},
        {"propane liquid 250 K, 5 MPa", 3, 250.0, 5e6, 1, 0.01},
        {"propane gas 300 K, 0.1 MPa", 3, 300.0, 1e5, 2, 0.01},
        {"n-butane liquid 300 K, 1 MPa", 4, 300.0, 1e6, 1, 0.01},
    };
    start_up("C1 C2 C3 NC4", {0.25, 0.25, 0.25, 0.25});
    const int eq = 5202, set = 1, prop = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> x(4, 0.0);
        x[c.c - 1] = 1.0;
        const double zt = trapp_z(c.t, c.p, comp(x), c.phase);
        int status = 0;
        const int point = qx_corrpoint(&eq, &set, &prop, &c.c, &status);
        ASSERT_GT(point, 0);
        double res[3] = {0.0, 0.0, 0.0};
        mb_zfac(&c.t, &c.p, &c.c, &c.phase, res, &ZERO, &ZERO, &point);
        EXPECT_EQ(qx_flag.nerr, 0);
        EXPECT_NEAR(zt / res[0], 1.0, c.tol) << zt << " " << res[0];
    }
}

// TRAPP and Peng-Robinson are independent models of the same fluid: their densities of one
// phase of a natural gas agree within a few per cent. Peng-Robinson without volume shift
// puts light-hydrocarbon liquids 5 to 12 % too dense (its pure ethane, propane and methane
// against their own equations), hence the wider margin of the liquids.
TEST(TrappZfac, NaturalGasDensityNearPengRobinson) {
    struct Case {
        const char* what;
        double t, p;
        int phase;
        double tol;
    };
    const Case cases[] = {
        {"vapour 300 K, 5 MPa", 300.0, 5e6, 2, 0.05},
        {"vapour 250 K, 1 MPa", 250.0, 1e6, 2, 0.05},
        {"dense gas 320 K, 15 MPa", 320.0, 15e6, 2, 0.05},
        {"liquid 150 K, 5 MPa", 150.0, 5e6, 1, 0.08},
        {"liquid 120 K, 1 MPa", 120.0, 1e6, 1, 0.08},
    };
    start_up("C1 C2 C3 NC4 NC5", natural_gas_list());
    const Comp z = natural_gas();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use_trapp_density();
        const double d_trapp = qx_density(&c.t, &c.p, z.data(), &c.phase);
        EXPECT_EQ(qx_errstat(), 0);
        use_peng_robinson_density();
        const double d_pr = qx_density(&c.t, &c.p, z.data(), &c.phase);
        EXPECT_EQ(qx_errstat(), 0);
        EXPECT_NEAR(d_trapp / d_pr, 1.0, c.tol) << d_trapp << " " << d_pr;
        if (c.phase == 1) {
            EXPECT_LT(d_trapp, d_pr);
        }
    }
}

// ---- Derivatives at constant density -------------------------------------------------------

// f_x and h_x at temperature t and the molar density d (kmol/m3): tr_zfac at the pressure
// that gives d, found by a secant in ln p.
struct Factors {
    double fx, hx;
};
Factors factors_at_density(double t, double d, const Comp& z, int phase, double p_start) {
    auto density = [&](double p) { return p / (qx::R_GAS * trapp_z(t, p, z, phase) * t); };
    double p0 = p_start, p1 = p_start * 1.001;
    double g0 = std::log(density(p0) / d), g1 = std::log(density(p1) / d);
    for (int k = 0; k < 60 && std::fabs(g1) > 1e-14; ++k) {
        const double p2 = std::exp(std::log(p1) - g1 * (std::log(p1) - std::log(p0)) / (g1 - g0));
        p0 = p1;
        g0 = g1;
        p1 = p2;
        g1 = std::log(density(p1) / d);
    }
    EXPECT_LT(std::fabs(g1), 1e-12);
    trapp_z(t, p1, z, phase);
    return {qx_trapp.tr_fx, qx_trapp.tr_hx};
}

TEST(TrappDfxhx, MatchesCentralDifferencesAtConstantDensity) {
    struct Case {
        const char* what;
        const char* ids;
        std::vector<double> z;
        double t, p;
        int phase;
    };
    const Case cases[] = {
        {"natural gas, vapour", "C1 C2 C3 NC4 NC5", natural_gas_list(), 300.0, 5e6, 2},
        {"natural gas, liquid", "C1 C2 C3 NC4 NC5", natural_gas_list(), 150.0, 5e6, 1},
        // Reduced volumes inside their bounds (1.3 to 1.4).
        {"natural gas, dense vapour", "C1 C2 C3 NC4 NC5", natural_gas_list(), 300.0, 10e6, 2},
        // Nitrogen at 300 K: its reduced temperature is held at 2.
        {"nitrogen and propane, vapour", "C1 N2 C3", {0.2, 0.5, 0.3}, 300.0, 3e6, 2},
        // A dense liquid of heavy components: reduced volumes at their lower bound.
        {"heavy liquid", "C1 NC5 NC8", {0.1, 0.4, 0.5}, 300.0, 2e6, 1},
        // Every reduced temperature held at 2: f_x and h_x do not move at constant density.
        {"hot nitrogen and ethane", "C1 N2 C2", {0.1, 0.5, 0.4}, 800.0, 5e6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start_up(c.ids, c.z);
        const Comp z = comp(c.z);
        const double zf = trapp_z(c.t, c.p, z, c.phase);
        ASSERT_EQ(qx_flag.nerr, 0);
        tr_dfxhx(&c.t, z.data());
        ASSERT_EQ(qx_flag.nerr, 0);
        const double dfx = qx_trapp.tr_dfxdt, dhx = qx_trapp.tr_dhxdt;
        const double d = c.p / (qx::R_GAS * zf * c.t), dt = 0.5;
        const Factors up = factors_at_density(c.t + dt, d, z, c.phase, c.p);
        const Factors dn = factors_at_density(c.t - dt, d, z, c.phase, c.p);
        const double dfx_fd = (up.fx - dn.fx) / (2 * dt), dhx_fd = (up.hx - dn.hx) / (2 * dt);
        EXPECT_NEAR(dfx, dfx_fd, 1e-4 * std::fabs(dfx_fd) + 1e-10);
        EXPECT_NEAR(dhx, dhx_fd, 1e-4 * std::fabs(dhx_fd) + 1e-10);
        if (c.t < 800.0) {
            EXPECT_GT(std::fabs(dfx_fd), 1e-5);
        }
    }
}

// ---- The front end: compressibility factor and density by TRAPP --------------------------

TEST(TrappFrontEnd, DensityOfBothPhasesAfterTheStartUp) {
    start_up("C1 C2 C3 NC4 NC5", natural_gas_list());
    const Comp z = natural_gas();
    for (const auto& [t, phase] : {std::pair{300.0, 2}, std::pair{150.0, 1}}) {
        SCOPED_TRACE(phase);
        const double p = 5e6;
        const double zt = trapp_z(t, p, z, phase);
        EXPECT_EQ(qx_zfac(&t, &p, z.data(), &phase), zt);
        EXPECT_EQ(qx_density(&t, &p, z.data(), &phase), p / (qx::R_GAS * zt * t));
        EXPECT_EQ(qx_errstat(), 0);
    }
}

TEST(TrappFrontEnd, DerivativeRequestsReportTheModelThenTheFailedCompressibility) {
    start_up("C1 C2 C3 NC4 NC5", natural_gas_list());
    const Comp z = natural_gas();
    const double t = 300.0, p = 5e6;
    const int one = 1;
    std::vector<double> res(qx::NRES, 0.0);
    qx_reseterrstat();
    qx_dzfac(&t, &p, z.data(), &TWO, res.data(), &one, &ZERO, &ZERO);
    ASSERT_EQ(qx_flag.nerr, 2);
    EXPECT_EQ(qx_flag.errcode(1), 1);
    EXPECT_EQ(qx_flag.errcode(2), 12);
    EXPECT_EQ(res[0], trapp_z(t, p, z, 2));
}

// A flash above the pseudo-critical pressure decides the phase from the compressibility
// factor of property number 7: with TRAPP selected it runs without any error.
TEST(TrappFrontEnd, FlashAbovePseudoCriticalPressure) {
    start_up("C1 C2 C3 NC4 NC5", natural_gas_list());
    Comp z = natural_gas(), x{}, y{};
    double tpc, ppc, acf, zpc, vpc;
    qx_pseudo(z.data(), &tpc, &ppc, &acf, &zpc, &vpc);
    const double p = 2.0 * ppc;
    for (const double t0 : {350.0, 160.0}) {
        SCOPED_TRACE(t0);
        double t = t0, w = 0.5, spec = 0.0, res[6];
        int phase = -1;
        const int opt = 1;
        qx_flash(&opt, &t, &p, x.data(), y.data(), z.data(), &w, &phase, &spec, res);
        EXPECT_EQ(qx_errstat(), 0) << qxtest::error_text();
        ASSERT_TRUE(phase == 1 || phase == 2);
        EXPECT_EQ(w, phase == 2 ? 1.0 : 0.0);
    }
}

}  // namespace
