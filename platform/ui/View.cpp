#include "platform/ui/View.h"

#include "platform/ui/AnimationEngine.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayerCache.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"

#include "platform/core/Assert.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<View> View::create(gfx::Rect frame)
{
    return std::shared_ptr<View>(new View(frame));
}

View::View(gfx::Rect frame)
{
    m_bounds = gfx::Rect(0, 0, frame.width(), frame.height());
    m_center = frame.center();
}

View::~View()
{
    if (m_maskView && m_maskView->m_maskOwner == this)
        m_maskView->m_maskOwner = nullptr;
    // Animations that go with the view still tell their owners, unfinished, so block completions always run.
    for (auto& entry : m_animations) {
        if (!entry.stopped && entry.animation->onStop)
            AnimationEngine::shared().enqueueCompletion([animation = entry.animation] { animation->onStop(false); });
    }
}

gfx::AffineTransform View::transformToSuperview() const
{
    // Bounds space → centred on the bounds' middle → the view's transform → placed at the centre.
    auto toMiddle = gfx::AffineTransform::translation(-m_bounds.midX(), -m_bounds.midY());
    return toMiddle.concatenated(m_transform).concatenated(gfx::AffineTransform::translation(m_center.x, m_center.y));
}

gfx::AffineTransform View::transformToWindow() const
{
    auto result = transformToSuperview();
    for (auto parent = superview(); parent; parent = parent->superview())
        result = result.concatenated(parent->transformToSuperview());
    return result;
}

gfx::Rect View::frame() const
{
    return transformToSuperview().apply(
        gfx::Rect(m_bounds.minX(), m_bounds.minY(), m_bounds.width(), m_bounds.height()));
}

void View::setFrame(gfx::Rect frame)
{
    ORV_ASSERT_MAIN_THREAD();
    willChangeAnimatableValue("position");
    m_center = frame.center();
    setBounds(gfx::Rect(m_bounds.origin, gfx::Size { frame.width(), frame.height() }));
    markNeedsFrame(Change::place);
}

void View::setBounds(gfx::Rect bounds)
{
    ORV_ASSERT_MAIN_THREAD();
    willChangeAnimatableValue("bounds");
    gfx::Rect old = m_bounds;
    gfx::Size oldSize = m_bounds.size;
    m_bounds = gfx::Rect(bounds.origin, gfx::Size { bounds.width(), bounds.height() });
    if (oldSize != m_bounds.size) {
        m_needsDisplay = true;
        boundsSizeDidChange(oldSize);
        resizeSubviews(oldSize);
        setNeedsLayout();
    }
    markNeedsFrame(old == m_bounds ? Change::place : Change::look);
}

void View::setCenter(gfx::Point center)
{
    ORV_ASSERT_MAIN_THREAD();
    willChangeAnimatableValue("position");
    m_center = center;
    markNeedsFrame(Change::place);
}

void View::setTransform(gfx::AffineTransform transform)
{
    ORV_ASSERT_MAIN_THREAD();
    willChangeAnimatableValue("transform");
    m_transform = transform;
    markNeedsFrame(Change::place);
}

void View::resizeSubviews(gfx::Size oldSize)
{
    double dw = m_bounds.width() - oldSize.width;
    double dh = m_bounds.height() - oldSize.height;
    for (auto& child : m_subviews) {
        unsigned mask = child->m_autoresizingMask;
        if (mask == autoresizingNone || !child->m_translatesAutoresizingMask)
            continue;
        gfx::Rect f = child->frame();
        auto share = [](double delta, bool flexibleStart, bool flexibleSize, bool flexibleEnd, double size,
                         double start, double end, double& outStart, double& outSize) {
            int parts = int(flexibleStart) + int(flexibleSize) + int(flexibleEnd);
            outStart = start;
            outSize = size;
            if (parts == 0)
                return;
            // Flexible parts grow in proportion to their current lengths; all-zero lengths share equally.
            double total = (flexibleStart ? start : 0) + (flexibleSize ? size : 0) + (flexibleEnd ? end : 0);
            auto portion = [&](bool flexible, double length) {
                if (!flexible)
                    return 0.0;
                return total > 0 ? delta * length / total : delta / parts;
            };
            outStart = start + portion(flexibleStart, start);
            outSize = size + portion(flexibleSize, size);
        };
        double x, w, y, h;
        share(dw, mask & flexibleLeftMargin, mask & flexibleWidth, mask & flexibleRightMargin, f.width(), f.minX(),
            oldSize.width - f.maxX(), x, w);
        share(dh, mask & flexibleTopMargin, mask & flexibleHeight, mask & flexibleBottomMargin, f.height(), f.minY(),
            oldSize.height - f.maxY(), y, h);
        child->setFrame(gfx::Rect(x, y, std::max(0.0, w), std::max(0.0, h)));
    }
}

void View::setAlpha(double alpha)
{
    ORV_ASSERT_MAIN_THREAD();
    willChangeAnimatableValue("opacity");
    if (m_alpha == alpha)
        return;
    m_alpha = alpha;
    markNeedsFrame(Change::place);
}

