// csp_fixture.h - helpers of the corresponding-states tests: a mixture loaded with method
// 10 around a reference component, the MethSel columns the entries take, direct calls of
// the entries and of the reference fluid's own equation, and the error state.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "corrstates/calcdat_inc.h"
#include "corrstates/zfacdat_inc.h"
#include "frame/constants.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "frame/mix_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"

namespace csptest {

inline constexpr double R = qx::R_GAS;
inline constexpr int NRES = qx::NRES;
inline constexpr double SENTINEL = -123456.75;

using Comp = std::array<double, qx::MAXNC>;
inline Comp comp(std::initializer_list<double> v) {
    Comp z{};
    int i = 0;
    for (double x : v) z[i++] = x;
    return z;
}

inline std::vector<double> sentinel(int n = NRES) { return std::vector<double>(n, SENTINEL); }

inline std::string errtext() { return qxtest::error_text(); }

inline double reldiff(double a, double b) {
    return std::fabs(a - b) / std::max(std::fabs(b), 1e-300);
}

// Start-up with method 10 around `ref` and its 32-term MBWR equation, set `set`, for the
// enthalpy and compressibility of both phases (stop and print level 0). reinit 1 keeps a
// mixture loaded before (and the log it opened).
inline void start(const std::string& ids, const std::string& ref = "C1", int set = 1,
                  int reinit = 0) {
    int n = 1;
    for (char c : ids) n += c == ' ';
    Comp z{};
    z[0] = 1.0;
    const int method = 10, eq = 5202;
    qxlib_init(ids.data(), static_cast<int>(ids.size()), &n, z.data(), &method, &eq, &set,
               ref.data(), static_cast<int>(ref.size()), &reinit);
    ASSERT_EQ(qx::qx_flag.nerr, 0) << "start-up of " << ids << ": " << errtext();
    ASSERT_EQ(qx::gd_gendat.gd_nc, n);
}

// MethSel column of property number k (entry 1 first), as the front end passes it.
inline const int* column(int k) { return qx::qx_ms.ms_methsel.col(k); }

// The model's compressibility factor and residual enthalpy of phase `ph`, through its own
// entries with the columns the front end passes.
inline double csp_z(double t, double p, const Comp& z, int ph) {
    std::vector<double> r = sentinel();
    const int zero = 0;
    cs_zfac(&t, &p, z.data(), &ph, r.data(), &zero, &zero, &zero, column(ph + 5));
    return r[0];
}
inline double csp_h(double t, double p, const Comp& z, int ph) {
    std::vector<double> r = sentinel();
    const int zero = 0;
    cs_enthalpy(&t, &p, z.data(), &ph, r.data(), &zero, &zero, &zero, column(ph + 1));
    return r[0];
}

// The reference component's own equation: Z and (res(1), res(2)) of the residual enthalpy
// at (t, p) with the correlation entry 2 of column k.
inline double mb_z(double t, double p, int ph) {
    double r[3] = {SENTINEL, SENTINEL, SENTINEL};
    const int zero = 0, ref = qx::qx_ms.ms_refcomp;
    mb_zfac(&t, &p, &ref, &ph, r, &zero, &zero, &qx::qx_ms.ms_methsel(2, ph + 5));
    return r[0];
}
inline std::array<double, 3> mb_h(double t, double p, int ph, int nt = 0, int k = 0) {
    std::vector<double> r = sentinel();
    const int zero = 0, ref = qx::qx_ms.ms_refcomp;
    mb_enthalpy(&t, &p, &ref, &ph, r.data(), &nt, &zero,
                &qx::qx_ms.ms_methsel(2, k > 0 ? k : ph + 1));
    return {r[0], r[1], r[2]};
}

// The log file the loading opened in the working directory.
inline std::string log_text() {
    qx::io::flush(qx::UNIT_LOG);
    for (const auto& f : std::filesystem::directory_iterator("."))
        if (f.path().filename().string().rfind("QX_LOG", 0) == 0) return qxtest::slurp(f.path());
    return "";
}

inline int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace csptest
