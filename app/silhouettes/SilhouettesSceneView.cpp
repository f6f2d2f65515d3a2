/*
 * Shows a 3D scene of figures over another view and lets the user add, select, move, turn, colour
 * and delete them. A long press or a newly added figure sets the current selection, and the
 * gestures and the two menu bars then act on that selection. The bars reach this view through a
 * delegate of weak callbacks. Ending the editing with saveScene writes the scene file and a PNG
 * picture, while drawing mode touches neither and hands its picture to the delegate. The list of
 * loaded figures runs beside the children of the holder node, so adding and deleting must change
 * both.
 */
#include "app/silhouettes/SilhouettesSceneView.h"

#include "app/foundation/LaunchHooks.h"

#include "app/alerts/AlertView.h"
#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/NumberRounding.h"
#include "app/help/ScrollingHelp.h"
#include "app/shell/FileOperations.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "app/silhouettes/ChooseModelOptions.h"
#include "app/silhouettes/SceneUtilities.h"
#include "app/ui/DefaultViewController.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/BarHeights.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/core/UserDefaults.h"
#include "platform/scene/SceneArchive.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace orv {

using shell::applicationDocumentsDirectory;
using shell::getCurrentFolderPath;
using shell::GlobalSettingsiCloud;

namespace {

constexpr const char* styleKey = "ModelStyle";
constexpr const char* helpSeenKey = "modelMoveHelpSeen";

/// True the first time on this device; the two hints share the answer.
bool firstHint()
{
    // A missing setting counts as not seen. The flag is set by the asking itself, so call this
    // only when the hint can really be shown.
    auto defaults = pf::UserDefaults::standard();
    if (defaults->boolean(helpSeenKey).value_or(false))
        return false;
    defaults->set(helpSeenKey, pf::PropertyList(true));
    // discard: a setting not written stays pending; the store retries it and tells the user
    (void)defaults->synchronize();
    return true;
}

std::function<void()>& snapshotWritten()
{
    // One action serves all views of this class. As a local static it is made at first use, so
    // code that runs during start-up can already reach it.
    static std::function<void()> action;
    return action;
}

}

void SilhouettesSceneView::setSnapshotWritten(std::function<void()> action)
{
    // Replaces the action set before; an empty function switches the call off.
    snapshotWritten() = std::move(action);
}

namespace {
// The constant exists only for its initializer, which registers the check at start-up. The lambda
// looks at the action when it is called, so setting the action later still counts.
[[maybe_unused]] const bool snapshotWrittenHook
    = registerLaunchHook("SilhouettesSceneView: snapshot written", [] { return bool(snapshotWritten()); });
}

std::shared_ptr<SilhouettesSceneView> SilhouettesSceneView::create(
    gfx::Rect frame, double menuHeight, std::weak_ptr<ui::View> overlayView, bool drawingMode)
{
    std::shared_ptr<SilhouettesSceneView> view(
        new SilhouettesSceneView(frame, menuHeight, std::move(overlayView), drawingMode));
    // Runs after the shared_ptr exists, because the gesture set-up in construct calls
    // shared_from_this.
    view->construct();
    return view;
}

SilhouettesSceneView::SilhouettesSceneView(
    gfx::Rect frame, double menuHeight, std::weak_ptr<ui::View> overlayView, bool drawingMode)
    : ui::View(frame)
    , m_overlayView(std::move(overlayView))
    , m_menuHeight(menuHeight)
    , m_drawingMode(drawingMode)
{
}

