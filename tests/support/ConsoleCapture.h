#pragma once
// Collects the console lines printed while it lives, so a test can assert the messages it expects.

#include "platform/core/Console.h"

#include <mutex>
#include <string>
#include <vector>

namespace test {

class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view fragment) const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines; // Guarded by m_mutex.
    pf::ConsoleSink m_previous;
};

}
