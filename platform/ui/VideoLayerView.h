#pragma once
// VideoLayerView: a view whose content is a picture replaced many times a second (a camera's live picture).

#include "platform/ui/View.h"

#include "platform/core/Mutex.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"

#include <functional>
#include <memory>

namespace gfx {
class PixelBuffer;
}

namespace ui {

/// The picture is a layer of its own in the window's compositor: a new picture replaces the layer's pixels, and
/// the next frame recomposites only the view's area and what lies over it; no other view is asked to draw, and the
/// view's own draw() is never called. A picture whose pixel size equals `pixelSize()` is copied to the screen as it
/// is, without a second scale; any other size is placed by the content mode (scale to fill by default) and scaled
/// once. Pictures are taken as opaque (a camera's are): their pixels replace what lies under them. The background
/// colour shows where no picture is (before the first, around an aspect-fit one, or in a clear rim, over which the
/// picture is laid); the border is drawn over the picture. Main thread only, except `feed()`, which producer threads
/// use.
class VideoLayerView : public View {
public:
    /// Paints a part of an opaque picture of the size it was given with; false when it could not. Called on the
    /// main thread when the picture is drawn, so a picture that fits the view is painted straight into the screen's
    /// pixels, only where they are repainted, with no picture of its own to copy.
    using Painter = std::function<bool(const gfx::PixelArea&)>;
    /// Paints a part of the picture as it shows at `width` by `height` pixels: the size it was given with, or a
    /// smaller one where it is drawn reduced (behind a blur, which reads it at the blur's own scale).
    using SizedPainter = std::function<bool(const gfx::PixelArea&, int width, int height)>;

    /// Where a producer thread hands pictures over: the latest one wins, and the view takes it in the main queue's
    /// next turn. Pictures that arrive faster than the main thread takes them are dropped, never queued.
    class Feed {
    public:
        ~Feed();
        Feed(const Feed&) = delete;
        Feed& operator=(const Feed&) = delete;
        /// Any thread. Premultiplied BGRA pixels (an opaque picture needs no more than that).
        void push(gfx::Image);
        /// Any thread. A bgra32 buffer, shown without copying; the buffer stays in use until the view's next
        /// picture replaces it, so a producer reusing buffers takes back those it alone holds.
        void push(std::shared_ptr<const gfx::PixelBuffer>);
        /// Any thread. A picture of that pixel size painted when it is drawn.
        void push(Painter, int pixelWidth, int pixelHeight);
        /// Any thread. The same, painted at whatever size it is drawn.
        void push(SizedPainter, int pixelWidth, int pixelHeight);
        /// Pictures pushed so far, and those dropped because a newer one came before the view took them.
        int pushedCount() const;
        int droppedCount() const;
        /// Any thread. Whether the first picture pushed still waits for the view, or, when the window's render took
        /// it in, for the end of that render: another would only replace it or compete with that render for the
        /// processor (at start-up the main thread is busy with the window's first frame), so a producer need make
        /// none yet.
        bool holdsFirstPicture() const;

    private:
        friend class VideoLayerView;
        Feed() = default;
        /// Takes the pending picture in; `byRender`: as the window's render begins.
        void deliver(bool byRender = false);
        /// Keeps the picture (an image, or a painter and its size) as the one the main thread takes next.
        void hold(gfx::Image, SizedPainter, int pixelWidth, int pixelHeight, bool anySize);
        mutable pf::Mutex m_mutex;
        std::weak_ptr<VideoLayerView> m_view ORV_GUARDED_BY(m_mutex); // Set by the view when it hands the feed out.
        gfx::Image m_pending ORV_GUARDED_BY(m_mutex);
        SizedPainter m_pendingPainter ORV_GUARDED_BY(m_mutex); // With its size, instead of m_pending.
        bool m_pendingAnySize ORV_GUARDED_BY(m_mutex) { false }; // Whether the painter paints any size.
        int m_pendingWidth ORV_GUARDED_BY(m_mutex) { 0 }, m_pendingHeight { 0 };
        bool m_hasPending ORV_GUARDED_BY(m_mutex) { false };
        int m_pushed ORV_GUARDED_BY(m_mutex) { 0 };
        int m_dropped ORV_GUARDED_BY(m_mutex) { 0 };
        bool m_taken ORV_GUARDED_BY(m_mutex) { false }; // Whether the view has taken a picture.
        bool m_firstRendered ORV_GUARDED_BY(m_mutex) { false }; // Whether the first picture taken is through.
    };

