/*
 * Sends every console line through one function, which hands it to the sink, writes it to a stream
 * or drops it. Sink and output share one mutex, held until the line is finished.
 */
#include "platform/core/Console.h"

#include "platform/core/Mutex.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace pf {

namespace {

struct ConsoleState {
    pf::Mutex mutex;
    ConsoleSink sink ORV_GUARDED_BY(mutex);
};

ConsoleState& state()
{
    static ConsoleState s_state;
    return s_state;
}

bool tracing()
{
    // Read once, at the first trace line that finds no sink; later changes to ORVANE_TRACE have no
    // effect.
    static const bool on = [] {
        const char* value = std::getenv("ORVANE_TRACE");
        return value && *value && std::string_view(value) != "0";
    }();
    return on;
}

void write(std::string_view line, bool always, std::FILE* stream = stdout)
{
    auto& s = state();
    pf::MutexLocker lock(s.mutex);
    // The sink runs with the mutex held, so it must not print to the console itself.
    if (s.sink) {
        s.sink(line);
        return;
    }
    if (!always && !tracing())
        return;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

}

void console(std::string_view line)
{
    write(line, false);
}

void notice(std::string_view line)
{
    write(line, true);
}

void warning(std::string_view line)
{
    write("warning: " + std::string(line), true, stderr);
}

ConsoleSink setConsoleSink(ConsoleSink sink)
{
    auto& s = state();
    pf::MutexLocker lock(s.mutex);
    std::swap(s.sink, sink);
    return sink;
}

}