void View::setHidden(bool hidden)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    markNeedsFrame(Change::place);
}

void View::setBackgroundColor(std::optional<gfx::Color> color)
{
    ORV_ASSERT_MAIN_THREAD();
    willChangeAnimatableValue("backgroundColor");
    if (m_backgroundColor == color)
        return;
    m_backgroundColor = color;
    markNeedsFrame();
}

void View::setClipsToBounds(bool clips)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_clipsToBounds == clips)
        return;
    m_clipsToBounds = clips;
    markNeedsFrame();
}

void View::setCornerRadius(double radius)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_cornerRadius == std::max(0.0, radius))
        return;
    m_cornerRadius = std::max(0.0, radius);
    markNeedsFrame();
}

void View::setBorderWidth(double width)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_borderWidth == std::max(0.0, width))
        return;
    m_borderWidth = std::max(0.0, width);
    markNeedsFrame();
}

void View::setBorderColor(gfx::Color color)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_borderColor == color)
        return;
    m_borderColor = color;
    markNeedsFrame();
}

void View::setShadow(ViewShadow shadow)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_shadow == shadow)
        return;
    m_shadow = shadow;
    markNeedsFrame();
}

void View::setMaskView(std::shared_ptr<View> mask)
{
    ORV_ASSERT_MAIN_THREAD();
    ORV_ASSERT(!mask || (!mask->superview() && mask.get() != this), "a mask is not part of the view tree");
    if (m_maskView && m_maskView->m_maskOwner == this)
        m_maskView->m_maskOwner = nullptr;
    m_maskView = std::move(mask);
    if (m_maskView)
        m_maskView->m_maskOwner = this;
    markNeedsFrame();
}

void View::setContentMode(ContentMode mode)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_contentMode == mode)
        return;
    m_contentMode = mode;
    // A view's own drawing (an image view's placed picture) can depend on the mode, so it is redrawn.
    setNeedsDisplay();
    markNeedsFrame();
}

std::optional<gfx::Color> View::tintColor() const
{
    for (const View* view = this; view; view = view->m_superview.lock().get()) {
        if (view->m_tintColor)
            return view->m_tintColor;
    }
    return std::nullopt;
}

void View::setTintColor(std::optional<gfx::Color> color)
{
    ORV_ASSERT_MAIN_THREAD();
    if (m_tintColor == color)
        return;
    m_tintColor = color;
    tintColorChangedRecursively();
}

void View::tintColorChangedRecursively()
{
    tintColorDidChange();
    m_needsDisplay = true;
    for (auto& child : m_subviews) {
        if (!child->m_tintColor)
            child->tintColorChangedRecursively();
    }
    markNeedsFrame();
}

void View::addSubview(const std::shared_ptr<View>& view)
{
    insertSubview(view, m_subviews.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, size_t index)
{
    ORV_ASSERT_MAIN_THREAD();
    ORV_ASSERT(view && view.get() != this, "a view cannot be its own subview");
    ORV_ASSERT(!isDescendantOf(*view), "adding an ancestor as a subview would make a cycle");
    auto keep = view;
    if (auto old = view->superview()) {
        if (old.get() == this) {
            auto it = std::find(m_subviews.begin(), m_subviews.end(), view);
            size_t oldIndex = size_t(it - m_subviews.begin());
            if (index > oldIndex)
                --index;
            // Put back where it is already, it changes nothing.
            if (std::min(index, m_subviews.size() - 1) == oldIndex)
                return;
            m_subviews.erase(it);
            m_subviews.insert(m_subviews.begin() + std::min(index, m_subviews.size()), keep);
            // The order the window steps recognizers in follows the tree's; a subtree holding none (a scroll
            // indicator kept in front) changes nothing it gathered.
            std::function<bool(const View&)> holdsRecognizers = [&](const View& view) {
                return !view.m_gestureRecognizers.empty()
                    || std::any_of(view.m_subviews.begin(), view.m_subviews.end(),
                        [&](const auto& child) { return holdsRecognizers(*child); });
            };
            if (holdsRecognizers(*keep))
                ++s_treeChanges;
            keep->markNeedsFrame(); // Only the moved view's area changes stacking.
            return;
        }
        view->removeFromSuperview();
    }
    m_subviews.insert(m_subviews.begin() + std::min(index, m_subviews.size()), keep);
    ++s_treeChanges;
    keep->m_superview = weak_from_this();
    // A view made with subviews of its own (added in its constructor, before anything owned it) could not name
    // itself their superview then; it does now, or they would never have it redraw them, nor place their points.
    for (const auto& child : keep->m_subviews)
        if (child->m_superview.expired())
            child->m_superview = keep;
    keep->didMoveToSuperview();
    if (m_window != keep->m_window)
        keep->setWindowRecursively(m_window);
    if (keep->m_subtreeNeedsLayout)
        noteLayoutBelow();
    didAddSubview(*keep);
    keep->markNeedsFrame();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view)
{
    if (view && view->superview().get() == this)
        insertSubview(view, m_subviews.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view)
{
    if (view && view->superview().get() == this)
        insertSubview(view, 0);
}

void View::removeFromSuperview()
{
    ORV_ASSERT_MAIN_THREAD();
    auto parent = superview();
    if (!parent)
        return;
    auto keep = shared_from_this();
    parent->detachChild(*this);
}

void View::detachChild(View& child)
{
    willRemoveSubview(child);
    if (child.m_window)
        child.m_window->viewWillDetach(child);
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == &child; });
    if (it == m_subviews.end())
        return;
    auto keep = *it;
    m_subviews.erase(it);
    ++s_treeChanges;
    noteDamageAbove(); // What this subtree paints is less by the child's part.
    keep->m_superview.reset();
    keep->didMoveToSuperview();
    if (keep->m_window)
        keep->setWindowRecursively(nullptr);
    // The window took the area the child painted as damage when it was told of the detach.
    if (m_window)
        m_window->scheduleFrame();
}

