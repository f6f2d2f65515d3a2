// artwork: draws the pictures, clips and places list the screens look up into a resources folder.
//   artwork <resources folder>

#include "tools/artwork/Drawings.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieWriter.h"

#include <fmt/core.h>

#include <filesystem>

namespace {

// Encodes one clip frame by frame. The first error ends the work and goes back to the caller, and
// in that case finish() is not reached; only a clip whose frames were all appended gets there.
pf::Result<void> writeClip(const artwork::Clip& clip, const std::filesystem::path& target)
{
    constexpr int framesPerSecond = 24;
    media::MovieSettings settings;
    settings.width = clip.width;
    settings.height = clip.height;
    settings.videoBitRate = 1500000;
    // A time scale of one tick a frame: the encoder shares the bit rate out per tick.
    settings.timescale = framesPerSecond;
    auto writer = media::MovieWriter::create(target, {}, settings);
    if (writer.isError())
        return writer.error();
    // The cast drops a partial frame: 0.99 seconds gives 23.76, so 23 frames.
    int count = int(clip.seconds * framesPerSecond);
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 lets the last frame reach exactly 1: with 48 frames, frame 47 is
        // drawn at 47/47. A single frame would divide by zero, so it is drawn at 0.
        auto buffer = gfx::PixelBuffer::fromImage(
            clip.frame(count > 1 ? double(i) / (count - 1) : 0), clip.width, clip.height, gfx::PixelFormat::bgra32);
        if (buffer.isError())
            return buffer.error();
        if (auto appended = writer.value()->appendVideo(
                *buffer.value(), media::Time::seconds(double(i) / framesPerSecond, framesPerSecond));
            appended.isError())
            return appended;
    }
    return writer.value()->finish();
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        pf::console("usage: artwork <resources folder>");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    bool ok = true;
    // A failure is printed and remembered but doesn't stop the run, so the remaining resources are
    // still written. Nothing sets ok back to true.
    auto report = [&](const std::string& what, const pf::Result<void>& result) {
        if (result.isError()) {
            pf::console(fmt::format("artwork: {}: {}", what, result.error().message));
            ok = false;
        }
    };
    // The error_code overload reports a failure without throwing; the code is dropped here, and
    // only the result of the write that follows reaches report.
    auto prepare = [&](const std::filesystem::path& target) {
        std::error_code error;
        std::filesystem::create_directories(target.parent_path(), error);
    };
    for (const auto& picture : artwork::pictures()) {
        auto target = folder / picture.path;
        prepare(target);
        auto image = picture.draw();
        // The comparison is case-sensitive: only ".jpg" gives a JPEG, any other extension a PNG.
        report(picture.path, target.extension() == ".jpg" ? image.writeJpeg(target, 0.9) : image.writePng(target));
    }
    for (const auto& clip : artwork::clips()) {
        auto target = folder / clip.path;
        prepare(target);
        report(clip.path, writeClip(clip, target));
    }
    auto bytes = artwork::places().serialize(pf::PropertyList::Format::xml);
    if (bytes.isError())
        report("newLocations.plist", bytes.error());
    else
        report("newLocations.plist", pf::writeFileAtomically(folder / "newLocations.plist", bytes.value()));
    return ok ? 0 : 1;
}
