/*
 * Changes how a view looks in three ways: by setting its own layer properties such as corner
 * radius, border and shadow, by laying helper subviews over or under its content, and by giving it
 * a mask or transform. The dashed outline and inner shadow are drawn by two private view classes,
 * sized from the view's bounds when added. Calls that add a subview stack up when repeated, while
 * those that set a property replace the earlier value. Sizes and radii are read at the time of the
 * call, so lay the view out first.
 */
#include "app/viewkit/ViewLook.h"

#include "app/foundation/ColorConversions.h"
#include "app/viewkit/ViewGeometry.h"

#include "app/foundation/NumberRounding.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ShapeView.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace orv {

namespace {

/// The dashed outline `addDashedBorder` lays over a view. Takes no touches.
class DashedOutlineView : public ui::View {
public:
    static std::shared_ptr<DashedOutlineView> create(gfx::Rect frame, bool circular, gfx::Color color, double width)
    {
        auto view = std::shared_ptr<DashedOutlineView>(new DashedOutlineView(frame));
        view->m_circular = circular;
        view->m_color = color;
        view->m_lineWidth = width;
        view->setUserInteractionEnabled(false);
        return view;
    }

protected:
    using View::View;
    void drawPresentation(gfx::GraphicsContext& context) override
    {
        gfx::Rect bounds = presentedBounds();
        // Half the width as radius turns square bounds into a circle; 0 keeps the corners sharp.
        auto path = gfx::BezierPath::roundedRect(bounds, m_circular ? bounds.width() / 2 : 0);
        path.setLineWidth(m_lineWidth);
        path.setLineJoin(gfx::LineJoin::round);
        path.setLineDash({ 6, 3 }, 0);
        context.setStrokeColor(m_color);
        context.strokePath(path);
    }
    // The stroke straddles the bounds; a repaint that cut it would draw its edge differently.
    bool drawsStrokes() const override { return true; }
    gfx::Rect drawingExtent() const override
    {
        // Half the stroke lies outside the bounds, plus one point to spare: a width of 4 reaches 3
        // points out. The negative inset below enlarges the rectangle.
        double reach = m_lineWidth / 2 + 1;
        return presentedBounds().insetBy(-reach, -reach);
    }

private:
    bool m_circular { false };
    gfx::Color m_color;
    double m_lineWidth { 1 };
};

/// The soft dark edge `addInnerShadow` lays inside a view: a two-point ring along the edge in half-transparent
/// black with its soft shadow, kept inside the view's rounded bounds. Takes no touches.
class InnerShadowView : public ui::View {
public:
    static std::shared_ptr<InnerShadowView> create(gfx::Rect frame, double cornerRadius)
    {
        auto view = std::shared_ptr<InnerShadowView>(new InnerShadowView(frame));
        view->m_radius = cornerRadius;
        view->setUserInteractionEnabled(false);
        return view;
    }

protected:
    using View::View;
    void drawPresentation(gfx::GraphicsContext& context) override
    {
        gfx::Rect bounds = presentedBounds();
        // Two nested outlines, the inner one 2 points in. Under the even-odd rule the area inside
        // both counts as outside, so the fill covers just the band between them.
        auto ring = gfx::BezierPath::roundedRect(bounds.insetBy(2, 2), m_radius);
        ring.append(gfx::BezierPath::roundedRect(bounds, m_radius));
        ring.setUsesEvenOddFillRule(true);
        // The clip and shadow set below must not outlast this drawing, so the state is saved here
        // and restored after the fill.
        context.saveState();
        context.clipToPath(gfx::BezierPath::roundedRect(bounds, m_radius));
        // The ring's shadow covers the ring itself and softens inwards; outside the bounds it is clipped away.
        auto shade = gfx::Color::black().withAlpha(0.5);
        context.setShadow({ 0, 0 }, 2, shade);
        context.setFillColor(shade);
        context.fillPath(ring);
        context.restoreState();
    }

private:
    double m_radius { 0 };
};

// Gives overlays the view's size with the origin at 0, whatever the origin of its bounds.
gfx::Rect ownBounds(const ui::View& view)
{
    return { 0, 0, view.bounds().width(), view.bounds().height() };
}

}

void roundCorner(ui::View& view, double radius)
{
    // Clipping makes subviews follow the rounded corners as well.
    view.setCornerRadius(radius);
    view.setClipsToBounds(true);
}

void makeCircle(ui::View& view)
{
    // The smaller half keeps the radius within both sides: a square becomes a circle, and 100 by
    // 60 gets radius 30 and looks like a capsule.
    view.setCornerRadius(std::min(halfHeight(view), halfWidth(view)));
    view.setClipsToBounds(true);
}

