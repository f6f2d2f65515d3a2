#pragma once
// TrimVideoView: the screen that trims the gallery's current movie shot in place or into a new shot.

#include "platform/decl/Binding.h"
#include "platform/decl/Context.h"

#include <memory>

namespace orv {

class GallerySettings;
class MovieEditor;

/// The movie editor under a menu bar with the close cross and, while the editor says a trim is possible, a
/// "TRIM VIDEO" button that asks whether to overwrite the shot's movie or to save a new shot. Reads the gallery
/// state from its environment; when it comes into view it hands the gallery's current detail shot (if any) to its
/// one editor, which works with the gallery's handler. The close cross clears the gallery's `trimVideo`. The editor
/// is made once, when the screen is first mounted, and kept while the screen lives. Main thread only.
struct TrimVideoView {
    decl::AnyView body(decl::Context&) const;
};

/// Embeds the screen's editor itself (no new view is made) and keeps, for as long as it stays in place, the
/// coordinator that is the editor's delegate: it writes the editor's trim verdicts into `showTrim` and relists the
/// gallery after a save. The coordinator keeps the binding and the gallery state it was first made with. Main
/// thread only.
struct VideoEditor {
    decl::Binding<bool> showTrim;
    std::shared_ptr<GallerySettings> settings;
    std::shared_ptr<MovieEditor> moviePlayer;

    decl::AnyView body(decl::Context&) const;
};

}
