#include "platform/ui/VideoLayerView.h"

#include <utility>

#include "platform/ui/Window.h"

#include "platform/core/Assert.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Mutex.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/PixelBuffer.h"

#include <cmath>
#include <optional>
#include <vector>

namespace ui {

namespace {

// The views that handed out a feed, so the window's render can take in what their producers fed them. Main thread.
std::vector<std::weak_ptr<VideoLayerView>>& fedViews()
{
    static std::vector<std::weak_ptr<VideoLayerView>> views;
    return views;
}

// Each fed view of the window, dropping those gone.
template <typename Each> void forFedViewsIn(const Window& window, Each each)
{
    ORV_ASSERT_MAIN_THREAD();
    auto& views = fedViews();
    std::erase_if(views, [](const std::weak_ptr<VideoLayerView>& view) { return view.expired(); });
    // By index: taking a picture in may run code that hands out another feed.
    for (size_t i = 0; i < views.size(); ++i)
        if (auto view = views[i].lock(); view && view->window() == &window)
            each(*view);
}

}

std::shared_ptr<VideoLayerView> VideoLayerView::create(gfx::Rect frame)
{
    return std::shared_ptr<VideoLayerView>(new VideoLayerView(frame));
}

VideoLayerView::VideoLayerView(gfx::Rect frame)
    : View(frame)
    , m_feed(std::shared_ptr<Feed>(new Feed()))
{
    setUserInteractionEnabled(true);
}

VideoLayerView::~VideoLayerView() = default;

const std::shared_ptr<VideoLayerView::Feed>& VideoLayerView::feed()
{
    ORV_ASSERT_MAIN_THREAD();
    pf::MutexLocker lock(m_feed->m_mutex);
    if (m_feed->m_view.expired()) {
        auto self = std::static_pointer_cast<VideoLayerView>(shared_from_this());
        m_feed->m_view = self;
        fedViews().push_back(self);
    }
    return m_feed;
}

void VideoLayerView::takeFedPictures(const Window& window)
{
    forFedViewsIn(window, [](VideoLayerView& view) {
        // Only the first: later pictures come in at the main queue's turns, so that renders in a row between two
        // turns show the same one.
        bool first = false;
        {
            pf::MutexLocker lock(view.m_feed->m_mutex);
            first = view.m_feed->m_hasPending && !view.m_feed->m_taken;
        }
        if (first)
            view.m_feed->deliver(true);
    });
}

void VideoLayerView::windowRendered(const Window& window)
{
    forFedViewsIn(window, [](VideoLayerView& view) {
        pf::MutexLocker lock(view.m_feed->m_mutex);
        if (!view.m_feed->m_taken || view.m_feed->m_firstRendered)
            return;
        // Once the frame is on its way to the display too: the main queue's next turn comes after the host has sent
        // it.
        pf::DispatchQueue::main().async([feed = std::weak_ptr(view.m_feed)] {
            if (auto held = feed.lock()) {
                pf::MutexLocker lock(held->m_mutex);
                held->m_firstRendered = true;
            }
        });
    });
}

void VideoLayerView::setPicture(gfx::Image picture)
{
    ORV_ASSERT_MAIN_THREAD();
    if (picture.isNull() && m_picture.isNull() && !m_painter)
        return;
    m_painter = {};
    m_picture = std::move(picture);
    m_pictureOpaque = true;
    if (!m_picture.isNull()) {
        int right = m_picture.pixelWidth() - 1, bottom = m_picture.pixelHeight() - 1;
        for (auto [x, y] : { std::pair { 0, 0 }, { right, 0 }, { 0, bottom }, { right, bottom } })
            m_pictureOpaque = m_pictureOpaque && m_picture.pixelColor(x, y).alpha() >= 1;
    }
    ++m_pictureCount;
    m_pictureShown = false;
    if (onPicture)
        onPicture();
    setNeedsRecomposite();
}

bool VideoLayerView::setPicture(std::shared_ptr<const gfx::PixelBuffer> buffer)
{
    if (!buffer) {
        setPicture(gfx::Image());
        return true;
    }
    if (buffer->format() != gfx::PixelFormat::bgra32)
        return false;
    setPicture(gfx::Image::sharingPixels(std::move(buffer), window() ? window()->scale() : 1));
    return true;
}

void VideoLayerView::setPicture(Painter painter, int pixelWidth, int pixelHeight)
{
    if (!painter) {
        setPicture(SizedPainter(), pixelWidth, pixelHeight);
        return;
    }
    setPicture([painter = std::move(painter)](const gfx::PixelArea& part, int, int) { return painter(part); },
        pixelWidth, pixelHeight);
    m_paintsAnySize = false;
}

void VideoLayerView::setPicture(SizedPainter painter, int pixelWidth, int pixelHeight)
{
    ORV_ASSERT_MAIN_THREAD();
    if (!painter || pixelWidth < 1 || pixelHeight < 1) {
        setPicture(gfx::Image());
        return;
    }
    m_picture = {};
    m_painter = std::move(painter);
    m_paintsAnySize = true;
    m_painterWidth = pixelWidth;
    m_painterHeight = pixelHeight;
    m_pictureOpaque = true;
    ++m_pictureCount;
    m_pictureShown = false;
    if (onPicture)
        onPicture();
    setNeedsRecomposite();
}

const gfx::Image& VideoLayerView::paintedPicture(double scale)
{
    if (m_picture.isNull() && m_painter) {
        auto buffer = gfx::PixelBuffer::create(m_painterWidth, m_painterHeight, gfx::PixelFormat::bgra32);
        if (buffer
            && m_painter({ buffer->planeData(0), buffer->bytesPerRow(0), 0, 0, m_painterWidth, m_painterHeight },
                m_painterWidth, m_painterHeight))
            m_picture = gfx::Image::sharingPixels(std::move(buffer), scale);
        else
            m_painter = {};
    }
    return m_picture;
}

int VideoLayerView::pixelWidth() const
{
    return window() ? int(std::lround(bounds().width() * window()->scale())) : 0;
}

int VideoLayerView::pixelHeight() const
{
    return window() ? int(std::lround(bounds().height() * window()->scale())) : 0;
}

bool VideoLayerView::fitsPixelSize(double scale) const
{
    gfx::Rect bounds = presentedBounds();
    int width = m_painter ? m_painterWidth : m_picture.pixelWidth();
    int height = m_painter ? m_painterHeight : m_picture.pixelHeight();
    return (m_painter || !m_picture.isNull()) && std::lround(bounds.width() * scale) == width
        && std::lround(bounds.height() * scale) == height;
}

bool VideoLayerView::coversBoundsOpaquely() const
{
    return (m_pictureOpaque || backsPictureOpaquely()) && window() && fitsPixelSize(window()->scale());
}

std::optional<gfx::Color> VideoLayerView::backingColor() const
{
    if (!backsPictureOpaquely())
        return std::nullopt;
    return presentedBackgroundColor();
}

bool VideoLayerView::backsPictureOpaquely() const
{
    auto background = presentedBackgroundColor();
    return background && background->alpha() >= 1 && cornerRadius() == 0;
}

void VideoLayerView::drawPresentation(gfx::GraphicsContext& context)
{
    if (m_picture.isNull() && !m_painter)
        return;
    gfx::Rect bounds = presentedBounds();
    double scale = context.baseScale();
    auto shown = [&] {
        if (!m_pictureShown) {
            m_pictureShown = true;
            ++m_shownCount;
        }
    };
    // Pixel for pixel: the picture's corner on the nearest device pixel, so it is copied, never resampled.
    gfx::AffineTransform ctm = context.ctm();
    bool placedByTranslation = std::fabs(ctm.a - 1) < 1e-9 && std::fabs(ctm.d - 1) < 1e-9 && std::fabs(ctm.b) < 1e-9
        && std::fabs(ctm.c) < 1e-9;
    std::optional<gfx::Rect> pixelForPixel;
    if (fitsPixelSize(scale) && placedByTranslation) {
        double x = std::round((ctm.tx + bounds.minX()) * scale) / scale - ctm.tx;
        double y = std::round((ctm.ty + bounds.minY()) * scale) / scale - ctm.ty;
        // The picture's own pixel size: fitting, it is the bounds' at the screen's scale.
        pixelForPixel = gfx::Rect { x, y, double(std::lround(bounds.width() * scale)) / scale,
            double(std::lround(bounds.height() * scale)) / scale };
    }
    // A painted picture is painted straight into the screen's pixels, where the repaint's clip meets it.
    if (m_painter && m_picture.isNull() && pixelForPixel
        && context.paintPixels(*pixelForPixel, m_painterWidth, m_painterHeight,
            [&](const gfx::PixelArea& part) { return m_painter(part, m_painterWidth, m_painterHeight); })) {
        shown();
        return;
    }
    // Drawn at another scale (a blur's reduced backdrop, say), a painter of any size paints the picture at the size
    // its bounds take there, from the nearest pixels, rather than a picture of its own size scaled.
    if (m_painter && m_paintsAnySize && m_picture.isNull() && placedByTranslation && !fitsPixelSize(scale)) {
        const double x0 = std::round((ctm.tx + bounds.minX()) * scale),
                     y0 = std::round((ctm.ty + bounds.minY()) * scale);
        const double x1 = std::round((ctm.tx + bounds.maxX()) * scale),
                     y1 = std::round((ctm.ty + bounds.maxY()) * scale);
        const int width = int(x1 - x0), height = int(y1 - y0);
        const gfx::Rect placed { x0 / scale - ctm.tx, y0 / scale - ctm.ty, width / scale, height / scale };
        if (width >= 1 && height >= 1 && context.paintPixels(placed, width, height, [&](const gfx::PixelArea& part) {
                return m_painter(part, width, height);
            })) {
            shown();
            return;
        }
    }
    if (paintedPicture(scale).isNull())
        return;
    gfx::Rect target = pixelForPixel ? *pixelForPixel
        : fitsPixelSize(scale)       ? bounds
                                     : placeContent(m_picture.size(), bounds, contentMode());
    context.saveState();
    if (m_pictureOpaque) {
        context.setBlendMode(gfx::BlendMode::copy);
    } else if (coversBoundsOpaquely()) {
        // The view's colour, which the window did not draw, under the clear rim: over the bounds and every pixel
        // the picture takes, so nothing under the view shows there.
        context.setFillColor(*presentedBackgroundColor());
        context.fillRect(bounds.unionWith(target));
    }
    context.drawImage(m_picture, target);
    context.restoreState();
    shown();
}

VideoLayerView::Feed::~Feed() = default;

void VideoLayerView::Feed::push(gfx::Image picture)
{
    hold(std::move(picture), {}, 0, 0, false);
}

void VideoLayerView::Feed::push(SizedPainter painter, int pixelWidth, int pixelHeight)
{
    hold({}, std::move(painter), pixelWidth, pixelHeight, true);
}

void VideoLayerView::Feed::push(Painter painter, int pixelWidth, int pixelHeight)
{
    SizedPainter sized;
    if (painter)
        sized = [painter = std::move(painter)](const gfx::PixelArea& part, int, int) { return painter(part); };
    hold({}, std::move(sized), pixelWidth, pixelHeight, false);
}

void VideoLayerView::Feed::hold(gfx::Image picture, SizedPainter painter, int pixelWidth, int pixelHeight, bool anySize)
{
    bool post = false;
    std::weak_ptr<VideoLayerView> weak;
    {
        pf::MutexLocker lock(m_mutex);
        ++m_pushed;
        if (m_hasPending)
            ++m_dropped;
        post = !m_hasPending;
        m_pending = std::move(picture);
        m_pendingPainter = std::move(painter);
        m_pendingAnySize = anySize;
        m_pendingWidth = pixelWidth;
        m_pendingHeight = pixelHeight;
        m_hasPending = true;
        weak = m_view;
    }
    if (!post)
        return;
    pf::DispatchQueue::main().async([weak] {
        if (auto view = weak.lock())
            view->m_feed->deliver();
    });
}

void VideoLayerView::Feed::push(std::shared_ptr<const gfx::PixelBuffer> buffer)
{
    if (buffer && buffer->format() != gfx::PixelFormat::bgra32)
        return;
    // The scale is the view's business: it is set when the picture is taken in.
    push(buffer ? gfx::Image::sharingPixels(std::move(buffer)) : gfx::Image());
}

int VideoLayerView::Feed::pushedCount() const
{
    pf::MutexLocker lock(m_mutex);
    return m_pushed;
}

int VideoLayerView::Feed::droppedCount() const
{
    pf::MutexLocker lock(m_mutex);
    return m_dropped;
}

bool VideoLayerView::Feed::holdsFirstPicture() const
{
    pf::MutexLocker lock(m_mutex);
    return (m_hasPending || m_taken) && !m_firstRendered;
}

void VideoLayerView::Feed::deliver(bool byRender)
{
    gfx::Image picture;
    SizedPainter painter;
    bool anySize = false;
    int width = 0, height = 0;
    std::shared_ptr<VideoLayerView> view;
    {
        pf::MutexLocker lock(m_mutex);
        if (!m_hasPending)
            return;
        picture = std::move(m_pending);
        m_pending = {};
        painter = std::move(m_pendingPainter);
        m_pendingPainter = {};
        anySize = m_pendingAnySize;
        width = m_pendingWidth;
        height = m_pendingHeight;
        m_hasPending = false;
        m_taken = true;
        view = m_view.lock();
        // Taken in by a render, the picture is through once that render ends; otherwise no render need follow.
        if (!byRender)
            m_firstRendered = true;
    }
    if (!view)
        return;
    if (painter) {
        view->setPicture(std::move(painter), width, height);
        view->m_paintsAnySize = anySize;
        return;
    }
    if (!picture.isNull() && view->window())
        picture = picture.withScale(view->window()->scale());
    view->setPicture(std::move(picture));
}

}