bool View::isDescendantOf(const View& ancestor) const
{
    for (const View* view = this; view; view = view->m_superview.lock().get()) {
        if (view == &ancestor)
            return true;
    }
    return false;
}

std::shared_ptr<View> View::viewWithTag(int tag)
{
    if (m_tag == tag)
        return shared_from_this();
    for (auto& child : m_subviews) {
        if (auto found = child->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

void View::setWindowRecursively(Window* window)
{
    m_window = window;
    m_paintedExtent.reset();
    m_scannedPlace.reset();
    m_scannedScroll.reset();
    m_scanShift = {};
    m_scanMovable = false;
    m_detachedInside.reset();
    m_layer.reset();
    m_damaged = true;
    m_lookDamaged = true;
    m_subtreeDamaged = true;
    if (window) {
        // Entering a window lays the view out and draws it afresh at the window's scale.
        m_needsLayout = true;
        m_subtreeNeedsLayout = true;
        m_needsDisplay = true;
    }
    for (auto& child : m_subviews)
        child->setWindowRecursively(window);
    didMoveToWindow();
    if (window && m_wantsFirstResponder) {
        m_wantsFirstResponder = false;
        window->makeFirstResponder(*this);
    }
}

void View::noteDamageAbove()
{
    m_subtreeDamaged = true;
    // An ancestor noted already has its own ancestors noted.
    for (auto view = m_superview.lock(); view && !view->m_subtreeDamaged; view = view->m_superview.lock())
        view->m_subtreeDamaged = true;
}

void View::markNeedsFrame(Change change)
{
    m_damaged = true;
    noteDamageAbove();
    m_recompositeOnly = false;
    if (change == Change::look)
        m_lookDamaged = true;
    if (m_window)
        m_window->scheduleFrame();
    // A mask is in no window; a change to it is a change to the view it shapes.
    if (m_maskOwner)
        m_maskOwner->markNeedsFrame();
}

void View::setNeedsLayout()
{
    // A layout pass changes nothing seen by itself: what it moves or redraws reports its own damage.
    m_needsLayout = true;
    noteLayoutBelow();
    if (m_window)
        m_window->scheduleFrame();
}

void View::noteLayoutBelow()
{
    // An ancestor noted already has its own ancestors noted.
    for (View* view = this; view && !view->m_subtreeNeedsLayout; view = view->m_superview.lock().get())
        view->m_subtreeNeedsLayout = true;
}

void View::layoutIfNeeded()
{
    ORV_ASSERT_MAIN_THREAD();
    layoutTree();
}

void View::layoutTree()
{
    if (!m_subtreeNeedsLayout)
        return;
    // Cleared first: a view that asks for layout again while the pass is under this one notes it anew.
    m_subtreeNeedsLayout = false;
    if (m_needsLayout) {
        m_needsLayout = false;
        m_damaged = true; // Layout may change what the view draws as well as where its subviews go.
        m_laidOut = true;
        noteDamageAbove();
        resolveConstraintsOfSubviews(*this);
        layoutSubviews();
    }
    // A subview added or resized by this pass is laid out in the same pass.
    auto children = m_subviews;
    for (auto& child : children)
        child->layoutTree();
}

gfx::Size View::sizeThatFits(gfx::Size) const
{
    return m_bounds.size;
}

void View::sizeToFit()
{
    gfx::Size size = sizeThatFits(gfx::Size { m_bounds.width(), m_bounds.height() });
    gfx::Rect f = frame();
    setFrame(gfx::Rect(f.minX(), f.minY(), size.width, size.height));
}

gfx::Size View::intrinsicContentSize() const
{
    return gfx::Size { -1, -1 };
}

void View::setNeedsDisplay()
{
    m_needsDisplay = true;
    markNeedsFrame();
}

void View::draw(gfx::GraphicsContext&, gfx::Rect)
{
}

void View::setNeedsRecomposite()
{
    bool onlyChange = !m_damaged || m_recompositeOnly;
    markNeedsFrame(Change::place);
    m_recompositeOnly = onlyChange;
}

bool View::pointInside(gfx::Point point) const
{
    return point.x >= m_bounds.minX() && point.x < m_bounds.maxX() && point.y >= m_bounds.minY()
        && point.y < m_bounds.maxY();
}

std::shared_ptr<View> View::hitTest(gfx::Point point)
{
    if (m_hidden || !m_userInteractionEnabled || m_alpha < 0.01)
        return nullptr;
    if (!pointInside(point))
        return nullptr;
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        auto& child = *it;
        gfx::Point local = child->transformToSuperview().inverted().apply(point);
        if (auto hit = child->hitTest(local))
            return hit;
    }
    return shared_from_this();
}

gfx::Point View::convertPointTo(gfx::Point point, const View* to) const
{
    gfx::Point inWindow = transformToWindow().apply(point);
    return to ? to->transformToWindow().inverted().apply(inWindow) : inWindow;
}

gfx::Point View::convertPointFrom(gfx::Point point, const View* from) const
{
    gfx::Point inWindow = from ? from->transformToWindow().apply(point) : point;
    return transformToWindow().inverted().apply(inWindow);
}

gfx::Rect View::convertRectTo(const gfx::Rect& rect, const View* to) const
{
    auto transform = transformToWindow();
    if (to)
        transform = transform.concatenated(to->transformToWindow().inverted());
    return transform.apply(rect);
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!recognizer)
        return;
    if (auto old = recognizer->view(); old && old.get() != this)
        old->removeGestureRecognizer(recognizer);
    // One already here changes nothing the window gathered.
    if (std::find(m_gestureRecognizers.begin(), m_gestureRecognizers.end(), recognizer) == m_gestureRecognizers.end()) {
        m_gestureRecognizers.push_back(recognizer);
        ++s_treeChanges;
    }
    recognizer->m_view = weak_from_this();
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    ORV_ASSERT_MAIN_THREAD();
    auto it = std::find(m_gestureRecognizers.begin(), m_gestureRecognizers.end(), recognizer);
    if (it == m_gestureRecognizers.end())
        return;
    (*it)->m_view.reset();
    m_gestureRecognizers.erase(it);
    ++s_treeChanges;
}

bool View::becomeFirstResponder()
{
    ORV_ASSERT_MAIN_THREAD();
    if (!canBecomeFirstResponder())
        return false;
    if (!m_window) {
        m_wantsFirstResponder = true;
        return true;
    }
    return m_window->makeFirstResponder(*this);
}

bool View::resignFirstResponder()
{
    ORV_ASSERT_MAIN_THREAD();
    m_wantsFirstResponder = false;
    return m_window ? m_window->resignFirstResponder(*this) : true;
}

bool View::isFirstResponder() const
{
    return m_window && m_window->firstResponder().get() == this;
}

namespace {

gfx::BezierPath boundsPath(const gfx::Rect& bounds, double cornerRadius)
{
    return cornerRadius > 0 ? gfx::BezierPath::roundedRect(bounds, cornerRadius) : gfx::BezierPath::rect(bounds);
}

}

void View::renderInContext(gfx::GraphicsContext& context, double scale)
{
    render(context, scale, RenderTarget::window);
}

void View::renderIntoPage(gfx::GraphicsContext& context)
{
    // The walk places the view by its frame in its superview's space: undone, so that its bounds are the context's.
    context.saveState();
    context.concatenate(presentedTransformToSuperview().inverted());
    // Nothing on a page is kept at a scale of pixels.
    constexpr double unusedScale = 1;
    render(context, unusedScale, RenderTarget::page);
    context.restoreState();
}

void View::render(gfx::GraphicsContext& context, double scale, RenderTarget target)
{
    double alpha = presentedAlpha();
    if (m_hidden || alpha <= 0)
        return;
    // A page is drawn whole, whatever a window the view is in shows of it.
    Window* window = target == RenderTarget::window ? m_window : nullptr;
    if (window && window->backdropReached(*this))
        return;
    if (window && window->isOutsideRepaint(*this, context))
        return;
    if (window && window->isHiddenByOccluder(*this, context))
        return;
    // A layer's pixels, shadow and alpha are composited as they were rasterised.
    if (window && window->compositeLayer(*this, context, scale))
        return;

    context.saveState();
    context.concatenate(presentedTransformToSuperview());

    bool shadowed = m_shadow.opacity > 0 && !m_clipsToBounds;
    // A layer (for a shadow, an alpha or a mask) is as large as the clip: keep it to what the view and its subviews
    // can paint, so a small translucent view in a large window does not composite the whole window. A turned view
    // is kept to the whole pixels around that area rather than to its turned outline: nothing is painted between
    // the two, and a clip along pixel edges composites the layer in one pass instead of span by span.
    if (shadowed || alpha < 1 || m_maskView) {
        if (auto painted = paintedExtent()) {
            if (shadowed) {
                double reach
                    = 3 * m_shadow.radius + std::max(std::fabs(m_shadow.offset.x), std::fabs(m_shadow.offset.y)) + 2;
                *painted = painted->insetBy(-reach, -reach);
            }
            auto placed = context.ctm();
            if (placed.b != 0 || placed.c != 0) {
                gfx::Rect box = placed.apply(*painted);
                double s = context.baseScale();
                double x0 = std::floor(box.minX() * s) / s, y0 = std::floor(box.minY() * s) / s;
                double x1 = std::ceil(box.maxX() * s) / s, y1 = std::ceil(box.maxY() * s) / s;
                context.clipToBaseRect({ x0, y0, x1 - x0, y1 - y0 });
            } else {
                context.clipToRect(*painted);
            }
        }
    }
    if (shadowed && m_shadow.path) {
        drawPathShadow(context);
        shadowed = false;
    }
    if (shadowed) {
        context.setShadow(
            m_shadow.offset, m_shadow.radius, m_shadow.color.withAlpha(m_shadow.color.alpha() * m_shadow.opacity));
        context.beginTransparencyLayer();
    }
    bool translucent = alpha < 1;
    if (translucent) {
        context.setAlpha(alpha);
        context.beginTransparencyLayer();
    }
    renderBody(context, scale, target);
    if (translucent)
        context.endTransparencyLayer();
    if (shadowed)
        context.endTransparencyLayer();
    context.restoreState();
}

void View::drawPathShadow(gfx::GraphicsContext& context)
{
    // Only the path's shadow shows: the path is filled with its shadow, then the path itself cut away again
    // (the shadow under the path gives way with it; the view's content covers that part anyway).
    context.saveState();
    context.beginTransparencyLayer();
    context.setShadow(
        m_shadow.offset, m_shadow.radius, m_shadow.color.withAlpha(m_shadow.color.alpha() * m_shadow.opacity));
    context.setFillColor(gfx::Color::black());
    context.fillPath(*m_shadow.path);
    context.setShadow({}, 0, std::nullopt);
    context.setBlendMode(gfx::BlendMode::destinationOut);
    context.fillPath(*m_shadow.path);
    context.endTransparencyLayer();
    context.restoreState();
}

void View::renderBody(gfx::GraphicsContext& context, double scale, RenderTarget target)
{
    gfx::Rect bounds = presentedBounds();
    Window* window = target == RenderTarget::window ? m_window : nullptr;
    // Masked: the mask's pixels first, then the view composited over them keeping only what they cover.
    if (m_maskView) {
        context.beginTransparencyLayer();
        m_maskView->render(context, scale, target);
        context.setBlendMode(gfx::BlendMode::sourceIn);
        context.beginTransparencyLayer();
    }

    // What lies under an opaque picture over the repaint is not drawn there: only what this view draws over its
    // subviews. Where the picture covers only part of what the view meets, the rest is drawn.
    auto occlusion = window ? window->occlusionOf(*this, context) : Window::Occlusion::none;
    // The picture a window's overlay is drawn over leaves out its own drawing there, keeping what lies over it.
    bool underPicture = occlusion == Window::Occlusion::whole || (window && window->leavesOutPicture(*this, context));
    auto outsidePicture = [&](const auto& draw) {
        if (occlusion != Window::Occlusion::part) {
            draw();
            return;
        }
        context.saveState();
        window->clipOutOccluder(context);
        draw();
        context.restoreState();
    };
    // Nor is a background a subview's opaque one fills over again.
    if (auto background = presentedBackgroundColor(); background && background->alpha() > 0 && !underPicture
        && !coversBoundsOpaquely() && !(window && window->backgroundHiddenBySubview(*this, context))) {
        outsidePicture([&] {
            context.setFillColor(*background);
            context.fillPath(boundsPath(bounds, m_cornerRadius));
        });
    }

    // Clipping to the bounds cuts the view's own drawing as well as its subviews, rounded corners included.
    if (m_clipsToBounds) {
        context.saveState();
        context.clipToPath(boundsPath(bounds, m_cornerRadius));
    }

    if (drawsContent() && target == RenderTarget::page) {
        // Drawn as the backing store would hold it: the model bounds' drawing with their corner at the presented
        // bounds' corner.
        context.saveState();
        context.translate(bounds.minX() - m_bounds.minX(), bounds.minY() - m_bounds.minY());
        draw(context, m_bounds);
        context.restoreState();
    } else if (drawsContent() && m_bounds.width() > 0 && m_bounds.height() > 0 && !underPicture) {
        if (m_needsDisplay || !m_backingStore || m_backingScale != scale) {
            gfx::ImageRenderer renderer(m_bounds.size, scale);
            gfx::Rect modelBounds = m_bounds;
            auto drawing = [&](gfx::GraphicsContext& backing) {
                backing.translate(-modelBounds.minX(), -modelBounds.minY());
                draw(backing, modelBounds);
            };
            // A view drawn again at the same size (every frame, say) draws into its old store, cleared.
            if (m_backingStore)
                renderer.redrawAfresh(*m_backingStore, drawing);
            else
                m_backingStore = renderer.image(drawing);
            m_backingScale = scale;
            m_backingSize = modelBounds.size;
            m_needsDisplay = false;
        }
        // A store of the bounds' size holds the drawing at the pixels it covers, the last row and column only partly
        // covered where the size is not whole pixels: it is laid on the window's pixels as it is. A stale store
        // (drawn at an older size) is stretched by the content mode until the next redisplay.
        if (m_backingStore && !m_backingStore->isNull()) {
            outsidePicture([&] {
                if (m_backingSize == bounds.size)
                    context.drawImageOnPixels(*m_backingStore, bounds.origin);
                else
                    context.drawImage(*m_backingStore, placeContent(m_backingStore->size(), bounds, m_contentMode));
            });
        }
    }

    if (!underPicture)
        outsidePicture([&] { drawPresentation(context); });

    if (!m_subviews.empty())
        renderSubviews(context, scale, target);
    if (m_clipsToBounds)
        context.restoreState();

    if (m_borderWidth > 0) {
        gfx::Rect inset = bounds.insetBy(m_borderWidth / 2, m_borderWidth / 2);
        double radius = std::max(0.0, m_cornerRadius - m_borderWidth / 2);
        context.setStrokeColor(m_borderColor);
        // A square border is painted over its own pixels only, not over the whole area it goes round.
        if (radius == 0 && target == RenderTarget::window) {
            context.strokeRect(inset, m_borderWidth);
        } else {
            auto border = boundsPath(inset, radius);
            border.setLineWidth(m_borderWidth);
            context.strokePath(border);
        }
    }

    if (m_maskView) {
        context.endTransparencyLayer();
        context.endTransparencyLayer();
    }
}

std::optional<gfx::Rect> View::paintedExtent() const
{
    return paintedExtentOver([](const View& child) { return child.paintedExtent(); });
}

std::optional<gfx::Rect> View::paintedExtentOver(
    const std::function<std::optional<gfx::Rect>(const View&)>& subviewExtent) const
{
    // Subviews drawn elsewhere than their frames can paint anywhere.
    if (!rendersSubviewsInPlace())
        return std::nullopt;
    gfx::Rect painted = drawingExtent();
    if (m_maskView)
        painted = painted.unionWith(presentedBounds());
    for (const auto& child : m_subviews) {
        if (child->m_hidden)
            continue;
        if (m_clipsToBounds) {
            painted = painted.unionWith(presentedBounds());
            break;
        }
        auto inner = subviewExtent(*child);
        if (!inner)
            return std::nullopt;
        painted = painted.unionWith(child->presentedTransformToSuperview().apply(*inner));
    }
    return painted;
}

gfx::Rect View::drawingExtent() const
{
    // The cached drawing keeps the model size while the bounds animate, placed by the content mode, maybe past them.
    gfx::Rect bounds = presentedBounds();
    if (drawsContent() && m_bounds.size != bounds.size)
        bounds = bounds.unionWith(placeContent(m_bounds.size, bounds, m_contentMode));
    // Room for antialiased edges and strokes laid on the bounds.
    return bounds.insetBy(-3, -3);
}

void View::settleScanShift()
{
    if (m_scanShift == gfx::Point {})
        return;
    const gfx::Point by = m_scanShift;
    m_scanShift = {};
    for (auto& child : m_subviews) {
        View& view = *child;
        if (view.m_paintedExtent)
            view.m_paintedExtent = view.m_paintedExtent->offsetBy(by.x, by.y);
        if (view.m_scannedPlace)
            view.m_scannedPlace = *view.m_scannedPlace + by;
        if (view.m_scannedScroll)
            view.m_scannedScroll->area = view.m_scannedScroll->area.offsetBy(by.x, by.y);
        // Its clip may have moved in part only: the next scan walks it, and notes its effects anew.
        view.m_scannedClip.reset();
        view.m_scanMovable = false;
        view.m_scanOccluders.clear();
        view.m_scanReaches.clear();
        view.m_scanShift = view.m_scanShift + by;
    }
}

gfx::Point View::scanShiftAbove() const
{
    gfx::Point shift;
    for (auto view = m_superview.lock(); view; view = view->m_superview.lock())
        shift = shift + view->m_scanShift;
    return shift;
}

void View::renderSubviews(gfx::GraphicsContext& context, double scale, RenderTarget target)
{
    settleScanShift();
    for (auto& child : m_subviews)
        child->render(context, scale, target);
}

gfx::Image View::renderImage(double scale)
{
    if (scale <= 0)
        scale = m_window ? m_window->scale() : 1;
    layoutTree();
    gfx::ImageRenderer renderer(presentedBounds().size, scale);
    return renderer.image([&](gfx::GraphicsContext& context) {
        // Undo the placement in the superview, so the view's bounds fill the image.
        gfx::Rect bounds = presentedBounds();
        context.translate(-bounds.minX(), -bounds.minY());
        context.concatenate(presentedTransformToSuperview().inverted());
        renderInContext(context, scale);
    });
}

// Animation.

TimingFunction View::timingFunction(AnimationCurve curve)
{
    switch (curve) {
    case AnimationCurve::easeInOut:
        return TimingFunction::easeInEaseOut();
    case AnimationCurve::easeIn:
        return TimingFunction::easeIn();
    case AnimationCurve::easeOut:
        return TimingFunction::easeOut();
    case AnimationCurve::linear:
        return TimingFunction::linear();
    }
    return TimingFunction::easeInEaseOut();
}

void View::animate(double duration, const std::function<void()>& animations, std::function<void(bool)> completion)
{
    animate(duration, 0, TimingFunction::easeInEaseOut(), animations, std::move(completion));
}

void View::animate(double duration, double delay, AnimationOptions options, const std::function<void()>& animations,
    std::function<void(bool)> completion)
{
    animate(duration, delay, timingFunction(options.curve), animations, std::move(completion));
}

void View::animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
    const std::function<void()>& animations, std::function<void(bool)> completion)
{
    animate(duration, delay, TimingFunction::spring(dampingRatio, initialVelocity), animations, std::move(completion));
}

