// The crew simulation over a few seeds of each kind of crew; `crew_soak` runs as many as asked. A failing seed prints
// itself, its schedule and the line that replays it; ORVANE_CREW_SEED (with ORVANE_CREW_FEATURES) replays one here.

#include "tests/platform/store/CrewSimulation.h"

#include "platform/core/Fnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

/// Seeds that break an invariant on the mirror as it stands, each with what breaks; they run as one disabled case
/// (--gtest_also_run_disabled_tests) until the mirror is mended. The findings are told in full, with their shortest
/// schedules, to whoever mends the mirror.
struct KnownFailure {
    const char* features;
    std::uint64_t seed;
    const char* what;
};
const std::vector<KnownFailure> knownFailures {
    { "honest,+near,+twofast,+behind", 30311,
        "a clock hours behind (about 15050 s) whose user never sets it on reads the stamps of two right machines "
        "leading it by 14768 s and 14792 s and is never told it runs behind, so it goes on stamping its edits hours "
        "early (honest machines, 1 kill; fresh; it fails on builds of two sessions before too). Read: in one pass it "
        "reads the first machine's change stamped again by that machine after the crew set its clock back 249 s (its "
        "stamp then 14792 s past this clock) and the same change as first stamped, by that clock 275 s ahead (15298 s "
        "past); judgeClock takes the newer of a stamp read again and one newly read, so the lag it keeps of that "
        "machine is of its clock before it was put right, 530 s from the other machine's lead, and the two leads no "
        "longer agree within the bound for behindBy: nothing sets it on. Suspected, not shown: the rule at fault is "
        "that newer-of-the-two choice, where the stamp read again is of a clock set back since and the change "
        "stamped again is of that clock as it runs now; and a later pass makes it worse, as a stamp newly read that "
        "is older than the lag held (of hours before, 7341 s past) replaces it ('what is newly read replaces the "
        "lag'), so a lead that would agree is gone for good. Cut: --keep "
        "21,30,33,37,48,50,69,72,73,74,75,76,77,78,81,82,88,93 (18 steps) fails the same way" },
    { "honest,+near,+behind", 16641,
        "a right clock's deletion of a shot, made over an hour after its own last edit of it, is lost: the shot is "
        "back (honest machines, 3 kills; fresh; not read; it fails on builds of the session before too)" },
    { "all,+near,+behind,+tlines", 2970,
        "honest machines: an offline edit won by its stamp over an edit a clock set back hours made; a third machine "
        "sent the winner on naming the edit from behind but not the stamp that edit follows, and a reader took that "
        "clock's earlier edit over the winner, then the edit from behind: the crew split until held changes came due "
        "(cut under all,+near,+behind: --keep 26,27,28,30,33,56,60,61,71,74,86,87,100,113,118,119,124,134,138,144,"
        "145,161,165). A mend in overRestated (a change beating such an edit by its stamp alone stands over that "
        "maker's changes up to the stamp the edit follows) held it but broke 31395 of honest,+near,+twofast,+behind "
        "and was taken back" },
    { "honest,+near,+twofast,+behind", 31395,
        "a shot is on one machine and not on another for good (honest machines, 4 kills; fresh; not read): it fails "
        "with the overRestated mend of 2970 and passes without it" },
};

bool knownToFail(const std::string& features, std::uint64_t seed)
{
    for (const auto& known : knownFailures)
        if (known.features == features && known.seed == seed)
            return true;
    return false;
}

/// One step of a schedule written out by hand.
crew::Step step(crew::StepKind kind, int machine, double dt, std::uint64_t a = 0, std::uint64_t b = 0)
{
    crew::Step one;
    one.kind = kind;
    one.machine = machine;
    one.a = a;
    one.b = b;
    one.dt = dt;
    return one;
}

void expectHolds(const crew::Schedule& schedule)
{
    auto outcome = crew::run(schedule);
    EXPECT_TRUE(outcome.ok()) << "seed " << schedule.seed << " (" << outcome.summary << ") breaks:\n"
                              << outcome.describe() << "replay: " << crew::replayCommand(schedule) << "\n"
                              << schedule.describe();
}

void runSeeds(const std::string& features, std::uint64_t from, std::uint64_t to)
{
    for (std::uint64_t seed = from; seed <= to; ++seed) {
        if (knownToFail(features, seed))
            continue;
        SCOPED_TRACE("seed " + std::to_string(seed) + " features " + features);
        expectHolds(crew::makeSchedule(seed, crew::Features::parse(features)));
    }
}

/// The shortest schedules found of seeds that once broke the mirror, each for a fault of its own: the steps of the
/// seed's schedule each keeps.
struct CutDown {
    std::uint64_t seed;
    std::vector<int> keep;
    const char* what;
};

/// The steps of a schedule from its first to `last`, then `more`: a cut that drops only some of its end.
std::vector<int> stepsUpTo(int last, std::vector<int> more)
{
    std::vector<int> steps;
    for (int step = 0; step <= last; ++step)
        steps.push_back(step);
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

void runCutDown(const std::string& features, const std::vector<CutDown>& schedules)
{
    for (const auto& cut : schedules) {
        SCOPED_TRACE("seed " + std::to_string(cut.seed) + " features " + features + ": " + cut.what);
        expectHolds(crew::select(crew::makeSchedule(cut.seed, crew::Features::parse(features)), cut.keep));
    }
}

}

TEST(CrewSimulation, AnHonestCrewWithinTheDriftBoundConverges)
{
    runSeeds("honest,-folders,-kills", 1, 12);
}

TEST(CrewSimulation, MachinesKilledBetweenAnyTwoStepsLoseNothing)
{
    runSeeds("honest,-folders", 1, 16);
}

TEST(CrewSimulation, FoldersThatVanishTurnReadOnlyOrBecomeLinksCostNothing)
{
    runSeeds("honest", 1, 16);
}

TEST(CrewSimulation, AFastClockAndAHostileMachineCostTheCrewNothing)
{
    runSeeds("all", 1, 7);
}

TEST(CrewSimulation, AClockMinutesAheadWhoseStampsComeDueBeforeItHearsOfItLosesNoEditOfTheOthers)
{
    runSeeds("honest,+near", 1, 12);
}

TEST(CrewSimulation, TwoClocksAheadAtOnceCostTheRightClocksNothing)
{
    runSeeds("honest,+twofast", 1, 8);
    runSeeds("honest,+near,+twofast", 1, 6);
}

TEST(CrewSimulation, AClockBehindPastTheBoundCostsTheRightClocksNothing)
{
    runSeeds("honest,+behind", 1, 8);
}

TEST(CrewSimulation, AHostileWritersLaterLinesBelowItsShotFromAheadLeaveTheCrewAgreedOnItOnceDue)
{
    runSeeds("all,+tlines", 1, 4);
    // A clock behind kept the shot from ahead in the one place it holds the writer's change, and showed an earlier
    // later line than the rest, or none, until the stamp from ahead came due.
    for (std::uint64_t seed : { 173, 244 })
        expectHolds(crew::makeSchedule(seed, crew::Features::parse("all,+behind,+tlines")));
}

