#include "platform/store/CloudEnvironment.h"
#include "platform/store/Container.h"
#include "platform/store/Journal.h"

#include "platform/core/NotificationCenter.h"
#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fstream>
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
    void SetUp() override { std::filesystem::create_directories(cloud); }
    std::unique_ptr<Machine> machine(const std::string& name)
    {
        return std::make_unique<Machine>(cloud, home.path() / (name + ".sqlite"), name);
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
