#pragma once
// NewFramelinesViewController: the editor of one frame-line set-up over the live picture, with its option panels.

#include "app/viewfinder/FrameLineButton.h"
#include "app/viewfinder/StandardVideoViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace store {
class Context;
}

namespace ui {
class ViewController;
}

namespace orv {

class ColorpaletteButton;
class FrameLineMenuBottomSlider;
class FramelineMarkings;
class FramelinesHolder;
class StandardLabel;
class TopMenuBar;

/// Edits the stored record in place: every change is saved the moment it is made (the frame-line holder saves on
/// each refresh), there is no working copy and no cancel, and a new set-up is stored, switched on, as soon as the
/// editor is made for it. The bottom bar carries eight option buttons and the colour button; all but the line-style
/// button open a slide-up panel over the whole screen. The title bar shows the set-up's title, which a tap lets the
/// user rename. Main thread only.
class NewFramelinesViewController : public StandardVideoViewController {
public:
    using ButtonType = FrameLineButton::FramelineButtonType;
    /// Makes the colour screen that starts at a colour and reports the colour the user saves.
    using ColorPickerMaker = std::function<std::shared_ptr<ui::ViewController>(
        gfx::Color startColor, std::function<void(const gfx::Color&)> picked)>;

    /// The editor for the set-up, or for a new one (stored at once, with the defaults) when given none.
    static std::shared_ptr<NewFramelinesViewController> create(
        std::shared_ptr<FramelineMarkings>, CaptureEnvironment = CaptureEnvironment::standard());
    /// Lets the frame-line list open this editor; the program calls it once at launch.
    static void install();
    /// The colour screen lives above this library, so the program hands it in; without it the colour button
    /// only says that no colour screen is available.
    static void setColorPickerMaker(ColorPickerMaker);

    const std::string entityName = "FramelineMarkings";
    static constexpr double topBarHeight = 37;
    static constexpr double bottomMenuHeight = 50;

    const std::shared_ptr<FramelineMarkings>& markings() const { return m_markings; }
    const std::shared_ptr<store::Context>& context() const { return m_context; }
    const std::shared_ptr<TopMenuBar>& topMenu() const { return m_topMenu; }
    const std::shared_ptr<ui::View>& bottomMenu() const { return m_bottomMenu; }
    const std::shared_ptr<FramelinesHolder>& frameLinesHolder() const { return m_frameLinesHolder; }
    const std::shared_ptr<FrameLineButton>& moveButton() const { return m_moveButton; }
    const std::shared_ptr<FrameLineButton>& aspectButton() const { return m_aspectButton; }
    const std::shared_ptr<ColorpaletteButton>& palette() const { return m_palette; }
    const std::shared_ptr<FrameLineButton>& frameLineButton() const { return m_frameLineButton; }
    const std::shared_ptr<FrameLineButton>& shadingButton() const { return m_shadingButton; }
    const std::shared_ptr<FrameLineButton>& lineThicknessButton() const { return m_lineThicknessButton; }
    const std::shared_ptr<FrameLineButton>& lineStyleButton() const { return m_lineStyleButton; }
    const std::shared_ptr<FrameLineButton>& scaleButton() const { return m_scaleButton; }
    const std::shared_ptr<FrameLineButton>& crossButton() const { return m_crossButton; }
    /// The button of that option.
    const std::shared_ptr<FrameLineButton>& button(ButtonType) const;
    /// The set-up's offset when the present drag began.
    gfx::Point panStart() const { return m_panStart; }
    /// The panel opened last; kept after it closes.
    const std::shared_ptr<FrameLineMenuBottomSlider>& slider() const { return m_slider; }
    /// The move panel's position readout while that panel is the last one opened.
    const std::shared_ptr<StandardLabel>& positionReadout() const { return m_positionReadout; }

    /// Inserts a new, empty set-up into the user store's context.
    virtual std::shared_ptr<FramelineMarkings> newFramelineMarkings();
    /// Two help pages: the editable title, then the bottom bar's nine buttons.
    void showHelp() override;
    /// Shows the title in the bar and redraws (and so saves) the frame lines.
    virtual void updateFrameLines();
    /// Makes the number the set-up's aspect ratio, saves and redraws.
    virtual void updateRatio(double);
    /// Switches the line style, or opens the option's panel.
    virtual void showOptions(ButtonType);
    /// "EDIT TITLE": a non-empty text becomes the set-up's name.
    void editTitle();
    /// Opens the colour screen at the accent colour; the picked colour becomes the line colour.
    void pickLineColor();
    /// "CUSTOM RATIO": the typed ratio becomes the set-up's.
    void askForCustomRatio();
    /// "ADD SCALE": a typed percentage becomes the set-up's scaling and closes the panel.
    void askForScale();

    /// A typed ratio: a plain decimal number or two separated by ":" (more pieces are ignored), after stripping
    /// everything but digits, points and colons from both ends; none unless finite and above 0.
    static std::optional<double> ratioFromText(const std::string&);
    /// A typed percentage strictly between 10 and 100, as a scaling (single precision, as the slider keeps it).
    static std::optional<double> scalingFromText(const std::string&);

protected:
    NewFramelinesViewController(std::shared_ptr<FramelineMarkings>, CaptureEnvironment);
    void viewDidLoad() override;

private:
    template <class T> std::shared_ptr<T> me()
    {
        return std::static_pointer_cast<NewFramelinesViewController>(shared_from_this());
    }
    void adopt(std::shared_ptr<FramelineMarkings>);
    std::shared_ptr<FrameLineButton> addButton(gfx::Rect frame, ButtonType, const std::optional<std::string>& title);
    void buildButtons();
    void fillAspectRatioPanel();
    void fillFrameShapePanel();
    void fillShadingPanel();
    void fillLineThicknessPanel();
    void fillCenterCrossPanel();
    void fillScalePanel();
    void fillMovePanel();
    void updatePositionReadout();

    std::shared_ptr<TopMenuBar> m_topMenu;
    std::shared_ptr<FramelineMarkings> m_markings;
    std::shared_ptr<store::Context> m_context;
    std::shared_ptr<ui::View> m_bottomMenu;
    std::shared_ptr<FramelinesHolder> m_frameLinesHolder;
    std::shared_ptr<FrameLineButton> m_moveButton;
    std::shared_ptr<FrameLineButton> m_aspectButton;
    std::shared_ptr<ColorpaletteButton> m_palette;
    std::shared_ptr<FrameLineButton> m_frameLineButton;
    std::shared_ptr<FrameLineButton> m_shadingButton;
    std::shared_ptr<FrameLineButton> m_lineThicknessButton;
    std::shared_ptr<FrameLineButton> m_lineStyleButton;
    std::shared_ptr<FrameLineButton> m_scaleButton;
    std::shared_ptr<FrameLineButton> m_crossButton;
    gfx::Point m_panStart { 0, 0 };
    std::shared_ptr<FrameLineMenuBottomSlider> m_slider;
    std::shared_ptr<StandardLabel> m_positionReadout;
};

}
