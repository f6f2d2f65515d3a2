#pragma once
// PaintingViewController: the storyboard screen: a gallery shot under a drawing canvas with its tool bar, its
// text and camera-move tools, its option panels, and "SAVE NEW SHOT", which stores the flattened picture as a new
// shot last in the old shot's scene.

#include "app/storyboard/Canvas.h"
#include "app/storyboard/ChooseArrowDelegate.h"
#include "app/storyboard/DrawingToolBar.h"
#include "app/storyboard/UpdateGalleryProtocol.h"

#include "app/ui/DefaultViewController.h"

#include <memory>
#include <optional>

namespace orv {

class OrvaneInstructions;
class PhotoMetadata;
class StandardButton;
class TopMenuBar;
class FrameLineMenuBottomSlider;

/// The stand-ins' scene in drawing mode over the canvas and its figure chooser, which live above this library: the
/// program makes them. `scene` covers `frame` with its menus in `host`, shows its figures on a clear background and
/// hands the snapshot of its figures to `returned` when the user saves; `chooser(frame)` adds figures to it.
struct StoryboardFigures {
    std::shared_ptr<ui::View> scene;
    std::function<std::shared_ptr<ui::View>(gfx::Rect frame)> chooser;
};
using StoryboardFiguresMaker = std::function<StoryboardFigures(
    gfx::Rect frame, double menuHeight, std::weak_ptr<ui::View> host, std::function<void(const gfx::Image&)> returned)>;

/// The drawing lives in the canvas and its history; the screen keeps no copy and nothing of it survives the screen.
/// The canvas and the tool bar hold the screen weakly. Main thread only.
class PaintingViewController : public DefaultViewController,
                               public CanvasDelegate,
                               public DrawingToolBarDelegate,
                               public ChooseArrowDelegate {
public:
    /// With a shot its saved picture is the background; without one (or when it cannot be read) the fallback
    /// picture of the resources.
    static std::shared_ptr<PaintingViewController> create(std::shared_ptr<PhotoMetadata> metaData);

    const std::optional<gfx::Image>& image() const { return m_image; }
    const std::shared_ptr<Canvas>& canvas() const { return m_canvas; }
    const std::shared_ptr<DrawingToolBar>& toolbar() const { return m_toolbar; }
    const std::shared_ptr<PhotoMetadata>& meta() const { return m_meta; }
    std::shared_ptr<UpdateGalleryProtocol> delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<UpdateGalleryProtocol> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<TopMenuBar>& topMenu() const { return m_topMenu; }
    const std::shared_ptr<StandardButton>& saveButton() const { return m_saveButton; }
    /// The option panel open now, if any.
    std::shared_ptr<FrameLineMenuBottomSlider> openPanel() const { return m_panel.lock(); }

    void didUpdateDrawing(Canvas&, const std::shared_ptr<Drawing>&, const gfx::Image&) override;
    void showOptions(DrawingButtonType) override;
    void addTypeTool() override;
    /// Installed by the program at launch; empty, the stand-in tool says it is missing.
    static void setFiguresMaker(StoryboardFiguresMaker);
    static bool hasFiguresMaker();
    /// Opens the stand-ins' scene over the canvas and the figure chooser over the whole screen.
    void addModel();
    /// Stamps the saved figures into the canvas and closes their scene.
    void returnImaged(const gfx::Image&);
    const std::shared_ptr<ui::View>& silhouetteHolder() const { return m_silhouetteHolder; }
    /// The text tool's first-use tour while it runs.
    const std::shared_ptr<OrvaneInstructions>& orvaneInstructions() const { return m_orvaneInstructions; }
    void addBoardOptions();
    void addArrows(StoryBoardView::StoryboardType) override;

    /// "SAVE NEW SHOT": flattens the picture and the drawing, stores the new shot, closes 0.4 s later.
    void saveNewShot();
    /// The picture and the drawing in one image at the picture's size in points, one pixel a point.
    gfx::Image flattenedImage();

protected:
    PaintingViewController() = default;
    void viewDidLoad() override;

private:
    using DrawingButtonType = DrawingToolBarDelegate::DrawingButtonType;

    std::optional<gfx::Image> m_image;
    std::shared_ptr<Canvas> m_canvas;
    std::shared_ptr<DrawingToolBar> m_toolbar;
    std::shared_ptr<PhotoMetadata> m_meta;
    std::shared_ptr<UpdateGalleryProtocol> m_delegate;
    std::shared_ptr<TopMenuBar> m_topMenu;
    std::shared_ptr<StandardButton> m_saveButton;
    std::weak_ptr<FrameLineMenuBottomSlider> m_panel;
    std::shared_ptr<ui::View> m_silhouetteHolder;
    std::shared_ptr<OrvaneInstructions> m_orvaneInstructions;
};

}
