// qxlibinit.cpp - loading a mixture from the databank, the MixMaster and MixData tables of
// the loaded components, the identifier lookup and the active component range.
//
// Routines (file order): block definitions, copy_component, check_zra, load_scan,
// reference_point, change_kij, spung_option, apply_preset;
// exported qx_member, qx_lowhigh, qx_readmixpar, qx_init, qx_hsref, qxlib_init,
// qxlib_exit, qxlib_reset_kij, qxlib_modify_kij.
#include <cmath>
#include <string>
#include <vector>

#include "abi.h"
#include "constants.h"
#include "corr_inc.h"
#include "databank/databank_inc.h"
#include "flag_inc.h"
#include "gendat_inc.h"
#include "genpar_inc.h"
#include "guard.h"
#include "mix_inc.h"
#include "report.h"
#include "units.h"
#include "qxlib.h"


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

// Databank row of identifier id (8 characters), 0 when the databank has none.
int databank_row(std::string_view id) {
    for (int row = 1; row <= qxb_gendat.qxb_gd_nc; ++row)
        if (qxb_gendat.qxb_gd_ident(row).sv() == id) return row;
    return 0;
}

// The first position whose identifier the databank lacks, or that repeats an earlier
// position's identifier (a repeated identifier is never found for its second place); 0 when
// every position can be loaded.
int first_missing(const Vec1<Text<8>, MAXNC>& ids, int n) {
    for (int i = 1; i <= n; ++i) {
        if (databank_row(ids(i).sv()) == 0) return i;
        for (int j = 1; j < i; ++j)
            if (ids(j).sv() == ids(i).sv()) return i;
    }
    return 0;
}

// Report the missing component of position `missing` and list in the log the identifiers
// that were found.
void report_missing(const Vec1<Text<8>, MAXNC>& ids, int n, int missing) {
    std::string msg = "Component \"" + std::string(ids(missing).sv()) + "\" is missing in databank";
    msg.resize(80, ' ');
    report(Err::IllegalParameter, "QX_init", msg);
    if (!trace(0)) return;
    for (int j = 1; j <= n; ++j) {
        bool found = databank_row(ids(j).sv()) != 0;
        for (int k = 1; found && k < j; ++k) found = ids(k).sv() != ids(j).sv();
        if (found) log_fmt("(1X,A)", {ids(j).sv()});
    }
}

// Scan the databank in its own order and copy each row whose identifier the mixture
// names into that component's position (every position is known to be found); the scan
// ends after the row that completes the mixture (after the first row for an empty one).
void load_scan(int n) {
    int found = 0;
    for (int row = 1; row <= qxb_gendat.qxb_gd_nc; ++row) {
        const std::string_view id = qxb_gendat.qxb_gd_ident(row).sv();
        const int j = qx_member(id.data(), static_cast<int>(id.size()));
        if (j > 0) {
            ++found;
            copy_component(row, j);
            check_zra(row, j);
            if (trace(1)) log_fmt("(1X,'\"QX_INIT\" accepting ',A)", {id});
        } else if (trace(1)) {
            log_fmt("(1X,'\"QX_INIT\" refusing ',A)", {id});
        }
        if (found == n) return;
    }
}

// Nothing loaded: no components, the empty range 1..0, no selections, no tables of an
// earlier mixture, no volume shift. Every routine that needs a mixture then reports that
// none is loaded instead of working on the remains of an earlier one.
void unload() {
    gd_gendat.gd_nc = 0;
    qx_flag.low = 1;
    qx_flag.high = 0;
    for (int k = 1; k <= NPROP; ++k)
        for (int r = 1; r <= MS_ROWS; ++r) qx_ms.ms_methsel(r, k) = 0;
    qx_ms.ms_refcomp = 0;
    qx_ms.tr_refcomp = 0;
    cm.cm_ncorr = 0;
    cd.cd_nconst = 0;
    qx_mm.mm_n = 0;
    qx_md.md_n = 0;
    qx_genexthypo.zramode = 1;
}

