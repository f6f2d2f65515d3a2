#pragma once
// GalleryProjectButton: a thinly outlined capsule naming the current project over the current scene.

#include "app/controls/StandardButton.h"

#include <functional>
#include <optional>
#include <string>

namespace orv {

class StandardLabel;

/// What the button shows of the scene new shots go to.
struct CurrentSceneTitles {
    /// The scene's project's title (empty when it has none); none when the scene belongs to no project.
    std::optional<std::string> projectTitle;
    /// "Sc. " and the number for a numbered scene, a plain folder's title otherwise.
    std::string fullFolderTitle;
};

/// Shows "Project" and "Scene" until the first `updateTitles()`, then the names at the time of the last call; it
/// does not watch the gallery. Main thread only.
class GalleryProjectButton : public StandardButton {
public:
    static std::shared_ptr<GalleryProjectButton> create(gfx::Rect frame);

    /// The gallery's current scene, asked by `updateTitles()`; none when there is no current scene or it points at
    /// no scene folder. The owner connects it to the gallery.
    std::function<std::optional<CurrentSceneTitles>()> currentScene;

    const std::shared_ptr<StandardLabel>& projectlabel() const { return m_projectLabel; }
    const std::shared_ptr<StandardLabel>& sceneLabel() const { return m_sceneLabel; }

    /// Shows the current project and scene; without a current scene nothing changes.
    void updateTitles();

protected:
    explicit GalleryProjectButton(gfx::Rect frame);

private:
    std::shared_ptr<StandardLabel> m_projectLabel;
    std::shared_ptr<StandardLabel> m_sceneLabel;
};

}
