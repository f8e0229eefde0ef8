// Regression pins of the MBWR density solver and residual properties: Z, H_res, S_res and
// G_res with their temperature and pressure derivatives, the extremal flag, the error count
// and the solver's iteration count (read from its closing trace line), for methane by its
// 32-term sets and by the Bender equation, propane, nitrogen and carbon dioxide, in gas,
// vapour, compressed-liquid and dense supercritical states, in the three root-selection
// modes (the restart from the other side, the extremum as pseudo-root, the root of lower
// Gibbs energy); and the pressure and Helmholtz routines on a coefficient set.
//
// The values in data/mbwr_pinned.json are SELF-GENERATED REGRESSION VALUES: this library's
// own results, recorded before the coefficient sets and the pressure polynomial were
// rewritten for speed. They are not independent (the physics is checked against published
// values in mbwr_solve_test.cpp and mbwr_props_test.cpp); they pin the numbers and the
// iteration counts, so that work on speed cannot move a result beyond rounding. Values must
// come back to 1e-12 relative, counts exactly.
//
// To record them anew (only after a deliberate change of a result, with its reason in the
// commit): QXTEST_WRITE_PINNED=/path/to/mbwr_pinned.json ./fluid_tests
// --gtest_filter='MbwrPinned.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/flag_inc.h"
#include "frame/units.h"
#include "mbwr_fixture.h"
#include "pinned.h"

