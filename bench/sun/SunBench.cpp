// Sun positions per second for one place over a year, minute by minute, whole days of sun data at hourly,
// half-hourly and minute samples, and days asked for again.
#include "app/location/DaysData.h"
#include "app/location/SunPosition.h"

#include <benchmark/benchmark.h>

namespace {

constexpr loc::Coordinate london { 51.5072, -0.1275 };
constexpr int daysInMonth[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };

void sunPositionsOverAYear(benchmark::State& state)
{
    int64_t positions = 0;
    for (auto _ : state) {
        double sum = 0;
        for (int month = 1; month <= 12; month++) {
            for (int day = 1; day <= daysInMonth[month - 1]; day++) {
                for (int minute = 0; minute < 24 * 60; minute++) {
                    orv::SunPosition p(orv::CivilTime { 2025, month, day }, minute / 60, minute % 60, london, 0);
                    sum += p.elevation;
                }
            }
        }
        positions += 365 * 24 * 60;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["positions/s"] = benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(sunPositionsOverAYear)->Unit(benchmark::kSecond)->Iterations(1);

// A new day every iteration, so the day's events are worked out each time as when the user picks a date.
void dayOfSunData(benchmark::State& state)
{
    int granularity = static_cast<int>(state.range(0));
    int i = 0;
    for (auto _ : state) {
        int month = 1 + i % 12;
        int day = 1 + (i / 12) % 28;
        i++;
        orv::DaysData data(orv::CivilTime { 2025, month, day }, london, 1, granularity);
        benchmark::DoNotOptimize(data.eveningBlueHourEnd);
    }
}
BENCHMARK(dayOfSunData)->Arg(60)->Arg(30)->Arg(1)->Unit(benchmark::kMillisecond);

// The days of a project's shots asked for again in turn, as its pages and views ask for them: the days of one
// place over some weeks, each worked out once before the clock starts, asked at another clock time each time.
void daysOfSunDataAskedAgain(benchmark::State& state)
{
    const int days = static_cast<int>(state.range(0));
    for (int day = 1; day <= days; day++)
        orv::DaysData(orv::CivilTime { 2025, 3, day }, london, 1, 60);
    int i = 0;
    for (auto _ : state) {
        orv::DaysData data(orv::CivilTime { 2025, 3, 1 + i % days, i % 24, i % 60 }, london, 1, 60);
        i++;
        benchmark::DoNotOptimize(data.eveningBlueHourEnd);
    }
}
BENCHMARK(daysOfSunDataAskedAgain)->Arg(8)->Arg(28)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
