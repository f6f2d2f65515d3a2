// The cost of the date texts and components the gallery asks for once per visible shot.

#include "app/foundation/DateComponents.h"
#include "app/foundation/DateFormats.h"
#include "app/foundation/DateTexts.h"
#include "platform/core/Calendar.h"
#include "platform/core/Environment.h"

#include <benchmark/benchmark.h>

namespace {

// Seconds since 1970: 19788.5 days of 86400, which is 6 March 2024 at 12:00 UTC, and noon in
// London too, as summer time has not begun.
constexpr double wednesdayNoon = 1709726400.0;

void smartDateString(benchmark::State& state)
{
    // Built before the loop and in scope until the function returns, so its setup is not timed.
    pf::ScopedEnvironment env("en_GB", "Europe/London", wednesdayNoon);
    // Forty whole days back is noon on 26 January 2024, in the same year but an earlier month.
    pf::Date date { wednesdayNoon - 86400 * 40 };
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::smartDateString(date));
}
BENCHMARK(smartDateString);

void styleText(benchmark::State& state)
{
    pf::ScopedEnvironment env("en_GB", "Europe/London", wednesdayNoon);
    pf::Date date { wednesdayNoon - 86400 * 40 };
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::toString(date));
}
BENCHMARK(styleText);

void components(benchmark::State& state)
{
    pf::ScopedEnvironment env("en_GB", "Europe/London", wednesdayNoon);
    pf::Date date { wednesdayNoon };
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::components(date));
}
BENCHMARK(components);

void currentCalendar(benchmark::State& state)
{
    pf::ScopedEnvironment env("en_GB", "Europe/London", wednesdayNoon);
    // The calendar is asked for anew on each pass, so the time covers current() as well as
    // firstWeekday().
    for (auto _ : state)
        benchmark::DoNotOptimize(pf::Calendar::current().firstWeekday());
}
BENCHMARK(currentCalendar);

void shortHandDate(benchmark::State& state)
{
    pf::ScopedEnvironment env("en_GB", "Europe/London", wednesdayNoon);
    // Twelve days ahead is noon on Monday 18 March, still before the clocks change.
    pf::Date date { wednesdayNoon + 86400 * 12 };
    for (auto _ : state)
        benchmark::DoNotOptimize(orv::shortHandDate(date));
}
BENCHMARK(shortHandDate);

}

BENCHMARK_MAIN();
