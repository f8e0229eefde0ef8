// vec1.h - one-based, fixed-capacity storage and views.
//
// Component positions, property numbers, coefficient numbers and table rows count from 1
// throughout QXlib. These small types keep that convention in one place, so code reads
// `gd_tc(i)` or `ms_methsel(row, prop)` exactly as the tables are described, and nobody
// writes `x[i-1]`. Checked builds (QX_CHECKED, on unless NDEBUG) abort on an index outside
// the declared extent.
//
//   Vec1<T, N>      N values, index 1..N
//   Mat1<T, R, C>   R by C values, index (1..R, 1..C), column-major: the first index varies
//                   fastest, so column j is contiguous and col(j) hands it to a model as a
//                   pointer to its entry 1
//   Arr3<T, I, J, K> I by J by K values, index (1..I, 1..J, 1..K), first index fastest
//   Text<N>         a text field of N characters, blank-padded, all zero bytes at load
//   View1<T>        one-based view over caller memory of n values
#pragma once

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

#if !defined(NDEBUG) && !defined(QX_CHECKED)
#define QX_CHECKED 1
#endif

namespace qx {

[[noreturn]] inline void index_fault(long i, long lo, long hi) {
    std::fprintf(stderr, "QXlib internal fault: index %ld outside %ld..%ld\n", i, lo, hi);
    std::abort();
}

#ifdef QX_CHECKED
#define QX_INDEX(i, lo, hi) \
    do { if ((i) < (lo) || (i) > (hi)) ::qx::index_fault((i), (lo), (hi)); } while (0)
#else
#define QX_INDEX(i, lo, hi) do {} while (0)
#endif

template <class T, int N>
struct Vec1 {
    T v[N];

    constexpr T& operator()(int i) { QX_INDEX(i, 1, N); return v[i - 1]; }
    constexpr const T& operator()(int i) const { QX_INDEX(i, 1, N); return v[i - 1]; }
    constexpr T* data() { return v; }
    constexpr const T* data() const { return v; }
    static constexpr int size() { return N; }
    std::span<T, N> span() { return std::span<T, N>(v); }
    std::span<const T, N> span() const { return std::span<const T, N>(v); }
};

template <class T, int R, int C>
struct Mat1 {
    T v[R * C];

    constexpr T& operator()(int i, int j) {
        QX_INDEX(i, 1, R); QX_INDEX(j, 1, C);
        return v[(j - 1) * R + (i - 1)];
    }
    constexpr const T& operator()(int i, int j) const {
        QX_INDEX(i, 1, R); QX_INDEX(j, 1, C);
        return v[(j - 1) * R + (i - 1)];
    }
    // Column j, from its entry 1: what a model receives as "the MethSel column".
    constexpr T* col(int j) { QX_INDEX(j, 1, C); return &v[(j - 1) * R]; }
    constexpr const T* col(int j) const { QX_INDEX(j, 1, C); return &v[(j - 1) * R]; }
    constexpr T* data() { return v; }
    static constexpr int rows() { return R; }
    static constexpr int cols() { return C; }
};

template <class T, int I, int J, int K>
struct Arr3 {
    T v[I * J * K];

    constexpr T& operator()(int i, int j, int k) {
        QX_INDEX(i, 1, I); QX_INDEX(j, 1, J); QX_INDEX(k, 1, K);
        return v[((k - 1) * J + (j - 1)) * I + (i - 1)];
    }
    constexpr const T& operator()(int i, int j, int k) const {
        QX_INDEX(i, 1, I); QX_INDEX(j, 1, J); QX_INDEX(k, 1, K);
        return v[((k - 1) * J + (j - 1)) * I + (i - 1)];
    }
};

// Fixed text field. Blank-padded when written; all zero bytes when never written.
template <int N>
struct Text {
    char c[N];

    // Cut to N characters or pad with blanks.
    constexpr void set(std::string_view s) {
        int k = 0;
        for (; k < N && k < static_cast<int>(s.size()); ++k) c[k] = s[k];
        for (; k < N; ++k) c[k] = ' ';
    }
    constexpr std::string_view sv() const { return std::string_view(c, N); }
    // The field without its trailing blanks (and without trailing zero bytes).
    constexpr std::string_view trimmed() const {
        int n = N;
        while (n > 0 && (c[n - 1] == ' ' || c[n - 1] == '\0')) --n;
        return std::string_view(c, static_cast<std::size_t>(n));
    }
    static constexpr int size() { return N; }
};

template <class T>
struct View1 {
    T* p;
    int n;

    constexpr T& operator()(int i) const { QX_INDEX(i, 1, n); return p[i - 1]; }
    constexpr int size() const { return n; }
    std::span<T> span() const { return std::span<T>(p, static_cast<std::size_t>(n < 0 ? 0 : n)); }
};

template <class T>
constexpr View1<T> view1(T* p, int n) { return View1<T>{p, n}; }

}  // namespace qx
