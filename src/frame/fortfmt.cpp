// fortfmt.cpp - Fortran edit-descriptor formatting, byte for byte as gfortran writes it.
//
// The library's trace lines, error reports and databank dumps are given as Fortran format
// strings. This file turns a format and a list of values into the records a formatted
// WRITE statement produces, and writes one list-directed (free-format) line.
//
// Edit descriptors understood (letters in either case, blanks outside quotes ignored, the
// commas between items optional):
//   nX, X       move n (or 1) places right; the blanks appear only when something
//               follows in the record
//   'text'      quoted text, in single or double quotes, a doubled quote standing for one
//   Iw          integer right-aligned in w places
//   Fw.d        fixed point, d decimals
//   Ew.d, Dw.d  exponent form 0.ddddE+xx (letter D for D); above 99 the exponent takes
//               three digits and loses its letter (0.10000+101)
//   A, Aw       text in full length, or in w places (cut to its leftmost w, or
//               right-aligned)
//   /           end of record;  $  leave the last record open
//   r(...)      a repeat count before a data descriptor, a slash or a parenthesised group
//
// A number too wide for its field is written as w asterisks. Reals are rounded correctly
// from their exact binary value, ties to even (the C library's conversion, the one
// gfortran itself uses). The optional leading zero of F and E fields is dropped when the
// field is too narrow for it (E12.6 of -16.228549 is "-.162285E+02"). Infinity and NaN
// are written as "Infinity", "Inf" or "NaN" as far as the field allows.
//
// Format control follows the Fortran rules: when the values outnumber the data
// descriptors, a new record starts and the format is used again from its last top-level
// parenthesised group (with that group's repeat count), or from its start when it has
// none; when the values run out, output stops at the next data descriptor, or at the end
// of the format. Once a "$" has been met, gfortran ends no further record in the
// statement: later record ends (slash, reversion) continue the same record, and the last
// record stays open.
//
// Values given to a descriptor of another kind are converted, never refused: an integer
// given to F, E or D is written as a real, a real given to I is truncated towards zero
// (asterisks when it is not finite or does not fit), text given to I, F, E or D fills the
// field with asterisks, a number given to A is written as its list-directed text without
// blanks; Ew.0 and Dw.0 fill their field with asterisks. A malformed format is used up
// to the item that cannot be read, and values left over when the part of the format that
// reversion reuses has no data descriptor are dropped. gfortran stops with a run-time
// error in all these cases.
//
// Routines, in file order: stars, right, c_fixed, c_expo, exponent, nonfinite_field,
// int_field, fixed_field, expo_field, char_field, list_int, list_real, Parser (format
// reading), Writer (record building and format control), format, free_format.
#include "frame/fortfmt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

