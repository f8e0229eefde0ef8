// inp.cpp - the token parser: identifiers and numbers read from a line of text or from the
// lines of a connected unit.
//
// Routines (file order): all_digits, integer_text, real_text, read_value, read_number;
// exported qx_readline, qx_getid, qx_getint, qx_getdouble, qx_getreal, qx_news.
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

#include "abi.h"
#include "qxlib.h"
#include "units.h"

namespace qx {
namespace {

// What a free-format read of one value makes of a token.
enum class Read { Value, Null, Bad };

bool all_digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// An integer constant: optional sign, digits.
bool integer_text(std::string_view s) {
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
    return all_digits(s);
}

// A real constant: optional sign, digits with an optional point (at least one digit), then
// an optional exponent: E or D with an optional sign, or a sign alone ("1.5+3"), and
// digits. Returns the text with the exponent written as "e" for strtod, or "" when the
// text is not a real constant.
std::string real_text(std::string_view s) {
    std::string out;
    std::size_t k = 0;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) out += s[k++];
    bool digits = false, point = false;
    for (; k < s.size(); ++k) {
        const char c = s[k];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && !point) point = true;
        else break;
        out += c;
    }
    if (!digits) return "";
    if (k == s.size()) return out;
    const char c = s[k];
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') ++k;
    else if (c != '+' && c != '-') return "";
    std::string_view exp = s.substr(k);
    if (exp.empty()) return "";
    out += 'e';
    if (exp[0] == '+' || exp[0] == '-') {
        out += exp[0];
        exp.remove_prefix(1);
    }
    if (!all_digits(exp)) return "";
    out += exp;
    return out;
}

// One value read in free format from a token, as a list-directed read of one item takes
// it: the value ends at the first value separator (comma, slash or tab); "r*c" stands for
// r repetitions of c (r a positive integer), so the value is c; "r*" and an empty value
// (",", "/") are null values, which leave the item as it was. An integer item takes an
// integer constant within 32 bits; a real item an integer or real constant whose value is
// finite (values below the smallest normal number are kept as the subnormal or zero they
// round to; an overflow is refused, as are NaN and infinities).
Read read_value(std::string_view tok, bool integer, double& value) {
    tok = rtrim(tok);
    std::string_view v = tok.substr(0, std::min(tok.find_first_of(",/\t"), tok.size()));
    if (const std::size_t star = v.find('*'); star != std::string_view::npos) {
        const std::string_view r = v.substr(0, star);
        if (!all_digits(r) || r.find_first_not_of('0') == std::string_view::npos)
            return Read::Bad;
        v.remove_prefix(star + 1);
    }
    if (v.empty()) return Read::Null;
    if (integer) {
        if (!integer_text(v)) return Read::Bad;
        errno = 0;
        const std::string text(v);
        const long long n = std::strtoll(text.c_str(), nullptr, 10);
        if (errno == ERANGE || n > INT_MAX || n < INT_MIN) return Read::Bad;
        value = static_cast<double>(n);
        return Read::Value;
    }
    const std::string text = real_text(v);
    if (text.empty()) return Read::Bad;
    const double x = std::strtod(text.c_str(), nullptr);
    if (!std::isfinite(x)) return Read::Bad;
    value = x;
    return Read::Value;
}

// A number is read from a token of at most 80 characters. The token is taken into one more
// place than that: a character there means a longer token, which is refused rather than
// read cut.
constexpr int TOKEN_LEN = 80;

// The next token of line read as one value in free format: status as qx_getid, or 2 when
// the token does not read as a value (also a token over 80 characters); the result is 0
// whenever status is not 0, and for a null value.
double read_number(const int* file, char* line, int line_len, int* pos, int* status,
                   bool integer) {
    char tok[TOKEN_LEN + 1];
    qx_getid(file, line, line_len, pos, tok, sizeof tok, status);
    if (*status != 0) return 0.0;
    double v = 0.0;
    if (tok[TOKEN_LEN] != ' ' ||
        read_value(std::string_view(tok, TOKEN_LEN), integer, v) == Read::Bad) {
        *status = 2;
        return 0.0;
    }
    return v;
}

}  // namespace
}  // namespace qx

extern "C" {

// Read the next line of unit file into line, passing over lines whose first character is
// an upper-case "C". status 0; 1 (and a blank line) at the end of the file.
void qx_readline(const int* file, char* line, int line_len, int* status) {
    *status = 0;
    std::string text;
    while (true) {
        if (!qx::io::read_line(*file, text)) {
            qx::put_text(line, line_len, "");
            *status = 1;
            return;
        }
        if (text.empty() || text[0] != 'C') break;
    }
    qx::put_text(line, line_len, text);
}

// The next blank-separated token of line from place pos into id (cut or blank-padded);
// pos is left just after it. With file 0 or above the next line of that unit is read when
// the text is used up; with a negative file the text is all there is. status 0, or 1 when
// the text is used up and no line can be read.
void qx_getid(const int* file, char* line, int line_len, int* pos, char* id, int id_len,
              int* status) {
    *status = 0;
    if (*pos < 1) *pos = 1;
    while (true) {
        while (*pos <= line_len && line[*pos - 1] == ' ') ++*pos;
        if (*pos <= line_len) break;
        if (*file < 0) {
            *status = 1;
            return;
        }
        qx_readline(file, line, line_len, status);
        if (*status == 1) return;
        *pos = 1;
    }
    const int first = *pos;
    while (*pos <= line_len && line[*pos - 1] != ' ') ++*pos;
    qx::put_text(id, id_len, std::string_view(line + first - 1,
                                              static_cast<std::size_t>(*pos - first)));
}

// The next token of line read as an integer in free format; status as qx_getid, or 2 when
// the token is not an integer. The result is 0 whenever status is not 0.
int qx_getint(const int* file, char* line, int line_len, int* pos, int* status) {
    return static_cast<int>(qx::read_number(file, line, line_len, pos, status, true));
}

// The next token of line read as a real (64-bit) in free format; as qx_getint otherwise.
double qx_getdouble(const int* file, char* line, int line_len, int* pos, int* status) {
    return qx::read_number(file, line, line_len, pos, status, false);
}

// Every real of the library is 64-bit: the same as qx_getdouble.
double qx_getreal(const int* file, char* line, int line_len, int* pos, int* status) {
    return qx_getdouble(file, line, line_len, pos, status);
}

// News of the library to a unit: there are none to write.
void qx_news(const int* ifile) { (void)ifile; }

}  // extern "C"
