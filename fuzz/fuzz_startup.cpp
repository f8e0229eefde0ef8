// fuzz_startup.cpp - the start-up with any identifiers, count, composition, preset and
// reference fluid, and the Python module's start-up behind it: neither ends the process,
// and each leaves either its mixture loaded or nothing.
//
// Input: bytes for the preset, the correlation and set, reinit, the count, the composition
// and the reference identifier, then the identifier text.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/gendat_inc.h"
#include "fuzz_common.h"
#include "qxlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qxfuzz::Bytes in(data, size);
    qxfuzz::reset_library();
    const int methods[] = {1, 2, 3, 5, 7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                           21, 22, 23, 24, 25, 0, -1};
    const int method = methods[in.byte() % std::size(methods)];
    const int eqs[] = {5201, 5202, 5203, 4005, 0};
    const int mbwreq = eqs[in.byte() % std::size(eqs)];
    const int mbwrset = in.in(-1, 4);
    const int reinit = in.byte() % 4 == 0 ? 1 : 0;
    const int ncomp = in.in(-3, 80);
    std::vector<double> z(75);
    for (double& x : z) {
        const int k = in.byte();
        x = k < 200 ? k / 100.0 : (k < 230 ? -1.0 : (k < 250 ? 0.0 : NAN));
    }
    const char* refs[] = {"C3", "C1", "C2", "N2", "O2", "NC4", "IC4", "R134a", "XX", ""};
    const std::string ref = refs[in.byte() % std::size(refs)];
    const bool python = in.byte() % 2 == 1;
    const std::string uid = in.rest();
    if (python) {
        // The Python start-up takes nc entries of its caller's array.
        const int nc = ncomp < 0 ? 0 : ncomp;
        std::vector<double> zc(z.begin(), z.begin() + std::min<int>(nc, 75));
        zc.resize(static_cast<std::size_t>(nc));
        pyqxlib_init(&nc, uid.data(), static_cast<int>(uid.size()), zc.data());
    } else {
        qxlib_init(uid.data(), static_cast<int>(uid.size()), &ncomp, z.data(), &method, &mbwreq,
                   &mbwrset, ref.data(), static_cast<int>(ref.size()), &reinit);
    }
    qxfuzz::check_invariants(python ? "pyqxlib_init" : "qxlib_init");
    // The state the start-up left serves the calls after it.
    std::vector<double> zz(75, 0.0);
    const int nc = qx::gd_gendat.gd_nc;
    for (int i = 0; i < nc; ++i) zz[i] = 1.0 / nc;
    const double t = 260.0, p = 3.0e6;
    const int liquid = 1;
    qx_enthalpy(&t, &p, zz.data(), &liquid);
    qx_density(&t, &p, zz.data(), &liquid);
    qxfuzz::check_invariants("qx_enthalpy after the start-up");
    return 0;
}