namespace qx::fort {
namespace {

// ---------------------------------------------------------------------------------------
// Fields

std::string stars(int w) { return std::string(static_cast<std::size_t>(std::max(w, 0)), '*'); }

// s right-aligned in w places, or asterisks when it does not fit.
std::string right(const std::string& s, int w) {
    if (w < 0 || s.size() > static_cast<std::size_t>(w)) return stars(w);
    return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s;
}

// The C library's "%#.*f" and "%.*e" of a non-negative finite x: the exact binary value
// correctly rounded, ties to even. A double has at most 309 integer digits and a
// three-digit exponent, which bounds the text.
std::string c_fixed(double x, int decimals) {
    std::string s(static_cast<std::size_t>(decimals) + 320, '\0');
    const int n = std::snprintf(s.data(), s.size(), "%#.*f", decimals, x);
    s.resize(static_cast<std::size_t>(std::max(n, 0)));
    return s;
}

// Significant digits (digits_after_point + 1 of them) and decimal exponent of
// x = d.ddd * 10^exp10.
struct Scientific {
    std::string digits;
    int exp10 = 0;
};
Scientific c_expo(double x, int digits_after_point) {
    std::string buf(static_cast<std::size_t>(digits_after_point) + 16, '\0');
    const int n = std::snprintf(buf.data(), buf.size(), "%.*e", digits_after_point, x);
    buf.resize(static_cast<std::size_t>(std::max(n, 0)));
    const std::size_t e = buf.find('e');
    Scientific r;
    for (std::size_t k = 0; k < e && k < buf.size(); ++k)
        if (buf[k] != '.') r.digits.push_back(buf[k]);
    if (e != std::string::npos) r.exp10 = std::atoi(buf.c_str() + e + 1);
    return r;
}

// A decimal exponent as its sign and at least n digits: "+02", "-100".
std::string exponent(int e, std::size_t n) {
    std::string digits = std::to_string(std::abs(e));
    if (digits.size() < n) digits.insert(0, n - digits.size(), '0');
    return (e < 0 ? "-" : "+") + digits;
}

// Infinity and NaN in a numeric field of w places, as gfortran writes them.
std::string nonfinite_field(double x, int w) {
    if (std::isnan(x)) return right("NaN", w);
    if (x > 0) return right(w >= 8 ? "Infinity" : "Inf", w);
    return right(w >= 9 ? "-Infinity" : "-Inf", w);
}

// Iw: an integer right-aligned in w places.
std::string int_field(long long v, int w) { return right(std::to_string(v), w); }

// Fw.d: sign (also of a negative value that rounds to zero), integer digits, point,
// d decimals; the lone zero before the point goes when the field is too narrow for it.
std::string fixed_field(double x, int w, int d) {
    if (!std::isfinite(x)) return nonfinite_field(x, w);
    const std::string sign = std::signbit(x) ? "-" : "";
    std::string body = c_fixed(std::fabs(x), d);
    if (sign.size() + body.size() > static_cast<std::size_t>(std::max(w, 0)) && d > 0 &&
        body.compare(0, 2, "0.") == 0)
        body.erase(0, 1);
    return right(sign + body, w);
}

// Ew.d / Dw.d: [sign][0].d1d2...dd followed by E+xx (|exp| <= 99) or +xxx (|exp| <= 999);
// the zero before the point goes when the field is too narrow for it.
std::string expo_field(double x, int w, int d, char letter) {
    if (!std::isfinite(x)) return nonfinite_field(x, w);
    if (d < 1) return stars(w);
    std::string digits(static_cast<std::size_t>(d), '0');
    int e = 0;
    if (x != 0.0) {
        const Scientific s = c_expo(std::fabs(x), d - 1);
        digits = s.digits;
        e = s.exp10 + 1;
    }
    const std::string expo = std::abs(e) <= 99 ? letter + exponent(e, 2) : exponent(e, 3);
    const std::string sign = std::signbit(x) ? "-" : "";
    std::string field = sign + "0." + digits + expo;
    if (field.size() > static_cast<std::size_t>(std::max(w, 0)))
        field = sign + "." + digits + expo;
    return right(field, w);
}

// Aw: the leftmost w characters of a longer text, a shorter one right-aligned; A (w < 0)
// the text in its full length.
std::string char_field(std::string_view s, int w) {
    if (w < 0) return std::string(s);
    const std::size_t n = static_cast<std::size_t>(w);
    if (s.size() >= n) return std::string(s.substr(0, n));
    return std::string(n - s.size(), ' ') + std::string(s);
}

// List-directed integer: 11 places for a default (4-byte) integer, 20 for a wider one.
std::string list_int(long long v) {
    const bool fits4 = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    return int_field(v, fits4 ? 11 : 20);
}

// List-directed 8-byte real, gfortran's 1PG25.17E3 form: 17 significant digits; fixed
// point for 0.1 <= |x| < 1e17 (and for zero), right-aligned in 20 places and followed by
// 5 blanks; otherwise d.dddddddddddddddd E+xxx right-aligned in 25 places.
std::string list_real(double x) {
    if (!std::isfinite(x)) return nonfinite_field(x, 25);
    const std::string sign = std::signbit(x) ? "-" : "";
    const Scientific s = x == 0.0 ? Scientific{std::string(17, '0'), 0} : c_expo(std::fabs(x), 16);
    if (s.exp10 >= -1 && s.exp10 <= 16)
        return right(sign + c_fixed(std::fabs(x), 16 - s.exp10), 20) + "     ";
    const std::string mantissa = s.digits.substr(0, 1) + "." + s.digits.substr(1);
    return right(sign + mantissa + "E" + exponent(s.exp10, 3), 25);
}

// ---------------------------------------------------------------------------------------
// Format items

enum class Kind { text, blank, slash, dollar, integer, fixed, expo, chars, group };

struct Item {
    Kind kind = Kind::text;
    int repeat = 1;           // data descriptors, slash and group
    int w = 0;                // field width, blank count; -1 for A in full length
    int d = 0;                // decimals of F, E, D
    char letter = 'E';        // exponent letter of E and D
    std::string text;         // quoted text
    std::vector<Item> items;  // contents of a group
};

bool is_data(Kind k) {
    return k == Kind::integer || k == Kind::fixed || k == Kind::expo || k == Kind::chars;
}

bool has_data(const std::vector<Item>& items, std::size_t from = 0) {
    for (std::size_t i = from; i < items.size(); ++i)
        if (is_data(items[i].kind) || (items[i].kind == Kind::group && has_data(items[i].items)))
            return true;
    return false;
}

// Reads a format string into items. Blanks outside quotes carry no meaning, commas are
// optional; reading stops at the first item it cannot read, keeping what came before.
class Parser {
public:
    explicit Parser(std::string_view fmt) : s_(fmt) {}

