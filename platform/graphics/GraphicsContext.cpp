// The graphics context on Cairo: saved state, shadows with our own blur, transparency layers and gradients.

#include "platform/graphics/GraphicsContext.h"

#include "platform/core/Assert.h"
#include "platform/core/DispatchQueue.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContextInternal.h"
#include "platform/graphics/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>

namespace gfx {

namespace {

struct GState {
    Color fill { Color::black() };
    Color stroke { Color::black() };
    std::vector<double> dash;
    double dashPhase { 0 };
    double alpha { 1 };
    BlendMode blend { BlendMode::normal };
    Shadow shadow;
    bool isLayer { false };
    // A transform with no inverse (a zero scale) is in force: Cairo refuses such a matrix, and nothing painted
    // through it could show, so painting stops until the state is restored.
    bool singular { false };
    // Captured at the begin of a layer, used when it ends.
    double layerAlpha { 1 };
    BlendMode layerBlend { BlendMode::normal };
    Shadow layerShadow;
};

cairo_operator_t cairoOperator(BlendMode mode)
{
    switch (mode) {
    case BlendMode::normal:
        return CAIRO_OPERATOR_OVER;
    case BlendMode::sourceOut:
        return CAIRO_OPERATOR_OUT;
    case BlendMode::sourceIn:
        return CAIRO_OPERATOR_IN;
    case BlendMode::sourceAtop:
        return CAIRO_OPERATOR_ATOP;
    case BlendMode::destinationOut:
        return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::destinationOver:
        return CAIRO_OPERATOR_DEST_OVER;
    case BlendMode::copy:
        return CAIRO_OPERATOR_SOURCE;
    case BlendMode::clear:
        return CAIRO_OPERATOR_CLEAR;
    case BlendMode::multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::screen:
        return CAIRO_OPERATOR_SCREEN;
    }
    return CAIRO_OPERATOR_OVER;
}

std::vector<GraphicsContext*>& contextStack()
{
    thread_local std::vector<GraphicsContext*> stack;
    return stack;
}

void setSource(cairo_t* cr, const Color& c, double alpha)
{
    cairo_set_source_rgba(cr, c.red(), c.green(), c.blue(), c.alpha() * alpha);
}

cairo_pattern_t* makeGradient(cairo_pattern_t* pattern, const std::vector<GradientStop>& stops, double alpha)
{
    for (auto& s : stops)
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(s.location, 0.0, 1.0), s.color.red(), s.color.green(),
            s.color.blue(), s.color.alpha() * alpha);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    return pattern;
}

}

struct GraphicsContext::Impl {
    cairo_t* cr { nullptr };
    double baseScale { 1 };
    bool coarseImages { false };
    std::vector<GState> states { GState {} };
    std::vector<RecordedOperation>* recorder { nullptr };

    ~Impl()
    {
        if (cr)
            cairo_destroy(cr);
    }
    GState& state() { return states.back(); }
};

GraphicsContext::GraphicsContext(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

GraphicsContext::~GraphicsContext()
{
    auto& stack = contextStack();
    ORV_ASSERT(std::find(stack.begin(), stack.end(), this) == stack.end(), "graphics context destroyed while current");
}

std::unique_ptr<GraphicsContext> GraphicsContextAccess::create(cairo_surface_t* target, double baseScale)
{
    auto impl = std::make_unique<GraphicsContext::Impl>();
    impl->cr = cairo_create(target);
    impl->baseScale = baseScale;
    cairo_scale(impl->cr, baseScale, baseScale);
    cairo_set_line_width(impl->cr, 1);
    cairo_set_miter_limit(impl->cr, 10);
    return std::unique_ptr<GraphicsContext>(new GraphicsContext(std::move(impl)));
}

std::unique_ptr<GraphicsContext> GraphicsContext::forPixels(
    std::uint8_t* pixels, int width, int height, int stride, double scale)
{
    CairoSurfacePtr surface(cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride));
    return GraphicsContextAccess::create(surface.get(), scale);
}

cairo_t* GraphicsContextAccess::cairo(GraphicsContext& context)
{
    return context.m_impl->cr;
}

GraphicsContext* GraphicsContext::current()
{
    auto& stack = contextStack();
    return stack.empty() ? nullptr : stack.back();
}

void GraphicsContext::push(GraphicsContext& context)
{
    contextStack().push_back(&context);
}

void GraphicsContext::pop()
{
    auto& stack = contextStack();
    ORV_ASSERT(!stack.empty(), "popping an empty context stack");
    stack.pop_back();
}

double GraphicsContext::baseScale() const
{
    return m_impl->baseScale;
}

bool GraphicsContext::samplesImagesCoarsely() const
{
    return m_impl->coarseImages;
}

void GraphicsContext::setSamplesImagesCoarsely(bool coarse)
{
    m_impl->coarseImages = coarse;
}

void GraphicsContext::saveState()
{
    cairo_save(m_impl->cr);
    GState copy = m_impl->state();
    copy.isLayer = false;
    m_impl->states.push_back(std::move(copy));
}

void GraphicsContext::restoreState()
{
    if (m_impl->states.size() <= 1)
        return; // Unbalanced restore: ignored, as the platform does.
    ORV_ASSERT(!m_impl->state().isLayer, "restoreState() inside an open transparency layer");
    cairo_restore(m_impl->cr);
    m_impl->states.pop_back();
}

int GraphicsContext::stateDepth() const
{
    return static_cast<int>(m_impl->states.size()) - 1;
}

