/*
 * Swaps in a console sink that stores each line under a mutex, in place of handing it to the
 * previous sink.
 */
#include "tests/support/ConsoleCapture.h"

namespace test {

ConsoleCapture::ConsoleCapture()
{
    m_previous = pf::setConsoleSink([this](std::string_view line) {
        std::lock_guard lock(m_mutex);
        m_lines.emplace_back(line);
    });
}

ConsoleCapture::~ConsoleCapture()
{
    // The sink holds `this`, so it is replaced before the members go. Nested captures must end in
    // reverse order.
    pf::setConsoleSink(std::move(m_previous));
}

std::vector<std::string> ConsoleCapture::lines() const
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool ConsoleCapture::contains(std::string_view fragment) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& line : m_lines) {
        if (line.find(fragment) != std::string::npos)
            return true;
    }
    return false;
}

void ConsoleCapture::clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

}
