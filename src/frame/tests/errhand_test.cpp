// Tests of the error reporter, the status queries, the print and stop levels and the flag
// setters.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/genpar_inc.h"
#include "frame/report.h"
#include "frame/tolerance_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

using qxtest::InTempDir;
using qxtest::read_lines;

using qxtest::quiet;

void err(int type, const std::string& rout, const std::string& msg) {
    qx_error(&type, rout.data(), static_cast<int>(rout.size()), msg.data(),
             static_cast<int>(msg.size()));
}

std::string strerr();
std::string trimmed_err() { return qxtest::error_text(); }

std::string strerr() {
    char buf[80];
    qx_getstrerr(buf, sizeof buf);
    return std::string(buf, sizeof buf);
}

// Connect unit 21 to a file in the working directory, as the mixture loading does.
void open_log(const char* name = "log.txt") {
    qx::io::connect(qx::UNIT_LOG, qx::io::open_new_file(name, false), true);
}

TEST(ErrorReport, SilentLevelsChangeOnlyCountTypesAndText) {
    quiet();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    err(3, "QX_Test", "first");
    err(4, "QX_Test", "second");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(qx::qx_flag.nerr, 2);
    EXPECT_EQ(qx::qx_flag.errcode(1), 3);
    EXPECT_EQ(qx::qx_flag.errcode(2), 4);
    EXPECT_EQ(qx_errstat(), 4);
    EXPECT_EQ(trimmed_err(), "QX_Test: second");
}

TEST(ErrorReport, ResetClearsCountAndTextButKeepsTypes) {
    quiet();
    err(3, "A", "x");
    qx_reseterrstat();
    EXPECT_EQ(qx_errstat(), 0);
    char buf[60];
    EXPECT_EQ(qx_getstrerr(buf, sizeof buf), 0);
    EXPECT_EQ(std::string(buf, 60), std::string(60, ' '));
    EXPECT_EQ(qx::qx_flag.errcode(1), 3);
}

// A call that clears the count and succeeds leaves no error text behind, whatever an
// earlier call reported; a call that keeps the count keeps its text.
TEST(ErrorReport, NoStaleTextAfterALaterSuccessfulCall) {
    quiet();
    qxtest::load("C1 C3", 2);
    const double t = 250.0, p = -1.0, z[75] = {0.5, 0.5};
    const int liquid = 1;
    qx_enthalpy(&t, &p, z, &liquid);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_NE(trimmed_err(), "");
    const double good_p = 1e5;
    qx_enthalpy(&t, &good_p, z, &liquid);
    EXPECT_EQ(qx_errstat(), 0);
    char buf[60];
    EXPECT_EQ(qx_getstrerr(buf, sizeof buf), 0);
    EXPECT_EQ(std::string(buf, 60), std::string(60, ' '));
    err(2, "QX_Test", "kept");
    qx_molew(z);  // leaves the count
    EXPECT_EQ(trimmed_err(), "QX_Test: kept");
}

TEST(ErrorReport, NoTextBeforeAnyReport) {
    char buf[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(qx_getstrerr(buf, sizeof buf), 0);
    EXPECT_EQ(std::string(buf, 8), std::string(8, ' '));
}

TEST(ErrorReport, TextIsCutAtSixtyCharactersAndToTheCallersField) {
    quiet();
    err(1, "QX_LongRoutineName", std::string(100, 'm'));
    const std::string full = strerr();
    EXPECT_EQ(full.substr(0, 60), "QX_LongRoutineName: " + std::string(40, 'm'));
    EXPECT_EQ(full.substr(60), std::string(20, ' '));  // padded beyond the 60 kept
    char small[5];
    EXPECT_EQ(qx_getstrerr(small, sizeof small), 1);
    EXPECT_EQ(std::string(small, 5), "QX_Lo");
}

TEST(ErrorReport, StatusNeverLeavesTheElevenSlots) {
    quiet();
    for (int k = 1; k <= 25; ++k) err(k % 13 + 1, "R", "m");
    EXPECT_EQ(qx::qx_flag.nerr, 25);
    // Types of errors 11 and later are not kept; the status is the latest one kept.
    EXPECT_EQ(qx_errstat(), 10 % 13 + 1);
    EXPECT_EQ(qx::qx_flag.errcode(11), 0);
}

TEST_F(InTempDir, ErrcatWritesOneOrAllTypeLines) {
    quiet();
    int unit = 40, mode = 1, status = -1;
    qx_openunit(&unit, "cat.txt", 7, &mode, &status);
    ASSERT_EQ(status, 0);
    int all = 0, one = 8;
    qx_errcat(&unit, &all);
    qx_errcat(&unit, &one);
    int bad = 14;
    qx_errcat(&unit, &bad);
    qx_closeunit(&unit);
    const auto lines = read_lines("cat.txt");
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], " Error type  1 Expl.: Parameter have illegal value" + std::string(22, ' '));
    std::string t8 = "Converging with extremal point due to \"Gunder\"=2";
    t8.resize(50, ' ');
    EXPECT_EQ(lines[13], " Error type  8 Expl.: " + t8);
    EXPECT_EQ(qx_errstat(), 10);
    EXPECT_EQ(trimmed_err(), "QX_ErrCat: Tried to give a non-excisting ERROR no");
}

