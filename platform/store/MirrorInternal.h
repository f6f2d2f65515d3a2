#pragma once
// The journal mirror of a store: what a save records for the other machines, and how their journals are brought in.
// Internal to the object store.

#include "platform/core/Result.h"
#include "platform/store/Journal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

namespace store {

class Context;
class Model;
class Object;
struct StoreConnection;

struct SavedRow {
    std::size_t entity { 0 };
    std::int64_t row { 0 };
    const Object* object { nullptr };
};

/// A field's latest change as a machine holds it: its value (as JSON), its stamp and the machine that made it.
/// Keeps no more than `kept` of stamps by machine: past that, the oldest go (of one stamp, the first machine's).
inline void keepNewest(std::map<std::string, double>& stamps, std::size_t kept)
{
    while (stamps.size() > kept)
        stamps.erase(std::min_element(stamps.begin(), stamps.end(), [](const auto& a, const auto& b) {
            return a.second != b.second ? a.second < b.second : a.first < b.first;
        }));
}

struct FieldState {
    std::string value;
    double stamp { 0 };
    std::string machine;
    bool applied { true }; // False: a relationship whose target has not arrived.
    /// Named as this machine's but read in another's journal: this machine did not set it (or does not remember
    /// doing so), so it is no word of its own to keep against the others' (kept as `applied` 2).
    bool told { false };
    /// Of another machine's change: read in its maker's own journal as its maker's own edit (not a copy of that
    /// journal, nor a change that journal sends on, nor one a third journal names as its), or confirmed so since. That
    /// maker's changes before it in its journal, stamped no later, came before it: an edit made over it here is made
    /// over them too (kept as a column of its own; none where an earlier build wrote the state).
    bool makersWord { false };
    /// Of another machine's change: read in its maker's own journal, named as its maker's, in a record that does not
    /// tell its writer's own edits from what it sends on (an earlier build's, or a hostile writer's), so no maker's
    /// word as above. That maker's journal still gave it after the maker's changes before it: an edit made over it
    /// here, stamped below it (this clock set back since it was taken), is made over those too, or one of them, newer
    /// than the edit, would win over it by its stamp where read after it, and lose to it where read before (kept as
    /// `makersWord` 2, which an earlier build takes for the maker's word).
    bool writersLine { false };
    // Of this machine's own changes, what its own order needs where its stamps no longer follow it (its clock set
    // back): the stamp of another machine's change it overwrote, which a restatement of it stays above; and the
    // newest stamp of its own it stands in for, which never wins over it. Of another's change that won here over
    // such a restatement (or over a change that did), `above` is the stamp that restatement stood in for.
    double above { -INFINITY };
    double replaces { -INFINITY };
    // Of this machine's own changes, by machine, the newest stamp of the other machines' changes `above` stays above
    // (its greatest), of sixteen at most; under no name, the newest of those whose maker is not kept (of a state an
    // earlier build kept). Where a restatement would fall below one, the change is made over that one alone instead
    // (`restatedAbove`).
    std::map<std::string, double> aboveOf;
    static constexpr std::size_t aboveOfKept = 16;
    /// Notes another's change it stays above, made by `maker` (none: not known). Past sixteen makers, the change of
    /// the one stamped least far on is kept as one it was made over alone, as where a restatement falls below it: its
    /// maker is never lost, so no restatement need stay above a change whose maker it does not know.
    void addAbove(double stamp, const std::string& maker)
    {
        if (!std::isfinite(stamp))
            return;
        above = std::max(above, stamp);
        auto& kept = aboveOf.try_emplace(maker, stamp).first->second;
        kept = std::max(kept, stamp);
        while (aboveOf.size() > aboveOfKept) {
            auto least = std::min_element(aboveOf.begin(), aboveOf.end(), [](const auto& a, const auto& b) {
                return !a.first.empty() && (b.first.empty() || a.second < b.second);
            });
            addOver(exactly(least->first), least->second);
            aboveOf.erase(least);
        }
    }
    /// The newest stamp it stays above whose maker is not kept (of a state an earlier build kept, or one kept beside
    /// another's): none where every one's is.
    double unnamedAbove() const
    {
        double named = -INFINITY, unnamed = -INFINITY;
        for (const auto& [maker, stamp] : aboveOf) {
            double& newest = maker.empty() ? unnamed : named;
            newest = std::max(newest, stamp);
        }
        return above > named ? std::max(unnamed, above) : unnamed;
    }
    /// Notes what another change of its own stayed above.
    void addAboveOf(const FieldState& own)
    {
        for (const auto& [maker, stamp] : own.aboveOf)
            if (!maker.empty())
                addAbove(stamp, maker);
        addAbove(own.unnamedAbove(), {});
    }
    /// Stamped again at `stamp`: where it would fall below another's change it stayed above, it is made over that
    /// change alone (taken within the bound of this clock while it ran ahead, and the restatement goes by the crew's
    /// time, not above it, where the crew would take this clock for one that runs ahead): not over its maker's changes
    /// up to it, so that maker's deletion or later edit, stamped again below it once its own clock is put right, is
    /// judged against it by the stamps. It stays above those that lie below it still, and above one whose maker is not
    /// kept where that lies no later than `crewTime`; past it, it is made over the change of that very stamp, whoever
    /// made it (`exactly` of no name).
    void restatedAbove(double crewTime)
    {
        double unnamed = unnamedAbove();
        auto named = std::exchange(aboveOf, {});
        named.erase(std::string());
        above = -INFINITY;
        if (!(stamp > unnamed) && unnamed <= crewTime)
            stamp = std::nextafter(unnamed + 1e-6, INFINITY);
        if (stamp > unnamed)
            addAbove(unnamed, {});
        else
            addOver(exactly({}), unnamed);
        for (const auto& [maker, at] : named) {
            if (stamp > at)
                addAbove(at, maker);
            else
                addOver(exactly(maker), at);
        }
    }
    // Of this machine's own changes, the stamp of the change of its own it overwrote (not one told back by another):
    // a restatement of it stays above that one where it stays, or where it is stamped again.
    double overOwn { -INFINITY };
    // The stamps of the changes of its own that one had overwritten in turn, each over the one before (of sixteen at
    // most: past that, the one the next follows most closely goes): a restatement stays above where each of them
    // stays or is stamped again too, as that one's would. One a right clock gave just before it was set ahead goes
    // back less than those made ahead over it, so where the newest goes does not tell where they all go.
    std::vector<double> overOwnEarlier;
    static constexpr std::size_t overOwnEarlierKept = 16;
    /// Notes that it overwrote a change of its own, and what that one had overwritten of its own below it (what lay
    /// above it, that one stamped again, went back below it with it).
    void addOverOwn(const FieldState& overwritten)
    {
        std::vector<double> earlier(overOwnEarlier);
        for (double one : overwritten.overOwnEarlier)
            if (one < overwritten.stamp)
                earlier.push_back(one);
        if (overwritten.overOwn < overwritten.stamp)
            earlier.push_back(overwritten.overOwn);
        earlier.push_back(std::min(overOwn, overwritten.stamp));
        overOwn = std::max(overOwn, overwritten.stamp);
        keepOverOwnEarlier(std::move(earlier));
    }
    /// Stamped again at `stamp`: what it overwrote of its own that lay above went back below it with it.
    void restatedOverOwn()
    {
        std::vector<double> earlier(overOwnEarlier);
        earlier.push_back(overOwn);
        std::erase_if(earlier, [&](double one) { return !(one < stamp); });
        overOwn = earlier.empty() ? -INFINITY : *std::max_element(earlier.begin(), earlier.end());
        keepOverOwnEarlier(std::move(earlier));
    }
    /// Keeps of the stamps given those that are no `overOwn`, of sixteen at most.
    void keepOverOwnEarlier(std::vector<double> earlier)
    {
        std::erase_if(earlier, [&](double one) { return !std::isfinite(one) || one == overOwn; });
        std::sort(earlier.begin(), earlier.end());
        earlier.erase(std::unique(earlier.begin(), earlier.end()), earlier.end());
        auto gapAfter = [&](std::size_t i) {
            double next = i + 1 < earlier.size() ? earlier[i + 1] : INFINITY;
            return (earlier[i] < overOwn ? std::min(next, overOwn) : next) - earlier[i];
        };
        while (earlier.size() > overOwnEarlierKept) {
            std::size_t closest = 0;
            for (std::size_t i = 1; i < earlier.size(); ++i)
                if (gapAfter(i) < gapAfter(closest))
                    closest = i;
            earlier.erase(earlier.begin() + std::ptrdiff_t(closest));
        }
        overOwnEarlier = std::move(earlier);
    }
    // Another machine's change, held here for a clock ahead, that a change made here after it came was made over
    // (carried by the later changes made over this one): no stamp of that machine's up to it wins over this one.
    std::string overMachine;
    double over { -INFINITY };
    // The other machines' changes it was made over likewise, by machine (the newest stamp of each; of sixteen at
    // most, those stamped furthest ahead): the one named above is the one stamped furthest ahead, as an earlier build
    // reads it alone.
    std::map<std::string, double> overAlso;
    static constexpr std::size_t overAlsoKept = 16;
    /// The newest stamp of the machine's that it was made over (none: less than any).
    double overOf(const std::string& machine) const
    {
        if (machine == overMachine && !machine.empty())
            return over;
        auto found = overAlso.find(machine);
        return found == overAlso.end() ? -INFINITY : found->second;
    }
    /// The name under which it keeps one change it was made over by that change alone: the machine's change at
    /// the stamp kept, read where a third journal names it as that machine's (or as this machine's own), which no
    /// other stamp of that machine's gives way to.
    static std::string exactly(const std::string& machine) { return "=" + machine; }
    /// The machine a name kept by `exactly` names (empty: by none); none for any other name.
    static std::optional<std::string> exactlyOf(const std::string& name)
    {
        return name.starts_with('=') ? std::optional(name.substr(1)) : std::nullopt;
    }
    /// The name under which it keeps the newest change of the machine's it was made over, held where it was made,
    /// that the machine made after its clock was put right: stamped below what it gave before, such a change follows
    /// those in its maker's order, so the newest stamp of the machine's it was made over does not tell it; those the
    /// machine so made stamped no later give way to it too.
    static std::string sincePutRight(const std::string& machine) { return "+" + machine; }
    /// The name under which it keeps, beside `sincePutRight`, the newest stamp such a change of the machine's followed
    /// (its `after`): a change the machine made after a later put-right (its clock set back again since, so stamped
    /// below what that one followed as well) follows every change the name above tells of, whatever its stamp says.
    /// Not kept (a state an earlier build made), the name above tells of every put-right alike.
    static std::string putRightFollowed(const std::string& machine) { return "^" + machine; }
    /// Notes that it was made over the machine's change at `stamp`, made after its clock was put right following
    /// `after`: true when that is news.
    bool addOverSincePutRight(const std::string& machine, double stamp, double after)
    {
        bool added = addOver(sincePutRight(machine), stamp);
        return addOver(putRightFollowed(machine), after) || added;
    }
    /// The name under which a deletion keeps the newest stamp of the machine's own deletions that the machine's
    /// restatement of one stood in for, where the deletion took that restatement's place (or stood before it): those
    /// deletions are that machine's earlier word, wherever they are read, as they are where the restatement itself
    /// is held. Named so, they place no field's change against the deletion.
    static std::string restated(const std::string& machine) { return "<" + machine; }
    /// The name under which a change that won over the machine's restatement of a change of its own (or took what
    /// such a change stood over) keeps the newest stamp that restatement stood in for: the machine's changes stamped
    /// up to it before are its earlier word, wherever they are read. Not the restatement itself, nor a later one: the
    /// change won over it by its stamp alone, so a change that takes its place stamped below it (its maker's own
    /// restatement) is judged against it by the stamps.
    static std::string restatedChange(const std::string& machine) { return ">" + machine; }
    /// The names under which a deletion stamped again below several of the machine's changes of the object, which it
    /// was made over (it came after every field at once), keeps the least and the newest of them: it is made over each
    /// change of that machine's stamped between them, and over a restatement of one, as over the newest alone
    /// (`exactly`). Not over one its maker made after its clock was put right following the newest, nor over a
    /// restatement of a later one: the machine gave those after the change the deletion came after.
    static std::string eachFrom(const std::string& machine) { return "[" + machine; }
    static std::string eachUpTo(const std::string& machine) { return "]" + machine; }
    /// Whether it was made over that very change (or a restatement of it), named so, by its maker's name or by none,
    /// or as one of its maker's changes it was made over each of (`eachFrom`). An edit its maker made over that change
    /// once its clock was put right, following its stamp, stands in for that stamp too, but is a new word: not that
    /// change. So is one stamped past it, which follows it by its stamp alone (a restatement is stamped below). Nor
    /// is one of a run its maker made over the run's last change itself, held where it was made (a third journal may
    /// name a change as that maker's far past any stamp it gave): its maker read that one first, so it came after it.
    bool overExactly(const FieldState& earlier) const
    {
        if (std::ranges::any_of(std::array { exactly(earlier.machine), exactly({}) }, [&](const std::string& name) {
                double at = overOf(name);
                return std::isfinite(at)
                    && (earlier.stamp == at
                        || (earlier.replaces == at && !(earlier.after >= at) && !(earlier.stamp > at)));
            }))
            return true;
        const double from = overOf(eachFrom(earlier.machine)), upTo = overOf(eachUpTo(earlier.machine));
        const double at = std::max(earlier.stamp, earlier.replaces);
        return std::isfinite(from) && std::isfinite(upTo) && from <= at && at <= upTo && !(earlier.after >= upTo)
            && !(earlier.stamp < upTo && earlier.overOf(exactly(earlier.machine)) >= upTo);
    }
    /// Notes that it was made over the machine's changes up to the stamp: true when that is news.
    bool addOver(const std::string& machine, double stamp)
    {
        if (machine.empty() || !std::isfinite(stamp) || overOf(machine) >= stamp)
            return false;
        if (overMachine.empty() || overMachine == machine) {
            overMachine = machine;
            over = stamp;
        } else if (stamp > over) {
            overAlso.erase(machine);
            overAlso[overMachine] = over;
            overMachine = machine;
            over = stamp;
        } else {
            overAlso[machine] = stamp;
        }
        keepNewest(overAlso, overAlsoKept);
        return machine == overMachine || overAlso.contains(machine);
    }
    /// Adds what another was made over (but the changes of `except`'s): true when any of it is news.
    bool addOversOf(const FieldState& other, const std::string& except = {})
    {
        // Under any of its names: what another was made over of that machine's changes (one of them exactly, each of
        // a run, those since its clock was put right, those a restatement stood in for) says nothing of that
        // machine's own order, which its stamps and restatements tell.
        auto of = [&](const std::string& name) {
            return !except.empty()
                && (name == except
                    || (name.size() == except.size() + 1
                        && std::string_view("=+^<>[]").find(name.front()) != std::string_view::npos
                        && std::string_view(name).substr(1) == except));
        };
        bool added = false;
        if (!of(other.overMachine))
            added = addOver(other.overMachine, other.over) || added;
        for (const auto& [machine, stamp] : other.overAlso)
            if (!of(machine))
                added = addOver(machine, stamp) || added;
        return added;
    }
    void clearOver()
    {
        overMachine.clear();
        over = -INFINITY;
        overAlso.clear();
    }
    // Of a change its maker made after its clock was put right, stamped no later than a stamp it gave before: the
    // newest stamp it gave then, which the change follows in its maker's order whatever the stamps say. A
    // restatement keeps the one of the change it stamps again (none, of a change made before: it is that change).
    double after { -INFINITY };
    // By machine (but its own): the newest stamp of the changes of the field it won over by their stamps alone, or
    // those won over by one it replaced; of sixteen at most, the newest. Such a change, newer than a deletion made over
    // this one where it was held for a clock ahead, keeps the object from that deletion though its value gave way.
    std::map<std::string, double> beneath;
    static constexpr std::size_t beneathKept = 16;
    /// Notes changes it stands over by their stamps alone: the loser's own (`loserToo`) and those its loser stood
    /// over; true when any of it is news. Those of its own machine's are that machine's earlier word, unless it is no
    /// word of that machine's (`namedByAnother`: a third journal named it so), and then it stands over those stamped
    /// before it by its stamp alone as over any other's.
    bool addBeneath(const FieldState& loser, bool loserToo, bool namedByAnother = false)
    {
        bool added = false;
        auto add = [&](const std::string& by, double stamp) {
            if (by.empty() || !std::isfinite(stamp))
                return;
            // Of its own machine's, only a change stamped before it: the same stamp is this very change (read again,
            // or restated whole), never one it stands over.
            if (by == machine && (!namedByAnother || !(stamp < this->stamp)))
                return;
            auto [kept, made] = beneath.try_emplace(by, stamp);
            if (made || stamp > kept->second) {
                kept->second = stamp;
                added = true;
            }
        };
        if (loserToo)
            add(loser.machine, loser.stamp);
        for (const auto& [by, stamp] : loser.beneath)
            add(by, stamp);
        keepNewest(beneath, beneathKept);
        return added;
    }
    // Of a deletion: by machine, the newest earlier deletion of the object read beside it, any of which deletes the
    // object should a change made where this one was held for a clock ahead keep it from this one.
    std::map<std::string, double> before;
    // What each of those was made over (held where it was made), by machine as `overOf` names them: what the object
    // holds of those changes does not keep it from that deletion.
    std::map<std::string, std::map<std::string, double>> beforeOver;
    /// What it was made over, by machine as `overOf` names them.
    std::map<std::string, double> overs() const
    {
        std::map<std::string, double> all(overAlso);
        if (!overMachine.empty())
            all[overMachine] = over;
        return all;
    }
    // Of another machine's change (or one another's journal named as this machine's, `told`) that won here by its stamp
    // alone over this machine's own: that own change whole (its value and what its record says of its order), kept
    // while `beneath` names it by its stamp. A journal of this machine's written whole carries it beside the winner, as
    // the line that journaled it did, so it still wins where the winner is stamped again below it. One a field: the
    // newest.
    std::shared_ptr<const FieldState> ownLost;
    // Of a change that won here by its stamp alone over another machine's (but this machine's, which `ownLost` keeps,
    // and the winner's maker's own earlier word, but where a third journal named the winner as that maker's and
    // `beneath` names the change): the changes it so won over, whole, the newest first and each linked to the next
    // older through its own `lost` (a few a field at most, one a machine), each kept while `beneath` names it by its
    // stamp. Should the winner's maker stamp it again below one (its clock put right), that one wins again, as where
    // the restatement was read before it.
    std::shared_ptr<const FieldState> lost;
    bool newerThan(double otherStamp, const std::string& otherMachine) const
    {
        return stamp != otherStamp ? stamp > otherStamp : machine > otherMachine;
    }
};

/// The stamps this machine gave one object's changes (those another's journal names as its among them), however many:
/// spans in order, each from one stamp given to another, none holding a stamp it did not give but between those, so a
/// stamp in no span was never given. Of more than `kept`, the two lying closest for how far below the newest they lie
/// are made one: the latest stay apart as given, the earlier run together.
struct GivenStamps {
    std::vector<std::pair<double, double>> spans;
    static constexpr std::size_t kept = 32;
    /// Notes a stamp given: true when no span held it.
    bool add(double stamp);
    /// The least stamp from `stamp` on that lies in no span.
    double clearFrom(double stamp) const;
    /// As kept in a store's column (each span's two stamps as eight bytes each, little-endian), and read back from one
    /// (none: nothing given is known; what is damaged is passed over).
    std::vector<std::uint8_t> column() const;
    static GivenStamps fromColumn(const std::vector<std::uint8_t>& bytes);

private:
    void keepBounded();
};

/// The rule of who wins, change by change, with nothing behind it but what it is given: a field's change wins over
/// the one held here only when it is newer (the later stamp, or the same stamp and the greater machine); a change
/// stamped more than `driftBound` past the crew's time waits, whatever it would win; a deletion wins only over changes
/// older than itself, and a deleted object comes back only for a change made after its deletion. A deletion its maker
/// stamped again below a third machine's change it was made over (another's deletion among them) stands for that one
/// too: a change older than that one, not made over it, gives way to the deletion wherever it is stamped now.
namespace rule {
enum class Fate {
    take, // Applied: newer than what is held here.
    keep, // Passed over: what is held here is newer.
    wait, // Held: stamped too far past the crew's time to be judged yet.
};
/// A change to one field against what this machine holds for it (none: the field was never set here).
Fate ofChange(const FieldState* here, const FieldState& incoming, double crewNow);
/// A deletion against every field (and any earlier deletion, "$deleted") held here for the object.
Fate ofDeletion(const std::map<std::string, FieldState>& here, const FieldState& deletion, double crewNow);
/// Whether a deletion is its maker's later word over a change of that maker's, whatever their stamps say: the change
/// made before the stamp the deletion stands in for (its maker stamped the deletion again below it, its clock set back)
/// or no later than the one it follows (made after its maker's clock was put right), and not itself made after a
/// put-right following that stamp. Such a change keeps nothing from the deletion.
bool followsOwnChange(const FieldState& deletion, const FieldState& change);
/// Whether changes to an object deleted here (`tombstone`) bring it back.
bool bringsBack(const FieldState& tombstone, const std::vector<FieldState>& changes);
/// Whether a stamp lies too far past the crew's time to be taken now.
bool beyondBound(double stamp, double crewNow);
/// How far this machine's clock runs behind the crew's, from how far each machine's newest stamp lay behind it (by
/// machine; less than none: past it): judged only when every machine's stamps lead it by more than the bound and two
/// of them agree within the bound, and then by the lesser lead of the two that lead it least of those that agree. A
/// lead is no more than how far this clock runs behind, so a lesser one below them (of a machine whose newest stamp
/// was given before theirs, and read with them) says nothing against them. A machine whose stamps would still lead
/// past the bound once this clock is set on speaks of its own clock, not of this one, so neither one writer alone nor
/// one whose clock runs ahead beside another whose stamps lie further ahead sets it on.
std::optional<double> behindBy(const std::map<std::string, double>& lags);
}

/// What kind of object an identity names, by whom and when that was first said: of two records naming one identity
/// as two kinds, the claim with the older stamp (the same stamp: the lesser machine) decides it on every machine,
/// whatever order they are read in.
struct KindClaim {
    std::string entity;
    double stamp { 0 };
    std::string machine;
    bool before(const KindClaim& other) const
    {
        return stamp != other.stamp ? stamp < other.stamp : machine < other.machine;
    }
};

/// The identity an object given up for another kind is made again under: the same on every machine, so the copies
/// its crew make of it meet as one object (and a link to the identity finds it, of the link's kind, there).
std::string remadeIdentity(const std::string& identity, const std::string& entity);

/// One record of another machine's journal, checked for its shape, identity, kind and stamps against the model
/// alone (nothing of the store is looked at).
struct DecodedRecord {
    std::string from; // The machine whose journal it came in.
    std::string identity;
    std::string entity; // Empty for a deletion written by an earlier build, which named no kind.
    std::optional<FieldState> deletion; // A deletion (its value: the entity's name as JSON).
    struct Change {
        std::string field;
        FieldState state;
        nlohmann::json value;
    };
    std::vector<Change> changes; // In the record's order.
    /// A held change brought back: its key in the held table.
    std::optional<std::pair<std::string, std::string>> held;
    /// Read in a copy of its writer's journal (a sync engine's conflict copy, which anyone may name so).
    bool copied { false };
    /// Read once more from a journal this machine had read before (to judge again what it passed over).
    bool again { false };
    /// Refused as it was read, for the kind its identity named then, and taken once an older claim gave the identity
    /// its kind: what its writer said later of it was judged then, so it is no later word of its writer's now.
    bool refusedBefore { false };
    /// An earlier deletion of its writer's that a record of the writer's journal keeps beside the deletion it carries
    /// (a journal written whole names it so), read after that record: no later word of its writer's.
    bool keptBeside { false };
    /// The changes of a record that carries a deletion too, judged before it: the deletion it names as stood in for
    /// (`replaces`) is the one it carries, its writer's word still, not one it gave up.
    bool deletionApart { false };
    /// What its writer stamps again, earlier: by field (or "$deleted"), the newest stamp of its own it replaces.
    std::map<std::string, double> replaces;
    /// What its line names so as its writer wrote it, kept where the line is read again (which replaces nothing by
    /// it): the writer's order of its lines still, by which it is judged a later line over the writer's change held.
    std::map<std::string, double> replacesAsWritten;
    /// Of a record naming no deletion that stands in for one of its writer's (`replaces` names "$deleted"): the stamp
    /// from before its writer's clock was put right that the deletion follows (`"a"`), as its restatement keeps it.
    double deletionAfter { -INFINITY };
    /// Of the fields whose change it names as its writer's, those its writer sends on (named so by another, or not
    /// remembered as its own), as the record says (`"t"`): the rest are its writer's own edits. None: a record of an
    /// earlier build, which does not tell them apart.
    std::optional<std::set<std::string>> sentOn;
    /// Whether its change of a field, named as the journal's machine's, is that machine's own edit as the record says.
    bool writersOwnEdit(const Change&) const;
    /// When and by whom its kind was first given to the identity, as the record says (none: an earlier build's).
    std::optional<std::pair<double, std::string>> claimed;
    /// The record's claim of its kind: as it says, or else its oldest change (none: a record of no kind).
    std::optional<KindClaim> kindClaim() const;
    /// The newest stamp the journal's own machine gave a change of it (minus infinity: none).
    double ownNewest() const;
};

/// A refusal found while decoding: what was refused (for the notice) and a detail (for the trace).
struct Refusal {
    std::string what;
    std::string detail;
};

/// Decodes one line of a journal of `machine`: the records it holds (each checked: one that fails is left out, with
/// its refusal), or the name a header gives the machine. `unknownKinds` gets kinds the model lacks (a later build's),
/// which are passed over, not refused.
struct DecodedLine {
    std::vector<DecodedRecord> records;
    std::optional<std::string> headerName;
    std::optional<std::string> headerMachine;
    std::optional<std::string> headerGeneration;
    /// Of a journal its writer wrote whole: how much of it was so written (the lines after the header, each text's
    /// size and 20 more, as the writer counts them); none for one begun empty.
    std::optional<std::uint64_t> headerBase;
    std::vector<Refusal> refusals;
    std::vector<std::string> unknownKinds;
    /// What the line states of other machines' clocks: by machine, how far past the writer's clock the changes of
    /// that machine it holds were stamped.
    std::map<std::string, double> clockLeads;
    /// By machine: the newest stamp of that machine's among those changes (an earlier build's line names none).
    std::map<std::string, double> clockStamps;
    /// The writer's word that its clock was set back (by its user) since it gave its stamp `first`, by `second`
    /// seconds (infinite: how far not known).
    std::optional<std::pair<double, double>> setBack;
    /// How far the crew's stamps set the writer's clock on when it wrote the line (`"n"`, in whole seconds; none: not
    /// set on): its stamps there lie past its own clock by as much.
    double setOn { 0 };
};
DecodedLine decodeLine(const Model&, const std::string& machine, std::string_view text);
/// Decodes one record (as JSON) of a journal of `machine`, or says why it is refused, or names the unknown kind it is
/// of (passed over).
std::variant<DecodedRecord, Refusal, std::string> decodeRecord(
    const Model&, const std::string& machine, const nlohmann::json& record);

/// Every object carries a global identity across machines; every attribute and to-one relationship keeps the
/// stamp and machine of its latest change. A save appends one line to this machine's journal listing the objects it
/// changed with all their fields (so a late reader, or an object brought back, is whole); importing applies a field
/// only when its change is newer than the one held here, so two machines that changed one object end with each
/// field's newest value (the rule is `rule::ofChange`).
///
/// An import pass reads (`readJournals`: a bounded read of each journal past where it was last read), decodes
/// (`decodeLine`: lines to checked records, with nothing of the store), judges the clock (`judgeClock`) and applies
/// (`applyRecords`: the rule, field by field, deletions, held changes), then saves what it took with where each
/// journal was read to (`finishPass`).
///
/// The other machines' journals are outside input: a line is checked for its size and nesting before it is parsed,
/// and a record for its identity, its entity (against the object the identity already names here), its stamps and its
/// links before anything of it is applied. What fails is passed over with a line in the trace, and the read goes on
/// past it, so one bad line costs one message rather than every launch; what was refused is told once as a
/// `MirrorEvent` notice. Stamps follow a hybrid clock: this machine's clock, set by the crew's time when two or more
/// machines holding its changes state it runs ahead (or their stamps show it runs behind), and moved on by stamps taken
/// in, but never further than `mirrorDriftBound` past it. A change stamped further ahead is held, once per object,
/// field, stamper and journal read in, and taken when the clock comes near enough; the machine whose clock runs ahead
/// is named once. This machine's journal begins with a header naming its generation; when it grows well past what its
/// live records need it is written anew as one line a record, and the readers, seeing a header of a new generation,
/// read it from its start (not more often than `restartInterval`); a journal is read again from its start to judge
/// again what was passed over for this machine's stamps from ahead, when its clock was set back, no more often either.
/// The journal folder is never followed when it is a link, and is made again (with this machine's journal written
/// whole) when it was removed. Main thread only.
class StoreMirror {
public:
    StoreMirror(StoreConnection&, std::filesystem::path folder, std::string machine, std::string containerIdentifier,
        std::function<double()> clock = {}, std::function<double()> sinceBoot = {});

