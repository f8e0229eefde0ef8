// flag.cpp - the flags record, the print and stop levels, the run-time flag setters and the
// tolerance presets.
//
// Routines (file order): block definitions; exported qx_print, qx_stop, qx_label,
// qx_setcheckflag, qx_setpsatcode, qx_setgunder, qx_getgunder, qx_setdefaulttolerance,
// qx_setimprovedtolerance.
#include <cstdio>
#include <string>

#include "abi.h"
#include "constants.h"
#include "flag_inc.h"
#include "genpar_inc.h"
#include "report.h"
#include "tolerance_inc.h"
#include "units.h"

namespace qx {

// Compiled-in values of the flags record: check 1, stop level 1, vapour pressure by the
// Riedel form (5), root-selection mode 1, reference code 1, the empty component range.
QxFlag qx_flag = {
    .nerr = 0,
    .errcode = {},
    .qx_binset = {{1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0}},
    .check = 1,
    .key = 1,
    .qx_prc = 0,
    .qx_stpc = 1,
    .psatcode = 5,
    .gunder = 1,
    .extrm = {},
    .nextrm = {},
    .nzfac = {},
    .refcode = 1,
    .low = 1,   // the empty range 1..0 until a mixture is loaded
    .high = 0,
};
QxMs qx_ms = {};
QxCgenpar qx_cgenpar = {};
QxStrflag qx_strflag = {};
QxTolerance qx_tolerance = {
    .tl_tmin = 20.0,
    .tl_tmax = 1000.0,
    .tl_pmin = 1e-4,
    .tl_pmax = 5e8,
    .tl_xyeps = 1e-6,
    .tl_zeps = 1e-4,
    .tl_teps = 1e-3,
    .tl_peps = 1e-5,
    .tl_maxiter = 10000,
    .tl_nouter = 0,
    .tl_ninner = 0,
};

namespace {

// Print levels: a change is refused while the stored level is above 3 (the most detailed
// traces stay on until the process decides otherwise), and a negative level must name a
// two-digit error file.
constexpr int PRINT_LEVEL_MIN = -99;

// Open the numbered error file for print level -n on unit 34: QXlib_ErrorNN.txt, created
// new. An existing file of that name (an earlier run's, or a link to another file) is never
// written over: the next numbers up to 99 are tried. Reports stay on standard error when
// none opens.
void open_error_file(int n) {
    for (; n <= 99; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "QXlib_Error%02d.txt", n);
        std::FILE* f = io::open_new_file(name, true);
        if (f == nullptr) continue;
        io::connect(UNIT_ERRFILE, f, true);
        qx_cgenpar.stderr = UNIT_ERRFILE;
        io::write_line(UNIT_ERRFILE, "QX STDERR OPENED AT:");
        io::write_line(UNIT_ERRFILE, io::date_time_text());
        return;
    }
}

}  // namespace
}  // namespace qx

extern "C" {

// Set the print level; a negative level sends reports to the numbered error file, level 0
// closes it.
void qx_print(const int* level) {
    using namespace qx;
    const int lev = *level;
    if (qx_flag.qx_prc > 0) log_fmt("(1X,'\"QX_print\" setting \"QX_prC\" to',I3)", {lev});
    if (qx_flag.qx_prc > 3 || lev < PRINT_LEVEL_MIN) {
        report(Err::IllegalParameter, "QX_print", "\"Parameter \"QX_prC\" illegal value");
        return;
    }
    qx_flag.qx_prc = lev;
    if (lev < 0 && qx_cgenpar.stderr == UNIT_STDERR) open_error_file(-lev);
    if (lev == 0 && qx_cgenpar.stderr == UNIT_ERRFILE) {
        io::close_unit(UNIT_ERRFILE);
        qx_cgenpar.stderr = UNIT_STDERR;
    }
}

// Set the stop level 0..2.
void qx_stop(const int* level) {
    using namespace qx;
    const int lev = *level;
    if (qx_flag.qx_prc > 0) log_fmt("(1X,'\"QX_stop\" setting \"QX_stpC\" to',I3)", {lev});
    if (lev < 0 || lev > 2) {
        report(Err::IllegalParameter, "QX_stop", "\"Parameter \"QX_stpC\" illegal value");
        return;
    }
    qx_flag.qx_stpc = lev;
}

// Write a caller's label line to the log.
void qx_label(const char* txt, int txt_len) {
    using namespace qx;
    const int n = txt_len < 0 ? 0 : txt_len;
    if (trace(1)) log_fmt("(1X,'The length of \"txt\" is ',I10)", {n});
    if (trace(0)) log_fmt("(1X,'LABEL: ',A)", {text_arg(txt, txt_len)});
}

void qx_setcheckflag(const int* checkflag) { qx::qx_flag.check = *checkflag; }

void qx_setpsatcode(const int* pcode) { qx::qx_flag.psatcode = *pcode; }

// Set the root-selection mode 1..3.
void qx_setgunder(const int* gunder_) {
    using namespace qx;
    const int g = *gunder_;
    if (trace(0)) log_fmt("(/1X,'\"QX_SetGunder\" setting \"Gunder\" to ',I3)", {g});
    if (g < 1 || g > 3) {
        report(Err::IllegalParameter, "QX_SetGunder", "\"Gunder\" out of range");
        return;
    }
    qx_flag.gunder = g;
}

int qx_getgunder(void) { return qx::qx_flag.gunder; }

// The compiled-in tolerances.
void qx_setdefaulttolerance(void) {
    auto& tl = qx::qx_tolerance;
    tl.tl_xyeps = 1e-6;
    tl.tl_zeps = 1e-4;
    tl.tl_maxiter = 10000;
    tl.tl_teps = 1e-3;
    tl.tl_peps = 1e-5;
}

// Tight tolerances for reference calculations.
void qx_setimprovedtolerance(void) {
    auto& tl = qx::qx_tolerance;
    tl.tl_xyeps = 1e-12;
    tl.tl_zeps = 1e-12;
    tl.tl_maxiter = 10000;
    tl.tl_teps = 1e-12;
    tl.tl_peps = 1e-12;
}

}  // extern "C"
