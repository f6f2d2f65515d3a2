#include "app/shell/FileOperations.h"

#include "app/shell/MediaFolders.h"
#include "platform/store/CloudEnvironment.h"

#include "platform/core/FileSystem.h"
#include "platform/core/KeyValueStore.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace {

namespace fsys = std::filesystem;

// A signed-in account whose program container is a folder of the test's home.
class SignedInCloud final : public store::CloudEnvironment {
public:
    static std::shared_ptr<SignedInCloud> create(fsys::path container)
    {
        return std::shared_ptr<SignedInCloud>(new SignedInCloud(std::move(container)));
    }
    std::optional<std::string> ubiquityIdentityToken() const override { return "token"; }
    std::optional<fsys::path> ubiquityContainer(std::string_view identifier) const override
    {
        // A container exists for one identifier only; a request for another one gets nothing, as
        // if the account had no access to it.
        if (identifier != shell::orvaneProContainer)
            return std::nullopt;
        return m_container;
    }
    std::optional<fsys::path> appGroupContainer(std::string_view) const override { return std::nullopt; }
    pf::Result<void> startMirroring(const fsys::path&, std::string_view, store::CloudDatabaseScope) override
    {
        return pf::Error { pf::ErrorCode::unavailable, "no mirroring in this test" };
    }

private:
    explicit SignedInCloud(fsys::path container)
        : m_container(std::move(container))
    {
    }
    fsys::path m_container;
};

class FileOperationsTest : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so the account is withdrawn while
    // the folder behind it still exists.
    void TearDown() override
    {
        store::CloudEnvironment::setCurrent(nullptr);
        shell::setUseiCloudReader({});
    }

    fsys::path write(const fsys::path& path, std::string_view text)
    {
        // Missing parent folders are made first, so a test can write into the media folder without
        // having asked for it through the code under test.
        EXPECT_FALSE(pf::createDirectories(path.parent_path()).isError());
        EXPECT_FALSE(pf::writeFileAtomically(path, text).isError());
        return path;
    }

    // Turns the cloud on; the returned folder is its Documents folder.
    fsys::path cloudOn()
    {
        fsys::path container = m_home.path() / "cloud";
        // The Documents folder is made before the account becomes current, so the code under test
        // finds the container complete.
        EXPECT_FALSE(pf::createDirectories(container / "Documents").isError());
        store::CloudEnvironment::setCurrent(SignedInCloud::create(container));
        return container / "Documents";
    }

    test::TempHome m_home;
};

}

TEST_F(FileOperationsTest, GeneralPathCreatesItsFolderOnce)
{
    test::ConsoleCapture console;
    auto folder = shell::getGeneralPath("Current Images");
    EXPECT_EQ(folder, shell::applicationDocumentsDirectory() / "Current Images");
    EXPECT_TRUE(pf::isDirectory(folder));
    // The second call finds the folder in place and returns the same path. That must not count as
    // a failure to create it, hence the check that nothing was printed.
    EXPECT_EQ(shell::getGeneralPath("Current Images"), folder);
    EXPECT_TRUE(console.lines().empty());
    EXPECT_EQ(shell::localPathForItem("1700000000.png"), folder / "1700000000.png");
    EXPECT_EQ(shell::localUrlForName("a"), shell::applicationDocumentsDirectory() / "a.png");
    EXPECT_EQ(shell::tempMovieUrl().filename(), "temp.m4v");
}

TEST_F(FileOperationsTest, AGeneralPathThatCannotBeMadeIsStillReturned)
{
    // A plain file now stands where a folder is needed, so Blocked/Inner cannot be created. The
    // caller still gets the path, and the printed line is the only sign of the failure.
    write(shell::applicationDocumentsDirectory() / "Blocked", "a file");
    test::ConsoleCapture console;
    auto inner = shell::getGeneralPath("Blocked/Inner");
    EXPECT_EQ(inner.filename(), "Inner");
    EXPECT_TRUE(console.contains("didn't make folder"));
}

TEST_F(FileOperationsTest, FullPathFollowsTheCloudSwitchAtOnce)
{
    auto cloudDocuments = cloudOn();
    EXPECT_EQ(shell::fullPathForItem("1.png"), cloudDocuments / "1.png");
    // The switch is read at each call and not remembered: the same name moves from the cloud
    // folder to the local one without a restart or a new account.
    shell::setUseiCloudReader([] { return false; });
    EXPECT_EQ(shell::fullPathForItem("1.png"), shell::localFolderPath() / "1.png");
}

TEST_F(FileOperationsTest, CopyLeavesAnExistingDestinationAloneAndSaysSo)
{
    auto source = write(m_home.path() / "a.png", "new");
    auto destination = write(m_home.path() / "b.png", "old");
    test::ConsoleCapture console;
    auto copied = shell::copyFile(source, destination);
    ASSERT_TRUE(copied.isError());
    // An existing destination is an expected outcome, so it is returned as an error but not
    // printed. The missing source below is a real failure and gets both.
    EXPECT_EQ(copied.error().code, pf::ErrorCode::alreadyExists);
    EXPECT_EQ(pf::readTextFile(destination).value(), "old");
    EXPECT_TRUE(console.lines().empty());

    auto failed = shell::copyFile(m_home.path() / "missing", m_home.path() / "c.png");
    ASSERT_TRUE(failed.isError());
    EXPECT_TRUE(console.contains("Ooops! Something went wrong: "));
}