// Parse the n identifiers of the first 80 characters of uid into ids. A parse that runs out
// of identifiers, or whose last identifier is cut by the 80-character limit, fails; the
// message says so when the list is longer than 80 characters.
bool parse_identifiers(std::string_view uid, int n, Vec1<Text<8>, MAXNC>& ids) {
    const std::string_view full = rtrim(uid);
    std::string line(full.substr(0, UID_LENGTH));
    line.resize(UID_LENGTH, ' ');
    const bool longer = full.size() > static_cast<std::size_t>(UID_LENGTH);
    auto fail = [&] {
        report(Err::IllegalParameter, "QX_init",
               longer ? "Parsing error, \"uid\" is limited to 80 characters"
                      : "Parsing error on \"uid\" string");
        return false;
    };
    int pos = 1, status = 0;
    const int nofile = -1;
    for (int i = 1; i <= n; ++i) {
        char id[8];
        qx_getid(&nofile, line.data(), UID_LENGTH, &pos, id, sizeof id, &status);
        if (status != 0) return fail();
        ids(i).set(std::string_view(id, sizeof id));
        if (trace(2)) log_fmt("(1X,'Parsing component ',A)", {ids(i).sv()});
    }
    // The last identifier ran into the limit and goes on beyond it: it was cut.
    if (n > 0 && pos > UID_LENGTH && longer && full[UID_LENGTH] != ' ') return fail();
    return true;
}

// Reference datum of each reference code: enthalpy J/kg, entropy J/(kg K), at temperature K
// and (for a supercritical component) pressure Pa.
struct RefDatum {
    double hdatum, sdatum, tdatum, pdatum;
};
constexpr RefDatum REF_DATUM[3] = {
    {0.0, 0.0, 0.0, 1000.0},
    {0.0, 0.0, 273.15, 100000.0},
    {200000.0, 1000.0, 273.15, 100000.0},
};

// Enthalpy and entropy of pure component i at the reference point of datum d: the vapour at
// (tdatum, pdatum) above its critical temperature, else the saturated liquid at tdatum by the
// equation of state selected now, with the saturation pressure, the enthalpy and the entropy
// all under root-selection mode 1. False when an evaluation fails.
bool reference_point(int i, const RefDatum& d, double& h, double& s) {
    auto& g = gd_gendat;
    Vec1<double, MAXNC> x{}, y{}, z{};
    for (int k = 1; k <= g.gd_nc; ++k) x(k) = y(k) = z(k) = (k == i) ? 1.0 : 0.0;
    const double t = d.tdatum;
    double p = d.pdatum;
    if (t > g.gd_tc(i)) {
        if (trace(0))
            log_fmt("(1X,'Supercritical component ',A,' pressure ',F15.0,' Pa')",
                    {g.gd_ident(i).sv(), p});
        const int vapour = 2;
        h = qx_enthalpy(&t, &p, x.data(), &vapour);
        if (errors() || !std::isfinite(h)) return false;
        s = qx_entropy(&t, &p, x.data(), &vapour);
        return !errors() && std::isfinite(s);
    }
    // The caller's root-selection mode is stored aside (directly, without the setter's
    // trace line) and given back whatever the evaluations give.
    const int saved = qx_flag.gunder;
    qx_flag.gunder = GUNDER_OWN;
    const bool ok = [&] {
        const double w = 1.0;
        p = qx_psat(&i, &t);
        qx_budep(&t, &p, x.data(), y.data(), z.data(), &w);
        if (errors() || !std::isfinite(p) || p <= 0.0) return false;
        if (trace(0))
            log_fmt("(1X,'Boiling point component ',A,' pressure ',F15.0,' Pa')",
                    {g.gd_ident(i).sv(), p});
        for (int k = 1; k <= g.gd_nc; ++k) x(k) = (k == i) ? 1.0 : 0.0;
        const int liquid = 1;
        h = qx_enthalpy(&t, &p, x.data(), &liquid);
        if (errors() || !std::isfinite(h)) return false;
        s = qx_entropy(&t, &p, x.data(), &liquid);
        return !errors() && std::isfinite(s);
    }();
    qx_flag.gunder = saved;
    return ok;
}

// Binary constants of the MixMaster row selected for property number 1: all set to 0
// (reset) or multiplied by factor. Nothing changes when no row is selected.
void change_kij(bool reset, double factor) {
    const int r = qx_ms.ms_methsel(1, 1);
    if (r < 1 || r > qx_mm.mm_n) return;
    for (int l = qx_mm.mm_data(r); l < qx_mm.mm_data(r) + qx_mm.mm_ndata(r); ++l)
        qx_md.md_const(l) = reset ? 0.0 : qx_md.md_const(l) * factor;
}

// SPUNG reference fluids by the option of qx_method: the name in mbwrref picks the option.
int spung_option(std::string_view ref) {
    constexpr std::string_view names[] = {"C3", "C1", "C2", "N2", "O2", "NC4", "IC4", "R134a"};
    for (int k = 0; k < 8; ++k)
        if (padded_equal(ref, names[k])) return k + 1;
    return 1;
}