    static std::shared_ptr<VideoLayerView> create(gfx::Rect frame = {});
    ~VideoLayerView() override;

    /// Main thread. Replaces the picture; a null image shows the background only.
    void setPicture(gfx::Image);
    /// Main thread. A bgra32 buffer, shown without copying (see `Feed::push`); a buffer of another format is refused
    /// and leaves the picture as it was (false).
    bool setPicture(std::shared_ptr<const gfx::PixelBuffer>);
    /// Main thread. A picture of that pixel size painted when it is drawn (see `Painter`).
    void setPicture(Painter, int pixelWidth, int pixelHeight);
    /// Main thread. The same, painted at whatever size it is drawn.
    void setPicture(SizedPainter, int pixelWidth, int pixelHeight);
    const gfx::Image& picture() const { return m_picture; }
    /// The picture's size in pixels that is shown without scaling: the bounds at the window's scale, rounded to whole
    /// pixels; zero while the view is in no window or has no size.
    int pixelWidth() const;
    int pixelHeight() const;
    /// Pictures set, and of those the ones a render has put on the screen (a picture replaced before the next
    /// render never shows).
    int pictureCount() const { return m_pictureCount; }
    /// The opaque colour the view shows under a picture's clear rim, when it has one (an opaque colour and square
    /// corners): a picture laid over it beforehand shows the same and is copied to the screen, not blended.
    std::optional<gfx::Color> backingColor() const;
    int shownPictureCount() const { return m_shownCount; }
    /// Called on the main thread after each new picture is set, before it is drawn.
    std::function<void()> onPicture;

    /// Main thread: the feed to give producer threads.
    const std::shared_ptr<Feed>& feed();

    /// Main thread, by the window as its render begins: the views in it whose feed holds their first picture take
    /// it now, so the frame being drawn shows it rather than the one after it (at start-up the camera's first
    /// picture comes while the window's first frame is being prepared).
    static void takeFedPictures(const Window&);
    /// Main thread, by the window as its render ends: the first picture of each view in it that took one is
    /// through (see `Feed::holdsFirstPicture`).
    static void windowRendered(const Window&);

protected:
    explicit VideoLayerView(gfx::Rect frame);
    void drawPresentation(gfx::GraphicsContext&) override;
    bool isVideoLayer() const override { return true; }
    bool coversBoundsOpaquely() const override;

private:
    /// Whether the picture's pixel size is the view's, so it is copied to the screen unscaled.
    bool fitsPixelSize(double scale) const;
    /// Whether the view's own colour is opaque over its whole bounds, so a picture with a clear rim laid over it
    /// hides what is under the view as an opaque one does.
    bool backsPictureOpaquely() const;
    /// The painted picture as an image of its own, painted now if it was not yet; null when it cannot be.
    const gfx::Image& paintedPicture(double scale);
    gfx::Image m_picture;
    // A picture painted when drawn: straight into the screen's pixels where they allow, otherwise once into
    // `m_picture`, which then serves until the next picture. A painter given as one of its own size only is asked
    // for that size alone.
    SizedPainter m_painter;
    bool m_paintsAnySize { false };
    int m_painterWidth { 0 }, m_painterHeight { 0 };
    // A picture with a clear rim (a lens wider than the camera leaves one) is laid over what is under it; an
    // opaque one is copied and hides it. Told from the corners, where such a rim always shows.
    bool m_pictureOpaque { true };
    int m_pictureCount { 0 };
    int m_shownCount { 0 };
    bool m_pictureShown { true };
    std::shared_ptr<Feed> m_feed;
};

}
