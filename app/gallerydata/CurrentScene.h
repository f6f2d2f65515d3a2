#pragma once
// CurrentScene: the marker row that points at the folder new shots go to.

#include "platform/store/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace orv {

class SceneFolder;

/// One row per machine of the store (extra ones of a machine are removed by the gallery handler), so that the
/// machines of a crew sharing one gallery each shoot into their own scene. Main thread only.
class CurrentScene : public store::Object {
public:
    using Object::Object;

    /// The machine whose marker this is; none for a marker made before markers were told apart.
    std::optional<std::string> machine() const;
    void setMachine(const std::string&);

    std::shared_ptr<SceneFolder> sceneFolder() const;
    void setSceneFolder(const std::shared_ptr<SceneFolder>&);
};

}
