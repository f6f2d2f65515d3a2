#include "platform/ui/Window.h"

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"

#include "platform/core/Assert.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<Window> Window::create(gfx::Size screenSize, double scale, gfx::EdgeInsets safeAreaInsets)
{
    auto window = std::shared_ptr<Window>(new Window(screenSize, scale, safeAreaInsets));
    window->m_window = window.get();
    return window;
}

Window::Window(gfx::Size screenSize, double scale, gfx::EdgeInsets safeAreaInsets)
    : View(gfx::Rect(0, 0, screenSize.width, screenSize.height))
    , m_scale(scale > 0 ? scale : 1)
    , m_safeAreaInsets(safeAreaInsets)
{
}

Window::~Window()
{
    // Views that outlive the window must not point at it.
    for (auto& child : subviews())
        child->setWindowRecursively(nullptr);
}

void Window::setScale(double scale)
{
    ORV_ASSERT_MAIN_THREAD();
    if (scale <= 0 || scale == m_scale)
        return;
    m_scale = scale;
    setNeedsFrame();
}

void Window::setSafeAreaInsets(gfx::EdgeInsets insets)
{
    ORV_ASSERT_MAIN_THREAD();
    m_safeAreaInsets = insets;
    setNeedsLayout();
    // Views placed against a safe-area guide follow the new insets in the next pass.
    std::vector<View*> stack { this };
    while (!stack.empty()) {
        View* view = stack.back();
        stack.pop_back();
        for (auto& child : view->subviews()) {
            if (!child->translatesAutoresizingMaskIntoConstraints())
                view->setNeedsLayout();
            stack.push_back(child.get());
        }
    }
}

void Window::setRootView(const std::shared_ptr<View>& view)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_rootView == view)
        return;
    if (m_rootView)
        m_rootView->removeFromSuperview();
    m_rootView = view;
    if (view) {
        view->setFrame(bounds());
        view->setAutoresizingMask(flexibleWidth | flexibleHeight);
        addSubview(view);
    }
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_rootViewController == controller)
        return;
    if (controller)
        controller->loadViewIfNeeded(); // Loaded before it is told it appears.
    auto old = std::move(m_rootViewController);
    if (old)
        old->beginAppearanceTransition(false, false);
    m_rootViewController = std::move(controller);
    if (m_rootViewController)
        m_rootViewController->beginAppearanceTransition(true, false);
    setRootView(m_rootViewController ? m_rootViewController->view() : nullptr);
    if (old)
        old->endAppearanceTransition();
    if (m_rootViewController)
        m_rootViewController->endAppearanceTransition();
}

void Window::layoutSubviews()
{
    if (m_rootView)
        m_rootView->setFrame(bounds());
}

void Window::layoutPass()
{
    ORV_ASSERT_MAIN_THREAD();
    // Completions of blocks that made no animation run first, so a layout they ask for happens in this pass.
    AnimationEngine::shared().flushCompletions();
    // A layout pass may ask for another (a view resizing its parent); settle within a few rounds.
    for (int round = 0; round < 4; ++round) {
        layoutTree();
        bool again = false;
        std::vector<View*> stack { this };
        while (!stack.empty() && !again) {
            View* view = stack.back();
            stack.pop_back();
            again = view->needsLayout();
            for (auto& child : view->subviews())
                stack.push_back(child.get());
        }
        if (!again)
            break;
    }
}

// What one render must repaint, gathered by walking the tree.
struct Window::DamageScan {
    gfx::Rect window;
    double pixel { 1 }; // One device pixel, in points.
    std::optional<gfx::Rect> damage;
    bool unknown { false };
    // Areas painted from more than the pixels under them (the shadow of a whole layer, a blur of the backdrop):
    // damage reaching `influence` repaints all of `painted`, so nothing is drawn from a clipped part.
    struct Reach {
        gfx::Rect influence;
        gfx::Rect painted;
    };
    std::vector<Reach> reaches;
};

