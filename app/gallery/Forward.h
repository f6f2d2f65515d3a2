#pragma once
// Declarations of the gallery library's types, for headers that only name them.

namespace orv {

class PhotoMetadata;
class SceneFolder;
class ProjectFolder;
class CurrentScene;
class GalleryCoreDataManager;
class GalleryHandler;
class PhotoAlbum;
class SaveImageToICloud;
struct AllProjects;
struct ProjectTitle;
struct SceneTitle;
struct GalleryStoreEnvironment;
enum class GalleryDataType;
enum class ShotType;

}