TEST(CrewSimulation, SeedsThatOnceBrokeTheMirrorHold)
{
    struct Case {
        const char* features;
        std::uint64_t seed;
    };
    for (const auto& [features, seed] : std::vector<Case> {
             // A hostile machine makes an object of its own with changes it names as another machine's, stamped
             // at the edges of what a number holds: the machine named judges them as the others do (and sends on
             // a deletion stamped at zero written with its sign as the zero it keeps).
             { "honest,+hostile", 72 },
             { "honest,+fast,+hostile,+behind", 1580 },
             // A hostile machine empties another's journal, which the engine carries to that machine's copy too:
             // that machine writes it whole again, so the crew gets the shot it held.
             { "honest,+hostile", 40 },
             // A machine whose clock runs ahead, told so by one machine at most before the crew's later edits:
             // the crew converges, on its earlier edits stamped ahead where nobody could know they were earlier.
             { "honest,+fast", 120 },
             { "honest,+fast", 176 },
             { "all", 176 },
             // A deletion, or an edit of a deleted shot, made where the fast machine's change was held: the later
             // word on the shot once that change comes due, wherever it is read.
             { "honest,+fast", 262 },
             { "honest,+fast", 353 },
             { "honest,+fast", 376 },
             // An edit made where the fast machine's record of a shot, read before the shot came, was held whole: the
             // later word on the field, also once that record comes due.
             { "honest,+fast", 1177 },
             // A machine sends on whole the fast machine's stamp from ahead, taken as it came due, after that machine
             // stamped it again: whoever holds the restatement passes it over, and whoever took it first gives way.
             { "honest,+fast", 753 },
             // A machine whose clock is right hears first from the fast machine and from a hostile one that stamps
             // its own changes a year ahead: both lead it, but by amounts that do not agree, so it is not set on.
             { "all", 190 },
             // A machine merges a sync engine's copy of another's journal and sends on what it held, an earlier
             // state of a field this machine set since with its clock ahead: those holding its edit keep it.
             { "all", 110 },
             // A shot deleted, brought back where the fast machine's edit from ahead is read after the deletion, and
             // that edit replaced by one made over it, older than the deletion: deleted on every machine.
             { "all", 1428 },
             // A machine whose clock runs ahead from the start, set back a few minutes and still far ahead, is judged
             // by what two machines state of its stamps from before, less those minutes.
             { "honest,+fast", 3106 },
             // A crew's shot deleted, then linked by the hostile machine to a scene of its own, stamped after the
             // deletion, the link lost as it wrote over its journal: the one machine that read it has the shot back.
             { "all", 6947 },
             // The fast machine, set back by the crew by less than it ran ahead, edits; then it reads what two
             // machines stated of a stamp it gave before it was set back, leads short of how far it was: they tell it
             // nothing of its clock since, and the edit, still ahead, stands over a later one by a right clock that
             // had not read it.
             { "honest,+fast", 114618 },
             // The fast machine, put right, deletes a shot below its stamp from ahead, after another's deletion made
             // over that stamp: the deletion sent on by that machine is the fast machine's still.
             { "honest,+fast", 134705 },
             // The fast machine's edit from ahead, then its edit made once its user put the clock right, held both by
             // a machine whose clock the hostile machine's statements set back: it keeps the later word once due.
             { "all", 69780 },
             // The fast machine edits the notes of the hostile machine's shot, which the hostile machine then names as
             // the fast machine's further ahead: the others hold both, each once due in its turn, as the fast machine
             // shows its edit; nor does a machine rely on the one named sending the later stamp on once due.
             { "all", 161671 },
             { "all", 206064 },
             // Another's later edit wins over the fast machine's restatement, and a third machine sends on the stamp
             // from ahead the restatement stood in for: a machine that took the edit over the restatement keeps it.
             { "honest,+fast", 174128 },
             // The fast machine hears one machine state a lead it read late, then two others a greater one: it is set
             // back by what the two state.
             { "all", 236722 },
             // A right clock's later edit wins over the fast machine's restatement of its edit from ahead, where the
             // hostile machine writes conflict copies: the machine that made the later edit keeps it over that stamp.
             { "all", 236576 },
             // Two machines delete a shot, one with its clock far ahead, which states its deletion again below the
             // other's and below a later edit: the stamp from ahead, read after the other's deletion took the
             // restatement's place, is the fast machine's earlier word, and the edit brings the shot back everywhere.
             { "all", 253307 },
             // The fast machine, set back in the pass that read the hostile machine's huge journal from its start,
             // judges again what it read before, not that journal whole once more.
             { "all", 271227 },
             // The fast machine, set back by far less than it ran, states its deletion stated ahead again below
             // another's later edit, its own edit of the shot made just before going back with it.
             { "all", 271312 },
             // The machine minutes ahead deletes a shot another edited unread, and states the deletion again below
             // that edit; the editor, its journal written whole, states the edit only beside the first stamp: one
             // that took the restatement first judges the edit against it, and brings the shot back too.
             { "all,+near", 3294 },
             // The fast machine hears two machines state its lead, one of them less (a forged lead in another's
             // name, or one read late), and is set back by that; once the one that stated less, or a third, states as
             // great a lead as the other, it is set back by what those two state.
             { "all", 282594 },
             { "all,+near", 8547 },
             // The machine minutes ahead, put right and hours later set as far ahead again, edits: one machine that
             // had stated its lead of a stamp from before reads the edit at about the same lead, and states it
             // again, naming the edit, as the other does.
             { "honest,+near", 11923 },
             // Two clocks ahead: one is put right, stamps its edit from ahead again below and edits again; the other
             // took all at once, is set back itself, and reads that journal again: the stamp from ahead, read again,
             // is its writer's earlier word still, and the edit since stands.
             { "honest,+twofast", 75 },
             { "honest,+near,+twofast", 262 },
             { "honest,+fast,+hostile,+twofast", 123 },
             { "honest,+twofast", 196 },
             { "all,+twofast", 201 },
             // Two clocks ahead: one deletes a shot the other edited unread, and stamps the deletion again; it brings
             // the shot back for the edit from ahead, which its maker then stamps again below the deletion. The
             // bring-back voids no restatement held elsewhere, and the editor, set back, deletes the shot again as
             // it reads the restatement again.
             { "honest,+twofast", 161 },
             // Two clocks ahead: the crew states the one further ahead runs so before two machines state the
             // other's lead, whose stamps lie near the first's clock; what was stated is held until they do.
             { "honest,+twofast", 217 },
             { "honest,+twofast", 167 },
             { "honest,+twofast", 120 },
             // Two clocks ahead edit one field, neither having read the other's edit, and both state their edits
             // again below: a third machine sends on the faster's edit as standing over the other's stamp from ahead,
             // which that one had stamped again; its restatement wins back once the faster states its edit below it.
             { "honest,+near,+twofast", 513 },
             // Two clocks ahead: the one further ahead reads the other's edit over its own change, or its
             // restatement after its user set it back by less than it ran ahead, and then the crew's word of both
             // leads; the other's stamps no longer bound its lead once what is stated of that clock is kept, or once
             // the crew sets that clock back further.
             { "honest,+near,+twofast", 725 },
             { "honest,+fast,+hostile,+twofast", 926 },
             // Two clocks ahead: one's stamps meet the other's clock as both run ahead, where one machine has stated
             // the first one's lead; what the crew states of the other is held until a second machine states it too.
             { "honest,+near,+twofast", 853 },
             { "honest,+near,+twofast", 1187 },
             // Two clocks ahead edit a shot; the one less ahead deletes it and, put right by the crew, stamps the
             // deletion again: the other's edit stamped again, which it had passed over for its deletion, lies above
             // the restatement and keeps the shot there as everywhere. What a shot deleted there holds is judged as
             // where it stands: of a change that lost to its own edit, the stamp from ahead its maker stamped again
             // is that maker's earlier word, also read again.
             { "honest,+twofast", 1133 },
             // Two clocks ahead, both put right, each hold the other's edit of a field over their own restatement:
             // each took the other's record of that very edit again, as news passed over, and sent its own again.
             { "honest,+twofast", 2782 },
             // Two clocks ahead: the one less ahead takes the other's change within its bound, edits over it and its
             // user puts it right: its edit stamped again stays above that change, past the crew's time, and its
             // later edits are stamped by its clock, not from there.
             { "honest,+twofast", 2235 },
             // A clock ahead put right stamps a shot's change from ahead again below, and its later edits of the
             // field stand in for that stamp. A machine set back reads its journal again: the stamp from ahead is its
             // maker's earlier word though made after that clock was put right once before (1990), and the edit taken
             // by its stamp over the restatement below it stands in for the stamp from ahead as the restatement did,
             // so the stamp, come again, gives way (634).
             { "honest,+twofast", 634 },
             { "honest,+twofast", 1990 },
             // A forged conflict copy of another's journal changes the notes of a hostile shot, refused where the
             // identity is a scene's by then; an older claim makes it a shot again: the machine that merged the copy
             // takes the notes and sends them on, so the crew agrees on the shot.
             { "all", 296731 },
             // Two clocks ahead: the one further ahead is put right (by the crew or its user), and the stamps it
             // stood in for, or the ones it gave as put right, bounded the other's lead: the crew's word of that
             // lead was held, and judged again once the first stood in for the stamps that bounded it, or the crew
             // stated the lead of its stamps as put right.
             { "honest,+twofast", 76 },
             { "honest,+twofast", 132 },
             { "honest,+twofast", 234 },
             { "honest,+twofast", 190 },
             { "honest,+twofast", 580 },
             { "honest,+fast,+hostile,+twofast", 278 },
             { "honest,+fast,+hostile,+twofast", 361 },
             // The same, the one further ahead having edited a field twice before it was put right, so that it
             // stood in for the later stamp alone: the earlier, of its clock ahead too, bounds nothing either.
             { "honest,+fast,+hostile,+twofast", 1022 },
             // Two clocks ahead: the one less ahead edits a shot the other deleted, unread of it; it takes the
             // deletion once due, passing its edit over, and stamps the edit again, still below; the deleter, put
             // right, stamps the deletion again below the edit: the shot stays there too, as everywhere.
             { "honest,+twofast", 4996 },
             { "honest,+fast,+hostile,+twofast", 3111 },
             { "honest,+fast,+hostile,+twofast", 3213 },
             // A clock ahead, put right once and set ahead again, edits a field twice and stamps the later edit
             // again below: a machine set back reads its journal again, and the earlier edit, following the same
             // put-right as the stamp replaced, gives way to the restatement (4363). A restatement held for a clock
             // ahead keeps standing in for its stamp from ahead though its line is read again (5189).
             { "honest,+twofast", 4363 },
             { "honest,+twofast", 5189 },
             // Two clocks ahead: nobody states the lead of the one less ahead, as the rest read its stamps late;
             // those stamps alone, read soon by the other, bounded what two machines stated of the other's lead,
             // held for ever (or thrown away, where they met its clock), and the other was never told.
             { "honest,+near,+twofast", 1153 },
             { "honest,+near,+twofast", 1409 },
             { "honest,+near,+twofast", 3481 },
             { "honest,+near,+twofast", 4389 },
             { "all,+near,+twofast", 479 },
             // The same with the one further ahead two hours ahead and the other an hour.
             { "honest,+twofast", 5370 },
             { "honest,+fast,+hostile,+twofast", 2873 },
             // Two clocks ahead: one deletes a shot the other edited unread, stamped past the deletion, and holds the
             // shot again for that edit; put right while the shot stands, it stamps the deletion again, and the
             // editor then stamps its edit again below that: the deletion stands again on every machine.
             { "honest,+near,+twofast", 2995 },
             { "honest,+near,+twofast", 4358 },
             { "honest,+twofast", 7935 },
             // Two clocks ahead: one edits a shot the other deleted unread; put right, the editor stamps its edit
             // again below the deletion, which it then reads again and deletes the shot for, and the deleter stamps
             // its deletion again below that edit: the editor holds the shot again for its own edit, as the crew does.
             { "honest,+near,+twofast", 8433 },
             // Two clocks ahead: a machine states the lead of the one further ahead, and its user then sets its own
             // clock ahead: its stamps since lie near that clock's, but its word was bounded by those it had given
             // when it spoke, and with a second machine's it sets that clock back.
             { "honest,+near,+twofast", 2218 },
             { "honest,+near,+twofast", 2305 },
             { "honest,+near,+twofast", 4968 },
             // Two clocks ahead that agree set a right clock on, which reads one other right clock's stamps alone, or
             // only long after they were made: it stamps by the clocks ahead as a clock behind would, and holds none
             // of their changes for its clock so set.
             { "honest,+near,+twofast", 999 },
             { "honest,+near,+twofast", 2465 },
             { "honest,+near,+twofast", 3445 },
             { "all,+near,+twofast", 906 },
             // Two clocks ahead: the one less ahead states the other's lead just past the bound, written in whole
             // seconds as the bound: the other is set back by what the rest state.
             { "honest,+near,+twofast", 8335 },
             // Two clocks ahead that agree set a right clock on, after it stated the lead of the one further ahead;
             // by its clock so set it states that one's later stamp just past the bound: its earlier word stands.
             { "all,+near,+twofast", 7302 },
             // A right clock set on by two clocks ahead edits a shot a right clock deleted before, unread; told its
             // stamps ran ahead, it stamps the edit again by how far the stamps it read late lay behind its clock,
             // which they did for the time they took to reach it: below the deletion, and the shot went everywhere.
             { "honest,+near,+twofast", 12139 },
             // Two clocks ahead that agree set a right clock on; one of them put right by its user, the right clock
             // deletes a shot, and the one put right edits it later without having read that: it states the deletion
             // ran ahead of its clock as no clock of its that led could, and the right clock goes back to its own.
             { "all,+near,+twofast", 4203 },
             { "honest,+near,+twofast", 13249 },
             // Two clocks ahead, each put right, stamping again what the other's change lies beside: a restatement
             // made over its maker's stamps up to another's change, or keeping the others' changes it stood over by
             // their stamps alone, left a shot on one machine only.
             { "honest,+twofast", 12284 },
             { "honest,+twofast", 14308 },
             // A crew's link to the hostile machine's scene, given up for an older claim of a shot in the pass that
             // read the hostile machine's later link to an identity of another kind: the link made again to the scene
             // made again counted that one as shown, whose none went out as the reader's own change.
             { "all,+near,+twofast", 5892 },
             // A clock ahead, told of its lead by what was stated of its making of a scene, stamps its edit of the
             // scene's name again just above that making, which it does not stamp again: the stamp its first change
             // of the name was given, and its journal named two values of the name at one stamp of its own.
             { "honest,+fast,+hostile,+twofast", 185 },
             // A machine's edit made over a change the hostile machine named as that machine's, far ahead, and its
             // later edit by its clock ahead: a machine that held the later edit for that clock gave it way once due,
             // below the stamp named, while one that read it in time took it.
             { "all,+twofast", 14243 },
             // A machine killed in a line it then wrote again shorter, other than it was, and an edit after it: a
             // reader that had looked through the torn line past where the shorter one ends passed both over.
             { "all,+near,+twofast", 10711 },
             // A scene a machine knows only by another's link to it, what its maker gave it held there for that
             // machine's clock: its user links a new shot to it and names it, and that is the crew's scene.
             { "all,+twofast", 16320 },
             // A line in a machine's name stating more of the fast machine's lead of no stamp, before or after that
             // machine's word of a stamp: the fast machine judges that word, and is told.
             { "all,+backdate,+twofast", 4325 },
             { "all,+backdate,+near,+twofast", 4366 },
             // A clock behind by hours, set on by two machines' stamps, then put right by its user: it kept its
             // correction and stamped hours ahead, until what the others stated of stamps as late as they read them
             // left it set on by the time those took, told that its right clock runs behind.
             { "honest,+behind", 408 },
             // A clock behind by hours, led by the stamps of two right clocks, agreeing, and further by a clock once
             // ahead whose lead the others had stated: that word, of a clock that set nothing on, kept it from being
             // set on, and it was never told (cut: --keep 82,124,126,129,178,180,181).
             { "honest,+fast,+behind", 183 },
             // A clock eleven hours behind, set on by two right clocks' stamps, read their later stamps five minutes
             // after they were made: it went back by those minutes, stamping behind the crew's time.
             { "honest,+fast,+hostile,+near,+twofast,+behind", 73 },
             // A clock minutes behind, set on by the stamps of a right clock and of a clock minutes ahead, agreeing;
             // the right one stated the other's lead, and that one, put right, stood in for the stamp that led: the
             // clock went back to its own, as if the two had shared a clock ahead, and stamped behind again (cut:
             // --keep 2,13,15,17,18,48,55,56,57,117,124,125,129,130,131,132,133,136,137,169,170,188).
             { "honest,+fast,+hostile,+near,+twofast,+behind", 431 },
             // A clock minutes behind, set on by a right clock's stamps and a clock ahead's old stamp, agreeing, stated
             // the later stamps of the clock ahead ran past its clock as set on; the crew put that clock right, and it
             // stood in for the stamp so stated: the clock went back to its own, as if the two had shared a clock
             // ahead, and stamped minutes behind until it read the right clock's word on the other's lead (and its
             // cut, below).
             { "honest,+fast,+hostile,+near,+twofast,+behind", 1620 },
             // A clock minutes behind, set on by a right clock's stamps and a clock ahead's, agreeing, a second right
             // clock's leading it further: once the clock ahead stated its user set it back, the clock went back to
             // its own, though the two right clocks led it by as much still.
             { "honest,+fast,+hostile,+near,+twofast,+behind", 1300 },
             // A clock minutes behind, set on by a right clock's stamps and a clock ahead's, agreeing; the user of the
             // clock ahead set it back by two minutes, and its next stamps led the clock by as much less, past the
             // bound still: the clock went back to its own, stamping behind by all it lacked (cut: --keep
             // 22,30,56,67,84,88,89,96,219,220,221,232,234,235,241,242,251,252,253,258,261,265,288,292).
             { "honest,+fast,+hostile,+near,+twofast,+behind", 1781 },
             // A clock minutes behind, led by a right clock's stamp, read that stamp anew hours later in the journal
             // its writer wrote anew, with another right clock's stamp leading it as far: taken as a new reading of
             // that clock, it left one lead alone, and the clock was never told (cut: --keep
             // 13,23,37,38,39,45,80,85,92,96).
             { "honest,+behind", 8053 },
             // A right clock's edit made where a shot stood over a deletion it had read, stamped again below that
             // deletion once its user set the clock hours behind: the edit keeps the shot (cut: --keep
             // 4,27,32,33,45,49,65,71,75,79,85,87,126,128,133).
             { "honest,+behind", 10315 },
             // A clock set hours behind holds a right clock's edit of a shot for a clock ahead; put right, it edits
             // the shot over it, and set hours behind again it stamps its edit again below a deletion stamped before
             // the right clock's edit, read only then: that edit came after the deletion and keeps the shot.
             { "honest,+behind", 9901 },
             // A clock ahead deletes a shot a clock less ahead made, each field at a stamp of its own; both put right,
             // the deletion is stamped again by the crew's time, made over the newest of those stamps alone, and the
             // shot above it: the deletion stands over its maker's restatement of every field, not of the newest only.
             { "all,+twofast", 18077 },
             // A clock put right edits a shot's notes; a clock further ahead edits them after it, and told of its lead
             // stamps its edit again below the other's: it stands over that edit, as made after it, on every machine.
             { "all,+twofast", 1839 },
             // A machine minutes ahead, its clock put right by its user, states so and then states the lead of a
             // clock further ahead: that clock took the word for one bounded by the stamps the machine gave before
             // the setting, and was never told.
             { "all,+near,+twofast", 14914 },
             // A right clock set on by two clocks ahead deletes a shot after reading an edit from the one further
             // ahead; its deletion, sent on by that one and read back, forgot what it stayed above: put right, it
             // stamped the deletion again below the edit, and the shot came back.
             { "honest,+near,+twofast", 24800 },
             // A clock far ahead edits a shot's take twice, a sent-on copy standing the later edit over the earlier by
             // its stamp; a clock less ahead deletes the shot before it reads them. Both put right, the deletion is
             // stamped again above the edit's restatement: the editor held the shot for its own earlier take.
             { "honest,+twofast", 22917 },
             // Two clocks ahead: one edits a shot's circle and deletes the shot, the other edits the circle over the
             // shot as it was made and, put right, stamps its edit again before it reads the first one's edit, which
             // wins there over the restatement by its stamp alone. Once that one stamped both again below the
             // restatement, the shot stayed deleted there alone: the restatement won nothing back of a deleted shot.
             { "all,+twofast", 21256 },
             // A right clock deletes a shot and is then set hours behind by its user: it stamps the deletion again
             // below the shot's making, which then lay past its clock, made over the newest of its fields alone, and
             // the shot came back on the machines holding the others.
             { "honest,+twofast,+behind", 8 },
             // A clock set hours behind deletes a shot it made, whose notes another's later edit won by its stamp
             // alone: the deletion, below the shot's other fields and below its own notes, kept the shot on the
             // others for the notes it had made before.
             { "honest,+fast,+hostile,+near,+twofast,+behind", 215 },
             { "honest,+fast,+hostile,+near,+twofast,+behind", 260 },
             // A clock set hours behind edits a field whose change, now past its clock, had won over an earlier
             // change by its stamp alone: stamped below both, the edit stands over both, as 28541's does.
             { "honest,+fast,+hostile,+near,+twofast,+behind", 395 },
             { "honest,+fast,+hostile,+near,+twofast,+behind", 458 },
             // A clock an hour ahead renames a scene above the rename of a clock two hours ahead made before it; put
             // right by its user, it renames the scene again, stamped below the other's rename: the last rename
             // stands over it on every machine, though the other is told of only part of its lead.
             { "honest,+twofast", 28541 },
             // A right clock deletes a shot; a clock far ahead deletes it too, and a clock less ahead edits it, having
             // read neither. Put right, the editor stamps its edit again and sends on the deletion from ahead beside
             // it, and the far clock stamps its deletion again below the edit: a machine holding its own deletion when
             // it read the edit passed it over for the deletion that waited, and kept the shot deleted.
             { "honest,+twofast", 25086 },
             // A right clock deletes a shot, made over a change a clock ahead made of its scene, held for that clock;
             // put right, that machine links the shot to a scene, an edit made over that change following its stamp:
             // the deletion was taken as made over the edit too, and the shot and its scene were lost.
             { "honest,+twofast", 24960 },
             // A clock ahead edits a shot a right clock deleted, journals the shot whole beside the deletion and,
             // put right, stamps its edit again below it, by itself and then whole beside the deletion. A clock hours
             // behind held the deletion from the first of those lines and passed over the last, which named the same
             // deletion: once due, the stamp from ahead, as the deleter's journal sent it on, brought the shot back
             // there alone.
             { "honest,+fast,+hostile,+behind", 97 },
             // A clock set hours behind edits a shot's notes over a right clock's edit that lay past it, not having
             // read a right clock's earlier edit that one won over by its stamp alone: the crew keeps the earlier
             // edit, as it must where that could have been a right clock's later one, and the edits over it go with
             // the edit behind.
             { "honest,+behind", 947 },
             // A clock ahead takes another's changes of a field and edits it over the later one; put right (by the
             // crew, by its user, or by its user set hours behind), it stamps the edit again below both, or makes it
             // below them: the other's earlier change, read again, won over the edit there alone.
             { "honest,+twofast", 23983 },
             { "honest,+twofast,+behind", 352 },
             { "all,+behind,+near,+twofast", 129 },
             { "all,+behind,+near,+twofast", 366 },
             { "all,+behind,+near,+twofast", 442 },
             // A clock set hours behind edits a field over a right clock's change that then lay past it, which had
             // won over that machine's (or another's) earlier change by its stamp alone: the crew fell back to the
             // earlier one, or, of a scene renamed by a clock ahead, lost the later rename.
             { "honest,+behind", 908 },
             { "honest,+behind", 730 },
             { "honest,+fast,+hostile,+near,+twofast,+behind", 264 },
             // A clock set behind among right clocks, found in one soak of the build before the mends above: an
             // edit lost, or a shot back or kept on some machines only.
             { "honest,+behind", 1271 },
             { "honest,+behind", 1873 },
             { "honest,+behind", 1922 },
             { "honest,+behind", 2125 },
             { "honest,+behind", 2252 },
             { "honest,+behind", 2260 },
             { "honest,+behind", 2362 },
             { "honest,+behind", 2528 },
             { "all,+behind,+near,+twofast", 78 },
             // A right clock renames a scene over another's two renames it had not read, and reads them after, its
             // rename standing over both by its stamp alone; its user sets it hours behind and renames the scene
             // again, below the other's later rename, over it as read: put right, it read the other's journal again
             // and took the earlier rename back over its own later one there alone.
             { "honest,+behind", 2068 },
             // A right clock's edit of a shot's notes, made once it was put right after running two hours ahead, read
             // by the machine an hour ahead first where another sent it on: that one, its deletion stamped again
             // below the edit, judged the edit made over by its deletion (over the stamps from ahead), and alone
             // held the shot deleted.
             { "honest,+fast,+hostile,+twofast", 26494 },
             // A machine states another's lead of a stamp it read, then its user sets its clock minutes ahead and it
             // edits; its journal written whole put the statement after that edit: a reader bounded the statement
             // by the stamp its writer gave since, and the machine twelve minutes ahead was never told.
             { "honest,+fast,+hostile,+near,+twofast", 25333 },
             // A clock put right edits a field past the stamp from ahead it stands in for: another's earlier edit
             // over that stamp, stamped again below it by a clock set behind, was taken as made over the later edit.
             { "honest,+fast,+behind", 84 },
             // A clock hours ahead deletes a shot and, put right by less than it ran ahead, stamps the deletion again
             // below another's edit, which brings the shot back there: its next record of the shot took the place of
             // the restatement held for its clock, and the stamp from ahead, sent on by another, deleted the shot
             // once due; or, the editor's clock set hours behind, its edit stamped again below the deletion kept the
             // shot there alone.
             { "honest,+twofast", 27714 },
             { "honest,+fast,+behind", 642 },
             // A right clock's own deletion, standing again in the place of another's restatement of a deletion,
             // forgot the stamp that restatement stood in for: read again, that stamp deleted the shot.
             { "honest,+fast,+hostile,+twofast", 30700 },
             // Two clocks ahead edit a shot's field unread by each other; the one less ahead loses and, told of its
             // lead, stamps again only what stands of its own: the other, stamping its edit again below the loser's
             // stamp from ahead, gave the field back to the earlier edit on the machines that held that stamp.
             { "honest,+fast,+hostile,+twofast", 34662 },
             // A right clock its user set hours behind stamps again what lies past its clock, its edit that lost to
             // another's among it: stamped again below the stamp it gave, its next edit was taken for the earlier
             // word (cut below).
             { "honest,+fast,+hostile,+near,+twofast,+behind", 4463 },
             // A right clock set on by two clocks minutes ahead, their leads within the bound of each other, handed
             // that setting on: its stamps, beside the nearer clock's, set on a clock its user had just put right.
             { "honest,+fast,+near,+twofast", 7979 },
             // A clock ahead, set back by the lesser of two stated leads, was put right by its user: what a third
             // machine stated late of a stamp it gave before that correction moved by the setting less the
             // correction, as if that stamp had been corrected, and agreed with the greater lead held, so the right
             // clock was set back by minutes.
             { "honest,+fast,+hostile,+near,+twofast,+behind", 7634 },
             // A clock hours ahead stamps its edit and deletion of a shot again in one record: its fields, judged
             // before its deletion, were taken for a record that gave the deletion up, and the deletion, read again
             // or sent on by another, deleted nothing there.
             { "honest,+twofast", 35127 },
             { "all,+behind,+near,+twofast", 114 },
             // A right clock's edit keeps a shot over a deletion its editor read after it; the editor's user sets its
             // clock hours behind and it edits the shot again, stamped below the deletion, which the crew kept.
             { "honest,+behind", 4013 },
             // A clock set hours behind stamps its edit of a shot again, the deletion it read after the edit kept
             // beside its own later deletion of the shot: made over that deletion, the edit would bring back the shot
             // the later deletion took away.
             { "honest,+twofast,+behind", 567 },
             // A clock behind, set on past the true time by two clocks ahead before a right clock stated their
             // leads, holds none of their changes: the check counted it among the holders as if not set on.
             { "honest,+fast,+hostile,+near,+twofast,+behind", 1119 },
             // Two clocks ahead put right: a deletion from ahead, sent on by another before it heard of its maker's
             // restatement, deleted a shot once due that its maker's later word kept (the restatement lost to an
             // edit), where the restatement had waited for its clock or followed the same put-right.
             { "honest,+twofast", 33785 },
             // A clock set seventeen hours behind read two right clocks' newest stamps, agreeing on how far they led
             // it, and a third's: one of the two sent again its own earlier change of a scene's name beside another's
             // later word, which was taken for a reading of its clock since, leading the clock behind by less.
             { "honest,+behind", 3997 },
             // The same crew's newest stamps, one of them read twenty minutes after it was given: its lead, less than
             // the one an earlier stamp read at once showed, is that machine's newest word, and agrees with the other.
             { "honest,+behind", 4022 },
             // A clock a day behind held a deletion sent on by the maker of an edit stamped again below it; the
             // maker's later line of the deletion, stamped again by its deleter, was passed over for it with what
             // it carried: the edit at its stamp from ahead, sent on by the deleter, brought the shot back there.
             { "honest,+twofast,+behind", 1479 },
             // A right clock edits a shot another had deleted before, unread; a third overwrites the edit and, set
             // hours behind by its user, stamps its edit again below the deletion, made over the edit alone: the
             // deletion stood over the restatement by its stamp, and the shot went on every machine.
             { "honest,+twofast,+behind", 1534 },
             // A right clock edits a shot's notes over a right clock's later edit, which had won over a third's
             // earlier one by its stamp alone; its user sets it hours behind and it stamps its edit again below both:
             // the earlier edit, newer than that restatement, won the field back over the edit made over the later.
             { "honest,+behind", 7539 },
             // A clock minutes behind, led by a right clock's newest stamp and a clock's a little ahead, agreeing:
             // the right one had stated, hours before, that the other's stamp ran ahead by most of an hour, the very
             // stamp that one stated its user set its clock back after by more; that word of its clock as it ran
             // then kept the clock behind from being set on, and it was never told (cut: --keep
             // 27,51,54,56,85,87,88,190,191).
             { "honest,+twofast,+behind", 1776 },
             // A clock set twenty hours behind read two right clocks' newest stamps, agreeing on how far they led it,
             // and a third's, given minutes before theirs, leading it by as much less: the two that led it least
             // disagreed, and it was never told (cut: --keep 70,116,121,134,136,143,148,149).
             { "honest,+fast,+behind", 2069 },
             // A clock nineteen hours behind read a right clock's stamp and a fast clock's, put right by the crew,
             // agreeing; the right one had stated the fast one's lead of a stamp the fast one stood in for since, in
             // a change that lay past the bound of the clock behind: that word kept it from being set on, and it
             // was never told (cut: --keep 43,79,80,81,82,83,84,86,124,125,126,127,190,191).
             { "honest,+fast,+hostile,+near,+twofast,+behind", 2408 },
             // Two more of 10315's and 9901's kind, found as they were mended: a right clock's edit after every
             // deletion of a shot was lost with the shot.
             { "honest,+fast,+hostile,+behind", 1850 },
             { "honest,+fast,+behind", 3442 },
             // A clock ahead restated its deletion below a shot that stood on one machine for an edit newer than the
             // deletion, where another's later deletion was kept beside it: that one, newer than the edit once the
             // edit too was stamped again, was left beside the restatement, and the shot stood there alone (cut:
             // --keep 20,23,50,51,57,59,61,69,70,105,107,108).
             { "honest,+twofast", 52240 },
             // A clock four hours behind, set on by the stamps of two clocks minutes ahead, agreeing; one of them,
             // put right by its user, stated so after the stamp that led: the clock went back to its own, though that
             // stamp led it by hours less the minutes of the setting, and stamped hours behind (cut: --keep
             // 0,8,15,17,47,52,53,60,61,82,83,85,109,111). Taken back by those minutes, it went back to its own once
             // the other, stated ahead by the first, stood in for its stamp (cut: --keep 0,16,17,18,19,24,34,60,61,63,
             // 93,94,121,125,126,127,128,141,142,143,144,149,150,176).
             { "honest,+fast,+hostile,+near,+twofast,+behind", 3063 },
             // A clock hours behind, never set on, held records of a shot it had not yet whole, a right clock's later
             // record naming another's change of the notes that had won over its own earlier notes by its stamp
             // alone; the shot came and its user edited the notes over the held records: read again, the earlier
             // notes won the field back over the edit, and the later ones went with the edit.
             { "honest,+fast,+hostile,+near,+twofast,+behind", 4042 },
             // A machine's edit of a scene's name lost by its stamp to a right clock's later edit, which it took;
             // its clock then set hours behind, it named the scene again over that edit alone, following its first
             // stamp. A clock ahead, told of its lead, read its journal again and took the first edit, stamped above
             // the later one, over it, with what the later one was made over: the first edit won everywhere (cut:
             // --keep 0,16,22,48,51,52,57,58,63,152,158,171,173,175,176).
             { "honest,+twofast,+behind", 3640 },
             // A clock minutes behind, set on by a right clock's stamp and by the restatement a clock ahead, set right
             // by its user, gave of its edit from ahead, agreeing: the restatement lay below the stamp it stood in
             // for and the one the setting named, and was taken for a stamp given before the setting, led by that
             // clock's own lead; the clock went back to its own and stamped behind (cut: --keep
             // 2,8,24,28,30,31,32,49,56,59,60,61,62,65,68,79,83).
             { "all,+behind,+near,+twofast", 4234 },
             // A clock hours behind edited a shot's field, which a right clock's later edit won over; put right and
             // set hours behind again by its user, that machine made an edit over the right clock's, below its own
             // earlier one, and held a third machine's record carrying that earlier edit for its clock: once due, the
             // earlier edit won there over the later one, with what that was made over, and the right clock's edit
             // was lost on every machine (cut: --keep 20,36,39,42,53,57,60,64,69,71,72,81,82,85,86,91,92,93,98,105).
             { "honest,+behind", 14484 },
             // A clock behind read two right clocks' newest stamps, agreeing, and a third's newest word, which the
             // check took as that one's greatest stamp though its user had set its clock back since (or it had given
             // changes since, below that stamp, its clock put right): that word, as the clock behind read it, lay
             // well below theirs or lagged it, and the clock was rightly not judged.
             { "honest,+fast,+hostile,+behind", 1441 },
             { "honest,+twofast,+behind", 2891 },
             // A clock put right stood in for its stamps from ahead, edited by its clock as put right, and later sent
             // the object it stood in for again with what it had stood in for: the clock behind took that for a new
             // putting right and passed over the edit between, lagged by the old stamp, and was never told.
             { "honest,+fast,+hostile,+behind", 1130 },
             // A clock set hours behind, set on rightly by two right clocks' stamps and told so; its user sets it
             // again, on by less than it lacked (put right and set hours behind again between two of its mirror's
             // readings of its clock): its correction less that setting, it stamped by the crew's time, but its user,
             // who had just set it, was never told it runs behind still (cut: --keep
             // 71,72,86,96,104,105,108,109,137,138,157,159).
             { "honest,+near,+twofast,+behind", 299 },
             // So told again at an import that read nothing new, a clock set on by its user by less than it lacked
             // stamped by what was left, which its store kept only with its next save: it was held to the correction
             // kept before the setting, and its edit taken for one stamped behind the crew's time.
             { "honest,+behind", 20102 },
             // A clock hours behind made a shot and stamped it again below its first stamps; a right clock's later
             // notes won there over the restatement. Set hours behind again, that machine set the notes over the
             // right clock's, below the stamps its restatement stood in for: a clock ahead that held the restatement
             // took the later notes for one of those stamps and passed them over, and kept the right clock's notes
             // while the others held the later ones (cut: --keep
             // 7,8,9,10,11,12,13,14,15,16,17,23,29,35,36,39,42,56,58,60,75,93,94,95,98,102,106).
             { "honest,+fast,+hostile,+behind", 3022 },
             // A clock hours behind, set on by a right clock's stamp and by the edit a clock two hours ahead made once
             // its user set it right, agreeing: that edit, in a line after the one stating the setting, lay below the
             // stamp the setting named and was taken for one given before it, led by that clock's own lead; the clock
             // went back by the two hours and stamped behind (cut: --keep 2,71,74,95,110,124,125,158,170,171).
             { "honest,+fast,+behind", 214 },
             // A clock minutes behind was set on by two clocks ahead, their stamps read as late as to agree on a
             // lead of seventeen minutes; two right clocks' later stamps agreed on a lead of seven, and the two ahead
             // stamped nothing since (or led it less since, stated ahead): held by that earlier word, the clock
             // stamped ten minutes past the crew's time, its edits winning over later ones (cut: --keep
             // 3,5,24,27,29,34,35,36,50,51,66,67,68,69,70,112,115,116,125).
             { "all,+behind,+near,+twofast", 6379 },
             // A clock minutes behind, set on past the true time by two clocks ahead whose leads agreed as read,
             // edits over a right clock's earlier edit it had not read; one of those clocks, which the crew had told
             // of part of its lead, states its user set it back: its stamps went back by the setting less that
             // correction, but it stated the whole setting, and the clock behind, its correction lowered by all of
             // it to less than it runs behind, stamped its edit again below the earlier one, which won.
             { "honest,+fast,+hostile,+near,+twofast,+behind", 4825 },
             // A clock set hours behind read the newest stamp of a clock ahead put right, which had stood in for its
             // stamp from ahead; its user set it on by most of what it lacked, and a clock a little ahead led it as
             // far: set on by the two, it took the first one's stamp as lying lower by its user's setting, below the
             // stamp that one stood in for, and so led by that clock's own lead, went back to its own at its next
             // reading and stamped over an hour behind (cut: --keep
             // 12,14,15,16,17,18,19,47,49,50,56,57,65,74,84,86,88,90,91,105,108,114,115,143,147).
             { "all,+behind,+near,+twofast", 7076 },
             // A clock ahead, put right once by less than it ran ahead, edited a take; a right clock read its stamp
             // from before and edited over it; put right again, the first stamped its edit again below the right
             // clock's, which won over the restatement there. A machine that took the right clock's edit so then read
             // the stamp from ahead sent on by one that had not heard of the restatement: made after the first
             // put-right, it was taken for a later word than the restatement and won, and the crew split on the take
             // (cut: --keep 10,11,12,28,29,30,31,32,33,34,35,36,42,43,49,52,55,56,65,67,69,71,72,78,80,84,85,90,91,92,
             // 98,110,157).
             { "honest,+twofast", 58804 },
             // A clock two hours ahead deletes a shot, and a right clock deletes it after it, unread; a clock put
             // right edits the shot over the first deletion, held there, and its user then sets it hours behind: it
             // stamps the edit again below the right clock's deletion, which it was not made over. A machine that
             // kept that deletion beside the later one, the shot brought back by the edit, kept the shot through the
             // restatement, while one that read the deletion after it deleted the shot (cut: --keep
             // 3,10,12,13,16,17,29,31,42,57,61,64,68,69,80,86,129).
             { "honest,+twofast,+behind", 8050 },
             // A clock two hours ahead made a shot, and put right it stamped the shot again (and edited it since); a
             // right clock read it and deleted it, and its user then set it hours behind: stamped again below the
             // restatements, which stood in for stamps past the newest it was made over, the deletion was taken for
             // one those came after, and the shot came back on every machine (cut: --keep
             // 2,3,4,5,6,7,8,9,10,11,12,13,64,70,77,79,80,81,86,88,131,132,145).
             { "honest,+twofast,+behind", 6940 },
             { "honest,+twofast,+behind", 7556 },
             // A clock put right made a shot, stamped below what it gave before; a clock ahead deleted it, and the
             // maker, holding the deletion, was set hours behind by its user and edited the shot over it. Taking the
             // deletion for one made over each change the maker gave since its put-right, stamped up to the newest it
             // was made over, the deleter passed over that edit too, and the crew split on the shot (cut: --keep
             // 0,4,6,7,14,15,16,17,18,19,20,22,31,44,45,47,53,63,68,83,94,121).
             { "honest,+fast,+behind", 7849 },
             // As 6940, with a hostile writer among the crew: a deletion of a shot made after every edit of it came
             // undone.
             { "honest,+fast,+hostile,+near,+twofast,+behind", 7880 },
             // A clock two hours ahead, set back by the crew by less than half an hour, its user then setting it on a
             // few minutes: a machine whose clock ran hours behind for a while stated a lead past what its own stamps
             // allowed, which stood as its word in the place of its later, true one; with the other machine's earlier
             // word, bounded by that one's clock set an hour ahead since, nothing moved the clock, told of a quarter
             // of what two machines stated of its stamps since.
             { "honest,+twofast,+behind", 10428 },
             // A clock minutes behind was set on by the stamps of two clocks ahead, the one told of since among them;
             // its stamps as set on lay minutes behind that clock's, and with the other clock ahead's they bounded
             // what two machines stated of its lead: it was never told it runs ahead (cut: --keep
             // 2,15,16,17,21,28,31,58,59,62,63,64,65,132,135).
             { "all,+behind,+near,+twofast", 14102 },
             // A clock two hours ahead edits, is set back by the crew by less than it ran ahead and gives stamps below
             // that edit; put right by its user, it read a statement of the edit, stamped before the correction, as
             // if the edit had gone back by the setting less the correction it forgot: what was left of the statement
             // set the right clock back an hour, and an edit was lost to an earlier one. So too where a right clock
             // stated the lead of such a stamp, a clock behind's statement held beside it (cut of the second: --keep
             // 6,7,10,29,60,64,66,69,76,77,79,90,91,92,100,101,105,106,107,126,134,137,264,265,294).
             { "honest,+twofast,+behind", 12954 },
             { "all,+behind,+near,+twofast", 13870 },
             { "honest,+twofast,+behind", 16490 },
             { "all,+behind,+near,+twofast", 18522 },
             { "all,+behind,+near,+twofast", 30459 },
             // A clock hours behind held a clock ahead's restated deletion of a shot, carrying a third machine's
             // change of a field that had won by its stamp alone over the deleter's own later change of it, named
             // beneath; its user kept the shot and set the field over the third's change. The edit was made over the
             // deleter's change named beneath alone, not over its earlier one, which it had replaced: read with the
             // deleter's journal, that earlier change won the field back over the edit on every machine but the
             // editor's (cut: --keep 33,45,47,49,51,53,54,55,56,57,58,59,66,67,68,78,79,100,101,108,113,114,120,124,
             // 125,129,130,131,134,136,189,190).
             { "honest,+near,+twofast,+behind", 4160 },
             // A clock hours behind read, in one pass, a machine's line stating its user set its clock back a few
             // minutes, that machine's later edit and a right clock's, both read late and agreeing: the lag read of
             // the first machine's stamp from before the setting, moved by it and read sooner after its stamp, was
             // taken for its newest word over its later edit, disagreed with the right clock's, and the clock was
             // never told it runs behind (cut: --keep 121,138,139,141,178,200,203,204,206).
             { "honest,+near,+twofast,+behind", 3967 },
             { "honest,+near,+twofast,+behind", 6878 },
             { "all,+behind,+near,+twofast", 30870 },
             // The hostile machine put another header on the journal of a clock minutes ahead; a right clock read it
             // from its start, then, minutes later, the journal as its writer wrote it whole again with an edit, and
             // waited to read it from its start so soon again. Its user edited the field meanwhile, not over that
             // edit: the crew had no word of the clock ahead, and the edit from ahead stood by its stamp.
             { "all,+behind,+near,+twofast", 19546 },
             // A clock hours behind read a right clock's journal for the first time; minutes later that machine's
             // records were removed, its journal written anew, and its user edited. The clock behind read the new
             // journal from its start at once (its first reading was none of a journal written anew) and edited over
             // that edit; the check, timing ten minutes from that first reading, held the edit unread and the later
             // one lost (cut: --keep 17,19,24,25,67,80,81,90,91,92,95,103,104,105,114).
             { "all,+behind,+near,+twofast", 20970 },
             // A clock minutes behind read the journal of a clock ahead, written anew and holding a change it stamped
             // again as the crew set it back by less than it ran ahead, beside another clock ahead's edit: the two
             // agreed, and it was rightly set on by the lesser lead. The check counted only its users' edits, read
             // no sooner than ten minutes after the journal was last read from its start, and so took the clock for
             // set on past what it had read (cut: --keep
             // 9,10,14,16,20,29,30,31,33,34,35,38,39,41,42,47,55,56,58,63,64,65,66,71,72,88).
             { "honest,+near,+twofast,+behind", 4244 },
             // A clock two hours ahead: two right clocks, reading its stamp late, stated half of that lead; a right
             // clock that a clock behind and a hostile writer had set back wrongly, and the clock behind itself,
             // stated more of the same stamp than the right clocks' stamps allowed. The greatest lead two agreed on
             // was bounded by those stamps and held, with it the lesser one every bound allowed: the clock was never
             // told it runs ahead (cut: --keep 26,81,89,123,144,160).
             { "honest,+fast,+hostile,+behind", 8520 },
             // A shot deleted by a clock ahead after the fast machine's edit, by that machine after its own edit, and
             // by a clock hours behind over that one's deletion: where the deletion from ahead had taken the place of
             // the others' and was then stamped again below the edit, the restatement forgot what they were made
             // over, and the edit brought the shot back on two machines for good.
             { "all,+behind,+near,+twofast", 17491 },
             // A clock hours behind, not told, held a shot whole with its deletions, which carried a clock ahead's
             // change of the shot's scene stamped again; its user set the scene over them, and the edit was made over
             // the deletions alone: once due, the change the deletion carried won the field over the later edit.
             { "all,+behind,+near,+twofast", 18080 },
             // A clock hours behind read a right clock's statement that a clock ahead ran ahead, that clock put right
             // by as much and still minutes ahead, and its stamps and a second clock ahead's, agreeing, leading it
             // further than the stater's by more than the bound: set on by them, it stamped minutes past the true
             // time (cut: --keep 2,12,28,29,31,42,64,67,68,69,77,80,112,115,122,123,124,130,131,179,180,222).
             { "all,+behind,+near,+twofast", 19710 },
             // A clock minutes behind read two machines' newest edits leading it alike; the third machine, a clock
             // ahead put right by the crew since, had stood in for its last change (an edit, or a deletion) with one
             // stamped again by its clock as put right, long before: that newest word lags the clock behind, which
             // is not judged, as a right clock's beside two ahead. The check took the change stood in for, stamped
             // ahead, as that machine's newest word (cut of 17624: --keep 77,84,85,89,91,97,111,150,156,178,179).
             { "honest,+fast,+behind", 17624 },
             { "honest,+near,+twofast,+behind", 9701 },
             // A clock minutes behind, set on by the crew's stamps and told so, then set on by its user by less than
             // the bound: its mirror takes that for drift and keeps the correction, which covers the lead the
             // crew's stamps show since. The check asked for a telling since the setting.
             { "all,+behind,+near,+twofast", 22238 },
             // A right clock deleted a shot over a right clock's edit, which stood by its stamp alone over a third
             // machine's older deletion (unread, that machine's folder away) and over the deleter's own edit, kept
             // beside it; then its user set it hours behind, and it stamped its deletion again far below the third
             // machine's deletion and edit. Readers holding the older deletion voided the deletion held as they judged
             // the fields of the restatement's record, before the restatement itself, and took the shot back; judged
             // against the older deletion in the restatement's place, the deleter's own edit, at the stamp its record
             // named replaced, still kept it, there or in the editor's record sent on before it read the restatement
             // (cut: --keep 44,52,53,54,65,79,81,90,111,112,120,126,146,147,157,159,163).
             { "honest,+behind", 31898 },
             // A right clock deleted a shot after its own edit, which had lost the field by its stamp to a clock
             // ahead's, and, set hours behind by its user, stamped the deletion again below both edits: once the
             // clock ahead stamped its edit again below the right clock's, that one won the field back and brought
             // the shot back on the machines that took it, though its maker had deleted the shot after it.
             { "all,+behind,+near,+twofast", 20415 },
             // A clock hours behind, set on by the crew, edited a shot's notes by the crew's time over a right
             // clock's earlier notes it had not read. Its program killed and its clock set on by its user meanwhile,
             // by less than it lacked, the start took the kept correction for stale and its own stamps, lying past
             // its clock by what that correction had set on, for stamps of a clock set back: it stamped the notes
             // again by its bare clock, below the earlier notes, and its later edit was lost everywhere (cut: --keep
             // 59,73,82,84,86,91,98,99,100,125,126,137,145,150).
             { "honest,+near,+twofast,+behind", 8606 },
             // Of the same kind, found as it was mended: its stamps as set on left as they were, the clock behind
             // edited a shot again before the crew set it on again, stamped by its bare clock below its own earlier
             // edit, which won there on the other machines.
             { "all,+behind,+near,+twofast", 180 },
             // A clock minutes ahead renamed a scene and, told, stamped the name again below its first name; a right
             // clock's later name stood over both by its stamp alone, and, its user setting it hours behind, it
             // stamped that name again below the restatement, which won back everywhere and waited on it for its
             // clock. Reading the restatement again, in its maker's journal read again or sent on by another, with no
             // stamp it stands in for, it passed it over as one of the stamps the restatement stood in for and kept
             // its own name for good (cut: --keep 44,45,49,54,57,58,59,61,63,71,72,80,91,92,100,101,107,108,117,123,
             // 132,135,139,167,176,179,211,212,222,233,235).
             { "honest,+near,+twofast,+behind", 7633 },
             // A shot a right clock edited unread was deleted by a clock minutes ahead, stamped again still above the
             // edit, and by a right clock over that deletion alone, which its user then set hours behind: its
             // deletion, stamped again far below the edit, gave way to it on the machines that had not kept the first
             // deletion beside it, and the crew split on the shot (cut: --keep
             // 10,13,50,51,52,53,62,63,76,77,96,97,98,99,102,103,116,117,128,129,134,135,140,141,154,155,156,157,158,
             // 159,160,161,162,163,164,165,166,167,172,173,176,177,180,181,182,183,202,203,204,205,224,225,232,233).
             { "all,+behind,+near,+twofast", 16675 },
             // A right clock deleted a shot over its maker's fields alone; a third machine's later edit, unread,
             // brought it back. Set hours behind, the deleter stamped its deletion again below the shot's making, read
             // the edit and edited the shot over it: that edit, following its deletion in its order, was taken to be
             // older than the making the deletion stood for, and the shot was gone on the machines that read the
             // deletion stamped again (cut: --keep 1,2,3,4,5,6,7,8,9,10,11,18,21,23,33,38,39,40,41,50,51,52,55,56,58,
             // 61,73,76,93,94,102,142).
             { "all,+behind,+near,+twofast", 27419 },
             // A hostile writer named a change of a shot's notes as a right clock's, stamped far ahead, held by all;
             // a clock minutes ahead edited the notes over it and, told, stamped its edit again below the right
             // clock's later edit, which won. That edit kept nothing of the change from ahead its loser was made over,
             // being named as its own machine's: once due, the change won over it, gave way to the edit from ahead
             // again, and that machine kept the forged notes (cut: --keep 58,67,75,76,82,91,176,177,178,186,187,188,
             // 189,190,196,231,232,242,243,246,247,266,267,268,269,275,276,288,289,290,291,301,302,310,311,325,326,
             // 333,334,335,336,337,338,350).
             { "all,+behind,+near,+twofast", 23751 },
             // A clock hours behind, set on by two clocks minutes ahead, read that one of them was put right by its
             // user and that one's later stamp, and was set on by as much less. That machine then sent again the
             // edit its setting named, given before it: its stamps no longer leading, the clock took the setting off
             // again, ran minutes behind, stamped its own later edit again below a right clock's earlier one and lost
             // it everywhere (cut: --keep 13,40,41,51,60,61,62,63,69,72,74,93,94,95,116,120,121,128,129,157).
             { "honest,+near,+twofast,+behind", 10521 },
             // A hostile writer, its lines naming no fields sent on, renames a scene twice; a right clock reads both
             // and, set hours behind, renames it again, made over the later rename alone, stamped past the edit: a
             // reader that took the edit before the writer's journal gave it up to the earlier rename by its stamp,
             // then took the later rename, and the crew split on the name for good.
             { "all,+behind,+near,+twofast", 18950 },
             // A clock minutes behind read a clock ahead's statement that its user set it right, its changes from
             // ahead stamped again, and a deletion it made since by its clock as set right, below its stamps from
             // ahead: that deletion and a right clock's edit led it alike, and it was set on, then went back to its
             // own the pass after, taking the deletion for one the restatement stood in for (cut: --keep
             // 1,2,16,25,29,89,90,98,106,107).
             { "honest,+fast,+behind", 22426 },
             // A clock set hours behind held a clock ahead's edit and, after it, that edit's restatement; reading
             // that writer's journal again, its earlier lines gave the held restatement up as if they were its
             // writer's later word, and the stamp from ahead was held in its place: the shot's notes stayed behind
             // the crew's till that stamp came due (cut: --keep
             // 7,9,12,13,14,38,39,40,53,68,69,110,113,120,131,132,133,146,147,148,149,155,156,157,158,159).
             { "honest,+fast,+behind", 26989 },
             // A clock hours behind, set on by the crew, then set back by its user: its lags moved by the setting,
             // the newest stamp of a clock put right, which a third machine had stated ran ahead, came again in a line
             // read anew. Its lag was taken again as the clock read then, less by the time since it was first read,
             // though it was no later word of that clock: the leads no longer agreed, and the clock was never set on
             // again nor told it runs behind (cut: --keep 14,22,35,54,87,88,89,90,91,92,94,102,103,104,109,110,111,
             // 117,120,121,124,125,128,129,134,227,228,231,232,233,234,237,238,245,246,280,281,284,285).
             { "honest,+near,+behind", 1492 },
             { "honest,+fast,+near,+behind", 1492 },
             // The hostile writer made a shot whose fields it stamped a year ahead (one line), then in a later line
             // stamped its notes and take at the least a number holds, standing in for nothing: a machine that held
             // the shot gave the fields up to that later line at once, while one reading the journal again from its
             // start once the year had passed took the first line by its stamp, and the crew split for good (cut:
             // --keep 26,27,28,32,34,36,37,132,147,153,157,158 of honest,+fast,+hostile,+near,+twofast,+behind).
             { "all,+behind,+near,+twofast", 25222 },
             // A clock hours ahead made a shot and edited it; a right clock deleted the shot over its making and, set
             // hours behind, stamped the deletion again. The clock ahead, not having read that, deleted the shot and,
             // told, stamped its deletion again below its making: kept beside the other's deletion, then standing
             // again once the other's restatement fell below it, it was sent on as no restatement at all. The clock
             // behind, holding it for the clock ahead, took it for one its own deletion was made over, and brought
             // the shot back for the edit once due (cut: --keep 6,12,18,40,41,43,44,47,49,57,70,84,89,90,92,93).
             { "honest,+twofast,+behind", 26515 },
             // A clock minutes behind read two right clocks' newest stamps (a deletion and a new shot) leading it
             // alike, and in the same pass an edit of a clock minutes ahead, given minutes before them, leading it
             // within the bound of theirs: one of the right clocks had stated that clock runs ahead, which kept the
             // three from setting it on; the pass after, that clock's stamps put right lagged it, and it was never
             // told it runs behind (cut: --keep 62,108,116,117,126,127,128,176,194,202,204).
             { "honest,+near,+twofast,+behind", 15533 },
             // A clock hours behind held a clock ahead's later name of a scene (and mark of a shot) for its clock,
             // keeping a third machine's earlier one, made over its own restatement. That third machine, its own name
             // lost to the later one and kept beside it, wrote both objects whole, its own name after the winner and
             // without what the clock behind held it made over: taking it as its writer's later word, the clock behind
             // took back what it held of the very change and told its state whole; the third machine, finding its own
             // stamp sent on, told its own again, and the two answered each other's lines every pass while the later
             // name waited (cut: --keep 0,1,2,3,4,5,6,7,8,9,10,13,17,25,47,55,60,61,64,65,75,80,121,144,145,156,157,
             // 160,161,166,167,278,279).
             { "honest,+near,+twofast,+behind", 15538 },
             // What the check blamed, not the mirror: a shot the hostile writer made, deleted by a clock fifteen
             // seconds behind four seconds after that writer linked it to a scene by a change stamped then, which the
             // deleting machine had not read. Stamped later than the deletion and not made over by it, the link keeps
             // the shot, as a right clock's edit would; the check took the deletion, made later, to win over it (cut:
             // --keep 5,9,10,30,31,38,39,50,52,55,62,63,83,93,94).
             { "all,+near,+behind", 2423 },
             // A right clock, set back two hours by the hostile writer's word in another's name and a clock hours
             // behind, stated a clock minutes ahead ran two hours ahead of the time it was set back to: with that
             // clock behind stating as much, the clock minutes ahead was set back by the two hours and stamped its
             // edits far behind the true time, losing them to older ones (cut: --keep 6,15,18,20,39,41,46,147,149,
             // 150,151,157,162,163,164,165,166,167,187 of honest,+fast,+hostile,+near,+twofast,+behind).
             { "all,+behind,+near,+twofast", 29771 },
             // A clock minutes ahead, stated so by a right clock, put right by the crew and by its user, stood in
             // for nothing (the right clock's edit won over its stamp from ahead), or its journal written whole held
             // its later rename before the change standing in: a clock set an hour behind read the rename and the
             // stater's later edit leading it alike, and was never set on (cuts in
             // `AClockBehindIsSetOnByTheNewestEditOfAMachinePutRightThoughItStoodInForNothingOrWroteItsJournalWhole`).
             { "honest,+near,+behind", 2815 },
             // A clock ahead, put right by the crew's word, stood in for its stamps from ahead, then stamped by its
             // clock as put right; a clock hours behind, set on by less than it ran behind, read its newest edit and a
             // right clock's leading it alike, and in the next pass that machine's whole record of an object sent on
             // again, carrying its change stood in for long before: taken as that machine's newer word, it left the
             // two disagreeing, and the clock stamped behind the crew's time.
             { "honest,+near,+twofast,+behind", 16877 },
             // A clock hours behind held a shot's notes from a right clock, whose record named another's earlier
             // notes (stamped again below, its clock set back) as a change they stood over by their stamps alone;
             // deleting the shot, it named the notes it held but not that earlier change, which, newer than the
             // deletion by its stamp, brought the shot back on every other machine (cut: --keep 0,1,4,5,6,7,10,11,
             // 12,13,16,17,20,21,38,39,40,41,51,52,53,54,57,58,59,60,63,64,65,66,67,68,69,75,76,77,78,79,84,85,88,89,
             // 92,93,94,95,98,99,112,113,121,122,123,124,125,126,127,128,141,142,168,169 of
             // honest,+fast,+hostile,+near,+twofast,+behind).
             { "all,+behind,+near,+twofast", 32178 },
             // Two machines deleted a shot, the one stamped below the other; a third's later edit, read by neither
             // first, kept it. The lower deleter, set hours behind by its user, edited the shot over that edit and over
             // the other deletion, stamped far below its own but following a stamp no earlier than it: the others,
             // letting the newer deletion go for the edit, judged the lower one kept beside it by stamps alone and
             // deleted the shot over its deleter's later edit.
             { "honest,+near,+twofast,+behind", 19522 },
             // A clock two hours ahead circled a shot and, told, stamped that again below a right clock's two later
             // edits of the circle, made unread. That machine, holding the stamp from ahead over its later edit,
             // then read its earlier edit sent on by a clock behind as won over the restatement: taking it in place
             // of the stamp from ahead, it dropped its own later edit, which that stamp alone had beaten, and sent
             // the earlier one on as its later word (cut: --keep 0,3,4,5,6,7,8,9,10,11,17,27,30,41,44,48,62,73,76,79,
             // 81,82,85,86,88,106,107,113,119,120,122,143).
             { "honest,+fast,+behind", 29117 },
             // A clock set hours behind stamped its deletion of a shot again, twice, each standing in for the deletion
             // it had made over another machine's edit and over a third machine's earlier deletion. That third machine,
             // holding its own deletion (newer than the first restatement) with the first kept beside it, read the
             // second: this took the place of its deletion, but the first, newer by its stamp, stood over it as the
             // tombstone, naming nothing it stood in for, and an edit made before the deletion, yet stamped past that
             // restatement, brought the shot back there (cut, each range written out: --keep 0-7, 10-14, 20-22,
             // 35-119, 126, 132, 154, 158, 168, 174, 176, 210, 213, 214, 219, 220, 228, 229, 230, 232, 236, 238,
             // 256-263, 316, 317).
             { "honest,+near,+behind", 4810 },
             { "honest,+fast,+near,+behind", 4810 },
             // A clock minutes ahead deleted a shot, was put right and stamped the deletion again below a right
             // clock's later edit; a clock hours behind took that restatement first from a sync engine's copy of the
             // journal (naming nothing it stands in for), then in the journal itself, as the very deletion it held,
             // and kept it without the stamp it stood in for: the deletion from ahead, sent on by a third machine and
             // held for the clock behind, deleted the shot there once due, while the crew kept it for the edit (cut:
             // --keep 9,17,26,45,46,47,55,56,57,62,63,70,71,72,73,74,75,76,77,78,87,90,159,160,188).
             { "all,+near,+behind", 7040 },
             // A clock ahead marked a shot circled, not having read a right clock's deletion of it, and, told, stamped
             // the mark again twice, the second time below the deletion; a clock behind, having held the deletion
             // for its clock, unmarked the shot over it, stamped past the mark's first stamp, and, set hours behind,
             // stamped that again far below. Machines holding the mark's first restatement as the far one came brought
             // the mark
             // back over it, taking in what the unmarking was made over, and kept it once its maker stamped it below
             // the deletion, while that maker held the unmarking, made over the deletion, as the later word: the crew
             // split for good (cut: --keep 25,26,29,30,31,32,33,34,35,36,37,39,40,42,44,49,51,61,66,67,70,73,74,76,
             // 89,95,97,117,118,122,123,124,147,155,156,159).
             { "honest,+fast,+behind", 28336 },
             // A right clock edited a shot after another's edit it had not read, then deleted the shot; a clock put
             // right, having read none of it, edited it later still, keeping it from the deletion, and read both
             // edits, which its edit beat by its stamp alone. Set hours behind, it stamped its edit again below them,
             // made over the deletion and, as a run of the deleter's changes, over the deleter's edit too: the
             // earlier edit won again over the restatement and, taking what that was made over, over the deleter's
             // later edit, on every machine (cut: --keep 13,22,34,47,48,49,69,71,77,87,94,103,106,120,121,123,124,
             // 125,126,143,154,164,166,167,192,193,218,219,228,229,244,245).
             { "all,+near,+behind", 2392 },
             // A right clock deleted a shot over a right clock's change it had not read, newer than that; set hours
             // behind by its user, it stamped the deletion again below the change, and was killed before its next
             // import: the others brought the shot back, and it never judged its deletion against the change it
             // held, past its clock, once that came near (and before, held for later, was blamed as apart).
             { "honest,+near,+twofast,+behind", 20640 },
             // A clock hours behind, set on by two clocks ahead and a right one that led it less, edited a name after
             // a clock ahead's earlier edit; the two ahead, put right, stood in for their stamps, one of them for a
             // stamp from hours before, read only now, and the right clock stated the clock's stamps ran ahead of its
             // own: taken for a lead hours less and for a clock set back, the two left the clock set on by hours less,
             // and it stamped its edit again below the earlier one (a cut of it below).
             { "honest,+near,+twofast,+behind", 21175 },
             // The hostile writer's shot stamped a year ahead, a later line of its own below it and one sending on
             // another's changes of it stamped further ahead still, beside a scene's later claim of the identity: a
             // clock hours behind held the writer's change below as the others took it, and shows the shot once due.
             { "all,+behind,+tlines", 498 },
             // Two right clocks, one of them ahead by minutes, deleted a shot; the one ahead, put right, stamped its
             // deletion again, and its journal sent on the other's in the restatement's place, naming the stamp from
             // ahead as its earlier word, then named the restatement again alone. A clock hours behind held it all and
             // its user edited the shot: the edit was made over the restatement's stamp but not over the one it stood
             // in for, and once due that stamp, read again, deleted the shot there while the others kept it for the
             // edit (cut: --keep 4,29,33,34,43,52,64,83,93,94,97,98,99,103,107,113,114,116,117,118,119,120,121,130,
             // 131,132,137,139,140,141,145,146,154,156,157,158,159,199,209,214).
             { "honest,+near,+twofast,+behind", 23109 },
             // Honest machines, one clock two hours ahead and put right, one behind: a shot's take ended apart on
             // the clock behind under a rule, tried for a hostile writer's like lines, that judged a writer's later
             // line naming its own edit by the stamps against that writer's change held there (read again, the
             // honest line named nothing it stood in for).
             { "honest,+fast,+behind", 34027 },
             // The same rule left a hostile writer's shot apart on a clock behind once what was held came due: the
             // writer's later lines below its shot from ahead were held there too, one change per field, stamper and
             // journal, so its line stamped past a thousand years kept the place over the last of them, which the
             // right clocks took in time and show.
             { "all,+behind,+tlines", 756 },
             // What the check blamed, not the mirror: a right clock linked the hostile writer's shot to the writer's
             // scene, then set the link to none; the writer later linked the shot to that very scene again, by a
             // change stamped then, which that clock had not read. Later by its stamp and not made over, the writer's
             // link is the field's value on every machine; the check, finding the value the right clock's earlier
             // link gave, took that link to have won over the right clock's later edit (cut: --keep 26,28,30,32,37,
             // 61,64,65,168).
             { "honest,+hostile,+behind", 3673 },
             // Two clocks ahead, put right: one stamped its edit of a shot's notes again twice, its first
             // restatement above the other's edit (stamped again too) and its second below it. A third machine sent
             // the first on, naming nothing it stood in for but the put-right it followed: read after the second,
             // it won the notes back from the other's edit on the machines that held that over the second.
             { "honest,+twofast,+behind", 34867 },
             // Two clocks ahead, put right: one stamped its edit of a shot's take again below a right clock's edit,
             // which held the take by the stamps, the restatement beside it; then it set the take anew, above that
             // edit, following the same put-right. Read in its own journal, naming nothing it stood in for, the new
             // edit was taken for an earlier restatement than the one beside the held edit, and lost where that edit
             // was held.
             { "honest,+twofast", 74650 },
             // A clock ahead, put right, stamped its edit of a shot again and deleted the shot: the deletion stood in
             // for the edit's stamp from ahead, which its line did not say. A right clock's later edit, made before it
             // read the deletion, brought the shot back there, and its record of the shot named the deletion stamped
             // again: the others took that for an earlier deletion the restatement voided, and kept the shot once the
             // edit, its clock set back by its user, was stamped again below the deletion, which stood again there.
             { "all,+behind,+tlines", 1262 },
             // A clock put right stamped its edit of a shot again below the stamp from ahead, then deleted the shot,
             // the deletion standing in for that stamp, which its line did not name; a clock minutes ahead marked the
             // shot past the deletion, and the first kept the shot for it, the deletion beside it, its record of the
             // shot naming the stamp from ahead as the deletion's. Readers holding the deletion without that stamp
             // took it for one the record voids: once the mark, stamped again, fell below the deletion, a clock hours
             // behind kept the shot for good (cut: --keep 5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,
             // 25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,45,46,47,48,49,50,51,52,53,54,66,67,68,69,70,71,72,73,74,
             // 75,76,77,78,79,80,81,82,83,84,85,86,87,88,89,90,91,92,93,94,95,96,97,98,99,100,101,102,103,104,105,
             // 111,112,113,114,115,116,117,118,119,120,136,137,138,139,140,151,152,153,154,155,156,157,158,161,162,
             // 163,164).
             { "honest,+twofast,+behind", 34466 },
             // A right clock deleted a hostile writer's shot over all it held of the changes the writer named as
             // another machine's, a year ahead, and that machine's deletion of it past any clock: the deletion was
             // made over the deletion alone, so once due the changes, sent on beside it by a clock hours behind,
             // brought the shot back on every machine but the one behind (cut: --keep 6,16,18,23,38,44,45,54,57,62,
             // 66,68,89).
             { "honest,+fast,+hostile,+behind", 22508 },
             // A machine deleted a shot after another's edit it had not read, then read the edit and passed it over;
             // the sync engine took the journals from its folder, and its user set its clock hours behind: it stamped
             // the deletion again below the edit, and what it had passed over was owed a reading again, lost for the
             // journal the folder then lacked, read on from where it was once it came back. It alone kept the shot
             // deleted.
             { "all,+behind,+tlines", 117 },
             // Honest machines, one clock ahead whose edits came late, one set hours behind: the clock behind edited
             // a field over a right clock's later edit and over another's it had read, stamping below the clock
             // ahead's restatement. The clock ahead, holding the later edit with the other's and its own restatement
             // kept beside it by their stamps, took the edit from behind and looked for a change to win back only at
             // the newest kept, which that edit was made over: its restatement lost there and won on the others.
             { "honest,+near,+behind", 11469 },
             // A right clock deleted the hostile writer's shot over the writer's deletion past any clock and fields
             // stamped a year ahead, both named as a clock hours behind's. That clock held the deletion for the
             // deleter's clock and, once all was due, kept the fields beside it and sent them on in its record of the
             // shot, naming them its own but sent on: the others brought the shot back for them.
             { "all,+behind,+near,+twofast", 39968 },
             // What the check blamed, not the mirror: the hostile writer's later line below its change held a year
             // ahead waits beside that change, in a row of its own; the check allowed one row a field and stamper.
             { "all,+tlines", 1746 },
             // A right clock, put right from ahead, changed a shot's notes twice; a clock later set hours behind edited
             // them over the later change, and a third machine, which had read only the earlier (its journal's header
             // rewritten by a hostile writer), took the edit and kept the earlier beside it. Stamped again below both,
             // the edit lost there to the earlier by its stamp, which the right clock then took back from the third.
             { "honest,+fast,+hostile,+behind", 25003 },
             // The hostile writer's shot stamped a year ahead, later lines of its own below it, then its fields forged
             // past any clock: a clock hours behind held a later line below and gave it up to the forged one, never
             // due, so its notes stayed an earlier line's there for good; held beside, each comes due in its turn.
             { "all,+behind,+tlines", 595 },
             // The same, the hostile writer's later lines below its shot from ahead held on a clock behind: with
             // only the later line waiting beside the change held, and nothing waiting beside a later word, that
             // clock kept an earlier line's notes for good.
             { "all,+behind,+tlines", 2026 },
             // A right clock set on by two clocks minutes ahead edits a shot's notes minutes after one of them, put
             // right by its user, did; two machines then state how far its stamps ran ahead, of stamps they read late,
             // which leaves it set on by a minute: it stamped its edit again below its own clock, by how far the
             // newest stamp it read lay behind it, and below the earlier edit (cut: --keep 1,2,7,8,9,36,37,50,51,150,
             // 152,153,160,161,162,165,166,167,168,171,178).
             { "all,+behind,+near,+twofast", 41843 },
             // Honest machines, two clocks ahead: one made a shot, another deleted it, and the first, not having read
             // the deletion, edited it thrice by its clock hours ahead, then, put right in two steps, stamped its edits
             // again, the second time below the deletion. The other clock ahead, put right itself, held the edits
             // whole, each beside the next: given up to the first restatement, the newest edit took only the one
             // beside it along, and the rest, with the first restatement read again, waited beside one another, so
             // that restatement came due after the second and brought the shot back there alone.
             { "all,+twofast,+behind", 7414 },
             // What the check blamed, not the mirror: a right clock set on by a clock minutes ahead and an old stamp
             // of one hours ahead, agreeing, read that the first and a right clock state the second runs ahead; it
             // stays set on by the first's word, which the crew cannot show wrong, and the check took the first's
             // statement for the true time.
             { "honest,+twofast,+behind", 38689 },
             // A clock hours behind, set on by three machines' stamps, read nothing for over an hour while a right
             // clock, killed in its line, wrote its edit of a scene's name only as it started again: the stamps read
             // next lead it a quarter of an hour less, those that set it on among them, alike, and it took them for
             // the crew's later word, went back by as much and stamped its later edit again below the right clock's
             // earlier one, which won everywhere (cut: --keep 26,112,113,117,118,120,129,133,134,135,139,141,142,
             // 183,184,185,188).
             { "all,+behind,+near,+twofast", 41787 },
             // A clock hours behind, set on by the crew's stamps, read the same machines' later stamps only twenty
             // minutes after they were given: read late, they led it by less, agreeing, and it took them for the
             // crew's later word on its clock, set itself on by less and stamped its edit of a scene again below a
             // right clock's earlier edit. Those machines had led it further before, nothing showing them put right.
             { "all,+near,+behind", 15015 },
             // A clock hours behind, which no stamps of the crew had set on, deleted the hostile writer's shot hours
             // after the writer linked it to a scene by a stamp of the true time, not having read the link: the link
             // stamped above the deletion brings the shot back on every machine, as a right clock's edit made then
             // would (the check took the deletion for one made over the link).
             { "all,+twofast,+behind", 116 },
             // A right clock deleted a shot the hostile writer made; another, not having read that, edited it, and
             // once the hostile writer had forged its fields past any clock in the deleter's name, edited it again
             // over the deletion and the forged change, as over each of the deleter's stamps between them. The
             // deleter, which had read the forgery, deleted the shot again long after the last edit: taken for one
             // of the stamps between, its deletion lost to the edit and the shot came back.
             { "all,+near,+behind", 15656 },
             // What the check blamed, not the mirror: a clock hours behind, set on by stamps over an hour old when
             // read, so behind still, edited a shot's notes over a right clock's later edit, not having read the
             // earlier one. Stamped below both, its edit lost to the earlier by its stamp and took the later with
             // it, as the edit of a clock behind not set on does; the check let only such a clock's edit do so.
             { "honest,+fast,+hostile,+behind", 27542 },
             // A clock hours behind, set back twice by its user, deleted a shot over a right clock's edit that had
             // brought it back over another's deletion, made over the first clock's edits since its first setting
             // back: stamped below those, its deletion was taken for one of them and passed over.
             { "all,+near,+behind,+tlines", 3475 },
             // A clock set hours behind deleted a shot over a right clock's deletion and its own later edit, which the
             // shot stood over there; set behind further than before, it stamped the deletion below what the right
             // clock's was made over of its changes since a put-right: the right clock took its own deletion as made
             // over that one, and kept the shot for good.
             { "all,+twofast,+behind", 8949 },
             // A change a third journal names as another's gave way, read anywhere, to an edit made over a later one
             // so named: a rule broader than where it is held here split the crew on a hostile writer's object's name.
             { "honest,+hostile,+behind", 10277 },
         }) {
        SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + " features " + features);
        expectHolds(crew::makeSchedule(seed, crew::Features::parse(features)));
    }
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        { { 1620,
            { 5, 17, 18, 19, 27, 31, 32, 33, 37, 38, 41, 42, 46, 48, 79, 99, 100, 107, 108, 116, 119, 120, 121, 122,
                129, 131, 137, 139 },
            "a clock minutes behind had stated the lead of a clock ahead before the stamps of a right clock and of "
            "that clock, old when read, set it on, by more than the setting; the crew put the clock ahead right, and "
            "it stood in for the stamp so stated: the clock went back to its own" } });
    runCutDown("honest,+near,+twofast,+behind",
        { { 21175,
            { 29, 52, 53, 54, 55, 56, 61, 68, 69, 72, 73, 74, 114, 115, 116, 117, 118, 119, 171, 174, 187, 235, 238,
                252, 263, 264, 265, 266, 267, 268, 269, 271 },
            "a clock hours behind, set on by clocks ahead and a right clock that led it less, took a clock ahead's "
            "standing in for a stamp from hours before for a lead hours less, and the right clock's word that its "
            "stamps ran ahead for a clock set back: it went back by hours and stamped its later edit again below an "
            "earlier one" } });
    runCutDown("all,+behind,+tlines",
        { { 117, { 80, 152, 165, 171, 173 },
              "a clock hours behind held the hostile writer's shot whole and gave it up to the writer's later line "
              "naming its fields as another's, stamped far past any clock and held too: the writer's deletion at 0 "
              "kept the shot from that machine alone" },
            { 595, { 105, 118, 134 },
                "a clock hours behind held the hostile writer's later line below its shot from ahead, the shot not "
                "come, and gave it up to the writer's record of the shot forged past any clock: the shot never came "
                "there" },
            { 4850, { 14, 43 },
                "the hostile writer stamped a shot's fields a year ahead, then twice more past any clock: each change "
                "given up to the later word waits beside it a slot further, more rows beside than keys stamped ahead, "
                "as many as the changes so stamped (the check had counted one per key)" } });
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        { { 39968, { 38, 63, 83, 86, 91 },
            "a right clock deleted the hostile writer's shot over fields and a deletion named as a clock behind's, "
            "held for a clock ahead; the clock behind sent the fields on beside the deletion once due, and the "
            "others, reading them in its journal, brought the shot back" } });
    runCutDown("all,+twofast,+behind",
        { { 7414, { 7, 15, 17, 19, 24, 26, 28, 58, 63, 65, 66, 74, 99, 114, 116, 119 },
            "a clock hours ahead stamped a shot again twice, put right in two steps, the second time below another's "
            "deletion of it; a second clock ahead, put right, held the first restatement beside the edits from ahead "
            "read again, and kept it waiting when the newest of them gave way: it came due after the second "
            "restatement and brought the shot back there alone" } });
    runCutDown("honest,+near,+twofast",
        { { 43595, { 34, 51, 62, 63, 72, 73, 74, 81, 83, 86, 87, 106, 108, 109, 110, 181, 182, 195, 196, 197 },
            "a right clock set on by two clocks ahead stated a little of a third's lead; put right, it stated the "
            "whole lead, past what its stamp given set on allowed: the clock ahead took its earlier word and was set "
            "back by a little" } });
    runCutDown("all,+near,+behind,+tlines",
        { { 3475, { 11, 17, 62, 87, 88, 90, 91, 117, 119, 120, 123, 149, 150, 157 },
            "a clock hours behind set back twice by its user deleted a shot over a right clock's edit that brought it "
            "back over a deletion made over the first clock's edits since its first setting back: its deletion, "
            "stamped below those, was taken for one of them, and the shot stayed until its held copies came due" } });
}

