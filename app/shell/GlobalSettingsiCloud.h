#pragma once
// GlobalSettingsiCloud: the settings that follow the user between devices, each under a fixed key of the synced
// key-value store with its default in code, and the views and values worked out from them.

#include "app/shell/SettingWrappers.h"
#include "app/shell/SettingsEnumerations.h"

#include <optional>
#include <string>
#include <vector>

namespace shell {

/// Posted on the default notification centre, on the main thread, when the look in use or its strength is changed
/// by useLook or resetLook.
inline constexpr const char* lookInUseChangedNotification = "LookInUseChanged";

template <class E> using SyncedEnumeration = EnumeratedSetting<E, SettingsStoreKind::synced>;

/// A setting's store key is its name, except "currentCamera", "lensSeries", "currentLens" and "currentLenses".
/// Enumerated settings are kept as integer raw values and read through their views, which give the default case for
/// an integer that names none. "fvo" and "updatedPlists" stay in the device's user defaults. Values arriving from
/// another device, which this device's controls never checked, are made safe where they are read. Thread-safe.
class GlobalSettingsiCloud {
public:
    GlobalSettingsiCloud() = delete;

    // The camera set-up in use.
    static const UserDefaultiCloudWithDefault<std::string>& savedCurrentCamera();
    static const UserDefaultiCloudWithDefault<std::string>& savedlensSeries();
    static const UserDefaultiCloud<std::string>& savedCurrentCameraMatchID();
    static const UserDefaultiCloud<std::string>& savedCurrentExtenderID();
    static const UserDefaultiCloud<double>& savedCurrentLens();
    static const UserDefaultiCloud<std::vector<std::string>>& savedCurrentlenses();

    // The adapter in front of the device camera, and capture.
    static const UserDefaultiCloudWithDefault<int64_t>& supplementaryLens();
    static const UserDefaultiCloudWithDefault<double>& customSupplementaryLens();
    static const UserDefaultiCloudWithDefault<bool>& recordMovies();
    static const UserDefaultiCloudWithDefault<bool>& recordSound();
    static const UserDefaultiCloudWithDefault<bool>& highRez();
    static const UserDefaultiCloudWithDefault<bool>& allowVibration();
    static const UserDefaultiCloudWithDefault<double>& mumpsCorrection();
    static const UserDefaultiCloudWithDefault<double>& xOffset();
    static const UserDefaultiCloudWithDefault<double>& yOffset();
    static const UserDefaultiCloudWithDefault<double>& finderSensorWidth();
    static const UserDefaultiCloudWithDefault<int64_t>& flashMode();
    static const UserDefaultiCloudWithDefault<bool>& flipLens();
    static const UserDefaultiCloudWithDefault<bool>& lensChangeAnimation();

    static SyncedEnumeration<SupplementaryLens> currentSupplimentaryLens();
    /// The factor the viewfinder scale is multiplied by; a custom magnification that is not a positive finite
    /// number counts as none (1.0).
    static double supplementaryLensScalingFactor();
    /// "x" and the adapter's magnification to one decimal place.
    static std::string scalingFactor();
    struct Offset {
        double x { 0 };
        double y { 0 };
        bool operator==(const Offset&) const = default;
    };
    static Offset offsetPoint();
    static bool thereIsAnOffset();

    // Exposure, white balance, looks and overlays. The picture controls read within their ranges.
    static const UserDefaultiCloudWithDefault<int64_t>& exposureSettings();
    /// Read within 0 to 1.
    static const BoundedSetting<float, SettingsStoreKind::synced>& savedSliderValueForExposure();
    /// The lens position for manual focus, read within 0 to 1.
    static const BoundedSetting<float, SettingsStoreKind::synced>& focus();
    static const UserDefaultiCloudWithDefault<bool>& manualWhiteBalance();
    /// Kelvin, read within 2700 to 8000.
    static const BoundedSetting<float, SettingsStoreKind::synced>& whiteBalance();
    /// Read within -150 to 150.
    static const BoundedSetting<float, SettingsStoreKind::synced>& tint();
    static const UserDefaultiCloud<std::string>& currentFilter();
    /// Read within 0 to 1.
    static const BoundedSetting<double, SettingsStoreKind::synced>& filterMix();
    static const UserDefaultiCloudWithDefault<bool>& showSilhouette();
    static const UserDefaultiCloud<std::string>& silhouetteHex();
    static const UserDefaultiCloudWithDefault<int64_t>& thirdsType();
    static const UserDefaultiCloudWithDefault<int64_t>& silhouetteType();

