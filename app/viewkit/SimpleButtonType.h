#pragma once
// The icon kinds the program's icon controls show, each painted by one vector drawing of the art library.

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <string_view>

namespace orv {

/// The raw value of a kind is its position, 0 to 157, without gaps.
enum class SimpleButtonType {
    cameraButton = 0,
    deleteButton = 1,
    effectsButton = 2,
    helpButton = 3,
    pencilButton = 4,
    plusButton = 5,
    minusButton = 6,
    plusPlusButton = 7,
    minusMinusButton = 8,
    listButton = 9,
    brightnessButton = 10,
    peopleButton = 11,
    remoteButton = 12,
    orvraneButton = 13,
    tesselButton = 14,
    noIproButton = 15,
    wideIproButton = 16,
    teleIproButton = 17,
    aboutIproButton = 18,
    galleryButton = 19,
    cogButton = 20,
    gridButton = 21,
    mapButton = 22,
    squareGridButton = 23,
    palletteButton = 24,
    focusButton = 25,
    stripButton = 26,
    recordMoviesButton = 27,
    fieldOfViewButton = 28,
    mumpsButton = 29,
    blankButton = 30,
    backButton = 31,
    helpBackButton = 32,
    copyButton = 33,
    moustacheButton = 34,
    listViewButton = 35,
    addFolderButton = 36,
    sequenceButton = 37,
    exportImageButton = 38,
    deselectAllButton = 39,
    selectAllButton = 40,
    editVideoButton = 41,
    keyFrameButton = 42,
    prerollButton = 43,
    burnedIn = 44,
    preerollBurnedIn = 45,
    lockButton = 46,
    histogramButton = 47,
    waveFormButton = 48,
    waveFormRGBButton = 49,
    vectorscopeButton = 50,
    addButton = 51,
    eraser = 52,
    filters = 53,
    resetButton = 54,
    panControls = 55,
    recordAudio = 56,
    alphabetical = 57,
    dateOrder = 58,
    menuButton = 59,
    closeButton = 60,
    opacityButton = 61,
    lineThickness = 62,
    textTool = 63,
    pin = 64,
    iPro = 65,
    exif = 66,
    centerAligned = 67,
    leftAligned = 68,
    rightAligned = 69,
    letter = 70,
    airplay = 71,
    panorama = 72,
    arrowWide = 73,
    exposure = 74,
    locationAlert = 75,
    colorPalette = 76,
    figure = 77,
    done = 78,
    colorSwatch = 79,
    vehicle = 80,
    measure = 81,
    wireframe = 82,
    sides = 83,
    floor = 84,
    lens = 85,
    lensCase = 86,
    tripod = 87,
    cube = 88,
    walls = 89,
    height = 90,
    dutchAngle = 91,
    compass = 92,
    tilt = 93,
    width = 94,
    depth = 95,
    floorHeight = 96,
    save = 97,
    doorWay = 98,
    doorWidth = 99,
    doorHeight = 100,
    filmStrip = 101,
    review = 102,
    play = 103,
    pause = 104,
    stop = 105,
    record = 106,
    info = 107,
    globe = 108,
    pray = 109,
    bulge = 110,
    move = 111,
    cameraMove = 112,
    trail = 113,
    home = 114,
    pov = 115,
    merge = 116,
    addkeyFrame = 117,
    startKeyframe = 118,
    target = 119,
    checkMark = 120,
    regularScreen = 121,
    wires = 122,
    fullScreen = 123,
    clapperBoard = 124,
    folderIcon = 125,
    cloud = 126,
    brokenImage = 127,
    imageIcon = 128,
    pdfIcon = 129,
    grid = 130,
    fatGrid = 131,
    mapView = 132,
    sort = 133,
    search = 134,
    detail = 135,
    swipe = 136,
    images = 137,
    recycle = 138,
    cross = 139,
    lut = 140,
    favorites = 141,
    sortType = 142,
    allImages = 143,
    editFolder = 144,
    arrowView = 145,
    pinch = 146,
    simpleFolder = 147,
    simpleFolderAdd = 148,
    location = 149,
    snail = 150,
    fullimage = 151,
    fullStrip = 152,
    editLocationMetadata = 153,
    editImageMetadata = 154,
    pen = 155,
    zoomOut = 156,
    ZoomIn = 157,
};

inline constexpr int simpleButtonTypeCount = 158;

/// The kind at the position; none outside 0 to 157.
std::optional<SimpleButtonType> simpleButtonTypeFromRawValue(int);
inline int rawValue(SimpleButtonType kind)
{
    return static_cast<int>(kind);
}
/// The kind's name as the program spells it ("palletteButton", "ZoomIn").
std::string_view name(SimpleButtonType);

/// Where a kind's icon comes from: the drawing class and selector, empty for the five kinds that draw nothing.
struct IconDrawing {
    std::string_view className;
    std::string_view selector;
};
IconDrawing iconDrawing(SimpleButtonType);

/// Paints the kind's icon into the current graphics context: one call of its drawing with the rectangle unchanged
/// and the colour as fill colour. Saves, clips and transforms nothing itself. A kind whose drawing is not in the
/// registry paints nothing and says so once on the console. Main thread only.
void draw(SimpleButtonType, const gfx::Rect& iconRect, const gfx::Color& currentColor);

}
