// corr.cpp - CorrMaster and CorrData of the loaded mixture: the pure-fluid correlations
// (equations of state and transport correlations) of the loaded components.
//
// Routines (file order): block definitions; exported cd_init.
#include "corr_inc.h"

#include "databank/databank_inc.h"
#include "gendat_inc.h"
#include "report.h"
#include "qxlib.h"


namespace qx {

Cm cm = {};
Cd cd = {};

}  // namespace qx

extern "C" {

// Fill CorrMaster and CorrData with the databank correlations of the loaded components.
// Every constant keeps its databank place: places are counted over all databank rows in
// order, accepted or not. Clears the error count.
void cd_init(void) {
    using namespace qx;
    clear_errors();
    if (trace(0)) log_fmt("(/1X,'\"CD_init\" entered ')", {});
    cm.cm_ncorr = 0;
    cd.cd_nconst = 0;
    const auto& b = qxb_cm;
    for (int row = 1; row <= b.qxb_cm_ncorr; ++row) {
        const std::string_view id = b.qxb_cm_eqcompid(row).sv();
        const std::string_view id8 = id.substr(0, 8);
        int lo = 0, hi = 0;
        if (id[0] == '*') {
            lo = 1;
            hi = gd_gendat.gd_nc;
        } else {
            lo = hi = qx_member(id.data(), static_cast<int>(id.size()));
        }
        const int nconst = b.qxb_cm_ndata(row);
        if (lo == 0) {
            if (trace(2)) log_fmt("(1X,'\"CD_init\" refusing ',A)", {id8});
            cd.cd_nconst += nconst;
            continue;
        }
        if (trace(2)) log_fmt("(1X,'\"CD_init\" accepting ',A)", {id8});
        if (cm.cm_ncorr + 1 > MAXCORR) {
            report(Err::Memory, "CD_init", "Too many correlations, increase \"MAXCORR\"");
            break;
        }
        const int n = ++cm.cm_ncorr;
        cm.cm_eqno(n) = b.qxb_cm_eqno(row);
        cm.cm_lowcomp(n) = lo;
        cm.cm_highcomp(n) = hi;
        cm.cm_setno(n) = b.qxb_cm_setno(row);
        cm.cm_lowprop(n) = b.qxb_cm_lowprop(row);
        cm.cm_highprop(n) = b.qxb_cm_highprop(row);
        cm.cm_data(n) = cd.cd_nconst + 1;
        cm.cm_ndata(n) = nconst;
        bool full = false;
        for (int k = 0; k < nconst; ++k) {
            if (cd.cd_nconst + 1 > MAXCONST) {
                report(Err::Memory, "CD_init", "Too many constants, increase \"MAXCONST\"");
                full = true;
                break;
            }
            ++cd.cd_nconst;
            cd.cd_c(cd.cd_nconst) = qxb_cd.qxb_cd_c(cd.cd_nconst);
        }
        if (full) break;
    }
    if (trace(1))
        log_fmt("(1X,'\"CD_init\" read ',I4,' correlations',                        ' and ',I4,"
                "' constants')",
                {cm.cm_ncorr, cd.cd_nconst});
}

}  // extern "C"
