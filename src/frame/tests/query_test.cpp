// Tests of the component queries, the CorrMaster/MixMaster/MethSel tables and the
// tab-separated databank dumps (parsed back and compared with the databank).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "databank/databank_inc.h"
#include "frame/corr_inc.h"
#include "frame/flag_inc.h"
#include "frame/mix_inc.h"
#include "frame/units.h"
#include "qxlib.h"
#include "testutil.h"

namespace {

using qx::qxb_gendat;
using qxtest::InTempDir;
using qxtest::read_lines;

using qxtest::quiet;

using qxtest::load;

// Checks what the library reports about its components and tables against its own data in memory.
// Queries are called with good and bad positions, table printing is captured from the screen and
// compared with the log, and dumps go through a unit to a file whose lines are split into fields
// and parsed back. The tests share the library's global state: the loaded components, the print
// level and the error count with its last text. A test therefore sets up what it needs first, and
// clears or plants errors before checking whether a call keeps or resets the count.
std::string strerr() { return qxtest::error_text(); }

// The library keeps 60 characters of an error text.
std::string kept(const std::string& s) { return s.substr(0, 60); }

// Leaves one known error behind, so that a later look at the count tells whether the routine
// called in between kept it or cleared it. The 4 and 7 are the lengths of the two texts.
void plant_error() {
    const int type = 3;
    qx_error(&type, "Test", 4, "planted", 7);
}

// Keeps empty fields, since tests count fields to detect a missing or extra tab. An empty line
// gives no field at all.
std::vector<std::string> split(const std::string& line, char sep = '\t') {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, sep)) out.push_back(field);
    // getline yields nothing after a final separator, so that empty field is added here: "a", tab,
    // "b", tab gives three fields, the last one empty.
    if (!line.empty() && line.back() == sep) out.emplace_back();
    return out;
}

// Strips blanks only; a tab or carriage return stays and so still shows up in a comparison.
std::string trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    std::size_t k = 0;
    while (k < s.size() && s[k] == ' ') ++k;
    return s.substr(k);
}

// Reads a whole field as one number: stod skips leading blanks and stops at the first character it
// cannot use, and what remains must be blank. A field without a number makes stod throw, which
// fails the test.
double number(const std::string& field) {
    std::size_t used = 0;
    const double v = std::stod(field, &used);
    EXPECT_EQ(trim(field.substr(used)), "") << "field '" << field << "'";
    return v;
}

// Tolerances of the dump formats: Fw.d half a unit of the last decimal; E12.6 half a
// unit of the sixth significant digit.
double tol_fixed(int decimals) { return 0.5 * std::pow(10.0, -decimals) * 1.0001; }
// The mantissa lies between 0.1 and 1, so half a unit of its sixth decimal is at most 5e-6 of the
// value: 100000 is written as .100000E+06, where half a unit is 0.5. The tiny addend keeps the
// tolerance above zero when v is 0.
double tol_e126(double v) { return std::abs(v) * 5.0001e-6 + 1e-300; }

// ---- Queries ----------------------------------------------------------------------------

