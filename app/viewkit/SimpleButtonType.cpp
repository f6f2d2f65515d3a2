// The table from icon kind to drawing, and the dispatch through the drawing registry.

#include "app/viewkit/SimpleButtonType.h"

#include "app/art/DrawingRegistry.h"
#include "app/shell/GlobalFlags.h"

#include "platform/core/Assert.h"
#include "platform/core/Console.h"

#include <array>
#include <string>

namespace orv {

namespace {

// Each value stands for one ordered list of parameter names, which selectorOf() adds to the method
// name. The choice shapes only the lookup text: draw() fills the same argument record whichever
// list a row names. The value none belongs to the rows without a drawing.
enum class Labels {
    none,
    frameFill,
    frameColor,
    frameFillStroke,
    frameFillUpwards,
    frameFillAddFolder,
    frameResizingFill
};
// What draw() must supply beyond the frame, the current colour and the resizing rule. It is kept
// apart from the label list, as one selector can serve two kinds: simpleFolder and simpleFolderAdd
// both use drawSimplefolder with the addFolder label, and only the second asks for the flag.
enum class Extra { none, strokeColorByEdition, upwards, addFolder };

// One line of the table. The class and method are either both set or both null, and the null rows,
// such as blankButton and lockButton, pair them with Labels::none and Extra::none. A surplus row
// fails to compile, but a missing one compiles and leaves a zeroed row at the end, so a new kind
// needs its row at the index of its raw value.
struct Row {
    // Must not be null, even in a row without a drawing, because name() builds a string_view from
    // it. It appears in the console message but plays no part in finding the drawing.
    const char* kind;
    // Null means the kind is blank: draw() returns without a message and iconDrawing() gives an
    // empty result. A class that is set but has no registered drawing also paints nothing, yet it
    // is reported.
    const char* className;
    // Goes into the lookup text exactly as spelt, including spellings such as drawCobButton and
    // drawFillmStrip. Changing one here without changing the registered name leaves the icon
    // without its drawing. Several kinds may share a method, as gridButton and wires do with
    // drawWires.
    const char* method;
    // Must match the parameter names of the registered drawing. With frameFill instead of
    // frameFillStroke, palletteButton would look for drawPalette without strokeColor, which is a
    // different selector.
    Labels labels;
    // Nothing checks this against the labels, so a row has to keep the two in step:
    // strokeColorByEdition goes with frameFillStroke, upwards with frameFillUpwards and addFolder
    // with frameFillAddFolder.
    Extra extra;
};

// In raw-value order: row i is the kind whose raw value is i.
constexpr std::array<Row, simpleButtonTypeCount> rows { {
    { "cameraButton", "MenuButtons", "drawCamera", Labels::frameFill, Extra::none },
    { "deleteButton", "MenuButtons", "drawDeleteButton", Labels::frameFill, Extra::none },
    { "effectsButton", "MenuButtons", "drawEffectsButton", Labels::frameFill, Extra::none },
    { "helpButton", "MenuButtons", "drawHelp", Labels::frameFill, Extra::none },
    { "pencilButton", "MenuButtons", "drawPencilButton", Labels::frameFill, Extra::none },
    { "plusButton", "MenuButtons", "drawPlusButton", Labels::frameFill, Extra::none },
    { "minusButton", "MenuButtons", "drawMinusButton", Labels::frameFill, Extra::none },
    { "plusPlusButton", "MenuButtons", "drawPlusPlusButton", Labels::frameFill, Extra::none },
    { "minusMinusButton", "MenuButtons", "drawMinusMinusButton", Labels::frameFill, Extra::none },
    { "listButton", "MenuButtons", "drawList", Labels::frameFill, Extra::none },
    { "brightnessButton", "MenuButtons", "drawBrightnessButton", Labels::frameFill, Extra::none },
    { "peopleButton", "MenuButtons", "drawPeopleButton", Labels::frameFill, Extra::none },
    { "remoteButton", "MenuButtons", "drawRemote", Labels::frameFill, Extra::none },
    { "orvraneButton", "MenuButtons", "drawOrvaneButton", Labels::frameFill, Extra::none },
    { "tesselButton", "MenuButtons", "drawTessel", Labels::frameFill, Extra::none },
    { "noIproButton", "MenuButtons", "drawNone", Labels::frameFill, Extra::none },
    { "wideIproButton", "MenuButtons", "drawWide", Labels::frameFill, Extra::none },
    { "teleIproButton", "MenuButtons", "drawTele", Labels::frameFill, Extra::none },
    { "aboutIproButton", "MenuButtons", "drawAbout", Labels::frameFill, Extra::none },
    { "galleryButton", "MenuButtons", "drawGalleryButton", Labels::frameFill, Extra::none },
    { "cogButton", "MenuButtons", "drawCobButton", Labels::frameFill, Extra::none },
    { "gridButton", "MenuButtons", "drawWires", Labels::frameFill, Extra::none },
    { "mapButton", "MenuButtons", "drawMapIcon", Labels::frameFill, Extra::none },
    { "squareGridButton", "MenuButtons", "drawSquareGridIcon", Labels::frameFill, Extra::none },
    { "palletteButton", "MenuButtons", "drawPalette", Labels::frameFillStroke, Extra::strokeColorByEdition },
    { "focusButton", "MenuButtons", "drawFocus", Labels::frameFill, Extra::none },
    { "stripButton", "MenuButtons", "drawStrip", Labels::frameFill, Extra::none },
    { "recordMoviesButton", "MenuButtons", "drawFilmCamera", Labels::frameFill, Extra::none },
    { "fieldOfViewButton", nullptr, nullptr, Labels::none, Extra::none },
    { "mumpsButton", nullptr, nullptr, Labels::none, Extra::none },
    { "blankButton", nullptr, nullptr, Labels::none, Extra::none },
    { "backButton", "MenuButtons", "drawBackArrow", Labels::frameFill, Extra::none },
    // The help screens' back button is their only way back, so it shows the back arrow rather than nothing.
    { "helpBackButton", "MenuButtons", "drawBackArrow", Labels::frameFill, Extra::none },
    { "copyButton", "MenuButtons", "drawItemCopy", Labels::frameFill, Extra::none },
    { "moustacheButton", "MenuButtons", "drawMoustache", Labels::frameFill, Extra::none },
    { "listViewButton", "MenuButtons", "drawListView", Labels::frameFill, Extra::none },
    { "addFolderButton", "MenuButtons", "drawAddToFolder", Labels::frameFill, Extra::none },
    { "sequenceButton", "MenuButtons", "drawSequence", Labels::frameFill, Extra::none },
    { "exportImageButton", "MenuButtons", "drawExportImages", Labels::frameFill, Extra::none },
    { "deselectAllButton", "MenuButtons", "drawDeselect", Labels::frameFill, Extra::none },
    { "selectAllButton", "MenuButtons", "drawAllButton", Labels::frameFill, Extra::none },
    { "editVideoButton", "MenuButtons", "drawEditVideo", Labels::frameFill, Extra::none },
    { "keyFrameButton", "MenuButtons", "drawKeyframe", Labels::frameFill, Extra::none },
    { "prerollButton", "MenuButtons", "drawPreRoll", Labels::frameFill, Extra::none },
    { "burnedIn", "MenuButtons", "drawBurnedIn", Labels::frameFill, Extra::none },
    { "preerollBurnedIn", "MenuButtons", "drawPrerollChoice", Labels::frameFill, Extra::none },
    { "lockButton", nullptr, nullptr, Labels::none, Extra::none },
    { "histogramButton", "MenuButtons", "drawHistogram", Labels::frameFill, Extra::none },
    { "waveFormButton", "MenuButtons", "drawWaveform", Labels::frameFill, Extra::none },
    { "waveFormRGBButton", "MenuButtons", "drawWaveforRGB", Labels::frameFill, Extra::none },
    { "vectorscopeButton", "MenuButtons", "drawVectorScope", Labels::frameFill, Extra::none },
    { "addButton", "MenuButtons", "drawAdd", Labels::frameFill, Extra::none },
    { "eraser", "MenuButtons", "drawEraser", Labels::frameFill, Extra::none },
    { "filters", "MenuButtons", "drawEffectsButton", Labels::frameFill, Extra::none },
    { "resetButton", "MenuButtons", "drawReset", Labels::frameFill, Extra::none },
    { "panControls", "MenuButtons", "drawPanControls", Labels::frameFill, Extra::none },
    { "recordAudio", "MenuButtons", "drawMicrophone", Labels::frameFill, Extra::none },
    { "alphabetical", "MenuButtons", "drawAlphabetical", Labels::frameFill, Extra::none },
    { "dateOrder", "MenuButtons", "drawDateOrder", Labels::frameFill, Extra::none },
    { "menuButton", "MenuButtons", "drawMenuButton", Labels::frameFill, Extra::none },
    { "closeButton", "MenuButtons", "drawClose", Labels::frameFill, Extra::none },
    { "opacityButton", "MenuButtons", "drawOpacity", Labels::frameFill, Extra::none },
    { "lineThickness", "FrameLineButtons", "drawLineThickness", Labels::frameColor, Extra::none },
    { "textTool", "MenuButtons", "drawTextTool", Labels::frameFill, Extra::none },
    { "pin", "MenuButtons", "drawPin", Labels::frameFill, Extra::none },
    { "iPro", "MenuButtons", "drawIpro", Labels::frameFill, Extra::none },
    { "exif", "MenuButtons", "drawExif", Labels::frameFill, Extra::none },
    { "centerAligned", "MenuButtons", "drawCenterAligned", Labels::frameFill, Extra::none },
    { "leftAligned", "MenuButtons", "drawLeftAligned", Labels::frameFill, Extra::none },
    { "rightAligned", "MenuButtons", "drawRightAligned", Labels::frameFill, Extra::none },
    { "letter", "MenuButtons", "drawLetter", Labels::frameFill, Extra::none },
    { "airplay", "MenuButtons", "drawAirplay", Labels::frameFill, Extra::none },
    { "panorama", "MenuButtons", "drawPanorama", Labels::frameFill, Extra::none },
    { "arrowWide", "MenuButtons", "drawArrowWide", Labels::frameFill, Extra::none },
    { "exposure", "MenuButtons", "drawExposure", Labels::frameFill, Extra::none },
    { "locationAlert", "MenuButtons", "drawLocationWarning", Labels::frameFill, Extra::none },
    { "colorPalette", "MenuButtons", "drawColorChoice", Labels::frameFill, Extra::none },
    { "figure", "MenuButtons", "drawFigure", Labels::frameFill, Extra::none },
    { "done", "MenuButtons", "drawDone", Labels::frameFill, Extra::none },
    { "colorSwatch", "MenuButtons", "drawColorSpot", Labels::frameFill, Extra::none },
    { "vehicle", "MenuButtons", "drawVehicle", Labels::frameFill, Extra::none },
    { "measure", "MenuButtons", "drawMeasure", Labels::frameFill, Extra::none },
    { "wireframe", "MenuButtons", "drawWireframe", Labels::frameFill, Extra::none },
    { "sides", "MenuButtons", "drawSides", Labels::frameFill, Extra::none },
    { "floor", "MenuButtons", "drawFloor", Labels::frameFill, Extra::none },
    { "lens", "MenuButtons", "drawLens", Labels::frameFill, Extra::none },
    { "lensCase", "MenuButtons", "drawLensBag", Labels::frameFill, Extra::none },
    { "tripod", "MenuButtons", "drawTripod", Labels::frameFill, Extra::none },
    { "cube", "MenuButtons", "drawCube", Labels::frameFill, Extra::none },
    { "walls", "MenuButtons", "drawWalls", Labels::frameFill, Extra::none },
    { "height", "MenuButtons", "drawHeight", Labels::frameFill, Extra::none },
    { "dutchAngle", "MenuButtons", "drawDutchAngle", Labels::frameFill, Extra::none },
    { "compass", "MenuButtons", "drawCompass", Labels::frameFill, Extra::none },
    { "tilt", "MenuButtons", "drawTilt", Labels::frameFill, Extra::none },
    { "width", "MenuButtons", "drawWidth", Labels::frameFill, Extra::none },
    { "depth", "MenuButtons", "drawDepth", Labels::frameFill, Extra::none },
    { "floorHeight", "MenuButtons", "drawFloorHeight", Labels::frameFill, Extra::none },
    { "save", "MenuButtons", "drawSave", Labels::frameFill, Extra::none },
    { "doorWay", "MenuButtons", "drawDoorWay", Labels::frameFill, Extra::none },
    { "doorWidth", "MenuButtons", "drawDoorWidth", Labels::frameFill, Extra::none },
    { "doorHeight", "MenuButtons", "drawDoorHeight", Labels::frameFill, Extra::none },
    { "filmStrip", "MenuButtons", "drawFillmStrip", Labels::frameFill, Extra::none },
    { "review", "MenuButtons", "drawReview", Labels::frameFill, Extra::none },
    { "play", "MenuButtons", "drawPlay", Labels::frameFill, Extra::none },
    { "pause", "MenuButtons", "drawPause", Labels::frameFill, Extra::none },
    { "stop", "MenuButtons", "drawStop", Labels::frameFill, Extra::none },
    { "record", "MenuButtons", "drawRecord", Labels::frameFill, Extra::none },
    { "info", "MenuButtons", "drawInfo", Labels::frameFill, Extra::none },
    { "globe", "MenuButtons", "drawGlobe", Labels::frameFill, Extra::none },
    { "pray", "MenuButtons", "drawPray", Labels::frameFill, Extra::none },
    { "bulge", "MenuButtons", "drawBulge", Labels::frameFill, Extra::none },
    { "move", "MenuButtons", "drawMove", Labels::frameFill, Extra::none },
    { "cameraMove", "MenuButtons", "drawCameraMove", Labels::frameFill, Extra::none },
    { "trail", "MenuButtons", "drawTrail", Labels::frameFill, Extra::none },
    { "home", "MenuButtons", "drawHome", Labels::frameFill, Extra::none },
    { "pov", "MenuButtons", "drawPov", Labels::frameFill, Extra::none },
    { "merge", "MenuButtons", "drawPip", Labels::frameFill, Extra::none },
    { "addkeyFrame", "MenuButtons", "drawAddkeyFrame", Labels::frameFill, Extra::none },
    { "startKeyframe", "MenuButtons", "drawStartKeyframe", Labels::frameFill, Extra::none },
    { "target", "MenuButtons", "drawTarget", Labels::frameFill, Extra::none },
    { "checkMark", "MenuButtons", "drawCheck", Labels::frameFill, Extra::none },
    { "regularScreen", "MenuButtons", "drawRegularScreen", Labels::frameFill, Extra::none },
    { "wires", "MenuButtons", "drawWires", Labels::frameFill, Extra::none },
    { "fullScreen", "MenuButtons", "drawFull", Labels::frameFill, Extra::none },
    { "clapperBoard", "MenuButtons", "drawClapper", Labels::frameFill, Extra::none },
    { "folderIcon", "MenuButtons", "drawFolderIcon", Labels::frameFill, Extra::none },
    { "cloud", "MenuButtons", "drawCloud", Labels::frameFill, Extra::none },
    { "brokenImage", "MenuButtons", "drawBrokenImage", Labels::frameFill, Extra::none },
    { "imageIcon", "MenuButtons", "drawImageIcon", Labels::frameFill, Extra::none },
    { "pdfIcon", "MenuButtons", "drawPdf", Labels::frameFill, Extra::none },
    { "grid", "MenuButtons", "drawGrid", Labels::frameFill, Extra::none },
    { "fatGrid", "MenuButtons", "drawFatGrid", Labels::frameFill, Extra::none },
    { "mapView", "MenuButtons", "drawMapView", Labels::frameFill, Extra::none },
    { "sort", "MenuButtons", "drawOrdered", Labels::frameFill, Extra::none },
    { "search", "MenuButtons", "drawSearch", Labels::frameFill, Extra::none },
    { "detail", "MenuButtons", "drawDetail", Labels::frameFill, Extra::none },
    { "swipe", "MenuButtons", "drawSwipe", Labels::frameFill, Extra::none },
    { "images", "MenuButtons", "drawImages", Labels::frameFill, Extra::none },
    { "recycle", "MenuButtons", "drawRecycle", Labels::frameFill, Extra::none },
    { "cross", "MenuButtons", "drawCross", Labels::frameFill, Extra::none },
    { "lut", "MenuButtons", "drawLut", Labels::frameFill, Extra::none },
    { "favorites", "MenuButtons", "drawFavorite", Labels::frameFill, Extra::none },
    { "sortType", "MenuButtons", "drawSort", Labels::frameFill, Extra::none },
    { "allImages", "MenuButtons", "drawAllImages", Labels::frameFill, Extra::none },
    { "editFolder", "MenuButtons", "drawEditFolder", Labels::frameFill, Extra::none },
    { "arrowView", "MenuButtons", "drawArrowView", Labels::frameFillUpwards, Extra::upwards },
    { "pinch", "MenuButtons", "drawPinch", Labels::frameFill, Extra::none },
    { "simpleFolder", "MenuButtons", "drawSimplefolder", Labels::frameFillAddFolder, Extra::none },
    { "simpleFolderAdd", "MenuButtons", "drawSimplefolder", Labels::frameFillAddFolder, Extra::addFolder },
    { "location", "MenuButtons", "drawLocation", Labels::frameFill, Extra::none },
    { "snail", "MenuButtons", "drawSnail", Labels::frameFill, Extra::none },
    { "fullimage", "MenuButtons", "drawFullPhoto", Labels::frameResizingFill, Extra::none },
    { "fullStrip", "MenuButtons", "drawFullStrip", Labels::frameResizingFill, Extra::none },
    { "editLocationMetadata", "MenuButtons", "drawEditLocationMetadata", Labels::frameFill, Extra::none },
    { "editImageMetadata", "MenuButtons", "drawEditMetaData", Labels::frameFill, Extra::none },
    { "pen", "MenuButtons", "drawPen", Labels::frameFill, Extra::none },
    { "zoomOut", "MenuButtons", "drawZoomOut", Labels::frameFill, Extra::none },
    { "ZoomIn", "MenuButtons", "drawZoomIn", Labels::frameFill, Extra::none },
} };

// Joins the row's method and the parameter names of its label list into the text by which the
// registry is searched. resolved() calls it once for each row and keeps the result. The order of
// the names is part of the key, so a list must not be rearranged here alone.
std::string selectorOf(const Row& row)
{
    switch (row.labels) {
    case Labels::none:
        // Leaves before row.method is read, since that pointer is null in these rows.
        return {};
    case Labels::frameFill:
        return makeSelector(row.method, { "frame", "fillColor" });
    case Labels::frameColor:
        // Only lineThickness uses this list. The label differs from frameFill, but draw() still
        // passes the colour in the fillColor field.
        return makeSelector(row.method, { "frame", "color" });
    case Labels::frameFillStroke:
        return makeSelector(row.method, { "frame", "fillColor", "strokeColor" });
    case Labels::frameFillUpwards:
        return makeSelector(row.method, { "frame", "fillColor", "upwards" });
    case Labels::frameFillAddFolder:
        return makeSelector(row.method, { "frame", "fillColor", "addFolder" });
    case Labels::frameResizingFill:
        // Used by fullimage and fullStrip. The resizing rule is set for the other drawings as
        // well; these are the ones whose selector names it.
        return makeSelector(row.method, { "frame", "resizing", "fillColor" });
    }
    // The cases cover each enumerator and there is no default, so a compiler with switch warnings
    // enabled can point out a newly added one. Only a value outside the enum would get this far.
    ORV_UNREACHABLE("an unknown label list");
}

// Selectors, the entry each resolves to and whether a missing drawing was reported, made once on first use.
struct Resolved {
    // Empty for a row without a class.
    std::string selector;
    // Null if the row has no class or the registry found no match, so it has to be tested before
    // it is called.
    DrawingEntry entry { nullptr };
    // Written by draw() without a lock, so calls to draw() have to stay on one thread.
    bool reported { false };
};

// Element i belongs to row i, so one raw value indexes both tables. Callers get a reference to the
// single static table, which lets draw() record its report there.
std::array<Resolved, simpleButtonTypeCount>& resolved()
{
    // The initialiser runs once, on the first call, even if several threads arrive together. What
    // the registry answers then is kept for the whole run: a drawing registered later would still
    // have a null entry here, so registration must come before the first call that needs this
    // table.
    static std::array<Resolved, simpleButtonTypeCount> table = [] {
        std::array<Resolved, simpleButtonTypeCount> t;
        for (size_t i = 0; i < rows.size(); ++i) {
            t[i].selector = selectorOf(rows[i]);
            // Rows without a class keep the null entry from the member initialiser and never reach
            // the registry with a null name.
            if (rows[i].className)
                t[i].entry = DrawingRegistry::shared().find(rows[i].className, t[i].selector);
        }
        return t;
    }();
    return table;
}

}

// The checked way from a number to a kind. name(), iconDrawing() and draw() index the table
// without a range test of their own, so a kind cast from an unchecked number would make them read
// outside it.
std::optional<SimpleButtonType> simpleButtonTypeFromRawValue(int raw)
{
    // Valid numbers run from 0 to simpleButtonTypeCount - 1. Thus 0 gives cameraButton and 24
    // gives palletteButton, while -1 and simpleButtonTypeCount give no value.
    if (raw < 0 || raw >= simpleButtonTypeCount)
        return std::nullopt;
    return static_cast<SimpleButtonType>(raw);
}

std::string_view name(SimpleButtonType kind)
{
    // The view refers to a string literal in the constant table, so it stays valid for the whole
    // run.
    return rows[size_t(rawValue(kind))].kind;
}

// Tells which drawing a kind asks for, not whether that drawing exists: the class and selector
// come back even when the registry had no match. The call may be the first to build the resolved
// table, and then it looks up every row that has a class.
IconDrawing iconDrawing(SimpleButtonType kind)
{
    const Row& row = rows[size_t(rawValue(kind))];
    if (!row.className)
        return {};
    return { row.className, resolved()[size_t(rawValue(kind))].selector };
}

// The row decides whether there is anything to paint, the resolved table supplies the function,
// and the row's extra completes the arguments. For palletteButton, raw value 24, row 24 names
// drawPalette with frame, fillColor and strokeColor; the function found for it receives iconRect,
// currentColor and a second colour of black or white.
void draw(SimpleButtonType kind, const gfx::Rect& iconRect, const gfx::Color& currentColor)
{
    const Row& row = rows[size_t(rawValue(kind))];
    // Tested before resolved() is called, so a blank kind neither builds the table nor leads to a
    // message.
    if (!row.className)
        return;
    // A reference, not a copy: the mark set below has to stay in the table, or the message would
    // come again at each repaint.
    Resolved& entry = resolved()[size_t(rawValue(kind))];
    if (!entry.entry) {
        // One message per kind and run. If a drawing is missing, the first call prints and later
        // calls for that kind return silently, while another kind with a missing drawing still
        // gets its own message.
        if (!entry.reported) {
            entry.reported = true;
            // The class and selector are printed as they were searched for, so they can be
            // compared directly with the registered names.
            pf::console("No drawing yet for the icon " + std::string(row.kind) + " (" + row.className + " "
                + entry.selector + "); it shows nothing.");
        }
        return;
    }
    // One record serves all the drawings, whatever their parameters. Fields that are not assigned
    // below, such as the flag for simpleFolder, keep the defaults of DrawingArguments.
    DrawingArguments arguments;
    arguments.frame = iconRect;
    arguments.fillColor = currentColor;
    switch (row.extra) {
    case Extra::none:
        break;
    case Extra::strokeColorByEdition:
        // Read at each draw and not stored with the resolved entry, so the stroke follows the
        // edition flag as it stands at that moment.
        arguments.secondColor = shell::isDravon() ? gfx::Color::black() : gfx::Color::white();
        break;
    case Extra::upwards:
    case Extra::addFolder:
        // Both extras share one field, which works because no row needs two flags. For
        // simpleFolderAdd this line is the only difference from simpleFolder in what the drawing
        // receives.
        arguments.flag = true;
        break;
    }
    arguments.resizing = ResizingBehavior::fitInside;
    // The entry cannot be null here, as the test above has already returned in that case.
    entry.entry(arguments);
}

}
