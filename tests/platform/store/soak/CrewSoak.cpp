// Runs the crew simulation over as many seeds as asked: crew_soak --seeds N [--from S] [--features F]
// [--shrink BUDGET] [--digests]; one seed (or a schedule cut down from it) with --seed S [--keep i,j,...] --verbose.
// --digests prints each seed's digest of the folder as the run left it: two runs of one seed on one build leave the
// same folder however busy the machine, so two runs' digests compared show what depends on more than the schedule.

#include "tests/platform/store/CrewSimulation.h"

#include <fmt/core.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// Filled in before each seed runs, because a signal handler may not format text. It starts as
// zeros, so a crash before the first seed writes nothing.
char s_running[160];

// Keeps to calls that POSIX allows in a signal handler, so no fmt and no stdio here. A failed
// write is ignored, as nothing more could be done about it.
void onCrash(int signal)
{
    (void)!::write(2, s_running, std::strlen(s_running));
    // The default action is put back before the signal is raised again, so the process still ends
    // by that signal and its parent sees the real cause. Otherwise the raise would lead back into
    // this handler.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Empty parts are skipped, so "3,,7," gives 3 and 7. An empty text gives an empty list, which
// main() takes as no selection at all.
std::vector<int> parseList(const std::string& text)
{
    std::vector<int> list;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty())
            list.push_back(std::stoi(part));
    return list;
}

}

int main(int argc, char** argv)
{
    // With no options, seeds 1 to 100 run.
    std::uint64_t from = 1, seeds = 100;
    std::optional<std::uint64_t> one;
    std::string features = "all";
    std::vector<int> keep;
    bool verbose = false, digests = false;
    int shrinkBudget = 0;
    std::string invariant; // The one to shrink for; the first that broke without.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i past the value it returns, so the loop does not read that value as an option. It
        // takes whatever comes next, even text that begins with dashes.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                fmt::print(stderr, "{} needs a value\n", arg);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--seeds")
            seeds = std::stoull(value());
        else if (arg == "--from")
            from = std::stoull(value());
        else if (arg == "--seed")
            one = std::stoull(value());
        else if (arg == "--features")
            features = value();
        else if (arg == "--keep")
            keep = parseList(value());
        else if (arg == "--shrink")
            shrinkBudget = std::stoi(value());
        else if (arg == "--invariant")
            invariant = value();
        else if (arg == "--verbose")
            verbose = true;
        else if (arg == "--digests")
            digests = true;
        else {
            // A wrong command line ends with 2, which keeps it apart from the 1 that means some
            // seed failed.
            fmt::print(stderr,
                "usage: crew_soak [--seeds N] [--from S] [--features F] [--shrink BUDGET [--invariant NAME]] "
                "[--digests]\n"
                "       crew_soak --seed S [--keep i,j,...] [--features F] --verbose\n"
                "F is all or honest, then any of +fast, +hostile, -folders, -kills, +backdate, +near, +twofast, "
                "+behind (e.g. honest,+near):\n"
                "  fast      one machine's clock may run two hours ahead (in all)\n"
                "  hostile   one machine writes anything into the folder (in all)\n"
                "  folders   records vanish, turn read-only, become a link (in all and honest)\n"
                "  kills     machines killed between steps, a save and its line, in a line (in all and honest)\n"
                "  backdate  the hostile machine claims identities from before the crew began\n"
                "  near      the fast machine runs minutes ahead, imports seldom and goes offline often\n"
                "  twofast   a second machine's clock runs ahead too, by minutes or an hour\n"
                "  behind    the last machine's clock runs behind, by minutes or hours, and is later put right\n");
            return 2;
        }
    }
    for (int signal : { SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL })
        std::signal(signal, onCrash);
    auto wanted = crew::Features::parse(features);
    // Applied after all the arguments are read, so --seed overrides --from and --seeds wherever
    // they stand on the command line.
    if (one) {
        from = *one;
        seeds = 1;
    }
    // A seed that breaks two invariants is listed under both here but adds only one to the failed
    // count, so these lists can add up to more than that count.
    std::map<std::string, std::vector<std::uint64_t>> failing; // By invariant.
    int failed = 0;
    for (std::uint64_t seed = from; seed < from + seeds; ++seed) {
        // Written before the schedule is made, so a crash while making it also names its seed. A
        // long feature text is cut to fit the buffer, and the end mark is still written.
        std::snprintf(s_running, sizeof s_running, "crew simulation crashed in seed %llu (features %s)\n",
            static_cast<unsigned long long>(seed), features.c_str());
        auto schedule = crew::makeSchedule(seed, wanted);
        // The list picks from the schedule just made, so it belongs with the seed and features it
        // was found for.
        if (!keep.empty())
            schedule = crew::select(schedule, keep);
        auto outcome = crew::run(schedule);
        if (verbose)
            fmt::print("{}{}\n", schedule.describe(), outcome.summary);
        // Printed before the outcome is judged, so passing seeds have their digests compared too.
        if (digests)
            fmt::print("seed {} digest {:016x}\n", seed, outcome.folderDigest);
        if (outcome.ok()) {
            if (verbose)
                fmt::print("seed {}: every invariant holds\n", seed);
            continue;
        }
        ++failed;
        // A run can report the same invariant several times; the set lists the seed once for each
        // name.
        std::set<std::string> names;
        for (const auto& failure : outcome.failures)
            names.insert(failure.invariant);
        for (const auto& name : names)
            failing[name].push_back(seed);
        fmt::print("seed {} fails ({}):\n{}", seed, outcome.summary, outcome.describe());
        if (shrinkBudget > 0) {
            // The invariant asked for is used only if this seed broke it. Otherwise the first
            // reported failure is taken, so there is a real failure to shrink towards.
            auto chosen
                = invariant.empty() || !names.contains(invariant) ? outcome.failures.front().invariant : invariant;
            auto shortest = crew::shrink(schedule, chosen, shrinkBudget);
            // The outcome above belongs to the full schedule, so the shortened one is run again to
            // describe its own failures.
            auto again = crew::run(shortest);
            fmt::print("shortest schedule found for [{}]:\n{}{}replay: {}\n", chosen, shortest.describe(),
                again.describe(), crew::replayCommand(shortest));
        } else {
            fmt::print("replay: {}\n", crew::replayCommand(schedule));
        }
        // Output to a pipe or file is buffered, and a later seed that crashes would end the
        // process with this report still unwritten.
        std::fflush(stdout);
    }
    fmt::print("{} of {} seeds failed\n", failed, seeds);
    for (const auto& [name, list] : failing) {
        std::string text;
        for (auto seed : list)
            text += (text.empty() ? "" : " ") + std::to_string(seed);
        fmt::print("  [{}]: {}\n", name, text);
    }
    return failed == 0 ? 0 : 1;
}
