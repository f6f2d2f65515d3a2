// The labelled help overlay: where its labels and lines go, how overlapping labels stagger, and how it pages.

#include "app/help/HelpOverlay.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/controls/StandardButton.h"
#include "app/viewkit/PaddingLabel.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/DeviceProfile.h"
#include "tests/app/ui/ControlsFixture.h"
#include "tests/support/graphics/PictureChecks.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orv {
namespace {

using Orientation = HelpSection::HelpOrientation;

// Lays a HelpOverlay over a bare screen of plain views and checks where labels and lines land,
// when they appear and how taps page through the sections. SetUp gives screen and overlay the same
// frame, so a target's position on the screen can be compared directly with its label's. control()
// places a target, show() puts the overlay in the window and hands it the sections, and a tap
// moves on to the next section or, after the last, ends the help. The screenshot test replaces
// window, screen and overlay with its own.
class HelpOverlayTest : public test::ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        window = ui::Window::create({ 800, 400 }, 1);
        window->tick(now());
        screen = ui::View::create({ 0, 0, 800, 400 });
        window->addSubview(screen);
        overlay = HelpOverlay::create(screen->frame());
    }

    /// A control of the screen, its centre at the point.
    std::shared_ptr<ui::View> control(gfx::Point centre, double width = 40, double height = 40)
    {
        auto view = ui::View::create({ 0, 0, width, height });
        view->setCenter(centre);
        // A target has to be in the view tree before the overlay lays out its label; one that is
        // not gets none.
        screen->addSubview(view);
        return view;
    }

    void show(std::vector<HelpSection> sections)
    {
        // The overlay joins the window before it gets its sections, because setting them lays out
        // the first one at once.
        window->addSubview(overlay);
        overlay->setHelpSections(std::move(sections));
    }

    // As a member it is in force before SetUp runs and until the fixture goes, so labels made in
    // any test get the phone's font size.
    pf::ScopedDeviceProfile phone { "iPhone14,7" };
    std::shared_ptr<ui::View> screen;
    std::shared_ptr<HelpOverlay> overlay;
};

