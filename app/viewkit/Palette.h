#pragma once
// The palette: the edition accent colour, the program's named colours and the ordered swatch lists.

#include "platform/graphics/Color.h"

#include <vector>

namespace orv {

/// The accent of the running edition, decided anew at every read from the edition flags.
gfx::Color appColor();

// Named colours, each made once on first read. Thread-safe.
const gfx::Color& folderYellow();
const gfx::Color& puffinBeak();
const gfx::Color& dravonPink();
const gfx::Color& dravonOffWhite();
const gfx::Color& briselColor();
const gfx::Color& darkOrange();
const gfx::Color& brightOrange();
const gfx::Color& dirtyOrange();
const gfx::Color& universalGreyBack();
const gfx::Color& darkerGrayBack();
const gfx::Color& darkGrayBack();
const gfx::Color& darkGrey();
const gfx::Color& buttonGrey();
const gfx::Color& offWhite();
const gfx::Color& textgrey();
const gfx::Color& tesselGreyFont();
const gfx::Color& warningRed();
/// The warning red lightened for text on the dark alert buttons, where the warning red itself reads too faintly.
const gfx::Color& warningRedOnDark();
const gfx::Color& hilightBlue();
const gfx::Color& brightBlue();
const gfx::Color& helpBlue();
const gfx::Color& helpYellow();
const gfx::Color& helpPink();
const gfx::Color& folderDefault();
const gfx::Color& goodGreen();
const gfx::Color& accentYellow();
const gfx::Color& accentPink();
const gfx::Color& backgroundGrey();
const gfx::Color& textFieldBack();
const gfx::Color& water();
const gfx::Color& darkGreen();
const gfx::Color& petrol();
const gfx::Color& purple();
const gfx::Color& goodRed();
const gfx::Color& limeGreen();
const gfx::Color& toap();
const gfx::Color& lightPink();
const gfx::Color& dirtyBlue();
const gfx::Color& backGroundBlue();
const gfx::Color& brightYellow();
const gfx::Color& searchBack();
const gfx::Color& dirtyYellowText();
const gfx::Color& dirtyBlueText();
const gfx::Color& cancelRed();
const gfx::Color& threeWordsColor();
const gfx::Color& folderSelected();
const gfx::Color& allFolder();
const gfx::Color& allFolderSelected();
const gfx::Color& overlayGray();
const gfx::Color& dateFolderGreen();
const gfx::Color& darkerHeader();
const gfx::Color& sunriseColor();
const gfx::Color& sunsetColor();
const gfx::Color& redColor();
const gfx::Color& milkyway();
const gfx::Color& daySky();
const gfx::Color& milkyWayDark();
const gfx::Color& blueLogo();
const gfx::Color& testColor();
const gfx::Color& testBackGround();

// Swatch lists; callers pick entries by position.
const std::vector<gfx::Color>& paleteColors();
const std::vector<gfx::Color>& backGroundColors();
std::vector<gfx::Color> skinColors();
std::vector<gfx::Color> hairColors();
std::vector<gfx::Color> paletteColors();
std::vector<gfx::Color> rainbowColors();

}
