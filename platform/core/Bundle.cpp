#include "platform/core/Bundle.h"

#include "platform/core/Console.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>

namespace pf {

namespace {

constexpr const char* infoFileName = "Info.json";

std::filesystem::path runningExecutable()
{
    std::error_code error;
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

bool holdsInfo(const std::filesystem::path& folder)
{
    std::error_code error;
    return !folder.empty() && std::filesystem::is_regular_file(folder / infoFileName, error);
}

std::filesystem::path locateResources(const std::filesystem::path& executable)
{
    if (const char* named = std::getenv("ORVANE_RESOURCES"); named && *named && holdsInfo(named))
        return named;
    for (auto folder = executable.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (holdsInfo(folder / "data"))
            return folder / "data";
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
    if (m_resourcesFolder.empty())
        return;
    auto infoPath = m_resourcesFolder / infoFileName;
    std::ifstream file(infoPath, std::ios::binary);
    if (!file)
        return;
    std::stringstream text;
    text << file.rdbuf();
    auto info = nlohmann::json::parse(text.str(), nullptr, false);
    if (info.is_discarded() || !info.is_object()) {
        console(fmt::format("The information dictionary {} is damaged; the program's facts read as unknown.",
            infoPath.string()));
        return;
    }
    for (const auto& [key, value] : info.items()) {
        if (value.is_string())
            m_info.emplace(key, value.get<std::string>());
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

std::shared_ptr<const Bundle> Bundle::create(std::filesystem::path resourcesFolder, std::filesystem::path executablePath)
{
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
    struct statx status {};
    if (::statx(AT_FDCWD, m_executablePath.c_str(), 0, STATX_BTIME | STATX_MTIME, &status) != 0)
        return std::nullopt;
    auto seconds = [](const statx_timestamp& time) { return double(time.tv_sec) + double(time.tv_nsec) / 1e9; };
    if (status.stx_mask & STATX_BTIME)
        return Date::fromSecondsSince1970(seconds(status.stx_btime));
    if (status.stx_mask & STATX_MTIME)
        return Date::fromSecondsSince1970(seconds(status.stx_mtime));
    return std::nullopt;
}

}
