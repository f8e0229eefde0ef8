// fortfmt.h - Fortran edit-descriptor formatting for the log, the error unit and the dumps.
//
// The library's trace lines, reports and dumps are specified as Fortran format strings.
// format() writes a list of values by such a format exactly as a Fortran runtime
// (gfortran) writes them: I, F, E, D, A, X, quoted text, /, $, repeat counts and
// parenthesised groups, format reversion when the values outnumber the descriptors, and
// asterisks for a number too wide for its field. free_format() writes one list-directed
// line.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qx::fort {

// One value of an output list: integer, real or text.
struct Arg {
    std::variant<long long, double, std::string_view> v;
    Arg(int i) : v(static_cast<long long>(i)) {}
    Arg(long i) : v(static_cast<long long>(i)) {}
    Arg(long long i) : v(i) {}
    Arg(double d) : v(d) {}
    Arg(std::string_view s) : v(s) {}
    Arg(const char* s) : v(std::string_view(s)) {}
    Arg(const std::string& s) : v(std::string_view(s)) {}
};

// The records one WRITE statement produces. `open` is true when the format ended on a
// "$" item, so the last record stays open for the next write.
struct Records {
    std::vector<std::string> lines;
    bool open = false;
};

// Format args by the Fortran format fmt, given with its outer parentheses,
// for example "(1x,'Error type ',I2,' Expl.: ',A)".
Records format(std::string_view fmt, std::initializer_list<Arg> args);
Records format(std::string_view fmt, const std::vector<Arg>& args);

// One list-directed ("free format") line as gfortran writes it: a leading blank, then the
// items, one blank between two items unless both are texts; a default integer in 11
// places (a wider one in 20), a real in 25 places with 17 significant digits, a text as
// it stands. An empty list gives an empty line. No line break is ever inserted.
std::string free_format(std::initializer_list<Arg> args);
std::string free_format(const std::vector<Arg>& args);

}  // namespace qx::fort