TEST_F(InTempDir, ReportGoesToTheErrorUnitAndTheLog) {
    int zero = 0, one = 1;
    qx_stop(&zero);
    qx_print(&one);
    open_log();
    testing::internal::CaptureStderr();
    err(4, "CB_Zfac", "No convergence");
    const std::string out = testing::internal::GetCapturedStderr();
    const std::string expect = "\n " + std::string(40, '*') +
                               "\n An ERROR has occured in Routine CB_Zfac\n"
                               " Error type  4 Expl.: Convergence not obtained after maximum no of iter \n"
                               " No convergence\n";
    EXPECT_EQ(out, expect);
    qx::io::close_unit(qx::UNIT_LOG);
    EXPECT_EQ(qxtest::slurp("log.txt"), expect);
}

TEST(ErrorReport, ParameterListGoesToTheErrorUnitOnly) {
    int zero = 0, one = 1;
    qx_stop(&zero);
    qx_print(&one);
    const int type = 1, npar = 2;
    const double par[2] = {300.0, 250.5};
    testing::internal::CaptureStderr();
    qx_errorparamcheck(&type, "ST_SurfCSP", 10, "Temperature above pseudo critical temperature",
                       45, &npar, par);
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find(" An ERROR has occured in Routine ST_SurfCSP\n"), std::string::npos);
    EXPECT_NE(out.find(" Parameter            1  is :   300.00000000000000     \n"),
              std::string::npos) << out;
    EXPECT_NE(out.find(" Parameter            2  is :   250.50000000000000     \n"),
              std::string::npos) << out;
    EXPECT_EQ(qx_errstat(), 1);
    qx_print(&zero);
}

TEST_F(InTempDir, NegativePrintLevelOpensTheNumberedErrorFile) {
    int zero = 0, m3 = -3;
    qx_stop(&zero);
    qx_print(&m3);
    EXPECT_EQ(qx::qx_cgenpar.stderr, 34);
    err(1, "QX_Test", "into the file");
    qx_print(&zero);
    EXPECT_EQ(qx::qx_cgenpar.stderr, 0);
    auto lines = read_lines("QXlib_Error03.txt");
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "QX STDERR OPENED AT:");
    EXPECT_EQ(lines[1].size(), 20u);  // dd.mm.yyyy  hh:mm:ss
    EXPECT_EQ(lines[1][2], '.');
    EXPECT_EQ(lines[1].substr(10, 2), "  ");
    EXPECT_EQ(lines.back(), " into the file");
    // Later reports go to standard error again. A new negative level never writes over the
    // file of the earlier one: it takes the next free number.
    qx_print(&m3);
    err(1, "QX_Test", "into the next file");
    qx_print(&zero);
    EXPECT_EQ(read_lines("QXlib_Error03.txt"), lines);
    const auto next = read_lines("QXlib_Error04.txt");
    ASSERT_GE(next.size(), 3u);
    EXPECT_EQ(next[0], "QX STDERR OPENED AT:");
    EXPECT_EQ(next.back(), " into the next file");
}

