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

void registerMenuIconArt1(DrawingRegistry&);
void registerMenuIconArt2(DrawingRegistry&);
void registerMenuIconArt3(DrawingRegistry&);
void registerMenuIconArt4(DrawingRegistry&);
void registerMenuIconArt5(DrawingRegistry&);
void registerMenuIconArt6(DrawingRegistry&);
void registerMenuIconArt7(DrawingRegistry&);
void registerMenuIconArt8(DrawingRegistry&);
void registerMenuIconArt9(DrawingRegistry&);
void registerMenuIconArt10(DrawingRegistry&);
void registerMiscArt2(DrawingRegistry&);
void registerIntroArt(DrawingRegistry&);
void registerAppLogoArt(DrawingRegistry&);
void registerMiscArt1(DrawingRegistry&);

}