void View::animate(double duration, double delay, TimingFunction timing, const std::function<void()>& animations,
    std::function<void(bool)> completion)
{
    ORV_ASSERT_MAIN_THREAD();
    auto& engine = AnimationEngine::shared();
    engine.blocks().push_back({ duration, std::max(0.0, delay), timing, {} });
    if (animations)
        animations();
    AnimationEngine::Block block = std::move(engine.blocks().back());
    engine.blocks().pop_back();

    struct Group {
        std::function<void(bool)> completion;
        int pending { 0 };
        bool finished { true };
    };
    auto group = std::make_shared<Group>();
    group->completion = std::move(completion);
    for (auto& change : block.changes) {
        auto view = change.view.lock();
        if (!view)
            continue;
        auto to = view->modelValue(change.keyPath);
        if (!to)
            continue;
        bool running = view->animation(change.keyPath) != nullptr;
        if (duration <= 0 || (*to == change.from && !running)) {
            if (change.keyPath == "animatedValue")
                view->displayAnimatedValue(view->m_animatedValue);
            continue;
        }
        auto animation = BasicAnimation::create(change.keyPath);
        animation->from = change.from;
        animation->to = *to;
        animation->setDuration(duration);
        animation->setBeginTime(block.delay);
        animation->setTimingFunction(timing);
        animation->setFillMode(FillMode::backwards);
        ++group->pending;
        animation->onStop = [group](bool finished) {
            group->finished = group->finished && finished;
            if (--group->pending == 0 && group->completion)
                group->completion(group->finished);
        };
        view->addAnimation(animation, change.keyPath);
    }
    if (group->pending == 0 && group->completion)
        engine.enqueueCompletion([group] { group->completion(true); });
}

