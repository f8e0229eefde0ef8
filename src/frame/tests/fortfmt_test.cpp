// fortfmt_test.cpp - the Fortran edit-descriptor formatter against gfortran's runtime.
//
// Every expected record in the tables below was produced by gfortran 12.2 (libgfortran)
// writing the same format and values (reals as real(8), integers of default kind, wider
// ones as integer(8)) to a sequential formatted file; a "$" record was detected by a
// following write landing on the same line. The tables are pinned output, not values
// recomputed here. Rows marked "library's own choice" cover inputs gfortran refuses with
// a run-time error.
#include "frame/fortfmt.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace qx::fort {
namespace {

// Shared by the tables that print non-finite values; negated with a minus sign where a row needs
// the negative infinity.
constexpr double inf = std::numeric_limits<double>::infinity();
// A quiet NaN, so passing it around raises no floating-point exception. Inside this namespace the
// name hides the C library function nan. The tables expect its text without a sign.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One row of a table: a format, the values of one write statement, and the records it must
// produce. Rows are filled by position, so changing the order of the fields means rewriting the
// tables.
struct Case {
    // A view, not a copy. The rows give it string literals, which live as long as the program, so
    // it stays valid while the table is used.
    std::string_view fmt;
    // The C++ type of each literal selects the kind of value: 5 is an integer, 5.0 a real, a
    // quoted literal a text. An empty list is a statement that writes no values, which still
    // yields the literal text of its format.
    std::vector<Arg> args;
    // Expected records without line ends. Leading and trailing blanks count. A statement that
    // writes nothing visible still gives one empty record, so a row expects {""} and not an empty
    // list.
    std::vector<std::string> lines;
    // True when a "$" was reached, so that the next write would continue the last record instead
    // of starting a new one.
    bool open;
};

// Runs one table through format and compares both parts of the result. The checks are non-fatal,
// so a wrong row does not hide the results of the rows after it.
void check(const std::vector<Case>& cases) {
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        // Adds the zero-based row number and the format to any failure below, since the reported
        // source line is the same for each row. The view is turned into a string because it cannot
        // be joined to one with +.
        SCOPED_TRACE("row " + std::to_string(k) + ": " + std::string(c.fmt));
        const Records r = format(c.fmt, c.args);
        // Compares the whole list, so a missing or surplus record fails as well as wrong text
        // within one.
        EXPECT_EQ(r.lines, c.lines);
        EXPECT_EQ(r.open, c.open);
    }
}

// Iw: right-aligned, asterisks when the value is too wide (sign included).
TEST(FortranFormat, IntegerFields) {
    // The edge is where the sign or the last digit no longer fits: -1234 fills I5 exactly, while
    // -12345 needs six places and becomes five asterisks. I20 just holds the minus sign and 19
    // digits of the widest value. The last row shows that an overflowing field affects itself
    // alone: 300 in I2 gives "**" and the text around it stays in place.
    check({
    {"(I5)", {42}, {"   42"}, false},
    {"(I5)", {-1234}, {"-1234"}, false},
    {"(I1)", {0}, {"0"}, false},
    {"(I3)", {-99}, {"-99"}, false},
    {"(I3)", {999}, {"999"}, false},
    {"(I5)", {123456}, {"*****"}, false},
    {"(I5)", {-12345}, {"*****"}, false},
    {"(I3)", {-100}, {"***"}, false},
    {"(I3)", {1000}, {"***"}, false},
    {"(I20)", {-9223372036854775807LL}, {"-9223372036854775807"}, false},
    {"(i2)", {7}, {" 7"}, false},
    {"(1x,'Error type ',I2,' Expl.: ',A)", {300, "Bad thing"}, {" Error type ** Expl.: Bad thing"}, false},
    });
}