namespace {

void unite(std::optional<gfx::Rect>& into, const std::optional<gfx::Rect>& rect)
{
    if (rect)
        into = into ? into->unionWith(*rect) : *rect;
}

std::optional<gfx::Rect> within(const gfx::Rect& rect, const gfx::Rect& clip)
{
    gfx::Rect shared = rect.intersection(clip);
    if (shared.isNull() || shared.isEmpty() || !std::isfinite(shared.width()) || !std::isfinite(shared.height()))
        return std::nullopt;
    return shared;
}

// Out to whole device pixels, so the repaint's clip has no antialiased edge.
gfx::Rect toPixels(const gfx::Rect& rect, double scale)
{
    double x0 = std::floor(rect.minX() * scale) / scale, y0 = std::floor(rect.minY() * scale) / scale;
    double x1 = std::ceil(rect.maxX() * scale) / scale, y1 = std::ceil(rect.maxY() * scale) / scale;
    return { x0, y0, x1 - x0, y1 - y0 };
}

// Above this share of the window a full redraw costs about the same and skips the bookkeeping.
constexpr double largestRepaint = 0.5;
// How far, in points, a repaint draws past the damage it keeps.
constexpr double repaintMargin = 8;

}

void Window::forgetPaintedAreas(View& view)
{
    view.m_damaged = false;
    view.m_paintedExtent.reset();
    for (auto& child : view.m_subviews)
        forgetPaintedAreas(*child);
}

std::optional<gfx::Rect> Window::scanDamage(View& view, const gfx::AffineTransform& parentToWindow,
    const std::optional<gfx::Rect>& clip, bool ancestorDamaged, bool displaced, DamageScan& scan)
{
    // Mirrors what the render pass draws: presented values, hidden and transparent views skipped, clipping.
    bool damaged = view.m_damaged;
    std::optional<gfx::Rect> before = view.m_paintedExtent;
    std::optional<gfx::Rect> painted;
    if (view.m_hidden || view.presentedAlpha() <= 0 || !clip) {
        for (auto& child : view.m_subviews)
            forgetPaintedAreas(*child);
    } else {
        auto toWindow = view.presentedTransformToSuperview().concatenated(parentToWindow);
        painted = within(displaced ? *clip : toWindow.apply(view.drawingExtent()), *clip);
        std::optional<gfx::Rect> childClip = clip;
        if (view.m_clipsToBounds && !displaced)
            childClip = within(toWindow.apply(view.presentedBounds()), *clip);
        bool childrenDisplaced = displaced || !view.rendersSubviewsInPlace();
        for (auto& child : view.m_subviews)
            unite(painted, scanDamage(*child, toWindow, childClip, ancestorDamaged || damaged, childrenDisplaced, scan));

        const ViewShadow& shadow = view.m_shadow;
        if (painted && shadow.opacity > 0 && !view.m_clipsToBounds) {
            // The blur reaches one and a half radii (three deviations) past what casts it, plus a pixel or two.
            gfx::Rect caster = shadow.path ? toWindow.apply(shadow.path->bounds()) : *painted;
            double spread = 1.5 * shadow.radius + 3 * scan.pixel;
            gfx::Rect cast = caster.offsetBy(shadow.offset.x, shadow.offset.y).insetBy(-spread, -spread);
            unite(painted, within(cast.unionWith(caster), *clip));
            // A path's shadow is drawn exactly under any clip; a layer's shadow blurs the layer as drawn.
            if (painted && !shadow.path)
                scan.reaches.push_back({ *painted, *painted });
        }
        if (auto own = within(toWindow.apply(view.drawingExtent()), *clip);
            own && (view.m_borderWidth > 0 || view.drawsStrokes()))
            scan.reaches.push_back({ *own, *own });
        if (double reach = view.backdropReach(); painted && reach >= 0)
            scan.reaches.push_back({ painted->insetBy(-reach, -reach), *painted });
    }
    if (damaged && !ancestorDamaged) {
        if (displaced)
            scan.unknown = true;
        unite(scan.damage, before);
        unite(scan.damage, painted);
    }
    view.m_damaged = false;
    view.m_paintedExtent = painted;
    return painted;
}

