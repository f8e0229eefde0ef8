// transport_fixture.h - helpers shared by the transport tests: loading a mixture, finding
// the correlation point of an equation, the error state, and the log of a test.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/constants.h"
#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"

namespace transporttest {

using qxtest::quiet;

// Load the mixture (blank-separated identifiers), quietly; the load itself must succeed.
inline void load(const std::string& ids) {
    quiet();
    int n = 1;
    for (char c : ids) n += c == ' ';
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    ASSERT_EQ(qx::qx_flag.nerr, 0) << "loading " << ids;
}

// Correlation point of equation equ, set, property number prop, component comp; 0 if none.
inline int point(int equ, int set, int prop, int comp) {
    int status = 0;
    return qx_corrpoint(&equ, &set, &prop, &comp, &status);
}

inline std::string errtext() { return qxtest::error_text(); }
// A message as errtext() shows it: cut to the 60 characters of the latest error text,
// without trailing blanks.
inline std::string cut(const std::string& text) {
    std::string s = text.substr(0, 60);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
inline int nerr() { return qx::qx_flag.nerr; }
inline void reset() { qx_reseterrstat(); }

inline void plant_error(int type = 7) {
    const std::string r = "Test", m = "planted";
    qx_error(&type, r.data(), static_cast<int>(r.size()), m.data(), static_cast<int>(m.size()));
}

// A method-20 dispatcher (dv_dynvisc, tc_thermcond) for component `comp` alone, with the
// correlation point pt in its MethSel entry (entry comp + 2); returns res(1).
using Dispatcher = void (*)(const double*, const double*, const double*, double*, const int*);
inline double dispatch_alone(Dispatcher f, double t, double d, int comp, int pt) {
    qx_lowhigh(&comp, &comp);
    std::vector<int> methsel(qx::MS_ROWS, 0);
    methsel[comp + 1] = pt;
    const double p = 1e5;
    double res[qx::NRES];
    res[0] = -1.0;
    f(&t, &p, &d, res, methsel.data());
    return res[0];
}

// Composition vector of 75 reals.
using qxtest::Comp;
using qxtest::comp;

// A log of the test's own: unit 21 connected to log.txt in the working directory (the test
// runs in a temporary directory), and the lines written to it.
inline void open_log(int print_level) {
    qx::io::connect(qx::UNIT_LOG, qx::io::open_new_file("log.txt", false), true);
    qx_print(&print_level);
}
inline std::vector<std::string> close_log() {
    int zero = 0;
    qx_print(&zero);
    qx::io::close_unit(qx::UNIT_LOG);
    return qxtest::read_lines("log.txt");
}

}  // namespace transporttest