    /// The shortest time between two reads of one journal from its start for a new generation, and between two
    /// readings of it again for corrections of this clock (by this machine's own clock).
    static constexpr double restartInterval = 10 * 60;
    /// The most changes held for one machine's journal, and for all.
    static constexpr std::size_t heldPerMachine = 20000;
    static constexpr std::size_t heldInAll = 100000;
    /// The most changes that wait one beside another for one key (its field's name marked `<` once for each): more
    /// than a crew's machine gives one field while a reader holds its changes (its clock ahead, or the reader's
    /// behind, by up to a day). Of a writer that keeps stamping later words further ahead, the earliest is given up
    /// past them (told so), as its later word, held, stands over it once due.
    static constexpr std::size_t besideBound = 256;
    /// The most records refused for their kind that are kept, for one machine's journal and for all.
    static constexpr std::size_t refusedPerMachine = 20000;
    static constexpr std::size_t refusedInAll = 100000;
    /// Of how many other machines what is known of their clocks is kept (a row each).
    static constexpr std::size_t peersKept = 64;
    /// Of how many other machines a pass reads the journals (each with how many conflict copies), and how many of
    /// them are those of the rest of the machines the folder names, in turn.
    static constexpr std::size_t machinesPerPass = 256;
    static constexpr std::size_t machinesInTurn = 16;
    static constexpr std::size_t copiesPerPass = 16;
    /// For how many journals a pass did not look at where each was read to is kept: of those gone from the folder
    /// (and the rest), and besides of those the folder still holds (waiting their turn).
    static constexpr std::size_t readRowsKept = 64;
    static constexpr std::size_t waitingRowsKept = 4 * machinesPerPass;

