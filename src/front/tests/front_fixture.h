// front_fixture.h - helpers shared by the front-end tests: loading a mixture, selecting a
// method per property number, forcing any method number into a MethSel column, reading
// the error state, and the model entries the tests call directly.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/mix_inc.h"
#include "qxlib.h"
#include "testutil.h"

namespace fronttest {

inline constexpr double R = qx::R_GAS;
inline constexpr int NRES = qx::NRES;
inline constexpr int NKVL = qx::NKVL;

// MixMaster rows of the databank by method number: 1 SRK, 2 SRK variant, 5 Peng-Robinson,
// 22 Huron-Vidal; the last row (18) is empty and serves as a row whose method number a
// test may set freely.
inline constexpr int ROW_SRK = 1, ROW_GDSRK = 2, ROW_PR = 3, ROW_HV = 15, ROW_FREE = 18;

using qxtest::quiet;

// Load the mixture (blank-separated identifiers); every property 1..7 then uses SRK.
inline void load(const std::string& ids) {
    int n = 1;
    for (char c : ids) n += c == ' ';
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    ASSERT_EQ(qx::qx_flag.nerr, 0) << "loading " << ids;
}

// MethSel entry 1 of property number prop := MixMaster row `row`.
inline void use_row(int prop, int row) { qx::qx_ms.ms_methsel(1, prop) = row; }
inline void use_row_for_all(int row) {
    for (int k = 1; k <= 7; ++k) use_row(k, row);
}

// Every property 1..7 dispatched to method number m (through the free MixMaster row).
inline void force_method(int m) {
    qx::qx_mm.mm_methno(ROW_FREE) = m;
    use_row_for_all(ROW_FREE);
}

// Composition vector of 75 reals.
using qxtest::Comp;
using qxtest::comp;

// Result array filled with a sentinel, to see which slots a routine writes.
// One single-phase state of a test table.
struct State {
    const char* what;
    int phase;
    double t, p;
    Comp z;
};

inline constexpr double SENTINEL = -123456.75;
inline std::vector<double> sentinel(int n = NRES) { return std::vector<double>(n, SENTINEL); }

inline std::string errtext() { return qxtest::error_text(); }

inline void plant_error(int type = 7) {
    const std::string r = "Test", m = "planted";
    qx_error(&type, r.data(), static_cast<int>(r.size()), m.data(), static_cast<int>(m.size()));
}

// Relative difference with an absolute floor, for derivative checks.
inline double reldiff(double a, double b, double floor = 1e-12) {
    return std::fabs(a - b) / std::max({std::fabs(a), std::fabs(b), floor});
}

// Composition after adding h kmol of component i to one kmol of z (mole fractions again):
// the finite-difference companion of a composition term at n = 1 kmol.
inline Comp add_amount(const Comp& z, int i, double h) {
    Comp out = z;
    out[i - 1] += h;
    for (double& x : out) x /= 1.0 + h;
    return out;
}

}  // namespace fronttest