void addBorder(ui::View& view, const gfx::Color& color, double width)
{
    view.setBorderColor(color);
    view.setBorderWidth(width);
}

void removeBorder(ui::View& view)
{
    view.setBorderColor(gfx::Color::clear());
    view.setBorderWidth(0);
}

void feintBubble(ui::View& view)
{
    addBorder(view, colorByChangingAlphaTo(gfx::Color::lightGray(), 0.2));
    makeRounded(view);
}

void addDashedBorder(ui::View& view, bool circular, const gfx::Color& color, double lineThickness)
{
    // Each call adds a further outline on top; the view's own border is not touched.
    auto outline = DashedOutlineView::create(ownBounds(view), circular, color, lineThickness);
    view.addSubview(outline);
}

void addShadow(ui::View& view, const gfx::Color& color, double radius, double opacity, gfx::Point offset)
{
    // Leaves clipping as it is, unlike addShadowForRoundedCorners().
    view.setShadow({ color, static_cast<float>(opacity), radius, offset });
}

void addShadowForRoundedCorners(
    ui::View& view, gfx::Point offset, const gfx::Color& color, double radius, double opacity)
{
    // The view's background is drawn by its layer already, so only the clipping has to go for the shadow to show.
    view.setClipsToBounds(false);
    view.setShadow({ color, static_cast<float>(opacity), radius, offset });
}

void addInnerShadow(ui::View& view)
{
    // The corner radius is copied here, so round the view before calling this; a later change does
    // not reach the overlay.
    auto shadow = InnerShadowView::create(ownBounds(view), view.cornerRadius());
    view.addSubview(shadow);
}

void addBlurredBackGround(ui::View& view, bool rounded, ui::BlurStyle style)
{
    // The blur starts with an empty frame because the overload below sizes it to the view.
    addBlurredBackGround(view, ui::BlurView::create({}, style), rounded);
}

void addBlurredBackGround(ui::View& view, std::shared_ptr<ui::BlurView> blur, bool rounded)
{
    // The view's own background is cleared so that its colour does not sit behind the blur and
    // tint it.
    view.setBackgroundColor(gfx::Color::clear());
    blur->setFrame(ownBounds(view));
    blur->setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
    // Index 0 puts the blur behind the subviews already there, so they stay sharp.
    view.insertSubview(blur, 0);
    if (rounded)
        makeRounded(view);
}

void addBlurEffect(ui::ImageView& view)
{
    auto blur = ui::BlurView::create(ownBounds(view), ui::BlurStyle::light);
    blur->setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
    // Added last and therefore above the existing subviews, so it blurs the picture instead of
    // backing it.
    view.addSubview(blur);
}

void mask(ui::View& view, const gfx::Rect& rect, bool inverse)
{
    mask(view, gfx::BezierPath::rect(rect), inverse);
}

// The filled part of the shape is what stays visible. With `inverse`, the bounds are added to the
// path under the even-odd rule, so the path becomes a hole: in 100 by 100 bounds with a path from
// 20 to 80 on both axes, the point (50, 50) lies in both and is hidden, while (10, 10) stays
// visible.
void mask(ui::View& view, gfx::BezierPath path, bool inverse)
{
    if (inverse) {
        path.append(gfx::BezierPath::rect(view.bounds()));
        path.setUsesEvenOddFillRule(true);
    }
    auto shape = ui::ShapeView::create(view.bounds());
    shape->setPath(std::move(path));
    // The colour is not seen; the fill has to be opaque to let the content through.
    shape->setFillColor(gfx::Color::black());
    view.setMaskView(shape);
}

// Sets the whole transform, as do the scaling and flipping functions below, so the last call wins:
// rotating after scale() drops the scaling.
void rotate(ui::View& view, double degrees)
{
    view.setTransform(gfx::AffineTransform::rotation(degreesToRadians(degrees)));
}

void scale(ui::View& view, double factor)
{
    view.setTransform(gfx::AffineTransform::scaling(factor, factor));
}

void flipHorizontally(ui::View& view)
{
    view.setTransform(gfx::AffineTransform::scaling(-1, 1));
}

void flipVertically(ui::View& view)
{
    view.setTransform(gfx::AffineTransform::scaling(1, -1));
}

void mirror(ui::View& view)
{
    // Flipping both axes gives the same picture as a half turn.
    view.setTransform(gfx::AffineTransform::scaling(-1, -1));
}

}
