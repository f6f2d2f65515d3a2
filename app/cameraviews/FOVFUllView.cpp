/*
 * Lays out a half-circle diagram once from the current camera package, slides it up from below and
 * lets its parts appear in turn. The filled wedge and the class outlines share one square, so they
 * have the same apex and radius and can be compared directly. Each outline view adds its own
 * labels after a short delay and swings them out from the top to their angles. The stored
 * callbacks hold the diagram weakly, because the buttons and recognizers that keep them belong to
 * its own subviews. Nothing follows later changes of the package; a new diagram has to be made.
 */
#include "app/cameraviews/FOVFUllView.h"

#include "app/animation/TimingCurves.h"
#include "app/animation/ViewAnimation.h"
#include "app/animation/ViewMotion.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/PackageSetup.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"

#include <cmath>
#include <numbers>

namespace orv {

namespace {

// Factor from degrees to radians: 90 * degrees is half of pi.
constexpr double degrees = std::numbers::pi / 180;

const char* const helpText = "This is the horizontal angle of view for the selected camera,\nformat and focal "
                             "length. This defines how much of the\nworld the camera \"sees\" using this specific "
                             "lens.\n\nPut this on top of a set plan to see how much a lens will\nsee, or on the "
                             "floor under the camera position to indicate\nwhere the edges of frame are.";

// The recognizer keeps the action and the view keeps the recognizer, so an action that captured
// its own view strongly would keep that view alive for good. Callers pass weak pointers.
void onTap(ui::View& view, std::function<void()> action)
{
    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([action = std::move(action)](ui::GestureRecognizer&) { action(); });
    view.addGestureRecognizer(tap);
    view.setUserInteractionEnabled(true);
}

}

std::string FOVFUllView::title(Fovs fov)
{
    switch (fov) {
    case Fovs::telephoto:
        return "Telephoto";
    case Fovs::long_:
        return "Long";
    case Fovs::normal:
        return "Normal";
    case Fovs::mediumWide:
        return "Medium Wide";
    case Fovs::wide:
        return "Wide";
    case Fovs::fish:
        break;
    }
    // The fish-eye case leaves the switch to end here, so a value outside the enumeration also
    // gets a name.
    return "Fish-Eye";
}

// The table is indexed by the enumeration's raw value, so its order must match Fovs. These are
// full angles: normal ends at 60, which is 30 to each side of the vertical.
double FOVFUllView::upper(Fovs fov)
{
    static const double values[] = { 10, 30, 60, 90, 120, 180 };
    return values[static_cast<int>(fov)];
}

// Four entries are the middle of their class, as 45 is for normal between 30 and 60. Telephoto
// uses 0, which puts its name straight up, and fish-eye uses 130 instead of the middle, 150, which
// keeps its names higher on the ring.
double FOVFUllView::center(Fovs fov)
{
    static const double values[] = { 0, 20, 45, 75, 105, 130 };
    return values[static_cast<int>(fov)];
}

std::shared_ptr<FOVFUllView::DescriptiveFOVOval> FOVFUllView::DescriptiveFOVOval::create(gfx::Rect frame, Fovs fov)
{
    std::shared_ptr<DescriptiveFOVOval> view(new DescriptiveFOVOval(frame, fov));
    // Only the width of the given frame counts: the height becomes half of it, so the apex lies in
    // the middle of the bottom edge.
    view->setFrame({ frame.origin.x, frame.origin.y, frame.size.width, frame.size.width / 2 });
    view->setBackgroundColor(gfx::Color::clear());
    std::weak_ptr<DescriptiveFOVOval> weak = view;
    // The classes appear one after another, telephoto at once and fish-eye after 0.5 s. The weak
    // pointer lets a view that has gone in the meantime be skipped.
    delay(0.1 * static_cast<int>(fov), [weak, fov] {
        auto self = weak.lock();
        if (!self)
            return;
        // Half the class angle is measured from the vertical, but the bar rotates from the
        // horizontal, hence the 90. For normal, 45 / 2 - 90 gives -67.5, which lifts the bar's
        // right end to 22.5 degrees right of the vertical; the left name mirrors it with 67.5.
        self->addLabel(true, FOVFUllView::title(fov), FOVFUllView::center(fov) / 2 - 90, gfx::TextAlignment::right);
        // Telephoto's two names would both stand at the top, one over the other, so it gets one.
        if (fov != Fovs::telephoto)
            self->addLabel(true, FOVFUllView::title(fov), 90 - FOVFUllView::center(fov) / 2, gfx::TextAlignment::left);
        // Fish-eye ends at 180 degrees, flat along the bottom edge, and gets no figure there.
        if (fov != Fovs::fish) {
            auto figure = roundToDegrees(FOVFUllView::upper(fov), 0);
            self->addLabel(false, figure, FOVFUllView::upper(fov) / 2 - 90, gfx::TextAlignment::right);
            self->addLabel(false, figure, 90 - FOVFUllView::upper(fov) / 2, gfx::TextAlignment::left);
        }
    });
    return view;
}

// The label sits at one end of an invisible bar that is a full diameter long and centred on the
// apex. Rotating the bar about its centre therefore carries the label along the ring, with no need
// to work out points on the arc. In a view 300 wide the radius is 150; an inner bar is 280 long
// and an outer one 300.
void FOVFUllView::DescriptiveFOVOval::addLabel(
    bool inner, const std::string& text, double angle, gfx::TextAlignment alignment)
{
    double radius = bounds().size.height;
    double inset = inner ? 10 : 0;
    auto bar = ui::View::create({ 0, 0, 2 * (radius - inset), 20 });
    addSubview(bar);
    bar->setCenter({ bounds().size.width / 2, radius });
    auto label = StandardLabel::create({ 0, 0, 100, 20 }, 12, text);
    label->setTextAlignment(gfx::TextAlignment::center);
    label->setTextColor(inner ? gfx::Color::black() : hilightBlue());
    label->sizeToFit();
    auto size = label->frame().size;
    // The inner names get 20 of extra width as padding inside their rounded background; the outer
    // figures have no background and need none.
    label->setFrame({ 0, 0, size.width + (inner ? 20 : 0), 20 });
    makeRounded(*label);
    bar->addSubview(label);
    // Inner labels end at the bar's end and so lie inside the ring; outer ones start there and lie
    // outside it.
    bool right = alignment == gfx::TextAlignment::right;
    double barWidth = bar->bounds().size.width;
    if (right) {
        if (inner)
            setRightX(*label, barWidth);
        else
            setX(*label, barWidth);
    } else {
        if (inner)
            setX(*label, 0);
        else
            setRightX(*label, 0);
    }
    // The quarter turn undoes the bar's own, so a figure follows the ring's direction. For 60 on
    // the right the bar turns by -60 and the figure by 90, which leaves it tilted by 30.
    if (inner)
        label->setBackgroundColor(hilightBlue());
    else
        label->setTransform(gfx::AffineTransform::rotation((right ? 90 : -90) * degrees));
    // Both sides start with the label's end of the bar straight up, so the labels fan out from the
    // top as they fade in.
    bar->setTransform(gfx::AffineTransform::rotation((right ? -90 : 90) * degrees));
    bar->setAlpha(0);
    orv::animate(*bar, 0.4, 0, UIPropertyEasing::easeOutCubic(), [bar, angle] {
        bar->setTransform(gfx::AffineTransform::rotation(angle * degrees));
        bar->setAlpha(1);
    });
}

void FOVFUllView::DescriptiveFOVOval::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // Only fish-eye, with 180, passes this limit; wide, with 120, still gets its outline.
    if (upper(m_fov) >= 121)
        return;
    auto wedge = FOVOval::wedge(bounds().size.width, upper(m_fov));
    context.setStrokeColor(gfx::Color::darkGray());
    context.strokePath(wedge);
}

