// Tests of the start-up presets, the binary-constant adjustment, the reference state and
// the closing of the output files.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <vector>

#include <cmath>
#include <string>

#include "cubic/cubicext_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/genpar_inc.h"
#include "frame/mix_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"


namespace {

using qx::gd_gendat;

using qxtest::quiet;

// Start-up with a preset, reference fluid name and reinit 0.
void start(const std::string& ids, std::vector<double> z, int method,
           const std::string& ref = "C3") {
    const int n = static_cast<int>(z.size());
    const int eq = 5202, set = 1, reinit = 0;
    z.resize(75, 0.0);
    qxlib_init(ids.data(), static_cast<int>(ids.size()), &n, z.data(), &method, &eq, &set,
               ref.data(), static_cast<int>(ref.size()), &reinit);
}

// MixMaster row of a method number in the loaded table.
int row_of(int method) {
    for (int r = 1; r <= qx::qx_mm.mm_n; ++r)
        if (qx::qx_mm.mm_methno(r) == method) return r;
    return 0;
}

int methsel(int row, int prop) { return qx::qx_ms.ms_methsel(row, prop); }

TEST(Presets, CubicPresetsSelectTheirMethodForPropertiesOneToSeven) {
    for (int method : {1, 2, 5}) {
        start("C1 C3", {0.5, 0.5}, method);
        for (int p = 1; p <= 7; ++p) EXPECT_EQ(methsel(1, p), row_of(method)) << method << " " << p;
        EXPECT_EQ(methsel(1, 8), 0);
        EXPECT_EQ(qx::qx_flag.qx_stpc, 0);
        EXPECT_EQ(qx::qx_flag.qx_prc, 0);
    }
}

// Every preset, with every reference name where the preset reads one, on a mixture that
// holds all eight reference fluids. Per case: the method selected for property numbers 1
// to 12 (0 nothing), the reference component and its 32-term set (SPUNG in row 2 of
// columns 1 to 7, corresponding states in columns 2, 3, 6, 7), the volume-shift mode and
// the check flag the start-up leaves.
TEST(Presets, EveryMethodAndReferenceName) {
    quiet();
    const std::string ids = "C3 C1 C2 N2 O2 NC4 IC4 R134a";
    const std::vector<double> z(8, 0.125);
    constexpr int S = 1;  // SRK, the base of every preset
    enum Ref { NONE, SPUNG, CS };
    struct Case {
        int method;
        const char* ref;
        std::array<int, 12> meth;  // property numbers 1..12
        Ref refkind;
        const char* refid;  // reference component (SPUNG, corresponding states)
        int zramode;
        int check;
    };
    constexpr std::array<int, 12> srk{S, S, S, S, S, S, S, 0, 0, 0, 0, 0};
    auto all = [](int m) { return std::array<int, 12>{m, m, m, m, m, m, m, 0, 0, 0, 0, 0}; };
    const Case cases[] = {
        {1, "C3", srk, NONE, "", 1, 1},
        {2, "C3", all(2), NONE, "", 1, 1},
        {5, "C3", all(5), NONE, "", 1, 1},
        {10, "C3", {S, 10, 10, S, S, 10, 10, 0, 0, 0, 0, 0}, CS, "C3", 1, 1},
        {10, "NC4", {S, 10, 10, S, S, 10, 10, 0, 0, 0, 0, 0}, CS, "NC4", 1, 1},
        {11, "C3", {S, S, S, S, S, 11, 11, 11, 11, 11, 11, 12}, NONE, "", 1, 1},
        {13, "C3", all(13), SPUNG, "C3", 1, 1},
        {13, "C1", all(13), SPUNG, "C1", 1, 1},
        {13, "C2", all(13), SPUNG, "C2", 1, 1},
        {13, "N2", all(13), SPUNG, "N2", 1, 1},
        {13, "O2", all(13), SPUNG, "O2", 1, 1},
        {13, "NC4", all(13), SPUNG, "NC4", 1, 1},
        {13, "IC4", all(13), SPUNG, "IC4", 1, 1},
        {13, "R134a", all(13), SPUNG, "R134a", 1, 1},
        {13, "XYZ", all(13), SPUNG, "C3", 1, 1},  // an unknown name takes propane
        {14, "C1", all(14), SPUNG, "C1", 1, 1},
        {15, "N2", all(15), SPUNG, "N2", 1, 1},
        {16, "O2", all(16), SPUNG, "O2", 1, 1},
        {17, "IC4", all(17), SPUNG, "IC4", 1, 1},
        {18, "R134a", all(18), SPUNG, "R134a", 1, 1},
        {22, "C3", all(22), NONE, "", 1, 1},
        {23, "C3", all(22), NONE, "", 2, 1},  // Huron-Vidal with the volume shift
        {24, "C3", {S, 24, 24, 24, 24, 24, 24, 0, 0, 0, 0, 0}, NONE, "", 1, 0},
        {19, "C3", srk, NONE, "", 1, 1},
        {20, "C3", srk, NONE, "", 1, 1},
        {21, "C3", srk, NONE, "", 1, 1},
        {25, "C3", srk, NONE, "", 1, 1},
        // Numbers without a preset of their own go to the method selection with the
        // option of the reference name, read there as a property group.
        {3, "C3", srk, NONE, "", 2, 1},
        {4, "C3", {2, S, S, S, S, S, S, 0, 0, 0, 0, 0}, NONE, "", 2, 1},
        {4, "C1", {S, 2, 2, S, S, S, S, 0, 0, 0, 0, 0}, NONE, "", 2, 1},
        {7, "C3", {5, S, S, S, S, S, S, 0, 0, 0, 0, 0}, NONE, "", 2, 1},
        {7, "C2", {S, S, S, 5, 5, S, S, 0, 0, 0, 0, 0}, NONE, "", 2, 1},
        {0, "C3", {0, S, S, S, S, S, S, 0, 0, 0, 0, 0}, NONE, "", 1, 1},
        {6, "C3", {0, S, S, S, S, S, S, 0, 0, 0, 0, 0}, NONE, "", 1, 1},
        {12, "C3", {0, S, S, S, S, S, S, 0, 0, 0, 0, 0}, NONE, "", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.method) + " " + c.ref);
        qx::qx_genexthypo.zramode = 1;
        qx::qx_flag.check = 1;
        start(ids, z, c.method, c.ref);
        for (int p = 1; p <= 12; ++p)
            EXPECT_EQ(methsel(1, p), c.meth[p - 1] == 0 ? 0 : row_of(c.meth[p - 1]))
                << "property " << p;
        EXPECT_EQ(methsel(1, 13), 0);
        EXPECT_EQ(methsel(1, 14), 0);
        EXPECT_EQ(qx::qx_genexthypo.zramode, c.zramode);
        EXPECT_EQ(qx::qx_flag.check, c.check);
        if (c.refkind == NONE) continue;
        std::string id(c.refid);
        id.resize(8, ' ');
        const int ref = qx_member(id.data(), 8);
        ASSERT_GT(ref, 0);
        EXPECT_EQ(qx::qx_ms.ms_refcomp, ref);
        const int eq = 5202, set = (c.refkind == SPUNG && id == "C1      ") ? 3 : 1;
        for (int p = 1; p <= 7; ++p) {
            int status = 0;
            const bool served = c.refkind == SPUNG || c.meth[p - 1] == 10;
            const int point = qx_corrpoint(&eq, &set, &p, &ref, &status);
            ASSERT_GT(point, 0);
            EXPECT_EQ(methsel(2, p), served ? point : 0) << "property " << p;
        }
    }
}

