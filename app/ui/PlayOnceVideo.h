#pragma once
// PlayOnceVideo: a view that plays a clip of the program's resources once and then lets its container fade away.

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace pf {
class Bundle;
}

namespace media {
class MoviePlayerView;
}

namespace orv {

/// The clip is the resource "<video>.mp4", shown letterboxed over black; at its end the view's superview (the
/// container the caller made for it) fades out and is removed. Without such a clip the view stays empty and
/// clear. Main thread only.
class PlayOnceVideo : public ui::View {
public:
    /// `resources`: where the clip is looked up; empty: the program's own resources.
    static std::shared_ptr<PlayOnceVideo> create(
        gfx::Rect frame, const std::string& video, std::shared_ptr<const pf::Bundle> resources = {});

    /// Null when the clip is missing.
    const std::shared_ptr<media::MoviePlayerView>& player() const { return m_player; }
    /// The end of the clip: the container fades out and goes.
    void videoFinished();

protected:
    explicit PlayOnceVideo(gfx::Rect frame);

private:
    std::shared_ptr<media::MoviePlayerView> m_player;
};

}
