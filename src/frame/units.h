// units.h - numbered output units, as the library's log, error file and dumps use them.
//
//   0 standard error, 5 standard input, 6 standard output (always connected)
//   21 the log file (connected by the mixture loading at print level 1 or more)
//   34 the numbered error file (connected while the print level is negative)
//   any other number: a file the caller connected with qx_openunit
//
// Writing to a unit that is not connected writes nothing.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "fortfmt.h"

namespace qx::io {

bool connected(int unit);
// Connect unit to an already open stream (the library keeps ownership when owned).
bool connect(int unit, std::FILE* f, bool owned);
// Close and disconnect a unit (standard streams are only disconnected, never closed).
void close_unit(int unit);

// Write one complete line (a newline is added), or finish an open line first.
void write_line(int unit, std::string_view line);
// Write text without ending the line (a "$" record).
void write_open(int unit, std::string_view text);
// Write the records of one formatted WRITE.
void write_records(int unit, const fort::Records& r);
void write_fmt(int unit, std::string_view fmt, std::initializer_list<fort::Arg> args);
void write_free(int unit, std::initializer_list<fort::Arg> args);
void flush(int unit);

// Read the next line of a unit connected for reading (without its newline).
// Returns false at the end of the file or when the unit cannot be read.
bool read_line(int unit, std::string& line);

// Create a file exclusively (never over an existing file, never through a symbolic link),
// or, with truncate, open it for writing from its start without following a link.
std::FILE* open_new_file(const std::string& name, bool exclusive);
// Create a new file under name, or, when that name is taken, under the first free name of
// name_2, name_3, ... (up to name_999); nullptr when none can be created.
std::FILE* create_free_file(const std::string& name);

// Local date and time: "dd.mm.yyyy  hh:mm:ss", and the time of day as hhmmss.sss.
std::string date_time_text();
std::string time_of_day_ms();

}  // namespace qx::io
