// fuzz_parser.cpp - the token parser on any line: identifiers, integers and reals taken one
// after the other from any start place, into fields of any length, from the text alone or
// from further lines of a connected unit. The place only moves forward, a status is 0, 1 or
// 2, and a number whose status is not 0 is 0.
//
// Input: one byte for the line length, one for the start place, one for the field length,
// one choosing text only or a unit, then the text (the line, and further lines after it for
// the unit).
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "qxlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qxfuzz::Bytes in(data, size);
    qxfuzz::reset_library();
    const int line_len = in.byte();              // 0..255
    int pos = static_cast<int>(in.byte()) - 8;   // -8..247
    const int id_len = in.byte() % 100;          // 0..99
    const bool from_unit = in.byte() % 2 == 1;
    const std::string text = in.rest();
    int file = -1;
    if (from_unit) {
        std::ofstream("lines.txt", std::ios::binary) << text;
        file = 40;
        const int read = 0;
        int st = 0;
        qx_openunit(&file, "lines.txt", 9, &read, &st);
        if (st != 0) qxfuzz::fault("the line file did not open", "qx_openunit");
    }
    std::vector<char> line(static_cast<std::size_t>(line_len));  // exactly line_len places
    for (int i = 0; i < line_len; ++i) line[i] = i < static_cast<int>(text.size()) ? text[i] : ' ';
    std::vector<char> id(static_cast<std::size_t>(id_len));
    for (int step = 0; step < 64; ++step) {
        int status = -1;
        const int before = pos;
        double v = 0.0;
        switch (step % 4) {
            case 0: qx_getid(&file, line.data(), line_len, &pos, id.data(), id_len, &status); break;
            case 1: v = qx_getint(&file, line.data(), line_len, &pos, &status); break;
            case 2: v = qx_getdouble(&file, line.data(), line_len, &pos, &status); break;
            default: v = qx_getreal(&file, line.data(), line_len, &pos, &status); break;
        }
        if (status < 0 || status > 2) qxfuzz::fault("status outside 0..2", "the token parser");
        if (status != 0 && v != 0.0) qxfuzz::fault("a number with a status is not 0", "the token parser");
        if (!std::isfinite(v)) qxfuzz::fault("a number that is not finite", "the token parser");
        if (file < 0 && pos < before && before >= 1) qxfuzz::fault("the place moved back", "qx_getid");
        if (status == 1) break;
    }
    qxfuzz::check_invariants("the token parser");
    return 0;
}