void View::performWithoutAnimation(const std::function<void()>& changes)
{
    auto& engine = AnimationEngine::shared();
    engine.pushActionsDisabled(true);
    if (changes)
        changes();
    engine.popActionsDisabled();
}

void View::willChangeAnimatableValue(std::string_view keyPath)
{
    auto* block = AnimationEngine::shared().currentBlock();
    if (!block)
        return;
    auto self = weak_from_this().lock();
    if (!self) // Still being constructed: constructors store values without animating.
        return;
    for (auto& change : block->changes) {
        if (change.keyPath == keyPath && change.view.lock() == self)
            return;
    }
    auto from = presentedValue(keyPath);
    if (from)
        block->changes.push_back({ self, std::string(keyPath), *from });
}

std::optional<AnimationValue> View::modelValue(std::string_view keyPath) const
{
    if (keyPath == "position")
        return m_center;
    if (keyPath == "bounds")
        return m_bounds;
    if (keyPath == "transform")
        return m_transform;
    if (keyPath == "opacity")
        return m_alpha;
    if (keyPath == "backgroundColor")
        return m_backgroundColor.value_or(gfx::Color::clear());
    if (keyPath == "animatedValue")
        return m_animatedValue;
    if (keyPath.starts_with("transform.scale"))
        return 1.0;
    if (keyPath.starts_with("transform.translation") || keyPath.starts_with("transform.rotation"))
        return 0.0;
    return std::nullopt;
}

