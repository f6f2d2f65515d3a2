#pragma once
// Declarations of the app shell's types, for headers that only refer to them.

namespace shell {

struct DeviceCoverage;
struct TextFace;
enum class BurnMetadata;
enum class CameraType;
enum class ExposureSettings;
enum class FlashMode;
enum class FolderViewOption;
enum class PhotosImagesMetadata;
enum class ProgramFolder;
enum class ScreenMode;
enum class SortOrder;
enum class SupplementaryLens;
enum class TesselVersion;
enum class WhereToSaveMedia;

}