void GraphicsContext::translate(double dx, double dy)
{
    if (std::isfinite(dx) && std::isfinite(dy))
        cairo_translate(m_impl->cr, dx, dy);
}
void GraphicsContext::scale(double sx, double sy)
{
    if (sx == 0 || sy == 0 || !std::isfinite(sx) || !std::isfinite(sy)) {
        m_impl->state().singular = true;
        return;
    }
    cairo_scale(m_impl->cr, sx, sy);
}
void GraphicsContext::rotate(double radians)
{
    if (std::isfinite(radians))
        cairo_rotate(m_impl->cr, radians);
}

void GraphicsContext::concatenate(const AffineTransform& t)
{
    cairo_matrix_t m { t.a, t.b, t.c, t.d, t.tx, t.ty };
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) {
        m_impl->state().singular = true;
        return;
    }
    cairo_matrix_t forward { t.a, t.b, t.c, t.d, t.tx, t.ty };
    cairo_transform(m_impl->cr, &forward);
}

AffineTransform GraphicsContext::ctm() const
{
    cairo_matrix_t m;
    cairo_get_matrix(m_impl->cr, &m);
    double s = m_impl->baseScale;
    return { m.xx / s, m.yx / s, m.xy / s, m.yy / s, m.x0 / s, m.y0 / s };
}

void GraphicsContext::clipToRect(const Rect& r)
{
    cairo_new_path(m_impl->cr);
    cairo_rectangle(m_impl->cr, r.minX(), r.minY(), r.width(), r.height());
    cairo_set_fill_rule(m_impl->cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(m_impl->cr);
}

void GraphicsContext::clipToBaseRect(const Rect& r)
{
    cairo_matrix_t saved;
    cairo_get_matrix(m_impl->cr, &saved);
    cairo_identity_matrix(m_impl->cr);
    cairo_scale(m_impl->cr, m_impl->baseScale, m_impl->baseScale);
    clipToRect(r);
    cairo_set_matrix(m_impl->cr, &saved);
}

void GraphicsContext::clipToPath(const BezierPath& path)
{
    cairo_new_path(m_impl->cr);
    GraphicsContextAccess::appendPath(m_impl->cr, path);
    cairo_set_fill_rule(m_impl->cr, path.usesEvenOddFillRule() ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(m_impl->cr);
}

Rect GraphicsContext::clipBoundingBox() const
{
    double x0, y0, x1, y1;
    cairo_clip_extents(m_impl->cr, &x0, &y0, &x1, &y1);
    return { x0, y0, x1 - x0, y1 - y0 };
}

void GraphicsContext::setFillColor(const Color& c)
{
    m_impl->state().fill = c;
}
void GraphicsContext::setStrokeColor(const Color& c)
{
    m_impl->state().stroke = c;
}
Color GraphicsContext::fillColor() const
{
    return m_impl->state().fill;
}
Color GraphicsContext::strokeColor() const
{
    return m_impl->state().stroke;
}

void GraphicsContext::setLineDash(double phase, std::vector<double> lengths)
{
    m_impl->state().dash = std::move(lengths);
    m_impl->state().dashPhase = phase;
}
const std::vector<double>& GraphicsContext::lineDash() const
{
    return m_impl->state().dash;
}

void GraphicsContext::setAlpha(double a)
{
    m_impl->state().alpha = std::clamp(a, 0.0, 1.0);
}
double GraphicsContext::alpha() const
{
    return m_impl->state().alpha;
}
void GraphicsContext::setBlendMode(BlendMode mode)
{
    m_impl->state().blend = mode;
}
BlendMode GraphicsContext::blendMode() const
{
    return m_impl->state().blend;
}

void GraphicsContext::setShadow(Point offset, double blur)
{
    setShadow(offset, blur, Color::black().withAlpha(1.0 / 3));
}

void GraphicsContext::setShadow(Point offset, double blur, std::optional<Color> color)
{
    // A shadow of no offset and no blur is how drawings switch the shadow off.
    if (offset == Point {} && blur == 0)
        color.reset();
    m_impl->state().shadow = { offset, std::max(0.0, blur), color };
}

const Shadow& GraphicsContext::shadow() const
{
    return m_impl->state().shadow;
}

namespace {

// Paints the shadow of what `paint` draws, into `cr` under the current state.
void paintShadow(cairo_t* cr, double baseScale, const Shadow& shadow, double alpha, BlendMode blend,
    const std::function<void(cairo_t*)>& paint)
{
    double sigma = shadow.blur * baseScale / 2;
    double pad = std::ceil(3 * sigma) + 2;
    double dx = shadow.offset.x * baseScale, dy = shadow.offset.y * baseScale;

    // The device area that can show: the clip, widened by the blur and the offset so shapes just outside it cast in.
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    double xs[] = { x0, x1, x0, x1 }, ys[] = { y0, y0, y1, y1 };
    double dx0 = 1e300, dy0 = 1e300, dx1 = -1e300, dy1 = -1e300;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(cr, &xs[i], &ys[i]);
        dx0 = std::min(dx0, xs[i]);
        dy0 = std::min(dy0, ys[i]);
        dx1 = std::max(dx1, xs[i]);
        dy1 = std::max(dy1, ys[i]);
    }
    constexpr double limit = 8192;
    dx0 = std::floor(std::max(dx0 - pad - std::fabs(dx), -limit));
    dy0 = std::floor(std::max(dy0 - pad - std::fabs(dy), -limit));
    dx1 = std::ceil(std::min(dx1 + pad + std::fabs(dx), limit));
    dy1 = std::ceil(std::min(dy1 + pad + std::fabs(dy), limit));
    int w = static_cast<int>(dx1 - dx0), h = static_cast<int>(dy1 - dy0);
    if (w <= 0 || h <= 0)
        return;

    CairoSurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h));
    cairo_t* mc = cairo_create(mask.get());
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_translate(mc, -dx0, -dy0);
    cairo_transform(mc, &m);
    cairo_set_source_rgba(mc, 0, 0, 0, 1);
    paint(mc);
    cairo_destroy(mc);
    cairo_surface_flush(mask.get());
    if (sigma > 0) {
        // Blur only around what was drawn: the clip can be the whole window while the shape is a small button.
        auto ink = inkBounds(mask.get());
        if (!ink)
            return;
        blurAlphaSurface(mask.get(), sigma, *ink);
    }
    cairo_surface_mark_dirty(mask.get());

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, cairoOperator(blend));
    setSource(cr, *shadow.color, alpha);
    cairo_mask_surface(cr, mask.get(), dx0 + dx, dy0 + dy);
    cairo_restore(cr);
}

}