void View::setAnimatedValue(double value)
{
    ORV_ASSERT_MAIN_THREAD();
    bool inBlock = AnimationEngine::shared().currentBlock() != nullptr;
    willChangeAnimatableValue("animatedValue");
    m_animatedValue = value;
    if (!inBlock && !m_presented.count("animatedValue"))
        displayAnimatedValue(value);
}

void View::addAnimation(std::shared_ptr<Animation> animation, std::string key)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!animation)
        return;
    auto& engine = AnimationEngine::shared();
    if (key.empty())
        key = "#" + std::to_string(m_nextAnimationKey++);
    else
        removeAnimation(key);
    m_animations.push_back({ key, animation, engine.now() + animation->beginTime(), false });
    engine.addView(*this);
    refreshPresentation(engine.now());
}

void View::removeAnimation(std::string_view key)
{
    auto it = std::find_if(m_animations.begin(), m_animations.end(), [&](auto& entry) { return entry.key == key; });
    if (it == m_animations.end())
        return;
    auto removed = *it;
    m_animations.erase(it);
    if (!removed.stopped && removed.animation->onStop)
        AnimationEngine::shared().enqueueCompletion([animation = removed.animation] { animation->onStop(false); });
    refreshPresentation(AnimationEngine::shared().now());
}

void View::removeAllAnimations()
{
    while (!m_animations.empty())
        removeAnimation(std::string(m_animations.back().key));
}

