// json.h - a small reader of JSON documents for the tests that take reference values from a
// data file: objects, arrays, strings (with the escapes \" \\ \/ \b \f \n \r \t and \uXXXX
// below 0x80), numbers, true, false, null. A malformed document throws std::runtime_error.
#pragma once

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qxtest::json {

// Parses a JSON text into a tree of values and gives checked access to it. The file is loaded
// whole, then a recursive-descent parser walks it once, its functions sharing one read offset.
// Each node carries a kind that tells which of its fields holds the data, and the typed accessors
// throw when the kind does not match.
struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string string;
    std::vector<Value> array;
    std::map<std::string, Value> object;

    // Member of an object; throws when absent.
    const Value& operator[](const std::string& key) const {
        const auto it = object.find(key);
        if (kind != Kind::Object || it == object.end())
            throw std::runtime_error("json: no member \"" + key + "\"");
        return it->second;
    }
    // On a value that is not an array the vector is empty, so at() throws std::out_of_range here
    // too.
    const Value& operator[](std::size_t i) const { return array.at(i); }
    bool has(const std::string& key) const {
        return kind == Kind::Object && object.count(key) > 0;
    }
    double num() const {
        if (kind != Kind::Number) throw std::runtime_error("json: not a number");
        return number;
    }
    const std::string& str() const {
        if (kind != Kind::String) throw std::runtime_error("json: not a string");
        return string;
    }
    // Gives 0 for null, booleans, numbers and strings, whose two containers stay empty.
    std::size_t size() const { return kind == Kind::Array ? array.size() : object.size(); }
};

class Reader {
public:
    explicit Reader(std::string text) : s_(std::move(text)) {}

    Value document() {
        Value v = value();
        blank();
        // Only blanks may follow the top-level value; "1 2" fails here at offset 2.
        if (i_ != s_.size()) fail("text after the document");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("json: " + what + " at offset " + std::to_string(i_));
    }
    void blank() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
            ++i_;
    }
    // Skips blanks and leaves the offset on the character it returns, so a caller can consume that
    // character with a plain ++i_. The end of the text throws, which spares callers the check.
    char peek() {
        blank();
        if (i_ >= s_.size()) fail("unexpected end");
        return s_[i_];
    }
    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++i_;
    }
    // Compares at the current offset without skipping blanks, so peek() must have run first. The
    // offset moves only on a match, which lets value() try one word after another.
    bool word(const char* w) {
        const std::string ws(w);
        if (s_.compare(i_, ws.size(), ws) != 0) return false;
        i_ += ws.size();
        return true;
    }

    Value value() {
        Value v;
        const char c = peek();
        if (c == '{') {
            v.kind = Value::Kind::Object;
            ++i_;
            // The empty object is handled before the loop, which demands a key on every pass; a
            // comma before the closing brace therefore fails in text().
            if (peek() == '}') {
                ++i_;
                return v;
            }
            for (;;) {
                const std::string key = text();
                expect(':');
                // A repeated key overwrites the earlier member, so the last one wins.
                v.object[key] = value();
                if (peek() == ',') {
                    ++i_;
                    continue;
                }
                expect('}');
                return v;
            }
        }
        if (c == '[') {
            v.kind = Value::Kind::Array;
            ++i_;
            if (peek() == ']') {
                ++i_;
                return v;
            }
            for (;;) {
                v.array.push_back(value());
                if (peek() == ',') {
                    ++i_;
                    continue;
                }
                expect(']');
                return v;
            }
        }
        if (c == '"') {
            v.kind = Value::Kind::String;
            // The opening quote is still unread here, because text() consumes both quotes itself.
            v.string = text();
            return v;
        }
        if (word("true")) {
            v.kind = Value::Kind::Bool;
            v.boolean = true;
            return v;
        }
        if (word("false")) {
            v.kind = Value::Kind::Bool;
            return v;
        }
        if (word("null")) return v;
        const char* start = s_.c_str() + i_;
        char* end = nullptr;
        // Numbers are the fallback once no other form matched. For "-1.5e3," strtod yields -1500
        // and end lies 6 characters on, so the offset stops at the comma.
        v.number = std::strtod(start, &end);
        if (end == start) fail("not a value");
        v.kind = Value::Kind::Number;
        i_ += static_cast<std::size_t>(end - start);
        return v;
    }

    std::string text() {
        expect('"');
        std::string out;
        // Reads the characters directly rather than through peek(), which would drop blanks inside
        // the string.
        while (i_ < s_.size() && s_[i_] != '"') {
            char c = s_[i_++];
            if (c == '\\') {
                if (i_ >= s_.size()) fail("unfinished escape");
                const char e = s_[i_++];
                switch (e) {
                case '"': case '\\': case '/': c = e; break;
                case 'b': c = '\b'; break;
                case 'f': c = '\f'; break;
                case 'n': c = '\n'; break;
                case 'r': c = '\r'; break;
                case 't': c = '\t'; break;
                case 'u': {
                    if (i_ + 4 > s_.size()) fail("short \\u escape");
                    const long code = std::strtol(s_.substr(i_, 4).c_str(), nullptr, 16);
                    if (code >= 0x80) fail("\\u escape beyond ASCII");
                    c = static_cast<char>(code);
                    i_ += 4;
                    break;
                }
                default: fail("unknown escape");
                }
            }
            out.push_back(c);
        }
        // The loop ends at a closing quote or at the end of the text; only the quote may be
        // stepped over.
        if (i_ >= s_.size()) fail("unfinished string");
        ++i_;
        return out;
    }

    std::string s_;
    // Offset of the next unread character, also quoted in error messages.
    std::size_t i_ = 0;
};

// Read a JSON document from a file.
inline Value read_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("json: cannot open " + path);
    std::stringstream ss;
    // An empty file leaves an empty string, which the reader rejects with "unexpected end".
    ss << in.rdbuf();
    return Reader(ss.str()).document();
}

}  // namespace qxtest::json
