#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "platform/store/Journal.h"

#include "platform/core/Environment.h"
#include "platform/core/MachineIdentity.h"
#include "platform/core/NotificationCenter.h"
#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/TempHome.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// One machine of a crew: its own store file, mirrored through the shared folder under its own name.
struct Machine {
    Machine(const std::filesystem::path& cloud, const std::filesystem::path& storeFile, const std::string& name)
    {
        store::ScopedCloudEnvironment environment(std::make_shared<store::FolderCloudEnvironment>(cloud, name));
        store::ContainerOptions options;
        options.mirroring = store::CloudMirroring { "iCloud.test.Lenses" };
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
    pf::ObserverToken noticesHeard = pf::NotificationCenter::defaultCenter().addObserver(
        store::MirrorEvent::notification, [this](const pf::Notification& note) {
            if (auto* event = note.userInfoValue<store::MirrorEvent>(store::MirrorEvent::userInfoKey))
                if (event->notice)
                    notices.push_back(*event->notice);
        });
    void SetUp() override { std::filesystem::create_directories(cloud); }
    std::unique_ptr<Machine> machine(const std::string& name)
    {
        return std::make_unique<Machine>(cloud, home.path() / (name + ".sqlite"), name);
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
    static std::string line(const std::string& records) { return R"({"m":"z","r":[)" + records + "]}"; }
    static std::string record(const std::string& identity, const std::string& entity, const std::string& fields)
    {
        return fmt::format(R"({{"g":"{}","e":"{}","f":{{{}}}}})", identity, entity, fields);
    }
    static std::string field(const std::string& name, const std::string& value, const std::string& stamp)
    {
        return fmt::format(R"("{}":[{},{},"z"])", name, value, stamp);
    }
    static std::string tombstone(const std::string& identity, const std::string& stamp)
    {
        return fmt::format(R"({{"g":"{}","e":"Lens","x":[{},"z"]}})", identity, stamp);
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
    ASSERT_EQ(b->lenses().size(), 2u);
    for (auto& lens : b->lenses()) {
        if (lens->string("series") == "after the poison") {
            EXPECT_DOUBLE_EQ(lens->real("mm"), 50);
        } else {
            EXPECT_EQ(lens->string("series"), "S4");
            ASSERT_TRUE(lens->relatedObject("maker"));
            EXPECT_EQ(lens->relatedObject("maker")->entityName(), "Maker");
        }
    }
    auto makers = b->context().fetch(store::FetchRequest("Maker")).value();
    ASSERT_EQ(makers.size(), 1u);
    EXPECT_EQ(makers[0]->string("name"), "Cooke");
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

TEST_F(Crew, ChangesStampedFarAheadAreHeldAndTheClockIsNeverDraggedPastADay)
{
    constexpr double now = 1798000000;
    pf::ScopedEnvironment environment("en_US", "UTC", now);
    auto a = machine("a");
    auto b = machine("b");
    test::addLens(a->context(), "largest", 25);
    test::addLens(a->context(), "in two days", 35);
    test::addLens(a->context(), "edited two hours ahead", 50);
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
            line(record(ids["edited two hours ahead"], "Lens",
                field("series", R"("from a clock ahead")", fmt::format("{:.6f}", now + 2 * 3600)))) });

    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 3u) << "no deletion from the future is applied";
    bool edited = false;
    for (auto& lens : b->lenses())
        edited = edited || lens->string("series") == "from a clock ahead";
    EXPECT_TRUE(edited) << "a change within the day is taken";
    double next = pf::nextChangeStamp();
    EXPECT_TRUE(std::isfinite(next));
    EXPECT_LT(next, now + pf::changeStampTolerance);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], "the clock of Camera cart runs more than a year ahead: its changes wait until then");

    // A day and a half later the deletion stamped two days ahead is due; the one at the largest stamp never is.
    environment.setNow(now + 1.5 * 86400);
    b->container->importMirroredChanges();
    std::vector<std::string> left;
    for (auto& lens : b->lenses())
        left.push_back(lens->string("series"));
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string> { "from a clock ahead", "largest" }));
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
    EXPECT_TRUE(b->container->importMirroredChanges());
    ASSERT_EQ(
        notices, std::vector<std::string> { "the clock of DIT laptop runs 2 h ahead: its changes win until then" });
    std::ofstream(records / "z.journal", std::ios::app) << store::Journal::frame(line(record(
        "0123456789abcdef0123456789abcdef", "Lens", field("mm", "40", fmt::format("{:.6f}", now + 2 * 3600 + 1)))));
    EXPECT_TRUE(b->container->importMirroredChanges());
    EXPECT_EQ(notices.size(), 1u);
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
    auto a = machine("a");
    auto b = machine("b");
    auto lens = test::addLens(a->context(), "edited", 35);
    lens->setValue("blob", store::Bytes(2048, 7)); // Records of about 4 KB, as a shot's are.
    ASSERT_FALSE(a->context().save().isError());
    std::uintmax_t largest = 0;
    for (int i = 1; i <= 1000; ++i) {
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

TEST_F(Crew, AnotherMachineWritingUnderThisOnesNameIsToldApart)
{
    auto a = machine("a");
    test::addLens(a->context(), "mine", 24);
    ASSERT_FALSE(a->context().save().isError());
    // A copy of a's home on a second machine writes under a's name.
    ASSERT_FALSE(store::Journal::append(records / "a.journal",
        { R"({"m":"a","r":[{"g":"0123456789abcdef0123456789abcdef","e":"Lens","f":{"series":["the copy's",)"
            + fmt::format("{:.6f}", pf::nextChangeStamp()) + R"(,"a"]}}]})" })
                     .isError());
    test::addLens(a->context(), "mine too", 28);
    ASSERT_FALSE(a->context().save().isError());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("under this machine's name"), std::string::npos) << notices[0];
    int journals = 0;
    for (const auto& entry : std::filesystem::directory_iterator(records))
        journals += entry.path().extension() == ".journal";
    EXPECT_EQ(journals, 2) << "a writes under a new name; the shared journal is read as the other machine's";

    a->container->importMirroredChanges();
    EXPECT_EQ(a->lenses().size(), 3u);
    auto b = machine("b");
    b->container->importMirroredChanges();
    EXPECT_EQ(b->lenses().size(), 3u);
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
