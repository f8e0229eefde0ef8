// testutil.h - small fixtures shared by the GoogleTest programs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "qxlib.h"

namespace qxtest {

// Composition vector of 75 reals, its leading entries given.
using Comp = std::array<double, 75>;
inline Comp comp(std::initializer_list<double> v) {
    Comp z{};
    int i = 0;
    for (double x : v) z[i++] = x;
    return z;
}

// Stop level 0 and print level 0: reports are counted, nothing is written, the process goes
// on (the compiled-in stop level 1 would end it at the first report).
inline void quiet() {
    int zero = 0;
    qx_stop(&zero);
    qx_print(&zero);
}

// Load a mixture of n components named by ids.
inline void load(const std::string& ids, int n) {
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
}

// The latest error text without its trailing blanks.
inline std::string error_text() {
    char buf[60];
    qx_getstrerr(buf, sizeof buf);
    std::string s(buf, sizeof buf);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// A new, private directory under $TMPDIR (/tmp when it is not set); empty on failure.
inline std::filesystem::path make_scratch_dir() {
    const char* env = std::getenv("TMPDIR");
    std::string tmpl = (env != nullptr && *env != '\0') ? env : "/tmp";
    tmpl += "/qxtest.XXXXXX";
    if (::mkdtemp(tmpl.data()) == nullptr) return {};
    return tmpl;
}

// Runs the test in a private, freshly made working directory, so files the library writes
// (log, error files) land there and cannot collide.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = make_scratch_dir();
        ASSERT_FALSE(dir_.empty()) << "no scratch directory under $TMPDIR";
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_, old_;
};

inline std::vector<std::string> read_lines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The log file (QX_LOG...) in the working directory: its path, empty when there is none.
inline std::filesystem::path log_path() {
    for (const auto& e : std::filesystem::directory_iterator("."))
        if (e.path().filename().string().rfind("QX_LOG", 0) == 0) return e.path();
    return {};
}

}  // namespace qxtest