void SilhouettesSceneView::construct()
{
    // Done ahead of loadScene, since adoptScene recognises stored figures only by their
    // LoadedModel type.
    LoadedModel::registerArchiveKind();
    setBackgroundColor(gfx::Color::clear());
    setClipsToBounds(true);
    m_showSilhouette = GlobalSettingsiCloud::showSilhouette().get();
    m_scnView = SceneRenderView::create(bounds());
    m_scnView->setBackgroundColor(gfx::Color::clear());
    // A stored look other than the two there are reads as the coloured one.
    auto stored = pf::UserDefaults::standard()->integer(styleKey).value_or(0);
    m_style = modelStyleFromRaw(stored).value_or(ModelStyle::colored);
    // The scene takes no touches until editing begins. The long press that starts editing sits on
    // this view instead, so it works while the scene is deaf.
    m_scnView->setUserInteractionEnabled(false);
    addSubview(m_scnView);
    // Drawing mode starts from the default scene and never reads the stored one. Otherwise an
    // absent or unreadable file leads to the same default.
    if (m_drawingMode) {
        setUpDefaultScene();
    } else if (auto stored = loadScene()) {
        adoptScene(std::move(stored));
    } else {
        setUpDefaultScene();
    }
    // With the flag off the figures are loaded but not shown; the renderer first gets the scene
    // when loadAndSaveModel hands it over.
    if (!m_drawingMode && GlobalSettingsiCloud::showSilhouette().get())
        m_scnView->setScene(m_scene);
    addLongPressRecognizer();
}

void SilhouettesSceneView::adoptScene(std::shared_ptr<scene::Scene> stored)
{
    m_scene = std::move(stored);
    auto root = m_scene->rootNode();
    // These names must match the ones given in setUpDefaultScene. A light that is not found stays
    // null, which is why removeLights and addLights test each one.
    m_lightNode = root->childNode("directional");
    m_fillLightNode = root->childNode("omni");
    m_modelHolder = root->childNode("modelHolder");
    // A scene without its holder gets a new one, so figures added later have somewhere to go.
    if (!m_modelHolder) {
        m_modelHolder = scene::Node::create();
        m_modelHolder->setName("modelHolder");
        root->addChild(m_modelHolder);
    }
    // The order of the children becomes the order of the list, so editLast picks the last figure
    // of the stored scene. Children of another kind are passed over.
    for (auto& child : m_modelHolder->children())
        if (auto model = std::dynamic_pointer_cast<LoadedModel>(child))
            m_loadedModels.push_back(model);
}

void SilhouettesSceneView::setUpDefaultScene()
{
    m_scene = scene::Scene::create();
    // What the blank scene file holds: a soft light from everywhere, so faces turned from the lights stay readable.
    auto ambient = scene::Node::create();
    ambient->setName("ambient");
    ambient->setLight(scene::Light { scene::Light::Type::ambient, gfx::Color::white(), 0.3 });
    m_scene->rootNode()->addChild(ambient);

    auto camera = scene::Node::create();
    camera->setCamera(scene::Camera { 20, 1, 100, true });
    m_scene->rootNode()->addChild(camera);
    m_modelHolder = scene::Node::create();
    m_scene->rootNode()->addChild(m_modelHolder);
    // This name and the light names below are written with the scene and are how adoptScene finds
    // the nodes again; changing one cuts off scenes already stored.
    m_modelHolder->setName("modelHolder");
    // The camera stands at z 10 and new figures near the origin, so a larger z brings a figure
    // closer to it.
    camera->setPosition({ 0, 1.1f, 10 });
    m_lightNode = scene::Node::create();
    m_lightNode->setLight(scene::Light { scene::Light::Type::directional, gfx::Color::white(), 0.8 });
    m_lightNode->setName("directional");
    m_lightNode->setPosition({ 10, 10, 5 });
    m_fillLightNode = scene::Node::create();
    m_fillLightNode->setLight(scene::Light { scene::Light::Type::omni, gfx::Color::white(), 0.4 });
    m_fillLightNode->setName("omni");
    m_fillLightNode->setPosition({ -10, 10, 5 });
    m_scene->rootNode()->addChild(m_lightNode);
    m_scene->rootNode()->addChild(m_fillLightNode);
}

void SilhouettesSceneView::layoutSubviews()
{
    m_scnView->setFrame(bounds());
}

std::filesystem::path SilhouettesSceneView::sceneURL() const
{
    // Put together anew at each call, so a change of folder or title sends later reads and writes
    // to another file.
    return getCurrentFolderPath() / (m_sceneTitle + ".scn");
}

