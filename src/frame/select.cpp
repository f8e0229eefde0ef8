// select.cpp - method and correlation selection: which model serves each property number
// and which pure-fluid correlation each component and the reference fluid use.
//
// The MethSel table `ms_methsel` (77 rows by 14 property numbers, column-major, so a model
// receives the column of its property number from its entry 1):
//   row 1    the MixMaster row of the selected method
//   row 2    the CorrMaster row (correlation point) of the reference fluid
//   row c+2  the CorrMaster row of component c
//   0        nothing selected
// A row search scans MixMaster or CorrMaster from row 1 and takes the first row that
// matches; `status` tells 0 found, 2 a row matched in everything but the set number, 1 no
// row matched even without the set number.
//
// Routines (file order): kernels mix_row, corr_point, unselect,
// rackett_test, spung_reference, select_spung; exported qx_mixsel, qx_corrpoint,
// qx_refsel, qx_corrsel, qx_refcomp, qx_method, qx_inittrapp, qx_reset_methods,
// qx_setcheck, qx_setgunderfun, getargmm_methno, qx_dcoil_init.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "abi.h"
#include "constants.h"
#include "corr_inc.h"
#include "flag_inc.h"
#include "gendat_inc.h"
#include "mix_inc.h"
#include "report.h"
#include "qxlib.h"
#include "transport/trapp_inc.h"


namespace qx {
namespace {

// Method numbers that selection treats specially.
constexpr int METH_SRK = 1, METH_SRK2 = 2, METH_PR = 5, METH_HV = 22, METH_LK = 24;
constexpr int METH_TRAPP = 11, METH_SURFTENS = 12;
constexpr int METH_SPUNG_FIRST = 13, METH_SPUNG_LAST = 18;
// Correlations of the reference fluids: the 32-term MBWR equation and the TRAPP reference
// viscosity and thermal conductivity of methane.
constexpr int EQ_MBWR32 = 5202, EQ_VISC_C1 = 4005, EQ_COND_C1 = 4105;
// Component capacity of the model set-ups run by the selection.
constexpr int HV_MAXNC = 8;
constexpr int LK_MAXNC = 20;
// Lowest Rackett ZRA with which the Peneloux volume shift is defined.
constexpr double ZRA_MIN = 0.001;

// Property numbers of each group `opt` of qx_method (7 to 14 select nothing).
constexpr int group_1[] = {1}, group_2[] = {2, 3}, group_3[] = {4, 5}, group_4[] = {6},
              group_5[] = {7}, group_6[] = {14};
std::span<const int> property_group(int opt) {
    switch (opt) {
        case 1: return group_1;
        case 2: return group_2;
        case 3: return group_3;
        case 4: return group_4;
        case 5: return group_5;
        case 6: return group_6;
        default: return {};
    }
}

bool valid_prop(int prop) { return prop >= 1 && prop <= NPROP; }

// First MixMaster row of method meth and set set serving property number prop, 0 when
// none; status as described at the top.
int mix_row(int meth, int set, int prop, int& status) {
    bool set_only = false;
    for (int r = 1; r <= qx_mm.mm_n; ++r) {
        if (qx_mm.mm_methno(r) != meth || prop < qx_mm.mm_lowprop(r) ||
            prop > qx_mm.mm_highprop(r))
            continue;
        if (qx_mm.mm_set(r) == set) {
            status = 0;
            return r;
        }
        set_only = true;
    }
    status = set_only ? 2 : 1;
    return 0;
}

// First CorrMaster row of equation equ and set set serving property number prop for
// component position comp, 0 when none; status as described at the top. Compares only.
int corr_point(int equ, int set, int prop, int comp, int& status) {
    bool set_only = false;
    for (int r = 1; r <= cm.cm_ncorr; ++r) {
        if (cm.cm_eqno(r) != equ || comp < cm.cm_lowcomp(r) || comp > cm.cm_highcomp(r) ||
            prop < cm.cm_lowprop(r) || prop > cm.cm_highprop(r))
            continue;
        if (cm.cm_setno(r) == set) {
            status = 0;
            return r;
        }
        set_only = true;
    }
    status = set_only ? 2 : 1;
    return 0;
}

// Clear the method (row 1) of the given property numbers.
void unselect(std::span<const int> props) {
    for (int k : props) qx_ms.ms_methsel(1, k) = 0;
}

// The volume shift needs a Rackett ZRA for every loaded component (all of 1..nc, not
// only the active range); a component without one is reported and selection goes on.
void rackett_test() {
    const int nc = gd_gendat.gd_nc;
    if (nc <= 0 || nc > MAXNC) {
        log_free({"QX_METHOD CALLED Before QX_INIT"});
        return;
    }
    for (int k = 1; k <= nc; ++k)
        if (gd_gendat.gd_zra(k) < ZRA_MIN)
            report(Err::IllegalParameter, "QX_METHOD",
                   "Parameter ZRA not lmet for " + std::string(gd_gendat.gd_name(k).sv()) +
                       ". Can not use Peneloux-shift");
}

// Identifier of the SPUNG reference fluid chosen by opt (5 characters, compared
// blank-padded with the component identifiers); any other opt gives propane.
std::string_view spung_reference(int opt) {
    constexpr std::string_view refs[] = {"C3", "C1", "C2", "N2", "O2", "NC4", "IC4", "R134a"};
    if (opt >= 1 && opt <= static_cast<int>(std::size(refs))) return refs[opt - 1];
    return refs[0];
}

// SPUNG method meth (13 to 18) for property numbers 1 to 7 with the reference fluid
// named by opt and its 32-term MBWR equation (set 3 for methane, else set 1).
void select_spung(int opt, int meth) {
    if (trace(TRACE_SETTINGS)) log_fmt("(A)", {"Selecting the SPUNG equation"});
    const std::string_view ref = spung_reference(opt);
    int pos = 0;
    for (int j = 1; j <= gd_gendat.gd_nc && j <= MAXNC; ++j) {
        if (padded_equal(gd_gendat.gd_ident(j).sv(), ref)) {
            pos = j;
            break;
        }
    }
    if (pos == 0) {
        report(Err::IllegalParameter, "QX_Method", "RefComp for SPUNG not defined in the mixture");
        return;
    }
    if (trace(TRACE_SETTINGS)) log_fmt("(A2,A10,I3)", {ref, " found as ", pos});
    qx_refcomp(&pos);
    const int set1 = 1, eq = EQ_MBWR32;
    const int refset = padded_equal(ref, "C1") ? 3 : 1;
    for (int k = 1; k <= 7; ++k) {
        int status = 0;
        keeping_errors([&] { qx_mixsel(&meth, &set1, &k, &status); });
        keeping_errors([&] { qx_refsel(&eq, &refset, &k, &pos, &status); });
    }
}

}  // namespace
}  // namespace qx