void GraphicsContextAccess::paintWithState(GraphicsContext& context, const std::function<void(cairo_t*)>& paint)
{
    auto& impl = *context.m_impl;
    auto& st = impl.state();
    cairo_t* cr = impl.cr;
    if (st.singular)
        return;
    if (st.shadow.isVisible())
        paintShadow(cr, impl.baseScale, st.shadow, st.alpha, st.blend, paint);
    cairo_save(cr);
    cairo_set_operator(cr, cairoOperator(st.blend));
    paint(cr);
    cairo_restore(cr);
}

void GraphicsContextAccess::appendPath(cairo_t* cr, const BezierPath& path)
{
    for (auto& e : path.elements()) {
        switch (e.kind) {
        case PathElement::Kind::moveTo:
            cairo_move_to(cr, e.point.x, e.point.y);
            break;
        case PathElement::Kind::lineTo:
            cairo_line_to(cr, e.point.x, e.point.y);
            break;
        case PathElement::Kind::curveTo:
            cairo_curve_to(cr, e.control1.x, e.control1.y, e.control2.x, e.control2.y, e.point.x, e.point.y);
            break;
        case PathElement::Kind::close:
            cairo_close_path(cr);
            break;
        }
    }
}

bool GraphicsContextAccess::pathContains(const BezierPath& path, Point p)
{
    thread_local CairoSurfacePtr scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    cairo_t* cr = cairo_create(scratch.get());
    appendPath(cr, path);
    cairo_set_fill_rule(cr, path.usesEvenOddFillRule() ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    bool inside = cairo_in_fill(cr, p.x, p.y);
    cairo_destroy(cr);
    return inside;
}

void GraphicsContext::beginTransparencyLayer()
{
    GState inner = m_impl->state();
    inner.isLayer = true;
    inner.layerAlpha = inner.alpha;
    inner.layerBlend = inner.blend;
    inner.layerShadow = inner.shadow;
    inner.alpha = 1;
    inner.blend = BlendMode::normal;
    inner.shadow = {};
    m_impl->states.push_back(std::move(inner));
    cairo_push_group(m_impl->cr);
}

void GraphicsContext::endTransparencyLayer()
{
    if (m_impl->states.size() <= 1 || !m_impl->state().isLayer)
        return;
    GState layer = m_impl->state();
    m_impl->states.pop_back();
    cairo_t* cr = m_impl->cr;
    cairo_pattern_t* content = cairo_pop_group(cr);
    auto paint = [&](cairo_t* target) {
        cairo_set_source(target, content);
        cairo_paint(target);
    };
    if (layer.layerShadow.isVisible())
        paintShadow(cr, m_impl->baseScale, layer.layerShadow, layer.layerAlpha, layer.layerBlend,
            [&](cairo_t* mc) { cairo_mask(mc, content); });
    cairo_save(cr);
    cairo_set_operator(cr, cairoOperator(layer.layerBlend));
    cairo_set_source(cr, content);
    cairo_paint_with_alpha(cr, layer.layerAlpha);
    cairo_restore(cr);
    (void)paint;
    cairo_pattern_destroy(content);
}

void GraphicsContext::setRecorder(std::vector<RecordedOperation>* recorder)
{
    m_impl->recorder = recorder;
}

void GraphicsContext::record(RecordedOperation::Kind kind, const BezierPath& path, const Color& color)
{
    if (!m_impl->recorder)
        return;
    BezierPath inBase = path;
    inBase.apply(ctm());
    m_impl->recorder->push_back({ kind, std::move(inBase), color, alpha(), shadow().isVisible() });
}

void GraphicsContext::fillPath(const BezierPath& path)
{
    record(RecordedOperation::Kind::fill, path, m_impl->state().fill);
    auto& st = m_impl->state();
    Color color = st.fill;
    double alpha = st.alpha;
    GraphicsContextAccess::paintWithState(*this, [&](cairo_t* cr) {
        // The shadow pass has set its own opaque source; keep it.
        if (cr == m_impl->cr)
            setSource(cr, color, alpha);
        cairo_new_path(cr);
        GraphicsContextAccess::appendPath(cr, path);
        cairo_set_fill_rule(cr, path.usesEvenOddFillRule() ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        cairo_fill(cr);
    });
}

void GraphicsContext::strokePath(const BezierPath& path)
{
    record(RecordedOperation::Kind::stroke, path, m_impl->state().stroke);
    paintStroke(path);
}

void GraphicsContext::paintStroke(const BezierPath& path)
{
    auto& st = m_impl->state();
    Color color = st.stroke;
    double alpha = st.alpha;
    const auto& dash = path.lineDash().empty() ? st.dash : path.lineDash();
    double phase = path.lineDash().empty() ? st.dashPhase : path.lineDashPhase();
    GraphicsContextAccess::paintWithState(*this, [&](cairo_t* cr) {
        if (cr == m_impl->cr)
            setSource(cr, color, alpha);
        cairo_new_path(cr);
        GraphicsContextAccess::appendPath(cr, path);
        cairo_set_line_width(cr, path.lineWidth());
        cairo_set_line_cap(cr,
            path.lineCap() == LineCap::round        ? CAIRO_LINE_CAP_ROUND
                : path.lineCap() == LineCap::square ? CAIRO_LINE_CAP_SQUARE
                                                    : CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr,
            path.lineJoin() == LineJoin::round       ? CAIRO_LINE_JOIN_ROUND
                : path.lineJoin() == LineJoin::bevel ? CAIRO_LINE_JOIN_BEVEL
                                                     : CAIRO_LINE_JOIN_MITER);
        cairo_set_miter_limit(cr, path.miterLimit());
        bool dashUsable = std::any_of(dash.begin(), dash.end(), [](double d) { return d > 0; })
            && std::all_of(dash.begin(), dash.end(), [](double d) { return d >= 0; });
        cairo_set_dash(cr, dashUsable ? dash.data() : nullptr, dashUsable ? static_cast<int>(dash.size()) : 0, phase);
        cairo_stroke(cr);
    });
}

namespace {

// The clip's rectangles in whole device pixels, less the given offset; none where the clip is not a list of
// rectangles or one of them does not lie on whole pixels. The transform must not turn.
std::optional<std::vector<PixelRegion>> clipInWholePixels(cairo_t* cr, double offsetX, double offsetY)
{
    auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    std::optional<std::vector<PixelRegion>> regions;
    if (clip->status == CAIRO_STATUS_SUCCESS)
        regions.emplace();
    for (int i = 0; regions && i < clip->num_rectangles; ++i) {
        const auto& r = clip->rectangles[i];
        double ax = r.x, ay = r.y, bx = r.x + r.width, by = r.y + r.height;
        cairo_user_to_device(cr, &ax, &ay);
        cairo_user_to_device(cr, &bx, &by);
        ax -= offsetX, bx -= offsetX, ay -= offsetY, by -= offsetY;
        if (!whole(ax) || !whole(ay) || !whole(bx) || !whole(by)) {
            regions.reset();
            break;
        }
        const int x0 = int(std::lround(std::min(ax, bx))), y0 = int(std::lround(std::min(ay, by)));
        const int x1 = int(std::lround(std::max(ax, bx))), y1 = int(std::lround(std::max(ay, by)));
        regions->push_back({ x0, y0, x1 - x0, y1 - y0 });
    }
    cairo_rectangle_list_destroy(clip);
    return regions;
}

// The strips of whole device pixels a rectangle's stroke touches, side by side: the top and bottom rows across the
// whole width, then the left and right columns between them. `outer` and `inner` are the line's edges in device
// space. Cairo places the edges on its own 1/256 pixel grid, the line's half width rounded apart from the corners:
// the strips reach a little past the edges each way so that no pixel the line touches is left out, and a pixel one
// holds that the line misses is painted with no coverage, as the single stroke paints it. None where no pixel inside
// is clear of the line: the single stroke is no wider then.
std::optional<std::array<PixelRegion, 4>> strokeStrips(const Rect& outer, const Rect& inner)
{
    constexpr double reach = 1.0 / 32;
    constexpr double limit = 1 << 22;
    double x0 = std::floor(outer.minX() - reach), y0 = std::floor(outer.minY() - reach);
    double x1 = std::ceil(outer.maxX() + reach), y1 = std::ceil(outer.maxY() + reach);
    double ix0 = std::ceil(inner.minX() + reach), iy0 = std::ceil(inner.minY() + reach);
    double ix1 = std::floor(inner.maxX() - reach), iy1 = std::floor(inner.maxY() - reach);
    bool finite = std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
    if (!finite || x0 < -limit || y0 < -limit || x1 > limit || y1 > limit || !(ix0 < ix1) || !(iy0 < iy1) || ix0 < x0
        || iy0 < y0 || ix1 > x1 || iy1 > y1)
        return std::nullopt;
    auto region = [](double left, double top, double right, double bottom) {
        return PixelRegion { int(left), int(top), int(right - left), int(bottom - top) };
    };
    return std::array { region(x0, y0, x1, iy0), region(x0, iy1, x1, y1), region(x0, iy0, ix0, iy1),
        region(ix1, iy0, x1, iy1) };
}

// The pieces of whole device pixels to paint a rectangle's stroke in, one at a time; none where the single stroke is
// to be painted.
std::optional<std::vector<PixelRegion>> strokePieces(cairo_t* cr, const GState& st, const Rect& rect, double lineWidth)
{
    // Pieces only where painting one part of the line leaves the rest as it is and does not depend on where the
    // rest lies: the plain blend (others change what lies outside the line within the clip), no shadow (it is
    // blurred across the pieces' edges), no dash, and the pixels of a bitmap on the device's whole pixels.
    cairo_surface_t* target = cairo_get_group_target(cr);
    double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    bool dashed = std::any_of(st.dash.begin(), st.dash.end(), [](double d) { return d > 0; });
    if (st.singular || st.blend != BlendMode::normal || st.shadow.isVisible() || dashed || m.xy != 0 || m.yx != 0
        || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE || scaleX != 1 || scaleY != 1
        || offsetX != std::floor(offsetX) || offsetY != std::floor(offsetY) || !(lineWidth > 0) || rect.isNull())
        return std::nullopt;
    Rect inner = rect.insetBy(lineWidth / 2, lineWidth / 2);
    if (inner.isNull())
        return std::nullopt;
    auto toDevice = [&](const Rect& r) {
        double ax = r.minX(), ay = r.minY(), bx = r.maxX(), by = r.maxY();
        cairo_user_to_device(cr, &ax, &ay);
        cairo_user_to_device(cr, &bx, &by);
        return Rect { std::min(ax, bx), std::min(ay, by), std::fabs(bx - ax), std::fabs(by - ay) };
    };
    auto strips = strokeStrips(toDevice(rect.insetBy(-lineWidth / 2, -lineWidth / 2)), toDevice(inner));
    if (!strips)
        return std::nullopt;
    // Each piece lies within one rectangle of the clip: Cairo paints a stroke through a clip of several rectangles
    // with a mask over its whole extent, rounded a little differently, and through one rectangle as it paints it
    // unclipped. A clip that is not whole pixels leaves the single stroke.
    auto clip = clipInWholePixels(cr, 0, 0);
    if (!clip)
        return std::nullopt;
    std::vector<PixelRegion> pieces;
    for (const auto& area : *clip) {
        for (const auto& strip : *strips) {
            int left = std::max(area.x, strip.x), top = std::max(area.y, strip.y);
            int right = std::min(area.x + area.width, strip.x + strip.width);
            int bottom = std::min(area.y + area.height, strip.y + strip.height);
            if (right > left && bottom > top)
                pieces.push_back({ left, top, right - left, bottom - top });
        }
    }
    // Past a few pieces, stroking the outline again for each costs more than the single stroke's mask.
    constexpr std::size_t mostPieces = 16;
    if (pieces.size() > mostPieces)
        return std::nullopt;
    return pieces;
}

}

void GraphicsContext::strokeRect(const Rect& rect, double lineWidth)
{
    BezierPath path = BezierPath::rect(rect);
    path.setLineWidth(lineWidth);
    auto pieces = strokePieces(m_impl->cr, m_impl->state(), rect, lineWidth);
    if (!pieces) {
        strokePath(path);
        return;
    }
    record(RecordedOperation::Kind::stroke, path, m_impl->state().stroke);
    cairo_t* cr = m_impl->cr;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    for (const auto& piece : *pieces) {
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, piece.x, piece.y, piece.width, piece.height);
        cairo_clip(cr);
        cairo_set_matrix(cr, &m);
        paintStroke(path);
        cairo_restore(cr);
    }
}

void GraphicsContext::fillRect(const Rect& r)
{
    fillPath(BezierPath::rect(r));
}

void GraphicsContext::clearRect(const Rect& r)
{
    if (m_impl->state().singular)
        return;
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, r.minX(), r.minY(), r.width(), r.height());
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

void paintGradient(GraphicsContext& context, cairo_t* main, cairo_pattern_t* pattern, unsigned options)
{
    (void)options;
    GraphicsContextAccess::paintWithState(context, [&](cairo_t* cr) {
        if (cr == main)
            cairo_set_source(cr, pattern);
        cairo_paint(cr);
    });
    cairo_pattern_destroy(pattern);
}

}