// The method preset of the start-up, applied after SRK was selected for property numbers 1
// to 7.
void apply_preset(int method, int mbwreq, int mbwrset, std::string_view mbwrref) {
    int status = 0;
    const int one = 1;
    if (method == 1 || method == 2 || method == 5) {
        for (int p = 1; p <= 7; ++p) qx_mixsel(&method, &one, &p, &status);
    } else if (method == 10) {
        // Corresponding states around the reference component named by mbwrref (compared
        // blank-padded, as every identifier is).
        std::string id(rtrim(mbwrref).substr(0, 8));
        id.resize(8, ' ');
        const int ref = qx_member(id.data(), 8);
        if (ref == 0) {
            report(Err::IllegalParameter, "QXlib_init",
                   "Reference component \"" + std::string(rtrim(id)) + "\" not in the mixture");
            return;
        }
        const int csp = 10;
        for (int p : {2, 3, 6, 7}) {
            qx_corrsel(&mbwreq, &mbwrset, &p, &ref, &status);
            qx_refcomp(&ref);
            qx_mixsel(&csp, &one, &p, &status);
            qx_refsel(&mbwreq, &mbwrset, &p, &ref, &status);
        }
    } else if (method == 11) {
        const int c1 = qx_member("C1      ", 8);
        if (c1 > 0) qx_inittrapp(&c1, &status);
    } else if (method == 22 || method == 23) {
        for (int opt = 1; opt <= 5; ++opt) qx_method(&opt, &method);
    } else if (method == 24) {
        for (int opt = 2; opt <= 5; ++opt) qx_method(&opt, &method);
        const int zero = 0;
        qx_setcheckflag(&zero);
    } else if (method == 19 || method == 20 || method == 21 || method > 24) {
        // No preset: SRK stays for property numbers 1 to 7.
    } else {
        // SPUNG 13 to 18, and every other number, as qx_method reads them with the option
        // that the reference name gives.
        const int opt = spung_option(mbwrref);
        qx_method(&opt, &method);
    }
}

// Load a mixture (the body of qx_init); false when the load failed and nothing is loaded.
bool load_mixture(std::string_view uid, int n) {
    clear_errors();
    if (qx_flag.qx_prc >= 1) {
        // A new log; a name already taken (a load within the same millisecond) gives the
        // next free name, never a failed load.
        std::FILE* f = io::create_free_file("QX_LOG" + io::time_of_day_ms());
        if (f == nullptr) {
            report(Err::FileOpen, "QX_init", "Open failure on file \"QX_log\"");
            unload();
            return false;
        }
        io::connect(UNIT_LOG, f, true);  // closes the log of an earlier load
    }
    if (trace(0)) log_fmt("(1X,'\"QX_init\" with noc = ',I3,' components')", {n});
    const int screen = UNIT_SCREEN;
    qx_news(&screen);
    if (n > MAXNC) {
        report(Err::Memory, "QX_init", "Too many components, increase \"MAXNC\" ");
        unload();
        return false;
    }
    if (n < 0) {
        report(Err::IllegalParameter, "QX_init", "Negative number of components");
        unload();
        return false;
    }
    Vec1<Text<8>, MAXNC> ids{};
    if (!parse_identifiers(uid, n, ids)) {
        unload();
        return false;
    }
    if (const int missing = first_missing(ids, n); missing > 0) {
        report_missing(ids, n, missing);
        unload();
        return false;
    }
    for (int i = 1; i <= n; ++i) gd_gendat.gd_ident(i) = ids(i);
    gd_gendat.gd_nc = n;
    load_scan(n);

    // The steps below clear the error count; keep the loading's own errors visible.
    const int load_errors = qx_flag.nerr;
    const QxFlag saved = qx_flag;
    const QxStrflag saved_text = qx_strflag;

    qx_flag.low = 1;
    qx_flag.high = gd_gendat.gd_nc;
    qx_genexthypo.zramode = 1;  // no volume shift until a method asks for it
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
    int status = 0;
    for (int k = 1; k <= 7; ++k) qx_mixsel(&srk, &set1, &k, &status);
    // The offsets belong to the mixture loaded before: a component of this one whose
    // reference state fails must not keep those of another component at its position.
    for (int i = 1; i <= MAXNC; ++i) {
        gd_gendat.gd_href(i) = 0.0;
        gd_gendat.gd_sref(i) = 0.0;
    }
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
        if (later == 0) qx_strflag = saved_text;
    }
    return true;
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
// count, a parsing failure, a refused ZRA or a component missing in the databank. A load
// that fails leaves no mixture loaded (never a part of the new one over the remains of the
// earlier one); its error stays in the count when the call returns, as do the errors of
// the loading itself.
void qx_init(const char* uid, int uid_len, const int* n_) {
    qx::load_mixture(qx::text_arg(uid, uid_len), *n_);
}