TEST_F(HelpOverlayTest, LabelsAreAtLeastTheirTargetWithALineAndNarrowerWithout)
{
    struct Case {
        double targetWidth;
        bool showLine;
        double labelWidth;
        const char* why;
    };
    // With a line the label takes the larger of the requested 80 and the target's width less 20:
    // max(80, 40) = 80 and max(80, 180) = 180. Without one it takes the smaller: min(80, 40) = 40
    // and min(80, 180) = 80.
    const Case cases[] = {
        { 60, true, 80, "the requested width wins over a narrow target" },
        { 60, false, 40, "over its target a label stays 20 narrower than it" },
        { 200, true, 180, "a wide target widens a label with a line" },
        { 200, false, 80, "without a line the requested width caps it" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A long text wraps at the label width, and fitting adds the padding and 5 to what it takes.
        HelpItem item("Tap to view videos and images in the gallery of this project",
            control({ 100, 100 }, c.targetWidth), 80, std::nullopt, c.showLine);
        // The exact width depends on where the text wraps, so a range is accepted, with 25 on top
        // for what fitting adds.
        EXPECT_GE(width(*item.label), c.labelWidth);
        EXPECT_LE(width(*item.label), c.labelWidth + 25);
        EXPECT_EQ(item.label->alpha(), 0) << "invisible until its section brings it in";
        EXPECT_EQ(item.label->backgroundColor(), accentPink());
        EXPECT_EQ(item.label->font().pointSize(), 12) << "the phone's size";
        // The line has a thickness but no length until its section is laid out.
        EXPECT_EQ(item.line->frame(), (gfx::Rect { 0, 0, 1, 0 }));
    }
}

TEST_F(HelpOverlayTest, BottomAndTopLabelsSitAboveAndBelowTheirTargetsJoinedByALine)
{
    auto menu = control({ 300, 350 });
    auto favourites = control({ 300, 30 });
    show({ HelpSection(Orientation::bottom, { HelpItem("Menu", menu) }),
        HelpSection(Orientation::top, { HelpItem("Favorite Setups", favourites) }) });
    auto& bottom = (*overlay->helpSections())[0].helpItems[0];
    EXPECT_EQ(centerX(*bottom.label), 300);
    // The target's centre is at 350 and the label ends 40 above it. The target is 40 high, so its
    // top is at 330 and a line of 20 fills the gap.
    EXPECT_EQ(bottomY(*bottom.label), 310);
    EXPECT_EQ(bottom.line->frame(), (gfx::Rect { 299.5, 310, 1, 20 })) << "from the label down to the button's top";
    // The index is that of the section to show next, so it is already 1 while section 0 is on
    // screen.
    EXPECT_EQ(overlay->currentSection(), 1);

    tapView(*overlay);
    auto& top = (*overlay->helpSections())[1].helpItems[0];
    EXPECT_EQ(bottom.label->superview(), nullptr) << "the previous section's labels go";
    // The mirror image of the bottom case: 30 + 40 = 70 for the label, with the line running from
    // the target's lower edge at 50.
    EXPECT_EQ(y(*top.label), 70);
    EXPECT_EQ(top.line->frame(), (gfx::Rect { 299.5, 50, 1, 20 })) << "from the button's bottom to the label";
}

TEST_F(HelpOverlayTest, LabelsNearTheEdgeStayInsideAndSideLabelsLieLevelWithTheirTargets)
{
    // Only 10 points remain to the right of this centre, so a label centred on it would run past
    // 800.
    auto nearRight = control({ 790, 350 });
    auto exposure = control({ 760, 100 });
    auto leftSide = control({ 30, 200 });
    show({ HelpSection(Orientation::bottom, { HelpItem("Longer Focal Length", nearRight) }),
        HelpSection(Orientation::right, { HelpItem("Exposure, WB and Focus", exposure) }),
        HelpSection(Orientation::left, { HelpItem("Stream to another device", leftSide) }) });
    auto& edge = (*overlay->helpSections())[0].helpItems[0];
    EXPECT_DOUBLE_EQ(rightX(*edge.label), 800) << "kept inside the overlay";

    tapView(*overlay);
    auto& right = (*overlay->helpSections())[1].helpItems[0];
    // The label ends 100 left of the target's centre, 760 - 100 = 660. The target's left edge is
    // at 740, so the line covers 660 to 730.
    EXPECT_EQ(rightX(*right.label), 660);
    EXPECT_EQ(centerY(*right.label), 100);
    EXPECT_EQ(right.label->numberOfLines(), 1);
    EXPECT_EQ(right.line->frame(), (gfx::Rect { 660, 99.5, 70, 1 })) << "to 10 points short of the button's left edge";

    // This tap is away from the overlay's middle, so paging does not depend on where it is
    // touched.
    tap({ 400, 390 });
    auto& left = (*overlay->helpSections())[2].helpItems[0];
    // 30 + 100 = 130 for the label, and the line fills the 80 points from the target's edge at 50.
    // Unlike on the right, it leaves no gap.
    EXPECT_EQ(x(*left.label), 130);
    EXPECT_EQ(left.line->frame(), (gfx::Rect { 50, 199.5, 80, 1 })) << "from the button's right edge to the label";
}

TEST_F(HelpOverlayTest, EvenLabelsThatOverlapANeighbourMoveByTheTallerNeighbour)
{
    // Three close targets along each edge: the labels of items 0 and 2 overlap that of item 1; item 1 is two lines.
    auto sectionOf = [&](Orientation orientation, double y) {
        // The targets at 100, 150 and 200 are closer than their labels are wide, while the one at
        // 600 is clear of them all.
        return HelpSection(orientation,
            { HelpItem("Wider", control({ 100, y })), HelpItem("Current Camera\nTap to change", control({ 150, y })),
                HelpItem("Lens", control({ 200, y })), HelpItem("Alone", control({ 600, y })) });
    };
    show({ sectionOf(Orientation::top, 30), sectionOf(Orientation::bottom, 370) });
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "top" : "bottom");
        auto& items = (*overlay->helpSections())[std::size_t(pass)].helpItems;
        double tallest = height(*items[1].label);
        // Labels on the top edge move down and those on the bottom edge up, by different amounts.
        // Were item 1 40 high, the top ones would move 30 down, from 70 to 100, and the bottom
        // ones 50 up, from 330 to 280.
        double shift = pass == 0 ? tallest - 10 : -(tallest + 10);
        double standard = pass == 0 ? 30 + 40 : 370 - 40;
        // The edge facing the target is measured, so the labels' differing heights do not enter
        // the comparison.
        auto edge = [&](const HelpItem& item) { return pass == 0 ? y(*item.label) : bottomY(*item.label); };
        EXPECT_EQ(edge(items[0]), standard + shift);
        EXPECT_EQ(edge(items[1]), standard) << "odd labels never move";
        EXPECT_EQ(edge(items[2]), standard + shift);
        EXPECT_EQ(edge(items[3]), standard) << "an even label that overlaps nothing stays";
        // The moved line still joins its target to its label.
        if (pass == 0) {
            // The end at the target stays put, at 30 + 20 = 50 here and 370 - 20 = 350 on the
            // bottom edge; the line grows by the label's shift.
            EXPECT_EQ(y(*items[0].line), 50);
            EXPECT_EQ(bottomY(*items[0].line), y(*items[0].label));
        } else {
            EXPECT_EQ(y(*items[0].line), bottomY(*items[0].label));
            EXPECT_EQ(bottomY(*items[0].line), 350);
        }
        // The bottom section is laid out only when it is paged to, so the tap must come before the
        // second pass reads it.
        if (pass == 0)
            tapView(*overlay);
    }
}

