/*
 * Defines each setting's accessor through one macro table, then builds typed views and worked-out
 * values on those accessors. Enumerated choices are stored as integers, and a view turns the
 * integer into a case when it is read. The lens, look, colour and saving functions go through the
 * same accessors, so what one writes the next reads back. useLook writes its two settings before
 * it posts the notification.
 */
#include "app/shell/GlobalSettingsiCloud.h"

#include "app/foundation/NumberTexts.h"
#include "app/shell/AppConstants.h"
#include "app/shell/DeviceDefaults.h"
#include "app/shell/Permissions.h"
#include "app/shell/TesselVersion.h"
#include "platform/core/NotificationCenter.h"

#include <cmath>

namespace shell {

// Fixes the class name, so a row gives the wrapper type, the accessor's name, the store key and
// then the default and bounds where the wrapper takes them.
#define ORV_SETTING(Type, name, ...) ORV_DEFINE_SETTING(GlobalSettingsiCloud, Type, name, __VA_ARGS__)

template <class T> using Synced = UserDefaultiCloudWithDefault<T>;
// The alias also keeps the type a single macro argument: the comma between BoundedSetting's
// template arguments would make the preprocessor split it in two.
template <class T> using SyncedBounded = BoundedSetting<T, SettingsStoreKind::synced>;

// UserDefaultiCloud rows give no default, so their readers must handle an empty result. Bounded
// rows list default, lowest and highest: whiteBalance is 5600 within 2700 to 8000. Changing a key
// leaves values already stored under the old one unread.
ORV_SETTING(Synced<std::string>, savedCurrentCamera, "currentCamera", std::string(startupCameraID))
ORV_SETTING(Synced<std::string>, savedlensSeries, "lensSeries", std::string(defaultLensSeries))
ORV_SETTING(UserDefaultiCloud<std::string>, savedCurrentCameraMatchID, "savedCurrentCameraMatchID")
ORV_SETTING(UserDefaultiCloud<std::string>, savedCurrentExtenderID, "savedCurrentExtenderID")
ORV_SETTING(UserDefaultiCloud<double>, savedCurrentLens, "currentLens")
ORV_SETTING(UserDefaultiCloud<std::vector<std::string>>, savedCurrentlenses, "currentLenses")

ORV_SETTING(Synced<int64_t>, supplementaryLens, "supplementaryLens", 0)
ORV_SETTING(Synced<double>, customSupplementaryLens, "customSupplementaryLens", 1.0)
ORV_SETTING(Synced<bool>, recordMovies, "recordMovies", false)
ORV_SETTING(Synced<bool>, recordSound, "recordSound", true)
ORV_SETTING(Synced<bool>, highRez, "highRez", true)
ORV_SETTING(Synced<bool>, allowVibration, "allowVibration", true)
ORV_SETTING(Synced<double>, mumpsCorrection, "mumpsCorrection", 0.5)
ORV_SETTING(Synced<double>, xOffset, "xOffset", 0.0)
ORV_SETTING(Synced<double>, yOffset, "yOffset", 0.0)
ORV_SETTING(Synced<double>, finderSensorWidth, "finderSensorWidth",
    shell::finderSensorWidth(TesselVersion::tesselMkII, currentDeviceCoverage()))
ORV_SETTING(Synced<int64_t>, flashMode, "flashMode", 0)
ORV_SETTING(Synced<bool>, flipLens, "flipLens", true)
ORV_SETTING(Synced<bool>, lensChangeAnimation, "lensChangeAnimation", false)

ORV_SETTING(Synced<int64_t>, exposureSettings, "exposureSettings", 0)
ORV_SETTING(SyncedBounded<float>, savedSliderValueForExposure, "savedSliderValueForExposure", 0.5f, 0.0f, 1.0f)
ORV_SETTING(SyncedBounded<float>, focus, "focus", defaultFocus(), 0.0f, 1.0f)
ORV_SETTING(Synced<bool>, manualWhiteBalance, "manualWhiteBalance", false)
ORV_SETTING(SyncedBounded<float>, whiteBalance, "whiteBalance", 5600.0f, 2700.0f, 8000.0f)
ORV_SETTING(SyncedBounded<float>, tint, "tint", 0.0f, -150.0f, 150.0f)
ORV_SETTING(UserDefaultiCloud<std::string>, currentFilter, "currentFilter")
ORV_SETTING(SyncedBounded<double>, filterMix, "filterMix", 1.0, 0.0, 1.0)
ORV_SETTING(Synced<bool>, showSilhouette, "showSilhouette", false)
ORV_SETTING(UserDefaultiCloud<std::string>, silhouetteHex, "silhouetteHex")
ORV_SETTING(Synced<int64_t>, thirdsType, "thirdsType", 0)
ORV_SETTING(Synced<int64_t>, silhouetteType, "silhouetteType", 1)

ORV_SETTING(Synced<bool>, showTiltAndDirection, "showTiltAndDirection", true)
ORV_SETTING(Synced<bool>, steadicamLevel, "steadicamLevel", false)
ORV_SETTING(Synced<bool>, automaticBrightness, "automaticBrightness", true)
ORV_SETTING(Synced<bool>, showTips, "showTips", true)
ORV_SETTING(Synced<bool>, metric, "metric", false)
ORV_SETTING(Synced<bool>, drawingHelpShown, "drawingHelpShown", false)
ORV_SETTING(Synced<bool>, paletteChoiceHelpShown, "paletteChoiceHelpShown", false)
ORV_SETTING(Synced<bool>, homeGalleryShown, "homeGalleryShown", false)
ORV_SETTING(Synced<bool>, cameraMatchHelpShown, "cameraMatchHelpShown", false)
ORV_SETTING(Synced<bool>, showFavoritesWarning, "showFavoritesWarning", true)
ORV_SETTING(Synced<bool>, galleryMissingFilesWarningShown, "galleryMissingFilesWarningShown", false)

ORV_SETTING(Synced<int64_t>, whereToSaveMedia, "whereToSaveMedia", 1)
ORV_SETTING(Synced<bool>, saveBackupToLocal, "saveBackupToLocal", true)
ORV_SETTING(Synced<bool>, useiCloud, "useiCloud", true)
ORV_SETTING(Synced<bool>, showImagesInGallery, "showImagesInGallery", true)
ORV_SETTING(Synced<int64_t>, lastGalleryView, "lastGalleryView", 0)
ORV_SETTING(Synced<int64_t>, savedGridLayout, "savedGridLayout", 0)
ORV_SETTING(UserDefault<int64_t>, fvo, "fvo", 0)
ORV_SETTING(Synced<int64_t>, burnMetadata, "burnMetadata", 0)
ORV_SETTING(Synced<int64_t>, bmp, "bmp", 0)
ORV_SETTING(Synced<bool>, twoPercentFat, "twoPercentFat", true)
ORV_SETTING(Synced<int64_t>, metadataType, "metadataType", 3)
ORV_SETTING(Synced<bool>, imageExport, "imageExport", true)
ORV_SETTING(Synced<bool>, useWhat3Words, "useWhat3Words", true)
ORV_SETTING(Synced<std::string>, userName, "userName", std::string())
ORV_SETTING(Synced<std::string>, emailAddress, "emailAddress", std::string())
ORV_SETTING(Synced<bool>, showNotesDetails, "showNotesDetails", false)
ORV_SETTING(UserDefault<bool>, updatedPlists, "updatedPlists", false)
ORV_SETTING(UserDefault<std::string>, updatedPlistsThrough, "updatedPlistsThrough", std::string())
ORV_SETTING(Synced<bool>, showMetadata, "showMetadata", true)
ORV_SETTING(Synced<bool>, createPalette, "createPalette", true)
ORV_SETTING(Synced<int64_t>, galleryOrder, "galleryOrder", 0)

#undef ORV_SETTING

SyncedEnumeration<SupplementaryLens> GlobalSettingsiCloud::currentSupplimentaryLens()
{
    return SyncedEnumeration<SupplementaryLens>(supplementaryLens());
}

double GlobalSettingsiCloud::supplementaryLensScalingFactor()
{
    SupplementaryLens lens = currentSupplimentaryLens().get();
    if (lens != SupplementaryLens::custom)
        return schneiderHScalingFactor(lens);
    double magnification = customSupplementaryLens().get();
    // The finite test is needed beside the sign test, because NaN compares false with 0 and would
    // pass.
    if (!std::isfinite(magnification) || magnification <= 0)
        return 1.0;
    // A magnification of 2 gives 0.5. One of 1e-310 is positive and finite, yet its reciprocal
    // overflows to infinity, hence the second test.
    double factor = 1.0 / magnification;
    return std::isfinite(factor) ? factor : 1.0;
}

std::string GlobalSettingsiCloud::scalingFactor()
{
    // Inverts the factor again: a custom 2 became 0.5, and 1 / 0.5 shows 2. A rejected custom
    // value shows 1, not the stored number.
    return "x" + orv::roundTo(1.0 / supplementaryLensScalingFactor(), 1);
}

GlobalSettingsiCloud::Offset GlobalSettingsiCloud::offsetPoint()
{
    return { xOffset().get(), yOffset().get() };
}

bool GlobalSettingsiCloud::thereIsAnOffset()
{
    // Compared exactly with 0, so an offset of 0.001 on one axis is enough.
    return xOffset().get() != 0 || yOffset().get() != 0;
}

SyncedEnumeration<ExposureSettings> GlobalSettingsiCloud::currentExposureSettings()
{
    return SyncedEnumeration<ExposureSettings>(exposureSettings());
}

bool GlobalSettingsiCloud::simpleExposure()
{
    return currentExposureSettings().get() == ExposureSettings::simple_Exposure;
}

bool GlobalSettingsiCloud::autoExposure()
{
    return currentExposureSettings().get() == ExposureSettings::auto_Exposure;
}

bool GlobalSettingsiCloud::useFilter()
{
    auto filter = currentFilter().get();
    // The empty text must count as no filter, because resetLook stores an empty id rather than
    // removing the entry.
    return filter && !filter->empty();
}

void GlobalSettingsiCloud::useLook(const std::string& id)
{
    currentFilter().set(id);
    // Without this a new look would inherit the strength the user had set for the previous one.
    filterMix().set(1.0);
    // Posted last, so that an observer reading the settings on receipt finds the new id and
    // strength.
    pf::NotificationCenter::defaultCenter().post(lookInUseChangedNotification);
}

void GlobalSettingsiCloud::resetLook()
{
    useLook(std::string());
}

void GlobalSettingsiCloud::resetOverlays()
{
    resetLook();
    // Only the switch is cleared; silhouetteHex and silhouetteType keep the user's colours and
    // type.
    showSilhouette().set(false);
}

std::vector<std::string> GlobalSettingsiCloud::customColorCodes()
{
    auto text = silhouetteHex().get();
    std::vector<std::string> codes;
    // Without this return the loop would turn an empty text into a list of one empty code.
    if (!text || text->empty())
        return codes;
    size_t start = 0;
    while (true) {
        size_t separator = text->find(';', start);
        // Cuts from start up to the separator, or to the end for the last piece.
        // "#ff0000;;#00ff00" gives three codes, the middle one empty, and a trailing ';' gives an
        // empty last code.
        codes.push_back(text->substr(start, separator == std::string::npos ? std::string::npos : separator - start));
        if (separator == std::string::npos)
            break;
        start = separator + 1;
    }
    return codes;
}

void GlobalSettingsiCloud::addCustomColorCode(const std::string& code)
{
    auto codes = customColorCodes();
    codes.push_back(code);
    // With 10 codes stored, the new one makes 11 and first is 1, so the oldest is dropped. The
    // size test keeps the unsigned subtraction from wrapping below 10. A code must not contain
    // ';', or it reads back as two.
    size_t first = codes.size() > 10 ? codes.size() - 10 : 0;
    std::string joined;
    for (size_t index = first; index < codes.size(); ++index) {
        if (index > first)
            joined += ';';
        joined += codes[index];
    }
    silhouetteHex().set(joined);
}

bool GlobalSettingsiCloud::havePermissionToSaveMedia()
{
    return isAuthorized(Permission::photoLibrary);
}

WhereToSaveMedia GlobalSettingsiCloud::safePlaceToSaveMedia()
{
    // Checked on each call and the setting is left untouched, so the user's choice applies again
    // once permission is given.
    if (!havePermissionToSaveMedia())
        return WhereToSaveMedia::save_Orvane_Gallery;
    return whereToSaveMediaOption().get();
}

EnumeratedSetting<FolderViewOption, SettingsStoreKind::device> GlobalSettingsiCloud::folderViewOption()
{
    // The device store kind matches fvo, which the table declares as a UserDefault and not a
    // synced setting.
    return EnumeratedSetting<FolderViewOption, SettingsStoreKind::device>(fvo());
}

SyncedEnumeration<BurnMetadata> GlobalSettingsiCloud::currentBurnMetadata()
{
    return SyncedEnumeration<BurnMetadata>(burnMetadata());
}

SyncedEnumeration<PhotosImagesMetadata> GlobalSettingsiCloud::burnMetadataPhotos()
{
    return SyncedEnumeration<PhotosImagesMetadata>(bmp());
}

SyncedEnumeration<SortOrder> GlobalSettingsiCloud::currentGalleryOrder()
{
    return SyncedEnumeration<SortOrder>(galleryOrder());
}

SyncedEnumeration<WhereToSaveMedia> GlobalSettingsiCloud::whereToSaveMediaOption()
{
    // Gives the choice as stored, without the photo permission check that safePlaceToSaveMedia
    // puts in front.
    return SyncedEnumeration<WhereToSaveMedia>(whereToSaveMedia());
}

SyncedEnumeration<FlashMode> GlobalSettingsiCloud::currentFlashMode()
{
    return SyncedEnumeration<FlashMode>(flashMode());
}

}