// Fw.d: correct rounding of the binary value with ties to even, the sign of negative
// zero, the optional leading zero, asterisks.
TEST(FortranFormat, FixedFields) {
    // Ties are decided on the stored binary value: 0.125 is exact and goes to the even 0.12, 0.375
    // to 0.38, but 0.35 is stored slightly below the tie and gives 0.3. The leading zero is
    // dropped when that makes the value fit: -0.5 is "-0.50000" in F8.5, "-.50000" in F7.5 and
    // asterisks in F6.5. With no decimals the zero has to stay, as it is the sole digit, so 0.0
    // fits F2.0 but not F1.0. The F25.20 row needs digits of the exact binary value beyond the
    // seventeenth.
    check({
    {"(F10.5)", {2.5e-06}, {"   0.00000"}, false},
    {"(F10.5)", {-2.5e-06}, {"  -0.00000"}, false},
    {"(F3.0)", {2.5}, {" 2."}, false},
    {"(F3.0)", {3.5}, {" 4."}, false},
    {"(F10.1)", {0.05}, {"       0.1"}, false},
    {"(F10.1)", {0.25}, {"       0.2"}, false},
    {"(F10.1)", {0.35}, {"       0.3"}, false},
    {"(F5.2)", {0.125}, {" 0.12"}, false},
    {"(F5.2)", {0.375}, {" 0.38"}, false},
    {"(F15.0)", {1.5}, {"             2."}, false},
    {"(F10.8)", {0.123456789}, {"0.12345679"}, false},
    {"(F7.2)", {999.995}, {"1000.00"}, false},
    {"(F12.10)", {0.99999999996}, {"1.0000000000"}, false},
    {"(F10.5)", {-0.0}, {"  -0.00000"}, false},
    {"(F10.5)", {-1e-09}, {"  -0.00000"}, false},
    {"(F3.0)", {-0.4}, {"-0."}, false},
    {"(F15.0)", {-0.5}, {"            -0."}, false},
    {"(F5.1)", {-0.0}, {" -0.0"}, false},
    {"(F7.5)", {0.5}, {"0.50000"}, false},
    {"(F7.5)", {-0.5}, {"-.50000"}, false},
    {"(F8.5)", {-0.5}, {"-0.50000"}, false},
    {"(F10.8)", {-0.123456789}, {"-.12345679"}, false},
    {"(F3.1)", {-0.04}, {"-.0"}, false},
    {"(F4.1)", {-0.04}, {"-0.0"}, false},
    {"(F2.0)", {0.4}, {"0."}, false},
    {"(F2.0)", {0.0}, {"0."}, false},
    {"(F3.0)", {0.4}, {" 0."}, false},
    {"(F6.5)", {-0.5}, {"******"}, false},
    {"(F2.0)", {-0.4}, {"**"}, false},
    {"(F1.0)", {0.0}, {"*"}, false},
    {"(F1.0)", {5.0}, {"*"}, false},
    {"(F10.8)", {10.1}, {"**********"}, false},
    {"(F7.2)", {-999.995}, {"*******"}, false},
    {"(F7.2)", {9999.995}, {"*******"}, false},
    {"(F12.10)", {-0.99999999996}, {"************"}, false},
    {"(F20.3)", {1e+19}, {"********************"}, false},
    {"(F20.3)", {-1000000000000000.0}, {"********************"}, false},
    {"(F15.10)", {10000.0}, {"***************"}, false},
    {"(F10.5)", {1e+300}, {"**********"}, false},
    {"(F15.0)", {101325.0}, {"        101325."}, false},
    {"(F10.0)", {12.5}, {"       12."}, false},
    {"(F20.3)", {123456789012.3456}, {"    123456789012.346"}, false},
    {"(F20.10)", {-3.14159265358979}, {"       -3.1415926536"}, false},
    {"(f12.10)", {0.25}, {"0.2500000000"}, false},
    {"(F25.20)", {0.1}, {"   0.10000000000000000555"}, false},
    });
}

