#include "app/export/ExportFiles.h"

#include "platform/core/FileSystem.h"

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
    return safe;
}

std::filesystem::path partialFileFor(const std::filesystem::path& target)
{
    return target.parent_path() / ("." + target.filename().string() + ".part");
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
