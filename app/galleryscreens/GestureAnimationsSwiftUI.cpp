/*
 * Shows a bundled gesture clip in a wrapped player view and clears the caller's `visible` flag
 * when the clip ends or cannot be loaded. `body` finds the clip, the representable's maker creates
 * the player, and the appearance handler loads and starts it. The two closures share the player
 * through a weak pointer in a box kept in view state, so the maker has to run before the
 * appearance handler does.
 */
#include "app/galleryscreens/GestureAnimationsSwiftUI.h"

#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/FileSystem.h"
#include "platform/decl/Animation.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/media/MoviePlayerView.h"

namespace orv {

std::string GestureAnimationsSwiftUI::videoTitle(GestureType type)
{
    return type == GestureType::pinch ? "pinch" : "swipe";
}

std::optional<std::filesystem::path> GestureAnimationsSwiftUI::url(GestureType type, const pf::Bundle& bundle)
{
    auto path = bundle.pathForResource(videoTitle(type) + ".mp4");
    if (!pf::fileExists(path))
        return std::nullopt;
    return path;
}

decl::AnyView GestureAnimationsSwiftUI::body(decl::Context& context) const
{
    auto resources = this->resources ? this->resources : pf::Bundle::main();
    auto clip = url(gestureType, *resources);
    auto visible = this->visible;
    // The player the representable made, for the appearance to start.
    auto made = context.state(std::make_shared<std::weak_ptr<media::MoviePlayerView>>());
    // The box itself lives in the state, so a later pass of `body` gets the same box with the
    // player already in it.
    auto box = *made;
    return decl::ViewRepresentable::of<media::MoviePlayerView>([box] {
        auto player = media::MoviePlayerView::create();
        player->setBackgroundColor(gfx::Color::black());
        player->setUserInteractionEnabled(false);
        *box = player;
        return player;
    }).onAppear([clip, visible, box] {
        auto hide = [visible] { decl::withAnimation([&] { visible.set(false); }); };
        auto player = box->lock();
        // Both a missing clip and a player that is already gone end here, before either is
        // dereferenced.
        if (!clip || !player)
            return hide();
        if (auto loaded = player->load(*clip); loaded.isError()) {
            pf::console(loaded.error().message);
            return hide();
        }
        player->setLooping(false);
        // The handler is stored inside the player; a strong pointer in it would make the player
        // own itself.
        std::weak_ptr<media::MoviePlayerView> weak = player;
        player->onPlayedToEnd = [weak, hide] {
            // Heard once: a later end of another clip in this player is not this one's. Clearing the handler
            // destroys this closure, so what runs after it is taken out first.
            auto then = hide;
            if (auto player = weak.lock())
                player->onPlayedToEnd = nullptr;
            then();
        };
        player->play();
    });
}

}
