// How fast the object store answers the camera picker's questions over a store the size of the reference data.

#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/FetchRequest.h"
#include "platform/store/Model.h"
#include "platform/store/Object.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Each benchmark builds its own store in memory before its loop, so neither the 500 insertions nor
// a disk weigh on the timing.
std::shared_ptr<store::Container> makeStore()
{
    store::Model model("Bench");
    model.addEntity("Camera")
        .addAttribute("cameraManufacturer", store::AttributeType::text)
        .addAttribute("sensorName", store::AttributeType::text)
        .addAttribute("sensorOrder", store::AttributeType::integer64)
        .addAttribute("order", store::AttributeType::integer64);
    auto container = store::Container::open(std::move(model), ":memory:").value();
    auto context = container->viewContext();
    // About the size of the shipped data: 40 makers, 500 formats.
    for (int i = 0; i < 500; ++i) {
        auto camera = context->insertObject("Camera").value();
        // Makers repeat every 40 cameras and sensors change every 4. Maker 7 therefore has cameras
        // 7, 47 and so on to 487, which carry sensors 1, 11 and so on to 121: 13 cameras, no two
        // with the same sensor.
        camera->setValue("cameraManufacturer", "Maker " + std::to_string(i % 40));
        camera->setValue("sensorName", "Sensor " + std::to_string(i / 4));
        camera->setValue("sensorOrder", i / 4);
        camera->setValue("order", i);
    }
    (void)context->save();
    return container;
}

void distinctSensorsOfAMaker(benchmark::State& state)
{
    auto container = makeStore();
    auto context = container->viewContext();
    for (auto _ : state) {
        // The predicate is made anew at each turn, so its small cost is part of the figure.
        auto sensors = context->distinctValues(
            "Camera", "sensorName", store::Predicate::equal("cameraManufacturer", "Maker 7"), "sensorOrder");
        benchmark::DoNotOptimize(sensors);
    }
}
BENCHMARK(distinctSensorsOfAMaker);

void searchAllCameras(benchmark::State& state)
{
    auto container = makeStore();
    auto context = container->viewContext();
    // Built once, so the loop times the fetch alone. Ignoring case, the text matches sensors 1, 10
    // to 19 and 100 to 124: 36 names of four cameras each, 144 of the 500. Those four share a
    // sensorOrder, so the second sort key is what settles their order.
    auto request
        = store::FetchRequest::of("Camera")
              .where(store::Predicate::contains("sensorName", "SENSOR 1", store::TextComparison::caseInsensitive))
              .sortedBy({ store::SortDescriptor::by("sensorOrder"), store::SortDescriptor::by("order") });
    for (auto _ : state) {
        auto cameras = context->fetch(request);
        benchmark::DoNotOptimize(cameras);
    }
}
BENCHMARK(searchAllCameras);

}

BENCHMARK_MAIN();
