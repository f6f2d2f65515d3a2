#pragma once
// LoopedPlayer: a view that plays a clip of the program's resources over and over without a gap.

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

/// The clip is the resource "<video>.mp4". The picture keeps the size and place it had at creation, letterboxed
/// over black; without such a clip the view stays empty and clear. No controls, no touches. Main thread only.
class LoopedPlayer : public ui::View {
public:
    /// `resources`: where the clip is looked up; empty: the program's own resources.
    static std::shared_ptr<LoopedPlayer> create(
        gfx::Rect frame, const std::string& video, std::shared_ptr<const pf::Bundle> resources = {});

    /// Null when the clip is missing.
    const std::shared_ptr<media::MoviePlayerView>& player() const { return m_player; }

protected:
    explicit LoopedPlayer(gfx::Rect frame);

private:
    std::shared_ptr<media::MoviePlayerView> m_player;
};

}