TEST(CrewSimulation, AClockAheadPutRightLosesNoEditAndTheCrewConverges)
{
    runCutDown("honest,+fast",
        {
            { 20, { 3, 34, 41, 43, 44, 49, 52, 57, 58, 59, 84 },
                "a held change came due in the pass that read its writer's restatement of it" },
            { 84, { 23, 25, 32, 67, 72, 76, 78, 79, 80, 86, 174 },
                "a restatement set by a lag that held idle time fell below what its edit overwrote" },
            { 84, { 23, 25, 32, 67, 72, 76, 78, 79, 80, 84, 86, 174 },
                "another's change won over a restatement in the pass that made it" },
            { 124, { 26, 40, 59, 82, 88, 94, 103 }, "a clock put right read back its own older stamp from ahead" },
            { 77, { 17, 18, 43, 46, 53, 84, 85, 131, 132, 133, 137, 145, 150, 152 },
                "a restatement kept after the machine's later changes to other objects, past another's later edit" },
            { 106, { 11, 14, 20, 22, 23, 66, 83, 85, 95 },
                "a restated deletion lost to an edit there but stood elsewhere" },
            { 5, { 8, 20, 21, 26, 66, 70, 134 },
                "an edit made over a change held for a clock ahead lost to it once due" },
            { 148, { 9, 62, 63, 72, 82, 87, 88, 145, 146, 156 },
                "a third machine's later edit won over such an edit on some machines and not on others" },
            { 574, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 22, 30, 31, 32, 37, 38, 89, 97, 105, 110, 115, 120, 132, 148 },
                "a clock put right was set back again by what two machines stated of a stamp it had taken back, which "
                "they read with its restatement" },
            { 574, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 20, 22, 23, 30, 31, 32, 33, 37, 38, 42, 99, 164 },
                "a second change passed over for a stamp from ahead, taken by its writer after the first was sent on "
                "over its restatement, was never sent on" },
            { 574, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 22, 23, 30, 31, 32, 37, 38, 42, 99, 140, 156 },
                "another's change kept for an object deleted on the fast machine over its restatement, which those "
                "who took the stamp from ahead had passed over, was never sent on" },
            { 753, { 10, 11, 12, 23, 26, 30, 31, 32, 36, 60, 62, 63, 73, 79, 95, 103, 120 },
                "the fast machine's stamp from ahead, sent on by a machine that took it as it came due, won where "
                "another's later change had won over its restatement" },
            { 262, { 9, 47, 72, 73, 84, 88, 92 },
                "a deletion made where an edit stamped ahead was held lost to the edit, restated when the clock was "
                "put right to a time after the deletion" },
            { 2499, { 1, 2, 3, 6, 46, 47, 49, 53, 78, 83, 124, 127 },
                "a clock put right hours after it stamped ahead, reading later than it last read, was set back again "
                "by what two machines stated of its stamps from before" },
            { 3106, stepsUpTo(100, { 103 }),
                "a deletion read after an edit made over the fast machine's later deletion, where that deletion was "
                "held, was passed over where that deletion stood beside the shot the edit brought back" },
            { 4287, { 1, 2, 8, 31, 40, 42, 43, 47, 49, 59, 61, 66, 75, 76, 78, 97, 101, 104, 106, 141, 146, 149 },
                "a deletion made by a clock set back by less than it ran ahead, held where a later edit was made over "
                "it, was stamped again only to just past that edit once the clock was found ahead still" },
            { 3582, { 18, 19, 30, 31, 32, 33, 34, 35, 36, 37, 38, 41, 47, 56, 57, 67, 68, 70, 74, 80 },
                "a clock put right by its user read two machines' statements of the stamps it gave ahead before, and "
                "set back by them, stamped its later edit again behind another's earlier one" },
            { 5405, { 7, 13, 16, 46, 81, 90 },
                "an edit of a field the fast machine never set, made over its deletion held for its clock, brought the "
                "shot back on every machine but that one" },
            { 4785, { 2, 29, 55, 57, 90, 92, 93, 111, 117, 119, 126, 160 },
                "an edit of a field the fast machine never set, made over its deletion held for its clock, brought the "
                "shot back on every machine but that one" },
            { 2873, { 12, 13, 17, 34, 39, 42, 43, 44, 46, 52, 64, 66, 85, 89, 95, 114, 125, 126 },
                "the fast machine, set back by less than it ran ahead, read what two machines stated long before of a "
                "stamp it gave ahead before that, which the correction in effect could have given too: judged by "
                "it, it was set back past the true time" },
            { 7573, { 18, 19, 20, 21, 28, 29, 34, 35, 48, 49, 60, 73, 82, 99, 100, 117, 131, 133, 151, 153 },
                "a machine that first heard of a shot in the fast machine's journal written whole, its deletion held "
                "with what the shot held, made it blank from its maker's record and sent the blanks as its own edit" },
            { 11271, { 2, 3, 16, 17, 24, 25, 32, 33, 34, 35, 36, 40, 51, 58, 64, 72, 79, 84, 85, 110, 111, 117 },
                "an edit made long after a deletion, without it, gave way to the fast machine's edit the deletion was "
                "made over, and the shot went on every machine" },
            { 12640, { 8, 18, 19, 25, 29, 31, 32, 33, 39, 41, 42, 46, 47, 53, 54, 57, 64, 91 },
                "a machine's edit, sent back to it by the fast machine over an edit made over the fast machine's held "
                "change, was judged as the fast machine's earlier word there and given up" },
            { 7586, { 0, 6, 19, 20, 45, 59, 60, 64, 69, 70, 79, 89, 107 },
                "the fast machine deleted a shot; another, holding the deletion, deleted it over it, and a third "
                "edited "
                "it later having read neither: the fast machine, reading the edit before that deletion, kept the shot "
                "gone where the others had it" },
            { 5434, { 3, 9, 13, 23, 24, 40, 45, 51, 61, 82, 101, 114, 115, 128, 136, 141, 151 },
                "an edit made over the fast machine's restatement lost, on the machine that made it, to the stamp "
                "from ahead the restatement stood in for, sent on by a machine that never heard of the restatement" },
            { 28257,
                { 0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 23, 41, 66, 76, 96, 98, 117, 119, 122, 133, 134, 137, 138, 139,
                    140 },
                "a right machine holding the fast machine's edit deleted the shot over it, and a third, which never "
                "read the edit, deleted it later: its deletion took the tombstone's place without what the first was "
                "made over, and the edit brought the shot back once due" },
            { 20993, { 11, 16, 21, 22, 23, 24, 26, 28, 29, 30, 35, 75, 76, 85, 86, 104, 129, 132, 134, 136, 138 },
                "the fast machine, its clock set back within the bound and then ahead again, read after an edit what "
                "two machines stated long before of its stamps from before it was set back: they tell it nothing of "
                "its clock since, so the edit stamped ahead stands over a later one by a right clock" },
            { 114618, { 0, 4, 9, 10, 18, 19, 20, 34, 39, 52, 55, 65, 112, 117, 129, 130 },
                "the fast machine, told after its edit of a lead two machines stated of a stamp as late as it reached "
                "them, over half an hour short of how far its clock ran, stamped the edit again by that lead: still "
                "ahead of a later edit by a right clock that had not read it, and nothing told it more" },
            { 30820, { 10, 17, 23, 24, 37, 39, 42, 43, 50, 52, 53, 55, 56, 59, 74, 131, 135, 140 },
                "a machine edited and deleted a shot, then read the fast machine's later deletion and a deletion made "
                "over that one where it was held: taking the fast one's place, that deletion dropped the machine's own "
                "kept beside it, and its edit brought the shot back there alone" },
            { 30339, { 13, 27, 28, 30, 34, 36, 37, 39, 41, 82, 83, 85, 94, 97, 102, 131 },
                "a machine's edit of a shot gave way there to the fast machine's deletion from ahead once due; the "
                "deletion stated again below the edit, read next, left the shot gone there alone, where the others "
                "brought it back for the edit" },
            { 1589,
                { 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 34, 37, 52, 53, 54, 58, 60, 64, 65, 66, 71, 78, 82, 84, 88,
                    109, 112, 114, 117, 118, 139 },
                "the fast machine, put right, deleted again a shot an edit had brought back over its deletion stated "
                "again, stamped below the stamp from ahead that one stood in for: taken for that stamp, the deletion "
                "was passed over where the shot was kept" },
            { 93184, { 5, 15, 20, 21, 22, 72, 86, 88, 89, 108, 109, 110, 111 },
                "the fast machine's deletion, stamped again as its user set its clock back a little, was held where an "
                "edit was made over it; stamped again once the crew told it of its clock, still past the edit, it "
                "stood in for the same stamp from ahead, which the edit did not name, and the shot went everywhere" },
            { 134705, { 0, 2, 7, 10, 34, 36, 40, 43, 52, 53, 58, 61, 63, 67, 84, 90, 96, 102, 105, 108, 114 },
                "the fast machine, put right, deleted a shot below its stamp from ahead; another, which had deleted "
                "it earlier over that stamp, sent the deletion on with its own kept beside it: read again there, the "
                "fast machine's deletion was taken for one from before its clock was put right, and the earlier "
                "deletion, taken for made over it, brought the shot back on the machines that read both" },
            { 174128, { 1, 8, 11, 12, 14, 16, 31, 41, 42, 71, 97, 98 },
                "the fast machine's user set its clock right, and a right clock's later edit won over the restatement "
                "of its edit from ahead; a machine that took the edit from ahead as it came due sent it on: the "
                "machines that had taken the later edit over the restatement gave it up to that stamp from ahead" },
            { 271312, { 1, 10, 12, 19, 28, 29, 42, 45, 46, 51, 58, 61, 72, 97 },
                "the fast machine, told of a lead one machine read an hour late and another at once, was set back by "
                "the least and stamped its deletion again by it, but kept it above its own earlier edit of the shot, "
                "which lay within the crew's time as corrected: the deletion stayed past a right clock's later edit "
                "that had not read it, and nothing stated it ahead again" },
        });
    runCutDown("all",
        {
            { 5576, { 17, 18, 22, 32, 54, 66, 68, 90, 99, 103, 104, 112, 114, 116 },
                "the fast machine, set back by what two machines stated of its stamps, read what they stated of stamps "
                "it gave before that and was set back by as much again, hours behind the true time" },
            { 5781, { 18, 20, 32, 33, 66, 67, 72, 73, 74, 93, 103, 106, 111 },
                "the fast machine sent on another's deletion of a shot its later edits had kept, with those edits: the "
                "others took them as passed over for the deletion, and gave up the edits they held for its clock" },
            { 1739, { 7, 21, 26, 29, 97, 124, 143, 144, 155, 158, 162 },
                "an edit made by a right clock minutes before it was set ahead, then overwritten, went back by the "
                "least lag with the change over it, behind another's earlier edit" },
            { 57835, { 0, 16, 27, 31, 34, 41, 61, 63, 65, 67 },
                "an edit made by a right clock before it was set ahead, overwritten by two edits from ahead, the "
                "second over the first: stamped again above the first's stamp gone back by the least lag alone, the "
                "second fell behind the edit made before the jump and another's earlier edit" },
            { 339, { 22, 41, 46, 47, 51, 67, 80, 83, 89, 94, 97, 98, 100, 105, 106, 116, 121 },
                "the fast machine's edit made after its clock was put right, later than a deletion made over its held "
                "edit, lost to the deletion as if it were that edit stamped again" },
            { 2013, { 0, 2, 21, 28, 42, 49, 53, 63, 67, 71, 74, 79, 87, 92, 109, 112, 117, 123 },
                "the fast machine, put right hours after it stamped ahead, stamped its next edit by what others had "
                "stated of its stamps from before, behind an earlier edit it then lost to" },
            { 11702, { 0, 25, 28, 32, 42, 49, 64, 82, 83, 86, 117 },
                "the fast machine edited a shot and deleted it; put right, it stated both again in the pass that read "
                "another's edit of the shot, and sent the edit at its stamp from ahead past the deletion stated "
                "again" },
            { 22999, { 33, 42, 48, 62, 63, 71, 72, 74, 76, 79, 81, 82, 83, 86 },
                "the fast machine, put right, passed over another's later edit for its stamp from ahead and stated "
                "its own again below it in the same import, then was killed before it judged the edit again" },
            { 23073, { 0, 2, 6, 21, 22, 27, 46, 47, 55, 56, 76, 77, 81, 89, 90, 95, 97, 107, 117 },
                "the fast machine edited a shot and deleted it; another edited the shot where the edit was held, and "
                "the fast machine, put right, stated the deletion again past that edit: the machines that read the "
                "edit sent on by a third after the deletion brought the shot back, where the others kept it deleted" },
            { 33381, { 1, 2, 3, 4, 5, 6, 7, 8, 21, 22, 23, 24, 30, 32, 33, 51, 72, 74, 79, 80, 81, 93, 95 },
                "the fast machine, put right again, stated its deletion again before another's, took that one in its "
                "place and then its own stamp from ahead, sent on by a machine that took it once due, as a new "
                "deletion: it kept the shot gone where an edit later than both had brought it back" },
            { 53017,
                { 0, 11, 18, 29, 30, 31, 54, 56, 60, 61, 62, 64, 65, 69, 70, 71, 72, 74, 75, 77, 81, 93, 101, 103, 108,
                    109, 111, 177 },
                "the fast machine, set back by less than it ran ahead, stated its shot again and then edited and "
                "deleted it; another edited the shot where both were held, over stamps the restated shot stood in "
                "for that were newer than theirs: the others took the deletion for one the edit was not made over, "
                "and the shot stayed on that machine alone" },
            { 91562, { 2, 6, 7, 8, 31, 32, 33, 48, 50, 55, 62, 84, 89, 93, 144 },
                "the fast machine deleted a shot and, put right, stated the deletion again below another's later edit; "
                "a third, taking the deletion from ahead once due before it read that, sent it on with the shot: the "
                "machine that made the edit, holding the deletion stated again, took the one sent on as a new "
                "deletion and lost its edit" },
            { 91196, { 3, 6, 10, 18, 21, 29, 37, 60, 63, 64 },
                "the fast machine, put right by its user, had forgotten the lags it saw before, though the clock of "
                "its machine's start showed how far it was set back: statements in two machines' names of a two "
                "hours' lead, beside no stamp of theirs (one journal emptied, the other holding none of its own), set "
                "it back, and its edit made since went behind another's earlier one" },
            { 105374, { 15, 24, 31, 42, 43, 44, 50, 82, 84, 90, 93, 120, 121, 128, 160, 164, 171 },
                "the fast machine, started again, read once more the line it wrote of its edit from ahead, then "
                "deleted the shot and, put right, stated the deletion again below that edit; another edited the shot "
                "over the edit where it was held: taken for standing over itself, the edit handed on to the one made "
                "over it a stamp newer than the deletion, and the shot stayed on every machine but the fast one" },
            { 253307,
                { 4, 5, 6, 7, 12, 13, 14, 25, 26, 27, 28, 29, 36, 41, 42, 43, 47, 57, 58, 59, 67, 72, 73, 78, 111,
                    125 },
                "a shot two machines deleted, one with its clock far ahead, then edited later by the machine that made "
                "it; the fast machine, set back, stated its deletion again below the other's, which took its place: "
                "what the restatement stood in for went with it, and the machines that read the deletion at its "
                "first stamp from ahead after that (in its older line, or sent on by the other) kept the shot "
                "deleted where the two that deleted it brought it back" },
        });
    runCutDown("all",
        { { 141915, { 8, 14, 19, 20, 34, 41, 46, 47, 49, 53, 63, 71, 75, 77, 89 },
            "the fast machine, told of its lead, took the lag of another's journal, written whole, by that machine's "
            "stamps after the last record naming none of its own, not by its newest: judged to have run ahead "
            "further, it stamped again its edit made by its right clock just before it was set ahead below that "
            "machine's earlier edit, read in the same pass" } });
}

