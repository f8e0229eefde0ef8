// Regression pins of TRAPP after the Python module's start-up (Peng-Robinson, TRAPP around
// methane's 32-term equation): the density, viscosity and thermal conductivity of natural
// gases as vapour and liquid through the property routines, the compressibility factor with
// its mixture factors f_x, h_x and their temperature derivatives, in the three root-selection
// modes of the reference solve, each with its error count, the number of fixed-point passes
// and the density solver's iterations over all passes (read from the trace lines).
//
// The values in data/trapp_pinned.json are SELF-GENERATED REGRESSION VALUES: this library's
// own results, recorded before the reference fluid's evaluation was rewritten for speed, and
// recorded again when each pass's methane solve began to start from the previous pass's
// density (values moved by at most 1.5e-14 relative; the solver's iteration counts fell).
// They are not independent (the physics is checked against published values in
// trapp_zfac_test.cpp and trapp_transport_test.cpp); they pin the numbers and the counts, so
// that work on speed cannot move a result beyond rounding. Values must come back to 1e-12
// relative, counts exactly.
//
// To record them anew (only after a deliberate change of a result, with its reason in the
// commit): QXTEST_WRITE_PINNED=/path/to/trapp_pinned.json ./transport_tests
// --gtest_filter='TrappPinned.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "frame/units.h"
#include "pinned.h"
#include "transport/trapp_inc.h"
#include "trapp_fixture.h"

