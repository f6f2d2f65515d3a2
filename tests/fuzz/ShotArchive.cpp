// Shot archives received from nearby devices, unpacked within the import's limits into a scratch folder.

#include "tests/fuzz/FuzzInput.h"

#include "app/gallery/ShotZip.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto scratch = std::filesystem::temp_directory_path() / ("orvane-fuzz-zip-" + std::to_string(::getpid()));
    std::error_code error;
    std::filesystem::create_directories(scratch, error);
    auto archive = scratch / "input.zip";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    orv::UnzipLimits limits;
    limits.maximumTotalBytes = 8u << 20;
    (void)orv::unzipInto(archive, scratch / "out", {}, limits);
    std::filesystem::remove_all(scratch / "out", error);
    return 0;
}
