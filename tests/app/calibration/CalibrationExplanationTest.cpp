// The accuracy page: the causes and their explanations, the cameras' angles with typed and reset angles, and the
// hand-over to the measurement screen.

#include "app/calibration/CalibrationExplanation.h"
#include "app/alerts/AlertViewWithTextInput.h"
#include "app/calibration/FOVViewController.h"
#include "app/cameradata/DeviceType.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/StandardButton.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/calibration/MeasurementFixture.h"

#include <gtest/gtest.h>

using orv::CalibrationExplanation;

namespace {

// The fixture opens the accuracy page directly over a base screen and walks its two stages, the
// checklist and then the angles. Buttons are found by title and position and rows are read back as
// text, so the tests depend on what the page shows. The page and the test share one angles object,
// which open() replaces each time.
struct CalibrationExplanationTest : test::MeasurementFixture {
    std::shared_ptr<CalibrationExplanation> open()
    {
        angles = orv::DeviceType::create();
        auto page = CalibrationExplanation::create(screen->view()->bounds(), angles);
        screen->view()->addSubview(page);
        advance(0.5);
        return page;
    }
    std::shared_ptr<orv::StandardButton> button(const ui::View& view, const std::string& title, int nth = 0)
    {
        // The count drops only on a title match, since && skips nth-- otherwise. With nth = 1 and
        // "CUSTOM", the first match leaves 0 and the second is returned. Too few matches give
        // null.
        for (const auto& candidate : find<orv::StandardButton>(view)) {
            if (candidate->text() == title && nth-- == 0)
                return candidate;
        }
        return nullptr;
    }
    /// The texts of the rows' labels, top to bottom, the header first.
    std::vector<std::string> texts(const CalibrationExplanation& page)
    {
        std::vector<std::string> found;
        for (const auto& label : find<orv::StandardLabel>(*page.holderView())) {
            // Labels sitting directly in a button are captions, not rows, and would otherwise be
            // mixed into the list.
            if (!std::dynamic_pointer_cast<orv::StandardButton>(label->superview()))
                found.push_back(label->text());
        }
        return found;
    }
    // Call this once, from the checklist. On the angles stage the first button with this title
    // opens the measurement screen instead.
    void toAngles(const std::shared_ptr<CalibrationExplanation>& page)
    {
        tapView(*button(*page, "CALIBRATE"));
        advance(1);
    }
    void typeAngle(const std::shared_ptr<CalibrationExplanation>& page, const std::string& text)
    {
        auto alerts = find<orv::AlertViewWithTextInput>(*page);
        ASSERT_FALSE(alerts.empty());
        // The text is set on the input directly, then the alert's first button submits it. A
        // refused text leaves the alert up, so the next call can reuse it.
        alerts.back()->inputLabel()->setText(text);
        tapView(*alerts.back()->buttons().front());
        advance(0.6);
    }
    std::shared_ptr<orv::DeviceType> angles;
};

}

TEST_F(CalibrationExplanationTest, EachExplainButtonShowsItsCauseInTheSamePanel)
{
    auto page = open();
    EXPECT_EQ(texts(*page).front(), "IF YOU BELIEVE ORVANE IS NOT \nGIVING YOU ACCURATE RESULTS\nPLEASE CHECK FIRST:");
    // The panel already exists before the first press and is merely transparent.
    EXPECT_EQ(page->explanationBack()->alpha(), 0);
    const char* titles[] = { "Are you holding the device in the correct place?",
        "Is the focal length of the lens you are using what it claims to be?",
        "OK, but why is the device fov still out of whack?" };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(titles[i]);
        tapView(*button(*page, "EXPLAIN", i));
        advance(0.6);
        EXPECT_EQ(page->explanationTitle()->text(), titles[i]);
        EXPECT_EQ(page->explanationBack()->alpha(), 1);
    }
    // Counted after three presses: one title and one explanation. Labels added anew on each press
    // would make the number grow.
    EXPECT_EQ(find<orv::StandardLabel>(*page->explanationBack()).size(), 2u) << "one panel, its texts replaced";
}

