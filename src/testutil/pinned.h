// pinned.h - recording and checking self-generated regression values: named cases, each a
// set of named blocks of numbers, written to and read from a JSON file.
//
// Keys that begin with '#' hold counts (iterations, passes, error counts, flags) and must
// come back exactly; every other value to 1e-12 relative, with a floor of 1e-15 of the
// largest entry of its block for entries near zero.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "json.h"

namespace qxtest::pinned {

inline constexpr double REL = 1e-12;
inline constexpr double BLOCK_FLOOR = 1e-15;

using Record = std::map<std::string, std::vector<double>>;

struct Outcome {
    std::string name;
    Record record;
};

inline void write_json(const std::string& path, const std::vector<Outcome>& runs,
                       const std::string& note) {
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr) << path;
    std::fprintf(f, "{\n  \"note\": \"%s\",\n  \"cases\": {\n", note.c_str());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::fprintf(f, "    \"%s\": {", runs[i].name.c_str());
        std::size_t j = 0;
        for (const auto& [key, vals] : runs[i].record) {
            std::fprintf(f, "%s\n      \"%s\": [", j++ ? "," : "", key.c_str());
            for (std::size_t k = 0; k < vals.size(); ++k)
                std::fprintf(f, "%s%.17g", k ? ", " : "", vals[k]);
            std::fprintf(f, "]");
        }
        std::fprintf(f, "\n    }%s\n", i + 1 < runs.size() ? "," : "");
    }
    std::fprintf(f, "  }\n}\n");
    std::fclose(f);
}

inline bool close(double a, double b, double floor) {
    if (a == b) return true;
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    return std::fabs(a - b) <= REL * std::max(std::fabs(a), std::fabs(b)) + floor;
}

// How the entries of a block are compared: exactly (counts), or to REL relative with an
// absolute floor. By default the keys that begin with '#' are exact and the floor is
// BLOCK_FLOOR of the block's largest pinned entry.
struct Rules {
    std::function<bool(const std::string& key)> exact = [](const std::string& key) {
        return !key.empty() && key[0] == '#';
    };
    std::function<double(const Outcome& run, const std::string& key, std::size_t k,
                         double scale)>
        floor = [](const Outcome&, const std::string&, std::size_t, double scale) {
            return BLOCK_FLOOR * scale;
        };
};

// Every case of runs against the file: the same cases, the same blocks, every value.
inline void expect_as_pinned(const std::string& path, const std::vector<Outcome>& runs,
                             const Rules& rules = {}) {
    const auto doc = json::read_file(path);
    const auto& cases = doc["cases"];
    EXPECT_EQ(cases.size(), runs.size());
    for (const Outcome& run : runs) {
        SCOPED_TRACE(run.name);
        ASSERT_TRUE(cases.has(run.name)) << "no pinned values";
        const auto& pinned = cases[run.name];
        EXPECT_EQ(pinned.size(), run.record.size());
        for (const auto& [key, vals] : run.record) {
            SCOPED_TRACE(key);
            ASSERT_TRUE(pinned.has(key));
            const auto& pv = pinned[key];
            ASSERT_EQ(pv.size(), vals.size());
            double scale = 0.0;
            for (std::size_t k = 0; k < vals.size(); ++k)
                scale = std::max(scale, std::fabs(pv[k].num()));
            const bool exact = rules.exact(key);
            for (std::size_t k = 0; k < vals.size(); ++k) {
                if (exact)
                    EXPECT_EQ(vals[k], pv[k].num()) << "entry " << k;
                else
                    EXPECT_TRUE(close(vals[k], pv[k].num(), rules.floor(run, key, k, scale)))
                        << "entry " << k << ": " << vals[k] << " against " << pv[k].num();
            }
        }
    }
}

}  // namespace qxtest::pinned