TEST(Presets, StartUpNormalisesTheComposition) {
    std::vector<double> z = {2.0, 2.0};
    z.resize(75, 0.0);
    const std::string ids = "C1 C3";
    const int n = 2, method = 1, eq = 5202, set = 1, reinit = 0;
    qxlib_init(ids.data(), 5, &n, z.data(), &method, &eq, &set, "C3", 2, &reinit);
    EXPECT_EQ(z[0], 0.5);
    EXPECT_EQ(z[1], 0.5);
}

TEST(Presets, LeeKeslerKeepsSrkForPhaseEquilibriumAndSwitchesTheCheckOff) {
    start("C1 C3", {0.5, 0.5}, 24);
    EXPECT_EQ(methsel(1, 1), row_of(1));
    for (int p = 2; p <= 7; ++p) EXPECT_EQ(methsel(1, p), row_of(24)) << p;
    EXPECT_EQ(qx::qx_flag.check, 0);
}

// A mixture beyond the Lee-Kesler limit of 20 components: the set-up's refusal is still
// counted when the start-up returns, before the reference state's failure on the
// properties left without a model.
TEST(Presets, LeeKeslerRefusalOfALargeMixtureIsReported) {
    quiet();
    start("C1 C2 C3 NC4 IC4 NC5 IC5 NC6 NC7 NC8 NC9 N2 CO2 H2S H2O O2 A2 NH3 H2 CO HE",
          std::vector<double>(21, 1.0 / 21.0), 24);
    ASSERT_GE(qx::qx_flag.nerr, 2);
    EXPECT_EQ(qx::qx_flag.errcode(1), 1);
    EXPECT_EQ(qx_errstat(), 12);
}

