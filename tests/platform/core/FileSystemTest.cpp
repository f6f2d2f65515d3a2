/*
 * Runs the platform's file functions on real files below a temporary home folder and checks both
 * what they return and what is left on disk. The fixture holds that home and two helpers, so a
 * test usually writes through the one, calls the function under test, and reads the outcome back
 * through the other. Failures are told apart by error code, and by message text where one code
 * covers several causes. Many tests also look at the files a refused call was not to touch.
 * Permission tests run their work on a thread with fewer powers, so that they hold for root as
 * well.
 */
#include "platform/core/FileSystem.h"

#include "platform/core/Folders.h"

#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fsys = std::filesystem;

// GoogleTest builds a new fixture object for each test, so m_home is made before a test's body and
// destroyed after it, and no test sees the files of another through it.
class FileSystemTest : public ::testing::Test {
protected:
    // A failed ASSERT returns only from the function it stands in. When this write fails the test
    // is marked as failed, but its body carries on after the call.
    void write(const fsys::path& path, std::string_view text)
    {
        ASSERT_FALSE(pf::writeFileAtomically(path, text).isError());
    }
    // A failed read becomes a text that no test writes, so a comparison with the expected contents
    // fails visibly instead of asking an error for its value.
    std::string read(const fsys::path& path) { return pf::readTextFile(path).valueOr("<unreadable>"); }

    test::TempHome m_home;
};

}

TEST_F(FileSystemTest, FoldersLiveUnderTheProgramHomeAndAreCreatedOnFirstUse)
{
    EXPECT_EQ(pf::programHomeFolder(), m_home.path());
    // The folder functions are called while this list is built, before anything looks at the disk,
    // so the check for a directory sees what the calls themselves left there.
    for (auto folder : { pf::documentsFolder(), pf::libraryFolder(), pf::temporaryFolder() }) {
        EXPECT_EQ(folder.parent_path(), m_home.path());
        EXPECT_TRUE(pf::isDirectory(folder)) << folder;
    }
    EXPECT_EQ(pf::documentsFolder().filename(), "Documents");
}

TEST_F(FileSystemTest, WritesReadsAndReplacesWholeFilesAtomically)
{
    auto file = m_home.path() / "notes.txt";
    write(file, "first");
    write(file, "second");
    EXPECT_EQ(read(file), "second");
    // The text "second" has 6 bytes, and the fallback of 0 makes a size that could not be read
    // fail the comparison too.
    EXPECT_EQ(pf::fileSize(file).valueOr(0), 6u);
    // No temporary sibling is left behind.
    EXPECT_EQ(pf::listDirectory(m_home.path()).value(), std::vector<std::string> { "notes.txt" });
}

// A batch written with one flush: every file whole and new; a batch that fails before its renames changes no file,
// and no temporary file of it stays in either folder.
TEST_F(FileSystemTest, ABatchOfFilesIsWrittenWholeOrNotAtAll)
{
    auto other = m_home.path() / "other";
    ASSERT_FALSE(pf::createDirectories(other).isError());
    auto bytes = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    const auto one = m_home.path() / "one.txt", two = other / "two.txt";
    write(one, "old one");
    std::vector<pf::FileWrite> batch { { one, bytes("new one") }, { two, bytes("new two") } };
    ASSERT_FALSE(pf::writeFilesAtomically(batch).isError());
    EXPECT_EQ(read(one), "new one");
    EXPECT_EQ(read(two), "new two");

    // The first entry could be written, and only the second names a folder that does not exist.
    // That one.txt still holds "new one" afterwards shows that the good entry was not put in place
    // before the bad one was found.
    batch = { { one, bytes("lost one") }, { other / "missing" / "three.txt", bytes("lost three") } };
    auto written = pf::writeFilesAtomically(batch);
    ASSERT_TRUE(written.isError());
    EXPECT_EQ(written.error().code, pf::ErrorCode::notFound);
    // With several files in one call the code alone does not say which one failed, so the message
    // has to name it.
    EXPECT_NE(written.error().message.find("three.txt"), std::string::npos) << written.error().message;
    EXPECT_EQ(read(one), "new one");
    // Vectors compare element by element, so this needs the names in this very order as well as no
    // leftover temporary file. The folder "other" is listed as an entry, but not what it holds.
    EXPECT_EQ(pf::listDirectory(m_home.path()).value(), (std::vector<std::string> { "one.txt", "other" }));
    EXPECT_EQ(pf::listDirectory(other).value(), std::vector<std::string> { "two.txt" });
    EXPECT_FALSE(pf::writeFilesAtomically({}).isError()) << "an empty batch writes nothing and succeeds";
}

