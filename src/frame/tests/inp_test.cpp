// Tests of the token parser.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "qxlib.h"
#include "testutil.h"

namespace {

using qxtest::InTempDir;

// Feeds hand-written text to the token parser, either from a blank-padded buffer or from a small
// file opened on a unit, and checks value, position and status. The position counts from 1 and
// belongs to the caller: a call starts there and leaves it behind the token it took, so successive
// calls walk along the line. Status 0 means the read succeeded, 1 that the text is used up, 2 that
// the token does not fit the wanted type. With a unit open, a position past the buffer's end makes
// the parser fetch the next line.
struct Line {
    std::string s;
    // Shorter text is padded with blanks and longer text is cut, so size() equals len whatever the
    // text.
    explicit Line(std::string text, int len = 40) : s(std::move(text)) { s.resize(len, ' '); }
    char* data() { return s.data(); }
    int size() const { return static_cast<int>(s.size()); }
};

TEST(Parser, TokensNumbersAndStatus) {
    // Unit -1 stands for no file, so running off the end of the buffer gives status 1 rather than
    // another line.
    const int nofile = -1;
    Line line("12 x  3.5d2 -7 1e400");
    int pos = 1, status = -1;
    EXPECT_EQ(qx_getint(&nofile, line.data(), line.size(), &pos, &status), 12);
    EXPECT_EQ(status, 0);
    // The refused "x" is still passed over; otherwise the next call would meet it again instead of
    // 3.5d2.
    EXPECT_EQ(qx_getint(&nofile, line.data(), line.size(), &pos, &status), 0);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(qx_getdouble(&nofile, line.data(), line.size(), &pos, &status), 350.0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(qx_getreal(&nofile, line.data(), line.size(), &pos, &status), -7.0);
    EXPECT_EQ(qx_getdouble(&nofile, line.data(), line.size(), &pos, &status), 0.0);
    EXPECT_EQ(status, 2);  // out of range of a real
    EXPECT_EQ(qx_getint(&nofile, line.data(), line.size(), &pos, &status), 0);
    EXPECT_EQ(status, 1);  // text used up
}

// A number is read from a token of at most 80 characters; a longer one is refused, never
// read cut ("1" and 80 zeros with "e-80" once read as 1e79).
TEST(Parser, NumbersOverEightyCharactersAreRefused) {
    const int nofile = -1;
    const std::string long_one = "1" + std::string(80, '0') + "e-80";
    const std::string just_fits = "1" + std::string(75, '0') + "e-75";  // 80 characters
    // The tokens have 85, 80 and 85 characters, 254 in all with the blanks and the 7, so a width
    // of 300 cuts nothing off.
    Line line(long_one + " " + just_fits + " " + long_one + " 7", 300);
    int pos = 1, status = -1;
    EXPECT_EQ(qx_getdouble(&nofile, line.data(), line.size(), &pos, &status), 0.0);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(qx_getdouble(&nofile, line.data(), line.size(), &pos, &status), 1.0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(qx_getint(&nofile, line.data(), line.size(), &pos, &status), 0);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(qx_getint(&nofile, line.data(), line.size(), &pos, &status), 7);  // goes on
    EXPECT_EQ(status, 0);
}

// One value as a free-format read takes it: the value ends at a comma, slash or tab; a
// repeat count r*c gives c; r* and an empty value are null values (the result stays 0,
// status 0); values below the smallest normal real are kept, overflows refused.
TEST(Parser, FreeFormatReadOfOneValue) {
    struct Case {
        const char* token;
        int i;         // qx_getint
        int i_status;
        double r;      // qx_getdouble and qx_getreal
        int r_status;
    };
    // An exponent may lack its letter: "1.5+3" is 1.5 times 10^3 = 1500 and "25-1" is 25 times
    // 10^-1 = 2.5. Integers take no point or exponent and must fit 32 bits, so 2147483648 is
    // refused as an integer yet accepted as a real.
    const Case cases[] = {
        {"12", 12, 0, 12.0, 0},
        {"1090", 1090, 0, 1090.0, 0},
        {"0.09e09", 0, 2, 9.0e7, 0},
        {"-7", -7, 0, -7.0, 0},
        {"+3", 3, 0, 3.0, 0},
        {"12,", 12, 0, 12.0, 0},
        {"12,x", 12, 0, 12.0, 0},
        {"12/", 12, 0, 12.0, 0},
        {"12\t5", 12, 0, 12.0, 0},
        {"3*2", 2, 0, 2.0, 0},
        {"90*9", 9, 0, 9.0, 0},
        {"3*-2.5e1,", 0, 2, -25.0, 0},
        {"3*", 0, 0, 0.0, 0},
        {",", 0, 0, 0.0, 0},
        {"/", 0, 0, 0.0, 0},
        {"0*2", 0, 2, 0.0, 2},
        {"*2", 0, 2, 0.0, 2},
        {"-3*2", 0, 2, 0.0, 2},
        {"2**2", 0, 2, 0.0, 2},
        {"3.5d2", 0, 2, 350.0, 0},
        {"1.5E+3", 0, 2, 1500.0, 0},
        {"1.5+3", 0, 2, 1500.0, 0},
        {"25-1", 0, 2, 2.5, 0},
        {"+.5", 0, 2, 0.5, 0},
        {"5.", 0, 2, 5.0, 0},
        {"1e-310", 0, 2, 1e-310, 0},
        {"1e-400", 0, 2, 0.0, 0},
        {"1e400", 0, 2, 0.0, 2},
        {"2147483647", 2147483647, 0, 2147483647.0, 0},
        {"-2147483648", -2147483647 - 1, 0, -2147483648.0, 0},
        {"2147483648", 0, 2, 2147483648.0, 0},
        {".", 0, 2, 0.0, 2},
        {"1e", 0, 2, 0.0, 2},
        {"e5", 0, 2, 0.0, 2},
        {"1.5e3.", 0, 2, 0.0, 2},
        {"12x", 0, 2, 0.0, 2},
        {"1_8", 0, 2, 0.0, 2},
        {"nan", 0, 2, 0.0, 2},
        {"inf", 0, 2, 0.0, 2},
        {"x", 0, 2, 0.0, 2},
    };
    const int nofile = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        Line line(c.token);
        int pos = 1, status = -1;
        EXPECT_EQ(qx_getint(&nofile, line.data(), line.size(), &pos, &status), c.i);
        EXPECT_EQ(status, c.i_status);
        // Back to the first character, so that the next routine reads the same token. The status
        // is left as it was: after "3.5d2" it holds 2 from qx_getint and the real read has to set
        // it to 0.
        pos = 1;
        EXPECT_EQ(qx_getdouble(&nofile, line.data(), line.size(), &pos, &status), c.r);
        EXPECT_EQ(status, c.r_status);
        pos = 1;
        EXPECT_EQ(qx_getreal(&nofile, line.data(), line.size(), &pos, &status), c.r);
        EXPECT_EQ(status, c.r_status);
    }
}

TEST(Parser, GetidNeverReadsOutsideItsLine) {
    const int nofile = -1;
    Line line("AB CDEFGHIJ", 11);
    char id[4];
    int status = 0;
    // Positions below 1 are taken as 1: both starts give "AB" and leave the position at 3, just
    // behind it.
    for (int pos : {-5, 0}) {
        int p = pos;
        qx_getid(&nofile, line.data(), line.size(), &p, id, sizeof id, &status);
        EXPECT_EQ(status, 0);
        // The field is filled with blanks and has no closing null, hence the explicit length.
        EXPECT_EQ(std::string(id, 4), "AB  ");
        EXPECT_EQ(p, 3);
    }
    int p = 4;
    qx_getid(&nofile, line.data(), line.size(), &p, id, sizeof id, &status);
    EXPECT_EQ(std::string(id, 4), "CDEF");  // cut to the field; pos after the whole token
    EXPECT_EQ(p, 12);
    // Far past the 11 characters and without a file to read on from, the call must report the end
    // of the text.
    p = 500;
    qx_getid(&nofile, line.data(), line.size(), &p, id, sizeof id, &status);
    EXPECT_EQ(status, 1);
}

TEST_F(InTempDir, ReadlinePassesOverCommentLinesAndReadsOnAtTheEnd) {
    std::ofstream("in.txt") << "C a comment\n  5 6\nCOMMENT\nc lower case is data\n";
    int unit = 41, mode = 0, status = -1;
    qx_openunit(&unit, "in.txt", 6, &mode, &status);
    ASSERT_EQ(status, 0);
    Line line("", 30);
    // The 5 and 6 come from one fetched line; the identifier then needs a new one, which skips
    // COMMENT and stops at the line with a small c.
    int pos = 31;  // past the end: the next line is read
    EXPECT_EQ(qx_getint(&unit, line.data(), line.size(), &pos, &status), 5);
    EXPECT_EQ(qx_getint(&unit, line.data(), line.size(), &pos, &status), 6);
    char id[8];
    qx_getid(&unit, line.data(), line.size(), &pos, id, sizeof id, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(id, 8), "c       ");
    qx_readline(&unit, line.data(), line.size(), &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(line.s, std::string(30, ' '));
    qx_closeunit(&unit);
}

TEST_F(InTempDir, ReadlineOnlyCommentsLeftGivesEndOfFile) {
    std::ofstream("c.txt") << "C one\nC two\n";
    int unit = 42, mode = 0, status = -1;
    qx_openunit(&unit, "c.txt", 5, &mode, &status);
    // The old text makes the blanking visible: at the end of the file the buffer must not keep its
    // former contents.
    Line line("previous", 12);
    qx_readline(&unit, line.data(), line.size(), &status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(line.s, std::string(12, ' '));
    qx_closeunit(&unit);
}

}  // namespace
