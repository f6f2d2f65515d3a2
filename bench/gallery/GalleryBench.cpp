// How long the gallery takes to open a store of 3,000 or 10,000 shots and list them, against a bare SQLite read of
// the same rows, to write one shot's property list, and to rewrite every shot's record as the first launch after an
// update does.

#include "app/gallerydata/GalleryCoreDataManager.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "bench/gallery/GalleryShots.h"
#include "platform/core/Assert.h"
#include "platform/core/Environment.h"
#include "platform/core/RunLoop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

// The homes this run made, removed when it ends.
struct Homes {
    std::map<int, std::filesystem::path> paths;
    ~Homes()
    {
        std::error_code ignored;
        for (const auto& [shots, path] : paths)
            std::filesystem::remove_all(path, ignored);
    }
};

// A home of its own for each size, filled once with that many shots spread over 30 scenes.
const std::filesystem::path& galleryHome(int shots)
{
    static Homes made;
    auto& homes = made.paths;
    if (auto found = homes.find(shots); found != homes.end()) {
        ::setenv("ORVANE_HOME", found->second.c_str(), 1);
        return found->second;
    }
    pf::markMainThread();
    auto path = std::filesystem::temp_directory_path()
        / ("orvane-gallery-bench-" + std::to_string(::getpid()) + "-" + std::to_string(shots));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    ::setenv("ORVANE_HOME", path.c_str(), 1);
    auto environment = orv::UserStoreEnvironment::standard();
    environment.isCloudEnabled = [] { return false; };
    auto handler = orv::GalleryHandler::create(orv::GalleryCoreDataManager::create(environment));
    handler->firstLoad();
    auto project = handler->fetchOrCreateProjectFolderWith("Feature");
    project->createSequence(1, 30);
    bench::addShots(*handler, project->scenes(), shots);
    return homes.emplace(shots, path).first->second;
}

orv::UserStoreEnvironment benchEnvironment(int shots = 3000)
{
    galleryHome(shots);
    auto environment = orv::UserStoreEnvironment::standard();
    environment.isCloudEnabled = [] { return false; };
    return environment;
}

void openAndListAllShots(benchmark::State& state)
{
    auto environment = benchEnvironment(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto handler = orv::GalleryHandler::create(orv::GalleryCoreDataManager::create(environment));
        auto shots = handler->allImages();
        benchmark::DoNotOptimize(shots.size());
    }
    state.counters["per_shot_us"] = benchmark::Counter(static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(openAndListAllShots)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The floor: SQLite itself opening the same file (one thread, no locking, as the store does) and reading every
// column of the same rows in the same order, through the statement the store runs for the list (all of the table's
// columns, the same filter bound the same way, the same order with the row key breaking ties).
void bareSqliteRead(benchmark::State& state)
{
    auto home = galleryHome(static_cast<int>(state.range(0)));
    std::filesystem::path file;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
        if (entry.path().extension() == ".sqlite" && entry.path().filename().string().starts_with("gallery"))
            file = entry.path();
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
            "SELECT * FROM \"PhotoMetadata\" WHERE (\"currentSettings\" IS ?) ORDER BY \"takenDate\" DESC, Z_PK ASC",
            -1, &statement, nullptr);
        sqlite3_bind_int64(statement, 1, 0);
        std::size_t rows = 0, bytes = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                    bytes += std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))).size();
                else
                    bytes += static_cast<std::size_t>(sqlite3_column_double(statement, c) != 0);
            }
            ++rows;
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        if (rows == 0)
            state.SkipWithError("the gallery's table was not found");
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["per_shot_us"] = benchmark::Counter(static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(bareSqliteRead)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

void listOneSceneInShotOrder(benchmark::State& state)
{
    auto environment = benchEnvironment();
    auto handler = orv::GalleryHandler::create(orv::GalleryCoreDataManager::create(environment));
    auto scene = handler->fetchOrCreateProjectFolderWith("Feature")->scenes().front();
    for (auto _ : state) {
        auto shots = scene->imagesInOrder();
        benchmark::DoNotOptimize(shots.size());
    }
}
BENCHMARK(listOneSceneInShotOrder)->Unit(benchmark::kMicrosecond);

void writeOnePropertyList(benchmark::State& state)
{
    auto environment = benchEnvironment();
    auto handler = orv::GalleryHandler::create(orv::GalleryCoreDataManager::create(environment));
    auto shot = handler->allImages().front();
    for (auto _ : state)
        benchmark::DoNotOptimize(shot->saveAsPlist().isError());
}
BENCHMARK(writeOnePropertyList)->Unit(benchmark::kMicrosecond);

// The launch's one-time rewrite of every shot's record (as after an update), the whole of it run to its end: the
// launch's own turn of the main queue (what the window waits for before it draws again) and all of it.
void rewriteEveryShotsRecord(benchmark::State& state)
{
    auto environment = benchEnvironment(static_cast<int>(state.range(0)));
    auto handler = orv::GalleryHandler::create(orv::GalleryCoreDataManager::create(environment));
    auto& loop = pf::RunLoop::main();
    double launchTurn = 0;
    for (auto _ : state) {
        shell::GlobalSettingsiCloud::updatedPlists().set(false);
        auto started = std::chrono::steady_clock::now();
        handler->updatePlists();
        launchTurn += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        loop.runUntilIdle();
        if (!shell::GlobalSettingsiCloud::updatedPlists().get())
            state.SkipWithError("the rewrite did not come to its end");
    }
    state.counters["launchTurn_ms"] = launchTurn / double(state.iterations());
    state.counters["per_shot_us"] = benchmark::Counter(static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(rewriteEveryShotsRecord)->Arg(3000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
