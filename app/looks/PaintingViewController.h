#pragma once
// PaintingViewController: the storyboard screen: a gallery shot under a drawing canvas with its tool bar, its
// text and camera-move tools, its option panels, and "SAVE NEW SHOT", which stores the flattened picture as a new
// shot last in the old shot's scene.

#include "app/looks/Canvas.h"
#include "app/looks/ChooseArrowDelegate.h"
#include "app/looks/DrawingToolBar.h"
#include "app/looks/UpdateGalleryProtocol.h"

#include "app/ui/DefaultViewController.h"

#include <memory>
#include <optional>

namespace orv {

class PhotoMetadata;
class StandardButton;
class TopMenuBar;
class FrameLineMenuBottomSlider;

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
    /// The silhouette scene is not part of this program yet: nothing opens.
    void addModel();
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
};

}
