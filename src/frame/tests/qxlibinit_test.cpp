// Tests of loading a mixture from the databank: positions, parsing, missing components,
// correlation and mixture tables, ZRA and volume shift, the log file.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "databank/databank_inc.h"
#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/mix_inc.h"
#include "frame/units.h"
#include "fluid/schulz_inc.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

using qx::gd_gendat;
using qxtest::InTempDir;

using qxtest::quiet;

using qxtest::load;

std::string ident(int j) { return std::string(gd_gendat.gd_ident(j).sv()); }

std::string trimmed_err() { return qxtest::error_text(); }


TEST(Loading, PositionsFollowTheStringNotTheDatabank) {
    quiet();
    load("C3 C1", 2);
    EXPECT_EQ(gd_gendat.gd_nc, 2);
    EXPECT_EQ(ident(1), "C3      ");
    EXPECT_EQ(gd_gendat.gd_tc(1), 369.8);
    EXPECT_EQ(gd_gendat.gd_tc(2), 190.555);
    EXPECT_EQ(gd_gendat.gd_pc(2), 4598837.0);
    EXPECT_EQ(std::string(gd_gendat.gd_name(2).trimmed()), "METHANE_(R50)");
    EXPECT_EQ(std::string(gd_gendat.gd_formula(1).trimmed()), "C3H8");
    EXPECT_EQ(qx::qx_flag.low, 1);
    EXPECT_EQ(qx::qx_flag.high, 2);
    EXPECT_EQ(qx_errstat(), 0);
}

TEST(Loading, ParsingOfTheIdentifierString) {
    quiet();
    struct Case { const char* uid; int n; const char* id1; const char* id2; };
    for (Case c : {Case{"C1  C3", 2, "C1      ", "C3      "},   // two blanks like one
                   Case{"C1 C3 NC4", 2, "C1      ", "C3      "},  // third ignored
                   Case{"  CO2 N2", 2, "CO2     ", "N2      "}}) {
        load(c.uid, c.n);
        EXPECT_EQ(ident(1), c.id1) << c.uid;
        EXPECT_EQ(ident(2), c.id2) << c.uid;
    }
    load("NC4abcdef C1", 2);  // an identifier is cut to 8 characters
    EXPECT_EQ(trimmed_err(), "QX_init: Component \"NC4abcde\" is missing in databank");
}

