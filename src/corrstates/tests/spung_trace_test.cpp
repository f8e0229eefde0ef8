// Tests of the SPUNG trace lines in the log: which print level writes each line, and the
// start of the line as its format writes it. Every case runs at print levels 0 to 4.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/units.h"
#include "spung_fixture.h"

namespace {

using namespace sptest;

struct TraceCase {
    const char* what;
    std::function<void()> act;  // runs with "C1 C3" loaded and SPUNG 15 selected
    std::string line;           // the start of a line of the log
    int level;                  // the lowest print level that writes it
};

bool has_line(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) return true;
    return false;
}

using SpungTrace = qxtest::InTempDir;

TEST_F(SpungTrace, LinesByPrintLevel) {
    const Comp x = comp({0.6, 0.4});
    auto state = [x] { zfac(300.0, 2e6, x, 2, 0, 0, 0); };
    auto at_volume = [x] { pressure(300.0, 1.0, x); };
    auto empty = [] {
        const Comp none{};
        const double t = 300.0, p = 1e5;
        sp_bmix(&t, &p, none.data(), column(1));
    };
    auto gibbs = [x] {
        std::vector<double> res(qx::NRES);
        const double t = 300.0, p = 2e6;
        const int phase = 2, zero = 0;
        sp_gres(&t, &p, x.data(), &phase, res.data(), &zero, &zero, &zero, column(1));
    };
    auto pseudo_propane = [] {
        const Comp c3 = comp({0.0, 1.0});
        double a[5];
        sp_pseudo(c3.data(), &a[0], &a[1], &a[2], &a[3], &a[4], column(1));
    };
    const TraceCase cases[] = {
        {"gibbs entry", gibbs, " Enter \"SP_Gres\"", 3},
        {"gibbs entry column", gibbs, " - MethSel     = ", 3},
        {"pseudo-critical, one step", pseudo_propane,
         "          TPC SOLVED IN PSEUDOPROP,  1 ITERATIONS", 4},
        {"entry", state, " Enter \"SP_Zfac\"", 3},
        {"entry phase", state, " - Phase       =                    2", 3},
        {"entry column", state, " - MethSel     = ", 3},
        {"reference point", state, " SP_T0 (Zfac) = ", 2},
        {"reference pressure", state, " SP_P0 (Zfac) = ", 2},
        {"pressure point", at_volume, " SP_T0 (Pres.)  = ", 2},
        {"covolume", state, " SP_b0   = ", 4},
        {"component", state, " Comp C1", 4},
        {"attraction", state, " SP_ac0  = ", 4},
        {"alpha", state, " alpha= ", 4},
        {"mixing", state, "          \"CB_mix\"  performed SP_PR", 4},
        {"mixing point", state, "          t    300.0 p     0.20000E+07", 4},
        {"covolume sum", state, "          SP_bn :", 4},
        {"attraction sum", state, "          SP_an :", 4},
        {"covolume not positive", empty, " \"SP_bn\" of \"CB_mix\" below zero", 2},
    };
    int run = 0;
    for (const TraceCase& c : cases) {
        for (int level = 0; level <= 4; ++level) {
            SCOPED_TRACE(std::string(c.what) + " at print level " + std::to_string(level));
            const auto dir = dir_ / ("run" + std::to_string(++run));
            std::filesystem::create_directory(dir);
            std::filesystem::current_path(dir);
            load("C1 C3", 15);
            qx_reseterrstat();
            qx::qx_flag.qx_prc = level;  // set directly: the setter refuses to go down from 4
            qx::io::connect(qx::UNIT_LOG, qx::io::open_new_file("log.txt", false), true);
            testing::internal::CaptureStderr();  // reports go to the error unit as well
            c.act();
            testing::internal::GetCapturedStderr();
            qx::io::flush(qx::UNIT_LOG);
            const bool written = has_line(qxtest::read_lines("log.txt"), c.line);
            EXPECT_EQ(written, level >= c.level) << "line \"" << c.line << "\"";
            qx::qx_flag.qx_prc = 0;
            qx::io::close_unit(qx::UNIT_LOG);
            std::filesystem::current_path(dir_);
        }
    }
}

}  // namespace
