#pragma once
// The title card of a movie shot: its project, scene, camera, lens, recording time and place and the maker's mark on
// a black card of the movie's size, as the picture before the movie.

#include "platform/graphics/Image.h"
#include "platform/graphics/Rect.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

class PhotoMetadata;

/// The card, laid out once when made and never changed: from the top-left, 40 points in, the project (bold
/// typewriter; only when the shot's folder has a project), the scene and its description (typewriter), a white rule,
/// the camera and the lens; anchored 40 points from the bottom, the recording time and place in dark grey and the
/// logo mark in the bottom right-hand corner. Text is 35 points for pictures wider than 3:2, else 30; long lines
/// wrap within the card's width less 80. Keeps no reference to the shot. Main thread only.
class LayoutTextForPreRoll : public ui::View {
public:
    static std::shared_ptr<LayoutTextForPreRoll> create(gfx::Rect frame, PhotoMetadata& andDetails);

    /// The text size for a picture of that width-to-height ratio.
    static double textSize(double aspectRatio) { return aspectRatio > 1.5 ? 35 : 30; }
    /// What the card gives as the place: the address; without one the coordinates of a shot that has a position;
    /// else nothing.
    static std::string placeText(const PhotoMetadata&);

protected:
    explicit LayoutTextForPreRoll(gfx::Rect frame);

private:
    void layOut(PhotoMetadata&);
};

/// The title-card image of a shot at its movie's size (`PhotoMetadata::videoSize`), one pixel a point. Main thread
/// only.
gfx::Image titleCardImage(PhotoMetadata&);

}