    /// Makes the mirror's tables, writes out what a kill left in the outbox, and records what changed in the store
    /// while it was not mirrored.
    pf::Result<void> start();
    /// Called inside a save's transaction once its rows are written.
    pf::Result<void> recordSave(const std::vector<SavedRow>& changed, const std::vector<SavedRow>& deleted);
    /// Called after a save committed: appends the recorded lines to the journal.
    void flushOutbox();
    /// Called as a save that reached `recordSave` ends: not committed, what it kept is kept by the next save instead.
    void saveEnded(bool committed);
    /// Brings in the other machines' journals through the context and saves; true when the store changed.
    bool importChanges(Context&);

    /// Whether any field of the row was last changed by another machine.
    bool writtenElsewhere(std::size_t entity, std::int64_t row);

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path journalPath() const;
    const std::string& containerIdentifier() const { return m_container; }

    /// The crew's time by this machine's clock: the clock, set by how far the crew's stamps show it runs off.
    double crewNow() const;
    /// The crew's time as the stamps this machine gave lie within its bound: `crewNow`, or, where a start forgot a
    /// correction that had set this clock on, the clock as that correction set it, for the stamps it gave by it.
    double stampedNow() const;
    /// When (the crew's time, as `crewNow` reads it) the earliest change held for a clock ahead that is not due yet
    /// comes due, or a journal whose reading again for a correction of this clock waits may be read again; none when
    /// nothing waits for a time to come.
    std::optional<double> nextHeldDue() const;
    /// The stamp of a change made here now.
    double nextStamp();
    /// Marks a change of this machine's own, just stamped, as following what it stamped before its clock was put
    /// right.
    void followPutRight(FieldState&) const;

private:
    /// A change held for a clock ahead is kept once per object, field, stamper and journal it was read in: what one
    /// journal names as a machine's never takes the place of another's word, the stamper's own among them.
    using HeldKey = std::tuple<std::string, std::string, std::string, std::string>;
    struct Held {
        std::string machine; // Whose journal it came in.
        double due { 0 };
        std::string record; // A record of the one change (or of a whole new object, field "*").
        double stamp { 0 };
        std::string by;
        // Read in its stamper's own journal in this pass (not a copy of it, a third journal or the table): only
        // such a change is its stamper's word on its clock.
        bool witness { false };
    };
    /// What another machine states of this machine's clock: how far past its own clock this machine's changes were
    /// stamped, and how far this clock ran ahead then, its correction of the time taken off.
    struct Witness {
        double stated { -INFINITY };
        double lead { -INFINITY };
        // The stamp of this machine's own the greatest lead was stated of (the least such stamp): it and every stamp
        // past it lay ahead by no less. Not known (a statement naming none): infinite.
        double named { INFINITY };
        // How far behind this clock the stamps its stater gave up to the statement of that lead lay, as it was heard
        // (infinite: it had given none since its clock was last put right). Not known (kept by an earlier build): none.
        std::optional<double> ownLag;
        /// Takes in a later statement of the same machine's, heard in the same pass or after: what it stated before
        /// still holds of this clock (moved as it is found set, `noteWallClock`), so the greater lead stands, with
        /// the stamp it was stated of and its stater's lag then (of two alike, the least stamp, the loosest lag).
        void hear(const Witness& later);
    };
    /// What one machine states of a third machine's clock (neither this one's nor its own): how far past its clock
    /// the changes of that machine it held were stamped, and the newest of their stamps.
    struct ThirdStatement {
        double lead { 0 };
        double named { 0 };
    };
    /// A file as this machine's file system last showed it: its status change time (which no writer sets) and size.
    struct FileState {
        std::int64_t changed { 0 };
        std::int64_t changedNanoseconds { 0 };
        std::int64_t size { 0 };
        bool operator==(const FileState&) const = default;
    };
    struct Restated {
        std::string identity, field;
        FieldState state;
        double was { 0 }; // The stamp it replaces.
        // Stamped again is this machine's own change kept beside another's (`state.ownLost`), not the state itself.
        bool beside { false };
        /// The stamp it gives.
        double stamp() const { return beside ? state.ownLost->stamp : state.stamp; }
    };
    struct Import {
        // Made by hand: a defaulted constructor is not yet usable where the mirror declares its optional Import
        // (clang judges it before the enclosing class is complete).
        Import() { }
        std::map<std::string, std::shared_ptr<Object>> newObjects; // By identity.
        // By entity and row: the identity the pass found each object of the store by (the store maps rows to
        // identities again only as it saves).
        std::map<std::pair<std::size_t, std::int64_t>, std::string> found;
        std::map<const Object*, std::string> newIdentities; // Of the objects in newObjects.
        std::set<std::string> deleted;
        std::map<std::string, KindClaim> claims; // By identity: the kind each names, as decided in this pass.
        // Identities whose object here (and all held of it) was given up for a claim of another kind.
        std::set<std::string> dropped;
        std::map<std::string, std::map<std::string, FieldState>> states;
        // By identity and field: the value of each state the store holds and whether it was applied, as read in this
        // pass and written since (each by `writeState`), so a save need not read again what an import judged.
        std::map<std::string, std::map<std::string, std::pair<std::string, bool>>> shown;
        // By identity and field: the links made as the pass ends, to what their targets' identities name then.
        std::set<std::pair<std::string, std::string>> linked;
        std::map<std::string, std::pair<std::uint64_t, std::string>> offsets; // Offset and file identity.
        // By identity, field, stamper and the journal each was read in: changes stamped ahead.
        std::map<HeldKey, Held> held;
        // Held changes applied (or replaced) in this pass.
        std::set<HeldKey> released;
        // By identity, field and stamper: how far past the crew's time a change read in its stamper's own journal in
        // this pass was stamped, passed over for a newer change held for the field. Its stamper is told of it as of
        // one held: it stays unknown here until that machine stamps it again.
        std::map<std::tuple<std::string, std::string, std::string>, double> passedAhead;
        // How many rows a table keeps, by machine and in all, as the table and this pass hold them.
        struct Counts {
            std::map<std::string, std::size_t> byMachine;
            std::optional<std::size_t> total;
        };
        Counts heldCounts;
        // Records refused for the kind their identity named, kept for an older claim that may give it theirs: by
        // identity, kind, journal and digest, the record, how it was read and when in this pass.
        struct Refused {
            std::string record;
            int how { 0 };
            std::size_t order { 0 };
        };
        std::map<std::tuple<std::string, std::string, std::string, std::int64_t>, Refused> refused;
        std::set<std::tuple<std::string, std::string, std::string, std::int64_t>> refusedTaken; // Taken from the table.
        Counts refusedCounts;
        // Identities an older claim gave another kind in this pass, with that kind: what was refused of it is taken.
        std::vector<std::pair<std::string, std::string>> cameToKind;
        // What a record held whole (its object not come yet) holds within the bound, once its writer's later record
        // splits it (or, read in one journal, the later of two such records keeps the other's rest apart): taken in
        // this pass, after that record.
        std::vector<DecodedRecord> splitReady;
        bool legacyHeld { false }; // Held records of an earlier build were brought back.
        std::vector<std::filesystem::path> conflictCopies; // A sync engine's copies merged in this pass.
        std::map<std::string, FileState> copiesAsRead; // By journal key: each such copy as it was before it was read.
        // By journal key: those this pass read from their start, or read again, so that every line of them is judged
        // by the clock as this pass judges it.
        std::set<std::string> readWhole;
        // Lines of the objects whose fields this machine stamped ahead, as stamped again by the crew's time.
        std::vector<nlohmann::json> restatements;
        // Objects sent whole at the save after them: where another's change won over such a restatement of its own
        // (for those who took the restatement in place of the stamp ahead, which had won over that change), a
        // change was found to be made over one held for a clock ahead, or a sync engine's copy named the object.
        std::set<std::string> sentWhole;
        std::vector<std::string> refusals; // What was refused, for the notice.
        std::map<std::string, double> evidence; // By machine: its newest own stamp in the lines read.
        std::map<std::string, double> evidenceAgain; // By machine: its newest own stamp in the lines read again.
        // By machine: how far the crew set its clock on as it gave the stamp of `evidence`, and of `evidenceAgain`.
        std::map<std::string, double> evidenceSetOn, evidenceAgainSetOn;
        // By machine: the stamp named by the setting back of its clock the line of its `evidence` follows in its
        // journal, where it follows one (that stamp was given as set back, whatever it lies below).
        std::map<std::string, double> evidenceAfterSetBack;
        std::map<std::string, Witness> witnessed; // By machine: how far ahead it states this machine's changes were.
        // By machine stated of, then by the machine stating it: what is stated of a third machine's clock.
        std::map<std::string, std::map<std::string, ThirdStatement>> thirdStated;
        std::map<std::string, double> statements; // By machine: how far ahead its held changes were, to be stated.
        std::map<std::string, double> statedStamps; // By machine: the newest of those changes' stamps.
        // By machine: the newest stamp of its own it stood in for with a change stamped within the bound, in the lines
        // read in its own journal (judged with the clock, from `standingIn`).
        std::map<std::string, double> restatedUpTo;
        // By machine: of each such change, its stamp and the stamp of its own it stands in for.
        std::map<std::string, std::vector<std::pair<double, double>>> standingIn;
        // By machine: as `standingIn`, of changes stamped past the bound of this clock (as it runs behind, or as that
        // machine's runs ahead still).
        std::map<std::string, std::vector<std::pair<double, double>>> standingInPastBound;
        // By machine: the stamps it gave those changes, standing in for its own (its clock as put right).
        std::map<std::string, std::set<double>> restatedAs;
        // By machine: the latest setting back of its clock it states in the lines read in its own journal.
        std::map<std::string, std::pair<double, double>> setBacks;
        // By machine: the stamp named by the setting back its lines read follow (the latest past the bound), and the
        // least of the stamps of its own they carry.
        std::map<std::string, std::pair<double, double>> givenSinceSetBack;
        // By machine: how much further behind this clock the stamps it gave before those settings lie than they were
        // read to (as its clock set back gave them).
        std::map<std::string, double> setBackMoved;
        // What judging the clock stamped again in this pass.
        std::vector<Restated> restated;
        // The objects whose change or deletion a save stamped again that this pass judges (`m_restatedDeletions`),
        // judged again by the next should its save fail.
        std::set<std::string> restatedGone;
    };
    /// What one bounded read of a journal brought.
    struct JournalText {
        std::string name; // The file's name.
        std::string file; // Its name without the extension: the key of where it was read to.
        std::string machine; // Whose it is.
        bool conflictCopy { false };
        bool again { false }; // Read from its start once more, to judge again what was passed over.
        // Read once more: how many of its first lines this machine had read before (past them, all is new).
        std::size_t againLines { 0 };
        // A copy: how many of its lines after the first this machine read in the journal it is a copy of, there.
        std::size_t readInItsJournal { 0 };
        Journal::Read read;
    };
    struct Link {
        std::shared_ptr<Object> object;
        std::string identity, field, target, destination;
        std::string machine; // Whose record set it (empty: a link from an earlier pass, or one brought back).
        std::string value; // The change it makes, or the state it brings back (empty: a link from an earlier pass).
    };
    /// Whether the pass already makes a link of the object's field.
    static bool linkPending(const std::vector<Link>&, const std::string& identity, const std::string& field);