std::filesystem::path SilhouettesSceneView::snapshotURL()
{
    // One fixed file outside the current folder; each save replaces the picture of the one before.
    return applicationDocumentsDirectory() / "snapShot.png";
}

void SilhouettesSceneView::setShowSilhouette(bool value)
{
    // In drawing mode the change stays in this view and the shared setting is left alone.
    m_showSilhouette = value;
    if (!m_drawingMode)
        GlobalSettingsiCloud::showSilhouette().set(value);
}

void SilhouettesSceneView::setEditingMode(bool on)
{
    // Switching on twice is harmless for the bars, because animateMenuIn makes only those that are
    // missing. Switching off removes the selection box but keeps the selection itself.
    m_editingMode = on;
    if (on) {
        if (m_delegate.hideMainMenu)
            m_delegate.hideMainMenu();
        animateMenuIn();
        m_scnView->setUserInteractionEnabled(true);
    } else {
        if (m_delegate.showMainMenu)
            m_delegate.showMainMenu();
        if (m_currentlySelected)
            m_currentlySelected->removeBox();
        animateMenuOut();
        m_scnView->setUserInteractionEnabled(false);
    }
    changed();
}

SilhouetteMenuDelegate SilhouettesSceneView::menuDelegate()
{
    // This view owns the bars and the bars own these callbacks, so a strong pointer here would
    // keep all of them alive for good.
    std::weak_ptr<SilhouettesSceneView> weak = std::static_pointer_cast<SilhouettesSceneView>(shared_from_this());
    auto call = [weak](void (SilhouettesSceneView::*action)()) {
        return [weak, action] {
            if (auto self = weak.lock())
                (self.get()->*action)();
        };
    };
    SilhouetteMenuDelegate d;
    d.deleteModel = call(&SilhouettesSceneView::deleteModel);
    d.addModel = call(&SilhouettesSceneView::addModel);
    d.saveScene = call(&SilhouettesSceneView::saveScene);
    d.resetPosition = call(&SilhouettesSceneView::resetPosition);
    d.showHelp = call(&SilhouettesSceneView::showHelp);
    d.colorPicked = [weak](std::size_t which, SwatchType type) {
        if (auto self = weak.lock())
            self->colorPicked(which, type);
    };
    return d;
}

void SilhouettesSceneView::animateMenuIn()
{
    auto host = m_overlayView.lock();
    // Without a host no bars appear, but the gestures still work.
    if (!host)
        return;
    double w = host->bounds().size.width, h = host->bounds().size.height;
    // The bar starts just below the host and slides up: in a host 800 high, a bar of 50 goes from
    // y 800 to 750. The delegate is filled in before the bar can be tapped.
    if (!m_menu) {
        m_menu = SilhouetteMenu::create({ 0, h, w, m_menuHeight });
        m_menu->delegate = menuDelegate();
        host->addSubview(m_menu);
        auto bar = m_menu;
        bool hideAdd = !m_showAddButton;
        ui::View::animateWithSpring(0.8, 0, 0.7, 1.0, [bar, h, hideAdd] {
            setBottomY(*bar, h);
            if (hideAdd)
                bar->add()->setHidden(true);
        });
    }
    if (!m_topMenu) {
        m_topMenu = ModelAppearanceMenu::create({ 0, -topBarHeight, w, topBarHeight });
        m_topMenu->delegate = menuDelegate();
        host->addSubview(m_topMenu);
        host->bringSubviewToFront(m_topMenu);
        auto bar = m_topMenu;
        ui::View::animateWithSpring(0.8, 0, 0.7, 1.0, [bar] { setY(*bar, 0); });
    }
}

void SilhouettesSceneView::animateMenuOut()
{
    auto host = m_overlayView.lock();
    double h = host ? host->bounds().size.height : 0;
    // The animation holds its own copy of the bar. The members are cleared below without waiting,
    // so editing that starts again during the slide gets fresh bars instead of the leaving ones.
    if (auto bar = m_menu) {
        ui::View::animateWithSpring(0.8, 0, 0.7, 1.0, [bar, h] { setY(*bar, h); });
        fadeOutAndRemove(bar);
    }
    if (auto bar = m_topMenu) {
        ui::View::animateWithSpring(0.8, 0, 0.7, 1.0, [bar] { setBottomY(*bar, 0); });
        fadeOutAndRemove(bar);
    }
    m_menu.reset();
    m_topMenu.reset();
}

