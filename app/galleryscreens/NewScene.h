#pragma once
// NewScene: the sheet that adds one numbered scene (12 or 12A) or a run of numbers to the current project, or
// renumbers the scene to edit.

#include "platform/decl/Context.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

class GallerySettings;
class SceneFolder;

/// Decides when it appears whether it renumbers (the gallery state holds a scene to edit) or adds. Single mode
/// takes a number and a letter ("-" for none), sequence mode a first and a last number; numbers are whole numbers
/// from 1 up, typed in base 10. A number and letter the project already has, a last number that is not one, or a run
/// longer than `longestSequence`, shakes the fields and stores nothing; a first number that is not one does nothing.
/// A save relists the folders and closes the sheet as the name sheets do, lowering `newFolder`. Main thread only.
struct NewScene {
    /// The most scenes one sequence makes.
    static constexpr std::int64_t longestSequence = 1000;

    /// "-" then "A" to "Z": the letter picker's rows.
    static const std::vector<std::string>& characters();
    /// A whole number in base 10 (an optional sign, then digits only) that names a scene: 1 or more.
    static std::optional<std::int64_t> sceneNumber(const std::string&);

    /// Writes the number (and a letter other than "-") into the scene, saves, relists the folders and closes.
    static void update(
        GallerySettings&, const std::shared_ptr<SceneFolder>&, std::int64_t number, const std::string& letter);

    decl::AnyView body(decl::Context&) const;
};

}
