#pragma once
// ViewfinderRemote: the viewfinder screen as the sharing of its live picture sees it, and that sharing as the
// viewfinder sees it.

#include "app/remote/RemoteViewfinder.h"
#include "app/viewfinder/ViewfinderStreaming.h"

#include <memory>

namespace orv {

class OrvaneProViewController;
class ViewfinderStreamSender;

/// Made by the launch once the viewfinder exists and installed as its streaming; holds the viewfinder weakly and
/// its sender strongly. Main thread only (the frame feed is the sender's own business).
class ViewfinderRemote : public RemoteViewfinder,
                         public ViewfinderStreaming,
                         public std::enable_shared_from_this<ViewfinderRemote> {
public:
    static std::shared_ptr<ViewfinderRemote> install(const std::shared_ptr<OrvaneProViewController>&);

    const std::shared_ptr<ViewfinderStreamSender>& sender() const { return m_sender; }

    // RemoteViewfinder.
    std::shared_ptr<ui::ViewController> hostScreen() override;
    RemoteReadouts currentReadouts() override;
    std::optional<gfx::Image> flattenedOverlay() override;
    void nextLens(int step) override;
    Shutter takePicture() override;
    void setStreaming(bool) override;
    void stopVideoPreview() override;
    void kickOffVideo() override;
    void setFrameFeed(std::weak_ptr<FilterManagerDelegate>) override;
    std::shared_ptr<PhotoMetadata> newestShot() override;

    // ViewfinderStreaming.
    void streamingStart() override;
    void showDevices() override;
    void sendCurrentMetaData() override;
    void sendOverlay() override;
    void sendLastPicture() override;
    void closeStreamingifYouNeedTo() override;

private:
    explicit ViewfinderRemote(std::weak_ptr<OrvaneProViewController>);

    std::weak_ptr<OrvaneProViewController> m_viewfinder;
    std::shared_ptr<ViewfinderStreamSender> m_sender;
};

}
