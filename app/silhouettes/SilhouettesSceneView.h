#pragma once
// SilhouettesSceneView: the transparent view that holds the 3D stand-in figures over a picture, places and colours
// them, and keeps the scene file and the snapshot the flattened overlays read.

#include "app/silhouettes/ColorPickSwatches.h"
#include "app/silhouettes/LoadedModel.h"
#include "app/silhouettes/ModelAppearanceMenu.h"
#include "app/silhouettes/SavedModels.h"
#include "app/silhouettes/SilhouetteMenu.h"
#include "app/ui/SceneRenderView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace orv {

class AlertView;

/// What the host hears of the scene view; each member may be empty, and an empty one is skipped.
struct SilhouetteSceneDelegate {
    std::function<void()> sceneSaved;
    std::function<void()> hideMainMenu;
    std::function<void()> showMainMenu;
    std::function<void(const gfx::Image&)> returnImaged;
    std::function<void()> chooseModel;
};

/// In live mode (over the viewfinder) the scene is read from the current gallery folder's "savedScene2.scn" and
/// saved back there, with a snapshot "snapShot.png" in the documents folder for the overlays; in drawing mode
/// (over a storyboard shot) nothing is read or written and a save hands the snapshot to the delegate. The scene is
/// seen from a camera at (0, 1.1, 10) with a 20° field of view looking along −z; figures hang under "modelHolder".
/// A long press on a figure selects it and starts editing; while editing, a pinch moves the selection in depth, a
/// one-finger drag across the picture and a two-finger drag turns it about its own vertical axis and tilts it.
/// Main thread only.
class SilhouettesSceneView : public ui::View {
public:
    static std::shared_ptr<SilhouettesSceneView> create(
        gfx::Rect frame, double menuHeight, std::weak_ptr<ui::View> overlayView, bool drawingMode = false);
    /// Called after each new snapshot (the program asks the central model for a new still overlay).
    static void setSnapshotWritten(std::function<void()>);

    const std::shared_ptr<scene::Scene>& scene() const { return m_scene; }
    const std::shared_ptr<SceneRenderView>& scnView() const { return m_scnView; }
    const std::shared_ptr<scene::Node>& lightNode() const { return m_lightNode; }
    const std::shared_ptr<scene::Node>& fillLightNode() const { return m_fillLightNode; }
    const std::shared_ptr<scene::Node>& modelHolder() const { return m_modelHolder; }
    const std::vector<std::shared_ptr<LoadedModel>>& loadedModels() const { return m_loadedModels; }
    const std::shared_ptr<LoadedModel>& currentlySelected() const { return m_currentlySelected; }
    SilhouetteSceneDelegate& delegate() { return m_delegate; }
    SavedModels& characters() { return m_characters; }
    bool drawingMode() const { return m_drawingMode; }
    bool showAddButton() const { return m_showAddButton; }
    void setShowAddButton(bool value) { m_showAddButton = value; }
    bool showSilhouette() const { return m_showSilhouette; }
    /// Also writes the synced setting, except in drawing mode.
    void setShowSilhouette(bool);
    bool editingMode() const { return m_editingMode; }
    void setEditingMode(bool);
    ModelStyle style() const { return m_style; }
    /// Restyles every figure and keeps the look under "ModelStyle".
    void setStyle(ModelStyle);
    /// Closes the colour shelf and offers the two looks in an alert over the host view (this view without one).
    std::shared_ptr<AlertView> changeFigureType();
    /// The current gallery folder / "savedScene2.scn".
    std::filesystem::path sceneURL() const;
    static std::filesystem::path snapshotURL();

    void setUpDefaultScene();
    /// The bars slide in at the host's edges (once each), or out and away.
    void animateMenuIn();
    void animateMenuOut();
    const std::shared_ptr<SilhouetteMenu>& menu() const { return m_menu; }
    const std::shared_ptr<ModelAppearanceMenu>& topMenu() const { return m_topMenu; }
    void layoutSubviews() override;