// Ew.d and Dw.d: rounding and carry, zero, the field of exactly d+6 (a negative value
// loses its leading zero), exponents of three digits written without the letter.
TEST(FortranFormat, ExponentFields) {
    // The mantissa lies between 0.1 and 1, so rounding can carry into the exponent: 9.999995 is
    // 0.9999995E+01, rounds up to 1.00000 and is written 0.10000E+02. The carry can also change
    // the form of the exponent: 9.9999999e+98 becomes 0.10000+100, where the third digit takes the
    // place of the letter and the field keeps its width. A positive value needs d+5 places without
    // its leading zero and a negative one d+6, hence the asterisks for -16.228549 in E11.6.
    check({
    {"(E15.5)", {123456.5}, {"    0.12346E+06"}, false},
    {"(E15.5)", {0.0}, {"    0.00000E+00"}, false},
    {"(D15.5)", {0.0}, {"    0.00000D+00"}, false},
    {"(E15.5)", {-0.0}, {"   -0.00000E+00"}, false},
    {"(E8.1)", {0.0}, {" 0.0E+00"}, false},
    {"(E10.2)", {12.5}, {"  0.12E+02"}, false},
    {"(E10.2)", {13.5}, {"  0.14E+02"}, false},
    {"(E10.2)", {-12.5}, {" -0.12E+02"}, false},
    {"(E10.1)", {0.25}, {"   0.2E+00"}, false},
    {"(E10.1)", {0.35}, {"   0.3E+00"}, false},
    {"(E12.5)", {9.999995}, {" 0.10000E+02"}, false},
    {"(E12.5)", {0.9999995}, {" 0.10000E+01"}, false},
    {"(E8.1)", {9.96}, {" 0.1E+02"}, false},
    {"(E8.1)", {0.096}, {" 0.1E+00"}, false},
    {"(E12.6)", {-16.228549}, {"-.162285E+02"}, false},
    {"(E12.6)", {16.228549}, {"0.162285E+02"}, false},
    {"(E11.6)", {16.228549}, {".162285E+02"}, false},
    {"(E11.6)", {-16.228549}, {"***********"}, false},
    {"(E12.6)", {-9.9999999}, {"-.100000E+02"}, false},
    {"(E12.6)", {-1e-100}, {"-.100000E-99"}, false},
    {"(E13.6)", {-1e-100}, {"-0.100000E-99"}, false},
    {"(E7.1)", {-1.0}, {"-.1E+01"}, false},
    {"(E6.1)", {-1.0}, {"******"}, false},
    {"(E6.1)", {1.0}, {".1E+01"}, false},
    {"(E5.1)", {1.0}, {"*****"}, false},
    {"(E15.5)", {1e+100}, {"    0.10000+101"}, false},
    {"(E15.5)", {1e-100}, {"    0.10000E-99"}, false},
    {"(E15.5)", {-1.5e-300}, {"   -0.15000-299"}, false},
    {"(E15.5)", {1.7e+308}, {"    0.17000+309"}, false},
    {"(E15.5)", {5e-324}, {"    0.49407-323"}, false},
    {"(D20.10)", {1e-310}, {"    0.1000000000-309"}, false},
    {"(E9.1)", {-1e+100}, {" -0.1+101"}, false},
    {"(E8.1)", {-1e+100}, {"-0.1+101"}, false},
    {"(E7.1)", {1e+100}, {"0.1+101"}, false},
    {"(E15.5)", {1e-99}, {"    0.10000E-98"}, false},
    {"(E15.5)", {9.9999999e+98}, {"    0.10000+100"}, false},
    {"(D20.10)", {3.14159}, {"    0.3141590000D+01"}, false},
    {"(D18.10)", {-0.6666666666666666}, {" -0.6666666667D+00"}, false},
    {"(d25.15)", {0.3333333333333333}, {"    0.333333333333333D+00"}, false},
    {"(E20.10)", {6.02214076e+26}, {"    0.6022140760E+27"}, false},
    {"(D15.5)", {-8314.3}, {"   -0.83143D+04"}, false},
    {"(E30.25)", {0.1}, {".1000000000000000055511151E+00"}, false},
    {"(D12.5)", {1.0}, {" 0.10000D+01"}, false},
    });
}

