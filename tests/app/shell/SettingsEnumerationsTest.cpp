// The settings enumerations: raw values the settings stores keep, and the texts derived from them.

#include "app/shell/SettingsEnumerations.h"
#include "app/shell/CameraType.h"
#include "app/shell/InterfaceEnumerations.h"
#include "app/shell/ScreenMode.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// The expected numbers are written out as literals, so reordering the enumerators or inserting one
// in the middle fails here instead of silently changing what an already stored integer means. An
// integer without a case must give nullopt, not a cast to an enumerator that does not exist.
TEST(SettingsEnumerationsTest, RawValuesRoundTripAndRefuseOthers)
{
    struct Case {
        std::optional<int> accepted;
        int raw;
        const char* why;
    };
    // Each enumeration's cases run from 0 to its count; the first raw value past the end has no case.
    EXPECT_EQ(fromRawValue<ExposureSettings>(1), ExposureSettings::simple_Exposure);
    EXPECT_EQ(fromRawValue<ExposureSettings>(2), std::nullopt);
    EXPECT_EQ(fromRawValue<FolderViewOption>(2), FolderViewOption::allImages);
    EXPECT_EQ(fromRawValue<FolderViewOption>(3), std::nullopt);
    EXPECT_EQ(fromRawValue<WhereToSaveMedia>(1), WhereToSaveMedia::save_Orvane_Gallery);
    // A negative value checks the lower bound, which a comparison with the count alone would let
    // through.
    EXPECT_EQ(fromRawValue<WhereToSaveMedia>(-1), std::nullopt);
    EXPECT_EQ(fromRawValue<FlashMode>(2), FlashMode::automatic);
    EXPECT_EQ(fromRawValue<BurnMetadata>(2), BurnMetadata::autoAdd_Video_Bumper_Metadata);
    EXPECT_EQ(fromRawValue<BurnMetadata>(3), std::nullopt);
    EXPECT_EQ(fromRawValue<PhotosImagesMetadata>(2), PhotosImagesMetadata::none);
    EXPECT_EQ(fromRawValue<SupplementaryLens>(5), SupplementaryLens::custom);
    EXPECT_EQ(fromRawValue<SupplementaryLens>(6), std::nullopt);
    EXPECT_EQ(fromRawValue<SortOrder>(1), SortOrder::creationDate);
    EXPECT_EQ(fromRawValue<SortOrder>(2), std::nullopt);
    EXPECT_EQ(fromRawValue<CameraType>(3), std::nullopt);
    EXPECT_EQ(fromRawValue<ScreenMode>(1), ScreenMode::full);
    // From here the conversion runs the other way, from enumerator to the integer that is stored.
    EXPECT_EQ(rawValue(ORVANE_BUTTON_TYPE::cameras_BUTTON), 16);
    EXPECT_EQ(rawValue(ANAMORPHIC_STATES::anamorphic_3_1), 2);
    EXPECT_EQ(rawValue(WhereToSaveMedia::save_Both_Galleries), 2);
}

TEST(SettingsEnumerationsTest, TextsOfTheCases)
{
    EXPECT_EQ(title(ExposureSettings::auto_Exposure), "AUTO EXPOSURE");
    EXPECT_EQ(title(ExposureSettings::simple_Exposure), "SIMPLE EXPOSURE");
    // This conversion accepts the same integers as fromRawValue: 1 is the last case and 2 gives
    // nullopt.
    EXPECT_EQ(exposureSettingsFromValue(1), ExposureSettings::simple_Exposure);
    EXPECT_EQ(exposureSettingsFromValue(2), std::nullopt);
    // The text for alphabetical is "title", so these strings cannot be derived from the enumerator
    // names, even though creationDate happens to match its own.
    EXPECT_EQ(string(SortOrder::alphabetical), "title");
    EXPECT_EQ(string(SortOrder::creationDate), "creationDate");
    EXPECT_EQ(title(CameraType::superWideAngle), "Super Wide");
    EXPECT_EQ(title(CameraType::telephoto), "Telephoto");
    EXPECT_EQ(zoomFactor(CameraType::wideAngle), 2);
}

TEST(SettingsEnumerationsTest, SupplementaryLensFactors)
{
    struct Case {
        SupplementaryLens lens;
        const char* title;
        double factor;
        bool used;
    };
    // Where the title carries a number, the factor is its reciprocal: x0.45 gives 1 / 0.45, about
    // 2.22, and x2 gives 0.5. The rows none and custom share the factor 1.0, so a factor of 1.0
    // does not tell whether a lens is in use; only the used flag separates them.
    const Case cases[] = {
        { SupplementaryLens::none, "NONE", 1.0, false },
        { SupplementaryLens::fishEye, "x0.45", 1.0 / 0.45, true },
        { SupplementaryLens::superWide, "x0.55", 1.0 / 0.55, true },
        { SupplementaryLens::wide, "x0.65", 1.0 / 0.65, true },
        { SupplementaryLens::telephoto, "x2", 0.5, true },
        { SupplementaryLens::custom, "CUSTOM", 1.0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(title(c.lens), c.title);
        // The comparison tolerates a few units in the last place, so a reciprocal that was rounded
        // differently still passes.
        EXPECT_DOUBLE_EQ(schneiderHScalingFactor(c.lens), c.factor);
        EXPECT_EQ(usingSupplementarylens(c.lens), c.used);
    }
}

}
}