TEST_F(InTempDir, ExistingErrorFileAndItsHardLinkTargetAreKept) {
    int zero = 0, m1 = -1;
    qx_stop(&zero);
    { std::ofstream("QXlib_Error01.txt") << "an earlier run\n"; }
    { std::ofstream("target.txt") << "linked\n"; }
    std::filesystem::create_hard_link("target.txt", "QXlib_Error02.txt");
    qx_print(&m1);
    err(1, "QX_Test", "report");
    qx_print(&zero);
    EXPECT_EQ(qxtest::slurp("QXlib_Error01.txt"), "an earlier run\n");
    EXPECT_EQ(qxtest::slurp("target.txt"), "linked\n");
    EXPECT_EQ(read_lines("QXlib_Error03.txt").back(), " report");
}

TEST_F(InTempDir, ErrorFileIsNeverOpenedThroughASymbolicLink) {
    int zero = 0, m5 = -5;
    qx_stop(&zero);
    { std::ofstream("victim.txt") << "keep me\n"; }
    std::filesystem::create_symlink("victim.txt", "QXlib_Error05.txt");
    qx_print(&m5);
    EXPECT_EQ(qxtest::slurp("victim.txt"), "keep me\n");
    EXPECT_TRUE(std::filesystem::exists("QXlib_Error06.txt"));
    qx_print(&zero);
}

TEST(PrintLevel, RefusedBelowMinus99AndWhileAboveThree) {
    quiet();
    int lev = -100;
    qx_print(&lev);
    EXPECT_EQ(qx::qx_flag.qx_prc, 0);
    EXPECT_EQ(qx_errstat(), 1);
    EXPECT_EQ(trimmed_err(), "QX_print: \"Parameter \"QX_prC\" illegal value");
    int three = 3, four = 4, two = 2;
    qx_print(&three);
    qx_print(&two);  // from 3 a change is still accepted
    EXPECT_EQ(qx::qx_flag.qx_prc, 2);
    qx_print(&four);
    EXPECT_EQ(qx::qx_flag.qx_prc, 4);
    qx_print(&two);
    EXPECT_EQ(qx::qx_flag.qx_prc, 4);
}

// The lowest print level names the last error file.
TEST_F(InTempDir, PrintLevelMinus99OpensErrorFile99) {
    quiet();
    int m99 = -99, zero = 0;
    qx_print(&m99);
    EXPECT_EQ(qx::qx_cgenpar.stderr, 34);
    qx_print(&zero);
    EXPECT_TRUE(std::filesystem::exists("QXlib_Error99.txt"));
}

TEST(Flags, StopLevelAndRootSelectionSetters) {
    quiet();
    struct Case { int value; bool accepted; };
    for (Case c : {Case{3, false}, Case{-1, false}, Case{2, true}, Case{0, true}}) {
        qx_reseterrstat();
        qx_stop(&c.value);
        EXPECT_EQ(qx_errstat(), c.accepted ? 0 : 1) << c.value;
        if (c.accepted) {
            EXPECT_EQ(qx::qx_flag.qx_stpc, c.value);
        }
    }
    for (Case c : {Case{0, false}, Case{4, false}, Case{3, true}, Case{1, true}}) {
        qx_reseterrstat();
        const int before = qx_getgunder();
        qx_setgunder(&c.value);
        EXPECT_EQ(qx_getgunder(), c.accepted ? c.value : before) << c.value;
        EXPECT_EQ(qx_errstat(), c.accepted ? 0 : 1) << c.value;
    }
    int chk = 7, ps = 2;
    qx_setcheckflag(&chk);
    qx_setpsatcode(&ps);
    EXPECT_EQ(qx::qx_flag.check, 7);  // no validation by design
    EXPECT_EQ(qx::qx_flag.psatcode, 2);
}

// What a caller gets without setting anything (each test runs in a fresh process): root
// selection mode 1; a load that sets no reference offsets (reference code 1); vapour
// pressures by the Riedel form (code 5), not by Antoine; and, with stop level 1 in force,
// a load that reports nothing.
TEST(Flags, WhatACallerGetsWithoutSettingAnything) {
    EXPECT_EQ(qx_getgunder(), 1);
    qxtest::load("C3 NC4", 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(qx::gd_gendat.gd_href(i), 0.0) << i;
        EXPECT_EQ(qx::gd_gendat.gd_sref(i), 0.0) << i;
    }
    const int c3 = 1;
    const double t = 300.0;
    const double p_default = qx_psat(&c3, &t);
    int code = 5;
    qx_setpsatcode(&code);
    EXPECT_EQ(qx_psat(&c3, &t), p_default);
    code = 1;
    qx_setpsatcode(&code);
    EXPECT_NE(qx_psat(&c3, &t), p_default);
}