// The width alone selects the word; the number of decimals plays no part. Infinity is spelled out
// from 8 places, or 9 with a minus sign, and shortened to Inf from 3, or 4 with the sign. NaN
// needs 3 places. Anything narrower is filled with asterisks.
TEST(FortranFormat, InfinityAndNaN) {
    // The two F8.3 rows show the switch: +inf fills the field as "Infinity", while -inf would need
    // nine places and falls back to "-Inf", right-aligned. E and D fields follow the same rule and
    // write no exponent.
    check({
    {"(F10.5)", {nan}, {"       NaN"}, false},
    {"(F10.5)", {inf}, {"  Infinity"}, false},
    {"(F10.5)", {-inf}, {" -Infinity"}, false},
    {"(F3.1)", {inf}, {"Inf"}, false},
    {"(F3.1)", {-inf}, {"***"}, false},
    {"(F4.1)", {-inf}, {"-Inf"}, false},
    {"(F2.1)", {nan}, {"**"}, false},
    {"(E15.5)", {inf}, {"       Infinity"}, false},
    {"(F8.3)", {inf}, {"Infinity"}, false},
    {"(F9.3)", {-inf}, {"-Infinity"}, false},
    {"(F8.3)", {-inf}, {"    -Inf"}, false},
    {"(F7.3)", {inf}, {"    Inf"}, false},
    {"(F3.3)", {nan}, {"NaN"}, false},
    {"(E15.5)", {-inf}, {"      -Infinity"}, false},
    {"(D15.5)", {nan}, {"            NaN"}, false},
    });
}

// A, An, quoted text and X; X writes its blanks only when something follows it in the
// record; blanks between format items carry no meaning.
TEST(FortranFormat, TextAndBlanks) {
    // A width shorter than the text keeps its leftmost characters; a longer one pads on the left.
    // Blanks from X are held back until something follows: (1X) alone gives an empty record, but
    // (1X,A) with an empty text gives one blank, because even an empty text counts as following.
    // In (1X,2(A,1X),3X) the blank between a and b is written, and those after b are dropped.
    check({
    {"(A)", {""}, {""}, false},
    {"(A)", {"abc   "}, {"abc   "}, false},
    {"(A3)", {"abcdef"}, {"abc"}, false},
    {"(A8)", {"abc"}, {"     abc"}, false},
    {"(A8,'|')", {"abc"}, {"     abc|"}, false},
    {"(A50)", {"Name"}, {"                                              Name"}, false},
    {"(A2,A10,I3)", {"xyz", "methane", 1}, {"xy   methane  1"}, false},
    {"('it''s \"q\"')", {}, {"it's \"q\""}, false},
    {"(\"say 'hi'\")", {}, {"say 'hi'"}, false},
    {"('  --------------------------------')", {}, {"  --------------------------------"}, false},
    {"(1X,' ')", {}, {"  "}, false},
    {"(1X)", {}, {""}, false},
    {"(1X,A)", {""}, {" "}, false},
    {"(3X,'')", {}, {"   "}, false},
    {"(1X,'a',5X)", {}, {" a"}, false},
    {"(A,5X,'q')", {"x"}, {"x     q"}, false},
    {"(1X,X,'a')", {}, {"  a"}, false},
    {"(1x,'Z(',i2,')=',f12.10)", {3, 0.25}, {" Z( 3)=0.2500000000"}, false},
    {"(1X,2(A,1X),3X)", {"a", "b"}, {" a b"}, false},
    {"(1X, I 3 , F 10 . 2)", {7, 3.14159}, {"   7      3.14"}, false},
    {"( I4,A1,A50,A1,A12,4(A1,I4))", {12, ";", "Methane", ";", "74-82-8", ";", 1, ";", 2, ";", 3, ";", 4}, {"  12;                                           Methane;     74-82-8;   1;   2;   3;   4"}, false},
    });
}

