#pragma once
// A fresh, empty home folder for one test: ORVANE_HOME points at it while the object lives. Scratch folders of a
// test process's own, gone when it ends.

#include <filesystem>
#include <optional>
#include <string>

namespace test {

/// Makes a fresh, empty folder under the system's temporary folder, its name `prefix` and six random letters; throws
/// when it cannot be made (a full disk, say), so that nothing is ever written or removed in place of it.
std::filesystem::path makeTemporaryFolder(const std::string& prefix);

/// A folder of this process's own for scratch files of one kind (a movie written once and read by several tests, say),
/// made on first use and removed with all it holds when the process ends normally.
const std::filesystem::path& processScratch(const std::string& kind);

class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::optional<std::string> m_previous;
};

}
