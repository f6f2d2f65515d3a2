// This machine's print copies of the stills: made by saving, keyed to the still file, read only when sound.

#include "app/gallerydata/PrintCopies.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/FileOperations.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orv {
namespace {

class PrintCopiesTest : public test::GalleryFixture {
protected:
    /// A photograph-like picture: smooth light with fine detail, opaque unless `alpha` says otherwise.
    static gfx::Image photograph(int width, int height, unsigned seed = 1, std::uint8_t alpha = 255)
    {
        std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * height * 4);
        std::uint32_t state = seed * 2654435761u + 1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                auto* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                p[0] = std::uint8_t((x * 255 / width + (state & 15)) & 0xff);
                p[1] = std::uint8_t((y * 255 / height + seed * 40) & 0xff);
                p[2] = std::uint8_t(((x + y) / 8 % 2 ? 200 : 60) + (state >> 28));
                p[3] = alpha;
            }
        return gfx::Image::fromRGBA(rgba.data(), width, height, width * 4);
    }

    std::shared_ptr<PhotoMetadata> saveStill(const gfx::Image& picture)
    {
        environment.setNow(test::galleryNow + static_cast<double>(++m_saved));
        handler->saveImage(picture, picture, shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        drain();
        auto shot = handler->lastImageRecorded();
        EXPECT_TRUE(shot);
        return shot;
    }

    static std::filesystem::path stillOf(PhotoMetadata& shot) { return shell::fullPathForItem(shot.imageName()); }
    static std::filesystem::path copyOf(PhotoMetadata& shot, PrintCopySize size = PrintCopySize::slot)
    {
        auto name = std::filesystem::path(shot.imageName()).replace_extension(".jpg");
        return size == PrintCopySize::plan ? printCopiesFolder() / "Plan" / name : printCopiesFolder() / name;
    }

    int m_saved { 0 };
};

TEST_F(PrintCopiesTest, SavingAStillMakesItsCopyInThisMachinesCaches)
{
    auto shot = saveStill(photograph(1280, 720));
    ASSERT_TRUE(shot);
    EXPECT_TRUE(pf::fileExists(copyOf(*shot))) << "made as the still is saved";
    EXPECT_EQ(copyOf(*shot).parent_path().parent_path(), pf::cachesFolder()) << "never in the gallery's folder";
    EXPECT_FALSE(pf::fileExists(stillOf(*shot).parent_path() / copyOf(*shot).filename()));

    auto copy = printCopyOf(stillOf(*shot));
    ASSERT_TRUE(copy);
    // Print resolution in the largest box the shot list and the storyboard print a still in, of the still's shape;
    // not enough for the shot plan's larger picture, which has a copy of its own.
    EXPECT_EQ(copy->pixelWidth(), 967);
    EXPECT_EQ(copy->pixelHeight(), 544);
    EXPECT_TRUE(holdsPrintResolution(*copy, printCopyBox));
    EXPECT_FALSE(holdsPrintResolution(*copy, { 519.5, 259.75 }));
    EXPECT_TRUE(copy->hasPrintEncoding()) << "a page embeds the copy's own bytes";
    EXPECT_DOUBLE_EQ(copy->size().width, 1280) << "laid out as the still is";
    EXPECT_NEAR(copy->size().height, 720, 0.5) << "its pixel rows rounded up";
    // The same picture: the copy's middle pixel is the still's, within JPEG's error (blue, in fine stripes, is
    // averaged by the shrinking).
    auto still = gfx::Image::readFile(stillOf(*shot));
    ASSERT_FALSE(still.isError());
    auto a = still.value().pixelColor(640, 360), b = copy->pixelColor(copy->pixelWidth() / 2, copy->pixelHeight() / 2);
    EXPECT_NEAR(a.red(), b.red(), 0.1);
    EXPECT_NEAR(a.green(), b.green(), 0.1);
}

