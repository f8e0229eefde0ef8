// errhand.cpp - the error reporter, the error-type table and the status queries.
//
// A report counts the error, keeps its type while the count is at most ten, keeps the
// text "<routine>: <message>" in 60 characters, writes the report to the error unit and
// the log when the print level is not 0, and ends the process when the stop level asks.
//
// Routines (file order): report, report_params, latest_error_type, log helpers;
// exported qx_error, qx_errorparamcheck, qx_errcat, qx_errstat, qx_getstrerr,
// qx_reseterrstat, qx_errparprint, qx_prdatadouble, qx_prdatainteger.
// Internal: write_named_list (the DATA-statement layout of both named lists).
#include <cstdlib>
#include <string>
#include <vector>

#include "abi.h"
#include "constants.h"
#include "flag_inc.h"
#include "gendat_inc.h"
#include "genpar_inc.h"
#include "report.h"
#include "units.h"
#include "qxlib.h"


namespace qx {
namespace {

constexpr int NTYPES = 13;
// The texts of the error types 1..13, each a 50-character field.
constexpr std::string_view type_text[NTYPES + 1] = {
    "",
    "Parameter have illegal value",
    "Error during opening of files",
    "Variabel tending out of range in iterations",
    "Convergence not obtained after maximum no of iter",
    "Tending out of two-phase Area",
    "Exceeding \"QX_library\" memory, recompile",
    "Inconsistent solution",
    "Converging with extremal point due to \"Gunder\"=2",
    "Approaching trivial solution in FLASH/bub/dew",
    "Fatal ERROR, probably a system ERROR in \"QX\"",
    "Singular Jacobi matrix",
    "A basic \"QX_routine\" failed, unable to continue",
    "Not implemented at the moment",
};

std::string padded(std::string_view s, std::size_t n) {
    std::string out(s.substr(0, n));
    out.resize(n, ' ');
    return out;
}

// A line of one blank and 40 asterisks, and a text after one blank, as the reports use them.
const std::string STARS = std::string(" ").append(40, '*');
std::string blank_led(std::string_view text) { return std::string(" ").append(text); }

// End the process after an error report. The exit status is non-zero: the process ends
// because of a failure. Open streams are flushed and closed by exit().
[[noreturn]] void end_process() { std::exit(EXIT_FAILURE); }

void write_type_line(int unit, int err) { qx_errcat(&unit, &err); }

// The three parts of a report: header, type line, message.
void write_report(int unit, int err, std::string_view rout, std::string_view msg) {
    io::write_line(unit, "");
    io::write_line(unit, STARS);
    io::write_line(unit, std::string(" An ERROR has occured in Routine ").append(rout));
    write_type_line(unit, err);
    io::write_line(unit, blank_led(msg));
}

// Stop level 2: show the report, wait for one typed word, then the process ends.
void wait_for_word(bool show_report, std::string_view rout, std::string_view msg) {
    if (show_report) {
        io::write_line(UNIT_SCREEN, "");
        io::write_line(UNIT_SCREEN, STARS);
        io::write_line(UNIT_SCREEN, std::string(" An ERROR has occured in Routine ").append(rout));
        io::write_line(UNIT_SCREEN, blank_led(msg));
    }
    io::write_line(UNIT_SCREEN, " Write a string");
    std::string line;
    while (io::read_line(UNIT_STDIN, line)) {
        if (line.find_first_not_of(" \t") != std::string::npos) break;  // one word read
    }
}

// More than ten errors in one count: the fatal lines, once per count (at its eleventh
// error), then the process ends unless the caller asked the library never to end it
// (stop level 0); the report itself is then written as any other.
void too_many_errors(int unit) {
    if (qx_flag.nerr != 11 && qx_flag.qx_stpc == 0) return;
    io::write_line(unit, "");
    io::write_line(unit, STARS);
    io::write_line(unit, " Fatal error in stack-dump.");
    io::write_line(unit, " Maximum number of errors exceeded");
    if (qx_flag.qx_stpc > 0) end_process();
}

void count_and_keep(int err, std::string_view rout, std::string_view msg) {
    qx_flag.nerr += 1;
    std::string text(rout);
    text += ": ";
    text += msg;
    qx_strflag.strerr.set(text);
    if (qx_flag.nerr >= 1 && qx_flag.nerr <= 10) qx_flag.errcode(qx_flag.nerr) = err;
}

void stop_if_asked() {
    if (qx_flag.qx_stpc > 0) {
        if (qx_cgenpar.stderr > 0) io::close_unit(qx_cgenpar.stderr);
        end_process();
    }
}

}  // namespace

void report(Err type, std::string_view rout, std::string_view msg) {
    report(to_int(type), rout, msg);
}

void report(int err, std::string_view rout, std::string_view msg) {
    count_and_keep(err, rout, msg);
    if (qx_flag.nerr > 10 && qx_flag.qx_prc > 0) too_many_errors(qx_cgenpar.stderr);
    if (qx_flag.qx_prc != 0) {
        write_report(qx_cgenpar.stderr, err, rout, msg);
        write_report(UNIT_LOG, err, rout, msg);
    }
    if (qx_flag.qx_stpc == 2) wait_for_word(true, rout, msg);
    stop_if_asked();
}

void report_params(int err, std::string_view rout, std::string_view msg,
                   std::span<const double> param) {
    count_and_keep(err, rout, msg);
    if (qx_flag.nerr > 10 && qx_flag.qx_prc != 0) too_many_errors(qx_cgenpar.stderr);
    if (qx_flag.qx_prc != 0) {
        write_report(qx_cgenpar.stderr, err, rout, msg);
        write_report(UNIT_LOG, err, rout, msg);
        int i = 0;
        for (double v : param) io::write_free(qx_cgenpar.stderr, {"Parameter ", ++i, " is :", v});
    }
    if (qx_flag.qx_stpc == 2) wait_for_word(false, rout, msg);
    stop_if_asked();
}

int latest_error_type() {
    const int n = qx_flag.nerr;
    if (n <= 0) return 0;
    return qx_flag.errcode(n > 10 ? 10 : n);
}

void log_fmt(std::string_view fmt, std::initializer_list<fort::Arg> args) {
    io::write_fmt(UNIT_LOG, fmt, args);
}
void log_fmt(std::string_view fmt, const std::vector<fort::Arg>& args) {
    if (io::connected(UNIT_LOG)) io::write_records(UNIT_LOG, fort::format(fmt, args));
}
void log_free(std::initializer_list<fort::Arg> args) { io::write_free(UNIT_LOG, args); }
void log_line(std::string_view line) { io::write_line(UNIT_LOG, line); }

// A named list of numbers as a DATA statement in the log: the name line, the values but the
// last by `lines` (four per line), the last one alone by `last`. Fewer than one value: the
// name line only.
template <class T>
void write_named_list(std::string_view name, const T* var, int n, std::string_view lines,
                      std::string_view last) {
    log_fmt("(6X,'DATA ',A,' /')", {name});
    if (n < 1) return;
    if (n > 1) log_fmt(lines, std::vector<fort::Arg>(var, var + (n - 1)));
    log_fmt(last, {var[n - 1]});
}

// Type line of one error type: "(1x,'Error type ',I2,' Expl.: ',A)".
std::string type_line(int err) {
    return fort::format("(1x,'Error type ',I2,' Expl.: ',A)", {err, padded(type_text[err], 50)})
        .lines.at(0);
}

}  // namespace qx

