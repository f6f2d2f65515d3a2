// Writes the seed inputs of the harnesses as the program itself makes them: a shot archive from the gallery's
// exporter, the remote messages as the sharing and the watching device put them on the wire, and texts of each kind
// of field the user types into. `fuzz_seeds <folder>` writes <folder>/<harness>/<name>; tests/fuzz/corpus holds
// its output.

#include "app/gallerydata/PhotoMetadata.h"
#include "app/remote/RemoteMessages.h"
#include "app/shell/FileOperations.h"
#include "app/shell/SettingsEnumerations.h"
#include "platform/core/FileSystem.h"
#include "platform/core/KeyedArchive.h"
#include "streaming/P2PSessionDictKey.h"
#include "tests/app/gallerydata/GalleryFixture.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

using Dictionary = pf::PropertyList::Dictionary;
using nearcast::P2PSessionDictKey;

bool write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    auto written = pf::writeFileAtomically(path, bytes);
    if (written.isError()) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), written.error().message.c_str());
        return false;
    }
    return true;
}

bool writeText(const std::filesystem::path& path, std::string_view text)
{
    return write(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A gallery in a fresh home, saving one still as the shutter does and packing it as a nearby device receives it.
class ShotExport : public test::GalleryFixture {
public:
    void TestBody() override { }

    std::optional<std::vector<std::uint8_t>> archive(bool movie)
    {
        auto live = handler->currentMetaData();
        live->setCameraTitle("Large Format 4.5K");
        live->setLensTitle("Spherical Primes");
        live->setLensMM("35mm");
        live->setLatitude(51.5074);
        live->setLongitude(-0.1278);
        live->setSavedImageTitle(movie ? "Dolly in" : "Wide on the stairs");
        handler->saveImage(picture(320, 180), picture(320, 180), shell::WhereToSaveMedia::save_Orvane_Gallery, [] { });
        drain();
        auto shot = handler->lastImageRecorded();
        if (!shot)
            return std::nullopt;
        if (movie) {
            // A movie shot packs its clip in place of the picture; the clip's bytes are not read by the import.
            shot->setRecordMovies(true);
            static constexpr char clip[] = "\0\0\0\x18" "ftypmp42\0\0\0\0" "mp42isom";
            auto movie = shell::fullPathForItem(shot->movieName());
            auto written = pf::writeFileAtomically(movie, std::string_view(clip, sizeof clip - 1));
            if (written.isError())
                return std::nullopt;
            (void)shot->saveAsPlist();
        }
        auto zip = shot->zipUpFiles();
        if (!zip)
            return std::nullopt;
        auto bytes = pf::readFile(*zip);
        if (bytes.isError())
            return std::nullopt;
        return bytes.value();
    }
};

// As the watching device sends: the message alone under the custom data key.
std::vector<std::uint8_t> fromWatcher(const Dictionary& message)
{
    Dictionary packet { { P2PSessionDictKey::customData, pf::PropertyList(message) } };
    return pf::archiveRootObject(pf::PropertyList(packet)).value();
}

// As the sharing device sends: riding on a video frame.
std::vector<std::uint8_t> fromSender(const Dictionary& message)
{
    const std::vector<std::uint8_t> frame { 0, 0, 0, 1, 0x65, 0x88, 0x84, 0x00, 0x33, 0xff };
    Dictionary packet { { P2PSessionDictKey::videoBuffer, pf::PropertyList(frame) },
        { P2PSessionDictKey::aspectRatio, pf::PropertyList(16.0 / 9.0) },
        { P2PSessionDictKey::customData, pf::PropertyList(message) } };
    return pf::archiveRootObject(pf::PropertyList(packet)).value();
}

// Frame lines over a clear picture, as the sharing viewfinder flattens its overlay.
gfx::Image frameLines(int width, int height)
{
    std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            bool line = x == 4 || x == width - 5 || y == 4 || y == height - 5;
            if (line)
                for (int c = 0; c < 4; ++c)
                    rgba[(std::size_t(y) * width + x) * 4 + c] = 255;
        }
    return gfx::Image::fromRGBA(rgba.data(), width, height, width * 4);
}

bool writeRemoteMessages(const std::filesystem::path& folder)
{
    orv::RemoteReadouts readouts { "Large Format 4.5K Spherical Primes", "35mm", 1.4, "", 54.4 };
    orv::RemoteReadouts extended { "Large Format 4.5K Spherical Primes", "49mm", 1.96, "1.4x 49mm", 39.8 };
    auto overlay = orv::RemoteMessages::overlay(frameLines(96, 54));
    if (overlay.isError())
        return false;
    using orv::RemoteMessages;
    const std::pair<const char*, std::vector<std::uint8_t>> messages[] = {
        { "readouts.archive", fromSender(RemoteMessages::readouts(readouts)) },
        { "readouts-extender.archive", fromSender(RemoteMessages::readouts(extended)) },
        { "overlay.archive", fromSender(overlay.value()) },
        { "stop.archive", fromSender(RemoteMessages::stop()) },
        { "request.archive", fromWatcher(RemoteMessages::request()) },
        { "lens-up.archive", fromWatcher(RemoteMessages::lens(1)) },
        { "lens-down.archive", fromWatcher(RemoteMessages::lens(-1)) },
        { "take-picture.archive", fromWatcher(RemoteMessages::takePicture()) },
        { "remove.archive", fromWatcher(RemoteMessages::remove()) },
        { "ask-to-stream.archive", fromWatcher(orv::P2PAuthentication::requestToStreamVideo().packet()) },
        { "answer-to-stream.archive", fromWatcher(orv::P2PAuthentication::responseToReceiveVideo(true).packet()) },
    };
    bool ok = true;
    for (const auto& [name, bytes] : messages)
        ok = write(folder / name, bytes) && ok;
    return ok;
}

bool writeTypedTexts(const std::filesystem::path& folder)
{
    const std::pair<const char*, const char*> texts[] = {
        // The coordinate field, in each of its forms.
        { "coordinate-decimal.txt", "51.5074, -0.1278" },
        { "coordinate-hemispheres.txt", "51.5074\u00b0 N, 0.1278\u00b0 W" },
        { "coordinate-minutes-seconds.txt", "51\u00b030'26.5\"N 0\u00b07'39.9\"W" },
        { "coordinate-brackets.txt", " (-33.8688, 151.2093) " },
        { "coordinate-overflow.txt", "1e400, 0" },
        // The three-word search field.
        { "three-words.txt", "index.home.raft" },
        { "three-words-slashes.txt", "///index.home.raft" },
        // Number fields: decimal, whole, a list of focal lengths, a size in millimetres.
        { "number-decimal.txt", "+24.89" },
        { "number-whole.txt", "-120" },
        { "number-exponent.txt", "3.5e-2" },
        { "focal-lengths.txt", "18;25;32;40;50;75;100;135" },
        { "e-mail.txt", "first.last+shots@studio-one.example.co.uk" },
    };
    bool ok = true;
    for (const auto& [name, text] : texts)
        ok = writeText(folder / name, text) && ok;
    return ok;
}

}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    bool ok = true;
    {
        ShotExport gallery;
        for (bool movie : { false, true }) {
            auto archive = gallery.archive(movie);
            if (!archive) {
                std::fprintf(stderr, "the gallery could not export a shot\n");
                return 1;
            }
            ok = write(folder / "ShotArchive" / (movie ? "movie-shot.zip" : "shot.zip"), *archive) && ok;
        }
    }
    ok = writeRemoteMessages(folder / "RemoteMessages") && ok;
    ok = writeTypedTexts(folder / "TypedText") && ok;
    return ok ? 0 : 1;
}
