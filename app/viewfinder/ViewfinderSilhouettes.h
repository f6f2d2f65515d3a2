#pragma once
// ViewfinderSilhouettes: the virtual stand-ins' scene as the viewfinder sees it; the scene lives above it.

#include "platform/graphics/Rect.h"

#include <functional>
#include <memory>

namespace ui {
class View;
}

namespace orv {

/// The program makes one over the picture when the stand-ins are part of it. Main thread only.
class ViewfinderSilhouettes {
public:
    /// Makes the scene over the picture: its frame, the room below the picture for its menus, the view it reports
    /// to, and what to do when the scene asks for a figure to be chosen.
    using Maker = std::function<std::shared_ptr<ViewfinderSilhouettes>(
        gfx::Rect frame, double menuHeight, std::weak_ptr<ui::View> overlay, std::function<void()> chooseModel)>;

    virtual ~ViewfinderSilhouettes() = default;
    /// The scene's view, laid over the picture.
    virtual std::shared_ptr<ui::View> view() = 0;
    /// Re-opens the last edited figure for editing.
    virtual void editLast() = 0;
    /// The long press on the picture, at a point of the scene's view: the figure there, if any, is edited.
    virtual void pressed(gfx::Point) = 0;
    virtual void removeAllModels() = 0;
    /// Flattens the figures into the overlay the picture is blended with.
    virtual void saveSilhouetteImage() = 0;
    /// The figure chooser, telling this scene what was picked.
    virtual std::shared_ptr<ui::View> chooser(gfx::Rect frame) = 0;
};

}
