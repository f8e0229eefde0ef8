// qxlibinit.cpp - loading a mixture from the databank, the MixMaster and MixData tables of
// the loaded components, the identifier lookup and the active component range.
//
// Routines (file order): block definitions, copy_component, check_zra, load_scan;
// exported qx_member, qx_lowhigh, qx_readmixpar, qx_init, qx_hsref.
#include <string>
#include <vector>

#include "abi.h"
#include "constants.h"
#include "corr_inc.h"
#include "databank/databank_inc.h"
#include "flag_inc.h"
#include "gendat_inc.h"
#include "mix_inc.h"
#include "report.h"
#include "units.h"

extern "C" {
void qx_news(const int* ifile);
void qx_getid(const int* file, char* line, int line_len, int* pos, char* id, int id_len,
              int* status);
void cd_init(void);
void cb_init(int* hscode);
void initschulz(const int* ih2o, const int* inh3, const int* ipar);
void qx_readmixpar(void);
void dt_init(void);
void qx_mixsel(const int* meth, const int* set, const int* prop, int* status);
void qx_hsref(const int* refcode_);
int qx_member(const char* uid, int uid_len);
}

namespace qx {

GdGendat gd_gendat = {};
QxGenexthypo qx_genexthypo = {.hypo_mw = {}, .hypo_sld = {}, .hypo_tb = {}, .hypo_tc = {},
                              .hypo_pc = {}, .hypo_acf = {}, .hypo_vc = {}, .n_hypo = 0,
                              .hypo = {}, .zramode = 1};
QxMm qx_mm = {};
QxMd qx_md = {};

namespace {

constexpr int UID_LENGTH = 80;  // characters of the identifier string that are read

// Copy databank row `row` into mixture position j: the main constants, Antoine constants
// and the heat-capacity coefficients the row's form uses. Other members keep their values.
void copy_component(int row, int j) {
    const auto& b = qxb_gendat;
    auto& g = gd_gendat;
    g.gd_formula(j) = b.qxb_gd_formula(row);
    g.gd_name(j) = b.qxb_gd_name(row);
    g.gd_mw(j) = b.qxb_gd_mw(row);
    g.gd_tc(j) = b.qxb_gd_tc(row);
    g.gd_acf(j) = b.qxb_gd_acf(row);
    g.gd_pc(j) = b.qxb_gd_pc(row);
    g.gd_zc(j) = b.qxb_gd_zc(row);
    g.gd_tb(j) = b.qxb_gd_tb(row);
    for (int k = 1; k <= 3; ++k) g.ant(k, j) = b.qxb_ant(k, row);
    g.tminant(j) = b.qxb_tminant(row);
    g.tmaxant(j) = b.qxb_tmaxant(row);
    const int type = b.qxb_cptype(row);
    g.cptype(j) = type;
    int ncoef = 4;
    bool limits = false;
    if (type == 2) {
        ncoef = 7;
        limits = true;
    } else if (type == 5) {
        ncoef = 5;
    } else if (type == 6 || type == 7) {
        ncoef = 5;
        limits = true;
    }
    for (int k = 1; k <= ncoef; ++k) g.cp(k, j) = b.qxb_cp(k, row);
    if (limits) {
        g.tmaxcp(j) = b.qxb_tmaxcp(row);
        g.tmincp(j) = b.qxb_tmincp(row);
    }
}

// Rackett ZRA check and Peneloux volume shift of position j from databank row `row`:
// c = (0.29441 - ZRA) * 0.40768 * R * Tc / Pc, m3/kmol.
void check_zra(int row, int j) {
    auto& g = gd_gendat;
    g.gd_zra(j) = qxb_gendat.qxb_gd_zra(row);
    if (g.gd_zra(j) < -0.001) {
        g.gd_zra(j) = -1.0;
    } else if (g.gd_zra(j) < 0.1 || g.gd_zra(j) > 0.4) {
        report(Err::IllegalParameter, "QX_INIT",
               "Must have ZRA >0.10 and < 0.40, unreasonable value of ZRA for " +
                   std::string(g.gd_name(j).sv()));
        g.gd_zra(j) = 0.0;
    }
    if (g.gd_zra(j) < 0.001) g.gd_volsubstr(j) = 0.0;
    else g.gd_volsubstr(j) = (0.29441 - g.gd_zra(j)) * 0.40768 * R_GAS * g.gd_tc(j) / g.gd_pc(j);
    qx_genexthypo.hypo(j) = 0;
}

// Scan the databank in its own order and copy each row whose identifier the mixture
// names into that component's position. Reports the first position not found.
void load_scan(int n) {
    Vec1<int, MAXNC> found_flag{};
    int found = 0;
    for (int row = 1; row <= qxb_gendat.qxb_gd_nc && found < n; ++row) {
        const std::string_view id = qxb_gendat.qxb_gd_ident(row).sv();
        const int j = qx_member(id.data(), static_cast<int>(id.size()));
        if (j > 0) {
            found_flag(j) = 1;
            ++found;
            copy_component(row, j);
            check_zra(row, j);
            if (trace(1)) log_fmt("(1X,'\"QX_INIT\" accepting ',A)", {id});
        } else if (trace(1)) {
            log_fmt("(1X,'\"QX_INIT\" refusing ',A)", {id});
        }
    }
    if (found == n) return;
    int missing = 1;
    while (missing <= n && found_flag(missing)) ++missing;
    std::string msg = "Component \"" + std::string(gd_gendat.gd_ident(missing).sv()) +
                      "\" is missing in databank";
    msg.resize(80, ' ');
    report(Err::IllegalParameter, "QX_init", msg);
    if (trace(0))
        for (int j = 1; j <= n; ++j)
            if (found_flag(j)) log_fmt("(1X,A)", {gd_gendat.gd_ident(j).sv()});
}

}  // namespace
}  // namespace qx

