/*
 * Builds each small control directly through its create function and checks its layout, colours,
 * texts and reaction to touches. Most expectations are read straight after creation or after a
 * setter. Where a touch matters, the control is first added to the fixture's window, and then
 * press, lift and tap drive it at window coordinates. The expected rectangles come from the size
 * given to create, so changing a frame here means working out the numbers that follow from it.
 */
#include "app/controls/CameraFormatButton.h"
#include "app/controls/ColorpaletteButton.h"
#include "app/controls/GalleryProjectButton.h"
#include "app/controls/MenuItemWithLeftIcon.h"
#include "app/controls/MonitorCalibrationButton.h"
#include "app/controls/MumpsButton.h"
#include "app/controls/SatelliteButton.h"
#include "app/controls/StandardButtonWithLeftIcon.h"
#include "app/controls/TelephotoButton.h"
#include "app/controls/ToggleButton.h"
#include "app/controls/UnitsButton.h"
#include "app/viewkit/AppIcon.h"
#include "app/viewkit/FilmstripIcon.h"
#include "app/viewkit/PlainIcon.h"
#include "app/viewkit/StandardLabel.h"

#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"

#include "platform/ui/ImageView.h"

#include "tests/app/ui/ControlsFixture.h"

#include <gtest/gtest.h>

namespace {

using orv::SimpleButtonType;
using Type = orv::StandardButton::StandArdButtonType;
using TextAndSpecialButtonsTest = test::ControlsFixture;

}

TEST_F(TextAndSpecialButtonsTest, LeftIconButtonsMakeRoomForTheirIcon)
{
    auto button = orv::StandardButtonWithLeftIcon::create(
        { 0, 0, 80, 30 }, "Width", orv::appColor(), SimpleButtonType::width, Type::outlined);
    // Half of the 30-point height, which makes the ends fully round.
    EXPECT_EQ(button->cornerRadius(), 15);
    EXPECT_EQ(button->titleEdgeInsets().left, 30);
    EXPECT_EQ(button->borderColor(), orv::appColor());
    EXPECT_EQ(button->titleColor(), orv::appColor());
    // The border follows a custom colour given after creation, not just the colour passed to
    // create.
    button->setCustomColor(gfx::Color::white());
    EXPECT_EQ(button->borderColor(), gfx::Color::white());

    auto row = orv::MenuItemWithLeftIcon::create(
        { 0, 0, 300, 40 }, "Lens bags", orv::appColor(), SimpleButtonType::lensCase);
    // The row's own centre is at 150, so the label's centre sits 25 points to the right of it and
    // leaves the left side to the icon.
    EXPECT_NEAR(row->label()->center().x, 175, 1e-9);
    EXPECT_EQ(row->label()->frame().height(), 40);
    EXPECT_EQ(row->label()->textColor(), orv::appColor());
    window->addSubview(row);
    // No lift follows, so the colours below are read while the row is still held down.
    press({ 150, 20 });
    EXPECT_EQ(row->label()->textColor(), orv::appColor()) << "a press changes nothing visible";
    EXPECT_EQ(row->backgroundColor(), gfx::Color::clear());
}

TEST_F(TextAndSpecialButtonsTest, IconViewsKeepTheRectangleTheyWereMadeWith)
{
    auto icon = orv::PlainIcon::create({ 30, 40, 100, 50 }, SimpleButtonType::cameraButton, gfx::Color::white());
    // The rectangle is in the view's own coordinates: the origin 30, 40 is dropped and only the
    // size 100 by 50 is kept.
    EXPECT_EQ(icon->iconRect(), gfx::Rect(0, 0, 100, 50));
    EXPECT_EQ(icon->backgroundColor(), gfx::Color::clear());
    // Doubling the frame does not scale the drawing, because the rectangle is fixed at creation. A
    // caller who wants a larger icon cannot get it by resizing the view.
    icon->setFrame({ 0, 0, 200, 100 });
    EXPECT_EQ(icon->iconRect(), gfx::Rect(0, 0, 100, 50));
    auto logo = orv::AppIcon::create({ 0, 0, 40, 40 }, orv::AppIconType::brisel, gfx::Color::white());
    EXPECT_EQ(logo->simpleButtonType(), orv::AppIconType::brisel);
    EXPECT_EQ(orv::selector(orv::AppIconType::orvane), "drawOrvaneWithFrame:fillColor:");
}