TEST_F(FileSystemTest, CopyAndMoveRefuseAnOccupiedDestination)
{
    auto source = m_home.path() / "a.txt";
    auto target = m_home.path() / "b.txt";
    write(source, "a");
    write(target, "b");
    auto copied = pf::copyItem(source, target);
    ASSERT_TRUE(copied.isError());
    EXPECT_EQ(copied.error().code, pf::ErrorCode::alreadyExists);
    // A plain POSIX rename replaces an existing file without a word, so the refusal has to come
    // from moveItem itself. The two reads below confirm that neither file changed.
    EXPECT_EQ(pf::moveItem(source, target).error().code, pf::ErrorCode::alreadyExists);
    EXPECT_EQ(read(target), "b");
    EXPECT_EQ(read(source), "a");

    // Once the target is gone the same copy succeeds, which shows that the occupied destination
    // was the reason for the refusal above.
    ASSERT_FALSE(pf::removeItem(target).isError());
    ASSERT_FALSE(pf::copyItem(source, target).isError());
    EXPECT_EQ(read(target), "a");
    auto moved = m_home.path() / "c.txt";
    ASSERT_FALSE(pf::moveItem(source, moved).isError());
    EXPECT_FALSE(pf::fileExists(source));
    EXPECT_EQ(read(moved), "a");
}

TEST_F(FileSystemTest, CopiesAndRemovesWholeFolders)
{
    auto folder = m_home.path() / "set" / "inner";
    ASSERT_FALSE(pf::createDirectories(folder).isError());
    write(folder / "x", "x");
    // The destination does not exist yet and becomes the copy itself: the file lands in
    // copy/inner/x, not in copy/set/inner/x.
    ASSERT_FALSE(pf::copyItem(m_home.path() / "set", m_home.path() / "copy").isError());
    EXPECT_EQ(read(m_home.path() / "copy" / "inner" / "x"), "x");
    ASSERT_FALSE(pf::removeItem(m_home.path() / "set").isError());
    EXPECT_FALSE(pf::fileExists(m_home.path() / "set"));
}

TEST_F(FileSystemTest, MissingItemsGiveNotFound)
{
    auto missing = m_home.path() / "missing";
    struct Case {
        pf::Error error;
        const char* why;
    };
    // The calls run from top to bottom as the array is filled, before the first check. Copy and
    // move are given a destination that is free and whose parent exists, so only the missing
    // source can be what they report.
    const Case cases[] = {
        { pf::readFile(missing).error(), "read" },
        { pf::removeItem(missing).error(), "remove" },
        { pf::copyItem(missing, m_home.path() / "to").error(), "copy" },
        { pf::moveItem(missing, m_home.path() / "to").error(), "move" },
        { pf::listDirectory(missing).error(), "list" },
        { pf::fileSize(missing).error(), "size" },
        { pf::fileDates(missing).error(), "dates" },
        { pf::setExcludedFromBackup(missing, true).error(), "exclude" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.error.code, pf::ErrorCode::notFound);
        EXPECT_FALSE(c.error.message.empty());
    }
}

