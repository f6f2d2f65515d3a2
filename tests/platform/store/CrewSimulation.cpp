#include "tests/platform/store/CrewSimulation.h"

#include "platform/core/Environment.h"
#include "platform/core/Fnv.h"
#include "platform/core/MachineIdentity.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ProcessFiles.h"
#include "platform/core/Random.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/Journal.h"
#include "platform/store/MirrorInternal.h"
#include "platform/store/Model.h"
#include "platform/store/Object.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace crew {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr double startOfTime = 1798000000;
/// How far apart two clocks of the crew may run and still be trusted: about a minute.
constexpr double driftBound = 60;
/// Edits further apart than this in real time are ordered by their stamps whatever the clocks within the bound say:
/// the later editor stamps at least its clock less the bound, the earlier at most its clock plus twice the bound (its
/// own error and a lead it took in).
constexpr double orderedApart = 3 * driftBound + 1;
/// How far ahead the fast machine's clock runs where its lead is minutes: past the bound, so the crew holds what it
/// stamps, but not so far that the crew does not take it before the machine hears of its lead.
constexpr double nearLeadLeast = 90, nearLeadMost = 900;
/// How far ahead a second fast machine's clock runs where its lead is hours: an hour, short of the first's two.
constexpr double secondHoursLead = 3600;
/// How far behind the clock that runs behind is set where it is set by hours: from most of an hour to a day.
constexpr double behindHoursLeast = 3300, behindHoursMost = 86400;
constexpr const char* containerName = "iCloud.test.Crew";
constexpr const char* deletedField = "$deleted";
/// What an object the hostile machine made is called by (before its identity): its key may be anything.
constexpr const char* hostileKeyPrefix = "hostile:";
/// How many forms of writing the hostile machine has.
constexpr std::uint64_t hostileForms = 17;
/// What one import may read beyond what others newly wrote: its look at each file's first line, its own journal's
/// end, the store's pages.
constexpr std::uint64_t importAllowance = 64u << 10;

store::Model crewModel()
{
    using store::AttributeType;
    using store::Optionality;
    store::Model model("CrewSimulation");
    model.addEntity("Scene")
        .addAttribute("key", AttributeType::text, Optionality::required, "")
        .addAttribute("name", AttributeType::text, Optionality::required, "");
    model.addEntity("Shot")
        .addAttribute("key", AttributeType::text, Optionality::required, "")
        .addAttribute("notes", AttributeType::text)
        .addAttribute("take", AttributeType::integer64, Optionality::required, 0)
        .addAttribute("circled", AttributeType::boolean, Optionality::required, false);
    model.relate("Shot", "scene", store::RelationshipKind::toOne, "Scene", "shots", store::RelationshipKind::toMany);
    return model;
}

const std::vector<std::string> shotFields { "key", "notes", "take", "circled", "scene" };
const std::vector<std::string> sceneFields { "key", "name" };

std::string shownTime(double seconds)
{
    return fmt::format("{:.1f}", seconds - startOfTime);
}

/// A change as the journals carry it, "identity|field|stamp|machine", by the stamp's number however it is written: a
/// zero read with its sign is the zero a store keeps, one stamp by the rule.
std::string carriedChange(std::string_view identity, std::string_view field, double stamp, std::string_view machine)
{
    return fmt::format("{}|{}|{:.17g}|{}", identity, field, stamp == 0 ? 0.0 : stamp, machine);
}

// ---- Files ------------------------------------------------------------------------------------------------------

struct Entry {
    char type { '?' }; // f file, d folder, l link, o other
    std::uintmax_t size { 0 };
    std::int64_t modified { 0 };
    /// Of the file told by what it holds (a digest of its bytes) and not by when it was written: two writes within
    /// one tick of the file system's clock share a time, and how many fall in one tick depends on how busy the
    /// machine running the schedule is.
    std::uint64_t content { 0 };
    ino_t inode { 0 };
    mode_t mode { 0 };
    bool operator==(const Entry&) const = default;
};
using Snapshot = std::map<std::string, Entry>; // By path under the run's folder.

/// A file as the engine sees it: its bytes, or where a link points.
struct Local {
    bool link { false };
    std::string bytes;
    bool operator==(const Local&) const = default;
};

std::optional<Local> readLocal(const fs::path& path)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) != 0)
        return std::nullopt;
    if (S_ISLNK(info.st_mode)) {
        std::error_code error;
        auto target = fs::read_symlink(path, error);
        if (error)
            return std::nullopt;
        return Local { true, target.string() };
    }
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Local { false, std::move(bytes) };
}

/// Every file and folder under `base`, by its kind, size, time, inode and mode; `byContent` (a machine's own journal,
/// whose every change the run takes note of) by what it holds instead of its time.
Snapshot snapshot(const fs::path& base, const fs::path& byContent = {})
{
    Snapshot shot;
    std::error_code error;
    for (fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        struct stat info { };
        if (::lstat(it->path().c_str(), &info) != 0)
            continue;
        Entry entry;
        entry.type = S_ISREG(info.st_mode) ? 'f' : S_ISDIR(info.st_mode) ? 'd' : S_ISLNK(info.st_mode) ? 'l' : 'o';
        entry.size = S_ISDIR(info.st_mode) ? 0 : static_cast<std::uintmax_t>(info.st_size);
        if (!byContent.empty() && it->path() == byContent && S_ISREG(info.st_mode)) {
            if (auto local = readLocal(it->path()))
                entry.content = pf::fnv1a(local->bytes);
        } else {
            entry.modified = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        }
        entry.inode = info.st_ino;
        entry.mode = info.st_mode & 07777;
        shot.emplace(it->path().lexically_relative(base).string(), entry);
    }
    return shot;
}

