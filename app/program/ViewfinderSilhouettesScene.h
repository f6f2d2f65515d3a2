#pragma once
// ViewfinderSilhouettesScene: the stand-ins' scene and figure chooser behind the viewfinder's stand-in button.

#include "app/viewfinder/ViewfinderSilhouettes.h"

namespace orv {

class SilhouettesSceneView;

/// Over one live-mode scene view. Main thread only.
class ViewfinderSilhouettesScene : public ViewfinderSilhouettes {
public:
    /// The maker the program installs in the viewfinder.
    static ViewfinderSilhouettes::Maker maker();

    std::shared_ptr<ui::View> view() override;
    void editLast() override;
    void pressed(gfx::Point) override;
    void removeAllModels() override;
    void saveSilhouetteImage() override;
    std::shared_ptr<ui::View> chooser(gfx::Rect frame) override;

private:
    explicit ViewfinderSilhouettesScene(std::shared_ptr<SilhouettesSceneView>);
    std::shared_ptr<SilhouettesSceneView> m_scene;
};

/// The figure chooser over `frame`; a pick goes to the scene, while it lives.
std::shared_ptr<ui::View> figureChooser(gfx::Rect frame, std::weak_ptr<SilhouettesSceneView>);

}