extern "C" {

// Select the first MixMaster row of method meth, set set, that serves property number prop
// into row 1 of its MethSel column. status: 0 found; 2 a row matched but for the set; 1 no
// row matched. A property number outside 1..14 is refused (type 1, status 1, nothing
// written). Clears the error count.
void qx_mixsel(const int* meth, const int* set, const int* prop, int* status) {
    using namespace qx;
    clear_errors();
    const int m = *meth, s = *set, k = *prop;
    if (!valid_prop(k)) {
        *status = 1;
        report(Err::IllegalParameter, "QX_MixSel", "Property number \"prop\" out of range");
        return;
    }
    int st = 1;
    const int r = mix_row(m, s, k, st);
    *status = st;
    qx_ms.ms_methsel(1, k) = r;
    if (r > 0) {
        if (trace(TRACE_WORKING))
            log_fmt("(/1x,'QX_MixSel set pointer to ',I3,/1x,'Method ',I4,' Set number ',I3,"
                    "' for property ',I3)",
                    {r, m, s, k});
        return;
    }
    report(Err::IllegalParameter, "QX_MixSel", "No pointer to method in MixMaster");
    if (trace(TRACE_SETTINGS))
        log_fmt("(1X,'Method ',I4,' Set number ',I3,' Property ',I3,/1x,' Error status ',I3)",
                {m, s, k, st});
}

// Correlation point (CorrMaster row) of equation equ, set set, for property number prop
// and component position comp; 0 when none, with status 1 or 2. Reports nothing and
// leaves the error count and every table unchanged.
int qx_corrpoint(const int* equ, const int* set, const int* prop, const int* comp,
                 int* status) {
    int st = 1;
    const int r = qx::corr_point(*equ, *set, *prop, *comp, st);
    *status = st;
    return r;
}

// Select the reference fluid's correlation (component position comp) into row 2 of the
// MethSel column of prop. A failed search writes 0 and only logs. A property number
// outside 1..14 is refused (type 1, status 1, nothing written). Clears the error count.
void qx_refsel(const int* equ, const int* set, const int* prop, const int* comp, int* status) {
    using namespace qx;
    clear_errors();
    const int e = *equ, s = *set, k = *prop, c = *comp;
    if (!valid_prop(k)) {
        *status = 1;
        report(Err::IllegalParameter, "QX_RefSel", "Property number \"prop\" out of range");
        return;
    }
    int st = 1;
    qx_ms.ms_methsel(2, k) = corr_point(e, s, k, c, st);
    *status = st;
    if (st > 0 && trace(TRACE_SETTINGS))
        log_fmt("(1X,'Equation ',I4,' Set number ',I3,' Property ',I3,' Component ',I3,"
                "/1x,' Error status ',I3)",
                {e, s, k, c, st});
}

// Select component comp's correlation into row comp+2 of the MethSel column of prop. A
// failed search writes 0 and is error type 1. A property number outside 1..14 or a
// component outside 1..75 is refused (type 1, status 1, nothing written). Clears the
// error count.
void qx_corrsel(const int* equ, const int* set, const int* prop, const int* comp, int* status) {
    using namespace qx;
    clear_errors();
    const int e = *equ, s = *set, k = *prop, c = *comp;
    if (!valid_prop(k) || c < 1 || c > MAXNC) {
        *status = 1;
        report(Err::IllegalParameter, "QX_CorrSel",
               "Property number \"prop\" or component \"comp\" out of range");
        return;
    }
    int st = 1;
    qx_ms.ms_methsel(c + 2, k) = corr_point(e, s, k, c, st);
    *status = st;
    if (st == 0) return;
    report(Err::IllegalParameter, "QX_CorrSel", "No pointer to equation in CorrMaster");
    if (trace(TRACE_SETTINGS))
        log_fmt("(1X,'Equation ',I4,' Set number ',I3,' Property ',I3,' Component ',I3,"
                "/1x,' Error status ',I3)",
                {e, s, k, c, st});
}

// Reference component of SPUNG and corresponding states. A value outside 1..75 is refused
// (type 1, unchanged). Leaves the error count.
void qx_refcomp(const int* comp) {
    using namespace qx;
    const int c = *comp;
    if (c < 1 || c > MAXNC) {
        report(Err::IllegalParameter, "QX_RefComp", "Reference component \"comp\" out of range");
        return;
    }
    qx_ms.ms_refcomp = c;
    if (trace(TRACE_SETTINGS)) log_fmt("(1X,'Reference component set to ',I3)", {c});
}

// Select method `method` for the property group opt (1: 1; 2: 2, 3; 3: 4, 5; 4: 6; 5: 7;
// 6: 14; 7 to 14: none), with set 1. Methods 3, 4, 7 and 23 are 1, 2, 5 and 22 with the
// Peneloux volume shift (zramode 2, after a Rackett ZRA test of every component); 1, 2 and
// 22 set zramode 1; the switch changes only when the call's selections stood (a refused
// opt, a method without a MixMaster row or a model that cannot hold the mixture leave it
// as it was). Methods 13 to 18 are SPUNG for property numbers 1 to 7 with the
// reference fluid named by opt. Huron-Vidal (22) and Lee-Kesler (24) run their model
// set-up; a mixture the model cannot hold (more than 8, or 20, components) leaves the
// property numbers of this call unselected, error type 1. Every error reported during the
// call stays counted. Clears the error count.
void qx_method(const int* opt, const int* method) {
    using namespace qx;
    clear_errors();
    const int o = *opt;
    int meth = *method;
    if (trace(TRACE_SETTINGS))
        log_fmt("(/1X,'\"QX_Method\" performing with \"opt\"=',I2,' \"Set\"=',I3)", {o, meth});
    if (meth >= METH_SPUNG_FIRST && meth <= METH_SPUNG_LAST) {
        select_spung(o, meth);
        return;
    }
    switch (meth) {
        case 3: meth = METH_SRK; break;
        case 4: meth = METH_SRK2; break;
        case 7: meth = METH_PR; break;
        case 23: meth = METH_HV; break;
        default: break;
    }
    if (o < 1 || o > NPROP) {
        report(Err::IllegalParameter, "QX_Method", "Parameter \"opt\" out of range");
        return;
    }
    const std::span<const int> props = property_group(o);
    const int set1 = 1;
    bool selected = true;
    for (int k : props) {
        int status = 0;
        keeping_errors([&] { qx_mixsel(&meth, &set1, &k, &status); });
        if (qx_ms.ms_methsel(1, k) < 1) selected = false;
    }
    // The set-ups run on every call that leads here, also when nothing was selected.
    // Their component limit is checked here, so that a mixture the model cannot hold
    // never keeps the model selected with parameters of an earlier mixture.
    const int nc = gd_gendat.gd_nc;
    if (meth == METH_HV) {
        hv_setparfromqxlib();
        if (nc > HV_MAXNC) {
            unselect(props);
            selected = false;
            report(Err::IllegalParameter, "QX_Method",
                   "Huron-Vidal not selected: more than 8 components");
        }
    } else if (meth == METH_LK) {
        lk_init();
        if (nc > LK_MAXNC) {
            unselect(props);
            selected = false;
            report(Err::IllegalParameter, "QX_Method",
                   "Lee-Kesler not selected: more than 20 components");
        }
    }
    // The volume-shift switch follows a selection that stood; a refused call leaves it.
    if (!selected) return;
    if (meth != *method) {
        qx_genexthypo.zramode = 2;
        rackett_test();
    } else if (meth == METH_SRK || meth == METH_SRK2 || meth == METH_HV) {
        qx_genexthypo.zramode = 1;
    }
}

// Select TRAPP (method 11) for compressibility and density (6, 7), viscosity (8, 9) and
// thermal conductivity (10, 11) with the reference component at position comp, whose
// 32-term MBWR equation (5202), viscosity (4005) and conductivity (4105) correlations of
// set 1 go into row 2; the surface-tension method (12) for property number 12; every
// TRAPP binary factor := 1.0. A comp that is a position but not "C1" is error type 1 and
// the selections are made all the same; a comp that is not a position 1..nc is refused
// (type 1, status 1, nothing written). status: what the last selection left. Every error
// reported during the call stays counted. Clears the error count.
void qx_inittrapp(const int* comp, int* status) {
    using namespace qx;
    clear_errors();
    const int c = *comp;
    if (c < 1 || c > gd_gendat.gd_nc || c > MAXNC) {
        *status = 1;
        report(Err::IllegalParameter, "QX_InitTRAPP", "Wrong reference component for TRAPP method");
        return;
    }
    qx_ms.tr_refcomp = c;
    if (!padded_equal(gd_gendat.gd_ident(c).sv(), "C1"))
        report(Err::IllegalParameter, "QX_InitTRAPP", "Wrong reference component for TRAPP method");
    struct Pair { int prop, eq; };
    constexpr Pair pairs[] = {{6, EQ_MBWR32},  {7, EQ_MBWR32},  {8, EQ_VISC_C1},
                              {9, EQ_VISC_C1}, {10, EQ_COND_C1}, {11, EQ_COND_C1}};
    const int set1 = 1, trapp = METH_TRAPP, surf = METH_SURFTENS, prop_surf = 12;
    int st = 0;
    for (const Pair& pe : pairs) {
        keeping_errors([&] { qx_mixsel(&trapp, &set1, &pe.prop, &st); });
        keeping_errors([&] { qx_refsel(&pe.eq, &set1, &pe.prop, &c, &st); });
    }
    keeping_errors([&] { qx_mixsel(&surf, &set1, &prop_surf, &st); });
    *status = st;
    for (int j = 1; j <= MAXNC; ++j)
        for (int i = 1; i <= MAXNC; ++i) {
            qx_trapp.tr_ckij(i, j) = 1.0;
            qx_trapp.tr_clij(i, j) = 1.0;
        }
}

// Clear rows 1 to nc+2 of every MethSel column; rows above keep their values. Leaves the
// error count.
void qx_reset_methods(void) {
    using namespace qx;
    const int rows = std::clamp(gd_gendat.gd_nc + 2, 0, MS_ROWS);
    for (int k = 1; k <= NPROP; ++k)
        for (int r = 1; r <= rows; ++r) qx_ms.ms_methsel(r, k) = 0;
}

// Set the check flag to 0 or 1; another value is error type 1 and leaves it. Clears the
// error count.
void qx_setcheck(const int* check_) {
    using namespace qx;
    clear_errors();
    const int v = *check_;
    if (trace(TRACE_SETTINGS))
        log_fmt("(/1X,'\"QX_SetCheck\" setting \"Check\" to ',I3)", {v});
    if (v < 0 || v > 1) {
        report(Err::IllegalParameter, "QX_SetCheck", "\"Check\" out of range");
        return;
    }
    qx_flag.check = v;
}

// Set the root-selection mode through qx_setgunder (1 to 3, else its error and the mode
// kept); returns the mode in force before the call. Leaves the error count.
int qx_setgunderfun(const int* gunder_) {
    const int old = qx::qx_flag.gunder;
    qx_setgunder(gunder_);
    return old;
}

// First MixMaster row of method methno, 0 when none (error type 1).
int getargmm_methno(const int* methno) {
    using namespace qx;
    const int m = *methno;
    for (int r = 1; r <= qx_mm.mm_n; ++r)
        if (qx_mm.mm_methno(r) == m) return r;
    report(Err::IllegalParameter, "GetArgMM_MethNo",
           "The given type does not exist in array MM_MethNo");
    return 0;
}

// Kept for the interface: takes no arguments and does nothing.
void qx_dcoil_init(void) {}

}  // extern "C"