// A failed load leaves no mixture loaded: not the earlier one, not a part of the new one.
// Each case runs after a good load of three components.
TEST(Loading, AFailedLoadLeavesNoMixture) {
    quiet();
    const std::string long_tail = std::string(79, ' ') + "C1 C3";
    struct Case { std::string uid; int n; int type; std::string text; };
    const Case cases[] = {
        {"C1", 2, 1, "QX_init: Parsing error on \"uid\" string"},
        {"C1 C1", 2, 1, "QX_init: Component \"C1      \" is missing in databank"},
        {"C1 XYZ C3", 3, 1, "QX_init: Component \"XYZ     \" is missing in databank"},
        {"CO2 FOO", 2, 1, "QX_init: Component \"FOO     \" is missing in databank"},
        {"C1", 76, 6, "QX_init: Too many components, increase \"MAXNC\""},
        {"C1", -1, 1, "QX_init: Negative number of components"},
        // Only the "C" of "C1" lies within the 80 characters read.
        {long_tail, 1, 1, "QX_init: Parsing error, \"uid\" is limited to 80 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid + " n=" + std::to_string(c.n));
        load("C1 C2 C3", 3);
        ASSERT_EQ(gd_gendat.gd_nc, 3);
        load(c.uid, c.n);
        EXPECT_EQ(qx_errstat(), c.type);
        EXPECT_EQ(trimmed_err(), c.text);
        EXPECT_EQ(gd_gendat.gd_nc, 0);
        EXPECT_EQ(qx::qx_flag.low, 1);  // the empty range
        EXPECT_EQ(qx::qx_flag.high, 0);
        EXPECT_EQ(qx::qx_ms.ms_methsel(1, 2), 0);  // nothing selected
        // Whatever comes next reports that nothing is loaded.
        const double t = 250.0, p = 1e5, z[75] = {0.5, 0.5};
        const int liquid = 1;
        EXPECT_EQ(qx_enthalpy(&t, &p, z, &liquid), 0.0);
        EXPECT_EQ(qx_errstat(), 10);
        EXPECT_EQ(trimmed_err(), "QX_Enthalpy: No mixture loaded, call \"QX_init\" first");
    }
}

// An identifier list longer than 80 characters: the identifiers within them load; one cut
// by the limit is refused, never loaded as the component its first letters name.
TEST(Loading, TheIdentifierListIsLimitedToEightyCharacters) {
    quiet();
    // The ninth identifier, "C10", takes places 79 to 81: cut at 80 it would read "C1".
    load("C2 C3 NC4 NC5 NC6 NC7 NC8 NC9 " + std::string(48, ' ') + "C10", 9);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(trimmed_err(), "QX_init: Parsing error, \"uid\" is limited to 80 characters");
    EXPECT_EQ(gd_gendat.gd_nc, 0);
    // Identifiers beyond the 80 characters that are not needed are passed over.
    load("C1 C3" + std::string(80, ' ') + "NC4", 2);
    EXPECT_EQ(qx_errstat(), 0);
    EXPECT_EQ(gd_gendat.gd_nc, 2);
    // The last needed identifier ends at place 79, place 80 is blank, one more follows at
    // 81: nothing was cut.
    load(std::string(74, ' ') + "C1 C3 NC4", 2);
    EXPECT_EQ(qx_errstat(), 0);
    EXPECT_EQ(ident(2), "C3      ");
    // A list of exactly 80 characters is not longer than the limit: its parse error is the
    // plain one.
    load(std::string(78, ' ') + "C1", 2);
    EXPECT_EQ(trimmed_err(), "QX_init: Parsing error on \"uid\" string");
}

TEST(Loading, EmptyMixture) {
    quiet();
    load("C1 C2", 0);
    EXPECT_EQ(gd_gendat.gd_nc, 0);
    EXPECT_EQ(qx_errstat(), 0);
    EXPECT_EQ(qx::cm.cm_ncorr, 2);  // the two rows for every component
    EXPECT_EQ(qx::cm.cm_lowcomp(1), 1);
    EXPECT_EQ(qx::cm.cm_highcomp(1), 0);
    EXPECT_EQ(qx::qx_mm.mm_n, 18);
    EXPECT_EQ(qx::qx_md.md_n, 0);
}

// The scan reaches the last databank row, and a load clears every MethSel column it
// selects nothing for (the selection of an earlier mixture does not survive).
TEST(Loading, LastDatabankRowAndEveryMethSelColumn) {
    quiet();
    load("C1 C3", 2);
    for (int k = 1; k <= 14; ++k)
        for (int r = 1; r <= 5; ++r) qx::qx_ms.ms_methsel(r, k) = 9;
    const int last = qx::qxb_gendat.qxb_gd_nc;
    const std::string id(qx::qxb_gendat.qxb_gd_ident(last).sv());
    load(id + " C1", 2);
    EXPECT_EQ(qx_errstat(), 0);
    EXPECT_EQ(gd_gendat.gd_tc(1), qx::qxb_gendat.qxb_gd_tc(last));
    for (int k = 1; k <= 14; ++k) {
        EXPECT_EQ(qx::qx_ms.ms_methsel(1, k), k <= 7 ? 1 : 0) << k;
        for (int r = 2; r <= 4; ++r) EXPECT_EQ(qx::qx_ms.ms_methsel(r, k), 0) << r << " " << k;
        EXPECT_EQ(qx::qx_ms.ms_methsel(5, k), 9) << k;  // beyond row nc + 2
    }
}

TEST(Loading, PositionsAboveTheNewCountAreUntouched) {
    quiet();
    load("C1 C2 C3 NC4 NC5", 5);
    load("N2 CO2 H2S", 3);
    EXPECT_EQ(gd_gendat.gd_nc, 3);
    EXPECT_EQ(ident(4), "NC4     ");
    EXPECT_EQ(gd_gendat.gd_tc(5), 469.6);
}

TEST(Loading, CorrelationTablesKeepDatabankPlaces) {
    quiet();
    load("C3 C1", 2);
    const auto& b = qx::qxb_cm;
    int n = 0;
    for (int row = 1; row <= b.qxb_cm_ncorr; ++row) {
        const std::string id(b.qxb_cm_eqcompid(row).trimmed());
        if (id != "C1" && id != "C3" && id != "*") continue;
        ++n;
        ASSERT_LE(n, qx::cm.cm_ncorr);
        EXPECT_EQ(qx::cm.cm_eqno(n), b.qxb_cm_eqno(row)) << row;
        EXPECT_EQ(qx::cm.cm_data(n), b.qxb_cm_data(row)) << row;
        EXPECT_EQ(qx::cm.cm_ndata(n), b.qxb_cm_ndata(row)) << row;
        const int pos = id == "C3" ? 1 : (id == "C1" ? 2 : 0);
        if (pos > 0) {
            EXPECT_EQ(qx::cm.cm_lowcomp(n), pos);
            EXPECT_EQ(qx::cm.cm_highcomp(n), pos);
        } else {
            EXPECT_EQ(qx::cm.cm_lowcomp(n), 1);
            EXPECT_EQ(qx::cm.cm_highcomp(n), 2);
        }
        const int first = b.qxb_cm_data(row);
        for (int k = first; k < first + b.qxb_cm_ndata(row); ++k)
            ASSERT_EQ(qx::cd.cd_c(k), qx::qxb_cd.qxb_cd_c(k)) << k;
    }
    EXPECT_EQ(n, qx::cm.cm_ncorr);
    EXPECT_EQ(qx::cm.cm_eqno(1), 5201);  // the Bender row of C1 (row 30) ...
    EXPECT_EQ(qx::cm.cm_lowcomp(1), 2);
    EXPECT_EQ(qx::cm.cm_lowcomp(2), 1);  // ... before that of C3 (row 32)
    EXPECT_EQ(qx::cd.cd_c(1), 0.0);      // places of refused rows stay as they were
    EXPECT_EQ(qx::cd.cd_nconst, 1490);
}

TEST(Loading, MixtureTablesOfTheLoadedPairs) {
    quiet();
    load("NC4 H2S", 2);
    EXPECT_EQ(qx::qx_mm.mm_n, 18);
    EXPECT_EQ(qx::qx_mm.mm_methno(18), 0);
    // The pair H2S/NC4 is stored twice in the Peng-Robinson slice: both are loaded.
    int pr_pairs = 0;
    const int r = 3;  // MixMaster row of method 5
    ASSERT_EQ(qx::qx_mm.mm_methno(r), 5);
    for (int l = qx::qx_mm.mm_data(r); l < qx::qx_mm.mm_data(r) + qx::qx_mm.mm_ndata(r); ++l) {
        ++pr_pairs;
        const int i = qx::qx_md.md_i(l), j = qx::qx_md.md_j(l);
        EXPECT_TRUE((i == 1 && j == 2) || (i == 2 && j == 1));
    }
    EXPECT_EQ(pr_pairs, 2);
    // Slices are consecutive and every row's first place follows the previous slice.
    for (int k = 2; k <= 18; ++k)
        EXPECT_EQ(qx::qx_mm.mm_data(k), qx::qx_mm.mm_data(k - 1) + qx::qx_mm.mm_ndata(k - 1));
    // Method 1 is selected for property numbers 1 to 7 after the load.
    for (int p = 1; p <= 7; ++p) EXPECT_EQ(qx::qx_ms.ms_methsel(1, p), 1);
    EXPECT_EQ(qx::qx_ms.ms_methsel(1, 8), 0);
}

TEST(Loading, FixesTheAmmoniaWaterPositionsWhateverTheComponents) {
    quiet();
    const int two = 2, one = 1;
    initschulz(&two, &one, &one);
    load("C1 C2", 2);
    EXPECT_EQ(qx::qx_schulz.h2o, 1);
    EXPECT_EQ(qx::qx_schulz.nh3, 2);
    EXPECT_EQ(qx::qx_schulz.par, 2);
}

TEST(Loading, ZraAndVolumeShift) {
    quiet();
    load("C1 TOLU", 2);
    const double c1 = (0.29441 - 0.2892) * 0.40768 * 8314.3 * 190.555 / 4598837.0;
    EXPECT_NEAR(gd_gendat.gd_volsubstr(1), 7.31737e-4, 5e-10);
    EXPECT_EQ(gd_gendat.gd_volsubstr(1), c1);
    EXPECT_EQ(gd_gendat.gd_zra(2), -1.0);
    EXPECT_EQ(gd_gendat.gd_volsubstr(2), 0.0);
    EXPECT_EQ(qx::qx_genexthypo.hypo(1), 0);
}

TEST(Loading, HeatCapacityCoefficientsByForm) {
    quiet();
    load("C1 MEOH", 2);
    EXPECT_EQ(gd_gendat.cptype(1), 2);
    EXPECT_EQ(gd_gendat.cp(7, 1), -0.339779);
    EXPECT_EQ(gd_gendat.tmincp(1), -175.0);
    EXPECT_EQ(gd_gendat.tmaxcp(1), 1200.0);
    EXPECT_EQ(gd_gendat.cptype(2), 1);
    EXPECT_EQ(gd_gendat.cp(4, 2), -6.811e-09);
    EXPECT_EQ(gd_gendat.ant(2, 2), 3626.55);
    EXPECT_EQ(gd_gendat.ant(3, 2), -34.29);
    // A form-1 row writes neither coefficients 5 to 10 nor limits: earlier values stay.
    load("C1 C2", 2);
    load("MEOH C1", 2);
    EXPECT_EQ(gd_gendat.tmaxcp(1), 1200.0);  // methane's limit stays at position 1
    load("C2 C1", 2);
    load("MEOH C1", 2);
    EXPECT_EQ(gd_gendat.tmaxcp(1), 725.0);  // ethane's limit stays
}

// The name of the log a load made in the working directory (flushed), "" when none.
std::string log_name() {
    qx::io::flush(qx::UNIT_LOG);
    std::string name;
    for (auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("QX_LOG", 0) == 0) name = e.path().filename();
    return name;
}

TEST_F(InTempDir, LogShowsAcceptedRowsInDatabankOrder) {
    int zero = 0, two = 2;
    qx_stop(&zero);
    qx_print(&two);
    load("C3 C1", 2);
    ASSERT_EQ(qx_errstat(), 0);
    const std::string name = log_name();
    ASSERT_EQ(name.rfind("QX_LOG", 0), 0u);
    EXPECT_EQ(name.size(), 16u);  // QX_LOG + hhmmss.sss
    const std::string log = qxtest::slurp(name);
    const auto a1 = log.find("\"QX_INIT\" accepting C1");
    const auto r2 = log.find("\"QX_INIT\" refusing C2_1");
    const auto a3 = log.find("\"QX_INIT\" accepting C3");
    ASSERT_NE(a1, std::string::npos);
    ASSERT_NE(a3, std::string::npos);
    EXPECT_LT(a1, r2);
    EXPECT_LT(r2, a3);
    EXPECT_EQ(log.find("13BD"), std::string::npos);  // the scan ends at the last one found
    EXPECT_NE(log.find(" \"QX_init\" with noc =   2 components"), std::string::npos);
}

// The scan stops once the mixture is complete: for an empty one, after the first row.
TEST_F(InTempDir, EmptyMixtureScansTheFirstDatabankRowOnly) {
    int zero = 0, two = 2;
    qx_stop(&zero);
    qx_print(&two);
    load("C1", 0);
    EXPECT_EQ(qx_errstat(), 0);
    EXPECT_EQ(gd_gendat.gd_nc, 0);
    const std::string name = log_name();
    ASSERT_FALSE(name.empty());
    const std::string log = qxtest::slurp(name);
    // The identifiers are written in their 8-character fields.
    const std::string first(qx::qxb_gendat.qxb_gd_ident(1).sv());
    const std::string second(qx::qxb_gendat.qxb_gd_ident(2).sv());
    EXPECT_NE(log.find(" \"QX_INIT\" refusing " + first + "\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("refusing " + second), std::string::npos);
    EXPECT_EQ(log.find("accepting"), std::string::npos);
}

// A log name already taken (a load within the same millisecond, or a file left there) is
// never written over and never fails the load: the load takes the next free name.
TEST_F(InTempDir, ATakenLogNameGivesTheNextFreeName) {
    int zero = 0, one = 1;
    qx_stop(&zero);
    qx_print(&one);
    // Occupy every log name of the next three seconds.
    const std::time_t now = std::time(nullptr);
    for (int ds = 0; ds < 3; ++ds) {
        std::time_t t = now + ds;
        std::tm tm{};
        localtime_r(&t, &tm);
        for (int ms = 0; ms < 1000; ++ms) {
            char name[40];
            std::snprintf(name, sizeof name, "QX_LOG%02d%02d%02d.%03d", tm.tm_hour, tm.tm_min,
                          tm.tm_sec, ms);
            std::ofstream(name) << "x";
        }
    }
    for (int k = 0; k < 5; ++k) {  // back to back, several within one millisecond
        load("C1", 1);
        EXPECT_EQ(qx_errstat(), 0) << k;
        EXPECT_EQ(gd_gendat.gd_nc, 1) << k;
    }
    qxlib_exit(&one);  // closes the last log
    qx_print(&zero);
    int taken = 0, logs = 0;
    for (auto& e : std::filesystem::directory_iterator(".")) {
        const std::string name = e.path().filename();
        if (name.rfind("QX_LOG", 0) != 0) continue;
        if (qxtest::slurp(name) == "x") ++taken;
        else ++logs;
    }
    EXPECT_EQ(taken, 3000);
    EXPECT_EQ(logs, 5);
}

TEST(Member, LookupAndShortArgument) {
    quiet();
    load("C1 C3", 2);
    EXPECT_EQ(qx_member("C3      ", 8), 2);
    EXPECT_EQ(qx_member("C1      extra", 12), 1);  // first 8 compared
    EXPECT_EQ(qx_member("c1      ", 8), 0);        // case-sensitive
    qx_reseterrstat();
    EXPECT_EQ(qx_member("C1", 2), 0);
    EXPECT_EQ(qx_errstat(), 10);
}

TEST(LowHigh, RangeWithinTheMixture) {
    quiet();
    load("C1 C2 C3", 3);
    struct Case { int lo, hi; bool ok; };
    for (Case c : {Case{2, 3, true}, Case{3, 2, true}, Case{0, 2, false}, Case{1, 4, false}}) {
        qx_lowhigh(&c.lo, &c.hi);
        EXPECT_EQ(qx_errstat(), c.ok ? 0 : 1) << c.lo << " " << c.hi;
        if (c.ok) {
            EXPECT_EQ(qx::qx_flag.low, c.lo);
            EXPECT_EQ(qx::qx_flag.high, c.hi);
        }
    }
    EXPECT_EQ(qx::qx_flag.low, 3);  // the refused calls changed nothing
}

}  // namespace
