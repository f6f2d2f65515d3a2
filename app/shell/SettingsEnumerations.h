#pragma once
// The user's choices with a small fixed set of values, kept by the settings stores as their Int raw values.

#include "app/shell/RawValue.h"

#include <optional>
#include <string>

namespace shell {

/// How the exposure controls work.
enum class ExposureSettings { auto_Exposure = 0, simple_Exposure = 1 };
template <> struct RawValueRange<ExposureSettings> {
    static constexpr int count = 2;
};
std::string title(ExposureSettings);
/// The second initialiser from an Int; gives exactly what fromRawValue gives.
std::optional<ExposureSettings> exposureSettingsFromValue(int value);

/// How the gallery groups a project's shots.
enum class FolderViewOption { sceneFolders = 0, customFolders = 1, allImages = 2 };
template <> struct RawValueRange<FolderViewOption> {
    static constexpr int count = 3;
};

/// Where a new still or movie is saved.
enum class WhereToSaveMedia { save_Photo_Gallery = 0, save_Orvane_Gallery = 1, save_Both_Galleries = 2 };
template <> struct RawValueRange<WhereToSaveMedia> {
    static constexpr int count = 3;
};

enum class FlashMode { off = 0, on = 1, automatic = 2 };
template <> struct RawValueRange<FlashMode> {
    static constexpr int count = 3;
};

/// Whether a title card with the shot's metadata goes before a recorded movie.
enum class BurnMetadata { askAfterRecording = 0, noAsk = 1, autoAdd_Video_Bumper_Metadata = 2 };
template <> struct RawValueRange<BurnMetadata> {
    static constexpr int count = 3;
};

/// How much metadata is burnt into stills saved to the Photos album.
enum class PhotosImagesMetadata { simple = 0, full = 1, none = 2 };
template <> struct RawValueRange<PhotosImagesMetadata> {
    static constexpr int count = 3;
};

/// The supplementary lens mounted in front of the device camera.
enum class SupplementaryLens { none = 0, fishEye = 1, superWide = 2, wide = 3, telephoto = 4, custom = 5 };
template <> struct RawValueRange<SupplementaryLens> {
    static constexpr int count = 6;
};
std::string title(SupplementaryLens);
/// The factor on the horizontal view of the device camera; 1 for none and custom (custom has its own setting).
double schneiderHScalingFactor(SupplementaryLens);
bool usingSupplementarylens(SupplementaryLens);

/// The order of the gallery.
enum class SortOrder { alphabetical = 0, creationDate = 1 };
template <> struct RawValueRange<SortOrder> {
    static constexpr int count = 2;
};
/// The name of the attribute the gallery sorts by.
std::string string(SortOrder);

}