bool isLink(const fs::path& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool isFolder(const fs::path& path)
{
    struct stat info { };
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void writeWhole(const fs::path& path, const Local& local)
{
    auto temporary = path.parent_path() / (".engine." + path.filename().string() + ".tmp");
    std::error_code error;
    fs::remove(temporary, error);
    if (local.link) {
        fs::create_symlink(local.bytes, temporary, error);
    } else {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << local.bytes;
    }
    // A rename replaces what is there, a link included, without following it.
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        fs::remove(temporary, error);
}

void appendBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << bytes;
}

std::uint64_t bytesReadByThisProcess()
{
    // Without the count the bound on what imports read would hold of nothing.
    auto io = pf::processIo();
    if (io.isError())
        throw std::runtime_error("cannot count the bytes this process reads: " + io.error().message);
    return io.value().readBytes;
}

/// Bytes of `now` that differ from `before`: an append costs what it added, a header rewritten what it changed.
std::uint64_t newBytes(const std::string& before, const std::string& now)
{
    std::size_t common = std::min(before.size(), now.size());
    std::uint64_t differing = now.size() > before.size() ? now.size() - before.size() : 0;
    for (std::size_t i = 0; i < common; ++i)
        differing += before[i] != now[i];
    return differing;
}

// ---- The store's tables, read beside the running store ---------------------------------------------------------

class Reader {
public:
    explicit Reader(const fs::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Reader() { sqlite3_close(m_db); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    std::int64_t count(const std::string& table)
    {
        std::int64_t n = -1;
        query("SELECT COUNT(*) FROM " + table, {}, [&](sqlite3_stmt* s) { n = sqlite3_column_int64(s, 0); });
        return n;
    }
    std::optional<std::string> identity(int entity, std::int64_t row)
    {
        std::optional<std::string> found;
        query("SELECT identity FROM orv_mirror_object WHERE entity = " + std::to_string(entity)
                + " AND row = " + std::to_string(row),
            {}, [&](sqlite3_stmt* s) { found = text(s, 0); });
        return found;
    }
    struct State {
        double stamp { 0 };
        std::string machine;
    };
    /// When the latest change it holds for a clock ahead comes due before `horizon`, by its clock as corrected;
    /// none: it holds none due by then.
    std::optional<double> latestDue(double horizon)
    {
        std::optional<double> latest;
        query(fmt::format("SELECT max(due) FROM orv_mirror_waiting WHERE due <= {:.17g}", horizon), {},
            [&](sqlite3_stmt* s) {
                if (sqlite3_column_type(s, 0) != SQLITE_NULL)
                    latest = sqlite3_column_double(s, 0);
            });
        return latest;
    }
    /// Whether it holds for later a change (or record, or deletion) of the identity that comes due by `by`, by its
    /// clock as corrected.
    bool holdsDueBy(const std::string& identity, double by)
    {
        bool held = false;
        query(fmt::format("SELECT 1 FROM orv_mirror_waiting WHERE identity = ?1 AND due <= {:.17g} LIMIT 1", by),
            { identity }, [&](sqlite3_stmt*) { held = true; });
        return held;
    }
    /// The latest stamp past `clock` by more than the bound of a change it holds of the object newer than the
    /// object's deletion there that is `self`'s own, stamped again: the machine judges the deletion against that change
    /// once its clock comes near it, as it takes a change held for a clock ahead.
    std::optional<double> latestPastOwnRestatedDeletion(
        const std::string& self, double clock, const std::string& identity)
    {
        std::optional<double> latest;
        query(fmt::format("SELECT max(f.stamp) FROM orv_mirror_field d JOIN orv_mirror_field f ON f.identity = "
                          "d.identity AND f.field != '$deleted' AND f.stamp > d.stamp WHERE d.identity = ?2 AND "
                          "d.field = '$deleted' AND d.machine = ?1 AND d.replaces IS NOT NULL AND f.stamp > {:.17g}",
                  clock + driftBound),
            { self, identity }, [&](sqlite3_stmt* s) {
                if (sqlite3_column_type(s, 0) != SQLITE_NULL)
                    latest = sqlite3_column_double(s, 0);
            });
        return latest;
    }
    /// How far the mirror last set its clock on (less than 0: back) from what the crew's stamps told it; kept for
    /// the program's start it was judged in, which may be gone (then it is judged anew, from none).
    double correction()
    {
        double kept = 0;
        query("SELECT stamp FROM orv_mirror_clock WHERE name = 'correction'", {},
            [&](sqlite3_stmt* s) { kept = sqlite3_column_double(s, 0); });
        return std::isfinite(kept) ? kept : 0;
    }
    /// What the clock read as the machine started (its wall clock less the time since), as the store last kept its
    /// clock; none where it kept none.
    std::optional<double> keptStart()
    {
        std::optional<double> kept;
        query("SELECT stamp FROM orv_mirror_clock WHERE name = 'bootedAt'", {},
            [&](sqlite3_stmt* s) { kept = sqlite3_column_double(s, 0); });
        return kept;
    }
    std::optional<State> state(const std::string& identity, const std::string& field)
    {
        std::optional<State> found;
        query("SELECT stamp, machine FROM orv_mirror_field WHERE identity = ?1 AND field = ?2", { identity, field },
            [&](sqlite3_stmt* s) {
                found = State { sqlite3_column_double(s, 0), text(s, 1) };
            });
        return found;
    }
    /// Every stamp the machine gave that a field, deletion or kind here still holds.
    std::vector<double> stampsOf(const std::string& machine)
    {
        std::vector<double> stamps;
        query("SELECT stamp FROM orv_mirror_field WHERE machine = ?1 UNION SELECT stamp FROM orv_mirror_kind WHERE "
              "machine = ?1",
            { machine }, [&](sqlite3_stmt* s) { stamps.push_back(sqlite3_column_double(s, 0)); });
        return stamps;
    }
    /// The kind an identity holds here and the claim that gave it that kind; none: no record of it was taken.
    struct Kind {
        std::string entity;
        double stamp { 0 };
        std::string machine;
    };
    std::optional<Kind> kind(const std::string& identity)
    {
        std::optional<Kind> found;
        query("SELECT entity, stamp, machine FROM orv_mirror_kind WHERE identity = ?1", { identity },
            [&](sqlite3_stmt* s) {
                found = Kind { text(s, 0), sqlite3_column_double(s, 1), text(s, 2) };
            });
        return found;
    }

private:
    static std::string text(sqlite3_stmt* s, int column)
    {
        auto* bytes = sqlite3_column_text(s, column);
        return bytes ? reinterpret_cast<const char*>(bytes) : "";
    }
    void query(
        const std::string& sql, const std::vector<std::string>& binds, const std::function<void(sqlite3_stmt*)>& row)
    {
        if (!m_db)
            return;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            return;
        }
        for (std::size_t i = 0; i < binds.size(); ++i)
            sqlite3_bind_text(statement, int(i + 1), binds[i].c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW)
            row(statement);
        sqlite3_finalize(statement);
    }
    sqlite3* m_db { nullptr };
};

// ---- What the crew did, in real time ----------------------------------------------------------------------------

struct Event {
    int id { 0 };
    int step { 0 };
    int machine { 0 };
    double time { 0 }; // Real time.
    double offset { 0 }; // How far the editor's clock ran ahead then.
    std::string key, field, value;
    std::string identity;
    std::optional<double> stamp;
    std::string stampMachine;
    std::set<int> seenBefore; // Events of the same object the editor had taken in before.
    std::string describe() const
    {
        return fmt::format("step {} machine {} at {} (clock {:+.0f} s) {} {} = \"{}\"{}", step, machine,
            shownTime(time), offset, key, field, value,
            stamp ? fmt::format(" stamped {}", shownTime(*stamp)) : std::string(" (no stamp)"));
    }
};

// ---- The machines -----------------------------------------------------------------------------------------------

enum class FolderState { normal, readOnly, link, syncedGone };

struct Node {
    int index { 0 };
    std::string name; // The machine identifier its journal is named by.
    fs::path root, synced, store;
    fs::path records() const { return synced / containerName / "Records"; }
    std::shared_ptr<store::Container> container;
    bool online { true };
    bool hostile { false };
    double offsetBase { 0 }, drift { 0 }, offsetSince { startOfTime };
    double lastStamp { 0 };
    FolderState folder { FolderState::normal };
    std::set<int> seen;
    /// What the crew stated of this machine's clock that it read, each statement with who made it and when this
    /// machine first imported with it in its copy (real time).
    struct Heard {
        int stater { 0 };
        double when { 0 };
        double lead { 0 }; // How far past the stater's clock it says this machine's changes were stamped.
        std::optional<double> of; // The newest stamp of this machine's it is of (none from an earlier build).
    };
    std::map<std::string, Heard> heardOfItsClock;
    /// Each time its user set this clock back: the newest stamp it had given by then, how far back it was set, and
    /// when (real time).
    struct SetBack {
        double newest { 0 }, by { 0 }, at { 0 };
    };
    std::vector<SetBack> setBack;
    /// Each stamp of its own it was seen to give (a change of its user's, or one its store holds after it acted, as
    /// one stamped again), with how many times its user had set its clock back by then: the settings made after it
    /// are those from that place in `setBack` on. A clock set back by less than it ran ahead gives stamps below the
    /// newest from before, so a stamp's size does not tell which settings followed it.
    std::map<double, std::size_t> given;
    /// When its user last set this clock back by about the bound or more (real time), which its mirror may see as a
    /// clock put right: what the crew had learnt of it is stale from then.
    double setBackAt { -INFINITY };
    /// When its user last set this clock on (real time): its mirror cannot tell that from the machine started again,
    /// and judges its clock anew from what the crew states of the stamps it gives since.
    double setOnAt { -INFINITY };
    /// By event: when this machine first imported with the change in its maker's own journal (real time).
    std::map<int, double> readFromMaker;
    /// By machine and stamp: when this machine first imported with that stamp of the machine's own in its journal
    /// (real time), its user's edit or a change it stamped again as its clock was put right, and whether or not the
    /// journal was written anew since it was last read from its start: all the mirror may have read by then.
    std::map<std::pair<int, double>, double> givenReadFromMaker;
    /// By machine, the stamp of its own it stood in for and the stamp it gave in its place: when this machine first
    /// imported with that in its maker's own journal (real time).
    std::map<std::tuple<int, double, double>, double> restatedReadFromMaker;
    /// By stamp of its own it was seen to give, as `given`: when (real time, as the act that gave it ended).
    std::map<double, double> givenAt;
    /// By machine whose clock ran ahead: the others whose journals, read here, stated its lead, their own clocks (as
    /// their mirrors corrected them) not past the bound as they stated it, each with when this machine first imported
    /// with such a statement (real time).
    std::map<int, std::map<int, double>> heardLeadOf;
    /// By event, where this machine's own clock (as its mirror corrected it) ran past the bound at that first read:
    /// how far ahead. A right clock counts only where it follows the clocks ahead as `checkStamps` lets it, set on by
    /// their stamps: what lies within the bound of it so set is not held, as a clock behind takes right clocks'. A
    /// clock set back by the crew's word counts as it runs: it states how far past its own clock a change lay.
    std::map<int, double> aheadAtRead;
    /// By journal of another machine, as its mirror reads it: the header it was last read by, whether anything of it
    /// was read (a journal never read, or read empty, is read from its start at once), when it was last read from its
    /// start as one written anew (by this machine's own clock, as its mirror times it; NaN for never), how long it was
    /// as last read, and how much newly written in it was read since that reading from its start.
    struct Begun {
        std::string generation;
        bool read { false };
        double at { NAN };
        std::uintmax_t size { 0 }, since { 0 };
    };
    std::map<std::string, Begun> journalBegun;
    /// Each time its mirror told its user that this machine's clock runs ahead of the others' (real time).
    std::vector<double> toldAhead;
    /// Each time its mirror told its user that this machine's clock runs behind the others': when (real time), how
    /// far its clock ran ahead then, and the correction its store kept once the act that told it ended, or the first
    /// act after it that kept the clock as set since (NaN until then); and when (real time, as the act ended) its
    /// mirror went back to its own clock from that setting on, telling its user nothing (infinite while it did not).
    struct ToldBehind {
        double when { 0 }, offset { 0 }, correction { NAN }, goneBackAt { INFINITY };
    };
    std::vector<ToldBehind> toldBehind;
    /// When this machine's mirror told its user that its clock runs ahead while it ran behind past the bound.
    std::vector<double> toldAheadWhileBehind;
    /// Each time its user set this clock (real time), with how far ahead it ran once set.
    std::vector<std::pair<double, double>> clockSetAt;
    /// Each time its user set this clock (real time), with how far that moved it (on: positive).
    std::vector<std::pair<double, double>> clockMovedAt;
    /// The changes the hostile machine stamped far ahead that this machine imported with in its copy, each with when
    /// it first did (real time): what it changed or deleted after that it changed over them.
    std::map<std::string, double> forgedRead;
    std::uint64_t delivered { 0 }, readByImports { 0 };
    int imports { 0 };
    double offset(double now) const { return offsetBase + drift * (now - offsetSince); }
};

struct Version {
    Local local;
    bool deleted { false };
    std::uint64_t version { 0 };
    double modified { 0 };
    int origin { -1 };
};
struct Known {
    std::uint64_t version { 0 };
    std::optional<Local> local; // What the copy held when the engine last agreed with it; none: nothing.
};

struct Simulation {
    const Schedule& schedule;
    SplitMix random;
    fs::path base, outside, home;
    std::vector<Node> nodes; // Honest ones, then the hostile one.
    std::vector<Event> events;
    std::map<std::string, std::vector<int>> eventsByKey;
    std::map<std::string, int> eventByStamp; // "identity|field|stamp|machine" to the event.
    std::map<std::string, Version> global; // The engine's view of Records, by file name.
    std::vector<std::map<std::string, Known>> known; // By copy.
    std::vector<std::map<std::string, double>> written; // By copy: when a file was last changed there.
    bool recordsDeleted { false };
    /// Identity, field and stamper of a change stamped far ahead by the hostile machine.
    std::set<std::string> forgedAhead;
    std::set<std::string> forgedIdentities; // Every identity the hostile machine wrote a record of.
    /// The machines whose lead the hostile machine stated in others' names. Two such statements set a right clock back
    /// by the lead stated where no fresh stamp of the crew's bounds it (a quiet crew): one writer can speak as two
    /// machines, and only signed lines would tell them apart. That machine's stamps then fall behind the true time,
    /// as its user is told ("This machine's clock runs ... ahead").
    std::set<std::string> forgedLeadOf;
    /// By machine of forgedLeadOf: when the hostile machine first stated its lead (real time).
    std::map<std::string, double> forgedLeadSince;
    /// When the crew first held fewer than two machines whose clocks were within the bound (real time). No machine
    /// sees more of the clocks than how far apart they lie: a crew whose other clocks run ahead, by amounts that agree
    /// (or that what one of them states of another has set into agreement), looks to its one right clock just as a
    /// crew of right clocks looks to a clock behind, which is rightly set on to the crew's time. From then on, a right
    /// clock that follows the clocks ahead (and stays with them once one of them is put right, as the crew's time it
    /// agrees with) does what the crew's clocks tell it; so does one that has read no more of the true time than one
    /// machine's word, or stamps of it read long after they were made (`heardRightClock`).
    double loneRightClockSince { INFINITY };
    /// The lead the hostile machine states of a machine in others' names.
    static constexpr int forgedLead = 7200;
    /// By identity: when the hostile machine last changed it by changes stamped then, and those changes as a journal
    /// carries them. Such a change brings back an object deleted before it as any machine's would, and one deleted
    /// after it where the deletion was not made over it (as `protects` has it of the crew's edits).
    struct ForgedChange {
        double time { 0 };
        std::vector<std::string> carried;
    };
    std::map<std::string, ForgedChange> forgedChanged;
    std::set<std::string> forgedChangedCarried; // Every change of `forgedChanged` as a journal carries it.
    /// A value the hostile machine gave a field by a change stamped far ahead, and the change as a journal carries it;
    /// or a link it gave a shot's scene by a change stamped then, to an identity (`value`) that may be no scene.
    struct ForgedValue {
        std::string field, value;
        double stamp { 0 };
        std::string carried;
        bool link { false };
    };
    std::map<std::string, std::vector<ForgedValue>> forgedValues; // By identity.
    std::set<std::string> forgedCarried; // Each such change as a journal carries it.
    std::set<std::string> forgedLinksCarried; // Each link among them as a journal carries it.
    /// The shots the hostile machine made stamped far ahead as itself for later lines of its own below them
    /// (`"+tlines"`), with that stamp. Until it comes due, a machine may show another of those later lines than the
    /// rest: one whose clock ran behind held a later line too, and keeps only one change of that stamper's for a field
    /// read in one journal, the newer (the one from ahead, which that line does not stand in for), or of the shot not
    /// come yet whole, once per stamper. The hostile writer may so keep the crew apart on its own shot until its stamp
    /// from ahead comes due; from then on they agree.
    std::vector<std::pair<std::string, double>> tLinesAhead;
    /// The kind claim (identity, stamp, machine) each record makes that the hostile machine wrote in another
    /// machine's name (its changes stamped far ahead, and its odd stamps): the claim is the hostile machine's word,
    /// whatever name it bears.
    std::set<std::tuple<std::string, double, std::string>> forgedClaimsAs;
    /// Identity, field, stamp and machine of each change the hostile machine wrote in another machine's name at an odd
    /// stamp: the hostile machine's word, as its own changes are.
    std::set<std::tuple<std::string, std::string, double, std::string>> forgedChangesAs;
    /// Each change (and deletion) the hostile machine wrote in an honest machine's name, as a journal carries it: the
    /// hostile machine's word, which the machine named may take and send on, never its user's edit.
    std::set<std::string> forgedAsHonest;
    std::set<std::string> honestKeys; // The keys honest machines gave the objects they made.
    /// The identities of the scenes honest machines made, with their keys.
    std::map<std::string, std::string> honestScenes;
    std::vector<Failure> failures;
    double now { startOfTime };
    int step { 0 };
    Node* acting { nullptr };
    std::unique_ptr<pf::ScopedEnvironment> environment;
    // Figures.
    int saves { 0 }, transfers { 0 }, conflicts { 0 }, kills { 0 }, hostileWrites { 0 };
    /// What a journal carries: each change, as "identity|field|stamp|machine", and what its writer states of other
    /// machines' clocks (a line's leads), as "machine|lead|line".
    struct Carried {
        std::vector<std::string> stamps;
        struct Statement {
            std::string key; // The statement itself, as written.
            double lead { 0 };
            std::optional<double> of;
        };
        std::vector<std::pair<std::string, Statement>> statements; // The machine stated of, and the statement.
        std::string generation; // What its header names it by: a journal written anew names another.
        std::string headerMachine; // The machine its header names (only one naming the file's own proves a generation).
        /// A change (or deletion) a line names as its writer's own: under the name of the machine the line says wrote
        /// it, and not among those the record says it sends on.
        struct Own {
            std::string writer, identity, field;
            Json value; // What the change gives the field; none for a deletion.
            double stamp { 0 };
            std::string carried; // As `stamps` holds it.
        };
        std::vector<Own> own;
        /// The stamps its lines give under their writer's name (its deletions' and changes', sent on or not): what
        /// a reader takes as that machine's stamps.
        std::vector<std::pair<std::string, double>> given;
        /// The stamps its lines give under their writer's name that stand in for a stamp of its own (`"w"`), stamped
        /// no later than it: the writer, the stamp it stood in for, and the stamp given in its place.
        std::vector<std::tuple<std::string, double, double>> restated;
    };

    std::map<std::string, Carried> parsedCache; // By file, length and a hash of what it holds.
    /// What `checkOwnChangesAreItsUsers` has judged and knows: the versions of journals, the events indexed, by
    /// identity the keys its object goes by (made again under another identity too), by machine, key and field the
    /// values its user gave (a deletion's: none), and each change it failed.
    std::set<const Carried*> ownJudged;
    std::size_t ownIndexed { 0 };
    std::map<std::string, std::set<std::string>> keysOfIdentity;
    std::map<std::tuple<int, std::string, std::string>, std::set<std::string>> ownGiven;
    std::set<std::string> ownTold;

    explicit Simulation(const Schedule& s)
        : schedule(s)
        , random(s.seed ^ 0x5eed5eed5eedull)
    {
    }

    /// What a machine's mirror tells its user of its own clock, kept for the machine acting as it tells it.
    pf::ObserverToken clockNotices = pf::NotificationCenter::defaultCenter().addObserver(
        store::MirrorEvent::notification, [this](const pf::Notification& note) {
            auto* event = note.userInfoValue<store::MirrorEvent>(store::MirrorEvent::userInfoKey);
            if (acting && event && event->notice && event->notice->starts_with("This machine's clock runs ")
                && event->notice->find(" ahead of the other machines' clocks") != std::string::npos) {
                acting->toldAhead.push_back(now);
                if (acting->offset(now) < -driftBound)
                    acting->toldAheadWhileBehind.push_back(now);
            }
            if (acting && event && event->notice && event->notice->starts_with("This machine's clock runs ")
                && event->notice->find(" behind the other machines' clocks") != std::string::npos)
                acting->toldBehind.push_back({ now, acting->offset(now) });
        });

    std::map<std::string, int> untold; // By invariant: failures past the first few, only counted.
    std::string checkedWhen; // Told before each failure: when in the run's end it was found.
    void fail(const std::string& invariant, const std::string& unphased)
    {
        auto message = checkedWhen + unphased;
        int same = 0;
        for (const auto& failure : failures)
            if (failure.invariant == invariant) {
                if (failure.message == message || failure.message == unphased)
                    return;
                ++same;
            }
        if (same >= 4) {
            ++untold[invariant];
            return;
        }
        failures.push_back({ invariant, message });
    }

    // ---- Setup ----

    void setUp()
    {
        fs::path parent = fs::exists("/dev/shm") && ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                                                    : fs::temp_directory_path();
        std::string pattern = (parent / "orvane-crew-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder for the simulation");
        base = pattern;
        outside = base / "outside";
        home = base / "home";
        fs::create_directories(outside / "Records");
        fs::create_directories(home);
        ::setenv("ORVANE_HOME", home.c_str(), 1);
        std::ofstream(outside / "notes.txt") << "a user's file beside the synced folder\n";
        std::ofstream(outside / "Records" / "user.sync-conflict-20260101-000000-ABCDEFG.journal")
            << "a user's own file\n";
        SplitMix names(schedule.seed * 31 + 7);
        int count = int(schedule.machines.size()) + (schedule.hostile ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            Node node;
            node.index = i;
            node.hostile = i >= int(schedule.machines.size());
            node.name = fmt::format("{:016x}{:016x}", names.next(), names.next());
            node.root = base / fmt::format("m{}", i);
            node.synced = node.root / "synced";
            node.store = node.root / "store.sqlite";
            fs::create_directories(node.records());
            if (!node.hostile) {
                node.offsetBase = schedule.machines[i].offset;
                node.drift = schedule.machines[i].drift;
            }
            nodes.push_back(std::move(node));
        }
        known.resize(nodes.size());
        noteRightClocks();
        written.resize(nodes.size());
        environment = std::make_unique<pf::ScopedEnvironment>("en_US", "UTC", startOfTime);
        for (auto& node : nodes)
            if (!node.hostile)
                open(node);
    }

    void tearDown()
    {
        for (auto& node : nodes)
            node.container.reset();
        environment.reset();
        std::error_code error;
        for (auto& node : nodes)
            fs::permissions(node.records(), fs::perms::owner_all, error);
        // ORVANE_CREW_KEEP keeps the folders of the run for a look after it.
        if (std::getenv("ORVANE_CREW_KEEP")) {
            fmt::print(stderr, "the run's folders are kept in {}\n", base.string());
            return;
        }
        fs::remove_all(base, error);
    }

    // ---- Acting as one machine ----

    struct Acting {
        Simulation& sim;
        Node& node;
        Snapshot before;
        Acting(Simulation& s, Node& n)
            : sim(s)
            , node(n)
            , before(snapshot(s.base, n.records() / (n.name + ".journal")))
        {
            sim.environment->setNow(sim.now + node.offset(sim.now));
            (void)pf::exchangeLatestChangeStamp(node.lastStamp);
            sim.acting = &node;
        }
        ~Acting()
        {
            node.lastStamp = pf::exchangeLatestChangeStamp(0);
            sim.acting = nullptr;
            // The store keeps its clock with what it next writes: where its user set the clock since it last wrote
            // (a pass that read nothing new writes nothing), what it keeps is of the clock as set before, and the
            // correction a notice told is known once it keeps its clock as it runs now.
            if (std::any_of(node.toldBehind.begin(), node.toldBehind.end(),
                    [](const auto& told) { return std::isnan(told.correction); })) {
                Reader reader(node.store);
                if (auto start = reader.keptStart();
                    !start || std::abs(*start - node.offset(sim.now)) <= driftBound / 2)
                    for (auto& told : node.toldBehind)
                        if (std::isnan(told.correction))
                            told.correction = reader.correction();
            }
            // The stamps that set it on shown since to be of clocks ahead, or fewer than two machines' word left
            // standing, the mirror goes back to its own clock: it is not found behind, and says nothing more of it.
            if (!node.toldBehind.empty() && node.toldBehind.back().correction > 0
                && std::isinf(node.toldBehind.back().goneBackAt)) {
                Reader reader(node.store);
                if (auto start = reader.keptStart();
                    start && std::abs(*start - node.offset(sim.now)) <= driftBound / 2 && reader.correction() == 0)
                    node.toldBehind.back().goneBackAt = sim.now;
            }
            sim.noteGiven(node);
            sim.checkWhatItWrote(node, before, snapshot(sim.base, node.records() / (node.name + ".journal")));
        }
    };

    store::ScopedCloudEnvironment cloudOf(Node& node)
    {
        return store::ScopedCloudEnvironment(std::make_shared<store::FolderCloudEnvironment>(node.synced, node.name));
    }

    void open(Node& node)
    {
        Acting acting(*this, node);
        node.lastStamp = 0; // A new process.
        (void)pf::exchangeLatestChangeStamp(0);
        store::ScopedCloudEnvironment cloud(std::make_shared<store::FolderCloudEnvironment>(node.synced, node.name));
        store::ContainerOptions options;
        options.mirroring = store::CloudMirroring { containerName };
        // Each machine's store stamps by that machine's clock.
        options.mirroring->clock = [this, index = node.index] { return now + nodes[index].offset(now); };
        // Beside it, the clock of the machine's start, which no one sets and a kill does not stop.
        options.mirroring->sinceBoot = [this] { return now; };
        auto opened = store::Container::open(crewModel(), node.store, options);
        node.container = opened.isError() ? nullptr : opened.value();
    }

    /// What a machine's step may change: its store, and in its copy of Records its own journal (and temporary
    /// files); it may remove a sync engine's conflict copies it merged, and make Records again.
    void checkWhatItWrote(Node& node, const Snapshot& before, const Snapshot& after)
    {
        auto records = node.records().lexically_relative(base).string();
        auto storeName = node.store.lexically_relative(base).string();
        auto inside = [&](const std::string& path) { return path.starts_with(records + "/"); };
        auto allowedElsewhere = [&](const std::string& path) {
            return path.starts_with(storeName) || path.starts_with("home") || path == records
                || path == node.records().parent_path().lexically_relative(base).string();
        };
        auto what = [&](const std::string& path, const char* verb) {
            if (allowedElsewhere(path))
                return;
            if (!inside(path)) {
                fail("stays inside the folder",
                    fmt::format(
                        "machine {} {} {} outside its copy of Records (step {})", node.index, verb, path, step));
                return;
            }
            auto name = path.substr(records.size() + 1);
            if (name.find('/') != std::string::npos || name.starts_with("."))
                return;
            if (name == node.name + ".journal") {
                written[node.index][name] = now;
                return;
            }
            if (std::string_view(verb) == "removed" && name.find(".sync-conflict-") != std::string::npos)
                return;
            if (name.ends_with(".journal") && std::string_view(verb) != "removed")
                fail("keeps its name",
                    fmt::format("machine {} ({}) wrote the journal {} at step {}", node.index, node.name, name, step));
            else
                fail("stays inside the folder",
                    fmt::format("machine {} {} {} in its copy of Records at step {}", node.index, verb, name, step));
        };
        for (const auto& [path, entry] : after) {
            auto old = before.find(path);
            if (old == before.end())
                what(path, "made");
            else if (!(old->second == entry) && entry.type != 'd')
                what(path, "changed");
        }
        for (const auto& [path, entry] : before)
            if (!after.contains(path))
                what(path, "removed");
    }

    // ---- The store as the simulation reads it ----

    /// What the simulation calls an object: the key an honest machine gave it, or for one the hostile machine made
    /// (which may carry any key, or none), its identity.
    std::string keyOf(Node& node, const store::Object& object)
    {
        auto key = object.string("key");
        if (honestKeys.contains(key))
            return key;
        bool scene = object.entityName() == "Scene";
        auto identity = Reader(node.store).identity(scene ? 0 : 1, object.rowId());
        // A scene known here only by a link to it (what its maker gave it held here for that machine's clock, or not
        // come yet) has no key yet: it is the scene its identity is of, which this machine's user may link to and
        // name.
        if (scene && key.empty() && identity)
            if (auto made = honestScenes.find(*identity); made != honestScenes.end())
                return made->second;
        return hostileKeyPrefix + identity.value_or("?");
    }

    std::string valueOf(Node& node, const store::Object& object, const std::string& field)
    {
        if (field == "scene") {
            auto scene = object.relatedObject("scene");
            return scene ? keyOf(node, *scene) : std::string();
        }
        if (field == "take")
            return std::to_string(object.integer("take"));
        if (field == "circled")
            return object.boolean("circled") ? "1" : "0";
        return object.optionalString(field).value_or("");
    }

    std::vector<std::shared_ptr<store::Object>> objects(Node& node, const std::string& entity)
    {
        auto fetched = node.container->viewContext()->fetch(store::FetchRequest::of(entity));
        if (fetched.isError())
            return {};
        auto list = fetched.value();
        std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a->string("key") < b->string("key"); });
        return list;
    }

    using State = std::map<std::string, std::map<std::string, std::string>>; // Key to field to value.
    State stateOf(Node& node, std::vector<std::string>& duplicates)
    {
        State state;
        for (const auto* entity : { "Scene", "Shot" })
            for (auto& object : objects(node, entity)) {
                auto key = keyOf(node, *object);
                if (state.contains(key))
                    duplicates.push_back(key);
                auto& fields = state[key];
                for (const auto& field : std::string(entity) == "Shot" ? shotFields : sceneFields)
                    fields[field] = valueOf(node, *object, field);
            }
        return state;
    }

    Event& record(Node& node, const std::string& key, const std::string& field, const std::string& value)
    {
        Event event;
        event.id = int(events.size());
        event.step = step;
        event.machine = node.index;
        event.time = now;
        event.offset = node.offset(now);
        event.key = key;
        event.field = field;
        event.value = value;
        if (node.index == 0 || (schedule.features.twoFast && node.index == 1))
            lastFastChange.emplace(key, field);
        for (int other : eventsByKey[key])
            if (node.seen.contains(other) || events[other].machine == node.index)
                event.seenBefore.insert(other);
        eventsByKey[key].push_back(event.id);
        events.push_back(std::move(event));
        return events.back();
    }

    /// Notes the stamps the save gave the events, so that the journals that carry them can be recognised.
    void stampEvents(
        Node& node, const std::vector<int>& ids, int entity, std::int64_t row, std::optional<std::string> identity = {})
    {
        Reader reader(node.store);
        if (!identity)
            identity = reader.identity(entity, row);
        if (!identity)
            return;
        for (int id : ids) {
            auto& event = events[id];
            event.identity = *identity;
            if (auto state = reader.state(*identity, event.field)) {
                event.stamp = state->stamp;
                event.stampMachine = state->machine;
                if (state->machine == node.name) {
                    node.given.try_emplace(state->stamp, node.setBack.size());
                    node.givenAt.try_emplace(state->stamp, now);
                }
                eventByStamp[carriedChange(*identity, event.field, state->stamp, state->machine)] = id;
            }
        }
    }

    /// Notes the stamps of its own the machine's store holds that it was not seen to give before as given after the
    /// settings of its clock made so far: it gives stamps only while it acts, and its clock is set between acts.
    void noteGiven(Node& node)
    {
        Reader reader(node.store);
        for (double stamp : reader.stampsOf(node.name)) {
            node.given.try_emplace(stamp, node.setBack.size());
            node.givenAt.try_emplace(stamp, now);
        }
    }

    /// How far its user set a machine's clock back since it gave a stamp of its own: by each setting made after it
    /// (and no later than `until`, real time). One it was not seen to give (stamped again and replaced within the same
    /// act) is taken as given before each setting it lies at or below the newest stamp of a change given by then.
    double setBackSince(const Node& node, double stamp, double until = INFINITY) const
    {
        auto given = node.given.find(stamp);
        double by = 0;
        for (std::size_t at = 0; at < node.setBack.size(); ++at)
            if ((given != node.given.end() ? given->second <= at : stamp <= node.setBack[at].newest)
                && node.setBack[at].at <= until)
                by += node.setBack[at].by;
        return by;
    }

    bool save(Node& node)
    {
        auto saved = node.container->viewContext()->save();
        ++saves;
        if (saved.isError()) {
            node.container->viewContext()->rollback();
            return false;
        }
        return true;
    }

    // ---- Steps ----

    /// The object and field the fast machine last changed (its key and the field, or the object's deletion).
    std::optional<std::pair<std::string, std::string>> lastFastChange;

    /// The edit of what the fast machine last changed that a following edit makes: which object of those the editor
    /// holds, and which field (any where the fast machine deleted the object or made it); none where it holds none.
    std::optional<Step> following(const Step& s, const std::pair<std::string, std::string>& change,
        const std::vector<std::shared_ptr<store::Object>>& shots,
        const std::vector<std::shared_ptr<store::Object>>& scenes, Node& node)
    {
        Step chosen = s;
        for (std::size_t i = 0; i < scenes.size(); ++i)
            if (keyOf(node, *scenes[i]) == change.first) {
                chosen.a = i;
                chosen.b = 5;
                return chosen;
            }
        for (std::size_t i = 0; i < shots.size(); ++i)
            if (keyOf(node, *shots[i]) == change.first) {
                chosen.a = i;
                auto field = std::find(shotFields.begin() + 1, shotFields.end(), change.second);
                if (field == shotFields.end())
                    return chosen;
                // What the edit makes of b: the field by b % 4, a shot by b % 6 other than 5, a scene to link to.
                std::uint64_t wanted = std::uint64_t(field - shotFields.begin() - 1);
                for (std::uint64_t r = 0; r < 24; ++r)
                    if (r % 4 == wanted && r % 6 != 5 && (wanted != 3 || r / 6 != 0)) {
                        chosen.b = s.b / 24 * 24 + r;
                        break;
                    }
                return chosen;
            }
        return std::nullopt;
    }

    void edit(Node& node, const Step& given)
    {
        auto shots = objects(node, "Shot");
        auto scenes = objects(node, "Scene");
        auto followed
            = given.follows && lastFastChange ? following(given, *lastFastChange, shots, scenes, node) : std::nullopt;
        if (given.follows && !followed)
            return;
        const Step s = followed.value_or(given);
        bool sceneEdit = s.b % 6 == 5 || shots.empty();
        if (sceneEdit) {
            if (scenes.empty())
                return;
            auto& scene = scenes[s.a % scenes.size()];
            auto value = fmt::format("name{}", step);
            scene->setValue("name", value);
            if (!save(node))
                return;
            auto& event = record(node, keyOf(node, *scene), "name", value);
            int id = event.id;
            stampEvents(node, { id }, 0, scene->rowId());
            return;
        }
        auto& shot = shots[s.a % shots.size()];
        std::string field = shotFields[1 + (s.b % 4)];
        std::string value;
        if (field == "notes") {
            value = fmt::format("notes{}", step);
            shot->setValue("notes", value);
        } else if (field == "take") {
            // A shot made at the first step has take 1 already: setting what it holds is no edit.
            value = std::to_string(step);
            if (value == valueOf(node, *shot, "take"))
                return;
            shot->setValue("take", std::int64_t(step));
        } else if (field == "circled") {
            bool circled = !shot->boolean("circled");
            value = circled ? "1" : "0";
            shot->setValue("circled", circled);
        } else {
            std::shared_ptr<store::Object> scene;
            if (!scenes.empty() && (s.b / 6) % 4 != 0)
                scene = scenes[(s.b / 24) % scenes.size()];
            value = scene ? keyOf(node, *scene) : "";
            if (value == valueOf(node, *shot, "scene"))
                return;
            shot->setRelatedObject("scene", scene);
        }
        if (!save(node))
            return;
        int id = record(node, keyOf(node, *shot), field, value).id;
        stampEvents(node, { id }, 1, shot->rowId());
    }

    void insert(Node& node, bool shot, const Step& s)
    {
        auto context = node.container->viewContext();
        std::vector<std::pair<std::string, std::string>> fields;
        std::shared_ptr<store::Object> object;
        std::string key;
        if (shot) {
            key = fmt::format("shot{}", step);
            object = context->insertObject("Shot").value();
            object->setValue("key", key);
            object->setValue("notes", fmt::format("new{}", step));
            object->setValue("take", std::int64_t(1));
            auto scenes = objects(node, "Scene");
            std::string scene;
            if (!scenes.empty() && s.b % 3 != 0) {
                auto& chosen = scenes[s.a % scenes.size()];
                object->setRelatedObject("scene", chosen);
                scene = keyOf(node, *chosen);
            }
            fields = { { "key", key }, { "notes", fmt::format("new{}", step) }, { "take", "1" }, { "circled", "0" },
                { "scene", scene } };
        } else {
            key = fmt::format("scene{}", step);
            object = context->insertObject("Scene").value();
            object->setValue("key", key);
            object->setValue("name", fmt::format("first{}", step));
            fields = { { "key", key }, { "name", fmt::format("first{}", step) } };
        }
        if (!save(node))
            return;
        honestKeys.insert(key);
        std::vector<int> ids;
        for (auto& [field, value] : fields)
            ids.push_back(record(node, key, field, value).id);
        stampEvents(node, ids, shot ? 1 : 0, object->rowId());
        if (!shot)
            if (auto identity = Reader(node.store).identity(0, object->rowId()))
                honestScenes.emplace(*identity, key);
    }

    void remove(Node& node, const Step& s)
    {
        auto shots = objects(node, "Shot");
        if (shots.empty())
            return;
        auto shot = shots[s.a % shots.size()];
        auto key = keyOf(node, *shot);
        auto identity = Reader(node.store).identity(1, shot->rowId());
        node.container->viewContext()->deleteObject(shot);
        if (!save(node))
            return;
        int id = record(node, key, deletedField, "").id;
        stampEvents(node, { id }, 1, 0, identity);
    }

    /// What a machine's copy of the folder carries as it imports: every change, those read in their makers' own
    /// journals, and what the crew's other machines state in their own journals of this machine's clock.
    struct Taken {
        std::vector<std::string> carried;
        std::vector<int> fromMakers;
        std::vector<std::pair<int, double>> givenByMakers; // The maker, and a stamp of its own its journal gives.
        std::vector<std::tuple<int, double, double>> restatedByMakers; // The maker, as `Carried::restated` has it.
        std::vector<std::pair<int, Carried::Statement>> stated;
        // The stater, the machine it stated the lead of, and the statement.
        std::vector<std::tuple<int, std::string, Carried::Statement>> statedOfOthers;
    };

    Taken takenBy(Node& node)
    {
        Taken taken;
        std::error_code error;
        if (isFolder(node.records()))
            for (fs::directory_iterator it(node.records(), error), end; !error && it != end; it.increment(error)) {
                auto name = it->path().filename().string();
                if (name.starts_with(".") || !name.ends_with(".journal"))
                    continue;
                const auto& journal = carriedIn(it->path());
                auto writer = std::find_if(nodes.begin(), nodes.end(),
                    [&](const Node& other) { return !other.hostile && other.name + ".journal" == name; });
                if (writer != nodes.end())
                    checkOwnChangesAreItsUsers(journal, node, *writer);
                const bool another = writer != nodes.end() && writer->index != node.index;
                // The hostile machine's own journal is read as seldom from its start as any other's, so what it
                // stamped far ahead in it is no sooner read by this machine.
                const bool hostileOwn
                    = schedule.features.hostile && !node.hostile && hostileNode().name + ".journal" == name;
                // Its maker's stamps, though a reading from its start may come sooner than the ten minutes below (as
                // much newly written): at most what was read of them.
                if (another)
                    for (const auto& [by, stamp] : journal.given)
                        if (by == writer->name)
                            taken.givenByMakers.emplace_back(writer->index, stamp);
                // A journal written anew is read from its start no sooner than ten minutes after the last reading of
                // one written anew (the first among them), by the reader's own clock (set back, it reads at once),
                // however soon it comes, unless as much newly written in it was read since as it now holds: until
                // then nothing it carries is taken in, neither its writer's changes nor what it sends on of others'.
                // A journal read for the first time, or written again once read empty (emptied by another), is no
                // journal written anew: it is read from its start at once, a reading that starts no wait.
                if (another || hostileOwn) {
                    auto& began = node.journalBegun[name];
                    struct stat info { };
                    std::uintmax_t size = ::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)
                        ? static_cast<std::uintmax_t>(info.st_size)
                        : 0;
                    // A header under another machine's name proves no new generation: it is the same file's first
                    // line, and the reader reads on past it.
                    const auto& generation = journal.generation.empty() || journal.headerMachine + ".journal" == name
                        ? journal.generation
                        : began.generation;
                    if (began.read && generation != began.generation) {
                        double clock = now + node.offset(now);
                        if (clock - began.at >= 0 && clock - began.at < 600 && began.since < size)
                            continue;
                        began.at = clock;
                        began.since = 0;
                    } else if (size > began.size) {
                        began.since += size - began.size;
                    }
                    began.generation = generation;
                    began.read = size > 0;
                    began.size = size;
                }
                for (const auto& stamp : journal.stamps)
                    taken.carried.push_back(stamp);
                if (!another)
                    continue;
                for (const auto& stamp : journal.stamps)
                    if (auto found = eventByStamp.find(stamp);
                        found != eventByStamp.end() && events[found->second].machine == writer->index)
                        taken.fromMakers.push_back(found->second);
                for (const auto& [by, of, stamp] : journal.restated)
                    if (by == writer->name)
                        taken.restatedByMakers.emplace_back(writer->index, of, stamp);
                for (const auto& [about, statement] : journal.statements)
                    if (about == node.name)
                        taken.stated.emplace_back(writer->index, statement);
                    else
                        taken.statedOfOthers.emplace_back(writer->index, about, statement);
            }
        return taken;
    }

    void noteTaken(Node& node, const Taken& taken)
    {
        for (const auto& stamp : taken.carried)
            if (auto found = eventByStamp.find(stamp); found != eventByStamp.end())
                node.seen.insert(found->second);
            else if (forgedCarried.contains(stamp) || forgedLinksCarried.contains(stamp)
                || forgedChangedCarried.contains(stamp))
                node.forgedRead.try_emplace(stamp, now);
        std::vector<int> firstRead;
        for (int id : taken.fromMakers)
            if (node.readFromMaker.try_emplace(id, now).second)
                firstRead.push_back(id);
        for (const auto& given : taken.givenByMakers)
            node.givenReadFromMaker.try_emplace(given, now);
        for (const auto& restated : taken.restatedByMakers)
            node.restatedReadFromMaker.try_emplace(restated, now);
        // By its clock as its mirror corrects it: a fast clock, a right one set on by the stamps of clocks ahead
        // that it follows as `checkStamps` lets it (what this import read counted among what it had read), or one
        // behind set on by such stamps past the true time. Set back, it states what it holds by its own clock.
        auto followsAhead = [&] {
            return std::abs(node.offset(now)) <= driftBound
                && (now >= loneRightClockSince || !heardRightClock(node.index, now));
        };
        if (!firstRead.empty() && (std::abs(node.offset(now)) > driftBound || followsAhead()))
            if (double ahead = node.offset(now) + std::max(0.0, Reader(node.store).correction()); ahead > driftBound)
                for (int id : firstRead)
                    node.aheadAtRead.emplace(id, ahead);
        for (const auto& [writer, statement] : taken.stated)
            node.heardOfItsClock.try_emplace(std::to_string(writer) + "|" + statement.key,
                Node::Heard { writer, now, statement.lead, statement.of });
        // A stater whose own clock ran ahead as it stated (or was set on past the true time) stated another's lead over
        // its clock, not over the true time: its word shows nothing of the true time, nor that it is no clock ahead
        // itself. It states a lead as it first reads the stamp it names, its clock then that far behind the stamp.
        for (const auto& [writer, about, statement] : taken.statedOfOthers) {
            auto named = std::find_if(events.begin(), events.end(), [&](const Event& event) {
                return statement.of && event.stamp && event.stampMachine == about
                    && std::abs(*event.stamp - *statement.of) <= 1e-3;
            });
            if (named != events.end())
                if (auto read = nodes[writer].readFromMaker.find(named->id); read != nodes[writer].readFromMaker.end()
                    && *statement.of - statement.lead - read->second > driftBound)
                    continue;
            for (const auto& ahead : nodes)
                if (ahead.name == about && ahead.index != writer && !ahead.hostile && ahead.offset(now) > driftBound)
                    node.heardLeadOf[ahead.index].try_emplace(writer, now);
        }
    }

    void import(Node& node)
    {
        // What the journals in the copy now carry counts as taken in by this import.
        auto taken = takenBy(node);
        auto shotsBefore = shotKeys(node);
        auto before = bytesReadByThisProcess();
        node.container->importMirroredChanges();
        node.readByImports += bytesReadByThisProcess() - before;
        ++node.imports;
        noteTaken(node, taken);
        // A shot (the stand-in for its pictures and movies) leaves a machine only for a deletion someone made.
        if (hostileWrites == 0) {
            auto shotsAfter = shotKeys(node);
            for (const auto& key : shotsBefore)
                if (!shotsAfter.contains(key) && !deletedBySomeone(key))
                    fail("no shot lost",
                        fmt::format("{} left machine {} in an import though no machine deleted it", key, node.index));
        }
    }

    std::set<std::string> shotKeys(Node& node)
    {
        std::set<std::string> keys;
        for (auto& shot : objects(node, "Shot"))
            keys.insert(shot->string("key"));
        return keys;
    }

    bool deletedBySomeone(const std::string& key)
    {
        auto found = eventsByKey.find(key);
        return found != eventsByKey.end() && std::any_of(found->second.begin(), found->second.end(), [&](int id) {
            return events[id].field == deletedField;
        });
    }

    const Carried& carriedIn(const fs::path& path)
    {
        static const Carried nothing;
        struct stat info { };
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > (4 << 20))
            return nothing;
        // By what the file holds, not by when it changed: a file written again at its length within one tick of the
        // file system's clock keeps its time of change, and whether it did would hang on how busy the machine is.
        std::string bytes;
        {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        auto cacheKey = fmt::format("{}|{}|{:016x}", path.string(), bytes.size(), pf::fnv1a(bytes));
        if (auto cached = parsedCache.find(cacheKey); cached != parsedCache.end())
            return cached->second;
        Carried carried;
        auto& stamps = carried.stamps;
        auto read = store::Journal::read(path, 0);
        std::set<std::uint64_t> lines;
        if (!read.isError())
            for (std::size_t index = 0; index < read.value().texts.size(); ++index) {
                auto line = Json::parse(read.value().texts[index], nullptr, false);
                if (index == 0 && line.is_object() && line.contains("h") && line["h"].is_object()
                    && line["h"].contains("g") && line["h"]["g"].is_string()) {
                    carried.generation = line["h"]["g"].get<std::string>();
                    if (line["h"].contains("m") && line["h"]["m"].is_string())
                        carried.headerMachine = line["h"]["m"].get<std::string>();
                }
                if (!line.is_object() || !line.contains("r") || !line["r"].is_array())
                    continue;
                if (auto leads = line.find("k"); leads != line.end() && leads->is_object())
                    for (auto& [machine, lead] : leads->items())
                        if (lead.is_number() && lead.get<double>() > driftBound) {
                            std::optional<double> of;
                            if (auto stamps = line.find("s"); stamps != line.end() && stamps->is_object())
                                if (auto stamp = stamps->find(machine); stamp != stamps->end() && stamp->is_number())
                                    of = stamp->get<double>();
                            carried.statements.emplace_back(machine,
                                Carried::Statement { fmt::format("{}|{:.17g}|{}", machine, lead.get<double>(), index),
                                    lead.get<double>(), of });
                        }
                // A line met again in the file (appended once more by another) restates nothing of its writer's.
                std::string writer = line.contains("m") && line["m"].is_string()
                        && lines.insert(pf::fnv1a(read.value().texts[index])).second
                    ? line["m"].get<std::string>()
                    : "";
                for (const auto& one : line["r"]) {
                    if (!one.is_object() || !one.contains("g") || !one["g"].is_string())
                        continue;
                    auto identity = one["g"].get<std::string>();
                    auto standsIn = [&](const std::string& field, double stamp) {
                        auto again = one.find("w");
                        if (writer.empty() || again == one.end() || !again->is_object())
                            return;
                        if (auto of = again->find(field);
                            of != again->end() && of->is_number() && stamp <= of->get<double>())
                            carried.restated.emplace_back(writer, of->get<double>(), stamp);
                    };
                    // The fields the record says its writer sends on, though named as its own.
                    std::set<std::string> sentOn;
                    if (auto sent = one.find("t"); sent != one.end() && sent->is_array())
                        for (const auto& field : *sent)
                            if (field.is_string())
                                sentOn.insert(field.get<std::string>());
                    auto deletion = [&](const char* name) {
                        auto gone = one.find(name);
                        if (gone == one.end() || !gone->is_array() || gone->size() != 2 || !(*gone)[0].is_number()
                            || !(*gone)[1].is_string())
                            return;
                        auto carriedAs = carriedChange(
                            identity, deletedField, (*gone)[0].get<double>(), (*gone)[1].get<std::string>());
                        if (std::string_view(name) == "x")
                            stamps.push_back(carriedAs);
                        if (!writer.empty() && (*gone)[1] == writer)
                            carried.own.push_back(
                                { writer, identity, deletedField, Json(), (*gone)[0].get<double>(), carriedAs });
                        if (!writer.empty() && (*gone)[1] == writer && std::string_view(name) == "x") {
                            carried.given.emplace_back(writer, (*gone)[0].get<double>());
                            standsIn(deletedField, (*gone)[0].get<double>());
                        }
                    };
                    deletion("x");
                    // An earlier deletion of the writer's own kept beside it.
                    deletion("p");
                    if (auto fields = one.find("f"); fields != one.end() && fields->is_object())
                        for (auto& [field, change] : fields->items())
                            if (change.is_array() && change.size() == 3 && change[1].is_number()
                                && change[2].is_string()) {
                                stamps.push_back(carriedChange(
                                    identity, field, change[1].get<double>(), change[2].get<std::string>()));
                                if (!writer.empty() && change[2] == writer) {
                                    carried.given.emplace_back(writer, change[1].get<double>());
                                    standsIn(field, change[1].get<double>());
                                }
                                if (!writer.empty() && change[2] == writer && !sentOn.contains(field))
                                    carried.own.push_back(
                                        { writer, identity, field, change[0], change[1].get<double>(), stamps.back() });
                            }
                }
            }
        return parsedCache[cacheKey] = std::move(carried);
    }

    const std::vector<std::string>& stampsIn(const fs::path& path) { return carriedIn(path).stamps; }

    void kill(Node& node, const Step& s)
    {
        if (!node.container)
            return;
        ++kills;
        int mode = int(s.a % 3);
        if (mode > 0) {
            // Killed after the save committed and before its line reached the journal (or half way through it).
            store::Journal::failNextAppendForTesting(EIO);
            Step change = s;
            change.a = s.b;
            change.b = s.b >> 8;
            edit(node, change);
            store::Journal::failNextAppendForTesting(0);
            auto journal = node.records() / (node.name + ".journal");
            if (mode == 2 && !isLink(node.records()) && fs::is_regular_file(journal)) {
                auto torn = store::Journal::frame(fmt::format(R"({{"m":"{}","r":[]}})", node.name));
                appendBytes(journal, torn.substr(0, 1 + s.b % (torn.size() - 1)));
                written[node.index][journal.filename().string()] = now;
            }
        }
        node.container.reset();
    }

    void setClock(Node& node, const Step& s)
    {
        double before = node.offset(now);
        node.offsetBase = before;
        node.offsetSince = now;
        switch (s.a % 4) {
        case 0:
            node.offsetBase = 0;
            node.drift = 0;
            break;
        case 1:
            node.offsetBase = double(s.b % 41) - 20;
            break;
        case 2:
            if (schedule.runsBehind(node.index))
                node.offsetBase = schedule.behindMinutes
                    ? -(nearLeadLeast + double(s.b % std::uint64_t(nearLeadMost - nearLeadLeast)))
                    : -(behindHoursLeast + double(s.b % std::uint64_t(behindHoursMost - behindHoursLeast)));
            else if ((schedule.features.nearClock && node.index == 0)
                || (schedule.features.twoFast && schedule.secondMinutes && node.index == 1))
                node.offsetBase = nearLeadLeast + double(s.b % std::uint64_t(nearLeadMost - nearLeadLeast));
            else if ((schedule.features.fastClock || schedule.features.twoFast) && node.index == 0)
                node.offsetBase = 7200 + double(s.b % 600) - 300;
            else if (schedule.features.twoFast && node.index == 1)
                node.offsetBase = secondHoursLead + double(s.b % 600) - 300;
            break;
        default:
            node.offsetBase -= double(s.b % 4);
            break;
        }
        node.clockSetAt.emplace_back(now, node.offsetBase);
        node.clockMovedAt.emplace_back(now, node.offsetBase - before);
        if (node.offsetBase < before - 0.75 * driftBound)
            node.setBackAt = now;
        if (node.offsetBase > before + 1)
            node.setOnAt = now;
        if (node.offsetBase < before) {
            double newest = -INFINITY;
            for (const auto& event : events)
                if (event.machine == node.index && event.stamp && event.stampMachine == node.name)
                    newest = std::max(newest, *event.stamp);
            node.setBack.push_back({ newest, before - node.offsetBase, now });
        }
        noteRightClocks();
    }

    /// Whether a machine had read, by a time (of its change, or of an import), a change another machine stamped within
    /// the bound of the true time, in that machine's journal: its one sign that the clocks ahead of it are not the
    /// crew's. That sign tells it so only as the word of two machines: changes two others stamped so, each read within
    /// the bound of its making (a stamp read later lies behind any clock and shows nothing of this one's), or what two
    /// machines whose clocks are right state of the lead of a clock ahead (a clock ahead states a lead over its own).
    bool heardRightClock(int machine, double by) const
    {
        const auto& reader = nodes[machine];
        bool heard = false;
        std::set<int> freshFrom;
        for (const auto& other : events) {
            if (other.machine == machine || !other.stamp || other.stampMachine != nodes[other.machine].name
                || std::abs(*other.stamp - other.time) > driftBound)
                continue;
            auto read = reader.readFromMaker.find(other.id);
            if (read == reader.readFromMaker.end() || read->second > by)
                continue;
            heard = true;
            if (read->second - other.time <= driftBound)
                freshFrom.insert(other.machine);
        }
        return heard
            && (freshFrom.size() >= 2
                || std::any_of(reader.heardLeadOf.begin(), reader.heardLeadOf.end(), [&](const auto& ahead) {
                       return std::count_if(ahead.second.begin(), ahead.second.end(), [&](const auto& stater) {
                           return stater.second <= by;
                       }) >= 2;
                   }));
    }

    void noteRightClocks()
    {
        auto right = std::count_if(nodes.begin(), nodes.end(),
            [&](const Node& node) { return !node.hostile && std::abs(node.offset(now)) <= driftBound; });
        if (right < 2)
            loneRightClockSince = std::min(loneRightClockSince, now);
    }

    fs::path asideOf(Node& node) { return node.root / "Records.aside"; }

    void folderEvent(Node& node, const Step& s)
    {
        std::error_code error;
        switch (s.a % 6) {
        case 0: // The user removes Records; the engine carries the removal to every machine.
            if (node.folder == FolderState::normal || node.folder == FolderState::readOnly) {
                fs::permissions(node.records(), fs::perms::owner_all, error);
                fs::remove_all(node.records(), error);
                node.folder = FolderState::normal;
            }
            break;
        case 1:
            if (node.folder == FolderState::normal && isFolder(node.records())) {
                fs::permissions(node.records(), fs::perms::owner_read | fs::perms::owner_exec, error);
                node.folder = FolderState::readOnly;
            }
            break;
        case 2: // Records replaced by a link to a folder outside (the user's own files are there).
            if (node.folder == FolderState::normal && isFolder(node.records())) {
                fs::rename(node.records(), asideOf(node), error);
                fs::create_directory_symlink(outside / "Records", node.records(), error);
                node.folder = FolderState::link;
            }
            break;
        case 3: // The synced folder is not there (a share not mounted).
            if (node.folder == FolderState::normal && isFolder(node.synced)) {
                fs::rename(node.synced, node.root / "synced.away", error);
                node.folder = FolderState::syncedGone;
            }
            break;
        default:
            putBack(node);
            break;
        }
    }

    void putBack(Node& node)
    {
        std::error_code error;
        switch (node.folder) {
        case FolderState::normal:
            break;
        case FolderState::readOnly:
            fs::permissions(node.records(), fs::perms::owner_all, error);
            break;
        case FolderState::link:
            if (isLink(node.records()))
                fs::remove(node.records(), error);
            if (!fs::exists(node.records()))
                fs::rename(asideOf(node), node.records(), error);
            fs::remove_all(asideOf(node), error);
            break;
        case FolderState::syncedGone:
            if (!fs::exists(node.synced))
                fs::rename(node.root / "synced.away", node.synced, error);
            fs::remove_all(node.root / "synced.away", error);
            break;
        }
        node.folder = FolderState::normal;
    }

    // ---- The sync engine ----

    bool engineReaches(const Node& node) const
    {
        return node.online && node.folder != FolderState::link && node.folder != FolderState::syncedGone;
    }

    std::string conflictName(const std::string& name, int device)
    {
        auto dot = name.rfind('.');
        std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
        std::string extension = dot == std::string::npos ? "" : name.substr(dot);
        for (int extra = 0;; ++extra) {
            std::time_t seconds = std::time_t(now) + extra;
            std::tm utc {};
            ::gmtime_r(&seconds, &utc);
            char when[32];
            std::strftime(when, sizeof when, "%Y%m%d-%H%M%S", &utc);
            auto made = fmt::format("{}.sync-conflict-{}-{:07X}{}", stem, when,
                (0x51ab3c7u * unsigned(device + 1)) & 0xFFFFFFFu, extension);
            auto found = global.find(made);
            if (found == global.end() || found->second.deleted)
                return made;
        }
    }

    void publish(const std::string& name, const Local& local, int origin, double modified)
    {
        auto& version = global[name];
        version.local = local;
        version.deleted = false;
        version.version += 1;
        version.modified = modified;
        version.origin = origin;
        if (name.find('/') == std::string::npos)
            recordsDeleted = false;
    }

    /// The engine looks at one copy: what changed there since it last agreed becomes the crew's, or a conflict.
    bool scan(Node& node)
    {
        if (!engineReaches(node))
            return false;
        auto& mine = known[node.index];
        bool changed = false;
        std::map<std::string, Local> present;
        std::error_code error;
        if (isFolder(node.records()))
            for (fs::directory_iterator it(node.records(), error), end; !error && it != end; it.increment(error)) {
                auto name = it->path().filename().string();
                if (name.starts_with(".engine."))
                    continue;
                if (auto local = readLocal(it->path()))
                    present.emplace(name, std::move(*local));
            }
        else if (!mine.empty())
            recordsDeleted = true;
        for (auto& [name, local] : present) {
            auto& agreed = mine[name];
            if (agreed.local && *agreed.local == local)
                continue;
            auto& version = global[name];
            double when = written[node.index].contains(name) ? written[node.index][name] : now;
            changed = true;
            if (version.version == agreed.version || (version.deleted && !agreed.local)) {
                publish(name, local, node.index, when);
            } else if (!version.deleted && version.local == local) {
                // Both made the same change.
            } else {
                // Both changed the file since they last agreed: the later change keeps the name, the other is
                // kept beside it as the engine's conflict copy.
                ++conflicts;
                bool mineWins = version.deleted || when > version.modified
                    || (when == version.modified && node.index > version.origin);
                auto copy = conflictName(name, mineWins ? version.origin : node.index);
                if (mineWins) {
                    if (!version.deleted)
                        publish(copy, version.local, version.origin, version.modified);
                    publish(name, local, node.index, when);
                } else {
                    publish(copy, local, node.index, when);
                    // The copy gets the crew's version at its next pull.
                    agreed.local = local;
                    continue;
                }
            }
            agreed.version = global[name].version;
            agreed.local = local;
        }
        for (auto& [name, agreed] : mine) {
            if (!agreed.local || present.contains(name))
                continue;
            auto& version = global[name];
            changed = true;
            if (version.version == agreed.version && !version.deleted) {
                version.deleted = true;
                version.version += 1;
                version.modified = now;
                version.origin = node.index;
                agreed.version = version.version;
            }
            agreed.local.reset();
        }
        return changed;
    }

    std::vector<std::string> waiting(Node& node)
    {
        std::vector<std::string> names;
        if (!engineReaches(node) || node.folder == FolderState::readOnly)
            return names;
        for (auto& [name, version] : global) {
            auto found = known[node.index].find(name);
            std::uint64_t agreed = found == known[node.index].end() ? 0 : found->second.version;
            if (version.version > agreed)
                names.push_back(name);
        }
        return names;
    }

    /// The engine brings one file of the crew's to one copy: whole, or not at all.
    bool pull(Node& node, const std::string& name)
    {
        scan(node);
        auto found = global.find(name);
        if (found == global.end())
            return false;
        auto& version = found->second;
        auto& agreed = known[node.index][name];
        if (version.version <= agreed.version)
            return false;
        auto path = node.records() / name;
        auto current = readLocal(path);
        if (current && agreed.local && !(*current == *agreed.local))
            return false; // Changed here since: the next scan finds the conflict.
        std::error_code error;
        ++transfers;
        if (version.deleted) {
            if (current)
                fs::remove(path, error);
            agreed.local.reset();
            if (recordsDeleted && isFolder(node.records()) && fs::is_empty(node.records(), error))
                fs::remove(node.records(), error);
        } else {
            fs::create_directories(node.records(), error);
            writeWhole(path, version.local);
            node.delivered += newBytes(current ? current->bytes : std::string(), version.local.bytes);
            agreed.local = version.local;
        }
        agreed.version = version.version;
        return true;
    }

    bool drain(Node& node)
    {
        bool any = scan(node);
        for (const auto& name : waiting(node))
            any = pull(node, name) || any;
        return any;
    }

    // ---- The hostile machine ----

    Node& hostileNode() { return nodes.back(); }

    void hostileWrite(const fs::path& path, const std::string& bytes, bool append)
    {
        if (append)
            appendBytes(path, bytes);
        else
            writeWhole(path, Local { false, bytes });
        written[hostileNode().index][path.filename().string()] = now;
        ++hostileWrites;
    }

    std::vector<std::string> identitiesIn(Node& node)
    {
        std::set<std::string> found;
        for (const auto& stamp : allStamps(node))
            found.insert(stamp.substr(0, stamp.find('|')));
        return { found.begin(), found.end() };
    }

    std::vector<std::string> allStamps(Node& node)
    {
        std::vector<std::string> stamps;
        std::error_code error;
        for (fs::directory_iterator it(node.records(), error), end; !error && it != end; it.increment(error))
            for (auto& stamp : stampsIn(it->path()))
                stamps.push_back(stamp);
        return stamps;
    }

    /// The kind each identity is of, as the journals in a machine's copy give it.
    std::map<std::string, std::string> kindsIn(Node& node)
    {
        std::map<std::string, std::string> kinds;
        std::error_code error;
        for (fs::directory_iterator it(node.records(), error), end; !error && it != end; it.increment(error)) {
            struct stat info { };
            if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > (4 << 20))
                continue;
            auto read = store::Journal::read(it->path(), 0);
            if (read.isError())
                continue;
            for (const auto& text : read.value().texts) {
                auto line = Json::parse(text, nullptr, false);
                if (line.is_object() && line.contains("r") && line["r"].is_array())
                    for (const auto& one : line["r"])
                        if (one.is_object() && one.contains("g") && one["g"].is_string() && one.contains("e")
                            && one["e"].is_string())
                            kinds.try_emplace(one["g"].get<std::string>(), one["e"].get<std::string>());
            }
        }
        return kinds;
    }

    /// Notes that the hostile machine changed an identity now, by the changes named (as a journal carries them).
    void changedNow(const std::string& identity, std::vector<std::string> carried)
    {
        forgedChangedCarried.insert(carried.begin(), carried.end());
        forgedChanged[identity] = { now, std::move(carried) };
    }

    void hostile(const Step& s)
    {
        auto& me = hostileNode();
        auto records = me.records();
        std::error_code error;
        fs::create_directories(records, error);
        auto own = records / (me.name + ".journal");
        auto& victim = nodes[s.a % (nodes.size() - 1)];
        auto victimJournal = records / (victim.name + ".journal");
        SplitMix bytes(s.b);
        auto header = [&](const std::string& machine, const std::string& shown) {
            return fmt::format(R"({{"h":{{"g":"{:016x}{:016x}","m":"{}","n":"{}","b":0}}}})", bytes.next(),
                bytes.next(), machine, shown);
        };
        auto withHeader = [&](const fs::path& path, const std::string& newHeader) {
            auto old = readLocal(path);
            std::string rest;
            if (old && !old->link) {
                auto end = old->bytes.find('\n');
                rest = end == std::string::npos ? std::string() : old->bytes.substr(end + 1);
            }
            hostileWrite(path, store::Journal::frame(newHeader) + rest, false);
        };
        // One of the identities it knows, or (by the chance given, or when it knows none) one nothing has yet.
        auto forgeIdentity = [&](const std::vector<std::string>& identities, double fresh) {
            std::string identity = identities.empty() || bytes.chance(fresh)
                ? fmt::format("{:016x}{:016x}", bytes.next(), bytes.next())
                : identities[bytes.below(identities.size())];
            forgedIdentities.insert(identity);
            return identity;
        };
        if (!fs::exists(own))
            hostileWrite(own, store::Journal::frame(header(me.name, "Hostile cart")), false);
        // A shot stamped far ahead as itself, and a later line of its own stamped below that, which names its change as
        // its own edit (`"t"`) but stands in for nothing and was not made over it: no honest writer writes that. The
        // crew need only come to one value for it, whatever each machine read first.
        if (schedule.features.tLines && (s.b / hostileForms) % 2 == 0) {
            auto stillAhead = [&](const auto& one) { return one.second > now + driftBound; };
            std::vector<std::pair<std::string, double>> ahead;
            std::copy_if(tLinesAhead.begin(), tLinesAhead.end(), std::back_inserter(ahead), stillAhead);
            std::string text;
            if (ahead.empty() || bytes.chance(0.3)) {
                auto identity = forgeIdentity({}, 1);
                double stamp = now + 400 * 86400.0;
                text += store::Journal::frame(fmt::format(
                    R"({{"m":"{0}","r":[{{"g":"{1}","e":"Shot","f":{{"key":["ahead{2}",{3:.17g},"{0}"],"notes":["ahead{2}",{3:.17g},"{0}"],"take":[{2},{3:.17g},"{0}"]}},"t":[]}}]}})",
                    me.name, identity, step, stamp));
                for (const auto& [field, value] :
                    { std::pair<std::string, std::string> { "key", fmt::format("ahead{}", step) },
                        { "notes", fmt::format("ahead{}", step) }, { "take", std::to_string(step) } }) {
                    forgedAhead.insert(identity + "|" + field + "|" + me.name);
                    auto carried = carriedChange(identity, field, stamp, me.name);
                    forgedValues[identity].push_back({ field, value, stamp, carried });
                    forgedCarried.insert(carried);
                }
                tLinesAhead.emplace_back(identity, stamp);
                if (bytes.chance(0.5))
                    ahead.clear();
                else
                    ahead = { tLinesAhead.back() };
            }
            if (!ahead.empty()) {
                const auto& identity = ahead[bytes.below(ahead.size())].first;
                const bool both = bytes.chance(0.5);
                std::string fields = fmt::format(R"("notes":["below{}",{:.17g},"{}"])", step, now, me.name);
                if (both)
                    fields += fmt::format(R"(,"take":[{},{:.17g},"{}"])", step, now, me.name);
                text += store::Journal::frame(fmt::format(
                    R"({{"m":"{}","r":[{{"g":"{}","e":"Shot","f":{{{}}},"t":[]}}]}})", me.name, identity, fields));
                forgedIdentities.insert(identity);
                std::vector<std::string> carried { carriedChange(identity, "notes", now, me.name) };
                if (both)
                    carried.push_back(carriedChange(identity, "take", now, me.name));
                changedNow(identity, std::move(carried));
            }
            hostileWrite(own, text, true);
            return;
        }
        switch (s.b % hostileForms) {
        case 0: { // Garbage, with and without frames.
            std::string junk;
            for (std::uint64_t i = 0, n = 1 + bytes.below(300); i < n; ++i)
                junk.push_back(char(bytes.below(256)));
            if (bytes.chance(0.5))
                junk = store::Journal::frame(fmt::format("{{\"m\":\"{}\",\"r\":[{}]}}", me.name, bytes.below(9)));
            hostileWrite(own, junk + "\n", true);
            break;
        }
        case 1: { // A huge line that frames well and holds nothing.
            std::string text = fmt::format(
                R"({{"m":"{}","r":["{}"]}})", me.name, std::string(std::size_t(256 << 10) + bytes.below(1 << 20), 'x'));
            hostileWrite(own, store::Journal::frame(text), true);
            break;
        }
        case 2: // A line that never ends.
            hostileWrite(own, std::string(std::size_t(1 << 20) + bytes.below(1 << 20), 'y'), true);
            break;
        case 3: // Its own header rewritten with a new generation.
            withHeader(own, header(me.name, "Hostile cart"));
            break;
        case 4: // Another machine's header rewritten.
            if (fs::exists(victimJournal))
                withHeader(victimJournal, header(victim.name, "Hostile cart"));
            break;
        case 5: { // Another machine's journal copied under another name.
            auto copied = readLocal(victimJournal);
            if (!copied)
                break;
            auto& other = nodes[(s.a / 7) % (nodes.size() - 1)];
            std::string names[]
                = { me.name + ".journal", other.name + ".journal", conflictName(victim.name + ".journal", me.index) };
            hostileWrite(records / names[(s.b / 12) % 3], copied->bytes, false);
            break;
        }
        case 6: { // A line appended to another machine's journal.
            if (!fs::exists(victimJournal))
                break;
            auto read = store::Journal::read(victimJournal, 0);
            std::string text = fmt::format(R"({{"m":"{}","r":[]}})", victim.name);
            if (!read.isError() && read.value().texts.size() > 1)
                text = read.value().texts[1 + bytes.below(read.value().texts.size() - 1)];
            hostileWrite(victimJournal, store::Journal::frame(text), true);
            break;
        }
        case 7: { // Changes stamped far ahead, as itself or as another machine, and of the wrong kind.
            auto identities = identitiesIn(me);
            std::string forged;
            for (int i = 0; i < 3; ++i) {
                auto identity = forgeIdentity(identities, 0.3);
                std::string machine = bytes.chance(0.5) ? me.name : victim.name;
                double stamp = bytes.chance(0.5) ? 1e12 : now + 400 * 86400.0;
                if (machine != me.name)
                    forgedClaimsAs.emplace(identity, stamp, machine);
                auto inTheirName = [&](const std::string& carried) {
                    if (machine != me.name)
                        forgedAsHonest.insert(carried);
                };
                if (bytes.chance(0.3)) {
                    forged += fmt::format(R"({}{{"g":"{}","e":"Shot","x":[{:.17g},"{}"]}})", forged.empty() ? "" : ",",
                        identity, stamp, machine);
                    forgedAhead.insert(identity + "|" + deletedField + "|" + machine);
                    auto carried = carriedChange(identity, deletedField, stamp, machine);
                    forgedValues[identity].push_back({ deletedField, std::string(), stamp, carried });
                    forgedCarried.insert(carried);
                    inTheirName(carried);
                } else {
                    forged += fmt::format(
                        R"({}{{"g":"{}","e":"Shot","f":{{"key":["forged",{:.17g},"{}"],"notes":["hostile{}",{:.17g},"{}"],"take":[666,{:.17g},"{}"],"circled":[true,{:.17g},"{}"]}}}})",
                        forged.empty() ? "" : ",", identity, stamp, machine, step, stamp, machine, stamp, machine,
                        stamp, machine);
                    for (const auto& [field, value] : { std::pair<std::string, std::string> { "key", "forged" },
                             { "notes", fmt::format("hostile{}", step) }, { "take", "666" }, { "circled", "1" } }) {
                        forgedAhead.insert(identity + "|" + field + "|" + machine);
                        auto carried = carriedChange(identity, field, stamp, machine);
                        forgedValues[identity].push_back({ field, value, stamp, carried });
                        forgedCarried.insert(carried);
                        inTheirName(carried);
                    }
                }
            }
            if (!identities.empty()) { // A scene named as a shot, at a stamp of now.
                auto& identity = identities[bytes.below(identities.size())];
                forged += fmt::format(R"(,{{"g":"{}","e":"Scene","f":{{"name":["hostile{}",{:.17g},"{}"]}}}})",
                    identity, step, now, me.name);
                forgedIdentities.insert(identity);
                changedNow(identity, { carriedChange(identity, "name", now, me.name) });
            }
            hostileWrite(own, store::Journal::frame(fmt::format(R"({{"m":"{}","r":[{}]}})", me.name, forged)), true);
            break;
        }
        case 8: { // Journals that are links to files outside, or not files at all.
            auto name = records / fmt::format("{:016x}{:016x}.journal", bytes.next(), bytes.next());
            if (bytes.chance(0.5))
                fs::create_symlink(outside / "notes.txt", name, error);
            else
                fs::create_symlink(outside / "Records" / "user.sync-conflict-20260101-000000-ABCDEFG.journal",
                    records / conflictName(victim.name + ".journal", me.index), error);
            ++hostileWrites;
            break;
        }
        case 9: // Another machine's journal removed.
            if (fs::exists(victimJournal)) {
                fs::remove(victimJournal, error);
                ++hostileWrites;
            }
            break;
        case 10: // An empty journal under another machine's name.
            hostileWrite(victimJournal, std::string(), false);
            break;
        case 11: { // Many conflict copies of its own journal.
            auto mine = readLocal(own);
            for (int i = 0; i < 3 && mine; ++i) {
                auto name = conflictName(me.name + ".journal", int(bytes.below(1000)));
                hostileWrite(records / name, mine->bytes, false);
                global[name]; // Reserves the name.
            }
            break;
        }
        case 12: { // Stamps at the edges of what a number holds, and stamps that are not numbers.
            auto identities = identitiesIn(me);
            static const char* const oddStamps[] = { "-1e12", "0", "-0.0", "5e-324", "-1.7976931348623157e308",
                "1.7976931348623157e308", "1e400", "18446744073709551615", "-9223372036854775808", "\"1798000000\"",
                "null", "[1798000000]", "true" };
            std::string forged;
            for (int i = 0; i < 4; ++i) {
                auto identity = forgeIdentity(identities, 0.2);
                std::string stamp = oddStamps[bytes.below(std::size(oddStamps))];
                std::string machine = bytes.chance(0.5) ? me.name : victim.name;
                auto parsed = Json::parse(stamp, nullptr, false);
                bool asAnother = machine != me.name && parsed.is_number();
                if (asAnother)
                    forgedClaimsAs.emplace(identity, parsed.get<double>(), machine);
                if (bytes.chance(0.3))
                    forged += fmt::format(R"({}{{"g":"{}","e":"Shot","x":[{},"{}"]}})", forged.empty() ? "" : ",",
                        identity, stamp, machine);
                else {
                    forged += fmt::format(
                        R"({}{{"g":"{}","e":"Shot","f":{{"notes":["odd{}",{},"{}"],"take":[7,{},"{}"]}}}})",
                        forged.empty() ? "" : ",", identity, step, stamp, machine, stamp, machine);
                    for (const auto* field : { "notes", "take" })
                        if (asAnother)
                            forgedChangesAs.emplace(identity, field, parsed.get<double>(), machine);
                }
                if (asAnother)
                    for (const auto* field : { deletedField, "notes", "take" })
                        forgedAsHonest.insert(carriedChange(identity, field, parsed.get<double>(), machine));
                // What a reader may hold for later: stamps past any clock (the largest).
                for (const auto* field : { deletedField, "notes", "take" })
                    forgedAhead.insert(identity + "|" + field + "|" + machine);
            }
            hostileWrite(own, store::Journal::frame(fmt::format(R"({{"m":"{}","r":[{}]}})", me.name, forged)), true);
            break;
        }
        case 13: { // Identities the crew's objects have, named as the other kind, and links to the wrong kind or
                   // to nothing, all stamped now.
            auto kinds = kindsIn(me);
            if (kinds.empty())
                break;
            auto chosen = kinds.begin();
            std::advance(chosen, long(bytes.below(kinds.size())));
            const auto& [identity, kind] = *chosen;
            forgedIdentities.insert(identity);
            std::string forged;
            // Claimed now, or (backdated) from before the crew began: then the identity is the other kind's on
            // every machine, and the crew's object comes again under an identity of its own.
            double claimed = schedule.features.backdates ? startOfTime - 1000 : now;
            if (kind == "Shot")
                forged = fmt::format(
                    R"({{"g":"{}","e":"Scene","f":{{"key":["taken{}",{:.17g},"{}"],"name":["taken{}",{:.17g},"{}"]}}}})",
                    identity, step, claimed, me.name, step, claimed, me.name);
            else
                forged = fmt::format(
                    R"({{"g":"{}","e":"Shot","f":{{"key":["taken{}",{:.17g},"{}"],"notes":["taken{}",{:.17g},"{}"],"take":[3,{:.17g},"{}"],"circled":[true,{:.17g},"{}"]}}}})",
                    identity, step, claimed, me.name, step, claimed, me.name, claimed, me.name, claimed, me.name);
            std::vector<std::string> claimedCarried;
            for (const char* field : kind == "Shot" ? std::vector<const char*> { "key", "name" }
                                                    : std::vector<const char*> { "key", "notes", "take", "circled" })
                claimedCarried.push_back(carriedChange(identity, field, claimed, me.name));
            changedNow(identity, std::move(claimedCarried));
            // A shot of the crew's linked to a shot, or to an identity nothing has.
            for (auto& [other, otherKind] : kinds)
                if (otherKind == "Shot" && other != identity) {
                    std::string target
                        = bytes.chance(0.5) ? identity : fmt::format("{:016x}{:016x}", bytes.next(), bytes.next());
                    forged += fmt::format(R"(,{{"g":"{}","e":"Shot","f":{{"scene":[{{"r":"{}"}},{:.17g},"{}"]}}}})",
                        other, target, now, me.name);
                    auto carried = carriedChange(other, "scene", now, me.name);
                    forgedValues[other].push_back({ "scene", target, now, carried, true });
                    forgedLinksCarried.insert(carried);
                    forgedIdentities.insert(target);
                    changedNow(other, { carried });
                    break;
                }
            hostileWrite(own, store::Journal::frame(fmt::format(R"({{"m":"{}","r":[{}]}})", me.name, forged)), true);
            break;
        }
        case 14: { // A journal that renames itself: its header claims another machine, or a new name each time,
                   // or a name too long to show whole; and a journal of a new name that claims to be another's.
            std::string shown;
            for (int i = 0; i < 40; ++i)
                shown += "\u00e9\u4e2d";
            auto claimed = bytes.chance(0.5) ? victim.name : me.name;
            withHeader(own, header(claimed, bytes.chance(0.5) ? shown : fmt::format("Renamed {}", step)));
            auto stranger = records / fmt::format("{:016x}{:016x}.journal", bytes.next(), bytes.next());
            hostileWrite(stranger,
                store::Journal::frame(header(victim.name, victim.name))
                    + store::Journal::frame(fmt::format(R"({{"m":"{}","r":[]}})", victim.name)),
                false);
            break;
        }
        case 15: { // A conflict copy of another machine's journal with lines of its own in it: changes as that
                   // machine, stamped now, replacing what it stamped, and what it says of the others' clocks; and
                   // the word that one machine's clock runs two hours ahead, in the others' journals.
            auto copied = readLocal(victimJournal);
            if (!copied || copied->link)
                break;
            auto kinds = kindsIn(me);
            std::string forged;
            for (auto& [identity, kind] : kinds)
                if (kind == "Shot" && bytes.chance(0.5)) {
                    forged += fmt::format(
                        R"({}{{"g":"{}","e":"Shot","f":{{"notes":["copied{}",{:.17g},"{}"]}},"w":{{"notes":1e12}}}})",
                        forged.empty() ? "" : ",", identity, step, now, victim.name);
                    forgedAsHonest.insert(carriedChange(identity, "notes", now, victim.name));
                    forgedIdentities.insert(identity);
                    changedNow(identity, { carriedChange(identity, "notes", now, victim.name) });
                }
            Json leads = Json::object();
            for (auto& other : nodes)
                if (!other.hostile && other.index != victim.index) {
                    leads[other.name] = forgedLead;
                    forgedLeadOf.insert(other.name);
                    forgedLeadSince.try_emplace(other.name, now);
                }
            auto name = conflictName(victim.name + ".journal", me.index);
            hostileWrite(records / name,
                copied->bytes
                    + store::Journal::frame(
                        fmt::format(R"({{"m":"{}","r":[{}],"k":{}}})", victim.name, forged, leads.dump())),
                false);
            global[name]; // Reserves the name.
            // And a word of one machine's clock written into each other machine's journal, as theirs.
            auto& target = nodes[(s.a / 7) % (nodes.size() - 1)];
            forgedLeadOf.insert(target.name);
            forgedLeadSince.try_emplace(target.name, now);
            for (auto& stater : nodes) {
                auto journal = records / (stater.name + ".journal");
                if (stater.hostile || stater.index == target.index || isLink(journal) || !fs::is_regular_file(journal))
                    continue;
                hostileWrite(journal,
                    store::Journal::frame(
                        fmt::format(R"({{"m":"{}","r":[],"k":{{"{}":{}}}}})", stater.name, target.name, forgedLead)),
                    true);
            }
            break;
        }
        default: { // Bytes that are not UTF-8: in a line's texts, in a header's name, in a journal's file name.
            std::string bad[] = { "\xc3\x28", "\xff\xfe", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82", "\x80" };
            auto kinds = kindsIn(me);
            std::string identity = kinds.empty() ? fmt::format("{:016x}{:016x}", bytes.next(), bytes.next())
                                                 : std::next(kinds.begin(), long(bytes.below(kinds.size())))->first;
            forgedIdentities.insert(identity);
            auto& one = bad[bytes.below(std::size(bad))];
            std::string writer = me.name + (bytes.chance(0.5) ? one : "");
            changedNow(identity,
                { carriedChange(identity, "notes", now, writer), carriedChange(identity, "notes", now, one) });
            auto text
                = fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Shot","f":{{"notes":["bad{}{}",{:.17g},"{}"]}}}}]}})",
                    me.name, identity, one, step, now, writer);
            hostileWrite(own, store::Journal::frame(text), true);
            auto strange = records / (one + fmt::format("{:016x}.journal", bytes.next()));
            hostileWrite(strange,
                store::Journal::frame(fmt::format(R"({{"h":{{"g":"{:016x}{:016x}","m":"{}","n":"{}cart","b":0}}}})",
                    bytes.next(), bytes.next(), strange.stem().string(), one))
                    + store::Journal::frame(fmt::format(
                        R"({{"m":"x","r":[{{"g":"{}","e":"Shot","f":{{"notes":["strange{}",{:.17g},"{}"]}}}}]}})",
                        identity, step, now, one)),
                false);
            break;
        }
        }
    }

    // ---- Running ----

    void runStep(const Step& s)
    {
        now += s.dt;
        if (s.kind == StepKind::hostile) {
            if (schedule.hostile)
                hostile(s);
            return;
        }
        if (s.machine >= int(nodes.size()))
            return;
        auto& node = nodes[s.machine];
        switch (s.kind) {
        case StepKind::engineScan:
            scan(node);
            return;
        case StepKind::enginePull: {
            auto names = waiting(node);
            if (!names.empty())
                pull(node, names[s.a % names.size()]);
            return;
        }
        case StepKind::engineDrain:
            for (auto& other : nodes)
                scan(other);
            drain(node);
            return;
        case StepKind::offline:
            node.online = !node.online;
            return;
        case StepKind::clock:
            if (!node.hostile)
                setClock(node, s);
            return;
        case StepKind::folder:
            folderEvent(node, s);
            return;
        default:
            break;
        }
        if (node.hostile)
            return;
        if (s.kind == StepKind::restart) {
            if (!node.container)
                open(node);
            return;
        }
        if (!node.container)
            return;
        Acting acting(*this, node);
        auto cloud = cloudOf(node);
        switch (s.kind) {
        case StepKind::edit:
            edit(node, s);
            break;
        case StepKind::insertShot:
            insert(node, true, s);
            break;
        case StepKind::insertScene:
            insert(node, false, s);
            break;
        case StepKind::deleteShot:
            remove(node, s);
            break;
        case StepKind::import:
            import(node);
            break;
        case StepKind::kill:
            kill(node, s);
            break;
        default:
            break;
        }
    }

    /// ORVANE_CREW_WATCH=key.field: that field on every machine after each step, to follow a failure.
    void watch()
    {
        const char* wanted = std::getenv("ORVANE_CREW_WATCH");
        if (!wanted)
            return;
        std::string text = wanted;
        auto dot = text.find('.');
        auto key = text.substr(0, dot);
        auto field = dot == std::string::npos ? "key" : text.substr(dot + 1);
        std::string line = step < int(schedule.steps.size())
            ? fmt::format("after step {} ({}):", step, schedule.describe(schedule.steps[step]))
            : fmt::format("quiet rounds, at {}:", shownTime(now));
        for (auto& node : nodes) {
            if (node.hostile)
                continue;
            std::string value = node.container ? "-" : "down";
            if (node.container)
                for (const auto* entity : { "Scene", "Shot" })
                    for (auto& object : objects(node, entity))
                        if (keyOf(node, *object) == key)
                            // The identity may be of the other kind here, without the field.
                            value = object->entity().attribute(field) || object->entity().relationship(field)
                                ? valueOf(node, *object, field)
                                : fmt::format("({})", entity);
            line += fmt::format(" m{}={}", node.index, value);
        }
        fmt::print(stderr, "{}\n", line);
    }

    /// Everyone online, every folder put back, every machine running; then rounds of the engine and imports until
    /// a round changes nothing, with a wait long enough for changes held for a clock ahead to come due.
    bool quiesce()
    {
        for (auto& node : nodes) {
            putBack(node);
            node.online = true;
            if (!node.hostile && !node.container) {
                open(node);
                if (!node.container)
                    fail("opens", fmt::format("machine {} cannot be opened again once its folder is back", node.index));
            }
        }
        for (int phase = 0; phase < 2; ++phase) {
            if (phase == 1)
                now += 3 * 3600;
            if (!settle() && phase == 1)
                fail("settles",
                    "the crew never fell quiet: the engine or an import still changed something after "
                    "60 rounds");
        }
        return true;
    }

    /// Rounds of the engine and imports (each machine saving first) until two change nothing; whether they did.
    bool settle()
    {
        int quiet = 0;
        for (int round = 0; round < 30 && quiet < 2; ++round) {
            now += 30;
            bool any = false;
            for (int again = 0; again < 20; ++again) {
                bool moved = false;
                for (auto& node : nodes)
                    moved = scan(node) || moved;
                for (auto& node : nodes)
                    moved = drain(node) || moved;
                any = any || moved;
                if (!moved)
                    break;
            }
            for (auto& node : nodes) {
                if (node.hostile || !node.container)
                    continue;
                Acting acting(*this, node);
                auto cloud = cloudOf(node);
                node.container->flushMirroredChanges();
                auto taken = takenBy(node);
                auto before = bytesReadByThisProcess();
                bool changed = node.container->importMirroredChanges();
                node.readByImports += bytesReadByThisProcess() - before;
                ++node.imports;
                noteTaken(node, taken);
                any = any || changed;
            }
            quiet = any ? 0 : quiet + 1;
            watch();
        }
        return quiet >= 2;
    }

    /// Once the crew is quiet, what machines still hold for a clock ahead (stamped hours ahead by a fast clock, or
    /// forged far ahead) comes due only later, and each then takes what it holds. The true time moves past the latest
    /// due of every machine, every clock with it (none jumps against another), and the crew settles again; as often as
    /// what came due leaves later changes held. Whether anything was held. A stamp forged past any clock a crew will
    /// run (a thousand years and more, up to the largest number) stays held on every machine, and is not waited for.
    bool comeDue()
    {
        constexpr double horizon = startOfTime + 1000 * 365.25 * 86400;
        bool any = false;
        for (int pass = 0; pass < 4; ++pass) {
            std::optional<double> latest;
            double ahead = 0;
            for (auto& node : nodes) {
                if (node.hostile || !node.container)
                    continue;
                // A due is by the machine's clock as corrected, which the crew's word may have set back past the
                // true time: by statements of its lead the hostile machine wrote into two machines' journals while
                // no stamp of theirs was fresh enough to bound them, until their stamps lead it again.
                Reader reader(node.store);
                ahead = std::max({ ahead, std::abs(node.offset(now)), -(node.offset(now) + reader.correction()) });
                if (auto due = reader.latestDue(horizon); due && (!latest || *due > *latest))
                    latest = due;
                // A journal's reading again, which waits while it was read again a short while before, is waited for
                // alike (the mirror keeps it in no table).
                if (auto due = node.container->nextHeldDue(); due && *due <= horizon && (!latest || *due > *latest))
                    latest = due;
            }
            if (!latest)
                return any;
            if (*latest + ahead + 2 * driftBound <= now && pass > 0) {
                fail("settles",
                    fmt::format("a change held for a clock ahead, due by {}, is still held at {}", shownTime(*latest),
                        shownTime(now)));
                return true;
            }
            any = true;
            double then = std::max(now, *latest + ahead + 2 * driftBound);
            for (auto& node : nodes) {
                node.offsetBase = node.offset(now);
                node.offsetSince = then;
            }
            now = then;
            if (!settle())
                fail("settles",
                    "once the changes held for a clock ahead came due, the crew never fell quiet: the engine or an "
                    "import still changed something after 30 rounds");
        }
        return any;
    }

    // ---- The checks ----

    /// Whether an edit must win over an earlier one of the same field or object: when it was made later in real time
    /// by a clock within the bound, and its editor took the earlier one in first, or made it too, or the two lie
    /// far enough apart that stamps order them, the earlier editor's clock being within the bound or judged by the
    /// crew since.
    /// Whether a change is stamped behind the true time by a lead the hostile machine stated of its maker.
    bool setBackByForgery(const Event& change) const
    {
        return change.stamp && *change.stamp < change.time - 2 * driftBound
            && forgedLeadOf.contains(nodes[change.machine].name);
    }

    /// Whether a change stamped by a right clock was stamped again behind the true time by a lead the hostile machine
    /// stated of its maker: told after it that its clock runs ahead (the forgery written by then), its maker stamps
    /// again, as far back as the lead, what lies past its clock as so set back, as it would for a clock truly ahead.
    bool restampedByForgery(const Event& change) const
    {
        const auto& node = nodes[change.machine];
        auto forged = forgedLeadSince.find(node.name);
        if (!change.stamp || forged == forgedLeadSince.end())
            return false;
        return std::any_of(node.toldAhead.begin(), node.toldAhead.end(), [&](double when) {
            return when > change.time && when >= forged->second
                && *change.stamp > when + node.offset(when) - forgedLead - driftBound;
        });
    }

    /// The correction that set a machine's clock on, where that clock ran behind past the bound when the machine made
    /// a change and its mirror had told it so before, since its user last set the clock. None where it was not told
    /// since: it had read no two agreeing stamps of the crew since its clock went behind, and could not know; nor
    /// where its mirror went back to its own clock since, as fewer than two of the machines whose stamps set it on
    /// were left whose word stood (one of them shown to have led it by a clock ahead): one machine's word alone
    /// does not show a clock behind.
    std::optional<double> setOnBefore(const Event& change) const
    {
        const auto& node = nodes[change.machine];
        if (!(change.offset < -driftBound))
            return std::nullopt;
        double lastSet = -INFINITY;
        for (const auto& [at, offset] : node.clockSetAt)
            if (at <= change.time)
                lastSet = std::max(lastSet, at);
        std::optional<double> correction;
        for (const auto& told : node.toldBehind)
            if (told.when > lastSet && told.when <= change.time && !std::isnan(told.correction))
                correction = told.goneBackAt <= change.time ? std::nullopt : std::optional(told.correction);
        return correction;
    }

    /// Whether a change was stamped again behind the true time as its maker's user set its clock back past the bound
    /// after it, to a time below its stamp: its mirror cannot tell that from a clock ahead put right (what one other
    /// machine's stamps say tells it nothing), and stamps again what lies past its clock, as far back as the clock
    /// was set, above only what the change was made over.
    bool restampedBehind(const Event& change) const
    {
        const auto& node = nodes[change.machine];
        if (!change.stamp || change.stampMachine != node.name)
            return false;
        double before = change.offset;
        for (const auto& [at, offset] : node.clockSetAt) {
            if (at > change.time && (offset < before - driftBound) && (*change.stamp > at + offset + driftBound))
                return true;
            if (at > change.time)
                before = offset;
        }
        return false;
    }

    /// How far behind the true time a clock behind past the bound still stamped a change: all the way (as far as
    /// anyone can know) until the crew's stamps set it on, then by what its clock as set on still ran behind.
    double behindStillWhen(const Event& change) const
    {
        if (!(change.offset < -driftBound))
            return 0;
        auto setOn = setOnBefore(change);
        return setOn ? std::max(0.0, -(change.offset + *setOn) - driftBound) : INFINITY;
    }

    bool protects(const Event& later, const Event& earlier) const
    {
        if (later.time <= earlier.time || later.offset > driftBound || setBackByForgery(later))
            return false;
        // A clock behind past the bound stamps behind the true time until the crew's stamps set it on: what it
        // changed before it could know may lose to what others changed before by the true time. Once set on, it
        // stamps by the crew's time as the stamps that set it on showed it, each as old as it was when read: its
        // changes win as a right clock's do over what was made further before them than its clock as set on still
        // runs behind. What it had taken in, or made itself, it changes over whatever its clock says.
        const double behindStill = behindStillWhen(later);
        if (later.machine == earlier.machine || later.seenBefore.contains(earlier.id))
            return true;
        // Stamped again, it keeps its place only after what its maker had taken in.
        if (restampedByForgery(later) || restampedBehind(later))
            return false;
        if (later.time - earlier.time <= orderedApart + behindStill)
            return false;
        // A clock behind stamps below a right one's stamps until the crew's stamps set it on, and no further on then
        // than the stamps that set it on (or than a right clock, as `checkStamps` has it where two machines' word could
        // show it): judged by its stamp then, the later edit wins over it as over a right clock's.
        if (std::abs(earlier.offset) <= driftBound
            || (earlier.offset < -driftBound && earlier.stamp && *earlier.stamp <= earlier.time + driftBound))
            return true;
        auto told = leadToldOf(earlier, later.time);
        if (!told)
            return false;
        // Set back by no less than the least lead it was told (less the bound), its clock may still run ahead by what
        // that leaves of the lead it stamped the edit with, and the edit, stamped again, lie as far past the time it
        // was made: a later edit wins over it only made further on than that.
        double stampedAhead = earlier.stamp ? *earlier.stamp - earlier.time : earlier.offset;
        return later.time - earlier.time > orderedApart + std::max(0.0, stampedAhead - *told - driftBound);
    }

    /// Whether a later edit goes down with an edit made over it by a clock behind past the bound, stamped below both it
    /// and the earlier edit, whose maker had not read the earlier one and need not win over it: a clock no stamps had
    /// set on, or one set on by stamps old when read, so that it runs behind still by more than lay between the two
    /// edits. Made over the later edit alone, that edit may lose to the earlier one by its stamp and take the later
    /// edit with it. A reader that reads the earlier edit after that one sees what it would of a right clock's edit
    /// made after it, which wins over it and over what it was made over (a change of a clock ahead that nobody told),
    /// so nothing lets the crew keep the later edit over the earlier one. So with the object's deletion for the earlier
    /// change: the edit behind, made over the later edit where the deletion had not been read, stands on that field
    /// below the deletion, as a right clock's edit made before the deletion over a clock ahead's would, which the
    /// deletion wins over.
    bool goesDownWithEditBehind(const Event& later, const Event& earlier) const
    {
        if (!later.stamp || !earlier.stamp || later.key != earlier.key || later.field == deletedField
            || (later.field != earlier.field && earlier.field != deletedField))
            return false;
        auto found = eventsByKey.find(later.key);
        if (found == eventsByKey.end())
            return false;
        return std::any_of(found->second.begin(), found->second.end(), [&](int id) {
            const Event& over = events[id];
            return over.field == later.field && over.machine != later.machine && over.time > later.time
                && over.offset < -driftBound && !protects(over, earlier) && over.stamp
                && *over.stamp < std::min(*later.stamp, *earlier.stamp) && over.seenBefore.contains(later.id)
                && !over.seenBefore.contains(earlier.id);
        });
    }

    /// How far the crew's word had set a machine's clock on (less than 0: back) when it gave a stamp: how far the
    /// stamp lies from its clock then. None where no change of the machine's carries the stamp (one stamped again).
    std::optional<double> correctionAt(int machine, double stamp) const
    {
        for (const auto& event : events)
            if (event.machine == machine && event.stamp == stamp && event.stampMachine == nodes[machine].name)
                return stamp - event.time - event.offset;
        return std::nullopt;
    }

    /// Whether a machine whose clock was off has been online with the crew between its edit and a later one, as far
    /// as a crew can rely on it, and the least lead of the edit's stamp it was told then: after its edit, two other
    /// machines of the crew stated in their own journals how far past their clocks its changes were stamped (each
    /// having taken some in), the engine brought both statements to its copy, and it imported with them there, each
    /// read first after its edit, before the later edit. That is what tells it its clock runs ahead, and from then it
    /// stamps by the crew's time and stamps again by it what it stamped ahead. Nothing more is asked: not that its
    /// restatement reached anyone before the later edit, nor that the later editor read anything of it, as the
    /// restatement replaces its stamps from ahead wherever it arrives, before or after the later edit. Not enough: an
    /// import alone, one statement (what one machine alone writes moves no clock), or statements read before the edit
    /// (of a lead it may no longer have, and forgotten by a restart). Nor a statement of stamps it gave before its
    /// user set its clock back, where its lead less how far the clock was set back since leaves no more than the
    /// bound: the clock runs ahead by as much less as it was set back, and its setting on again afterwards looks,
    /// against the clock of the machine's start, as the machine started again does, so nothing tells the machine it
    /// was set on. Which settings a stamp came before is as it was given, not as it lies: a clock set back by less
    /// than it ran ahead gives stamps below its newest from before, and a statement of one of those is of the clock
    /// as set (less only the settings after it). Nor one of stamps it gave before the crew's word set its clock back by
    /// as much as they lead (or more) before the edit: the edit was stamped by the clock so set back, of which that
    /// lead tells nothing. A lead is stated of stamps as late as they reached a machine, so what it is told may leave
    /// the edit's stamp ahead still.
    std::optional<double> leadToldOf(const Event& earlier, double until) const
    {
        const auto& node = nodes[earlier.machine];
        std::optional<double> atEdit;
        if (earlier.stamp && earlier.stampMachine == node.name)
            atEdit = *earlier.stamp - earlier.time - earlier.offset;
        std::set<int> staters;
        double least = INFINITY;
        for (const auto& [statement, heard] : node.heardOfItsClock) {
            if (!(heard.when > earlier.time && heard.when < until))
                continue;
            double lead = heard.lead;
            if (heard.of) {
                lead -= setBackSince(node, *heard.of);
                if (auto atStamp = correctionAt(earlier.machine, *heard.of); atStamp && atEdit)
                    lead += *atEdit - *atStamp;
            }
            if (lead > driftBound) {
                staters.insert(heard.stater);
                least = std::min(least, lead);
            }
        }
        return staters.size() >= 2 ? std::optional(least) : std::nullopt;
    }

    /// A machine whose clock runs past the bound is told so by the crew once it is online with it. Where two other
    /// machines of the crew read changes it stamped past the bound (since its user last set its clock back or on: set
    /// on, as started again, it judges its clock anew from the crew's word on what it stamps since) in its own
    /// journal while those still lay past their clocks (a journal written anew is read from its start no sooner than
    /// ten minutes after its last such reading), no edit they took in by then made over them, each held them and
    /// stated in its own journal how far past its clock they were, naming the newest stamp it was of: the machine
    /// heard both statements (unless it was told its clock runs ahead since the first of those changes, and stamped
    /// them again before the others read them: what is read with its restatement stays held no more). Where it heard
    /// two (one before its program started again among them: its store keeps what it heard), it told its user that
    /// its clock runs ahead and stamps by the crew's time: set back by no less than the least lead they stated, less
    /// the bound. Nothing more is asked: not that it stamps within the bound of the true time, as a lead is stated of
    /// stamps as late as they reached a machine. A machine that started again after it read them counts as well: what
    /// it stated is kept in its store, so its journal written whole since still carries it. A statement of stamps
    /// given before the clock was set back counts only where its lead, less how far the clock was set back since it
    /// was given, is past the bound (as for `leadToldOf`); what the hostile machine wrote in others' journals in their
    /// names names no stamp, and is not the crew's word.
    void checkToldOfItsClock()
    {
        for (auto& node : nodes) {
            if (node.hostile || !node.container || node.offset(now) <= driftBound)
                continue;
            double first = INFINITY;
            std::set<int> holders;
            for (const auto& event : events) {
                if (event.machine != node.index || !event.stamp || event.stampMachine != node.name
                    || event.time <= std::max(node.setBackAt, node.setOnAt)
                    || *event.stamp <= event.time + 2 * driftBound)
                    continue;
                auto madeOverBy = [&](double until) {
                    const auto& same = eventsByKey.at(event.key);
                    return std::any_of(same.begin(), same.end(), [&](int id) {
                        const auto& over = events[id];
                        return over.machine != node.index && over.time <= until && over.seenBefore.contains(event.id);
                    });
                };
                for (const auto& other : nodes) {
                    if (other.hostile || other.index == node.index)
                        continue;
                    // A reader whose own clock ran ahead then held the change only where it lay past that clock.
                    auto ahead = other.aheadAtRead.find(event.id);
                    double readerAhead = ahead == other.aheadAtRead.end() ? 0 : ahead->second;
                    if (auto read = other.readFromMaker.find(event.id); read != other.readFromMaker.end()
                        && *event.stamp > read->second + readerAhead + 3 * driftBound && !madeOverBy(read->second)) {
                        holders.insert(other.index);
                        first = std::min(first, event.time);
                    }
                }
            }
            if (holders.size() < 2)
                continue;
            std::set<int> staters;
            double least = INFINITY;
            for (const auto& [statement, heard] : node.heardOfItsClock) {
                if (heard.when < first || !heard.of)
                    continue;
                double lead = heard.lead - setBackSince(node, *heard.of);
                if (lead <= driftBound)
                    continue;
                staters.insert(heard.stater);
                least = std::min(least, lead);
            }
            auto named = [](const std::set<int>& machines) {
                std::string text;
                for (int machine : machines)
                    text += (text.empty() ? "" : ", ") + std::to_string(machine);
                return text.empty() ? std::string("none") : text;
            };
            auto toldSince = [&](double since) {
                return std::any_of(
                    node.toldAhead.begin(), node.toldAhead.end(), [&](double when) { return when > since; });
            };
            if (staters.size() < 2) {
                if (!toldSince(first))
                    fail("told of its clock",
                        fmt::format("machine {}'s clock runs {:.0f} s ahead; machines {} held its changes stamped past "
                                    "the bound, but it heard what {} stated of its clock",
                            node.index, node.offset(now), named(holders), staters.empty() ? "none of them" : "one"));
                continue;
            }
            double correction = Reader(node.store).correction();
            if (!toldSince(node.setBackAt))
                fail("told of its clock",
                    fmt::format("machine {}'s clock runs {:.0f} s ahead; it heard machines {} state so, but never told "
                                "its user",
                        node.index, node.offset(now), named(staters)));
            else if (-correction < least - driftBound)
                fail("told of its clock",
                    fmt::format("machine {}'s clock runs {:.0f} s ahead; it heard machines {} state its changes were "
                                "stamped {:.0f} s ahead or more, but is set back by {:.0f} s",
                        node.index, node.offset(now), named(staters), least, -correction));
        }
    }

    /// A machine is told its clock runs behind only where the crew's stamps show it: stamps of two machines that lead
    /// it past the bound, agreeing. With fewer than two other machines whose clocks may run ahead, none of which the
    /// hostile machine forged stamps or leads of, a clock not behind is never told it runs behind; nor is a clock
    /// behind told it runs ahead, unless the hostile machine stated its lead in others' names.
    void checkNoClockBlamed()
    {
        int ahead = 0;
        for (const auto& node : nodes)
            ahead += !node.hostile && schedule.runsAhead(node.index);
        const bool forged = !forgedAhead.empty() || !forgedLeadOf.empty() || !forgedClaimsAs.empty();
        for (const auto& node : nodes) {
            if (node.hostile)
                continue;
            int aheadBesides = ahead - (schedule.runsAhead(node.index) ? 1 : 0);
            for (const auto& told : node.toldBehind)
                if (told.offset >= -driftBound && aheadBesides < 2 && !forged)
                    fail("told of its clock",
                        fmt::format(
                            "machine {}'s clock ran {:+.0f} s off at {}, but it was told it runs behind (set on "
                            "by {:.0f} s)",
                            node.index, told.offset, shownTime(told.when), told.correction));
            if (!node.toldAheadWhileBehind.empty() && !forgedLeadOf.contains(node.name))
                fail("told of its clock",
                    fmt::format("machine {}'s clock ran behind at {}, but it was told it runs ahead", node.index,
                        shownTime(node.toldAheadWhileBehind.front())));
        }
    }

    /// A machine whose clock the crew's stamps have shown runs behind says so to its user and stamps by the crew's
    /// time, as far as they showed it. Shown, at an import since its user last set its clock: the newest change it had
    /// read of each other machine, in its maker's own journal, lay past its clock as it read it (as its clock was set
    /// since) by more than the bound and the drift allowed, and the two that lay least, of machines whose clocks were
    /// within the bound, agree on how far within half the bound; it runs behind by at least the lesser lead, less the
    /// drift, and is set on where that moves it by more than the bound. A stamp read long after it was made leads it
    /// by less: stamps that disagree are as those of clocks ahead, one further than the other, and one that lags it
    /// is as a right clock's beside clocks ahead (one machine may keep its clock from being judged). A clock its user
    /// set back gives stamps below those it gave before, so a machine's newest change is the last change it made, less
    /// how far its user set its clock back since it gave it (before that import: its maker says so in its journal, and
    /// what it gave before leads as much less), not its greatest stamp; and where its maker stood in for that change
    /// since with one stamped again no later, the restatement is its newest word. Told before its user last set its
    /// clock, a machine stands told while the correction it told of holds and no setting since moved the clock past
    /// the bound. Not where the hostile machine wrote anything, which any machine's stamps or statements may be.
    void checkToldItRunsBehind()
    {
        if (hostileWrites > 0)
            return;
        for (const auto& node : nodes) {
            if (node.hostile || !node.container)
                continue;
            double lastSet = -INFINITY;
            for (const auto& [at, offset] : node.clockSetAt)
                lastSet = std::max(lastSet, at);
            struct Newest {
                double stamp { -INFINITY }, made { -INFINITY }, lead { 0 };
                int event { -1 };
                double given { -INFINITY }; // When its maker gave the stamp: the change made, or stamped again.
                bool restated { false };
            };
            // By import (when), by machine: the last change of that machine's it read then.
            std::map<double, std::map<int, Newest>> lastRead;
            for (const auto& [id, read] : node.readFromMaker) {
                const auto& event = events[id];
                if (event.machine == node.index || !event.stamp || event.stampMachine != nodes[event.machine].name)
                    continue;
                const Newest one { *event.stamp, event.time, *event.stamp - (read + node.offset(read)), id,
                    event.time };
                if (auto& last = lastRead[read][event.machine];
                    one.made > last.made || (one.made == last.made && one.stamp > last.stamp))
                    last = one;
            }
            auto rightThen = [&](const Newest& one) { return std::abs(one.stamp - one.given) <= driftBound; };
            // A change its maker stood in for since, stamped again no later (its clock put right by the crew, or set
            // back by its user), is its maker's word no more: the restatement, read in its journal by `when`, is (of
            // each stamped again, the last given), and its stamp is that clock's reading as it gave it. The mirror
            // takes a writer's newest stamp from the last line standing in for one of its own on, so a machine whose
            // newest word lags this clock keeps it from being judged, as a right clock's beside clocks ahead.
            auto restatedBy = [&](int machine, Newest one, double when) {
                const auto& maker = nodes[machine];
                for (int hops = 0; hops < 16; ++hops) {
                    std::optional<std::pair<double, double>> latest; // Given at, and the stamp.
                    double readAt = 0;
                    for (auto it = node.restatedReadFromMaker.lower_bound({ machine, one.stamp, -INFINITY });
                         it != node.restatedReadFromMaker.end() && std::get<0>(it->first) == machine
                         && std::get<1>(it->first) == one.stamp;
                         ++it) {
                        double stamp = std::get<2>(it->first);
                        if (it->second > when || !(stamp < one.stamp))
                            continue;
                        auto given = maker.givenAt.find(stamp);
                        double at = given != maker.givenAt.end() ? given->second : it->second;
                        if (!latest || std::pair { at, stamp } > *latest) {
                            latest = std::pair { at, stamp };
                            readAt = it->second;
                        }
                    }
                    if (!latest)
                        break;
                    one.given = latest->first;
                    one.stamp = latest->second;
                    one.lead = one.stamp - (readAt + node.offset(readAt));
                    one.restated = true;
                }
                return one;
            };
            // The two that lead this clock least, where they show it runs behind.
            auto agreeing = [&](const std::map<int, Newest>& newest) -> std::optional<std::pair<Newest, Newest>> {
                std::vector<Newest> byLead;
                for (const auto& [machine, one] : newest)
                    byLead.push_back(one);
                std::sort(byLead.begin(), byLead.end(), [](const auto& x, const auto& y) { return x.lead < y.lead; });
                if (byLead[0].lead > 2 * driftBound && byLead[1].lead - byLead[0].lead <= driftBound / 2
                    && rightThen(byLead[0]) && rightThen(byLead[1]))
                    return std::pair { byLead[0], byLead[1] };
                return std::nullopt;
            };
            std::map<int, Newest> last;
            std::optional<std::pair<Newest, Newest>> shown;
            for (const auto& [when, read] : lastRead) {
                for (const auto& [machine, one] : read)
                    if (auto& known = last[machine];
                        one.made > known.made || (one.made == known.made && one.stamp > known.stamp))
                        known = one;
                if (when < lastSet || last.size() < 2)
                    continue;
                // A stamp given before its maker's user set its clock back leads this clock as much less, as the
                // line saying so tells this machine: it is that clock's newest word as set back.
                auto asSetBack = last;
                for (auto& [machine, one] : asSetBack) {
                    one = restatedBy(machine, one, when);
                    one.lead -= setBackSince(nodes[machine], one.stamp, when);
                }
                if (auto byLast = agreeing(asSetBack); byLast && (!shown || byLast->first.lead > shown->first.lead))
                    shown = byLast;
            }
            if (!shown)
                continue;
            auto describe = [&](const Newest& one) {
                return events[one.event].describe()
                    + (one.restated ? fmt::format(", stamped again {:.1f}", one.stamp) : std::string());
            };
            double correction = Reader(node.store).correction();
            // Told before its user last set its clock, it stands told where that telling is in force still (its store
            // keeps the correction it told of) and each setting since moved the clock by no more than the bound: its
            // mirror takes such a setting for drift and keeps the correction, true within the bound, as it tells
            // again of one on past the bound and drops the correction for one back past it.
            auto toldBefore = [&] {
                if (node.toldBehind.empty())
                    return false;
                const auto& last = node.toldBehind.back();
                return last.correction > 0 && std::isinf(last.goneBackAt) && std::abs(last.correction - correction) <= 1
                    && std::all_of(node.clockMovedAt.begin(), node.clockMovedAt.end(), [&](const auto& moved) {
                           return moved.first <= last.when || std::abs(moved.second) <= driftBound;
                       });
            };
            const bool told = toldBefore()
                || std::any_of(node.toldBehind.begin(), node.toldBehind.end(),
                    [&](const auto& one) { return one.when >= lastSet; });
            if (!told || correction < shown->first.lead - 3 * driftBound)
                fail("told it runs behind",
                    fmt::format(
                        "machine {}'s clock runs {:.0f} s off; it read [{}] {:.0f} s and [{}] {:.0f} s past its "
                        "clock, the newest of each machine's, but {} (set on by {:.0f} s)",
                        node.index, node.offset(now), describe(shown->first), shown->first.lead,
                        describe(shown->second), shown->second.lead,
                        told ? "stamps behind the crew's time" : "was never told it runs behind", correction));
        }
    }

    /// Whether an object the hostile machine made, which no machine of the crew changed nor linked to, has no record
    /// in any file of the folder once all is quiet: what only its journal held, lost before every machine read it,
    /// cannot reach the rest. A machine that took it sends nothing of it, as none of it is its change, unless its user
    /// links to it or it held it for a clock ahead and took it once due (it then sends it on whole). A link to it
    /// the hostile machine set, sent on whole with an object held for a clock ahead, carries the identity alone.
    /// Nor does a line no reader can take.
    bool lostWithItsJournal(const std::string& key)
    {
        if (!key.starts_with(hostileKeyPrefix) || eventsByKey.contains(key)
            || std::any_of(events.begin(), events.end(), [&](const Event& event) { return event.value == key; }))
            return false;
        auto identity = key.substr(std::string_view(hostileKeyPrefix).size());
        auto& first = *std::find_if(nodes.begin(), nodes.end(), [](auto& n) { return !n.hostile; });
        std::error_code error;
        auto named = fmt::format(R"("g":"{}")", identity);
        for (fs::directory_iterator it(first.records(), error), end; !error && it != end; it.increment(error)) {
            auto local = readLocal(it->path());
            if (!local || local->link || local->bytes.find(named) == std::string::npos)
                continue;
            // Only a line a reader can take carries it: one that is not JSON (its bytes not UTF-8) carries nothing.
            auto read = store::Journal::read(it->path(), 0);
            if (read.isError())
                return false;
            for (const auto& text : read.value().texts)
                if (text.find(named) != std::string::npos && !Json::parse(text, nullptr, false).is_discarded())
                    return false;
        }
        return true;
    }

    /// Whether a machine holds for later a change of the key's object that a right clock would have taken by now, only
    /// because the hostile machine's statements in two machines' names set its clock back past the true time. It
    /// takes the change once its clock, as corrected, comes to it, and the crew is checked again then; no honest
    /// machine can bring it sooner: a stamp past a machine's clock by more than the bound waits there whoever sends it
    /// on, and its stamper stamps again only what lies past its own clock once the crew tells it of its lead, which a
    /// change made hours before by a fast clock no longer does once the crew has been quiet long enough.
    /// So does a machine whose user set its clock behind and which the crew's stamps have not set on (or not as far):
    /// what the crew stamps lies past its clock, and only stamps of two machines that lead it, agreeing, none lagging,
    /// tell it its clock runs behind, which a quiet crew's stamps, read long after they were made, seldom are. Such a
    /// machine, whose deletion it stamped again below a change it took before (while its clock was right), judges the
    /// deletion against that change only once its clock comes near it, as it would take the change held.
    bool heldForClockForgedBack(const std::string& key, Node& node)
    {
        if (node.hostile || !node.container || !(forgedLeadOf.contains(node.name) || schedule.runsBehind(node.index)))
            return false;
        Reader reader(node.store);
        if (!(node.offset(now) + reader.correction() < -driftBound))
            return false;
        // An object the hostile machine made goes by the identity its key holds.
        std::set<std::string> identities;
        if (key.starts_with(hostileKeyPrefix))
            identities.insert(key.substr(std::string_view(hostileKeyPrefix).size()));
        if (auto found = eventsByKey.find(key); found != eventsByKey.end())
            for (int id : found->second)
                identities.insert(events[id].identity);
        const double clock = now + node.offset(now) + reader.correction();
        return std::any_of(identities.begin(), identities.end(), [&](const std::string& identity) {
            if (identity.empty())
                return false;
            if (reader.holdsDueBy(identity, now))
                return true;
            auto past = reader.latestPastOwnRestatedDeletion(node.name, clock, identity);
            return past && *past <= now + driftBound;
        });
    }

    /// Whether two machines hold an object apart only by fields where one shows none and the other shows what
    /// `excused` allows (given what is shown and whether the first machine shows none).
    template <typename Excused>
    static bool apartOnlyByLinks(const std::map<std::string, std::string>& fieldsA,
        const std::map<std::string, std::string>& fieldsB, const Excused& excused)
    {
        if (fieldsA.size() != fieldsB.size())
            return false;
        for (const auto& [field, value] : fieldsA) {
            auto there = fieldsB.find(field);
            if (there == fieldsB.end())
                return false;
            if (there->second == value)
                continue;
            const auto& shown = value.empty() ? there->second : value;
            if (!(value.empty() || there->second.empty()) || !excused(shown, value.empty()))
                return false;
        }
        return true;
    }

    /// Whether two machines hold an object apart only by links one shows to objects lost with the hostile journal
    /// that the other does not have, and so shows as none.
    bool apartByLinksToLostObjects(const State& stateA, const std::map<std::string, std::string>& fieldsA,
        const State& stateB, const std::map<std::string, std::string>& fieldsB)
    {
        return apartOnlyByLinks(fieldsA, fieldsB, [&](const std::string& shown, bool noneInA) {
            return !(noneInA ? stateA : stateB).contains(shown) && lostWithItsJournal(shown);
        });
    }

    /// Whether two machines hold an object apart only by links one shows to objects the other does not have yet, as
    /// it holds them for its clock set back (`heldForClockForgedBack`), and so shows as none: a new object waits
    /// whole until the newest of its changes comes due, while a link to it, stamped before that, is due already and
    /// shows none until its target comes. Not once what was held came due: the crew is held to all of it then.
    bool apartByLinksToHeldObjects(const State& stateA, const std::map<std::string, std::string>& fieldsA, Node& a,
        const State& stateB, const std::map<std::string, std::string>& fieldsB, Node& b)
    {
        return checkedWhen.empty() && apartOnlyByLinks(fieldsA, fieldsB, [&](const std::string& shown, bool noneInA) {
            return !(noneInA ? stateA : stateB).contains(shown) && heldForClockForgedBack(shown, noneInA ? a : b);
        });
    }

    /// The changes of an object the hostile machine named that a machine holds as the hostile machine's (in its name,
    /// or in one it wrote another machine's in) and no file of the folder carries once all is quiet, by field with
    /// their stamps: what it read in the hostile journal before the hostile machine wrote over it, and took as it read
    /// it. A machine that took them sends nothing of
    /// them, as they are no change of its own, so a machine that read less of that journal before it went cannot
    /// come to hold them. Not so a change stamped far ahead: held for its clock, it goes out whole once due.
    std::map<std::string, double> lostWithHostileLines(Node& node, const std::string& key)
    {
        std::map<std::string, double> lost;
        if (!key.starts_with(hostileKeyPrefix))
            return lost;
        auto identity = key.substr(std::string_view(hostileKeyPrefix).size());
        std::set<std::string> carried;
        auto& first = *std::find_if(nodes.begin(), nodes.end(), [](auto& n) { return !n.hostile; });
        std::error_code error;
        for (fs::directory_iterator it(first.records(), error), end; !error && it != end; it.increment(error))
            for (const auto& stamp : stampsIn(it->path()))
                carried.insert(stamp);
        Reader reader(node.store);
        std::set<std::string> fields(shotFields.begin(), shotFields.end());
        fields.insert(sceneFields.begin(), sceneFields.end());
        for (const auto& field : fields)
            if (auto state = reader.state(identity, field); state
                && (state->machine == hostileNode().name
                    || forgedChangesAs.contains(std::tuple { identity, field, state->stamp, state->machine }))) {
                auto change = carriedChange(identity, field, state->stamp, state->machine);
                if (!carried.contains(change) && !forgedCarried.contains(change) && state->stamp <= now)
                    lost[field] = state->stamp;
            }
        return lost;
    }

    /// Whether two machines hold an object the hostile machine named apart only by what one of them read in the
    /// hostile journal before it was written over: a field one holds of those lines, or the object itself, kept by
    /// such a change later than the deletion the other holds of it.
    bool apartByLostHostileLines(const std::string& key, Node& a, bool inA, Node& b, bool inB,
        const std::map<std::string, std::string>* fieldsA, const std::map<std::string, std::string>* fieldsB)
    {
        if (!key.starts_with(hostileKeyPrefix))
            return false;
        auto lostA = lostWithHostileLines(a, key), lostB = lostWithHostileLines(b, key);
        if (inA && inB) {
            if (fieldsA->size() != fieldsB->size())
                return false;
            for (const auto& [field, value] : *fieldsA)
                if (auto there = fieldsB->find(field); there == fieldsB->end()
                    || (there->second != value && !lostA.contains(field) && !lostB.contains(field)))
                    return false;
            return true;
        }
        auto& lost = inA ? lostA : lostB;
        auto identity = key.substr(std::string_view(hostileKeyPrefix).size());
        Reader other((inA ? b : a).store);
        if (auto deletion = other.state(identity, deletedField))
            return std::any_of(lost.begin(), lost.end(), [&](const auto& one) { return one.second > deletion->stamp; });
        // Nothing of it on the other: what the one holds of it came from those lines alone.
        Reader holder((inA ? a : b).store);
        std::set<std::string> fields(shotFields.begin(), shotFields.end());
        fields.insert(sceneFields.begin(), sceneFields.end());
        return !lost.empty() && std::all_of(fields.begin(), fields.end(), [&](const std::string& field) {
            return lost.contains(field) || !holder.state(identity, field);
        });
    }

    /// Whether two machines give an identity the hostile machine named different kinds only because one of them read
    /// the hostile machine's older claim of it in a line no file of the folder carries once all is quiet. A machine
    /// sends on no claim that is not of its own making (nor of what its user linked to), so one that read less of
    /// that journal before it went holds the identity by the later claim it could read, sent on whole with a record
    /// held for a clock ahead and come due; the one that read the older claim refuses that record. The claim is the
    /// hostile machine's whether it bears its name or one it wrote in another machine's name. A line of the older
    /// kind that claims it later than the other kind's claim (its own claim, or its oldest change) does not bring the
    /// older claim back: a reader of it alone holds the other kind.
    bool kindApartByLostHostileClaim(const std::string& identity, Node& a, Node& b)
    {
        auto kindA = Reader(a.store).kind(identity), kindB = Reader(b.store).kind(identity);
        if (!kindA || !kindB || kindA->entity == kindB->entity)
            return false;
        bool aOlder = kindA->stamp < kindB->stamp || (kindA->stamp == kindB->stamp && kindA->machine < kindB->machine);
        const auto& older = aOlder ? *kindA : *kindB;
        const auto& newer = aOlder ? *kindB : *kindA;
        if (older.machine != hostileNode().name
            && !forgedClaimsAs.contains(std::tuple { identity, older.stamp, older.machine }))
            return false;
        // The claim a record makes: the one it states, or its oldest change.
        auto claimOf = [](const Json& record) -> std::optional<std::pair<double, std::string>> {
            auto stamped = [](const Json& pair, std::size_t at) -> std::optional<std::pair<double, std::string>> {
                if (!pair.is_array() || pair.size() <= at + 1 || !pair[at].is_number() || !pair[at + 1].is_string())
                    return std::nullopt;
                return std::pair { pair[at].get<double>(), pair[at + 1].get<std::string>() };
            };
            if (auto c = record.find("c"); c != record.end() && c->is_array() && c->size() == 2)
                if (auto claim = stamped(*c, 0))
                    return claim;
            std::optional<std::pair<double, std::string>> oldest;
            auto consider = [&](const std::optional<std::pair<double, std::string>>& one) {
                if (one && (!oldest || *one < *oldest))
                    oldest = one;
            };
            if (auto x = record.find("x"); x != record.end())
                consider(stamped(*x, 0));
            if (auto f = record.find("f"); f != record.end() && f->is_object())
                for (const auto& [field, change] : f->items())
                    consider(stamped(change, 1));
            return oldest;
        };
        auto beforeNewer = [&](const std::pair<double, std::string>& claim) {
            return claim.first != newer.stamp ? claim.first < newer.stamp : claim.second < newer.machine;
        };
        auto& first = *std::find_if(nodes.begin(), nodes.end(), [](auto& n) { return !n.hostile; });
        std::error_code error;
        for (fs::directory_iterator it(first.records(), error), end; !error && it != end; it.increment(error)) {
            auto local = readLocal(it->path());
            if (!local || local->link)
                continue;
            auto read = store::Journal::read(it->path(), 0);
            if (read.isError())
                return false;
            for (const auto& text : read.value().texts) {
                auto line = Json::parse(text, nullptr, false);
                if (!line.is_object() || !line.contains("r") || !line["r"].is_array())
                    continue;
                for (const auto& one : line["r"])
                    if (one.is_object() && one.value("g", Json()) == identity && one.value("e", Json()) == older.entity)
                        if (auto claim = claimOf(one); !claim || beforeNewer(*claim))
                            return false;
            }
        }
        return true;
    }

    /// Whether two machines hold an object apart only by links to identities whose kind they hold apart by a lost
    /// claim of the hostile machine's: a link to an identity of another kind shows as none.
    bool apartByLinksToKindsApart(const std::map<std::string, std::string>& fieldsA, Node& a,
        const std::map<std::string, std::string>& fieldsB, Node& b)
    {
        return apartOnlyByLinks(fieldsA, fieldsB, [&](const std::string& shown, bool) {
            return shown.starts_with(hostileKeyPrefix)
                && kindApartByLostHostileClaim(shown.substr(std::string_view(hostileKeyPrefix).size()), a, b);
        });
    }

    /// Whether two machines hold a shot of `tLinesAhead` apart, before its stamp from ahead came due, only by the later
    /// lines below it they show, or one by none of them: a clock behind holds the shot whole once per stamper, the
    /// record from ahead, until that comes due.
    bool apartByLaterLinesBelow(const std::string& key, const std::map<std::string, std::string>* fieldsA,
        const std::map<std::string, std::string>* fieldsB) const
    {
        if (!key.starts_with(hostileKeyPrefix))
            return false;
        auto identity = key.substr(std::string_view(hostileKeyPrefix).size());
        if (std::none_of(tLinesAhead.begin(), tLinesAhead.end(),
                [&](const auto& one) { return one.first == identity && one.second > now; }))
            return false;
        if (!fieldsA || !fieldsB)
            return true;
        if (fieldsA->size() != fieldsB->size())
            return false;
        for (const auto& [field, value] : *fieldsA)
            if (auto there = fieldsB->find(field);
                there == fieldsB->end() || (there->second != value && field != "notes" && field != "take"))
                return false;
        return true;
    }

    void checkConverged(std::vector<State>& states)
    {
        int first = -1;
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (nodes[i].hostile || !nodes[i].container)
                continue;
            if (first < 0) {
                first = int(i);
                continue;
            }
            auto& a = states[first];
            auto& b = states[i];
            std::set<std::string> keys;
            for (auto& [key, fields] : a)
                keys.insert(key);
            for (auto& [key, fields] : b)
                keys.insert(key);
            int told = 0;
            for (const auto& key : keys) {
                auto inA = a.find(key), inB = b.find(key);
                std::string message;
                if ((inA == a.end() || inB == b.end()) && lostWithItsJournal(key))
                    continue;
                if (checkedWhen.empty()
                    && (heldForClockForgedBack(key, nodes[first]) || heldForClockForgedBack(key, nodes[i])))
                    continue;
                if (inA != a.end() && inB != b.end() && inA->second != inB->second
                    && (apartByLinksToLostObjects(a, inA->second, b, inB->second)
                        || apartByLinksToHeldObjects(a, inA->second, nodes[first], b, inB->second, nodes[i])))
                    continue;
                if (checkedWhen.empty()
                    && apartByLaterLinesBelow(
                        key, inA == a.end() ? nullptr : &inA->second, inB == b.end() ? nullptr : &inB->second))
                    continue;
                if (key.starts_with(hostileKeyPrefix)
                    && kindApartByLostHostileClaim(
                        key.substr(std::string_view(hostileKeyPrefix).size()), nodes[first], nodes[i]))
                    continue;
                if (inA != a.end() && inB != b.end() && inA->second != inB->second
                    && apartByLinksToKindsApart(inA->second, nodes[first], inB->second, nodes[i]))
                    continue;
                if ((inA == a.end() || inB == b.end() || inA->second != inB->second)
                    && apartByLostHostileLines(key, nodes[first], inA != a.end(), nodes[i], inB != b.end(),
                        inA == a.end() ? nullptr : &inA->second, inB == b.end() ? nullptr : &inB->second))
                    continue;
                if (inA == a.end() || inB == b.end()) {
                    message = fmt::format("{} is on machine {} but not on machine {}", key,
                        inA == a.end() ? i : std::size_t(first), inA == a.end() ? std::size_t(first) : i);
                } else if (inA->second != inB->second) {
                    for (auto& [field, value] : inA->second)
                        if (inB->second[field] != value)
                            message += fmt::format("{}.{} is \"{}\" on machine {} and \"{}\" on machine {}; ", key,
                                field, value, first, inB->second[field], i);
                }
                if (!message.empty() && told++ < 5)
                    fail("converged", message);
            }
        }
    }

    /// Whether a link a machine set to a scene the hostile machine made (`written`) shows as `shown` because that
    /// scene was given up for an older claim of another kind on its identity and made again with the crew's edits of
    /// it, under the identity every machine gives it: the link follows it there, and is still that machine's link.
    static bool followedTo(const std::string& written, const std::string& shown)
    {
        if (!written.starts_with(hostileKeyPrefix) || !shown.starts_with(hostileKeyPrefix))
            return false;
        auto identity = written.substr(std::string_view(hostileKeyPrefix).size());
        for (int again = 0; again < 4; ++again) {
            identity = store::remadeIdentity(identity, "Scene");
            if (hostileKeyPrefix + identity == shown)
                return true;
        }
        return false;
    }

    /// Whether what a machine holds of a key is a scene (a shot has a take).
    static bool heldAsScene(const State::value_type& held) { return !held.second.contains("take"); }

    /// The scene made again, from an identity given another kind by an older claim, of a hostile key: none, `end`.
    static State::const_iterator remadeScene(const std::string& key, const State& state)
    {
        return std::find_if(state.begin(), state.end(),
            [&](const auto& held) { return heldAsScene(held) && followedTo(key, held.first); });
    }

    /// Whether a link's value names a scene the hostile machine made that no machine holds as a scene (it may hold
    /// the identity as a shot, given it by an older claim), nor one made again from it.
    static bool goneHostileObject(const std::string& linked, const State& state)
    {
        if (!linked.starts_with(hostileKeyPrefix))
            return false;
        if (auto held = state.find(linked); held != state.end() && heldAsScene(*held))
            return false;
        return remadeScene(linked, state) == state.end();
    }

    /// Whether a link to an identity shows as none: no scene holds it (the crew's, under its key, or the hostile
    /// machine's), nor one made again from it.
    bool linkShowsNone(const std::string& target, const State& state) const
    {
        for (const auto& event : events)
            if (event.identity == target) {
                auto held = state.find(event.key);
                return held == state.end() || !heldAsScene(*held);
            }
        return goneHostileObject(hostileKeyPrefix + target, state);
    }

    /// Whether a link to an identity shows as `shown`, a scene's key: the crew's scene of that identity, the hostile
    /// machine's under it, or the one made again from that.
    bool linkShows(const std::string& target, const std::string& shown) const
    {
        if (shown == hostileKeyPrefix + target || followedTo(hostileKeyPrefix + target, shown))
            return true;
        for (const auto& event : events)
            if (event.identity == target)
                return event.key == shown;
        return false;
    }

    void checkNoEditLost(const State& state)
    {
        for (const auto& [key, ids] : eventsByKey) {
            auto present = state.find(key);
            // A scene the hostile machine made, whose identity an older claim gave another kind, comes again with
            // what the crew wrote of it under an identity made from its own: it is judged there, by the scene's
            // changes alone (the crew deletes shots, never scenes).
            bool remade = false;
            if (present == state.end() || !heldAsScene(*present))
                if (auto again = remadeScene(key, state); again != state.end()
                    && std::any_of(ids.begin(), ids.end(), [&](int id) { return events[id].field == "name"; })) {
                    present = again;
                    remade = true;
                }
            std::vector<const Event*> deletions, changes;
            for (int id : ids)
                if (events[id].field != deletedField)
                    changes.push_back(&events[id]);
                else if (!remade)
                    deletions.push_back(&events[id]);
            auto coveredBy = [&](const Event& event, const std::vector<const Event*>& others) -> const Event* {
                for (const auto* other : others)
                    if (protects(*other, event) && !goesDownWithEditBehind(*other, event))
                        return other;
                return nullptr;
            };
            // An object the hostile machine made is its as much as the crew's: it may delete it, and what it gave
            // a field (or the model's default for one it left out) needs no honest writer.
            bool hostileMade = key.starts_with(hostileKeyPrefix);
            std::string identity = hostileMade ? key.substr(std::string_view(hostileKeyPrefix).size()) : std::string();
            for (int id : ids)
                if (!events[id].identity.empty())
                    identity = events[id].identity;
            // A change the hostile machine stamped far ahead, come due, is the later word over every change of the
            // crew's stamped before it that was not made over it (its editor had not read it): as a fast clock's
            // stamp is, of a machine the crew was never told of. With a value, the change gave the field that value;
            // without one, it is any change of the object's fields, over deletions; with no field either, its
            // deletion of the object, over every change of the crew's to the object.
            // So is a link it gave a shot's scene, stamped then: it gave the field the scene its target shows, or
            // none where it shows none.
            auto forgedWins = [&](const std::vector<const Event*>& over, const std::string& field,
                                  const std::optional<std::string>& value) {
                auto forged = forgedValues.find(identity);
                if (forged == forgedValues.end())
                    return false;
                return std::any_of(forged->second.begin(), forged->second.end(), [&](const ForgedValue& one) {
                    const bool deletes = one.field == deletedField;
                    auto gives = [&] {
                        if (!one.link)
                            return one.value == *value;
                        return value->empty() ? linkShowsNone(one.value, state) : linkShows(one.value, *value);
                    };
                    return (value ? one.field == field && gives() : !one.link && deletes == field.empty())
                        && one.stamp <= now && std::all_of(over.begin(), over.end(), [&](const Event* change) {
                               auto read = nodes[change->machine].forgedRead.find(one.carried);
                               bool madeOver
                                   = read != nodes[change->machine].forgedRead.end() && read->second <= change->time;
                               return (!deletes && change->field != field)
                                   || (change->stamp && *change->stamp < one.stamp && !madeOver);
                           });
                });
            };
            if (present == state.end()) {
                if (deletions.empty()) {
                    if (!hostileMade)
                        fail("no edit lost", fmt::format("{} is gone though nobody deleted it", key));
                    continue;
                }
                const Event* witness = nullptr;
                bool allLost = true;
                for (const auto* deletion : deletions)
                    if (auto* by = coveredBy(*deletion, changes))
                        witness = by;
                    else
                        allLost = false;
                if (allLost && !forgedWins(changes, std::string(), std::nullopt))
                    fail("no edit lost",
                        fmt::format(
                            "{} is gone: its edit [{}] came after every deletion of it", key, witness->describe()));
                continue;
            }
            if (!deletions.empty()) {
                bool allLost = true;
                const Event* witness = nullptr;
                const Event* lost = nullptr;
                for (const auto* change : changes)
                    if (auto* by = coveredBy(*change, deletions)) {
                        witness = by;
                        lost = change;
                    } else {
                        allLost = false;
                    }
                // A change the hostile machine made after every deletion brings the object back by the same rule.
                // So does one made before a deletion not made over it: by a maker that had not read it, made
                // before it by no more than `orderedApart` and how far behind the deleting clock still ran (all the
                // way for a clock behind past the bound that no stamps of the crew had set on: stamped below the
                // change, its deletion gives way to it), as `protects` has it of the crew's edits.
                if (auto forged = forgedChanged.find(identity); forged != forgedChanged.end()) {
                    const auto& change = forged->second;
                    auto madeOver = [&](const Event* deletion) {
                        if (deletion->time <= change.time)
                            return false;
                        if (deletion->time - change.time > orderedApart + behindStillWhen(*deletion))
                            return true;
                        const auto& read = nodes[deletion->machine].forgedRead;
                        return std::any_of(change.carried.begin(), change.carried.end(), [&](const std::string& one) {
                            auto found = read.find(one);
                            return found != read.end() && found->second <= deletion->time;
                        });
                    };
                    if (std::none_of(deletions.begin(), deletions.end(), madeOver))
                        allLost = false;
                }
                if (forgedWins(deletions, deletedField, std::nullopt))
                    allLost = false;
                if (allLost && witness)
                    fail("no edit lost",
                        fmt::format("{} is back: its deletion [{}] came after every edit of it, the last [{}]", key,
                            witness->describe(), lost->describe()));
            }
            for (const auto& [field, value] : present->second) {
                std::vector<const Event*> candidates, others;
                for (const auto* change : changes) {
                    if (change->field != field)
                        continue;
                    bool gave = change->value == value || (field == "scene" && followedTo(change->value, value));
                    // A link to a scene the hostile machine made shows none once that scene is gone, as its maker may
                    // delete it (or give its identity to another kind by an older claim): it went with the scene, not
                    // to an earlier edit.
                    if (!gave && field == "scene" && value.empty() && goneHostileObject(change->value, state))
                        continue;
                    (gave ? candidates : others).push_back(change);
                }
                if (candidates.empty()) {
                    if (!hostileMade && !(field == "circled" && value == "0") && !(field == "scene" && value.empty())
                        && !(field == "notes" && value.empty()))
                        fail("no edit lost",
                            fmt::format("{}.{} holds \"{}\", which no machine of the crew wrote", key, field, value));
                    continue;
                }
                const Event* witness = nullptr;
                const Event* lost = nullptr;
                bool allLost = true;
                for (const auto* candidate : candidates)
                    if (auto* by = coveredBy(*candidate, others)) {
                        witness = by;
                        lost = candidate;
                    } else {
                        allLost = false;
                    }
                if (allLost && !forgedWins(changes, field, value))
                    fail("no edit lost",
                        fmt::format("{}.{} holds \"{}\" from [{}]; the later edit [{}] is lost", key, field, value,
                            lost->describe(), witness->describe()));
            }
        }
    }

    /// What a change a journal carries gives a field, as the simulation shows it (a link: each key its target may be
    /// shown by); none where the field holds no such value.
    std::set<std::string> shownValues(const std::string& field, const Json& value) const
    {
        if (field == "scene") {
            if (value.is_null())
                return { std::string() };
            if (!value.is_object() || !value.contains("r") || !value["r"].is_string())
                return {};
            auto target = value["r"].get<std::string>();
            std::set<std::string> shown { hostileKeyPrefix + target };
            if (auto keys = keysOfIdentity.find(target); keys != keysOfIdentity.end())
                shown.insert(keys->second.begin(), keys->second.end());
            return shown;
        }
        if (value.is_boolean())
            return { value.get<bool>() ? "1" : "0" };
        if (value.is_number_integer())
            return { std::to_string(value.get<std::int64_t>()) };
        if (value.is_string())
            return { value.get<std::string>() };
        return {};
    }

    /// A machine journals as its own (under its name, not among what a record says it sends on) only what its user
    /// made on it. Of each field, in the order its journal carries them (as a copy of the folder holds it when a
    /// machine imports, in the rounds that leave the crew quiet too, a line appended there again by another passed
    /// over): a change at the stamp of its user's edit of the field gives what that edit gave; any other (a
    /// restatement, a change stamped again over others', what an object held written whole) gives what the journal's
    /// previous change of its own of the field gave, or, the first the journal carries (one written anew), a value its
    /// user gave the field. A deletion of its own is of an object its user deleted. What the hostile machine wrote in
    /// its name is that machine's word, which it may take and send on. An object made again under an identity derived
    /// from its own (given up for an older claim of another kind) carries its user's edits there, a link followed
    /// there among them. Each version of a journal is judged once, as it is read once.
    void checkOwnChangesAreItsUsers(const Carried& carried, const Node& copy, const Node& writer)
    {
        if (carried.own.empty() || !ownJudged.insert(&carried).second)
            return;
        for (; ownIndexed < events.size(); ++ownIndexed) {
            const auto& event = events[ownIndexed];
            ownGiven[{ event.machine, event.key, event.field }].insert(event.value);
            if (event.identity.empty())
                continue;
            keysOfIdentity[event.identity].insert(event.key);
            for (const auto* kind : { "Scene", "Shot" }) {
                auto again = event.identity;
                for (int times = 0; times < 4; ++times) {
                    again = store::remadeIdentity(again, kind);
                    keysOfIdentity[again].insert(event.key);
                }
            }
        }
        // By identity and field: what the journal's last change of its own gave.
        std::map<std::string, std::optional<Json>> previous;
        for (const auto& own : carried.own) {
            if (own.writer != writer.name)
                continue;
            auto& last = previous[own.identity + "|" + own.field];
            auto before = std::exchange(last, std::optional(own.value));
            if (forgedAsHonest.contains(own.carried))
                continue;
            std::set<std::string> keys { hostileKeyPrefix + own.identity };
            if (auto known = keysOfIdentity.find(own.identity); known != keysOfIdentity.end())
                keys.insert(known->second.begin(), known->second.end());
            const bool deletion = own.field == deletedField;
            auto shown = deletion ? std::set<std::string>() : shownValues(own.field, own.value);
            auto gave = [&](const std::string& value) {
                return deletion || shown.contains(value)
                    || (own.field == "scene" && std::any_of(shown.begin(), shown.end(), [&](const std::string& one) {
                           return followedTo(value, one);
                       }));
            };
            std::string why;
            if (auto edit = eventByStamp.find(own.carried);
                edit != eventByStamp.end() && events[edit->second].machine == writer.index) {
                if (!gave(events[edit->second].value))
                    why = fmt::format("at the stamp of its user's edit [{}]", events[edit->second].describe());
            } else if (!deletion && before) {
                if (*before != own.value)
                    why = fmt::format(
                        "at no stamp of its user's edits, where the journal's change of its own before gave {}",
                        before->dump());
            } else {
                bool made = false;
                std::string madeThere;
                for (const auto& key : keys)
                    if (auto values = ownGiven.find({ writer.index, key, own.field }); values != ownGiven.end())
                        for (const auto& value : values->second) {
                            made = made || gave(value);
                            madeThere += fmt::format("{}\"{}\"", madeThere.empty() ? "" : ", ", value);
                        }
                if (!made)
                    why = deletion ? std::string("though its user never deleted it")
                                   : fmt::format("though its user gave that field {}",
                                       madeThere.empty() ? std::string("nothing") : madeThere);
            }
            if (why.empty() || !ownTold.insert(own.carried + "|" + own.value.dump()).second)
                continue;
            auto key = *keys.rbegin();
            if (auto known = keysOfIdentity.find(own.identity); known != keysOfIdentity.end())
                key = *known->second.begin();
            fail("journals only its user's edits as its own",
                fmt::format("machine {}'s journal ({}machine {}'s copy) names as its own {} stamped {}, {}",
                    writer.index, step < int(schedule.steps.size()) ? fmt::format("at step {}, ", step) : std::string(),
                    copy.index,
                    deletion ? "a deletion of " + key : fmt::format("{}.{} = {}", key, own.field, own.value.dump()),
                    shownTime(own.stamp), why));
        }
    }

    /// A machine whose clock is within the bound stamps its changes near the true time: never further behind than
    /// the bound allows a correction, never further ahead than its clock and a lead it took in within the bound.
    void checkStamps()
    {
        // What the others state of a fast clock is measured after its stamps reached them, so it can only
        // under-state the lead: a correction leaves no machine's own stamp behind the true time, whatever its clock.
        // A clock behind past the bound stamps behind it until the crew's stamps set it on, and then by its clock as
        // set on, which still runs behind by how old those stamps were when read; set on, it stamps no later than a
        // right clock does.
        for (const auto& event : events) {
            if (!event.stamp || event.stampMachine != nodes[event.machine].name)
                continue;
            bool right = std::abs(event.offset) <= driftBound;
            auto setOn = setOnBefore(event);
            bool behindByItsClock = event.offset < -driftBound
                && (!setOn || *event.stamp >= event.time + event.offset + *setOn - 2 * driftBound);
            if (*event.stamp < event.time - 2 * driftBound && !setBackByForgery(event) && !behindByItsClock)
                fail("stamps by its clock",
                    fmt::format("[{}] is stamped {:.0f} s behind the true time, its clock {:+.0f} s off{}",
                        event.describe(), event.time - *event.stamp, event.offset,
                        setOn ? fmt::format(" and set on by {:.0f} s", *setOn) : std::string()));
            else if ((right || event.offset < -driftBound) && *event.stamp > event.time + orderedApart
                && event.time < loneRightClockSince && heardRightClock(event.machine, event.time))
                fail("stamps by its clock",
                    fmt::format("[{}] is stamped {:.0f} s ahead of the true time though its clock is {}",
                        event.describe(), *event.stamp - event.time, right ? "right" : "behind"));
        }
    }

    /// A clock within the bound, or behind, that the crew's stamps set on stamps no further past the true time than
    /// the bound and what the stamps it had read by then showed: it is set on by the lesser lead of two machines'
    /// stamps, each as far past the true time as it lay when read (less, the later it was read after it was given),
    /// so it runs ahead by no more than the second furthest of the others' it read. Two clocks ahead that agree look
    /// to it as the crew's time, and it cannot know better; set on further, its edits would win over later ones. Not
    /// where the hostile machine wrote anything, which any machine's stamps may be.
    void checkSetOnNoFurther()
    {
        if (hostileWrites > 0)
            return;
        for (const auto& event : events) {
            if (!event.stamp || event.stampMachine != nodes[event.machine].name || event.offset > driftBound
                || *event.stamp <= event.time + driftBound)
                continue;
            const auto& node = nodes[event.machine];
            // By machine: the furthest past the true time, as this machine read it, any of that machine's stamps lay
            // that it had read by then.
            std::map<int, double> furthest;
            for (const auto& [id, read] : node.readFromMaker) {
                const auto& other = events[id];
                if (read > event.time || other.machine == node.index || !other.stamp
                    || other.stampMachine != nodes[other.machine].name)
                    continue;
                auto [at, fresh] = furthest.try_emplace(other.machine, *other.stamp - read);
                if (!fresh)
                    at->second = std::max(at->second, *other.stamp - read);
            }
            // So too any other stamp of that machine's own it may have read: a change its maker stamped again (its
            // clock put right by less than it ran ahead), or one in a journal written anew and read from its start
            // sooner than ten minutes after the last such reading. The mirror takes its lead as it takes an edit's.
            for (const auto& [given, read] : node.givenReadFromMaker) {
                const auto& [machine, stamp] = given;
                if (read > event.time || machine == node.index)
                    continue;
                auto [at, fresh] = furthest.try_emplace(machine, stamp - read);
                if (!fresh)
                    at->second = std::max(at->second, stamp - read);
            }
            std::vector<double> leads;
            for (const auto& [machine, ahead] : furthest)
                leads.push_back(ahead);
            std::sort(leads.begin(), leads.end(), std::greater<>());
            // By its own clock or its clock as set on, and past that by no more than the bound (a stamp follows its
            // last one, or one it took in within the bound), and a second for leads kept in whole seconds.
            double shown = leads.size() >= 2 ? std::max(0.0, leads[1]) : 0;
            if (*event.stamp > event.time + std::max(event.offset, shown) + driftBound + 1)
                fail("set on no further than the crew's stamps",
                    fmt::format("[{}] is stamped {:.0f} s ahead of the true time, its clock {:+.0f} s off, though "
                                "the others' stamps it had read lay no more than {:.0f} s ahead of it as it read them, "
                                "past two machines",
                        event.describe(), *event.stamp - event.time, event.offset, shown));
        }
    }

    void checkBounds(Node& node, const State& state)
    {
        Reader reader(node.store);
        // Changes held for a clock ahead, with any still in the table older stores kept them in. A change is held
        // once per object, field and stamper, and a record of an object not come yet once per object and stamper
        // (whole, kept beside the field's own once the object came and the change is read again): a line read again
        // (a copy, a header written anew, a kind refused and claimed again) takes the place of what it held, so what
        // is held is bounded by the changes ever stamped ahead, not by how often they were read.
        // What waits beside a change held (its field's name marked `<`, one of the stamper's changes stamped below
        // the one held, to come due first) is bounded by the same keys, apart: the mirror keeps it beside the change
        // held for its key, not in its place. Each change given up for a later word held too waits beside that, a
        // slot further, each stamped below the one above it: so a key waits beside as many of its stamper's changes
        // as were ever stamped ahead for it (a later line below the one held takes the first slot), not one.
        auto beside = reader.count("orv_mirror_waiting WHERE field LIKE '%<'");
        auto held
            = reader.count("orv_mirror_waiting") + reader.count("orv_mirror_held") - std::max<std::int64_t>(beside, 0);
        auto fields = reader.count("orv_mirror_field");
        auto objectsMapped = reader.count("orv_mirror_object");
        auto reads = reader.count("orv_mirror_read");
        auto outbox = reader.count("orv_mirror_outbox");
        auto kinds = reader.count("orv_mirror_kind");
        auto refused = reader.count("orv_mirror_refused");
        std::set<std::string> heldKeys = forgedAhead;
        // The objects anyone wrote of: the crew's, and those the hostile machine named (it may make objects too).
        std::set<std::string> identities = forgedIdentities;
        // A clock behind past the bound holds what the others stamp by the true time as well, each change once for
        // each journal it is read in (its maker's, and another's that sent it on whole once it came due there).
        const bool behind = schedule.runsBehind(node.index);
        // By key, the stamps its stamper ever gave it ahead (of the object's record, any of its fields').
        std::map<std::string, std::set<double>> stampedAhead;
        auto aheadAt
            = [&](const std::string& identity, const std::string& field, const std::string& stamper, double stamp) {
                  stampedAhead[identity + "|" + field + "|" + stamper].insert(stamp);
                  stampedAhead[identity + "|*|" + stamper].insert(stamp);
              };
        for (const auto& event : events) {
            if (event.identity.empty())
                continue;
            identities.insert(event.identity);
            if (event.stamp && (*event.stamp > event.time + driftBound || behind)) {
                heldKeys.insert(event.identity + "|" + event.field + "|" + event.stampMachine);
                aheadAt(event.identity, event.field, event.stampMachine, *event.stamp);
            }
        }
        for (const auto& [identity, values] : forgedValues)
            for (const auto& value : values) {
                auto stamper = value.carried.substr(value.carried.rfind('|') + 1);
                if (forgedAhead.contains(identity + "|" + value.field + "|" + stamper))
                    aheadAt(identity, value.field, stamper, value.stamp);
            }
        for (const auto& key : std::set<std::string>(heldKeys)) {
            auto identity = key.substr(0, key.find('|'));
            heldKeys.insert(identity + "|*|" + key.substr(key.rfind('|') + 1));
        }
        std::int64_t besideKeys = 0;
        for (const auto& key : heldKeys) {
            auto stamps = stampedAhead.find(key);
            besideKeys
                += std::max<std::int64_t>(1, stamps == stampedAhead.end() ? 0 : std::int64_t(stamps->second.size()));
        }
        if (outbox > 0) // -1: a table this build does not keep.
            fail("bounded",
                fmt::format("machine {} still has {} lines in its outbox once all are quiet", node.index, outbox));
        const auto heldAllowed = std::int64_t(heldKeys.size() * (behind ? nodes.size() : 1));
        if (held > heldAllowed)
            fail("bounded",
                fmt::format("machine {} holds {} changes for later, more than the {} fields and objects ever stamped "
                            "ahead of it, each by its stamper{}",
                    node.index, held, heldAllowed, behind ? " and journal" : ""));
        const auto besideAllowed = besideKeys * std::int64_t(behind ? nodes.size() : 1);
        if (beside > besideAllowed)
            fail("bounded",
                fmt::format("machine {} holds {} changes for later beside others, more than the {} changes of fields "
                            "and objects ever stamped ahead of it, each by its stamper{}",
                    node.index, beside, besideAllowed, behind ? " and journal" : ""));
        if (fields > std::int64_t(identities.size() * (shotFields.size() + 1)))
            fail("bounded",
                fmt::format("machine {} keeps {} field states for {} objects", node.index, fields, identities.size()));
        // A claim of a kind for each object anyone wrote of or the crew holds (an event names its object only once a
        // save has stamped it).
        if (kinds > std::int64_t(identities.size() + state.size()))
            fail("bounded",
                fmt::format("machine {} keeps {} claims of a kind for {} objects written of and {} held", node.index,
                    kinds, identities.size(), state.size()));
        // Each record refused for its kind is kept once, however often its line is read: no more of them than the
        // shortest record ({"g":"<identity>","e":"Shot"}) fits in what the engine brought.
        if (refused > std::int64_t(node.delivered / 40))
            fail("bounded",
                fmt::format("machine {} keeps {} records refused for their kind; the engine brought it {} bytes",
                    node.index, refused, node.delivered));
        if (objectsMapped > std::int64_t(state.size()))
            fail("bounded",
                fmt::format("machine {} maps {} identities for {} objects", node.index, objectsMapped, state.size()));
        std::size_t files = 0;
        std::error_code error;
        for (fs::directory_iterator it(node.records(), error), end; !error && it != end; it.increment(error))
            ++files;
        if (reads > std::int64_t(files + nodes.size() + 32))
            fail("bounded",
                fmt::format(
                    "machine {} keeps where it read {} journals; the folder holds {} files", node.index, reads, files));
        auto journal = node.records() / (node.name + ".journal");
        std::error_code sized;
        auto size = fs::file_size(journal, sized);
        if (!sized && size > (640u << 10) + 2048 * state.size())
            fail("bounded",
                fmt::format("machine {}'s journal holds {} bytes for {} objects", node.index, size, state.size()));
        // What others wrote costs work in proportion.
        std::uint64_t allowed = 4 * node.delivered + importAllowance * std::uint64_t(node.imports) + (1u << 20);
        if (node.readByImports > allowed)
            fail("work in proportion",
                fmt::format("machine {}'s {} imports read {} bytes; the engine brought it {} new bytes", node.index,
                    node.imports, node.readByImports, node.delivered));
    }

    void checkFolder()
    {
        auto& first = *std::find_if(nodes.begin(), nodes.end(), [](auto& n) { return !n.hostile; });
        std::error_code error;
        for (fs::directory_iterator it(first.records(), error), end; !error && it != end; it.increment(error)) {
            auto name = it->path().filename().string();
            if (name.find(".sync-conflict-") == std::string::npos || !name.ends_with(".journal"))
                continue;
            struct stat info { };
            if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
                fail("bounded",
                    fmt::format("the engine's conflict copy {} is still in the folder once all are quiet", name));
        }
        for (auto& node : nodes) {
            if (node.hostile)
                continue;
            if (!isFolder(node.records()))
                fail("records made again",
                    fmt::format("machine {}'s copy has no Records folder once all are quiet", node.index));
        }
    }

    Outcome finish()
    {
        quiesce();
        check();
        if (comeDue()) {
            checkedWhen = "once what was held for a clock ahead came due: ";
            check();
        }
        Outcome outcome;
        outcome.failures = failures;
        for (auto& [invariant, count] : untold)
            outcome.failures.push_back({ invariant, fmt::format("and {} more like these", count) });
        std::uint64_t read = 0, delivered = 0;
        for (auto& node : nodes) {
            read += node.readByImports;
            delivered += node.delivered;
        }
        outcome.summary = fmt::format("{} steps, {} edits, {} saves, {} transfers, {} conflicts, {} kills, {} hostile "
                                      "writes; imports read {} KiB of {} KiB brought",
            schedule.steps.size(), events.size(), saves, transfers, conflicts, kills, hostileWrites, read >> 10,
            delivered >> 10);
        outcome.folderDigest = pf::fnvOffsetBasis;
        for (auto& node : nodes) {
            if (node.hostile)
                continue;
            std::error_code error;
            std::set<fs::path> files; // In order of name: the order a folder lists them in is no part of the run.
            for (fs::directory_iterator it(node.records(), error), end; !error && it != end; it.increment(error))
                files.insert(it->path());
            for (const auto& file : files)
                if (auto local = readLocal(file)) {
                    // A link by where it points within the run's folder, which is made anew for each run.
                    if (local->link)
                        local->bytes = fs::path(local->bytes).lexically_relative(base).string();
                    outcome.folderDigest
                        = pf::fnv1a(local->bytes, pf::fnv1a(file.filename().string(), outcome.folderDigest));
                }
        }
        return outcome;
    }

    /// The invariants of a quiet crew.
    void check()
    {
        std::vector<State> states(nodes.size());
        for (auto& node : nodes) {
            if (node.hostile || !node.container)
                continue;
            std::vector<std::string> duplicates;
            states[node.index] = stateOf(node, duplicates);
            for (auto& key : duplicates)
                fail("converged", fmt::format("machine {} holds {} twice", node.index, key));
        }
        checkConverged(states);
        checkStamps();
        checkToldOfItsClock();
        checkNoClockBlamed();
        checkToldItRunsBehind();
        checkSetOnNoFurther();
        for (auto& node : nodes)
            if (!node.hostile && node.container) {
                checkNoEditLost(states[node.index]);
                break;
            }
        for (auto& node : nodes)
            if (!node.hostile && node.container)
                checkBounds(node, states[node.index]);
        checkFolder();
    }
};