namespace {

using namespace mbtest;
using qxtest::pinned::Outcome;
using qxtest::pinned::Record;

const char* const MIXTURE = "C1 C3 N2 CO2";

// Solves and iterations of the density solver since the mark, from its closing trace lines
// "after NNN iterations" (print level 2 and above).
struct SolverLog {
    std::filesystem::path path;
    std::size_t mark = 0;
    void begin() {
        qx::io::flush(qx::UNIT_LOG);
        mark = qxtest::read_lines(path).size();
    }
    std::pair<double, double> counts() const {
        qx::io::flush(qx::UNIT_LOG);
        const auto lines = qxtest::read_lines(path);
        double solves = 0, iterations = 0;
        for (std::size_t i = mark; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            if (l.rfind(" after", 0) == 0 && l.find(" iterations") != std::string::npos) {
                ++solves;
                iterations += std::stod(l.substr(6));
            }
        }
        return {solves, iterations};
    }
};

struct Case {
    std::string name;
    std::function<Record()> run;
};

using Routine = void (*)(const double*, const double*, const int*, const int*, double*,
                         const int*, const int*, const int*);

// One property routine with both derivatives, in root-selection mode mode.
Record property(Routine f, int c, int eq, int set, double t, double p, int phase, int mode) {
    qx_setgunder(&mode);
    qx_reseterrstat();
    const Res r = call(f, t, p, c, phase, point(eq, set, c));
    Record out;
    out["res"] = {r[0], r[1], r[2]};
    out["#errors"] = {double(qx::qx_flag.nerr)};
    out["#extrm"] = {double(qx::qx_flag.extrm(1)), double(qx::qx_flag.extrm(2))};
    return out;
}

std::vector<Case> cases() {
    std::vector<Case> c;
    struct State {
        const char* what;
        int comp, eq, set;
        double t, p;
        int phase, mode;
    };
    const State states[] = {
        {"C1 set 1 gas 300 K 5 MPa", 1, 5202, 1, 300.0, 5e6, 2, 1},
        {"C1 set 1 300 K 10 MPa liquid search", 1, 5202, 1, 300.0, 10e6, 1, 1},
        {"C1 set 1 vapour 120 K 0.1 MPa", 1, 5202, 1, 120.0, 1e5, 2, 1},
        {"C1 set 1 liquid 120 K 0.1 MPa", 1, 5202, 1, 120.0, 1e5, 1, 1},
        {"C1 set 1 liquid 150 K 5 MPa", 1, 5202, 1, 150.0, 5e6, 1, 1},
        {"C1 set 1 150 K 3 MPa vapour search mode 1", 1, 5202, 1, 150.0, 3e6, 2, 1},
        {"C1 set 1 150 K 3 MPa vapour search mode 2", 1, 5202, 1, 150.0, 3e6, 2, 2},
        {"C1 set 1 150 K 3 MPa vapour search mode 3", 1, 5202, 1, 150.0, 3e6, 2, 3},
        {"C1 set 1 120 K 0.185 MPa liquid search mode 3", 1, 5202, 1, 120.0, 0.185e6, 1, 3},
        {"C1 set 1 120 K 0.198 MPa vapour search mode 3", 1, 5202, 1, 120.0, 0.198e6, 2, 3},
        {"C1 set 1 dense supercritical 400 K 50 MPa", 1, 5202, 1, 400.0, 50e6, 2, 1},
        {"C1 set 1 dilute gas 250 K 1 kPa", 1, 5202, 1, 250.0, 1e3, 2, 1},
        {"C1 set 2 liquid 110 K 1 MPa", 1, 5202, 2, 110.0, 1e6, 1, 1},
        {"C1 set 3 vapour 180 K 2 MPa", 1, 5202, 3, 180.0, 2e6, 2, 1},
        {"C1 Bender vapour 200 K 3 MPa", 1, 5201, 1, 200.0, 3e6, 2, 1},
        {"C1 Bender liquid 140 K 2 MPa", 1, 5201, 1, 140.0, 2e6, 1, 1},
        {"C3 liquid 300 K 1 MPa", 2, 5202, 1, 300.0, 1e6, 1, 1},
        {"C3 vapour 400 K 5 MPa", 2, 5202, 1, 400.0, 5e6, 2, 1},
        {"C3 Bender liquid 250 K 1 MPa mode 3", 2, 5201, 1, 250.0, 1e6, 1, 3},
        {"N2 liquid 100 K 1 MPa", 3, 5202, 1, 100.0, 1e6, 1, 1},
        {"N2 gas 300 K 20 MPa", 3, 5202, 1, 300.0, 20e6, 2, 1},
        {"CO2 liquid 250 K 5 MPa", 4, 5203, 1, 250.0, 5e6, 1, 1},
    };
    const std::pair<const char*, Routine> routines[] = {
        {"Z", mb_zfac}, {"H", mb_enthalpy}, {"S", mb_entropy}, {"G", mb_gres}};
    for (const State& s : states)
        for (const auto& [name, f] : routines)
            c.push_back({std::string(s.what) + ": " + name, [s, f] {
                             return property(f, s.comp, s.eq, s.set, s.t, s.p, s.phase, s.mode);
                         }});
    // The solver on a caller's coefficient set, and the pressure and Helmholtz routines.
    c.push_back({"C1 set 1 at 170 K: solver, pressure and Helmholtz energy", [] {
                     const int k = point(5202, 1, 1), one = 1, two = 2;
                     const double t = 170.0;
                     Record out;
                     for (int opt : {1, 2, 3}) {
                         const Coefs s = coefs(5202, opt, k, t);
                         for (double d : {1e-3, 0.7, 3.0, 9.0, 18.0, 27.0}) {
                             const auto p = s.pressure(d);
                             const std::string key = "opt " + std::to_string(opt) + " d " +
                                                     std::to_string(d);
                             out[key] = {p[0], p[1], p[2], s.frt(d)};
                         }
                     }
                     const Coefs s = coefs(5202, 1, k, t);
                     const int maxpar = MAXPAR;
                     for (double p : {1e6, 4e6}) {
                         const double dl = mb_solvembwr(&t, &p, &one, &one, &s.gamma, s.bp.data(),
                                                        s.be.data(), &s.op, &s.oe, &maxpar, &k);
                         const double dv = mb_solvembwr(&t, &p, &one, &two, &s.gamma, s.bp.data(),
                                                        s.be.data(), &s.op, &s.oe, &maxpar, &k);
                         out["solver at " + std::to_string(p)] = {dl, dv};
                     }
                     return out;
                 }});
    return c;
}

class MbwrPinned : public qxtest::InTempDir {};

TEST_F(MbwrPinned, EveryResultComesBackToRounding) {
    int zero = 0, level = 2;
    qx_stop(&zero);
    qx_print(&level);
    const std::string ids = MIXTURE;
    int n = 4;
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    ASSERT_EQ(qx::qx_flag.nerr, 0);
    SolverLog log{qxtest::log_path()};
    ASSERT_FALSE(log.path.empty());
    std::vector<Outcome> runs;
    for (const Case& c : cases()) {
        log.begin();
        Record r = c.run();
        const auto [solves, iterations] = log.counts();
        r["#solves"] = {solves};
        r["#iterations"] = {iterations};
        runs.push_back({c.name, r});
    }
    const int one = 1;
    qx_setgunder(&one);
    if (const char* path = std::getenv("QXTEST_WRITE_PINNED")) {
        qxtest::pinned::write_json(path, runs,
                                   "self-generated regression values of this library (see "
                                   "mbwr_pinned_test.cpp), not independent reference values");
        GTEST_SKIP() << "recorded " << runs.size() << " cases in " << path;
    }
    qxtest::pinned::expect_as_pinned(
        (std::filesystem::path(__FILE__).parent_path() / "data" / "mbwr_pinned.json").string(),
        runs);
}

}  // namespace
