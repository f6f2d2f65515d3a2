#include "platform/core/Console.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace pf {

namespace {

struct ConsoleState {
    std::mutex mutex;
    ConsoleSink sink; // Guarded by mutex.
};

ConsoleState& state()
{
    static ConsoleState s_state;
    return s_state;
}

}

void console(std::string_view line)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.sink) {
        s.sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

ConsoleSink setConsoleSink(ConsoleSink sink)
{
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::swap(s.sink, sink);
    return sink;
}

}
