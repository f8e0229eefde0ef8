// guard.cpp - input checks shared by the property, equilibrium and Python-facing routines.
//
// Routines (file order): mixture_loaded, temperature_ok, pressure_ok, composition_ok.
#include "guard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "constants.h"
#include "flag_inc.h"
#include "gendat_inc.h"
#include "report.h"
#include "vec1.h"

namespace qx {

// Comes first in single_phase_ok, because composition_ok looks at no entry and passes when gd_nc
// is 0.
bool mixture_loaded(std::string_view rout) {
    if (gd_gendat.gd_nc >= 1) return true;
    report(Err::Fatal, rout, "No mixture loaded, call \"QX_init\" first");
    return false;
}

bool temperature_ok(std::string_view rout, double t) {
    // The finite test is needed for plus infinity, which would pass the comparison with 0.
    if (std::isfinite(t) && t > 0.0) return true;
    report(Err::IllegalParameter, rout, "Temperature must be finite and above 0 K");
    return false;
}

bool pressure_ok(std::string_view rout, double p) {
    if (std::isfinite(p) && p > 0.0) return true;
    report(Err::IllegalParameter, rout, "Pressure must be finite and above 0 Pa");
    return false;
}

bool composition_ok(std::string_view rout, std::string_view name, const double* z) {
    const View1<const double> v = view1(z, MAXNC);
    // Clamped to the loaded positions: low 0 and high 5 with 3 components check 1..3. An empty
    // range passes.
    const int lo = std::max(qx_flag.low, 1), hi = std::min(qx_flag.high, gd_gendat.gd_nc);
    for (int i = lo; i <= hi; ++i) {
        const double zi = v(i);
        // NaN fails both comparisons, so it goes on to the classification below; the sum of the
        // entries is not checked.
        if (zi >= 0.0 && zi <= std::numeric_limits<double>::max()) continue;  // the usual case
        // Infinity is tested before the sign, so minus infinity is reported as infinite, not
        // negative.
        const char* fault = std::isnan(zi) ? "NaN"
                            : std::isinf(zi) ? "an infinite entry"
                            : zi < 0.0       ? "a negative entry"
                                             : nullptr;
        if (fault == nullptr) continue;
        // Built in a fixed buffer: no allocation on the property paths.
        char msg[96];
        // A string_view need not end in a null, so the precision bounds the read; at 16 characters
        // of name the text fits msg.
        std::snprintf(msg, sizeof msg, "\"%.*s\" holds %s at component %d",
                      static_cast<int>(std::min<std::size_t>(name.size(), 16)), name.data(),
                      fault, i);
        report(Err::IllegalParameter, rout, msg);
        return false;
    }
    return true;
}

}  // namespace qx