extern "C" {

// Report an error of type err raised in the routine with display name rout.
void qx_error(const int* err, const char* rout, int rout_len, const char* errtext,
              int errtext_len) {
    qx::report(*err, qx::text_arg(rout, rout_len), qx::text_arg(errtext, errtext_len));
}

// As qx_error, and also writes the npar parameters to the error unit.
void qx_errorparamcheck(const int* err, const char* rout, int rout_len, const char* errtext,
                        int errtext_len, const int* npar, const double* param) {
    const int n = *npar > 0 ? *npar : 0;
    qx::report_params(*err, qx::text_arg(rout, rout_len), qx::text_arg(errtext, errtext_len),
                      std::span<const double>(param, static_cast<std::size_t>(n)));
}

// Write the line of error type errtyp to unit ifile; every type for errtyp <= 0.
void qx_errcat(const int* ifile, const int* errtyp) {
    const int unit = *ifile;
    const int t = *errtyp;
    if (t > 13) {
        qx::report(qx::Err::Fatal, "QX_ErrCat", "Tried to give a non-excisting ERROR no");
        return;
    }
    if (t <= 0) {
        for (int k = 1; k <= 13; ++k) qx::io::write_line(unit, qx::type_line(k));
        return;
    }
    qx::io::write_line(unit, qx::type_line(t));
}

// Type of the latest stored error, 0 when none.
int qx_errstat(void) { return qx::latest_error_type(); }

// Copy the latest error text into istrerr; 1 when there is one, else 0.
// The text belongs to the errors now counted: once a call has started a new count and
// reported nothing, there is no error text (blank, result 0), whatever an earlier call left.
int qx_getstrerr(char* istrerr, int istrerr_len) {
    const std::string_view s = qx::qx_strflag.strerr.sv();
    std::string text(s);
    for (char& c : text) if (c == '\0') c = ' ';  // a field never written reads as blanks
    if (qx::qx_flag.nerr <= 0) text.assign(text.size(), ' ');
    qx::put_text(istrerr, istrerr_len, text);
    return (text[0] == ' ') ? 0 : 1;
}

// Clear the error count and the error text (the kept types stay).
void qx_reseterrstat(void) {
    qx::qx_flag.nerr = 0;
    qx::qx_strflag.strerr.set("");
}

// Named list of reals in the log: "(6X,'DATA ',A,' /')", values four per line, last alone.
void qx_prdatadouble(const char* tvar, int tvar_len, const double* var, const int* nvar) {
    qx::write_named_list(qx::text_arg(tvar, tvar_len), var, *nvar, "(5X,'$ ',4(E15.5,','))",
                         "(5X,'$ ',E15.5,'/')");
}

// Named list of integers in the log, laid out as qx_prdatadouble.
void qx_prdatainteger(const char* tvar, int tvar_len, const int* var, const int* nvar) {
    qx::write_named_list(qx::text_arg(tvar, tvar_len), var, *nvar, "(5X,'$ ',4(I5,','))",
                         "(5X,'$ ',I5,'/')");
}

// The arguments of a failing call, written to the log as DATA statements (print level
// above 2).
void qx_errparprint(const int* opt, const double* t, const double* p, const double* z,
                    const int* phase, const double* spec) {
    using qx::fort::Arg;
    if (!qx::trace(qx::TRACE_DETAIL)) return;
    const int nc = qx::gd_gendat.gd_nc;
    qx::log_fmt("(1X,'The following parameters were used : ')", {});
    qx::log_fmt("(6X,'DATA uid / ')", {});
    std::vector<Arg> ids;
    for (int i = 1; i <= nc && i <= qx::MAXNC; ++i) ids.emplace_back(qx::gd_gendat.gd_ident(i).sv());
    qx::log_fmt("(6X,'$ ',8A)", ids);
    const int one = 1;
    qx_prdatainteger("low", 3, &qx::qx_flag.low, &one);
    qx_prdatainteger("high", 4, &qx::qx_flag.high, &one);
    qx_prdatainteger("opt", 3, opt, &one);
    qx_prdatadouble("T", 1, t, &one);
    qx_prdatadouble("P", 1, p, &one);
    const int nz = nc < 0 ? 0 : (nc > qx::MAXNC ? qx::MAXNC : nc);
    qx_prdatadouble("z", 1, z, &nz);
    qx_prdatainteger("phase", 5, phase, &one);
    qx_prdatadouble("spec", 4, spec, &one);
}

}  // extern "C"