TEST(Presets, TrappPresetWithoutMethaneKeepsSrkWithoutError) {
    start("C2 C3", {0.5, 0.5}, 11);
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(methsel(1, p), row_of(1));
    for (int p = 8; p <= 12; ++p) EXPECT_EQ(methsel(1, p), 0);
}

TEST(Presets, TrappPresetWithMethane) {
    start("C3 C1", {0.5, 0.5}, 11);
    EXPECT_EQ(methsel(1, 6), row_of(11));
    EXPECT_EQ(methsel(1, 12), row_of(12));
    EXPECT_EQ(qx::qx_ms.tr_refcomp, 2);
}

TEST(Presets, SpungReferenceByName) {
    start("C1 NC4 C3", {0.4, 0.3, 0.3}, 13, "NC4");
    EXPECT_EQ(methsel(1, 1), row_of(13));
    EXPECT_EQ(qx::qx_ms.ms_refcomp, 2);
    start("C1 NC4 C3", {0.4, 0.3, 0.3}, 13, "XYZ");  // unknown names take propane
    EXPECT_EQ(qx::qx_ms.ms_refcomp, 3);
}

// A reference that is not loaded leaves SRK in place and says so after the start-up (the
// reference state computed last does not wipe the report), so that a caller never takes
// SRK values for corresponding-states ones.
TEST(Presets, CorrespondingStatesReferenceMissingIsReportedAndChangesNothing) {
    start("C1 C2", {0.5, 0.5}, 10, "C3");
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(methsel(1, p), row_of(1));
    for (int p : {2, 3, 6, 7}) EXPECT_EQ(methsel(2, p), 0);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(qxtest::error_text(), "QXlib_init: Reference component \"C3\" not in the mixture");
    EXPECT_EQ(qx::qx_flag.nerr, 1);
    start("C1 C3", {0.5, 0.5}, 10, "C3");
    EXPECT_EQ(qx_errstat(), 0);
    for (int p : {2, 3, 6, 7}) {
        EXPECT_EQ(methsel(1, p), row_of(10)) << p;
        EXPECT_GT(methsel(2, p), 0) << p;
        EXPECT_GT(methsel(2 + 2, p), 0) << p;  // propane's own correlation point
    }
    EXPECT_EQ(qx::qx_ms.ms_refcomp, 2);
}

TEST(BinaryConstants, ResetAndModifyActOnTheSliceOfPropertyOne) {
    quiet();
    start("C1 C2 C3", {0.4, 0.3, 0.3}, 1);
    const int r = methsel(1, 1);
    ASSERT_GT(qx::qx_mm.mm_ndata(r), 0);
    const int first = qx::qx_mm.mm_data(r);
    const double k0 = qx::qx_md.md_const(first);
    const double m = 1.1;
    qxlib_modify_kij(&m);
    qxlib_modify_kij(&m);
    EXPECT_DOUBLE_EQ(qx::qx_md.md_const(first), k0 * 1.1 * 1.1);
    const double zero = 0.0;
    qxlib_modify_kij(&zero);
    EXPECT_EQ(qx::qx_md.md_const(first), 0.0);
    qxlib_init("C1 C2 C3", 8, std::array<int, 1>{3}.data(), std::vector<double>(75, 0.3).data(),
               std::array<int, 1>{1}.data(), std::array<int, 1>{5202}.data(),
               std::array<int, 1>{1}.data(), "C3", 2, std::array<int, 1>{1}.data());
    EXPECT_EQ(qx::qx_md.md_const(first), 0.0);  // reinit keeps the changed constants
    start("C1 C2 C3", {0.4, 0.3, 0.3}, 1);
    EXPECT_EQ(qx::qx_md.md_const(first), k0);   // a new load copies them again
    qxlib_reset_kij();
    for (int l = first; l < first + qx::qx_mm.mm_ndata(r); ++l) EXPECT_EQ(qx::qx_md.md_const(l), 0.0);
}

