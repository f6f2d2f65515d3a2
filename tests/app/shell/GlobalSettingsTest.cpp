/*
 * Pins down what each setting reads when nothing is stored, when a usable value is stored and when
 * the stored value is of the wrong kind or out of range. Settings sit in a device store, a synced
 * store or, for tokens and service keys, a credential store, and the tests often write to a store
 * directly to imitate another device or a later version. Bad stored values are corrected while
 * reading and stay in the store untouched. The file ends with per-model starting values and the
 * order in which service keys are looked up.
 */
#include "app/shell/GlobalSettings.h"
#include "app/shell/DeviceDefaults.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Permissions.h"
#include "app/shell/ServiceKeys.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/KeyValueStore.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace shell {
namespace {

using Synced = GlobalSettingsiCloud;

class GlobalSettingsTest : public ::testing::Test {
protected:
    // Lets go of the stores while the temporary home they write to still exists, as the home is
    // destroyed after TearDown.
    void TearDown() override { setSettingsStoresForTesting(nullptr, nullptr); }

    /// New store objects over the files the settings were written to: what the next launch reads.
    void restart()
    {
        // The files of the current stores are opened again by new objects, so a value that was
        // only held in memory would be lost here and the test would notice.
        setSettingsStoresForTesting(pf::PropertyListStore::create(pf::UserDefaults::standard()->file()),
            pf::PropertyListStore::create(pf::KeyValueStore::defaultStore()->file()));
    }

