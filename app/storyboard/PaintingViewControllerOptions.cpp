// PaintingViewController: the option panels of the drawing tool bar: colour, opacity, line thickness and style.

#include "app/storyboard/PaintingViewController.h"

#include "app/storyboard/BrushButton.h"
#include "app/storyboard/CheckeredBackGroundView.h"
#include "app/storyboard/FCColorPickerViewController.h"

#include "app/controls/ColorpaletteButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewfinder/FrameLineMenuBottomSlider.h"
#include "app/viewfinder/LineThicknessButton.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/ui/NavigationController.h"

namespace orv {

// Slides a grey strip into the screen's holder and fills it with the choices for the tapped tool.
// Three types leave early, before a panel exists. The others share three helpers: one writes and
// fits the title, one puts a view on the strip, and one wraps a change to the canvas so that the
// tool bar follows it and the panel goes away. The title has to be set before anything is placed,
// because the buttons are laid out from its right edge. The choices write straight to the canvas's
// brush or drawing style, so nothing is kept in the panel.
void PaintingViewController::showOptions(DrawingButtonType type)
{
    if (type == DrawingButtonType::standin)
        return addModel();
    if (type == DrawingButtonType::arrows)
        return addBoardOptions();
    if (type == DrawingButtonType::type)
        return;

    auto holder = everythingHolder();
    auto panel = FrameLineMenuBottomSlider::create(holder->bounds());
    m_panel = panel;
    auto strip = panel->greyHolder();
    auto title = StandardLabel::create({ 0, 0, 100, orv::height(*panel) }, 15);
    title->setTextColor(shell::isDravon() ? gfx::Color::black() : gfx::Color::white());
    strip->addSubview(title);
    setX(*title, 10);
    holder->addSubview(panel);

    // The closures are stored in buttons that the panel itself holds, so a strong pointer to the
    // panel would form a cycle and keep it alive after removal.
    std::weak_ptr<PaintingViewController> weakScreen = self<PaintingViewController>();
    std::weak_ptr<FrameLineMenuBottomSlider> weakPanel = panel;
    // Every choice makes its change, refreshes the tool bar and closes the panel.
    auto choose = [weakScreen, weakPanel](std::function<void(Canvas&)> change) {
        // The change is copied into the returned closure, which outlives this call.
        return [weakScreen, weakPanel, change] {
            auto screen = weakScreen.lock();
            if (!screen)
                return;
            // The change comes first because the tool bar redraws itself from the brush; in the
            // other order it would still show the old setting.
            change(*screen->m_canvas);
            screen->m_toolbar->updateFromBrush();
            if (auto open = weakPanel.lock())
                open->removeMe();
        };
    };
    // Capturing by reference is fine here, since this helper and the next are called only while
    // showOptions runs.
    auto setTitle = [&](const std::string& text) {
        title->setText(text);
        // Letter spacing widens the text, so it is set before the label is fitted; the right edge
        // read later then includes it.
        setKerning(*title, 5);
        title->sizeToFit();
        verticallyCenterInSuperView(*title);
    };
    auto place = [&](const std::shared_ptr<ui::View>& view, double x) {
        // The view joins the strip first, because centring needs a superview to measure against.
        strip->addSubview(view);
        setX(*view, x);
        verticallyCenterInSuperView(*view);
    };

    switch (type) {
    case DrawingButtonType::color: {
        setTitle("COLOR");
        std::vector<gfx::Color> colors = paletteColors();
        for (size_t i = 0; i < colors.size(); ++i) {
            gfx::Color colour = colors[i];
            // The colour is captured by value, so each button keeps its own one after the loop has
            // moved on.
            auto spot = SimpleMenuButton::create({ 0, 0, 30, 30 }, SimpleButtonType::colorSwatch,
                choose([colour](Canvas& canvas) { canvas.brush()->color = colour; }));
            spot->setColorToUse(colour);
            // A step of 40 is a 30 wide swatch and a gap of 10: with the title ending at 70, the
            // swatches start at 80, 120, 160 and so on.
            place(spot, rightX(*title) + 10 + 40 * double(i));
        }
        // The wheel does not go through the shared helper, since tapping it changes nothing yet:
        // the colour arrives later from the picker, when this panel has already been removed.
        auto wheel = ColorpaletteButton::create({ 0, 0, 30, 30 }, [weakScreen, weakPanel] {
            auto screen = weakScreen.lock();
            if (!screen)
                return;
            std::weak_ptr<PaintingViewController> again = screen;
            auto picker = FCColorPickerViewController::create(appColor(), [again](const gfx::Color& colour) {
                if (auto target = again.lock()) {
                    target->m_canvas->brush()->color = colour;
                    target->m_toolbar->updateFromBrush();
                }
            });
            // Without a navigation controller no picker is shown, but the panel still closes.
            if (auto navigation = screen->navigationController())
                navigation->pushViewController(picker, true);
            if (auto open = weakPanel.lock())
                open->removeMe();
        });
        // The index one past the last swatch puts the wheel in the next free place.
        place(wheel, rightX(*title) + 10 + 40 * double(colors.size()));
        break;
    }
    case DrawingButtonType::brushType: {
        setTitle("DRAWING TYPE");
        using Style = Canvas::DrawingStyle;
        double x = rightX(*title) + 10;
        for (Style style : { Style::pencil, Style::eraser, Style::filledCircle, Style::filledRectangle,
                 Style::outlineCircle, Style::outlineRectangle }) {
            // Styles that have an icon get size 30 and those without get 25, so the next position
            // is taken from the button's real right edge and not from a fixed step.
            auto button = BrushButton::create(Canvas::icon(style) ? 30 : 25, style);
            button->setDidTouchUpInside(choose([style](Canvas& canvas) { canvas.setDrawingStyle(style); }));
            place(button, x);
            x = rightX(*button) + 10;
        }
        break;
    }
    case DrawingButtonType::opacity: {
        setTitle("OPACITY");
        gfx::Color brushColour = m_canvas->brush()->color;
        // Counting in whole steps gives nine opacities, from 1.0 at k = 0 down to 0.2 at k = 8,
        // without adding up rounding errors; full transparency is not offered.
        for (int k = 0; k <= 8; ++k) {
            double o = 1.0 - 0.1 * k;
            auto circle = CheckeredBackGroundView::create({ 0, 0, 30, 30 }, 5);
            makeCircle(*circle);
            // The button lies over a checkered circle, so the pattern shows through more as the
            // opacity falls.
            auto button = StandardButton::create({ 0, 0, 30, 30 }, "", colorByChangingAlphaTo(brushColour, o));
            button->setDidTouchUpInside(choose([o](Canvas& canvas) { canvas.brush()->alpha = o; }));
            circle->addSubview(button);
            place(circle, rightX(*title) + 10 + 40 * k);
        }
        break;
    }
    case DrawingButtonType::lineThickness: {
        setTitle("LINE THICKNESS");
        double x = rightX(*title) + 20;
        for (double t : { 5.0, 10.0, 15.0, 20.0, 25.0, 30.0 }) {
            // The button is given half of the value while the brush gets all of it: for 30 the
            // button receives 15 and the brush width becomes 30.
            auto button = LineThicknessButton::create(
                { 0, 0, 40, 30 }, t / 2, choose([t](Canvas& canvas) { canvas.brush()->width = t; }));
            place(button, x);
            // 40 for the button and 20 for the gap, the same gap as after the title.
            x += 60;
        }
        break;
    }
    default:
        break;
    }
}

}