const char* kindName(StepKind kind)
{
    switch (kind) {
    case StepKind::edit:
        return "edit";
    case StepKind::insertShot:
        return "insert-shot";
    case StepKind::insertScene:
        return "insert-scene";
    case StepKind::deleteShot:
        return "delete-shot";
    case StepKind::import:
        return "import";
    case StepKind::engineScan:
        return "engine-scan";
    case StepKind::enginePull:
        return "engine-pull";
    case StepKind::engineDrain:
        return "engine-drain";
    case StepKind::offline:
        return "offline-toggle";
    case StepKind::kill:
        return "kill";
    case StepKind::restart:
        return "restart";
    case StepKind::clock:
        return "clock";
    case StepKind::folder:
        return "folder";
    case StepKind::hostile:
        return "hostile";
    }
    return "?";
}

}

Features Features::parse(const std::string& text)
{
    Features features = text.starts_with("honest") ? honest() : all();
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        if (part.size() < 2 || (part[0] != '+' && part[0] != '-'))
            continue;
        bool on = part[0] == '+';
        auto name = part.substr(1);
        if (name == "fast")
            features.fastClock = on;
        else if (name == "hostile")
            features.hostile = on;
        else if (name == "folders")
            features.folderFaults = on;
        else if (name == "kills")
            features.kills = on;
        else if (name == "backdate")
            features.backdates = on;
        else if (name == "near")
            features.nearClock = on;
        else if (name == "twofast")
            features.twoFast = on;
        else if (name == "behind")
            features.behind = on;
        else if (name == "tlines")
            features.tLines = on;
    }
    return features;
}

