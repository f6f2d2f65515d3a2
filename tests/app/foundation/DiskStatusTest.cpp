/*
 * Checks the disk space figures, their texts, and the small file helpers for sizes, cloud files,
 * temporary copies and removal. Disk figures come from a replaceable source shared by the process,
 * which the tests swap for fixed numbers or an error and then put back. The file tests work on
 * real files inside a temporary home. Several helpers report trouble on the console, so a capture
 * has to be in place before the call under test.
 */
#include "app/foundation/DiskStatus.h"

#include "app/foundation/ByteCountText.h"

#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// Installs fixed figures for its lifetime and gives back the source it replaced. Nested objects
// must end in reverse order, or an older source would be restored too early.
class FixedDisk {
public:
    FixedDisk(int64_t total, int64_t available)
    {
        m_previous = orv::setDiskSpaceSource([=] {
            return pf::Result<pf::DiskSpace>(pf::DiskSpace { total, available });
        });
    }
    ~FixedDisk() { orv::setDiskSpaceSource(std::move(m_previous)); }

private:
    orv::DiskSpaceSource m_previous;
};

}

// The unit is chosen from the byte count before rounding: 1073741823 is below a gibibyte, so it is
// divided by 1048576 and 1023.999999 prints as 1024.00 MB. There is no kilobyte step, so anything
// below a mebibyte is shown in bytes.
TEST(DiskStatusTest, FormatsInBinaryUnitsWithTwoDecimals)
{
    struct Case {
        int64_t bytes;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        { 1073741824, "1.00 GB", "exactly one gibibyte" },
        { 1073741823, "1024.00 MB", "one byte less rounds up in megabytes" },
        { 1048575, "1048575.00 bytes", "one byte short of a mebibyte" },
        { 1048576, "1.00 MB", "exactly one mebibyte" },
        { 0, "0.00 bytes", "nothing" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::DiskStatus::format(c.bytes), c.text);
    }
}

