// select.cpp - method and correlation selection: which model serves each property number
// and which correlation each component uses (the MethSel table).
//
// Routines (file order): exported qx_mixsel, qx_method, qx_inittrapp.
#include "abi.h"
#include "constants.h"
#include "flag_inc.h"
#include "mix_inc.h"
#include "report.h"

extern "C" {

// Select the first MixMaster row of method meth, set set, that serves property number prop
// into row 1 of its MethSel column. status: 0 found; 2 a row matched but for the set; 1 no
// row matched. Clears the error count.
void qx_mixsel(const int* meth, const int* set, const int* prop, int* status) {
    using namespace qx;
    clear_errors();
    const int m = *meth, s = *set, k = *prop;
    if (k < 1 || k > NPROP) {
        *status = 1;
        report(Err::IllegalParameter, "QX_MixSel", "Property number \"prop\" out of range");
        return;
    }
    bool set_only = false;
    for (int r = 1; r <= qx_mm.mm_n; ++r) {
        if (qx_mm.mm_methno(r) != m || k < qx_mm.mm_lowprop(r) || k > qx_mm.mm_highprop(r))
            continue;
        if (qx_mm.mm_set(r) != s) {
            set_only = true;
            continue;
        }
        qx_ms.ms_methsel(1, k) = r;
        *status = 0;
        if (trace(3))
            log_fmt("(/1x,'QX_MixSel set pointer to ',I3,/1x,'Method ',I4,' Set number ',I3,"
                    "' for property ',I3)",
                    {r, m, s, k});
        return;
    }
    *status = set_only ? 2 : 1;
    qx_ms.ms_methsel(1, k) = 0;
    report(Err::IllegalParameter, "QX_MixSel", "No pointer to method in MixMaster");
    if (trace(0))
        log_fmt("(1X,'Method ',I4,' Set number ',I3,' Property ',I3,/1x,' Error status ',I3)",
                {m, s, k, *status});
}

// Select a method for a property group (placeholder until selection by group is built).
void qx_method(const int* opt, const int* method) {
    (void)opt;
    (void)method;
}

// Select TRAPP with reference component comp (placeholder until selection is built).
void qx_inittrapp(const int* comp, int* status) {
    (void)comp;
    *status = 1;
}

}  // extern "C"
