#include "app/gallerydata/CurrentScene.h"

#include "app/gallerydata/SceneFolder.h"

namespace orv {

std::shared_ptr<SceneFolder> CurrentScene::sceneFolder() const
{
    return std::dynamic_pointer_cast<SceneFolder>(relatedObject("sceneFolder"));
}

void CurrentScene::setSceneFolder(const std::shared_ptr<SceneFolder>& folder)
{
    setRelatedObject("sceneFolder", folder);
}

}