gfx::Rect Window::collectDamage()
{
    DamageScan scan;
    scan.window = gfx::Rect(0, 0, bounds().width(), bounds().height());
    scan.pixel = 1 / m_scale;
    for (auto& child : subviews())
        scanDamage(*child, gfx::AffineTransform(), scan.window, false, false, scan);
    unite(scan.damage, m_detachedDamage);
    m_detachedDamage.reset();
    bool whole = m_redrawAll || m_damaged || scan.unknown;
    m_redrawAll = false;
    m_damaged = false;
    if (whole)
        return scan.window;
    if (!scan.damage)
        return gfx::Rect::null();
    gfx::Rect area = *scan.damage;
    // Effects that read beyond the pixel they paint are repainted whole once the damage touches them; that can
    // touch another, so settle in a few rounds.
    for (size_t round = 0; round <= scan.reaches.size(); ++round) {
        bool grown = false;
        for (auto& reach : scan.reaches) {
            if (reach.influence.intersects(area) && !area.contains(reach.painted)) {
                area = area.unionWith(reach.painted);
                grown = true;
            }
        }
        if (!grown)
            break;
    }
    auto clipped = within(toPixels(area, m_scale), scan.window);
    if (!clipped)
        return gfx::Rect::null();
    if (clipped->width() * clipped->height() > largestRepaint * scan.window.width() * scan.window.height())
        return scan.window;
    return *clipped;
}

void Window::drawContents(gfx::GraphicsContext& context)
{
    context.setFillColor(backgroundColor().value_or(gfx::Color::black()));
    context.fillRect(bounds());
    for (auto& child : subviews())
        child->renderInContext(context, m_scale);
}

gfx::Image Window::renderWhole()
{
    gfx::ImageRenderer renderer(bounds().size, m_scale, gfx::ImageOpacity::opaque);
    return renderer.image([&](gfx::GraphicsContext& context) {
        drawContents(context);
    });
}

gfx::Image Window::render()
{
    layoutPass();
    gfx::Rect area = collectDamage();
    gfx::Rect whole(0, 0, bounds().width(), bounds().height());
    int pixelWidth = int(std::ceil(whole.width() * m_scale - 1e-9));
    int pixelHeight = int(std::ceil(whole.height() * m_scale - 1e-9));
    bool reusable = m_tracksDamage && !m_image.isNull() && m_image.scale() == m_scale
        && m_image.pixelWidth() == pixelWidth && m_image.pixelHeight() == pixelHeight;
    if (!reusable || area == whole) {
        m_image = renderWhole();
        m_lastRepainted = whole;
    } else if (area.isNull()) {
        m_lastRepainted = gfx::Rect::null();
    } else {
        // Only views whose painted area meets the damage draw, into a patch a margin wider than it, so the edge
        // where the patch cuts shapes (which the rasteriser may tessellate a little differently) stays off the
        // pixels kept. The damaged part of the patch is then copied over the last frame.
        gfx::Rect padded = toPixels(area.insetBy(-repaintMargin, -repaintMargin), m_scale).intersection(whole);
        gfx::ImageRenderer patchRenderer(padded.size, m_scale, gfx::ImageOpacity::opaque);
        m_repaintArea = padded;
        gfx::Image patch = patchRenderer.image([&](gfx::GraphicsContext& context) {
            context.translate(-padded.minX(), -padded.minY());
            m_repaintContext = &context;
            drawContents(context);
            m_repaintContext = nullptr;
        });
        gfx::ImageRenderer renderer(bounds().size, m_scale, gfx::ImageOpacity::opaque);
        renderer.redraw(m_image, [&](gfx::GraphicsContext& context) {
            context.clipToRect(area);
            context.setBlendMode(gfx::BlendMode::copy);
            context.drawImage(patch, padded);
        });
        m_lastRepainted = area;
    }
    m_needsFrame = false;
    return m_image;
}

void Window::setNeedsFrame()
{
    m_needsFrame = true;
    m_redrawAll = true;
}

void Window::setTracksDamage(bool tracks)
{
    ORV_ASSERT_MAIN_THREAD();
    m_tracksDamage = tracks;
    m_redrawAll = true;
    m_needsFrame = true;
}

bool Window::isOutsideRepaint(const View& view, const gfx::GraphicsContext& context) const
{
    if (&context != m_repaintContext || m_backdropStop)
        return false;
    return !view.m_paintedExtent || !view.m_paintedExtent->intersects(m_repaintArea);
}

