// Writes the seed inputs of the harnesses as the program itself makes them: a shot archive from the gallery's
// exporter, the remote messages as the sharing and the watching device put them on the wire, texts of each kind
// of field the user types into, a shared set-up file, movies from the movie writer, the stream encoder's frames, a
// session's frames and a saved look's archived curves. `fuzz_seeds <folder>` writes <folder>/<harness>/<name>;
// tests/fuzz/corpus holds its output (and, for readers of files no part of the program writes, such as ".cube"
// tables, the services' replies and ".acv" curves, samples of their published formats).

#include "app/cameradata/FramelineMarkings.h"
#include "app/capture/VIPhotoshopCurvesData.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/remote/RemoteMessages.h"
#include "app/shell/FileOperations.h"
#include "app/shell/SettingsEnumerations.h"
#include "platform/core/FileSystem.h"
#include "platform/core/KeyedArchive.h"
#include "platform/graphics/PixelBuffer.h"
#include "platform/media/MovieWriter.h"
#include "platform/net/PeerCredential.h"
#include "platform/net/PeerID.h"
#include "platform/net/PeerTransportInternal.h"
#include "streaming/P2PSessionDictKey.h"
#include "streaming/P2PVideoEncoder.h"
#include "streaming/VideoQuality.h"
#include "tests/app/cameradata/SetupFixture.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/fuzz/SessionFramesKeys.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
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
        handler->saveImage(picture(320, 180), picture(320, 180), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        drain();
        auto shot = handler->lastImageRecorded();
        if (!shot)
            return std::nullopt;
        if (movie) {
            // A movie shot packs its clip in place of the picture; the clip's bytes are not read by the import.
            shot->setRecordMovies(true);
            static constexpr char clip[] = "\0\0\0\x18"
                                           "ftypmp42\0\0\0\0"
                                           "mp42isom";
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
        { "shutter-refused.archive", fromSender(RemoteMessages::shutterRefused("the camera is set to movies")) },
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

// A set-up as the sharing button writes it: a camera, a lens bag, an extender and frame lines.
class SetupExport : public test::SetupFixture {
public:
    void TestBody() override { }

    bool writeTo(const std::filesystem::path& folder)
    {
        SetUp();
        m_package->initialLoad();
        m_package->switchCurrentCamera(test::fullFrameCamera());
        m_package->loadLenses("Anamorphic Primes 2x");
        m_package->loadExtender("e0000000-0000-4000-8000-000000000001");
        m_user->newFramelineMarkings()->setDefaultValues();
        auto written = m_package->currentSnapshotForSharing(m_home.path() / "share");
        if (!written)
            return false;
        auto bytes = pf::readFile(*written);
        return !bytes.isError() && write(folder / "shared.OrvaneData", bytes.value());
    }
};

std::shared_ptr<gfx::PixelBuffer> bars(int width, int height, int step)
{
    auto frame = gfx::PixelBuffer::create(width, height, gfx::PixelFormat::bgra32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = frame->planeData(0) + y * frame->bytesPerRow(0) + x * 4;
            pixel[0] = std::uint8_t(x * 255 / width);
            pixel[1] = std::uint8_t(step * 20);
            pixel[2] = std::uint8_t(y * 255 / height);
            pixel[3] = 255;
        }
    return frame;
}

// Short clips as the recorder and the movie joins write them, with sound and without.
bool writeMovies(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool ok = true;
    for (bool sound : { true, false }) {
        media::MovieSettings settings;
        settings.width = 64;
        settings.height = 36;
        settings.videoBitRate = 200000;
        settings.audio = sound;
        auto target = folder / (sound ? "clip-with-sound.mp4" : "clip.mp4");
        auto writer = media::MovieWriter::create(target, {}, settings);
        if (writer.isError())
            return false;
        for (int i = 0; i < 6; ++i) {
            ok = !writer.value()->appendVideo(*bars(64, 36, i), media::Time::seconds(i / 24.0)).isError() && ok;
            if (sound) {
                media::AudioSamples samples;
                samples.samples.assign(44100 / 24, std::int16_t(i * 500));
                ok = !writer.value()->appendAudio(samples, media::Time::seconds(i / 24.0)).isError() && ok;
            }
        }
        ok = !writer.value()->finish().isError() && ok;
    }
    return ok;
}

// The sharing device's encoder output, in the stream decoder harness's layout: the description's parameter sets,
// then the frames.
class EncodedFrames : public nearcast::P2PVideoEncoderDelegate, public std::enable_shared_from_this<EncodedFrames> {
public:
    void videoEncoderDidFinishEncodingVideo(
        nearcast::P2PVideoEncoder&, const std::shared_ptr<const nearcast::SampleBuffer>& sample) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_samples.push_back(sample);
        }
        m_changed.notify_all();
    }
    bool writeTo(const std::filesystem::path& path)
    {
        auto encoder = nearcast::P2PVideoEncoder::create(nearcast::VideoQuality::low, 16.0f / 9.0f);
        encoder->setVideoQuality(nearcast::VideoQuality::low);
        encoder->setDelegate(weak_from_this());
        encoder->startRunning();
        constexpr std::size_t wanted = 4;
        std::unique_lock lock(m_mutex);
        for (int step = 0; m_samples.size() < wanted && step < 400; ++step) {
            lock.unlock();
            encoder->encodeBuffer(bars(640, 360, step), nearcast::MediaTime { step, 30 });
            lock.lock();
            m_changed.wait_for(lock, std::chrono::milliseconds(50), [&] { return m_samples.size() >= wanted; });
        }
        encoder->stopRunning();
        if (m_samples.empty() || !m_samples.front()->formatDescription)
            return false;
        std::vector<std::uint8_t> bytes;
        auto withLength = [&](const std::vector<std::uint8_t>& part, int lengthBytes) {
            for (int i = lengthBytes - 1; i >= 0; --i)
                bytes.push_back(std::uint8_t(part.size() >> (8 * i)));
            bytes.insert(bytes.end(), part.begin(), part.end());
        };
        withLength(m_samples.front()->formatDescription->sequenceParameterSet, 2);
        withLength(m_samples.front()->formatDescription->pictureParameterSet, 2);
        for (const auto& sample : m_samples)
            withLength(sample->data, 4);
        return write(path, bytes);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::shared_ptr<const nearcast::SampleBuffer>> m_samples;
};

// A session's stream as a device pairing and then sending writes it: its invitation with a commitment, the
// answering random value, its reveal, a message and a small file.
bool writeSessionFrames(const std::filesystem::path& folder)
{
    auto frame = [](std::vector<std::uint8_t>& stream, net::FrameType type, std::span<const std::uint8_t> payload) {
        net::appendBigEndian32(stream, std::uint32_t(payload.size() + 1));
        stream.push_back(std::uint8_t(type));
        stream.insert(stream.end(), payload.begin(), payload.end());
    };
    auto dialler = net::PeerID::create("Camera A");
    auto invited = net::PeerID::create("Video Village");
    auto value = net::pairingValue();
    auto commitment = net::pairingCommitment(dialler.uniqueID(), test::sessionFramesInvitedKey, value);
    Dictionary invitation { { "service", "P2P-Stream" }, { "uniqueID", dialler.uniqueID() },
        { "displayName", dialler.displayName() },
        { "commitment", pf::PropertyList(pf::PropertyList::Data(commitment.begin(), commitment.end())) } };
    auto resource = pf::archiveRootObject(
        pf::PropertyList(Dictionary { { "id", 1 }, { "name", "1700000000.zip" }, { "size", 5 } }));
    std::vector<std::uint8_t> chunk { 0, 0, 0, 1, 'P', 'K', 3, 4, 0 };
    std::vector<std::uint8_t> end { 0, 0, 0, 1 };
    std::vector<std::uint8_t> pairing, session;
    // The first byte of an input says in what pieces the stream arrives.
    pairing.push_back(7);
    frame(pairing, net::FrameType::invite, pf::archiveRootObject(pf::PropertyList(invitation)).value());
    frame(pairing, net::FrameType::pairingValue, net::pairingValue());
    frame(pairing, net::FrameType::pairingReveal, value);
    frame(pairing, net::FrameType::accept,
        pf::archiveRootObject(pf::PropertyList(Dictionary {
                                  { "uniqueID", invited.uniqueID() }, { "displayName", invited.displayName() } }))
            .value());
    session.push_back(96);
    frame(session, net::FrameType::data, fromSender(orv::RemoteMessages::stop()));
    frame(session, net::FrameType::resourceBegin, resource.value());
    frame(session, net::FrameType::resourceChunk, chunk);
    frame(session, net::FrameType::resourceEnd, end);
    frame(session, net::FrameType::decline, {});
    return write(folder / "pairing.frames", pairing) && write(folder / "session.frames", session);
}

// Announcements as an advertiser sends them: one of a device named as usual, one of the longest name taken.
bool writeAnnouncements(const std::filesystem::path& folder)
{
    auto device = net::PeerID::create("Camera A");
    return write(folder / "announcement.archive", net::peerAnnouncement(device, "P2P-Stream", 50505))
        && write(folder / "longest-name.archive",
            net::peerAnnouncement(net::PeerID(std::string(256, 'n'), device.uniqueID()), "P2P-Stream", 65535));
}

// A look's curves as a saved look archives them (the file's own bytes, which no part of the program writes, are
// a curves file of four curves).
bool writeCurves(const std::filesystem::path& folder)
{
    std::vector<std::uint8_t> file { 0, 4, 0, 4 };
    const std::vector<std::vector<std::pair<int, int>>> curves {
        { { 0, 0 }, { 255, 255 } },
        { { 0, 0 }, { 140, 110 }, { 255, 255 } },
        { { 10, 0 }, { 255, 240 } },
        { { 0, 30 }, { 128, 128 }, { 255, 230 } },
    };
    for (const auto& curve : curves) {
        file.push_back(0);
        file.push_back(std::uint8_t(curve.size()));
        for (auto [output, input] : curve)
            for (int number : { output, input }) {
                file.push_back(std::uint8_t(number >> 8));
                file.push_back(std::uint8_t(number));
            }
    }
    auto curvesData = orv::VIPhotoshopCurvesData::createWithData(file);
    if (!curvesData)
        return false;
    auto archive = curvesData->archive();
    return !archive.isError() && write(folder / "look.archive", archive.value())
        && write(folder / "four-curves.acv", file);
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
    {
        SetupExport setups;
        ok = setups.writeTo(folder / "SetupFile") && ok;
    }
    ok = writeMovies(folder / "MovieFile") && ok;
    ok = std::make_shared<EncodedFrames>()->writeTo(folder / "StreamDecoder" / "low-quality.frames") && ok;
    ok = writeSessionFrames(folder / "SessionFrames") && ok;
    ok = writeAnnouncements(folder / "PeerAnnouncement") && ok;
    ok = writeCurves(folder / "PhotoshopCurves") && ok;
    return ok ? 0 : 1;
}
