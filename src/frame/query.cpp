// query.cpp - component queries, the CorrMaster, MixMaster and MethSel tables in the log,
// and tab-separated dumps of the compiled-in databank for reading into a spreadsheet.
//
// The queries read the loaded mixture (positions 1..nc) and the tolerance record; the
// tables the run-time selection tables; the dumps only the databank, so they give the same
// output at any time and need no loaded mixture. A dump goes to a unit the caller has
// connected (qx_openunit); to a unit that is not connected it writes nothing.
//
// Routines (file order): position and length checks, label tables, table blocks, dump
// helpers; exported qx_id, qx_name, qx_formula, qx_mw, qx_tc, qx_pc, qx_zc, qx_acfac,
// qx_limits, qx_corrtab, qx_mixtab, qx_methtab, qx_compcatblock, qx_dumpgendattoexcel,
// qx_dumpcorrdattoexcel, qx_dumpmixinp, qx_compcat.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "abi.h"
#include "constants.h"
#include "corr_inc.h"
#include "databank/databank_inc.h"
#include "flag_inc.h"
#include "fortfmt.h"
#include "gendat_inc.h"
#include "mix_inc.h"
#include "report.h"
#include "tolerance_inc.h"
#include "units.h"

namespace qx {
namespace {

constexpr std::string_view TAB = "\t";
constexpr int NAME_FIELD = 50;   // the 40-character name written in 50 places
constexpr int LABEL_FIELD = 50;  // method and correlation labels
constexpr int MAXLIST = 100;     // identifiers listed per mixture method in the dump
constexpr double MARK_LIMIT = 1e-5;  // a binary constant of at least this size is marked

// True when compno is a position of the loaded mixture; otherwise error type 1 from rout.
bool valid_position(int compno, std::string_view rout) {
    if (compno >= 1 && compno <= gd_gendat.gd_nc && compno <= MAXNC) return true;
    report(Err::IllegalParameter, rout, "\"CompNo\" not in valid range");
    return false;
}

// True when the caller's text field holds at least `need` characters; otherwise error
// type 1 from rout naming the argument.
bool long_enough(int len, int need, std::string_view rout, std::string_view arg) {
    if (len >= need) return true;
    report(Err::IllegalParameter, rout,
           "Not sufficient length of character variable \"" + std::string(arg) + "\"");
    return false;
}

// Value of a per-component member at a valid position; 0 after an error report.
double component_value(const int* compno, std::string_view rout,
                       const Vec1<double, MAXNC>& member) {
    const int c = *compno;
    if (!valid_position(c, rout)) return 0.0;
    return member(c);
}

std::string padded(std::string_view s, int width) {
    std::string out(s.substr(0, static_cast<std::size_t>(width)));
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

// Label of a mixture method in the dump. 20 carries the MBWR equations and single-fluid
// transport correlations, 21 the ammonia-water model; 19 has no row in the databank.
std::string_view method_label(int methno) {
    switch (methno) {
        case 1: return "SRK";
        case 2: return "SRK/GR";
        case 5: return "PR";
        case 10: return "CSP";
        case 11: return "TRAPP";
        case 12: return "Container for surface tension";
        case 13: return "SPUNG/MBWR-SRK";
        case 14: return "SPUNG(MBWR-SRK/GR";
        case 15: return "SPUNG/MBWR-PR";
        case 16: return "SPUNG-SRK";
        case 17: return "SPUNG-SRK/GR";
        case 18: return "SPUNG-PR";
        case 20: return "MBWR";
        case 21: return "SCHULZ NH3/H2O";
        case 22: return "SRK-HV";
        case 23: return "SRK-HV+PENSHIFT";
        case 24: return "LK";
        default: return "Does not exist";
    }
}

// Label of a correlation in the dump, by equation number.
std::string_view correlation_label(int eqno) {
    switch (eqno) {
        case 5201: return "MBWR-20 Bender";
        case 5202: return "MBWR-32 Jacobsen and Stewart";
        case 5203: return "MBWR IUPAC/Pitzer for CO2";
        case 4005: return "TRAPP reference equation for viscosity";
        case 4105: return "TRAPP reference equation for conductivity";
        default: return "..some transport property";
    }
}

// A table block: an empty line, title, dashed line, column headings and the rows, written
// to the log and then to the screen, each only at a print level above 0.
struct Block {
    std::vector<std::string> lines;
    void add(const fort::Records& r) { lines.insert(lines.end(), r.lines.begin(), r.lines.end()); }
};

Block table_head(std::string_view title, std::string_view dashes, std::string_view heading) {
    Block b;
    b.lines.emplace_back();
    b.add(fort::format(title, {}));
    b.add(fort::format(dashes, {}));
    b.add(fort::format(heading, {}));
    return b;
}

void write_block(const Block& b) {
    if (!trace(TRACE_SETTINGS)) return;
    for (int unit : {UNIT_LOG, UNIT_SCREEN})
        for (const auto& line : b.lines) io::write_line(unit, line);
}

// Identifier, tab, formula, tab and the name in 50 places: the first five items of both
// component dumps.
void component_key(std::vector<fort::Arg>& args, int row, std::string& name50) {
    const auto& b = qxb_gendat;
    name50 = padded(b.qxb_gd_name(row).sv(), NAME_FIELD);
    args.insert(args.end(), {b.qxb_gd_ident(row).sv(), TAB, b.qxb_gd_formula(row).sv(), TAB,
                             fort::Arg(name50)});
}

// Identifiers of the components of one databank mixture method, in the order the
// method's binary constants name them (first then second component), at most 100.
std::vector<std::string_view> method_components(int row) {
    const auto& md = qx_b_md;
    std::vector<std::string_view> ids;
    const int first = qx_b_mm.qxb_mm_data(row);
    const int last = first + qx_b_mm.qxb_mm_ndata(row) - 1;
    auto append = [&ids](std::string_view id) {
        for (auto known : ids)
            if (padded_equal(known, id)) return;
        if (static_cast<int>(ids.size()) < MAXLIST) ids.push_back(id);
    };
    for (int l = first; l <= last && l <= MD_MAXCONST; ++l) {
        if (l < 1) continue;
        append(md.qxb_md_uid1(l).sv());
        append(md.qxb_md_uid2(l).sv());
    }
    return ids;
}

// One databank mixture method: label, numbers and the matrix of its binary constants
// (symmetric; a pair with several constants shows the last one of the slice). mark: "X"
// for a constant of absolute value at least 1e-5, blank otherwise; else the values.
void dump_method(int unit, int row, bool mark) {
    const auto& mm = qx_b_mm;
    const auto& md = qx_b_md;
    io::write_line(unit, "");
    io::write_fmt(unit, "(A50)", {padded(method_label(mm.qxb_mm_methno(row)), LABEL_FIELD)});
    io::write_fmt(unit, "('  EqNo LProp HProp',' SetNo  PureEq  Data Ndata')", {});
    io::write_fmt(unit, "(7I6)",
                  {mm.qxb_mm_methno(row), mm.qxb_mm_lowprop(row), mm.qxb_mm_highprop(row),
                   mm.qxb_mm_set(row), mm.qxb_mm_pureeq(row), mm.qxb_mm_data(row),
                   mm.qxb_mm_ndata(row)});
    io::write_fmt(unit, "('  --------------------------------')", {});

    const std::vector<std::string_view> ids = method_components(row);
    const int n = static_cast<int>(ids.size());
    io::write_fmt(unit, "( A8,A1,$)", {"        ", TAB});
    for (auto id : ids) io::write_fmt(unit, "( A8,A1,$)", {id, TAB});
    io::write_line(unit, "");

    auto column = [&ids, n](std::string_view id) {
        for (int k = 0; k < n; ++k)
            if (padded_equal(ids[static_cast<std::size_t>(k)], id)) return k;
        return -1;
    };
    const int first = mm.qxb_mm_data(row);
    const int last = first + mm.qxb_mm_ndata(row) - 1;
    for (auto id : ids) {
        io::write_fmt(unit, "( A8,A1,$)", {id, TAB});
        std::vector<double> value(static_cast<std::size_t>(n), 0.0);
        for (int l = std::max(first, 1); l <= last && l <= MD_MAXCONST; ++l) {
            const std::string_view u1 = md.qxb_md_uid1(l).sv(), u2 = md.qxb_md_uid2(l).sv();
            if (padded_equal(u1, id)) {
                const int k = column(u2);
                if (k >= 0) value[static_cast<std::size_t>(k)] = md.qxb_md_const(l);
            }
            if (padded_equal(u2, id)) {
                const int k = column(u1);
                if (k >= 0) value[static_cast<std::size_t>(k)] = md.qxb_md_const(l);
            }
        }
        for (double v : value) {
            if (mark)
                io::write_fmt(unit, "( 2A1,$)", {std::abs(v) < MARK_LIMIT ? " " : "X", TAB});
            else
                io::write_fmt(unit, "( F15.10,A1,$)", {v, TAB});
        }
        io::write_line(unit, " \r");
    }
}

}  // namespace
}  // namespace qx

extern "C" {

// Identifier (8 characters) of the component at position compno into id(1:8); the rest
// of id is left as it is. Errors type 1: compno outside 1..nc; id under 8 characters.
void qx_id(const int* compno, char* id, int id_len) {
    using namespace qx;
    const int c = *compno;
    if (trace(TRACE_LOADING)) log_fmt("(1x,'\"QX_id\" called with \"CompNo\" = ',I5 )", {c});
    if (!valid_position(c, "QX_id") || !long_enough(id_len, 8, "QX_id", "id")) return;
    const std::string_view s = gd_gendat.gd_ident(c).sv();
    std::copy(s.begin(), s.end(), id);
}

// Name (40 characters) of the component at position compno, blank-padded to the length
// of name_. Errors type 1: compno outside 1..nc; name_ under 40 characters.
void qx_name(const int* compno, char* name_, int name__len) {
    using namespace qx;
    const int c = *compno;
    if (!valid_position(c, "QX_name") || !long_enough(name__len, 40, "QX_name", "name")) return;
    put_text(name_, name__len, gd_gendat.gd_name(c).sv());
}

// Chemical formula (12 characters) of the component at position compno, blank-padded to
// the length of formula_. Errors type 1: compno outside 1..nc; formula_ under 12.
void qx_formula(const int* compno, char* formula_, int formula__len) {
    using namespace qx;
    const int c = *compno;
    if (!valid_position(c, "QX_formula") ||
        !long_enough(formula__len, 12, "QX_formula", "formula"))
        return;
    put_text(formula_, formula__len, gd_gendat.gd_formula(c).sv());
}

// Molar mass (kg/kmol), critical temperature (K), critical pressure (Pa), critical
// compressibility factor and acentric factor of the component at position compno. A
// position outside 1..nc is error type 1 and gives 0. C1: 16.043, 190.555, 4598837,
// 0.283742, 0.01131.
double qx_mw(const int* compno) { return qx::component_value(compno, "QX_Mw", qx::gd_gendat.gd_mw); }
double qx_tc(const int* compno) { return qx::component_value(compno, "QX_Tc", qx::gd_gendat.gd_tc); }
double qx_pc(const int* compno) { return qx::component_value(compno, "QX_Pc", qx::gd_gendat.gd_pc); }
double qx_zc(const int* compno) { return qx::component_value(compno, "QX_Zc", qx::gd_gendat.gd_zc); }
double qx_acfac(const int* compno) {
    return qx::component_value(compno, "QX_AcFac", qx::gd_gendat.gd_acf);
}

// Temperature (K) and pressure (Pa) limits of the solvers' iterations.
void qx_limits(double* tmin, double* tmax, double* pmin, double* pmax) {
    const auto& tl = qx::qx_tolerance;
    *tmin = tl.tl_tmin;
    *tmax = tl.tl_tmax;
    *pmin = tl.tl_pmin;
    *pmax = tl.tl_pmax;
}

// The CorrMaster table of the loaded mixture to the log and the screen (print level
// above 0). Clears the error count.
void qx_corrtab(void) {
    using namespace qx;
    clear_errors();
    Block b = table_head("('  Contents of the CorrMaster table')",
                         "('  --------------------------------')",
                         "('  EqNo  LComp HComp LProp HProp',' SetNo  Data NData')");
    for (int r = 1; r <= cm.cm_ncorr && r <= MAXCORR; ++r)
        b.add(fort::format("(8I6)", {cm.cm_eqno(r), cm.cm_lowcomp(r), cm.cm_highcomp(r),
                                     cm.cm_lowprop(r), cm.cm_highprop(r), cm.cm_setno(r),
                                     cm.cm_data(r), cm.cm_ndata(r)}));
    write_block(b);
}

// The MixMaster table of the loaded mixture, likewise. Clears the error count.
void qx_mixtab(void) {
    using namespace qx;
    clear_errors();
    Block b = table_head("('  Contents of the MixMaster table')",
                         "('  -------------------------------')",
                         "('  MeNo LProp HProp SetNo PurEq  Data NData')");
    const auto& m = qx_mm;
    for (int r = 1; r <= m.mm_n && r <= MAXMM; ++r)
        b.add(fort::format("(7I6)", {m.mm_methno(r), m.mm_lowprop(r), m.mm_highprop(r),
                                     m.mm_set(r), m.mm_pureeq(r), m.mm_data(r), m.mm_ndata(r)}));
    write_block(b);
}

// The MethSel table (rows 1..nc+2, property numbers 1 to 14), likewise. Leaves the error
// count.
void qx_methtab(void) {
    using namespace qx;
    Block b = table_head("('  Contents of the MethSel table')",
                         "('  -----------------------------')", "('  Property number 1 to 14 ')");
    for (int r = 1; r <= gd_gendat.gd_nc + 2 && r <= MS_ROWS; ++r) {
        std::vector<fort::Arg> row;
        for (int k = 1; k <= NPROP; ++k) row.emplace_back(qx_ms.ms_methsel(r, k));
        b.add(fort::format("(14I4)", row));
    }
    write_block(b);
}

// Component catalogue of the databank to unit ifile, one tab-separated line per
// component: identifier, formula, name, the Antoine constants, the heat-capacity form and
// its ten coefficients.
void qx_compcatblock(const int* ifile) {
    using namespace qx;
    const int unit = *ifile;
    if (!io::connected(unit)) return;
    const auto& b = qxb_gendat;
    for (int row = 1; row <= b.qxb_gd_nc && row <= MAXNC; ++row) {
        std::vector<fort::Arg> args;
        std::string name50;
        component_key(args, row, name50);
        for (int k = 1; k <= 3; ++k) args.insert(args.end(), {TAB, b.qxb_ant(k, row)});
        args.insert(args.end(), {TAB, b.qxb_cptype(row)});
        for (int k = 1; k <= 10; ++k) args.insert(args.end(), {TAB, b.qxb_cp(k, row)});
        io::write_records(
            unit, fort::format("( A8,A1,A12,A1,A50,3(A1,E12.6),A1,I2,10(A1,E12.6))", args));
    }
}

// All component data of the databank to unit ifile, one tab-separated line per component:
// identifier, formula, name, M, Tc, Pc, Zc, acentric factor, Tb, Antoine constants and
// range, heat-capacity form, coefficients and range, Rackett ZRA.
void qx_dumpgendattoexcel(const int* ifile) {
    using namespace qx;
    const int unit = *ifile;
    if (!io::connected(unit)) return;
    const auto& b = qxb_gendat;
    for (int row = 1; row <= b.qxb_gd_nc && row <= MAXNC; ++row) {
        std::vector<fort::Arg> args;
        std::string name50;
        component_key(args, row, name50);
        for (double v : {b.qxb_gd_mw(row), b.qxb_gd_tc(row), b.qxb_gd_pc(row), b.qxb_gd_zc(row),
                         b.qxb_gd_acf(row), b.qxb_gd_tb(row), b.qxb_ant(1, row), b.qxb_ant(2, row),
                         b.qxb_ant(3, row), b.qxb_tminant(row), b.qxb_tmaxant(row)})
            args.insert(args.end(), {TAB, v});
        args.insert(args.end(), {TAB, b.qxb_cptype(row)});
        for (int k = 1; k <= 10; ++k) args.insert(args.end(), {TAB, b.qxb_cp(k, row)});
        for (double v : {b.qxb_tmincp(row), b.qxb_tmaxcp(row), b.qxb_gd_zra(row)})
            args.insert(args.end(), {TAB, v});
        io::write_records(unit, fort::format("( A8,A1,A12,A1,A50,6(A1,F12.3),3(A1,E12.6),"
                                             "2(A1,F8.2),A1,I2,10(A1,E12.6),3(A1,F8.2))",
                                             args));
    }
}

// The correlations of the databank to unit ifile, one tab-separated line per CorrMaster
// row: equation number, label, component identifier ("*" for every component), number of
// constants, set number, lowest and highest property number.
void qx_dumpcorrdattoexcel(const int* ifile) {
    using namespace qx;
    const int unit = *ifile;
    if (!io::connected(unit)) return;
    const auto& b = qxb_cm;
    for (int row = 1; row <= b.qxb_cm_ncorr && row <= MAXCORR; ++row) {
        const std::string label = padded(correlation_label(b.qxb_cm_eqno(row)), LABEL_FIELD);
        io::write_fmt(unit, "( I4,A1,A50,A1,A12,4(A1,I4))",
                      {b.qxb_cm_eqno(row), TAB, label, TAB, b.qxb_cm_eqcompid(row).sv(), TAB,
                       b.qxb_cm_ndata(row), TAB, b.qxb_cm_setno(row), TAB,
                       b.qxb_cm_lowprop(row), TAB, b.qxb_cm_highprop(row)});
    }
}

// The mixture methods of the databank to unit ifile, each with the matrix of its binary
// constants between the components it names: iopt 1 marks each pair ("X" for a constant
// of absolute value 1e-5 or more), any other value writes the constants.
void qx_dumpmixinp(const int* ifile, const int* iopt) {
    using namespace qx;
    const int unit = *ifile;
    if (!io::connected(unit)) return;
    for (int row = 1; row <= qx_b_mm.qxb_mm_n && row <= MAXMM; ++row)
        dump_method(unit, row, *iopt == 1);
}

// Component catalogue in another layout: not available (error type 13); writes nothing.
void qx_compcat(const int* ifile) {
    (void)ifile;
    qx::report(qx::Err::NotImplemented, "QX_CompCat",
               "Will be implemented when \"cp\" and \"ant\" is removed");
}

}  // extern "C"
