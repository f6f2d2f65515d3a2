// The frame-line editor's option panels: one slide-up panel per option, each choice saved and drawn at once.

#include "app/viewfinder/NewFramelinesViewController.h"

#include "app/viewfinder/CenterPointSubButton.h"
#include "app/viewfinder/FrameLineMenuBottomSlider.h"
#include "app/viewfinder/FramelinesHolder.h"
#include "app/viewfinder/FramelinesSubButton.h"
#include "app/viewfinder/LineThicknessButton.h"
#include "app/viewfinder/ScaleSlider.h"

#include "app/cameradata/FramelineMarkings.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

#include "platform/store/Value.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ValueTrackingSlider.h"

#include <charconv>

namespace orv {

namespace {

/// The controls of a panel stand in one row from the safe margin, 20 points apart.
struct Row {
    double position = safeMargin();
    void place(ui::View& control)
    {
        // The position advances by the control's width, so a control must have its final width
        // before it is placed. With a 45-point control at the margin, the next one starts at
        // margin + 65.
        setX(control, position);
        position += 20 + orv::width(control);
    }
};

// Parsing starts at the first character and stops at the first one that cannot belong to a number,
// so "1.85" gives 1.85 and "16:9" would give 16. Text that does not begin with a number leaves the
// 0.
double readNumber(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}

// Every option but the line style goes the same way: a new panel becomes the current one, and the
// matching fill method adds its controls, whose closures write to the record and redraw.
void NewFramelinesViewController::showOptions(ButtonType type)
{
    // The line style flips between taps and needs no panel. Returning here leaves the panel opened
    // last in place as the current one.
    if (type == ButtonType::lineStyle) {
        m_markings->setValue(
            "lineStyle", static_cast<std::int64_t>(FramelineMarkings::toggle(m_markings->lineStyle())));
        updateFrameLines();
        return;
    }
    // The fill methods reach the panel through this member, so it has to be assigned before the
    // switch.
    m_slider = FrameLineMenuBottomSlider::create(gfx::Rect(0, 0, longestLengthOfScreen(), deviceUsefulHeight()));
    view()->addSubview(m_slider);
    switch (type) {
    case ButtonType::scale:
        fillScalePanel();
        break;
    case ButtonType::move:
        fillMovePanel();
        break;
    case ButtonType::aspectRatio:
        fillAspectRatioPanel();
        break;
    case ButtonType::frameLines:
        fillFrameShapePanel();
        break;
    case ButtonType::shading:
        fillShadingPanel();
        break;
    case ButtonType::lineThickness:
        fillLineThicknessPanel();
        break;
    case ButtonType::cross:
        fillCenterCrossPanel();
        break;
    // Already handled by the early return; the case keeps the switch complete over the button
    // types.
    case ButtonType::lineStyle:
        break;
    }
}

namespace {

/// An outlined capsule in the accent colour in the panel's bar, centred vertically.
std::shared_ptr<StandardButton> addSubButton(
    FrameLineMenuBottomSlider& panel, const std::string& title, std::function<void()> closure)
{
    // The x of 0 is provisional: this helper settles only the vertical position, and each caller
    // must set the horizontal one.
    auto button = StandardButton::create(
        gfx::Rect(0, 0, 75, 25), title, appColor(), StandardButton::StandArdButtonType::outlined);
    makeRounded(*button);
    button->setDidTouchUpInside(std::move(closure));
    panel.greyHolder()->addSubview(button);
    // Centring measures against the superview, so the button has to be in the bar first.
    verticallyCenterInSuperView(*button);
    return button;
}

/// A choice: stores the value in the set-up's field, which the redraw saves.
std::function<void()> storing(std::weak_ptr<NewFramelinesViewController> weak, const char* field, store::Value value)
{
    // The closure holds the editor weakly because the editor's view tree ends up owning the button
    // that owns the closure; a strong pointer would keep all of them alive. The field name is kept
    // as a bare pointer, so it must outlive the button, as string literals do.
    return [weak, field, value] {
        if (auto editor = weak.lock()) {
            editor->markings()->setValue(field, value);
            editor->updateFrameLines();
        }
    };
}

// Adds first, then centres, then places: centring needs the superview, and placing moves the row
// on by the control's width.
template <class T> void addToBar(FrameLineMenuBottomSlider& panel, const std::shared_ptr<T>& control, Row& row)
{
    panel.greyHolder()->addSubview(control);
    verticallyCenterInSuperView(*control);
    row.place(*control);
}

}

void NewFramelinesViewController::fillAspectRatioPanel()
{
    m_slider->titleLabel()->setText("ASPECT RATIO");
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    Row row;
    for (const auto& text : m_markings->aspectRatios) {
        // The label and the stored number come from the same text, so what the button shows is
        // what it applies. The number is read once, while the panel is being filled.
        double ratio = readNumber(text);
        auto button = FrameLineButton::create(gfx::Rect(0, 0, 45, 30), ButtonType::aspectRatio, [weak, ratio] {
            if (auto editor = weak.lock())
                editor->updateRatio(ratio);
        });
        button->setUpLabel(text);
        addToBar(*m_slider, button, row);
    }
    auto custom = addSubButton(*m_slider, "CUSTOM", [weak] {
        if (auto editor = weak.lock())
            editor->askForCustomRatio();
    });
    // The row has already moved past the last ratio, so this button follows it at the usual gap.
    // Nothing comes after it, so the row is not advanced again.
    setX(*custom, row.position);
}

void NewFramelinesViewController::fillFrameShapePanel()
{
    m_slider->titleLabel()->setText("FRAMELINE SHAPE");
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    Row row;
    for (auto style : m_markings->frameTypes) {
        // The record keeps the enum's underlying number, so renumbering the shapes would change
        // the meaning of set-ups already saved.
        auto button = FramelinesSubButton::create(
            gfx::Rect(row.position, 0, 45, 30), style, storing(weak, "style", static_cast<std::int64_t>(style)));
        addToBar(*m_slider, button, row);
    }
}

void NewFramelinesViewController::fillShadingPanel()
{
    // The panel's title is spelt as the program has always shown it.
    m_slider->titleLabel()->setText("ASPECT RATIO SHADNG");
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    Row row;
    for (auto shading : m_markings->shadings) {
        auto button = addSubButton(*m_slider, FramelineMarkings::string(shading),
            storing(weak, "shading", static_cast<std::int64_t>(shading)));
        // The helper has already added and centred the capsule, so only its place in the row
        // remains. At 75 points wide, the capsules start 95 points apart.
        row.place(*button);
    }
}

void NewFramelinesViewController::fillLineThicknessPanel()
{
    m_slider->titleLabel()->setText("LINE THICKNESS");
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    Row row;
    for (auto thickness : m_markings->lineThicknesses) {
        auto button = LineThicknessButton::create(
            gfx::Rect(0, 0, 40, 30), double(thickness), storing(weak, "lineWidth", thickness));
        addToBar(*m_slider, button, row);
    }
}

void NewFramelinesViewController::fillCenterCrossPanel()
{
    m_slider->titleLabel()->setText("CENTER CROSS");
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    Row row;
    for (auto marker : m_markings->centerOptions) {
        auto button = CenterPointSubButton::create(gfx::Rect(row.position, 0, 45, 30), marker,
            storing(weak, "centerMarker", static_cast<std::int64_t>(marker)));
        addToBar(*m_slider, button, row);
    }
    // Sets the widths apart from the markers: with the row's own 20 points the gap becomes 70.
    row.position += 50;
    // These widths are the marker's own, not the frame lines'.
    for (auto thickness : m_markings->lineThicknesses) {
        auto button = LineThicknessButton::create(
            gfx::Rect(0, 0, 40, 30), double(thickness), storing(weak, "centerMarkerLineWidth", thickness));
        addToBar(*m_slider, button, row);
    }
}

void NewFramelinesViewController::fillScalePanel()
{
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    // Away from the iPad the control fills the screen between the margins: a length of 800 with
    // margins of 20 gives 760.
    double rowWidth = isIpad() ? 600 : longestLengthOfScreen() - 2 * safeMargin();
    auto scale
        = ScaleSlider::create(gfx::Rect(safeMargin(), 0, rowWidth, 40), "SCALE FRAME LINES", [weak](float value) {
              if (auto editor = weak.lock()) {
                  editor->m_markings->setValue("scaling", double(value));
                  editor->updateFrameLines();
              }
          });
    scale->scaleButton()->setDidTouchUpInside([weak] {
        if (auto editor = weak.lock())
            editor->askForScale();
    });
    scale->hidePopUp();
    // Opens the slider at the stored scaling, narrowed to the slider's single precision.
    scale->slider()->setValue(float(m_markings->scaling()));
    m_slider->greyHolder()->addSubview(scale);
    verticallyCenterInSuperView(*scale);
}

void NewFramelinesViewController::updatePositionReadout()
{
    // The redraw comes before the text because the percentages are asked of the holder, which has
    // to have taken in the new offset first.
    updateFrameLines();
    if (m_positionReadout)
        m_positionReadout->setText("FRAMELINE OFFSET: H: " + m_frameLinesHolder->horizontalPercentage()
            + "   V: " + m_frameLinesHolder->verticalPercentage());
}

void NewFramelinesViewController::fillMovePanel()
{
    std::weak_ptr<NewFramelinesViewController> weak = me<NewFramelinesViewController>();
    auto& panel = *m_slider;
    double margin = safeMargin();

    m_positionReadout = StandardLabel::create(gfx::Rect(margin, 0, 400, 30), 15, gfx::TextAlignment::left);
    panel.greyHolder()->addSubview(m_positionReadout);
    verticallyCenterInSuperView(*m_positionReadout);
    // Gives the new label its first text, so it must follow the assignment of the member; it also
    // redraws and saves the unchanged set-up.
    updatePositionReadout();

    // Each control changes the offset and then refreshes the drawing and the readout.
    auto moving = [weak](std::function<void(FramelineMarkings&)> change) {
        // Wraps a change to the record into a tap handler; if the editor is gone, the tap does
        // nothing.
        return [weak, change] {
            if (auto editor = weak.lock()) {
                change(*editor->m_markings);
                editor->updatePositionReadout();
            }
        };
    };

    // The three buttons are laid out from the right, each measured from its neighbour's left edge,
    // so this one must be placed first. On an 800-point panel with a margin of 20, their right
    // edges fall at 780, 685 and 590.
    auto center = addSubButton(panel, "CENTER", moving([](FramelineMarkings& markings) {
        markings.setValue("positionH", 0.0);
        markings.setValue("positionV", 0.0);
    }));
    setRightX(*center, orv::width(panel) - margin);
    auto centerH = addSubButton(
        panel, "CENTER H", moving([](FramelineMarkings& markings) { markings.setValue("positionH", 0.0); }));
    setRightX(*centerH, x(*center) - 20);
    auto centerV = addSubButton(
        panel, "CENTER V", moving([](FramelineMarkings& markings) { markings.setValue("positionV", 0.0); }));
    setRightX(*centerV, x(*centerH) - 20);

    // A step is a point of the picture's height on both axes.
    double step = 1 / orv::height(*m_frameLinesHolder);
    // The arrows sit on the panel itself, over the picture, not in the bar. Each starts in the
    // centre and the caller then moves it along one axis only, which keeps it centred on the
    // other. The angle turns the back arrow, which points left at 0.
    auto addShuntButton = [&](double angle, std::function<void(FramelineMarkings&)> movement) {
        auto button = SimpleMenuButton::create(40, SimpleButtonType::backButton, moving(std::move(movement)));
        panel.addSubview(button);
        centerInSuperView(*button);
        rotate(*button, angle);
        button->setBackgroundColor(gfx::Color::black().withAlpha(0.4));
        makeRounded(*button);
        return button;
    };
    // A smaller vertical offset is higher up, so up subtracts and down adds. The offset is read at
    // each tap, so repeated taps add up.
    auto up = addShuntButton(90, [step](FramelineMarkings& m) { m.setValue("positionV", m.positionV() - step); });
    setY(*up, bottomY(*m_topMenu));
    auto down = addShuntButton(-90, [step](FramelineMarkings& m) { m.setValue("positionV", m.positionV() + step); });
    // Rests the arrow's lower edge one bar height above the panel's bottom: 340 for a 400-point
    // panel with a 60-point bar.
    setBottomY(*down, orv::height(panel) - orv::height(*panel.greyHolder()));
    auto left = addShuntButton(0, [step](FramelineMarkings& m) { m.setValue("positionH", m.positionH() - step); });
    setX(*left, margin);
    auto right = addShuntButton(180, [step](FramelineMarkings& m) { m.setValue("positionH", m.positionH() + step); });
    setRightX(*right, width() - margin);

    // A drag anywhere on the panel slides the frame, counted from where it stood when the drag began.
    auto drag = ui::PanGestureRecognizer::create();
    drag->addAction([weak](ui::GestureRecognizer& recognizer) {
        auto editor = weak.lock();
        if (!editor)
            return;
        auto& pan = static_cast<ui::PanGestureRecognizer&>(recognizer);
        auto translation = pan.translation(pan.view().get());
        auto& markings = *editor->m_markings;
        // The first event only records the starting offset; nothing is stored or redrawn until the
        // next one.
        if (pan.state() == ui::GestureState::began) {
            editor->m_panStart = gfx::Point { markings.positionH(), markings.positionV() };
            return;
        }
        // The translation counts from the start of the drag, so it is added to the recorded start;
        // adding it to the current offset would count earlier movement again. From 0.1, a drag of
        // 80 points across a useful width of 800 gives 0.2.
        markings.setValue("positionH", editor->m_panStart.x + translation.x / deviceUsefulWidth());
        markings.setValue("positionV", editor->m_panStart.y + translation.y / deviceUsefulHeight());
        editor->updatePositionReadout();
    });
    panel.addGestureRecognizer(drag);
}

}
