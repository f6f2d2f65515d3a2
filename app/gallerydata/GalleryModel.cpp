#include "app/gallerydata/GalleryModel.h"

#include "app/gallerydata/CurrentScene.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"

namespace orv {

store::Model makeGalleryModel()
{
    using store::AttributeType;
    using store::Optionality;
    using store::Value;
    store::Model model("NewGallery");
    // Every attribute may be null in the file; the ones the records treat as always present carry a default, so a
    // new row reads 0, false or the empty text from the start.
    auto with = [](store::EntityDescription& entity, const char* name, AttributeType type, Value defaultValue = {}) {
        entity.addAttribute(name, type, Optionality::optional, std::move(defaultValue));
    };
    auto text = AttributeType::text;
    auto real = AttributeType::double64;
    auto integer = AttributeType::integer64;
    auto flag = AttributeType::boolean;

    auto& shot = model.addEntity("PhotoMetadata").setObjectClass<PhotoMetadata>();
    with(shot, "savedImageTitle", text, "");
    with(shot, "notes", text, "");
    // No value: the shot was taken without a motion sensor. Rows written before that was told apart hold 0.
    with(shot, "tilt", real);
    // No value: the shot was taken without a heading. Rows written before that was told apart hold 0.
    with(shot, "compassDirection", real);
    with(shot, "dutchAngle", real, 0.0);
    with(shot, "longitude", real, 0.0);
    with(shot, "latitude", real, 0.0);
    with(shot, "angleOfView", real, 0.0);
    with(shot, "aspectRatio", real, 0.0);
    with(shot, "address", text, "");
    with(shot, "threeWords", text, "");
    with(shot, "timezone", text);
    with(shot, "sunriseSunset", text, "");
    with(shot, "chosenDate", real, 0.0);
    with(shot, "imageType", integer, 0);
    with(shot, "takenDate", real, 0.0);
    // The stem of the shot's file names when it is not the capture time's text alone: a shot named since names were
    // made so that two machines' shots of one microsecond never share one. None on shots named before.
    with(shot, "fileStem", text);
    with(shot, "exposure", text, "");
    with(shot, "currentSettings", flag, false);
    with(shot, "folderName", text, "");
    with(shot, "cameraTitle", text, "");
    with(shot, "lensTitle", text, "");
    with(shot, "lensMM", text, "");
    with(shot, "folderOrder", integer, 0);
    with(shot, "colours", text);
    with(shot, "rangeExtender", text);
    with(shot, "archived", flag, false);
    with(shot, "customBool1", flag, false);
    with(shot, "customBool2", flag, false);
    with(shot, "customDouble1", real, 0.0);
    with(shot, "customDouble2", real, 0.0);
    with(shot, "customString1", text);
    with(shot, "customString2", text);
    with(shot, "videoDuration", text);
    with(shot, "reference", text);
    with(shot, "referenceTitle", text);
    with(shot, "projectID", text);
    with(shot, "sceneID", text);
    with(shot, "source", integer, 0);
    with(shot, "reference2", text);
    with(shot, "reference2Title", text);
    with(shot, "reference3", text);
    with(shot, "reference3Title", text);
    with(shot, "shotType", text);
    with(shot, "equipmentNotes", text);
    with(shot, "lightingNotes", text);
    with(shot, "cameraNotes", text);
    with(shot, "sharedImage", AttributeType::binary);

    auto& scene = model.addEntity("SceneFolder").setObjectClass<SceneFolder>();
    with(scene, "title", text, "");
    with(scene, "folderOrder", integer, 0);
    with(scene, "creationDate", AttributeType::date);
    with(scene, "current", flag, false);
    with(scene, "sceneAlphaNumeric", text, "-");
    with(scene, "sceneNumber", integer, 0);
    with(scene, "tod", integer, 0);
    with(scene, "id", text);
    with(scene, "location", text);
    with(scene, "sceneDescription", text);
    with(scene, "intExt", integer, 0);
    with(scene, "customString", text);
    with(scene, "customString1", text);
    with(scene, "folderColor", text);
    with(scene, "equipmentNotes", text);

    auto& project = model.addEntity("ProjectFolder").setObjectClass<ProjectFolder>();
    with(project, "title", text, "");
    with(project, "creationDate", AttributeType::date);
    with(project, "current", flag, false);
    with(project, "id", text);
    with(project, "customString", text);
    with(project, "customString1", text);
    with(project, "projectColor", text);
    with(project, "equipmentNotes", text);

    auto& marker = model.addEntity("CurrentScene").setObjectClass<CurrentScene>();
    // Each machine of a crew keeps its own marker; none on markers made before they were told apart.
    with(marker, "machine", text);
    marker.addRelationship(
        { "sceneFolder", "SceneFolder", store::RelationshipKind::toOne, "", store::DeleteRule::nullify });

    // A deleted folder leaves the shots it still holds (archived ones) without a folder; a deleted project leaves
    // its folders without a project.
    model.relate("PhotoMetadata", "folder", store::RelationshipKind::toOne, "SceneFolder", "photoMetadata",
        store::RelationshipKind::toMany);
    model.relate("SceneFolder", "project", store::RelationshipKind::toOne, "ProjectFolder", "sceneFolders",
        store::RelationshipKind::toMany);
    return model;
}

}