TEST_F(FileOperationsTest, DeletingAMissingFileIsQuietButNotSuccess)
{
    test::ConsoleCapture console;
    auto removed = shell::deletefile(m_home.path() / "missing");
    ASSERT_TRUE(removed.isError());
    EXPECT_EQ(removed.error().code, pf::ErrorCode::notFound);
    EXPECT_TRUE(console.lines().empty());
}

// The backup is found by file name alone: the removed cloud file and the copy in the local media
// folder share 1700000000.png. Backups are on by default, so no setting has to be written first.
TEST_F(FileOperationsTest, RemovingAnOldFileAlsoRemovesItsLocalBackup)
{
    auto cloudDocuments = cloudOn();
    auto shot = write(cloudDocuments / "1700000000.png", "cloud");
    auto backup = write(shell::localFolderPath() / "1700000000.png", "local");
    EXPECT_FALSE(shell::removeOldFileIfExist(shot).isError());
    EXPECT_FALSE(pf::fileExists(shot));
    EXPECT_FALSE(pf::fileExists(backup));
}

TEST_F(FileOperationsTest, WithoutBackupsTheLocalCopyStays)
{
    auto cloudDocuments = cloudOn();
    // With this setting off, a local file of the same name is not regarded as a backup and must
    // survive the removal of the cloud file.
    pf::KeyValueStore::defaultStore()->set("saveBackupToLocal", false);
    auto shot = write(cloudDocuments / "1.png", "cloud");
    auto backup = write(shell::localFolderPath() / "1.png", "local");
    EXPECT_FALSE(shell::removeOldFileIfExist(shot).isError());
    EXPECT_FALSE(pf::fileExists(shot));
    EXPECT_TRUE(pf::fileExists(backup));
}

// With the cloud off, the file and its would-be backup are the same path. Deleting both in turn
// would make the second attempt report notFound for a removal that worked, so success here shows
// that the path is handled once. A second call then does find nothing.
TEST_F(FileOperationsTest, WithTheCloudOffOneRemovalFindsTheFile)
{
    auto shot = write(shell::localFolderPath() / "1.png", "local");
    EXPECT_FALSE(shell::removeOldFileIfExist(shot).isError());
    EXPECT_FALSE(pf::fileExists(shot));
    EXPECT_EQ(shell::removeOldFileIfExist(shot).error().code, pf::ErrorCode::notFound);
}

TEST_F(FileOperationsTest, DeletesTheScratchMovie)
{
    test::ConsoleCapture console;
    // No scratch movie is the normal state before the first recording, so this is reported as
    // notFound without a printed line.
    EXPECT_EQ(shell::deleteTmpFile().error().code, pf::ErrorCode::notFound);
    EXPECT_TRUE(console.lines().empty());
    write(shell::tempMovieUrl(), "movie");
    EXPECT_FALSE(shell::deleteTmpFile().isError());
    EXPECT_TRUE(console.contains("file deleted"));
    EXPECT_FALSE(pf::fileExists(shell::tempMovieUrl()));
}

TEST_F(FileOperationsTest, RenamesWritesTextAndReadsDates)
{
    auto old = write(m_home.path() / "old.txt", "x");
    EXPECT_FALSE(shell::renameFile(old, m_home.path() / "new.txt").isError());
    // The capture starts after the successful rename, so the output can only come from the second
    // one, which fails because the old name is gone.
    test::ConsoleCapture console;
    EXPECT_TRUE(shell::renameFile(old, m_home.path() / "other.txt").isError());
    EXPECT_FALSE(console.lines().empty());

    ASSERT_FALSE(shell::saveStringToTextFile("héllo", "note.txt").isError());
    // Saving under the same name replaces the whole text and does not append to it.
    ASSERT_FALSE(shell::saveStringToTextFile("again", "note.txt").isError());
    auto note = shell::applicationDocumentsDirectory() / "note.txt";
    EXPECT_EQ(pf::readTextFile(note).value(), "again");
    EXPECT_TRUE(shell::fileModificationDate(note).has_value());
    EXPECT_FALSE(shell::fileModificationDate(m_home.path() / "missing").has_value());
    EXPECT_FALSE(shell::fileCreationDate(m_home.path() / "missing").has_value());
}

TEST_F(FileOperationsTest, SkipBackupMarksOnlyExistingFiles)
{
    EXPECT_FALSE(shell::addSkipBackupAttributeToItem(m_home.path() / "missing"));
    auto file = write(m_home.path() / "kept.png", "x");
    // Marking needs extended attributes, which some file systems lack. The test is skipped there,
    // since a false result then says nothing about the code.
    if (!shell::addSkipBackupAttributeToItem(file))
        GTEST_SKIP() << "this file system keeps no extended attributes";
    EXPECT_TRUE(pf::isExcludedFromBackup(file).value());
}

TEST_F(FileOperationsTest, PrintsTheLibraryFolder)
{
    test::ConsoleCapture console;
    shell::printAppDirectory();
    // The folder is printed as a file URL inside brackets. The expected text leaves the bracket
    // open, so whatever follows the path is not tested.
    EXPECT_TRUE(console.contains("app dir:[file://" + shell::applicationLibraryDirectory().string()));
}