void SilhouettesSceneView::updateColorSwatches()
{
    // Needs both a selection and a top bar, so callers that start editing must do so before
    // calling this.
    if (m_currentlySelected && m_topMenu)
        m_topMenu->setColors(m_currentlySelected->currentColors());
}

void SilhouettesSceneView::setStyle(ModelStyle style)
{
    m_style = style;
    // The number handed over is the figure's place in the list, as in loadAndSaveModel: the third
    // figure gets 2 in both.
    for (std::size_t i = 0; i < m_loadedModels.size(); ++i)
        m_loadedModels[i]->change(style, int(i));
    updateColorSwatches();
    auto defaults = pf::UserDefaults::standard();
    defaults->set(styleKey, pf::PropertyList(std::int64_t(style)));
    // discard: a setting not written stays pending; the store retries it and tells the user
    (void)defaults->synchronize();
    changed();
}

std::shared_ptr<AlertView> SilhouettesSceneView::changeFigureType()
{
    if (m_colorPicker && m_colorPicker->superview())
        fadeOutAndRemove(m_colorPicker);
    std::weak_ptr<SilhouettesSceneView> weak = std::static_pointer_cast<SilhouettesSceneView>(shared_from_this());
    // The actions pair with the titles by order; "Cancel" comes last and has none.
    auto alert = AlertView::create("Visual Appearence", { "Lit Colored", "Lit Monochrome", "Cancel" }, "",
        std::vector<AlertView::Action> {
            [weak] {
                if (auto self = weak.lock())
                    self->setStyle(ModelStyle::colored);
            },
            [weak] {
                if (auto self = weak.lock())
                    self->setStyle(ModelStyle::monochrome);
            },
        });
    // Without a host the alert goes on this view itself.
    auto host = m_overlayView.lock();
    (host ? host : shared_from_this())->addSubview(alert);
    return alert;
}

void SilhouettesSceneView::changed()
{
    m_scnView->setNeedsDisplay();
}

// Adds a figure, saves the scene and opens it for editing as the selection. The order of the steps
// below counts, because saving, the bars and the selection box depend on one another.
void SilhouettesSceneView::loadAndSaveModel(int currentModel, ModelType type)
{
    if (!m_modelHolder) {
        m_modelHolder = scene::Node::create();
        m_scene->rootNode()->addChild(m_modelHolder);
    }
    if (m_currentlySelected)
        m_currentlySelected->removeBox();
    auto model = LoadedModel::create(currentModel, type);
    model->setName(std::to_string(currentModel));
    m_modelHolder->addChild(model);
    // A vehicle is set back by its own length: one 4.5 long goes to z -4.5, further from the
    // camera.
    if (type == ModelType::vehicle) {
        auto p = model->position();
        model->setPosition({ p.x, p.y, -float(model->longestLength()) });
    }
    m_loadedModels.push_back(model);
    // The figure is already in the list, so its place is the size less one.
    model->change(m_style, int(m_loadedModels.size()) - 1);
    if (!m_drawingMode)
        setShowSilhouette(true);
    // Saved while no figure wears the selection box: the old one was taken off above and the new
    // one is added below. Otherwise the box would end up in the file.
    saveWholeScene();
    // The renderer may have no scene, either because the flag was off at the start or because
    // deleteAllModels took it away.
    m_scnView->setScene(m_scene);
    // Comes before updateColorSwatches, which needs the top bar this call creates.
    setEditingMode(true);
    m_currentlySelected = model;
    model->addBox();
    updateColorSwatches();
    // A vehicle has no colours to change, so its top bar stays out of the way.
    if (m_topMenu)
        m_topMenu->setHidden(type == ModelType::vehicle);
    changed();
}