    // Figures.
    void loadAndSaveModel(int currentModel, ModelType);
    void loadCharacter(const SavedModel&);
    void addModel();
    void deleteModel();
    void deleteAllModels();
    void removeAllModels();
    void removeLights();
    void addLights();
    /// Recolours material `which` of the selected figure.
    void colorChosen(std::size_t which, gfx::Color);
    /// Opens the swatch shelf for material `which` of the selected figure over the whole screen (the root of the
    /// view tree this view is in), after removing any shelf opened before.
    void colorPicked(std::size_t which, SwatchType);
    const std::shared_ptr<ColorPickSwatches>& colorPicker() const { return m_colorPicker; }
    /// Shows the selected figure's colours in the top bar.
    void updateColorSwatches();

    // Help.
    /// The stand-ins' help pages over the whole hosting screen; nothing without one.
    void showHelp();
    /// The help pages, the first time either hint is asked for on this device.
    void addExplanation();
    /// The press-and-hold hint, the first time either hint is asked for on this device.
    void addEditModelHelp();

    // Selection and placement.
    void hilight(const std::shared_ptr<LoadedModel>&);
    void editLast();
    /// The long press at a point of the view: selects the figure there, if any.
    void pressed(gfx::Point);
    /// The pinch: spreading brings the selection toward the camera, 2 units per unit of scale for a person, 4 for
    /// a vehicle.
    void depthChanged(ui::GestureState, double pinchScale);
    /// The one-finger drag, in points from where it began.
    void moveChanged(ui::GestureState, gfx::Point translation);
    /// The two-finger drag, in points from where it began: 2 points a degree.
    void turnChanged(ui::GestureState, gfx::Point translation);
    void resetPosition();

    // Saving.
    void saveScene();
    void saveWholeScene();
    void saveSilhouetteImage();
    std::shared_ptr<scene::Scene> loadScene();
    void deleteEmptyScene();
    /// Asks the user for a name and keeps the selected figure as a character of it (not in drawing mode).
    void saveSnapShot();
    /// Keeps the selected figure as a character of that name.
    void saveCharacter(const std::string& title);
    void loadThis(const SavedModel&);
    void deleteThis(const SavedModel&);
    /// Opens the list of the characters saved from the selected figure's number over the host.
    void loadCharacterSnapShot();
    /// The characters saved from figures of that number.
    std::vector<SavedModel> charactersFor(int whichModel) const;

protected:
    SilhouettesSceneView(gfx::Rect frame, double menuHeight, std::weak_ptr<ui::View> overlayView, bool drawingMode);

private:
    void construct();
    void addLongPressRecognizer();
    void addPositionGestures();
    void adoptScene(std::shared_ptr<scene::Scene>);
    void changed();
    SilhouetteMenuDelegate menuDelegate();

    std::shared_ptr<scene::Scene> m_scene;
    std::shared_ptr<SceneRenderView> m_scnView;
    std::shared_ptr<scene::Node> m_lightNode;
    std::shared_ptr<scene::Node> m_fillLightNode;
    std::vector<std::shared_ptr<LoadedModel>> m_loadedModels;
    std::shared_ptr<LoadedModel> m_currentlySelected;
    SilhouetteSceneDelegate m_delegate;
    std::weak_ptr<ui::View> m_overlayView;
    std::shared_ptr<scene::Node> m_modelHolder;
    std::string m_sceneTitle { "savedScene2" };
    std::shared_ptr<ColorPickSwatches> m_colorPicker;
    std::shared_ptr<SilhouetteMenu> m_menu;
    std::shared_ptr<ModelAppearanceMenu> m_topMenu;
    std::shared_ptr<ui::PinchGestureRecognizer> m_twoFingerPinch;
    std::shared_ptr<ui::PanGestureRecognizer> m_pan;
    double m_menuHeight { 40 };
    SavedModels m_characters;
    bool m_drawingMode { false };
    bool m_showAddButton { true };
    bool m_showSilhouette { false };
    bool m_editingMode { false };
    ModelStyle m_style { ModelStyle::colored };

    // Where the running gestures began.
    scene::Vector3 m_startPosition;
    float m_startTurn { 0 };
    float m_startTilt { 0 };
    bool m_twoFingerDrag { false };
};

}
