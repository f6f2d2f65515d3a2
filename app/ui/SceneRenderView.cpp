/*
 * Shows a 3D scene in a view and keeps the rendered picture until something makes it stale.
 * `drawingExtent`, `drawsNothingWithin` and `drawPresentation` all read that one picture through
 * `picture()`, so a frame needn't be rendered once for each question. While the view is in a
 * window a display link moves the scene's time on, but only as long as the scene moves or the
 * camera glides. A change of camera under an animated transaction starts a glide, which
 * `drawingCamera` blends afresh at each call; hit tests and projections go by the set point of
 * view instead.
 */
#include "app/ui/SceneRenderView.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/scene/Transaction.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orv {

namespace {

// Turns from `a` (t = 0) to `b` (t = 1) at an even angular speed. Both must be of unit length,
// since their dot product is taken as a cosine.
scene::Quaternion slerp(scene::Quaternion a, scene::Quaternion b, float t)
{
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation, so flipping one picks the shorter way
    // round: a dot of -0.8 (about 143 degrees) becomes 0.8 (about 37).
    if (dot < 0) {
        b = { -b.x, -b.y, -b.z, -b.w };
        dot = -dot;
    }
    // For nearly equal rotations the sine below comes close to 0 and dividing by it would spoil
    // the result; a straight blend, brought back to unit length, is close enough. It also keeps a
    // dot rounded to just over 1 away from `acos`.
    if (dot > 0.9995f)
        return scene::Quaternion { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t }
            .normalized();
    float theta = std::acos(dot);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return { a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb };
}

/// Supersampling enough for smooth edges: a screen of two pixels a point needs less than one of one.
int supersamplingFor(double scale)
{
    return scale >= 2 ? 1 : 2;
}

}

std::shared_ptr<SceneRenderView> SceneRenderView::create(gfx::Rect frame)
{
    return std::shared_ptr<SceneRenderView>(new SceneRenderView(frame));
}

SceneRenderView::SceneRenderView(gfx::Rect frame)
    : ui::View(frame)
{
}

void SceneRenderView::setScene(std::shared_ptr<scene::Scene> scene)
{
    m_scene = std::move(scene);
    // The glide's start time was read from the old scene's clock and means nothing on the new one.
    m_glide.reset();
    setNeedsDisplay();
}

void SceneRenderView::setPointOfView(std::shared_ptr<scene::Node> node)
{
    double duration = scene::Transaction::animationDuration();
    // Taken before `m_pointOfView` changes, so it is the camera now on screen. In the middle of a
    // glide that is the blended one, and a new glide goes on from there without a jump.
    auto current = drawingCamera();
    if (duration > 0 && m_scene && current && node && node != m_pointOfView) {
        auto from = current->presentationWorldTransform(m_scene->time());
        m_glide
            = Glide { translation(from), orientation(from), current->camera()->fieldOfView, m_scene->time(), duration };
    } else {
        // Also reached when the same node is set again: a running glide then ends at once.
        m_glide.reset();
    }
    m_pointOfView = std::move(node);
    setNeedsDisplay();
}

bool SceneRenderView::isGliding() const
{
    return m_glide && m_scene && m_scene->time() < m_glide->startTime + m_glide->duration;
}

std::shared_ptr<scene::Node> SceneRenderView::drawingCamera() const
{
    if (!m_scene)
        return nullptr;
    auto target = scene::Renderer::pointOfView(*m_scene, m_pointOfView);
    if (!target || !isGliding())
        return target;
    // Started at 2.0 s with a duration of 0.5 s, at 2.2 s `t` is 0.4; a field of view going from
    // 60 to 40 is then 52.
    double t = std::clamp((m_scene->time() - m_glide->startTime) / m_glide->duration, 0.0, 1.0);
    // Read anew at each call, so the glide arrives at the target even if that moves meanwhile.
    auto to = target->presentationWorldTransform(m_scene->time());
    auto toPosition = translation(to);
    auto stand = scene::Node::create();
    stand->setPosition(m_glide->fromPosition + (toPosition - m_glide->fromPosition) * float(t));
    stand->setOrientation(slerp(m_glide->fromOrientation, orientation(to), float(t)));
    // A copy, so the target's own camera keeps its field of view; its other settings apply from
    // the start of the glide.
    auto camera = *target->camera();
    camera.fieldOfView = m_glide->fromFieldOfView + (camera.fieldOfView - m_glide->fromFieldOfView) * t;
    stand->setCamera(camera);
    return stand;
}

