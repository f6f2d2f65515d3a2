#pragma once
// SceneOptionsSwiftUI: the full-screen editor of a scene's script data: its title, location, time of day and
// interior or exterior.

#include "platform/decl/Context.h"

#include <memory>

namespace orv {

class SceneFolder;

/// Edits the scene in place: the title (stored as the scene's description) and the location are written at every
/// keystroke, an empty text as none, and reach the store with the next save; a pick of time of day or interior or
/// exterior stores its raw value and saves the store at once. The help button shows the help card over the screen;
/// the close button lowers the gallery state's `showSceneSettings`. Main thread only.
struct SceneOptionsSwiftUI {
    bool showHelp { false };
    std::shared_ptr<SceneFolder> meta;

    decl::AnyView body(decl::Context&) const;

    /// A binding that reads none as "" and writes "" as none.
    static decl::Binding<std::string> optionalText(
        std::function<std::optional<std::string>()> get, std::function<void(std::optional<std::string>)> set);
};

}
