/*
 * Keeps the marker's machine name and folder link as values of the store object, under the same
 * key for reading and writing.
 */
#include "app/gallerydata/CurrentScene.h"

#include "app/gallerydata/SceneFolder.h"

namespace orv {

std::shared_ptr<SceneFolder> CurrentScene::sceneFolder() const
{
    // Null when there is no related object or it is not a SceneFolder.
    return std::dynamic_pointer_cast<SceneFolder>(relatedObject("sceneFolder"));
}

std::optional<std::string> CurrentScene::machine() const
{
    auto value = optionalString("machine");
    if (!value || value->empty())
        return std::nullopt;
    return value;
}

void CurrentScene::setMachine(const std::string& machine)
{
    setValue("machine", machine);
}

void CurrentScene::setSceneFolder(const std::shared_ptr<SceneFolder>& folder)
{
    setRelatedObject("sceneFolder", folder);
}

}