void SilhouettesSceneView::loadCharacter(const SavedModel& saved)
{
    // This makes the new figure the selection, and loadThis then applies the saved look to
    // whatever is selected. The two calls cannot change places.
    loadAndSaveModel(saved.whichModel, ModelType::person);
    loadThis(saved);
}

void SilhouettesSceneView::addModel()
{
    if (m_colorPicker)
        fadeOutAndRemove(m_colorPicker);
    if (m_delegate.chooseModel)
        m_delegate.chooseModel();
}

void SilhouettesSceneView::deleteModel()
{
    // With nothing selected the figures stay as they are, and the call only goes on to the save
    // below.
    if (m_currentlySelected) {
        m_currentlySelected->removeFromParent();
        auto found = std::find(m_loadedModels.begin(), m_loadedModels.end(), m_currentlySelected);
        if (found != m_loadedModels.end())
            m_loadedModels.erase(found);
    }
    // Removing the last figure also turns the overlay off through deleteAllModels. In both
    // branches saveScene ends the editing.
    if (m_modelHolder && m_modelHolder->children().empty())
        deleteAllModels();
    else
        saveScene();
}

void SilhouettesSceneView::deleteAllModels()
{
    if (m_modelHolder)
        empty(*m_modelHolder);
    if (m_currentlySelected)
        m_currentlySelected->removeFromParent();
    m_loadedModels.clear();
    if (!m_drawingMode)
        setShowSilhouette(false);
    // The save takes its snapshot from the renderer, so the scene is taken away only afterwards.
    // The emptied scene is what gets stored.
    saveScene();
    m_scnView->setScene(nullptr);
}

void SilhouettesSceneView::removeAllModels()
{
    // Unlike deleteAllModels this leaves the overlay flag and the renderer's scene alone, so the
    // view is ready for new figures.
    if (m_modelHolder) {
        empty(*m_modelHolder);
    } else {
        m_modelHolder = scene::Node::create();
        m_scene->rootNode()->addChild(m_modelHolder);
    }
    m_loadedModels.clear();
    m_currentlySelected.reset();
    saveScene();
}

void SilhouettesSceneView::removeLights()
{
    // Only the two placed lights are hidden; the ambient light of the default scene stays on.
    // Either pointer may be null after a stored scene was adopted.
    for (auto& light : { m_lightNode, m_fillLightNode })
        if (light)
            light->setHidden(true);
    changed();
}

void SilhouettesSceneView::addLights()
{
    for (auto& light : { m_lightNode, m_fillLightNode })
        if (light)
            light->setHidden(false);
    changed();
}

void SilhouettesSceneView::colorChosen(std::size_t which, gfx::Color color)
{
    if (m_currentlySelected)
        m_currentlySelected->switchColor(which, color);
    // Rebuilds the row so that the swatch shows the new colour.
    updateColorSwatches();
    changed();
}

void SilhouettesSceneView::colorPicked(std::size_t which, SwatchType type)
{
    if (m_colorPicker)
        m_colorPicker->removeFromSuperview();
    // Climbs to the topmost view so that the picker can cover the whole screen, not just the
    // overlay.
    std::shared_ptr<ui::View> root = shared_from_this();
    while (auto parent = root->superview())
        root = parent;
    m_colorPicker = ColorPickSwatches::create(root->bounds(), type);
    std::weak_ptr<SilhouettesSceneView> weak = std::static_pointer_cast<SilhouettesSceneView>(shared_from_this());
    m_colorPicker->colorChosen = [weak, which](gfx::Color color) {
        if (auto self = weak.lock())
            self->colorChosen(which, color);
    };
    // The close button belongs to the picker, so a strong pointer in its action would make the
    // picker hold itself.
    std::weak_ptr<ColorPickSwatches> shelf = m_colorPicker;
    m_colorPicker->close()->setDidTouchUpInside([weak, shelf] {
        if (auto picker = shelf.lock())
            fadeOutAndRemove(picker);
        // Rebuilding the row also clears the white border that marked the swatch being edited.
        if (auto self = weak.lock())
            self->updateColorSwatches();
    });
    root->addSubview(m_colorPicker);
}