std::shared_ptr<Animation> View::animation(std::string_view key) const
{
    for (auto& entry : m_animations) {
        if (entry.key == key)
            return entry.animation;
    }
    return nullptr;
}

bool View::hasRunningAnimations(double now) const
{
    return std::any_of(m_animations.begin(), m_animations.end(),
        [&](auto& entry) { return now - entry.start < entry.animation->activeDuration(); });
}

std::vector<std::string> View::animationKeys() const
{
    std::vector<std::string> keys;
    for (auto& entry : m_animations)
        keys.push_back(entry.key);
    return keys;
}

void View::stepAnimations(double now, std::vector<std::function<void()>>& stops)
{
    for (auto it = m_animations.begin(); it != m_animations.end();) {
        bool ended = now - it->start >= it->animation->activeDuration();
        if (ended && !it->stopped) {
            it->stopped = true;
            if (it->animation->onStop)
                stops.push_back([animation = it->animation] { animation->onStop(true); });
        }
        if (ended && it->animation->isRemovedOnCompletion())
            it = m_animations.erase(it);
        else
            ++it;
    }
    refreshPresentation(now);
}

namespace {

// Presented values that move or fade a view without changing its pixels.
bool changesPlaceOnly(const PresentedValues& values)
{
    return std::all_of(values.begin(), values.end(), [](const auto& entry) {
        std::string_view key = entry.first;
        return key == "position" || key == "opacity" || key.starts_with("transform");
    });
}

}