// Reference state of enthalpy and entropy: code 1 no offsets; 2 and 3 put the enthalpy
// hdatum and entropy sdatum (per kg) on the saturated liquid at tdatum, or on the vapour at
// (tdatum, pdatum) for a component that is supercritical there, by the models selected
// now. Clears the error count. A component whose evaluation fails keeps its earlier offsets
// and is reported (type 12) after the loop.
void qx_hsref(const int* refcode_) {
    using namespace qx;
    clear_errors();
    const int code = *refcode_;
    if (trace(0)) log_fmt("(/1X,'\"QX_HSref\" called with \"RefCode\" ',I3)", {code});
    if (code < 1 || code > 3) {
        report(Err::IllegalParameter, "QX_HSref", "Parameter \"RefCode\" out of range");
        return;
    }
    qx_flag.refcode = code;
    const RefDatum& d = REF_DATUM[code - 1];
    auto& g = gd_gendat;
    int failed = 0;
    for (int i = 1; i <= g.gd_nc; ++i) {
        const double href_old = g.gd_href(i), sref_old = g.gd_sref(i);
        g.gd_href(i) = 0.0;
        g.gd_sref(i) = 0.0;
        if (code == 1) {
            g.gd_href(i) = d.hdatum * g.gd_mw(i);
            g.gd_sref(i) = d.sdatum * g.gd_mw(i);
            continue;
        }
        double h = 0.0, s = 0.0;
        if (!reference_point(i, d, h, s)) {
            g.gd_href(i) = href_old;
            g.gd_sref(i) = sref_old;
            if (failed == 0) failed = i;
            continue;
        }
        g.gd_href(i) = d.hdatum * g.gd_mw(i) - h;
        g.gd_sref(i) = d.sdatum * g.gd_mw(i) - s;
    }
    if (trace(0))
        log_fmt("(1X,'Reference is enthalpy ',F10.1,' J/KG and entropy ',F10.1,' J/KG/K'/,1X,"
                "' at ',F7.1,' K')",
                {d.hdatum, d.sdatum, d.tdatum});
    if (failed > 0)
        report(Err::BasicFailed, "QX_HSref",
               "Reference state failed for component " + std::string(g.gd_ident(failed).trimmed()) +
                   ", earlier offsets kept");
}

// Start-up of the library: load the mixture (reinit 0: print and stop level 0 first; a
// failed load ends the start-up with its error), set the active range to 1..ncomp,
// normalise z in place, select SRK for property numbers 1 to 7 and apply the preset of
// `method`, then the reference state code 3. The errors of the preset stay counted.
void qxlib_init(const char* uid, int uid_len, const int* ncomp, double* z, const int* method,
                const int* mbwreq, const int* mbwrset, const char* mbwrref, int mbwrref_len,
                const int* reinit) {
    using namespace qx;
    if (*reinit == 0) {
        const int zero = 0;
        qx_print(&zero);
        qx_stop(&zero);
        // A failed load leaves nothing loaded: nothing to select, and its error stays.
        if (!load_mixture(text_arg(uid, uid_len), *ncomp)) return;
    } else if (!mixture_loaded("QXlib_init")) {
        return;
    }
    const int one = 1;
    qx_lowhigh(&one, ncomp);
    qx_norm(z);
    qx_reset_methods();
    int status = 0;
    for (int p = 1; p <= 7; ++p) qx_mixsel(&one, &one, &p, &status);
    apply_preset(*method, *mbwreq, *mbwrset, text_arg(mbwrref, mbwrref_len));
    // The reference state starts an error count of its own; a preset that could not be
    // applied (a reference component not in the mixture, a mixture too large for the
    // model) must stay reported, or the caller would take SRK for the model asked for.
    const int code3 = 3;
    keeping_errors([&] { qx_hsref(&code3); });
}

// Close the log and the numbered error file (iclose 1, print level above 0). Standard
// error is never closed: later reports go there.
void qxlib_exit(const int* iclose) {
    using namespace qx;
    if (*iclose != 1 || qx_flag.qx_prc <= 0) return;
    io::close_unit(UNIT_LOG);
    if (qx_cgenpar.stderr == UNIT_ERRFILE) io::close_unit(UNIT_ERRFILE);
    qx_cgenpar.stderr = UNIT_STDERR;
}

// Set every binary constant of the method selected for property number 1 to 0.
void qxlib_reset_kij(void) { qx::change_kij(true, 0.0); }

// Multiply every binary constant of the method selected for property number 1.
void qxlib_modify_kij(const double* multiplier) { qx::change_kij(false, *multiplier); }

}  // extern "C"
