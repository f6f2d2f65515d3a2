// The exports of a feature's day: 300 distinct stills of photographic content in a gallery of 10,000 shots, as the
// four-shots-a-page shot list, the nine-a-page storyboard and a shot plan each. Reports the time, the files' size and
// the processor time of every thread, with the stills' print copies made as saving them makes them, and cold.

#include "app/export/DetailPortraitPDFCreator.h"
#include "app/export/LandscapePDFCreator.h"
#include "app/export/MapPDFCreator.h"
#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/PrintCopies.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/shell/FileOperations.h"
#include "platform/core/Environment.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MemoryPolicy.h"
#include "platform/graphics/Image.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int galleryShots = 10000;
constexpr int exportedShots = 300;
constexpr int distinctPictures = exportedShots; // Every shot its own still, as a day's shots are.

// A 1920x1080 picture with what a camera gives: smooth light, edges of objects and sensor noise, so it
// compresses as a photograph does rather than as flat colour.
gfx::Image photograph(unsigned seed)
{
    constexpr int w = 1920, h = 1080;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    // Sensor noise of about six levels: the sum of four uniform draws, near enough to a normal one and cheap to make
    // for the 300 stills.
    std::uint32_t state = seed * 2654435761u + 1;
    auto noise = [&state] {
        int sum = 0;
        for (int k = 0; k < 4; ++k) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            sum += int(state & 0xff);
        }
        return (sum - 510) * 6.0 / 147.8;
    };
    double fx = 1 + 3 * unit(random), fy = 1 + 3 * unit(random), phase = 6.28 * unit(random);
    struct Blob {
        double x, y, r, red, green, blue;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 40; i++)
        blobs.push_back({ w * unit(random), h * unit(random), 20 + 200 * unit(random), 255 * unit(random),
            255 * unit(random), 255 * unit(random) });
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            double u = double(x) / w, v = double(y) / h;
            double light = 0.5 + 0.5 * std::sin(fx * u * 6.28 + phase) * std::cos(fy * v * 6.28);
            double r = 40 + 150 * light, g = 60 + 120 * light * v, b = 90 + 100 * (1 - light) * u;
            for (const auto& blob : blobs) {
                double dx = x - blob.x, dy = y - blob.y;
                if (dx * dx + dy * dy < blob.r * blob.r) {
                    r = 0.4 * r + 0.6 * blob.red;
                    g = 0.4 * g + 0.6 * blob.green;
                    b = 0.4 * b + 0.6 * blob.blue;
                }
            }
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            auto channel = [&](double value) { return static_cast<uint8_t>(std::clamp(value + noise(), 0.0, 255.0)); };
            p[0] = channel(r);
            p[1] = channel(g);
            p[2] = channel(b);
            p[3] = 255;
        }
    }
    return gfx::Image::fromRGBA(rgba.data(), w, h, w * 4);
}

struct Gallery {
    std::shared_ptr<orv::GalleryHandler> handler;
    std::vector<std::shared_ptr<orv::PhotoMetadata>> exported;
};

// A home of its own, with 10,000 shots over 100 scenes; the first 300 have stills and thumbnails on disk.
Gallery& gallery()
{
    static Gallery made = [] {
        pf::markMainThread();
        auto path = std::filesystem::temp_directory_path() / ("orvane-export-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        // The 300 stills take more than a gigabyte: the home goes when the bench ends.
        static const std::filesystem::path home = path;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(home, ignored);
        });
        ::setenv("ORVANE_HOME", path.c_str(), 1);
        auto environment = orv::UserStoreEnvironment::standard();
        environment.isCloudEnabled = [] { return false; };
        Gallery g;
        g.handler = orv::GalleryHandler::create(orv::GalleryCoreDataManager::create(environment));
        g.handler->firstLoad();
        auto project = g.handler->fetchOrCreateProjectFolderWith("Feature");
        project->createSequence(1, 100);
        auto scenes = project->scenes();
        for (int i = 0; i < galleryShots; ++i) {
            auto shot = g.handler->metaDataClone(*g.handler->currentMetaData());
            shot->setTakenDate(1700000000.0 + i);
            shot->setSavedImageTitle("Shot " + std::to_string(i + 1) + " take 1");
            shot->setCameraTitle("Alexa 35");
            shot->setLensTitle("Signature Prime 40mm");
            // Taken on location, as a day's shots are: the shot plan prints their sun's path.
            shot->setLatitude(51.5 + 0.001 * (i % 100));
            shot->setLongitude(-0.12);
            shot->setFolder(scenes[static_cast<size_t>(i) % scenes.size()]);
            shot->setFolderOrder(i / 100);
            if (i < exportedShots)
                g.exported.push_back(shot);
        }
        (void)g.handler->coreDataManager()->saveContext();

        // The pictures are made on up to eight cores.
        std::vector<std::vector<uint8_t>> pngs(distinctPictures), thumbs(distinctPictures);
        std::vector<std::optional<std::vector<gfx::Color>>> palettes(distinctPictures);
        std::atomic<int> next { 0 };
        std::vector<std::thread> makers;
        for (unsigned t = 0; t < std::clamp(std::thread::hardware_concurrency(), 1u, 8u); t++)
            makers.emplace_back([&] {
                for (int i = next++; i < distinctPictures; i = next++) {
                    auto picture = photograph(static_cast<unsigned>(i + 1));
                    pngs[size_t(i)] = picture.pngData().value();
                    thumbs[size_t(i)] = picture.resized({ 340, 340.0 * 1080 / 1920 }).pngData().value();
                    palettes[size_t(i)] = orv::paletteOfImage(picture);
                }
            });
        for (auto& maker : makers)
            maker.join();
        for (int i = 0; i < exportedShots; ++i) {
            auto& shot = *g.exported[static_cast<size_t>(i)];
            (void)pf::writeFileAtomically(shell::fullPathForItem(shot.imageName()), pngs[i % distinctPictures]);
            (void)pf::writeFileAtomically(shell::fullPathForItem(shot.thumbName()), thumbs[i % distinctPictures]);
            // Saving a still keeps its palette with the shot, which the shot plan prints.
            if (const auto& colours = palettes[size_t(i % distinctPictures)])
                shot.setPaletteColors(*colours);
        }
        return g;
    }();
    return made;
}