// The cubic mixing rule sees exactly the scaled constant: a_ij = sqrt(a_i a_j)(1 - k_ij).
TEST(BinaryConstants, ModifiedConstantReachesTheCubicMixingRule) {
    start("C1 C2", {0.5, 0.5}, 1);
    std::vector<double> x(75, 0.0);
    x[0] = x[1] = 0.5;
    const double t = 250.0, p = 1e6;
    auto kij = [&] {
        cb_mix(&t, &p, x.data(), qx::qx_ms.ms_methsel.col(1));
        const auto& c = qx::qx_cubicext;
        return 1.0 - c.aij(1, 2) / std::sqrt(c.aij(1, 1) * c.aij(2, 2));
    };
    const double k0 = kij();
    EXPECT_NEAR(k0, -0.00779999979, 1e-12);  // C1/C2 of the SRK slice
    const double m = 1.5;
    qxlib_modify_kij(&m);
    EXPECT_NEAR(kij(), 1.5 * k0, 1e-14);
    qxlib_reset_kij();
    EXPECT_NEAR(kij(), 0.0, 1e-15);
}

TEST(ReferenceState, CodesOutOfRangeChangeNothing) {
    quiet();
    const std::string ids = "C1";
    const int n = 1;
    qx_init(ids.data(), 2, &n);
    gd_gendat.gd_href(1) = 5.0;
    for (int code : {0, 4}) {
        qx_hsref(&code);
        EXPECT_EQ(qx_errstat(), 1);
        EXPECT_EQ(qx::qx_flag.refcode, 1);
        EXPECT_EQ(gd_gendat.gd_href(1), 5.0);
    }
    const int one = 1;
    qx_hsref(&one);
    EXPECT_EQ(gd_gendat.gd_href(1), 0.0);
    EXPECT_EQ(gd_gendat.gd_sref(1), 0.0);
}

// Code 2 puts 0 J/kg and 0 J/(kg K) on the datum states of code 3: methane (supercritical
// at 273.15 K) as vapour at 273.15 K and 1e5 Pa, propane as saturated liquid at 273.15 K.
TEST(ReferenceState, CodeTwoDatumStates) {
    start("C1 C3", {0.5, 0.5}, 5);
    const int two = 2;
    qx_hsref(&two);
    ASSERT_EQ(qx_errstat(), 0);
    EXPECT_EQ(qx::qx_flag.refcode, 2);
    double t = 273.15, p = 1e5;
    int vap = 2, liq = 1;
    std::vector<double> c1(75, 0.0), c3(75, 0.0), y(75, 0.0), z(75, 0.0);
    c1[0] = 1.0;
    EXPECT_NEAR(qx_enthalpy(&t, &p, c1.data(), &vap), 0.0, 1e-6);
    EXPECT_NEAR(qx_entropy(&t, &p, c1.data(), &vap), 0.0, 1e-8);
    c3[1] = y[1] = z[1] = 1.0;
    double ps = 4.7e5, w = 1.0;
    qx_budep(&t, &ps, c3.data(), y.data(), z.data(), &w);
    EXPECT_NEAR(qx_enthalpy(&t, &ps, c3.data(), &liq), 0.0, 1e-3);
    EXPECT_NEAR(qx_entropy(&t, &ps, c3.data(), &liq), 0.0, 1e-5);
}