    std::optional<std::string> identityOf(std::size_t entity, std::int64_t row);
    std::string identityOrNew(std::size_t entity, std::int64_t row);
    std::optional<std::pair<std::size_t, std::int64_t>> rowOf(const std::string& identity);
    std::map<std::string, FieldState> statesOf(const std::string& identity);
    /// The object's whole record (or its deletion with what it held) as this machine's line, to be sent again.
    std::optional<nlohmann::json> wholeLine(const std::string& identity);
    /// This machine's own deletion of an object that stands here, stamped again, as its line (none where the object
    /// is gone: its whole line is the deletion).
    std::optional<nlohmann::json> restatedDeletionLine(const std::string& identity);
    /// Queues the object's whole record, unless this machine's journal ends with that very line already.
    pf::Result<void> queueWhole(const std::string& identity);
    /// Whether this machine's journal, as it wrote it, ends with the line, nothing waiting in the outbox after it.
    bool ownJournalEndsWith(const std::string& text);
    /// Whether any line waits in the outbox (true where that cannot be told).
    bool holdsAnyQueued();
    /// The claim of the identity's kind as the store keeps it.
    std::optional<KindClaim> keptClaim(const std::string& identity);
    /// The kind the identity names here, with its claim (none: it names nothing here yet).
    std::optional<KindClaim> claimOf(const std::string& identity, const std::shared_ptr<Object>& object,
        const std::map<std::string, FieldState>& states);
    /// Puts the identity's claim of its kind in a record of it (`entity`, its `states`), keeping it once made.
    void putClaim(nlohmann::json& record, const std::string& entity, const std::map<std::string, FieldState>& states);
    /// The object an identity named here as a kind a claim older than its own gave to another: given up, with the
    /// links to it; when its user's changes are in it, made again under an identity of its own, to be sent whole.
    void giveUpKind(Context&, const std::string& identity, const std::shared_ptr<Object>& object,
        const std::map<std::string, FieldState>& states, const KindClaim& lost, std::vector<Link>& links);
    /// A change of this machine's own to a field of an object of kind `entity`: made over what is held there of that
    /// kind for a clock ahead, which it replaces.
    pf::Result<void> madeOverHeld(
        const std::string& identity, const std::string& entity, const std::string& field, FieldState& own);
    /// A deletion of this machine's: made over what is held of the object (of kind `entity`) for a clock ahead, which
    /// it stands over.
    pf::Result<void> deletedOverHeld(const std::string& identity, const std::string& entity, FieldState& tombstone);
    /// After this machine's clock was set back: its changes stamped past the clock's bound stamped again.
    pf::Result<void> restateOwnAhead();
    /// This machine's clock is put right: its changes from now on follow every one it stamped before.
    void notePutRight();
    pf::Result<void> keepPutRight();
    /// Keeps what the clock read as the machine started, the newest stamp given before the clock was set back, and
    /// the corrections this clock was given since the machine started.
    pf::Result<void> keepClockSeen();
    /// The corrections kept, where the machine has not started again nor its clock been set on since they were.
    void restoreCorrection();
    /// The clock's rows whose names start with `prefix` (and the row `bootedAt`, where asked), as they are stored.
    std::map<std::string, double> clockRows(const std::string& prefix, bool withBootedAt = false) const;
    /// The names kept as rows of the clock's table under `prefix` (each a row of its own, its stamp unused).
    std::set<std::string> namesKept(const std::string& prefix) const;
    /// Keeps `names` so, where they differ from those `kept` says the store holds (none known: written), and notes
    /// them kept.
    pf::Result<void> keepNames(
        const std::string& prefix, const std::set<std::string>& names, std::optional<std::set<std::string>>& kept);
    /// The clock's rows whose names start with `prefix`, where the row `bootedAt` among them says they were kept for
    /// this machine's start as the clock reads it now, or as it read before a setting back the first reading of the
    /// clock will judge; none where another start or a clock set on since left them stale.
    std::map<std::string, double> keptForThisStart(const std::string& prefix, const std::string& bootedAt) const;
    /// Seconds since the machine started (`sinceBoot`), or not a number where there is no such clock.
    double bootNow() const;
    /// A save's parts: the deleted objects' tombstones recorded; the saved rows' identities (an imported object's
    /// its own); what the import in progress brought written beside the save; the changed fields of the saved rows
    /// recorded (a row's fields as the store holds them now, none when the row is gone); the records queued as lines.
    pf::Result<void> recordDeletions(const std::vector<SavedRow>& deleted, nlohmann::json& records);
    pf::Result<std::vector<std::string>> identitiesOfSaved(const std::vector<SavedRow>& changed);
    pf::Result<void> writeImported();
    pf::Result<std::optional<std::map<std::string, std::string>>> savedFields(const SavedRow&);
    std::map<std::size_t, std::string> m_savedFieldsSql; // By entity: the query of a row's saved fields.
    pf::Result<void> recordChanges(
        const std::vector<SavedRow>& changed, const std::vector<std::string>& identities, nlohmann::json& records);
    pf::Result<void> queueRecords(nlohmann::json records);
    /// Forgets what was learnt of this clock when it was set back since it was last read (by this process, or, by
    /// the clock of the machine's start, since the store last read it), and what the others state of its stamps then.
    void noteWallClock();
    /// This machine's own changes stamped past `threshold`, stamped `shift` earlier (no later than `cap`; those up to
    /// `lead`, which its clock may have given rightly, at `cap`), each above the change of its own it overwrote. Those
    /// from `stated` on, which the others stated ahead by more than `statedShift`, go back by that at least, and so do
    /// the object's own earlier changes they would otherwise stay above. Its changes that lost by their stamps alone
    /// to another's, kept beside that, are stamped again too.
    std::vector<Restated> ownRestated(
        double threshold, double shift, double cap, double lead, double stated = INFINITY, double statedShift = 0);
    /// Stamps again in the pass what judging the clock found stamped ahead, sent whole with its save.
    void restateInPass(std::vector<Restated>);
    // What a pass whose save failed stamped again: the next pass stamps each again where nothing changed it since.
    std::vector<Restated> m_restatedOwed;
    // Objects whose change or deletion a save stamped again, earlier: judged by the next pass against what they hold
    // (`outlivesRestatedDeletion`) and what lost to them (`lostWinsBackOverRestated`).
    std::set<std::string> m_restatedDeletions;
    // The crew's time at which the first of those judged against a change past this clock's bound comes near it: a
    // pass runs then though it reads nothing, and `nextHeldDue` names it (less than all: owed now).
    double m_restatedDue { INFINITY };
    // Those the store keeps (rows `restatedGone:` of the clock's table), so a program killed or closed before a change
    // comes near judges it still; none known: written with the next save.
    std::optional<std::set<std::string>> m_restatedDeletionsKept;
    /// A save under way past `recordSave`: what it changed in memory that is kept only by its commit.
    struct SaveUnderway {
        double ownNewest { -INFINITY };
        std::set<std::string> peersKept;
        std::pair<double, double> setBackStated { -INFINITY, INFINITY };
    };
    std::optional<SaveUnderway> m_saveUnderway;
    /// The record of an object deleted here: its deletion, and what it held when it went (none: not deleted).
    std::optional<nlohmann::json> goneRecord(
        const std::string& identity, std::optional<std::map<std::string, FieldState>> states = std::nullopt);
    pf::Result<void> writeState(const std::string& identity, const std::string& field, const FieldState&);
    /// Keeps with the object the stamps a state of this machine's own names (`orv_mirror_given`).
    pf::Result<void> keepGiven(const std::string& identity, const FieldState&);
    /// The stamps this machine gave the object's changes, as kept with its states.
    GivenStamps givenTo(const std::string& identity);
    std::shared_ptr<Object> objectOf(Context&, const std::string& identity);
    void post(const pf::Error&) const;
    void postNotice(const std::string& text) const;
    double wallNow() const;
    void observe(double stamp);