std::shared_ptr<FOVFUllView> FOVFUllView::create(
    gfx::Rect frame, std::shared_ptr<ui::View> videoView, std::function<void(FOVFUllView&)> openCalculator)
{
    std::shared_ptr<FOVFUllView> view(new FOVFUllView(frame));
    view->m_videoView = std::move(videoView);
    // build() calls shared_from_this(), so it can't run from the constructor.
    view->build(std::move(openCalculator));
    return view;
}

void FOVFUllView::build(std::function<void(FOVFUllView&)> openCalculator)
{
    double width = frame().size.width;
    double height = frame().size.height;
    setBackgroundColor(gfx::Color::black());
    // The view starts one full height down and slides up to 0 in the animation below.
    setY(*this, height);
    std::weak_ptr<FOVFUllView> weak = std::static_pointer_cast<FOVFUllView>(shared_from_this());
    orv::animate(*this, 0.4, 0, UIPropertyEasing::easeOutCubic(), [weak] {
        if (auto self = weak.lock())
            setY(*self, 0);
    });

    auto package = currentCameraPackage();
    // Without a package the angle is 0: the figure shows zero and the wedge has no opening.
    double angle = package ? package->currentHFOV() : 0;
    // The half circle is side / 2 high and must fit between the top margin of 15 and the bottom
    // inset. With a width of 800, a height of 400 and an inset of 20, the side is 2 * 365 = 730;
    // on a narrow view the width is the limit.
    double side = std::min(2 * (height - bottomInset() - 15), width);
    gfx::Rect square { (width - side) / 2, 15, side, side };
    m_fovView = FOVOval::create(square);
    m_fovView->setUserInteractionEnabled(false);
    m_fovView->setFov(angle);
    m_fovView->setAlpha(0);
    addSubview(m_fovView);
    // This has to come before the rings are made, because they take their vertical position from
    // the wedge's frame.
    if (isIpad())
        setCenterY(*m_fovView, height / 2);
    // The loop bounds and the cast rely on the raw values of Fovs running from 0 to 5 without a
    // gap.
    for (int raw = 0; raw <= 5; ++raw) {
        auto ring = DescriptiveFOVOval::create(
            { square.origin.x, m_fovView->frame().origin.y, side, side }, static_cast<Fovs>(raw));
        ring->setUserInteractionEnabled(false);
        addSubview(ring);
    }

    bool small = isIphone6OrSmaller();
    m_angleLabel = StandardLabel::create({ 0, 0, 200, 200 }, small ? 40 : 50, roundToDegrees(angle, 0));
    m_angleLabel->setTextAlignment(gfx::TextAlignment::center);
    m_angleLabel->sizeToFit();
    setX(*m_angleLabel, leftInset());
    addSubview(m_angleLabel);
    std::weak_ptr<FOVOval> wedge = m_fovView;
    // The wedge was made transparent and fades in only when the 0.4 s slide is over.
    delay(0.4, [wedge] {
        if (auto view = wedge.lock())
            fadeIn(*view);
    });

    // A missing package or lens bag leaves the line empty. The extender is added only while it is
    // in use and has a text, and the same test later decides on its highlight.
    std::string lensText = package && package->lensBag() ? package->lensBag()->lensMMString() : "";
    std::string extender = package && package->usingExtender() ? package->extenderMM() : "";
    if (!extender.empty())
        lensText += " " + extender;
    m_lensLabel = StandardLabel::create({ 0, 0, 100, 100 }, small ? 20 : 25, lensText);
    m_lensLabel->setTextAlignment(gfx::TextAlignment::left);
    m_lensLabel->sizeToFit();
    setX(*m_lensLabel, leftInset());
    setBottomY(*m_lensLabel, height);
    addSubview(m_lensLabel);
    // The figure can be placed only now that the lens line has its position. Its bottom edge
    // reaches 10 or 15 into the lens label's frame, which brings the two lines of text closer
    // together.
    setBottomY(*m_angleLabel, m_lensLabel->frame().origin.y + (small ? 10 : 15));

    auto close = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    close->setBackgroundColor(gfx::Color::clear());
    addSubview(close);
    setRightX(*close, width - safeArea().right - (isIpad() ? 10 : 0));
    setY(*close, 0);
    close->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            fadeOutAndRemove(self);
    });
    auto help = SimpleMenuButton::create({ 0, 0, 30, 30 }, SimpleButtonType::helpButton);
    addSubview(help);
    setCenterY(*help, close->center().y);
    setRightX(*help, close->frame().origin.x - 10);
    help->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            self->showHelp();
    });
    if (!extender.empty())
        hilightWords(*m_lensLabel, { extender }, hilightBlue());

    auto thumbnail = ui::View::create({ 0, 0, 80, 40 });
    thumbnail->setBackgroundColor(gfx::Color::fromHex(0x67C2C1));
    thumbnail->setClipsToBounds(true);
    // If the picture can't be read, the coloured panel stays and can still be tapped.
    if (auto picture = gfx::Image::readFile(pf::Bundle::main()->pathForResource("images/coverageDeerSmall.png"));
        !picture.isError()) {
        auto image = ui::ImageView::create({ 0, 0, 80, 40 });
        image->setImage(picture.value());
        thumbnail->addSubview(image);
    }
    addSubview(thumbnail);
    setRightX(*thumbnail, width - rightInset());
    auto caption = StandardLabel::create({ 0, 0, 100, 100 }, 12, "Shot Size\nCalculator");
    caption->setTextAlignment(gfx::TextAlignment::center);
    caption->setNumberOfLines(2);
    caption->setTextColor(appColor());
    caption->sizeToFit();
    addSubview(caption);
    // The positions depend on each other both ways: the caption takes its centre across from the
    // thumbnail, then the thumbnail takes its height from the caption, 5 above it.
    setCenterX(*caption, thumbnail->center().x);
    setBottomY(*caption, m_lensLabel->frame().origin.y + m_lensLabel->frame().size.height);
    setBottomY(*thumbnail, caption->frame().origin.y - 5);
    // Thumbnail and caption share this action, which does nothing if no callback was given.
    auto open = [weak, openCalculator] {
        auto self = weak.lock();
        if (self && openCalculator)
            openCalculator(*self);
    };
    onTap(*thumbnail, open);
    onTap(*caption, open);
}

void FOVFUllView::showHelp()
{
    pf::console("show help");
    auto text = StandardLabel::create({ 0, 0, 400, 300 }, 15, helpText);
    text->setTextAlignment(gfx::TextAlignment::center);
    text->setTextColor(gfx::Color::white());
    // Zero lifts the limit on lines, so sizeToFit() can take in the whole text. The bubble is
    // sized from the result, with 25 to spare on each side.
    text->setNumberOfLines(0);
    text->sizeToFit();
    auto size = text->frame().size;
    auto bubble = ui::View::create({ 0, 0, size.width + 50, size.height + 50 });
    bubble->setBackgroundColor(helpBlue());
    roundCorner(*bubble, 10);
    addSubview(bubble);
    bubble->addSubview(text);
    text->setCenter({ bubble->bounds().size.width / 2, bubble->bounds().size.height / 2 });
    bubble->setCenter({ bounds().size.width / 2, bounds().size.height / 2 });
    bounceIn(*bubble);
    // The tap action is kept by the bubble itself, so it must hold the bubble weakly.
    std::weak_ptr<ui::View> weakBubble = bubble;
    onTap(*bubble, [weakBubble] {
        if (auto view = weakBubble.lock())
            fadeOutAndRemove(view);
    });
}

}