std::string Features::describe() const
{
    if (*this == all())
        return "all";
    std::string text = "honest";
    if (fastClock)
        text += ",+fast";
    if (hostile)
        text += ",+hostile";
    if (!folderFaults)
        text += ",-folders";
    if (!kills)
        text += ",-kills";
    if (backdates)
        text += ",+backdate";
    if (nearClock)
        text += ",+near";
    if (twoFast)
        text += ",+twofast";
    if (behind)
        text += ",+behind";
    if (tLines)
        text += ",+tlines";
    return text;
}

std::string Step::describe(bool nearClock, const char* ahead) const
{
    std::string what;
    switch (kind) {
    case StepKind::kill:
        what = std::array<const char*, 3> { " plainly", " between a save and its line", " in its line" }[a % 3];
        break;
    case StepKind::clock:
        what = std::array<const char*, 4> { " put right", " off within the bound",
            ahead           ? ahead
                : nearClock ? " minutes ahead"
                            : " two hours ahead",
            " set back a little" }[a % 4];
        break;
    case StepKind::folder:
        what = std::array<const char*, 6> { " Records removed", " Records read-only", " Records a link outside",
            " synced folder gone", " put back", " put back" }[a % 6];
        break;
    case StepKind::hostile:
        what = std::array<const char*, hostileForms> { " garbage", " a huge line", " a line that never ends",
            " own header anew", " another's header anew", " another's journal copied", " a line in another's journal",
            " changes stamped far ahead", " a link for a journal", " another's journal removed",
            " another's journal emptied", " conflict copies of its own", " odd stamps", " identities of another kind",
            " a journal that renames itself", " a forged conflict copy of another's",
            " bytes that are not UTF-8" }[b % hostileForms];
        break;
    default:
        break;
    }
    if (follows)
        what += " of what the fast machine last changed";
    return fmt::format("+{:.0f}s {} m{} a={} b={}{}", dt, kindName(kind), machine, a, b, what);
}