// After the start-up (code 3), a component supercritical at 273.15 K has 200000 J/kg and
// 1000 J/(kg K) as vapour at 273.15 K and 1e5 Pa; a subcritical one as saturated liquid.
TEST(ReferenceState, CodeThreeDatumStates) {
    start("C1 C3", {0.5, 0.5}, 5);
    ASSERT_EQ(qx_errstat(), 0);
    double t = 273.15, p = 1e5;
    std::vector<double> x(75, 0.0);
    x[0] = 1.0;
    int vap = 2, liq = 1;
    EXPECT_NEAR(qx_enthalpy(&t, &p, x.data(), &vap), 200000.0 * 16.043, 1e-6);
    EXPECT_NEAR(qx_entropy(&t, &p, x.data(), &vap), 1000.0 * 16.043, 1e-8);
    // Propane: saturation pressure by Peng-Robinson near 4.74e5 Pa.
    std::vector<double> xp(75, 0.0), y(75, 0.0), z(75, 0.0);
    xp[1] = y[1] = z[1] = 1.0;
    double ps = 4.7e5, w = 1.0;
    qx_budep(&t, &ps, xp.data(), y.data(), z.data(), &w);
    ASSERT_EQ(qx_errstat(), 0);
    EXPECT_NEAR(ps, 4.737e5, 2e3);
    std::vector<double> pure(75, 0.0);
    pure[1] = 1.0;
    EXPECT_NEAR(qx_enthalpy(&t, &ps, pure.data(), &liq), 200000.0 * 44.097, 1e-3);
    EXPECT_NEAR(qx_entropy(&t, &ps, pure.data(), &liq), 1000.0 * 44.097, 1e-5);
}

// The saturated-liquid reference state is found, and its enthalpy and entropy evaluated,
// under root-selection mode 1 whatever mode the caller set before the start-up; the
// caller's mode is given back. Propane and n-butane are both subcritical at 273.15 K.
TEST(ReferenceState, SaturatedLiquidUnderModeOneWhateverTheCallersMode) {
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        quiet();
        qx_setgunder(&mode);
        start("C3 NC4", {0.5, 0.5}, 5);
        ASSERT_EQ(qx_errstat(), 0);
        EXPECT_EQ(qx_getgunder(), mode);
        const int one = 1;
        qx_setgunder(&one);
        for (int i = 1; i <= 2; ++i) {
            const double mw = gd_gendat.gd_mw(i);
            std::vector<double> x(75, 0.0), y(75, 0.0), zz(75, 0.0);
            x[i - 1] = y[i - 1] = zz[i - 1] = 1.0;
            double t = 273.15, ps = i == 1 ? 4.7e5 : 1.0e5, w = 1.0;
            qx_budep(&t, &ps, x.data(), y.data(), zz.data(), &w);
            ASSERT_EQ(qx_errstat(), 0);
            std::vector<double> pure(75, 0.0);
            pure[i - 1] = 1.0;
            int liq = 1;
            EXPECT_NEAR(qx_enthalpy(&t, &ps, pure.data(), &liq) / mw, 200000.0, 1e-4) << i;
            EXPECT_NEAR(qx_entropy(&t, &ps, pure.data(), &liq) / mw, 1000.0, 1e-6) << i;
        }
    }
}

using ExitTest = qxtest::InTempDir;
TEST_F(ExitTest, ClosesTheLibraryFilesButNeverStandardError) {
    int zero = 0, one = 1, two = 2, m2 = -2;
    qx_stop(&zero);
    qx::io::connect(qx::UNIT_LOG, qx::io::open_new_file("log0.txt", false), true);
    qxlib_exit(&one);  // print level 0: nothing to do
    EXPECT_TRUE(qx::io::connected(qx::UNIT_LOG));
    qx::io::close_unit(qx::UNIT_LOG);
    qx_print(&m2);
    ASSERT_EQ(qx::qx_cgenpar.stderr, 34);
    qxlib_exit(&one);  // negative level: does nothing
    EXPECT_EQ(qx::qx_cgenpar.stderr, 34);
    qx_print(&zero);
    qx_print(&one);
    qx::io::connect(qx::UNIT_LOG, qx::io::open_new_file("log.txt", false), true);
    qxlib_exit(&two);
    EXPECT_TRUE(qx::io::connected(qx::UNIT_LOG));
    qxlib_exit(&one);
    EXPECT_FALSE(qx::io::connected(qx::UNIT_LOG));
    EXPECT_EQ(qx::qx_cgenpar.stderr, 0);
    EXPECT_TRUE(qx::io::connected(qx::UNIT_STDERR));
    EXPECT_NE(::fcntl(2, F_GETFD), -1);
}

}  // namespace
