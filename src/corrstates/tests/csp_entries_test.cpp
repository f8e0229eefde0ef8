// Corresponding states with shape factors (method 10): the property entries, their
// derivative slots and MethSel columns, the entries without a model, and a natural gas
// through the front end against Peng-Robinson and thermodynamic consistency.
#include <gtest/gtest.h>

#include <functional>

#include "csp_fixture.h"

namespace {

using namespace csptest;
using qx::qx_flag;

class CspEntries : public ::testing::Test {
protected:
    void SetUp() override { qxtest::quiet(); }
};

// A natural gas (mole fractions) and gas states of pipeline and processing conditions.
const std::string GAS = "C1 C2 C3 N2 CO2";
const Comp GAS_Z = comp({0.85, 0.07, 0.03, 0.03, 0.02});
struct State {
    double t, p;
    int phase;
};
const State GAS_STATES[] = {{280.0, 5.0e6, 2}, {300.0, 10.0e6, 2}, {250.0, 7.0e6, 2},
                            {250.0, 1.0e5, 2}};

// Entropy, residual Gibbs energy, K-values and pseudo-critical constants have no model in
// this method: each entry writes its line, reports error type 13, writes no output and
// returns; the process goes on and the model still computes afterwards.
TEST_F(CspEntries, EntriesWithoutAModelReportAndReturn) {
    start("C1 C2");
    const double t = 250.0, p = 2e6;
    const int ph = 2, one = 1;
    const Comp z = comp({0.5, 0.5});
    std::vector<double> r = sentinel(qx::NKVL);
    double pc[5] = {SENTINEL, SENTINEL, SENTINEL, SENTINEL, SENTINEL};
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string line, text;
    };
    const std::vector<Case> cases = {
        {"entropy",
         [&] { cs_entropy(&t, &p, z.data(), &ph, r.data(), &one, &one, &one, column(5)); },
         " Inne i CS_Entropy, det burde du ikke\n", "CS_Entropy: No entropy in the CSP-equation"},
        {"gres", [&] { cs_gres(&t, &p, z.data(), &ph, r.data(), &one, &one, &one, column(1)); },
         " Inne i CS_Gres, det burde du ikke\n",
         "CS_Gres: No residual Gibbs energy in the CSP-equation"},
        {"kvalue",
         [&] {
             cs_kvalue(&t, &p, z.data(), z.data(), r.data(), &one, &one, &one, &one, column(1));
         },
         " Inne i CS_Kvalue, det burde du ikke\n", "CS_Kvalue: No K-values in the CSP-equation"},
        {"pseudo", [&] { cs_pseudo(z.data(), &pc[0], &pc[1], &pc[2], &pc[3], &pc[4], column(1)); },
         " Inne i CS_Pseudo, det burde du ikke\n",
         "CS_Pseudo: No pseudo-critical constants in the CSP-equation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qx_reseterrstat();
        testing::internal::CaptureStdout();
        c.call();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_EQ(qx_flag.nerr, 1);
        EXPECT_EQ(qx_errstat(), 13);
        EXPECT_EQ(errtext(), c.text);
    }
    for (double x : r) ASSERT_EQ(x, SENTINEL);
    for (double x : pc) ASSERT_EQ(x, SENTINEL);

    // Through the front end: method 10 selected for the vapour entropy.
    const int csp = 10, prop = 5;
    int status = 0;
    qx_mixsel(&csp, &one, &prop, &status);
    testing::internal::CaptureStdout();
    qx_entropy(&t, &p, z.data(), &ph);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(qx_errstat(), 13);
    qx_reseterrstat();
    EXPECT_GT(csp_z(t, p, z, ph), 0.0);
    EXPECT_EQ(qx_flag.nerr, 0) << errtext();
}

// Requested derivative slots hold the mixture's own derivatives: dZ/dT and dZ/dp, and for
// the residual enthalpy Cp_res and dH_res/dp (against central differences of the entries'
// values); unrequested slots keep what they held; composition terms are refused with
// error type 13 and left as they were, the value still written.
TEST_F(CspEntries, DerivativeSlotsAreTheMixtures) {
    start(GAS);
    using Entry = void (*)(const double*, const double*, const double*, const int*, double*,
                           const int*, const int*, const int*, const int*);
    struct Case {
        const char* what;
        Entry entry;
        int column_offset;
    };
    const Case entries[] = {{"zfac", cs_zfac, 5}, {"enthalpy", cs_enthalpy, 1}};
    const State states[] = {{280.0, 5.0e6, 2}, {150.0, 5.0e6, 1}};
    for (const Case& e : entries)
        for (const State& s : states) {
            SCOPED_TRACE(std::string(e.what) + " " + std::to_string(s.t));
            const int* col = column(s.phase + e.column_offset);
            auto value = [&](double t, double p) {
                std::vector<double> r = sentinel();
                const int zero = 0;
                e.entry(&t, &p, GAS_Z.data(), &s.phase, r.data(), &zero, &zero, &zero, col);
                return r[0];
            };
            const double ht = 1e-3 * s.t, hp = 1e-3 * s.p;
            const double dt = (value(s.t + ht, s.p) - value(s.t - ht, s.p)) / (2 * ht);
            const double dp = (value(s.t, s.p + hp) - value(s.t, s.p - hp)) / (2 * hp);
            const int one = 1, zero = 0;
            std::vector<double> r = sentinel();
            qx_reseterrstat();
            e.entry(&s.t, &s.p, GAS_Z.data(), &s.phase, r.data(), &one, &one, &zero, col);
            EXPECT_EQ(qx_flag.nerr, 0) << errtext();
            EXPECT_DOUBLE_EQ(r[0], value(s.t, s.p));
            EXPECT_LT(reldiff(r[1], dt), 1e-5);
            EXPECT_LT(reldiff(r[2], dp), 1e-5);
            EXPECT_EQ(r[3], SENTINEL);

            r = sentinel();
            e.entry(&s.t, &s.p, GAS_Z.data(), &s.phase, r.data(), &zero, &zero, &one, col);
            EXPECT_EQ(qx_errstat(), 13);
            EXPECT_EQ(errtext().substr(errtext().find(':')),
                      ": No composition derivatives in the CSP-equation");
            EXPECT_DOUBLE_EQ(r[0], value(s.t, s.p));
            for (int k = 1; k < 3 + 5; ++k) EXPECT_EQ(r[k], SENTINEL) << k;
        }
}

// The reference alone: its own residual enthalpy, and as residual heat capacity (a central
// difference of the mixture's value) the reference equation's own analytic Cp_res.
TEST_F(CspEntries, ReferenceAloneGivesItsOwnEnthalpy) {
    start("C1 C2");
    const Comp z = comp({1.0, 0.0});
    for (const State& s : {State{250.0, 2.0e6, 2}, State{120.0, 1.0e6, 1}, State{300.0, 20e6, 2}}) {
        SCOPED_TRACE(s.t);
        std::vector<double> r = sentinel();
        const int one = 1, zero = 0;
        cs_enthalpy(&s.t, &s.p, z.data(), &s.phase, r.data(), &one, &zero, &zero,
                    column(s.phase + 1));
        const auto ref = mb_h(s.t, s.p, s.phase, 1);
        EXPECT_LT(reldiff(r[0], ref[0]), 1e-12);
        EXPECT_LT(reldiff(r[1], ref[1]), 1e-5);
        EXPECT_EQ(r[2], SENTINEL);
    }
}

// Each entry reads its own MethSel columns: the reference's compressibility correlation
// comes from column phase+5 whatever column the caller passes, the enthalpy correlation
// from entry 2 of column phase+1, the interaction factors from entry 1 of the caller's
// column.
TEST_F(CspEntries, EachEntryReadsItsOwnColumns) {
    start("C1 C2");
    const Comp z = comp({0.6, 0.4});
    const double t = 200.0, p = 3.0e6;
    const int ph = 1;
    const double z_base = csp_z(t, p, z, ph), h_base = csp_h(t, p, z, ph);
    const int liquid_h = ph + 1, liquid_z = ph + 5;
    int status = 0;
    const int eq = 5202, set1 = 1, set2 = 2, ref = 1;
    // Another methane equation for the liquid enthalpy only.
    qx_refsel(&eq, &set2, &liquid_h, &ref, &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(csp_z(t, p, z, ph), z_base);
    const double h_set2 = csp_h(t, p, z, ph);
    EXPECT_GT(std::fabs(h_set2 / h_base - 1.0), 1e-4);
    // The liquid compressibility column changes the enthalpy too, through the conformal
    // state, and cs_zfac takes it even when handed the enthalpy column.
    qx_refsel(&eq, &set1, &liquid_h, &ref, &status);
    qx_refsel(&eq, &set2, &liquid_z, &ref, &status);
    const double z_set2 = csp_z(t, p, z, ph);
    EXPECT_GT(std::fabs(z_set2 / z_base - 1.0), 1e-4);
    EXPECT_NE(csp_h(t, p, z, ph), h_base);
    std::vector<double> r = sentinel();
    const int zero = 0;
    cs_zfac(&t, &p, z.data(), &ph, r.data(), &zero, &zero, &zero, column(liquid_h));
    EXPECT_EQ(r[0], z_set2);
    qx_refsel(&eq, &set1, &liquid_z, &ref, &status);
    // Interaction factors of the enthalpy column's MixMaster row.
    auto& md = qx::qx_md;
    const int row = qx::qx_ms.ms_methsel(1, liquid_h);
    ASSERT_GT(qx::qx_mm.mm_ndata(row), 0);
    const int l = qx::qx_mm.mm_data(row);
    md.md_const(l) *= 1.1;
    EXPECT_NE(csp_h(t, p, z, ph), h_base);
    EXPECT_NE(csp_z(t, p, z, ph), z_base);
    EXPECT_EQ(qx_flag.nerr, 0) << errtext();
}

// A natural gas by method 10 from the start-up: density within 4 % of Peng-Robinson's, and
// residual enthalpy within 10 % (at these states Peng-Robinson's residual enthalpy of pure
// methane itself lies 9 to 11 % above the methane equation's, self-measured).
TEST_F(CspEntries, NaturalGasAgainstPengRobinson) {
    start(GAS);
    struct Values {
        double rho, hres;
    };
    auto values = [](const State& s) {
        const double rho = qx_density(&s.t, &s.p, GAS_Z.data(), &s.phase);
        EXPECT_EQ(qx_flag.nerr, 0) << errtext();
        std::vector<double> h(NRES), hid(NRES);
        const int zero = 0;
        qx_denthalpy(&s.t, &s.p, GAS_Z.data(), &s.phase, h.data(), &zero, &zero, &zero);
        qx_hidmix(&s.t, &s.p, GAS_Z.data(), hid.data(), &zero, &zero, &zero);
        return Values{rho, h[0] - hid[0]};
    };
    std::vector<Values> csp;
    for (const State& s : GAS_STATES) {
        SCOPED_TRACE(s.t);
        csp.push_back(values(s));
        // The density is p/(R Z T) with the model's Z.
        const double zf = csp_z(s.t, s.p, GAS_Z, s.phase);
        EXPECT_LT(reldiff(csp.back().rho, s.p / (R * zf * s.t)), 1e-12);
    }
    const int pr = 5, one = 1;
    int status = 0;
    for (int k = 1; k <= 7; ++k) qx_mixsel(&pr, &one, &k, &status);
    for (std::size_t i = 0; i < std::size(GAS_STATES); ++i) {
        const State& s = GAS_STATES[i];
        SCOPED_TRACE(s.t);
        const Values v = values(s);
        EXPECT_LT(reldiff(csp[i].rho, v.rho), 0.04);
        EXPECT_LT(reldiff(csp[i].hres, v.hres), 0.10);
    }
}

// Through the front end: dZ/dT and dZ/dp of qx_dzfac and the heat capacity of qx_cp match
// differences of the values themselves (central, Richardson-extrapolated). Near the
// pseudo-critical region the values carry the scatter of the volume iteration's tolerance
// (about 1e-6 of them), which bounds what a difference of them can resolve; the states
// keep clear of the temperatures where a reduced volume reaches its bound (the model has
// a kink there).
TEST_F(CspEntries, FrontEndDerivativesMatchDifferences) {
    start(GAS);
    struct Case {
        State s;
        double tol;
    };
    const Case cases[] = {{GAS_STATES[0], 1e-5}, {GAS_STATES[1], 1e-4},
                          {State{150.0, 5.0e6, 1}, 1e-5}, {State{249.0, 7.0e6, 2}, 1e-3}};
    auto diff = [](const std::function<double(double)>& f, double x) {
        auto d = [&](double h) { return (f(x + h) - f(x - h)) / (2 * h); };
        const double h = 2e-3 * x;
        return (4 * d(h / 2) - d(h)) / 3;
    };
    for (const Case& c : cases) {
        const State& s = c.s;
        SCOPED_TRACE(s.t);
        auto zval = [&](double t, double p) {
            std::vector<double> r(NRES);
            const int zero = 0;
            qx_dzfac(&t, &p, GAS_Z.data(), &s.phase, r.data(), &zero, &zero, &zero);
            return r[0];
        };
        std::vector<double> r(NRES);
        const int one = 1, zero = 0;
        qx_dzfac(&s.t, &s.p, GAS_Z.data(), &s.phase, r.data(), &one, &one, &zero);
        EXPECT_LT(reldiff(r[1], diff([&](double t) { return zval(t, s.p); }, s.t)), c.tol);
        EXPECT_LT(reldiff(r[2], diff([&](double p) { return zval(s.t, p); }, s.p)), c.tol);
        const double cp = qx_cp(&s.t, &s.p, GAS_Z.data(), &s.phase);
        EXPECT_EQ(qx_flag.nerr, 0) << errtext();
        auto hval = [&](double t) { return qx_enthalpy(&t, &s.p, GAS_Z.data(), &s.phase); };
        EXPECT_LT(reldiff(cp, diff(hval, s.t)), c.tol);
    }
}

// Thermodynamic consistency of the enthalpy with the volume: (dH_res/dp)_T = v - T
// (dv/dT)_p = -R T^2 (dZ/dT)_p/p, in the gas, the dense fluid and the liquid.
TEST_F(CspEntries, EnthalpyConsistentWithTheVolume) {
    start(GAS);
    const State states[] = {{280.0, 5.0e6, 2}, {200.0, 3.0e6, 2}, {350.0, 20.0e6, 2},
                            {150.0, 5.0e6, 1}, {120.0, 1.0e6, 1}};
    for (const State& s : states) {
        SCOPED_TRACE(std::to_string(s.t) + " K " + std::to_string(s.p) + " Pa");
        const int one = 1, zero = 0;
        std::vector<double> zr = sentinel(), hr = sentinel();
        cs_zfac(&s.t, &s.p, GAS_Z.data(), &s.phase, zr.data(), &one, &zero, &zero,
                column(s.phase + 5));
        cs_enthalpy(&s.t, &s.p, GAS_Z.data(), &s.phase, hr.data(), &zero, &one, &zero,
                    column(s.phase + 1));
        EXPECT_LT(reldiff(hr[2], -R * s.t * s.t * zr[1] / s.p), 3e-3);
    }
    EXPECT_EQ(qx_flag.nerr, 0) << errtext();
}

}  // namespace
