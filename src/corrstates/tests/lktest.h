// lktest.h - fixtures of the Lee-Kesler tests: compositions and the equilibrium checks of
// the front-end tests, and a mixture loaded with the Lee-Kesler method.
#pragma once

#include <string>

#include "front/tests/eqtest.h"
#include "qxlib.h"
#include "testutil.h"

namespace lktest {

using qxtest::Comp;
using qxtest::comp;

inline int count_ids(const std::string& ids) {
    int n = 1;
    for (char c : ids) n += c == ' ';
    return n;
}

// Load the mixture with stop and print level 0; method 24 for property numbers 2 to 7,
// and for 1 too unless `keep_srk` (the start-up preset of method 24 keeps SRK there).
inline void load_lk(const std::string& ids, bool keep_srk = false) {
    qxtest::quiet();
    qxtest::load(ids, count_ids(ids));
    const int lk = 24;
    for (int opt = keep_srk ? 2 : 1; opt <= 5; ++opt) qx_method(&opt, &lk);
    qx_reseterrstat();
}

}  // namespace lktest