namespace {

using namespace trapptest;
using qxtest::pinned::Outcome;
using qxtest::pinned::Record;

const char* const GAS = "C1 C2 C3 NC4 NC5";

// Fixed-point passes and density-solver iterations since the mark, from the trace lines
// "Iteration nr. N in TR_Zfac" and the solver's "after NNN iterations".
struct TraceLog {
    std::filesystem::path path;
    std::size_t mark = 0;
    void begin() {
        qx::io::flush(qx::UNIT_LOG);
        mark = qxtest::read_lines(path).size();
    }
    Record counts() const {
        qx::io::flush(qx::UNIT_LOG);
        const auto lines = qxtest::read_lines(path);
        double passes = 0, solves = 0, iterations = 0;
        for (std::size_t i = mark; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            if (l.rfind(" Iteration nr.", 0) == 0 && l.find("TR_Zfac") != std::string::npos)
                ++passes;
            if (l.rfind(" after", 0) == 0 && l.find(" iterations") != std::string::npos) {
                ++solves;
                iterations += std::stod(l.substr(6));
            }
        }
        return {{"#passes", {passes}}, {"#solves", {solves}}, {"#iterations", {iterations}}};
    }
};

struct Case {
    std::string name;
    std::function<Record()> run;
};

using Property = double (*)(const double*, const double*, const double*, const int*);

Record front(Property f, double t, double p, const Comp& z, int phase) {
    const double v = f(&t, &p, z.data(), &phase);
    return {{"value", {v}}, {"#errors", {double(qx::qx_flag.nerr)}}};
}

// tr_zfac in root-selection mode mode, then tr_dfxhx.
Record factors(double t, double p, const Comp& z, int phase, int mode) {
    qx_setgunder(&mode);
    qx_reseterrstat();
    const double zf = trapp_z(t, p, z, phase);
    const auto& b = qx::qx_trapp;
    Record r{{"Z", {zf}}, {"fx,hx", {b.tr_fx, b.tr_hx}}};
    tr_dfxhx(&t, z.data());
    r["dfx/dT,dhx/dT"] = {b.tr_dfxdt, b.tr_dhxdt};
    r["#errors"] = {double(qx::qx_flag.nerr)};
    r["#extrm"] = {double(qx::qx_flag.extrm(1)), double(qx::qx_flag.extrm(2))};
    const int one = 1;
    qx_setgunder(&one);
    return r;
}

std::vector<Case> cases() {
    const Comp gas = natural_gas();
    const Comp lean = comp({0.95, 0.03, 0.015, 0.004, 0.001});
    const Comp rich = comp({0.40, 0.15, 0.20, 0.15, 0.10});
    std::vector<Case> c;
    struct State {
        const char* what;
        double t, p;
        int phase;
    };
    const State densities[] = {
        {"vapour 300 K 5 MPa", 300.0, 5e6, 2}, {"liquid 150 K 5 MPa", 150.0, 5e6, 1},
        {"dense 250 K 8 MPa as liquid", 250.0, 8e6, 1},
        {"dense 250 K 8 MPa as vapour", 250.0, 8e6, 2},
        {"gas 300 K 0.1 MPa", 300.0, 1e5, 2}, {"vapour 200 K 2 MPa", 200.0, 2e6, 2},
        {"liquid 180 K 3 MPa", 180.0, 3e6, 1},
    };
    for (const State& s : densities)
        c.push_back({std::string("density, ") + s.what,
                     [s, gas] { return front(qx_density, s.t, s.p, gas, s.phase); }});
    const State transport[] = {
        {"vapour 300 K 5 MPa", 300.0, 5e6, 2}, {"liquid 150 K 5 MPa", 150.0, 5e6, 1},
        {"dense 250 K 8 MPa as liquid", 250.0, 8e6, 1},
    };
    for (const State& s : transport) {
        c.push_back({std::string("viscosity, ") + s.what,
                     [s, gas] { return front(qx_dynvisc, s.t, s.p, gas, s.phase); }});
        c.push_back({std::string("conductivity, ") + s.what,
                     [s, gas] { return front(qx_thermcond, s.t, s.p, gas, s.phase); }});
    }
    c.push_back({"lean gas: density, vapour 250 K 6 MPa",
                 [lean] { return front(qx_density, 250.0, 6e6, lean, 2); }});
    c.push_back({"rich gas: density, liquid 250 K 6 MPa",
                 [rich] { return front(qx_density, 250.0, 6e6, rich, 1); }});
    c.push_back({"rich gas: viscosity, liquid 250 K 6 MPa",
                 [rich] { return front(qx_dynvisc, 250.0, 6e6, rich, 1); }});
    for (int mode : {1, 2, 3})
        c.push_back({"factors, vapour search 150 K 5 MPa, mode " + std::to_string(mode),
                     [gas, mode] { return factors(150.0, 5e6, gas, 2, mode); }});
    c.push_back({"factors, liquid search 200 K 1 MPa, mode 3",
                 [gas] { return factors(200.0, 1e6, gas, 1, 3); }});
    c.push_back({"factors, vapour 300 K 5 MPa", [gas] { return factors(300.0, 5e6, gas, 2, 1); }});
    c.push_back({"factors, liquid 150 K 5 MPa", [gas] { return factors(150.0, 5e6, gas, 1, 1); }});
    return c;
}

class TrappPinned : public qxtest::InTempDir {};

TEST_F(TrappPinned, EveryResultComesBackToRounding) {
    // The Python module's start-up at print level 3, so that the log opens and holds the
    // pass and solver trace lines.
    int zero = 0, level = 3;
    qx_stop(&zero);
    qx_print(&level);
    const std::string ids = GAS;
    int n = 5;
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    Comp z = natural_gas();
    const int method = 5, eq = 5202, set = 1, reinit = 1;
    qxlib_init(ids.data(), static_cast<int>(ids.size()), &n, z.data(), &method, &eq, &set, "C3",
               2, &reinit);
    const int c1 = 1;
    int status = 0;
    qx_inittrapp(&c1, &status);
    ASSERT_EQ(status, 0);
    qx_reseterrstat();
    TraceLog log{qxtest::log_path()};
    ASSERT_FALSE(log.path.empty());
    std::vector<Outcome> runs;
    for (const Case& c : cases()) {
        log.begin();
        Record r = c.run();
        for (auto& [k, v] : log.counts()) r[k] = v;
        runs.push_back({c.name, r});
    }
    if (const char* path = std::getenv("QXTEST_WRITE_PINNED")) {
        qxtest::pinned::write_json(path, runs,
                                   "self-generated regression values of this library (see "
                                   "trapp_pinned_test.cpp), not independent reference values");
        GTEST_SKIP() << "recorded " << runs.size() << " cases in " << path;
    }
    qxtest::pinned::expect_as_pinned(
        (std::filesystem::path(__FILE__).parent_path() / "data" / "trapp_pinned.json").string(),
        runs);
}

}  // namespace