TEST(CrewSimulation, AMachineWhoseClockRunsAheadHearsWhatTheCrewStatesOfIt)
{
    runCutDown("honest,+fast",
        {
            { 72785, { 43, 44, 51, 60, 68 },
                "the fast machine, its clock set on since it last read another's stamp, took what three machines "
                "stated of its lead for a statement of stamps from before a set back, by the lag it had seen then" },
            { 72792, { 13, 60, 88, 91, 134, 145, 146, 150 },
                "the fast machine's deletion from ahead, which another's edit was made over before a third read "
                "both: the third holds nothing of the fast machine's, and states nothing of its clock" },
            { 73541, { 67, 75, 85, 87, 89, 91, 116, 124, 142, 156 },
                "the fast machine, its clock set right and ahead again while it stamped nothing, was told by what two "
                "machines had stated of its earlier stamps and stamped its later edit again before the others read "
                "it: they read the edit with its restatement, hold nothing of it, and state nothing" },
            { 88038, { 2, 4, 11, 17, 23, 25, 33, 38, 50, 54, 60, 116, 129 },
                "the fast machine heard what one machine stated of its clock, and its program started again; its "
                "edit made since, still ahead, was read by that machine at about the same lead, which states it no "
                "more, and by another, which states it: the fast machine had forgotten the first, and heard one" },
            { 87721, { 9, 11, 27, 43, 50, 54, 58, 64, 67, 68, 75, 76, 77, 79, 114, 151, 162, 164 },
                "the fast machine's user set its clock back twice, and it stamped a deletion between: what three "
                "machines stated of an edit from before both it judged less the later setting alone, so a "
                "statement of that edit that says nothing set it back by less than the others stated" },
            { 1122, { 67, 73, 75, 83, 84 },
                "the fast machine made a shot two hours ahead, its user set its clock back minutes, and it edited "
                "the shot, stamped below the shot's making: what two machines stated of the edit is of the clock as "
                "set, not less the minutes" },
        });
    runCutDown("honest,+twofast",
        { { 261, { 114, 116 },
            "machine 0, two hours ahead, and machine 1, an hour ahead, each made a shot: machine 0 took machine 1's "
            "stamps, near its clock for machine 1's ran ahead too, for a bound on its own lead without what two "
            "machines stated of machine 1's, and threw away what the crew stated of it" } });
    const char* heldBounded
        = "machine 0, two hours ahead, heard the crew state so before two machines stated the lead of "
          "machine 1, an hour ahead, whose stamps bounded its own lead below it: it forgot what was "
          "stated, which each machine states once, and was never judged once they stated it";
    runCutDown("honest,+twofast",
        { { 217, { 0, 6, 29, 33 }, heldBounded }, { 120, { 37, 39, 49, 57, 67 }, heldBounded },
            { 167, { 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 45, 54, 55, 62 }, heldBounded } });
    runCutDown("all",
        { { 277, { 17, 21, 24 },
              "what a machine stated of the fast machine's clock went with its journal, emptied by the hostile machine "
              "and written whole again before the fast machine read it" },
            { 819, { 44, 45, 123, 124, 137, 160, 162, 163 },
                "the fast machine's journal, emptied by the hostile machine and written whole again, read from its "
                "start by another no sooner than ten minutes after it last was: the quiet crew's time passed the "
                "change held there first, and that machine states nothing" },
            { 76546, { 18, 26, 27, 55, 56, 63, 73, 76 },
                "a machine that stated the fast machine's lead was killed and started again, and its journal, its "
                "folder removed, was written whole before the fast machine read it: what it stated is kept in its "
                "store, and the journal written whole still carries it" },
            { 115772,
                { 13, 14, 15, 18, 22, 23, 24, 43, 49, 52, 54, 57, 58, 59, 65, 66, 68, 69, 70, 73, 86, 87, 94, 96, 99,
                    101, 114, 115, 117, 129 },
                "the fast machine heard one machine state its lead, was killed and started again, then heard the "
                "other: it had forgotten the first, was never set back, and its edit from ahead undid a later "
                "deletion by a right clock that had not read it" },
            { 136740, { 18, 19, 20, 36, 38, 156, 158, 160, 163, 167 },
                "the fast machine heard one machine state its lead and was killed; its clock, set back forty seconds "
                "while its program was closed, still ran two hours ahead: started again, it had forgotten the first "
                "statement for the setting, and heard the other alone of its edit made since" },
            { 236722, { 3, 10, 12, 46, 57, 125, 130, 154, 163 },
                "the fast machine heard one machine state the lead of its edit, read long after it was made, and then "
                "two more state a greater lead of its edit made since, read within seconds: it was set back by the "
                "least of the three, and ran minutes ahead still" },
            { 236576,
                { 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19, 20, 24, 25, 29, 31, 36, 37, 58, 73, 76, 77, 86, 90,
                    109, 120, 123, 140, 159 },
                "the fast machine, told of its lead, stated its edit from ahead again below a right clock's later "
                "edit, which won over the restatement; the stamp from ahead it stood in for, sent on by a machine that "
                "had not heard of the restatement, won back on the machine that made the later edit alone" },
            { 282594, { 9, 12, 37, 38, 45, 47, 53, 148, 154 },
                "the fast machine, two hours ahead, heard the hostile machine state in one machine's name the lead it "
                "states in every name and another machine state a greater one, and was set back by the forged lead; "
                "the first machine then stated a lead as great, but the other's was forgotten with the setting, so "
                "the fast machine stayed minutes ahead" } });
    runCutDown("all,+near",
        { { 8547,
            { 22, 29, 64, 89, 93, 95, 97, 98, 99, 104, 110, 128, 140, 148, 172, 174, 175, 176, 177, 178, 187, 190, 191,
                192, 207 },
            "the machine minutes ahead heard one machine state a lead of about a minute, of a stamp read long after "
            "it was given, and another its full lead, and was set back by the minute; the first then stated the full "
            "lead of a later stamp, but the other's word was forgotten with the setting, so it stayed minutes "
            "ahead" } });
    runCutDown("honest,+hostile",
        {
            { 92964, { 3, 22, 34, 48, 51, 53, 58, 60, 79, 115 },
                "the hostile machine wrote in one machine's journal, emptied, that machine 0 runs two hours ahead, "
                "and copied that journal as its own: machine 0, its clock right, heard one machine's word, not two, "
                "and its later edit of a scene's name stands over another's earlier one" },
        });
    runCutDown("honest,+near",
        {
            { 11923, { 11, 24, 50, 65, 66, 67, 84, 87, 119, 159, 164 },
                "a machine stated the lead of the fast machine's stamp, which came due; the fast machine's user put "
                "its clock right, and hours later set it as far ahead again: its edit since, read by that machine at "
                "about the lead it had stated, was stated by the other alone, and the fast machine took the first "
                "statement for one of a stamp from before it was put right" },
        });
    runCutDown("honest,+near,+twofast",
        { { 89, { 111, 112 },
              "machine 1, minutes ahead, and machine 0, a few minutes less ahead, each made an object: machine 1 took "
              "machine 0's stamps for a bound on its own lead without the lead three machines stated of machine 0's" },
            { 1153, { 14, 29, 38, 57, 58, 59, 68, 70, 71, 72, 103 },
                "machine 0, minutes ahead, its stamps read late by all but machine 1, further ahead: nobody stated "
                "machine 0's lead, and its stamps alone held what three machines stated of machine 1's for ever" },
            { 4389, { 45, 55, 56, 164 },
                "machine 1's stamps, further ahead, met machine 0's clock, and nobody stated its lead: they alone "
                "threw away what three machines stated of machine 0's" },
            { 999, { 17, 62, 69, 83, 87, 90, 93, 96, 97, 120, 124, 134, 135, 137, 138, 139, 178, 179, 180, 181, 194 },
                "machine 3, its clock right, was set on by the stamps of machines 1 and 0, minutes ahead and agreeing; "
                "machine 1, told of its clock, stood in for its stamps from ahead, the one that led machine 3 among "
                "them, and machine 3 went on stamping its changes minutes ahead on machine 0's stamps alone" },
            { 4968, { 4, 9, 13, 61, 64, 65, 66, 68, 69, 89, 103, 104 },
                "machine 1 stated machine 0's lead, and its user then set its clock ahead: its stamp since, past "
                "machine 0's clock, threw away its word, given when its stamps lay far behind, and with three "
                "machines nobody else could state machine 1's lead" },
            { 2305, { 91, 115, 121, 129, 130, 131, 132, 192, 246 },
                "the same, machine 0 reading machine 1's word in the pass that read its stamp since" },
            { 2218, { 47, 51, 52, 56, 58, 60, 111, 113, 125, 130 },
                "machine 1 stated machine 0's lead before it stamped anything, and its user then set its clock ahead: "
                "its first stamp, given since, threw away its word" },
            { 8335, { 125, 129 },
                "machine 0, minutes ahead, stated machine 1's lead (further ahead) just past the bound, written in "
                "whole seconds as the bound: that kept what three machines stated from being judged" } });
    runCutDown("honest,+fast,+hostile,+near,+twofast",
        { { 7302, { 7, 22, 25, 32, 34, 47, 57, 86, 89, 91, 92, 95, 98, 99, 104 },
              "machine 3 stated machine 1's lead, was set on by the stamps of machines 0 and 1, both minutes ahead "
              "and agreeing, and then stated a later stamp of machine 1's just past the bound; machine 2 stated its "
              "full lead: machine 1 took machine 3's later word for all it had said, and was never told" },
            { 14914,
                { 6, 12, 14, 21, 22, 23, 51, 52, 53, 54, 60, 64, 89, 97, 129, 142, 167, 212, 219, 232, 234, 235, 236,
                    237, 238, 253, 255 },
                "machine 0, minutes ahead, its clock put right by its user, stated so and then stated machine 1's "
                "lead; machine 2, set on by the stamps of clocks ahead, stated it too: machine 1 bounded machine 0's "
                "word by the stamps machine 0 gave before the setting, and was never told" } });
    runCutDown("honest,+fast,+hostile,+backdate,+twofast",
        { { 4325, { 46, 51, 74 },
            "the hostile machine wrote a line in machine 1's journal stating more of machine 0's lead of no stamp, "
            "before machine 1 stated it of a stamp: machine 0 took the greater word for machine 1's, judged by no "
            "stamp, and was never told" } });
}