std::string Schedule::describe() const
{
    std::string text
        = fmt::format("seed {} features {} hostile {}\n", seed, features.describe(), hostile ? "yes" : "no");
    if (features.behind)
        text += fmt::format(
            "  machine {} runs behind by {}\n", machines.size() - 1, behindMinutes ? "minutes" : "hours");
    for (std::size_t i = 0; i < machines.size(); ++i)
        text += fmt::format("  machine {}: clock {:+.1f} s, drift {:+.2g}\n", i, machines[i].offset, machines[i].drift);
    for (std::size_t i = 0; i < steps.size(); ++i)
        text += fmt::format("  {:3}: {}\n", i, describe(steps[i]));
    return text;
}

std::string Schedule::describe(const Step& step) const
{
    if (features.tLines && step.kind == StepKind::hostile && (step.b / hostileForms) % 2 == 0)
        return fmt::format("+{:.0f}s hostile m{} a={} b={} a shot far ahead and later lines of its own below it",
            step.dt, step.machine, step.a, step.b);
    if (features.twoFast && step.machine == 1)
        return step.describe(false, secondMinutes ? " minutes ahead" : " an hour ahead");
    if (runsBehind(step.machine))
        return step.describe(false, behindMinutes ? " minutes behind" : " hours behind");
    return step.describe(features.nearClock);
}

