#pragma once
// The program's console: every line the program prints for its user or developer goes through here.

#include <functional>
#include <string_view>

namespace pf {

/// Writes one line to standard output. Thread-safe; lines from different threads never interleave.
void console(std::string_view line);

/// Replaces where console lines go (tests read them); an empty function restores standard output.
/// Returns the previous sink.
using ConsoleSink = std::function<void(std::string_view)>;
ConsoleSink setConsoleSink(ConsoleSink);

}