void SceneRenderView::setBackdropColor(std::optional<gfx::Color> colour)
{
    // Only an opaque colour is kept, because `drawPresentation` copies the picture over what lies
    // beneath and doesn't blend it.
    if (colour && colour->alpha() < 1)
        colour.reset();
    if (colour == m_backdropColor)
        return;
    m_backdropColor = colour;
    setNeedsDisplay();
}

void SceneRenderView::advance(double seconds)
{
    if (!m_scene)
        return;
    // Asked before the step: the step that ends a movement would answer no afterwards, and its
    // final position would not be drawn.
    bool moving = m_scene->isMoving() || isGliding();
    m_scene->advance(seconds);
    if (moving)
        setNeedsDisplay();
}

gfx::Image SceneRenderView::snapshot(double scale) const
{
    if (!m_scene)
        return gfx::Image::blank(int(bounds().size.width * scale), int(bounds().size.height * scale), scale);
    // Rendered apart from the cached picture, and without the backdrop colour.
    scene::Renderer::Options options;
    options.supersampling = supersamplingFor(scale);
    return scene::Renderer::render(*m_scene, bounds().size, scale, drawingCamera(), options);
}

std::vector<scene::HitResult> SceneRenderView::hitTest3D(gfx::Point point) const
{
    if (!m_scene)
        return {};
    return scene::Renderer::hitTest(*m_scene, bounds().size, point, m_pointOfView);
}

scene::Vector3 SceneRenderView::projectPoint(scene::Vector3 world) const
{
    if (!m_scene)
        return {};
    return scene::Renderer::projectPoint(*m_scene, bounds().size, world, m_pointOfView);
}

scene::Vector3 SceneRenderView::unprojectPoint(scene::Vector3 point) const
{
    if (!m_scene)
        return {};
    return scene::Renderer::unprojectPoint(*m_scene, bounds().size, point, m_pointOfView);
}

std::optional<HitTestRay> SceneRenderView::hitTestRayFromScreenPos(gfx::Point point) const
{
    if (!m_scene)
        return std::nullopt;
    auto camera = scene::Renderer::pointOfView(*m_scene, m_pointOfView);
    if (!camera)
        return std::nullopt;
    auto origin = camera->worldTransform().transformPoint({});
    // A point unprojected at depth 1 lies on the line of sight through the screen point, so the
    // way to it from the camera gives the ray's direction.
    auto far = unprojectPoint({ float(point.x), float(point.y), 1 });
    return HitTestRay { origin, (far - origin).normalized() };
}

void SceneRenderView::didMoveToWindow()
{
    if (!window()) {
        if (m_clock)
            m_clock->invalidate();
        m_clock.reset();
        return;
    }
    // A move straight from one window to another keeps the running link.
    if (m_clock)
        return;
    // The view owns the link and the link keeps the closure, so a strong pointer would hold both
    // for ever.
    std::weak_ptr<SceneRenderView> weak = std::static_pointer_cast<SceneRenderView>(shared_from_this());
    m_clock = ui::DisplayLink::create([weak](ui::DisplayLink& link) {
        auto self = weak.lock();
        if (!self || !self->m_scene || !(self->m_scene->isMoving() || self->isGliding()))
            return;
        self->advance(link.duration());
    });
}

void SceneRenderView::setNeedsDisplay()
{
    // Until this is set, `picture()` goes on returning the old image unless the scale or size
    // changes, so a change to the picture has to come through here.
    m_pictureStale = true;
    ui::View::setNeedsDisplay();
}