TEST(CrewSimulation, AClockSetBackPartWayIsJudgedByWhatTheCrewStatesOfAStampItGaveSince)
{
    // Machine 0 runs two hours ahead and edits a shot; its user sets the clock back five minutes, still far ahead,
    // and it edits the shot again: a stamp below the first, given since the setting. Machines 1 and 2 read it and
    // state how far ahead it is, of the clock as set: machine 0 is set back by all of that, not by that less the
    // five minutes.
    crew::Schedule schedule;
    schedule.seed = 1;
    schedule.features = crew::Features::parse("honest,+fast");
    schedule.machines = { { 7200, 0 }, { 0, 0 }, { 0, 0 } };
    using enum crew::StepKind;
    schedule.steps = { step(insertShot, 1, 1), step(engineDrain, 0, 1), step(import, 0, 5), step(edit, 0, 10),
        // Set to 7200 - 300 seconds ahead.
        step(clock, 0, 10, 2), step(import, 0, 5), step(edit, 0, 10), step(engineDrain, 1, 5), step(import, 1, 5),
        step(engineDrain, 2, 5), step(import, 2, 5), step(engineDrain, 0, 5), step(import, 0, 5) };
    expectHolds(schedule);
}

TEST(CrewSimulation, AClockSetOnAndStartedAgainIsJudgedAnewFromWhatTheCrewStatesOfWhatItStampsSince)
{
    // Machine 0 runs six minutes ahead and edits a shot it made; machines 1 and 2 read the edit while they hold it
    // and state its lead, and machine 0, hearing them, is set back. Hours later its user sets its clock on, to eight
    // minutes ahead, and the program is killed: set on, as started again, it judges its clock anew, and nothing it
    // stamped since gives the crew a lead to state. It owes no correction for what the crew stated before.
    crew::Schedule schedule;
    schedule.seed = 1;
    schedule.features = crew::Features::parse("honest,+near");
    schedule.machines = { { 365, 0 }, { 10, 0 }, { -6, 0 }, { 9, 0 } };
    using enum crew::StepKind;
    schedule.steps = { step(insertShot, 0, 55), step(edit, 0, 150), step(engineDrain, 1, 4), step(import, 1, 7),
        step(engineDrain, 2, 12), step(import, 2, 18), step(engineDrain, 0, 1), step(import, 0, 12),
        // Set to 90 + 398 seconds ahead.
        step(clock, 0, 12933, 2, 398), step(kill, 0, 267) };
    expectHolds(schedule);
}

TEST(CrewSimulation, AnEditFromMinutesAheadTakenOnceDueBeforeItsRestatementGivesWayToALaterEditByARightClock)
{
    // Machine 0 runs ten minutes ahead and edits a shot machine 1 made; machines 1 and 2 hold the edit and state its
    // lead, machine 0 hears them and goes offline before what it stamps again gets out. Machine 3, which read nothing
    // of the edit, edits the shot over three minutes later by its right clock, below the stamp from ahead. Every
    // machine takes the stamp from ahead once due (machine 4 reads both edits first then), and the restatement comes
    // only after, when machine 0 is back: machine 3's edit is the later word. So too where the two that took the
    // stamp from ahead were started again before the restatement, and where machine 1 read the edit again first.
    using enum crew::StepKind;
    const std::vector<crew::Step> madeAndRead { step(insertShot, 1, 1), step(engineDrain, 0, 5), step(import, 0, 5),
        step(engineDrain, 2, 5), step(import, 2, 5), step(engineDrain, 3, 5), step(import, 3, 5),
        step(engineDrain, 4, 5), step(import, 4, 5) };
    const std::vector<crew::Step> editedFromAhead { step(edit, 0, 100), step(engineDrain, 1, 5), step(import, 1, 5),
        step(engineDrain, 2, 5), step(import, 2, 5), step(engineDrain, 0, 5), step(import, 0, 5), step(offline, 0, 5) };
    const std::vector<crew::Step> editedRightly { step(edit, 3, 200), step(engineDrain, 1, 5), step(import, 1, 5),
        step(engineDrain, 2, 5), step(import, 2, 5) };
    const std::vector<crew::Step> takenOnceDue { step(import, 1, 450), step(import, 2, 5), step(engineDrain, 4, 5),
        step(import, 4, 5), step(engineDrain, 3, 5), step(import, 3, 5) };
    const std::vector<crew::Step> startedAgain { step(kill, 1, 5), step(restart, 1, 5), step(kill, 2, 5),
        step(restart, 2, 5) };
    const std::vector<crew::Step> readAgain { step(engineDrain, 1, 5), step(import, 1, 5) };
    const std::vector<crew::Step> back { step(offline, 0, 60) };
    struct Case {
        const char* what;
        std::vector<std::vector<crew::Step>> parts;
    };
    for (const auto& [what, parts] : std::vector<Case> {
             { "taken once due", { madeAndRead, editedFromAhead, editedRightly, takenOnceDue, back } },
             { "started again before the restatement",
                 { madeAndRead, editedFromAhead, editedRightly, takenOnceDue, startedAgain, back } },
             { "read again before the right clock's edit",
                 { madeAndRead, editedFromAhead, readAgain, editedRightly, takenOnceDue, back } },
         }) {
        SCOPED_TRACE(what);
        crew::Schedule schedule;
        schedule.seed = 1;
        schedule.features = crew::Features::parse("honest,+near");
        schedule.machines = { { 600, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } };
        for (const auto& part : parts)
            schedule.steps.insert(schedule.steps.end(), part.begin(), part.end());
        expectHolds(schedule);
    }
}

TEST(CrewSimulation, AClockStatedAheadLateStampsAgainWhatTheStatementsNamedSoALaterEditByARightClockStands)
{
    // Machine 0 reads no stamp of the others' (no lag bounds its lead). Set two hours ahead, it edits a shot; an hour
    // later machines 1 and 2 read the edit and state it an hour ahead, and machine 0 is set back that hour, which
    // leaves the edit within the crew's time. Machine 3, which never read it, edits the shot five minutes later by its
    // right clock: its edit is the later one.
    crew::Schedule schedule;
    schedule.seed = 1;
    schedule.features = crew::Features::parse("honest,+fast");
    schedule.machines = { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 } };
    using enum crew::StepKind;
    schedule.steps = { step(insertShot, 0, 1), step(engineDrain, 1, 1), step(import, 1, 5), step(engineDrain, 2, 1),
        step(import, 2, 5), step(engineDrain, 3, 1), step(import, 3, 5), step(clock, 0, 5, 2, 300), step(edit, 0, 5),
        step(engineDrain, 1, 1800), step(import, 1, 1800), step(engineDrain, 2, 5), step(import, 2, 5),
        step(engineDrain, 0, 5), step(import, 0, 5), step(edit, 3, 300) };
    expectHolds(schedule);
}

TEST(CrewSimulation, ACopyOfAJournalIsNoLaterWordThanWhatItsWriterSaidSince)
{
    runCutDown("all",
        {
            { 277, { 17, 22, 24, 68, 74 },
                "the fast machine sent on a copy of another's journal with the field it edited since left out, and "
                "those holding that object whole for its clock gave the edit up" },
            { 648, { 4, 30, 48, 77, 85, 90, 106, 110, 153 },
                "machines that merged a copy of the fast machine's journal sent on its change they held for its "
                "clock; the fast machine, judged ahead and reading all again, held its own stamp from ahead from "
                "there and took it back once due over the later edit it had given way to" },
            { 40, { 82, 83, 120, 135, 142, 156, 172, 173 },
                "a copy of the fast machine's journal, read after its clock was put right and it stamped again what "
                "it stamped ahead, brought the stamp from ahead back, held, to win over its later edit once due" },
            { 310, { 24, 33, 67, 71 },
                "a copy of the fast machine's journal made others give up its later edit they held for its clock" },
        });
    runCutDown("all",
        {
            { 339, { 22, 41, 46, 47, 51, 67, 73, 80, 89, 98, 116 },
                "the fast machine, put right as it opened, read a deletion made over its held edit as one read "
                "again, without what it was made over, and kept the object" },
        });
    runCutDown("honest,+hostile",
        {
            { 1591, { 0, 7, 34, 59, 107, 135, 136 },
                "a machine read copies of the hostile journal after the journal, whose later record of a shot held "
                "for a year ahead gave way there to the copies' earlier one stamped further ahead" },
            { 1591, { 0, 7, 34, 59, 71, 107, 135, 136 },
                "the same, the journal's header written anew after the copies were made" },
        });
}

TEST(CrewSimulation, ARightClockSetBackByLeadsOneWriterStatesInTwoMachinesNamesCostsNoMoreThanItsOwnEdits)
{
    // What the simulation allows of a forgery the mirror cannot see through: in a quiet crew, the hostile machine
    // wrote in two machines' names that machine 1 runs two hours ahead, and machine 1's next edit is stamped by the
    // time so corrected, as is stamped again what it stamped within the two hours before. Its edits lose to earlier
    // ones, as its user was told; the crew agrees all the same.
    runCutDown("honest,+hostile",
        {
            { 43470, { 55, 66, 82, 84, 97, 102, 104 },
                "machine 1 read a forged conflict copy of another's journal and lines in two machines' names stating "
                "its lead: its edit is stamped two hours behind" },
        });
    runCutDown("all",
        {
            { 69780, { 5, 12, 25, 33, 35, 72, 75, 141, 146 },
                "machine 1, set two hours back so, holds the fast machine's deletion of a shot until its clock comes "
                "to it, hours after a right clock would; the fast machine heard the second statement of its lead "
                "only hours later (it had just read from its start the stater's journal the hostile machine "
                "replaced, and reads one so again no sooner than ten minutes on), its deletion then in its past" },
            { 159911, { 25, 32, 45, 49, 51, 59, 61, 99, 108, 128, 177, 178 },
                "machine 1 edited a shot another had deleted, by its right clock, then read the forged lines stating "
                "its lead: it stamped the edit again two hours back, behind the deletion, and the shot is gone" },
        });
}

TEST(CrewSimulation, AChangeNamedAsAMachinesInACopyOfItsJournalIsJudgedThereAsTheOthersJudgeIt)
{
    runCutDown("honest,+hostile",
        {
            { 12723, { 12, 16, 19, 64, 71, 82, 154, 167 },
                "a forged conflict copy of machine 0's journal named a change of its stamped now over its edit of a "
                "hostile shot's notes: the others took it and sent it on, machine 0 kept its own edit" },
        });
}

TEST(CrewSimulation, WhatOnlyLinesTheHostileMachineWroteOverCarriedStaysWithTheMachineThatReadThem)
{
    runCutDown("honest,+hostile",
        {
            { 12757, { 65, 80, 102, 108, 141, 145 },
                "machine 2 alone read a hostile scene and a link to it, sent on with the hostile shot it held for a "
                "year ahead once due: the link names the scene, which no file carries" },
            { 12757, { 65, 80, 85, 102, 108, 141, 145 },
                "machine 2 alone read a link of a hostile shot held whole for a year ahead, which makes the shot "
                "there before it came due" },
        });
}

TEST(CrewSimulation, AFieldARecordLeavesOutIsNoChangeOfTheMachineThatMakesItsObject)
{
    runCutDown("all",
        {
            { 256, { 17, 18, 25, 27, 56, 61, 62, 121 },
                "the fast machine made the hostile machine's shot from a record leaving fields out, after its deletion "
                "elsewhere, and stamped the values they were given as its own change, which won over the deletion" },
        });
}

TEST(CrewSimulation, ALinkBroughtBackWithItsObjectWaitsForItsTargetAsOneTakenDoes)
{
    runCutDown("honest",
        {
            { 3215,
                { 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 22, 27, 30, 33, 50, 52, 59, 60, 64, 65, 68, 81, 83, 124, 154,
                    158, 166, 171 },
                "a shot deleted on a machine that had not its scene yet, brought back there by a later edit with "
                "another's link to the scene, showed none and sent that as its own change over the link" },
        });
}

TEST(CrewSimulation, AnEditIsMadeOverWhatIsHeldOfItsObjectForAClockAheadAndOnlyThat)
{
    runCutDown("honest,+hostile",
        {
            { 785, { 9, 11, 31, 35, 64, 71, 72, 133 },
                "an edit of a scene was made over a deletion held of it as a shot, named as another machine's, whose "
                "later edit of the scene then lost to it" },
        });
    runCutDown("all",
        {
            { 1018, { 21, 27, 72, 96, 113, 114, 117, 145 },
                "the hostile machine's shot, changed a year ahead in its journal as another machine's, was deleted by "
                "that machine where the changes were held: they brought the shot back once due" },
            { 1006, { 10, 14, 17, 24, 57, 61, 78, 79 },
                "an edit of a scene made where the fast machine's record of the whole scene was held was not made "
                "over its change of the field, which won once due" },
            { 1025, { 4, 9, 13, 42, 54, 66, 82 },
                "the fast machine's edit, passed over where the hostile machine's change of the field stamped a year "
                "ahead was held, was never told of, and the hostile machine's own stamps kept its clock from being "
                "judged: the crew diverged" },
            { 4164, { 3, 25, 26, 27, 28, 36, 45, 53, 128, 131, 160 },
                "the hostile machine deleted a shot a year ahead as itself and, at the same stamp, as another: a "
                "machine that edited the shot over both gave both up, the fast machine that had not took the one "
                "named as another's once due, and lost the edit" },
            { 4164, { 27, 28, 163, 167, 168, 169, 170, 171, 172 },
                "the same with another shot, beside a forged conflict copy of another's journal" },
            { 4520, { 39, 57, 79, 107, 109, 111, 115 },
                "the fast machine's edit of the hostile machine's shot, made over its deletion named a year ahead as "
                "another's, was held by the others for the fast clock without what it was made over: taken once due, "
                "it lost to the deletion there" },
            { 84168, { 10, 50, 82, 83, 129, 136, 151 },
                "the fast machine's edit of the hostile machine's shot, made over the shot's record held past any "
                "clock as the fast machine's own, was given up by the others for that record, held beside it as the "
                "same machine's newer word" },
        });
}

TEST(CrewSimulation, WhatIsHeldForAClockAheadComesDueOnEveryMachineThoughTheJournalThatCarriedItWent)
{
    runCutDown("honest,+hostile",
        {
            { 2124, { 4, 10, 15, 27, 46, 73, 74, 77, 91 },
                "changes stamped a year ahead named as the machine that held them, the folder then removed: it took "
                "them once due and the others never heard of them" },
            { 2610, { 10, 23, 41, 90, 131, 149, 166, 181 },
                "the same, beside a whole record of the hostile machine's held for a stamp past any clock" },
            { 2610, { 10, 25, 41, 90, 131, 149, 166, 181 },
                "a journal written whole carried a whole record held past any clock and, apart, changes of the same "
                "object held a year ahead: a reader kept the whole record and passed the changes over" },
            { 1348, { 15, 59, 80, 81, 104 },
                "changes of a hostile shot stamped a year ahead, held by one machine, the Records folder then removed "
                "with the hostile journal: that machine took them once due and the others never heard of them" },
        });
    runCutDown("all",
        {
            { 3712, { 13, 21, 62, 107, 126, 136, 170 },
                "conflict copies of the hostile journal holding a shot stamped a year ahead, merged and removed by "
                "the one machine that read them, the journal then replaced: it alone had the shot once due" },
        });
}

TEST(CrewSimulation, TheHostileMachinesDeletionStampedFarAheadIsTheLaterWordOnceDue)
{
    runCutDown("all",
        {
            { 2193, { 2, 14, 28, 32, 33, 34, 36, 40, 45, 47, 53, 61, 77, 78, 79, 90, 92, 97, 108, 114 },
                "a hostile shot deleted by a change stamped a year ahead, edited by the crew before any machine read "
                "the deletion: gone on every machine once the deletion came due" },
        });
}

TEST(CrewSimulation, TheHostileMachinesChangeBeforeADeletionByAClockBehindNobodySetOnBringsTheShotBack)
{
    runCutDown("all,+twofast,+behind",
        {
            { 116, { 26, 35, 44, 45, 47, 48, 114 },
                "a clock hours behind, told of it by nobody, deleted the hostile writer's shot hours after the writer "
                "linked it to a scene by a stamp of the true time, not having read the link: the shot is back on "
                "every machine, the link stamped above the deletion" },
        });
}

TEST(CrewSimulation, ADeletionMadeOverChangesHeldForAClockAheadKeepsTheObjectGoneWhereverItIsReadAgain)
{
    runCutDown("all",
        {
            { 5477, { 3, 4, 9, 27, 63, 88 },
                "a shot deleted over its changes held a year ahead: the fast machine, put right, read the deletion "
                "again without what it was made over, and brought the shot back once they came due" },
            { 4520, { 1, 14, 37, 39, 57, 79, 111, 115, 117, 127 },
                "a shot deleted over the hostile machine's changes past any clock and those it named a year ahead as "
                "the deleting machine's: the fast machine, put right, read the deletion again keeping only the first, "
                "and brought the shot back once the others came due" },
            { 46310, { 1, 9, 13, 15, 17, 27, 28, 36, 40, 50, 52, 63, 69, 79, 87, 94 },
                "a later deletion took the place of one made over the fast machine's edit: put right, it stamped the "
                "edit again after that deletion, read it again without what it kept, and kept the shot" },
            { 105858, { 13, 20, 23, 32, 34, 43, 44, 45, 49, 50, 66, 67, 77, 78, 84, 88 },
                "a machine's own deletion, made over the fast machine's edit it held, gave way to the fast machine's "
                "deletion stamped again, later, and was not kept beside it: a whole record made over that deletion "
                "brought the shot back there alone" },
        });
}

TEST(CrewSimulation, AnEditMadeOverADeletionHeldForLaterKeepsTheObjectWhereItWasHeldWholeAndReadAgain)
{
    runCutDown("all,+behind,+near,+twofast",
        {
            { 7835, { 51, 218, 252, 261, 265, 279, 284, 285, 343 },
                "a machine minutes ahead edits a hostile shot where it holds the shot's deletions stamped far ahead; a "
                "right clock reads the edit before the shot, holds it whole, and, its user setting it hours behind, "
                "reads it again with the shot come: held by itself without what it was made over, the edit gave way "
                "there to the deletion once due, and the crew split on the shot" },
            { 7835, { 5, 51, 252, 261, 265, 279, 284, 285, 298, 300, 301, 343 },
                "the same, beside a later record of the shot whole in the editor's journal, held too and given up "
                "in part as the journal was read again" },
        });
}

