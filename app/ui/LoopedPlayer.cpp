// Clips from the program's resources, played looping or once.

#include "app/ui/LoopedPlayer.h"

#include "app/animation/ViewMotion.h"
#include "app/ui/PlayOnceVideo.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/media/MoviePlayerView.h"

namespace orv {

namespace {

/// The player of the clip, playing, or null when there is no such clip.
std::shared_ptr<media::MoviePlayerView> startClip(
    ui::View& view, const std::string& video, bool looping, std::shared_ptr<const pf::Bundle> resources)
{
    if (!resources)
        resources = pf::Bundle::main();
    auto path = resources->pathForResource(video + ".mp4");
    if (video.empty() || !pf::fileExists(path))
        return nullptr;
    auto player = media::MoviePlayerView::create(view.bounds());
    if (auto loaded = player->load(path); loaded.isError()) {
        pf::console(loaded.error().message);
        return nullptr;
    }
    view.setBackgroundColor(gfx::Color::black());
    player->setUserInteractionEnabled(false);
    player->setLooping(looping);
    view.addSubview(player);
    player->play();
    return player;
}

}

LoopedPlayer::LoopedPlayer(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<LoopedPlayer> LoopedPlayer::create(
    gfx::Rect frame, const std::string& video, std::shared_ptr<const pf::Bundle> resources)
{
    std::shared_ptr<LoopedPlayer> view(new LoopedPlayer(frame));
    view->m_player = startClip(*view, video, true, std::move(resources));
    return view;
}

PlayOnceVideo::PlayOnceVideo(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<PlayOnceVideo> PlayOnceVideo::create(
    gfx::Rect frame, const std::string& video, std::shared_ptr<const pf::Bundle> resources)
{
    std::shared_ptr<PlayOnceVideo> view(new PlayOnceVideo(frame));
    view->m_player = startClip(*view, video, false, std::move(resources));
    if (view->m_player) {
        std::weak_ptr<PlayOnceVideo> weak = view;
        view->m_player->onPlayedToEnd = [weak] {
            if (auto self = weak.lock())
                self->videoFinished();
        };
    }
    return view;
}

void PlayOnceVideo::videoFinished()
{
    if (auto container = superview())
        fadeOutAndRemove(container);
}

}