void GraphicsContext::drawLinearGradient(
    const std::vector<GradientStop>& stops, Point start, Point end, unsigned options)
{
    if (stops.empty())
        return;
    record(RecordedOperation::Kind::gradient, BezierPath::rect(clipBoundingBox()), stops.front().color);
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    // Without the extend options the gradient stops at the lines through its ends, perpendicular to its axis.
    double vx = end.x - start.x, vy = end.y - start.y;
    double len = std::hypot(vx, vy);
    if (len > 0 && (options & (gradientDrawsBeforeStart | gradientDrawsAfterEnd)) != 3) {
        double ux = vx / len, uy = vy / len, big = 1e6;
        double before = (options & gradientDrawsBeforeStart) ? big : 0;
        double after = (options & gradientDrawsAfterEnd) ? big : 0;
        Point a { start.x - ux * before, start.y - uy * before };
        Point b { end.x + ux * after, end.y + uy * after };
        cairo_new_path(cr);
        cairo_move_to(cr, a.x - uy * big, a.y + ux * big);
        cairo_line_to(cr, b.x - uy * big, b.y + ux * big);
        cairo_line_to(cr, b.x + uy * big, b.y - ux * big);
        cairo_line_to(cr, a.x + uy * big, a.y - ux * big);
        cairo_close_path(cr);
        cairo_clip(cr);
    }
    auto* pattern = makeGradient(cairo_pattern_create_linear(start.x, start.y, end.x, end.y), stops, alpha());
    paintGradient(*this, cr, pattern, options);
    cairo_restore(cr);
}

