#include "tests/support/TempHome.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>

namespace test {

std::filesystem::path makeTemporaryFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder " + pattern);
    return pattern;
}

namespace {

// The process's scratch folders by kind, removed when the process's statics are destroyed.
class Scratches {
public:
    ~Scratches()
    {
        std::error_code ignored;
        for (const auto& [kind, folder] : m_folders)
            std::filesystem::remove_all(folder, ignored);
    }
    const std::filesystem::path& folder(const std::string& kind)
    {
        std::lock_guard lock(m_lock);
        auto found = m_folders.find(kind);
        if (found == m_folders.end())
            found = m_folders.emplace(kind, makeTemporaryFolder("orvane-" + kind + "-")).first;
        return found->second;
    }

private:
    std::mutex m_lock;
    std::map<std::string, std::filesystem::path> m_folders;
};

}

const std::filesystem::path& processScratch(const std::string& kind)
{
    static Scratches scratches;
    return scratches.folder(kind);
}

TempHome::TempHome()
    : m_path(makeTemporaryFolder("orvane-test-"))
{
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
