#pragma once
// FavoritesAndRecent: the screen of saved set-ups: the pinned ones and the recent ones, each to choose, share,
// pin, retitle or delete.

#include "app/pickers/SavedSetups.h"
#include "platform/decl/AnyView.h"

#include <functional>
#include <memory>

namespace decl {
class HostingController;
}

namespace orv {

/// Opens on "FAVORITES". The set-up in use is drawn in the highlight blue. A value; main thread only.
struct FavoritesAndRecent {
    /// Makes the list for a new opening; one over the program's set-up in use by default.
    std::function<std::shared_ptr<SavedSetups>()> setups;

    decl::AnyView body(decl::Context&) const;
};

/// The set-ups screen over the program's set-up in use, for presenting full screen; none before the program has
/// a set-up in use.
std::shared_ptr<decl::HostingController> makeSavedSetupsScreen();

}
