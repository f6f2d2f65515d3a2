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

/// A folder made by makeTemporaryFolder, removed with all it holds when the object goes.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(TemporaryFolder&&) noexcept;
    TemporaryFolder& operator=(TemporaryFolder&&) = delete;
    TemporaryFolder(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path; // Empty once moved from.
};

class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::filesystem::path& path() const { return m_folder.path(); }

private:
    TemporaryFolder m_folder;
    std::optional<std::string> m_previous;
};

}
