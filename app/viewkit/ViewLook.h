#pragma once
// View look: rounding, borders, shadows, blur and masks, and whole-view transforms, with the program's fixed values.

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "platform/ui/BlurView.h"

namespace ui {
class ImageView;
class View;
}

namespace orv {

void roundCorner(ui::View&, double radius);
/// Corner radius of the smaller half side, clipping on: a square becomes a circle, anything else a capsule.
void makeCircle(ui::View&);
inline void makeRounded(ui::View& view)
{
    makeCircle(view);
}
void addBorder(ui::View&, const gfx::Color&, double width = 1);
void removeBorder(ui::View&);
/// A faint light-grey hairline with rounded ends.
void feintBubble(ui::View&);
/// Adds one more dashed outline (6 on, 3 off) on top of the view's subviews, a circle when `circular`.
void addDashedBorder(ui::View&, bool circular, const gfx::Color&, double lineThickness);
void addShadow(ui::View&, const gfx::Color& color, double radius, double opacity, gfx::Point offset = { 1, 1 });
/// A shadow that shows around rounded content: clipping goes off and the background stays on the view's layer.
void addShadowForRoundedCorners(ui::View&, gfx::Point offset, const gfx::Color&, double radius, double opacity);
/// Adds one more soft dark edge two points deep inside the view's border.
void addInnerShadow(ui::View&);
/// A clear background and, behind all subviews, a blur of what lies behind the view that follows its size.
void addBlurredBackGround(ui::View&, bool rounded = false, ui::BlurStyle = ui::BlurStyle::light);
/// The same with a blur of the caller's, which is given the view's bounds.
void addBlurredBackGround(ui::View&, std::shared_ptr<ui::BlurView>, bool rounded);
/// A light blur over the image view's picture.
void addBlurEffect(ui::ImageView&);
/// Shows only the rectangle (view coordinates), or with `inverse` everything but it; replaces an earlier mask.
void mask(ui::View&, const gfx::Rect&, bool inverse = false);
void mask(ui::View&, gfx::BezierPath, bool inverse = false);

// Each transform replaces the current one.
/// Degrees, clockwise on screen.
void rotate(ui::View&, double degrees);
void scale(ui::View&, double factor);
void flipHorizontally(ui::View&);
void flipVertically(ui::View&);
/// A flip both ways, which is a half turn.
void mirror(ui::View&);

}