// The print copies as saving the stills leaves them: made from the pixels being saved, once their file is written.
void makeCopies(Gallery& g)
{
    std::filesystem::remove_all(orv::printCopiesFolder());
    std::atomic<int> next { 0 };
    std::vector<std::thread> makers;
    for (unsigned t = 0; t < std::clamp(std::thread::hardware_concurrency(), 1u, 8u); t++)
        makers.emplace_back([&] {
            for (int i = next++; i < exportedShots; i = next++) {
                auto still = shell::fullPathForItem(g.exported[size_t(i)]->imageName());
                auto pixels = gfx::Image::readFile(still);
                if (!pixels.isError())
                    (void)orv::makePrintCopy(pixels.value(), still);
            }
        });
    for (auto& maker : makers)
        maker.join();
}

enum class Copies { made, cold };

// Each export of the 300 shots, with the print copies the saving of their stills makes, or cold: none yet, so the
// export reads every still and makes its copy.
template <typename Write> void exportOf300Stills(benchmark::State& state, Write write)
{
    // As the program's entry sets the heap up: a still's pixels come from the heap, not from pages mapped anew.
    pf::keepLargeAllocations();
    auto& g = gallery();
    const auto copies = Copies(state.range(0));
    double bytes = 0, processSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (copies == Copies::cold)
            std::filesystem::remove_all(orv::printCopiesFolder());
        else
            makeCopies(g);
        state.ResumeTiming();
        std::clock_t started = std::clock();
        auto written = write(g);
        if (written.isError()) {
            state.SkipWithError(written.error().message.c_str());
            return;
        }
        processSeconds += double(std::clock() - started) / CLOCKS_PER_SEC;
        state.PauseTiming();
        for (const auto& file : written.value()) {
            bytes += static_cast<double>(std::filesystem::file_size(file));
            if (const char* keep = std::getenv("ORVANE_BENCH_KEEP_PDF"))
                std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
            std::filesystem::remove(file);
        }
        state.ResumeTiming();
    }
    state.counters["MB"] = bytes / 1e6 / static_cast<double>(state.iterations());
    // The work of every thread, which is what the export costs a machine whatever its number of cores.
    state.counters["cpu_s"] = processSeconds / static_cast<double>(state.iterations());
    state.counters["cpu_ms_a_shot"] = 1000 * processSeconds / static_cast<double>(state.iterations()) / exportedShots;
}

using Files = pf::Result<std::vector<std::filesystem::path>>;

Files one(pf::Result<std::filesystem::path> written)
{
    if (written.isError())
        return written.error();
    return std::vector { written.value() };
}

void shotListOf300Stills(benchmark::State& state)
{
    exportOf300Stills(state, [](Gallery& g) {
        return one(orv::DetailPortraitPDFCreator::create(g.exported, std::string("Day 12"), [](auto&) {}));
    });
}
BENCHMARK(shotListOf300Stills)->Arg(int(Copies::made))->Arg(int(Copies::cold))->Unit(benchmark::kSecond)->Iterations(2);

void storyboardOf300Stills(benchmark::State& state)
{
    exportOf300Stills(state, [](Gallery& g) {
        return one(orv::LandscapePDFCreator::create(g.exported, std::string("Day 12"), [](auto&) {}));
    });
}
BENCHMARK(storyboardOf300Stills)
    ->Arg(int(Copies::made))
    ->Arg(int(Copies::cold))
    ->Unit(benchmark::kSecond)
    ->Iterations(2);

// A shot plan a shot, as a project's export writes them: one after another on the main thread.
void shotPlansOf300Stills(benchmark::State& state)
{
    exportOf300Stills(state, [](Gallery& g) -> Files {
        std::vector<std::filesystem::path> files;
        for (const auto& shot : g.exported) {
            auto written = orv::MapPDFCreator::create("", *shot, {});
            if (written.isError())
                return written.error();
            // The plans are named after their shots' folders: each is moved aside before the next is written.
            auto kept = written.value().parent_path() / ("plan-" + std::to_string(files.size()) + ".pdf");
            std::filesystem::rename(written.value(), kept);
            files.push_back(kept);
        }
        return files;
    });
}
BENCHMARK(shotPlansOf300Stills)
    ->Arg(int(Copies::made))
    ->Arg(int(Copies::cold))
    ->Unit(benchmark::kSecond)
    ->Iterations(2);

// What a shot's still costs the export, step by step on one thread: read from its file, and made ready for the page
// (shrunk to the pixels the slot prints at 300 dots an inch and encoded as JPEG).
void oneStill(benchmark::State& state)
{
    pf::keepLargeAllocations();
    static const std::vector<uint8_t> png = photograph(7).pngData().value();
    const gfx::Size printed { 260, 146 };
    const bool reads = state.range(0) == 0;
    auto decoded = gfx::Image::decode(png).value();
    for (auto _ : state) {
        if (reads) {
            benchmark::DoNotOptimize(gfx::Image::decode(png).value());
        } else {
            // A fresh copy each time: a picture keeps its print copy.
            state.PauseTiming();
            auto picture = gfx::Image::decode(png).value();
            state.ResumeTiming();
            benchmark::DoNotOptimize(picture.forPrint(printed));
        }
    }
}
BENCHMARK(oneStill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