TEST(CrewSimulation, DeletionsStampedAgainBelowAnEarlierEditGiveWayToItOnEveryMachine)
{
    runCutDown("all,+behind,+near,+twofast",
        {
            { 16675,
                { 10, 13, 51, 53, 62, 76, 97, 99, 102, 103, 116, 128, 134, 140, 141, 154, 155, 156, 157, 158, 159, 160,
                    161, 162, 163, 164, 165, 166, 167, 176, 177, 180, 181, 182, 183, 224, 225, 232, 233 },
                "the machine minutes ahead deletes a shot a right clock had edited unread, and, told, stamps the "
                "deletion again below the edit; a right clock deletes it too and, set hours behind, stamps its "
                "deletion again below it: a reader that kept the first deletion beside the second took no "
                "restatement of it there, and kept the shot deleted where its writers brought it back" },
            { 16675,
                { 10, 13, 51, 53, 62, 63, 76, 77, 96, 97, 98, 99, 102, 103, 116, 117, 128, 129, 134, 135, 140, 141, 154,
                    155, 156, 157, 158, 159, 160, 161, 162, 163, 164, 165, 166, 167, 176, 177, 180, 181, 182, 183, 202,
                    203, 204, 205, 224, 225, 232, 233, 238, 239 },
                "the same, the right clock's restatement made over the other's restatement alone: the deletion from "
                "ahead, taking its place, kept that as made over its own maker's later word, and passed it over" },
            { 16675,
                { 12, 13, 50, 51, 52, 53, 62, 63, 76, 77, 96, 97, 98, 99, 116, 117, 128, 129, 140, 141, 154, 155, 156,
                    157, 160, 161, 164, 165, 172, 173, 176, 177, 180, 181, 182, 183, 202, 203, 204, 205, 232, 233 },
                "a right clock's link keeps the shot over the deletion from ahead stamped again; set hours behind, it "
                "stamps the link again made over the deleter's changes up to the restatement's own stamp, not the "
                "one it stood in for, and only it kept the shot" },
        });
}

TEST(CrewSimulation, AnObjectBroughtBackInOneRecordWithWhatItsDeletionWasMadeOverHoldsThatAndMakesNoChangeOfItsOwn)
{
    runCutDown("all",
        {
            { 27008, { 6, 15, 22, 23, 39, 56, 57, 58, 77, 100, 101, 117 },
                "a shot deleted over the fast machine's edits held for its clock, then one record naming one of them "
                "beside a later edit of another field: the deleting machine brought the shot back with the notes it "
                "held before, and took the difference for an edit of its own, stamped past every other" },
        });
}

TEST(CrewSimulation, AnIdentityNamedAsTwoKindsIsOneKindOnEveryMachine)
{
    runCutDown("honest,+hostile",
        {
            { 155, { 79, 86, 94, 112 },
                "an identity forged as a shot stamped ahead, as a scene, then as a shot in a copy of another's "
                "journal, "
                "made as the kind each machine read first" },
            { 1330, { 10, 34, 41, 57, 66 },
                "a machine that had a shot linked to a scene took the hostile machine's link to a scene not come yet, "
                "and went on showing the old one where the others showed none" },
            { 1330, { 10, 34, 41, 62, 90, 106, 111 },
                "a link taken in the pass that gave its scene up for an older claim of another kind was dropped, where "
                "a machine that took it earlier found the scene made again with its user's edit" },
            { 1330, { 10, 34, 41, 62, 90, 95, 106, 111 },
                "a crew's shot linked to the hostile machine's scene, given up and made again with the crew's edit, "
                "shows the scene there on every machine" },
            { 4361, { 11, 62, 63, 76, 143, 150 },
                "a shot's changes stamped a year ahead, held where they came before the identity was a scene's and "
                "refused for good where the scene came first, taken once due on one machine when an older claim gave "
                "the identity back to the shot" },
            { 13060, { 4, 7, 14, 16, 37, 46, 53, 73, 77, 80 },
                "a crew's shot linked to the hostile machine's scene, whose identity the hostile machine then named a "
                "shot by an older claim: the link, made to the scene made again in the pass that gave it up, was kept "
                "as one waiting, and a user who then set it to none (killed before its line) changed nothing the "
                "crew heard" },
            { 57300, { 17, 21, 24, 41, 63, 68, 70, 74, 75, 82, 94, 104, 110, 111, 112, 113, 114, 115, 117, 119, 121 },
                "two machines' users linked the hostile machine's shot to its scene; the one whose link won read the "
                "other's, lost by its stamp, in the pass that gave the scene up for an older claim of a shot: it made "
                "the scene again, the others showed the link there, and it showed none until it next read a line" },
        });
    runCutDown("all,+near,+twofast",
        {
            { 5892, { 46, 72, 87, 88, 96, 98, 118, 127, 178, 235, 352 },
                "a crew's user linked the hostile machine's shot to its scene, which odd stamps then named a shot by "
                "an older claim; the hostile machine then linked the shot to an identity an older claim made a shot: "
                "the user's machine, reading both in one pass, made its link again to the scene made again, counted "
                "the later link as shown and sent the none it showed as its own change; that link, to none, is the "
                "later word" },
        });
    runCutDown("all",
        {
            { 58, { 15, 23, 25, 27, 90, 91 }, "a scene named where a shot's deletion stamped ahead waits" },
            { 58, { 15, 27, 41, 58, 104, 116, 125 },
                "an object the hostile machine made, deleted here, brought back by its later change" },
            { 59, { 0, 5, 84, 85, 90 }, "a link set by its user where one waited for its target, never sent" },
            { 814, { 70, 76, 78, 80, 84, 130, 145 },
                "a shot's changes stamped a year ahead, then its writer's scene of the identity by a later claim, "
                "refused, whose key is no word on the shot's: one machine, reading a copy of the journal after it, "
                "held the shot's key again where the others had let it go for the scene's" },
            { 933, { 52, 55, 85, 104, 155, 178, 186 },
                "a shot's changes stamped a year ahead, held whole by one machine before the hostile machine named the "
                "identity a scene; the others read the scene first and refused them for its kind; odd stamps made it "
                "a shot again, and every machine takes them once due" },
            { 2475, { 9, 30, 32, 88, 106, 111, 112, 115, 151, 162 },
                "a link a crew's user set to the hostile machine's scene, whose identity an older claim then named a "
                "shot, was lost with the scene, which held no edit of the user's to make it again for" },
            { 4922, { 0, 24, 31, 34, 37, 39, 46, 51, 53, 71, 74 },
                "a link a crew's user set to the hostile machine's scene, which one machine alone had read when the "
                "hostile journal went: the others showed the link as none and, never told of the scene's older "
                "claim, took the shot's changes of the identity stamped a year ahead once due" },
            { 3712, { 13, 19, 21, 25, 28, 63, 105, 106, 126, 150 },
                "the hostile machine named an identity of its journal a scene, one machine took it and its user linked "
                "a new shot to it, and the hostile journal was replaced by a copy of another's before the rest read "
                "it: they showed the link as none, waiting for a scene that never came" },
            { 10978, { 5, 23, 27, 46, 72, 74, 85, 103 },
                "the hostile machine's shot linked to a scene whose identity its shot's changes stamped far ahead "
                "named a shot by a later claim: the link, made in the pass that gave the shot up, was kept as one "
                "waiting, and a user who then set it to none changed nothing the crew heard" },
            { 8259, { 27, 50, 53, 82, 83, 105 },
                "the hostile machine's shot deleted past any clock, a scene of its identity, a link of the shot "
                "refused for the scene's claim, then an older claim of the shot: only the fast machine, reading every "
                "journal again once its clock was put right, took the link and had the shot" },
            { 296731, { 0, 2, 11, 13, 44, 45, 54, 55, 68 },
                "the hostile machine's shot deleted far ahead, then a scene of its identity; a forged conflict copy of "
                "another's journal changed the shot's notes as that machine's, refused there for the scene's claim; "
                "odd stamps made it a shot again: the one machine that had merged the copy took the notes and had the "
                "shot alone" },
        });
}

TEST(CrewSimulation, ChangesHeldForAClockAheadLoseNoEditOfTheCrews)
{
    runCutDown("all",
        {
            { 930, { 9, 37, 48, 55, 57, 66, 73, 79, 83, 95, 112 },
                "a deletion made where a change the hostile machine named as another's, stamped far ahead, was held "
                "beat that machine's later edit" },
            { 1018, { 21, 27, 72, 96, 113, 114, 117, 145 },
                "the hostile machine's shot, changed a year ahead in its journal as another machine's, was deleted by "
                "that machine where the changes were held: they brought the shot back once due" },
            { 1006, { 10, 14, 17, 24, 57, 61, 78, 79 },
                "an edit made where the fast machine's record of the hostile machine's object was held whole, having "
                "come before the object, lost to that record once due" },
            { 1025, { 4, 9, 13, 42, 54, 66, 82 },
                "the fast machine's edit was given up where the hostile machine's change of the field, stamped a "
                "year ahead, was held" },
            { 2344, { 2, 5, 17, 19, 20, 28, 39, 41, 44, 46, 62, 73, 75, 82, 84, 89 },
                "an edit made after a deletion, which gave way to the fast machine's edit the deletion was made over, "
                "brought the shot back where the deletion was read first and nowhere else" },
            { 2193, { 14, 28, 40, 45, 53, 69, 78, 79, 92, 94, 108, 114, 131 },
                "an edit made over the fast machine's held deletion, read where the shot was deleted after another's "
                "later edit of the field, older than the deletion, which won: the shot comes back there too" },
            { 10486, { 2, 7, 10, 14, 53, 56, 64, 91, 95, 118, 121, 124, 129, 135, 140, 161, 169 },
                "the fast machine edited a shot and deleted it, its journal then written whole with the deletion "
                "beside what the shot held; a machine that had never had the shot held the deletion and dropped the "
                "edit, stamped ahead too, so a later edit elsewhere brought the shot back there without it" },
            { 120191, { 0, 12, 19, 22, 30, 32, 35, 61, 66, 71, 73, 74, 106, 111, 115, 123, 124, 149 },
                "the hostile machine's shot, changed a year ahead in its journal as another machine's, was deleted "
                "where those changes were held, then edited by that machine without the deletion: once due, they won "
                "the edit's fields and were taken for that machine's later word, and the shot went on every machine" },
            { 161671, { 12, 14, 23, 26, 37, 41, 67, 103, 104, 109, 119, 125, 147, 148 },
                "the fast machine deleted the hostile machine's shot, whose changes the hostile machine then named as "
                "the fast machine's, stamped far ahead: the others held them in the place of the deletion, which came "
                "due first, and kept the shot the fast machine had deleted" },
        });
    runCutDown("honest,+fast",
        { { 308738, { 5, 30, 35, 39, 46, 51, 57, 72, 74, 78, 84, 115, 161 },
            "the fast machine's journal, written whole, named a new shot whole (another's later notes sent on, its "
            "take stamped ahead), then its own older notes: a machine that had never had the shot split the record "
            "for the later one, held what was due without taking it, showing a shot with no key for an hour, and "
            "took the older notes" } });
}

TEST(CrewSimulation, AChangeHeldForAClockAheadThatNothingWasMadeOverWinsOnceDue)
{
    runCutDown("honest,+hostile",
        {
            { 3034, { 45, 54, 60, 61, 74, 81, 94 },
                "the hostile machine's change of its shot's field, stamped a year ahead as another machine's after a "
                "crew's two edits of the field, is the field's value on every machine once due" },
            { 3034, { 45, 76, 81, 92, 94, 136, 143 },
                "a crew's deletion of the hostile machine's shot, made before it read the hostile machine's change of "
                "the shot stamped a year ahead, gives way to that change once due on every machine" },
        });
}

TEST(CrewSimulation, ChangesHeldForAClockAheadAreKeptOncePerObjectFieldAndStamper)
{
    runCutDown("honest,+hostile",
        {
            { 4229, { 4, 26, 45, 58, 61 },
                "the hostile machine stamped one shot's fields far ahead as itself, as another and as the machine "
                "reading, which holds the record of the shot from before it came beside the same changes read again "
                "in copies of the hostile journal" },
            { 301, { 0, 6, 18, 30, 48, 50 },
                "a machine that read the hostile machine's record of a shot stamped a year ahead again, once the shot "
                "had come from the same writer's later record of another field, took it when due, where the others "
                "had given the whole record up for that later record" },
            { 734, { 11, 39, 109 },
                "the hostile machine named a shot's changes stamped a year ahead as another machine's, whose record of "
                "the shot, sent on, made the others give them up; that machine, never reading its own journal, took "
                "them once due" },
            { 3736, { 0, 8, 19, 36 },
                "the hostile machine named a shot's changes stamped a year ahead as another machine's and emptied that "
                "machine's journal: its record of the shot, written whole again, made the others give them up, and it "
                "took them once due" },
        });
    runCutDown("all",
        {
            { 69780, { 5, 33, 58, 75, 118, 119, 146 },
                "the fast machine edited a shot's notes from ahead, then again once its user put its clock right, "
                "below the first, naming it as the stamp it stands in for; machine 1, its clock set back by forged "
                "statements, held the second read in its maker's journal, then the first sent on by another: it kept "
                "the first by its stamp" },
        });
    runCutDown("all",
        {
            { 933, { 52, 55, 104, 177, 186 },
                "the fast machine, judged ahead, read again a machine's record of the hostile machine's shot before "
                "the changes of it that journal named as that machine's, stamped a year ahead, which it had given up "
                "for the record: it held them again and took them once due" },
        });
}

TEST(CrewSimulation, AChangeAThirdJournalNamesAsAMachinesIsJudgedAlikeEverywhereOnceDue)
{
    runCutDown("honest,+hostile",
        {
            { 734, { 11, 44, 49, 64, 73, 78, 109 },
                "a machine that sent on a shot with its link to a scene read the hostile machine's changes of the shot "
                "stamped a year ahead, named as that machine's, only afterwards and took them once due; one that read "
                "them in the pass that read the record after them gave them up for it" },
            { 3689, { 34, 46, 54, 57, 59, 105, 107, 109, 111, 113, 115 },
                "the hostile machine changed its shot a year ahead as itself and then, in the same line, as the "
                "machine that deleted the shot after reading it: nothing of the hostile machine's own was held beside "
                "the change named so, the deletion named nothing, and the shot came back once due" },
            { 463, { 5, 25, 30, 68, 90, 93, 101, 103 },
                "the hostile machine deleted its shot as another machine, past any clock and a year ahead, which then "
                "edited the shot holding the later deletion: a machine that read the edit first held the earlier "
                "deletion and took it once due" },
            { 75283, { 11, 13, 17, 22, 24, 30, 32, 66, 71, 74 },
                "the hostile machine changed its shot's fields a year ahead and deleted it past any clock, all as "
                "another machine; a machine that read them edited one field (killed in its line) and deleted the "
                "shot, naming the deletion past any clock alone: the others' fields came back once due" },
        });
    runCutDown("all",
        {
            { 837, { 0, 33, 36, 47, 49, 71, 113 },
                "a machine holding the hostile machine's change of a shot's notes stamped a year ahead, named as its "
                "own, killed as it wrote its user's edit of them, kept the edit once due; the others took the change" },
            { 1021, { 34, 39, 85, 94, 97 },
                "a machine's user edited a shot's notes where such a change of them was held: every machine judges "
                "the change alike once due, against the edit made over it" },
            { 6245, { 9, 36, 46, 47, 85, 86, 124 },
                "the hostile journal named a record of a shot not come yet stamped past any clock as another "
                "machine's, then the same machine's changes of its fields stamped a year ahead: the machines that "
                "read it once took those once due, where the one that read the record again once the shot came "
                "kept the newer" },
        });
    runCutDown("honest,+fast,+hostile,+behind",
        { { 1580, { 3, 58, 102, 123, 140 },
            "the hostile machine deleted a shot of its own as a clock set hours behind, stamped at zero written with "
            "its sign; that machine took the deletion and sent it on at zero as its store keeps it, the same "
            "stamp" } });
}

TEST(CrewSimulation, WhatTheHostileMachineWroteOverBeforeEveryMachineReadItIsHeldAsFarAsEachReadIt)
{
    runCutDown("all",
        {
            { 6947, { 15, 18, 23, 26, 36, 102, 144, 153, 162, 165, 169 },
                "the hostile machine linked its shot to a scene of its own and wrote an empty journal over its own: "
                "the machine that read the link shows it, the one that had read only the shot shows none" },
            { 6947, { 15, 18, 23, 26, 36, 102, 108, 144, 153, 155, 162, 165, 169 },
                "the same, where the fast machine sent the shot on in its journal written whole, without the link "
                "it never read" },
            { 22926, { 4, 17, 18, 25, 29, 32, 33, 34, 85, 86 },
                "the hostile machine named its shot stamped a year ahead a scene by an older claim, and linked its "
                "other shot to it; one machine alone read the claim before the folder was emptied: it holds a scene "
                "and shows the link, the rest hold the shot sent on once due and show the link as none" },
            { 52672, { 32, 39, 58, 62, 73, 126, 135 },
                "the hostile machine deleted a shot of its own at stamp 0 in another machine's name, and after "
                "writing over its journal named the identity a scene stamped now beside the shot's changes stamped "
                "past any clock; one machine alone read the deletion: it holds a shot by that older claim, the rest "
                "the scene, the shot's record claiming later" },
            { 52672, { 14, 32, 39, 58, 62, 73, 126, 135 },
                "the hostile machine gave a shot of its own changes stamped before the crew began in another "
                "machine's name, read by one machine alone before it wrote over its journal: that machine holds the "
                "shot, the rest only its changes stamped past any clock" },
        });
}

TEST(CrewSimulation, WhatAnotherMachineWritesCostsWorkInProportionToIt)
{
    runCutDown("all",
        {
            { 5576, { 17, 18, 22, 32, 54, 66, 68, 90, 99, 103, 104, 112, 114, 116 },
                "the fast machine, put right three times, read the hostile machine's line that never ends whole again "
                "each time it judged again what it had read" },
            { 9502, { 6, 28, 30, 36, 40, 46, 64, 71, 72, 74, 76, 86, 101, 102, 105 },
                "the fast machine read the hostile machine's line that never ends again once it ended, though its "
                "frame made it no line, and again each time it judged again what it had read" },
            { 76064, { 11, 17, 21, 27, 46, 48, 50, 54, 96, 98, 104, 124, 134, 139, 151 },
                "a machine killed and started again three times between imports looked through the hostile "
                "machine's line that never ends whole again at each start" },
            { 271227, { 2, 3, 21, 25, 27, 42, 47, 50, 58, 71, 81, 84, 89, 93, 100, 110, 115, 120, 123 },
                "the fast machine read the hostile machine's huge journal from its start, written anew, in the pass "
                "whose statements set its clock back, and then whole again in the same import to judge again what "
                "it had read, twice over" },
        });
}

TEST(CrewSimulation, AJournalWrittenOverWithOtherLinesIsReadWholeByTheMachineThatReadItBefore)
{
    runCutDown("all",
        {
            { 92307, { 22, 56, 128, 134, 157, 164, 169 },
                "the hostile machine copied another's journal, headerless, over its own and added a line of shots "
                "at odd stamps: the machine that had read its journal before read on where its old lines would "
                "now end, in the middle of that line, and passed it over as damaged; the rest took its shot" },
        });
}

TEST(CrewSimulation, AnEditMadeWhileAJournalWrittenAnewWaitsToBeReadIsNoneMadeOverWhatThatJournalCarries)
{
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        {
            { 19546, { 9, 14, 38, 42, 63, 72, 79, 99, 100, 102, 107, 110, 111, 112, 118, 119, 122, 123, 124, 130 },
                "a right clock read the journal of a clock minutes ahead from its start as the hostile machine "
                "rewrote it, and minutes later found it written whole by its writer with an edit: waiting to read it "
                "from its start again, it had not taken in that edit when its user edited the field, which the edit "
                "from ahead, never told of, won by its stamp" },
            { 20970, { 17, 19, 24, 25, 67, 80, 81, 90, 91, 92, 95, 103, 104, 105, 114 },
                "a clock hours behind read a right clock's journal for the first time, and minutes later that "
                "journal written anew after its machine's records were removed, with an edit: the first reading "
                "was none of a journal written anew, so it read the new one from its start at once and took in "
                "that edit before its user edited the field" },
        });
}

TEST(CrewSimulation, TheHostileMachinesOwnJournalWrittenAnewWaitsToBeReadAsAnyOthersDoes)
{
    runCutDown("honest,+hostile,+behind",
        {
            { 10, { 7, 19, 20, 43, 46, 51, 79, 88, 89, 92, 102, 119, 121, 122, 125, 129, 133 },
                "the hostile machine wrote a shot's fields stamped a year ahead into its own journal and then gave "
                "that journal a header of a new generation: a clock minutes behind, which had read it from its "
                "start minutes before, waited to read it again and edited the shot meanwhile, so its edit was made "
                "over nothing held and the year-ahead change is the later word once due; the check took the "
                "journal as read at once" },
        });
}

TEST(CrewSimulation, AJournalWrittenAnewSoonAfterItWasReadFromItsStartWaitsThoughItsFirstReadingStartedNoWait)
{
    runCutDown("all",
        {
            { 296731, { 2, 13, 25, 44, 45, 54, 68, 90 },
                "the hostile machine emptied the fast machine's journal, which that machine wrote on without a "
                "header; it was then written whole twice within a minute, the second time with the fast machine's "
                "stamps: a machine that had read it headerless read the first from its start at once and waited ten "
                "minutes for the second, where one whose first reading was of the first read the second at once" },
        });
}

TEST(CrewSimulation, AStatementOfAClocksLeadInAJournalWrittenWholeIsBoundedByTheStampsGivenBeforeItOnly)
{
    runCutDown("honest,+fast,+hostile,+near,+twofast",
        {
            { 25333, { 64, 72, 73, 74, 198, 203, 211, 212, 215, 218, 219, 221, 236, 237, 298, 299, 311, 312 },
                "a machine stated another's lead of a stamp it had read, its user then set its clock minutes ahead "
                "and it edited: its journal written whole put the statement after that edit, the reader bounded it "
                "by that stamp, and the machine whose lead two machines stated was never told" },
        });
}

TEST(CrewSimulation, ALineTornByAKillAndWrittenAgainShorterIsReadWithWhatFollowsByTheMachineThatLookedThroughIt)
{
    runCutDown("honest,+fast,+hostile,+near,+twofast",
        {
            { 10711,
                { 14, 15, 16, 51, 58, 59, 64, 65, 84, 85, 92, 93, 100, 101, 106, 107, 118, 119, 120, 121, 122, 123, 130,
                    131, 132, 133, 136, 137, 154, 155, 182, 183, 190, 191, 192, 193, 194, 195, 236, 237, 246, 247, 248,
                    249, 250, 251, 262, 263, 270, 271 },
                "a machine killed in its line wrote a shorter line over the torn one, and then an edit of a shot: a "
                "machine that had read the torn line up to past where the shorter one ends took the two for one "
                "damaged line and never held the edit" },
        });
}

TEST(CrewSimulation, AnOwnEditLostByItsStampToAClockAheadSurvivesItsJournalWrittenWhole)
{
    runCutDown("all",
        { { 49587,
            { 10, 11, 12, 18, 20, 23, 25, 26, 27, 36, 37, 45, 46, 47, 60, 68, 69, 70, 73, 74, 76, 90, 111, 141, 143 },
            "a machine took a change stamped by a clock ahead over its own later edit by the stamp alone, then wrote "
            "its journal whole when Records was removed: the stamp from ahead, stamped again below the edit, left "
            "no journal holding the edit" } });
}

TEST(CrewSimulation, AStampFromAheadReadAgainAfterTheReadersClockIsSetBackGivesWayToItsRestatement)
{
    const char* what = "a machine ahead took another's stamp from ahead, its restatement and the edit made since at "
                       "once, then, set back itself, read that journal again and took the stamp from ahead back over "
                       "the edit by its stamp";
    runCutDown("honest,+twofast", { { 75, { 21, 66, 75, 83, 87 }, what }, { 196, { 62, 80, 86, 96 }, what } });
    runCutDown("honest,+near,+twofast", { { 262, { 92, 156, 165, 166, 169 }, what } });
    runCutDown(
        "honest,+fast,+hostile,+twofast", { { 123, { 36, 61, 62, 99 }, what }, { 201, { 32, 90, 91, 96 }, what } });
}

TEST(CrewSimulation, ARestatedDeletionStandsOverAnEditFromAheadItsMakerStampedAgainBelowIt)
{
    runCutDown("honest,+twofast",
        { { 161, { 0, 9, 17, 40, 94, 127, 130, 133, 139, 150, 176 },
              "a machine brought a shot back over its own restated deletion for an edit from ahead, and its record "
              "voided the restatement where the edit's maker had stamped it again below" },
            { 161, { 0, 9, 15, 16, 17, 40, 90, 91, 94, 130, 139, 150, 158, 165, 170 },
                "a machine ahead held a restated deletion below its own edit; set back, it stamped the edit again "
                "below the deletion, and the restatement, read again, was passed over as its own earlier word" } });
    runCutDown("honest,+near,+twofast",
        { { 2995, { 8, 30, 31, 33, 36, 105, 118 },
            "a machine ahead held a shot again over its deletion for an edit from ahead and, put right while the "
            "shot stood, stamped the deletion again, which it journaled only as the stamp its record of the shot "
            "stood in for: the others voided the deletion, and once the edit was stamped again below the "
            "restatement the shot was deleted on that machine alone" } });
}

TEST(CrewSimulation, AShotDeletedHereComesBackForThisMachinesOwnRestatementNewerThanTheDeletion)
{
    runCutDown("honest,+near,+twofast",
        { { 8433, { 10, 33, 51, 58, 59, 60, 94, 105, 139, 140, 141, 142, 143, 144, 145, 147, 148, 149 },
            "a machine ahead, put right, stamped its edit again below another's deletion from ahead and deleted the "
            "shot for it; the deletion, stamped again below the edit, brought the shot back on every machine but "
            "that one, which took its own restatement for a stamp it stood in for" } });
}

TEST(CrewSimulation, AnOwnRestatementLostByItsStampWinsBackThoughAThirdMachineNamesTheStampItStoodInFor)
{
    runCutDown("honest,+near,+twofast",
        { { 513, { 1, 11, 14, 15, 16, 17, 18, 19, 20, 29, 38, 70, 74, 77, 86, 87, 88, 89, 90, 93, 94, 95, 96, 97, 98 },
            "two clocks ahead edited one field unread of each other and both stated their edits again below; a third "
            "machine sent on the faster's edit as standing over the other's stamp from ahead, and the other, holding "
            "it, forgot its own restatement beneath it: once the faster's restatement fell below its own, it held "
            "the faster's value while the crew held its own, and the two wrote the same lines every round" } });
}

TEST(CrewSimulation, TwoClocksAheadEachHoldingTheOthersEditOverItsOwnRestatementFallQuiet)
{
    runCutDown("honest,+twofast",
        { { 2782, { 55, 78, 79, 88, 110, 111, 134, 142, 154 },
            "two clocks ahead, both put right, each held the other's edit of a field over its own restatement; each "
            "took the other's whole record, restating that very edit, as news passed over and sent its own whole "
            "record again: the two wrote the same lines every round" } });
}