void SilhouettesSceneView::showHelp()
{
    auto controller = findViewController(*this);
    if (!controller)
        return;
    auto root = controller->view();
    root->addSubview(ScrollingHelp::create(root->bounds(), ScrollingHelp::HelpType::silhouette));
}

void SilhouettesSceneView::addExplanation()
{
    // The answer is shared with addEditModelHelp: whichever hint comes first uses it up, and the
    // other stays silent.
    if (firstHint())
        showHelp();
}

void SilhouettesSceneView::addEditModelHelp()
{
    auto host = m_overlayView.lock();
    // The host is tested first, so the one-time hint is not used up when there is nowhere to show
    // it.
    if (!host || !firstHint())
        return;
    host->addSubview(AlertView::create("Remember", { "OK" }, "Press and hold the overlay to edit it later."));
}

void SilhouettesSceneView::saveSnapShot()
{
    if (m_drawingMode || !m_currentlySelected)
        return;
    auto screen = std::dynamic_pointer_cast<DefaultViewController>(findViewController(*this));
    if (!screen)
        return;
    std::weak_ptr<SilhouettesSceneView> weak = std::static_pointer_cast<SilhouettesSceneView>(shared_from_this());
    // The name arrives later, when the view may be gone or the selection changed. Hence the weak
    // pointer, and hence saveCharacter checks everything again.
    screen->textDialogue("CHARACTER", "Name your character", [weak](const std::string& name) {
        if (auto self = weak.lock())
            self->saveCharacter(name);
    });
}

void SilhouettesSceneView::hilight(const std::shared_ptr<LoadedModel>& model)
{
    if (!model)
        return;
    // Editing goes on first so that the top bar exists when the swatches are filled. The box then
    // moves from the old figure to the new one.
    setEditingMode(true);
    if (m_currentlySelected)
        m_currentlySelected->removeBox();
    m_currentlySelected = model;
    model->addBox();
    updateColorSwatches();
    changed();
}

void SilhouettesSceneView::editLast()
{
    // The back of the list is the figure added last, or the last child of a stored scene. With no
    // figures at all the stored flag is turned off instead.
    if (!m_loadedModels.empty())
        hilight(m_loadedModels.back());
    else
        GlobalSettingsiCloud::showSilhouette().set(false);
}

void SilhouettesSceneView::pressed(gfx::Point point)
{
    auto hits = m_scnView->hitTest3D(m_scnView->convertPointFrom(point, this));
    if (hits.empty())
        return;
    // The node that was hit is a part of the figure, so the figure is looked for one level up. A
    // hit on anything else changes nothing.
    if (auto model = std::dynamic_pointer_cast<LoadedModel>(hits.front().node->parent()))
        hilight(model);
}

void SilhouettesSceneView::depthChanged(ui::GestureState state, double pinchScale)
{
    auto& model = m_currentlySelected;
    if (!model)
        return;
    if (state == ui::GestureState::began)
        m_startPosition = model->position();
    // The depth is worked out from the start of the pinch, so repeated events do not add up. From
    // z -3 a scale of 1.5 takes a person to -2 and a vehicle to -1; a scale below 1 moves the
    // figure away.
    double factor = model->isPerson() ? 2 : 4;
    float z = m_startPosition.z + float((pinchScale - 1) * factor);
    auto p = model->position();
    model->setPosition({ p.x, p.y, z });
    pf::console(std::to_string(z));
    changed();
}

void SilhouettesSceneView::moveChanged(ui::GestureState state, gfx::Point t)
{
    auto& model = m_currentlySelected;
    if (!model)
        return;
    if (state == ui::GestureState::began)
        m_startPosition = model->position();
    // The figure follows the finger: it goes to the point that lies under the finger at the depth the figure
    // stood at when the drag began, whatever the lens and the distance.
    auto parent = model->parent();
    auto toWorld = parent ? parent->worldTransform() : scene::Matrix4::identity();
    // The position is stored in the parent's space but the drag happens on screen, so the point
    // goes to world space and back. A transform that cannot be inverted leaves the figure where it
    // is.
    auto fromWorld = toWorld.inverted();
    if (!fromWorld)
        return;
    auto onScreen = m_scnView->projectPoint(toWorld.transformPoint(m_startPosition));
    // Only x and y move and the projected depth is kept: a start at (200, 300) dragged by (15,
    // -20) becomes (215, 280) at the same depth.
    auto underFinger = m_scnView->unprojectPoint({ onScreen.x + float(t.x), onScreen.y + float(t.y), onScreen.z });
    model->setPosition(fromWorld->transformPoint(underFinger));
    changed();
}

