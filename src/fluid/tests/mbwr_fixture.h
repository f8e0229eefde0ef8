// mbwr_fixture.h - helpers of the MBWR tests: loading, correlation points, coefficient sets
// and the residual-property calls.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "frame/constants.h"
#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "qxlib.h"
#include "testutil.h"

namespace mbtest {

inline constexpr double R = qx::R_GAS;
inline constexpr int MAXPAR = 20;
inline constexpr double SENTINEL = -123456.75;

// Load a mixture (blank-separated identifiers) with reports counted and nothing written.
inline void load(const std::string& ids) {
    qxtest::quiet();
    int n = 1;
    for (char c : ids) n += c == ' ';
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    ASSERT_EQ(qx::qx_flag.nerr, 0) << "loading " << ids;
}

// Correlation point of equation eq, set set for component position c and property number
// prop (0 when none).
inline int point(int eq, int set, int c, int prop = 1) {
    int status = 0;
    return qx_corrpoint(&eq, &set, &prop, &c, &status);
}

// A coefficient set with room for a sentinel above maxpar.
struct Coefs {
    double gamma = SENTINEL;
    std::array<double, MAXPAR + 2> bp, be;
    int op = -1, oe = -1;
    Coefs() {
        bp.fill(SENTINEL);
        be.fill(SENTINEL);
    }
    double frt(double d, int maxpar = MAXPAR) const {
        return mb_frt(&d, &gamma, bp.data(), be.data(), &op, &oe, &maxpar);
    }
    // P, dP/drho, d2P/drho2 at d.
    std::array<double, 3> pressure(double d, int maxpar = MAXPAR) const {
        std::array<double, 3> r{};
        const int opt = 3;
        mb_pressure(r.data(), &opt, &d, &gamma, bp.data(), be.data(), &op, &oe, &maxpar);
        return r;
    }
};

// The set of point k (equation eq) in mode opt at t.
inline Coefs coefs(int eq, int opt, int k, double t, int maxpar = MAXPAR) {
    Coefs c;
    if (eq == 5201)
        mb_bendercoef(&opt, &k, &t, &c.gamma, c.bp.data(), c.be.data(), &c.op, &c.oe, &maxpar);
    else
        mb_jacobcoef(&opt, &k, &t, &c.gamma, c.bp.data(), c.be.data(), &c.op, &c.oe, &maxpar);
    return c;
}

// Slots 1..3 of a residual-property routine (the rest of the 78 kept as sentinels).
using Res = std::array<double, qx::NRES>;
using MbRoutine = void (*)(const double*, const double*, const int*, const int*, double*,
                           const int*, const int*, const int*);
inline Res call(MbRoutine f, double t, double p, int c, int ph, int k, int nt = 1,
                int np = 1) {
    Res r;
    r.fill(SENTINEL);
    f(&t, &p, &c, &ph, r.data(), &nt, &np, &k);
    return r;
}

// Name of the log file the mixture loading opened in the working directory ("" when none).
inline std::string log_name() {
    for (auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("QX_LOG", 0) == 0) return e.path().filename();
    return "";
}

// Relative difference with an absolute floor.
inline double rel(double a, double b, double floor = 1e-300) {
    return std::fabs(a - b) / std::max({std::fabs(a), std::fabs(b), floor});
}

}  // namespace mbtest
