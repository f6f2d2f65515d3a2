#pragma once
// The title card of a movie shot: its title and details laid out on a dark card, as the picture before the movie.

#include "platform/graphics/Image.h"
#include "platform/graphics/Size.h"

#include <string>
#include <vector>

namespace orv {

class PhotoMetadata;

/// The lines a title card shows, top to bottom: the title large, then detail lines.
struct TitleCardText {
    std::string title;
    std::vector<std::string> details;

    /// The shot's title (its default title shows as "Untitled"), "Recorded:" with the date, camera, lens and place.
    static TitleCardText of(const PhotoMetadata&);
};

/// The card drawn at scale 1 in a frame of the given pixel size. Main thread only (it lays out text views).
gfx::Image renderTitleCard(const TitleCardText&, gfx::Size pixels);

/// The title-card image of a shot at its movie's size (`PhotoMetadata::videoSize`). Main thread only.
gfx::Image titleCardImage(PhotoMetadata&);

}