bool Schedule::runsAhead(int machine) const
{
    return (machine == 0 && (features.fastClock || features.nearClock || features.twoFast))
        || (machine == 1 && features.twoFast);
}

bool Schedule::runsBehind(int machine) const
{
    return features.behind && machine == int(machines.size()) - 1;
}

std::string Outcome::describe() const
{
    std::string text;
    for (const auto& failure : failures)
        text += "[" + failure.invariant + "] " + failure.message + "\n";
    return text;
}

namespace {

/// After a change of the fast machine's whose lead is minutes, now and then, the orders that lead reaches: two others
/// read the change while they hold it and state its lead, the machine hears them and goes offline before what it
/// stamps again gets out, a right clock that read nothing of the change changes the same later (before the change
/// comes due or after), the two read that and take the fast machine's change once due, the editor (and another that
/// read neither) reads it once due, and the machine comes back. Each step may be left out, so the machine also hears
/// late or not at all, or stays offline.
void nearSpell(Schedule& schedule, SplitMix& random, const Step& change)
{
    if (change.machine != 0 || (change.kind != StepKind::edit && change.kind != StepKind::deleteShot)
        || !random.chance(0.5))
        return;
    // What the schedule so far makes of the fast machine: whether it is online, and how far ahead its clock runs (as
    // set at the start and by its clock's settings, without its drift).
    bool online = true;
    double lead = schedule.machines[0].offset;
    for (const auto& step : schedule.steps) {
        if (step.machine != 0)
            continue;
        if (step.kind == StepKind::offline)
            online = !online;
        else if (step.kind == StepKind::clock)
            lead = std::array<double, 4> { 0, double(step.b % 41) - 20,
                nearLeadLeast + double(step.b % std::uint64_t(nearLeadMost - nearLeadLeast)),
                lead - double(step.b % 4) }[step.a % 4];
    }
    int others = int(schedule.machines.size()) - 1;
    int first = 1 + int(random.below(others));
    int second = 1 + (first + int(random.below(others - 1))) % others;
    // The right clock's editor reads nothing of the change first, where the crew is large enough: an edit made where
    // the change was held is made over it.
    int editor = 1 + int(random.below(others));
    while (others >= 3 && (editor == first || editor == second))
        editor = 1 + editor % others;
    // And one that reads nothing of either before the change is due, where there is one.
    int late = editor;
    while (others >= 4 && (late == first || late == second || late == editor))
        late = 1 + late % others;
    double since = 0;
    double waiting = 0; // Time that passes before the next step, whichever it is.
    auto add = [&](StepKind kind, int machine, double low, double high) -> Step* {
        Step step;
        step.kind = kind;
        step.machine = machine;
        step.a = random.next() >> 16;
        step.b = random.next() >> 16;
        step.dt = random.between(low, high);
        if (!random.chance(0.9))
            return nullptr;
        if (kind == StepKind::offline)
            online = !online;
        step.dt += std::exchange(waiting, 0.0);
        since += step.dt;
        schedule.steps.push_back(step);
        return &schedule.steps.back();
    };
    for (int reader : { first, second }) {
        add(StepKind::engineDrain, reader, 1, 20);
        add(StepKind::import, reader, 1, 20);
    }
    add(StepKind::engineDrain, 0, 1, 20);
    add(StepKind::import, 0, 1, 20);
    if (online)
        add(StepKind::offline, 0, 1, 10);
    double due = std::max(lead, nearLeadLeast);
    double at = random.chance(0.75) ? random.between(3 * 60, std::max(3 * 60 + 10.0, due - 20)) : due + 30;
    if (auto* later = add(StepKind::edit, editor, std::max(1.0, at - since), std::max(1.0, at - since) + 10))
        later->follows = true;
    for (int reader : { first, second }) {
        add(StepKind::engineDrain, reader, 1, 20);
        add(StepKind::import, reader, 1, 20);
    }
    // Once the change is due the readers take it, and the editor (where it read nothing of it) reads it first then.
    waiting = std::max(0.0, due + 10 - since);
    add(StepKind::import, first, 1, 30);
    add(StepKind::import, second, 1, 30);
    for (int reader : std::set<int> { editor, late }) {
        add(StepKind::engineDrain, reader, 1, 20);
        add(StepKind::import, reader, 1, 20);
    }
    if (!online)
        add(StepKind::offline, 0, 10, 300);
}

}

