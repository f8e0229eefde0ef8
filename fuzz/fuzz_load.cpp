// fuzz_load.cpp - the mixture loader on any identifier text and count, at any print level:
// a load either succeeds with exactly the named components (each a databank row, none
// twice) or leaves nothing loaded; what follows a load works on that state.
//
// Input: one byte for the print level, one for the count n (the count runs past 75 and
// below 0 too), the rest the identifier text.
#include <cstdint>
#include <string>

#include "databank/databank_inc.h"
#include "frame/flag_inc.h"
#include "frame/gendat_inc.h"
#include "fuzz_common.h"
#include "qxlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qxfuzz::Bytes in(data, size);
    qxfuzz::reset_library();
    const int levels[] = {0, 1, 3, -2};
    const int level = levels[in.byte() % 4];
    qx_print(&level);
    const int n = static_cast<int>(in.byte()) - 20;  // -20..235
    const std::string uid = in.rest();
    qx_init(uid.data(), static_cast<int>(uid.size()), &n);
    qxfuzz::check_invariants("qx_init");

    const auto& g = qx::gd_gendat;
    if (qx_errstat() == 0 && g.gd_nc != n) qxfuzz::fault("a load without error changed n", "qx_init");
    if (g.gd_nc != 0 && g.gd_nc != n) qxfuzz::fault("a part of a mixture loaded", "qx_init");
    for (int i = 1; i <= g.gd_nc; ++i) {
        bool in_databank = false;
        for (int row = 1; row <= qx::qxb_gendat.qxb_gd_nc && !in_databank; ++row)
            in_databank = qx::qxb_gendat.qxb_gd_ident(row).sv() == g.gd_ident(i).sv();
        if (!in_databank) qxfuzz::fault("a loaded identifier is in no databank row", "qx_init");
        for (int j = 1; j < i; ++j)
            if (g.gd_ident(j).sv() == g.gd_ident(i).sv())
                qxfuzz::fault("a component loaded twice", "qx_init");
    }

    // Work on the state the load left: a uniform composition.
    double z[75] = {};
    for (int i = 0; i < g.gd_nc; ++i) z[i] = 1.0 / g.gd_nc;
    const double t = 280.0, p = 2.0e6;
    const int vapour = 2;
    qx_molew(z);
    qx_enthalpy(&t, &p, z, &vapour);
    qx_norm(z);
    qxfuzz::check_invariants("qx_enthalpy after the load");
    return 0;
}