TEST(Queries, TextQueriesCutPadAndRefuse) {
    quiet();
    // Positions follow the order of loading, so 1 is propane and 2 is methane in the tests that
    // load this way.
    load("C3 C1", 2);
    enum Kind { Id, Name, Formula };
    struct Case {
        Kind kind;
        int compno;
        int len;
        std::string expected;  // text afterwards (the field starts as 'x' throughout)
        std::string error;     // "" for none
    };
    const std::string bad_pos = "\"CompNo\" not in valid range";
    // The shortest accepted fields are 8 characters for an identifier, 40 for a name and 12 for a
    // formula; one less is refused and leaves the caller's text untouched. A longer name or
    // formula field is blank-filled to its end, whereas a longer identifier field is written in
    // its first 8 places only.
    const Case cases[] = {
        {Id, 1, 12, "C3      xxxx", ""},  // the last 4 characters are kept
        {Id, 2, 8, "C1      ", ""},
        {Name, 2, 50, "METHANE_(R50)" + std::string(37, ' '), ""},  // 40 places and 10 blanks
        {Name, 1, 40, "PROPANE_(R290)" + std::string(26, ' '), ""},
        {Formula, 1, 12, "C3H8        ", ""},
        {Formula, 2, 20, "CH4" + std::string(17, ' '), ""},
        {Id, 1, 7, "xxxxxxx", "QX_id: Not sufficient length of character variable \"id\""},
        {Name, 1, 39, std::string(39, 'x'),
         "QX_name: Not sufficient length of character variable \"name\""},
        {Formula, 1, 11, std::string(11, 'x'),
         "QX_formula: Not sufficient length of character variable \"formula\""},
        {Id, 0, 12, std::string(12, 'x'), "QX_id: " + bad_pos},
        {Name, 3, 40, std::string(40, 'x'), "QX_name: " + bad_pos},
        {Formula, -1, 12, std::string(12, 'x'), "QX_formula: " + bad_pos},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the status checked below comes from this one call.
        qx_reseterrstat();
        // Filled with 'x' rather than blanks, to tell places the query wrote from places it left
        // alone.
        std::string buf(static_cast<std::size_t>(c.len), 'x');
        switch (c.kind) {
            case Id: qx_id(&c.compno, buf.data(), c.len); break;
            case Name: qx_name(&c.compno, buf.data(), c.len); break;
            case Formula: qx_formula(&c.compno, buf.data(), c.len); break;
        }
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " compno " + std::to_string(c.compno) +
                     " len " + std::to_string(c.len));
        EXPECT_EQ(buf, c.expected);
        if (c.error.empty()) {
            EXPECT_EQ(qx_errstat(), 0);
        } else {
            EXPECT_EQ(qx_errstat(), 1);
            // The cut matters for the short formula field: its message has 65 characters, of which
            // 60 are stored.
            EXPECT_EQ(strerr(), kept(c.error));
        }
    }
}

TEST(Queries, NumericQueriesOfAPositionAndTheirRefusals) {
    quiet();
    load("C3 C1", 2);
    // c1 is the expected value for methane, which sits at position 2 here.
    struct Case { double (*fn)(const int*); const char* rout; double c1; };
    const Case cases[] = {{qx_mw, "QX_Mw", 16.043},       {qx_tc, "QX_Tc", 190.555},
                          {qx_pc, "QX_Pc", 4598837.0},    {qx_zc, "QX_Zc", 0.283742},
                          {qx_acfac, "QX_AcFac", 0.01131}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rout);
        qx_reseterrstat();
        const int two = 2;
        EXPECT_EQ(c.fn(&two), c.c1);
        EXPECT_EQ(qx_errstat(), 0);
        // Just below the range, just above it for two components, and negative. A refused query
        // returns 0.0, so the status is what distinguishes it from a real result.
        for (int bad : {0, 3, -5}) {
            qx_reseterrstat();
            EXPECT_EQ(c.fn(&bad), 0.0) << bad;
            EXPECT_EQ(qx_errstat(), 1) << bad;
            EXPECT_EQ(strerr(), std::string(c.rout) + ": \"CompNo\" not in valid range");
        }
        // A valid query leaves an earlier error counted.
        qx_reseterrstat();
        plant_error();
        // The result is dropped on purpose; only the effect on the planted error counts here.
        c.fn(&two);
        EXPECT_EQ(qx::qx_flag.nerr, 1);
    }
    double tmin, tmax, pmin, pmax;
    qx_limits(&tmin, &tmax, &pmin, &pmax);
    EXPECT_EQ(tmin, 20.0);
    EXPECT_EQ(tmax, 1000.0);
    EXPECT_EQ(pmin, 1e-4);
    EXPECT_EQ(pmax, 5e8);
}

// ---- Tables -----------------------------------------------------------------------------