    std::vector<Item> parse() {
        std::vector<Item> items;
        skip();
        if (!eat('(')) return items;
        list(items, 0);
        return items;
    }

private:
    static constexpr int max_number = 1 << 20;  // widths and counts beyond this are corrupt
    static constexpr int max_depth = 64;

    std::string_view s_;
    std::size_t pos_ = 0;

    void skip() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    }
    char peek() {
        skip();
        return pos_ < s_.size() ? s_[pos_] : '\0';
    }
    bool eat(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    static char upper(char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // An unsigned number, blanks between its digits allowed; nullopt when none is there.
    std::optional<int> number() {
        if (!digit(peek())) return std::nullopt;
        long v = 0;
        while (digit(peek())) {
            v = v * 10 + (s_[pos_++] - '0');
            if (v > max_number) return std::nullopt;
        }
        return static_cast<int>(v);
    }

    // Items up to the closing parenthesis of the current list; false when the format is
    // malformed (the items read so far stay).
    bool list(std::vector<Item>& items, int depth) {
        while (true) {
            const char c = peek();
            if (c == '\0') return false;
            if (c == ',') {
                ++pos_;
                continue;
            }
            if (c == ')') {
                ++pos_;
                return true;
            }
            Item item;
            if (!one(item, depth)) return false;
            items.push_back(std::move(item));
        }
    }

    bool one(Item& item, int depth) {
        const char q = peek();
        if (q == '\'' || q == '"') return quoted(item, q);
        const std::optional<int> count = number();
        const char c = upper(peek());
        if (c == '\0') return false;
        ++pos_;
        if (count && *count < 1 && c != 'X') return false;
        item.repeat = count.value_or(1);
        switch (c) {
        case 'X':
            item.kind = Kind::blank;
            item.w = count.value_or(1);
            item.repeat = 1;
            return true;
        case '/': item.kind = Kind::slash; return true;
        case '$':
            item.kind = Kind::dollar;
            return !count;
        case '(':
            item.kind = Kind::group;
            return depth < max_depth && list(item.items, depth + 1);
        case 'I': {
            item.kind = Kind::integer;
            const std::optional<int> w = number();
            item.w = w.value_or(0);
            return w.has_value();
        }
        case 'A': {
            item.kind = Kind::chars;
            const std::optional<int> w = number();
            item.w = w.value_or(-1);
            return true;
        }
        case 'F':
        case 'E':
        case 'D': {
            item.kind = c == 'F' ? Kind::fixed : Kind::expo;
            item.letter = c;
            const std::optional<int> w = number();
            if (!w || !eat('.')) return false;
            const std::optional<int> d = number();
            if (!d) return false;
            item.w = *w;
            item.d = *d;
            return true;
        }
        default: return false;
        }
    }

    // Quoted text; a doubled quote stands for one. Blanks inside count.
    bool quoted(Item& item, char q) {
        item.kind = Kind::text;
        ++pos_;
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c != q) {
                item.text.push_back(c);
            } else if (pos_ < s_.size() && s_[pos_] == q) {
                item.text.push_back(q);
                ++pos_;
            } else {
                return true;
            }
        }
        return false;
    }
};

// ---------------------------------------------------------------------------------------
// Records and format control

class Writer {
public:
    Writer(const Arg* args, std::size_t n) : args_(args), n_(n) {}

