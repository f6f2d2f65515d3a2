// The viewfinder scale as the frame chain reads it on every change of camera or lens: a few trigonometric
// functions and one read of the adapter setting from the synced store.

#include "app/shell/CameraSetup.h"
#include "app/shell/DeviceCameraAngles.h"
#include "app/shell/LensScale.h"
#include "app/shell/Model.h"
#include "platform/core/Assert.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Constant answers in place of a loaded camera package: a 36 wide sensor behind a 50 mm lens with
// no squeeze, the same numbers rawScaleArithmetic passes by hand, so the two benchmarks describe
// one setup.
class FixedSetup final : public shell::CameraSetup {
public:
    void initialLoad() override { }
    double effectiveLensMM() const override { return 50; }
    double cameraHSize() const override { return 36; }
    double squeezeRatio() const override { return 1; }
    double sensorAspectRatio() const override { return 1.5; }
    void jumpToFirstMeaningfulLens(double) override { }
    pf::Result<void> loadFromURL(const std::filesystem::path&) override { return {}; }
};

// Claims every camera type and gives 70 degrees for each, so no query comes back empty.
class FixedCameras final : public shell::DeviceCameraAngles {
public:
    FixedCameras()
        : DeviceCameraAngles(shell::CameraType::wideAngle)
    {
    }
    bool hasCamera(shell::CameraType) const override { return true; }
    std::optional<double> appropriateHAngle(shell::CameraType) const override { return 70.0; }
    std::optional<double> reportedFieldOfView(shell::CameraType) const override { return 70.0; }
};

// The arithmetic alone, with no model or store, as a baseline to set modelScale against.
void rawScaleArithmetic(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(shell::rawScale(70.0, shell::cameraWidthAtFixedDistance(36, 50, 1)));
}
BENCHMARK(rawScaleArithmetic);

void modelScale(benchmark::State& state)
{
    // The library may call this function several times while settling the iteration count, so each
    // call sets up its own model and removes the folder at the end.
    auto home = std::filesystem::temp_directory_path() / "orvane-lensscale-bench";
    ::setenv("ORVANE_HOME", home.c_str(), 1);
    pf::markMainThread();
    shell::ModelServices services;
    services.makeCameraPackage = [] { return std::make_shared<FixedSetup>(); };
    services.makeDeviceCameraAngles = [] { return std::make_shared<FixedCameras>(); };
    auto model = shell::Model::create(services);
    // Done before the loop, so loading is not timed.
    model->loadCameraSettings();
    for (auto _ : state)
        benchmark::DoNotOptimize(model->scale());
    // Taking an error code keeps a failed removal from throwing out of the benchmark.
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}
BENCHMARK(modelScale);

}

BENCHMARK_MAIN();