void SilhouettesSceneView::turnChanged(ui::GestureState state, gfx::Point t)
{
    auto& model = m_currentlySelected;
    if (!model)
        return;
    auto& inner = model->person();
    if (state == ui::GestureState::began) {
        // The turn is kept on the inner shape and the tilt on the figure around it, so each is
        // read from its own node. Both start values are in degrees.
        m_startTurn = inner ? radiansToDegrees(inner->eulerAngles().y) : 0;
        m_startTilt = radiansToDegrees(model->eulerAngles().x);
    }
    // A figure without its shape has nothing to turn; it still tilts.
    if (inner) {
        auto e = inner->eulerAngles();
        // Half a degree for each point of travel, so 90 points across turn the figure by 45
        // degrees. The other two angles are written back unchanged.
        inner->setEulerAngles({ e.x, degreesToRadians(m_startTurn + float(t.x / 2)), e.z });
    }
    auto e = model->eulerAngles();
    model->setEulerAngles({ degreesToRadians(m_startTilt + float(t.y / 2)), e.y, e.z });
    changed();
}

void SilhouettesSceneView::resetPosition()
{
    auto& model = m_currentlySelected;
    if (!model)
        return;
    model->setPosition({});
    proportionalScale(*model, 1);
    // Turn and tilt live on two nodes, so both must be cleared; the inner one may be missing.
    if (model->person())
        model->person()->setEulerAngles({});
    model->setEulerAngles({});
    changed();
}

void SilhouettesSceneView::addLongPressRecognizer()
{
    addPositionGestures();
    auto press = ui::LongPressGestureRecognizer::create();
    std::weak_ptr<SilhouettesSceneView> weak = std::static_pointer_cast<SilhouettesSceneView>(shared_from_this());
    press->addAction([weak](ui::GestureRecognizer& r) {
        auto self = weak.lock();
        // Later states of the same press are ignored, so one press selects once.
        if (self && r.state() == ui::GestureState::began)
            self->pressed(r.location(self.get()));
    });
    addGestureRecognizer(press);
}

void SilhouettesSceneView::addPositionGestures()
{
    std::weak_ptr<SilhouettesSceneView> weak = std::static_pointer_cast<SilhouettesSceneView>(shared_from_this());
    m_twoFingerPinch = ui::PinchGestureRecognizer::create();
    m_twoFingerPinch->addAction([weak](ui::GestureRecognizer& r) {
        if (auto self = weak.lock())
            self->depthChanged(r.state(), static_cast<ui::PinchGestureRecognizer&>(r).scale());
    });
    // One drag recognizer serves both drags: the number of fingers when it begins decides which it is.
    m_pan = ui::PanGestureRecognizer::create();
    m_pan->addAction([weak](ui::GestureRecognizer& r) {
        auto self = weak.lock();
        if (!self)
            return;
        // Settled once for the whole drag, so lifting or adding a finger halfway does not switch
        // between moving and turning.
        if (r.state() == ui::GestureState::began)
            self->m_twoFingerDrag = r.numberOfTouches() >= 2;
        auto t = static_cast<ui::PanGestureRecognizer&>(r).translation(self->m_scnView.get());
        if (self->m_twoFingerDrag)
            self->turnChanged(r.state(), t);
        else
            self->moveChanged(r.state(), t);
    });
    // Loops over a copy, because removing a recognizer changes the view's own list.
    for (auto& existing : std::vector(m_scnView->gestureRecognizers()))
        m_scnView->removeGestureRecognizer(existing);
    // These sit on the scene view, so they respond only while editing has its touches switched on.
    m_scnView->addGestureRecognizer(m_pan);
    m_scnView->addGestureRecognizer(m_twoFingerPinch);
}

