#pragma once
// Registration of each group of drawings into the drawing table; for the sources of this library only.

#include "app/art/DrawingRegistry.h"

namespace orv {

class GroupPath;

/// The registry entry of a drawing of a frame and one colour (the fill colour of the arguments).
template <void (*Draw)(const gfx::Rect&, const gfx::Color&)> void frameEntry(const DrawingArguments& a)
{
    Draw(a.frame, a.fillColor);
}

/// The registry entry of a drawing of a frame and two colours (the fill and the second colour).
template <void (*Draw)(const gfx::Rect&, const gfx::Color&, const gfx::Color&)>
void twoColourEntry(const DrawingArguments& a)
{
    Draw(a.frame, a.fillColor, a.secondColor);
}

/// The four arms of the centre cross, with a gap where they meet.
void addCrossArms(GroupPath&);

void registerCaptureAndToolIconArt(DrawingRegistry&);
void registerAdapterAndScopeIconArt(DrawingRegistry&);
void registerTextAndMapIconArt(DrawingRegistry&);
void registerMeasureAndSetIconArt(DrawingRegistry&);
void registerCameraMoveIconArt(DrawingRegistry&);
void registerSortAndEditIconArt(DrawingRegistry&);
void registerPaintAndFigureIconArt(DrawingRegistry&);
void registerFilmAndMediaIconArt(DrawingRegistry&);
void registerGalleryLayoutIconArt(DrawingRegistry&);
void registerGalleryViewIconArt(DrawingRegistry&);
void registerFramelineEditorArt(DrawingRegistry&);
void registerIntroArt(DrawingRegistry&);
void registerAppLogoArt(DrawingRegistry&);
void registerFeatureShapeArt(DrawingRegistry&);

}