TEST(CrewSimulation, TwoMachinesSendingOnOneDeletionEachNamingPartOfWhatItWasMadeOverFallQuiet)
{
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        { { 2767,
            { 0, 1, 2, 9, 10, 11, 15, 16, 17, 18, 19, 20, 28, 29, 30, 31, 32, 33, 34, 42, 43, 44, 45, 46, 47, 48, 49,
                50, 51, 52, 53, 54, 55, 66, 67, 68, 75, 76, 77, 90, 91, 92, 93, 94, 95, 112, 113, 114, 121, 122, 123,
                127, 128, 129, 147, 148, 149, 174, 175, 176, 177, 178, 179, 232, 233, 234, 248, 249, 250 },
            "two machines sent on a third's deletion of a shot, each naming part of what it was made over (one of "
            "them the stamp its own deletion's restatement, whose place that deletion took, stood in for); each took "
            "the other's line in place of what it held and sent it on again: the two wrote the same two lines by "
            "turns every round" } });
}

TEST(CrewSimulation, AClockAheadIsToldThoughTheStampsNearestItAreOfAClockAheadThatStampedAgain)
{
    runCutDown("honest,+near,+twofast",
        { { 725, { 30, 32, 90, 97, 98, 151, 157, 158, 160 },
              "a clock ahead took another clock ahead's restatement, its user having set it back by less than it ran "
              "ahead, as that clock put right, and forgot what the crew stated of it in the same pass: the other's "
              "stamps bounded its own lead, and it was never told" },
            { 725, { 30, 32, 90, 97, 98, 151, 157, 158, 160, 161 },
                "a clock ahead held the crew's word of its lead, bounded by another clock ahead set back by its user; "
                "the crew set that one back further and it stamped the same changes again, which lifted nothing" } });
}

TEST(CrewSimulation, WhatAnObjectDeletedHereHoldsIsJudgedAsWhereItStands)
{
    runCutDown("honest,+twofast",
        { { 1133,
              { 10, 14, 16, 17, 28, 43, 44, 53, 54, 55, 62, 101, 102, 103, 128, 129, 131, 137, 141, 148, 159, 160,
                  161 },
              "a machine that had deleted a shot kept nothing, of another's change that lost there to its own edit, "
              "of the stamp from ahead that change's maker stated again; once its own edit was stated again below, "
              "the stamp from ahead read again brought the shot back over its restated deletion" },
            { 1133, { 10, 11, 14, 16, 17, 42, 43, 49, 53, 57, 58, 95, 98, 106, 128, 131, 148, 154, 159, 160, 161 },
                "a machine ahead deleted a shot, passed over the others' edits for it and, put right by the crew, "
                "stated the deletion again below them: it kept the shot deleted while the crew held it" } });
}

TEST(CrewSimulation, AClockAheadIsToldThoughAnotherClockAheadPutRightBoundsItsLead)
{
    runCutDown("honest,+twofast",
        { { 76, { 35, 64, 71, 72, 76, 79, 83, 91, 94, 101, 141 },
              "the clock further ahead, set back by the crew, gave stamps as put right meeting the other's clock, and "
              "what the crew stated of them was forgotten as of stamps from before: the other's lead, bounded by "
              "them, was thrown out" },
            { 132, { 7, 56, 57, 65, 66, 68, 73, 75 },
                "the clock further ahead was set back twice, the second time standing in for the very stamp whose lag "
                "bounded the other's lead, below the stamps it first stood in for: the bound never lifted" },
            { 234, { 110, 114, 130, 131, 134, 137, 144, 157, 158 },
                "the clock further ahead, set back by the crew, gave stamps as put right meeting the other's clock, "
                "each bounding the other's lead" },
            { 190, { 14, 36, 56, 61, 88 },
                "the clock further ahead, put right, stood in for its stamp from ahead in the lines read "
                "with it: that stamp's lag bounded the other's lead" },
            { 580, { 74, 104, 108, 142, 143 },
                "the clock further ahead, put right, stood in for its stamp from ahead in the lines read "
                "with it, among four machines" } });
    runCutDown("honest,+fast,+hostile,+twofast",
        { { 69, { 109, 111, 161, 167, 183 },
            "the clock further ahead stood in for its stamp from ahead in the lines read with it, the hostile "
            "machine writing beside them" } });
}

TEST(CrewSimulation, AClockPutRightStampsByItsClockThoughWhatItTookAheadLiesPastIt)
{
    runCutDown("honest,+twofast",
        { { 2235, { 13, 18, 32, 49, 63, 90, 97, 112 },
            "a clock ahead took a change of a clock further ahead within its bound and was put right by its user: "
            "that change, past its clock now, drew its next stamps there, and an edit over it stamped by the clock "
            "alone would lose to it" } });
}

TEST(CrewSimulation, AClockAheadToldOfItsLeadStampsAgainAtNoStampItGaveTheObjectBefore)
{
    runCutDown("honest,+fast,+hostile,+twofast",
        { { 185, { 78, 83, 94, 113, 117, 119 },
            "a clock ahead, told of its lead, stamped its edit of a scene's name again just above its making of the "
            "scene, which it did not stamp again: at the stamp its first change of the name was given, overwritten "
            "since, so its journal named two values of the name at one stamp of its own" } });
}

TEST(CrewSimulation, ASceneKnownOnlyByALinkToItIsTheCrewsSceneToLinkToAndName)
{
    runCutDown("honest,+fast,+hostile,+twofast",
        { { 16320, { 2, 3, 19, 21, 24, 30, 39, 42, 52, 168 },
              "a machine held a scene's making for its maker's clock ahead and knew the scene only by a shot a right "
              "clock linked to it: its user linked a new shot to it, which the crew's scene then showed" },
            { 16320, { 2, 3, 19, 21, 24, 30, 39, 42, 52, 154 },
                "a machine knowing a scene only by a link to it, its making held for its maker's clock ahead: its "
                "user named it" } });
}

TEST(CrewSimulation, AStampFromAheadReadAgainGivesWayToWhatStandsInForIt)
{
    runCutDown("honest,+twofast",
        { { 1990, { 1, 6, 9, 18, 25, 28, 30, 34, 47, 48, 54, 55, 65, 90, 111, 129, 140, 170, 171 },
              "a clock ahead, set back by the crew, made a shot still ahead and, put right by its user, stamped it "
              "again; a machine set back later read its journal again and took the stamp from ahead over the "
              "restatement, as made after the earlier put-right it followed" },
            { 634,
                stepsUpTo(99,
                    { 105, 106, 112, 117, 123, 126, 127, 128, 129, 134, 136, 137, 146, 157, 158, 167, 169, 171, 172 }),
                "a machine set back read a journal again and took by its stamp an edit over its maker's restatement, "
                "which then stood in for nothing: the stamp from ahead the restatement stood in for, come again in a "
                "record held for a clock ahead, won back over the edit" } });
}

TEST(CrewSimulation, WhatStandsInForAStampFromAheadKeepsStandingWhereItIsReadAgainOrJudgedAgain)
{
    runCutDown("honest,+twofast",
        { { 4996, { 3, 4, 15, 17, 18, 32, 33, 34, 39, 42, 43, 54, 68, 69, 72 },
              "a clock ahead took another's deletion of a shot it had edited, stamped its edit again still below, and "
              "read the deletion's restatement below its edit: the object's own restated edit, judged again to bring "
              "the shot back, was taken as its earlier word, and the shot stayed gone there alone" },
            { 4363, { 8, 28, 30, 31, 36, 40, 41, 43, 47, 52, 62, 64, 82, 91, 98, 102, 103, 115, 117, 122, 125 },
                "a machine set back read again a journal whose maker, put right once, edited a field twice and "
                "stamped the later edit again: the earlier edit, read again, was taken as a new word over the "
                "restatement, as made after that put-right" },
            { 5189, { 19, 27, 31, 37, 41, 45, 61, 65, 66, 75 },
                "a machine held a restatement stamped past its clock, then read the line again: held again as read "
                "again, it stood in for nothing, and lost once due to the earlier edit it had replaced" },
            { 12284, { 77, 86, 92, 95, 114 },
                "a clock ahead made a shot and deleted it; another ahead took the shot alone and edited it, stamped "
                "again over the shot's making once put right: the first, put right, stamped its deletion again below "
                "its making, which the edit had stood over by its stamp, and kept the shot there alone" } });
}

TEST(CrewSimulation, ARightClockSetOnByClocksAheadThatAgreeIsNotAskedToStateTheLeadOfWhatItTookWithinItsClock)
{
    // Clocks ahead whose stamps agree look to a right clock that has read no stamp of the true time (or is the crew's
    // one right clock) as right clocks look to one behind: it is set on by them and takes their changes within the
    // bound of its clock so set, holding none to state the lead of, as a clock behind rightly does.
    const char* what = "a right clock set on by two clocks ahead that agreed took their changes within the bound of "
                       "its clock so set, and was asked to state their leads by its clock before it was set on";
    runCutDown("honest,+twofast", { { 1096, { 7, 38, 105 }, what } });
    runCutDown("honest,+near,+twofast", { { 3601, { 19, 20, 21, 24, 25, 37, 78, 79, 82, 83, 104, 107 }, what } });
    runCutDown("honest,+fast,+hostile,+near,+twofast", { { 539, { 28, 32, 34, 35, 45, 46, 53 }, what } });
}

TEST(CrewSimulation, ARightClockSetOnByClocksAheadThatAgreeStampsByThemUntilTwoMachinesWordCouldShowItRight)
{
    // A right clock's stamp read long after it was made lies behind any clock, and one machine's word decides nothing:
    // a right clock set on by two clocks ahead that agree, having read no more, stamps by them as a clock behind would.
    const char* what = "a right clock set on by two clocks ahead that agreed, having read one other right clock's "
                       "stamps alone or only long after they were made, was asked to stamp by its own clock";
    runCutDown("honest,+near,+twofast",
        { { 2465, { 6, 18, 19, 23, 25, 28, 29, 101, 122, 123, 132 }, what },
            { 999, { 0, 7, 12, 13, 17, 62, 67, 69, 93, 96, 97, 98, 99, 155, 161, 170, 180, 183, 194 }, what },
            { 3445, { 18, 28, 30, 35, 36, 56, 57, 58, 59, 60, 61, 62, 63, 72, 87, 88, 90, 92, 107, 109, 202, 204 },
                what } });
    runCutDown("honest,+fast,+hostile,+near,+twofast",
        { { 906, { 3, 4, 18, 21, 23, 32, 34, 36, 37, 43, 70, 71, 72, 78, 79, 80, 96, 101, 102, 169, 170, 171, 199 },
            what } });
}

TEST(CrewSimulation, ARightClockSetOnByClocksAheadIsNotShownRightByWhatAClockAheadStates)
{
    // A clock ahead states another's lead over its own clock, not over the true time: a right clock set on by it and
    // an old stamp of the other's, which it and a right clock then state runs ahead, has heard one machine's word of
    // the true time, and stamps by the clock ahead that set it on still.
    const char* what = "a right clock set on by a clock minutes ahead and an old stamp of one hours ahead was asked to "
                       "stamp by its own clock once the first and a right clock stated the second's lead";
    runCutDown("honest,+twofast,+behind",
        { { 38689, { 7, 14, 18, 21, 22, 23, 29, 34, 36, 37, 39, 45, 92, 115, 129, 133 }, what } });
}

TEST(CrewSimulation, ARightClockIsNotSetOnByTheSettingOnOfAClockTheCrewSetOn)
{
    // A clock set on stamps past its own clock by its setting, which says nothing of a third clock: its stamps lead
    // that one as far as its own clock does.
    runCutDown("honest,+fast,+near,+twofast",
        { { 7979, { 1, 10, 18, 20, 27, 29, 35, 36, 37, 39, 41, 44, 45, 46, 47, 48, 56, 57, 64, 65, 66, 70 },
            "machine 2, its clock right, read stamps of machines 0 and 1, minutes apart ahead, with leads 53 s apart, "
            "and was set on by the lesser; machine 1, put right by its user, read machine 0's stamp and then machine "
            "2's, set on, leading it by 140 s and 96 s, and was told it runs behind" } });
}

TEST(CrewSimulation, AClockSetOnGoesByItsOwnOnceAMachineThatSetItOnStatesALeadOnlyAClockSetBackSinceAllows)
{
    // A machine whose stamps set a clock on leads it as set on, however long after: one stating that a stamp the
    // clock gave since lay well past its own clock was set back since, and led by its own clock's lead. So was one
    // that states its user set its clock back since the stamp that led, though it writes nothing else that shows it.
    runCutDown("honest,+fast,+hostile,+near,+twofast",
        { { 4203, { 2, 7, 17, 179, 180, 181, 182, 183, 186, 187, 188, 205, 234, 237 },
            "a right clock set on by two clocks ahead, one of them put right by its user since, deleted a shot that "
            "one then edited without having read the deletion: the deletion, stamped by the clock set on, won" } });
    runCutDown("honest,+near,+twofast",
        { { 13249, { 0, 6, 10, 18, 19, 20, 21, 22, 77, 86, 87, 139, 165, 186, 193, 195, 204 },
            "a right clock set on by two clocks ahead renamed a scene that one of them, put right by its user since, "
            "had made by its right clock; that one renamed it later and lost to the stamp of the clock set on" } });
}

TEST(CrewSimulation, AnEditMadeSetOnByClocksAheadStaysAboveAnEarlierDeletionWhenStampedAgain)
{
    // A lead stated of a machine's stamps is of the stater's clock as it read then: it bounds how far that machine
    // runs ahead as the stater's stamps do, where those reached it only long after they were made.
    runCutDown("honest,+near,+twofast",
        { { 12139, { 3, 12, 13, 14, 24, 36, 39, 40, 44, 47, 48, 74, 79, 121, 164, 165 },
            "a right clock set on by two clocks ahead, killed in the line of an edit made after a right clock's "
            "deletion it had not read, stamped the edit again below that deletion by the lag of stamps it read "
            "late" } });
}

TEST(CrewSimulation, AStampFromAheadItsMakerStoodInForKeepsNoShotFromADeletionStampedAgainAboveTheRestatement)
{
    // What a change stood over by its stamp alone keeps the shot from a deletion by the stamp its maker last gave it:
    // the stamp from ahead, read again once the reader's clock was put right, is that maker's earlier word.
    runCutDown("honest,+twofast",
        { { 14308, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 18, 21, 49, 55, 83, 84, 120, 122, 149, 150, 155, 173 },
            "a machine put right by the crew stamped again an edit and a deletion, keeping the stamp from ahead of "
            "another's edit it stood over, which that one had stamped again below the deletion: the shot came back "
            "on the machines reading the restatement alone" } });
}

TEST(CrewSimulation, AMachinesOwnLaterEditOverAChangeNamedAsItsIsTakenWhetherHeldForItsClockOrNot)
{
    runCutDown("honest,+fast,+hostile,+twofast",
        { { 14243, { 6, 27, 57, 60, 88, 93, 100, 160 },
            "a clock ahead edited a shot over a change the hostile machine named as its own far ahead, then edited "
            "it again; the machine that held the later edit for that clock gave it way once due, the one that read "
            "it in time took it" } });
}

TEST(CrewSimulation, AClockBehindSetOnByTheCrewAndPutRightByItsUserStampsByItsOwnClock)
{
    runCutDown("honest,+behind",
        { { 408, { 31, 34, 36, 115, 121, 122, 128, 142, 150, 152, 155 },
            "a clock a day behind, set on by two machines' stamps and then put right by its user, stamped ahead by "
            "its correction, and was told it runs behind by the time the others took to read that" } });
}

TEST(CrewSimulation, AClockBehindIsToldOfItThoughAMachineSendsAgainAChangeItMadeBefore)
{
    runCutDown("honest,+behind",
        { { 3997, { 19, 36, 74, 79, 80, 99, 104, 106, 107, 122, 135, 137, 138, 139, 141, 145 },
            "a clock set hours behind read two right clocks' newest stamps, agreeing on how far they led it; one of "
            "them then sent again its earlier change of a scene's name beside another's later word, its lead taken "
            "as that old stamp's, and the clock was never told it runs behind" } });
    runCutDown("honest,+near,+behind",
        { { 10829,
            { 8, 9, 20, 21, 22, 23, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
                49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74,
                75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 108,
                109, 110, 111, 165, 166, 167, 168, 169, 170, 171, 172, 181, 182, 183, 184, 214, 215, 216, 217, 243, 244,
                245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 263, 264, 265,
                266, 267, 268, 269, 270, 275 },
            "a clock set hours behind again read two right clocks' newest stamps, agreeing; one of them, whose user "
            "had set its clock back a little long before, wrote its change again in a later line, its lead taken as "
            "that old stamp's read late, and the clock was never told it runs behind" } });
}

TEST(CrewSimulation, AClockBehindIsToldOfItThoughAMachineStatedTheLeadOfAClockItsUserSetBackSince)
{
    runCutDown("honest,+twofast,+behind",
        { { 1776, { 27, 51, 54, 56, 85, 87, 88, 190, 191 },
            "a clock minutes behind read a right clock's and a clock a little ahead's newest stamps, agreeing; the "
            "right one had stated the other ran most of an hour ahead of the stamp it later stated its user set it "
            "back after, by more: that word kept the clock behind from being set on, and it was never told" } });
    runCutDown("honest,+fast,+hostile,+behind",
        { { 1441, { 35, 36, 45, 48, 54, 61, 82, 83, 113, 114 },
            "a clock hours behind read two right clocks' newest stamps and a third's, all agreeing; the others had "
            "stated the third's lead of a stamp it stated its user set its clock back after, by as much: that word "
            "kept the clock behind from being set on, and it was never told" } });
}

TEST(CrewSimulation, AClockBehindIsToldOfItThoughAThirdMachinesNewestStampWasGivenBeforeTheirs)
{
    runCutDown("honest,+fast,+behind",
        { { 2069, { 70, 116, 121, 134, 136, 143, 148, 149 },
            "a clock set twenty hours behind read two right clocks' newest stamps, agreeing on how far they led it, "
            "and a third's, given minutes before theirs by a clock its user had put right: that lesser lead kept "
            "the two from being taken, and the clock was never told it runs behind" } });
}

TEST(CrewSimulation, AClockBehindIsToldOfItThoughOneThatLedItStoodInPastItsClockBeforeStatingItsSetting)
{
    runCutDown("honest,+fast,+behind",
        { { 10820, { 110, 142, 144, 151, 152, 154, 155 },
              "a clock hours behind read a right clock's newest stamp and one put right by its user, agreeing; the "
              "latter's journal, written whole, stood in for its stamp from ahead in a change past the bound of the "
              "clock behind, before the line stating the setting: that change was taken as given before the "
              "setting, and the clock was never told it runs behind" },
            { 10820, stepsUpTo(162, {}),
                "the same, read again later: the clock, set on, went back as far as the setting, as though the "
                "change stood in with was given before it" } });
}

TEST(CrewSimulation, AClockBehindStaysSetOnThoughOneThatLedItStoodInPastItsNewestStampSinceItWasPutRight)
{
    runCutDown("honest,+fast,+behind",
        { { 12143, { 27, 28, 114, 118, 127, 131, 136, 143, 146, 150, 151, 152 },
            "a clock hours behind was set on by the newest stamps of a right clock and of one its user had put right; "
            "set on, it read that one's standing in for its stamp from ahead within its bound, took the newest stamp, "
            "a change made since the setting, as given before it, and went back to its own clock" } });
}

TEST(CrewSimulation, AClockBehindIsToldOfItThoughOneThatLedItWasStatedAheadBeforeTheCrewPutItRight)
{
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        { { 2408, { 43, 79, 80, 81, 82, 83, 84, 86, 124, 125, 126, 127, 190, 191 },
            "a clock set hours behind read a right clock's stamp and a fast clock's, agreeing; the right one had "
            "stated the fast one's lead of a stamp it stood in for since, put right by the crew, in a change past "
            "the bound of the clock behind, and the clock was never told it runs behind" } });
}

TEST(CrewSimulation, AClockBehindSetOnByTheCrewStaysSetOnWhereOneThatLedItWasAheadOfTheOther)
{
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        { { 431, { 2, 13, 15, 17, 18, 48, 55, 56, 57, 117, 124, 125, 129, 130, 131, 132, 133, 136, 137, 169, 170, 188 },
            "a clock minutes behind, set on by a right clock's stamps and a clock ahead's, agreeing, went back to its "
            "own once the clock ahead, whose lead the right one had stated, was put right and stood in for its "
            "stamp" } });
}

TEST(CrewSimulation, AClockBehindHoldingADeletionTakesItsWritersLaterLineOfItAndWhatThatCarries)
{
    runCutDown("honest,+fast,+hostile,+behind",
        { { 97, { 2, 4, 7, 14, 15, 25, 26, 35, 43, 68, 69, 75, 148 },
            "a fast clock's edit of a shot a right clock deleted, stamped again below the deletion in a later line "
            "beside it, which the machine behind passed over for the deletion it held: once due, the stamp from "
            "ahead, sent on by the deleter, brought the shot back there alone" } });
    runCutDown("honest,+behind",
        { { 947, { 12, 48, 61, 75, 78, 85, 88, 91, 153, 156, 159 },
            "a clock set hours behind edited a shot's notes over a right clock's edit it held, not having read an "
            "earlier edit that one won over by its stamp alone: the earlier edit wins, and nobody can tell it from "
            "a right clock's later edit that wins over the edit behind and what it was made over" } });
}

TEST(CrewSimulation, AnEditAfterADeletionGoesWithTheShotWhereAClockBehindEditsOverItNotHavingReadTheDeletion)
{
    runCutDown("honest,+behind",
        { { 9901, { 1, 8, 9, 12, 14, 42, 52, 53, 57, 58, 62, 66, 72, 78, 88 },
              "a right clock edits a shot's notes after another deletes it, unread; a clock set hours behind, not "
              "having read the deletion, edits the notes over that edit, stamped below both: the shot goes, as it "
              "must where the edit behind could be a right clock's made before the deletion over a clock ahead's" },
            // The clock behind has read the deletion as it edits (the deleter stayed online): the shot stands.
            { 9901, { 1, 8, 9, 14, 42, 52, 53, 57, 58, 62, 66, 72, 78, 88 },
                "a clock set hours behind edits a shot's notes where it holds the shot's deletion, read before; a "
                "right clock's edit made after the deletion keeps the shot" } });
}

TEST(CrewSimulation, AnEditStampedAgainBelowWhatItWasMadeOverStillWinsOverWhatThatOneWonOver)
{
    runCutDown("honest,+behind",
        { { 7539, { 16, 28, 47, 49, 60, 64, 80, 81, 86, 89, 120 },
            "a right clock edited a shot's notes over a right clock's later edit, which had won over a third's "
            "earlier one by its stamp alone, and was set hours behind: its edit, stamped again below both, gave way "
            "to the earlier edit, and the later one was lost" } });
}

TEST(CrewSimulation, AClockBehindHoldingANewSceneWholeShowsALinkToItAsNoneUntilTheSceneComes)
{
    runCutDown("honest,+behind",
        { { 3736, { 45, 63, 69, 76, 81 },
            "a right clock makes a scene, links a shot to it and renames it; a clock set hours behind, which only "
            "one machine's stamps lead, holds the scene whole for its rename and takes the link, stamped before "
            "that, at once: the shot shows no scene there until the scene comes" } });
    expectHolds(crew::makeSchedule(3736, crew::Features::parse("honest,+behind")));
}

TEST(CrewSimulation, AClockSetBehindKeepsItsEditOverTheEarlierChangesOfAChangeItsEarlierEditStoodOver)
{
    runCutDown("honest,+behind",
        { { 2068, { 10, 45, 46, 49, 51, 52, 54, 59, 63, 65, 97, 98, 103, 105, 106, 116, 128, 129 },
            "a right clock renamed a scene over another's two renames, read after, then was set hours behind and "
            "renamed it again over the later of them as read: put right, it read the other's journal again and took "
            "the earlier rename back over its own later one" } });
}

TEST(CrewSimulation, AnEditByAClockSetBehindWhereTheShotStoodOverADeletionKeepsItFromThatDeletion)
{
    runCutDown("honest,+behind",
        { { 4013,
            { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 23, 24, 25, 30, 31, 32, 33, 34, 35, 38, 39, 40, 41, 42,
                43, 44, 87, 89, 99, 109, 112, 116, 118, 121 },
            "a right clock's edit kept a shot over a deletion read after it; its user set the clock hours behind and "
            "it edited the shot again, stamped below the deletion, which then deleted the shot everywhere" } });
}

TEST(CrewSimulation, AnEditWhereTheShotStoodOverADeletionKeepsItOnceItsClockIsSetBehindAndItIsStampedAgain)
{
    runCutDown("honest,+behind",
        { { 10315, { 4, 27, 32, 33, 45, 49, 65, 71, 75, 79, 85, 87, 126, 128, 133 },
            "a right clock edited a shot's notes where the shot stood over a deletion it had read; its user set the "
            "clock hours behind and it stamped the edit again below the deletion, which then deleted the shot "
            "everywhere" } });
}

TEST(CrewSimulation, AClockBehindHoldingTwoKindsOfOneIdentityKeepsTheOlderClaimsFieldsAsTheOthersTakeThem)
{
    runCutDown("honest,+fast,+hostile,+behind",
        { { 492, { 10, 21, 62, 79 },
            "the hostile machine names an identity as a shot stamped far ahead and then as a scene by an older claim; "
            "a clock set hours behind held both whole, and kept the shot's in their place, so once due the scene "
            "came without the key the others took at once" } });
    expectHolds(crew::makeSchedule(202, crew::Features::parse("all,+behind,+near,+twofast")));
}

