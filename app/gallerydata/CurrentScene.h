#pragma once
// CurrentScene: the marker row that points at the folder new shots go to.

#include "platform/store/Object.h"

#include <memory>

namespace orv {

class SceneFolder;

/// One row per store (extra ones are removed by the gallery handler). Main thread only.
class CurrentScene : public store::Object {
public:
    using Object::Object;

    std::shared_ptr<SceneFolder> sceneFolder() const;
    void setSceneFolder(const std::shared_ptr<SceneFolder>&);
};

}
