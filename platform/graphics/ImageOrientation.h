#pragma once
// Which way the stored pixels of an image are turned relative to the upright picture.

namespace gfx {

enum class ImageOrientation { up, down, left, right, upMirrored, downMirrored, leftMirrored, rightMirrored };

}
