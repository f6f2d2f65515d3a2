#pragma once
// A deterministic simulation of a crew: several machines, each a real mirrored store with its own clock, over a
// synced folder that a simulated sync engine keeps in step, checked against what a crew relies on.
//
// Each machine has its own copy of the synced folder; the engine knows the crew's version of every file in Records
// and what each copy last agreed with, and carries files between copies late, whole or not at all, one at a time in
// any order: a file changed in two copies since they last agreed is kept under its name as the later change and
// beside it as "<name>.sync-conflict-<date>-<time>-<device>.<ext>", a removal reaches every copy that did not change
// the file since. The simulation keeps the real time of every change to check the stores against. It works at the
// level of records; a layer for the files that go with them would add the container's other folders to what the
// engine carries and checks of its own to those here.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace crew {

/// A small generator whose output is the same with every library: one seed, one schedule.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed)
        : m_state(seed)
    {
    }
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    /// A number in [0, bound).
    std::uint64_t below(std::uint64_t bound) { return bound == 0 ? 0 : next() % bound; }
    /// A number in [low, high).
    double between(double low, double high) { return low + (high - low) * double(next() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return between(0, 1) < p; }

private:
    std::uint64_t m_state;
};

/// What a schedule may hold. The crew of honest machines with clocks within the drift bound is the base; the rest
/// adds the machines and faults that stress the mirror's defences.
struct Features {
    bool fastClock { true }; // One machine's clock may run two hours ahead (and later be put right).
    bool hostile { true }; // One machine writes anything into the folder.
    bool folderFaults { true }; // Records vanish, turn read-only, become a link; the synced folder goes away.
    bool kills { true }; // Machines killed between steps, between a save and its journal line, in a line.
    /// The hostile machine's records naming the crew's identities as the other kind claim them from before the crew
    /// began (off in "all", so the seeds of the other features keep their schedules).
    bool backdates { false };
    /// The fast machine's clock runs minutes ahead, not hours: past the bound, so what it stamps is held, but due
    /// soon, so the crew may take it before what the machine stamps again once it hears of its lead reaches them. It
    /// imports seldom and goes offline often, the rest import often, and after its changes come spells of the orders
    /// that reaches (off in "all" and "honest", so their seeds keep their schedules).
    bool nearClock { false };
    /// A second machine's clock runs ahead as well (by minutes or hours, a lead of its own), as where two tablets
    /// are set by hand: the first fast machine is there as with "+fast" where neither of those is asked for (off in
    /// "all" and "honest", so their seeds keep their schedules).
    bool twoFast { false };
    /// The last honest machine's clock runs behind past the bound (by minutes or by hours), as a tablet's does whose
    /// battery went flat or that was set by hand in the wrong zone, and is later put right (off in "all" and
    /// "honest", so their seeds keep their schedules).
    bool behind { false };
    /// The hostile machine stamps a shot far ahead as itself and writes a later line of its own below it that names
    /// its change as its own edit but stands in for nothing (off in "all" and "honest", so their seeds keep their
    /// schedules).
    bool tLines { false };
    bool operator==(const Features&) const = default;

    static Features all() { return {}; }
    static Features honest() { return { false, false, true, true }; }
    /// "all", "honest", or a list of "+fast", "-hostile", "+backdate", "+near", "+twofast", "+behind", "+tlines" etc.
    /// after one.
    static Features parse(const std::string&);
    std::string describe() const;
};

enum class StepKind {
    edit, // An honest machine changes one field of one of its objects and saves.
    insertShot,
    insertScene,
    deleteShot,
    import, // An honest machine brings in what its copy of the folder holds.
    engineScan, // The engine looks at one machine's copy for what changed there.
    enginePull, // The engine carries one waiting file to one machine's copy.
    engineDrain, // The engine carries everything waiting to one machine's copy.
    offline, // A machine goes offline (the engine no longer reaches its copy) or comes back.
    kill, // A machine is killed: plainly, between a save and its journal line, or in the middle of the line.
    restart,
    clock, // A machine's clock is set: put right, or off within the bound, or two hours (or minutes) ahead or behind.
    folder, // One machine's Records (or synced folder) vanishes, turns read-only, becomes a link, or is put back.
    hostile, // The hostile machine writes something into its copy of the folder.
};

struct Step {
    StepKind kind { StepKind::import };
    int machine { 0 };
    std::uint64_t a { 0 }, b { 0 }; // What the kind makes of them (which object, field, mode...).
    double dt { 0 }; // Seconds of real time that pass before the step.
    /// An edit of the object (and field) the fast machine last changed, where the editor holds it.
    bool follows { false };
    /// With `nearClock`, a clock set ahead is set minutes ahead; `ahead` names another lead.
    std::string describe(bool nearClock = false, const char* ahead = nullptr) const;
};

struct MachineSetup {
    double offset { 0 }; // Seconds the clock runs ahead at the start.
    double drift { 0 }; // Seconds gained per second.
};

struct Schedule {
    std::uint64_t seed { 0 };
    Features features;
    std::vector<MachineSetup> machines; // The honest ones.
    /// With `twoFast`: the second fast machine (machine 1) runs minutes ahead when set ahead, not an hour.
    bool secondMinutes { false };
    /// With `behind`: the machine whose clock runs behind does so by minutes when set behind, not by hours.
    bool behindMinutes { false };
    bool hostile { false };
    std::vector<Step> steps;
    /// For a schedule cut down from the seed's: the steps of the seed's schedule it keeps.
    std::vector<int> kept;
    std::string describe() const;
    /// One of its steps, as `describe` shows it.
    std::string describe(const Step&) const;
    /// Whether the machine's clock may be set ahead past the bound in this schedule.
    bool runsAhead(int machine) const;
    /// Whether the machine's clock may be set behind past the bound in this schedule.
    bool runsBehind(int machine) const;
};

/// The schedule a seed gives; `length` 0 lets the seed choose it.
Schedule makeSchedule(std::uint64_t seed, Features, int length = 0);

struct Failure {
    std::string invariant; // The name of the check that broke.
    std::string message;
};

struct Outcome {
    std::vector<Failure> failures;
    std::string summary; // Figures of the run: saves, imports, deliveries, conflicts, bytes.
    std::uint64_t folderDigest { 0 }; // Of every file the honest machines' copies of Records hold at the end.
    bool ok() const { return failures.empty(); }
    /// The failures, one a line.
    std::string describe() const;
};

/// The steps of a seed's schedule that `keep` names; the time of the others still passes.
Schedule select(const Schedule&, const std::vector<int>& keep);

/// Runs a schedule in a fresh folder (on a memory disk when there is one) and checks the invariants after it.
Outcome run(const Schedule&);

/// The shortest schedule found, by dropping steps, that still breaks `invariant`; at most `budget` runs.
Schedule shrink(const Schedule&, const std::string& invariant, int budget);

/// The line that replays one seed.
std::string replayCommand(const Schedule&);

}