    test::TempHome m_home;
    pf::ScopedDeviceProfile m_device { "iPhone14,7" };
};

// The whole test only reads. That matters for its last two checks, which require both stores to be
// still empty afterwards.
TEST_F(GlobalSettingsTest, EverySettingReadsItsDefaultOnAFreshStore)
{
    // The table keeps addresses, so each accessor has to return a reference to a lasting setting
    // object; one that returned a temporary would not compile here.
    struct BoolCase {
        const SettingWithDefault<bool, SettingsStoreKind::synced>* setting;
        bool expected;
    };
    const BoolCase synced[] = {
        { &Synced::recordMovies(), false },
        { &Synced::recordSound(), true },
        { &Synced::highRez(), true },
        { &Synced::allowVibration(), true },
        { &Synced::flipLens(), true },
        { &Synced::lensChangeAnimation(), false },
        { &Synced::manualWhiteBalance(), false },
        { &Synced::showSilhouette(), false },
        { &Synced::showTiltAndDirection(), true },
        { &Synced::steadicamLevel(), false },
        { &Synced::automaticBrightness(), true },
        { &Synced::showTips(), true },
        { &Synced::metric(), false },
        { &Synced::drawingHelpShown(), false },
        { &Synced::paletteChoiceHelpShown(), false },
        { &Synced::homeGalleryShown(), false },
        { &Synced::cameraMatchHelpShown(), false },
        { &Synced::showFavoritesWarning(), true },
        { &Synced::galleryMissingFilesWarningShown(), false },
        { &Synced::saveBackupToLocal(), true },
        { &Synced::useiCloud(), true },
        { &Synced::showImagesInGallery(), true },
        { &Synced::twoPercentFat(), true },
        { &Synced::imageExport(), true },
        { &Synced::useWhat3Words(), true },
        { &Synced::showNotesDetails(), false },
        { &Synced::showMetadata(), true },
        { &Synced::createPalette(), true },
    };
    for (const auto& c : synced) {
        SCOPED_TRACE(c.setting->key());
        EXPECT_EQ(c.setting->get(), c.expected);
    }
    // These settings live on the device. The tips and what3words switches also exist in the synced
    // table above under the same accessor names, but as separate settings, and updatedPlists is
    // device-bound although it is reached through the synced class.
    struct LocalBoolCase {
        const UserDefault<bool>* setting;
        bool expected;
    };
    const LocalBoolCase local[] = {
        { &GlobalSettings::useWhat3Words(), true },
        { &GlobalSettings::updateFOV(), true },
        { &GlobalSettings::overrideAutomaticFOV(), false },
        { &GlobalSettings::showTips(), true },
        { &GlobalSettings::mainInterfaceHelpSeen(), false },
        { &GlobalSettings::firstLaunch(), true },
        { &GlobalSettings::orvaneStream(), true },
        { &GlobalSettings::showFullScreenHelp(), true },
        { &Synced::updatedPlists(), false },
    };
    for (const auto& c : local) {
        SCOPED_TRACE(c.setting->key());
        EXPECT_EQ(c.setting->get(), c.expected);
    }
    // These are the raw numbers behind the enum settings, and not all start at 0: media go to
    // destination 1, and metadataType starts at 3.
    struct IntegerCase {
        const SettingWithDefault<int64_t, SettingsStoreKind::synced>* setting;
        int64_t expected;
    };
    const IntegerCase integers[] = {
        { &Synced::supplementaryLens(), 0 },
        { &Synced::flashMode(), 0 },
        { &Synced::exposureSettings(), 0 },
        { &Synced::thirdsType(), 0 },
        { &Synced::silhouetteType(), 1 },
        { &Synced::whereToSaveMedia(), 1 },
        { &Synced::lastGalleryView(), 0 },
        { &Synced::savedGridLayout(), 0 },
        { &Synced::burnMetadata(), 0 },
        { &Synced::bmp(), 0 },
        { &Synced::metadataType(), 3 },
        { &Synced::galleryOrder(), 0 },
    };
    for (const auto& c : integers) {
        SCOPED_TRACE(c.setting->key());
        EXPECT_EQ(c.setting->get(), c.expected);
    }
    EXPECT_EQ(GlobalSettings::numberColumns().get(), 4);
    EXPECT_EQ(GlobalSettings::tesselVersion().get(), 1);
    EXPECT_EQ(Synced::fvo().get(), 0);

    // The stored key differs from the accessor's name for these four. The key is what existing
    // files contain, so changing it would cut users off from their saved camera and lenses.
    EXPECT_EQ(Synced::savedCurrentCamera().key(), "currentCamera");
    EXPECT_EQ(Synced::savedCurrentCamera().get(), "c3736493-fdbc-4e98-81d6-82b4146b9eba");
    EXPECT_EQ(Synced::savedlensSeries().key(), "lensSeries");
    EXPECT_EQ(Synced::savedlensSeries().get(), "Spherical Primes");
    EXPECT_EQ(Synced::savedCurrentLens().key(), "currentLens");
    EXPECT_EQ(Synced::savedCurrentlenses().key(), "currentLenses");
    // Settings without a natural default answer with no value at all, so a caller can tell "never
    // chosen" from a choice. The name and the address below answer with empty text instead.
    EXPECT_EQ(Synced::savedCurrentCameraMatchID().get(), std::nullopt);
    EXPECT_EQ(Synced::savedCurrentExtenderID().get(), std::nullopt);
    EXPECT_EQ(Synced::savedCurrentLens().get(), std::nullopt);
    EXPECT_EQ(Synced::savedCurrentlenses().get(), std::nullopt);
    EXPECT_EQ(Synced::currentFilter().get(), std::nullopt);
    EXPECT_EQ(Synced::silhouetteHex().get(), std::nullopt);
    EXPECT_EQ(Synced::userName().get(), "");
    EXPECT_EQ(Synced::emailAddress().get(), "");

    EXPECT_DOUBLE_EQ(Synced::customSupplementaryLens().get(), 1.0);
    EXPECT_DOUBLE_EQ(Synced::mumpsCorrection().get(), 0.5);
    EXPECT_DOUBLE_EQ(Synced::xOffset().get(), 0.0);
    EXPECT_DOUBLE_EQ(Synced::yOffset().get(), 0.0);
    EXPECT_DOUBLE_EQ(Synced::finderSensorWidth().get(), 47.5);
    EXPECT_DOUBLE_EQ(GlobalSettings::finderSensorWidth().get(), 47.5);
    EXPECT_FLOAT_EQ(Synced::savedSliderValueForExposure().get(), 0.5f);
    EXPECT_FLOAT_EQ(Synced::focus().get(), 0.21f);
    EXPECT_FLOAT_EQ(Synced::whiteBalance().get(), 5600.0f);
    EXPECT_FLOAT_EQ(Synced::tint().get(), 0.0f);
    EXPECT_DOUBLE_EQ(Synced::filterMix().get(), 1.0);

    // The description comes from the fixture's device profile, where iPhone14,7 is the iPhone 14.
    // Another profile would change this expectation.
    EXPECT_EQ(GlobalSettings::deviceDescription().get(), "iPhone 14");
    EXPECT_EQ(GlobalSettings::lastAppVersion().get(), "4.1");
    EXPECT_EQ(GlobalSettings::lastUpdate().get(), std::nullopt) << "no date rather than the default date";
    EXPECT_EQ(GlobalSettings::lastGalleryUpdate().get(), std::nullopt);
    EXPECT_EQ(GlobalSettings::accessToken().get(), std::nullopt);
    EXPECT_EQ(GlobalSettings::refreshToken().get(), std::nullopt);
    EXPECT_EQ(GlobalSettings::frameIOAccountID().get(), std::nullopt);
    EXPECT_EQ(GlobalSettings::frameIOProjectID().get(), std::nullopt);

    // These accessors give the stored integers as enum values. On a fresh store each gives its
    // setting's default case, and without an adapter the scaling factor is the neutral 1.
    EXPECT_EQ(Synced::currentSupplimentaryLens().get(), SupplementaryLens::none);
    EXPECT_DOUBLE_EQ(Synced::supplementaryLensScalingFactor(), 1.0);
    EXPECT_EQ(Synced::currentExposureSettings().get(), ExposureSettings::auto_Exposure);
    EXPECT_EQ(Synced::folderViewOption().get(), FolderViewOption::sceneFolders);
    EXPECT_EQ(Synced::currentBurnMetadata().get(), BurnMetadata::askAfterRecording);
    EXPECT_EQ(Synced::burnMetadataPhotos().get(), PhotosImagesMetadata::simple);
    EXPECT_EQ(Synced::currentGalleryOrder().get(), SortOrder::alphabetical);
    EXPECT_FALSE(Synced::thereIsAnOffset());
    EXPECT_EQ(Synced::offsetPoint(), (GlobalSettingsiCloud::Offset {}));
    EXPECT_TRUE(Synced::customColorCodes().empty());
    EXPECT_FALSE(Synced::useFilter());

    // Reading must not store the default. A default that had been written would look like the
    // user's choice and would hide any later change of it.
    EXPECT_TRUE(pf::UserDefaults::standard()->dictionaryRepresentation().empty()) << "defaults are never written";
    EXPECT_TRUE(pf::KeyValueStore::defaultStore()->dictionaryRepresentation().empty());
}

// Writes one value of each storage form: text, number, list, enum, switch, date and credential.
// All of them are then read through reopened stores, so the round trip through the files is
// covered, and the raw stores show which value went where.
TEST_F(GlobalSettingsTest, AWrittenValueSurvivesARestart)
{
    Synced::savedCurrentCamera().set("camera-2");
    Synced::savedCurrentCameraMatchID().set("match-1");
    Synced::savedCurrentLens().set(35.0);
    Synced::savedCurrentlenses().set(std::vector<std::string> { "a", "b" });
    Synced::currentSupplimentaryLens().set(SupplementaryLens::fishEye);
    Synced::focus().set(0.75f);
    // A change in place reads the current value first. Nothing is stored yet, so it starts from
    // the default false and writes true.
    Synced::recordMovies().modify([](bool& on) { on = !on; });
    Synced::userName().set("Ada");
    Synced::folderViewOption().set(FolderViewOption::allImages);
    Synced::updatedPlists().set(true);
    GlobalSettings::numberColumns().set(6);
    GlobalSettings::firstLaunch().set(false);
    GlobalSettings::lastUpdate().set(pf::Date { 1'700'000'000 });
    GlobalSettings::accessToken().set("token-value");

    restart();

    EXPECT_EQ(Synced::savedCurrentCamera().get(), "camera-2");
    EXPECT_EQ(Synced::savedCurrentCameraMatchID().get(), "match-1");
    EXPECT_EQ(Synced::savedCurrentLens().get(), 35.0);
    EXPECT_EQ(Synced::savedCurrentlenses().get(), (std::vector<std::string> { "a", "b" }));
    EXPECT_EQ(Synced::currentSupplimentaryLens().get(), SupplementaryLens::fishEye);
    // The enum and integer accessors share one key. The fish-eye is stored as 1, so the order of
    // the enum's cases is part of the file format and must not change.
    EXPECT_EQ(settingsStore(SettingsStoreKind::synced)->integer("supplementaryLens"), 1) << "kept as its raw value";
    // The factor is the inverse of the adapter's magnification: 1 / 0.45 is about 2.22 for the
    // fish-eye.
    EXPECT_DOUBLE_EQ(Synced::supplementaryLensScalingFactor(), 1 / 0.45);
    EXPECT_FLOAT_EQ(Synced::focus().get(), 0.75f);
    EXPECT_TRUE(Synced::recordMovies().get());
    EXPECT_EQ(Synced::userName().get(), "Ada");
    EXPECT_EQ(Synced::folderViewOption().get(), FolderViewOption::allImages);
    EXPECT_TRUE(Synced::updatedPlists().get());
    EXPECT_EQ(GlobalSettings::numberColumns().get(), 6);
    EXPECT_FALSE(GlobalSettings::firstLaunch().get());
    EXPECT_EQ(GlobalSettings::lastUpdate().get(), pf::Date { 1'700'000'000 });
    EXPECT_EQ(GlobalSettings::accessToken().get(), "token-value");

    auto device = settingsStore(SettingsStoreKind::device);
    auto synced = settingsStore(SettingsStoreKind::synced);
    // The all-images choice has raw value 2 and is stored under the short key fvo.
    EXPECT_EQ(device->integer("fvo"), 2);
    EXPECT_FALSE(synced->contains("fvo")) << "the gallery grouping stays on the device";
    EXPECT_TRUE(device->contains("updatedPlists"));
    EXPECT_FALSE(synced->contains("updatedPlists")) << "another device's migration never skips this one's";
    EXPECT_FALSE(device->contains("accessToken")) << "credentials never reach the user defaults";
    // Searches the text of the whole settings file, so the token would be found under whatever key
    // it had been written.
    auto defaultsText = pf::readTextFile(pf::UserDefaults::standard()->file());
    ASSERT_FALSE(defaultsText.isError());
    EXPECT_EQ(defaultsText.value().find("token-value"), std::string::npos);
}

TEST_F(GlobalSettingsTest, WritingNoValueRemovesTheKey)
{
    Synced::savedCurrentCameraMatchID().set("match-1");
    // No value is not stored as an empty entry: the key itself goes away, and the setting reads as
    // it did before it was first written.
    Synced::savedCurrentCameraMatchID().set(std::nullopt);
    EXPECT_FALSE(settingsStore(SettingsStoreKind::synced)->contains("savedCurrentCameraMatchID"));
    EXPECT_EQ(Synced::savedCurrentCameraMatchID().get(), std::nullopt);

    // The same rule holds for credentials, which are kept in a different store.
    GlobalSettings::refreshToken().set("r");
    GlobalSettings::refreshToken().set(std::nullopt);
    EXPECT_EQ(GlobalSettings::refreshToken().get(), std::nullopt);
}

TEST_F(GlobalSettingsTest, AStoredObjectOfAnotherKindReadsAsTheDefaultAndStays)
{
    auto synced = settingsStore(SettingsStoreKind::synced);
    synced->set("automaticBrightness", "yes");
    synced->set("userName", 12);
    // One element of the wrong kind spoils the whole list: the "a" beside the 3 is not returned
    // alone.
    synced->set("currentLenses", pf::PropertyList::Array { "a", 3 });
    EXPECT_TRUE(Synced::automaticBrightness().get());
    EXPECT_EQ(Synced::userName().get(), "");
    EXPECT_EQ(Synced::savedCurrentlenses().get(), std::nullopt);
    EXPECT_TRUE(synced->contains("automaticBrightness")) << "not removed";

    settingsStore(SettingsStoreKind::device)->set("lastUpdate", "not a date");
    // A date of the wrong kind reads as the default date, whereas a missing one reads as no value.
    // Code that tests for "never updated" sees these as two different cases.
    EXPECT_EQ(GlobalSettings::lastUpdate().get(), defaultDate());
}

TEST_F(GlobalSettingsTest, AnIntegerNamingNoCaseReadsAsTheDefaultCase)
{
    auto synced = settingsStore(SettingsStoreKind::synced);
    struct Case {
        const char* key;
        int64_t stored;
        const char* why;
    };
    const Case cases[] = {
        { "supplementaryLens", 6, "one past the last adapter" },
        { "supplementaryLens", -1, "negative" },
        { "exposureSettings", 7, "a later version's mode" },
        { "whereToSaveMedia", 99, "no such destination" },
        { "burnMetadata", 3, "one past the last" },
        { "bmp", -5, "negative" },
        { "galleryOrder", 2, "one past the last" },
        { "flashMode", 1'000'000'000'000, "far outside" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        synced->set(c.key, c.stored);
    }
    // The gallery grouping is kept on the device, so its bad value goes into that store and not
    // into the synced one.
    settingsStore(SettingsStoreKind::device)->set("fvo", 3);
    EXPECT_EQ(Synced::currentSupplimentaryLens().get(), SupplementaryLens::none);
    EXPECT_EQ(Synced::currentExposureSettings().get(), ExposureSettings::auto_Exposure);
    // The fallback is the setting's own default, not the case numbered 0: an unknown 99 gives the
    // program's gallery, which is raw value 1.
    EXPECT_EQ(Synced::whereToSaveMediaOption().get(), WhereToSaveMedia::save_Orvane_Gallery);
    EXPECT_EQ(Synced::currentBurnMetadata().get(), BurnMetadata::askAfterRecording);
    EXPECT_EQ(Synced::burnMetadataPhotos().get(), PhotosImagesMetadata::simple);
    EXPECT_EQ(Synced::currentGalleryOrder().get(), SortOrder::alphabetical);
    EXPECT_EQ(Synced::currentFlashMode().get(), FlashMode::off);
    EXPECT_EQ(Synced::folderViewOption().get(), FolderViewOption::sceneFolders);
    // The unknown number stays stored, so a device whose version knows that case can still read
    // it.
    EXPECT_EQ(synced->integer("whereToSaveMedia"), 99) << "nothing is written back";
}

// For a custom adapter the factor is 1 / magnification, so 2.0 gives 0.5 and 0.5 gives 2.0. When
// the input or its inverse is not a positive finite number, the factor falls back to 1. The
// inverse of 1e-320 would be 1e320, beyond the largest double of about 1.8e308, so testing the
// input alone would not be enough.
TEST_F(GlobalSettingsTest, TheAdapterFactorIsAlwaysAUsableNumber)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        SupplementaryLens lens;
        double custom;
        double expected;
        const char* why;
    };
    const Case cases[] = {
        { SupplementaryLens::custom, 2.0, 0.5, "a custom x2 adapter" },
        { SupplementaryLens::custom, 0.5, 2.0, "a custom x0.5 adapter" },
        { SupplementaryLens::telephoto, 3.0, 0.5, "the custom value only counts for custom" },
        { SupplementaryLens::custom, 0.0, 1.0, "a synced zero" },
        { SupplementaryLens::custom, -2.0, 1.0, "a negative magnification" },
        { SupplementaryLens::custom, infinity, 1.0, "infinite" },
        { SupplementaryLens::custom, std::nan(""), 1.0, "not a number" },
        { SupplementaryLens::custom, 1e-320, 1.0, "so small that its inverse overflows" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Both values are written in each round, because they stay stored and would otherwise leak
        // from one row into the next. In the telephoto row the custom 3.0 would give 1/3 if it
        // were used, so 0.5 shows that it is ignored.
        Synced::currentSupplimentaryLens().set(c.lens);
        Synced::customSupplementaryLens().set(c.custom);
        EXPECT_DOUBLE_EQ(Synced::supplementaryLensScalingFactor(), c.expected);
        EXPECT_TRUE(std::isfinite(Synced::supplementaryLensScalingFactor()));
    }
    Synced::currentSupplimentaryLens().set(SupplementaryLens::custom);
    Synced::customSupplementaryLens().set(2.0);
    // The text shows the magnification as entered, 2, and not the factor of 0.5 derived from it.
    EXPECT_EQ(Synced::scalingFactor(), "x2");
}

// A number outside the range is moved to the nearer end: a white balance of 12000 reads as 8000
// and one of 100 as 2700. A value that is not a number, or that no float can hold, has no
// meaningful nearer end and reads as the default. 1e300 is far above the float limit of about
// 3.4e38, so it gives 5600 and not 8000.
TEST_F(GlobalSettingsTest, CameraControlValuesFromAnotherDeviceReadWithinTheirRanges)
{
    auto synced = settingsStore(SettingsStoreKind::synced);
    struct Case {
        const BoundedSetting<float, SettingsStoreKind::synced>* setting;
        // Stored as a double although the settings are floats, because the store can hold numbers
        // that do not fit a float, and the reading has to cope with them.
        double stored;
        float expected;
        const char* why;
    };
    const Case cases[] = {
        { &Synced::focus(), 1.7, 1.0f, "focus beyond infinity" },
        { &Synced::focus(), -0.2, 0.0f, "focus below the nearest" },
        { &Synced::focus(), std::nan(""), 0.21f, "not a number reads as the default" },
        { &Synced::whiteBalance(), 12000, 8000.0f, "too warm" },
        { &Synced::whiteBalance(), 100, 2700.0f, "too cold" },
        { &Synced::whiteBalance(), 1e300, 5600.0f, "no float holds it: the default" },
        { &Synced::tint(), -400, -150.0f, "too green" },
        { &Synced::tint(), 90, 90.0f, "within the range" },
        { &Synced::savedSliderValueForExposure(), 3, 1.0f, "slider past its end" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Written to the store under the setting's key and not through the setting, so the raw
        // number is what the reading has to deal with.
        synced->set(c.setting->key(), c.stored);
        EXPECT_FLOAT_EQ(c.setting->get(), c.expected);
    }
    // The mix is a double setting and does not fit the float table, but it follows the same rule:
    // -1 is raised to the lower end, 0.
    synced->set("filterMix", -1.0);
    EXPECT_DOUBLE_EQ(Synced::filterMix().get(), 0.0);
}

TEST_F(GlobalSettingsTest, LookResetAndCustomColours)
{
    Synced::currentFilter().set("look-1");
    Synced::filterMix().set(0.3);
    EXPECT_TRUE(Synced::useFilter());
    // Resetting the look clears the filter and puts the mix back to 1. The filter key remains with
    // empty text, so having a filter in use has to mean more than the key being present.
    Synced::resetLook();
    EXPECT_EQ(settingsStore(SettingsStoreKind::synced)->string("currentFilter"), "") << "kept as the empty text";
    EXPECT_FALSE(Synced::useFilter());
    EXPECT_DOUBLE_EQ(Synced::filterMix().get(), 1.0);

    // Adds eleven codes, #000000 to #000010; single digits get a leading zero so that all have six
    // digits. The list holds ten, so the eleventh pushes out #000000 and #000001 becomes the
    // first.
    for (int index = 0; index < 11; ++index)
        Synced::addCustomColorCode("#0000" + std::string(index < 10 ? "0" : "") + std::to_string(index));
    auto codes = Synced::customColorCodes();
    ASSERT_EQ(codes.size(), 10u);
    EXPECT_EQ(codes.front(), "#000001") << "the oldest is dropped";
    EXPECT_EQ(codes.back(), "#000010") << "the newest is last";
}

TEST_F(GlobalSettingsTest, MediaGoToTheProgramsGalleryWithoutPhotoLibraryAccess)
{
    // Raw value 2 asks for both galleries, the choice that needs access to the photo library.
    Synced::whereToSaveMedia().set(2);
    struct Case {
        AuthorizationStatus status;
        WhereToSaveMedia expected;
        const char* why;
    };
    const Case cases[] = {
        { AuthorizationStatus::notDetermined, WhereToSaveMedia::save_Orvane_Gallery, "not asked yet" },
        { AuthorizationStatus::denied, WhereToSaveMedia::save_Orvane_Gallery, "denied" },
        { AuthorizationStatus::limited, WhereToSaveMedia::save_Orvane_Gallery, "limited is not authorised" },
        { AuthorizationStatus::authorized, WhereToSaveMedia::save_Both_Galleries, "authorised" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        setAuthorizationStatus(Permission::photoLibrary, c.status);
        // The fallback is worked out at each call and does not change the stored choice: after
        // three rows without access, the last row still gets both galleries.
        EXPECT_EQ(Synced::safePlaceToSaveMedia(), c.expected);
    }
}

// The sensor width depends on the device version as well as the model. On the iPad Pro 9.7-inch
// the Mk II gives 47.5 and the upgraded Mk I 44.26, while the other two rows have the same width
// for both. The XL gives 70 for each model in the table.
TEST(DeviceDefaultsTest, PerModelStartingValues)
{
    struct Case {
        const char* model;
        float focus;
        double mkII;
        double mkIUpgraded;
        const char* why;
    };
    const Case cases[] = {
        { "iPad13,1", 0.14f, 46.53, 46.53, "iPad Air 4" },
        { "iPad6,3", 0.21f, 47.5, 44.26, "iPad Pro 9.7-inch" },
        { "iPhone14,7", 0.21f, 47.5, 47.5, "every other model" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FLOAT_EQ(defaultFocus(c.model), c.focus);
        // The model's coverage is looked up once and passed to the width function, which then
        // needs no model name.
        auto coverage = deviceCoverage(c.model);
        EXPECT_DOUBLE_EQ(finderSensorWidth(TesselVersion::tesselMkII, coverage), c.mkII);
        EXPECT_DOUBLE_EQ(finderSensorWidth(TesselVersion::tesselMkI_Upgraded, coverage), c.mkIUpgraded);
        EXPECT_DOUBLE_EQ(finderSensorWidth(TesselVersion::tesselXL, coverage), 70.0);
    }
}

}
}

namespace shell {
namespace {

// A stored key wins over the environment, and the environment wins over the empty result. The
// steps add one source at a time and then take the stored one away again, so each level is seen on
// its own.
TEST(ServiceKeysTest, KeysComeFromTheCredentialStoreElseTheEnvironmentAndAreEmptyByDefault)
{
    // The temporary home keeps the test away from the settings of the account it runs under. The
    // variable is removed next, as one set on the machine would spoil the first check.
    test::TempHome home;
    ::unsetenv("ORVANE_MAPS_KEY");
    EXPECT_EQ(serviceKey(OutsideService::maps), "") << "nothing is built in";

    ::setenv("ORVANE_MAPS_KEY", "from-environment", 1);
    EXPECT_EQ(serviceKey(OutsideService::maps), "from-environment");
    setServiceKey(OutsideService::maps, "from-credential-store");
    EXPECT_EQ(serviceKey(OutsideService::maps), "from-credential-store");
    EXPECT_FALSE(pf::UserDefaults::standard()->contains("mapsServiceKey")) << "never in the plain settings";
    // Storing empty text acts as removing the key: the environment's value shows through again
    // instead of being hidden by an empty one.
    setServiceKey(OutsideService::maps, "");
    EXPECT_EQ(serviceKey(OutsideService::maps), "from-environment");
    ::unsetenv("ORVANE_MAPS_KEY");
}

}
}