// "/" ends a record: leading, doubled, repeated and final slashes.
TEST(FortranFormat, RecordEnds) {
    // Each slash closes the current record and opens another, so a format of n slashes and nothing
    // else gives n+1 empty records: (//) gives three. Blanks still held back from X are dropped at
    // the slash, as in (I3,2X/I3). The reference row expects 298.1 for 298.15 because the stored
    // value lies just below the tie.
    check({
    {"(1X,I3,/,' next',I3)", {5}, {"   5", " next"}, false},
    {"(1X,I3,/)", {5}, {"   5", ""}, false},
    {"(1X,I3/)", {5}, {"   5", ""}, false},
    {"(/1X,'a')", {}, {"", " a"}, false},
    {"(//)", {}, {"", "", ""}, false},
    {"(1X,'a',//,1X,'b')", {}, {" a", "", " b"}, false},
    {"(A,2/,A)", {"x", "y"}, {"x", "", "y"}, false},
    {"(I3,2X/I3)", {1, 2}, {"  1", "  2"}, false},
    {"(10X,A,F10.4/)", {"TEMP = ", 300.0}, {"          TEMP =   300.0000", ""}, false},
    {"(1X,'CB_cubic  Z  : ',D15.5,/,/,                                           1X,'          dZ : ',D15.5,/,/,                                   1X,'          fZ : ',D15.5)", {1.0, 2.0, 3.0}, {" CB_cubic  Z  :     0.10000D+01", "", "           dZ :     0.20000D+01", "", "           fZ :     0.30000D+01"}, false},
    {"(1X,'Reference is enthalpy ',F10.1,' J/KG and entropy ',F10.1,' J/KG/K'/,1X,' at ',F7.1,' K')", {1.0, 2.0, 298.15}, {" Reference is enthalpy        1.0 J/KG and entropy        2.0 J/KG/K", "  at   298.1 K"}, false},
    {"(/1x,'QX_MixSel set pointer to ',I3,/1x,'Method ',I4,' Set number ',I3,' for property ',I3)", {2, 101, 1, 14}, {"", " QX_MixSel set pointer to   2", " Method  101 Set number   1 for property  14"}, false},
    });
}

// Repeat counts, format reversion to the last top-level group (with its count) or to
// the start, and the values running out before the format does.
TEST(FortranFormat, RepeatAndReversion) {
    // When the format ends with values left, a new record starts at the last top-level group. In
    // (1X,'h',2(I3,','),'e',I2) the first pass takes 1 to 3, the second restarts at 2(I3,',')
    // without the 'h' and takes 4 to 6, and the third writes 7. Output stops at the first data
    // descriptor that finds no value, so the comma after 7 appears but 'e' does not. A nested
    // group is not a restart point, and values that end exactly with the format add no empty
    // record.
    check({
    {"(3I4)", {1, 2, 3, 4, 5, 6, 7}, {"   1   2   3", "   4   5   6", "   7"}, false},
    {"(1X,'h',3I4)", {1, 2, 3, 4, 5, 6, 7}, {" h   1   2   3", " h   4   5   6", " h   7"}, false},
    {"(1X,'h',2(I3,','),'e')", {1, 2, 3, 4, 5, 6, 7}, {" h  1,  2,e", "  3,  4,e", "  5,  6,e", "  7,"}, false},
    {"(1X,'h',2(I3,','),'e',I2)", {1, 2, 3, 4, 5, 6, 7}, {" h  1,  2,e 3", "  4,  5,e 6", "  7,"}, false},
    {"(1X,'h',2(I3,(I2)),'e',I2)", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {" h  1 2  3 4e 5", "  6 7  8 9e10", " 1112"}, false},
    {"(1X,'h',(I3),2(I2,':'),'e',I2)", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {" h  1 2: 3:e 4", " 5: 6:e 7", " 8: 9:e10", "11:12:e"}, false},
    {"(5X,'$ ',4(E15.5,','))", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, {"     $     0.10000E+01,    0.20000E+01,    0.30000E+01,    0.40000E+01,", "    0.50000E+01,    0.60000E+01,"}, false},
    {"(5X,'$ ',4(I5,','))", {1, 2, 3, 4, 5, 6, 7, 8}, {"     $     1,    2,    3,    4,", "    5,    6,    7,    8,"}, false},
    {"(5X,'$ ',4(I5,','))", {1, 2, 3, 4, 5}, {"     $     1,    2,    3,    4,", "    5,"}, false},
    {"(5X,'$ ',I5,'/')", {17}, {"     $    17/"}, false},
    {"(6X,'$ ',8A)", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, {"      $ abcdefgh", "      $ ij"}, false},
    {"(8A)", {"a", "b", "c"}, {"abc"}, false},
    {"(3A)", {"a", "bb", "c"}, {"abbc"}, false},
    {"(3A)", {"a", "bb", "c", "d"}, {"abbc", "d"}, false},
    {"(1X,5F10.5)", {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}, {"    0.10000   0.20000   0.30000   0.40000   0.50000", "    0.60000   0.70000"}, false},
    {"(14I4)", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, {"   1   2   3   4   5   6   7   8   9  10  11  12  13  14", "  15  16  17  18  19"}, false},
    {"(8I6)", {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116}, {"   100   101   102   103   104   105   106   107", "   108   109   110   111   112   113   114   115", "   116"}, false},
    {"(I2,' : ',A8,D15.5)", {1, "abc", 2.0, 2, "defghijklm", 3.0}, {" 1 :      abc    0.20000D+01", " 2 : defghijk    0.30000D+01"}, false},
    {"( A8,A1,A12,A1,A50,3(A1,E12.6),A1,I2,10(A1,E12.6))", {"COMP", ";", "CAS", ";", "Name", ";", 1.0, ";", -16.228549, ";", 1e-05, ";", 2}, {"    COMP;         CAS;                                              Name;0.100000E+01;-.162285E+02;0.100000E-04; 2"}, false},
    {"(1X,A,I3,A,3F20.2)", {"Comp ", 1, " T,P,V ", 300.0, 101325.0, 0.0224, "Comp ", 2}, {" Comp   1 T,P,V               300.00           101325.00                0.02", " Comp   2"}, false},
    {"(A)", {}, {""}, false},
    {"(1X,'a',I3,'b')", {}, {" a"}, false},
    {"(1X,I3,A)", {5}, {"   5"}, false},
    {"(1X,I3,' x ',I3,' y ')", {5}, {"   5 x "}, false},
    {"(1X,'a',2(I3,'b'))", {1, 2, 3}, {" a  1b  2b", "  3b"}, false},
    });
}