gfx::Image Window::renderBackdrop(const View& stop, double scale)
{
    if (m_backdropStop)
        return {};
    m_backdropStop = &stop;
    m_backdropReached = false;
    gfx::ImageRenderer renderer(bounds().size, scale > 0 ? scale : m_scale, gfx::ImageOpacity::opaque);
    auto image = renderer.image([&](gfx::GraphicsContext& context) {
        drawContents(context);
    });
    m_backdropStop = nullptr;
    m_backdropReached = false;
    return image;
}

bool Window::backdropReached(const View& view)
{
    if (!m_backdropStop)
        return false;
    if (&view == m_backdropStop)
        m_backdropReached = true;
    return m_backdropReached;
}

void Window::tick(double now)
{
    ORV_ASSERT_MAIN_THREAD();
    m_currentTime = std::max(m_currentTime, now);
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    std::vector<View*> stack { this };
    while (!stack.empty()) {
        View* view = stack.back();
        stack.pop_back();
        for (auto& recognizer : view->gestureRecognizers())
            recognizers.push_back(recognizer);
        for (auto& child : view->subviews())
            stack.push_back(child.get());
    }
    for (auto& recognizer : recognizers) {
        auto before = recognizer->state();
        recognizer->handleTime(m_currentTime);
        if (recognizer->hasClaimedTouches() && before == GestureState::possible) {
            for (auto& [identifier, tracked] : m_touches) {
                bool mine = std::any_of(tracked.recognizers.begin(), tracked.recognizers.end(),
                    [&](auto& weak) { return weak.lock() == recognizer; });
                if (mine && recognizer->cancelsTouchesInView())
                    cancelTouchInView(tracked.touch);
            }
        }
    }
    AnimationEngine::shared().advance(m_currentTime);
}

bool Window::needsFrame() const
{
    return m_needsFrame || AnimationEngine::shared().isActive();
}

void Window::touchDown(int identifier, gfx::Point point) { deliver(identifier, TouchPhase::began, point); }
void Window::touchMove(int identifier, gfx::Point point) { deliver(identifier, TouchPhase::moved, point); }
void Window::touchUp(int identifier, gfx::Point point) { deliver(identifier, TouchPhase::ended, point); }

void Window::touchCancel(int identifier)
{
    auto it = m_touches.find(identifier);
    if (it != m_touches.end())
        deliver(identifier, TouchPhase::cancelled, it->second.touch.locationInWindow);
}

void Window::tap(gfx::Point point)
{
    int identifier = 1;
    while (m_touches.count(identifier))
        ++identifier;
    touchDown(identifier, point);
    touchUp(identifier, point);
}