    Records run(const std::vector<Item>& top) {
        // Reversion restarts at the last top-level group, or at the start.
        std::size_t restart = 0;
        for (std::size_t i = 0; i < top.size(); ++i)
            if (top[i].kind == Kind::group) restart = i;
        std::size_t from = 0;
        while (true) {
            bool stopped = false;
            for (std::size_t i = from; i < top.size() && !stopped; ++i) stopped = !exec(top[i]);
            // Values left over with nothing in the reverted part to take them: gfortran
            // stops with an error here; this writer ends the statement.
            if (stopped || next_ >= n_ || !has_data(top, restart)) break;
            end_record();
            from = restart;
        }
        out_.lines.push_back(std::move(cur_));
        out_.open = dollar_;
        return std::move(out_);
    }

private:
    const Arg* args_;
    std::size_t n_;
    std::size_t next_ = 0;  // next value of the list
    Records out_;
    std::string cur_;        // the record being built
    std::size_t pending_ = 0;  // blanks of X not yet written
    bool dollar_ = false;

    void put(const std::string& s) {
        cur_.append(pending_, ' ');
        pending_ = 0;
        cur_ += s;
    }

    void end_record() {
        pending_ = 0;
        if (dollar_) return;  // after "$" the record goes on
        out_.lines.push_back(std::move(cur_));
        cur_.clear();
    }

    // Executes one item; false when a data descriptor finds no value left.
    bool exec(const Item& item) {
        switch (item.kind) {
        case Kind::text: put(item.text); return true;
        case Kind::blank: pending_ += static_cast<std::size_t>(item.w); return true;
        case Kind::slash:
            for (int r = 0; r < item.repeat; ++r) end_record();
            return true;
        case Kind::dollar: dollar_ = true; return true;
        case Kind::group:
            for (int r = 0; r < item.repeat; ++r)
                for (const Item& inner : item.items)
                    if (!exec(inner)) return false;
            return true;
        default:
            for (int r = 0; r < item.repeat; ++r) {
                if (next_ >= n_) return false;
                put(field(item, args_[next_++]));
            }
            return true;
        }
    }

    static std::string field(const Item& item, const Arg& arg) {
        if (const auto* i = std::get_if<long long>(&arg.v)) {
            switch (item.kind) {
            case Kind::integer: return int_field(*i, item.w);
            case Kind::fixed: return fixed_field(static_cast<double>(*i), item.w, item.d);
            case Kind::expo:
                return expo_field(static_cast<double>(*i), item.w, item.d, item.letter);
            default: return char_field(std::to_string(*i), item.w);
            }
        }
        if (const auto* x = std::get_if<double>(&arg.v)) {
            switch (item.kind) {
            case Kind::integer:
                // Truncated towards zero, as Fortran's INT; within +-2^63 only.
                if (std::isfinite(*x) && std::fabs(*x) < 9.2e18)
                    return int_field(static_cast<long long>(*x), item.w);
                return stars(item.w);
            case Kind::fixed: return fixed_field(*x, item.w, item.d);
            case Kind::expo: return expo_field(*x, item.w, item.d, item.letter);
            default: {
                std::string s = list_real(*x);
                const std::size_t b = s.find_first_not_of(' ');
                const std::size_t e = s.find_last_not_of(' ');
                return char_field(s.substr(b, e - b + 1), item.w);
            }
            }
        }
        const std::string_view s = std::get<std::string_view>(arg.v);
        if (item.kind == Kind::chars) return char_field(s, item.w);
        return stars(item.w);
    }
};

Records format_list(std::string_view fmt, const Arg* args, std::size_t n) {
    const std::vector<Item> top = Parser(fmt).parse();
    return Writer(args, n).run(top);
}

std::string free_list(const Arg* args, std::size_t n) {
    if (n == 0) return {};  // an empty list writes an empty record
    std::string line = " ";
    bool prev_text = false;
    for (std::size_t k = 0; k < n; ++k) {
        const bool text = std::holds_alternative<std::string_view>(args[k].v);
        // gfortran separates items by one blank, except two adjacent texts.
        if (k > 0 && !(text && prev_text)) line += ' ';
        if (const auto* i = std::get_if<long long>(&args[k].v))
            line += list_int(*i);
        else if (const auto* x = std::get_if<double>(&args[k].v))
            line += list_real(*x);
        else
            line += std::get<std::string_view>(args[k].v);
        prev_text = text;
    }
    return line;
}

}  // namespace

Records format(std::string_view fmt, std::initializer_list<Arg> args) {
    return format_list(fmt, args.begin(), args.size());
}

Records format(std::string_view fmt, const std::vector<Arg>& args) {
    return format_list(fmt, args.data(), args.size());
}

std::string free_format(std::initializer_list<Arg> args) {
    return free_list(args.begin(), args.size());
}

std::string free_format(const std::vector<Arg>& args) {
    return free_list(args.data(), args.size());
}

}  // namespace qx::fort
