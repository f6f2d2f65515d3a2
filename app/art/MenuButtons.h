#pragma once
// The stateless drawing class of the menu icons: each drawing paints one glyph into the current context.

#include "app/art/ResizingBehavior.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

namespace orv {

/// Every drawing reads only its arguments, paints into gfx::GraphicsContext::current() and keeps nothing; a drawing
/// that saves no state leaves its last colour set as the context's fill (or stroke) colour. Callers reach the
/// drawings by selector through DrawingRegistry under the class name "MenuButtons". Main thread, as every caller
/// draws there.
class MenuButtons {
public:
    static constexpr const char* className = "MenuButtons";

    // The capture and tool icons (CaptureAndToolIconArt.cpp): capture, transport, navigation and viewfinder tools.
    static void drawCamera(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawFilmCamera(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawRecording(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawPlay(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawStop(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawPause(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawRecord(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawEffectsButton(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawMumps(const gfx::Color& fillColor, const gfx::Rect& faceRect, const gfx::Rect& rectangle);
    static void drawLocationWarning(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawLut(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawBackArrow(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawHelp(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawPeopleButton(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawGalleryButton(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawMoreArrow(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawItemCopy(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawFOV(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawStrip(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawPencilButton(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawList(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawPositionDots(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawMoustache(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawWide(const gfx::Rect& frame, const gfx::Color& fillColor);
    static void drawCobButton(const gfx::Rect& frame, const gfx::Color& fillColor);

    /// Saves the state, clips to `rect`, moves the origin to its corner and runs `draw` with (0, 0, width, height);
    /// how one drawing places another inside itself.
    template <class Draw> static void drawInside(const gfx::Rect& rect, Draw draw);

    /// Fits a design of W × H into `frame` by the behaviour, runs `draw` in design units, and restores the state.
    template <class Draw>
    static void drawFixedSize(
        const gfx::Rect& frame, ResizingBehavior, double designWidth, double designHeight, Draw draw);

private:
    static bool beginInside(const gfx::Rect&);
    static bool beginFixedSize(const gfx::Rect& frame, ResizingBehavior, double designWidth, double designHeight);
    static void endScope();
};

template <class Draw> void MenuButtons::drawInside(const gfx::Rect& rect, Draw draw)
{
    if (!beginInside(rect))
        return;
    draw(gfx::Rect { 0, 0, rect.width(), rect.height() });
    endScope();
}

template <class Draw>
void MenuButtons::drawFixedSize(
    const gfx::Rect& frame, ResizingBehavior resizing, double designWidth, double designHeight, Draw draw)
{
    if (!beginFixedSize(frame, resizing, designWidth, designHeight))
        return;
    draw();
    endScope();
}

}