TEST_F(TextAndSpecialButtonsTest, CameraAndProjectButtonsStackTheirLines)
{
    auto camera = orv::CameraFormatButton::create({ 0, 0, 200, 40 }, "Alexa", "Open Gate");
    EXPECT_EQ(camera->topLabel()->frame(), gfx::Rect(0, 0, 200, 20));
    // The two 20-point lines overlap by 5 points: the top one covers 0 to 20 and the bottom one 15
    // to 35 of the 40-point height.
    EXPECT_EQ(camera->bottomLabel()->frame(), gfx::Rect(0, 15, 200, 20));
    EXPECT_EQ(camera->bottomLabel()->textColor(), orv::appColor().withAlpha(0.8));
    EXPECT_EQ(camera->topLabel()->textAlignment(), gfx::TextAlignment::left);
    // The last argument turns the text to the right edge; the camera button above leaves it out
    // and stays on the left.
    auto lens = orv::CameraFormatButton::create({ 0, 0, 200, 40 }, "Zeiss", "Master Prime", true);
    EXPECT_EQ(lens->bottomLabel()->textAlignment(), gfx::TextAlignment::right);

    auto project = orv::GalleryProjectButton::create({ 0, 0, 160, 44 });
    EXPECT_EQ(project->projectlabel()->text(), "Project");
    // The font sizes depend on the device, so the expected value makes the same choice and the
    // test holds on either kind.
    EXPECT_EQ(project->projectlabel()->font(), orv::uiFont(shell::courierBold(orv::isIpad() ? 17 : 14)));
    EXPECT_EQ(project->sceneLabel()->font(), orv::uiFont(shell::courier(orv::isIpad() ? 16 : 13)));
    // A 15-point margin on both sides leaves 160 - 30 = 130 for the texts. The rows run from 2 to
    // 24 and from 20 to 42, inside the 44-point height.
    EXPECT_EQ(project->projectlabel()->frame(), gfx::Rect(15, 2, 130, 22));
    EXPECT_EQ(project->sceneLabel()->frame(), gfx::Rect(15, 20, 130, 22));
    EXPECT_EQ(project->cornerRadius(), 22);
    EXPECT_EQ(project->borderWidth(), 0.5);

    project->updateTitles();
    EXPECT_EQ(project->sceneLabel()->text(), "Scene") << "no gallery connected: nothing changes";
    std::optional<orv::CurrentSceneTitles> scene;
    // The lambda captures scene by reference, so each later assignment to scene is what the next
    // updateTitles call reads. An empty optional means there is no current scene, and the titles
    // then stay as they were.
    project->currentScene = [&] { return scene; };
    project->updateTitles();
    EXPECT_EQ(project->projectlabel()->text(), "Project");
    scene = orv::CurrentSceneTitles { "Night shoot", "Sc. 12A" };
    project->updateTitles();
    EXPECT_EQ(project->projectlabel()->text(), "Night shoot");
    EXPECT_EQ(project->sceneLabel()->text(), "Sc. 12A");
    // A scene without a project title differs from no scene at all: here the project label is
    // emptied instead of keeping "Night shoot".
    scene = orv::CurrentSceneTitles { std::nullopt, "Loose shots" };
    project->updateTitles();
    EXPECT_EQ(project->projectlabel()->text(), "");
}

TEST_F(TextAndSpecialButtonsTest, ToggleAndUnitsButtons)
{
    auto toggle = orv::ToggleButton::create({ 0, 0, 80, 30 }, "Auto");
    EXPECT_EQ(toggle->titleColor(), orv::buttonGrey());
    // A one-point line down the left edge, as tall as the button.
    EXPECT_EQ(toggle->line()->frame(), gfx::Rect(0, 0, 1, 30));
    toggle->setOn(true);
    EXPECT_EQ(toggle->titleColor(), orv::appColor());
    window->addSubview(toggle);
    // The handler does nothing, so a change of state could only come from the button itself.
    // Whoever owns the button has to call setOn.
    toggle->setDidTouchUpInside([] {});
    tap({ 40, 15 });
    EXPECT_TRUE(toggle->isOn()) << "a tap does not flip it";
    EXPECT_EQ(orv::ToggleButton::createLarge({ 0, 0, 80, 30 }, "Big")->titleColor(), orv::appColor());

    // The name holds a slash and the letter n as two characters, not a newline escape.
    auto units = orv::UnitsButton::create({ 0, 0, 120, 40 }, "Focal/nlength", "mm", 9);
    units->setUnitsTitle("35");
    EXPECT_EQ(units->unitsTitle(), "35mm");
    // The setter appends the suffix each time and the getter returns the text with it, so passing
    // the getter's result back doubles the suffix. Callers must pass the bare value.
    units->setUnitsTitle(units->unitsTitle());
    EXPECT_EQ(units->unitsTitle(), "35mmmm");
    // Value, 5-point gap and name are centred as one group: if they took 80 points together, the
    // value would start at (120 - 80) / 2 = 20.
    double total = units->unitsLabel()->frame().width() + units->nameLabel()->frame().width() + 5;
    EXPECT_NEAR(units->unitsLabel()->frame().minX(), (120 - total) / 2, 1e-9);
    EXPECT_NEAR(units->nameLabel()->frame().minX(), units->unitsLabel()->frame().maxX() + 5, 1e-9);
    EXPECT_NEAR(units->nameLabel()->center().y, 20, 1e-9) << "the literal /n centres the name";
    // A text far too long for the button is held to 110 points, 10 less than the button's width.
    units->setUnitsTitle(std::string(60, '8'));
    EXPECT_EQ(units->unitsLabel()->frame().width(), 110);
    // Hiding fades the alpha to 0 and leaves isHidden false, so isHidden does not tell whether the
    // button can be seen.
    units->show(false);
    advance(0.5);
    EXPECT_EQ(units->alpha(), 0);
    EXPECT_FALSE(units->isHidden());
}