// "$": once met, no further record of the statement is ended and the last one stays
// open; a "$" the values never reach has no effect.
TEST(FortranFormat, DollarLeavesTheRecordOpen) {
    // With (2A1,$) and three values, "$" is met after "ab" and reversion then appends "c" to the
    // same record. With one value the statement stops at the second A1, before "$", so the record
    // is closed. A slash after "$" ends no record but still discards held-back blanks:
    // (A,2X,$,/,A) gives "xy", whereas the blanks of a 3X placed after the slash are kept.
    check({
    {"( 2A1,$)", {"a", "b"}, {"ab"}, true},
    {"( 2A1,$)", {"a", "b", "c"}, {"abc"}, true},
    {"( 2A1,$)", {"a"}, {"a"}, false},
    {"( F15.10,A1,$)", {0.5, ","}, {"   0.5000000000,"}, true},
    {"( A8,A1,$)", {"Methane", ";"}, {" Methane;"}, true},
    {"(A,$)", {"x", "y", "z"}, {"xyz"}, true},
    {"(A,$,/,3X,'z')", {"x"}, {"x   z"}, true},
    {"(A,/,A,$)", {"x", "y", "z"}, {"x", "yz"}, true},
    {"(A,$,3X)", {"x"}, {"x"}, true},
    {"(A,$,3X,A)", {"x", "y"}, {"x   y"}, true},
    {"(A,2X,$,/,A)", {"x", "y"}, {"xy"}, true},
    {"($,A)", {"x"}, {"x"}, true},
    });
}

