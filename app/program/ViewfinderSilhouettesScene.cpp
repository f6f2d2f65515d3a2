#include "app/program/ViewfinderSilhouettesScene.h"

#include "app/silhouettes/ChooseModelView.h"
#include "app/silhouettes/SilhouettesSceneView.h"

namespace orv {

ViewfinderSilhouettes::Maker ViewfinderSilhouettesScene::maker()
{
    return [](gfx::Rect frame, double menuHeight, std::weak_ptr<ui::View> overlay,
               std::function<void()> chooseModel) -> std::shared_ptr<ViewfinderSilhouettes> {
        auto scene = SilhouettesSceneView::create(frame, menuHeight, std::move(overlay), false);
        scene->delegate().chooseModel = std::move(chooseModel);
        return std::shared_ptr<ViewfinderSilhouettes>(new ViewfinderSilhouettesScene(scene));
    };
}

ViewfinderSilhouettesScene::ViewfinderSilhouettesScene(std::shared_ptr<SilhouettesSceneView> scene)
    : m_scene(std::move(scene))
{
}

std::shared_ptr<ui::View> ViewfinderSilhouettesScene::view() { return m_scene; }
void ViewfinderSilhouettesScene::editLast() { m_scene->editLast(); }
void ViewfinderSilhouettesScene::removeAllModels() { m_scene->removeAllModels(); }
void ViewfinderSilhouettesScene::saveSilhouetteImage() { m_scene->saveSilhouetteImage(); }

std::shared_ptr<ui::View> ViewfinderSilhouettesScene::chooser(gfx::Rect frame)
{
    return figureChooser(frame, m_scene);
}

std::shared_ptr<ui::View> figureChooser(gfx::Rect frame, std::weak_ptr<SilhouettesSceneView> weak)
{
    auto chooser = ChooseModelView::create(frame);
    chooser->delegate = ChoosemodelDelegate::forScene(weak);
    return chooser;
}

}
