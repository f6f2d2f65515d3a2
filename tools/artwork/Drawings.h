#pragma once
// The resource pictures and the frames of the resource clips, drawn as simple illustrations.

#include "platform/core/PropertyList.h"
#include "platform/graphics/Image.h"

#include <functional>
#include <string>
#include <vector>

namespace artwork {

/// A picture to write among the resources: its path there, its size in pixels and how it is drawn.
struct Picture {
    std::string path;
    int width;
    int height;
    std::function<gfx::Image()> draw;
};

/// A clip to write among the resources: each frame is drawn at a fraction of the clip from 0 to 1.
struct Clip {
    std::string path;
    int width;
    int height;
    double seconds;
    std::function<gfx::Image(double)> frame;
};

std::vector<Picture> pictures();
/// The sizes the program's icon is drawn at, as the desktop's icon theme keeps them (icons/hicolor/NxN/apps).
std::vector<int> appIconSizes();
std::vector<Clip> clips();
/// The places the usage globe marks: real cities with a count of users each.
pf::PropertyList places();

}
