#pragma once
// Registration of each group of drawings into the drawing table; for the sources of this library only.

namespace orv {

class DrawingRegistry;

void registerMenuIconArt1(DrawingRegistry&);
void registerMenuIconArt2(DrawingRegistry&);
void registerMenuIconArt3(DrawingRegistry&);
void registerAppLogoArt(DrawingRegistry&);
void registerMiscArt1(DrawingRegistry&);
void registerMenuIconArt8(DrawingRegistry&);

}