TEST_F(PrintCopiesTest, TheShotPlanHasACopyOfItsOwnNeverLargerThanTheStill)
{
    struct Case {
        int width, height;
        int copyWidth, copyHeight;
        bool holdsPrintResolution;
    };
    // The plan prints its picture 519.5 x 259.75 points at most: 1925 x 1083 pixels for a 16:9 still, all of a
    // smaller still's pixels.
    const std::vector<Case> cases { { 2560, 1440, 1925, 1083, true }, { 1920, 1080, 1920, 1080, true },
        { 1280, 720, 1280, 720, false }, { 3000, 1000, 2165, 722, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        auto shot = saveStill(photograph(c.width, c.height));
        ASSERT_TRUE(shot);
        EXPECT_TRUE(pf::fileExists(copyOf(*shot, PrintCopySize::plan))) << "made as the still is saved";
        auto copy = printCopyOf(stillOf(*shot), PrintCopySize::plan);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->pixelWidth(), c.copyWidth);
        EXPECT_EQ(copy->pixelHeight(), c.copyHeight);
        EXPECT_TRUE(copy->hasPrintEncoding());
        EXPECT_DOUBLE_EQ(copy->size().width, c.width) << "laid out as the still is";
        EXPECT_EQ(holdsPrintResolution(*copy, planPrintCopyBox), c.holdsPrintResolution);
        // The small copy stays small: the pages that print it do not grow.
        auto small = printCopyOf(stillOf(*shot));
        ASSERT_TRUE(small);
        EXPECT_LE(small->pixelWidth(), 1096);
    }
    EXPECT_EQ(printCopySizeFor(printCopyBox), PrintCopySize::slot);
    EXPECT_EQ(printCopySizeFor({ 519.5, 259.75 }), PrintCopySize::plan);
    EXPECT_EQ(printCopySizeFor({ 600, 259.75 }), std::nullopt);
}