std::vector<std::string> lines_of(const std::string& text) {
    // Blank lines stay as empty strings, so that line numbers in the captured output match the
    // printed layout.
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

TEST_F(InTempDir, TablesGoToTheScreenAndTheLog) {
    int zero = 0, one = 1;
    qx_stop(&zero);
    // Printing has to be switched on: at print level zero the table routines write nothing.
    qx_print(&one);
    load("C1 C3", 2);
    // Capturing starts after the load, so the line numbers below count from the first line of the
    // MethSel table.
    testing::internal::CaptureStdout();
    qx_methtab();
    qx_corrtab();
    qx_mixtab();
    const std::vector<std::string> out = lines_of(testing::internal::GetCapturedStdout());

    const int ncorr = qx::cm.cm_ncorr;
    // Each block has a blank line, a title, a rule and a column heading, then its rows: nc + 2 = 4
    // for MethSel, ncorr for CorrMaster and 18 for MixMaster. The check is fatal because the fixed
    // indices below rely on this size.
    ASSERT_EQ(out.size(), static_cast<std::size_t>((4 + 4) + (4 + ncorr) + (4 + 18)));
    // MethSel: rows 1..nc+2; SRK's MixMaster row (1) selected for property numbers 1..7.
    EXPECT_EQ(out[0], "");
    EXPECT_EQ(out[1], "  Contents of the MethSel table");
    EXPECT_EQ(out[2], "  -----------------------------");
    EXPECT_EQ(out[3], "  Property number 1 to 14 ");
    EXPECT_EQ(out[4], "   1   1   1   1   1   1   1   0   0   0   0   0   0   0");
    // Rows 2 to 4 of MethSel are still empty after this load, so they show fourteen zeros of width
    // 4.
    for (int r = 5; r <= 7; ++r) {
        std::string zeros;
        for (int k = 0; k < 14; ++k) zeros += "   0";
        EXPECT_EQ(out[static_cast<std::size_t>(r)], zeros) << r;
    }
    // CorrMaster: one line of 8I6 per row.
    EXPECT_EQ(out[9], "  Contents of the CorrMaster table");
    EXPECT_EQ(out[11], "  EqNo  LComp HComp LProp HProp SetNo  Data NData");
    for (int r = 1; r <= ncorr; ++r) {
        const auto& c = qx::cm;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%6d%6d%6d%6d%6d%6d%6d%6d", c.cm_eqno(r), c.cm_lowcomp(r),
                      c.cm_highcomp(r), c.cm_lowprop(r), c.cm_highprop(r), c.cm_setno(r),
                      c.cm_data(r), c.cm_ndata(r));
        // The CorrMaster block starts at index 8 and its four heading lines end at 11, so row r,
        // counted from 1, stands at 11 + r.
        EXPECT_EQ(out[static_cast<std::size_t>(11 + r)], buf) << r;
    }
    // MixMaster: 18 rows; the first is SRK with its slice of binary constants.
    const std::size_t mix = 12 + static_cast<std::size_t>(ncorr);
    EXPECT_EQ(out[mix + 1], "  Contents of the MixMaster table");
    EXPECT_EQ(out[mix + 2], "  -------------------------------");
    EXPECT_EQ(out[mix + 3], "  MeNo LProp HProp SetNo PurEq  Data NData");
    char first[64];
    // The slice length is taken from the loaded table, as it depends on the components; the other
    // six numbers are fixed for this row.
    std::snprintf(first, sizeof first, "     1     1     7     1     0     1%6d", qx::qx_mm.mm_ndata(1));
    EXPECT_EQ(out[mix + 4], first);

    // The log holds the same blocks, written before the screen's.
    qx::io::flush(qx::UNIT_LOG);
    std::vector<std::string> log;
    // Only the start of the log's file name is matched, so the rest of the name may vary.
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("QX_LOG", 0) == 0) log = read_lines(e.path());
    // Must hold before the next line, which steps back out.size() lines from the end of the log.
    ASSERT_GE(log.size(), out.size());
    // The log may hold earlier lines, from the load for instance, so only its last lines are
    // compared with the screen.
    const std::vector<std::string> tail(log.end() - static_cast<long>(out.size()), log.end());
    EXPECT_EQ(tail, out);
}