// Library's own choice: gfortran stops with a run-time error on these; the formatter
// converts or writes asterisks and never fails.
TEST(FortranFormat, MismatchedValuesAreConverted) {
    // An integer in a real field is widened, and a real in an integer field is truncated toward
    // zero: 3.7 gives 3 and -3.7 gives -3. Values without a usable integer, such as 1e30 in I5,
    // NaN or text, become asterisks. A number under A is written as text with 17 significant
    // digits, so 0.1 shows its binary error, and A6 cuts 2.5 to its first six characters,
    // "2.5000". E10.0 leaves no mantissa digit and gives asterisks despite the room.
    check({
        {"(F10.3)", {5}, {"     5.000"}, false},
        {"(E12.4)", {-3}, {" -0.3000E+01"}, false},
        {"(I5)", {3.7}, {"    3"}, false},
        {"(I5)", {-3.7}, {"   -3"}, false},
        {"(I5)", {1e30}, {"*****"}, false},
        {"(I5)", {nan}, {"*****"}, false},
        {"(I5)", {"abc"}, {"*****"}, false},
        {"(F8.2)", {"abc"}, {"********"}, false},
        {"(A)", {42}, {"42"}, false},
        {"(A,'|',A6)", {0.1, 2.5}, {"0.10000000000000001|2.5000"}, false},
        {"(E10.0)", {12.5}, {"**********"}, false},
    });
}

// Library's own choice: a format is used up to the first item that cannot be read; more
// values than a format without data descriptors can take end the statement (gfortran
// reports "Insufficient data descriptors").
TEST(FortranFormat, MalformedFormatsAndSurplusValues) {
    // What was read before the bad item is still used. A missing final parenthesis costs nothing
    // if the group itself is closed: 2(I3) writes the 1, whereas the unclosed 2(I3 is dropped as a
    // whole. A repeat count of zero or one too large to hold also ends the format. In (I3,(' x'))
    // the value 2 is left over, but the group to restart at takes no values, so the statement ends
    // there instead of repeating without end.
    check({
        {"", {1}, {""}, false},
        {"I5", {1}, {""}, false},
        {"(1X,'a',Q5)", {1}, {" a"}, false},
        {"(1X,'a'", {}, {" a"}, false},
        {"(1X,'a',I)", {1}, {" a"}, false},
        {"(1X,'a',F10)", {1.0}, {" a"}, false},
        {"(1X,'a',0I3)", {1}, {" a"}, false},
        {"(1X,'a',99999999999I3)", {1}, {" a"}, false},
        {"(1X,'a',2(I3)", {1}, {" a  1"}, false},
        {"(1X,'a',2(I3", {1}, {" a"}, false},
        {"(I3,'unclosed)", {1}, {"  1"}, false},
        {"(1X,'Always positive')", {1, 2}, {" Always positive"}, false},
        {"(I3,(' x'))", {1, 2}, {"  1 x"}, false},
    });
}

// Many values through reversion: one record per pass, nothing lost, linear time.
TEST(FortranFormat, LongListsThroughReversion) {
    std::vector<Arg> values;
    // The remainder keeps the numbers to three digits, so they fit I6 and no field turns into
    // asterisks.
    for (int i = 1; i <= 200000; ++i) values.emplace_back(i % 1000);
    // There is no inner group, so each pass restarts at the beginning and takes eight values:
    // 200000 / 8 = 25000 records.
    const Records r = format("(8I6)", values);
    // Fatal on a mismatch, because front and back below must not be called on an empty list.
    ASSERT_EQ(r.lines.size(), 25000u);
    EXPECT_EQ(r.lines.front(), "     1     2     3     4     5     6     7     8");
    // The last eight values are 199993 to 200000, whose remainders are 993 to 999 and then 0. A
    // value lost or doubled on the way would shift them.
    EXPECT_EQ(r.lines.back(), "   993   994   995   996   997   998   999     0");
    // The count is odd on purpose of the pass length of two: 50000 full passes are followed by one
    // that takes a single value and stops before "$". The round parentheses ask for 100001 copies;
    // braces would make a list of two values.
    const Records d = format("( 2A1,$)", std::vector<Arg>(100001, Arg("x")));
    ASSERT_EQ(d.lines.size(), 1u);
    EXPECT_EQ(d.lines.front().size(), 100001u);
    // Still open although the last pass did not get as far as "$": having met it once in the
    // statement is enough.
    EXPECT_TRUE(d.open);
}

