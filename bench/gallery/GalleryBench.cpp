// How long the gallery takes to open a store of 3,000 shots and list them, and to write one shot's property list.

#include "app/gallery/GalleryCoreDataManager.h"
#include "app/gallery/GalleryHandler.h"
#include "app/gallery/PhotoMetadata.h"
#include "app/gallery/ProjectFolder.h"
#include "app/gallery/SceneFolder.h"
#include "platform/core/Assert.h"
#include "platform/core/Environment.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>

namespace {

// A home of its own for the whole run, filled once with 3,000 shots spread over 30 scenes.
const std::filesystem::path& galleryHome()
{
    static const std::filesystem::path home = [] {
        pf::markMainThread();
        auto path = std::filesystem::temp_directory_path() / ("orvane-gallery-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        ::setenv("ORVANE_HOME", path.c_str(), 1);
        auto environment = orv::UserStoreEnvironment::standard();
        environment.isCloudEnabled = [] { return false; };
        auto handler = orv::GalleryHandler::create(orv::GalleryCoreDataManager::create(environment));
        handler->firstLoad();
        auto project = handler->fetchOrCreateProjectFolderWith("Feature");
        project->createSequence(1, 30);
        auto scenes = project->scenes();
        for (int i = 0; i < 3000; ++i) {
            auto shot = handler->metaDataClone(*handler->currentMetaData());
            shot->setTakenDate(1700000000.0 + i);
            shot->setSavedImageTitle("Shot " + std::to_string(i));
            shot->setFolder(scenes[static_cast<std::size_t>(i) % scenes.size()]);
            shot->setFolderOrder(i / 30);
        }
        (void)handler->coreDataManager()->saveContext();
        return path;
    }();
    return home;
}

orv::UserStoreEnvironment benchEnvironment()
{
    galleryHome();
    auto environment = orv::UserStoreEnvironment::standard();
    environment.isCloudEnabled = [] { return false; };
    return environment;
}

void openAndListAllShots(benchmark::State& state)
{
    auto environment = benchEnvironment();
    for (auto _ : state) {
        auto handler = orv::GalleryHandler::create(orv::GalleryCoreDataManager::create(environment));
        auto shots = handler->allImages();
        benchmark::DoNotOptimize(shots.size());
    }
}
BENCHMARK(openAndListAllShots)->Unit(benchmark::kMillisecond);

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

}

BENCHMARK_MAIN();