    /// One pass over the journals: at most a bounded read of each. `more` tells whether a journal has lines left.
    bool importPass(Context&, bool& more);
    /// Reading: the bounded reads of the journals that have new lines; none when the folder cannot be read.
    std::optional<std::vector<JournalText>> readJournals(bool& more);
    /// Decoding: the records of what was read, and the held changes now due.
    /// How many of a copy's lines after the first (its header) this machine read, the same, in the journal it copies.
    std::size_t linesReadIn(const std::string& machine, const Journal::Read& copy);
    std::vector<DecodedRecord> decodeJournals(const std::vector<JournalText>&);
    void takeDueHeld(std::vector<DecodedRecord>&);
    /// From the stamps read and what the others state of this machine's clock: whether it runs ahead of the crew's
    /// (or behind); when it runs ahead, what it stamped ahead is stamped again by the crew's time.
    void judgeClock();
    /// Applying: the rule, field by field, with deletions, links and held changes; true when the store changed.
    bool applyRecords(Context&, std::vector<DecodedRecord>&);
    /// Applies a record (`applyRecordAndKeptBeside`), having first taken what it confirms of its writer's word
    /// (`confirmOwnWord`) into the object's states as read for it: where that moved anything, the object's deletion
    /// kept beside it is judged again.
    bool applyRecord(Context&, DecodedRecord&, std::vector<Link>&);
    /// Applies a record to the object's states as held (`statesOf`), and then the earlier deletion it keeps beside its
    /// own.
    bool applyRecordAndKeptBeside(Context&, DecodedRecord&, std::vector<Link>&, std::map<std::string, FieldState>);
    /// Of a record read in its writer's journal, of the changes it says are its writer's own edits: what the object
    /// holds of the writer's changes a third journal named at the same stamps (`states`, as held) is that writer's
    /// word (what stood over its earlier changes by its stamp, and what was made over it alone, are so no more); that
    /// is taken into `states` and the pass alike. True when any of it is news.
    bool confirmOwnWord(const DecodedRecord&, std::map<std::string, FieldState>& states);
    /// Applies a record to the object's states as held (`statesOf`, with what was confirmed of them).
    bool applyRecordItself(Context&, DecodedRecord&, std::vector<Link>&, std::map<std::string, FieldState>);
    /// A record of a machine's journal is its latest word on the fields it names: what was held of that machine's
    /// own for them gives way to it.
    void releaseSuperseded(const DecodedRecord&);
    void releaseCarried(const DecodedRecord&);
    void splitWhole(const DecodedRecord&);
    /// Of a record held whole, the changes given: each still too far ahead held by itself, the rest taken in this
    /// pass as one record of them (`Import::splitReady`).
    void holdEachOrTake(const DecodedRecord& whole, const std::vector<DecodedRecord::Change>& changes);
    /// Puts a line in the outbox, giving up what is held of this machine's own that its records pass on.
    /// `text`: the line as written out already, where it was (as `line.dump()` writes it).
    pf::Result<void> queueLine(const nlohmann::json& line, const std::optional<std::string>& text = std::nullopt);
    /// Gives up what another's journal named as this machine's, held here, for the fields a line of its own names.
    pf::Result<void> releaseNamedOwn(const nlohmann::json& line);
    /// Whether any change waits here for a clock ahead (where that cannot be read, as if one did).
    bool holdsAny();
    /// A record's deletion (and what the object held when it went) judged against what is known here; `kind` is
    /// what the identity names. `heldAgain`: the deletion held here beside the object, judged again for what it
    /// came to be made over.
    bool applyDeletion(Context&, DecodedRecord&, std::vector<Link>&, std::shared_ptr<Object>,
        std::map<std::string, FieldState>& states, const std::string& kind, double now, bool heldAgain = false);
    bool applyLinks(Context&, std::vector<Link>&);
    /// Whether an object brought back after its deletion here goes again, as what brought it back gave way to
    /// changes older than the deletion.
    bool deletedAgain(const std::map<std::string, FieldState>& states, const std::map<std::string, FieldState>& taken,
        double now) const;
    /// What the state held for a field keeps of a record's change it wins over: what the loser was made over (and
    /// what a restatement it won over stood in for), and the loser itself where it lost by its stamp alone. The same
    /// whether the object stands here or was deleted, so the rule reads alike in every order. True when it changed.
    bool keepsOverLoser(const DecodedRecord&, const std::string& field, FieldState& winner, const FieldState& loser);
    /// What a record's change that wins over the state held for a field keeps of it, as `keepsOverLoser` does for the
    /// loser, whether the object stands here or was deleted.
    void keepsOverHeld(const DecodedRecord&, const std::string& field, const FieldState& asRead, FieldState& incoming,
        const FieldState& here, double now);
    /// Whether an object deleted here by this machine, its deletion stamped again earlier, comes back for what it
    /// holds of the others' changes newer than the restatement.
    bool outlivesRestatedDeletion(Context&, const std::string& identity, std::vector<Link>& links);
    /// Whether another's change (or deletion) kept beside a change (or deletion) of this machine's own that beat it
    /// by its stamp alone wins again, that one stamped again below it since.
    bool lostWinsBackOverRestated(Context&, const std::string& identity, std::vector<Link>& links);
    /// Changes to an object deleted here that do not bring it back, kept where newer than what it held.
    void keepPassedOver(const DecodedRecord&, const std::map<std::string, FieldState>& states,
        const std::vector<DecodedRecord::Change>&, double now);
    /// How many rows a table of the mirror's keeps for a machine's journal (none given: for all).
    std::size_t rowsKept(const char* table, const std::optional<std::string>& machine);
    /// Counts one more row of the table kept for the machine's journal where the bounds leave room for it.
    bool roomFor(
        const char* table, const std::string& machine, Import::Counts&, std::size_t perMachine, std::size_t inAll);
    void hold(
        const DecodedRecord&, const std::string& field, nlohmann::json record, double stamp, const std::string& by);
    /// Keeps a held change given up for its stamper's later word, held too and stamped `later`, beside it where it is
    /// stamped before that (so it comes due first, as on a machine that took it at once), in the slot beside the key
    /// (`besideSlot`); else what waits beside the key and is not stamped before `later` is given up.
    void waitBeside(const HeldKey&, const Held& earlier, double later);
    /// Gives up what waits beside the key unless it is stamped before `later`, and with it what waits beside that,
    /// every slot further.
    void dropBeside(const HeldKey&, double later);
    /// Deletes what the table holds under the key, with what waits beside it, every slot further.
    pf::Result<void> letGoWithBeside(const HeldKey&);
    /// The key under which what waits beside a change held for the key is held itself: its field's name and `<`.
    static HeldKey besideSlot(const HeldKey&);
    /// What the table holds under a key.
    std::optional<Held> heldRowOf(const HeldKey&);
    /// What this pass holds under a key, else what the table holds there unless this pass gave it up.
    std::optional<Held> heldUnder(const HeldKey&);
    /// Of a field's key the table holds nothing under, the key of the record of the whole object it holds of the same
    /// stamper from the same journal naming that field (none: no such record).
    std::optional<HeldKey> heldInWholeRecord(const HeldKey&);
    /// Adds to a field's change read again (or in a copy) what the records of the whole object held from the same
    /// journal said of that very change's order when first read.
    void keepOrderOfWholeHeld(const DecodedRecord&, const std::string& field, nlohmann::json& record);
    /// What a record refused for its kind holds for a clock ahead, held as where the identity had no kind here yet.
    void holdOfOtherKind(const DecodedRecord&);
    /// The rest of such a record, kept (bounded) until an older claim gives the identity the record's kind.
    void keepRefused(const DecodedRecord&);
    /// What was kept of the records refused for the kind an older claim gave their identity in this pass, taken as
    /// where that claim was read first: true when the store changed.
    bool takeRefused(Context&, std::vector<Link>&);
    /// Holds one change of a record by itself, for its field.
    void holdChange(const DecodedRecord&, const DecodedRecord::Change&);
    /// Whether a record held whole of the object, of the kind `entity`, names a change of `field` by the change's
    /// maker that is its later word than `change` (standing in for `standsFor` of that machine's own), which `change`
    /// was not made over: the change of the field that machine's held word keeps, whether it was read before the
    /// object came or after. Only a record read in `journal`, the one the change was read in.
    bool heldWholeNamesNewer(const std::string& identity, const std::string& entity, const std::string& field,
        const FieldState& change, double standsFor, const std::string& journal);
    /// Of two records of one stamper's held whole, the changes of `apart` to fields `kept` leaves out (or to fields
    /// whose change in `kept` they were made over), held or taken as `holdEachOrTake` has it.
    void holdApart(const DecodedRecord& apart, const DecodedRecord& kept);
    /// Saves the pass and tells what it found; `changed` is returned unless the save failed.
    bool finishPass(Context&, bool changed);