TEST_F(TextAndSpecialButtonsTest, SpecialIconButtons)
{
    auto face = orv::MumpsButton::create({ 0, 0, 64, 40 });
    // The face is centred: (64 - 39) / 2 = 12.5. A full squeeze adds 10 points of width, which
    // moves the left edge to (64 - 49) / 2 = 7.5 and leaves the height alone.
    EXPECT_EQ(face->faceRect(), gfx::Rect(12.5, 0, 39, 40));
    face->setSqueeze(1);
    EXPECT_EQ(face->faceRect(), gfx::Rect(7.5, 0, 49, 40));

    int adapterTaps = 0;
    auto adapter = orv::TelephotoButton::create({ 0, 100, 44, 44 }, [&] { ++adapterTaps; });
    EXPECT_EQ(adapter->wideAngle(), false);
    EXPECT_EQ(adapter->highlightColor(), orv::dirtyOrange());
    window->addSubview(adapter);
    tap({ 22, 122 });
    EXPECT_EQ(adapterTaps, 1);
    EXPECT_EQ(adapter->wideAngle(), false) << "the caller decides the adapter";

    auto map = orv::SatelliteButton::create({ 100, 100, 44, 44 }, [] {});
    window->addSubview(map);
    EXPECT_EQ(map->currentColor(), orv::buttonGrey());
    EXPECT_EQ(map->backgroundColor(), gfx::Color::clear());
    // This button shows a press by halving the alpha of its drawing colour, while the palette
    // button below dims the whole view.
    press({ 122, 122 });
    EXPECT_EQ(map->currentColor(), orv::buttonGrey().withAlpha(0.5));
    lift({ 122, 122 });
    EXPECT_EQ(map->currentColor(), orv::buttonGrey());
    // A complete press and lift with an empty action leaves the mode off.
    EXPECT_FALSE(map->isSatellite());

    auto strip = orv::FilmstripIcon::create({ 0, 0, 60, 30 });
    EXPECT_EQ(strip->backgroundColor(), gfx::Color::black().withAlpha(0.4));

    auto palette = orv::ColorpaletteButton::create({ 0, 0, 44, 44 }, [] {});
    EXPECT_EQ(palette->cornerRadius(), 22);
    EXPECT_EQ(palette->wheelView()->frame(), gfx::Rect(0, 0, 44, 44));
    window->addSubview(palette);
    press({ 22, 22 });
    EXPECT_EQ(palette->alpha(), 0.5);
    lift({ 22, 22 });
    EXPECT_EQ(palette->alpha(), 1.0);

    auto monitor = orv::MonitorCalibrationButton::create({ 0, 0, 300, 40 }, [] {});
    EXPECT_EQ(monitor->offsetLabel()->frame().minX(), 60);
    EXPECT_NEAR(monitor->offsetLabel()->center().y, 20, 1e-9);
    // The width of 300 given to create is not kept; the button ends 20 points after its text. A
    // label 100 points wide would give 60 + 100 + 20 = 180.
    EXPECT_EQ(monitor->frame().width(), monitor->offsetLabel()->frame().maxX() + 20);
    EXPECT_EQ(monitor->cornerRadius(), 20);
    EXPECT_EQ(monitor->currentColor(), orv::buttonGrey());
}