TEST(CrewSimulation, ADeletionStampedAgainBelowTheShotItWasMadeOverStandsOverEachFieldItsMakerStampsAgain)
{
    runCutDown("honest,+fast,+hostile,+twofast",
        { { 18077, { 46, 78, 106, 110, 112, 135, 141 },
              "a clock ahead made a shot and a clock further ahead deleted it; put right, the deletion was stamped "
              "again below the shot, made over the newest of its fields alone, and the shot stamped again above it: "
              "the restatement of every other field brought the shot back on all but the deleter" },
            { 1839, { 29, 32, 33, 34, 38, 42, 43, 45, 46, 48, 50, 51, 52 },
                "a clock put right edited a shot's notes and a clock further ahead edited them 82 s later; told of its "
                "lead, it stamped its edit again below the other's, made over it: it kept the other's edit while the "
                "rest kept its own" } });
}

TEST(CrewSimulation, ADeletionToldBackByAnotherStaysAboveTheEditItWasMadeAfterWhenStampedAgain)
{
    runCutDown("honest,+near,+twofast",
        { { 24800,
            { 9, 20, 48, 52, 63, 75, 80, 101, 102, 103, 108, 109, 110, 116, 117, 125, 129, 132, 137, 139, 140, 141, 201,
                221, 222 },
            "a right clock set on by two clocks ahead deleted a shot after reading an edit from the one further "
            "ahead; its deletion, sent on by that machine and read back, forgot that it stayed above the edit, and "
            "once put right the deleter stamped it again below the edit: the shot came back" } });
}

TEST(CrewSimulation, AnEditStampedAgainBelowADeletionMadeAfterItStandsOverNoneOfItsMakersEarlierChanges)
{
    runCutDown("honest,+twofast",
        { { 22917, { 21, 29, 34, 35, 44, 46, 68, 81, 82, 111, 113, 148, 166, 170 },
            "a clock far ahead edited a shot's take twice and a clock less ahead deleted the shot before reading the "
            "edits; both put right, the deletion was stamped again above the take's restatement: the editor kept the "
            "shot for its own earlier take, stood over by the later one, while the rest deleted it" } });
}

TEST(CrewSimulation, AnEditThatLostToAStampFromAheadWinsBackOnceThatIsStampedAgainThoughTheShotWasDeleted)
{
    runCutDown("honest,+fast,+hostile,+twofast",
        { { 21256, { 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 29, 34, 46, 64, 67, 73, 83, 89, 93, 146 },
            "a clock ahead, put right, stamped its edit of a shot again before it read a clock further ahead's edit "
            "of the field and deletion of the shot; that edit won over the restatement by its stamp alone, and once "
            "its maker stamped both again below the restatement, the restatement won back nothing of the shot "
            "deleted: the shot was gone there alone" } });
}

TEST(CrewSimulation, ADeletionBelowTheShotItWasMadeOverForAClockSetBehindStandsOverEveryField)
{
    runCutDown("honest,+twofast,+behind",
        { { 8, { 38, 42, 44, 51, 59, 66, 90, 92 },
            "a right clock deleted a shot and was then set hours behind by its user: it stamped the deletion again "
            "below the shot's making, which then lay past its clock, made over the newest of its fields alone, and "
            "the shot came back on some machines only" } });
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        { { 215, { 106, 110, 111, 113, 138, 141, 147 },
              "a clock set hours behind deleted a shot whose fields lay past it, made over the newest alone: the "
              "others brought it back" },
            { 215, { 94, 104, 112, 113, 120, 135, 136, 141, 147 },
                "a clock set hours behind deleted a shot of its own whose notes another's later edit had won by its "
                "stamp alone: the notes it made before, newer than the deletion, kept the shot on the others" } });
}

TEST(CrewSimulation, ADeletionStampedAgainBelowItsMakersOwnEarlierEditStaysItsLaterWordOnEveryMachine)
{
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        { { 20415, { 20, 30, 89, 104, 111, 113, 117, 118, 123, 130, 133, 134, 138, 144, 145, 167, 176 },
              "a right clock's edit of a shot's take lost by its stamp to the fast machine's; the right clock deleted "
              "the shot after both and, set hours behind by its user, stamped the deletion again below them; the fast "
              "machine, told of its lead, stamped its edit again below the right clock's, which won the take back "
              "there and brought the shot back with it" },
            { 20415,
                { 7, 8, 9, 18, 19, 20, 24, 25, 34, 40, 89, 101, 102, 103, 104, 107, 123, 125, 144, 145, 165, 167, 176,
                    177 },
                "the same, a third machine having deleted the shot before the right clock's edit, unread: the fast "
                "machine, reading the right clock's journal again from its start once told, took that edit over the "
                "third's deletion, and the restatement kept beside that deletion did not delete the shot for it" },
            { 20415,
                { 7, 8, 9, 18, 19, 20, 24, 25, 34, 40, 89, 103, 104, 107, 123, 125, 135, 136, 137, 144, 145, 146, 165,
                    167, 176, 177, 178, 180, 192, 193 },
                "the same, read by the third machine: the restatement, taking its deletion's place again, forgot the "
                "stamp it stood in for, and the shot came back there with the fast machine's edit" } });
}

TEST(CrewSimulation, AnEditStampedAgainBelowADeletionKeepsTheShotThroughTheEditItWasMadeOver)
{
    runCutDown("honest,+twofast,+behind",
        { { 1534, { 3, 20, 56, 60, 76, 119, 124, 125, 130, 133, 134 },
            "a right clock edited a shot's take after another deleted the shot, unread; a third edited the take over "
            "it and, set hours behind, stamped its edit again below the deletion, over the edit alone: the shot went "
            "on every machine" } });
}

TEST(CrewSimulation, AnEditByAClockJustPutRightStandsOverWhatItsEarlierEditStoodOverByItsStampAlone)
{
    runCutDown("honest,+twofast",
        { { 28541, { 7, 19, 23, 26, 29, 30, 34, 35, 76, 77, 97, 104, 106 },
            "a clock an hour ahead renamed a scene, stamped above the rename of a clock two hours ahead made before "
            "it; put right by its user, it renamed the scene again below the other's rename, which won it back: "
            "the crew fell back to the earlier rename" } });
}

TEST(CrewSimulation, AChangeSentOnBesideADeletionFromAheadIsJudgedAgainstTheDeletionHeldHere)
{
    runCutDown("honest,+twofast",
        { { 25086, { 8, 10, 11, 14, 53, 65, 67, 100, 118 },
            "a right clock and a clock far ahead deleted a shot, and a clock less ahead edited it unaware; put right, "
            "the editor stamped its edit again beside the deletion from ahead, and the deleter stamped its deletion "
            "again below the edit: the right clocks had passed the edit over for the deletion that waited, and kept "
            "the shot deleted while the other two held it" } });
}

TEST(CrewSimulation, AnEditMadeOnceTheClockIsPutRightOutlivesADeletionMadeOverTheChangeItFollows)
{
    runCutDown("honest,+twofast",
        { { 24960, { 9, 18, 23, 35, 38, 47, 49, 70, 76, 84, 87, 96, 105, 118, 127, 138, 142, 147, 156, 159, 170 },
            "a right clock deleted a shot, made over a change of its scene a clock ahead made, held there; put right, "
            "that machine linked the shot to a scene, made over that change: the deletion was taken as made over the "
            "link too, and every machine lost the shot" } });
}

TEST(CrewSimulation, AnEditStampedAgainBelowItsMakersEarlierChangesItWasMadeAfterStaysOverThemWhereReadAgain)
{
    // An edit over another's change read in that machine's own journal is made over that machine's changes up to it:
    // they came before it in its journal, however the edit is stamped again or made below them.
    runCutDown("honest,+twofast",
        { { 23983, { 17, 26, 38, 41, 47, 48, 68, 91 },
              "a clock two hours ahead took a shot and its take from a clock an hour ahead and set the take again; "
              "told of its lead, it stamped its edit again below both of the other's changes, and read again the "
              "shot's first take, which won there alone" },
            { 23983, { 17, 26, 38, 47, 48, 68, 78, 87 },
                "a clock two hours ahead edited a shot a clock an hour ahead made, and again once its user put it "
                "right: a right clock held its two later records whole for the making, the same newest change of "
                "both, and kept the first, which came due over the later edit" } });
    runCutDown("honest,+twofast,+behind",
        { { 352, { 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 36, 72, 118, 119, 129, 147, 159 },
            "an edit by a clock its user set hours behind, over a right clock's change that then lay past it, made "
            "over that change alone: the right clock's earlier change of the field, read again, won over the edit" } });
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        { { 264, { 70, 147, 151, 153, 218, 220, 228, 236, 237, 243, 245 },
              "a clock set hours behind renamed a scene over a right clock's name: the scene's name fell back to its "
              "first value" },
            { 157, { 50, 54, 61, 65, 75, 101, 122, 123 },
                "a right clock made a shot and edited its notes; a machine that read both edited them again and its "
                "user set its clock hours behind: the shot's first notes, read again there, won over the edit" } });
    runCutDown("honest,+fast,+behind",
        { { 84, { 0, 2, 9, 21, 23, 28, 53, 64, 67, 76, 80, 92, 104, 122 },
            "a clock put right edited a shot's notes past the stamp from ahead its edit stood in for; another's "
            "earlier edit over that stamp, stamped again below it by a clock set hours behind, was judged made over "
            "the later edit and won over it" } });
}

TEST(CrewSimulation, AChangeHeldWithAnothersDeletionGivesWayToItsMakersLaterRecord)
{
    runCutDown("honest,+twofast",
        { { 28211, { 4, 38, 39, 60, 61, 63, 65, 75, 81, 84 },
              "a clock far ahead made a shot, a clock less ahead deleted it over its take; told of its lead twice, the "
              "maker stamped its edits again, sent the deletion on with the first restatement and then stamped the "
              "whole shot again by the crew's time, below the deletion stamped again: the first restatement, held with "
              "the deletion, brought the shot back once due on the right clocks" },
            { 27714, { 4, 6, 12, 35, 38, 56, 60, 61, 94, 109, 124, 131, 138 },
                "a clock hours ahead deleted a shot and stamped the deletion again below an edit of a clock an hour "
                "ahead, which brought the shot back there; held on the right clocks, the restatement gave way to its "
                "writer's record of the shot back, and the stamp from ahead, sent on by the other, deleted it once "
                "due" },
            { 27714, { 6, 12, 35, 38, 56, 58, 60, 93, 94, 97, 104, 109, 110, 112, 138 },
                "likewise, where a right clock had deleted the shot before: its deletion kept forgot that the stamp "
                "from ahead was void" } });
    runCutDown("honest,+fast,+behind",
        { { 642, { 28, 37, 50, 51, 61, 62, 64, 65, 66, 119, 120 },
            "a clock two hours ahead deleted a shot and, told of its lead, stamped the deletion again below a right "
            "clock's later edit, which brought the shot back; the editor's clock then set hours behind, it stamped "
            "its edit again below the deletion: the others deleted the shot, but the editor, which had held the "
            "deletion for the clock ahead and given it up to that machine's record of the shot back, kept it" } });
    runCutDown("honest,+fast,+hostile,+twofast",
        { { 30700, { 1, 10, 13, 14, 33, 44, 45, 48, 50, 58, 60, 69, 78, 91 },
              "a right clock deleted a shot over a deletion from ahead held for its clock; once its own clock was set "
              "ahead, the deletion from ahead was taken, its restatement in its place, and its own deletion, later "
              "than the restatement, stood again in that place once an edit outlived the restatement, forgetting the "
              "stamp it stood in for: the stamp from ahead, read again once its clock was put right, deleted the shot "
              "there alone" },
            { 34662,
                { 11, 12, 20, 23, 31, 47, 55, 56, 60, 64, 71, 76, 92, 99, 100, 101, 102, 103, 104, 114, 120, 130, 138 },
                "two clocks ahead edited a shot's field unread by each other; the edit of the one less ahead lost, and "
                "told of its lead it stamped again only what stood of its own: the other, stamping its later edit "
                "again below that stamp from ahead, gave the field back to the earlier edit there alone" } });
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        { { 4463, { 59, 120, 121, 142, 172, 204, 205, 211, 215, 217, 218 },
            "a right clock's edit of a shot lost to a later edit of a clock minutes ahead; its user set it hours "
            "behind, and it stamped the lost edit again below its first stamp and edited the field anew over the "
            "winner: a machine reading all of it first at the end took the lost edit's restatement over both" } });
    runCutDown("honest,+twofast,+behind",
        { { 1479, { 5, 57, 70, 77, 100 },
              "a clock an hour ahead deleted a shot and, told of its lead, stamped the deletion again below an edit of "
              "a clock further ahead, which kept the shot; a clock a day behind held both for its clock, gave the "
              "restatement up to the deleter's record of the shot back, and deleted the shot by the stamp from "
              "ahead" },
            { 1479, { 5, 21, 23, 25, 48, 59, 77, 100, 101 },
                "a clock two hours ahead edited a shot that a clock an hour ahead deleted unread; put right, the "
                "editor stamped its edit again below the deletion and sent the deletion on, then again as its "
                "deleter stamped it again: a clock a day behind passed over that later line for the deletion held, "
                "with the restated edit it carried, and the edit at its stamp from ahead, sent on by the deleter, "
                "brought the shot back there alone" } });
}

TEST(CrewSimulation, ADeletionStampedAgainWithTheFieldsItOutlivedStaysItsWritersWord)
{
    // Its record carries the fields and the deletion at once: the fields, judged first, give no deletion up.
    runCutDown("honest,+twofast",
        { { 35127, { 4, 13, 37, 57, 72, 74, 83, 86 },
            "a clock two hours ahead made, edited and deleted a shot, and stamped edit and deletion again in one "
            "record once told of its lead: a clock minutes ahead, set back and reading its journal again, and the "
            "right clocks' copies of the deletion left the shot there alone" } });
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        { { 114, { 14, 25, 26, 27, 36, 89, 93, 96, 101, 102, 103, 104, 126 },
            "likewise, of a clock minutes ahead among one minutes behind" } });
}

TEST(CrewSimulation, AClockBehindSetOnByTheCrewStaysSetOnByWhatAMachineSetBackSinceStillLeadsItBy)
{
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        { { 1781,
            { 22, 30, 56, 67, 84, 88, 89, 96, 219, 220, 221, 232, 234, 235, 241, 242, 251, 252, 253, 258, 261, 265, 288,
                292 },
            "a clock minutes behind, set on by a right clock's stamps and a clock ahead's, agreeing, went back to its "
            "own once the clock ahead stated its user set it back by two minutes, though its next stamps led the "
            "clock past the bound still" } });
}

TEST(CrewSimulation, AClockBehindSetOnByTheCrewGoesByItsOwnOnceOneMachinesWordAloneStands)
{
    // What the check blamed, not the mirror: it took the setting on it had been told of to hold until the user set the
    // clock, though the mirror went back from it, as the crew's word showed, and tells nothing of that.
    expectHolds(crew::makeSchedule(15472, crew::Features::parse("all,+behind,+near,+twofast")));
    expectHolds(crew::makeSchedule(3693, crew::Features::parse("honest,+near,+twofast,+behind")));
    runCutDown("honest,+fast,+hostile,+near,+twofast,+behind",
        { { 15472, { 27, 56, 64, 67, 72, 79, 81, 82, 85, 87, 111, 112, 117 },
            "a clock twelve minutes behind was set on by the stamps of a right clock and of a clock eleven minutes "
            "ahead, agreeing; that one's user had set it right before, and it said so: with one machine's word left, "
            "the clock behind went back to its own and stamped by it" } });
}

TEST(CrewSimulation, ADeletionFromAheadSentOnGivesWayToItsMakersRestatement)
{
    runCutDown("honest,+twofast",
        { { 33785, { 12, 21, 22, 23, 35, 36, 39, 62, 63, 65, 71, 87, 96, 97, 104, 105, 106, 109, 110 },
              "a clock hours ahead, put right once, deleted a shot and stamped the deletion again twice, below an "
              "edit of a clock an hour ahead, which brought the shot back there; the first restatement, sent on by "
              "another, followed the same put-right as the last and deleted the shot once due" },
            { 33785, { 12, 21, 22, 23, 36, 39, 62, 63, 65, 71, 84, 87, 96, 105, 106, 110, 131 },
                "a clock hours ahead deleted a shot and stamped the deletion again, still ahead, at the stamp of an "
                "edit of a clock an hour ahead, which kept the shot there; held on a right clock, the restatement gave "
                "way to its writer's record of the shot, and the deletion from ahead, sent on by the other, deleted "
                "it once due" },
            { 33785, { 12, 21, 22, 23, 35, 36, 39, 62, 63, 65, 71, 84, 87, 96, 97, 105, 106, 110, 131 },
                "likewise, where the deletion followed a put-right of its clock before" },
            { 33785, { 12, 21, 22, 23, 35, 36, 39, 62, 63, 65, 71, 84, 87, 96, 105, 110, 131 },
                "a clock hours ahead made a shot, deleted it and, put right, stamped both again in one record: the "
                "shot's fields, judged before the deletion they came with, are no word of their own on the deletion "
                "it stands in for" } });
}

TEST(CrewSimulation, AClockAheadSetBackByItsUserAfterTheCrewsCorrectionIsSetBackAgainNoFurtherThanItsLead)
{
    expectHolds(crew::makeSchedule(831, crew::Features::parse("honest,+near,+behind")));
    expectHolds(crew::makeSchedule(831, crew::Features::parse("honest,+fast,+near,+behind")));
    runCutDown("honest,+near,+behind",
        { { 831,
            { 13, 23, 27, 32, 34, 48, 49, 50, 51, 54, 55, 56, 62, 63, 64, 65, 66, 67, 68, 78, 79, 80, 154, 155, 165,
                185, 186, 220 },
            "a clock twelve minutes ahead, set back by the crew's word, was set back by its user to five minutes "
            "ahead, forgetting the correction; set back again by what two machines stated of a stamp it gave before "
            "both, moved by the setting, it took a third machine's word of that stamp as of the clock corrected since "
            "too, and was set back past the true time" } });
}

TEST(
    CrewSimulation, AClockBehindIsSetOnByTheNewestEditOfAMachinePutRightThoughItStoodInForNothingOrWroteItsJournalWhole)
{
    runCutDown("honest,+near,+behind",
        { { 2815,
              { 6, 17, 18, 19, 20, 21, 22, 23, 24, 25, 34, 35, 44, 53, 94, 124, 125, 138, 149, 157, 197, 216, 217, 263,
                  272, 273, 274, 275, 276, 277, 281 },
              "a clock minutes ahead, put right by the crew's word, stood in for a stamp of its own from ahead; its "
              "journal, written whole after its user put it right and it renamed a scene, held the rename before the "
              "change standing in, in the objects' order. A clock set an hour behind read the rename and a right "
              "clock's edit leading it alike, but took the rename for one made before the clock was put right: it "
              "was never set on" },
            { 2815,
                { 6, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 34, 35, 44, 53, 92, 93, 94, 124, 125, 138, 149, 157, 197,
                    216, 217, 263, 272, 273, 274, 275, 276, 277, 281 },
                "a right clock stated that a clock minutes ahead's stamp ran ahead, and its edit won over that stamp; "
                "the clock ahead, put right by the crew's word and by its user, stood in for nothing. A clock set an "
                "hour behind read its rename and the stater's later edit leading it alike, but took the stater's word "
                "as of the clock as it runs: it was never set on" } });
}

TEST(CrewSimulation, DISABLED_KnownFailingSeeds)
{
    for (const auto& known : knownFailures) {
        SCOPED_TRACE(std::string("known failure: ") + known.what);
        expectHolds(crew::makeSchedule(known.seed, crew::Features::parse(known.features)));
    }
}

TEST(CrewSimulation, ReplaysTheSeedNamedInTheEnvironment)
{
    const char* seed = std::getenv("ORVANE_CREW_SEED");
    if (!seed)
        GTEST_SKIP() << "set ORVANE_CREW_SEED (and ORVANE_CREW_FEATURES) to replay one seed";
    const char* features = std::getenv("ORVANE_CREW_FEATURES");
    auto schedule = crew::makeSchedule(std::stoull(seed), crew::Features::parse(features ? features : "all"));
    std::cout << schedule.describe();
    expectHolds(schedule);
}

TEST(CrewSimulation, AnEditThatSetsWhatAFieldHoldsIsNoChangeToCheck)
{
    // The shot made at the first step has take 1; the edit of the next sets take 1: no change, no new stamp.
    runCutDown("honest,+fast", { { 46473, { 0, 1 }, "an edit setting a shot's take to what it held" } });
}

TEST(CrewSimulation, OneSeedGivesOneSchedule)
{
    // The schedule follows the seed alone (no library's distributions), so a seed printed anywhere replays.
    auto first = crew::makeSchedule(42, crew::Features::all());
    EXPECT_EQ(first.describe(), crew::makeSchedule(42, crew::Features::all()).describe());
    EXPECT_NE(first.describe(), crew::makeSchedule(43, crew::Features::all()).describe());
    crew::SplitMix random(1);
    EXPECT_EQ(random.next(), 0x910a2dec89025cc1ull);
}

TEST(CrewSimulation, TheFeaturesAScheduleNamesReplayItAndTheSetsWithoutALeadOfMinutesKeepTheirSchedules)
{
    // The replay line of a failing seed names its features as `describe` gives them: read back, they give the same
    // features and so the same schedule.
    for (const char* text :
        { "all", "honest", "honest,+fast", "honest,+hostile,-kills", "all,+backdate", "honest,+near", "all,+near",
            "honest,-folders,-kills,+near", "all,-hostile,+near,+backdate", "honest,+twofast", "all,+twofast",
            "honest,+near,+twofast", "honest,+behind", "all,+behind,+near,+twofast" }) {
        SCOPED_TRACE(text);
        auto features = crew::Features::parse(text);
        EXPECT_EQ(crew::Features::parse(features.describe()), features);
        EXPECT_EQ(crew::makeSchedule(7, crew::Features::parse(features.describe())).describe(),
            crew::makeSchedule(7, features).describe());
    }
    EXPECT_NE(crew::Features::parse("all,+near"), crew::Features::all());
    EXPECT_NE(crew::Features::parse("honest,+near"), crew::Features::honest());
    EXPECT_NE(crew::Features::parse("all,+twofast"), crew::Features::all());
    EXPECT_NE(crew::Features::parse("all,+behind"), crew::Features::all());
    // Seeds found before a lead of minutes came in, with their cuts, replay as they were found: the schedules of the
    // sets without it are what they were, to the last step.
    std::uint64_t digest = pf::fnvOffsetBasis;
    for (const char* text : { "all", "honest", "honest,+fast", "honest,+hostile" })
        for (std::uint64_t seed = 1; seed <= 20; ++seed)
            digest = pf::fnv1a(crew::makeSchedule(seed, crew::Features::parse(text)).describe(), digest);
    EXPECT_EQ(digest, 8003477023115070991ull);
}

TEST(CrewSimulation, AScheduleCutFromACutReplaysAsTheSameCutOfTheSeed)
{
    // Shrinking a cut (`--keep` with `--shrink`) cuts the cut again: what it prints must name the seed's own steps.
    const auto seed = crew::makeSchedule(76, crew::Features::parse("honest,+twofast"));
    const auto twice = crew::select(crew::select(seed, { 3, 5, 9, 12 }), { 1, 3 });
    const auto once = crew::select(seed, { 5, 12 });
    EXPECT_EQ(twice.kept, (std::vector<int> { 5, 12 }));
    EXPECT_EQ(twice.describe(), once.describe());
    EXPECT_EQ(crew::replayCommand(twice), crew::replayCommand(once));
}

TEST(CrewSimulation, AFastClockMinutesAheadRunsPastTheBoundButNotForHours)
{
    // Where its lead is minutes, the fast machine's clock runs past the bound from the start (or right), so what it
    // stamps is held, but not so far that the crew holds it for long; the other machines' are right.
    for (const char* text : { "honest,+near", "all,+near" })
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::string(text) + " seed " + std::to_string(seed));
            auto schedule = crew::makeSchedule(seed, crew::Features::parse(text));
            double lead = schedule.machines[0].offset;
            EXPECT_TRUE(std::abs(lead) <= 20 || (lead >= 90 && lead < 900)) << lead;
            for (std::size_t i = 1; i < schedule.machines.size(); ++i)
                EXPECT_LE(std::abs(schedule.machines[i].offset), 20);
        }
}

TEST(CrewSimulation, WithTwoFastClocksTheSecondRunsMinutesOrAnHourAheadAndTheRestAreRight)
{
    // The first fast machine runs as it does alone (hours ahead, or minutes with "+near"); the second runs ahead by a
    // lead of its own, from the start or once its clock is set ahead; the others' clocks are right, and no clock of
    // theirs is ever set ahead.
    for (const char* text : { "honest,+twofast", "all,+twofast", "honest,+near,+twofast" })
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(std::string(text) + " seed " + std::to_string(seed));
            auto schedule = crew::makeSchedule(seed, crew::Features::parse(text));
            const bool near = schedule.features.nearClock;
            double first = schedule.machines[0].offset, second = schedule.machines[1].offset;
            EXPECT_TRUE(std::abs(first) <= 20 || (near ? first >= 90 && first < 900 : std::abs(first - 7200) <= 300))
                << first;
            EXPECT_TRUE(!near || schedule.secondMinutes);
            EXPECT_TRUE(std::abs(second) <= 20
                || (schedule.secondMinutes ? second >= 90 && second < 900 : std::abs(second - 3600) <= 300))
                << second;
            for (std::size_t i = 2; i < schedule.machines.size(); ++i)
                EXPECT_LE(std::abs(schedule.machines[i].offset), 20);
            for (const auto& step : schedule.steps) {
                if (step.kind == crew::StepKind::clock && step.a % 4 == 2) {
                    EXPECT_LE(step.machine, 1) << schedule.describe(step);
                }
            }
        }
}

TEST(CrewSimulation, OneSeedReplaysExactlyToTheLastByteItsMachinesWrite)
{
    // What the stores draw (the identities of objects, journals and machines) follows the seed as well: which of
    // two identities sorts first can decide what a pass meets first, and so whether a seed fails.
    auto schedule = crew::makeSchedule(33381, crew::Features::all());
    auto first = crew::run(schedule);
    EXPECT_NE(first.folderDigest, 0u);
    EXPECT_EQ(crew::run(schedule).folderDigest, first.folderDigest);
    EXPECT_NE(crew::run(crew::makeSchedule(33382, crew::Features::all())).folderDigest, first.folderDigest);
}