TEST_F(PrintCopiesTest, WhatWaitsForANewStillsPicturesFindsBothItsCopiesMade)
{
    // An export of a shot just taken starts once its pictures are written: it prints the copies the saving made
    // rather than making them a second time beside the saving.
    environment.setNow(test::galleryNow + 1);
    handler->saveImage(
        photograph(2560, 1440), photograph(2560, 1440), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
    auto shot = handler->lastImageRecorded();
    ASSERT_TRUE(shot);
    bool ran = false, slot = false, plan = false;
    handler->whenPicturesWritten(*shot, [&] {
        ran = true;
        slot = printCopyOf(stillOf(*shot), PrintCopySize::slot).has_value();
        plan = printCopyOf(stillOf(*shot), PrintCopySize::plan).has_value();
    });
    // Only the main queue is run here, so what waits looks as soon as the saving says the pictures are written.
    ASSERT_TRUE(test::waitUntil([&] { return ran; }, [&] { loop.runUntilIdle(); }));
    EXPECT_TRUE(slot) << "the shot list's and the storyboard's copy";
    EXPECT_TRUE(plan) << "the shot plan's copy";
}

TEST_F(PrintCopiesTest, AStillWrittenAgainNeverPrintsFromTheCopyOfItsEarlierPixels)
{
    auto shot = saveStill(photograph(1280, 720, 1));
    ASSERT_TRUE(shot && printCopyOf(stillOf(*shot)));
    // Another picture under the same name, as another machine's edit would leave it.
    auto other = photograph(1280, 720, 5);
    ASSERT_FALSE(pf::writeFileAtomically(stillOf(*shot), other.pngData().value()).isError());
    EXPECT_FALSE(printCopyOf(stillOf(*shot))) << "stale";

    auto printed = printPictureOf(stillOf(*shot), printCopyBox);
    ASSERT_TRUE(printed);
    EXPECT_TRUE(printed->hasPrintEncoding()) << "a copy of the new pixels, made at once";
    auto again = printCopyOf(stillOf(*shot));
    ASSERT_TRUE(again) << "and kept for the next export";
    EXPECT_NEAR(again->pixelColor(again->pixelWidth() / 2, again->pixelHeight() / 2).green(),
        other.pixelColor(640, 360).green(), 0.1);
}

TEST_F(PrintCopiesTest, AMissingDamagedOrRefusedCopyFallsBackToTheStill)
{
    auto shot = saveStill(photograph(1280, 720));
    ASSERT_TRUE(shot);
    const auto still = stillOf(*shot);
    const auto copy = copyOf(*shot);
    auto sound = pf::readFile(copy);
    ASSERT_FALSE(sound.isError());
    const std::vector<std::uint8_t> good = sound.value();
    auto otherStillsCopy = [&] {
        auto otherShot = saveStill(photograph(640, 360, 3));
        return pf::readFile(copyOf(*otherShot)).value();
    }();

    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const std::vector<Case> cases {
        { "missing", [&] { (void)pf::removeItem(copy); } },
        { "cut short", [&] { (void)pf::writeFile(copy, std::span(good).first(good.size() / 2)); } },
        { "not a JPEG", [&] { (void)pf::writeFile(copy, std::vector<std::uint8_t>(4000, 0x41)); } },
        { "without its key", [&] { (void)pf::writeFile(copy, std::span(good).subspan(0, 2)); } },
        { "another still's copy", [&] { (void)pf::writeFile(copy, otherStillsCopy); } },
        { "a link",
            [&] {
                auto elsewhere = home.path() / "elsewhere.jpg";
                (void)pf::writeFile(elsewhere, good);
                (void)pf::removeItem(copy);
                std::filesystem::create_symlink(elsewhere, copy);
            } },
        { "writable by others",
            [&] {
                (void)pf::writeFile(copy, good);
                ::chmod(copy.c_str(), 0666);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        EXPECT_FALSE(printCopyOf(still));
        auto printed = printPictureOf(still, printCopyBox);
        ASSERT_TRUE(printed) << "the export still prints the shot";
        EXPECT_DOUBLE_EQ(printed->size().width, 1280);
        EXPECT_TRUE(printCopyOf(still)) << "a sound copy takes its place";
        (void)pf::removeItem(copy);
        ASSERT_FALSE(pf::writeFile(copy, good).isError());
        ::chmod(copy.c_str(), 0644);
        ASSERT_TRUE(printCopyOf(still));
    }
}

TEST_F(PrintCopiesTest, WithoutACopyTheStillItselfPrints)
{
    // A cache that cannot be written (a file where its folder goes): the still prints all the same.
    auto shot = saveStill(photograph(1280, 720));
    ASSERT_TRUE(shot);
    (void)pf::removeItem(printCopiesFolder());
    ASSERT_FALSE(pf::writeFile(printCopiesFolder(), std::vector<std::uint8_t>(3, 1)).isError());
    auto unkept = printPictureOf(stillOf(*shot), printCopyBox);
    ASSERT_TRUE(unkept);
    EXPECT_DOUBLE_EQ(unkept->size().width, 1280);

    // A still that cannot be read prints nothing, and says so rather than failing.
    (void)pf::removeItem(stillOf(*shot));
    EXPECT_FALSE(printPictureOf(stillOf(*shot), printCopyBox));
}

TEST_F(PrintCopiesTest, AStillWithClearPixelsIsCopiedAsItPrintsOverTheExportsBlack)
{
    auto soft = photograph(800, 450, 2, 128);
    auto shot = saveStill(soft);
    ASSERT_TRUE(shot);
    auto copy = printCopyOf(stillOf(*shot));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->hasPrintEncoding());
    auto over = soft.pixelColor(400, 225), printed = copy->pixelColor(copy->pixelWidth() / 2, copy->pixelHeight() / 2);
    EXPECT_NEAR(printed.alpha(), 1, 1e-9);
    EXPECT_NEAR(printed.green(), over.green() * over.alpha(), 0.05) << "half covered, over black";
}

TEST_F(PrintCopiesTest, DeletingAShotRemovesItsCopy)
{
    auto kept = saveStill(photograph(640, 360, 1));
    auto deleted = saveStill(photograph(640, 360, 2));
    ASSERT_TRUE(kept && deleted);
    for (auto size : { PrintCopySize::slot, PrintCopySize::plan })
        ASSERT_TRUE(pf::fileExists(copyOf(*deleted, size)));
    deleted->deleteThisItem();
    drain();
    for (auto size : { PrintCopySize::slot, PrintCopySize::plan }) {
        EXPECT_FALSE(pf::fileExists(copyOf(*deleted, size)));
        EXPECT_TRUE(pf::fileExists(copyOf(*kept, size)));
    }
}

TEST_F(PrintCopiesTest, StillsMadeElsewhereGetTheirCopiesInTheBackground)
{
    auto shot = saveStill(photograph(1280, 720));
    ASSERT_TRUE(shot);
    (void)pf::removeItem(copyOf(*shot));
    (void)pf::removeItem(copyOf(*shot, PrintCopySize::plan));
    makePrintCopiesSoon({ stillOf(*shot), home.path() / "not there.png" });
    EXPECT_TRUE(test::waitUntil([&] {
        return printCopyOf(stillOf(*shot)).has_value() && printCopyOf(stillOf(*shot), PrintCopySize::plan).has_value();
    }));
}

}
}