extern "C" {

// Position 1..nc of the first component whose identifier equals the first 8 characters of
// uid, 0 when none does. A uid shorter than 8 characters is error type 10.
int qx_member(const char* uid, int uid_len) {
    using namespace qx;
    if (uid == nullptr || uid_len < 8) {
        report(Err::Fatal, "QX_member", "Character variable \"uid\" to short");
        return 0;
    }
    const std::string_view key(uid, 8);
    for (int j = 1; j <= gd_gendat.gd_nc && j <= MAXNC; ++j)
        if (gd_gendat.gd_ident(j).sv() == key) return j;
    return 0;
}

// Set the active component range low_..high_ (each within 1..nc). Clears the error count.
void qx_lowhigh(const int* low_, const int* high_) {
    using namespace qx;
    clear_errors();
    if (trace(0))
        log_fmt("(/1X,'\"QX_LowHigh\" setting \"low\" to ',I3,                        "
                "' and \"high\" to ',I3)",
                {*low_, *high_});
    const int nc = gd_gendat.gd_nc;
    if (*low_ < 1 || *low_ > nc || *high_ < 1 || *high_ > nc) {
        report(Err::IllegalParameter, "QX_LowHigh", "\"low\" or \"high\" out of range");
        return;
    }
    qx_flag.low = *low_;
    qx_flag.high = *high_;
}

// Fill MixMaster and MixData with the databank's mixture methods and the binary constants
// of the pairs of loaded components. Every databank row becomes a MixMaster row. Clears
// the error count.
void qx_readmixpar(void) {
    using namespace qx;
    if (trace(1)) log_fmt("(1X,'\"QX_ReadMixPar\" performing\"')", {});
    clear_errors();
    qx_mm.mm_n = 0;
    qx_md.md_n = 0;
    const auto& bm = qx_b_mm;
    const auto& bd = qx_b_md;
    for (int row = 1; row <= bm.qxb_mm_n; ++row) {
        const int r = ++qx_mm.mm_n;
        qx_mm.mm_methno(r) = bm.qxb_mm_methno(row);
        qx_mm.mm_lowprop(r) = bm.qxb_mm_lowprop(row);
        qx_mm.mm_highprop(r) = bm.qxb_mm_highprop(row);
        qx_mm.mm_set(r) = bm.qxb_mm_set(row);
        qx_mm.mm_pureeq(r) = bm.qxb_mm_pureeq(row);
        if (trace(1))
            log_fmt("(1X,'\"QX_ReadMixPar\" reading method no',                         I3,"
                    "' \"MethNo\" ',I3)",
                    {r, qx_mm.mm_methno(r)});
        qx_mm.mm_data(r) = qx_md.md_n + 1;
        const int first = bm.qxb_mm_data(row);
        for (int l = first; l < first + bm.qxb_mm_ndata(row); ++l) {
            const std::string_view u1 = bd.qxb_md_uid1(l).sv(), u2 = bd.qxb_md_uid2(l).sv();
            const int i = qx_member(u1.data(), 8);
            const int j = qx_member(u2.data(), 8);
            if (i <= 0 || j <= 0) continue;
            if (qx_md.md_n >= MD_MAXCONST) {
                report(Err::Memory, "QX_ReadMixPar", "Too many \"Const\", increase \"MD_MAXCONST\"");
                return;
            }
            const int n = ++qx_md.md_n;
            qx_md.md_const(n) = bd.qxb_md_const(l);
            qx_md.md_i(n) = i;
            qx_md.md_j(n) = j;
            qx_md.md_set(n) = bd.qxb_md_set(l);
            if (trace(1))
                log_fmt("(1X,'\"QX_ReadMixPar\" found KIJ for I=\" ',                        "
                        "I3,'\"and J=\" ',I3,'\" Value: \" ',F8.4)",
                        {i, j, qx_md.md_const(n)});
        }
        qx_mm.mm_ndata(r) = qx_md.md_n - qx_mm.mm_data(r) + 1;
    }
}

// Load a mixture of n components named by the blank-separated identifiers in uid (the first
// 80 characters are read; each identifier is cut to 8). Positions follow the order of the
// string. Errors: 2 the log cannot be created; 6 more than 75 components; 1 a negative
// count, a parsing failure, a refused ZRA or a component missing in the databank. The
// errors of the loading itself stay in the count when the call returns.
void qx_init(const char* uid, int uid_len, const int* n_) {
    using namespace qx;
    clear_errors();
    std::string line(rtrim(text_arg(uid, uid_len)).substr(0, UID_LENGTH));
    line.resize(UID_LENGTH, ' ');
    const std::string logname = "QX_LOG" + io::time_of_day_ms();
    if (qx_flag.qx_prc >= 1) {
        std::FILE* f = io::open_new_file(logname, true);
        if (f == nullptr) {
            report(Err::FileOpen, "QX_init", "Open failure on file \"QX_log\"");
            return;
        }
        io::connect(UNIT_LOG, f, true);  // closes the log of an earlier load
    }
    const int n = *n_;
    if (trace(0)) log_fmt("(1X,'\"QX_init\" with noc = ',I3,' components')", {n});
    const int screen = UNIT_SCREEN;
    qx_news(&screen);
    if (n > MAXNC) {
        report(Err::Memory, "QX_init", "Too many components, increase \"MAXNC\" ");
        return;
    }
    if (n < 0) {
        report(Err::IllegalParameter, "QX_init", "Negative number of components");
        return;
    }
    int pos = 1, status = 0;
    const int nofile = -1;
    for (int i = 1; i <= n; ++i) {
        char id[8];
        qx_getid(&nofile, line.data(), UID_LENGTH, &pos, id, sizeof id, &status);
        if (status != 0) {
            report(Err::IllegalParameter, "QX_init", "Parsing error on \"uid\" string");
            return;
        }
        gd_gendat.gd_ident(i).set(std::string_view(id, sizeof id));
        if (trace(2)) log_fmt("(1X,'Parsing component ',A)", {gd_gendat.gd_ident(i).sv()});
    }
    gd_gendat.gd_nc = n;
    load_scan(n);

    // The steps below clear the error count; keep the loading's own errors visible.
    const int load_errors = qx_flag.nerr;
    const QxFlag saved = qx_flag;

    qx_flag.low = 1;
    qx_flag.high = gd_gendat.gd_nc;
    cd_init();
    int hscode = 0;
    cb_init(&hscode);
    const int h2o = 1, nh3 = 2, set2 = 2;
    initschulz(&h2o, &nh3, &set2);
    qx_readmixpar();
    dt_init();
    for (int k = 1; k <= NPROP; ++k)
        for (int r = 1; r <= gd_gendat.gd_nc + 2; ++r) qx_ms.ms_methsel(r, k) = 0;
    const int srk = 1, set1 = 1;
    for (int k = 1; k <= 7; ++k) qx_mixsel(&srk, &set1, &k, &status);
    const int code = qx_flag.refcode;
    qx_hsref(&code);

    if (load_errors > 0) {
        // Errors of the loading first, then those of the last step, as one count.
        const int later = qx_flag.nerr;
        Vec1<int, NERRSLOT> types = saved.errcode;
        for (int k = 1; k <= later; ++k) {
            const int slot = load_errors + k;
            if (slot <= 10 && k <= 10) types(slot) = qx_flag.errcode(k);
        }
        qx_flag.errcode = types;
        qx_flag.nerr = load_errors + later;
    }
}

// Reference state of enthalpy and entropy. With the compiled-in reference code 1 the
// offsets are 0; the codes that need property evaluations come with the property layer.
void qx_hsref(const int* refcode_) { (void)refcode_; }

// Start-up of the library with a method preset (placeholder until the presets are built):
// loads the mixture and normalises z.
void qxlib_init(const char* uid, int uid_len, const int* ncomp, double* z, const int* method,
                const int* mbwreq, const int* mbwrset, const char* mbwrref, int mbwrref_len,
                const int* reinit) {
    (void)method; (void)mbwreq; (void)mbwrset; (void)mbwrref; (void)mbwrref_len;
    if (*reinit == 0) qx_init(uid, uid_len, ncomp);
    double sum = 0.0;
    for (int i = 0; i < *ncomp && i < qx::MAXNC; ++i) sum += z[i];
    if (sum != 0.0)
        for (int i = 0; i < *ncomp && i < qx::MAXNC; ++i) z[i] /= sum;
}

}  // extern "C"
