// Movie files as the gallery takes them in (a received or restored clip): its length and thumbnail frame read
// through the gallery's movie services, and its sound track as the movie page plays it.

#include "tests/fuzz/FuzzInput.h"

#include "app/videoedit/VideoEditServices.h"
#include "platform/core/FileSystem.h"
#include "platform/media/MovieReader.h"
#include "tests/support/TempHome.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const auto file = test::processScratch("fuzz") / "movie.mp4";
    if (pf::writeFileAtomically(file, std::span<const std::uint8_t>(data, size)).isError())
        std::abort();
    (void)orv::movieDuration(file);
    (void)orv::movieFrame(file, 0.5);
    (void)media::MovieReader::readSound(file, 48000, 2);
    return 0;
}
