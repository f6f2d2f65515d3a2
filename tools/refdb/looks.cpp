// lookimages: writes the identity lookup image "lookup.png" and the shipped looks' images into a folder.
//   lookimages <output folder>

#include "app/cameradata/BuiltInLooks.h"
#include "platform/core/Console.h"

#include <fmt/core.h>

#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        pf::console("usage: lookimages <output folder>");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::error_code error;
    // With the error code passed in, a failure here does not throw, and the writes below still run
    // and report their own results.
    std::filesystem::create_directories(folder, error);
    auto write = [&](const gfx::Image& image, const std::string& stem) {
        auto written = image.writePng(folder / (stem + ".png"));
        if (written.isError())
            pf::console(fmt::format("lookimages: {}: {}", stem, written.error().message));
        return !written.isError();
    };
    bool ok = write(orv::identityLookupImage(), "lookup");
    // The call stands to the left of && so that it runs even when ok is already false; the other
    // way round, the first failure would skip all later looks.
    for (const auto& look : orv::builtInLooks())
        ok = write(orv::builtInLookImage(look.stem), look.stem) && ok;
    return ok ? 0 : 1;
}