Schedule makeSchedule(std::uint64_t seed, Features features, int length)
{
    SplitMix random(seed);
    Schedule schedule;
    schedule.seed = seed;
    schedule.features = features;
    int machines = 3 + int(random.below(3));
    for (int i = 0; i < machines; ++i) {
        MachineSetup setup;
        setup.offset = random.between(-20, 20);
        setup.drift = random.between(-2e-4, 2e-4);
        schedule.machines.push_back(setup);
    }
    // Where its lead is minutes the fast machine is there whether or not the other features are, most often ahead
    // from the start.
    const bool fastMachine = features.fastClock || features.nearClock || features.twoFast;
    if (features.nearClock) {
        if (random.chance(0.8))
            schedule.machines[0].offset = random.between(nearLeadLeast, nearLeadMost);
    } else if ((features.fastClock || features.twoFast) && random.chance(0.6)) {
        schedule.machines[0].offset = 7200 + random.between(-300, 300);
    }
    // A second fast machine, ahead from the start as often, by minutes or by an hour.
    if (features.twoFast) {
        schedule.secondMinutes = features.nearClock || random.chance(0.5);
        if (random.chance(0.6))
            schedule.machines[1].offset = schedule.secondMinutes ? random.between(nearLeadLeast, nearLeadMost)
                                                                 : secondHoursLead + random.between(-300, 300);
    }
    // The last machine's clock, behind from the start as often, by minutes or by hours.
    if (features.behind) {
        schedule.behindMinutes = random.chance(0.5);
        if (random.chance(0.6))
            schedule.machines.back().offset = schedule.behindMinutes
                ? -random.between(nearLeadLeast, nearLeadMost)
                : -random.between(behindHoursLeast, behindHoursMost);
    }
    schedule.hostile = features.hostile && random.chance(0.8);
    int steps = length > 0 ? length : 60 + int(random.below(120));
    std::vector<int> down(machines, -1);
    for (int i = 0; i < steps; ++i) {
        Step step;
        step.machine = int(random.below(machines));
        step.a = random.next() >> 16;
        step.b = random.next() >> 16;
        step.dt = random.chance(0.05) ? random.between(600, 2400) : random.between(0.5, 90);
        double p = random.between(0, 100);
        auto pick = [&](double& left, double weight) {
            left -= weight;
            return left < 0;
        };
        if (pick(p, 26))
            step.kind = StepKind::edit;
        else if (pick(p, 6))
            step.kind = StepKind::insertShot;
        else if (pick(p, 2))
            step.kind = StepKind::insertScene;
        else if (pick(p, 3))
            step.kind = StepKind::deleteShot;
        else if (pick(p, 14))
            step.kind = StepKind::import;
        else if (pick(p, 14))
            step.kind = StepKind::engineScan;
        else if (pick(p, 12))
            step.kind = StepKind::enginePull;
        else if (pick(p, 6))
            step.kind = StepKind::engineDrain;
        else if (pick(p, 4))
            step.kind = StepKind::offline;
        else if (pick(p, features.kills ? 3 : 0))
            step.kind = StepKind::kill;
        else if (pick(p, 2))
            step.kind = StepKind::clock;
        else if (pick(p, features.folderFaults ? 2 : 0))
            step.kind = StepKind::folder;
        else if (schedule.hostile)
            step.kind = StepKind::hostile;
        else
            step.kind = StepKind::import;
        if (step.kind == StepKind::clock && step.a % 4 == 2 && !schedule.runsBehind(step.machine)
            && (!fastMachine || (features.twoFast && !schedule.runsAhead(step.machine))))
            step.a += 1;
        if (features.nearClock) {
            // The fast machine hears late of its lead: it seldom imports and often goes offline (its copy out of the
            // engine's reach for a spell), while the others import the more often.
            if (step.kind == StepKind::import && step.machine == 0 && random.chance(0.8))
                step.machine = 1 + int(random.below(machines - 1));
            if (step.kind == StepKind::offline && step.machine != 0 && random.chance(0.6))
                step.machine = 0;
        }
        if (step.kind == StepKind::kill)
            down[step.machine] = i + 1 + int(random.below(8));
        schedule.steps.push_back(step);
        if (features.nearClock)
            nearSpell(schedule, random, step);
        // Clock steps are rare, and the machine behind is one of several: now and then its user sets it behind or
        // puts it right.
        if (features.behind && random.chance(0.03)) {
            Step clock;
            clock.kind = StepKind::clock;
            clock.machine = machines - 1;
            clock.a = random.chance(0.5) ? 2 : 0;
            clock.b = random.next() >> 16;
            clock.dt = random.between(0.5, 90);
            schedule.steps.push_back(clock);
        }
        for (int m = 0; m < machines; ++m)
            if (down[m] == i) {
                Step restart;
                restart.kind = StepKind::restart;
                restart.machine = m;
                restart.dt = random.between(1, 30);
                schedule.steps.push_back(restart);
                down[m] = -1;
            }
    }
    return schedule;
}

