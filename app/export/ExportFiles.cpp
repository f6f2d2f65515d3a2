#include "app/export/ExportFiles.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/core/Utf8.h"

#include <system_error>

namespace orv {

std::string safeFileName(const std::string& name)
{
    std::string safe;
    safe.reserve(name.size());
    for (unsigned char c : name)
        safe.push_back(c == '/' || c == '\\' || c < 0x20 || c == 0x7f ? '-' : static_cast<char>(c));
    if (safe.find_first_not_of('.') == std::string::npos)
        return "export";
    // File systems take names of up to 255 bytes, and a file is written under a longer hidden name first: a long
    // name is cut, on a whole character, before its extension.
    constexpr std::size_t longest = 240;
    if (safe.size() > longest) {
        auto dot = safe.rfind('.');
        std::string extension = dot != std::string::npos && safe.size() - dot <= 16 ? safe.substr(dot) : std::string();
        safe = std::string(pf::utf8Prefix(safe, longest - extension.size())) + extension;
    }
    return safe;
}

std::filesystem::path partialFileFor(const std::filesystem::path& target)
{
    return target.parent_path() / ("." + target.filename().string() + ".part");
}

int removeInterruptedExports()
{
    int removed = 0;
    auto names = pf::listDirectory(pf::temporaryFolder());
    if (names.isError())
        return 0;
    for (const auto& name : names.value()) {
        // Only this program's own hidden names (".<name>.part"): whatever else lies there is left alone.
        if (name.size() <= 6 || name[0] != '.' || !name.ends_with(".part"))
            continue;
        auto file = pf::temporaryFolder() / name;
        if (pf::isDirectory(file))
            continue;
        if (!pf::removeItem(file).isError())
            ++removed;
    }
    return removed;
}

pf::Result<void> replaceFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    if (error)
        return pf::fileError(error, "replace", to);
    return {};
}

pf::Result<void> writeJpeg(const gfx::Image& image, const std::filesystem::path& file, double quality)
{
    auto data = image.jpegData(quality);
    if (data.isError())
        return data.error();
    return pf::writeFileAtomically(file, data.value());
}

}
