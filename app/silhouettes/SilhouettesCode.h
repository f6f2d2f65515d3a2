#pragma once
// SilhouettesCode: pictures of a hand with its touch dots, for hints about the stand-ins' gestures.

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

namespace orv {

/// Each paints one picture into the frame of the current graphics context, stretched with the frame in each
/// direction; nothing without a current context. Stateless; any thread with its own context.
struct SilhouettesCode {
    /// Thumb and index finger out, the index fingertip moving right away from the thumb.
    static void drawPinchGesture(const gfx::Rect& frame, const gfx::Color& gestureColor, const gfx::Color& handColor);
    /// The index finger raised.
    static void drawDragGesture(const gfx::Rect& frame, const gfx::Color& gestureColor, const gfx::Color& handColor);
    /// Two fingers raised in a V.
    static void drawTwoFingerGesture(
        const gfx::Rect& frame, const gfx::Color& gestureColor, const gfx::Color& handColor);
};

}
