// Lays out one of every standard control on a dark screen and writes it to the build folder for a person to look at.

#include "app/controls/AIFlatSwitch.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/AnimatingMenuButtonToClosed.h"
#include "app/controls/CameraFormatButton.h"
#include "app/controls/ColorpaletteButton.h"
#include "app/controls/CustomTextField.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/controls/MenuItemWithLeftIcon.h"
#include "app/controls/MonitorCalibrationButton.h"
#include "app/controls/PhatButton.h"
#include "app/controls/SevenSwitch.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/controls/StandardButtonWithLeftIcon.h"
#include "app/controls/ToggleButton.h"
#include "app/controls/ToggleSwitch.h"
#include "app/controls/TrippleSwitch.h"
#include "app/controls/UnitsButton.h"
#include "app/controls/XMSegmentedControl.h"
#include "app/viewkit/BlurredLabel.h"
#include "app/viewkit/FilmstripIcon.h"
#include "app/viewkit/PaddingLabel.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"

#include "app/viewkit/Palette.h"

#include "platform/ui/Label.h"

#include "tests/app/ui/ControlsFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using orv::SimpleButtonType;
using Type = orv::StandardButton::StandArdButtonType;
using StandardControlsScreenshotTest = test::ControlsFixture;

}

// Builds the screen in rows from top to bottom, each under a caption, with every frame given in
// points. Most of the value is in the picture; the few checks at the end only prove that it was
// written, has the expected size and shows finished controls. A new control needs free space in
// the 700 by 560 area, since nothing is laid out automatically.
TEST_F(StandardControlsScreenshotTest, EveryControlOnOneScreen)
{
    // Replaces the fixture's window with a larger one at two pixels per point. The new window is
    // given the current time before anything is added to it, so that animations started below are
    // measured from there.
    window = ui::Window::create({ 700, 560 }, 2);
    window->tick(now());
    auto screen = ui::View::create({ 0, 0, 700, 560 });
    screen->setBackgroundColor(orv::universalGreyBack());
    window->addSubview(screen);
    // Adds a small grey heading straight to the screen, so captions are stacked in the order in
    // which they are called.
    auto caption = [&](double x, double y, const std::string& text) {
        auto label = orv::StandardLabel::create({ x, y, 200, 14 }, 10, gfx::TextAlignment::left, text);
        label->setTextColor(orv::buttonGrey());
        screen->addSubview(label);
    };

    // Text buttons.
    caption(20, 10, "Standard buttons");
    screen->addSubview(orv::StandardButton::create({ 20, 28, 100, 32 }, "Filled", orv::appColor(), Type::filled));
    screen->addSubview(orv::StandardButton::create({ 130, 28, 100, 32 }, "Outlined", orv::appColor(), Type::outlined));
    screen->addSubview(orv::StandardButton::createToggle({ 240, 28, 100, 32 }, "Toggle on", orv::appColor(), true));
    screen->addSubview(orv::StandardButtonWithLeftIcon::create(
        { 350, 28, 120, 32 }, "Width", orv::appColor(), SimpleButtonType::width, Type::outlined));
    auto disabled = orv::StandardButton::create({ 480, 28, 100, 32 }, "Disabled", orv::appColor(), Type::filled);
    disabled->setDisabled(true);
    screen->addSubview(disabled);

    // Icon kinds, in the accent colour and grey.
    caption(20, 72, "Icon buttons");
    const SimpleButtonType kinds[] = { SimpleButtonType::cameraButton, SimpleButtonType::recordMoviesButton,
        SimpleButtonType::galleryButton, SimpleButtonType::helpButton, SimpleButtonType::cogButton,
        SimpleButtonType::menuButton, SimpleButtonType::closeButton, SimpleButtonType::addButton,
        SimpleButtonType::histogramButton, SimpleButtonType::exportImageButton, SimpleButtonType::pin,
        SimpleButtonType::textTool, SimpleButtonType::lut };
    // x is kept outside the loop because the grey button after it continues the row. Thirteen
    // icons of 40 points with gaps of 6 move it from 20 to 20 + 13 * 46 = 618, so the grey one
    // ends at 658. A fifteenth icon would run past the right edge at 700.
    double x = 20;
    for (auto kind : kinds) {
        auto button = orv::SimpleMenuButton::create({ x, 90, 40, 40 }, kind);
        screen->addSubview(button);
        x += 46;
    }
    auto grey = orv::SimpleMenuButton::create({ x, 90, 40, 40 }, SimpleButtonType::play);
    grey->defaultColors();
    screen->addSubview(grey);
    auto padded = orv::PhatButton::create(50, 26, SimpleButtonType::pencilButton);
    screen->addSubview(padded);
    // This button is placed by its icon, not by its frame, so the icon lines up with the others in
    // the row whatever touch area surrounds it.
    padded->setIconX(20 + 2);
    padded->setIconY(142);
    screen->addSubview(orv::PlainIcon::create({ 70, 140, 30, 30 }, SimpleButtonType::backButton, gfx::Color::white()));
    screen->addSubview(orv::ColorpaletteButton::create({ 115, 138, 34, 34 }, [] {}));
    screen->addSubview(orv::FilmstripIcon::create({ 160, 138, 60, 34 }));
    // Made at the origin and then moved, so its place in the row comes from setFrame. Its X is not
    // there at first and needs the time advanced near the end of the test to grow in.
    auto close = orv::AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    close->setFrame({ 235, 135, 40, 40 });
    screen->addSubview(close);
    auto menu = orv::AnimatingMenuButtonToClosed::create({ 285, 135, 40, 40 });
    menu->setBackgroundColor(gfx::Color::black());
    menu->setColorToUse(orv::appColor());
    screen->addSubview(menu);
    // The same control as the one before it, toggled once after it is on the screen, so that the
    // picture shows both states side by side.
    auto folded = orv::AnimatingMenuButtonToClosed::create({ 335, 135, 40, 40 });
    folded->setBackgroundColor(gfx::Color::black());
    folded->setColorToUse(orv::appColor());
    screen->addSubview(folded);
    folded->toggleMenu();
    screen->addSubview(orv::MonitorCalibrationButton::create({ 390, 135, 240, 40 }, [] {}));

    // Labels.
    caption(20, 186, "Labels");
    screen->addSubview(orv::StandardLabel::create({ 20, 202, 180, 24 }, 17, "Standard label"));
    // The 10 by 10 frame only fixes the corner. sizeToFit gives the label its real size, so it has
    // to come after the text is set.
    auto padding = orv::PaddingLabel::create({ 210, 202, 10, 10 }, 14, "Padded label");
    padding->setBackgroundColor(gfx::Color::black());
    padding->sizeToFit();
    screen->addSubview(padding);
    auto blurred = orv::BlurredLabel::create({ 380, 198, 160, 36 }, true);
    blurred->setText("Blurred label");
    screen->addSubview(blurred);

    // Camera, project, toggle and units buttons.
    caption(20, 250, "Camera, project, toggle and units buttons");
    screen->addSubview(orv::CameraFormatButton::create({ 20, 268, 160, 40 }, "ALEXA Mini LF", "Open Gate 4.5K"));
    screen->addSubview(orv::CameraFormatButton::create({ 190, 268, 160, 40 }, "Zeiss", "Supreme Prime", true));
    auto project = orv::GalleryProjectButton::create({ 360, 266, 150, 44 });
    screen->addSubview(project);
    // The two buttons share an edge at x 570, so they read as one Off and On pair.
    auto toggleOff = orv::ToggleButton::create({ 520, 268, 50, 40 }, "Off");
    auto toggleOn = orv::ToggleButton::create({ 570, 268, 50, 40 }, "On");
    toggleOn->setOn(true);
    screen->addSubview(toggleOff);
    screen->addSubview(toggleOn);
    auto units = orv::UnitsButton::create({ 20, 320, 130, 40 }, "Focal\nlength", "mm", 9);
    units->setUnitsColor(orv::appColor());
    units->setUnitsTitle("35");
    units->setBackgroundColor(orv::universalGreyBack());
    screen->addSubview(units);
    screen->addSubview(orv::MenuItemWithLeftIcon::create(
        { 160, 320, 220, 40 }, "Lens bags", orv::appColor(), SimpleButtonType::lensCase));

    // Switches, segmented controls and the text field.
    caption(20, 372, "Switches, segmented controls, text field");
    auto offSwitch = orv::SevenSwitch::create({ 20, 390, 60, 30 });
    auto onSwitch = orv::SevenSwitch::create({ 90, 390, 60, 30 });
    auto knob = orv::SevenSwitch::create({ 160, 390, 100, 30 });
    // The on tint is copied from the on text colour, so that colour has to be set first. The
    // states that differ, on and the knob text, are applied after the loop to single switches.
    for (auto& s : { offSwitch, onSwitch, knob }) {
        s->backgroundView()->setBorderWidth(1);
        s->setOnTextColor(orv::appColor());
        s->setOffTextColor(gfx::Color::lightGray());
        s->setOnTintColor(s->onTextColor());
        screen->addSubview(s);
    }
    onSwitch->setOn(true, false);
    knob->setKnobText("AUTO");
    auto labelled = orv::ToggleSwitch::create({ 270, 390, 200, 30 }, "Photo", "Video");
    // Added while off and switched on afterwards, so the change happens on screen and also relies
    // on the wait below to settle.
    screen->addSubview(labelled);
    labelled->setOn(true);
    auto tick = orv::AIFlatSwitch::create({ 560, 390, 30, 30 });
    tick->setStrokeColor(orv::appColor());
    tick->setTrailStrokeColor(orv::appColor().withAlpha(0.5));
    tick->setSelected(true);
    screen->addSubview(tick);
    auto untick = orv::AIFlatSwitch::create({ 600, 390, 30, 30 });
    untick->setStrokeColor(orv::appColor());
    screen->addSubview(untick);

    auto units2 = orv::XMSegmentedControl::create({ 20, 436, 200, 32 }, std::vector<std::string> { "Feet", "Meters" },
        orv::XMSelectedItemHighlightStyle::background);
    units2->setSelectedSegment(1);
    screen->addSubview(units2);
    auto edge = orv::XMSegmentedControl::create({ 230, 436, 200, 32 },
        std::vector<std::string> { "Stills", "Movies", "Both" }, orv::XMSelectedItemHighlightStyle::bottomEdge);
    screen->addSubview(edge);
    screen->addSubview(orv::TrippleSwitch::create({ 440, 436, 180, 32 }, { "Off", "Auto", "On" }, 1));

    auto field = orv::CustomTextField::create(
        { 20, 484, 260, 40 }, orv::CustomTextField::ReturnType::float_, [](const std::string&) {});
    field->setText("24.5");
    screen->addSubview(field);
    // Left without text on purpose, since the placeholder would not show in a field that has some.
    auto placeholder = orv::CustomTextField::create({ 290, 484, 260, 40 });
    placeholder->setPlaceholder("Scene description");
    screen->addSubview(placeholder);

    // Two seconds lets everything set in motion above come to rest: the close button's X, the
    // folding menu and the switches. Rendering earlier would catch them halfway and make the
    // picture depend on timing.
    advance(2.0);
    gfx::Image image = window->render();
    // The folder may not exist in a fresh build, so it is created first; the call does nothing if
    // it is already there. Turning the macro into a std::string is what allows the path to be
    // joined with +.
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    auto written = image.writePng(std::string(ORV_BINARY_DIR) + "/screenshots/standard-controls.png");
    EXPECT_FALSE(written.isError());
    // 700 points at scale 2 make 1400 pixels. The colour check that follows doubles its point for
    // the same reason: (30, 34) lies inside the filled button, which covers x 20 to 120 and y 28
    // to 60, near its left end and so clear of the title in the middle.
    EXPECT_EQ(image.pixelWidth(), 1400);
    // The filled button shows the accent colour, the close button's X has grown in.
    EXPECT_EQ(image.pixelColor(2 * 30, 2 * 34), orv::appColor());
    EXPECT_FALSE(close->bottomLine()->isHidden());
}