TEST(Tables, NothingAtPrintLevelZeroAndTheirErrorCounts) {
    quiet();
    load("C1 C3", 2);
    testing::internal::CaptureStdout();
    plant_error();
    qx_methtab();
    EXPECT_EQ(qx::qx_flag.nerr, 1);  // the MethSel table leaves the count
    qx_corrtab();
    EXPECT_EQ(qx::qx_flag.nerr, 0);
    // Planted anew because qx_corrtab has just cleared the count; without it the check after
    // qx_mixtab would pass whether or not that routine clears anything.
    plant_error();
    qx_mixtab();
    EXPECT_EQ(qx::qx_flag.nerr, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// ---- Dumps ------------------------------------------------------------------------------

// Run a dump into a file through unit 40 and return its lines.
template <class F>
std::vector<std::string> dump(F&& f) {
    // Mode 1 opens the file for writing, where the parser tests read with mode 0. The 8 passed
    // below is the length of the file name.
    int unit = 40, mode = 1, status = -1;
    qx_openunit(&unit, "dump.txt", 8, &mode, &status);
    // Not a fatal check, as those need a function that returns void.
    EXPECT_EQ(status, 0);
    f(&unit);
    // The unit is closed before reading, so that all lines have reached the file. Another dump
    // reuses the same name, which is harmless as the lines are returned as a copy.
    qx_closeunit(&unit);
    return read_lines("dump.txt");
}

// The databank keeps names in 40 places and the dumps write them in 50, so ten blanks are added
// before comparing.
std::string name50(int row) {
    std::string s(qxb_gendat.qxb_gd_name(row).sv());
    return s + std::string(10, ' ');
}

TEST_F(InTempDir, ComponentDumpsParseBackToTheDatabank) {
    quiet();
    plant_error();
    const auto gen = dump([](const int* u) { qx_dumpgendattoexcel(u); });
    const auto cat = dump([](const int* u) { qx_compcatblock(u); });
    EXPECT_EQ(qx::qx_flag.nerr, 1);  // the dumps neither clear nor report
    ASSERT_EQ(gen.size(), 74u);
    ASSERT_EQ(cat.size(), 74u);
    const auto& b = qxb_gendat;
    // Databank rows count from 1, lines of the file from 0.
    for (int row = 1; row <= 74; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const auto g = split(gen[static_cast<std::size_t>(row - 1)]);
        // The 28 fields are three texts, six F12.3 numbers (3 to 8), three Antoine constants (9 to
        // 11) with two limits, the cp form (14), ten cp coefficients (15 to 24) with two limits,
        // and zra last.
        ASSERT_EQ(g.size(), 28u);
        EXPECT_EQ(g[0], std::string(b.qxb_gd_ident(row).sv()));
        EXPECT_EQ(g[1], std::string(b.qxb_gd_formula(row).sv()));
        EXPECT_EQ(g[2], name50(row));
        const double fixed3[] = {b.qxb_gd_mw(row), b.qxb_gd_tc(row), b.qxb_gd_pc(row),
                                 b.qxb_gd_zc(row), b.qxb_gd_acf(row), b.qxb_gd_tb(row)};
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(g[3 + k].size(), 12u);
            // Three decimals are coarse for the small quantities: methane's zc of 0.283742 appears
            // as 0.284, which is 0.000258 off and inside the allowed 0.0005.
            EXPECT_NEAR(number(g[3 + k]), fixed3[k], tol_fixed(3)) << "F12.3 item " << k;
        }
        for (int k = 1; k <= 3; ++k)
            EXPECT_NEAR(number(g[8 + k]), b.qxb_ant(k, row), tol_e126(b.qxb_ant(k, row)));
        EXPECT_NEAR(number(g[12]), b.qxb_tminant(row), tol_fixed(2));
        EXPECT_NEAR(number(g[13]), b.qxb_tmaxant(row), tol_fixed(2));
        EXPECT_EQ(g[14].size(), 2u);
        EXPECT_EQ(std::stoi(g[14]), b.qxb_cptype(row));
        for (int k = 1; k <= 10; ++k)
            EXPECT_NEAR(number(g[14 + k]), b.qxb_cp(k, row), tol_e126(b.qxb_cp(k, row)));
        EXPECT_NEAR(number(g[25]), b.qxb_tmincp(row), tol_fixed(2));
        EXPECT_NEAR(number(g[26]), b.qxb_tmaxcp(row), tol_fixed(2));
        EXPECT_NEAR(number(g[27]), b.qxb_gd_zra(row), tol_fixed(2));

        // The catalogue: identifier, formula, name, Antoine, form, cp; no trailing tab.
        const auto c = split(cat[static_cast<std::size_t>(row - 1)]);
        // Three texts, three Antoine constants, the form and ten coefficients make 17. A trailing
        // tab would show as an 18th, empty field.
        ASSERT_EQ(c.size(), 17u);
        EXPECT_EQ(c[0], g[0]);
        EXPECT_EQ(c[2], g[2]);
        // Both dumps must write the same text, so fields are compared as strings: 3 to 5 here
        // against 9 to 11 there, and below 7 to 16 against 15 to 24.
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(c[2 + k], g[8 + k]);
        EXPECT_EQ(c[6], g[14]);
        for (int k = 1; k <= 10; ++k) EXPECT_EQ(c[6 + k], g[14 + k]);
    }
    // A negative coefficient in E12.6 drops the leading zero, as Fortran writes it.
    EXPECT_EQ(split(gen[0])[15], "-.162285E+02");
}

TEST_F(InTempDir, CorrelationDumpHasEveryRowWithItsLabel) {
    quiet();
    const auto lines = dump([](const int* u) { qx_dumpcorrdattoexcel(u); });
    ASSERT_EQ(lines.size(), 72u);
    const auto& b = qx::qxb_cm;
    for (int row = 1; row <= 72; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const auto f = split(lines[static_cast<std::size_t>(row - 1)]);
        ASSERT_EQ(f.size(), 7u);
        const int eq = b.qxb_cm_eqno(row);
        EXPECT_EQ(std::stoi(f[0]), eq);
        // The label depends on the equation number alone; numbers outside the five named ones
        // share the last text.
        std::string label = eq == 5201   ? "MBWR-20 Bender"
                            : eq == 5202 ? "MBWR-32 Jacobsen and Stewart"
                            : eq == 5203 ? "MBWR IUPAC/Pitzer for CO2"
                            : eq == 4005 ? "TRAPP reference equation for viscosity"
                            : eq == 4105 ? "TRAPP reference equation for conductivity"
                                         : "..some transport property";
        label.resize(50, ' ');
        EXPECT_EQ(f[1], label);
        EXPECT_EQ(f[2], std::string(b.qxb_cm_eqcompid(row).sv()));
        EXPECT_EQ(std::stoi(f[3]), b.qxb_cm_ndata(row));
        EXPECT_EQ(std::stoi(f[4]), b.qxb_cm_setno(row));
        EXPECT_EQ(std::stoi(f[5]), b.qxb_cm_lowprop(row));
        EXPECT_EQ(std::stoi(f[6]), b.qxb_cm_highprop(row));
    }
    // Row 57 is compared as a whole line, which also fixes the column widths that stoi ignores: 50
    // for the label, 12 for the identifier and 4 for each number.
    EXPECT_EQ(lines[56], "4010\t..some transport property" + std::string(25, ' ') + "\t*" +
                             std::string(11, ' ') + "\t   0\t   1\t   9\t   9");
    EXPECT_EQ(split(lines[69])[0], "4110");
    EXPECT_EQ(split(lines[69])[2], "*" + std::string(11, ' '));
}

// One mixture method of the dump, parsed back.
struct MethodBlock {
    std::string label;
    // The seven integers under the heading, in its order from EqNo to Ndata.
    std::vector<int> numbers;
    std::vector<std::string> ids;                // heading row of the matrix
    std::vector<std::vector<std::string>> rows;  // per matrix row: its cells
    std::vector<std::string> row_ids;
};

// Takes the file apart block by block: a blank line, the label, a heading, the numbers, a rule and
// a row of column identifiers, then matrix rows up to the next blank line or the end of the file.
// Each block moves k on by at least six lines, so the loop ends.
std::vector<MethodBlock> parse_methods(const std::vector<std::string>& lines) {
    std::vector<MethodBlock> out;
    std::size_t k = 0;
    while (k < lines.size()) {
        EXPECT_EQ(lines[k], "") << "line " << k;
        // A block needs six lines, up to index k + 5; stopping here keeps the fixed offsets below
        // inside the file.
        if (k + 5 >= lines.size()) {
            ADD_FAILURE() << "block cut short at line " << k;
            break;
        }
        MethodBlock m;
        EXPECT_EQ(lines[k + 1].size(), 50u);
        m.label = trim(lines[k + 1]);
        EXPECT_EQ(lines[k + 2], "  EqNo LProp HProp SetNo  PureEq  Data Ndata");
        std::istringstream nums(lines[k + 3]);
        int v;
        while (nums >> v) m.numbers.push_back(v);
        EXPECT_EQ(lines[k + 4], "  --------------------------------");
        const auto head = split(lines[k + 5]);
        EXPECT_GE(head.size(), 2u);
        EXPECT_EQ(head.front(), std::string(8, ' '));
        EXPECT_EQ(head.back(), "");  // the heading ends with a tab
        // Drops the eight blanks in front and the empty field behind the last tab. A method
        // without components has just those two fields, which leaves an empty list.
        m.ids.assign(head.begin() + 1, head.end() - 1);
        k += 6;
        while (k < lines.size() && !lines[k].empty()) {
            auto cells = split(lines[k]);
            // Two cells more than there are columns: the row's identifier in front and the line
            // ending behind.
            EXPECT_EQ(cells.size(), m.ids.size() + 2) << lines[k];
            EXPECT_EQ(cells.back(), " \r");  // a blank and a carriage return end the row
            m.row_ids.push_back(cells.front());
            m.rows.emplace_back(cells.begin() + 1, cells.end() - 1);
            ++k;
        }
        out.push_back(std::move(m));
    }
    return out;
}

// Collects the components named by a method's constants, which occupy ndata consecutive entries
// from data on. The set drops repeats, and a count of 0 gives an empty set.
std::set<std::string> slice_components(int row) {
    std::set<std::string> ids;
    const auto& mm = qx::qx_b_mm;
    const auto& md = qx::qx_b_md;
    for (int l = mm.qxb_mm_data(row); l < mm.qxb_mm_data(row) + mm.qxb_mm_ndata(row); ++l) {
        ids.insert(std::string(md.qxb_md_uid1(l).sv()));
        ids.insert(std::string(md.qxb_md_uid2(l).sv()));
    }
    return ids;
}

TEST_F(InTempDir, MixtureMethodDumpShowsEveryMethodWithItsMatrix) {
    quiet();
    // The second argument of the dump selects the content of the cells: 1 writes an X or a blank,
    // 2 writes the constants themselves.
    const int marks = 1, values = 2;
    const auto marked = parse_methods(dump([&](const int* u) { qx_dumpmixinp(u, &marks); }));
    const auto valued = parse_methods(dump([&](const int* u) { qx_dumpmixinp(u, &values); }));
    const char* labels[] = {"SRK",       "SRK/GR",       "PR",       "CSP",
                            "TRAPP",     "Container for surface tension",
                            "SPUNG/MBWR-SRK", "SPUNG(MBWR-SRK/GR", "SPUNG/MBWR-PR",
                            "SPUNG-SRK", "SPUNG-SRK/GR", "SPUNG-PR", "MBWR",
                            "SCHULZ NH3/H2O", "SRK-HV", "SRK-HV+PENSHIFT", "LK",
                            "Does not exist"};
    ASSERT_EQ(marked.size(), 18u);
    ASSERT_EQ(valued.size(), 18u);
    const auto& mm = qx::qx_b_mm;
    for (int row = 1; row <= 18; ++row) {
        SCOPED_TRACE("MixMaster row " + std::to_string(row));
        const MethodBlock& m = marked[static_cast<std::size_t>(row - 1)];
        EXPECT_EQ(m.label, labels[row - 1]);
        const std::vector<int> nums = {mm.qxb_mm_methno(row), mm.qxb_mm_lowprop(row),
                                       mm.qxb_mm_highprop(row), mm.qxb_mm_set(row),
                                       mm.qxb_mm_pureeq(row), mm.qxb_mm_data(row),
                                       mm.qxb_mm_ndata(row)};
        EXPECT_EQ(m.numbers, nums);
        // Every component named by the method's constants, once, as matrix rows and columns.
        const auto comps = slice_components(row);
        EXPECT_EQ(std::set<std::string>(m.ids.begin(), m.ids.end()), comps);
        // The comparison of sets above would hide a component listed twice; the count reveals it.
        EXPECT_EQ(m.ids.size(), comps.size());
        EXPECT_EQ(m.row_ids, m.ids);
        EXPECT_EQ(valued[static_cast<std::size_t>(row - 1)].ids, m.ids);
        // Marks follow the values: "X" exactly where |k| >= 1e-5; the matrix is symmetric.
        const MethodBlock& v = valued[static_cast<std::size_t>(row - 1)];
        for (std::size_t i = 0; i < m.rows.size(); ++i)
            for (std::size_t j = 0; j < m.rows[i].size(); ++j) {
                EXPECT_EQ(v.rows[i][j].size(), 15u);
                const double k = number(v.rows[i][j]);
                EXPECT_EQ(m.rows[i][j], std::abs(k) >= 1e-5 ? "X" : " ") << i << "," << j;
                // Needs a square matrix, which the equal row and column identifiers checked above
                // stand for.
                EXPECT_EQ(v.rows[i][j], v.rows[j][i]) << i << "," << j;
            }
    }
    // Index 3 is MixMaster row 4, as the blocks count from 0; the loop over the databank below
    // uses 4 for the same method.
    EXPECT_EQ(marked[3].ids.size(), 13u);  // CSP: C1, C2_1, C2, C3_1, C3, NC4, ..., CO
    EXPECT_EQ(valued[0].rows[0][1], "  -0.0077999998");  // C1/C2, the first SRK constant

    // CSP: each pair has a constant of kind 1 and, later, one of kind 2; the kind 2 shows.
    const MethodBlock& csp = valued[3];
    const auto& md = qx::qx_b_md;
    int kind2 = 0;
    for (int l = mm.qxb_mm_data(4); l < mm.qxb_mm_data(4) + mm.qxb_mm_ndata(4); ++l) {
        if (md.qxb_md_set(l) != 2) continue;
        ++kind2;
        const std::string a(md.qxb_md_uid1(l).sv()), b(md.qxb_md_uid2(l).sv());
        // The searches have no bound of their own; they rely on the components of the slice all
        // being in the heading, as compared above.
        std::size_t i = 0, j = 0;
        while (csp.ids[i] != a) ++i;
        while (csp.ids[j] != b) ++j;
        // Values are written with ten decimals, so half a unit of the last one is the most they
        // may be off.
        EXPECT_NEAR(number(csp.rows[i][j]), md.qxb_md_const(l), 0.5e-10) << a << "/" << b;
    }
    EXPECT_EQ(kind2, 75);
    // Each of the 75 pairs is marked in both its cells; the diagonal stays blank.
    int marks_csp = 0;
    for (std::size_t i = 0; i < csp.ids.size(); ++i) {
        EXPECT_EQ(marked[3].rows[i][i], " ");
        for (std::size_t j = 0; j < csp.ids.size(); ++j) marks_csp += marked[3].rows[i][j] == "X";
    }
    // Twice 75, as the matrix is symmetric. Thirteen components form 78 pairs, so three pairs have
    // no mark.
    EXPECT_EQ(marks_csp, 150);
    EXPECT_EQ(csp.rows[0][1], "   1.0050000000");  // C1/C2_1 of kind 2 (kind 1: 0.993)

    // The empty last row: its label, zeros and a heading row without columns or rows.
    const MethodBlock& last = marked[17];
    // Parentheses matter here: they build seven zeros, while braces would build the two numbers 7
    // and 0.
    EXPECT_EQ(last.numbers, std::vector<int>(7, 0));
    EXPECT_TRUE(last.ids.empty());
    EXPECT_TRUE(last.rows.empty());
}

TEST_F(InTempDir, DumpsToAnUnconnectedUnitWriteNothing) {
    quiet();
    // No file is opened on this unit in the test. The dumps must then neither create one in the
    // directory nor count an error.
    const int unit = 41, one = 1;
    qx_dumpgendattoexcel(&unit);
    qx_compcatblock(&unit);
    qx_dumpcorrdattoexcel(&unit);
    qx_dumpmixinp(&unit, &one);
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    EXPECT_EQ(qx_errstat(), 0);
}

TEST_F(InTempDir, CompcatReportsNotImplementedAndWritesNothing) {
    quiet();
    const auto lines = dump([](const int* u) { qx_compcat(u); });
    // The file has been opened and closed but holds no line; the refusal shows in the status and
    // the error text alone.
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(qx_errstat(), 13);
    // The full message has 62 characters, so the stored one lacks the last two.
    EXPECT_EQ(strerr(), kept("QX_CompCat: Will be implemented when \"cp\" and \"ant\" is removed"));
}

}  // namespace
