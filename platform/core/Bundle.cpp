/*
 * Finds the folder that holds the program's resources, reads its information dictionary once in
 * the constructor, and answers lookups from memory afterwards. Bundle::main() asks the system for
 * the running executable, searches outward from it, and hands both paths to create(); the lookups
 * then read only what the constructor stored. A failure at any step leaves empty paths or an empty
 * dictionary rather than an error, so callers test for empty results.
 */
#include "platform/core/Bundle.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PropertyList.h"

#include <fmt/core.h>

#include <cstdlib>
#include <system_error>

namespace pf {

namespace {

constexpr const char* infoFileName = "Info.plist";

std::filesystem::path runningExecutable()
{
    // The error overload keeps a failed read from throwing; the empty path it gives then rules out
    // both searches that start from the executable.
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

bool holdsInfo(const std::filesystem::path& folder)
{
    // A folder that cannot be examined counts as holding no dictionary, so the search goes on.
    std::error_code error;
    return !folder.empty() && std::filesystem::is_regular_file(folder / infoFileName, error);
}

std::filesystem::path locateResources(const std::filesystem::path& executable)
{
    if (const char* named = std::getenv("ORVANE_RESOURCES"); named && *named && holdsInfo(named))
        return named;
    // An installed program keeps its resources in <prefix>/share/orvane/resources, beside <prefix>/bin.
    if (auto installed = executable.parent_path().parent_path() / "share" / "orvane" / "resources";
        !executable.empty() && holdsInfo(installed))
        return installed;
    // A built tree keeps its resources (the reference store among them) in build/resources; a source tree's data/
    // folder stands in when nothing was built there.
    for (auto folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (holdsInfo(folder / "resources"))
            return folder / "resources";
        if (holdsInfo(folder / "data"))
            return folder / "data";
        // The parent of the root is the root itself, so without this stop an absolute path would
        // loop forever.
        if (folder == folder.root_path())
            break;
    }
    return {};
}

}

Bundle::Bundle(std::filesystem::path resourcesFolder, std::filesystem::path executablePath)
    : m_resourcesFolder(std::move(resourcesFolder))
    , m_executablePath(std::move(executablePath))
{
    // Joining an empty folder with the file name would give a relative path, and a dictionary in
    // the working directory would be read.
    if (m_resourcesFolder.empty())
        return;
    auto infoPath = m_resourcesFolder / infoFileName;
    if (!fileExists(infoPath))
        return;
    auto bytes = readFile(infoPath);
    // A read error travels on as a failed parse, so the one check below covers an unreadable file,
    // damaged content and a root that is not a dictionary.
    auto info = bytes.isError() ? Result<PropertyList>(bytes.error()) : PropertyList::parse(bytes.value());
    const PropertyList::Dictionary* dictionary = info.isError() ? nullptr : info.value().asDictionary();
    if (!dictionary) {
        console(fmt::format(
            "The information dictionary {} is damaged; the program's facts read as unknown.", infoPath.string()));
        return;
    }
    // Keys whose value is not a text are kept with an empty optional, so hasInfoValue() still
    // reports them while infoString() gives nothing.
    for (const auto& [key, value] : *dictionary) {
        if (const auto* text = value.asString())
            m_info.emplace(key, *text);
        else
            m_info.emplace(key, std::nullopt);
    }
}

Bundle::~Bundle() = default;

std::shared_ptr<const Bundle> Bundle::main()
{
    static const std::shared_ptr<const Bundle> s_main = [] {
        auto executable = runningExecutable();
        return create(locateResources(executable), executable);
    }();
    return s_main;
}

std::shared_ptr<const Bundle> Bundle::create(
    std::filesystem::path resourcesFolder, std::filesystem::path executablePath)
{
    // std::make_shared could not reach the protected constructor, hence the plain new.
    return std::shared_ptr<const Bundle>(new Bundle(std::move(resourcesFolder), std::move(executablePath)));
}

std::filesystem::path Bundle::pathForResource(std::string_view relativePath) const
{
    return m_resourcesFolder / relativePath;
}

std::optional<std::string> Bundle::infoString(std::string_view key) const
{
    auto found = m_info.find(key);
    return found == m_info.end() ? std::nullopt : found->second;
}

bool Bundle::hasInfoValue(std::string_view key) const
{
    return m_info.find(key) != m_info.end();
}

std::optional<Date> Bundle::executableCreationDate() const
{
    if (m_executablePath.empty())
        return std::nullopt;
    auto dates = fileDates(m_executablePath);
    if (dates.isError())
        return std::nullopt;
    return dates.value().created ? dates.value().created : dates.value().modified;
}

}