Outcome run(const Schedule& schedule)
{
    auto previousHome
        = std::getenv("ORVANE_HOME") ? std::optional<std::string>(std::getenv("ORVANE_HOME")) : std::nullopt;
    // The identities the stores make (of objects, journals, machines) come from the seed too: which of two sorts
    // first can decide what a pass meets first, and a seed must replay exactly.
    pf::ScopedRandomSequence identities(schedule.seed ^ 0x1de9717135eedull);
    Simulation simulation(schedule);
    Outcome outcome;
    try {
        simulation.setUp();
        for (std::size_t i = 0; i < schedule.steps.size(); ++i) {
            simulation.step = int(i);
            simulation.runStep(schedule.steps[i]);
            simulation.watch();
        }
        simulation.step = int(schedule.steps.size());
        outcome = simulation.finish();
    } catch (const std::exception& error) {
        outcome.failures.push_back({ "no crash", std::string("the simulation threw: ") + error.what() });
    }
    simulation.tearDown();
    if (previousHome)
        ::setenv("ORVANE_HOME", previousHome->c_str(), 1);
    else
        ::unsetenv("ORVANE_HOME");
    return outcome;
}

Schedule select(const Schedule& schedule, const std::vector<int>& keep)
{
    Schedule chosen = schedule;
    chosen.steps.clear();
    chosen.kept.clear();
    double dt = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < schedule.steps.size(); ++i) {
        dt += schedule.steps[i].dt;
        if (next < keep.size() && keep[next] == int(i)) {
            // Time that passed in the dropped steps still passes.
            chosen.steps.push_back(schedule.steps[i]);
            chosen.steps.back().dt = dt;
            dt = 0;
            ++next;
            // A schedule cut from a cut keeps the seed's own steps, so that its replay names them.
            chosen.kept.push_back(schedule.kept.empty() ? int(i) : schedule.kept[i]);
        }
    }
    return chosen;
}

Schedule shrink(const Schedule& schedule, const std::string& invariant, int budget)
{
    auto breaks = [&](const std::vector<int>& keep) {
        auto outcome = run(select(schedule, keep));
        return std::any_of(outcome.failures.begin(), outcome.failures.end(),
            [&](const Failure& failure) { return failure.invariant == invariant; });
    };
    std::vector<int> best;
    for (std::size_t i = 0; i < schedule.steps.size(); ++i)
        best.push_back(int(i));
    std::size_t chunk = std::max<std::size_t>(1, best.size() / 2);
    while (budget > 0 && !best.empty()) {
        bool dropped = false;
        for (std::size_t start = 0; start < best.size() && budget > 0;) {
            auto candidate = best;
            auto end = std::min(best.size(), start + chunk);
            candidate.erase(candidate.begin() + long(start), candidate.begin() + long(end));
            --budget;
            if (breaks(candidate)) {
                best = std::move(candidate);
                dropped = true;
            } else {
                start = end;
            }
        }
        if (!dropped) {
            if (chunk == 1)
                break;
            chunk = std::max<std::size_t>(1, chunk / 2);
        }
    }
    return select(schedule, best);
}

std::string replayCommand(const Schedule& schedule)
{
    std::string keep;
    for (int i : schedule.kept)
        keep += (keep.empty() ? "" : ",") + std::to_string(i);
    return fmt::format("crew_soak --seed {} --features {}{}{} --verbose", schedule.seed, schedule.features.describe(),
        keep.empty() ? "" : " --keep ", keep);
}

}
