#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "platform/store/Journal.h"
#include "platform/store/MirrorInternal.h"
#include "platform/store/Model.h"

#include "platform/core/Environment.h"
#include "platform/core/MachineIdentity.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/ProcessFiles.h"
#include "platform/core/Utf8.h"
#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/ManualRunLoop.h"
#include "tests/support/TempHome.h"
#include "tests/support/Wait.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <linux/fs.h>
#include <numeric>
#include <set>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string hostNameForTest()
{
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return name;
}

/// One machine of a crew: its own store file, mirrored through the shared folder under its own name.
struct Machine {
    Machine(const std::filesystem::path& cloud, const std::filesystem::path& storeFile, const std::string& name,
        std::function<double()> clock = {}, std::function<double()> sinceBoot = {})
    {
        store::ScopedCloudEnvironment environment(std::make_shared<store::FolderCloudEnvironment>(cloud, name));
        store::ContainerOptions options;
        options.mirroring = store::CloudMirroring { "iCloud.test.Lenses", store::CloudDatabaseScope::privateScope,
            std::move(clock), std::move(sinceBoot) };
        container = test::openLensStore(storeFile, options);
    }
    store::Context& context() { return *container->viewContext(); }
    std::vector<std::shared_ptr<store::Object>> lenses()
    {
        return context().fetch(store::FetchRequest("Lens")).value();
    }
    std::shared_ptr<store::Object> onlyLens()
    {
        auto all = lenses();
        return all.size() == 1 ? all.front() : nullptr;
    }
    std::shared_ptr<store::Container> container;
};

struct Crew : ::testing::Test {
    test::TempHome home;
    std::filesystem::path cloud = home.path() / "Synced";
    std::filesystem::path records = cloud / "iCloud.test.Lenses" / "Records";
    std::vector<std::string> notices;
    std::vector<std::string> failures;
    pf::ObserverToken noticesHeard = pf::NotificationCenter::defaultCenter().addObserver(
        store::MirrorEvent::notification, [this](const pf::Notification& note) {
            if (auto* event = note.userInfoValue<store::MirrorEvent>(store::MirrorEvent::userInfoKey)) {
                if (event->notice)
                    notices.push_back(*event->notice);
                if (event->cloudErrorCode)
                    failures.push_back(event->error ? event->error->message : "a failure");
            }
        });
    /// Whether a notice told since the first `from` holds the words.
    bool told(const std::string& part, std::size_t from = 0) const
    {
        return std::any_of(notices.begin() + std::ptrdiff_t(std::min(from, notices.size())), notices.end(),
            [&](const std::string& notice) { return notice.find(part) != std::string::npos; });
    }
    void SetUp() override { std::filesystem::create_directories(cloud); }
    std::unique_ptr<Machine> machine(
        const std::string& name, std::function<double()> clock = {}, std::function<double()> sinceBoot = {})
    {
        return std::make_unique<Machine>(
            cloud, home.path() / (name + ".sqlite"), name, std::move(clock), std::move(sinceBoot));
    }
    /// Removes the store of the machine named, with its write-ahead files, as if that machine never ran here.
    void removeStoreOf(const std::string& name)
    {
        for (const char* ending : { ".sqlite", ".sqlite-wal", ".sqlite-shm" })
            std::filesystem::remove(home.path() / (name + ending));
    }
    /// How many rows a table of a machine's store holds, read through a connection of its own.
    std::int64_t rowsIn(const std::string& name, const std::string& table)
    {
        sqlite3* db = nullptr;
        std::int64_t rows = -1;
        if (sqlite3_open_v2((home.path() / (name + ".sqlite")).c_str(), &db, SQLITE_OPEN_READONLY, nullptr)
            == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &statement, nullptr) == SQLITE_OK
                && sqlite3_step(statement) == SQLITE_ROW)
                rows = sqlite3_column_int64(statement, 0);
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return rows;
    }
    /// The bytes this process has read so far, from any file.
    static long long bytesRead()
    {
        auto io = pf::processIo();
        if (io.isError()) {
            ADD_FAILURE() << "the bytes read cannot be counted: " << io.error();
            return 0;
        }
        return static_cast<long long>(io.value().readBytes);
    }
    bool hasIndex(const std::string& name, const std::string& index)
    {
        return rowsIn(name, "sqlite_master WHERE type = 'index' AND name = '" + index + "'") == 1;
    }
    /// A journal as another machine (or anyone who can write in the folder) left it.
    void writeJournal(const std::string& name, const std::vector<std::string>& lines)
    {
        std::ofstream out(records / name, std::ios::binary | std::ios::trunc);
        for (const auto& line : lines)
            out << store::Journal::frame(line);
    }
    /// The identity machine `name`'s journal gives the first record of that entity.
    std::string identityOf(const std::string& name, const std::string& entity)
    {
        auto read = store::Journal::read(records / (name + ".journal"), 0).value();
        for (const auto& text : read.texts) {
            auto line = nlohmann::json::parse(text);
            if (line.contains("r"))
                for (const auto& record : line["r"])
                    if (record.value("e", "") == entity)
                        return record["g"].get<std::string>();
        }
        ADD_FAILURE() << "no " << entity << " in " << name << "'s journal";
        return {};
    }
    /// Y's lines claiming an identity as a lens at `stamp`, before a maker's claim of it, each with the series a lens
    /// checked later then shows.
    struct OlderLensClaim {
        const char* what;
        std::string older;
        std::string series;
    };
    static std::vector<OlderLensClaim> olderLensClaims(const std::string& identity, const std::string& stamp)
    {
        return {
            { "an older lens",
                fmt::format(
                    R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"series":["Ultra",{},"y"]}}}}]}})", identity, stamp),
                "Ultra" },
            { "an older deletion of the lens, which the check outlives",
                fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","x":[{},"y"]}}]}})", identity, stamp), "" },
        };
    }
    /// A journal of z (of a new generation each time) naming a lens by its series and focal length alone.
    void writePartialLens(const std::string& name, const std::string& identity, const std::string& series, double stamp)
    {
        static int generation = 0;
        writeJournal(name,
            { fmt::format(R"({{"h":{{"g":"{:032x}","m":"z","n":"Cart","b":0}}}})", ++generation),
                line(record(identity, "Lens",
                    field("series", nlohmann::json(series).dump(), fmt::format("{:.6f}", stamp)) + ","
                        + field("mm", R"({"f":35.0})", fmt::format("{:.6f}", stamp)))) });
    }
    static std::string line(const std::string& records) { return R"({"m":"z","r":[)" + records + "]}"; }
    using Folder = std::map<std::string, std::vector<std::string>>; // Journal to its lines.
    /// How one machine reads a copy of the folder of its own: the folder as it was at each read, in order.
    struct Reads {
        std::vector<Folder> folders;
        bool startedAgain { false }; // The program started again before each read after the first.
    };
    /// Machines b, c, ..., each with its copy of the folder under `root`, each reading it as its `reads` say, by the
    /// clock given (none: the true time).
    static std::vector<std::unique_ptr<Machine>> readEach(
        const std::filesystem::path& root, const std::vector<Reads>& reads, const std::function<double()>& clock = {})
    {
        std::vector<std::unique_ptr<Machine>> machines;
        for (std::size_t i = 0; i < reads.size(); ++i) {
            auto folder = root / std::to_string(i) / "Synced";
            std::filesystem::create_directories(folder / "iCloud.test.Lenses" / "Records");
            auto open = [&] {
                return std::make_unique<Machine>(
                    folder, root / (std::to_string(i) + ".sqlite"), std::string(1, char('b' + i)), clock);
            };
            machines.push_back(open());
            for (const auto& seen : reads[i].folders) {
                if (reads[i].startedAgain && &seen != &reads[i].folders.front()) {
                    machines.back().reset();
                    machines.back() = open();
                }
                for (const auto& [name, lines] : seen) {
                    std::ofstream out(
                        folder / "iCloud.test.Lenses" / "Records" / name, std::ios::binary | std::ios::trunc);
                    for (const auto& text : lines)
                        out << store::Journal::frame(text);
                }
                machines.back()->container->importMirroredChanges();
            }
        }
        return machines;
    }
    /// Every order of the lines (journal and line) that keeps each journal's own, after z's line `made` (or the line
    /// in the journal named): read a line a pass, with and without the program started again between reads, and all
    /// in one pass; with the name of each.
    static std::pair<std::vector<Reads>, std::vector<std::string>> readsInEveryOrder(const std::string& made,
        const std::vector<std::pair<std::string, std::string>>& lines, const std::string& madeIn = "z.journal")
    {
        std::vector<std::size_t> order(lines.size());
        std::iota(order.begin(), order.end(), 0);
        std::vector<Reads> reads;
        std::vector<std::string> named;
        do {
            std::map<std::string, std::size_t> lastOf;
            bool inOrder = true;
            for (auto i : order) {
                auto [last, added] = lastOf.try_emplace(lines[i].first, i);
                inOrder = inOrder && (added || last->second < i);
                last->second = i;
            }
            if (!inOrder)
                continue;
            for (bool startedAgain : { false, true }) {
                Folder folder { { madeIn, { made } } };
                Reads read { { folder }, startedAgain };
                std::string what;
                for (auto i : order) {
                    folder[lines[i].first].push_back(lines[i].second);
                    read.folders.push_back(folder);
                    what += std::to_string(i);
                }
                reads.push_back(std::move(read));
                named.push_back(what + (startedAgain ? ", started again" : ""));
            }
        } while (std::next_permutation(order.begin(), order.end()));
        reads.push_back({ { reads.front().folders.back() }, false });
        named.push_back("all in one pass");
        return { std::move(reads), std::move(named) };
    }
    /// Reads the lines in every order `readsInEveryOrder` gives, a score of readers at a time (named b to u: none
    /// shares its name with a writer), each with its folder under `root`, and expects each to hold one lens of the
    /// focal length (none: no lens at all) after its reads, and still after another pass over the same folder. Where
    /// a clock is given, the readers go by it, and `later` moves it on once all have read, before they are judged.
    static void expectEveryOrderHolds(const std::filesystem::path& root, const std::string& made,
        const std::vector<std::pair<std::string, std::string>>& lines, std::optional<double> mm,
        const std::function<double()>& clock = {}, const std::function<void()>& later = {})
    {
        auto [reads, named] = readsInEveryOrder(made, lines);
        expectEachReadHolds(root, reads, named, mm, clock, later);
    }
    /// As `expectEveryOrderHolds`, of the reads given, each with its name.
    static void expectEachReadHolds(const std::filesystem::path& root, const std::vector<Reads>& reads,
        const std::vector<std::string>& named, std::optional<double> mm, const std::function<double()>& clock = {},
        const std::function<void()>& later = {})
    {
        for (std::size_t from = 0; from < reads.size(); from += 20) {
            std::vector<Reads> some(
                reads.begin() + long(from), reads.begin() + long(std::min(reads.size(), from + 20)));
            auto machines = readEach(root / std::to_string(from), some, clock);
            if (later) {
                later();
                for (auto& machine : machines)
                    machine->container->importMirroredChanges();
            }
            for (std::size_t i = 0; i < machines.size(); ++i) {
                SCOPED_TRACE("lines read in the order " + named[from + i]);
                for (int pass = 0; pass < 2; ++pass) {
                    if (!mm) {
                        EXPECT_TRUE(machines[i]->lenses().empty());
                    } else {
                        auto lens = machines[i]->onlyLens();
                        ASSERT_TRUE(lens);
                        EXPECT_DOUBLE_EQ(lens->real("mm"), *mm);
                    }
                    machines[i]->container->importMirroredChanges();
                }
            }
        }
    }
    /// Lines of one lens read by a score of machines in every order (`expectEveryOrderHolds`), and the focal length
    /// of the one lens each then holds (none: no lens at all).
    struct LensCase {
        const char* what;
        std::vector<std::pair<std::string, std::string>> lines; // Journal and line, each journal's in its order.
        std::optional<double> mm;
    };
    /// Expects each case to hold whatever order its lines are read in after `made`, with its folders under `root`.
    static void expectEachCaseHolds(
        const std::filesystem::path& root, const std::string& made, const std::vector<LensCase>& cases)
    {
        for (std::size_t c = 0; c < cases.size(); ++c) {
            SCOPED_TRACE(cases[c].what);
            expectEveryOrderHolds(root / std::to_string(c), made, cases[c].lines, cases[c].mm);
        }
    }
    /// Lines of one lens's focal length, each in the journal of the machine it names, stamped at seconds from a
    /// thousand seconds before `base`: z's line that makes the lens, edits, deletions, and either stamped again.
    struct LensLines {
        std::string lensId;
        double base;
        std::string at(double seconds) const { return fmt::format("{:.6f}", base - 1000 + seconds); }
        std::string made() const
        {
            return fmt::format(R"({{"m":"z","r":[{}]}})", record(lensId, "Lens", keptLensFields(at(0))));
        }
        /// The machine's edit of the focal length, standing in for its stamp at `replaces` where given, made after
        /// its clock was put right, following its stamp at `follows`, where given, and made over another's change
        /// (its maker and stamp) alone, where given, as a restatement fallen below the change it overwrote is.
        std::pair<std::string, std::string> mm(const std::string& machine, double value, double seconds,
            std::optional<double> replaces = {}, std::optional<double> follows = {},
            const std::optional<std::pair<std::string, double>>& overAlone = {}) const
        {
            std::string restates = (follows ? fmt::format(R"(,"a":{{"mm":{}}})", at(*follows)) : "")
                + (replaces ? fmt::format(R"(,"w":{{"mm":{}}})", at(*replaces)) : "")
                + (overAlone ? fmt::format(R"(,"o":{{"mm":[{1},"{0}"]}},"v":{{"mm":{{"={0}":{1}}}}})", overAlone->first,
                       at(overAlone->second))
                             : "");
            return { machine + ".journal",
                fmt::format(
                    R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens","f":{{"mm":[{{"f":{2:.1f}}},{3},"{0}"]}}{4}}}]}})",
                    machine, lensId, value, at(seconds), restates) };
        }
        /// The machine's deletion of the lens, standing in for its deletion at `replaces` where given.
        std::pair<std::string, std::string> deletes(
            const std::string& machine, double seconds, std::optional<double> replaces = {}) const
        {
            std::string restates = replaces ? fmt::format(R"("w":{{"$deleted":{}}},)", at(*replaces)) : "";
            return { machine + ".journal",
                fmt::format(R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens",{2}"x":[{3},"{0}"]}}]}})", machine, lensId,
                    restates, at(seconds)) };
        }
    };
    /// That every machine holds one lens, of the focal length.
    static void expectLensOfOnEach(const std::vector<std::unique_ptr<Machine>>& machines, double mm)
    {
        for (std::size_t i = 0; i < machines.size(); ++i) {
            auto lens = machines[i]->onlyLens();
            EXPECT_TRUE(lens) << "machine " << i;
            if (lens) {
                EXPECT_DOUBLE_EQ(lens->real("mm"), mm) << "machine " << i;
            }
        }
    }
    /// That every machine holds no maker and one lens, checked, of the series.
    static void expectCheckedLensOnEach(
        const std::vector<std::unique_ptr<Machine>>& machines, const std::string& series)
    {
        for (std::size_t i = 0; i < machines.size(); ++i) {
            SCOPED_TRACE("machine " + std::to_string(i));
            EXPECT_TRUE(machines[i]->context().fetch(store::FetchRequest("Maker")).value().empty());
            auto lens = machines[i]->onlyLens();
            ASSERT_TRUE(lens);
            EXPECT_EQ(lens->string("series"), series);
            EXPECT_TRUE(lens->boolean("checked"));
        }
    }
    /// A journal of z's header and `count` parts of records (`part` gives each), four hundred parts a line.
    static std::vector<std::string> journalOf(std::size_t count, const std::function<std::string(std::size_t)>& part)
    {
        std::vector<std::string> lines { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})" };
        std::string records;
        for (std::size_t i = 0; i < count; ++i) {
            records += (records.empty() ? "" : ",") + part(i);
            if ((i + 1) % 400 == 0 || i + 1 == count)
                lines.push_back(line(std::exchange(records, std::string())));
        }
        return lines;
    }
    static std::string record(const std::string& identity, const std::string& entity, const std::string& fields)
    {
        return fmt::format(R"({{"g":"{}","e":"{}","f":{{{}}}}})", identity, entity, fields);
    }
    static std::string field(const std::string& name, const std::string& value, const std::string& stamp)
    {
        return fmt::format(R"("{}":[{},{},"z"])", name, value, stamp);
    }
    /// The fields of the lens z makes in these tests, all at one stamp: "Kept", 35 mm, not checked.
    static std::string keptLensFields(const std::string& stamp)
    {
        return field("series", R"("Kept")", stamp) + "," + field("mm", R"({"f":35.0})", stamp) + ","
            + field("checked", "false", stamp);
    }
    static std::string tombstone(const std::string& identity, const std::string& stamp)
    {
        return fmt::format(R"({{"g":"{}","e":"Lens","x":[{},"z"]}})", identity, stamp);
    }
    /// How many lines machine `name`'s journal holds.
    std::size_t linesOf(const std::string& name)
    {
        auto journal = store::Journal::read(records / (name + ".journal"), 0);
        return journal.isError() ? 0 : journal.value().texts.size();
    }
    /// The settings back of its clock that machine `name`'s journal states, in its order: the stamp each follows, and
    /// by how far (infinite: not known).
    std::vector<std::pair<double, double>> setBacksStatedIn(const std::string& name)
    {
        std::vector<std::pair<double, double>> found;
        auto journal = store::Journal::read(records / (name + ".journal"), 0);
        for (const auto& text : journal.isError() ? std::vector<std::string> {} : journal.value().texts)
            if (auto line = nlohmann::json::parse(text, nullptr, false); line.is_object() && line.contains("u"))
                found.emplace_back(
                    line["u"][0].get<double>(), line["u"].size() > 1 ? line["u"][1].get<double>() : INFINITY);
        return found;
    }
    /// The newest stamp machine `name` gave its own changes in the last line of its journal, or in every line from
    /// the one given on.
    double newestOwnStamp(const std::string& name, std::optional<std::size_t> from = {})
    {
        double newest = 0;
        auto journal = store::Journal::read(records / (name + ".journal"), 0);
        if (journal.isError() || journal.value().texts.empty())
            return newest;
        const auto& texts = journal.value().texts;
        for (auto text = texts.begin() + std::ptrdiff_t(from ? std::min(*from, texts.size()) : texts.size() - 1);
             text != texts.end(); ++text) {
            auto parsed = nlohmann::json::parse(*text);
            for (const auto& one : parsed.value("r", nlohmann::json::array())) {
                if (one.contains("x") && one["x"][1] == name)
                    newest = std::max(newest, one["x"][0].get<double>());
                auto fields = one.value("f", nlohmann::json::object());
                for (const auto& [field, change] : fields.items())
                    if (change[2] == name)
                        newest = std::max(newest, change[1].get<double>());
            }
        }
        return newest;
    }
};

TEST_F(Crew, AnObjectSavedOnOneMachineArrivesWithItsValuesAndRelationships)
{
    auto a = machine("a");
    auto b = machine("b");
    ASSERT_TRUE(a->container && b->container);
    EXPECT_TRUE(a->container->mirrorJournalFolder().has_value());
    auto maker = a->context().insertObject("Maker").value();
    maker->setValue("name", "Cooke");
    auto lens = test::addLens(a->context(), "S4", 32, true);
    lens->setValue("made", pf::Date { 1700000000.5 });
    lens->setValue("blob", store::Bytes { 0, 1, 254, 255 });
    lens->setRelatedObject("maker", maker);
    ASSERT_FALSE(a->context().save().isError());

    EXPECT_TRUE(b->container->importMirroredChanges());
    auto arrived = b->onlyLens();
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->string("series"), "S4");
    EXPECT_DOUBLE_EQ(arrived->real("mm"), 32);
    EXPECT_TRUE(arrived->boolean("checked"));
    EXPECT_EQ(arrived->value("made"), store::Value(pf::Date { 1700000000.5 }));
    EXPECT_EQ(arrived->value("blob"), store::Value(store::Bytes { 0, 1, 254, 255 }));
    ASSERT_TRUE(arrived->relatedObject("maker"));
    EXPECT_EQ(arrived->relatedObject("maker")->string("name"), "Cooke");
    // Nothing new the second time, and B's import is not sent back as a change of B's own.
    EXPECT_FALSE(b->container->importMirroredChanges());
    EXPECT_FALSE(a->container->importMirroredChanges());
}

TEST_F(Crew, AnObjectEditedOnBothMachinesKeepsEachFieldsNewestValue)
{
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "Ultra Prime", 50);
    ASSERT_FALSE(a->context().save().isError());
    b->container->importMirroredChanges();

    // Without seeing each other: A renames the series, then B ticks the lens and later renames it too.
    a->onlyLens()->setValue("series", "from A");
    a->onlyLens()->setValue("squeeze", 2.0);
    ASSERT_FALSE(a->context().save().isError());
    b->onlyLens()->setValue("checked", true);
    b->onlyLens()->setValue("series", "from B");
    ASSERT_FALSE(b->context().save().isError());

    a->container->importMirroredChanges();
    b->container->importMirroredChanges();
    for (auto* side : { a.get(), b.get() }) {
        auto lens = side->onlyLens();
        ASSERT_TRUE(lens);
        EXPECT_EQ(lens->string("series"), "from B");
        EXPECT_TRUE(lens->boolean("checked"));
        EXPECT_DOUBLE_EQ(lens->real("squeeze"), 2.0);
        EXPECT_DOUBLE_EQ(lens->real("mm"), 50);
    }
}

TEST_F(Crew, ADeletionWinsOnlyOverOlderChanges)
{
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "kept", 25);
    test::addLens(a->context(), "deleted", 35);
    ASSERT_FALSE(a->context().save().isError());
    b->container->importMirroredChanges();
    ASSERT_EQ(b->lenses().size(), 2u);

    // "kept" is deleted on A, then edited on B before B heard of it: the shot survives on both.
    // "deleted" is deleted on A with nothing newer anywhere: it goes on both.
    for (auto& lens : a->lenses())
        a->context().deleteObject(lens);
    ASSERT_FALSE(a->context().save().isError());
    for (auto& lens : b->lenses())
        if (lens->string("series") == "kept")
            lens->setValue("checked", true);
    ASSERT_FALSE(b->context().save().isError());

    b->container->importMirroredChanges();
    a->container->importMirroredChanges();
    for (auto* side : { a.get(), b.get() }) {
        auto lens = side->onlyLens();
        ASSERT_TRUE(lens);
        EXPECT_EQ(lens->string("series"), "kept");
        EXPECT_TRUE(lens->boolean("checked"));
        EXPECT_DOUBLE_EQ(lens->real("mm"), 25);
    }
}

TEST_F(Crew, ChangesMadeWhileNotMirroredAreSentAtTheNextMirroredOpening)
{
    {
        auto local = test::openLensStore(home.path() / "a.sqlite");
        test::addLens(*local->viewContext(), "before the cloud", 85);
        ASSERT_FALSE(local->viewContext()->save().isError());
    }
    auto a = machine("a");
    auto b = machine("b");
    b->container->importMirroredChanges();
    ASSERT_TRUE(b->onlyLens());
    EXPECT_EQ(b->onlyLens()->string("series"), "before the cloud");
}

TEST_F(Crew, AStoreMirroredByAnEarlierBuildKeepsWhatItHeldAndMirrorsOn)
{
    {
        auto a = machine("a");
        test::addLens(a->context(), "older", 35);
        ASSERT_FALSE(a->context().save().isError());
    }
    // An earlier build kept a field's state without what this one keeps of a machine's own order.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((home.path() / "a.sqlite").c_str(), &db), SQLITE_OK);
    for (const char* column : { "above", "replaces", "overMachine", "over", "after" })
        EXPECT_EQ(sqlite3_exec(db, fmt::format("ALTER TABLE orv_mirror_field DROP COLUMN {}", column).c_str(), nullptr,
                      nullptr, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(db);
    EXPECT_EQ(sqlite3_exec(db, "DROP TABLE orv_mirror_clock", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    // Nor, of another machine's lag, the stamp it was read from and how far the crew had set that clock on.
    for (const char* column : { "lagStamp", "lagSetOn" })
        EXPECT_EQ(sqlite3_exec(db, fmt::format("ALTER TABLE orv_mirror_peer DROP COLUMN {}", column).c_str(), nullptr,
                      nullptr, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(db);
    // It held one change for a clock ahead per object and field, whoever stamped it.
    double yearAhead = pf::nextChangeStamp() + 365 * 86400.0;
    auto held = fmt::format(
        "DROP TABLE orv_mirror_waiting; CREATE TABLE orv_mirror_waiting (identity TEXT NOT NULL, field TEXT NOT NULL, "
        "machine TEXT NOT NULL, due REAL NOT NULL, record TEXT NOT NULL, stamp REAL NOT NULL, stamper TEXT NOT NULL, "
        "PRIMARY KEY (identity, field)); INSERT INTO orv_mirror_waiting VALUES ('{0}', 'mm', 'z', {1:.6f}, "
        "'{{\"g\":\"{0}\",\"e\":\"Lens\",\"f\":{{\"mm\":[99,{1:.6f},\"z\"]}}}}', {1:.6f}, 'z')",
        "0123456789abcdef0123456789abcdef", yearAhead);
    EXPECT_EQ(sqlite3_exec(db, held.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    auto a = machine("a");
    auto b = machine("b");
    b->container->importMirroredChanges();
    ASSERT_TRUE(a->onlyLens() && b->onlyLens());
    a->onlyLens()->setValue("mm", 50.0);
    ASSERT_FALSE(a->context().save().isError());
    b->container->importMirroredChanges();
    EXPECT_DOUBLE_EQ(b->onlyLens()->real("mm"), 50.0);
    EXPECT_EQ(rowsIn("a",
                  "pragma_table_info('orv_mirror_field') WHERE name IN ('above', 'replaces', 'overMachine', 'over', "
                  "'after')"),
        5);
    EXPECT_EQ(rowsIn("a", "pragma_table_info('orv_mirror_peer') WHERE name IN ('lagStamp', 'lagSetOn')"), 2);
    // Made again, keeping what the clock read as the machine started and no clock put right.
    EXPECT_EQ(rowsIn("a", "orv_mirror_clock WHERE name = 'putRightAfter'"), 0);
    EXPECT_EQ(rowsIn("a", "orv_mirror_clock WHERE name = 'bootedAt'"), 1);
    EXPECT_EQ(rowsIn("a", "orv_mirror_waiting"), 1) << "what it held still waits";
    EXPECT_EQ(
        rowsIn("a", "pragma_table_info('orv_mirror_waiting') WHERE name IN ('stamper', 'machine') AND pk > 0"), 2);
}

TEST_F(Crew, AStoreThatHeldOneChangePerStamperHoldsWhatAnotherJournalNamesBesideIt)
{
    {
        auto a = machine("a");
        test::addLens(a->context(), "older", 35);
        ASSERT_FALSE(a->context().save().isError());
        a->container->flushMirroredChanges();
    }
    const auto identity = identityOf("a", "Lens");
    // An earlier build held one change for a clock ahead per object, field and stamper, whichever journal named it:
    // y's journal named b as giving the focal length a year ahead.
    const double yearAhead = pf::nextChangeStamp() + 365 * 86400.0;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((home.path() / "a.sqlite").c_str(), &db), SQLITE_OK);
    auto held = fmt::format(
        "DROP TABLE orv_mirror_waiting; CREATE TABLE orv_mirror_waiting (identity TEXT NOT NULL, field TEXT NOT NULL, "
        "machine TEXT NOT NULL, due REAL NOT NULL, record TEXT NOT NULL, stamp REAL NOT NULL, stamper TEXT NOT NULL, "
        "PRIMARY KEY (identity, field, stamper)); INSERT INTO orv_mirror_waiting VALUES ('{0}', 'mm', 'y', {1:.6f}, "
        "'{{\"g\":\"{0}\",\"e\":\"Lens\",\"f\":{{\"mm\":[99,{1:.6f},\"b\"]}}}}', {1:.6f}, 'b')",
        identity, yearAhead);
    EXPECT_EQ(sqlite3_exec(db, held.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    // Z's journal names b as giving it later still: held beside y's, each its writer's word.
    writeJournal("z.journal",
        { fmt::format(R"({{"m":"z","r":[{}]}})",
            record(identity, "Lens", fmt::format(R"("mm":[{{"f":77.0}},{:.6f},"b"])", yearAhead + 86400.0))) });
    auto a = machine("a");
    a->container->importMirroredChanges();
    ASSERT_TRUE(a->onlyLens());
    EXPECT_DOUBLE_EQ(a->onlyLens()->real("mm"), 35.0);
    EXPECT_EQ(rowsIn("a", "orv_mirror_waiting WHERE stamper = 'b'"), 2) << "y's change still waits, and z's beside it";
    EXPECT_EQ(
        rowsIn("a", "pragma_table_info('orv_mirror_waiting') WHERE name IN ('stamper', 'machine') AND pk > 0"), 2);
}

TEST(JournalTest, ReadsWholeLinesSkipsDamagedOnesAndWaitsForAnUnfinishedOne)
{
    test::TempHome home;
    auto path = home.path() / "m.journal";
    ASSERT_FALSE(store::Journal::append(path, { "first", "second" }).isError());
    auto whole = std::filesystem::file_size(path);
    {
        std::ofstream out(path, std::ios::app | std::ios::binary);
        out << "5 00000000 wrong\n" << store::Journal::frame("third") << "9 ";
    }
    auto read = store::Journal::read(path, 0).value();
    EXPECT_EQ(read.texts, (std::vector<std::string> { "first", "second", "third" }));
    EXPECT_EQ(read.damaged, 1);
    EXPECT_EQ(read.nextOffset, std::filesystem::file_size(path) - 2);
    // From where the last read stopped; a file cut shorter than that is read again from its start.
    EXPECT_TRUE(store::Journal::read(path, read.nextOffset).value().texts.empty());
    std::filesystem::resize_file(path, whole);
    EXPECT_EQ(store::Journal::read(path, read.nextOffset).value().texts.size(), 2u);
}

TEST(JournalTest, ALineThatEndsAfterItWasLookedThroughIsTakenOnlyWhereItsFrameMayMakeItWhole)
{
    struct Case {
        const char* what;
        std::string line; // With its end.
        std::vector<std::string> taken;
    };
    const std::string longLength
        = std::string(70, '0') + "5 " + fmt::format("{:08x}", store::crc32("whole")) + " whole\n";
    for (const auto& c : {
             Case { "a whole line", store::Journal::frame("a line delivered in two pieces"),
                 { "a line delivered in two pieces", "after" } },
             Case { "a whole line whose length is written long", longLength, { "whole", "after" } },
             Case { "a line with no frame", std::string(5000, 'y') + "\n", { "after" } },
             Case { "a frame naming another length", "3 00000000 " + std::string(5000, 'y') + "\n", { "after" } },
         }) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        auto path = home.path() / "m.journal";
        ASSERT_FALSE(store::Journal::append(path, { "header" }).isError());
        std::ofstream(path, std::ios::app | std::ios::binary) << c.line.substr(0, c.line.size() / 2);
        auto first = store::Journal::read(path, 0).value();
        ASSERT_GT(first.searchedTo, first.nextOffset);
        std::ofstream(path, std::ios::app | std::ios::binary)
            << c.line.substr(c.line.size() / 2) << store::Journal::frame("after");
        auto read = store::Journal::read(path, first.nextOffset, first.identity, true, first.searchedTo).value();
        EXPECT_EQ(read.texts, c.taken);
        EXPECT_EQ(read.damaged, c.taken.size() == 1 ? 1 : 0);
        EXPECT_EQ(read.nextOffset, std::filesystem::file_size(path));
    }
}

TEST(JournalTest, ALineLookedThroughUnfinishedThenCutBackAndWrittenAgainOtherwiseIsReadWithWhatFollows)
{
    // A reader looked through a torn line; its writer cut it back and wrote other lines over it, the first of which
    // may end before, at or past where the reader looked, and the next past it.
    struct Case {
        const char* what;
        std::vector<std::string> written;
    };
    const std::string torn = store::Journal::frame(std::string(90, 'x')).substr(0, 60);
    const std::string after(100, 'a');
    for (const auto& c : {
             Case { "a shorter line", { "short", after } },
             Case { "a line as long", { std::string(torn.size() - 12, 'z'), after } },
             Case { "a longer line", { std::string(200, 'l'), after } },
         }) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        auto path = home.path() / "m.journal";
        ASSERT_FALSE(store::Journal::append(path, { "header" }).isError());
        std::ofstream(path, std::ios::app | std::ios::binary) << torn;
        auto first = store::Journal::read(path, 0).value();
        ASSERT_GT(first.searchedTo, first.nextOffset);
        ASSERT_FALSE(store::Journal::append(path, c.written).isError());
        auto read = store::Journal::read(path, first.nextOffset, first.identity, true, first.searchedTo).value();
        EXPECT_EQ(read.texts, c.written);
        EXPECT_EQ(read.damaged, 0);
        EXPECT_EQ(read.nextOffset, std::filesystem::file_size(path));
    }
}

TEST(JournalTest, AnAppendAfterAnUnfinishedLineCutsItBackFirst)
{
    test::TempHome home;
    auto path = home.path() / "m.journal";
    ASSERT_FALSE(store::Journal::append(path, { "first" }).isError());
    std::ofstream(path, std::ios::app | std::ios::binary) << "12 abcd half";
    ASSERT_FALSE(store::Journal::append(path, { "second" }).isError());
    auto read = store::Journal::read(path, 0).value();
    EXPECT_EQ(read.texts, (std::vector<std::string> { "first", "second" }));
    EXPECT_EQ(read.damaged, 0);
}

int s_toParent = -1;
void stopMidWrite()
{
    char byte = 'x';
    (void)!::write(s_toParent, &byte, 1);
    for (;;)
        ::pause();
}

TEST_F(Crew, AKillInTheMiddleOfAJournalLineLosesNoRecord)
{
    // The child saves a lens and is killed half way through writing its journal line.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        s_toParent = pipeFds[1];
        Machine a(cloud, home.path() / "a.sqlite", "a");
        test::addLens(a.context(), "survivor", 40);
        store::Journal::interruptNextAppendForTesting(30, &stopMidWrite);
        (void)a.context().save();
        ::_exit(3);
    }
    char byte = 0;
    ASSERT_EQ(::read(pipeFds[0], &byte, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto journal = cloud / "iCloud.test.Lenses" / "Records" / "a.journal";
    auto torn = store::Journal::read(journal, 0).value();
    EXPECT_TRUE(torn.texts.empty());
    EXPECT_GT(std::filesystem::file_size(journal), 0u);

    // The saved row is in A's store; opening A again writes the line whole, and B gets the lens.
    auto a = machine("a");
    auto b = machine("b");
    b->container->importMirroredChanges();
    ASSERT_TRUE(b->onlyLens());
    EXPECT_EQ(b->onlyLens()->string("series"), "survivor");
    EXPECT_EQ(store::Journal::read(journal, 0).value().damaged, 0);
}

TEST_F(Crew, AJournalThatCannotBeWrittenForLackOfSpaceSaysTheCloudIsFull)
{
    auto a = machine("a");
    std::vector<store::MirrorEvent> events;
    auto token = pf::NotificationCenter::defaultCenter().addObserver(
        store::MirrorEvent::notification, [&](const pf::Notification& note) {
            if (auto* event = note.userInfoValue<store::MirrorEvent>(store::MirrorEvent::userInfoKey))
                events.push_back(*event);
        });
    test::addLens(a->context(), "no room", 18);
    // The row is saved all the same; only its journal line waits.
    store::Journal::failNextAppendForTesting(ENOSPC);
    EXPECT_FALSE(a->context().save().isError());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].succeeded);
    EXPECT_EQ(events[0].cloudErrorCode, store::MirrorEvent::quotaExceeded);
    EXPECT_EQ(events[0].containerIdentifier, "iCloud.test.Lenses");

    // Once there is room again the waiting line goes out with the next save.
    a->onlyLens()->setValue("checked", true);
    ASSERT_FALSE(a->context().save().isError());
    auto b = machine("b");
    b->container->importMirroredChanges();
    ASSERT_TRUE(b->onlyLens());
    EXPECT_TRUE(b->onlyLens()->boolean("checked"));
}

TEST_F(Crew, HostileLinesAreRefusedOnceAndTheReadGoesOnPastThem)
{
    auto a = machine("a");
    auto b = machine("b");
    auto maker = a->context().insertObject("Maker").value();
    maker->setValue("name", "Cooke");
    test::addLens(a->context(), "S4", 32)->setRelatedObject("maker", maker);
    ASSERT_FALSE(a->context().save().isError());
    ASSERT_TRUE(b->container->importMirroredChanges());
    auto makerId = identityOf("a", "Maker");
    auto lensId = identityOf("a", "Lens");
    auto stamp = fmt::format("{:.6f}", pf::nextChangeStamp());
    std::string deep = std::string(200000, '[') + std::string(200000, ']');
    writeJournal("z.journal",
        {
            line(deep),
            line(record(makerId, "Lens", field("series", R"("taken over")", stamp))),
            line(record(lensId, "Lens", field("maker", fmt::format(R"({{"r":"{}"}})", lensId), stamp))),
            "{{{ not a line",
            line(record("0123456789abcdef0123456789abcdef", "Lens", field("series", "null", stamp))),
            line(record(lensId, "Lens", field("series", R"("at no time")", "1e999"))),
            line(record("../../../etc", "Lens", field("series", R"("elsewhere")", stamp))),
            line(record("fedcba9876543210fedcba9876543210", "Lens",
                field("series", R"("after the poison")", stamp) + "," + field("mm", R"({"f":50})", stamp))),
        });

    EXPECT_TRUE(b->container->importMirroredChanges());
    // The link to a lens is not made: the lens shows as none, as it does with a link to nothing, here where it showed
    // its maker before as on a machine that reads it all at once.
    auto shows = [](Machine& one) {
        ASSERT_EQ(one.lenses().size(), 2u);
        for (auto& lens : one.lenses()) {
            if (lens->string("series") == "after the poison") {
                EXPECT_DOUBLE_EQ(lens->real("mm"), 50);
            } else {
                EXPECT_EQ(lens->string("series"), "S4");
                EXPECT_FALSE(lens->relatedObject("maker"));
            }
        }
        auto makers = one.context().fetch(store::FetchRequest("Maker")).value();
        ASSERT_EQ(makers.size(), 1u);
        EXPECT_EQ(makers[0]->string("name"), "Cooke");
    };
    shows(*b);
    ASSERT_EQ(notices.size(), 1u) << "what was refused is told once";
    for (const char* refused :
        { "a line nested deeper than 16 levels from machine z", "a record naming a Maker as a Lens from machine z",
            "a link from maker to a Lens where a Maker belongs from machine z",
            "a line that does not parse from machine z (2 times)", "a value series cannot hold from machine z",
            "a record without a valid identity from machine z" })
        EXPECT_NE(notices[0].find(refused), std::string::npos) << refused << " in: " << notices[0];

    // The read went on past the bad lines and keeps its place: nothing is read or told again, not at the next launch.
    EXPECT_FALSE(b->container->importMirroredChanges());
    b.reset();
    b = machine("b");
    EXPECT_FALSE(b->container->importMirroredChanges());
    EXPECT_EQ(notices.size(), 1u);
    auto c = machine("c");
    c->container->importMirroredChanges();
    SCOPED_TRACE("read all at once");
    shows(*c);
}

TEST_F(Crew, AnIdentityNamedAsTwoKindsIsTheKindItsOlderClaimGivesOnEveryMachineWhateverTheOrder)
{
    // Two machines, each with its own copy of the folder, read the same two journals in opposite orders.
    const std::string id = "00112233445566778899aabbccddeeff";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    auto claim = [&](const std::string& machine, const std::string& entity, const std::string& fields,
                     const std::string& claimed) {
        return fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"{}","f":{{{}}}{}}}]}})", machine, id, entity, fields,
            claimed.empty() ? std::string() : R"(,"c":)" + claimed);
    };
    struct Case {
        const char* what;
        std::string maker, lens; // The lines of x's journal, and of y's.
        bool makerWins;
    };
    for (const auto& [what, makerLine, lensLine, makerWins] :
        std::vector<Case> {
            { "the older changes claim it", claim("x", "Maker", fmt::format(R"("name":["Zeiss",{},"x"])", at(100)), ""),
                claim("y", "Lens", fmt::format(R"("series":["Ultra",{},"y"])", at(200)), ""), true },
            { "a claim said older than the record's changes",
                claim("x", "Maker", fmt::format(R"("name":["Zeiss",{},"x"])", at(300)),
                    fmt::format(R"([{},"x"])", at(100))),
                claim("y", "Lens", fmt::format(R"("series":["Ultra",{},"y"])", at(200)), ""), true },
            { "the same stamp: the lesser machine",
                claim("x", "Maker", fmt::format(R"("name":["Zeiss",{},"x"])", at(200)), ""),
                claim("y", "Lens", fmt::format(R"("series":["Ultra",{},"y"])", at(200)), ""), true },
            { "a later claim, made as the other kind",
                claim("x", "Maker", fmt::format(R"("name":["Zeiss",{},"x"])", at(300)), ""),
                claim("y", "Lens", fmt::format(R"("series":["Ultra",{},"y"])", at(200)), ""), false },
        }) {
        SCOPED_TRACE(what);
        test::TempHome here;
        std::vector<std::unique_ptr<Machine>> machines;
        for (const char* name : { "b", "c" }) {
            auto folder = here.path() / name / "Synced";
            std::filesystem::create_directories(folder / "iCloud.test.Lenses" / "Records");
            machines.push_back(std::make_unique<Machine>(folder, here.path() / (std::string(name) + ".sqlite"), name));
        }
        auto write = [&](int machine, const std::string& name, const std::string& text) {
            std::ofstream out(here.path() / (machine ? "c" : "b") / "Synced" / "iCloud.test.Lenses" / "Records" / name,
                std::ios::binary | std::ios::trunc);
            out << store::Journal::frame(text);
        };
        write(0, "x.journal", makerLine);
        machines[0]->container->importMirroredChanges();
        write(0, "y.journal", lensLine);
        machines[0]->container->importMirroredChanges();
        write(1, "y.journal", lensLine);
        machines[1]->container->importMirroredChanges();
        write(1, "x.journal", makerLine);
        machines[1]->container->importMirroredChanges();
        // A third machine reads it all at once, with what the machine that read the lens first sent on before it
        // knew better.
        machines.push_back(std::make_unique<Machine>(here.path() / "c" / "Synced", here.path() / "d.sqlite", "d"));
        machines[2]->container->importMirroredChanges();
        for (std::size_t i = 0; i < machines.size(); ++i) {
            const char* const orders[] = { "read the maker first", "read the lens first", "read both" };
            SCOPED_TRACE(orders[i]);
            auto makers = machines[i]->context().fetch(store::FetchRequest("Maker")).value();
            auto lenses = machines[i]->lenses();
            // Only the kind the identity names is made; the other is refused (or given up), and not made again.
            ASSERT_EQ(makers.size(), makerWins ? 1u : 0u);
            ASSERT_EQ(lenses.size(), makerWins ? 0u : 1u);
            if (makerWins)
                EXPECT_EQ(makers[0]->string("name"), "Zeiss");
            else
                EXPECT_EQ(lenses[0]->string("series"), "Ultra");
        }
    }
}

TEST_F(Crew, WhatWasRefusedForAKindIsTakenOnceAnOlderClaimGivesTheIdentityThatKindWhateverTheOrder)
{
    // Z names an identity as a maker, then checks it as a lens (refused where the maker's claim is older); y names it
    // as a lens by a claim older still. However each machine reads the two journals, and though it was started again
    // between its reads, the identity is a lens's and z's check of it is taken.
    const std::string id = "00112233445566778899aabbccddee02";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto maker = line(record(id, "Maker", field("name", R"("Zeiss")", at(100))));
    const auto checked = line(record(id, "Lens", field("checked", "true", at(200))));
    for (const auto& [what, older, series] : olderLensClaims(id, at(0))) {
        SCOPED_TRACE(what);
        test::TempHome here;
        const Folder whole { { "z.journal", { maker, checked } }, { "y.journal", { older } } };
        const std::vector<Reads> reads {
            { { { { "z.journal", { maker, checked } } }, whole }, false }, // The check refused, then the claim read.
            { { { { "z.journal", { maker, checked } } }, whole }, true },
            { { { { "y.journal", { older } } }, whole }, false }, // The older claim read first.
            { { { { "z.journal", { maker } } }, { { "z.journal", { maker } }, { "y.journal", { older } } }, whole },
                false },
            { { whole }, false }, // All in one pass.
        };
        expectCheckedLensOnEach(readEach(here.path(), reads), series);
    }
}

TEST_F(Crew, WhatAConflictCopyBroughtRefusedForItsKindReachesTheCrewOnceAnOlderClaimGivesTheIdentityThatKind)
{
    // Z names an identity as a maker; a sync engine's copy of a's journal checks it as a lens (refused where the
    // maker's claim is older), and is merged and removed; y names it as a lens by a claim older still. The machine
    // that merged the copy takes the check once the identity is a lens's, and sends it on: a machine that never saw
    // the copy holds the same lens, however the first read the journals.
    const std::string id = "00112233445566778899aabbccddee06";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto maker = line(record(id, "Maker", field("name", R"("Zeiss")", at(100))));
    const auto checked
        = fmt::format(R"({{"m":"a","r":[{{"g":"{}","e":"Lens","f":{{"checked":[true,{},"a"]}}}}]}})", id, at(200));
    const std::string copy = "a.sync-conflict-20261228-101010-ABCDEFG.journal";
    for (const auto& [what, older, series] : olderLensClaims(id, at(0))) {
        SCOPED_TRACE(what);
        test::TempHome here;
        // The copy is merged once: no folder after the one that brings it names it again.
        const Folder makerFirst { { "z.journal", { maker } } };
        const Folder withCopy { { "z.journal", { maker } }, { copy, { checked } } };
        const Folder claimed { { "z.journal", { maker } }, { "y.journal", { older } } };
        const std::vector<Reads> reads {
            { { withCopy, claimed }, false }, // The check taken and given up for the maker, then the claim read.
            { { withCopy, claimed }, true },
            { { makerFirst, withCopy, claimed }, false }, // The check refused, then the claim read.
            { { makerFirst, withCopy, claimed }, true },
            { { { { "y.journal", { older } } },
                  { { "y.journal", { older } }, { "z.journal", { maker } }, { copy, { checked } } } },
                false }, // The older claim read first.
            { { { { "z.journal", { maker } }, { "y.journal", { older } }, { copy, { checked } } } },
                false }, // All in one pass.
        };
        auto machines = readEach(here.path(), reads);
        expectCheckedLensOnEach(machines, series);
        // Each folder as its reader left it, read by a machine that never saw the copy.
        std::vector<std::unique_ptr<Machine>> newcomers;
        for (std::size_t i = 0; i < reads.size(); ++i) {
            auto folder = here.path() / std::to_string(i) / "Synced";
            ASSERT_FALSE(std::filesystem::exists(folder / "iCloud.test.Lenses" / "Records" / copy));
            newcomers.push_back(
                std::make_unique<Machine>(folder, here.path() / ("newcomer" + std::to_string(i) + ".sqlite"), "v"));
            newcomers.back()->container->importMirroredChanges();
        }
        expectCheckedLensOnEach(newcomers, series);
    }
}

TEST_F(Crew, WhatAnObjectHeldWhenGivenUpForAnotherKindComesBackWhereAClaimOlderStillGivesItsKindBack)
{
    // Z checks a lens, x names its identity as a maker by an older claim, and y as a lens by a claim older still: a
    // machine that took the check and gave the lens up for the maker has it back with the check, as one that read
    // y's claim first does, though it was started again between.
    const std::string id = "00112233445566778899aabbccddee04";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto checked = line(record(id, "Lens", field("checked", "true", at(300))));
    const auto maker
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Maker","f":{{"name":["Zeiss",{},"x"]}}}}]}})", id, at(200));
    const auto older
        = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"series":["Ultra",{},"y"]}}}}]}})", id, at(100));
    const Folder lensFirst { { "z.journal", { checked } } };
    const Folder makerNext { { "z.journal", { checked } }, { "x.journal", { maker } } };
    const Folder whole { { "z.journal", { checked } }, { "x.journal", { maker } }, { "y.journal", { older } } };
    const std::vector<Reads> reads {
        { { lensFirst, makerNext, whole }, false },
        { { lensFirst, makerNext, whole }, true },
        { { { { "y.journal", { older } } }, whole }, false },
        { { whole }, false },
    };
    test::TempHome here;
    expectCheckedLensOnEach(readEach(here.path(), reads), "Ultra");
}

TEST_F(Crew, WhatAnotherJournalNamedAsThisMachinesKeepsNoObjectGivenUpAndTakenBackForAnotherKindWhateverTheOrder)
{
    // Z makes a lens with a check it names as b's, which b never made; x names the identity as a maker by an older
    // claim, y as a lens by one older still, and w as a maker by the oldest. A machine that gave the lens up and took
    // it back holds the check as the others' word still, so when the identity goes to w's maker it has no edit of its
    // own user's to keep: it makes no lens again, as one that read w's claim first does not.
    const std::string id = "00112233445566778899aabbccddee05";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto lens = fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"series":["Ultra",{},"z"],)"
                                  R"("mm":[{{"f":35.0}},{},"z"],"checked":[true,{},"b"]}}}}]}})",
        id, at(100), at(100), at(110));
    auto maker = [&](const char* by, double seconds) {
        return fmt::format(
            R"({{"m":"{}","r":[{{"g":"{}","e":"Maker","f":{{"name":["Zeiss",{},"{}"]}}}}]}})", by, id, at(seconds), by);
    };
    const auto older = fmt::format(
        R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"series":["Ultra",{},"y"],"mm":[{{"f":35.0}},{},"y"]}}}}]}})", id,
        at(20), at(20));
    const Folder lensFirst { { "z.journal", { lens } } };
    const Folder makerNext { { "z.journal", { lens } }, { "x.journal", { maker("x", 50) } } };
    const Folder lensBack { { "z.journal", { lens } }, { "x.journal", { maker("x", 50) } },
        { "y.journal", { older } } };
    const Folder whole { { "z.journal", { lens } }, { "x.journal", { maker("x", 50) } }, { "y.journal", { older } },
        { "w.journal", { maker("w", 10) } } };
    const std::vector<Reads> reads {
        { { lensFirst, makerNext, lensBack, whole }, false },
        { { lensFirst, makerNext, lensBack, whole }, true },
        { { whole }, false },
    };
    test::TempHome here;
    auto machines = readEach(here.path(), reads);
    for (std::size_t i = 0; i < machines.size(); ++i) {
        SCOPED_TRACE("machine " + std::to_string(i));
        EXPECT_EQ(machines[i]->context().fetch(store::FetchRequest("Maker")).value().size(), 1u);
        EXPECT_TRUE(machines[i]->lenses().empty()) << "no lens made again";
    }
}

TEST_F(Crew, RecordsRefusedForTheirKindAreKeptBoundedPerMachine)
{
    // Z names ever more makers' identities as lenses, each refused for the maker's older claim: no more of them are
    // kept for an older claim of the lens's than the bound, and the rest are told of.
    double now = 1798000000;
    auto b = machine("b", [&] { return now; });
    writeJournal("z.journal", journalOf(store::StoreMirror::refusedPerMachine + 50, [&](std::size_t i) {
        auto id = fmt::format("{:032x}", i + 1);
        return record(id, "Maker", field("name", R"("Zeiss")", fmt::format("{:.6f}", now))) + ","
            + record(id, "Lens", field("checked", "true", fmt::format("{:.6f}", now + 1)));
    }));
    b->container->importMirroredChanges();
    EXPECT_EQ(rowsIn("b", "orv_mirror_refused"), static_cast<std::int64_t>(store::StoreMirror::refusedPerMachine));
    EXPECT_TRUE(told("more records of another kind than are kept from Cart (50 times)"));
    EXPECT_TRUE(b->lenses().empty());
}

TEST_F(Crew, WhatARecordOfAnotherKindStampedAheadIsJudgedOnceDueByTheKindItsIdentityNamesThenWhateverTheOrder)
{
    // Z names an identity as a lens checked a year ahead, as a maker now (an older claim), and then, in some cases,
    // as a lens by a claim older still. Each machine reads the journals in its own order (the folder as it was at
    // each of its reads, the last as it is now; the last machine only once the year has passed): once the lens comes
    // due, each judges it by the kind the identity names then, and by what its writer said of the lens since,
    // wherever that was read as of another kind. Z's later lines tell no order of its own beyond their stamps: below
    // the lens from ahead, they take nothing of it, as on a machine that reads them all only once it is due, but
    // one standing in for its stamp is z's later word.
    const std::string id = "00112233445566778899aabbccddee01";
    const double start = 1798000000;
    auto at = [&](double seconds) { return fmt::format("{:.6f}", start + seconds); };
    const auto ahead = line(record(id, "Lens",
        field("series", R"("forged")", at(365 * 86400.0)) + "," + field("mm", R"({"f":85.0})", at(365 * 86400.0)) + ","
            + field("checked", "true", at(365 * 86400.0))));
    const auto maker = line(record(id, "Maker", field("name", R"("Zeiss")", at(-100))));
    // The maker as another machine sends it on, or makes it.
    const auto sentOn
        = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Maker","f":{{"name":["Zeiss",{},"z"]}},"c":[{},"z"]}}]}})", id,
            at(-100), at(-100));
    const auto madeByW
        = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Maker","f":{{"name":["Zeiss",{},"w"]}}}}]}})", id, at(-100));
    const auto unchecked = line(fmt::format(R"({{"g":"{}","e":"Lens","f":{{{}}},"w":{{"checked":{}}}}})", id,
        field("checked", "false", at(0)), at(365 * 86400.0)));
    const auto older = line(
        record(id, "Lens", field("series", R"("Ultra")", at(-1000)) + "," + field("mm", R"({"f":35.0})", at(-1000))));
    // The lens deleted a year ahead, then the identity's maker deleted now (refused where it is a lens's).
    const auto lensDeleted = line(fmt::format(R"({{"g":"{}","e":"Lens","x":[{},"z"]}})", id, at(365 * 86400.0)));
    const auto makerDeleted = line(fmt::format(R"({{"g":"{}","e":"Maker","x":[{},"z"]}})", id, at(0)));
    using Folder = std::map<std::string, std::vector<std::string>>; // Journal to its lines.
    struct Case {
        const char* what;
        std::vector<std::vector<Folder>> reads; // By machine: the folder as it was at each read, in order.
        std::size_t makers, lenses;
        bool checked;
    };
    const Folder claimedBack { { "z.journal", { ahead, maker, older } }, { "y.journal", { sentOn } } };
    const Folder makerStands { { "z.journal", { ahead, maker } }, { "y.journal", { sentOn } } };
    const Folder laterWord { { "z.journal", { ahead, unchecked, older } }, { "w.journal", { madeByW } } };
    // With a sync engine's copy of z's journal from before it deleted the maker.
    const std::string copy = "z.sync-conflict-20261228-101010-ABCDEFG.journal";
    const Folder deletedAsMaker { { "z.journal", { older, lensDeleted, makerDeleted } },
        { copy, { older, lensDeleted } } };
    for (const auto& [what, reads, makers, lenses, checked] : std::vector<Case> {
             { "the lens claimed back by an older claim",
                 { { { { "z.journal", { ahead } } }, { { "z.journal", { ahead, maker } } }, claimedBack },
                     { { { "y.journal", { sentOn } } }, claimedBack }, { claimedBack }, { claimedBack } },
                 0, 1, true },
             { "the maker's claim standing",
                 { { { { "z.journal", { ahead } } }, { { "z.journal", { ahead, maker } } }, makerStands },
                     { { { "y.journal", { sentOn } } }, makerStands }, { makerStands }, { makerStands } },
                 1, 0, false },
             { "the lens's writer's later word on the field, read as of a maker's identity, then claimed back",
                 { { { { "z.journal", { ahead } } }, { { "z.journal", { ahead } }, { "w.journal", { madeByW } } },
                       { { "z.journal", { ahead, unchecked } }, { "w.journal", { madeByW } } }, laterWord },
                     { { { "z.journal", { ahead, unchecked } } }, laterWord }, { laterWord }, { laterWord } },
                 0, 1, false },
             { "the writer's later deletion of the identity as a maker, no word on the lens",
                 { { { { "z.journal", { older, lensDeleted, makerDeleted } } }, deletedAsMaker },
                     { { { copy, { older, lensDeleted } } }, deletedAsMaker }, { deletedAsMaker }, { deletedAsMaker } },
                 0, 0, false },
         }) {
        SCOPED_TRACE(what);
        test::TempHome here;
        double now = start;
        std::vector<std::unique_ptr<Machine>> machines;
        for (const char* name : { "b", "c", "d", "e" }) {
            std::filesystem::create_directories(here.path() / name / "Synced" / "iCloud.test.Lenses" / "Records");
            machines.push_back(std::make_unique<Machine>(here.path() / name / "Synced",
                here.path() / (std::string(name) + ".sqlite"), name, [&] { return now; }));
        }
        auto readAll = [&](std::size_t i) {
            for (const auto& folder : reads[i]) {
                for (const auto& [name, lines] : folder) {
                    std::ofstream out(here.path() / std::string(1, char('b' + i)) / "Synced" / "iCloud.test.Lenses"
                            / "Records" / name,
                        std::ios::binary | std::ios::trunc);
                    for (const auto& text : lines)
                        out << store::Journal::frame(text);
                }
                machines[i]->container->importMirroredChanges();
            }
        };
        const std::size_t late = machines.size() - 1; // Reads only once the lens is due.
        for (std::size_t i = 0; i < late; ++i)
            readAll(i);
        now += 366 * 86400.0;
        readAll(late);
        for (auto& machine : machines)
            machine->container->importMirroredChanges();
        for (std::size_t i = 0; i < machines.size(); ++i) {
            SCOPED_TRACE(std::string("machine ") + char('b' + i));
            EXPECT_EQ(machines[i]->context().fetch(store::FetchRequest("Maker")).value().size(), makers);
            ASSERT_EQ(machines[i]->lenses().size(), lenses);
            if (!lenses)
                continue;
            auto lens = machines[i]->onlyLens();
            ASSERT_TRUE(lens);
            EXPECT_EQ(lens->string("series"), "forged");
            EXPECT_DOUBLE_EQ(lens->real("mm"), 85.0);
            EXPECT_EQ(lens->boolean("checked"), checked);
        }
    }
}

TEST_F(Crew, OfTwoKindsOfOneIdentityHeldForAClockAheadTheOlderClaimsFieldsAreTakenOnceDueWhateverTheOrder)
{
    // Z names an identity as a tag stamped a year ahead and as a maker stamped two hours ahead (the older claim), each
    // with a name. A machine right by the crew's time takes the maker at once; one behind holds both of z's records
    // whole, in one place: the maker's, of the older claim, keeps it whichever was read first, so once due it comes
    // with its name, and the tag's is refused.
    const std::string id = "00112233445566778899aabbccddee02";
    const double start = 1798000000;
    auto at = [&](double seconds) { return fmt::format("{:.6f}", start + seconds); };
    const auto tag = line(record(id, "Tag",
        field("name", R"("forged")", at(365 * 86400.0)) + "," + field("label", R"("forged")", at(365 * 86400.0))));
    const auto maker = line(record(id, "Maker", field("name", R"("Zeiss")", at(7200))));
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        double clock; // The reader's, from the crew's time.
    };
    for (const auto& [what, lines, clock] : std::vector<Case> {
             { "the tag first, read by a clock behind", { tag, maker }, -3 * 3600.0 },
             { "the maker first, read by a clock behind", { maker, tag }, -3 * 3600.0 },
             { "the tag first, read by a right clock", { tag, maker }, 7200 },
         }) {
        SCOPED_TRACE(what);
        test::TempHome here;
        double now = start + clock;
        std::filesystem::create_directories(here.path() / "Synced" / "iCloud.test.Lenses" / "Records");
        Machine reader(here.path() / "Synced", here.path() / "b.sqlite", "b", [&] { return now; });
        {
            std::ofstream out(here.path() / "Synced" / "iCloud.test.Lenses" / "Records" / "z.journal",
                std::ios::binary | std::ios::trunc);
            for (const auto& text : lines)
                out << store::Journal::frame(text);
        }
        reader.container->importMirroredChanges();
        now += 366 * 86400.0;
        reader.container->importMirroredChanges();
        EXPECT_TRUE(reader.context().fetch(store::FetchRequest("Tag")).value().empty());
        auto makers = reader.context().fetch(store::FetchRequest("Maker")).value();
        ASSERT_EQ(makers.size(), 1u);
        EXPECT_EQ(makers.front()->string("name"), "Zeiss");
    }
}

TEST_F(Crew, ADeletionStampedAheadRefusedForItsKindKeepsWhatItCarriesForAnEditThatBringsTheObjectBackWhateverTheOrder)
{
    // Z's journal written anew: a lens deleted ahead of the crew's time beside what it held, its focal length changed
    // within the bound and its check ahead, both before the deletion. X names the identity as a maker by an older
    // claim than z's record makes, and y as a lens by a claim older still; w's edit after the deletion brings the lens
    // back. A machine that read z's record as of a maker's identity (refused there) keeps what it carries as one that
    // read the lens first does, though it was started again between.
    double now = 1798000000;
    const auto id = fmt::format("{:032x}", 0x5e);
    auto at = [&](double offset) { return fmt::format("{:.6f}", now + offset); };
    const auto gone = line(fmt::format(R"({{"g":"{}","e":"Lens","f":{{{},{}}},"x":[{},"z"]}})", id,
        field("mm", R"({"f":50.0})", at(-100)), field("checked", "true", at(150)), at(200)));
    const auto maker
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Maker","f":{{"name":["Zeiss",{},"x"]}}}}]}})", id, at(-500));
    const auto older = fmt::format(
        R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"series":["Ultra",{},"y"],"mm":[{{"f":35.0}},{},"y"]}}}}]}})", id,
        at(-1000), at(-1000));
    const auto back = fmt::format(
        R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"series":["Ultra",{},"y"],"mm":[{{"f":35.0}},{},"y"],)"
        R"("squeeze":[{{"f":2.0}},{},"w"]}}}}]}})",
        id, at(-1000), at(-1000), at(250));
    const Folder refusedFirst { { "x.journal", { maker } }, { "z.journal", { gone } } };
    const Folder lensFirst { { "y.journal", { older } }, { "z.journal", { gone } } };
    const Folder whole { { "x.journal", { maker } }, { "y.journal", { older } }, { "z.journal", { gone } },
        { "w.journal", { back } } };
    struct Case {
        const char* what;
        Folder first; // Read while the deletion is still ahead.
        bool restarted; // The program started again before the rest is read.
    };
    for (const auto& [what, first, restarted] : std::vector<Case> {
             { "the deletion refused as of a maker's identity first", refusedFirst, false },
             { "the deletion refused first, started again", refusedFirst, true },
             { "the lens's older claim first", lensFirst, false },
         }) {
        SCOPED_TRACE(what);
        now = 1798000000;
        test::TempHome here;
        auto journals = here.path() / "Synced" / "iCloud.test.Lenses" / "Records";
        std::filesystem::create_directories(journals);
        auto put = [&](const Folder& folder) {
            for (const auto& [name, lines] : folder) {
                std::ofstream out(journals / name, std::ios::binary | std::ios::trunc);
                for (const auto& text : lines)
                    out << store::Journal::frame(text);
            }
        };
        auto open = [&] {
            return std::make_unique<Machine>(
                here.path() / "Synced", here.path() / "a.sqlite", "a", [&] { return now; });
        };
        auto a = open();
        put(first);
        a->container->importMirroredChanges();
        if (restarted) {
            a.reset();
            a = open();
        }
        now += 300;
        put(whole);
        a->container->importMirroredChanges();
        a->container->importMirroredChanges();
        EXPECT_TRUE(a->context().fetch(store::FetchRequest("Maker")).value().empty());
        auto lens = a->onlyLens();
        ASSERT_TRUE(lens) << "w's edit after the deletion keeps the lens";
        EXPECT_DOUBLE_EQ(lens->real("mm"), 50) << "z's change of the focal length, newer than y's, stands";
        EXPECT_TRUE(lens->boolean("checked")) << "z's check, newer than y's, stands";
        EXPECT_DOUBLE_EQ(lens->real("squeeze"), 2);
    }
}

TEST_F(Crew, AnObjectWhoseIdentityAnOlderClaimGivesAnotherKindIsMadeAgainWithItsCrewsEdits)
{
    // A forger names A's lens as a maker, backdated: the identity is a maker's on every machine, and the lens comes
    // again under an identity of its own, the same on every machine that held it, with what each of them edited.
    auto a = machine("a");
    auto b = machine("b");
    auto lens = test::addLens(a->context(), "S4", 32);
    ASSERT_FALSE(a->context().save().isError());
    ASSERT_TRUE(b->container->importMirroredChanges());
    auto lensId = identityOf("a", "Lens");
    writeJournal("z.journal", { line(record(lensId, "Maker", field("name", R"("forged")", "1000.5"))) });
    EXPECT_TRUE(a->container->importMirroredChanges());
    // B edits the lens before it reads the forgery, and its edit is refused where the identity is a maker's.
    ASSERT_TRUE(b->onlyLens());
    b->onlyLens()->setValue("series", "edited on b");
    ASSERT_FALSE(b->context().save().isError());
    a->container->importMirroredChanges();
    b->container->importMirroredChanges();
    a->container->importMirroredChanges();
    for (auto* machine : { a.get(), b.get() }) {
        auto makers = machine->context().fetch(store::FetchRequest("Maker")).value();
        ASSERT_EQ(makers.size(), 1u);
        EXPECT_EQ(makers[0]->string("name"), "forged");
        ASSERT_TRUE(machine->onlyLens()) << machine->lenses().size() << " lenses";
        EXPECT_EQ(machine->onlyLens()->string("series"), "edited on b");
        EXPECT_DOUBLE_EQ(machine->onlyLens()->real("mm"), 32);
    }
    // The lens A made, as a C that was away reads it from the journals alone.
    auto c = machine("c");
    c->container->importMirroredChanges();
    ASSERT_TRUE(c->onlyLens());
    EXPECT_EQ(c->onlyLens()->string("series"), "edited on b");
    EXPECT_EQ(c->context().fetch(store::FetchRequest("Maker")).value().size(), 1u);
}

TEST_F(Crew, ALinkToAnObjectMadeAgainForAnotherKindFollowsItAndIsNoChangeOfTheMachineThatShowsIt)
{
    // A forger names A's maker as a lens, backdated: the maker comes again under an identity of its own, and the
    // lenses linked to it, on every machine, show it there without anyone's changing the link.
    auto a = machine("a");
    auto b = machine("b");
    auto maker = a->context().insertObject("Maker").value();
    maker->setValue("name", "Cooke");
    test::addLens(a->context(), "S4", 32)->setRelatedObject("maker", maker);
    ASSERT_FALSE(a->context().save().isError());
    ASSERT_TRUE(b->container->importMirroredChanges());
    auto makerId = identityOf("a", "Maker");
    writeJournal("z.journal", { line(record(makerId, "Lens", field("series", R"("forged")", "1000.5"))) });
    a->container->importMirroredChanges();
    b->container->importMirroredChanges();
    // B edits the lens; its record keeps the link as A set it.
    ASSERT_EQ(b->lenses().size(), 2u);
    for (auto& lens : b->lenses())
        if (lens->string("series") == "S4")
            lens->setValue("checked", true);
    ASSERT_FALSE(b->context().save().isError());
    a->container->importMirroredChanges();
    for (auto* machine : { a.get(), b.get() }) {
        auto makers = machine->context().fetch(store::FetchRequest("Maker")).value();
        ASSERT_EQ(makers.size(), 1u);
        EXPECT_EQ(makers[0]->string("name"), "Cooke");
        ASSERT_EQ(machine->lenses().size(), 2u);
        for (auto& lens : machine->lenses()) {
            if (lens->string("series") != "S4")
                continue;
            EXPECT_TRUE(lens->boolean("checked"));
            ASSERT_TRUE(lens->relatedObject("maker"));
            EXPECT_EQ(lens->relatedObject("maker")->string("name"), "Cooke");
        }
    }
    auto read = store::Journal::read(records / "b.journal", 0);
    ASSERT_FALSE(read.isError());
    for (const auto& text : read.value().texts)
        for (const auto& sent : nlohmann::json::parse(text).value("r", nlohmann::json::array())) {
            if (sent.value("e", "") == "Lens" && sent.contains("f") && sent["f"].contains("maker")) {
                EXPECT_EQ(sent["f"]["maker"][2], "a") << "b changed the link: " << text;
            }
        }
}

TEST_F(Crew, ALinkAUserSetToAnObjectGivenUpForAnotherKindFollowsItOnEveryMachineWhateverTheOrder)
{
    // A forger makes a maker, which A's user links a lens to; then it names the maker's identity as a lens, backdated.
    // The identity is a lens's on every machine, and the maker comes again under an identity of its own, made by A
    // for its user's link (no edit of anyone's is in the maker), which every machine then shows the lens linked to.
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "S4", 32);
    ASSERT_FALSE(a->context().save().isError());
    const std::string makerId = "00112233445566778899aabbccddeeff";
    const auto makerLine
        = line(record(makerId, "Maker", field("name", R"("forged")", fmt::format("{:.6f}", pf::nextChangeStamp()))));
    const auto lensLine = line(record(makerId, "Lens", field("series", R"("forged")", "1000.5")));
    writeJournal("z.journal", { makerLine });
    a->container->importMirroredChanges();
    auto maker = a->context().fetch(store::FetchRequest("Maker")).value();
    ASSERT_EQ(maker.size(), 1u);
    a->onlyLens()->setRelatedObject("maker", maker[0]);
    ASSERT_FALSE(a->context().save().isError());
    std::string linkedOnA;
    {
        std::ifstream in(records / "a.journal", std::ios::binary);
        linkedOnA.assign(std::istreambuf_iterator<char>(in), {});
    }
    // B takes the link, then the older claim before A makes the maker again: the link waits for it.
    b->container->importMirroredChanges();
    writeJournal("z.journal", { makerLine, lensLine });
    b->container->importMirroredChanges();
    a->container->importMirroredChanges();
    b->container->importMirroredChanges();
    // C reads it all at once. D, with a copy of the folder of its own, reads the claim first, then the forger's maker
    // (refused) with A's link before A made the maker again, and then the rest: the link waits for the maker.
    auto c = machine("c");
    c->container->importMirroredChanges();
    test::TempHome elsewhere;
    const auto dRecords = elsewhere.path() / "Synced" / "iCloud.test.Lenses" / "Records";
    std::filesystem::create_directories(dRecords);
    auto d = std::make_unique<Machine>(elsewhere.path() / "Synced", elsewhere.path() / "d.sqlite", "d");
    auto writeForD = [&](const std::string& name, const std::string& bytes) {
        std::ofstream out(dRecords / name, std::ios::binary | std::ios::trunc);
        out << bytes;
    };
    writeForD("z.journal", store::Journal::frame(lensLine));
    d->container->importMirroredChanges();
    writeForD("z.journal", store::Journal::frame(lensLine) + store::Journal::frame(makerLine));
    writeForD("a.journal", linkedOnA);
    d->container->importMirroredChanges();
    for (const auto& entry : std::filesystem::directory_iterator(records))
        if (entry.path().filename() != "z.journal")
            std::filesystem::copy_file(
                entry.path(), dRecords / entry.path().filename(), std::filesystem::copy_options::overwrite_existing);
    d->container->importMirroredChanges();
    for (auto [name, machine] : std::vector<std::pair<const char*, Machine*>> {
             { "a", a.get() }, { "b", b.get() }, { "c", c.get() }, { "d", d.get() } }) {
        SCOPED_TRACE(std::string("machine ") + name);
        auto makers = machine->context().fetch(store::FetchRequest("Maker")).value();
        ASSERT_EQ(makers.size(), 1u);
        EXPECT_EQ(makers[0]->string("name"), "forged");
        std::shared_ptr<store::Object> linked;
        for (auto& lens : machine->lenses())
            if (lens->string("series") == "S4")
                linked = lens;
        ASSERT_TRUE(linked);
        ASSERT_TRUE(linked->relatedObject("maker"));
        EXPECT_EQ(linked->relatedObject("maker")->string("name"), "forged");
    }
}

TEST_F(Crew, ALinkAUserSetFollowsAnObjectGivenUpInThePassThatReadsAnothersEarlierLinkOfTheSameField)
{
    // A forger makes a maker; B's user links A's lens to it, then A's user does, before reading B's link. A reads
    // B's link (which loses to its own by its stamp) in the same pass as the forger's older claim of the maker's
    // identity as a lens: A's user's link still makes the maker again, and A shows the lens linked to it there at
    // once, as every machine does, with no later pass to put it right.
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "S4", 32);
    ASSERT_FALSE(a->context().save().isError());
    const std::string makerId = "00112233445566778899aabbccddeeff";
    const auto makerLine
        = line(record(makerId, "Maker", field("name", R"("forged")", fmt::format("{:.6f}", pf::nextChangeStamp()))));
    writeJournal("z.journal", { makerLine });
    a->container->importMirroredChanges();
    b->container->importMirroredChanges();
    auto linkTo = [](Machine& one) {
        auto makers = one.context().fetch(store::FetchRequest("Maker")).value();
        ASSERT_EQ(makers.size(), 1u);
        ASSERT_TRUE(one.onlyLens());
        one.onlyLens()->setRelatedObject("maker", makers[0]);
        ASSERT_FALSE(one.context().save().isError());
    };
    linkTo(*b);
    linkTo(*a);
    writeJournal("z.journal", { makerLine, line(record(makerId, "Lens", field("series", R"("forged")", "1000.5"))) });
    auto linkedMaker = [](Machine& one) -> std::string {
        std::shared_ptr<store::Object> linked;
        for (auto& lens : one.lenses())
            if (lens->string("series") == "S4")
                linked = lens;
        return linked && linked->relatedObject("maker") ? linked->relatedObject("maker")->string("name") : "none";
    };
    ASSERT_TRUE(a->container->importMirroredChanges());
    EXPECT_EQ(linkedMaker(*a), "forged");
    b->container->importMirroredChanges();
    auto c = machine("c");
    c->container->importMirroredChanges();
    for (auto [name, one] :
        std::vector<std::pair<const char*, Machine*>> { { "a", a.get() }, { "b", b.get() }, { "c", c.get() } }) {
        SCOPED_TRACE(std::string("machine ") + name);
        EXPECT_EQ(one->context().fetch(store::FetchRequest("Maker")).value().size(), 1u);
        EXPECT_EQ(linkedMaker(*one), "forged");
    }
}

TEST_F(Crew, ALinkTakenInThePassThatGivesUpTheTargetOfTheLinkItReplacesWaitsForItsOwnAndIsNoChangeOfTheReader)
{
    // A's user links a lens to a maker a forger made; then z names the maker's identity as a lens, backdated, and
    // links the lens to a maker that has not come yet, later than A's link. A reads both in one pass, in either
    // order: the maker is made again for its user's link, which z's later link replaces. The lens shows no maker
    // until z's comes, and A sends no link to none of its own for it: once the maker comes, every machine shows the
    // lens linked to it.
    struct Case {
        const char* what;
        bool claimFirst;
    };
    const Case cases[] = { { "the claim read before the link", true }, { "the link read before the claim", false } };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const auto name = fmt::format("a{}", i);
        const auto series = fmt::format("S{}", i);
        const auto forged = fmt::format("forged{}", i);
        const auto makerId = fmt::format("00112233445566778899aabbccddeef{}", i);
        const auto awaited = fmt::format("{:c>31}{}", "", i);
        const auto journal = fmt::format("z{}.journal", i);
        auto a = machine(name);
        test::addLens(a->context(), series, 32);
        ASSERT_FALSE(a->context().save().isError());
        const auto made = line(record(makerId, "Maker",
            field("name", nlohmann::json(forged).dump(), fmt::format("{:.6f}", pf::nextChangeStamp()))));
        writeJournal(journal, { made });
        a->container->importMirroredChanges();
        auto linkedMaker = [&](Machine& machine) -> std::string {
            for (auto& lens : machine.lenses())
                if (lens->string("series") == series)
                    return lens->relatedObject("maker") ? lens->relatedObject("maker")->string("name") : "none";
            return "no lens";
        };
        auto makers = a->context().fetch(store::FetchRequest("Maker")).value();
        for (auto& maker : makers)
            if (maker->string("name") == forged)
                for (auto& lens : a->lenses())
                    if (lens->string("series") == series)
                        lens->setRelatedObject("maker", maker);
        ASSERT_FALSE(a->context().save().isError());
        ASSERT_EQ(linkedMaker(*a), forged);
        const auto stamp = fmt::format("{:.6f}", pf::nextChangeStamp());
        const auto claim = line(record(makerId, "Lens", field("series", R"("claimed")", "1000.5")));
        const auto relink = line(
            record(identityOf(name, "Lens"), "Lens", field("maker", fmt::format(R"({{"r":"{}"}})", awaited), stamp)));
        std::vector<std::string> lines { made, claim, relink };
        if (!cases[i].claimFirst)
            std::swap(lines[1], lines[2]);
        writeJournal(journal, lines);
        a->container->importMirroredChanges();
        EXPECT_EQ(linkedMaker(*a), "none");
        lines.push_back(line(record(awaited, "Maker", field("name", R"("Zeiss")", stamp))));
        writeJournal(journal, lines);
        a->container->importMirroredChanges();
        auto c = machine(fmt::format("c{}", i));
        c->container->importMirroredChanges();
        for (auto* one : { a.get(), c.get() }) {
            SCOPED_TRACE(one == a.get() ? "a" : "c");
            EXPECT_EQ(linkedMaker(*one), "Zeiss");
        }
    }
}

TEST_F(Crew, ALinkToAnObjectGivenUpForAnOlderClaimOfAnotherKindFindsItMadeAgainWhateverTheOrder)
{
    // Z makes a maker and links a lens of its own to it; B's user renames the maker; then z names the maker's identity
    // as a lens, backdated. The maker is given up for the older claim and made again on B with its rename, and every
    // machine shows z's lens linked to it there, in whichever pass each took the link, gave the maker up and heard of
    // it made again.
    const std::string makerId = "00112233445566778899aabbccddeeff";
    const std::string lensId = "ffeeddccbbaa99887766554433221100";
    auto stamp = fmt::format("{:.6f}", pf::nextChangeStamp());
    auto made = line(record(makerId, "Maker", field("name", R"("Zeiss")", stamp)) + ","
        + record(lensId, "Lens",
            field("series", R"("Master Prime")", stamp) + ","
                + field("maker", fmt::format(R"({{"r":"{}"}})", makerId), stamp)));
    auto b = machine("b");
    auto e = machine("e");
    writeJournal("z.journal", { made });
    for (auto* one : { b.get(), e.get() }) {
        one->container->importMirroredChanges();
        ASSERT_EQ(one->lenses().size(), 1u);
        ASSERT_TRUE(one->onlyLens()->relatedObject("maker"));
    }
    auto makers = b->context().fetch(store::FetchRequest("Maker")).value();
    ASSERT_EQ(makers.size(), 1u);
    makers[0]->setValue("name", "Zeiss, renamed on b");
    ASSERT_FALSE(b->context().save().isError());
    writeJournal("z.journal", { made, line(record(makerId, "Lens", field("series", R"("forged")", "1000.5"))) });
    // C reads the link and the claim in one pass, before the maker is made again anywhere; E took the link before and
    // gives the maker up without making it again (its user did not change it); B makes it again; D reads all at once.
    auto c = machine("c");
    c->container->importMirroredChanges();
    e->container->importMirroredChanges();
    b->container->importMirroredChanges();
    for (auto* one : { c.get(), e.get() })
        one->container->importMirroredChanges();
    auto d = machine("d");
    d->container->importMirroredChanges();
    for (auto* one : { b.get(), c.get(), d.get(), e.get() }) {
        SCOPED_TRACE(one == b.get() ? "b" : one == c.get() ? "c" : one == d.get() ? "d" : "e");
        auto remade = one->context().fetch(store::FetchRequest("Maker")).value();
        ASSERT_EQ(remade.size(), 1u);
        EXPECT_EQ(remade[0]->string("name"), "Zeiss, renamed on b");
        std::shared_ptr<store::Object> linked;
        for (auto& lens : one->lenses())
            if (lens->string("series") == "Master Prime")
                linked = lens;
        ASSERT_TRUE(linked);
        EXPECT_EQ(linked->relatedObject("maker"), remade[0]);
    }
}

TEST_F(Crew, ALinkMadeToWhatAnIdentityNamesOnceAnOlderClaimGaveItAnotherKindIsOneItsUserCanUnset)
{
    // Z names an identity as a lens, then as a maker by an older claim, and links a lens of its own to that maker. B
    // shows the link, however it read the lines, and its user unsets it: the crew has the lens linked to none.
    const std::string makerId = "00112233445566778899aabbccddeeff";
    const std::string lensId = "ffeeddccbbaa99887766554433221100";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now + seconds); };
    auto asLens = [&](const std::string& stamp) {
        return line(record(makerId, "Lens", field("series", R"("forged")", stamp)));
    };
    auto asMaker = line(fmt::format(R"({{"g":"{}","e":"Maker","f":{{{}}},"c":[{},"z"]}})", makerId,
        field("name", R"("Zeiss")", at(-100)), at(-900)));
    auto linked = line(record(lensId, "Lens",
        field("series", R"("Master Prime")", at(-100)) + ","
            + field("maker", fmt::format(R"({{"r":"{}"}})", makerId), at(-100))));
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> passes; // The lines z's journal holds at each of b's reads.
    };
    for (const auto& [what, passes] : std::vector<Case> {
             { "all in one pass", { { asLens(at(-500)), asMaker, linked } } },
             { "the other kind held for a clock ahead, in the same pass",
                 { { asLens(at(400 * 86400.0)), asMaker, linked } } },
             { "the link read while the identity was the other kind's",
                 { { asLens(at(-500)), linked }, { asLens(at(-500)), linked, asMaker } } },
             { "the link read in the pass after the older claim",
                 { { asLens(at(-500)), asMaker }, { asLens(at(-500)), asMaker, linked } } },
         }) {
        SCOPED_TRACE(what);
        test::TempHome here;
        auto folder = here.path() / "Synced";
        auto journals = folder / "iCloud.test.Lenses" / "Records";
        std::filesystem::create_directories(journals);
        Machine b(folder, here.path() / "b.sqlite", "b");
        for (const auto& lines : passes) {
            std::ofstream out(journals / "z.journal", std::ios::binary | std::ios::trunc);
            out << store::Journal::frame(R"({"h":{"g":"0000000000000000000000000000000a","m":"z","n":"Cart","b":0}})");
            for (const auto& text : lines)
                out << store::Journal::frame(text);
            out.close();
            b.container->importMirroredChanges();
        }
        auto linkedLens = [](Machine& machine) {
            std::shared_ptr<store::Object> found;
            for (auto& one : machine.lenses())
                if (one->string("series") == "Master Prime")
                    found = one;
            return found;
        };
        auto lens = linkedLens(b);
        ASSERT_TRUE(lens);
        ASSERT_TRUE(lens->relatedObject("maker"));
        EXPECT_EQ(lens->relatedObject("maker")->string("name"), "Zeiss");
        lens->setRelatedObject("maker", nullptr);
        ASSERT_FALSE(b.context().save().isError());
        b.container->importMirroredChanges();
        Machine c(folder, here.path() / "c.sqlite", "c");
        c.container->importMirroredChanges();
        for (auto* one : { &b, &c }) {
            SCOPED_TRACE(one == &b ? "b" : "c");
            auto shown = linkedLens(*one);
            ASSERT_TRUE(shown);
            EXPECT_FALSE(shown->relatedObject("maker"));
            EXPECT_EQ(one->context().fetch(store::FetchRequest("Maker")).value().size(), 1u);
        }
    }
}

TEST_F(Crew, ALinkItsUserSetToAnObjectGivenUpForAnOlderClaimAndMadeAgainIsOneItsUserCanUnset)
{
    // Z makes a maker and b's user links a lens of its own to it; then z names the maker's identity as a lens,
    // backdated. B gives the maker up and makes it again for its user's link, in one pass showing the link there; its
    // user unsets it: the crew has b's lens linked to none, b too after it reads again, whether c had taken the link
    // to the maker made again or reads it all after.
    const std::string makerId = "00112233445566778899aabbccddeeff";
    auto stamp = fmt::format("{:.6f}", pf::nextChangeStamp());
    auto made = line(record(makerId, "Maker", field("name", R"("Zeiss")", stamp)));
    auto claimed = line(record(makerId, "Lens", field("series", R"("forged")", "1000.5")));
    auto linked = [](Machine& one) {
        std::shared_ptr<store::Object> found;
        for (auto& lens : one.lenses())
            if (lens->string("series") == "Master Prime")
                found = lens;
        return found;
    };
    for (bool cReadsBefore : { true, false }) {
        SCOPED_TRACE(cReadsBefore ? "c took the link to the maker made again" : "c reads it all after");
        test::TempHome here;
        auto folder = here.path() / "Synced";
        auto journals = folder / "iCloud.test.Lenses" / "Records";
        std::filesystem::create_directories(journals);
        auto writeZ = [&](const std::vector<std::string>& lines) {
            std::ofstream out(journals / "z.journal", std::ios::binary | std::ios::trunc);
            for (const auto& text : lines)
                out << store::Journal::frame(text);
        };
        Machine b(folder, here.path() / "b.sqlite", "b");
        writeZ({ made });
        b.container->importMirroredChanges();
        auto makers = b.context().fetch(store::FetchRequest("Maker")).value();
        ASSERT_EQ(makers.size(), 1u);
        auto lens = b.context().insertObject("Lens").value();
        lens->setValue("series", "Master Prime");
        lens->setRelatedObject("maker", makers[0]);
        ASSERT_FALSE(b.context().save().isError());
        writeZ({ made, claimed });
        b.container->importMirroredChanges();
        ASSERT_TRUE(linked(b));
        ASSERT_TRUE(linked(b)->relatedObject("maker"));
        EXPECT_EQ(linked(b)->relatedObject("maker")->string("name"), "Zeiss");
        std::unique_ptr<Machine> c;
        if (cReadsBefore) {
            c = std::make_unique<Machine>(folder, here.path() / "c.sqlite", "c");
            c->container->importMirroredChanges();
            ASSERT_TRUE(linked(*c));
            ASSERT_TRUE(linked(*c)->relatedObject("maker"));
        }
        linked(b)->setRelatedObject("maker", nullptr);
        ASSERT_FALSE(b.context().save().isError());
        b.container->importMirroredChanges();
        if (!c)
            c = std::make_unique<Machine>(folder, here.path() / "c.sqlite", "c");
        c->container->importMirroredChanges();
        for (auto* one : { &b, c.get() }) {
            SCOPED_TRACE(one == &b ? "b" : "c");
            auto shown = linked(*one);
            ASSERT_TRUE(shown);
            EXPECT_FALSE(shown->relatedObject("maker"));
            EXPECT_EQ(one->context().fetch(store::FetchRequest("Maker")).value().size(), 1u);
        }
    }
}

TEST_F(Crew, ALinkSetWhereOneWaitsForItsTargetIsSent)
{
    // Another machine's lens links to a maker that has not come; this machine's user links it to a maker of its own.
    auto b = machine("b");
    auto stamp = fmt::format("{:.6f}", pf::nextChangeStamp());
    writeJournal("z.journal",
        { line(record("0123456789abcdef0123456789abcdef", "Lens",
            field("series", R"("Summicron")", stamp) + ","
                + field("maker", R"({"r":"fedcba9876543210fedcba9876543210"})", stamp))) });
    ASSERT_TRUE(b->container->importMirroredChanges());
    ASSERT_TRUE(b->onlyLens());
    EXPECT_FALSE(b->onlyLens()->relatedObject("maker"));
    auto maker = b->context().insertObject("Maker").value();
    maker->setValue("name", "Leitz");
    b->onlyLens()->setRelatedObject("maker", maker);
    ASSERT_FALSE(b->context().save().isError());
    auto c = machine("c");
    c->container->importMirroredChanges();
    ASSERT_TRUE(c->onlyLens());
    ASSERT_TRUE(c->onlyLens()->relatedObject("maker"));
    EXPECT_EQ(c->onlyLens()->relatedObject("maker")->string("name"), "Leitz");
}

TEST_F(Crew, WhatAUserLinksToGoesWithTheLinkSoTheCrewHasItThoughTheJournalThatBroughtItWentWhateverTheOrder)
{
    // Z makes a maker and a lens; b reads them, its user links the lens to the maker, and z's journal goes before c
    // read it. Y names the maker's identity as a lens stamped a year ahead, read by c before or after b's journal, or
    // not at all: c has the maker and the link as b has them, and once the year has passed judges y's lens by the
    // kind the identity names on b too.
    const std::string makerId = "00112233445566778899aabbccddee11";
    const std::string lensId = "00112233445566778899aabbccddee12";
    const double start = 1798000000;
    auto at = [&](double seconds) { return fmt::format("{:.6f}", start + seconds); };
    const auto made = line(record(makerId, "Maker", field("name", R"("Zeiss")", at(-100))) + ","
        + record(lensId, "Lens",
            field("series", R"("Summicron")", at(-100)) + "," + field("mm", R"({"f":50.0})", at(-100))));
    const auto ahead = fmt::format(
        R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"series":["forged",{},"y"]}}}}]}})", makerId, at(365 * 86400.0));
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> reads; // What c's copy of the folder gains before each of its reads.
    };
    for (const auto& [what, reads] : std::vector<Case> {
             { "the link alone", { { "b.journal" } } },
             { "the other kind held first", { { "y.journal" }, { "b.journal" } } },
             { "the other kind held after", { { "b.journal" }, { "y.journal" } } },
         }) {
        SCOPED_TRACE(what);
        test::TempHome here;
        double now = start;
        auto folderOf = [&](const char* name) { return here.path() / name / "Synced"; };
        auto recordsOf = [&](const char* name) { return folderOf(name) / "iCloud.test.Lenses" / "Records"; };
        for (const char* name : { "b", "c" })
            std::filesystem::create_directories(recordsOf(name));
        Machine b(folderOf("b"), here.path() / "b.sqlite", "b", [&] { return now; });
        Machine c(folderOf("c"), here.path() / "c.sqlite", "c", [&] { return now; });
        {
            std::ofstream out(recordsOf("b") / "z.journal", std::ios::binary | std::ios::trunc);
            out << store::Journal::frame(made);
        }
        ASSERT_TRUE(b.container->importMirroredChanges());
        auto makers = b.context().fetch(store::FetchRequest("Maker")).value();
        ASSERT_EQ(makers.size(), 1u);
        ASSERT_TRUE(b.onlyLens());
        b.onlyLens()->setRelatedObject("maker", makers[0]);
        ASSERT_FALSE(b.context().save().isError());
        std::filesystem::remove(recordsOf("b") / "z.journal");
        {
            std::ofstream out(recordsOf("b") / "y.journal", std::ios::binary | std::ios::trunc);
            out << store::Journal::frame(ahead);
        }
        for (const auto& gained : reads) {
            for (const auto& name : gained)
                std::filesystem::copy_file(
                    recordsOf("b") / name, recordsOf("c") / name, std::filesystem::copy_options::overwrite_existing);
            c.container->importMirroredChanges();
        }
        auto expectTheLinkedMaker = [&](Machine& machine, const char* name) {
            SCOPED_TRACE(std::string("machine ") + name);
            auto all = machine.context().fetch(store::FetchRequest("Maker")).value();
            ASSERT_EQ(all.size(), 1u);
            EXPECT_EQ(all[0]->string("name"), "Zeiss");
            auto lens = machine.onlyLens();
            ASSERT_TRUE(lens);
            EXPECT_EQ(lens->string("series"), "Summicron");
            EXPECT_EQ(lens->relatedObject("maker"), all[0]);
        };
        expectTheLinkedMaker(c, "c");
        now += 366 * 86400.0;
        b.container->importMirroredChanges();
        c.container->importMirroredChanges();
        expectTheLinkedMaker(b, "b");
        expectTheLinkedMaker(c, "c");
    }
}

TEST_F(Crew, AJournalThatIsALinkOrAFifoIsRefusedNotWaitedOn)
{
    auto a = machine("a");
    auto b = machine("b");
    ASSERT_EQ(::mkfifo((home.path() / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink(home.path() / "fifo", records / "z.journal");
    ASSERT_EQ(::mkfifo((records / "y.journal").c_str(), 0644), 0);
    test::addLens(a->context(), "still comes", 21);
    ASSERT_FALSE(a->context().save().isError());
    EXPECT_TRUE(b->container->importMirroredChanges());
    ASSERT_TRUE(b->onlyLens());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("a journal that is not a plain file"), std::string::npos) << notices[0];
}

TEST_F(Crew, ThisMachinesJournalReplacedByALinkIsWrittenAnewNotThroughTheLink)
{
    auto a = machine("a");
    test::addLens(a->context(), "first", 24);
    ASSERT_FALSE(a->context().save().isError());
    auto outside = home.path() / "outside.txt";
    std::ofstream(outside) << "a file of someone else's, without a last line break";
    auto journal = records / "a.journal";
    std::filesystem::remove(journal);
    std::filesystem::create_symlink(outside, journal);

    test::addLens(a->context(), "second", 28);
    ASSERT_FALSE(a->context().save().isError());
    std::ifstream in(outside);
    EXPECT_EQ(
        std::string(std::istreambuf_iterator<char>(in), {}), "a file of someone else's, without a last line break");
    EXPECT_FALSE(std::filesystem::is_symlink(journal));
    auto b = machine("b");
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 2u);
}

TEST_F(Crew, ChangesStampedPastTheDriftBoundAreHeldAndTheClockIsNeverDraggedPastIt)
{
    constexpr double now = 1798000000;
    pf::ScopedEnvironment environment("en_US", "UTC", now);
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "largest", 25);
    test::addLens(a->context(), "in two days", 35);
    test::addLens(a->context(), "edited half a minute ahead", 50);
    test::addLens(a->context(), "edited two minutes ahead", 55);
    ASSERT_FALSE(a->context().save().isError());
    b->container->importMirroredChanges();
    std::map<std::string, std::string> ids;
    auto read = store::Journal::read(records / "a.journal", 0).value();
    for (const auto& text : read.texts) {
        auto parsed = nlohmann::json::parse(text);
        if (parsed.contains("r"))
            for (const auto& one : parsed["r"])
                ids[one["f"]["series"][0].get<std::string>()] = one["g"].get<std::string>();
    }
    writeJournal("z.journal",
        { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Camera cart","b":0}})",
            line(tombstone(ids["largest"], fmt::format("{:.17g}", DBL_MAX))),
            line(tombstone(ids["in two days"], fmt::format("{:.6f}", now + 2 * 86400))),
            line(record(ids["edited half a minute ahead"], "Lens",
                field("series", R"("from a clock ahead")", fmt::format("{:.6f}", now + 30)))),
            line(record(ids["edited two minutes ahead"], "Lens",
                field("series", R"("from a clock further ahead")", fmt::format("{:.6f}", now + 120)))) });

    b->container->importMirroredChanges();
    auto series = [&] {
        std::vector<std::string> all;
        for (auto& lens : b->lenses())
            all.push_back(lens->string("series"));
        std::sort(all.begin(), all.end());
        return all;
    };
    EXPECT_EQ(series(),
        (std::vector<std::string> { "edited two minutes ahead", "from a clock ahead", "in two days", "largest" }))
        << "a change within the bound is taken; one past it, and no deletion from the future, is";
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "The clock of Camera cart runs more than a year ahead: its changes wait until then.");
    // B's own stamps went no further than the bound past its clock, however far ahead the stamps it read were.
    b->lenses().front()->setValue("mm", 99.0);
    ASSERT_FALSE(b->context().save().isError());
    auto stamps = store::Journal::read(records / "b.journal", 0).value();
    auto last = nlohmann::json::parse(stamps.texts.back());
    for (const auto& one : last["r"])
        for (const auto& [name, change] : one["f"].items())
            if (change[2] == "b") {
                EXPECT_LE(change[1].get<double>(), now + store::mirrorDriftBound + 1) << name;
            }

    // Two days later the deletion stamped two days ahead and the edit two minutes ahead are due; the deletion at
    // the largest stamp never is.
    environment.setNow(now + 2 * 86400);
    b->container->importMirroredChanges();
    EXPECT_EQ(series(), (std::vector<std::string> { "from a clock ahead", "from a clock further ahead", "largest" }));
}

TEST_F(Crew, AMachineWhoseClockRunsAheadIsToldOfOnce)
{
    constexpr double now = 1798000000;
    pf::ScopedEnvironment environment("en_US", "UTC", now);
    auto b = machine("b");
    writeJournal("z.journal",
        { R"({"h":{"g":"00000000000000000000000000000002","m":"z","n":"DIT laptop","b":0}})",
            line(record("0123456789abcdef0123456789abcdef", "Lens",
                field("series", R"("ahead")", fmt::format("{:.6f}", now + 2 * 3600)))) });
    EXPECT_FALSE(b->container->importMirroredChanges()) << "held, not applied";
    ASSERT_EQ(
        notices, std::vector<std::string> { "The clock of DIT laptop runs 2 h ahead: its changes wait until then." });
    std::ofstream(records / "z.journal", std::ios::app) << store::Journal::frame(line(record(
        "0123456789abcdef0123456789abcdef", "Lens", field("mm", "40", fmt::format("{:.6f}", now + 2 * 3600 + 1)))));
    EXPECT_FALSE(b->container->importMirroredChanges());
    EXPECT_EQ(notices.size(), 1u);
    environment.setNow(now + 2 * 3600);
    EXPECT_TRUE(b->container->importMirroredChanges()) << "taken once the clock comes near";
    EXPECT_EQ(b->lenses().size(), 1u);
}

TEST_F(Crew, AMachineWhoseClockRunsAheadIsToldOfAndStatedOnceAcrossStarts)
{
    constexpr double now = 1798000000;
    pf::ScopedEnvironment environment("en_US", "UTC", now);
    auto b = machine("b");
    const std::string identity = "0123456789abcdef0123456789abcdef";
    writeJournal("z.journal",
        { R"({"h":{"g":"00000000000000000000000000000002","m":"z","n":"DIT laptop","b":0}})",
            line(record(identity, "Lens", field("series", R"("ahead")", fmt::format("{:.6f}", now + 2 * 3600)))) });
    b->container->importMirroredChanges();
    ASSERT_EQ(
        notices, std::vector<std::string> { "The clock of DIT laptop runs 2 h ahead: its changes wait until then." });
    auto statements = [&] {
        std::size_t count = 0;
        auto read = store::Journal::read(records / "b.journal", 0).value();
        for (const auto& text : read.texts)
            count += nlohmann::json::parse(text).contains("k");
        return count;
    };
    ASSERT_EQ(statements(), 1u) << "b states how far ahead z's change was";
    // B's program starts again; z stamps another change as far ahead.
    b.reset();
    b = machine("b");
    std::ofstream(records / "z.journal", std::ios::app) << store::Journal::frame(
        line(record(identity, "Lens", field("mm", "40", fmt::format("{:.6f}", now + 2 * 3600 + 1)))));
    b->container->importMirroredChanges();
    EXPECT_EQ(notices.size(), 1u) << "its user was told of z's clock before it started again";
    EXPECT_EQ(statements(), 1u) << "nor does b state again the lead it stated";
}

TEST_F(Crew, TheNamesOfOtherMachinesAreShownAsWholeCharactersOfUtf8)
{
    constexpr double now = 1798000000;
    pf::ScopedEnvironment environment("en_US", "UTC", now);
    auto b = machine("b");
    std::string name;
    for (int i = 0; i < 21; ++i)
        name += "\u00e9\u4e2d"; // Five bytes each: the 64th falls inside a character.
    writeJournal("y.journal",
        { fmt::format(R"({{"h":{{"g":"00000000000000000000000000000002","m":"y","n":"{}","b":0}}}})", name),
            line(record("0123456789abcdef0123456789abcdef", "Lens",
                fmt::format(R"("series":["ahead",{:.6f},"y"])", now + 2 * 3600))) });
    // A file's name may hold any bytes.
    writeJournal("\xff\xfez.journal", { "{{{ not a line" });
    EXPECT_FALSE(b->container->importMirroredChanges());
    ASSERT_FALSE(notices.empty());
    for (const auto& notice : notices)
        EXPECT_TRUE(pf::isUtf8(notice)) << notice;
    std::string shown;
    for (int i = 0; i < 12; ++i)
        shown += "\u00e9\u4e2d";
    EXPECT_TRUE(told("The clock of " + shown + "\u00e9 runs 2 h ahead"));
    EXPECT_TRUE(told("from machine \ufffd\ufffdz"));
}

TEST_F(Crew, AJournalMadeAgainIsReadWhole)
{
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "before", 18);
    ASSERT_FALSE(a->context().save().isError());
    b->container->importMirroredChanges();
    ASSERT_EQ(b->lenses().size(), 1u);
    // The folder is restored without a's journal; a writes a new one, longer than where b had read to.
    std::filesystem::remove(records / "a.journal");
    for (int i = 0; i < 4; ++i) {
        test::addLens(a->context(), fmt::format("after {}", i), 20 + i);
        ASSERT_FALSE(a->context().save().isError());
    }
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 5u);

    // A journal of an earlier build has no header: it is told apart by its first line.
    auto older = [&](int count) {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(line(record(fmt::format("{:032x}", count * 100 + i), "Lens",
                field("series", fmt::format(R"("older {} {}")", count, i), "1700000000"))));
        writeJournal("z.journal", lines);
    };
    older(2);
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 7u);
    older(3);
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 10u);
}

TEST_F(Crew, AnObjectEditedAThousandTimesKeepsItsJournalBounded)
{
    double now = 1798000000;
    pf::ScopedEnvironment environment("en_US", "UTC", now);
    auto a = machine("a");
    auto b = machine("b");
    auto lens = test::addLens(a->context(), "edited", 35);
    lens->setValue("blob", store::Bytes(2048, 7)); // Records of about 4 KB, as a shot's are.
    ASSERT_FALSE(a->context().save().isError());
    std::uintmax_t largest = 0;
    for (int i = 1; i <= 1000; ++i) {
        environment.setNow(now += 3);
        lens->setValue("squeeze", 1.0 + i / 1000.0);
        ASSERT_FALSE(a->context().save().isError());
        largest = std::max(largest, std::filesystem::file_size(records / "a.journal"));
        if (i % 250 == 0) {
            // A reader keeps up across the rewrites.
            b->container->importMirroredChanges();
            ASSERT_TRUE(b->onlyLens());
            EXPECT_DOUBLE_EQ(b->onlyLens()->real("squeeze"), 1.0 + i / 1000.0);
        }
    }
    auto size = std::filesystem::file_size(records / "a.journal");
    RecordProperty("journalBytesAfter1000Edits", std::to_string(size));
    RecordProperty("largestJournalBytes", std::to_string(largest));
    std::printf("journal after 1000 edits: %ju bytes (largest %ju)\n", size, largest);
    EXPECT_LT(largest, 1u << 20);
    auto c = machine("c");
    c->container->importMirroredChanges();
    ASSERT_TRUE(c->onlyLens());
    EXPECT_DOUBLE_EQ(c->onlyLens()->real("squeeze"), 2.0);
    EXPECT_EQ(c->onlyLens()->value("blob"), store::Value(store::Bytes(2048, 7)));
}

TEST_F(Crew, ASyncEnginesConflictCopyOfAJournalIsMergedOnceAndRemoved)
{
    auto a = machine("a");
    test::addLens(a->context(), "original", 40);
    ASSERT_FALSE(a->context().save().isError());
    auto copy = records / "a.sync-conflict-20261228-101010-ABCDEFG.journal";
    writeJournal(copy.filename().string(),
        { R"({"m":"a","r":[{"g":"0123456789abcdef0123456789abcdef","e":"Lens","f":{"series":["only in the copy",)"
            + fmt::format("{:.6f}", pf::nextChangeStamp()) + R"(,"a"]}}]})" });
    auto b = machine("b");
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(copy));
    // What only the copy held lives on in b's journal, for a machine that never saw the copy.
    auto c = machine("c");
    c->container->importMirroredChanges();
    EXPECT_EQ(c->lenses().size(), 2u);
    // A copy with nothing to read (empty, or one torn line) is done with too.
    for (const char* held : { "", "12 0000" }) {
        std::ofstream(copy, std::ios::binary) << held;
        c->container->importMirroredChanges();
        EXPECT_FALSE(std::filesystem::exists(copy)) << '"' << held << '"';
    }
}

TEST_F(Crew, ADeletionMadeOverAHeldChangeReadAgainInACopyStillKeepsTheObjectGoneOnceThatComesDue)
{
    double now = 1798000000;
    auto a = machine("a", [&] { return now; });
    auto b = machine("b", [&] { return now; });
    test::addLens(a->context(), "from a", 18);
    ASSERT_FALSE(a->context().save().isError());
    const auto lens = identityOf("a", "Lens");
    writeJournal("z.journal",
        { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Camera cart","b":0}})",
            line(record(
                lens, "Lens", field("series", R"("renamed ahead")", fmt::format("{:.6f}", now + 400 * 86400)))) });
    b->container->importMirroredChanges();
    a->container->importMirroredChanges();
    // A deletes the lens over z's change it holds; b takes the deletion, then a sync engine's copy of a's journal.
    now += 60;
    a->context().deleteObject(a->onlyLens());
    ASSERT_FALSE(a->context().save().isError());
    a->container->flushMirroredChanges();
    b->container->importMirroredChanges();
    ASSERT_TRUE(b->lenses().empty());
    std::filesystem::copy_file(records / "a.journal", records / "a.sync-conflict-20261228-101010-ABCDEFG.journal");
    b->container->importMirroredChanges();

    now += 401 * 86400;
    for (auto* m : { a.get(), b.get() }) {
        m->container->importMirroredChanges();
        EXPECT_TRUE(m->lenses().empty()) << "z's change was passed over for the deletion made over it";
    }
}

TEST_F(Crew, ASaveOfManyObjectsIsSplitIntoLinesAReaderTakesIn)
{
    auto a = machine("a");
    for (int i = 0; i < 1200; ++i)
        test::addLens(a->context(), fmt::format("lens {}", i), 10 + i % 90);
    ASSERT_FALSE(a->context().save().isError());
    auto read = store::Journal::read(records / "a.journal", 0).value();
    EXPECT_GE(read.texts.size(), 4u) << "a header and three lines of at most 500 records";
    for (const auto& text : read.texts)
        EXPECT_LT(text.size(), store::Journal::maxLineBytes);
    auto b = machine("b");
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 1200u);
}

/// Counts the runs of each SQL text on the connections opened while it lives (through SQLite's own hooks, which
/// every connection of the process takes as it opens). One at a time.
class StatementRuns {
public:
    StatementRuns()
    {
        current() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&heard));
    }
    ~StatementRuns()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&heard));
        current() = nullptr;
    }
    StatementRuns(const StatementRuns&) = delete;
    StatementRuns& operator=(const StatementRuns&) = delete;

    /// How many statements whose SQL begins so ran since the last `clear`.
    std::size_t of(std::string_view start) const
    {
        std::size_t runs = 0;
        for (const auto& [sql, count] : m_runs)
            if (std::string_view(sql).substr(0, start.size()) == start)
                runs += count;
        return runs;
    }
    void clear() { m_runs.clear(); }

private:
    static StatementRuns*& current()
    {
        static StatementRuns* counting = nullptr;
        return counting;
    }
    static int heard(sqlite3* db, char**, const void*)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &ran, nullptr);
        return SQLITE_OK;
    }
    static int ran(unsigned, void*, void* statement, void*)
    {
        if (auto* runs = current())
            if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement)))
                ++runs->m_runs[sql];
        return 0;
    }
    std::map<std::string, std::size_t> m_runs;
};

TEST_F(Crew, AnImportReadsWhatTheStoreHoldsOfEachObjectOnceAndJournalsTheEditsPendingBesideIt)
{
    // A edits the focal length of the first nine of ten lenses; b takes that in, with or without an edit of its user's
    // pending. Each record costs one reading of what the store holds of its object: the save that follows knows it.
    constexpr int lensCount = 10, editedCount = 9;
    struct Case {
        std::optional<int> editedHere; // The lens whose series b's user edits before the import; none: none.
        const char* why;
    };
    const Case cases[] = {
        { std::nullopt, "no edit of its user's pending" },
        { 0, "its user's edit pending of a lens whose focal length the import changes" },
        { lensCount - 1, "its user's edit pending of a lens the import leaves" },
    };
    int at = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto root = home.path() / std::to_string(at++);
        auto synced = root / "Synced";
        std::filesystem::create_directories(synced);
        auto a = std::make_unique<Machine>(synced, root / "a.sqlite", "a");
        for (int i = 0; i < lensCount; ++i)
            test::addLens(a->context(), fmt::format("lens {}", i), 10 + i);
        ASSERT_FALSE(a->context().save().isError());
        StatementRuns runs;
        auto b = std::make_unique<Machine>(synced, root / "b.sqlite", "b");
        b->container->importMirroredChanges();
        ASSERT_EQ(b->lenses().size(), std::size_t(lensCount));
        for (auto& lens : a->lenses())
            if (lens->string("series") != fmt::format("lens {}", lensCount - 1))
                lens->setValue("mm", lens->real("mm") + 0.5);
        ASSERT_FALSE(a->context().save().isError());
        auto series = [&](int i) { return c.editedHere == i ? std::string("mine") : fmt::format("lens {}", i); };
        if (c.editedHere)
            for (auto& lens : b->lenses())
                if (lens->string("series") == fmt::format("lens {}", *c.editedHere))
                    lens->setValue("series", series(*c.editedHere));
        runs.clear();
        b->container->importMirroredChanges();
        const std::size_t pending = c.editedHere ? 1 : 0;
        ASSERT_GT(runs.of("SELECT"), 0u) << "the statements the import ran are counted";
        EXPECT_LE(runs.of("SELECT field, value, stamp, machine"), editedCount + pending)
            << "what the store holds of an object is read once for its record";
        EXPECT_LE(runs.of("SELECT identity FROM orv_mirror_object"), pending)
            << "an object found by its identity needs it not found again";
        // What each machine holds, and what b journaled: its user's edit alone.
        a->container->importMirroredChanges();
        for (auto* machine : { a.get(), b.get() }) {
            auto lenses = machine->lenses();
            ASSERT_EQ(lenses.size(), std::size_t(lensCount));
            std::set<std::pair<std::string, double>> held, expected;
            for (auto& lens : lenses)
                held.emplace(lens->string("series"), lens->real("mm"));
            for (int i = 0; i < lensCount; ++i)
                expected.emplace(series(i), 10 + i + (i < editedCount ? 0.5 : 0.0));
            EXPECT_EQ(held, expected);
        }
        std::size_t journaled = 0;
        if (auto read = store::Journal::read(synced / "iCloud.test.Lenses" / "Records" / "b.journal", 0);
            !read.isError())
            for (const auto& text : read.value().texts)
                journaled += nlohmann::json::parse(text).value("r", nlohmann::json::array()).size();
        EXPECT_EQ(journaled, pending);
    }
}

TEST_F(Crew, WhatOthersWriteInThisMachinesJournalGivesItNoNewNameAndIsTakenByAll)
{
    struct Case {
        const char* what;
        bool header; // The writer wrote the journal anew (a header of its own), or only added a line.
        std::string host;
    };
    for (const auto& c : { Case { "a line added after each save", false, "" },
             Case { "a header of this host's name", true, hostNameForTest() },
             Case { "a header of another host", true, "the copy's host" } }) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(records);
        std::filesystem::remove_all(home.path() / "a.sqlite");
        std::filesystem::remove_all(home.path() / "b.sqlite");
        notices.clear();
        auto a = machine("a");
        test::addLens(a->context(), "mine", 24);
        ASSERT_FALSE(a->context().save().isError());
        auto copied = R"({"m":"a","r":[{"g":"0123456789abcdef0123456789abcdef","e":"Lens","f":{"series":["the copy's",)"
            + fmt::format("{:.6f}", pf::nextChangeStamp()) + R"(,"a"]}}]})";
        for (int save = 0; save < 3; ++save) {
            if (c.header) {
                auto kept = store::Journal::read(records / "a.journal", 0).value().texts;
                kept.front() = fmt::format(R"({{"h":{{"g":"{:032x}","m":"a","n":"{}","b":0}}}})", save + 1, c.host);
                if (save == 0)
                    kept.push_back(copied);
                ASSERT_FALSE(store::Journal::replace(records / "a.journal", kept).isError());
            } else {
                ASSERT_FALSE(store::Journal::append(records / "a.journal", { copied }).isError());
            }
            test::addLens(a->context(), fmt::format("mine {}", save), 28 + save);
            ASSERT_FALSE(a->context().save().isError());
        }
        int journals = 0;
        for (const auto& entry : std::filesystem::directory_iterator(records))
            journals += entry.path().extension() == ".journal";
        EXPECT_EQ(journals, 1);
        EXPECT_TRUE(notices.empty()) << notices.front();
        // The crew ends with the same lenses, the copy's among them.
        a->container->importMirroredChanges();
        auto b = machine("b");
        b->container->importMirroredChanges();
        EXPECT_EQ(a->lenses().size(), 5u);
        EXPECT_EQ(b->lenses().size(), 5u);
    }
}

TEST_F(Crew, AnObjectBroughtBackByALaterEditKeepsEachFieldsNewestValue)
{
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "first", 18);
    ASSERT_FALSE(a->context().save().isError());
    b->container->importMirroredChanges();
    // A renames the lens, then deletes it; b, which saw neither, edits another field of it later.
    a->onlyLens()->setValue("series", "renamed");
    ASSERT_FALSE(a->context().save().isError());
    a->context().deleteObject(a->onlyLens());
    ASSERT_FALSE(a->context().save().isError());
    b->onlyLens()->setValue("mm", 21.0);
    ASSERT_FALSE(b->context().save().isError());
    for (int round = 0; round < 2; ++round)
        for (auto* one : { a.get(), b.get() })
            one->container->importMirroredChanges();
    for (auto* one : { a.get(), b.get() }) {
        ASSERT_TRUE(one->onlyLens());
        EXPECT_EQ(one->onlyLens()->string("series"), "renamed");
        EXPECT_DOUBLE_EQ(one->onlyLens()->real("mm"), 21.0);
    }
}

TEST_F(Crew, AJournalEmptiedCutShortOrReplacedByAnotherIsWrittenWholeAgain)
{
    // As a sync engine carries another machine's version of this machine's journal to every machine.
    for (const auto& [what, change] :
        std::vector<std::pair<const char*, std::function<void(const std::filesystem::path&)>>> {
            { "emptied", [](const std::filesystem::path& journal) { std::filesystem::resize_file(journal, 0); } },
            { "cut short",
                [](const std::filesystem::path& journal) {
                    std::filesystem::resize_file(journal, std::filesystem::file_size(journal) - 40);
                } },
            { "replaced by another's",
                [&](const std::filesystem::path& journal) {
                    std::ofstream(journal, std::ios::binary | std::ios::trunc) << store::Journal::frame(
                        R"({"h":{"g":"00000000000000000000000000000009","m":"a","n":"someone","b":0}})");
                } },
        }) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(home.path() / "Synced");
        std::filesystem::create_directories(cloud);
        for (const char* name : { "a", "b" })
            removeStoreOf(name);
        auto a = machine("a");
        test::addLens(a->context(), "first", 25);
        ASSERT_FALSE(a->context().save().isError());
        test::addLens(a->context(), "second", 35);
        ASSERT_FALSE(a->context().save().isError());
        change(records / "a.journal");
        // A save before the next import adds its line to what is there; the import then writes the journal whole.
        test::addLens(a->context(), "third", 50);
        ASSERT_FALSE(a->context().save().isError());
        a->container->importMirroredChanges();
        auto b = machine("b");
        b->container->importMirroredChanges();
        EXPECT_EQ(b->lenses().size(), 3u);
    }
}

TEST_F(Crew, AnObjectMadeDeletedAndBroughtBackInOnePassTakesNoOtherObjectsIdentity)
{
    auto a = machine("a");
    test::addLens(a->context(), "own", 25);
    ASSERT_FALSE(a->context().save().isError());
    auto own = identityOf("a", "Lens");
    // Opened again, so that the own lens is first loaded in the pass, after the visitor's first object is let go.
    a.reset();
    a = machine("a");
    std::string visitor = "0123456789abcdef0123456789abcdef";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now + seconds); };
    writeJournal("z.journal",
        {
            line(record(
                visitor, "Lens", field("series", R"("visitor")", at(1)) + "," + field("mm", R"({"f":50})", at(1)))),
            line(tombstone(visitor, at(2))),
            line(record(visitor, "Lens", field("series", R"("back")", at(3)))),
            line(record(own, "Lens", field("series", R"("edited")", at(4)))),
        });
    ASSERT_TRUE(a->container->importMirroredChanges());
    auto c = machine("c");
    c->container->importMirroredChanges();
    // The own lens keeps its identity on a: an edit there reaches the others as an edit of it.
    for (auto& lens : a->lenses())
        if (lens->string("series") == "edited")
            lens->setValue("mm", 30.0);
    ASSERT_FALSE(a->context().save().isError());
    c->container->importMirroredChanges();
    for (auto* side : { a.get(), c.get() }) {
        std::map<std::string, double> lenses;
        for (auto& lens : side->lenses())
            lenses[lens->string("series")] = lens->real("mm");
        EXPECT_EQ(lenses, (std::map<std::string, double> { { "back", 50 }, { "edited", 30 } }));
    }
}

TEST_F(Crew, ChangesAnotherJournalNamesAsThisMachinesAreJudgedAsTheOthersJudgeThem)
{
    auto a = machine("a");
    auto b = machine("b");
    std::string visitor = "0123456789abcdef0123456789abcdef";
    double now = pf::nextChangeStamp();
    // Lines in z's journal that name a as the maker of changes a never made, read by a in two passes.
    auto named = [&](const char* series, double stamp) {
        return line(record(visitor, "Lens", fmt::format(R"("series":["{}",{:.6f},"a"])", series, stamp)));
    };
    writeJournal("z.journal", { named("first", now + 1) });
    ASSERT_TRUE(a->container->importMirroredChanges());
    writeJournal("z.journal", { named("first", now + 1), named("second", now + 2) });
    a->container->importMirroredChanges();
    b->container->importMirroredChanges();
    for (auto* side : { a.get(), b.get() }) {
        ASSERT_TRUE(side->onlyLens());
        EXPECT_EQ(side->onlyLens()->string("series"), "second");
    }
}

TEST_F(Crew, AChangeAnotherJournalNamesAsThisMachinesStampedPastWhatItSetLastIsJudgedAsTheOthersJudgeIt)
{
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "Ultra Prime", 50);
    ASSERT_FALSE(a->context().save().isError());
    double before = pf::nextChangeStamp();
    a->onlyLens()->setValue("series", "mine");
    ASSERT_FALSE(a->context().save().isError());
    b->container->importMirroredChanges();
    auto lens = identityOf("a", "Lens");
    double now = pf::nextChangeStamp();
    auto named = [&](const char* series, double stamp) {
        return line(record(lens, "Lens", fmt::format(R"("series":["{}",{:.6f},"a"])", series, stamp)));
    };
    auto expectSeries = [&](const char* series, const char* when) {
        a->container->importMirroredChanges();
        b->container->importMirroredChanges();
        for (auto* side : { a.get(), b.get() }) {
            ASSERT_TRUE(side->onlyLens()) << when;
            EXPECT_EQ(side->onlyLens()->string("series"), series) << when;
        }
    };
    // Lines in z's journal naming a as the maker: one stamped before what a set last is no later word of a's; one
    // stamped past it is a word a never gave, which b takes by its stamp, and so does a.
    writeJournal("z.journal", { named("told back", before) });
    expectSeries("mine", "a change of a's told back, stamped before its own");
    writeJournal("z.journal", { named("told back", before), named("forged", now + 1) });
    expectSeries("forged", "a change named as a's, stamped past its own");
    a->onlyLens()->setValue("series", "later");
    ASSERT_FALSE(a->context().save().isError());
    expectSeries("later", "a's own later edit");
}

TEST_F(Crew, ALinkAnotherJournalNamesAsThisMachinesIsJudgedAsTheOthersJudgeItWhileItWaitsAndOnceItsTargetCame)
{
    // Z's journal names as a's a link of z's lens to a maker that has not come, read by a in its own pass; later lines
    // name as a's a link of the lens to a maker that is there. A never set either: it takes the later link as b,
    // which reads them all at once, does, whether the first still waits or its target came meanwhile.
    auto a = machine("a");
    auto b = machine("b");
    auto lensOf = [](Machine& one, const std::string& series) -> std::shared_ptr<store::Object> {
        for (auto& lens : one.lenses())
            if (lens->string("series") == series)
                return lens;
        return nullptr;
    };
    struct Case {
        const char* what;
        bool targetComes;
    };
    int made = 0;
    for (const auto& [what, targetComes] : std::vector<Case> {
             { "while the first waits", false },
             { "once its target came", true },
         }) {
        SCOPED_TRACE(what);
        ++made;
        const std::string lens = fmt::format("{:032x}", 0x100 + made);
        const std::string late = fmt::format("{:032x}", 0x200 + made);
        const std::string there = fmt::format("{:032x}", 0x300 + made);
        const std::string journal = fmt::format("z{}.journal", made);
        double now = pf::nextChangeStamp();
        auto stamp = fmt::format("{:.6f}", now);
        auto linkAsAs = [&](const std::string& target, double at) {
            return line(record(lens, "Lens", fmt::format(R"("maker":[{{"r":"{}"}},{:.6f},"a"])", target, at)));
        };
        std::vector<std::string> lines { line(record(there, "Maker", field("name", R"("Cooke")", stamp))),
            line(record(lens, "Lens", field("series", nlohmann::json(what).dump(), stamp))), linkAsAs(late, now + 1) };
        writeJournal(journal, lines);
        a->container->importMirroredChanges();
        ASSERT_TRUE(lensOf(*a, what));
        EXPECT_FALSE(lensOf(*a, what)->relatedObject("maker")) << "its target has not come";
        if (targetComes) {
            lines.push_back(line(record(late, "Maker", field("name", R"("Zeiss")", stamp))));
            writeJournal(journal, lines);
            a->container->importMirroredChanges();
            ASSERT_TRUE(lensOf(*a, what)->relatedObject("maker"));
        }
        lines.push_back(linkAsAs(there, now + 2));
        writeJournal(journal, lines);
        for (auto* one : { a.get(), b.get() }) {
            one->container->importMirroredChanges();
            auto shown = lensOf(*one, what);
            ASSERT_TRUE(shown);
            ASSERT_TRUE(shown->relatedObject("maker"));
            EXPECT_EQ(shown->relatedObject("maker")->string("name"), "Cooke");
        }
    }
}

TEST_F(Crew, ALinkAnotherJournalNamesAsThisMachinesKeepsNoObjectGivenUpForAnotherKindThatItWaitedFor)
{
    // Z's journal names as a's a link of z's lens to what is a lens here too, so the link waits; then an older claim
    // makes that identity a maker's. A's user linked nothing: the lens given up is made again nowhere, and the link
    // finds the maker on a as on b.
    auto a = machine("a");
    auto b = machine("b");
    const std::string linked(32, 'd');
    const std::string target(32, 'e');
    auto stamp = fmt::format("{:.6f}", pf::nextChangeStamp());
    auto later = fmt::format("{:.6f}", pf::nextChangeStamp() + 1);
    std::vector<std::string> lines { line(record(target, "Lens", field("series", R"("given up")", stamp))),
        line(record(linked, "Lens", field("series", R"("linking")", stamp))),
        line(record(linked, "Lens", fmt::format(R"("maker":[{{"r":"{}"}},{},"a"])", target, later))) };
    writeJournal("z.journal", lines);
    a->container->importMirroredChanges();
    ASSERT_EQ(a->lenses().size(), 2u);
    lines.push_back(line(record(target, "Maker", field("name", R"("forged")", "1000.5"))));
    writeJournal("z.journal", lines);
    for (int round = 0; round < 2; ++round)
        for (auto* one : { a.get(), b.get() })
            one->container->importMirroredChanges();
    for (auto* one : { a.get(), b.get() }) {
        auto lenses = one->lenses();
        ASSERT_EQ(lenses.size(), 1u);
        EXPECT_EQ(lenses[0]->string("series"), "linking");
        ASSERT_TRUE(lenses[0]->relatedObject("maker"));
        EXPECT_EQ(lenses[0]->relatedObject("maker")->string("name"), "forged");
    }
}

TEST_F(Crew, ALinkSetToNoneIsNotUndoneByTheEarlierLinkReadInTheSamePass)
{
    auto a = machine("a");
    auto b = machine("b");
    auto maker = a->context().insertObject("Maker").value();
    maker->setValue("name", "Cooke");
    auto lens = test::addLens(a->context(), "linked", 32);
    lens->setRelatedObject("maker", maker);
    ASSERT_FALSE(a->context().save().isError());
    lens->setRelatedObject("maker", nullptr);
    ASSERT_FALSE(a->context().save().isError());
    b->container->importMirroredChanges();
    ASSERT_TRUE(b->onlyLens());
    EXPECT_FALSE(b->onlyLens()->relatedObject("maker"));
    a->container->importMirroredChanges();
    EXPECT_FALSE(a->onlyLens()->relatedObject("maker")) << "b sent no change of its own back";
}

TEST_F(Crew, ALinkTakenBeforeItsTargetComesShowsNoneNotTheLinkItReplaced)
{
    // Z links the lens a made to a maker of its own that has not come yet: a and b show the lens with no maker until
    // it does, as a machine that reads z's link before a's does; then they show z's maker.
    auto a = machine("a");
    auto b = machine("b");
    auto maker = a->context().insertObject("Maker").value();
    maker->setValue("name", "Cooke");
    test::addLens(a->context(), "relinked", 32)->setRelatedObject("maker", maker);
    ASSERT_FALSE(a->context().save().isError());
    ASSERT_TRUE(b->container->importMirroredChanges());
    const std::string other(32, 'c');
    auto stamp = fmt::format("{:.6f}", pf::nextChangeStamp());
    auto relink
        = line(record(identityOf("a", "Lens"), "Lens", field("maker", fmt::format(R"({{"r":"{}"}})", other), stamp)));
    writeJournal("z.journal", { relink });
    for (auto* one : { a.get(), b.get() }) {
        one->container->importMirroredChanges();
        ASSERT_TRUE(one->onlyLens());
        EXPECT_FALSE(one->onlyLens()->relatedObject("maker"));
    }
    writeJournal("z.journal", { relink, line(record(other, "Maker", field("name", R"("Zeiss")", stamp))) });
    for (auto* one : { a.get(), b.get() }) {
        one->container->importMirroredChanges();
        ASSERT_TRUE(one->onlyLens() && one->onlyLens()->relatedObject("maker"));
        EXPECT_EQ(one->onlyLens()->relatedObject("maker")->string("name"), "Zeiss");
    }
}

TEST_F(Crew, ALinkKeptForADeletedObjectWaitsForItsTargetWhenALaterEditBringsTheObjectBack)
{
    // Z links a's lens to a maker that has not come; b deletes the lens after, and reads z's link once it is gone;
    // a, which saw neither, edits the lens after the deletion, which brings it back on b with z's link. B shows it
    // with no maker until the maker comes, as a link taken before its target does, and sends no link to none as its
    // own change: the crew shows z's maker once it comes.
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "relinked", 32);
    ASSERT_FALSE(a->context().save().isError());
    ASSERT_TRUE(b->container->importMirroredChanges());
    const std::string maker(32, 'c');
    auto stamp = fmt::format("{:.6f}", pf::nextChangeStamp());
    auto relink
        = line(record(identityOf("a", "Lens"), "Lens", field("maker", fmt::format(R"({{"r":"{}"}})", maker), stamp)));
    b->context().deleteObject(b->onlyLens());
    ASSERT_FALSE(b->context().save().isError());
    writeJournal("z.journal", { relink });
    b->container->importMirroredChanges();
    ASSERT_FALSE(b->onlyLens());
    a->onlyLens()->setValue("mm", 35.0);
    ASSERT_FALSE(a->context().save().isError());
    b->container->importMirroredChanges();
    ASSERT_TRUE(b->onlyLens());
    EXPECT_FALSE(b->onlyLens()->relatedObject("maker"));
    EXPECT_DOUBLE_EQ(b->onlyLens()->real("mm"), 35.0);
    writeJournal("z.journal", { relink, line(record(maker, "Maker", field("name", R"("Zeiss")", stamp))) });
    for (int round = 0; round < 2; ++round)
        for (auto* one : { a.get(), b.get() })
            one->container->importMirroredChanges();
    for (auto* one : { a.get(), b.get() }) {
        ASSERT_TRUE(one->onlyLens());
        ASSERT_TRUE(one->onlyLens()->relatedObject("maker"));
        EXPECT_EQ(one->onlyLens()->relatedObject("maker")->string("name"), "Zeiss");
        EXPECT_DOUBLE_EQ(one->onlyLens()->real("mm"), 35.0);
    }
}

TEST(MirrorRuleTest, WhoWinsFieldByField)
{
    constexpr double now = 1798000000;
    using store::rule::Fate;
    struct Case {
        const char* what;
        std::optional<store::FieldState> here;
        store::FieldState incoming;
        Fate fate;
    };
    auto state = [](double stamp, const char* machine, const char* value = "1") {
        return store::FieldState { value, stamp, machine, true };
    };
    for (const auto& c : {
             Case { "a field never set here is taken", std::nullopt, state(now - 100, "b"), Fate::take },
             Case { "a later change wins", state(now - 10, "a"), state(now - 5, "b"), Fate::take },
             Case { "an earlier change loses", state(now - 5, "a"), state(now - 10, "b"), Fate::keep },
             Case { "one stamp: the greater machine wins", state(now, "a"), state(now, "b"), Fate::take },
             Case { "one stamp: the lesser machine loses", state(now, "b"), state(now, "a"), Fate::keep },
             Case { "the same change again changes nothing", state(now, "b"), state(now, "b"), Fate::keep },
             // Only a forged line gives one stamp and maker two values: every machine keeps the same one.
             Case { "one stamp and maker: the greater value wins", state(now, "b", "1"), state(now, "b", "2"),
                 Fate::take },
             Case { "one stamp and maker: the lesser value loses", state(now, "b", "2"), state(now, "b", "1"),
                 Fate::keep },
             Case { "within the bound it is judged", state(now, "a"), state(now + store::mirrorDriftBound, "b"),
                 Fate::take },
             Case { "past the bound it waits, whatever it would win", state(now, "a"),
                 state(now + store::mirrorDriftBound + 1, "b"), Fate::wait },
             Case { "past the bound it waits though it would lose", state(now + 7200, "a"), state(now + 3600, "b"),
                 Fate::wait },
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store::rule::ofChange(c.here ? &*c.here : nullptr, c.incoming, now), c.fate);
    }

    std::map<std::string, store::FieldState> fields { { "series", state(now - 10, "a") },
        { "mm", state(now - 20, "a") } };
    EXPECT_EQ(store::rule::ofDeletion(fields, state(now - 5, "b"), now), Fate::take) << "after every change";
    EXPECT_EQ(store::rule::ofDeletion(fields, state(now - 15, "b"), now), Fate::keep) << "before one of them";
    EXPECT_EQ(store::rule::ofDeletion(fields, state(now + 3600, "b"), now), Fate::wait) << "past the bound";
    EXPECT_EQ(store::rule::ofDeletion(fields, state(now - 10, "a"), now), Fate::keep)
        << "of a change's own stamp and maker, which brings the object back when read after it";
    EXPECT_TRUE(store::rule::bringsBack(state(now - 10, "a"), { state(now - 10, "a") }));
    auto tombstone = state(now - 5, "b");
    EXPECT_FALSE(store::rule::bringsBack(tombstone, { state(now - 10, "a") })) << "an edit made before the deletion";
    EXPECT_TRUE(store::rule::bringsBack(tombstone, { state(now - 10, "a"), state(now - 1, "a") }))
        << "an edit made after it";
}

TEST(MirrorRuleTest, AClockIsJudgedBehindOnlyWhereTwoMachinesStampsAgreeOnIt)
{
    constexpr double bound = store::mirrorDriftBound;
    struct Case {
        const char* what;
        std::map<std::string, double> lags; // By machine: how far its newest stamp lies behind this clock.
        std::optional<double> behind;
    };
    for (const auto& c : {
             Case {
                 "two machines two hours ahead of it, a few seconds apart", { { "a", -7200 }, { "b", -7190 } }, 7190 },
             Case { "one machine alone", { { "a", -7200 } }, std::nullopt },
             Case {
                 "one that lags it keeps it as it is", { { "a", -7200 }, { "b", -7190 }, { "c", 30 } }, std::nullopt },
             Case { "within the bound of it", { { "a", -bound }, { "b", -bound } }, std::nullopt },
             // The stamps of one machine lie far past the other's: once set on by the lesser lead, the greater would
             // still be past the bound, so it says nothing of this clock but of its own.
             Case {
                 "a clock ahead beside stamps a year ahead", { { "fast", -4629 }, { "forger", -1e12 } }, std::nullopt },
             Case { "two that agree, beside a third further ahead",
                 { { "a", -7200 }, { "b", -7200 + bound }, { "forger", -1e12 } }, 7200 - bound },
             // A lead is no more than how far this clock runs behind: one of a machine whose newest stamp was given
             // long before the others' says nothing against the two that agree above it.
             Case { "the least lead below two that agree", { { "a", -3600 }, { "b", -7200 }, { "c", -7210 } }, 7200 },
             Case { "no two that agree", { { "a", -3600 }, { "b", -7200 }, { "c", -9000 } }, std::nullopt },
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store::rule::behindBy(c.lags), c.behind);
    }
}

TEST(MirrorRuleTest, LinesAreDecodedIntoCheckedRecordsOrRefused)
{
    auto model = test::makeLensModel();
    const std::string id = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* what;
        std::string text;
        std::size_t records;
        std::string refusal; // Empty: none.
    };
    for (const auto& c :
        {
            Case { "a record",
                R"({"m":"z","r":[{"g":")" + id + R"(","e":"Lens","f":{"series":["s",1700000000,"z"]}}]})", 1, "" },
            Case { "a deletion", R"({"m":"z","r":[{"g":")" + id + R"(","e":"Lens","x":[1700000000,"z"]}]})", 1, "" },
            Case { "a header", R"({"h":{"g":")" + id + R"(","m":"z","n":"Cart","b":0}})", 0, "" },
            Case { "no identity", R"({"m":"z","r":[{"g":"x","e":"Lens","f":{}}]})", 0,
                "a record without a valid identity" },
            Case { "a value the field cannot hold",
                R"({"m":"z","r":[{"g":")" + id + R"(","e":"Lens","f":{"mm":["wide",1700000000,"z"]}}]})", 0,
                "a value mm cannot hold" },
            Case { "a stamp of no time",
                R"({"m":"z","r":[{"g":")" + id + R"(","e":"Lens","f":{"mm":[35,1e999,"z"]}}]})", 0,
                "a line that does not parse" },
            Case { "a deletion without its stamp", R"({"m":"z","r":[{"g":")" + id + R"(","e":"Lens","x":[1]}]})", 0,
                "a deletion without its stamp" },
            Case { "a kind a later build added", R"({"m":"z","r":[{"g":")" + id + R"(","e":"Drone","f":{}}]})", 0, "" },
            Case { "nesting too deep", std::string(40, '[') + std::string(40, ']'), 0, "a line nested deeper" },
        }) {
        SCOPED_TRACE(c.what);
        auto decoded = store::decodeLine(model, "z", c.text);
        EXPECT_EQ(decoded.records.size(), c.records);
        if (c.refusal.empty()) {
            EXPECT_TRUE(decoded.refusals.empty()) << decoded.refusals.front().what;
        } else {
            ASSERT_EQ(decoded.refusals.size(), 1u);
            EXPECT_NE(decoded.refusals[0].what.find(c.refusal), std::string::npos) << decoded.refusals[0].what;
        }
    }
}

TEST(MirrorRuleTest, WhatAChangeStoodOverByItsStampIsReadPerMachineAndBounded)
{
    // A record says, field by field, the newest change of each machine its change won over by its stamp alone. What
    // is no such change (a stamp of no number, no machine, a name too long, the change's own maker) is passed over
    // and the record still read; of many machines the newest sixteen are kept.
    auto model = test::makeLensModel();
    const std::string id = "0123456789abcdef0123456789abcdef";
    auto decoded = [&](const std::string& beneath) {
        auto record = store::decodeRecord(model, "z",
            nlohmann::json::parse(
                R"({"g":")" + id + R"(","e":"Lens","f":{"mm":[{"f":50.0},1700000000,"z"]},"b":)" + beneath + "}"));
        auto* taken = std::get_if<store::DecodedRecord>(&record);
        EXPECT_TRUE(taken);
        return taken && !taken->changes.empty() ? taken->changes.front().state.beneath
                                                : std::map<std::string, double> {};
    };
    struct Case {
        const char* what;
        std::string beneath;
        std::map<std::string, double> kept;
    };
    std::string many = "{";
    std::map<std::string, double> newest;
    for (int i = 0; i < 20; ++i) {
        many += fmt::format(R"({}"m{:02}":{})", i ? "," : "", i, 1600000000 + i);
        if (i >= 4)
            newest[fmt::format("m{:02}", i)] = 1600000000 + i;
    }
    many += "}";
    for (const auto& c : std::vector<Case> {
             { "one machine", R"({"mm":{"x":1600000000}})", { { "x", 1600000000 } } },
             { "what is no change passed over",
                 R"({"mm":{"x":"soon","":1600000000,"z":1600000000,")" + std::string(200, 'n')
                     + R"(":1600000000,"y":1600000001},"squeeze":{"x":1600000000}})",
                 { { "y", 1600000001 } } },
             { "not an object", R"({"mm":[1600000000,"x"]})", {} },
             { "of many machines, the newest sixteen", R"({"mm":)" + many + "}", newest },
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decoded(c.beneath), c.kept);
    }
}

TEST(MirrorRuleTest, EveryStampGivenAnObjectIsKeptInBoundedSpans)
{
    // However many stamps a machine gives one object, each lies in one of at most 32 spans, and a stamp in none was
    // never given. What runs together is what lies close for how long ago it was given: the last two saves stay
    // apart, and so do a clock's saves before and after it was set two hours ahead (the gap a restatement lands in).
    struct Case {
        const char* what;
        std::vector<double> given;
        std::vector<double> clear; // Stamps given none.
    };
    const double start = 1798000000;
    auto saves = [](double from, int count, double apart) {
        std::vector<double> stamps;
        for (int i = 0; i < count; ++i)
            stamps.push_back(from + i * apart);
        return stamps;
    };
    auto dayThenAhead = saves(start, 8640, 10);
    for (double stamp : saves(start + 86400 + 7200, 720, 10))
        dayThenAhead.push_back(stamp);
    auto thousand = saves(start, 1000, 60);
    for (const auto& c : std::vector<Case> {
             { "one save's fields", saves(start, 8, 1e-6), { start - 1, start + 1 } },
             { "a thousand saves a minute apart", thousand, { start + 999 * 60 - 30, start + 1e6 } },
             { "a day of saves, then two hours ahead", dayThenAhead, { start + 86400 + 3600 } },
         }) {
        SCOPED_TRACE(c.what);
        store::GivenStamps given;
        for (double stamp : c.given)
            given.add(stamp);
        EXPECT_LE(given.spans.size(), store::GivenStamps::kept);
        auto again = store::GivenStamps::fromColumn(given.column());
        EXPECT_EQ(again.spans, given.spans);
        for (double stamp : c.given)
            ASSERT_GT(again.clearFrom(stamp), stamp) << fmt::format("{:.6f}", stamp);
        for (double stamp : c.clear)
            EXPECT_EQ(again.clearFrom(stamp), stamp) << fmt::format("{:.6f}", stamp);
    }
    // A column damaged or out of order is read for what holds: spans backwards or not finite are passed over, those
    // that overlap made one, a part of a span at the end left.
    store::GivenStamps damaged;
    damaged.spans = { { 5, 6 }, { 2, 1 }, { NAN, 3 }, { 1, 3 }, { 3, 4 } };
    auto bytes = damaged.column();
    bytes.resize(bytes.size() + 9, 0x40);
    EXPECT_EQ(
        store::GivenStamps::fromColumn(bytes).spans, (std::vector<std::pair<double, double>> { { 1, 4 }, { 5, 6 } }));
    EXPECT_TRUE(store::GivenStamps::fromColumn({ 1, 2, 3 }).spans.empty());
}

TEST(MirrorRuleTest, ARecordTellsItsWritersOwnEditsFromTheChangesItSendsOn)
{
    // A record names, of the changes it names as its writer's, those its writer sends on ("t"): the rest are its own
    // edits. One that names none of that (an earlier build's, or one whose mark is damaged) tells nothing: no change of
    // it is taken for its writer's own edit, nor is another machine's change ever one.
    auto model = test::makeLensModel();
    const std::string id = "0123456789abcdef0123456789abcdef";
    struct Case {
        const char* what;
        std::string sentOn; // Empty: no mark.
        bool mmOwn, seriesOwn;
    };
    for (const auto& c : std::vector<Case> {
             { "no mark", "", false, false },
             { "none sent on", R"([])", true, false },
             { "the writer's change sent on", R"(["mm"])", false, false },
             { "another's change named too", R"(["series"])", true, false },
             { "what is no field of the record passed over", R"(["name",7,null])", true, false },
             { "a mark that is no list", R"("mm")", false, false },
         }) {
        SCOPED_TRACE(c.what);
        auto json = nlohmann::json::parse(
            R"({"g":")" + id + R"(","e":"Lens","f":{"mm":[{"f":50.0},1700000000,"z"],"series":["s",1700000000,"y"]}})");
        if (!c.sentOn.empty())
            json["t"] = nlohmann::json::parse(c.sentOn);
        auto decoded = store::decodeRecord(model, "z", json);
        auto* record = std::get_if<store::DecodedRecord>(&decoded);
        ASSERT_TRUE(record);
        ASSERT_EQ(record->changes.size(), 2u);
        for (const auto& change : record->changes)
            EXPECT_EQ(record->writersOwnEdit(change), change.field == "mm" ? c.mmOwn : c.seriesOwn) << change.field;
    }
}

/// Three machines with clocks of their own; b's runs two hours ahead.
struct ClockCrew : Crew {
    double now = 1798000000; // The true time.
    double bAhead = 2 * 3600; // How far b's clock runs ahead.
    double aAhead = 0; // How far a's user set its clock ahead.
    std::unique_ptr<Machine> a, b, c;
    void SetUp() override
    {
        Crew::SetUp();
        a = machine("a", [this] { return now + aAhead; });
        b = machine("b", [this] { return now + bAhead; });
        c = machine("c", [this] { return now; });
    }
    /// Three lines of a lens's focal length that beat each other in a ring by their stamps alone: 90 mm named as x's
    /// by a third journal, stamped hours ahead; y's 38 mm over that change alone, stamped again at 100 for its stamp
    /// at 1200; and x's own 36 mm at 300, the newest word.
    static std::vector<std::pair<std::string, std::string>> ringOverAChangeNamedAsX(const LensLines& lines)
    {
        const double ahead = 1000 + 3 * 3600;
        return {
            { "h.journal",
                fmt::format(R"({{"m":"h","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":90.0}},{},"x"]}}}}]}})",
                    lines.lensId, lines.at(ahead)) },
            { "y.journal",
                fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":38.0}},{},"y"]}},)"
                            R"("o":{{"mm":[{},"{}"]}},"t":[],"w":{{"mm":{}}}}}]}})",
                    lines.lensId, lines.at(100), lines.at(ahead), store::FieldState::exactly("x"), lines.at(1200)) },
            lines.mm("x", 36, 300),
        };
    }
    /// The machines given import, twice round, the others away.
    static void importOn(std::initializer_list<Machine*> machines)
    {
        for (int round = 0; round < 2; ++round)
            for (auto* one : machines)
                one->container->importMirroredChanges();
    }
    void importAll() { importOn({ a.get(), b.get(), c.get() }); }
    /// The crew and a fourth machine import eight times, half a minute apart, and again three hours on.
    void importWithHoursLater(Machine& fourth)
    {
        for (int round = 0; round < 8; ++round) {
            now += 30;
            importOn({ &fourth, b.get(), a.get(), c.get() });
        }
        now += 3 * 3600;
        importOn({ &fourth, b.get(), a.get(), c.get() });
    }
    /// A and c import, b away.
    void importAAndC() { importOn({ a.get(), c.get() }); }
    /// The lines of z's and y's journals (after their headers) that one pass of a reader finds.
    struct ZAndYLines {
        std::vector<std::string> ofZ, ofY;
    };
    /// D, its clock hours behind and its store new, reads z's and y's journals as each pass finds them, holding all
    /// for later; once its clock comes to them, neither d nor a holds the lens "Kept".
    void expectHeldByAClockBehindKeepsNoLens(const std::vector<ZAndYLines>& passes)
    {
        ASSERT_NO_FATAL_FAILURE(startAnew());
        removeStoreOf("d");
        auto d = machine("d", [this] { return now - 20000; });
        const auto zHeader = headerOf("z"), yHeader = headerOf("y");
        for (const auto& [ofZ, ofY] : passes) {
            std::vector<std::string> z { zHeader }, y { yHeader };
            z.insert(z.end(), ofZ.begin(), ofZ.end());
            y.insert(y.end(), ofY.begin(), ofY.end());
            writeJournal("z.journal", z);
            writeJournal("y.journal", y);
            d->container->importMirroredChanges();
            now += 10;
        }
        EXPECT_FALSE(lens(*d, "Kept")) << "d holds all for later";
        now += 30000;
        importOn({ d.get(), a.get() });
        EXPECT_FALSE(lens(*d, "Kept")) << "on d";
        EXPECT_FALSE(lens(*a, "Kept")) << "on a";
    }
    /// How b's clock is put right, ten seconds on, for a table of cases: by what a and c state of it, or by its user,
    /// who then saves another lens; a second passes after.
    enum class PutRight { byTheCrew, byItsUser };
    static constexpr std::pair<const char*, PutRight> waysToPutRight[]
        = { { "put right by a and c", PutRight::byTheCrew }, { "set back by its user", PutRight::byItsUser } };
    /// Y's line giving a lens a focal length, standing in for y's stamp at `replaces` where given.
    static std::string yEdit(const std::string& identity, double mm, double stamp, std::optional<double> replaces = {})
    {
        std::string restates = replaces ? fmt::format(R"(,"w":{{"mm":{:.6f}}})", *replaces) : "";
        return fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":{:.1f}}},{:.6f},"y"]}}{}}}]}})",
            identity, mm, stamp, restates);
    }
    /// The crew starts anew sharing a lens (its `identity`, made at `start`), and b, its clock ahead, sets its focal
    /// length to 50 mm; ten seconds pass.
    void startAnewAndEditTheSharedLensOnB(std::string& identity, double& start)
    {
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        start = now;
        identity = identityOf("a", "Lens");
        ASSERT_FALSE(identity.empty());
        lens(*b, "shared")->setValue("mm", 50.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 10;
    }
    /// Z's journal of a first generation: its header, then the lines given.
    void writeZsJournal(const std::vector<std::string>& lines)
    {
        std::vector<std::string> all { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})" };
        all.insert(all.end(), lines.begin(), lines.end());
        writeJournal("z.journal", all);
    }
    /// Z's line deleting a lens, standing in for z's deletion at `replaces` where given.
    static std::string zDeletes(const std::string& identity, double stamp, std::optional<double> replaces = {})
    {
        std::string restates = replaces ? fmt::format(R"("w":{{"$deleted":{:.6f}}},)", *replaces) : "";
        return fmt::format(
            R"({{"m":"z","r":[{{"g":"{}","e":"Lens",{}"x":[{:.6f},"z"]}}]}})", identity, restates, stamp);
    }
    /// Z's change of a lens named as `named`'s at `stamp`: a deletion of it, or a focal length of 99.
    static std::string namedChange(const std::string& identity, double stamp, const std::string& named, bool deletion)
    {
        return deletion ? fmt::format(R"({{"g":"{}","e":"Lens","x":[{:.6f},"{}"]}})", identity, stamp, named)
                        : record(identity, "Lens", fmt::format(R"("mm":[{{"f":99.0}},{:.6f},"{}"])", stamp, named));
    }
    /// The crew starts anew sharing a lens of c's of that series (b's clock two hours ahead), and z's journal names a
    /// change of it as `named`'s, stamped a year ahead: the lens's identity.
    std::string startAnewWithAChangeNamedAYearAhead(const std::string& series, const std::string& named, bool deletion)
    {
        startAnewSharingALens();
        if (::testing::Test::HasFatalFailure())
            return {};
        auto identity = shareLens(*c, "c", series);
        if (!identity.empty())
            writeJournal("z.journal", { line(namedChange(identity, now + 400 * 86400.0, named, deletion)) });
        return identity;
    }
    /// That every machine holds the shared lens at 50 mm, kept by the edit named.
    void expectSharedLensAt50(const std::string& edit)
    {
        for (auto [one, name] : { std::pair { a.get(), "a" }, { b.get(), "b" }, { c.get(), "c" } }) {
            auto found = lens(*one, "shared");
            EXPECT_TRUE(found) << edit << " keeps the lens on " << name;
            if (found) {
                EXPECT_DOUBLE_EQ(found->real("mm"), 50.0) << "on " << name;
            }
        }
    }
    void putBRight(PutRight how)
    {
        now += 10;
        if (how == PutRight::byItsUser) {
            bAhead = 0;
            test::addLens(b->context(), "other", 50);
            ASSERT_FALSE(b->context().save().isError());
        } else {
            importAAndC();
        }
        now += 1;
    }
    /// A lens a makes, which every machine then holds.
    void shareALens()
    {
        test::addLens(a->context(), "shared", 35);
        ASSERT_FALSE(a->context().save().isError());
        now += 1;
        importAll();
        ASSERT_TRUE(lens(*b, "shared") && lens(*c, "shared"));
    }
    /// The crew as at the start, with nothing in the folder or the stores, sharing a lens: for each case of a table.
    void startAnewSharingALens(double ahead = 2 * 3600)
    {
        startAnew(ahead);
        ASSERT_NO_FATAL_FAILURE(shareALens());
    }
    /// A, its clock set an hour ahead, sets the shared lens to 36 mm; ten minutes later b, not having read that, sets
    /// it to 50 mm by its own clock (ahead as the crew was started).
    void aThenBEditTheSharedLensAhead()
    {
        aAhead = 3600;
        lens(*a, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(a->context().save().isError());
        a->container->flushMirroredChanges();
        now += 600;
        lens(*b, "shared")->setValue("mm", 50.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
    }
    /// Every clock right, a deletes the shared lens and b, not having read it, sets its focal length to 40 mm a minute
    /// later, then reads the deletion, which its edit stands over; ten minutes on, b's user sets b's clock eighteen
    /// hours behind. B's lens (`onB`).
    void bEditsOverADeletionAndIsSetHoursBehind(std::shared_ptr<store::Object>& onB)
    {
        ASSERT_NO_FATAL_FAILURE(onB = editOnBOverADeletionReadAfter());
        now += 600;
        bAhead = -18 * 3600;
    }
    /// B edits the shared lens, its clock ahead; a and c read the edit, and a states in its journal how far ahead it
    /// was.
    void bEditsTheSharedLensForAAndCToHold()
    {
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        now += 1;
        for (int round = 0; round < 2; ++round)
            for (auto* one : { a.get(), c.get() })
                one->container->importMirroredChanges();
        ASSERT_NE(bytesOf("a.journal").find(R"("k":{"b":)"), std::string::npos) << "a states b's lead";
    }
    /// The crew as at the start, with nothing in the folder or the stores.
    void startAnew(double ahead = 2 * 3600)
    {
        a.reset();
        b.reset();
        c.reset();
        std::filesystem::remove_all(cloud);
        for (const char* name : { "a", "b", "c" })
            removeStoreOf(name);
        now = 1798000000;
        bAhead = ahead;
        aAhead = 0;
        notices.clear();
        ClockCrew::SetUp();
    }
    /// Another lens of the machine's, whose records are large, edited until its journal holds twice what it needs and
    /// is written anew for its size.
    void editUntilWrittenAnew(Machine& machine, const std::string& name)
    {
        const auto journal = records / (name + ".journal");
        auto filler = test::addLens(machine.context(), "filler", 50);
        filler->setValue("blob", store::Bytes(32 << 10, 7));
        ASSERT_FALSE(machine.context().save().isError());
        const auto generation = store::Journal::identityOf(journal);
        for (int edit = 1; edit < 64 && store::Journal::identityOf(journal) == generation; ++edit) {
            now += 1;
            filler->setValue("squeeze", 1.0 + edit / 100.0);
            ASSERT_FALSE(machine.context().save().isError());
            machine.container->flushMirroredChanges();
        }
        ASSERT_NE(store::Journal::identityOf(journal), generation) << "written anew for its size";
    }
    /// Z's journal names a change a year ahead as b's; a deletes the lens over it, and b, its clock right and not
    /// having read z, edits the focal length after the deletion; the crew reads all, then the year is past.
    void deleteOverZsChangeAndEditAfter(const std::string& series)
    {
        bAhead = 0;
        auto identity = shareLens(*c, "c", series);
        ASSERT_FALSE(identity.empty());
        writeJournal("z.journal",
            { line(record(identity, "Lens", fmt::format(R"("mm":[99,{:.6f},"b"])", now + 365 * 86400.0))) });
        a->container->importMirroredChanges();
        now += 100;
        a->context().deleteObject(lens(*a, series));
        ASSERT_FALSE(a->context().save().isError());
        now += 100;
        lens(*b, series)->setValue("mm", 60.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 1;
        importAll();
        now += 400 * 86400.0;
        importAll();
    }
    /// B's edit keeps the lens from the deletion on every machine named, and z's change wins the field.
    void expectLensKeptWithZsValue(const std::string& series, std::vector<std::pair<Machine*, const char*>> machines)
    {
        for (auto [one, name] : machines) {
            auto found = lens(*one, series);
            EXPECT_TRUE(found) << "b's edit keeps the lens on " << name;
            if (found) {
                EXPECT_DOUBLE_EQ(found->real("mm"), 99.0) << "z's change wins the field on " << name;
            }
        }
    }
    /// A file of the folder as it is now (to be put back later as a sync engine's copy of it).
    std::string bytesOf(const std::string& name)
    {
        std::ifstream in(records / name, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }
    std::shared_ptr<store::Object> lens(Machine& machine, const std::string& series)
    {
        for (auto& one : machine.lenses())
            if (one->string("series") == series)
                return one;
        return nullptr;
    }
    /// B edits with its clock two hours ahead; its user puts the clock right a minute later, and b takes a's next edit
    /// in three imports: the bytes they read.
    long long bytesReadAsBIsPutRight()
    {
        test::addLens(b->context(), "ahead", 35);
        EXPECT_FALSE(b->context().save().isError());
        now += 60;
        bAhead = 0;
        test::addLens(a->context(), "later", 50);
        EXPECT_FALSE(a->context().save().isError());
        long long before = bytesRead();
        for (int i = 0; i < 3; ++i)
            b->container->importMirroredChanges();
        long long read = bytesRead() - before;
        EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "what b stamped ahead is stamped again";
        return read;
    }
    /// B, its clock two hours ahead, sets the shared lens to 36 mm, is told so and stamps the edit again. The stamp it
    /// gave from ahead.
    double bEdits36AheadAndIsTold()
    {
        lens(*b, "shared")->setValue("mm", 36.0);
        EXPECT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        double ahead = newestOwnStamp("b");
        now += 1;
        importAll();
        importAll();
        EXPECT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
        return ahead;
    }
    /// Then a sets it to 40 mm over the restatement. The stamp b gave from ahead.
    double aEditsOverBsRestatement()
    {
        double ahead = bEdits36AheadAndIsTold();
        now += 10;
        lens(*a, "shared")->setValue("mm", 40.0);
        EXPECT_FALSE(a->context().save().isError());
        now += 1;
        return ahead;
    }
    /// A machine that took b's 36 mm stamped `stamp` (never having heard of its restatement) sends it on.
    void sendOnBs36(const std::string& identity, double stamp)
    {
        writeJournal("z.journal",
            { R"({"h":{"g":"00000000000000000000000000000003","m":"z","n":"Grip truck","b":0}})",
                fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":36.0}},{:.6f},"b"]}}}}]}})",
                    identity, stamp) });
    }
    void deleteOverBsHeldEdit(const std::string& series, bool stopsB);
    /// B, its clock set back by less than it ran ahead, deletes a lens "doomed"; c's user edits it over the deletion.
    void deleteWithAClockPartlyPutRight();
    void expectTheEditOverTheDeletionOnEveryMachine();
    /// What b's later edit of the shared lens sets: its focal length (which kept the lens over the deletion), or
    /// another field.
    struct LaterEdit {
        const char* what;
        double mm;
        bool checked;
    };
    static constexpr LaterEdit laterEditsOverADeletion[]
        = { { "the focal length, which kept the lens", 45.0, false }, { "another field", 40.0, true } };
    /// Every clock right, the crew sharing a lens, a deletes it and b, not having read that, sets its focal length to
    /// 40 mm a minute later, then reads the deletion, which its edit stands over. Returns b's lens.
    std::shared_ptr<store::Object> editOnBOverADeletionReadAfter();
    /// Every machine holds the shared lens with that focal length and mark.
    void expectTheSharedLensOnEveryMachine(double mm, bool checked);
    /// Hours later, when nothing held for a clock ahead waits any more: no machine holds the lens.
    void expectOnNoMachineHoursLater(const std::string& series)
    {
        now += 3 * 3600;
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
            EXPECT_EQ(lens(*one, series), nullptr) << "on " << name;
    }
    /// Once every machine has read all, and hours later when nothing held for a clock ahead waits any more: every
    /// machine holds the shared lens at that focal length.
    void expectEverywhereHoursLater(std::optional<double> mm)
    {
        now += 1;
        importAll();
        now += 3 * 3600;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, "shared");
            if (!mm) {
                EXPECT_FALSE(found) << "gone on " << name;
                continue;
            }
            EXPECT_TRUE(found) << "on " << name;
            if (found) {
                EXPECT_DOUBLE_EQ(found->real("mm"), *mm) << "on " << name;
            }
        }
    }
    /// Three hours on, y and the crew import: every one of them holds the lens of that series at the focal length.
    /// Y then leaves, its store with it.
    void expectLensOnYAndEverywhereHoursLater(std::unique_ptr<Machine>& y, const std::string& series, double mm)
    {
        now += 3 * 3600;
        importOn({ y.get(), a.get(), b.get(), c.get() });
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" },
                 std::pair { y.get(), "y" } }) {
            auto found = lens(*one, series);
            EXPECT_TRUE(found) << "on " << name;
            if (found) {
                EXPECT_DOUBLE_EQ(found->real("mm"), mm) << "on " << name;
            }
        }
        y.reset();
        removeStoreOf("y");
    }
    /// Sets the lens of that series on the machine to the focal length, saves and journals it.
    void setFocalLength(Machine& machine, const std::string& series, double mm)
    {
        lens(machine, series)->setValue("mm", mm);
        ASSERT_FALSE(machine.context().save().isError());
        machine.container->flushMirroredChanges();
    }
    /// That no machine of the crew, nor any of the others given, holds a change for a clock ahead any more.
    void expectNothingWaits(std::vector<std::pair<Machine*, std::string>> others = {})
    {
        others.insert(others.end(), { { a.get(), "a" }, { b.get(), "b" }, { c.get(), "c" } });
        for (const auto& [one, name] : others)
            EXPECT_EQ(one->container->nextHeldDue(), std::nullopt) << "nothing waits on " << name;
    }
    /// The identity of the lens `startAnewSharingALens` shares, as a's journal gives it.
    std::string identityOfTheSharedLens()
    {
        auto identity = identityOf("a", "Lens");
        EXPECT_FALSE(identity.empty());
        return identity;
    }
    /// B's clock put right as `how` says; b reads the folder then and a second later, stamping again what it stamped
    /// ahead.
    void putBRightAndLetItRestate(PutRight how)
    {
        ASSERT_NO_FATAL_FAILURE(putBRight(how));
        b->container->importMirroredChanges();
        now += 1;
        b->container->importMirroredChanges();
    }
    /// For a and c reading y's edit or not, and each way of putting b right: the crew starts anew sharing a lens, b
    /// (its clock ahead) sets its focal length to 50 mm, and `schedule(othersReadY, putRight, lines)` goes on.
    template <typename Schedule> void forEachReadingOfYsEditAndWayToPutBRight(Schedule schedule)
    {
        for (const bool othersReadY : { true, false })
            forEachWayToPutBRight(othersReadY ? "a and c reading y's edit" : "y's edit read by b alone",
                [&](PutRight putRight, const LensLines& lines) {
                    lens(*b, "shared")->setValue("mm", 50.0);
                    ASSERT_FALSE(b->context().save().isError());
                    schedule(othersReadY, putRight, lines);
                });
    }
    /// For each way of putting b right, traced as `what` and that way: the crew starts anew sharing a lens, and
    /// `schedule(putRight, lines)` goes on.
    template <typename Schedule> void forEachWayToPutBRight(const std::string& what, Schedule schedule)
    {
        for (const auto& [how, putRight] : waysToPutRight) {
            SCOPED_TRACE(what + ", " + how);
            ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
            const LensLines lines { identityOfTheSharedLens(), now + 1000 };
            schedule(putRight, lines);
        }
    }
    /// A line of `writer`'s journal with z's change of the shared lens's focal length at `stamp`: `fields` follow it
    /// among the record's fields, `beside` among the record's members.
    std::string zsFocalLength(const std::string& writer, const std::string& identity, double mm, double stamp,
        const std::string& fields = {}, const std::string& beside = {})
    {
        return fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":{:.1f}}},{:.6f},"z"]{}}}{}}}]}})",
            writer, identity, mm, stamp, fields, beside);
    }
    /// B makes a lens of its own, which a and c read at once and state b's lead; half an hour later b hears them and
    /// is set back, so it reads again the journals it had read.
    void setBBackHalfAnHourLater()
    {
        test::addLens(b->context(), "b's", 50);
        ASSERT_FALSE(b->context().save().isError());
        now += 10;
        importAAndC();
        now += 1800;
        b->container->importMirroredChanges();
        ASSERT_TRUE(told("This machine's clock runs 2 h ahead"));
    }
    /// B, still ahead, holds z's later edit of the shared lens's focal length; set back half an hour later, it reads
    /// z's journal again and keeps it.
    void bKeepsZsLaterEditOnceSetBack(double mm)
    {
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), mm) << "b, still ahead, holds z's later edit";
        ASSERT_NO_FATAL_FAILURE(setBBackHalfAnHourLater());
        EXPECT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), mm) << "on b, z's journal read again";
    }
    /// A lens of that series machine `name` makes, which every machine then holds: its identity (empty: none).
    std::string shareLens(Machine& maker, const std::string& name, const std::string& series)
    {
        test::addLens(maker.context(), series, 35);
        if (maker.context().save().isError())
            return {};
        now += 1;
        importAll();
        std::string identity;
        auto journal = store::Journal::read(records / (name + ".journal"), 0).value();
        for (const auto& text : journal.texts)
            for (const auto& one : nlohmann::json::parse(text).value("r", nlohmann::json::array()))
                if (one.contains("f") && one["f"].contains("series") && one["f"]["series"][0] == series)
                    identity = one["g"].get<std::string>();
        return identity;
    }
    /// A lens of that series a makes, which every machine holds, and b then deletes: its identity (empty: none) and the
    /// stamp of b's deletion.
    std::pair<std::string, double> lensBDeletes(const std::string& series)
    {
        auto identity = shareLens(*a, "a", series);
        if (identity.empty())
            return {};
        b->context().deleteObject(lens(*b, series));
        if (b->context().save().isError())
            return {};
        return { identity, newestOwnStamp("b") };
    }
    /// The header of a journal that machine `name` writes now.
    std::string headerOf(const std::string& name)
    {
        return fmt::format(R"({{"h":{{"g":"{:032x}","m":"{}","n":"{}","b":0}}}})", int(now), name, name);
    }
    /// A way a's journal comes to be written whole, for a table of cases.
    struct WayToWriteWhole {
        const char* what;
        std::function<void()> write;
    };
    std::vector<WayToWriteWhole> waysToWriteAWhole()
    {
        return {
            { "its journal emptied",
                [this] {
                    std::filesystem::resize_file(records / "a.journal", 0);
                    a->container->importMirroredChanges();
                } },
            { "Records removed",
                [this] {
                    std::filesystem::remove_all(records);
                    for (auto* one : { a.get(), b.get(), c.get() })
                        one->container->flushMirroredChanges();
                } },
            { "written anew for its size", [this] { editUntilWrittenAnew(*a, "a"); } },
        };
    }
    /// A's journal written whole the way given.
    void writeAWhole(const WayToWriteWhole& way)
    {
        const auto generation = store::Journal::identityOf(records / "a.journal");
        ASSERT_NO_FATAL_FAILURE(way.write());
        ASSERT_NE(store::Journal::identityOf(records / "a.journal"), generation) << "written whole";
    }
};

TEST_F(ClockCrew, ALinkWaitingForItsTargetFindsItInThePassThatBringsItThoughThatPassReadAnothersEarlierLinkOfTheField)
{
    // Z links B's lens to a maker not come yet, stamped half a minute ahead; B's user, not having read that, links
    // the lens to a maker of B's, before z's link by its stamp. A, holding z's link waiting, reads B's link and z's
    // maker in one pass: the lens shows z's maker at once, as on every machine, with no later pass to put it right.
    bAhead = 0;
    test::addLens(b->context(), "linking", 32);
    ASSERT_FALSE(b->context().save().isError());
    now += 1;
    a->container->importMirroredChanges();
    ASSERT_TRUE(a->onlyLens());
    const auto lensId = identityOf("b", "Lens");
    const std::string makerId(32, 'e');
    std::vector<std::string> lines { line(record(
        lensId, "Lens", field("maker", fmt::format(R"({{"r":"{}"}})", makerId), fmt::format("{:.6f}", now + 30)))) };
    writeJournal("z.journal", lines);
    a->container->importMirroredChanges();
    EXPECT_FALSE(a->onlyLens()->relatedObject("maker"));
    auto cooke = b->context().insertObject("Maker").value();
    cooke->setValue("name", "Cooke");
    b->onlyLens()->setRelatedObject("maker", cooke);
    ASSERT_FALSE(b->context().save().isError());
    lines.push_back(line(record(makerId, "Maker", field("name", R"("forged")", fmt::format("{:.6f}", now)))));
    writeJournal("z.journal", lines);
    now += 1;
    ASSERT_TRUE(a->container->importMirroredChanges());
    ASSERT_TRUE(a->onlyLens()->relatedObject("maker"));
    EXPECT_EQ(a->onlyLens()->relatedObject("maker")->string("name"), "forged");
    b->container->importMirroredChanges();
    c->container->importMirroredChanges();
    for (auto [name, one] :
        std::vector<std::pair<const char*, Machine*>> { { "a", a.get() }, { "b", b.get() }, { "c", c.get() } }) {
        SCOPED_TRACE(std::string("machine ") + name);
        ASSERT_TRUE(one->onlyLens());
        ASSERT_TRUE(one->onlyLens()->relatedObject("maker"));
        EXPECT_EQ(one->onlyLens()->relatedObject("maker")->string("name"), "forged");
    }
}

TEST_F(ClockCrew, AMachineWhoseClockRunsAheadLosesNoEditOfTheOthersAndHandsOnNoLead)
{
    test::addLens(a->context(), "shared", 35);
    test::addLens(a->context(), "to delete", 50);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    importAll();
    ASSERT_TRUE(lens(*b, "shared") && lens(*c, "shared"));
    c->context().insertObject("Maker").value()->setValue("name", "Cooke");
    ASSERT_FALSE(c->context().save().isError());
    now += 1;
    importAll();

    // All apart: b renames the shared lens, and a renames it twenty seconds later.
    now += 10;
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 20;
    lens(*a, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(a->context().save().isError());
    c->context().fetch(store::FetchRequest("Maker")).value().front()->setValue("name", "Zeiss");
    ASSERT_FALSE(c->context().save().isError());
    now += 1;
    importAll();
    for (auto* one : { a.get(), b.get(), c.get() })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 40.0) << "the later edit stands on every machine";
    EXPECT_TRUE(told("runs 2 h ahead: its changes wait until then"));
    EXPECT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    // A has seen b's stamps, but its own stay its clock's.
    lens(*a, "shared")->setValue("checked", true);
    ASSERT_FALSE(a->context().save().isError());
    EXPECT_LE(newestOwnStamp("a"), now + store::mirrorDriftBound);
    // B stamps by the crew's time now.
    lens(*b, "shared")->setValue("squeeze", 1.5);
    ASSERT_FALSE(b->context().save().isError());
    EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound);

    // A deletes a lens, and b edits it a few seconds later: the edit brings it back everywhere.
    now += 100;
    ASSERT_TRUE(lens(*a, "to delete"));
    a->context().deleteObject(lens(*a, "to delete"));
    ASSERT_FALSE(a->context().save().isError());
    now += 3.5;
    lens(*b, "to delete")->setValue("mm", 51.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 1;
    importAll();
    for (auto* one : { a.get(), b.get(), c.get() }) {
        ASSERT_TRUE(lens(*one, "to delete"));
        EXPECT_DOUBLE_EQ(lens(*one, "to delete")->real("mm"), 51.0);
    }

    // Hours later nothing held wins over what the crew holds.
    now += 3 * 3600;
    importAll();
    for (auto* one : { a.get(), b.get(), c.get() }) {
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 40.0);
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("squeeze"), 1.5);
    }
    EXPECT_EQ(rowsIn("a", "orv_mirror_waiting"), 0);
    EXPECT_EQ(rowsIn("c", "orv_mirror_waiting"), 0);
}

TEST_F(ClockCrew, EditsMadeJustBeforeTheClockIsSetAheadKeepWinningOverEarlierOnes)
{
    bAhead = 0;
    test::addLens(a->context(), "shared", 35);
    test::addLens(a->context(), "other", 50);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    importAll();
    ASSERT_TRUE(lens(*b, "shared") && lens(*b, "other"));

    // A edits both lenses; b, not having read it, edits both minutes later by its clock, which is right.
    now += 10;
    lens(*a, "shared")->setValue("mm", 40.0);
    lens(*a, "other")->setValue("mm", 51.0);
    ASSERT_FALSE(a->context().save().isError());
    now += 400;
    lens(*b, "shared")->setValue("mm", 41.0);
    lens(*b, "other")->setValue("mm", 52.0);
    ASSERT_FALSE(b->context().save().isError());
    // Then b's clock is set two hours ahead, and b edits the shared lens's field again.
    now += 60;
    bAhead = 2 * 3600;
    lens(*b, "shared")->setValue("mm", 42.0);
    ASSERT_FALSE(b->context().save().isError());

    // A and c hold b's last edit for its clock and say so; b, told, stamps it again by the crew's time. Its edits
    // made before the jump still come after a's, and so does the one made over its own.
    now += 30;
    importAll();
    ASSERT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    now += 30;
    importAll();
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 42.0) << "on " << name;
        EXPECT_DOUBLE_EQ(lens(*one, "other")->real("mm"), 52.0) << "on " << name;
    }
}

TEST_F(ClockCrew, EditsMadeAheadOneOverAnotherStayAfterTheEditMadeJustBeforeTheClockWasSetAhead)
{
    // Of each lens, b edits the field by its right clock minutes after a's edit it has not read, then as many times
    // as the table says with its clock two hours ahead, each edit over the one before (the last more often than a
    // field's state keeps the stamps of the edits of its own it stands over).
    const std::vector<std::pair<std::string, int>> aheadEdits { { "once", 1 }, { "twice", 2 }, { "thrice", 3 },
        { "often", 20 } };
    bAhead = 0;
    for (const auto& [series, times] : aheadEdits)
        test::addLens(a->context(), series, 35);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    importAll();
    now += 10;
    for (const auto& [series, times] : aheadEdits)
        lens(*a, series)->setValue("mm", 40.0);
    ASSERT_FALSE(a->context().save().isError());
    now += 400;
    for (const auto& [series, times] : aheadEdits)
        lens(*b, series)->setValue("mm", 41.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 60;
    bAhead = 2 * 3600;
    for (int edit = 1; edit <= 20; ++edit) {
        for (const auto& [series, times] : aheadEdits)
            if (edit <= times)
                lens(*b, series)->setValue("mm", 41.0 + edit);
        ASSERT_FALSE(b->context().save().isError());
        now += 20;
    }

    // Told its clock runs ahead, b stamps its edits from ahead again by the least lag it saw, which counts how long
    // a was quiet too: back before a's edit, but never below where the edit made before the jump goes.
    importAll();
    ASSERT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    now += 30;
    importAll();
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        for (const auto& [series, times] : aheadEdits)
            EXPECT_DOUBLE_EQ(lens(*one, series)->real("mm"), 41.0 + times) << series << " on " << name;
}

TEST_F(ClockCrew, EditsMadeAheadOneOverAnotherStayAfterTheEditMadeBeforeTheClockWasSetAheadWhenItsUserSetsItBack)
{
    bAhead = 0;
    test::addLens(a->context(), "shared", 35);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    importAll();
    now += 400;
    lens(*a, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(a->context().save().isError());
    // B, not having read a's edit, edits the lens ten seconds later by its right clock.
    now += 10;
    const double rightEdit = now;
    lens(*b, "shared")->setValue("mm", 41.0);
    ASSERT_FALSE(b->context().save().isError());
    // Its clock is set two hours ahead and b edits the lens twice. Ten minutes later its user sets it back past the
    // true time, to just before that edit, which stays; what lies past the clock is stamped again by how far the
    // newest stamp lay past it, more than the clock ran ahead: by that alone, the second edit would go back before
    // a's edit, below where the first goes.
    now += 60;
    bAhead = 2 * 3600;
    for (double mm : { 42.0, 43.0 }) {
        lens(*b, "shared")->setValue("mm", mm);
        ASSERT_FALSE(b->context().save().isError());
        now += 20;
    }
    now += 600;
    bAhead = rightEdit - 20 - now;
    test::addLens(b->context(), "later", 50);
    ASSERT_FALSE(b->context().save().isError());
    now += 30;
    importAll();
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 43.0) << "on " << name;
}

void ClockCrew::deleteWithAClockPartlyPutRight()
{
    shareALens();
    test::addLens(a->context(), "doomed", 50);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    importAll();
    ASSERT_TRUE(lens(*b, "doomed") && lens(*c, "doomed"));

    // B edits a lens; a and c read it only some 50 minutes later, so what they state of b's clock is less than its
    // lead, and b, told, is set back by that: its clock still runs ahead of theirs.
    lens(*b, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 3000;
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    now += 10;
    b->container->importMirroredChanges();
    ASSERT_TRUE(told("This machine's clock runs 70 min ahead of the other machines' clocks"));

    // B deletes the other lens. A and c read it late again and hold it for b's clock (stating less than what is left
    // of b's lead); c's user edits the lens over the deletion.
    now += 10;
    b->context().deleteObject(lens(*b, "doomed"));
    ASSERT_FALSE(b->context().save().isError());
    now += 1600;
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    ASSERT_TRUE(lens(*c, "doomed")) << "deletion held";
    now += 100;
    lens(*c, "doomed")->setValue("mm", 60.0);
    ASSERT_FALSE(c->context().save().isError());
}

void ClockCrew::expectTheEditOverTheDeletionOnEveryMachine()
{
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        ASSERT_TRUE(lens(*one, "doomed")) << "on " << name;
        EXPECT_DOUBLE_EQ(lens(*one, "doomed")->real("mm"), 60.0) << "on " << name;
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 40.0) << "on " << name;
    }
}

TEST_F(ClockCrew, AClockSetBackByLessThanItsLeadStampsItsLaterDeletionAgainBelowAnEditMadeOverIt)
{
    deleteWithAClockPartlyPutRight();
    // B, told again of its clock, stamps the deletion again: as far back as its clock may have run ahead, not just
    // past what it read of the others, c's edit among them.
    now += 10;
    importAll();
    now += 3 * 3600;
    importAll();
    expectTheEditOverTheDeletionOnEveryMachine();
}

TEST_F(ClockCrew, ADeletionStampedByAClockSetBackByLessThanItsLeadLosesOnceDueToAnEditMadeOverIt)
{
    deleteWithAClockPartlyPutRight();
    // A and c take the deletion once due, before b reads anything: c's edit was made over it, though b made it after
    // its clock was put right. B, reading the edit, brings the lens back.
    now += 3 * 3600;
    for (int round = 0; round < 2; ++round)
        for (auto* one : { a.get(), c.get() })
            one->container->importMirroredChanges();
    importAll();
    expectTheEditOverTheDeletionOnEveryMachine();
}

TEST_F(ClockCrew, AnEditWhereTheObjectStoodOverADeletionKeepsItThoughTheClockWasSetBackBelowTheDeletionSince)
{
    // Every clock right, a deletes the shared lens and b, not having read it, sets its focal length a minute later,
    // then reads the deletion, which its edit stands over. B's user sets b's clock hours behind, and b edits the lens
    // again before reading anything: stamped below the deletion, the edit still came after it, which b had read, and
    // keeps the lens on every machine, whichever field it sets.
    for (auto [what, mm, checked] : laterEditsOverADeletion) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(0));
        std::shared_ptr<store::Object> onB;
        ASSERT_NO_FATAL_FAILURE(bEditsOverADeletionAndIsSetHoursBehind(onB));
        onB->setValue("mm", mm);
        onB->setValue("checked", checked);
        ASSERT_FALSE(b->context().save().isError());
        now += 1;
        importAll();
        now += 20 * 3600;
        importAll();
        expectTheSharedLensOnEveryMachine(mm, checked);
    }
}

std::shared_ptr<store::Object> ClockCrew::editOnBOverADeletionReadAfter()
{
    auto onB = lens(*b, "shared");
    a->context().deleteObject(lens(*a, "shared"));
    EXPECT_FALSE(a->context().save().isError());
    now += 60;
    onB->setValue("mm", 40.0);
    EXPECT_FALSE(b->context().save().isError());
    now += 60;
    importOn({ b.get(), c.get() });
    EXPECT_TRUE(lens(*b, "shared")) << "b's edit stands over the deletion";
    return onB;
}

void ClockCrew::expectTheSharedLensOnEveryMachine(double mm, bool checked)
{
    for (auto [one, name] : { std::pair { a.get(), "a" }, { b.get(), "b" }, { c.get(), "c" } }) {
        auto kept = lens(*one, "shared");
        EXPECT_TRUE(kept) << "on " << name;
        if (!kept)
            continue;
        EXPECT_DOUBLE_EQ(kept->real("mm"), mm) << "on " << name;
        EXPECT_EQ(kept->boolean("checked"), checked) << "on " << name;
    }
}

TEST_F(ClockCrew, AnEditThatKeptTheObjectOverADeletionKeepsItStampedAgainBelowTheDeletionBesideAnotherObjectsEdit)
{
    // Every clock right, a deletes the shared lens and b, not having read it, sets its focal length a minute later,
    // then reads the deletion, which its edit stands over. B's user sets b's clock hours behind, and b saves an edit
    // of another lens before reading anything, which stamps its edit of the shared lens again below the deletion:
    // that edit still came after the deletion, and keeps the lens on every machine, before b's clock comes to the
    // deletion and after.
    struct Case {
        const char* what;
        bool made;
    };
    for (auto [what, made] : { Case { "a lens b makes", true }, Case { "a lens a made before", false } }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(0));
        if (!made) {
            test::addLens(a->context(), "other", 50);
            ASSERT_FALSE(a->context().save().isError());
            now += 1;
            importAll();
            ASSERT_TRUE(lens(*b, "other"));
        }
        std::shared_ptr<store::Object> onB;
        ASSERT_NO_FATAL_FAILURE(bEditsOverADeletionAndIsSetHoursBehind(onB));
        if (made)
            test::addLens(b->context(), "other", 60);
        else
            lens(*b, "other")->setValue("mm", 60.0);
        ASSERT_FALSE(b->context().save().isError());
        for (double later : { 1.0, 20 * 3600.0 }) {
            now += later;
            importAll();
            for (auto [one, name] : { std::pair { a.get(), "a" }, { b.get(), "b" }, { c.get(), "c" } }) {
                auto kept = lens(*one, "shared");
                EXPECT_TRUE(kept) << "on " << name << ", " << later << " s after";
                if (kept) {
                    EXPECT_DOUBLE_EQ(kept->real("mm"), 40.0) << "on " << name;
                }
                auto other = lens(*one, "other");
                EXPECT_TRUE(other && other->real("mm") == 60.0) << "on " << name;
            }
        }
    }
}

TEST_F(ClockCrew, ADeletionMadeAfterASecondPutRightIsItsMakersLaterWordSentOnByAnother)
{
    // B, its clock two hours ahead, edits the shared lens; its user puts the clock right. Set an hour ahead, b
    // deletes the lens and is put right again, which stamps the deletion again while nothing it stamped lies past its
    // first edit. C, not having read the deletion, edits the lens after that, which brings it back everywhere; b
    // deletes it again. A reads that deletion and writes its journal anew; c reads it only there, b's journal gone: it
    // is b's later word, and the lens goes on c too.
    ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
    lens(*b, "shared")->setValue("mm", 50.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 60;
    importAAndC();
    ASSERT_NO_FATAL_FAILURE(putBRight(PutRight::byItsUser));
    importAAndC();
    now += 60;
    bAhead = 3600;
    b->container->importMirroredChanges();
    b->context().deleteObject(lens(*b, "shared"));
    ASSERT_FALSE(b->context().save().isError());
    now += 60;
    a->container->importMirroredChanges();
    ASSERT_NO_FATAL_FAILURE(putBRight(PutRight::byItsUser));
    now += 60;
    lens(*c, "shared")->setValue("mm", 60.0);
    ASSERT_FALSE(c->context().save().isError());
    now += 1;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, { b.get(), "b" }, { c.get(), "c" } })
        ASSERT_TRUE(lens(*one, "shared")) << "c's edit brings the lens back on " << name;
    now += 60;
    b->context().deleteObject(lens(*b, "shared"));
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    now += 1;
    importOn({ a.get(), b.get() });
    ASSERT_FALSE(lens(*a, "shared"));
    ASSERT_NO_FATAL_FAILURE(editUntilWrittenAnew(*a, "a"));
    std::filesystem::remove(records / "b.journal");
    now += 1;
    importOn({ c.get(), a.get() });
    EXPECT_FALSE(lens(*c, "shared")) << "b's later deletion, sent on by a, deletes the lens on c";
    EXPECT_FALSE(lens(*a, "shared"));
}

TEST_F(ClockCrew, WhatIsMadeOverChangesHeldOfAClockPartlyPutRightIsMadeOverThemThoughTheObjectIsRestatedAboveThem)
{
    // B makes a lens by a clock two hours ahead; a and c read it some 50 minutes later, so b, told, is set back by
    // less than its lead and stamps the lens again. What a and c then hold of it stands in for stamps from ahead
    // above those b gives next, its clock still ahead: b edits the lens and deletes it (or one of the two), and c's
    // user edits the lens (or deletes it) where what b did is held. What c did was made over it on every machine,
    // though the stamps c's change stands over (up to those of b's first record) are newer than b's later ones, and
    // whichever machine takes b's changes once due first.
    struct Case {
        const char* what;
        bool bEdits;
        bool bDeletes;
        bool dueBeforeBReads;
    };
    for (const auto& [what, bEdits, bDeletes, dueBeforeBReads] : std::vector<Case> {
             { "deleted", false, true, false },
             { "deleted, due before b reads", false, true, true },
             { "edited and deleted", true, true, false },
             { "edited and deleted, due before b reads", true, true, true },
             { "edited, c deletes", true, false, false },
             { "edited, c deletes, due before b reads", true, false, true },
         }) {
        SCOPED_TRACE(what);
        shareALens();
        test::addLens(b->context(), "doomed", 50);
        ASSERT_FALSE(b->context().save().isError());
        now += 3000;
        a->container->importMirroredChanges();
        c->container->importMirroredChanges();
        now += 10;
        b->container->importMirroredChanges();
        ASSERT_TRUE(told("This machine's clock runs 70 min ahead of the other machines' clocks"));
        now += 10;
        importAll();
        ASSERT_TRUE(lens(*a, "doomed") && lens(*c, "doomed")) << "b's lens stamped again within the bound";

        now += 10;
        if (bEdits) {
            lens(*b, "doomed")->setValue("mm", 55.0);
            ASSERT_FALSE(b->context().save().isError());
            now += 10;
        }
        if (bDeletes) {
            b->context().deleteObject(lens(*b, "doomed"));
            ASSERT_FALSE(b->context().save().isError());
        }
        now += 100;
        a->container->importMirroredChanges();
        c->container->importMirroredChanges();
        ASSERT_TRUE(lens(*c, "doomed")) << "what b did is held";
        ASSERT_DOUBLE_EQ(lens(*c, "doomed")->real("mm"), 50.0) << "b's edit held";
        now += 100;
        if (bDeletes)
            lens(*c, "doomed")->setValue("mm", 60.0);
        else
            c->context().deleteObject(lens(*c, "doomed"));
        ASSERT_FALSE(c->context().save().isError());
        if (dueBeforeBReads) {
            now += 3 * 3600;
            for (int round = 0; round < 2; ++round)
                for (auto* one : { a.get(), c.get() })
                    one->container->importMirroredChanges();
        }
        now += 1;
        importAll();
        now += 3 * 3600;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, "doomed");
            if (!bDeletes) {
                EXPECT_FALSE(found) << "c's deletion stands on " << name;
                continue;
            }
            EXPECT_TRUE(found) << "c's edit keeps the lens on " << name;
            if (found) {
                EXPECT_DOUBLE_EQ(found->real("mm"), 60.0) << "on " << name;
            }
        }
        // Another crew for the next case: the stores start again, b's clock two hours ahead once more.
        a.reset();
        b.reset();
        c.reset();
        std::filesystem::remove_all(cloud);
        for (const auto& file : std::filesystem::directory_iterator(home.path()))
            if (file.path().filename().string().find(".sqlite") != std::string::npos)
                std::filesystem::remove(file.path());
        notices.clear();
        now += 3600;
        bAhead = 2 * 3600;
        SetUp();
    }
}

TEST_F(Crew, ADeletionStampedAgainStaysOverAnEditMadeOverAnEarlierChangeOfItsMakerWhateverTheOrder)
{
    // X, its clock two hours ahead, edits a lens z made and then deletes it; y's user edits the lens where x's edit
    // was held (not its deletion), and x, its clock put right, stamps both again past y's edit. Z sends y's edit on.
    // The deletion stamped again stands for the one it replaces, which y's edit was not made over: every machine
    // holds the lens deleted, whatever order it reads the journals in, also where it read y's edit in z's journal
    // after the deletion, and though it was started again between its reads.
    const std::string id = "00112233445566778899aabbccddee21";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto aheadEdit = fmt::format("{:.6f}", now + 2 * 3600);
    const auto aheadDeletion = fmt::format("{:.6f}", now + 2 * 3600 + 100);
    const auto made = line(record(id, "Lens",
        field("series", R"("Doomed")", at(0)) + "," + field("mm", R"({"f":35.0})", at(0)) + ","
            + field("checked", "false", at(0))));
    const auto xEdits
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}}}}]}})", id, aheadEdit);
    const auto xDeletes = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","x":[{},"x"]}}]}})", id, aheadDeletion);
    const auto xStampsAgain = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}},)"
                                          R"("w":{{"$deleted":{},"mm":{}}},"x":[{},"x"]}}]}})",
        id, at(500), aheadDeletion, aheadEdit, at(501));
    const auto yEdit = fmt::format(
        R"({{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"y"]}},"o":{{"mm":[{},"x"]}}}})", id, at(400), aheadEdit);
    const auto yEdits = fmt::format(R"({{"m":"y","r":[{}]}})", yEdit);
    const auto zSendsOn = line(yEdit);
    const Folder ahead { { "z.journal", { made } }, { "x.journal", { xEdits, xDeletes } } };
    const Folder edited { { "z.journal", { made } }, { "x.journal", { xEdits, xDeletes } },
        { "y.journal", { yEdits } } };
    const Folder stampedAgain { { "z.journal", { made } }, { "x.journal", { xEdits, xDeletes, xStampsAgain } },
        { "y.journal", { yEdits } } };
    const Folder whole { { "z.journal", { made, zSendsOn } }, { "x.journal", { xEdits, xDeletes, xStampsAgain } },
        { "y.journal", { yEdits } } };
    const Folder sentOnFirst { { "z.journal", { made, zSendsOn } }, { "x.journal", { xEdits, xDeletes } } };
    const std::vector<Reads> reads {
        { { ahead, edited, stampedAgain, whole }, false }, // Y's edit in z's journal read after the deletion.
        { { ahead, edited, stampedAgain, whole }, true },
        { { sentOnFirst, whole }, false }, // Y's edit, sent on, read before the deletion stamped again.
        { { whole }, false }, // All in one pass.
        { { ahead, edited, stampedAgain }, false }, // As z holds it, which never reads its own line.
    };
    auto machines = readEach(home.path() / "orders", reads);
    for (std::size_t i = 0; i < machines.size(); ++i)
        EXPECT_TRUE(machines[i]->lenses().empty()) << "machine " << i;
}

/// Lines of a lens z made, y's edit of it, x's deletion of it past that edit, and that deletion as x, its clock put
/// right, stamps it again below the edit (as x's journal states it again: beside what the lens held where x deleted
/// it); `at` gives a stamp so many seconds after the lens was made.
struct DeletionStampedAgainBelowAnEdit {
    explicit DeletionStampedAgainBelowAnEdit(const std::string& identity)
        : id(identity)
    {
        made = Crew::line(Crew::record(id, "Lens", Crew::keptLensFields(at(0))));
        yEdits = fmt::format(
            R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"y"]}}}}]}})", id, at(400));
        xDeletes = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","x":[{},"x"]}}]}})", id, at(600));
        xStampsAgain = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"series":["Kept",{},"z"],)"
                                   R"("mm":[{{"f":35.0}},{},"z"],"checked":[false,{},"z"]}},)"
                                   R"("w":{{"$deleted":{}}},"x":[{},"x"]}}]}})",
            id, at(0), at(0), at(0), at(600), at(300));
    }
    std::string at(double seconds) const { return fmt::format("{:.6f}", now - 1000 + seconds); }
    std::string id;
    double now = pf::nextChangeStamp();
    std::string made, yEdits, xDeletes, xStampsAgain;
};

TEST_F(Crew, AnObjectDeletedByADeletionItsMakerStampsAgainBelowAnEditComesBackWhateverTheOrder)
{
    // Y's user edits a lens z made; x deletes it at a stamp past y's edit, and x, its clock put right, stamps the
    // deletion again below y's edit. The deletion stamped again is the only one x made: y's edit is newer, and every
    // machine holds the lens with y's value, also one that deleted the lens for the first stamp before it read the
    // second, and one that reads both in one pass.
    const DeletionStampedAgainBelowAnEdit lines("00112233445566778899aabbccddee22");
    const auto &made = lines.made, &yEdits = lines.yEdits, &xDeletes = lines.xDeletes,
               &xStampsAgain = lines.xStampsAgain;
    const Folder deleted { { "z.journal", { made } }, { "y.journal", { yEdits } }, { "x.journal", { xDeletes } } };
    const Folder whole { { "z.journal", { made } }, { "y.journal", { yEdits } },
        { "x.journal", { xDeletes, xStampsAgain } } };
    const Folder deletedFirst { { "z.journal", { made } }, { "x.journal", { xDeletes } } };
    const Folder stampedAgainFirst { { "z.journal", { made } }, { "x.journal", { xDeletes, xStampsAgain } } };
    const std::vector<Reads> reads {
        { { deleted, whole }, false }, // Deleted for the first stamp, then read again below y's edit.
        { { deleted, whole }, true }, // Likewise, started again between its reads.
        { { whole }, false }, // All in one pass.
        { { deletedFirst, whole }, false }, // Y's edit read after the deletion, and with its second stamp.
        { { stampedAgainFirst, whole }, false }, // Y's edit read after the deletion stamped again.
    };
    auto machines = readEach(home.path() / "orders", reads);
    expectLensOfOnEach(machines, 40);
}

TEST_F(Crew, ADeletionStampedAgainIsTheLaterWordOverItsStampFromAheadSentOnByAnotherBeforeItReadTheRestatement)
{
    // Y's user edits a lens z made; x deletes it at a stamp past y's edit and, its clock put right, stamps the
    // deletion again below y's edit. W took the first stamp and sent it on with what the lens held (y's edit among
    // it) before it read the second, and x may have sent y's edit on over its deletion stamped again. The stamp w
    // sent on is x's earlier word: every machine holds the lens with y's value, whichever of them it reads first.
    const DeletionStampedAgainBelowAnEdit lines("00112233445566778899aabbccddee25");
    const auto &id = lines.id, &made = lines.made, &yEdits = lines.yEdits, &xDeletes = lines.xDeletes,
               &xStampsAgain = lines.xStampsAgain;
    auto at = [&](double seconds) { return lines.at(seconds); };
    // X's record of the lens y's edit kept over the deletion stamped again.
    const auto xSendsOn = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"series":["Kept",{},"z"],)"
                                      R"("mm":[{{"f":40.0}},{},"y"],"checked":[false,{},"z"]}},)"
                                      R"("w":{{"$deleted":{}}}}}]}})",
        id, at(0), at(400), at(0), at(600));
    // W's record of the lens as it held it: deleted for the first stamp, with y's edit.
    const auto wSendsOn = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"series":["Kept",{},"z"],)"
                                      R"("mm":[{{"f":40.0}},{},"y"],"checked":[false,{},"z"]}},"x":[{},"x"]}}]}})",
        id, at(0), at(400), at(0), at(600));
    std::vector<Reads> reads;
    for (const auto& xJournal :
        std::vector<std::vector<std::string>> { { xDeletes, xStampsAgain }, { xDeletes, xStampsAgain, xSendsOn } }) {
        const Folder deleted { { "z.journal", { made } }, { "y.journal", { yEdits } }, { "x.journal", { xDeletes } } };
        const Folder stampedAgain { { "z.journal", { made } }, { "y.journal", { yEdits } }, { "x.journal", xJournal } };
        Folder whole = stampedAgain;
        whole["w.journal"] = { wSendsOn };
        Folder sentOnFirst = deleted;
        sentOnFirst["w.journal"] = { wSendsOn };
        reads.push_back({ { deleted, stampedAgain, whole }, false }); // W's record read after the restatement.
        reads.push_back({ { deleted, stampedAgain, whole }, true }); // Likewise, started again between its reads.
        reads.push_back({ { whole }, false }); // All in one pass.
        reads.push_back({ { sentOnFirst, whole }, false }); // W's record read before the restatement.
    }
    auto machines = readEach(home.path() / "orders", reads);
    expectLensOfOnEach(machines, 40);
}

TEST_F(Crew, AnEditThatWonOverARestatementStaysOverTheStampFromAheadItStoodInForSentOnByAnotherWhateverTheOrder)
{
    // X, its clock ahead, edits a lens z made and, its clock put right, stamps the edit again below y's later edit,
    // which wins there over the restatement: x sends y's edit on with the stamp from ahead it stood in for (also in its
    // journal written whole, beside its own edit that lost). W took the stamp from ahead before it heard of the
    // restatement and sends it on. That stamp is x's earlier word: every machine holds the lens with y's value, also
    // one that took y's edit over the restatement (or kept it so) before it read w's record, and one started again
    // between its reads. So too where x made the edit from ahead after its clock was put right once before, by less
    // than it ran ahead (its records name the stamp that put-right followed): the restatement still stands in for it.
    const std::string id = "00112233445566778899aabbccddee26";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    for (bool sincePutRight : { false, true }) {
        SCOPED_TRACE(sincePutRight ? "the edit from ahead made after an earlier put-right" : "one clock ahead");
        const std::string after = sincePutRight ? fmt::format(R"(,"a":{{"mm":{}}})", at(700)) : "";
        const auto made = line(record(id, "Lens", keptLensFields(at(0))));
        const auto yEdits = fmt::format(
            R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"y"]}}}}]}})", id, at(400));
        const auto xEdits = fmt::format(
            R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}}{}}}]}})", id, at(600), after);
        const auto xStampsAgain = fmt::format(
            R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}},"w":{{"mm":{}}}{}}}]}})", id,
            at(300), at(600), after);
        // X's record of the lens y's edit won over the restatement in, and its own edit that lost beside it.
        const auto xSendsOn
            = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"series":["Kept",{},"z"],)"
                          R"("mm":[{{"f":40.0}},{},"y"],"checked":[false,{},"z"]}},"w":{{"mm":{}}}}},)"
                          R"({{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}},"w":{{"mm":{}}}{}}}]}})",
                id, at(0), at(400), at(0), at(600), id, at(300), at(600), after);
        const auto wSendsOn = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"series":["Kept",{},"z"],)"
                                          R"("mm":[{{"f":50.0}},{},"x"],"checked":[false,{},"z"]}}{}}}]}})",
            id, at(0), at(600), at(0), after);
        const Folder edited { { "z.journal", { made } }, { "y.journal", { yEdits } } };
        const Folder stampedAgain { { "z.journal", { made } }, { "y.journal", { yEdits } },
            { "x.journal", { xEdits, xStampsAgain, xSendsOn } } };
        const Folder writtenWhole { { "z.journal", { made } }, { "y.journal", { yEdits } },
            { "x.journal", { xSendsOn } } };
        auto withW = [&](Folder folder) {
            folder["w.journal"] = { wSendsOn };
            return folder;
        };
        std::vector<Reads> reads;
        for (bool startedAgain : { false, true }) {
            // Y's edit taken over the restatement, then w's record.
            reads.push_back({ { stampedAgain, withW(stampedAgain) }, startedAgain });
            // Y's edit held, x's journal read written whole (y's edit kept over the restatement beside it), then w's.
            reads.push_back({ { edited, writtenWhole, withW(writtenWhole) }, startedAgain });
            // W's record first.
            reads.push_back({ { withW(edited), withW(stampedAgain) }, startedAgain });
        }
        reads.push_back({ { withW(stampedAgain) }, false }); // All in one pass.
        reads.push_back({ { withW(writtenWhole) }, false });
        auto machines = readEach(home.path() / (sincePutRight ? "sincePutRight" : "orders"), reads);
        expectLensOfOnEach(machines, 40);
    }
}

TEST_F(Crew, TheMachineWhoseEditWonOverARestatementKeepsItOverTheStampFromAheadItStoodInForSentOnLater)
{
    // Y edits a lens z made, not having read x's edit from ahead; x, its clock put right, stamps its edit again below
    // y's, and w, which took the stamp from ahead before it heard of the restatement, sends it on. Y, which made the
    // edit itself and kept it over the restatement, keeps it over that stamp read later, also started again between.
    const std::string id = "00112233445566778899aabbccddee27";
    const double base = pf::nextChangeStamp() - 1000;
    auto at = [&](double seconds) { return fmt::format("{:.6f}", base + seconds); };
    const auto made = line(record(id, "Lens", keptLensFields(at(0))));
    const auto xStampsAgain
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}},"w":{{"mm":{}}}}}]}})",
            id, at(300), at(600));
    const auto wSendsOn = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"series":["Kept",{},"z"],)"
                                      R"("mm":[{{"f":50.0}},{},"x"],"checked":[false,{},"z"]}}}}]}})",
        id, at(0), at(600), at(0));
    for (bool startedAgain : { false, true }) {
        SCOPED_TRACE(startedAgain ? "started again between reads" : "read without a start between");
        auto root = home.path() / "own" / (startedAgain ? "again" : "once");
        auto folder = root / "Synced" / "iCloud.test.Lenses" / "Records";
        std::filesystem::create_directories(folder);
        double clock = base + 10;
        auto write = [&](const std::string& name, const std::string& text) {
            std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
            out << store::Journal::frame(text);
        };
        auto open
            = [&] { return std::make_unique<Machine>(root / "Synced", root / "y.sqlite", "y", [&] { return clock; }); };
        write("z.journal", made);
        auto y = open();
        y->container->importMirroredChanges();
        ASSERT_TRUE(y->onlyLens());
        clock = base + 400;
        y->onlyLens()->setValue("mm", 40.0);
        ASSERT_FALSE(y->context().save().isError());
        clock = base + 1000;
        for (const auto& [name, text] :
            { std::pair { "x.journal", xStampsAgain }, std::pair { "w.journal", wSendsOn } }) {
            if (startedAgain) {
                y.reset();
                y = open();
            }
            write(name, text);
            y->container->importMirroredChanges();
            clock += 1;
            auto lens = y->onlyLens();
            ASSERT_TRUE(lens) << "after " << name;
            EXPECT_DOUBLE_EQ(lens->real("mm"), 40) << "after " << name;
        }
    }
}

// A machine that read y's edit and x's edit from ahead before the restatement (in one pass or two, started again or
// not) keeps y's beside the edit that won over it, so y's wins again once the restatement sets x's stamp below it.
TEST_F(Crew, AnEditFromAheadReadBeforeItsRestatementGivesWayToTheRightClocksEditBetweenWhateverTheOrder)
{
    // Y edits a lens z made at a right clock; x, its clock ahead, edits it at a stamp past y's and, its clock put
    // right, stamps that edit again below y's. Y's edit is the later in real time: every machine holds y's value,
    // one that read x's edit from ahead before its restatement as well as one that read it all at once.
    const std::string id = "00112233445566778899aabbccddee28";
    const double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto made = line(record(id, "Lens", keptLensFields(at(0))));
    const auto yEdits
        = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"y"]}}}}]}})", id, at(400));
    const auto xEdits
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}}}}]}})", id, at(600));
    const auto xStampsAgain
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}},"w":{{"mm":{}}}}}]}})",
            id, at(300), at(600));
    const Folder zOnly { { "z.journal", { made } } };
    const Folder yOnly { { "z.journal", { made } }, { "y.journal", { yEdits } } };
    const Folder xOnly { { "z.journal", { made } }, { "x.journal", { xEdits } } };
    const Folder xRestatedOnly { { "z.journal", { made } }, { "x.journal", { xEdits, xStampsAgain } } };
    const Folder edited { { "z.journal", { made } }, { "y.journal", { yEdits } }, { "x.journal", { xEdits } } };
    const Folder whole { { "z.journal", { made } }, { "y.journal", { yEdits } },
        { "x.journal", { xEdits, xStampsAgain } } };
    std::vector<std::pair<const char*, Reads>> reads;
    for (bool startedAgain : { false, true }) {
        reads.push_back({ "y's edit, x's from ahead, its restatement", { { yOnly, edited, whole }, startedAgain } });
        reads.push_back({ "y's edit with x's from ahead, its restatement", { { edited, whole }, startedAgain } });
        reads.push_back({ "x's from ahead, y's edit, the restatement", { { xOnly, edited, whole }, startedAgain } });
        reads.push_back(
            { "x's from ahead, the restatement, y's edit", { { xOnly, xRestatedOnly, whole }, startedAgain } });
        reads.push_back({ "x's restated, y's edit", { { zOnly, xRestatedOnly, whole }, startedAgain } });
    }
    reads.push_back({ "all in one pass", { { whole }, false } });
    std::vector<Reads> each;
    for (const auto& [what, read] : reads)
        each.push_back(read);
    auto machines = readEach(home.path() / "orders", each);
    for (std::size_t i = 0; i < machines.size(); ++i) {
        SCOPED_TRACE(std::string(reads[i].first) + (each[i].startedAgain ? ", started again" : ""));
        auto lens = machines[i]->onlyLens();
        ASSERT_TRUE(lens);
        EXPECT_DOUBLE_EQ(lens->real("mm"), 40);
        // More passes over the same folder change nothing.
        machines[i]->container->importMirroredChanges();
        EXPECT_DOUBLE_EQ(machines[i]->onlyLens()->real("mm"), 40);
    }
}

TEST_F(Crew, AnotherDeletionNewerThanAnEditStaysOverItWhereADeletionStampedAgainBelowTheEditReplacesALaterOne)
{
    // Y's user edits a lens z made; w deletes it after y's edit, x deletes it later still, and x, its clock put right,
    // stamps its deletion again below y's edit. W's deletion is newer than all the lens holds: every machine holds the
    // lens deleted, also one that kept w's deletion beside x's before x stamped it again.
    const std::string id = "00112233445566778899aabbccddee23";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto made = line(record(id, "Lens",
        field("series", R"("Gone")", at(0)) + "," + field("mm", R"({"f":35.0})", at(0)) + ","
            + field("checked", "false", at(0))));
    const auto yEdits
        = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"y"]}}}}]}})", id, at(400));
    const auto wDeletes = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","x":[{},"w"]}}]}})", id, at(500));
    const auto xDeletes = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","x":[{},"x"]}}]}})", id, at(600));
    const auto xStampsAgain = fmt::format(
        R"({{"m":"x","r":[{{"g":"{}","e":"Lens","w":{{"$deleted":{}}},"x":[{},"x"]}}]}})", id, at(600), at(300));
    const Folder first { { "z.journal", { made } } };
    const Folder deleted { { "z.journal", { made } }, { "y.journal", { yEdits } }, { "w.journal", { wDeletes } },
        { "x.journal", { xDeletes } } };
    const Folder whole { { "z.journal", { made } }, { "y.journal", { yEdits } }, { "w.journal", { wDeletes } },
        { "x.journal", { xDeletes, xStampsAgain } } };
    const Folder stampedAgainFirst { { "z.journal", { made } }, { "x.journal", { xDeletes, xStampsAgain } } };
    const Folder wLast { { "z.journal", { made } }, { "y.journal", { yEdits } },
        { "x.journal", { xDeletes, xStampsAgain } } };
    const std::vector<Reads> reads {
        { { first, deleted, whole }, false }, // Both deletions kept, then x's stamped again.
        { { first, deleted, whole }, true }, // Likewise, started again between its reads.
        { { first, whole }, false }, // All in one pass.
        { { first, stampedAgainFirst, whole }, false }, // Y's edit and w's deletion read after x's stamped again.
        { { first, wLast, whole }, false }, // W's deletion read last.
    };
    auto machines = readEach(home.path() / "orders", reads);
    for (std::size_t i = 0; i < machines.size(); ++i)
        EXPECT_TRUE(machines[i]->lenses().empty()) << "machine " << i;
}

TEST_F(Crew, ADeletionMadeAfterTheClockWasPutRightIsNoEarlierWordThanTheDeletionItsMakerStampedAgain)
{
    // X, its clock two hours ahead, deletes a lens z made, and, its clock put right, stamps the deletion again; y's
    // user edits the lens after that, and x deletes it again later still, stamped below the stamp from ahead its
    // deletion stamped again stood in for. The later deletion is a new word, judged by its stamp: every machine holds
    // the lens deleted, also one that kept the deletion stamped again beside the lens y's edit kept.
    const std::string id = "00112233445566778899aabbccddee24";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto aheadDeletion = fmt::format("{:.6f}", now + 2 * 3600);
    const auto made = line(record(id, "Lens",
        field("series", R"("Gone")", at(0)) + "," + field("mm", R"({"f":35.0})", at(0)) + ","
            + field("checked", "false", at(0))));
    const auto xDeletes = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","x":[{},"x"]}}]}})", id, aheadDeletion);
    const auto xStampsAgain = fmt::format(
        R"({{"m":"x","r":[{{"g":"{}","e":"Lens","w":{{"$deleted":{}}},"x":[{},"x"]}}]}})", id, aheadDeletion, at(300));
    const auto yEdits
        = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"y"]}}}}]}})", id, at(400));
    const auto xDeletesAgain = fmt::format(
        R"({{"m":"x","r":[{{"g":"{}","e":"Lens","a":{{"$deleted":{}}},"x":[{},"x"]}}]}})", id, aheadDeletion, at(500));
    const Folder first { { "z.journal", { made } } };
    const Folder kept { { "z.journal", { made } }, { "y.journal", { yEdits } },
        { "x.journal", { xDeletes, xStampsAgain } } };
    const Folder whole { { "z.journal", { made } }, { "y.journal", { yEdits } },
        { "x.journal", { xDeletes, xStampsAgain, xDeletesAgain } } };
    const Folder xFirst { { "z.journal", { made } }, { "x.journal", { xDeletes, xStampsAgain, xDeletesAgain } } };
    const std::vector<Reads> reads {
        { { first, kept, whole }, false }, // The lens kept by y's edit, then deleted again.
        { { first, kept, whole }, true }, // Likewise, started again between its reads.
        { { first, whole }, false }, // All in one pass.
        { { first, xFirst, whole }, false }, // Y's edit read after both deletions.
    };
    auto machines = readEach(home.path() / "orders", reads);
    for (std::size_t i = 0; i < machines.size(); ++i)
        EXPECT_TRUE(machines[i]->lenses().empty()) << "machine " << i;
}

TEST_F(Crew, ADeletionMadeAfterTheClockWasPutRightStaysSoWhereAnotherSendsItOn)
{
    // W, its clock two hours ahead, edits a lens z made; y deletes the lens where that edit was held. W's clock is
    // put right: it stamps its edit again, edits the lens once more and deletes it, stamped below its stamp from
    // ahead. Y, reading that, writes its journal whole: w's deletion, its own earlier one kept beside it, and what the
    // lens held. W's deletion came after y's, whatever y's was made over: it is read first in w's journal and again
    // in y's, and the lens stays deleted on every machine, in whichever order they read them.
    const std::string id = "00112233445566778899aabbccddee4a";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto ahead = fmt::format("{:.6f}", now + 2 * 3600);
    const auto made = line(record(id, "Lens",
        field("series", R"("Gone")", at(0)) + "," + field("mm", R"({"f":35.0})", at(0)) + ","
            + field("checked", "false", at(0))));
    const auto wEdits
        = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"w"]}}}}]}})", id, ahead);
    const auto wStampsAgain
        = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"w"]}},"w":{{"mm":{}}}}}]}})",
            id, at(600), ahead);
    const auto wEditsAgain = fmt::format(
        R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"checked":[true,{},"w"]}},"a":{{"checked":{}}}}}]}})", id,
        at(650), ahead);
    const auto wDeletes = fmt::format(
        R"({{"m":"w","r":[{{"g":"{}","e":"Lens","x":[{},"w"],"a":{{"$deleted":{}}}}}]}})", id, at(700), ahead);
    const auto yDeletes = fmt::format(
        R"({{"m":"y","r":[{{"g":"{}","e":"Lens","x":[{},"y"],"o":{{"$deleted":[{},"w"]}}}}]}})", id, at(500), ahead);
    const auto yWritesWhole = fmt::format(R"({{"m":"y","r":[{{"g":"{0}","e":"Lens","x":[{1},"w"],"p":[{2},"y"],)"
                                          R"("o":{{"$earlier":[{3},"w"]}},"a":{{"$deleted":{3},"checked":{3}}},)"
                                          R"("f":{{"checked":[true,{4},"w"],"mm":[{{"f":50.0}},{5},"w"],)"
                                          R"("series":["Gone",{6},"z"]}}}}]}})",
        id, at(700), at(500), ahead, at(650), at(600), at(0));
    const std::vector<std::string> wLines { wEdits, wStampsAgain, wEditsAgain, wDeletes };
    const Folder first { { "z.journal", { made } }, { "w.journal", wLines }, { "y.journal", { yDeletes } } };
    const Folder whole { { "z.journal", { made } }, { "w.journal", wLines },
        { "y.journal", { yDeletes, yWritesWhole } } };
    const Folder yAlone { { "z.journal", { made } }, { "y.journal", { yDeletes, yWritesWhole } } };
    const std::vector<Reads> reads {
        { { first, whole }, false }, // W's deletion read in its own journal, then sent on by y.
        { { first, whole }, true }, // Likewise, started again between its reads.
        { { whole }, false }, // All in one pass.
        { { yAlone, whole }, false }, // Y's journal read first.
    };
    auto machines = readEach(home.path() / "orders", reads);
    for (std::size_t i = 0; i < machines.size(); ++i)
        EXPECT_TRUE(machines[i]->lenses().empty()) << "machine " << i;
}

TEST_F(ClockCrew, OneWriterAloneNeitherJudgesAClockNorPutsItRight)
{
    bAhead = 0;
    test::addLens(b->context(), "shared", 35);
    ASSERT_FALSE(b->context().save().isError());
    now += 1;
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    ASSERT_TRUE(lens(*a, "shared") && lens(*c, "shared"));
    auto shared = identityOf("b", "Lens");
    // Anyone who can write in the folder names changes as b's, stamped a year ahead: in a journal of its own and in
    // what it names a sync engine's copy of b's journal.
    auto ahead = fmt::format("{:.6f}", now + 400 * 86400.0);
    auto asB = [&](const std::string& value) {
        return fmt::format(
            R"({{"m":"b","r":[{{"g":"{}","e":"Lens","f":{{"series":["{}",{},"b"]}}}}]}})", shared, value, ahead);
    };
    writeJournal(
        "z.journal", { R"({"h":{"g":"00000000000000000000000000000003","m":"z","n":"Forger","b":0}})", asB("forged") });
    writeJournal("b.sync-conflict-20261228-101010-ABCDEFG.journal", { asB("forged in a copy") });
    now += 1;
    importAll();
    for (auto* one : { a.get(), c.get() })
        EXPECT_EQ(lens(*one, "shared")->string("series"), "shared") << "held, not applied";
    EXPECT_FALSE(told("runs more than a year ahead")) << "b is not blamed for what another wrote in its name";
    EXPECT_FALSE(told("This machine's clock runs")) << "nor judged ahead by it";
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    EXPECT_GE(newestOwnStamp("b"), now - store::mirrorDriftBound) << "b stamps by its clock, which is right";

    // B's clock runs two hours ahead and the crew says so: it stamps by the crew's time.
    bAhead = 2 * 3600;
    now += 10;
    lens(*b, "shared")->setValue("mm", 37.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 20;
    lens(*a, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(a->context().save().isError());
    lens(*c, "shared")->setValue("squeeze", 1.5);
    ASSERT_FALSE(c->context().save().isError());
    now += 1;
    importAll();
    ASSERT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    // One writer's stamps, as of b's clock, do not put it right on their own.
    writeJournal("y.journal",
        { R"({"h":{"g":"00000000000000000000000000000004","m":"y","n":"Agreeable","b":0}})",
            fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"series":["agreeable",{:.6f},"y"]}}}}]}})",
                "0123456789abcdef0123456789abcdef", now + bAhead) });
    now += 1;
    b->container->importMirroredChanges();
    lens(*b, "shared")->setValue("mm", 38.0);
    ASSERT_FALSE(b->context().save().isError());
    EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "b still stamps by the crew's time";
}

TEST_F(ClockCrew, OneMachinesStatementOfAClockCopiedUnderAnotherNameIsNoSecondMachinesWord)
{
    // B's clock is right. A edits the shared lens, and ten minutes later b edits it before reading a's edit; the crew
    // is then quiet for some two hours, so a's stamps lag b's clock by more than two hours, and b's edit lies within
    // two hours of it. A line in a's journal states b runs two hours ahead, and a second such line lies in another
    // journal: one a's writer wrote (copied, or naming no writer) is no second machine's statement, and b's edit, the
    // later, stands everywhere. One a second machine wrote in its own name sets b back, as two machines' word does.
    const auto statement = [](const char* writer) {
        return fmt::format(R"({{{}"r":[],"k":{{"b":7200}}}})", writer ? fmt::format(R"("m":"{}",)", writer) : "");
    };
    const auto inZsJournal = [&](const char* writer) {
        return [&, writer] {
            writeJournal("z.journal",
                { R"({"h":{"g":"00000000000000000000000000000005","m":"z","n":"Cart","b":0}})", statement(writer) });
        };
    };
    const auto aCopiedAs = [&](const char* journal) {
        return [&, journal] {
            std::ofstream(records / journal, std::ios::binary | std::ios::trunc) << bytesOf("a.journal");
        };
    };
    struct Case {
        const char* what;
        std::function<void()> writeSecond;
        bool setBack;
    };
    for (const auto& [what, writeSecond, setBack] : std::vector<Case> {
             { "a's journal copied as z's", aCopiedAs("z.journal"), false },
             { "a's journal copied over c's", aCopiedAs("c.journal"), false },
             { "a's line in z's journal, under z's header", inZsJournal("a"), false },
             { "a line naming no writer in z's journal", inZsJournal(nullptr), false },
             { "z's own line in its journal", inZsJournal("z"), true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(0));
        now += 60;
        lens(*a, "shared")->setValue("mm", 40.0);
        ASSERT_FALSE(a->context().save().isError());
        now += 600;
        lens(*b, "shared")->setValue("mm", 45.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 7000;
        std::ofstream(records / "a.journal", std::ios::binary | std::ios::app) << store::Journal::frame(statement("a"));
        writeSecond();
        notices.clear();
        b->container->importMirroredChanges();
        EXPECT_EQ(told("This machine's clock runs"), setBack);
        if (setBack)
            continue;
        now += 1;
        importAll();
        now += 3 * 3600;
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
            EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 45.0) << "on " << name;
    }
}

TEST_F(ClockCrew, AClockSetBackByTheCrewsWordStatesOthersLeadsByItsOwnClockSoNoRightClockIsSetBackThroughIt)
{
    // Every clock is right and the crew quiet for three hours. Lines in x's and y's journals state a runs two hours
    // ahead (what one writer can write in two names, or one of them of a clock hours behind, naming a's stamp), and
    // nothing bounds them: a is set back by two hours. B then edits the shared lens, which a holds for its clock as set
    // back; z, its clock hours behind, states b runs further ahead still. A's setting back is the others' word: what
    // a states of b's edit is of its own clock, by which b's edit is no stamp ahead, so z alone states b runs ahead,
    // and b stays by its clock: its later edit of the lens, made without reading c's earlier one, stands over it on
    // every machine.
    struct Case {
        const char* what;
        bool yNamesAsStamp;
    };
    for (const auto& [what, yNamesAsStamp] : std::vector<Case> {
             { "x and y naming none of a's stamps", false },
             { "y, its clock behind, naming a's stamp", true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(0));
        const double aStamp = newestOwnStamp("a");
        now += 3 * 3600;
        writeJournal("x.journal",
            { R"({"h":{"g":"00000000000000000000000000000007","m":"x","n":"Cart","b":0}})",
                R"({"m":"x","r":[],"k":{"a":7200}})" });
        writeJournal("y.journal",
            { R"({"h":{"g":"00000000000000000000000000000008","m":"y","n":"Cart","b":0}})",
                yNamesAsStamp ? fmt::format(R"({{"m":"y","r":[],"k":{{"a":7200}},"s":{{"a":{:.6f}}}}})", aStamp)
                              : std::string(R"({"m":"y","r":[],"k":{"a":7200}})") });
        notices.clear();
        a->container->importMirroredChanges();
        ASSERT_TRUE(told("This machine's clock runs 2 h ahead")) << "a is set back by the word of x and y";
        now += 10;
        lens(*b, "shared")->setValue("mm", 50.0);
        ASSERT_FALSE(b->context().save().isError());
        const double bStamp = newestOwnStamp("b");
        now += 1;
        a->container->importMirroredChanges();
        writeJournal("z.journal",
            { R"({"h":{"g":"00000000000000000000000000000009","m":"z","n":"Cart","b":0}})",
                fmt::format(R"({{"m":"z","r":[],"k":{{"b":9000}},"s":{{"b":{:.6f}}}}})", bStamp) });
        notices.clear();
        b->container->importMirroredChanges();
        EXPECT_FALSE(told("This machine's clock runs")) << "b's clock is right";
        // C sets the lens's squeeze to 1.5, and a minute later b, not having read that, to 2.
        now += 10;
        lens(*c, "shared")->setValue("squeeze", 1.5);
        ASSERT_FALSE(c->context().save().isError());
        now += 60;
        lens(*b, "shared")->setValue("squeeze", 2.0);
        ASSERT_FALSE(b->context().save().isError());
        EXPECT_GE(newestOwnStamp("b"), now - store::mirrorDriftBound) << "b stamps by its clock";
        now += 1;
        importAll();
        now += 3 * 3600;
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
            EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("squeeze"), 2.0) << "on " << name;
    }
}

/// B, its clock two hours ahead, edits a lens that c holds for b's clock (the field, or the lens whole where c never
/// saw it, a's journal gone); then the engine brings b a copy of a's journal as it was before, which holds a's earlier
/// state of the field b set since. B merges it and sends on what it brought: c keeps b's edit.
struct ConflictCopySentOn : ClockCrew {
    void run(bool cSawTheLens)
    {
        test::addLens(a->context(), "shared", 35);
        ASSERT_FALSE(a->context().save().isError());
        a->container->flushMirroredChanges();
        now += 1;
        b->container->importMirroredChanges();
        if (cSawTheLens)
            c->container->importMirroredChanges();
        ASSERT_TRUE(lens(*b, "shared"));
        auto before = bytesOf("a.journal");
        if (!cSawTheLens)
            std::filesystem::remove(records / "a.journal");
        now += 1;
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        now += 1;
        c->container->importMirroredChanges();
        EXPECT_TRUE(told("runs 2 h ahead: its changes wait until then"));
        if (cSawTheLens)
            EXPECT_DOUBLE_EQ(lens(*c, "shared")->real("mm"), 35.0) << "held";
        else
            EXPECT_FALSE(lens(*c, "shared")) << "held";
        auto copy = records / "a.sync-conflict-20261228-101010-ABCDEFG.journal";
        std::ofstream(copy, std::ios::binary) << before;
        b->container->importMirroredChanges();
        b->container->flushMirroredChanges();
        ASSERT_FALSE(std::filesystem::exists(copy));
        now += 1;
        c->container->importMirroredChanges();
        now += 3 * 3600;
        b->container->importMirroredChanges();
        c->container->importMirroredChanges();
        EXPECT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 36.0);
        ASSERT_TRUE(lens(*c, "shared")) << "what the copy brought reaches c through b";
        EXPECT_DOUBLE_EQ(lens(*c, "shared")->real("mm"), 36.0) << "b's edit, held here, was not given up for the copy";
    }
};

TEST_F(ConflictCopySentOn, TakesNothingHeldOfItsSendersOwnField)
{
    run(true);
}

TEST_F(ConflictCopySentOn, TakesNothingHeldWholeOfItsSendersOwnObject)
{
    run(false);
}

TEST_F(ClockCrew, ACopyOfAJournalReadAfterItsWriterStampedAgainBringsNoStampFromAheadBack)
{
    shareALens();
    // B edits with its clock two hours ahead, and the engine keeps a copy of b's journal as it is then; b's user puts
    // the clock right, and b stamps again what it stamped ahead and edits the field once more.
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    auto ahead = bytesOf("b.journal");
    now += 60;
    bAhead = 0;
    b->container->importMirroredChanges();
    now += 10;
    lens(*b, "shared")->setValue("mm", 38.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    now += 1;
    c->container->importMirroredChanges();
    EXPECT_DOUBLE_EQ(lens(*c, "shared")->real("mm"), 38.0);
    // Only then does c get the copy.
    std::ofstream(records / "b.sync-conflict-20261228-101010-ABCDEFG.journal", std::ios::binary) << ahead;
    now += 1;
    c->container->importMirroredChanges();
    now += 3 * 3600;
    importAll();
    for (auto* one : { a.get(), b.get(), c.get() })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 38.0);
}

TEST_F(ClockCrew, ACopyOfAJournalGivesUpNoLaterChangeHeldOfItsWriter)
{
    // B, its clock two hours ahead, makes a lens and the engine keeps a copy of b's journal as it is then; b edits the
    // lens again. C holds both for b's clock, and only then gets the copy: b's earlier word, which leaves b's later
    // edit held until it comes due.
    test::addLens(b->context(), "ahead", 35);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    auto made = bytesOf("b.journal");
    now += 10;
    lens(*b, "ahead")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    now += 1;
    c->container->importMirroredChanges();
    EXPECT_FALSE(lens(*c, "ahead")) << "held";
    std::ofstream(records / "b.sync-conflict-20261228-101010-ABCDEFG.journal", std::ios::binary) << made;
    now += 1;
    c->container->importMirroredChanges();
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        ASSERT_TRUE(lens(*one, "ahead")) << "on " << name;
        EXPECT_DOUBLE_EQ(lens(*one, "ahead")->real("mm"), 36.0) << "on " << name;
    }
}

// Of two changes of one machine's held for one field, the one that stands in for the other's stamp (`"w"`: that change
// stamped again, or an edit made over it after its maker's clock was put right, stamped below it) is the machine's
// later word: a reader that reads both while its clock is still short of them keeps that one for later, not the
// other, and takes it once due, as a reader that reads both only then does. Whichever it reads first, in one pass or
// in two, and though a third machine that took the earlier change once due sends it on after the later was held.
TEST_F(Crew, OfTwoChangesOfOneMachineHeldForAFieldTheOneStandingInForTheOtherIsTakenOnceDueWhateverTheOrder)
{
    const double start = 1798000000;
    const std::string identity = "0123456789abcdef0123456789abcdef";
    auto stamp = [&](double at) { return fmt::format("{:.6f}", at); };
    const std::string zHeader = R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Camera cart","b":0}})";
    const std::string yHeader = R"({"h":{"g":"00000000000000000000000000000002","m":"y","n":"Grip truck","b":0}})";
    const std::string made = line(record(identity, "Lens",
        field("series", R"("held")", stamp(start - 100)) + "," + field("mm", R"({"f":35.0})", stamp(start - 100))));
    // Z's clock ran two hours ahead; its user put it right but an hour, and z set the lens to 37 mm over its 36.
    const std::string ahead = line(record(identity, "Lens", field("mm", R"({"f":36.0})", stamp(start + 7200))));
    const std::string later = fmt::format(
        R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":37.0}},{},"z"]}},"w":{{"mm":{}}},"a":{{"mm":{}}}}}]}})",
        identity, stamp(start + 3600), stamp(start + 7200), stamp(start + 7200));
    // Y took z's 36 mm once due by a clock that runs ahead too, and sends it on.
    const std::string sentOn
        = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":36.0}},{},"z"]}}}}]}})", identity,
            stamp(start + 7200));
    struct Case {
        const char* what;
        std::vector<Folder> reads;
    };
    const std::vector<Case> cases {
        { "both in z's journal, in one pass", { { { "z.journal", { zHeader, made, ahead, later } } } } },
        { "the earlier, then the later in a later pass",
            { { { "z.journal", { zHeader, made, ahead } } }, { { "z.journal", { zHeader, made, ahead, later } } } } },
        { "the later, then the earlier sent on by y in a later pass",
            { { { "z.journal", { zHeader, made, later } } },
                { { "z.journal", { zHeader, made, later } }, { "y.journal", { yHeader, sentOn } } } } },
        { "the later and the earlier sent on by y, in one pass",
            { { { "z.journal", { zHeader, made, later } }, { "y.journal", { yHeader, sentOn } } } } },
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        double now = start;
        auto root = home.path() / ("case" + std::to_string(i));
        auto folder = root / "Synced" / "iCloud.test.Lenses" / "Records";
        std::filesystem::create_directories(folder);
        auto reader = [&](const std::string& name) {
            return std::make_unique<Machine>(root / "Synced", root / (name + ".sqlite"), name, [&] { return now; });
        };
        auto early = reader("b");
        for (const auto& seen : cases[i].reads) {
            for (const auto& [name, lines] : seen) {
                std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
                for (const auto& text : lines)
                    out << store::Journal::frame(text);
            }
            early->container->importMirroredChanges();
            now += 10;
        }
        ASSERT_TRUE(early->onlyLens());
        EXPECT_DOUBLE_EQ(early->onlyLens()->real("mm"), 35.0) << "both held";
        // Hours later, when neither waits any more; and a reader that reads them only then.
        now = start + 3 * 3600;
        early->container->importMirroredChanges();
        early->container->importMirroredChanges();
        auto late = reader("c");
        late->container->importMirroredChanges();
        for (auto* one : { early.get(), late.get() }) {
            ASSERT_TRUE(one->onlyLens());
            EXPECT_DOUBLE_EQ(one->onlyLens()->real("mm"), 37.0);
        }
    }
}

// Z writes a change of a lens far ahead, then a later line stamped below it that stands in for nothing and tells no
// order of z's own beyond its stamps (no `"t"`). A reader that holds the change from ahead keeps it waiting beside the
// later line, whether it read both in one pass or the later line after, and whether the lens had come or was held
// whole; once due it is judged by its stamp, as a reader that reads both only then (a machine new to the crew, or one
// reading the journal again from its start) judges them: every machine shows the same lens.
TEST_F(Crew, AWritersLaterLineStampedBelowItsChangeHeldIsJudgedAlikeByReadersThatHeldItAndThoseThatDidNot)
{
    const double start = 1798000000;
    const std::string identity = "0123456789abcdef0123456789abcdef";
    auto stamp = [&](double at) { return fmt::format("{:.6f}", at); };
    const std::string zHeader = R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Camera cart","b":0}})";
    const std::string made = line(record(identity, "Lens",
        field("series", R"("made")", stamp(start - 100)) + "," + field("mm", R"({"f":35.0})", stamp(start - 100))));
    // Z stamps a change far ahead (on a lens of its own, or one y made ahead), then a later line stamped below it that
    // stands in for nothing.
    const double farAhead = start + 400 * 86400.0;
    const std::string ahead = line(record(identity, "Lens",
        field("series", R"("ahead")", stamp(farAhead)) + "," + field("mm", R"({"f":36.0})", stamp(farAhead))));
    const std::string below = line(record(identity, "Lens", field("series", R"("below")", stamp(start - 50))));
    const std::string aheadOfY
        = line(fmt::format(R"({{"g":"{}","e":"Lens","c":[{},"y"],"f":{{{}}}}})", identity, stamp(farAhead),
            field("series", R"("ahead")", stamp(farAhead)) + "," + field("mm", R"({"f":36.0})", stamp(farAhead))));
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> reads; // Z's journal as each pass finds it.
    };
    const std::vector<Case> cases {
        { "the lens not come yet, both in one pass", { { zHeader, ahead, below } } },
        { "the lens not come yet, the later line in a later pass", { { zHeader, ahead }, { zHeader, ahead, below } } },
        { "the lens there, both in one pass", { { zHeader, made, ahead, below } } },
        { "the lens there, the later line in a later pass",
            { { zHeader, made, ahead }, { zHeader, made, ahead, below } } },
        { "the lens made ahead by another, both in one pass", { { zHeader, aheadOfY, below } } },
        { "the lens made ahead by another, the later line in a later pass",
            { { zHeader, aheadOfY }, { zHeader, aheadOfY, below } } },
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        double now = start;
        auto clock = [&] { return now; };
        std::vector<Folder> passes;
        for (const auto& lines : cases[i].reads)
            passes.push_back({ { "z.journal", lines } });
        auto early = readEach(home.path() / ("early" + std::to_string(i)), { Reads { passes } }, clock);
        ASSERT_TRUE(early[0]->onlyLens());
        EXPECT_EQ(early[0]->onlyLens()->string("series"), "below") << "the one ahead held";
        // Once the one ahead has come due; and a reader that reads both only then.
        now = farAhead + 600;
        early[0]->container->importMirroredChanges();
        early[0]->container->importMirroredChanges();
        auto late = readEach(home.path() / ("late" + std::to_string(i)), { Reads { { passes.back() } } }, clock);
        ASSERT_TRUE(early[0]->onlyLens());
        ASSERT_TRUE(late[0]->onlyLens());
        EXPECT_EQ(early[0]->onlyLens()->string("series"), late[0]->onlyLens()->string("series"));
        EXPECT_DOUBLE_EQ(early[0]->onlyLens()->real("mm"), 36.0);
        EXPECT_DOUBLE_EQ(late[0]->onlyLens()->real("mm"), 36.0);
    }
}

TEST_F(ClockCrew, AClockPutRightStampsAgainWhatItStampedAheadSoALaterEditElsewhereStands)
{
    test::addLens(a->context(), "shared", 35);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    importAll();
    ASSERT_TRUE(lens(*b, "shared"));
    // B edits with its clock two hours ahead; its user puts the clock right a minute later.
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 60;
    bAhead = 0;
    now += 10;
    importAll();
    EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "what b stamped ahead is stamped again";
    // C edits the same field later, by a clock that is right: its edit stands, also once b's first stamp has passed.
    now += 30;
    lens(*c, "shared")->setValue("mm", 37.0);
    ASSERT_FALSE(c->context().save().isError());
    now += 1;
    importAll();
    now += 3 * 3600;
    importAll();
    for (auto* one : { a.get(), b.get(), c.get() })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 37.0);
    // B's own next edit is stamped by its clock, past what it stamped again.
    lens(*b, "shared")->setValue("mm", 38.0);
    ASSERT_FALSE(b->context().save().isError());
    EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound);
    now += 1;
    importAll();
    for (auto* one : { a.get(), b.get(), c.get() })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 38.0);
}

TEST_F(ClockCrew, AnEditMadeOverAStampFromAheadIsNoLaterWordThanTheEditItsMakerStampedPastThatStampSince)
{
    // B, its clock two hours ahead, sets the shared lens's focal length to 36 mm, which d holds until it is due. B's
    // user puts b's clock right, and b stamps its edit again below; d, b's journal away, takes the edit from ahead once
    // due and sets the lens to 37 mm over it. A minute later b, not having read d's edit, sets the lens to 38 mm by its
    // right clock, stamped past both. D's user then sets d's clock hours back, and d stamps its edit again below the
    // stamp from ahead, made over b's edit of that stamp alone: b's later edit, though it stands in for that stamp,
    // is a later word than d's, and stands on the crew.
    double dOffset = 0;
    auto d = machine("d", [&] { return now + dOffset; });
    ASSERT_NO_FATAL_FAILURE(shareALens());
    d->container->importMirroredChanges();
    const double fromAhead = now + bAhead;
    ASSERT_NO_FATAL_FAILURE(setFocalLength(*b, "shared", 36.0));
    now += 1;
    d->container->importMirroredChanges();
    ASSERT_NO_FATAL_FAILURE(putBRight(PutRight::byItsUser));
    b->container->flushMirroredChanges();
    std::filesystem::rename(records / "b.journal", home.path() / "b.journal.away");
    now = fromAhead + 60;
    d->container->importMirroredChanges();
    std::filesystem::rename(home.path() / "b.journal.away", records / "b.journal");
    ASSERT_DOUBLE_EQ(lens(*d, "shared")->real("mm"), 36.0) << "d takes b's edit from ahead, due";
    ASSERT_NO_FATAL_FAILURE(setFocalLength(*d, "shared", 37.0));
    now += 60;
    ASSERT_NO_FATAL_FAILURE(setFocalLength(*b, "shared", 38.0));
    now += 60;
    dOffset = -6 * 3600;
    test::addLens(d->context(), "behind", 50);
    ASSERT_FALSE(d->context().save().isError());
    d->container->flushMirroredChanges();
    for (int round = 0; round < 2; ++round) {
        now += 1;
        d->container->importMirroredChanges();
        expectEverywhereHoursLater(38.0);
    }
}

// A clock stated ahead an hour after it stamped an edit is set back by the hour it still runs ahead, not the two it
// ran when it stamped: the edit, though within the crew's time as the clock is corrected, is stamped again by what was
// stated of it, so an edit a right clock makes after it, not having read it, stands.
TEST_F(ClockCrew, AnEditStatedAheadLateIsStampedAgainByWhatWasStatedThoughTheCorrectionFallsShortOfIt)
{
    // B makes the lens by a right clock: it reads no stamp of the others', and no lag bounds how far it runs ahead.
    auto d = machine("d", [this] { return now; });
    bAhead = 0;
    test::addLens(b->context(), "shared", 35);
    ASSERT_FALSE(b->context().save().isError());
    now += 1;
    importAll();
    d->container->importMirroredChanges();
    ASSERT_TRUE(lens(*a, "shared") && lens(*c, "shared") && lens(*d, "shared"));
    // Its clock set two hours ahead, b edits the lens; an hour later a and c read the edit, an hour ahead of them.
    bAhead = 2 * 3600;
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 3600;
    importAAndC();
    now += 10;
    b->container->importMirroredChanges();
    EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "what b stamped ahead is stamped again";
    // D, which has not read b's edit, edits the lens five minutes later by its right clock: its edit stands everywhere.
    now += 300;
    lens(*d, "shared")->setValue("mm", 37.0);
    ASSERT_FALSE(d->context().save().isError());
    for (int round = 0; round < 2; ++round) {
        now += 1;
        importAll();
        d->container->importMirroredChanges();
        now += 3 * 3600;
    }
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" },
             std::pair { d.get(), "d" } })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 37.0) << "on " << name;
}

TEST_F(ClockCrew, AnEditStatedAheadIsStampedAgainAtNoStampItsMachineGaveTheFieldBefore)
{
    // B, its clock two hours ahead, makes the lens; its making's last field stamped is the lens's uuid. A and c read
    // it at once and state b's lead of that stamp; b, not yet told, gives the uuid another, lesser value at once, and
    // again and again minutes apart (further apart than the first edit lies from the making, so a state keeping only
    // some of the stamps its field was given before lets the first go first). Two hours after the making it is told,
    // and reads a lens d has just made by its clock an hour ahead: its making lies within the crew's time as the
    // correction has it, and it stamps the last edit again by what was stated, above its making of the lens. Never at
    // a stamp it gave the uuid before (the first, however often the uuid was set since), or its journal names two
    // values of the uuid at one stamp of its own, and readers settling them by the values keep the greater, losing
    // b's edit.
    struct Case {
        const char* what;
        int edits;
        double apart; // Seconds between one edit and the next.
    };
    for (const auto& [what, edits, apart] : std::vector<Case> {
             { "edited once", 1, 0 },
             { "edited three times", 3, 300 },
             { "edited twenty times", 20, 300 },
             { "edited thirty times", 30, 210 },
         }) {
        SCOPED_TRACE(what);
        startAnew();
        auto d = machine("d", [this] { return now + 3600; });
        test::addLens(b->context(), "shared", 50)->setValue("uuid", std::string("zz-first"));
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        now += 100;
        importAAndC();
        now += 100;
        for (int edit = edits; edit > 0; --edit, now += edit ? apart : 0) {
            lens(*b, "shared")->setValue("uuid", edit > 1 ? fmt::format("mm-{:02}", edit) : std::string("aa-edit"));
            ASSERT_FALSE(b->context().save().isError());
            b->container->flushMirroredChanges();
        }
        now += 6940 - (edits - 1) * apart;
        test::addLens(d->context(), "of d", 85);
        ASSERT_FALSE(d->context().save().isError());
        d->container->flushMirroredChanges();
        now += 10;
        b->container->importMirroredChanges();
        b->container->flushMirroredChanges();
        std::map<std::pair<std::string, double>, std::set<std::string>> valuesAt;
        auto journal = store::Journal::read(records / "b.journal", 0);
        ASSERT_FALSE(journal.isError());
        for (const auto& text : journal.value().texts)
            for (const auto& one : nlohmann::json::parse(text).value("r", nlohmann::json::array())) {
                const auto fields = one.value("f", nlohmann::json::object());
                for (const auto& [field, change] : fields.items())
                    if (change.is_array() && change.size() > 2 && change[2] == "b")
                        valuesAt[{ field, change[1].get<double>() }].insert(change[0].dump());
            }
        for (const auto& [at, values] : valuesAt)
            EXPECT_EQ(values.size(), 1u) << "b's journal names " << values.size() << " values of " << at.first
                                         << " at its stamp " << fmt::format("{:.6f}", at.second);
        // Hours later every machine, b among them, holds b's edit.
        for (int round = 0; round < 2; ++round, now += 3 * 3600) {
            importAll();
            d->container->importMirroredChanges();
        }
        const std::vector<Machine*> crew { a.get(), b.get(), c.get(), d.get() };
        for (std::size_t i = 0; i < crew.size(); ++i) {
            auto shared = lens(*crew[i], "shared");
            EXPECT_TRUE(shared && shared->string("uuid") == "aa-edit") << "on "
                                                                       << "abcd"[i];
        }
        d.reset();
        removeStoreOf("d");
    }
}

TEST_F(ClockCrew, AClockAheadIsSetBackByWhatTwoMachinesStateThoughAThirdReadOnlyAnEarlierStampLate)
{
    // B, its clock two hours ahead, edits the lens; d reads the edit ten minutes later and states b ran ahead by all
    // but those ten minutes, which b hears alone. B edits again, and a and c read it within seconds: they state b runs
    // the full two hours ahead. B stamps its next edit by the crew's time, not ten minutes ahead of it as d's word
    // alone would have it, so c's edit of the field made minutes later stands everywhere.
    auto d = machine("d", [this] { return now; });
    shareALens();
    d->container->importMirroredChanges();
    ASSERT_TRUE(lens(*d, "shared"));
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 600;
    d->container->importMirroredChanges();
    ASSERT_NE(bytesOf("d.journal").find("\"k\""), std::string::npos);
    now += 10;
    b->container->importMirroredChanges();
    ASSERT_FALSE(told("This machine's clock runs")) << "one machine's word alone";
    lens(*b, "shared")->setValue("checked", true);
    ASSERT_FALSE(b->context().save().isError());
    now += 10;
    importAAndC();
    now += 10;
    b->container->importMirroredChanges();
    EXPECT_TRUE(told("This machine's clock runs"));
    lens(*b, "shared")->setValue("mm", 37.0);
    ASSERT_FALSE(b->context().save().isError());
    EXPECT_LE(newestOwnStamp("b"), now + 2 * store::mirrorDriftBound) << "b does not stamp ahead";
    now += 180;
    lens(*c, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(c->context().save().isError());
    expectEverywhereHoursLater(40.0);
}

// A journal written whole holds what the store holds: this machine's own change that another's, stamped by a clock
// ahead, won over by its stamp alone is written beside the winner, as the line that journaled it was. When that other
// change is stamped again below it, the own change is still the later word, whichever way the journal was written
// whole.
TEST_F(ClockCrew, AJournalWrittenWholeKeepsAnEditOfItsOwnThatLostToAStampFromAheadLaterStampedAgain)
{
    struct Case {
        const char* what;
        std::function<void()> writeCWhole;
    };
    for (const auto& way : std::vector<Case> {
             { "its journal removed",
                 [this] {
                     std::filesystem::remove(records / "c.journal");
                     c->container->flushMirroredChanges();
                 } },
             { "Records removed",
                 [this] {
                     std::filesystem::remove_all(records);
                     c->container->flushMirroredChanges();
                 } },
             { "its journal removed once its program started again",
                 [this] {
                     c.reset();
                     c = machine("c", [this] { return now; });
                     std::filesystem::remove(records / "c.journal");
                     c->container->flushMirroredChanges();
                 } },
             { "written anew for its size", [this] { editUntilWrittenAnew(*c, "c"); } },
         }) {
        SCOPED_TRACE(way.what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        auto putBack = [this](const std::string& name, const std::string& bytes) {
            std::filesystem::create_directories(records);
            std::ofstream out(records / name, std::ios::binary | std::ios::trunc);
            out << bytes;
        };
        // B edits with its clock two hours ahead; a minute later its clock is put right and it stamps the edit again.
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        auto aheadOnly = bytesOf("b.journal");
        now += 60;
        bAhead = 0;
        for (int round = 0; round < 2; ++round)
            for (auto* one : { a.get(), b.get() })
                one->container->importMirroredChanges();
        ASSERT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "what b stamped ahead is stamped again";
        auto restated = bytesOf("b.journal");
        // C edits the field later, by a clock that is right, before the sync engine brings b's restatement: once b's
        // first stamp has passed, c takes b's 36 mm by its stamp alone.
        now += 60;
        lens(*c, "shared")->setValue("mm", 37.0);
        ASSERT_FALSE(c->context().save().isError());
        c->container->flushMirroredChanges();
        putBack("b.journal", aheadOnly);
        now += 3 * 3600;
        c->container->importMirroredChanges();
        ASSERT_DOUBLE_EQ(lens(*c, "shared")->real("mm"), 36.0);
        // C's journal is written whole from what it holds; then b's restatement arrives.
        const auto generation = store::Journal::identityOf(records / "c.journal");
        ASSERT_NO_FATAL_FAILURE(way.writeCWhole());
        ASSERT_TRUE(std::filesystem::exists(records / "c.journal"));
        ASSERT_NE(store::Journal::identityOf(records / "c.journal"), generation) << "written whole";
        putBack("b.journal", restated);
        // C's edit is the later word: no machine loses it.
        expectEverywhereHoursLater(37.0);
    }
}

TEST_F(ClockCrew, WhatAMachineStatedOfAnothersClockStaysInItsJournalWrittenWhole)
{
    for (const auto& way : waysToWriteAWhole())
        // A's program may start again between stating and writing its journal whole: what it stated is its store's.
        for (bool aStartsAgain : { false, true }) {
            SCOPED_TRACE(way.what);
            SCOPED_TRACE(aStartsAgain ? "a started again first" : "a running");
            ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
            // B edits with its clock two hours ahead; a and c hold the edit and state in their journals how far ahead
            // it was, once each.
            ASSERT_NO_FATAL_FAILURE(bEditsTheSharedLensForAAndCToHold());
            if (aStartsAgain) {
                a.reset();
                a = machine("a", [this] { return now; });
                a->container->importMirroredChanges();
            }
            // A's journal is written whole before b reads it: what a stated is still there for b to read.
            ASSERT_NO_FATAL_FAILURE(writeAWhole(way));
            now += 1;
            b->container->importMirroredChanges();
            EXPECT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
            lens(*b, "shared")->setValue("mm", 40.0);
            ASSERT_FALSE(b->context().save().isError());
            EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "b stamps by the crew's time";
        }
}

TEST_F(ClockCrew, AStatementOfAClocksLeadLeadsTheEditsItsWriterStampedSinceInItsJournalWrittenWhole)
{
    // B, its clock twelve minutes ahead, edits the shared lens; a and c hold the edit and state how far ahead it was.
    // Then a's user sets a's clock eleven minutes ahead, and a edits the lens, stamping by that clock. A's journal
    // is written whole before b reads it. What a stated was of its clock as it ran before: a stamp a gave since is
    // no bound on it, and b, the two statements read, is told its clock runs ahead.
    for (const auto& way : waysToWriteAWhole())
        for (bool aStartsAgain : { false, true }) {
            SCOPED_TRACE(way.what);
            SCOPED_TRACE(aStartsAgain ? "a started again with its clock set ahead" : "a running");
            ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(12 * 60));
            ASSERT_NO_FATAL_FAILURE(bEditsTheSharedLensForAAndCToHold());
            ASSERT_NE(bytesOf("c.journal").find(R"("k":{"b":)"), std::string::npos) << "c states b's lead";
            aAhead = 11 * 60;
            if (aStartsAgain) {
                a.reset();
                a = machine("a", [this] { return now + aAhead; });
            }
            now += 1;
            ASSERT_NO_FATAL_FAILURE(setFocalLength(*a, "shared", 40.0));
            ASSERT_NO_FATAL_FAILURE(writeAWhole(way));
            ASSERT_GT(newestOwnStamp("a", 0), now + store::mirrorDriftBound) << "a stamps by its clock set ahead";
            now += 1;
            b->container->importMirroredChanges();
            EXPECT_TRUE(told("This machine's clock runs 12 min ahead of the other machines' clocks"));
        }
}

TEST_F(ClockCrew, AClockPutRightJudgesAgainWhatItReadNotALineWithNoEndWrittenPastIt)
{
    const auto header
        = store::Journal::frame(R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})");
    std::ofstream(records / "z.journal", std::ios::binary) << header << std::string(1200000, 'y');
    importAll();
    // B stamps again what it stamped ahead and judges again what it read of the others' journals: of z's, the header.
    long long read = bytesReadAsBIsPutRight();
    EXPECT_LT(read, 1ll << 20) << read << " bytes read by b's three imports";
    // The line once ended is passed over, and what follows is read.
    std::ofstream(records / "z.journal", std::ios::app | std::ios::binary)
        << "\n"
        << store::Journal::frame(
               line(record(fmt::format("{:032x}", 3), "Lens", field("series", R"("after")", "1700000000"))));
    now += 1;
    importAll();
    for (auto* one : { a.get(), b.get(), c.get() })
        EXPECT_TRUE(lens(*one, "after") && lens(*one, "ahead") && lens(*one, "later"));
}

TEST_F(ClockCrew, ALineThatEndsAfterItWasLookedThroughIsNotReadAgainNorJudgedAgain)
{
    const auto header
        = store::Journal::frame(R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})");
    std::ofstream(records / "z.journal", std::ios::binary) << header << std::string(1200000, 'y');
    importAll();
    // The line ends, with no frame to make it a line anyone wrote whole, and a line after it: b takes what follows
    // without reading again what it looked through.
    std::ofstream(records / "z.journal", std::ios::app | std::ios::binary)
        << "\n"
        << store::Journal::frame(
               line(record(fmt::format("{:032x}", 3), "Lens", field("series", R"("after")", "1700000000"))));
    long long before = bytesRead();
    b->container->importMirroredChanges();
    long long read = bytesRead() - before;
    EXPECT_LT(read, 1ll << 19) << read << " bytes read by the import that found the line's end";
    EXPECT_TRUE(lens(*b, "after"));
    // B judges again what it read of the others' journals: of z's, the lines it took, not the one it passed over.
    read = bytesReadAsBIsPutRight();
    EXPECT_LT(read, 1ll << 19) << read << " bytes read by b's three imports";
    now += 1;
    importAll();
    for (auto* one : { a.get(), b.get(), c.get() })
        EXPECT_TRUE(lens(*one, "after") && lens(*one, "ahead") && lens(*one, "later"));
}

/// What befalls b after it passed over a long damaged line: its program started again, or the first line of the
/// journal holding the line rewritten as another length.
enum class AfterPassingOver { startedAgain, firstLineRewritten };
struct ClockCrewAfterPassingOver : ClockCrew, ::testing::WithParamInterface<AfterPassingOver> { };

TEST_P(ClockCrewAfterPassingOver, ALongDamagedLineIsNotReadAgainWhenWhatWasReadIsJudgedAgain)
{
    // The long line with no frame b passed over lies after z's header. B is started again, or the header is written
    // anew naming another machine, longer than it was (which proves no new generation: the rest is read on from the
    // line after it), and b takes the line added after it.
    const auto header
        = store::Journal::frame(R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})");
    const auto rest = std::string(1200000, 'y') + "\n"
        + store::Journal::frame(
            line(record(fmt::format("{:032x}", 3), "Lens", field("series", R"("after")", "1700000000"))));
    std::ofstream(records / "z.journal", std::ios::binary) << header << rest;
    importAll();
    ASSERT_TRUE(lens(*b, "after"));
    const auto added = store::Journal::frame(
        line(record(fmt::format("{:032x}", 4), "Lens", field("series", R"("added")", "1700000001"))));
    if (GetParam() == AfterPassingOver::startedAgain) {
        b.reset();
        b = machine("b", [this] { return now + bAhead; });
        std::ofstream(records / "z.journal", std::ios::binary | std::ios::app) << added;
    } else {
        std::ofstream(records / "z.journal", std::ios::binary | std::ios::trunc)
            << store::Journal::frame(R"({"h":{"g":"00000000000000000000000000000009","m":"y","n":"A cart","b":0}})")
            << rest << added;
    }
    b->container->importMirroredChanges();
    ASSERT_TRUE(lens(*b, "added"));
    // B judges again what it read of z's journal: the lines it took, not the one it passed over.
    long long read = bytesReadAsBIsPutRight();
    EXPECT_LT(read, 1ll << 19) << read << " bytes read by b's three imports";
    now += 1;
    importAll();
    for (auto* one : { a.get(), b.get(), c.get() })
        EXPECT_TRUE(lens(*one, "added") && lens(*one, "ahead") && lens(*one, "later"));
}

INSTANTIATE_TEST_SUITE_P(Program, ClockCrewAfterPassingOver,
    ::testing::Values(AfterPassingOver::startedAgain, AfterPassingOver::firstLineRewritten));

TEST_F(ClockCrew, AClockAheadIsJudgedThoughAMachineFurtherAheadChangedTheSameField)
{
    // Y, its clock a year ahead, changed the shared lens's focal length, in its own journal or named so in z's: every
    // machine holds that change. B, its clock two hours ahead, then changes the same field, which the others pass over
    // for y's newer change held: they still tell b how far ahead it stamped it, and b, told so, stamps it again by
    // their time, so the crew holds b's value long before either stamp comes due.
    struct Case {
        const char* what;
        const char* journal;
    };
    for (const auto& [what, journal] : std::vector<Case> {
             { "named as y's in z's journal", "z" },
             { "in y's own journal", "y" },
         }) {
        SCOPED_TRACE(what);
        bAhead = 2 * 3600;
        notices.clear();
        shareALens();
        auto identity = identityOf("a", "Lens");
        writeJournal(std::string(journal) + ".journal",
            { fmt::format(R"({{"h":{{"g":"{:032x}","m":"{}","n":"Cart","b":0}}}})", std::int64_t(now), journal),
                fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":99.0}},{:.6f},"y"]}}}}]}})",
                    journal, identity, now + 400 * 86400.0) });
        now += 1;
        importAll();
        now += 10;
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        for (int round = 0; round < 4; ++round) {
            now += 10;
            importAll();
        }
        EXPECT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 36.0) << "on " << name;
        }
        // Another crew for the next case: the stores start again.
        a.reset();
        b.reset();
        c.reset();
        std::filesystem::remove_all(cloud);
        for (const auto& file : std::filesystem::directory_iterator(home.path()))
            if (file.path().filename().string().find(".sqlite") != std::string::npos)
                std::filesystem::remove(file.path());
        SetUp();
    }
}

TEST_F(ClockCrew, AnEditThatLostByAStampFromAheadIsStampedAgainOnceTheCrewFindsItsClockAhead)
{
    // A's clock runs an hour ahead, b's an hour and a half; c's, d's and e's are right. A edits the shared lens; ten
    // minutes later b edits it too, before reading a's edit. Half an hour on, b's stamp lying within a's clock's
    // bound, a takes b's edit over its own, keeping its own beside it. C and d then read both and state how far ahead
    // each ran, and a and b, told so, stamp again by the crew's time what they stamped ahead: a its edit that lost
    // among it too. E, away since the lens was shared, then sets it to 85 mm and comes back: its edit is the latest,
    // and a's stamp from ahead, kept beside b's edit everywhere, would otherwise win back over b's restatement and
    // over e's edit on every machine.
    ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(5400));
    std::unique_ptr<Machine> d, e;
    for (auto [one, name] : { std::pair { &d, "d" }, { &e, "e" } }) {
        removeStoreOf(name);
        *one = machine(name, [this] { return now; });
        importOn({ one->get() });
        ASSERT_TRUE(lens(**one, "shared"));
    }
    ASSERT_NO_FATAL_FAILURE(aThenBEditTheSharedLensAhead());
    now += 1801;
    a->container->importMirroredChanges();
    ASSERT_DOUBLE_EQ(lens(*a, "shared")->real("mm"), 50.0);
    for (int round = 0; round < 4; ++round) {
        now += 10;
        importOn({ c.get(), d.get(), a.get(), b.get() });
    }
    ASSERT_TRUE(told("This machine's clock runs 20 min ahead of the other machines' clocks"));
    ASSERT_TRUE(told("This machine's clock runs 60 min ahead of the other machines' clocks"));
    now += 180;
    lens(*e, "shared")->setValue("mm", 85.0);
    ASSERT_FALSE(e->context().save().isError());
    e->container->flushMirroredChanges();
    for (double later : { 1.0, 3 * 3600.0 }) {
        now += later;
        importOn({ e.get(), a.get(), b.get(), c.get(), d.get() });
    }
    for (auto [one, name] :
        { std::pair { a.get(), "a" }, { b.get(), "b" }, { c.get(), "c" }, { d.get(), "d" }, { e.get(), "e" } }) {
        auto found = lens(*one, "shared");
        EXPECT_TRUE(found) << "on " << name;
        if (found) {
            EXPECT_DOUBLE_EQ(found->real("mm"), 85.0) << "on " << name;
        }
    }
}

TEST_F(ClockCrew, AnEditThatLostByAStampFromAheadIsStampedAgainOnceItsUserPutsItsClockRight)
{
    // A's user has set its clock an hour ahead, and b runs an hour and a half ahead. A edits the shared lens; ten
    // minutes later b edits it too, before reading a's edit, and b's stamp wins everywhere. A's user puts its clock
    // right, and a stamps again what it stamped ahead: its edit that lost among it, or b, stamping its own edit again
    // once its clock is put right too, would find a's stamp from ahead newer and give the field back to a's earlier
    // edit, and so would every machine.
    ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(5400));
    ASSERT_NO_FATAL_FAILURE(aThenBEditTheSharedLensAhead());
    now += 1;
    b->container->importMirroredChanges();
    ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 50.0);
    // Half an hour later b's stamp lies within a's clock's bound: a takes b's edit over its own.
    now += 1800;
    a->container->importMirroredChanges();
    ASSERT_DOUBLE_EQ(lens(*a, "shared")->real("mm"), 50.0);
    aAhead = 0;
    test::addLens(a->context(), "a's", 25);
    ASSERT_FALSE(a->context().save().isError());
    a->container->flushMirroredChanges();
    now += 60;
    bAhead = 0;
    test::addLens(b->context(), "b's", 24);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    expectEverywhereHoursLater(50.0);
}

TEST_F(ClockCrew, ARightClockSetBehindEditsAgainAFieldItsEditLostToAClockAheadAndItsLaterEditStands)
{
    // One machine's clock runs seven minutes ahead; the other two are right. The first of those right clocks sets a
    // lens's focal length to 36 mm; later the one ahead, not having read that, sets it to 50 mm, and once that stamp
    // lies within the right clock's bound the right one takes it over its own edit, keeping its own beside it. Its
    // user then sets its clock hours behind and it sets the lens to 85 mm (in the save that stamps its own edits
    // again for the setting back, or after one that did, or after reading the others since): its own earlier edit,
    // stamped again below where it lay, is no later word than the edit it makes now, which stands over the other's on
    // every machine, in whatever order they read: also where a copy of its journal as it was before, read after the
    // later edit, brings the earlier edit by its first stamp again, and where the third first reads the lens (new to
    // it, made by the clock ahead) once all of that is written.
    struct Case {
        const char* what;
        bool savesFirst; // The right clock saves another lens before it edits this one again.
        bool readsFirst; // The others read that save, and it reads them, before it edits this lens again.
        bool copy = false; // A copy of its journal as it was after its first edit comes once the others read the later.
        bool othersReadLate = false; // The others read nothing of it until it has edited the lens again.
        bool madeAhead = false; // The lens is one the clock ahead made, which c reads first at the end; that clock
                                // edits it most of an hour after the right one.
        bool bSetBehind = false; // B is the right clock set behind, a the one ahead (c reads a's journal first).
    };
    for (const auto& [what, savesFirst, readsFirst, copy, othersReadLate, madeAhead, bSetBehind] : std::vector<Case> {
             { "in the save that stamps again", false, false },
             { "after a save that stamped again", true, false },
             { "after a save that stamped again, read by the others", true, true },
             { "in the save that stamps again, a copy of its journal read after it", false, false, true },
             { "after a save that stamped again, a copy of its journal read after it", true, true, true },
             { "in the save that stamps again, the others reading its journal after it", false, false, false, true },
             { "a lens made ahead, which c reads at the end", false, false, false, true, true },
             { "b set behind, in the save that stamps again", false, false, false, false, false, true },
             { "b set behind, a copy of its journal read after it", true, true, true, false, false, true },
             { "b set behind, a lens made ahead, which c reads at the end", false, false, false, true, true, true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(0));
        auto [behind, ahead] = bSetBehind ? std::pair { b.get(), a.get() } : std::pair { a.get(), b.get() };
        double& setBehind = bSetBehind ? bAhead : aAhead;
        (bSetBehind ? aAhead : bAhead) = 420;
        const std::string journal = bSetBehind ? "b.journal" : "a.journal";
        std::string series = "shared";
        if (madeAhead) {
            series = "made ahead";
            test::addLens(ahead->context(), series, 35);
            ASSERT_FALSE(ahead->context().save().isError());
            ahead->container->flushMirroredChanges();
            now += 600;
            importOn({ behind });
            ASSERT_TRUE(lens(*behind, series));
        }
        lens(*behind, series)->setValue("mm", 36.0);
        ASSERT_FALSE(behind->context().save().isError());
        behind->container->flushMirroredChanges();
        auto first = bytesOf(journal);
        now += madeAhead ? 2650 : 60;
        lens(*ahead, series)->setValue("mm", 50.0);
        ASSERT_FALSE(ahead->context().save().isError());
        ahead->container->flushMirroredChanges();
        now += madeAhead ? 3170 : 400;
        importOn({ behind });
        ASSERT_DOUBLE_EQ(lens(*behind, series)->real("mm"), 50.0);
        if (!othersReadLate)
            importOn({ c.get(), ahead });
        now += 120;
        setBehind = -5 * 3600;
        if (savesFirst) {
            test::addLens(behind->context(), "another", 25);
            ASSERT_FALSE(behind->context().save().isError());
            behind->container->flushMirroredChanges();
            now += 30;
        }
        if (readsFirst) {
            importOn({ c.get(), ahead, behind });
            now += 30;
        }
        lens(*behind, series)->setValue("mm", 85.0);
        ASSERT_FALSE(behind->context().save().isError());
        behind->container->flushMirroredChanges();
        if (copy) {
            now += 1;
            importOn({ ahead, c.get() });
            std::ofstream(
                records / (journal.substr(0, 1) + ".sync-conflict-20261228-101010-ABCDEFG.journal"), std::ios::binary)
                << first;
        }
        now += 1;
        importAll();
        now += 3 * 3600;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, series);
            EXPECT_TRUE(found) << "on " << name;
            if (found) {
                EXPECT_DOUBLE_EQ(found->real("mm"), 85.0) << "on " << name;
            }
        }
    }
}

TEST_F(ClockCrew, AClockPutRightStampsByItsClockThoughWhatItTookAheadLiesPastIt)
{
    // Y, its clock two hours ahead, changed the shared lens's focal length; an hour later b, its clock an hour ahead,
    // reads that change (now within its bound). B sets the lens to 36 mm over it (or deletes the lens) before its
    // clock is put right (by its user or by the crew's word), or after, over y's change that now lies past its clock.
    // Either way b's change is made over y's and stamped by b's clock as put right (stamped again so, where b made it
    // ahead, not above y's change), also where b stamps it again as the first change past the bound since: b's stamps
    // since follow its clock, not y's change, and its change stands everywhere, also where c first reads y's change
    // after b's. Once b is right the crew finds no stamp of b's ahead: it tells b nothing and sets it back by nothing,
    // and a and c, first reading b's change stamped ahead where b's journal stands in for it already, tell their users
    // nothing of b's clock.
    enum class PutRight { byItsUser, byTheCrew };
    struct Case {
        const char* what;
        PutRight how;
        bool editsFirst;
        bool deletes = false;
        bool cReadsYLate = false; // C first reads y's change as it reads b's, while y's still lies past its clock.
    };
    for (const auto& [what, how, editsFirst, deletes, cReadsYLate] :
        std::vector<Case> {
            { "edited, then put right by its user", PutRight::byItsUser, true },
            { "edited, then set back by the crew", PutRight::byTheCrew, true },
            { "edited, then put right by its user, c reading y's change late", PutRight::byItsUser, true, false, true },
            { "edited, then set back by the crew, c reading y's change late", PutRight::byTheCrew, true, false, true },
            { "deleted, then put right by its user", PutRight::byItsUser, true, true },
            { "deleted, then set back by the crew", PutRight::byTheCrew, true, true },
            { "put right by its user, then edited", PutRight::byItsUser, false },
            { "put right by its user, then deleted", PutRight::byItsUser, false, true },
        }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(3600));
        auto identity = identityOf("a", "Lens");
        writeJournal("y.journal",
            { headerOf("y"),
                fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":99.0}},{:.6f},"y"]}}}}]}})",
                    identity, now + 2 * 3600) });
        if (cReadsYLate)
            importOn({ a.get(), b.get() });
        else
            importAll();
        now += 3600 + 30;
        b->container->importMirroredChanges();
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 99.0) << "b takes y's change, within its bound";
        auto edit = [&] {
            if (deletes)
                b->context().deleteObject(lens(*b, "shared"));
            else
                lens(*b, "shared")->setValue("mm", 36.0);
            ASSERT_FALSE(b->context().save().isError());
        };
        if (editsFirst) {
            ASSERT_NO_FATAL_FAILURE(edit());
        }
        b->container->flushMirroredChanges();
        const auto ahead = linesOf("b");
        now += 10;
        if (how == PutRight::byItsUser) {
            bAhead = 0;
        } else {
            importAll();
            importAll();
            ASSERT_TRUE(told("This machine's clock runs 60 min ahead of the other machines' clocks"));
        }
        const auto right = notices.size();
        if (!editsFirst) {
            ASSERT_NO_FATAL_FAILURE(edit());
        }
        // The first save after may carry the restatement beside its own edit; the second carries its edit alone.
        for (const char* series : { "after", "later" }) {
            test::addLens(b->context(), series, 50);
            ASSERT_FALSE(b->context().save().isError());
            b->container->flushMirroredChanges();
            now += store::mirrorDriftBound;
        }
        EXPECT_LE(newestOwnStamp("b", ahead), now + store::mirrorDriftBound)
            << "b's restatement and later edits are stamped by its clock";
        // Right since, b hands on none of y's lead, whether it edited before or after: once the crew has read all,
        // nobody says its clock runs ahead, nor sets it back, and its next edit is stamped by its clock.
        for (int round = 0; round < 3; ++round) {
            now += 10;
            importAll();
        }
        EXPECT_FALSE(told("This machine's clock runs", right)) << "b, put right, is told its clock runs ahead";
        EXPECT_FALSE(told("The clock of " + hostNameForTest() + " runs", right))
            << "a or c is told b's clock runs ahead, b's journal standing in for its stamp ahead";
        test::addLens(b->context(), "last", 50);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        EXPECT_NEAR(newestOwnStamp("b"), now, store::mirrorDriftBound) << "b, right, stamps by its clock";
        expectEverywhereHoursLater(deletes ? std::nullopt : std::optional(36.0));
    }
}

TEST_F(ClockCrew, AClockSetBackByLessThanItRanAheadIsToldOfByTheLeadItHasNow)
{
    // B, its clock two hours ahead, sets the shared lens's focal length; its user then sets the clock back by an
    // hour, still an hour ahead, and b stamps that edit again by it as it makes another lens or edits the lens again.
    // A reads all of it in one pass: what it holds of b's is stamped an hour ahead, the stamp two hours ahead given up
    // for the restatement that stands in for it, and a's user is told b's clock runs about an hour ahead, not two.
    for (bool editsAgain : { false, true }) {
        SCOPED_TRACE(editsAgain ? "b edits the lens again" : "b makes another lens");
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        const auto from = notices.size();
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        now += 10;
        bAhead = 3600;
        if (editsAgain)
            lens(*b, "shared")->setValue("mm", 37.0);
        else
            test::addLens(b->context(), "since", 50);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        ASSERT_LT(newestOwnStamp("b"), now + 2 * 3600 - store::mirrorDriftBound) << "b stamps by its clock as set";
        now += 10;
        a->container->importMirroredChanges();
        const std::string ofB = "The clock of " + hostNameForTest() + " runs ";
        auto notice = std::find_if(notices.begin() + std::ptrdiff_t(from), notices.end(),
            [&](const std::string& one) { return one.starts_with(ofB); });
        ASSERT_NE(notice, notices.end()) << "a's user is told of b's clock";
        EXPECT_TRUE(notice->starts_with(ofB + "60 min") || notice->starts_with(ofB + "61 min")) << *notice;
    }
}

TEST_F(ClockCrew, AnEditOverAChangeTakenAheadIsTheLaterWordOverThatChangeAloneOnceItsMakerStampsAgain)
{
    // Y, its clock about two hours ahead, makes a lens and deletes it half an hour later. An hour on b, its clock about
    // an hour ahead, takes the lens (y's making now within its bound, its deletion not yet) and, an hour later, sets
    // its focal length to 36 mm, before its clock is put right or just after (its user putting it right, so y's
    // making then lies past b's clock). B's edit, stamped again or not, is made over y's making alone: y's deletion,
    // stamped again once the crew puts y's clock right (by b's word among them, so still ahead of b's edit), is
    // judged against it by the stamps, as y's later word, on every machine alike, y among them.
    for (const bool editsFirst : { true, false }) {
        SCOPED_TRACE(editsFirst ? "edited, then put right by the crew" : "put right by its user, then edited");
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(3800));
        auto y = machine("y", [this] { return now + 7451; });
        test::addLens(y->context(), "made ahead", 50);
        ASSERT_FALSE(y->context().save().isError());
        y->container->flushMirroredChanges();
        // B's copy of the folder does not carry y's deletion yet.
        const auto journal = records / "y.journal", made = home.path() / "y.made", whole = home.path() / "y.whole";
        std::filesystem::copy_file(journal, made, std::filesystem::copy_options::overwrite_existing);
        now += 1957;
        y->context().deleteObject(lens(*y, "made ahead"));
        ASSERT_FALSE(y->context().save().isError());
        y->container->flushMirroredChanges();
        std::filesystem::copy_file(journal, whole, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(made, journal, std::filesystem::copy_options::overwrite_existing);
        now += 1908;
        b->container->importMirroredChanges();
        ASSERT_TRUE(lens(*b, "made ahead")) << "b takes y's lens, within its bound";
        std::filesystem::copy_file(whole, journal, std::filesystem::copy_options::overwrite_existing);
        now += 3258;
        if (!editsFirst)
            bAhead = 0;
        lens(*b, "made ahead")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        importWithHoursLater(*y);
        auto onY = lens(*y, "made ahead");
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, "made ahead");
            EXPECT_EQ(bool(found), bool(onY)) << "on " << name << " as on y";
            if (found && onY) {
                EXPECT_DOUBLE_EQ(found->real("mm"), onY->real("mm")) << "on " << name << " as on y";
            }
        }
        y.reset();
        removeStoreOf("y");
    }
}

TEST_F(ClockCrew, ARestatedEditOverAChangeTakenAheadStaysTheLaterWordOverItsMakersEarlierChanges)
{
    // Y, its clock two hours ahead, sets the shared lens's focal length to 80 mm and then to 99 mm; an hour later b,
    // its clock an hour ahead, takes both and sets the lens to 36 mm over y's later change, and b's user puts its
    // clock right, so b stamps its edit again below both of y's changes. C reads b's edit first and y's changes hours
    // later: y's earlier change, stamped above b's edit, came before the change b's edit was made over, and gives way
    // to the edit as that change does.
    ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(3600));
    auto identity = identityOf("a", "Lens");
    const std::vector<std::string> yLines { headerOf("y"), yEdit(identity, 80, now + 2 * 3600),
        yEdit(identity, 99, now + 2 * 3600 + 20) };
    writeJournal("y.journal", yLines);
    importOn({ a.get(), b.get() });
    now += 3600 + 30;
    b->container->importMirroredChanges();
    ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 99.0) << "b takes y's changes, within its bound";
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    now += 10;
    bAhead = 0;
    test::addLens(b->context(), "after", 50);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    std::filesystem::rename(records / "y.journal", home.path() / "y.journal.away");
    now += 10;
    c->container->importMirroredChanges();
    std::filesystem::rename(home.path() / "y.journal.away", records / "y.journal");
    expectEverywhereHoursLater(36.0);
}

TEST_F(ClockCrew, AnEditByAClockSetBehindOverAChangeStampedPastItStandsOverItsMakersEarlierChangeReadAfterIt)
{
    // Every clock right, y sets the shared lens's focal length to 80 mm and, a minute later, to 99 mm; b takes both,
    // and its user sets its clock eighteen hours behind, then sets the lens to 36 mm, made over y's later change
    // alone (stamped past the edit; y's lines name no fields sent on, `"t"`, as a journal of an earlier build or a
    // hostile writer's). Read in y's journal, y's later change came after its earlier one: b's edit is made over
    // both (kept so though b starts again before its edit), and stands over both on every machine, whether c reads it
    // before y's journal, between y's two changes or after both.
    enum class CReads { bsEditFirst, bsEditBetween, bsEditLast };
    struct Case {
        const char* what;
        CReads order;
        bool bStartsAgain; // B starts again between taking y's changes and its edit.
    };
    for (const auto& [how, order, bStartsAgain] : {
             Case { "b's edit first", CReads::bsEditFirst, false },
             Case { "b's edit first, b started again before it", CReads::bsEditFirst, true },
             Case { "y's earlier change, b's edit, y's later change", CReads::bsEditBetween, false },
             Case { "y's changes, then b's edit", CReads::bsEditLast, false },
         }) {
        SCOPED_TRACE(how);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(0));
        auto identity = identityOf("a", "Lens");
        const std::vector<std::string> yEarlier { headerOf("y"), yEdit(identity, 80, now + 10) };
        auto yLines = yEarlier;
        yLines.push_back(yEdit(identity, 99, now + 70));
        if (order == CReads::bsEditBetween) {
            writeJournal("y.journal", yEarlier);
            now += 20;
            c->container->importMirroredChanges();
            ASSERT_DOUBLE_EQ(lens(*c, "shared")->real("mm"), 80.0) << "c takes y's earlier change";
        }
        writeJournal("y.journal", yLines);
        now += 100;
        importOn({ a.get(), b.get() });
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 99.0) << "b takes y's changes";
        if (order == CReads::bsEditLast) {
            c->container->importMirroredChanges();
            ASSERT_DOUBLE_EQ(lens(*c, "shared")->real("mm"), 99.0) << "c takes y's changes";
        }
        if (bStartsAgain) {
            b.reset();
            b = machine("b", [this] { return now + bAhead; });
        }
        now += 600;
        bAhead = -18 * 3600;
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        std::filesystem::rename(records / "y.journal", home.path() / "y.journal.away");
        now += 10;
        c->container->importMirroredChanges();
        ASSERT_DOUBLE_EQ(lens(*c, "shared")->real("mm"), 36.0) << "c takes b's edit";
        std::filesystem::rename(home.path() / "y.journal.away", records / "y.journal");
        expectEverywhereHoursLater(36.0);
    }
}

TEST_F(ClockCrew, AnEditByAClockJustPutRightIsTheLaterWordOverAChangeFromAheadItsEarlierEditStoodOver)
{
    // Y, its clock about two hours ahead, sets the shared lens's focal length to 80 mm; an hour on b, its clock an hour
    // ahead, sets it to 36 mm, stamped above y's change, and reads y's change before or after its edit. B's user then
    // puts its clock right, so y's change lies past b's clock, and sets the lens to 50 mm. The 50 mm came last: it
    // stands over y's change on every machine, y among them, whatever the stamps say and whatever y is told of its
    // clock.
    for (const bool readsFirst : { false, true }) {
        SCOPED_TRACE(readsFirst ? "b reads y's change, then edits over it" : "b edits, then reads y's change");
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(3600));
        auto y = machine("y", [this] { return now + 7377; });
        y->container->importMirroredChanges();
        ASSERT_TRUE(lens(*y, "shared"));
        lens(*y, "shared")->setValue("mm", 80.0);
        ASSERT_FALSE(y->context().save().isError());
        y->container->flushMirroredChanges();
        now += 4100;
        if (readsFirst) {
            b->container->importMirroredChanges();
            ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 80.0) << "b takes y's change, within its bound";
        }
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        now += 10;
        b->container->importMirroredChanges();
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 36.0) << "b's edit is stamped above y's";
        now += 2000;
        bAhead = 0;
        b->container->importMirroredChanges();
        now += 60;
        lens(*b, "shared")->setValue("mm", 50.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        importWithHoursLater(*y);
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" },
                 std::pair { y.get(), "y" } }) {
            auto found = lens(*one, "shared");
            ASSERT_TRUE(found) << "on " << name;
            EXPECT_DOUBLE_EQ(found->real("mm"), 50.0) << "on " << name;
        }
        y.reset();
        removeStoreOf("y");
    }
}

TEST_F(ClockCrew, ARestatedEditStaysTheLaterWordOverItsMakersEarlierChangesWhereTheEditorReadsThemAgain)
{
    // Y, its clock an hour ahead, sets the shared lens's focal length to 80 mm and then to 99 mm; b, its clock two
    // hours ahead, takes both at once and sets the lens to 36 mm over y's later change. Half an hour later a and c
    // read b's edit and state its lead (or b's user has put b's clock right meanwhile); b stamps its edit again below
    // y's changes and, put right by the crew, reads y's journal again, y's changes now within its bound: y's earlier
    // change came before the change b's edit was made over, and gives way to the edit there as everywhere.
    for (const auto& [how, putRight] : waysToPutRight) {
        SCOPED_TRACE(how);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        auto y = machine("y", [this] { return now + 3600; });
        y->container->importMirroredChanges();
        ASSERT_TRUE(lens(*y, "shared"));
        for (double mm : { 80.0, 99.0 }) {
            ASSERT_NO_FATAL_FAILURE(setFocalLength(*y, "shared", mm));
            now += 20;
        }
        b->container->importMirroredChanges();
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 99.0) << "b takes y's changes, within its bound";
        now += 60;
        ASSERT_NO_FATAL_FAILURE(setFocalLength(*b, "shared", 36.0));
        if (putRight == PutRight::byItsUser)
            bAhead = 0;
        now += 1800;
        // Y is away until b has stamped its edit again.
        for (int round = 0; round < 8; ++round) {
            now += 30;
            importOn({ b.get(), a.get(), c.get() });
        }
        for (int round = 0; round < 8; ++round) {
            now += 30;
            importOn({ y.get(), b.get(), a.get(), c.get() });
        }
        expectLensOnYAndEverywhereHoursLater(y, "shared", 36.0);
    }
}

TEST_F(ClockCrew, ARestatementHeldByAClockSetBehindStaysHeldWhenItReadsAgainItsMakersEarlierLines)
{
    // Y, its clock three hours ahead, sets the shared lens's focal length to 36 mm, and its user puts the clock right,
    // so y stamps the change again just after; d takes the restatement. Y, ahead again, sets the lens to 80 mm and is
    // put right again. D's user sets d's clock six hours back: d holds y's two later lines for later, and stamping
    // again what now lies past its clock, reads y's journal again. The lines read again came before the restatement
    // of 80 mm, which d holds still: once d's clock comes to it, d shows 80 mm as the crew does, not only once the
    // stamp from ahead comes due hours later.
    double dOffset = 0;
    auto d = machine("d", [&] { return now + dOffset; });
    ASSERT_NO_FATAL_FAILURE(shareALens());
    auto identity = identityOf("a", "Lens");
    ASSERT_FALSE(identity.empty());
    d->container->importMirroredChanges();
    test::addLens(d->context(), "of d", 50);
    ASSERT_FALSE(d->context().save().isError());
    d->container->flushMirroredChanges();
    const double firstAhead = now + 3 * 3600;
    std::vector<std::string> yLines { headerOf("y"), yEdit(identity, 36, firstAhead),
        yEdit(identity, 36, now + 5, firstAhead) };
    writeJournal("y.journal", yLines);
    now += 10;
    importOn({ d.get(), a.get(), b.get(), c.get() });
    ASSERT_TRUE(lens(*d, "shared"));
    ASSERT_DOUBLE_EQ(lens(*d, "shared")->real("mm"), 36.0) << "d takes y's first change";
    now += 30;
    const double fromAhead = now + 3 * 3600;
    yLines.push_back(yEdit(identity, 80, fromAhead));
    yLines.push_back(yEdit(identity, 80, now + 10, fromAhead));
    writeJournal("y.journal", yLines);
    now += 70;
    dOffset = -6 * 3600;
    for (int round = 0; round < 4; ++round) {
        now += 30;
        importOn({ d.get(), a.get(), b.get(), c.get() });
    }
    // Seven hours on d's clock has come past the restatement, not yet past the stamp from ahead; thirteen hours on,
    // past both.
    for (double later : { 7 * 3600.0, 6 * 3600.0 }) {
        now += later;
        importOn({ d.get(), a.get(), b.get(), c.get() });
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" },
                 std::pair { d.get(), "d" } }) {
            auto found = lens(*one, "shared");
            EXPECT_TRUE(found) << "on " << name << ", " << later / 3600 << " hours more";
            if (found) {
                EXPECT_DOUBLE_EQ(found->real("mm"), 80.0) << "on " << name << ", " << later / 3600 << " hours more";
            }
        }
    }
}

TEST_F(ClockCrew, AClockSetBehindEndsOnTheLaterWordOfAClockPutRightThoughAConflictCopyHeldItsStampFromAhead)
{
    // Y, its clock three hours ahead, sets the shared lens's focal length (36 mm) to 80 mm, and its user puts the clock
    // right, so y stamps the change again just after (and may then set the lens to 37 mm). A sync engine's conflict
    // copy of y's journal holds the stamp from ahead and not what came after it. D's user sets d's clock six hours
    // back: d holds what lies past its clock, from the copy or from y's journal, and reads y's journal again from its
    // start, as it stood (read again for d's clock) or written anew by y (a new generation holding y's last line
    // alone), the copy read before, with or after it, or not at all. Every reader ends on y's later word: once d's
    // clock comes to it, d shows it as the crew does, whether d read as it was set back or nothing till all was due;
    // the stamp from ahead, once due, brings nothing back.
    enum class Journal { asItStood, writtenAnew };
    enum class Copy { none, beforeItsJournal, withItsJournal, afterItsJournal };
    // Y's later word: the restatement, or an edit to 37 mm after it, naming the stamp from ahead it stands in for.
    enum class Later { restatement, edit };
    struct Case {
        Later later;
        const char* laterWhat;
        Journal journal;
        const char* journalWhat;
        Copy copy;
        const char* copyWhat;
        bool dReadsLate; // D reads nothing from before its clock is set back until all is due.
    };
    std::vector<Case> cases;
    for (auto [later, laterWhat] :
        { std::pair { Later::restatement, "the restatement last" }, { Later::edit, "an edit after it last" } })
        for (auto [journal, journalWhat] : { std::pair { Journal::asItStood, "y's journal as it stood" },
                 { Journal::writtenAnew, "y's journal anew" } })
            for (auto [copy, copyWhat] :
                { std::pair { Copy::none, "no copy" }, { Copy::beforeItsJournal, "copy first" },
                    { Copy::withItsJournal, "copy with it" }, { Copy::afterItsJournal, "copy after it" } })
                for (bool late : { false, true })
                    cases.push_back({ later, laterWhat, journal, journalWhat, copy, copyWhat, late });
    for (const auto& [later, laterWhat, journal, journalWhat, copy, copyWhat, dReadsLate] : cases) {
        SCOPED_TRACE(fmt::format(
            "{}, {}, {}, d {}", laterWhat, journalWhat, copyWhat, dReadsLate ? "reads once due" : "reads as set back"));
        ASSERT_NO_FATAL_FAILURE(startAnew());
        removeStoreOf("d");
        double dOffset = 0;
        auto d = machine("d", [&] { return now + dOffset; });
        ASSERT_NO_FATAL_FAILURE(shareALens());
        auto identity = identityOf("a", "Lens");
        ASSERT_FALSE(identity.empty());
        d->container->importMirroredChanges();
        test::addLens(d->context(), "of d", 50);
        ASSERT_FALSE(d->context().save().isError());
        d->container->flushMirroredChanges();
        const auto header = headerOf("y");
        std::vector<std::string> yLines { header, yEdit(identity, 36, now + 5) };
        writeJournal("y.journal", yLines);
        now += 10;
        importOn({ d.get(), a.get(), b.get(), c.get() });
        ASSERT_TRUE(lens(*d, "shared"));
        ASSERT_DOUBLE_EQ(lens(*d, "shared")->real("mm"), 36.0) << "d takes y's first change";
        now += 30;
        const double fromAhead = now + 3 * 3600;
        yLines.push_back(yEdit(identity, 80, fromAhead));
        const auto copied = yLines;
        const std::string copyName = "y.sync-conflict-20261228-101010-ABCDEFG.journal";
        const double restated = now + 10;
        yLines.push_back(yEdit(identity, 80, restated, fromAhead));
        const double mm = later == Later::restatement ? 80 : 37;
        if (later == Later::edit)
            yLines.push_back(yEdit(identity, mm, restated + 10, fromAhead));
        const std::string last = yLines.back();
        now += 70;
        dOffset = -6 * 3600;
        auto writeYs = [&] {
            if (journal == Journal::asItStood) {
                writeJournal("y.journal", yLines);
            } else {
                now += 1;
                writeJournal("y.journal", { headerOf("y"), last });
            }
        };
        // D, unless it reads late, and the crew import four times, half a minute apart.
        auto rounds = [&] {
            for (int round = 0; round < 4; ++round) {
                now += 30;
                if (!dReadsLate)
                    importOn({ d.get() });
                importOn({ a.get(), b.get(), c.get() });
            }
        };
        if (copy == Copy::beforeItsJournal || copy == Copy::withItsJournal)
            writeJournal(copyName, copied);
        if (copy == Copy::beforeItsJournal)
            rounds();
        writeYs();
        rounds();
        if (copy == Copy::afterItsJournal) {
            writeJournal(copyName, copied);
            rounds();
        }
        // Seven hours on d's clock has come past the restatement, not yet past the stamp from ahead; thirteen hours
        // on, past both.
        for (double hours : { 7.0, 6.0 }) {
            now += hours * 3600;
            importOn({ d.get(), a.get(), b.get(), c.get() });
            for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" },
                     std::pair { c.get(), "c" }, std::pair { d.get(), "d" } }) {
                auto found = lens(*one, "shared");
                EXPECT_TRUE(found) << "on " << name << ", " << hours << " hours more";
                if (found) {
                    EXPECT_DOUBLE_EQ(found->real("mm"), mm) << "on " << name << ", " << hours << " hours more";
                }
            }
        }
        d.reset();
        removeStoreOf("d");
    }
}

TEST_F(ClockCrew, AnEditBehindStaysOverTheEarlierChangesOfAChangeItsEarlierEditStoodOverByItsStampAlone)
{
    // A sets the shared lens's focal length to 50 mm and then to 60 mm; b, its clock right, sets the lens to 70 mm
    // before reading them, and then reads both, its edit standing over them by its stamp alone. B's user sets its clock
    // back by hours (b stamps its edit again below a's changes) and sets the lens to 80 mm, over a's later change, as b
    // has read it; once put right b reads a's journal again. A's earlier change came before the one b's last edit was
    // made over, and gives way to the edit on b as everywhere, whether b read the folder in between or not.
    for (const bool readsBetween : { false, true }) {
        SCOPED_TRACE(readsBetween ? "b reads the folder once set back" : "b reads nothing until put right");
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(0));
        for (double mm : { 50.0, 60.0 }) {
            ASSERT_NO_FATAL_FAILURE(setFocalLength(*a, "shared", mm));
            now += 20;
        }
        now += 600;
        ASSERT_NO_FATAL_FAILURE(setFocalLength(*b, "shared", 70.0));
        now += 20;
        b->container->importMirroredChanges();
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 70.0) << "b's edit is stamped above a's changes";
        now += 60;
        bAhead = -15 * 3600;
        if (readsBetween)
            b->container->importMirroredChanges();
        now += 60;
        ASSERT_NO_FATAL_FAILURE(setFocalLength(*b, "shared", 80.0));
        now += 60;
        bAhead = 0;
        expectEverywhereHoursLater(80.0);
    }
}

TEST_F(ClockCrew, OfTwoRecordsOfOneJournalHeldWholeTheWritersLaterWordComesDue)
{
    // Y, its clock an hour ahead, makes a lens; b, its clock two hours ahead, takes it and sets its focal length to
    // 36 mm, and b's user puts b's clock right: b stamps its edit again, and then sets the lens to 37 mm. A and c read
    // b's journal before y's making is due, in one pass or a line a pass: each of b's two later records carries y's
    // making, stamped ahead, as its newest change, and the lens is held whole until then. B's later word comes due.
    for (const bool linePerPass : { false, true }) {
        SCOPED_TRACE(linePerPass ? "a line a pass" : "in one pass");
        startAnew();
        auto y = machine("y", [this] { return now + 3600; });
        test::addLens(y->context(), "made ahead", 50);
        ASSERT_FALSE(y->context().save().isError());
        y->container->flushMirroredChanges();
        now += 10;
        b->container->importMirroredChanges();
        ASSERT_TRUE(lens(*b, "made ahead")) << "b takes y's lens, within its bound";
        std::filesystem::rename(records / "y.journal", home.path() / "y.journal.away");
        now += 60;
        ASSERT_NO_FATAL_FAILURE(setFocalLength(*b, "made ahead", 36.0));
        now += 10;
        bAhead = 0;
        for (double mm : { 37.0, 38.0 }) {
            if (linePerPass)
                importAAndC();
            now += 10;
            ASSERT_NO_FATAL_FAILURE(setFocalLength(*b, "made ahead", mm));
        }
        importAAndC();
        EXPECT_FALSE(lens(*a, "made ahead")) << "held whole for y's clock";
        std::filesystem::rename(home.path() / "y.journal.away", records / "y.journal");
        expectLensOnYAndEverywhereHoursLater(y, "made ahead", 38.0);
    }
}

TEST_F(ClockCrew, AnEditMadeOverAChangeHeldInARecordOfTheWholeObjectIsTheLaterWord)
{
    // B, its clock two hours ahead, edits a lens it made from z's record; c holds b's record of the lens whole, as it
    // has no such lens yet, then makes the lens from z's record, and c's user edits the field b edited: c's edit stands
    // on every machine, also once b's stamp comes due while b is away.
    const std::string identity(32, 'f');
    writePartialLens("z.journal", identity, "held whole", now);
    now += 1;
    b->container->importMirroredChanges();
    ASSERT_TRUE(lens(*b, "held whole"));
    lens(*b, "held whole")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    std::filesystem::rename(records / "z.journal", home.path() / "z.journal.away");
    now += 10;
    EXPECT_FALSE(c->container->importMirroredChanges()) << "held, not applied";
    std::filesystem::rename(home.path() / "z.journal.away", records / "z.journal");
    now += 1;
    c->container->importMirroredChanges();
    ASSERT_TRUE(lens(*c, "held whole"));
    now += 10;
    lens(*c, "held whole")->setValue("mm", 37.0);
    ASSERT_FALSE(c->context().save().isError());
    // B is away until its stamp is due.
    now += 1;
    importAAndC();
    now += 3 * 3600;
    importAAndC();
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        ASSERT_TRUE(lens(*one, "held whole")) << "on " << name;
        EXPECT_DOUBLE_EQ(lens(*one, "held whole")->real("mm"), 37.0) << "on " << name;
    }
}

TEST_F(ClockCrew, AChangeHeldOfAnotherKindIsNoChangeAnEditOrDeletionIsMadeOver)
{
    // Z names an identity as a maker deleted far ahead, as b's, and then as a lens, by an older claim: a holds the
    // deletion, which names the lens as what it is not. A's user edits (or deletes) the lens, and b's user edits it
    // later, before hearing of it: b's edit is the later word on every machine.
    bAhead = 0;
    struct Case {
        const char* what;
        bool aDeletes;
    };
    int made = 0;
    for (const auto& [what, aDeletes] : std::vector<Case> {
             { "a edits", false },
             { "a deletes", true },
         }) {
        SCOPED_TRACE(what);
        const std::string identity = fmt::format("{:032x}", 0xe0 + ++made);
        const std::string series = std::string("named twice, ") + what;
        const auto journal = fmt::format("z-kinds{}.journal", made);
        const auto header = fmt::format(R"({{"h":{{"g":"{:032x}","m":"z","n":"Cart","b":0}}}})", 0xe0 + made);
        const auto deletion = line(fmt::format(R"({{"g":"{}","e":"Maker","x":[1e12,"b"]}})", identity));
        writeJournal(journal, { header, deletion });
        now += 1;
        importAll();
        writeJournal(journal,
            { header, deletion,
                line(record(identity, "Lens",
                    field("series", nlohmann::json(series).dump(), fmt::format("{:.6f}", now - 100)) + ","
                        + field("mm", R"({"f":35.0})", fmt::format("{:.6f}", now - 100)))) });
        now += 1;
        importAll();
        ASSERT_TRUE(lens(*a, series) && lens(*b, series));
        now += 10;
        if (aDeletes)
            a->context().deleteObject(lens(*a, series));
        else
            lens(*a, series)->setValue("mm", 40.0);
        ASSERT_FALSE(a->context().save().isError());
        now += 100;
        lens(*b, series)->setValue("mm", 50.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 1;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            ASSERT_TRUE(lens(*one, series)) << "on " << name;
            EXPECT_DOUBLE_EQ(lens(*one, series)->real("mm"), 50.0) << "on " << name;
        }
    }
}

TEST_F(ClockCrew, AFieldARecordLeavesOutIsNoChangeOfTheMachineThatMakesTheObjectFromIt)
{
    // Z names a lens by only some of its fields, and a deletes the lens. B, which has not heard of the deletion, makes
    // the lens from z's record long after, while c works on; then b hears of the deletion (and, its clock ahead, of
    // its clock from the others, which puts it right). What the lens holds for the fields z left out was never b's
    // change: b sends nothing of it, and nothing of b's brings the lens back.
    struct Case {
        const char* what;
        double ahead;
    };
    int made = 0;
    for (const auto& [what, ahead] : std::vector<Case> {
             { "b's clock right", 0 },
             { "b's clock two hours ahead", 2 * 3600 },
         }) {
        SCOPED_TRACE(what);
        bAhead = ahead;
        const std::string identity = fmt::format("{:032x}", 0xd0 + ++made);
        const std::string series = std::string("partial, ") + what;
        writePartialLens(fmt::format("z{}.journal", made), identity, series, now);
        now += 1;
        a->container->importMirroredChanges();
        ASSERT_TRUE(lens(*a, series));
        now += 10;
        a->context().deleteObject(lens(*a, series));
        ASSERT_FALSE(a->context().save().isError());
        // What a wrote reaches b only later.
        std::filesystem::rename(records / "a.journal", home.path() / "a.journal.away");
        now += 1000;
        test::addLens(c->context(), series + ", c's", 50);
        ASSERT_FALSE(c->context().save().isError());
        now += 10;
        b->container->importMirroredChanges();
        ASSERT_TRUE(lens(*b, series));
        b->container->flushMirroredChanges();
        auto journal = store::Journal::read(records / "b.journal", 0);
        for (const auto& text : journal.isError() ? std::vector<std::string> {} : journal.value().texts) {
            EXPECT_EQ(text.find(identity), std::string::npos) << "b changed nothing of it: " << text;
        }
        std::filesystem::rename(home.path() / "a.journal.away", records / "a.journal");
        for (int round = 0; round < 3; ++round) {
            now += 60;
            importAll();
        }
        expectOnNoMachineHoursLater(series);
    }
}

TEST_F(ClockCrew, AnObjectFirstComeAfterItsDeletionHeldForAClockAheadIsMadeWithWhatTheDeletionCarried)
{
    // M makes a lens; d, its clock two hours ahead, deletes it and writes its journal whole, the deletion carrying
    // what the lens held. A reads m's journal first; c reads d's first (holding the deletion, as its stamp is far
    // ahead) and then m's, in another pass, in the same pass, or started again between. Either way c makes the lens
    // whole, as a does, sends none of it as its own change, and once the deletion comes due the lens is gone on both.
    struct Case {
        const char* what;
        bool onePass;
        bool cStartsAgain;
    };
    int made = 0;
    for (const auto& [what, onePass, cStartsAgain] : std::vector<Case> {
             { "m's journal read in a later pass", false, false },
             { "both journals read in one pass", true, false },
             { "c started again before it reads m's journal", false, true },
         }) {
        SCOPED_TRACE(what);
        const std::string identity = fmt::format("{:032x}", 0xe0 + ++made);
        const std::string series = std::string("carried, ") + what;
        const std::string fields
            = fmt::format(R"("series":[{},{:.6f},"m"],"mm":[{{"f":85.0}},{:.6f},"m"],"checked":[true,{:.6f},"m"])",
                nlohmann::json(series).dump(), now, now, now);
        const std::string maker = fmt::format("m{}.journal", made);
        const std::string deleter = fmt::format("d{}.journal", made);
        auto writeMaker = [&] {
            writeJournal(maker,
                { headerOf("m"),
                    fmt::format(R"({{"m":"m","r":[{{"g":"{}","e":"Lens","f":{{{}}}}}]}})", identity, fields) });
        };
        writeMaker();
        now += 1;
        a->container->importMirroredChanges();
        ASSERT_TRUE(lens(*a, series));
        std::filesystem::remove(records / maker);
        now += 600;
        writeJournal(deleter,
            { headerOf("d"),
                fmt::format(R"({{"m":"d","r":[{{"g":"{}","e":"Lens","f":{{{}}},"x":[{:.6f},"d"]}}]}})", identity,
                    fields, now + 2 * 3600) });
        now += 1;
        if (onePass) {
            writeMaker();
        } else {
            c->container->importMirroredChanges();
            EXPECT_EQ(lens(*c, series), nullptr) << "c has not heard of the lens yet";
            if (cStartsAgain) {
                c.reset();
                c = machine("c", [this] { return now; });
            }
            now += 1;
            writeMaker();
        }
        c->container->importMirroredChanges();
        a->container->importMirroredChanges();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { c.get(), "c" } }) {
            auto kept = lens(*one, series);
            ASSERT_TRUE(kept) << "the deletion waits on " << name;
            EXPECT_DOUBLE_EQ(kept->real("mm"), 85.0) << "on " << name;
            EXPECT_TRUE(kept->boolean("checked")) << "on " << name;
        }
        c->container->flushMirroredChanges();
        auto journal = store::Journal::read(records / "c.journal", 0);
        for (const auto& text : journal.isError() ? std::vector<std::string> {} : journal.value().texts) {
            EXPECT_EQ(text.find(identity), std::string::npos) << "c changed nothing of it: " << text;
        }
        now += 3 * 3600;
        a->container->importMirroredChanges();
        c->container->importMirroredChanges();
        EXPECT_EQ(lens(*a, series), nullptr);
        EXPECT_EQ(lens(*c, series), nullptr);
    }
}

TEST_F(Crew, AValueTakenInAnotherFormThanTheStoreKeepsIsNoChangeOfTheMachineThatTakesIt)
{
    // Z gives a lens's focal length as an integer, or with more precision than the store's 32-bit float keeps: b takes
    // the lens, and sends nothing of it as its own.
    double now = 1798000000;
    auto b = machine("b", [&] { return now; });
    int made = 0;
    for (const char* mm : { "35", R"({"f":35})", R"({"f":35.1})" }) {
        SCOPED_TRACE(mm);
        const std::string identity = fmt::format("{:032x}", 0xa0 + ++made);
        const std::string stamp = fmt::format("{:.6f}", now);
        writeJournal(fmt::format("z{}.journal", made),
            { fmt::format(R"({{"h":{{"g":"{:032x}","m":"z","n":"Cart","b":0}}}})", made),
                line(record(identity, "Lens",
                    field("series", R"("given")", stamp) + "," + field("mm", mm, stamp) + ","
                        + field("squeeze", "1", stamp) + "," + field("checked", "false", stamp) + ","
                        + field("uuid", "null", stamp) + "," + field("made", "null", stamp) + ","
                        + field("blob", "null", stamp) + "," + field("maker", "null", stamp))) });
        now += 1;
        b->container->importMirroredChanges();
        b->container->flushMirroredChanges();
        auto journal = store::Journal::read(records / "b.journal", 0);
        for (const auto& text : journal.isError() ? std::vector<std::string> {} : journal.value().texts) {
            EXPECT_EQ(text.find(identity), std::string::npos) << "b changed nothing of it: " << text;
        }
    }
}

TEST_F(Crew, AnObjectMadeHereRecordsEveryFieldAtItsMakingSoNoChangeStampedBeforeItUndoesOne)
{
    // A makes a lens whose squeeze, check, identifier and maker are what a new lens is given, and b takes it; then z's
    // journal sets each of those fields by changes stamped before the lens was made. The making is the later word on
    // every field, on a and on b: a's record named every field the lens has.
    auto a = machine("a");
    auto b = machine("b");
    double before = pf::nextChangeStamp();
    test::addLens(a->context(), "made here", 35);
    ASSERT_FALSE(a->context().save().isError());
    ASSERT_TRUE(b->container->importMirroredChanges());
    std::set<std::string> named;
    auto journal = store::Journal::read(records / "a.journal", 0);
    ASSERT_FALSE(journal.isError());
    for (const auto& text : journal.value().texts)
        for (const auto& one : nlohmann::json::parse(text).value("r", nlohmann::json::array())) {
            auto fields = one.value("f", nlohmann::json::object());
            for (const auto& [field, change] : fields.items())
                named.insert(field);
        }
    EXPECT_EQ(named, (std::set<std::string> { "blob", "checked", "made", "maker", "mm", "series", "squeeze", "uuid" }));
    const std::string maker(32, 'c');
    auto earlier = fmt::format("{:.6f}", before - 10);
    writeJournal("z.journal",
        { line(record(maker, "Maker", field("name", R"("Zeiss")", earlier))),
            line(record(identityOf("a", "Lens"), "Lens",
                field("squeeze", R"({"f":1.8})", earlier) + "," + field("checked", "true", earlier) + ","
                    + field("uuid", R"("z's")", earlier) + ","
                    + field("maker", fmt::format(R"({{"r":"{}"}})", maker), earlier))) });
    for (auto* one : { a.get(), b.get() }) {
        one->container->importMirroredChanges();
        auto lens = one->onlyLens();
        ASSERT_TRUE(lens);
        EXPECT_EQ(lens->string("series"), "made here");
        EXPECT_DOUBLE_EQ(lens->real("squeeze"), 1.0);
        EXPECT_FALSE(lens->boolean("checked"));
        EXPECT_TRUE(lens->value("uuid").isNull());
        EXPECT_FALSE(lens->relatedObject("maker"));
    }
}

TEST_F(Crew, AnEditOfAFieldARecordLeftOutGoesOutAndWinsAsAnyEdit)
{
    // B makes a lens from z's record of only some of its fields; c set one of the others earlier, and b's user then
    // sets it and another: b's edits are the later word on every machine, and b sends as its own only what its user
    // changed.
    double now = 1798000000;
    auto b = machine("b", [&] { return now; });
    auto c = machine("c", [&] { return now; });
    const std::string identity(32, 'e');
    writePartialLens("z.journal", identity, "partial", now);
    now += 1;
    c->container->importMirroredChanges();
    ASSERT_EQ(c->lenses().size(), 1u);
    c->onlyLens()->setValue("squeeze", 1.8);
    ASSERT_FALSE(c->context().save().isError());
    now += 1;
    b->container->importMirroredChanges();
    ASSERT_EQ(b->lenses().size(), 1u);
    EXPECT_DOUBLE_EQ(b->onlyLens()->real("squeeze"), 1.8) << "c's edit of a field z left out is taken";
    now += 5;
    b->onlyLens()->setValue("squeeze", 2.0);
    b->onlyLens()->setValue("checked", true);
    ASSERT_FALSE(b->context().save().isError());
    now += 1;
    for (int round = 0; round < 2; ++round)
        for (auto* one : { b.get(), c.get() })
            one->container->importMirroredChanges();
    for (auto* one : { b.get(), c.get() }) {
        ASSERT_EQ(one->lenses().size(), 1u);
        EXPECT_DOUBLE_EQ(one->onlyLens()->real("squeeze"), 2.0);
        EXPECT_TRUE(one->onlyLens()->boolean("checked"));
    }
    auto journal = store::Journal::read(records / "b.journal", 0);
    ASSERT_FALSE(journal.isError());
    std::set<std::string> sent;
    for (const auto& text : journal.value().texts)
        for (const auto& one : nlohmann::json::parse(text).value("r", nlohmann::json::array())) {
            auto fields = one.value("f", nlohmann::json::object());
            for (const auto& [field, change] : fields.items())
                if (change[2] == "b")
                    sent.insert(field);
        }
    EXPECT_EQ(sent, (std::set<std::string> { "checked", "squeeze" }));
}

TEST_F(ClockCrew, AClockPutRightStampsAgainByHowFarItRanAheadNotByHowLongTheOthersWereQuiet)
{
    shareALens();
    // A makes another lens and is quiet for hours; c edits the shared lens, and half an hour later b, whose clock
    // runs two hours ahead, edits it too, having read neither. B's user puts the clock right, and b reads the others:
    // a's stamp lies three and a half hours behind b's clock, c's half an hour, which is how long they were quiet.
    test::addLens(a->context(), "other", 50);
    ASSERT_FALSE(a->context().save().isError());
    now += 3 * 3600;
    lens(*c, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(c->context().save().isError());
    now += 1800;
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 10;
    bAhead = 0;
    b->container->importMirroredChanges();
    lens(*b, "shared")->setValue("checked", true);
    ASSERT_FALSE(b->context().save().isError());
    // B's edit, the later by half an hour, is stamped again by about when it was made, and stands everywhere.
    now += 1;
    importAll();
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 36.0) << "on " << name;
}

/// B with the clock of its machine's start beside its own, and a machine that starts again.
struct ClockAcrossStarts : ClockCrew {
    double bootedAt = 1797990000; // When b's machine started, in true time.
    double sinceBoot() const { return now - bootedAt; }
    void SetUp() override
    {
        ClockCrew::SetUp();
        startB();
    }
    void startB()
    {
        b.reset();
        b = machine(
            "b", [this] { return now + bAhead; }, [this] { return sinceBoot(); });
    }
    /// B, its clock two hours ahead, edits the shared lens; a and c read it `late` seconds later, and b, told, is set
    /// back by what they state.
    void editAheadAndBeSetBack(double late, bool startedAgainBefore = false)
    {
        lens(*b, "shared")->setValue("mm", 40.0);
        ASSERT_FALSE(b->context().save().isError());
        if (startedAgainBefore)
            startB();
        now += late;
        a->container->importMirroredChanges();
        c->container->importMirroredChanges();
        now += 10;
        b->container->importMirroredChanges();
    }
};

/// What b does by its clock ahead and c then does over it, held (once b stamped it again as its user set its clock
/// back a little, or again once the crew told b of its clock, still ahead).
struct OverAChangeStampedAgain {
    const char* what;
    bool bDeletes; // Else b edits the lens, and c deletes it.
    bool overTheSecond;
};
void PrintTo(const OverAChangeStampedAgain& order, std::ostream* out)
{
    *out << order.what;
}
struct MadeOverAChangeStampedAgain : ClockAcrossStarts, ::testing::WithParamInterface<OverAChangeStampedAgain> { };

TEST_P(MadeOverAChangeStampedAgain, StandsWhenItsMakerStampsItAgainPastIt)
{
    // B, whose clock runs two hours ahead, makes a lens, which a and c take once due, and then deletes it (or edits
    // it); its user sets the clock back ten minutes, still far ahead, and b, saving again, stamps that again by it. A
    // and c read it late and hold it, so what they state of b's clock is less than its lead, and b, told, stamps it
    // again by the clock still ahead. C's user edits the lens over the deletion held there (or deletes it over the
    // edit), and b's change, once due or stamped again, lies past c's: it is the change c's was made over, standing in
    // for the same stamp from ahead, and c's is the later word on every machine.
    const auto [what, bDeletes, overTheSecond] = GetParam();
    test::addLens(b->context(), "doomed", 50);
    ASSERT_FALSE(b->context().save().isError());
    now += bAhead + 100;
    importAll();
    ASSERT_TRUE(lens(*a, "doomed") && lens(*c, "doomed"));
    now += 10;
    if (bDeletes)
        b->context().deleteObject(lens(*b, "doomed"));
    else
        lens(*b, "doomed")->setValue("mm", 51.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 30;
    bAhead -= 600;
    test::addLens(b->context(), "spare", 85);
    ASSERT_FALSE(b->context().save().isError());
    now += 1200;
    importAAndC();
    now += 10;
    b->container->importMirroredChanges();
    ASSERT_TRUE(told("This machine's clock runs 2 h ahead")) << "b is told of its clock, still ahead";
    if (overTheSecond) {
        // What they stated was of a stamp b gave since the setting, so b is told all it still runs ahead by then:
        // it stamps its change again by about their time, which they take at once, and which stands everywhere.
        now += 10;
        importAAndC();
        for (int round = 0; round < 3; ++round) {
            now += 10;
            importAll();
        }
        now += 3 * 3600;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, "doomed");
            EXPECT_EQ(found != nullptr, !bDeletes) << "on " << name;
            if (found) {
                EXPECT_DOUBLE_EQ(found->real("mm"), 51.0) << "on " << name;
            }
        }
        return;
    }
    ASSERT_TRUE(lens(*c, "doomed"));
    EXPECT_DOUBLE_EQ(lens(*c, "doomed")->real("mm"), 50.0) << "b's change is held";
    now += 20;
    if (bDeletes)
        lens(*c, "doomed")->setValue("mm", 60.0);
    else
        c->context().deleteObject(lens(*c, "doomed"));
    ASSERT_FALSE(c->context().save().isError());
    for (int round = 0; round < 3; ++round) {
        now += 10;
        importAll();
    }
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        auto found = lens(*one, "doomed");
        EXPECT_EQ(found != nullptr, bDeletes) << "on " << name;
        if (found) {
            EXPECT_DOUBLE_EQ(found->real("mm"), 60.0) << "on " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Order, MadeOverAChangeStampedAgain,
    ::testing::Values(OverAChangeStampedAgain { "an edit over the deletion stamped as set back", true, false },
        OverAChangeStampedAgain { "an edit over the deletion stamped as told", true, true },
        OverAChangeStampedAgain { "a deletion over the edit stamped as set back", false, false },
        OverAChangeStampedAgain { "a deletion over the edit stamped as told", false, true }));

/// Where b's program is as its user puts its clock right: running, killed before it reads the folder, or not running.
enum class ProgramAsSetBack { running, killedAfter, closedBefore };
struct ClockSetBack : ClockAcrossStarts, ::testing::WithParamInterface<ProgramAsSetBack> {
    /// B, its clock two hours ahead, edits the shared lens; a and c hold its edit and state how far ahead it was.
    void editAheadAndHaveItStated()
    {
        shareALens();
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 60;
        a->container->importMirroredChanges();
        c->container->importMirroredChanges();
        ASSERT_NE(bytesOf("a.journal").find("\"k\""), std::string::npos);
        ASSERT_NE(bytesOf("c.journal").find("\"k\""), std::string::npos);
    }
    /// B's user sets its clock to run `ahead`, b's program as the case has it.
    void setBsClock(double ahead)
    {
        if (GetParam() == ProgramAsSetBack::closedBefore)
            b.reset();
        bAhead = ahead;
        if (GetParam() == ProgramAsSetBack::killedAfter)
            b.reset();
        if (!b)
            startB();
    }
};

TEST_F(ClockAcrossStarts, AClockPutRightMovesWhatIsStatedOfAStampGivenBeforeItsCorrection)
{
    // B, its clock two hours ahead, edits the lens. A reads the edit within seconds and states b runs ahead by all but
    // those seconds; d, its clock minutes behind, reads it too and states more; c reads it five minutes
    // later and states less, but its journal reaches b late. B is set back by what a and d state (the lesser), and
    // holds d's word. Its user then puts it right: that stamp was given by b's clock before the correction, so what is
    // stated of it moves by the whole setting, which leaves d's word stating b runs ahead by what d's own clock runs
    // behind. Then c's word arrives: moved by the whole setting it says nothing, and b, right, stamps its next edit by
    // its clock, not set back by minutes.
    auto d = machine("d", [this] { return now - 200; });
    shareALens();
    d->container->importMirroredChanges();
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 10;
    a->container->importMirroredChanges();
    now += 10;
    d->container->importMirroredChanges();
    now += 300;
    c->container->importMirroredChanges();
    ASSERT_NE(bytesOf("c.journal").find("\"k\""), std::string::npos);
    // C's journal reaches b only once b is put right.
    std::filesystem::rename(records / "c.journal", records / ".." / "c.journal.late");
    now += 10;
    b->container->importMirroredChanges();
    ASSERT_TRUE(told("This machine's clock runs 2 h ahead"));
    now += 60;
    bAhead = 0;
    std::filesystem::rename(records / ".." / "c.journal.late", records / "c.journal");
    now += 10;
    b->container->importMirroredChanges();
    lens(*b, "shared")->setValue("checked", true);
    ASSERT_FALSE(b->context().save().isError());
    EXPECT_GE(newestOwnStamp("b"), now - store::mirrorDriftBound) << "b is not set back past the true time";
    EXPECT_LE(newestOwnStamp("b"), now + 2 * store::mirrorDriftBound) << "b does not stamp ahead";
}

TEST_P(ClockSetBack, WhatTheOthersStateOfStampsFromBeforeNeverSetsTheClockBackAgain)
{
    // B's clock runs two hours ahead as it edits; a and c hold its edit and state how far ahead it was. Hours later,
    // so long that b's clock reads later than when b last read it, b's user puts it right, and only then does b read
    // what they stated: b stamps its next edit by its clock, which is right.
    editAheadAndHaveItStated();
    now += 3 * 3600;
    setBsClock(0);
    b->container->importMirroredChanges();
    lens(*b, "shared")->setValue("checked", true);
    ASSERT_FALSE(b->context().save().isError());
    EXPECT_NEAR(newestOwnStamp("b"), now, store::mirrorDriftBound);
    EXPECT_FALSE(told("This machine's clock runs"));
}

TEST_P(ClockSetBack, WhatTheOthersStateOfStampsFromBeforeASettingThatLeftTheClockAheadStillJudgesIt)
{
    // B's clock runs two hours ahead as it edits; a and c hold its edit and state how far ahead it was. B's clock is
    // then set back five minutes, still far ahead, before b reads what they stated: b runs ahead by all but those five
    // minutes, and stamps its next edit by the crew's time, so c's edit of the field made minutes later, before c read
    // b's, stands everywhere.
    editAheadAndHaveItStated();
    now += 60;
    setBsClock(bAhead - 300);
    b->container->importMirroredChanges();
    EXPECT_TRUE(told("This machine's clock runs"));
    lens(*b, "shared")->setValue("mm", 37.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 180;
    lens(*c, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(c->context().save().isError());
    expectEverywhereHoursLater(40.0);
}

TEST_P(ClockSetBack, WhatTheOthersStateOfStampsFromBeforeTwoSettingsIsOfTheClockLessBoth)
{
    // B's clock runs two hours ahead as it edits; a and c hold its edit and state how far ahead it was. B's user sets
    // the clock back half an hour, and an hour later b edits again (a stamp later than the first), which no one reads
    // yet. Its user then sets it back again, before b reads what a and c stated: that was of the first stamp, given
    // before both settings, so b runs ahead by it less both. Put right, b is told nothing and stamps by its clock;
    // still an hour ahead, it is told and stamps by the crew's time. Either way it stamps by about the true time, never
    // half an hour behind it as it would by what they stated less the later setting alone. So too where b, having noted
    // both settings as it saved an edit, starts again before it reads them.
    struct Case {
        const char* what;
        double setTo; // How far b's clock runs ahead once set back the second time.
        bool told; // Whether b is told its clock runs ahead.
        bool startedAgain; // Whether b saves an edit and starts again before it reads what was stated.
    };
    for (const auto& [what, setTo, toldAhead, startedAgain] : std::vector<Case> {
             { "put right", 0, false, false },
             { "still an hour ahead", 3600, true, false },
             { "put right, started again", 0, false, true },
             { "still an hour ahead, started again", 3600, true, true },
         }) {
        SCOPED_TRACE(what);
        startAnewSharingALens();
        startB();
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 10;
        a->container->importMirroredChanges();
        c->container->importMirroredChanges();
        ASSERT_NE(bytesOf("a.journal").find("\"k\""), std::string::npos);
        ASSERT_NE(bytesOf("c.journal").find("\"k\""), std::string::npos);
        bAhead -= 1800;
        now += 3600;
        lens(*b, "shared")->setValue("checked", true);
        ASSERT_FALSE(b->context().save().isError());
        now += 60;
        setBsClock(setTo);
        if (startedAgain) {
            lens(*b, "shared")->setValue("squeeze", 1.5);
            ASSERT_FALSE(b->context().save().isError());
            startB();
        }
        notices.clear();
        b->container->importMirroredChanges();
        EXPECT_EQ(told("This machine's clock runs"), toldAhead);
        // Its next stamp follows what it stamped again within the bound, and what a and c stated was of when they
        // read b's edit, ten seconds after it was made.
        lens(*b, "shared")->setValue("mm", 37.0);
        ASSERT_FALSE(b->context().save().isError());
        EXPECT_GE(newestOwnStamp("b"), now - store::mirrorDriftBound) << "b is not set back past the true time";
        EXPECT_LE(newestOwnStamp("b"), now + 2 * store::mirrorDriftBound) << "b does not stamp ahead";
    }
}

TEST_P(ClockSetBack, WhatTheOthersStateOfAStampGivenSinceASettingIsOfTheClockAsSet)
{
    // B's clock runs two hours ahead as it edits, which no one reads yet; its user then sets it back an hour, still an
    // hour ahead, and b gives a stamp below the first, since the setting: as it saves an edit, or as the import that
    // follows the setting (a lens a made is there to read) stamps again what b stamped ahead. A and c read it and
    // state how far ahead it is, which is of the clock as set: b is told it runs ahead and stamps its next edit by the
    // crew's time, so c's edit of the field made minutes later stands everywhere. So too where b is killed before it
    // reads what they stated, and starts again: what its import gave was kept with what the import wrote.
    struct Case {
        const char* what;
        bool byTheImport; // Else b's edit saved after the import gives the stamp.
        bool startedAgain;
    };
    for (const auto& [what, byTheImport, startedAgain] : std::vector<Case> {
             { "an edit, running", false, false },
             { "an edit, started again", false, true },
             { "the import, running", true, false },
             { "the import, killed after it and started again", true, true },
         }) {
        SCOPED_TRACE(what);
        startAnewSharingALens();
        startB();
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 60;
        setBsClock(bAhead - 3600);
        if (byTheImport) {
            test::addLens(a->context(), "other", 50);
            ASSERT_FALSE(a->context().save().isError());
            now += 5;
        }
        b->container->importMirroredChanges();
        if (byTheImport) {
            ASSERT_TRUE(lens(*b, "other"));
            EXPECT_NEAR(newestOwnStamp("b"), now + 3600, store::mirrorDriftBound) << "b stamped again by its clock";
        } else {
            lens(*b, "shared")->setValue("checked", true);
            ASSERT_FALSE(b->context().save().isError());
        }
        if (startedAgain)
            startB();
        now += 60;
        a->container->importMirroredChanges();
        c->container->importMirroredChanges();
        ASSERT_NE(bytesOf("a.journal").find("\"k\""), std::string::npos);
        ASSERT_FALSE(told("This machine's clock runs"));
        now += 10;
        b->container->importMirroredChanges();
        EXPECT_TRUE(told("This machine's clock runs"));
        lens(*b, "shared")->setValue("mm", 37.0);
        ASSERT_FALSE(b->context().save().isError());
        EXPECT_LE(newestOwnStamp("b"), now + 2 * store::mirrorDriftBound) << "b does not stamp ahead";
        now += 180;
        lens(*c, "shared")->setValue("mm", 40.0);
        ASSERT_FALSE(c->context().save().isError());
        expectEverywhereHoursLater(40.0);
    }
}

TEST_F(ClockAcrossStarts, WhatTheOthersStateOfStampsFromBeforeASettingIsOfTheClockAsSetThoughCorrectedSince)
{
    // B's clock runs two hours ahead as it edits; a, c, d and e read its edit within seconds and state how far ahead it
    // was, their journals reaching b in turns. Hours later b's user sets the clock back an hour, still an hour ahead:
    // b reads the word of two of them, moved by the setting, and is set back by the hour left. Then the last word
    // arrives, of the same stamp, given before the setting: moved by the setting, it states the hour b was set back by
    // already, not two, and b stamps its next edit by the true time, not set back past it. So too where b had been set
    // back before the setting by what a and d stated (d's clock twenty minutes behind, its greater word held), the
    // setting made it forget that, and c's word moved with d's sets it back again by the hour.
    struct Case {
        const char* what;
        double dBehind;
        std::vector<std::string> before, first, last; // Whose journals b reads before the setting, and after it.
    };
    for (const auto& [what, dBehind, before, first, last] : std::vector<Case> {
             { "first told after the setting", 0, {}, { "a", "c" }, { "d", "e" } },
             { "told before the setting too", 1200, { "a", "d" }, { "c" }, { "e" } },
         }) {
        SCOPED_TRACE(what);
        startAnewSharingALens();
        startB();
        removeStoreOf("d");
        removeStoreOf("e");
        auto d = machine("d", [this, dBehind] { return now - dBehind; });
        auto e = machine("e", [this] { return now; });
        d->container->importMirroredChanges();
        e->container->importMirroredChanges();
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 10;
        for (auto* one : { a.get(), c.get(), d.get(), e.get() })
            one->container->importMirroredChanges();
        auto away = [&](const std::vector<std::string>& names, bool back) {
            for (const auto& name : names)
                back ? std::filesystem::rename(records / ".." / (name + ".journal"), records / (name + ".journal"))
                     : std::filesystem::rename(records / (name + ".journal"), records / ".." / (name + ".journal"));
        };
        for (const char* name : { "a", "c", "d", "e" })
            ASSERT_NE(bytesOf(std::string(name) + ".journal").find("\"k\""), std::string::npos) << name;
        away(first, false);
        away(last, false);
        if (!before.empty()) {
            now += 10;
            b->container->importMirroredChanges();
            ASSERT_TRUE(told("This machine's clock runs 2 h ahead"));
        }
        now += 3 * 3600;
        bAhead = 3600;
        notices.clear();
        away(first, true);
        b->container->importMirroredChanges();
        ASSERT_TRUE(told("This machine's clock runs 60 min ahead"));
        away(last, true);
        now += 10;
        b->container->importMirroredChanges();
        lens(*b, "shared")->setValue("mm", 37.0);
        ASSERT_FALSE(b->context().save().isError());
        EXPECT_GE(newestOwnStamp("b"), now - store::mirrorDriftBound) << "b is not set back past the true time";
        EXPECT_LE(newestOwnStamp("b"), now + 2 * store::mirrorDriftBound) << "b does not stamp ahead";
    }
}

INSTANTIATE_TEST_SUITE_P(Program, ClockSetBack,
    ::testing::Values(ProgramAsSetBack::running, ProgramAsSetBack::killedAfter, ProgramAsSetBack::closedBefore));

TEST_F(ClockAcrossStarts, LinesReadAgainHoursLaterLoosenNoLagSeenWhenTheyWereFirstRead)
{
    // B's clock is right. It reads a's and c's edits half a minute after they were made, so its clock runs no more
    // than that ahead of theirs. The crew is quiet for three hours; then lines in y's and z's names state b runs a
    // minute and a bit ahead, which the lags allow: b is set back by it and reads every journal again. The stamps it
    // reads again are old news: they lag its clock by three hours now, but say nothing it did not know. So when y and
    // z go on to state b runs three hours ahead, b passes over it and stamps its edit by the true time still. So too
    // where b's program started again before it heard the statements: the lags are kept in its store.
    const auto state = [&](const std::string& machine, double lead, bool first) {
        std::ofstream out(
            records / (machine + ".journal"), std::ios::binary | (first ? std::ios::trunc : std::ios::app));
        if (first)
            out << store::Journal::frame(headerOf(machine));
        out << store::Journal::frame(fmt::format(R"({{"m":"{}","r":[],"k":{{"b":{}}}}})", machine, lead));
    };
    for (bool startsAgain : { false, true }) {
        SCOPED_TRACE(startsAgain ? "started again" : "running on");
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(0));
        startB();
        now += 60;
        lens(*a, "shared")->setValue("mm", 40.0);
        ASSERT_FALSE(a->context().save().isError());
        lens(*c, "shared")->setValue("squeeze", 1.5);
        ASSERT_FALSE(c->context().save().isError());
        now += 30;
        b->container->importMirroredChanges();
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 40.0);
        now += 3 * 3600;
        if (startsAgain)
            startB();
        for (const char* machine : { "y", "z" })
            state(machine, 80, true);
        b->container->importMirroredChanges();
        ASSERT_TRUE(told("This machine's clock runs 1 min ahead of the other machines' clocks"));
        notices.clear();
        now += 10;
        for (const char* machine : { "y", "z" })
            state(machine, 3 * 3600, false);
        b->container->importMirroredChanges();
        EXPECT_FALSE(told("This machine's clock runs 3 h ahead")) << "the lags seen first still bound it";
        lens(*b, "shared")->setValue("mm", 45.0);
        ASSERT_FALSE(b->context().save().isError());
        EXPECT_GE(newestOwnStamp("b"), now - 2 * store::mirrorDriftBound) << "b stamps by about the true time";
    }
}

TEST_F(ClockAcrossStarts, AnEditMadeWhereTheObjectStoodOverADeletionKeepsItOnceStampedAgainBelowTheDeletion)
{
    // Every clock right, a deletes the shared lens and b, not having read it, sets its focal length a minute later,
    // then reads the deletion, which its edit stands over, and edits the lens again. B's user then sets b's clock hours
    // behind and b makes another lens: b stamps the later edit again below the deletion, which it had read before
    // making it, so the edit still came after it and keeps the lens on every machine, whichever field it set.
    for (auto [what, mm, checked] : laterEditsOverADeletion) {
        SCOPED_TRACE(what);
        startAnew(0);
        startB();
        ASSERT_NO_FATAL_FAILURE(shareALens());
        std::shared_ptr<store::Object> onB;
        ASSERT_NO_FATAL_FAILURE(onB = editOnBOverADeletionReadAfter());
        now += 600;
        onB->setValue("mm", mm);
        onB->setValue("checked", checked);
        ASSERT_FALSE(b->context().save().isError());
        now += 60;
        bAhead = -18 * 3600;
        test::addLens(b->context(), "later", 50);
        ASSERT_FALSE(b->context().save().isError());
        for (double later : { 1.0, 20.0 * 3600 }) {
            now += later;
            importAll();
        }
        expectTheSharedLensOnEveryMachine(mm, checked);
    }
}

TEST_F(ClockAcrossStarts, AnEditOverAChangeHeldForAClockAheadKeepsTheObjectByItOnceStampedAgainBelowADeletion)
{
    // Every clock right, the crew shares a lens; c sets its focal length, b makes a lens, and b, its clock then set
    // hours behind by its user, holds c's edit for a clock ahead. B's user puts the clock right and b edits the lens
    // over the edit it holds, stamped above it; then sets it hours behind again and b makes another lens, stamping its
    // edit again below both. Only then comes z's deletion of the lens, stamped before c's edit, which nobody had read:
    // c's edit came after it and keeps the lens, with b's focal length, on every machine.
    bAhead = 0;
    ASSERT_NO_FATAL_FAILURE(shareALens());
    const auto identity = identityOf("a", "Lens");
    ASSERT_FALSE(identity.empty());
    const double deleted = now + 30;
    now += 60;
    lens(*c, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(c->context().save().isError());
    now += 60;
    test::addLens(b->context(), "before", 50);
    ASSERT_FALSE(b->context().save().isError());
    now += 60;
    bAhead = -20 * 3600;
    importOn({ b.get() });
    ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 35.0) << "c's edit held";
    now += 60;
    bAhead = 0;
    lens(*b, "shared")->setValue("mm", 45.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 60;
    bAhead = -20 * 3600;
    test::addLens(b->context(), "later", 50);
    ASSERT_FALSE(b->context().save().isError());
    now += 1;
    importOn({ b.get() });
    writeJournal("z.journal", { headerOf("z"), line(tombstone(identity, fmt::format("{:.6f}", deleted))) });
    for (double later : { 1.0, 20.0 * 3600 }) {
        now += later;
        importAll();
    }
    for (auto [one, name] : { std::pair { a.get(), "a" }, { b.get(), "b" }, { c.get(), "c" } }) {
        auto kept = lens(*one, "shared");
        EXPECT_TRUE(kept) << "on " << name;
        if (kept) {
            EXPECT_DOUBLE_EQ(kept->real("mm"), 45.0) << "on " << name;
        }
    }
}

TEST_F(ClockCrew, AnEditOverADeletionHeldWholeByAReaderKeepsTheObjectThereOnceItReadsItAgainWithTheObjectCome)
{
    // Z's journal makes a lens and deletes it a year ahead. A, its clock three minutes ahead, edits the lens where it
    // holds the deletion: the edit was made over it. B, its clock right, reads a's edit before z's journal in one
    // pass: ahead of b's clock and of an object not come yet, it is held whole. B's user then sets its clock back an
    // hour and b makes another lens, so b stamps its first lens again and reads again what it had read: a's edit, the
    // lens come now, is held by itself, with what it was made over as it was first read. Once the deletion comes due,
    // the edit keeps the lens on both machines, with its focal length.
    bAhead = 0;
    aAhead = 180;
    const auto identity = fmt::format("{:032x}", 7);
    writeZsJournal({ line(record(identity, "Lens", keptLensFields(fmt::format("{:.6f}", now - 6 * 3600)))),
        line(tombstone(identity, fmt::format("{:.6f}", now + 365 * 86400.0))) });
    a->container->importMirroredChanges();
    ASSERT_TRUE(lens(*a, "Kept"));
    test::addLens(b->context(), "own", 85);
    ASSERT_FALSE(b->context().save().isError());
    now += 60;
    lens(*a, "Kept")->setValue("mm", 50.0);
    ASSERT_FALSE(a->context().save().isError());
    a->container->flushMirroredChanges();
    now += 10;
    b->container->importMirroredChanges();
    ASSERT_FALSE(lens(*b, "Kept") && lens(*b, "Kept")->real("mm") == 50.0) << "a's edit is held on b";
    now += 60;
    bAhead = -3600;
    test::addLens(b->context(), "later", 50);
    ASSERT_FALSE(b->context().save().isError());
    importOn({ b.get() });
    for (double later : { 2 * 3600.0, 366 * 86400.0 }) {
        now += later;
        importOn({ a.get(), b.get() });
    }
    for (auto [one, name] : { std::pair { a.get(), "a" }, { b.get(), "b" } }) {
        auto kept = lens(*one, "Kept");
        EXPECT_TRUE(kept) << "on " << name;
        if (kept) {
            EXPECT_DOUBLE_EQ(kept->real("mm"), 50.0) << "on " << name;
        }
    }
}

TEST_F(ClockAcrossStarts, AClockSetBackByItsUserStatesSoOnceThoughItsProgramStartsAgainOrItsJournalIsWrittenWhole)
{
    // B edits the lens by its clock two hours ahead; its user puts the clock right, and b makes a lens by it. Its
    // journal states, once, that its clock was set back by the two hours since the stamp it gave the edit (nothing it
    // writes since shows it), as the clock of b's machine's start tells. Neither another save, nor its program started
    // again, states it anew; its journal written whole still states it. Its user sets it an hour ahead and, after an
    // edit, right again: that setting is stated once more, after the newest stamp b gave before it.
    ASSERT_NO_FATAL_FAILURE(shareALens());
    auto editsLens = [this](const char* name, double mm) {
        lens(*b, name)->setValue("mm", mm);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
    };
    ASSERT_NO_FATAL_FAILURE(editsLens("shared", 36.0));
    const double ahead = newestOwnStamp("b");
    now += 60;
    bAhead = 0;
    test::addLens(b->context(), "after", 50);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    using Stated = std::vector<std::pair<double, double>>;
    EXPECT_EQ(setBacksStatedIn("b"), (Stated { { ahead, 7200 } }));
    EXPECT_GT(newestOwnStamp("b"), ahead - 7200) << "b's stamp since shows nothing of the setting";
    now += 60;
    ASSERT_NO_FATAL_FAILURE(editsLens("after", 51.0));
    startB();
    now += 60;
    ASSERT_NO_FATAL_FAILURE(editsLens("after", 52.0));
    EXPECT_EQ(setBacksStatedIn("b"), (Stated { { ahead, 7200 } })) << "stated once";
    writeJournal("b.journal", {});
    now += 1;
    b->container->importMirroredChanges();
    b->container->flushMirroredChanges();
    ASSERT_NE(bytesOf("b.journal").find("after"), std::string::npos) << "written whole";
    EXPECT_EQ(setBacksStatedIn("b"), (Stated { { ahead, 7200 } })) << "written whole";
    bAhead = 3600;
    ASSERT_NO_FATAL_FAILURE(editsLens("after", 53.0));
    const double aheadAgain = newestOwnStamp("b");
    now += 60;
    bAhead = 0;
    ASSERT_NO_FATAL_FAILURE(editsLens("after", 54.0));
    EXPECT_EQ(setBacksStatedIn("b"), (Stated { { ahead, 7200 }, { std::max(ahead, aheadAgain), 3600 } }))
        << "after the newest stamp given before it";
}

TEST_F(ClockAcrossStarts, AClockSetBackByItsUserStatesHowFarItsStampsWentBackWithTheCorrectionItForgets)
{
    // B's clock runs two hours ahead. Where the crew told b of it first, b stamps by the crew's time already: its
    // user setting the clock back forgets that correction, so b's stamps go back by the setting less it, which is what
    // b states (a reader the stamps it gave before set on lowers its correction by that alone, not by the setting).
    // Told nothing, b's stamps go back by all the setting; set back by less than the correction, they go back by none.
    struct Case {
        const char* what;
        bool corrected; // The crew told b of its clock before its user set it.
        double setTo; // How far b's clock runs ahead once set.
        double low, high; // How far b states its stamps went back.
    };
    for (const auto& one : std::vector<Case> {
             { "told nothing, put right", false, 0, 7200, 7200 },
             { "corrected, put right", true, 0, 0, 10 * 60 },
             { "corrected, set back by less than the correction", true, 3600, 0, 0 },
         }) {
        SCOPED_TRACE(one.what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        startB();
        if (one.corrected) {
            ASSERT_NO_FATAL_FAILURE(editAheadAndBeSetBack(60));
            ASSERT_TRUE(told("This machine's clock runs 2 h ahead"));
        }
        lens(*b, "shared")->setValue("mm", 41.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        const double before = newestOwnStamp("b");
        now += 60;
        bAhead = one.setTo;
        test::addLens(b->context(), "after", 50);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        auto stated = setBacksStatedIn("b");
        ASSERT_EQ(stated.size(), 1u);
        EXPECT_GE(stated[0].first, before) << "after the stamps it gave before";
        EXPECT_GE(stated[0].second, one.low);
        EXPECT_LE(stated[0].second, one.high);
    }
}

TEST_F(ClockAcrossStarts, ALagSeenBeforeTheClockWasSetBackBoundsWhatIsStatedOfItAfterwardsByAsMuchLess)
{
    // B, its clock two hours ahead, reads a's lens: a's stamp lags its clock by two hours. B's user sets the clock
    // back (right, or by half), as the clock of b's machine's start shows. A edits the lens, and ten minutes later b
    // edits it before reading a's edit. Then lines in a's and c's names (a's journal emptied first, so none of a's
    // stamps come with it) state that b runs ahead: by two hours, more than the lag less the setting back allows,
    // which b passes over, or by the hour it still runs ahead, by which it is set back. Either way b's edit, the
    // later, stands everywhere. So too where b's program starts again after its edit: the lag is kept in its store.
    struct Case {
        const char* what;
        double setTo; // How far b's clock runs ahead once set back.
        double stated; // How far ahead a and c are said to state b's stamps were.
        bool setBack; // Whether b is set back by what they state.
        bool startsAgain; // Whether b's program starts again before it reads what they state.
    };
    for (const auto& [what, setTo, stated, setBack, startsAgain] : std::vector<Case> {
             { "put right, stated two hours", 0, 7200, false, false },
             { "set back by half, stated the hour left", 3600, 3600, true, false },
             { "put right, stated two hours, started again", 0, 7200, false, true },
             { "set back by half, stated the hour left, started again", 3600, 3600, true, true },
         }) {
        SCOPED_TRACE(what);
        auto series = std::string(what);
        bAhead = 2 * 3600;
        test::addLens(a->context(), series, 35);
        ASSERT_FALSE(a->context().save().isError());
        now += 1;
        importAll();
        ASSERT_TRUE(lens(*b, series));
        now += 60;
        bAhead = setTo;
        lens(*a, series)->setValue("mm", 40.0);
        ASSERT_FALSE(a->context().save().isError());
        now += 600;
        lens(*b, series)->setValue("mm", 45.0);
        ASSERT_FALSE(b->context().save().isError());
        if (startsAgain)
            startB();
        notices.clear();
        std::ofstream(records / "a.journal", std::ios::binary | std::ios::trunc)
            << store::Journal::frame(fmt::format(R"({{"m":"a","r":[],"k":{{"b":{}}}}})", stated));
        std::ofstream(records / "c.journal", std::ios::binary | std::ios::app)
            << store::Journal::frame(fmt::format(R"({{"m":"c","r":[],"k":{{"b":{}}}}})", stated));
        now += 10;
        b->container->importMirroredChanges();
        EXPECT_EQ(told("This machine's clock runs"), setBack);
        now += 1;
        importAll();
        now += 3 * 3600;
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
            EXPECT_DOUBLE_EQ(lens(*one, series)->real("mm"), 45.0) << "on " << name;
    }
}

TEST_F(ClockAcrossStarts, AStampGivenBeforeTheCorrectionGoesBackByTheWholeSettingOnceTheClockIsPutRight)
{
    // B, its clock two hours ahead, edits. D and e read the edit an hour late and state an hour of it, which reaches b
    // an hour later still: b is set back by the hour. Its user then puts the clock right (or sets it back by less,
    // leaving it half an hour ahead). F and g had read the edit within seconds and stated nearly the two hours it ran
    // ahead, but their word reaches b only now: that stamp was given before the crew corrected b, so it went back by
    // the whole setting, and what they state of it tells of b's clock as it runs now, no more. Taken back by the
    // setting less the correction b forgot, it would leave an hour more stated than b runs ahead, and b would be set
    // back by it and stamp behind the crew's time. So too where b's program starts again before it reads them.
    struct Case {
        const char* what;
        double setTo; // How far b's clock runs ahead once its user sets it.
        bool startsAgain; // Whether b's program starts again before it reads what f and g state.
    };
    for (const auto& [what, setTo, startsAgain] : std::vector<Case> {
             { "put right", 0, false },
             { "put right, started again", 0, true },
             { "left half an hour ahead", 1800, false },
             { "left half an hour ahead, started again", 1800, true },
         }) {
        SCOPED_TRACE(what);
        startAnew();
        startB();
        test::addLens(b->context(), "early", 35);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        const double early = newestOwnStamp("b");
        auto state = [&](double lead, std::initializer_list<const char*> staters) {
            for (const char* stater : staters)
                std::ofstream(records / fmt::format("{}.journal", stater), std::ios::binary | std::ios::app)
                    << store::Journal::frame(
                           fmt::format(R"({{"m":"{}","r":[],"k":{{"b":{}}},"s":{{"b":{}}}}})", stater, lead, early));
        };
        now += 3600;
        state(3600, { "d", "e" });
        now += 3600;
        b->container->importMirroredChanges();
        ASSERT_TRUE(told("This machine's clock runs 60 min ahead"));
        now += 60;
        bAhead = setTo;
        test::addLens(b->context(), "after", 50);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        if (startsAgain)
            startB();
        notices.clear();
        now += 60;
        state(2 * 3600 - 10, { "f", "g" });
        b->container->importMirroredChanges();
        lens(*b, "after")->setValue("mm", 55.0);
        ASSERT_FALSE(b->context().save().isError());
        EXPECT_GE(newestOwnStamp("b"), now - store::mirrorDriftBound) << "b is not set back past the true time";
        EXPECT_LE(newestOwnStamp("b"), now + 2 * store::mirrorDriftBound) << "b does not stamp ahead";
        EXPECT_EQ(told("This machine's clock runs 30 min ahead"), setTo > 0);
    }
}

/// Where b's program is as the others state again how far ahead its clock runs: running on, killed and started again
/// before it reads them, or killed and started again after its edit, before it was first set back.
enum class ProgramAsToldAgain { running, startedAgain, startedBeforeSetBack };
struct ClockToldAgain : ClockAcrossStarts, ::testing::WithParamInterface<ProgramAsToldAgain> { };

TEST_P(ClockToldAgain, AClockSetBackByLessThanItsLeadStampsAgainWhatItStampedAheadBelowALaterEditAfterARestart)
{
    shareALens();
    // A and c read b's edit only some 50 minutes later, so b is set back by less than its lead.
    editAheadAndBeSetBack(3000, GetParam() == ProgramAsToldAgain::startedBeforeSetBack);
    ASSERT_TRUE(told("This machine's clock runs 70 min ahead of the other machines' clocks"));
    // B edits the field again, still ahead; a edits it 100 seconds later, before reading b's edit.
    now += 10;
    lens(*b, "shared")->setValue("mm", 45.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 100;
    lens(*a, "shared")->setValue("mm", 50.0);
    ASSERT_FALSE(a->context().save().isError());
    // A and c hold b's edit and state how far ahead it was; b, running on or started again, reads what they state
    // and stamps its edit again by how far its clock ran ahead: a's later edit stands everywhere.
    now += 10;
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    if (GetParam() == ProgramAsToldAgain::startedAgain)
        startB();
    now += 10;
    b->container->importMirroredChanges();
    expectEverywhereHoursLater(50.0);
}

INSTANTIATE_TEST_SUITE_P(Program, ClockToldAgain,
    ::testing::Values(
        ProgramAsToldAgain::running, ProgramAsToldAgain::startedAgain, ProgramAsToldAgain::startedBeforeSetBack));

/// How b's program starts again between what a states of its clock and what c states, and what d's user does later.
struct HeardAcrossAStart {
    const char* name;
    bool startedTwice; // Again after a save of b's that keeps what it heard once more.
    bool laterDeletes; // D's user deletes the lens, not edits it.
    double setBackWhileClosed = 0; // How far b's user sets its clock back before the first start, still far ahead.
};
void PrintTo(const HeardAcrossAStart& heard, std::ostream* out)
{
    *out << heard.name;
}
struct ClockHeardAcrossAStart : ClockAcrossStarts, ::testing::WithParamInterface<HeardAcrossAStart> { };

TEST_P(ClockHeardAcrossAStart, CountsWhatWasStatedBeforeTheStartSoALaterWordElsewhereStands)
{
    // D, whose clock is right, takes the shared lens and is away from then on.
    auto d = machine("d", [this] { return now; });
    shareALens();
    d->container->importMirroredChanges();
    ASSERT_TRUE(lens(*d, "shared"));
    // B, its clock two hours ahead, edits the lens; a holds the edit and states so, which b reads.
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 60;
    a->container->importMirroredChanges();
    now += 10;
    b->container->importMirroredChanges();
    ASSERT_FALSE(told("This machine's clock runs")) << "one machine's word alone moves no clock";
    // B's program starts again on the same machine start; only then does c hold the edit and state so too. A states
    // nothing again, nor does b read a's journal again: b counts what a stated before with what c states now, and
    // stamps its edit again by the crew's time. So too where b's user set its clock back a little while the program
    // was closed, which the clock of the machine's start shows: what a stated states as much less, still far ahead.
    b.reset();
    bAhead -= GetParam().setBackWhileClosed;
    startB();
    if (GetParam().startedTwice) {
        now += 10;
        test::addLens(b->context(), "spare", 50);
        ASSERT_FALSE(b->context().save().isError());
        startB();
    }
    now += 60;
    c->container->importMirroredChanges();
    now += 10;
    b->container->importMirroredChanges();
    EXPECT_TRUE(told("This machine's clock runs"));
    // Ten minutes later d's user, who never took b's edit, changes the lens: that later word stands everywhere, also
    // once the stamp b gave from ahead has passed.
    now += 600;
    if (GetParam().laterDeletes)
        d->context().deleteObject(lens(*d, "shared"));
    else
        lens(*d, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(d->context().save().isError());
    // D reads the folder again only once that stamp has passed, so it holds nothing of b's and states nothing of it.
    now += 1;
    importAll();
    now += 3 * 3600;
    importAll();
    for (int round = 0; round < 2; ++round)
        for (auto* one : { d.get(), a.get(), b.get(), c.get() })
            one->container->importMirroredChanges();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" },
             std::pair { d.get(), "d" } }) {
        auto found = lens(*one, "shared");
        if (GetParam().laterDeletes) {
            EXPECT_FALSE(found) << "on " << name;
            continue;
        }
        EXPECT_TRUE(found) << "on " << name;
        if (found) {
            EXPECT_DOUBLE_EQ(found->real("mm"), 40.0) << "on " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Start, ClockHeardAcrossAStart,
    ::testing::Values(HeardAcrossAStart { "startedOnceThenEdited", false, false },
        HeardAcrossAStart { "startedOnceThenDeleted", false, true },
        HeardAcrossAStart { "startedTwiceThenEdited", true, false },
        HeardAcrossAStart { "startedTwiceThenDeleted", true, true },
        HeardAcrossAStart { "setBackWithinTheBoundWhileClosedThenEdited", false, false, 40 },
        HeardAcrossAStart { "setBackWithinTheBoundWhileClosedThenDeleted", false, true, 40 },
        HeardAcrossAStart { "setBackTenMinutesWhileClosedThenEdited", true, false, 600 },
        HeardAcrossAStart { "setBackTenMinutesWhileClosedThenDeleted", false, true, 600 }),
    [](const auto& info) { return std::string(info.param.name); });

// What a machine stated of a stamp of b's heard before b's program starts again names that stamp still: counted with
// what another states after the start, b, found ahead by less than it ran when it stamped, stamps that edit again.
TEST_F(ClockAcrossStarts, WhatWasStatedLateBeforeAStartStillNamesTheStampItWasOf)
{
    auto d = machine("d", [this] { return now; });
    bAhead = 0;
    test::addLens(b->context(), "shared", 35);
    ASSERT_FALSE(b->context().save().isError());
    now += 1;
    importAll();
    d->container->importMirroredChanges();
    ASSERT_TRUE(lens(*a, "shared") && lens(*c, "shared") && lens(*d, "shared"));
    // B's user sets its clock two hours ahead while the program is closed (the program started again as on another
    // start of the machine); b edits the lens, and an hour later a states it ahead by the hour left.
    b.reset();
    bAhead = 2 * 3600;
    startB();
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 3600;
    a->container->importMirroredChanges();
    now += 10;
    b->container->importMirroredChanges();
    ASSERT_FALSE(told("This machine's clock runs")) << "one machine's word alone moves no clock";
    // B's program starts again on the same machine start; then c states the same of the edit.
    startB();
    now += 10;
    c->container->importMirroredChanges();
    now += 10;
    b->container->importMirroredChanges();
    EXPECT_TRUE(told("This machine's clock runs"));
    EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "what b stamped ahead is stamped again";
    // D, which has not read b's edit, edits the lens five minutes later by its right clock: its edit stands everywhere.
    now += 300;
    lens(*d, "shared")->setValue("mm", 37.0);
    ASSERT_FALSE(d->context().save().isError());
    for (int round = 0; round < 2; ++round) {
        now += 1;
        importAll();
        d->container->importMirroredChanges();
        now += 3 * 3600;
    }
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" },
             std::pair { d.get(), "d" } })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 37.0) << "on " << name;
}

TEST_F(ClockAcrossStarts, WhatIsKeptOfTheStatementsOfTheClockIsBoundedHoweverManyMachinesTheFolderNames)
{
    // Forty journals of machines no one knows each state b's changes were stamped half a minute ahead: within the
    // bound, so none moves b's clock, and b keeps what the least of them state, no more.
    for (int machine = 0; machine < 40; ++machine) {
        auto name = fmt::format("y{}", machine);
        writeJournal(name + ".journal",
            { fmt::format(R"({{"h":{{"g":"{:032x}","m":"{}","n":"{}","b":0}}}})", machine + 1, name, name),
                fmt::format(R"({{"m":"{}","r":[],"k":{{"b":{}}}}})", name, 20 + machine / 4) });
    }
    now += 10;
    b->container->importMirroredChanges();
    EXPECT_FALSE(told("This machine's clock runs"));
    EXPECT_EQ(rowsIn("b", "orv_mirror_clock WHERE name LIKE 'witnessedStated:%'"), 16);
    EXPECT_EQ(rowsIn("b", "orv_mirror_clock WHERE name LIKE 'witnessedStated:%' AND stamp > 23"), 0);
}

TEST_F(ClockAcrossStarts, WhatManyMachinesStatedOfTheClockIsJudgedAlikeRunningOnOrStartedAgain)
{
    // Forty journals of machines no one knows state how far b's and f's changes were stamped ahead: half of them a
    // few seconds (so none moves a clock), half two hours. B's program runs on, f's starts again; what each holds of
    // them is what a start keeps, the least of them, however many names state it. Both users then set their clocks
    // back an hour: the few seconds stated say nothing then, and what is left is judged alike on both.
    auto f = machine(
        "f", [this] { return now + bAhead; }, [this] { return sinceBoot(); });
    for (int machine = 0; machine < 40; ++machine) {
        auto name = fmt::format("y{}", machine);
        int stated = machine % 2 == 0 ? 20 : 7200;
        writeJournal(name + ".journal",
            { fmt::format(R"({{"h":{{"g":"{:032x}","m":"{}","n":"{}","b":0}}}})", machine + 1, name, name),
                fmt::format(R"({{"m":"{}","r":[],"k":{{"b":{},"f":{}}}}})", name, stated, stated) });
    }
    now += 10;
    b->container->importMirroredChanges();
    f->container->importMirroredChanges();
    ASSERT_FALSE(told("This machine's clock runs"));
    f.reset();
    f = machine(
        "f", [this] { return now + bAhead; }, [this] { return sinceBoot(); });
    bAhead = 3600;
    now += 10;
    std::ofstream(records / "y0.journal", std::ios::binary | std::ios::app)
        << store::Journal::frame(R"({"m":"y0","r":[]})");
    std::vector<bool> toldOn;
    for (auto* one : { b.get(), f.get() }) {
        notices.clear();
        one->container->importMirroredChanges();
        toldOn.push_back(told("This machine's clock runs"));
    }
    EXPECT_EQ(toldOn, std::vector<bool>({ false, false }));
}

TEST_F(ClockAcrossStarts, WhatWasStatedOfTheClockBeforeTheMachineStartedAgainCountsNoMore)
{
    shareALens();
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 60;
    a->container->importMirroredChanges();
    now += 10;
    b->container->importMirroredChanges();
    // B's machine starts again (its clock may have been put right as it did): what a stated of it is stale, and
    // what c states afterwards is one machine's word alone.
    bootedAt = now - 60;
    startB();
    now += 60;
    c->container->importMirroredChanges();
    now += 10;
    b->container->importMirroredChanges();
    EXPECT_FALSE(told("This machine's clock runs"));
}

TEST_F(ClockAcrossStarts, AClockSetAheadIsJudgedByWhatTheCrewStatesThoughTheOthersStampedNothingSinceItWasRight)
{
    bAhead = 0;
    ASSERT_NO_FATAL_FAILURE(shareALens());
    // B read a's stamp a second after a gave it. Forty minutes later, the others quiet since, b's user sets its clock
    // two hours ahead and b edits: how far a's stamp lags b's clock now is the two hours and the forty minutes.
    now += 2400;
    bAhead = 2 * 3600;
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    now += 1;
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    now += 1;
    b->container->importMirroredChanges();
    EXPECT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    lens(*b, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(b->context().save().isError());
    EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "b stamps by the crew's time";
}

TEST_F(ClockAcrossStarts, AnEditMadeJustBeforeTheClockIsSetAheadStaysOverAnEarlierOneReadWithARecordOfAnothersAfterIt)
{
    // A and c each make a lens; b reads them fifty minutes later, so their stamps lag b's clock by that much.
    bAhead = 0;
    test::addLens(a->context(), "shared", 35);
    ASSERT_FALSE(a->context().save().isError());
    test::addLens(c->context(), "c's", 50);
    ASSERT_FALSE(c->context().save().isError());
    now += 3000;
    importAll();
    ASSERT_TRUE(lens(*b, "shared") && lens(*b, "c's"));
    // A edits the shared lens, then merges a sync engine's copy of c's journal holding a lens of c's only it names,
    // sending that lens on whole: the record after a's edit in a's journal names none of a's stamps.
    now += 600;
    lens(*a, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(a->context().save().isError());
    auto cs = store::Journal::read(records / "c.journal", 0).value();
    writeJournal("c.sync-conflict-20261228-101010-ABCDEFG.journal",
        { cs.texts.front(),
            fmt::format(R"({{"m":"c","r":[{{"g":"0123456789abcdef0123456789abcdef","e":"Lens","f":{{"series":)"
                        R"(["only in the copy",{:.6f},"c"]}}}}]}})",
                now - 2000) });
    a->container->importMirroredChanges();
    auto as = store::Journal::read(records / "a.journal", 0).value();
    ASSERT_NE(as.texts.back().find("only in the copy"), std::string::npos) << "a sent c's lens on last";
    // B, not having read a's edit, edits the lens minutes later by its clock, which is right; then its user sets the
    // clock two hours ahead and b makes a lens. A and c hold it for b's clock and say so.
    now += 300;
    lens(*b, "shared")->setValue("mm", 41.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    now += 60;
    bAhead = 2 * 3600;
    test::addLens(b->context(), "ahead", 85);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    now += 30;
    importAAndC();
    // B reads a's edit with the statements and is told: how far its clock may run ahead is what a's edit lags it, not
    // what a's earlier stamps did, so its own edit, stamped again, stays past a's.
    now += 30;
    b->container->importMirroredChanges();
    EXPECT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    expectEverywhereHoursLater(41.0);
}

/// Where b is as its user puts its clock right: running, closed, or closed and its machine started again.
enum class AsPutRight { running, closed, machineStartedAgain };
struct ClockPutRightAfterASetBack : ClockAcrossStarts, ::testing::WithParamInterface<AsPutRight> { };

TEST_P(ClockPutRightAfterASetBack, StampsByTheClockNotByTheCorrectionItWasGivenBefore)
{
    shareALens();
    editAheadAndBeSetBack(60);
    ASSERT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    // Hours later b's user puts the clock right; b's next edit is stamped by the true time.
    now += 3 * 3600;
    if (GetParam() != AsPutRight::running)
        b.reset();
    bAhead = 0;
    if (GetParam() == AsPutRight::machineStartedAgain)
        bootedAt = now - 60;
    if (!b)
        startB();
    lens(*b, "shared")->setValue("mm", 45.0);
    ASSERT_FALSE(b->context().save().isError());
    EXPECT_NEAR(newestOwnStamp("b"), now, store::mirrorDriftBound);
}

INSTANTIATE_TEST_SUITE_P(Program, ClockPutRightAfterASetBack,
    ::testing::Values(AsPutRight::running, AsPutRight::closed, AsPutRight::machineStartedAgain));

TEST_F(ClockAcrossStarts, AStatementHeardBeforeTheProgramStartedAgainCountsWithOneHeardAfter)
{
    // B, its clock two hours ahead, edits; a alone reads it and states so, and b hears it: one statement moves no
    // clock. Whether b's program runs on or starts again, b edits again, still ahead; a reads it at about the same
    // lead and states nothing more, c reads both and states so. B, having heard both, is told and stamps by the
    // crew's time: c's edit made a minute later, before c read b's, stands everywhere.
    for (bool startedAgain : { false, true }) {
        SCOPED_TRACE(startedAgain ? "started again" : "running on");
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        startB();
        auto statementsIn = [&](const std::string& journal) {
            std::size_t count = 0;
            auto read = store::Journal::read(records / journal, 0);
            if (read.isError())
                return count;
            for (const auto& text : read.value().texts)
                count += nlohmann::json::parse(text).contains("k");
            return count;
        };
        lens(*b, "shared")->setValue("mm", 40.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 60;
        a->container->importMirroredChanges();
        ASSERT_EQ(statementsIn("a.journal"), 1u);
        now += 10;
        b->container->importMirroredChanges();
        ASSERT_FALSE(told("This machine's clock runs"));
        if (startedAgain)
            startB();
        now += 600;
        lens(*b, "shared")->setValue("mm", 45.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 60;
        lens(*c, "shared")->setValue("mm", 50.0);
        ASSERT_FALSE(c->context().save().isError());
        now += 20;
        a->container->importMirroredChanges();
        c->container->importMirroredChanges();
        EXPECT_EQ(statementsIn("a.journal"), 1u) << "a's lead holds: it states it once";
        EXPECT_EQ(statementsIn("c.journal"), 1u);
        now += 10;
        b->container->importMirroredChanges();
        EXPECT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
        expectEverywhereHoursLater(50.0);
    }
}

TEST_F(ClockAcrossStarts, AStatementHeardBeforeItsUserSetTheClockCountsForTheLeadItLeaves)
{
    // B, its clock two hours ahead, edits; a alone reads it and states so, and b hears it: one statement moves no
    // clock, and a, b's lead holding, states no more. B's user then sets its clock, the program running; c reads b's
    // journal (b's edit made since, where there is one), states the lead it finds, and b hears it. What a stated
    // counts with it for the lead the setting left: less as much as the clock was set back, more as much as it was
    // set on, and nothing of a clock put right. So too of a clock set back while b's program was closed (by less than
    // b stamps again for), which starts again on the same machine start.
    struct Case {
        const char* name;
        double ahead; // How far b's clock runs ahead once its user set it.
        bool editsSince; // B edits again, by its clock as set, before c reads its journal.
        bool told; // B is told its clock runs ahead.
        bool closed = false; // B's program is closed as its user sets the clock, and starts again after.
    };
    for (const auto& one : { Case { "set back part way", 3600, false, true }, Case { "put right", 0, false, false },
             Case { "set on further", 3 * 3600, true, true },
             Case { "set back a little while closed", 2 * 3600 - 40, false, true, true },
             Case { "put right while closed", 0, false, false, true } }) {
        SCOPED_TRACE(one.name);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        startB();
        lens(*b, "shared")->setValue("mm", 40.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 60;
        a->container->importMirroredChanges();
        ASSERT_NE(bytesOf("a.journal").find("\"k\""), std::string::npos) << "a states b's lead";
        now += 10;
        b->container->importMirroredChanges();
        ASSERT_FALSE(told("This machine's clock runs"));
        if (one.closed)
            b.reset();
        bAhead = one.ahead;
        if (one.closed)
            startB();
        now += 10;
        if (one.editsSince) {
            lens(*b, "shared")->setValue("squeeze", 1.5);
            ASSERT_FALSE(b->context().save().isError());
        }
        now += 60;
        c->container->importMirroredChanges();
        now += 10;
        b->container->importMirroredChanges();
        EXPECT_EQ(told("This machine's clock runs"), one.told);
        // Each statement falls short of the lead by the minutes it took to be made, and so the crew's time does.
        lens(*b, "shared")->setValue("checked", true);
        ASSERT_FALSE(b->context().save().isError());
        EXPECT_NEAR(newestOwnStamp("b"), now, 5 * 60) << "b stamps by the crew's time, neither ahead nor set back";
    }
}

TEST_F(ClockAcrossStarts, TheCorrectionOutlivesASettingOfTheClockWhileTheProgramWasClosedAsItWouldRunningOn)
{
    // B, its clock two hours ahead, is told so and stamps by the crew's time. Its user then sets the clock back, the
    // program running or closed and started again on the same machine start: set back a little, b still runs ahead
    // by all but that and keeps its correction; put right, it forgets it. Either way its next edit is stamped by about
    // the true time.
    struct Case {
        const char* name;
        double setBackBy;
        bool closed;
    };
    for (const auto& one :
        { Case { "set back a little, running", 40, false }, Case { "set back a little while closed", 40, true },
            Case { "put right, running", 2 * 3600, false }, Case { "put right while closed", 2 * 3600, true } }) {
        SCOPED_TRACE(one.name);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        startB();
        editAheadAndBeSetBack(60);
        ASSERT_TRUE(told("This machine's clock runs"));
        now += 60;
        if (one.closed)
            b.reset();
        bAhead -= one.setBackBy;
        if (one.closed)
            startB();
        now += 10;
        b->container->importMirroredChanges();
        lens(*b, "shared")->setValue("checked", true);
        ASSERT_FALSE(b->context().save().isError());
        EXPECT_NEAR(newestOwnStamp("b"), now, 5 * 60) << "b stamps by the crew's time, neither ahead nor set back";
    }
}

/// How b's clock comes to run ahead again after the crew put it right: its user sets it right and then wrong again
/// by as much; its machine starts again, the wall clock still ahead; or so, and a's program starts again too, so that
/// a alone has stated nothing of it yet.
enum class AheadAgain { setRightThenWrongAgain, machineStartedAgain, holderStartedAgain };
struct ClockAheadAgain : ClockAcrossStarts, ::testing::WithParamInterface<AheadAgain> {
    static std::size_t statementsIn(const std::string& journal)
    {
        std::size_t count = 0;
        auto read = store::Journal::read(journal, 0).value();
        for (const auto& text : read.texts)
            count += nlohmann::json::parse(text).contains("k");
        return count;
    }
};

TEST_P(ClockAheadAgain, IsToldAgainOnceSoALaterEditElsewhereStands)
{
    shareALens();
    // B, its clock two hours ahead, edits; a and c state so, and b, told, stamps by the crew's time.
    editAheadAndBeSetBack(60);
    ASSERT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    now += 1;
    importAll();
    notices.clear();
    switch (GetParam()) {
    case AheadAgain::setRightThenWrongAgain:
        now += 600;
        bAhead = 0;
        b->container->importMirroredChanges();
        now += 600;
        bAhead = 2 * 3600;
        break;
    case AheadAgain::holderStartedAgain:
        a.reset();
        a = machine("a", [this] { return now; });
        [[fallthrough]];
    case AheadAgain::machineStartedAgain:
        now += 600;
        b.reset();
        bootedAt = now - 60;
        startB();
        break;
    }
    // B edits the lens twice, two hours ahead again, and a and c read each before b reads what they state: each
    // states it once. C edits the field half a minute after b's second edit, before reading it.
    std::size_t aStated = statementsIn(records / "a.journal"), cStated = statementsIn(records / "c.journal");
    for (double mm : { 44.0, 45.0 }) {
        now += 10;
        lens(*b, "shared")->setValue("mm", mm);
        ASSERT_FALSE(b->context().save().isError());
        if (mm == 45.0) {
            now += 30;
            lens(*c, "shared")->setValue("mm", 50.0);
            ASSERT_FALSE(c->context().save().isError());
        }
        now += 20;
        a->container->importMirroredChanges();
        c->container->importMirroredChanges();
    }
    EXPECT_EQ(statementsIn(records / "a.journal"), aStated + 1);
    EXPECT_EQ(statementsIn(records / "c.journal"), cStated + 1);
    // B, told again, stamps its edits again by the crew's time: c's later edit stands everywhere.
    now += 10;
    b->container->importMirroredChanges();
    EXPECT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    expectEverywhereHoursLater(50.0);
}

INSTANTIATE_TEST_SUITE_P(Program, ClockAheadAgain,
    ::testing::Values(
        AheadAgain::setRightThenWrongAgain, AheadAgain::machineStartedAgain, AheadAgain::holderStartedAgain));

TEST_F(ClockCrew, WhatTheOthersStateOfStampsGivenBeforeAClockWasPutRightLeavesItsLaterEditsAsAnyRightClocks)
{
    shareALens();
    // B, its clock two hours ahead, makes a lens; a and c hold it for b's clock and state in their journals how far
    // ahead it was stamped. B's user puts the clock right, and b makes another lens before reading what they state.
    test::addLens(b->context(), "b's", 50);
    ASSERT_FALSE(b->context().save().isError());
    now += 10;
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    now += 60;
    bAhead = 0;
    test::addLens(b->context(), "b's second", 24);
    ASSERT_FALSE(b->context().save().isError());
    // A edits the shared lens and is quiet for hours; then b edits the same field by its clock, right now, and reads
    // the statements of its stamps from before: they say nothing of its clock now, and its later edit stands.
    now += 60;
    lens(*a, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(a->context().save().isError());
    now += 3 * 3600;
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    expectEverywhereHoursLater(36.0);
    EXPECT_FALSE(told("This machine's clock runs"));
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        EXPECT_TRUE(lens(*one, "b's") && lens(*one, "b's second")) << "on " << name;
}

/// How long after b was set back it reads what a and c state of a stamp it gave before (within its lead, or past it,
/// when the correction in effect could have given that stamp too), and how many lenses b made after that stamp, before
/// it was set back (so many that it no longer keeps that stamp among those it gave).
struct StatementsOfStampsGivenBefore : ClockCrew, ::testing::WithParamInterface<std::pair<double, int>> { };

TEST_P(StatementsOfStampsGivenBefore, WhatTheOthersStateOfStampsGivenBeforeAClockWasPutRightSetsItBackNoFurther)
{
    // B, its clock two hours ahead, makes a lens; a and c hold it and state how far ahead it was stamped. B makes
    // another lens, which reaches a and c ten minutes later, after b has read what they stated and was set back for
    // it: they state how far ahead the second was, a stamp b gave before it was put right, less the ten minutes. No
    // one's stamps tell b how far it runs ahead.
    test::addLens(b->context(), "b's", 50);
    ASSERT_FALSE(b->context().save().isError());
    now += 10;
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    now += 10;
    test::addLens(b->context(), "b's second", 24);
    ASSERT_FALSE(b->context().save().isError());
    auto beforeSetBack = bytesOf("b.journal");
    auto [late, more] = GetParam();
    for (int lens = 0; lens < more; ++lens) {
        test::addLens(b->context(), "b's " + std::to_string(lens + 3), 24);
        ASSERT_FALSE(b->context().save().isError());
    }
    now += 10;
    b->container->importMirroredChanges();
    auto whole = bytesOf("b.journal");
    auto write = [&](const std::string& bytes) {
        std::ofstream out(records / "b.journal", std::ios::binary | std::ios::trunc);
        out << bytes;
    };
    write(beforeSetBack);
    now += 600;
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    write(whole);
    now += late;
    b->container->importMirroredChanges();
    // B was set back once, by its lead: what it stamps next is stamped by the true time, not hours behind it.
    now += 60;
    test::addLens(b->context(), "b's third", 85);
    ASSERT_FALSE(b->context().save().isError());
    EXPECT_NEAR(newestOwnStamp("b"), now, store::mirrorDriftBound);
    EXPECT_FALSE(told("runs 4 h ahead"));
}

INSTANTIATE_TEST_SUITE_P(ReadAfter, StatementsOfStampsGivenBefore,
    ::testing::Values(std::pair { 10.0, 0 }, std::pair { 2 * 3600.0, 0 }, std::pair { 2 * 3600.0, 40 }));

/// A machine whose clock is right, and one who writes in the folder under two names (y and z) as it likes.
struct ClockMovedByAnother : Crew {
    double now = 1798000000; // The true time, which a's clock keeps.
    std::unique_ptr<Machine> a;
    std::string identity; // Of a lens a makes.
    std::vector<std::string> movers { "y", "z" }; // The journals that move a's clock.
    std::vector<std::string> bounders { "w", "v" }; // The journals whose stamps bound a's lead, written alike.
    void SetUp() override
    {
        Crew::SetUp();
        start();
    }
    /// A's program starts, on a machine that started an hour before the test.
    void start()
    {
        a = machine(
            "a", [this] { return now; }, [this] { return now - (1798000000 - 3600); });
    }
    void append(const std::string& name, const std::string& text)
    {
        std::ofstream out(records / (name + ".journal"), std::ios::binary | std::ios::app);
        out << store::Journal::frame(text);
    }
    /// A makes `lenses` lenses; y's and z's journals begin.
    void begin(int lenses)
    {
        for (int lens = 0; lens < lenses; ++lens)
            test::addLens(a->context(), "lens " + std::to_string(lens), 35);
        ASSERT_FALSE(a->context().save().isError());
        identity = identityOf("a", "Lens");
        for (const auto* name : { "y", "z" })
            append(name, fmt::format(R"({{"h":{{"g":"{:032x}","m":"{}","n":"{}","b":0}}}})", name[0], name, name));
    }
    double aSetOn = 0; // How far a's user has set its clock on, once begun anew so.
    /// A as at the start, with nothing in the folder nor in its store, its user free to set its clock on (`aSetOn`),
    /// having made its lens and y's and z's journals begun: for each case of a table.
    void beginAnewSetOnByItsUser()
    {
        aSetOn = 0;
        a.reset();
        std::filesystem::remove_all(cloud);
        std::filesystem::create_directories(cloud);
        removeStoreOf("a");
        notices.clear();
        a = machine(
            "a", [this] { return now + aSetOn; }, [this] { return now - (1798000000 - 3600); });
        ASSERT_NO_FATAL_FAILURE(begin(1));
    }
    double aGave = 0; // The stamp a gave the lens, once begun anew.
    /// A as at the start, with nothing in the folder nor in its store, having made its lens and y's, z's and w's
    /// journals begun: for each case of a table.
    void beginAnew()
    {
        a.reset();
        std::filesystem::remove_all(cloud);
        std::filesystem::create_directories(cloud);
        removeStoreOf("a");
        notices.clear();
        start();
        ASSERT_NO_FATAL_FAILURE(begin(1));
        aGave = newestOwnStamp("a");
        ASSERT_GT(aGave, 0);
        for (std::size_t at = 0; at < bounders.size(); ++at)
            append(bounders[at],
                fmt::format(
                    R"({{"h":{{"g":"{:032x}","m":"{}","n":"{}","b":0}}}})", 0x77 + at, bounders[at], bounders[at]));
    }
    /// Each of `stating` states w's stamp `of` ran `lead` ahead; a, its program started again where asked, reads them
    /// a minute later.
    void stateOfW(const std::vector<std::string>& stating, double lead, double of, bool startedAgain)
    {
        stateWsLead(stating, lead, of);
        if (startedAgain) {
            a.reset();
            start();
        }
        now += 60;
        a->container->importMirroredChanges();
    }
    /// A reads a minute later, its clock not moved by what it reads (one machine's word alone); its program starts
    /// again after where asked.
    void readsUnmoved(bool startedAgain)
    {
        now += 60;
        a->container->importMirroredChanges();
        ASSERT_FALSE(told("This machine's clock runs")) << "one machine's word alone moves nothing";
        if (startedAgain) {
            a.reset();
            start();
        }
    }
    /// Y and z each set the lens's focal length, stamped `ahead` past the true time, stating how far a's stamp `of`
    /// (none: any) ran ahead where `statedLead` is given; a reads them a minute later.
    void bothWrite(double mm, double ahead, std::optional<double> statedLead = {}, std::optional<double> of = {})
    {
        for (const auto& name : movers) {
            std::string stated;
            if (statedLead)
                stated += fmt::format(R"("k":{{"a":{}}},)", *statedLead);
            if (of)
                stated += fmt::format(R"("s":{{"a":{}}},)", nlohmann::json(*of).dump());
            moverSets(name, stated, mm, now + ahead);
        }
        now += 60;
        a->container->importMirroredChanges();
    }
    /// Machine `name` sets a field of the lens to `value`, stamped `stamp`, its line beginning with the statements
    /// `stated`.
    void setsLens(
        const std::string& name, const std::string& stated, const std::string& field, double value, double stamp)
    {
        append(name,
            fmt::format(R"({{"m":"{}",{}"r":[{{"g":"{}","e":"Lens","f":{{"{}":[{{"f":{}}},{:.6f},"{}"]}}}}]}})", name,
                stated, identity, field, value, stamp, name));
    }
    /// Mover `name` sets the lens's focal length, stamped `stamp`, its line beginning with the statements `stated`.
    void moverSets(const std::string& name, const std::string& stated, double mm, double stamp)
    {
        setsLens(name, stated, "mm", mm, stamp);
    }
    /// Machine `name` sets the lens's squeeze, stamped `stamp`, its clock set on by `setOn` as it gave it.
    void setsSqueeze(const std::string& name, double stamp, std::optional<int> setOn = {})
    {
        setsLens(name, setOn ? fmt::format(R"("n":{},)", *setOn) : "", "squeeze", 1.5, stamp);
    }
    /// W sets a field of the lens, stamped `stamp`, standing in for its own stamp `over` where given; v, whose clock
    /// runs as w's does, sets it alike, so that two machines' stamps bound what y and z state of a.
    void wSets(const std::string& field, double value, double stamp, std::optional<double> over = {})
    {
        std::string standing = over ? fmt::format(R"(,"w":{{"{}":{:.6f}}})", field, *over) : "";
        for (const auto& name : bounders)
            append(name,
                fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"{}":[{{"f":{}}},{:.6f},"{}"]}}{}}}]}})",
                    name, identity, field, value, stamp, name, standing));
    }
    /// A sets the lens's squeeze and sends it on: the stamp it gave.
    double aSetsSqueeze(double squeeze)
    {
        a->onlyLens()->setValue("squeeze", squeeze);
        EXPECT_FALSE(a->context().save().isError());
        a->container->flushMirroredChanges();
        return newestOwnStamp("a");
    }
    /// Machine `by` states that a's stamp `of` ran `lead` ahead of its clock.
    void stateAsLead(const std::string& by, double lead, double of)
    {
        append(by, fmt::format(R"({{"m":"{}","r":[],"k":{{"a":{}}},"s":{{"a":{:.6f}}}}})", by, lead, of));
    }
    /// Each of `stating` states that w's stamp `of` ran `lead` ahead, and v's alike.
    void stateWsLead(const std::vector<std::string>& stating, double lead, double of)
    {
        for (const auto& by : stating)
            for (const auto& name : bounders)
                append(by,
                    fmt::format(
                        R"({{"m":"{}","r":[],"k":{{"{}":{}}},"s":{{"{}":{:.6f}}}}})", by, name, lead, name, of));
    }
};

/// How y and z move a's correction, over and over: on by their stamps leading it and back by what they state of its
/// lead, or on by an hour and five minutes further at each move (a later stamp leading it less moves it nothing).
enum class CorrectionMoves { onAndBack, onAndFurtherOn };
struct CorrectionsMovedByAnother : ClockMovedByAnother, ::testing::WithParamInterface<CorrectionMoves> { };

TEST_P(CorrectionsMovedByAnother, KeepWhatIsKeptOfThemBoundedHoweverOftenTheyMove)
{
    // A keeps forty lenses and edits them all after each move, so that every correction gives stamps of its own.
    begin(40);
    // What a keeps of its corrections is bounded by a few dozen of them, each with the few dozen stamps it gave that
    // the next could give too; a hundred and fifty moves keep no more.
    constexpr std::int64_t mostRowsKept = 64 * (3 + 32) + 16;
    constexpr int moves = 150;
    for (int move = 0; move < moves; ++move) {
        bool on = move % 2 == 0;
        if (on)
            notices.clear();
        if (GetParam() == CorrectionMoves::onAndFurtherOn)
            bothWrite(50 + move, 3600 + 300 * move);
        else if (on)
            bothWrite(50 + move, 3600);
        else
            bothWrite(50 + move, -2 * 3600, 4200);
        for (auto& one : a->lenses())
            one->setValue("squeeze", 2.0 + move);
        ASSERT_FALSE(a->context().save().isError());
    }
    EXPECT_TRUE(told("This machine's clock runs")) << "the last moves still moved the clock";
    EXPECT_LE(rowsIn("a", "orv_mirror_clock"), mostRowsKept);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CorrectionsMovedByAnother, ::testing::Values(CorrectionMoves::onAndBack, CorrectionMoves::onAndFurtherOn));

/// Whether a's program is started again before it reads what y and z state.
struct LongReplacedCorrection : ClockMovedByAnother, ::testing::WithParamInterface<bool> { };

TEST_P(LongReplacedCorrection, JudgesAStampItGaveByNoLessThanThatCorrectionAcrossAStart)
{
    begin(1);
    // Y and z lead a by two hours: a is set on by them, and edits the lens by that correction.
    bothWrite(50, 2 * 3600);
    ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
    double givenAt = now;
    a->onlyLens()->setValue("squeeze", 2.0);
    ASSERT_FALSE(a->context().save().isError());
    a->container->flushMirroredChanges();
    double given = newestOwnStamp("a");
    // Then they move it on by half an hour and by an hour, over and over, for forty-five minutes: far more
    // corrections than a keeps one by one.
    for (int move = 0; move < 45; ++move)
        bothWrite(51 + move, move % 2 == 0 ? 1800 : 3600);
    // Now they state that a's edit was stamped two hours ahead, half a minute more than the correction that gave it:
    // that tells of a clock that runs ahead of nobody's.
    if (GetParam()) {
        a.reset();
        start();
    }
    notices.clear();
    bothWrite(40, -2 * 3600, given - givenAt + 30, given);
    EXPECT_FALSE(told("This machine's clock runs")) << "a is not set back for what its correction gave";
}

INSTANTIATE_TEST_SUITE_P(StartedAgain, LongReplacedCorrection, ::testing::Bool());

TEST_F(ClockMovedByAnother, WhatTheCorrectionInEffectGaveIsKeptAsNoneOnceAnImportReplacesIt)
{
    // Y and z lead a by two hours: a is set on by them, and edits the lens by that correction. Then they lead it by
    // three, and the import that moves a on gives no stamp: the correction in effect gave none, and so a keeps it,
    // lest a start take a's edit for one of the new correction's.
    begin(1);
    bothWrite(50, 2 * 3600);
    ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
    a->onlyLens()->setValue("squeeze", 2.0);
    ASSERT_FALSE(a->context().save().isError());
    const std::string givenRows = "orv_mirror_clock WHERE name GLOB 'given[0-9]*'";
    ASSERT_EQ(rowsIn("a", givenRows), 1);
    notices.clear();
    bothWrite(51, 3 * 3600);
    ASSERT_TRUE(told("This machine's clock runs 3 h behind"));
    EXPECT_EQ(rowsIn("a", givenRows), 0);
}

TEST_F(ClockMovedByAnother, ACorrectionForAClockBehindGoesAsFarAsItsUserSetsTheClockOn)
{
    // A's clock runs two hours behind y's and z's, whose stamps set it on; then its user sets it on, all the way or
    // half of it. A stamps by the crew's time still, not past it by what its user set: the correction covers only what
    // the clock still lacks, and none once it is right (so it is not told later that its clock runs behind). Set on
    // by half, it tells its user again that it runs behind, by what is left (the correction it stamps by: two hours
    // less the minute the stamps took to reach it, less the hour its user set): who has just set the clock may take
    // it for right. Set on by less than the bound, as a clock drifts, it keeps the correction it told of, true within
    // the bound still, and tells nothing again.
    struct Case {
        double setOn;
        const char* why;
        const char* toldAgain; // What a tells its user of its clock once it is set on; none: nothing.
    };
    const Case cases[] = {
        { 2 * 3600, "put right", nullptr },
        { 3600, "set on by half of what it lacked", "This machine's clock runs 59 min behind" },
        { 40, "set on by less than the bound", nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_NO_FATAL_FAILURE(beginAnewSetOnByItsUser());
        bothWrite(50, 2 * 3600);
        ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
        now += 60;
        aSetOn = c.setOn;
        const auto before = notices.size();
        EXPECT_NEAR(aSetsSqueeze(2.0), now + 2 * 3600, 2 * store::mirrorDriftBound);
        EXPECT_EQ(told("behind the other machines' clocks", before), c.toldAgain != nullptr);
        if (c.toldAgain) {
            EXPECT_TRUE(told(c.toldAgain, before));
        }
    }
}

TEST_F(ClockMovedByAnother, AStartAfterItsUserSetsOnAClockTheCrewSetOnKeepsWhatItStampedAsSetOn)
{
    // A's clock runs two hours behind y's and z's, whose stamps set it on; a sets the squeeze, stamped by the crew's
    // time. Its program closes, and its user sets the clock on, by part of what it lacked or not at all; the program
    // starts again once or twice. A start after a setting on is not told from another start of the machine, so the
    // correction is judged anew; but what a stamped as set on lies past its clock by no more than that correction,
    // and no setting back says it ran ahead: a stamps none of it again. Y's squeeze, made before a's edit and read
    // only now, is stamped below a's and loses to it (stamped again below by a's clock, it would beat it). A's next
    // edit, made before the crew's stamps set it on again or after, follows what it stamped as set on: stamped below
    // it by a's clock, it would lose to it on every other machine.
    struct Case {
        const char* what;
        double setOn; // How far a's user sets its clock on while its program is closed.
        int starts; // How often a's program starts again before it reads y's squeeze.
    };
    for (const auto& [what, setOn, starts] : std::vector<Case> {
             { "not set on", 0, 1 },
             { "set on by half of what it lacked", 3600, 1 },
             { "set on by half of what it lacked, started twice", 3600, 2 },
             { "set on by all but ten minutes of it", 2 * 3600 - 600, 1 },
         })
        for (bool editsFirst : { false, true }) {
            SCOPED_TRACE(fmt::format("{}, {}", what, editsFirst ? "edits again first" : "reads first"));
            ASSERT_NO_FATAL_FAILURE(beginAnewSetOnByItsUser());
            bothWrite(50, 2 * 3600);
            ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
            now += 60;
            const double ySqueezed = now + 2 * 3600 - 300;
            const double aGaveSqueeze = aSetsSqueeze(2.0);
            ASSERT_NEAR(aGaveSqueeze, now + 2 * 3600, 2 * store::mirrorDriftBound);
            ASSERT_LT(ySqueezed, aGaveSqueeze);
            for (int start = 0; start < starts; ++start) {
                a.reset();
                now += 60;
                aSetOn = setOn;
                a = machine(
                    "a", [this] { return now + aSetOn; }, [this] { return now - (1798000000 - 3600); });
            }
            EXPECT_EQ(newestOwnStamp("a"), aGaveSqueeze) << "nothing a stamped as set on is stamped again";
            if (editsFirst) {
                EXPECT_GT(aSetsSqueeze(3.0), aGaveSqueeze) << "a's next stamp follows those it gave";
            }
            setsLens("y", "", "squeeze", 1.5, ySqueezed);
            now += 60;
            a->container->importMirroredChanges();
            ASSERT_NE(a->onlyLens(), nullptr);
            EXPECT_DOUBLE_EQ(a->onlyLens()->real("squeeze"), editsFirst ? 3.0 : 2.0) << "a's later squeeze stands";
            if (!editsFirst) {
                EXPECT_GT(aSetsSqueeze(3.0), aGaveSqueeze) << "a's next stamp follows those it gave";
            }
            removeStoreOf("b");
            auto b = machine("b", [this] { return now + 2 * 3600; });
            b->container->importMirroredChanges();
            ASSERT_NE(b->onlyLens(), nullptr);
            EXPECT_DOUBLE_EQ(b->onlyLens()->real("squeeze"), 3.0) << "a's last squeeze stands on another machine";
        }
}

TEST_F(ClockMovedByAnother, StaysSetOnByAMachinePutRightWhoseStampLedItBeforeItsUserSetItsClockOn)
{
    // X ran ten minutes ahead and was put right: it stood in for its squeeze, stamped ahead, with a change below it,
    // which a read, its clock right. Then a's user sets a's clock two hours back, and x edits the focal length by its
    // clock as put right: its edit leads a alone, and a is not judged. A's user sets its clock on by part of what it
    // lacks; then y's edit leads it as far as x's does now: the two agree, and a is set on by them. X's edit is of its
    // clock as put right, given after the stamp it stood in for, however far a's clock was set on since it read it: a
    // stays set on, read after read, and stamps by the crew's time.
    struct Case {
        const char* what;
        double userSetOn; // How far a's user sets its clock on before y's edit is read.
    };
    for (const auto& [what, userSetOn] : std::vector<Case> {
             { "not set on by its user", 0 },
             { "set on by its user by half an hour", 1800 },
             { "set on by its user by an hour and a half", 5400 },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnewSetOnByItsUser());
        const double ahead = now + 600, restated = now - 30;
        append("x", R"({"h":{"g":"78787878787878787878787878787878","m":"x","n":"x","b":0}})");
        append("x",
            fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"x"]}}}}]}})",
                identity, ahead));
        append("x",
            fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"x"]}},)"
                        R"("w":{{"squeeze":{:.6f}}}}}]}})",
                identity, restated, ahead));
        ASSERT_NO_FATAL_FAILURE(readsUnmoved(false));
        now += 600;
        aSetOn = -2 * 3600;
        a->container->importMirroredChanges();
        moverSets("x", "", 45, now);
        ASSERT_NO_FATAL_FAILURE(readsUnmoved(false));
        aSetOn += userSetOn;
        now += 60;
        a->container->importMirroredChanges();
        ASSERT_FALSE(told("This machine's clock runs"));
        for (int read = 0; read < 3; ++read) {
            moverSets("y", "", 50 + read, now);
            now += 60;
            a->container->importMirroredChanges();
            ASSERT_TRUE(told(" behind the other machines' clocks"));
        }
        EXPECT_NEAR(aSetsSqueeze(3.0), now, 4 * store::mirrorDriftBound);
    }
}

TEST_F(ClockMovedByAnother, IsSetOnByTheGreatestLeadOfTheStampsOfClocksThatAgreeThoughLaterOnesLeadItLess)
{
    // Y's and z's stamps lead a by two hours, agreeing: a is set on by them. Their later edits, read five minutes
    // after they were made, lead it by as much less, which says nothing of a's clock (a lead is no more than how far
    // it runs behind): a stamps two hours on still. Later edits leading it further set it on further.
    struct Case {
        const char* what;
        double laterAhead; // How far past a's clock y's and z's later edits are stamped, as a reads them.
        double setOn; // How far past its clock a stamps then.
    };
    for (const auto& [what, laterAhead, setOn] : std::vector<Case> {
             { "later edits read five minutes late", 2 * 3600 - 300, 2 * 3600 },
             { "later edits leading it ten minutes further", 2 * 3600 + 600, 2 * 3600 + 600 },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        bothWrite(50, 2 * 3600);
        ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
        now += 600;
        bothWrite(51, laterAhead + 60);
        EXPECT_NEAR(aSetsSqueeze(2.0), now + setOn, 2 * store::mirrorDriftBound);
    }
}

TEST_F(ClockMovedByAnother, IsNotSetOnByTheSettingOnOfAClockTheCrewSetOn)
{
    // Y's stamp leads a by 130 s, z's by 150 s: they agree, and a is set on by the lesser lead, and says so with each
    // line it writes since. Where z's line states the crew's stamps had set z's clock on as it gave that stamp (two
    // clocks ahead of z, minutes apart, may do that to a right clock), z's own clock leads a by that much less: set
    // on by 129 s, it leads a by nothing past the bound and says nothing of a's clock, and y's word alone moves
    // nothing; set on by 20 s, it leads a by 130 s still. A setting z stated with an earlier stamp says nothing of
    // its newest, nor does one in a line naming another writer. A stamp of a clock set on that lags a lags it, and
    // keeps it from being judged.
    struct Write {
        std::string name;
        double lead; // How far past a's clock the stamp lies as a reads it.
        std::string stated; // What the line states before its records.
    };
    struct Case {
        const char* what;
        std::vector<Write> writes;
        double setOn; // How far past its clock a stamps then.
    };
    const Write y { "y", 130, "" };
    for (const auto& [what, writes, setOn] : std::vector<Case> {
             { "z states no setting", { y, { "z", 150, "" } }, 130 },
             { "z states it was set on by 129 s", { y, { "z", 150, R"("n":129,)" } }, 0 },
             { "z states it was set on by 20 s", { y, { "z", 150, R"("n":20,)" } }, 130 },
             { "z stated a setting with an earlier stamp", { y, { "z", 100, R"("n":129,)" }, { "z", 150, "" } }, 130 },
             { "z states a setting in a line naming y its writer", { y, { "z", 150, R"("m":"y","n":129,)" } }, 130 },
             { "w, set on, runs with a", { y, { "z", 150, "" }, { "w", 0, R"("n":7200,)" } }, 0 },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        for (const auto& [name, lead, stated] : writes)
            if (stated.starts_with(R"("m":)"))
                append(name,
                    fmt::format(R"({{{}"r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50}},{:.6f},"{}"]}}}}]}})", stated,
                        identity, now + lead + 60, name));
            else
                moverSets(name, stated, 50, now + lead + 60);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_EQ(told("behind the other machines' clocks"), setOn > 0);
        EXPECT_NEAR(aSetsSqueeze(2.0), now + setOn, store::mirrorDriftBound / 2);
        auto journal = store::Journal::read(records / "a.journal", 0);
        ASSERT_FALSE(journal.isError());
        auto last = nlohmann::json::parse(journal.value().texts.back());
        if (setOn > 0)
            EXPECT_NEAR(last.value("n", 0.0), setOn, store::mirrorDriftBound / 2) << "a states its setting on";
        else
            EXPECT_FALSE(last.contains("n")) << "a states no setting on";
    }
}

TEST_F(ClockMovedByAnother, HandsOnNoLeadOfTheClocksThatSetItOnThroughItsJournalWrittenWhole)
{
    // Y and z lead a by two hours: a is set on by them, and edits the lens by that setting. B, a right clock new to
    // the crew, reads y's journal and a's, z's not come yet: y's lead alone moves nothing, and a's stamp leads b by
    // as much only as the crew set a on, which a's lines say, also once a's journal is written whole.
    for (bool writtenWhole : { false, true }) {
        SCOPED_TRACE(writtenWhole ? "a's journal written whole" : "a's journal as it wrote it");
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        removeStoreOf("b");
        bothWrite(50, 2 * 3600);
        ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
        aSetsSqueeze(2.0);
        if (writtenWhole) {
            const auto generation = store::Journal::identityOf(records / "a.journal");
            std::filesystem::resize_file(records / "a.journal", 0);
            a->container->importMirroredChanges();
            ASSERT_NE(store::Journal::identityOf(records / "a.journal"), generation) << "written whole";
        }
        std::filesystem::remove(records / "z.journal");
        notices.clear();
        auto b = machine("b", [this] { return now; });
        now += 60;
        b->container->importMirroredChanges();
        EXPECT_FALSE(told("behind the other machines' clocks")) << "b is not set on";
    }
}

TEST_F(ClockMovedByAnother, KeepsAcrossAStartHowFarTheCrewHadSetOnAClockThatLedIt)
{
    // Z, set on by 129 s as it gave its stamp, leads a by nothing of its own clock past the bound: y's word alone
    // moves nothing. A's program starts again, and y's next edit leads a by as much: z's lag, kept, is still of a
    // clock the crew set on, and a stays as it is.
    ASSERT_NO_FATAL_FAILURE(beginAnew());
    moverSets("y", "", 50, now + 130 + 60);
    moverSets("z", R"("n":129,)", 50, now + 150 + 60);
    now += 60;
    a->container->importMirroredChanges();
    ASSERT_FALSE(told("behind the other machines' clocks"));
    a.reset();
    start();
    now += 60;
    moverSets("y", "", 60, now + 130 + 60);
    now += 60;
    a->container->importMirroredChanges();
    EXPECT_FALSE(told("behind the other machines' clocks"));
    EXPECT_LT(aSetsSqueeze(2.0), now + 130 - store::mirrorDriftBound) << "not set on by y's lead";
}

TEST_F(ClockMovedByAnother, IsSetOnByTheStampsOfClocksThatAgreeThoughOneSendsAgainAChangeItMadeBefore)
{
    // Z's edit leads a by two hours, its squeeze set an hour before it; y's, read first, is an hour old, and the two
    // disagree: a is not judged. Then y's newest edit leads it by two hours too. Z's line read with it sends again
    // z's squeeze beside another's later word, a change z made before, no reading of z's clock since: z's lead stands,
    // the two agree, and a is set on by them. Where z states first that its user set its clock back by an hour, the
    // squeeze is stamped by z's clock as it runs since, leading a by an hour only, and a is judged by nothing. A later
    // edit of z's read twenty minutes on leads a by less, as does y's beside it: that is z's newest word, and the two
    // agree on it. A's program started again between the two passes knows as much of the stamp z's lead was read
    // from. So it is where z, put right by the crew's word hours before, had stood in for a stamp of its own from
    // ahead before it gave the edit that led: that says nothing of its clock since.
    struct Case {
        const char* what;
        bool setBack; // Whether z states its clock was set back before its second line.
        bool later; // Whether z's second line is a later edit, not its squeeze sent again.
        bool startedAgain; // Whether a's program starts again between the two passes.
        bool putRightBefore; // Whether z stood in for a stamp of its own from ahead hours before all this.
        bool setOn; // Whether a is told its clock runs behind.
    };
    for (const auto& [what, setBack, later, startedAgain, putRightBefore, setOn] : std::vector<Case> {
             { "a change sent again", false, false, false, false, true },
             { "a change stamped since its clock was set back", true, false, false, false, false },
             { "a later edit read late", false, true, false, false, true },
             { "a change sent again after a started again", false, false, true, false, true },
             { "a later edit read late after a started again", false, true, true, false, true },
             { "a change sent again, z put right before", false, false, false, true, true },
             { "a change sent again after a started again, z put right before", false, false, true, true, true },
             { "a change stamped since its clock was set back, z put right before", true, false, false, true, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double squeezed = now + 3600, edited = now + 2 * 3600;
        if (putRightBefore)
            append("z",
                fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":1.5}},{:.6f},"z"]}},)"
                            R"("w":{{"squeeze":{:.6f}}}}}]}})",
                    identity, now - 3 * 3600, now - 3 * 3600 + 600));
        append("y",
            fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40}},{:.6f},"y"]}}}}]}})", identity,
                now + 3600));
        append("z",
            fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"z"],)"
                        R"("mm":[{{"f":50}},{:.6f},"z"]}}}}]}})",
                identity, squeezed, edited));
        now += 60;
        a->container->importMirroredChanges();
        ASSERT_FALSE(told("This machine's clock runs")) << "stamps that disagree judge nothing";
        if (startedAgain) {
            a.reset();
            start();
        }
        now += later ? 1200 : 60;
        const double yLeads = later ? edited + 300 : now + 2 * 3600;
        append("y",
            fmt::format(
                R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":60}},{:.6f},"y"]}}}}]}})", identity, yLeads));
        if (setBack)
            append("z", fmt::format(R"({{"m":"z","r":[],"u":[{:.6f},3600]}})", edited));
        if (later)
            append("z",
                fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":70}},{:.6f},"z"]}}}}]}})",
                    identity, edited + 300));
        else
            append("z",
                fmt::format(
                    R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"z"]}},"t":[]}}]}})",
                    identity, squeezed));
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_EQ(told(" behind the other machines' clocks"), setOn);
        if (setOn) {
            // Set on by the lesser lead, a stamps as far past its clock as y's newest edit lay.
            EXPECT_NEAR(aSetsSqueeze(3.0), yLeads, 2 * store::mirrorDriftBound);
        }
    }
}

TEST_F(ClockMovedByAnother, IsSetOnByTheStampsOfTwoClocksThatAgreeThoughAThirdMachinesNewestStampIsOlder)
{
    // Y's and z's stamps lead a by two hours, agreeing. X's newest stamp, read with theirs, leads it by less: given
    // minutes before theirs (x stamped nothing since), it is no more than how far a runs behind, as any lead is, and
    // says nothing against the two that agree. A is set on by the lesser of theirs. A stamp of x's within the bound
    // of theirs agrees with them, and a sets on by the least; one that lags a is a right clock's beside two ahead,
    // and a is not judged.
    struct Case {
        const char* what;
        double xLead; // How far past a's clock x's newest stamp lies as a reads it.
        std::optional<double> setOn; // How far past its clock a stamps then; none: a is not told it runs behind.
    };
    for (const auto& [what, xLead, setOn] : std::vector<Case> {
             { "a stamp given five minutes before theirs", 2 * 3600 - 300, 2 * 3600 },
             { "a stamp given an hour before theirs", 3600, 2 * 3600 },
             { "a stamp within the bound of theirs", 2 * 3600 - 40, 2 * 3600 - 40 },
             { "a stamp that lags a", -30, std::nullopt },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        append("x", R"({"h":{"g":"78787878787878787878787878787878","m":"x","n":"x","b":0}})");
        append("x",
            fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"x"]}}}}]}})",
                identity, now + xLead + 60));
        bothWrite(50, 2 * 3600);
        EXPECT_EQ(told(" behind the other machines' clocks"), setOn.has_value());
        EXPECT_NEAR(aSetsSqueeze(3.0), now + setOn.value_or(0), store::mirrorDriftBound);
    }
}

TEST_F(ClockMovedByAnother, IsSetOnByTheStampsOfClocksThatAgreeThoughAMachinePutRightSendsAgainWhatItStoodInFor)
{
    // X ran an hour ahead and was put right: it stood in for its squeeze, stamped ahead, with a change an hour below
    // it, long before y's and z's newest stamps, and edited the focal length since by its clock as put right, five
    // minutes before them. Then it sends the lens's squeeze again, carrying what it stood in for as it did (as a
    // record is written anew once another's change to it is taken): that says nothing new of x's clock, its edit
    // between was of it as put right, and x's newest word leads a as theirs do, by five minutes less. Y's and z's
    // stamps, agreeing, set a on, whether a read x's first standing in with them or in the pass before. Where x
    // stands in anew, for its edit's stamp, with a change that lags a, its edit was of a clock ahead after all: x's
    // newest word lags a, and a is not judged.
    struct Case {
        const char* what;
        bool standsInAnew; // Whether x's last line stands in for its edit's stamp, not sends its squeeze again.
        bool sentAgain; // Whether x's last line is written at all.
        bool passBefore; // Whether a read x's first standing in in the pass before.
        bool setOn; // Whether a is told its clock runs behind.
    };
    for (const auto& [what, standsInAnew, sentAgain, passBefore, setOn] : std::vector<Case> {
             { "the squeeze sent again", false, true, false, true },
             { "the squeeze sent again, its standing in read in the pass before", false, true, true, true },
             { "nothing sent again", false, false, false, true },
             { "a standing in anew for its edit", true, true, false, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double ahead = now - 600, restated = ahead - 3600, edited = now + 2 * 3600 - 300;
        append("x", R"({"h":{"g":"78787878787878787878787878787878","m":"x","n":"x","b":0}})");
        auto squeezed = [&](double stamp, std::optional<double> over) {
            append("x",
                fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"x"]}}{}}}]}})",
                    identity, stamp, over ? fmt::format(R"(,"w":{{"squeeze":{:.6f}}})", *over) : ""));
        };
        squeezed(ahead, std::nullopt);
        squeezed(restated, ahead);
        if (passBefore) {
            now += 60;
            a->container->importMirroredChanges();
            ASSERT_FALSE(told("This machine's clock runs"));
        }
        append("x",
            fmt::format(
                R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":45}},{:.6f},"x"]}}}}]}})", identity, edited));
        if (standsInAnew)
            append("x",
                fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":45}},{:.6f},"x"]}},)"
                            R"("w":{{"mm":{:.6f}}}}}]}})",
                    identity, restated + 1, edited));
        else if (sentAgain)
            squeezed(restated, ahead);
        bothWrite(50, 2 * 3600);
        EXPECT_EQ(told(" behind the other machines' clocks"), setOn);
    }
}

TEST_F(ClockMovedByAnother, IsSetOnByTheStampsOfClocksThatAgreeThoughOneStoodInPastItsClockBeforeStatingItsSetting)
{
    // Y ran two hours more ahead and its user put it right: it stood in for its focal length and squeeze, stamped
    // ahead, with changes by its clock as put right, two hours past a's clock, and its journal (written whole) states
    // the setting after that line, naming the stamp stood in for. The change stood in with was made after the setting,
    // though it lies below the stamp named and before the line: y's newest word leads a as z's does, and a is set on by
    // them, though the standing in lies past a's clock. Where y's line stands in for nothing, its change is one it gave
    // before the setting, leading a by two hours less, and a is not judged.
    struct Case {
        const char* what;
        bool standsIn; // Whether y's line stands in for the stamp its setting names.
        bool setOn; // Whether a is told its clock runs behind.
    };
    for (const auto& [what, standsIn, setOn] : std::vector<Case> {
             { "y's change stands in for the stamp named", true, true },
             { "y's change stands in for nothing", false, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double given = now + 2 * 3600, ahead = given + 2 * 3600;
        append("y",
            fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50}},{:.6f},"y"],)"
                        R"("squeeze":[{{"f":2}},{:.6f},"y"]}}{}}}]}})",
                identity, given - 30, given,
                standsIn ? fmt::format(R"(,"w":{{"mm":{:.6f},"squeeze":{:.6f}}})", ahead, ahead - 10) : ""));
        append("y", fmt::format(R"({{"m":"y","r":[],"u":[{:.6f},{}]}})", ahead, 2 * 3600));
        moverSets("z", "", 50, given + 1);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_EQ(told(" behind the other machines' clocks"), setOn);
        // Read again with nothing new, y's change stays of its clock as put right: a stays set on by both.
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_NEAR(aSetsSqueeze(3.0), now + (setOn ? 2 * 3600 : 0), 2 * store::mirrorDriftBound);
    }
}

TEST_F(ClockMovedByAnother, StaysSetOnByTheStampsOfClocksThatAgreeThoughOneStoodInPastThemSinceItWasPutRight)
{
    // A gave its lens a stamp, then its user set its clock four hours back. Y ran two hours ahead and its user put it
    // right, stating the setting and naming its stamp from ahead; it stood in for that stamp with a change by its
    // clock as put right, then made another change, which names that stamp as the one it follows. Y's newest change
    // leads a as z's does: a is set on by them. Set on, a reads y's standing in within its bound, for a stamp past y's
    // newest: that newest change was made after y was put right (as it says), so y led a by no lead of its own clock,
    // and a stays set on, read again or not.
    ASSERT_NO_FATAL_FAILURE(beginAnewSetOnByItsUser());
    now += 60;
    aSetOn = -4 * 3600;
    const double ahead = now + 2 * 3600;
    append("y",
        fmt::format(
            R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50}},{:.6f},"y"]}}}}]}})", identity, ahead));
    append("y", fmt::format(R"({{"m":"y","r":[],"u":[{:.6f},{}]}})", ahead, 2 * 3600));
    append("y",
        fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50}},{:.6f},"y"]}},)"
                    R"("w":{{"mm":{:.6f}}}}}]}})",
            identity, now - 30, ahead));
    append("y",
        fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"y"]}},)"
                    R"("a":{{"squeeze":{:.6f}}}}}]}})",
            identity, now, ahead));
    moverSets("z", "", 50, now + 1);
    now += 60;
    a->container->importMirroredChanges();
    EXPECT_TRUE(told(" behind the other machines' clocks"));
    for (int read = 0; read < 2; ++read) {
        SCOPED_TRACE(read);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_NEAR(aSetsSqueeze(3.0 + read), now, 2 * store::mirrorDriftBound);
    }
}

TEST_F(ClockMovedByAnother, IsSetOnByTheLesserLeadOfTwoMachinesLaterStampsWhereThoseThatSetItOnSaidNothingSince)
{
    // Y's and z's stamps lead a by seventeen minutes, agreeing: a is set on by them (two clocks ahead may agree so,
    // each stamp read as late as it was). Twenty minutes later w's and v's stamps, given after theirs, lead a by
    // six minutes, agreeing, and y and z stamped nothing since: the crew's later word is that a runs six minutes
    // behind, and a stamps by that, not ten minutes past the crew's time. Where only w's stamp leads it so, or w's and
    // v's disagree, or theirs were given before y's and z's (read late), or y and z lead it as far again since, a
    // stays set on by seventeen minutes.
    struct Case {
        const char* what;
        double later; // How long after a was set on w and v stamp.
        std::vector<double> leads; // How far past a's clock w's and v's stamps lie, each, as a reads them.
        bool moversAgain; // Whether y and z lead a as far again after w and v.
        double setOn; // How far past its clock a stamps then.
    };
    const double ahead = 1030, lesser = 360;
    for (const auto& [what, later, leads, moversAgain, setOn] : std::vector<Case> {
             { "w and v agree on a lesser lead, later", 1200, { lesser, lesser + 20 }, false, lesser },
             { "w alone leads it less", 1200, { lesser }, false, ahead },
             { "w and v disagree", 1200, { lesser, lesser + 200 }, false, ahead },
             { "w's and v's stamps given before y's and z's", 60, { lesser, lesser + 20 }, false, ahead },
             { "y and z lead it as far again since", 1200, { lesser, lesser + 20 }, true, ahead },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        bothWrite(50, ahead + 60);
        ASSERT_TRUE(told("This machine's clock runs 17 min behind"));
        now += later;
        for (std::size_t at = 0; at < leads.size(); ++at)
            append(bounders[at],
                fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":{}}},{:.6f},"{}"]}}}}]}})",
                    bounders[at], identity, 40 + at, now + leads[at] + 60, bounders[at]));
        now += 60;
        a->container->importMirroredChanges();
        if (moversAgain) {
            now += 60;
            bothWrite(51, ahead + 60);
        }
        EXPECT_NEAR(aSetsSqueeze(2.0), now + setOn, 2 * store::mirrorDriftBound);
    }
}

TEST_F(ClockMovedByAnother, IsSetOnByTheStampsOfClocksThatAgreeThoughOneWasStatedAheadBeforeTheCrewPutItRight)
{
    // A runs two hours behind y and z. Y stated that a stamp z gave an hour before ran seven minutes ahead; z, put
    // right by the crew's word, stood in for that very stamp with a change stamped by the crew's time. To a, two
    // hours behind, that change lies past the bound till a is set on, and judged by a's clock as y's and z's newest
    // stamps, agreeing, set it on, it lies within it: y's word was of z's clock before, and a is set on by them and
    // told, whether it read the change in the pass before or with them. Where z stood in for none, or for an earlier
    // stamp than the one y named (another's edit may have won over the stamp it would stand in for), y's own stamps,
    // given since, leading a as far as z's show z runs ahead of y's clock no more: a is set on by them too, no
    // further than y's lead. Where w stated so of z's stamp, w's word stands (z's stamps may be of its clock ahead
    // yet, as y's), and a is not judged.
    struct Case {
        const char* what;
        std::optional<double> stoodFor; // How far past the stamp named is the one z stood in for; none: no such.
        bool passBefore; // Whether a read z's change in the pass before the one that reads the stamps that agree.
        bool startedAgain; // Whether a's program starts again after that pass.
        const char* stater; // Who stated z's stamp ran ahead.
        bool setOn; // Whether a is told its clock runs behind.
    };
    for (const auto& [what, stoodFor, passBefore, startedAgain, stater, setOn] : std::vector<Case> {
             { "the change read in the pass before", 0, true, false, "y", true },
             { "the change read before a's program started again", 0, true, true, "y", true },
             { "the change read with the stamps that agree", 0, false, false, "y", true },
             { "a change standing in for an earlier stamp", -600, true, false, "y", true },
             { "no change standing in", std::nullopt, true, false, "y", true },
             { "a change standing in for an earlier stamp, w stating", -600, true, false, "w", false },
             { "no change standing in, w stating", std::nullopt, true, false, "w", false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double named = now + 3600 + 420;
        append(stater, fmt::format(R"({{"k":{{"z":420}},"m":"{}","r":[],"s":{{"z":{:.6f}}}}})", stater, named));
        if (stoodFor)
            append("z",
                fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"z"]}},)"
                            R"("w":{{"squeeze":{:.6f}}}}}]}})",
                    identity, named - 720, named + *stoodFor));
        if (passBefore) {
            now += 60;
            a->container->importMirroredChanges();
            ASSERT_FALSE(told("This machine's clock runs"));
        }
        if (startedAgain) {
            a.reset();
            start();
        }
        bothWrite(50, 2 * 3600);
        EXPECT_EQ(told(" behind the other machines' clocks"), setOn);
    }
}

TEST_F(ClockMovedByAnother, IsSetOnByTheStampsOfTwoClocksThatAgreeBesideAThirdStatedAheadThatLeadsItAlike)
{
    // A runs two hours behind y and z. Y stated that a stamp w gave ran seven minutes ahead, and w stood in for none
    // since. Y's and z's newest stamps lead a alike; so does a stamp w gave minutes before them, further, within the
    // bound of theirs, or less (its clock ahead, it was given that much earlier). W's stamp speaks of w's clock
    // running ahead of y's, not of a's: y and z, neither stated ahead, agree without it, and a is set on by them and
    // told. Where w's stamp is one of the two that agree (z's leads a by nothing), or the statement is x's, whose
    // stamps lead a not at all (its clock may be right, and y's and z's ahead as w's is), a is not judged.
    struct Case {
        const char* what;
        double wLeads; // How far past y's stamp w's lies.
        std::optional<double> zLeads; // How far past y's stamp z's lies; none: z gives a stamp by a's clock.
        bool setOn; // Whether a is told its clock runs behind.
        const char* stating = "y"; // Who states w's clock runs ahead.
    };
    for (const auto& [what, wLeads, zLeads, setOn, stating] : std::vector<Case> {
             { "w's stamp leading further, within the bound", 32, 25, true },
             { "w's stamp leading between theirs", 12, 25, true },
             { "w's stamp leading less, within the bound", -20, 25, true },
             { "w's stamp leading further, past the bound", 400, 25, true },
             { "w's stamp agreeing with y's alone", 25, std::nullopt, false },
             { "x stating w runs ahead", 32, 25, false, "x" },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double named = now + 420;
        setsLens("w", "", "squeeze", 1.5, named);
        if (std::string(stating) == "x")
            append("x", R"({"h":{"g":"00000000000000000000000000000078","m":"x","n":"x","b":0}})");
        append(stating, fmt::format(R"({{"k":{{"w":420}},"m":"{}","r":[],"s":{{"w":{:.6f}}}}})", stating, named));
        const double ahead = 2 * 3600;
        setsLens("w", "", "squeeze", 2, now + ahead + wLeads);
        moverSets("y", "", 50, now + ahead);
        moverSets("z", "", 50, zLeads ? now + ahead + *zLeads : now);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_EQ(told(" behind the other machines' clocks"), setOn);
    }
}

TEST_F(ClockMovedByAnother, IsNotSetOnPastTheStaterByAMachinePutRightByLessThanItStillRunsAhead)
{
    // A runs two hours behind y. Y stated that a stamp z gave ran a hundred seconds ahead (measured late, less than
    // z's clock runs ahead); z, put right by that much, stood in for that very stamp. Then y edits by its clock, z by
    // its clock still four hundred seconds ahead, and w, whose clock runs ahead too, by as much: z's and w's stamps
    // agree and lead a further than y's by more than the bound. Y's own stamps show z runs ahead of them still: its
    // word stands, and a is set on by no more than y's lead, not past the true time by z's and w's.
    ASSERT_NO_FATAL_FAILURE(beginAnew());
    const double crew = now + 2 * 3600; // The crew's time, by y's clock.
    const double named = crew + 500;
    append("z",
        fmt::format(
            R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40}},{:.6f},"z"]}}}}]}})", identity, named));
    append("y", fmt::format(R"({{"k":{{"z":100}},"m":"y","r":[],"s":{{"z":{:.6f}}}}})", named));
    append("z",
        fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"z"]}},)"
                    R"("w":{{"squeeze":{:.6f}}}}}]}})",
            identity, named - 100, named));
    now += 60;
    a->container->importMirroredChanges();
    moverSets("y", "", 50, crew + 60);
    moverSets("z", "", 50, crew + 60 + 400);
    append("w",
        fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50}},{:.6f},"w"]}}}}]}})", identity,
            crew + 60 + 420));
    now += 60;
    a->container->importMirroredChanges();
    const double stamped = aSetsSqueeze(3);
    EXPECT_LE(stamped, now + 2 * 3600 + store::mirrorDriftBound) << "a stamps past the crew's time by z's and w's lead";
}

TEST_F(ClockMovedByAnother, IsSetOnByTheStampsOfClocksThatAgreeThoughOneJournalIsWrittenAnewHoldingTheOneThatLedIt)
{
    // Y's edit leads a by two hours, alone: a is not judged. Hours later y's journal is written anew, of a new
    // generation, holding the same edit (y stamped nothing since), and z's edit leads a by two hours: the stamp that
    // led a is read anew, no newer word of y's clock, so y's lead stands, the two agree, and a is set on by them. So
    // it is where a's program started again in between.
    for (bool startedAgain : { false, true }) {
        SCOPED_TRACE(startedAgain ? "started again" : "running on");
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double edited = now + 2 * 3600;
        const auto edit = [&](const char* name, double mm, double stamp) {
            return fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":{}}},{:.6f},"{}"]}}}}]}})",
                name, identity, mm, stamp, name);
        };
        append("y", edit("y", 40, edited));
        ASSERT_NO_FATAL_FAILURE(readsUnmoved(startedAgain));
        now += 3 * 3600;
        writeJournal("y.journal",
            { fmt::format(R"({{"h":{{"g":"{:032x}","m":"y","n":"y","b":0}}}})", 0x79f), edit("y", 40, edited) });
        append("z", edit("z", 50, now + 2 * 3600));
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_TRUE(told(" behind the other machines' clocks"));
    }
}

TEST_F(ClockMovedByAnother, IsSetOnByTheStampsOfClocksThatAgreeThoughOneWroteItsJournalWholeWithItsNewestEditFirst)
{
    // A runs two hours behind y and z. Y stated that a stamp z gave five hours before ran seven minutes ahead; z, put
    // right by the crew's word, stood in for that very stamp, and later made a lens of its own by the crew's time. Its
    // journal written whole holds a line an object in the objects' order: the new lens first, then the change standing
    // in. All of it was written at once by z's clock as put right, so z's new lens and y's newest edit, agreeing, set
    // a on, and a is told. Where z's journal is appended in that order, its new lens came before z was put right, of
    // its clock ahead, and gives no lag: z's newest word is the change standing in, which leads a by an hour only, and
    // a is not judged.
    for (bool whole : { true, false }) {
        SCOPED_TRACE(whole ? "written whole" : "appended");
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double named = now - 3 * 3600 + 420;
        append("y", fmt::format(R"({{"k":{{"z":420}},"m":"y","r":[],"s":{{"z":{:.6f}}}}})", named));
        const double made = now + 2 * 3600;
        const std::vector<std::string> lines {
            fmt::format(R"({{"m":"z","r":[{{"c":[{:.6f},"z"],"e":"Lens","f":{{"mm":[{{"f":50}},{:.6f},"z"]}},)"
                        R"("g":"{:032x}","t":[]}}]}})",
                made, made, 0x1e45),
            fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"z"]}},)"
                        R"("w":{{"squeeze":{:.6f}}}}}]}})",
                identity, named - 720, named),
        };
        std::uint64_t base = 0;
        for (const auto& line : lines)
            base += line.size() + 20;
        std::vector<std::string> journal { fmt::format(
            R"({{"h":{{"g":"{:032x}","m":"z","n":"z","b":{}}}}})", 0x7a01, whole ? base : 0) };
        journal.insert(journal.end(), lines.begin(), lines.end());
        writeJournal("z.journal", journal);
        moverSets("y", "", 50, made);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_EQ(told(" behind the other machines' clocks"), whole);
    }
}

TEST_F(ClockMovedByAnother, StaysSetOnByTheLagAsMovedThoughTheStampItWasReadFromComesAnewOfAMachineStatedAhead)
{
    // X stated that a stamp y gave an hour before ran seven minutes ahead; y, put right by the crew's word, stood in
    // for that very stamp. Y's and z's edits then lead a by two hours, agreeing: a is set on by them. A's user sets
    // a's clock back by an hour, and ten minutes later y's journal is written anew, holding the same edit (y stamped
    // nothing since): the stamp y's lag was read from, read anew, is no later word of y's clock, whatever x stated of
    // it, and y's lag stands as moved by the setting. Y and z agree still: a is told it runs three hours behind and
    // stamps by the crew's time, read after read, its program started again after the setting or not. So it is
    // where x stated nothing.
    struct Case {
        const char* what;
        bool stated; // Whether x stated y's stamp ran ahead.
        bool startedAgain; // Whether a's program starts again after its user sets its clock back.
    };
    for (const auto& [what, stated, startedAgain] : std::vector<Case> {
             { "x stated y ran ahead", true, false },
             { "so, a's program started again", true, true },
             { "none stated y ran ahead", false, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnewSetOnByItsUser());
        const double named = now + 3600 + 420;
        const auto standsIn
            = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"y"]}},)"
                          R"("w":{{"squeeze":{:.6f}}}}}]}})",
                identity, named - 720, named);
        if (stated) {
            append("x", R"({"h":{"g":"00000000000000000000000000000078","m":"x","n":"x","b":0}})");
            append("x", fmt::format(R"({{"k":{{"y":420}},"m":"x","r":[],"s":{{"y":{:.6f}}}}})", named));
        }
        append("y", standsIn);
        now += 60;
        a->container->importMirroredChanges();
        ASSERT_FALSE(told("This machine's clock runs"));
        const double edited = now + 2 * 3600;
        bothWrite(50, 2 * 3600);
        ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
        now += 60;
        aSetOn = -3600;
        const auto before = notices.size();
        a->container->importMirroredChanges();
        if (startedAgain) {
            a.reset();
            a = machine(
                "a", [this] { return now + aSetOn; }, [this] { return now - (1798000000 - 3600); });
        }
        now += 600;
        writeJournal("y.journal",
            { fmt::format(R"({{"h":{{"g":"{:032x}","m":"y","n":"y","b":0}}}})", 0x79f), standsIn,
                fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50}},{:.6f},"y"]}}}}]}})",
                    identity, edited) });
        for (int pass = 0; pass < 3; ++pass) {
            SCOPED_TRACE(pass);
            now += 60;
            a->container->importMirroredChanges();
            EXPECT_TRUE(told("This machine's clock runs 3 h behind", before));
            const double squeezed = aSetsSqueeze(3.0 + pass);
            EXPECT_NEAR(squeezed, now + 2 * 3600, 2 * store::mirrorDriftBound)
                << "stamped " << squeezed - now << " s ahead";
        }
    }
}

/// A crew whose store files can be made full, so that a pass's save fails and is rolled back.
struct ClockCrewWithAFullStore : ClockCrew {
    /// `maker` makes lenses enough that the store of a machine that takes them grows by many pages.
    void makeManyLenses(Machine& maker)
    {
        for (int i = 0; i < 300; ++i)
            test::addLens(maker.context(), fmt::format("many {:03} {}", i, std::string(200, 'x')), 20);
        ASSERT_FALSE(maker.context().save().isError());
    }
};

TEST_F(ClockCrewWithAFullStore, AStatementOfAPassNotSavedIsMadeByTheNextOneSaved)
{
    // B, its clock two hours ahead, makes many lenses; a's store is full as a reads them, and its pass is not saved.
    // Once a's store has room, a reads them again and states how far ahead they were.
    shareALens();
    ASSERT_NO_FATAL_FAILURE(makeManyLenses(*b));
    now += 60;
    a->container->limitFileSizeForTesting(1);
    a->container->importMirroredChanges();
    ASSERT_EQ(bytesOf("a.journal").find("\"k\""), std::string::npos) << "nothing of the pass is written";
    a->container->limitFileSizeForTesting(1 << 30);
    now += 10;
    a->container->importMirroredChanges();
    EXPECT_NE(bytesOf("a.journal").find("\"k\""), std::string::npos);
}

TEST_F(ClockCrewWithAFullStore, APassNotSavedLeavesTheUsersChangesAsTheyWereAndNothingMadeTwice)
{
    // A's user edits the shared lens and makes a lens of their own, not saved yet, as b makes many lenses and edits
    // another field of the shared one. A's store is full as a reads them: the pass is not saved, a's user is told, and
    // a shows the user's changes alone. Once there is room, the next pass makes each of b's lenses once and saves the
    // user's changes with it: every machine holds each lens once, with both edits.
    bAhead = 0;
    ASSERT_NO_FATAL_FAILURE(shareALens());
    const double squeeze = lens(*a, "shared")->real("squeeze");
    ASSERT_NO_FATAL_FAILURE(makeManyLenses(*b));
    lens(*b, "shared")->setValue("squeeze", squeeze + 0.5);
    ASSERT_FALSE(b->context().save().isError());
    now += 60;
    lens(*a, "shared")->setValue("mm", 85.0);
    test::addLens(a->context(), "mine", 24);
    int failed = 0;
    a->context().onSaveFailure = [&](const pf::Error&) { ++failed; };
    a->container->limitFileSizeForTesting(1);
    a->container->importMirroredChanges();
    EXPECT_GE(failed, 1) << "the user is told";
    EXPECT_TRUE(a->context().hasChanges());
    EXPECT_EQ(a->lenses().size(), 2u) << "the shared lens and the user's";
    ASSERT_TRUE(lens(*a, "shared") && lens(*a, "mine"));
    EXPECT_DOUBLE_EQ(lens(*a, "shared")->real("mm"), 85.0);
    EXPECT_DOUBLE_EQ(lens(*a, "shared")->real("squeeze"), squeeze) << "b's edit is not shown unsaved";

    a->container->limitFileSizeForTesting(1 << 30);
    now += 10;
    a->container->importMirroredChanges();
    EXPECT_FALSE(a->context().hasChanges());
    now += 1;
    importAll();
    for (auto* one : { a.get(), b.get(), c.get() }) {
        EXPECT_EQ(one->lenses().size(), 302u);
        ASSERT_TRUE(lens(*one, "shared") && lens(*one, "mine"));
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 85.0);
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("squeeze"), squeeze + 0.5);
    }
}

TEST_F(ClockCrewWithAFullStore, WhatAPassNotSavedStampedAgainIsStampedAgainByTheNextOneSaved)
{
    // B, its clock two hours ahead, edits the shared lens; a edits it by a right clock twenty seconds later, and c
    // makes many lenses. A and c hold b's edit and state how far ahead it was. B's store is full as b reads that and
    // finds its clock ahead: that pass is not saved. The next pass, saved, stamps b's edit again by the crew's time,
    // so a's later edit stands on every machine.
    ASSERT_NO_FATAL_FAILURE(shareALens());
    now += 10;
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 20;
    lens(*a, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(a->context().save().isError());
    ASSERT_NO_FATAL_FAILURE(makeManyLenses(*c));
    now += 1;
    importAAndC();
    now += 1;
    b->container->limitFileSizeForTesting(1);
    b->container->importMirroredChanges();
    ASSERT_GT(newestOwnStamp("b"), now + store::mirrorDriftBound) << "nothing of the pass is written";
    b->container->limitFileSizeForTesting(1 << 30);
    now += 10;
    b->container->importMirroredChanges();
    EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "what b stamped ahead is stamped again";
    now += 1;
    importAll();
    for (auto* one : { a.get(), b.get(), c.get() }) {
        EXPECT_EQ(one->lenses().size(), 301u) << "each of c's lenses once";
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 40.0) << "the later edit stands on every machine";
    }
}

/// Y and z move a's clock on by an hour and back at every import, y's journal some MiB long: what a reads for it. The
/// parameter: whether a's program is started again (killed) before a reading again that waits is due.
struct ClockMovedByALargeJournal : ClockMovedByAnother, ::testing::WithParamInterface<bool> {
    std::uint64_t large = 0; // The bytes of y's journal before the moves.
    void SetUp() override
    {
        ClockMovedByAnother::SetUp();
        begin(1);
        writeMuch(now - 86400);
        large = std::filesystem::file_size(records / "y.journal");
        a->container->importMirroredChanges();
        ASSERT_EQ(a->lenses().size(), 2u);
    }
    /// Sixty-four lines of a lens y makes, each naming it anew by a series of 64 KiB, stamped from `since` on.
    void writeMuch(double since)
    {
        for (int at = 0; at < 64; ++at)
            append("y",
                fmt::format(R"({{"m":"y","r":[{{"g":"{:032x}","e":"Lens","f":{{"series":["{}",{:.6f},"y"],)"
                            R"("mm":[{{"f":35.0}},{:.6f},"y"]}}}}]}})",
                    0xabc, std::string(64 << 10, char('a' + at % 26)), since + at, since + at));
    }
    /// The moves, one a minute (on, then back, and so on): the bytes a's imports read.
    long long movesRead(int moves)
    {
        long long before = bytesRead();
        for (int move = 0; move < moves; ++move)
            if (move % 2 == 0)
                bothWrite(50 + move, 3600);
            else
                bothWrite(50 + move, -2 * 3600, 4200);
        return bytesRead() - before;
    }
};

TEST_P(ClockMovedByALargeJournal, ReadsItAgainForCorrectionsNoMoreOftenThanForStartingOverHoweverOftenTheyCome)
{
    // Ten minutes of moves set a back five times: a reads y's journal again for the first at once, and for the rest
    // once ten minutes have passed since, not at each.
    long long read = movesRead(10);
    EXPECT_TRUE(told("This machine's clock runs 11 min ahead")) << "the moves set the clock back";
    EXPECT_LT(read, 2 * static_cast<long long>(large)) << read << " bytes read by ten imports, y's journal " << large;
    // Z writes a lens it made a day ago: the import that takes it leaves the reading again waiting.
    append("z",
        fmt::format(R"({{"m":"z","r":[{{"g":"{:032x}","e":"Lens","f":{{"series":["z's",{:.6f},"z"]}}}}]}})", 0xdef,
            now - 86400));
    a->container->importMirroredChanges();
    ASSERT_EQ(a->lenses().size(), 3u);
    // The reading again that waits is done when due, as the program is told to look again then; or at once by the
    // program started again, which keeps no time of the readings before.
    auto due = a->container->nextHeldDue();
    ASSERT_TRUE(due) << "the reading again that waits is due";
    if (GetParam()) {
        a.reset();
        start();
    } else {
        now += 2 * 3600; // Past it, and past what y and z stamped ahead.
    }
    long long before = bytesRead();
    a->container->importMirroredChanges();
    EXPECT_GE(bytesRead() - before, static_cast<long long>(large)) << "read again";
    if (!GetParam()) {
        EXPECT_EQ(a->container->nextHeldDue(), std::nullopt) << "nothing waits";
    }
    // Y writes twice as much as its journal held when it was read again: the next setting back reads it all again at
    // once.
    writeMuch(now - 3600);
    writeMuch(now - 3000);
    before = bytesRead();
    movesRead(2);
    EXPECT_GE(bytesRead() - before, 5 * static_cast<long long>(large)) << "what was newly written, then all of it";
}

INSTANTIATE_TEST_SUITE_P(StartedAgain, ClockMovedByALargeJournal, ::testing::Bool());

TEST_P(ClockMovedByALargeJournal, ReadsItFromItsStartForNewGenerationsNoMoreOftenThoughTheyMoveItsClockToo)
{
    // Y writes its journal anew, a new generation each time, while z and w move a's clock: the interval between
    // readings from the start is kept by a's own clock, which the moves do not set on or back.
    movers = { "z", "w" };
    append("w", R"({"h":{"g":"00000000000000000000000000000077","m":"w","n":"w","b":0}})");
    // The header written over in place (as long as the one begin wrote), so the test reads none of the journal.
    auto newGeneration = [&](int generation) {
        std::fstream out(records / "y.journal", std::ios::binary | std::ios::in | std::ios::out);
        out << store::Journal::frame(fmt::format(R"({{"h":{{"g":"{:032x}","m":"y","n":"y","b":0}}}})", generation));
    };
    if (GetParam()) {
        a.reset();
        start();
    }
    long long before = bytesRead();
    for (int move = 0; move < 10; ++move) {
        newGeneration(0x100 + move);
        if (move % 2 == 0)
            bothWrite(50 + move, 3600);
        else
            bothWrite(50 + move, -2 * 3600, 4200);
    }
    EXPECT_TRUE(told("This machine's clock runs")) << "the moves set the clock";
    long long read = bytesRead() - before;
    EXPECT_LT(read, 3 * static_cast<long long>(large)) << read << " bytes read by ten imports, y's journal " << large;
    // The newest generation waits to be read, and the program is told when.
    auto due = a->container->nextHeldDue();
    ASSERT_TRUE(due) << "the newest generation waits";
    now += 2 * 3600;
    before = bytesRead();
    a->container->importMirroredChanges();
    EXPECT_GE(bytesRead() - before, static_cast<long long>(large)) << "read from its start once its time came";
}

TEST_F(ClockCrew, TwoMachinesEachHoldingTheOthersEditOverItsOwnRestatementFallQuiet)
{
    // A, its clock an hour ahead, and b, two hours ahead, both edit the lens from ahead: a its series, then b its
    // series and focal length, then a its focal length. Told of their clocks by c and d, both stamp their edits
    // again in their order: b's series wins over a's restatement on a, a's focal length over b's on b, each below the
    // stamp from ahead the loser's restatement stood in for. Each then holds the other's edit; a record of the other
    // restating that very edit is no news, so neither answers the other's lines without end.
    shareALens();
    double aAhead = 3600;
    a = machine("a", [&] { return now + aAhead; });
    auto d = machine("d", [this] { return now; });
    auto importEvery = [&] {
        for (int round = 0; round < 2; ++round)
            for (auto* one : { a.get(), b.get(), c.get(), d.get() })
                one->container->importMirroredChanges();
    };
    importEvery();
    lens(*a, "shared")->setValue("series", std::string("A's"));
    ASSERT_FALSE(a->context().save().isError());
    now += 300;
    auto bsLens = lens(*b, "shared");
    bsLens->setValue("mm", 36.0);
    bsLens->setValue("series", std::string("B's"));
    ASSERT_FALSE(b->context().save().isError());
    now += 300;
    lens(*a, "A's")->setValue("mm", 40.0);
    ASSERT_FALSE(a->context().save().isError());
    for (int settling = 0; settling < 4; ++settling) {
        now += 30;
        importEvery();
    }
    std::map<std::string, std::uintmax_t> sizes;
    for (const char* name : { "a", "b", "c", "d" })
        sizes[name] = std::filesystem::file_size(records / (std::string(name) + ".journal"));
    for (int pass = 0; pass < 3; ++pass) {
        now += 30;
        importEvery();
        for (const auto& [name, size] : sizes)
            EXPECT_EQ(std::filesystem::file_size(records / (name + ".journal")), size)
                << name << "'s journal, pass " << pass;
    }
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" },
             std::pair { d.get(), "d" } }) {
        auto found = lens(*one, "B's");
        ASSERT_TRUE(found) << "b's series on " << name;
        EXPECT_DOUBLE_EQ(found->real("mm"), 40.0) << "a's focal length on " << name;
    }
}

TEST_F(Crew, AChangeHeldHereThatItsWriterNamesAgainWithoutWhatItWasMadeOverIsNoNewsToTellAgain)
{
    // Z makes two lenses and sets the focal length of each, stamped again below its stamp from ahead, made over a
    // change of y's (or over the stamps a restatement of y's stood in for); b takes them with what they were made
    // over. Z's later lines name those very changes again, as its later word on the field, leaving out what they were
    // made over. B holds each change as it was: nothing changes there, and b writes nothing, however often z's line
    // comes again (else each such line of z's, answered, would be answered again without end; two objects, so b's
    // answer is not the line its journal ends with).
    struct Case {
        const char* what;
        std::string over;
    };
    const std::vector<Case> cases { { "made over a change of y's", "y" },
        { "over the stamps y's restatement stood in for", store::FieldState::restatedChange("y") } };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(cases[c].what);
        const auto folder = home.path() / std::to_string(c) / "Synced";
        const auto records = folder / "iCloud.test.Lenses" / "Records";
        std::filesystem::create_directories(records);
        const double base = pf::nextChangeStamp();
        const std::vector<LensLines> lenses { { "00112233445566778899aabbccddee01", base },
            { "00112233445566778899aabbccddee02", base } };
        double now = base;
        Machine b(folder, home.path() / (std::to_string(c) + ".sqlite"), "b", [&] { return now; });
        auto zsEdits = [&](const std::string& extra) {
            std::string both;
            for (const auto& lines : lenses)
                both += fmt::format(R"({}{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"z"]}},"w":{{"mm":{}}}{}}})",
                    both.empty() ? "" : ",", lines.lensId, lines.at(500), lines.at(900), extra);
            return R"({"m":"z","r":[)" + both + "]}";
        };
        std::vector<std::string> z { lenses[0].made(), lenses[1].made(),
            zsEdits(fmt::format(R"(,"o":{{"mm":[{},"{}"]}})", lenses[0].at(400), cases[c].over)) };
        // Z's journal as it is now, and b's import of it half a minute on; then the bytes b's journal holds.
        auto importZ = [&] {
            std::ofstream out(records / "z.journal", std::ios::binary | std::ios::trunc);
            for (const auto& text : z)
                out << store::Journal::frame(text);
            out.close();
            now += 30;
            b.container->importMirroredChanges();
            b.container->flushMirroredChanges();
            std::error_code error;
            auto size = std::filesystem::file_size(records / "b.journal", error);
            return error ? 0 : size;
        };
        auto expectBothOf50 = [&] {
            auto held = b.lenses();
            ASSERT_EQ(held.size(), 2u);
            for (const auto& lens : held)
                EXPECT_DOUBLE_EQ(lens->real("mm"), 50.0);
        };
        importZ();
        ASSERT_NO_FATAL_FAILURE(expectBothOf50());
        z.push_back(zsEdits(""));
        const auto size = importZ();
        for (int pass = 0; pass < 3; ++pass) {
            z.push_back(zsEdits(""));
            EXPECT_EQ(importZ(), size) << "pass " << pass;
        }
        expectBothOf50();
    }
}

TEST_F(ClockCrew, AStampFromAheadItsWriterStampedAgainIsNoLaterWordWhoeverSendsItOn)
{
    shareALens();
    auto identity = identityOf("a", "Lens");
    // B, its clock two hours ahead, edits the lens twice; a machine that read b's journal between the two, and took
    // the first edit as it came due, sends it on in a record of its own. Before that record is read, a and c have
    // told b how far ahead it runs, and b has stamped its edits again.
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    double first = newestOwnStamp("b");
    now += 5;
    lens(*b, "shared")->setValue("mm", 37.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 1;
    importAll();
    importAll();
    EXPECT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    sendOnBs36(identity, first);
    now += 1;
    importAll();
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 37.0) << "on " << name;
}

TEST_F(ClockCrew, AStampFromAheadToldBackToItsWriterUndoesNoLaterEditThatWonOverItsRestatement)
{
    shareALens();
    auto identity = identityOf("a", "Lens");
    // B, its clock two hours ahead, edits the lens; told so, it stamps the edit again. A machine that took the edit
    // from ahead as it came due sends it on; a and c read that, then a edits the lens, before b's stamp from ahead
    // would come due. B reads a's edit and the record sent on in one pass.
    double ahead = bEdits36AheadAndIsTold();
    sendOnBs36(identity, ahead);
    now += 1;
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    now += 10;
    lens(*a, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    importAll();
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 40.0) << "on " << name;
}

TEST_F(ClockCrew, ADeletionTakenInThePlaceOfARestatementLeavesTheStampFromAheadItReplacedNoWordOfItsWriter)
{
    // B, its clock two hours ahead, edits a lens; a and c read it 50 minutes later, and b, told, is set back by less
    // than its lead. B deletes the other lens; c's user deletes it ten minutes later and a's user edits it ten minutes
    // after that, neither having read the others. A and c hold b's deletion and, b away, take it once due: it is
    // stamped past the edit, and they send it on. Back, b is told of its clock again and stamps the deletion again
    // before c's, taking c's in its place; the edit is newer than both, so the lens stands on every machine, though b
    // then reads its own stamp from ahead sent on.
    shareALens();
    ASSERT_FALSE(shareLens(*a, "a", "doomed").empty());
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    auto aAndC = [&] {
        for (int round = 0; round < 2; ++round)
            for (auto* one : { a.get(), c.get() })
                one->container->importMirroredChanges();
    };
    now += 3000;
    aAndC();
    now += 10;
    b->container->importMirroredChanges();
    ASSERT_TRUE(told("This machine's clock runs 70 min ahead of the other machines' clocks"));
    now += 10;
    b->context().deleteObject(lens(*b, "doomed"));
    ASSERT_FALSE(b->context().save().isError());
    now += 600;
    c->context().deleteObject(lens(*c, "doomed"));
    ASSERT_FALSE(c->context().save().isError());
    now += 600;
    lens(*a, "doomed")->setValue("mm", 60.0);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    aAndC();
    ASSERT_TRUE(lens(*a, "doomed") && lens(*c, "doomed")) << "the edit is newer than c's deletion; b's is held";
    now += 3600;
    aAndC();
    ASSERT_FALSE(lens(*a, "doomed") || lens(*c, "doomed")) << "b's deletion, due, is stamped past the edit";
    now += 1;
    importAll();
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        ASSERT_TRUE(lens(*one, "doomed")) << "on " << name;
        EXPECT_DOUBLE_EQ(lens(*one, "doomed")->real("mm"), 60.0) << "on " << name;
    }
}

/// What the crew has read of a's edit over b's restatement by the time b's stamp from ahead is sent on: everyone, b
/// among them; or c alone, a started again since.
enum class EditOverARestatementRead { byEveryone, byCAloneAStartedAgain };
struct StampSentOnOverAnEdit : ClockCrew, ::testing::WithParamInterface<EditOverARestatementRead> { };

TEST_P(StampSentOnOverAnEdit, AStampFromAheadSentOnAfterALaterEditWonOverItsRestatementNeverUndoesTheEdit)
{
    shareALens();
    auto identity = identityOf("a", "Lens");
    // B, its clock two hours ahead, edits the lens; told so, it stamps the edit again, and a edits the lens over the
    // restatement. Hours later, when b's stamp from ahead has come due, a machine that took it then (never having
    // heard of the restatement) sends it on, though a's edit lies after it in b's order. The edit was made over every
    // stamp the restatement stood in for: a and c keep it, b reading nothing more.
    double ahead = aEditsOverBsRestatement();
    if (GetParam() == EditOverARestatementRead::byEveryone) {
        importAll();
    } else {
        c->container->importMirroredChanges();
        a = machine("a", [this] { return now; });
    }
    now += 2 * 3600 + 100;
    sendOnBs36(identity, ahead);
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { c.get(), "c" } })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 40.0) << "on " << name << ", before b reads it";
    // B, reading it too, sends on what won over its restatement, with the stamp that stood in for.
    now += 1;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 40.0) << "on " << name;
}

INSTANTIATE_TEST_SUITE_P(Read, StampSentOnOverAnEdit,
    ::testing::Values(EditOverARestatementRead::byEveryone, EditOverARestatementRead::byCAloneAStartedAgain));

TEST_F(ClockCrew, ALaterEditHeldForAClockStillAheadIsTakenWhenDueAfterItsWritersRestatement)
{
    shareALens();
    // B, its clock two hours ahead, edits the lens; told so, it stamps the edit again. Its clock then runs an hour
    // further ahead, and its next edit, stamped an hour past the crew's time, waits on a and c until it comes due.
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 1;
    importAll();
    importAll();
    EXPECT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    bAhead = 3 * 3600;
    lens(*b, "shared")->setValue("mm", 38.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 1;
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    EXPECT_DOUBLE_EQ(lens(*a, "shared")->real("mm"), 36.0) << "held";
    now += 3600 + 120;
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { c.get(), "c" } })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 38.0) << "on " << name;
}

TEST_F(ClockCrew, AStampTakenBackByItsWriterInThePassThatReadsItSaysNothingOfItsClock)
{
    test::addLens(a->context(), "shared", 35);
    test::addLens(a->context(), "other", 50);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    importAll();
    // B edits with its clock two hours ahead; its user puts the clock right, and b's next save stamps again what it
    // stamped ahead, before anyone read it.
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 10;
    bAhead = 0;
    now += 10;
    lens(*b, "other")->setValue("mm", 51.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 10;
    importAll();
    // The others read both at once: they state nothing of b's clock, which is right, and b hears nothing of it.
    for (const char* name : { "a", "c" }) {
        auto journal = store::Journal::read(records / (std::string(name) + ".journal"), 0);
        ASSERT_FALSE(journal.isError());
        for (const auto& text : journal.value().texts)
            EXPECT_FALSE(nlohmann::json::parse(text).contains("k")) << name << " states: " << text;
    }
    EXPECT_FALSE(told("This machine's clock runs"));
    for (auto* one : { a.get(), b.get(), c.get() })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 36.0);
}

TEST_F(ClockCrew, ADeletionOrEditMadeOverAChangeHeldForAClockAheadIsTheLaterWordWhenThatComesDue)
{
    // B, whose clock runs two hours ahead, changes a lens and never hears how far: a holds its change, and its user
    // then deletes the lens (or edits the one b deleted). What a did stands on every machine, also once b's stamp
    // comes due; an edit made later elsewhere brings the deleted lens back with the crew's newest values. An edit
    // over b's deletion of a field b never set (a lens made without a maker, then given one) brings the lens back on
    // b too, which holds its own deletion and no state of the field.
    struct Case {
        const char* what;
        bool bDeletes;
        bool cEditsLater;
        bool stays;
        double mm;
        bool givesAMaker = false;
    };
    for (const auto& [what, bDeletes, cEditsLater, stays, mm, givesAMaker] : std::vector<Case> {
             { "a deletion made over b's edit", false, false, false, 0 },
             { "a deletion made over b's edit, then c's edit", false, true, true, 51 },
             { "an edit made over b's deletion", true, false, true, 52 },
             { "an edit of a field b never set, made over b's deletion", true, false, true, 35, true },
         }) {
        SCOPED_TRACE(what);
        auto series = std::string(what);
        test::addLens(a->context(), series, 35);
        ASSERT_FALSE(a->context().save().isError());
        now += 1;
        importAll();
        ASSERT_TRUE(lens(*b, series));
        if (bDeletes)
            b->context().deleteObject(lens(*b, series));
        else
            lens(*b, series)->setValue("mm", 51.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 30;
        EXPECT_FALSE(a->container->importMirroredChanges()) << "held, not applied";
        now += 100;
        if (bDeletes && givesAMaker)
            lens(*a, series)->setRelatedObject("maker", a->context().insertObject("Maker").value());
        else if (bDeletes)
            lens(*a, series)->setValue("mm", 52.0);
        else
            a->context().deleteObject(lens(*a, series));
        ASSERT_FALSE(a->context().save().isError());
        now += 1;
        b->container->importMirroredChanges();
        if (cEditsLater) {
            now += 200;
            lens(*c, series)->setValue("squeeze", 1.8);
            ASSERT_FALSE(c->context().save().isError());
            now += 1;
            a->container->importMirroredChanges();
            ASSERT_TRUE(lens(*a, series)) << "brought back where it was deleted";
        }
        now += 3 * 3600;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, series);
            EXPECT_EQ(found != nullptr, stays) << "on " << name;
            if (found && stays) {
                EXPECT_DOUBLE_EQ(found->real("mm"), mm) << "on " << name;
                EXPECT_EQ(found->relatedObject("maker") != nullptr, givesAMaker) << "on " << name;
            }
        }
        EXPECT_EQ(rowsIn("a", "orv_mirror_waiting"), 0);
    }
}

/// C makes a lens; b edits it by a clock two hours ahead (and is stopped, when `stopsB`); a holds the edit and its
/// user deletes the lens.
void ClockCrew::deleteOverBsHeldEdit(const std::string& series, bool stopsB)
{
    bAhead = 2 * 3600;
    test::addLens(c->context(), series, 35);
    ASSERT_FALSE(c->context().save().isError());
    now += 1;
    importAll();
    ASSERT_TRUE(lens(*b, series));
    lens(*b, series)->setValue("mm", 51.0);
    ASSERT_FALSE(b->context().save().isError());
    if (stopsB)
        b.reset();
    now += 30;
    EXPECT_FALSE(a->container->importMirroredChanges()) << "held, not applied";
    now += 100;
    a->context().deleteObject(lens(*a, series));
    ASSERT_FALSE(a->context().save().isError());
    now += 100;
}

TEST_F(ClockCrew, AnEditMadeWhereAWholeRecordIsHeldForAClockAheadIsTheLaterWordOnItsFields)
{
    // C makes a lens and b, its clock two hours ahead, edits it. A reads both at once, b's journal first: b's record
    // of a lens a does not hold yet is held whole, and the lens comes from c's. A's user then edits the same field.
    test::addLens(c->context(), "shared", 35);
    ASSERT_FALSE(c->context().save().isError());
    now += 1;
    b->container->importMirroredChanges();
    lens(*b, "shared")->setValue("mm", 36.0);
    lens(*b, "shared")->setValue("squeeze", 1.5);
    ASSERT_FALSE(b->context().save().isError());
    now += 1;
    a->container->importMirroredChanges();
    ASSERT_TRUE(lens(*a, "shared"));
    EXPECT_DOUBLE_EQ(lens(*a, "shared")->real("mm"), 35.0) << "b's edit held";
    now += 100;
    lens(*a, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(a->context().save().isError());
    // Once b's stamp comes due, a's edit stands on every machine, and b's edit of the other field is taken.
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 40.0) << "on " << name;
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("squeeze"), 1.5) << "on " << name;
    }
    EXPECT_EQ(rowsIn("a", "orv_mirror_waiting"), 0);
}

TEST_F(ClockCrew, ADeletionMadeOverAHeldChangeStandsWhenItsWritersClockIsPutRightBeforeReadingIt)
{
    // B edits a lens c made, by a clock two hours ahead; a holds the edit and its user deletes the lens. B's user
    // then puts b's clock right (or near) before b reads the deletion, b perhaps restarted: b stamps its edit again,
    // and the deletion, made over it, stands on every machine.
    struct Case {
        const char* what;
        double putRightTo;
        bool restarts;
    };
    for (const auto& [what, putRightTo, restarts] : std::vector<Case> {
             { "put right", 0, false },
             { "put right, restarted", 0, true },
             { "near, behind", -40, false },
             { "near, behind, restarted", -40, true },
             { "near, ahead", 40, false },
             { "near, ahead, restarted", 40, true },
         }) {
        SCOPED_TRACE(what);
        auto series = std::string(what);
        ASSERT_NO_FATAL_FAILURE(deleteOverBsHeldEdit(series, restarts));
        bAhead = putRightTo;
        if (restarts)
            b = machine("b", [this] { return now + bAhead; });
        now += 1;
        importAll();
        expectOnNoMachineHoursLater(series);
    }
}

TEST_F(ClockCrew, AnEditMadeAfterAClockIsPutRightIsANewWordOverADeletionMadeOverItsHeldChange)
{
    // B edits a lens by a clock two hours ahead; a holds the edit and its user deletes the lens. B's user puts b's
    // clock right, and later, before b reads the deletion, edits the lens again (perhaps after a restart). The
    // deletion stands over b's first edit, stamped again; b's later edit was made after the deletion and brings the
    // lens back on every machine, whether it changes the field b changed ahead (so that it stands in for that stamp)
    // or another.
    struct Case {
        const char* what;
        bool sameField;
        bool restarts;
    };
    for (const auto& [what, sameField, restarts] : std::vector<Case> {
             { "the same field", true, false },
             { "the same field, restarted", true, true },
             { "another field", false, false },
             { "another field, restarted", false, true },
         }) {
        SCOPED_TRACE(what);
        auto series = std::string(what);
        ASSERT_NO_FATAL_FAILURE(deleteOverBsHeldEdit(series, false));
        bAhead = 0;
        // B's clock is put right; it stamps again what it stamped ahead as it next saves (a change to another lens).
        test::addLens(b->context(), series + " (other)", 85);
        ASSERT_FALSE(b->context().save().isError());
        if (restarts) {
            b.reset();
            now += 10;
            b = machine("b", [this] { return now + bAhead; });
        }
        now += 100;
        ASSERT_TRUE(lens(*b, series)) << "b has not read the deletion yet";
        if (sameField)
            lens(*b, series)->setValue("mm", 60.0);
        else
            lens(*b, series)->setValue("squeeze", 1.5);
        ASSERT_FALSE(b->context().save().isError());
        now += 1;
        importAll();
        now += 3 * 3600;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, series);
            EXPECT_TRUE(found) << "b's later edit brings the lens back on " << name;
            if (!found)
                continue;
            EXPECT_DOUBLE_EQ(found->real("mm"), sameField ? 60.0 : 51.0) << "on " << name;
            EXPECT_DOUBLE_EQ(found->real("squeeze"), sameField ? 1.0 : 1.5) << "on " << name;
        }
    }
}

TEST_F(ClockCrew, AnEditMadeOverAWholeRecordHeldForAClockAheadIsTheLaterWord)
{
    // C makes a lens and goes away, and b edits it by a clock two hours ahead before a has heard of it: a reads b's
    // record first, of an object it does not hold, and holds it whole; c's record then makes the lens. A's user edits
    // the field b changed: a's edit, made after b's, stands on both machines once b's stamp comes due (nobody but a
    // tells b how far ahead it runs, so b's stamp stays).
    bAhead = 2 * 3600;
    test::addLens(c->context(), "shared", 35);
    ASSERT_FALSE(c->context().save().isError());
    c.reset();
    now += 1;
    b->container->importMirroredChanges();
    ASSERT_TRUE(lens(*b, "shared"));
    lens(*b, "shared")->setValue("mm", 51.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 30;
    a->container->importMirroredChanges();
    ASSERT_TRUE(lens(*a, "shared"));
    EXPECT_DOUBLE_EQ(lens(*a, "shared")->real("mm"), 35.0) << "b's edit held";
    now += 100;
    lens(*a, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(a->context().save().isError());
    for (double wait : { 1.0, 3 * 3600.0 }) {
        now += wait;
        for (int round = 0; round < 2; ++round)
            for (auto* one : { a.get(), b.get() })
                one->container->importMirroredChanges();
    }
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" } })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 40.0) << "on " << name;
}

TEST_F(ClockCrew, AnEditBehindOverARecordHeldWholeIsMadeOverWhatItsChangeOfTheFieldStoodOverByItsStampAlone)
{
    // Z made a lens long ago. Y sets its focal length to 40 mm, x to 50 mm soon after; y reads x's edit, which stands
    // over y's own by its stamp alone, and journals the focal length it then holds as it checks the lens. D, its clock
    // hours behind, does not hold the lens yet: it reads x's and y's journals first and holds each record whole (y's
    // later in place of its earlier), and z's journal then makes the lens. D's user sets the focal length to 80 mm,
    // over the held records. Y's 40 mm came before the 50 mm d's edit was made over, and stays below the edit on
    // every machine once x's stamp gives way to it, whether c read the crew's lines before d's edit or after it.
    const std::string identity(32, 'e');
    const double start = now;
    auto at = [&](double seconds) { return fmt::format("{:.6f}", start + seconds); };
    auto mm = [](double value, const std::string& stamp, const std::string& by) {
        return fmt::format(R"("mm":[{{"f":{:.1f}}},{},"{}"])", value, stamp, by);
    };
    const std::string kept = fmt::format(R"("series":["Kept",{0},"z"],"checked":[false,{0},"z"])", at(-30000));
    const std::vector<std::string> ofX { headerOf("x"),
        fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{{}}}}}]}})", identity, mm(50, at(-200), "x")) };
    const std::vector<std::string> ofY { headerOf("y"),
        fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{{}}}}}]}})", identity, mm(40, at(-300), "y")),
        fmt::format(
            R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"checked":[true,{},"y"],{}}},"b":{{"mm":{{"y":{}}}}}}}]}})",
            identity, at(-100), mm(50, at(-200), "x"), at(-300)) };
    const std::vector<std::string> ofZ { headerOf("z"),
        fmt::format(
            R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{{},{}}}}}]}})", identity, kept, mm(35, at(-30000), "z")) };
    for (const bool cReadsFirst : { false, true }) {
        SCOPED_TRACE(cReadsFirst ? "c reads the crew's lines before d's edit" : "c reads them after d's edit");
        ASSERT_NO_FATAL_FAILURE(startAnew());
        removeStoreOf("d");
        auto d = machine("d", [this] { return now - 20000; });
        writeJournal("x.journal", ofX);
        writeJournal("y.journal", ofY);
        d->container->importMirroredChanges();
        ASSERT_FALSE(lens(*d, "Kept")) << "held whole for later";
        now += 10;
        writeJournal("z.journal", ofZ);
        d->container->importMirroredChanges();
        ASSERT_TRUE(lens(*d, "Kept")) << "z's making is due";
        ASSERT_DOUBLE_EQ(lens(*d, "Kept")->real("mm"), 35.0);
        if (cReadsFirst) {
            c->container->importMirroredChanges();
            ASSERT_TRUE(lens(*c, "Kept"));
            ASSERT_DOUBLE_EQ(lens(*c, "Kept")->real("mm"), 50.0) << "x's edit stands over y's by its stamp";
        }
        now += 10;
        ASSERT_NO_FATAL_FAILURE(setFocalLength(*d, "Kept", 80.0));
        now += 10;
        importOn({ c.get(), d.get() });
        now += 25000;
        importOn({ c.get(), d.get() });
        for (auto [one, name] : { std::pair { c.get(), "c" }, std::pair { d.get(), "d" } }) {
            ASSERT_TRUE(lens(*one, "Kept")) << "on " << name;
            EXPECT_DOUBLE_EQ(lens(*one, "Kept")->real("mm"), 80.0) << "on " << name;
            EXPECT_TRUE(lens(*one, "Kept")->boolean("checked")) << "on " << name;
        }
    }
}

TEST_F(ClockCrew, ADeletedObjectBroughtBackByAStampFromAheadGoesAgainWhenThatGivesWayToAnOlderEdit)
{
    // B edits a lens by a clock two hours ahead; c holds the edit and its user edits the same field over it; a's user
    // then deletes the lens, having read neither. Once b's stamp is due its edit would bring the lens back where it
    // is read after the deletion, but c's edit, made over it and older than the deletion, replaces it: the deletion
    // stands on every machine, in whatever order each reads the three.
    shareALens();
    lens(*b, "shared")->setValue("mm", 51.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 30;
    EXPECT_FALSE(c->container->importMirroredChanges()) << "held, not applied";
    now += 30;
    lens(*c, "shared")->setValue("mm", 52.0);
    ASSERT_FALSE(c->context().save().isError());
    now += 30;
    a->context().deleteObject(lens(*a, "shared"));
    ASSERT_FALSE(a->context().save().isError());
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        EXPECT_EQ(lens(*one, "shared"), nullptr) << "on " << name;
}

TEST_F(ClockCrew, ALaterEditLosingToTheHeldEditADeletionWasMadeOverKeepsTheObjectEverywhere)
{
    // B edits a lens by a clock two hours ahead; a holds the edit and its user deletes the lens. C's user, having read
    // neither, then edits the same field: c's edit is newer than the deletion and made without it, so the lens stays,
    // with b's value once b's stamp is due, whether a machine read c's edit where the lens was deleted (a, which took
    // b's edit as it came due), where b's edit had won the field already (b) or before the deletion (c).
    ASSERT_NO_FATAL_FAILURE(deleteOverBsHeldEdit("shared", false));
    ASSERT_TRUE(lens(*c, "shared")) << "c has not read the deletion";
    lens(*c, "shared")->setValue("mm", 52.0);
    ASSERT_FALSE(c->context().save().isError());
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        ASSERT_TRUE(lens(*one, "shared")) << "on " << name;
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 51.0) << "on " << name;
    }
}

/// When b, whose edit a deleted over while holding it for b's clock two hours ahead, reads what c's user did after
/// (an edit of the same field, then the lens deleted), and whether the crew finds b's clock ahead.
struct LaterDeletionOrder {
    const char* what;
    bool foundAhead; // C reads b's edit while it is still ahead and states it, as a did: b stamps it again.
    bool deletionFirst; // B reads a's deletion before anything of c's.
    bool editFirst; // B reads c's edit before c's deletion.
    bool laterDeletionFirst; // B reads c's deletion before a's (the sync engine brings a's journal late).
};
void PrintTo(const LaterDeletionOrder& order, std::ostream* out)
{
    *out << order.what;
}
struct ALaterDeletionOverAnEditFromAhead : ClockCrew, ::testing::WithParamInterface<LaterDeletionOrder> { };

TEST_P(ALaterDeletionOverAnEditFromAhead, DeletesTheLensOnEveryMachine)
{
    // B edits a lens by a clock two hours ahead; a reads it an hour and a half later, holds it, and its user deletes
    // the lens. C's user, having read neither, edits the same field and then deletes the lens. On b, b's edit wins
    // its field by its stamp and c's edit, newer than a's deletion, keeps the lens from it; c's deletion, older than
    // b's stamp, takes the place of a's and so was made over b's edit too, as a and c hold it. Told it runs ahead, b
    // stamps its edit again after c's deletion, and the restatement is the edit a's deletion was made over: either
    // way c's deletion deletes the lens on b as on the others, whatever order b reads them in.
    const auto& order = GetParam();
    const std::string series = "doomed";
    bAhead = 0;
    ASSERT_FALSE(shareLens(*a, "a", series).empty());
    bAhead = 2 * 3600;
    lens(*b, series)->setValue("mm", 51.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 90 * 60;
    EXPECT_FALSE(a->container->importMirroredChanges()) << "held, not applied";
    now += 30;
    auto beforeTheDeletion = bytesOf("a.journal");
    a->context().deleteObject(lens(*a, series));
    ASSERT_FALSE(a->context().save().isError());
    auto withTheDeletion = bytesOf("a.journal");
    auto aJournalAs = [this](const std::string& bytes) {
        std::ofstream out(records / "a.journal", std::ios::binary | std::ios::trunc);
        out << bytes;
    };
    if (order.laterDeletionFirst)
        aJournalAs(beforeTheDeletion);
    if (order.deletionFirst) {
        b->container->importMirroredChanges();
        ASSERT_FALSE(lens(*b, series)) << "b's own edit was made over";
    }
    now += 30;
    lens(*c, series)->setValue("mm", 52.0);
    ASSERT_FALSE(c->context().save().isError());
    if (order.editFirst) {
        now += 5;
        b->container->importMirroredChanges();
        ASSERT_TRUE(lens(*b, series)) << "c's edit keeps the lens on b";
    }
    now += 30;
    c->context().deleteObject(lens(*c, series));
    ASSERT_FALSE(c->context().save().isError());
    if (order.laterDeletionFirst) {
        now += 5;
        b->container->importMirroredChanges();
        ASSERT_TRUE(lens(*b, series)) << "b's own edit keeps the lens from c's deletion alone";
        aJournalAs(withTheDeletion);
    }
    if (order.foundAhead) {
        now += 30;
        c->container->importMirroredChanges();
        now += 30;
        importAll();
        importAll();
    }
    EXPECT_EQ(told("This machine's clock runs"), order.foundAhead);
    expectOnNoMachineHoursLater(series);
}

INSTANTIATE_TEST_SUITE_P(ReadBy, ALaterDeletionOverAnEditFromAhead,
    ::testing::Values(LaterDeletionOrder { "found ahead, all read together", true, false, false, false },
        LaterDeletionOrder { "found ahead, the edit read first", true, false, true, false },
        LaterDeletionOrder { "found ahead, the later deletion read first", true, false, false, true },
        LaterDeletionOrder { "all read together", false, false, false, false },
        LaterDeletionOrder { "the first deletion read first", false, true, false, false },
        LaterDeletionOrder { "the edit read first", false, false, true, false },
        LaterDeletionOrder { "the edit and the later deletion read first", false, false, true, true },
        LaterDeletionOrder { "the later deletion read first", false, false, false, true }),
    [](const auto& info) {
        std::string name;
        for (const char* at = info.param.what; *at; ++at)
            if (std::isalnum(static_cast<unsigned char>(*at)))
                name += *at;
        return name;
    });

TEST_F(ClockCrew, AnEditLosingItsFieldByItsStampKeepsTheObjectFromADeletionMadeOverTheWinnerAcrossARestart)
{
    // As above, but b takes c's edit before it hears of the deletion (c's edit gives way there to b's own at once),
    // and b's program starts again between the two: what c's edit was newer than is judged by what b kept of it. B,
    // started again, judges its clock anew, and its value wins the field on every machine.
    ASSERT_NO_FATAL_FAILURE(deleteOverBsHeldEdit("shared", false));
    lens(*c, "shared")->setValue("mm", 52.0);
    ASSERT_FALSE(c->context().save().isError());
    now += 1;
    b->container->importMirroredChanges();
    ASSERT_TRUE(lens(*b, "shared")) << "c's edit is newer than the deletion";
    EXPECT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 51.0);
    b.reset();
    b = machine("b", [this] { return now + bAhead; });
    expectEverywhereHoursLater(51.0);
}

/// How a machine that never read c's edit comes to read the journals: it joins the crew only then, it read the
/// deletion and was away since, or (its copy of the folder synced so) it reads c's journal before the others.
enum class ReadsLate { joinsLate, away, readsCFirst };
struct JournalWrittenWhole : ClockCrew, ::testing::WithParamInterface<ReadsLate> { };

TEST_P(JournalWrittenWhole, AnEditLosingItsFieldByItsStampStillKeepsTheObjectFromADeletionMadeOverTheWinner)
{
    // As above, c's edit, newer than a's deletion and made without it, loses its field by its stamp to b's held edit
    // the deletion was made over. C's journal is then emptied and written whole, naming b's change alone for the
    // field. A machine that never read c's edit reads the journals as they are now: the lens stays there too, with
    // b's value, as on the others.
    const ReadsLate how = GetParam();
    ASSERT_NO_FATAL_FAILURE(deleteOverBsHeldEdit("shared", false));
    std::unique_ptr<Machine> late;
    auto open = [&] { late = machine("d", [this] { return now; }); };
    if (how == ReadsLate::away) {
        open();
        late->container->importMirroredChanges();
        ASSERT_FALSE(lens(*late, "shared")) << "deleted there";
    }
    ASSERT_TRUE(lens(*c, "shared")) << "c has not read the deletion";
    lens(*c, "shared")->setValue("mm", 52.0);
    ASSERT_FALSE(c->context().save().isError());
    now += 3 * 3600;
    importAll();
    writeJournal("c.journal", {});
    now += 1;
    importAll();
    ASSERT_NE(bytesOf("c.journal").find("shared"), std::string::npos) << "written whole again";
    now += 1;
    if (how == ReadsLate::readsCFirst) {
        // A folder of its own, where c's journal comes before the others'.
        auto own = home.path() / "d" / "Synced";
        auto ownRecords = own / "iCloud.test.Lenses" / "Records";
        std::filesystem::create_directories(ownRecords);
        std::filesystem::copy_file(records / "c.journal", ownRecords / "c.journal");
        late = std::make_unique<Machine>(own, home.path() / "d" / "store.sqlite", "d", [this] { return now; });
        late->container->importMirroredChanges();
        for (const auto* other : { "a.journal", "b.journal" })
            std::filesystem::copy_file(records / other, ownRecords / other);
    } else if (how == ReadsLate::joinsLate) {
        open();
    }
    for (int round = 0; round < 2; ++round) {
        late->container->importMirroredChanges();
        importAll();
    }
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" },
             std::pair { late.get(), "d" } }) {
        auto found = lens(*one, "shared");
        EXPECT_TRUE(found) << "on " << name;
        if (found) {
            EXPECT_DOUBLE_EQ(found->real("mm"), 51.0) << "on " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Order, JournalWrittenWhole, ::testing::Values(ReadsLate::joinsLate, ReadsLate::away, ReadsLate::readsCFirst));

TEST_F(ClockCrew, AForgedRecordOfChangesStoodOverStampedAheadKeepsNoObjectFromADeletion)
{
    // Z writes a record of the shared lens whose focal length, stamped now, says it won by its stamp alone over
    // changes stamped past the clocks' bound: an hour on, a thousand years on. A's user then deletes the lens. A
    // forged edit stamped so far ahead would wait for its time; what the record says it stood over is no change the
    // crew holds, and the lens goes on every machine, hours later too.
    bAhead = 0;
    ASSERT_NO_FATAL_FAILURE(shareALens());
    auto identity = identityOf("a", "Lens");
    writeJournal("z.journal",
        { headerOf("z"),
            fmt::format(
                R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{:.6f},"z"]}},"b":{{"mm":{{"x":{:.6f},"y":{:.6f}}}}}}}]}})",
                identity, now, now + 3600, now + 365e3 * 86400) });
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        ASSERT_TRUE(lens(*one, "shared")) << "on " << name;
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 40.0) << "on " << name;
    }
    now += 10;
    a->context().deleteObject(lens(*a, "shared"));
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        EXPECT_EQ(lens(*one, "shared"), nullptr) << "on " << name;
    ASSERT_NO_FATAL_FAILURE(expectOnNoMachineHoursLater("shared"));
}

TEST_F(ClockCrew, AnEditAndADeletionStampedAheadAreStampedAgainInTheirOrderByTheImportThatFindsTheClockPutRight)
{
    // A edits the shared lens by a clock that is right. B, its clock two hours ahead, has not read that: it edits
    // another field of the lens and then deletes it. B's user puts the clock right, and b's next import, which reads
    // a's edit of the deleted lens, is where b stamps both its changes again. The deletion, made last in true time,
    // stays after b's own edit there too, so the lens is gone on every machine, also once b's first stamps are due.
    ASSERT_NO_FATAL_FAILURE(shareALens());
    now += 60;
    lens(*a, "shared")->setValue("squeeze", 2.0);
    ASSERT_FALSE(a->context().save().isError());
    now += 60;
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 60;
    b->context().deleteObject(lens(*b, "shared"));
    ASSERT_FALSE(b->context().save().isError());
    now += 60;
    bAhead = 0;
    now += 10;
    b->container->importMirroredChanges();
    EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "what b stamped ahead is stamped again";
    EXPECT_EQ(lens(*b, "shared"), nullptr);
    now += 1;
    importAll();
    ASSERT_NO_FATAL_FAILURE(expectOnNoMachineHoursLater("shared"));
}

TEST_F(ClockCrew, AnEditPassedOverForAStampFromAheadIsJudgedAgainThoughTheProgramIsKilledBeforeItsNextImport)
{
    // B, its clock two hours ahead, edits the shared lens and then, later, another lens. C, having read neither,
    // edits the shared lens after b did, by a clock that is right. B's user puts the clock right; b's next import reads
    // c's edit, passes it over for b's stamp from ahead, and stamps b's edits again by the time since the later one,
    // which leaves b's first edit before c's. B's program is killed before another import: started again, it judges
    // c's edit again as the others do, and every machine holds c's value.
    ASSERT_NO_FATAL_FAILURE(shareALens());
    test::addLens(a->context(), "other", 50);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    importAll();
    ASSERT_TRUE(lens(*b, "other"));
    now += 60;
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 500;
    lens(*c, "shared")->setValue("mm", 37.0);
    ASSERT_FALSE(c->context().save().isError());
    now += 500;
    lens(*b, "other")->setValue("mm", 51.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 100;
    bAhead = 0;
    b->container->importMirroredChanges();
    EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "what b stamped ahead is stamped again";
    b.reset();
    b = machine("b", [this] { return now + bAhead; });
    expectEverywhereHoursLater(37.0);
}

TEST_F(ClockCrew, AnEditMadeOverAHeldDeletionKeepsTheObjectThoughAnothersLaterEditWinsItsField)
{
    // B deletes a lens by a clock two hours ahead. Y holds the deletion and edits the lens over it; x, having read
    // neither, edits the same field later, though still before the deletion's stamp. B reads both edits where the lens
    // is deleted, in either order: x's wins the field and keeps what y's was made over, as it does where the lens
    // still stands, so y's edit brings the lens back with x's value.
    struct Case {
        const char* what;
        bool xFirst;
    };
    for (const auto& [what, xFirst] : std::vector<Case> {
             { "x's edit read first", true },
             { "y's edit read first", false },
         }) {
        SCOPED_TRACE(what);
        auto series = std::string(what);
        auto [identity, deleted] = lensBDeletes(series);
        ASSERT_FALSE(identity.empty());
        auto edit = [&](const std::string& machine, int mm, double stamp, const std::string& over) {
            writeJournal(machine + ".journal",
                { headerOf(machine),
                    fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{},{:.6f},"{}"]}}{}}}]}})",
                        machine, identity, mm, stamp, machine, over) });
        };
        auto overDeletion = fmt::format(R"(,"o":{{"mm":[{:.6f},"b"]}})", deleted);
        for (bool x : { xFirst, !xFirst }) {
            if (x)
                edit("x", 52, now + 90, "");
            else
                edit("y", 51, now + 60, overDeletion);
            b->container->importMirroredChanges();
        }
        auto found = lens(*b, series);
        ASSERT_TRUE(found) << "y's edit brings the lens back on b";
        EXPECT_DOUBLE_EQ(found->real("mm"), 52.0);
        now += 100;
        importAll();
        now += 3 * 3600;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto kept = lens(*one, series);
            EXPECT_TRUE(kept) << "on " << name;
            if (kept) {
                EXPECT_DOUBLE_EQ(kept->real("mm"), 52.0) << "on " << name;
            }
        }
        std::filesystem::remove(records / "x.journal");
        std::filesystem::remove(records / "y.journal");
    }
}

TEST_F(Crew, AnEditMadeOverAHeldDeletionIsTheLaterWordOverTheFieldsChangeItCarriesOnceDue)
{
    // Z makes a lens and y renames its series. Z's user sets its clock hours ahead and z changes the focal length; the
    // user sets the clock right again, saves another lens, and z stamps its change again. Y, not having read it,
    // deletes the lens after that; z takes the deletion and writes its journal whole, the deletion's record keeping
    // the lens's fields, z's change among them. D, its clock behind, reads z's journal before y's (first while all of
    // it is ahead, or first once y's rename is due): the deletion z sends on waits whole with z's change, the lens
    // not being here yet, and then the lens comes by y's record. D's user changes the focal length. The edit was made
    // over the field's change the held deletion carries, as over one held by itself: z, reading it, keeps d's focal
    // length, and so does every machine, once d's clock comes to z's change too.
    struct Case {
        const char* what;
        bool firstAhead;
    };
    for (const auto& [what, firstAhead] : std::vector<Case> {
             { "d reads first while all is ahead", true },
             { "d reads first once y's rename is due", false },
         }) {
        SCOPED_TRACE(what);
        double now = 1798000000; // The true time.
        double zAhead = 0;
        double dBehind = 2500;
        const std::string zName = fmt::format("{:032x}", 0x5a), yName = fmt::format("{:032x}", 0x79),
                          dName = fmt::format("{:032x}", 0x64), cName = fmt::format("{:032x}", 0x63);
        std::filesystem::remove_all(records);
        std::filesystem::create_directories(records);
        for (const auto& name : { zName, yName, dName, cName })
            removeStoreOf(name);
        auto lensOf = [](Machine& one, const std::string& series) -> std::shared_ptr<store::Object> {
            for (auto& lens : one.lenses())
                if (lens->string("series") == series)
                    return lens;
            return nullptr;
        };
        auto z = machine(zName, [&] { return now + zAhead; });
        auto y = machine(yName, [&] { return now; });
        test::addLens(z->context(), "Kept", 35);
        ASSERT_FALSE(z->context().save().isError());
        now += 10;
        y->container->importMirroredChanges();
        auto d = machine(dName, [&] { return now - dBehind; });
        if (firstAhead) {
            d->container->importMirroredChanges();
            EXPECT_FALSE(d->onlyLens()) << "d holds the lens whole for later";
        }
        now += 6000;
        ASSERT_TRUE(lensOf(*y, "Kept"));
        lensOf(*y, "Kept")->setValue("series", std::string("Renamed"));
        ASSERT_FALSE(y->context().save().isError());
        now += 10;
        z->container->importMirroredChanges();
        now += 1000;
        zAhead = 20000;
        ASSERT_TRUE(lensOf(*z, "Renamed"));
        lensOf(*z, "Renamed")->setValue("mm", 50.0);
        ASSERT_FALSE(z->context().save().isError());
        now += 10;
        zAhead = 0;
        test::addLens(z->context(), "other", 50);
        ASSERT_FALSE(z->context().save().isError());
        z->container->importMirroredChanges();
        now += 1;
        z->container->importMirroredChanges();
        now += 2000;
        y->context().deleteObject(lensOf(*y, "Renamed"));
        ASSERT_FALSE(y->context().save().isError());
        now += 10;
        z->container->importMirroredChanges();
        EXPECT_FALSE(lensOf(*z, "Renamed")) << "z takes y's deletion";
        // Z's journal is emptied and z writes it whole: the deletion's record keeps the lens's last fields beside it.
        std::filesystem::resize_file(records / (zName + ".journal"), 0);
        z->container->importMirroredChanges();
        now += 10;
        d->container->importMirroredChanges();
        auto shown = lensOf(*d, "Renamed");
        ASSERT_TRUE(shown) << "the lens comes by y's record, the rest held";
        EXPECT_DOUBLE_EQ(shown->real("mm"), 35.0);
        shown->setValue("mm", 85.0);
        ASSERT_FALSE(d->context().save().isError());
        auto c = machine(cName, [&] { return now; });
        auto importEach = [&] {
            for (int round = 0; round < 3; ++round) {
                now += 30;
                for (auto* one : { z.get(), y.get(), d.get(), c.get() })
                    one->container->importMirroredChanges();
            }
        };
        importEach();
        dBehind = 0;
        now += 30000;
        importEach();
        for (auto [one, name] : { std::pair { z.get(), "z" }, std::pair { y.get(), "y" }, std::pair { d.get(), "d" },
                 std::pair { c.get(), "c" } }) {
            auto kept = lensOf(*one, "Renamed");
            EXPECT_TRUE(kept) << "d's edit keeps the lens on " << name;
            if (kept) {
                EXPECT_DOUBLE_EQ(kept->real("mm"), 85.0) << "on " << name;
            }
        }
    }
}

TEST_F(ClockCrew, AnEarlierDeletionDeletesAnObjectThatStandsForAnEditMadeOverALaterHeldDeletion)
{
    // B deletes a lens by a clock two hours ahead. Y holds the deletion and edits the lens over it; x, having read
    // neither, deletes the lens after y's edit, though before the stamp of b's deletion. B, told of its clock by no one
    // yet, keeps its own deletion beside the lens y's edit brought back, and reads x's deletion after the edit. A and c
    // read y's edit and x's deletion while b's is held, or once it came due and deleted the lens: either way the lens
    // goes everywhere.
    struct Case {
        const char* what;
        bool readWhileHeld;
    };
    for (const auto& [what, readWhileHeld] : std::vector<Case> {
             { "a and c read them while b's deletion is held", true },
             { "a and c read them after b's deletion", false },
         }) {
        SCOPED_TRACE(what);
        auto series = std::string(what);
        auto [identity, deleted] = lensBDeletes(series);
        ASSERT_FALSE(identity.empty());
        writeJournal("y.journal",
            { headerOf("y"),
                fmt::format(
                    R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[51,{:.6f},"y"]}},"o":{{"mm":[{:.6f},"b"]}}}}]}})",
                    identity, now + 60, deleted) });
        now += 70;
        b->container->importMirroredChanges();
        ASSERT_TRUE(lens(*b, series)) << "y's edit brings the lens back on b";
        writeJournal("x.journal",
            { headerOf("x"),
                fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","x":[{:.6f},"x"]}}]}})", identity, now + 20) });
        now += 30;
        b->container->importMirroredChanges();
        EXPECT_EQ(lens(*b, series), nullptr) << "x's deletion came after y's edit";
        if (readWhileHeld) {
            now += 1;
            importAll();
        }
        expectOnNoMachineHoursLater(series);
        std::filesystem::remove(records / "x.journal");
        std::filesystem::remove(records / "y.journal");
        bAhead = 2 * 3600;
    }
}

TEST_F(ClockCrew, AnEarlierDeletionKeptBesideADeletionHeldForAClockAheadDeletesOnceItIsDue)
{
    // W deletes a lens z made by a clock two hours ahead; y, its clock as far ahead, took that deletion beside an
    // earlier one of its own (due already, or in an hour), and its journal written whole names both. X's user edited
    // the lens over w's deletion, held where x made the edit, before both by the stamps. C reads x's edit first, a
    // the journals all at once: y's deletion, newer than the edit and made over nothing, deletes the lens on both as
    // soon as it is due, held with w's until then.
    struct Case {
        const char* what;
        double keptAt;
    };
    int series = 0;
    for (const auto& [what, keptAt] : std::vector<Case> { { "due already", -50 }, { "due in an hour", 3600 } }) {
        SCOPED_TRACE(what);
        const std::string id = fmt::format("00112233445566778899aabbccddee4{}", ++series);
        const auto made = line(record(id, "Lens",
            field("series", nlohmann::json(what).dump(), fmt::format("{:.6f}", now - 100)) + ","
                + field("mm", R"({"f":35.0})", fmt::format("{:.6f}", now - 100))));
        writeJournal("z.journal", { made });
        writeJournal("x.journal",
            { fmt::format(
                R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{:.6f},"x"]}},"o":{{"mm":[{:.6f},"w"]}}}}]}})",
                id, now - 60, now + 7200) });
        c->container->importMirroredChanges();
        ASSERT_TRUE(lens(*c, what));
        writeJournal("y.journal",
            { fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","x":[{:.6f},"w"],"p":[{:.6f},"y"]}}]}})", id,
                now + 7200, now + keptAt) });
        now += 1;
        for (auto* one : { a.get(), c.get() }) {
            one->container->importMirroredChanges();
            EXPECT_EQ(lens(*one, what) == nullptr, keptAt < 0);
        }
        now += 3 * 3600;
        for (auto* one : { a.get(), c.get() }) {
            one->container->importMirroredChanges();
            EXPECT_FALSE(lens(*one, what));
        }
        for (const auto* journal : { "z.journal", "x.journal", "y.journal" })
            std::filesystem::remove(records / journal);
    }
}

TEST_F(ClockCrew, AnEarlierDeletionKeptBesideALaterOneDeletesTheObjectOnceAnEditMadeOverThatIsStampedAgainBelowIt)
{
    // W deletes a lens z made, by a clock two hours ahead; x, its clock right, deletes it after that by the true time,
    // before it by the stamps. Y's user, its clock right, having read w's deletion held and not x's, edits the lens
    // over w's deletion after x deleted it, and then sets y's clock hours behind: y stamps the edit again below x's
    // deletion, which the edit was not made over. Stamped so, the edit comes before x's deletion, and the lens goes
    // wherever c reads the restatement: also where it keeps x's deletion beside w's, the edit having brought the lens
    // back first.
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> passes; // The lines each pass finds first: "x", "w", "y" or "y again".
    };
    int series = 0;
    for (const auto& [what, passes] : std::vector<Case> {
             { "each read in a pass of its own", { { "x" }, { "w" }, { "y" }, { "y again" } } },
             { "w's deletion read before x's", { { "w" }, { "x" }, { "y" }, { "y again" } } },
             { "the deletions and the edit read in one pass", { { "x", "w", "y" }, { "y again" } } },
             { "x's deletion read after the restatement", { { "w" }, { "y" }, { "y again" }, { "x" } } },
             { "all read in one pass", { { "x", "w", "y", "y again" } } },
         }) {
        SCOPED_TRACE(what);
        const std::string id = fmt::format("00112233445566778899aabbccddef5{}", ++series);
        const double start = now;
        std::map<std::string, std::pair<std::string, std::string>> lineOf {
            { "x",
                { "x.journal",
                    fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","x":[{:.6f},"x"]}}]}})", id, start - 3000) } },
            { "w",
                { "w.journal",
                    fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","x":[{:.6f},"w"]}}]}})", id, start - 1000) } },
            { "y",
                { "y.journal",
                    fmt::format(
                        R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":51.0}},{:.6f},"y"]}},"o":{{"mm":[{:.6f},"w"]}},"v":{{"mm":{{"z":{:.6f}}}}}}}]}})",
                        id, start - 2000, start - 1000, start - 5000) } },
            { "y again",
                { "y.journal",
                    fmt::format(
                        R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":51.0}},{:.6f},"y"]}},"o":{{"mm":[{:.6f},"w"]}},"v":{{"mm":{{"z":{:.6f},"=z":{:.6f}}}}},"w":{{"mm":{:.6f}}}}}]}})",
                        id, start - 30000, start - 1000, start - 5000, start - 5000, start - 2000) } },
        };
        std::map<std::string, std::vector<std::string>> journals {
            { "x.journal", { headerOf("x") } },
            { "w.journal", { headerOf("w") } },
            { "y.journal", { headerOf("y") } },
        };
        writeJournal("z.journal",
            { line(record(id, "Lens",
                field("series", nlohmann::json(what).dump(), fmt::format("{:.6f}", start - 5000)) + ","
                    + field("mm", R"({"f":35.0})", fmt::format("{:.6f}", start - 5000)))) });
        c->container->importMirroredChanges();
        ASSERT_TRUE(lens(*c, what));
        std::set<std::string> read;
        for (const auto& pass : passes) {
            for (const auto& one : pass) {
                const auto& [journal, text] = lineOf.at(one);
                journals[journal].push_back(text);
                writeJournal(journal, journals[journal]);
                read.insert(one);
            }
            now += 10;
            c->container->importMirroredChanges();
            if (read.contains("y") && !read.contains("y again")) {
                EXPECT_TRUE(lens(*c, what)) << "y's edit, made over w's deletion, is newer than x's";
            }
        }
        EXPECT_EQ(lens(*c, what), nullptr) << "x's deletion is newer than y's edit stamped again";
        now += 3 * 3600;
        c->container->importMirroredChanges();
        EXPECT_EQ(lens(*c, what), nullptr) << "hours later";
        for (const auto* journal : { "z.journal", "x.journal", "w.journal", "y.journal" })
            std::filesystem::remove(records / journal);
    }
}

/// How the machine whose clock runs ahead reads a later edit and a deletion made over its own held deletion: both in
/// one pass (the edit first), the edit in a pass before the deletion (started again between them, or not), or the
/// deletion first.
enum class ReadsEditAndDeletion { inOnePass, editFirst, editFirstStartedAgain, deletionFirst };
/// With whether its deletion is read only minutes before it comes due, so that what the others state of its clock
/// sets it back by minutes, not by how far it runs ahead.
struct DeletionOverAHeldDeletion : ClockCrew, ::testing::WithParamInterface<std::tuple<ReadsEditAndDeletion, bool>> { };

TEST_P(DeletionOverAHeldDeletion, ALaterEditKeepsTheObjectOnTheMachineWhoseDeletionWasHeldToo)
{
    // B deletes a lens by a clock two hours ahead; c holds the deletion and its user deletes the lens over it. A's
    // user, having read neither, edits the lens after that: the edit is newer than c's deletion, which stands for b's,
    // so the lens stays. B, whose own deletion is newer by its stamp than the edit, gives it up for c's however it
    // reads the two, and holds the lens as the others do, also once its stamp comes due.
    auto [order, readLate] = GetParam();
    auto identity = shareLens(*a, "a", "shared");
    ASSERT_FALSE(identity.empty());
    b->context().deleteObject(lens(*b, "shared"));
    ASSERT_FALSE(b->context().save().isError());
    now += readLate ? bAhead - 200 : 30;
    EXPECT_FALSE(c->container->importMirroredChanges()) << "held, not applied";
    now += 10;
    c->context().deleteObject(lens(*c, "shared"));
    ASSERT_FALSE(c->context().save().isError());
    if (order == ReadsEditAndDeletion::deletionFirst)
        b->container->importMirroredChanges();
    now += 10;
    ASSERT_TRUE(lens(*a, "shared")) << "a has read neither deletion";
    lens(*a, "shared")->setValue("mm", 52.0);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    if (order == ReadsEditAndDeletion::editFirst || order == ReadsEditAndDeletion::editFirstStartedAgain) {
        std::filesystem::rename(records / "c.journal", home.path() / "c.journal");
        b->container->importMirroredChanges();
        std::filesystem::rename(home.path() / "c.journal", records / "c.journal");
        if (order == ReadsEditAndDeletion::editFirstStartedAgain) {
            b.reset();
            b = machine("b", [this] { return now + bAhead; });
        }
    }
    b->container->importMirroredChanges();
    EXPECT_TRUE(lens(*b, "shared")) << "a's edit came after c's deletion";
    expectEverywhereHoursLater(52.0);
}

INSTANTIATE_TEST_SUITE_P(Order, DeletionOverAHeldDeletion,
    ::testing::Combine(::testing::Values(ReadsEditAndDeletion::inOnePass, ReadsEditAndDeletion::editFirst,
                           ReadsEditAndDeletion::editFirstStartedAgain, ReadsEditAndDeletion::deletionFirst),
        ::testing::Bool()));

/// What c reads after the deletion made over b's held one: c's own edit is newer than that deletion, or older with
/// x's edit (made between c's edit and c's deletion) read in the same pass, or in a later one.
enum class CsEdit { newerThanYsDeletion, olderWithXsReadInThePass, olderWithXsReadLater };
struct OwnDeletionBesideAHeldOne : ClockCrew, ::testing::WithParamInterface<CsEdit> { };

TEST_P(OwnDeletionBesideAHeldOne, StandsWhenADeletionMadeOverThatOneTakesItsPlace)
{
    // B deletes a lens by a clock two hours ahead; y, holding the deletion, deletes the lens over it. C's user, having
    // read neither, edits the lens and deletes it later, before the stamp of b's deletion. C reads b's deletion once
    // it is due, keeping its own beside it, then y's, which takes the place of b's: c's deletion, the latest word of
    // the crew on the lens, still deletes it there, as everywhere, whatever edit older than it c reads.
    auto order = GetParam();
    auto identity = shareLens(*a, "a", "shared");
    ASSERT_FALSE(identity.empty());
    b->context().deleteObject(lens(*b, "shared"));
    ASSERT_FALSE(b->context().save().isError());
    double bDeleted = newestOwnStamp("b");
    now += 10;
    double cEdited = now;
    lens(*c, "shared")->setValue("mm", 51.0);
    ASSERT_FALSE(c->context().save().isError());
    now += 10;
    c->context().deleteObject(lens(*c, "shared"));
    ASSERT_FALSE(c->context().save().isError());
    double yDeleted = order == CsEdit::newerThanYsDeletion ? cEdited - 5 : cEdited + 5;
    auto xEdit = [&] {
        writeJournal("x.journal",
            { headerOf("x"),
                fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[52,{:.6f},"x"]}}}}]}})", identity,
                    cEdited + 8) });
    };
    now += bAhead;
    c->container->importMirroredChanges();
    ASSERT_EQ(lens(*c, "shared"), nullptr);
    writeJournal("y.journal",
        { headerOf("y"),
            fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","o":{{"$deleted":[{:.6f},"b"]}},"x":[{:.6f},"y"]}}]}})",
                identity, bDeleted, yDeleted) });
    if (order == CsEdit::olderWithXsReadInThePass)
        xEdit();
    c->container->importMirroredChanges();
    EXPECT_EQ(lens(*c, "shared"), nullptr) << "c's deletion came after its edit and y's deletion";
    if (order == CsEdit::olderWithXsReadLater) {
        xEdit();
        now += 1;
        c->container->importMirroredChanges();
        EXPECT_EQ(lens(*c, "shared"), nullptr) << "c's deletion came after x's edit";
    }
    expectOnNoMachineHoursLater("shared");
}

INSTANTIATE_TEST_SUITE_P(Order, OwnDeletionBesideAHeldOne,
    ::testing::Values(CsEdit::newerThanYsDeletion, CsEdit::olderWithXsReadInThePass, CsEdit::olderWithXsReadLater));

/// Where w stamps its deletion again: before y's deletion (an edit of x's between the two), or after it (an edit of
/// x's made where w's first deletion was held, before y's).
enum class WStampsAgain { beforeYsDeletion, afterYsDeletionEditedOverTheFirst };
struct DeletionStampedAgainBesideAnEarlierOne : Crew, ::testing::WithParamInterface<WStampsAgain> { };

TEST_P(DeletionStampedAgainBesideAnEarlierOne, KeepsTheEarlierDeletionWhateverTheOrder)
{
    // W deletes a lens z made, by a clock ahead; y deletes it too, earlier, and the machines that read both keep y's
    // beside w's. W, its clock put right, stamps its deletion again, earlier; x edits the lens, before y's deletion
    // (and after w's stated again, or where w's first deletion was held, over it). Y's deletion, newer than x's edit
    // and made over nothing, deletes the lens on every machine whatever order it reads the journals in: also where
    // w's deletion stated again took the place of w's first, which y's stood beside.
    const bool before = GetParam() == WStampsAgain::beforeYsDeletion;
    const std::string id = "00112233445566778899aabbccddee31";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto made = line(record(id, "Lens",
        field("series", R"("Doomed")", at(0)) + "," + field("mm", R"({"f":35.0})", at(0)) + ","
            + field("checked", "false", at(0))));
    const auto wDeletes = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","x":[{},"w"]}}]}})", id, at(900));
    const auto yDeletes = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","x":[{},"y"]}}]}})", id, at(200));
    const auto wStampsAgain
        = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","w":{{"$deleted":{}}},"x":[{},"w"]}}]}})", id, at(900),
            at(before ? 150 : 250));
    const auto madeOverW = before ? std::string() : fmt::format(R"(,"o":{{"mm":[{},"w"]}})", at(900));
    const auto xEdits = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}}{}}}]}})",
        id, at(before ? 170 : 180), madeOverW);
    const Folder deleted { { "z.journal", { made } }, { "w.journal", { wDeletes } }, { "y.journal", { yDeletes } } };
    const Folder stampedAgain { { "z.journal", { made } }, { "w.journal", { wDeletes, wStampsAgain } },
        { "y.journal", { yDeletes } } };
    const Folder whole { { "z.journal", { made } }, { "w.journal", { wDeletes, wStampsAgain } },
        { "y.journal", { yDeletes } }, { "x.journal", { xEdits } } };
    const Folder editedFirst { { "z.journal", { made } }, { "w.journal", { wDeletes } }, { "y.journal", { yDeletes } },
        { "x.journal", { xEdits } } };
    const std::vector<Reads> reads {
        { { deleted, stampedAgain, whole }, false }, // W's deletion stated again read apart from its first.
        { { deleted, stampedAgain, whole }, true },
        { { deleted, editedFirst, whole }, false }, // X's edit read before w's deletion stated again.
        { { editedFirst, whole }, false }, { { whole }, false }, // All in one pass.
    };
    auto machines = readEach(home.path() / "orders", reads);
    for (std::size_t i = 0; i < machines.size(); ++i)
        EXPECT_TRUE(machines[i]->lenses().empty()) << "machine " << i;
}

INSTANTIATE_TEST_SUITE_P(Order, DeletionStampedAgainBesideAnEarlierOne,
    ::testing::Values(WStampsAgain::beforeYsDeletion, WStampsAgain::afterYsDeletionEditedOverTheFirst));

TEST_F(Crew, AnEarlierDeletionKeptBesideALaterOneOutlivesTheJournalWrittenWholeWhateverTheOrder)
{
    // Z makes a lens; y's user deletes it (over nothing, or over v's edit held for v's clock ahead), and y then reads
    // w's later deletion, keeping its own beside it. X's user edits the lens over w's deletion (held where x made the
    // edit), before y's deletion by the stamps. Y's deletion, newer than x's edit and not kept from by v's, is the
    // crew's latest word: the lens goes. Y's journal is then written whole: a machine that reads it and never read
    // y's first line, in whatever order, deletes the lens too, as y itself does once it reads x's edit.
    struct Case {
        const char* what;
        bool overHeldEdit;
    };
    int series = 0;
    for (const auto& [what, overHeldEdit] :
        std::vector<Case> { { "made over nothing", false }, { "made over v's edit held", true } }) {
        SCOPED_TRACE(what);
        const std::string id = fmt::format("00112233445566778899aabbccddee5{}", ++series);
        double base = pf::nextChangeStamp() - 2000;
        double yNow = base + 100;
        auto at = [&](double seconds) { return fmt::format("{:.6f}", base + seconds); };
        const auto made = line(record(id, "Lens",
            field("series", R"("Doomed")", at(0)) + "," + field("mm", R"({"f":35.0})", at(0)) + ","
                + field("checked", "false", at(0))));
        const auto vEdits = fmt::format(
            R"({{"m":"v","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":60.0}},{},"v"]}}}}]}})", id, at(1000));
        const auto wDeletes = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","x":[{},"w"]}}]}})", id, at(900));
        const auto xEdits = fmt::format(
            R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}},"o":{{"mm":[{},"w"]}}}}]}})", id,
            at(150), at(900));
        Folder first { { "z.journal", { made } } };
        if (overHeldEdit)
            first.emplace("v.journal", std::vector<std::string> { vEdits });
        for (const auto* name : { "v.journal", "w.journal", "x.journal", "y.journal", "z.journal" })
            std::filesystem::remove(records / name);
        Machine y(cloud, home.path() / fmt::format("y{}.sqlite", series), "y", [&] { return yNow; });
        for (const auto& [name, lines] : first)
            writeJournal(name, lines);
        y.container->importMirroredChanges();
        ASSERT_TRUE(y.onlyLens());
        yNow = base + 200;
        y.context().deleteObject(y.onlyLens());
        ASSERT_FALSE(y.context().save().isError());
        const auto yFirst = store::Journal::read(records / "y.journal", 0).value().texts;
        yNow = base + 1000;
        writeJournal("w.journal", { wDeletes });
        y.container->importMirroredChanges();
        std::filesystem::remove(records / "y.journal");
        y.container->importMirroredChanges();
        const auto yWhole = store::Journal::read(records / "y.journal", 0).value().texts;
        ASSERT_FALSE(yWhole.empty());
        writeJournal("x.journal", { xEdits });
        yNow += 10;
        y.container->importMirroredChanges();
        EXPECT_TRUE(y.lenses().empty()) << "y's own deletion came after x's edit";

        auto with = [&](Folder folder, const std::string& name, std::vector<std::string> lines) {
            folder.emplace(name, std::move(lines));
            return folder;
        };
        const auto deleted = with(with(first, "w.journal", { wDeletes }), "y.journal", yWhole);
        const auto edited = with(first, "x.journal", { xEdits });
        const auto aheadAndEdited = with(edited, "w.journal", { wDeletes });
        const auto firstLine = with(first, "y.journal", yFirst);
        const auto whole = with(deleted, "x.journal", { xEdits });
        const std::vector<Reads> reads {
            { { whole }, false }, // All in one pass.
            { { deleted, whole }, false }, // The deletions first, x's edit after.
            { { deleted, whole }, true }, { { edited, whole }, false }, // X's edit first.
            { { aheadAndEdited, whole }, false }, // W's deletion and x's edit before y's journal written whole.
            { { aheadAndEdited, whole }, true },
            { { firstLine, whole }, false }, // Y's first line read before its journal was written whole.
        };
        auto machines = readEach(home.path() / fmt::format("orders{}", series), reads);
        for (std::size_t i = 0; i < machines.size(); ++i)
            EXPECT_TRUE(machines[i]->lenses().empty()) << "machine " << i;
    }
}

TEST_F(Crew, AnEarlierDeletionALineKeepsBesideItsDeletionIsOnlyItsWritersOwn)
{
    // Z makes a lens; x's user edits it over w's deletion (held where x made the edit), which is later by the stamps.
    // A line carrying w's deletion keeps beside it an earlier deletion, newer than x's edit: that one deletes the lens
    // only as its writer's own, in its own journal (y's), earlier than the deletion it is kept beside. Named as
    // another's, in a line copied from another's journal under that one's name, or no earlier than w's, it is none,
    // whoever may write it: the lens stands for x's edit, in whichever order the journals are read. Where x's edit is
    // later than it, it deletes the lens only made over that edit, as its line says; a copy of the journal names
    // nothing it was made over.
    const std::string id = "00112233445566778899aabbccddee3d";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto made = line(record(id, "Lens",
        field("series", R"("Doomed")", at(0)) + "," + field("mm", R"({"f":35.0})", at(0)) + ","
            + field("checked", "false", at(0))));
    auto edits = [&](double editedAt) {
        return fmt::format(
            R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}},"o":{{"mm":[{},"w"]}}}}]}})", id,
            at(editedAt), at(900));
    };
    auto deletes = [&](const std::string& writer, const std::string& kept, double keptAt, double madeOverAt = 0) {
        auto over = madeOverAt > 0 ? fmt::format(R"(,"o":{{"$earlier":[{},"x"]}})", at(madeOverAt)) : std::string();
        return fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","x":[{},"w"],"p":[{},"{}"]{}}}]}})", writer, id,
            at(900), at(keptAt), kept, over);
    };
    struct Case {
        const char* what;
        std::string journal;
        std::string line;
        double editedAt;
        bool deleted;
    };
    const std::vector<Case> cases {
        { "the writer's own", "y.journal", deletes("y", "y", 200), 150, true },
        { "another's, in a third journal", "h.journal", deletes("h", "y", 200), 150, false },
        { "its journal's, in a line naming another writer", "y.journal", deletes("w", "y", 200), 150, false },
        { "no earlier than the deletion", "y.journal", deletes("y", "y", 950), 150, false },
        { "the writer's own, made over a later edit", "y.journal", deletes("y", "y", 200, 250), 250, true },
        { "the same in a copy of its journal", "y.sync-conflict-20261228-101010-ABCDEFG.journal",
            deletes("y", "y", 200, 250), 250, false },
    };
    int series = 0;
    for (const auto& [what, journal, deletion, editedAt, deleted] : cases) {
        SCOPED_TRACE(what);
        const auto xEdits = edits(editedAt);
        const Folder edited { { "z.journal", { made } }, { "x.journal", { xEdits } } };
        const Folder gone { { "z.journal", { made } }, { journal, { deletion } } };
        auto whole = gone;
        whole.emplace("x.journal", std::vector<std::string> { xEdits });
        const std::vector<Reads> reads {
            { { whole }, false },
            { { edited, whole }, false },
            { { gone, whole }, false },
            { { gone, whole }, true },
        };
        auto machines = readEach(home.path() / ("orders" + std::to_string(++series)), reads);
        for (std::size_t i = 0; i < machines.size(); ++i) {
            SCOPED_TRACE("machine " + std::to_string(i));
            auto lens = machines[i]->onlyLens();
            EXPECT_EQ(lens == nullptr, deleted);
            if (lens) {
                EXPECT_DOUBLE_EQ(lens->real("mm"), 50.0);
            }
        }
    }
}

TEST_F(Crew, ADeletionKeptBesideAnObjectStillDeletesItOnceThisMachinesUserDeletesItAndAnEditMadeOverThatKeepsIt)
{
    // Z makes a lens; y's user edits its focal length, and y then reads h's deletion, older than that edit, and keeps
    // it beside the lens it did not delete. Y's user deletes the lens, and x's user edits it over y's deletion (held
    // where x made the edit), before h's deletion by the stamps. X's edit keeps the lens from y's deletion, but not
    // from h's, which it never saw: the lens goes on y as on every machine that reads the journals, in whatever order.
    const std::string id = "00112233445566778899aabbccddee3e";
    double base = pf::nextChangeStamp() - 2000;
    double yNow = base + 100;
    auto at = [&](double seconds) { return fmt::format("{:.6f}", base + seconds); };
    const auto made = line(record(id, "Lens",
        field("series", R"("Doomed")", at(0)) + "," + field("mm", R"({"f":35.0})", at(0)) + ","
            + field("checked", "false", at(0))));
    const auto hDeletes = fmt::format(R"({{"m":"h","r":[{{"g":"{}","e":"Lens","x":[{},"h"]}}]}})", id, at(200));
    auto y = machine("y", [&] { return yNow; });
    writeJournal("z.journal", { made });
    y->container->importMirroredChanges();
    ASSERT_TRUE(y->onlyLens());
    yNow = base + 300;
    y->onlyLens()->setValue("mm", 40.0);
    ASSERT_FALSE(y->context().save().isError());
    writeJournal("h.journal", { hDeletes });
    yNow = base + 400;
    y->container->importMirroredChanges();
    ASSERT_TRUE(y->onlyLens());
    yNow = base + 1000;
    y->context().deleteObject(y->onlyLens());
    ASSERT_FALSE(y->context().save().isError());
    const auto yLines = store::Journal::read(records / "y.journal", 0).value().texts;
    ASSERT_GE(yLines.size(), 2u);
    const std::vector<std::string> yEdits(yLines.begin(), yLines.end() - 1);
    const double deletedAt = nlohmann::json::parse(yLines.back())["r"][0]["x"][0].get<double>();
    const auto xEdits = fmt::format(
        R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}},"o":{{"mm":[{},"y"]}}}}]}})", id,
        at(150), nlohmann::json(deletedAt).dump());
    writeJournal("x.journal", { xEdits });
    yNow += 10;
    y->container->importMirroredChanges();
    EXPECT_TRUE(y->lenses().empty()) << "h's deletion is newer than all the lens would hold";

    const Folder edited { { "z.journal", { made } }, { "y.journal", yEdits } };
    auto kept = edited;
    kept.emplace("h.journal", std::vector<std::string> { hDeletes });
    auto deleted = kept;
    deleted["y.journal"] = yLines;
    auto whole = deleted;
    whole.emplace("x.journal", std::vector<std::string> { xEdits });
    const std::vector<Reads> reads {
        { { whole }, false }, // All in one pass.
        { { kept, whole }, false }, // The lens kept beside h's deletion first, as y held it.
        { { edited, kept, deleted, whole }, true }, // As y read them, started again between.
        { { deleted, whole }, false }, // Y's deletion before x's edit.
    };
    auto machines = readEach(home.path() / "orders", reads);
    for (std::size_t i = 0; i < machines.size(); ++i)
        EXPECT_TRUE(machines[i]->lenses().empty()) << "machine " << i;
}

TEST_F(Crew, ADeletionMadeOverAHeldEditStandsBesideALaterDeletionStampedAgainWhateverTheOrder)
{
    // W, its clock ahead, edits a lens z made and deletes it. Y's user, where w's edit was held, deletes the lens over
    // it; x's user, where w's deletion was held, edits the lens over that, before y's deletion. W, its clock put right,
    // stamps its edit and deletion again, later than y's deletion by the stamps. Y's deletion, newer than x's edit and
    // made over w's edit (stamped again or not), is the crew's latest word: the lens goes on every machine, also where
    // w's deletion took the place of y's, or y's was read beside w's first, and x's edit then brought the lens back
    // from w's.
    const std::string id = "00112233445566778899aabbccddee3a";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto made = line(record(id, "Lens",
        field("series", R"("Doomed")", at(0)) + "," + field("mm", R"({"f":35.0})", at(0)) + ","
            + field("checked", "false", at(0))));
    const auto wEdits
        = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"w"]}}}}]}})", id, at(900));
    const auto wDeletes = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","x":[{},"w"]}}]}})", id, at(950));
    const auto yDeletes = fmt::format(
        R"({{"m":"y","r":[{{"g":"{}","e":"Lens","o":{{"$deleted":[{},"w"]}},"x":[{},"y"]}}]}})", id, at(900), at(400));
    const auto xEdits = fmt::format(
        R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"checked":[true,{},"x"]}},"o":{{"checked":[{},"w"]}}}}]}})", id,
        at(300), at(950));
    const auto wStampsAgain = fmt::format(
        R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"w"]}},"w":{{"$deleted":{},"mm":{}}},)"
        R"("x":[{},"w"]}}]}})",
        id, at(500), at(950), at(900), at(500.001));
    const Folder deletedByY { { "z.journal", { made } }, { "w.journal", { wEdits } }, { "y.journal", { yDeletes } } };
    const Folder deletedAhead { { "z.journal", { made } }, { "w.journal", { wEdits, wDeletes } } };
    const Folder deletedBoth { { "z.journal", { made } }, { "w.journal", { wEdits, wDeletes } },
        { "y.journal", { yDeletes } } };
    const Folder stampedAgain { { "z.journal", { made } }, { "w.journal", { wEdits, wDeletes, wStampsAgain } },
        { "y.journal", { yDeletes } } };
    const Folder whole { { "z.journal", { made } }, { "w.journal", { wEdits, wDeletes, wStampsAgain } },
        { "y.journal", { yDeletes } }, { "x.journal", { xEdits } } };
    const std::vector<Reads> reads {
        // Y's deletion read before w's, which then takes its place, stamped again before x's edit is read.
        { { deletedByY, deletedBoth, stampedAgain, whole }, false },
        { { deletedByY, deletedBoth, stampedAgain, whole }, true },
        { { deletedByY, stampedAgain, whole }, false },
        // Y's deletion read beside w's first.
        { { deletedAhead, deletedBoth, stampedAgain, whole }, false },
        { { deletedAhead, deletedBoth, whole }, true },
        { { deletedBoth, whole }, false },
    };
    auto machines = readEach(home.path() / "orders", reads);
    for (std::size_t i = 0; i < machines.size(); ++i)
        EXPECT_TRUE(machines[i]->lenses().empty()) << "machine " << i;
}

TEST_F(Crew, AnEditAFieldStandsOverKeepsTheObjectFromADeletionMadeOverTheOneThatDeletedItWhateverTheOrder)
{
    // W, its clock ahead, edits a lens z made and deletes it; x edits it later than y's deletion but earlier than w's
    // edit, which stands over x's by its stamp; y's user deletes it where w's edit and deletion were held, over them.
    // X's edit, newer than y's deletion and not made over by it, keeps the lens from it, and w's deletion gives way
    // to y's: every machine holds the lens, at w's focal length, whatever order it reads the journals in, also where
    // w's deletion was taken before y's came and only x's edit, beneath w's, keeps the lens.
    const std::string id = "00112233445566778899aabbccddee32";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto made = line(record(id, "Lens", keptLensFields(at(0))));
    const auto wEdits
        = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"w"]}}}}]}})", id, at(900));
    const auto wDeletes = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","x":[{},"w"]}}]}})", id, at(910));
    const auto xEdits
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"x"]}}}}]}})", id, at(300));
    const auto yDeletes = fmt::format(
        R"({{"m":"y","r":[{{"g":"{}","e":"Lens","o":{{"$deleted":[{},"w"]}},"x":[{},"y"]}}]}})", id, at(910), at(200));
    const Folder ahead { { "z.journal", { made } }, { "w.journal", { wEdits, wDeletes } } };
    const Folder edited { { "z.journal", { made } }, { "w.journal", { wEdits, wDeletes } },
        { "x.journal", { xEdits } } };
    const Folder deletedOver { { "z.journal", { made } }, { "x.journal", { xEdits } }, { "y.journal", { yDeletes } } };
    const Folder whole { { "z.journal", { made } }, { "w.journal", { wEdits, wDeletes } }, { "x.journal", { xEdits } },
        { "y.journal", { yDeletes } } };
    const std::vector<Reads> reads {
        { { edited, whole }, false }, // Y's deletion read after w's.
        { { edited, whole }, true },
        { { ahead, whole }, false },
        { { deletedOver, whole }, false }, // Y's deletion read before w's edit and deletion.
        { { whole }, false },
    };
    auto machines = readEach(home.path() / "orders", reads);
    for (std::size_t i = 0; i < machines.size(); ++i) {
        SCOPED_TRACE("machine " + std::to_string(i));
        auto lens = machines[i]->onlyLens();
        EXPECT_TRUE(lens);
        if (lens) {
            EXPECT_DOUBLE_EQ(lens->real("mm"), 50.0);
        }
    }
}

TEST_F(ClockCrew, AChainOfDeletionsEachOvercomeByAnEditMadeOverItIsJudgedAlikeWhateverTheOrder)
{
    // W and y delete a lens by clocks three and two hours ahead; u and v, holding both deletions, edit it over w's
    // and over y's. X deletes it too: by a right clock after the edits, or by a clock an hour ahead, and then s,
    // holding x's deletion, edits it over that. The edits are of three fields, or all of one. A reads the three
    // deletions once due, then each edit in turn; b reads the edits while the deletions are held, then x's deletion;
    // c reads all at once at the end. Every machine keeps the lens exactly when each deletion is overcome by a change
    // newer than it or made over it (the field's latest edit keeps what those it won over were made over).
    struct Case {
        const char* what;
        bool xAhead;
        bool oneField;
        bool aStartsAgain; // Between the passes in which a reads them.
    };
    for (const auto& [what, xAhead, oneField, aStartsAgain] : std::vector<Case> {
             { "x deletes by a right clock after the edits", false, false, false },
             { "x deletes by a right clock, a started again between its reads", false, false, true },
             { "x deletes an hour ahead and s edits over it", true, false, false },
             { "x deletes an hour ahead and s edits over it, all edits of one field", true, true, false },
             { "the same, a started again between its reads", true, true, true },
         }) {
        SCOPED_TRACE(what);
        auto series = std::string(what);
        auto identity = shareLens(*a, "a", series);
        ASSERT_FALSE(identity.empty());
        double t = now;
        std::map<std::string, std::string> lines;
        std::map<std::string, double> deleted;
        auto deletion = [&](const std::string& machine, double stamp) {
            deleted[machine] = stamp;
            lines[machine] = fmt::format(
                R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","x":[{:.6f},"{}"]}}]}})", machine, identity, stamp, machine);
        };
        auto edit = [&](const std::string& machine, const std::string& field, const std::string& value, double stamp,
                        const std::string& over) {
            lines[machine] = fmt::format(
                R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"{}":[{},{:.6f},"{}"]}},"o":{{"{}":[{:.6f},"{}"]}}}}]}})",
                machine, identity, field, value, stamp, machine, field, deleted.at(over), over);
        };
        deletion("w", t + 3 * 3600);
        deletion("y", t + 2 * 3600);
        if (oneField) {
            edit("u", "mm", R"({"f":37.0})", t + 20, "w");
            edit("v", "mm", R"({"f":38.0})", t + 30, "y");
        } else {
            edit("u", "squeeze", R"({"f":1.5})", t + 20, "w");
            edit("v", "checked", "true", t + 30, "y");
        }
        if (xAhead) {
            deletion("x", t + 3600);
            edit("s", "mm", R"({"f":36.0})", t + 40, "x");
        } else {
            deletion("x", t + 100);
        }
        // Only the journals named are in the folder.
        auto show = [&](const std::set<std::string>& shown) {
            for (const auto& [machine, text] : lines) {
                auto file = records / (machine + ".journal");
                if (shown.contains(machine) && !std::filesystem::exists(file))
                    writeJournal(machine + ".journal", { headerOf(machine), text });
                else if (!shown.contains(machine))
                    std::filesystem::remove(file);
            }
        };
        std::set<std::string> everything { "w", "y", "u", "v", "x", "s" };
        now += 10;
        show({ "w", "y" });
        a->container->importMirroredChanges();
        b->container->importMirroredChanges();
        now += 60;
        show({ "w", "y", "u", "v", "s" });
        b->container->importMirroredChanges();
        now += 60;
        show(everything);
        b->container->importMirroredChanges();
        now = t + 3 * 3600 + 100;
        std::set<std::string> toA { "w", "y", "x" };
        for (const char* next : { "", "u", "v", "s" }) {
            toA.insert(next);
            show(toA);
            if (aStartsAgain) {
                a.reset();
                a = machine("a", [this] { return now; });
            }
            a->container->importMirroredChanges();
        }
        show(everything);
        c->container->importMirroredChanges();
        now += 10;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto kept = lens(*one, series);
            EXPECT_EQ(bool(kept), xAhead) << "on " << name;
            if (kept) {
                EXPECT_DOUBLE_EQ(kept->real("mm"), 36.0) << "on " << name;
                EXPECT_DOUBLE_EQ(kept->real("squeeze"), oneField ? 1.0 : 1.5) << "on " << name;
                EXPECT_EQ(kept->boolean("checked"), !oneField) << "on " << name;
            }
        }
        show({});
    }
}

TEST_F(ClockCrew, AnEditMadeOverChangesOfSeveralMachinesHeldForTheirClocksIsTheLaterWordOverEach)
{
    // X and w, by clocks two and three hours ahead, delete a lens or change its focal length; c holds both and its
    // user edits the focal length over them. The others read it all with c's edit: once both come due, c's edit
    // stands everywhere, and the lens with it.
    struct Case {
        const char* what;
        bool deletions;
    };
    for (const auto& [what, deletions] : std::vector<Case> {
             { "both deleted it", true },
             { "both changed the field", false },
         }) {
        SCOPED_TRACE(what);
        auto series = std::string(what);
        auto identity = shareLens(*a, "a", series);
        ASSERT_FALSE(identity.empty());
        for (auto [machine, stamp] : { std::pair { "x", now + 2 * 3600 }, std::pair { "w", now + 3 * 3600 } })
            writeJournal(std::string(machine) + ".journal",
                { headerOf(machine),
                    deletions ? fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","x":[{:.6f},"{}"]}}]}})", machine,
                        identity, stamp, machine)
                              : fmt::format(
                                  R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":{}}},{:.6f},"{}"]}}}}]}})",
                                  machine, identity, machine == std::string("x") ? 24 : 85, stamp, machine) });
        now += 10;
        c->container->importMirroredChanges();
        ASSERT_TRUE(lens(*c, series));
        lens(*c, series)->setValue("mm", 40.0);
        ASSERT_FALSE(c->context().save().isError());
        now += 10;
        importAll();
        now += 4 * 3600;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto kept = lens(*one, series);
            EXPECT_TRUE(kept) << "on " << name;
            if (kept) {
                EXPECT_DOUBLE_EQ(kept->real("mm"), 40.0) << "on " << name;
            }
        }
        std::filesystem::remove(records / "x.journal");
        std::filesystem::remove(records / "w.journal");
    }
}

TEST_F(ClockCrew, AnEditOverAHeldChangeWhoseRecordNamesItsWritersOwnChangeBeneathIsMadeOverItsWritersChangesUpToIt)
{
    // X, by a clock two hours ahead, sets a's lens to 24 mm and then to 50, and deletes it; w, ahead as far, sets it
    // to 85 mm between. X reads w's change and states its deletion again with it, naming its own 50 beneath it (beaten
    // by its stamp alone). C holds it all, its user checks the lens (over the deletion held) and then sets it to 40 mm
    // over w's change. Whoever reads x's journal, and whenever, c's edit stands: not x's 24, which x itself replaced
    // by its 50 before w's change stood over that.
    auto identity = shareLens(*a, "a", "beneath");
    ASSERT_FALSE(identity.empty());
    nlohmann::json made;
    auto ofA = store::Journal::read(records / "a.journal", 0).value();
    for (const auto& text : ofA.texts)
        for (const auto& one : nlohmann::json::parse(text).value("r", nlohmann::json::array()))
            if (one.value("g", "") == identity && one.contains("f"))
                made = one["f"];
    ASSERT_TRUE(made.is_object());
    const double ahead = now + 2 * 3600;
    auto change = [&](const std::string& maker, double mm, double stamp) {
        return fmt::format(
            R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens","f":{{"mm":[{{"f":{2:.1f}}},{3:.6f},"{0}"]}}}}]}})", maker,
            identity, mm, stamp);
    };
    auto restated = made;
    restated["mm"] = nlohmann::json::array({ { { "f", 85.0 } }, ahead + 30, "w" });
    const nlohmann::json restatedLine = { { "m", "x" },
        { "r",
            nlohmann::json::array({ { { "g", identity }, { "e", "Lens" }, { "f", restated },
                { "b", { { "mm", { { "x", ahead + 20 } } } } },
                { "x", nlohmann::json::array({ ahead + 100, "x" }) } } }) } };
    writeJournal("w.journal", { headerOf("w"), change("w", 85, ahead + 30) });
    writeJournal("x.journal",
        { headerOf("x"), change("x", 24, ahead + 10), change("x", 50, ahead + 20),
            fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","x":[{:.6f},"x"]}}]}})", identity, ahead + 100),
            restatedLine.dump() });
    now += 10;
    c->container->importMirroredChanges();
    ASSERT_TRUE(lens(*c, "beneath"));
    lens(*c, "beneath")->setValue("checked", true);
    ASSERT_FALSE(c->context().save().isError());
    now += 10;
    lens(*c, "beneath")->setValue("mm", 40.0);
    ASSERT_FALSE(c->context().save().isError());
    now += 10;
    removeStoreOf("d");
    auto d = machine("d", [this] { return now; });
    importOn({ a.get(), b.get(), c.get(), d.get() });
    now += 4 * 3600;
    removeStoreOf("e");
    auto e = machine("e", [this] { return now; });
    importOn({ a.get(), b.get(), c.get(), d.get(), e.get() });
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" },
             std::pair { d.get(), "d" }, std::pair { e.get(), "e" } }) {
        auto kept = lens(*one, "beneath");
        EXPECT_TRUE(kept) << "on " << name;
        if (kept) {
            EXPECT_DOUBLE_EQ(kept->real("mm"), 40.0) << "on " << name;
            EXPECT_TRUE(kept->boolean("checked")) << "on " << name;
        }
    }
}

TEST_F(ClockCrew, AChangeHeldForAClockAheadComesDueThoughAnotherMachinesLaterOneWaitsForTheField)
{
    // B edits a lens by a clock two hours ahead, and z (anyone who writes in the folder) changes the same field
    // stamped a year ahead. Both wait where they are read; b's edit is taken once its time comes, on every machine,
    // while z's waits on.
    shareALens();
    lens(*b, "shared")->setValue("mm", 51.0);
    ASSERT_FALSE(b->context().save().isError());
    writeJournal("z.journal",
        { line(
            record(identityOf("a", "Lens"), "Lens", field("mm", "99", fmt::format("{:.6f}", now + 365 * 86400.0)))) });
    now += 30;
    importAll();
    EXPECT_DOUBLE_EQ(lens(*a, "shared")->real("mm"), 35.0) << "both held";
    now += 3 * 3600;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 51.0) << "on " << name;
    EXPECT_EQ(rowsIn("a", "orv_mirror_waiting"), 1) << "z's change waits on";
}

TEST_F(ClockCrew, AWritersLaterRecordOfAnObjectReleasesOnlyTheFieldsItNamesOfItsRecordHeldWhole)
{
    // Z makes a lens with its focal length stamped a year ahead, then names the lens again with its series alone,
    // stamped now, and later writes its journal anew. C reads both records, then reads them again in the new
    // journal, the lens come by then: the focal length is held alone. A reads them first in the new journal, before
    // the lens came: the first record is held whole. The later record is z's later word on the series only: once the
    // year has passed both take the focal length z gave.
    auto identity = fmt::format("{:032x}", 0xa36b);
    auto lines = [&](int generation) {
        return std::vector<std::string> {
            fmt::format(R"({{"h":{{"g":"{:032x}","m":"z","n":"Cart","b":0}}}})", generation),
            line(record(identity, "Lens", field("mm", R"({"f":99.0})", fmt::format("{:.6f}", now + 400 * 86400.0)))),
            line(record(identity, "Lens", field("series", R"("told twice")", fmt::format("{:.6f}", now)))),
        };
    };
    writeJournal("z.journal", lines(1));
    c->container->importMirroredChanges();
    now += store::StoreMirror::restartInterval;
    writeJournal("z.journal", lines(2));
    a->container->importMirroredChanges();
    c->container->importMirroredChanges();
    ASSERT_TRUE(lens(*a, "told twice") && lens(*c, "told twice"));
    now += 401 * 86400.0;
    for (int round = 0; round < 2; ++round)
        for (auto* one : { a.get(), c.get() })
            one->container->importMirroredChanges();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { c.get(), "c" } }) {
        auto found = lens(*one, "told twice");
        ASSERT_TRUE(found) << "on " << name;
        EXPECT_DOUBLE_EQ(found->real("mm"), 99.0) << "on " << name;
        EXPECT_EQ(rowsIn(name, "orv_mirror_waiting"), 0) << "on " << name;
    }
}

TEST_F(ClockCrew, AChangeNamedAsAMachinesOwnInAThirdJournalIsJudgedByItsStampWhateverOrderItIsReadIn)
{
    // A third journal names a as the maker of a lens's focal length stamped a year ahead, and a's user edits the lens
    // (a's record of it names the focal length it holds, c's), or the focal length itself. A record of the lens gives
    // nothing up of the change, and a judges it as the others do, though it names a: once the year has passed every
    // machine holds the change, whether it was read before a's record, in the same pass just before it, or also in
    // a's own journal (as another wrote there) and given up there for a's record before the third journal was read.
    // Only an edit of the focal length made after a read the change is the later word over it, on every machine.
    enum class Order { thirdBeforeEdit, thirdWithRecord, alsoInOwnJournal };
    struct Case {
        const char* what;
        Order order;
        const char* third; // The third journal's machine.
        bool focalLength; // A's user edits the focal length, not the series.
        double mm; // The focal length every machine holds once the year has passed.
    };
    bAhead = 0;
    for (const auto& [what, order, third, focalLength, mm] : std::vector<Case> {
             { "read by all before a's edit", Order::thirdBeforeEdit, "z", false, 99.0 },
             { "written after a's edit, read in one pass with a's record", Order::thirdWithRecord, "Z", false, 99.0 },
             { "also in a's own journal", Order::alsoInOwnJournal, "z2", false, 99.0 },
             { "read by all before a's edit of the focal length", Order::thirdBeforeEdit, "z3", true, 50.0 },
             { "written after a's edit of the focal length", Order::thirdWithRecord, "Z2", true, 99.0 },
         }) {
        SCOPED_TRACE(what);
        const std::string series = std::string("named as a's, ") + what;
        auto identity = shareLens(*c, "c", series);
        ASSERT_FALSE(identity.empty());
        auto change = fmt::format(
            R"({{"g":"{}","e":"Lens","f":{{"mm":[{{"f":99.0}},{:.6f},"a"]}}}})", identity, now + 400 * 86400.0);
        auto named
            = [&](const std::string& machine) { return fmt::format(R"({{"m":"{}","r":[{}]}})", machine, change); };
        auto edit = [&] {
            auto held = lens(*a, series);
            ASSERT_TRUE(held) << "on a";
            if (focalLength)
                held->setValue("mm", 50.0);
            held->setValue("series", series + ", edited by a");
            ASSERT_FALSE(a->context().save().isError());
            now += 1;
        };
        switch (order) {
        case Order::thirdBeforeEdit:
            writeJournal(std::string(third) + ".journal", { named(third) });
            importAll();
            ASSERT_NO_FATAL_FAILURE(edit());
            break;
        case Order::thirdWithRecord: // Its journal sorts before a's: read first in the pass.
            ASSERT_NO_FATAL_FAILURE(edit());
            writeJournal(std::string(third) + ".journal", { named(third) });
            c->container->importMirroredChanges();
            break;
        case Order::alsoInOwnJournal:
            // B reads the third journal first; c reads the change in a's journal, then in the third's, in one pass.
            writeJournal(std::string(third) + ".journal", { named(third) });
            b->container->importMirroredChanges();
            std::ofstream(records / "a.journal", std::ios::app | std::ios::binary) << store::Journal::frame(named("a"));
            importAll();
            ASSERT_NO_FATAL_FAILURE(edit());
            break;
        }
        importAll();
        now += 401 * 86400.0;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, series + ", edited by a");
            ASSERT_TRUE(found) << "on " << name;
            EXPECT_DOUBLE_EQ(found->real("mm"), mm) << "on " << name;
            EXPECT_EQ(rowsIn(name, "orv_mirror_waiting"), 0) << "on " << name;
        }
    }
}

TEST_F(ClockCrew, AnEditOverAThirdJournalsChangesHeldTogetherIsMadeOverThemOnEveryMachine)
{
    // Z's journal changes a lens a year ahead as itself and, in the same line at the same stamp, names a as making
    // the same change. C's user edits the lens while both are held: the edit is made over z's change, and the one z
    // names as a's is z's word at that stamp, which the edit is made over too, on c that gives both up and on a and b
    // that hold them still. Named as a's alone, or after z's own (z's later word on the lens, which z's own gives way
    // to), nothing of z's is held with it: the edit is made over that change itself, on every machine.
    struct Case {
        const char* what;
        const char* field; // The field z changes ("x" for the lens's deletion), which c's user then edits.
        std::vector<const char*> makers; // The makers z's line names for the change, in its order.
    };
    bAhead = 0;
    for (const auto& [what, changed, makers] : std::vector<Case> {
             { "a deletion", "x", { "a", "z" } },
             { "a focal length", "mm", { "a", "z" } },
             { "a focal length named as a's after z's own", "mm", { "z", "a" } },
             { "a deletion named as a's alone", "x", { "a" } },
         }) {
        SCOPED_TRACE(what);
        const std::string series = std::string("held together, ") + what;
        auto identity = shareLens(*c, "c", series);
        ASSERT_FALSE(identity.empty());
        const bool deletion = std::string_view(changed) == "x";
        const double ahead = now + 400 * 86400.0;
        auto change = [&](const std::string& by) {
            return deletion ? fmt::format(R"({{"g":"{}","e":"Lens","x":[{:.6f},"{}"]}})", identity, ahead, by)
                            : fmt::format(R"({{"g":"{}","e":"Lens","f":{{"mm":[{{"f":99.0}},{:.6f},"{}"]}}}})",
                                identity, ahead, by);
        };
        std::string named;
        for (const auto* maker : makers)
            named += (named.empty() ? "" : ",") + change(maker);
        writeJournal("z.journal", { line(named) });
        importAll();
        auto held = lens(*c, series);
        ASSERT_TRUE(held);
        if (deletion)
            held->setValue("series", series + ", edited by c");
        else
            held->setValue("mm", 50.0);
        ASSERT_FALSE(c->context().save().isError());
        now += 1;
        importAll();
        now += 401 * 86400.0;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, deletion ? series + ", edited by c" : series);
            ASSERT_TRUE(found) << "on " << name;
            if (!deletion) {
                EXPECT_DOUBLE_EQ(found->real("mm"), 50.0) << "on " << name;
            }
            EXPECT_EQ(rowsIn(name, "orv_mirror_waiting"), 0) << "on " << name;
        }
    }
}

TEST_F(ClockCrew, AnEditMadeOverAChangeOnlyAThirdJournalNamesIsTheLaterWordOnEveryMachineWhateverTheOrder)
{
    // Z's journal names a machine (the editor itself, or b) as the maker of a change to a lens stamped a year ahead,
    // with nothing of z's own beside it. The editor's user edits the lens (its focal length, or its series over a
    // deletion named) or deletes it after the editor read that change: the record names that very change, and once
    // the year has passed every machine keeps the user's later word, whether it read z's journal before the edit or
    // after it. B's own later word by its right clock is no stamp the edit was made over: it is judged by its stamp.
    // Named twice, the second time past any clock, the editor holds only the later of the two: the edit is made over
    // both, though a machine that reads z's journal after the edit holds the earlier one.
    enum class Then { edit, remove };
    struct Case {
        const char* what;
        const char* named; // The machine z names as the change's maker.
        bool editorIsA; // Else c.
        bool namedDeletion; // Z names a deletion of the lens, else a focal length of 99.
        Then then;
        bool othersFirst; // The others read z's journal before the edit, else after it in one pass with it.
        bool twice = false; // Z names it again, stamped past any clock, before the change.
    };
    bAhead = 0;
    for (const auto& [what, named, editorIsA, namedDeletion, then, othersFirst, twice] : std::vector<Case> {
             { "named as a's, a edits the focal length, all read it first", "a", true, false, Then::edit, true },
             { "named as a's, a deletes the lens, the others read it after", "a", true, false, Then::remove, false },
             { "named as b's, c edits the focal length, the others read it after", "b", false, false, Then::edit,
                 false },
             { "named as b's, c deletes the lens, all read it first", "b", false, false, Then::remove, true },
             { "a deletion named as b's, c edits the lens, all read it first", "b", false, true, Then::edit, true },
             { "a deletion named as a's, a edits the lens, the others read it after", "a", true, true, Then::edit,
                 false },
             { "a deletion named as a's twice, a edits the lens, the others read it after", "a", true, true, Then::edit,
                 false, true },
             { "named as b's twice, c edits the focal length, the others read it after", "b", false, false, Then::edit,
                 false, true },
             { "named as b's twice, c deletes the lens, the others read it after", "b", false, false, Then::remove,
                 false, true },
         }) {
        SCOPED_TRACE(what);
        const std::string series = std::string("named alone, ") + what;
        auto identity = shareLens(*c, "c", series);
        ASSERT_FALSE(identity.empty());
        auto change = [&](double stamp) { return namedChange(identity, stamp, named, namedDeletion); };
        const double ahead = now + 400 * 86400.0;
        writeJournal("z.journal", { line(twice ? change(1e12) + "," + change(ahead) : change(ahead)) });
        Machine& editor = editorIsA ? *a : *c;
        if (othersFirst)
            importAll();
        else
            editor.container->importMirroredChanges();
        ASSERT_EQ(rowsIn(editorIsA ? "a" : "c", "orv_mirror_waiting"), 1) << "held where it is edited";
        std::string kept = series;
        if (then == Then::remove) {
            editor.context().deleteObject(lens(editor, series));
        } else if (namedDeletion) {
            kept = series + ", edited";
            lens(editor, series)->setValue("series", kept);
        } else {
            lens(editor, series)->setValue("mm", 50.0);
        }
        ASSERT_FALSE(editor.context().save().isError());
        now += 1;
        importAll();
        now += 401 * 86400.0;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, kept);
            // What a deletion was made over stays held, to be kept once due: past any clock, it never is.
            EXPECT_EQ(rowsIn(name, "orv_mirror_waiting"), then == Then::remove && twice ? 1 : 0) << "on " << name;
            if (then == Then::remove) {
                EXPECT_FALSE(found) << "the deletion stands on " << name;
                continue;
            }
            ASSERT_TRUE(found) << "the edit keeps the lens on " << name;
            EXPECT_DOUBLE_EQ(found->real("mm"), namedDeletion ? 35.0 : 50.0) << "on " << name;
        }
        if (then == Then::edit && !namedDeletion) {
            // B's later edit of the focal length by its right clock wins, on every machine.
            lens(*b, kept)->setValue("mm", 60.0);
            ASSERT_FALSE(b->context().save().isError());
            now += 1;
            importAll();
            for (auto [one, name] :
                { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
                EXPECT_DOUBLE_EQ(lens(*one, kept)->real("mm"), 60.0) << "on " << name;
        }
        std::filesystem::remove(records / "z.journal");
    }
}

TEST_F(ClockCrew, AnEditMadeOverAHeldChangeByAClockAheadIsMadeOverItWhereItIsHeldInTurn)
{
    // Z's journal names a machine as the maker of a change to a lens stamped a year ahead. B, its clock two hours
    // ahead, reads it and its user edits the lens: the others hold b's edit for b's clock, and take it once it comes
    // due, still made over that very change. Once the year has passed every machine keeps b's edit.
    struct Case {
        const char* what;
        const char* named; // The machine z names as the change's maker.
        bool namedDeletion; // Z names a deletion of the lens, else a focal length of 99.
    };
    for (const auto& [what, named, namedDeletion] : std::vector<Case> {
             { "a deletion named as a's, b edits the series", "a", true },
             { "a focal length named as c's, b edits the focal length", "c", false },
         }) {
        SCOPED_TRACE(what);
        // Each case starts with b's clock still two hours ahead, not set back by what the one before told it.
        const std::string series = std::string("held in turn, ") + what;
        ASSERT_FALSE(startAnewWithAChangeNamedAYearAhead(series, named, namedDeletion).empty());
        importAll();
        ASSERT_EQ(rowsIn("b", "orv_mirror_waiting"), 1) << "held where it is edited";
        std::string kept = series;
        if (namedDeletion) {
            kept = series + ", edited";
            lens(*b, series)->setValue("series", kept);
        } else {
            lens(*b, series)->setValue("mm", 50.0);
        }
        ASSERT_FALSE(b->context().save().isError());
        // A and c hold b's edit for its clock, and take it once due, before b hears how far ahead it stamped it.
        now += 1;
        for (auto* one : { a.get(), c.get() })
            one->container->importMirroredChanges();
        for (const char* name : { "a", "c" })
            ASSERT_EQ(rowsIn(name, "orv_mirror_waiting"), 2) << "z's change and b's edit held on " << name;
        now += 3 * 3600;
        for (auto* one : { a.get(), c.get() })
            one->container->importMirroredChanges();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { c.get(), "c" } })
            ASSERT_TRUE(lens(*one, kept)) << "b's edit taken on " << name;
        // Once the year has passed, a and c keep b's edit though b has said nothing since; then so does b.
        now += 401 * 86400.0;
        for (int round = 0; round < 2; ++round)
            for (auto* one : { a.get(), c.get() })
                one->container->importMirroredChanges();
        auto expectTheEdit = [&](Machine& one, const char* name) {
            auto found = lens(one, kept);
            ASSERT_TRUE(found) << "b's edit keeps the lens on " << name;
            EXPECT_DOUBLE_EQ(found->real("mm"), namedDeletion ? 35.0 : 50.0) << "on " << name;
            EXPECT_EQ(rowsIn(name, "orv_mirror_waiting"), 0) << "on " << name;
        };
        expectTheEdit(*a, "a");
        expectTheEdit(*c, "c");
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
            expectTheEdit(*one, name);
        std::filesystem::remove(records / "z.journal");
    }
}

TEST_F(ClockCrew, TheEditorsOwnLaterWordOverANamedChangeIsTakenWhetherHeldForItsClockOrNot)
{
    // Z's journal names a change to a lens as b's, stamped a year ahead. B reads it and its user edits the focal length
    // over it; a and c take that edit. B's user edits the focal length again, by b's clock two hours ahead: c reads
    // the later edit at once and holds it for b's clock, a reads it only once it is due. The later edit is b's later
    // word, read in b's own journal, and no change the first was made over: every machine takes it, held or not, and
    // keeps it once the year has passed.
    struct Case {
        const char* what;
        bool namedDeletion; // Z names a deletion of the lens, else a focal length of 99.
    };
    for (const auto& [what, namedDeletion] : std::vector<Case> {
             { "a focal length named as b's", false },
             { "a deletion named as b's", true },
         }) {
        SCOPED_TRACE(what);
        const std::string series = std::string("later word, ") + what;
        ASSERT_FALSE(startAnewWithAChangeNamedAYearAhead(series, "b", namedDeletion).empty());
        b->container->importMirroredChanges();
        ASSERT_EQ(rowsIn("b", "orv_mirror_waiting"), 1) << "held where it is edited";
        lens(*b, series)->setValue("mm", 50.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 3 * 3600;
        importAAndC();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { c.get(), "c" } })
            ASSERT_DOUBLE_EQ(lens(*one, series)->real("mm"), 50.0) << "b's first edit taken on " << name;
        lens(*b, series)->setValue("mm", 60.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 1;
        c->container->importMirroredChanges();
        ASSERT_DOUBLE_EQ(lens(*c, series)->real("mm"), 50.0) << "b's later edit held on c for b's clock";
        now += 3 * 3600;
        importAAndC();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { c.get(), "c" } })
            EXPECT_DOUBLE_EQ(lens(*one, series)->real("mm"), 60.0) << "b's later edit taken on " << name;
        now += 401 * 86400.0;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, series);
            ASSERT_TRUE(found) << "b's edits keep the lens on " << name;
            EXPECT_DOUBLE_EQ(found->real("mm"), 60.0) << "once the year has passed, on " << name;
        }
        std::filesystem::remove(records / "z.journal");
    }
}

/// A change z's journal names as b's, stamped a year ahead, that b's user then edits over by b's clock two hours ahead:
/// what z names, in which journal (one read before b's, or after), and whether a and c read it before the edit.
struct NamedAsTheEditorsOwn {
    const char* what;
    enum { focalLength, deletion, wholeLens } named; // Z names b's focal length or deletion, or makes the lens.
    const char* third; // Z's journal: "Z" is read before b's in a pass, "z" after it.
    bool othersFirst; // A and c read z's journal before b's edit, else in one pass with it.
};
void PrintTo(const NamedAsTheEditorsOwn& order, std::ostream* out)
{
    *out << order.what;
}
struct EditOverAChangeNamedAsTheEditorsOwn : ClockCrew, ::testing::WithParamInterface<NamedAsTheEditorsOwn> { };

TEST_P(EditOverAChangeNamedAsTheEditorsOwn, IsTheLaterWordWhereBothAreHeldForTheirClocks)
{
    // B reads z's change, named as its own, and its user edits the lens over it (its focal length, or deletes it).
    // A and c hold both for their clocks as b's, once per object, field and stamper: b's edit is b's later word
    // though stamped before the change it was made over, and is taken once due, whichever was read first; once the
    // year has passed every machine keeps it, and takes what z's lens holds beside it.
    const auto& order = GetParam();
    const double ahead = now + 400 * 86400.0;
    const std::string journal = std::string(order.third) + ".journal";
    const std::string series = "named as b's";
    auto named = [&](const std::string& body) { return fmt::format(R"({{"m":"{}","r":[{}]}})", order.third, body); };
    if (order.named == NamedAsTheEditorsOwn::wholeLens) {
        // Z makes the lens with its series stamped now, and names b as giving it its focal length and tick ahead.
        const std::string identity(32, 'e');
        writeJournal(journal,
            { named(fmt::format(R"({{"g":"{}","e":"Lens","f":{{"mm":[{{"f":99.0}},{:.6f},"b"],)"
                                R"("checked":[true,{:.6f},"b"]}}}})",
                  identity, ahead, ahead)),
                named(fmt::format(R"({{"g":"{}","e":"Lens","f":{{"series":["{}",{:.6f},"{}"]}}}})", identity, series,
                    now, order.third)) });
    } else {
        bAhead = 0;
        auto identity = shareLens(*c, "c", series);
        ASSERT_FALSE(identity.empty());
        bAhead = 2 * 3600;
        writeJournal(journal,
            { named(order.named == NamedAsTheEditorsOwn::deletion
                    ? fmt::format(R"({{"g":"{}","e":"Lens","x":[{:.6f},"b"]}})", identity, ahead)
                    : record(identity, "Lens", fmt::format(R"("mm":[{{"f":99.0}},{:.6f},"b"])", ahead))) });
    }
    if (order.othersFirst)
        importAll();
    else
        b->container->importMirroredChanges();
    ASSERT_TRUE(lens(*b, series));
    if (order.named == NamedAsTheEditorsOwn::deletion)
        b->context().deleteObject(lens(*b, series));
    else
        lens(*b, series)->setValue("mm", 50.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    // A and c hold b's edit for its clock and take it once due, b away until then.
    auto expectTheEdit = [&](Machine& one, const char* name, bool zsTick) {
        auto found = lens(one, series);
        if (order.named == NamedAsTheEditorsOwn::deletion) {
            EXPECT_FALSE(found) << "b's deletion stands on " << name;
            return;
        }
        ASSERT_TRUE(found) << "on " << name;
        EXPECT_DOUBLE_EQ(found->real("mm"), 50.0) << "on " << name;
        EXPECT_EQ(found->boolean("checked"), zsTick) << "on " << name;
    };
    for (double wait : { 1.0, 3 * 3600.0 }) {
        now += wait;
        for (auto* one : { a.get(), c.get() })
            one->container->importMirroredChanges();
    }
    expectTheEdit(*a, "a", false);
    expectTheEdit(*c, "c", false);
    now += 401 * 86400.0;
    importAll();
    importAll();
    const bool zsTick = order.named == NamedAsTheEditorsOwn::wholeLens;
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        expectTheEdit(*one, name, zsTick);
        EXPECT_EQ(rowsIn(name, "orv_mirror_waiting"), 0) << "on " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Read, EditOverAChangeNamedAsTheEditorsOwn,
    ::testing::Values(
        NamedAsTheEditorsOwn { "focal length read by all first", NamedAsTheEditorsOwn::focalLength, "z", true },
        NamedAsTheEditorsOwn {
            "focal length read before the edit in one pass", NamedAsTheEditorsOwn::focalLength, "Z", false },
        NamedAsTheEditorsOwn {
            "focal length read after the edit in one pass", NamedAsTheEditorsOwn::focalLength, "z", false },
        NamedAsTheEditorsOwn { "deletion read by all first", NamedAsTheEditorsOwn::deletion, "z", true },
        NamedAsTheEditorsOwn { "deletion read after the edit in one pass", NamedAsTheEditorsOwn::deletion, "z", false },
        NamedAsTheEditorsOwn { "lens made so read by all first", NamedAsTheEditorsOwn::wholeLens, "z", true },
        NamedAsTheEditorsOwn {
            "lens made so read before the edit in one pass", NamedAsTheEditorsOwn::wholeLens, "Z", false },
        NamedAsTheEditorsOwn {
            "lens made so read after the edit in one pass", NamedAsTheEditorsOwn::wholeLens, "z", false }),
    [](const auto& info) {
        std::string name;
        for (const char* at = info.param.what; *at; ++at)
            if (std::isalnum(static_cast<unsigned char>(*at)))
                name += *at;
        return name;
    });

TEST_F(ClockCrew, ChangesAThirdJournalNamesAsAMakersFurtherAheadWaitBesideTheMakersOwn)
{
    // B, its clock two hours ahead, edits a lens's focal length (over a change z named as b's a year ahead, or not),
    // deletes the lens or makes one; z then names b as giving the focal length (or the deletion) later still, which
    // b's word was not made over. A and c hold both, each once due in its turn: b's word is taken once its time comes,
    // as b shows it, whether they read z's journal before b's in a pass or after it; once z's stamp has passed, every
    // machine holds what z named there.
    enum class Made { edit, editOverNamed, deletion, newLens };
    struct Case {
        const char* what;
        Made made;
        const char* third; // Z's journal: "Z" is read before b's in a pass, "z" after it.
    };
    for (const auto& [what, made, third] : std::vector<Case> {
             { "an edit, read after b's journal", Made::edit, "z" },
             { "an edit, read before b's journal", Made::edit, "Z" },
             { "an edit over z's first naming, read after b's journal", Made::editOverNamed, "z" },
             { "an edit over z's first naming, read before b's journal", Made::editOverNamed, "Z" },
             { "a deletion, read after b's journal", Made::deletion, "z" },
             { "a deletion, read before b's journal", Made::deletion, "Z" },
             { "a lens b makes, read after b's journal", Made::newLens, "z" },
             { "a lens b makes, read before b's journal", Made::newLens, "Z" },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(0));
        const std::string series = std::string("named again as b's, ") + what;
        const std::string journal = std::string(third) + ".journal";
        const double ahead = now + 400 * 86400.0;
        const double furtherAhead = now + 500 * 86400.0;
        auto named = [&](const std::string& identity, double stamp, double mm) {
            return fmt::format(R"({{"m":"{}","r":[{}]}})", third,
                made == Made::deletion
                    ? fmt::format(R"({{"g":"{}","e":"Lens","x":[{:.6f},"b"]}})", identity, stamp)
                    : record(identity, "Lens", fmt::format(R"("mm":[{{"f":{:.1f}}},{:.6f},"b"])", mm, stamp)));
        };
        std::string identity;
        if (made == Made::newLens) {
            bAhead = 2 * 3600;
            test::addLens(b->context(), series, 35);
            ASSERT_FALSE(b->context().save().isError());
            b->container->flushMirroredChanges();
            identity = identityOf("b", "Lens");
        } else {
            identity = shareLens(*c, "c", series);
            ASSERT_FALSE(identity.empty());
            bAhead = 2 * 3600;
            if (made == Made::editOverNamed) {
                writeJournal(journal, { named(identity, ahead, 99.0) });
                importAll();
            }
            if (made == Made::deletion)
                b->context().deleteObject(lens(*b, series));
            else
                lens(*b, series)->setValue("mm", 50.0);
            ASSERT_FALSE(b->context().save().isError());
            b->container->flushMirroredChanges();
        }
        std::vector<std::string> lines;
        if (made == Made::editOverNamed)
            lines.push_back(named(identity, ahead, 99.0));
        lines.push_back(named(identity, furtherAhead, 77.0));
        writeJournal(journal, lines);
        b->container->importMirroredChanges();
        auto expect = [&](double mm, const char* when) {
            for (auto [one, name] :
                { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
                auto found = lens(*one, series);
                if (made == Made::deletion) {
                    EXPECT_FALSE(found) << when << " on " << name;
                    continue;
                }
                ASSERT_TRUE(found) << when << " on " << name;
                EXPECT_DOUBLE_EQ(found->real("mm"), mm) << when << " on " << name;
            }
        };
        for (double wait : { 1.0, 3 * 3600.0 }) {
            now += wait;
            for (auto* one : { a.get(), c.get() })
                one->container->importMirroredChanges();
        }
        expect(made == Made::newLens ? 35.0 : 50.0, "b's word, due,");
        now += 501 * 86400.0;
        importAll();
        importAll();
        expect(77.0, "z's later change, due,");
        for (const char* name : { "a", "b", "c" })
            EXPECT_EQ(rowsIn(name, "orv_mirror_waiting"), 0) << "on " << name;
        std::filesystem::remove(records / journal);
    }
}

TEST_F(ClockCrew, AnEditIsHeldBesideARecordOfTheWholeLensAThirdJournalNamesAsItsMakersFurtherAhead)
{
    // C makes a lens, which b takes. Z's journal, read before the others in a pass, names b as giving the lens its
    // focal length a year ahead: a reads that before the lens comes, so holds the whole record, and c holds the
    // change. B, its clock two hours ahead and not having read z, edits the focal length: a and c hold the edit beside
    // what z named, and take it once due as b shows it; once z's stamp has passed, every machine holds what z named.
    test::addLens(c->context(), "named whole", 35);
    ASSERT_FALSE(c->context().save().isError());
    c->container->flushMirroredChanges();
    b->container->importMirroredChanges();
    ASSERT_TRUE(lens(*b, "named whole"));
    const auto identity = identityOf("c", "Lens");
    const double furtherAhead = now + 500 * 86400.0;
    writeJournal("Z.journal",
        { fmt::format(R"({{"m":"Z","r":[{}]}})",
            record(identity, "Lens", fmt::format(R"("mm":[{{"f":77.0}},{:.6f},"b"])", furtherAhead))) });
    a->container->importMirroredChanges();
    ASSERT_TRUE(lens(*a, "named whole"));
    lens(*b, "named whole")->setValue("mm", 50.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    for (double wait : { 1.0, 3 * 3600.0 }) {
        now += wait;
        for (auto* one : { a.get(), c.get() })
            one->container->importMirroredChanges();
    }
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        EXPECT_DOUBLE_EQ(lens(*one, "named whole")->real("mm"), 50.0) << "b's edit, due, on " << name;
    now += 501 * 86400.0;
    importAll();
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        EXPECT_DOUBLE_EQ(lens(*one, "named whole")->real("mm"), 77.0) << "z's change, due, on " << name;
        EXPECT_EQ(rowsIn(name, "orv_mirror_waiting"), 0) << "on " << name;
    }
}

TEST_F(ClockCrew, ADeletionReadAgainKeepsEveryHeldChangeItWasMadeOver)
{
    // Z's journal names two changes of a lens held for a clock ahead: one of its own and one as a's, stamped at
    // different times a year or more ahead. C's user deletes the lens over both; b, its clock two hours ahead, reads
    // the deletion, and reads it again once its clock is put right. Once the changes come due, no machine has the
    // lens back: the deletion read again keeps what it was made over, the change stamped furthest ahead and the other.
    struct Case {
        const char* what;
        double zAhead; // Days ahead z stamped its own change; a's is stamped 400 days ahead.
    };
    for (const auto& [what, zAhead] : std::vector<Case> {
             { "z's own stamped furthest ahead", 600 },
             { "a's named stamped furthest ahead", 300 },
         }) {
        SCOPED_TRACE(what);
        const std::string series = std::string("deleted over two, ") + what;
        auto identity = shareLens(*c, "c", series);
        ASSERT_FALSE(identity.empty());
        writeJournal("z.journal",
            { line(record(identity, "Lens",
                fmt::format(R"("mm":[{{"f":99.0}},{:.6f},"z"],"checked":[true,{:.6f},"a"])", now + zAhead * 86400.0,
                    now + 400 * 86400.0))) });
        importAll();
        ASSERT_EQ(rowsIn("c", "orv_mirror_waiting"), 2) << "both held where the lens is deleted";
        c->context().deleteObject(lens(*c, series));
        ASSERT_FALSE(c->context().save().isError());
        now += 1;
        importAll();
        ASSERT_FALSE(lens(*b, series));
        // B reads every journal again once its clock is put right.
        bytesReadAsBIsPutRight();
        now += 1;
        importAll();
        now += 601 * 86400.0;
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
            EXPECT_FALSE(lens(*one, series)) << "the deletion stands on " << name;
        std::filesystem::remove(records / "z.journal");
        bAhead = 2 * 3600;
    }
}

TEST_F(ClockCrew, ADeletionMadeOverChangesAThirdJournalNamesAsOneMachinesAtSeveralStampsStandsOverEachOnceDue)
{
    // Z's journal names b as the maker of changes to a lens held for a clock ahead, at stamps of their own: the focal
    // length and the squeeze a year ahead, with the lens's deletion past any clock beside them, or the squeeze a day
    // later than the focal length. C's user deletes the lens over them all (in some cases after editing the focal
    // length over them): the deletion names the latest of b's, which stands for the earlier ones held beside it.
    // Once the year has passed no machine has the lens back, whether it read z's journal before the deletion or with
    // it.
    struct Case {
        const char* what;
        bool deletedPastAnyClock; // Else the squeeze is stamped a day after the focal length.
        bool editedFirst;
        bool othersFirst;
    };
    bAhead = 0;
    for (const auto& [what, deletedPastAnyClock, editedFirst, othersFirst] : std::vector<Case> {
             { "deleted past any clock, the focal length edited first", true, true, false },
             { "deleted past any clock, the focal length edited first, all read it first", true, true, true },
             { "deleted past any clock, no edit first", true, false, false },
             { "the squeeze a day later, no edit first, all read it first", false, false, true },
         }) {
        SCOPED_TRACE(what);
        const std::string series = std::string("deleted over b's at several stamps, ") + what;
        auto identity = shareLens(*c, "c", series);
        ASSERT_FALSE(identity.empty());
        const double ahead = now + 400 * 86400.0;
        std::string named = record(identity, "Lens",
            fmt::format(R"("mm":[{{"f":99.0}},{:.6f},"b"],"squeeze":[{{"f":2.0}},{:.6f},"b"])", ahead,
                deletedPastAnyClock ? ahead : ahead + 86400.0));
        if (deletedPastAnyClock)
            named += fmt::format(R"(,{{"g":"{}","e":"Lens","x":[1000000000000,"b"]}})", identity);
        writeJournal("z.journal", { line(named) });
        if (othersFirst)
            importAll();
        else
            c->container->importMirroredChanges();
        if (editedFirst) {
            lens(*c, series)->setValue("mm", 50.0);
            ASSERT_FALSE(c->context().save().isError());
            now += 60;
        }
        c->context().deleteObject(lens(*c, series));
        ASSERT_FALSE(c->context().save().isError());
        now += 1;
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
            ASSERT_FALSE(lens(*one, series)) << "deleted on " << name;
        now += 402 * 86400.0;
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
            EXPECT_FALSE(lens(*one, series)) << "the deletion stands on " << name;
        std::filesystem::remove(records / "z.journal");
    }
}

TEST_F(ClockCrew, AnEditHeldForItsMakersClockAheadBringsBackALensDeletedOverItsMakersChangesAThirdJournalNames)
{
    // Z's journal names b as the maker of the lens's deletion past any clock. C's user deletes the lens over it. B, its
    // clock two hours ahead, not having read either, then edits the lens: its edit, held by the others for b's
    // clock, is its own word read in its own journal, no change z named as b's, and brings the lens back once due.
    auto identity = shareLens(*c, "c", "edited after the deletion");
    ASSERT_FALSE(identity.empty());
    writeJournal("z.journal", { line(fmt::format(R"({{"g":"{}","e":"Lens","x":[1000000000000,"b"]}})", identity)) });
    c->container->importMirroredChanges();
    c->context().deleteObject(lens(*c, "edited after the deletion"));
    ASSERT_FALSE(c->context().save().isError());
    now += 60;
    lens(*b, "edited after the deletion")->setValue("mm", 60.0);
    ASSERT_FALSE(b->context().save().isError());
    // A and c read all; once b's clock comes to its edit, they take it.
    now += 1;
    importAAndC();
    now += 3 * 3600;
    importAAndC();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { c.get(), "c" } }) {
        auto found = lens(*one, "edited after the deletion");
        ASSERT_TRUE(found) << "b's edit brings the lens back on " << name;
        EXPECT_DOUBLE_EQ(found->real("mm"), 60.0) << "on " << name;
    }
}

TEST_F(ClockCrew, AChangeAnotherWroteInAMachinesOwnJournalGivesWayToItsLaterRecordThereAsWhereOthersReadIt)
{
    // Another wrote in a's own journal a change of a lens's focal length as a's, stamped a year ahead, which a and c
    // hold. A then writes a record of the lens: as its user edits it, or as it writes its journal whole again once
    // another emptied it. That record is a's later word on the lens's fields in its own journal, which c reads, giving
    // the held change up: once the year has passed both keep the focal length.
    struct Case {
        const char* what;
        bool edits;
    };
    bAhead = 0;
    for (const auto& [what, edits] : std::vector<Case> {
             { "a's user edits the lens", true },
             { "a's journal emptied and written whole", false },
         }) {
        SCOPED_TRACE(what);
        auto series = std::string(what);
        auto identity = shareLens(*c, "c", series);
        ASSERT_FALSE(identity.empty());
        std::ofstream(records / "a.journal", std::ios::app | std::ios::binary) << store::Journal::frame(
            line(record(identity, "Lens", fmt::format(R"("mm":[{{"f":99.0}},{:.6f},"a"])", now + 400 * 86400.0))));
        importAll();
        ASSERT_EQ(rowsIn("c", "orv_mirror_waiting"), 1);
        if (edits) {
            series += ", edited by a";
            lens(*a, what)->setValue("series", series);
            ASSERT_FALSE(a->context().save().isError());
        } else {
            writeJournal("a.journal", {});
        }
        now += 1;
        importAll();
        if (!edits) {
            ASSERT_NE(bytesOf("a.journal").find(identity), std::string::npos) << "written whole again";
        }
        now += 401 * 86400.0;
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, series);
            ASSERT_TRUE(found) << "on " << name;
            EXPECT_DOUBLE_EQ(found->real("mm"), 35.0) << "on " << name;
            EXPECT_EQ(rowsIn(name, "orv_mirror_waiting"), 0) << "on " << name;
        }
    }
}

TEST_F(ClockCrew, ACopyOfAJournalReadAfterItBringsNoEarlierWordOfItsWriterBackHeld)
{
    // Z makes a lens with its changes stamped five hundred days ahead, and the engine keeps a copy of z's journal as
    // it is then; z then names the lens again, stamped four hundred days ahead: its later word. A reads the copy
    // before the journal, c the journal before the copy (whose header z may have written anew since): both hold z's
    // later word, which comes due after four hundred days.
    struct Case {
        const char* what;
        bool newHeader;
    };
    bAhead = 0;
    int generation = 0;
    for (const auto& [what, newHeader] : std::vector<Case> {
             { "the copy begins as the journal does", false },
             { "the journal's header written anew since the copy", true },
         }) {
        SCOPED_TRACE(what);
        auto identity = fmt::format("{:032x}", 0xc0b1 + generation);
        auto header = fmt::format(R"({{"h":{{"g":"{:032x}","m":"z","n":"Cart","b":0}}}})", ++generation);
        auto made = line(record(identity, "Lens",
            field("series", R"("made far ahead")", fmt::format("{:.6f}", now + 500 * 86400.0)) + ","
                + field("mm", R"({"f":50.0})", fmt::format("{:.6f}", now + 500 * 86400.0))));
        auto later = line(record(identity, "Lens",
            field("series", R"("named again")", fmt::format("{:.6f}", now + 400 * 86400.0)) + ","
                + field("mm", R"({"f":40.0})", fmt::format("{:.6f}", now + 400 * 86400.0))));
        auto copy = "z.sync-conflict-20261230-101010-ABCDEFG.journal";
        std::vector<std::string> copied { header, made };
        writeJournal(copy, copied);
        a->container->importMirroredChanges();
        ASSERT_FALSE(std::filesystem::exists(records / copy)) << "merged once and removed";
        if (newHeader)
            header = fmt::format(R"({{"h":{{"g":"{:032x}","m":"z","n":"Cart","b":0}}}})", ++generation);
        writeJournal("z.journal", { header, made, later });
        a->container->importMirroredChanges();
        c->container->importMirroredChanges();
        writeJournal(copy, copied);
        c->container->importMirroredChanges();
        ASSERT_FALSE(std::filesystem::exists(records / copy));
        now += 401 * 86400.0;
        for (int round = 0; round < 2; ++round)
            for (auto* one : { a.get(), c.get() })
                one->container->importMirroredChanges();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, "named again");
            ASSERT_TRUE(found) << "on " << name;
            EXPECT_DOUBLE_EQ(found->real("mm"), 40.0) << "on " << name;
        }
        std::filesystem::remove(records / "z.journal");
    }
}

TEST_F(ClockCrew, AChangeNamedAsAnothersInAThirdJournalIsNoneOfThatMachinesStampsToBeMadeOver)
{
    // Z's journal names b as the maker of a change to a lens stamped a year ahead, which a holds; a's user then
    // deletes the lens (or edits it, the change named a deletion). B never stamped it, and b's own later word on the
    // lens, by a clock that is right, is judged by its stamp on every machine: the lens comes back with b's edit, or
    // b's deletion stands.
    struct Case {
        const char* what;
        bool namedDeletion;
    };
    bAhead = 0;
    for (const auto& [what, namedDeletion] : std::vector<Case> {
             { "an edit named as b's", false },
             { "a deletion named as b's", true },
         }) {
        SCOPED_TRACE(what);
        auto series = std::string(what);
        auto identity = shareLens(*c, "c", series);
        ASSERT_FALSE(identity.empty());
        double yearAhead = now + 365 * 86400.0;
        writeJournal("z.journal",
            { namedDeletion
                    ? fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","x":[{:.6f},"b"]}}]}})", identity, yearAhead)
                    : line(record(identity, "Lens", fmt::format(R"("mm":[99,{:.6f},"b"])", yearAhead))) });
        EXPECT_FALSE(a->container->importMirroredChanges()) << "held, not applied";
        now += 100;
        if (namedDeletion)
            lens(*a, series)->setValue("mm", 52.0);
        else
            a->context().deleteObject(lens(*a, series));
        ASSERT_FALSE(a->context().save().isError());
        now += 100;
        if (namedDeletion)
            b->context().deleteObject(lens(*b, series));
        else
            lens(*b, series)->setValue("mm", 60.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 1;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, series);
            EXPECT_EQ(found != nullptr, !namedDeletion) << "b's later word stands on " << name;
            if (found && !namedDeletion) {
                EXPECT_DOUBLE_EQ(found->real("mm"), 60.0) << "on " << name;
            }
        }
        std::filesystem::remove(records / "z.journal");
    }
}

TEST_F(ClockCrew, AnEditNewerThanADeletionKeepsTheObjectOnceAChangeAThirdJournalNamesAsItsMakersWinsItsField)
{
    // Z's journal names b as the maker of a lens's focal length stamped a year ahead, which a holds; a's user then
    // deletes the lens over it. B, its clock right and not having read z, then edits the focal length: its edit is
    // newer than the deletion and made without it. Once the year is past, z's change wins the field by its stamp,
    // but it is z's word, no later one of b's: b's edit still keeps the lens from the deletion made over z's change,
    // on the machine that deleted it, on b, and on c whatever order c reads them in.
    enum class CReads { deletionThenEdit, editThenDeletion, bothInOnePass, editWhereZsChangeIsDue };
    struct Case {
        const char* what;
        CReads order;
    };
    bAhead = 0;
    for (const auto& [what, order] : std::vector<Case> {
             { "c reads the deletion, then the edit", CReads::deletionThenEdit },
             { "c reads the edit, then the deletion", CReads::editThenDeletion },
             { "c reads both in one pass", CReads::bothInOnePass },
             { "c reads the edit once z's change is due", CReads::editWhereZsChangeIsDue },
         }) {
        SCOPED_TRACE(what);
        auto series = std::string(what);
        auto identity = shareLens(*c, "c", series);
        ASSERT_FALSE(identity.empty());
        double yearAhead = now + 365 * 86400.0;
        writeJournal(
            "z.journal", { line(record(identity, "Lens", fmt::format(R"("mm":[99,{:.6f},"b"])", yearAhead))) });
        a->container->importMirroredChanges();
        if (order == CReads::deletionThenEdit || order == CReads::editWhereZsChangeIsDue)
            c->container->importMirroredChanges();
        now += 100;
        a->context().deleteObject(lens(*a, series));
        ASSERT_FALSE(a->context().save().isError());
        if (order == CReads::deletionThenEdit) {
            now += 1;
            c->container->importMirroredChanges();
            ASSERT_EQ(lens(*c, series), nullptr) << "c takes the deletion";
        }
        now += 100;
        lens(*b, series)->setValue("mm", 60.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 1;
        if (order == CReads::editThenDeletion) {
            std::filesystem::rename(records / "a.journal", records / "a.journal.away");
            c->container->importMirroredChanges();
            std::filesystem::rename(records / "a.journal.away", records / "a.journal");
        }
        for (int round = 0; round < 2; ++round)
            for (auto* one : { a.get(), b.get() })
                one->container->importMirroredChanges();
        if (order != CReads::editWhereZsChangeIsDue)
            c->container->importMirroredChanges();
        now += 400 * 86400.0;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, series);
            EXPECT_TRUE(found) << "b's edit keeps the lens on " << name;
            if (found) {
                EXPECT_DOUBLE_EQ(found->real("mm"), 99.0) << "z's change wins the field on " << name;
            }
        }
        std::filesystem::remove(records / "z.journal");
    }
}

TEST_F(ClockCrew, AnEditNewerThanADeletionKeepsTheObjectOnceDueWhereOnlyJournalsWrittenWholeAreRead)
{
    // As above, the crew read all and the year is past; b's and c's journals are then emptied and z's goes, so b and c
    // write theirs whole, naming z's change alone for the field. A machine joining only then reads them as they are:
    // what they say z's change stands over keeps the lens there too, with z's value.
    ASSERT_NO_FATAL_FAILURE(deleteOverZsChangeAndEditAfter("written whole"));
    std::filesystem::remove(records / "z.journal");
    writeJournal("b.journal", {});
    writeJournal("c.journal", {});
    now += 1;
    importAll();
    importAll();
    auto d = machine("d", [this] { return now; });
    for (int round = 0; round < 2; ++round)
        d->container->importMirroredChanges();
    expectLensKeptWithZsValue(
        "written whole", { { a.get(), "a" }, { b.get(), "b" }, { c.get(), "c" }, { d.get(), "d" } });
}

TEST_F(ClockCrew, AChangeAMachineSendsOnAsItsOwnStaysAnothersWordWhereItsStoreIsLost)
{
    // As above, the crew read all and the year is past: b took z's change named as its own and sent it on, saying so.
    // B's store is then lost; b, made again, reads its own journal back alone, then the rest, and later writes it anew
    // for its size. What it sent on is still z's word, none of b's own, standing over b's edit by its stamp alone: b,
    // a machine joining only then, and every other keep the lens for that edit, with z's value.
    ASSERT_NO_FATAL_FAILURE(deleteOverZsChangeAndEditAfter("store lost"));
    std::filesystem::remove(records / "z.journal");
    b.reset();
    removeStoreOf("b");
    b = machine("b", [this] { return now; });
    now += 1;
    for (const char* away : { "a.journal", "c.journal" })
        std::filesystem::rename(records / away, records / (std::string(away) + ".x"));
    b->container->importMirroredChanges();
    for (const char* away : { "a.journal", "c.journal" })
        std::filesystem::rename(records / (std::string(away) + ".x"), records / away);
    importAll();
    ASSERT_TRUE(lens(*b, "store lost"));
    ASSERT_NO_FATAL_FAILURE(editUntilWrittenAnew(*b, "b"));
    now += 1;
    importAll();
    auto d = machine("d", [this] { return now; });
    for (int round = 0; round < 2; ++round)
        d->container->importMirroredChanges();
    importAll();
    expectLensKeptWithZsValue("store lost", { { a.get(), "a" }, { b.get(), "b" }, { c.get(), "c" }, { d.get(), "d" } });
}

TEST_F(ClockCrew, AChangeReadAgainFromItsMakersJournalStandsOverNothingOfItsMakersOnce)
{
    // B, its clock two hours ahead, edits the lens's focal length; c holds that edit and edits the field over it, and
    // a, having read neither, deletes the lens after c's edit. Once b's edit is due a takes it (it is newer than the
    // deletion) and then reads it again from b's journal written anew for its size: the same change, no earlier one of
    // b's it stands over. C's edit, made over b's, then wins the field as b's later word; it is older than the
    // deletion, so nothing newer keeps the lens from it, on every machine.
    test::addLens(c->context(), "read again", 35);
    ASSERT_FALSE(c->context().save().isError());
    now += 1;
    importAll();
    ASSERT_TRUE(lens(*a, "read again") && lens(*b, "read again"));
    const auto cJournal = records / "c.journal";
    lens(*b, "read again")->setValue("mm", 50.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    now += 1;
    c->container->importMirroredChanges();
    ASSERT_DOUBLE_EQ(lens(*c, "read again")->real("mm"), 35.0) << "b's edit is held on c";
    lens(*c, "read again")->setValue("mm", 70.0);
    ASSERT_FALSE(c->context().save().isError());
    c->container->flushMirroredChanges();
    now += 1;
    a->context().deleteObject(lens(*a, "read again"));
    ASSERT_FALSE(a->context().save().isError());
    a->container->flushMirroredChanges();
    // Two hours on, a reads b's edit alone (c's journal away), then b's journal written anew, then c's.
    now += bAhead + 60;
    std::filesystem::rename(cJournal, records / "c.journal.away");
    a->container->importMirroredChanges();
    ASSERT_TRUE(lens(*a, "read again")) << "b's edit, newer than the deletion, brings the lens back on a";
    ASSERT_NO_FATAL_FAILURE(editUntilWrittenAnew(*b, "b"));
    now += 1;
    a->container->importMirroredChanges();
    ASSERT_TRUE(lens(*a, "read again"));
    std::filesystem::rename(records / "c.journal.away", cJournal);
    now += 1;
    for (int round = 0; round < 2; ++round) {
        a->container->importMirroredChanges();
        importAll();
    }
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        EXPECT_FALSE(lens(*one, "read again")) << "the deletion stands on " << name;
}

TEST_F(ClockCrew, AChangeAThirdJournalNamesAsStandingOverItsOwnStampStandsOverNothing)
{
    // Z's journal sends on b's change of the focal length stamped two hours ahead, naming it as standing over b's
    // change of that very stamp: that is the change itself, none it stands over. A holds it and edits the field over
    // it; c, having read neither, deletes the lens after a's edit. Once z's change is due, c reads it alone (newer than
    // the deletion, it brings the lens back), then a's edit, b's later word, which wins the field and is older than
    // the deletion: the lens goes again, on every machine.
    bAhead = 0;
    auto identity = shareLens(*c, "c", "beneath itself");
    ASSERT_FALSE(identity.empty());
    const double ahead = now + 2 * 3600;
    writeJournal("z.journal",
        { line(fmt::format(R"({{"g":"{}","e":"Lens","f":{{"mm":[99,{:.6f},"b"]}},"b":{{"mm":{{"b":{:.6f}}}}}}})",
            identity, ahead, ahead)) });
    a->container->importMirroredChanges();
    ASSERT_DOUBLE_EQ(lens(*a, "beneath itself")->real("mm"), 35.0) << "z's change is held on a";
    now += 1;
    lens(*a, "beneath itself")->setValue("mm", 70.0);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    c->context().deleteObject(lens(*c, "beneath itself"));
    ASSERT_FALSE(c->context().save().isError());
    now += 2 * 3600 + 60;
    std::filesystem::rename(records / "a.journal", records / "a.journal.away");
    c->container->importMirroredChanges();
    std::filesystem::rename(records / "a.journal.away", records / "a.journal");
    ASSERT_TRUE(lens(*c, "beneath itself")) << "z's change brings the lens back on c";
    now += 1;
    importAll();
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
        EXPECT_FALSE(lens(*one, "beneath itself")) << "the deletion stands on " << name;
}

TEST_F(Crew, ChangesHeldForAClockAheadAreKeptOncePerFieldHoweverOftenTheyAreRead)
{
    double now = 1798000000;
    auto b = machine("b", [&] { return now; });
    std::vector<std::string> lines { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})" };
    for (int i = 0; i < 200; ++i)
        lines.push_back(line(record(fmt::format("{:032x}", i + 1), "Lens",
            field("series", fmt::format(R"("ahead {}")", i), fmt::format("{:.6f}", now + 7200)) + ","
                + field("mm", "35", fmt::format("{:.6f}", now + 7200)))));
    writeJournal("z.journal", lines);
    b->container->importMirroredChanges();
    EXPECT_EQ(rowsIn("b", "orv_mirror_waiting"), 200);
    EXPECT_TRUE(hasIndex("b", "orv_mirror_waiting_due"));
    // Z writes its journal anew three times, a new generation each time: read again, held no more.
    for (int generation = 2; generation <= 4; ++generation) {
        now += store::StoreMirror::restartInterval;
        lines.front() = fmt::format(R"({{"h":{{"g":"{:032x}","m":"z","n":"Cart","b":0}}}})", generation);
        writeJournal("z.journal", lines);
        b->container->importMirroredChanges();
        EXPECT_EQ(rowsIn("b", "orv_mirror_waiting"), 200);
    }
    EXPECT_TRUE(b->lenses().empty());
    now += 7200;
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 200u);
    EXPECT_EQ(rowsIn("b", "orv_mirror_waiting"), 0);
}

TEST_F(Crew, TheMirrorSaysWhenItsEarliestHeldChangeStillToComeComesDue)
{
    double now = 1798000000;
    auto b = machine("b", [&] { return now; });
    EXPECT_EQ(b->container->nextHeldDue(), std::nullopt) << "nothing held";
    // Z stamps three lenses ahead: by an hour, by two, and by as far as a number goes (a forged stamp).
    const double stamps[] = { now + 3600, now + 7200, DBL_MAX };
    std::vector<std::string> records;
    for (std::size_t i = 0; i < std::size(stamps); ++i) {
        auto stamp = fmt::format("{:.17g}", stamps[i]);
        records.push_back(record(fmt::format("{:032x}", i + 1), "Lens",
            field("series", fmt::format(R"("ahead {}")", i), stamp) + "," + field("mm", "35", stamp)));
    }
    std::string joined;
    for (const auto& one : records)
        joined += (joined.empty() ? "" : ",") + one;
    writeJournal(
        "z.journal", { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})", line(joined) });
    b->container->importMirroredChanges();
    ASSERT_TRUE(b->lenses().empty()) << "all three are held";
    auto dueOf = [&](std::size_t i) { return stamps[i] - store::mirrorDriftBound; };
    struct Step {
        double at;
        bool import;
        std::optional<double> next;
        std::size_t lenses;
        const char* what;
    };
    const Step steps[] = {
        { now, false, dueOf(0), 0, "the earliest of what is held" },
        { dueOf(0) - 1, false, dueOf(0), 0, "a second before it comes due" },
        { dueOf(0), false, dueOf(0), 0, "due now, and no pass has looked since: owed a pass at once" },
        { dueOf(0) + 1, true, dueOf(1), 1, "taken, the next" },
        { dueOf(1) + 1, true, dueOf(2), 2, "a forged stamp comes due when its time comes, however far" },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        now = step.at;
        if (step.import)
            b->container->importMirroredChanges();
        EXPECT_EQ(b->container->nextHeldDue(), step.next);
        EXPECT_EQ(b->lenses().size(), step.lenses);
    }
}

TEST_F(Crew, ChangesHeldForAClockAheadAreBoundedPerMachine)
{
    double now = 1798000000;
    auto b = machine("b", [&] { return now; });
    writeJournal("z.journal", journalOf(store::StoreMirror::heldPerMachine + 50, [&](std::size_t i) {
        return record(fmt::format("{:032x}", i + 1), "Lens",
            field("series", R"("ahead")", fmt::format("{:.6f}", now + 7200)) + ","
                + field("mm", "35", fmt::format("{:.6f}", now + 7200)));
    }));
    b->container->importMirroredChanges();
    EXPECT_EQ(rowsIn("b", "orv_mirror_waiting"), static_cast<std::int64_t>(store::StoreMirror::heldPerMachine));
    EXPECT_TRUE(told("more changes stamped ahead than are kept from Cart (50 times)"));
}

TEST_F(Crew, AMachineAllOfWhoseChangesAheadAreRefusedForRoomIsNamedInTheRefusal)
{
    // Z's journal fills what is kept for it of changes stamped two hours ahead: with its own changes, in a pass before
    // (its clock told of then), or with changes it sends on as y's, in a pass before or the same. Its own changes ahead
    // read then are all refused, none held: b's user is told they were, z named by its name, and is told nothing of
    // them waiting.
    struct Case {
        const char* what;
        const char* filledBy; // The stamper of the changes that fill z's room.
        bool passBefore; // Whether those are read in a pass before z's own refused.
        bool toldWaiting; // Whether z's changes that filled its room were told of as waiting.
    };
    for (const auto& [what, filledBy, passBefore, toldWaiting] : std::vector<Case> {
             { "its own changes held in a pass before", "z", true, true },
             { "changes it sends on as y's, in a pass before", "y", true, false },
             { "changes it sends on as y's, in the same pass", "y", false, false },
         }) {
        SCOPED_TRACE(what);
        double now = 1798000000;
        auto b = machine("b", [&] { return now; });
        const std::string ahead = fmt::format("{:.6f}", now + 7200);
        auto lines = journalOf(store::StoreMirror::heldPerMachine, [&](std::size_t i) {
            return record(
                fmt::format("{:032x}", i + 1), "Lens", fmt::format(R"("series":["ahead",{},"{}"])", ahead, filledBy));
        });
        notices.clear();
        if (passBefore) {
            writeJournal("z.journal", lines);
            b->container->importMirroredChanges();
            EXPECT_EQ(told("The clock of Cart runs 2 h ahead: its changes wait until then."), toldWaiting);
        }
        const auto from = notices.size();
        lines.push_back(line(record(fmt::format("{:032x}", store::StoreMirror::heldPerMachine + 1), "Lens",
                                 field("series", R"("ahead")", ahead))
            + ","
            + record(fmt::format("{:032x}", store::StoreMirror::heldPerMachine + 2), "Lens",
                field("series", R"("ahead")", ahead))));
        writeJournal("z.journal", lines);
        now += 60;
        b->container->importMirroredChanges();
        EXPECT_EQ(rowsIn("b", "orv_mirror_waiting"), static_cast<std::int64_t>(store::StoreMirror::heldPerMachine));
        EXPECT_TRUE(told("were refused, and nothing here was changed by them: more changes stamped ahead than are kept "
                         "from Cart (2 times).",
            from));
        EXPECT_FALSE(told("The clock of Cart runs", from)) << "none of z's waits";
        b.reset();
        removeStoreOf("b");
        std::filesystem::remove_all(cloud);
        std::filesystem::create_directories(cloud);
    }
}

TEST_F(Crew, WhatIsKeptOfTheOthersClocksIsBoundedHoweverManyMachinesTheFolderNames)
{
    // Anyone who writes in the folder may make journals under any number of names, each stamping ahead (by as much
    // as none other, so that they set this clock on by no agreement).
    double now = 1798000000;
    auto b = machine("b", [&] { return now; });
    const std::size_t named = store::StoreMirror::peersKept + 40;
    auto writeAll = [&](std::size_t generation, double ahead) {
        for (std::size_t i = 0; i < named; ++i) {
            auto machine = fmt::format("z{:03}", i);
            writeJournal(machine + ".journal",
                { fmt::format(
                      R"({{"h":{{"g":"{:016x}{:016x}","m":"{}","n":"Cart","b":0}}}})", generation, i + 1, machine),
                    fmt::format(
                        R"({{"m":"{}","r":[{{"g":"{:032x}","e":"Lens","f":{{"series":["ahead",{:.6f},"{}"]}}}}]}})",
                        machine, i + 1, now + ahead + 600.0 * double(i), machine) });
        }
    };
    auto machinesStated = [&] {
        std::set<std::string> stated;
        std::size_t mostInALine = 0;
        auto read = store::Journal::read(records / "b.journal", 0).value();
        for (const auto& text : read.texts)
            if (auto line = nlohmann::json::parse(text); line.contains("k")) {
                mostInALine = std::max(mostInALine, line["k"].size());
                for (const auto& [machine, lead] : line["k"].items())
                    stated.insert(machine);
            }
        return std::pair { stated.size(), mostInALine };
    };
    writeAll(1, 2 * 3600);
    b->container->importMirroredChanges();
    EXPECT_LE(machinesStated().second, store::StoreMirror::peersKept) << "a statement names no more";
    EXPECT_LE(rowsIn("b", "orv_mirror_peer"), static_cast<std::int64_t>(store::StoreMirror::peersKept));
    // And written whole, b's journal carries no more than it keeps, however often the names come again.
    for (int round = 0; round < 3; ++round) {
        now += store::StoreMirror::restartInterval;
        writeAll(round + 2, 2 * 3600 + 600 * (round + 1));
        b->container->importMirroredChanges();
    }
    EXPECT_LE(rowsIn("b", "orv_mirror_peer"), static_cast<std::int64_t>(store::StoreMirror::peersKept));
    std::filesystem::resize_file(records / "b.journal", 0);
    b->container->importMirroredChanges();
    ASSERT_GT(std::filesystem::file_size(records / "b.journal"), 0u) << "written whole";
    EXPECT_LE(machinesStated().first, store::StoreMirror::peersKept);
    EXPECT_GT(machinesStated().first, 0u) << "what b keeps it still states";
}

/// A journal of `machine`'s own: its header, then a line naming one lens of its own, and the lines given.
static std::vector<std::string> journalNamingALens(
    const std::string& machine, std::size_t lens, std::vector<std::string> more = {})
{
    std::vector<std::string> lines { fmt::format(
                                         R"({{"h":{{"g":"{:032x}","m":"{}","n":"Cart","b":0}}}})", lens + 1, machine),
        fmt::format(R"({{"m":"{}","r":[{{"g":"{:032x}","e":"Lens","f":{{"series":["named",1700000000,"{}"]}}}}]}})",
            machine, lens + 1, machine) };
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

TEST_F(Crew, WhereJournalsGoneFromTheFolderWereReadIsKeptOnlyForThoseReadLast)
{
    // Anyone who writes in the folder may make journals under any number of names and remove them again; a sync
    // engine carrying a journal leaves it gone a while.
    auto b = machine("b");
    const std::size_t named = store::StoreMirror::readRowsKept + 40;
    const auto bound = static_cast<std::int64_t>(store::StoreMirror::readRowsKept + 2);
    auto writeNames = [&](std::size_t round) {
        for (std::size_t i = 0; i < named; ++i) {
            auto name = fmt::format("g{}{:03}", round, i);
            writeJournal(name + ".journal", journalNamingALens(name, round * 1000 + i));
        }
    };
    auto removeNames = [&](std::size_t round) {
        for (std::size_t i = 0; i < named; ++i)
            std::filesystem::remove(records / fmt::format("g{}{:03}.journal", round, i));
    };
    writeNames(0);
    b->container->importMirroredChanges();
    ASSERT_EQ(b->lenses().size(), named);
    // z, read last, ends in a line that is no record: each reading of it from its start tells of it.
    writeJournal("z.journal", journalNamingALens("z", 5000, { "not a record" }));
    b->container->importMirroredChanges();
    ASSERT_EQ(notices.size(), 1u);
    // They all go, z for a while only.
    auto away = records.parent_path() / "z.journal";
    removeNames(0);
    std::filesystem::rename(records / "z.journal", away);
    b->container->importMirroredChanges();
    EXPECT_LE(rowsIn("b", "orv_mirror_read"), bound) << "a row for every name the folder held";
    // Back, with a line more: read on from where it was, not from its start for nothing.
    std::filesystem::rename(away, records / "z.journal");
    std::ofstream(records / "z.journal", std::ios::binary | std::ios::app) << store::Journal::frame(fmt::format(
        R"({{"m":"z","r":[{{"g":"{:032x}","e":"Lens","f":{{"series":["back",1700000001,"z"]}}}}]}})", 6000));
    b->container->importMirroredChanges();
    EXPECT_EQ(notices.size(), 1u) << notices.back();
    EXPECT_EQ(b->lenses().size(), named + 2);
    // Names that come and go again and again leave the table bounded, and the crew still read.
    for (std::size_t round = 1; round <= 3; ++round) {
        writeNames(round);
        b->container->importMirroredChanges();
        EXPECT_EQ(b->lenses().size(), named * (round + 1) + 2);
        removeNames(round);
        b->container->importMirroredChanges();
        EXPECT_LE(rowsIn("b", "orv_mirror_read"), bound);
    }
    EXPECT_EQ(notices.size(), 1u) << "z, there throughout, is not read from its start again";
}

TEST_F(Crew, AFolderNamingMoreMachinesThanAPassReadsHasTheRestReadInTurn)
{
    // Anyone who writes in the folder may make journals under any number of names: a pass reads those of a bounded
    // number of machines, the others in turn, so each is read and a pass costs no more for them.
    auto b = machine("b");
    const std::size_t perPass = store::StoreMirror::machinesPerPass, inTurn = store::StoreMirror::machinesInTurn;
    const std::size_t named = perPass + 44;
    for (std::size_t i = 0; i < named; ++i) {
        auto name = fmt::format("m{:03}", i);
        writeJournal(name + ".journal", journalNamingALens(name, i));
    }
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), perPass);
    std::size_t passes = 1;
    for (; b->lenses().size() < named && passes < 20; ++passes)
        b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), named);
    EXPECT_EQ(passes, 1 + (named - perPass + inTurn - 1) / inTurn) << "as many more each pass";
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                  [&](const std::string& notice) {
                      return notice.find(fmt::format("holds the journals of {} other machines", named))
                          != std::string::npos;
                  }),
        1);
    EXPECT_LE(
        rowsIn("b", "orv_mirror_read"), static_cast<std::int64_t>(perPass + store::StoreMirror::readRowsKept + 2));
    // A machine of them that writes again is read in its turn at the latest.
    std::ofstream(records / "m000.journal", std::ios::binary | std::ios::app) << store::Journal::frame(fmt::format(
        R"({{"m":"m000","r":[{{"g":"{:032x}","e":"Lens","f":{{"series":["again",1700000001,"m000"]}}}}]}})", 9000));
    for (passes = 0; b->lenses().size() == named && passes < 20; ++passes)
        b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), named + 1);
    EXPECT_LE(passes, 1 + (named - perPass + inTurn - 1) / inTurn);
}

TEST_F(Crew, AJournalWaitingItsTurnIsReadAgainInItsTurnWhenAReadingAgainIsOwed)
{
    // Z's journal, there before the others' (so changed here before all of them), ends in a line that is no record:
    // each reading of it tells of it. It is read in turn, as the folder names more machines than a pass reads.
    const std::size_t perPass = store::StoreMirror::machinesPerPass, inTurn = store::StoreMirror::machinesInTurn;
    const std::size_t named = perPass + 44;
    auto b = machine("b");
    writeJournal("zz.journal",
        { R"({"h":{"g":"00000000000000000000000000000001","m":"zz","n":"Zed cart","b":0}})", "not a record" });
    for (std::size_t i = 0; i + 1 < named; ++i) {
        auto name = fmt::format("m{:03}", i);
        writeJournal(name + ".journal", journalNamingALens(name, i));
    }
    const std::size_t passes = 1 + (named - perPass + inTurn - 1) / inTurn;
    auto toldOfZ = [&] {
        return std::count_if(notices.begin(), notices.end(),
            [](const std::string& notice) { return notice.find("Zed cart") != std::string::npos; });
    };
    for (std::size_t pass = 0; pass < passes; ++pass)
        b->container->importMirroredChanges();
    ASSERT_EQ(b->lenses().size(), named - 1);
    ASSERT_EQ(toldOfZ(), 1);
    // B was killed owing every journal a reading again (its clock set back): z's waits for its turn, and comes.
    b.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((home.path() / "b.sqlite").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO orv_mirror_clock (name, stamp) VALUES ('rereadAll', 1)", nullptr,
                  nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    b = machine("b");
    notices.clear();
    for (std::size_t pass = 0; pass < passes; ++pass)
        b->container->importMirroredChanges();
    EXPECT_EQ(toldOfZ(), 1) << "read again once, in its turn";
}

TEST_F(Crew, ConflictCopiesOfOneJournalAreMergedAFewAPass)
{
    auto b = machine("b");
    const std::size_t copies = store::StoreMirror::copiesPerPass + 4;
    writeJournal("z.journal", journalNamingALens("z", 0));
    for (std::size_t i = 0; i < copies; ++i)
        writeJournal(fmt::format("z.sync-conflict-20261228-1010{:02}-ABCDEFG.journal", i),
            { fmt::format(
                R"({{"m":"z","r":[{{"g":"{:032x}","e":"Lens","f":{{"series":["copied",1700000000,"z"]}}}}]}})",
                i + 100) });
    auto copiesLeft = [&] {
        std::size_t left = 0;
        for (const auto& entry : std::filesystem::directory_iterator(records))
            left += entry.path().filename().string().find(".sync-conflict-") != std::string::npos;
        return left;
    };
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 1 + store::StoreMirror::copiesPerPass);
    EXPECT_EQ(copiesLeft(), 4u);
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 1 + copies);
    EXPECT_EQ(copiesLeft(), 0u);
}

TEST_F(Crew, AJournalWrittenAnewWhileItsTurnHasNotComeIsReadFromItsStartWhenDue)
{
    // Zz is written anew too soon after its last reading from its start, and then the folder's other machines (more
    // than a pass reads) all write since: its deferred reading is still owed through the passes that do not look at
    // it, the next wake-up still says when, and it comes when due.
    double now = 1798000000;
    auto b = machine("b", [&] { return now; });
    const std::size_t named = store::StoreMirror::machinesPerPass + 44;
    for (std::size_t i = 0; i + 1 < named; ++i) {
        auto name = fmt::format("m{:03}", i);
        writeJournal(name + ".journal", journalNamingALens(name, i));
    }
    auto header = [](int generation) {
        return fmt::format(R"({{"h":{{"g":"{:032x}","m":"zz","n":"Zed cart","b":0}}}})", generation);
    };
    std::vector<std::string> zz { header(1), "not a record" };
    auto toldOfZ = [&] {
        return std::count_if(notices.begin(), notices.end(),
            [](const std::string& notice) { return notice.find("Zed cart") != std::string::npos; });
    };
    auto crowdWrites = [&](std::size_t round) {
        for (std::size_t i = 0; i + 1 < named; ++i) {
            auto name = fmt::format("m{:03}", i);
            std::ofstream(records / (name + ".journal"), std::ios::binary | std::ios::app) << store::Journal::frame(
                fmt::format(R"({{"m":"{}","r":[{{"g":"{:032x}","e":"Lens","f":{{"series":["round {}",{},"{}"]}}}}]}})",
                    name, i + 1, round, 1700000000 + round, name));
        }
    };
    // Written after the others, zz is looked at: read, read from its start for a new generation, then that waits.
    for (int generation = 1; generation <= 3; ++generation) {
        zz.front() = header(generation);
        writeJournal("zz.journal", zz);
        b->container->importMirroredChanges();
        now += 1;
    }
    ASSERT_EQ(toldOfZ(), 2) << "the third generation waits";
    const double due = now - 2 + store::StoreMirror::restartInterval;
    ASSERT_EQ(b->container->nextHeldDue(), due);
    for (std::size_t round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        crowdWrites(round);
        b->container->importMirroredChanges();
        EXPECT_EQ(b->container->nextHeldDue(), due) << "still owed, looked at or not";
        EXPECT_EQ(toldOfZ(), 2);
        now += 1;
    }
    now = due;
    crowdWrites(5);
    b->container->importMirroredChanges();
    EXPECT_EQ(toldOfZ(), 3) << "read from its start when due, though others wrote since";
    EXPECT_EQ(b->container->nextHeldDue(), std::nullopt) << "nothing waits";
}

/// Keeps the files given where they are while it lives: the folder read-only, or (for the superuser, whom that does
/// not stop) each file immutable. `held` is false where neither can be done here.
struct Unremovable {
    std::filesystem::path folder;
    std::vector<std::filesystem::path> files;
    bool immutable = ::geteuid() == 0;
    bool held = false;
    Unremovable(std::filesystem::path in, std::vector<std::filesystem::path> given)
        : folder(std::move(in))
        , files(std::move(given))
    {
        if (!immutable) {
            std::error_code failed;
            std::filesystem::permissions(folder,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
                std::filesystem::perm_options::replace, failed);
            held = !failed;
            return;
        }
        held = !files.empty();
        for (const auto& file : files)
            held = setImmutable(file, true) && held;
    }
    ~Unremovable()
    {
        if (!immutable) {
            std::error_code ignored;
            std::filesystem::permissions(
                folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ignored);
            return;
        }
        for (const auto& file : files)
            setImmutable(file, false);
    }
    void append(const std::filesystem::path& file, const std::string& text) const
    {
        if (immutable)
            setImmutable(file, false);
        std::ofstream(file, std::ios::binary | std::ios::app) << text;
        if (immutable)
            setImmutable(file, true);
    }
    static bool setImmutable(const std::filesystem::path& file, bool on)
    {
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }
};

TEST_F(Crew, ConflictCopiesThatCannotBeRemovedAreMergedInTurnAndNotReadAgain)
{
    // Copies this machine may not remove stay in the folder: each is merged in its turn, and once merged an unchanged
    // copy is not read again (each ends in a line that is no record: each reading of one from its start tells of it).
    auto b = machine("b");
    const std::size_t perPass = store::StoreMirror::copiesPerPass;
    const std::size_t copies = store::StoreMirror::readRowsKept + 2 * perPass;
    writeJournal("z.journal", journalNamingALens("z", 0));
    std::vector<std::filesystem::path> paths;
    for (std::size_t i = 0; i < copies; ++i) {
        auto name = fmt::format("z.sync-conflict-20261228-10{:04}-ABCDEFG.journal", i);
        writeJournal(name,
            { fmt::format(
                  R"({{"m":"z","r":[{{"g":"{:032x}","e":"Lens","f":{{"series":["copied",1700000000,"z"]}}}}]}})",
                  i + 100),
                "not a record" });
        paths.push_back(records / name);
    }
    Unremovable stay(records, paths);
    if (!stay.held)
        GTEST_SKIP() << "no file can be kept from removal here";
    std::size_t passes = 0;
    for (; b->lenses().size() < 1 + copies && passes < 20; ++passes)
        b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 1 + copies);
    EXPECT_EQ(passes, (copies + perPass - 1) / perPass) << "as many more each pass";
    ASSERT_TRUE(
        std::all_of(paths.begin(), paths.end(), [](const auto& path) { return std::filesystem::exists(path); }));
    const auto told = notices.size();
    for (std::size_t pass = 0; pass < 2 * passes; ++pass)
        b->container->importMirroredChanges();
    EXPECT_EQ(notices.size(), told) << "a copy merged is read no more: " << notices.back();
    // One written to since is read on from where it was, at the next pass.
    stay.append(paths.back(),
        store::Journal::frame(R"({"m":"z","r":[{"g":"000000000000000000000000000009ff","e":"Lens","f":{"series":)"
                              R"(["copied later",1700000001,"z"]}}]})"));
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 2 + copies);
    EXPECT_EQ(notices.size(), told) << notices.back();
}

TEST_F(Crew, AJournalWaitingItsTurnInACrowdedFolderIsReadOnFromWhereItWas)
{
    // The folder names far more machines than a pass reads, none writing: each journal (ending in a line that is no
    // record, which each reading of it from its start tells of) is read once, and in its later turns read on from
    // where it was, however many wait their turn.
    auto b = machine("b");
    const std::size_t perPass = store::StoreMirror::machinesPerPass, inTurn = store::StoreMirror::machinesInTurn;
    const std::size_t named = perPass + store::StoreMirror::readRowsKept + 4 * inTurn;
    for (std::size_t i = 0; i < named; ++i) {
        auto name = fmt::format("m{:03}", i);
        writeJournal(name + ".journal", journalNamingALens(name, i, { "not a record" }));
    }
    const std::size_t passes = 1 + (named - perPass + inTurn - 1) / inTurn;
    for (std::size_t pass = 0; pass < passes; ++pass)
        b->container->importMirroredChanges();
    ASSERT_EQ(b->lenses().size(), named);
    const auto told = notices.size();
    for (std::size_t pass = 0; pass < 2 * passes; ++pass)
        b->container->importMirroredChanges();
    EXPECT_EQ(notices.size(), told) << "read from its start again: " << notices.back();
}

TEST_F(Crew, AJournalWrittenAnewIsReadFromItsStartOnlyForAProvenGenerationAndNotTooOften)
{
    double now = 1798000000;
    auto b = machine("b", [&] { return now; });
    auto id = fmt::format("{:032x}", 7);
    std::vector<std::string> lines { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})",
        line(record(id, "Lens", field("series", R"("one")", "1700000000"))), "not a record" };
    writeJournal("z.journal", lines);
    b->container->importMirroredChanges();
    ASSERT_EQ(notices.size(), 1u) << "the line that is no record is refused";
    // The header rewritten with a new generation at once, again and again: read from its start once.
    for (int generation = 2; generation <= 5; ++generation) {
        now += 1;
        lines.front() = fmt::format(R"({{"h":{{"g":"{:032x}","m":"z","n":"Cart","b":0}}}})", generation);
        writeJournal("z.journal", lines);
        b->container->importMirroredChanges();
    }
    EXPECT_EQ(notices.size(), 2u) << "one more read from the start";
    // Once the interval is past, the newest generation is read.
    now += store::StoreMirror::restartInterval;
    b->container->importMirroredChanges();
    EXPECT_EQ(notices.size(), 3u);
    // A first line that is not a header of z's proves nothing: the journal is read on from where it was.
    lines.front() = R"({"h":{"g":"00000000000000000000000000000009","m":"y","n":"Cart","b":0}})";
    lines.push_back(line(record(fmt::format("{:032x}", 8), "Lens", field("series", R"("two")", "1700000001"))));
    now += 2 * store::StoreMirror::restartInterval;
    writeJournal("z.journal", lines);
    b->container->importMirroredChanges();
    EXPECT_EQ(notices.size(), 3u) << "not read from its start: " << notices.back();
    EXPECT_EQ(b->lenses().size(), 2u);
}

TEST_F(Crew, AJournalWrittenAnewIsReadFromItsStartNoSoonerForAStartOfTheReader)
{
    double now = 1798000000;
    auto b = machine("b", [&] { return now; });
    std::vector<std::string> lines { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})",
        line(record(fmt::format("{:032x}", 7), "Lens", field("series", R"("one")", "1700000000"))), "not a record" };
    auto writeGeneration = [&](int generation) {
        lines.front() = fmt::format(R"({{"h":{{"g":"{:032x}","m":"z","n":"Cart","b":0}}}})", generation);
        writeJournal("z.journal", lines);
    };
    writeGeneration(1);
    b->container->importMirroredChanges();
    now += 1;
    writeGeneration(2);
    b->container->importMirroredChanges();
    ASSERT_EQ(notices.size(), 2u) << "read from its start once more: the line that is no record refused again";
    // B's program starts again, and z writes its journal anew at once.
    b.reset();
    b = machine("b", [&] { return now; });
    now += 1;
    writeGeneration(3);
    b->container->importMirroredChanges();
    EXPECT_EQ(notices.size(), 2u) << "not read from its start within ten minutes of the last such reading";
    now += store::StoreMirror::restartInterval;
    b->container->importMirroredChanges();
    EXPECT_EQ(notices.size(), 3u) << "read once the interval is past";
}

TEST_F(Crew, AJournalWrittenAnewSoonAfterItsLastReadingFromItsStartWaitsOnlyWhereNothingSinceLetsItBeReadAtOnce)
{
    // Z's journal, read for the first time, is written anew at once and read from its start at once: a first reading
    // is none of a journal written anew. Written anew again a second later, it waits ten minutes, unless since its
    // reading from its start it was read emptied (then it is read at once as one never read), its reader's clock was
    // set back (its ten minutes are timed by that clock), or as much newly written in it was read as it now holds.
    enum class Since { nothing, emptied, clockSetBack, asMuchWritten };
    struct Case {
        const char* what;
        Since since;
        bool readAtOnce;
    };
    for (const auto& [what, since, readAtOnce] : std::initializer_list<Case> {
             { "nothing", Since::nothing, false },
             { "read emptied", Since::emptied, true },
             { "its reader's clock set back", Since::clockSetBack, true },
             { "as much newly written read as it holds", Since::asMuchWritten, true },
         }) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(cloud);
        std::filesystem::create_directories(records);
        double now = 1798000000;
        auto b = machine(fmt::format("b{}", static_cast<int>(since)), [&] { return now; });
        std::vector<std::string> lines { "",
            line(record(fmt::format("{:032x}", 7), "Lens", field("series", R"("one")", "1700000000"))),
            "not a record" };
        auto writeGeneration = [&](int generation) {
            lines.front() = fmt::format(R"({{"h":{{"g":"{:032x}","m":"z","n":"Zed cart","b":0}}}})", generation);
            writeJournal("z.journal", lines);
        };
        auto readFromItsStart = [&] {
            return std::count_if(notices.begin(), notices.end(),
                [](const std::string& notice) { return notice.find("Zed cart") != std::string::npos; });
        };
        notices.clear();
        writeGeneration(1);
        b->container->importMirroredChanges();
        now += 1;
        writeGeneration(2);
        b->container->importMirroredChanges();
        ASSERT_EQ(readFromItsStart(), 2) << "the first reading starts no wait";
        now += 1;
        switch (since) {
        case Since::nothing:
            break;
        case Since::emptied:
            std::ofstream(records / "z.journal", std::ios::binary | std::ios::trunc).flush();
            b->container->importMirroredChanges();
            break;
        case Since::clockSetBack:
            now -= 3600;
            break;
        case Since::asMuchWritten:
            std::ofstream(records / "z.journal", std::ios::binary | std::ios::app) << store::Journal::frame(line(record(
                fmt::format("{:032x}", 8), "Lens", field("series", '"' + std::string(600, 's') + '"', "1700000001"))));
            b->container->importMirroredChanges();
            break;
        }
        now += 1;
        writeGeneration(3);
        b->container->importMirroredChanges();
        EXPECT_EQ(readFromItsStart(), readAtOnce ? 3 : 2);
        now += store::StoreMirror::restartInterval;
        b->container->importMirroredChanges();
        EXPECT_EQ(readFromItsStart(), 3) << "read once the interval is past";
    }
}

TEST_F(Crew, AFirstLineRewrittenAsAnotherLengthIsReadOnFromTheLineAfterIt)
{
    // Anyone may write another first line that proves no new generation (here one naming another machine), shorter
    // or longer than the one read: the lines after it are the same file's, and the next one added is read whole.
    for (const char* shown : { "C", "A cart with a much longer name than before" }) {
        SCOPED_TRACE(shown);
        test::TempHome here;
        auto folder = here.path() / "Synced";
        auto journal = folder / "iCloud.test.Lenses" / "Records" / "z.journal";
        std::filesystem::create_directories(journal.parent_path());
        Machine b(folder, here.path() / "b.sqlite", "b");
        std::vector<std::string> lines { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})",
            line(record(fmt::format("{:032x}", 7), "Lens", field("series", R"("one")", "1700000000"))) };
        auto write = [&] {
            std::ofstream out(journal, std::ios::binary | std::ios::trunc);
            for (const auto& text : lines)
                out << store::Journal::frame(text);
        };
        write();
        b.container->importMirroredChanges();
        ASSERT_EQ(b.lenses().size(), 1u);
        lines.front()
            = fmt::format(R"({{"h":{{"g":"00000000000000000000000000000009","m":"y","n":"{}","b":0}}}})", shown);
        lines.push_back(line(record(fmt::format("{:032x}", 8), "Lens", field("series", R"("two")", "1700000001"))));
        write();
        b.container->importMirroredChanges();
        EXPECT_EQ(b.lenses().size(), 2u);
    }
}

TEST_F(Crew, AJournalWhoseLinesNoLongerLineUpWithThoseReadIsReadFromItsStart)
{
    // Another first line that proves no new generation, where no line ends at the place the lines read before would
    // now end: the file is not the one read with its first line rewritten (another's journal copied over it, or its
    // lines written anew). Read on from there, the line it lies in would be passed over as damaged and those before
    // it never read, though every machine that had not read the file before takes them.
    struct Case {
        const char* what;
        std::vector<std::string> after; // The records of the lines that follow the new first line.
        std::set<std::string> series;
    };
    auto lens = [](int id, const std::string& series) {
        return line(record(fmt::format("{:032x}", id), "Lens",
            field("series", nlohmann::json(series).dump(), fmt::format("{}", 1700000000 + id))));
    };
    for (const auto& c : {
             Case { "another's journal copied over it, its one line past where the last was read",
                 { lens(8, std::string(300, 'b')) }, { "one", std::string(300, 'b') } },
             Case { "its lines written anew, a short one before the long one past where the last was read",
                 { lens(8, "c"), lens(9, std::string(300, 'd')) }, { "one", "c", std::string(300, 'd') } },
         }) {
        SCOPED_TRACE(c.what);
        test::TempHome here;
        auto folder = here.path() / "Synced";
        auto journal = folder / "iCloud.test.Lenses" / "Records" / "z.journal";
        std::filesystem::create_directories(journal.parent_path());
        Machine b(folder, here.path() / "b.sqlite", "b");
        auto write = [&](const std::vector<std::string>& lines) {
            std::ofstream out(journal, std::ios::binary | std::ios::trunc);
            for (const auto& text : lines)
                out << store::Journal::frame(text);
        };
        write({ R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})", lens(7, "one") });
        b.container->importMirroredChanges();
        ASSERT_EQ(b.lenses().size(), 1u);
        std::vector<std::string> lines { R"({"m":"y","r":[]})" };
        lines.insert(lines.end(), c.after.begin(), c.after.end());
        write(lines);
        b.container->importMirroredChanges();
        std::set<std::string> series;
        for (const auto& one : b.lenses())
            series.insert(one->string("series"));
        EXPECT_EQ(series, c.series);
        EXPECT_FALSE(told("damaged")) << notices.back();
    }
}

TEST_F(Crew, ALineWithNoEndCostsWhatWasWrittenNotAReadAtEveryImport)
{
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> write;
    };
    const auto header
        = store::Journal::frame(R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})");
    for (const auto& c : {
             Case { "a sparse file of 4 GiB holding 4 KiB",
                 [&](const std::filesystem::path& path) {
                     std::ofstream(path, std::ios::binary) << header << std::string(4096, 'x');
                     ASSERT_EQ(::truncate(path.c_str(), 4ll << 30), 0);
                 } },
             Case { "1.2 MB written with no line end",
                 [&](const std::filesystem::path& path) {
                     std::ofstream(path, std::ios::binary) << header << std::string(1200000, 'x');
                 } },
         }) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(records);
        std::filesystem::remove_all(home.path() / "b.sqlite");
        auto b = machine("b");
        c.write(records / "z.journal");
        b->container->importMirroredChanges();
        long long before = bytesRead();
        for (int i = 0; i < 6; ++i)
            b->container->importMirroredChanges();
        long long read = bytesRead() - before;
        EXPECT_LT(read, 1ll << 20) << read << " bytes read by six imports";
        // The line once ended is passed over (too long, or damaged), and what follows is read.
        std::ofstream(records / "z.journal", std::ios::app | std::ios::binary)
            << "\n"
            << store::Journal::frame(
                   line(record(fmt::format("{:032x}", 3), "Lens", field("series", R"("after")", "1700000000"))));
        b->container->importMirroredChanges();
        EXPECT_EQ(b->lenses().size(), 1u);
    }
}

TEST_F(Crew, ALineWithNoEndIsNotLookedThroughAgainAfterAStartOrItsFirstLineRewritten)
{
    // What was looked through of a line not yet ended stays known across a start of the program, and across a first
    // line rewritten as another length (read on from the line after it): neither costs a second read of the line.
    struct Case {
        const char* what;
        bool startedAgain;
        const char* firstLine; // Written in place of the header, when given.
    };
    const std::string header = R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})";
    const std::string longer = R"({"h":{"g":"00000000000000000000000000000009","m":"y","n":"A longer name","b":0}})";
    const std::string shorter = R"({"h":{"g":"00000000000000000000000000000009","m":"y","n":"C","b":0}})";
    for (const auto& c : {
             Case { "started again", true, nullptr },
             Case { "its first line rewritten longer", false, longer.c_str() },
             Case { "its first line rewritten shorter, then started again", true, shorter.c_str() },
         }) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(records);
        std::filesystem::remove_all(home.path() / "b.sqlite");
        const std::string unended(1200000, 'x');
        auto journal = records / "z.journal";
        auto b = machine("b");
        std::ofstream(journal, std::ios::binary) << store::Journal::frame(header) << unended;
        b->container->importMirroredChanges();
        if (c.firstLine)
            std::ofstream(journal, std::ios::binary | std::ios::trunc) << store::Journal::frame(c.firstLine) << unended;
        long long before = bytesRead();
        for (int i = 0; i < 3; ++i) {
            if (c.startedAgain) {
                b.reset();
                b = machine("b");
            }
            b->container->importMirroredChanges();
        }
        long long read = bytesRead() - before;
        EXPECT_LT(read, 1ll << 20) << read << " bytes read by three imports";
        // The line once ended is passed over (it has no frame), and what follows is read.
        std::ofstream(journal, std::ios::app | std::ios::binary)
            << "\n"
            << store::Journal::frame(
                   line(record(fmt::format("{:032x}", 3), "Lens", field("series", R"("after")", "1700000000"))));
        b->container->importMirroredChanges();
        ASSERT_EQ(b->lenses().size(), 1u);
        EXPECT_EQ(b->onlyLens()->string("series"), "after");
    }
}

TEST_F(Crew, AConflictCopyOfThisMachinesOwnJournalIsRefusedNotSentAgain)
{
    double now = 1798000000;
    auto b = machine("b", [&] { return now; });
    auto c = machine("c", [&] { return now; });
    writeJournal("b.sync-conflict-20261229-101010-ABCDEFG.journal",
        { R"({"h":{"g":"00000000000000000000000000000001","m":"b","n":"Cart","b":0}})",
            R"({"m":"b","r":[)" + record(fmt::format("{:032x}", 1), "Lens", R"("series":["planted",1700000000,"b"])")
                + ","
                + record(fmt::format("{:032x}", 2), "Lens",
                    fmt::format(R"("series":["a year ahead",{:.6f},"b"])", now + 366 * 86400))
                + "]}" });
    b->container->importMirroredChanges();
    EXPECT_TRUE(b->lenses().empty());
    EXPECT_TRUE(told("a copy of this machine's own journal"));
    test::addLens(b->context(), "mine", 20);
    ASSERT_FALSE(b->context().save().isError());
    // Once the copy is gone (another machine merged it), nothing of it is left under b's name.
    std::filesystem::remove(records / "b.sync-conflict-20261229-101010-ABCDEFG.journal");
    c->container->importMirroredChanges();
    ASSERT_EQ(c->lenses().size(), 1u) << "only what b made";
    EXPECT_FALSE(told("runs more than a year ahead"));
}

TEST_F(Crew, ARecordsFolderThatIsALinkIsNeverFollowed)
{
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "before", 18);
    ASSERT_FALSE(a->context().save().isError());
    b->container->importMirroredChanges();
    auto outside = home.path() / "Outside";
    std::filesystem::create_directories(outside);
    std::ofstream(outside / "x.sync-conflict-20261229-101010-ABCDEFG.journal") << "a user's file\n";
    std::filesystem::remove_all(records);
    std::filesystem::create_directory_symlink(outside, records);

    test::addLens(a->context(), "while a link", 20);
    ASSERT_FALSE(a->context().save().isError());
    b->container->importMirroredChanges();
    std::vector<std::string> there;
    for (const auto& entry : std::filesystem::directory_iterator(outside))
        there.push_back(entry.path().filename().string());
    EXPECT_EQ(there, std::vector<std::string> { "x.sync-conflict-20261229-101010-ABCDEFG.journal" })
        << "nothing written or removed through the link";
    EXPECT_TRUE(told("is a link to somewhere else, not a folder"));
    EXPECT_TRUE(failures.empty()) << failures.front();

    // A folder again: what waited is written, nothing lost.
    std::filesystem::remove(records);
    std::filesystem::create_directories(records);
    a->container->flushMirroredChanges();
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 2u);
}

TEST_F(Crew, ARecordsFolderRemovedIsMadeAgainWithNothingLost)
{
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "from a", 18);
    ASSERT_FALSE(a->context().save().isError());
    test::addLens(b->context(), "from b", 21);
    ASSERT_FALSE(b->context().save().isError());
    a->container->importMirroredChanges();
    b->container->importMirroredChanges();
    ASSERT_EQ(a->lenses().size(), 2u);
    // The sync engine carries the removal to every machine.
    std::filesystem::remove_all(records);

    test::addLens(a->context(), "after", 24);
    ASSERT_FALSE(a->context().save().isError());
    EXPECT_TRUE(std::filesystem::is_directory(records));
    EXPECT_TRUE(told("was removed from the synced folder: it is made again"));
    EXPECT_TRUE(failures.empty()) << failures.front();
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 3u);
    // B's journal went too: b writes it whole again, so a newcomer gets everything.
    auto c = machine("c");
    c->container->importMirroredChanges();
    EXPECT_EQ(c->lenses().size(), 3u);
}

TEST_F(Crew, AChangeNamedAsThisMachinesHeldForAClockAheadIsSentOnOnceThisClockComesToIt)
{
    double now = 1798000000;
    auto c = machine("c", [&] { return now; });
    test::addLens(c->context(), "from c", 18);
    ASSERT_FALSE(c->context().save().isError());
    const auto lens = identityOf("c", "Lens");
    auto a = machine("a", [&] { return now; });
    a->container->importMirroredChanges();
    const double stamp = now + 400 * 86400;
    // Z names a change of the lens as a's, stamped more than a year ahead; a holds it, and z's journal goes before
    // anyone else read it.
    writeJournal("z.journal",
        { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Camera cart","b":0}})",
            line(record(lens, "Lens", fmt::format(R"("series":["named as a's",{:.6f},"a"])", stamp))) });
    a->container->importMirroredChanges();
    std::filesystem::remove(records / "z.journal");
    // B's clock is half a minute behind a's.
    auto b = machine("b", [&] { return now - 30; });
    b->container->importMirroredChanges();
    ASSERT_EQ(b->onlyLens()->string("series"), "from c");

    for (double at : { stamp - 45, stamp + 1 }) {
        now = at;
        a->container->importMirroredChanges();
        b->container->importMirroredChanges();
    }
    EXPECT_EQ(a->onlyLens()->string("series"), "named as a's");
    EXPECT_EQ(b->onlyLens()->string("series"), "named as a's") << "b never read z's journal, but a sent it on";
    EXPECT_FALSE(told("runs")) << "b read no stamp of a's past its clock";
}

TEST_F(Crew, WhatIsHeldForAClockAheadIsSentOnOnceDueThoughTheJournalThatCarriedItWent)
{
    // Z's journal (or the sync engine's copy of it, merged and removed) carries a change stamped more than a year
    // ahead, named as z's or as another machine's; a holds it, and the file goes before anyone else read it. Once a's
    // clock comes to it, a takes it and sends it on, so b, which never read it, takes it too.
    struct Case {
        const char* what;
        const char* file;
        const char* stamper;
        enum {
            change,
            made,
            deletion
        } form; // Of the crew's lens, a whole record of a lens not come yet, or
                // the crew's lens deleted.
    };
    int generation = 0;
    const auto copy = "z.sync-conflict-20261230-101010-ABCDEFG.journal";
    for (const auto& [what, file, stamper, form] : std::vector<Case> {
             { "a change of z's own in its journal", "z.journal", "z", Case::change },
             { "a change z names as b's", "z.journal", "b", Case::change },
             { "a lens z made, held whole", "z.journal", "z", Case::made },
             { "a deletion of z's", "z.journal", "z", Case::deletion },
             { "a change in a copy of z's journal", copy, "z", Case::change },
             { "a lens in a copy of z's journal", copy, "z", Case::made },
             { "a deletion in a copy of z's journal", copy, "z", Case::deletion },
         }) {
        const bool newLens = form == Case::made;
        SCOPED_TRACE(what);
        double now = 1798000000;
        test::TemporaryFolder place("held");
        auto folder = place.path() / "Synced";
        auto records = folder / "iCloud.test.Lenses" / "Records";
        std::filesystem::create_directories(folder);
        auto open = [&](const std::string& name, double behind) {
            return std::make_unique<Machine>(
                folder, place.path() / (name + ".sqlite"), name, [&now, behind] { return now - behind; });
        };
        auto c = open("c", 0);
        test::addLens(c->context(), "from c", 18);
        ASSERT_FALSE(c->context().save().isError());
        auto a = open("a", 0);
        a->container->importMirroredChanges();
        std::string lens;
        auto journal = store::Journal::read(records / "c.journal", 0);
        ASSERT_FALSE(journal.isError());
        for (const auto& text : journal.value().texts)
            if (auto one = nlohmann::json::parse(text); one.contains("r") && !one["r"].empty())
                lens = one["r"][0]["g"].get<std::string>();
        ASSERT_FALSE(lens.empty());
        const double stamp = now + 400 * 86400;
        const auto identity = newLens ? fmt::format("{:032x}", 0x5e4d + generation) : lens;
        std::string fields = fmt::format(R"("series":["far ahead",{:.6f},"{}"])", stamp, stamper);
        if (newLens)
            fields += fmt::format(R"(,"mm":[{{"f":50.0}},{:.6f},"{}"])", stamp, stamper);
        {
            std::ofstream out(records / file, std::ios::binary | std::ios::trunc);
            out << store::Journal::frame(
                fmt::format(R"({{"h":{{"g":"{:032x}","m":"z","n":"Camera cart","b":0}}}})", ++generation))
                << store::Journal::frame(line(form == Case::deletion
                           ? fmt::format(R"({{"g":"{}","e":"Lens","x":[{:.6f},"{}"]}})", identity, stamp, stamper)
                           : record(identity, "Lens", fields)));
        }
        a->container->importMirroredChanges();
        std::filesystem::remove(records / file);
        auto b = open("b", 30);
        b->container->importMirroredChanges();

        for (double at : { stamp - 45, stamp + 1, stamp + 90 }) {
            now = at;
            a->container->importMirroredChanges();
            b->container->importMirroredChanges();
        }
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" } }) {
            if (form == Case::deletion) {
                EXPECT_TRUE(one->lenses().empty()) << "on " << name;
                continue;
            }
            std::shared_ptr<store::Object> found;
            for (const auto& each : one->lenses())
                if (each->string("series") == "far ahead")
                    found = each;
            if (!found) {
                ADD_FAILURE() << "on " << name << " the change held never came";
                continue;
            }
            if (newLens) {
                EXPECT_DOUBLE_EQ(found->real("mm"), 50) << "on " << name;
            }
            EXPECT_EQ(one->lenses().size(), newLens ? 2u : 1u) << "on " << name;
        }
    }
}

TEST_F(Crew, ARecordHeldWholeForAClockAheadKeepsWhatANewerOneLeavesOutWhateverJournalCarriesThem)
{
    double now = 1798000000;
    const auto lens = fmt::format("{:032x}", 7);
    const auto ahead = record(lens, "Lens",
        field("series", R"("ahead")", fmt::format("{:.6f}", now + 400 * 86400)) + ","
            + field("mm", R"({"f":50.0})", fmt::format("{:.6f}", now + 400 * 86400)));
    const auto never = record(lens, "Lens", field("series", R"("never")", "1e12"));
    // A reads z's own records of a lens not come yet, the later naming only its series; b reads the same records of
    // z's in y's journal, the other way round.
    auto a = machine("a", [&] { return now; });
    writeJournal("z.journal",
        { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Camera cart","b":0}})", line(ahead),
            line(never) });
    a->container->importMirroredChanges();
    std::filesystem::remove(records / "z.journal");
    writeJournal("y.journal",
        { R"({"h":{"g":"00000000000000000000000000000002","m":"y","n":"Sound cart","b":0}})",
            R"({"m":"y","r":[)" + never + "]}", R"({"m":"y","r":[)" + ahead + "]}" });
    auto b = machine("b", [&] { return now; });
    b->container->importMirroredChanges();

    now += 401 * 86400;
    for (auto* m : { a.get(), b.get() }) {
        m->container->importMirroredChanges();
        auto one = m->onlyLens();
        ASSERT_TRUE(one) << "the change of mm comes due on every machine";
        EXPECT_DOUBLE_EQ(one->real("mm"), 50);
    }
}

TEST_F(Crew, ADeletionHeldForAClockAheadKeepsWhatItsObjectHeldForAnEditThatBringsItBackWhateverTheOrder)
{
    double now = 1798000000;
    const auto lens = fmt::format("{:032x}", 11);
    auto at = [&](double offset) { return fmt::format("{:.6f}", now + offset); };
    // Z's journal written anew: the lens deleted ahead of the crew's time, beside what it held when it went, its
    // focal length changed ahead too but before the deletion.
    const auto gone = fmt::format(R"({{"g":"{}","e":"Lens","f":{{{},{}}},"x":[{},"z"]}})", lens,
        field("series", R"("kept")", at(-1000)), field("mm", R"({"f":50.0})", at(100)), at(200));
    // Y's record of the lens as z first made it, with y's own change after the deletion, which brings it back.
    const auto back = fmt::format(R"({{"g":"{}","e":"Lens","f":{{{},{},"squeeze":[{{"f":2.0}},{},"y"]}}}})", lens,
        field("series", R"("kept")", at(-1000)), field("mm", R"({"f":35.0})", at(-1000)), at(250));
    const std::vector<std::string> zJournal {
        R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Camera cart","b":0}})", line(gone)
    };
    const std::vector<std::string> yJournal {
        R"({"h":{"g":"00000000000000000000000000000002","m":"y","n":"Sound cart","b":0}})",
        R"({"m":"y","r":[)" + back + "]}"
    };
    struct Case {
        const char* name;
        std::vector<std::string> first; // The journals read while the deletion is still ahead.
        bool restarted; // The program started again before the rest is read.
    };
    for (const auto& [name, first, restarted] : std::vector<Case> {
             { "the deletion first", { "z" }, false },
             { "the deletion first, started again", { "z" }, true },
             { "the edit first", { "y" }, false },
             { "both at once", { "z", "y" }, false },
         }) {
        SCOPED_TRACE(name);
        now = 1798000000;
        auto folder = home.path() / name;
        auto journals = folder / "iCloud.test.Lenses" / "Records";
        std::filesystem::create_directories(journals);
        auto put = [&](const std::string& writer) {
            std::ofstream out(journals / (writer + ".journal"), std::ios::binary | std::ios::trunc);
            for (const auto& text : writer == "z" ? zJournal : yJournal)
                out << store::Journal::frame(text);
        };
        auto storeFile = home.path() / (std::string(name) + ".sqlite");
        auto open = [&] { return std::make_unique<Machine>(folder, storeFile, "a", [&] { return now; }); };
        auto a = open();
        for (const auto& writer : first)
            put(writer);
        a->container->importMirroredChanges();
        if (restarted) {
            a.reset();
            a = open();
        }
        now += 300;
        put("z");
        put("y");
        a->container->importMirroredChanges();
        now += 300;
        a->container->importMirroredChanges();
        auto one = a->onlyLens();
        ASSERT_TRUE(one) << "y's change after the deletion keeps the lens";
        EXPECT_DOUBLE_EQ(one->real("mm"), 50) << "z's change of the focal length, newer than what y sent on, stands";
        EXPECT_DOUBLE_EQ(one->real("squeeze"), 2);
    }
}

TEST_F(Crew, ADeletionCarryingChangesThatBringItsObjectBackDeletesItWhereItWasDeletedBeforeWhateverTheOrder)
{
    // M makes a lens and y deletes it. Z deletes it later, over q's change of its squeeze held there for a clock
    // ahead, and writes its journal anew: the deletion carries what the lens held when it went, its focal length newer
    // than y's deletion, and q's change, stamped past the deletion but made over by it. On a machine that held the lens
    // deleted by y, what z's record carries brings it back, and z's deletion in the same record deletes it again, as
    // on a machine that read z's record while the lens stood.
    const std::string id = "00112233445566778899aabbccddee06";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto made = fmt::format(
        R"({{"m":"m","r":[{{"g":"{}","e":"Lens","f":{{"series":["Ultra",{},"m"],"mm":[{{"f":35.0}},{},"m"]}}}}]}})", id,
        at(0), at(0));
    const auto deleted = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","x":[{},"y"]}}]}})", id, at(10));
    const auto gone = fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"series":["Ultra",{},"m"],)"
                                  R"("mm":[{{"f":50.0}},{},"z"],"squeeze":[{{"f":2.0}},{},"q"]}},)"
                                  R"("x":[{},"z"],"o":{{"$deleted":[{},"q"]}}}}]}})",
        id, at(0), at(20), at(150), at(100), at(150));
    const Folder standing { { "m.journal", { made } } };
    const Folder deletedBefore { { "m.journal", { made } }, { "y.journal", { deleted } } };
    const Folder whole { { "m.journal", { made } }, { "y.journal", { deleted } }, { "z.journal", { gone } } };
    const std::vector<Reads> reads {
        { { standing, { { "m.journal", { made } }, { "z.journal", { gone } } }, whole }, false },
        { { deletedBefore, whole }, false },
        { { deletedBefore, whole }, true },
        { { whole }, false },
    };
    test::TempHome here;
    auto machines = readEach(here.path(), reads);
    for (std::size_t i = 0; i < machines.size(); ++i) {
        SCOPED_TRACE("machine " + std::to_string(i));
        EXPECT_TRUE(machines[i]->lenses().empty()) << "z's deletion, newer than all the lens holds but q's change it "
                                                      "was made over, stands";
    }
}

TEST_F(Crew, AChangeStampedAheadThatADeletionCarriesKeepsItsDeletedObjectFromNoLaterDeletionWhateverTheOrder)
{
    // M makes a lens and y deletes it; z, its clock a year ahead, deletes it there beside its focal length changed
    // just before, both held; w's later edit brings the lens back and x deletes it after. A machine that read z's
    // record while the lens was deleted holds nothing of z's change stamped ahead yet: x's deletion deletes the lens,
    // as it does on a machine that read z's record while the lens stood.
    const std::string id = "00112233445566778899aabbccddee07";
    double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto ahead = [&](double seconds) { return fmt::format("{:.6f}", now + 365 * 86400.0 + seconds); };
    const auto made = fmt::format(
        R"({{"m":"m","r":[{{"g":"{}","e":"Lens","f":{{"series":["Ultra",{},"m"],"mm":[{{"f":35.0}},{},"m"]}}}}]}})", id,
        at(0), at(0));
    auto deletion = [&](const char* by, const std::string& stamp) {
        return fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","x":[{},"{}"]}}]}})", by, id, stamp, by);
    };
    const auto gone = fmt::format(
        R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"series":["Ultra",{},"m"],"mm":[{{"f":50.0}},{},"z"]}},)"
        R"("x":[{},"z"]}}]}})",
        id, at(0), ahead(-10), ahead(0));
    const auto back = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"series":["Ultra",{},"m"],)"
                                  R"("mm":[{{"f":35.0}},{},"m"],"squeeze":[{{"f":2.0}},{},"w"]}}}}]}})",
        id, at(0), at(0), at(500));
    const Folder deletedWhenRead { { "m.journal", { made } }, { "y.journal", { deletion("y", at(100)) } },
        { "z.journal", { gone } } };
    const Folder standingWhenRead { { "m.journal", { made } }, { "y.journal", { deletion("y", at(100)) } },
        { "w.journal", { back } } };
    const Folder whole { { "m.journal", { made } }, { "y.journal", { deletion("y", at(100)) } },
        { "z.journal", { gone } }, { "w.journal", { back } }, { "x.journal", { deletion("x", at(900)) } } };
    const std::vector<Reads> reads {
        { { deletedWhenRead, whole }, false },
        { { deletedWhenRead, whole }, true },
        { { standingWhenRead, whole }, false },
        { { whole }, false },
    };
    test::TempHome here;
    auto machines = readEach(here.path(), reads);
    for (std::size_t i = 0; i < machines.size(); ++i) {
        SCOPED_TRACE("machine " + std::to_string(i));
        EXPECT_TRUE(machines[i]->lenses().empty()) << "x's deletion, newer than all the lens holds, stands";
    }
}

TEST_F(Crew, OfOneMachinesChangesOfAFieldHeldForAClockAheadTheNewerIsKeptThoughTheOtherWaitsInARecordOfTheWhole)
{
    double now = 1798000000;
    const auto lens = fmt::format("{:032x}", 9);
    auto header = [](int generation) {
        return fmt::format(R"({{"h":{{"g":"{:032x}","m":"y","n":"Sound cart","b":0}}}})", generation);
    };
    auto asY = [](const std::string& records) { return R"({"m":"y","r":[)" + records + "]}"; };
    // In y's journal: z's record of a lens not come yet, stamped past any clock; y's own change that brings the
    // lens; z's change of the series again, stamped a year ahead, so older than z's first.
    const auto never = asY(record(lens, "Lens", field("series", R"("never")", "1e12")));
    const auto comes = asY(fmt::format(R"({{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{:.6f},"y"]}}}})", lens, now));
    const auto ahead
        = asY(record(lens, "Lens", field("series", R"("ahead")", fmt::format("{:.6f}", now + 400 * 86400))));
    // B reads the first two, then the journal from its start again in a new generation, z's first record of the
    // lens now of a lens it has; a reads the three in one pass.
    writeJournal("y.journal", { header(1), never, comes });
    auto b = machine("b", [&] { return now; });
    b->container->importMirroredChanges();
    now += 700;
    writeJournal("y.journal", { header(2), never, comes, ahead });
    b->container->importMirroredChanges();
    auto a = machine("a", [&] { return now; });
    a->container->importMirroredChanges();

    now += 401 * 86400;
    for (auto* m : { a.get(), b.get() })
        m->container->importMirroredChanges();
    for (auto* m : { a.get(), b.get() }) {
        auto one = m->onlyLens();
        ASSERT_TRUE(one);
        EXPECT_NE(one->string("series"), "ahead") << "z's newer change of the series still waits";
        EXPECT_EQ(one->string("series"), a->onlyLens()->string("series"));
    }
}

/// The journal folder a test removes between the mirror's look at it and its write.
std::filesystem::path removedBeforeWrite;

TEST_F(Crew, ARecordsFolderRemovedBetweenTheLookAndTheWriteIsMadeAgainNotAFailure)
{
    auto a = machine("a");
    test::addLens(a->context(), "before", 18);
    ASSERT_FALSE(a->context().save().isError());
    removedBeforeWrite = records;
    auto removeRecords = [] {
        std::error_code ignored;
        std::filesystem::remove_all(removedBeforeWrite, ignored);
    };
    // As a sync engine removes the folder file by file: gone once the mirror has seen it there.
    for (auto write : { "an appended line", "the journal written anew" }) {
        SCOPED_TRACE(write);
        notices.clear();
        test::addLens(a->context(), write, 21);
        if (std::string(write) == "the journal written anew")
            std::filesystem::remove(records / "a.journal"); // The next flush writes it whole.
        store::Journal::beforeNextWriteForTesting(removeRecords);
        ASSERT_FALSE(a->context().save().isError());
        EXPECT_TRUE(failures.empty()) << failures.front();
        EXPECT_TRUE(std::filesystem::is_regular_file(records / "a.journal"));
        EXPECT_TRUE(told("was removed from the synced folder: it is made again"));
    }
    auto b = machine("b");
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 3u) << "nothing a wrote is lost with the folder";
}

TEST_F(Crew, AMachineWatchingTheFolderMakesARemovedRecordsAgainAndHearsWhatComesAfter)
{
    test::ManualRunLoop loop;
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "from a", 18);
    ASSERT_FALSE(a->context().save().isError());
    a->container->watchMirroredChanges();
    std::filesystem::remove_all(records);
    auto step = [&] { loop.runUntilIdle(); };
    ASSERT_TRUE(test::waitUntil([&] { return std::filesystem::exists(records / "a.journal"); }, step));
    EXPECT_TRUE(told("was removed from the synced folder: it is made again"));
    test::addLens(b->context(), "from b", 21);
    ASSERT_FALSE(b->context().save().isError());
    ASSERT_TRUE(test::waitUntil([&] { return a->lenses().size() == 2; }, step)) << "a still hears the folder";
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 2u);
}

TEST(FolderCloudEnvironmentTest, TheFolderIsTheAccountAndEachContainerASubfolder)
{
    test::TempHome home;
    auto folder = home.path() / "Synced";
    store::FolderCloudEnvironment cloud(folder, "m");
    EXPECT_FALSE(cloud.ubiquityIdentityToken());
    EXPECT_FALSE(cloud.ubiquityContainer("iCloud.a.b"));
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(cloud.ubiquityIdentityToken());
    EXPECT_EQ(cloud.ubiquityContainer("iCloud.a.b"), folder / "iCloud.a.b");
    EXPECT_FALSE(cloud.ubiquityContainer("../elsewhere"));
    EXPECT_FALSE(cloud.appGroupContainer("group.a"));
    EXPECT_FALSE(cloud.startMirroring(home.path() / "s.sqlite", "iCloud.a.b", store::CloudDatabaseScope::privateScope)
                     .isError());
    EXPECT_TRUE(std::filesystem::is_directory(folder / "iCloud.a.b" / "Records"));
    if (::geteuid() != 0) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(cloud.ubiquityIdentityToken());
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
}

}

/// A machine imports without those journals of the folder (taken away as it reads, put back after).
static void importWithout(
    Machine& machine, const std::filesystem::path& records, std::initializer_list<const char*> away)
{
    for (const auto* name : away)
        std::filesystem::rename(
            records / (std::string(name) + ".journal"), records / (std::string(name) + ".journal.x"));
    machine.container->importMirroredChanges();
    for (const auto* name : away)
        std::filesystem::rename(
            records / (std::string(name) + ".journal.x"), records / (std::string(name) + ".journal"));
}

TEST_F(ClockCrew, AStampFromAheadSentOnAndTakenFirstGivesWayToWhatItsWriterSaidSince)
{
    // B, its clock two hours ahead, sets the lens to 36 mm and then 37 mm; a and c tell it so, and it stamps its
    // edits again. B's user then edits the lens or deletes it, or b had deleted it ahead too (stamped again with the
    // edits). Hours later z sends on b's 37 mm from ahead, taken where it came due by one that never heard of the
    // restatement. D, which read nothing of b's since the lens came (or only its 36 mm, which it took once due, so
    // z's change stands over b's earlier edit by its stamp), reads z's journal first, then b's (or b's written whole
    // since): what b said since is its later word, on d as on every other machine.
    enum class Then { edit, deletion, deletedAhead };
    struct Case {
        const char* what;
        Then then;
        bool writtenWhole;
        bool dTookTheFirstEdit;
    };
    for (const auto& [what, then, writtenWhole, dTookTheFirstEdit] : std::vector<Case> {
             { "an edit since", Then::edit, false, false },
             { "an edit since, its journal written whole", Then::edit, true, false },
             { "an edit since, d holding b's first edit", Then::edit, false, true },
             { "a deletion since", Then::deletion, false, true },
             { "a deletion since, its journal written whole", Then::deletion, true, true },
             { "a deletion made ahead", Then::deletedAhead, false, true },
             { "a deletion made ahead, its journal written whole", Then::deletedAhead, true, true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        removeStoreOf("d");
        auto d = machine("d", [this] { return now; });
        d->container->importMirroredChanges();
        ASSERT_TRUE(lens(*d, "shared"));
        auto identity = identityOf("a", "Lens");
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        now += 1;
        if (dTookTheFirstEdit)
            d->container->importMirroredChanges();
        now += 5;
        lens(*b, "shared")->setValue("mm", 37.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        const double ahead = newestOwnStamp("b");
        if (then == Then::deletedAhead) {
            now += 5;
            b->context().deleteObject(lens(*b, "shared"));
            ASSERT_FALSE(b->context().save().isError());
        }
        now += 1;
        importAll();
        importAll();
        ASSERT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
        now += 10;
        if (then == Then::edit) {
            lens(*b, "shared")->setValue("mm", 50.0);
            ASSERT_FALSE(b->context().save().isError());
        } else if (then == Then::deletion) {
            b->context().deleteObject(lens(*b, "shared"));
            ASSERT_FALSE(b->context().save().isError());
        }
        b->container->flushMirroredChanges();
        if (writtenWhole) {
            ASSERT_NO_FATAL_FAILURE(editUntilWrittenAnew(*b, "b"));
        }
        now += 2 * 3600 + 100;
        writeJournal("z.journal",
            { R"({"h":{"g":"00000000000000000000000000000003","m":"z","n":"Grip truck","b":0}})",
                fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":37.0}},{:.6f},"b"]}}}}]}})",
                    identity, ahead) });
        importWithout(*d, records, { "b" });
        ASSERT_TRUE(lens(*d, "shared"));
        {
            EXPECT_DOUBLE_EQ(lens(*d, "shared")->real("mm"), 37.0) << "d takes z's change";
        }
        for (int round = 0; round < 2; ++round) {
            now += 1;
            d->container->importMirroredChanges();
            importAll();
        }
        now += 3 * 3600;
        d->container->importMirroredChanges();
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" },
                 std::pair { d.get(), "d" } }) {
            auto found = lens(*one, "shared");
            if (then != Then::edit) {
                EXPECT_FALSE(found) << "on " << name;
            } else {
                EXPECT_TRUE(found) << "on " << name;
                if (found) {
                    EXPECT_DOUBLE_EQ(found->real("mm"), 50.0) << "on " << name;
                }
            }
        }
        std::filesystem::remove(records / "z.journal");
    }
}

TEST_F(ClockCrew, AStampFromAheadSentOnAndTakenFirstIsJudgedAsItsWritersRestatementAgainstAnothersLaterChange)
{
    // B, its clock two hours ahead, deletes the lens (or sets it to 37 mm); a and c tell it so, and it stamps that
    // again by their time. Ten minutes later q, which read nothing of b's, edits the lens (or deletes it): later than
    // the restatement, earlier than b's stamp from ahead. Hours later z sends on b's stamp from ahead, taken where it
    // came due by one that never heard of the restatement. D, which read nothing of b's or q's, reads z's journal
    // first, then b's and q's in either order or together: q's change stands over b's restatement, on d as on every
    // other machine.
    enum class DReadsThen { b, q, both };
    struct Case {
        const char* what;
        bool copyOfADeletion;
        DReadsThen then;
    };
    for (const auto& [what, copyOfADeletion, then] : std::vector<Case> {
             { "b's deletion; d reads b's journal, then q's", true, DReadsThen::b },
             { "b's deletion; d reads q's journal, then b's", true, DReadsThen::q },
             { "b's deletion; d reads both", true, DReadsThen::both },
             { "b's edit; d reads b's journal, then q's", false, DReadsThen::b },
             { "b's edit; d reads q's journal, then b's", false, DReadsThen::q },
             { "b's edit; d reads both", false, DReadsThen::both },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        for (const char* name : { "d", "q" })
            removeStoreOf(name);
        auto d = machine("d", [this] { return now; });
        auto q = machine("q", [this] { return now; });
        d->container->importMirroredChanges();
        q->container->importMirroredChanges();
        ASSERT_TRUE(lens(*d, "shared") && lens(*q, "shared"));
        auto identity = identityOf("a", "Lens");
        if (copyOfADeletion)
            b->context().deleteObject(lens(*b, "shared"));
        else
            lens(*b, "shared")->setValue("mm", 37.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        const double ahead = newestOwnStamp("b");
        now += 1;
        importAll();
        importAll();
        ASSERT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
        now += 600;
        if (copyOfADeletion)
            lens(*q, "shared")->setValue("mm", 60.0);
        else
            q->context().deleteObject(lens(*q, "shared"));
        ASSERT_FALSE(q->context().save().isError());
        q->container->flushMirroredChanges();
        now += 2 * 3600;
        const auto sentOn = copyOfADeletion
            ? fmt::format(R"({{"g":"{}","e":"Lens","x":[{:.6f},"b"]}})", identity, ahead)
            : fmt::format(R"({{"g":"{}","e":"Lens","f":{{"mm":[{{"f":37.0}},{:.6f},"b"]}}}})", identity, ahead);
        writeJournal("z.journal",
            { R"({"h":{"g":"00000000000000000000000000000003","m":"z","n":"Grip truck","b":0}})",
                fmt::format(R"({{"m":"z","r":[{}]}})", sentOn) });
        importWithout(*d, records, { "b", "q" });
        ASSERT_EQ(lens(*d, "shared") == nullptr, copyOfADeletion) << "d takes z's change";
        if (then != DReadsThen::both)
            importWithout(*d, records, { then == DReadsThen::b ? "q" : "b" });
        for (int round = 0; round < 2; ++round) {
            now += 1;
            for (auto* one : { d.get(), q.get() })
                one->container->importMirroredChanges();
            importAll();
        }
        now += 3 * 3600;
        for (auto* one : { d.get(), q.get() })
            one->container->importMirroredChanges();
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" },
                 std::pair { d.get(), "d" }, std::pair { q.get(), "q" } }) {
            auto found = lens(*one, "shared");
            if (!copyOfADeletion) {
                EXPECT_FALSE(found) << "q's deletion stands on " << name;
            } else {
                EXPECT_TRUE(found) << "q's edit keeps the lens on " << name;
                if (found) {
                    EXPECT_DOUBLE_EQ(found->real("mm"), 60.0) << "on " << name;
                }
            }
        }
        std::filesystem::remove(records / "z.journal");
    }
}

TEST_F(ClockCrew, AChangeAThirdJournalNamesAsAMachinesIsThatMachinesWordOnceItsOwnJournalCarriesIt)
{
    // B, its clock two hours ahead, sets the lens to 36 mm and then 37 mm; d alone reads b's journal between the two
    // (so no two machines tell b of its clock). Z's journal sends on b's 37 mm, as a machine whose clock ran ahead too
    // took it and wrote it whole; c, reading z's journal and not b's, holds that change and deletes the lens over it.
    // Once both are due, b's own journal carries the 37 mm at that very stamp: it was b's word, its 36 mm the earlier
    // one, and the deletion made over the later is made over both. The lens goes on c, which reads b's 36 mm after
    // its deletion, and on d, which took the 36 mm and then z's change standing over it, whatever order it reads the
    // rest in, as on a and b.
    enum class DReads { zAloneThenCThenB, zAloneThenBThenC, bThenC, allAtOnce };
    struct Case {
        const char* what;
        DReads order;
    };
    for (const auto& [what, order] : std::vector<Case> {
             { "d reads z's journal alone, then c's, then b's", DReads::zAloneThenCThenB },
             { "d reads z's journal alone, then b's, then c's", DReads::zAloneThenBThenC },
             { "d reads b's and z's journals, then c's", DReads::bThenC },
             { "d reads all in one pass", DReads::allAtOnce },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        removeStoreOf("d");
        auto d = machine("d", [this] { return now; });
        d->container->importMirroredChanges();
        ASSERT_TRUE(lens(*d, "shared"));
        auto identity = identityOf("a", "Lens");
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        now += 1;
        d->container->importMirroredChanges();
        now += 4;
        lens(*b, "shared")->setValue("mm", 37.0);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        const double ahead = newestOwnStamp("b");
        writeJournal("z.journal",
            { R"({"h":{"g":"00000000000000000000000000000003","m":"z","n":"Grip truck","b":0}})",
                fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":37.0}},{:.6f},"b"]}}}}]}})",
                    identity, ahead) });
        now += 1;
        importWithout(*c, records, { "b" });
        {
            ASSERT_TRUE(lens(*c, "shared"));
            ASSERT_DOUBLE_EQ(lens(*c, "shared")->real("mm"), 35.0) << "z's change is held on c";
        }
        now += 10;
        c->context().deleteObject(lens(*c, "shared"));
        ASSERT_FALSE(c->context().save().isError());
        c->container->flushMirroredChanges();
        now += 2 * 3600 + 100;
        switch (order) {
        case DReads::zAloneThenCThenB:
            importWithout(*d, records, { "b", "c" });
            importWithout(*d, records, { "b" });
            break;
        case DReads::zAloneThenBThenC:
            importWithout(*d, records, { "b", "c" });
            importWithout(*d, records, { "c" });
            break;
        case DReads::bThenC:
            importWithout(*d, records, { "c" });
            break;
        case DReads::allAtOnce:
            break;
        }
        for (int round = 0; round < 2; ++round) {
            now += 1;
            d->container->importMirroredChanges();
            importAll();
        }
        now += 3 * 3600;
        d->container->importMirroredChanges();
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" },
                 std::pair { d.get(), "d" } })
            EXPECT_FALSE(lens(*one, "shared")) << "the deletion stands on " << name;
        std::filesystem::remove(records / "z.journal");
    }
}

TEST_F(Crew, ADeletionFromAheadAndItsRestatementBelowALaterEditBringTheObjectBackWhateverTheOrder)
{
    // W, its clock right, deletes a lens z made; x, its clock ahead, deletes it too at a stamp past the edit z's user
    // makes later, and, its clock put right, stamps its deletion again below w's (and so below z's edit). Each sends
    // the other's deletion on, beside its own: w the stamp from ahead, which it took before it heard of the
    // restatement, and x w's deletion, newer than its restatement (as an earlier build wrote it, naming nothing of
    // the restatement; written whole, x's journal names the stamp it stood in for). Z's edit is the later in real time:
    // every machine holds the lens with z's value, whatever order it reads the journals in (x's first stamp in x's own
    // journal, in a copy of it, or sent on by w; before the restatement or after it), and though it was started again
    // between.
    const std::string id = "00112233445566778899aabbccddee29";
    const double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto held = keptLensFields(at(0));
    const auto made = line(record(id, "Lens", held));
    const auto zEdits = line(record(id, "Lens", field("mm", R"({"f":40.0})", at(700))));
    const auto wDeletes = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","x":[{},"w"]}}]}})", id, at(500));
    const auto xDeletes = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","x":[{},"x"]}}]}})", id, at(900));
    const auto xStampsAgain
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{{}}},"w":{{"$deleted":{}}},"x":[{},"x"]}}]}})", id,
            held, at(900), at(300));
    const auto xSendsOnW
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{{}}},"p":[{},"x"],"x":[{},"w"]}}]}})", id, held,
            at(300), at(500));
    // X's journal written whole names w's deletion in the place of its restatement, and the stamp that stood in for.
    const auto xWritesWhole = fmt::format(
        R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{{}}},"o":{{"$deleted":[{},"{}"]}},"p":[{},"x"],"x":[{},"w"]}}]}})",
        id, held, at(900), store::FieldState::restated("x"), at(300), at(500));
    const auto wSendsOnX
        = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{{}}},"p":[{},"w"],"x":[{},"x"]}}]}})", id, held,
            at(500), at(900));
    const std::string xCopy = "x.sync-conflict-20261228-101010-ABCDEFG.journal";
    const Folder ahead { { "z.journal", { made } }, { "w.journal", { wDeletes } }, { "x.journal", { xDeletes } } };
    const Folder sentOn { { "z.journal", { made } }, { "w.journal", { wDeletes, wSendsOnX } },
        { "x.journal", { xDeletes } } };
    const Folder sentOnAlone { { "z.journal", { made } }, { "w.journal", { wDeletes, wSendsOnX } } };
    const Folder stampedAgain { { "z.journal", { made } }, { "w.journal", { wDeletes } },
        { "x.journal", { xDeletes, xStampsAgain, xSendsOnW } } };
    const Folder restatedAlone { { "z.journal", { made } }, { "x.journal", { xDeletes, xStampsAgain } } };
    const Folder edited { { "z.journal", { made, zEdits } }, { "w.journal", { wDeletes } },
        { "x.journal", { xDeletes } } };
    const Folder whole { { "z.journal", { made, zEdits } }, { "w.journal", { wDeletes, wSendsOnX } },
        { "x.journal", { xDeletes, xStampsAgain, xSendsOnW } } };
    const Folder writtenWhole { { "z.journal", { made, zEdits } }, { "w.journal", { wSendsOnX } },
        { "x.journal", { xWritesWhole } } };
    Folder withCopy = whole;
    withCopy[xCopy] = { xDeletes };
    Folder copyFirst = ahead;
    copyFirst.erase("x.journal");
    copyFirst[xCopy] = { xDeletes };
    std::vector<Reads> reads;
    for (bool startedAgain : { false, true }) {
        reads.push_back({ { ahead, whole }, startedAgain }); // The first stamp in x's journal, then the rest.
        reads.push_back({ { ahead, sentOn, whole }, startedAgain }); // And sent on by w before the restatement.
        reads.push_back({ { sentOnAlone, whole }, startedAgain }); // The first stamp sent on by w alone, first.
        reads.push_back({ { stampedAgain, whole }, startedAgain }); // W's record sending it on read last.
        reads.push_back({ { restatedAlone, whole }, startedAgain }); // The restatement before w's deletion.
        reads.push_back({ { edited, whole }, startedAgain }); // The edit before the restatement.
        reads.push_back({ { whole, withCopy }, startedAgain }); // A copy of x's older journal read last.
        reads.push_back({ { copyFirst, withCopy }, startedAgain }); // The copy read first.
        reads.push_back({ { ahead, writtenWhole }, startedAgain }); // Then the journals written whole.
    }
    reads.push_back({ { whole }, false }); // All in one pass.
    reads.push_back({ { writtenWhole }, false });
    reads.push_back({ { withCopy }, false });
    auto machines = readEach(home.path() / "orders", reads);
    expectLensOfOnEach(machines, 40);
}

TEST_F(Crew, TwoDeletionsStampedAgainBelowAnEarlierEditGiveWayToItWhateverTheOrderAndWhicheverTookTheOthersPlace)
{
    // Z edits the focal length at 700. X, its clock ahead, deletes the lens at 900, not having read the edit, and, its
    // clock put right, stamps its deletion again at 600; w, its clock right, deletes the lens at 1000, not having read
    // the edit either, and, its clock set hours behind by its user, stamps its deletion again at 200 (made over x's
    // restatement alone, where it had read that). Both deletions lie below z's edit as stamped again: the lens stands
    // with z's focal length on every machine, whatever order the lines are read in: x's deletion from ahead kept
    // beside w's gives way to x's restatement read after it, and taking the place of w's restatement it keeps nothing
    // of what w's was made over of x's own, which would set it after x's restatement.
    const LensLines lines { "00112233445566778899aabbccddeeb1", pf::nextChangeStamp() };
    const auto wAgainOverX = std::pair { std::string("w.journal"),
        fmt::format(
            R"({{"m":"w","r":[{{"g":"{}","e":"Lens","o":{{"$deleted":[{},"{}"]}},"w":{{"$deleted":{}}},"x":[{},"w"]}}]}})",
            lines.lensId, lines.at(600), store::FieldState::exactly("x"), lines.at(1000), lines.at(200)) };
    const auto zEdits = lines.mm("z", 40, 700), xDeletes = lines.deletes("x", 900),
               xAgain = lines.deletes("x", 600, 900), wDeletes = lines.deletes("w", 1000);
    expectEachCaseHolds(home.path() / "cases", lines.made(),
        { { "w's restatement made over nothing of x's",
              { zEdits, xDeletes, xAgain, wDeletes, lines.deletes("w", 200, 1000) }, 40.0 },
            { "w's restatement made over x's alone", { zEdits, xDeletes, xAgain, wDeletes, wAgainOverX }, 40.0 } });
}

TEST_F(Crew, ARestatedDeletionInThePlaceOfItsMakersDeletionKeepsWhatThatTookInOfAnotherDeletionWhateverTheOrder)
{
    // Y sets the focal length at 500 and deletes the lens at 650. W, its clock hours behind, deletes it at 100, made
    // over y's deletion (and so over y's edit). X, its clock ahead, marks the lens checked at 850 and deletes it at
    // 900, having read none of theirs, and, its clock put right, stamps both again, at 390 and 400: below y's edit.
    // Every edit was followed by a deletion made over it, so the lens is gone on every machine, whatever order the
    // lines are read in. Where x's deletion from ahead took the place of w's, it took in what w's was made over; x's
    // restatement, taking its place in turn, keeps that, as where it was read before x's first stamp: y's edit, newer
    // than the restatement, does not bring the lens back.
    const LensLines lines { "00112233445566778899aabbccddeeb3", pf::nextChangeStamp() };
    const auto& id = lines.lensId;
    const auto wDeletesOverY = std::pair { std::string("w.journal"),
        fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","o":{{"$deleted":[{},"y"]}},"x":[{},"w"]}}]}})", id,
            lines.at(650), lines.at(100)) };
    auto xChecks = [&](double seconds, std::optional<double> replaces) {
        return std::pair { std::string("x.journal"),
            fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"checked":[true,{},"x"]}}{}}}]}})", id,
                lines.at(seconds), replaces ? fmt::format(R"(,"w":{{"checked":{}}})", lines.at(*replaces)) : "") };
    };
    expectEachCaseHolds(home.path() / "cases", lines.made(),
        { { "x's deletion and its edit stamped again below y's edit",
            { lines.mm("y", 40, 500), lines.deletes("y", 650), wDeletesOverY, xChecks(850, {}), lines.deletes("x", 900),
                xChecks(390, 850), lines.deletes("x", 400, 900) },
            std::nullopt } });
}

TEST_F(Crew, ADeletionStampedAgainTwiceTakesThePlaceOfItsFirstRestatementKeptBesideAnotherDeletionWhateverTheOrder)
{
    // W deletes the lens at 500; y, its clock right, sets the focal length at 700, bringing it back; x edits it at
    // 650 (losing to y's by its stamp) and deletes the lens at 900, made over y's edit and w's deletion. Its clock set
    // hours behind by its user, x stamps its deletion again at 300, then again at 200, each standing in for 900 and
    // made over what that was; y sends the first restatement on as it holds it, naming nothing it stands in for. X's
    // deletion came last: the lens is gone on every machine, whatever order the lines are read in. Where w's deletion,
    // newer than the first restatement, stands with that kept beside it, the second takes the first's place there (x's
    // later word on it), not standing below it: else the first, standing for its own stamp alone, leaves x's edit at
    // 650 newer than x's deletion, and the lens comes back for it (read in one pass, z's line last).
    const LensLines lines { "00112233445566778899aabbccddeed1", pf::nextChangeStamp() };
    const auto& id = lines.lensId;
    const auto overs
        = fmt::format(R"("o":{{"$deleted":[{},"y"]}},"v":{{"$deleted":{{"w":{}}}}})", lines.at(700), lines.at(500));
    auto xDeletes = [&](double seconds, std::optional<double> replaces) {
        return std::pair { std::string("x.journal"),
            fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens",{}{},"x":[{},"x"]}}]}})", id, overs,
                replaces ? fmt::format(R"(,"w":{{"$deleted":{}}})", lines.at(*replaces)) : "", lines.at(seconds)) };
    };
    const auto ySendsOn = std::pair { std::string("y.journal"),
        fmt::format(
            R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{{},{},"mm":[{{"f":40.0}},{},"y"]}},{},"x":[{},"x"]}}]}})", id,
            field("series", R"("Kept")", lines.at(0)), field("checked", "false", lines.at(0)), lines.at(700), overs,
            lines.at(300)) };
    expectEachCaseHolds(home.path() / "cases", lines.made(),
        { { "x's deletion stamped again twice",
              { lines.deletes("w", 500), lines.mm("y", 40, 700), lines.mm("x", 50, 650), xDeletes(900, {}),
                  xDeletes(300, 900), xDeletes(200, 900) },
              std::nullopt },
            { "and its first restatement sent on by y",
                { lines.deletes("w", 500), lines.mm("y", 40, 700), ySendsOn, lines.mm("x", 50, 650), xDeletes(900, {}),
                    xDeletes(300, 900), xDeletes(200, 900) },
                std::nullopt } });
}

TEST_F(Crew, AnEditOverAnotherMachinesChangeKeepsTheObjectFromThatMachinesRestatedDeletionOnceStampedAgainBelowBoth)
{
    // X makes a lens at 0 and, its clock ahead, deletes it at 900; its clock put right, it stamps the deletion again at
    // 300. W, its clock right, sets the focal length at 500, over x's, before it reads either deletion: its edit stands
    // over the restatement. W's user then sets its clock hours behind, and w's next save stamps its edit again far
    // below both of x's changes, made over each of x's from the one it overwrote up to the deletion x's restatement
    // stood in for: the lens stands with w's focal length on w and on a machine that reads it all afterwards.
    const LensLines lines { "00112233445566778899aabbccddeeb2", pf::nextChangeStamp() };
    const auto& id = lines.lensId;
    auto at = [&](double seconds) { return lines.at(seconds); };
    double since = 100, wOff = 0;
    auto clock = [&] { return lines.base - 1000 + since; };
    const auto xMakes = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"series":["Kept",{},"x"],)"
                                    R"("mm":[{{"f":35.0}},{},"x"],"checked":[false,{},"x"]}}}}]}})",
        id, at(0), at(0), at(0));
    const auto xDeletes = lines.deletes("x", 900).second, xAgain = lines.deletes("x", 300, 900).second;
    auto w = machine("w", [&] { return clock() + wOff; });
    writeJournal("x.journal", { xMakes });
    w->container->importMirroredChanges();
    ASSERT_TRUE(w->onlyLens());
    since = 500;
    w->onlyLens()->setValue("mm", 40.0);
    ASSERT_FALSE(w->context().save().isError());
    w->container->flushMirroredChanges();
    since = 1000;
    writeJournal("x.journal", { xMakes, xDeletes, xAgain });
    w->container->importMirroredChanges();
    ASSERT_TRUE(w->onlyLens()) << "w's edit stands over x's restated deletion";
    // Its next save (of another lens) stamps the edit again.
    since = 1600;
    wOff = -18 * 3600;
    test::addLens(w->context(), "other", 60);
    ASSERT_FALSE(w->context().save().isError());
    w->container->flushMirroredChanges();
    auto v = machine("v", clock);
    for (int pass = 0; pass < 2; ++pass) {
        since += 30;
        v->container->importMirroredChanges();
        w->container->importMirroredChanges();
        for (auto [one, name] : { std::pair { w.get(), "w" }, { v.get(), "v" } }) {
            std::shared_ptr<store::Object> lens;
            for (auto& held : one->lenses())
                if (held->string("series") == "Kept")
                    lens = held;
            EXPECT_TRUE(lens) << "on " << name << ", pass " << pass;
            if (lens) {
                EXPECT_DOUBLE_EQ(lens->real("mm"), 40.0) << "on " << name;
            }
        }
    }
}

TEST_F(Crew, ADeletionFromAheadHeldUntilDueGivesWayToItsRestatementWhosePlaceAnotherDeletionTook)
{
    // W, its clock right, deletes a lens z made; x, its clock two hours ahead, deletes it too and, put right, stamps
    // its deletion again below w's, and z's user edits the lens later. X's first stamp lies past this machine's
    // clock's bound: held as read in x's journal and in w's record sending it on, it comes due after the restatement,
    // whose place w's deletion took, and z's edit. It is x's earlier word there too: the lens stays with z's value,
    // also where the machine was started again between.
    const std::string id = "00112233445566778899aabbccddee30";
    const double base = pf::nextChangeStamp() - 1000;
    auto at = [&](double seconds) { return fmt::format("{:.6f}", base + seconds); };
    const auto held = keptLensFields(at(0));
    const auto made = line(record(id, "Lens", held));
    const auto zEdits = line(record(id, "Lens", field("mm", R"({"f":40.0})", at(700))));
    const auto ahead = at(1000 + 2 * 3600);
    const auto wDeletes = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","x":[{},"w"]}}]}})", id, at(500));
    const auto xDeletes = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","x":[{},"x"]}}]}})", id, ahead);
    const auto xStampsAgain
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{{}}},"w":{{"$deleted":{}}},"x":[{},"x"]}}]}})", id,
            held, ahead, at(300));
    const auto wSendsOnX = fmt::format(
        R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{{}}},"p":[{},"w"],"x":[{},"x"]}}]}})", id, held, at(500), ahead);
    for (bool startedAgain : { false, true }) {
        SCOPED_TRACE(startedAgain ? "started again between reads" : "read without a start between");
        auto root = home.path() / "held" / (startedAgain ? "again" : "once");
        auto folder = root / "Synced" / "iCloud.test.Lenses" / "Records";
        std::filesystem::create_directories(folder);
        double clock = base + 1000;
        auto write = [&](const std::string& name, const std::vector<std::string>& lines) {
            std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
            for (const auto& text : lines)
                out << store::Journal::frame(text);
        };
        auto open
            = [&] { return std::make_unique<Machine>(root / "Synced", root / "b.sqlite", "b", [&] { return clock; }); };
        auto b = open();
        write("z.journal", { made });
        write("w.journal", { wDeletes, wSendsOnX });
        write("x.journal", { xDeletes });
        b->container->importMirroredChanges();
        EXPECT_FALSE(b->onlyLens()) << "deleted by w";
        for (int step = 0; step < 3; ++step) {
            if (step == 0) {
                write("x.journal", { xDeletes, xStampsAgain });
                write("z.journal", { made, zEdits });
            }
            if (step == 2)
                clock += 3 * 3600; // The stamp from ahead comes due.
            clock += 1;
            if (startedAgain) {
                b.reset();
                b = open();
            }
            b->container->importMirroredChanges();
            auto lens = b->onlyLens();
            EXPECT_TRUE(lens) << "after read " << step;
            if (lens) {
                EXPECT_DOUBLE_EQ(lens->real("mm"), 40) << "after read " << step;
            }
        }
    }
}

TEST_F(Crew, ARecordRefusedForItsKindIsKeptAsItsWriterWroteIt)
{
    // A record refused for the kind its identity names is kept as its line carried it, what it says its writer sends
    // on ("t") among the rest (taken once an older claim gives the identity its kind, it tells its writer's own edits
    // from what it sends on as it did when read): the text kept is matched by its digest against what earlier passes
    // kept, so it stays the same text.
    double now = 1798000000;
    struct Case {
        const char* what;
        const char* sentOn; // Null: the record says nothing of it.
        const char* kept; // What is kept of the lens record.
    };
    const std::string stamp = fmt::format("{:.6f}", now + 1);
    const std::string common = R"({"e":"Lens","f":{"mm":[{"f":50.0},1798000001.0,"z"],"series":["s",1798000001.0,)"
                               R"("y"]},"g":"00000000000000000000000000000011")";
    for (const auto& c : std::vector<Case> {
             { "an earlier build's record", nullptr, "}" },
             { "none sent on", "[]", R"(,"t":[]})" },
             { "the writer's change sent on", R"(["mm"])", R"(,"t":["mm"]})" },
             { "another's change named", R"(["series"])", R"(,"t":["series"]})" },
             { "what is no field of the record passed over", R"(["name",7])", R"(,"t":[]})" },
         }) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(cloud);
        std::filesystem::create_directories(records);
        removeStoreOf("b");
        auto b = machine("b", [&] { return now; });
        const std::string id = "00000000000000000000000000000011";
        std::string lens = fmt::format(R"({{"g":"{}","e":"Lens","f":{{{},"series":["s",{},"y"]}}{}}})", id,
            field("mm", R"({"f":50.0})", stamp), stamp, c.sentOn ? fmt::format(R"(,"t":{})", c.sentOn) : "");
        writeJournal("z.journal", journalOf(1, [&](std::size_t) {
            return record(id, "Maker", field("name", R"("Zeiss")", fmt::format("{:.6f}", now))) + "," + lens;
        }));
        b->container->importMirroredChanges();
        ASSERT_EQ(rowsIn("b", "orv_mirror_refused"), 1);
        sqlite3* db = nullptr;
        std::string kept;
        if (sqlite3_open_v2((home.path() / "b.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT record FROM orv_mirror_refused", -1, &statement, nullptr) == SQLITE_OK
                && sqlite3_step(statement) == SQLITE_ROW)
                kept = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        EXPECT_EQ(kept, common + c.kept);
    }
}

TEST_F(Crew, TheNewestChangeAnEditFromAheadWonOverByItsStampAloneWinsBackWhereItIsStampedAgainBelowIt)
{
    // X, its clock ahead, edits a field over the changes of machines whose clocks are right and, its clock put right,
    // stamps its edit again lower. Whatever order a machine reads them in (started again between reads or not), it
    // holds what one that read the restatement first holds: the newest change stamped past the restatement, of
    // another machine's, or the restatement where none is; never an older one the newest won over, nor an earlier
    // change of x's own that the restatement stands in for too.
    const std::string lensId = "00112233445566778899aabbccddee31";
    const std::string makerId = "00112233445566778899aabbccddee32";
    const double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto made = fmt::format(R"({{"m":"z","r":[{},{}]}})",
        record(makerId, "Maker", field("name", R"("Zeiss")", at(0)) + "," + field("order", "1", at(0))),
        record(lensId, "Lens", keptLensFields(at(0))));
    auto change = [&](const std::string& machine, const std::string& name, const std::string& value, double seconds,
                      std::optional<double> replaces = std::nullopt, const std::string& madeOver = {}) {
        std::string restates = replaces ? fmt::format(R"(,"w":{{"{}":{}}})", name, at(*replaces)) : "";
        if (!madeOver.empty())
            restates += fmt::format(R"(,"o":{{"{}":{}}})", name, madeOver);
        return fmt::format(R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens","f":{{"{2}":[{3},{4},"{0}"]}}{5}}}]}})", machine,
            lensId, name, value, at(seconds), restates);
    };
    const std::string link = fmt::format(R"({{"r":"{}"}})", makerId);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> lines; // Journal and line, each journal's in its order.
        std::optional<double> mm; // None: the lens's maker is z's, linked again.
    };
    const std::vector<Case> cases {
        { "the newest of two right clocks' edits it won over",
            { { "y.journal", change("y", "mm", R"({"f":40.0})", 400) },
                { "w.journal", change("w", "mm", R"({"f":45.0})", 500) },
                { "x.journal", change("x", "mm", R"({"f":50.0})", 600) },
                { "x.journal", change("x", "mm", R"({"f":50.0})", 300, 600) } },
            45 },
        { "the restatement, stamped past the edit it won over",
            { { "y.journal", change("y", "mm", R"({"f":40.0})", 400) },
                { "x.journal", change("x", "mm", R"({"f":50.0})", 600) },
                { "x.journal", change("x", "mm", R"({"f":50.0})", 450, 600) } },
            50 },
        { "the right clock's edit, over x's earlier edit the restatement stands in for",
            { { "y.journal", change("y", "mm", R"({"f":40.0})", 400) },
                { "x.journal", change("x", "mm", R"({"f":47.0})", 450) },
                { "x.journal", change("x", "mm", R"({"f":50.0})", 600) },
                { "x.journal", change("x", "mm", R"({"f":50.0})", 300, 600) } },
            40 },
        { "the restatement, named as made over the right clock's edit",
            { { "y.journal", change("y", "mm", R"({"f":40.0})", 400) },
                { "x.journal", change("x", "mm", R"({"f":50.0})", 600) },
                { "x.journal", change("x", "mm", R"({"f":50.0})", 300, 600, fmt::format(R"([{},"y"])", at(400))) } },
            50 },
        { "the right clock's edit, over the stamp from ahead sent on by one that had not heard of the restatement",
            { { "y.journal", change("y", "mm", R"({"f":40.0})", 400) },
                { "x.journal", change("x", "mm", R"({"f":50.0})", 600) },
                { "x.journal", change("x", "mm", R"({"f":50.0})", 300, 600) },
                { "v.journal",
                    fmt::format(R"({{"m":"v","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}}}}]}})",
                        lensId, at(600)) } },
            40 },
        { "the right clock's link, over x's link to none",
            { { "y.journal", change("y", "maker", link, 400) }, { "x.journal", change("x", "maker", "null", 600) },
                { "x.journal", change("x", "maker", "null", 300, 600) } },
            std::nullopt },
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const auto& one = cases[c];
        SCOPED_TRACE(one.what);
        // Every order of the lines that keeps each journal's own, read a line a pass, and all in one pass.
        auto [reads, named] = readsInEveryOrder(made, one.lines);
        auto machines = readEach(home.path() / ("case" + std::to_string(c)), reads);
        for (std::size_t i = 0; i < machines.size(); ++i) {
            SCOPED_TRACE("lines read in the order " + named[i]);
            for (int pass = 0; pass < 2; ++pass) {
                auto lens = machines[i]->onlyLens();
                ASSERT_TRUE(lens);
                if (one.mm) {
                    EXPECT_DOUBLE_EQ(lens->real("mm"), *one.mm);
                } else {
                    auto maker = lens->relatedObject("maker");
                    ASSERT_TRUE(maker);
                    EXPECT_EQ(maker->string("name"), "Zeiss");
                }
                // More passes over the same folder change nothing.
                machines[i]->container->importMirroredChanges();
            }
        }
    }
}

TEST_F(Crew, AnOwnEditAnEditFromAheadWonOverByItsStampAloneWinsBackWhereThatIsStampedAgainBelowIt)
{
    // Y's user edits a lens z made; x, its clock ahead, edits it at a stamp past y's and, its clock put right, stamps
    // that edit again below y's. Y holds its own edit again, and so does a machine that reads y's journal after, as
    // one that read the restatement before x's edit would, also started again between the reads.
    const std::string id = "00112233445566778899aabbccddee33";
    const double base = pf::nextChangeStamp() - 1000;
    auto at = [&](double seconds) { return fmt::format("{:.6f}", base + seconds); };
    const auto made = line(record(id, "Lens", keptLensFields(at(0))));
    const auto xEdits
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}}}}]}})", id, at(600));
    const auto xStampsAgain
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}},"w":{{"mm":{}}}}}]}})",
            id, at(300), at(600));
    for (bool startedAgain : { false, true }) {
        SCOPED_TRACE(startedAgain ? "started again between reads" : "read without a start between");
        auto root = home.path() / (startedAgain ? "again" : "once");
        auto folder = root / "Synced" / "iCloud.test.Lenses" / "Records";
        std::filesystem::create_directories(folder);
        double clock = base + 10;
        auto write = [&](const std::string& name, const std::vector<std::string>& lines) {
            std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
            for (const auto& text : lines)
                out << store::Journal::frame(text);
        };
        auto open = [&](const std::string& name) {
            return std::make_unique<Machine>(root / "Synced", root / (name + ".sqlite"), name, [&] { return clock; });
        };
        write("z.journal", { made });
        auto y = open("y");
        y->container->importMirroredChanges();
        ASSERT_TRUE(y->onlyLens());
        clock = base + 400;
        y->onlyLens()->setValue("mm", 40.0);
        ASSERT_FALSE(y->context().save().isError());
        y->container->flushMirroredChanges();
        clock = base + 1000;
        for (const auto& lines : { std::vector { xEdits }, std::vector { xEdits, xStampsAgain } }) {
            if (startedAgain) {
                y.reset();
                y = open("y");
            }
            write("x.journal", lines);
            y->container->importMirroredChanges();
            y->container->flushMirroredChanges();
            clock += 1;
        }
        auto lens = y->onlyLens();
        ASSERT_TRUE(lens);
        EXPECT_DOUBLE_EQ(lens->real("mm"), 40);
        // A machine that reads it all afterwards holds y's edit too.
        auto v = open("v");
        v->container->importMirroredChanges();
        ASSERT_TRUE(v->onlyLens());
        EXPECT_DOUBLE_EQ(v->onlyLens()->real("mm"), 40);
    }
}

TEST_F(Crew, AStoreOfAnEarlierBuildKeepsTheChangeAnEditFromAheadWonOverOnceItMirrorsOn)
{
    // An earlier build kept no change a field's winner won over by its stamp alone: opened by this one, its store
    // keeps it from then on, so y's edit wins back where x stamps its edit from ahead again below it.
    const std::string id = "00112233445566778899aabbccddee34";
    const double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    writeJournal("z.journal", { line(record(id, "Lens", keptLensFields(at(0)))) });
    machine("b")->container->importMirroredChanges();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((home.path() / "b.sqlite").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "ALTER TABLE orv_mirror_field DROP COLUMN lost", nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    const auto yEdits
        = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"y"]}}}}]}})", id, at(400));
    const auto xEdits
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}}}}]}})", id, at(600));
    const auto xStampsAgain
        = fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}},"w":{{"mm":{}}}}}]}})",
            id, at(300), at(600));
    writeJournal("y.journal", { yEdits });
    writeJournal("x.journal", { xEdits });
    {
        auto b = machine("b");
        b->container->importMirroredChanges();
        ASSERT_TRUE(b->onlyLens());
        EXPECT_DOUBLE_EQ(b->onlyLens()->real("mm"), 50);
    }
    EXPECT_EQ(rowsIn("b", "pragma_table_info('orv_mirror_field') WHERE name = 'lost'"), 1);
    writeJournal("x.journal", { xEdits, xStampsAgain });
    auto b = machine("b");
    b->container->importMirroredChanges();
    ASSERT_TRUE(b->onlyLens());
    EXPECT_DOUBLE_EQ(b->onlyLens()->real("mm"), 40);
}

/// How z's large journal first reaches b in the import where b learns its clock runs ahead: written anew over one b
/// read before, or new to b.
enum class ZReachesB { writtenAnew, new_ };
struct ClockCrewReadingZWhole : ClockCrew, ::testing::WithParamInterface<ZReachesB> { };

TEST_P(ClockCrewReadingZWhole, AJournalReadFromItsStartAsTheClockIsSetBackIsReadWholeOnceByTheImport)
{
    ASSERT_NO_FATAL_FAILURE(shareALens());
    if (GetParam() == ZReachesB::writtenAnew) {
        writeJournal("z.journal", { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})" });
        importAll();
    }
    // B edits with its clock two hours ahead; a and c hold the edit, and state in their journals how far ahead it is.
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    now += 1;
    importAAndC();
    // Z's journal, of a new generation, holds a megabyte of names its lens was given; b reads it in the pass that
    // reads the statements.
    auto lines = journalOf(2400, [](std::size_t i) {
        return record(fmt::format("{:032x}", 1000), "Lens",
            field("series", nlohmann::json(fmt::format("z{}-{}", i, std::string(400, 's'))).dump(),
                fmt::format("{}", 1797990000 + i)));
    });
    lines.front() = R"({"h":{"g":"00000000000000000000000000000002","m":"z","n":"Cart","b":0}})";
    writeJournal("z.journal", lines);
    const auto size = static_cast<long long>(std::filesystem::file_size(records / "z.journal"));
    ASSERT_GT(size, 1ll << 20);
    now += 1;
    long long before = bytesRead();
    b->container->importMirroredChanges();
    long long read = bytesRead() - before;
    EXPECT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    // Every line of it was judged by the clock as set back: none is read again for the correction.
    EXPECT_LT(read, size + size / 2) << read << " bytes read by b's import, of a journal of " << size;
    EXPECT_TRUE(lens(*b, "z2399-" + std::string(400, 's')));
    EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "what b stamped ahead is stamped again";
    // What b judged before the correction is judged again all the same: a's later edit of the lens, made by a right
    // clock, wins over b's restated one everywhere.
    now += 60;
    lens(*a, "shared")->setValue("mm", 50.0);
    ASSERT_FALSE(a->context().save().isError());
    now += 1;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        auto found = lens(*one, "shared");
        ASSERT_TRUE(found) << "on " << name;
        EXPECT_DOUBLE_EQ(found->real("mm"), 50.0) << "on " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Journal, ClockCrewReadingZWhole, ::testing::Values(ZReachesB::writtenAnew, ZReachesB::new_));

TEST_F(ClockCrew, AJournalWrittenAnewIsReadAgainForACorrectionNoSoonerThanItsTimeAndIsJudgedAgainThen)
{
    ASSERT_NO_FATAL_FAILURE(shareALens());
    writeJournal("z.journal", { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})" });
    importAll();
    const double start = now;
    // B edits with its clock two hours ahead.
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    // Z writes its journal anew: a megabyte of names of a lens of its own, and an edit of the shared lens made after
    // b's; b reads it whole and passes the edit over for its stamp from ahead.
    now += 100;
    auto identity = identityOf("a", "Lens");
    ASSERT_FALSE(identity.empty());
    auto lines = journalOf(2400, [](std::size_t i) {
        return record(fmt::format("{:032x}", 1000), "Lens",
            field("series", nlohmann::json(fmt::format("z{}-{}", i, std::string(400, 's'))).dump(),
                fmt::format("{}", 1797990000 + i)));
    });
    lines.front() = R"({"h":{"g":"00000000000000000000000000000002","m":"z","n":"Cart","b":0}})";
    lines.push_back(line(record(identity, "Lens", field("mm", R"({"f":45.0})", fmt::format("{:.6f}", start + 50)))));
    writeJournal("z.journal", lines);
    const auto size = static_cast<long long>(std::filesystem::file_size(records / "z.journal"));
    b->container->importMirroredChanges();
    EXPECT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 36.0) << "b's stamp from ahead wins over z's edit";
    // A and c state how far ahead b's edit is; b, set back, would judge again what it read of z's journal, which it
    // read whole a moment ago: that waits for its time.
    now += 1;
    importAAndC();
    now += 1;
    long long before = bytesRead();
    b->container->importMirroredChanges();
    long long read = bytesRead() - before;
    EXPECT_TRUE(told("This machine's clock runs 2 h ahead of the other machines' clocks"));
    EXPECT_LT(read, size / 2) << read << " bytes read by b's import, of a journal of " << size;
    // Once its time comes, b reads it again, and z's edit, made after b's, wins on every machine.
    now += store::StoreMirror::restartInterval + 1;
    importAll();
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        auto found = lens(*one, "shared");
        ASSERT_TRUE(found) << "on " << name;
        EXPECT_DOUBLE_EQ(found->real("mm"), 45.0) << "on " << name;
    }
}

TEST_F(Crew, AChangeStatedAheadGoesBackPastTheChangesOfItsOwnItWasMadeAfter)
{
    // Each machine syncs its own folder, brought what another wrote only as said. B, its clock two hours ahead, adds
    // a lens, which a reads an hour late and so states an hour ahead; then b sets its focal length and deletes it,
    // which c reads at once and states two hours ahead. Neither a nor c has stamped anything of its own, so no lag
    // bounds how far b ran ahead. Told by both, b is set back by the hour they agree on and stamps its deletion again
    // by that, less the bound: the focal length it set just before goes back with it, or the deletion would stay
    // above that, ahead still, and win over the edit a makes by its right clock well over an hour after the deletion,
    // though it never read it.
    double now = 1798000000;
    test::TemporaryFolder place("stated");
    auto folderOf = [&](const std::string& name) { return place.path() / name; };
    auto recordsOf = [&](const std::string& name) { return folderOf(name) / "iCloud.test.Lenses" / "Records"; };
    auto open = [&](const std::string& name, double ahead) {
        std::filesystem::create_directories(folderOf(name));
        return std::make_unique<Machine>(
            folderOf(name), place.path() / (name + ".sqlite"), name, [&now, ahead] { return now + ahead; });
    };
    auto a = open("a", 0), b = open("b", 2 * 3600), c = open("c", 0);
    auto bring = [&](const std::string& from, const std::string& to) {
        std::filesystem::create_directories(recordsOf(to));
        std::filesystem::copy_file(recordsOf(from) / (from + ".journal"), recordsOf(to) / (from + ".journal"),
            std::filesystem::copy_options::overwrite_existing);
    };
    test::addLens(b->context(), "shared", 35);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    bring("b", "a");
    now += 6000;
    a->container->importMirroredChanges();
    now += 100;
    ASSERT_TRUE(b->onlyLens());
    b->onlyLens()->setValue("mm", 40.0);
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    now += 100;
    b->context().deleteObject(b->onlyLens());
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    bring("b", "c");
    now += 10;
    c->container->importMirroredChanges();
    bring("a", "b");
    bring("c", "b");
    now += 1190;
    b->container->importMirroredChanges();
    ASSERT_TRUE(told("This machine's clock runs 20 min ahead of the other machines' clocks"));
    // A takes the lens, come due, from the journal as it was brought well after the lens was made.
    a->container->importMirroredChanges();
    ASSERT_TRUE(a->onlyLens());
    now += 5100;
    a->onlyLens()->setValue("mm", 85.0);
    ASSERT_FALSE(a->context().save().isError());
    a->container->flushMirroredChanges();
    // The crew next hears from one another once the stamps from ahead have come due: none states b ahead again.
    for (double later : { 1000.0, 1.0, 3 * 3600.0, 1.0 }) {
        now += later;
        for (const char* from : { "a", "b", "c" })
            for (const char* to : { "a", "b", "c" })
                if (std::string(from) != to)
                    bring(from, to);
        for (auto* one : { a.get(), b.get(), c.get() })
            one->container->importMirroredChanges();
    }
    for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
        auto found = one->onlyLens();
        ASSERT_TRUE(found) << "a's later edit keeps the lens on " << name;
        EXPECT_DOUBLE_EQ(found->real("mm"), 85.0) << "on " << name;
    }
}

TEST_F(Crew, AnEditReadOnlyBesideADeletionItsMakerStampedAgainBelowItBringsTheObjectBack)
{
    // Y's user edits a lens z made; x deletes it at a stamp past y's edit, and x, its clock put right, stamps the
    // deletion again below y's edit. Y took the first stamp and, its journal written whole, states its edit only
    // beside that deletion. A machine that took the deletion stamped again before it reads y's journal judges the
    // edit against the deletion it holds, not the stamp it stands in for: the edit is newer, and brings the lens
    // back there as on a machine that reads them the other way round.
    const DeletionStampedAgainBelowAnEdit lines("00112233445566778899aabbccddee26");
    const auto &id = lines.id, &made = lines.made, &xDeletes = lines.xDeletes, &xStampsAgain = lines.xStampsAgain;
    auto at = [&](double seconds) { return lines.at(seconds); };
    const auto yWhole = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"series":["Kept",{},"z"],)"
                                    R"("mm":[{{"f":40.0}},{},"y"],"checked":[false,{},"z"]}},"x":[{},"x"]}}]}})",
        id, at(0), at(400), at(0), at(600));
    const Folder deleted { { "z.journal", { made } }, { "x.journal", { xDeletes } } };
    const Folder stampedAgain { { "z.journal", { made } }, { "x.journal", { xDeletes, xStampsAgain } } };
    Folder whole = stampedAgain;
    whole["y.journal"] = { yWhole };
    Folder yFirst = deleted;
    yFirst["y.journal"] = { yWhole };
    const std::vector<Reads> reads {
        { { deleted, stampedAgain, whole }, false }, // Y's journal read after the restatement.
        { { deleted, stampedAgain, whole }, true }, // Likewise, started again between its reads.
        { { stampedAgain, whole }, false }, // The restatement alone taken first.
        { { whole }, false }, // All in one pass.
        { { yFirst, whole }, false }, // Y's journal read before the restatement.
    };
    auto machines = readEach(home.path() / "orders", reads);
    expectLensOfOnEach(machines, 40);
}

TEST_F(ClockCrew, AClockSetBackByTheLesserOfTwoStatementsIsSetBackByTheGreaterOnceAThirdMachineStatesAsMuch)
{
    // B, its clock two hours ahead, edits the lens; a reads the edit within seconds and states the full lead. B hears
    // a lesser lead beside it, and is set back by that alone, as the least two machines state: d read the edit long
    // after it was made, or d's journal carries a line in d's name that states a lead and names no stamp. B edits
    // again, still far ahead, and c reads that within seconds: a stated its lead before and states it no more, so
    // b, having heard what a stated, is set back by what a and c state, and a later edit of c's stands everywhere.
    struct Case {
        const char* what;
        bool dReadsLate;
    };
    for (const auto& [what, dReadsLate] : std::vector<Case> {
             { "d read the edit long after it was made", true },
             { "a line in d's name states a lesser lead", false },
         }) {
        SCOPED_TRACE(what);
        removeStoreOf("d");
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        auto d = machine("d", [this] { return now; });
        d->container->importMirroredChanges();
        ASSERT_TRUE(lens(*d, "shared"));
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 10;
        a->container->importMirroredChanges();
        ASSERT_NE(bytesOf("a.journal").find("\"k\""), std::string::npos) << "a states b's lead";
        if (dReadsLate) {
            now += 6000;
            d->container->importMirroredChanges();
            ASSERT_NE(bytesOf("d.journal").find("\"k\""), std::string::npos) << "d states b's lead";
        } else {
            std::ofstream(records / "d.journal", std::ios::binary | std::ios::app)
                << store::Journal::frame(R"({"m":"d","r":[],"k":{"b":1200}})");
        }
        now += 10;
        b->container->importMirroredChanges();
        ASSERT_TRUE(told("This machine's clock runs")) << "b heard two machines";
        lens(*b, "shared")->setValue("checked", true);
        ASSERT_FALSE(b->context().save().isError());
        ASSERT_GT(newestOwnStamp("b"), now + 3600) << "set back by the lesser lead, b still stamps far ahead";
        now += 10;
        c->container->importMirroredChanges();
        ASSERT_NE(bytesOf("c.journal").find("\"k\""), std::string::npos) << "c states b's lead";
        now += 10;
        b->container->importMirroredChanges();
        lens(*b, "shared")->setValue("mm", 37.0);
        ASSERT_FALSE(b->context().save().isError());
        EXPECT_LE(newestOwnStamp("b"), now + 2 * store::mirrorDriftBound) << "b stamps by the crew's time";
        now += 180;
        lens(*c, "shared")->setValue("mm", 40.0);
        ASSERT_FALSE(c->context().save().isError());
        expectEverywhereHoursLater(40.0);
        d.reset();
    }
}

TEST_F(ClockAcrossStarts, AClockSetAheadAgainAfterItWasPutRightHearsItsLeadFromTwoMachinesThoughOneStatedItBefore)
{
    // B, its clock two hours ahead, makes a lens that a alone reads: a states how far ahead it was stamped. B's user
    // puts the clock right, and hours later sets it two hours ahead again; b edits the shared lens, and a and c read
    // the edit as stamped about as far ahead. What a stated names a stamp b gave before it was put right, which says
    // nothing of its clock now: a states the lead again, naming a stamp of b's since, so b hears two machines state
    // it and stamps by the crew's time.
    ASSERT_NO_FATAL_FAILURE(shareALens());
    auto statements = [&](const char* name) {
        std::size_t count = 0;
        auto read = store::Journal::read(records / name, 0).value();
        for (const auto& text : read.texts)
            count += nlohmann::json::parse(text).contains("k");
        return count;
    };
    test::addLens(b->context(), "b's", 50);
    ASSERT_FALSE(b->context().save().isError());
    now += 10;
    a->container->importMirroredChanges();
    ASSERT_EQ(statements("a.journal"), 1u) << "a states b's lead";
    now += 60;
    bAhead = 0;
    now += 3 * 3600;
    b->container->importMirroredChanges();
    ASSERT_FALSE(told("This machine's clock runs"));
    now += 1500;
    bAhead = 2 * 3600;
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    now += 10;
    importAAndC();
    EXPECT_EQ(statements("a.journal"), 2u) << "a states b's lead again, of its edit";
    EXPECT_EQ(statements("c.journal"), 1u);
    // Another edit of b's, as far ahead, held while a's statement of the one before stands, is not stated again.
    lens(*b, "shared")->setValue("checked", true);
    ASSERT_FALSE(b->context().save().isError());
    now += 10;
    importAAndC();
    EXPECT_EQ(statements("a.journal"), 2u);
    EXPECT_EQ(statements("c.journal"), 1u);
    now += 10;
    b->container->importMirroredChanges();
    EXPECT_TRUE(told("This machine's clock runs 2 h ahead"));
    lens(*b, "shared")->setValue("mm", 37.0);
    ASSERT_FALSE(b->context().save().isError());
    EXPECT_LE(newestOwnStamp("b"), now + 2 * store::mirrorDriftBound) << "b does not stamp ahead";
    now += 180;
    lens(*c, "shared")->setValue("mm", 40.0);
    ASSERT_FALSE(c->context().save().isError());
    expectEverywhereHoursLater(40.0);
}

TEST_F(Crew, ARightClocksEditBeatenByTwoClocksAheadInTurnWinsOnceBothStampAgainBelowIt)
{
    // Y, its clock right, edits a lens at 400; x, 600 s ahead, had edited it just before, and v, 700 s ahead, just
    // before that, having read neither: y's edit loses to x's by its stamp alone, and x's to v's. Both clocks put
    // right, x and v stamp their edits again. Whatever order a machine reads the lines in (each journal's in its own
    // order, started again between reads or not, or all in one pass), it holds the newest by its stamp of what is left:
    // y's edit where both restatements lie below it, or an edit from ahead not stamped again.
    const LensLines lines { "00112233445566778899aabbccddee51", pf::nextChangeStamp() };
    auto mm = [&](auto... of) { return lines.mm(of...); };
    const auto y = mm("y", 40, 400), x = mm("x", 50, 600), v = mm("v", 70, 700);
    const std::vector<LensCase> cases {
        { "both stamped again below the right clock's edit", { y, x, v, mm("x", 50, 300, 600), mm("v", 70, 350, 700) },
            40 },
        { "both stamped again below it, v's above x's", { y, x, v, mm("x", 50, 350, 600), mm("v", 70, 380, 700) }, 40 },
        { "only v's stamped again", { y, x, v, mm("v", 70, 350, 700) }, 50 },
        { "only x's stamped again", { y, x, v, mm("x", 50, 300, 600) }, 70 },
    };
    expectEachCaseHolds(home.path() / "chain", lines.made(), cases);
}

TEST_F(Crew, AnEditStampedAgainBelowAnothersRestatementWinsWhereMadeOverAChangeThatRestatementFallsBelow)
{
    // Y, its clock right, edits a lens at 500. X, its clock ahead, had edited it at 900 having read none of it, and,
    // told, stamps that edit again at 600 and then lower still. V edits it at 1000 over y's edit and, its clock set
    // hours behind, stamps its edit again far below, made over y's edit alone (it falls below it). Of x's last word
    // and v's: v's edit came after y's, so where x's last word lies below y's edit, v's edit is the later and every
    // machine holds it, whatever order it reads the lines in (each journal's in its own order, started again between
    // reads or not, or all in one pass), also one that held x's first restatement when v's came, which won back over
    // v's restatement then, and took in what v's edit was made over; where x's last word lies above y's edit, x's
    // edit wins back over v's restatement everywhere.
    const LensLines lines { "00112233445566778899aabbccddee5d", pf::nextChangeStamp() };
    auto mm = [&](auto... of) { return lines.mm(of...); };
    const std::pair<std::string, double> overY { "y", 500 };
    const auto y = mm("y", 40, 500), v = mm("v", 45, 1000, std::nullopt, std::nullopt, overY),
               x = mm("x", 50, 600, 900), vAgain = mm("v", 45, 100, 1000, std::nullopt, overY);
    const std::vector<LensCase> cases {
        { "x's last word below y's edit", { y, x, v, vAgain, mm("x", 50, 450, 900) }, 45 },
        { "x's last word above y's edit", { y, x, v, vAgain, mm("x", 50, 550, 900) }, 50 },
    };
    expectEachCaseHolds(home.path() / "below", lines.made(), cases);
}

TEST_F(ClockCrew, ARecordHeldWholeAndSplitByItsWritersLaterRecordTakesWhatIsDueAtOnceAndKeepsWhatItSendsOn)
{
    // Z names a new lens whole: its series and its checked mark stamped now, its squeeze y's edit sent on (made over
    // z's own earlier squeeze), its focal length stamped a year ahead. Its next record names z's own earlier squeeze
    // alone. The second is z's later word on z's own changes only: the lens comes at once with all that is within
    // the bound, y's squeeze winning z's older one, and the focal length waits for its year, whether the first record
    // was held whole in the same pass or in an earlier one.
    struct Case {
        const char* what;
        bool apart; // The later record is read in a later pass.
    };
    int generation = 0;
    for (const auto& [what, apart] : std::vector<Case> { { "one pass", false }, { "a pass apart", true } }) {
        SCOPED_TRACE(what);
        const std::string series = std::string("split whole, ") + what;
        const auto identity = fmt::format("{:032x}", 0xa5b1 + generation);
        const auto header = fmt::format(R"({{"h":{{"g":"{:032x}","m":"z","n":"Cart","b":0}}}})", 0x5b10 + ++generation);
        const auto whole
            = fmt::format(R"({{"g":"{}","e":"Lens","b":{{"squeeze":{{"z":{:.6f}}}}},"f":{{{},{},{},{}}}}})", identity,
                now - 90, field("series", nlohmann::json(series).dump(), fmt::format("{:.6f}", now - 100)),
                field("checked", "true", fmt::format("{:.6f}", now - 100)),
                fmt::format(R"("squeeze":[{{"f":1.5}},{:.6f},"y"])", now - 50),
                field("mm", R"({"f":99.0})", fmt::format("{:.6f}", now + 400 * 86400.0)));
        const auto later = record(identity, "Lens", field("squeeze", R"({"f":1.2})", fmt::format("{:.6f}", now - 90)));
        if (apart) {
            writeJournal("z.journal", { header, line(whole) });
            a->container->importMirroredChanges();
            ASSERT_FALSE(lens(*a, series)) << "held whole";
            now += 10;
            writeJournal("z.journal", { header, line(whole), line(later) });
        } else {
            writeJournal("z.journal", { header, line(whole + "," + later) });
        }
        a->container->importMirroredChanges();
        auto found = lens(*a, series);
        ASSERT_TRUE(found) << "what is within the bound comes in the pass that splits the record";
        EXPECT_TRUE(found->boolean("checked"));
        EXPECT_DOUBLE_EQ(found->real("squeeze"), 1.5) << "y's edit, sent on, wins z's older squeeze";
        EXPECT_NE(found->real("mm"), 99.0) << "the focal length waits";
        EXPECT_EQ(rowsIn("a", "orv_mirror_waiting"), 1) << "the focal length alone waits";
        now += 401 * 86400.0;
        a->container->importMirroredChanges();
        found = lens(*a, series);
        ASSERT_TRUE(found);
        EXPECT_DOUBLE_EQ(found->real("mm"), 99.0);
        EXPECT_DOUBLE_EQ(found->real("squeeze"), 1.5);
        EXPECT_EQ(rowsIn("a", "orv_mirror_waiting"), 0);
    }
}

TEST_F(Crew, ASaveOfMoreObjectsThanALineHoldsIsJournaledInWholeLinesThatBringEveryValueAcross)
{
    // Series that JSON writes escaped, or as UTF-8 of more than one byte: each line is written as JSON writes it, and
    // every object of a save past what one line holds reaches the other machine with its values as they were.
    const std::vector<std::string> series { "plain", "a \"quoted\" name", "back\\slash", "two\nlines", "tab\there",
        "\x01 control", "Zeiss Ø", "雪の日", "" };
    constexpr std::size_t count = 1203;
    auto a = machine("a");
    auto b = machine("b");
    ASSERT_TRUE(a->container && b->container);
    auto seriesOf = [&](std::size_t i, int turn) { return series[i % series.size()] + " " + std::to_string(i + turn); };
    // The records of each line of a's journal, each line as JSON writes it.
    auto journaled = [&] {
        std::vector<std::size_t> records;
        auto read = store::Journal::read(this->records / "a.journal", 0);
        if (read.isError()) {
            ADD_FAILURE() << read.error();
            return records;
        }
        for (const auto& text : read.value().texts) {
            auto line = nlohmann::json::parse(text, nullptr, false);
            EXPECT_EQ(line.dump(), text) << "a line is written as JSON writes it";
            if (line.is_object() && line.contains("r")) {
                EXPECT_TRUE(line.contains("m"));
                records.push_back(line["r"].size());
            }
        }
        return records;
    };
    for (std::size_t i = 0; i < count; ++i)
        test::addLens(a->context(), seriesOf(i, 0), double(i));
    ASSERT_FALSE(a->context().save().isError());
    EXPECT_EQ(journaled(), (std::vector<std::size_t> { 500, 500, 203 })) << "split at what a reader takes at once";
    EXPECT_TRUE(b->container->importMirroredChanges());
    EXPECT_EQ(b->lenses().size(), count);

    for (auto& lens : a->lenses())
        lens->setValue("series", seriesOf(std::size_t(lens->real("mm")), 1));
    ASSERT_FALSE(a->context().save().isError());
    auto after = journaled();
    EXPECT_GE(std::accumulate(after.begin(), after.end(), std::size_t(0)), count);
    EXPECT_TRUE(b->container->importMirroredChanges());
    auto arrived = b->lenses();
    ASSERT_EQ(arrived.size(), count);
    for (const auto& lens : arrived)
        EXPECT_EQ(lens->string("series"), seriesOf(std::size_t(lens->real("mm")), 1));
}

TEST_F(ClockCrew, TwoRecordsOfALensHeldWholeReadInOneJournalTakeWhatTheLaterLeavesOutAndIsDueAtOnce)
{
    // Y's journal sends on two records of z's of a lens a does not hold yet. The first names its series, focal length
    // and checked mark stamped now and its squeeze stamped a year ahead; the second names its squeeze alone, a day
    // later still. The second is held whole; of the first, what the second leaves out is due and comes in the pass
    // that reads them, whichever was read first and whether the first was held in an earlier pass.
    struct Case {
        const char* what;
        bool laterFirst; // The later record is the first line of y's journal.
        bool apart; // The first line is read in a pass before the second.
    };
    int generation = 0;
    for (const auto& [what, laterFirst, apart] : std::vector<Case> {
             { "the earlier first, one pass", false, false },
             { "the later first, one pass", true, false },
             { "the earlier first, a pass apart", false, true },
             { "the later first, a pass apart", true, true },
         }) {
        SCOPED_TRACE(what);
        const double at = now;
        const std::string series = std::string("held apart, ") + what;
        const auto identity = fmt::format("{:032x}", 0xa9a0 + generation);
        const auto header
            = fmt::format(R"({{"h":{{"g":"{:032x}","m":"y","n":"Sound cart","b":0}}}})", 0x9a00 + ++generation);
        const auto earlier = record(identity, "Lens",
            field("series", nlohmann::json(series).dump(), fmt::format("{:.6f}", at - 100)) + ","
                + field("mm", R"({"f":85.0})", fmt::format("{:.6f}", at - 100)) + ","
                + field("checked", "true", fmt::format("{:.6f}", at - 100)) + ","
                + field("squeeze", R"({"f":1.5})", fmt::format("{:.6f}", at + 400 * 86400.0)));
        const auto later
            = record(identity, "Lens", field("squeeze", R"({"f":2.0})", fmt::format("{:.6f}", at + 401 * 86400.0)));
        std::vector<std::string> lines { header };
        for (const auto* one : laterFirst ? std::vector { &later, &earlier } : std::vector { &earlier, &later })
            lines.push_back(R"({"m":"y","r":[)" + *one + "]}");
        if (apart) {
            writeJournal("y.journal", { lines[0], lines[1] });
            a->container->importMirroredChanges();
            ASSERT_FALSE(lens(*a, series)) << "held whole";
            EXPECT_EQ(rowsIn("a", "orv_mirror_waiting"), 1);
            now += 10;
        }
        writeJournal("y.journal", lines);
        a->container->importMirroredChanges();
        auto found = lens(*a, series);
        ASSERT_TRUE(found) << "what is within the bound comes in the pass that reads both";
        EXPECT_DOUBLE_EQ(found->real("mm"), 85.0);
        EXPECT_TRUE(found->boolean("checked"));
        EXPECT_NE(found->real("squeeze"), 1.5) << "the squeeze waits";
        EXPECT_EQ(rowsIn("a", "orv_mirror_waiting"), 1) << "the later record alone waits";
        auto due = a->container->nextHeldDue();
        ASSERT_TRUE(due);
        EXPECT_GT(*due, now) << "nothing waits for a time already come";
        now = at + 402 * 86400.0;
        a->container->importMirroredChanges();
        found = lens(*a, series);
        ASSERT_TRUE(found);
        EXPECT_DOUBLE_EQ(found->real("squeeze"), 2.0) << "the later squeeze, once due";
        EXPECT_DOUBLE_EQ(found->real("mm"), 85.0);
        EXPECT_EQ(rowsIn("a", "orv_mirror_waiting"), 0);
    }
}

TEST_F(ClockMovedByAnother, AChangeHeldThatComesDueAsAPassSetsTheClockOnIsOwedAPassAtOnce)
{
    // Y changes the lens's squeeze stamped an hour and a half ahead: a holds it. Then y and z lead a by two hours,
    // and the pass that reads them sets a's clock on past the change's due, after it took what had come due: the
    // change is owed a pass at once, and the one it is owed takes it. Once taken, nothing waits.
    begin(1);
    append("y",
        fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":1.7}},{:.6f},"y"]}}}}]}})", identity,
            now + 5400));
    a->container->importMirroredChanges();
    ASSERT_NE(a->onlyLens()->real("squeeze"), 1.7) << "held";
    ASSERT_EQ(rowsIn("a", "orv_mirror_waiting"), 1);
    bothWrite(50, 2 * 3600);
    ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
    if (a->onlyLens()->real("squeeze") != 1.7) {
        auto due = a->container->nextHeldDue();
        ASSERT_TRUE(due) << "the change held, come due, is owed a pass";
        EXPECT_LE(*due, now + 2 * 3600) << "at once";
        a->container->importMirroredChanges();
    }
    EXPECT_DOUBLE_EQ(a->onlyLens()->real("squeeze"), 1.7);
    EXPECT_EQ(rowsIn("a", "orv_mirror_waiting"), 0);
    EXPECT_EQ(a->container->nextHeldDue(), std::nullopt) << "nothing waits";
}

TEST_F(ClockCrewWithAFullStore, AChangeHeldThatAPassNotSavedTookDueWakesNoPassUntilOneComes)
{
    // B, its clock two hours ahead, edits the shared lens: a holds the edit. Once it is due, c has made many lenses,
    // and a's store is full as a takes the edit with them: the pass is not saved and the edit is held still, but no
    // time already come is named for a pass (the program would look again and again, each time failing alike). The
    // next pass that comes, with room, takes it.
    ASSERT_NO_FATAL_FAILURE(shareALens());
    now += 10;
    lens(*b, "shared")->setValue("mm", 36.0);
    ASSERT_FALSE(b->context().save().isError());
    a->container->importMirroredChanges();
    ASSERT_EQ(rowsIn("a", "orv_mirror_waiting"), 1) << "held";
    ASSERT_NO_FATAL_FAILURE(makeManyLenses(*c));
    now += 2 * 3600;
    a->container->limitFileSizeForTesting(1);
    a->container->importMirroredChanges();
    ASSERT_EQ(rowsIn("a", "orv_mirror_waiting"), 1) << "the pass is not saved";
    EXPECT_EQ(a->container->nextHeldDue(), std::nullopt) << "nothing still to come";
    a->container->limitFileSizeForTesting(1 << 30);
    now += 10;
    a->container->importMirroredChanges();
    EXPECT_DOUBLE_EQ(lens(*a, "shared")->real("mm"), 36.0);
    EXPECT_EQ(rowsIn("a", "orv_mirror_waiting"), 0);
}

TEST_F(ClockCrew, AStampFromAheadReadAgainForACorrectionOfThisClockGivesWayToWhatItsWriterSaidSince)
{
    // Z's clock ran half an hour ahead: it edited the shared lens, was put right, stamped the edit again below and
    // then edited the lens again (after a's edit over the restatement, or with nothing between). B, two hours ahead,
    // takes z's stamp from ahead at once, then what came after it. A and c state b's lead; b, set back, reads z's
    // journal again once the stamp from ahead is no longer ahead. That stamp is z's earlier word still, and z's later
    // edit, made since its clock was put right and stamped below it, a new word: b keeps that edit, as a and c do. So
    // it is where z's clock had been put right once before it stamped the edit from ahead (its clock set ahead again):
    // that edit then follows a stamp z gave before too, further ahead, as do its restatement and the edit after it.
    struct Case {
        bool aEdits;
        bool putRightBefore;
        const char* why;
    };
    for (const auto& c : std::vector<Case> {
             { false, false, "nothing between" },
             { true, false, "a edits between" },
             { false, true, "nothing between, z put right once before" },
             { true, true, "a edits between, z put right once before" },
         }) {
        SCOPED_TRACE(c.why);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        const double start = now;
        const auto identity = identityOfTheSharedLens();
        const auto ahead = fmt::format("{:.6f}", start + 1800);
        // The newest stamp z gave before its clock was last put right, which each of its edits follows.
        const auto given = fmt::format("{:.6f}", start + 2400);
        const auto follows = c.putRightBefore ? fmt::format(R"(,"a":{{"mm":{}}})", given) : std::string();
        auto mm = [&](double value, double at, const std::string& beside) {
            return zsFocalLength("z", identity, value, at, {}, beside);
        };
        std::vector<std::string> lines { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})",
            mm(50, start + 1800, follows), mm(50, start + 10, follows + fmt::format(R"(,"w":{{"mm":{}}})", ahead)) };
        writeJournal("z.journal", lines);
        now += 12;
        importAll();
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 50.0);
        if (c.aEdits) {
            lens(*a, "shared")->setValue("mm", 40.0);
            ASSERT_FALSE(a->context().save().isError());
        }
        lines.push_back(mm(60, start + 20,
            fmt::format(R"(,"a":{{"mm":{}}},"w":{{"mm":{}}})", c.putRightBefore ? given : ahead, ahead)));
        writeJournal("z.journal", lines);
        now += 10;
        importAll();
        ASSERT_NO_FATAL_FAILURE(bKeepsZsLaterEditOnceSetBack(60.0));
        expectEverywhereHoursLater(60.0);
    }
}

TEST_F(ClockCrew, AnEditTakenFromALineReadAgainStandsInForWhatTheRestatementItTookTheUpperHandOfStoodIn)
{
    // Z's clock ran ahead: it edited the shared lens's focal length at +30 min (its uuid at +50 min in the same
    // record), was put right and stamped the edit again below; set ahead again, it edited the focal length at +25 min,
    // standing in for the stamp from ahead, and put right once more, stamped that edit again below too. B, two hours
    // ahead, takes each line as it comes. A and c state b's lead; b, set back, reads z's journal again: the edit at
    // +25 min, made since z's clock was put right, wins over its restatement by its stamp, and it stands in for the
    // stamp from ahead as that one did. So when the stamp from ahead comes again (in a copy of z's older journal, or
    // named as z's by y, which had not heard of the restatement), b keeps z's later value, as a and c do.
    struct Case {
        const char* journal;
        const char* writer;
        const char* why;
    };
    for (const auto& c : std::vector<Case> {
             { "z.sync-conflict-20261228-101010-ABCDEFG.journal", "z", "in a copy of z's older journal" },
             { "y.journal", "y", "named as z's in y's journal" },
         }) {
        SCOPED_TRACE(c.why);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        const double start = now;
        const auto identity = identityOfTheSharedLens();
        const auto ahead = fmt::format("{:.6f}", start + 1800);
        const auto given = fmt::format("{:.6f}", start + 3000);
        auto mm = [&](const std::string& writer, double value, double at, const std::string& beside) {
            return zsFocalLength(writer, identity, value, at,
                at == start + 1800 ? fmt::format(R"(,"uuid":["later",{},"z"])", given) : "", beside);
        };
        auto header = [](const std::string& writer) {
            return fmt::format(R"({{"h":{{"g":"0000000000000000000000000000000{}","m":"{}","n":"Cart","b":0}}}})",
                writer == "z" ? 1 : 2, writer);
        };
        const auto since = fmt::format(R"(,"a":{{"mm":{}}},"w":{{"mm":{}}})", given, ahead);
        writeJournal("z.journal",
            { header("z"), mm("z", 50, start + 1800, ""),
                mm("z", 50, start + 10, fmt::format(R"(,"w":{{"mm":{}}})", ahead)), mm("z", 60, start + 1500, since),
                mm("z", 60, start + 20, since) });
        for (int round = 0; round < 2; ++round) {
            now += 10;
            importAll();
        }
        ASSERT_NO_FATAL_FAILURE(bKeepsZsLaterEditOnceSetBack(60.0));
        writeJournal(c.journal, { header(c.writer), mm(c.writer, 50, start + 1800, "") });
        expectEverywhereHoursLater(60.0);
    }
}

TEST_F(Crew, ARestatementAboveARightClocksEditWinsOverItAndOverAnotherRestatedBelowItWhateverTheOrder)
{
    // Y, its clock right, edits a lens at 400; x, its clock ahead, edits it at 600 and v, further ahead, at 700, none
    // of them having read the others' edits, each read once due. Their clocks put right, x stamps its edit again at
    // 450 and v its own at 350: each restatement tells when its edit was made, as y's stamp does, and none of the three
    // was made over another, so the latest by those stamps is the latest in real time. Whatever order a machine reads
    // the lines in (each journal's in its own order, started again between reads or not, or all in one pass), it holds
    // x's edit, won over y's by its restatement alone: v's edit from ahead, taken over x's restatement before v stamped
    // it again, lends its restatement no standing over x's. Likewise with the restatements above and below y's edit
    // the other way round, both above it, and with a deletion stamped again in place of one of the edits.
    const LensLines lines { "00112233445566778899aabbccddee52", pf::nextChangeStamp() };
    auto mm = [&](auto... of) { return lines.mm(of...); };
    auto deletes = [&](auto... of) { return lines.deletes(of...); };
    const auto y = mm("y", 40, 400), x = mm("x", 50, 600), v = mm("v", 70, 700);
    const std::vector<LensCase> cases {
        { "x's stamped again above the right clock's edit, v's below",
            { y, x, mm("x", 50, 450, 600), v, mm("v", 70, 350, 700) }, 50 },
        { "v's stamped again above it, x's below", { y, x, mm("x", 50, 350, 600), v, mm("v", 70, 450, 700) }, 70 },
        { "both above it, x's the later", { y, x, mm("x", 50, 480, 600), v, mm("v", 70, 450, 700) }, 50 },
        { "both above it, v's the later", { y, x, mm("x", 50, 450, 600), v, mm("v", 70, 480, 700) }, 70 },
        { "x's deletion stamped again above it, v's edit below",
            { y, deletes("x", 600), deletes("x", 450, 600), v, mm("v", 70, 350, 700) }, std::nullopt },
        { "x's edit stamped again above it, v's deletion below",
            { y, x, mm("x", 50, 450, 600), deletes("v", 700), deletes("v", 350, 700) }, 50 },
    };
    expectEachCaseHolds(home.path() / "restated", lines.made(), cases);
}

TEST_F(Crew, AnEditSentOnAsWonOverARestatementLeavesItsMakersLaterEditStandingWhateverTheOrder)
{
    // Y, its clock ahead, sets the focal length at 600 and, put right, stamps that again at 300. X, having read
    // neither, sets it at 400 and again at 500: by its stamp from ahead y's edit beats x's later one alone. W, which
    // read x's first edit and y's restatement, sends x's first edit on as won over the restatement (made over y's
    // stamps up to 600, `>`). By the stamps as they stand x's later edit is the newest word, so every machine holds
    // it, whatever order it reads the lines in (each journal's in its own order, started again between reads or not,
    // or all in one pass): also one that holds y's stamp from ahead over x's later edit when w's record takes its
    // place, for x's first edit is x's earlier word than the one y's stamp beat.
    const LensLines lines { "00112233445566778899aabbccddeed7", pf::nextChangeStamp() };
    const auto wSendsXOn = std::pair { std::string("w.journal"),
        fmt::format(R"({{"m":"w","r":[{{"g":"{0}","e":"Lens","f":{{"mm":[{{"f":60.0}},{1},"x"]}},)"
                    R"("o":{{"mm":[{2},"{3}"]}},"b":{{"mm":{{"y":{4}}}}},"t":[]}}]}})",
            lines.lensId, lines.at(400), lines.at(600), store::FieldState::restatedChange("y"), lines.at(300)) };
    const std::vector<LensCase> cases {
        { "x's edits, y's stamp from ahead and its restatement, w's record",
            { lines.mm("x", 60, 400), lines.mm("x", 70, 500), lines.mm("y", 50, 600), lines.mm("y", 50, 300, 600),
                wSendsXOn },
            70 },
    };
    expectEachCaseHolds(home.path() / "sentOn", lines.made(), cases);
}

TEST_F(Crew, AnEditToldBackAsWonOverARestatementUndoesNoLaterEditOfItsMakerThatTheStampFromAheadBeat)
{
    // As above, read by x itself: x sets the focal length twice, then reads y's stamp from ahead (which beats x's later
    // edit by its stamp alone), w's record sending x's first edit on as won over y's restatement, and the
    // restatement, in each order that keeps y's, its program started again between reads or not. What x set last
    // stands once it has read them, its first edit told back being its earlier word (no other machine need tell it
    // its own later edit again), and a machine that reads x's journal after it holds x's later edit too.
    const LensLines lines { "00112233445566778899aabbccddeed8", pf::nextChangeStamp() };
    enum Line { yAhead, yAgain, wSends };
    const std::vector<std::pair<const char*, std::vector<Line>>> orders {
        { "y's stamp from ahead, w's record, y's restatement", { yAhead, wSends, yAgain } },
        { "y's stamp from ahead, y's restatement, w's record", { yAhead, yAgain, wSends } },
        { "w's record, y's stamp from ahead, y's restatement", { wSends, yAhead, yAgain } },
    };
    int run = 0;
    for (const auto& [what, order] : orders)
        for (bool startedAgain : { false, true }) {
            SCOPED_TRACE(fmt::format("{}{}", what, startedAgain ? ", started again" : ""));
            const auto root = home.path() / "toldBack" / std::to_string(run++);
            const auto folder = root / "Synced", journals = folder / "iCloud.test.Lenses" / "Records";
            std::filesystem::create_directories(journals);
            auto write = [&](const std::string& name, const std::vector<std::string>& texts) {
                std::ofstream out(journals / name, std::ios::binary | std::ios::trunc);
                for (const auto& text : texts)
                    out << store::Journal::frame(text);
            };
            auto timeAt = [&](double seconds) { return lines.base - 1000 + seconds; };
            double clock = timeAt(10);
            auto open = [&](const std::string& name) {
                return std::make_unique<Machine>(folder, root / (name + ".sqlite"), name, [&] { return clock; });
            };
            write("z.journal", { lines.made() });
            auto x = open("x");
            x->container->importMirroredChanges();
            ASSERT_TRUE(x->onlyLens());
            // X's edits, at 400 and 500, and the stamp its journal gave the first.
            clock = timeAt(400);
            x->onlyLens()->setValue("mm", 60.0);
            ASSERT_FALSE(x->context().save().isError());
            clock = timeAt(500);
            x->onlyLens()->setValue("mm", 70.0);
            ASSERT_FALSE(x->context().save().isError());
            double first = INFINITY;
            auto journal = store::Journal::read(journals / "x.journal", 0);
            ASSERT_FALSE(journal.isError());
            for (const auto& text : journal.value().texts)
                for (const auto& one : nlohmann::json::parse(text).value("r", nlohmann::json::array()))
                    if (one.contains("f") && one["f"].contains("mm") && one["f"]["mm"][2] == "x")
                        first = std::min(first, one["f"]["mm"][1].get<double>());
            ASSERT_TRUE(std::isfinite(first));
            const std::map<Line, std::pair<std::string, std::string>> texts {
                { yAhead, lines.mm("y", 50, 600) },
                { yAgain, lines.mm("y", 50, 300, 600) },
                { wSends,
                    { "w.journal",
                        fmt::format(R"({{"m":"w","r":[{{"g":"{0}","e":"Lens","f":{{"mm":[{{"f":60.0}},{1:.6f},"x"]}},)"
                                    R"("o":{{"mm":[{2},"{3}"]}},"b":{{"mm":{{"y":{4}}}}},"t":[]}}]}})",
                            lines.lensId, first, lines.at(600), store::FieldState::restatedChange("y"),
                            lines.at(300)) } },
            };
            clock = timeAt(1000);
            Folder read;
            for (auto one : order) {
                read[texts.at(one).first].push_back(texts.at(one).second);
                for (const auto& [name, all] : read)
                    write(name, all);
                if (startedAgain) {
                    x.reset();
                    x = open("x");
                }
                x->container->importMirroredChanges();
            }
            x->container->importMirroredChanges();
            ASSERT_TRUE(x->onlyLens());
            EXPECT_DOUBLE_EQ(x->onlyLens()->real("mm"), 70.0) << "on x, having read the others' lines";
            auto c = open("c");
            for (int pass = 0; pass < 2; ++pass) {
                c->container->importMirroredChanges();
                x->container->importMirroredChanges();
            }
            for (auto* one : { x.get(), c.get() }) {
                ASSERT_TRUE(one->onlyLens());
                EXPECT_DOUBLE_EQ(one->onlyLens()->real("mm"), 70.0) << (one == x.get() ? "on x" : "on c");
            }
        }
}

TEST_F(Crew, AnEditMadeOverAnothersChangeByAClockSetBackKeepsItsPlaceOverItsMakersEarlierEditWhateverTheOrder)
{
    // X, its clock behind, sets the focal length at 500; y, its clock right, sets it at 900, not having read x's
    // edit, and wins by its stamp. X, its clock put right and then set back by its user, reads y's edit and sets the
    // focal length over it at 300, below both: made over y's change alone (`=`), following its own stamp at 500
    // (`"a"`). Made after x's earlier edit, over the change that won over it, x's later edit holds on every machine,
    // whatever order it reads the lines in (each journal's in its own order, started again between reads or not, or
    // all in one pass): read before y's edit, it takes the place of x's earlier one, which does not then stand over
    // y's edit with what x's later edit was made over; read after it, x's earlier edit sent on by w (which read it
    // before y's, beside an edit of its own) does not come back over it. The machines are named as the mirror names
    // them, by identity.
    const LensLines lines { "00112233445566778899aabbccddee9f", pf::nextChangeStamp() };
    const std::string x = "000000000000000000000000000000aa", y = "000000000000000000000000000000bb",
                      w = "000000000000000000000000000000cc";
    const auto xEarlier = lines.mm(x, 7, 500), yEdit = lines.mm(y, 12, 900);
    const auto xOverY = std::pair { x + ".journal",
        fmt::format(R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens","f":{{"mm":[{{"f":19.0}},{2},"{0}"]}},"a":{{"mm":{3}}},)"
                    R"("o":{{"mm":[{4},"={5}"]}},"v":{{"mm":{{"z":{6},"{5}":{4}}}}},"t":[]}}]}})",
            x, lines.lensId, lines.at(300), lines.at(500), lines.at(900), y, lines.at(0)) };
    const auto wSendsXOn = std::pair { w + ".journal",
        fmt::format(R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens","f":{{"mm":[{{"f":7.0}},{2},"{3}"],)"
                    R"("checked":[true,{4},"{0}"]}},"t":[]}}]}})",
            w, lines.lensId, lines.at(500), x, lines.at(950)) };
    const std::vector<LensCase> cases {
        { "x's edits and y's", { xEarlier, yEdit, xOverY }, 19 },
        { "w sends x's earlier edit on", { xEarlier, yEdit, xOverY, wSendsXOn }, 19 },
    };
    expectEachCaseHolds(home.path() / "setBack", lines.made(), cases);
}

TEST_F(Crew, AnEditMadeOverAnothersChangeByAClockSetBackAgainIsNoStampItsEarlierRestatementStoodInFor)
{
    // X, its clock ahead, sets the focal length at 600 and, its clock put right, stamps that edit again at 100. Y, its
    // clock right, sets it at 400 (having read x's edit from ahead, or not) and wins there by its stamp. X, its clock
    // set back once more, reads y's edit and sets the focal length over it below the stamp its restatement stood in
    // for: made over y's change alone (`=`), following its own stamp at 700 (`"a"`), and standing in for none of its
    // own (the change it overwrote was y's). Made after the restatement, it is no stamp that one stood in for, and x's
    // later edit holds on every machine whatever order it reads the lines in, also one that holds the restatement
    // when it reads the later edit, stamped above the restatement or below it.
    const LensLines lines { "00112233445566778899aabbccddeea3", pf::nextChangeStamp() };
    const auto xAhead = lines.mm("x", 50, 600), xAgain = lines.mm("x", 50, 100, 600), yEdit = lines.mm("y", 40, 400);
    const auto yOverX = std::pair { std::string("y.journal"),
        fmt::format(
            R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"y"]}},"o":{{"mm":[{},"x"]}}}}]}})",
            lines.lensId, lines.at(400), lines.at(600)) };
    const auto overY = std::pair { std::string("y"), 400.0 };
    const std::vector<LensCase> cases {
        { "stamped above the restatement", { xAhead, xAgain, yEdit, lines.mm("x", 30, 200, std::nullopt, 700, overY) },
            30 },
        { "stamped below the restatement", { xAhead, xAgain, yEdit, lines.mm("x", 30, 50, std::nullopt, 700, overY) },
            30 },
        { "y's edit made over x's from ahead",
            { xAhead, xAgain, yOverX, lines.mm("x", 30, 200, std::nullopt, 700, overY) }, 30 },
    };
    expectEachCaseHolds(home.path() / "setBackAgain", lines.made(), cases);
}

TEST_F(Crew, AnEditRestatedBeforeAnEditFromAheadWonOverItKeepsTheLensFromADeletionBelowItWhateverTheOrder)
{
    // Y, its clock ahead, edits a lens at 500 (not having read x's edit) and, put right, stamps it again at 300. X,
    // its clock further ahead, edits it at 400 and deletes it at 700; put right, x stamps both again below y's
    // restatement. Y's edit is the latest by the stamps as they stand: every machine holds the lens with y's value,
    // whatever order it reads the lines in, also one that read y's restatement before x's edit from ahead, which won
    // over it by its stamp alone, and x's restatement of that edit while the lens was deleted. Likewise where w,
    // which held x's edit for a clock ahead, deletes the lens over it below y's restatement: y's edit, its value
    // given way to x's, keeps the lens from that deletion.
    const LensLines lines { "00112233445566778899aabbccddee53", pf::nextChangeStamp() };
    auto mm = [&](auto... of) { return lines.mm(of...); };
    auto deletes = [&](auto... of) { return lines.deletes(of...); };
    const auto y = mm("y", 40, 500), yAgain = mm("y", 40, 300, 500);
    // W's deletion, made where x's edit was held for a clock ahead.
    const auto wDeletes = std::pair { std::string("w.journal"),
        fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","o":{{"$deleted":[{},"x"]}},"x":[{},"w"]}}]}})",
            lines.lensId, lines.at(400), lines.at(250)) };
    const std::vector<LensCase> cases {
        { "x's edit stamped again, then its deletion",
            { y, yAgain, mm("x", 50, 400), deletes("x", 700), mm("x", 50, 100, 400), deletes("x", 250, 700) }, 40 },
        { "x's deletion stamped again, then its edit",
            { y, yAgain, mm("x", 50, 400), deletes("x", 700), deletes("x", 250, 700), mm("x", 50, 100, 400) }, 40 },
        { "w's deletion made over x's edit held, below y's restatement", { y, yAgain, mm("x", 50, 400), wDeletes },
            50 },
    };
    expectEachCaseHolds(home.path() / "restated", lines.made(), cases);
}

TEST_F(Crew, ADeletionItsMakerStampsAgainBelowItsOwnEarlierEditStaysItsLaterWordWhateverTheOrder)
{
    // X sets the focal length at 400; y, its clock ahead, sets it at 500, not having read x's edit, and wins by its
    // stamp. X reads y's edit and deletes the lens at 600, after every edit; its clock then set hours behind by its
    // user, x stamps the deletion again at 100, below both edits (made over y's alone, as it falls below it, with what
    // the lens held beside it). X made its own edit before the deletion, which stands for its stamp at 600: the lens
    // is gone on every machine, whatever order it reads the lines in, also where y, its clock put right, stamps its
    // edit again below x's and x's wins the focal length back, and where w deleted the lens at 150, before x's edit:
    // x's restatement, kept beside w's deletion, still deletes the lens x's edit kept from w's, also where v sends
    // x's edit on and it is read after the restatement.
    const LensLines lines { "00112233445566778899aabbccddeec1", pf::nextChangeStamp() };
    const auto xAgain = std::pair { std::string("x.journal"),
        fmt::format(
            R"({{"m":"x","r":[{{"g":"{0}","e":"Lens","f":{{"series":["Kept",{1},"z"],"mm":[{{"f":40.0}},{2},"y"],)"
            R"("checked":[false,{1},"z"]}},"b":{{"mm":{{"x":{3}}}}},"o":{{"$deleted":[{2},"y"]}},)"
            R"("v":{{"$deleted":{{"=y":{2}}}}},"w":{{"$deleted":{4},"mm":{3}}},"x":[{5},"x"]}}]}})",
            lines.lensId, lines.at(0), lines.at(500), lines.at(400), lines.at(600), lines.at(100)) };
    const auto xEdits = lines.mm("x", 50, 400), yEdits = lines.mm("y", 40, 500), xDeletes = lines.deletes("x", 600);
    const std::vector<LensCase> cases {
        { "x's deletion stamped again", { xEdits, yEdits, xDeletes, xAgain }, std::nullopt },
        { "y's edit stamped again below x's", { xEdits, yEdits, xDeletes, xAgain, lines.mm("y", 40, 350, 500) },
            std::nullopt },
        { "w's deletion before x's edit, y's edit stamped again",
            { lines.deletes("w", 150), xEdits, yEdits, xDeletes, xAgain, lines.mm("y", 40, 350, 500) }, std::nullopt },
    };
    expectEachCaseHolds(home.path() / "ownEarlier", lines.made(), cases);
    // V sends x's edit on, read after x's restatement took its place beside w's deletion.
    const auto vSendsOn = fmt::format(
        R"({{"m":"v","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"x"]}}}}]}})", lines.lensId, lines.at(400));
    const Folder deleted { { "z.journal", { lines.made() } }, { "w.journal", { lines.deletes("w", 150).second } },
        { "x.journal", { xEdits.second, xDeletes.second, xAgain.second } }, { "y.journal", { yEdits.second } } };
    Folder sentOn = deleted;
    sentOn["v.journal"] = { vSendsOn };
    auto machines = readEach(home.path() / "sentOn", { { { deleted, sentOn }, false }, { { deleted, sentOn }, true } });
    for (std::size_t i = 0; i < machines.size(); ++i)
        EXPECT_TRUE(machines[i]->lenses().empty()) << "machine " << i;
}

TEST_F(ClockCrew, AClockAheadIsSetBackThoughTheStampsNearestItAreOfAnotherClockAheadAsTwoMachinesState)
{
    // B, its clock two hours ahead, edits the lens; d, its clock ahead too, makes a lens of its own. A and c state the
    // full two hours of b's, and of d's what d's runs ahead. D's stamps lie near b's clock for that: with d's lead, as
    // a and c state it, added, they bound b's lead by no less than the two hours, so b is set back, and c's edit of
    // the field made minutes later stands.
    struct Case {
        const char* what;
        double dAhead;
    };
    for (const auto& [what, dAhead] : std::vector<Case> {
             { "d runs an hour ahead", 3600 },
             { "d runs five minutes ahead", 300 },
         }) {
        SCOPED_TRACE(what);
        removeStoreOf("d");
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        auto d = machine("d", [this, dAhead] { return now + dAhead; });
        d->container->importMirroredChanges();
        ASSERT_TRUE(lens(*d, "shared"));
        lens(*b, "shared")->setValue("mm", 36.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 10;
        test::addLens(d->context(), "d's", 50);
        ASSERT_FALSE(d->context().save().isError());
        importAAndC();
        for (const char* journal : { "a.journal", "c.journal" })
            ASSERT_NE(bytesOf(journal).find(R"("d":)"), std::string::npos) << journal << " states d's lead";
        now += 10;
        b->container->importMirroredChanges();
        EXPECT_TRUE(told("This machine's clock runs 2 h ahead"));
        lens(*b, "shared")->setValue("mm", 37.0);
        ASSERT_FALSE(b->context().save().isError());
        EXPECT_LE(newestOwnStamp("b"), now + 2 * store::mirrorDriftBound) << "b stamps by the crew's time";
        now += 180;
        lens(*c, "shared")->setValue("mm", 40.0);
        ASSERT_FALSE(c->context().save().isError());
        expectEverywhereHoursLater(40.0);
        d.reset();
    }
}

TEST_F(ClockMovedByAnother, IsSetOnByStampsLeadingItOnlyWhereNoOtherMachineStatesTheirClocksRunAhead)
{
    // Y and z lead a by two hours, agreeing. A statement, read before, that y's clock runs ahead by more than the
    // bound, by a machine other than y and a (x, or z itself), says their clocks are not right and a's is not the one
    // behind: a is not set on, though its program starts again between. What y says of its own clock, or a lead
    // within the bound, says nothing of it. Nor does what x states of u, whose stamps lead a further than theirs (a
    // clock once ahead beside a clock behind), unless u's stamps agree with theirs. Nor does what x states of a stamp
    // y then states it gave last before its user set its clock back by as much (ten minutes before y's and z's edits),
    // or of a stamp below any y's clock as set back gives, or below every stamp y gave since: it was of y's clock as
    // it ran then. Set back by less, or after an earlier stamp, y's clock runs ahead still; of a stamp y's clock may
    // have given either before or since (y gave one below it since), the statement may be of its clock now, and
    // stands, though a reads it only once started again.
    /// Y's word that its user set its clock back by `by` (none where 0) after its stamp `afterNamed` past the one x
    /// names, and an edit y makes since, stamped `givenSince` past that one, where given; x's statement is read in
    /// the pass after y's word where `statedLater`.
    struct SetBack {
        double by { 0 };
        double afterNamed { 0 };
        std::optional<double> givenSince {};
        bool statedLater { false };
    };
    struct Case {
        const char* what;
        const char* stating;
        double lead;
        bool startedAgain;
        bool setOn;
        const char* of = "y"; // Whose clock the statement is of.
        double uLeads = 0; // How far u's stamp leads a, where u gives one.
        SetBack setBack {};
    };
    for (const auto& [what, stating, lead, startedAgain, setOn, of, uLeads, setBack] : std::vector<Case> {
             { "x states y runs ahead", "x", 7200, false, false },
             { "x states so, a started again", "x", 7200, true, false },
             { "z states y runs ahead", "z", 7200, false, false },
             { "y states so of itself", "y", 7200, false, true },
             { "x states y runs ahead by less than the bound", "x", 30, false, true },
             { "x states u runs ahead, whose stamps lead a an hour further", "x", 3600, false, true, "u", 3 * 3600 },
             { "x states u runs ahead, whose stamps agree with theirs", "x", 3600, false, false, "u", 2 * 3600 },
             { "x states y runs ahead of the stamp y set its clock back after", "x", 7200, false, true, "y", 0,
                 { 7200 } },
             { "so, a started again", "x", 7200, true, true, "y", 0, { 7200 } },
             { "y set its clock back by the bound less", "x", 7200, false, true, "y", 0,
                 { 7200 - store::mirrorDriftBound } },
             { "y set its clock back by an hour less", "x", 7200, false, false, "y", 0, { 3600 } },
             { "y set its clock back after an earlier stamp", "x", 7200, false, false, "y", 0, { 7200, -600 } },
             { "y set its clock back by two hours after a stamp ten minutes past it, giving none below it since", "x",
                 7200, false, true, "y", 0, { 7200, 600 } },
             { "so, having given one since five minutes below the one x names", "x", 7200, false, false, "y", 0,
                 { 7200, 600, -300 } },
             { "so, x's statement read once a started again", "x", 7200, true, false, "y", 0,
                 { 7200, 600, -300, true } },
             { "y set its clock back so after a stamp given two hours and ten minutes past it", "x", 7200, false, true,
                 "y", 0, { 7200, 7800 } },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        if (std::string(stating) == "x")
            append("x", R"({"h":{"g":"00000000000000000000000000000078","m":"x","n":"x","b":0}})");
        if (uLeads > 0) {
            append("u", R"({"h":{"g":"00000000000000000000000000000075","m":"u","n":"u","b":0}})");
            append("u",
                fmt::format(R"({{"m":"u","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"u"]}}}}]}})",
                    identity, now + uLeads));
        }
        const double named = now + (uLeads > 0 ? uLeads : 7200);
        const auto statement
            = fmt::format(R"({{"m":"{}","r":[],"k":{{"{}":{}}},"s":{{"{}":{:.6f}}}}})", stating, of, lead, of, named);
        if (!setBack.statedLater)
            append(stating, statement);
        if (setBack.by > 0)
            append("y", fmt::format(R"({{"m":"y","r":[],"u":[{:.6f},{}]}})", named + setBack.afterNamed, setBack.by));
        if (setBack.givenSince)
            append("y",
                fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":2}},{:.6f},"y"]}}}}]}})",
                    identity, named + *setBack.givenSince));
        a->container->importMirroredChanges();
        if (startedAgain) {
            a.reset();
            start();
        }
        if (setBack.statedLater)
            append(stating, statement);
        if (setBack.by > 0)
            now += 600;
        bothWrite(50, 2 * 3600);
        EXPECT_EQ(told("This machine's clock runs 2 h behind"), setOn);
    }
}

TEST_F(ClockMovedByAnother, IsSetRightAgainOnceTheCrewShowsTheStampsThatSetItOnWereOfClocksAhead)
{
    // Y and z lead a by two hours, agreeing, and a, its clock right, is set on by them: its edit is stamped two hours
    // ahead. Their later edits, read half an hour (or three hours) later, lead it no more, which says nothing of a's
    // clock (they may have been made long before). Then the crew shows whose clocks ran ahead: two machines state a's
    // edit ran two hours ahead (with an edit of their own), or two state y's clock does, or y stands in for the very
    // stamp that led a (its clock put right), or y itself states a's edit ran ahead of its clock by more than twice
    // the bound (no clock of y's as it led a reads that stamp so: its clock was set back since). A is set right again,
    // though its program starts again between: it stamps the edit made ahead again near when it was made, and its
    // next edit by its clock. So it is where y's and z's later edits lead it still, as far: two machines' word against
    // two, it goes by its own clock. What one machine alone states, of a's stamps or of y's clock, leaves it set on;
    // so does what y states of a stamp a gave before it was set on, or a lead within twice the bound. Or y, put right
    // by its user, writes only new changes, stating that its clock was set back after its stamp that led a: it led by
    // its own clock's lead too. Set back by half an hour only, its new edit leads a by an hour and a half still: two
    // machines' word, a stays set on by that, no more. Not so where the stamp it names came before the one that led,
    // the setting was within the bound, or the statement is no word of y's own journal (a line there naming another
    // writer) or of y's (x's of its own clock). Nor where z itself stated y's clock runs ahead of its own (read before,
    // or in the pass that shows it, though a starts again between): z's lead was then of a's clock, not of one it
    // shares with y, and its word stands as it did; a stays set on; so is it set on again where a reads z's statement
    // only after it went back (though it starts again between): the order of the crew's word tells nothing of a's
    // clock. So it does where x's stamps, read with y's and z's, led a further than theirs: what x leads it by, none
    // stating x runs ahead (w states so, and a goes back), it lacks still.
    enum class Shown { aStatedAhead, yStatedAhead, yStandsIn, setBack };
    enum class ZStatesY { no, before, withShowing, after }; // When z states y's clock runs ahead of its own.
    enum class XLed { no, further, furtherStatedAhead }; // Whether x's stamps led a ten minutes further than y's.
    /// A statement that the writer's clock was set back by `by` (none: how far not known) after its stamp `afterLed`
    /// past the stamp of y's that led a, in a line naming `writer`, whose edit after it is stamped `leftAhead` past the
    /// true time.
    struct SetBack {
        double afterLed { 0 };
        std::optional<double> by { 7200 };
        std::string writer { "y" };
        double leftAhead { 0 };
    };
    struct Case {
        const char* what;
        std::vector<std::string> stating;
        Shown shown;
        double later; // How long after a's edit y and z edit again and the crew shows it.
        double laterAhead; // How far past the true time y's and z's later edits are stamped.
        bool startedAgain;
        bool setRight;
        std::optional<double> lead {}; // Stated of a's edit; none: how far ahead it was stamped.
        bool ofFirst { false }; // Stated of the stamp a gave its lens before it was set on.
        SetBack setBack {};
        ZStatesY zStatesY { ZStatesY::no };
        XLed xLed { XLed::no };
    };
    for (const auto& [what, stating, shown, later, laterAhead, startedAgain, setRight, lead, ofFirst, setBack, zStatesY,
             xLed] :
        std::vector<Case> {
            { "x and w state a's edit ran ahead", { "x", "w" }, Shown::aStatedAhead, 1800, -1800, false, true },
            { "x and w state so three hours later", { "x", "w" }, Shown::aStatedAhead, 3 * 3600, -1800, false, true },
            { "x alone states so", { "x" }, Shown::aStatedAhead, 1800, -1800, false, false },
            { "x and w state so, y's and z's later edits leading a still", { "x", "w" }, Shown::aStatedAhead, 1800,
                7200, false, true },
            { "x alone states so, y's and z's later edits leading a still", { "x" }, Shown::aStatedAhead, 1800, 7200,
                false, false },
            { "x and w state y runs ahead", { "x", "w" }, Shown::yStatedAhead, 1800, -1800, false, true },
            { "x and w state so, a started again between", { "x", "w" }, Shown::yStatedAhead, 1800, -1800, true, true },
            { "x alone states so of y", { "x" }, Shown::yStatedAhead, 1800, -1800, false, false },
            { "y stands in for the stamp that led a", { "y" }, Shown::yStandsIn, 1800, -1800, false, true },
            { "y, which led a, alone states a's edit ran ahead", { "y" }, Shown::aStatedAhead, 1800, -1800, false,
                true },
            { "y states so, a started again between", { "y" }, Shown::aStatedAhead, 1800, -1800, true, true },
            { "y states a's edit ran ahead by less than twice the bound", { "y" }, Shown::aStatedAhead, 1800, -1800,
                false, false, 2 * store::mirrorDriftBound - 10 },
            { "y states a's stamp from before it was set on ran ahead", { "y" }, Shown::aStatedAhead, 1800, -1800,
                false, false, 600, true },
            { "y, put right by its user, states its clock was set back after the stamp that led a", { "y" },
                Shown::setBack, 3 * 3600, -1800, false, true },
            { "y states so, a started again between", { "y" }, Shown::setBack, 3 * 3600, -1800, true, true },
            { "y states so, how far not known", { "y" }, Shown::setBack, 3 * 3600, -1800, false, true, {}, false,
                { 0, std::nullopt } },
            { "y states so half an hour later", { "y" }, Shown::setBack, 1800, -1800, false, true },
            { "y states it was set back by half an hour, its next edit leading a by an hour and a half", { "y" },
                Shown::setBack, 3 * 3600, -1800, false, false, {}, false, { 0, 1800, "y", 5400 } },
            { "y states it was set back after a stamp before the one that led a", { "y" }, Shown::setBack, 3 * 3600,
                -1800, false, false, {}, false, { -600 } },
            { "y states it was set back within the bound", { "y" }, Shown::setBack, 3 * 3600, -1800, false, false, {},
                false, { 0, store::mirrorDriftBound - 10 } },
            { "a line in y's journal naming x states so", { "y" }, Shown::setBack, 3 * 3600, -1800, false, false, {},
                false, { 0, 7200, "x" } },
            { "x states its own clock was set back", { "x" }, Shown::setBack, 3 * 3600, -1800, false, false, {}, false,
                { 0, 7200, "x" } },
            { "z states y runs ahead of it, and y stands in for the stamp that led a", { "y" }, Shown::yStandsIn, 1800,
                -1800, false, false, {}, false, {}, ZStatesY::before },
            { "z states so as y stands in", { "y" }, Shown::yStandsIn, 1800, -1800, false, false, {}, false, {},
                ZStatesY::withShowing },
            { "z states so after a went back for y standing in", { "y" }, Shown::yStandsIn, 1800, -1800, false, false,
                {}, false, {}, ZStatesY::after },
            { "z states so after a went back, a started again between", { "y" }, Shown::yStandsIn, 1800, -1800, true,
                false, {}, false, {}, ZStatesY::after },
            { "z states so, a started again before y stands in", { "y" }, Shown::yStandsIn, 1800, -1800, true, false,
                {}, false, {}, ZStatesY::before },
            { "z states so, and x and w state y runs ahead", { "x", "w" }, Shown::yStatedAhead, 1800, -1800, false,
                false, {}, false, {}, ZStatesY::before },
            { "x's stamps led a further, and y states its user set its clock back", { "y" }, Shown::setBack, 3 * 3600,
                -1800, false, false, {}, false, {}, ZStatesY::no, XLed::further },
            { "x's stamps led a further, and y stands in for the stamp that led a", { "y" }, Shown::yStandsIn, 1800,
                -1800, false, false, {}, false, {}, ZStatesY::no, XLed::further },
            { "x's stamps led a further, w stating x runs ahead, and y stands in", { "y" }, Shown::yStandsIn, 1800,
                -1800, false, true, {}, false, {}, ZStatesY::no, XLed::furtherStatedAhead },
        }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        append("x", R"({"h":{"g":"00000000000000000000000000000078","m":"x","n":"x","b":0}})");
        const double yLed = now + 2 * 3600;
        if (xLed != XLed::no)
            append("x",
                fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":49}},{:.6f},"x"]}}}}]}})",
                    identity, now + 2 * 3600 + 600));
        if (xLed == XLed::furtherStatedAhead)
            append("w", fmt::format(R"({{"m":"w","r":[],"k":{{"x":7800}},"s":{{"x":{:.6f}}}}})", now + 2 * 3600 + 600));
        bothWrite(50, 2 * 3600);
        ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
        const double editedAt = now;
        const double ahead = aSetsSqueeze(2.0);
        ASSERT_GT(ahead, editedAt + 7000);
        now += later;
        bothWrite(51, laterAhead);
        auto zStates
            = [&] { append("z", fmt::format(R"({{"m":"z","r":[],"k":{{"y":7200}},"s":{{"y":{:.6f}}}}})", yLed)); };
        if (zStatesY == ZStatesY::before) {
            zStates();
            now += 60;
            a->container->importMirroredChanges();
        }
        if (startedAgain)
            a.reset();
        if (zStatesY == ZStatesY::withShowing)
            zStates();
        // What each machine stating writes: its word on a's edit (with an edit of its own), or on y's clock, or y's
        // edit standing in for its stamp that led a.
        auto shownBy = [&](const std::string& by) {
            switch (shown) {
            case Shown::aStatedAhead:
                return fmt::format(
                    R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":1.5}},{:.6f},"{}"]}}}}],)"
                    R"("k":{{"a":{}}},"s":{{"a":{:.6f}}}}})",
                    by, identity, now, by, lead.value_or(ahead - editedAt), ofFirst ? aGave : ahead);
            case Shown::yStatedAhead:
                return fmt::format(R"({{"m":"{}","r":[],"k":{{"y":7200}},"s":{{"y":{:.6f}}}}})", by, yLed);
            case Shown::setBack:
                append(by,
                    fmt::format(R"({{"m":"{}","r":[],"u":[{:.6f}{}]}})", setBack.writer, yLed + setBack.afterLed,
                        setBack.by ? fmt::format(",{}", *setBack.by) : ""));
                return fmt::format(
                    R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":45}},{:.6f},"{}"]}}}}]}})", by, identity,
                    now + setBack.leftAhead, by);
            case Shown::yStandsIn:
                break;
            }
            return fmt::format(
                R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":45}},{:.6f},"y"]}},"w":{{"mm":{:.6f}}}}}]}})",
                identity, now, yLed);
        };
        for (const auto& by : stating)
            append(by, shownBy(by));
        if (startedAgain)
            start();
        now += 60;
        a->container->importMirroredChanges();
        a->container->flushMirroredChanges();
        if (zStatesY == ZStatesY::after) {
            EXPECT_LT(newestOwnStamp("a"), editedAt + 2 * store::mirrorDriftBound) << "gone back for y standing in";
            if (startedAgain) {
                a.reset();
                start();
            }
            zStates();
            now += 60;
            a->container->importMirroredChanges();
            a->container->flushMirroredChanges();
        }
        if (setRight) {
            EXPECT_LT(newestOwnStamp("a"), editedAt + 2 * store::mirrorDriftBound)
                << "the edit made ahead, stamped again";
        }
        a->onlyLens()->setValue("squeeze", 3.0);
        ASSERT_FALSE(a->context().save().isError());
        a->container->flushMirroredChanges();
        double next = newestOwnStamp("a");
        const double setOnStill = setBack.leftAhead > 0 ? setBack.leftAhead : 7200;
        if (setRight)
            EXPECT_LT(next, now + 2 * store::mirrorDriftBound) << "stamped " << next - now << " s ahead";
        else {
            EXPECT_GT(next, now + setOnStill - 200) << "stamped " << next - now << " s ahead";
            EXPECT_LT(next, now + setOnStill + 2 * store::mirrorDriftBound) << "stamped " << next - now << " s ahead";
        }
    }
}

TEST_F(ClockMovedByAnother, StaysSetOnByAMachineItStatedRanAheadOfTheSettingOnceTheCrewPutsThatMachineRight)
{
    // Y and z lead a by two hours, agreeing, and a is set on by them. Y's next edit lies half an hour further past
    // a's clock as set on: a holds it, and states in its journal how far it ran ahead. Then y, put right by the
    // crew's word, stands in for that very stamp (with an edit read long after it was made, which leads a's clock no
    // more): y was found out against the time a was set to, so it did not share a clock ahead with z (its stamp that
    // led a was old when read), and a stays set on, as where z states y's clock runs ahead of its own; so it does
    // though its program starts again before it reads y standing in. So too where a stated y's lead before it was
    // set on, by half an hour more than the setting, and y stands in for its stamp that led a, past the one a
    // stated of; not where what a stated then was within the bound of the setting (y's clock ran with z's). Nor
    // where y's user states that it set y's clock back after its stamp that led a, or where z too stands in for its
    // stamp that led a: a goes back to its own clock.
    enum class Shown { standsInForStated, setBack, bothStandIn };
    struct Case {
        const char* what;
        Shown shown;
        bool startedAgain;
        bool setOn;
        double statedBefore = 0; // How far past a's clock y's edit a stated of lay, read before a was set on.
    };
    for (const auto& [what, shown, startedAgain, setOn, statedBefore] : std::vector<Case> {
             { "y stands in for the stamp a stated of", Shown::standsInForStated, false, true },
             { "so, a started again before it reads that", Shown::standsInForStated, true, true },
             { "a stated y's lead before it was set on, by half an hour more", Shown::standsInForStated, false, true,
                 2 * 3600 + 1800 },
             { "so, by less than the bound more", Shown::standsInForStated, false, false,
                 2 * 3600 + store::mirrorDriftBound / 2 },
             { "y's user states it set y's clock back after the stamp that led a", Shown::setBack, false, false },
             { "z too stands in for its stamp that led a", Shown::bothStandIn, false, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        double stated = now + statedBefore;
        if (statedBefore > 0) {
            moverSets("y", "", 49, stated);
            now += 60;
            a->container->importMirroredChanges();
            a->container->flushMirroredChanges();
            ASSERT_FALSE(told("This machine's clock runs")) << "one machine's word alone moves nothing";
            now += 3600;
        }
        const double led = now + 2 * 3600;
        bothWrite(50, 2 * 3600);
        ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
        if (statedBefore == 0) {
            now += 120;
            stated = now + 2 * 3600 + 1800;
            moverSets("y", "", 51, stated);
            now += 60;
            a->container->importMirroredChanges();
            a->container->flushMirroredChanges();
        }
        now += 120;
        if (shown == Shown::setBack)
            append("y", fmt::format(R"({{"m":"y","r":[],"u":[{:.6f},1800]}})", led));
        append("y",
            fmt::format(
                R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":45}},{:.6f},"y"]}},"w":{{"mm":{:.6f}}}}}]}})",
                identity, now, std::max(stated, led)));
        if (shown == Shown::bothStandIn)
            append("z",
                fmt::format(
                    R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":46}},{:.6f},"z"]}},"w":{{"mm":{:.6f}}}}}]}})",
                    identity, now, led));
        if (startedAgain) {
            a.reset();
            start();
        }
        now += 60;
        a->container->importMirroredChanges();
        a->onlyLens()->setValue("squeeze", 3.0);
        ASSERT_FALSE(a->context().save().isError());
        a->container->flushMirroredChanges();
        const double next = newestOwnStamp("a");
        if (setOn)
            EXPECT_GT(next, now + 2 * 3600 - 200) << "stamped " << next - now << " s ahead";
        else
            EXPECT_LT(next, now + 2 * store::mirrorDriftBound) << "stamped " << next - now << " s ahead";
    }
}

TEST_F(ClockMovedByAnother, IsNotSetOnByStampsAMachineStatesWereGivenBeforeItsUserSetItsClockBack)
{
    // Y and z edit the lens by clocks two hours ahead, agreeing; y's user has put y's clock right since, and y's
    // journal states so after its edit (nothing else it wrote since shows it). A, its clock right, reads that statement
    // in the very pass that reads both edits, or in the pass after the one that read y's edit alone, though its
    // program starts again between: y's stamp up to the one the statement names says nothing of a's clock, and z's
    // alone does not set it on. A is not told its clock runs behind, and its edit is stamped by its clock, not two
    // hours ahead, where the others would hold it and blame a's right clock. Where y edits by its clock after the
    // statement, or stamps its edit again by it before the statement (as it does where it learns of the setting as
    // it restates), that stamp, though below the one named, is of y's clock as set back: it meets a's, and keeps a
    // from being set on by z and w, which lead it alike. Not so where the stamp y names came before the one that led,
    // the setting was within the bound, or the line names another writer: a is set on, as without the statement.
    enum class ByItsClock { none, editAfter, restatedBefore }; // What y writes by its clock as set back.
    struct SetBack {
        double afterLed { 0 }; // Past the stamp of y's that led a.
        double by { 7200 };
        std::string writer { "y" };
    };
    struct Case {
        const char* what;
        bool yFirst; // Y's edit read a pass before the statement and z's edit.
        bool startedAgain;
        SetBack setBack;
        bool setOn;
        ByItsClock byItsClock { ByItsClock::none }; // Where any, w leads a as z does.
    };
    for (const auto& [what, yFirst, startedAgain, setBack, setOn, byItsClock] : std::vector<Case> {
             { "read in one pass", false, false, {}, false },
             { "y's edit read a pass before", true, false, {}, false },
             { "y's edit read before a's program starts again", true, true, {}, false },
             { "y edits by its clock since, w leading a as z does", false, false, {}, false, ByItsClock::editAfter },
             { "y stamps its edit again by its clock before, w leading a as z does", false, false, {}, false,
                 ByItsClock::restatedBefore },
             { "so, read a pass before", true, false, {}, false, ByItsClock::restatedBefore },
             { "y states it was set back after a stamp before the one that led a", false, false, { -600 }, true },
             { "y states it was set back within the bound", false, false, { 0, store::mirrorDriftBound - 10 }, true },
             { "a line in y's journal naming x states so", false, false, { 0, 7200, "x" }, true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double led = now + 2 * 3600;
        // An edit of the lens's focal length; `replaced`: standing in for the stamp that led.
        auto edits = [&](const std::string& by, double stamp, bool replaced = false) {
            append(by,
                fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50}},{:.6f},"{}"]}}{}}}]}})", by,
                    identity, stamp, by, replaced ? fmt::format(R"(,"w":{{"mm":{:.6f}}})", led) : ""));
        };
        edits("y", led);
        if (byItsClock == ByItsClock::restatedBefore)
            edits("y", now, true);
        if (yFirst) {
            ASSERT_NO_FATAL_FAILURE(readsUnmoved(startedAgain));
        }
        append("y",
            fmt::format(R"({{"m":"{}","r":[],"u":[{:.6f},{}]}})", setBack.writer, led + setBack.afterLed, setBack.by));
        if (byItsClock == ByItsClock::editAfter)
            edits("y", now);
        if (byItsClock != ByItsClock::none)
            edits("w", led);
        edits("z", led);
        now += 60;
        a->container->importMirroredChanges();
        a->container->flushMirroredChanges();
        EXPECT_EQ(told("This machine's clock runs 2 h behind"), setOn);
        // So it stays in the pass after.
        for (double squeeze : { 2.0, 3.0 }) {
            const double edited = aSetsSqueeze(squeeze);
            if (setOn)
                EXPECT_GT(edited, now + 7000) << "stamped " << edited - now << " s ahead";
            else
                EXPECT_LT(edited, now + 2 * store::mirrorDriftBound) << "stamped " << edited - now << " s ahead";
            now += 60;
            a->container->importMirroredChanges();
        }
    }
}

TEST_F(ClockMovedByAnother, StaysSetOnByWhatTheStampsThatSetItOnLeadLessTheSettingBackOneOfThemStates)
{
    // Y's and z's stamps lead a by two hours, agreeing: a is set on by them. Y's user then sets y's clock back by ten
    // minutes, which y states after the stamp that led a: that stamp led by ten minutes of y's clock's own lead and
    // by the rest of a's clock's. A is set on by as much less, not put back to its own clock, and stays so as it reads
    // on, its program started again or not. Set back by all the lead, y's stamp said nothing of a's clock: z's alone
    // sets it on by nothing, and a stamps by its own.
    struct Case {
        const char* what;
        double by;
        bool startedAgain;
    };
    for (const auto& [what, by, startedAgain] : std::vector<Case> {
             { "y set back by ten minutes", 600, false },
             { "so, a's program started again", 600, true },
             { "y set back by all its lead", 2 * 3600, false },
         }) {
        SCOPED_TRACE(what);
        const double setOn = std::max(0.0, 2 * 3600 - by); // How far past its clock a stamps since.
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double led = now + 2 * 3600;
        bothWrite(50, 2 * 3600);
        ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
        append("y", fmt::format(R"({{"m":"y","r":[],"u":[{:.6f},{}]}})", led, by));
        for (int pass = 0; pass < 3; ++pass) {
            now += 60;
            a->container->importMirroredChanges();
            if (startedAgain && pass == 1) {
                a.reset();
                start();
            }
            EXPECT_NEAR(aSetsSqueeze(2.0 + pass), now + setOn, 2 * store::mirrorDriftBound) << "pass " << pass;
        }
    }
}

TEST_F(ClockMovedByAnother, StaysSetOnByTheLeadLessTheSettingBackOnceTakenBackByTheStampsOfTheMachineSetBack)
{
    // Y's and z's stamps lead a by two hours, agreeing: a is set on by them. Y edits the lens again a little later,
    // ahead still, and its user sets y's clock back by ten minutes, which y states of that edit; y edits the lens by
    // its clock as set back: that stamp leads a by ten minutes less, and a is set on by as much less. Then y sends
    // again the edit the setting names (beside another's change that won over it): a stamp given before the setting,
    // that tells nothing of y's clock as set back. The setting was taken back already by y's later stamp: a stays set
    // on by two hours less ten minutes as it reads on, not by twenty minutes less (so its stamps would lie behind the
    // crew's, and its edits lose to earlier ones).
    struct Case {
        const char* what;
        bool startedAgain; // A's program starts again before y sends that edit again.
    };
    for (const auto& [what, startedAgain] : std::vector<Case> {
             { "read on", false },
             { "a's program started again", true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double later = 30; // How long after y's stamp that led a it gave the edit the setting names.
        const double led = now + 2 * 3600, named = led + later;
        bothWrite(50, 2 * 3600);
        ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
        moverSets("y", "", 55, named);
        append("y", fmt::format(R"({{"m":"y","r":[],"u":[{:.6f},600]}})", named));
        moverSets("y", "", 60, now + later + 2 * 3600 - 600);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_NEAR(aSetsSqueeze(2.0), now + 2 * 3600 - 600, 2 * store::mirrorDriftBound) << "set on by less";
        if (startedAgain) {
            a.reset();
            start();
        }
        moverSets("y", "", 55, named);
        for (int pass = 0; pass < 3; ++pass) {
            now += 60;
            a->container->importMirroredChanges();
            const double edited = aSetsSqueeze(3.0 + pass);
            EXPECT_NEAR(edited, now + 2 * 3600 - 600, 2 * store::mirrorDriftBound)
                << "pass " << pass << ": stamped " << edited - now << " s ahead";
        }
    }
}

TEST_F(ClockMovedByAnother, StaysSetOnByAStampAMachineGaveAfterItStatedItsClockSetBackThoughItLiesBelowTheStampNamed)
{
    // A's clock runs two hours behind the crew's. Y's ran an hour further ahead: it edited the lens then, and its user
    // set it right, which y states in the line after that edit. Y then edits the lens again by its clock as set right,
    // a stamp below the one the setting names, and z, its clock right, edits it too. A reads the setting, y's later
    // edit and z's in one pass (y's first edit with them or a pass before): y's later stamp and z's lead it alike,
    // and it is set on by two hours. Y's stamp was given after the line stating the setting, so it is of y's clock as
    // set right, not of its clock ahead: a stays set on by two hours as it reads on, its program started again or
    // not, and does not go back by the hour y's clock was set back.
    struct Case {
        const char* what;
        bool yFirst; // Y's edit from ahead read a pass before the rest.
        bool startedAgain; // A's program starts again once set on.
    };
    for (const auto& [what, yFirst, startedAgain] : std::vector<Case> {
             { "read in one pass", false, false },
             { "y's edit from ahead read a pass before", true, false },
             { "so, a's program started again once set on", true, true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double ahead = now + 3 * 3600; // Y's stamp before its clock was set right.
        moverSets("y", "", 50, ahead);
        if (yFirst) {
            ASSERT_NO_FATAL_FAILURE(readsUnmoved(false));
        }
        append("y", fmt::format(R"({{"m":"y","r":[],"u":[{:.6f},3600]}})", ahead));
        moverSets("y", "", 60, now + 2 * 3600);
        moverSets("z", "", 60, now + 2 * 3600);
        now += 60;
        a->container->importMirroredChanges();
        ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
        for (int pass = 0; pass < 3; ++pass) {
            moverSets("z", "", 61 + pass, now + 2 * 3600);
            now += 60;
            a->container->importMirroredChanges();
            if (startedAgain && pass == 0) {
                a.reset();
                start();
            }
            const double edited = aSetsSqueeze(2.0 + pass);
            EXPECT_NEAR(edited, now + 2 * 3600, 2 * store::mirrorDriftBound)
                << "pass " << pass << ": stamped " << edited - now << " s ahead";
        }
    }
}

TEST_F(ClockMovedByAnother, IsSetOnByAMachinesStampGivenAfterItStatedItsClockSetBackThoughItsLagBeforeWasReadSooner)
{
    // A's clock runs two hours behind the crew's. Y's ran five minutes further ahead: it edited the lens then, and a
    // read that edit at once (one machine's word alone). Y's user set its clock right, which y states (in one line, or
    // in two of half as much each), and y and z, its clock right, edit the lens by the crew's time. A reads the
    // setting and both edits in one pass, ninety seconds after they were made: their stamps lead it alike, and it is
    // set on by two hours less those ninety seconds. Y's edit is its newest word on its clock, given after the stamp
    // a read before: the lag a read of that stamp, moved by the setting, is of an earlier reading of y's clock (made
    // sooner after its stamp, so leading further), which does not stand for y's newest beside z's.
    struct Case {
        const char* what;
        int settings; // Lines stating y's clock was set back, five minutes in all.
    };
    for (const auto& [what, settings] : std::vector<Case> {
             { "one setting", 1 },
             { "two settings", 2 },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double ahead = now + 2 * 3600 + 300; // Y's stamp before its clock was set right.
        moverSets("y", "", 50, ahead);
        a->container->importMirroredChanges();
        ASSERT_FALSE(told("This machine's clock runs")) << "one machine's word alone moves nothing";
        now += 3600;
        for (int setting = 0; setting < settings; ++setting)
            append("y", fmt::format(R"({{"m":"y","r":[],"u":[{:.6f},{}]}})", ahead, 300 / settings * (setting + 1)));
        moverSets("y", "", 60, now + 2 * 3600);
        moverSets("z", "", 60, now + 2 * 3600);
        now += 90;
        a->container->importMirroredChanges();
        ASSERT_TRUE(told("behind the other machines' clocks")) << testing::PrintToString(notices);
        const double edited = aSetsSqueeze(2.0);
        EXPECT_NEAR(edited, now + 2 * 3600, 2 * store::mirrorDriftBound) << "stamped " << edited - now << " s ahead";
    }
}

TEST_F(ClockMovedByAnother, StaysSetOnByTheStampAMachineGaveAsItStampedAgainForItsUserSettingItsClockBack)
{
    // A's clock runs two hours behind the crew's. Y's ran an hour further ahead: it edited the lens then, and once its
    // user set it right it stated the setting and stamped that edit again by the crew's time. Z, its clock right,
    // edits the lens too. A reads all of it in one pass: y's restatement and z's edit lead it alike, and it is set on.
    // The restatement is of y's clock as set right, though it lies below the stamp it stands in for and the one the
    // setting names: y's word stands, and a stays set on as it reads z's later edits, also where y edits the lens
    // again by its clock (standing in for its stamp from ahead once more). Where the stamp of y's that led a is one y
    // stands in for only afterwards, y led a by its own clock's lead (a right clock among two ahead): a goes back to
    // its own.
    struct Case {
        const char* what;
        bool ledByRestatement; // Else by y's edit, which y stands in for in the pass after.
        bool editsAgain; // Y edits the lens again by its clock, read in the pass after.
        bool setOn;
    };
    for (const auto& [what, ledByRestatement, editsAgain, setOn] : std::vector<Case> {
             { "led by y's restatement", true, false, true },
             { "so, y editing the lens again by its clock", true, true, true },
             { "led by y's edit, stood in for after", false, false, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double crew = now + 2 * 3600; // The crew's time, as a's clock reads now.
        const double ahead = ledByRestatement ? crew + 3600 : crew; // Y's stamp before its clock was set right.
        auto ySets = [&](double mm, double stamp, std::optional<double> over) {
            append("y",
                fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":{}}},{:.6f},"y"]}}{}}}]}})",
                    identity, mm, stamp, over ? fmt::format(R"(,"w":{{"mm":{:.6f}}})", *over) : ""));
        };
        auto yIsSetRight = [&](double at) {
            append("y", fmt::format(R"({{"m":"y","r":[],"u":[{:.6f},{}]}})", ahead, int(ahead - at)));
            ySets(60, at, ahead);
        };
        ySets(50, ahead, std::nullopt);
        if (ledByRestatement)
            yIsSetRight(crew);
        moverSets("z", "", 50, crew);
        now += 60;
        a->container->importMirroredChanges();
        ASSERT_TRUE(told("This machine's clock runs 2 h behind"));
        if (!ledByRestatement)
            yIsSetRight(now);
        if (editsAgain)
            ySets(70, now + 2 * 3600, ahead);
        for (double squeeze : { 2.0, 3.0, 4.0 }) {
            moverSets("z", "", 50 + squeeze, now + 2 * 3600);
            now += 60;
            a->container->importMirroredChanges();
            const double edited = aSetsSqueeze(squeeze);
            if (setOn)
                EXPECT_GT(edited, now + 7000) << "stamped " << edited - now << " s ahead";
            else
                EXPECT_LT(edited, now + 2 * store::mirrorDriftBound) << "stamped " << edited - now << " s ahead";
        }
    }
}

TEST_F(ClockMovedByAnother, StaysSetOnByAStampAMachineGaveAfterItStampedAgainForItsUserSettingItsClockBack)
{
    // A's clock runs ten minutes behind the crew's. Y's ran an hour ahead: it edited the lens then, and once its user
    // set it right it stated the setting and stamped that edit again by the crew's time, ten minutes before a reads
    // it (so within the bound of a's clock). Y then sets the lens's squeeze by its clock as set right, a new word below
    // the stamp it stood in for, and z, its clock right, edits the lens too. A reads y's lines in one pass (z's edit
    // with them or a pass before): y's squeeze and z's edit lead it alike, and it is set on by ten minutes less the
    // minute the stamps took to reach it. Y's squeeze was given after the setting and after y stamped again: it is
    // of y's clock as set right, not one of the stamps y stood in for, so a stays set on as it reads z's later edits.
    struct Case {
        const char* what;
        bool zFirst; // Z's edit read a pass before y's lines.
    };
    for (const auto& [what, zFirst] : std::vector<Case> {
             { "read in one pass", false },
             { "z's edit read a pass before", true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double behind = 600;
        const double setRight = now; // Y's clock set right and stamped again then, by the true time.
        const double ahead = setRight + 3600; // Y's stamp before its clock was set right.
        moverSets("z", "", 50, now + behind);
        if (zFirst) {
            ASSERT_NO_FATAL_FAILURE(readsUnmoved(false));
        }
        append("y",
            fmt::format(
                R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50}},{:.6f},"y"]}}}}]}})", identity, ahead));
        append("y", fmt::format(R"({{"m":"y","r":[],"u":[{:.6f},{}]}})", ahead, int(ahead - setRight)));
        append("y",
            fmt::format(
                R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":60}},{:.6f},"y"]}},"w":{{"mm":{:.6f}}}}}]}})",
                identity, setRight, ahead));
        setsSqueeze("y", now + behind);
        now += 60;
        a->container->importMirroredChanges();
        ASSERT_TRUE(told("behind the other machines' clocks")) << testing::PrintToString(notices);
        for (double squeeze : { 2.0, 3.0, 4.0 }) {
            moverSets("z", "", 50 + squeeze, now + behind);
            now += 60;
            a->container->importMirroredChanges();
            const double edited = aSetsSqueeze(squeeze);
            EXPECT_NEAR(edited, now + behind, 2 * store::mirrorDriftBound) << "stamped " << edited - now << " s ahead";
        }
    }
}

TEST_F(ClockMovedByAnother, IsNotSetBackByStaleStatementsWhereOneMachineAloneStatesTheOthersRunAhead)
{
    // Y and z, their clocks right, state a stamp of a's ran two hours ahead, which a's clock never did: their stamps,
    // a minute behind a's clock, bound how far a's runs ahead. X alone states their clocks run two hours ahead, which
    // would loosen that bound as far: one machine's word never does, so a is not set back.
    begin(1);
    append("x", R"({"h":{"g":"00000000000000000000000000000078","m":"x","n":"x","b":0}})");
    append("x",
        fmt::format(
            R"({{"m":"x","r":[],"k":{{"y":7200,"z":7200}},"s":{{"y":{:.6f},"z":{:.6f}}}}})", now + 7200, now + 7200));
    a->container->flushMirroredChanges();
    double given = newestOwnStamp("a");
    ASSERT_GT(given, 0);
    bothWrite(50, 0, 2 * 3600, given);
    EXPECT_FALSE(told("This machine's clock runs")) << "a is not judged";
}

TEST_F(ClockMovedByAnother, AnEditMadeSetOnStampedAgainStaysAboveAnEarlierDeletionItReadLongAfterItWasMade)
{
    // Y and z lead a by ten minutes, agreeing: a, its clock right, is set on by them. Put right, they edit the lens
    // and a right clock deletes it; a quarter of an hour later a, not having read any of that, edits it, stamped ten
    // minutes ahead. Then y and z state how far ahead a's edit was, and a reads that with their edits and the
    // deletion, which lie a quarter of an hour behind its clock only because they reached it so late: they tell
    // nothing of how far a ran ahead, while the statements, made a minute before, show a's clock did not run ahead of
    // theirs. A stamps its edit again near when it was made, above the deletion, and keeps the lens. The deletion is
    // of w, or of y itself in the line before its statement. So too where y alone states, in their place, that its
    // user set its clock back since its stamp that led a: a goes back to its own clock, by the ten minutes it was set
    // on, whatever the late stamps' lags.
    struct Case {
        const char* what;
        std::string deleter;
        bool ySetBack { false };
    };
    for (const auto& [what, deleter, ySetBack] : std::vector<Case> { { "w deletes", "w" }, { "y deletes", "y" },
             { "w deletes, y states its clock was set back", "w", true },
             { "y deletes, then states its clock was set back", "y", true } }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        bothWrite(50, 600);
        ASSERT_TRUE(told("This machine's clock runs 9 min behind"));
        const double deletedAt = now;
        now += 900;
        const double editedAt = now;
        const double ahead = aSetsSqueeze(2.0);
        ASSERT_GT(ahead, editedAt + 500);
        now += 30;
        // What y and z gave last, read only now, is of that time too: every stamp a reads lies far behind its clock.
        for (const auto& by : movers)
            if (by != deleter)
                append(by,
                    fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40}},{:.6f},"{}"]}}}}]}})",
                        by, identity, deletedAt - 1, by));
        append(deleter,
            fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","x":[{:.6f},"{}"]}}]}})", deleter, identity, deletedAt,
                deleter));
        for (const auto& by : movers)
            if (!ySetBack)
                append(by,
                    fmt::format(R"({{"m":"{}","r":[],"k":{{"a":{}}},"s":{{"a":{:.6f}}}}})", by, std::round(ahead - now),
                        ahead));
        if (ySetBack)
            append("y", fmt::format(R"({{"m":"y","r":[],"u":[{:.6f},600]}})", deletedAt + 540));
        now += 60;
        a->container->importMirroredChanges();
        a->container->flushMirroredChanges();
        a->container->importMirroredChanges();
        double restated = newestOwnStamp("a");
        EXPECT_GT(restated, deletedAt) << "stamped again " << editedAt - restated << " s before it was made";
        EXPECT_LT(restated, editedAt + 2 * store::mirrorDriftBound) << "the edit made ahead, stamped again";
        auto lens = a->onlyLens();
        ASSERT_TRUE(lens) << "the edit made after the deletion is lost";
        EXPECT_DOUBLE_EQ(lens->real("squeeze"), 2.0);
    }
}

TEST_F(Crew, ADeletionStampedAgainStandsOverAnEditFromAheadWhoseMakerStampedItAgainBelowItWhateverTheOrder)
{
    // Y, its clock ahead, edits a lens z made, at 700; x, its clock ahead too, deletes it at 600 without having read
    // the edit. Their clocks put right, x stamps its deletion again at 500 and y its edit at 400: the deletion is the
    // later in real time. X read y's edit between, and brought the lens back for it (newer than its restatement),
    // writing the lens whole in the place of its deletion. That bring-back rests on y's stamp from ahead alone: a
    // machine that holds y's restatement (its later word, below x's) holds the lens deleted, whatever order it reads
    // the lines in, and however many passes it makes over them. Likewise where x's restatement came first, before
    // the edit was read at all.
    const std::string lensId = "00112233445566778899aabbccddee61";
    const double now = pf::nextChangeStamp();
    auto at = [&](double seconds) { return fmt::format("{:.6f}", now - 1000 + seconds); };
    const auto held = keptLensFields(at(0));
    const auto made = fmt::format(R"({{"m":"z","r":[{}]}})", record(lensId, "Lens", held));
    const auto heldWithEdit = field("series", R"("Kept")", at(0)) + "," + field("checked", "false", at(0))
        + fmt::format(R"(,"mm":[{{"f":40.0}},{},"y"])", at(700));
    const std::pair<std::string, std::string> yEdits { "y.journal",
        fmt::format(
            R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"y"]}}}}]}})", lensId, at(700)) };
    const std::pair<std::string, std::string> yStampsAgain { "y.journal",
        fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"y"]}},"w":{{"mm":{}}}}}]}})",
            lensId, at(400), at(700)) };
    const std::pair<std::string, std::string> xDeletes { "x.journal",
        fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","x":[{},"x"]}}]}})", lensId, at(600)) };
    const std::pair<std::string, std::string> xStampsAgain { "x.journal",
        fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{{}}},"w":{{"$deleted":{}}},"x":[{},"x"]}}]}})",
            lensId, held, at(600), at(500)) };
    const std::pair<std::string, std::string> xBringsBack { "x.journal",
        fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{{}}},"w":{{"$deleted":{}}}}}]}})", lensId,
            heldWithEdit, at(600)) };
    auto [reads, named] = readsInEveryOrder(made, { yEdits, yStampsAgain, xDeletes, xStampsAgain, xBringsBack });
    auto machines = readEach(home.path() / "orders", reads);
    for (std::size_t i = 0; i < machines.size(); ++i) {
        SCOPED_TRACE("lines read in the order " + named[i]);
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_TRUE(machines[i]->lenses().empty());
            machines[i]->container->importMirroredChanges();
        }
    }
}

TEST_F(ClockCrew, AnEditFromAheadStampedAgainBelowARestatedDeletionHeldHereGivesWayToItOnceItIsReadAgain)
{
    // B, its clock two hours ahead, edits the shared lens; z, its clock ahead by half an hour, deletes the lens just
    // after, not having read the edit, and, put right, stamps its deletion again by the crew's time. B holds the lens
    // for its edit from ahead, newer than both stamps; a and c delete it. Set back once they state b's lead, b stamps
    // its edit again below z's restatement and reads z's journal again: the restatement, the later word in real time,
    // deletes the lens on b as on the others.
    std::string identity;
    double start = 0;
    ASSERT_NO_FATAL_FAILURE(startAnewAndEditTheSharedLensOnB(identity, start));
    writeZsJournal({ zDeletes(identity, start + 50), zDeletes(identity, start + 15, start + 50) });
    now += 10;
    b->container->importMirroredChanges();
    ASSERT_TRUE(lens(*b, "shared")) << "b, still ahead, holds its edit over both stamps";
    // B makes a lens of its own; a and c read it at once and state b's lead.
    test::addLens(b->context(), "b's", 50);
    ASSERT_FALSE(b->context().save().isError());
    now += 10;
    importAAndC();
    ASSERT_FALSE(lens(*a, "shared"));
    now += 1800;
    b->container->importMirroredChanges();
    ASSERT_TRUE(told("This machine's clock runs 2 h ahead"));
    EXPECT_FALSE(lens(*b, "shared")) << "on b, z's journal read again";
    importAll();
    for (auto* one : { a.get(), b.get(), c.get() })
        EXPECT_FALSE(lens(*one, "shared"));
}

TEST_F(ClockCrew, AStampFromAheadStampedAgainBelowADeletionHeldForAClockBehindGivesWayToItOnceDue)
{
    // Z makes a lens and deletes it; y, its clock two hours ahead, edits the lens before reading the deletion, then
    // journals the lens whole beside it, and z's journal sends y's edit on. Put right, y stamps its edit again below
    // the deletion, by itself and then in its record of the lens beside the deletion. D, its clock hours behind,
    // holds all of it for later, y's later record beside the deletion it held already, in whatever pass each line
    // comes. Once its clock comes to them, the deletion stands over y's restatement, and y's stamp from ahead, as
    // z's journal names it, is y's earlier word: d holds the lens no more than a does.
    const LensLines lines { "00112233445566778899aabbccddee97", now };
    const auto& id = lines.lensId;
    const auto yEditAhead = lines.mm("y", 50, 7000).second;
    const auto yWhole = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"y"]}},)"
                                    R"("x":[{},"z"]}}]}})",
        id, lines.at(7000), lines.at(700));
    const auto zSendsOn = fmt::format(
        R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"y"]}}}}]}})", id, lines.at(7000));
    const auto yAgain = lines.mm("y", 50, 90, 7000).second;
    const auto yWholeAgain = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"y"]}},)"
                                         R"("w":{{"mm":{}}},"x":[{},"z"]}}]}})",
        id, lines.at(90), lines.at(7000), lines.at(700));
    struct Case {
        const char* what;
        std::vector<std::size_t> linesOfYEachPass; // How many of y's lines each pass of d's finds.
    };
    for (const auto& [what, linesOfYEachPass] : std::vector<Case> {
             { "y's lines in three passes", { 1, 2, 4 } },
             { "y's record whole and its restatement in one pass", { 1, 4 } },
             { "all in one pass", { 4 } },
         }) {
        SCOPED_TRACE(what);
        const std::vector<std::string> ys { yEditAhead, yWhole, yAgain, yWholeAgain };
        std::vector<ZAndYLines> passes;
        for (auto count : linesOfYEachPass) {
            std::vector<std::string> zs { lines.made(), lines.deletes("z", 700).second };
            if (count > 1)
                zs.push_back(zSendsOn);
            passes.push_back({ zs, { ys.begin(), ys.begin() + long(count) } });
        }
        expectHeldByAClockBehindKeepsNoLens(passes);
    }
}

TEST_F(ClockCrew, AWritersLaterLineOfADeletionStampedAgainKeepsWhatItCarriesBesideTheDeletionHeld)
{
    // Z makes a lens; y, its clock two hours ahead, edits it, and z, its clock ahead too, deletes it before reading
    // the edit. Put right, y stamps its edit again below the deletion and journals the lens whole beside it; z, put
    // right, stamps its deletion again, journaling the lens as it went (y's edit at its stamp from ahead), and y sends
    // the deletion so stamped on beside its restated edit. D, its clock hours behind, holds all of it for later, in
    // whatever pass each line comes: y's later line names a deletion below the one held, which keeps its place, but
    // what the line carries is y's later word on the lens. Once d's clock comes to them the deletion stands over y's
    // restatement, and y's stamp from ahead, as z's journal names it, is y's earlier word: d holds the lens no more
    // than a does.
    const LensLines lines { "00112233445566778899aabbccddee98", now };
    const auto& id = lines.lensId;
    auto yWhole = [&](double deletion) {
        return fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"y"]}},)"
                           R"("w":{{"mm":{}}},"x":[{},"z"]}}]}})",
            id, lines.at(90), lines.at(7000), lines.at(deletion));
    };
    const std::vector<std::string> ys { lines.mm("y", 50, 7000).second, yWhole(7500), yWhole(800) };
    const auto zAgain = fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"y"]}},)"
                                    R"("w":{{"$deleted":{}}},"x":[{},"z"]}}]}})",
        id, lines.at(7000), lines.at(7500), lines.at(800));
    const std::vector<std::string> zs { lines.made(), lines.deletes("z", 7500).second, zAgain };
    struct Case {
        const char* what;
        std::vector<std::pair<std::size_t, std::size_t>> linesEachPass; // How many of y's and of z's lines.
    };
    for (const auto& [what, linesEachPass] : std::vector<Case> {
             { "a line of each a pass", { { 1, 2 }, { 2, 2 }, { 2, 3 }, { 3, 3 } } },
             { "y's later line by itself", { { 2, 3 }, { 3, 3 } } },
             { "all in one pass", { { 3, 3 } } },
         }) {
        SCOPED_TRACE(what);
        std::vector<ZAndYLines> passes;
        for (auto [ofY, ofZ] : linesEachPass)
            passes.push_back({ { zs.begin(), zs.begin() + long(ofZ) }, { ys.begin(), ys.begin() + long(ofY) } });
        expectHeldByAClockBehindKeepsNoLens(passes);
    }
}

TEST_F(ClockCrew, AWritersLaterLineOfADeletionHeldForAClockBehindKeepsWhatTheHeldLineCarriedOfFieldsItLeavesOut)
{
    // Z makes a lens, names it anew and deletes it; its journal, written whole since, keeps the lens's making and its
    // deletion alone. Y, which read z's new series, journals the lens whole beside the deletion, then writes the
    // deletion again without the series. Z checks the lens after its deletion, which brings it back. D, its clock
    // hours behind, holds all of it for later, y's later line in the place of the one held, in whatever pass each
    // line comes: once its clock comes to them, d holds the lens back with z's new series as a does, though y's
    // later line leaves it out.
    const LensLines lines { "00112233445566778899aabbccddeef1", now };
    const auto& id = lines.lensId;
    const auto yWhole = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"series":["Renamed",{},"z"]}},)"
                                    R"("x":[{},"z"]}}]}})",
        id, lines.at(650), lines.at(700));
    const auto yLater = fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","x":[{},"z"]}}]}})", id, lines.at(700));
    const auto zChecks = fmt::format(
        R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"checked":[true,{},"z"]}}}}]}})", id, lines.at(800));
    struct Case {
        const char* what;
        std::vector<std::size_t> linesOfYEachPass; // How many of y's lines each pass of d's finds.
        std::size_t checkFrom; // The pass of d's that first finds z's check.
    };
    for (const auto& [what, linesOfYEachPass, checkFrom] : std::vector<Case> {
             { "y's lines in two passes, z's check in the first", { 1, 2 }, 0 },
             { "y's lines in two passes, z's check in the second", { 1, 2 }, 1 },
             { "y's lines in two passes, z's check after them", { 1, 2, 2 }, 2 },
             { "all in one pass", { 2 }, 0 },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnew());
        removeStoreOf("d");
        auto d = machine("d", [this] { return now - 20000; });
        const std::vector<std::string> ys { yWhole, yLater };
        const auto zHeader = headerOf("z"), yHeader = headerOf("y");
        for (std::size_t pass = 0; pass < linesOfYEachPass.size(); ++pass) {
            std::vector<std::string> zs { zHeader, lines.made(), lines.deletes("z", 700).second };
            if (pass >= checkFrom)
                zs.push_back(zChecks);
            writeJournal("z.journal", zs);
            std::vector<std::string> y { yHeader };
            y.insert(y.end(), ys.begin(), ys.begin() + long(linesOfYEachPass[pass]));
            writeJournal("y.journal", y);
            d->container->importMirroredChanges();
            now += 10;
        }
        EXPECT_TRUE(d->lenses().empty()) << "d holds all for later";
        now += 30000;
        importOn({ d.get(), a.get() });
        for (auto [one, name] : { std::pair { d.get(), "d" }, std::pair { a.get(), "a" } }) {
            auto lens = one->onlyLens();
            ASSERT_TRUE(lens) << "z's check brings the lens back on " << name;
            EXPECT_EQ(lens->string("series"), "Renamed") << "on " << name;
            EXPECT_TRUE(lens->boolean("checked")) << "on " << name;
        }
    }
}

TEST_F(ClockMovedByAnother, StatementsBoundedByAClockAheadAreJudgedAgainOnceTwoMachinesStateThatClocksLead)
{
    // Y and z state a's stamp ran two hours ahead before anything is stated of w's clock, an hour ahead itself: w's
    // stamps, an hour behind a's clock, bound a's lead to an hour, and the statements are not acted on. Once y and z
    // state w's hour, the bound lifts and a is set back by the two hours, though its program starts again between.
    // One machine's word on w's clock lifts nothing, nor does a lag of w's read a year on from w's old stamp: the
    // lag that bounded the statements bounds them still.
    struct Case {
        const char* what;
        std::vector<std::string> stating; // Who then states w's lead.
        bool startedAgain;
        bool yearLater; // A year on, a reads w's old stamp again in a new line, and nothing is stated of w.
        bool setBack;
    };
    for (const auto& [what, stating, startedAgain, yearLater, setBack] : std::vector<Case> {
             { "y and z state w's lead", { "y", "z" }, false, false, true },
             { "y and z state it, a started again", { "y", "z" }, true, false, true },
             { "y alone states it", { "y" }, false, false, false },
             { "a year on, w's old stamp read again", {}, false, true, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double wStamp = now - 3600;
        wSets("mm", 40, wStamp);
        a->container->importMirroredChanges();
        bothWrite(50, -7200, 7200, aGave);
        ASSERT_FALSE(told("This machine's clock runs")) << "bounded by w's stamp";
        if (yearLater) {
            now += 365 * 86400.0;
            wSets("mm", 40, wStamp);
        }
        stateOfW(stating, 3600, wStamp, startedAgain);
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, StatementsBoundedByAClockPutRightAreJudgedAgainOnceItIsPutRightAgainBelowThatStamp)
{
    // W, its clock once ahead, stamps its edit of the lens again an hour back: that stamp, an hour behind a's clock,
    // bounds a's lead to an hour, and what y and z then state of a's two hours is held. W, set back again, stamps the
    // edit once more, standing in for that very stamp, below the stamp it first stood in for: its lag was of its clock
    // as it was, so the bound lifts and a is set back by the two hours, though its program starts again between. A
    // later edit of w's stamped further back, or a restatement standing in for an older stamp, lifts nothing.
    struct Case {
        const char* what;
        double standsFor; // Seconds past the stamp that bounded the statements w's last line stands in for; none: new.
        bool startedAgain;
        bool setBack;
    };
    for (const auto& [what, standsFor, startedAgain, setBack] : std::vector<Case> {
             { "w stands in for that stamp", 0, false, true },
             { "w stands in for it, a started again", 0, true, true },
             { "w stands in for an older stamp", -600, false, false },
             { "w edits anew, further back", NAN, false, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double wStamp = now - 3600;
        wSets("mm", 40, wStamp, now + 3 * 3600);
        a->container->importMirroredChanges();
        bothWrite(50, -7200, 7200, aGave);
        ASSERT_FALSE(told("This machine's clock runs")) << "bounded by w's stamp";
        if (startedAgain) {
            a.reset();
            start();
        }
        wSets("mm", 40, now - 3 * 3600, wStamp + standsFor);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, AChangeOfAMachineAheadAsFarAsItsReaderIsNoWordOfItsClockPutRight)
{
    // W, its clock an hour ahead, sets the lens's focal length and stamps it again, standing in for its first stamp;
    // y and z state w's hour (of the first stamp) and a's two hours, and a, whose clock runs two hours ahead, reads
    // them with w's lines or after them. W's second stamp lies within a's bound only as a's clock runs ahead: an edit
    // over its own change (stamped after it), or a stamp past the crew's time as y and z state it, is w's clock ahead
    // still, not put right, so what they state of w lifts the bound w's stamps set and a is set back. One machine's
    // word on w's clock lifts nothing; a change w stamps by the crew's time over its stamp from ahead is w put right:
    // its stamp from ahead, in a line before, bounds nothing, its new stamp lies two hours behind a's clock, and a is
    // set back.
    struct Case {
        const char* what;
        std::vector<std::string> stating; // Who states w's lead.
        double again; // How far past the true time w's second change is stamped.
        bool readFirst; // Whether a reads w's lines in a pass before the statements.
        bool setBack;
    };
    for (const auto& [what, stating, again, readFirst, setBack] : std::vector<Case> {
             { "w edits again an hour ahead", { "y", "z" }, 3600 + 60, false, true },
             { "w edits again, read first", { "y", "z" }, 3600 + 60, true, true },
             { "w's user sets it back a little", { "y", "z" }, 3600 - 300, false, true },
             { "y alone states w's lead", { "y" }, 3600 + 60, false, false },
             { "w stamps again by the crew's time", { "y", "z" }, 0, false, true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        // By a's clock, the true time is two hours before `now`.
        const double wStamp = now - 7200 + 3600;
        wSets("mm", 40, wStamp);
        wSets("mm", 41, now - 7200 + again, wStamp);
        if (readFirst)
            a->container->importMirroredChanges();
        stateWsLead(stating, 3600, wStamp);
        bothWrite(50, -7200, 7200, aGave);
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, StatementsBoundedByAClockSetBackByItsUserAreJudgedOnceTheCrewSetsItBackFurther)
{
    // W, its clock an hour ahead of the crew's, is set back a little by its user and stamps its change again; then y
    // and z state a's two hours, bounded by w's stamps an hour behind a's clock, and held. W, told by the crew, stamps
    // the same change again by the crew's time: its clock put right since its lag bounded them, that lag was of its
    // clock as it was, and a is set back. An edit of w's over its stamp from ahead, or a stamp of w's far behind that
    // stands in for nothing, lifts nothing.
    struct Case {
        const char* what;
        double then; // How far before a's clock w's last change is stamped.
        bool standsIn; // Whether it stands in for w's stamp from ahead.
        bool setBack;
    };
    for (const auto& [what, then, standsIn, setBack] : std::vector<Case> {
             { "w stamps its change again by the crew's time", 7200 - 60, true, true },
             { "w edits over its stamp from ahead", 3600 - 60, true, false },
             { "w stamps another change by the crew's time", 7200 - 60, false, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double wStamp = now - 3600;
        wSets("mm", 40, wStamp);
        wSets("mm", 40, wStamp - 300, wStamp);
        a->container->importMirroredChanges();
        bothWrite(50, -7200, 7200, aGave);
        ASSERT_FALSE(told("This machine's clock runs")) << "bounded by w's stamps";
        wSets(standsIn ? "mm" : "squeeze", 41, now - then, standsIn ? std::optional(wStamp) : std::nullopt);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, StatementsBoundedByStampsMeetingTheClockOfAMachineAThirdStatesRunsAheadAreHeld)
{
    // W's clock runs as far ahead as a's: its stamp meets a's clock. Y and z state a's two hours; where y has stated
    // w runs ahead, w's stamp may meet a's clock as both run ahead, and what they state is held, judged again once z
    // states w's lead too: a is set back. One machine's word on w's clock keeps them held but moves nothing; nothing
    // stated of w, its stamp says what they state cannot be true, and they are done with.
    struct Case {
        const char* what;
        std::vector<std::string> before; // Who states w's lead before y and z state a's.
        std::vector<std::string> after; // Who states it then.
        bool setBack;
    };
    for (const auto& [what, before, after, setBack] : std::vector<Case> {
             { "y states w's lead, then z", { "y" }, { "z" }, true },
             { "y alone states it", { "y" }, {}, false },
             { "nothing stated of w before", {}, { "y", "z" }, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double wStamp = now + 30;
        wSets("mm", 40, wStamp);
        stateWsLead(before, 7200, wStamp);
        bothWrite(50, -7200, 7200, aGave);
        ASSERT_FALSE(told("This machine's clock runs")) << "bounded by w's stamp";
        stateWsLead(after, 7200, wStamp);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, StatementsBoundedByTheStampsOfAClockPutRightThatMeetItAreJudgedAgainOnceTwoStateThatLead)
{
    // W, its clock put right, stamps its edit again by its clock as set, which runs ten minutes ahead as a's does:
    // that stamp meets a's clock, bounding its lead to nothing. Y and z, their clocks right, state a's ten minutes;
    // held, they are judged again once y and z state the ten minutes of w's stamp (below the one it stood in for), and
    // a is set back, though its program starts again between. One machine's word on w's clock, or what is stated of
    // the stamp w stood in for, lifts nothing; nor is a set back where w's stamp was of no clock put right.
    struct Case {
        const char* what;
        bool putRight; // W's stamp stands in for one from ahead.
        std::vector<std::string> stating; // Who then states w's lead.
        bool ofStoodInFor; // They state it of the stamp w stood in for.
        bool startedAgain;
        bool setBack;
    };
    for (const auto& [what, putRight, stating, ofStoodInFor, startedAgain, setBack] : std::vector<Case> {
             { "y and z state w's lead", true, { "y", "z" }, false, false, true },
             { "y and z state it, a started again", true, { "y", "z" }, false, true, true },
             { "y alone states it", true, { "y" }, false, false, false },
             { "of the stamp w stood in for", true, { "y", "z" }, true, false, false },
             { "w's stamp of no clock put right", false, {}, false, false, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double wStamp = now - 5, fromAhead = now + 2 * 3600;
        wSets("mm", 40, wStamp, putRight ? std::optional(fromAhead) : std::nullopt);
        a->container->importMirroredChanges();
        bothWrite(50, -600, 600, aGave);
        ASSERT_FALSE(told("This machine's clock runs")) << "bounded by w's stamp";
        stateOfW(stating, 600, ofStoodInFor ? fromAhead : wStamp, startedAgain);
        EXPECT_EQ(told("This machine's clock runs 10 min ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, IsBoundedByNoStampItsMakerGaveBeforeTheLineThatPutsItRight)
{
    // W, its clock ahead, edits the lens, an hour and ten minutes behind a's clock, and again ten minutes later; put
    // right, it stamps its last edit again by the crew's time, standing in for that stamp. Y and z state a's two hours:
    // w's stamps before the line that stood in were of its clock ahead (the one it stood in for, and the earlier one
    // its later edit replaced) and bound nothing, whether a reads w's lines with the statements or in a pass before,
    // so a is set back. A later edit of w's standing in for nothing leaves the bound as it was.
    struct Case {
        const char* what;
        bool standsIn;
        bool passBetween; // A reads w's lines before y and z state anything.
        bool setBack;
    };
    for (const auto& [what, standsIn, passBetween, setBack] : std::vector<Case> {
             { "read with the statements", true, false, true },
             { "read in a pass before", true, true, true },
             { "w's later edit stands in for nothing", false, false, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double ahead = now - 3600;
        wSets("mm", 40, ahead - 600);
        wSets("mm", 40, ahead);
        wSets("mm", 40, now - 7300, standsIn ? std::optional(ahead) : std::nullopt);
        if (passBetween)
            a->container->importMirroredChanges();
        bothWrite(50, -7200, 7200, aGave);
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, IsSetBackByWhatTwoMachinesStateThoughOneMachinesStampsAloneBoundIt)
{
    // W, its clock an hour ahead, sets the lens's focal length, its stamp an hour behind a's clock, and nobody states
    // w's lead. Y and z then state a's stamp ran two hours ahead: the stamps of one machine alone, whose clock may run
    // ahead unstated, bound no word but its own, so a is set back by the two hours, though w states a's lead itself by
    // as much as its stamps allow. Two machines' stamps bound it (v's clock running as w's does); so does one
    // machine's where y and z name no stamp of a's (what another writes in their names names none); and a stater
    // whose own stamps lie a minute behind a's clock says what is not of a's clock as it runs.
    struct Case {
        const char* what;
        std::vector<std::string> bounding; // Whose stamps lie an hour behind a's clock.
        bool named; // Whether y and z name a's stamp.
        bool wStates; // Whether w states an hour of a's lead.
        bool yNear; // Whether y's own stamps lie a minute behind a's clock.
        bool setBack;
    };
    for (const auto& [what, bounding, named, wStates, yNear, setBack] : std::vector<Case> {
             { "w's stamps alone bound it", { "w" }, true, false, false, true },
             { "w states an hour of a's lead", { "w" }, true, true, false, true },
             { "w's and v's stamps bound it", { "w", "v" }, true, false, false, false },
             { "y and z name no stamp", { "w" }, false, false, false, false },
             { "y's own stamps lie a minute behind", { "w" }, true, false, true, false },
         }) {
        SCOPED_TRACE(what);
        bounders = bounding;
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        wSets("mm", 40, now - 3600);
        a->container->importMirroredChanges();
        if (wStates)
            stateAsLead("w", 3600, aGave);
        if (yNear)
            setsSqueeze("y", now);
        bothWrite(50, -7200, 7200, named ? std::optional(aGave) : std::nullopt);
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, IsSetBackByALesserLeadTheBoundingStampsAllowThoughTwoOthersStateMorePastThem)
{
    // W and v, their clocks right, set the lens's focal length, their stamps an hour behind a's clock, and state a's
    // stamp ran half an hour ahead (read late). Y and z state two hours of the same stamp, more than w's and v's
    // stamps allow (y's and z's clocks set wrong, or behind: their own stamps, where they gave any, lie hours behind
    // a's clock). The two hours are held for what w's and v's stamps bound, but the half hour w and v state lies
    // within every bound: a is set back by it, and its later stamps follow. W's word alone sets nothing back.
    struct Case {
        const char* what;
        std::vector<std::string> statingHalfAnHour;
        bool othersStateMore; // Whether y and z state the two hours.
        std::optional<double> othersGave; // How far behind a's clock y and z stamp an edit with their word.
        bool setBack;
    };
    for (const auto& [what, statingHalfAnHour, othersStateMore, othersGave, setBack] : std::vector<Case> {
             { "w and v alone", { "w", "v" }, false, std::nullopt, true },
             { "y and z state two hours, giving no stamp", { "w", "v" }, true, std::nullopt, true },
             { "y and z state two hours, their stamps hours behind", { "w", "v" }, true, 20000.0, true },
             { "w alone states half an hour", { "w" }, true, std::nullopt, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        wSets("mm", 40, now - 3600);
        now += 60;
        for (const auto& by : statingHalfAnHour)
            stateAsLead(by, 1800, aGave);
        if (othersGave)
            bothWrite(50, -*othersGave, 7200, aGave);
        else {
            if (othersStateMore)
                for (const auto& by : movers)
                    stateAsLead(by, 7200, aGave);
            now += 60;
            a->container->importMirroredChanges();
        }
        EXPECT_FALSE(told("This machine's clock runs 2 h ahead"));
        EXPECT_EQ(told("This machine's clock runs 30 min ahead"), setBack);
        if (setBack) {
            EXPECT_NEAR(aSetsSqueeze(1.25), now - 1800, 2 * store::mirrorDriftBound) << "a stamps by the half hour";
        }
    }
}

TEST_F(ClockMovedByAnother, IsSetBackByAStatementBoundedByTheStampsItsStaterHadGivenWhenItSpoke)
{
    // Y, its clock two hours behind a's, states a's stamp ran two hours ahead; its user then sets y's clock on by the
    // two hours and y stamps an edit a minute behind a's clock. Z states as much. Y's word was of its clock as it ran
    // when it gave it, bounded by the stamps it had given by then (as far behind as it states, or none at all), not by
    // those it gave since: a is set back, whether a reads y's word in a pass before y's later stamp, with it, or
    // before its program starts again. Where y gave the stamp a minute behind before its word, its own stamps bound
    // it as ever, and a is not judged.
    struct Case {
        const char* what;
        bool gaveBehind; // Whether y's word comes with an edit of its own stamped as far behind a's clock.
        bool nearFirst; // Whether y's stamp a minute behind comes before its word.
        bool passBetween; // Whether a reads y's word in a pass before the rest.
        bool startedAgain; // Whether a's program starts again after that pass.
        bool setBack;
    };
    for (const auto& [what, gaveBehind, nearFirst, passBetween, startedAgain, setBack] : std::vector<Case> {
             { "read together", true, false, false, false, true },
             { "y's word read in a pass before", true, false, true, false, true },
             { "a started again after reading y's word", true, false, true, true, true },
             { "y gave no stamp before its word", false, false, false, false, true },
             { "a started again after reading y's word, given with no stamp", false, false, true, true, true },
             { "y's stamp a minute behind came first", true, true, false, false, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        auto edit = [&](const std::string& by, const std::string& field, double stamp) {
            return fmt::format(
                R"({{"g":"{}","e":"Lens","f":{{"{}":[{{"f":1.5}},{:.6f},"{}"]}}}})", identity, field, stamp, by);
        };
        auto states = [&](const std::string& by, bool gave) {
            append(by,
                fmt::format(R"({{"m":"{}","r":[{}],"k":{{"a":7200}},"s":{{"a":{:.6f}}}}})", by,
                    gave ? edit(by, "squeeze", now - 7200) : "", aGave));
        };
        auto yNear = [&] { append("y", fmt::format(R"({{"m":"y","r":[{}]}})", edit("y", "mm", now - 60))); };
        if (nearFirst)
            yNear();
        states("y", gaveBehind);
        if (passBetween) {
            ASSERT_NO_FATAL_FAILURE(readsUnmoved(startedAgain));
        }
        if (!nearFirst)
            yNear();
        states("z", true);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, IsSetBackByWhatAMachineStatedThoughItsLaterWordOfALaterStampIsOnlyTheBound)
{
    // Y states a's stamp ran two hours ahead. Its own clock then set on (by two clocks ahead of it that agree), y
    // reads a's later edit late by it and states the edit ran just the bound ahead; z states two hours of that edit.
    // Y's later word of less takes back none of its earlier: a's clock was neither set back nor put right since, and
    // still runs as far ahead of the clock y had then. So a is set back by the two hours, whether it reads z's word
    // with y's later one or after it, and though its program started again between y's words; y's words alone move
    // nothing.
    struct Case {
        const char* what;
        bool startedAgain; // Whether a's program starts again after reading y's first word.
        bool zWithYs; // Whether z's word comes in the pass that reads y's later one.
    };
    for (const auto& [what, startedAgain, zWithYs] : std::vector<Case> {
             { "z's word read with y's later one", false, true },
             { "z's word read after y's later one", false, false },
             { "a started again between y's words", true, true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        stateAsLead("y", 7200, aGave);
        now += 60;
        a->container->importMirroredChanges();
        if (startedAgain) {
            a.reset();
            start();
        }
        now += 60;
        const double later = aSetsSqueeze(1.5);
        stateAsLead("y", store::mirrorDriftBound, later);
        if (!zWithYs) {
            now += 60;
            a->container->importMirroredChanges();
        }
        ASSERT_FALSE(told("This machine's clock runs")) << "y's words alone move nothing";
        stateAsLead("z", 7200, later);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_TRUE(told("This machine's clock runs 2 h ahead"));
    }
}

TEST_F(ClockMovedByAnother, IsSetBackByWhatTwoMachinesStateOfItsStampThoughALineInOnesNameStatesMoreOfNone)
{
    // A runs two hours ahead, y one hour: y states a's stamp ran an hour ahead of its clock, z (right) two hours, each
    // with an edit of its own, so y's stamps bound what z states. In y's journal, before or after y's word, stands a
    // line in y's name stating three hours of no stamp (another wrote it there, or an earlier build): it cannot be
    // judged by a stamp, so it takes the place of neither y's word nor its stamp, and a is set back by the hour two
    // machines state, as it is without that line.
    for (bool before : { true, false }) {
        SCOPED_TRACE(before ? "the line of no stamp before y's word" : "the line of no stamp after y's word");
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        auto states = [&](const std::string& by, double lead) {
            append(by,
                fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":1.5}},{:.6f},"{}"]}}}}],)"
                            R"("k":{{"a":{}}},"s":{{"a":{:.6f}}}}})",
                    by, identity, now - lead, by, lead, aGave));
        };
        auto ofNone = [&] { append("y", R"({"m":"y","r":[],"k":{"a":10800}})"); };
        if (before)
            ofNone();
        states("y", 3600);
        if (!before)
            ofNone();
        states("z", 7200);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_TRUE(told("This machine's clock runs 60 min ahead"));
    }
}

TEST_F(ClockMovedByAnother, IsSetBackByAMachinesWordItsOwnStampsAllowThoughItStatedMoreAsItsClockRanBehind)
{
    // A runs two hours ahead of y and z. Y states its stamp ran two hours ahead, z, reading it an hour and a half
    // later, half an hour: a is set back by the half hour, and y's greater word stays heard. A edits; y, its clock set
    // an hour ahead since, edits an hour behind a's clock, so its stamps bound what is stated of a by an hour alone. Z,
    // its clock hours behind for a while, then put right, states how far a's edit ran ahead of its clock each time,
    // with an edit of its own: while behind, hours more than its own stamps, as they lay behind a's clock, allowed; put
    // right, as far as a's clock runs ahead of its own. Its word past what its stamps allowed is not of a's clock as it
    // runs, and stands in the place of neither its word put right nor its stamps: with y's two hours, z's word put
    // right sets a back by as much, whichever of z's words comes first, and whether a reads them in one pass or two.
    struct Case {
        const char* what;
        bool behindFirst; // Whether z's word while its clock ran behind comes before its word put right.
        bool onePass; // Whether a reads both of z's words in one pass.
    };
    for (const auto& [what, behindFirst, onePass] : std::vector<Case> {
             { "z's word behind, then put right, a pass each", true, false },
             { "z's word behind, then put right, in one pass", true, true },
             { "z's word put right, then behind, in one pass", false, true },
             { "z's word put right, then behind, a pass each", false, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        double squeeze = 1.0;
        // Machine `by` edits the lens, stamped `stamp`, and states that a's stamp `of` ran `lead` ahead of its clock.
        auto states = [&](const std::string& by, double stamp, double lead, double of) {
            squeeze += 0.25;
            append(by,
                fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"squeeze":[{{"f":{}}},{:.6f},"{}"]}}}}],)"
                            R"("k":{{"a":{}}},"s":{{"a":{:.6f}}}}})",
                    by, identity, squeeze, stamp, by, std::round(lead), of));
        };
        states("y", now - 7200, 7200, aGave);
        now += 5400;
        states("z", now - 7200, 1800, aGave);
        now += 60;
        a->container->importMirroredChanges();
        ASSERT_TRUE(told("This machine's clock runs 30 min ahead"));
        now += 60;
        const double later = aSetsSqueeze(2.0);
        ASSERT_NEAR(later, now - 1800, store::mirrorDriftBound);
        now += 60;
        states("y", now - 3600, later - (now - 3600), later);
        now += 60;
        a->container->importMirroredChanges();
        now += 60;
        auto zBehind = [&] { states("z", now - 7200 - 50000, later - (now - 7200 - 50000), later); };
        auto zPutRight = [&] { states("z", now - 7200, later - (now - 7200), later); };
        if (behindFirst)
            zBehind();
        else
            zPutRight();
        if (!onePass) {
            now += 60;
            a->container->importMirroredChanges();
        }
        if (behindFirst)
            zPutRight();
        else
            zBehind();
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_TRUE(told("This machine's clock runs 2 h ahead"));
        EXPECT_NEAR(aSetsSqueeze(3.0), now - 7200, 10 * store::mirrorDriftBound) << "a stamps by y's and z's time";
    }
}

TEST_F(ClockMovedByAnother, IsSetBackByWhatTwoMachinesStateApartThoughAThirdStatedTheBoundBetween)
{
    // Y states a's stamp ran two hours ahead; w, its own clock ahead too, states the bound of the same stamp; z states
    // two hours later on. Y's and w's words agree on no lead past the bound, which shows neither untrue: y's stays
    // heard, and with z's two machines state the two hours, so a is set back, whatever order y's and w's words come
    // in and though a's program starts again before z's. Where the stamps of two machines (w's and v's, a minute
    // behind a's clock) bound y's word, it is shown untrue and forgotten, and z's alone moves nothing.
    struct Case {
        const char* what;
        bool wFirst; // Whether w's word comes before y's, read in a pass of its own.
        bool passBetween; // Whether a reads y's word in a pass before w's.
        bool startedAgain; // Whether a's program starts again before z's word.
        bool rightStamps; // Whether w and v stamp an edit a minute behind a's clock with w's word.
        bool setBack;
    };
    for (const auto& [what, wFirst, passBetween, startedAgain, rightStamps, setBack] : std::vector<Case> {
             { "y's and w's words read together", false, false, false, false, true },
             { "w's word read in a pass after y's", false, true, false, false, true },
             { "w's word read in a pass before y's", true, false, false, false, true },
             { "a started again before z's word", false, true, true, false, true },
             { "w's and v's stamps bound y's word", false, false, false, true, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        auto wStates = [&] {
            stateAsLead("w", store::mirrorDriftBound, aGave);
            if (rightStamps)
                wSets("mm", 40, now - 60);
        };
        if (wFirst) {
            wStates();
            now += 60;
            a->container->importMirroredChanges();
        }
        stateAsLead("y", 7200, aGave);
        if (passBetween) {
            now += 60;
            a->container->importMirroredChanges();
        }
        if (!wFirst)
            wStates();
        now += 60;
        a->container->importMirroredChanges();
        ASSERT_FALSE(told("This machine's clock runs")) << "y's and w's words agree on no lead past the bound";
        if (startedAgain) {
            a.reset();
            start();
        }
        stateAsLead("z", 7200, aGave);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, IsSetBackByWhatTwoMachinesStateThoughAThirdStatesALeadJustPastTheBound)
{
    // W, its own clock ahead too, states a's stamp ran just past the bound ahead of its clock, as a change held for it
    // comes due; y and z state two hours. A lead is stated only past the bound and written in whole seconds, so one
    // written as the bound was just past it, and a is set back by the two hours as where w states a second more. A
    // lead stated within the bound (that no machine of the crew states) keeps a from being judged, as ever.
    struct Case {
        const char* what;
        int wStates; // The lead w states of a's stamp.
        bool setBack;
    };
    for (const auto& [what, wStates, setBack] : std::vector<Case> {
             { "w states a second past the bound", static_cast<int>(store::mirrorDriftBound) + 1, true },
             { "w states the bound, rounded from just past it", static_cast<int>(store::mirrorDriftBound), true },
             { "w states half the bound", static_cast<int>(store::mirrorDriftBound) / 2, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        stateAsLead("w", wStates, aGave);
        bothWrite(50, -7200, 7200, aGave);
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, IsSetBackByAStatementOfAMachineWhoseUserSetItsClockBackSinceItsStampsLayNearIt)
{
    // W, its clock an hour ahead, sets the lens's focal length, its stamp an hour behind a's clock, and nobody states
    // w's lead. Y, its clock about as far ahead as a's, sets the lens's squeeze a minute behind a's clock; its user
    // then sets y's clock back by two hours, which y states in its journal, and y states a's stamp ran two hours
    // ahead. Z states as much. Y's stamps from before the setting were of its clock ahead by the two hours more and
    // bound its later word no more than z's bound z's: w's stamps alone bound no word but w's own, so a is set back,
    // whether it reads y's edit with the rest or in passes before (with y's word of the setting, or that word in a
    // pass of its own, or after y's stamps held what x and z stated), and where y's user did not know how far it set
    // the clock. Set back by a minute only, y's stamps lie near a's clock still and bound its word: a is not judged.
    // Set back by an hour and then, with no stamp between, further, y states the same setting again by how far in
    // all: a word of less than two hours in all leaves its stamps bounding its word, whether a reads its first word
    // in a pass before or with the later.
    enum class ReadBefore { nothing, edit, editAndSetting, editThenSetting, editAndTheOthersWord };
    struct Case {
        const char* what;
        std::optional<int> setBackBy; // None: not known how far.
        std::optional<int> inAllBy; // Y's later word of the same setting, set back further since.
        ReadBefore before; // What a reads of y's in passes before the rest.
        bool setBack;
    };
    for (const auto& [what, setBackBy, inAllBy, before, setBack] : std::vector<Case> {
             { "read together", 7200, std::nullopt, ReadBefore::nothing, true },
             { "y's edit read in a pass before", 7200, std::nullopt, ReadBefore::edit, true },
             { "y's edit and its setting read in a pass before", 7200, std::nullopt, ReadBefore::editAndSetting, true },
             { "y's setting read in a pass of its own", 7200, std::nullopt, ReadBefore::editThenSetting, true },
             { "what x and z stated held by y's edit before", 7200, std::nullopt, ReadBefore::editAndTheOthersWord,
                 true },
             { "not known how far", std::nullopt, std::nullopt, ReadBefore::nothing, true },
             { "set back by a minute", 60, std::nullopt, ReadBefore::nothing, false },
             { "an hour and forty minutes in all, read together", 3600, 6000, ReadBefore::nothing, false },
             { "an hour and forty minutes in all, the first word read before", 3600, 6000, ReadBefore::editAndSetting,
                 false },
             { "two hours in all, the first word read before", 3600, 7200, ReadBefore::editAndSetting, true },
         }) {
        SCOPED_TRACE(what);
        bounders = { "w" };
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        wSets("mm", 40, now - 3600);
        const double yGave = now - 60;
        setsSqueeze("y", yGave);
        auto settingOfY = [&](std::optional<int> by) {
            append("y", fmt::format(R"({{"m":"y","r":[],"u":[{:.6f}{}]}})", yGave, by ? fmt::format(",{}", *by) : ""));
        };
        auto pass = [&] {
            now += 60;
            a->container->importMirroredChanges();
        };
        if (before == ReadBefore::edit || before == ReadBefore::editThenSetting)
            pass();
        if (before == ReadBefore::editAndTheOthersWord) {
            append("x", R"({"h":{"g":"00000000000000000000000000000078","m":"x","n":"x","b":0}})");
            stateAsLead("x", 7200, aGave);
            stateAsLead("z", 7200, aGave);
            pass();
            ASSERT_FALSE(told("This machine's clock runs")) << "y's stamps hold what x and z state";
        }
        settingOfY(setBackBy);
        if (before == ReadBefore::editAndSetting || before == ReadBefore::editThenSetting)
            pass();
        if (inAllBy)
            settingOfY(inAllBy);
        stateAsLead("y", 7200, aGave);
        stateAsLead("z", 7200, aGave);
        pass();
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, IsSetBackByTwoStatementsThoughTheStampsOfAClockTheCrewSetOnLieNearIt)
{
    // Y and z state a's stamp ran two hours ahead. W's stamp lies a minute behind a's clock, and nobody states w's
    // lead. V's stamp lies a few minutes behind a's clock too, but the crew's stamps had set v's clock on by two hours
    // as v gave it (stamps that may be a's own): v hands on that setting, and its own clock lies two hours and more
    // behind a's, bounding nothing of what y and z state. W's stamps alone bound no word but w's own, so a is set
    // back. Set on by a minute only, v's stamps lie near a's clock still and, with w's, bound the word: a is not
    // judged; nor where v was not set on.
    struct Case {
        const char* what;
        std::optional<int> vSetOn;
        bool setBack;
    };
    for (const auto& [what, vSetOn, setBack] : std::vector<Case> {
             { "v not set on", std::nullopt, false },
             { "v set on by a minute", 60, false },
             { "v set on by two hours", 7200, true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        append("w",
            fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40}},{:.6f},"w"]}}}}]}})", identity,
                now - 60));
        setsSqueeze("v", now - 180, vSetOn);
        stateAsLead("y", 7200, aGave);
        stateAsLead("z", 7200, aGave);
        now += 60;
        a->container->importMirroredChanges();
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockMovedByAnother, StatementsHeldForABoundAreJudgedAgainByTheLagsOfClocksTheCrewSetOnWithTheirSetting)
{
    // W's and v's clocks run an hour ahead: their stamps, an hour behind a's clock, bound what y and z state of a's two
    // hours, and it is held. P's and q's stamps lie a few minutes behind a's clock, but the crew's stamps had set their
    // clocks on by two hours as they gave them (stamps that may be a's own): their own clocks lie two hours and more
    // behind a's, and bound nothing of the statements, then as when the statements are judged again. Once y and z
    // state w's and v's hour, the bound lifts and a is set back by the two hours, though its program starts again
    // between. Set on by a minute only, or not at all, p's and q's stamps lie near a's clock and bound the word still;
    // so do they where a's store was kept by an earlier build, which kept no setting with the lags held.
    struct Case {
        const char* what;
        std::optional<int> setOn; // How far p's and q's clocks were set on as they gave their stamps.
        bool startedAgain;
        bool earlierBuild; // A's store, as it starts again, holds what an earlier build kept.
        bool setBack;
    };
    for (const auto& [what, setOn, startedAgain, earlierBuild, setBack] : std::vector<Case> {
             { "p and q set on by two hours", 7200, false, false, true },
             { "p and q set on by two hours, a started again", 7200, true, false, true },
             { "p and q set on by two hours, a's store kept by an earlier build", 7200, true, true, false },
             { "p and q set on by a minute", 60, false, false, false },
             { "p and q not set on", std::nullopt, false, false, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(beginAnew());
        const double wStamp = now - 3600;
        wSets("mm", 40, wStamp);
        for (const auto* name : { "p", "q" })
            setsSqueeze(name, now - 180, setOn);
        a->container->importMirroredChanges();
        bothWrite(50, -7200, 7200, aGave);
        ASSERT_FALSE(told("This machine's clock runs")) << "bounded by w's and v's stamps";
        const std::string setOnRows = "orv_mirror_clock WHERE name GLOB 'witnessedBoundedSetOn:*'";
        EXPECT_EQ(rowsIn("a", setOnRows), setOn ? 2 : 0);
        if (earlierBuild) {
            a.reset();
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((home.path() / "a.sqlite").c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, ("DELETE FROM " + setOnRows).c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
                << sqlite3_errmsg(db);
            sqlite3_close(db);
        }
        stateOfW({ "y", "z" }, 3600, wStamp, startedAgain);
        EXPECT_EQ(told("This machine's clock runs 2 h ahead"), setBack);
    }
}

TEST_F(ClockCrew, AnOwnRestatementThatLostByItsStampAloneWinsBackThoughAThirdMachineNamesTheStampItStoodInFor)
{
    // B, its clock two hours ahead, sets the shared lens to 36 mm and, told so, stamps the edit again by the crew's
    // time. Y, its clock further ahead, had set 70 mm without reading b's edit: that wins by its stamp alone. Z's
    // journal then sends y's edit on as standing over b's edit by the stamp b gave from ahead (z never heard of the
    // restatement). Y's clock put right, y stamps its edit again below b's restatement: b's 36 mm is the later word
    // again, on b (whose own restatement it is) as on the others, b reading those lines or away; and once they hold
    // it further passes write nothing.
    for (bool bAway : { false, true }) {
        SCOPED_TRACE(bAway ? "b away as y's restatement is read" : "b reading it too");
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        const double ahead = bEdits36AheadAndIsTold();
        const double restated = newestOwnStamp("b");
        ASSERT_LT(restated, ahead);
        const auto identity = identityOf("a", "Lens");
        ASSERT_FALSE(identity.empty());
        const double yAhead = ahead + 100;
        auto yEdit = [&](double stamp, const std::string& extra) {
            return fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":70.0}},{:.6f},"y"]}}{}}}]}})",
                identity, stamp, extra);
        };
        writeJournal("y.journal", { yEdit(yAhead, "") });
        // Y's stamp comes due.
        now += bAhead + 200;
        importAll();
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 70.0);
        writeJournal("z.journal",
            { fmt::format(
                R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":70.0}},{:.6f},"y"]}},"b":{{"mm":{{"b":{:.6f}}}}}}}]}})",
                identity, yAhead, ahead) });
        now += 1;
        importAll();
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 70.0);
        writeJournal(
            "y.journal", { yEdit(yAhead, ""), yEdit(restated - 50, fmt::format(R"(,"w":{{"mm":{:.6f}}})", yAhead)) });
        now += 1;
        std::vector<std::pair<Machine*, std::string>> readers { { a.get(), "a" }, { c.get(), "c" } };
        if (bAway)
            importAAndC();
        else
            readers.emplace_back(b.get(), "b");
        for (int pass = 0; pass < 2; ++pass) {
            for (auto& [one, name] : readers)
                one->container->importMirroredChanges();
            for (auto& [one, name] : readers)
                EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), 36.0) << "on " << name;
        }
        std::map<std::string, std::uintmax_t> sizes;
        for (auto& [one, name] : readers)
            sizes[name] = std::filesystem::file_size(records / (name + ".journal"));
        now += 60;
        for (int pass = 0; pass < 2; ++pass)
            for (auto& [one, name] : readers)
                one->container->importMirroredChanges();
        for (auto& [one, name] : readers)
            EXPECT_EQ(std::filesystem::file_size(records / (name + ".journal")), sizes[name])
                << name << " wrote again what it said already";
    }
}

TEST_F(ClockCrew, ARestatementThatWonBackOverAnOwnEditStampedAgainHoursBelowComesDueOnItsMakerHoweverItReadsItAgain)
{
    // X makes a lens and sets its focal length; b, its clock right, reads both and sets 40 mm over x's edit. X, its
    // clock ahead and not having read b's edit, sets 50 mm, stamped below b's edit, and, told it runs ahead, stamps
    // that again lower still, standing in for its stamp from ahead: b's edit stands over both by its stamp alone. B's
    // user sets b's clock hours behind, and b stamps its edit again below x's restatement, which is then the later
    // word, as c takes it: b holds it for its clock. Having stamped again, b reads every journal again, x's line among
    // them, which names no stamp it stands in for (nor does v's, sending it on): it is the very change b keeps beside
    // its edit, judged as b first read it, and comes due on b, not passed over as one of the stamps the restatement
    // stood in for.
    const std::string identity = "00112233445566778899aabbccddeef1";
    struct Case {
        const char* what;
        bool sentOn;
        bool xGone;
    };
    for (const auto& [what, sentOn, xGone] : {
             Case { "x's line read again", false, false },
             Case { "x's line read again, sent on by v before", true, false },
             Case { "sent on by v, x's journal gone", true, true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnew(0));
        const double start = now;
        auto xLine = [&](double mm, double stamp, const std::string& fields, const std::string& order) {
            return fmt::format(
                R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{{}"mm":[{{"f":{:.1f}}},{:.6f},"x"]}}{}}}]}})", identity,
                fields, mm, stamp, order);
        };
        const auto made = xLine(35, start - 10,
            fmt::format(R"("series":["shared",{0:.6f},"x"],"checked":[false,{0:.6f},"x"],)", start - 10), "");
        const auto first = xLine(45, start, "", ""), ahead = xLine(50, start + 15, "", ""),
                   restated = xLine(50, start - 100, "", fmt::format(R"(,"w":{{"mm":{:.6f}}})", start + 15));
        writeJournal("x.journal", { headerOf("x"), made, first });
        now += 10;
        b->container->importMirroredChanges();
        ASSERT_TRUE(lens(*b, "shared"));
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 45.0);
        now += 10;
        ASSERT_NO_FATAL_FAILURE(setFocalLength(*b, "shared", 40.0));
        now += 10;
        writeJournal("x.journal", { headerOf("x"), made, first, ahead, restated });
        b->container->importMirroredChanges();
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 40.0) << "b's edit stands over x's by its stamp alone";
        now += 60;
        bAhead = -18 * 3600;
        b->container->importMirroredChanges();
        // B's next save finds its clock set back.
        now += 10;
        test::addLens(b->context(), "other", 50);
        ASSERT_FALSE(b->context().save().isError());
        b->container->flushMirroredChanges();
        ASSERT_LT(newestOwnStamp("b", 3), start - 100) << "b's edit is stamped again below x's restatement";
        b->container->importMirroredChanges();
        ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 40.0) << "x's restatement is held for b's clock";
        if (xGone)
            std::filesystem::remove(records / "x.journal");
        if (sentOn)
            writeJournal("v.journal",
                { headerOf("v"),
                    fmt::format(R"({{"m":"v","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{:.6f},"x"]}}}}]}})",
                        identity, start - 100) });
        // B's clock moves on far enough for it to read x's journal again, then on to x's restatement.
        now += 700;
        b->container->importMirroredChanges();
        now += 20 * 3600;
        importOn({ b.get(), c.get() });
        for (auto [one, name] : { std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            // Not c where x's journal is gone: reading the lines only now, it never learns what x's restatement stands
            // in for (no line but x's own names that), and takes it for one of those stamps, keeping b's edit.
            if (xGone && one == c.get())
                continue;
            auto found = lens(*one, "shared");
            ASSERT_TRUE(found) << "on " << name;
            EXPECT_DOUBLE_EQ(found->real("mm"), 50.0) << "on " << name;
        }
    }
}

TEST_F(Crew, ACopyOfAnOlderJournalOfAMachineWhoseClockWasPutRightGivesWayToItsLaterWordWhateverTheOrder)
{
    // X, its clock ahead, edits a lens at 600 (or deletes it); y, its clock right, edits the focal length at 400, not
    // having read x's change. X's clock put right, it stamps its change again (below y's edit or above it), or edits
    // the focal length again, following its stamp from ahead. A sync engine's copy of x's older journal, holding the
    // change as first stamped (or the edit made since as well), reaches the readers before x's journal says more,
    // after, or in between: the change it holds is x's earlier word wherever its later word was read, and each
    // machine holds the latest in real time, as where no copy came.
    const LensLines lines { "00112233445566778899aabbccddee81", pf::nextChangeStamp() };
    auto mm = [&](auto... of) { return lines.mm(of...); };
    auto inCopy = [](std::pair<std::string, std::string> line) {
        line.first = "x.sync-conflict-20261228-101010-ABCDEFG.journal";
        return line;
    };
    const auto y = mm("y", 40, 400), x = mm("x", 50, 600), xDeletes = lines.deletes("x", 600);
    const std::vector<LensCase> cases {
        { "x's edit stamped again below y's", { y, x, mm("x", 50, 300, 600), inCopy(x) }, 40 },
        { "x's edit stamped again above y's", { y, x, mm("x", 50, 450, 600), inCopy(x) }, 50 },
        { "x's deletion stamped again below y's edit", { y, xDeletes, lines.deletes("x", 300, 600), inCopy(xDeletes) },
            40 },
        { "x's deletion stamped again above y's edit", { y, xDeletes, lines.deletes("x", 450, 600), inCopy(xDeletes) },
            std::nullopt },
        { "x's edit stamped again below y's deletion", { lines.deletes("y", 400), x, mm("x", 50, 300, 600), inCopy(x) },
            std::nullopt },
        { "x's edit stamped again above y's deletion", { lines.deletes("y", 400), x, mm("x", 50, 450, 600), inCopy(x) },
            50 },
        { "x edits again after its put-right, above y's edit, the copy holding that too",
            { y, x, mm("x", 60, 450, 600, 600), inCopy(x), inCopy(mm("x", 60, 450, 600, 600)) }, 60 },
        { "x edits again after its put-right, below y's edit, the copy holding that too",
            { y, x, mm("x", 60, 350, 600, 600), inCopy(x), inCopy(mm("x", 60, 350, 600, 600)) }, 40 },
    };
    expectEachCaseHolds(home.path() / "copy", lines.made(), cases);
}

TEST_F(Crew, ADeletionStampedAgainFirstReadInACopyIsTheRestatementItsMakerNamesOnceReadInItsJournalWhateverTheOrder)
{
    // X, its clock ahead, deletes a lens at 600; y, its clock right, edits the focal length at 400, not having read
    // the deletion. X's clock put right, it stamps its deletion again at 300, below y's edit, naming the stamp from
    // ahead (its journal holding the restatement alone, written whole since, or both lines); w, which took the
    // deletion from ahead before it heard of the restatement, sends it on. A sync engine's copy of x's journal, which
    // names nothing a deletion stands in for, brings the restatement too, and a reader that takes it from there first
    // holds it as x's deletion at 300. Read in x's journal afterwards, it is the very deletion held, known now for
    // the restatement it is: the stamp from ahead, sent on by w, is x's earlier word, and the lens stands with y's
    // focal length on every machine, whatever order the lines are read in, also on a reader whose clock lies behind
    // them all, which holds each and judges them once they come due.
    const LensLines lines { "00112233445566778899aabbccddee82", pf::nextChangeStamp() };
    auto inCopy = [](std::pair<std::string, std::string> line) {
        line.first = "x.sync-conflict-20261228-101010-ABCDEFG.journal";
        return line;
    };
    const auto y = lines.mm("y", 40, 400), xDeletes = lines.deletes("x", 600), xAgain = lines.deletes("x", 300, 600);
    const auto wSendsOn = std::pair { std::string("w.journal"),
        fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","x":[{},"x"]}}]}})", lines.lensId, lines.at(600)) };
    const std::vector<LensCase> cases {
        { "x's journal written whole, holding the restatement alone", { y, xAgain, inCopy(xAgain), wSendsOn }, 40 },
        { "x's journal holding both, the copy the restatement alone", { y, xDeletes, xAgain, inCopy(xAgain), wSendsOn },
            40 },
    };
    expectEachCaseHolds(home.path() / "copy", lines.made(), cases);
    // A reader whose clock lies behind every line holds them all, and judges them once its clock comes to them.
    double since = 100;
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(std::string(cases[c].what) + ", read by a clock behind");
        since = 100;
        expectEveryOrderHolds(
            home.path() / "behind" / std::to_string(c), lines.made(), cases[c].lines, cases[c].mm,
            [&] { return lines.base - 1000 + since; }, [&] { since = 2000; });
    }
}

TEST_F(Crew, AnEarlierEditOfAMachineWhoseClockWasSetBackGivesWayToTheEditItMadeSinceWhereverItIsReadAfterIt)
{
    // X, its clock right, edits the focal length at 500; y, its clock right too, edits it at 600, not having read x's
    // edit, and x takes y's. X's user then sets its clock back, and x edits the focal length again at 200, following
    // its stamp at 500, over y's edit alone. A reader that holds x's later edit and then reads the earlier one again
    // (in a copy of x's older journal, or sent on by w, who took it before y's edit came) finds x's earlier word,
    // though stamped above the later one: every machine holds x's later edit, whatever order it reads the lines in.
    // Taken there, the earlier edit would carry what the later one was made over, y's edit, and win over it too.
    // Where y edited at 300 instead, below x's first edit, and x's later edit was made over none of y's, that one is
    // judged by its stamp against y's, and y's edit stands: x's earlier edit, though newer than y's, is no word of x's
    // any more, wherever it is read.
    const LensLines lines { "00112233445566778899aabbccddee64", pf::nextChangeStamp() };
    const auto xFirst = lines.mm("x", 30, 500), yAfter = lines.mm("y", 40, 600), yBefore = lines.mm("y", 40, 300),
               xOverY = lines.mm("x", 50, 200, std::nullopt, 500, std::pair { std::string("y"), 600.0 }),
               xOverNone = lines.mm("x", 50, 200, std::nullopt, 500);
    auto xFirstIn = [&](const std::string& journal, const std::string& writer) {
        return std::pair { journal,
            fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":30.0}},{},"x"]}}}}]}})", writer,
                lines.lensId, lines.at(500)) };
    };
    const auto inCopy = xFirstIn("x.sync-conflict-20261228-101010-ABCDEFG.journal", "x"),
               sentOn = xFirstIn("w.journal", "w");
    expectEachCaseHolds(home.path() / "cases", lines.made(),
        { { "over y's edit, the earlier edit read again in a copy", { xFirst, yAfter, xOverY, inCopy }, 50 },
            { "over y's edit, the earlier edit sent on by w", { xFirst, yAfter, xOverY, sentOn }, 50 },
            { "y's edit below x's first, the earlier edit read again in a copy", { xFirst, yBefore, xOverNone, inCopy },
                40 },
            { "y's edit below x's first, the earlier edit sent on by w", { xFirst, yBefore, xOverNone, sentOn },
                40 } });
    // X's first edit at 300 followed its stamp at 800 (its clock put right); x's later edit, stamped at 900 past that
    // (its clock ahead again), then stamped again at 400, stands in for a stamp past 800: x made it after the first,
    // though its stamp lies below the one the first edit follows. W sends the first edit on, saying what it follows.
    const auto xFollows = lines.mm("x", 30, 300, std::nullopt, 800), xAhead = lines.mm("x", 50, 900),
               xAheadAgain = lines.mm("x", 50, 400, 900);
    const std::pair<std::string, std::string> wSendsOnFirst { "w.journal",
        fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":30.0}},{},"x"]}},"a":{{"mm":{}}}}}]}})",
            lines.lensId, lines.at(300), lines.at(800)) };
    expectEachCaseHolds(home.path() / "restated", lines.made(),
        { { "x's later edit stamped again below the stamp its first followed",
            { xFollows, xAhead, xAheadAgain, wSendsOnFirst }, 50 } });
}

TEST_F(Crew, AnEditStampedAgainBelowADeletionKeepsTheLensThroughTheChangeItWasMadeOverAlone)
{
    // Z edits the focal length at 500, after d deleted the lens at 300 without having read it; b overwrites z's edit
    // at 600, and its clock then set hours behind, stamps its edit again far below both, made over z's edit alone.
    // Z's edit outlives the deletion, and b's edit came after z's: the lens stands with b's focal length, whatever
    // order the lines are read in. Where the deletion was made over z's edit, it stands over b's too.
    const LensLines lines { "00112233445566778899aabbccddee73", pf::nextChangeStamp() };
    const auto zEdits = lines.mm("z", 50, 500), bEdits = lines.mm("b", 60, 600),
               bAgain = lines.mm("b", 60, -5000, 600, std::nullopt, std::pair { std::string("z"), 500.0 });
    const auto dOverZ = std::pair { std::string("d.journal"),
        fmt::format(R"({{"m":"d","r":[{{"g":"{}","e":"Lens","o":{{"$deleted":[{},"z"]}},"x":[{},"d"]}}]}})",
            lines.lensId, lines.at(500), lines.at(700)) };
    expectEachCaseHolds(home.path() / "cases", lines.made(),
        { { "the deletion made before z's edit", { zEdits, lines.deletes("d", 300), bEdits, bAgain }, 60.0 },
            { "the deletion made over z's edit", { zEdits, dOverZ, bEdits, bAgain }, std::nullopt } });
}

TEST_F(Crew, AChangeThatLostToAnEditOfALensDeletedHereKeepsNothingOfItsStampFromAheadOnceItsMakerStampsItAgain)
{
    // X, its clock ahead, edits a lens z made at 600 and deletes it at 900; y, its clock ahead too, had edited the
    // focal length at 550, below x's edit, and stamps its edit again at 300. X, its clock put right, stamps its edit
    // again at 450 and its deletion at 460, in one record of the lens as it holds it. Y's stamp from ahead is y's
    // earlier word, also where w, which took it before it heard of the restatement, sends it on: the deletion is the
    // newest word and no machine holds the lens, also one that passed y's lines over for the deletion from ahead.
    const LensLines lines { "00112233445566778899aabbccddee71", pf::nextChangeStamp() };
    auto at = [&](double seconds) { return lines.at(seconds); };
    const auto xStampsAgain = std::pair { std::string("x.journal"),
        fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"series":["Kept",{},"z"],"mm":[{{"f":50.0}},{},"x"],)"
                    R"("checked":[false,{},"z"]}},"w":{{"$deleted":{},"mm":{}}},"x":[{},"x"]}}]}})",
            lines.lensId, at(0), at(450), at(0), at(900), at(600), at(460)) };
    const auto wSendsOn = std::pair { std::string("w.journal"),
        fmt::format(
            R"({{"m":"w","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"y"]}}}}]}})", lines.lensId, at(550)) };
    const auto x = lines.mm("x", 50, 600), xDeletes = lines.deletes("x", 900), y = lines.mm("y", 40, 550),
               yStampsAgain = lines.mm("y", 40, 300, 550);
    expectEveryOrderHolds(
        home.path() / "orders", lines.made(), { x, xDeletes, y, yStampsAgain, xStampsAgain, wSendsOn }, std::nullopt);
}

TEST_F(ClockCrew, AMachineThatStampsItsDeletionAgainBelowAnEditItPassedOverForItHoldsTheObjectAgainAsTheOthersDo)
{
    // B, its clock two hours ahead, deletes a lens; y, its clock ahead too, edits the focal length later and stamps
    // the edit again, still after the deletion. B reads both and passes them over for its deletion stamped later.
    // B's clock is then put right (by what a and c state of it, or by its user, who saves another lens), and b stamps
    // the deletion again below y's edit: the edit is the newer word and keeps the lens on a and c, and on b, which had
    // passed it over and reads it again as it held it.
    for (const auto& [what, how] : waysToPutRight) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        const std::string identity = identityOf("a", "Lens");
        const double deleted = now;
        b->context().deleteObject(lens(*b, "shared"));
        ASSERT_FALSE(b->context().save().isError());
        writeJournal(
            "y.journal", { yEdit(identity, 50, deleted + 700), yEdit(identity, 50, deleted + 600, deleted + 700) });
        now = deleted + 400;
        b->container->importMirroredChanges();
        ASSERT_FALSE(lens(*b, "shared")) << "y's edit passed over for the deletion from ahead";
        ASSERT_NO_FATAL_FAILURE(putBRight(how));
        importAll();
        EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "b's deletion is stamped again";
        now += 3 * 3600;
        importAll();
        expectSharedLensAt50("y's edit");
    }
}

TEST_F(ClockCrew, ADeletionStampedAgainThatStandsAgainOnceAnothersIsStampedBelowItStillStandsInForItsStampFromAhead)
{
    // B, its clock two hours ahead, deletes the shared lens. Y, its clock right, deletes it five seconds later, then,
    // its clock set hours behind, stamps its deletion again far below. A and c read it all and state b's lead; b
    // then reads y's lines in the pass that stamps its own deletion again, just above the change it was made over:
    // y's deletion is the newer there, and b's is kept beside it, until y's restatement falls below it and b's stands
    // again. B's line telling its deletion so still names the stamp from ahead it stands in for: a reader holding
    // that stamp for b's clock ahead, or judging b's earlier changes against the deletion, takes it for what it is,
    // b's later word on its deletion, not a deletion made before the changes y's deletion was made over.
    ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
    const std::string identity = identityOf("a", "Lens");
    const double fromAhead = now + bAhead;
    b->context().deleteObject(lens(*b, "shared"));
    ASSERT_FALSE(b->context().save().isError());
    b->container->flushMirroredChanges();
    now += 5;
    writeJournal("y.journal",
        { R"({"h":{"g":"0000000000000000000000000000000b","m":"y","n":"Y","b":0}})",
            fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","x":[{:.6f},"y"]}}]}})", identity, now),
            fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","w":{{"$deleted":{:.6f}}},"x":[{:.6f},"y"]}}]}})",
                identity, now, now - 9000) });
    now += 5;
    importAAndC();
    now += 1;
    b->container->importMirroredChanges();
    b->container->importMirroredChanges();
    b->container->flushMirroredChanges();
    // Every line of b's journal that gives b's deletion stamped again below the stamp from ahead names that stamp.
    std::size_t restated = 0;
    auto journal = store::Journal::read(records / "b.journal", 0);
    ASSERT_FALSE(journal.isError());
    for (const auto& text : journal.value().texts) {
        auto parsed = nlohmann::json::parse(text);
        for (const auto& one : parsed.value("r", nlohmann::json::array())) {
            if (one.value("g", "") != identity || !one.contains("x") || one["x"][1] != "b"
                || !(one["x"][0].get<double>() < fromAhead))
                continue;
            ++restated;
            SCOPED_TRACE(text);
            ASSERT_TRUE(one.contains("w") && one["w"].contains("$deleted"));
            EXPECT_GE(one["w"]["$deleted"].get<double>(), fromAhead);
        }
    }
    EXPECT_GE(restated, 2u) << "b's deletion stamped again, and told again once it stands over y's";
    expectEverywhereHoursLater(std::nullopt);
}

TEST_F(ClockCrew, AnEditStampedAgainOverAnothersDeletionFromAheadKeepsTheObjectOnceThatDeletionIsStampedAgainBelowIt)
{
    // W, its clock two hours ahead, deletes the shared lens; b, its clock an hour ahead and not having read w, edits
    // the focal length a minute and a half later. A and c hold both for their clocks ahead and state so. B reads w's
    // deletion once its stamp lies within b's clock, with what a and c state of b: the deletion passes b's edit
    // over, and b, told, stamps its edit again by the crew's time, still below the deletion. W, put right, then
    // stamps the deletion again at the time it was made: b's edit is the later word, made later too, and the lens
    // stays on every machine with b's value, on b as well, which held it deleted when it stamped the edit again.
    struct Case {
        const char* what;
        bool startedAgain;
    };
    for (const auto& [what, startedAgain] :
        { Case { "read on", false }, Case { "b started again before it reads the restatement", true } }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(3400));
        const std::string identity = identityOf("a", "Lens");
        const double deleted = now;
        const auto header = R"({"h":{"g":"0000000000000000000000000000000a","m":"w","n":"W","b":0}})";
        const auto wDeletes
            = fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","x":[{:.6f},"w"]}}]}})", identity, deleted + 7050);
        writeJournal("w.journal", { header, wDeletes });
        now += 90;
        lens(*b, "shared")->setValue("mm", 50.0);
        ASSERT_FALSE(b->context().save().isError());
        now = deleted + 3000;
        importAAndC();
        now = deleted + 4200;
        b->container->importMirroredChanges();
        ASSERT_FALSE(lens(*b, "shared")) << "b's edit passed over for w's deletion";
        now += 1;
        b->container->importMirroredChanges();
        ASSERT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "b's edit is stamped again";
        ASSERT_FALSE(lens(*b, "shared")) << "b's edit, stamped again, still below w's deletion";
        now += 10;
        writeJournal("w.journal",
            { header, wDeletes,
                fmt::format(R"({{"m":"w","r":[{{"g":"{}","e":"Lens","w":{{"$deleted":{:.6f}}},"x":[{:.6f},"w"]}}]}})",
                    identity, deleted + 7050, deleted) });
        if (startedAgain) {
            b.reset();
            b = machine("b", [this] { return now + bAhead; });
        }
        expectEverywhereHoursLater(50.0);
    }
}

TEST_F(ClockCrew, ACopyOfAJournalFromBeforeItsMakersPutRightTakesNothingFromItsLaterWordAndTellsNothingOfAnyClock)
{
    // B, its clock two hours ahead, sets the shared lens to 36 mm and, told so, stamps the edit again (and a then sets
    // 40 mm over the restatement). A sync engine's copy of b's journal as it was before b was told, holding the stamp
    // from ahead alone (or torn in the restatement's line), comes to a machine long after: to a, which took the
    // restatement (b's journal written whole since, or not); to d, a machine new to the crew, before b's journal; or
    // to b itself, which takes no copy of its own journal. Every machine ends with the later edit, the copy is taken
    // and goes, nothing waits for a clock ahead, and no clock is told of.
    enum class Reader { a, newcomer, b };
    struct Case {
        const char* what;
        bool aEdits;
        bool writtenWhole; // B's journal written whole before the copy comes.
        bool torn; // The copy ends in a part of the restatement's line.
        Reader reader;
    };
    for (const auto& [what, aEdits, writtenWhole, torn, reader] : std::vector<Case> {
             { "a reads the copy", false, false, false, Reader::a },
             { "a reads the copy, having edited over the restatement", true, false, false, Reader::a },
             { "a reads the copy once b's journal is written whole", true, true, false, Reader::a },
             { "a reads a torn copy", true, false, true, Reader::a },
             { "a newcomer reads the copy before b's journal", false, false, false, Reader::newcomer },
             { "a newcomer reads it, a having edited over the restatement", true, false, false, Reader::newcomer },
             { "a newcomer reads a torn copy before b's journal", true, false, true, Reader::newcomer },
             { "b reads a copy of its own journal", true, false, false, Reader::b },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        const double ahead = aEdits ? aEditsOverBsRestatement() : bEdits36AheadAndIsTold();
        const double mm = aEdits ? 40.0 : 36.0;
        auto texts = store::Journal::read(records / "b.journal", 0).value().texts;
        auto stampedAhead = std::find_if(texts.begin(), texts.end(), [&](const std::string& text) {
            auto line = nlohmann::json::parse(text);
            for (const auto& one : line.value("r", nlohmann::json::array()))
                if (one.contains("f") && one["f"].contains("mm") && one["f"]["mm"][1].get<double>() == ahead)
                    return true;
            return false;
        });
        ASSERT_NE(stampedAhead, texts.end());
        ASSERT_NE(stampedAhead + 1, texts.end()) << "b's restatement follows";
        const auto tornLine = store::Journal::frame(*(stampedAhead + 1));
        texts.erase(stampedAhead + 1, texts.end());
        importAll();
        if (writtenWhole) {
            ASSERT_NO_FATAL_FAILURE(editUntilWrittenAnew(*b, "b"));
        }
        const std::size_t toldBefore = notices.size();
        const std::string copy = "b.sync-conflict-20261228-101010-ABCDEFG.journal";
        now += 600;
        writeJournal(copy, texts);
        if (torn)
            std::ofstream(records / copy, std::ios::binary | std::ios::app) << tornLine.substr(0, tornLine.size() / 2);
        std::unique_ptr<Machine> d;
        switch (reader) {
        case Reader::a:
            a->container->importMirroredChanges();
            break;
        case Reader::newcomer: {
            const auto aside = home.path() / "b.journal";
            std::filesystem::rename(records / "b.journal", aside);
            removeStoreOf("d");
            d = machine("d", [this] { return now; });
            d->container->importMirroredChanges();
            std::filesystem::rename(aside, records / "b.journal");
            break;
        }
        case Reader::b:
            b->container->importMirroredChanges();
            ASSERT_TRUE(std::filesystem::exists(records / copy)) << "b takes no copy of its own journal";
            break;
        }
        expectEverywhereHoursLater(mm);
        std::vector<std::pair<Machine*, std::string>> newcomer;
        if (d) {
            d->container->importMirroredChanges();
            ASSERT_TRUE(lens(*d, "shared"));
            EXPECT_DOUBLE_EQ(lens(*d, "shared")->real("mm"), mm) << "on d";
            newcomer.emplace_back(d.get(), "d");
        }
        expectNothingWaits(newcomer);
        EXPECT_FALSE(std::filesystem::exists(records / copy)) << "the copy goes once taken";
        EXPECT_FALSE(told("clock runs", toldBefore)) << "the copy tells of no clock";
    }
}

TEST_F(ClockCrew, AStampFromAheadInACopyReadWithItsMakersRestatementWaitsForNothingAndNamesNoClock)
{
    // Z's clock ran an hour ahead: it set the shared lens to 60 mm and, put right, stamped the edit again by the
    // crew's time (and c then set 40 mm over it, or not). A sync engine's copy of z's journal from before the
    // restatement reaches a and b with z's journal, or before it. Every machine ends with the later edit, nothing
    // waits for a clock ahead, and z's clock is named by none: a copy is no machine's word on its clock.
    struct Case {
        const char* what;
        bool cEdits;
        bool copyFirst; // The copy is read in a pass before z's journal reaches the folder.
    };
    for (const auto& [what, cEdits, copyFirst] : std::vector<Case> {
             { "the copy read with z's journal", false, false },
             { "the copy read with z's journal, c having edited over the restatement", true, false },
             { "the copy read first", false, true },
             { "the copy read first, c having edited over the restatement", true, true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        bAhead = 0;
        const double start = now;
        const auto identity = identityOfTheSharedLens();
        const auto header = R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})";
        const auto ahead = zsFocalLength("z", identity, 60, start + 3600);
        const auto restated
            = zsFocalLength("z", identity, 60, start + 5, {}, fmt::format(R"(,"w":{{"mm":{:.6f}}})", start + 3600));
        writeJournal("z.journal", { header, ahead, restated });
        now += 10;
        c->container->importMirroredChanges();
        ASSERT_DOUBLE_EQ(lens(*c, "shared")->real("mm"), 60.0);
        if (cEdits) {
            lens(*c, "shared")->setValue("mm", 40.0);
            ASSERT_FALSE(c->context().save().isError());
        }
        const auto aside = home.path() / "z.journal";
        if (copyFirst)
            std::filesystem::rename(records / "z.journal", aside);
        now += 10;
        const std::size_t toldBefore = notices.size();
        writeJournal("z.sync-conflict-20261228-101010-ABCDEFG.journal", { header, ahead });
        if (copyFirst) {
            importOn({ a.get(), b.get() });
            std::filesystem::rename(aside, records / "z.journal");
        }
        importAll();
        EXPECT_FALSE(told("The clock of Cart runs", toldBefore)) << "a copy names no clock";
        const double mm = cEdits ? 40.0 : 60.0;
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            ASSERT_TRUE(lens(*one, "shared"));
            EXPECT_DOUBLE_EQ(lens(*one, "shared")->real("mm"), mm) << "on " << name << ", at once";
        }
        expectEverywhereHoursLater(mm);
        expectNothingWaits();
    }
}

TEST_F(ClockCrew, AStampFromAheadReadAgainGivesWayToTheRestatementOfALaterEditMadeAfterTheSamePutRight)
{
    // Z's clock ran ahead and was put right, then set ahead again: following the stamps it gave before, it edited the
    // shared lens's focal length at +30 min and again at +33 min. Told of its lead, it stamps the later edit again
    // below both. B, two hours ahead, takes each line as it comes; a and c state b's lead, and b, set back, reads z's
    // journal again. The edit at +30 min, read again, came before the one at +33 min (both follow the same stamps of
    // z's): the restatement stands in for it too, and b keeps z's later value, as a and c do.
    ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
    const double start = now;
    const auto identity = identityOfTheSharedLens();
    const auto given = fmt::format("{:.6f}", start + 2400);
    const auto follows = fmt::format(R"(,"a":{{"mm":{}}})", given);
    writeJournal("z.journal",
        { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})",
            zsFocalLength("z", identity, 50, start + 1800, {}, follows),
            zsFocalLength("z", identity, 60, start + 1980, {}, follows),
            zsFocalLength(
                "z", identity, 60, start + 10, {}, fmt::format(R"({},"w":{{"mm":{:.6f}}})", follows, start + 1980)) });
    for (int round = 0; round < 2; ++round) {
        now += 10;
        importAll();
    }
    ASSERT_NO_FATAL_FAILURE(bKeepsZsLaterEditOnceSetBack(60.0));
    expectEverywhereHoursLater(60.0);
}

TEST_F(ClockCrew, StampsFollowingAnEarlierPutRightInACopyGiveWayToTheirRestatementBeforeAndAfterThisClockIsSetBack)
{
    // As above, z's clock put right once and set ahead again edits the focal length at +30 min and at +33 min, both
    // following the stamps it gave before, and stamps the later edit again below both. A sync engine's copy of z's
    // journal from before the restatement (with the first edit alone, or both) reaches b while b still runs ahead,
    // or once b, set back, has read z's journal again: what the copy holds is z's earlier word, and b keeps z's later
    // value, as a and c do.
    struct Case {
        const char* what;
        bool both; // The copy holds both edits from ahead.
        bool afterSetBack;
    };
    for (const auto& [what, both, afterSetBack] : std::vector<Case> {
             { "the first edit, b still ahead", false, false },
             { "both edits, b still ahead", true, false },
             { "the first edit, b set back", false, true },
             { "both edits, b set back", true, true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        const double start = now;
        const auto identity = identityOfTheSharedLens();
        const auto follows = fmt::format(R"(,"a":{{"mm":{:.6f}}})", start + 2400);
        const std::vector<std::string> older {
            R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})",
            zsFocalLength("z", identity, 50, start + 1800, {}, follows),
            zsFocalLength("z", identity, 60, start + 1980, {}, follows)
        };
        auto lines = older;
        lines.push_back(zsFocalLength(
            "z", identity, 60, start + 10, {}, fmt::format(R"({},"w":{{"mm":{:.6f}}})", follows, start + 1980)));
        writeJournal("z.journal", lines);
        for (int round = 0; round < 2; ++round) {
            now += 10;
            importAll();
        }
        const auto copy = std::vector<std::string>(older.begin(), older.end() - (both ? 0 : 1));
        if (!afterSetBack) {
            writeJournal("z.sync-conflict-20261228-101010-ABCDEFG.journal", copy);
            b->container->importMirroredChanges();
        }
        ASSERT_NO_FATAL_FAILURE(bKeepsZsLaterEditOnceSetBack(60.0));
        if (afterSetBack) {
            writeJournal("z.sync-conflict-20261228-101010-ABCDEFG.journal", copy);
            b->container->importMirroredChanges();
            EXPECT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 60.0) << "on b, the copy read";
        }
        expectEverywhereHoursLater(60.0);
    }
}

TEST_F(ClockCrew, ARestatementHeldForThisClockAheadStandsInForItsStampFromAheadOnceItsJournalIsReadAgain)
{
    // Z, its clock two hours ahead, sets the shared lens's focal length to 40 mm and then to 50 mm; b, its clock an
    // hour ahead, takes the first and holds the second, stamped past its clock. Set back by what a and c state of
    // it, b reads z's restatement of the later edit, stamped below both but still past b's clock, and holds it too;
    // then b reads z's journal again, for its own changes stamped again. The restatement read again names nothing it
    // stands in for, but what b held of it on first reading still does: once due it wins over the earlier edit b
    // took, and b holds 50 mm, as a and c do.
    ASSERT_NO_FATAL_FAILURE(startAnewSharingALens(3500));
    const double start = now;
    const auto identity = identityOfTheSharedLens();
    std::vector<std::string> lines { R"({"h":{"g":"00000000000000000000000000000001","m":"z","n":"Cart","b":0}})",
        zsFocalLength("z", identity, 40, start + 3450), zsFocalLength("z", identity, 50, start + 3600) };
    writeJournal("z.journal", lines);
    now += 10;
    importAll();
    ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 40.0) << "b takes the first edit and holds the second";
    test::addLens(b->context(), "b's", 50);
    ASSERT_FALSE(b->context().save().isError());
    now += 10;
    importAAndC();
    lines.push_back(
        zsFocalLength("z", identity, 50, start + 3000, {}, fmt::format(R"(,"w":{{"mm":{:.6f}}})", start + 3600)));
    writeJournal("z.journal", lines);
    now += 1800;
    b->container->importMirroredChanges();
    ASSERT_TRUE(told("This machine's clock runs"));
    now += 10;
    b->container->importMirroredChanges();
    expectEverywhereHoursLater(50.0);
}

TEST_F(ClockCrew, ADeletionStampedAgainWhileAnEditFromAheadKeepsTheObjectDeletesItEverywhereOnceThatEditGoesBelowIt)
{
    // B, its clock two hours ahead, deletes a lens; y, its clock ahead a little further, had edited the focal length
    // just before, unread by b, and its stamp lies past b's. B reads the edit and holds the lens again for it. B's
    // clock is then put right (by what a and c state of it, or by its user, who saves another lens) while the lens
    // stands, and b stamps its deletion again; y, put right too, stamps its edit again below b's restatement. The
    // deletion is the later word, in real time as by the stamps: b deletes the lens again, and so do a and c, which
    // hear of b's restatement as the deletion it is, not only as the stamp its record of the lens stood in for.
    for (const auto& [what, how] : waysToPutRight) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        const std::string identity = identityOf("a", "Lens");
        now += 100;
        const double deleted = now;
        b->context().deleteObject(lens(*b, "shared"));
        ASSERT_FALSE(b->context().save().isError());
        const double yStamp = deleted - 50 + bAhead + 250;
        writeJournal("y.journal", { yEdit(identity, 40, yStamp) });
        now = deleted + 300;
        b->container->importMirroredChanges();
        ASSERT_TRUE(lens(*b, "shared")) << "y's edit, stamped past b's deletion, keeps the lens on b";
        ASSERT_NO_FATAL_FAILURE(putBRight(how));
        b->container->importMirroredChanges();
        ASSERT_TRUE(lens(*b, "shared")) << "y's edit still lies past b's deletion stamped again";
        writeJournal("y.journal", { yEdit(identity, 40, yStamp), yEdit(identity, 40, deleted - 50, yStamp) });
        now += 1;
        importAll();
        now += 3 * 3600;
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, { b.get(), "b" }, { c.get(), "c" } })
            EXPECT_FALSE(lens(*one, "shared")) << "b's deletion stamped again deletes the lens on " << name;
    }
}

TEST_F(Crew, ADeletionStampedAgainBesideTheObjectItsEditFromAheadKeepsDeletesItOnceThatEditGoesBelowItWhateverTheOrder)
{
    // X deletes z's lens at 600, its clock ahead; y's edit, stamped at 650 from further ahead, keeps the lens on x.
    // Put right while the lens stands, x stamps its deletion again at 300, beside the lens, then writes the lens
    // whole; y stamps its edit again at 200. The deletion is the later word, on every machine, in whatever order the
    // lines are read.
    const LensLines lines { "00112233445566778899aabbccddee62", pf::nextChangeStamp() };
    const auto y = lines.mm("y", 40, 650), yStampsAgain = lines.mm("y", 40, 200, 650);
    const auto held = keptLensFields(lines.at(0)) + fmt::format(R"(,"mm":[{{"f":40.0}},{},"y"])", lines.at(650));
    const std::pair<std::string, std::string> xStampsAgain { "x.journal",
        fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{{}}},"w":{{"$deleted":{}}},"x":[{},"x"]}}]}})",
            lines.lensId, held, lines.at(600), lines.at(300)) };
    const std::pair<std::string, std::string> xWhole { "x.journal",
        fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{{}}},"w":{{"$deleted":{}}}}}]}})", lines.lensId, held,
            lines.at(600)) };
    expectEveryOrderHolds(home.path() / "orders", lines.made(),
        { lines.deletes("x", 600), y, xStampsAgain, xWhole, yStampsAgain }, std::nullopt);
}

TEST_F(Crew, AnEditMadeAfterItsMakersClockWasPutRightKeepsTheLensFromADeletionOverItsStampsFromAheadWhereverItIsRead)
{
    // A, its clock ahead, gave a stamp at 900; put right, it edits the lens at 600, following that stamp. D deletes
    // the lens at 500, over a's changes up to 900: a's edit is a new word, newer than the deletion, and keeps the lens.
    // C sends the edit on, saying what it follows, alone or after a's check of the lens at 550, made before a's clock
    // ran ahead, which follows nothing: the record's first change names no stamp it follows, its later one does.
    // Whether a's own journal is read, gone, or read after c's, every machine holds the lens with a's edit.
    const LensLines lines { "00112233445566778899aabbccddee63", pf::nextChangeStamp() };
    const auto aEdits = lines.mm("a", 50, 600, std::nullopt, 900);
    const std::pair<std::string, std::string> aChecks { "a.journal",
        fmt::format(R"({{"m":"a","r":[{{"g":"{}","e":"Lens","f":{{"checked":[true,{},"a"]}}}}]}})", lines.lensId,
            lines.at(550)) };
    const std::pair<std::string, std::string> cSendsOn { "c.journal",
        fmt::format(R"({{"m":"c","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":50.0}},{},"a"]}},"a":{{"mm":{}}}}}]}})",
            lines.lensId, lines.at(600), lines.at(900)) };
    const std::pair<std::string, std::string> cSendsOnCheckAndEdit { "c.journal",
        fmt::format(R"({{"m":"c","r":[{{"g":"{}","e":"Lens","f":{{"checked":[true,{},"a"],)"
                    R"("mm":[{{"f":50.0}},{},"a"]}},"a":{{"mm":{}}}}}]}})",
            lines.lensId, lines.at(550), lines.at(600), lines.at(900)) };
    const std::pair<std::string, std::string> dDeletes { "d.journal",
        fmt::format(R"({{"m":"d","r":[{{"g":"{}","e":"Lens","o":{{"$deleted":[{},"a"]}},"x":[{},"d"]}}]}})",
            lines.lensId, lines.at(900), lines.at(500)) };
    expectEachCaseHolds(home.path() / "orders", lines.made(),
        { { "a's journal gone", { cSendsOn, dDeletes }, 50 },
            { "a's journal read too", { cSendsOn, dDeletes, aEdits }, 50 },
            { "a's check sent on first, a's journal gone", { cSendsOnCheckAndEdit, dDeletes }, 50 },
            { "a's check sent on first, a's journal read too", { cSendsOnCheckAndEdit, dDeletes, aChecks, aEdits },
                50 } });
}

TEST_F(ClockCrew, AnEditFromAheadStampedAgainBelowADeletionFromAheadBringsTheLensBackOnceThatIsStampedAgainBelowIt)
{
    // B, its clock two hours ahead, edits the shared lens; z, its clock ahead by most of a minute, deletes the lens
    // just after, not having read the edit. B holds the lens for its edit, newer than the deletion; a and c delete it.
    // Set back once a and c state b's lead, b stamps its edit again below z's deletion, reads z's journal again and
    // deletes the lens too. Z, put right, then stamps its deletion again below b's restatement: the edit is the later
    // word, and b holds the lens again for its own edit as the others do.
    std::string identity;
    double start = 0;
    ASSERT_NO_FATAL_FAILURE(startAnewAndEditTheSharedLensOnB(identity, start));
    writeZsJournal({ zDeletes(identity, start + 50) });
    b->container->importMirroredChanges();
    ASSERT_TRUE(lens(*b, "shared")) << "b, still ahead, holds its edit over the deletion";
    ASSERT_NO_FATAL_FAILURE(putBRight(PutRight::byTheCrew));
    b->container->importMirroredChanges();
    ASSERT_TRUE(told("This machine's clock runs 2 h ahead"));
    now += 10;
    b->container->importMirroredChanges();
    ASSERT_FALSE(lens(*b, "shared")) << "b's edit stamped again lies below z's deletion";
    now += 10;
    writeZsJournal({ zDeletes(identity, start + 50), zDeletes(identity, start + 5, start + 50) });
    importAll();
    now += 3 * 3600;
    importAll();
    expectSharedLensAt50("b's edit");
}

TEST_F(ClockCrew, StampsFromAheadThatTheirWritersStoodInForSetNoClockOnOnceTheirJournalsAreReadAgain)
{
    // B, its clock two hours ahead, makes a lens; y and z, their clocks as far ahead, edit it and, put right, stamp
    // their edits again by the crew's time. B reads both journals whole: the stamps from ahead, which their writers
    // stood in for, bound nothing. B's user then puts b's clock right, and b reads the journals again: those stamps
    // still say nothing of b's clock, which stays as its user set it.
    test::addLens(b->context(), "b's", 35);
    ASSERT_FALSE(b->context().save().isError());
    const LensLines lines { identityOf("b", "Lens"), now + 1000 };
    for (const char* writer : { "y", "z" }) {
        const auto ahead = lines.mm(writer, 40, bAhead - 5), putRight = lines.mm(writer, 40, 3, bAhead - 5);
        writeJournal(ahead.first, { headerOf(writer), ahead.second, putRight.second });
    }
    now += 5;
    b->container->importMirroredChanges();
    now += 5;
    bAhead = 0;
    test::addLens(b->context(), "other", 50);
    ASSERT_FALSE(b->context().save().isError());
    for (int pass = 0; pass < 3; ++pass) {
        now += 10;
        b->container->importMirroredChanges();
    }
    lens(*b, "b's")->setValue("mm", 60.0);
    ASSERT_FALSE(b->context().save().isError());
    EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "b stamps by its clock as its user set it";
    EXPECT_FALSE(told("runs behind"));
}

TEST_F(ClockCrew, WhatLostByItsStampAloneToAChangeFromAheadWinsAgainEverywhereOnceThatIsStampedAgainBelowIt)
{
    // B, its clock two hours ahead, sets the shared lens's focal length (or deletes the lens); y, its clock most of a
    // minute ahead, does as much just after, and b keeps y's change beside its own, which beats it by its stamp alone.
    // Y's journal then goes, a and c having read it or not. B's clock is put right and b stamps its own change again,
    // below y's: y's is the later word, on every machine. Of the deletions, x then edits the lens, after b's deletion
    // stamped again but before y's, which still deletes it.
    struct Case {
        const char* what;
        bool deletes;
        bool othersReadY;
    };
    for (const auto& [what, deletes, othersReadY] : {
             Case { "edits, a and c reading y's", false, true },
             Case { "edits, y's read by b alone", false, false },
             Case { "deletions, a and c reading y's", true, true },
             Case { "deletions, y's read by b alone", true, false },
         })
        forEachWayToPutBRight(what, [&](PutRight putRight, const LensLines& lines) {
            if (deletes)
                b->context().deleteObject(lens(*b, "shared"));
            else
                lens(*b, "shared")->setValue("mm", 50.0);
            ASSERT_FALSE(b->context().save().isError());
            const auto y = deletes ? lines.deletes("y", 55) : lines.mm("y", 40, 55);
            writeJournal(y.first, { headerOf("y"), y.second });
            now += 5;
            b->container->importMirroredChanges();
            if (othersReadY)
                importAAndC();
            std::filesystem::remove(records / y.first);
            ASSERT_NO_FATAL_FAILURE(putBRightAndLetItRestate(putRight));
            ASSERT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "b's change is stamped again";
            if (deletes) {
                now += 14;
                const auto x = lines.mm("x", 50, 30);
                writeJournal(x.first, { headerOf("x"), x.second });
                now += 1;
                importAll();
                expectOnNoMachineHoursLater("shared");
                std::filesystem::remove(records / x.first);
            } else {
                expectEverywhereHoursLater(40.0);
            }
        });
}

TEST_F(ClockCrew, ALostEditThatWonAgainOverARestatedDeletionGivesTheObjectUpOnceItsMakerStampsItAgainBelowIt)
{
    // B, its clock two hours ahead, sets the shared lens's focal length, then deletes the lens; y, its clock nearly as
    // far ahead, had set the focal length before, stamped below b's edit, which b reads once the lens is gone (a and c
    // reading it too, or not). Two hours on b's clock is put right and b stamps its edit and its deletion again, below
    // y's edit, which keeps the lens. Y's clock is then put right and y stamps its edit again, below b's deletion
    // stamped again: the deletion is the later word, on every machine.
    forEachReadingOfYsEditAndWayToPutBRight([&](bool othersReadY, PutRight putRight, const LensLines& lines) {
        now += 5;
        b->context().deleteObject(lens(*b, "shared"));
        ASSERT_FALSE(b->context().save().isError());
        const auto y = lines.mm("y", 40, 7000);
        writeJournal(y.first, { headerOf("y"), y.second });
        now += 5;
        b->container->importMirroredChanges();
        if (othersReadY)
            importAAndC();
        now += 7200;
        ASSERT_NO_FATAL_FAILURE(putBRightAndLetItRestate(putRight));
        ASSERT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "b's deletion is stamped again";
        importAAndC();
        writeJournal(y.first, { headerOf("y"), y.second, lines.mm("y", 40, -100, 7000).second });
        now += 5;
        importAll();
        expectOnNoMachineHoursLater("shared");
    });
}

TEST_F(ClockCrew, AChangeStampedAgainOverAnothersRestatementItHadReadStaysTheLaterWordWhereverThatRestatementLies)
{
    // B, its clock two hours ahead, sets the shared lens's focal length; y, its clock nearly as far ahead, had set it
    // before, stamped below b's edit. Y's clock is put right and y stamps its edit again, a little past the true time
    // though within the bound, or past the bound (y's clock set back by less than it ran ahead), which b reads; then b
    // deletes the lens, or sets its focal length again. Once b's clock is put right and b stamps its change again, by
    // the crew's time, the change stays the later word over y's edit, whatever the names and wherever y's
    // restatement lies, and lies no further past the crew's time than the bound: no machine holds the lens, or every
    // machine holds b's focal length.
    struct Case {
        const char* what;
        bool deletes;
        double yRestatedAt;
    };
    for (const auto& [what, deletes, yRestatedAt] : {
             Case { "b deletes, y's restatement within the bound", true, 30 },
             Case { "b deletes, y's restatement past the bound", true, 90 },
             Case { "b edits, y's restatement within the bound", false, 30 },
             Case { "b edits, y's restatement past the bound", false, 90 },
         }) {
        SCOPED_TRACE(what);
        forEachReadingOfYsEditAndWayToPutBRight([&](bool othersReadY, PutRight putRight, const LensLines& lines) {
            const auto y = lines.mm("y", 40, 7000);
            writeJournal(y.first, { headerOf("y"), y.second });
            now += 5;
            b->container->importMirroredChanges();
            writeJournal(y.first, { headerOf("y"), y.second, lines.mm("y", 40, yRestatedAt, 7000).second });
            now += 5;
            b->container->importMirroredChanges();
            ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 50.0) << "b's edit, from ahead, still wins on b";
            now += 5;
            if (deletes)
                b->context().deleteObject(lens(*b, "shared"));
            else
                lens(*b, "shared")->setValue("mm", 60.0);
            ASSERT_FALSE(b->context().save().isError());
            if (othersReadY)
                importAAndC();
            ASSERT_NO_FATAL_FAILURE(putBRightAndLetItRestate(putRight));
            EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "b's change is stamped again";
            importAll();
            if (deletes)
                expectOnNoMachineHoursLater("shared");
            else
                expectEverywhereHoursLater(60.0);
        });
    }
}

TEST_F(ClockCrew, ADeletionStampedAgainOverAnothersDeletionFromAheadGoesByTheCrewsTime)
{
    // Y, its clock nearly two hours ahead, deletes the shared lens: b, its clock further ahead, takes the deletion,
    // which a and c hold for later. A's edit, made after it came, brings the lens back, and b deletes it again. Once
    // b's clock is put right and b stamps its deletion again, the deletion goes by the crew's time, made over y's
    // deletion alone, not stamped above it (where every reader would hold it for a clock ahead): no machine holds the
    // lens.
    for (const auto& [how, putRight] : waysToPutRight) {
        SCOPED_TRACE(how);
        ASSERT_NO_FATAL_FAILURE(startAnewSharingALens());
        const LensLines lines { identityOfTheSharedLens(), now + 1000 };
        const auto y = lines.deletes("y", 7000);
        writeJournal(y.first, { headerOf("y"), y.second });
        now += 5;
        importAll();
        ASSERT_FALSE(lens(*b, "shared")) << "b takes y's deletion";
        ASSERT_TRUE(lens(*a, "shared")) << "a holds it for later";
        lens(*a, "shared")->setValue("mm", 70.0);
        ASSERT_FALSE(a->context().save().isError());
        now += 5;
        b->container->importMirroredChanges();
        ASSERT_TRUE(lens(*b, "shared")) << "a's edit over y's deletion brings the lens back on b";
        now += 5;
        b->context().deleteObject(lens(*b, "shared"));
        ASSERT_FALSE(b->context().save().isError());
        ASSERT_NO_FATAL_FAILURE(putBRightAndLetItRestate(putRight));
        EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "b's deletion is stamped again";
        importAll();
        expectOnNoMachineHoursLater("shared");
    }
}

TEST_F(ClockCrew, AChangeStampedAgainOverChangesFromAheadWhoseMakersItDoesNotKeepGoesByTheCrewsTime)
{
    // Y, its clock nearly two hours ahead, sets the shared lens's focal length (or seventeen machines do, their
    // clocks ahead by as much or up to half an hour less, no two by the same): b, its clock further ahead, takes it,
    // which a and c hold for later, and b sets the focal length over it, or deletes the lens. B keeps the makers of
    // sixteen of the changes its own stays above, or of none where its row is kept as an earlier build kept it, or
    // where its edit, beaten by x's from further ahead by its stamp alone, wins back over x's restatement. Once
    // b's clock is put right and b stamps its change again, the change goes by the crew's time, as over changes whose
    // makers it keeps, and stays the later word: nobody tells b's clock runs ahead, and no machine holds the lens, or
    // every machine holds b's focal length.
    struct Case {
        const char* what;
        bool deletes;
        int makers;
        bool earlierBuild;
        bool wonBack = false;
    };
    for (const auto& [what, deletes, makers, earlierBuild, wonBack] : {
             Case { "b edits, over seventeen machines' changes", false, 17, false },
             Case { "b edits, its row kept as an earlier build kept it", false, 1, true },
             Case { "b deletes, its row kept as an earlier build kept it", true, 1, true },
             Case { "b edits, its edit winning back over x's restatement", false, 1, false, true },
         })
        forEachWayToPutBRight(what, [&](PutRight putRight, const LensLines& lines) {
            for (int maker = 0; maker < makers; ++maker) {
                const auto name = makers == 1 ? std::string("y") : fmt::format("y{:02}", maker);
                const auto edit = lines.mm(name, 40 + maker, 7000 - 100 * (makers - 1 - maker));
                writeJournal(edit.first, { headerOf(name), edit.second });
            }
            now += 5;
            b->container->importMirroredChanges();
            ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 40 + makers - 1) << "b takes the newest, within its bound";
            importAAndC();
            ASSERT_DOUBLE_EQ(lens(*a, "shared")->real("mm"), 35.0) << "a holds them for later";
            now += 5;
            if (deletes)
                b->context().deleteObject(lens(*b, "shared"));
            else
                lens(*b, "shared")->setValue("mm", 50.0);
            ASSERT_FALSE(b->context().save().isError());
            if (wonBack) {
                const auto x = lines.mm("x", 60, 7240);
                writeJournal(x.first, { headerOf("x"), x.second });
                now += 5;
                b->container->importMirroredChanges();
                ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 60.0) << "x's edit wins on b by its stamp alone";
                writeJournal(x.first, { headerOf("x"), x.second, lines.mm("x", 60, -100, 7240).second });
                now += 5;
                b->container->importMirroredChanges();
                ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 50.0) << "b's edit wins back over x's restatement";
            }
            if (earlierBuild) {
                b.reset();
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open((home.path() / "b.sqlite").c_str(), &db), SQLITE_OK);
                EXPECT_EQ(sqlite3_exec(db, "UPDATE orv_mirror_field SET aboveOthers = NULL", nullptr, nullptr, nullptr),
                    SQLITE_OK)
                    << sqlite3_errmsg(db);
                sqlite3_close(db);
                b = machine("b", [this] { return now + bAhead; });
            }
            ASSERT_NO_FATAL_FAILURE(putBRightAndLetItRestate(putRight));
            EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "b's change is stamped again";
            const auto restated = notices.size();
            importAll();
            EXPECT_FALSE(told("The clock of " + hostNameForTest() + " runs", restated))
                << "a or c is told b's clock runs ahead, once it is put right";
            if (deletes)
                expectOnNoMachineHoursLater("shared");
            else
                expectEverywhereHoursLater(50.0);
        });
}

TEST_F(ClockCrew, ADeletionStampedAgainOverAChangeItHeldStaysTheLaterWordOnEveryMachine)
{
    // Y, its clock two and a half hours ahead, sets the shared lens's focal length (in its own journal, or z's journal
    // names the change as y's): every machine holds it for later, b too, its clock two hours ahead, and b deletes the
    // lens over it. Once b's clock is put right and b stamps its deletion again by the crew's time, the deletion is
    // still the later word over y's change, whether that comes due or y, put right too, stamps it again: no machine
    // holds the lens.
    struct Case {
        const char* what;
        bool namedByZ;
        bool yRestates;
    };
    for (const auto& [what, namedByZ, yRestates] : {
             Case { "y's change in its journal, coming due", false, false },
             Case { "y's change in its journal, stamped again", false, true },
             Case { "y's change named by z, coming due", true, false },
             Case { "y's change named by z, stamped again", true, true },
         })
        forEachWayToPutBRight(what, [&](PutRight putRight, const LensLines& lines) {
            const auto y = lines.mm("y", 40, 9000);
            const auto writer = namedByZ ? std::string("z") : std::string("y");
            auto line = y.second;
            if (namedByZ)
                line.replace(line.find(R"("m":"y")"), 7, R"("m":"z")");
            writeJournal(writer + ".journal", { headerOf(writer), line });
            now += 5;
            importAll();
            ASSERT_DOUBLE_EQ(lens(*b, "shared")->real("mm"), 35.0) << "b holds y's change for later";
            now += 5;
            b->context().deleteObject(lens(*b, "shared"));
            ASSERT_FALSE(b->context().save().isError());
            ASSERT_NO_FATAL_FAILURE(putBRightAndLetItRestate(putRight));
            EXPECT_LE(newestOwnStamp("b"), now + store::mirrorDriftBound) << "b's deletion is stamped again";
            importAll();
            if (yRestates) {
                now += 10;
                std::vector<std::string> ys { headerOf("y"), lines.mm("y", 40, 30, 9000).second };
                if (!namedByZ)
                    ys.insert(ys.begin() + 1, line);
                writeJournal("y.journal", ys);
                importAll();
            }
            expectOnNoMachineHoursLater("shared");
        });
}

TEST_F(Crew, ADeletionStampedAgainOverAnObjectFromAheadStandsOverEachFieldItsMakerStampsAgainWhateverTheOrder)
{
    // Z, its clock ahead, makes a lens, each field at a stamp of its own; x, its clock further ahead, reads it and
    // deletes it. Put right, x stamps its deletion again by the crew's time, below z's stamps, made over the newest of
    // them alone, and z, put right too, stamps the lens again above x's restatement. The deletion came after every
    // field z made, not only after the newest: z's restatement is its earlier word, and no machine holds the lens,
    // whatever order it reads the lines in.
    const LensLines lines { "00112233445566778899aabbccddee72", pf::nextChangeStamp() };
    auto at = [&](double seconds) { return lines.at(seconds); };
    auto fieldsAt = [&](double seconds) {
        return field("series", R"("Kept")", at(seconds)) + "," + field("mm", R"({"f":35.0})", at(seconds + 1)) + ","
            + field("checked", "false", at(seconds + 2));
    };
    const auto made = line(record(lines.lensId, "Lens", fieldsAt(700)));
    const auto xStampsAgain = std::pair { std::string("x.journal"),
        fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{{}}},"o":{{"$deleted":[{},"=z"]}},)"
                    R"("w":{{"$deleted":{}}},"x":[{},"x"]}}]}})",
            lines.lensId, fieldsAt(700), at(702), at(900), at(300)) };
    const auto zStampsAgain = std::pair { std::string("z.journal"),
        fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{{}}},"t":[],)"
                    R"("w":{{"series":{},"mm":{},"checked":{}}}}}]}})",
            lines.lensId, fieldsAt(400), at(700), at(701), at(702)) };
    expectEveryOrderHolds(
        home.path() / "orders", made, { lines.deletes("x", 900), xStampsAgain, zStampsAgain }, std::nullopt);
}

TEST_F(Crew, ADeletionMadeOverAnothersDeletionStandsForItOnceStampedAgainBelowAnEditThatOneIsNewerThanWhateverTheOrder)
{
    // Y deletes a lens z made, not having read e's edit of its focal length, stamped below the deletion; x reads y's
    // deletion and deletes the lens too, made over y's deletion alone (or over y's changes up to it), and, its clock
    // set behind since, stamps its deletion again below e's edit. X's deletion came after y's and stands for it: e's
    // edit, older than y's deletion and not made over it, gives way to x's deletion wherever that is stamped now, and
    // no machine holds the lens, whatever order it reads the lines in, whether x's first stamp is read or only the
    // restatement. An edit newer than both deletions keeps the lens from either, on every machine.
    const std::string y = "11111111111111111111111111111111", x = "22222222222222222222222222222222",
                      e = "33333333333333333333333333333333";
    const LensLines lines { "00112233445566778899aabbccddee73", pf::nextChangeStamp() };
    auto at = [&](double seconds) { return lines.at(seconds); };
    auto xDeletesAt = [&](double seconds, std::optional<double> replaces, const std::string& overY = "=") {
        return std::pair { x + ".journal",
            fmt::format(
                R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens","o":{{"$deleted":[{2},"{3}{4}"]}},{5}"x":[{6},"{0}"]}}]}})",
                x, lines.lensId, at(400), overY, y,
                replaces ? fmt::format(R"("w":{{"$deleted":{}}},)", at(*replaces)) : std::string(), at(seconds)) };
    };
    const auto yDeletes = lines.deletes(y, 400), xDeletes = xDeletesAt(900, {}), xAgain = xDeletesAt(100, 900.0);
    expectEachCaseHolds(home.path() / "cases", lines.made(),
        {
            { "x's deletion as made", { yDeletes, xDeletes, lines.mm(e, 40, 300) }, std::nullopt },
            { "x's deletion, then stamped again below e's edit", { yDeletes, xDeletes, xAgain, lines.mm(e, 40, 300) },
                std::nullopt },
            { "x's deletion stamped again alone", { yDeletes, xAgain, lines.mm(e, 40, 300) }, std::nullopt },
            { "x's deletion over y's changes up to y's, stamped again",
                { yDeletes, xDeletesAt(900, {}, ""), xDeletesAt(100, 900.0, ""), lines.mm(e, 40, 300) }, std::nullopt },
            { "e's edit newer than both", { yDeletes, xDeletes, xAgain, lines.mm(e, 40, 500) }, 40.0 },
            { "e's edit newer than both, x's restatement alone", { yDeletes, xAgain, lines.mm(e, 40, 500) }, 40.0 },
        });
}

TEST_F(Crew, AnEditItsDeletersClockMadeAfterItsDeletionStampedAgainBelowWhatThatWasMadeOverKeepsTheObject)
{
    // Every clock right, y makes a lens, each field at a stamp of its own, and x deletes it, made over the newest of
    // y's fields; e, not having read the deletion, sets its focal length over y's, which brings the lens back. X's user
    // sets its clock hours behind: x stamps its deletion again, far below y's making, with the lens as it holds it
    // (e's edit read), and sets the focal length over e's edit, naming its clock's newest stamp from before the setting
    // back as what the edit follows. The deletion stands for y's fields, which x's edit is stamped below, but x made
    // the edit after the deletion, by its own order: every machine holds the lens, of x's focal length, however it
    // reads the lines, a line a pass or all that came after y's making in one pass (as one away meanwhile reads them).
    const std::string y = "11111111111111111111111111111111", x = "22222222222222222222222222222222",
                      e = "33333333333333333333333333333333";
    const LensLines lines { "00112233445566778899aabbccddee74", pf::nextChangeStamp() };
    auto at = [&](double seconds) { return lines.at(seconds); };
    auto fieldsWith = [&](const std::string& mm) {
        return fmt::format(R"("checked":[false,{0},"{1}"],"mm":{2},"series":["Kept",{3},"{1}"])", at(2), y, mm, at(1));
    };
    auto focal = [&](double value, double seconds, const std::string& by) {
        return fmt::format(R"([{{"f":{:.1f}}},{},"{}"])", value, at(seconds), by);
    };
    const auto deletedOverY = fmt::format(R"("$deleted":[{},"{}"])", at(2), y);
    const auto standsForY = fmt::format(R"("$deleted":{{"={0}":{1},"[{0}":{2},"]{0}":{1}}})", y, at(2), at(1));
    const auto yMakes = fmt::format(R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens","f":{{{2}}},"t":[]}}]}})", y,
        lines.lensId, fieldsWith(focal(35, 0, y)));
    const auto eEdits = fmt::format(R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens","f":{{{2}}},"o":{{"mm":[{3},"{4}"]}},)"
                                    R"("t":[]}}]}})",
        e, lines.lensId, fieldsWith(focal(40, 500, e)), at(0), y);
    const auto xDeletes = fmt::format(R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens","o":{{{2}}},"x":[{3},"{0}"]}}]}})", x,
        lines.lensId, deletedOverY, at(300));
    auto xAgain = [&](bool stamped) {
        return fmt::format(R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens","f":{{{2}}},"o":{{{3},"mm":[{4},"{5}"]}},)"
                           R"("v":{{{6}}},"w":{{"$deleted":{7}}}{8}}}]}})",
            x, lines.lensId, fieldsWith(focal(40, 500, e)), deletedOverY, at(0), y, standsForY, at(300),
            stamped ? fmt::format(R"(,"x":[{},"{}"])", at(-58000), x) : std::string());
    };
    const auto xEdits = fmt::format(R"({{"m":"{0}","r":[{{"a":{{"mm":{1}}},"g":"{2}","e":"Lens","f":{{{3}}},)"
                                    R"("o":{{{4},"mm":[{5},"={6}"]}},"t":[],"v":{{{7},"mm":{{"{8}":{9},"{6}":{5}}}}},)"
                                    R"("w":{{"$deleted":{10}}}}}]}})",
        x, at(700), lines.lensId, fieldsWith(focal(55, -54000, x)), deletedOverY, at(500), e, standsForY, y, at(0),
        at(300));
    const std::vector<std::pair<std::string, std::string>> written { { e + ".journal", eEdits },
        { x + ".journal", xDeletes }, { x + ".journal", xAgain(true) }, { x + ".journal", xAgain(false) },
        { x + ".journal", xEdits } };
    // Each order a line a pass after y's making, and all the rest in one pass after it (as a machine reads what
    // came while it was away), or after e's edit.
    auto [reads, named] = readsInEveryOrder(yMakes, written, y + ".journal");
    const Folder made = reads.front().folders.front(), all = reads.back().folders.back();
    const Folder edited { { y + ".journal", { yMakes } }, { e + ".journal", { eEdits } } };
    for (bool startedAgain : { false, true }) {
        reads.push_back({ { made, all }, startedAgain });
        named.push_back(std::string("the rest in one pass") + (startedAgain ? ", started again" : ""));
        reads.push_back({ { edited, all }, startedAgain });
        named.push_back(std::string("e's edit, then x's lines in one pass") + (startedAgain ? ", started again" : ""));
    }
    expectEachReadHolds(home.path() / "orders", reads, named, 55.0);
}

TEST_F(Crew, AnEditItsDeleterMadeAfterItsClockWasSetBackKeepsTheObjectFromThatDeletionThoughStampedBelowIt)
{
    // Y deletes a lens z made, and x deletes it too, stamped above y's deletion; e, having read neither, sets its
    // focal length, newer than both, which keeps the lens (x's deletion standing, y's kept beside it). Y's user sets
    // its clock hours behind; y sets the focal length over e's edit and over x's deletion alone, stamped far below
    // its own deletion, naming as what it follows its clock's newest stamp from before the setting back (its deletion,
    // or a later one). Y made the edit after its deletion, by its own order: y's deletion keeps nothing from it, and
    // every machine holds the lens, of y's focal length, whatever order it reads the lines in.
    const std::string y = "11111111111111111111111111111111", x = "22222222222222222222222222222222",
                      e = "33333333333333333333333333333333";
    const LensLines lines { "00112233445566778899aabbccddee75", pf::nextChangeStamp() };
    auto at = [&](double seconds) { return lines.at(seconds); };
    auto yEdits = [&](double follows) {
        return std::pair { y + ".journal",
            fmt::format(R"({{"m":"{0}","r":[{{"a":{{"mm":{1}}},"g":"{2}","e":"Lens","f":{{"mm":[{{"f":55.0}},{3},)"
                        R"("{0}"]}},"o":{{"mm":[{4},"={5}"]}},)"
                        R"("v":{{"mm":{{"{5}":{4},"={6}":{7},"z":{8}}}}}}}]}})",
                y, at(follows), lines.lensId, at(-30000), at(950), e, x, at(900), at(0)) };
    };
    const auto yDeletes = lines.deletes(y, 850), xDeletes = lines.deletes(x, 900), eEdits = lines.mm(e, 40, 950);
    expectEachCaseHolds(home.path() / "cases", lines.made(),
        {
            { "e's edit alone", { yDeletes, xDeletes, eEdits }, 40.0 },
            { "y's edit following its deletion", { yDeletes, xDeletes, eEdits, yEdits(850) }, 55.0 },
            { "y's edit following a stamp past its deletion", { yDeletes, xDeletes, eEdits, yEdits(1000) }, 55.0 },
        });
}

TEST_F(ClockCrew, ADeletionBelowTheLensItWasMadeOverForAClockSetBehindStandsOverEachFieldOnEveryMachine)
{
    // A makes a lens, each field at a stamp of its own, which every machine reads (or b makes it, and a's later edit
    // of its focal length wins over b's by its stamp alone), and b deletes it. B's user sets its clock five hours
    // behind, after the deletion or before it: b stamps its deletion (again) by its clock, below a's stamps, which
    // lie past it, made over the newest of them alone, and, where b made the lens, below its own focal length that
    // lost to a's. The deletion came after every field it was made over, not only after the newest, and after b's
    // own: no machine holds the lens, whether a and c read the deletion before it was stamped again or only after.
    struct Case {
        const char* what;
        bool bMakes;
        bool setBehindFirst;
        bool othersReadTheDeletion;
    };
    for (const auto& [what, bMakes, setBehindFirst, othersReadTheDeletion] : {
             Case { "a's lens, deleted, read, and stamped again", false, false, true },
             Case { "a's lens, deleted and stamped again before it is read", false, false, false },
             Case { "a's lens, deleted by the clock set behind", false, true, false },
             Case { "b's lens a edited, deleted by the clock set behind", true, true, false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnew(0));
        ASSERT_FALSE(shareLens(bMakes ? *b : *a, bMakes ? "b" : "a", "doomed").empty());
        if (bMakes) {
            lens(*a, "doomed")->setValue("mm", 50.0);
            ASSERT_FALSE(a->context().save().isError());
            now += 1;
            importAll();
            ASSERT_DOUBLE_EQ(lens(*b, "doomed")->real("mm"), 50.0) << "a's edit wins on b by its stamp alone";
        }
        now += 60;
        auto setBBehind = [&] {
            bAhead = -5 * 3600.0;
            test::addLens(b->context(), "other", 50);
            ASSERT_FALSE(b->context().save().isError());
            now += 1;
            b->container->importMirroredChanges();
        };
        if (setBehindFirst) {
            ASSERT_NO_FATAL_FAILURE(setBBehind());
        }
        b->context().deleteObject(lens(*b, "doomed"));
        ASSERT_FALSE(b->context().save().isError());
        now += 10;
        if (othersReadTheDeletion) {
            importAAndC();
            ASSERT_FALSE(lens(*a, "doomed") || lens(*c, "doomed"));
        }
        if (!setBehindFirst) {
            ASSERT_NO_FATAL_FAILURE(setBBehind());
        }
        ASSERT_LT(newestOwnStamp("b"), now - 3600) << "b stamps by its clock";
        importAll();
        expectOnNoMachineHoursLater("doomed");
    }
}

/// Every clock right, c makes a lens, which every machine reads. Y edits it and deletes it, its journal away; b sets
/// its focal length to 40 mm, and a, not having read that, to 50 mm a minute later, which wins on b by its stamp alone
/// (b's edit kept beside it); b reads a's edit and deletes the lens. B's user sets its clock five hours behind: b
/// stamps its deletion again by its clock, below y's stamps, made over a's edit alone.
struct ClockCrewWithAThirdsOlderDeletion : ClockCrew {
    struct Case {
        const char* what;
        bool yEditsTheFocalLength; // Else y marks the lens checked.
        bool distanceKnown; // B knows how far its clock was set back (it has the clock of its machine's start).
    };
    static constexpr Case cases[] = {
        { "y marks it checked", false, false },
        { "y sets its focal length", true, false },
        { "y marks it checked, b set back by a distance it knows", false, true },
        { "y sets its focal length, b set back by a distance it knows", true, true },
    };
    /// The crew as above, y's journal read by a and c before b's clock is set behind (`yReadFirst`) or only after b
    /// stamped its deletion again: no machine holds the lens once all is read, nor hours later.
    void expectTheLensGoneOnceAllIsRead(const Case& which, bool yReadFirst)
    {
        ASSERT_NO_FATAL_FAILURE(startAnew(0));
        if (which.distanceKnown) {
            b.reset();
            b = machine(
                "b", [this] { return now + bAhead; }, [this] { return now - 1797990000; });
        }
        auto identity = shareLens(*c, "c", "doomed");
        ASSERT_FALSE(identity.empty());
        const double yEdits = now + 600, yDeletes = now + 1200;
        now += 1260;
        const std::string edit = which.yEditsTheFocalLength
            ? yEdit(identity, 28, yEdits)
            : fmt::format(
                R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"checked":[true,{:.6f},"y"]}}}}]}})", identity, yEdits);
        const std::vector<std::string> ys { headerOf("y"), edit,
            fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","x":[{:.6f},"y"]}}]}})", identity, yDeletes) };
        lens(*b, "doomed")->setValue("mm", 40.0);
        ASSERT_FALSE(b->context().save().isError());
        now += 60;
        lens(*a, "doomed")->setValue("mm", 50.0);
        ASSERT_FALSE(a->context().save().isError());
        now += 1;
        importOn({ a.get(), b.get() });
        ASSERT_DOUBLE_EQ(lens(*b, "doomed")->real("mm"), 50.0) << "a's edit wins on b by its stamp alone";
        now += 60;
        b->context().deleteObject(lens(*b, "doomed"));
        ASSERT_FALSE(b->context().save().isError());
        now += 10;
        importAAndC();
        ASSERT_FALSE(lens(*a, "doomed") || lens(*c, "doomed"));
        if (yReadFirst) {
            writeJournal("y.journal", ys);
            importAAndC();
        }
        now += 200;
        bAhead = -5 * 3600.0;
        test::addLens(b->context(), "other", 50);
        ASSERT_FALSE(b->context().save().isError());
        ASSERT_LT(newestOwnStamp("b"), now - 3600) << "b stamps by its clock";
        now += 30;
        importAAndC();
        if (!yReadFirst)
            writeJournal("y.journal", ys);
        importAll();
        for (auto [one, name] : { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } })
            EXPECT_EQ(lens(*one, "doomed"), nullptr) << "on " << name << ", once all is read";
        expectOnNoMachineHoursLater("doomed");
    }
};

TEST_F(
    ClockCrewWithAThirdsOlderDeletion, ADeletionStampedAgainForAClockSetBehindStandsOverItAndTheEditItsMakerMadeBefore)
{
    // A and c read y's journal before b's clock is set behind. B's deletion came after every change of the lens: y's
    // edit came before y's own deletion, a's edit before b's deletion, and b's edit kept beside a's is b's earlier
    // word (its record stamping its deletion again names that stamp replaced, as a's record sent on before a read it
    // does not): no machine holds the lens, whichever field y edited, and whether b knows how far it was set back.
    for (const auto& which : cases) {
        SCOPED_TRACE(which.what);
        expectTheLensGoneOnceAllIsRead(which, true);
    }
}

TEST_F(ClockCrewWithAThirdsOlderDeletion,
    ADeletionStampedAgainForAClockSetBehindStandsOverItAndTheEditItsMakerMadeBeforeThoughReadAfter)
{
    // As above, but a and c read y's journal only after b stamped its deletion again. The restatement was made over
    // a's edit, stamped by a right clock after both of y's changes: y's edit, stamped above the restatement, gives way
    // to it all the same, and brings the lens back nowhere. These machines are named by one letter, not by 32 hex
    // digits as this build names machines: their names change nothing of what the mirror decides.
    for (const auto& which : cases) {
        SCOPED_TRACE(which.what);
        expectTheLensGoneOnceAllIsRead(which, false);
    }
}

TEST_F(Crew, ADeletionStampedAgainBelowAThirdsOlderChangesStandsOverThemWhateverTheOrderHoweverTheMachinesAreNamed)
{
    // X sets a lens's focal length at 260 and v at 320, which wins by its stamp alone; x, having read v's edit,
    // deletes the lens at 382, made over it; set hours behind, x stamps its deletion again far below, made over v's
    // edit still, its record naming its own edit's stamp among those it stands in for. Y, away, had marked the lens
    // checked at 100 and deleted it at 200. Every change of the lens came before x's deletion: no machine holds it,
    // whatever order it reads the lines in, whether it reads x's deletion before its restatement or only the
    // restatement, and whatever the machines are named (a name of 32 hex digits, as this build gives, or any other a
    // journal gives its writer).
    const LensLines lines { "00112233445566778899aabbccddeec7", pf::nextChangeStamp() };
    struct Names {
        const char* what;
        std::string v, x, y;
    };
    for (const auto& [what, v, x, y] : {
             Names { "names the mirror makes", "44444444444444444444444444444444", "55555555555555555555555555555555",
                 "66666666666666666666666666666666" },
             Names { "names of one letter", "v", "x", "y" },
         }) {
        SCOPED_TRACE(what);
        // X's deletion is made over v's edit and z's making; stamped again far below, over each of them alone, as x
        // writes it.
        auto xDeletes = [&](double seconds, std::optional<double> replaces) {
            const std::string alsoOver = replaces
                ? fmt::format(R"("={0}":{1},"=z":{2},"[z":{2},"]z":{2},"z":{2})", v, lines.at(320), lines.at(0))
                : fmt::format(R"("z":{})", lines.at(0));
            return std::pair { x + ".journal",
                fmt::format(R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens","o":{{"$deleted":[{2},"{3}"]}},)"
                            R"("v":{{"$deleted":{{{4}}}}},{5}"x":[{6},"{0}"]}}]}})",
                    x, lines.lensId, lines.at(320), v, alsoOver,
                    replaces ? fmt::format(R"("w":{{"$deleted":{},"mm":{}}},)", lines.at(*replaces), lines.at(260))
                             : std::string(),
                    lines.at(seconds)) };
        };
        const std::pair<std::string, std::string> yChecks { y + ".journal",
            fmt::format(R"({{"m":"{0}","r":[{{"g":"{1}","e":"Lens","f":{{"checked":[true,{2},"{0}"]}}}}]}})", y,
                lines.lensId, lines.at(100)) };
        expectEachCaseHolds(home.path() / (v.size() == 1 ? "short" : "made"), lines.made(),
            {
                { "x's deletion and its restatement",
                    { lines.mm(v, 50, 320), lines.mm(x, 40, 260), xDeletes(382, {}), xDeletes(-17000, 382.0), yChecks,
                        lines.deletes(y, 200) },
                    std::nullopt },
                { "x's restatement alone",
                    { lines.mm(v, 50, 320), lines.mm(x, 40, 260), xDeletes(-17000, 382.0), yChecks,
                        lines.deletes(y, 200) },
                    std::nullopt },
            });
    }
}

TEST_F(Crew, AChangeSentOnBesideADeletionFromAheadBringsTheObjectBackOverAnOlderDeletionWhateverTheOrder)
{
    // Y, its clock right, deletes z's lens at 300; x, its clock hours ahead, deletes it at 5000, and v, its clock
    // ahead too, having read neither, sets its focal length at 3000. Put right, v stamps its edit again at 700 and
    // sends on x's deletion, which it has read, beside it; x, put right too, stamps its deletion again at 650, below
    // v's restatement. The edit came after both deletions: every machine holds the lens at 50 mm, whatever order it
    // reads the lines in. One that holds y's deletion when it reads v's restatement judges v's edit against that one,
    // as x's deletion from ahead waits: it brings the lens back, though older than the deletion waiting.
    const LensLines lines { "00112233445566778899aabbccddee91", pf::nextChangeStamp() };
    const auto vFields = field("series", R"("Kept")", lines.at(0)) + ","
        + fmt::format(R"("mm":[{{"f":50.0}},{},"v"])", lines.at(700)) + "," + field("checked", "false", lines.at(0));
    const std::pair<std::string, std::string> vStampsAgain { "v.journal",
        fmt::format(R"({{"m":"v","r":[{{"g":"{}","e":"Lens","f":{{{}}},"t":[],"w":{{"mm":{}}},"x":[{},"x"]}}]}})",
            lines.lensId, vFields, lines.at(3000), lines.at(5000)) };
    expectEveryOrderHolds(home.path() / "orders", lines.made(),
        { lines.deletes("y", 300), lines.deletes("x", 5000), lines.deletes("x", 650, 5000), lines.mm("v", 50, 3000),
            vStampsAgain },
        50);
}

TEST_F(Crew, AnEditMadeOnceTheClockIsPutRightOverAChangeADeletionWasMadeOverOutlivesTheDeletionWhateverTheOrder)
{
    // X, its clock hours ahead, sets z's lens's focal length at 3000; y, its clock right, deletes the lens at 300,
    // made over that change alone, held where y read it. Put right, x stamps its change again at 400, then sets the
    // focal length to 50 mm at 460, an edit made over that change following its stamp. The deletion was made over the
    // change and its restatement, not over the edit, which came after it: every machine holds the lens at 50 mm,
    // whatever order it reads the lines in, whether x's lines tell its own edits from what it sends on or not.
    const LensLines lines { "00112233445566778899aabbccddee92", pf::nextChangeStamp() };
    const std::pair<std::string, std::string> yDeletes { "y.journal",
        fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","o":{{"$deleted":[{},"=x"]}},)"
                    R"("v":{{"$deleted":{{"x":{}}}}},"x":[{},"y"]}}]}})",
            lines.lensId, lines.at(3000), lines.at(3000), lines.at(300)) };
    for (const std::string own : { R"(,"t":[])", "" }) {
        SCOPED_TRACE(own.empty() ? "x's lines telling nothing of its own edits" : "x's lines telling its own edits");
        auto xLine = [&](double mm, double seconds, const std::string& follows) {
            return std::pair { std::string("x.journal"),
                fmt::format(R"({{"m":"x","r":[{{{}"g":"{}","e":"Lens","f":{{"mm":[{{"f":{:.1f}}},{},"x"]}}{},)"
                            R"("w":{{"mm":{}}}}}]}})",
                    follows, lines.lensId, mm, lines.at(seconds), own, lines.at(3000)) };
        };
        const auto followsAhead = fmt::format(R"("a":{{"mm":{}}},)", lines.at(3000));
        expectEveryOrderHolds(home.path() / (own.empty() ? "untold" : "told"), lines.made(),
            { yDeletes, lines.mm("x", 70, 3000), xLine(70, 400, {}), xLine(50, 460, followsAhead) }, 50);
    }
}

TEST_F(Crew, OneDeletionReadInTwoJournalsKeepsWhatEachSaysItWasMadeOverWhateverTheOrder)
{
    // X deletes z's lens at 200, made over q's changes up to 300 (q's edit, held where x read it); y sends the same
    // deletion on, made over r's up to 250 as y holds it. Each line names part of what the deletion was made over:
    // a machine keeps both, so neither q's edit at 300 nor r's at 250 keeps the lens anywhere, whatever order it
    // reads the lines in. Taking each line's word in place of the other's, two machines sending the deletion on
    // would each take back what the other gave up, and answer each other without end.
    const LensLines lines { "00112233445566778899aabbccddee93", pf::nextChangeStamp() };
    auto deletion = [&](const std::string& writer, double overUpTo, const std::string& over) {
        return std::pair { writer + ".journal",
            fmt::format(R"({{"m":"{}","r":[{{"g":"{}","e":"Lens","o":{{"$deleted":[{},"{}"]}},"x":[{},"x"]}}]}})",
                writer, lines.lensId, lines.at(overUpTo), over, lines.at(200)) };
    };
    const auto xDeletes = deletion("x", 300, "q"), ySendsOn = deletion("y", 250, "r");
    expectEachCaseHolds(home.path(), lines.made(),
        { { "q's edit, which x's line names", { xDeletes, ySendsOn, lines.mm("q", 50, 300) }, std::nullopt },
            { "r's edit, which y's line names", { xDeletes, ySendsOn, lines.mm("r", 50, 250) }, std::nullopt } });
}

TEST_F(ClockCrew, AChangeHeldWithAnothersDeletionGivesWayToItsMakersLaterRestatementWhateverTheOrder)
{
    // X, its clock two hours ahead, makes a lens; y, an hour ahead, deletes it over x's focal length, not having read
    // x's series, stamped later. Told of its lead, x stamps both again an hour ahead still, sends y's deletion on with
    // the lens as it then held it, and stamps the whole lens again by the crew's time; y, put right, stamps its
    // deletion again after that. X's first restatement, carried with y's deletion in x's journal and held there for
    // its clock, is x's earlier word: once due it brings no lens back over the deletion, whatever order a machine read
    // the lines in.
    const LensLines lines { "00112233445566778899aabbccddee91", now };
    auto at = [&](double seconds) { return lines.at(seconds); };
    const double made = 1000 + 3400, edited = 1000 + 7300, named = 1000 + 7400, deleted = 1000 + 3600;
    auto lens = [&](double seriesAt, double mmAt, double checkedAt, const std::string& extra) {
        return std::pair { std::string("x.journal"),
            fmt::format(R"({{"m":"x","r":[{{"c":[{},"x"],"g":"{}","e":"Lens","f":{{"series":["Kept",{},"x"],)"
                        R"("mm":[{{"f":50.0}},{},"x"],"checked":[false,{},"x"]}},"t":[]{}}}]}})",
                at(made), lines.lensId, at(seriesAt), at(mmAt), at(checkedAt), extra) };
    };
    auto y = [&](const std::string& deletion) {
        return std::pair { std::string("y.journal"),
            fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","o":{{"$deleted":[{},"x"]}},{}}}]}})", lines.lensId,
                at(edited), deletion) };
    };
    const auto deletion = fmt::format(R"("x":[{},"y"])", at(deleted));
    const auto standsFor = fmt::format(R"("series":{},"mm":{})", at(named), at(edited));
    const auto carried = fmt::format(R"(,"o":{{"$deleted":[{},"x"]}},{})", at(edited), deletion);
    expectEveryOrderHolds(
        home.path() / "orders", R"({"m":"z","r":[]})",
        { lens(named, edited, made, ""), y(deletion),
            lens(1000 + 3001, 1000 + 3000, made, fmt::format(R"(,"w":{{{}}})", standsFor)),
            lens(1000 + 3001, 1000 + 3000, made, fmt::format(R"(,"w":{{{}}}{})", standsFor, carried)),
            lens(901, 900, 900, fmt::format(R"(,"w":{{{},"checked":{}}}{})", standsFor, at(made), carried)),
            y(fmt::format(R"("v":{{"$deleted":{{"=x":{}}}}},"w":{{"$deleted":{}}},"x":[{},"y"])", at(made), at(deleted),
                at(950))) },
        std::nullopt, [this] { return now; }, [this] { now += 3 * 3600; });
}

TEST_F(ClockCrew, ADeletionFromAheadStampedAgainBelowAnEditStaysItsWritersWordWhereItsRecordOfTheObjectBackIsRead)
{
    // X, its clock three hours ahead, deletes a lens z made; y, ahead too, edits it below that stamp and sends x's
    // deletion on, newer than its edit. X, put right by less than it ran ahead, stamps its deletion again below y's
    // edit, which brings the lens back there, and x writes the lens again, naming the stamp its deletion stood in
    // for but carrying no deletion. Held here for x's clock, the restatement is x's word still beside that record:
    // the stamp from ahead y sent on is x's earlier word once due, and y's edit, stamped again below the restatement
    // once y's clock is set hours behind, goes down with the lens as it does where x wrote it.
    const LensLines lines { "00112233445566778899aabbccddee92", now };
    auto at = [&](double seconds) { return lines.at(seconds); };
    const double ahead = 1000 + 3 * 3600, restated = 1000 + 2 * 3600, edited = 1000 + 2.5 * 3600;
    const auto ySendsOn = std::pair { std::string("y.journal"),
        fmt::format(R"({{"m":"y","r":[{{"g":"{}","e":"Lens","x":[{},"x"]}}]}})", lines.lensId, at(ahead)) };
    const auto xWritesBack = std::pair { std::string("x.journal"),
        fmt::format(R"({{"m":"x","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{},"y"]}},)"
                    R"("w":{{"$deleted":{}}}}}]}})",
            lines.lensId, at(edited), at(ahead)) };
    const std::vector<std::pair<std::string, std::string>> read { lines.deletes("x", ahead), lines.mm("y", 40, edited),
        ySendsOn, lines.deletes("x", restated, ahead), xWritesBack };
    auto with = [&](std::pair<std::string, std::string> more) {
        auto lines = read;
        lines.push_back(std::move(more));
        return lines;
    };
    const std::vector<LensCase> cases {
        { "none deleted it first", read, 40 },
        { "w, its clock right, deleted it before them all", with(lines.deletes("w", 500)), 40 },
        { "y's clock set hours behind since", with(lines.mm("y", 40, edited - 5 * 3600, edited)), std::nullopt },
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(cases[c].what);
        const double start = now;
        expectEveryOrderHolds(
            home.path() / std::to_string(c), lines.made(), cases[c].lines, cases[c].mm, [this] { return now; },
            [this] { now += 4 * 3600; });
        now = start;
    }
}

TEST_F(ClockCrew, AnEditThatWinsOverAnotherMadeOverAChangeNamedAsItsMakersFromAheadStandsOverThatChangeOnceDue)
{
    // A third journal names a focal length of 90 mm as x's, stamped hours ahead: held where it is read. Y, its clock
    // minutes ahead, sets the focal length to 38 mm at 1200, made over that change alone, held where y made the edit;
    // told it runs ahead, y stamps its edit again at 100 (its journal, written whole, holds that line alone). X, its
    // clock right, sets the focal length to 36 mm at 300, above y's restatement. X's edit is the newest word,
    // standing over y's and what y's was made over: once the change from ahead comes due it takes nothing back,
    // whatever order a machine read the lines in. Its stamp tells nothing of x's order, which x never gave it: taken
    // for x's later word, it would win over x's edit once due and lose to y's, which loses to x's again.
    const LensLines lines { "00112233445566778899aabbccddeec1", now };
    expectEveryOrderHolds(
        home.path() / "orders", lines.made(), ringOverAChangeNamedAsX(lines), 36, [this] { return now; },
        [this] { now += 4 * 3600; });
}

TEST_F(ClockCrew, AnEditThatWinsOverAnotherMadeOverAChangeNamedAsItsMakersFromAheadStandsOverItReadOnceDue)
{
    // As above, read only once the change from ahead is due: x's edit still stands over it and over y's. Nothing held
    // breaks the ring the three changes make: read after x's edit, the change from ahead wins over it by its stamp,
    // and y's restatement wins over that change alone; x's edit, kept beside the change from ahead as one it beat by
    // its stamp, though both are named as x's (that stamp tells nothing of x's order), is judged again against y's and
    // wins, as where y's line was read before x's.
    const LensLines lines { "00112233445566778899aabbccddeec2", now };
    now += 4 * 3600;
    expectEveryOrderHolds(
        home.path() / "orders", lines.made(), ringOverAChangeNamedAsX(lines), 36, [this] { return now; });
}

TEST_F(ClockCrew, AnEditThatWinsOverAnotherMadeOverAChangeNamedAsItsMakersFromAheadStandsOverItOnItsMakerReadOnceDue)
{
    // As above, on x itself: x, its clock right, sets the focal length to 36 mm at 300, and reads the change a third
    // journal names as its own from ahead and y's restatement only once that change is due. Its edit, beaten by that
    // change's stamp, which tells nothing of x's own order, is kept beside it and wins again over y's restatement,
    // made over that change alone: x keeps 36 mm, whatever order it reads the two lines in, started again between
    // them or not, as a reader new to the crew does that reads x's journal with them.
    const LensLines lines { "00112233445566778899aabbccddeec3", now };
    const auto ring = ringOverAChangeNamedAsX(lines);
    struct Case {
        const char* what;
        std::vector<std::vector<std::size_t>> passes; // Of the lines of h and y, those each pass of x finds.
        bool startedAgain;
    };
    const std::vector<Case> cases {
        { "h's line, then y's", { { 0 }, { 0, 1 } }, false },
        { "h's line, then y's, started again between", { { 0 }, { 0, 1 } }, true },
        { "y's line, then h's", { { 1 }, { 0, 1 } }, false },
        { "both in one pass", { { 0, 1 } }, false },
    };
    const double start = now;
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(cases[c].what);
        now = start;
        for (const auto& entry : std::filesystem::directory_iterator(records))
            std::filesystem::remove(entry.path());
        writeJournal("z.journal", { lines.made() });
        const std::string name = "x";
        removeStoreOf(name);
        auto x = machine(name, [this] { return now; });
        now = std::stod(lines.at(250));
        x->container->importMirroredChanges();
        ASSERT_TRUE(x->onlyLens());
        now = std::stod(lines.at(300));
        x->onlyLens()->setValue("mm", 36.0);
        ASSERT_FALSE(x->context().save().isError());
        now = start + 4 * 3600;
        for (std::size_t pass = 0; pass < cases[c].passes.size(); ++pass) {
            if (cases[c].startedAgain && pass > 0) {
                x.reset();
                x = machine(name, [this] { return now; });
            }
            for (std::size_t line : cases[c].passes[pass]) {
                const auto& [journal, text] = ring[line];
                writeJournal(journal, { headerOf(journal.substr(0, 1)), text });
            }
            x->container->importMirroredChanges();
        }
        removeStoreOf("n" + std::to_string(c));
        auto fresh = machine("n" + std::to_string(c), [this] { return now; });
        for (int round = 0; round < 2; ++round)
            for (auto* one : { x.get(), fresh.get() })
                one->container->importMirroredChanges();
        for (auto* one : { x.get(), fresh.get() }) {
            auto lens = one->onlyLens();
            ASSERT_TRUE(lens);
            EXPECT_DOUBLE_EQ(lens->real("mm"), 36) << (one == x.get() ? "on x" : "on the reader new to the crew");
        }
    }
}

TEST_F(ClockCrew, ADeletionFromAheadSentOnGivesWayToItsMakersRestatementLostToAnEditWhateverTheOrder)
{
    // X, its clock hours ahead, deletes z's lens at 3000; y, its clock minutes ahead, sets its focal length to 50 mm
    // at 1600 and, having read x's deletion, sends it on beside the lens. Set back by less than it ran ahead, x stamps
    // its deletion again at 1500, below y's edit, which keeps the lens there: x's journal then holds the lens whole,
    // its deletion stamped again and lost. The deletion from ahead, sent on by y, is x's earlier word: once due it
    // deletes nothing, whatever order a machine read the lines in, also one that held x's deletion and its
    // restatement for its clock, both released by x's later word on the lens, and so took no deletion of x's at all.
    // Likewise where x's clock was put right once already before it deleted the lens (each of its lines naming the
    // stamp the deletion follows): the deletion from ahead follows that stamp as its restatement does, and came
    // before the restatement still.
    const LensLines lines { "00112233445566778899aabbccddee98", now };
    auto at = [&](double seconds) { return lines.at(seconds); };
    const auto fields = field("series", R"("Kept")", at(0)) + ","
        + fmt::format(R"("mm":[{{"f":50.0}},{},"y"])", at(1600)) + "," + field("checked", "false", at(0));
    for (const std::string& follows : { std::string(), fmt::format(R"("a":{{"$deleted":{}}},)", at(4000)) }) {
        SCOPED_TRACE(follows.empty() ? "x's deletion made before its clock was put right"
                                     : "x's deletion made after its clock was put right once");
        auto x = [&](const std::string& rest) {
            return std::pair { std::string("x.journal"),
                fmt::format(R"({{"m":"x","r":[{{{}"g":"{}","e":"Lens",{}}}]}})", follows, lines.lensId, rest) };
        };
        const auto ySendsOn = std::pair { std::string("y.journal"),
            fmt::format(R"({{"m":"y","r":[{{{}"g":"{}","e":"Lens","f":{{{}}},"t":[],"x":[{},"x"]}}]}})", follows,
                lines.lensId, fields, at(3000)) };
        expectEveryOrderHolds(
            home.path() / (follows.empty() ? "ahead" : "once put right"), lines.made(),
            { x(fmt::format(R"("x":[{},"x"])", at(3000))),
                x(fmt::format(R"("w":{{"$deleted":{}}},"x":[{},"x"])", at(3000), at(1500))),
                x(fmt::format(R"("f":{{{}}},"w":{{"$deleted":{}}})", fields, at(3000))), lines.mm("y", 50, 1600),
                ySendsOn },
            50, [this] { return now; }, [this] { now += 3 * 3600; });
    }
}

TEST_F(Crew, ALaterDeletionKeptBesideOneStampedAgainBelowTheObjectDeletesItOnceTheEditThatKeptItIsStampedAgainBelowIt)
{
    // W deletes z's lens at 900, its clock ahead; y deletes it at 200, and x's edit at 950, from further ahead, keeps
    // the lens over w's deletion, with y's kept beside it. Put right, x stamps its edit again at 170 and w its
    // deletion at 150. Y's deletion is then the newest word on the lens, newer than x's edit: every machine deletes
    // the lens, also one that reads w's deletion stated again while x's edit still keeps the lens over it.
    const LensLines lines { "00112233445566778899aabbccddee93", pf::nextChangeStamp() };
    expectEveryOrderHolds(home.path() / "orders", lines.made(),
        { lines.deletes("w", 900), lines.deletes("y", 200), lines.mm("x", 50, 950), lines.mm("x", 50, 170, 950),
            lines.deletes("w", 150, 900) },
        std::nullopt);
}

TEST_F(ClockCrew, ADeletionBelowALensItsMakerStampedAgainForAClockSetBehindStandsOverEachFieldOnEveryMachine)
{
    // A's user has set its clock two hours ahead; a makes a lens, each field at a stamp of its own, and its user puts
    // the clock right: a stamps the lens again by its time (and, in one case, sets its focal length since). Every
    // machine reads it; b, its clock right, deletes the lens, and its user then sets its clock five hours behind: b
    // stamps its deletion again below a's restatements, which stand in for stamps past the newest of a's it was made
    // over. The deletion came after every field a stamped again, as after those a made since: no machine holds the
    // lens.
    struct Case {
        const char* what;
        bool editedSincePutRight;
    };
    for (const auto& [what, editedSincePutRight] : {
             Case { "the lens stamped again", false },
             Case { "the lens stamped again and edited since", true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnew(0));
        aAhead = 2 * 3600;
        ASSERT_FALSE(shareLens(*a, "a", "doomed").empty());
        now += 60;
        aAhead = 0;
        test::addLens(a->context(), "a's", 25);
        ASSERT_FALSE(a->context().save().isError());
        a->container->flushMirroredChanges();
        ASSERT_LE(newestOwnStamp("a"), now + store::mirrorDriftBound) << "a stamps the lens again";
        now += 600;
        if (editedSincePutRight) {
            lens(*a, "doomed")->setValue("mm", 50.0);
            ASSERT_FALSE(a->context().save().isError());
            a->container->flushMirroredChanges();
            now += 60;
        }
        importAll();
        ASSERT_TRUE(lens(*b, "doomed") && lens(*c, "doomed"));
        now += 600;
        b->context().deleteObject(lens(*b, "doomed"));
        ASSERT_FALSE(b->context().save().isError());
        now += 10;
        importAAndC();
        ASSERT_FALSE(lens(*a, "doomed") || lens(*c, "doomed"));
        bAhead = -5 * 3600.0;
        test::addLens(b->context(), "other", 50);
        ASSERT_FALSE(b->context().save().isError());
        now += 1;
        b->container->importMirroredChanges();
        ASSERT_LT(newestOwnStamp("b"), now - 3600) << "b stamps by its clock";
        importAll();
        expectOnNoMachineHoursLater("doomed");
    }
}

TEST_F(ClockCrew, AnEditMadeOverAHeldDeletionOnceItsClockIsSetBehindAgainKeepsTheLensItsMakerMadeAfterAPutRight)
{
    // A's user has set its clock two hours ahead; a saves a lens and its user puts the clock right: a makes another,
    // stamped below what it gave before (or made that lens ahead, and stamps it again). B reads it, and its user
    // sets its clock two hours ahead: b deletes the lens; a and c hold the deletion for b's clock. A's user then sets
    // its clock five hours behind, and a sets the lens's focal length over the deletion it holds (at once, or after
    // stamping the lens again first). The deletion came after the lens as a gave it since its put-right, not after the
    // edit a made over it: every machine holds the lens, at 50 mm.
    struct Case {
        const char* what;
        bool madeAhead;
        bool restatedFirst;
    };
    for (const auto& [what, madeAhead, restatedFirst] : {
             Case { "made since the put-right, edited at once", false, false },
             Case { "made since the put-right, stamped again before the edit", false, true },
             Case { "made ahead and stamped again, edited at once", true, false },
             Case { "made ahead and stamped again, stamped again before the edit", true, true },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnew(0));
        aAhead = 2 * 3600;
        if (madeAhead) {
            ASSERT_FALSE(shareLens(*a, "a", "kept").empty());
        } else {
            test::addLens(a->context(), "a's", 25);
            ASSERT_FALSE(a->context().save().isError());
            a->container->flushMirroredChanges();
        }
        now += 60;
        aAhead = 0;
        if (madeAhead) {
            test::addLens(a->context(), "a's", 25);
            ASSERT_FALSE(a->context().save().isError());
            a->container->flushMirroredChanges();
            ASSERT_LE(newestOwnStamp("a"), now + store::mirrorDriftBound) << "a stamps the lens again";
            now += 1;
            importAll();
        } else {
            ASSERT_FALSE(shareLens(*a, "a", "kept").empty());
        }
        ASSERT_TRUE(lens(*b, "kept") && lens(*c, "kept"));
        now += 600;
        bAhead = 2 * 3600;
        b->context().deleteObject(lens(*b, "kept"));
        ASSERT_FALSE(b->context().save().isError());
        now += 10;
        importAAndC();
        ASSERT_TRUE(lens(*a, "kept") && lens(*c, "kept")) << "held for b's clock";
        aAhead = -5 * 3600.0;
        if (restatedFirst) {
            test::addLens(a->context(), "other", 50);
            ASSERT_FALSE(a->context().save().isError());
            now += 1;
            a->container->importMirroredChanges();
        }
        lens(*a, "kept")->setValue("mm", 50.0);
        ASSERT_FALSE(a->context().save().isError());
        a->container->flushMirroredChanges();
        now += 1;
        importAll();
        now += 3 * 3600;
        importAll();
        for (auto [one, name] :
            { std::pair { a.get(), "a" }, std::pair { b.get(), "b" }, std::pair { c.get(), "c" } }) {
            auto found = lens(*one, "kept");
            EXPECT_TRUE(found) << "on " << name;
            if (found) {
                EXPECT_DOUBLE_EQ(found->real("mm"), 50.0) << "on " << name;
            }
        }
    }
}

TEST_F(ClockCrew, ADeletionMadeWhereAChangeWasHeldIsMadeOverWhatThatChangeStoodOverByItsStampAlone)
{
    // C shares a lens. An hour on, a's user sets its clock half an hour behind; z sets the lens's focal length to
    // 40 mm, its record naming y's 30 mm, stamped a minute earlier, as a change it stands over by its stamp alone (it
    // was not made over it). A holds z's line for a clock ahead and deletes the lens; only then does y's journal
    // come. The deletion, stamped below both, came after both: y's change, newer than it by its stamp, keeps the lens
    // from it on no machine, whichever of y's and z's lines a reader takes first.
    struct Case {
        const char* what;
        bool yFirst;
    };
    for (const auto& [what, yFirst] : {
             Case { "y's journal read before z's", true },
             Case { "z's journal read before y's", false },
         }) {
        SCOPED_TRACE(what);
        ASSERT_NO_FATAL_FAILURE(startAnew(0));
        const auto identity = shareLens(*c, "c", "doomed");
        ASSERT_FALSE(identity.empty());
        now += 3600;
        aAhead = -1800;
        const double yAt = now - 60, zAt = now;
        const auto zLine = fmt::format(R"({{"m":"z","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":40.0}},{:.6f},"z"]}},)"
                                       R"("b":{{"mm":{{"y":{:.6f}}}}}}}]}})",
            identity, zAt, yAt);
        const auto yLine = fmt::format(
            R"({{"m":"y","r":[{{"g":"{}","e":"Lens","f":{{"mm":[{{"f":30.0}},{:.6f},"y"]}}}}]}})", identity, yAt);
        writeJournal("z.journal", { headerOf("z"), zLine });
        now += 10;
        a->container->importMirroredChanges();
        ASSERT_TRUE(lens(*a, "doomed")) << "a holds z's change for later";
        a->context().deleteObject(lens(*a, "doomed"));
        ASSERT_FALSE(a->context().save().isError());
        a->container->flushMirroredChanges();
        now += 10;
        if (yFirst) {
            writeJournal("y.journal", { headerOf("y"), yLine });
            importOn({ b.get(), c.get() });
        }
        importAll();
        writeJournal("y.journal", { headerOf("y"), yLine });
        importAll();
        expectOnNoMachineHoursLater("doomed");
    }
}
