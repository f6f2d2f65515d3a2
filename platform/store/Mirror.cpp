#include "platform/store/MirrorInternal.h"

#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Fnv.h"
#include "platform/core/Hex.h"
#include "platform/core/MachineIdentity.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Random.h"
#include "platform/core/Utf8.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/Journal.h"
#include "platform/store/Model.h"
#include "platform/store/Object.h"
#include "platform/store/StoreInternal.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace store {

namespace {

using Json = nlohmann::json;

constexpr const char* journalExtension = ".journal";
constexpr const char* deletedField = "$deleted";
/// The name under which a deletion record's "o" and "v" give what the earlier deletion it keeps beside it ("p") was
/// made over.
constexpr const char* earlierDeletionField = "$earlier";
/// What a sync engine calls the copy it keeps of a file two machines changed at once.
constexpr std::string_view conflictMarker = ".sync-conflict-";

/// A journal's name in the folder as what it stands for: the file it is read as (without the extension), the machine
/// it names, and whether it is a sync engine's copy of that machine's journal.
struct JournalName {
    std::string file;
    std::string machine;
    bool copy = false;
};

std::optional<JournalName> journalNameOf(const std::string& name)
{
    if (name.empty() || name.front() == '.' || !name.ends_with(journalExtension))
        return std::nullopt;
    JournalName journal;
    journal.file = name.substr(0, name.size() - std::string_view(journalExtension).size());
    auto marker = journal.file.find(conflictMarker);
    journal.copy = marker != std::string::npos;
    journal.machine = journal.copy ? journal.file.substr(0, marker) : journal.file;
    if (journal.machine.empty())
        return std::nullopt;
    return journal;
}

/// The identity kept for a journal that was refused for not being a plain file.
constexpr const char* refusedFile = "refused";
/// Rows of the clock's table naming, after it, an object whose deletion of this machine's own, stamped again, is still
/// to be judged against what the object holds (`StoreMirror::outlivesRestatedDeletion`).
constexpr const char* restatedGoneRow = "restatedGone:";
/// Rows of the clock's table naming, after it, a journal gone from the folder whose reading again is owed once it is
/// back.
constexpr const char* againOnReturnRow = "againOnReturn:";
/// The deepest nesting a line may hold: a record's value sits six levels down.
constexpr int maxLineDepth = 16;
/// The most values (numbers, texts, lists, ...) a line may hold before it is parsed.
constexpr std::size_t maxLineValues = 1u << 22;
/// The most records, and bytes of records (unless one is larger), that one line of this machine's journal carries.
constexpr std::size_t recordsPerLine = 500;
constexpr std::size_t lineBytes = 4u << 20;
/// The longest machine name a field may carry.
constexpr std::size_t maxMachineLength = 128;
/// A journal is written anew when it holds more than twice what its live records need, and at least this much.
constexpr std::uint64_t compactionMinimumBytes = 512u << 10;
/// What a journal written whole counts for each line past its text, in the size its header gives of what was so
/// written.
constexpr std::uint64_t wholeLineOverhead = 20;
/// How long a deletion stays in a rewritten journal, for a machine that was away to hear of it.
constexpr double tombstoneRetention = 30 * 24 * 60 * 60;
/// The field under which a new object stamped ahead is held whole.
constexpr const char* wholeRecord = "*";
/// Marks the field under which the one of a writer's two changes of a field held from one journal that is stamped
/// below the other waits beside it, to come due first: the writer's later change below the one held, no later word over
/// it (`hold`), or the one held, given up to the writer's later word held too (`waitBeside`). Marked again, what
/// waited beside one that gave way waits beside it in turn.
constexpr const char* besideMark = "<";
/// The slot a slot marked as waiting beside (`besideMark`) waits beside, one mark fewer; the field itself, of one not
/// so marked.
std::string fieldBeside(const std::string& slot)
{
    return slot.ends_with(besideMark) ? slot.substr(0, slot.size() - 1) : slot;
}
/// The field whose change a slot holds, however often marked as waiting beside (`besideMark`): what came due of it,
/// what holding it or giving it up asks of the record read, is of that field.
std::string fieldOf(const std::string& slot)
{
    return slot.substr(0, slot.find_last_not_of(besideMark) + 1);
}
/// How often a slot is marked as waiting beside: none for the change held in its own place.
std::size_t besideDepth(const std::string& slot)
{
    return slot.size() - fieldOf(slot).size();
}
/// Past what a stamp of these magnitudes loses written and read back (and a lag or a folded era with it): two stamps
/// nearer than this are one.
constexpr double stampRounding = 1e-3;
/// Whether `stamps` hold one that is `stamp` (within a rounding of it).
bool holdsStamp(const std::set<double>& stamps, double stamp)
{
    auto near = stamps.lower_bound(stamp - stampRounding);
    return near != stamps.end() && *near <= stamp + stampRounding;
}
/// How far a lead stated of another machine's clock may lie past what its line says: it is written in whole seconds.
constexpr double leadRounding = 0.5;
/// Before a machine's name, the row of the clock's table that names it as one whose stamps last set the clock on.
constexpr const char* setOnByRow = "correctionSetOnBy:";
/// Before a machine's name, the row that keeps how far its stamp led the clock as it set it on.
constexpr const char* setOnLeadRow = "correctionSetOnLead:";
/// Before the length of a machine's name, a colon, that name and another's, the row that names the first as one that
/// set the clock on whose clock the second, which did too, stated runs ahead of its own.
constexpr const char* setOnDisownedRow = "correctionSetOnDisowned:";
/// Before a machine's name, the row that names it as one that set the clock on whose stated setting back the
/// correction was taken back by, with the stamp that setting named.
constexpr const char* setOnTakenBackRow = "correctionSetOnTakenBack:";

std::string newIdentity()
{
    std::uint8_t bytes[16];
    pf::randomBytes(bytes);
    return pf::hexText(bytes);
}

Json encode(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::null:
        return nullptr;
    case Value::Kind::boolean:
        return value.asBool();
    case Value::Kind::integer:
        return value.asInteger();
    case Value::Kind::real:
        return Json { { "f", value.asReal() } };
    case Value::Kind::text:
        return value.asText();
    case Value::Kind::date:
        return Json { { "d", value.asDate().secondsSince1970 } };
    case Value::Kind::binary:
        return Json { { "b", pf::hexText(value.asBytes()) } };
    }
    return nullptr;
}

std::optional<Value> decode(const Json& json)
{
    if (json.is_null())
        return Value();
    if (json.is_boolean())
        return Value(json.get<bool>());
    if (json.is_number_integer())
        return Value(json.get<std::int64_t>());
    if (json.is_string())
        return Value(json.get<std::string>());
    if (json.is_object() && json.size() == 1) {
        if (auto f = json.find("f"); f != json.end() && f->is_number() && std::isfinite(f->get<double>()))
            return Value(f->get<double>());
        if (auto d = json.find("d"); d != json.end() && d->is_number() && std::isfinite(d->get<double>()))
            return Value(pf::Date { d->get<double>() });
        if (auto b = json.find("b"); b != json.end() && b->is_string())
            if (auto bytes = pf::bytesFromHex(b->get<std::string>()))
                return Value(std::move(*bytes));
    }
    return std::nullopt;
}

/// Whether a line of the file ends just before `offset`: where a reader that read the file to there may read on.
bool endsLineBefore(const std::filesystem::path& path, std::uint64_t offset)
{
    auto opened = pf::openPlainFile(path, O_RDONLY);
    if (opened.isError())
        return false;
    char last = 0;
    bool ends = offset > 0 && ::pread(opened.value(), &last, 1, static_cast<off_t>(offset - 1)) == 1 && last == '\n';
    ::close(opened.value());
    return ends;
}

bool isIdentity(const std::string& text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

/// Why a line cannot be parsed safely, found by one pass over its bytes without building anything; empty when it
/// can be.
std::string unboundedBecause(std::string_view text)
{
    int depth = 0;
    std::size_t values = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            ++values;
            break;
        case '[':
        case '{':
            if (++depth > maxLineDepth)
                return fmt::format("a line nested deeper than {} levels", maxLineDepth);
            ++values;
            break;
        case ']':
        case '}':
            --depth;
            break;
        case ',':
            ++values;
            break;
        default:
            break;
        }
        if (values > maxLineValues)
            return fmt::format("a line of more than {} values", maxLineValues);
    }
    return {};
}

/// A name another machine gives itself, fit to be shown: printable, UTF-8 (a file's name may hold any bytes), and
/// not too long, cut at a character.
std::string shownName(const std::string& text)
{
    constexpr std::size_t longest = 64;
    std::string name;
    for (unsigned char c : text)
        if (c >= 0x20 && c != 0x7f && name.size() < 4 * longest)
            name.push_back(static_cast<char>(c));
    return std::string(pf::utf8Prefix(pf::replacingIllFormedUtf8(name), longest));
}

std::string hostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return shownName(name);
}

/// "2 h", "25 min", "3 days": how far ahead a clock runs.
std::string shownInterval(double seconds)
{
    if (seconds < 90 * 60)
        return fmt::format("{} min", static_cast<long long>(std::lround(seconds / 60)));
    if (seconds < 48 * 3600)
        return fmt::format("{} h", static_cast<long long>(std::lround(seconds / 3600)));
    if (seconds < 365 * 86400)
        return fmt::format("{} days", static_cast<long long>(std::lround(seconds / 86400)));
    return "more than a year";
}

std::string relationValue(const std::optional<std::string>& identity)
{
    return identity ? Json { { "r", *identity } }.dump() : Json(nullptr).dump();
}

/// A stamp column that may be empty (none: -infinity).
double optionalStamp(const Statement& row, int column)
{
    return row.columnIsNull(column) ? -INFINITY : row.column(column, AttributeType::double64).asReal();
}

/// How a state's `applied` column keeps whether it is applied and whether it was told (named as this machine's in
/// another's journal): 1 applied, 0 a link waiting for its target; 2 and 3 the same, told.
std::int64_t appliedColumn(const FieldState& state)
{
    return state.applied ? (state.told ? 2 : 1) : (state.told ? 3 : 0);
}

void readApplied(const Statement& row, int column, FieldState& state)
{
    auto kept = row.columnInteger(column);
    state.applied = kept != 0 && kept != 3;
    state.told = kept == 2 || kept == 3;
}

/// A change of this machine's own made over what was held for the field (for a deletion, over each field's state):
/// a restatement of it stays above the other machines' changes it overwrote and the changes of its own it overwrote,
/// that one over the one before and so on (or where each is stamped again), and it stands in for the stamps of its own
/// that those of its own stood in for. Another's change stamped past it (`overPast`: a field's; a deletion kept beside
/// the object, `overDeletionPast`) was taken within the bound of this clock before the clock was set back: the own
/// change is made over that change alone (not over its maker's changes up to it, which may be stamped again below it),
/// as over a change held for a clock ahead, so it stands over it wherever it is read; stamped again (as past this
/// clock's bound) it goes by the crew's time, not above that change, where the crew would take this clock for one that
/// runs ahead. So it goes over any other's change it stays above, a deletion kept beside the object among them, should
/// it fall below it stamped again (`FieldState::restatedAbove`).
void overwrites(FieldState& own, const FieldState& overwritten, const std::string& self, bool overPast)
{
    if (overwritten.machine == self) {
        own.addAboveOf(overwritten);
        own.replaces = std::max(own.replaces, overwritten.replaces);
        if (!overwritten.told)
            own.addOverOwn(overwritten);
    } else if (overPast && overwritten.stamp > own.stamp) {
        own.addOver(FieldState::exactly(overwritten.machine), overwritten.stamp);
    } else {
        own.addAbove(overwritten.stamp, overwritten.machine);
    }
    // Read in its maker's own journal as that maker's own edit, it came after every change of its maker's read there
    // before it: the own change is made over those too, as over a change held that was read there, so none of them
    // (read again, or sent on by another) wins over it once it is stamped again below them, nor where it was made
    // below them. Not over what its maker made after its clock was put right, stamped no later: that maker's clock
    // may have been set back again since, and its later word stamped below it. So too, stamped below it, over one read
    // in its maker's journal in a record that does not say which changes it sends on (`writersLine`): that journal
    // gave it after its maker's changes before it, which, newer than the own change, would else win over it by their
    // stamps where read after it and lose to it where read before.
    if (overwritten.machine != self
        && (overwritten.makersWord || (overwritten.writersLine && overPast && overwritten.stamp > own.stamp)))
        own.addOver(overwritten.machine, overwritten.stamp);
    // One its maker made after its clock was put right, below what it gave before, is named as such: it came after
    // that maker's changes made since the put-right stamped no later, which the newest stamp of that maker's the own
    // change was made over does not tell (`madeOver`).
    if (overwritten.machine != self && overwritten.makersWord && !overwritten.told && std::isfinite(overwritten.after)
        && overwritten.stamp <= overwritten.after)
        own.addOverSincePutRight(overwritten.machine, overwritten.stamp, overwritten.after);
    own.addOversOf(overwritten);
}

std::vector<std::shared_ptr<const FieldState>> lostChain(const FieldState& state);

/// A change of this machine's is made after the changes the state it overwrote stands over by their stamps alone,
/// read before it: stamped again, it stays above each, or, where it falls below one (which may be that change's
/// maker's restatement of a stamp from ahead), it is made over that change alone (`FieldState::restatedAbove`). One
/// stamped below such a change already (this clock set back since the state it overwrote won over it) is made over
/// that change alone as it is, as over another's change taken ahead (`overwrites`): else that change, by its stamp,
/// would win the field back from the later edit. One of them read in its maker's own journal as that maker's own
/// edit (kept beside the state whole) came after every change of its maker's read there before it, as one the own
/// change overwrote does (`overwrites`): the own change is made over those too, so none of them, read again or sent
/// on, wins over it below that one.
void staysAboveBeneath(FieldState& own, const FieldState& overwritten)
{
    const auto kept = lostChain(overwritten);
    for (const auto& one : overwritten.beneath) {
        const std::string& machine = one.first;
        const double stamp = one.second;
        if (machine == own.machine)
            continue;
        if (stamp > own.stamp)
            own.addOver(FieldState::exactly(machine), stamp);
        else
            own.addAbove(stamp, machine);
        if (std::any_of(kept.begin(), kept.end(),
                [&](const auto& lost) { return lost->machine == machine && lost->stamp == stamp && lost->makersWord; }))
            own.addOver(machine, stamp);
    }
}

/// A change of this machine's made over another's change held for a clock ahead came after what that one stands over
/// by its stamp alone, as its record names it (`"b"`), as after what a state it overwrote stood over
/// (`staysAboveBeneath`): over one stamped past it, it is made over that change alone. Else that change, read again
/// once the object came or sent on by another, would win the field back by its stamp from the edit, and take it from
/// every machine that holds the held one beneath the edit. One the record's `reader` (the machine whose journal it was
/// read in) names there as its own is that maker's word on its own change, which came after its earlier ones: the edit
/// is made over its changes up to it too, as over one read in its maker's journal (`overwrites`), or an earlier one of
/// them, replaced there by that one and not held, would win the field back over the edit by its stamp.
void staysAboveHeldBeneath(
    FieldState& own, const Json& record, const std::string& field, const std::string& self, const std::string& reader)
{
    if (!record.is_object())
        return;
    auto beneath = record.find("b");
    if (beneath == record.end() || !beneath->is_object())
        return;
    auto ofField = beneath->find(field);
    if (ofField == beneath->end() || !ofField->is_object())
        return;
    for (const auto& [machine, at] : ofField->items()) {
        if (machine.empty() || machine == self || machine.size() > maxMachineLength || !at.is_number())
            continue;
        double stamp = at.get<double>();
        if (!std::isfinite(stamp))
            continue;
        if (stamp > own.stamp)
            own.addOver(FieldState::exactly(machine), stamp);
        else
            own.addAbove(stamp, machine);
        if (machine == reader)
            own.addOver(machine, stamp);
    }
}

/// An edit of this machine's made where the object stands over another's deletion kept beside it (or one kept beside
/// that) came after it: it is made over that deletion alone, as over a field's change taken past it (`overwrites`) or
/// a deletion held, so it brings the object back wherever it is read and the deletion keeps it from nobody. Stamped
/// below the deletion (taken within the bound of this clock before the clock was set back), it needs that now; stamped
/// above it, once its clock is set back and it is stamped again below the deletion. Where the name of that maker's one
/// change already keeps another of its changes, or the edit stays above one of that maker's (the field's own,
/// overwritten), the edit is made over each of that maker's changes from the one to the other
/// (`FieldState::eachFrom`), both among them: stamped again below both, it stays the later word over each.
void overDeletionPast(FieldState& own, const FieldState& deletion)
{
    if (deletion.machine == own.machine || own.overExactly(deletion))
        return;
    const auto name = FieldState::exactly(deletion.machine);
    double named = own.overOf(name);
    if (auto above = own.aboveOf.find(deletion.machine);
        !std::isfinite(named) && !(deletion.stamp > own.stamp) && above != own.aboveOf.end())
        named = above->second;
    if (!std::isfinite(named) || named == deletion.stamp) {
        own.addOver(name, deletion.stamp);
        return;
    }
    // A restatement of the deletion is over as the stamp it stands in for lies within them (`overExactly`): the run
    // goes up to that stamp, or it would be a restatement of a later one and keep the object from no reader. It starts
    // past the newest change of that maker's the edit stands over by its stamp alone, should that lie between: the
    // edit was not made over that one, which wins again over it once it is stamped again below it, as the others'
    // changes it beat so do (else that change, newer than another's the edit also beat so, would lose to the edit
    // while the other wins over the edit, and the other, taking what the edit was made over, stands over the newer).
    double from = std::min(named, deletion.stamp);
    if (auto beaten = own.beneath.find(deletion.machine);
        beaten != own.beneath.end() && beaten->second > named && beaten->second < deletion.stamp)
        from = std::nextafter(beaten->second, INFINITY);
    own.addOver(FieldState::eachFrom(deletion.machine), from);
    own.addOver(FieldState::eachUpTo(deletion.machine), std::max(named, std::max(deletion.stamp, deletion.replaces)));
}

/// A deletion of this machine's made over another's change read in its maker's own journal came after every change of
/// that maker's read there before it, as over a change of the object held for a clock ahead (`deletedOverHeld`): a
/// restatement, over the maker's changes up to the stamp it stands in for, and one its maker made after its clock was
/// put right named as such. Stamped again below them once this clock is set back, it still came after every field
/// the object held: else those its maker stamped again, or made since the put-right, stamped below what they follow,
/// would bring the object back from its later deletion.
void overMakersWord(FieldState& deletion, const std::string& field, const FieldState& state)
{
    if (field == deletedField || state.machine == deletion.machine || !state.makersWord || state.told)
        return;
    if (std::isfinite(state.replaces))
        deletion.addOver(state.machine, std::max(state.stamp, state.replaces));
    if (std::isfinite(state.after) && state.stamp <= state.after)
        deletion.addOverSincePutRight(state.machine, state.stamp, state.after);
}

/// A deletion of this machine's is made after the changes a field's state stands over by their stamps alone, read
/// before it: none of them keeps the object from it, and stamped again it stays strictly above each no later than the
/// crew's time (`ownRestated`), as a tie by the makers' names would bring the object back, and is made over each later
/// one alone (`staysAboveBeneath`).
void madeAfterBeneath(FieldState& deletion, const FieldState& state)
{
    staysAboveBeneath(deletion, state);
    for (const auto& [machine, stamp] : state.beneath)
        if (machine != deletion.machine)
            deletion.addOver(machine, stamp);
}

/// A deletion of this machine's that lies below changes of the others' it was made over (`newestOf`, the newest by
/// maker: stamped past this clock, set back since they were taken, or stamped again below those it stayed above) was
/// made over each of them, not only over the newest of each maker's, as over a change held for a clock ahead
/// (`FieldState::restatedAbove`): it came after every field the object held at once. Of each maker whose changes
/// among the object's fields (`states`) it lies below, it keeps the least and the newest it was made over
/// (`FieldState::eachFrom`), so a reader holding the maker's earlier fields judges them made over too, as it judges
/// the newest, whatever order it reads them in.
void overEachBelow(FieldState& deletion, const std::map<std::string, double>& newestOf,
    const std::map<std::string, FieldState>& states)
{
    for (const auto& [maker, newest] : newestOf) {
        if (maker.empty() || !(newest > deletion.stamp))
            continue;
        double least = newest;
        for (const auto& [field, state] : states)
            if (field != deletedField && state.machine == maker && state.stamp > deletion.stamp
                && std::max(state.stamp, state.replaces) <= newest && !(state.after >= newest))
                least = std::min(least, state.stamp);
        if (least < newest) {
            deletion.addOver(FieldState::eachFrom(maker), least);
            deletion.addOver(FieldState::eachUpTo(maker), newest);
        }
    }
}

/// What each field's change (or the deletion) was made over and follows of its maker's clock put right, and the
/// changes it stands over by their stamps alone, as a record carries them ("o", "v", "a", "b"; older builds pass them
/// over).
class OrderOf {
public:
    void add(const std::string& field, const FieldState& state)
    {
        if (!state.overMachine.empty() && std::isfinite(state.over))
            m_over[field] = Json::array({ state.over, state.overMachine });
        if (!state.overAlso.empty())
            m_overAlso[field] = state.overAlso;
        if (std::isfinite(state.after))
            m_after[field] = state.after;
        if (!state.beneath.empty())
            m_beneath[field] = state.beneath;
    }
    void putInto(Json& record)
    {
        if (!m_over.empty())
            record["o"] = std::move(m_over);
        if (!m_overAlso.empty())
            record["v"] = std::move(m_overAlso);
        if (!m_after.empty())
            record["a"] = std::move(m_after);
        if (!m_beneath.empty())
            record["b"] = std::move(m_beneath);
    }

private:
    Json m_over = Json::object();
    Json m_overAlso = Json::object();
    Json m_after = Json::object();
    Json m_beneath = Json::object();
};

/// A record's fields as this machine holds them (the deletion's state apart), with the stamps of its own each stands
/// in for ("w"; older builds pass it over), so a reader that still holds those gives way in the writer's own order: of
/// another's change that won here over a restatement of this machine's, the stamp that restatement stood in for. Each
/// carries the stamp from before its maker's clock was put right that it follows ("a", likewise). Given the record
/// they were read in (`asRead`, its writer `self`), the states are its changes, and what it sends on is as it said.
void putFields(Json& record, const std::map<std::string, FieldState>& states, const std::string& self,
    const DecodedRecord* asRead = nullptr)
{
    Json fields = Json::object();
    Json replaced = Json::object();
    // Of the changes named as this machine's, those it sends on: named so by another (or not remembered as its own),
    // they are no edit of its own ("t"; older builds pass it over). Beside a change named as this machine's it is
    // always written, empty where all are its own, so a reader tells a record that says so from an earlier build's.
    // Of a record as read, those its writer said it sends on, and, of a record this machine keeps of its own (what an
    // object given up held), those another's journal named as this machine's (read back, they are the others' word
    // still): written wherever the record said which it sends on, or any is named.
    Json sentOn = Json::array();
    bool namesOwn = false;
    OrderOf order;
    for (auto& [field, state] : states) {
        if (field != deletedField) {
            namesOwn = namesOwn || state.machine == self;
            if (asRead ? state.told || (asRead->sentOn && asRead->sentOn->contains(field))
                       : state.machine == self && state.told)
                sentOn.push_back(field);
        }
        // Another's deletion stands in for no stamp of this machine's: what it stands in for is read in its writer's
        // journal alone.
        double standsFor = state.machine == self ? state.replaces : field == deletedField ? -INFINITY : state.above;
        if (std::isfinite(standsFor))
            replaced[field] = standsFor;
        order.add(field, state);
        if (field != deletedField)
            fields[field] = Json::array({ Json::parse(state.value, nullptr, false), state.stamp, state.machine });
    }
    if (!fields.empty())
        record["f"] = std::move(fields);
    if (!replaced.empty())
        record["w"] = std::move(replaced);
    if (asRead ? !sentOn.empty() || asRead->sentOn : namesOwn)
        record["t"] = std::move(sentOn);
    order.putInto(record);
}

/// Whether the state still stands over a change of the machine's kept beside it by its stamp alone, as `beneath`
/// names it: by its stamp, or by one of the stamps it stands in for, restated (another machine that saw the state win
/// over that stamp tells of the same change, not a later one).
bool beneathNames(const FieldState& state, const std::string& machine, const FieldState& kept)
{
    auto named = state.beneath.find(machine);
    return named != state.beneath.end()
        && (named->second == kept.stamp || (named->second > kept.stamp && named->second <= kept.replaces));
}

/// This machine's own change of the field that lost to the state by its stamp alone, while the state still stands
/// over it so (`beneathNames`): none where it does not. The state may be named as this machine's by another's journal
/// (`told`): no word of its own, its stamp tells nothing of this machine's order.
const FieldState* ownLostOf(const FieldState& state, const std::string& self)
{
    if (!state.ownLost || (state.machine == self && !state.told))
        return nullptr;
    return beneathNames(state, self, *state.ownLost) ? state.ownLost.get() : nullptr;
}

/// What a state that takes the place of `was` keeps of this machine's own change lost by its stamp alone: `was`
/// itself, where it is this machine's own word and loses so, or what `was` kept of it. A state another's journal named
/// as this machine's keeps it as another machine's would, and passes it on likewise.
void keepOwnLost(FieldState& taking, const FieldState& was, bool byStamp, const std::string& self)
{
    taking.ownLost.reset();
    if (taking.machine == self && !taking.told)
        return;
    if (was.machine == self && !was.told) {
        if (!byStamp)
            return;
        auto own = std::make_shared<FieldState>(was);
        own->beneath.clear();
        own->before.clear();
        own->ownLost.reset();
        taking.ownLost = std::move(own);
    } else if (ownLostOf(was, self)) {
        taking.ownLost = was.ownLost;
    }
    if (!ownLostOf(taking, self))
        taking.ownLost.reset();
}

/// An own change lost by its stamp alone as its column keeps it (a JSON object): its value, stamp and order.
std::string ownLostColumn(const FieldState& own)
{
    Json kept { { "v", own.value }, { "s", own.stamp } };
    auto put = [&](const char* name, double stamp) {
        if (std::isfinite(stamp))
            kept[name] = stamp;
    };
    put("ab", own.above);
    put("w", own.replaces);
    put("oo", own.overOwn);
    put("a", own.after);
    // Read in its maker's own journal as that maker's own edit (an earlier build's column says nothing of it).
    if (own.makersWord)
        kept["mw"] = true;
    if (!own.overMachine.empty() && std::isfinite(own.over))
        kept["o"] = Json::array({ own.over, own.overMachine });
    if (!own.overAlso.empty())
        kept["v2"] = own.overAlso;
    // By maker, the others' changes it stays above, so that winning back and stamped again it is made over those it
    // would fall below, not pulled above them (an earlier build's column names none).
    if (!own.aboveOf.empty())
        kept["ao"] = own.aboveOf;
    return kept.dump();
}

/// A change kept beside another as its column's JSON holds it, made by `maker` (none where it is damaged).
std::shared_ptr<FieldState> keptChangeOf(const Json& kept, const std::string& maker)
{
    if (!kept.is_object() || !kept.contains("v") || !kept["v"].is_string() || !kept.contains("s")
        || !kept["s"].is_number() || !std::isfinite(kept["s"].get<double>()))
        return nullptr;
    auto own = std::make_shared<FieldState>();
    own->value = kept["v"].get<std::string>();
    own->stamp = kept["s"].get<double>();
    own->machine = maker;
    auto read = [&](const char* name, double& stamp) {
        if (auto found = kept.find(name); found != kept.end() && found->is_number())
            stamp = found->get<double>();
    };
    read("ab", own->above);
    read("w", own->replaces);
    read("oo", own->overOwn);
    read("a", own->after);
    if (auto word = kept.find("mw"); word != kept.end() && word->is_boolean())
        own->makersWord = word->get<bool>();
    if (auto over = kept.find("o");
        over != kept.end() && over->is_array() && over->size() == 2 && (*over)[0].is_number() && (*over)[1].is_string())
        own->addOver((*over)[1].get<std::string>(), (*over)[0].get<double>());
    if (auto also = kept.find("v2"); also != kept.end() && also->is_object())
        for (const auto& [machine, stamp] : also->items())
            if (stamp.is_number())
                own->addOver(machine, stamp.get<double>());
    if (auto above = kept.find("ao"); above != kept.end() && above->is_object())
        for (const auto& [maker, stamp] : above->items())
            if (stamp.is_number() && stamp.get<double>() <= own->above)
                own->addAbove(stamp.get<double>(), maker);
    return own;
}

/// The own change a column keeps (none where it is empty or damaged).
std::shared_ptr<const FieldState> readOwnLost(const Statement& row, int column, const std::string& self)
{
    if (row.columnIsNull(column))
        return nullptr;
    return keptChangeOf(Json::parse(row.column(column, AttributeType::text).asText(), nullptr, false), self);
}

/// How many changes of other machines' lost by their stamps alone a field's winner keeps beside it, the newest first.
constexpr std::size_t lostKept = 4;

/// Whether the state still stands over another machine's change kept beside it by its stamp alone (`beneathNames`).
/// So too over a change of its own maker's stamped below it, where `beneath` names that one: the state is then no
/// word of its maker's (a third journal named it so, `FieldState::addBeneath`), whose stamp tells nothing of its
/// maker's order, and the change it beat is kept as another's would be, to be judged again should a change made over
/// the state alone take its place. Not one of the stamps the state stands in for: its maker's restatement of it is that
/// maker's later word over them.
bool standsOver(const FieldState& state, const FieldState& kept)
{
    return (kept.machine != state.machine || (kept.stamp < state.stamp && !(kept.stamp <= state.replaces)))
        && beneathNames(state, kept.machine, kept);
}

/// The changes of other machines' kept beside the state that it still stands over by their stamps alone, the newest
/// first (those its maker beat so in turn among them).
std::vector<std::shared_ptr<const FieldState>> lostChain(const FieldState& state)
{
    std::vector<std::shared_ptr<const FieldState>> kept;
    std::size_t seen = 0;
    for (auto at = state.lost; at && seen < 2 * lostKept; at = at->lost, ++seen)
        if (standsOver(state, *at))
            kept.push_back(at);
    return kept;
}

/// Another machine's change of the field that lost to the state by its stamp alone, while the state still stands over
/// it so (`beneath` names it by its stamp): the newest, none where there is none.
const FieldState* lostOf(const FieldState& state)
{
    auto kept = lostChain(state);
    return kept.empty() ? nullptr : kept.front().get();
}

/// A change read with no stamp of its maker's it stands in for (a third journal that sent it on, a copy, or its line
/// read again: none of them names one) that the state held here keeps beside it, as lost to it by its stamp alone, is
/// that very change, the first reading of which knew what it stands in for: it is judged as that reading judged it.
/// Else its maker's restatement, stamped below what it stands in for, would pass for one of the stamps it stood in for
/// where a reader does not learn that stamp, and for its maker's later word where it does.
void standsInAsKept(const FieldState& here, FieldState& incoming)
{
    if (std::isfinite(incoming.replaces))
        return;
    for (const auto& kept : lostChain(here))
        if (kept->machine == incoming.machine && kept->stamp == incoming.stamp && kept->value == incoming.value) {
            incoming.replaces = kept->replaces;
            return;
        }
}

/// Keeps beside the state those of `candidates` it stands over by their stamps alone, the newest first and a few at
/// most, one a machine: true when what it keeps changed.
bool keepLostOf(FieldState& state, std::vector<std::shared_ptr<const FieldState>> candidates)
{
    std::vector<std::pair<std::string, double>> before;
    for (auto at = state.lost; at && before.size() <= 2 * lostKept; at = at->lost)
        before.emplace_back(at->machine, at->stamp);
    std::erase_if(candidates, [&](const auto& kept) { return !kept || !standsOver(state, *kept); });
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const auto& a, const auto& b) { return a->newerThan(b->stamp, b->machine); });
    std::vector<std::shared_ptr<const FieldState>> chosen;
    for (const auto& kept : candidates)
        if (chosen.size() < lostKept
            && std::none_of(chosen.begin(), chosen.end(), [&](const auto& c) { return c->machine == kept->machine; }))
            chosen.push_back(kept);
    std::vector<std::pair<std::string, double>> after;
    for (const auto& kept : chosen)
        after.emplace_back(kept->machine, kept->stamp);
    if (after == before)
        return false;
    std::shared_ptr<const FieldState> next;
    for (auto kept = chosen.rbegin(); kept != chosen.rend(); ++kept) {
        auto link = std::make_shared<FieldState>(**kept);
        link->lost = std::move(next);
        next = std::move(link);
    }
    state.lost = std::move(next);
    return true;
}

/// Notes beside a winner a change of another machine's (or of its own maker's, `standsOver`) it stands over by its
/// stamp alone (`byStamp`), with the others it so stands over (what it kept before and `beneath` no longer names goes):
/// true when what it keeps changed. What the loser kept beside it, the winner took the place of too.
bool noteLost(FieldState& winner, const FieldState& loser, bool byStamp, const std::string& self)
{
    auto candidates = lostChain(winner);
    if (byStamp && loser.machine != self && !loser.machine.empty()) {
        auto kept = std::make_shared<FieldState>(loser);
        kept->beneath.clear();
        kept->before.clear();
        kept->beforeOver.clear();
        kept->ownLost.reset();
        kept->lost.reset();
        candidates.push_back(std::move(kept));
    }
    return keepLostOf(winner, std::move(candidates));
}

/// What a state that takes the place of `was` keeps of other machines' changes lost by their stamps alone: `was`
/// itself, where it loses so, and what `was` kept (also what a change `was` beat so had beaten so in turn, should
/// both be stamped again below it).
void keepLost(FieldState& taking, const FieldState& was, bool byStamp, const std::string& self)
{
    taking.lost.reset();
    keepLostOf(taking, lostChain(was));
    noteLost(taking, was, byStamp, self);
}

/// The machine a name among what a state was made over gives, by that machine's own name or as its very change
/// (`FieldState::exactly`); none for the other names (a run's ends, those since a put-right, those a restatement
/// stood in for) nor the empty one. A machine's name is whatever its journal calls it: this build names machines by
/// 32 hex digits, but a writer named otherwise is a machine all the same, judged by the same rules.
std::optional<std::string> machineOfOver(const std::string& name)
{
    if (auto maker = FieldState::exactlyOf(name))
        return maker->empty() ? std::nullopt : maker;
    if (name.empty() || std::string_view("=+^<>[]").find(name.front()) != std::string_view::npos)
        return std::nullopt;
    return name;
}

/// Whether a change its maker made after its clock was put right (or set back by its user) follows another change of
/// that maker's in its order: one stamped no later than the stamp it follows (`"a"`), made before that put-right
/// (following none, or an earlier one). The other is its maker's earlier word, though stamped above it, wherever it is
/// read after it: a line read again, a copy, or a third journal that had not heard of the later change. A restatement
/// standing in for a stamp past the one followed is of a change made after it: its maker stamped that past it.
bool followsInMakersOrder(const FieldState& later, const FieldState& earlier)
{
    return later.machine == earlier.machine && std::isfinite(later.after)
        && std::max(earlier.stamp, earlier.replaces) <= later.after && !(earlier.after >= later.after)
        && !(later.stamp == earlier.stamp);
}

/// Whether a change its maker stamped again below a third machine's change it had been stamped over (its clock set
/// back since: it stands over that change alone now) was made over one newer than `other`, which was not made over it:
/// `other` gives way to that change, so to the one made over it, wherever that one is stamped now. So it does to a
/// deletion made over another's deletion, which stands for that one once stamped again below it. Not a change it was
/// made over where that was held for a clock ahead, stamped past it from the first: its maker's own restatement may
/// give that one up.
bool overNewerThan(const FieldState& state, const FieldState& other)
{
    if (!(state.replaces > state.stamp))
        return false;
    // A change its own maker made after the one stamped again, by that maker's order (following its first stamp or a
    // later one of its own once its clock was put right, or standing in for one), was made over it: it gives way to
    // nothing that one stands for.
    if (other.machine == state.machine && (other.after >= state.replaces || other.replaces >= state.replaces))
        return false;
    for (const auto& [name, stamp] : state.overs()) {
        const auto maker = machineOfOver(name);
        if (!maker || *maker == state.machine || *maker == other.machine || !(stamp <= state.replaces))
            continue;
        const std::string& machine = *maker;
        if (other.overOf(machine) >= stamp || other.overOf(FieldState::exactly(machine)) >= stamp)
            continue;
        if (!other.newerThan(stamp, machine))
            return true;
    }
    return false;
}

bool madeOver(const FieldState& later, const FieldState& earlier, bool asSent = false);

/// The change a state keeps beside it that lost by its stamp alone and is newer than the state itself (as where its
/// maker stamped it again below that one), or was made over a third machine's change newer than the state that the
/// state was not made over (as where the state's maker stamped it again below that change: the state gives way to it,
/// as `takes` has it where the kept change is held): the latest of another's and this machine's own; none where there
/// is none. What the state was made over is judged as its record said it (`asRead`, where the state was just read):
/// not what it took in here of a change it beat by its stamp alone, which would make it stand over that change still.
const FieldState* winsBack(const FieldState& state, const std::string& self, const FieldState* asRead = nullptr)
{
    const FieldState& made = asRead ? *asRead : state;
    // Not one the state was made over (or took in what it was made over, winning over a change that was): that one
    // never wins back, and an older one kept beside it, newer than the state by its stamp, still may.
    auto later = [&](const FieldState& one) {
        return (one.newerThan(state.stamp, state.machine) || overNewerThan(one, made)) && !overNewerThan(state, one)
            && !madeOver(state, one);
    };
    // Of two kept, the later: the one made over the other, or over a change newer than the other, else the newer by
    // the stamps.
    auto laterKept = [](const FieldState& one, const FieldState& other) {
        if (madeOver(one, other) || madeOver(other, one))
            return madeOver(one, other);
        return overNewerThan(one, other) || (!overNewerThan(other, one) && one.newerThan(other.stamp, other.machine));
    };
    std::vector<const FieldState*> kept;
    for (const auto& lost : lostChain(state))
        kept.push_back(lost.get());
    kept.push_back(ownLostOf(state, self));
    const FieldState* back = nullptr;
    for (const FieldState* one : kept)
        if (one && later(*one) && (!back || laterKept(*one, *back)))
            back = one;
    return back;
}

/// The changes kept beside another, as a column keeps them (a JSON object): the newest's value, stamp, maker and
/// order, and the next older's under "l" (which a build that keeps one a field passes over).
std::string lostColumn(const FieldState& state)
{
    Json column;
    auto chain = lostChain(state);
    for (auto kept = chain.rbegin(); kept != chain.rend(); ++kept) {
        auto one = Json::parse(ownLostColumn(**kept));
        one["m"] = (*kept)->machine;
        if (!column.is_null())
            one["l"] = std::move(column);
        column = std::move(one);
    }
    return column.dump();
}

/// The changes kept beside another a column keeps, the newest first (none where it is empty or damaged).
std::shared_ptr<const FieldState> readLost(const Statement& row, int column)
{
    if (row.columnIsNull(column))
        return nullptr;
    auto kept = Json::parse(row.column(column, AttributeType::text).asText(), nullptr, false);
    std::vector<std::shared_ptr<FieldState>> chain;
    for (const Json* at = &kept; chain.size() < lostKept && at->is_object(); at = &at->at("l")) {
        if (!at->contains("m") || !(*at)["m"].is_string() || (*at)["m"].get<std::string>().empty())
            break;
        auto one = keptChangeOf(*at, (*at)["m"].get<std::string>());
        if (!one)
            break;
        chain.push_back(std::move(one));
        if (!at->contains("l"))
            break;
    }
    for (std::size_t i = chain.size(); i-- > 1;)
        chain[i - 1]->lost = chain[i];
    return chain.empty() ? nullptr : chain.front();
}

/// A value of the entity's field kept here (as JSON text), checked as a record's change of it is: none where it is not
/// one the field can hold.
std::optional<Json> keptValue(const EntityDescription& entity, const std::string& field, const std::string& text)
{
    auto value = Json::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    if (const auto* attribute = entity.attribute(field)) {
        auto decoded = decode(value);
        if (!decoded || attribute->coerce(*decoded).isError()
            || (decoded->isNull() && attribute->optionality == Optionality::required))
            return std::nullopt;
        return value;
    }
    const auto* relation = entity.relationship(field);
    if (!relation || relation->kind != RelationshipKind::toOne)
        return std::nullopt;
    if (value.is_null()
        || (value.is_object() && value.size() == 1 && value.contains("r") && value["r"].is_string()
            && isIdentity(value["r"].get<std::string>())))
        return value;
    return std::nullopt;
}

/// Stamps by machine, as a column keeps them (a JSON object): none where it is empty or damaged.
std::vector<std::pair<std::string, double>> stampsByMachine(const Statement& row, int column)
{
    std::vector<std::pair<std::string, double>> stamps;
    if (row.columnIsNull(column))
        return stamps;
    if (auto kept = Json::parse(row.column(column, AttributeType::text).asText(), nullptr, false); kept.is_object())
        for (auto& [machine, stamp] : kept.items())
            if (stamp.is_number() && std::isfinite(stamp.get<double>()))
                stamps.emplace_back(machine, stamp.get<double>());
    return stamps;
}

/// Of the earlier deletions kept beside a tombstone, what each was made over, as a column keeps it (a JSON object of
/// stamps by machine for each deletion's machine): none where it is empty or damaged, or names no deletion kept.
std::map<std::string, std::map<std::string, double>> oversByDeletion(
    const Statement& row, int column, const std::map<std::string, double>& kept)
{
    std::map<std::string, std::map<std::string, double>> overs;
    if (row.columnIsNull(column))
        return overs;
    auto json = Json::parse(row.column(column, AttributeType::text).asText(), nullptr, false);
    if (!json.is_object())
        return overs;
    for (auto& [machine, stamps] : json.items()) {
        if (!kept.contains(machine) || !stamps.is_object())
            continue;
        FieldState one;
        for (auto& [by, stamp] : stamps.items())
            if (stamp.is_number())
                one.addOver(by, stamp.get<double>());
        if (auto all = one.overs(); !all.empty())
            overs.emplace(machine, std::move(all));
    }
    return overs;
}

/// Stamps in a column that keeps them as a JSON list: none where it is empty or damaged.
std::vector<double> stampList(const Statement& row, int column)
{
    std::vector<double> stamps;
    if (row.columnIsNull(column))
        return stamps;
    if (auto kept = Json::parse(row.column(column, AttributeType::text).asText(), nullptr, false); kept.is_array())
        for (const auto& stamp : kept)
            if (stamp.is_number() && std::isfinite(stamp.get<double>()))
                stamps.push_back(stamp.get<double>());
    return stamps;
}

/// The change of another machine's a state was made over (two columns from `column`), when there is one, and those of
/// the others (`others`, a column of its own).
void readOver(const Statement& row, int column, int others, FieldState& state)
{
    if (!row.columnIsNull(column) && !row.columnIsNull(column + 1)) {
        state.overMachine = row.column(column, AttributeType::text).asText();
        state.over = row.column(column + 1, AttributeType::double64).asReal();
    }
    for (const auto& [machine, stamp] : stampsByMachine(row, others))
        state.addOver(machine, stamp);
}

/// The columns that keep what a state holds beside it, in the order `readBeside` reads them.
constexpr const char* besideColumns = "before, beforeMachine, beforeOthers, beforeOver, beneath, ownLost, lost";

/// What a state holds beside it, from the columns `besideColumns` names (from `column` on): the earlier deletions a
/// tombstone keeps with what each was made over, the changes it stands over by their stamps alone and those it keeps
/// whole of them.
void readBeside(const Statement& row, int column, FieldState& state, const std::string& self)
{
    if (!row.columnIsNull(column) && !row.columnIsNull(column + 1))
        state.before.emplace(
            row.column(column + 1, AttributeType::text).asText(), row.column(column, AttributeType::double64).asReal());
    for (const auto& [machine, stamp] : stampsByMachine(row, column + 2))
        state.before.emplace(machine, stamp);
    // What those were made over: an earlier build kept only deletions made over nothing held, and names none.
    state.beforeOver = oversByDeletion(row, column + 3, state.before);
    for (const auto& [machine, stamp] : stampsByMachine(row, column + 4))
        state.beneath.emplace(machine, stamp);
    state.ownLost = readOwnLost(row, column + 5, self);
    state.lost = readLost(row, column + 6);
}

/// The stamp a state stays above (`column`), and by machine those of the changes it stays above (`others`, where
/// kept: of a row an earlier build wrote, none).
void readAbove(const Statement& row, int column, int others, FieldState& state)
{
    state.above = optionalStamp(row, column);
    for (const auto& [machine, stamp] : stampsByMachine(row, others))
        state.aboveOf.insert_or_assign(machine, stamp);
}

/// An attribute's value, as a record carries it, as the store holds it (a real given as an integer, a double given to
/// a 32-bit float rounded); none when it cannot hold it.
std::optional<Value> heldValue(const AttributeDescription& attribute, const std::string& text)
{
    auto decoded = decode(Json::parse(text, nullptr, false));
    if (!decoded)
        return std::nullopt;
    auto held = attribute.coerce(*decoded);
    if (held.isError())
        return std::nullopt;
    return std::move(held).value();
}

/// Whether a field's value, as a record carries it, is what the model gives a new object there (for a link: none).
bool isMadeValue(const EntityDescription& entity, const std::string& field, const std::string& text)
{
    if (const auto* attribute = entity.attribute(field)) {
        auto held = heldValue(*attribute, text);
        return held && *held == attribute->defaultValue;
    }
    return Json::parse(text, nullptr, false).is_null();
}

/// Whether two values of a field, as records carry them, are one value as the store holds it.
bool sameValue(
    const EntityDescription& entity, const std::string& field, const std::string& one, const std::string& other)
{
    if (one == other)
        return true;
    const auto* attribute = entity.attribute(field);
    if (!attribute)
        return false;
    auto first = heldValue(*attribute, one);
    auto second = heldValue(*attribute, other);
    return first && second && *first == *second;
}

/// Whether a change held for a clock ahead (its record as kept) is one of an object of that kind. One naming the
/// identity as another kind is no change of the object here: refused once due, or else the object is given up for it,
/// so nothing made here is made over it.
bool ofKind(const std::string& heldRecord, const std::string& entity)
{
    auto record = Json::parse(heldRecord, nullptr, false);
    return !record.is_object() || !record.contains("e") || !record["e"].is_string() || record["e"] == entity;
}

bool isChange(const Json& change)
{
    return change.is_array() && change.size() == 3 && change[1].is_number() && change[2].is_string()
        && change[2].get_ref<const std::string&>().size() <= maxMachineLength;
}

}

bool GivenStamps::add(double stamp)
{
    if (!std::isfinite(stamp))
        return false;
    auto at = std::lower_bound(
        spans.begin(), spans.end(), stamp, [](const auto& span, double one) { return span.second < one; });
    if (at != spans.end() && at->first <= stamp)
        return false;
    spans.insert(at, { stamp, stamp });
    keepBounded();
    return true;
}

double GivenStamps::clearFrom(double stamp) const
{
    auto at = std::lower_bound(
        spans.begin(), spans.end(), stamp, [](const auto& span, double one) { return span.second < one; });
    for (; at != spans.end() && at->first <= stamp; ++at)
        stamp = std::nextafter(at->second, INFINITY);
    return stamp;
}

std::vector<std::uint8_t> GivenStamps::column() const
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(spans.size() * 16);
    for (const auto& [from, to] : spans)
        for (double stamp : { from, to }) {
            auto bits = std::bit_cast<std::uint64_t>(stamp);
            for (int i = 0; i < 8; ++i)
                bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
        }
    return bytes;
}

GivenStamps GivenStamps::fromColumn(const std::vector<std::uint8_t>& bytes)
{
    GivenStamps given;
    auto stampAt = [&](std::size_t at) {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= std::uint64_t(bytes[at + std::size_t(i)]) << (8 * i);
        return std::bit_cast<double>(bits);
    };
    for (std::size_t at = 0; at + 16 <= bytes.size(); at += 16) {
        double from = stampAt(at), to = stampAt(at + 8);
        if (std::isfinite(from) && std::isfinite(to) && from <= to)
            given.spans.emplace_back(from, to);
    }
    std::sort(given.spans.begin(), given.spans.end());
    std::vector<std::pair<double, double>> apart;
    for (const auto& span : given.spans)
        if (!apart.empty() && span.first <= apart.back().second)
            apart.back().second = std::max(apart.back().second, span.second);
        else
            apart.push_back(span);
    given.spans = std::move(apart);
    given.keepBounded();
    return given;
}

void GivenStamps::keepBounded()
{
    while (spans.size() > kept) {
        // Each gap by how far its lower span lies below the newest stamp given: the last gap counts as whole.
        const double newest = spans.back().second;
        std::size_t closest = 0;
        double least = INFINITY;
        for (std::size_t i = 0; i + 1 < spans.size(); ++i)
            if (double apart = (spans[i + 1].first - spans[i].second) / (newest - spans[i].second); apart < least) {
                least = apart;
                closest = i;
            }
        spans[closest].second = spans[closest + 1].second;
        spans.erase(spans.begin() + std::ptrdiff_t(closest) + 1);
    }
}

namespace rule {

bool beyondBound(double stamp, double crewNow)
{
    return stamp > crewNow + mirrorDriftBound;
}

namespace {

/// Two states of one stamp and maker: a machine never stamps twice alike, so only a forged line holds them.
bool sameStamp(const FieldState& one, const FieldState& other)
{
    return one.stamp == other.stamp && one.machine == other.machine;
}

}

Fate ofChange(const FieldState* here, const FieldState& incoming, double crewNow)
{
    if (beyondBound(incoming.stamp, crewNow))
        return Fate::wait;
    // Of two values given one stamp and maker, the greater is taken, whichever is read first.
    if (here && !incoming.newerThan(here->stamp, here->machine)
        && !(sameStamp(incoming, *here) && incoming.value > here->value))
        return Fate::keep;
    return Fate::take;
}

bool followsOwnChange(const FieldState& deletion, const FieldState& change)
{
    if (change.machine != deletion.machine || sameStamp(change, deletion))
        return false;
    const double earlier = std::max(change.stamp, change.replaces);
    return (earlier < deletion.replaces && !(change.after >= deletion.replaces))
        || (earlier <= deletion.after && !(change.after >= deletion.after));
}

Fate ofDeletion(const std::map<std::string, FieldState>& here, const FieldState& deletion, double crewNow)
{
    if (beyondBound(deletion.stamp, crewNow))
        return Fate::wait;
    // A change of the deletion's own stamp and maker outlives it, as it brings back an object deleted at that stamp:
    // whichever is read first. One its maker made before the deletion, stamped again below it, does not; one its maker
    // made after it by its own order (its clock set back since, following a stamp no earlier), stamped below it, does.
    for (const auto& [field, state] : here)
        if ((state.newerThan(deletion.stamp, deletion.machine) && !followsOwnChange(deletion, state)
                && !overNewerThan(deletion, state))
            || (field != deletedField && (sameStamp(state, deletion) || followsInMakersOrder(state, deletion))))
            return Fate::keep;
    return Fate::take;
}

bool bringsBack(const FieldState& tombstone, const std::vector<FieldState>& changes)
{
    return std::any_of(changes.begin(), changes.end(), [&](const FieldState& change) {
        return (!tombstone.newerThan(change.stamp, change.machine) && !followsOwnChange(tombstone, change)
                   && !overNewerThan(tombstone, change))
            || followsInMakersOrder(change, tombstone);
    });
}

std::optional<double> behindBy(const std::map<std::string, double>& lags)
{
    std::vector<double> leads;
    for (const auto& [machine, lag] : lags)
        leads.push_back(-lag);
    if (leads.size() < 2)
        return std::nullopt;
    std::sort(leads.begin(), leads.end());
    if (!(leads[0] > mirrorDriftBound))
        return std::nullopt;
    // A lesser lead below two that agree is of a stamp given before theirs (its machine stamped nothing since): a
    // lead is no more than how far this clock runs behind, so it says nothing against them.
    for (std::size_t i = 0; i + 1 < leads.size(); ++i)
        if (leads[i + 1] - leads[i] <= mirrorDriftBound)
            return leads[i];
    return std::nullopt;
}

}

namespace {

/// Whether `later` was made over `earlier` as over its maker's changes stamped up to the newest of that maker's it was
/// made over: `earlier` (and the stamp it stands in for) no later than that, and not made after its maker's clock was
/// put right following it.
bool overMakersStamps(const FieldState& later, const FieldState& earlier)
{
    double over = later.overOf(earlier.machine);
    return std::max(earlier.stamp, earlier.replaces) <= over && (earlier.stamp == over || !(earlier.after >= over));
}

/// Whether a change (or deletion) was made where `earlier` was held for a clock ahead, after it came: no stamp of
/// that machine's up to the one held, nor a restatement of one, wins over it. A change its maker made after its clock
/// was put right follows the one held in that machine's order, though stamped earlier: it is a new word, judged by
/// its stamp, even where it stands in for the stamp held. The one held is never such a word over itself, though it
/// was made after its maker's clock was put right, by less than the clock ran ahead. A change another sent on,
/// judged as its sender's word (`asSent`), is none of the stamps the sender's restatement stood in for: those are the
/// sender's own.
bool madeOver(const FieldState& later, const FieldState& earlier, bool asSent)
{
    if (later.overExactly(earlier))
        return true;
    // One its maker made after its clock was put right, held where `later` was made (or one made so before it); not
    // one made over `later` itself (over its maker's stamps up to it, or over that very change or deletion): its maker
    // read `later` first, though its clock, set behind again since, stamped it below those `later` came after. Nor one
    // made after a later put-right than any of those `later` was made over followed: its maker's clock was set back
    // again before it, so it follows them all, though stamped below them (not kept, as by an earlier build, that tells
    // nothing).
    const double followed = later.overOf(FieldState::putRightFollowed(earlier.machine));
    if (later.machine != earlier.machine && std::isfinite(earlier.after) && earlier.stamp <= earlier.after
        && earlier.stamp <= later.overOf(FieldState::sincePutRight(earlier.machine))
        && !(std::isfinite(followed) && earlier.after > followed) && !overMakersStamps(earlier, later)
        && !earlier.overExactly(later))
        return true;
    // One of the stamps its maker's restatement stood in for, where `later` won over that restatement (or took what a
    // change that did stood over): that maker's earlier word. The restatement itself, and a later one, are not; the
    // very stamp it stood in for is that word though made after an earlier put-right, as the restatement was.
    if (const double restated = later.overOf(FieldState::restatedChange(earlier.machine)); !asSent
        && earlier.stamp <= restated && earlier.replaces < restated
        && (earlier.stamp == restated || !(earlier.after >= restated)))
        return true;
    return overMakersStamps(later, earlier);
}

/// The stamp a record's change of a field, made by its writer after its clock was put right, follows (`"a"`); none:
/// less than any.
double putRightFollowedIn(const Json& record, const std::string& field)
{
    if (!record.is_object())
        return -INFINITY;
    auto since = record.find("a");
    if (since == record.end() || !since->is_object())
        return -INFINITY;
    auto found = since->find(field);
    return found != since->end() && found->is_number() ? found->get<double>() : -INFINITY;
}

/// Whether a record's change of a field (or its deletion), at `stamp`, was made by its writer after its clock was put
/// right: stamped no later than a stamp it gave before, which the record names (`"a"`).
bool madeSincePutRight(const Json& record, const std::string& field, double stamp)
{
    return stamp <= putRightFollowedIn(record, field);
}

/// Whether a change held for a clock ahead, which a third journal names as its maker's, gives way to a change (or a
/// deletion) made over a later one of that maker's so named, named by itself alone: of one machine's changes held for
/// a field the latest stands for the others, wherever they were read, so those its maker stamped before it give way
/// too, as where they were held beside it (a deletion keeps one such stamp, the latest of those held of the object
/// where it was made, of any field or of the object's deletion). A change read in its maker's own journal is no such
/// change, held or not: it is its maker's own word, judged by the stamps the later change names of that machine, as
/// where it came in time and was never held; but one that journal sends on (`"t"`, another's word named as its) is
/// still the third journal's. Its maker's own later edit over the named change is no change it was made over. The
/// very change the field keeps here (`here`, passed over so for the object's deletion), read again once due in a
/// record not held, gives way alike: else another's whole record sending it on would bring the object back.
bool heldBelowExactly(
    const DecodedRecord& record, const FieldState& later, const FieldState& earlier, const FieldState* here)
{
    const bool keptSo = here && here->stamp == earlier.stamp && here->machine == earlier.machine;
    return (record.held || keptSo) && (record.from != earlier.machine || earlier.told)
        && later.overOf(FieldState::exactly(earlier.machine)) >= earlier.stamp;
}

/// The record's change of a field (its deletion for `deletedField`), if it has one.
const FieldState* changeOf(const DecodedRecord& record, const std::string& field)
{
    if (field == deletedField)
        return record.deletion ? &*record.deletion : nullptr;
    const FieldState* found = nullptr;
    for (const auto& change : record.changes)
        if (change.field == field)
            found = &change.state;
    return found;
}

/// Whether a change was made over `earlier` as the record carrying it was read: a change a third journal names as
/// another's is that writer's word, so one made where the writer's own change was held, at that stamp or later, was
/// made over it too, as it was where both were held together and the edit gave them up.
bool madeOverAsRead(const DecodedRecord& record, const FieldState& later, const FieldState& earlier)
{
    if (madeOver(later, earlier) || heldBelowExactly(record, later, earlier, nullptr))
        return true;
    if (record.from.empty() || record.from == earlier.machine)
        return false;
    // The writer sent it on standing over its own changes up to those `later` was made over (it won there over a
    // change made over them): no earlier word of the writer's than `later`.
    if (const double over = later.overOf(record.from); std::isfinite(over) && earlier.overOf(record.from) >= over)
        return false;
    FieldState written = earlier;
    written.machine = record.from;
    return madeOver(later, written, true);
}

/// Whether a change that wins over the state held here does so by its stamp alone: newer, not made over it nor its
/// writer's later word on it.
bool overByStamp(const FieldState& here, const FieldState& incoming, double now)
{
    return rule::ofChange(&here, incoming, now) == rule::Fate::take && !madeOver(incoming, here);
}

/// Whether the winner of a record's change and the state held here for its field, both named as one machine's, is no
/// later word of that machine's, so stands over the loser by its stamp alone as over another's: the record's change
/// winning, read in a third journal that names it so; the state held winning, where the loser comes in its maker's own
/// journal after it (what is held came by another's, as its maker's journal gives its stamps in their order).
bool namedByAnother(const DecodedRecord& record, const FieldState& incoming, bool incomingWins)
{
    if (incomingWins)
        return record.from != incoming.machine;
    return incoming.machine == record.from && !record.copied && !record.held && !record.again;
}

/// The changes a state stands over by their stamps alone that a deletion was not made over, each as a change of the
/// field: one newer than the deletion keeps the object from it, though its value gave way (to a change the deletion
/// was made over, held where it was made), whatever order they were read in.
std::vector<FieldState> beneathOf(const FieldState& state, const FieldState& deletion)
{
    std::vector<FieldState> under;
    for (const auto& [machine, stamp] : state.beneath) {
        // The deletion's maker made it after its own changes up to the stamp it stands in for, and up to the one it
        // follows, made after its clock was put right: stamped below one, it is still the later word over it.
        if (machine == deletion.machine && (stamp <= deletion.replaces || stamp <= deletion.after))
            continue;
        // Nor is one of the state's own maker's that the state, its restatement, stands in for anything but the state
        // itself: its maker stamped it again below that one, and its readers drop it so (`dropRestated`).
        if (machine == state.machine && stamp <= state.replaces)
            continue;
        FieldState one { state.value, stamp, machine, true };
        auto kept = lostChain(state);
        if (state.ownLost)
            kept.push_back(state.ownLost);
        // The change kept beside the state at that very stamp is the one named: a restatement among them is that
        // restatement, not one of the stamps it stood in for.
        if (auto itself = std::find_if(kept.begin(), kept.end(),
                [&](const auto& change) { return change->machine == one.machine && change->stamp == one.stamp; });
            itself != kept.end()) {
            one.replaces = (*itself)->replaces;
            one.after = (*itself)->after;
        }
        // A stamp its maker's restatement stood in for, where the state won over that restatement too, is that
        // maker's earlier word: the restatement kept beside the state stands for it, at its own stamp (and nothing
        // does where none is kept), as where the stamp from ahead was read before its restatement.
        if (madeOver(state, one)) {
            auto restated = std::find_if(kept.begin(), kept.end(), [&](const auto& change) {
                return change->machine == one.machine && change->stamp < one.stamp
                    && beneathNames(state, one.machine, *change);
            });
            if (restated == kept.end())
                continue;
            one.stamp = (*restated)->stamp;
            one.replaces = (*restated)->replaces;
        }
        if (!madeOver(deletion, one))
            under.push_back(std::move(one));
    }
    // Another's change a restatement of its maker's fell below, which the change it stands in for stood above, is
    // kept as one it was made over alone (`exactly`, by that change's maker's name): the state came after it, whatever
    // their stamps now say, so one newer than the deletion, which the deletion was not made over, keeps the object
    // through the state, as the stamp the state stands in for did. So is one held where the edit was made, read in
    // its maker's journal (by its maker's name), that the edit was stamped above before its maker's clock was set
    // back. Not one held where an edit was made over it alone (a third journal named it its maker's), nor one the
    // edit was stamped below as it was made: the edit is the later word over it, and keeps nothing by it.
    for (const auto& [name, stamp] : state.overs()) {
        auto maker = machineOfOver(name);
        if (!maker || !std::isfinite(stamp) || !(state.replaces > stamp) || state.stamp > stamp)
            continue;
        FieldState one { state.value, stamp, *maker, true };
        if (one.machine == state.machine)
            continue;
        if (one.machine == deletion.machine && (stamp <= deletion.replaces || stamp <= deletion.after))
            continue;
        if (!madeOver(deletion, one))
            under.push_back(std::move(one));
    }
    return under;
}

/// Whether a state stands by its stamp alone over a change newer than the deletion, which it was not made over: that
/// change keeps the object, though the state itself was made over by the deletion.
bool keepsBeneath(const FieldState& state, const FieldState& deletion)
{
    return rule::bringsBack(deletion, beneathOf(state, deletion));
}

/// Adds to a deletion's judgement (`judged`, by field) the changes each state stands over by their stamps alone.
void judgeBeneath(std::map<std::string, FieldState>& judged, const std::string& field, const FieldState& state,
    const FieldState& deletion)
{
    if (field == deletedField)
        return;
    for (auto& one : beneathOf(state, deletion))
        judged.emplace(field + "\n" + one.machine, std::move(one));
}

/// A state's changes stood over that its writer's record stamps again (up to the stamp the record names for the
/// field) are that writer's earlier word: they keep nothing. The state stands over them as over a restatement it won
/// over (`restatedChange`), so another's record sent on before it read the restatement, naming them still among what
/// the state stood over by its stamp alone, keeps nothing by them either.
void dropRestated(const DecodedRecord& record, const std::string& field, FieldState& state)
{
    auto replaced = record.replaces.find(field);
    if (replaced == record.replaces.end())
        return;
    if (auto kept = state.beneath.find(record.from); kept != state.beneath.end() && kept->second <= replaced->second) {
        state.beneath.erase(kept);
        if (state.machine != record.from)
            state.addOver(FieldState::restatedChange(record.from), replaced->second);
    }
}

/// Whether the state held here is its maker's later word on a change of its own, which it stands in for: stamped again
/// since (with the stamps it replaces named), so that change, wherever it is read (a copy of its maker's journal, or
/// another machine's record sent before that machine heard of the restatement), is its earlier word. A later change of
/// its maker's carries what it stands in for, and is judged by its stamp; so is one its maker made after its clock was
/// put right (or set back) following those stamps, though it names none it stands in for (an edit over another's change
/// that won over the restatement there stands in for no stamp of its own). Of a copy, every change of the maker's up to
/// what the state here stands in for is the earlier word. So it is of a line read again (which names nothing it stands
/// in for), but for a change its maker made after its clock was put right, following those stamps (`"a"`, which a line
/// read again keeps): the stamp from ahead itself, read again once this clock was judged anew, gives way still, though
/// its maker made it after its clock was put right once before (what it follows then lies above it too). So does a
/// change its maker made after the very put-right that the stamp replaced follows (a restatement keeps that one's
/// `"a"`): of one run of stamps, and below the stamp replaced, it came before it.
bool restatedSince(const DecodedRecord& record, const FieldState* here, const FieldState& incoming)
{
    if (!here || here->machine != incoming.machine || !(incoming.stamp <= here->replaces))
        return false;
    const bool beforePutRight
        = incoming.stamp == here->replaces || !(incoming.after >= here->replaces) || here->after >= incoming.after;
    if (record.again)
        return beforePutRight;
    return record.copied || (!(incoming.replaces >= here->replaces) && beforePutRight);
}

/// Whether an incoming change is its maker's earlier word than that maker's restatement the state held here won over
/// by its stamp alone (kept beside it): an earlier restatement of the same stamp, or that stamp itself, sent on by
/// another that names nothing it stands in for. It gives way to the state as the later restatement did: taken by its
/// stamp, it would win over the state where the restatement lost, on the machines that read it after the restatement.
/// Not a change read first in its maker's own journal: there its maker's restatements name what they stand in for, so
/// one naming nothing is no restatement but its maker's own change, judged by its stamp.
bool restatedSinceKept(const DecodedRecord& record, const FieldState& here, const FieldState& incoming)
{
    auto kept = lostChain(here);
    return std::any_of(kept.begin(), kept.end(), [&](const auto& lost) {
        return !(lost->stamp == incoming.stamp && lost->machine == incoming.machine)
            && !(record.from == incoming.machine && !record.copied && !record.again)
            && restatedSince(record, lost.get(), incoming);
    });
}

/// Whether another's deletion follows, in its maker's order, the stamp that maker's restatement held here stands in
/// for: made after its maker's clock was put right following that stamp (`"a"`). One that follows no later put-right
/// than the restatement does (a restatement keeps the `"a"` of what it stamps again) came before it where it is the
/// stamp replaced itself, or where another sent it on, a copy carries it or its line is read again (naming nothing it
/// stands in for): of one run of stamps and below the stamp replaced, the deletion from ahead or an earlier
/// restatement of it. Read first in its maker's own journal, it is judged by its stamp: its maker's restatements there
/// name what they stand in for.
bool followsReplaced(const DecodedRecord& record, const FieldState& here, const FieldState& deletion)
{
    if (!(deletion.after >= here.replaces))
        return false;
    const bool namesNothing = record.from != deletion.machine || record.copied || record.again;
    return !(here.after >= deletion.after && (deletion.stamp == here.replaces || namesNothing));
}

/// A change of another machine's that wins over its maker's restatement held here (or a change that took one's
/// place), stamped no later than the stamps the state held stands in for, stands in for them too: they stay its
/// maker's earlier word, whichever of the maker's two changes is the later. A line read again names none of them (what
/// it replaces is passed over), so the change taken from it would otherwise lose again to the stamp from ahead.
void standsInAsHeld(FieldState& winner, const FieldState& here, const std::string& self)
{
    if (winner.machine == here.machine && winner.machine != self && winner.stamp <= here.replaces)
        winner.replaces = std::max(winner.replaces, here.replaces);
}

/// Whether an incoming change is its maker's earlier word than the state held here, or than a change of that maker's
/// the state won over by its stamp alone (kept beside it): its maker's later change follows it, so it is no word of
/// its maker's any more, and gives way to what that later change gave way to.
bool earlierWordThan(const FieldState& here, const FieldState& incoming)
{
    if (followsInMakersOrder(here, incoming))
        return true;
    auto kept = lostChain(here);
    return std::any_of(
        kept.begin(), kept.end(), [&](const auto& lost) { return followsInMakersOrder(*lost, incoming); });
}

/// Whether what this machine holds for a field is a later word on it than an incoming change of a record, whatever
/// their stamps say: its maker's restatement of that change (or a later change of its own over one); another's change
/// that won here over this machine's restatement of a change of its own (or over a change that did), which that
/// change, told back, does not undo; another's change that won here over its maker's later restatement by its stamp
/// alone; or a change made where that change was held for a clock ahead, after it came. The very state held is no later
/// word on itself: what the object holds here, judged again as a record (to bring back an object whose deletion gave
/// way), is that word.
bool standsIn(const DecodedRecord& record, const FieldState* here, const FieldState& incoming, const std::string& self)
{
    return here && !(here->stamp == incoming.stamp && here->machine == incoming.machine)
        && ((here->machine == self && incoming.machine == self && incoming.stamp <= here->replaces)
            || restatedSince(record, here, incoming) || restatedSinceKept(record, *here, incoming)
            || (here->machine != self && incoming.machine == self && incoming.stamp <= here->above)
            || madeOverAsRead(record, *here, incoming));
}

/// Whether a change read in a record is its stamper's own word on its clock: read in that machine's own journal in
/// this pass, not in a copy of it, a third journal or the table of held changes. A change named as another's is the
/// word of its writer alone, and taken as its stamper's by each reader it would count as the word of many.
bool witnesses(const DecodedRecord& record, const std::string& stamper)
{
    return stamper == record.from && !record.copied && !record.held;
}

/// A change that wins over another keeps the change of a third machine's that the loser was made over (unless it is
/// that machine's own): true when it changed. Of its own machine's, it keeps the one change the loser was made over
/// by that change alone (`FieldState::exactly`) where that is stamped above both it and what it stands in for: no
/// restatement of it nor any earlier word of its machine's, which that machine's stamps order, that change is one
/// its stamps do not place after it, and standing over the loser it stands over what the loser stood over; left out,
/// that change, once due, would win over it by its stamp alone and lose to the loser it lost to.
bool inheritsOver(FieldState& winner, const FieldState& loser)
{
    bool added = winner.addOversOf(loser, winner.machine);
    const auto exactly = FieldState::exactly(winner.machine);
    const double at = loser.overOf(exactly);
    if (std::isfinite(at) && at > winner.stamp && !(at <= winner.replaces))
        added = winner.addOver(exactly, at) || added;
    return added;
}

/// A change that wins over another machine's restatement (its maker's later word on the stamps of its own it stands
/// in for) stands over those stamps too (`FieldState::restatedChange`): none of them, sent on by a machine that had not
/// heard of the restatement, wins over the change anywhere, whichever of the two was read first. Unlike an edit made
/// over it, the change stands over the restatement itself by its stamp alone: its maker's restatement of it, stamped
/// below, is judged against that one by the stamps. Made over those stamps already, it stands over them all. True when
/// that is news.
bool overRestated(FieldState& winner, const FieldState& loser)
{
    return loser.machine != winner.machine && !(winner.overOf(loser.machine) >= loser.replaces)
        && winner.addOver(FieldState::restatedChange(loser.machine), loser.replaces);
}

/// What wins keeps what the loser was made over (`inheritsOver`) and, over another machine's restatement, the stamps
/// the restatement stood in for (`overRestated`): true when either is news.
bool takesOversOf(FieldState& winner, const FieldState& loser)
{
    const bool over = inheritsOver(winner, loser);
    return overRestated(winner, loser) || over;
}

/// A later change of the incoming's own maker that the state it takes the place of (`was`) stood over by its stamp
/// alone: stamped past the incoming and what it stands in for, neither made over by it nor followed by it in its
/// maker's order (made after its maker's clock was put right). Beaten by `was` and stamped past the incoming, it shows
/// the incoming won over `was` by no stamp of its own (made over it, or over what a restatement of its maker's stood
/// in for): the incoming is that maker's earlier word than the one `was` beat, which stands again once `was` goes, as
/// where `was` was never read. None where there is none; the newest where several are.
const FieldState* makersLaterBeside(const FieldState& was, const FieldState& incoming, const std::string& self)
{
    const FieldState* later = nullptr;
    auto consider = [&](const FieldState* kept) {
        if (kept && kept->machine == incoming.machine && kept->newerThan(incoming.stamp, incoming.machine)
            && !(kept->stamp <= incoming.replaces) && !madeOver(incoming, *kept)
            && !followsInMakersOrder(incoming, *kept) && (!later || kept->newerThan(later->stamp, later->machine)))
            later = kept;
    };
    for (const auto& kept : lostChain(was))
        consider(kept.get());
    consider(ownLostOf(was, self));
    return later;
}

/// The change that wins a field back from `incoming` as it takes the field: one kept beside it that lost to it by its
/// stamp alone and is newer than it now (its maker stamped it again below that one, or below a change the kept one
/// was made over: `winsBack`, judged by `asRead`, the change as its record carried it), not made over, standing over
/// it and the stamps it stands in for; or a later change of the incoming's own maker that the state it takes the
/// place of (`was`) stood over so (`makersLaterBeside`); none where none does.
std::optional<FieldState> wonBackOver(const FieldState& incoming, const std::string& self,
    const FieldState* was = nullptr, const FieldState* asRead = nullptr)
{
    const FieldState* back = winsBack(incoming, self, asRead);
    if (back && madeOver(incoming, *back))
        back = nullptr;
    if (const FieldState* later = was ? makersLaterBeside(*was, incoming, self) : nullptr;
        later && (!back || later->newerThan(back->stamp, back->machine)))
        back = later;
    if (!back)
        return std::nullopt;
    // Winning back for a change it was made over, newer than the incoming one, not by its stamp: what the incoming one
    // took in here of the changes the winner was made over (taking the place of a state that stood over the winner by
    // its stamp alone) it stands over no more, and it is kept beside the winner as its record made it, with only what
    // else it took in; else it would win the field back over the winner for what it took in of the winner.
    FieldState loser = incoming;
    if (asRead && !back->newerThan(incoming.stamp, incoming.machine)) {
        loser.overMachine.clear();
        loser.over = -INFINITY;
        loser.overAlso.clear();
        for (const auto& [name, stamp] : asRead->overs())
            loser.addOver(name, stamp);
        for (const auto& [name, stamp] : incoming.overs())
            if (!(back->overOf(name) >= stamp))
                loser.addOver(name, stamp);
    }
    FieldState winner = *back;
    takesOversOf(winner, loser);
    winner.addBeneath(loser, true);
    keepOwnLost(winner, loser, true, self);
    keepLost(winner, loser, true, self);
    return winner;
}

/// A deletion that takes the place of another machine's restatement of a deletion of its own (or stands before it)
/// keeps the stamp that restatement stood in for, named as `FieldState::restated`, as a change that wins over a
/// restatement does (`overRestated`): that machine's deletions up to it, read later (in its older line, in a copy, or
/// sent on by a machine that had not heard of the restatement), are its earlier word there too. True when that is
/// news.
bool keepsRestated(FieldState& standing, const FieldState& restatement)
{
    return restatement.machine != standing.machine && std::isfinite(restatement.replaces)
        && standing.addOver(FieldState::restated(restatement.machine), restatement.replaces);
}

/// Whether a deletion is its maker's earlier word on one of its own that its restatement stood in for, where another
/// deletion took that restatement's place (`keepsRestated`): judged as where the restatement itself is held. One its
/// maker made after its clock was put right, following that stamp, is a new word.
bool restatedBeside(const DecodedRecord& record, const FieldState& tombstone, const FieldState& deletion)
{
    FieldState restatement;
    restatement.machine = deletion.machine;
    restatement.replaces = tombstone.overOf(FieldState::restated(deletion.machine));
    return !(deletion.after >= restatement.replaces) && restatedSince(record, &restatement, deletion);
}

/// The most earlier deletions a tombstone keeps: one a machine, of the machines that deleted the object last.
constexpr std::size_t earlierDeletionsKept = 16;

/// Notes what a deletion was made over, by machine as `FieldState::overOf` names them.
void addOvers(FieldState& state, const std::map<std::string, double>& overs)
{
    for (const auto& [machine, stamp] : overs)
        state.addOver(machine, stamp);
}

/// The earlier deletions a tombstone keeps, each as a tombstone of its own with what it was made over, the newest
/// first, each keeping those older than itself.
std::vector<FieldState> earlierDeletions(const FieldState& tombstone)
{
    auto overOf = [&](const std::string& machine) {
        auto found = tombstone.beforeOver.find(machine);
        return found == tombstone.beforeOver.end() ? std::map<std::string, double>() : found->second;
    };
    std::vector<FieldState> earlier;
    for (const auto& [machine, stamp] : tombstone.before)
        if (std::isfinite(stamp)) {
            FieldState one { tombstone.value, stamp, machine, true };
            addOvers(one, overOf(machine));
            earlier.push_back(std::move(one));
        }
    std::sort(earlier.begin(), earlier.end(),
        [](const FieldState& a, const FieldState& b) { return a.newerThan(b.stamp, b.machine); });
    for (auto& one : earlier)
        for (const auto& [machine, stamp] : tombstone.before)
            if (one.newerThan(stamp, machine)) {
                one.before.emplace(machine, stamp);
                if (auto over = overOf(machine); !over.empty())
                    one.beforeOver.emplace(machine, std::move(over));
            }
    return earlier;
}

/// Keeps no more earlier deletions beside a tombstone than it may: past the bound, the oldest go (a later deletion of
/// their object stood before them), with what they were made over.
void keepEarlierBounded(FieldState& tombstone)
{
    keepNewest(tombstone.before, earlierDeletionsKept);
    std::erase_if(tombstone.beforeOver, [&](const auto& one) { return !tombstone.before.contains(one.first); });
}

/// Whether a deletion is its maker's restatement of the one of its own stamped `stamp` (stamped again, earlier,
/// standing in for it or a later one): that maker's later word on it, which takes its place wherever either is kept.
bool restatesDeletion(const FieldState& deletion, const std::string& machine, double stamp)
{
    return deletion.machine == machine && deletion.stamp < stamp && deletion.replaces >= stamp;
}

/// Keeps beside a tombstone a deletion of its machine's, with what it was made over, where it is that machine's newest
/// there (the same deletion read again keeps what it was made over where it was read before, and what it names now):
/// true when that is news.
bool keepBeside(FieldState& tombstone, const FieldState& deletion)
{
    if (!std::isfinite(deletion.stamp))
        return false;
    auto [kept, made] = tombstone.before.try_emplace(deletion.machine, deletion.stamp);
    // Its maker's restatement of the one kept (stamped again, earlier, standing in for it or a later one) is that
    // maker's later word: it takes that one's place, as it takes the place of the deletion held itself, so the object
    // is judged against it once the tombstone gives way, as where the restatement was read before the tombstone.
    const bool restates = !made && restatesDeletion(deletion, deletion.machine, kept->second);
    if (!made && deletion.stamp < kept->second && !restates)
        return false;
    bool news = made || deletion.stamp != kept->second;
    kept->second = deletion.stamp;
    FieldState overs;
    if (!news)
        if (auto was = tombstone.beforeOver.find(deletion.machine); was != tombstone.beforeOver.end())
            addOvers(overs, was->second);
    news = overs.addOversOf(deletion) || news;
    if (overs.overs().empty())
        tombstone.beforeOver.erase(deletion.machine);
    else
        tombstone.beforeOver[deletion.machine] = overs.overs();
    keepEarlierBounded(tombstone);
    return news && tombstone.before.contains(deletion.machine);
}

/// Puts into a deletion record the earlier deletion of the writer's own that the tombstone keeps beside it, with what
/// that was made over ("p", and "o" and "v" under `earlierDeletionField`; older builds pass them over): written whole,
/// the journal would name the later deletion alone, and a machine that never read the line that journaled the earlier
/// one would keep the object for a change made over the later one. Only the writer's own: each machine's journal
/// carries its own deletions, and a reader takes none named as another's there.
void putKeptBeside(Json& record, const FieldState& tombstone, const std::string& self)
{
    auto kept = tombstone.before.find(self);
    if (kept == tombstone.before.end() || !std::isfinite(kept->second))
        return;
    record["p"] = Json::array({ kept->second, self });
    FieldState overs;
    if (auto found = tombstone.beforeOver.find(self); found != tombstone.beforeOver.end())
        addOvers(overs, found->second);
    if (!overs.overMachine.empty())
        record["o"][earlierDeletionField] = Json::array({ overs.over, overs.overMachine });
    if (!overs.overAlso.empty())
        record["v"][earlierDeletionField] = overs.overAlso;
}

/// Keeps beside a tombstone an earlier deletion of the object (not made void), with what it was made over, when it is
/// its machine's newest such: true when it does.
bool keepEarlier(FieldState& tombstone, const FieldState& deletion)
{
    if (!(deletion.stamp > 0) || !tombstone.newerThan(deletion.stamp, deletion.machine))
        return false;
    return keepBeside(tombstone, deletion);
}

/// A deletion kept beside the tombstone, as that restatement where its maker stamped it again below the stamp the
/// tombstone names it stood in for: it stands in for that stamp again, as where it was never kept beside, so what its
/// maker made before it (up to that stamp) gives way to it on every machine, and it is told on so.
FieldState asRestatedBeside(const FieldState& earlier, const FieldState& tombstone)
{
    FieldState deletion = earlier;
    if (const double restated = tombstone.overOf(FieldState::restated(earlier.machine)); restated > earlier.stamp)
        deletion.replaces = std::max(deletion.replaces, restated);
    return deletion;
}

/// Of the deletions kept beside the object (`earlier`, the newest first), the newest, where newer than the tombstone,
/// takes its place, keeping it beside and what it was made over (over another's restatement, what that stood in for),
/// as where it was read after the tombstone: true where it does.
bool newestEarlierStands(FieldState& tombstone, const std::vector<FieldState>& earlier)
{
    if (earlier.empty() || !earlier.front().newerThan(tombstone.stamp, tombstone.machine))
        return false;
    FieldState standing = asRestatedBeside(earlier.front(), tombstone);
    standing.value = tombstone.value;
    inheritsOver(standing, tombstone);
    keepsRestated(standing, tombstone);
    keepEarlier(standing, tombstone);
    tombstone = std::move(standing);
    return true;
}

/// Of the deletions kept beside a tombstone that a change made over it (or its being void) keeps from the object, the
/// newest that deletes the object as it would hold its fields (`states`, those `taking` over them): nothing of it newer
/// than that deletion, but what that deletion was made over (what such a field stands over by its stamp alone may be),
/// nor made over it, as where that deletion is read last. Standing in the place of another's restatement of a
/// deletion, it keeps the stamp that stood in for: that stamp, read again or sent on by another, is its maker's earlier
/// word still. None where each gives way.
std::optional<FieldState> earlierDeletionStands(const std::map<std::string, FieldState>& states,
    const std::map<std::string, FieldState>& taking, const FieldState& tombstone, double now)
{
    std::map<std::string, FieldState> judged;
    for (const auto& [field, state] : states)
        if (field != deletedField)
            judged.insert_or_assign(field, state);
    for (const auto& [field, state] : taking)
        judged.insert_or_assign(field, state);
    for (auto& earlier : earlierDeletions(tombstone)) {
        FieldState judging = asRestatedBeside(earlier, tombstone);
        std::map<std::string, FieldState> byEarlier;
        for (const auto& [field, state] : judged) {
            if (!madeOver(earlier, state))
                byEarlier.emplace(field, state);
            judgeBeneath(byEarlier, field, state, judging);
        }
        if (std::none_of(judged.begin(), judged.end(), [&](const auto& here) { return madeOver(here.second, earlier); })
            && rule::ofDeletion(byEarlier, judging, now) == rule::Fate::take) {
            keepsRestated(judging, tombstone);
            return judging;
        }
    }
    return std::nullopt;
}

/// Whether another's change taken over a restatement of this machine's own would have lost to the stamp it stood in
/// for: those who took the restatement in place of that stamp passed the change over, and hear of it again only from
/// this machine.
bool winsOverRestatement(const FieldState& here, const FieldState& incoming, const std::string& self)
{
    return here.machine == self && incoming.machine != self && incoming.stamp <= here.replaces;
}

/// The stamp of this machine's own, stamped again, up to which others may have passed over changes of a field whose
/// value here won over its restatement (kept as `above` of another's state, which has no other use there): a later
/// change of another's up to it, taken here, was passed over there too.
double passedOverUpTo(const FieldState& here, const std::string& self)
{
    return here.machine == self ? here.replaces : here.above;
}

/// Notes on another's change taken over what is held here the stamp of this machine's own up to which the others may
/// have passed it over (`passedOverUpTo`), where it lies below that: true when they hear of it again from here. Not
/// where it is the very change held here already, with that stamp: it was told on as it was first taken, and a
/// restatement of it by its maker, taken again, is no news; told on each time, two machines holding each other's
/// change over their own restatements would answer each other's lines without end.
bool takesPassedOver(FieldState& incoming, const FieldState& here, const std::string& self)
{
    double upTo = passedOverUpTo(here, self);
    if (incoming.machine == self || !(incoming.stamp <= upTo))
        return false;
    bool heldAlready = incoming.stamp == here.stamp && incoming.machine == here.machine;
    incoming.above = upTo;
    return !heldAlready;
}

/// Whether what a record says of a field is taken: when newer than what is held here, or when its writer stamps
/// again, earlier, a state of its own no later than the one held here (as a machine whose clock was set back does
/// for what it stamped ahead).
bool takes(const DecodedRecord& record, const std::string& field, const FieldState* here, const FieldState& incoming,
    double now, const std::string& self)
{
    // A field this machine set last changes only for another's change, never for its own state told back by another
    // (what it holds is its latest word, though stamped again earlier). What another's journal named as this
    // machine's, and this machine took from there, is no word of its own: it is judged as the others judge it. So
    // is such a change held here for a clock ahead, once due: the others, holding it too, never give it up for this
    // machine's records, which they cannot tell from earlier ones. And so is one stamped past every stamp of its own
    // the state here holds or stands in for: no state this machine had of the field, and the others, holding that
    // state, take it by its stamp.
    if (here && here->machine == self && !here->told && incoming.machine == self && record.from != self && !record.held
        && !(incoming.stamp > here->stamp && incoming.stamp > here->replaces))
        return false;
    if (standsIn(record, here, incoming, self) || (here && earlierWordThan(*here, incoming)))
        return false;
    auto fate = rule::ofChange(here, incoming, now);
    // A change made over a third machine's newer than the other of the two wins, whatever their own stamps say: the
    // other gives way to that change, as where it is what is held.
    if (fate == rule::Fate::take && here && !madeOver(incoming, *here) && overNewerThan(*here, incoming))
        return false;
    if (fate != rule::Fate::keep)
        return fate == rule::Fate::take;
    if (here && (madeOver(incoming, *here) || followsInMakersOrder(incoming, *here)))
        return true;
    if (here && overNewerThan(incoming, *here))
        return true;
    // The writer's record is its later word on the field, whoever's change it holds there.
    auto replaced = record.replaces.find(field);
    return replaced != record.replaces.end() && here && here->machine == record.from && here->stamp <= replaced->second;
}

}

std::optional<KindClaim> DecodedRecord::kindClaim() const
{
    if (entity.empty())
        return std::nullopt;
    if (claimed)
        return KindClaim { entity, claimed->first, claimed->second };
    std::optional<KindClaim> oldest;
    auto take = [&](const FieldState& state) {
        KindClaim claim { entity, state.stamp, state.machine };
        if (!oldest || claim.before(*oldest))
            oldest = claim;
    };
    if (deletion)
        take(*deletion);
    for (const auto& change : changes)
        take(change.state);
    return oldest;
}

double DecodedRecord::ownNewest() const
{
    double newest = -INFINITY;
    auto take = [&](const FieldState& state) {
        if (state.machine == from && state.stamp > newest)
            newest = state.stamp;
    };
    if (deletion)
        take(*deletion);
    for (const auto& change : changes)
        take(change.state);
    return newest;
}

bool DecodedRecord::writersOwnEdit(const Change& change) const
{
    return sentOn && !from.empty() && change.state.machine == from && !sentOn->contains(change.field);
}

namespace {

/// The stamp of its writer's own a held record's change of a field stands in for (`"w"`); none: less than any.
double standsForIn(const Json& record, const std::string& field)
{
    if (!record.is_object())
        return -INFINITY;
    auto again = record.find("w");
    if (again == record.end() || !again->is_object())
        return -INFINITY;
    auto found = again->find(field);
    return found != again->end() && found->is_number() ? found->get<double>() : -INFINITY;
}

/// Of two changes of one stamper's for one field, each with the stamp of that stamper's own it stands in for, whether
/// `one` is its stamper's later word: standing in for the other's stamp (stamped again over it, or made over it after
/// the clock was put right), unless the other stands in for more; else, not stood in for by the other, the newer.
bool isLaterWord(const FieldState& one, double oneStandsFor, const FieldState& other, double otherStandsFor)
{
    if (other.stamp <= oneStandsFor && !(otherStandsFor >= oneStandsFor))
        return true;
    if (one.stamp <= otherStandsFor && !(oneStandsFor >= otherStandsFor))
        return false;
    return one.newerThan(other.stamp, other.machine);
}

/// Whether the writer's later record, read in its own journal, is its later word on a field over the writer's change
/// of it held here (`held`, standing in for `heldStandsFor`), so the one held gives way to it. Not where its change of
/// the field is stamped below the one held, stands in for no stamp up to it and was not made over it: a reader that
/// held nothing (both read once the stamp came near, or the journal read again from its start, or a machine new to the
/// crew) takes the one held by its stamp. So also where the record names the change as its writer's own edit (`"t"`):
/// an honest writer whose clock is set back below what it stamped stamps that again first, standing in for it, and its
/// later edits stand in for as much. What the line stands in for is judged as its writer wrote it, where it is read
/// again too (which replaces nothing by it): the writer's order of its lines is the same at every reading. The one held
/// then waits on, to be judged so once due, and every machine comes to the same value whatever it held and in whatever
/// order it read the lines. Nor where the later record names the field's change as
/// another's that is itself past the bound here (`now`): a reader that took the writer's change in time keeps it
/// until that one comes due and is judged by its stamp, so the one held waits on too, to be judged against it alike.
bool laterLineStandsOver(
    const DecodedRecord& record, const std::string& field, const FieldState& held, double heldStandsFor, double now)
{
    const FieldState* later = changeOf(record, field);
    if (later && later->machine != record.from && held.machine == record.from && rule::beyondBound(later->stamp, now))
        return false;
    if (!later || later->machine != record.from || held.machine != record.from || !(later->stamp < held.stamp))
        return true;
    auto standsForOf = [&](const std::map<std::string, double>& named) {
        auto found = named.find(field);
        return found != named.end() ? found->second : -INFINITY;
    };
    const double standsFor = std::max(standsForOf(record.replaces), standsForOf(record.replacesAsWritten));
    return standsFor >= held.stamp || isLaterWord(*later, standsFor, held, heldStandsFor) || madeOver(*later, held);
}

/// Of two records of one object held whole from one journal, their newest change the same (a change of another's they
/// both carry, or both send on), whether `one` is its writer's later word on the object: the later word on a field
/// they both name one machine's change of (`isLaterWord`), and the earlier on none. Neither is where they name the
/// same changes.
bool isLaterRecord(const DecodedRecord& one, const Json& oneJson, const DecodedRecord& other, const Json& otherJson)
{
    bool later = false;
    for (const auto& change : one.changes) {
        const FieldState* theirs = changeOf(other, change.field);
        if (!theirs || theirs->machine != change.state.machine || theirs->stamp == change.state.stamp)
            continue;
        if (!isLaterWord(
                change.state, standsForIn(oneJson, change.field), *theirs, standsForIn(otherJson, change.field)))
            return false;
        later = true;
    }
    return later;
}

/// The record as a journal line carries it, with the stamps of its writer's own each change stands in for and what
/// each was made over: a change held for a clock ahead is judged once due as it would have been when read.
Json recordJson(const DecodedRecord& record)
{
    Json json { { "g", record.identity } };
    if (!record.entity.empty())
        json["e"] = record.entity;
    if (record.claimed)
        json["c"] = Json::array({ record.claimed->first, record.claimed->second });
    Json replaced = Json::object();
    OrderOf order;
    if (record.deletion) {
        json["x"] = Json::array({ record.deletion->stamp, record.deletion->machine });
        if (std::isfinite(record.deletion->replaces))
            replaced[deletedField] = record.deletion->replaces;
        order.add(deletedField, *record.deletion);
    }
    // A deletion carries the changes that wait with it, if any.
    if (!record.deletion || !record.changes.empty()) {
        Json fields = Json::object();
        for (const auto& change : record.changes) {
            fields[change.field] = Json::array({ change.value, change.state.stamp, change.state.machine });
            if (std::isfinite(change.state.replaces))
                replaced[change.field] = change.state.replaces;
            order.add(change.field, change.state);
        }
        json["f"] = std::move(fields);
    }
    if (!replaced.empty())
        json["w"] = std::move(replaced);
    if (record.sentOn) {
        Json sentOn = Json::array();
        for (const auto& change : record.changes)
            if (record.sentOn->contains(change.field))
                sentOn.push_back(change.field);
        json["t"] = std::move(sentOn);
    }
    order.putInto(json);
    return json;
}

}

namespace {

/// The changes a record's fields hold, each stamp and value checked before anything of the record is applied.
std::optional<Refusal> decodeChanges(const EntityDescription& entity, const Json& fields, DecodedRecord& record)
{
    for (auto& [field, change] : fields.items()) {
        if (!isChange(change))
            continue;
        double stamp = change[1].get<double>();
        if (!std::isfinite(stamp))
            return Refusal { "a change stamped at no time", record.identity + "." + field };
        const Json& value = change[0];
        if (const auto* attribute = entity.attribute(field)) {
            auto decoded = decode(value);
            if (!decoded || attribute->coerce(*decoded).isError()
                || (decoded->isNull() && attribute->optionality == Optionality::required))
                return Refusal { fmt::format("a value {} cannot hold", field), record.identity };
        } else if (const auto* relation = entity.relationship(field);
                   relation && relation->kind == RelationshipKind::toOne) {
            bool link = value.is_object() && value.size() == 1 && value.contains("r") && value["r"].is_string()
                && isIdentity(value["r"].get<std::string>());
            if (!link && !value.is_null())
                return Refusal { fmt::format("a link {} cannot hold", field), record.identity };
        } else {
            continue;
        }
        record.changes.push_back(
            { field, FieldState { value.dump(), stamp, change[2].get<std::string>(), true }, value });
    }
    return std::nullopt;
}

}

std::variant<DecodedRecord, Refusal, std::string> decodeRecord(
    const Model& model, const std::string& machine, const Json& json)
{
    if (!json.contains("g") || !json["g"].is_string() || !isIdentity(json["g"].get<std::string>()))
        return Refusal { "a record without a valid identity", {} };
    DecodedRecord record;
    record.from = machine;
    record.identity = json["g"].get<std::string>();
    const EntityDescription* entity = nullptr;
    if (json.contains("e")) {
        if (!json["e"].is_string())
            return Refusal { "a record of no kind", record.identity };
        entity = model.entity(json["e"].get<std::string>());
        if (!entity)
            return shownName(json["e"].get<std::string>()); // A kind a later build added: passed over.
        record.entity = entity->name();
    }
    if (auto claimed = json.find("c"); claimed != json.end() && claimed->is_array() && claimed->size() == 2
        && (*claimed)[0].is_number() && std::isfinite((*claimed)[0].get<double>()) && (*claimed)[1].is_string()
        && (*claimed)[1].get_ref<const std::string&>().size() <= maxMachineLength)
        record.claimed = std::pair { (*claimed)[0].get<double>(), (*claimed)[1].get<std::string>() };
    // What the writer stamps again: the stamp of its own each field (or the deletion) held before.
    if (auto again = json.find("w"); again != json.end() && again->is_object())
        for (auto& [field, stamp] : again->items())
            if (stamp.is_number() && std::isfinite(stamp.get<double>()))
                record.replaces[field] = stamp.get<double>();
    // What changes of another machine's, held where they were made for a clock ahead, each field's change was made
    // over (a machine's name, or the name one change alone is kept under).
    const std::size_t maxOverLength = FieldState::exactly(std::string(maxMachineLength, ' ')).size();
    std::map<std::string, std::pair<double, std::string>> over;
    if (auto held = json.find("o"); held != json.end() && held->is_object())
        for (auto& [field, change] : held->items())
            if (change.is_array() && change.size() == 2 && change[0].is_number()
                && std::isfinite(change[0].get<double>()) && change[1].is_string()
                && change[1].get_ref<const std::string&>().size() <= maxOverLength)
                over[field] = { change[0].get<double>(), change[1].get<std::string>() };
    // Stamps by field and machine (a name no longer than `longest`), as the record carries them under `key`.
    auto byFieldAndMachine = [&](const char* key, std::size_t longest) {
        std::map<std::string, std::vector<std::pair<std::string, double>>> read;
        if (auto kept = json.find(key); kept != json.end() && kept->is_object())
            for (auto& [field, machines] : kept->items())
                if (machines.is_object())
                    for (auto& [by, stamp] : machines.items())
                        if (stamp.is_number() && std::isfinite(stamp.get<double>()) && !by.empty()
                            && by.size() <= longest)
                            read[field].emplace_back(by, stamp.get<double>());
        return read;
    };
    // And those of other machines', by field and machine.
    auto overAlso = byFieldAndMachine("v", maxOverLength);
    // What stamp of its maker's from before its clock was put right each field's change follows.
    std::map<std::string, double> after;
    if (auto since = json.find("a"); since != json.end() && since->is_object())
        for (auto& [field, stamp] : since->items())
            if (stamp.is_number() && std::isfinite(stamp.get<double>()))
                after[field] = stamp.get<double>();
    // By field and machine, the newest change each field's change stands over by its stamp alone: a journal written
    // whole names only the winner of a field, and the change it won over still keeps the object from a deletion.
    auto beneath = byFieldAndMachine("b", maxMachineLength);
    // A change of its writer's own stamped again keeps the stamp it stands in for, which places it against a change
    // made over one of them; one made since its clock was put right, the stamp it follows.
    auto readOverAndAgain = [&]() {
        // Which of the changes named as the writer's it sends on, where the record says (of its own fields alone).
        if (auto sent = json.find("t"); sent != json.end() && sent->is_array()) {
            record.sentOn.emplace();
            for (const auto& field : *sent)
                if (field.is_string()
                    && std::any_of(record.changes.begin(), record.changes.end(),
                        [&](const auto& change) { return change.field == field.get_ref<const std::string&>(); }))
                    record.sentOn->insert(field.get<std::string>());
            // Named as the journal's machine's and sent on, it is none of that machine's own: read back in its own
            // journal (its store lost), it is what another told it still.
            for (auto& change : record.changes)
                if (change.state.machine == machine && record.sentOn->contains(change.field))
                    change.state.told = true;
        }
        auto own = [&](const std::string& field, FieldState& state) {
            // What a change follows of its maker's clock put right is said of it wherever it is sent on (a record
            // names it for each change it holds): read only in its maker's own journal, a reader that took the change
            // first where another sent it on would judge it made over a deletion stamped past it from ahead, where
            // every other reader judges it the new word it is.
            if (auto since = after.find(field); since != after.end())
                state.after = since->second;
            if (state.machine != machine)
                return;
            if (auto replaced = record.replaces.find(field); replaced != record.replaces.end())
                state.replaces = replaced->second;
        };
        auto readOver = [&](const std::string& field, FieldState& state) {
            if (auto found = over.find(field); found != over.end())
                state.addOver(found->second.second, found->second.first);
            if (auto found = overAlso.find(field); found != overAlso.end())
                for (const auto& [by, stamp] : found->second)
                    state.addOver(by, stamp);
        };
        if (record.deletion) {
            readOver(deletedField, *record.deletion);
            own(deletedField, *record.deletion);
            if (record.deletion->before.contains(machine)) {
                FieldState earlier;
                readOver(earlierDeletionField, earlier);
                if (auto overs = earlier.overs(); !overs.empty())
                    record.deletion->beforeOver[machine] = std::move(overs);
            }
        }
        for (auto& change : record.changes) {
            readOver(change.field, change.state);
            own(change.field, change.state);
            // Trimmed as it is read, so a line naming many machines costs no more than one naming a few. A change
            // its own machine's journal carries stands over none of that machine's: they are its earlier word. One a
            // third journal names is no word of that machine's, and may stand over its own changes stamped before
            // it by its stamp (never over its own stamp: that is the change itself); so may one that machine's
            // record says it sends on.
            const bool namedByAnother
                = machine != change.state.machine || (record.sentOn && record.sentOn->contains(change.field));
            if (auto found = beneath.find(change.field); found != beneath.end())
                for (const auto& [by, stamp] : found->second)
                    if (by != change.state.machine || (namedByAnother && stamp < change.state.stamp)) {
                        change.state.beneath.insert_or_assign(by, stamp);
                        keepNewest(change.state.beneath, FieldState::beneathKept);
                    }
        }
    };
    if (auto gone = json.find("x"); gone != json.end()) {
        if (!gone->is_array() || gone->size() != 2 || !(*gone)[0].is_number() || !(*gone)[1].is_string()
            || (*gone)[1].get_ref<const std::string&>().size() > maxMachineLength)
            return Refusal { "a deletion without its stamp", record.identity };
        double stamp = (*gone)[0].get<double>();
        if (!std::isfinite(stamp))
            return Refusal { "a deletion stamped at no time", record.identity };
        record.deletion
            = FieldState { entity ? Json(entity->name()).dump() : "null", stamp, (*gone)[1].get<std::string>(), true };
        // An earlier deletion of the writer's own kept beside it ("p"), as its journal written whole names it: one of
        // another's, or no earlier than this one, is none.
        if (auto kept = json.find("p"); kept != json.end() && kept->is_array() && kept->size() == 2
            && (*kept)[0].is_number() && std::isfinite((*kept)[0].get<double>()) && (*kept)[1].is_string()
            && (*kept)[1].get_ref<const std::string&>() == machine
            && record.deletion->newerThan((*kept)[0].get<double>(), machine))
            record.deletion->before[machine] = (*kept)[0].get<double>();
        // What the object held when it went, beside its deletion in a rewritten journal: read where it is sound.
        if (auto fields = json.find("f"); entity && fields != json.end() && fields->is_object())
            if (decodeChanges(*entity, *fields, record))
                record.changes.clear();
        readOverAndAgain();
        return record;
    }
    auto fields = json.find("f");
    if (!entity || fields == json.end() || !fields->is_object())
        return Refusal { "a record without its kind or fields", record.identity };
    if (auto refused = decodeChanges(*entity, *fields, record))
        return *refused;
    readOverAndAgain();
    if (auto since = after.find(deletedField); since != after.end() && record.replaces.contains(deletedField))
        record.deletionAfter = since->second;
    return record;
}

DecodedLine decodeLine(const Model& model, const std::string& machine, std::string_view text)
{
    DecodedLine decoded;
    if (auto unbounded = unboundedBecause(text); !unbounded.empty()) {
        decoded.refusals.push_back({ unbounded, fmt::format("{} bytes", text.size()) });
        return decoded;
    }
    auto line = Json::parse(text, nullptr, false);
    if (line.is_discarded()) {
        decoded.refusals.push_back({ "a line that does not parse", fmt::format("{} bytes", text.size()) });
        return decoded;
    }
    if (line.is_object() && line.contains("h")) {
        if (const auto& h = line["h"]; h.is_object()) {
            if (h.contains("n") && h["n"].is_string())
                decoded.headerName = shownName(h["n"].get<std::string>());
            if (h.contains("m") && h["m"].is_string())
                decoded.headerMachine = h["m"].get<std::string>();
            if (h.contains("g") && h["g"].is_string())
                decoded.headerGeneration = h["g"].get<std::string>();
            if (h.contains("b") && h["b"].is_number_unsigned() && h["b"].get<std::uint64_t>() > 0)
                decoded.headerBase = h["b"].get<std::uint64_t>();
        }
        return decoded;
    }
    if (!line.is_object() || !line.contains("r") || !line["r"].is_array()) {
        decoded.refusals.push_back({ "a line that holds no records", {} });
        return decoded;
    }
    // What the writer states of other machines' clocks: how far past its own their changes it holds were stamped. A
    // line that names no writer, or another machine as its writer (copied from that one's journal, or written in its
    // name), states nothing for the machine whose journal carries it: counted so, one writer's word would count as two
    // machines'.
    auto writer = line.find("m");
    bool writersOwn = writer != line.end() && writer->is_string() && writer->get_ref<const std::string&>() == machine;
    if (auto leads = line.find("k"); writersOwn && leads != line.end() && leads->is_object())
        for (auto& [machine, lead] : leads->items())
            if (machine.size() <= maxMachineLength && lead.is_number() && std::isfinite(lead.get<double>()))
                decoded.clockLeads[machine] = lead.get<double>();
    if (auto stamps = line.find("s"); writersOwn && stamps != line.end() && stamps->is_object())
        for (auto& [machine, stamp] : stamps->items())
            if (machine.size() <= maxMachineLength && stamp.is_number() && std::isfinite(stamp.get<double>()))
                decoded.clockStamps[machine] = stamp.get<double>();
    // Its word that its user set its clock back since its stamp named, with how far where known.
    if (auto setBack = line.find("u"); writersOwn && setBack != line.end() && setBack->is_array()
        && (setBack->size() == 1 || setBack->size() == 2) && (*setBack)[0].is_number()
        && std::isfinite((*setBack)[0].get<double>())) {
        double by = setBack->size() == 2 && (*setBack)[1].is_number() ? (*setBack)[1].get<double>() : INFINITY;
        if (by >= 0 && (setBack->size() == 1 || std::isfinite(by)))
            decoded.setBack = std::pair { (*setBack)[0].get<double>(), by };
    }
    // Its word that the crew's stamps set its clock on as it wrote the line, and by how far.
    if (auto setOn = line.find("n"); writersOwn && setOn != line.end() && setOn->is_number()
        && std::isfinite(setOn->get<double>()) && setOn->get<double>() > 0)
        decoded.setOn = setOn->get<double>();
    for (auto& json : line["r"]) {
        if (!json.is_object()) {
            decoded.refusals.push_back({ "a record that is not one", {} });
            continue;
        }
        auto record = decodeRecord(model, machine, json);
        if (auto* taken = std::get_if<DecodedRecord>(&record)) {
            // An earlier deletion kept beside the one a line carries is its writer's own word: a line naming another
            // writer, or none (copied from another's journal under its name), keeps none for the journal's machine.
            if (taken->deletion && !writersOwn) {
                taken->deletion->before.clear();
                taken->deletion->beforeOver.clear();
            }
            decoded.records.push_back(std::move(*taken));
        } else if (auto* refusal = std::get_if<Refusal>(&record))
            decoded.refusals.push_back(std::move(*refusal));
        else
            decoded.unknownKinds.push_back(std::get<std::string>(record));
    }
    return decoded;
}

namespace {

}

StoreMirror::StoreMirror(StoreConnection& connection, std::filesystem::path folder, std::string machine,
    std::string containerIdentifier, std::function<double()> clock, std::function<double()> sinceBoot)
    : m_connection(connection)
    , m_folder(std::move(folder))
    , m_machine(std::move(machine))
    , m_container(std::move(containerIdentifier))
    , m_clock(std::move(clock))
    , m_sinceBoot(std::move(sinceBoot))
{
}

double StoreMirror::bootNow() const
{
    if (m_sinceBoot)
        return m_sinceBoot();
    if (m_clock)
        return NAN;
    timespec now {};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return NAN;
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double StoreMirror::wallNow() const
{
    return m_clock ? m_clock() : pf::Date::now().secondsSince1970;
}

double StoreMirror::crewNow() const
{
    return wallNow() + m_correction;
}

double StoreMirror::stampedNow() const
{
    // Stamps given by a correction that set a clock behind on, which a start found stale, lie past the clock by as
    // much with no setting back: they are of the crew's time as that correction had it, not ahead, and what this
    // machine stamps next follows them, as a clock set on would, until the crew's time comes to them.
    double now = crewNow();
    return m_setOnForgotten > 0 ? std::max(now, wallNow() + m_setOnForgotten) : now;
}

std::optional<double> StoreMirror::nextHeldDue() const
{
    std::optional<double> next;
    // When a journal last read at `last` (by this machine's own clock) may be read so again, as the crew's time.
    auto readableFrom = [&](double last) {
        double at = last + restartInterval + m_correction;
        next = next ? std::min(*next, at) : at;
    };
    // A journal waits to be read again only while its time has not come (the pass that finds it come reads it).
    for (const auto& file : m_againWaits)
        if (auto last = m_readAgain.find(file); last != m_readAgain.end())
            readableFrom(last->second.at);
    // And a journal written anew waits to be read from its start.
    for (const auto& file : m_startOverWaits)
        if (auto last = m_restartedAt.find(file); last != m_restartedAt.end())
            readableFrom(last->second);
    // And a deletion of its own stamped again, judged against a change once this clock comes near it.
    if (!m_restatedDeletions.empty() && std::isfinite(m_restatedDue))
        next = next ? std::min(*next, m_restatedDue) : m_restatedDue;
    // What was due already when the last pass took what had come due, and is held still, is no time still to come:
    // that pass could not take it, and the next that comes does. What came due since (the pass set the clock on after
    // it looked, or the clock moved on as it ran) is owed a pass now.
    auto due = Statement::prepare(m_connection.db.get(), "SELECT min(due) FROM orv_mirror_waiting WHERE due > ?");
    if (due.isError())
        return next;
    due.value().bind(1, Value(std::min(crewNow(), m_heldTakenUpTo)));
    if (due.value().step() != SQLITE_ROW || due.value().columnIsNull(0))
        return next;
    double held = due.value().column(0, AttributeType::double64).asReal();
    return next ? std::min(*next, held) : held;
}

double StoreMirror::nextStamp()
{
    double now = crewNow();
    if (!std::isfinite(m_latest))
        m_latest = 0;
    // What was made or taken in within the bound of this clock may lie past it since the clock was set back (by its
    // user or by the crew's word), and so may a change stamped again above another's it was made over, that clock
    // ahead: the next stamp follows no stamp past the bound, whenever it was taken.
    m_latest = std::min(m_latest, stampedNow() + mirrorDriftBound);
    double stamp = now > m_latest ? now : std::nextafter(m_latest + 1e-6, INFINITY);
    // On the wall clock, the stamps of this process's stores (and its other mirrored data) follow one another.
    if (!m_clock && m_correction == 0)
        stamp = std::max(stamp, pf::nextChangeStamp());
    m_latest = stamp;
    m_ownNewest = std::max(m_ownNewest, stamp);
    noteGiven(stamp);
    return stamp;
}

void StoreMirror::noteGiven(double stamp)
{
    // Kept to tell, of a stamp another states, whether an earlier correction could have given it: the greatest are
    // the ones the next correction could give too.
    constexpr std::size_t kept = 32;
    m_givenKept = false;
    m_given.insert(stamp);
    if (m_given.size() > kept)
        m_givenKnownAbove = std::max(m_givenKnownAbove, m_given.extract(m_given.begin()).value());
    // Below the newest stamp given before the clock was last set back, a stamp is told from those by being kept.
    if (!m_setBacks.empty() && stamp <= m_setBacks.back().after) {
        auto& since = m_setBacks.back().since;
        since.insert(stamp);
        if (since.size() > kept)
            since.erase(since.begin());
    }
}

void StoreMirror::followPutRight(FieldState& own) const
{
    // Stamped past what it stamped before, a change follows it by its stamp alone.
    if (own.stamp <= m_putRightAfter)
        own.after = std::max(own.after, m_putRightAfter);
}

void StoreMirror::observe(double stamp)
{
    // Another machine's lead is taken only within the bound: this machine's stamps stay its own clock's.
    if (std::isfinite(stamp) && !rule::beyondBound(stamp, crewNow()))
        m_latest = std::max(m_latest, stamp);
}

std::filesystem::path StoreMirror::journalPath() const
{
    return m_folder / (m_machine + journalExtension);
}

pf::Result<void> StoreMirror::start()
{
    sqlite3* db = m_connection.db.get();
    for (const char* sql : {
             "CREATE TABLE IF NOT EXISTS orv_mirror_object (entity INTEGER NOT NULL, row INTEGER NOT NULL, "
             "identity TEXT NOT NULL UNIQUE, PRIMARY KEY (entity, row))",
             "CREATE TABLE IF NOT EXISTS orv_mirror_field (identity TEXT NOT NULL, field TEXT NOT NULL, value TEXT, "
             "stamp REAL NOT NULL, machine TEXT NOT NULL, applied INTEGER NOT NULL, above REAL, replaces REAL, "
             "overMachine TEXT, over REAL, overOwn REAL, after REAL, before REAL, beforeMachine TEXT, "
             "beforeOthers TEXT, overOthers TEXT, beneath TEXT, ownLost TEXT, overOwnEarlier TEXT, beforeOver TEXT, "
             "lost TEXT, aboveOthers TEXT, makersWord INTEGER, PRIMARY KEY (identity, field))",
             "CREATE TABLE IF NOT EXISTS orv_mirror_read (machine TEXT PRIMARY KEY, offset INTEGER NOT NULL)",
             "CREATE TABLE IF NOT EXISTS orv_mirror_outbox (sequence INTEGER PRIMARY KEY AUTOINCREMENT, line TEXT NOT "
             "NULL)",
             "CREATE TABLE IF NOT EXISTS orv_mirror_waiting (identity TEXT NOT NULL, field TEXT NOT NULL, machine TEXT "
             "NOT NULL, due REAL NOT NULL, record TEXT NOT NULL, stamp REAL NOT NULL, stamper TEXT NOT NULL, PRIMARY "
             "KEY (identity, field, stamper, machine))",
             "CREATE TABLE IF NOT EXISTS orv_mirror_kind (identity TEXT PRIMARY KEY, entity TEXT NOT NULL, stamp REAL "
             "NOT NULL, machine TEXT NOT NULL)",
             "CREATE TABLE IF NOT EXISTS orv_mirror_clock (name TEXT PRIMARY KEY, stamp REAL NOT NULL)",
             // By object: the stamps this machine gave its changes (`GivenStamps`).
             "CREATE TABLE IF NOT EXISTS orv_mirror_given (identity TEXT PRIMARY KEY, spans BLOB NOT NULL)",
             // By journal: where a line not yet ended begins, and how far it was looked through.
             "CREATE TABLE IF NOT EXISTS orv_mirror_searched (journal TEXT PRIMARY KEY, offset INTEGER NOT NULL, "
             "searched INTEGER NOT NULL)",
             // By journal: the stretches of long damaged lines a reading again passes over.
             "CREATE TABLE IF NOT EXISTS orv_mirror_passed (journal TEXT NOT NULL, start INTEGER NOT NULL, stop "
             "INTEGER NOT NULL, PRIMARY KEY (journal, start))",
             // By other machine: how far its stamps lagged this clock and when, what this machine stated of its
             // clock and when, and when its user was told of it (none: not known).
             "CREATE TABLE IF NOT EXISTS orv_mirror_peer (machine TEXT PRIMARY KEY, lag REAL, lagAt REAL, lead REAL, "
             "least REAL, newest REAL, statedAt REAL, toldAt REAL, lagStamp REAL, lagSetOn REAL)",
             "CREATE INDEX IF NOT EXISTS orv_mirror_waiting_due ON orv_mirror_waiting (due)",
             // The links to an object, found from its identity (only where it gives up its kind).
             "CREATE INDEX IF NOT EXISTS orv_mirror_field_link ON orv_mirror_field (value) WHERE substr(value, 1, 5) = "
             "'{\"r\":'",
             "CREATE INDEX IF NOT EXISTS orv_mirror_waiting_machine ON orv_mirror_waiting (machine)",
         }) {
        if (auto made = execute(db, sql); made.isError())
            return made;
    }
    // Records refused for the kind their identity named, kept for an older claim that may give it theirs.
    for (const char* sql : { "CREATE TABLE IF NOT EXISTS orv_mirror_refused (identity TEXT NOT NULL, entity TEXT NOT "
                             "NULL, machine TEXT NOT NULL, digest INTEGER NOT NULL, record TEXT NOT NULL, how INTEGER "
                             "NOT NULL, PRIMARY KEY (identity, entity, machine, digest))",
             "CREATE INDEX IF NOT EXISTS orv_mirror_refused_machine ON orv_mirror_refused (machine)" })
        if (auto made = execute(db, sql); made.isError())
            return made;
    // Stores mirrored by earlier builds held one change for a clock ahead per object and field, whoever stamped it, or
    // per object, field and stamper, whichever journal named it: the table is made again keyed by stamper and journal
    // too, with what it held.
    bool keyedByLess = false;
    if (auto keyed = Statement::prepare(db,
            "SELECT 1 FROM pragma_table_info('orv_mirror_waiting') WHERE name IN ('stamper', 'machine') AND pk = 0");
        !keyed.isError())
        keyedByLess = keyed.value().step() == SQLITE_ROW;
    if (keyedByLess) {
        for (const char* sql : {
                 "ALTER TABLE orv_mirror_waiting RENAME TO orv_mirror_waiting_earlier",
                 "CREATE TABLE orv_mirror_waiting (identity TEXT NOT NULL, field TEXT NOT NULL, machine TEXT NOT NULL, "
                 "due REAL NOT NULL, record TEXT NOT NULL, stamp REAL NOT NULL, stamper TEXT NOT NULL, PRIMARY KEY "
                 "(identity, field, stamper, machine))",
                 "INSERT OR REPLACE INTO orv_mirror_waiting (identity, field, machine, due, record, stamp, stamper) "
                 "SELECT identity, field, machine, due, record, stamp, stamper FROM orv_mirror_waiting_earlier",
                 "DROP TABLE orv_mirror_waiting_earlier",
                 "CREATE INDEX IF NOT EXISTS orv_mirror_waiting_due ON orv_mirror_waiting (due)",
                 "CREATE INDEX IF NOT EXISTS orv_mirror_waiting_machine ON orv_mirror_waiting (machine)",
             })
            if (auto made = execute(db, sql); made.isError())
                return made;
    }
    // Stores mirrored by earlier builds kept only where each journal was read to, not which file it was nor when it
    // was last read from its start, and of this machine's own changes not what a restatement of them stays above or
    // stands in for, nor what a change follows of a clock put right, nor the stamp a machine's lag was read from
    // and how far the crew had set that machine's clock on then (none: as before).
    for (auto [table, column] : { std::pair { "orv_mirror_read", "identity TEXT" },
             std::pair { "orv_mirror_read", "begun REAL" }, std::pair { "orv_mirror_read", "readSince INTEGER" },
             std::pair { "orv_mirror_field", "above REAL" }, std::pair { "orv_mirror_field", "replaces REAL" },
             std::pair { "orv_mirror_field", "overMachine TEXT" }, std::pair { "orv_mirror_field", "over REAL" },
             std::pair { "orv_mirror_field", "overOwn REAL" }, std::pair { "orv_mirror_field", "after REAL" },
             std::pair { "orv_mirror_field", "before REAL" }, std::pair { "orv_mirror_field", "beforeMachine TEXT" },
             std::pair { "orv_mirror_field", "beforeOthers TEXT" }, std::pair { "orv_mirror_field", "overOthers TEXT" },
             std::pair { "orv_mirror_field", "beneath TEXT" }, std::pair { "orv_mirror_field", "ownLost TEXT" },
             std::pair { "orv_mirror_field", "overOwnEarlier TEXT" },
             std::pair { "orv_mirror_field", "beforeOver TEXT" }, std::pair { "orv_mirror_field", "lost TEXT" },
             std::pair { "orv_mirror_field", "aboveOthers TEXT" },
             std::pair { "orv_mirror_field", "makersWord INTEGER" }, std::pair { "orv_mirror_peer", "lagStamp REAL" },
             std::pair { "orv_mirror_peer", "lagSetOn REAL" } }) {
        std::string name(column, std::string_view(column).find(' '));
        if (Statement::prepare(db, fmt::format("SELECT {} FROM {} LIMIT 0", name, table)).isError())
            if (auto added = execute(db, fmt::format("ALTER TABLE {} ADD COLUMN {}", table, column)); added.isError())
                return added;
    }
    struct stat folder { };
    if (::lstat(m_folder.c_str(), &folder) != 0 && errno == ENOENT)
        if (auto made = pf::createDirectories(m_folder); made.isError())
            return made;
    restoreCorrection();
    restoreWitnessed();
    restorePeers();
    restoreThirdStated();
    // How far the lines not yet ended were looked through: a start looks only past it, as the run before would have.
    if (auto searched = Statement::prepare(db, "SELECT journal, offset, searched FROM orv_mirror_searched");
        !searched.isError())
        while (searched.value().step() == SQLITE_ROW) {
            auto from = searched.value().columnInteger(1), to = searched.value().columnInteger(2);
            if (from >= 0 && to > from)
                m_searched[searched.value().column(0, AttributeType::text).asText()]
                    = { static_cast<std::uint64_t>(from), static_cast<std::uint64_t>(to) };
        }
    // And the long damaged lines read, which a reading again passes over.
    if (auto passed
        = Statement::prepare(db, "SELECT journal, start, stop FROM orv_mirror_passed ORDER BY journal, start");
        !passed.isError())
        while (passed.value().step() == SQLITE_ROW) {
            auto start = passed.value().columnInteger(1), stop = passed.value().columnInteger(2);
            auto& stretches = m_passedOver[passed.value().column(0, AttributeType::text).asText()];
            if (start >= 0 && stop > start && stretches.size() < maxPassedOver
                && (stretches.empty() || static_cast<std::uint64_t>(start) >= stretches.back().second))
                stretches.emplace_back(static_cast<std::uint64_t>(start), static_cast<std::uint64_t>(stop));
        }
    std::erase_if(m_passedOver, [](const auto& passed) { return passed.second.empty(); });
    // The clock goes on from the latest stamp this store holds that lies within the bound of it.
    if (auto latest = Statement::prepare(db, "SELECT max(stamp) FROM orv_mirror_field WHERE stamp <= ?");
        !latest.isError()) {
        latest.value().bind(1, Value(stampedNow() + mirrorDriftBound));
        if (latest.value().step() == SQLITE_ROW && !latest.value().columnIsNull(0))
            m_latest = latest.value().column(0, AttributeType::double64).asReal();
    }
    if (auto own = Statement::prepare(db, "SELECT max(stamp) FROM orv_mirror_field WHERE machine = ?");
        !own.isError()) {
        own.value().bind(1, Value(m_machine));
        if (own.value().step() == SQLITE_ROW && !own.value().columnIsNull(0))
            m_ownNewest = own.value().column(0, AttributeType::double64).asReal();
    }
    if (m_setOnForgottenUpTo == INFINITY) {
        m_setOnForgottenUpTo = m_ownNewest;
        m_clockSeenKept = false;
    }
    // What the correction in effect gave before the program started, as it was kept for the machine's start; not
    // known where none was (none given, where the store holds no stamp of its own).
    m_givenKnownAbove = std::isfinite(m_ownNewest) ? INFINITY : -INFINITY;
    {
        auto stored = keptForThisStart("given", "givenBootedAt");
        if (auto known = stored.find("givenKnownAbove"); known != stored.end()) {
            m_givenKnownAbove = known->second;
            for (std::size_t at = 0;; ++at) {
                auto stamp = stored.find(fmt::format("given{}", at));
                if (stamp == stored.end())
                    break;
                m_given.insert(stamp->second);
            }
        }
    }
    if (auto putRight = Statement::prepare(db, "SELECT stamp FROM orv_mirror_clock WHERE name = 'putRightAfter'");
        !putRight.isError() && putRight.value().step() == SQLITE_ROW)
        m_putRightAfter = putRight.value().column(0, AttributeType::double64).asReal();
    if (auto reread = Statement::prepare(db, "SELECT 1 FROM orv_mirror_clock WHERE name = 'rereadAll'");
        !reread.isError() && reread.value().step() == SQLITE_ROW)
        m_rereadAll = m_rereadAllKept = true;
    {
        auto kept = namesKept(restatedGoneRow);
        m_restatedDeletions.insert(kept.begin(), kept.end());
        if (!kept.empty())
            m_restatedDue = -INFINITY;
        m_restatedDeletionsKept = std::move(kept);
    }
    {
        auto kept = namesKept(againOnReturnRow);
        m_againOnReturn.insert(kept.begin(), kept.end());
        m_againOnReturnKept = std::move(kept);
    }
    {
        std::map<std::string, double> seen;
        if (auto rows = Statement::prepare(db,
                "SELECT name, stamp FROM orv_mirror_clock WHERE name IN ('bootedAt', 'setBackAfter', 'setBackBy', "
                "'setBackStatedAfter', 'setBackStatedBy') "
                "OR name LIKE 'setBackEarlier%' OR name LIKE 'setBackGave%'");
            !rows.isError())
            while (rows.value().step() == SQLITE_ROW)
                seen[rows.value().column(0, AttributeType::text).asText()]
                    = rows.value().column(1, AttributeType::double64).asReal();
        auto valueOf = [&](const std::string& name, double otherwise) {
            auto found = seen.find(name);
            return found != seen.end() ? found->second : otherwise;
        };
        m_bootedAt = valueOf("bootedAt", m_bootedAt);
        m_setBackStated = { valueOf("setBackStatedAfter", -INFINITY), valueOf("setBackStatedBy", INFINITY) };
        // The earlier settings (an earlier build kept the latest alone), oldest first, then the latest; each set
        // back since its stamp by no less than every later one.
        for (std::size_t at = 0; seen.contains(fmt::format("setBackEarlierAfter{}", at)); ++at)
            m_setBacks.push_back({ seen[fmt::format("setBackEarlierAfter{}", at)],
                valueOf(fmt::format("setBackEarlierBy{}", at), INFINITY) });
        if (seen.contains("setBackAfter"))
            m_setBacks.push_back({ seen["setBackAfter"], valueOf("setBackBy", INFINITY) });
        for (std::size_t at = m_setBacks.size(); at-- > 1;)
            m_setBacks[at - 1].by = std::max(m_setBacks[at - 1].by, m_setBacks[at].by);
        for (std::size_t at = 0; at < m_setBacks.size(); ++at)
            for (std::size_t given = 0;; ++given) {
                auto stamp = seen.find(fmt::format("setBackGave{}_{}", at, given));
                if (stamp == seen.end())
                    break;
                m_setBacks[at].since.insert(stamp->second);
            }
    }
    // What changed while the store was not mirrored (or a kill came between a save and its journal line).
    if (auto begun = execute(db, "BEGIN IMMEDIATE"); begun.isError())
        return begun;
    std::vector<SavedRow> changed, deleted;
    const auto& entities = m_connection.model->entities();
    for (std::size_t entity = 0; entity < entities.size(); ++entity) {
        if (!m_connection.tablePresent[entity])
            continue;
        auto rows = Statement::prepare(db, fmt::format("SELECT Z_PK FROM {}", sqlName(entities[entity].name())));
        if (rows.isError())
            return rows.error();
        while (rows.value().step() == SQLITE_ROW)
            changed.push_back({ entity, rows.value().columnInteger(0), nullptr });
    }
    {
        auto mapped = Statement::prepare(db, "SELECT entity, row FROM orv_mirror_object");
        if (mapped.isError())
            return mapped.error();
        while (mapped.value().step() == SQLITE_ROW) {
            auto entity = static_cast<std::size_t>(mapped.value().columnInteger(0));
            auto row = mapped.value().columnInteger(1);
            if (entity >= entities.size())
                continue;
            auto exists = Statement::prepare(
                db, fmt::format("SELECT 1 FROM {} WHERE Z_PK = ?", sqlName(entities[entity].name())));
            if (exists.isError())
                continue;
            exists.value().bind(1, Value(row));
            if (exists.value().step() != SQLITE_ROW)
                deleted.push_back({ entity, row, nullptr });
        }
    }
    if (auto recorded = recordSave(changed, deleted); recorded.isError()) {
        // discard: the save's own failure is what is told; nothing of it was committed either way
        (void)execute(db, "ROLLBACK");
        return recorded;
    }
    if (auto committed = execute(db, "COMMIT"); committed.isError()) {
        // discard: the commit's failure is what is told; nothing of it was committed either way
        (void)execute(db, "ROLLBACK");
        return committed;
    }
    flushOutbox();
    return {};
}

std::optional<std::string> StoreMirror::identityOf(std::size_t entity, std::int64_t row)
{
    auto found = Statement::prepare(
        m_connection.db.get(), "SELECT identity FROM orv_mirror_object WHERE entity = ? AND row = ?");
    if (found.isError())
        return std::nullopt;
    found.value().bind(1, Value(static_cast<std::int64_t>(entity)));
    found.value().bind(2, Value(row));
    if (found.value().step() != SQLITE_ROW)
        return std::nullopt;
    return found.value().column(0, AttributeType::text).asText();
}

std::string StoreMirror::identityOrNew(std::size_t entity, std::int64_t row)
{
    if (auto known = identityOf(entity, row))
        return *known;
    auto identity = newIdentity();
    // discard: written in the save's transaction, which a store that cannot write fails and rolls back as a whole
    (void)execute(m_connection.db.get(), "INSERT INTO orv_mirror_object (entity, row, identity) VALUES (?, ?, ?)",
        { Value(static_cast<std::int64_t>(entity)), Value(row), Value(identity) });
    return identity;
}

bool StoreMirror::writtenElsewhere(std::size_t entity, std::int64_t row)
{
    auto found = Statement::prepare(m_connection.db.get(),
        "SELECT 1 FROM orv_mirror_field AS f JOIN orv_mirror_object AS o ON f.identity = o.identity "
        "WHERE o.entity = ? AND o.row = ? AND f.machine != ? LIMIT 1");
    if (found.isError())
        return false;
    found.value().bind(1, Value(static_cast<std::int64_t>(entity)));
    found.value().bind(2, Value(row));
    found.value().bind(3, Value(m_machine));
    return found.value().step() == SQLITE_ROW;
}

std::optional<std::pair<std::size_t, std::int64_t>> StoreMirror::rowOf(const std::string& identity)
{
    auto found
        = Statement::prepare(m_connection.db.get(), "SELECT entity, row FROM orv_mirror_object WHERE identity = ?");
    if (found.isError())
        return std::nullopt;
    found.value().bind(1, Value(identity));
    if (found.value().step() != SQLITE_ROW)
        return std::nullopt;
    return std::pair { static_cast<std::size_t>(found.value().columnInteger(0)), found.value().columnInteger(1) };
}

std::map<std::string, FieldState> StoreMirror::statesOf(const std::string& identity)
{
    std::map<std::string, FieldState> states;
    auto found = Statement::prepare(m_connection.db.get(),
        fmt::format("SELECT field, value, stamp, machine, applied, above, replaces, overMachine, over, overOwn, after, "
                    "overOthers, overOwnEarlier, {}, aboveOthers, makersWord FROM orv_mirror_field WHERE identity = ?",
            besideColumns));
    if (found.isError())
        return states;
    // What an object given up for another kind held is let go with it.
    found.value().bind(1, Value(m_import && m_import->dropped.contains(identity) ? std::string() : identity));
    while (found.value().step() == SQLITE_ROW) {
        auto& statement = found.value();
        FieldState state;
        state.value = statement.column(1, AttributeType::text).asText();
        state.stamp = statement.column(2, AttributeType::double64).asReal();
        state.machine = statement.column(3, AttributeType::text).asText();
        readApplied(statement, 4, state);
        readAbove(statement, 5, 20, state);
        state.replaces = optionalStamp(statement, 6);
        readOver(statement, 7, 11, state);
        state.overOwn = optionalStamp(statement, 9);
        state.overOwnEarlier = stampList(statement, 12);
        state.after = optionalStamp(statement, 10);
        readBeside(statement, 13, state, m_machine);
        const auto word = statement.columnIsNull(21) ? 0 : statement.columnInteger(21);
        state.makersWord = word != 0 && word != 2;
        state.writersLine = word == 2;
        states.insert_or_assign(statement.column(0, AttributeType::text).asText(), std::move(state));
    }
    if (m_import && !m_import->dropped.contains(identity)) {
        auto& shown = m_import->shown[identity];
        shown.clear();
        for (const auto& [field, state] : states)
            shown.emplace(field, std::pair { state.value, state.applied });
    }
    if (m_import) {
        if (auto pending = m_import->states.find(identity); pending != m_import->states.end())
            for (auto& [field, state] : pending->second)
                states.insert_or_assign(field, state);
    }
    return states;
}

pf::Result<void> StoreMirror::writeState(const std::string& identity, const std::string& field, const FieldState& state)
{
    auto optional = [](double stamp) { return std::isfinite(stamp) ? Value(stamp) : Value(); };
    // Of the earlier deletions kept, the newest stands in the columns an earlier build reads, the rest beside it.
    auto earlier = earlierDeletions(state);
    Json others = Json::object();
    Json beforeOver = Json::object();
    for (std::size_t i = 1; i < earlier.size(); ++i)
        others[earlier[i].machine] = earlier[i].stamp;
    for (const auto& one : earlier)
        if (auto overs = one.overs(); !overs.empty())
            beforeOver[one.machine] = overs;
    if (m_import)
        if (auto shown = m_import->shown.find(identity); shown != m_import->shown.end())
            shown->second.insert_or_assign(field, std::pair { state.value, state.applied });
    auto written = execute(m_connection.db.get(),
        "INSERT OR REPLACE INTO orv_mirror_field (identity, field, value, stamp, machine, applied, above, replaces, "
        "overMachine, over, overOwn, after, before, beforeMachine, beforeOthers, overOthers, beneath, ownLost, "
        "overOwnEarlier, beforeOver, lost, aboveOthers, makersWord) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        { Value(identity), Value(field), Value(state.value), Value(state.stamp), Value(state.machine),
            Value(appliedColumn(state)), optional(state.above), optional(state.replaces),
            state.overMachine.empty() ? Value() : Value(state.overMachine), optional(state.over),
            optional(state.overOwn), optional(state.after), earlier.empty() ? Value() : Value(earlier.front().stamp),
            earlier.empty() ? Value() : Value(earlier.front().machine), others.empty() ? Value() : Value(others.dump()),
            state.overAlso.empty() ? Value() : Value(Json(state.overAlso).dump()),
            state.beneath.empty() ? Value() : Value(Json(state.beneath).dump()),
            ownLostOf(state, m_machine) ? Value(ownLostColumn(*state.ownLost)) : Value(),
            state.overOwnEarlier.empty() ? Value() : Value(Json(state.overOwnEarlier).dump()),
            beforeOver.empty() ? Value() : Value(beforeOver.dump()), lostOf(state) ? Value(lostColumn(state)) : Value(),
            state.aboveOf.empty() ? Value() : Value(Json(state.aboveOf).dump()),
            state.makersWord        ? Value(std::int64_t(1))
                : state.writersLine ? Value(std::int64_t(2))
                                    : Value() });
    if (written.isError() || state.machine != m_machine)
        return written;
    return keepGiven(identity, state);
}

pf::Result<void> StoreMirror::keepGiven(const std::string& identity, const FieldState& state)
{
    // Every stamp it gives the object is kept, whatever its states name later: a restatement takes none of them.
    auto given = givenTo(identity);
    bool added = given.add(state.stamp);
    for (double stamp : { state.replaces, state.overOwn })
        added = given.add(stamp) || added;
    for (double earlier : state.overOwnEarlier)
        added = given.add(earlier) || added;
    if (!added)
        return {};
    return execute(m_connection.db.get(), "INSERT OR REPLACE INTO orv_mirror_given (identity, spans) VALUES (?, ?)",
        { Value(identity), Value(Bytes(given.column())) });
}

GivenStamps StoreMirror::givenTo(const std::string& identity)
{
    auto kept = Statement::prepare(m_connection.db.get(), "SELECT spans FROM orv_mirror_given WHERE identity = ?");
    if (kept.isError())
        return {};
    kept.value().bind(1, Value(identity));
    if (kept.value().step() != SQLITE_ROW || kept.value().columnIsNull(0))
        return {};
    return GivenStamps::fromColumn(kept.value().column(0, AttributeType::binary).asBytes());
}

namespace {

/// The stamps a record's deletion names as what another machine's restatement of its own deletion stood in for, the
/// deletion having taken that restatement's place (`FieldState::restated`), by that machine.
std::map<std::string, double> restatedIn(const Json& record)
{
    std::map<std::string, double> named;
    auto note = [&](const std::string& name, const Json& at) {
        if (name.size() < 2 || name[0] != '<' || name.size() > maxMachineLength + 1 || !at.is_number()
            || !std::isfinite(at.get<double>()))
            return;
        auto& kept = named.try_emplace(name.substr(1), at.get<double>()).first->second;
        kept = std::max(kept, at.get<double>());
    };
    if (!record.is_object())
        return named;
    if (auto over = record.find("o"); over != record.end() && over->is_object())
        if (auto of = over->find(deletedField);
            of != over->end() && of->is_array() && of->size() == 2 && (*of)[1].is_string())
            note((*of)[1].get<std::string>(), (*of)[0]);
    if (auto also = record.find("v"); also != record.end() && also->is_object())
        if (auto of = also->find(deletedField); of != also->end() && of->is_object())
            for (const auto& [name, at] : of->items())
                note(name, at);
    return named;
}

}

pf::Result<void> StoreMirror::madeOverHeld(
    const std::string& identity, const std::string& entity, const std::string& field, FieldState& own)
{
    // A change held here for a clock ahead came before this edit: the edit is the later word on the field, on every
    // machine and whenever the held one comes due, though stamped earlier. So is it over the object's deletion held
    // here (the object stays for it), and over the field's change in a record of the whole object held here (made
    // here meanwhile from another's record), which stays held for its other fields; so too over the field's change a
    // held deletion carries, sent on with the object's fields as its writer held them. A change read in its stamper's
    // own journal is named with every stamp of that machine's up to it; one another journal names as its (as this
    // machine's among them) is that writer's word, no stamp its machine gave, whose later changes naming it so would
    // set below the edit: it is named by itself alone, the very change the edit was made over.
    sqlite3* db = m_connection.db.get();
    // Names the field's change of a held record, made by `by` at `stamp` and read in `reader`'s journal: whether it
    // named one.
    auto name = [&](const Json& change, const std::string& by, const std::string& reader, double stamp,
                    const std::string& ofField) {
        if (by == reader && by != m_machine) {
            // A restatement held stands in for the stamp it replaced: the edit is made over that one too, so
            // neither it once due nor its maker's next restatement of the same change wins over the edit.
            own.addOver(by, std::max(stamp, standsForIn(change, ofField)));
            // One its maker made after its clock was put right follows stamps of its maker's above it: it is
            // named as such, or no other machine would take the edit for one made over it.
            if (madeSincePutRight(change, ofField, stamp))
                own.addOverSincePutRight(by, stamp, putRightFollowedIn(change, ofField));
        } else if (by != reader) {
            own.addOver(FieldState::exactly(by), stamp);
            // A deletion held that took the place of a machine's restatement of its own deletion names the stamp that
            // restatement stood in for: that machine's deletions up to it are its earlier word, given up to the one
            // held, so to the edit too. Read again once due, the stamp from ahead keeps the object from nobody.
            if (ofField == deletedField)
                for (const auto& [machine, upTo] : restatedIn(change))
                    own.addOver(FieldState::restatedChange(machine), upTo);
        } else {
            return false;
        }
        if (ofField != deletedField)
            staysAboveHeldBeneath(own, change, field, m_machine, reader);
        return true;
    };
    // The held deletions that carry the field's change, each with the journal it was read in: named once the
    // deletions are given up as before, so what the edit gives up of them is as it was.
    std::vector<std::pair<Json, std::string>> carried;
    for (const auto& overField : { field, std::string(deletedField), std::string(wholeRecord) }) {
        auto held = Statement::prepare(db,
            "SELECT stamper, stamp, record, machine FROM orv_mirror_waiting WHERE identity = ? AND field = ? ORDER BY "
            "stamp DESC");
        if (held.isError())
            return held.error();
        held.value().bind(1, Value(identity));
        held.value().bind(2, Value(overField));
        const bool whole = overField == wholeRecord;
        // Every machine whose change waits for the field (the one stamped furthest ahead named first).
        bool any = false;
        std::vector<std::tuple<std::string, std::string, double>> rows; // Stamper, journal read in, stamp.
        while (held.value().step() == SQLITE_ROW) {
            auto by = held.value().column(0, AttributeType::text).asText();
            double stamp = held.value().column(1, AttributeType::double64).asReal();
            auto record = held.value().column(2, AttributeType::text).asText();
            auto reader = held.value().column(3, AttributeType::text).asText();
            rows.emplace_back(by, reader, stamp);
            auto change = Json::parse(record, nullptr, false);
            if (whole) {
                if (!change.is_object() || !change.contains("f") || !change["f"].is_object()
                    || !isChange(change["f"].value(field, Json())))
                    continue;
                stamp = change["f"][field][1].get<double>();
                by = change["f"][field][2].get<std::string>();
            }
            if (!std::isfinite(stamp) || !ofKind(record, entity))
                continue;
            if (overField == deletedField && change.contains("f") && change["f"].is_object()
                && isChange(change["f"].value(field, Json())))
                carried.emplace_back(change, reader);
            any = name(change, by, reader, stamp, whole ? field : overField) || any;
        }
        if (!any || whole)
            continue;
        // A change a third journal names as another's is given up too: every machine judges it made over by the
        // edit, by the change named or by its writer's own change named as new, however it reads them.
        // So is what waits beside it, stamped before it, every slot of it (`letGoWithBeside`).
        for (const auto& [by, reader, stamp] : rows)
            if (by == reader || stamp <= own.overOf(reader) || own.overOf(FieldState::exactly(by)) == stamp)
                if (auto cleared = letGoWithBeside({ identity, overField, by, reader }); cleared.isError())
                    return cleared;
    }
    for (const auto& [change, reader] : carried)
        if (double stamp = change["f"][field][1].get<double>(); std::isfinite(stamp))
            name(change, change["f"][field][2].get<std::string>(), reader, stamp, field);
    return {};
}

pf::Result<void> StoreMirror::deletedOverHeld(
    const std::string& identity, const std::string& entity, FieldState& tombstone)
{
    // Changes to the object held here for a clock ahead came before its deletion: the deletion is the later word on
    // it, on every machine and whenever they come due, though stamped earlier. Every machine whose changes wait is
    // named (one a deletion), with the newest of them; they stay held, to be kept once due as any change passed over
    // for the deletion. As for an edit, a change another journal names as its maker's (this machine among them) is
    // named by itself alone, each change of such a record.
    auto held = Statement::prepare(m_connection.db.get(),
        "SELECT stamper, stamp, record, machine FROM orv_mirror_waiting WHERE identity = ? AND (machine != stamper OR "
        "stamper != ?) ORDER BY stamp DESC");
    if (held.isError())
        return held.error();
    held.value().bind(1, Value(identity));
    held.value().bind(2, Value(m_machine));
    // Of each maker a third journal names, the stamps of its changes named so past this deletion: one name keeps one
    // stamp, so of several (a held change of a field and a deletion held beside it, say) only the newest would be
    // made over, and the others, come due, would bring the object back over this deletion.
    std::map<std::string, std::set<double>> namedByOthers;
    while (held.value().step() == SQLITE_ROW) {
        auto text = held.value().column(2, AttributeType::text).asText();
        if (!ofKind(text, entity))
            continue;
        auto stamper = held.value().column(0, AttributeType::text).asText();
        auto reader = held.value().column(3, AttributeType::text).asText();
        if (stamper == reader && stamper != m_machine)
            tombstone.addOver(stamper, held.value().column(1, AttributeType::double64).asReal());
        // Each change of the record: its writer's own with every stamp of the writer's up to it, as an edit names it.
        auto change = Json::parse(text, nullptr, false);
        auto name = [&](const std::string& field, const Json& one) {
            if (!one.is_array() || one.size() < 2 || !one[one.size() - 2].is_number() || !one.back().is_string())
                return;
            const auto& by = one.back().get_ref<const std::string&>();
            double at = one[one.size() - 2].get<double>();
            if (by != reader) {
                tombstone.addOver(FieldState::exactly(by), at);
                if (by != m_machine && at > tombstone.stamp)
                    namedByOthers[by].insert(at);
            } else if (by != m_machine) {
                tombstone.addOver(by, std::max(at, standsForIn(change, field)));
                if (madeSincePutRight(change, field, at))
                    tombstone.addOverSincePutRight(by, at, putRightFollowedIn(change, field));
            }
        };
        if (!change.is_object())
            continue;
        if (auto gone = change.find("x"); gone != change.end())
            name(deletedField, *gone);
        if (auto fields = change.find("f"); fields != change.end() && fields->is_object())
            for (const auto& [field, one] : fields->items())
                name(field, one);
        // So are the changes a held field stands over by their stamps alone ("b"), as for a field taken here
        // (`madeAfterBeneath`): each by itself alone, as the record names it. Newer than the deletion but not named,
        // one would keep the object from it on every machine that holds it beside that field.
        if (auto beneath = change.find("b"); beneath != change.end() && beneath->is_object())
            for (const auto& [field, stamps] : beneath->items())
                if (stamps.is_object())
                    for (const auto& [by, at] : stamps.items())
                        if (by != m_machine && at.is_number())
                            tombstone.addOver(FieldState::exactly(by), at.get<double>());
    }
    // Made over each of them, as a deletion below several of one maker's changes it took is (`overEachBelow`): the
    // newest by itself, the others from the least of them to the newest of them. Not from the least to the newest of
    // all: that one may lie past any clock, and the maker's later edits, made after the deletion, would lie between.
    for (auto& [by, stamps] : namedByOthers) {
        stamps.erase(tombstone.overOf(FieldState::exactly(by)));
        if (!stamps.empty()) {
            tombstone.addOver(FieldState::eachFrom(by), *stamps.begin());
            tombstone.addOver(FieldState::eachUpTo(by), *stamps.rbegin());
        }
    }
    return {};
}

std::optional<Json> StoreMirror::wholeLine(const std::string& identity)
{
    const auto& entities = m_connection.model->entities();
    auto row = rowOf(identity);
    std::optional<Json> line;
    if (row && row->first < entities.size()) {
        line = recordOf(identity, entities[row->first].name());
    } else if (auto gone = goneRecord(identity)) {
        line = Json { { "m", m_machine }, { "r", Json::array({ std::move(*gone) }) } };
        putSetOn(*line, ownNewestIn(*line));
    }
    if (!line || !line->is_object() || !line->contains("r") || (*line)["r"].empty())
        return std::nullopt;
    return line;
}

std::optional<Json> StoreMirror::restatedDeletionLine(const std::string& identity)
{
    // Kept beside the object for the changes newer than it, the deletion stamped again goes out as the deletion it
    // is, not only as the stamp the object's record names it stood in for (which voids the deletion where it is
    // read): should what keeps the object give way to a change below the restatement, the deletion stands again on
    // every machine, as it does here.
    if (!rowOf(identity))
        return std::nullopt;
    auto gone = goneRecord(identity);
    if (!gone)
        return std::nullopt;
    Json line { { "m", m_machine }, { "r", Json::array({ std::move(*gone) }) } };
    putSetOn(line, ownNewestIn(line));
    return line;
}

pf::Result<void> StoreMirror::queueWhole(const std::string& identity)
{
    auto line = wholeLine(identity);
    if (!line)
        return {};
    auto text = line->dump();
    // The very line this machine's journal ends with, nothing queued after it, tells no reader anything: each that read
    // it took it, and each that has not will. Sent again, it is a pass answering itself (or another machine's
    // answer) without end. What it gives up here of its own held is given up as where it is sent.
    if (ownJournalEndsWith(text))
        return releaseNamedOwn(*line);
    return queueLine(*line, text);
}

bool StoreMirror::ownJournalEndsWith(const std::string& text)
{
    if (holdsAnyQueued() || ownJournalLost())
        return false;
    auto opened = pf::openPlainFile(journalPath(), O_RDONLY);
    if (opened.isError())
        return false;
    int fd = opened.value();
    auto framed = Journal::frame(text);
    struct stat info { };
    bool ends = false;
    if (::fstat(fd, &info) == 0 && static_cast<std::uint64_t>(info.st_size) >= framed.size()) {
        std::string tail(framed.size(), '\0');
        auto read = ::pread(fd, tail.data(), tail.size(), info.st_size - static_cast<off_t>(framed.size()));
        ends = read == static_cast<ssize_t>(tail.size()) && tail == framed;
    }
    ::close(fd);
    return ends;
}

bool StoreMirror::holdsAnyQueued()
{
    auto queued = Statement::prepare(m_connection.db.get(), "SELECT 1 FROM orv_mirror_outbox LIMIT 1");
    return queued.isError() || queued.value().step() == SQLITE_ROW;
}

pf::Result<void> StoreMirror::queueLine(const Json& line, const std::optional<std::string>& text)
{
    if (auto queued = execute(m_connection.db.get(), "INSERT INTO orv_mirror_outbox (line) VALUES (?)",
            { Value(text ? *text : line.dump()) });
        queued.isError())
        return queued;
    return releaseNamedOwn(line);
}

bool StoreMirror::holdsAny()
{
    auto held = Statement::prepare(m_connection.db.get(), "SELECT 1 FROM orv_mirror_waiting LIMIT 1");
    return held.isError() || held.value().step() == SQLITE_ROW;
}

pf::Result<void> StoreMirror::releaseNamedOwn(const Json& line)
{
    // What another wrote in this machine's own journal as its change, held here for a clock ahead, gives way to this
    // machine's later record of the object, as it does wherever that record is read (a line it journals, or its
    // journal written anew): for the fields it names (what a record held whole keeps of the others waits on), and for
    // its deletion. What a third journal names as this machine's is that journal's writer's word, no earlier than this
    // record wherever it is read: it stays held.
    sqlite3* db = m_connection.db.get();
    if (!line.is_object() || !line.contains("r") || !line["r"].is_array())
        return {};
    // Only held changes are given up here: where none is held, there is nothing to look up for each field.
    if (!holdsAny())
        return {};
    for (const auto& record : line["r"]) {
        if (!record.is_object() || !record.contains("g") || !record["g"].is_string())
            continue;
        const auto identity = record["g"].get<std::string>();
        std::vector<std::string> named;
        if (record.contains("f") && record["f"].is_object())
            for (const auto& [field, change] : record["f"].items())
                named.push_back(field);
        const bool fields = !named.empty();
        if (record.contains("x"))
            named.push_back(deletedField);
        // With what waits beside them, every slot of it (`letGoWithBeside`).
        for (const auto& field : named)
            if (auto released = letGoWithBeside({ identity, field, m_machine, m_machine }); released.isError())
                return released;
        if (!fields)
            continue;
        auto whole = Statement::prepare(db,
            "SELECT record FROM orv_mirror_waiting WHERE identity = ? AND field = ? AND stamper = ? AND machine = "
            "stamper");
        if (whole.isError())
            return whole.error();
        whole.value().bind(1, Value(identity));
        whole.value().bind(2, Value(wholeRecord));
        whole.value().bind(3, Value(m_machine));
        if (whole.value().step() != SQLITE_ROW)
            continue;
        auto held = Json::parse(whole.value().column(0, AttributeType::text).asText(), nullptr, false);
        if (held.is_object() && held.contains("f") && held["f"].is_object())
            for (const auto& field : named)
                held["f"].erase(field);
        auto kept = held.is_object() && held.contains("f") && held["f"].is_object() && !held["f"].empty()
            ? execute(db,
                "UPDATE orv_mirror_waiting SET record = ? WHERE identity = ? AND field = ? AND stamper = ? AND "
                "machine = stamper",
                { Value(held.dump()), Value(identity), Value(wholeRecord), Value(m_machine) })
            : execute(db,
                "DELETE FROM orv_mirror_waiting WHERE identity = ? AND field = ? AND stamper = ? AND machine = "
                "stamper",
                { Value(identity), Value(wholeRecord), Value(m_machine) });
        if (kept.isError())
            return kept;
    }
    return {};
}

std::optional<KindClaim> StoreMirror::keptClaim(const std::string& identity)
{
    auto kept = Statement::prepare(
        m_connection.db.get(), "SELECT entity, stamp, machine FROM orv_mirror_kind WHERE identity = ?");
    if (kept.isError())
        return std::nullopt;
    kept.value().bind(1, Value(identity));
    if (kept.value().step() != SQLITE_ROW)
        return std::nullopt;
    return KindClaim { kept.value().column(0, AttributeType::text).asText(),
        kept.value().column(1, AttributeType::double64).asReal(),
        kept.value().column(2, AttributeType::text).asText() };
}

std::optional<KindClaim> StoreMirror::claimOf(
    const std::string& identity, const std::shared_ptr<Object>& object, const std::map<std::string, FieldState>& states)
{
    if (m_import) {
        if (auto decided = m_import->claims.find(identity); decided != m_import->claims.end())
            return decided->second;
        if (m_import->dropped.contains(identity))
            return std::nullopt;
    }
    if (auto kept = keptClaim(identity))
        return kept;
    // Kept by an earlier build, or made here before its first record: the kind of its object (or of the one it named
    // before it was deleted), claimed by its oldest change, and kept so from now on.
    std::string kind = object ? object->entityName() : std::string();
    if (kind.empty())
        if (auto tombstone = states.find(deletedField); tombstone != states.end())
            if (auto named = Json::parse(tombstone->second.value, nullptr, false); named.is_string())
                kind = named.get<std::string>();
    if (kind.empty())
        return std::nullopt;
    KindClaim claim { kind, -INFINITY, std::string() };
    bool first = true;
    for (const auto& [field, state] : states) {
        KindClaim one { kind, state.stamp, state.machine };
        if (first || one.before(claim))
            claim = one;
        first = false;
    }
    if (m_import && !first)
        m_import->claims[identity] = claim;
    return claim;
}

void StoreMirror::putClaim(Json& record, const std::string& entity, const std::map<std::string, FieldState>& states)
{
    const std::string identity = record["g"].get<std::string>();
    auto claim = keptClaim(identity);
    if (claim && claim->entity != entity)
        claim.reset();
    if (!claim) {
        // First said here: by its oldest change, which for an object made here is its making.
        for (const auto& [field, state] : states) {
            KindClaim one { entity, state.stamp, state.machine };
            if (!claim || one.before(*claim))
                claim = one;
        }
        if (!claim)
            return;
        // discard: a claim not kept is found again from the same changes at the next record of the object
        (void)execute(m_connection.db.get(),
            "INSERT OR REPLACE INTO orv_mirror_kind (identity, entity, stamp, machine) VALUES (?, ?, ?, ?)",
            { Value(identity), Value(entity), Value(claim->stamp), Value(claim->machine) });
    }
    record["c"] = Json::array({ claim->stamp, claim->machine });
}

std::string remadeIdentity(const std::string& identity, const std::string& entity)
{
    std::uint64_t halves[2] = { 0xcbf29ce484222325ull, 0x84222325cbf29ce4ull };
    for (auto& half : halves)
        for (unsigned char c : identity + "/" + entity) {
            half ^= c;
            half *= 0x100000001b3ull;
        }
    return fmt::format("{:016x}{:016x}", halves[0], halves[1]);
}

namespace {

/// A row name's part for two machines' names: the first written with its length before it, so that no pair of names
/// reads as another.
std::string namesRowKey(const std::string& first, const std::string& second)
{
    return fmt::format("{}:{}{}", first.size(), first, second);
}

/// The two names a row name's part holds (`namesRowKey`): the first read by its length, and what follows it.
std::optional<std::pair<std::string, std::string>> namesInRowKey(std::string_view rest)
{
    auto colon = rest.find(':');
    std::size_t length = 0;
    if (colon == std::string_view::npos
        || std::from_chars(rest.data(), rest.data() + colon, length).ptr != rest.data() + colon || length == 0
        || length >= rest.size() - colon - 1)
        return std::nullopt;
    return std::pair { std::string(rest.substr(colon + 1, length)), std::string(rest.substr(colon + 1 + length)) };
}

/// Rows of the clock's table, each a name and a stamp, in place of every row whose name begins as `kind` does.
pf::Result<void> replaceClockRows(
    sqlite3* db, const std::string& kind, const std::vector<std::pair<std::string, double>>& rows)
{
    if (auto cleared = execute(db, "DELETE FROM orv_mirror_clock WHERE name LIKE ?", { Value(kind + "%") });
        cleared.isError())
        return cleared;
    for (const auto& [name, stamp] : rows)
        if (auto kept
            = execute(db, "INSERT INTO orv_mirror_clock (name, stamp) VALUES (?, ?)", { Value(name), Value(stamp) });
            kept.isError())
            return kept;
    return {};
}

/// Marks the changes of a record this machine keeps of its own that another's journal named as this machine's: by
/// the states they were kept from, or by the fields the kept record names so.
void markTold(DecodedRecord& record, const std::map<std::string, FieldState>& states, const Json& json = Json())
{
    std::set<std::string> told;
    if (auto named = json.is_object() ? json.find("t") : json.end(); named != json.end() && named->is_array())
        for (const auto& field : *named)
            if (field.is_string())
                told.insert(field.get<std::string>());
    for (auto& change : record.changes) {
        auto held = states.find(change.field);
        change.state.told = change.state.machine == record.from
            && ((held != states.end() && held->second.told) || told.contains(change.field));
    }
}

/// The identity a to-one link's value (as a record carries it) names: none for a link to nothing, or another field.
std::optional<std::string> linkTarget(
    const EntityDescription& entity, const std::string& field, const std::string& held)
{
    const auto* relation = entity.relationship(field);
    if (!relation || relation->kind != RelationshipKind::toOne || !held.starts_with(R"({"r":)"))
        return std::nullopt;
    auto value = Json::parse(held, nullptr, false);
    if (!value.is_object() || !value.contains("r") || !value["r"].is_string())
        return std::nullopt;
    return value["r"].get<std::string>();
}

/// A link's value (`held`) as the store shows it where its target was given up for another kind and made again: the
/// same link, not a change (empty: not a link).
std::string remadeLink(const EntityDescription& entity, const std::string& field, const std::string& held)
{
    auto target = linkTarget(entity, field, held);
    if (!target)
        return {};
    return relationValue(remadeIdentity(*target, entity.relationship(field)->destination));
}

/// Whether a field's value as a save leaves it is no change of this machine's: what the store holds of the field
/// shows it (`held`, its value and whether it was applied; none where it holds no state), or, where it holds
/// none of an object not made here, it is what the model gives a new object.
bool showsHeld(const EntityDescription& entity, const std::string& field, const std::string& value,
    const std::string* held, bool applied, bool madeHere)
{
    if (!held)
        return !madeHere && isMadeValue(entity, field, value);
    // A value taken in another form than the store keeps it (an integer for a real) is the value it holds. A link
    // whose target has not come shows as none: only a link the user set to something is a change.
    return sameValue(entity, field, *held, value) || (!applied && value == relationValue(std::nullopt))
        || remadeLink(entity, field, *held) == value;
}

}

void StoreMirror::giveUpKind(Context& context, const std::string& identity, const std::shared_ptr<Object>& object,
    const std::map<std::string, FieldState>& states, const KindClaim& lost, std::vector<Link>& links)
{
    const bool live = object && !object->isDeleted();
    // The links to it are let go, to be made again to what the identity names once the pass is done.
    bool linkedByOurUser = false;
    if (auto linking = Statement::prepare(m_connection.db.get(),
            "SELECT identity, field, machine, applied FROM orv_mirror_field WHERE value = ? AND substr(value, 1, 5) = "
            "'{\"r\":' AND identity != ?");
        !linking.isError()) {
        linking.value().bind(1, Value(relationValue(identity)));
        linking.value().bind(2, Value(identity));
        while (linking.value().step() == SQLITE_ROW) {
            auto from = linking.value().column(0, AttributeType::text).asText();
            auto field = linking.value().column(1, AttributeType::text).asText();
            FieldState link;
            link.machine = linking.value().column(2, AttributeType::text).asText();
            readApplied(linking.value(), 3, link);
            // A state of the field this pass wrote is the one that stands: a change taken in it that links elsewhere
            // is made as it is, and one taken that links here is made with the pass's links. A state the pass wrote
            // only for what a losing change held (what it stood over) still links here and makes no link itself, so
            // it is made again as the rest are, and it is the user's link where it is.
            bool pending = false;
            if (auto taken = m_import->states.find(from); taken != m_import->states.end()) {
                if (auto state = taken->second.find(field); state != taken->second.end()) {
                    if (state->second.value != relationValue(identity))
                        continue;
                    link = state->second;
                    pending = linkPending(links, from, field);
                }
            }
            auto linked = objectOf(context, from);
            if (!linked || linked->isDeleted())
                continue;
            const auto* relation = linked->entity().relationship(field);
            if (!relation || relation->kind != RelationshipKind::toOne)
                continue;
            linkedByOurUser = linkedByOurUser || (link.machine == m_machine && !link.told);
            if (pending)
                continue;
            linked->setRelatedObject(field, nullptr);
            links.push_back({ linked, from, field, identity, relation->destination, {}, {} });
        }
    }
    if (live) {
        // Nothing linked to it goes with it.
        for (const auto& relation : object->entity().relationships())
            if (relation.kind != RelationshipKind::toOne && !relation.inverse.empty())
                for (const auto& target : object->relatedObjects(relation.name))
                    target->setRelatedObject(relation.inverse, nullptr);
    }
    // What this machine's user changed in it, or linked to it, is kept: the object is made again under an identity of
    // its own, the same on every machine that does so, and sent whole, and the user's link finds it there. (A value a
    // new object is given, which a store of an earlier build recorded as its own for a field the object's record left
    // out, is no change of the user's.)
    bool ours = live && (linkedByOurUser || std::any_of(states.begin(), states.end(), [&](const auto& held) {
        return held.first != deletedField && held.second.machine == m_machine && !held.second.told
            && !isMadeValue(object->entity(), held.first, held.second.value);
    }));
    if (ours && m_remaking < 4) {
        Json again { { "g", remadeIdentity(identity, lost.entity) }, { "e", lost.entity },
            { "c", Json::array({ lost.stamp, lost.machine }) } };
        putFields(again, states, m_machine);
        auto decoded = decodeRecord(*m_connection.model, m_machine, again);
        if (auto* record = std::get_if<DecodedRecord>(&decoded)) {
            markTold(*record, states);
            ++m_remaking;
            applyRecord(context, *record, links);
            --m_remaking;
            m_import->sentWhole.insert(record->identity);
        }
    }
    // What it held is kept as a record refused for its kind: a claim of that kind older still, read later, gives the
    // identity back to it, and then it comes back as where that claim was read first.
    Json kept { { "g", identity }, { "e", lost.entity }, { "c", Json::array({ lost.stamp, lost.machine }) } };
    putFields(kept, states, m_machine);
    if (auto tombstone = states.find(deletedField); !live && tombstone != states.end())
        kept["x"] = Json::array({ tombstone->second.stamp, tombstone->second.machine });
    if (kept.contains("f") || kept.contains("x"))
        if (auto decoded = decodeRecord(*m_connection.model, m_machine, kept);
            std::holds_alternative<DecodedRecord>(decoded)) {
            markTold(std::get<DecodedRecord>(decoded), states);
            keepRefused(std::get<DecodedRecord>(decoded));
        }
    if (live)
        context.deleteObject(object);
    m_import->dropped.insert(identity);
    m_import->states.erase(identity);
    m_import->deleted.erase(identity);
    m_import->claims.erase(identity);
    if (auto made = m_import->newObjects.find(identity); made != m_import->newObjects.end()) {
        m_import->newIdentities.erase(made->second.get());
        m_import->newObjects.erase(made);
    }
}

pf::Result<void> StoreMirror::restateOwnAhead()
{
    // This machine's own stamps lie past its clock's bound only when its clock was set back (put right by its user)
    // since it stamped them: they are stamped again as far back as the newest comes back to now, and sent whole, so
    // that copies the others hold for a clock ahead give way before they would win over later changes. How far the
    // others' stamps lag this clock, right now, says nothing of how far it ran ahead: only how long they were quiet.
    noteWallClock();
    double now = crewNow();
    // What a correction a start forgot had set this clock on is done with once the crew's time comes to what it gave.
    if (m_setOnForgotten > 0 && !(m_setOnForgottenUpTo > now + mirrorDriftBound)) {
        m_setOnForgotten = 0;
        m_setOnForgottenUpTo = -INFINITY;
        m_clockSeenKept = false;
    }
    if (!(m_ownNewest > stampedNow() + mirrorDriftBound))
        return {};
    double shift = m_ownNewest - now;
    if (m_setBacks.empty() || m_ownNewest > m_setBacks.back().after) {
        // Set back by how far is not known: what the others state of any stamp before it says nothing.
        m_setBacks = { SetBack { m_ownNewest, INFINITY } };
        m_clockSeenKept = false;
    }
    auto ahead = ownRestated(now + mirrorDriftBound, shift, now, now + mirrorDriftBound);
    std::set<std::string> identities, deletions;
    m_latest = std::min(m_latest, now + mirrorDriftBound);
    notePutRight();
    if (auto kept = keepPutRight(); kept.isError())
        return kept;
    m_ownNewest = now;
    // A field's change stamped above another's deletion kept beside the object it keeps, which this machine read
    // before its clock was set back and which now lies past the clock's bound, came after that deletion by a clock the
    // crew took for right: stamped again below it, it is made over it alone, as an edit made over it after the setting
    // back is (`overDeletionPast`), so the object stands wherever it is read, not only here until the clock comes to
    // it. Not where the newest deletion held is this machine's own, or one that won over the change: the object went.
    std::map<std::string, std::map<std::string, FieldState>> statesHeld;
    for (auto& again : ahead) {
        if (again.field == deletedField || again.beside)
            continue;
        auto [held, unread] = statesHeld.try_emplace(again.identity);
        if (unread)
            held->second = statesOf(again.identity);
        auto deletion = held->second.find(deletedField);
        if (deletion == held->second.end() || deletion->second.machine == m_machine
            || !(deletion->second.stamp < again.was) || deletion->second.overOf(m_machine) >= again.was
            || deletion->second.overExactly(FieldState { again.state.value, again.was, m_machine, true }))
            continue;
        auto earlier = earlierDeletions(deletion->second);
        earlier.insert(earlier.begin(), deletion->second);
        for (const auto& one : earlier)
            if (one.stamp < again.was && one.stamp > now + mirrorDriftBound)
                overDeletionPast(again.state, one);
    }
    for (auto& again : ahead) {
        if (auto written = writeState(again.identity, again.field, again.state); written.isError())
            return written;
        m_restatedDeletions.insert(again.identity);
        if (again.field == deletedField)
            deletions.insert(again.identity);
        // A pass under way holds what it took over what the store has, and writes it after this: the change stated
        // again stands in for the very one the pass holds, so neither the pass nor the line sent sets it back ahead.
        if (m_import)
            if (auto pass = m_import->states.find(again.identity); pass != m_import->states.end())
                if (auto held = pass->second.find(again.field); held != pass->second.end()
                    && (again.beside
                            ? held->second.machine == again.state.machine && held->second.stamp == again.state.stamp
                            : held->second.machine == m_machine && held->second.stamp == again.was))
                    held->second = again.state;
        identities.insert(again.identity);
        m_latest = std::max(m_latest, again.stamp());
    }
    for (const auto& identity : identities) {
        if (auto line = deletions.contains(identity) ? restatedDeletionLine(identity) : std::nullopt)
            if (auto queued = queueLine(*line); queued.isError())
                return queued;
        if (auto queued = queueWhole(identity); queued.isError())
            return queued;
    }
    if (!identities.empty()) {
        pf::console("This machine's clock was set back: what it stamped ahead is stamped again by its time.");
        // What was passed over for those stamps is judged again against the new ones, whatever read it.
        m_rereadAll = true;
        m_judgedAnew.clear();
    }
    return {};
}

void StoreMirror::notePutRight()
{
    if (!std::isfinite(m_ownNewest))
        return;
    // Put right again with nothing stamped since past the stamp the last put-right followed, the clock still moves
    // that stamp on (to the least one above it, which no change of this machine's was given): what it stamps from now
    // on follows this put-right, not only that one, and where it lies below a stamp this put-right stamps again, its
    // readers tell it from what that restatement stands in for, however they come to read it (`followsReplaced`).
    m_putRightAfter = m_ownNewest > m_putRightAfter ? m_ownNewest : std::nextafter(m_putRightAfter, INFINITY);
    m_putRightAfterKept = false;
}

pf::Result<void> StoreMirror::stateSetBack()
{
    // Once for each setting back, however far it left the clock: a reader that the stamps given before it set on
    // learns what they led by, where nothing it gives since (above those, as time went on) tells it.
    if (m_setBacks.empty() || !std::isfinite(m_setBacks.back().after)
        || std::pair { m_setBacks.back().after, m_setBacks.back().by } == m_setBackStated)
        return {};
    m_setBackStated = { m_setBacks.back().after, m_setBacks.back().by };
    std::vector<std::pair<std::string, double>> rows { { "setBackStatedAfter", m_setBackStated.first } };
    if (std::isfinite(m_setBackStated.second))
        rows.emplace_back("setBackStatedBy", m_setBackStated.second);
    if (auto kept = replaceClockRows(m_connection.db.get(), "setBackStated", rows); kept.isError())
        return kept;
    return execute(
        m_connection.db.get(), "INSERT INTO orv_mirror_outbox (line) VALUES (?)", { Value(setBackLine()->dump()) });
}

std::optional<nlohmann::json> StoreMirror::setBackLine() const
{
    if (!std::isfinite(m_setBackStated.first))
        return std::nullopt;
    // In whole seconds, no more than it was set back by; not known, none.
    Json setBack = Json::array({ m_setBackStated.first });
    if (std::isfinite(m_setBackStated.second))
        setBack.push_back(std::floor(m_setBackStated.second));
    return Json { { "m", m_machine }, { "r", Json::array() }, { "u", std::move(setBack) } };
}

pf::Result<void> StoreMirror::keepPutRight()
{
    if (m_putRightAfterKept)
        return {};
    if (auto kept = execute(m_connection.db.get(),
            "INSERT OR REPLACE INTO orv_mirror_clock (name, stamp) VALUES ('putRightAfter', ?)",
            { Value(m_putRightAfter) });
        kept.isError())
        return kept;
    m_putRightAfterKept = true;
    return {};
}

pf::Result<void> StoreMirror::keepClockSeen()
{
    if (m_clockSeenKept)
        return {};
    sqlite3* db = m_connection.db.get();
    SetBack latest = m_setBacks.empty() ? SetBack {} : m_setBacks.back();
    for (auto [name, stamp] : { std::pair { "bootedAt", m_bootedAt }, std::pair { "setBackAfter", latest.after },
             std::pair { "setBackBy", latest.by } })
        if (std::isfinite(stamp))
            if (auto kept = execute(db, "INSERT OR REPLACE INTO orv_mirror_clock (name, stamp) VALUES (?, ?)",
                    { Value(std::string(name)), Value(stamp) });
                kept.isError())
                return kept;
    // How far the clock was set back, not known, is kept as none.
    if (!std::isfinite(latest.by))
        if (auto cleared = execute(db, "DELETE FROM orv_mirror_clock WHERE name = 'setBackBy'"); cleared.isError())
            return cleared;
    {
        std::vector<std::pair<std::string, double>> rows;
        for (std::size_t at = 0; at + 1 < m_setBacks.size(); ++at) {
            rows.emplace_back(fmt::format("setBackEarlierAfter{}", at), m_setBacks[at].after);
            if (std::isfinite(m_setBacks[at].by))
                rows.emplace_back(fmt::format("setBackEarlierBy{}", at), m_setBacks[at].by);
        }
        if (auto kept = replaceClockRows(db, "setBackEarlier", rows); kept.isError())
            return kept;
    }
    if (auto kept = keepGivenSinceSetBacks(); kept.isError())
        return kept;
    {
        std::vector<std::pair<std::string, double>> rows;
        if (m_setOnForgotten > 0 && std::isfinite(m_setOnForgottenUpTo))
            rows = { { "setOnForgotten", m_setOnForgotten }, { "setOnForgottenUpTo", m_setOnForgottenUpTo } };
        if (auto kept = replaceClockRows(db, "setOnForgotten", rows); kept.isError())
            return kept;
    }
    // The correction in effect and those before it, with the start of the machine they hold for: a clock read
    // against no such start keeps none.
    std::vector<std::pair<std::string, double>> rows;
    if (std::isfinite(m_bootedAt) && (m_correction != 0 || !m_corrections.empty())) {
        rows = { { "correction", m_correction }, { "correctionBootedAt", m_bootedAt } };
        for (std::size_t era = 0; era < m_corrections.size(); ++era) {
            const auto& kept = m_corrections[era];
            rows.emplace_back(fmt::format("correctionReplacedAt{}", era), kept.replacedAt);
            rows.emplace_back(fmt::format("correctionWas{}", era), kept.correction);
            // Not known is kept as none, as an earlier build kept it.
            if (std::isfinite(kept.knownAbove) || kept.knownAbove < 0)
                rows.emplace_back(fmt::format("correctionKnownAbove{}", era), kept.knownAbove);
            for (std::size_t at = 0; at < kept.gave.size(); ++at)
                rows.emplace_back(fmt::format("correctionGave{}_{}", era, at), kept.gave[at]);
        }
        for (const auto& [machine, stamp] : m_setOnBy)
            rows.emplace_back(std::string(setOnByRow) + machine, stamp);
        for (const auto& [machine, lead] : m_setOnLead)
            rows.emplace_back(std::string(setOnLeadRow) + machine, lead);
        for (const auto& [of, by] : m_setOnDisowned)
            for (const auto& stating : by)
                rows.emplace_back(setOnDisownedRow + namesRowKey(of, stating), 1);
        if (m_takenBack > 0)
            rows.emplace_back("correctionTakenBack", m_takenBack);
        for (const auto& [machine, stamp] : m_setOnTakenBack)
            rows.emplace_back(std::string(setOnTakenBackRow) + machine, stamp);
    }
    if (auto kept = replaceClockRows(db, "correction", rows); kept.isError())
        return kept;
    m_clockSeenKept = true;
    return {};
}

std::set<std::string> StoreMirror::namesKept(const std::string& prefix) const
{
    std::set<std::string> names;
    for (const auto& [name, stamp] : clockRows(prefix))
        names.insert(name.substr(prefix.size()));
    return names;
}

pf::Result<void> StoreMirror::keepNames(
    const std::string& prefix, const std::set<std::string>& names, std::optional<std::set<std::string>>& kept)
{
    if (kept == names)
        return {};
    std::vector<std::pair<std::string, double>> rows;
    for (const auto& name : names)
        rows.emplace_back(prefix + name, 0);
    if (auto written = replaceClockRows(m_connection.db.get(), prefix, rows); written.isError())
        return written;
    kept = names;
    return {};
}

std::map<std::string, double> StoreMirror::clockRows(const std::string& prefix, bool withBootedAt) const
{
    std::map<std::string, double> stored;
    if (auto rows = Statement::prepare(m_connection.db.get(),
            withBootedAt ? "SELECT name, stamp FROM orv_mirror_clock WHERE name LIKE ? OR name = 'bootedAt'"
                         : "SELECT name, stamp FROM orv_mirror_clock WHERE name LIKE ?");
        !rows.isError()) {
        rows.value().bind(1, Value(prefix + "%"));
        while (rows.value().step() == SQLITE_ROW)
            stored[rows.value().column(0, AttributeType::text).asText()]
                = rows.value().column(1, AttributeType::double64).asReal();
    }
    return stored;
}

std::map<std::string, double> StoreMirror::keptForThisStart(
    const std::string& prefix, const std::string& bootedAt) const
{
    auto stored = clockRows(prefix, true);
    // Kept for the start the clock is judged against as the program goes on (`bootedAt`). A clock set back since,
    // while the program was closed, shows against it as one set back while the program ran, and the first reading of
    // the clock judges it so (`noteWallClock`): what was heard moves by as much, and the correction stands, but for a
    // setting past the bound. A clock set on since is not told apart from another start of the machine: nothing kept
    // holds for it.
    auto kept = stored.find(bootedAt), judged = stored.find("bootedAt");
    double booted = wallNow() - bootNow();
    if (kept == stored.end() || !std::isfinite(booted))
        return {};
    bool sameStart = std::abs(booted - kept->second) <= mirrorDriftBound / 4;
    bool setBackSince = judged != stored.end() && std::abs(kept->second - judged->second) <= mirrorDriftBound / 4
        && booted - kept->second <= mirrorDriftBound / 4;
    if (!sameStart && !setBackSince)
        return {};
    stored.erase("bootedAt");
    return stored;
}

void StoreMirror::restoreCorrection()
{
    // Kept for the machine's start as the clock read it: another start, or a clock set on since (by anyone, an
    // earlier build's program among them), leaves the correction stale, and this clock is judged anew.
    auto stored = keptForThisStart("correction", "correctionBootedAt");
    auto correction = stored.find("correction");
    // What a correction stale now had set the clock on: the stamps it gave lie past the clock by as much, of a
    // clock behind, not ahead. An earlier start's, kept, stands as well, for the stamps it gave before that.
    auto forgotten = clockRows("setOnForgotten");
    if (auto by = forgotten.find("setOnForgotten"), upTo = forgotten.find("setOnForgottenUpTo");
        by != forgotten.end() && upTo != forgotten.end() && by->second > 0) {
        m_setOnForgotten = by->second;
        m_setOnForgottenUpTo = upTo->second;
    }
    if (correction == stored.end()) {
        double setOn = 0;
        for (const auto& [name, value] : clockRows("correction"))
            if (name == "correction" || name.starts_with("correctionWas"))
                setOn = std::max(setOn, value);
        if (setOn > mirrorDriftBound) {
            m_setOnForgotten = std::max(m_setOnForgotten, setOn);
            m_setOnForgottenUpTo = INFINITY; // Up to the newest stamp the store holds, read next.
        }
        return;
    }
    for (std::size_t era = 0;; ++era) {
        auto at = stored.find(fmt::format("correctionReplacedAt{}", era));
        auto was = stored.find(fmt::format("correctionWas{}", era));
        if (at == stored.end() || was == stored.end())
            break;
        Era kept { at->second, was->second };
        if (auto known = stored.find(fmt::format("correctionKnownAbove{}", era)); known != stored.end())
            kept.knownAbove = known->second;
        for (std::size_t given = 0;; ++given) {
            auto stamp = stored.find(fmt::format("correctionGave{}_{}", era, given));
            if (stamp == stored.end())
                break;
            kept.gave.push_back(stamp->second);
        }
        m_corrections.push_back(std::move(kept));
    }
    keepErasBounded();
    m_correction = correction->second;
    if (auto takenBack = stored.find("correctionTakenBack"); takenBack != stored.end() && takenBack->second > 0)
        m_takenBack = takenBack->second;
    for (auto row = stored.lower_bound(setOnByRow); row != stored.end() && row->first.starts_with(setOnByRow); ++row)
        m_setOnBy[row->first.substr(std::string_view(setOnByRow).size())] = row->second;
    for (auto row = stored.lower_bound(setOnLeadRow); row != stored.end() && row->first.starts_with(setOnLeadRow);
         ++row)
        if (auto machine = row->first.substr(std::string_view(setOnLeadRow).size()); m_setOnBy.contains(machine))
            m_setOnLead[machine] = row->second;
    for (auto row = stored.lower_bound(setOnDisownedRow);
         row != stored.end() && row->first.starts_with(setOnDisownedRow); ++row) {
        auto names = namesInRowKey(std::string_view(row->first).substr(std::string_view(setOnDisownedRow).size()));
        if (names && m_setOnBy.contains(names->first)
            && (m_setOnBy.contains(names->second) || names->second == m_machine) && names->first != names->second)
            m_setOnDisowned[names->first].insert(names->second);
    }
    for (auto row = stored.lower_bound(setOnTakenBackRow);
         row != stored.end() && row->first.starts_with(setOnTakenBackRow); ++row)
        if (auto machine = row->first.substr(std::string_view(setOnTakenBackRow).size()); m_setOnBy.contains(machine))
            m_setOnTakenBack[machine] = row->second;
}

pf::Result<void> StoreMirror::keepWitnessed()
{
    if (m_witnessedKept)
        return {};
    // A clock read against no start of its machine keeps none: nothing would tell a start, or a clock set since.
    std::vector<std::pair<std::string, double>> rows;
    if (std::isfinite(m_bootedAt) && !m_witnessed.empty()) {
        // What is held is what is kept: of many names, those holding the least of each kind, so the start judges the
        // clock as this run would.
        keepWitnessesBounded();
        rows.emplace_back("witnessedBootedAt", m_bootedAt);
        for (const auto& [machine, witness] : m_witnessed) {
            rows.emplace_back("witnessedStated:" + machine, witness.stated);
            rows.emplace_back("witnessedLead:" + machine, witness.lead);
            if (std::isfinite(witness.named))
                rows.emplace_back("witnessedNamed:" + machine, witness.named);
            if (witness.ownLag)
                rows.emplace_back("witnessedOwnLag:" + machine, *witness.ownLag);
        }
        for (const auto& [machine, held] : m_witnessedBoundedBy) {
            rows.emplace_back("witnessedBoundedBy:" + machine, held.lag);
            if (std::isfinite(held.restated))
                rows.emplace_back("witnessedBoundedRestated:" + machine, held.restated);
            if (std::isfinite(held.from))
                rows.emplace_back("witnessedBoundedFrom:" + machine, held.from);
            if (held.setOn > 0)
                rows.emplace_back("witnessedBoundedSetOn:" + machine, held.setOn);
        }
    }
    if (auto kept = replaceClockRows(m_connection.db.get(), "witnessed", rows); kept.isError())
        return kept;
    m_witnessedKept = true;
    return {};
}

void StoreMirror::keepWitnessesBounded()
{
    // Of statements in many names, those held are those the store keeps: the least of each kind, so the judging here
    // is the one a start makes, and no number of names grows what is held.
    if (m_witnessed.size() <= witnessesKept)
        return;
    std::vector<std::string> byStated, byLead;
    for (const auto& [machine, witness] : m_witnessed) {
        byStated.push_back(machine);
        byLead.push_back(machine);
    }
    auto least = [&](std::vector<std::string>& machines, double Witness::*of) {
        std::stable_sort(machines.begin(), machines.end(),
            [&](const auto& x, const auto& y) { return m_witnessed.at(x).*of < m_witnessed.at(y).*of; });
        machines.resize(std::min(machines.size(), witnessesKept));
    };
    least(byStated, &Witness::stated);
    least(byLead, &Witness::lead);
    std::set<std::string> kept(byStated.begin(), byStated.end());
    kept.insert(byLead.begin(), byLead.end());
    std::erase_if(m_witnessed, [&](const auto& heard) { return !kept.contains(heard.first); });
}

void StoreMirror::restoreWitnessed()
{
    auto stored = keptForThisStart("witnessed", "witnessedBootedAt");
    const std::string stated = "witnessedStated:", lead = "witnessedLead:";
    for (const auto& [name, value] : stored) {
        if (!name.starts_with(stated))
            continue;
        auto machine = name.substr(stated.size());
        auto led = stored.find(lead + machine);
        if (machine.empty() || machine == m_machine || led == stored.end() || !std::isfinite(value)
            || !std::isfinite(led->second))
            continue;
        // One kept by an earlier build names no stamp.
        auto named = stored.find("witnessedNamed:" + machine);
        auto ownLag = stored.find("witnessedOwnLag:" + machine);
        m_witnessed[machine] = { value, led->second,
            named != stored.end() && std::isfinite(named->second) ? named->second : INFINITY,
            ownLag != stored.end() && !std::isnan(ownLag->second) ? std::optional(ownLag->second) : std::nullopt };
    }
    const std::string boundedBy = "witnessedBoundedBy:";
    for (const auto& [name, value] : stored) {
        if (!name.starts_with(boundedBy) || name.size() == boundedBy.size() || !std::isfinite(value)
            || m_witnessed.empty())
            continue;
        auto machine = name.substr(boundedBy.size());
        auto restated = stored.find("witnessedBoundedRestated:" + machine);
        auto from = stored.find("witnessedBoundedFrom:" + machine);
        // One kept by an earlier build is of a lag without the setting on.
        auto setOn = stored.find("witnessedBoundedSetOn:" + machine);
        m_witnessedBoundedBy[machine]
            = { value, restated != stored.end() && std::isfinite(restated->second) ? restated->second : -INFINITY,
                  from != stored.end() && std::isfinite(from->second) ? from->second : INFINITY,
                  setOn != stored.end() && setOn->second > 0 && std::isfinite(setOn->second) ? setOn->second : 0 };
    }
}

pf::Result<void> StoreMirror::keepThirdStated()
{
    if (m_thirdStatedKept)
        return {};
    keepGivenAfterSetBackBounded();
    std::vector<std::pair<std::string, double>> rows;
    for (const auto& [of, stating] : m_thirdStated)
        for (const auto& [by, statement] : stating) {
            rows.emplace_back("thirdStatedLead:" + namesRowKey(of, by), statement.lead);
            rows.emplace_back("thirdStatedNamed:" + namesRowKey(of, by), statement.named);
        }
    for (const auto& [machine, upTo] : m_restatedOf)
        rows.emplace_back("thirdStatedRestated:" + machine, upTo);
    for (const auto& [machine, setBack] : m_setBackOf) {
        rows.emplace_back("thirdStatedSetBack:" + machine, setBack.first);
        // How far not known is kept as none.
        if (std::isfinite(setBack.second))
            rows.emplace_back("thirdStatedSetBackBy:" + machine, setBack.second);
        if (auto since = m_givenSinceSetBack.find(machine);
            since != m_givenSinceSetBack.end() && since->second.first == setBack.first)
            rows.emplace_back("thirdStatedSetBackGiven:" + machine, since->second.second);
        if (auto given = m_givenAfterSetBack.find(machine);
            given != m_givenAfterSetBack.end() && given->second.first == setBack.first) {
            std::size_t at = 0;
            for (double stamp : given->second.second)
                rows.emplace_back("thirdStatedSetBackLater:" + namesRowKey(machine, std::to_string(at++)), stamp);
        }
    }
    for (const auto& [machine, stamps] : m_restatedAs) {
        std::size_t at = 0;
        for (double stamp : stamps)
            rows.emplace_back("thirdStatedRestatedAs:" + namesRowKey(machine, std::to_string(at++)), stamp);
    }
    for (const auto& [machine, stood] : m_stoodInPastBound) {
        rows.emplace_back("thirdStatedStoodIn:" + machine, stood.first);
        rows.emplace_back("thirdStatedStoodInAs:" + machine, stood.second);
    }
    if (auto kept = replaceClockRows(m_connection.db.get(), "thirdStated", rows); kept.isError())
        return kept;
    m_thirdStatedKept = true;
    return {};
}

void StoreMirror::restoreThirdStated()
{
    const std::string lead = "thirdStatedLead:", named = "thirdStatedNamed:", restated = "thirdStatedRestated:";
    const std::string restatedAs = "thirdStatedRestatedAs:", setBack = "thirdStatedSetBack:";
    const std::string stoodIn = "thirdStatedStoodIn:";
    const auto stored = clockRows("thirdStated");
    for (const auto& [name, value] : stored) {
        if (name.starts_with(restatedAs)) {
            if (auto machine = namesInRowKey(std::string_view(name).substr(restatedAs.size()));
                machine && std::isfinite(value) && machine->first != m_machine)
                m_restatedAs[machine->first].insert(value);
            continue;
        }
        if (name.starts_with(restated) && name.size() > restated.size() && std::isfinite(value)) {
            m_restatedOf[name.substr(restated.size())] = value;
            continue;
        }
        if (name.starts_with(stoodIn) && name.size() > stoodIn.size() && std::isfinite(value)) {
            auto machine = name.substr(stoodIn.size());
            auto as = stored.find("thirdStatedStoodInAs:" + machine);
            if (machine != m_machine && as != stored.end() && std::isfinite(as->second))
                m_stoodInPastBound[machine] = { value, as->second };
            continue;
        }
        if (name.starts_with(setBack) && name.size() > setBack.size() && std::isfinite(value)) {
            auto machine = name.substr(setBack.size());
            auto by = stored.find("thirdStatedSetBackBy:" + machine);
            auto given = stored.find("thirdStatedSetBackGiven:" + machine);
            if (machine == m_machine)
                continue;
            m_setBackOf[machine] = { value, by != stored.end() ? by->second : INFINITY };
            if (given != stored.end() && std::isfinite(given->second))
                m_givenSinceSetBack[machine] = { value, given->second };
            continue;
        }
        if (!name.starts_with(lead) || !std::isfinite(value))
            continue;
        auto rest = std::string_view(name).substr(lead.size());
        auto pair = namesInRowKey(rest);
        if (!pair)
            continue;
        const auto& [of, by] = *pair;
        auto stamp = stored.find(named + std::string(rest));
        if (stamp == stored.end() || !std::isfinite(stamp->second) || of == m_machine || by == m_machine || of == by)
            continue;
        m_thirdStated[of][by] = { value, stamp->second };
    }
    const std::string later = "thirdStatedSetBackLater:";
    for (auto row = stored.lower_bound(later); row != stored.end() && row->first.starts_with(later); ++row)
        if (auto machine = namesInRowKey(std::string_view(row->first).substr(later.size()));
            machine && std::isfinite(row->second) && m_setBackOf.contains(machine->first)) {
            auto& given = m_givenAfterSetBack[machine->first];
            given.first = m_setBackOf.at(machine->first).first;
            given.second.insert(row->second);
        }
    keepThirdStatedBounded();
}

void StoreMirror::keepThirdStatedBounded()
{
    for (auto stating = m_thirdStated.begin(); stating != m_thirdStated.end();) {
        auto restated = m_restatedOf.find(stating->first);
        auto as = m_restatedAs.find(stating->first);
        auto ofPutRight = [&](double named) { return as != m_restatedAs.end() && as->second.contains(named); };
        if (restated != m_restatedOf.end() && std::erase_if(stating->second, [&](const auto& one) {
                return one.second.named <= restated->second && !ofPutRight(one.second.named);
            }))
            m_thirdStatedKept = false;
        // Of a stamp given before its user set its clock back by more than the bound, a lead is of its clock as it
        // ran then: less what it was set back by, it is its lead now, and one that leaves no more than the bound says
        // nothing of it. Such a stamp is the very one the setting names, one below any its clock as set back gives,
        // or one below the least of those read since; one between may be of either clock, and its lead stands.
        if (auto setBack = m_setBackOf.find(stating->first); setBack != m_setBackOf.end()
            && std::erase_if(stating->second,
                [&, after = setBackStatedAfter(setBack->second), since = m_givenSinceSetBack.find(stating->first)](
                    const auto& one) {
                    const auto& [lead, named] = one.second;
                    bool before = std::abs(named - after) <= stampRounding
                        || named < after - setBack->second.second - stampRounding
                        || (since != m_givenSinceSetBack.end() && since->second.first == setBack->second.first
                            && named < since->second.second - mirrorDriftBound && named <= after);
                    return before && !(lead - setBack->second.second > mirrorDriftBound);
                }))
            m_thirdStatedKept = false;
        // Of many stating machines, those stating the least: the agreed lead is then no greater than of all.
        if (stating->second.size() > witnessesKept) {
            std::vector<std::pair<double, std::string>> byLead;
            for (const auto& [machine, statement] : stating->second)
                byLead.emplace_back(statement.lead, machine);
            std::sort(byLead.begin(), byLead.end());
            for (std::size_t i = witnessesKept; i < byLead.size(); ++i)
                stating->second.erase(byLead[i].second);
            m_thirdStatedKept = false;
        }
        stating = stating->second.empty() ? m_thirdStated.erase(stating) : std::next(stating);
    }
    // Of many machines stated of (or put right), those this one holds no lag of go first, in the order of their names.
    auto bound = [&](auto& byMachine) {
        while (byMachine.size() > peersKept) {
            auto dropped = std::find_if(
                byMachine.begin(), byMachine.end(), [&](const auto& one) { return !m_lagAt.contains(one.first); });
            byMachine.erase(dropped != byMachine.end() ? dropped : byMachine.begin());
            m_thirdStatedKept = false;
        }
    };
    bound(m_thirdStated);
    bound(m_restatedOf);
    bound(m_setBackOf);
    bound(m_stoodInPastBound);
    std::erase_if(m_restatedAs,
        [&](const auto& one) { return !m_restatedOf.contains(one.first) && !m_setBackOf.contains(one.first); });
    std::erase_if(m_givenSinceSetBack, [&](const auto& one) {
        auto setBack = m_setBackOf.find(one.first);
        return setBack == m_setBackOf.end() || setBack->second.first != one.second.first;
    });
    for (auto& [machine, stamps] : m_restatedAs)
        while (stamps.size() > witnessesKept) {
            stamps.erase(stamps.begin());
            m_thirdStatedKept = false;
        }
}

void StoreMirror::Witness::hear(const Witness& later)
{
    // A word naming the stamp it is of is judged by that stamp; one naming none (written in its stater's name by
    // another, or by an earlier build) cannot be: it neither outweighs nor is taken in with one that names a stamp.
    if (std::isfinite(named) != std::isfinite(later.named)) {
        if (std::isfinite(later.named))
            *this = later;
        return;
    }
    // A word past what its stater's own stamps allowed as it spoke (they lay nearer this clock than it states: its
    // clock ran behind then, or was set since) is not of this clock as it runs: it neither outweighs a word of the
    // same stater's that they allow nor stays in place of a later one, though that states less.
    const bool beyond = ownLag && lead > *ownLag + mirrorDriftBound;
    const bool laterBeyond = later.ownLag && later.lead > *later.ownLag + mirrorDriftBound;
    if (beyond != laterBeyond && ownLag && later.ownLag) {
        if (beyond)
            *this = later;
        return;
    }
    stated = std::max(stated, later.stated);
    if (later.lead > lead) {
        named = later.named;
        ownLag = later.ownLag;
    } else if (later.lead == lead) {
        named = std::min(named, later.named);
        if (later.ownLag)
            ownLag = std::max(ownLag.value_or(-INFINITY), *later.ownLag);
    }
    lead = std::max(lead, later.lead);
}

namespace {

/// Of the leads machines state, the greatest that two of them state at least (the second greatest), of leads past the
/// bound alone: none where fewer than two are.
class AgreedLead {
public:
    void add(double lead)
    {
        if (!(lead > mirrorDriftBound))
            return;
        if (lead > m_greatest)
            m_second = std::exchange(m_greatest, lead);
        else
            m_second = std::max(m_second, lead);
    }
    double value() const { return m_second; }

private:
    double m_greatest = 0, m_second = 0;
};

}

double StoreMirror::agreedLeadOf(const std::string& machine) const
{
    auto stating = m_thirdStated.find(machine);
    if (stating == m_thirdStated.end())
        return 0;
    AgreedLead agreed;
    for (const auto& [by, statement] : stating->second)
        if (by != m_machine && by != machine)
            agreed.add(statement.lead);
    return agreed.value();
}

bool StoreMirror::statedAhead(const std::string& machine, std::optional<double> setOn) const
{
    // A machine that stood in for the very stamp a statement of its lead names was put right since, by the crew's
    // word: the statement says nothing of its clock as it stamps now. To a clock behind, the change that says so lies
    // past the bound till it is set on: judged by the clock as set on, it lies within it.
    auto stood = m_stoodInPastBound.find(machine);
    auto putRightSince = [&](double named) {
        return setOn && stood != m_stoodInPastBound.end() && stood->second.first >= named - stampRounding
            && !rule::beyondBound(stood->second.second, wallNow() + *setOn);
    };
    // Put right by what was stated, a clock may run ahead still (a lead is measured after its stamps reached the
    // stater, so it under-states): where the stater's own stamps lead this clock by less than the setting by more than
    // the bound, they show that machine ahead of them still, and the statement stands.
    auto staterLags = [&](const std::string& stater) {
        auto lag = m_lag.find(stater);
        return setOn && lag != m_lag.end() && -lag->second < *setOn - mirrorDriftBound;
    };
    // Where the stater's own newest stamp and that machine's, both given after the stamp named, lead this clock alike
    // (within the bound), that machine's clock runs ahead of the stater's no more: the word was of its clock before,
    // put right since (by the crew's word or its user's) though it stood in for nothing, as where another's change won
    // over each stamp it gave ahead. Set on by the two, this clock goes no further than the stater's lead.
    auto staterAgrees = [&](const std::string& stater, double named) {
        auto of = m_lag.find(machine);
        auto by = m_lag.find(stater);
        return setOn && of != m_lag.end() && by != m_lag.end() && -by->second > mirrorDriftBound
            && std::abs(of->second - by->second) <= mirrorDriftBound && stampOfLag(machine) > named + mirrorDriftBound
            && stampOfLag(stater) > named + mirrorDriftBound;
    };
    auto stating = m_thirdStated.find(machine);
    return stating != m_thirdStated.end()
        && std::any_of(stating->second.begin(), stating->second.end(), [&](const auto& one) {
               return one.first != m_machine && one.first != machine && one.second.lead > mirrorDriftBound
                   && (!putRightSince(one.second.named) || staterLags(one.first))
                   && !staterAgrees(one.first, one.second.named);
           });
}

double StoreMirror::stampOfLag(const std::string& machine) const
{
    auto lag = m_lag.find(machine);
    auto at = m_lagAt.find(machine);
    return lag == m_lag.end() ? -INFINITY : (at != m_lagAt.end() ? at->second : wallNow()) - lag->second;
}

bool StoreMirror::keepsLead(const std::string& machine, double stamp) const
{
    // A machine's clock runs on: what it stamps since lies no lower than what it stamped before, unless its user set
    // it back since (a setting it stated before it gave that stamp is of its clock before it), which it states before
    // anything it stamps since, or the crew put it right (a third machine states it
    // runs ahead, or it stands in for stamps of its own: the one that led or a later one, as a standing in for
    // stamps below it, heard before it was read, was of its clock before it gave that one, which it gave as put
    // right, so a change sent again with such a stamp is no later word). So a line read anew whose own stamps lie no
    // higher than the one that led this clock, of a machine that has none of these, carries changes it made before (its
    // own change sent again beside another's that won, or the very stamp in a journal it wrote anew), no reading of its
    // clock since: that lead stands. A later stamp read late leads it by less, and is taken: it is that machine's
    // newest word on its clock. Where a third machine states it runs ahead, it may have been put right since, its
    // stamps lying lower: only the very stamp the lead was read from, read anew, is then surely no later word of its
    // clock.
    auto known = m_lag.find(machine);
    auto read = m_lagStamp.find(machine);
    auto at = m_lagAt.find(machine);
    auto restated = m_restatedOf.find(machine);
    const bool readFrom = read != m_lagStamp.end() && std::abs(stamp - read->second.first) <= stampRounding;
    return known != m_lag.end() && known->second < -mirrorDriftBound && read != m_lagStamp.end() && at != m_lagAt.end()
        && read->second.second == at->second && stamp <= read->second.first && !m_import->setBacks.contains(machine)
        && !statedSetBackSince(machine, read->second.first) && (readFrom || !statedAhead(machine))
        && !(restated != m_restatedOf.end() && restated->second >= read->second.first - stampRounding)
        && !m_import->restatedUpTo.contains(machine);
}

std::optional<double> StoreMirror::readAsStoodIn(const std::string& machine, double stamp) const
{
    // A stamp that machine gave as it stamped again the very stamp its lag was read from stands in for that one: found
    // ahead by the crew, it went back as far as its clock ran ahead, so it is of its clock as put right when it gave
    // that stamp, not as it runs now, however long the restatement took to come. Read as that stamp was, it leads
    // this clock by what that stamp led it less how far that clock ran ahead; read now, it would lead it by as much
    // less as that stamp is old, as if this clock were not as far behind. Not so where it states its user set its
    // clock back: what it stamps again for that brings its newest back to its clock as set, a reading of that clock
    // now.
    auto standing = m_import->standingIn.find(machine);
    auto read = m_lagStamp.find(machine);
    auto at = m_lagAt.find(machine);
    if (standing == m_import->standingIn.end() || read == m_lagStamp.end() || at == m_lagAt.end()
        || read->second.second != at->second || m_import->setBacks.contains(machine) || m_setBackOf.contains(machine))
        return std::nullopt;
    for (auto [given, replaced] : standing->second)
        if (std::abs(given - stamp) <= stampRounding && std::abs(replaced - read->second.first) <= stampRounding
            && given < read->second.first)
            return at->second;
    return std::nullopt;
}

bool StoreMirror::setOnFromAhead(const std::string& machine) const
{
    auto led = m_setOnBy.find(machine);
    return led != m_setOnBy.end() && std::abs(stampOfLag(machine) - led->second) <= mirrorDriftBound;
}

bool StoreMirror::ledAsFarAsSetOn(const std::string& machine) const
{
    auto led = m_setOnLead.find(machine);
    return led != m_setOnLead.end() && !(led->second < m_correction - mirrorDriftBound) && setOnWordStands(machine);
}

bool StoreMirror::outspokenSince(const std::string& machine, double stamp, double lead, bool bySetting) const
{
    // Right clocks' stamps lead this clock by no more than it runs behind: two that agree on a lesser lead, given
    // after that stamp, are the crew's later word on this clock, and the greater lead was of a clock ahead (two clocks
    // ahead may agree on a stamp each, read as late). One alone is a later stamp read late. Against the setting this
    // clock stands on, so is that of one whose own stamp led it as far, its word standing: the setting is its word,
    // which a lesser lead of its since (a stamp read later after it was given) takes back none of.
    std::map<std::string, double> lags;
    for (const auto& [other, lag] : m_lag)
        if (other != machine && -lag > mirrorDriftBound && -lag < lead - mirrorDriftBound
            && stampOfLag(other) > stamp + mirrorDriftBound && !statedAhead(other)
            && !(agreedLeadOf(other) > mirrorDriftBound) && !(bySetting && ledAsFarAsSetOn(other)))
            lags.emplace(other, lag);
    return rule::behindBy(lags).has_value();
}

bool StoreMirror::setOnOutspoken() const
{
    // Each that set it on, that has not led it as far since, outspoken since the stamp that led it by machines besides
    // those whose word the setting is.
    return m_correction > 0 && !m_setOnBy.empty()
        && std::all_of(m_setOnBy.begin(), m_setOnBy.end(), [&](const auto& one) {
               auto lag = m_lag.find(one.first);
               return lag != m_lag.end()
                   && (setOnFromAhead(one.first) || -lag->second < m_correction - mirrorDriftBound)
                   && outspokenSince(one.first, one.second, m_correction, true);
           });
}

bool StoreMirror::ledByItsOwnClock(const std::string& machine, double stamp) const
{
    // A stamp that machine gave as it stamped again is of its clock as put right, by the crew's word or by its user
    // (the setting stated with it): it stands in for the stamps it replaced, not for itself, and lies below them and
    // below the stamp the setting names only as the clock was set back. Neither says it led by its clock's lead.
    bool asPutRight = givenAsStampedAgain(machine, stamp) || givenAfterItStoodIn(machine, stamp);
    return agreedLeadOf(machine) > mirrorDriftBound || (!asPutRight && stoodInFor(machine, stamp))
        || setBackSinceItLed(machine) || (!asPutRight && statedSetBackSince(machine, stamp));
}

bool StoreMirror::givenAfterItStoodIn(const std::string& machine, double stamp) const
{
    // Its user set its clock back, and it stood in for its stamps up to the one the setting names, no further: a stamp
    // read in a line after the one stating the setting, past every stamp it gave as it stamped again, was given by
    // its clock as set back after it did. It lies below the stamps stood in for only as they ran ahead; it is a new
    // word, not one of them.
    auto setBack = m_setBackOf.find(machine);
    auto given = m_givenAfterSetBack.find(machine);
    auto restated = m_restatedOf.find(machine);
    auto as = m_restatedAs.find(machine);
    return setBack != m_setBackOf.end() && given != m_givenAfterSetBack.end() && restated != m_restatedOf.end()
        && as != m_restatedAs.end() && !as->second.empty() && given->second.first == setBack->second.first
        && holdsStamp(given->second.second, stamp) && restated->second <= setBack->second.first + stampRounding
        && *as->second.rbegin() < stamp - stampRounding;
}

bool StoreMirror::givenAsStampedAgain(const std::string& machine, double stamp) const
{
    // The stamps of one pass that stamps again lie within a rounding of one another.
    if (auto as = m_restatedAs.find(machine); as != m_restatedAs.end() && holdsStamp(as->second, stamp))
        return true;
    auto stood = m_stoodInPastBound.find(machine);
    return stood != m_stoodInPastBound.end() && std::abs(stood->second.second - stamp) <= stampRounding;
}

void StoreMirror::noteSetOnDisowned(const std::string& of, const std::string& by, double lead)
{
    if (of == by || !(lead > mirrorDriftBound) || !m_setOnBy.contains(of) || !m_setOnBy.contains(by))
        return;
    if (m_setOnDisowned[of].insert(by).second)
        m_clockSeenKept = false;
}

bool StoreMirror::setOnLedByItsOwnClock(const std::string& machine) const
{
    auto led = m_setOnBy.find(machine);
    if (led == m_setOnBy.end() || !ledByItsOwnClock(machine, led->second))
        return false;
    // Its user set its clock back since, and the correction was taken back by as much: its word stands for the rest.
    auto taken = m_setOnTakenBack.find(machine);
    return taken == m_setOnTakenBack.end() || !setBackSinceSetOn(machine)
        || std::abs(taken->second - m_setBackOf.at(machine).first) > stampRounding;
}

bool StoreMirror::setOnWordStands(const std::string& machine) const
{
    if (!m_setOnBy.contains(machine))
        return false;
    if (!setOnLedByItsOwnClock(machine))
        return true;
    // Its clock ran ahead of the clock of another that led this one as far, by that one's word: the two agreed on
    // this clock, not by sharing a clock ahead, and its own lead being found out shows nothing of the other's.
    // So where this clock itself stated that machine's stamps ran past the time it was set to, and that machine then
    // stood in for the stamp stated of (named as this machine's word): only while another of them stands, and
    // nothing else shows that machine led by its own clock (two others stating its lead, or a setting back of it).
    auto disowned = m_setOnDisowned.find(machine);
    if (disowned == m_setOnDisowned.end())
        return false;
    const auto led = m_setOnBy.at(machine);
    const bool putRightAlone = !(agreedLeadOf(machine) > mirrorDriftBound) && !setBackSinceItLed(machine)
        && !statedSetBackSince(machine, led);
    return std::any_of(disowned->second.begin(), disowned->second.end(), [&](const std::string& by) {
        if (by == m_machine)
            return putRightAlone && std::any_of(m_setOnBy.begin(), m_setOnBy.end(), [&](const auto& other) {
                return other.first != machine && !setOnLedByItsOwnClock(other.first);
            });
        return m_setOnBy.contains(by) && !setOnLedByItsOwnClock(by);
    });
}

std::optional<double> StoreMirror::setBackSinceSetOn(const std::string& machine) const
{
    auto led = m_setOnBy.find(machine);
    auto stated = m_setBackOf.find(machine);
    if (led == m_setOnBy.end() || stated == m_setBackOf.end() || !statedSetBackSince(machine, led->second)
        || agreedLeadOf(machine) > mirrorDriftBound || stoodInFor(machine, led->second) || setBackSinceItLed(machine))
        return std::nullopt;
    return stated->second.second;
}

bool StoreMirror::statedSetBackSince(const std::string& machine, double stamp) const
{
    // Its user set its clock back by more than the bound since it gave that stamp: the stamp led this clock by as
    // much of that clock's own lead, which its stamps since lack, whatever they lie above. A stamp at or below the one
    // the setting names was given before it, but where it was read in a line after the one stating the setting.
    auto stated = m_setBackOf.find(machine);
    if (!(stamp <= setBackStatedAfter(stated == m_setBackOf.end() ? std::nullopt : std::optional(stated->second))
                + stampRounding))
        return false;
    auto given = m_givenAfterSetBack.find(machine);
    if (given == m_givenAfterSetBack.end() || given->second.first != stated->second.first)
        return true;
    return !holdsStamp(given->second.second, stamp);
}

void StoreMirror::keepGivenAfterSetBackBounded()
{
    for (auto given = m_givenAfterSetBack.begin(); given != m_givenAfterSetBack.end();) {
        const auto& machine = given->first;
        auto setBack = m_setBackOf.find(machine);
        auto led = m_setOnBy.find(machine);
        const bool lagged = m_lag.contains(machine);
        if (setBack == m_setBackOf.end() || setBack->second.first != given->second.first)
            given->second.second.clear();
        std::erase_if(given->second.second, [&](double stamp) {
            return !(lagged && std::abs(stampOfLag(machine) - stamp) <= stampRounding)
                && !(led != m_setOnBy.end() && std::abs(led->second - stamp) <= stampRounding);
        });
        given = given->second.second.empty() ? m_givenAfterSetBack.erase(given) : std::next(given);
    }
}

void StoreMirror::forgetLagsSetBackSince()
{
    // A lead read before the pass that reads a machine's statement that its user set its clock back, of a stamp it
    // gave before the setting, was of its clock as it ran then, and says nothing of this one: it sets this clock on
    // by nothing. What this pass read of that clock since is taken as read. One that stood in for its stamps up to
    // that one already read none of them since (the lines before that bound nothing): its lag is of its clock as set
    // back.
    for (const auto& [machine, setBack] : m_import->setBacks)
        if (double after = setBackStatedAfter(setBack); m_lag.contains(machine) && m_lag.at(machine) < -mirrorDriftBound
            && stampOfLag(machine) <= after + stampRounding && !stoodInFor(machine, after)) {
            m_lag.erase(machine);
            m_lagAt.erase(machine);
            notePeerChanged(machine);
        }
}

double StoreMirror::setBackStatedAfter(std::optional<std::pair<double, double>> setBack)
{
    // Set back within the bound, its clock was as right (or as far ahead) before as since.
    return setBack && setBack->second > mirrorDriftBound ? setBack->first : -INFINITY;
}

bool StoreMirror::stoodInFor(const std::string& machine, double stamp) const
{
    auto restated = m_restatedOf.find(machine);
    return restated != m_restatedOf.end() && restated->second >= stamp - stampRounding;
}

bool StoreMirror::setBackSinceItLed(const std::string& machine) const
{
    // A machine that set this clock on led it by the correction, or by less (`shortOfSetting`: a lesser lead below
    // the two that agreed, or within the bound of theirs), and its clock, run on alike, leads this one as set on still:
    // a stamp this clock gave since (no further past its clock than the bound) lies past that machine's clock by no
    // more than the bound and what it led by less when it reads it. One stating more than twice the bound past that of
    // such a stamp read it by a clock set back since it led (its user's or the crew's word): what it led by was its own
    // clock's lead. Of a stamp given before the correction took effect, it says nothing of the clock as set on.
    auto witness = m_witnessed.find(machine);
    if (witness == m_witnessed.end() || m_corrections.empty() || !(m_correction > 0)
        || !std::isfinite(witness->second.named))
        return false;
    return witness->second.named - m_correction >= m_corrections.back().replacedAt
        && witness->second.lead + m_correction > 2 * mirrorDriftBound + shortOfSetting(machine);
}

double StoreMirror::shortOfSetting(const std::string& machine) const
{
    // A machine among those that set this clock on may have led it by less than the setting (its stamp given before
    // theirs, or read later after it was given, a lesser lead says nothing against two that agree): this clock's
    // stamps lie past its clock by as much more, as it runs on alike. Not known (kept by an earlier build): none.
    auto led = m_setOnLead.find(machine);
    return led == m_setOnLead.end() ? 0 : std::max(0.0, m_correction - led->second);
}

void StoreMirror::restorePeers()
{
    sqlite3* db = m_connection.db.get();
    // A lag is of this clock as it read then: kept only where the clock of the machine's start is there to tell how
    // far this clock was set since (it is moved by as much as it is found set, as within a run).
    bool lagsJudged = std::isfinite(bootNow());
    if (auto peers = Statement::prepare(db,
            "SELECT machine, lag, lagAt, lead, least, newest, statedAt, toldAt, lagStamp, lagSetOn FROM "
            "orv_mirror_peer");
        !peers.isError())
        while (peers.value().step() == SQLITE_ROW) {
            auto& row = peers.value();
            auto machine = row.column(0, AttributeType::text).asText();
            if (machine.empty() || machine == m_machine)
                continue;
            auto real = [&](int column) {
                return row.columnIsNull(column) ? NAN : row.column(column, AttributeType::double64).asReal();
            };
            if (double lag = real(1), at = real(2); lagsJudged && std::isfinite(lag) && std::isfinite(at)) {
                m_lag[machine] = lag;
                m_lagAt[machine] = at;
                // The stamp it was read from, where the lag is still that reading's (a row an earlier build wrote
                // names none).
                if (double stamp = real(8); std::isfinite(stamp))
                    m_lagStamp[machine] = { stamp, at };
                // How far the crew had set that machine's clock on as it gave that stamp, as its line stated.
                if (double setOn = real(9); setOn > 0)
                    m_lagSetOn[machine] = setOn;
            }
            if (double lead = real(3), least = real(4), newest = real(5), at = real(6);
                std::isfinite(lead) && std::isfinite(least) && std::isfinite(newest) && std::isfinite(at))
                m_stated[machine] = { lead, least, newest, at };
            if (double at = real(7); std::isfinite(at))
                m_toldClocks[machine] = at;
        }
    // When each journal was last read from its start, and how much was read in it since: a start reads a journal
    // written anew no sooner than the run before would have.
    if (auto begun
        = Statement::prepare(db, "SELECT machine, begun, readSince FROM orv_mirror_read WHERE begun IS NOT NULL");
        !begun.isError())
        while (begun.value().step() == SQLITE_ROW) {
            auto file = begun.value().column(0, AttributeType::text).asText();
            double at = begun.value().column(1, AttributeType::double64).asReal();
            if (!std::isfinite(at))
                continue;
            m_restartedAt[file] = at;
            auto since = begun.value().columnIsNull(2) ? 0 : begun.value().columnInteger(2);
            m_readSince[file] = static_cast<std::uint64_t>(std::max<std::int64_t>(since, 0));
        }
    keepPeersBounded();
}

void StoreMirror::keepPeersBounded()
{
    // Of more machines, those seen longest ago go whole (of one time, the lesser machine), as a machine of the crew
    // is seen again at each of its writes.
    std::map<std::string, double> seen;
    auto see = [&](const std::string& machine, double at) {
        auto [kept, made] = seen.try_emplace(machine, at);
        if (!made)
            kept->second = std::max(kept->second, at);
    };
    for (const auto& [machine, at] : m_lagAt)
        see(machine, at);
    for (const auto& [machine, stated] : m_stated)
        see(machine, stated.at);
    for (const auto& [machine, at] : m_toldClocks)
        see(machine, at);
    std::erase_if(m_lag, [&](const auto& one) { return !m_lagAt.contains(one.first); });
    if (seen.size() <= peersKept)
        return;
    std::vector<std::pair<double, std::string>> byTime;
    for (const auto& [machine, at] : seen)
        byTime.emplace_back(std::isnan(at) ? -INFINITY : at, machine);
    std::sort(byTime.begin(), byTime.end());
    for (std::size_t i = 0; i + peersKept < byTime.size(); ++i) {
        const auto& machine = byTime[i].second;
        m_lag.erase(machine);
        m_lagAt.erase(machine);
        m_stated.erase(machine);
        m_toldClocks.erase(machine);
        notePeerChanged(machine);
    }
}

pf::Result<void> StoreMirror::keepPeers()
{
    sqlite3* db = m_connection.db.get();
    auto real = [](double value) { return std::isfinite(value) ? Value(value) : Value(); };
    for (const auto& machine : m_peersChanged) {
        auto lag = m_lag.find(machine);
        auto lagAt = m_lagAt.find(machine);
        auto stated = m_stated.find(machine);
        auto told = m_toldClocks.find(machine);
        bool lagKnown = lag != m_lag.end() && lagAt != m_lagAt.end();
        auto read = m_lagStamp.find(machine);
        const bool readKnown = lagKnown && read != m_lagStamp.end() && read->second.second == lagAt->second;
        auto setOn = lagKnown ? m_lagSetOn.find(machine) : m_lagSetOn.end();
        if (!lagKnown && stated == m_stated.end() && told == m_toldClocks.end()) {
            if (auto cleared = execute(db, "DELETE FROM orv_mirror_peer WHERE machine = ?", { Value(machine) });
                cleared.isError())
                return cleared;
            continue;
        }
        Stated none { NAN, NAN, NAN, NAN };
        const auto& what = stated != m_stated.end() ? stated->second : none;
        if (auto kept = execute(db,
                "INSERT OR REPLACE INTO orv_mirror_peer (machine, lag, lagAt, lead, least, newest, statedAt, toldAt, "
                "lagStamp, lagSetOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                { Value(machine), lagKnown ? real(lag->second) : Value(), lagKnown ? real(lagAt->second) : Value(),
                    real(what.lead), real(what.stamp), real(what.newest), real(what.at),
                    told != m_toldClocks.end() ? real(told->second) : Value(),
                    readKnown ? real(read->second.first) : Value(),
                    setOn != m_lagSetOn.end() ? real(setOn->second) : Value() });
            kept.isError())
            return kept;
    }
    if (m_saveUnderway)
        m_saveUnderway->peersKept.merge(m_peersChanged);
    m_peersChanged.clear();
    return {};
}

void StoreMirror::keepErasBounded()
{
    // Past what rounding loses (`stampRounding`), so the folded one covers every stamp the two it replaces did.
    // The latest stamp an era could have given: one it keeps, or one in its time no further past it than it knows
    // it gave (of one folded before, what it covers already).
    auto reach = [&](const Era& era) {
        double latest = std::min(era.replacedAt + era.correction + mirrorDriftBound + stampRounding, era.knownAbove);
        for (double stamp : era.gave)
            latest = std::max(latest, stamp);
        return latest;
    };
    while (m_corrections.size() > maxEras) {
        const auto& older = m_corrections[0];
        const auto& newer = m_corrections[1];
        Era folded;
        folded.correction = std::max(older.correction, newer.correction);
        folded.knownAbove = std::max(reach(older), reach(newer));
        folded.replacedAt = std::max(older.replacedAt, newer.replacedAt);
        if (std::isfinite(folded.knownAbove))
            folded.replacedAt
                = std::max(folded.replacedAt, folded.knownAbove - folded.correction - mirrorDriftBound + stampRounding);
        m_corrections.erase(m_corrections.begin());
        m_corrections.front() = std::move(folded);
    }
}

pf::Result<void> StoreMirror::recordSave(const std::vector<SavedRow>& changed, const std::vector<SavedRow>& deleted)
{
    m_saveUnderway = SaveUnderway { m_ownNewest, {}, m_setBackStated };
    Json records = Json::array();
    // A setting back is stated before what the save stamps again for it.
    noteWallClock();
    if (auto stated = stateSetBack(); stated.isError())
        return stated;
    if (auto restated = restateOwnAhead(); restated.isError())
        return restated;
    if (auto recorded = recordDeletions(deleted, records); recorded.isError())
        return recorded;
    auto identities = identitiesOfSaved(changed);
    if (identities.isError())
        return identities.error();
    if (auto written = writeImported(); written.isError())
        return written;
    if (auto recorded = recordChanges(changed, identities.value(), records); recorded.isError())
        return recorded;
    if (auto queued = queueRecords(std::move(records)); queued.isError())
        return queued;
    return keepGiven();
}

void StoreMirror::saveEnded(bool committed)
{
    auto underway = std::exchange(m_saveUnderway, std::nullopt);
    if (committed || !underway)
        return;
    // Nothing of what the save kept was kept: the next save keeps it all again (each is written whole, so writing
    // one again changes nothing), and what it stamped again for a clock set back is stamped again by the next.
    m_clockSeenKept = false;
    m_witnessedKept = false;
    m_thirdStatedKept = false;
    m_givenKept = false;
    m_putRightAfterKept = false;
    m_rereadAllKept = !rereadPending();
    m_restatedDeletionsKept.reset();
    m_againOnReturnKept.reset();
    m_peersChanged.merge(underway->peersKept);
    m_ownNewest = std::max(m_ownNewest, underway->ownNewest);
    m_setBackStated = underway->setBackStated;
}

pf::Result<void> StoreMirror::keepGiven()
{
    // Kept with the save that gave them, for the machine's start as the clock read it, as the corrections are.
    if (m_givenKept)
        return {};
    std::vector<std::pair<std::string, double>> rows;
    if (std::isfinite(m_bootedAt) && !(m_givenKnownAbove == INFINITY)) {
        rows = { { "givenBootedAt", m_bootedAt }, { "givenKnownAbove", m_givenKnownAbove } };
        std::size_t at = 0;
        for (double stamp : m_given)
            rows.emplace_back(fmt::format("given{}", at++), stamp);
    }
    if (auto kept = replaceClockRows(m_connection.db.get(), "given", rows); kept.isError())
        return kept;
    // Settings not kept yet are kept with what was given since them, by their places as kept then.
    if (m_clockSeenKept)
        if (auto kept = keepGivenSinceSetBacks(); kept.isError())
            return kept;
    m_givenKept = true;
    return {};
}

pf::Result<void> StoreMirror::keepGivenSinceSetBacks()
{
    std::vector<std::pair<std::string, double>> rows;
    for (std::size_t at = 0; at < m_setBacks.size(); ++at) {
        std::size_t given = 0;
        for (double stamp : m_setBacks[at].since)
            rows.emplace_back(fmt::format("setBackGave{}_{}", at, given++), stamp);
    }
    return replaceClockRows(m_connection.db.get(), "setBackGave", rows);
}

pf::Result<void> StoreMirror::recordDeletions(const std::vector<SavedRow>& deleted, nlohmann::json& records)
{
    sqlite3* db = m_connection.db.get();
    const auto& entities = m_connection.model->entities();
    for (const auto& gone : deleted) {
        auto identity = identityOf(gone.entity, gone.row);
        if (!identity)
            continue;
        if (auto removed = execute(db, "DELETE FROM orv_mirror_object WHERE identity = ?", { Value(*identity) });
            removed.isError())
            return removed;
        if (m_import && (m_import->deleted.contains(*identity) || m_import->dropped.contains(*identity)))
            continue;
        // The tombstone keeps its entity's name, so a rewritten journal can still say what kind of object went. The
        // fields' states stay beside it: an edit made elsewhere that brings the object back takes a field only where
        // it is newer than what the object held when it went.
        FieldState tombstone { Json(entities[gone.entity].name()).dump(), nextStamp(), m_machine, true };
        followPutRight(tombstone);
        const auto states = statesOf(*identity);
        std::map<std::string, double> pastIt;
        for (const auto& [field, state] : states) {
            if (field != deletedField && state.machine != m_machine && state.stamp > tombstone.stamp) {
                auto& newest = pastIt.try_emplace(state.machine, state.stamp).first->second;
                newest = std::max(newest, state.stamp);
            }
            overwrites(tombstone, state, m_machine, field != deletedField);
            madeAfterBeneath(tombstone, state);
            overMakersWord(tombstone, field, state);
            // A deletion kept beside the object (and those kept beside it) stays beside this one, as where this one
            // is read after it: should a change made over this one keep the object, an older deletion it never saw
            // still deletes it here as there.
            if (field == deletedField) {
                keepEarlier(tombstone, state);
                for (const auto& one : earlierDeletions(state))
                    keepEarlier(tombstone, one);
            }
        }
        overEachBelow(tombstone, pastIt, states);
        if (auto made = deletedOverHeld(*identity, entities[gone.entity].name(), tombstone); made.isError())
            return made;
        if (auto written = writeState(*identity, deletedField, tombstone); written.isError())
            return written;
        Json record { { "g", *identity }, { "e", entities[gone.entity].name() },
            { "x", Json::array({ tombstone.stamp, m_machine }) } };
        // What it was made over ("o"), what it follows of a clock put right ("a"), and the stamp of its own it stands
        // in for, where it overwrote a change of its own stamped again ("w", as its journal written whole names it;
        // older builds pass them over). A reader that did not know that stamp would take this very deletion, once a
        // later record of the object names the deletion as stamped again, for an earlier one of this machine's that
        // the restatement voids, and hold the object where this machine deletes it again.
        if (!tombstone.overMachine.empty() && std::isfinite(tombstone.over))
            record["o"] = Json { { deletedField, Json::array({ tombstone.over, tombstone.overMachine }) } };
        if (!tombstone.overAlso.empty())
            record["v"] = Json { { deletedField, tombstone.overAlso } };
        if (std::isfinite(tombstone.after))
            record["a"] = Json { { deletedField, tombstone.after } };
        if (std::isfinite(tombstone.replaces))
            record["w"] = Json { { deletedField, tombstone.replaces } };
        putClaim(record, entities[gone.entity].name(), statesOf(*identity));
        records.push_back(std::move(record));
    }
    return {};
}

pf::Result<std::vector<std::string>> StoreMirror::identitiesOfSaved(const std::vector<SavedRow>& changed)
{
    // Objects an import brought in take the identity they came with; the rest keep theirs or get a new one.
    sqlite3* db = m_connection.db.get();
    std::vector<std::string> identities;
    identities.reserve(changed.size());
    for (const auto& row : changed) {
        std::optional<std::string> imported;
        if (m_import && row.object)
            if (auto found = m_import->newIdentities.find(row.object); found != m_import->newIdentities.end())
                imported = found->second;
        // A row the pass found by its identity has that one, where no object it made takes it.
        if (!imported && m_import)
            if (auto found = m_import->found.find({ row.entity, row.row });
                found != m_import->found.end() && !m_import->newObjects.contains(found->second)) {
                identities.push_back(found->second);
                continue;
            }
        if (imported) {
            if (auto unmapped = execute(db, "DELETE FROM orv_mirror_object WHERE identity = ?", { Value(*imported) });
                unmapped.isError())
                return unmapped.error();
            if (auto mapped
                = execute(db, "INSERT OR REPLACE INTO orv_mirror_object (entity, row, identity) VALUES (?, ?, ?)",
                    { Value(static_cast<std::int64_t>(row.entity)), Value(row.row), Value(*imported) });
                mapped.isError())
                return mapped.error();
            identities.push_back(*imported);
        } else {
            identities.push_back(identityOrNew(row.entity, row.row));
        }
    }
    return identities;
}

pf::Result<void> StoreMirror::writeImported()
{
    if (auto kept = keepPutRight(); kept.isError())
        return kept;
    if (auto kept = keepClockSeen(); kept.isError())
        return kept;
    if (auto stated = stateSetBack(); stated.isError())
        return stated;
    if (auto kept = keepWitnessed(); kept.isError())
        return kept;
    if (auto kept = keepThirdStated(); kept.isError())
        return kept;
    if (auto kept = keepPeers(); kept.isError())
        return kept;
    // What was passed over for stamps this machine has stamped again since is judged again by the next pass, though
    // the program is killed before it: kept with the save that stamped them again, let go with the pass's own.
    // Started again, the program reads every journal again at once: when each was read again is not kept.
    if (rereadPending() != m_rereadAllKept) {
        if (auto kept = execute(m_connection.db.get(),
                rereadPending() ? "INSERT OR REPLACE INTO orv_mirror_clock (name, stamp) VALUES ('rereadAll', 1)"
                                : "DELETE FROM orv_mirror_clock WHERE name = 'rereadAll'");
            kept.isError())
            return kept;
        m_rereadAllKept = rereadPending();
    }
    if (auto kept = keepNames(restatedGoneRow, m_restatedDeletions, m_restatedDeletionsKept); kept.isError())
        return kept;
    if (auto kept = keepNames(againOnReturnRow, m_againOnReturn, m_againOnReturnKept); kept.isError())
        return kept;
    if (!m_import)
        return {};
    sqlite3* db = m_connection.db.get();
    // What is shown of the states goes with what the pass lets go here (the links to it too).
    if (!m_import->dropped.empty())
        m_import->shown.clear();
    for (const auto& identity : m_import->dropped)
        for (const char* sql : { "DELETE FROM orv_mirror_field WHERE identity = ?",
                 "DELETE FROM orv_mirror_kind WHERE identity = ?", "DELETE FROM orv_mirror_given WHERE identity = ?" })
            if (auto cleared = execute(db, sql, { Value(identity) }); cleared.isError())
                return cleared;
    for (auto& [identity, fields] : m_import->states)
        for (auto& [field, state] : fields)
            if (auto written = writeState(identity, field, state); written.isError())
                return written;
    for (const auto& [identity, claim] : m_import->claims)
        if (auto written = execute(db,
                "INSERT OR REPLACE INTO orv_mirror_kind (identity, entity, stamp, machine) VALUES (?, ?, ?, ?)",
                { Value(identity), Value(claim.entity), Value(claim.stamp), Value(claim.machine) });
            written.isError())
            return written;
    // Links to an object given up are made again to what its identity names now, at the next pass; those this pass
    // made as it ended found what it names already, and show it: a change of their field is a change.
    for (const auto& identity : m_import->dropped)
        if (auto pending = execute(db,
                "UPDATE orv_mirror_field SET applied = CASE applied WHEN 2 THEN 3 ELSE 0 END WHERE value = ? AND "
                "substr(value, 1, 5) = '{\"r\":' AND applied IN (1, 2)",
                { Value(relationValue(identity)) });
            pending.isError())
            return pending;
    if (!m_import->dropped.empty())
        for (const auto& [identity, field] : m_import->linked)
            if (auto written = writeState(identity, field, m_import->states[identity][field]); written.isError())
                return written;
    // With when each journal was last read from its start, and how much was read in it since.
    for (auto& [machine, read] : m_import->offsets) {
        auto begun = m_restartedAt.find(machine);
        bool known = begun != m_restartedAt.end() && std::isfinite(begun->second);
        if (auto written = execute(db,
                "INSERT OR REPLACE INTO orv_mirror_read (machine, offset, identity, begun, readSince) VALUES (?, ?, ?, "
                "?, ?)",
                { Value(machine), Value(static_cast<std::int64_t>(read.first)), Value(read.second),
                    known ? Value(begun->second) : Value(),
                    known ? Value(static_cast<std::int64_t>(std::min<std::uint64_t>(m_readSince[machine], INT64_MAX)))
                          : Value() });
            written.isError())
            return written;
    }
    for (const auto& [identity, field, stamper, journal] : m_import->released)
        if (auto cleared = execute(db,
                "DELETE FROM orv_mirror_waiting WHERE identity = ? AND field = ? AND stamper = ? AND machine = ?",
                { Value(identity), Value(field), Value(stamper), Value(journal) });
            cleared.isError())
            return cleared;
    for (const auto& [identity, entity, machine, digest] : m_import->refusedTaken)
        if (auto cleared = execute(db,
                "DELETE FROM orv_mirror_refused WHERE identity = ? AND entity = ? AND machine = ? AND digest = ?",
                { Value(identity), Value(entity), Value(machine), Value(digest) });
            cleared.isError())
            return cleared;
    for (const auto& [key, kept] : m_import->refused) {
        const auto& [identity, entity, machine, digest] = key;
        if (auto written = execute(db,
                "INSERT OR IGNORE INTO orv_mirror_refused (identity, entity, machine, digest, record, how) VALUES (?, "
                "?, "
                "?, ?, ?, ?)",
                { Value(identity), Value(entity), Value(machine), Value(digest), Value(kept.record),
                    Value(static_cast<std::int64_t>(kept.how)) });
            written.isError())
            return written;
    }
    for (const auto& [key, held] : m_import->held)
        if (auto written = execute(db,
                "INSERT OR REPLACE INTO orv_mirror_waiting (identity, field, machine, due, record, stamp, stamper) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                { Value(std::get<0>(key)), Value(std::get<1>(key)), Value(held.machine), Value(held.due),
                    Value(held.record), Value(held.stamp), Value(held.by) });
            written.isError())
            return written;
    if (!m_import->statements.empty()) {
        Json leads = Json::object(), stamps = Json::object();
        for (auto& [machine, seconds] : m_import->statements)
            leads[machine] = std::round(seconds);
        for (auto& [machine, stamp] : m_import->statedStamps)
            stamps[machine] = stamp;
        Json stated { { "m", m_machine }, { "r", Json::array() }, { "k", std::move(leads) },
            { "s", std::move(stamps) } };
        // A lead read by this clock set on is of it as set on, as its stamps are.
        if (m_correction > 0)
            stated["n"] = std::round(m_correction);
        if (auto queued = execute(db, "INSERT INTO orv_mirror_outbox (line) VALUES (?)", { Value(stated.dump()) });
            queued.isError())
            return queued;
        m_import->statements.clear();
        m_import->statedStamps.clear();
    }
    if (m_import->legacyHeld)
        if (auto dropped = execute(db, "DROP TABLE IF EXISTS orv_mirror_held"); dropped.isError())
            return dropped;
    for (const auto& line : m_import->restatements)
        if (auto queued = queueLine(line); queued.isError())
            return queued;
    for (const auto& identity : m_import->sentWhole)
        if (auto queued = queueWhole(identity); queued.isError())
            return queued;
    m_import->states.clear();
    m_import->dropped.clear();
    m_import->held.clear();
    m_import->refused.clear();
    m_import->refusedTaken.clear();
    m_import->released.clear();
    m_import->sentWhole.clear();
    m_import->restatements.clear();
    m_import->legacyHeld = false;
    return {};
}

pf::Result<std::optional<std::map<std::string, std::string>>> StoreMirror::savedFields(const SavedRow& row)
{
    sqlite3* db = m_connection.db.get();
    const auto& model = *m_connection.model;
    const auto& entity = model.entities()[row.entity];
    const auto& present = m_connection.columnPresent[row.entity];
    std::vector<const AttributeDescription*> attributes;
    std::vector<const RelationshipDescription*> relations;
    std::size_t attributeCount = entity.attributes().size();
    for (std::size_t a = 0; a < attributeCount; ++a)
        if (present[a])
            attributes.push_back(&entity.attributes()[a]);
    for (std::size_t r = 0; r < entity.relationships().size(); ++r)
        if (entity.relationships()[r].kind == RelationshipKind::toOne && present[attributeCount + r])
            relations.push_back(&entity.relationships()[r]);
    // The columns a store holds are known as it opens: the query of an entity's rows is made once.
    auto [sql, unmade] = m_savedFieldsSql.try_emplace(row.entity);
    if (unmade) {
        std::string columns;
        for (const auto* attribute : attributes)
            columns += (columns.empty() ? "" : ", ") + sqlName(attribute->name);
        for (const auto* relation : relations)
            columns += (columns.empty() ? "" : ", ") + sqlName(relation->name);
        if (columns.empty())
            columns = "Z_PK";
        sql->second = fmt::format("SELECT {} FROM {} WHERE Z_PK = ?", columns, sqlName(entity.name()));
    }
    auto read = Statement::prepare(db, sql->second);
    if (read.isError())
        return read.error();
    read.value().bind(1, Value(row.row));
    if (read.value().step() != SQLITE_ROW)
        return std::optional<std::map<std::string, std::string>> {};
    std::map<std::string, std::string> current;
    int column = 0;
    for (const auto* attribute : attributes)
        current.emplace(attribute->name, encode(read.value().column(column++, attribute->type)).dump());
    for (const auto* relation : relations) {
        std::optional<std::string> target;
        if (!read.value().columnIsNull(column)) {
            auto destination = model.entityIndex(relation->destination);
            if (destination)
                target = identityOrNew(*destination, read.value().columnInteger(column));
        }
        ++column;
        current.emplace(relation->name, relationValue(target));
    }
    return std::optional { std::move(current) };
}

pf::Result<void> StoreMirror::recordChanges(
    const std::vector<SavedRow>& changed, const std::vector<std::string>& identities, nlohmann::json& records)
{
    const auto& entities = m_connection.model->entities();
    std::set<std::string> linkedTo, recorded;
    // An edit is made over what is held for a clock ahead, which the save only ever takes away: where nothing is held,
    // no edit of it is made over anything held, and the held changes are not looked through field by field.
    const bool anyHeld = holdsAny();
    for (std::size_t i = 0; i < changed.size(); ++i) {
        auto current = savedFields(changed[i]);
        if (current.isError())
            return current.error();
        if (!current.value())
            continue;
        const auto& identity = identities[i];
        // An object an import just judged, whose fields all show what the store holds, records nothing: its states
        // are not read again.
        if (m_import && !m_import->states.contains(identity))
            if (auto shown = m_import->shown.find(identity); shown != m_import->shown.end() && !shown->second.empty()
                && std::all_of(current.value()->begin(), current.value()->end(), [&](const auto& saved) {
                       auto held = shown->second.find(saved.first);
                       bool holds = held != shown->second.end();
                       return showsHeld(entities[changed[i].entity], saved.first, saved.second,
                           holds ? &held->second.first : nullptr, holds && held->second.second, false);
                   }))
                continue;
        auto states = statesOf(identity);
        // An object made here (no state of any field yet) records every field at its making. A field of an object
        // that came from another machine, which no change has set, holds what the model gives a new object: no
        // change of this machine's until its user (or anyone) sets it.
        const bool madeHere = states.empty();
        bool changedHere = false;
        for (auto& [field, value] : *current.value()) {
            auto held = states.find(field);
            bool holds = held != states.end();
            if (showsHeld(entities[changed[i].entity], field, value, holds ? &held->second.value : nullptr,
                    holds && held->second.applied, madeHere))
                continue;
            FieldState state { value, nextStamp(), m_machine, true };
            followPutRight(state);
            if (held != states.end()) {
                overwrites(state, held->second, m_machine, true);
                // Made over what it shows, it stands over what that stood over, and came after it.
                state.addBeneath(held->second, false);
                staysAboveBeneath(state, held->second);
                // Another's restatement stands for the stamps of its maker's it replaced: an edit over it is made
                // over those too, so none of them, sent on by a machine that had not heard of the restatement,
                // wins over the edit anywhere.
                if (held->second.machine != m_machine)
                    state.addOver(held->second.machine, held->second.replaces);
            }
            if (auto deletion = states.find(deletedField); deletion != states.end()) {
                overDeletionPast(state, deletion->second);
                for (const auto& earlier : earlierDeletions(deletion->second))
                    overDeletionPast(state, earlier);
            }
            if (anyHeld)
                if (auto made = madeOverHeld(identity, entities[changed[i].entity].name(), field, state);
                    made.isError())
                    return made;
            if (auto written = writeState(identity, field, state); written.isError())
                return written;
            states.insert_or_assign(field, state);
            changedHere = true;
            if (auto target = linkTarget(entities[changed[i].entity], field, value))
                linkedTo.insert(*target);
        }
        if (!changedHere)
            continue;
        Json record { { "g", identity }, { "e", entities[changed[i].entity].name() } };
        putFields(record, states, m_machine);
        putClaim(record, entities[changed[i].entity].name(), states);
        records.push_back(std::move(record));
        recorded.insert(identity);
    }
    // What the user linked to goes with the link, as this machine holds it, where another made it: the journal that
    // brought it may go before every machine read it (one this machine writes is written whole again), and then the
    // crew would show the link as none and never learn what kind the target was claimed as.
    for (const auto& target : linkedTo) {
        if (recorded.contains(target))
            continue;
        auto states = statesOf(target);
        if (std::none_of(states.begin(), states.end(),
                [&](const auto& held) { return held.first != deletedField && held.second.machine != m_machine; }))
            continue;
        if (auto line = wholeLine(target))
            for (auto& record : (*line)["r"])
                records.push_back(std::move(record));
    }
    return {};
}

pf::Result<void> StoreMirror::queueRecords(nlohmann::json records)
{
    // A save of many objects is split, so no line grows past what a reader takes in at once. Each record is written
    // out once: its text measures it, and the line's text is its records' texts in the line's frame.
    Json part = Json::array();
    std::string texts;
    std::size_t bytes = 0;
    auto queue = [&]() -> pf::Result<void> {
        if (part.empty())
            return {};
        Json line { { "m", m_machine }, { "r", std::exchange(part, Json::array()) } };
        // Set on by the crew's stamps, it says so and by how far: its stamps lead its own clock by as much, which a
        // reader does not take for this clock's own lead.
        std::string setOn;
        if (m_correction > 0) {
            line["n"] = std::round(m_correction);
            setOn = fmt::format(R"("n":{},)", line["n"].dump());
        }
        auto text = fmt::format(R"({{"m":{},{}"r":[{}]}})", Json(m_machine).dump(), setOn, std::exchange(texts, {}));
        bytes = 0;
        return queueLine(line, text);
    };
    for (auto& record : records) {
        auto text = record.dump();
        if (part.size() >= recordsPerLine || (bytes > 0 && bytes + text.size() > lineBytes))
            if (auto queued = queue(); queued.isError())
                return queued;
        bytes += text.size();
        if (!part.empty())
            texts += ',';
        texts += text;
        part.push_back(std::move(record));
    }
    return queue();
}

void StoreMirror::flushOutbox()
{
    sqlite3* db = m_connection.db.get();
    std::vector<std::string> lines;
    std::int64_t last = 0;
    {
        auto pending = Statement::prepare(db, "SELECT sequence, line FROM orv_mirror_outbox ORDER BY sequence");
        if (pending.isError())
            return;
        while (pending.value().step() == SQLITE_ROW) {
            last = pending.value().columnInteger(0);
            lines.push_back(pending.value().column(1, AttributeType::text).asText());
        }
    }
    // The journal folder taken for a link is never written through; the lines wait in the outbox.
    if (!folderUsable())
        return;
    // This machine's journal gone while this machine had written it (the folder removed, and made again): written
    // whole, as the others lost what it held, with what the outbox waited to send.
    if (auto own = ownJournalState(); own && !own->second.empty() && own->second != refusedFile) {
        struct stat info { };
        if (::lstat(journalPath().c_str(), &info) != 0 && errno == ENOENT) {
            if (auto written = compactInFolder(); written.isError()) {
                post(written.error());
                return;
            }
            // discard: lines left in the outbox are written again at the next flush; read twice they change nothing
            (void)execute(db, "DELETE FROM orv_mirror_outbox WHERE sequence <= ?", { Value(last) });
            return;
        }
    }
    if (lines.empty())
        return;
    // Lines another adds to this machine's journal (a copy of its home on a machine where it could not be told
    // apart, or anyone who can write in the folder) give it no new name: anything in the folder could forge such a
    // proof. They are read back by the import like any journal's, so every machine holds the same; a copied home is
    // told apart where it is proven, by the machine identity.
    // One no longer what this machine wrote is written whole after the next import has taken in what others wrote
    // in it; until then where it ends is not noted, so that a restart still finds it so.
    bool lost = ownJournalLost();
    struct stat before { };
    std::optional<std::uint64_t> appendedAt;
    if (::lstat(journalPath().c_str(), &before) == 0)
        appendedAt = static_cast<std::uint64_t>(before.st_size);
    if (auto appended = Journal::append(journalPath(), lines, header(0)); appended.isError()) {
        if (appended.error().code == pf::ErrorCode::notFound) {
            // The folder went between the look and the write: made again, and this machine's journal written there
            // whole (what it held went with the folder), with what the outbox waited to send.
            if (auto written = compactInFolder(); written.isError()) {
                post(written.error());
                return;
            }
            // discard: lines left in the outbox are written again at the next flush; read twice they change nothing
            (void)execute(db, "DELETE FROM orv_mirror_outbox WHERE sequence <= ?", { Value(last) });
            return;
        }
        if (appended.error().code != pf::ErrorCode::malformed) {
            // Kept in the outbox: the next save, or the next start, tries again.
            post(appended.error());
            return;
        }
        // A link, FIFO or device in this machine's journal's place is never written through: the journal is
        // written anew in its place from what the store holds, which includes what the outbox waited to send.
        pf::console(
            "This machine's journal was not a plain file (" + appended.error().message + "); it is written anew.");
        if (auto written = compactInFolder(); written.isError()) {
            post(written.error());
            return;
        }
        // discard: lines left in the outbox are written again at the next flush; read twice they change nothing
        (void)execute(db, "DELETE FROM orv_mirror_outbox WHERE sequence <= ?", { Value(last) });
        return;
    }
    // discard: lines left in the outbox are written again at the next flush; read twice they change nothing
    (void)execute(db, "DELETE FROM orv_mirror_outbox WHERE sequence <= ?", { Value(last) });
    if (lost) {
        // Kept lost until the import writes it whole, however long the lines added since make it: its end is noted
        // past any file's, so a journal cut short and then grown by this flush is not taken for what was written.
        // discard: not kept, the import still finds it lost while it stays shorter than what was noted
        (void)execute(db, "UPDATE orv_mirror_read SET offset = ? WHERE machine = ?",
            { Value(std::numeric_limits<std::int64_t>::max()), Value(m_machine) });
        return;
    }
    noteOwnJournal(false, appendedAt.value_or(0));

    // Each edit adds a whole record: once the journal holds well over what its live records need, it is rewritten.
    struct stat info { };
    if (::lstat(journalPath().c_str(), &info) != 0)
        return;
    std::uint64_t base = 0;
    if (auto text = Journal::firstText(journalPath()); !text.empty()) {
        if (unboundedBecause(text).empty()) {
            auto parsed = Json::parse(text, nullptr, false);
            if (parsed.is_object() && parsed.contains("h") && parsed["h"].is_object() && parsed["h"].contains("b")
                && parsed["h"]["b"].is_number_unsigned())
                base = parsed["h"]["b"].get<std::uint64_t>();
        }
    }
    if (static_cast<std::uint64_t>(info.st_size) > std::max(compactionMinimumBytes, 2 * base))
        if (auto written = compactInFolder(); written.isError())
            pf::console("This machine's journal could not be written anew: " + written.error().message);
}

std::string StoreMirror::header(std::uint64_t base) const
{
    return Json { { "h", { { "g", newIdentity() }, { "m", m_machine }, { "n", hostName() }, { "b", base } } } }.dump();
}

std::optional<Json> StoreMirror::recordOf(const std::string& identity, const std::string& entity)
{
    Json record { { "g", identity }, { "e", entity } };
    auto states = statesOf(identity);
    putFields(record, states, m_machine);
    if (!record.contains("f"))
        return std::nullopt;
    putClaim(record, entity, states);
    Json records = Json::array({ std::move(record) });
    // This machine's own changes that lost by their stamps alone follow, as the lines that journaled them did: where
    // what won is stamped again below one, the readers still have it, though this journal was written whole since.
    std::map<std::string, FieldState> lost;
    for (const auto& [field, state] : states)
        if (const auto* own = field == deletedField ? nullptr : ownLostOf(state, m_machine))
            lost.insert_or_assign(field, *own);
    if (!lost.empty()) {
        Json own { { "g", identity }, { "e", entity } };
        putFields(own, lost, m_machine);
        putClaim(own, entity, states);
        records.push_back(std::move(own));
    }
    Json line { { "m", m_machine }, { "r", std::move(records) } };
    putSetOn(line, ownNewestIn(line));
    return line;
}

void StoreMirror::putSetOn(Json& line, double newest) const
{
    // Written whole, the line carries stamps given by the settings in effect as they were given, not by the one in
    // effect now: the one that gave the newest (or could have, the greatest of those) is what a reader takes its lead
    // less, as it would of the line that first carried it. Where none had set the clock on, the line says nothing.
    if (!std::isfinite(newest))
        return;
    if (double setOn = std::round(correctionOf(newest)); setOn > 0)
        line["n"] = setOn;
}

double StoreMirror::ownNewestIn(const Json& line) const
{
    double newest = -INFINITY;
    auto take = [&](const Json& stamp, const Json& machine) {
        if (stamp.is_number() && machine.is_string() && machine.get<std::string>() == m_machine)
            newest = std::max(newest, stamp.get<double>());
    };
    if (!line.is_object() || !line.contains("r") || !line["r"].is_array())
        return newest;
    for (const auto& record : line["r"]) {
        if (!record.is_object())
            continue;
        if (auto fields = record.find("f"); fields != record.end() && fields->is_object())
            for (const auto& [field, state] : fields->items())
                if (state.is_array() && state.size() >= 3)
                    take(state[1], state[2]);
        if (auto gone = record.find("x"); gone != record.end() && gone->is_array() && gone->size() >= 2)
            take((*gone)[0], (*gone)[1]);
    }
    return newest;
}

std::optional<Json> StoreMirror::goneRecord(
    const std::string& identity, std::optional<std::map<std::string, FieldState>> states)
{
    if (!states)
        states = statesOf(identity);
    auto tombstone = states->find(deletedField);
    if (tombstone == states->end())
        return std::nullopt;
    Json gone { { "g", identity }, { "x", Json::array({ tombstone->second.stamp, tombstone->second.machine }) } };
    // Deletions recorded by earlier builds kept no entity; the readers find the object by its identity.
    if (auto kind = Json::parse(tombstone->second.value, nullptr, false); kind.is_string()) {
        gone["e"] = kind;
        // What it held when it went: a reader that never saw it brings it back with the newest values too, and one
        // holding it for a clock ahead takes these in its place.
        putFields(gone, *states, m_machine);
        putClaim(gone, kind.get<std::string>(), *states);
    }
    putKeptBeside(gone, tombstone->second, m_machine);
    return gone;
}

pf::Result<void> StoreMirror::compact()
{
    sqlite3* db = m_connection.db.get();
    const auto& entities = m_connection.model->entities();
    std::vector<std::string> lines { std::string() };
    std::vector<Json> written;
    std::uint64_t base = 0;
    // What this machine stated of the others' clocks, and states no more while the leads hold, stays in its journal
    // written whole: a machine that had not read it yet (the one it is of among them) reads it there. It leads the
    // records: it was stated of this clock as it ran when those stamps were read, and a reader bounds a statement by
    // the stamps of its writer's that come before it, which here may be stamps given since, this clock set on since.
    if (!m_stated.empty()) {
        Json leads = Json::object(), stamps = Json::object();
        for (const auto& [machine, stated] : m_stated) {
            leads[machine] = std::round(stated.lead);
            stamps[machine] = stated.newest;
        }
        auto text = Json {
            { "m", m_machine }, { "r", Json::array() }, { "k", std::move(leads) }, { "s", std::move(stamps) }
        }.dump();
        base += text.size() + wholeLineOverhead;
        lines.push_back(std::move(text));
    }
    {
        auto live = Statement::prepare(db, "SELECT entity, identity FROM orv_mirror_object ORDER BY identity");
        if (live.isError())
            return live.error();
        while (live.value().step() == SQLITE_ROW) {
            auto entity = static_cast<std::size_t>(live.value().columnInteger(0));
            if (entity >= entities.size())
                continue;
            if (auto line = recordOf(live.value().column(1, AttributeType::text).asText(), entities[entity].name())) {
                auto text = line->dump();
                base += text.size() + wholeLineOverhead;
                lines.push_back(std::move(text));
                written.push_back(std::move(*line));
            }
        }
    }
    {
        auto gone = Statement::prepare(
            db, "SELECT identity FROM orv_mirror_field WHERE field = ? AND stamp >= ? ORDER BY identity");
        if (gone.isError())
            return gone.error();
        gone.value().bind(1, Value(std::string(deletedField)));
        gone.value().bind(2, Value(crewNow() - tombstoneRetention));
        while (gone.value().step() == SQLITE_ROW) {
            auto tombstone = goneRecord(gone.value().column(0, AttributeType::text).asText());
            if (!tombstone)
                continue;
            Json line { { "m", m_machine }, { "r", Json::array({ std::move(*tombstone) }) } };
            putSetOn(line, ownNewestIn(line));
            auto text = line.dump();
            base += text.size() + wholeLineOverhead;
            lines.push_back(std::move(text));
            written.push_back(std::move(line));
        }
    }
    // And its word that its clock was set back, for a reader its stamps from before set on.
    if (auto setBack = setBackLine()) {
        auto text = setBack->dump();
        base += text.size() + wholeLineOverhead;
        lines.push_back(std::move(text));
    }
    lines.front() = header(base);
    if (auto replaced = Journal::replace(journalPath(), lines); replaced.isError())
        return replaced;
    noteOwnJournal(true);
    // Each line is this machine's later record of its object, as one it journals is.
    for (const auto& line : written)
        if (auto released = releaseNamedOwn(line); released.isError())
            return released;
    return {};
}

pf::Result<void> StoreMirror::compactInFolder()
{
    auto written = compact();
    if (!written.isError() || written.error().code != pf::ErrorCode::notFound)
        return written;
    if (!folderUsable())
        return written;
    return compact();
}

bool StoreMirror::ownJournalLost()
{
    auto own = ownJournalState();
    if (!own || own->second.empty() || own->second == refusedFile)
        return false;
    struct stat info { };
    if (::lstat(journalPath().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return static_cast<std::uint64_t>(info.st_size) < own->first || Journal::identityOf(journalPath()) != own->second;
}

std::optional<std::pair<std::uint64_t, std::string>> StoreMirror::ownJournalState()
{
    return readTo(m_machine);
}

std::optional<std::pair<std::uint64_t, std::string>> StoreMirror::readTo(const std::string& file)
{
    auto read
        = Statement::prepare(m_connection.db.get(), "SELECT offset, identity FROM orv_mirror_read WHERE machine = ?");
    if (read.isError())
        return std::nullopt;
    read.value().bind(1, Value(file));
    if (read.value().step() != SQLITE_ROW)
        return std::nullopt;
    return std::pair { static_cast<std::uint64_t>(read.value().columnInteger(0)),
        read.value().columnIsNull(1) ? std::string() : read.value().column(1, AttributeType::text).asText() };
}

void StoreMirror::noteOwnJournal(bool rewritten, std::uint64_t appendedAt)
{
    struct stat info { };
    if (::lstat(journalPath().c_str(), &info) != 0)
        return;
    sqlite3* db = m_connection.db.get();
    auto previous = ownJournalState();
    Value size(static_cast<std::int64_t>(info.st_size));
    Value identity(Journal::identityOf(journalPath()));
    // discard: a position not kept makes the next import read these lines again, which changes nothing
    (void)execute(db, "INSERT OR REPLACE INTO orv_mirror_read (machine, offset, identity) VALUES (?, ?, ?)",
        { Value(m_machine), size, identity });
    // Where the import has read this machine's journal to (for lines another wrote in it): past what this machine
    // wrote, when it had read all before.
    std::optional<std::pair<std::uint64_t, std::string>> read;
    if (auto found = Statement::prepare(db, "SELECT offset, identity FROM orv_mirror_read WHERE machine = ?");
        !found.isError()) {
        found.value().bind(1, Value(ownReadKey()));
        if (found.value().step() == SQLITE_ROW)
            read = std::pair { static_cast<std::uint64_t>(found.value().columnInteger(0)),
                found.value().columnIsNull(1) ? std::string() : found.value().column(1, AttributeType::text).asText() };
    }
    if (rewritten || !read || !previous
        || (read->first >= previous->first && read->second == previous->second && appendedAt == previous->first
            && identity.asText() == previous->second))
        // discard: a position not kept makes the next import read these lines again, which changes nothing
        (void)execute(db, "INSERT OR REPLACE INTO orv_mirror_read (machine, offset, identity) VALUES (?, ?, ?)",
            { Value(ownReadKey()), size, identity });
}

std::string StoreMirror::ownReadKey() const
{
    return "/" + m_machine; // No journal's file name holds a slash.
}

bool StoreMirror::folderUsable()
{
    struct stat info { };
    if (::lstat(m_folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            m_toldFolder = false;
            return true;
        }
        // A link (or a file) in the folder's place is never followed: nothing is read, written or removed there.
        if (!m_toldFolder) {
            m_toldFolder = true;
            postNotice(fmt::format("The folder {} in the synced folder is {}, not a folder: this machine neither reads "
                                   "nor writes there, and keeps its changes until it is a folder again.",
                m_folder.string(), S_ISLNK(info.st_mode) ? "a link to somewhere else" : "a file"));
        }
        return false;
    }
    if (errno != ENOENT)
        return false;
    // Removed (a sync engine carries a removal to every machine): made again, as long as the synced folder is there
    // (a folder gone is the folder's state, told by the program).
    auto container = m_folder.parent_path();
    if (::lstat(container.parent_path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    if (::lstat(container.c_str(), &info) != 0) {
        if (errno != ENOENT || (::mkdir(container.c_str(), 0755) != 0 && errno != EEXIST))
            return false;
    } else if (!S_ISDIR(info.st_mode)) {
        return false;
    }
    if (::mkdir(m_folder.c_str(), 0755) != 0 && errno != EEXIST)
        return false;
    if (::lstat(m_folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    m_restartedAt.clear();
    m_startOverWaits.clear();
    m_readSince.clear();
    m_searched.clear();
    // discard: a row left names offsets of files no longer there; each is used only where a file has a line not
    // ended at that very offset, and read again from there looks past it only once the line ends
    (void)execute(m_connection.db.get(), "DELETE FROM orv_mirror_searched");
    // discard: a time left has a journal made again read from its start no sooner than the one removed would have been
    (void)execute(m_connection.db.get(), "UPDATE orv_mirror_read SET begun = NULL, readSince = NULL");
    postNotice(fmt::format("The folder {} was removed from the synced folder: it is made again, and this machine's "
                           "records are written there anew.",
        m_folder.string()));
    return true;
}

void StoreMirror::post(const pf::Error& error) const
{
    pf::console("Mirroring the store to " + m_folder.string() + " failed: " + error.message);
    MirrorEvent event;
    event.containerIdentifier = m_container;
    event.succeeded = false;
    event.error = error;
    event.cloudErrorCode
        = error.code == pf::ErrorCode::diskFull ? MirrorEvent::quotaExceeded : MirrorEvent::internalError;
    pf::UserInfo info;
    info.emplace(MirrorEvent::userInfoKey, event);
    pf::NotificationCenter::defaultCenter().post(MirrorEvent::notification, {}, std::move(info));
}

std::shared_ptr<Object> StoreMirror::objectOf(Context& context, const std::string& identity)
{
    if (m_import)
        if (auto found = m_import->newObjects.find(identity); found != m_import->newObjects.end())
            return found->second;
    if (m_import && m_import->dropped.contains(identity))
        return nullptr;
    auto row = rowOf(identity);
    if (!row)
        return nullptr;
    if (m_import)
        m_import->found.insert_or_assign(*row, identity);
    return context.existingObject(row->first, row->second);
}

bool StoreMirror::importChanges(Context& context)
{
    // What waits to be written goes first (and this machine's journal is written whole when it went with the folder).
    flushOutbox();
    // A journal longer than one read is taken in several passes, each saved, so memory stays bounded.
    bool changed = false;
    for (int pass = 0; pass < 1000; ++pass) {
        bool more = false;
        changed = importPass(context, more) || changed;
        if (!more)
            break;
    }
    // This machine's journal emptied, cut short or replaced by another's version of it (which a sync engine carries
    // to every machine): written whole, as the others lost what it held, now that what others wrote in it is taken.
    if (folderUsable() && ownJournalLost())
        if (auto written = compactInFolder(); written.isError())
            post(written.error());
    return changed;
}

std::string StoreMirror::nameOf(const std::string& machine) const
{
    auto found = m_names.find(machine);
    return found != m_names.end() && !found->second.empty() ? found->second : "machine " + shownName(machine);
}

void StoreMirror::refuse(const std::string& machine, const std::string& what, const std::string& detail)
{
    pf::console(fmt::format("Refused {} in the journal of {} in {}{}{}", what, nameOf(machine), m_folder.string(),
        detail.empty() ? "" : ": ", detail));
    if (m_import)
        m_import->refusals.push_back(fmt::format("{} from {}", what, nameOf(machine)));
}

void StoreMirror::postNotice(const std::string& text) const
{
    pf::console(text);
    MirrorEvent event;
    event.containerIdentifier = m_container;
    event.notice = text;
    pf::UserInfo info;
    info.emplace(MirrorEvent::userInfoKey, event);
    pf::NotificationCenter::defaultCenter().post(MirrorEvent::notification, {}, std::move(info));
}

void StoreMirror::noteWallClock()
{
    // A clock set back (put right by its user) makes what was learnt of it stale: the correction made for it, what the
    // others state of it and how far their stamps lag it (but for the setting back), and what they state later of
    // the stamps it gave before.
    // Seen against the clock of the machine's start, a clock set back shows however long ago that was and whether the
    // program ran then, where the wall clock alone may have gone on past its last reading since.
    // How far it was set back is known against that clock alone; without it, the others' statements of the stamps
    // it gave before are passed over whatever they say.
    double wall = wallNow();
    bool setBack = std::isfinite(m_lastWall) && wall < m_lastWall - mirrorDriftBound;
    double by = INFINITY;
    bool lagsMoved = false;
    if (double booted = wall - bootNow(); std::isfinite(booted)) {
        if (std::isfinite(m_bootedAt)) {
            by = m_bootedAt - booted;
            setBack = setBack || by > mirrorDriftBound;
        }
        // Moved within the bound, it is the two clocks' drift, kept as it goes so that it never adds up to a setting.
        if (!(std::abs(booted - m_bootedAt) <= mirrorDriftBound / 4)) {
            // A lag bounds how far this clock ran ahead of that machine's when it was seen: set back (or on) since,
            // it runs ahead by as much less (or more) now, though that machine stamped nothing since.
            // So does a statement heard: each machine states a lead once, and again only where it moves past the
            // bound, so one forgotten for a setting that left the clock far ahead would never be heard again. One
            // that leaves no more than the bound says nothing (a clock put right is not set back by it).
            if (std::isfinite(by)) {
                // The stamp a lag was read from is that machine's and stays what it was: when it was read moves
                // with the lag, as this clock reads that time now (`stampOfLag`).
                for (auto& [machine, lag] : m_lag) {
                    lag -= by;
                    if (auto at = m_lagAt.find(machine); at != m_lagAt.end()) {
                        if (auto read = m_lagStamp.find(machine);
                            read != m_lagStamp.end() && read->second.second == at->second)
                            read->second.second -= by;
                        at->second -= by;
                    }
                    notePeerChanged(machine);
                }
                for (auto heard = m_witnessed.begin(); heard != m_witnessed.end();) {
                    heard->second.stated -= by;
                    heard->second.lead -= by;
                    if (heard->second.ownLag)
                        *heard->second.ownLag -= by;
                    heard = heard->second.stated > mirrorDriftBound ? std::next(heard) : m_witnessed.erase(heard);
                }
                for (auto& [machine, held] : m_witnessedBoundedBy)
                    held.lag -= by;
                lagsMoved = true;
                noteSetOn(-by);
            }
            m_bootedAt = booted;
            m_clockSeenKept = false;
            m_witnessedKept = false;
        }
    }
    if (setBack) {
        // Not known how far it was set back, a lag seen before bounds nothing any more, nor does a statement heard.
        if (!lagsMoved) {
            for (const auto& [machine, lag] : m_lag)
                notePeerChanged(machine);
            m_lag.clear();
            m_lagAt.clear();
            m_witnessed.clear();
        }
        m_witnessedKept = false;
        // Its stamps go back by the setting and the correction it forgets together: a clock found ahead and set back
        // by its user had stamped as much nearer the crew's time as it was corrected, so those stamps lie past it by
        // as much less (a clock behind, set on by the crew, by as much more). That is what the setting tells of them,
        // here and to a reader that its stamps set on.
        // Only the stamps given since that correction was made were stamped by it: those given before it, by the
        // correction it replaced (the greatest of those replaced since the last setting, where more were), lie past
        // the clock as set now by the setting less that one alone, and what the others state of them moves as much.
        double givenBeforeBy = by, correctedSince = -INFINITY;
        if (std::isfinite(by)) {
            double before = -INFINITY;
            for (const auto& era : m_corrections)
                before = std::max(before, era.correction);
            if (before > m_correction) {
                givenBeforeBy = std::max(0.0, by + before);
                correctedSince = m_corrections.back().replacedAt + before;
            }
            by = std::max(0.0, by + m_correction);
        }
        m_corrections.clear();
        m_correction = 0;
        m_setOnBy.clear();
        m_setOnLead.clear();
        m_setOnDisowned.clear();
        m_takenBack = 0;
        m_setOnTakenBack.clear();
        m_setOnForgotten = 0;
        m_setOnForgottenUpTo = -INFINITY;
        noteSetBack(std::max(m_ownNewest, m_putRightAfter), by, givenBeforeBy, correctedSince);
        m_clockSeenKept = false;
    }
    m_lastWall = wall;
}

void StoreMirror::noteSetOn(double by)
{
    // A correction made for a clock behind covers as much less of it once its user sets it on: set on as far, it goes
    // by its own clock again, and the stamps that set it on bound nothing more (the next judgment starts from none).
    // Kept, it would stamp ahead by what the user set, until the others stated a lead of stamps as late as they read
    // them, and then be left set on by the time those took to reach them, told it runs behind though it is right.
    if (!(by > mirrorDriftBound))
        return;
    // One taken back is brought back no more: what set it on is of the clock as it ran before.
    if (m_takenBack > 0) {
        m_takenBack = 0;
        m_clockSeenKept = false;
    }
    if (!(m_correction > 0))
        return;
    m_correction = std::max(0.0, m_correction - by);
    // The machines that set it on lead it as much less, as their lags do.
    for (auto& [machine, lead] : m_setOnLead)
        lead -= by;
    if (m_correction <= mirrorDriftBound) {
        m_correction = 0;
        m_corrections.clear();
        m_setOnBy.clear();
        m_setOnLead.clear();
        m_setOnDisowned.clear();
        m_setOnTakenBack.clear();
        pf::console("This machine's clock agrees with the other machines' clocks again.");
    } else {
        // Set on by less than it ran behind, it runs behind still by what is left: its user, who has just set it, is
        // told so again, as it may take the clock for right now.
        postNotice(fmt::format("This machine's clock runs {} behind the other machines' clocks: its changes are "
                               "stamped by their time from now on.",
            shownInterval(m_correction)));
    }
    m_clockSeenKept = false;
}

void StoreMirror::noteSetBack(double before, double by, double givenBeforeBy, double correctedSince)
{
    // Every stamp given before this setting was set back by it too; a stamp given since the last setting starts a
    // setting of its own, which stands for the stamps after the last one's.
    // So does one given since the last, stamped below what it followed: those are set back by this one alone.
    // Those given before the correction the setting forgot was made (up to `correctedSince`, but for the stamps that
    // correction kept of its own, `m_given`), and every stamp of an earlier setting, were set back by it as they were
    // stamped without that correction (`givenBeforeBy`).
    if (!std::isfinite(by) || !(givenBeforeBy > by))
        givenBeforeBy = by;
    for (auto& earlier : m_setBacks)
        earlier.by += givenBeforeBy;
    if (m_setBacks.empty() ? before > -INFINITY
                           : before > m_setBacks.back().after || !m_setBacks.back().since.empty()) {
        const double after = m_setBacks.empty() ? before : std::max(before, m_setBacks.back().after);
        // The correction forgotten may have stamped below what was given before it (a clock found ahead goes back),
        // so where a stamp lies does not tell which gave it: its own stamps, as it keeps them, are kept beside the
        // earlier amount, as given since it, and go back by the setting alone. One it did not keep is taken as given
        // before, so what is stated of it tells of no more lead than the clock has.
        if (givenBeforeBy > by) {
            SetBack earlier { std::min(correctedSince, after), givenBeforeBy };
            if (!m_setBacks.empty())
                earlier.after = std::max(earlier.after, m_setBacks.back().after);
            for (double stamp : m_given)
                if (stamp <= earlier.after)
                    earlier.since.insert(stamp);
            if (m_setBacks.empty() || earlier.after > m_setBacks.back().after || !earlier.since.empty())
                m_setBacks.push_back(std::move(earlier));
        }
        m_setBacks.push_back({ after, by });
    }
    // Not known how far, it is not known for any stamp before it either.
    if (!std::isfinite(by) && !m_setBacks.empty())
        m_setBacks.erase(m_setBacks.begin(), m_setBacks.end() - 1);
    if (m_setBacks.size() > maxSetBacks) {
        m_setBacks[1].by = std::max(m_setBacks[1].by, m_setBacks[0].by);
        m_setBacks.erase(m_setBacks.begin());
    }
}

std::optional<double> StoreMirror::setBackSince(double stamp) const
{
    // The oldest setting that followed the stamp: set back by it and by every one after it. One given since a
    // setting followed none before it, however far below the stamps given before that it lies.
    auto from = m_setBacks.begin();
    for (auto setBack = m_setBacks.begin(); setBack != m_setBacks.end(); ++setBack)
        if (setBack->since.contains(stamp))
            from = std::next(setBack);
    auto after = std::lower_bound(
        from, m_setBacks.end(), stamp, [](const SetBack& setBack, double of) { return setBack.after < of; });
    if (after == m_setBacks.end())
        return std::nullopt;
    return after->by;
}

bool StoreMirror::importPass(Context& context, bool& more)
{
    noteWallClock();
    m_import.emplace();
    auto journals = readJournals(more);
    if (!journals) {
        m_import.reset();
        return false;
    }
    // Held changes that came due were read in earlier passes, so they go before what is read now: a later word of
    // their writer's read now then wins over them by the writer's own order (its stamps, and the stamps a
    // restatement names), not by which was applied last.
    std::vector<DecodedRecord> records;
    takeDueHeld(records);
    for (auto& record : decodeJournals(*journals))
        records.push_back(std::move(record));
    if (m_import->offsets.empty() && m_import->released.empty() && !m_import->legacyHeld && m_import->refusals.empty()
        && m_import->conflictCopies.empty() && !(!m_restatedDeletions.empty() && m_restatedDue <= crewNow())) {
        m_import.reset();
        return false;
    }
    judgeClock();
    // What a pass not saved stamped again is stamped again now, where it still holds the very stamp it replaced (not
    // stamped again by this pass, nor edited since); one kept beside another's, where that still stands over it.
    if (auto owed = std::exchange(m_restatedOwed, {}); !owed.empty()) {
        std::erase_if(owed, [&](const Restated& again) {
            auto states = statesOf(again.identity);
            auto held = states.find(again.field);
            if (held == states.end())
                return true;
            if (!again.beside)
                return held->second.machine != m_machine || held->second.stamp != again.was;
            const FieldState* own = ownLostOf(held->second, m_machine);
            return !own || own->stamp != again.was || held->second.machine != again.state.machine
                || held->second.stamp != again.state.stamp;
        });
        restateInPass(std::move(owed));
    }
    if (m_rereadAll)
        more = true;
    // What the pass changes in the context is undone where its save fails: the user's changes pending before it stay
    // as they were, and what it made is made again, once, by the next pass.
    context.beginUndoable();
    // The records are judged against what the store holds in one read of it, not a read a query: each query on its
    // own would begin and end a read of the store again, which costs more than most of the queries themselves.
    // The read ends as they are judged, however that ends, before the save begins its own.
    struct OneRead {
        sqlite3* db;
        bool begun;
        ~OneRead()
        {
            if (begun && sqlite3_get_autocommit(db) == 0 && execute(db, "COMMIT").isError())
                // discard: nothing is written while the records are judged; the save that follows tells any failure
                (void)execute(db, "ROLLBACK");
        }
    };
    bool changed = false;
    {
        sqlite3* db = m_connection.db.get();
        OneRead reading { db, sqlite3_get_autocommit(db) != 0 && !execute(db, "BEGIN").isError() };
        changed = applyRecords(context, records);
    }
    return finishPass(context, changed);
}

std::optional<StoreMirror::FileState> StoreMirror::fileStateOf(const std::filesystem::path& path)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileState { info.st_ctim.tv_sec, info.st_ctim.tv_nsec, static_cast<std::int64_t>(info.st_size) };
}

std::vector<std::string> StoreMirror::journalsToLook(
    const std::vector<std::string>& names, std::set<std::string>& present)
{
    // By machine (a journal names its machine, and so does a conflict copy of it): its journal, then its copies.
    std::map<std::string, std::vector<std::string>> byMachine;
    for (const auto& name : names) {
        auto journal = journalNameOf(name);
        if (!journal)
            continue;
        const auto& [file, machine, copy] = *journal;
        bool own = machine == m_machine && !copy;
        present.insert(own ? ownReadKey() : file);
        auto& files = byMachine[machine];
        if (!copy)
            files.insert(files.begin(), name);
        else
            files.push_back(name);
    }
    // Journals owed a reading that waited for its time, come now (a pass that did not look at one kept it owed).
    std::set<std::string> dueFiles, dueMachines;
    auto noteDue = [&](const std::string& file, double last) {
        if (file == ownReadKey() || !readableAgainSince(last))
            return;
        if (auto journal = journalNameOf(file + journalExtension); journal && byMachine.contains(journal->machine)) {
            dueFiles.insert(file);
            dueMachines.insert(journal->machine);
        }
    };
    for (const auto& file : m_startOverWaits)
        if (auto last = m_restartedAt.find(file); last != m_restartedAt.end())
            noteDue(file, last->second);
    for (const auto& file : m_againWaits)
        if (auto last = m_readAgain.find(file); last != m_readAgain.end())
            noteDue(file, last->second.at);
    std::set<std::string> machines;
    auto others = byMachine.size() - (byMachine.contains(m_machine) ? 1 : 0);
    if (others <= machinesPerPass) {
        for (const auto& [machine, files] : byMachine)
            machines.insert(machine);
    } else {
        // Those whose files changed here last (a file's status change time, which a writer cannot set ahead as it can
        // a file's modification time), then the rest in turn, by name.
        std::vector<std::pair<std::pair<std::int64_t, std::int64_t>, std::string>> changed;
        for (const auto& [machine, files] : byMachine) {
            if (machine == m_machine)
                continue;
            std::pair<std::int64_t, std::int64_t> last { INT64_MIN, 0 };
            for (const auto& name : files)
                if (auto state = fileStateOf(m_folder / name))
                    last = std::max(last, std::pair { state->changed, state->changedNanoseconds });
            changed.emplace_back(last, machine);
        }
        std::sort(changed.begin(), changed.end(),
            [](const auto& x, const auto& y) { return x.first != y.first ? x.first > y.first : x.second < y.second; });
        std::set<std::string> rest;
        for (std::size_t i = 0; i < changed.size(); ++i)
            (i < machinesPerPass - machinesInTurn ? machines : rest).insert(changed[i].second);
        // Those owed a reading come due first, in half the places at most.
        std::size_t taken = 0;
        for (const auto& machine : dueMachines)
            if (taken < machinesInTurn / 2 && rest.erase(machine) > 0) {
                machines.insert(machine);
                ++taken;
            }
        auto next = rest.upper_bound(m_inTurnAfter);
        for (; taken < machinesInTurn && !rest.empty(); ++taken) {
            if (next == rest.end())
                next = rest.begin();
            m_inTurnAfter = *next;
            machines.insert(*next);
            next = rest.erase(next);
        }
        machines.insert(m_machine);
        if (!m_toldCrowded) {
            m_toldCrowded = true;
            postNotice(fmt::format("The folder {} holds the journals of {} other machines: each import reads those of "
                                   "the {} that wrote there last and of {} more in turn.",
                m_folder.string(), others, machinesPerPass - machinesInTurn, machinesInTurn));
        }
    }
    std::set<std::string> looked;
    std::erase_if(m_copyInTurnAfter, [&](const auto& after) { return !byMachine.contains(after.first); });
    for (const auto& machine : machines) {
        const auto& files = byMachine[machine];
        bool main = !files.empty() && files.front().find(conflictMarker) == std::string::npos;
        if (main)
            looked.insert(files.front());
        // Its copies: those owed a reading come due, then the rest in turn, by name; one settled (and as it was) is
        // not looked at, unless a reading again of what was read is owed to it.
        std::vector<std::string> due;
        std::set<std::string> pending;
        for (auto name = files.begin() + (main ? 1 : 0); name != files.end(); ++name) {
            auto file = name->substr(0, name->size() - std::string_view(journalExtension).size());
            if (dueFiles.contains(file)) {
                due.push_back(*name);
                continue;
            }
            if (auto settled = m_settledCopies.find(file); settled != m_settledCopies.end()) {
                bool owed = m_rereadAll || m_againWaits.contains(file) || m_againInTurn.contains(file)
                    || m_againOnReturn.contains(file);
                if (!owed && fileStateOf(m_folder / *name) == settled->second)
                    continue;
                m_settledCopies.erase(settled);
            }
            pending.insert(*name);
        }
        std::sort(due.begin(), due.end());
        due.resize(std::min(due.size(), copiesPerPass));
        looked.insert(due.begin(), due.end());
        if (pending.empty())
            continue;
        auto& after = m_copyInTurnAfter[machine];
        auto next = pending.upper_bound(after);
        for (std::size_t taken = due.size(); taken < copiesPerPass && !pending.empty(); ++taken) {
            if (next == pending.end())
                next = pending.begin();
            after = *next;
            looked.insert(*next);
            next = pending.erase(next);
        }
    }
    std::vector<std::string> chosen;
    for (const auto& name : names)
        if (looked.contains(name))
            chosen.push_back(name);
    return chosen;
}

std::set<std::string> StoreMirror::keepReadRowsBounded(
    const std::set<std::string>& looked, const std::set<std::string>& present)
{
    sqlite3* db = m_connection.db.get();
    std::set<std::string> kept = looked;
    kept.insert(m_machine);
    kept.insert(ownReadKey());
    // A row's rowid grows with each write of it (INSERT OR REPLACE): of the others, those read last are kept.
    std::vector<std::string> dropped;
    std::size_t waiting = 0, others = 0;
    if (auto rows = Statement::prepare(db, "SELECT machine FROM orv_mirror_read ORDER BY rowid DESC"); !rows.isError())
        while (rows.value().step() == SQLITE_ROW) {
            auto file = rows.value().column(0, AttributeType::text).asText();
            if (kept.contains(file))
                continue;
            if ((present.contains(file) && waiting++ < waitingRowsKept) || others++ < readRowsKept)
                kept.insert(file);
            else
                dropped.push_back(file);
        }
    // One write for them all (a store of an earlier build may hold a row for every name the folder ever held).
    bool batched = dropped.size() > 1 && sqlite3_get_autocommit(db) != 0 && !execute(db, "BEGIN").isError();
    for (const auto& file : dropped)
        // discard: a row left is one more kept, removed at the next pass
        (void)execute(db, "DELETE FROM orv_mirror_read WHERE machine = ?", { Value(file) });
    if (batched && execute(db, "COMMIT").isError())
        // discard: the rows are removed at the next pass
        (void)execute(db, "ROLLBACK");
    auto unkept = [&](const auto& entry) { return !kept.contains(entry.first); };
    std::erase_if(m_restartedAt, unkept);
    std::erase_if(m_readSince, unkept);
    std::erase_if(m_readAgain, unkept);
    std::erase_if(m_passedOver, unkept);
    // A machine's name, from its journal's header, is kept while its journal's row is, or what is known of its clock.
    std::erase_if(m_names, [&](const auto& entry) {
        return !kept.contains(entry.first) && !m_lag.contains(entry.first) && !m_stated.contains(entry.first)
            && !m_toldClocks.contains(entry.first);
    });
    return kept;
}

std::optional<std::vector<StoreMirror::JournalText>> StoreMirror::readJournals(bool& more)
{
    if (!folderUsable())
        return std::nullopt;
    auto names = pf::listDirectory(m_folder);
    if (names.isError())
        return std::nullopt;
    sqlite3* db = m_connection.db.get();
    std::vector<JournalText> journals;
    std::set<std::string> listed, present;
    auto looked = journalsToLook(names.value(), present);
    // After this clock was set back, what was passed over for its own changes stamped ahead is judged again.
    bool rereadAll = std::exchange(m_rereadAll, false);
    auto judgedAnew = std::exchange(m_judgedAnew, {});
    std::set<std::string> againWaits, startOverWaits;
    // What is known after this pass of the lines not yet ended, by journal (of those the folder still holds), and
    // what was known before it of the long damaged lines.
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> searchedNow;
    auto passedBefore = m_passedOver;
    std::set<std::string> lookedNames(looked.begin(), looked.end());
    std::erase_if(m_toldFiles, [&](const auto& name) { return !lookedNames.contains(name); });
    for (const auto& name : looked) {
        // A sync engine's copy of a journal two machines wrote at once is merged once, then removed.
        auto named = journalNameOf(name);
        if (!named)
            continue;
        std::string file = named->file;
        const std::string& machine = named->machine;
        const bool conflictCopy = named->copy;
        // This machine's own journal is read too, for lines another wrote in it (a copy of its home, or anyone who
        // can write in the folder): they are taken as any journal's are, so every machine holds the same.
        bool own = machine == m_machine && !conflictCopy;
        if (own)
            file = ownReadKey();
        if (machine == m_machine && !own) {
            // A copy of this machine's own journal holds nothing this machine does not (or what another wrote under
            // its name): it is not taken, so nothing in it is sent again as this machine's.
            if (m_toldFiles.insert(name).second)
                refuse(machine, "a copy of this machine's own journal", name);
            // Refused as it is: not looked at again until it changes.
            if (auto state = fileStateOf(m_folder / name))
                settleCopy(file, *state);
            continue;
        }
        std::uint64_t offset = 0;
        std::string identity;
        if (auto read = Statement::prepare(db, "SELECT offset, identity FROM orv_mirror_read WHERE machine = ?");
            !read.isError()) {
            read.value().bind(1, Value(file));
            if (read.value().step() == SQLITE_ROW) {
                offset = static_cast<std::uint64_t>(read.value().columnInteger(0));
                if (!read.value().columnIsNull(1))
                    identity = read.value().column(1, AttributeType::text).asText();
            }
        }
        bool again = ((rereadAll && !judgedAnew.contains(file)) || m_againWaits.contains(file)
                         || m_againInTurn.contains(file) || m_againOnReturn.contains(file))
            && !own && offset > 0;
        listed.insert(file);
        std::optional<std::pair<std::uint64_t, std::uint64_t>> searchedKnown;
        if (auto known = m_searched.find(file); known != m_searched.end())
            searchedKnown = known->second;
        auto path = m_folder / name;
        // A file other than the one read before is read from its start only for a new generation: a header naming
        // the same machine and a generation (or, in a journal of an earlier build, which has no header, another first
        // line). Another first line is taken as the same file's, read on from where it was. And a journal is read
        // from its start again not sooner than `restartInterval` after the last time, unless this machine has read
        // at least as much newly written in it since as it now holds: what its writer rewrites costs the readers in
        // proportion to what it wrote.
        bool mayStartOver = true;
        if (offset > 0 && !identity.empty() && identity != refusedFile) {
            auto now = Journal::identityOf(path);
            if (!now.empty() && now != identity) {
                auto first = Journal::firstText(path);
                auto header = decodeLine(*m_connection.model, machine, first);
                bool proven = header.headerGeneration
                    ? header.headerMachine == machine && isIdentity(*header.headerGeneration)
                    : !header.records.empty();
                if (!proven) {
                    // Read on from the same line: past the first line as long as it is now.
                    auto frameOf = [](const std::string& first) -> std::optional<std::uint64_t> {
                        std::uint64_t length = 0;
                        auto space = first.find(' ');
                        auto parsed
                            = std::from_chars(first.data(), first.data() + std::min(space, first.size()), length);
                        if (space == std::string::npos || parsed.ec != std::errc() || length > (1ull << 40))
                            return std::nullopt;
                        return first.size() + 2 + length;
                    };
                    auto was = frameOf(identity), is = frameOf(now);
                    auto passed = m_passedOver.find(file);
                    bool past = was && is && offset >= *was;
                    if (past && !endsLineBefore(path, offset - *was + *is)) {
                        // No line ends there: the lines are not those read with another first line (another's
                        // journal copied over it, or written anew). The identity read before stays, so the file is
                        // read from its start as a new generation is (as seldom), lest the lines before go unread.
                    } else if (past) {
                        // A line not yet ended moved with the rest: what was looked through of it still was. So
                        // did the long damaged lines a reading again passes over.
                        if (searchedKnown && searchedKnown->first == offset)
                            searchedKnown = { offset - *was + *is, searchedKnown->second - *was + *is };
                        if (passed != m_passedOver.end()) {
                            std::vector<std::pair<std::uint64_t, std::uint64_t>> moved;
                            for (const auto& [start, stop] : passed->second)
                                if (start >= *was)
                                    moved.emplace_back(start - *was + *is, stop - *was + *is);
                            passed->second = std::move(moved);
                        }
                        offset = offset - *was + *is;
                        identity.clear();
                    } else {
                        if (passed != m_passedOver.end())
                            m_passedOver.erase(passed);
                        identity.clear();
                    }
                }
            }
        }
        if (offset > 0)
            if (auto last = m_restartedAt.find(file); last != m_restartedAt.end()) {
                struct stat info { };
                std::uint64_t size = ::lstat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
                // Timed by this machine's own clock, as a reading again is below: the crew's time is what a writer
                // who can move this clock would set on past the interval.
                double since = wallNow() - last->second;
                mayStartOver = since >= restartInterval || since < 0 || m_readSince[file] >= size;
            }
        // A journal is read again for a correction of this clock as seldom, timed by this machine's own clock: the
        // correction is what anyone who writes in the folder may move at every import, and moved back and on it
        // would have every import read every journal whole. Sooner only where as much was newly read in it since
        // as that reading read. Until then the reading again waits, and is done then.
        if (again)
            if (auto last = m_readAgain.find(file); last != m_readAgain.end()) {
                double since = wallNow() - last->second.at;
                if (!(since >= restartInterval || since < 0 || last->second.newSince >= last->second.read)) {
                    again = false;
                    againWaits.insert(file);
                }
            }
        std::uint64_t searched = 0;
        if (searchedKnown) {
            if (searchedKnown->first == offset)
                searched = searchedKnown->second;
            searchedNow[file] = *searchedKnown; // Kept while this pass learns nothing new of the file.
        }
        if (conflictCopy)
            if (auto state = fileStateOf(path))
                m_import->copiesAsRead[file] = *state;
        auto lines = Journal::read(path, offset, identity, mayStartOver, searched);
        if (lines.isError()) {
            if (own)
                continue; // Written anew at the next save.
            // Told once, not at every launch while it stays so.
            if (identity != refusedFile && m_toldFiles.insert(name).second) {
                refuse(machine, "a journal that is not a plain file", lines.error().message);
                m_import->offsets[file] = { 0, refusedFile };
            }
            continue;
        }
        auto& read = lines.value();
        if (read.startOverWaits) {
            startOverWaits.insert(file);
            continue;
        }
        // Read once more, it is read again only up to where this machine had read it: past it lies what any pass
        // reads as new, a line that has not ended among it (looked through once, not again at each reading). A
        // journal written anew since holds nothing this machine read of it.
        std::size_t againLines = 0;
        again = again && !read.startedOver;
        if (again) {
            m_readAgain[file] = { wallNow(), offset, 0 };
            // The long damaged lines read before hold nothing to judge: the stretches between them are read.
            std::vector<std::string> texts;
            int damaged = 0;
            std::uint64_t from = 0;
            auto readUpTo = [&](std::uint64_t until) {
                auto piece = Journal::read(path, from, {}, true, 0, until);
                if (piece.isError() || piece.value().startedOver)
                    return false;
                for (auto& text : piece.value().texts)
                    texts.push_back(std::move(text));
                damaged += piece.value().damaged;
                return true;
            };
            bool whole = true;
            for (const auto& [start, stop] : m_passedOver[file]) {
                if (stop > offset || start < from)
                    continue;
                whole = whole && readUpTo(start);
                from = stop;
            }
            whole = whole && readUpTo(offset);
            if (whole)
                m_import->readWhole.insert(file);
            if (whole && !texts.empty()) {
                againLines = texts.size();
                texts.insert(texts.end(), std::make_move_iterator(read.texts.begin()),
                    std::make_move_iterator(read.texts.end()));
                read.texts = std::move(texts);
                read.damaged += damaged;
            }
        }
        // Kept sorted by where each begins, the longest `maxPassedOver`.
        auto& passedOver = m_passedOver[file];
        if (read.startedOver)
            passedOver.clear();
        passedOver.insert(passedOver.end(), read.passedOver.begin(), read.passedOver.end());
        // A stretch kept before a kill lost the pass's save is read once more: it is kept once.
        std::sort(passedOver.begin(), passedOver.end());
        passedOver.erase(std::unique(passedOver.begin(), passedOver.end()), passedOver.end());
        if (passedOver.size() > maxPassedOver) {
            std::sort(passedOver.begin(), passedOver.end(),
                [](const auto& x, const auto& y) { return x.second - x.first > y.second - y.first; });
            passedOver.resize(maxPassedOver);
        }
        std::sort(passedOver.begin(), passedOver.end());
        if (passedOver.empty())
            m_passedOver.erase(file);
        if (read.searchedTo > 0)
            searchedNow[file] = { read.nextOffset, read.searchedTo };
        else
            searchedNow.erase(file);
        if (read.more)
            more = true;
        if (read.nextOffset == offset && read.identity == identity && !read.startedOver && againLines == 0) {
            // A copy with nothing (more) to read is done with all the same.
            if (conflictCopy && !read.more)
                m_import->conflictCopies.push_back(path);
            continue;
        }
        // Read from its start: every line of it is judged by this pass.
        if ((read.startedOver || offset == 0) && !own)
            m_import->readWhole.insert(file);
        if (read.startedOver) {
            m_restartedAt[file] = wallNow();
            m_readSince[file] = 0;
            // Written anew, it was read whole: a reading again for a correction of this clock counts this reading as
            // one of its own, so that what its writer rewrites is not read whole once more for it before its time.
            if (own)
                m_readAgain.erase(file);
            else
                m_readAgain[file] = { wallNow(), read.nextOffset, 0 };
        } else {
            m_readSince[file] += read.nextOffset - offset;
            if (auto last = m_readAgain.find(file); last != m_readAgain.end())
                last->second.newSince += read.nextOffset - offset;
        }
        m_import->offsets[file] = { read.nextOffset, read.identity };
        if (read.damaged > 0)
            refuse(machine, fmt::format("{} damaged line{}", read.damaged, read.damaged == 1 ? "" : "s"), {});
        JournalText journal;
        journal.name = name;
        journal.file = file;
        journal.machine = machine;
        journal.conflictCopy = conflictCopy;
        if (conflictCopy && (offset == 0 || read.startedOver))
            journal.readInItsJournal = linesReadIn(machine, read);
        journal.again = again;
        journal.againLines = againLines;
        if (journal.conflictCopy && !read.more)
            m_import->conflictCopies.push_back(path);
        journal.read = std::move(read);
        journals.push_back(std::move(journal));
    }
    // A reading owed to a journal this pass did not look at (its turn not come, or a copy settled) is owed on, as
    // long as its row is kept: one that waits for its time waits on (the next wake-up still comes for it, and the
    // pass that finds it come looks at it), another is done in its turn. So is what was learnt of its line not yet
    // ended kept. A reading from its start of one written anew since is judged as its turn comes. A reading again owed
    // to a journal gone from the folder for a while (removed by a sync engine or by hand) is owed until it is back:
    // then it is read on from where it was, and what this machine passed over in it (before its clock was set back) is
    // judged again, as in the journals the folder kept.
    std::erase_if(m_settledCopies, [&](const auto& settled) { return !present.contains(settled.first); });
    std::set<std::string> rowsToKeep = listed;
    for (const auto& [file, state] : m_settledCopies)
        rowsToKeep.insert(file);
    auto kept = keepReadRowsBounded(rowsToKeep, present);
    std::set<std::string> againInTurn, againOnReturn;
    for (const auto& file : kept) {
        if (listed.contains(file))
            continue;
        const bool owed = (rereadAll && !judgedAnew.contains(file)) || m_againWaits.contains(file)
            || m_againInTurn.contains(file) || m_againOnReturn.contains(file);
        if (!present.contains(file)) {
            if (owed && file != m_machine && file != ownReadKey())
                againOnReturn.insert(file);
            continue;
        }
        if (m_againWaits.contains(file) && m_readAgain.contains(file))
            againWaits.insert(file);
        else if (owed)
            againInTurn.insert(file);
        if (m_startOverWaits.contains(file) && m_restartedAt.contains(file))
            startOverWaits.insert(file);
        if (auto known = m_searched.find(file); known != m_searched.end())
            searchedNow.insert(*known);
    }
    m_againInTurn = std::move(againInTurn);
    m_againOnReturn = std::move(againOnReturn);
    m_againWaits = std::move(againWaits);
    m_startOverWaits = std::move(startOverWaits);
    std::erase_if(m_passedOver, [&](const auto& passed) { return !present.contains(passed.first); });
    keepReadState(std::move(searchedNow), passedBefore);
    return journals;
}

void StoreMirror::keepReadState(std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> now,
    const std::map<std::string, std::vector<std::pair<std::uint64_t, std::uint64_t>>>& passedBefore)
{
    // Kept as soon as it is known, apart from the pass's save: each names the offsets it is of, so where that save is
    // lost they name lines of the journal past where the store has read it, and are passed over.
    sqlite3* db = m_connection.db.get();
    for (const auto& [file, stretches] : passedBefore)
        if (!m_passedOver.contains(file))
            // discard: a row not removed names a stretch a reading again of that journal need not read
            (void)execute(db, "DELETE FROM orv_mirror_passed WHERE journal = ?", { Value(file) });
    for (const auto& [file, stretches] : m_passedOver) {
        if (auto known = passedBefore.find(file); known != passedBefore.end() && known->second == stretches)
            continue;
        // discard: not kept, a reading again after a start reads the stretch once more, as an earlier build did
        (void)execute(db, "DELETE FROM orv_mirror_passed WHERE journal = ?", { Value(file) });
        for (const auto& [start, stop] : stretches)
            // discard: likewise, a stretch not kept is read once more by a reading again after a start
            (void)execute(db, "INSERT OR REPLACE INTO orv_mirror_passed (journal, start, stop) VALUES (?, ?, ?)",
                { Value(file), Value(static_cast<std::int64_t>(start)), Value(static_cast<std::int64_t>(stop)) });
    }
    for (const auto& [file, searched] : m_searched)
        if (!now.contains(file))
            // discard: a row not removed is used only where the file has a line not ended at that very offset
            (void)execute(db, "DELETE FROM orv_mirror_searched WHERE journal = ?", { Value(file) });
    for (const auto& [file, searched] : now)
        if (auto known = m_searched.find(file); known == m_searched.end() || known->second != searched)
            // discard: not kept, a start looks through the line again once, as a run of an earlier build did
            (void)execute(db, "INSERT OR REPLACE INTO orv_mirror_searched (journal, offset, searched) VALUES (?, ?, ?)",
                { Value(file), Value(static_cast<std::int64_t>(searched.first)),
                    Value(static_cast<std::int64_t>(searched.second)) });
    m_searched = std::move(now);
}

std::size_t StoreMirror::linesReadIn(const std::string& machine, const Journal::Read& copy)
{
    // A sync engine's copy of a journal begins with the lines the two versions last agreed on (under a header of
    // either's generation): those this machine read in the journal itself (still the file it read, as far as it read
    // it) it has taken from there, and read again in the copy they would stand as the writer's word over what the
    // journal said after them. Only about as much of the journal is read as the copy holds.
    auto now = m_import->offsets.find(machine);
    auto read = now != m_import->offsets.end() ? std::optional(now->second) : readTo(machine);
    if (!read || read->first == 0 || read->second.empty() || read->second == refusedFile || copy.texts.size() < 2)
        return 0;
    auto path = m_folder / (machine + std::string(journalExtension));
    if (Journal::identityOf(path) != read->second)
        return 0;
    constexpr std::uint64_t headerBytes = 4096;
    auto journal = Journal::read(path, 0, read->second, false, 0, std::min(read->first, copy.nextOffset + headerBytes));
    if (journal.isError() || journal.value().texts.size() < 2)
        return 0;
    const auto& texts = journal.value().texts;
    auto differ = std::mismatch(copy.texts.begin() + 1, copy.texts.end(), texts.begin() + 1, texts.end());
    return static_cast<std::size_t>(differ.first - copy.texts.begin() - 1);
}

std::vector<DecodedRecord> StoreMirror::decodeJournals(const std::vector<JournalText>& journals)
{
    std::vector<DecodedRecord> records;
    for (const auto& journal : journals) {
        // The writer's newest stamp read in the pass, whatever records follow it: one naming none of the writer's own
        // (another's change sent on, as a journal written whole carries them) leaves it as it was, so the lag seen,
        // which bounds how far this clock may have run ahead and so how far it stamps again, is that stamp's.
        // What is read again was seen when first read, its lag then no looser than it is now: kept apart. A line in
        // which the writer stands in for a stamp of its own says its clock was put right since the lines before it:
        // their stamps were of its clock ahead by as much as it was, and bound nothing; the newest since is taken.
        double newest = -INFINITY, newestAgain = -INFINITY;
        // Of each record read: its writer's newest stamp, whether it was read again, and the line it was read in.
        std::vector<std::tuple<double, bool, std::size_t>> ownStamps;
        std::size_t putRightIn = 0; // The last line read that stands in for a stamp of its writer's own.
        std::set<std::size_t> standingIn; // Each line read that does.
        // By line read: the newest stamp of its writer's own that a record of it, stamped past this clock's bound,
        // stands in for. One standing in for the stamp a setting back names, or a later one, lying below it, was
        // written after that setting, whatever this clock lets it say of the writer's clock.
        std::map<std::size_t, double> standsInPastBound;
        auto standsInSince = [&](std::size_t line, double after) {
            auto upTo = standsInPastBound.find(line);
            return upTo != standsInPastBound.end() && upTo->second >= after - stampRounding;
        };
        // What each record read stands in for (the change's stamp, and the stamp of its own it stands in for): a
        // record sent again (the object's whole record, written anew as another's change to it was taken) carries
        // what its changes stood in for as it did, and says nothing new of the writer's clock, whose lines between
        // were of it as put right. Only a standing in not heard before, in this pass or (in a line new here) one
        // before, puts it right: a line read again says so still, as when it was first read.
        std::set<std::pair<double, double>> stoodIn;
        auto restatedAs = m_restatedAs.find(journal.machine);
        // The last line read stating its writer's user set its clock back, and the newest stamp it names: the stamps
        // up to it in the lines before were of its clock before (those lines standing in for them but), and their
        // lead sets this clock on by nothing. Those after it are of its clock as set back, though they lie below it.
        std::size_t setBackIn = 0;
        double setBackAfter = -INFINITY;
        auto ledBeforeSetBack = [&, wall = wallNow()](double stamp, std::size_t line) {
            return line < setBackIn && !standingIn.contains(line) && !standsInSince(line, setBackAfter)
                && stamp <= setBackAfter + stampRounding && stamp > wall + mirrorDriftBound;
        };
        // The writer's newest stamp given up to the line read, since the last line that stands in: what its clock
        // allowed when it wrote that line. Where none stands in yet, so does the lag read in the passes before. Each
        // stamp was given under the setting on its line states: of a line stating less (its writer put right since),
        // it lies past the writer's clock as it ran then by as much more, as the lag read before does.
        std::map<double, double> givenBySetOn;
        auto givenUpTo = [&](double setOn) {
            double newest = -INFINITY;
            for (const auto& [by, stamp] : givenBySetOn)
                newest = std::max(newest, stamp - std::max(0.0, by - setOn));
            return newest;
        };
        auto before = m_lag.find(journal.machine);
        double lagBefore = before != m_lag.end() ? before->second : INFINITY;
        // That lag was read from a stamp given under the setting on the crew had given its writer's clock then: a
        // lead it states with its clock set on by less (put right since) is of its clock as it runs, which lags this
        // one by as much more.
        auto lagBeforeSetOn = m_lagSetOn.find(journal.machine);
        const double setOnBefore = lagBeforeSetOn != m_lagSetOn.end() ? lagBeforeSetOn->second : 0;
        // When that lag was read: it less the lag is the stamp it was read from (`stampOfLag`).
        auto beforeAt = m_lagAt.find(journal.machine);
        const double lagBeforeAt = beforeAt != m_lagAt.end() ? beforeAt->second : wallNow();
        // The latest setting back of its clock the writer stated that was taken in (the stamp named, how far).
        auto setBackOf = m_setBackOf.find(journal.machine);
        auto heardSetBack
            = setBackOf != m_setBackOf.end() ? setBackOf->second : std::pair<double, double> { -INFINITY, 0 };
        // The stamp named by the setting back past the bound the lines read follow, and the least stamp of the
        // writer's own they carry: lines past those read before follow a setting taken in.
        double sinceSetBack = setBackStatedAfter(heardSetBack), leastSinceSetBack = INFINITY;
        // A line read anew follows the setting back taken in before, and one past the last line read stating one
        // follows that one: its stamps were given as set back. So is the lag read before, moved as far as that line
        // states.
        const double heardSetBackAfter = sinceSetBack;
        // The lag read before, moved, stands among the writer's stamps as a stamp read now that lags this clock as
        // much: kept so where nothing newer is read. Its place in the writer's order is the stamp it was read from,
        // as set back: a stamp the writer gave after that one is its newer word, whatever the time since the lag was
        // read adds to this one. Of a machine that set this clock on, the lag is the word the correction stands on:
        // a stamp given since, read later after it was given and leading less, takes back no more of it than the
        // setting does, as a lesser lead of later stamps takes back none of a setting on; the one leading further
        // stands. Each setting back moves the lag further, and the last one read stands for the rest.
        std::size_t movedLagAt = SIZE_MAX;
        double movedLagGiven = -INFINITY;
        std::set<std::size_t> movedLags;
        auto followsSetBack = [&](std::size_t at, std::size_t line) {
            if (setBackIn == 0)
                return heardSetBackAfter;
            return line > setBackIn || (at == movedLagAt && line == setBackIn) || standsInSince(line, setBackAfter)
                ? setBackAfter
                : -INFINITY;
        };
        std::size_t index = 0;
        std::size_t position = 0;
        // By line read: how far it states the crew had set its writer's clock on as it wrote it.
        std::map<std::size_t, double> setOnIn;
        // A journal its writer wrote whole (`compact`), read from its start, begins with what its store held then, all
        // written at once in the objects' order: its records there were written by its clock as it ran then, none
        // before another. How much of it is left to read past the header, and the first line of it holding records.
        std::uint64_t wholeLeft = 0;
        std::size_t wholeFrom = 0;
        for (const auto& text : journal.read.texts) {
            if (auto at = position++; at > 0 && at <= journal.readInItsJournal)
                continue;
            auto line = decodeLine(*m_connection.model, journal.machine, text);
            const bool inWhole = !line.headerBase && wholeLeft > 0;
            if (line.headerBase && position == 1) {
                wholeLeft = *line.headerBase;
                wholeFrom = 0;
            } else if (inWhole) {
                wholeLeft -= std::min<std::uint64_t>(wholeLeft, text.size() + wholeLineOverhead);
                if (wholeFrom == 0 && !line.records.empty())
                    wholeFrom = position;
            }
            bool putRightHere = false;
            // Only what this machine had read before is read again: a line past it is new here, whatever the pass.
            bool again = journal.again && index++ < journal.againLines;
            if (line.setOn > 0)
                setOnIn[position] = line.setOn;
            if (line.headerName)
                m_names[journal.machine] = *line.headerName;
            for (const auto& refusal : line.refusals)
                refuse(journal.machine, refusal.what, refusal.detail);
            // What is read again states what was judged already (of stamps this clock may have put right since).
            // What states its stamps from before its clock was set back is of that clock: this one runs ahead by
            // as much less as it was set back, and where that leaves no more than the bound it says nothing of it.
            // A stamp given before two settings back is of the clock less both.
            // Moved so, it is of the clock as it runs since the last setting, with no correction: none made since gave
            // it (the setting forgot the one that did, and moved it by that too), so what is stated of it is the lead
            // of that clock as it is, and taking a later correction off it as well would count that correction twice.
            auto of = line.clockStamps.find(m_machine);
            auto setBack = of != line.clockStamps.end() ? setBackSince(of->second) : std::nullopt;
            double lineGave = -INFINITY;
            for (const auto& record : line.records)
                lineGave = std::max(lineGave, record.ownNewest());
            if (std::isfinite(lineGave)) {
                auto& given = givenBySetOn.try_emplace(line.setOn, lineGave).first->second;
                given = std::max(given, lineGave);
            }
            if (!journal.conflictCopy && !again && journal.machine != m_machine)
                if (auto lead = line.clockLeads.find(m_machine); lead != line.clockLeads.end()) {
                    double since = setBack ? lead->second - *setBack : lead->second;
                    if (!setBack || since > mirrorDriftBound) {
                        auto named = of != line.clockStamps.end() ? std::optional<double>(of->second) : std::nullopt;
                        m_import->witnessed[journal.machine].hear(
                            { since, since - (setBack ? 0.0 : correctionOf(named)), named.value_or(INFINITY),
                                std::min(wallNow() - givenUpTo(line.setOn),
                                    lagBefore + std::max(0.0, setOnBefore - line.setOn)) });
                    }
                }
            // What it states of a third machine's clock is its word on that clock (its last word, naming the stamp it
            // is of: one naming none cannot be told from a word on that clock before it was put right).
            if (!journal.conflictCopy && !again && journal.machine != m_machine)
                for (const auto& [machine, lead] : line.clockLeads)
                    if (auto stamp = line.clockStamps.find(machine);
                        machine != m_machine && machine != journal.machine && stamp != line.clockStamps.end())
                        m_import->thirdStated[machine][journal.machine] = { lead, stamp->second };
            if (!journal.conflictCopy && journal.machine != m_machine && line.setBack) {
                if (double after = setBackStatedAfter(line.setBack); std::isfinite(after)) {
                    setBackIn = position;
                    setBackAfter = std::max(setBackAfter, after);
                    if (after > sinceSetBack) {
                        sinceSetBack = after;
                        leastSinceSetBack = INFINITY;
                    }
                }
                if (!again) {
                    auto& stated = m_import->setBacks.try_emplace(journal.machine, *line.setBack).first->second;
                    stated = std::max(stated, *line.setBack);
                    // What it gave before this line (and the lag read of it in the passes before) was of its clock
                    // ahead by as much more: its stamps bound this clock's lead, and a lead it states after the line,
                    // as they lie now (not known how far, they bound none). A later word of the same setting names the
                    // same stamp, set back by as much again as the clock was set since.
                    auto [after, by] = *line.setBack;
                    double moved = after > heardSetBack.first                     ? by
                        : after == heardSetBack.first && by > heardSetBack.second ? by - heardSetBack.second
                                                                                  : 0;
                    heardSetBack = std::max(heardSetBack, *line.setBack);
                    if (moved > 0) {
                        for (auto& given : givenBySetOn)
                            given.second -= moved;
                        lagBefore += moved;
                        // Of the stamps up to the one it names: one past it the writer gave with its clock as set
                        // back, or is none it gave before; nor is one of a line standing in for that stamp.
                        for (auto& [stamp, readAgain, at] : ownStamps)
                            if (stamp <= after + stampRounding && !standsInSince(at, after))
                                stamp -= moved;
                        movedLagAt = ownStamps.size();
                        movedLagGiven
                            = m_setOnBy.contains(journal.machine) ? wallNow() - lagBefore : lagBeforeAt - lagBefore;
                        movedLags.insert(movedLagAt);
                        ownStamps.emplace_back(wallNow() - lagBefore, false, position);
                        m_import->setBackMoved[journal.machine] += moved;
                    }
                }
            }
            // A lead the writer states of a stamp of this machine's is of its clock as it read then (the stamp named,
            // less the lead, rounded to the second): a reading of that clock as much as a stamp of its own is, and
            // made when the statement was, so it bounds how far this clock runs ahead where the writer's stamps
            // reached it long after they were made. (Of a third machine's stamp, which may be anything that machine
            // wrote, the difference may keep nothing of the writer's clock.)
            if (auto lead = line.clockLeads.find(m_machine);
                !journal.conflictCopy && lead != line.clockLeads.end() && of != line.clockStamps.end())
                if (double read = of->second - lead->second - leadRounding; std::isfinite(read))
                    ownStamps.emplace_back(read, again, position);
            for (const auto& kind : line.unknownKinds)
                pf::console("Passed over a record of an unknown kind \"" + kind + "\" from " + nameOf(journal.machine));
            for (auto& record : line.records) {
                if (double stamp = record.ownNewest(); std::isfinite(stamp)) {
                    ownStamps.emplace_back(stamp, again, position);
                    leastSinceSetBack = std::min(leastSinceSetBack, stamp);
                }
                // What a copy brought is sent on as this machine holds the object after the pass: a record in its
                // journal is its latest word on the object (its readers give up what they hold of its own for it),
                // which the copy's record, another's earlier word, is not.
                record.copied = journal.conflictCopy;
                record.again = again;
                if (journal.conflictCopy)
                    m_import->sentWhole.insert(record.identity);
                // A change that names the stamp from before its writer's clock was put right that it follows (`"a"`)
                // was made with that clock as put right, whatever stamp it stood in for before: past this clock's
                // bound or within it, its stamp is that clock's word as it runs now, as a restatement's is.
                if (!journal.conflictCopy && !again && journal.machine != m_machine)
                    for (const auto& change : record.changes)
                        if (std::isfinite(change.state.after) && change.state.stamp <= change.state.after)
                            m_import->restatedAs[journal.machine].insert(change.state.stamp);
                // A record stamped within the bound that stands in for a stamp of its writer's own (`"w"`, of its
                // change there or of the one another's change won over) says its writer stamped that again: what was
                // stated of its clock up to it was heard, or its clock was put right. Only where stamped no later than
                // that stamp: an edit over its writer's own earlier change is stamped after it, and lies within the
                // bound of a clock that runs ahead as far. Read again, it says so still of the lines before it, whose
                // stamps bound nothing as they did not when it was first read.
                if (!journal.conflictCopy && journal.machine != m_machine)
                    for (const auto& [field, stamp] : record.replaces) {
                        const FieldState* state = changeOf(record, field);
                        if (!state || state->stamp > stamp)
                            continue;
                        if (rule::beyondBound(state->stamp, crewNow())) {
                            m_import->standingInPastBound[journal.machine].emplace_back(state->stamp, stamp);
                            auto& upTo = standsInPastBound.try_emplace(position, -INFINITY).first->second;
                            upTo = std::max(upTo, stamp);
                            continue;
                        }
                        const bool heard = !stoodIn.emplace(state->stamp, stamp).second
                            || (!again && restatedAs != m_restatedAs.end() && restatedAs->second.contains(state->stamp)
                                && stoodInFor(journal.machine, stamp));
                        // Among the records written whole, one standing in says the clock was put right before
                        // they all were written: the records before it there are of that clock as put right too.
                        if (!heard) {
                            putRightIn = inWhole && wholeFrom > 0 ? wholeFrom : position;
                            putRightHere = true;
                            standingIn.insert(position);
                        }
                        if (again)
                            continue;
                        m_import->standingIn[journal.machine].emplace_back(state->stamp, stamp);
                        m_import->restatedAs[journal.machine].insert(state->stamp);
                    }
                // What replaces earlier stamps counts only as read once in its writer's journal: a copy, or a line
                // read again, would replace what the writer changed since. A line read again keeps what it names so,
                // as its writer's order over the writer's changes held (`laterLineStandsOver`).
                if (journal.conflictCopy || again) {
                    if (!journal.conflictCopy)
                        record.replacesAsWritten = record.replaces;
                    record.replaces.clear();
                    for (auto& change : record.changes) {
                        change.state.clearOver();
                        change.state.replaces = -INFINITY;
                    }
                    if (record.deletion) {
                        record.deletion->clearOver();
                        record.deletion->replaces = -INFINITY;
                        record.deletion->beforeOver.clear();
                    }
                }
                records.push_back(std::move(record));
            }
            if (putRightHere) {
                if (putRightIn == position) {
                    givenBySetOn.clear();
                    if (std::isfinite(lineGave))
                        givenBySetOn.emplace(line.setOn, lineGave);
                }
                lagBefore = INFINITY;
            }
        }
        double newestSetOn = 0, newestAgainSetOn = 0, newestFollows = -INFINITY, newestGiven = -INFINITY;
        for (std::size_t at = 0; at < ownStamps.size(); ++at)
            if (auto [stamp, again, line] = ownStamps[at];
                line >= putRightIn && !ledBeforeSetBack(stamp, line) && (at == movedLagAt || !movedLags.contains(at))) {
                double given = at == movedLagAt ? movedLagGiven : stamp;
                if (again ? stamp > newestAgain : given > newestGiven) {
                    auto setOn = setOnIn.find(line);
                    (again ? newestAgainSetOn : newestSetOn) = setOn != setOnIn.end() ? setOn->second : 0;
                    if (!again) {
                        newestFollows = followsSetBack(at, line);
                        newest = stamp;
                        newestGiven = given;
                    }
                }
                if (again)
                    newestAgain = std::max(newestAgain, stamp);
            }
        if (!journal.conflictCopy && journal.machine != m_machine && std::isfinite(sinceSetBack)
            && std::isfinite(leastSinceSetBack)) {
            auto& since = m_import->givenSinceSetBack.try_emplace(journal.machine, sinceSetBack, leastSinceSetBack)
                              .first->second;
            if (sinceSetBack > since.first)
                since = { sinceSetBack, leastSinceSetBack };
            else if (sinceSetBack == since.first)
                since.second = std::min(since.second, leastSinceSetBack);
        }
        if (!journal.conflictCopy && journal.machine != m_machine)
            for (auto [found, stamp, setOnOf, setOn] : {
                     std::tuple { &m_import->evidence, newest, &m_import->evidenceSetOn, newestSetOn },
                     std::tuple {
                         &m_import->evidenceAgain, newestAgain, &m_import->evidenceAgainSetOn, newestAgainSetOn },
                 })
                if (std::isfinite(stamp)) {
                    auto [evidence, first] = found->try_emplace(journal.machine, stamp);
                    if (first || stamp > evidence->second) {
                        evidence->second = stamp;
                        (*setOnOf)[journal.machine] = setOn;
                        if (found == &m_import->evidence) {
                            if (std::isfinite(newestFollows))
                                m_import->evidenceAfterSetBack[journal.machine] = newestFollows;
                            else
                                m_import->evidenceAfterSetBack.erase(journal.machine);
                        }
                    }
                }
    }
    return records;
}

void StoreMirror::takeDueHeld(std::vector<DecodedRecord>& records)
{
    sqlite3* db = m_connection.db.get();
    // Changes held for a clock ahead, once this machine's clock has come near enough.
    struct Due {
        HeldKey key;
        std::string record;
    };
    std::vector<Due> due;
    std::set<HeldKey> dueNow;
    if (auto rows = Statement::prepare(
            db, "SELECT identity, field, machine, record, stamper FROM orv_mirror_waiting WHERE due <= ? ORDER BY due");
        !rows.isError()) {
        m_heldTakenUpTo = crewNow();
        rows.value().bind(1, Value(m_heldTakenUpTo));
        while (rows.value().step() == SQLITE_ROW) {
            auto& row = rows.value();
            HeldKey key { row.column(0, AttributeType::text).asText(), row.column(1, AttributeType::text).asText(),
                row.column(4, AttributeType::text).asText(), row.column(2, AttributeType::text).asText() };
            m_import->released.insert(key);
            dueNow.insert(key);
            due.push_back({ std::move(key), row.column(3, AttributeType::text).asText() });
        }
    }
    // What waits beside a change held for its key comes due before it, and is taken first, as a change of that field;
    // where the one it waits beside comes due in the same pass, a change of a field is given up to it, as where both
    // were read at once, while a record of an object not come yet is taken first (the later may name only some of its
    // fields); where that one waits no more (given up to an edit made over it, or to its writer's later word taken),
    // it goes with it. A change of a field may wait beside its writer's later word held in a record of the whole object
    // (the object not come when that was read): it waits beside that record then (`heldInWholeRecord`).
    std::vector<DecodedRecord> beside;
    std::vector<DecodedRecord> later;
    for (const auto& [held, text] : due) {
        std::pair key { std::get<0>(held), std::get<1>(held) };
        const bool waitsBeside = key.second.ends_with(besideMark);
        if (waitsBeside) {
            HeldKey of { key.first, fieldBeside(key.second), std::get<2>(held), std::get<3>(held) };
            if (auto whole = heldInWholeRecord(of))
                of = std::move(*whole);
            key.second = fieldOf(key.second);
            if ((dueNow.contains(of) && key.second != wholeRecord) || !heldRowOf(of))
                continue;
        }
        auto json = Json::parse(text, nullptr, false);
        if (!json.is_object())
            continue;
        auto record = decodeRecord(*m_connection.model, std::get<3>(held), json);
        if (auto* taken = std::get_if<DecodedRecord>(&record)) {
            taken->held = key;
            (waitsBeside ? beside : later).push_back(std::move(*taken));
        }
    }
    for (auto& record : beside)
        records.push_back(std::move(record));
    for (auto& record : later)
        records.push_back(std::move(record));
    // What an earlier build held (a whole record a row, kept again at each read): brought back once, and held again
    // once per object, field and stamper where it is still too far ahead.
    if (auto legacy = Statement::prepare(db, "SELECT machine, record FROM orv_mirror_held"); !legacy.isError()) {
        m_import->legacyHeld = true;
        while (legacy.value().step() == SQLITE_ROW) {
            auto json = Json::parse(legacy.value().column(1, AttributeType::text).asText(), nullptr, false);
            if (!json.is_object())
                continue;
            auto record
                = decodeRecord(*m_connection.model, legacy.value().column(0, AttributeType::text).asText(), json);
            if (auto* taken = std::get_if<DecodedRecord>(&record)) {
                taken->held = std::pair { std::string(), std::string() };
                records.push_back(std::move(*taken));
            }
        }
    }
}

void StoreMirror::judgeClock()
{
    double wall = wallNow();
    forgetLagsSetBackSince();
    // A lag read from a stamp bounds how far this clock ran ahead of that machine's then, and still does (moved as
    // this clock is found set since, `noteWallClock`): a stamp read again, old news, bounds it no tighter than when it
    // was first read, so it replaces only a looser lag (or none). What is newly read replaces the lag, as that
    // machine's clock may have been set since (a lead it leaves short of stands but where it says so, `keepsLead`);
    // with a stamp read again in the same pass, the newer of the two is taken.
    for (auto& [machine, newest] : m_import->evidenceAgain) {
        auto known = m_lag.find(machine);
        if (m_import->evidence.contains(machine) || (known != m_lag.end() && known->second <= wall - newest))
            continue;
        m_lag[machine] = wall - newest;
        m_lagAt[machine] = wall;
        m_lagStamp[machine] = { newest, wall };
        m_lagSetOn[machine] = m_import->evidenceAgainSetOn[machine];
        notePeerChanged(machine);
    }
    for (auto& [machine, newest] : m_import->evidence) {
        auto again = m_import->evidenceAgain.find(machine);
        bool newer = again == m_import->evidenceAgain.end() || newest >= again->second;
        double stamp = newer ? newest : again->second;
        if (!keepsLead(machine, stamp)) {
            const double at = readAsStoodIn(machine, stamp).value_or(wall);
            m_lag[machine] = at - stamp;
            m_lagAt[machine] = at;
            m_lagStamp[machine] = { stamp, at };
            m_lagSetOn[machine] = newer ? m_import->evidenceSetOn[machine] : m_import->evidenceAgainSetOn[machine];
        }
        notePeerChanged(machine);
    }
    std::erase_if(m_lagStamp, [&](const auto& one) { return !m_lagAt.contains(one.first); });
    std::erase_if(m_lagSetOn, [&](const auto& one) { return !(one.second > 0) || !m_lagAt.contains(one.first); });
    keepPeersBounded();
    // A lag that bounds the statements held lies as much further behind as its machine states its clock was set back
    // since it gave that stamp.
    for (const auto& [machine, moved] : m_import->setBackMoved)
        if (auto held = m_witnessedBoundedBy.find(machine); held != m_witnessedBoundedBy.end()) {
            held->second.lag += moved;
            m_witnessedKept = false;
        }
    // What bounded statements no longer held bounds none heard now.
    if (m_witnessed.empty() && !m_witnessedBoundedBy.empty()) {
        m_witnessedBoundedBy.clear();
        m_witnessedKept = false;
    }
    for (auto& [machine, witness] : m_import->witnessed) {
        m_witnessed[machine].hear(witness);
        m_witnessedKept = false;
    }
    keepWitnessesBounded();
    // A change within the bound of this clock is within the bound of the crew's time only where this clock is not
    // ahead: where two machines state it runs ahead, a change that lies as far past the crew's time is of a writer
    // whose clock runs ahead still (set back by less than it ran ahead), not one put right.
    AgreedLead agreed;
    for (const auto& [machine, witness] : m_witnessed)
        agreed.add(witness.lead);
    const double ownLead = agreed.value();
    for (const auto& [machine, standing] : m_import->standingIn)
        for (auto [stamp, upTo] : standing)
            if (!rule::beyondBound(stamp + ownLead, crewNow())) {
                auto& restated = m_import->restatedUpTo.try_emplace(machine, -INFINITY).first->second;
                restated = std::max(restated, upTo);
            }
    for (const auto& [machine, upTo] : m_import->restatedUpTo) {
        auto& restated = m_restatedOf.try_emplace(machine, upTo).first->second;
        restated = std::max(restated, upTo);
        m_thirdStatedKept = false;
    }
    // A machine that set this clock on, whose stamps this clock stated ran ahead of it by more than the bound past
    // the setting (as set on, or before it by more than it was set on since), standing in since for the stamp that
    // statement named, was put right by the crew's word from a clock ahead of the time this clock was set to: it did
    // not share a clock ahead with the others that set this one on, as where one of them states so
    // (`m_setOnDisowned`).
    auto correctionAt = [&](double at) {
        for (const auto& era : m_corrections)
            if (at < era.replacedAt)
                return era.correction;
        return m_correction;
    };
    if (m_correction > 0)
        for (const auto& [machine, upTo] : m_import->restatedUpTo)
            if (auto stated = m_stated.find(machine); stated != m_stated.end() && m_setOnBy.contains(machine)
                && stated->second.lead - (m_correction - correctionAt(stated->second.at)) > mirrorDriftBound
                && upTo >= stated->second.newest - stampRounding && m_setOnDisowned[machine].insert(m_machine).second)
                m_clockSeenKept = false;
    for (const auto& [machine, stamps] : m_import->restatedAs)
        for (double stamp : stamps)
            if (m_restatedAs[machine].insert(stamp).second)
                m_thirdStatedKept = false;
    for (const auto& [machine, standing] : m_import->standingInPastBound)
        for (auto [stamp, upTo] : standing) {
            auto [stood, first] = m_stoodInPastBound.try_emplace(machine, upTo, stamp);
            if (!first && (upTo > stood->second.first || (upTo == stood->second.first && stamp < stood->second.second)))
                stood->second = { upTo, stamp };
            m_thirdStatedKept = false;
        }
    for (const auto& [machine, setBack] : m_import->setBacks) {
        auto& stated = m_setBackOf.try_emplace(machine, setBack).first->second;
        stated = std::max(stated, setBack);
        m_thirdStatedKept = false;
    }
    // The newest stamp read of a machine, in a line after the one stating the setting back held of it, is of its
    // clock as set back: where its lag was read from that stamp, it is known so, whatever it lies below. The very
    // stamp the setting names is none such (its change sent again).
    for (const auto& [machine, after] : m_import->evidenceAfterSetBack)
        if (auto setBack = m_setBackOf.find(machine); setBack != m_setBackOf.end() && setBack->second.first == after
            && m_lagStamp.contains(machine) && m_import->evidence.contains(machine)
            && m_lagStamp.at(machine) == std::pair { m_import->evidence.at(machine), wall }
            && m_import->evidence.at(machine) < after - stampRounding) {
            auto read = m_lagStamp.find(machine);
            auto& given = m_givenAfterSetBack[machine];
            if (given.first != after)
                given = { after, {} };
            given.second.insert(read->second.first);
            m_thirdStatedKept = false;
        }
    for (const auto& [machine, read] : m_import->givenSinceSetBack)
        if (auto setBack = m_setBackOf.find(machine);
            setBack != m_setBackOf.end() && setBack->second.first == read.first) {
            auto& since = m_givenSinceSetBack.try_emplace(machine, read).first->second;
            since = since.first == read.first ? std::pair { read.first, std::min(since.second, read.second) } : read;
            m_thirdStatedKept = false;
        }
    for (const auto& [of, stating] : m_import->thirdStated)
        for (const auto& [machine, statement] : stating) {
            m_thirdStated[of][machine] = statement;
            m_thirdStatedKept = false;
            noteSetOnDisowned(of, machine, statement.lead);
        }
    keepThirdStatedBounded();
    // A machine put right since its lag bounded the statements held stamped that lag with its clock as it was: it
    // stamped again what it had stamped before; or it stamps again what it restated already (set back anew, by the
    // crew's word after its user's) with its newest stamp now further behind this clock than the lag was; or, set
    // back again, it stood in for the very stamp that lag was read from (below those it stood in for before).
    if (std::erase_if(m_witnessedBoundedBy, [&](const auto& held) {
            auto restated = m_restatedOf.find(held.first);
            auto again = m_import->restatedUpTo.find(held.first);
            auto newest = m_import->evidence.find(held.first);
            return (restated != m_restatedOf.end() && restated->second > held.second.restated)
                || (again != m_import->restatedUpTo.end() && again->second >= held.second.restated
                    && newest != m_import->evidence.end() && wall - newest->second > held.second.lag + mirrorDriftBound)
                || (again != m_import->restatedUpTo.end() && again->second >= held.second.from - stampRounding);
        }))
        m_witnessedKept = false;
    // A stamp of another machine's lies behind this clock by how far this clock runs ahead of that machine's, and by
    // how long ago it was made: a lag is no less than this clock's lead; a lead (a stamp past this clock) is no less
    // than how far this clock runs behind. A machine that holds this machine's changes states in its journal how far
    // past its clock they were: no more than how far this clock ran ahead when it stamped them, less the time they
    // took to reach it. So when two or more machines state it runs ahead by more than the bound, it is set back by the
    // most that two of them state (never further than the least lag it saw); when the stamps of two or more machines
    // lead it by more than the bound, agreeing on it, and none lags, it is set on by the least lead. What one machine
    // alone writes moves nothing: it may keep this clock from being judged, but puts it right from a judgment no more
    // than it makes one, so a correction made goes back only as far as the second least lag allows.
    // A machine whose stamps lie past this clock's bound (held here, its clock ahead of this one) bounds nothing of
    // how far this one runs ahead.
    // A machine the crew's stamps set on as it gave its stamp hands on that setting (of stamps that may be this
    // clock's own): it lags this clock as its own clock does, by the setting more.
    auto lagOfItsOwnClock = [&](const std::string& machine, double lag) {
        auto setOn = m_lagSetOn.find(machine);
        return setOn != m_lagSetOn.end() ? lag + setOn->second : lag;
    };
    double least = INFINITY, secondLeast = INFINITY;
    for (auto& [machine, lag] : m_lag) {
        if (lag < -(m_correction + mirrorDriftBound))
            continue;
        // A machine whose own clock two others state runs ahead lags this clock as much less.
        double bound = lagOfItsOwnClock(machine, lag + agreedLeadOf(machine));
        if (bound < least)
            secondLeast = std::exchange(least, bound);
        else if (bound < secondLeast)
            secondLeast = bound;
    }
    double correction = m_correction;
    double stated = INFINITY, lead = -INFINITY, greatestLead = -INFINITY;
    // Every machine that stated its lead stated one no less of the stamp it named and of every stamp past it: from the
    // greatest of those named on, all agree. Each lead is one this clock ran ahead by at least (a stamp is stated of as
    // late as it reached the machine): the greatest two machines state at least is one the crew agrees on, which a
    // machine that read only earlier stamps of this clock's, and so states less, does not take back.
    double named = -INFINITY;
    for (auto& [machine, witness] : m_witnessed) {
        stated = std::min(stated, witness.stated);
        if (witness.lead > greatestLead)
            lead = std::exchange(greatestLead, witness.lead);
        else
            lead = std::max(lead, witness.lead);
        named = std::max(named, witness.named);
    }
    double statedFrom = INFINITY, statedLead = 0;
    // A lead is stated only past the bound, so one read as the bound was just past it, rounded as it was written:
    // like any, it lets the others be judged, where one stated within the bound keeps them from it.
    bool heardTwo = m_witnessed.size() >= 2 && stated > mirrorDriftBound - leadRounding, holding = false;
    if (heardTwo) {
        // What they state is of stamps made with the correction of their time (the lead has it taken off). The least
        // lag bounds how far this clock runs ahead now: stated well past it, it was of stamps made before this clock
        // was set back. Stamps stated ahead never set it on. A machine whose own clock two others state runs ahead
        // stamps as much nearer this clock: its lag bounds this clock's lead with that added.
        // Bounded by a lag, they are held with it, to be judged again as that machine's lead is stated.
        // A machine put right since its stamps were stated ahead may run ahead yet (by as much as this clock, its
        // stamps then meeting this clock's): a bound within the drift by one is held too, to be judged again as its
        // lead is stated.
        double bounding = INFINITY, besidesSetOn = INFINITY;
        bool meetsRight = false;
        std::map<std::string, double> bounds;
        auto boundedBy = [&](const std::string& machine, double lag) {
            if (lag < -(m_correction + mirrorDriftBound))
                return;
            double bound = lag + agreedLeadOf(machine);
            bounding = std::min(bounding, bound);
            if (!m_setOnBy.contains(machine))
                besidesSetOn = std::min(besidesSetOn, bound);
            meetsRight
                = meetsRight || (bound <= mirrorDriftBound && !statedAhead(machine) && !m_restatedOf.contains(machine));
            auto& kept = bounds.try_emplace(machine, bound).first->second;
            kept = std::min(kept, bound);
        };
        for (const auto& [machine, lag] : m_lag)
            boundedBy(machine, lagOfItsOwnClock(machine, lag));
        for (const auto& [machine, held] : m_witnessedBoundedBy)
            boundedBy(machine, held.ofItsOwnClock());
        // Each is bounded by the stamps its stater had given when it stated it, heard with it: its clock set on since,
        // its later stamps lie nearer this clock, though its word was of its clock as it ran then.
        auto ownBound = [&](const std::string& machine, const Witness& witness) {
            if (!witness.ownLag) {
                auto own = bounds.find(machine);
                return own == bounds.end() ? INFINITY : own->second;
            }
            return *witness.ownLag < -(m_correction + mirrorDriftBound) ? INFINITY
                                                                        : *witness.ownLag + agreedLeadOf(machine);
        };
        // The most a statement can be true by: the second least of the bounds of its stater's stamps as they were when
        // it spoke and of the others' (one naming none of this clock's stamps, the least), so what one machine alone
        // writes never throws it out.
        auto allowedBy = [&](const std::string& machine, const Witness& witness) {
            double least = ownBound(machine, witness), second = INFINITY;
            for (const auto& [other, bound] : bounds)
                if (other != machine && bound < least)
                    second = std::exchange(least, bound);
                else if (other != machine)
                    second = std::min(second, bound);
            return std::isfinite(witness.named) ? second : least;
        };
        // A bound within the drift is of stamps that lead or meet this clock's: nothing held could be true by it,
        // unless those are of a machine a third states runs ahead (its stamps meet this clock's as both run ahead),
        // held then until a second machine states as much, or of a machine put right.
        bool bounded = std::isfinite(bounding) && lead > bounding + mirrorDriftBound;
        // The stamps of one machine alone, whose own clock may run ahead though nobody states it, bound no word but
        // its own (its stamps lying nearer this clock than it states, its word is not of this clock as it runs): a
        // lead two machines state of this clock's own stamps, each within what its own stamps allow, stands unless
        // the stamps of two machines bound it, as what one machine alone writes never decides this clock. A
        // statement naming none of its stamps (another's, in that machine's name, names none) is bounded by any.
        if (bounded) {
            AgreedLead ofOwnStamps;
            for (const auto& [machine, witness] : m_witnessed)
                if (std::isfinite(witness.named) && witness.lead <= ownBound(machine, witness) + mirrorDriftBound)
                    ofOwnStamps.add(witness.lead);
            std::vector<double> byBound;
            for (const auto& [machine, bound] : bounds)
                byBound.push_back(bound);
            std::sort(byBound.begin(), byBound.end());
            if (ofOwnStamps.value() > 0
                && (byBound.size() < 2 || ofOwnStamps.value() <= byBound[1] + mirrorDriftBound)) {
                bounded = false;
                lead = ofOwnStamps.value();
            }
        }
        // Bounded by none but the stamps that set this clock on, led by as many machines at most as state its stamps
        // run ahead of theirs, the crew's word is tied: this clock goes by its own.
        auto statingAhead = std::count_if(m_witnessed.begin(), m_witnessed.end(),
            [&](const auto& heard) { return m_correction + heard.second.lead > mirrorDriftBound; });
        if (bounded && m_correction > 0 && !m_setOnBy.empty() && !(lead > besidesSetOn + mirrorDriftBound)
            && statingAhead >= std::ssize(m_setOnBy)) {
            bounded = false;
            lead = std::min(lead, 0.0);
        }
        // Where the stamps of two machines bound the greatest lead two agree on, a lesser lead two others state, each
        // within what its stater's own stamps and those of two machines allow (`allowedBy`), stands still: a machine
        // set wrong, or a clock behind, states more of this clock than the stamps allow, and keeps no word that they
        // allow from being acted on. The statements past those stamps stay heard, to be judged with the next machine
        // that states as much.
        if (bounded) {
            AgreedLead allowed;
            double allowedNamed = -INFINITY;
            for (const auto& [machine, witness] : m_witnessed)
                if (witness.lead <= std::min(ownBound(machine, witness), allowedBy(machine, witness)) + mirrorDriftBound
                    && witness.lead > mirrorDriftBound) {
                    allowed.add(witness.lead);
                    allowedNamed = std::max(allowedNamed, witness.named);
                }
            if (allowed.value() > 0) {
                bounded = false;
                lead = allowed.value();
                named = allowedNamed;
            }
        }
        holding = bounded && (bounding > mirrorDriftBound || !meetsRight);
        if (holding)
            for (const auto& [machine, lag] : m_lag) {
                auto restated = m_restatedOf.find(machine);
                auto& held = m_witnessedBoundedBy[machine];
                if (lagOfItsOwnClock(machine, lag) < held.ofItsOwnClock()) {
                    // Read when its lag was: that lag lay that far behind this clock then. Held with the setting on
                    // its stamp was given under, it is judged again as it bounded: by that machine's own clock.
                    auto at = m_lagAt.find(machine);
                    auto setOn = m_lagSetOn.find(machine);
                    held.lag = lag;
                    held.from = (at != m_lagAt.end() ? at->second : wall) - lag;
                    held.setOn = setOn != m_lagSetOn.end() ? setOn->second : 0;
                }
                held.restated = restated != m_restatedOf.end() ? restated->second : -INFINITY;
            }
        if (bounded)
            lead = 0;
        if (lead > mirrorDriftBound) {
            correction = std::min(m_correction, -lead);
            statedFrom = named;
            statedLead = lead;
            m_witnessedBoundedBy.clear();
        } else if (!bounded && m_correction + lead > mirrorDriftBound) {
            // A clock set on whose stamps two machines state lie past their time by more than the bound was set on
            // past the crew's time (by the stamps of clocks that ran ahead, agreeing): it goes back by what they
            // state, no further than its own clock.
            correction = -lead > mirrorDriftBound ? -lead : 0;
            m_witnessedBoundedBy.clear();
        } else if (!holding) {
            // Agreeing on no lead past the bound, they show untrue only what the stamps of two machines bound (its
            // stater's as they were when it spoke, and another's; one naming none of this clock's stamps, by any): the
            // rest stays heard, the greater of two to be judged with the next machine that states as much.
            std::erase_if(m_witnessed, [&](const auto& heard) {
                const auto& [machine, witness] = heard;
                return witness.lead > allowedBy(machine, witness) + mirrorDriftBound;
            });
            m_witnessedBoundedBy.clear();
        }
        m_witnessedKept = false;
    }
    // Statements held for a bound say nothing of the clock until it lifts.
    // The very stamps that set it on, read again, say nothing more: what they say was judged (and may be shown since
    // to be of clocks ahead).
    // A lead two machines' later stamps outspoke (`outspokenSince`) says nothing either.
    auto lags = m_lag;
    std::erase_if(lags, [&](const auto& one) {
        return setOnFromAhead(one.first) || outspokenSince(one.first, stampOfLag(one.first), -one.second);
    });
    const bool outspoken = setOnOutspoken();
    // A machine the crew's stamps had set on as it gave the stamp that leads this clock hands on that setting, not a
    // reading of its own clock: it leads as far as its own clock does, by the lead less its setting, and where that
    // leaves no lead past the bound, it says nothing of this clock (its clock may run with this one, or be set on
    // rightly beside it). Counted at the lead, the stamps of clocks ahead that set a right clock on would set on every
    // right clock that read them, one through the other. One whose stamp lags this clock, set on or not, lags it.
    for (auto one = lags.begin(); one != lags.end();) {
        auto setOn = m_lagSetOn.find(one->first);
        if (setOn != m_lagSetOn.end() && one->second < -mirrorDriftBound
            && !((one->second += setOn->second) < -mirrorDriftBound))
            one = lags.erase(one);
        else
            ++one;
    }
    std::map<std::string, double> setOnBy; // Of a correction set on by the lags, as `m_setOnBy`.
    std::map<std::string, double> setOnLead; // As `m_setOnLead`.
    if (auto behind = !heardTwo || holding ? rule::behindBy(lags) : std::nullopt) {
        // Stamps that lead this clock agree on how far it runs behind only where their clocks agree with one another:
        // one a machine besides it states runs ahead disagrees with that machine's, and this clock is not the one
        // behind. A machine whose stamps lead it further speaks of its own clock, not of this one: stated ahead, it
        // says nothing of the two that agree (a clock once ahead, its lead heard, beside a clock behind).
        // A lead is no more than how far this clock runs behind (a stamp reaches it as late as it does): a lesser lead
        // of later stamps, read later after they were given, takes back none of a setting on, as this clock, not set
        // on by its user since (that moves the correction itself), lacks as much still.
        // Unless two machines' later stamps outspoke those that set it on, whose word then says nothing.
        auto judgedBy = [&](const std::map<std::string, double>& leading, double by) {
            setOnBy.clear();
            setOnLead.clear();
            for (const auto& [machine, lag] : leading)
                if (-lag <= by + mirrorDriftBound) {
                    setOnBy[machine] = stampOfLag(machine);
                    setOnLead[machine] = -m_lag.at(machine);
                }
            const double setOn = outspoken ? by : std::max(by, m_correction);
            return std::none_of(
                       setOnBy.begin(), setOnBy.end(), [&](const auto& one) { return statedAhead(one.first, setOn); })
                ? std::optional { setOn }
                : std::nullopt;
        };
        auto setOn = judgedBy(lags, *behind);
        // A machine stated ahead only by machines whose own stamps lead this clock too speaks of its own clock running
        // ahead of theirs, not of this one, wherever its stamp (given earlier or later than theirs) leads it: the
        // stamps of two others that agree without it, none stated ahead, and among them each that stated it ahead,
        // set this clock on still. Stated by any other machine, its word stands against them all, as above.
        if (!setOn) {
            const double by = outspoken ? *behind : std::max(*behind, m_correction);
            std::map<std::string, double> others;
            std::set<std::string> stated;
            for (const auto& [machine, lag] : lags)
                if (statedAhead(machine, by))
                    stated.insert(machine);
                else
                    others.emplace(machine, lag);
            if (auto rest = !stated.empty() ? rule::behindBy(others) : std::nullopt) {
                setOn = judgedBy(others, *rest);
                const bool byLeaders = std::all_of(stated.begin(), stated.end(), [&](const std::string& machine) {
                    const auto& stating = m_thirdStated.at(machine);
                    return std::all_of(stating.begin(), stating.end(), [&](const auto& one) {
                        return one.first == m_machine || one.first == machine || !(one.second.lead > mirrorDriftBound)
                            || setOnBy.contains(one.first);
                    });
                });
                if (!byLeaders)
                    setOn.reset();
            }
        }
        if (setOn)
            correction = *setOn;
        else {
            setOnBy.clear();
            setOnLead.clear();
        }
    }
    // Set on by the stamps of machines that agreed it runs behind, it stands on their word: a machine two others state
    // runs ahead, or one that has stood in for the very stamp that led it (its clock put right since), led it by its
    // own clock's lead. With fewer than two left, this clock was not found behind: it is as that machine's word alone
    // would leave it.
    // A machine whose stamps led it further than those did, none stating it runs ahead, leads it by no less still.
    // One whose word no longer stands (its clock set back or put right since) speaks again by the stamps it gave since,
    // as any other does: a lesser lead, past the bound, leaves the clock set on by no more than two machines' word
    // still gives, the lesser of the two greatest.
    // One whose user set its clock back since, by less than the correction, led it by its own clock's lead only as
    // far as it was set back (where nothing else shows it led by its own and no stamp of it since speaks for it): its
    // word stands for the rest.
    // Gone back so, it is set on again once two of them stand after all, one led by its own clock shown since to
    // stand (another of them stated its clock runs ahead of its own): the order their word was read in tells nothing
    // of this clock.
    bool ledByClocksAhead = false;
    const bool takenBack = m_correction == 0 && m_takenBack > 0;
    if (correction == m_correction && !m_setOnBy.empty() && (m_correction > 0 || takenBack)) {
        const double setOn = takenBack ? m_takenBack : m_correction;
        std::vector<double> standing;
        std::map<std::string, double> spoken;
        for (const auto& [machine, lag] : m_lag)
            if (!m_setOnBy.contains(machine) || (!outspoken && !setOnWordStands(machine)))
                if (-lag > mirrorDriftBound && !statedAhead(machine)
                    && !ledByItsOwnClock(machine, stampOfLag(machine))) {
                    standing.push_back(std::min(-lag, setOn));
                    spoken[machine] = standing.back();
                }
        bool shownToStand = false;
        std::map<std::string, double> standsForTheRest;
        for (const auto& [machine, led] : m_setOnBy)
            if (outspoken)
                break;
            else if (auto lead = spoken.find(machine); lead != spoken.end()) {
                // One whose user set its clock back since, leading this clock by its stamps since by no more than
                // the correction less that setting, speaks for the setting too: the correction taken back by its lead
                // was taken back for the setting, which is not taken off again once its stamps no longer speak (a
                // stamp it gave before the setting, sent again): its word stands for the rest.
                if (auto by = !takenBack && setOnBy.empty() ? setBackSinceSetOn(machine) : std::nullopt;
                    by && *by < setOn - mirrorDriftBound && lead->second <= setOn - *by + mirrorDriftBound)
                    standsForTheRest[machine] = m_setBackOf.at(machine).first;
            } else if (setOnWordStands(machine)) {
                standing.push_back(setOn);
                shownToStand = shownToStand || ledByItsOwnClock(machine, led);
            } else if (auto by = !takenBack && setOnBy.empty() ? setBackSinceSetOn(machine) : std::nullopt;
                       by && *by < setOn - mirrorDriftBound) {
                standing.push_back(setOn - *by);
                standsForTheRest[machine] = m_setBackOf.at(machine).first;
            }
        std::sort(standing.begin(), standing.end(), std::greater<>());
        const bool left = standing.size() >= 2 && standing[1] > mirrorDriftBound && (!takenBack || shownToStand);
        ledByClocksAhead = !takenBack && !left;
        if (!takenBack || left)
            correction = left ? standing[1] : 0;
        if (left)
            for (const auto& [machine, stamp] : standsForTheRest)
                m_setOnTakenBack[machine] = stamp;
    }
    if (correction < 0 && std::isfinite(secondLeast) && -correction > secondLeast + mirrorDriftBound)
        correction = secondLeast > mirrorDriftBound ? -secondLeast : 0;
    // A statement of more lead than the clock is now set back by is not acted on yet: the clock goes back by the least
    // of what two machines state, so the greater of two stays heard, to be judged with the next machine that states
    // as much (each machine states a lead once: forgotten, it would never be heard again, and the clock would stay
    // set back by the lesser, or a forged, statement). What the correction now covers is done with.
    if (heardTwo)
        std::erase_if(
            m_witnessed, [&](const auto& heard) { return !(heard.second.lead > mirrorDriftBound - correction); });
    if (std::abs(correction - m_correction) <= mirrorDriftBound && (correction == 0) == (m_correction == 0))
        return;
    // Of what the correction replaced gave, only stamps the new one could give too are kept, to tell them apart.
    double replacedSince = m_corrections.empty() ? INFINITY : m_corrections.back().replacedAt;
    Era ended { wall, m_correction, {}, m_givenKnownAbove };
    for (double stamp : m_given)
        if (stamp >= wall + correction - mirrorDriftBound)
            ended.gave.push_back(stamp);
        else
            ended.knownAbove = std::max(ended.knownAbove, stamp);
    m_corrections.push_back(std::move(ended));
    keepErasBounded();
    m_given.clear();
    m_givenKnownAbove = -INFINITY;
    m_givenKept = false;
    double previous = std::exchange(m_correction, correction);
    m_takenBack = ledByClocksAhead ? previous : 0;
    // Moved otherwise, the machines that set it on are kept: what they stamped then was judged. A machine's stamps
    // read since it stated its clock was set back are of its clock as set since, though they lie below that stamp.
    if (!setOnBy.empty()) {
        if (std::erase_if(m_setBackOf, [&](const auto& one) {
                return setOnBy.contains(one.first) && !m_import->setBacks.contains(one.first);
            }))
            m_thirdStatedKept = false;
        m_setOnBy = std::move(setOnBy);
        m_setOnLead = std::move(setOnLead);
        m_setOnDisowned.clear();
        m_setOnTakenBack.clear();
        for (const auto& [of, stating] : m_thirdStated)
            for (const auto& [by, statement] : stating)
                noteSetOnDisowned(of, by, statement.lead);
    }
    m_clockSeenKept = false;
    // What bounded statements held was of the clock as set before.
    m_witnessedBoundedBy.clear();
    if (correction == 0) {
        pf::console("This machine's clock agrees with the other machines' clocks again.");
        // Set on before, it stamped past the crew's time: that is stamped again below.
        if (previous <= 0)
            return;
    } else
        postNotice(correction < 0
                ? fmt::format(
                    "This machine's clock runs {} ahead of the other machines' clocks: its changes are stamped "
                    "by their time from now on.",
                    shownInterval(-correction))
                : fmt::format("This machine's clock runs {} behind the other machines' clocks: its changes are stamped "
                              "by their time from now on.",
                    shownInterval(correction)));
    // What this machine stamped past the crew's time is stamped again by it, so the copies the others hold are
    // replaced before they would win over later changes: as far back as the clock may have run ahead (the least lag,
    // when more than the correction), so a change of its own loses to one made at about the same time and never wins
    // over one made later by a machine whose clock is right. Its next stamps follow neither past that time's bound.
    // What lies no further past the crew's time (as the correction has it) than the bound may have been stamped by a
    // right clock just before it was set ahead: that goes back only to the bound, not by the least lag. A clock set
    // back already for running ahead, and found ahead still, gave no right stamp since: what it stamped by that
    // correction ran ahead by what it learns now, and goes back as far as the rest.
    // Going back to its own clock as the stamps that set it on were of clocks ahead, or set on by less than before
    // (still behind), it gave what it stamped since past its own clock by the correction it drops: nothing says its
    // own runs ahead, and a lag of stamps it read long after they were made holds the time they took to reach it
    // besides.
    double restate = correction < 0 && correction < previous && std::isfinite(least) && !ledByClocksAhead
        ? std::min(correction, -least)
        : correction;
    double bound = wall + restate + mirrorDriftBound;
    m_latest = std::min(m_latest, bound);
    if (correction > previous)
        return;
    notePutRight();
    m_ownNewest = std::min(m_ownNewest, bound);
    // What this pass read from a journal's start (or read again) is judged below by the clock as set now: only what
    // was judged before it is read again. One owed a reading again already is passed by only if it is for both.
    if (m_rereadAll)
        std::erase_if(m_judgedAnew, [&](const auto& file) { return !m_import->readWhole.contains(file); });
    else
        m_judgedAnew = m_import->readWhole;
    m_rereadAll = true;
    double rightUpTo = previous < 0 ? bound : wall + correction + mirrorDriftBound;
    // A stated lead may be of a stamp made long before it was read, when this clock ran ahead by more than it was
    // found to: the correction then falls short, and what it stamped from that stamp on, though it lies within the
    // crew's time as corrected now, still beats later changes of right clocks. Each stamp the statements named lay
    // past the crew's time, when its change was made, by no less than they state; so does each this clock gave after
    // it (by its clock as set since, as the statements are judged, and by no correction lower than the least it was
    // given since) and each it gave before it stamped past it. Those go back by what was stated, less the bound (so
    // never before a change a right clock made before them), and no further than the correction takes the clock.
    // A clock set on past the crew's time stamped all it gave since by as much further ahead than it is set now.
    double statedShift = 0;
    if (previous > 0 && correction < previous && std::isfinite(replacedSince)) {
        statedFrom = replacedSince + previous;
        statedShift = previous - correction - mirrorDriftBound;
    } else if (std::isfinite(statedFrom)) {
        double lowest = previous;
        for (const auto& era : m_corrections)
            lowest = std::min(lowest, era.correction);
        statedShift = lowest + std::min(statedLead, -correction) - mirrorDriftBound;
    }
    if (!(statedShift > 0))
        statedFrom = INFINITY;
    restateInPass(ownRestated(bound, previous - restate, bound, rightUpTo, statedFrom, statedShift));
}

void StoreMirror::restateInPass(std::vector<Restated> restated)
{
    std::set<std::string> identities, deletions;
    for (auto& again : restated) {
        m_latest = std::max(m_latest, again.stamp());
        m_import->states[again.identity][again.field] = again.state;
        identities.insert(again.identity);
        if (again.field == deletedField)
            deletions.insert(again.identity);
    }
    std::move(restated.begin(), restated.end(), std::back_inserter(m_import->restated));
    // Sent as restated now, whatever the pass then takes over it (sent on after it), so that every machine holding
    // the stamps from ahead hears they are replaced.
    for (const auto& identity : identities) {
        if (auto line = deletions.contains(identity) ? restatedDeletionLine(identity) : std::nullopt)
            m_import->restatements.push_back(std::move(*line));
        if (auto line = wholeLine(identity))
            m_import->restatements.push_back(std::move(*line));
    }
}

double StoreMirror::correctionOf(std::optional<double> stamp) const
{
    // A stamp was given by a correction that keeps it among the stamps it gave (the greatest of them), or may have
    // been: by one in effect no later than the bound before it would have given it (the one in effect now, where that
    // is no later than now; one before it, where that is no later than it was replaced and the stamp lies where it
    // keeps not every stamp it gave). A stamp given before the clock was put right may lie where the correction in
    // effect could have given it too: of all that could have given it, the greatest (the one that set the clock back
    // least) is taken, so what is stated of it tells of a lead no greater than the clock had, and no statement, nor any
    // set of them, sets the clock back past the crew's time. A statement of an earlier build names no stamp: any of
    // them could have given it.
    auto gave = [&](const auto& stamps) { return std::find(stamps.begin(), stamps.end(), *stamp) != stamps.end(); };
    double by
        = !stamp || *stamp - m_correction <= wallNow() + mirrorDriftBound || gave(m_given) ? m_correction : -INFINITY;
    double greatest = m_correction;
    for (const auto& era : m_corrections) {
        greatest = std::max(greatest, era.correction);
        if (!stamp || gave(era.gave)
            || (*stamp - era.correction <= era.replacedAt + mirrorDriftBound && *stamp <= era.knownAbove))
            by = std::max(by, era.correction);
    }
    return std::isfinite(by) ? by : greatest;
}

std::vector<StoreMirror::Restated> StoreMirror::ownRestated(
    double threshold, double shift, double cap, double lead, double stated, double statedShift)
{
    // What is not stamped again lies up to `threshold`, and below `stated`.
    double kept = std::min(threshold, std::nextafter(stated, -INFINITY));
    std::vector<Restated> restated;
    sqlite3* db = m_connection.db.get();
    // A change stated ahead goes back past the changes of its own to the object it was made after, as they lie: those
    // it would fall below go back by the stated lead with it (given before it, by the clock it ran ahead of), or it
    // would stay above them, as far ahead as they lie, and beat a right clock's later change of another machine's.
    std::map<std::string, double> statedOf;
    double keptBelow = kept;
    if (std::isfinite(stated) && statedShift > 0)
        if (auto first = Statement::prepare(db,
                "SELECT identity, min(stamp) FROM orv_mirror_field WHERE machine = ? AND stamp >= ? GROUP BY identity");
            !first.isError()) {
            first.value().bind(1, Value(m_machine));
            first.value().bind(2, Value(stated));
            while (first.value().step() == SQLITE_ROW) {
                double stamp = first.value().column(1, AttributeType::double64).asReal();
                if (!(stamp <= threshold || stamp <= lead))
                    continue;
                double from = std::min(stated, std::min(stamp - statedShift, cap));
                statedOf[first.value().column(0, AttributeType::text).asText()] = from;
                keptBelow = std::min(keptBelow, std::nextafter(from, -INFINITY));
            }
        }
    auto keptOf = [&](const std::string& identity) {
        auto from = statedOf.find(identity);
        return from != statedOf.end() ? std::min(kept, std::nextafter(from->second, -INFINITY)) : kept;
    };
    // An object's stay in their order and after every change of its own to the object not past it, so that a later
    // change of this machine's (a deletion among them) still wins over an earlier one. Apart from that they go back as
    // far as asked: an order across objects decides nothing, and kept it would set a change made ahead after this
    // machine's changes made later by a right clock, and past another machine's edit made after it.
    std::map<std::string, double> lastOf;
    auto last = [&](const std::string& identity) -> double& {
        auto [found, added] = lastOf.try_emplace(identity, -INFINITY);
        if (!added)
            return found->second;
        if (auto before = Statement::prepare(
                db, "SELECT max(stamp) FROM orv_mirror_field WHERE machine = ? AND identity = ? AND stamp <= ?");
            !before.isError()) {
            before.value().bind(1, Value(m_machine));
            before.value().bind(2, Value(identity));
            before.value().bind(3, Value(keptOf(identity)));
            if (before.value().step() == SQLITE_ROW && !before.value().columnIsNull(0))
                found->second = before.value().column(0, AttributeType::double64).asReal();
        }
        return found->second;
    };
    // The stamps this machine gave the object's changes, as its states name them (those overwritten since among them,
    // which are not stamped again) and as it kept every one it gave (`GivenStamps`), and those given here: a
    // restatement takes none of them, or its journal would name two values of a field (or a field beside a deletion)
    // at one stamp of its own, which its readers take for a forged line and settle by the values, losing the later
    // edit where it is the lesser.
    struct Given {
        std::set<double> named;
        GivenStamps kept;
        double clearFrom(double stamp) const
        {
            for (double was = NAN; was != stamp;) {
                was = stamp;
                stamp = kept.clearFrom(stamp);
                while (named.contains(stamp))
                    stamp = std::nextafter(stamp, INFINITY);
            }
            return stamp;
        }
    };
    std::map<std::string, Given> givenOf;
    auto given = [&](const std::string& identity) -> Given& {
        auto [found, added] = givenOf.try_emplace(identity);
        if (!added)
            return found->second;
        found->second.kept = givenTo(identity);
        if (auto all = Statement::prepare(db,
                "SELECT stamp, overOwn, overOwnEarlier, replaces FROM orv_mirror_field WHERE machine = ? AND identity "
                "= ?");
            !all.isError()) {
            all.value().bind(1, Value(m_machine));
            all.value().bind(2, Value(identity));
            while (all.value().step() == SQLITE_ROW) {
                auto& named = found->second.named;
                named.insert(all.value().column(0, AttributeType::double64).asReal());
                named.insert(optionalStamp(all.value(), 1));
                for (double earlier : stampList(all.value(), 2))
                    named.insert(earlier);
                named.insert(optionalStamp(all.value(), 3));
            }
        }
        return found->second;
    };
    // Where a stamp of the object's goes back to. A stamp up to `lead` may be one its clock gave rightly after the
    // others last wrote (its clock set ahead since): it goes back only to `cap`, past what this machine had read of
    // theirs, never a clock's lead before the time it was made. One stated ahead goes back by as much as was stated at
    // least, even where it may otherwise have been given rightly.
    auto placedOf = [&](const std::string& identity, double stamp) {
        auto statedHere = statedOf.find(identity);
        double statedFrom = statedHere != statedOf.end() ? statedHere->second : stated;
        if (stamp >= statedFrom && (stamp <= threshold || stamp <= lead))
            return std::min(stamp - statedShift, cap);
        return stamp <= threshold ? stamp : stamp <= lead ? cap : std::min(stamp - shift, cap);
    };
    auto ahead = Statement::prepare(db,
        fmt::format(
            "SELECT identity, field, value, stamp, applied, above, replaces, overMachine, over, overOwn, after, "
            "overOthers, overOwnEarlier, {}, aboveOthers FROM orv_mirror_field "
            "WHERE machine = ? AND stamp > ? ORDER BY stamp",
            besideColumns));
    if (ahead.isError())
        return restated;
    ahead.value().bind(1, Value(m_machine));
    ahead.value().bind(2, Value(keptBelow));
    while (ahead.value().step() == SQLITE_ROW) {
        auto& row = ahead.value();
        Restated again;
        again.identity = row.column(0, AttributeType::text).asText();
        if (!(row.column(3, AttributeType::double64).asReal() > keptOf(again.identity)))
            continue;
        again.field = row.column(1, AttributeType::text).asText();
        again.was = row.column(3, AttributeType::double64).asReal();
        auto& state = again.state;
        state.value = row.column(2, AttributeType::text).asText();
        readAbove(row, 5, 20, state);
        state.replaces = std::max(optionalStamp(row, 6), again.was);
        readOver(row, 7, 11, state);
        // Never below what it overwrote of another machine's, or the edit would be undone where that is read again
        // (made over it alone instead, where its maker is kept: `restatedAbove`); nor below where the change of its own
        // it overwrote stays or is stamped again.
        auto placed = [&](double stamp) { return placedOf(again.identity, stamp); };
        state.overOwn = optionalStamp(row, 9);
        state.overOwnEarlier = stampList(row, 12);
        state.after = optionalStamp(row, 10);
        // What it holds beside it stays with it: the others' deletions kept beside a deletion (one newer than it
        // stamped again deletes the object still, should what keeps it be older), the others' changes it stands over
        // by their stamps alone. Its own earlier deletions it stands in for.
        readBeside(row, 13, state, m_machine);
        state.before.erase(m_machine);
        state.beforeOver.erase(m_machine);
        // Nor below where one of its own that that one had overwritten in turn stays or is stamped again: one a
        // right clock gave just before it was set ahead goes back less than those made ahead over it.
        double floor = placed(state.overOwn);
        for (double earlier : state.overOwnEarlier)
            floor = std::max(floor, placed(earlier));
        state.stamp = placed(again.was);
        if (!(state.stamp > floor))
            state.stamp = std::nextafter(floor + 1e-6, INFINITY);
        double& previous = last(again.identity);
        if (!(state.stamp > previous))
            state.stamp = std::nextafter(previous + 1e-6, INFINITY);
        // Never above a change past the crew's time (the threshold less the bound): every reader would hold it for a
        // clock ahead.
        const double crewTime = threshold - mirrorDriftBound;
        const auto stayedAbove = state.aboveOf;
        state.restatedAbove(crewTime);
        // A deletion stays above the others' changes it was made over that lie no later than the crew's time: it came
        // after them. Above one past it, it would lie as far past the crew's time and every reader would hold it for
        // a clock ahead: over those it goes by the crew's time, made over each it stayed above alone
        // (`restatedAbove`).
        if (again.field == deletedField) {
            double over = -INFINITY;
            for (const auto& [machine, stamp] : state.overs())
                if (stamp <= crewTime)
                    over = std::max(over, stamp);
            if (!(state.stamp > over))
                state.stamp = std::nextafter(over + 1e-6, INFINITY);
        }
        auto& taken = given(again.identity);
        state.stamp = taken.clearFrom(state.stamp);
        taken.named.insert(state.stamp);
        previous = state.stamp;
        if (again.field == deletedField)
            overEachBelow(state, stayedAbove, statesOf(again.identity));
        state.restatedOverOwn();
        state.machine = m_machine;
        readApplied(row, 4, state);
        noteGiven(state.stamp);
        restated.push_back(std::move(again));
    }
    // A change of its own that lost by its stamp alone to another's, kept beside that one, is stamped again as well,
    // where it lies: the others keep it beside the change that beat it too, and where that one's maker stamps it again
    // below the stamp from ahead, it would win back there, over a change made after it. The change that beat it stands
    // over the stamps it stood in for (`above`), as over a restatement of this machine's. So too where its user set
    // the clock back, not only where the crew found it ahead: it may have lost to a clock further ahead, and kept where
    // it lies it wins back once that clock is put right. A right clock set behind loses nothing by it: what it edits
    // next is made over the change that stands, above the lost one's restatement.
    std::vector<std::pair<std::string, std::string>> lostBeside;
    if (auto beside = Statement::prepare(
            db, "SELECT identity, field FROM orv_mirror_field WHERE machine != ? AND ownLost IS NOT NULL");
        !beside.isError()) {
        beside.value().bind(1, Value(m_machine));
        while (beside.value().step() == SQLITE_ROW)
            lostBeside.emplace_back(beside.value().column(0, AttributeType::text).asText(),
                beside.value().column(1, AttributeType::text).asText());
    }
    for (const auto& [identity, field] : lostBeside) {
        auto states = statesOf(identity);
        auto standing = states.find(field);
        if (standing == states.end() || field == deletedField)
            continue;
        const FieldState* own = ownLostOf(standing->second, m_machine);
        if (!own || !(own->stamp > keptOf(identity)))
            continue;
        double was = own->stamp;
        auto& taken = given(identity);
        double stamp = taken.clearFrom(placedOf(identity, was));
        taken.named.insert(stamp);
        noteGiven(stamp);
        auto again = std::make_shared<FieldState>(*own);
        again->stamp = stamp;
        again->replaces = std::max(again->replaces, was);
        Restated one;
        one.identity = identity;
        one.field = field;
        one.was = was;
        one.state = standing->second;
        one.state.ownLost = std::move(again);
        one.state.above = std::max(one.state.above, was);
        one.beside = true;
        restated.push_back(std::move(one));
    }
    return restated;
}

std::size_t StoreMirror::rowsKept(const char* table, const std::optional<std::string>& machine)
{
    auto counted = Statement::prepare(m_connection.db.get(),
        machine ? fmt::format("SELECT count(*) FROM {} WHERE machine = ?", table)
                : fmt::format("SELECT count(*) FROM {}", table));
    if (counted.isError())
        return 0;
    if (machine)
        counted.value().bind(1, Value(*machine));
    return counted.value().step() == SQLITE_ROW ? static_cast<std::size_t>(counted.value().columnInteger(0)) : 0;
}

bool StoreMirror::roomFor(
    const char* table, const std::string& machine, Import::Counts& counts, std::size_t perMachine, std::size_t inAll)
{
    if (!counts.total)
        counts.total = rowsKept(table, {});
    auto counted = counts.byMachine.find(machine);
    if (counted == counts.byMachine.end())
        counted = counts.byMachine.emplace(machine, rowsKept(table, machine)).first;
    if (counted->second >= perMachine || *counts.total >= inAll)
        return false;
    ++counted->second;
    ++*counts.total;
    return true;
}

void StoreMirror::holdChange(const DecodedRecord& record, const DecodedRecord::Change& change)
{
    DecodedRecord one;
    one.from = record.from;
    one.identity = record.identity;
    one.entity = record.entity;
    one.sentOn = record.sentOn;
    one.changes.push_back(change);
    hold(record, change.field, recordJson(one), change.state.stamp, change.state.machine);
}

bool StoreMirror::heldWholeNamesNewer(const std::string& identity, const std::string& entity, const std::string& field,
    const FieldState& change, double standsFor, const std::string& journal)
{
    // Only a record of the change's kind: one of another kind is judged by the kind the identity names once due. A
    // change made over the one the record names (that very change, held where it was made) is the later word though
    // stamped earlier: it waits by itself. Only a record read in the change's journal: what another journal names as
    // the change's maker's is no word on it, and waits beside it.
    auto namesNewer = [&](const std::string& text, const std::string& heldIn) {
        if (heldIn != journal)
            return false;
        auto whole = Json::parse(text, nullptr, false);
        if (!whole.is_object() || !whole.contains("f") || !whole["f"].is_object() || !ofKind(text, entity))
            return false;
        auto named = whole["f"].value(field, Json());
        if (!isChange(named) || named[2].get<std::string>() != change.machine
            || !isLaterWord(FieldState { {}, named[1].get<double>(), change.machine, true }, standsForIn(whole, field),
                change, standsFor))
            return false;
        auto decoded = decodeRecord(*m_connection.model, heldIn, whole);
        auto* held = std::get_if<DecodedRecord>(&decoded);
        if (!held)
            return true;
        held->held = std::pair { identity, std::string(wholeRecord) };
        for (const auto& one : held->changes)
            if (one.field == field)
                return !madeOverAsRead(*held, change, one.state);
        return true;
    };
    // What this pass holds whole stands for what the table held of the same key.
    for (auto it = m_import->held.lower_bound({ identity, std::string(wholeRecord), std::string(), std::string() });
         it != m_import->held.end() && std::get<0>(it->first) == identity && std::get<1>(it->first) == wholeRecord;
         ++it)
        if (namesNewer(it->second.record, it->second.machine))
            return true;
    auto table = Statement::prepare(m_connection.db.get(),
        "SELECT stamper, record, machine FROM orv_mirror_waiting WHERE identity = ? AND field = ? AND machine = ?");
    if (table.isError())
        return false;
    table.value().bind(1, Value(identity));
    table.value().bind(2, Value(std::string(wholeRecord)));
    table.value().bind(3, Value(journal));
    while (table.value().step() == SQLITE_ROW) {
        HeldKey key { identity, std::string(wholeRecord), table.value().column(0, AttributeType::text).asText(),
            table.value().column(2, AttributeType::text).asText() };
        if (m_import->held.contains(key) || m_import->released.contains(key))
            continue;
        if (namesNewer(table.value().column(1, AttributeType::text).asText(),
                table.value().column(2, AttributeType::text).asText()))
            return true;
    }
    return false;
}

void StoreMirror::holdApart(const DecodedRecord& apart, const DecodedRecord& kept)
{
    DecodedRecord held = kept;
    held.held = std::pair { kept.identity, std::string(wholeRecord) };
    std::vector<DecodedRecord::Change> left;
    for (const auto& change : apart.changes) {
        auto named = std::find_if(
            held.changes.begin(), held.changes.end(), [&](const auto& one) { return one.field == change.field; });
        if (named == held.changes.end() || madeOverAsRead(held, change.state, named->state))
            left.push_back(change);
    }
    holdEachOrTake(apart, left);
}

namespace {

/// Adds to a writer's later line naming the very deletion held what the one held carries of fields the later line
/// leaves out, each with what that record said of its order (`"w"`, `"o"`, `"v"`, `"a"`, `"b"`) and whether it was
/// sent on (`"t"`): the later line takes its place and gives up none of the earlier one's changes.
void keepFieldsLeftOut(Json& later, const std::string& heldText)
{
    auto held = Json::parse(heldText, nullptr, false);
    if (!held.is_object() || !later.is_object())
        return;
    auto fields = held.find("f");
    if (fields == held.end() || !fields->is_object() || (later.contains("f") && !later["f"].is_object()))
        return;
    for (const auto& [field, change] : fields->items()) {
        if (later.contains("f") && later["f"].contains(field))
            continue;
        later["f"][field] = change;
        for (const char* key : { "w", "o", "v", "a", "b" })
            if (auto kept = held.find(key); kept != held.end() && kept->is_object() && kept->contains(field)
                && (!later.contains(key) || later[key].is_object()))
                later[key][field] = (*kept)[field];
        if (auto sent = held.find("t"); sent != held.end() && sent->is_array() && later.contains("t")
            && later["t"].is_array() && std::find(sent->begin(), sent->end(), Json(field)) != sent->end())
            later["t"].push_back(field);
    }
}

/// Keeps in a later line of the writer's naming the very deletion held (its stamp and maker) what the line held said
/// of that deletion's order (`"w"`, `"o"`, `"v"`, `"a"`, `"b"`) where the later line names none of it: such a line
/// (as earlier builds wrote one of a deletion stamped again that stood again beside another's) is no word on the
/// stamp the deletion stands in for nor on what it was made over, as a change read again is none, and a reader that
/// held the first line judges the deletion once due as one that took it at once does.
void keepOrderOfDeletionHeld(Json& later, const std::string& heldText)
{
    auto held = Json::parse(heldText, nullptr, false);
    if (!held.is_object() || !later.is_object())
        return;
    for (const char* key : { "w", "o", "v", "a", "b" })
        if (auto kept = held.find(key); kept != held.end() && kept->is_object() && kept->contains(deletedField)
            && (!later.contains(key) || (later[key].is_object() && !later[key].contains(deletedField))))
            later[key][deletedField] = (*kept)[deletedField];
}

/// Puts into the deletion held what a later line of the same journal naming that deletion, passed over for it (the
/// deletion it names stamped below the one held, as sent on after its maker stamped it again), carries of the
/// object's fields: that line is its writer's later word on them, each with what it said of its order and whether it
/// was sent on, and the held deletion, judged once due, brings them with it.
void takeFieldsOfLater(Json& held, const Json& later)
{
    auto fields = later.find("f");
    if (!held.is_object() || fields == later.end() || !fields->is_object()
        || (held.contains("f") && !held["f"].is_object()))
        return;
    for (const auto& [field, change] : fields->items()) {
        held["f"][field] = change;
        for (const char* key : { "w", "o", "v", "a", "b" }) {
            auto kept = later.find(key);
            if (kept != later.end() && kept->is_object() && kept->contains(field)
                && (!held.contains(key) || held[key].is_object()))
                held[key][field] = (*kept)[field];
            else if (auto there = held.find(key); there != held.end() && there->is_object())
                there->erase(field);
        }
        if (auto sent = held.find("t"); sent != held.end() && sent->is_array()) {
            sent->erase(std::remove(sent->begin(), sent->end(), Json(field)), sent->end());
            if (auto named = later.find("t"); named != later.end() && named->is_array()
                && std::find(named->begin(), named->end(), Json(field)) != named->end())
                sent->push_back(field);
        }
    }
}

/// Adds to a change read again (or in a copy), which names nothing it was made over nor stands in for, what the
/// record of the whole object held from the same journal's first reading (`first`, its object not come then) said of
/// that very change's order (`"w"`, `"o"`, `"v"`, `"a"`, `"b"`): held by itself now, the change is judged once due as
/// it would have been when first read, as the very change held by itself and read again is.
void keepOrderAsFirstRead(Json& json, const std::string& field, const Json& first)
{
    if (!first.is_object() || !json.is_object())
        return;
    auto was = first.find("f");
    auto is = json.find("f");
    if (was == first.end() || !was->is_object() || !was->contains(field) || is == json.end() || !is->is_object()
        || !is->contains(field))
        return;
    const Json& then = (*was)[field];
    const Json& now = (*is)[field];
    if (!isChange(then) || !isChange(now) || then[1].get<double>() != now[1].get<double>() || then[2] != now[2])
        return;
    for (const char* key : { "w", "o", "v", "a", "b" })
        if (auto kept = first.find(key); kept != first.end() && kept->is_object() && kept->contains(field)
            && (!json.contains(key) || (json[key].is_object() && !json[key].contains(field))))
            json[key][field] = (*kept)[field];
}

}

void StoreMirror::waitBeside(const HeldKey& key, const Held& earlier, double later)
{
    // One change waits beside a change held per key, in the slot the writer's later line below the one held takes too
    // (`hold`): the one given up last, the later word over any before it. What waited beside the one given up, stamped
    // below it, goes on waiting beside it, a slot further: each comes due in its turn.
    const HeldKey slot = besideSlot(key);
    // Past the bound the earliest of the chain is given up (`besideBound`), and told.
    if (besideDepth(std::get<1>(slot)) > besideBound)
        return refuse(std::get<3>(key), "more changes stamped ahead than are kept", std::get<0>(key));
    std::optional<Held> before = heldUnder(slot);
    if (earlier.stamp < later
        && (before
            || roomFor("orv_mirror_waiting", std::get<3>(key), m_import->heldCounts, heldPerMachine, heldInAll))) {
        m_import->held[slot] = earlier;
        if (before && before->stamp < earlier.stamp)
            waitBeside(slot, *before, earlier.stamp);
        return;
    }
    dropBeside(key, later);
}

void StoreMirror::dropBeside(const HeldKey& key, double later)
{
    const HeldKey slot = besideSlot(key);
    if (auto held = heldUnder(slot); !held || held->stamp < later)
        return;
    m_import->held.erase(slot);
    m_import->released.insert(slot);
    // What waited beside the one given up, a slot further, goes with it: it waited only for that one.
    dropBeside(slot, -INFINITY);
}

pf::Result<void> StoreMirror::letGoWithBeside(const HeldKey& key)
{
    // What waits beside a change waits only for it: given up with it, none is left to come due beside a change held
    // later for the key, as though it waited beside that one. The chain is bounded (`besideBound`), and a store of an
    // earlier build kept no deeper chain than the rows it holds.
    for (HeldKey slot = key;; slot = besideSlot(slot)) {
        const bool further = heldRowOf(besideSlot(slot)).has_value();
        if (auto cleared = execute(m_connection.db.get(),
                "DELETE FROM orv_mirror_waiting WHERE identity = ? AND field = ? AND stamper = ? AND machine = ?",
                { Value(std::get<0>(slot)), Value(std::get<1>(slot)), Value(std::get<2>(slot)),
                    Value(std::get<3>(slot)) });
            cleared.isError() || !further)
            return cleared;
    }
}

StoreMirror::HeldKey StoreMirror::besideSlot(const HeldKey& key)
{
    return { std::get<0>(key), std::get<1>(key) + besideMark, std::get<2>(key), std::get<3>(key) };
}

std::optional<StoreMirror::Held> StoreMirror::heldUnder(const HeldKey& key)
{
    if (auto pending = m_import->held.find(key); pending != m_import->held.end())
        return pending->second;
    if (m_import->released.contains(key))
        return std::nullopt;
    return heldRowOf(key);
}

std::optional<StoreMirror::HeldKey> StoreMirror::heldInWholeRecord(const HeldKey& key)
{
    // A writer's later word on a field, read while its object had not come, is held in the record of the whole object,
    // and the writer's earlier change of the field given up to it waits beside it under the field's key
    // (`releaseSuperseded`): so long as that record is held and names the field, the earlier change waits beside it, to
    // come due first, as on a machine that held the object already and so held the later word by its field.
    const std::string& field = std::get<1>(key);
    if (field == wholeRecord || field == deletedField || field.ends_with(besideMark) || heldRowOf(key))
        return std::nullopt;
    HeldKey whole { std::get<0>(key), std::string(wholeRecord), std::get<2>(key), std::get<3>(key) };
    auto held = heldRowOf(whole);
    if (!held)
        return std::nullopt;
    auto json = Json::parse(held->record, nullptr, false);
    if (!json.is_object() || !json.contains("f") || !json["f"].is_object() || !json["f"].contains(field))
        return std::nullopt;
    return whole;
}

std::optional<StoreMirror::Held> StoreMirror::heldRowOf(const HeldKey& key)
{
    auto kept = Statement::prepare(m_connection.db.get(),
        "SELECT machine, due, record, stamp, stamper FROM orv_mirror_waiting WHERE identity = ? AND field = ? AND "
        "stamper = ? AND machine = ?");
    if (kept.isError())
        return std::nullopt;
    kept.value().bind(1, Value(std::get<0>(key)));
    kept.value().bind(2, Value(std::get<1>(key)));
    kept.value().bind(3, Value(std::get<2>(key)));
    kept.value().bind(4, Value(std::get<3>(key)));
    if (kept.value().step() != SQLITE_ROW)
        return std::nullopt;
    auto& row = kept.value();
    return Held { row.column(0, AttributeType::text).asText(), row.column(1, AttributeType::double64).asReal(),
        row.column(2, AttributeType::text).asText(), row.column(3, AttributeType::double64).asReal(),
        row.column(4, AttributeType::text).asText(), false };
}

void StoreMirror::hold(
    const DecodedRecord& record, const std::string& field, Json json, double stamp, const std::string& by)
{
    sqlite3* db = m_connection.db.get();
    HeldKey key { record.identity, field, by, record.from };
    FieldState incoming { {}, stamp, by, true };
    // Kept once per object, field, stamper and journal read in: of two changes of one machine's waiting for one field
    // read in one journal, its later word (one machine's change that comes due before another's newer one is taken
    // then, as where that one is never read).
    // That is the newer, unless one stands in for the other's stamp (`"w"`, read in its stamper's own journal: a
    // restatement of it, or a change made over it after its maker's clock was put right), whatever their stamps say,
    // as the stamper's readers judge the two once taken. The other still tells its stamper how far ahead it was
    // stamped. What a third journal names as the stamper's waits beside the stamper's own word, and what two journals
    // name apart: neither is a word on the other, whichever was read first, so each comes due in its turn and is
    // judged then by the rule, as its stamper (which took its own at once) judges it.
    auto passOver = [&] {
        if (witnesses(record, by)) {
            auto& lead = m_import->passedAhead.try_emplace({ record.identity, field, by }, -INFINITY).first->second;
            lead = std::max(lead, stamp);
        }
    };
    // Of two records of one stamper's held whole (an object not come yet), read in one journal in whatever order, the
    // later is held whole and the other's changes of fields it leaves out wait by themselves, as where
    // the stamper's own later record splits the one held.
    auto keepApart = [&](bool newer, const std::string& heldText, const std::string& heldMachine, bool heldWitness) {
        if (field != wholeRecord)
            return;
        auto heldJson = Json::parse(heldText, nullptr, false);
        if (!heldJson.is_object())
            return;
        auto decoded = decodeRecord(*m_connection.model, heldMachine, heldJson);
        auto* earlier = std::get_if<DecodedRecord>(&decoded);
        if (!earlier || earlier->identity != record.identity)
            return;
        if (!newer)
            return holdApart(record, *earlier);
        if (!heldWitness)
            earlier->held = std::pair { record.identity, std::string(wholeRecord) };
        holdApart(*earlier, record);
    };
    // The record's change (or deletion) held for the field by itself.
    // Of a change waiting beside the one held, the field it is of.
    const std::string ofField = fieldOf(field);
    const FieldState* change = changeOf(record, ofField);
    // Of one stamper's changes held for a field, the later word is kept (as above), unless the other was made over it
    // (that very change, held where the other was made), whichever of them was read first.
    const double standsFor = standsForIn(json, ofField);
    auto laterThan = [&](const std::string& heldText, const std::string& heldMachine, double heldStamp,
                         const std::string& heldBy) {
        auto heldJson = Json::parse(heldText, nullptr, false);
        // A record is its writer's later word only on what is held of its own kind: of two kinds held for the field,
        // the one of the older claim keeps the place, whichever was read first, as that claim decides the identity's
        // kind on every machine (and a machine that read the other within the bound took it there).
        if (!record.entity.empty() && !ofKind(heldText, record.entity)) {
            auto decoded = decodeRecord(*m_connection.model, heldMachine, heldJson);
            auto* held = std::get_if<DecodedRecord>(&decoded);
            auto heldClaim = held ? held->kindClaim() : std::nullopt;
            auto claim = record.kindClaim();
            return !heldClaim || (claim && claim->before(*heldClaim));
        }
        const bool newer = isLaterWord(
            incoming, standsFor, FieldState { {}, heldStamp, heldBy, true }, standsForIn(heldJson, ofField));
        // Two records whole whose newest change is one: the writer's later word is told by the changes they differ
        // in, whichever was read first.
        if (field == wholeRecord && heldStamp == stamp && heldBy == by) {
            auto decoded = decodeRecord(*m_connection.model, heldMachine, heldJson);
            auto* held = std::get_if<DecodedRecord>(&decoded);
            return held && held->identity == record.identity && isLaterRecord(record, json, *held, heldJson);
        }
        if (!change || field == wholeRecord)
            return newer;
        auto decoded = decodeRecord(*m_connection.model, heldMachine, heldJson);
        auto* held = std::get_if<DecodedRecord>(&decoded);
        if (!held || held->identity != record.identity)
            return newer;
        held->held = std::pair { record.identity, ofField };
        const FieldState* earlier = changeOf(*held, ofField);
        if (!earlier)
            return newer;
        if (madeOverAsRead(*held, *change, *earlier))
            return true;
        return newer && !madeOverAsRead(record, *earlier, *change);
    };
    // Of one machine's changes of a field held here read in one journal, the later word is kept, though the other is
    // held in a record of the whole object (read before the object came): whichever of them was read first, on every
    // machine.
    if (field != wholeRecord && field != deletedField && change && ofField == field
        && heldWholeNamesNewer(record.identity, record.entity, field, *change, standsFor, record.from))
        return passOver();
    // The writer's later line naming the very deletion held is its later word on what goes with that deletion (its
    // restatement of a change the object held, stamped below it): passed over, what only the later line carries is
    // lost here, and a change of the stamp it stood in for, held beside it as a third journal named it, brings the
    // object back once due. It takes the place of the one held, keeping what that carries of the other fields.
    auto laterLineOfDeletion = [&](double heldStamp, const std::string& heldBy, const std::string& heldText) {
        if (field != deletedField || record.copied || record.again || record.held || heldStamp != stamp || heldBy != by)
            return false;
        keepFieldsLeftOut(json, heldText);
        keepOrderOfDeletionHeld(json, heldText);
        return true;
    };
    // A later line naming a deletion of the same stamper's below the one held keeps the held deletion's place, but
    // what it carries of the fields (of the kind held) is its writer's later word on them: the earlier line's were
    // given up to it (`releaseCarried`), and passed over, they would be lost here.
    const bool laterLine = field == deletedField && !record.copied && !record.again && !record.held;
    auto withFieldsOfLater = [&](const std::string& heldText) -> std::optional<std::string> {
        if (!laterLine || !(record.entity.empty() || ofKind(heldText, record.entity)))
            return std::nullopt;
        auto kept = Json::parse(heldText, nullptr, false);
        takeFieldsOfLater(kept, json);
        return kept.is_object() ? std::optional(kept.dump()) : std::nullopt;
    };
    const bool witness = witnesses(record, by);
    // A later line of the writer's own journal whose change of a field is stamped below the one held and is no later
    // word over it (`laterLineStandsOver`) is judged by its stamp once due, as where it came within the bound: it waits
    // beside the one held (the later word of the writer's such lines), to come due first.
    const bool mayWaitBeside = field != wholeRecord && field != deletedField && !field.ends_with(besideMark) && change
        && !record.copied && !record.again && !record.held && record.from == by;
    auto lineWaitsBeside = [&](double heldStamp) {
        if (!mayWaitBeside || !(stamp < heldStamp))
            return passOver();
        hold(record, field + besideMark, json, stamp, by);
    };
    if (auto pending = m_import->held.find(key); pending != m_import->held.end()) {
        auto before = pending->second;
        const bool newer = laterLineOfDeletion(before.stamp, before.by, before.record)
            || laterThan(before.record, before.machine, before.stamp, before.by);
        keepApart(newer, before.record, before.machine, before.witness);
        if (auto kept = newer ? std::nullopt : withFieldsOfLater(before.record))
            pending->second.record = std::move(*kept);
        if (!newer)
            return lineWaitsBeside(before.stamp);
        if (!field.ends_with(besideMark))
            waitBeside(key, before, stamp);
        if (before.witness && before.stamp > stamp) {
            // Given up for the later word stamped before it, it still tells its stamper how far ahead it was stamped.
            auto& lead = m_import->passedAhead.try_emplace({ record.identity, field, by }, -INFINITY).first->second;
            lead = std::max(lead, before.stamp);
        }
    } else {
        auto existing = Statement::prepare(db,
            "SELECT stamp, stamper, record, machine, due FROM orv_mirror_waiting WHERE identity = ? AND field = ? AND "
            "stamper = ? AND machine = ?");
        bool replaces = false;
        if (!existing.isError()) {
            existing.value().bind(1, Value(record.identity));
            existing.value().bind(2, Value(field));
            existing.value().bind(3, Value(by));
            existing.value().bind(4, Value(record.from));
            if (existing.value().step() == SQLITE_ROW) {
                const double heldStamp = existing.value().column(0, AttributeType::double64).asReal();
                const bool released = m_import->released.contains(key);
                const auto heldMachine = existing.value().column(3, AttributeType::text).asText();
                const bool newer
                    = laterLineOfDeletion(heldStamp, existing.value().column(1, AttributeType::text).asText(),
                          existing.value().column(2, AttributeType::text).asText())
                    || laterThan(existing.value().column(2, AttributeType::text).asText(), heldMachine, heldStamp,
                        existing.value().column(1, AttributeType::text).asText());
                if (!released)
                    keepApart(newer, existing.value().column(2, AttributeType::text).asText(), heldMachine, false);
                const std::string heldText = existing.value().column(2, AttributeType::text).asText();
                if (auto kept = released || newer ? std::nullopt : withFieldsOfLater(heldText))
                    m_import->held[key] = Held { heldMachine,
                        existing.value().column(4, AttributeType::double64).asReal(), std::move(*kept), heldStamp,
                        existing.value().column(1, AttributeType::text).asText(), false };
                if (!released && !newer)
                    return lineWaitsBeside(heldStamp);
                if (!released && !field.ends_with(besideMark))
                    waitBeside(key,
                        Held { heldMachine, existing.value().column(4, AttributeType::double64).asReal(), heldText,
                            heldStamp, existing.value().column(1, AttributeType::text).asText(), false },
                        stamp);
                replaces = true;
                // The very change held, read again (or in a copy, which names nothing it stands in for either), keeps
                // what its first reading knew of it: a restatement held stands in for its stamp from ahead still.
                if ((record.again || record.copied) && heldStamp == stamp
                    && existing.value().column(1, AttributeType::text).asText() == by)
                    if (auto first
                        = Json::parse(existing.value().column(2, AttributeType::text).asText(), nullptr, false);
                        first.is_object())
                        json = std::move(first);
            }
        }
        if (!replaces && !roomFor("orv_mirror_waiting", record.from, m_import->heldCounts, heldPerMachine, heldInAll)) {
            refuse(record.from, "more changes stamped ahead than are kept", record.identity);
            return;
        }
    }
    // A change read again (or in a copy) that its first reading held in a record of the whole object, its object not
    // come then, keeps what that reading knew of it, though held by itself now.
    if ((record.again || record.copied) && field != wholeRecord && field != deletedField && change)
        keepOrderOfWholeHeld(record, field, json);
    json["g"] = record.identity;
    // A change another's journal names as this machine's waits until this clock has come to it: taken then, it is sent
    // on whole, and a machine that reads it in this machine's journal finds no stamp of this machine's past its clock.
    const bool told = by == m_machine && record.from != m_machine;
    m_import->held[key]
        = Held { record.from, told ? stamp : stamp - mirrorDriftBound, json.dump(), stamp, by, witness };
}

void StoreMirror::keepOrderOfWholeHeld(const DecodedRecord& record, const std::string& field, Json& json)
{
    // What this pass holds whole, and what the table held before it (as first read, where this pass gave part of it
    // up for what it reads again).
    for (auto it
         = m_import->held.lower_bound({ record.identity, std::string(wholeRecord), std::string(), std::string() });
         it != m_import->held.end() && std::get<0>(it->first) == record.identity
         && std::get<1>(it->first) == wholeRecord;
         ++it)
        if (std::get<3>(it->first) == record.from)
            keepOrderAsFirstRead(json, field, Json::parse(it->second.record, nullptr, false));
    auto table = Statement::prepare(m_connection.db.get(),
        "SELECT record FROM orv_mirror_waiting WHERE identity = ? AND field = ? AND machine = ?");
    if (table.isError())
        return;
    table.value().bind(1, Value(record.identity));
    table.value().bind(2, Value(std::string(wholeRecord)));
    table.value().bind(3, Value(record.from));
    while (table.value().step() == SQLITE_ROW)
        keepOrderAsFirstRead(
            json, field, Json::parse(table.value().column(0, AttributeType::text).asText(), nullptr, false));
}

void StoreMirror::holdOfOtherKind(const DecodedRecord& record)
{
    // A record of a kind the identity does not name here is its writer's later word all the same, and what it holds
    // stamped past the bound waits as where it was read before the identity was given its kind here: once due it is
    // judged against the kind the identity names then, so an older claim giving the identity the record's kind takes
    // it on every machine, whatever order the claims were read in.
    if (!record.held && !record.copied)
        releaseSuperseded(record);
    const double now = crewNow();
    const bool outlived
        = record.deletion && std::any_of(record.changes.begin(), record.changes.end(), [&](const auto& change) {
              return change.state.newerThan(record.deletion->stamp, record.deletion->machine);
          });
    if (record.deletion && rule::beyondBound(record.deletion->stamp, now)) {
        // What the object held when it went, stamped past the bound too, waits with the deletion (as where the
        // identity names the record's kind): once due, both are judged together. Changes that outlive the deletion
        // wait by themselves, below.
        DecodedRecord deletion = record;
        deletion.changes.clear();
        if (!outlived)
            for (const auto& change : record.changes)
                if (rule::beyondBound(change.state.stamp, now))
                    deletion.changes.push_back(change);
        hold(record, deletedField, recordJson(deletion), record.deletion->stamp, record.deletion->machine);
    }
    const FieldState* newest = nullptr;
    for (const auto& change : record.changes)
        if (rule::beyondBound(change.state.stamp, now)
            && (!newest || change.state.newerThan(newest->stamp, newest->machine)))
            newest = &change.state;
    if (!newest || (record.deletion && !outlived))
        return;
    DecodedRecord changes = record;
    changes.deletion.reset();
    hold(record, wholeRecord, recordJson(changes), newest->stamp, newest->machine);
}

namespace {

/// How a record was read, as what is kept of it when refused for its kind says it.
enum ReadAs : int { readInCopy = 1, readHeld = 2, readAgain = 4 };

/// A record as decoded, whole, as its writer's line would carry it.
Json recordLine(const DecodedRecord& record)
{
    Json json { { "g", record.identity }, { "e", record.entity } };
    if (record.claimed)
        json["c"] = Json::array({ record.claimed->first, record.claimed->second });
    std::map<std::string, FieldState> states;
    for (const auto& change : record.changes)
        states.insert_or_assign(change.field, change.state);
    if (record.deletion)
        states.insert_or_assign(deletedField, *record.deletion);
    putFields(json, states, record.from, &record);
    if (!record.replaces.empty())
        json["w"] = record.replaces;
    if (record.deletion)
        json["x"] = Json::array({ record.deletion->stamp, record.deletion->machine });
    return json;
}

}

void StoreMirror::keepRefused(const DecodedRecord& record)
{
    // A record refused for the kind its identity names is its writer's word all the same: an older claim of its own
    // kind, read later, gives the identity that kind, and then what it said is taken as where that claim was read
    // first. What it stamps past the bound is held apart (a deletion so stamped, with what the object held beside
    // it so stamped): the rest is kept, once, until then. A deletion held so stays in what is kept beside the rest it
    // carries, so that, taken, the rest is judged as what the object held when it went, as where the record was read
    // as of that kind (the deletion then waits as it does there, once).
    const double now = crewNow();
    DecodedRecord kept = record;
    std::erase_if(kept.changes, [&](const auto& change) { return rule::beyondBound(change.state.stamp, now); });
    if (kept.changes.empty() && (!kept.deletion || rule::beyondBound(kept.deletion->stamp, now)))
        return;
    const auto text = recordLine(kept).dump();
    const int how = (record.copied ? readInCopy : 0) | (record.held ? readHeld : 0) | (record.again ? readAgain : 0);
    const auto digest = static_cast<std::int64_t>(pf::fnv1a(text, pf::fnv1a(std::to_string(how))));
    std::tuple key { record.identity, record.entity, record.from, digest };
    if (m_import->refused.contains(key))
        return;
    if (auto found = Statement::prepare(m_connection.db.get(),
            "SELECT 1 FROM orv_mirror_refused WHERE identity = ? AND entity = ? AND machine = ? AND digest = ?");
        !found.isError()) {
        found.value().bind(1, Value(record.identity));
        found.value().bind(2, Value(record.entity));
        found.value().bind(3, Value(record.from));
        found.value().bind(4, Value(digest));
        if (found.value().step() == SQLITE_ROW) {
            m_import->refusedTaken.erase(key); // Taken in this pass and refused again: kept as it was.
            return;
        }
    }
    if (!roomFor("orv_mirror_refused", record.from, m_import->refusedCounts, refusedPerMachine, refusedInAll)) {
        refuse(record.from, "more records of another kind than are kept", record.identity);
        return;
    }
    const std::size_t order = m_import->refused.size();
    m_import->refused.emplace(std::move(key), Import::Refused { text, how, order });
}

bool StoreMirror::takeRefused(Context& context, std::vector<Link>& links)
{
    bool changedStore = false;
    while (!m_import->cameToKind.empty()) {
        auto [identity, entity] = m_import->cameToKind.front();
        m_import->cameToKind.erase(m_import->cameToKind.begin());
        // In the order they were read: those kept before this pass, then those of this pass.
        std::vector<std::tuple<std::string, std::string, int>> kept; // Journal, record, how it was read.
        if (auto table = Statement::prepare(m_connection.db.get(),
                "SELECT machine, digest, record, how FROM orv_mirror_refused WHERE identity = ? AND entity = ? ORDER "
                "BY rowid");
            !table.isError()) {
            table.value().bind(1, Value(identity));
            table.value().bind(2, Value(entity));
            while (table.value().step() == SQLITE_ROW) {
                auto& row = table.value();
                std::tuple key { identity, entity, row.column(0, AttributeType::text).asText(), row.columnInteger(1) };
                if (!m_import->refusedTaken.insert(key).second)
                    continue;
                kept.emplace_back(std::get<2>(key), row.column(2, AttributeType::text).asText(),
                    static_cast<int>(row.columnInteger(3)));
            }
        }
        std::vector<std::pair<std::size_t, std::tuple<std::string, std::string, int>>> pending;
        for (auto it = m_import->refused.lower_bound(
                 { identity, entity, std::string(), std::numeric_limits<std::int64_t>::min() });
             it != m_import->refused.end() && std::get<0>(it->first) == identity && std::get<1>(it->first) == entity;
             it = m_import->refused.erase(it))
            pending.emplace_back(
                it->second.order, std::tuple { std::get<2>(it->first), it->second.record, it->second.how });
        std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [order, one] : pending)
            kept.push_back(std::move(one));
        for (const auto& [machine, text, how] : kept) {
            auto json = Json::parse(text, nullptr, false);
            if (!json.is_object())
                continue;
            auto decoded = decodeRecord(*m_connection.model, machine, json);
            auto* record = std::get_if<DecodedRecord>(&decoded);
            if (!record || record->identity != identity || record->entity != entity)
                continue;
            if (machine == m_machine)
                markTold(*record, {}, json);
            record->refusedBefore = true;
            record->copied = how & readInCopy;
            record->again = how & readAgain;
            // What a copy brought is sent on as this machine holds the object once taken, as where it was taken as
            // the copy was read: the copy was removed then, and the others may never read it. So is what an object
            // given up here held, which may be what such a copy (or a journal gone since) brought.
            if (record->copied || machine == m_machine)
                m_import->sentWhole.insert(identity);
            if (how & readHeld)
                record->held = std::pair { identity, std::string(wholeRecord) };
            changedStore = applyRecord(context, *record, links) || changedStore;
        }
    }
    return changedStore;
}

bool StoreMirror::applyRecords(Context& context, std::vector<DecodedRecord>& records)
{
    bool changedStore = false;
    std::vector<Link> links;
    for (auto& record : records) {
        changedStore = applyRecord(context, record, links) || changedStore;
        changedStore = takeRefused(context, links) || changedStore;
        while (!m_import->splitReady.empty()) {
            auto ready = std::move(m_import->splitReady.front());
            m_import->splitReady.erase(m_import->splitReady.begin());
            changedStore = applyRecord(context, ready, links) || changedStore;
            changedStore = takeRefused(context, links) || changedStore;
        }
    }
    // This machine's own deletion stamped again, earlier, may now lie below what the object holds of the others'
    // changes (kept as passed over for it): those keep the object, as where they are read after the restatement and
    // as every other machine judges the restatement against them.
    // So may a change of its own stamped again lie below another's that lost to it by its stamp alone, and another's
    // deletion kept beside a deletion of its own, newer than it once stamped again: each wins again.
    m_import->restatedGone = std::exchange(m_restatedDeletions, {});
    m_restatedDue = INFINITY;
    std::set<std::string> restatedGone = m_import->restatedGone;
    for (const auto& again : m_import->restated)
        restatedGone.insert(again.identity);
    for (const auto& identity : restatedGone) {
        changedStore = outlivesRestatedDeletion(context, identity, links) || changedStore;
        changedStore = lostWinsBackOverRestated(context, identity, links) || changedStore;
    }
    return applyLinks(context, links) || changedStore;
}

bool StoreMirror::lostWinsBackOverRestated(Context& context, const std::string& identity, std::vector<Link>& links)
{
    // Another's change kept beside a change of this machine's own that beat it by its stamp alone (or another's
    // deletion kept beside a deletion of its own), newer than that one stamped again, wins again, as where the
    // restatement is read before it: judged as a change held here, and so sent on, for the crew may have it only from
    // here once the journal that carried it is gone.
    auto states = statesOf(identity);
    DecodedRecord back;
    back.identity = identity;
    if (auto tombstone = states.find(deletedField); tombstone != states.end()) {
        const FieldState& own = tombstone->second;
        auto earlier = earlierDeletions(own);
        auto kind = Json::parse(own.value, nullptr, false);
        if (own.machine == m_machine && std::isfinite(own.replaces) && kind.is_string() && !earlier.empty()
            && earlier.front().machine != m_machine && earlier.front().newerThan(own.stamp, own.machine)) {
            back.from = earlier.front().machine;
            back.entity = kind.get<std::string>();
            back.deletion = std::move(earlier.front());
            back.held = std::pair { identity, std::string(deletedField) };
            return applyRecord(context, back, links);
        }
    }
    const auto& entities = m_connection.model->entities();
    auto row = rowOf(identity);
    if (!row || row->first >= entities.size())
        return false;
    back.entity = entities[row->first].name();
    for (const auto& [field, state] : states) {
        if (field == deletedField || state.machine != m_machine || !std::isfinite(state.replaces))
            continue;
        const FieldState* won = winsBack(state, m_machine);
        if (!won || won->machine == m_machine || madeOver(state, *won)
            || (!back.from.empty() && back.from != won->machine))
            continue;
        auto value = Json::parse(won->value, nullptr, false);
        if (value.is_discarded())
            continue;
        FieldState change = *won;
        change.lost.reset();
        back.from = won->machine;
        back.changes.push_back({ field, std::move(change), std::move(value) });
    }
    if (back.changes.empty())
        return false;
    back.held = std::pair { identity, back.changes.front().field };
    return applyRecord(context, back, links);
}

bool StoreMirror::outlivesRestatedDeletion(Context& context, const std::string& identity, std::vector<Link>& links)
{
    auto states = statesOf(identity);
    auto tombstone = states.find(deletedField);
    if (tombstone == states.end() || tombstone->second.machine != m_machine
        || !std::isfinite(tombstone->second.replaces))
        return false;
    if (auto object = objectOf(context, identity); object && !object->isDeleted())
        return false;
    const double now = crewNow();
    auto kind = Json::parse(tombstone->second.value, nullptr, false);
    if (!kind.is_string() || deletedAgain(states, {}, now))
        return false;
    // What the object holds, as a record of it: what of it is newer than the deletion (nor made over by it) brings
    // the object back whole, with the rest it holds.
    DecodedRecord held;
    held.identity = identity;
    held.entity = kind.get<std::string>();
    for (const auto& [field, state] : states) {
        if (field == deletedField || !state.newerThan(tombstone->second.stamp, tombstone->second.machine)
            || madeOver(tombstone->second, state))
            continue;
        // Taken while this clock ran ahead (or before it was set behind), one still past the bound of it is judged
        // once it comes near, as a change held for a clock ahead is: a pass runs then, whatever it reads.
        if (rule::beyondBound(state.stamp, now)) {
            m_restatedDeletions.insert(identity);
            m_restatedDue = std::min(m_restatedDue, state.stamp - mirrorDriftBound);
        } else
            held.changes.push_back({ field, state, Json::parse(state.value, nullptr, false) });
    }
    if (held.changes.empty())
        return false;
    return applyRecordItself(context, held, links, std::move(states));
}

bool StoreMirror::confirmOwnWord(const DecodedRecord& record, std::map<std::string, FieldState>& states)
{
    // Only a record that tells its writer's own edits from what it sends on: a journal written whole carries, as its
    // writer's, changes another named so, and one that does not tell them apart proves nothing of its writer's word.
    if (!record.sentOn || record.copied || record.from.empty() || record.from == m_machine || !m_import)
        return false;
    const auto exactly = FieldState::exactly(record.from);
    bool moved = false;
    for (const auto& change : record.changes) {
        if (!record.writersOwnEdit(change) || !std::isfinite(change.state.stamp))
            continue;
        const FieldState& own = change.state;
        for (auto& [heldField, state] : states) {
            bool news = false;
            // That very change, named as the writer's by a third journal, is the writer's word: the earlier changes
            // of its own it stood over by its stamp are the writer's earlier word.
            if (heldField == change.field && state.machine == record.from && state.stamp == own.stamp) {
                news = std::erase_if(state.beneath, [&](const auto& one) {
                    return one.first == record.from && one.second < own.stamp;
                }) > 0;
                news = !std::exchange(state.makersWord, true) || news;
            }
            // What was made over that change alone, so named, is made over the writer's changes before it too (and,
            // of one the writer made since its clock was put right, over those it so made stamped no later). So is
            // what was made over the stamp a restatement of the writer's stands in for: its journal names that stamp
            // its own word as well. Not over what the writer made since its clock was put right stamped no later than
            // that stamp: the change it stands in for may be the one from ahead that such an edit followed, which
            // came before them all.
            for (const double confirmed : { own.stamp, own.replaces }) {
                if (!std::isfinite(confirmed) || state.overOf(exactly) != confirmed)
                    continue;
                if (state.overOf(record.from) < confirmed)
                    news = state.addOver(record.from, confirmed) || news;
                if (std::isfinite(own.after) && confirmed <= own.after && confirmed == own.stamp)
                    news = state.addOverSincePutRight(record.from, confirmed, own.after) || news;
            }
            if (news) {
                m_import->states[record.identity][heldField] = state;
                moved = true;
            }
        }
    }
    return moved;
}

namespace {

/// What a record's changes (or its deletion) were made over alone, named so (`FieldState::exactly`), where the object
/// here (`states`) shows that stamp its maker's own word, is made over its maker's changes up to it, as where that word
/// is read after the record (`confirmOwnWord`).
void overConfirmedWords(DecodedRecord& record, const std::map<std::string, FieldState>& states)
{
    // The maker's restatement of that stamp, read in the maker's journal, names it the maker's own, and so does the
    // change at the stamp itself where it was read there (not where a third journal named it so). A deletion stamped
    // again below the object's changes, made over the newest of one machine's alone, so stands over that machine's
    // restatement of every field it made, not of the newest only.
    auto names = [&](const FieldState& held, const std::string& maker, double stamp) {
        return held.machine == maker && !held.told
            && (held.replaces == stamp || (held.makersWord && held.stamp == stamp));
    };
    auto widen = [&](FieldState& later) {
        for (const auto& [name, over] : later.overs()) {
            const std::string maker = FieldState::exactlyOf(name).value_or(std::string());
            const double stamp = over;
            if (maker.empty() || later.overOf(maker) >= stamp)
                continue;
            if (std::any_of(
                    states.begin(), states.end(), [&](const auto& held) { return names(held.second, maker, stamp); }))
                later.addOver(maker, stamp);
        }
    };
    if (record.deletion)
        widen(*record.deletion);
    for (auto& change : record.changes)
        widen(change.state);
}

}

bool StoreMirror::applyRecord(Context& context, DecodedRecord& record, std::vector<Link>& links)
{
    // A change of the writer's read in its own journal, at the stamp a third journal named it by, confirms what that
    // one said was the writer's: the object's deletion kept beside it is judged again by what it was made over now.
    // Likewise what the record was made over alone, where the object already shows that its maker's word.
    auto asRead = statesOf(record.identity);
    for (auto& change : record.changes) {
        if (!record.copied && change.state.machine != m_machine && record.writersOwnEdit(change))
            change.state.makersWord = true;
        else if (!record.copied && !record.sentOn && !record.from.empty() && change.state.machine == record.from
            && change.state.machine != m_machine)
            change.state.writersLine = true;
        if (auto here = asRead.find(change.field); here != asRead.end())
            standsInAsKept(here->second, change.state);
    }
    const bool confirmed = confirmOwnWord(record, asRead);
    overConfirmedWords(record, asRead);
    bool changedStore = applyRecordAndKeptBeside(context, record, links, std::move(asRead));
    if (!confirmed || record.entity.empty())
        return changedStore;
    auto object = objectOf(context, record.identity);
    if (!object || object->isDeleted())
        return changedStore;
    // The states as the record (and what it kept beside) left them.
    auto states = statesOf(record.identity);
    auto tombstone = states.find(deletedField);
    if (tombstone == states.end() || !(tombstone->second.stamp > 0))
        return changedStore;
    DecodedRecord rejudged;
    rejudged.identity = record.identity;
    rejudged.entity = record.entity;
    rejudged.deletion = tombstone->second;
    return applyDeletion(context, rejudged, links, object, states, record.entity, crewNow(), true) || changedStore;
}

bool StoreMirror::applyRecordAndKeptBeside(
    Context& context, DecodedRecord& record, std::vector<Link>& links, std::map<std::string, FieldState> states)
{
    // An earlier deletion of its writer's the record keeps beside its deletion is read with it, after it: the
    // writer's earlier word, judged by its stamp as the line that journaled it is, in whatever order the two are read
    // (one too far ahead yet is held by itself, as that line's would be, once the record as the writer's later word
    // has released what was held of the writer's, and whatever becomes of the later deletion held).
    bool changedStore = applyRecordItself(context, record, links, std::move(states));
    if (record.deletion && !record.deletion->before.empty() && !record.keptBeside) {
        auto claim = record.kindClaim();
        for (auto& earlier : earlierDeletions(*record.deletion)) {
            DecodedRecord one;
            one.from = record.from;
            one.identity = record.identity;
            one.entity = record.entity;
            if (claim)
                one.claimed = std::pair { claim->stamp, claim->machine };
            earlier.before.clear();
            earlier.beforeOver.clear();
            one.deletion = std::move(earlier);
            one.copied = record.copied;
            one.again = record.again;
            one.refusedBefore = record.refusedBefore;
            one.keptBeside = true;
            changedStore = applyRecordItself(context, one, links, statesOf(one.identity)) || changedStore;
        }
    }
    return changedStore;
}

bool StoreMirror::applyRecordItself(
    Context& context, DecodedRecord& record, std::vector<Link>& links, std::map<std::string, FieldState> states)
{
    const auto& model = *m_connection.model;
    const std::string& identity = record.identity;
    auto object = objectOf(context, identity);
    // What the identity names here: the kind of its object, or of the one it named before it was deleted. A record
    // naming it as another kind is refused where its claim came later; where it came earlier, the kind is the
    // record's on every machine, and the object here gives way to it.
    auto held = claimOf(identity, object, states);
    const EntityDescription* entity = record.entity.empty() ? nullptr : model.entity(record.entity);
    if (entity) {
        auto claim = record.kindClaim();
        if (held && held->entity != entity->name()) {
            if (!claim || !claim->before(*held)) {
                refuse(
                    record.from, fmt::format("a record naming a {} as a {}", held->entity, entity->name()), identity);
                holdOfOtherKind(record);
                keepRefused(record);
                return false;
            }
            giveUpKind(context, identity, object, states, *held, links);
            object = nullptr;
            states.clear();
            held.reset();
            m_import->cameToKind.emplace_back(identity, entity->name());
        }
        if (claim && (!held || claim->before(*held)))
            m_import->claims[identity] = *claim;
    }
    std::string known = held ? held->entity : std::string();
    const double now = crewNow();
    // What a change taken now stood over by its stamp alone was stamped before the crew's time: a stamp further ahead
    // names no change, and counts for nothing.
    for (auto& change : record.changes)
        if (!rule::beyondBound(change.state.stamp, now))
            std::erase_if(change.state.beneath, [&](const auto& one) { return rule::beyondBound(one.second, now); });
    // A sync engine's copy of a journal is no later word of its writer's than what it said since.
    if (!record.held && !record.copied && !record.refusedBefore && !record.keptBeside)
        releaseSuperseded(record);
    if (record.deletion)
        return applyDeletion(context, record, links, object, states, entity ? entity->name() : known, now);
    if (!entity)
        return false;
    if (object && object->isDeleted())
        object = nullptr; // Deleted in this pass: a later change brings it back as a new object.
    // A deletion of its writer's that the record stands in for (stamped again there, and then lost to a change that
    // brought the object back) is void here too. The restatement itself, held here, is judged against the record's
    // changes as any deletion is: what brought the object back there may be an earlier word here, given way since.
    // Where none is kept (the deletion and its restatement held here for a clock ahead, and given way to this later
    // word), the writer's deletions up to that stamp are remembered void all the same: another's copy of one, sent on
    // before it read the restatement, is its writer's earlier word and deletes nothing once due. What the void one
    // follows of its writer's clock put right is the restatement's (`"a"`, which the record keeps): a copy of the
    // deletion from ahead that follows as much came before it. Not the fields of a record that carries the deletion
    // stamped again itself, judged before it: the deletion held stands against them until the restatement, judged
    // next, takes its place, and what the fields hold that is newer than the restatement (nor made over by it) brings
    // the object back then.
    if (auto replaced = record.replaces.find(deletedField); replaced != record.replaces.end()) {
        if (auto tombstone = states.find(deletedField); tombstone != states.end() && !record.deletionApart
            && tombstone->second.machine == record.from && tombstone->second.stamp <= replaced->second
            && !(tombstone->second.replaces >= replaced->second)) {
            tombstone->second.stamp = 0;
            m_import->states[identity][deletedField] = tombstone->second;
        } else if (tombstone == states.end() && !record.copied && !record.again && !record.deletionApart) {
            FieldState voided { Json(entity->name()).dump(), 0, record.from, true };
            voided.replaces = replaced->second;
            voided.after = record.deletionAfter;
            states.emplace(deletedField, voided);
            m_import->states[identity][deletedField] = voided;
        } else if (tombstone != states.end() && tombstone->second.machine != record.from && !record.copied
            && !record.again && !record.deletionApart) {
            // Another's deletion kept here remembers it as it remembers a restatement it took the place of.
            FieldState restatement { tombstone->second.value, 0, record.from, true };
            restatement.replaces = replaced->second;
            if (keepsRestated(tombstone->second, restatement))
                m_import->states[identity][deletedField] = tombstone->second;
        }
    }

    // What is stamped past the bound waits: a change to an object held here, field by field; a new object, whole.
    // What the object's deletion here was made over (held where it was deleted) brings nothing back: once due, it
    // is kept as any change passed over for the deletion, for an edit that brings the object back.
    const FieldState* gone = nullptr;
    if (auto tombstone = states.find(deletedField); !object && tombstone != states.end())
        gone = &tombstone->second;
    std::vector<const DecodedRecord::Change*> ready;
    std::vector<const DecodedRecord::Change*> waiting;
    std::vector<DecodedRecord::Change> deletedOver;
    for (const auto& change : record.changes) {
        auto here = states.find(change.field);
        const FieldState* held = here == states.end() ? nullptr : &here->second;
        if (standsIn(record, held, change.state, m_machine)) {
            // A stamp of this machine's own it replaced, sent on by another: those who took it hear again what
            // won here over the restatement, with the stamp it stood in for.
            if (held->machine != m_machine && change.state.machine == m_machine && change.state.stamp <= held->above)
                m_import->sentWhole.insert(identity);
            continue;
        }
        if (rule::beyondBound(change.state.stamp, now))
            waiting.push_back(&change);
        else if (gone && (madeOver(*gone, change.state) || heldBelowExactly(record, *gone, change.state, held))
            && !keepsBeneath(change.state, *gone))
            deletedOver.push_back(change);
        else
            ready.push_back(&change);
    }
    if (!deletedOver.empty()) {
        keepPassedOver(record, states, deletedOver, now);
        // What is kept so is what the object holds of those fields, should another change of the record bring it
        // back: as where they were read before it, in a record of their own.
        if (auto pending = m_import->states.find(identity); pending != m_import->states.end())
            for (const auto& change : deletedOver)
                if (auto kept = pending->second.find(change.field); kept != pending->second.end())
                    states.insert_or_assign(change.field, kept->second);
    }
    if (!waiting.empty() && !object) {
        const auto* newest = *std::max_element(waiting.begin(), waiting.end(),
            [](auto* a, auto* b) { return b->state.newerThan(a->state.stamp, a->state.machine); });
        hold(record, wholeRecord, recordJson(record), newest->state.stamp, newest->state.machine);
        return false;
    }
    for (const auto* change : waiting)
        holdChange(record, *change);
    if (ready.empty())
        return false;

    bool inserted = false;
    if (!object) {
        // A deleted object comes back only for a change made after its deletion.
        if (auto tombstone = states.find(deletedField); tombstone != states.end()) {
            std::vector<FieldState> changes;
            for (const auto* change : ready)
                changes.push_back(change->state);
            // Nothing of the record is taken: its changes are kept as passed over for the deletion.
            auto passOver = [&]() {
                std::vector<DecodedRecord::Change> passed;
                for (const auto* change : ready)
                    passed.push_back(*change);
                keepPassedOver(record, states, passed, now);
            };
            // A change made where the deletion was held for a clock ahead, after it came, brings the object back.
            bool overDeletion = std::any_of(changes.begin(), changes.end(),
                [&](const FieldState& change) { return madeOver(change, tombstone->second); });
            // What brings it back is judged as the object would hold it, each field's winner keeping what the loser
            // was made over: a change newer than the deletion that gives way to one the deletion was made over leaves
            // nothing newer than it, as where the object still stood when the change came and went again once it
            // gave way.
            std::map<std::string, FieldState> taking;
            for (const auto* change : ready) {
                auto here = states.find(change->field);
                const FieldState* kept = here == states.end() ? nullptr : &here->second;
                FieldState winner = change->state;
                if (!takes(record, change->field, kept, change->state, now, m_machine)) {
                    if (!kept)
                        continue;
                    winner = *kept;
                    dropRestated(record, change->field, winner);
                    bool over = inheritsOver(winner, change->state);
                    bool beneath = winner.addBeneath(change->state, !madeOverAsRead(record, winner, change->state),
                        namedByAnother(record, change->state, false));
                    if (!over && !beneath) {
                        // Held as it was, what it stands over by its stamp alone brings the object back all the
                        // same, as it keeps the object from a deletion judged against it.
                        for (auto& one : beneathOf(winner, tombstone->second))
                            changes.push_back(std::move(one));
                        continue;
                    }
                } else if (kept) {
                    inheritsOver(winner, *kept);
                    winner.addBeneath(
                        *kept, overByStamp(*kept, change->state, now), namedByAnother(record, change->state, true));
                    dropRestated(record, change->field, winner);
                }
                taking.insert_or_assign(change->field, winner);
            }
            // What each field's winner stands over by its stamp alone brings the object back as the change itself
            // would, where the deletion was not made over it: a journal written whole names the winner alone.
            for (const auto& [field, winner] : taking)
                for (auto& one : beneathOf(winner, tombstone->second))
                    changes.push_back(std::move(one));
            if ((!overDeletion && !rule::bringsBack(tombstone->second, changes)) || deletedAgain(states, taking, now)) {
                passOver();
                return false;
            }
            // Kept from this deletion by a change made over it (or the deletion made void), the object is still
            // deleted by any earlier deletion read beside it that nothing it would hold is newer than (nor made
            // over), as where that deletion is read after the change: the newest such stands for it, with those
            // older kept beside it.
            if (auto earlier = earlierDeletionStands(states, taking, tombstone->second, now)) {
                m_import->states[identity][deletedField] = std::move(*earlier);
                passOver();
                return false;
            }
            if (std::any_of(ready.begin(), ready.end(), [&](const DecodedRecord::Change* change) {
                    return winsOverRestatement(tombstone->second, change->state, m_machine);
                }))
                m_import->sentWhole.insert(identity);
        }
        auto made = context.insertObject(entity->name());
        if (made.isError())
            return false;
        object = made.value();
        inserted = true;
    }
    std::map<std::string, FieldState> taken;
    // A state that won but took in what the loser stood over, or stands over it now at a lower stamp (the loser its
    // maker's restatement of a change the state stood over): what kept the object from its deletion may be gone.
    bool keptOverLoser = false;
    std::map<std::string, FieldState> waitingLinks; // Links brought back, shown as none until their target is found.
    std::vector<Link> recordLinks;
    std::vector<std::pair<std::string, Value>> values;
    for (const auto* change : ready) {
        auto here = states.find(change->field);
        if (!takes(
                record, change->field, here == states.end() ? nullptr : &here->second, change->state, now, m_machine)) {
            if (here != states.end() && keepsOverLoser(record, change->field, here->second, change->state)) {
                m_import->states[identity][change->field] = here->second;
                keptOverLoser = true;
            }
            continue;
        }
        FieldState incoming = change->state;
        if (here != states.end())
            standsInAsHeld(incoming, here->second, m_machine);
        if (here != states.end() && takesPassedOver(incoming, here->second, m_machine))
            m_import->sentWhole.insert(identity);
        // A record of this machine's own keeps what another's journal named as its own so (what an object given up
        // held, taken back).
        incoming.told = incoming.machine == m_machine && (record.from != m_machine || change->state.told);
        // Held here for a clock ahead, it is sent on: the journal that named it may be gone before the others read it.
        if (record.held)
            m_import->sentWhole.insert(identity);
        if (here != states.end())
            keepsOverHeld(record, change->field, change->state, incoming, here->second, now);
        // Its maker's restatement of the change held here, stamped below a change that one won over by its stamp
        // alone (and not made over it): that change wins again, over the restatement and the stamps it stands in for,
        // as where the restatement was read before it. The others hear of it from here too.
        const Json* value = &change->value;
        Json restored;
        std::string setBy = record.from;
        if (auto winner
            = wonBackOver(incoming, m_machine, here == states.end() ? nullptr : &here->second, &change->state)) {
            if (auto kept = keptValue(*entity, change->field, winner->value)) {
                incoming = std::move(*winner);
                restored = std::move(*kept);
                value = &restored;
                setBy.clear();
                m_import->sentWhole.insert(identity);
            }
        }
        if (entity->attribute(change->field)) {
            values.emplace_back(change->field, *decode(*value));
        } else if (value->is_null()) {
            values.emplace_back(change->field, Value());
        } else {
            const auto* relation = entity->relationship(change->field);
            recordLinks.push_back({ object, identity, change->field, (*value)["r"].get<std::string>(),
                relation->destination, setBy, incoming.value });
            incoming.applied = false;
        }
        taken.insert_or_assign(change->field, incoming);
    }
    // Brought back, or come for the first time where what it held was kept before it (its deletion, held for a clock
    // ahead, carried that): what is kept of it, where the record names nothing newer, comes with it, so it is whole.
    if (inserted)
        for (const auto& [field, state] : states) {
            if (field == deletedField || taken.contains(field))
                continue;
            auto value = Json::parse(state.value, nullptr, false);
            if (entity->attribute(field)) {
                if (auto decoded = decode(value))
                    values.emplace_back(field, *decoded);
            } else if (const auto* relation = entity->relationship(field); relation
                       && relation->kind == RelationshipKind::toOne && value.is_object() && value.contains("r")
                       && value["r"].is_string()) {
                recordLinks.push_back(
                    { object, identity, field, value["r"].get<std::string>(), relation->destination, {}, state.value });
                // It waits as a link taken does, so the none it shows until its target comes is no change of this
                // machine's (nor lost to one).
                waitingLinks.insert_or_assign(field, state).first->second.applied = false;
            }
        }
    // A new object must be whole: one missing a value it needs is not made.
    if (inserted) {
        std::string missing;
        for (const auto& attribute : entity->attributes()) {
            if (attribute.optionality != Optionality::required)
                continue;
            bool given = false;
            for (auto& [field, value] : values)
                given = given || (field == attribute.name && !value.isNull());
            if (!given && object->value(attribute.name).isNull())
                missing = attribute.name;
        }
        if (!missing.empty()) {
            refuse(record.from, fmt::format("a {} without its {}", entity->name(), missing), identity);
            context.deleteObject(object);
            return false;
        }
        // An object made earlier in the pass for this identity (deleted since) is no longer its: once it is let go,
        // its address may be another object's, which must not take this identity.
        if (auto earlier = m_import->newObjects.find(identity); earlier != m_import->newObjects.end())
            m_import->newIdentities.erase(earlier->second.get());
        m_import->newObjects[identity] = object;
        m_import->newIdentities[object.get()] = identity;
    }
    for (auto& [field, value] : values) {
        if (entity->attribute(field))
            // discard: the value was checked against its attribute when the record was decoded
            (void)object->setValueForKey(field, value);
        else
            object->setRelatedObject(field, nullptr);
    }
    for (auto& [field, state] : taken) {
        observe(state.stamp);
        m_import->states[identity][field] = state;
    }
    for (auto& [field, state] : waitingLinks)
        m_import->states[identity][field] = state;
    for (auto& link : recordLinks)
        links.push_back(std::move(link));
    if (!inserted && (!taken.empty() || keptOverLoser)) {
        bool deleted = deletedAgain(states, taken, now);
        // Kept from its deletion by a change made over it (or the deletion made void), the object is still deleted
        // by an earlier deletion kept beside it once nothing it holds is newer than that one (the change stamped
        // again below it by its maker), as where that deletion is read after the record.
        if (auto tombstone = states.find(deletedField); !deleted && tombstone != states.end()) {
            if (auto earlier = earlierDeletionStands(states, taken, tombstone->second, now)) {
                m_import->states[identity][deletedField] = std::move(*earlier);
                deleted = true;
            }
        }
        if (deleted) {
            m_import->deleted.insert(identity);
            context.deleteObject(object);
            return true;
        }
    }
    return inserted || !taken.empty();
}

bool StoreMirror::deletedAgain(
    const std::map<std::string, FieldState>& states, const std::map<std::string, FieldState>& taken, double now) const
{
    // What brought a deleted object back may give way to a change older than the deletion (made where it was held
    // for a clock ahead): when nothing the object holds then is newer than its deletion, the deletion stands again,
    // as it does where the changes are read in another order.
    auto tombstone = states.find(deletedField);
    if (tombstone == states.end())
        return false;
    std::map<std::string, FieldState> judged;
    // False where a change was made over the deletion: it keeps the object whatever else the object holds.
    auto judge = [&](const std::string& field, const FieldState& state) {
        if (madeOver(state, tombstone->second))
            return false;
        if (!madeOver(tombstone->second, state))
            judged.emplace(field, state);
        judgeBeneath(judged, field, state, tombstone->second);
        return true;
    };
    for (const auto& [field, held] : states) {
        if (field == deletedField)
            continue;
        auto found = taken.find(field);
        if (!judge(field, found == taken.end() ? held : found->second))
            return false;
    }
    for (const auto& [field, state] : taken)
        if (!states.contains(field) && !judge(field, state))
            return false;
    return rule::ofDeletion(judged, tombstone->second, now) == rule::Fate::take;
}

void StoreMirror::releaseSuperseded(const DecodedRecord& record)
{
    // A record read in a machine's journal is that machine's latest word on the object's fields: what was held of
    // that machine's own for them (stamped by a clock since set right, or lost to a later change there) gives way to
    // it, and what of it is still too far ahead is held again as it is applied. Only what was read in that journal
    // is earlier in its order: a change a third journal names as that machine's is the third's word alone, no earlier
    // or later than the machine's records whatever order they are read in, and is judged by its stamp.
    if (!(m_import->heldCounts.total.value_or(1) > 0 || !m_import->held.empty()))
        return;
    const std::string& identity = record.identity;
    // Its word on the fields of the kind it names: what is held of another kind keeps waiting, to be judged once due
    // by the kind the identity names then (a deletion of an earlier build, which names none, is of any).
    auto sameKind = [&](const std::string& held) { return record.entity.empty() || ofKind(held, record.entity); };
    // A record that names the writer's deletion as stamped again but carries none lives over that deletion where it
    // was written (a change newer than its restatement kept the object): the restatement held is still its word, to be
    // judged once due, and gives way only to a deletion of the writer's. What it stood in for gives way all the same.
    auto restatedDeletionStands = [&](const std::string& field, const std::string& held) {
        if (field != deletedField || record.deletion)
            return false;
        auto restated = record.replaces.find(deletedField);
        return restated != record.replaces.end()
            && standsForIn(Json::parse(held, nullptr, false), deletedField) >= restated->second;
    };
    // Its change of a field stamped below the one held there, standing in for no stamp up to it, is no later word
    // (`laterLineStandsOver`): the one held waits on.
    auto belowHeld = [&](const std::string& slot, const std::string& held) {
        if (slot == deletedField || slot == wholeRecord)
            return false;
        const std::string field = fieldOf(slot);
        auto heldJson = Json::parse(held, nullptr, false);
        auto decoded = decodeRecord(*m_connection.model, record.from, heldJson);
        auto* earlier = std::get_if<DecodedRecord>(&decoded);
        const FieldState* change = earlier ? changeOf(*earlier, field) : nullptr;
        return change && !laterLineStandsOver(record, field, *change, standsForIn(heldJson, field), crewNow());
    };
    // Its line of the very deletion held (its stamp and maker) that names less of the stamp it stands in for takes
    // the place of the one held as the table's does (`hold`), keeping what that one said of it: given up first, that
    // word would be lost to this pass.
    auto sameDeletionStandsInFor = [&](const std::string& field, const Held& held) {
        if (field != deletedField || !record.deletion || held.stamp != record.deletion->stamp
            || held.by != record.deletion->machine)
            return false;
        auto restated = record.replaces.find(deletedField);
        return standsForIn(Json::parse(held.record, nullptr, false), deletedField)
            > (restated != record.replaces.end() ? restated->second : -INFINITY);
    };
    // The stamp of the record's own word on the field (of the object whole, its newest change).
    auto laterStampOf = [&](const std::string& field) {
        if (field == deletedField)
            return record.deletion ? record.deletion->stamp : -INFINITY;
        double newest = -INFINITY;
        for (const auto& change : record.changes)
            if (field == wholeRecord || change.field == field)
                newest = std::max(newest, change.state.stamp);
        return newest;
    };
    auto supersede = [&](const std::string& field) {
        const std::string& by = record.from;
        HeldKey key { identity, field, by, by };
        // What waits beside goes on waiting where this record's word on the field is held too: the one held gives way
        // to it and waits beside it, and what waited beside that, a slot further (`waitBeside`).
        if (field.ends_with(besideMark))
            if (const double later = laterStampOf(fieldOf(field));
                std::isfinite(later) && rule::beyondBound(later, crewNow()))
                return;
        // What this pass holds there stands for what the table held (and replaces it): judged by its kind alone.
        auto pending = m_import->held.find(key);
        if (pending != m_import->held.end()
            && (!sameKind(pending->second.record) || restatedDeletionStands(field, pending->second.record)
                || belowHeld(field, pending->second.record) || sameDeletionStandsInFor(field, pending->second)))
            return;
        auto existing = Statement::prepare(m_connection.db.get(),
            "SELECT record, stamp, due FROM orv_mirror_waiting WHERE identity = ? AND field = ? AND stamper = ? AND "
            "machine = stamper");
        if (existing.isError())
            return;
        existing.value().bind(1, Value(identity));
        existing.value().bind(2, Value(field));
        existing.value().bind(3, Value(by));
        const bool kept = existing.value().step() == SQLITE_ROW;
        if (pending == m_import->held.end() && kept && !m_import->released.contains(key)) {
            // A line read again released, at its first reading, what its writer's earlier lines held here: what the
            // table holds of the writer's for the field came of that line or a later one (a restatement of a change
            // from ahead, held by a clock set behind), so read again it is no later word over it. What this pass
            // held of the writer's earlier lines still gives way to it.
            if (record.again)
                return;
            const std::string held = existing.value().column(0, AttributeType::text).asText();
            if (!sameKind(held) || restatedDeletionStands(field, held) || belowHeld(field, held))
                return;
        }
        // What gives way to a later word still too far ahead, stamped before it, waits beside it to come due first,
        // as on a machine that took it at once; a later word taken now leaves nothing beside.
        const double later = laterStampOf(field);
        const bool laterHeld = std::isfinite(later) && rule::beyondBound(later, crewNow());
        if (pending != m_import->held.end() && laterHeld)
            waitBeside(key, pending->second, later);
        else if (pending == m_import->held.end() && kept && !m_import->released.contains(key) && laterHeld)
            waitBeside(key,
                Held { by, existing.value().column(2, AttributeType::double64).asReal(),
                    existing.value().column(0, AttributeType::text).asText(),
                    existing.value().column(1, AttributeType::double64).asReal(), by, false },
                later);
        else
            dropBeside(key, laterHeld ? later : -INFINITY);
        if (pending != m_import->held.end())
            m_import->held.erase(pending);
        m_import->passedAhead.erase({ identity, field, by });
        if (kept)
            m_import->released.insert(key);
    };
    if (!m_import->heldCounts.total)
        m_import->heldCounts.total = rowsKept("orv_mirror_waiting", {});
    if (*m_import->heldCounts.total > 0 || !m_import->held.empty()) {
        if (record.deletion || record.replaces.contains(deletedField))
            supersede(deletedField);
        for (const auto& change : record.changes) {
            // What waits beside first: the change held may take its place, given up to this record.
            supersede(change.field + besideMark);
            supersede(change.field);
        }
        if (!record.changes.empty()) {
            splitWhole(record);
            supersede(wholeRecord);
            releaseCarried(record);
        }
    }
}

void StoreMirror::releaseCarried(const DecodedRecord& record)
{
    // What is held under another's stamp from this writer's journal (a deletion another made, or another's new object,
    // held with the fields the writer's record gave it) carries the writer's own changes as they were then: its later
    // record gives way to them as it does to those held by themselves, for the fields it names. The rest (the other's
    // deletion or changes, the writer's of other fields) waits on as it was, judged once due.
    const std::string& identity = record.identity;
    const std::string& writer = record.from;
    auto strip = [&](const std::string& text) -> std::optional<std::string> {
        auto json = Json::parse(text, nullptr, false);
        if (!json.is_object() || !json.contains("f") || !json["f"].is_object())
            return std::nullopt;
        bool stripped = false;
        for (const auto& change : record.changes) {
            auto found = json["f"].find(change.field);
            if (found == json["f"].end() || !isChange(*found) || (*found)[2].get<std::string>() != writer)
                continue;
            json["f"].erase(found);
            if (auto again = json.find("w"); again != json.end() && again->is_object())
                again->erase(change.field);
            stripped = true;
        }
        if (!stripped)
            return std::nullopt;
        return json["f"].empty() && !json.contains("x") ? std::string() : json.dump();
    };
    // What this pass holds stands for what the table held of the same key.
    for (auto it = m_import->held.lower_bound({ identity, std::string(), std::string(), std::string() });
         it != m_import->held.end() && std::get<0>(it->first) == identity;) {
        const auto& [_, field, stamper, journal] = it->first;
        auto left = journal == writer && stamper != writer ? strip(it->second.record) : std::nullopt;
        if (left && left->empty()) {
            m_import->released.insert(it->first);
            it = m_import->held.erase(it);
            continue;
        }
        if (left)
            it->second.record = std::move(*left);
        ++it;
    }
    auto table = Statement::prepare(m_connection.db.get(),
        "SELECT field, stamper, due, record, stamp FROM orv_mirror_waiting WHERE identity = ? AND machine = ? AND "
        "stamper != machine");
    if (table.isError())
        return;
    table.value().bind(1, Value(identity));
    table.value().bind(2, Value(writer));
    while (table.value().step() == SQLITE_ROW) {
        auto& row = table.value();
        HeldKey key { identity, row.column(0, AttributeType::text).asText(),
            row.column(1, AttributeType::text).asText(), writer };
        if (m_import->held.contains(key) || m_import->released.contains(key))
            continue;
        auto left = strip(row.column(3, AttributeType::text).asText());
        if (!left)
            continue;
        m_import->released.insert(key);
        if (!left->empty())
            m_import->held[key] = Held { writer, row.column(2, AttributeType::double64).asReal(), std::move(*left),
                row.column(4, AttributeType::double64).asReal(), std::get<2>(key), false };
    }
}

void StoreMirror::splitWhole(const DecodedRecord& record)
{
    // A record of its writer's held whole (its object had not come) gives way to the writer's later record only for
    // the fields that names: the rest waits field by field, as where the object was here when it was read. Only what
    // was read in the writer's own journal: a record a third journal names as its is no earlier word than this one.
    const std::string& identity = record.identity;
    HeldKey key { identity, std::string(wholeRecord), record.from, record.from };
    // Of a record held whole, what this record is no later word on.
    auto rest = [&](const Held& held) -> std::optional<std::pair<DecodedRecord, std::vector<DecodedRecord::Change>>> {
        auto json = Json::parse(held.record, nullptr, false);
        if (!json.is_object())
            return std::nullopt;
        auto decoded = decodeRecord(*m_connection.model, held.machine, json);
        auto* whole = std::get_if<DecodedRecord>(&decoded);
        if (!whole || whole->identity != identity || (!record.entity.empty() && whole->entity != record.entity))
            return std::nullopt;
        if (!held.witness)
            whole->held = std::pair { identity, std::string(wholeRecord) };
        // The later record is its writer's word on the writer's own changes: a change of another's the held one sent
        // on is judged against it by its stamp, as where the object was here when it was read.
        // Its change of a field stamped below the held one, standing in for no stamp up to it, is no later word on
        // that field (`laterLineStandsOver`): the held one waits on by itself.
        std::vector<DecodedRecord::Change> left;
        for (const auto& change : whole->changes)
            if (change.state.machine != record.from
                || std::none_of(record.changes.begin(), record.changes.end(),
                    [&](const auto& named) { return named.field == change.field; })
                || !laterLineStandsOver(record, change.field, change.state, standsForIn(json, change.field), crewNow()))
                left.push_back(change);
        return std::pair { std::move(*whole), std::move(left) };
    };
    auto held = heldUnder(key);
    if (!held)
        return;
    // What waits beside the record held whole goes with it where this record's word is taken now (`supersede`): of
    // the writer's records that waited so, what this one is no later word on is split too, as on a machine that took
    // them at once: what is within the bound is taken first, the earliest first, and each field's change still too
    // far ahead waits beside that of the record after it, to come due first (or by itself, where that one holds
    // none). Where this record is held too, they wait on beside it, whole.
    double newest = -INFINITY;
    for (const auto& change : record.changes)
        newest = std::max(newest, change.state.stamp);
    std::vector<std::pair<DecodedRecord, std::vector<DecodedRecord::Change>>> beside; // The nearest first.
    if (std::isfinite(newest) && !rule::beyondBound(newest, crewNow()))
        for (HeldKey slot = besideSlot(key); beside.size() < besideBound; slot = besideSlot(slot)) {
            auto one = heldUnder(slot);
            if (!one)
                break;
            if (auto left = rest(*one))
                beside.push_back(std::move(*left));
        }
    const double now = crewNow();
    for (auto it = beside.rbegin(); it != beside.rend(); ++it) {
        std::vector<DecodedRecord::Change> ready;
        for (const auto& change : it->second)
            if (!rule::beyondBound(change.state.stamp, now))
                ready.push_back(change);
        holdEachOrTake(it->first, ready);
    }
    if (auto left = rest(*held))
        holdEachOrTake(left->first, left->second);
    for (auto it = beside.rbegin(); it != beside.rend(); ++it)
        for (const auto& change : it->second) {
            if (!rule::beyondBound(change.state.stamp, now))
                continue;
            const HeldKey of { identity, change.field, change.state.machine, record.from };
            auto after = m_import->held.find(of);
            if (after == m_import->held.end() || !(change.state.stamp < after->second.stamp)) {
                holdChange(it->first, change);
                continue;
            }
            DecodedRecord one;
            one.from = it->first.from;
            one.identity = identity;
            one.entity = it->first.entity;
            one.sentOn = it->first.sentOn;
            one.changes.push_back(change);
            auto json = recordJson(one);
            json["g"] = identity;
            waitBeside(of,
                Held { record.from, change.state.stamp - mirrorDriftBound, json.dump(), change.state.stamp,
                    change.state.machine, false },
                after->second.stamp);
        }
}

void StoreMirror::holdEachOrTake(const DecodedRecord& whole, const std::vector<DecodedRecord::Change>& changes)
{
    // What is within the bound is taken in this pass, as a change held comes due (held by itself, it would wait for
    // a time already come, which no wake looks for); what is still too far ahead waits by itself.
    DecodedRecord ready = whole;
    ready.held = std::pair { whole.identity, std::string(wholeRecord) };
    ready.changes.clear();
    ready.deletion.reset();
    const double now = crewNow();
    for (const auto& change : changes) {
        if (rule::beyondBound(change.state.stamp, now))
            holdChange(whole, change);
        else
            ready.changes.push_back(change);
    }
    if (!ready.changes.empty())
        m_import->splitReady.push_back(std::move(ready));
}

bool StoreMirror::applyDeletion(Context& context, DecodedRecord& record, std::vector<Link>& links,
    std::shared_ptr<Object> object, std::map<std::string, FieldState>& states, const std::string& kind, double now,
    bool heldAgain)
{
    const std::string& identity = record.identity;
    bool changedStore = false;
    // What the object held when it went (a rewritten journal keeps it beside the deletion) counts as any change:
    // on an object here it is judged as one; otherwise it is kept where newer, for an edit that brings it back. A
    // deletion its writer keeps beside the object it did not delete carries the changes that won there over it: they
    // are judged as any change (held for a clock ahead, or bringing the object back), as its writer's record of them
    // would have been, which this record stands in for.
    if (!record.changes.empty()) {
        DecodedRecord fieldsOnly = record;
        fieldsOnly.deletion.reset();
        fieldsOnly.deletionApart = true;
        record.changes.clear();
        // Where the deletion held here is its maker's restatement of this one (stamped again, earlier), the
        // changes are judged against that: one newer than it brings the object back, though older than this.
        const FieldState* deletion = &*record.deletion;
        if (auto tombstone = states.find(deletedField); tombstone != states.end() && !heldAgain) {
            FieldState kept = tombstone->second;
            if (kept.machine != m_machine && followsReplaced(record, kept, *deletion))
                kept.replaces = -INFINITY;
            if (standsIn(record, &kept, *deletion, m_machine))
                deletion = &tombstone->second;
        }
        bool outlived = std::any_of(
            fieldsOnly.changes.begin(), fieldsOnly.changes.end(), [&](const DecodedRecord::Change& change) {
                return change.state.newerThan(deletion->stamp, deletion->machine);
            });
        // Where the record's deletion is too far ahead yet, it waits and deletes nothing here until it comes due: its
        // changes are judged as a record of their own would be, against the deletion held here (one newer than that
        // brings the object back, though older than the one that waits), and the deletion once due against what the
        // object holds then.
        const bool deletionWaits
            = deletion == &*record.deletion && rule::beyondBound(deletion->stamp, now) && states.contains(deletedField);
        if ((object && !object->isDeleted()) || outlived || deletionWaits) {
            changedStore = applyRecord(context, fieldsOnly, links);
        } else {
            keepPassedOver(fieldsOnly, states, fieldsOnly.changes, now);
            // What is stamped past the bound is no newer than the deletion, which waits too: it waits with it, and is
            // judged once due as where the deletion is read then.
            for (const auto& change : fieldsOnly.changes)
                if (rule::beyondBound(change.state.stamp, now))
                    record.changes.push_back(change);
        }
        // The deletion is judged against the object as they left it (brought back, or deleted again).
        states = statesOf(identity);
        object = objectOf(context, identity);
    }
    const auto& deletion = *record.deletion;
    if (auto tombstone = states.find(deletedField); tombstone != states.end() && !heldAgain) {
        // What another's deletion kept here stands in for places it against the others' edits alone: its maker's
        // later deletions name none of it (its restatements alone do), and each is judged by its stamp. Those follow
        // the stamp it stood in for (made since its maker's clock was put right, `"a"`); one that does not is its
        // maker's earlier word wherever it is read (the stamp from ahead itself, sent on by another before it read
        // the restatement), and gives way to it.
        FieldState kept = tombstone->second;
        if (kept.machine != m_machine && followsReplaced(record, kept, deletion))
            kept.replaces = -INFINITY;
        // The deletion held itself, read again, is judged again below: a restatement is no earlier word on itself.
        if (!(kept.stamp == deletion.stamp && kept.machine == deletion.machine)
            && (standsIn(record, &kept, deletion, m_machine) || restatedBeside(record, tombstone->second, deletion)))
            return changedStore;
    }
    // A change made where this deletion was held for a clock ahead, after it came, keeps the object.
    if (std::any_of(states.begin(), states.end(),
            [&](const auto& here) { return madeOverAsRead(record, here.second, deletion); }))
        return changedStore;
    // A deletion of this machine's stamped again, earlier, replaces the one held here (not itself, read again).
    std::optional<FieldState> replacedHere;
    if (auto replaced = record.replaces.find(deletedField); replaced != record.replaces.end())
        if (auto tombstone = states.find(deletedField); tombstone != states.end()
            && tombstone->second.machine == record.from && deletion.machine == record.from
            && tombstone->second.stamp <= replaced->second && tombstone->second.stamp != deletion.stamp) {
            replacedHere = std::move(tombstone->second);
            states.erase(tombstone);
        }
    // So does one of another's that this deletion names as its maker's earlier word: it took the place of that
    // maker's restatement of it.
    if (auto tombstone = states.find(deletedField);
        !replacedHere && tombstone != states.end() && restatedBeside(record, deletion, tombstone->second)) {
        replacedHere = std::move(tombstone->second);
        states.erase(tombstone);
    }
    // What the deletion was made over (held where it was made, for a clock ahead) does not keep the object. Nor does
    // a later deletion the object stands here in spite of, for a change made where it was held: the object is judged
    // by what it holds, as where this deletion is read before the later one.
    // It is judged as it is kept once taken, and as the others hold it. The deletion held here, read again (a line
    // read again names nothing it was made over), by what it was made over where it was first read: a change of this
    // machine's stamped again since, earlier, for one it was made over gives way to it still. A later deletion by what
    // the one held here (that it takes the place of) was made over too: a change held where that one was made came
    // before both, though this machine's own and standing here over that one for a change newer than it.
    FieldState judging = deletion;
    if (auto held = states.find(deletedField); held != states.end()) {
        if (held->second.stamp == deletion.stamp && held->second.machine == deletion.machine)
            judging.addOversOf(held->second);
        else if (deletion.newerThan(held->second.stamp, held->second.machine))
            inheritsOver(judging, held->second);
    }
    std::map<std::string, FieldState> judged;
    for (const auto& [field, state] : states)
        if (!madeOver(judging, state))
            judged.emplace(field, state);
    if (auto tombstone = judged.find(deletedField); tombstone != judged.end() && object && !object->isDeleted()
        && std::any_of(
            states.begin(), states.end(), [&](const auto& here) { return madeOver(here.second, tombstone->second); }))
        judged.erase(tombstone);
    // True where a deletion kept beside the one this replaces, newer than this one, takes the tombstone's place.
    auto keepTombstone = [&]() {
        bool newerStands = false;
        FieldState tombstone { kind.empty() ? "null" : Json(kind).dump(), deletion.stamp, deletion.machine, true };
        tombstone.addOversOf(deletion);
        tombstone.after = deletion.after;
        // A deletion its writer stamped again keeps the stamp it stands in for, as a change does: an edit made where
        // an earlier change of that writer's was held is made over it only where that stamp is no later than what
        // the edit was made over, whichever of them is read first.
        tombstone.replaces = deletion.replaces;
        if (auto held = states.find(deletedField); held != states.end()) {
            // The same deletion read again, or in a copy (which name nothing it was made over), keeps what it was
            // made over where it was first read, what it stands in for, and the stamp from before its maker's clock
            // was put right that it follows: sent on by another, it names none of that, and is that deletion still.
            // So it keeps what its maker's order needs of it here (the others' changes it stays above, its own it
            // overwrote): this machine's own deletion told back stays above the changes it was made after, should
            // its clock be set back and it be stamped again. Sent on by another that names part of what it was made
            // over, it keeps the rest too: two machines that each know a different part, each taking the other's
            // line in place of what it held, would give up and take back their parts by turns, sending it on again
            // at every pass.
            if (held->second.stamp == deletion.stamp && held->second.machine == deletion.machine) {
                tombstone.replaces = std::max(tombstone.replaces, held->second.replaces);
                tombstone.after = std::max(tombstone.after, held->second.after);
                tombstone.addAboveOf(held->second);
                if (!std::isfinite(tombstone.overOwn)) {
                    tombstone.overOwn = held->second.overOwn;
                    tombstone.overOwnEarlier = held->second.overOwnEarlier;
                }
                tombstone.addOversOf(held->second);
            } else {
                // A later deletion keeps what the one it replaces was made over, as a change that wins does: a change
                // held where that one was made came before both; over another's restatement, what that stood in for.
                inheritsOver(tombstone, held->second);
                keepsRestated(tombstone, held->second);
            }
            // Another's deletion in the place of a restatement of this machine's own (or of one that was) stays above
            // the stamp that restatement stood in for, as another's change does that wins over one: that stamp of this
            // machine's, told back by another, is its earlier word, and deletes nothing.
            if (double upTo = passedOverUpTo(held->second, m_machine);
                tombstone.machine != m_machine && tombstone.stamp <= upTo)
                tombstone.above = std::max(tombstone.above, upTo);
            keepEarlier(tombstone, held->second);
            auto earlier = earlierDeletions(held->second);
            // Of the earlier deletions kept beside the one held, those newer than this one (which takes the held
            // one's place, made where it was held for a clock ahead) still stand: the newest of them is the
            // tombstone, keeping what this one was made over, as where it was read before this one. Not one of this
            // one's maker's that it stamps again: that is its maker's earlier word, whose place it takes here too,
            // as where it was read before that one was kept beside.
            std::erase_if(
                earlier, [&](const FieldState& one) { return restatesDeletion(deletion, one.machine, one.stamp); });
            newestEarlierStands(tombstone, earlier);
            for (const auto& one : earlier)
                keepEarlier(tombstone, one);
        }
        // The others' deletions kept beside the one it replaces still stand, though stamped after it: should what
        // the object holds be older than one of them, that one deletes it, as where it was read after this one.
        // The newest of them, newer than this one, is the tombstone, keeping this one beside it, as where this one
        // was read before the one it replaces: what the object holds is judged against that one.
        if (replacedHere) {
            // The restatement is its maker's later word on the deletion it replaces: it keeps what that one took in of
            // the others' changes (from a deletion of another's it took the place of, or read beside it), as the
            // reader that reads the restatement first and that other's deletion after keeps it.
            inheritsOver(tombstone, *replacedHere);
            for (const auto& one : earlierDeletions(*replacedHere))
                if (one.machine != deletion.machine)
                    keepBeside(tombstone, one);
            auto earlier = earlierDeletions(tombstone);
            if (!earlier.empty() && earlier.front().machine != deletion.machine
                && newestEarlierStands(tombstone, earlier)) {
                for (const auto& one : earlier)
                    keepEarlier(tombstone, one);
                newerStands = true;
            }
        }
        m_import->states[identity][deletedField] = std::move(tombstone);
        return newerStands;
    };
    // What the object holds judged with the changes its fields stand over by their stamps alone.
    auto withBeneath = judged;
    for (const auto& [field, state] : states)
        judgeBeneath(withBeneath, field, state, judging);
    switch (rule::ofDeletion(withBeneath, deletion, now)) {
    case rule::Fate::wait:
        hold(record, deletedField, recordJson(record), deletion.stamp, deletion.machine);
        return changedStore;
    case rule::Fate::keep: {
        // Kept beside the object it did not delete (as one brought back keeps its deletion): should what keeps the
        // object give way to a change older than the deletion, the deletion stands again. One that loses only to a
        // later deletion is kept beside that one: should a change made over it keep the object, this one deletes it.
        auto tombstone = states.find(deletedField);
        if ((!object || object->isDeleted())
            && (replacedHere || tombstone == states.end() || madeOver(deletion, tombstone->second))) {
            // The deletion here gives way to this one (its writer's restatement of it, or one made where it was
            // held), and what the object holds is newer: the object stands, as where this deletion was read before
            // the one it replaces, or before the changes that outlive it. So does a field this one was made over that
            // stands by its stamp alone over a change newer than this one: that change keeps the object, and the
            // field holds what won over it.
            // So too where no deletion was taken here at all: what the object holds was kept for one that waits (it
            // came only in the record of a deletion too far ahead yet), and outlives this one.
            keepTombstone();
            DecodedRecord kept;
            kept.identity = identity;
            kept.entity = kind;
            // What a field stood over by its stamp alone of the writer's own changes the record stamps again is that
            // writer's earlier word (`dropRestated`): it keeps the object neither from this deletion nor from an
            // earlier one of another's that stands in its place.
            for (const auto& [field, state] : states) {
                if (field == deletedField)
                    continue;
                FieldState held = state;
                dropRestated(record, field, held);
                if (judged.contains(field) || keepsBeneath(held, judging))
                    kept.changes.push_back({ field, std::move(held), Json::parse(state.value, nullptr, false) });
            }
            return applyRecord(context, kept, links) || changedStore;
        }
        if (tombstone == states.end() || deletion.newerThan(tombstone->second.stamp, tombstone->second.machine)) {
            // A later deletion kept beside the one this replaced stands in its place: the object is judged against
            // it, as where this one was read first.
            if (keepTombstone() && object && !object->isDeleted()) {
                DecodedRecord rejudged;
                rejudged.identity = identity;
                rejudged.entity = record.entity;
                rejudged.deletion = m_import->states[identity][deletedField];
                auto nowHeld = statesOf(identity);
                return applyDeletion(context, rejudged, links, object, nowHeld, kind, now, true) || changedStore;
            }
        } else {
            // The later deletion here keeps what this one was made over, whichever of them is read first.
            FieldState later = tombstone->second;
            bool inherited = inheritsOver(later, deletion);
            const bool restated = keepsRestated(later, deletion);
            // The very deletion held here, first read where it named nothing it stands in for (a copy, a line read
            // again), read now where its maker names the stamps it stamped it again for, is that maker's
            // restatement, and keeps what it stands in for as where it was read so first: the stamp from ahead, sent
            // on by another that had not read the restatement, is its maker's earlier word and deletes nothing.
            const bool standsInNow = later.stamp == deletion.stamp && later.machine == deletion.machine
                && deletion.replaces > later.replaces;
            if (standsInNow) {
                later.replaces = deletion.replaces;
                later.after = std::max(later.after, deletion.after);
            }
            if (keepEarlier(later, deletion) || inherited || restated || standsInNow)
                m_import->states[identity][deletedField] = later;
            // Made over more now, the later deletion kept beside the object is judged again, as where this one was
            // read first: what the object holds of those changes no longer keeps it.
            if (inherited && object && !object->isDeleted()) {
                DecodedRecord rejudged;
                rejudged.identity = identity;
                rejudged.entity = record.entity;
                rejudged.deletion = std::move(later);
                auto nowHeld = statesOf(identity);
                return applyDeletion(context, rejudged, links, object, nowHeld, kind, now, true) || changedStore;
            }
        }
        return changedStore;
    }
    case rule::Fate::take:
        break;
    }
    // Held here for a clock ahead, it is sent on, as a change held is.
    if (record.held || std::any_of(states.begin(), states.end(), [&](const auto& here) {
            return winsOverRestatement(here.second, deletion, m_machine);
        }))
        m_import->sentWhole.insert(identity);
    observe(deletion.stamp);
    keepTombstone();
    if (object && !object->isDeleted()) {
        m_import->deleted.insert(identity);
        context.deleteObject(object);
        return true;
    }
    return changedStore;
}

bool StoreMirror::keepsOverLoser(
    const DecodedRecord& record, const std::string& field, FieldState& winner, const FieldState& loser)
{
    // What wins keeps what the loser was made over (and what a restatement it won over stood in for), so the order
    // stays one on every machine: told on whole.
    const bool over = takesOversOf(winner, loser);
    if (over)
        m_import->sentWhole.insert(record.identity);
    // Lost by its stamp alone, it keeps the object from a deletion made over what won; what it stood over so, what
    // won stands over too, whichever of them was read first.
    auto before = winner.beneath;
    dropRestated(record, field, winner);
    const bool byStamp = !madeOverAsRead(record, winner, loser);
    winner.addBeneath(loser, byStamp, namedByAnother(record, loser, false));
    // The newest so lost is kept whole beside it, should its maker stamp it again below that one.
    const bool lost = noteLost(winner, loser, byStamp, m_machine);
    return over || winner.beneath != before || lost;
}

void StoreMirror::keepsOverHeld(const DecodedRecord& record, const std::string& field, const FieldState& asRead,
    FieldState& incoming, const FieldState& here, double now)
{
    // Judged by the change as the record carries it, before it takes what it wins over.
    const bool byStamp = overByStamp(here, asRead, now);
    // The very change held here, named again by a record (its writer's later word on it), takes back what it was made
    // over here, told already by the line that brought it or by this machine as it learnt it: the state is as it was.
    // Told again where the record leaves some of it out, each such line of the writer's would be answered, and the
    // answer answered again, without end.
    const bool same = incoming.machine == here.machine && incoming.stamp == here.stamp && incoming.value == here.value;
    if (takesOversOf(incoming, here) && !same)
        m_import->sentWhole.insert(record.identity);
    incoming.addBeneath(here, byStamp, namedByAnother(record, asRead, true));
    dropRestated(record, field, incoming);
    keepOwnLost(incoming, here, byStamp, m_machine);
    keepLost(incoming, here, byStamp, m_machine);
}

void StoreMirror::keepPassedOver(const DecodedRecord& record, const std::map<std::string, FieldState>& states,
    const std::vector<DecodedRecord::Change>& changes, double now)
{
    const std::string& identity = record.identity;
    const EntityDescription* entity = record.entity.empty() ? nullptr : m_connection.model->entity(record.entity);
    // Passed over, but kept where newer than what the object held when it went: an edit that brings it back later
    // restores the crew's newest values, not the ones this machine last saw.
    for (const auto& change : changes) {
        // One stamped past the bound is no change yet, which nothing here stands over: it waits (beside the deletion
        // that carries it), to be judged once due.
        if (rule::beyondBound(change.state.stamp, now))
            continue;
        auto here = states.find(change.field);
        if (takes(record, change.field, here == states.end() ? nullptr : &here->second, change.state, now, m_machine)) {
            auto& kept = m_import->states[identity][change.field] = change.state;
            kept.told = kept.machine == m_machine && (record.from != m_machine || change.state.told);
            if (here != states.end())
                keepsOverHeld(record, change.field, change.state, kept, here->second, now);
            if (here != states.end() && takesPassedOver(kept, here->second, m_machine))
                m_import->sentWhole.insert(identity);
            // Its maker's restatement stamped below a change the one kept here won over by its stamp alone: that
            // change wins again, as where the object stands, and is what an edit that brings the object back finds.
            if (auto winner
                = wonBackOver(kept, m_machine, here == states.end() ? nullptr : &here->second, &change.state);
                winner && entity && keptValue(*entity, change.field, winner->value)) {
                kept = std::move(*winner);
                m_import->sentWhole.insert(identity);
            }
        } else if (here != states.end()) {
            FieldState kept = here->second;
            if (keepsOverLoser(record, change.field, kept, change.state))
                m_import->states[identity][change.field] = std::move(kept);
        }
    }
}

bool StoreMirror::linkPending(const std::vector<Link>& links, const std::string& identity, const std::string& field)
{
    return std::any_of(
        links.begin(), links.end(), [&](const Link& one) { return one.identity == identity && one.field == field; });
}

bool StoreMirror::applyLinks(Context& context, std::vector<Link>& links)
{
    bool changedStore = false;
    // Relationships last, so a target that came in the same pass is found; older ones still waiting are tried too.
    {
        auto waiting = Statement::prepare(
            m_connection.db.get(), "SELECT identity, field, value FROM orv_mirror_field WHERE applied IN (0, 3)");
        if (!waiting.isError())
            while (waiting.value().step() == SQLITE_ROW) {
                std::string identity = waiting.value().column(0, AttributeType::text).asText();
                std::string field = waiting.value().column(1, AttributeType::text).asText();
                std::string text = waiting.value().column(2, AttributeType::text).asText();
                auto value = Json::parse(text, nullptr, false);
                if (!value.is_object() || !value.contains("r") || !value["r"].is_string())
                    continue;
                // A state of the field this pass wrote stands: a change taken in it is made with the pass's links.
                // One it wrote only for what a losing change held still waits as it did, and is tried as the rest.
                if (auto taken = m_import->states.find(identity); taken != m_import->states.end())
                    if (auto state = taken->second.find(field); state != taken->second.end()
                        && (state->second.applied || state->second.value != text
                            || linkPending(links, identity, field)))
                        continue;
                auto object = objectOf(context, identity);
                if (!object)
                    continue;
                const auto* relation = object->entity().relationship(field);
                if (!relation || relation->kind != RelationshipKind::toOne)
                    continue;
                links.push_back(
                    { object, identity, field, value["r"].get<std::string>(), relation->destination, {}, {} });
            }
    }
    for (auto& link : links) {
        // A link a later change of the same field replaced in this pass (a link to none, or to another) is not made,
        // nor is one made again to what its identity names (one that waited, or whose target was given up) where the
        // field names another since: that one's link, waiting or not, is the field's, and shows as it does.
        auto fields = statesOf(link.identity);
        auto taken = fields.find(link.field);
        if (taken == fields.end()
            || taken->second.value != (link.value.empty() ? relationValue(link.target) : link.value))
            continue;
        auto target = objectOf(context, link.target);
        // A link to an object given up for another kind finds it where it was made again.
        if (!target || target->isDeleted() || target->entityName() != link.destination)
            if (auto again = objectOf(context, remadeIdentity(link.target, link.destination));
                again && !again->isDeleted() && again->entityName() == link.destination)
                target = again;
        if (link.object->isDeleted())
            continue;
        if (target && !target->isDeleted() && target->entityName() != link.destination && !link.machine.empty())
            refuse(link.machine,
                fmt::format(
                    "a link from {} to a {} where a {} belongs", link.field, target->entityName(), link.destination),
                link.identity);
        if (!target || target->isDeleted() || target->entityName() != link.destination) {
            // A link taken whose target has not come, or is another kind of object, shows as none and waits, as one
            // taken before its target was given up for an older claim of another kind does: the one it replaces goes,
            // and it finds its target where the identity comes to be of its kind, or where the object is made again
            // under an identity of its own (later, by another machine), on every machine whatever the order.
            if (!link.value.empty())
                link.object->setRelatedObject(link.field, nullptr);
            continue;
        }
        link.object->setRelatedObject(link.field, target);
        taken->second.applied = true;
        m_import->states[link.identity][link.field] = taken->second;
        m_import->linked.emplace(link.identity, link.field);
        changedStore = true;
    }
    return changedStore;
}

bool StoreMirror::finishPass(Context& context, bool changedStore)
{
    sqlite3* db = m_connection.db.get();
    // Machines whose changes are held here hear how far ahead they were stamped (told again when that changes): of
    // what stays held, as a change its writer stamped again in the same pass tells nothing of its clock now, and of
    // what was read in its writer's own journal, as a change named as another's is the word of its writer alone.
    // Each statement names the newest stamp it is of, so that its machine can tell whether its clock stamped it before
    // it was set back.
    // By machine: the newest and the least of those stamps.
    std::map<std::string, std::pair<double, double>> held;
    double crew = crewNow();
    // What was stated before: a pass not saved stated nothing, and the next pass that is saved states it.
    auto statedBefore = m_stated;
    auto note = [&](const std::string& machine, double stamp) {
        auto& [newest, least] = held.try_emplace(machine, -INFINITY, INFINITY).first->second;
        newest = std::max(newest, stamp);
        least = std::min(least, stamp);
    };
    // By machine: the newest of those stamps that stays held, which its user is told of (what was given up for a
    // later word stamped below it, as a restatement of a clock set back by less than it ran ahead is, was of that
    // clock before).
    std::map<std::string, double> heldNewest;
    for (const auto& [key, change] : m_import->held)
        if (change.witness) {
            note(change.by, change.stamp);
            auto& newest = heldNewest.try_emplace(change.by, -INFINITY).first->second;
            newest = std::max(newest, change.stamp);
        }
    for (const auto& [key, stamp] : m_import->passedAhead)
        note(std::get<2>(key), stamp);
    // A machine that stamped again what it was told of (its clock put right, by the crew or by its user) is told
    // anew when its clock runs ahead again, however far: it may run ahead by as much as before once it starts again,
    // or once its user sets it wrong again. Until then what it stamps ahead is stated once, and again only where its
    // lead moved or the stamp the statement names came due, so a machine that has not read what was stated yet is not
    // told in every pass.
    // Its user is told of it anew then too.
    for (const auto& [machine, upTo] : m_import->restatedUpTo)
        if (auto stated = m_stated.find(machine); stated != m_stated.end() && upTo >= stated->second.stamp) {
            m_stated.erase(stated);
            m_toldClocks.erase(machine);
            notePeerChanged(machine);
        }
    // A clock set back by the crew's word states how far past its own clock the stamps lie, not past the time it was
    // set back to: that setting is the others' word (perhaps of clocks behind, or forged), and stated on, that word
    // would count again beside theirs and set a third clock back by it. Measured so, a statement tells of no more
    // lead than a clock not behind saw, as a right clock's does; a clock set on states by the time it was set on to,
    // which lies nearer the crew's.
    const double statedFrom = std::max(crew, wallNow());
    for (auto& [machine, stamps] : held) {
        auto [newest, least] = stamps;
        double seconds = newest - statedFrom;
        if (seconds <= mirrorDriftBound || machine == m_machine)
            continue;
        // A statement stands only while the stamp it names lies past the bound: once that came due, its machine may
        // have been put right since it gave it, and set ahead again, and then takes the statement for one of its clock
        // before (which says nothing of it now): what is held of it since is stated anew, naming a stamp of its
        // own, no more often than once in the span of a lead.
        if (auto stated = m_stated.find(machine); stated != m_stated.end()
            && std::abs(stated->second.lead - seconds) <= mirrorDriftBound
            && rule::beyondBound(stated->second.newest, crew))
            continue;
        m_stated[machine] = { seconds, least, newest, wallNow() };
        notePeerChanged(machine);
        m_import->statements[machine] = seconds;
        m_import->statedStamps[machine] = newest;
    }
    // What is stated is kept with the pass's save (bounded): a start states it not again, and a journal written whole
    // after it carries it. One not kept is not stated either, lest it be stated again at each pass.
    // Each machine whose clock runs far ahead is told of once, kept so too, by the newest stamp of its held here. A
    // stamp its writer stood in for, in the lines read in this pass or before, tells nothing of its clock now (what
    // was held of it went with the restatement): only a stamp past those it stood in for is told of, as that of a
    // clock set back by less than it ran ahead is.
    std::vector<std::pair<std::string, double>> toldNow;
    for (const auto& [machine, newest] : heldNewest)
        if (!stoodInFor(machine, newest) && m_toldClocks.try_emplace(machine, wallNow()).second) {
            notePeerChanged(machine);
            toldNow.emplace_back(machine, newest - crew);
        }
    keepPeersBounded();
    std::erase_if(m_import->statements, [&](const auto& one) { return !m_stated.contains(one.first); });
    std::erase_if(m_import->statedStamps, [&](const auto& one) { return !m_stated.contains(one.first); });
    auto refusals = std::move(m_import->refusals);
    auto conflictCopies = std::move(m_import->conflictCopies);
    auto copiesAsRead = std::move(m_import->copiesAsRead);
    // The offsets are kept in the same save, so a kill before it reads these lines again (applying them twice
    // changes nothing).
    bool saved = true;
    std::optional<pf::Error> failed; // Told once the pass is undone.
    if (!context.hasChanges()) {
        auto begun = execute(db, "BEGIN IMMEDIATE");
        pf::Result<void> done = begun;
        if (!done.isError())
            done = recordSave({}, {});
        if (!done.isError())
            done = execute(db, "COMMIT");
        saved = !done.isError();
        if (!saved && !begun.isError())
            // discard: what failed is told as the pass's failure; nothing of it was committed either way
            (void)execute(db, "ROLLBACK");
        saveEnded(saved);
        if (saved)
            flushOutbox();
        else
            failed = done.error();
    } else if (auto done = context.save(); done.isError()) {
        // Told by the context's failure, as any save's.
        pf::console("Changes from the other machines could not be saved: " + done.error().message);
        changedStore = false;
        saved = false;
    }
    if (saved) {
        context.keepChanges();
    } else {
        context.undoChanges();
        m_restatedOwed = std::move(m_import->restated);
        m_restatedDeletions.merge(m_import->restatedGone);
        if (!m_restatedDeletions.empty())
            m_restatedDue = -INFINITY;
    }
    if (failed)
        post(*failed);
    m_import.reset();
    if (!saved) {
        // What the pass judged is undone: a reading again it owes passes by none of what it read.
        m_judgedAnew.clear();
        for (const auto* stated : { &m_stated, &statedBefore })
            for (const auto& [machine, what] : *stated)
                notePeerChanged(machine);
        m_stated = std::move(statedBefore);
    }
    if (saved && folderUsable())
        for (const auto& copy : conflictCopies) {
            std::error_code failed;
            if (std::filesystem::remove(copy, failed) || !std::filesystem::exists(copy)) {
                pf::console("Merged the sync engine's copy " + copy.string() + " and removed it.");
                continue;
            }
            // Merged as it was read (so kept with this save): it stays merged until it changes.
            auto file = copy.filename().string();
            file.resize(file.size() - std::string_view(journalExtension).size());
            if (auto read = copiesAsRead.find(file); read != copiesAsRead.end())
                settleCopy(file, read->second);
            pf::console("Merged the sync engine's copy " + copy.string() + "; it could not be removed"
                + (failed ? ": " + failed.message() : std::string()) + ".");
        }

    // Told once: what was refused (a run), and each machine whose clock runs far ahead (as kept above).
    std::vector<std::string> notices;
    if (!refusals.empty()) {
        std::string text = "Some changes in the synced folder " + m_folder.parent_path().parent_path().string()
            + " were refused, and nothing here was changed by them: ";
        std::vector<std::pair<std::string, int>> kinds; // In the order first met.
        for (const auto& refusal : refusals) {
            auto found = std::find_if(kinds.begin(), kinds.end(), [&](auto& kind) { return kind.first == refusal; });
            if (found == kinds.end())
                kinds.emplace_back(refusal, 1);
            else
                ++found->second;
        }
        constexpr std::size_t shown = 8;
        for (std::size_t i = 0; i < kinds.size() && i < shown; ++i)
            text += (i ? "; " : "") + kinds[i].first
                + (kinds[i].second > 1 ? fmt::format(" ({} times)", kinds[i].second) : std::string());
        if (kinds.size() > shown)
            text += fmt::format("; and {} more", kinds.size() - shown);
        notices.push_back(text + ".");
    }
    for (const auto& [machine, seconds] : toldNow) {
        notices.push_back(fmt::format(
            "The clock of {} runs {} ahead: its changes wait until then.", nameOf(machine), shownInterval(seconds)));
    }
    if (auto notice = pf::takeMachineIdentityNotice())
        notices.push_back(*notice);
    for (const auto& notice : notices)
        postNotice(notice);
    return changedStore;
}

}