// List-directed output: leading blank, integers in 11 places (integer(8) in 20), real(8)
// in gfortran's 25-place G form with 17 significant digits, texts as they stand and not
// separated from each other.
TEST(FortranFormat, FreeFormat) {
    // Separate from Case because list-directed output has no format and yields a single line, not
    // a set of records.
    struct Row {
        std::vector<Arg> args;
        std::string line;
    };
    // A real takes 25 places after its separating blank. From 0.1 up to below 1e17, and for zero,
    // it is written without an exponent and five blanks stand where one would go, so the trailing
    // blanks in these rows matter. Outside that range the exponent has three digits. The decimals
    // shrink as the integer part grows, down to none at 1e+16. A blank separates a number from its
    // neighbour, even from an empty text: {5, ""} ends in one. An empty list gives an empty line
    // without the leading blank.
    const std::vector<Row> rows = {
    {{"CompNo", 5}, " CompNo           5"},
    {{1.0}, "   1.0000000000000000     "},
    {{"Sum = ", 0.99}, " Sum =   0.98999999999999999     "},
    {{-1.0}, "  -1.0000000000000000     "},
    {{5, "x"}, "           5 x"},
    {{"a", "b"}, " ab"},
    {{"a", "b", 1, 2, "c", 1.5, "d", 2.5, 3.5}, " ab           1           2 c   1.5000000000000000      d   2.5000000000000000        3.5000000000000000     "},
    {{0.0}, "   0.0000000000000000     "},
    {{-0.0}, "  -0.0000000000000000     "},
    {{1e+20}, "   1.0000000000000000E+020"},
    {{1e-20}, "   9.9999999999999995E-021"},
    {{-1.234e-05}, "  -1.2340000000000000E-005"},
    {{123456789.0}, "   123456789.00000000     "},
    {{1000000000000000.0}, "   1000000000000000.0     "},
    {{1e+16}, "   10000000000000000.     "},
    {{1e+17}, "   1.0000000000000000E+017"},
    {{0.1}, "  0.10000000000000001     "},
    {{0.01}, "   1.0000000000000000E-002"},
    {{1e-10}, "   1.0000000000000000E-010"},
    {{0.099999999}, "   9.9999999000000006E-002"},
    {{9.999999999999998e+16}, "   99999999999999984.     "},
    {{1e+100}, "   1.0000000000000000E+100"},
    {{-1e-100}, "  -1.0000000000000000E-100"},
    {{1.5e-300}, "   1.5000000000000001E-300"},
    {{5e-324}, "   4.9406564584124654E-324"},
    {{1.7976931348623157e+308}, "   1.7976931348623157E+308"},
    {{-2147483647}, " -2147483647"},
    {{2147483647}, "  2147483647"},
    {{0}, "           0"},
    {{-1}, "          -1"},
    {{12345678901LL}, "          12345678901"},
    {{-12345678901LL}, "         -12345678901"},
    {{inf}, "                  Infinity"},
    {{-inf}, "                 -Infinity"},
    {{nan}, "                       NaN"},
    {{1, 2, 3}, "           1           2           3"},
    {{1.0, 2.0}, "   1.0000000000000000        2.0000000000000000     "},
    {{"Parameter ", 1, " is :", 300.15}, " Parameter            1  is :   300.14999999999998     "},
    {{"", 5}, "            5"},
    {{5, ""}, "           5 "},
    {{"a", "", "b"}, " ab"},
    {{8314.3}, "   8314.2999999999993     "},
    {{"QX_METHOD CALLED Before QX_INIT"}, " QX_METHOD CALLED Before QX_INIT"},
    {{}, ""},
    {{"DV_DynVisc with equation: ", 12}, " DV_DynVisc with equation:           12"},
    };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        // The row number is the sole key to a failing row here, as there is no format to show.
        SCOPED_TRACE("row " + std::to_string(k));
        EXPECT_EQ(free_format(rows[k].args), rows[k].line);
    }
    // The values of row 0 again, written as a braced list in the call itself; the loop above
    // passes named vectors, so this form of call would otherwise not be compiled or checked.
    EXPECT_EQ(free_format({"CompNo", 5}), " CompNo           5");
}

}  // namespace
}  // namespace qx::fort
