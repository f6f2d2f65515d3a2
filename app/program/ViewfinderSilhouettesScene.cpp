#include "app/program/ViewfinderSilhouettesScene.h"

#include "app/silhouettes/ChooseModelView.h"
#include "app/silhouettes/SilhouettesSceneView.h"
#include "app/viewfinder/OverlayView.h"

namespace orv {

ViewfinderSilhouettes::Maker ViewfinderSilhouettesScene::maker()
{
    return [](gfx::Rect frame, double menuHeight, std::weak_ptr<ui::View> overlay,
               std::function<void()> chooseModel) -> std::shared_ptr<ViewfinderSilhouettes> {
        auto scene = SilhouettesSceneView::create(frame, menuHeight, overlay, false);
        auto& delegate = scene->delegate();
        delegate.chooseModel = std::move(chooseModel);
        // While a figure is edited the viewfinder's bars hide and its picture gestures rest, so the figure
        // takes the touches; a save sends the new overlay on.
        auto host = [overlay] { return std::dynamic_pointer_cast<OverlayView>(overlay.lock()); };
        // host locks and casts the overlay at each call, so this and the next two callbacks do
        // nothing once the overlay is gone or if the view is not an OverlayView.
        delegate.hideMainMenu = [host] {
            if (auto view = host())
                view->hideMainMenu();
        };
        delegate.showMainMenu = [host] {
            if (auto view = host())
                view->showMainMeu();
        };
        delegate.sceneSaved = [host] {
            if (auto view = host())
                view->sceneSaved();
        };
        // The constructor is private; this lambda may call it because it stands inside a member
        // function.
        return std::shared_ptr<ViewfinderSilhouettes>(new ViewfinderSilhouettesScene(scene));
    };
}

ViewfinderSilhouettesScene::ViewfinderSilhouettesScene(std::shared_ptr<SilhouettesSceneView> scene)
    : m_scene(std::move(scene))
{
}

std::shared_ptr<ui::View> ViewfinderSilhouettesScene::view()
{
    return m_scene;
}
void ViewfinderSilhouettesScene::editLast()
{
    m_scene->editLast();
}
void ViewfinderSilhouettesScene::pressed(gfx::Point point)
{
    m_scene->pressed(point);
}
void ViewfinderSilhouettesScene::removeAllModels()
{
    m_scene->removeAllModels();
}
void ViewfinderSilhouettesScene::saveSilhouetteImage()
{
    m_scene->saveSilhouetteImage();
}

std::shared_ptr<ui::View> ViewfinderSilhouettesScene::chooser(gfx::Rect frame)
{
    // The shared pointer turns weak here, so a chooser left open does not keep the scene alive.
    return figureChooser(frame, m_scene);
}

std::shared_ptr<ui::View> figureChooser(gfx::Rect frame, std::weak_ptr<SilhouettesSceneView> weak)
{
    auto chooser = ChooseModelView::create(frame);
    chooser->delegate = ChoosemodelDelegate::forScene(weak);
    return chooser;
}

}