    /// The record line of an object as this machine holds it: every field with its value, stamp and machine.
    std::optional<nlohmann::json> recordOf(const std::string& identity, const std::string& entity);
    /// Says in a line written whole how far the crew's stamps had set this clock on as it gave `newest`, the newest
    /// stamp of its own the line carries, as the line that first carried it said (`"n"`): a reader takes that stamp's
    /// lead less the setting there too.
    void putSetOn(nlohmann::json& line, double newest) const;
    /// The newest stamp of this machine's own a line's records carry (less than any: none).
    double ownNewestIn(const nlohmann::json& line) const;
    /// Writes this machine's journal anew: a header, then one line a live object and one a recent deletion.
    pf::Result<void> compact();
    /// Writes this machine's journal anew; when the journal folder went while it was written (a sync engine removes
    /// it file by file), the folder is made again and the journal written there once more.
    pf::Result<void> compactInFolder();
    std::string header(std::uint64_t base) const;
    /// Whether this machine's journal is no longer what it wrote: emptied, cut short or another file (lines added to
    /// it are not counted).
    bool ownJournalLost();
    /// Where this machine's journal ended, and which file it was, after this machine last wrote it.
    std::optional<std::pair<std::uint64_t, std::string>> ownJournalState();
    /// Where the import has read the journal kept under that key to, and the identity of the file it read.
    std::optional<std::pair<std::uint64_t, std::string>> readTo(const std::string& file);
    /// Notes where this machine's journal ends after it wrote there: it wrote it anew, or appended at `appendedAt`.
    void noteOwnJournal(bool rewritten, std::uint64_t appendedAt = 0);
    std::string ownReadKey() const;
    /// Whether the journal folder may be used: there (made again when it was removed, with this machine's journal
    /// written whole) and a folder, not a link.
    bool folderUsable();
    void refuse(const std::string& machine, const std::string& what, const std::string& detail);
    std::string nameOf(const std::string& machine) const;

