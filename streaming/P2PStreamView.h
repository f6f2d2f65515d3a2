#pragma once
// P2PStreamView: shows the received stream of one peer.

#include "platform/core/Badge.h"
#include "platform/net/PeerID.h"
#include "platform/ui/View.h"
#include "streaming/SampleBuffer.h"

#include <memory>

namespace ui {
class ImageView;
}

namespace nearcast {

class P2PStreamManager;
class SampleBufferDisplayLayer;

enum class VideoGravity { resize, resizeAspect, resizeAspectFill };

/// Decodes and shows every sample buffer it is given, at once, filling its bounds as the gravity says. Its peer is
/// the sender it shows; while it shows nobody it holds the local peer. Main thread only.
class P2PStreamView : public ui::View {
public:
    static std::shared_ptr<P2PStreamView> create(net::PeerID peerId);
    ~P2PStreamView() override;

    VideoGravity videoGravity() const { return m_videoGravity; }
    void setVideoGravity(VideoGravity);
    const net::PeerID& peerId() const { return m_peerId; }
    void setPeerId(pf::Badge<P2PStreamManager>, net::PeerID);

    void appendBuffer(const SampleBuffer&);
    /// How many decoded pictures it has shown.
    uint64_t framesShown() const;
    /// The picture shown last; a null image before the first.
    const gfx::Image& currentImage() const;

protected:
    explicit P2PStreamView(net::PeerID);
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> ensureDisplayLayer();

    VideoGravity m_videoGravity { VideoGravity::resizeAspectFill };
    net::PeerID m_peerId;
    std::unique_ptr<SampleBufferDisplayLayer> m_decoder;
    std::shared_ptr<ui::ImageView> m_displayLayer; // Made on first use.
};

}