void View::refreshPresentation(double now)
{
    bool wasPresentingValue = m_presentingAnimatedValue;
    bool placeBefore = changesPlaceOnly(m_presented);
    m_presented.clear();
    ModelLookup lookup = [this](std::string_view keyPath) { return modelValue(keyPath); };
    for (auto& entry : m_animations)
        entry.animation->evaluate(now - entry.start, lookup, m_presented);
    auto value = m_presented.find("animatedValue");
    m_presentingAnimatedValue = value != m_presented.end();
    if (m_presentingAnimatedValue)
        displayAnimatedValue(std::get<double>(value->second));
    else if (wasPresentingValue)
        displayAnimatedValue(m_animatedValue);
    markNeedsFrame(placeBefore && changesPlaceOnly(m_presented) ? Change::place : Change::look);
}

std::optional<AnimationValue> View::presentedValue(std::string_view keyPath) const
{
    if (auto it = m_presented.find(keyPath); it != m_presented.end())
        return it->second;
    return modelValue(keyPath);
}

double View::presentedNumber(std::string_view keyPath, double fallback) const
{
    if (auto it = m_presented.find(keyPath); it != m_presented.end()) {
        if (auto* number = std::get_if<double>(&it->second))
            return *number;
    }
    return fallback;
}

double View::presentedAlpha() const
{
    return presentedNumber("opacity", m_alpha);
}

gfx::Point View::presentedCenter() const
{
    if (auto it = m_presented.find("position"); it != m_presented.end()) {
        if (auto* point = std::get_if<gfx::Point>(&it->second))
            return *point;
    }
    return m_center;
}

gfx::Rect View::presentedBounds() const
{
    if (auto it = m_presented.find("bounds"); it != m_presented.end()) {
        if (auto* rect = std::get_if<gfx::Rect>(&it->second))
            return *rect;
    }
    return m_bounds;
}

gfx::AffineTransform View::presentedTransform() const
{
    gfx::AffineTransform base = m_transform;
    if (auto it = m_presented.find("transform"); it != m_presented.end()) {
        if (auto* transform = std::get_if<gfx::AffineTransform>(&it->second))
            base = *transform;
    }
    if (m_presented.empty())
        return base;
    double scale = presentedNumber("transform.scale", 1);
    double sx = presentedNumber("transform.scale.x", scale);
    double sy = presentedNumber("transform.scale.y", scale);
    double rotation = presentedNumber("transform.rotation.z", presentedNumber("transform.rotation", 0));
    double tx = presentedNumber("transform.translation.x", 0);
    double ty = presentedNumber("transform.translation.y", 0);
    if (sx == 1 && sy == 1 && rotation == 0 && tx == 0 && ty == 0)
        return base;
    return gfx::AffineTransform::scaling(sx, sy)
        .concatenated(gfx::AffineTransform::rotation(rotation))
        .concatenated(base)
        .concatenated(gfx::AffineTransform::translation(tx, ty));
}

std::optional<gfx::Color> View::presentedBackgroundColor() const
{
    if (auto it = m_presented.find("backgroundColor"); it != m_presented.end()) {
        if (auto* color = std::get_if<gfx::Color>(&it->second))
            return *color;
    }
    return m_backgroundColor;
}

gfx::AffineTransform View::presentedTransformToSuperview() const
{
    gfx::Rect bounds = presentedBounds();
    gfx::Point center = presentedCenter();
    auto toMiddle = gfx::AffineTransform::translation(-bounds.midX(), -bounds.midY());
    return toMiddle.concatenated(presentedTransform())
        .concatenated(gfx::AffineTransform::translation(center.x, center.y));
}

gfx::Rect View::presentedFrame() const
{
    gfx::Rect bounds = presentedBounds();
    return presentedTransformToSuperview().apply(bounds);
}

}
