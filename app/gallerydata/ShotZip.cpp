#include "app/gallerydata/ShotZip.h"

#include "app/gallerydata/ShotZipPacking.h"

#include "platform/core/LoadedLibrary.h"

namespace orv {

namespace {

/// The module's function `name`; null (said once) when the module cannot be loaded.
void* packingCall(const char* name)
{
    // The module lies beside the platform's core library, where the build and the install both put it.
    return pf::loadedSymbol(
        pf::moduleBeside(reinterpret_cast<const void*>(&pf::loadedSymbol), ORV_SHOT_ARCHIVE_MODULE).c_str(), name,
        "no shot can be sent or received as an archive");
}

pf::Error noModule()
{
    return pf::Error { pf::ErrorCode::unavailable, "shot archives cannot be made or opened: their module is missing" };
}

}

pf::Result<void> zipFiles(
    const std::vector<std::filesystem::path>& files, const std::filesystem::path& archive, pf::Date modified)
{
    static auto* const pack = reinterpret_cast<decltype(&orv_zip_files)>(packingCall("orv_zip_files"));
    if (!pack)
        return noModule();
    pf::Result<void> result = noModule();
    pack(files, archive, modified, result);
    return result;
}

pf::Result<void> unzipInto(const std::filesystem::path& archive, const std::filesystem::path& folder,
    const std::function<void(const std::string& entryName)>& onFile, UnzipLimits limits)
{
    static auto* const unpack = reinterpret_cast<decltype(&orv_unzip_into)>(packingCall("orv_unzip_into"));
    if (!unpack)
        return noModule();
    pf::Result<void> result = noModule();
    unpack(archive, folder, onFile, limits, result);
    return result;
}

}