TEST(Tolerances, PresetsRoundTripToTheCompiledInValues) {
    const qx::QxTolerance load = qx::qx_tolerance;
    qx_setimprovedtolerance();
    EXPECT_EQ(qx::qx_tolerance.tl_xyeps, 1e-12);
    EXPECT_EQ(qx::qx_tolerance.tl_zeps, 1e-12);
    EXPECT_EQ(qx::qx_tolerance.tl_teps, 1e-12);
    EXPECT_EQ(qx::qx_tolerance.tl_peps, 1e-12);
    qx_setdefaulttolerance();
    EXPECT_EQ(qx::qx_tolerance.tl_xyeps, load.tl_xyeps);
    EXPECT_EQ(qx::qx_tolerance.tl_zeps, load.tl_zeps);
    EXPECT_EQ(qx::qx_tolerance.tl_teps, load.tl_teps);
    EXPECT_EQ(qx::qx_tolerance.tl_peps, load.tl_peps);
    EXPECT_EQ(qx::qx_tolerance.tl_maxiter, 10000);
    EXPECT_EQ(qx::qx_tolerance.tl_tmin, 20.0);
    EXPECT_EQ(qx::qx_tolerance.tl_pmax, 5e8);
}

TEST_F(InTempDir, NamedListsInTheLog) {
    quiet();
    open_log();
    const double v[5] = {1.0, 2.0, 3.0, 4.0, 5.0};
    int five = 5, one = 1, zero = 0;
    qx_prdatadouble("z", 1, v, &five);
    const int iv[1] = {7};
    qx_prdatainteger("low", 3, iv, &one);
    qx_prdatadouble("none", 4, v, &zero);
    qx::io::close_unit(qx::UNIT_LOG);
    const auto lines = read_lines("log.txt");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "      DATA z /");
    EXPECT_EQ(lines[1], "     $     0.10000E+01,    0.20000E+01,    0.30000E+01,    0.40000E+01,");
    EXPECT_EQ(lines[2], "     $     0.50000E+01/");
    EXPECT_EQ(lines[3], "      DATA low /");
    EXPECT_EQ(lines[4], "     $     7/");
    EXPECT_EQ(lines[5], "      DATA none /");
}

using ErrorReportDeath = InTempDir;

TEST_F(ErrorReportDeath, StopLevelOneEndsTheProcessWithFailureStatus) {
    EXPECT_EXIT(
        {
            int zero = 0;
            qx_print(&zero);  // stop level stays at its compiled-in 1
            err(1, "QX_Test", "fatal");
        },
        testing::ExitedWithCode(EXIT_FAILURE), "");
}

// One report at the stop level given, with the screen written to a file and the keyboard
// read from typed.txt; the process is expected to end in it.
[[noreturn]] void report_at_stop_level(int stop, bool params, const std::string& screen) {
    if (std::freopen(screen.c_str(), "w", stdout) == nullptr ||
        std::freopen("typed.txt", "r", stdin) == nullptr)
        std::exit(3);
    int zero = 0;
    qx_print(&zero);
    qx_stop(&stop);
    const int type = 4, npar = 1;
    const double par[1] = {1.0};
    if (params) qx_errorparamcheck(&type, "CB_Zfac", 7, "No convergence", 14, &npar, par);
    else err(type, "CB_Zfac", "No convergence");
    std::exit(0);  // not reached
}

void parameter_report() {
    const int type = 1, npar = 1;
    const double par[1] = {2.0};
    qx_errorparamcheck(&type, "ST_SurfCSP", 10, "again", 5, &npar, par);
}

// The stop levels as the screen shows them: level 1 ends the process after the report
// without a word on the screen; level 2 shows the report without its type line (a report
// with parameters: nothing of it), asks "Write a string", waits for one typed word past
// blank lines, and then ends the process. Either ends it with a failure status.
TEST_F(ErrorReportDeath, StopLevelsOnTheScreen) {
    std::string stars = " ";
    stars.append(40, '*');  // built in place: g++ 12 -O3 warns wrongly on " " + std::string
    struct Case {
        int stop;
        bool params;
        std::vector<std::string> screen;
    };
    const Case cases[] = {
        {1, false, {}},
        {1, true, {}},
        {2, false,
         {"", stars, " An ERROR has occured in Routine CB_Zfac", " No convergence",
          " Write a string"}},
        {2, true, {" Write a string"}},
    };
    { std::ofstream("typed.txt") << "\n   \nword more\nnext\n"; }
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stop) + (c.params ? " with parameters" : ""));
        const std::string screen = "screen" + std::to_string(++k) + ".txt";
        EXPECT_EXIT(report_at_stop_level(c.stop, c.params, screen),
                    testing::ExitedWithCode(EXIT_FAILURE), "");
        EXPECT_EQ(read_lines(screen), c.screen);
    }
}

