#pragma once
// Declarations of the gallery library's types, for headers that only name them.

namespace orv {

class PhotoMetadata;
class SceneFolder;
class ProjectFolder;
class CurrentScene;
class GalleryCoreDataManager;
class GalleryHandler;
struct GalleryHandlerServices;
class PhotoAlbum;
class SaveImageToICloud;
class CloudManager;
class CloudRecordDatabase;
struct CloudRecord;
struct CloudPhotoMetadata;
class DocumentPicker;
class DocumentDelegate;
struct AllProjects;
struct ProjectTitle;
struct SceneTitle;
struct TimeCodeParts;
enum class GalleryDataType;
enum class ShotType;
enum class ExportType;

}
