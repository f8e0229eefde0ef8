// Tests of the trace lines in the log: which print level writes each line, and the line as
// its format writes it. One table over the routines of the frame; every case runs at print
// levels 0 to 4 and must show its line exactly from its own level on (or never).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/flag_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

using qxtest::InTempDir;

void load(const std::string& ids, int n) { qxtest::load(ids, n); }

struct TraceCase {
    const char* what;
    std::function<void()> act;  // runs with "C1 C3" loaded
    std::string line;           // the start of a line of the log
    int level;                  // the lowest print level that writes it
};
constexpr int NEVER = 5;  // a line no print level writes

// Every line the library wrote in the working directory (the log connected by the test,
// and a log a mixture load made).
std::vector<std::string> written_lines() {
    qx::io::flush(qx::UNIT_LOG);
    std::vector<std::string> out;
    for (auto& e : std::filesystem::directory_iterator("."))
        for (std::string& l : qxtest::read_lines(e.path())) out.push_back(std::move(l));
    return out;
}

bool has_line(const std::vector<std::string>& lines, const std::string& start) {
    for (const std::string& l : lines)
        if (l.rfind(start, 0) == 0) return true;
    return false;
}

TEST_F(InTempDir, TraceLinesByPrintLevel) {
    const std::string c1 = "C1      ", c3 = "C3      ", c2_1 = "C2_1    ";
    auto init = [] { load("C1 C3", 2); };
    auto hsref3 = [] {
        const int three = 3;
        qx_hsref(&three);
    };
    auto mixsel = [](int meth) {
        return [meth] {
            const int set = 1, prop = 1;
            int status = 0;
            qx_mixsel(&meth, &set, &prop, &status);
        };
    };
    auto refsel = [](int set) {  // methane's 32-term equation in the set given
        return [set] {
            const int eq = 5202, prop = 1, comp = 1;
            int status = 0;
            qx_refsel(&eq, &set, &prop, &comp, &status);
        };
    };
    const TraceCase cases[] = {
        // Settings.
        {"label", [] { qx_label("hello", 5); }, " LABEL: hello", 1},
        {"label length", [] { qx_label("hello", 5); }, " The length of \"txt\" is          5", 2},
        {"setgunder", [] { const int g = 2; qx_setgunder(&g); },
         " \"QX_SetGunder\" setting \"Gunder\" to   2", 1},
        {"stop", [] { const int s = 0; qx_stop(&s); }, " \"QX_stop\" setting \"QX_stpC\" to  0", 1},
        {"lowhigh", [] { const int lo = 1, hi = 2; qx_lowhigh(&lo, &hi); },
         " \"QX_LowHigh\" setting \"low\" to   1 and \"high\" to   2", 1},
        {"setcheck", [] { const int c = 1; qx_setcheck(&c); },
         " \"QX_SetCheck\" setting \"Check\" to   1", 1},
        // Selections.
        {"mixsel found", mixsel(1), " QX_MixSel set pointer to   1", 4},
        {"mixsel found, method", mixsel(1), " Method    1 Set number   1 for property   1", 4},
        {"mixsel not found", mixsel(10), " Method   10 Set number   1 Property   1", 1},
        {"mixsel not found, status", mixsel(10), "  Error status   1", 1},
        {"method", [] { const int opt = 1, m = 1; qx_method(&opt, &m); },
         " \"QX_Method\" performing with \"opt\"= 1 \"Set\"=  1", 1},
        {"refcomp", [] { const int c = 2; qx_refcomp(&c); }, " Reference component set to   2", 1},
        {"refsel found", refsel(1), " Equation 5202 Set number   1", NEVER},
        {"refsel not found", refsel(4),
         " Equation 5202 Set number   4 Property   1 Component   1", 1},
        {"refsel not found, status", refsel(4), "  Error status   2", 1},
        // Loading.
        {"init", init, " \"QX_init\" with noc =   2 components", 1},
        {"init accepting", init, " \"QX_INIT\" accepting " + c1, 2},
        {"init refusing", init, " \"QX_INIT\" refusing " + c2_1, 2},
        {"init parsing", init, " Parsing component " + c3, 3},
        {"cd_init entered", init, " \"CD_init\" entered ", 1},
        {"cd_init accepting", init, " \"CD_init\" accepting " + c1, 3},
        {"cd_init read", init, " \"CD_init\" read ", 2},
        {"readmixpar", init, " \"QX_ReadMixPar\" performing\"", 2},
        {"readmixpar row", init, " \"QX_ReadMixPar\" reading method no  3 \"MethNo\"   5", 2},
        // The SRK constant of C1/C3, 0.00899999961, in F8.4.
        {"readmixpar kij", init,
         " \"QX_ReadMixPar\" found KIJ for I=\"   1\"and J=\"   2\" Value: \"   0.0090", 2},
        // Reference state.
        {"hsref", hsref3, " \"QX_HSref\" called with \"RefCode\"   3", 1},
        {"hsref supercritical", hsref3,
         " Supercritical component " + c1 + " pressure         100000. Pa", 1},
        {"hsref boiling point", hsref3, " Boiling point component " + c3 + " pressure ", 1},
        {"hsref datum", hsref3,
         " Reference is enthalpy   200000.0 J/KG and entropy     1000.0 J/KG/K", 1},
        // Arguments of a failing call.
        {"errparprint", [] {
             const int opt = 1, phase = 2;
             const double t = 250.0, p = 1e5, z[2] = {0.5, 0.5}, spec = 0.0;
             qx_errparprint(&opt, &t, &p, z, &phase, &spec);
         }, " The following parameters were used : ", 3},
    };
    int run = 0;
    for (const TraceCase& c : cases) {
        for (int level = 0; level <= 4; ++level) {
            SCOPED_TRACE(std::string(c.what) + " at print level " + std::to_string(level));
            const auto dir = dir_ / ("run" + std::to_string(++run));
            std::filesystem::create_directory(dir);
            std::filesystem::current_path(dir);
            qxtest::quiet();
            load("C1 C3", 2);
            qx_reseterrstat();
            qx::qx_flag.qx_prc = level;  // set directly: the setter refuses to go down from 4
            qx::io::connect(qx::UNIT_LOG, qx::io::open_new_file("log.txt", false), true);
            testing::internal::CaptureStderr();  // reports go to the error unit as well
            c.act();
            testing::internal::GetCapturedStderr();
            const bool written = has_line(written_lines(), c.line);
            EXPECT_EQ(written, level >= c.level) << "line \"" << c.line << "\"";
            qx::qx_flag.qx_prc = 0;
            qx::qx_flag.gunder = 1;
            qx::io::close_unit(qx::UNIT_LOG);
            std::filesystem::current_path(dir_);
        }
    }
}

}  // namespace
