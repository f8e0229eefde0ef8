// inp.cpp - the token parser: identifiers and numbers read from a line of text or from the
// lines of a connected unit.
//
// Routines (file order): read_number; exported qx_readline, qx_getid, qx_getint,
// qx_getreal, qx_getdouble, qx_news.
#include <cerrno>
#include <cstdlib>
#include <string>

#include "abi.h"
#include "units.h"

namespace qx {
namespace {

// Read a whole token as a number in Fortran free format: an optional sign, digits with an
// optional point and an optional exponent with E or D. Anything else is refused.
bool read_number(std::string_view tok, bool integer, double& value) {
    tok = rtrim(tok);
    if (tok.empty()) return false;
    std::string s(tok);
    for (char& c : s)
        if (c == 'd' || c == 'D') c = 'e';
    std::size_t k = 0;
    if (s[k] == '+' || s[k] == '-') ++k;
    bool digits = false, point = false, exponent = false;
    for (; k < s.size(); ++k) {
        const char c = s[k];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point && !exponent && !integer) {
            point = true;
        } else if ((c == 'e' || c == 'E') && digits && !exponent && !integer) {
            exponent = true;
            if (k + 1 < s.size() && (s[k + 1] == '+' || s[k + 1] == '-')) ++k;
            if (k + 1 >= s.size()) return false;
        } else {
            return false;
        }
    }
    if (!digits) return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtod(s.c_str(), &end);
    if (errno == ERANGE || end != s.c_str() + s.size()) return false;
    return true;
}

// A number is read from a token of at most 80 characters. The token is taken into one more
// place than that: a character there means a longer token, which is refused rather than
// read cut.
constexpr int TOKEN_LEN = 80;
bool token_too_long(const char* tok) { return tok[TOKEN_LEN] != ' '; }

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

// The next token of line read as an integer; status as qx_getid, or 2 when the token is
// not a number (also a token over 80 characters). The result is 0 whenever status is not 0.
int qx_getint(const int* file, char* line, int line_len, int* pos, int* status) {
    char tok[qx::TOKEN_LEN + 1];
    qx_getid(file, line, line_len, pos, tok, sizeof tok, status);
    if (*status != 0) return 0;
    double v = 0.0;
    if (qx::token_too_long(tok) ||
        !qx::read_number(std::string_view(tok, qx::TOKEN_LEN), true, v) || v > 2147483647.0 ||
        v < -2147483648.0) {
        *status = 2;
        return 0;
    }
    return static_cast<int>(v);
}

// The next token of line read as a real (64-bit); as qx_getint otherwise.
double qx_getdouble(const int* file, char* line, int line_len, int* pos, int* status) {
    char tok[qx::TOKEN_LEN + 1];
    qx_getid(file, line, line_len, pos, tok, sizeof tok, status);
    if (*status != 0) return 0.0;
    double v = 0.0;
    if (qx::token_too_long(tok) ||
        !qx::read_number(std::string_view(tok, qx::TOKEN_LEN), false, v)) {
        *status = 2;
        return 0.0;
    }
    return v;
}

// Every real of the library is 64-bit: the same as qx_getdouble.
double qx_getreal(const int* file, char* line, int line_len, int* pos, int* status) {
    return qx_getdouble(file, line, line_len, pos, status);
}

// News of the library to a unit: there are none to write.
void qx_news(const int* ifile) { (void)ifile; }

}  // extern "C"