// A whole-file read has a bound and never waits on what is not a file: a FIFO with no writer would hold the reader
// for ever, and a file larger than its reader expects is refused rather than filling memory.
TEST_F(FileSystemTest, AWholeFileReadIsBoundedAndTakesOnlyRegularFiles)
{
    write(m_home.path() / "ten", "0123456789");
    ASSERT_EQ(::mkfifo((m_home.path() / "fifo").c_str(), 0600), 0);
    struct Case {
        fsys::path path;
        std::uint64_t bound;
        // None means that the read must succeed; otherwise this is the code it must fail with.
        std::optional<pf::ErrorCode> refusal;
        const char* why;
    };
    // The bound is inclusive: ten bytes pass with a bound of 10 and are refused with 9. Files
    // under /proc report a size of 0 although they have contents, so for them the bound can only
    // be kept by counting the bytes as they are read.
    const Case cases[] = {
        { m_home.path() / "ten", 10, std::nullopt, "a file as long as its bound" },
        { m_home.path() / "ten", 9, pf::ErrorCode::malformed, "a file one byte past its bound" },
        { m_home.path() / "fifo", pf::defaultReadLimit, pf::ErrorCode::malformed, "a FIFO is not waited on" },
        { m_home.path(), pf::defaultReadLimit, pf::ErrorCode::invalidArgument, "a folder" },
        { "/proc/self/status", 1 << 20, std::nullopt, "a file that gives no size" },
        { "/proc/self/status", 16, pf::ErrorCode::malformed, "a file that gives no size, past its bound" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto read = pf::readFile(c.path, c.bound);
        if (!c.refusal) {
            ASSERT_FALSE(read.isError()) << read.error().message;
            // This matters most for the /proc file: a reader that trusted the reported size of 0
            // would succeed with nothing in hand.
            EXPECT_FALSE(read.value().empty());
        } else {
            ASSERT_TRUE(read.isError());
            EXPECT_EQ(read.error().code, *c.refusal) << read.error().message;
        }
    }
}

namespace {
// Runs the work on a thread of its own without the superuser's power to pass file permissions by (capabilities
// belong to a thread), so permission tests bind when the tests run as root too. False when they cannot be dropped.
template <class F> bool withoutPermissionOverride(F&& work)
{
    // Written on the other thread and read here only after join, which orders the two accesses, so
    // a plain bool is enough.
    bool dropped = false;
    std::thread([&] {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        // Version 3 of the interface carries 64 capability bits in two 32-bit words, hence two
        // elements. The 0 in the header means the calling thread.
        __user_cap_data_struct data[2] {};
        if (::syscall(SYS_capget, &header, data) != 0)
            return;
        // The word is the number divided by 32 and the bit is the remainder: CAP_DAC_OVERRIDE is
        // 1, so bit 1 of data[0] is cleared. Only the effective set is lowered, which needs no
        // privilege, so this works for an ordinary user too.
        for (int capability : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
            data[capability / 32].effective &= ~(1u << (capability % 32));
        if (::syscall(SYS_capset, &header, data) != 0)
            return;
        // Set only after the kernel has taken the reduced set, so a true result also means that
        // the work was run. On either early return above it is not run at all.
        dropped = true;
        work();
    }).join();
    return dropped;
}
}

// Mode 0555 takes away the right to add or rename entries in the folder, which replacing a file
// through a temporary sibling needs. The file has to be written before the mode changes.
TEST_F(FileSystemTest, AReadOnlyFolderRefusesWritesAndKeepsItsFile)
{
    auto folder = m_home.path() / "locked";
    ASSERT_FALSE(pf::createDirectories(folder).isError());
    write(folder / "kept.txt", "kept");
    ::chmod(folder.c_str(), 0555);
    pf::Result<void> written;
    bool ran = withoutPermissionOverride([&] { written = pf::writeFileAtomically(folder / "kept.txt", "lost"); });
    ::chmod(folder.c_str(), 0755);
    // The checks wait until the folder is writable again, because a failed ASSERT leaves the test
    // at once and a locked folder could then not be emptied. Whether the work ran is checked
    // first, since without it the result says nothing about the write.
    ASSERT_TRUE(ran) << "the permission override could not be dropped";
    ASSERT_TRUE(written.isError());
    EXPECT_EQ(written.error().code, pf::ErrorCode::permissionDenied);
    EXPECT_EQ(read(folder / "kept.txt"), "kept");
}

TEST_F(FileSystemTest, WritingIntoAMissingFolderFails)
{
    // Neither "no" nor "such" exists, and the write does not create parent folders on its own.
    auto written = pf::writeFileAtomically(m_home.path() / "no" / "such" / "file", "x");
    ASSERT_TRUE(written.isError());
    EXPECT_EQ(written.error().code, pf::ErrorCode::notFound);
}

TEST_F(FileSystemTest, ReportsDatesAndDiskSpace)
{
    auto file = m_home.path() / "dated";
    write(file, "x");
    auto dates = pf::fileDates(file);
    ASSERT_FALSE(dates.isError());
    ASSERT_TRUE(dates.value().modified.has_value());
    // The floor tells seconds since 1970 from seconds since 2001, which are 978307200 fewer: the
    // moment 1709726400 would read 731419200 there and fail.
    EXPECT_GT(dates.value().modified->secondsSince1970, 1.6e9);

    auto space = pf::diskSpace(m_home.path());
    ASSERT_FALSE(space.isError());
    EXPECT_GT(space.value().totalBytes, 0);
    EXPECT_LE(space.value().availableBytes, space.value().totalBytes);
    EXPECT_EQ(pf::diskSpace(m_home.path() / "missing").error().code, pf::ErrorCode::notFound);
}

TEST_F(FileSystemTest, MarksAnItemAsExcludedFromBackup)
{
    auto file = m_home.path() / "media.png";
    write(file, "x");
    // The fallback is the opposite of the expected answer here and in the two checks below, so a
    // mark that cannot be read fails the test instead of passing for the right value.
    EXPECT_FALSE(pf::isExcludedFromBackup(file).valueOr(true));
    auto marked = pf::setExcludedFromBackup(file, true);
    // Only a file system without extended attributes skips the test; any other error goes on to
    // the assertion and fails it.
    if (marked.isError() && marked.error().code == pf::ErrorCode::unsupported)
        GTEST_SKIP() << "this file system keeps no extended attributes";
    ASSERT_FALSE(marked.isError()) << marked.error();
    EXPECT_TRUE(pf::isExcludedFromBackup(file).valueOr(false));
    ASSERT_FALSE(pf::setExcludedFromBackup(file, false).isError());
    EXPECT_FALSE(pf::isExcludedFromBackup(file).valueOr(true));
}

TEST_F(FileSystemTest, AFileOfTheUsersOwnIsReadAndAPlantedOneIsNot)
{
    namespace fs = std::filesystem;
    auto own = m_home.path() / "key.pem";
    ASSERT_FALSE(pf::writeFileAtomically(own, "mine\n", pf::FileAccess::ownerOnly).isError());
    auto read = pf::readPlainFile(own, pf::ownFileRules);
    ASSERT_FALSE(read.isError()) << read.error().message;
    EXPECT_EQ(std::string(read.value().begin(), read.value().end()), "mine\n");

    auto planted = m_home.path() / "planted.pem";
    ASSERT_FALSE(pf::writeFileAtomically(planted, "theirs\n").isError());
    auto linked = m_home.path() / "linked.pem";
    fs::create_symlink(planted, linked);
    auto open = m_home.path() / "open.pem";
    ASSERT_FALSE(pf::writeFileAtomically(open, "anyone's\n").isError());
    // Added after the write because a umask can strip this bit when a file is created, but has no
    // say when permissions are changed later.
    fs::permissions(open, fs::perms::others_write, fs::perm_options::add);
    // Both files are refused with the same code, so the text in the message is what shows that
    // each met the rule meant for it.
    for (const auto& [file, said] : { std::pair { linked, "symbolic link" }, std::pair { open, "other users" } }) {
        auto refused = pf::readPlainFile(file, pf::ownFileRules);
        ASSERT_TRUE(refused.isError()) << file;
        EXPECT_EQ(refused.error().code, pf::ErrorCode::permissionDenied);
        EXPECT_NE(refused.error().message.find(said), std::string::npos) << refused.error().message;
    }
}

TEST_F(FileSystemTest, APlantedFileIsRefusedUnreadWithTheCallersCode)
{
    auto home = m_home.path();
    write(home / "plain.txt", "ten bytes!");
    write(home / "elsewhere.txt", "not for a reader of the folder");
    fsys::create_symlink(home / "elsewhere.txt", home / "linked.txt");
    ASSERT_EQ(::mkfifo((home / "pipe").c_str(), 0644), 0);
    fsys::create_directory(home / "folder");
    // Sparse: it claims a size past the default bound without taking the disk.
    write(home / "huge.jpg", "x");
    fsys::resize_file(home / "huge.jpg", pf::defaultReadLimit + 1);
    struct Case {
        const char* name;
        pf::PlainFileRules rules;
        std::optional<pf::ErrorCode> code; // None: read whole.
        const char* said;
    };
    // The refusal code takes the place of the usual one: linked.txt gives malformed under the
    // plain rules and invalidArgument under these. A file that is not there stays notFound even
    // so.
    const pf::PlainFileRules media { .refusal = pf::ErrorCode::invalidArgument };
    for (const auto& [name, rules, code, said] : {
             Case { "plain.txt", {}, std::nullopt, "" },
             Case { "plain.txt", { .maxBytes = 10 }, std::nullopt, "" },
             Case { "plain.txt", { .maxBytes = 9 }, pf::ErrorCode::malformed, "holds 10 bytes, more than 9" },
             Case { "linked.txt", {}, pf::ErrorCode::malformed, "symbolic link" },
             Case { "linked.txt", media, pf::ErrorCode::invalidArgument, "symbolic link" },
             Case { "pipe", {}, pf::ErrorCode::malformed, "not a regular file" }, // not waited on for a writer
             Case { "folder", media, pf::ErrorCode::invalidArgument, "not a regular file" },
             Case { "missing.txt", media, pf::ErrorCode::notFound, "" },
             Case { "huge.jpg", media, pf::ErrorCode::invalidArgument, "more than 268435456" },
         }) {
        auto got = pf::readPlainFile(home / name, rules);
        if (!code) {
            ASSERT_FALSE(got.isError()) << name << ": " << got.error().message;
            EXPECT_EQ(std::string(got.value().begin(), got.value().end()), "ten bytes!");
            continue;
        }
        ASSERT_TRUE(got.isError()) << name;
        EXPECT_EQ(got.error().code, *code) << name << ": " << got.error().message;
        EXPECT_NE(got.error().message.find(said), std::string::npos) << got.error().message;
    }

    // Opened to write, a missing file is made, and a link (even one that leads nowhere yet) is not written through.
    auto made = pf::openPlainFile(home / "new.txt", O_RDWR | O_CREAT);
    // The result holds an open descriptor that the caller owns, so the test closes it itself.
    ASSERT_FALSE(made.isError()) << made.error().message;
    ::close(made.value());
    EXPECT_TRUE(pf::fileExists(home / "new.txt"));
    fsys::create_symlink(home / "target.txt", home / "dangling.txt");
    // Followed as links, the first name would open elsewhere.txt and the second would make O_CREAT
    // create target.txt. The two checks after the loop look for exactly these effects.
    for (const auto* name : { "linked.txt", "dangling.txt" }) {
        auto opened = pf::openPlainFile(home / name, O_RDWR | O_CREAT);
        ASSERT_TRUE(opened.isError()) << name;
        EXPECT_EQ(opened.error().code, pf::ErrorCode::malformed) << opened.error().message;
    }
    EXPECT_FALSE(pf::fileExists(home / "target.txt"));
    EXPECT_EQ(read(home / "elsewhere.txt"), "not for a reader of the folder");
}
