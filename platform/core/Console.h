#pragma once
// The program's console: every line the program prints for its user or developer goes through here.

#include <functional>
#include <string_view>

namespace pf {

/// The program's trace: one line for its developer. Written to standard output only while the environment sets
/// ORVANE_TRACE (to anything but empty or "0"); a sink, when set, sees every line. Thread-safe; lines from
/// different threads never interleave.
void console(std::string_view line);

/// One line its user or operator needs (where the folders are, a setting that cannot be read, why no window
/// opened): always written, to standard output, or to the sink when one is set. Thread-safe.
void notice(std::string_view line);

/// A failure its developer or operator should see though the user may not (a file that could not be written or
/// removed, settings kept in memory): always written, as "warning: " and the line, to standard error, or to the sink
/// when one is set. Thread-safe.
void warning(std::string_view line);

/// Replaces where console lines go (tests read them); an empty function restores standard output.
/// Returns the previous sink.
using ConsoleSink = std::function<void(std::string_view)>;
ConsoleSink setConsoleSink(ConsoleSink);

}