void GraphicsContext::drawRadialGradient(const std::vector<GradientStop>& stops, Point startCenter, double startRadius,
    Point endCenter, double endRadius, unsigned options)
{
    if (stops.empty())
        return;
    cairo_t* cr = m_impl->cr;
    cairo_save(cr);
    if (!(options & gradientDrawsAfterEnd)) {
        cairo_new_path(cr);
        cairo_arc(cr, endCenter.x, endCenter.y, std::max(endRadius, startRadius), 0, 2 * M_PI);
        cairo_clip(cr);
    }
    auto* pattern = makeGradient(
        cairo_pattern_create_radial(startCenter.x, startCenter.y, startRadius, endCenter.x, endCenter.y, endRadius),
        stops, alpha());
    if (!(options & gradientDrawsBeforeStart) && startRadius > 0) {
        // Inside the start circle nothing is painted.
        cairo_new_path(cr);
        cairo_rectangle(cr, -1e6, -1e6, 2e6, 2e6);
        cairo_arc_negative(cr, startCenter.x, startCenter.y, startRadius, 2 * M_PI, 0);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
    }
    paintGradient(*this, cr, pattern, options);
    cairo_restore(cr);
}

namespace {

// Whether every pixel on the outermost rows and columns of a picture is fully transparent.
bool hasClearBorder(cairo_surface_t* surface)
{
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return false;
    cairo_surface_flush(surface);
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || w < 1 || h < 1)
        return false;
    auto clear = [&](int x, int y) {
        std::uint32_t pixel;
        std::memcpy(&pixel, data + std::ptrdiff_t(y) * stride + std::ptrdiff_t(x) * 4, 4);
        return (pixel >> 24) == 0;
    };
    for (int x = 0; x < w; ++x)
        if (!clear(x, 0) || !clear(x, h - 1))
            return false;
    for (int y = 1; y + 1 < h; ++y)
        if (!clear(0, y) || !clear(w - 1, y))
            return false;
    return true;
}

}