// Past ten errors of one count the fatal lines are written once, at the eleventh report, to
// the error unit: by a report with parameters at any print level but 0 (at a negative level
// into the error file), by a plain report at a positive level only. At stop level 0 the
// count goes on.
TEST_F(InTempDir, FatalLinesPastTenByPrintLevel) {
    struct Case {
        bool params;
        int level;
        int fatal;  // times " Maximum number of errors exceeded" is written
    };
    const Case cases[] = {
        {true, -1, 1}, {true, 1, 1}, {true, 0, 0}, {false, -1, 0}, {false, 1, 1}, {false, 0, 0},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.params ? "with" : "without") + " parameters, print level " +
                     std::to_string(c.level));
        const auto dir = dir_ / ("case" + std::to_string(++k));
        std::filesystem::create_directory(dir);
        std::filesystem::current_path(dir);
        quiet();
        qx_reseterrstat();
        qx_print(&c.level);
        testing::internal::CaptureStderr();
        for (int r = 0; r < 12; ++r) c.params ? parameter_report() : err(1, "ST_SurfCSP", "again");
        std::string written = testing::internal::GetCapturedStderr();
        EXPECT_EQ(qx::qx_flag.nerr, 12);
        quiet();  // closes the error file
        for (auto& e : std::filesystem::directory_iterator(dir)) written += qxtest::slurp(e.path());
        int fatal = 0;
        const std::string line = " Maximum number of errors exceeded\n";
        for (auto at = written.find(line); at != std::string::npos; at = written.find(line, at + 1))
            ++fatal;
        EXPECT_EQ(fatal, c.fatal);
        std::filesystem::current_path(dir_);
    }
}

TEST_F(ErrorReportDeath, EleventhReportAtPositiveLevelEndsTheProcess) {
    EXPECT_EXIT(
        {
            int one = 1;
            qx_print(&one);
            // Stop level 1 ends at the first report already; the report count decides
            // when the reports themselves do not end the process.
            int zero = 0;
            qx_stop(&zero);
            for (int k = 0; k < 10; ++k) err(1, "QX_Test", "again");
            qx_stop(&one);
            for (int k = 0; k < 11; ++k) err(1, "QX_Test", "again");
            std::exit(0);  // not reached
        },
        testing::ExitedWithCode(EXIT_FAILURE), "Maximum number of errors exceeded");
}

// Stop level 0 means the caller's process goes on: past ten reports at a positive print
// level the fatal lines are written once, at the eleventh, and reporting goes on.
TEST_F(InTempDir, EleventhReportAtStopLevelZeroNeverEndsTheProcess) {
    int zero = 0, one = 1;
    qx_stop(&zero);
    qx_print(&one);
    testing::internal::CaptureStderr();
    for (int k = 0; k < 13; ++k) err(3, "QX_Test", "again");
    const std::string out = testing::internal::GetCapturedStderr();
    qx_print(&zero);
    EXPECT_EQ(qx::qx_flag.nerr, 13);
    EXPECT_EQ(qx_errstat(), 3);
    std::size_t count = 0;
    for (std::size_t at = out.find("Maximum number of errors exceeded"); at != std::string::npos;
         at = out.find("Maximum number of errors exceeded", at + 1))
        ++count;
    EXPECT_EQ(count, 1u);
    EXPECT_NE(out.rfind(" again"), std::string::npos);
}

// The error file QXlib_Error01.txt lands in the private directory.
TEST_F(InTempDir, NegativeLevelGoesOnPastTen) {
    int zero = 0, m1 = -1;
    qx_stop(&zero);
    qx_print(&m1);
    for (int k = 0; k < 12; ++k) err(2, "QX_Test", "on");
    EXPECT_EQ(qx::qx_flag.nerr, 12);
    qx_print(&zero);
}

}  // namespace
