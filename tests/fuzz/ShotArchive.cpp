// Shot archives received from nearby devices, taken in by the gallery's import as the receiving device does: unpacked
// within the import's limits, its shot files placed in the media folder and each property list read back into a
// shot. The import must answer exactly once for every archive.

#include "tests/fuzz/FuzzInput.h"

#include "app/gallerydata/ShotZip.h"
#include "platform/core/FileSystem.h"
#include "tests/app/gallerydata/GalleryFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

// A gallery in a fresh home; replaced now and then so the shots taken in do not pile up.
class Gallery : public test::GalleryFixture {
public:
    void TestBody() override { }

    void import(std::span<const std::uint8_t> bytes)
    {
        auto received = home.path() / "received.zip";
        if (pf::writeFileAtomically(received, bytes).isError())
            std::abort();
        int answers = 0;
        handler->tryUnzipppingThis(received, [&](bool) { ++answers; });
        loop.advance(0.2);
        if (answers != 1) {
            std::fprintf(stderr, "the import answered %d times\n", answers);
            std::abort();
        }
    }

    const std::filesystem::path& homeFolder() const { return home.path(); }
};

// The gallery is never destroyed at exit, when the run loop and the store it holds may already be gone; only its
// home folder is removed then.
Gallery* gallery = nullptr;

void removeHome()
{
    std::error_code error;
    if (gallery)
        std::filesystem::remove_all(gallery->homeFolder(), error);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int taken = 0;
    if (!gallery)
        std::atexit(removeHome);
    if (!gallery || ++taken % 200 == 0) {
        delete gallery;
        gallery = new Gallery;
    }
    gallery->import(std::span<const std::uint8_t>(data, size));
    return 0;
}

#ifdef ORV_FUZZING
// Mutating an archive's bytes mostly breaks its checksums, and the import stops there. Most mutations therefore
// change one file inside the archive (or its name) and pack it again with the exporter's own packing, so the
// property lists and pictures of a shot are reached; the rest change the archive's bytes as they stand.

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    std::minstd_rand random(seed);
    if (random() % 4 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    static const auto scratch
        = std::filesystem::temp_directory_path() / ("orvane-fuzz-mutate-" + std::to_string(::getpid()));
    // Whichever way the mutation ends, its scratch folder goes.
    struct Scratch {
        const std::filesystem::path& path;
        ~Scratch()
        {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removed { scratch };
    std::error_code error;
    std::filesystem::remove_all(scratch, error);
    std::filesystem::create_directories(scratch / "files", error);
    if (pf::writeFileAtomically(scratch / "in.zip", std::span<const std::uint8_t>(data, size)).isError())
        return LLVMFuzzerMutate(data, size, maxSize);
    std::vector<std::filesystem::path> files;
    orv::UnzipLimits limits;
    limits.maximumTotalBytes = 4u << 20;
    auto unpacked = orv::unzipInto(scratch / "in.zip", scratch / "files",
        [&](const std::string& name) { files.push_back(scratch / "files" / name); });
    if (unpacked.isError() || files.empty())
        return LLVMFuzzerMutate(data, size, maxSize);

    auto& chosen = files[random() % files.size()];
    if (random() % 8 == 0) {
        // Another name: one of a shot's other kinds of file, or a file that is none.
        static const char* const names[] = { "1700000000.5.plist", "1700000000.5.png", "1700000000.5.m4v",
            "1700000000.5_thumb.png", "silhouettes.json", "notes.txt", "1700000000.5 copy.plist" };
        auto renamed = chosen.parent_path() / names[random() % std::size(names)];
        if (std::find(files.begin(), files.end(), renamed) == files.end()) {
            std::filesystem::rename(chosen, renamed, error);
            if (!error)
                chosen = renamed;
        }
    } else {
        auto content = pf::readFile(chosen);
        if (content.isError())
            return LLVMFuzzerMutate(data, size, maxSize);
        auto bytes = std::move(content).value();
        std::size_t length = bytes.size();
        bytes.resize(std::max<std::size_t>(length * 2, 64));
        length = LLVMFuzzerMutate(bytes.data(), length, bytes.size());
        bytes.resize(length);
        if (pf::writeFileAtomically(chosen, bytes).isError())
            return LLVMFuzzerMutate(data, size, maxSize);
    }
    if (orv::zipFiles(files, scratch / "out.zip", pf::Date { 1'700'000'000 }).isError())
        return LLVMFuzzerMutate(data, size, maxSize);
    auto packed = pf::readFile(scratch / "out.zip");
    if (packed.isError() || packed.value().size() > maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::copy(packed.value().begin(), packed.value().end(), data);
    return packed.value().size();
}
#endif