void GraphicsContext::drawImage(const Image& image, const Rect& rect)
{
    if (image.isNull() || rect.isEmpty())
        return;
    // A PDF page keeps the picture at print resolution, as JPEG where it is opaque, not the whole bitmap losslessly.
    if (cairo_surface_get_type(cairo_get_target(m_impl->cr)) == CAIRO_SURFACE_TYPE_PDF && !image.hasPrintEncoding()) {
        double wx = rect.width(), wy = 0, hx = 0, hy = rect.height();
        cairo_user_to_device_distance(m_impl->cr, &wx, &wy);
        cairo_user_to_device_distance(m_impl->cr, &hx, &hy);
        Image printed = image.forPrint({ std::hypot(wx, wy), std::hypot(hx, hy) });
        if (!printed.isNull() && (printed.hasPrintEncoding() || printed.pixelWidth() < image.pixelWidth())) {
            drawImage(printed, rect);
            return;
        }
    }
    record(RecordedOperation::Kind::image, BezierPath::rect(rect), Color::white());
    // Painted over the page, with no shadow to cast, a picture with its JPEG encoding is embedded as those bytes.
    const auto& state = m_impl->state();
    bool embeds = cairo_surface_get_type(cairo_get_target(m_impl->cr)) == CAIRO_SURFACE_TYPE_PDF
        && state.blend == BlendMode::normal && !state.shadow.isVisible();
    cairo_surface_t* surface = embeds ? ImageAccess::embeddedSurface(image) : ImageAccess::surface(image);
    double pw = cairo_image_surface_get_width(surface), ph = cairo_image_surface_get_height(surface);
    double alpha = m_impl->state().alpha;
    // The orientation maps the stored pixels onto the upright picture.
    bool swaps = false;
    AffineTransform orient;
    switch (image.orientation()) {
    case ImageOrientation::up:
        break;
    case ImageOrientation::down:
        orient = { -1, 0, 0, -1, pw, ph };
        break;
    case ImageOrientation::left:
        orient = { 0, -1, 1, 0, 0, pw };
        swaps = true;
        break;
    case ImageOrientation::right:
        orient = { 0, 1, -1, 0, ph, 0 };
        swaps = true;
        break;
    case ImageOrientation::upMirrored:
        orient = { -1, 0, 0, 1, pw, 0 };
        break;
    case ImageOrientation::downMirrored:
        orient = { 1, 0, 0, -1, 0, ph };
        break;
    case ImageOrientation::leftMirrored:
        orient = { 0, 1, 1, 0, 0, 0 };
        swaps = true;
        break;
    case ImageOrientation::rightMirrored:
        orient = { 0, -1, -1, 0, ph, pw };
        swaps = true;
        break;
    }
    double uw = swaps ? ph : pw, uh = swaps ? pw : ph;
    GraphicsContextAccess::paintWithState(*this, [&](cairo_t* cr) {
        cairo_save(cr);
        bool onPaper = cairo_surface_get_type(cairo_get_target(cr)) == CAIRO_SURFACE_TYPE_PDF;
        cairo_matrix_t placed;
        cairo_get_matrix(cr, &placed);
        // Turned or slanted, a picture whose outermost pixels are all clear leaves no edge for the clip to shape:
        // its samples beyond the edge are clear padded or not. It is then composited once over the box it covers,
        // the same pixels without the clipped outline's spans (the back-arrow field draws two hundred of these).
        bool unclipped = !onPaper && (placed.xy != 0 || placed.yx != 0) && hasClearBorder(surface);
        if (!unclipped) {
            cairo_rectangle(cr, rect.minX(), rect.minY(), rect.width(), rect.height());
            cairo_clip(cr);
        }
        cairo_translate(cr, rect.minX(), rect.minY());
        cairo_scale(cr, rect.width() / uw, rect.height() / uh);
        cairo_matrix_t m { orient.a, orient.b, orient.c, orient.d, orient.tx, orient.ty };
        cairo_transform(cr, &m);
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
        cairo_pattern_set_filter(pattern, m_impl->coarseImages ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
        // Padding keeps scaled edges from fading on screens; a PDF viewer scales the picture itself, and a padded
        // picture would lose its JPEG encoding there.
        cairo_pattern_set_extend(pattern, onPaper || unclipped ? CAIRO_EXTEND_NONE : CAIRO_EXTEND_PAD);
        cairo_set_source(cr, pattern);
        if (!unclipped) {
            cairo_rectangle(cr, 0, 0, pw, ph);
            cairo_clip(cr);
        }
        cairo_paint_with_alpha(cr, alpha);
        cairo_pattern_destroy(pattern);
        cairo_restore(cr);
    });
}

void GraphicsContext::drawImageOnPixels(const Image& image, Point origin)
{
    if (image.isNull())
        return;
    Rect rect { origin, image.size() };
    cairo_t* cr = m_impl->cr;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const double pw = image.pixelWidth(), ph = image.pixelHeight(), scale = image.scale();
    bool onPixels = image.orientation() == ImageOrientation::up && m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0
        && cairo_surface_get_type(cairo_get_group_target(cr)) == CAIRO_SURFACE_TYPE_IMAGE
        && std::fabs(m.xx / scale - 1) * pw < 0.5 && std::fabs(m.yy / scale - 1) * ph < 0.5;
    if (onPixels) {
        // A rectangle of exactly the image's pixels from a whole pixel: Cairo then copies them, unfiltered.
        double x = std::round(m.xx * origin.x + m.x0), y = std::round(m.yy * origin.y + m.y0);
        rect = { (x - m.x0) / m.xx, (y - m.y0) / m.yy, pw / m.xx, ph / m.yy };
    }
    drawImage(image, rect);
}

bool GraphicsContext::paintPixels(
    const Rect& rect, int pixelWidth, int pixelHeight, const std::function<bool(const PixelArea&)>& paint)
{
    cairo_t* cr = m_impl->cr;
    const GState& state = m_impl->state();
    cairo_surface_t* target = cairo_get_target(cr);
    if (state.singular || state.alpha < 1 || state.shadow.isVisible() || cairo_get_group_target(cr) != target
        || cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return false;
    auto format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        return false;
    // Whole pixels of the bitmap, placed without a turn.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0)
        return false;
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    auto toDevice = [&](double x, double y) {
        cairo_user_to_device(cr, &x, &y);
        return Point { x - offsetX, y - offsetY };
    };
    auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
    Point from = toDevice(rect.minX(), rect.minY()), to = toDevice(rect.maxX(), rect.maxY());
    if (!whole(from.x) || !whole(from.y) || !whole(to.x) || !whole(to.y))
        return false;
    const int left = int(std::lround(from.x)), top = int(std::lround(from.y));
    const int surfaceWidth = cairo_image_surface_get_width(target);
    const int surfaceHeight = cairo_image_surface_get_height(target);
    if (int(std::lround(to.x)) - left != pixelWidth || int(std::lround(to.y)) - top != pixelHeight)
        return false;
    // The parts the clip leaves, on whole pixels within the bitmap.
    auto clip = clipInWholePixels(cr, offsetX, offsetY);
    if (!clip)
        return false;
    std::vector<PixelRegion> parts;
    for (const auto& area : *clip) {
        int x0 = std::max({ left, 0, area.x }), y0 = std::max({ top, 0, area.y });
        int x1 = std::min({ left + pixelWidth, surfaceWidth, area.x + area.width });
        int y1 = std::min({ top + pixelHeight, surfaceHeight, area.y + area.height });
        if (x1 > x0 && y1 > y0)
            parts.push_back({ x0, y0, x1 - x0, y1 - y0 });
    }
    cairo_surface_flush(target);
    const int stride = cairo_image_surface_get_stride(target);
    std::uint8_t* data = cairo_image_surface_get_data(target);
    bool painted = true;
    for (const auto& part : parts) {
        painted = painted
            && paint({ data + std::ptrdiff_t(part.y) * stride + std::ptrdiff_t(part.x) * 4, stride, part.x - left,
                part.y - top, part.width, part.height });
        cairo_surface_mark_dirty_rectangle(target, part.x, part.y, part.width, part.height);
    }
    if (painted)
        record(RecordedOperation::Kind::image, BezierPath::rect(rect), Color::white());
    return painted;
}

std::optional<PixelRegion> inkBounds(cairo_surface_t* surface)
{
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The first inked byte of a row from the left, or `end` when there is none before it; eight bytes a step.
    auto firstInk = [](const unsigned char* row, int from, int end) {
        int x = from;
        for (; x + 8 <= end; x += 8) {
            std::uint64_t word;
            std::memcpy(&word, row + x, sizeof word);
            if (word)
                break;
        }
        while (x < end && row[x] == 0)
            ++x;
        return x;
    };
    // The last inked byte of a row at or after `from`, or `from - 1` when there is none.
    auto lastInk = [](const unsigned char* row, int from, int end) {
        int x = end;
        for (; x - 8 >= from; x -= 8) {
            std::uint64_t word;
            std::memcpy(&word, row + x - 8, sizeof word);
            if (word)
                break;
        }
        while (x > from && row[x - 1] == 0)
            --x;
        return x - 1;
    };
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + size_t(y) * size_t(stride);
        // Only the bytes outside the ink found so far can widen it.
        int left = firstInk(row, 0, std::min(x0, w));
        bool inked = left < std::min(x0, w);
        if (inked)
            x0 = left;
        int from = std::max(x1 + 1, 0);
        int right = lastInk(row, from, w);
        if (right >= from) {
            x1 = right;
            inked = true;
        }
        if (!inked && x1 >= x0) {
            // Nothing outside the span: the row is inked only if something lies within it.
            inked = firstInk(row, x0, x1 + 1) <= x1;
        }
        if (inked) {
            y0 = std::min(y0, y);
            y1 = y;
        }
    }
    if (x1 < 0)
        return std::nullopt;
    return PixelRegion { x0, y0, x1 - x0 + 1, y1 - y0 + 1 };
}

void blurAlphaSurface(cairo_surface_t* surface, double sigma)
{
    blurAlphaSurface(surface, sigma,
        PixelRegion { 0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface) });
}

