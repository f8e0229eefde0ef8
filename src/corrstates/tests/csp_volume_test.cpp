// Corresponding states with shape factors: the shape-factor correlations, the one-fluid
// mixing, the conformal volume iteration and the inputs it refuses.
#include <gtest/gtest.h>

#include <functional>

#include "corrstates/refdat_inc.h"
#include "csp_fixture.h"

namespace {

using namespace csptest;
using qx::qx_basic;
using qx::qx_fh;
using qx::qx_flag;
using qx::qx_reduseed;

class Csp : public ::testing::Test {
protected:
    void SetUp() override { qxtest::quiet(); }
};

// Loads with print level 1 (the log opens), then traces the model's iterations (level 3).
class CspLog : public qxtest::InTempDir {
protected:
    void load_traced(const std::string& ids) {
        qxtest::quiet();
        int one = 1, three = 3, n = 1;
        for (char c : ids) n += c == ' ';
        qx_print(&one);
        qxtest::load(ids, n);
        start(ids, "C1", 1, 1);
        qx_print(&three);
    }
};

// Worked values of the correlations with the shape constants (computed by hand from the
// published form); equal acentric factors give theta = 1 and phi = Zc_r/Zc.
TEST(ShapeFactors, CorrelationValues) {
    struct Case {
        double tr, vr, w, wref, zc, zcref, theta, phi;
    };
    const Case cases[] = {
        {0.8, 1.2, 0.2, 0.0115, 0.27, 0.2862, 1.0186333792177233, 1.0925135680057059},
        {1.5, 0.6, 0.1, 0.0115, 0.28, 0.2862, 0.9774704208060107, 1.0131668059928065},
        {2.0, 2.0, 0.3, 0.04, 0.25, 0.29, 0.901722625883114, 1.0315975135245952},
        {0.7, 1.7, 0.1, 0.1, 0.25, 0.29, 1.0, 0.29 / 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tr);
        EXPECT_NEAR(theta(&c.tr, &c.vr, &c.w, &c.wref), c.theta, 1e-14);
        EXPECT_NEAR(phi(&c.tr, &c.vr, &c.w, &c.wref, &c.zc, &c.zcref), c.phi, 1e-14);
    }
    // The table is stored column by column: a1, b1, a2, b2, ...
    EXPECT_EQ(qx::qx_shapefact.shape.data()[0], 0.0892);
    EXPECT_EQ(qx::qx_shapefact.shape.data()[1], 0.3903);
    EXPECT_EQ(qx::qx_shapefact.shape.data()[7], -0.7663);
}

// The reference alone (mole fraction 1, the other component 0) is mapped onto itself:
// theta = phi = 1, f = h = 1, T0 = T, P0 = P after a single pass, and the volume is that
// of the reference's own equation. The component at mole fraction 0 still gets its shape
// factors; a negative mole fraction keeps the entries of before.
TEST_F(CspLog, ReferenceAloneIsItsOwnConformalState) {
    load_traced("C1 C2");
    struct Case {
        double t, p;
        int phase;
        double z2;
    };
    for (const Case& c : {Case{250.0, 2.0e6, 2, 0.0}, Case{120.0, 1.0e6, 1, 0.0},
                          Case{300.0, 8.0e6, 2, -0.1}}) {
        SCOPED_TRACE(c.t);
        qx_fh.teta(2, 2) = qx_fh.fi(2, 2) = SENTINEL;
        const int passes_before = count_of(log_text(), "T0             =");
        const Comp z = comp({1.0, c.z2});
        double v = SENTINEL;
        qx_reseterrstat();
        cs_vol(&v, &c.t, &c.p, z.data(), &c.phase, column(c.phase + 5));
        EXPECT_EQ(qx_flag.nerr, 0) << errtext();
        EXPECT_EQ(qx_basic.fz0, 1.0);
        EXPECT_EQ(qx_basic.hz0, 1.0);
        EXPECT_EQ(qx_basic.t0, c.t);
        EXPECT_EQ(qx_basic.p0, c.p);
        EXPECT_EQ(qx_fh.teta(1, 1), 1.0);
        EXPECT_EQ(qx_fh.fi(1, 1), 1.0);
        const double z0 = mb_z(c.t, c.p, c.phase);
        EXPECT_DOUBLE_EQ(qx_basic.zfac0, z0);
        EXPECT_LT(reldiff(v, R * z0 * c.t / c.p), 1e-14);
        EXPECT_EQ(count_of(log_text(), "T0             =") - passes_before, 1);
        if (c.z2 == 0.0) {
            EXPECT_TRUE(std::isfinite(qx_fh.teta(2, 2)) && qx_fh.teta(2, 2) != SENTINEL);
            EXPECT_NE(qx_fh.fi(2, 2), SENTINEL);
        } else {
            EXPECT_EQ(qx_fh.teta(2, 2), SENTINEL);
            EXPECT_EQ(qx_fh.fi(2, 2), SENTINEL);
        }
    }
}

// The reduced temperature of the shape factors is held at or below 2, the reduced volume to
// [0.5, 2]; the range indicator records the unbounded reduced volume x = v/Vc (reference
// alone): negative outside the range, positive inside.
TEST_F(Csp, ReducedStateBounds) {
    start("C1");
    const double tc = qx::gd_gendat.gd_tc(1);
    const double vc = R * qx::gd_gendat.gd_zc(1) * tc / qx::gd_gendat.gd_pc(1);
    struct Case {
        const char* what;
        double t, p;
        int phase;
        double tr_expected;
        int sign_dvr;
    };
    const Case cases[] = {
        {"hot gas", 500.0, 1.0e5, 2, 2.0, -1},
        {"cold liquid", 120.0, 1.0e6, 1, 120.0 / tc, -1},
        {"dense fluid", 250.0, 15.0e6, 2, 250.0 / tc, +1},
    };
    const Comp z = comp({1.0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double v = 0.0;
        cs_vol(&v, &c.t, &c.p, z.data(), &c.phase, column(c.phase + 5));
        const double x = v / vc;
        EXPECT_DOUBLE_EQ(qx_reduseed.tr(1, 1), c.tr_expected);
        EXPECT_DOUBLE_EQ(qx_reduseed.vr(1, 1), std::min(std::max(x, 0.5), 2.0));
        EXPECT_LT(reldiff(qx_reduseed.dvr(1, 1), 100.0 * (0.5 - x) * (x - 2.0)), 1e-12);
        EXPECT_EQ(qx_reduseed.dvr(1, 1) > 0.0 ? 1 : -1, c.sign_dvr);
        EXPECT_DOUBLE_EQ(qx_reduseed.tr0, std::min(c.t / tc, 2.0));
        EXPECT_DOUBLE_EQ(qx_reduseed.vr0, qx_reduseed.vr(1, 1));
    }
    EXPECT_EQ(qx_flag.nerr, 0) << errtext();
}

// The one-fluid mixing with interaction factors from a MixData slice: a record with i > j
// lands in the upper triangle, a later record of the same pair and kind replaces the
// earlier, a record of another kind is passed over with a message, a diagonal record
// counts, and a component at mole fraction 0 stays out of f and h.
TEST_F(Csp, OneFluidMixing) {
    start("C1 C2 C3");
    auto& md = qx::qx_md;
    auto& mm = qx::qx_mm;
    constexpr int ROW = 18;  // the databank's empty row
    const int first = md.md_n + 1;
    struct Rec {
        int i, j, kind;
        double s;
    };
    const Rec recs[] = {{2, 1, 1, 0.90}, {1, 2, 1, 0.95}, {2, 1, 2, 1.05},
                        {1, 1, 2, 1.10}, {1, 2, 3, 7.00}};
    int l = first;
    for (const Rec& r : recs) {
        md.md_i(l) = r.i;
        md.md_j(l) = r.j;
        md.md_set(l) = r.kind;
        md.md_const(l) = r.s;
        ++l;
    }
    mm.mm_data(ROW) = first;
    mm.mm_ndata(ROW) = l - first;
    const int methsel[1] = {ROW};
    const Comp z = comp({0.3, 0.7, 0.0});
    const Comp faa0 = comp({1.0, 1.6, 50.0}), haa0 = comp({1.0, 8.0, 50.0});
    qx_fh.fab0(2, 1) = qx_fh.hab0(2, 1) = SENTINEL;
    qx_basic.fz0 = qx_basic.hz0 = 0.0;
    testing::internal::CaptureStdout();
    cs_vol_mix(z.data(), faa0.data(), haa0.data(), methsel);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, " Feil innlest icode\n");
    // h_ab = eta_ab ((h_a^1/3 + h_b^1/3)/2)^3, f_ab = eps_ab (f_a f_b)^1/2.
    const double h11 = 1.10, h22 = 8.0, h12 = 1.05 * 27.0 / 8.0;
    const double f11 = 1.0, f22 = 1.6, f12 = 0.95 * std::sqrt(1.6);
    const double h = 0.09 * h11 + 2 * 0.21 * h12 + 0.49 * h22;
    const double f = (0.09 * f11 * h11 + 2 * 0.21 * f12 * h12 + 0.49 * f22 * h22) / h;
    EXPECT_NEAR(qx_fh.hab0(1, 2), h12, 1e-13);
    EXPECT_NEAR(qx_fh.fab0(1, 2), f12, 1e-13);
    EXPECT_EQ(qx_fh.fab0(2, 1), SENTINEL);
    EXPECT_EQ(qx_fh.hab0(2, 1), SENTINEL);
    EXPECT_NEAR(qx_basic.hz0, h, 1e-13);
    EXPECT_NEAR(qx_basic.fz0, f, 1e-13);
    EXPECT_EQ(qx_flag.nerr, 0) << errtext();

    // Nothing with a positive mole fraction: reported, and f is left undivided.
    const Comp none = comp({0.0, 0.0, 0.0});
    qx_basic.fz0 = qx_basic.hz0 = 0.0;
    cs_vol_mix(none.data(), faa0.data(), haa0.data(), methsel);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(errtext(), "CS_Vol_Mix: No component with a positive mole fraction");
    EXPECT_EQ(qx_basic.fz0, 0.0);
}

// A volume iteration that has not settled after 15 passes ends with its two lines on
// standard output and in the log, error type 4, and the volume of the 15th pass.
TEST_F(CspLog, UnsettledVolumeIteration) {
    load_traced("C1 NC4");
    qx::gd_gendat.gd_acf(2) = 2.0;  // a shape factor far from the reference's
    const double t = 150.0, p = 5.0e6;
    const int phase = 1;
    const Comp z = comp({0.5, 0.5});
    const int passes_before = count_of(log_text(), "T0             =");
    double v = SENTINEL;
    qx_reseterrstat();
    testing::internal::CaptureStdout();
    cs_vol(&v, &t, &p, z.data(), &phase, column(6));
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string lines = " NO CONVERGENCE IN CS_Vol IN ZFAC-CALC IN CSP\n"
                              "          TEMPERATURE =  0.15000E+03 PRESSURE =  0.50000E+07\n";
    EXPECT_EQ(out, lines);
    const std::string log = log_text();
    EXPECT_NE(log.find(lines), std::string::npos);
    EXPECT_EQ(count_of(log, "T0             =") - passes_before, 15);
    EXPECT_EQ(qx_flag.nerr, 1);
    EXPECT_EQ(qx_errstat(), 4);
    EXPECT_EQ(errtext(), "CS_Vol: No convergence of the conformal state in 15 passes");
    EXPECT_DOUBLE_EQ(v, qx_basic.hz0 * R * qx_basic.zfac0 * qx_basic.t0 / qx_basic.p0);
}

// Shape factors that drive f or h to zero or below (an acentric factor far from the
// reference's): error type 3, and no volume.
TEST_F(Csp, NonPositiveMixtureFactors) {
    struct Case {
        double acf, t;
        const char* what;
    };
    for (const Case& c : {Case{3.0, 150.0, "f below zero"}, Case{5.0, 150.0, "h below zero"}}) {
        SCOPED_TRACE(c.what);
        start("C1 NC4");
        qx::gd_gendat.gd_acf(2) = c.acf;
        const double p = 5.0e6;
        const int phase = 1;
        const Comp z = comp({0.5, 0.5});
        double v = SENTINEL;
        qx_reseterrstat();
        cs_vol(&v, &c.t, &p, z.data(), &phase, column(6));
        EXPECT_EQ(qx_flag.nerr, 1);
        EXPECT_EQ(qx_errstat(), 3);
        EXPECT_EQ(errtext(), "CS_Vol: Shape factors give no positive mixture factors");
        EXPECT_EQ(v, SENTINEL);
        EXPECT_TRUE(qx_basic.fz0 <= 0.0 || qx_basic.hz0 <= 0.0);
    }
}

// At print level 4 the enthalpy's whole chain traces its working values to the log: the
// volume iteration, the mixing with its interaction factors, the shape-factor derivatives
// (with the damping on a bound), the pair iteration and the enthalpy's parts.
TEST_F(CspLog, TraceLinesReachTheLog) {
    load_traced("C1 C2");
    int four = 4;
    qx_print(&four);
    const Comp z = comp({0.6, 0.4});
    EXPECT_NE(csp_h(250.0, 2.0e6, z, 2), SENTINEL);
    EXPECT_EQ(qx_flag.nerr, 0) << errtext();
    const std::string log = log_text();
    for (const char* line :
         {" Inne i \"CS_Enthalpy\" subroutina", " Inne i \"CS_Zfac\" rutina",
          " Inne i \"CS_VOL\" rutina", " Z( 1)=0.6000000000", " FAA0(", " T0             =",
          " P0             =", " Phase          =         2", " MS_RefComp     =         1",
          " MS_MethSel(2,(5+PHASE))=", " ZFAC0 =", " V0    =", " TR( 1, 1) =", " VR( 2, 2) =",
          " GD_acf( 2) =", " GD_Zc( 1)  =", " TETA( 2, 2) =", " FI( 2, 2)   =",
          " FAA0 og HAA0 inne i \"CS_Vol\"", " HAA0( 2) =", " Inne i \"CS_Vol_Mix\" rutina",
          " MM_NData =", " llow = 1", " lhigh = 2", " MD_i(", " MD_Const(", " MD_set(",
          " EPS( 1, 2) =", " ETA( 1, 2) =", " INNE I CS_DSHFAS", " GD_acf(MS_RefComp)=",
          " DTHV forste=", " DVR( 1, 1) =", " DTHDT( 2, 2) =", " DPHDV( 1, 2) =",
          " ZCAB( 1, 2)=", " WAB( 1, 2) =", " INNE I CS_DSHFAM", " TETA( 1, 2)=",
          " MS_MethSel(1,(1+PHASE))=", " EnthalpyMI(RefComp)=", " H0   =", " U0   =",
          " Zfac =", " HZ0  =", " FZ0  =", " DHDT =", " DFDT =", " R    =8314.3000000000",
          " CS_Enthalpy:  HRES ="})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

// Inputs the volume evaluation refuses with error type 1, never reading component data at
// a position outside the mixture: the volume is not written and nothing is evaluated.
TEST_F(Csp, RefusedInputs) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        double t, p;
        int phase;
        Comp z;
        int row;  // 0: the column's own row
        std::string text;
    };
    const Comp z = comp({0.6, 0.4});
    const std::vector<Case> cases = {
        {"no reference", [] { qx::qx_ms.ms_refcomp = 0; }, 250.0, 2e6, 2, z, 0,
         "CS_Vol: Reference component not in the mixture"},
        {"reference beyond the mixture", [] { qx::qx_ms.ms_refcomp = 3; }, 250.0, 2e6, 2, z, 0,
         "CS_Vol: Reference component not in the mixture"},
        {"active range beyond the mixture", [] { qx_flag.high = 3; }, 250.0, 2e6, 2, z, 0,
         "CS_Vol: Active component range outside the mixture"},
        {"phase 3", [] {}, 250.0, 2e6, 3, z, 0,
         "CS_Vol: Parameter \"phase\" have illegal value"},
        {"no MixMaster row", [] {}, 250.0, 2e6, 2, z, -1,
         "CS_Vol: No MixMaster row of the method selected"},
        {"zero temperature", [] {}, 0.0, 2e6, 2, z, 0,
         "CS_Vol: Temperature must be finite and above 0 K"},
        {"negative pressure", [] {}, 250.0, -1.0, 2, z, 0,
         "CS_Vol: Pressure must be finite and above 0 Pa"},
        {"no positive mole fraction", [] {}, 250.0, 2e6, 2, comp({0.0, -0.2}), 0,
         "CS_Vol: No component with a positive mole fraction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start("C1 C2");
        c.setup();
        qx_basic.t0 = SENTINEL;
        int methsel[qx::MS_ROWS];
        const int* col = column(c.phase == 1 || c.phase == 2 ? c.phase + 5 : 7);
        std::copy(col, col + qx::MS_ROWS, methsel);
        if (c.row < 0) methsel[0] = 0;
        double v = SENTINEL;
        qx_reseterrstat();
        cs_vol(&v, &c.t, &c.p, c.z.data(), &c.phase, methsel);
        EXPECT_EQ(qx_flag.nerr, 1);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(errtext(), c.text);
        EXPECT_EQ(v, SENTINEL);
        EXPECT_EQ(qx_basic.t0, SENTINEL);
    }
}

// Components whose entry in the component table has Zc = 0 have no critical volume: a
// mixture holding one is refused by both entries, and the front end's density reports it.
TEST_F(Csp, ComponentWithoutCriticalVolume) {
    for (const std::string id : {"ClF3Si", "F4N2"}) {
        SCOPED_TRACE(id);
        qxtest::load("C1 " + id, 2);
        int status = 0;
        const int csp = 10, one = 1, ref = 1, eq = 5202;
        for (int k : {2, 3, 6, 7}) {
            qx_mixsel(&csp, &one, &k, &status);
            qx_refsel(&eq, &one, &k, &ref, &status);
        }
        qx_refcomp(&ref);
        const std::string text = "CS_Vol: No critical volume (Zc = 0) for " + id;
        const Comp z = comp({0.9, 0.1});
        for (int ph : {1, 2}) {
            qx_reseterrstat();
            EXPECT_EQ(csp_z(250.0, 2e6, z, ph), SENTINEL);
            EXPECT_EQ(errtext(), text);
            qx_reseterrstat();
            EXPECT_EQ(csp_h(250.0, 2e6, z, ph), SENTINEL);
            EXPECT_EQ(errtext(), text);
            EXPECT_EQ(qx_flag.errcode(1), 1);
        }
        const double t = 250.0, p = 2e6;
        const int ph = 2;
        qx_density(&t, &p, z.data(), &ph);
        EXPECT_EQ(qx_flag.errcode(1), 1);
        EXPECT_NE(qx_errstat(), 0);
    }
}

}  // namespace
