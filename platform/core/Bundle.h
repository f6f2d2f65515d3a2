#pragma once
// Bundle: the program's read-only resources and the information dictionary that names and versions it.

#include "platform/core/Date.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pf {

/// A folder of resources with an "Info.plist" information dictionary at its top, and the executable it belongs to.
/// Read once when made and never changed. Thread-safe.
class Bundle {
public:
    /// The program's own resources: the folder named by ORVANE_RESOURCES when it holds an information dictionary,
    /// else the installed "share/orvane/resources" of the prefix the executable is in, else the first "resources"
    /// (the build tree's) or "data" folder (the source tree's) beside the executable or above it that does.
    /// Located on first use.
    static std::shared_ptr<const Bundle> main();
    /// A bundle over a given folder; a missing or damaged information dictionary leaves the dictionary empty.
    static std::shared_ptr<const Bundle> create(
        std::filesystem::path resourcesFolder, std::filesystem::path executablePath);
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::filesystem::path& resourcesFolder() const { return m_resourcesFolder; }
    const std::filesystem::path& executablePath() const { return m_executablePath; }
    std::filesystem::path pathForResource(std::string_view relativePath) const;

    /// The dictionary's value for the key when it is a text; empty when it is absent or of another kind.
    std::optional<std::string> infoString(std::string_view key) const;
    bool hasInfoValue(std::string_view key) const;
    /// When the executable was made (its birth time where the file system records one, else its last change):
    /// the build date of the program. Empty when the file cannot be read.
    std::optional<Date> executableCreationDate() const;

protected:
    Bundle(std::filesystem::path resourcesFolder, std::filesystem::path executablePath);

private:
    std::filesystem::path m_resourcesFolder;
    std::filesystem::path m_executablePath;
    std::map<std::string, std::optional<std::string>, std::less<>> m_info; // Empty optional: a value of another kind.
};

}