void Window::deliver(int identifier, TouchPhase phase, gfx::Point point)
{
    ORV_ASSERT_MAIN_THREAD();
    layoutPass();
    if (phase == TouchPhase::began) {
        if (m_touches.count(identifier))
            deliver(identifier, TouchPhase::cancelled, m_touches[identifier].touch.locationInWindow);
        auto hit = hitTest(point);
        if (!hit)
            return;
        TrackedTouch tracked;
        tracked.touch.identifier = identifier;
        tracked.touch.phase = phase;
        tracked.touch.locationInWindow = point;
        tracked.touch.previousLocationInWindow = point;
        tracked.touch.timestamp = m_currentTime;
        tracked.touch.view = hit;
        // Taps in a row: within the double-tap interval and a short distance of the last lift, on the same view.
        bool repeat = m_lastLift.time >= 0 && m_currentTime - m_lastLift.time <= 0.35
            && std::hypot(point.x - m_lastLift.location.x, point.y - m_lastLift.location.y) <= 30
            && m_lastLift.view.lock() == hit;
        tracked.touch.tapCount = repeat ? m_lastLift.tapCount + 1 : 1;
        bool controlTakesTaps = hit->takesTapsFromAncestorRecognizers();
        for (auto view = hit; view; view = view->superview()) {
            for (auto& recognizer : view->gestureRecognizers()) {
                bool ancestorTap = view != hit && dynamic_cast<TapGestureRecognizer*>(recognizer.get());
                if (recognizer->isEnabled() && !(controlTakesTaps && ancestorTap))
                    tracked.recognizers.push_back(recognizer);
            }
        }
        m_touches[identifier] = std::move(tracked);
    }

    auto it = m_touches.find(identifier);
    if (it == m_touches.end())
        return;
    TrackedTouch& tracked = it->second;
    tracked.touch.previousLocationInWindow = tracked.touch.locationInWindow;
    tracked.touch.locationInWindow = point;
    tracked.touch.phase = phase;
    tracked.touch.timestamp = m_currentTime;
    Touch touch = tracked.touch;

    bool claimed = false;
    for (auto& weak : tracked.recognizers) {
        if (auto recognizer = weak.lock()) {
            recognizer->handleTouch(touch);
            if (recognizer->hasClaimedTouches() && recognizer->cancelsTouchesInView())
                claimed = true;
        }
    }

    auto view = touch.view.lock();
    if (claimed && m_touches.count(identifier)) {
        cancelTouchInView(m_touches[identifier].touch);
    } else if (view && m_touches.count(identifier) && m_touches[identifier].deliveredToView) {
        std::vector<Touch> touches { touch };
        switch (phase) {
        case TouchPhase::began: view->touchesBegan(touches); break;
        case TouchPhase::moved:
        case TouchPhase::stationary: view->touchesMoved(touches); break;
        case TouchPhase::ended: view->touchesEnded(touches); break;
        case TouchPhase::cancelled: view->touchesCancelled(touches); break;
        }
    }
    if (phase == TouchPhase::ended)
        m_lastLift = { point, m_currentTime, touch.tapCount, touch.view };
    if (phase == TouchPhase::ended || phase == TouchPhase::cancelled)
        m_touches.erase(identifier);
}

void Window::cancelTouchInView(const Touch& touch)
{
    auto it = m_touches.find(touch.identifier);
    if (it == m_touches.end() || !it->second.deliveredToView)
        return;
    it->second.deliveredToView = false;
    Touch cancelled = it->second.touch;
    cancelled.phase = TouchPhase::cancelled;
    if (auto view = cancelled.view.lock())
        view->touchesCancelled({ cancelled });
}

void Window::viewWillDetach(View& view)
{
    if (view.m_paintedExtent)
        m_detachedDamage = m_detachedDamage ? m_detachedDamage->unionWith(*view.m_paintedExtent) : *view.m_paintedExtent;
    if (auto responder = m_firstResponder.lock(); responder && responder->isDescendantOf(view))
        resignFirstResponder(*responder);
    for (auto it = m_touches.begin(); it != m_touches.end();) {
        auto touchView = it->second.touch.view.lock();
        if (touchView && touchView->isDescendantOf(view)) {
            Touch cancelled = it->second.touch;
            cancelled.phase = TouchPhase::cancelled;
            for (auto& weak : it->second.recognizers) {
                if (auto recognizer = weak.lock())
                    recognizer->handleTouch(cancelled);
            }
            if (it->second.deliveredToView)
                touchView->touchesCancelled({ cancelled });
            it = m_touches.erase(it);
        } else {
            ++it;
        }
    }
}

bool Window::textInput(const std::string& text)
{
    auto responder = firstResponder();
    return responder && responder->handleTextInput(text);
}

bool Window::keyInput(std::string_view keyName)
{
    auto responder = firstResponder();
    return responder && responder->handleKeyInput(keyName);
}

bool Window::markedTextInput(const std::string& text)
{
    auto responder = firstResponder();
    return responder && responder->handleMarkedText(text);
}

bool Window::isTextInputActive() const
{
    auto responder = firstResponder();
    return responder && responder->acceptsTextInput();
}

bool Window::makeFirstResponder(View& view)
{
    auto current = m_firstResponder.lock();
    if (current.get() == &view)
        return true;
    if (current && !resignFirstResponder(*current))
        return false;
    m_firstResponder = view.weak_from_this();
    view.didBecomeFirstResponder();
    return true;
}

bool Window::resignFirstResponder(View& view)
{
    if (m_firstResponder.lock().get() != &view)
        return true;
    m_firstResponder.reset();
    view.didResignFirstResponder();
    return true;
}

}