TEST_F(HelpOverlayTest, CentreSectionsAndItemsWithoutALineLieOverTheirTargets)
{
    auto button = control({ 400, 200 }, 200, 60);
    // The same button is the target of both sections. In the second it is the last argument,
    // showLine, that puts the label over it in spite of the top orientation.
    show({ HelpSection(Orientation::center, { HelpItem("Delete LUTS", button) }),
        HelpSection(Orientation::top, { HelpItem("Edit title", button, 80, std::nullopt, false) }) });
    for (int section = 0; section < 2; ++section) {
        SCOPED_TRACE(section);
        auto& item = (*overlay->helpSections())[std::size_t(section)].helpItems[0];
        EXPECT_EQ(item.label->center(), (gfx::Point { 400, 200 }));
        // The line still exists and is hidden, so it has to be checked by its flag.
        EXPECT_TRUE(item.line->isHidden());
        tapView(*overlay);
    }
}

TEST_F(HelpOverlayTest, LabelsEnterOneAfterAnotherAndTheLastTapRemovesTheOverlay)
{
    std::vector<HelpItem> items;
    for (int i = 0; i < 7; ++i)
        items.emplace_back("Item", control({ 60 + 100.0 * i, 350 }));
    // The first item is used again in the second section, so its label and line must come back
    // after being taken off with the first.
    show({ HelpSection(Orientation::bottom, items), HelpSection(Orientation::bottom, { items[0] }) });
    // The sections hold copies of the items, but a copy shares its label, so this is the label on
    // screen. The name follows the index 6; counted from one it is the seventh.
    auto& sixth = *items[6].label;
    // The two looks, at 0.1 s and 0.15 s, fall on either side of the 0.12 s at which this label
    // enters.
    advance(0.1);
    EXPECT_EQ(sixth.alpha(), 0) << "item 6 enters 0.12 s after the section is laid out";
    EXPECT_EQ(items[0].label->alpha(), 1);
    advance(0.05);
    EXPECT_EQ(sixth.alpha(), 1);
    EXPECT_FALSE(sixth.isHidden());

    tapView(*overlay);
    EXPECT_EQ(overlay->currentSection(), 2);
    EXPECT_EQ(overlay->subviews().size(), 2u) << "one label and its line";
    tapView(*overlay);
    // alpha() gives the value the fade ends at, so it reads 0 at once although the overlay is
    // still in the window.
    EXPECT_EQ(overlay->alpha(), 0) << "the fade-out starts at the tap";
    EXPECT_TRUE(overlay->superview());
    advance(0.45);
    EXPECT_FALSE(overlay->superview()) << "removed 0.4 s after the last tap";
}

