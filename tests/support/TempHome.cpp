#include "tests/support/TempHome.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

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
    const std::filesystem::path& folder(const std::string& kind)
    {
        std::lock_guard lock(m_lock);
        auto found = m_folders.find(kind);
        if (found == m_folders.end())
            found = m_folders.emplace(kind, TemporaryFolder("orvane-" + kind + "-")).first;
        return found->second.path();
    }

private:
    std::mutex m_lock;
    std::map<std::string, TemporaryFolder> m_folders;
};

// The homes this process made. Background work a test leaves running can write into its home while the home is
// being removed, or after, bringing part of it back; what is left of them when the process ends is removed then,
// once that work has finished (the test programs finish it before their statics go).
class MadeHomes {
public:
    ~MadeHomes()
    {
        std::error_code ignored;
        for (const auto& home : m_homes)
            std::filesystem::remove_all(home, ignored);
    }
    void add(const std::filesystem::path& home)
    {
        std::lock_guard lock(m_lock);
        m_homes.push_back(home);
    }

private:
    std::mutex m_lock;
    std::vector<std::filesystem::path> m_homes;
};

MadeHomes& madeHomes()
{
    static MadeHomes s_homes;
    return s_homes;
}

}

const std::filesystem::path& processScratch(const std::string& kind)
{
    static Scratches scratches;
    return scratches.folder(kind);
}

TemporaryFolder::TemporaryFolder(const std::string& prefix)
    : m_path(makeTemporaryFolder(prefix))
{
}

TemporaryFolder::~TemporaryFolder()
{
    if (m_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

TemporaryFolder::TemporaryFolder(TemporaryFolder&& other) noexcept
    : m_path(std::exchange(other.m_path, {}))
{
}

TempHome::TempHome()
    : m_folder("orvane-test-")
{
    if (const char* previous = std::getenv("ORVANE_HOME"))
        m_previous = previous;
    ::setenv("ORVANE_HOME", path().c_str(), 1);
    madeHomes().add(path());
}

// The folder itself goes after this, with the member.
TempHome::~TempHome()
{
    if (m_previous)
        ::setenv("ORVANE_HOME", m_previous->c_str(), 1);
    else
        ::unsetenv("ORVANE_HOME");
}

}
