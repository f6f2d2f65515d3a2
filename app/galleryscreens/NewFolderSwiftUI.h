#pragma once
// NewFolderSwiftUI: the sheet that names a new custom folder of the current project or retitles the folder to edit.

#include "platform/decl/Context.h"

#include <string>

namespace orv {

/// Decides its mode when it appears: renaming ("RENAME SCENE") while the gallery state holds a folder to edit,
/// else adding ("ADD NEW FOLDER"). "SAVE FOLDER" does nothing for an empty title; a title that a folder of the
/// current project already has shakes the field and stores nothing; otherwise the folder is made (or retitled) and
/// the sheet closes as the project sheet does, lowering `newFolder`. The arguments only seed the sheet's state.
/// Main thread only.
struct NewFolderSwiftUI {
    std::string newTitle;
    bool shake { false };
    bool edit { false };

    decl::AnyView body(decl::Context&) const;
};

}
