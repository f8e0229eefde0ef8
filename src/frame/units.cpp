// units.cpp - numbered output units over C streams.
//
// Routines (file order): the unit table, connect/close, writers, line reader, safe file
// creation, clock texts; exported qx_openunit, qx_closeunit.
#include "units.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <ctime>

#include "abi.h"
#include "constants.h"

namespace qx::io {
namespace {

// A slot is free exactly when f is null, so assigning a default UnitEntry releases it. A unit
// number sits in at most one slot, because connect drops the earlier entry first.
struct UnitEntry {
    int unit = -1;
    std::FILE* f = nullptr;
    bool owned = false;      // the library opened the stream and closes it
    bool line_open = false;  // the last write left its line open ("$")
};

constexpr int MAXUNITS = 64;
// The standard streams take three of the 64 slots, which leaves 61 for other units while those
// three stay connected.
std::array<UnitEntry, MAXUNITS> units_table;
bool standard_connected = false;

void connect_standard() {
    // The flag outlives the entries, so a standard unit that has been closed is not connected
    // again by the next lookup.
    if (standard_connected) return;
    standard_connected = true;
    units_table[0] = {UNIT_STDERR, stderr, false, false};
    units_table[1] = {UNIT_STDIN, stdin, false, false};
    units_table[2] = {UNIT_SCREEN, stdout, false, false};
}

// Lookups go through here, which sets up the standard streams on first use. The pointer refers to
// the table itself, so it goes stale once the unit is closed.
UnitEntry* find(int unit) {
    connect_standard();
    for (auto& e : units_table)
        if (e.f != nullptr && e.unit == unit) return &e;
    return nullptr;
}

}  // namespace

bool connected(int unit) { return find(unit) != nullptr; }

bool connect(int unit, std::FILE* f, bool owned) {
    if (f == nullptr) return false;
    // Closing first does three things: it ends any earlier connection of this number, frees its
    // slot for reuse, and, through find, fills the standard slots before the scan for a free one.
    close_unit(unit);
    for (auto& e : units_table) {
        if (e.f == nullptr) {
            e = {unit, f, owned, false};
            return true;
        }
    }
    // With a full table an owned stream is closed here, so the caller must not use or close it
    // after false.
    if (owned) std::fclose(f);
    return false;
}

void close_unit(int unit) {
    UnitEntry* e = find(unit);
    if (e == nullptr) return;
    // Without this a file whose last write was write_open would end in an unfinished line.
    if (e->line_open) std::fputc('\n', e->f);
    if (e->owned) std::fclose(e->f); else std::fflush(e->f);
    *e = UnitEntry{};
}

// Text goes straight after a line left open: write_open "ab" and then write_line "cd" gives the
// single line "abcd".
void write_line(int unit, std::string_view line) {
    UnitEntry* e = find(unit);
    if (e == nullptr) return;
    std::fwrite(line.data(), 1, line.size(), e->f);
    std::fputc('\n', e->f);
    e->line_open = false;
    if (unit == UNIT_STDERR || unit == UNIT_SCREEN) std::fflush(e->f);
}

void write_open(int unit, std::string_view text) {
    UnitEntry* e = find(unit);
    if (e == nullptr) return;
    std::fwrite(text.data(), 1, text.size(), e->f);
    e->line_open = true;
}

void write_records(int unit, const fort::Records& r) {
    for (std::size_t k = 0; k < r.lines.size(); ++k) {
        // Only the last record can stay open. With three lines and r.open set, k = 0 and 1 end in
        // newlines and k = 2 does not.
        if (r.open && k + 1 == r.lines.size()) write_open(unit, r.lines[k]);
        else write_line(unit, r.lines[k]);
    }
}

void write_fmt(int unit, std::string_view fmt, std::initializer_list<fort::Arg> args) {
    // Testing here spares the formatting work when the output would be dropped.
    if (!connected(unit)) return;
    write_records(unit, fort::format(fmt, args));
}

void write_free(int unit, std::initializer_list<fort::Arg> args) {
    if (!connected(unit)) return;
    write_line(unit, fort::free_format(args));
}

void flush(int unit) {
    if (UnitEntry* e = find(unit)) std::fflush(e->f);
}

bool read_line(int unit, std::string& line) {
    line.clear();
    UnitEntry* e = find(unit);
    if (e == nullptr) return false;
    // An int, not a char, keeps EOF distinct from a byte of value 255.
    int c;
    bool any = false;
    while ((c = std::fgetc(e->f)) != EOF) {
        any = true;
        if (c == '\n') return true;
        line.push_back(static_cast<char>(c));
    }
    // A last line without a newline still counts: "a\nb" gives "a", "b", then false. An empty line
    // returns true with empty text.
    return any;
}

std::FILE* open_new_file(const std::string& name, bool exclusive) {
    int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    // O_EXCL makes the open fail with EEXIST when the name is taken, which create_free_file relies
    // on; O_TRUNC empties an existing file instead.
    flags |= exclusive ? O_EXCL : O_TRUNC;
    const int fd = ::open(name.c_str(), flags, 0644);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "w");
    // The descriptor passes to the stream only when fdopen succeeds, so a failure must close it
    // here.
    if (f == nullptr) ::close(fd);
    return f;
}

