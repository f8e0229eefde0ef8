// trapp_fixture.h - helpers of the TRAPP tests: the Python module's start-up, direct calls
// of the compressibility factor of TRAPP and of methane alone, the natural gas of the
// benchmarks, and the log.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/fortfmt.h"
#include "frame/gendat_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"

namespace trapptest {

inline const int ZERO = 0, ONE = 1, TWO = 2;

using Comp = std::array<double, qx::MAXNC>;
inline Comp comp(const std::vector<double>& v) {
    Comp z{};
    for (std::size_t i = 0; i < v.size(); ++i) z[i] = v[i];
    return z;
}

// The natural gas of the benchmarks: C1 C2 C3 NC4 NC5.
inline std::vector<double> natural_gas_list() { return {0.70, 0.12, 0.08, 0.06, 0.04}; }
inline Comp natural_gas() { return comp(natural_gas_list()); }

// MethSel column of property number k, from its entry 1.
inline const int* column(int k) { return qx::qx_ms.ms_methsel.col(k); }

// The Python module's start-up (Peng-Robinson, TRAPP around methane, the surface-tension
// method) for the blank-separated identifiers; z is normalised by it. Stop level 0.
inline void start_up(const std::string& ids, std::vector<double> z) {
    qxtest::quiet();
    const int n = static_cast<int>(z.size());
    pyqxlib_init(&n, ids.data(), static_cast<int>(ids.size()), z.data());
    ASSERT_EQ(qx::qx_flag.nerr, 0) << "start-up of " << ids;
    qx_reseterrstat();
}

// As the start-up, at the current print level, so that the log opens (print level 1 or
// more) in the working directory.
inline void load_traced(const std::string& ids) {
    int stop = 0;
    qx_stop(&stop);
    int n = 1;
    for (char c : ids) n += c == ' ';
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    const int pr = 5, set = 1;
    int status = 0;
    for (int k = 1; k <= 7; ++k) qx_mixsel(&pr, &set, &k, &status);
    const int c1 = 1;
    qx_inittrapp(&c1, &status);
    ASSERT_EQ(qx::qx_flag.nerr, 0);
}

inline std::filesystem::path log_file() {
    qx::io::flush(qx::UNIT_LOG);
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("QX_LOG", 0) == 0) return e.path();
    return {};
}

// The compressibility column of the phase: entry 1 TRAPP, entry 2 methane's MBWR equation.
inline double trapp_z(double t, double p, const Comp& z, int phase) {
    std::array<double, qx::NRES> res{};
    const int k = phase + 5;
    tr_zfac(&t, &p, z.data(), &phase, res.data(), &ZERO, &ZERO, &ZERO, column(k));
    return res[0];
}

// Z of methane alone by its own equation, the correlation TRAPP selected as reference.
inline double methane_z(double t, double p, int phase) {
    double res[3] = {0.0, 0.0, 0.0};
    const int c1 = qx::qx_ms.tr_refcomp;
    mb_zfac(&t, &p, &c1, &phase, res, &ZERO, &ZERO, column(phase + 5) + 1);
    return res[0];
}

// The compressibility factor and density (property numbers 6, 7) by TRAPP, as the start-up
// selects them, or by Peng-Robinson.
inline void select_density(int method) {
    const int set = 1;
    int status = 0;
    for (int k = 6; k <= 7; ++k) qx_mixsel(&method, &set, &k, &status);
    ASSERT_EQ(status, 0);
}
inline void use_trapp_density() { select_density(11); }
inline void use_peng_robinson_density() { select_density(5); }

// A refused input of a table of cases: the mixture, its composition, what spoils the set-up
// after the start-up, and the message expected.
struct Refusal {
    const char* what;
    const char* ids;
    std::vector<double> z;
    void (*spoil)();
    const char* text;
};

// Component position `to` takes the constants of position `from` (critical data, acentric
// factor, molar mass, ideal-gas heat capacity): two identical components in one mixture.
inline void clone_component(int from, int to) {
    auto& g = qx::gd_gendat;
    g.gd_tc(to) = g.gd_tc(from);
    g.gd_pc(to) = g.gd_pc(from);
    g.gd_zc(to) = g.gd_zc(from);
    g.gd_acf(to) = g.gd_acf(from);
    g.gd_mw(to) = g.gd_mw(from);
    g.cptype(to) = g.cptype(from);
    for (int k = 1; k <= 10; ++k) g.cp(k, to) = g.cp(k, from);
    g.tmincp(to) = g.tmincp(from);
    g.tmaxcp(to) = g.tmaxcp(from);
}

// One report of error type 7, as an earlier call would leave it.
inline void plant_error() {
    qx_reseterrstat();
    const int type = 7;
    const std::string r = "Test", m = "planted";
    qx_error(&type, r.data(), static_cast<int>(r.size()), m.data(), static_cast<int>(m.size()));
}

// A real as the edit descriptor Dw.d writes it.
inline std::string fortran_d(double v, int d) {
    const std::string fmt = "(D" + std::to_string(d + 10) + "." + std::to_string(d) + ")";
    return qx::fort::format(fmt, {v}).lines.at(0);
}

}  // namespace trapptest
