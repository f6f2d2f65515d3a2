#pragma once
// SilhouetteMenuDelegate: what the silhouette bars ask of the scene they edit.

#include "app/silhouettes/SwatchType.h"

#include <cstddef>
#include <functional>

namespace orv {

/// Each member may be empty; a tap whose member is empty does nothing further. Members are read at the moment of
/// the tap, so a delegate filled in after the bar was made is the one that is used.
struct SilhouetteMenuDelegate {
    std::function<void()> deleteModel;
    std::function<void()> addModel;
    std::function<void()> saveScene;
    std::function<void(std::size_t which, SwatchType)> colorPicked;
    std::function<void()> resetPosition;
    std::function<void()> showHelp;
};

}