void blurAlphaSurface(cairo_surface_t* surface, double sigma, PixelRegion ink)
{
    int radius = std::max(1, static_cast<int>(std::ceil(3 * sigma)));
    int surfaceWidth = cairo_image_surface_get_width(surface);
    int surfaceHeight = cairo_image_surface_get_height(surface);
    // Outside the ink everything is clear, so the blur reaches only `radius` beyond it.
    int left = std::max(0, ink.x - radius), top = std::max(0, ink.y - radius);
    int right = std::min(surfaceWidth, ink.x + ink.width + radius);
    int bottom = std::min(surfaceHeight, ink.y + ink.height + radius);
    int w = right - left;
    int h = bottom - top;
    if (w <= 0 || h <= 0)
        return;
    int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface) + top * stride + left;
    int taps = 2 * radius + 1;
    std::vector<float> kernel(static_cast<size_t>(taps));
    double sum = 0;
    std::vector<double> weights(static_cast<size_t>(taps));
    for (int i = -radius; i <= radius; ++i)
        sum += weights[size_t(i + radius)] = std::exp(-(i * i) / (2 * sigma * sigma));
    for (int i = 0; i < taps; ++i)
        kernel[size_t(i)] = float(weights[size_t(i)] / sum);
    auto toByte = [](float value) { return static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L)); };

    // Large blurs (a bar's shadow is some 25 million taps a pass) run in bands of rows over the background pool as
    // well as here; every output is computed as it would be in one pass.
    int bands = 1;
    if (double(w) * double(h) * taps >= 4e6)
        bands = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
    auto inBands = [&](const std::function<void(int, int)>& pass) {
        if (bands == 1) {
            pass(0, h);
            return;
        }
        pf::DispatchQueue::concurrentPerform(
            bands, bands - 1, [&](int band) { pass(h * band / bands, h * (band + 1) / bands); });
    };

    // Rows: each row copied between clear margins, so the taps need no bounds test. A window of one value gives
    // that value (the weights' sum rounds to one), so it is taken as it is; a row the same as the one before gives
    // the same row. Shadows are mostly such windows and rows (a bar's edge, its inside, the clear around it).
    std::vector<float> rows(size_t(w) * size_t(h));
    inBands([&](int first, int last) {
        std::vector<float> padded(size_t(w + 2 * radius), 0.0f);
        // How many pixels from each one on have its value.
        std::vector<int> same(padded.size());
        const unsigned char* before = nullptr;
        for (int y = first; y < last; ++y) {
            const unsigned char* row = data + size_t(y) * size_t(stride);
            float* out = rows.data() + size_t(y) * size_t(w);
            if (before && std::memcmp(before, row, size_t(w)) == 0) {
                std::memcpy(out, out - w, size_t(w) * sizeof(float));
                continue;
            }
            before = row;
            for (int x = 0; x < w; ++x)
                padded[size_t(x + radius)] = row[x];
            same.back() = 1;
            for (size_t i = padded.size() - 1; i-- > 0;)
                same[i] = padded[i] == padded[i + 1] ? same[i + 1] + 1 : 1;
            for (int x = 0; x < w; ++x) {
                const float* from = padded.data() + x;
                if (same[size_t(x)] >= taps) {
                    out[x] = from[0];
                    continue;
                }
                float acc = 0;
                for (int i = 0; i < taps; ++i)
                    acc += kernel[size_t(i)] * from[i];
                // Rounded to a byte, as a pass over the surface itself would leave it.
                out[x] = float(toByte(acc));
            }
        }
    });
    // Columns, a run of outputs along a row at a time so the inner loop runs along memory; columns whose whole
    // window holds one value take it.
    inBands([&](int first, int last) {
        std::vector<float> acc(static_cast<size_t>(w));
        // How many rows up to `reached` have each column's value there, counted from the band's first window.
        std::vector<int> same(static_cast<size_t>(w), 0);
        const int counted = std::max(0, first - radius);
        int reached = counted - 1;
        auto reach = [&](int to) {
            for (; reached < to; ++reached) {
                const float* in = rows.data() + size_t(reached + 1) * size_t(w);
                if (reached + 1 == counted) {
                    std::fill(same.begin(), same.end(), 1);
                    continue;
                }
                const float* above = in - w;
                for (int x = 0; x < w; ++x)
                    same[size_t(x)] = in[x] == above[x] ? same[size_t(x)] + 1 : 1;
            }
        };
        for (int y = first; y < last; ++y) {
            int from = std::max(0, y - radius), to = std::min(h - 1, y + radius);
            reach(to);
            // A window cut by the region's edge sums fewer weights than one: computed, never taken.
            bool whole = to - from + 1 == taps;
            auto taken = [&](int x) { return whole && same[size_t(x)] >= taps; };
            const float* lastRow = rows.data() + size_t(to) * size_t(w);
            unsigned char* row = data + size_t(y) * size_t(stride);
            for (int x = 0; x < w;) {
                if (taken(x)) {
                    row[x] = static_cast<unsigned char>(lastRow[x]);
                    ++x;
                    continue;
                }
                int start = x;
                while (x < w && !taken(x))
                    ++x;
                std::fill(acc.begin() + start, acc.begin() + x, 0.0f);
                for (int yy = from; yy <= to; ++yy) {
                    float k = kernel[size_t(yy - y + radius)];
                    const float* in = rows.data() + size_t(yy) * size_t(w);
                    for (int i = start; i < x; ++i)
                        acc[size_t(i)] += k * in[i];
                }
                for (int i = start; i < x; ++i)
                    row[i] = toByte(acc[size_t(i)]);
            }
        }
    });
}

}
