// Tests of the single-fluid viscosity and conductivity (method 20) through the property
// routines qx_dynvisc and qx_thermcond.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transport_fixture.h"

namespace {

using namespace transporttest;

// Method 20 for property numbers 8 to 11 with the correlations eq[k] of the one component;
// the compressibility factor (6, 7) stays with SRK, as the load selects it.
void select_correlations(int visc_eq, int cond_eq, int cond_liq_set = 1) {
    int meth = 20, set = 1, status = 0, comp = 1;
    for (int prop = 8; prop <= 11; ++prop) {
        qx_mixsel(&meth, &set, &prop, &status);
        ASSERT_EQ(status, 0);
        int eq = prop <= 9 ? visc_eq : cond_eq;
        int s = prop == 10 ? cond_liq_set : 1;
        qx_corrsel(&eq, &s, &prop, &comp, &status);
        ASSERT_EQ(status, 0) << prop;
    }
    reset();
}

struct State {
    const char* what;
    int phase;
    double t, p;
};

// The viscosity and conductivity of a phase are the correlation's values at the density of
// that phase by the model of its compressibility factor; a gas near atmospheric pressure
// gets the published dilute-gas values (propane at 300 K, 0.1 MPa: 8.26 uPa s, Vogel et al.
// 1998; 0.0180 W/(m K), Marsh et al. 2002).
TEST(SingleFluidTransport, PropertyRoutinesUseTheCorrelationAtThePhaseDensity) {
    load("C3");
    select_correlations(4006, 4106);
    const Comp z = comp({1.0});
    const State states[] = {
        {"liquid 250 K, 2 MPa", 1, 250.0, 2e6},
        {"vapour 300 K, 0.1 MPa", 2, 300.0, 1e5},
        {"vapour 400 K, 4 MPa", 2, 400.0, 4e6},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.what);
        const double d = qx_density(&s.t, &s.p, z.data(), &s.phase);
        double parts[3];
        const int comp1 = 1;
        const int visc = point(4006, 1, 8, 1), cond = point(4106, 1, 10, 1);
        const double eta = dv_eq4006(&s.t, &s.p, &d, &comp1, &visc, parts);
        const double lambda = tc_eq4106(&s.t, &d, &comp1, &cond, parts);
        plant_error();
        EXPECT_EQ(qx_dynvisc(&s.t, &s.p, z.data(), &s.phase), eta);
        EXPECT_EQ(nerr(), 0) << errtext();
        EXPECT_EQ(qx_thermcond(&s.t, &s.p, z.data(), &s.phase), lambda);
        EXPECT_EQ(nerr(), 0) << errtext();
    }
    const double t = 300.0, p = 1e5;
    const int vap = 2;
    EXPECT_NEAR(qx_dynvisc(&t, &p, z.data(), &vap), 8.26e-6, 0.01 * 8.26e-6);
    EXPECT_NEAR(qx_thermcond(&t, &p, z.data(), &vap), 0.0180, 0.02 * 0.0180);
    // The liquid is denser and more viscous than the gas.
    const double tl = 250.0, pl = 2e6;
    const int liq = 1;
    EXPECT_GT(qx_dynvisc(&tl, &pl, z.data(), &liq), 10.0 * qx_dynvisc(&t, &p, z.data(), &vap));
}

// The correlation is the one selected for the property number: the liquid conductivity of
// set 2 (Celsius) gives the value of set 1 at 273.75 K; the vapour column is not used.
TEST(SingleFluidTransport, EachPhaseUsesItsOwnColumn) {
    load("C3");
    select_correlations(4001, 4101, 2);
    const Comp z = comp({1.0});
    const double t = 273.75, p = 1e6;
    const int liq = 1, vap = 2, kelvin = point(4101, 1, 10, 1), gas = point(4101, 1, 11, 1),
              visc_liq = point(4001, 1, 8, 1), visc_gas = point(4001, 1, 9, 1);
    EXPECT_NEAR(qx_thermcond(&t, &p, z.data(), &liq), tc_eq4101(&t, &kelvin), 1e-9);
    EXPECT_EQ(qx_thermcond(&t, &p, z.data(), &vap), tc_eq4101(&t, &gas));
    EXPECT_EQ(qx_dynvisc(&t, &p, z.data(), &liq), dv_eq4001(&t, &visc_liq));
    EXPECT_EQ(qx_dynvisc(&t, &p, z.data(), &vap), dv_eq4001(&t, &visc_gas));
    EXPECT_EQ(nerr(), 0) << errtext();
}

// Method 20 serves one fluid: with two active components the correlation refuses (type 1,
// 0). A failed density is reported and stays counted with the correlation's own reports.
TEST(SingleFluidTransport, FailuresAreReportedAndKept) {
    load("C3 C1");
    int meth = 20, set = 1, status = 0, prop = 8, eq = 4006, pos = 1;
    qx_mixsel(&meth, &set, &prop, &status);
    qx_corrsel(&eq, &set, &prop, &pos, &status);
    const Comp z = comp({1.0, 0.0});
    const double t = 250.0, p = 2e6;
    const int liq = 1;
    EXPECT_EQ(qx_dynvisc(&t, &p, z.data(), &liq), 0.0);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(errtext(), cut("DV_DynVisc: The correlation is only valid for single components"));

    const int one = 1;
    qx_lowhigh(&one, &one);
    qx::qx_ms.ms_methsel(1, 6) = 0;  // no model for the liquid's compressibility factor
    const double t_hot = 700.0;      // outside the correlation's range as well
    qx_dynvisc(&t_hot, &p, z.data(), &liq);
    EXPECT_EQ(qx::qx_flag.errcode(1), 10) << errtext();
    EXPECT_GE(nerr(), 3);
    EXPECT_EQ(errtext(), "DV_Eq4006: Temperature out of range");
}

}  // namespace