void SilhouettesSceneView::saveScene()
{
    if (m_colorPicker)
        fadeOutAndRemove(m_colorPicker);
    // Ending the editing takes off the selection box, which must be gone before either picture
    // below is taken.
    setEditingMode(false);
    // Drawing mode ends here with a picture for the delegate; no file is written and sceneSaved is
    // not called.
    if (m_drawingMode) {
        if (m_delegate.returnImaged)
            m_delegate.returnImaged(m_scnView->snapshot(window() ? window()->scale() : 1));
        return;
    }
    saveWholeScene();
    saveSilhouetteImage();
    if (m_delegate.sceneSaved)
        m_delegate.sceneSaved();
}

void SilhouettesSceneView::saveWholeScene()
{
    if (m_drawingMode)
        return;
    // A failed write is only reported on the console, and callers carry on as usual.
    if (auto written = scene::SceneArchive::write(*m_scene, sceneURL()); !written)
        pf::console("scene not saved: " + written.error().message);
    else
        pf::console("scene Saved");
}

void SilhouettesSceneView::saveSilhouetteImage()
{
    auto image = m_scnView->snapshot(window() ? window()->scale() : 1);
    // Without a picture nothing is written, so an earlier file stays as it was.
    if (image.isNull()) {
        pf::console("no snapshot of the silhouettes");
    } else if (auto written = image.writePng(snapshotURL()); !written) {
        pf::console(written.error().message);
    }
    if (snapshotWritten())
        snapshotWritten()();
}

std::shared_ptr<scene::Scene> SilhouettesSceneView::loadScene()
{
    auto read = scene::SceneArchive::read(sceneURL());
    if (!read) {
        // A file that is not there is the normal first start and is passed over quietly; other
        // errors are reported. Both give null, and construct then builds the default scene.
        if (read.error().code != pf::ErrorCode::notFound)
            pf::console("the stored silhouettes could not be read: " + read.error().message);
        return nullptr;
    }
    return read.value();
}

void SilhouettesSceneView::deleteEmptyScene()
{
    (void)pf::removeItem(sceneURL()); // discard: an empty scene file left opens as the empty scene it is
}

void SilhouettesSceneView::saveCharacter(const std::string& title)
{
    // An empty name saves nothing. Titles are not compared, so two characters may share one.
    if (m_drawingMode || !m_currentlySelected || title.empty())
        return;
    m_characters.models().push_back(SavedModel::from(*m_currentlySelected, title));
    m_characters.save();
}

void SilhouettesSceneView::loadThis(const SavedModel& saved)
{
    if (m_currentlySelected) {
        m_currentlySelected->loadUpSavedModel(saved);
        if (m_topMenu)
            m_topMenu->setColors(m_currentlySelected->materials());
    }
    changed();
}

void SilhouettesSceneView::deleteThis(const SavedModel& saved)
{
    m_characters.remove(saved);
}

void SilhouettesSceneView::loadCharacterSnapShot()
{
    auto host = m_overlayView.lock();
    if (!host)
        return;
    std::weak_ptr<SilhouettesSceneView> weak = std::static_pointer_cast<SilhouettesSceneView>(shared_from_this());
    // Offers only characters saved from the same figure number as the selection; without a
    // selection the list is empty.
    auto models = m_currentlySelected ? charactersFor(m_currentlySelected->whichModel()) : std::vector<SavedModel> {};
    ChooseModelOptions::present(
        *host, std::move(models), ChooseModelAppearanceDelegate::forwardingTo(weak), host->bounds().size.height);
}

std::vector<SavedModel> SilhouettesSceneView::charactersFor(int whichModel) const
{
    // Returns copies, so the caller may move or change them without touching the stored
    // characters.
    std::vector<SavedModel> out;
    for (auto& m : m_characters.models())
        if (m.whichModel == whichModel)
            out.push_back(m);
    return out;
}

}
