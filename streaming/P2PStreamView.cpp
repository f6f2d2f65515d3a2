/*
 * Shows one peer's video by decoding each sample to an image and setting it on a single image view
 * that covers the bounds. The peer ID is only stored here; P2PStreamManager compares it with the
 * sender to decide whose frames are decoded.
 */
#include "streaming/P2PStreamView.h"

#include "streaming/SampleBufferDisplayLayer.h"

#include "platform/core/Assert.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"

namespace nearcast {

namespace {
ui::ContentMode contentModeFor(VideoGravity gravity)
{
    switch (gravity) {
    case VideoGravity::resize:
        return ui::ContentMode::scaleToFill;
    case VideoGravity::resizeAspect:
        return ui::ContentMode::scaleAspectFit;
    // Leaves the switch for the return below, which also serves a value outside the enum.
    case VideoGravity::resizeAspectFill:
        break;
    }
    return ui::ContentMode::scaleAspectFill;
}
}

std::shared_ptr<P2PStreamView> P2PStreamView::create(net::PeerID peerId)
{
    auto view = std::shared_ptr<P2PStreamView>(new P2PStreamView(std::move(peerId)));
    // An aspect-filled picture can be larger than the view: 16:9 video in a 300x300 view is about
    // 533 wide, and the rest must be cut off.
    view->setClipsToBounds(true);
    view->addSubview(view->ensureDisplayLayer());
    return view;
}

P2PStreamView::P2PStreamView(net::PeerID peerId)
    : ui::View(gfx::Rect {})
    , m_peerId(std::move(peerId))
    , m_decoder(std::make_unique<SampleBufferDisplayLayer>())
{
}

P2PStreamView::~P2PStreamView() = default;

std::shared_ptr<ui::ImageView> P2PStreamView::ensureDisplayLayer()
{
    if (!m_displayLayer) {
        m_displayLayer = ui::ImageView::create(bounds());
        m_displayLayer->setContentMode(contentModeFor(m_videoGravity));
        m_displayLayer->setUserInteractionEnabled(false);
    }
    return m_displayLayer;
}

void P2PStreamView::setVideoGravity(VideoGravity gravity)
{
    ORV_ASSERT_MAIN_THREAD();
    m_videoGravity = gravity;
    auto layer = ensureDisplayLayer();
    layer->setContentMode(contentModeFor(gravity));
    layer->setNeedsDisplay(); // The picture's cached drawing depends on the mode.
}

void P2PStreamView::setPeerId(pf::Badge<P2PStreamManager>, net::PeerID peerId)
{
    ORV_ASSERT_MAIN_THREAD();
    m_peerId = std::move(peerId);
}

void P2PStreamView::appendBuffer(const SampleBuffer& sample)
{
    ORV_ASSERT_MAIN_THREAD();
    // When the decoder yields no new picture, the last one stays on screen.
    if (m_decoder->enqueue(sample))
        ensureDisplayLayer()->setImage(m_decoder->image());
}

uint64_t P2PStreamView::framesShown() const
{
    return m_decoder->framesShown();
}

const gfx::Image& P2PStreamView::currentImage() const
{
    return m_decoder->image();
}

void P2PStreamView::layoutSubviews()
{
    // The view is created with an empty rectangle, so the image view gets its real size here.
    ensureDisplayLayer()->setFrame(bounds());
}

}
