#pragma once
// ChooseArrowDelegate: how the camera-move picker hands the chosen move to the storyboard screen.

#include "app/storyboard/StoryBoardView.h"

namespace orv {

/// Called once per choice, on the main thread, before the picker fades out.
class ChooseArrowDelegate {
public:
    virtual ~ChooseArrowDelegate() = default;
    virtual void addArrows(StoryBoardView::StoryboardType) = 0;
};

}
