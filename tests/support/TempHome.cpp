#include "tests/support/TempHome.h"

#include <cstdlib>
#include <system_error>

namespace test {

TempHome::TempHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    m_path = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
    if (const char* previous = std::getenv("ORVANE_HOME"))
        m_previous = previous;
    ::setenv("ORVANE_HOME", m_path.c_str(), 1);
}

TempHome::~TempHome()
{
    if (m_previous)
        ::setenv("ORVANE_HOME", m_previous->c_str(), 1);
    else
        ::unsetenv("ORVANE_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}
