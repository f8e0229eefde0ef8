// abi.h - helpers for the flat routine interface: text arguments and caller arrays.
//
// Text crosses the interface as (pointer, length) and is never assumed to end in a zero
// byte. Every copy into a caller's field goes through put_text, which cuts to the field's
// length or pads it with blanks.
#pragma once

#include <algorithm>
#include <string_view>

namespace qx {

// The caller's text as a view of exactly len characters (empty for a null pointer or a
// length below 1).
inline std::string_view text_arg(const char* s, int len) {
    if (s == nullptr || len <= 0) return {};
    return std::string_view(s, static_cast<std::size_t>(len));
}

// Copy src into the caller's field dst of dst_len characters: cut, or pad with blanks.
inline void put_text(char* dst, int dst_len, std::string_view src) {
    if (dst == nullptr || dst_len <= 0) return;
    const int n = std::min<int>(dst_len, static_cast<int>(src.size()));
    std::copy_n(src.data(), n, dst);
    std::fill(dst + n, dst + dst_len, ' ');
}

// Blank-padded comparison of two texts: trailing blanks carry no meaning.
inline std::string_view rtrim(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
    return s.substr(0, n);
}
inline bool padded_equal(std::string_view a, std::string_view b) { return rtrim(a) == rtrim(b); }

}  // namespace qx