TEST_F(HelpOverlayTest, OddListsAndTargetsNeitherCrashNorShowStrayLabels)
{
    window->addSubview(overlay);
    tapView(*overlay);
    EXPECT_TRUE(overlay->superview()) << "a tap before any sections does nothing";

    // Never added to a parent, unlike the views made by control().
    auto loose = ui::View::create({ 0, 0, 40, 40 });
    auto kept = control({ 300, 350 });
    overlay->setHelpSections(std::vector<HelpSection> {
        HelpSection(Orientation::bottom, { HelpItem("Gone", loose), HelpItem("Here", kept) }),
        HelpSection(Orientation::top, {}), HelpSection(Orientation::top, {}) });
    // The two are the label and line of the remaining item; the item before it leaves nothing
    // behind.
    EXPECT_EQ(overlay->subviews().size(), 2u) << "a target outside any view tree gets no label";
    tapView(*overlay);
    EXPECT_TRUE(overlay->subviews().empty()) << "an empty section leaves only the dimmed layer";

    // The overlay keeps its place when it gets a new list. Sections 0 and 1 have been shown, so it
    // looks for section 2, and a list of one has none.
    overlay->setHelpSections(std::vector<HelpSection> { HelpSection(Orientation::top, {}) });
    EXPECT_EQ(overlay->alpha(), 0) << "a list shorter than what was shown ends the help";
    advance(0.45);
    EXPECT_FALSE(overlay->superview());

    // The first overlay has ended and left the window, so the empty list is tried on a new one
    // that has shown nothing.
    auto second = HelpOverlay::create(screen->frame());
    window->addSubview(second);
    second->setHelpSections(std::vector<HelpSection> {});
    EXPECT_EQ(second->alpha(), 0) << "an empty list fades out at once";
}

