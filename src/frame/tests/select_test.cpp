// Tests of method and correlation selection: row searches and their status, the MethSel
// table as the models read it, property groups, volume-shift variants, SPUNG and TRAPP
// selections, model set-ups that cannot hold the mixture, and refused indices.
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/mix_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"
#include "transport/trapp_inc.h"

namespace {

using qx::cm;
using qx::qx_flag;
using qx::qx_mm;
using qx::qx_ms;

// MixMaster rows of the compiled-in databank (every databank row becomes a row).
constexpr int ROW_SRK = 1, ROW_PR = 3, ROW_TRAPP = 5, ROW_SURFTENS = 6, ROW_SPUNG14 = 8,
              ROW_HV = 15, ROW_HV_SHIFT = 16, ROW_LK = 17;

using qxtest::quiet;

void load(const std::string& ids) {
    int n = 0;
    for (std::size_t i = 0; i < ids.size();) {
        const std::size_t b = ids.find_first_not_of(' ', i);
        if (b == std::string::npos) break;
        ++n;
        i = ids.find(' ', b);
        if (i == std::string::npos) break;
    }
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
}

int pos(const char* id) {
    std::string s(id);
    s.resize(8, ' ');
    return qx_member(s.data(), 8);
}

// Plant one error so that a test can tell whether a call cleared the count.
void plant_error() {
    const int err = 7;
    qx_error(&err, "Test", 4, "planted", 7);
}

int& ms(int row, int prop) { return qx_ms.ms_methsel(row, prop); }

std::vector<int> methsel_snapshot() {
    const int* p = qx_ms.ms_methsel.data();
    return std::vector<int>(p, p + qx::MS_ROWS * qx::NPROP);
}

std::string strerr() { return qxtest::error_text(); }

// CorrMaster row of equation eq and set for the component at position c, 0 when none.
int corr_row(int eq, int set, int c) {
    for (int r = 1; r <= cm.cm_ncorr; ++r)
        if (cm.cm_eqno(r) == eq && cm.cm_setno(r) == set && cm.cm_lowcomp(r) <= c &&
            c <= cm.cm_highcomp(r))
            return r;
    return 0;
}

// Tests that read the log run in a private directory.
class SelectLog : public qxtest::InTempDir {};

std::string log_text() {
    qx::io::flush(qx::UNIT_LOG);
    for (auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("QX_LOG", 0) == 0)
            return qxtest::slurp(e.path());
    return {};
}

TEST(Selection, LoadingSelectsSrkForTheEquilibriumAndCaloricProperties) {
    quiet();
    load("C1 C3");
    for (int k = 1; k <= 14; ++k) EXPECT_EQ(ms(1, k), k <= 7 ? ROW_SRK : 0) << "prop " << k;
    EXPECT_EQ(qx_errstat(), 0);
}

TEST(Selection, MixselStatusTellsWhatMatched) {
    quiet();
    load("C1 C3");
    struct Case { int meth, set, prop, status, row, err; };
    for (Case c : {Case{10, 1, 1, 1, 0, 1},            // CS row serves 2..7 only
                   Case{11, 2, 6, 2, 0, 1},            // TRAPP row has set 1 only
                   Case{5, 1, 4, 0, ROW_PR, 0},        // found
                   Case{77, 1, 2, 1, 0, 1}}) {         // no such method
        ms(1, c.prop) = -5;
        plant_error();
        int status = -1;
        qx_mixsel(&c.meth, &c.set, &c.prop, &status);
        SCOPED_TRACE(testing::Message() << c.meth << "/" << c.set << "/" << c.prop);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(ms(1, c.prop), c.row);
        EXPECT_EQ(qx_flag.nerr, c.err);  // cleared on entry
        if (c.err) {
            EXPECT_EQ(strerr(), "QX_MixSel: No pointer to method in MixMaster");
        }
    }
}

TEST(Selection, FirstMatchingRowWinsAndSetMismatchesAreScannedPast) {
    quiet();
    load("C1 C3");
    // The empty last MixMaster row becomes a second Peng-Robinson row.
    const int last = qx_mm.mm_n;
    qx_mm.mm_methno(last) = 5;
    qx_mm.mm_lowprop(last) = 1;
    qx_mm.mm_highprop(last) = 7;
    qx_mm.mm_set(last) = 1;
    const int pr = 5, set1 = 1, prop = 2;
    int status = -1;
    qx_mixsel(&pr, &set1, &prop, &status);
    EXPECT_EQ(ms(1, 2), ROW_PR);
    EXPECT_EQ(status, 0);
    // With the lower row of another set, the later row of the right set is found.
    qx_mm.mm_set(ROW_PR) = 2;
    qx_mixsel(&pr, &set1, &prop, &status);
    EXPECT_EQ(ms(1, 2), last);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(getargmm_methno(&pr), ROW_PR);  // by method number alone, the lower row
}

TEST(Selection, CorrpointFindsTheMethaneSetsAndTouchesNothing) {
    quiet();
    load("C3 C1");
    const int c1 = pos("C1");
    ASSERT_EQ(c1, 2);
    const int eq = 5202, prop = 1;
    plant_error();
    const std::vector<int> before = methsel_snapshot();
    struct Case { int set, status; int place; };
    // Databank places of the three 32-term methane sets: 741, 774, 807.
    for (Case c : {Case{1, 0, 741}, Case{2, 0, 774}, Case{3, 0, 807}, Case{4, 2, 0}}) {
        int status = -1;
        const int r = qx_corrpoint(&eq, &c.set, &prop, &c1, &status);
        EXPECT_EQ(status, c.status) << "set " << c.set;
        if (c.place == 0) {
            EXPECT_EQ(r, 0);
        } else {
            ASSERT_GT(r, 0);
            EXPECT_EQ(cm.cm_data(r), c.place);
            EXPECT_EQ(cm.cm_setno(r), c.set);
        }
    }
    int status = -1;
    const int none = 4999, set1 = 1;
    EXPECT_EQ(qx_corrpoint(&none, &set1, &prop, &c1, &status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(qx_flag.nerr, 1);  // the planted error only
    EXPECT_EQ(qx_errstat(), 7);
    EXPECT_EQ(methsel_snapshot(), before);
}

TEST(Selection, ModelsReadTheRowsFromTheirColumn) {
    quiet();
    load("C1 C3");
    const int eq = 5202, set1 = 1, prop = 6, c3 = 2;
    int status = -1;
    qx_corrsel(&eq, &set1, &prop, &c3, &status);
    EXPECT_EQ(status, 0);
    qx_refsel(&eq, &set1, &prop, &c3, &status);
    EXPECT_EQ(status, 0);
    const int row = corr_row(5202, 1, c3);
    ASSERT_GT(row, 0);
    // A model receives the column from its entry 1: entry 2 the reference, c+2 component c.
    const int* col = qx_ms.ms_methsel.col(prop);
    EXPECT_EQ(col[1], row);
    EXPECT_EQ(col[c3 + 1], row);
    EXPECT_EQ(ms(4, 5), 0);  // the neighbouring column is untouched
    EXPECT_EQ(qx_errstat(), 0);
}

TEST(Selection, FailedCorrelationSearchWritesZero) {
    quiet();
    load("C1 C3");
    const int eq = 5202, set4 = 4, prop = 6, c1 = 1;
    ms(2, prop) = 9;
    ms(3, prop) = 9;
    plant_error();
    int status = -1;
    qx_refsel(&eq, &set4, &prop, &c1, &status);  // logs only
    EXPECT_EQ(status, 2);
    EXPECT_EQ(ms(2, prop), 0);
    EXPECT_EQ(qx_flag.nerr, 0);
    const int visc = 4005, set1 = 1, c3 = 2, pvisc = 8;
    qx_corrsel(&visc, &set1, &pvisc, &c3, &status);  // propane has no 4005 correlation
    EXPECT_EQ(status, 1);
    EXPECT_EQ(ms(4, pvisc), 0);
    EXPECT_EQ(qx_flag.nerr, 1);
    EXPECT_EQ(strerr(), "QX_CorrSel: No pointer to equation in CorrMaster");
}

TEST(Method, PropertyGroups) {
    quiet();
    load("C1 C3");
    struct Case { int opt; std::vector<int> props; };
    for (const Case& c : {Case{1, {1}}, Case{2, {2, 3}}, Case{3, {4, 5}}, Case{4, {6}},
                          Case{5, {7}}, Case{6, {14}}, Case{7, {}}, Case{14, {}}}) {
        for (int k = 1; k <= 14; ++k) ms(1, k) = -1;
        int opt = c.opt, pr = 5;
        qx_method(&opt, &pr);
        for (int k = 1; k <= 14; ++k) {
            const bool in = std::find(c.props.begin(), c.props.end(), k) != c.props.end();
            // Property 14 has no PR row: selecting it writes 0 and reports.
            const int expect = in ? (k == 14 ? 0 : ROW_PR) : -1;
            EXPECT_EQ(ms(1, k), expect) << "opt " << c.opt << " prop " << k;
        }
        EXPECT_EQ(qx_errstat(), c.opt == 6 ? 1 : 0) << "opt " << c.opt;
    }
}

TEST(Method, VolumeShiftVariantsAndZramode) {
    quiet();
    load("C1 C3");
    struct Case { int opt, method, row, zramode; };
    for (Case c : {Case{2, 23, ROW_HV, 2}, Case{2, 22, ROW_HV, 1}, Case{1, 3, ROW_SRK, 2},
                   Case{1, 1, ROW_SRK, 1}, Case{1, 7, ROW_PR, 2}, Case{1, 5, ROW_PR, 2}}) {
        int opt = c.opt, m = c.method;
        qx_method(&opt, &m);
        EXPECT_EQ(ms(1, c.opt == 2 ? 3 : 1), c.row) << c.method;
        EXPECT_EQ(qx::qx_genexthypo.zramode, c.zramode) << c.method;  // 5 leaves it
        EXPECT_EQ(qx_errstat(), 0) << c.method;
    }
    int two = 2, shifted_hv = 23;
    qx_method(&two, &shifted_hv);
    EXPECT_EQ(ms(1, 2), ROW_HV);  // the method-23 row is never selected
    EXPECT_NE(ms(1, 3), ROW_HV_SHIFT);
}

TEST(Method, NineSelectsNothingAndResetsTheShift) {
    quiet();
    load("C1 C3");
    qx::qx_genexthypo.zramode = 2;
    const std::vector<int> before = methsel_snapshot();
    int opt = 9, srk = 1;
    plant_error();
    qx_method(&opt, &srk);
    EXPECT_EQ(qx::qx_genexthypo.zramode, 1);
    EXPECT_EQ(methsel_snapshot(), before);
    EXPECT_EQ(qx_flag.nerr, 0);
}

TEST_F(SelectLog, OptOutOfRangeIsRefusedBeforeTheRackettTest) {
    int zero = 0, one = 1;
    qx_stop(&zero);
    qx_print(&one);
    load("C1 TOLU");  // toluene has no Rackett ZRA
    const std::vector<int> before = methsel_snapshot();
    int opt = 0, m = 3;
    qx_method(&opt, &m);
    EXPECT_EQ(qx::qx_genexthypo.zramode, 1);  // a refused call leaves the shift off
    EXPECT_EQ(methsel_snapshot(), before);
    EXPECT_EQ(qx_flag.nerr, 1);
    EXPECT_EQ(strerr(), "QX_Method: Parameter \"opt\" out of range");
    const std::string log = log_text();
    EXPECT_EQ(log.find("Parameter ZRA not lmet"), std::string::npos);
    EXPECT_NE(log.find(" \"QX_Method\" performing with \"opt\"= 0 \"Set\"=  3"),
              std::string::npos);
}

// The volume shift needs a Rackett ZRA of every loaded component, also of those outside the
// active range.
TEST(Method, RackettTestCoversComponentsOutsideTheActiveRange) {
    quiet();
    load("TOLU C1 C3");  // toluene has no Rackett ZRA
    const int two = 2, three = 3;
    qx_lowhigh(&two, &three);
    int opt = 1, m = 3;
    qx_method(&opt, &m);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(strerr().rfind("QX_METHOD: Parameter ZRA not lmet for TOLUENE", 0), 0u) << strerr();
    EXPECT_EQ(ms(1, 1), ROW_SRK);
}

TEST(Method, EarlyErrorsStayCountedAfterTheSelections) {
    quiet();
    load("C1 TOLU");
    int opt = 2, m = 3;
    qx_method(&opt, &m);  // Rackett error, then two selections that clear the count
    EXPECT_EQ(ms(1, 2), ROW_SRK);
    EXPECT_EQ(ms(1, 3), ROW_SRK);
    EXPECT_EQ(qx_flag.nerr, 1);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(strerr().rfind("QX_METHOD: Parameter ZRA not lmet for TOLUENE", 0), 0u);
}

TEST(Method, BeforeAnyMixtureNothingIsSelectedAndTheShiftStaysOff) {
    quiet();
    int opt = 1, m = 3;
    qx_method(&opt, &m);
    EXPECT_EQ(qx::qx_genexthypo.zramode, 1);
    EXPECT_EQ(ms(1, 1), 0);  // no MixMaster yet
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(strerr(), "QX_MixSel: No pointer to method in MixMaster");
}

// The volume-shift switch follows a selection that stood: a refused call (illegal opt, a
// model that cannot hold the mixture) leaves it, and a new load switches it off.
TEST(Method, VolumeShiftFollowsOnlySelectionsThatStood) {
    quiet();
    load("C1 C3");
    const double t = 250.0, p = 3e6, z[75] = {0.5, 0.5};
    const int vapour = 2;
    const double unshifted = qx_density(&t, &p, z, &vapour);
    ASSERT_GT(unshifted, 0.0);
    int bad_opt = 0, shifted_srk = 3, density_opt = 5;
    qx_method(&bad_opt, &shifted_srk);
    EXPECT_EQ(qx::qx_genexthypo.zramode, 1);
    EXPECT_EQ(qx_density(&t, &p, z, &vapour), unshifted);
    qx_method(&density_opt, &shifted_srk);
    EXPECT_EQ(qx::qx_genexthypo.zramode, 2);
    const double shifted = qx_density(&t, &p, z, &vapour);
    EXPECT_GT(std::fabs(shifted / unshifted - 1.0), 1e-4);
    load("C1 C3");
    EXPECT_EQ(qx::qx_genexthypo.zramode, 1);
    EXPECT_EQ(qx_density(&t, &p, z, &vapour), unshifted);
    // Huron-Vidal with its shift (23) cannot hold nine components: refused, switch kept.
    load("C1 C2 C3 IC4 NC4 IC5 NC5 NC6 N2");
    int hv_shifted = 23;
    qx_method(&density_opt, &hv_shifted);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(qx::qx_genexthypo.zramode, 1);
}

TEST(Method, SpungWithItsReferenceFluid) {
    quiet();
    load("C1 C3");
    struct Case { int opt; int ref; int set; };
    for (Case c : {Case{99, 2, 1},  // any other opt: propane, 32-term set 1
                   Case{1, 2, 1}, Case{2, 1, 3}}) {  // methane with set 3
        int opt = c.opt, spung = 14;
        qx::qx_genexthypo.zramode = 2;
        qx_method(&opt, &spung);
        SCOPED_TRACE(testing::Message() << "opt " << c.opt);
        EXPECT_EQ(qx_ms.ms_refcomp, c.ref);
        const int row = corr_row(5202, c.set, c.ref);
        ASSERT_GT(row, 0);
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(ms(1, k), ROW_SPUNG14) << k;
            EXPECT_EQ(ms(2, k), row) << k;
        }
        EXPECT_EQ(ms(1, 8), 0);
        EXPECT_EQ(qx::qx_genexthypo.zramode, 2);  // SPUNG leaves the shift
        EXPECT_EQ(qx_errstat(), 0);
    }
}

TEST(Method, SpungWithoutItsReferenceFluidSelectsNothing) {
    quiet();
    load("C1 C2");
    qx_ms.ms_refcomp = 2;
    const std::vector<int> before = methsel_snapshot();
    int opt = 1, spung = 15;
    qx_method(&opt, &spung);
    EXPECT_EQ(methsel_snapshot(), before);
    EXPECT_EQ(qx_ms.ms_refcomp, 2);
    EXPECT_EQ(strerr(), "QX_Method: RefComp for SPUNG not defined in the mixture");
    // The identifier is compared in full: "C3" does not match "C3_1".
    load("C1 C3_1");
    qx_method(&opt, &spung);
    EXPECT_EQ(qx_errstat(), 1);
}

TEST(Method, ModelSetUpsWithinAndBeyondTheirComponentLimits) {
    quiet();
    const std::string nine = "C1 C2 C3 NC4 IC4 NC5 IC5 NC6 N2";
    const std::string eight = "C1 C2 C3 NC4 IC4 NC5 IC5 N2";
    const std::string twenty_one =
        "C1 C2 C3 NC4 IC4 NC5 IC5 NC6 NC7 NC8 NC9 N2 CO2 H2S H2O O2 A2 NH3 HE NE XE";
    const std::string twenty =
        "C1 C2 C3 NC4 IC4 NC5 IC5 NC6 NC7 NC8 NC9 N2 CO2 H2S H2O O2 A2 NH3 HE NE";
    struct Case { const std::string* ids; int nc, method, row; bool refused; };
    for (Case c : {Case{&eight, 8, 22, ROW_HV, false}, Case{&nine, 9, 22, ROW_HV, true},
                   Case{&nine, 9, 23, ROW_HV, true}, Case{&twenty, 20, 24, ROW_LK, false},
                   Case{&twenty_one, 21, 24, ROW_LK, true}}) {
        load(*c.ids);
        ASSERT_EQ(qx::gd_gendat.gd_nc, c.nc);
        int opt = 2, m = c.method;
        qx_method(&opt, &m);
        SCOPED_TRACE(testing::Message() << c.nc << " components, method " << c.method);
        EXPECT_EQ(ms(1, 2), c.refused ? 0 : c.row);
        EXPECT_EQ(ms(1, 3), c.refused ? 0 : c.row);
        EXPECT_EQ(ms(1, 1), ROW_SRK);  // other properties keep their method
        if (c.refused) {
            EXPECT_EQ(qx_errstat(), 1);
            EXPECT_EQ(strerr(), c.method == 24
                                    ? "QX_Method: Lee-Kesler not selected: more than 20 components"
                                    : "QX_Method: Huron-Vidal not selected: more than 8 components");
        }
    }
}

TEST(Trapp, SelectionWithMethaneAsReference) {
    quiet();
    load("C3 C1");
    const int c1 = 2;
    plant_error();
    int status = -1;
    qx_inittrapp(&c1, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(qx_flag.nerr, 0);
    EXPECT_EQ(qx_ms.tr_refcomp, c1);
    struct Col { int prop, eq; };
    for (Col c : {Col{6, 5202}, Col{7, 5202}, Col{8, 4005}, Col{9, 4005}, Col{10, 4105},
                  Col{11, 4105}}) {
        EXPECT_EQ(ms(1, c.prop), ROW_TRAPP) << c.prop;
        EXPECT_EQ(ms(2, c.prop), corr_row(c.eq, 1, c1)) << c.prop;
        EXPECT_GT(ms(2, c.prop), 0) << c.prop;
    }
    EXPECT_EQ(ms(1, 12), ROW_SURFTENS);
    EXPECT_EQ(ms(2, 12), 0);
    EXPECT_EQ(ms(1, 1), ROW_SRK);
    for (int j = 1; j <= qx::MAXNC; ++j)
        for (int i = 1; i <= qx::MAXNC; ++i) {
            ASSERT_EQ(qx::qx_trapp.tr_ckij(i, j), 1.0);
            ASSERT_EQ(qx::qx_trapp.tr_clij(i, j), 1.0);
        }
}

TEST(Trapp, OtherReferenceIsReportedAndStillSelected) {
    quiet();
    load("C3 C2");
    const int c3 = 1;
    int status = -1;
    qx_inittrapp(&c3, &status);
    // The wrong reference stays counted although the selections after it cleared the count.
    EXPECT_EQ(qx_flag.nerr, 1);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(strerr(), "QX_InitTRAPP: Wrong reference component for TRAPP method");
    EXPECT_EQ(qx_ms.tr_refcomp, c3);
    EXPECT_EQ(status, 0);  // the surface-tension selection was the last
    EXPECT_EQ(ms(1, 6), ROW_TRAPP);
    EXPECT_EQ(ms(2, 6), corr_row(5202, 1, c3));
    EXPECT_EQ(ms(2, 8), 0);   // propane has no 4005 correlation
    EXPECT_EQ(ms(2, 10), 0);  // nor 4105
    EXPECT_EQ(ms(1, 12), ROW_SURFTENS);
    EXPECT_EQ(qx::qx_trapp.tr_ckij(75, 75), 1.0);
}

TEST_F(SelectLog, SetcheckRefusesTwo) {
    int zero = 0, one = 1;
    qx_stop(&zero);
    qx_print(&one);
    load("C1");
    qx_flag.check = 1;
    int two = 2;
    qx_setcheck(&two);
    EXPECT_EQ(qx_flag.check, 1);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(strerr(), "QX_SetCheck: \"Check\" out of range");
    EXPECT_NE(log_text().find(" \"QX_SetCheck\" setting \"Check\" to   2"), std::string::npos);
    plant_error();
    qx_setcheck(&zero);
    EXPECT_EQ(qx_flag.check, 0);
    EXPECT_EQ(qx_flag.nerr, 0);
}

TEST(Flags, SetgunderfunReturnsTheEarlierMode) {
    quiet();
    int three = 3, five = 5;
    EXPECT_EQ(qx_setgunderfun(&three), 1);  // compiled-in mode
    EXPECT_EQ(qx_flag.gunder, 3);
    EXPECT_EQ(qx_setgunderfun(&five), 3);   // refused by qx_setgunder
    EXPECT_EQ(qx_flag.gunder, 3);
    EXPECT_EQ(qx_errstat(), 1);
}

TEST(Selection, ResetClearsTheRowsOfTheMixtureOnly) {
    quiet();
    load("C1 C3");
    ms(4, 14) = 8;
    ms(5, 1) = 8;  // row nc+3
    plant_error();
    qx_reset_methods();
    for (int k = 1; k <= 14; ++k)
        for (int r = 1; r <= 4; ++r) EXPECT_EQ(ms(r, k), 0);
    EXPECT_EQ(ms(5, 1), 8);
    EXPECT_EQ(qx_flag.nerr, 1);
    qx_dcoil_init();
    const int srk = 1, lk = 24, empty = 0, none = 99;
    EXPECT_EQ(getargmm_methno(&srk), ROW_SRK);  // the first row is searched, and the last
    EXPECT_EQ(getargmm_methno(&lk), ROW_LK);
    EXPECT_EQ(getargmm_methno(&empty), qx_mm.mm_n);
    EXPECT_EQ(qx_flag.nerr, 1);
    EXPECT_EQ(getargmm_methno(&none), 0);
    EXPECT_EQ(qx_flag.nerr, 2);
    // The kept text is cut to 60 characters.
    EXPECT_EQ(strerr(), "GetArgMM_MethNo: The given type does not exist in array MM_M");
}

// Indices from the caller outside their range are refused: error type 1, status 1, and
// nothing written (the checked one-based tables would abort on a write outside them).
TEST(Selection, OutOfRangeIndicesAreRefused) {
    quiet();
    load("C1 C3");
    qx_ms.ms_refcomp = 2;
    qx_ms.tr_refcomp = 1;
    qx::qx_trapp.tr_ckij(1, 1) = 0.5;
    struct Case { const char* what; std::function<void(int*)> call; };
    const int eq = 5202, set1 = 1, pr = 5;
    auto mixsel = [&](int prop) { return [=](int* st) { qx_mixsel(&pr, &set1, &prop, st); }; };
    auto refsel = [&](int prop) {
        return [=](int* st) { const int c = 1; qx_refsel(&eq, &set1, &prop, &c, st); };
    };
    auto corrsel = [&](int prop, int c) {
        return [=](int* st) { qx_corrsel(&eq, &set1, &prop, &c, st); };
    };
    auto refcomp = [](int c) { return [=](int* st) { *st = 1; qx_refcomp(&c); }; };
    auto trapp = [](int c) { return [=](int* st) { qx_inittrapp(&c, st); }; };
    auto method = [](int opt) { return [=](int* st) { *st = 1; const int m = 5; qx_method(&opt, &m); }; };
    for (const Case& c : {Case{"mixsel prop 0", mixsel(0)}, Case{"mixsel prop 15", mixsel(15)},
                          Case{"refsel prop 0", refsel(0)}, Case{"refsel prop 15", refsel(15)},
                          Case{"corrsel prop 15", corrsel(15, 1)},
                          Case{"corrsel comp 0", corrsel(6, 0)},
                          Case{"corrsel comp -1", corrsel(6, -1)},
                          Case{"corrsel comp 76", corrsel(6, 76)},
                          Case{"refcomp 0", refcomp(0)}, Case{"refcomp 76", refcomp(76)},
                          Case{"inittrapp 0", trapp(0)}, Case{"inittrapp nc+1", trapp(3)},
                          Case{"inittrapp 76", trapp(76)}, Case{"method opt 15", method(15)},
                          Case{"method opt -1", method(-1)}}) {
        const std::vector<int> before = methsel_snapshot();
        int status = -1;
        c.call(&status);
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_EQ(qx_errstat(), 1) << c.what;
        EXPECT_EQ(methsel_snapshot(), before) << c.what;
        EXPECT_EQ(qx_ms.ms_refcomp, 2) << c.what;
        EXPECT_EQ(qx_ms.tr_refcomp, 1) << c.what;
        EXPECT_EQ(qx::qx_trapp.tr_ckij(1, 1), 0.5) << c.what;
        qx_reseterrstat();
    }
    // The search itself only compares: out-of-range keys find nothing, silently.
    int status = -1;
    const int bad_prop = 15, bad_comp = 76, prop = 1, c1 = 1;
    EXPECT_EQ(qx_corrpoint(&eq, &set1, &bad_prop, &c1, &status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(qx_corrpoint(&eq, &set1, &prop, &bad_comp, &status), 0);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(qx_flag.nerr, 0);
}

}  // namespace
