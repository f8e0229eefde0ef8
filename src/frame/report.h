// report.h - the error reporter and the trace helpers, as the library's C++ code uses them.
//
// Every failure is reported with an error type, the routine's display name and a message;
// nothing is thrown. The reporter counts the errors, keeps the types of the first ten and
// the text of the latest, writes the report when the print level asks for it and ends the
// process when the stop level asks for it (see errhand.cpp).
#pragma once

#include <cmath>
#include <span>
#include <string_view>

#include "constants.h"
#include "flag_inc.h"
#include "fortfmt.h"
#include "vec1.h"

namespace qx {

// Report an error (the C entry is qx_error).
void report(Err type, std::string_view rout, std::string_view msg);
void report(int type, std::string_view rout, std::string_view msg);
// Report an error with a list of real parameters (the C entry is qx_errorparamcheck).
void report_params(int type, std::string_view rout, std::string_view msg,
                   std::span<const double> param);

// Start a new call's error count.
inline void clear_errors() { qx_flag.nerr = 0; }
inline bool errors() { return qx_flag.nerr > 0; }

// Run an inner call that starts a new error count of its own (qx_cpid, qx_density, the
// ideal-gas mixture parts) without losing the errors of the request it serves: the errors
// counted before it and those it reports are both kept, in order.
template <class F>
void keeping_errors(F&& inner) {
    const int kept = qx_flag.nerr;
    const auto types = qx_flag.errcode;
    qx_flag.nerr = 0;
    inner();
    const int added = qx_flag.nerr;
    auto merged = types;
    for (int k = 1; k <= added && kept + k <= 10; ++k) merged(kept + k) = qx_flag.errcode(k);
    qx_flag.errcode = merged;
    qx_flag.nerr = kept + added;
}
// Type of the latest stored error, 0 when none; for a count above ten, the tenth (the
// latest one kept). Never reads outside the eleven slots.
int latest_error_type();

// Writes a model's results into the caller's array: a value that is not finite is not
// written, and finish reports once, with the model's error type, that results were left
// unwritten. finish is true when every value was written.
struct FiniteOut {
    View1<double> res;
    bool bad = false;
    void put(int k, double v) {
        if (std::isfinite(v)) res(k) = v;
        else bad = true;
    }
    bool finish(Err type, std::string_view rout) const {
        if (bad) report(type, rout, "Result not finite, left unwritten");
        return !bad;
    }
};

// Trace lines: written to the log when the print level is above threshold.
inline bool trace(int threshold) { return qx_flag.qx_prc > threshold; }
void log_fmt(std::string_view fmt, std::initializer_list<fort::Arg> args);
void log_fmt(std::string_view fmt, const std::vector<fort::Arg>& args);
void log_free(std::initializer_list<fort::Arg> args);
void log_line(std::string_view line);

}  // namespace qx
