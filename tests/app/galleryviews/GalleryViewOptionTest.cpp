/*
 * Checks the gallery's layouts against a table of their raw numbers, icons, flags and help texts,
 * then the layout kept in the settings and the width of the right-hand column. The tables carry a
 * reason or help text into the failure trace, so a failing row can be told from the others.
 */
#include "app/galleryviews/GalleryViewOption.h"

#include "app/shell/GlobalSettingsiCloud.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(GalleryViewOptionTest, EachLayoutHasItsIconsFlagsAndHelp)
{
    using enum GalleryViewOption;
    using B = SimpleButtonType;
    // One row per layout, in the order of the raw values: the row's index is also the expected raw
    // value, so a new layout belongs at the matching place.
    struct Case {
        GalleryViewOption option;
        B icon, videoIcon;
        bool pages, single, showDataType;
        const char* help;
    };
    const Case cases[] = {
        { detail, B::galleryButton, B::filmStrip, true, true, false, "Single Image / Single Video View" },
        { grid, B::grid, B::imageIcon, false, false, true, "Multi-Image / Multi Video View" },
        { map, B::mapView, B::imageIcon, false, false, false, "Map View - Images & Videos shown by location" },
        { metaData, B::editImageMetadata, B::editImageMetadata, true, true, false,
            "Shot Metadata - details and notes for export" },
        { location, B::editLocationMetadata, B::imageIcon, false, true, false,
            "Location Metadata - define location and proposed shoot date prior to exporting a Shot Plan" },
        { medium, B::imageIcon, B::imageIcon, false, false, false, "Multi-Image / Multi Video View" },
        { all, B::imageIcon, B::imageIcon, false, false, false, "Browse all images / videos" },
    };
    // Must stop the test on a mismatch, because the loop indexes allCases with the table's
    // positions.
    ASSERT_EQ(std::size(cases), galleryViewOption::allCases.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(helpDescription(c.option));
        EXPECT_EQ(galleryViewOption::allCases[i], c.option) << "all cases in raw order";
        EXPECT_EQ(rawValue(c.option), static_cast<int>(i));
        EXPECT_EQ(galleryViewOption::fromRawValue(static_cast<int>(i)), c.option);
        EXPECT_EQ(icon(c.option), c.icon);
        EXPECT_EQ(videoIcon(c.option), c.videoIcon);
        EXPECT_EQ(pages(c.option), c.pages);
        EXPECT_EQ(single(c.option), c.single);
        EXPECT_EQ(showDataType(c.option), c.showDataType);
        EXPECT_EQ(helpDescription(c.option), c.help);
    }
    // The seven layouts use 0 to 6, so 7 and -1 are the nearest numbers on either side that belong
    // to none.
    EXPECT_FALSE(galleryViewOption::fromRawValue(7));
    EXPECT_FALSE(galleryViewOption::fromRawValue(-1));
}

TEST(GalleryViewOptionTest, StoredLayoutReadsBackAndANumberOfNoLayoutReadsAsDetail)
{
    // A fresh home, so that no stored layout is there at first.
    test::TempHome home;
    EXPECT_EQ(gridLayout(), GalleryViewOption::detail) << "nothing stored";
    setGridLayout(GalleryViewOption::map);
    EXPECT_EQ(shell::GlobalSettingsiCloud::savedGridLayout().get(), 2);
    EXPECT_EQ(gridLayout(), GalleryViewOption::map);
    // Written past setGridLayout(), which takes a layout and so would not normally store such a
    // number. Reading falls back to detail, as it does with nothing stored.
    shell::GlobalSettingsiCloud::savedGridLayout().set(42);
    EXPECT_EQ(gridLayout(), GalleryViewOption::detail);
}

TEST(GalleryViewOptionTest, RightHandColumnIsTheRightInsetButAtLeast59)
{
    // The expected value is the larger of the right inset and 59: 47 gives 59, 62 gives 62. The
    // fourth number of the insets is the right one, and a missing value stands for no window.
    struct Case {
        std::optional<gfx::EdgeInsets> insets;
        double expected;
        const char* why;
    };
    const Case cases[] = {
        { std::nullopt, 59, "no active window" },
        { gfx::EdgeInsets { 0, 0, 0, 0 }, 59, "no inset" },
        { gfx::EdgeInsets { 0, 0, 0, 47 }, 59, "a small inset" },
        { gfx::EdgeInsets { 0, 0, 0, 62 }, 62, "a wide inset" },
        { gfx::EdgeInsets { 0, 62, 0, 0 }, 59, "the left inset never counts" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(rightHandFor(c.insets), c.expected);
    }
    EXPECT_EQ(rightHand(), 59) << "the program is not running in a test";
    EXPECT_EQ(leftHand(), rightHand());
}

}
}
