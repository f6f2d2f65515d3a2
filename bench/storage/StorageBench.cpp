// The cost of a settings read (every setting is read from its store at each use), of a shared set-up file and of a
// stream frame's message.

#include "bench/BenchHome.h"
#include "platform/core/KeyedArchive.h"
#include "platform/core/UserDefaults.h"

#include <benchmark/benchmark.h>

namespace {

void settingRead(benchmark::State& state)
{
    BenchHome home;
    pf::UserDefaults::standard()->set("recordSound", true);
    // Storing the value before the loop and synchronizing after it keep both out of the timing, so
    // the figure is that of one lookup by key.
    for (auto _ : state)
        benchmark::DoNotOptimize(pf::UserDefaults::standard()->boolean("recordSound"));
    (void)pf::UserDefaults::standard()->synchronize();
}
BENCHMARK(settingRead);

void settingWriteAndSynchronize(benchmark::State& state)
{
    BenchHome home;
    auto defaults = pf::UserDefaults::standard();
    // With these 150 the store holds 151 keys once the loop adds its own, so synchronizing is
    // measured on a store with other settings in it, not on one lone value.
    for (int i = 0; i < 150; ++i)
        defaults->set("setting" + std::to_string(i), i);
    int64_t value = 0;
    for (auto _ : state) {
        // The value is raised before it is stored (1, 2, 3 and so on), so each turn brings a real
        // change to synchronize, never the value already there.
        defaults->set("numberColumns", ++value);
        benchmark::DoNotOptimize(defaults->synchronize());
    }
}
BENCHMARK(settingWriteAndSynchronize);

// Four benchmarks below take this one value, so their figures can be compared: archiving against
// plain binary serializing, and writing against reading. It nests dictionaries and an array of ten
// dictionaries, and mixes text, reals, booleans and dates.
pf::PropertyList setUp()
{
    using pf::PropertyList;
    PropertyList::Array frameLines;
    for (int i = 0; i < 10; ++i)
        frameLines.push_back(PropertyList::Dictionary {
            { "timeStamp", pf::Date { 1.7e9 + i } }, { "ratio", 2.39 }, { "title", "Frame " + std::to_string(i) } });
    return PropertyList(PropertyList::Dictionary {
        { "currentCamera",
            PropertyList::Dictionary { { "uuid", "c3736493-fdbc-4e98-81d6-82b4146b9eba" }, { "horozontalSize", 24.89 },
                { "verticalSize", 18.66 }, { "customCamera", false } } },
        { "lensBag", PropertyList::Dictionary { { "seriesName", "Spherical Primes" }, { "selected", "18,25,35,50" } } },
        { "framelines", std::move(frameLines) },
    });
}

void setUpFileRoundTrip(benchmark::State& state)
{
    auto value = setUp();
    for (auto _ : state) {
        // Both directions are timed here; setUpFileWrite times this first half alone, so the
        // difference between the two is roughly the cost of reading.
        auto bytes = pf::archiveRootObject(value);
        benchmark::DoNotOptimize(pf::unarchiveRootObject(bytes.value()));
    }
}
BENCHMARK(setUpFileRoundTrip);

void setUpFileWrite(benchmark::State& state)
{
    auto value = setUp();
    for (auto _ : state)
        benchmark::DoNotOptimize(pf::archiveRootObject(value));
}
BENCHMARK(setUpFileWrite);

void propertyListParse(benchmark::State& state)
{
    // Serialized once, outside the loop, so that only the parsing is timed.
    auto bytes = setUp().serialize(pf::PropertyList::Format::binary).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(pf::PropertyList::parse(bytes));
}
BENCHMARK(propertyListParse);

void propertyListWrite(benchmark::State& state)
{
    auto value = setUp();
    for (auto _ : state)
        benchmark::DoNotOptimize(value.serialize(pf::PropertyList::Format::binary));
}
BENCHMARK(propertyListWrite);

// A frame of the live stream as the sender archives it for each watching device: the encoded picture (its size the
// argument), the aspect ratio and the readouts that go with it.
pf::PropertyList videoMessage(size_t pictureBytes)
{
    using pf::PropertyList;
    PropertyList::Data picture(pictureBytes);
    // Fills the picture with varied bytes instead of zeros, the same in every run. The product is
    // taken first, then shifted, and its low eight bits kept: bytes 0, 1 and 2 come out as 0, 187
    // and 119.
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = uint8_t(i * 2654435761u >> 13);
    return PropertyList(PropertyList::Dictionary {
        { "video_buffer", std::move(picture) },
        { "video_aspect_ratio", 1.7777777777777777 },
        { "session_custom_data",
            PropertyList::Dictionary { { "focalLength", 35.5 }, { "lensName", "Spherical Primes 35 mm" },
                { "recording", false }, { "frameLine", int64_t { 2 } } } },
    });
}

void videoMessageArchive(benchmark::State& state)
{
    auto message = videoMessage(size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(pf::archiveRootObject(message));
}
BENCHMARK(videoMessageArchive)->Arg(4096)->Arg(40960)->Unit(benchmark::kMicrosecond);

void videoMessageUnarchive(benchmark::State& state)
{
    // The argument sets the picture's bytes only; the archive read in the loop also holds the
    // other entries.
    auto bytes = pf::archiveRootObject(videoMessage(size_t(state.range(0)))).value();
    for (auto _ : state)
        benchmark::DoNotOptimize(pf::unarchiveRootObject(bytes));
}
BENCHMARK(videoMessageUnarchive)->Arg(4096)->Arg(40960)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
