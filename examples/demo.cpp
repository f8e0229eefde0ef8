// demo.cpp - load a natural-gas mixture from the databank and print its component data.
#include <cstdio>
#include <string>

#include "frame/gendat_inc.h"
#include "qxlib.h"

// Sets the stop and print levels, loads seven components, then reads the library's global data
// directly for one row each; a failed load returns 1.
int main() {
    int zero = 0;
    qx_stop(&zero);
    qx_print(&zero);
    const std::string ids = "C1 C2 C3 NC4 NC5 N2 CO2";
    const int n = 7;
    qx_init(ids.data(), static_cast<int>(ids.size()), &n);
    if (qx_errstat() != 0) {
        char msg[60];
        qx_getstrerr(msg, sizeof msg);
        // The precision .60 stops printf at the buffer's end, so msg needs no terminating null.
        std::printf("loading failed: %.60s\n", msg);
        return 1;
    }
    const auto& g = qx::gd_gendat;
    std::printf("%-4s %-8s %-28s %9s %9s %11s %7s %12s\n", "pos", "id", "name", "M",
                "Tc/K", "Pc/Pa", "omega", "c/(m3/kmol)");
    for (int i = 1; i <= g.gd_nc; ++i) {
        // The std::string copies supply the null-terminated text %s needs.
        const std::string id(g.gd_ident(i).trimmed()), name(g.gd_name(i).trimmed());
        std::printf("%-4d %-8s %-28.28s %9.3f %9.3f %11.0f %7.4f %12.4e\n", i, id.c_str(),
                    name.c_str(), g.gd_mw(i), g.gd_tc(i), g.gd_pc(i), g.gd_acf(i),
                    g.gd_volsubstr(i));
    }
    return 0;
}