TEST_F(HelpOverlayTest, ScreenshotOfTheViewfinderHelpOverItsBars)
{
    // Takes the place of the window from SetUp, in another size and at scale 2, so the picture is
    // 1688 by 780 pixels.
    window = ui::Window::create({ 844, 390 }, 2);
    window->tick(now());
    screen = ui::View::create({ 0, 0, 844, 390 });
    // The same colour is used further down to tell whether the overlay dims the screen.
    screen->setBackgroundColor(gfx::Color::fromHex(0x5d7480));
    window->addSubview(screen);
    auto bar = [&](gfx::Rect frame) {
        auto view = ui::View::create(frame);
        view->setBackgroundColor(universalGreyBack());
        screen->addSubview(view);
        return view;
    };
    // The bars meet without gaps: the right one runs from 44 to 44 + 282 = 326, where the bottom
    // one begins, and 326 + 64 is the full height of 390.
    auto top = bar({ 0, 0, 844, 44 });
    auto bottom = bar({ 0, 326, 844, 64 });
    auto right = bar({ 784, 44, 60, 282 });
    // The centre is in the bar's own coordinates: the menu button at { 170, 32 } of the bottom bar
    // lies at { 170, 358 } on the screen. The targets are thus one level deeper than in the other
    // tests.
    auto icon = [&](const std::shared_ptr<ui::View>& holder, gfx::Point centre, SimpleButtonType kind) {
        auto button = SimpleMenuButton::create({ 0, 0, 36, 36 }, kind);
        button->setCenter(centre);
        holder->addSubview(button);
        return std::static_pointer_cast<ui::View>(button);
    };
    auto text = [&](const std::shared_ptr<ui::View>& holder, gfx::Rect frame, const std::string& title) {
        auto button = StandardButton::create(frame, title, appColor(), StandardButton::StandArdButtonType::outlined);
        button->fontSize(12);
        holder->addSubview(button);
        return std::static_pointer_cast<ui::View>(button);
    };
    auto favourites = icon(top, { 40, 22 }, SimpleButtonType::listButton);
    auto camera = text(top, { 200, 7, 180, 30 }, "ALEXA Mini LF  Open Gate");
    auto tilt = text(top, { 470, 7, 110, 30 }, "3°  NW 312°");
    auto series = text(top, { 640, 7, 130, 30 }, "Master Prime");
    auto minus = icon(bottom, { 60, 32 }, SimpleButtonType::minusButton);
    auto menu = icon(bottom, { 170, 32 }, SimpleButtonType::menuButton);
    auto gallery = icon(bottom, { 280, 32 }, SimpleButtonType::galleryButton);
    auto lens = text(bottom, { 360, 17, 110, 30 }, "35mm  54.4°");
    auto fullscreen = icon(bottom, { 560, 32 }, SimpleButtonType::squareGridButton);
    auto shutter = icon(bottom, { 670, 32 }, SimpleButtonType::cameraButton);
    auto plus = icon(bottom, { 780, 32 }, SimpleButtonType::plusButton);
    const SimpleButtonType sideKinds[]
        = { SimpleButtonType::brightnessButton, SimpleButtonType::effectsButton, SimpleButtonType::peopleButton,
              SimpleButtonType::gridButton, SimpleButtonType::focusButton, SimpleButtonType::remoteButton };
    std::vector<std::shared_ptr<ui::View>> side;
    // The last centre is 26 + 46 * 5 = 256, so a button 36 high ends at 274, inside the bar's 282.
    for (int i = 0; i < 6; ++i)
        side.push_back(icon(right, { 30, 26 + 46.0 * i }, sideKinds[i]));

    // Made anew because the overlay from SetUp has the smaller screen's frame.
    overlay = HelpOverlay::create(screen->frame());
    window->addSubview(overlay);
    overlay->setHelpSections(std::vector<HelpSection> {
        HelpSection(Orientation::top,
            { HelpItem("Favorite Setups", favourites), HelpItem("Current Camers & Format\nTap to change", camera),
                HelpItem("Tilt Angle &\nCompass Bearing", tilt),
                HelpItem("Current Lens Series.\nTap to change", series) }),
        HelpSection(Orientation::bottom,
            { HelpItem("Wider Focal Length", minus), HelpItem("Menu", menu),
                HelpItem("Tap to view videos & images in gallery\nTap and Hold to view Project Folders", gallery),
                HelpItem("Focal Length and\nH. Angle of View.\nTap to change selected lenses.", lens),
                HelpItem("Full Screen Mode", fullscreen),
                HelpItem("Camera Button. Slide to switch between stills and video", shutter),
                HelpItem("Longer Focal Length", plus) }),
        HelpSection(Orientation::right,
            { HelpItem("Exposure, WB and Focus", side[0]), HelpItem("Looks", side[1]),
                HelpItem("Virtual Standins", side[2]), HelpItem("Framelines", side[3]),
                HelpItem("Framing Guides", side[4]), HelpItem("Stream to another device", side[5]) }) });
    // A second is enough for all labels of a section to enter, before the tap and again before the
    // picture is taken.
    advance(1);
    tapView(*overlay);
    advance(1);

    auto frame = window->render();
    std::filesystem::create_directories(std::string(ORV_BINARY_DIR) + "/screenshots");
    ASSERT_FALSE(frame.writePng(std::string(ORV_BINARY_DIR) + "/screenshots/help-overlay.png").isError());
    // The screen between the bars is dimmed under the overlay, and the bottom bar's help is written over it.
    gfx::Rect open { 100, 50, 500, 90 };
    // The area above spans 50 to 140, just below the top bar, which ends at 44, and clear of the
    // right bar.
    auto ground = gfx::Color::fromHex(0x5d7480);
    // A share of 0 means that no pixel there still has the plain ground colour within the
    // tolerance.
    EXPECT_EQ(test::colorShare(frame, open, ground, 0.03), 0) << "dimmed";
    // The area is in points and the picture in pixels, so the middle { 350, 95 } is read at { 700,
    // 190 }.
    auto dimmed = frame.pixelColor(int(open.midX() * frame.scale()), int(open.midY() * frame.scale()));
    // The share above proves only that the colour changed; this proves that it became darker.
    EXPECT_LT(dimmed.green(), ground.green());
    auto white = [](const gfx::Color& c) { return c.red() > 0.85 && c.green() > 0.85 && c.blue() > 0.85; };
    // The band from 160 to 320 ends just above the bottom bar and stops at the right bar's edge,
    // so white parts of their buttons are not counted. Letters cover little of it, hence the low
    // limit.
    EXPECT_GT(test::pixelShare(frame, { 0, 160, 784, 160 }, white), 0.005) << "the bottom bar's help texts";
    // Pages to the last section, whose labels lie beside the right bar, for the second picture.
    tapView(*overlay);
    advance(1);
    ASSERT_FALSE(
        window->render().writePng(std::string(ORV_BINARY_DIR) + "/screenshots/help-overlay-right.png").isError());
}

}
}