    static SyncedEnumeration<ExposureSettings> currentExposureSettings();
    static bool simpleExposure();
    static bool autoExposure();
    static bool useFilter();
    /// Puts the look with the id in use at full strength (an empty id: none) and says so with
    /// lookInUseChangedNotification, so that the live picture takes it at once.
    static void useLook(const std::string& id);
    /// No look in use, said as useLook says it.
    static void resetLook();
    static void resetOverlays();
    /// The user's custom colours as "#rrggbb" codes, oldest first; empty pieces are kept.
    static std::vector<std::string> customColorCodes();
    /// Appends the code and keeps the last 10.
    static void addCustomColorCode(const std::string& code);

    // Viewfinder options and one-off hints.
    static const UserDefaultiCloudWithDefault<bool>& showTiltAndDirection();
    static const UserDefaultiCloudWithDefault<bool>& steadicamLevel();
    static const UserDefaultiCloudWithDefault<bool>& automaticBrightness();
    static const UserDefaultiCloudWithDefault<bool>& showTips();
    static const UserDefaultiCloudWithDefault<bool>& metric();
    static const UserDefaultiCloudWithDefault<bool>& drawingHelpShown();
    static const UserDefaultiCloudWithDefault<bool>& paletteChoiceHelpShown();
    static const UserDefaultiCloudWithDefault<bool>& homeGalleryShown();
    static const UserDefaultiCloudWithDefault<bool>& cameraMatchHelpShown();
    static const UserDefaultiCloudWithDefault<bool>& showFavoritesWarning();
    static const UserDefaultiCloudWithDefault<bool>& galleryMissingFilesWarningShown();

    // The gallery, saving and export.
    static const UserDefaultiCloudWithDefault<int64_t>& whereToSaveMedia();
    static const UserDefaultiCloudWithDefault<bool>& saveBackupToLocal();
    /// The user's choice to keep media in the cloud. The media folder follows it from the next launch on (the
    /// choice is latched per device at launch), so another device's change never moves files mid-session.
    static const UserDefaultiCloudWithDefault<bool>& useiCloud();
    static const UserDefaultiCloudWithDefault<bool>& showImagesInGallery();
    static const UserDefaultiCloudWithDefault<int64_t>& lastGalleryView();
    static const UserDefaultiCloudWithDefault<int64_t>& savedGridLayout();
    /// Kept in the device's user defaults.
    static const UserDefault<int64_t>& fvo();
    static const UserDefaultiCloudWithDefault<int64_t>& burnMetadata();
    static const UserDefaultiCloudWithDefault<int64_t>& bmp();
    static const UserDefaultiCloudWithDefault<bool>& twoPercentFat();
    static const UserDefaultiCloudWithDefault<int64_t>& metadataType();
    static const UserDefaultiCloudWithDefault<bool>& imageExport();
    static const UserDefaultiCloudWithDefault<bool>& useWhat3Words();
    static const UserDefaultiCloudWithDefault<std::string>& userName();
    static const UserDefaultiCloudWithDefault<std::string>& emailAddress();
    static const UserDefaultiCloudWithDefault<bool>& showNotesDetails();
    /// The one-off rewrite of this device's shot property lists has run. Kept in the device's user defaults: the
    /// rewrite concerns this device's files, so another device's marker must not skip it.
    static const UserDefault<bool>& updatedPlists();
    /// How far that rewrite, done in batches, has got: the last property list's name of the batches written (in
    /// the order of the names); empty before the first. Beside the marker, on the device.
    static const UserDefault<std::string>& updatedPlistsThrough();
    static const UserDefaultiCloudWithDefault<bool>& showMetadata();
    static const UserDefaultiCloudWithDefault<bool>& createPalette();
    static const UserDefaultiCloudWithDefault<int64_t>& galleryOrder();

    /// The photo library's stored answer is "authorised".
    static bool havePermissionToSaveMedia();
    /// Without that permission, the program's gallery whatever the setting holds.
    static WhereToSaveMedia safePlaceToSaveMedia();
    static EnumeratedSetting<FolderViewOption, SettingsStoreKind::device> folderViewOption();
    static SyncedEnumeration<BurnMetadata> currentBurnMetadata();
    static SyncedEnumeration<PhotosImagesMetadata> burnMetadataPhotos();
    static SyncedEnumeration<SortOrder> currentGalleryOrder();
    static SyncedEnumeration<WhereToSaveMedia> whereToSaveMediaOption();
    static SyncedEnumeration<FlashMode> currentFlashMode();
};

}