TEST_F(CalibrationExplanationTest, TheAnglesStageListsTheDevicesCamerasAndMarksTypedAngles)
{
    auto page = open();
    toAngles(page);
    EXPECT_EQ(texts(*page),
        (std::vector<std::string> { "CURRENT FIELD OF VIEWS", "106.7 - Super Wide Camera", "69.4 - Wide Camera" }))
        << "an iPhone 14: ultra-wide and wide, no telephoto, and nothing custom";

    // Index 1 is the second camera row, the wide one, whose 69.4 is offered as "69" in the input.
    tapView(*button(*page, "CUSTOM", 1));
    advance(1);
    EXPECT_EQ(find<orv::AlertViewWithTextInput>(*page).back()->inputLabel()->text(), "69") << "in whole degrees";
    // A comma as decimal sign, text that isn't a number, and two numbers that are refused, 0 and
    // 200. Every try goes to the same alert, so exactly one must remain each time.
    for (const char* bad : { "65,5", "abc", "0", "200" }) {
        SCOPED_TRACE(bad);
        typeAngle(page, bad);
        EXPECT_EQ(find<orv::AlertViewWithTextInput>(*page).size(), 1u) << "refused: the alert stays";
    }
    typeAngle(page, "65");
    EXPECT_TRUE(find<orv::AlertViewWithTextInput>(*page).empty());
    // Read through a newly created object, which shows that the angle was stored and not just
    // changed in the one the page holds.
    EXPECT_DOUBLE_EQ(orv::DeviceType::create()->iphoneHAngle(), 65) << "stored";
    EXPECT_EQ(texts(*page),
        (std::vector<std::string> { "CURRENT FIELD OF VIEWS", "106.7 - Super Wide Camera",
            "65 - Wide Camera\nDefaut (69.4)", "Reset to the default FOVs" }));

    tapView(*button(*page, "RESET"));
    advance(1);
    // Checked on the object shared with the page, so the reset must reach it as well as the rows.
    EXPECT_DOUBLE_EQ(angles->iphoneHAngle(), 69.4);
    EXPECT_EQ(texts(*page).size(), 3u) << "no custom angle, no reset row";

    // 69.4 held as a float is not exactly the double 69.4. An exact comparison would take it for a
    // custom angle and add the reset row, making four texts instead of three.
    tapView(*button(*page, "CUSTOM", 1));
    advance(1);
    typeAngle(page, "69.4");
    EXPECT_EQ(texts(*page).size(), 3u) << "69.4 at single precision still reads as the reported angle";
}

TEST_F(CalibrationExplanationTest, CalibrateHandsOverToTheMeasurementScreen)
{
    auto page = open();
    toAngles(page);
    // Index 0 is now the first camera row, so the measurement must open for the ultra-wide camera.
    tapView(*button(*page, "CALIBRATE", 0));
    advance(1);
    auto measurement = std::dynamic_pointer_cast<orv::FOVViewController>(navigation->topViewController());
    ASSERT_NE(measurement, nullptr);
    EXPECT_EQ(measurement->cameraType(), shell::CameraType::superWideAngle);
    // The page was added over the base screen, so it has to remove itself when the measurement
    // screen is pushed.
    EXPECT_EQ(page->superview(), nullptr);
}

TEST_F(CalibrationExplanationTest, TheCloseButtonRemovesThePageFromEitherStage)
{
    // Each round opens a new page, so closing is tried once from the checklist and once from the
    // angles.
    for (bool angles : { false, true }) {
        SCOPED_TRACE(angles ? "angles" : "checklist");
        auto page = open();
        if (angles)
            toAngles(page);
        tapView(*page->close());
        advance(1);
        EXPECT_EQ(page->superview(), nullptr);
    }
}

// Saves two pictures and checks nothing itself: the checklist with an explanation open, then the
// angles with 65 typed, so that the custom row and the reset row are in view.
TEST_F(CalibrationExplanationTest, Screenshot)
{
    auto page = open();
    tapView(*button(*page, "EXPLAIN", 0));
    advance(1);
    saveScreenshot("fov-accuracy");
    toAngles(page);
    tapView(*button(*page, "CUSTOM", 1));
    advance(1);
    typeAngle(page, "65");
    advance(1);
    saveScreenshot("fov-accuracy-angles");
}

TEST_F(CalibrationExplanationTest, TheChecklistsButtonsStayOnScreenBesideThePicture)
{
    auto page = open();
    double width = page->bounds().width();
    // Searches afresh on each call, so it also covers buttons that appear with the second stage.
    // Frames are converted to the page's coordinates because buttons may be nested at different
    // depths; half a unit of slack is allowed at the right edge.
    auto everyButtonFits = [&](const char* stage) {
        for (const auto& candidate : find<orv::StandardButton>(*page)) {
            auto frame = candidate->convertRectTo(candidate->bounds(), page.get());
            EXPECT_LE(frame.maxX(), width + 0.5) << stage << ": " << candidate->text().value_or("");
        }
    };
    everyButtonFits("the checklist");
    for (const auto& picture : find<ui::ImageView>(*page)) {
        // Only images placed directly on the page count here; those nested in other views have
        // frames in other coordinates.
        if (picture->superview() != page)
            continue;
        EXPECT_LE(picture->frame().maxX(), page->holderView()->frame().minX()) << "the picture leaves the list alone";
        EXPECT_GE(picture->frame().minX(), 0);
    }
    toAngles(page);
    everyButtonFits("the angles");
}
