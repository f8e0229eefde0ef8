// databank_test.cpp - the compiled-in databank: counts, places, kinds and reference values.
//
// The loaders of the run-time tables copy correlation constants to their databank places
// and walk the MixMaster slices by first place and count, so a shifted place or a wrong
// count corrupts every model that reads them. These tests pin the layout and the values
// that identify each set.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "databank/databank_inc.h"

namespace {

using qx::qx_b_md;
using qx::qx_b_mm;
using qx::qxb_cd;
using qx::qxb_cm;
using qx::qxb_draw;
using qx::qxb_gendat;

// A text field as stored: the text, blank-padded to the field's width.
template <int N>
std::string padded(std::string_view s) {
    // For example, padded<8>("C1") gives "C1" followed by six blanks, which is what sv() is
    // expected to return for a filled eight-character field.
    std::string out(s);
    // resize both fills and cuts: text longer than N loses its tail. The two longest names in the
    // spot rows are therefore written already cut to exactly 40 characters.
    out.resize(N, ' ');
    return out;
}

// Tells a place that was never filled from one that holds blank text: a blank-padded field
// contains ' ' characters and fails this check, so it must not be used on rows in use.
template <int N>
bool all_zero_bytes(const qx::Text<N>& t) {
    for (char ch : t.c)
        if (ch != '\0') return false;
    return true;
}

// Databank row of an identifier, 0 when absent.
int row_of(std::string_view ident) {
    // Databank places count from 1, so 0 is free to mean "not found". The search returns the first
    // match, which is the only one as long as identifiers stay unique.
    for (int c = 1; c <= qxb_gendat.qxb_gd_nc; ++c)
        if (qxb_gendat.qxb_gd_ident(c).trimmed() == ident) return c;
    return 0;
}

// The counts are pinned as literals, and other tests repeat them as loop limits or as count plus
// one (75, 935, 1491, 19, 73, 28). When the databank grows, all of these have to change together.
TEST(Databank, BlockCounts) {
    EXPECT_EQ(qxb_gendat.qxb_gd_nc, 74);
    EXPECT_EQ(qx_b_mm.qxb_mm_n, 18);
    EXPECT_EQ(qx_b_md.qxb_md_n, 934);
    EXPECT_EQ(qxb_cm.qxb_cm_ncorr, 72);
    EXPECT_EQ(qxb_cd.qxb_cd_nconst, 1490);
    EXPECT_EQ(qxb_draw.qxb_dt_ntab, 27);
    EXPECT_EQ(qxb_draw.qxb_dt_ntabh, 1);
}

// Every identifier is unique and blank-padded; place 75 and the places beyond the rows in
// use are empty (zero values, zero bytes).
TEST(Databank, ComponentKeysAndEmptyPlaces) {
    // insert() reports false in its second member when the identifier is already in the set, which
    // is how a repeat is found.
    std::set<std::string> seen;
    for (int c = 1; c <= 74; ++c) {
        SCOPED_TRACE(c);
        std::string id(qxb_gendat.qxb_gd_ident(c).trimmed());
        // Stops the test at an empty identifier, since comparing its padding or its uniqueness
        // would tell nothing.
        ASSERT_FALSE(id.empty());
        EXPECT_TRUE(seen.insert(id).second) << id << " repeats";
        // sv() is compared over the full field width, so a field ending in zero bytes instead of
        // blanks fails here even though its visible text is right.
        EXPECT_EQ(qxb_gendat.qxb_gd_ident(c).sv(), padded<8>(id));
        // Only these three properties are required to be positive in every row. The critical
        // compressibility can be 0, as in the ClF3Si row, and zra is -1 in several rows, so
        // neither may be added to this check.
        EXPECT_GT(qxb_gendat.qxb_gd_mw(c), 0.0);
        EXPECT_GT(qxb_gendat.qxb_gd_tc(c), 0.0);
        EXPECT_GT(qxb_gendat.qxb_gd_pc(c), 0.0);
    }
    EXPECT_TRUE(all_zero_bytes(qxb_gendat.qxb_gd_ident(75)));
    EXPECT_TRUE(all_zero_bytes(qxb_gendat.qxb_gd_name(75)));
    EXPECT_TRUE(all_zero_bytes(qxb_gendat.qxb_gd_formula(75)));
    EXPECT_EQ(qxb_gendat.qxb_gd_tc(75), 0.0);
    EXPECT_EQ(qxb_gendat.qxb_cptype(75), 0);
    // The loop runs from the first place after the 934 in use to the capacity of the table. ASSERT
    // ends the test at the first stray value instead of reporting every place behind it.
    for (int p = 935; p <= qx::MD_MAXCONST; ++p) {
        ASSERT_EQ(qx_b_md.qxb_md_const(p), 0.0) << p;
        ASSERT_TRUE(all_zero_bytes(qx_b_md.qxb_md_uid1(p))) << p;
    }
    for (int p = 1491; p <= qx::MAXCONST; ++p) ASSERT_EQ(qxb_cd.qxb_cd_c(p), 0.0) << p;
    EXPECT_EQ(qx_b_mm.qxb_mm_methno(19), 0);
    EXPECT_EQ(qxb_cm.qxb_cm_eqno(73), 0);
    EXPECT_TRUE(all_zero_bytes(qxb_draw.qxb_dt_id(28)));
}

// One expected row. The flag antoine says only whether the row has Antoine constants; their values
// are compared in a separate test.
struct ComponentCase {
    int row;
    const char* ident;
    const char* name;
    const char* formula;
    double mw, tc, pc, zc, acf, tb, zra;
    int cptype;
    bool antoine;
};

TEST(Databank, ComponentSpotRows) {
    // The sample mixes first and last rows, each heat-capacity form from 1 to 7 that is in use
    // except the ones covered only by the form count, and names that fill the whole field.
    const ComponentCase cases[] = {
        {1, "C1", "METHANE_(R50)", "CH4", 16.043, 190.555, 4598837, 0.283742, 0.01131, 111.7,
         0.2892, 2, true},
        {15, "TOLU", "TOLUENE", "C7H8", 92.141, 591.79, 4108600, 0.264, 0.2641, 383.78, -1, 7,
         false},
        {44, "R114", "1,2-DICHLORO-1,1,2,2-TETRAFLUOROETHANE_(", "C2CL2F4", 170.922, 418.9,
         3262700, 0.275, 0.255, 277, 0.2737, 1, false},
        {50, "R134a", "1,1,1,2-TETRAFLUOROETHANE_(R134a)", "C2H2F4", 102.03, 374.179, 4056000,
         0.2591, 0.32668, 246.7, -1, 5, false},
        {55, "R503", "AZEOTROP_(R503,R13(59.9)/R23(40.1))", "CCLF3/CHF3", 87.28, 292.4,
         4331600, 0.277, 0.1995, 185.06, -1, 6, false},
        {66, "ClF3Si", "CHLOROTRIFLUOROSILANE_(OME=0.279_OMLK=0.", "ClF3Si", 120.5, 307.7,
         3470000, 0, 0.27073, 203.2, -1, 4, false},
        {72, "N2O4", "DINITROGEN_TEROXIDE", "N2O4", 92.011, 431.01, 10100000, 0.4707, 1.007,
         302.22, 0.3665, 6, true},
        {74, "MEG", "MONO_ETHYLENE_GLYCOL", "C2H6O2", 62.07, 720, 8200000, 0.2616, 0.5347,
         420.25, -1, 1, true},
    };
    // Values are compared with EXPECT_EQ, without tolerance: a literal here must convert to the
    // very same double as the stored constant, so rounding either side breaks the test.
    for (const ComponentCase& k : cases) {
        SCOPED_TRACE(k.ident);
        const int c = k.row;
        EXPECT_EQ(qxb_gendat.qxb_gd_ident(c).sv(), padded<8>(k.ident));
        EXPECT_EQ(qxb_gendat.qxb_gd_name(c).sv(), padded<40>(k.name));
        EXPECT_EQ(qxb_gendat.qxb_gd_formula(c).sv(), padded<12>(k.formula));
        EXPECT_EQ(qxb_gendat.qxb_gd_mw(c), k.mw);
        EXPECT_EQ(qxb_gendat.qxb_gd_tc(c), k.tc);
        EXPECT_EQ(qxb_gendat.qxb_gd_pc(c), k.pc);
        EXPECT_EQ(qxb_gendat.qxb_gd_zc(c), k.zc);
        EXPECT_EQ(qxb_gendat.qxb_gd_acf(c), k.acf);
        EXPECT_EQ(qxb_gendat.qxb_gd_tb(c), k.tb);
        EXPECT_EQ(qxb_gendat.qxb_gd_zra(c), k.zra);
        EXPECT_EQ(qxb_gendat.qxb_cptype(c), k.cptype);
        // A non-zero first constant is the sign that a row has Antoine data; the same rule is used
        // when the rows are counted.
        EXPECT_EQ(qxb_gendat.qxb_ant(1, c) != 0.0, k.antoine);
    }
}

// Rows per heat-capacity form, coefficients only as far as the form uses them, limits only
// for the forms that carry them, and 40 rows with Antoine constants.
TEST(Databank, HeatCapacityFormsAndAntoineRows) {
    // Maps each form to the number of coefficients it uses. Form 3 is absent on purpose of the
    // check: a row carrying it is reported as an unknown form.
    const std::map<int, int> used = {{1, 4}, {4, 4}, {2, 7}, {5, 5}, {6, 5}, {7, 5}};
    std::map<int, int> rows_per_form;
    int antoine_rows = 0;
    for (int c = 1; c <= 74; ++c) {
        SCOPED_TRACE(qxb_gendat.qxb_gd_ident(c).trimmed());
        const int form = qxb_gendat.qxb_cptype(c);
        // Must come before used.at(form), which would throw for a form that is not in the map.
        ASSERT_TRUE(used.count(form)) << "form " << form;
        ++rows_per_form[form];
        // Checks the unused tail only. For form 2, with seven coefficients, places 8 to 10 must be
        // zero; for form 1, with four, places 5 to 10.
        for (int k = used.at(form) + 1; k <= 10; ++k) EXPECT_EQ(qxb_gendat.qxb_cp(k, c), 0.0);
        const bool limits = form == 2 || form == 6 || form == 7;
        // Comparing the two limits with each other works where testing for non-zero would not: a
        // lower limit may be negative, as the -175 of C1. Without limits both are 0, and 0 < 0
        // gives false as expected.
        EXPECT_EQ(qxb_gendat.qxb_tmincp(c) < qxb_gendat.qxb_tmaxcp(c), limits);
        if (!limits) {
            EXPECT_EQ(qxb_gendat.qxb_tmincp(c), 0.0);
            EXPECT_EQ(qxb_gendat.qxb_tmaxcp(c), 0.0);
        }
        if (qxb_gendat.qxb_ant(1, c) != 0.0) {
            ++antoine_rows;
            EXPECT_LT(qxb_gendat.qxb_tminant(c), qxb_gendat.qxb_tmaxant(c));
        } else {
            EXPECT_EQ(qxb_gendat.qxb_ant(2, c), 0.0);
            EXPECT_EQ(qxb_gendat.qxb_ant(3, c), 0.0);
            EXPECT_EQ(qxb_gendat.qxb_tmaxant(c), 0.0);
        }
    }
    // The whole map is compared, so a row moved from one form to another shows up in two counts.
    // The six counts add up to the 74 rows.
    EXPECT_EQ(rows_per_form, (std::map<int, int>{{1, 16}, {2, 25}, {4, 21}, {5, 2}, {6, 4},
                                                 {7, 6}}));
    EXPECT_EQ(antoine_rows, 40);
}

// cp lists only the coefficients the form uses, so its length varies by row. Limits and Antoine
// fields are 0 where the row has none.
struct CpCase {
    const char* ident;
    std::vector<double> cp;
    double tmincp, tmaxcp;
    double ant[3];
    double tminant, tmaxant;
};

TEST(Databank, ReferenceHeatCapacityAndAntoineRows) {
    const CpCase cases[] = {
        {"C1",
         {-16.228549, 2.393594, -0.002218007, 5.74022e-06, -3.727905e-09, 8.549685e-13,
          -0.339779},
         -175, 1200, {15.2243, 897.84, -7.16}, 93, 120},
        {"MEOH", {5.052, 0.01694, 6.179e-06, -6.811e-09}, 0, 0, {18.5875, 3626.55, -34.29},
         257, 364},
        {"C3_1", {-35.24, 0.3813, -0.0002881, 9.035e-08}, 0, 0, {0, 0, 0}, 0, 0},
        {"R134a", {0.131419, 0.003006, -2.23892e-06, 5.97826e-10, 430.0077}, 0, 0, {0, 0, 0},
         0, 0},
        {"R503", {0.2600758, 0.001172641, 2.185403e-06, -5.909009e-09, 3.703543e-12}, 150, 600,
         {0, 0, 0}, 0, 0},
        {"TOLU", {58140, 286300, 1440.6, 189800, -650.43}, 200, 1500, {0, 0, 0}, 0, 0},
        {"N2O4", {0.30489, 0.00246305, -1.7323e-06, -5.5664e-10, 7.7623e-13}, 50, 1000,
         {17.0046, 2730.2, -38.97}, 254.17, 320.69},
    };
    for (const CpCase& k : cases) {
        SCOPED_TRACE(k.ident);
        const int c = row_of(k.ident);
        // row_of gives 0 for an unknown identifier, which is not a valid place, so the test stops
        // before reading with it.
        ASSERT_GT(c, 0);
        for (int i = 1; i <= 10; ++i) {
            // Coefficients past the end of the list are expected to be zero. R134a lists five, so
            // places 6 to 10 are compared with 0.0; the index shifts by one because the vector
            // counts from 0.
            const double want = i <= static_cast<int>(k.cp.size()) ? k.cp[i - 1] : 0.0;
            EXPECT_EQ(qxb_gendat.qxb_cp(i, c), want) << "coefficient " << i;
        }
        EXPECT_EQ(qxb_gendat.qxb_tmincp(c), k.tmincp);
        EXPECT_EQ(qxb_gendat.qxb_tmaxcp(c), k.tmaxcp);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(qxb_gendat.qxb_ant(i, c), k.ant[i - 1]);
        EXPECT_EQ(qxb_gendat.qxb_tminant(c), k.tminant);
        EXPECT_EQ(qxb_gendat.qxb_tmaxant(c), k.tmaxant);
    }
}

// kind1 to kind3 are the numbers of constants of each kind in the slice and add up to count, for
// example 32 + 98 + 6 = 136 for method 24.
struct MethodCase {
    int method, lowprop, highprop, first, count, kind1, kind2, kind3;
};

// The MixMaster rows, their slices of MixData (consecutive, without gaps) and the kinds of
// the constants in each slice.
TEST(Databank, MixMasterRowsAndSlices) {
    // A method without constants still has a first place: the place where the next slice begins.
    // Methods 11, 12 and 13 all start at 357, and only 13 has constants there. The last row is all
    // zeros but is included in the row count of 18.
    const MethodCase rows[18] = {
        {1, 1, 7, 1, 81, 81, 0, 0},       {2, 1, 7, 82, 59, 59, 0, 0},
        {5, 1, 7, 141, 66, 66, 0, 0},     {10, 2, 7, 207, 150, 75, 75, 0},
        {11, 6, 11, 357, 0, 0, 0, 0},     {12, 12, 12, 357, 0, 0, 0, 0},
        {13, 1, 7, 357, 82, 82, 0, 0},    {14, 1, 7, 439, 53, 53, 0, 0},
        {15, 1, 7, 492, 66, 66, 0, 0},    {16, 1, 7, 558, 53, 53, 0, 0},
        {17, 1, 7, 611, 53, 53, 0, 0},    {18, 1, 7, 664, 53, 53, 0, 0},
        {20, 1, 14, 717, 0, 0, 0, 0},     {21, 1, 1, 717, 0, 0, 0, 0},
        {22, 1, 7, 717, 0, 0, 0, 0},      {23, 1, 7, 717, 82, 82, 0, 0},
        {24, 1, 7, 799, 136, 32, 98, 6},  {0, 0, 0, 0, 0, 0, 0, 0},
    };
    // The first place the coming slice must start at. It advances by each count, so a gap or an
    // overlap fails at the row where it begins.
    int next = 1;
    for (int m = 1; m <= 18; ++m) {
        SCOPED_TRACE(m);
        const MethodCase& k = rows[m - 1];
        EXPECT_EQ(qx_b_mm.qxb_mm_methno(m), k.method);
        EXPECT_EQ(qx_b_mm.qxb_mm_lowprop(m), k.lowprop);
        EXPECT_EQ(qx_b_mm.qxb_mm_highprop(m), k.highprop);
        EXPECT_EQ(qx_b_mm.qxb_mm_set(m), m < 18 ? 1 : 0);
        EXPECT_EQ(qx_b_mm.qxb_mm_pureeq(m), 0);
        EXPECT_EQ(qx_b_mm.qxb_mm_data(m), k.first);
        EXPECT_EQ(qx_b_mm.qxb_mm_ndata(m), k.count);
        // The zero row has first place 0 and would fail the check against next, which is already
        // 935 at this point, so the loop ends before it.
        if (m == 18) break;
        EXPECT_EQ(k.first, next);
        next += k.count;
        // Indexed directly by kind, so element 0 stays unused.
        int kinds[4] = {0, 0, 0, 0};
        for (int p = k.first; p < k.first + k.count; ++p) {
            const int kind = qx_b_md.qxb_md_set(p);
            // Guards the array access below: a kind outside 1 to 3 ends the test before it can
            // index past kinds.
            ASSERT_TRUE(kind >= 1 && kind <= 3) << "place " << p;
            ++kinds[kind];
        }
        EXPECT_EQ(kinds[1], k.kind1);
        EXPECT_EQ(kinds[2], k.kind2);
        EXPECT_EQ(kinds[3], k.kind3);
    }
    // Ties the slices to the table: the last one starts at 799 and holds 136 constants, so next
    // ends at 935 and the final place is 934.
    EXPECT_EQ(next - 1, 934);
}

// Every binary constant names two different databank components, and its component
// references are the databank rows of those identifiers.
TEST(Databank, BinaryConstantsReferToTheirComponents) {
    // Walks the places directly instead of going through the slices, so every constant in use is
    // checked once whichever method owns it.
    for (int p = 1; p <= qx_b_md.qxb_md_n; ++p) {
        SCOPED_TRACE(p);
        const int i = qx_b_md.qxb_md_i(p);
        const int j = qx_b_md.qxb_md_j(p);
        // Both references are checked before they serve as row numbers in the identifier
        // comparisons below.
        ASSERT_TRUE(i >= 1 && i <= 74 && j >= 1 && j <= 74);
        EXPECT_NE(i, j);
        // Both sides are full padded fields, so the text and its padding must agree with the
        // identifier in the databank row.
        EXPECT_EQ(qx_b_md.qxb_md_uid1(p).sv(), qxb_gendat.qxb_gd_ident(i).sv());
        EXPECT_EQ(qx_b_md.qxb_md_uid2(p).sv(), qxb_gendat.qxb_gd_ident(j).sv());
    }
}

struct BinaryCase {
    int place;
    const char* uid1;
    const char* uid2;
    double value;
    int kind;
};

TEST(Databank, ReferenceBinaryConstants) {
    // The chosen places sit at slice borders, where a shift by one shows at once. Method 10 starts
    // at 207 with 75 constants of kind 1, so its first of kind 2 is expected at 207 + 75 = 282.
    // Method 24 ends with six of kind 3, at 929 to 934.
    const BinaryCase cases[] = {
        // SRK, method 1: the first three constants.
        {1, "C1", "C2", -0.00779999979, 1},
        {2, "C1", "C2_1", 0.0199999996, 1},
        {3, "C1", "C3", 0.00899999961, 1},
        // Corresponding states, method 10: the first constant of each kind.
        {207, "C1", "C2_1", 0.992999971, 1},
        {282, "C1", "C2_1", 1.005, 2},
        // Lee-Kesler, method 24: first two constants, and the six of kind 3 at its end.
        {799, "C1", "C2", 1.05439997, 1},
        {800, "C1", "C3", 1.11559999, 1},
        {929, "CO2", "C1", 1.0, 3},
        {930, "CO2", "C3", 1.0, 3},
        {931, "C1", "C3", 1.0, 3},
        {932, "CO2", "O2", 1.0, 3},
        {933, "CO2", "N2", 1.0, 3},
        {934, "CO2", "H2", 1.0, 3},
    };
    for (const BinaryCase& k : cases) {
        SCOPED_TRACE(k.place);
        EXPECT_EQ(qx_b_md.qxb_md_uid1(k.place).sv(), padded<8>(k.uid1));
        EXPECT_EQ(qx_b_md.qxb_md_uid2(k.place).sv(), padded<8>(k.uid2));
        // Looking the row up by identifier keeps the expectation independent of the component
        // order in the databank.
        EXPECT_EQ(qx_b_md.qxb_md_i(k.place), row_of(k.uid1));
        EXPECT_EQ(qx_b_md.qxb_md_j(k.place), row_of(k.uid2));
        EXPECT_EQ(qx_b_md.qxb_md_const(k.place), k.value);
        EXPECT_EQ(qx_b_md.qxb_md_set(k.place), k.kind);
    }
}

// Exactly three pairs are stored twice with one kind inside a slice; the loaders keep both.
TEST(Databank, DuplicatedPairs) {
    using Dup = std::tuple<int, std::string, std::string>;  // method, pair in sorted order
    // A set holds each finding once and in a fixed order, so the comparison at the end does not
    // depend on the order in which the slices are walked.
    std::set<Dup> found;
    // Stops one short of the row count because the last MixMaster row is the zero row and has no
    // slice.
    for (int m = 1; m < qx_b_mm.qxb_mm_n; ++m) {
        // Created anew for each method, so the same pair in two different slices is not a
        // duplicate.
        std::map<std::tuple<std::string, std::string, int>, int> seen;
        const int first = qx_b_mm.qxb_mm_data(m);
        for (int p = first; p < first + qx_b_mm.qxb_mm_ndata(m); ++p) {
            std::string a(qx_b_md.qxb_md_uid1(p).trimmed());
            std::string b(qx_b_md.qxb_md_uid2(p).trimmed());
            // Puts the pair in sorted order, so that C1 with H2S and H2S with C1 count as one
            // pair. The expected entries below must be written in that order too.
            if (b < a) std::swap(a, b);
            // The kind is part of the key: method 10 stores C1 with C2_1 at place 207 as kind 1
            // and at 282 as kind 2, and that is no duplicate. Testing for exactly 2 records a pair
            // when its second copy is met.
            if (++seen[{a, b, qx_b_md.qxb_md_set(p)}] == 2)
                found.insert({qx_b_mm.qxb_mm_methno(m), a, b});
        }
    }
    // Seven entries come from three distinct pairs, because a pair is listed once for each method
    // that repeats it: H2S with NC4 under methods 2, 5 and 15, for instance.
    const std::set<Dup> expected = {
        {2, "H2S", "NC4"}, {5, "H2S", "NC4"}, {15, "H2S", "NC4"}, {5, "CO2", "NH3"},
        {15, "CO2", "NH3"}, {13, "C1", "H2S"}, {23, "C1", "H2S"},
    };
    EXPECT_EQ(found, expected);
}

// ident may be "*", which stands for every component and changes the expected component range from
// a single row to 1..74.
struct CorrCase {
    const char* ident;
    int eqno, setno, lowprop, highprop, first, count;
};

// The 72 correlation rows: equation, set, property range, and their constants in place
// order without gaps; component references are databank rows (1..74 for "*").
TEST(Databank, CorrMasterRowsAndPlaces) {
    // The expected table is built in databank order, so the position in this vector plus one is
    // the row number; the groups must be appended in the order used here.
    std::vector<CorrCase> rows;
    const char* bender[37] = {"R23",  "NH3",  "R11",  "R114", "R12",   "F6S",   "R13",
                              "R14",  "R115", "R503", "R21",  "R22",   "R142b", "R152a",
                              "NC4",  "IC4",  "NC5",  "IC5",  "NC6",   "NC7",   "NC8",
                              "C3_1", "H2O",  "H2S",  "NE",   "MEOH",  "R218",  "C2_1",
                              "PRLN", "C1",   "C2",   "C3",   "N2",    "O2",    "A2",
                              "CO2",  "HE"};
    // Each of these rows has 20 constants, so the first place follows from the position: C1, at k
    // = 29, starts at 1 + 20 * 29 = 581. The group ends at place 740.
    for (int k = 0; k < 37; ++k) rows.push_back({bender[k], 5201, 1, 1, 7, 1 + 20 * k, 20});
    // The second member is the set number. C1 appears three times with different sets, so an
    // identifier and equation number alone do not name a row.
    const std::pair<const char*, int> mbwr[10] = {{"C1", 1},  {"C1", 2},  {"C1", 3},
                                                  {"C2", 1},  {"C3", 1},  {"NC4", 1},
                                                  {"IC4", 1}, {"O2", 1},  {"N2", 1},
                                                  {"R134a", 1}};
    // These follow directly with 33 constants each: k = 0 starts at 741, and k = 9 starts at 1038
    // and ends at 1070, just before the CO2 row at 1071.
    for (int k = 0; k < 10; ++k)
        rows.push_back({mbwr[k].first, 5202, mbwr[k].second, 1, 7, 741 + 33 * k, 33});
    rows.push_back({"CO2", 5203, 1, 1, 7, 1071, 179});
    // Written out in full because the counts differ from row to row. Rows with count 0 share their
    // first place with the row after them; the last three hold 1491, one past the final constant.
    const CorrCase transport[24] = {
        {"C3", 4003, 1, 8, 8, 1250, 9},     {"C3", 4001, 1, 8, 8, 1259, 10},
        {"C3", 4002, 1, 8, 8, 1269, 10},    {"C3", 4001, 1, 9, 9, 1279, 10},
        {"C3", 4001, 2, 9, 9, 1289, 10},    {"N2", 4001, 1, 9, 9, 1299, 10},
        {"C1", 4005, 1, 8, 9, 1309, 27},    {"C3", 4006, 1, 8, 9, 1336, 20},
        {"*", 4010, 1, 9, 9, 1356, 0},      {"C3", 4011, 1, 9, 9, 1356, 0},
        {"N2", 4011, 1, 9, 9, 1356, 0},     {"N2", 4101, 1, 11, 11, 1356, 10},
        {"C3", 4101, 1, 11, 11, 1366, 10},  {"C3", 4101, 2, 11, 11, 1376, 10},
        {"C3", 4101, 3, 11, 11, 1386, 10},  {"C3", 4101, 1, 10, 10, 1396, 10},
        {"C3", 4101, 2, 10, 10, 1406, 10},  {"C3", 4101, 3, 10, 10, 1416, 10},
        {"C3", 4101, 4, 10, 10, 1426, 10},  {"C1", 4105, 1, 10, 11, 1436, 27},
        {"C3", 4106, 1, 10, 11, 1463, 28},  {"*", 4110, 1, 11, 11, 1491, 0},
        {"C3", 4111, 1, 11, 11, 1491, 0},   {"N2", 4111, 1, 11, 11, 1491, 0},
    };
    rows.insert(rows.end(), std::begin(transport), std::end(transport));
    // The loop below reads 72 rows by index, so a wrong size has to end the test here.
    ASSERT_EQ(rows.size(), 72u);

    int next = 1;
    for (int n = 1; n <= 72; ++n) {
        const CorrCase& k = rows[n - 1];
        SCOPED_TRACE(testing::Message() << "row " << n << " " << k.ident << " " << k.eqno);
        const bool all = std::string_view(k.ident) == "*";
        EXPECT_EQ(qxb_cm.qxb_cm_eqcompid(n).sv(), padded<12>(k.ident));
        EXPECT_EQ(qxb_cm.qxb_cm_eqno(n), k.eqno);
        EXPECT_EQ(qxb_cm.qxb_cm_setno(n), k.setno);
        EXPECT_EQ(qxb_cm.qxb_cm_lowprop(n), k.lowprop);
        EXPECT_EQ(qxb_cm.qxb_cm_highprop(n), k.highprop);
        EXPECT_EQ(qxb_cm.qxb_cm_lowcomp(n), all ? 1 : row_of(k.ident));
        EXPECT_EQ(qxb_cm.qxb_cm_highcomp(n), all ? 74 : row_of(k.ident));
        // row_of returns 0 for an identifier missing from the databank, and a stored 0 would then
        // match it above. This check makes that case fail.
        EXPECT_GT(qxb_cm.qxb_cm_lowcomp(n), 0);
        EXPECT_EQ(qxb_cm.qxb_cm_data(n), k.first);
        EXPECT_EQ(qxb_cm.qxb_cm_ndata(n), k.count);
        EXPECT_EQ(k.first, next);
        next += k.count;
    }
    // The running place ends one past the last constant, so the counts of all rows together equal
    // the 1490 constants in use.
    EXPECT_EQ(next - 1, 1490);
}

// lead holds only the opening constants of a row, enough to identify the set; its length differs
// from case to case.
struct LeadCase {
    int row;
    std::vector<double> lead;
};

TEST(Databank, ReferenceCorrelationConstants) {
    const LeadCase cases[] = {
        {30, {0.442458775, 222.287988, -6435.79385}},    // C1, Bender
        {38, {-1200.03992, 76402.8727}},                 // C1, 32-term MBWR set 1
        {48, {-0.725589677, -1.66985663, 0.419161358}},  // CO2 equation
        {55, {0, 2000, 0, 1, 1000}},                     // C1 reference viscosity
    };
    for (const LeadCase& k : cases) {
        SCOPED_TRACE(k.row);
        // The start is read from the correlation row, so this checks the row's place and the
        // constants together. Row 30, for example, leads to place 581.
        const int first = qxb_cm.qxb_cm_data(k.row);
        for (std::size_t i = 0; i < k.lead.size(); ++i)
            EXPECT_EQ(qxb_cd.qxb_cd_c(first + static_cast<int>(i)), k.lead[i]) << "constant " << i + 1;
    }
    // The rows for every component (equations 4010 and 4110) carry no constants.
    for (int row : {57, 70}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(qxb_cm.qxb_cm_eqcompid(row).trimmed(), "*");
        EXPECT_EQ(qxb_cm.qxb_cm_ndata(row), 0);
        EXPECT_EQ(qxb_cm.qxb_cm_lowcomp(row), 1);
        EXPECT_EQ(qxb_cm.qxb_cm_highcomp(row), 74);
    }
}

struct DrawCase {
    const char* ident;
    int method;
    double mu, sigma;
};

TEST(Databank, DrawRows) {
    // Three groups of nine components in the same order, for methods 1, 2 and 5. A row is known by
    // its position alone, so the order matters as much as the values.
    const DrawCase rows[27] = {
        {"N2", 1, 3, 5.0999999},    {"C1", 1, 3, 5.59000015},   {"C2", 1, 1, 3.79999995},
        {"C3", 1, 1, 4.84000015},   {"NC4", 1, -1, 4.94000006}, {"IC4", 1, -2, 3},
        {"NC5", 1, 1, 7.32000017},  {"IC5", 1, -4, 5.01000023}, {"NC6", 1, 0, 8.55000019},
        {"N2", 2, 2, 5.05000019},   {"C1", 2, 3, 5.5999999},    {"C2", 2, 2, 3.94000006},
        {"C3", 2, 3, 6.9000001},    {"NC4", 2, -1, 5.05000019}, {"IC4", 2, -2, 2.99000001},
        {"NC5", 2, 1, 7.34000015},  {"IC5", 2, -4, 5.05000019}, {"NC6", 2, 0, 8.56000042},
        {"N2", 5, 4, 5.23000002},   {"C1", 5, 4, 5.86000013},   {"C2", 5, 1, 3.13000011},
        {"C3", 5, 0, 4.57999992},   {"NC4", 5, -2, 4.23999977}, {"IC4", 5, -2, 3.31999993},
        {"NC5", 5, 0, 6.0999999},   {"IC5", 5, -4, 5.13000011}, {"NC6", 5, -1, 8.88000011},
    };
    for (int n = 1; n <= 27; ++n) {
        SCOPED_TRACE(n);
        const DrawCase& k = rows[n - 1];
        EXPECT_EQ(qxb_draw.qxb_dt_id(n).sv(), padded<8>(k.ident));
        EXPECT_EQ(qxb_draw.qxb_dt_eos(n), k.method);
        EXPECT_EQ(qxb_draw.qxb_dt_mu(n), k.mu);
        EXPECT_EQ(qxb_draw.qxb_dt_sigma(n), k.sigma);
    }
    // One enthalpy row: method 1, only the dF/dT quantity has a mean and a deviation.
    EXPECT_EQ(qxb_draw.qxb_dt_eos_h(1), 1);
    // The enthalpy table has its own count of 1 and its own row numbering, separate from the 27
    // rows above.
    EXPECT_EQ(qxb_draw.qxb_dt_mu_dfdt(1), 11530.0);
    EXPECT_EQ(qxb_draw.qxb_dt_sigma_dfdt(1), 34290.0);
    for (double v : {qxb_draw.qxb_dt_mu_hid(1), qxb_draw.qxb_dt_sigma_hid(1),
                     qxb_draw.qxb_dt_mu_z(1), qxb_draw.qxb_dt_sigma_z(1),
                     qxb_draw.qxb_dt_mu_dhdt(1), qxb_draw.qxb_dt_sigma_dhdt(1)})
        EXPECT_EQ(v, 0.0);
    // Current draws and component positions are not part of the databank.
    for (int n = 1; n <= qx::MAXTABDRAW; ++n) {
        EXPECT_EQ(qxb_draw.qxb_dt_comp(n), 0);
        EXPECT_EQ(qxb_draw.qxb_dt_hid(n), 0.0);
        EXPECT_EQ(qxb_draw.qxb_dt_dfdt(n), 0.0);
    }
    for (int c = 1; c <= qx::MAXNC; ++c) EXPECT_EQ(qxb_draw.qxb_dt_dk(c), 0.0);
    // The place after the single enthalpy row must be empty.
    EXPECT_EQ(qxb_draw.qxb_dt_eos_h(2), 0);
}

}  // namespace