// Needs a scene: callers test `m_scene` first. The reference is to the cache itself, whose
// contents the next rendering replaces.
const scene::Renderer::RenderedArea& SceneRenderView::picture(double scale) const
{
    if (m_pictureStale || scale != m_pictureScale || bounds().size != m_pictureSize) {
        scene::Renderer::Options options;
        options.supersampling = supersamplingFor(scale);
        options.background = m_backdropColor.value_or(gfx::Color::clear());
        options.cutToDrawing = true;
        m_picture = scene::Renderer::renderArea(*m_scene, bounds().size, scale, drawingCamera(), options);
        m_pictureScale = scale;
        m_pictureSize = bounds().size;
        m_pictureStale = false;
        // The remembered answer was read from the picture just replaced.
        m_lastClearArea.reset();
    }
    return m_picture;
}

bool SceneRenderView::hasOwnLook() const
{
    // A background or border is painted besides the picture, so the picture alone can't tell what
    // is empty.
    return (backgroundColor() && backgroundColor()->alpha() > 0) || borderWidth() > 0;
}

gfx::Rect SceneRenderView::drawingExtent() const
{
    if (!m_scene || !window() || hasOwnLook())
        return ui::View::drawingExtent();
    const auto& drawn = picture(window()->scale());
    // Nothing drawn: the view paints nothing at all.
    if (drawn.image.isNull())
        return { bounds().minX(), bounds().minY(), 0, 0 };
    return drawn.area.offsetBy(bounds().minX(), bounds().minY());
}

bool SceneRenderView::drawsNothingWithin(const gfx::Rect& rect) const
{
    if (!window() || hasOwnLook())
        return false;
    if (!m_scene)
        return true;
    double scale = window()->scale();
    const auto& drawn = picture(scale);
    if (drawn.image.isNull())
        return true;
    // The window asks about one area more than once a frame (what it repaints, then the drawing): the picture is
    // read once. The picture (rendered for the bounds' size and the scale) lies at the bounds' origin.
    gfx::Rect inPicture = rect.offsetBy(-bounds().minX(), -bounds().minY());
    if (m_lastClearArea && m_lastClearArea->inPicture == inPicture)
        return m_lastClearArea->clear;
    // The picture's pixels the rectangle touches, each wholly or in part.
    const gfx::Rect& area = drawn.area;
    // Rounded outwards. With the area starting at 10 and scale 2, a rectangle from 12.3 to 15.2
    // covers 4.6 to 10.4, so columns 4 to 10. One wholly outside the picture gives an empty range
    // and counts as clear.
    int x0 = std::max(0, int(std::floor((inPicture.minX() - area.minX()) * scale)));
    int y0 = std::max(0, int(std::floor((inPicture.minY() - area.minY()) * scale)));
    int x1 = std::min(drawn.image.pixelWidth(), int(std::ceil((inPicture.maxX() - area.minX()) * scale)));
    int y1 = std::min(drawn.image.pixelHeight(), int(std::ceil((inPicture.maxY() - area.minY()) * scale)));
    // Where nothing is drawn the picture holds the backdrop colour's word, or 0.
    std::uint32_t nothing = m_backdropColor ? scene::Renderer::backgroundWord(*m_backdropColor) : 0;
    bool clear = true;
    for (int y = y0; y < y1 && clear; ++y) {
        // Rows are stepped by `bytesPerRow`, which may be more than the pixels need.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            drawn.image.pixelBytes() + std::size_t(y) * std::size_t(drawn.image.bytesPerRow()));
        for (int x = x0; x < x1 && clear; ++x)
            clear = row[x] == nothing;
    }
    m_lastClearArea = ClearArea { inPicture, clear };
    return clear;
}

void SceneRenderView::drawPresentation(gfx::GraphicsContext& context)
{
    if (!m_scene)
        return;
    double scale = window() ? window()->scale() : context.baseScale();
    // Only the part anything is drawn in is rendered and put on the screen.
    const auto& drawn = picture(scale);
    if (drawn.image.isNull())
        return;
    // Over the backdrop colour the picture is opaque: copied rather than laid over what is there.
    context.saveState();
    if (m_backdropColor)
        context.setBlendMode(gfx::BlendMode::copy);
    context.drawImage(drawn.image, drawn.area.offsetBy(bounds().minX(), bounds().minY()));
    // Puts the blend mode back, so that later drawing isn't copied too.
    context.restoreState();
}

}