// The limit itself is not low: 1999 mebibytes is, 2000 is not. The inner block restores the first
// source before the second disk is installed.
TEST(DiskStatusTest, LowSpaceIsBelowTwoThousandMebibytes)
{
    test::ConsoleCapture console;
    {
        FixedDisk disk(100'000'000'000, 1999 * int64_t { 1048576 });
        EXPECT_TRUE(orv::DiskStatus::lowDiskSpace());
        EXPECT_TRUE(console.contains("1999.00"));
    }
    FixedDisk disk(100'000'000'000, 2000 * int64_t { 1048576 });
    EXPECT_FALSE(orv::DiskStatus::lowDiskSpace());
}

TEST(DiskStatusTest, DeviceFiguresAreDecimalGigabytes)
{
    FixedDisk disk(64'000'000'000, 12'500'000'000);
    EXPECT_DOUBLE_EQ(orv::DeviceStorage::numbericFreeDiskSpaceinGB(), 12.5);
    // Used space is the total less the available bytes: 64.0 - 12.5 = 51.5 billion.
    EXPECT_EQ(orv::DeviceStorage::usedDiskSpaceInBytes(), 51'500'000'000);
    EXPECT_EQ(orv::DeviceStorage::freeDiskSpaceInGB(), "12.5 GB");
    // The megabyte text is a bare number, unlike the gigabyte text with its unit.
    EXPECT_EQ(orv::DeviceStorage::freeDiskSpaceInMB(), "12500");
    EXPECT_EQ(orv::DiskStatus().deviceRemainingFreeSpaceInBytes(), 12'500'000'000);
}

// The static figures turn a failed reading into 0, while the instance method keeps the failure
// visible as an empty optional.
TEST(DiskStatusTest, AnUnreadableVolumeCountsAsZero)
{
    auto previous = orv::setDiskSpaceSource([] {
        return pf::Result<pf::DiskSpace>(pf::Error { pf::ErrorCode::io, "no volume" });
    });
    EXPECT_EQ(orv::DeviceStorage::totalDiskSpaceInBytes(), 0);
    EXPECT_EQ(orv::DiskStatus::freeDiskSpaceInBytes(), 0);
    EXPECT_EQ(orv::DiskStatus().deviceRemainingFreeSpaceInBytes(), std::nullopt);
    // Reached even when a check above fails, since EXPECT does not leave the test; an ASSERT there
    // could leave the failing source installed.
    orv::setDiskSpaceSource(std::move(previous));
}

// Uses no fixed source, so it depends on the other tests having put the original one back.
TEST(DiskStatusTest, TheRealVolumeHasSpace)
{
    test::TempHome home;
    EXPECT_GT(orv::DeviceStorage::totalDiskSpaceInBytes(), 0);
}

// These texts count in thousands, unlike DiskStatus::format. The precision grows with the unit:
// 12,345 bytes give 12 KB, 3.45 million give 3.5 MB and 1.2346 trillion give 1.23 TB.
TEST(DiskStatusTest, ByteCountTexts)
{
    struct Case {
        int64_t bytes;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        { 0, "Zero KB", "nothing" },
        { 1, "1 byte", "one" },
        { 999, "999 bytes", "below a kilobyte" },
        { 12'345, "12 KB", "whole kilobytes" },
        { 3'450'000, "3.5 MB", "one decimal in megabytes" },
        { 12'000'000'000, "12 GB", "trailing zeros dropped" },
        { 1'234'567'890'123, "1.23 TB", "terabytes" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(orv::decimalByteCountText(c.bytes), c.text);
    }
}

// The return value alone cannot tell a missing file from an empty one; the console line makes the
// difference.
TEST(DiskStatusTest, AMissingFileHasSizeZeroAfterAnError)
{
    test::TempHome home;
    test::ConsoleCapture console;
    EXPECT_EQ(orv::fileSize(home.path() / "missing.m4v"), 0u);
    EXPECT_TRUE(console.contains("FileAttribute error: "));
}

TEST(DiskStatusTest, ALocalFileIsPresentAndOnlyAMissingOneIsAskedForFromTheCloud)
{
    test::TempHome home;
    auto file = home.path() / "shot.m4v";
    ASSERT_FALSE(pf::writeFileAtomically(file, std::string_view("movie")).isError());
    EXPECT_EQ(orv::fileSize(file), 5u);
    EXPECT_TRUE(orv::fileExistsOnIcloud(file)) << "a local movie with no cloud state counts as present";
    test::ConsoleCapture console;
    EXPECT_FALSE(orv::downloadFromiCloudIfNeccessary(file).isError()) << "nothing to download";
    EXPECT_TRUE(console.lines().empty());

    auto missing = file.parent_path() / "evicted.m4v";
    EXPECT_FALSE(orv::fileExistsOnIcloud(missing));
    auto download = orv::downloadFromiCloudIfNeccessary(missing);
    ASSERT_TRUE(download.isError());
    // The missing file yields an error value, and its name is printed, instead of a silent
    // success.
    EXPECT_EQ(download.error().code, pf::ErrorCode::unavailable);
    EXPECT_TRUE(console.contains("evicted.m4v"));
}

TEST(DiskStatusTest, ATemporaryCopyNeverReplacesWhatIsThereAndRemovalsOfNothingAreQuiet)
{
    test::TempHome home;
    test::ConsoleCapture console;
    auto folder = home.path();
    auto source = folder / "source.txt";
    auto copy = folder / "copy.txt";
    ASSERT_FALSE(pf::writeFileAtomically(source, std::string_view("new")).isError());
    EXPECT_TRUE(orv::createTempFile(source, copy));
    EXPECT_EQ(pf::readTextFile(copy).value(), "new");

    ASSERT_FALSE(pf::writeFileAtomically(source, std::string_view("newer")).isError());
    EXPECT_FALSE(orv::createTempFile(source, copy)) << "something is at the destination";
    EXPECT_EQ(pf::readTextFile(copy).value(), "new") << "what was there is left as it is";
    // Source and destination are the same existing file, so the copy is refused and the contents
    // survive.
    EXPECT_FALSE(orv::createTempFile(copy, copy)) << "a file is never copied over itself";
    EXPECT_EQ(pf::readTextFile(copy).value(), "new");

    EXPECT_FALSE(orv::createTempFile(folder / "missing.txt", folder / "other.txt"));
    EXPECT_FALSE(pf::fileExists(folder / "other.txt"));
    auto lines = console.lines();
    // Guards the call to back below, which is undefined on an empty vector.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("Unable to copy file: ", 0), 0u);

    // The capture already holds lines from the refused copies, so silence is measured as an
    // unchanged count.
    auto before = console.lines().size();
    orv::deleteItem(folder / "nothing-here.txt");
    EXPECT_EQ(console.lines().size(), before) << "nothing to remove is no failure";
    orv::deleteItem(copy);
    EXPECT_FALSE(pf::fileExists(copy));
    EXPECT_TRUE(pf::fileExists(source));
}