    StoreConnection& m_connection;
    std::filesystem::path m_folder;
    std::string m_machine;
    std::string m_container;
    std::function<double()> m_clock;
    std::function<double()> m_sinceBoot;
    double m_latest { 0 }; // The latest stamp made or taken in.
    double m_correction { 0 }; // Seconds the crew's time lies past this machine's clock.
    double m_heldTakenUpTo { -INFINITY }; // The crew's time up to which the last pass took what was held, come due.
    /// The correction the stamp was given by: of those that could have given it by then, the one that set the clock
    /// back least.
    double correctionOf(std::optional<double> stamp) const;
    std::map<std::string, double> m_lag; // By machine: how far its latest stamp read lay behind the clock.
    /// By machine: when its lag was read, by this machine's own clock as set now (moved with the lag as the clock is
    /// found set, so that it less the lag is still the stamp read, `stampOfLag`).
    std::map<std::string, double> m_lagAt;
    /// By machine: the stamp its lag was read from, as it was written, and `m_lagAt` then (kept in `orv_mirror_peer`
    /// beside the lag): it tells only whether a later line gives a stamp below that one (`keepsLead`).
    std::map<std::string, std::pair<double, double>> m_lagStamp;
    /// By machine: how far the crew had set its clock on as it gave the stamp its lag was read from, as its line
    /// states (none: not set on), kept in `orv_mirror_peer` beside the lag.
    std::map<std::string, double> m_lagSetOn;
    double m_ownNewest { -INFINITY }; // The newest stamp this machine gave a change of its own.
    // The newest stamp this machine gave before its clock was last put right (kept in `orv_mirror_clock`): its
    // changes since follow every change it stamped up to it, though stamped earlier.
    double m_putRightAfter { -INFINITY };
    bool m_putRightAfterKept { true };
    // Where a start found the correction kept stale (the clock set on since, or the machine started again), how far
    // it had set this clock on, at most, and the newest stamp this machine gave up to then (kept in
    // `orv_mirror_clock`): those stamps lie past the clock by no more than that, though it was never set back.
    double m_setOnForgotten { 0 };
    double m_setOnForgottenUpTo { -INFINITY };
    double m_lastWall { NAN }; // The wall clock when last read for an import or a save.
    // What the clock read as the machine started (kept in `orv_mirror_clock`): it moves back only as the clock is set
    // back, and on only as it is set on or the machine starts again.
    double m_bootedAt { NAN };
    /// A setting back of this clock: the newest stamp this machine gave before it, and how far the clock was set back
    /// since that stamp, in all (through every setting after it too); not known: infinite, as far as makes every
    /// statement of such a stamp say nothing. A clock set back part way gives stamps below that newest one: those it
    /// gave since the setting (up to the next) are kept beside it, the greatest of them, bounded; one not kept is
    /// taken as given before. A setting that made the clock forget a correction is kept as two: the first, by the
    /// greater amount, for the stamps given before that correction (those it gave kept beside it, as given since), the
    /// second for the rest.
    struct SetBack {
        double after { -INFINITY };
        double by { INFINITY };
        std::set<double> since;
    };
    // Each setting back, by the stamp it follows, oldest first (kept in `orv_mirror_clock`, the latest as
    // `setBackAfter` and `setBackBy`): what the others state of a stamp tells of the clock since only less how far it
    // was set back since that stamp, which a stamp given before two settings was by both.
    std::vector<SetBack> m_setBacks;
    /// At most `maxSetBacks` are kept: past that the oldest is folded into the next, which then stands for the stamps
    /// of both as set back by the older's amount, the greater, so a statement of one never tells of more lead.
    static constexpr std::size_t maxSetBacks = 16;
    /// How far the clock was set back since it gave that stamp of its own; none, where it was not.
    std::optional<double> setBackSince(double stamp) const;
    /// Notes that the clock was set back by `by` since it gave the newest stamp `before`.
    void noteSetBack(double before, double by, double givenBeforeBy, double correctedSince);
    /// Notes that the clock was set on by `by`, as the clock of the machine's start shows it.
    void noteSetOn(double by);
    /// The latest setting back this machine stated in its journal (`stateSetBack`), as `m_setBacks` held it then
    /// (kept in `orv_mirror_clock`).
    std::pair<double, double> m_setBackStated { -INFINITY, INFINITY };
    /// States in the journal, with the save, the latest setting back of this clock not stated yet: a reader set on by
    /// the stamps it gave before cannot tell those it gives since from a clock's never put right.
    pf::Result<void> stateSetBack();
    /// The line stating the latest setting back stated, or none.
    std::optional<nlohmann::json> setBackLine() const;
    bool m_clockSeenKept { true };
    std::map<std::string, Witness> m_witnessed; // By machine: how far ahead it last stated this machine's changes.
    /// What the others stated of this clock, not yet acted on, is kept in `orv_mirror_clock` with the machine's start
    /// (as the corrections are): each statement is made once, so a program started again that forgot one it heard
    /// would never hear two. A clock set back since moves them by as much, as a clock set back while it runs does;
    /// another start, or a clock set on since (which the clock of the machine's start does not tell apart), forgets
    /// them.
    bool m_witnessedKept { true };
    pf::Result<void> keepWitnessed();
    void restoreWitnessed();
    /// A lag that bounded the statements held below the lead they agree on, and the newest stamp that machine had
    /// stood in for by then (its clock put right up to it; none: infinitely far back), and the stamp of its that the
    /// lag was read from, or a later one (not known: infinitely far ahead), and how far the crew had set that
    /// machine's clock on as it gave the stamp (`m_lagSetOn`): the lag of its own clock, which bounds, is the two
    /// together.
    struct HeldBound {
        double lag { INFINITY };
        double restated { -INFINITY };
        double from { INFINITY };
        double setOn { 0 };
        double ofItsOwnClock() const { return lag + setOn; }
    };
    /// By machine: the least lag of it that bounded the statements held, while they are held. They may be true yet
    /// (the other's clock may run ahead, as two machines may state later), so they are held to be judged again; but a
    /// lag read since from an older stamp of that machine's, or after a long time, bounds how far this clock runs
    /// ahead no tighter than the one that threw them out: only new word of that machine's own lead lifts the bound,
    /// or its clock put right since (its stamps then were of that clock). Kept with them.
    std::map<std::string, HeldBound> m_witnessedBoundedBy;
    /// What the others state of one another's clocks: by machine stated of, then by the machine stating it, its last
    /// word. A machine's stamps lie near this clock where its own clock runs ahead as far: how far this one runs ahead
    /// is bounded by that machine's lag with as much added as two machines besides it (and besides this one) state it
    /// runs ahead, the lesser of the two greatest. So what one machine alone writes never loosens the bound. Kept in
    /// `orv_mirror_clock` (each is stated once), whatever the start: it is of other clocks, not of this one.
    std::map<std::string, std::map<std::string, ThirdStatement>> m_thirdStated;
    /// By machine: the newest stamp of its own it stood in for with a change stamped again, as read here. A statement
    /// of its stamps up to that one is of its clock before it was put right, and says nothing of it now.
    std::map<std::string, double> m_restatedOf;
    /// By machine: the greatest of the stamps it gave changes standing in for its own, as read here (at most
    /// `witnessesKept`). They are of its clock as put right, though below the stamps they stood in for: what is
    /// stated of one of them is its word on that clock now.
    std::map<std::string, std::set<double>> m_restatedAs;
    /// By machine: the newest stamp of its own it stood in for with a change stamped past this clock's bound (to a
    /// clock behind, the crew's word put it right), and the least stamp it gave such a change standing in for that one.
    std::map<std::string, std::pair<double, double>> m_stoodInPastBound;
    bool m_thirdStatedKept { true };
    pf::Result<void> keepThirdStated();
    void restoreThirdStated();
    /// Forgets what is stated of stamps put right since, or given before a setting back that leaves their lead within
    /// the bound, and holds statements of as many machines as the peers are, and of each as many stating machines as
    /// statements of this clock are: the least of them.
    void keepThirdStatedBounded();
    /// How far two machines other than `machine` and this one agree its clock runs ahead, at least: the lesser of the
    /// two greatest leads they state (zero where fewer than two state one past the bound).
    double agreedLeadOf(const std::string& machine) const;
    /// Whether a machine other than `machine` and this one states that its clock runs ahead past the bound. With this
    /// clock as set on by `setOn`: of its clock since, where `machine` has not stood in for the stamp that names.
    bool statedAhead(const std::string& machine, std::optional<double> setOn = {}) const;
    /// Whether a machine whose `stamp` led this clock led it by its own clock's lead: two machines besides it state
    /// it runs ahead, or it has stood in for that stamp, stated a lead of this clock's since that only a clock set
    /// back since allows, or stated its clock was set back since that stamp (its clock was put right since).
    bool ledByItsOwnClock(const std::string& machine, double stamp) const;
    /// Whether `stamp` is one a machine gave as it stamped again (within the bound of this clock, or past it).
    bool givenAsStampedAgain(const std::string& machine, double stamp) const;
    /// Whether that stamp of a machine's was given by its clock as its user set it back, after it stood in for its
    /// stamps up to the one the setting names, though it lies below them.
    bool givenAfterItStoodIn(const std::string& machine, double stamp) const;
    /// By machine: the latest setting back of its clock it stated (the stamp it gave last before it, and by how far),
    /// kept with the third statements, while no stamp of its read since sets this clock on (at most `peersKept`).
    std::map<std::string, std::pair<double, double>> m_setBackOf;
    /// By machine held in `m_setBackOf`: the least of its own stamps read in its lines since that setting back (its
    /// clock as set back runs on from there), with the stamp the setting names. A stamp of its below that one was
    /// given before the setting, though it lies within how far the clock was set back of the stamp named.
    std::map<std::string, std::pair<double, double>> m_givenSinceSetBack;
    /// By machine held in `m_setBackOf`: the stamp that setting names, and those of its own stamps read in lines
    /// after the line stating it that led this clock (its lag's, the one it set this clock on by). Given as set back,
    /// they are of its clock as it runs since, though they lie below the stamp named.
    std::map<std::string, std::pair<double, std::set<double>>> m_givenAfterSetBack;
    /// Keeps of `m_givenAfterSetBack` only the stamps of the lags and settings on held, of the settings back held.
    void keepGivenAfterSetBackBounded();
    /// Whether `machine` stated its clock was set back by more than the bound since it gave `stamp`.
    bool statedSetBackSince(const std::string& machine, double stamp) const;
    /// Forgets each lag seen of a machine that the pass reads stating its user set its clock back since the stamp.
    void forgetLagsSetBackSince();
    /// The newest stamp given before a setting back by more than the bound (a machine's word, as `m_setBackOf` keeps
    /// it); none: minus infinity.
    static double setBackStatedAfter(std::optional<std::pair<double, double>> setBack);
    /// Whether a machine that set this clock on states that a stamp this clock gave since lay further past its clock
    /// than that machine's clock, as it led, allows: its clock was set back since.
    bool setBackSinceItLed(const std::string& machine) const;
    /// How far `machine`, among those that set this clock on, led it by less than the correction.
    double shortOfSetting(const std::string& machine) const;
    /// Whether `machine` has stood in for its `stamp` with a change stamped within the bound, in the lines read.
    bool stoodInFor(const std::string& machine, double stamp) const;
    /// The machines whose stamps, agreeing, last set this clock on by how far they led it, each with its newest stamp
    /// then. A lag of that very stamp (within the bound), read again, was judged (or is of a clock ahead) and says
    /// nothing more (`setOnFromAhead`). Kept with the correction.
    std::map<std::string, double> m_setOnBy;
    /// Of the machines in `m_setOnBy`, how far the stamp each set this clock on by led it then (moved as this clock is
    /// found set on, as the lags are): one may have led it by less than the correction, a lesser lead below two that
    /// agree saying nothing against them. Kept with the correction.
    std::map<std::string, double> m_setOnLead;
    /// Of the machines that set this clock on, each whose clock another of them stated runs ahead of its own, with
    /// the machines that stated so: its lead was its clock's own over theirs, which says nothing of theirs. This
    /// machine among them where it stated that one's stamps ran past the time the setting gave and that one stood in
    /// for the stamp stated of. Kept with the correction, as what was stated is forgotten once that clock is put right.
    std::map<std::string, std::set<std::string>> m_setOnDisowned;
    /// The correction this clock went back from to its own, as fewer than two of the machines that set it on were left
    /// whose word stood (0: none so taken back since it was last set on, or moved otherwise). Kept with the
    /// correction: their word shown to stand after all, it is brought back.
    double m_takenBack { 0 };
    /// Of the machines that set this clock on, each whose stated setting back (by the stamp it names, as
    /// `m_setBackOf` keeps it) the correction was taken back by already: its word stands for what is left. Kept with
    /// the correction.
    std::map<std::string, double> m_setOnTakenBack;
    /// How far the user of a machine that set this clock on set its clock back since its stamp led this one, where
    /// that setting alone shows the stamp led by its own clock's lead: it led by as much of it, no more. None
    /// otherwise.
    std::optional<double> setBackSinceSetOn(const std::string& machine) const;
    /// Notes of a statement that `of`'s clock runs `lead` ahead of `by`'s whether both set this clock on.
    void noteSetOnDisowned(const std::string& of, const std::string& by, double lead);
    /// Whether the word of a machine that set this clock on stands: its lead was not its own clock's, or another of
    /// them whose word stands stated its clock runs ahead of theirs (that one's lead was of this clock, not of a
    /// clock ahead that both share).
    bool setOnWordStands(const std::string& machine) const;
    /// Whether a machine that set this clock on led it by its own clock's lead (`ledByItsOwnClock`), past a setting
    /// back of its clock the correction was taken back by already.
    bool setOnLedByItsOwnClock(const std::string& machine) const;
    /// The stamp a machine's lag was read from, as this clock read it then.
    double stampOfLag(const std::string& machine) const;
    bool setOnFromAhead(const std::string& machine) const;
    /// Whether a stamp of a machine's, leading this clock by `lead`, was outspoken since: two other machines, neither
    /// stated ahead, agreeing, lead it by less than that (past the bound) with stamps given after it; `bySetting`: of
    /// the setting this clock stands on, neither of them one whose word it is (`ledAsFarAsSetOn`).
    bool outspokenSince(const std::string& machine, double stamp, double lead, bool bySetting = false) const;
    /// Whether `machine`, among those that set this clock on, led it by a stamp as far as it is set on, its word
    /// standing (`setOnWordStands`): the setting is its word, which its lesser leads since do not outspeak.
    bool ledAsFarAsSetOn(const std::string& machine) const;
    /// Whether every machine that set this clock on was outspoken since the stamp that led it, none leading it as
    /// far since: the correction stands on no word.
    bool setOnOutspoken() const;
    /// Whether the newest stamp newly read of `machine` leaves the lead its stamps showed before (`m_lag`) as it was:
    /// one it gave before the stamp of that lead, not since, as it stated no setting back.
    bool keepsLead(const std::string& machine, double stamp) const;
    /// Where the newest stamp newly read of `machine` is one it gave as it stamped again the stamp its lag was read
    /// from: when that stamp was read (`m_lagAt`), as the restatement is read as of then.
    std::optional<double> readAsStoodIn(const std::string& machine, double stamp) const;
    /// Holds of the statements heard those `keepWitnessed` keeps.
    void keepWitnessesBounded();
    /// Of statements in many names, as many are kept as take part in judging the clock: the least of each kind.
    static constexpr std::size_t witnessesKept = 16;
    /// A correction this clock was given before the one in effect: a statement of a stamp is judged against the
    /// correction it was given by, not the one in effect now.
    struct Era {
        double replacedAt { 0 }; // The clock's reading as it was replaced.
        double correction { 0 };
        // The stamps of this machine's own it gave, those past `knownAbove` all of them (as they lay where the next
        // correction could give stamps too; bounded): of a stamp past that it gave none else. Not known: infinite.
        std::vector<double> gave;
        double knownAbove { INFINITY };
    };
    std::vector<Era> m_corrections;
    /// At most `maxEras` are kept, whatever others write to move this clock: the oldest are folded into one that
    /// could have given any stamp one of them could have, by the greatest of their corrections, so a stamp is judged
    /// by a correction no less than the one that gave it.
    static constexpr std::size_t maxEras = 32;
    void keepErasBounded();
    // The stamps of its own the correction in effect gave, the greatest of them (bounded), and past which it gave
    // no other (kept in `orv_mirror_clock` with the machine's start; not known, infinite).
    std::set<double> m_given;
    double m_givenKnownAbove { -INFINITY };
    bool m_givenKept { true };
    pf::Result<void> keepGiven();
    /// Keeps the stamps given since each setting back (as `setBackGave`), by the settings' places as kept.
    pf::Result<void> keepGivenSinceSetBacks();
    /// Notes a stamp of this machine's own given by the correction in effect.
    void noteGiven(double stamp);
    /// What this machine last stated of another's clock: how far ahead its changes were, and the least of their
    /// stamps, which that machine stamping it again (or a later one of them) answers; and the newest, which the
    /// statement names.
    struct Stated {
        double lead { 0 };
        double stamp { -INFINITY };
        double newest { -INFINITY };
        double at { -INFINITY }; // When it was stated, by this machine's own clock.
    };
    std::map<std::string, Stated> m_stated; // By machine.
    /// What this machine knows of the others' clocks (the lags, what it stated, whom it told its user of) is kept in
    /// `orv_mirror_peer`, a row a machine, so a start neither states nor tells anew what the run before did, and a
    /// journal written whole after it still carries what was stated. Of at most `peersKept` machines, those seen
    /// last: anyone who writes in the folder may name any number of machines.
    std::set<std::string> m_peersChanged; // Machines whose row is to be written with the next save.
    void notePeerChanged(const std::string& machine) { m_peersChanged.insert(machine); }
    /// Keeps the lags, the statements and the machines told of of the `peersKept` machines seen last.
    void keepPeersBounded();
    /// Writes the rows of the machines whose clock state changed since the last save.
    pf::Result<void> keepPeers();
    /// Reads what the store kept of the others' clocks and of when each journal was last read from its start.
    void restorePeers();
    /// By journal: when it was last read from its start, by this machine's own clock (kept in `orv_mirror_read`
    /// with the bytes read since, for the journals read in the pass saved, so a start reads a journal written anew
    /// no sooner than the run before would have).
    std::map<std::string, double> m_restartedAt;
    std::set<std::string> m_startOverWaits; // Journals written anew whose reading from the start waits for its time.
    std::map<std::string, std::uint64_t> m_readSince; // By journal: bytes read since.
    /// By journal: where a line not yet ended begins, and how far it was looked through (kept in
    /// `orv_mirror_searched`, so neither a start nor a first line rewritten has it looked through again).
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> m_searched;
    /// Keeps what a pass learnt of the lines not yet ended and of the long damaged lines (`m_passedOver`, as it was
    /// before the pass given), by journal; those of journals it did not find go.
    void keepReadState(std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> searched,
        const std::map<std::string, std::vector<std::pair<std::uint64_t, std::uint64_t>>>& passedBefore);
    /// By journal: the stretches of long damaged lines read in it since it was last read from its start, which a
    /// reading again passes over (the longest `maxPassedOver`; kept in `orv_mirror_passed`).
    std::map<std::string, std::vector<std::pair<std::uint64_t, std::uint64_t>>> m_passedOver;
    static constexpr std::size_t maxPassedOver = 64;
    std::optional<Import> m_import;
    std::map<std::string, std::string> m_names; // Machine identifier to the name its journal's header gives.
    std::set<std::string> m_toldFiles; // Journals whose refusal was told this run (of those a pass looked at).
    /// Of the journals the folder names (file names), those a pass looks at, in the folder's order: this machine's
    /// own, and those of at most `machinesPerPass` other machines, each with at most `copiesPerPass` conflict copies
    /// (the rest are taken as the ones before go). Where the folder names more machines, those whose files changed
    /// here last (as this machine's file system tells, which no writer sets), and `machinesInTurn` of the rest in
    /// turn: anyone who writes in the folder may name any number of machines, and a pass still costs no more, while a
    /// machine that writes is read at once, or in turn where others wrote more files since. `present` gets the key of
    /// every journal the folder names.
    /// A machine whose journal (or a copy of it) is owed a reading that waited for its time, come now, is looked at
    /// in one of the places in turn (half of them at most, so those in turn still come), and such a copy before the
    /// machine's others. Copies too are taken in turn, those settled (below) not at all.
    std::vector<std::string> journalsToLook(const std::vector<std::string>& names, std::set<std::string>& present);
    std::string m_inTurnAfter; // The machine last looked at in turn.
    std::map<std::string, std::string> m_copyInTurnAfter; // By machine: its conflict copy last looked at in turn.
    static std::optional<FileState> fileStateOf(const std::filesystem::path&);
    /// Conflict copies (by journal key) that are done with while they stay as they were: another's, merged and found
    /// not to be removable, or one of this machine's own journal, refused. They are not looked at again until they
    /// change, and their rows in `orv_mirror_read` are kept while the folder holds them, for `settledKept` at most.
    std::map<std::string, FileState> m_settledCopies;
    static constexpr std::size_t settledKept = machinesPerPass * copiesPerPass;
    void settleCopy(const std::string& file, const FileState& state)
    {
        if (m_settledCopies.size() < settledKept || m_settledCopies.contains(file))
            m_settledCopies[file] = state;
    }
    /// Whether a journal last read so at `last` (by this machine's own clock) may be read so again now.
    bool readableAgainSince(double last) const
    {
        double since = wallNow() - last;
        return since >= restartInterval || since < 0;
    }
    bool m_toldCrowded { false }; // The folder's naming more machines than a pass looks at was told.
    /// Of the journals a pass did not look at (gone from the folder, or waiting their turn), `orv_mirror_read` keeps
    /// the rows of the `waitingRowsKept` read last of those the folder still holds (`present`), so one waiting its
    /// turn is read on from where it was, and of the `readRowsKept` read last of the rest (with what this machine
    /// knows of each beside them), so a journal gone a while (a sync engine carrying it) is too, and the table holds
    /// no row for every name the folder holds or ever held. Returns the keys of the journals whose rows are kept,
    /// `looked` among them.
    std::set<std::string> keepReadRowsBounded(
        const std::set<std::string>& looked, const std::set<std::string>& present);
    // Machines whose clock running ahead its user was told of, with when (by this machine's own clock): told once,
    // across starts too, and again only after that machine stamped again what it was told of.
    std::map<std::string, double> m_toldClocks;
    bool m_toldFolder { false }; // The journal folder's being a link was told.
    bool m_rereadAll { false }; // The next pass reads the other machines' journals from their start.
    /// Of a journal read again from its start for a correction of this clock: when (by this machine's own clock,
    /// which no one's stamps move), how many bytes that read, and how many were newly read in it since.
    struct ReadAgain {
        double at { 0 };
        std::uint64_t read { 0 };
        std::uint64_t newSince { 0 };
    };
    std::map<std::string, ReadAgain> m_readAgain; // By journal.
    std::set<std::string> m_againWaits; // Journals whose reading again waits for its time.
    std::set<std::string> m_againInTurn; // Journals whose reading again waits for a pass that looks at them.
    /// Journals gone from the folder a while (their rows kept) whose reading again waits for them to come back; kept
    /// in the store by themselves, not as a reading again of every journal owed at the next start.
    std::set<std::string> m_againOnReturn;
    std::optional<std::set<std::string>> m_againOnReturnKept; // As the store holds them (none: not known).
    /// Journals whose every line the pass that set the clock back judged by it (read then from their start, or read
    /// again): the reading again that follows passes them by.
    std::set<std::string> m_judgedAnew;
    /// Whether a reading again of journals is still to come.
    bool rereadPending() const { return m_rereadAll || !m_againWaits.empty() || !m_againInTurn.empty(); }
    bool m_rereadAllKept { false }; // The store says a reading again is to come too, so a kill loses it not.
    int m_remaking { 0 }; // How deep objects given up for another kind are being made again.
};

}