std::FILE* create_free_file(const std::string& name) {
    for (int k = 1; k <= 999; ++k) {
        const std::string candidate = k == 1 ? name : name + "_" + std::to_string(k);
        std::FILE* f = open_new_file(candidate, true);
        // Only a taken name moves on to the next candidate; another error, such as a missing
        // directory, would recur for each name.
        if (f != nullptr || errno != EEXIST) return f;
    }
    return nullptr;
}

std::string date_time_text() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d  %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1,
                  tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string time_of_day_ms() {
    using namespace std::chrono;
    // Seconds and milliseconds come from one clock reading, so they belong to the same instant. A
    // count of 5123 ms since the epoch gives ms = 123.
    const auto now = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(now);
    const int ms = static_cast<int>(
        duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d.%03d", tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

}  // namespace qx::io

extern "C" {

// Connect unit iunit to a file of the caller's own: iomode 0 opens it for reading, any
// other value creates it (or writes it over from its start) for writing. The standard
// units 0, 5, 6 and the library's own 21 and 34 cannot be taken. status: 0 connected,
// 1 refused unit number, 2 the file could not be opened.
void qx_openunit(const int* iunit, const char* file, int file_len, const int* iomode,
                 int* status) {
    const int unit = *iunit;
    if (unit == qx::UNIT_STDERR || unit == qx::UNIT_STDIN || unit == qx::UNIT_SCREEN ||
        unit == qx::UNIT_LOG || unit == qx::UNIT_ERRFILE || unit < 0) {
        *status = 1;
        return;
    }
    // The copy supplies the terminating zero that open needs.
    const std::string name(qx::rtrim(qx::text_arg(file, file_len)));
    std::FILE* f = nullptr;
    if (*iomode == 0) {
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            f = ::fdopen(fd, "r");
            if (f == nullptr) ::close(fd);
        }
    } else {
        f = qx::io::open_new_file(name, false);
    }
    // Status 2 also covers a full unit table; connect has then already closed the stream.
    if (f == nullptr) {
        *status = 2;
        return;
    }
    *status = qx::io::connect(unit, f, true) ? 0 : 2;
}

// Flush, close and disconnect a unit the caller connected with qx_openunit.
void qx_closeunit(const int* iunit) {
    const int unit = *iunit;
    if (unit == qx::UNIT_STDERR || unit == qx::UNIT_STDIN || unit == qx::UNIT_SCREEN ||
        unit == qx::UNIT_LOG || unit == qx::UNIT_ERRFILE)
        return;
    qx::io::close_unit(unit);
}

}  // extern "C"
