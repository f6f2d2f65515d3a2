// The look library and the look builder: choosing, deleting and importing looks, the builder's chain of stages,
// its saving and reset, the before/after divider and the slider rows' value labels.

#include "tests/app/ui/ScreensFixture.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewWithTextInput.h"
#include "app/cameradata/BuiltInLooks.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/LutObject.h"
#include "app/capture/GammaFilter.h"
#include "app/capture/RGBFilter.h"
#include "app/capture/WhiteBalanceFilter.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/controls/SimpleSlider.h"
#include "app/controls/StandardButton.h"
#include "app/looks/CustomLUTSViewController.h"
#include "app/looks/FilterCollectionViewCell.h"
#include "app/looks/LUTSViewController.h"
#include "app/looks/RevealingUIImage.h"
#include "app/looks/WorldOfSliders.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/ImageRenderer.h"
#include "platform/imaging/BrightnessFilter.h"
#include "platform/imaging/ContrastFilter.h"
#include "platform/imaging/ExposureFilter.h"
#include "platform/imaging/SaturationFilter.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/app/ui/ShownTexts.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace orv;

namespace {

// Drives the look library, the look builder, the before/after divider and the slider stack in a
// frame-stepped window, mostly by calling the screens' methods and the buttons' handlers directly.
// Time has to be advanced after such a call so that dialogues and transitions can finish before
// anything is checked. Results are read from the screens, from the global settings, and from the
// store through a newly created service. A temporary home belongs to the fixture, and each test
// gets its own fixture, so looks stored by one test do not reach the next.
gfx::Image plainPicture(gfx::Size size, gfx::Color color = gfx::Color::rgba(0.5, 0.3, 0.2, 1))
{
    return gfx::ImageRenderer(size, 1).image([&](gfx::GraphicsContext& context) {
        context.setFillColor(color);
        context.fillRect({ 0, 0, size.width, size.height });
    });
}

// Compares the sizes first, then every seventh pixel in both directions. For a 512 by 512 lookup
// image that is 74 by 74 places, so "same" means equal at those places.
bool samePixels(const gfx::Image& a, const gfx::Image& b)
{
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight())
        return false;
    for (int y = 0; y < a.pixelHeight(); y += 7)
        for (int x = 0; x < a.pixelWidth(); x += 7)
            if (a.pixelColor(x, y) != b.pixelColor(x, y))
                return false;
    return true;
}

struct LookLibraryTest : test::ScreensFixture {
    test::TempHome home;
    std::shared_ptr<ui::NavigationController> navigation;

    // Pushes the screen over an empty root controller, so the stack holds two controllers while
    // the screen is open and one after it has closed. Each call makes a new stack and replaces the
    // window's root, which lets a test open a second library after the first has closed. `settle`
    // is how long the screen runs before the test goes on.
    template <class Screen> std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen, double settle = 1)
    {
        navigation = ui::NavigationController::create(ui::ViewController::create());
        window->setRootViewController(navigation);
        navigation->pushViewController(screen, false);
        advance(settle);
        return screen;
    }
    // Searches the direct subviews from the last added, which is drawn on top, and returns the
    // first that casts to T, or null. Classes derived from T match too, so a caller that needs a
    // particular kind of dialogue must ask for it.
    template <class T> std::shared_ptr<T> topmost(const std::shared_ptr<ui::View>& in)
    {
        const auto& views = in->subviews();
        for (auto it = views.rbegin(); it != views.rend(); ++it)
            if (auto found = std::dynamic_pointer_cast<T>(*it))
                return found;
        return nullptr;
    }
    // Lays out the window first, so the collection view has cells for its current data. Item 0 is
    // the "no look" cell; item n shows allLuts()[n - 1].
    std::shared_ptr<FilterCollectionViewCell> cell(const LUTSViewController& screen, int item)
    {
        window->layoutPass();
        return std::dynamic_pointer_cast<FilterCollectionViewCell>(screen.collectionView()->cellForItem({ 0, item }));
    }
    // Puts the text into the field and runs the handler of the first button, the one that
    // confirms. The dialogue may stay open if the text is refused, and can then be answered again.
    void answer(const std::shared_ptr<AlertViewWithTextInput>& alert, const std::string& text)
    {
        alert->inputLabel()->setText(text);
        alert->buttons()[0]->didTouchUpInside()();
        advance(1);
    }
};

TEST_F(LookLibraryTest, AFirstOpeningListsNoLookAndTheStartersAndAChoiceWritesTheSettings)
{
    auto library = open(LUTSViewController::create());
    ASSERT_EQ(library->allLuts().size(), 8u) << "the starter looks are stored on first opening";
    // Eight looks and the "no look" cell before them.
    EXPECT_EQ(library->collectionView()->numberOfItems(0), 9);
    EXPECT_GT(library->allLuts()[0]->id(), library->allLuts()[7]->id()) << "newest first";
    EXPECT_EQ(cell(*library, 0)->label()->text(), "NO LOOK APPLIED");
    EXPECT_TRUE(cell(*library, 0)->deleteButton()->isHidden());
    EXPECT_EQ(cell(*library, 1)->label()->text(), library->allLuts()[0]->name());
    // The "no look" cell, the first look and the last one.
    for (int item : { 0, 1, 8 })
        EXPECT_FLOAT_EQ(kerning(*cell(*library, item)->label()), 3) << "each name keeps the cell's letter spacing";
    ASSERT_TRUE(library->newLutButton() && library->importLutButton()) << "the bar's buttons come 0.1 s after loading";

    // Set away from 1 beforehand, so that the full strength read below must come from the choice.
    shell::GlobalSettingsiCloud::filterMix().set(0.3);
    library->didSelectItem(*library->collectionView(), { 0, 2 });
    advance(1);
    EXPECT_EQ(shell::GlobalSettingsiCloud::currentFilter().get(), library->allLuts()[1]->id());
    EXPECT_DOUBLE_EQ(shell::GlobalSettingsiCloud::filterMix().get(), 1) << "every choice is at full strength";
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "a choice closes the library";

    // The first choice closed its library, so another is opened. The setting still holds that
    // look's id, so an empty value afterwards shows that item 0 cleared it.
    library = open(LUTSViewController::create());
    library->didSelectItem(*library->collectionView(), { 0, 0 });
    advance(1);
    EXPECT_EQ(shell::GlobalSettingsiCloud::currentFilter().get(), "") << "no look";
}

TEST_F(LookLibraryTest, DeleteModeDeletesTheTappedLookAfterTheQuestion)
{
    auto library = open(LUTSViewController::create());
    library->toggleDeleteMode();
    EXPECT_FALSE(cell(*library, 1)->deleteButton()->isHidden());
    EXPECT_TRUE(cell(*library, 0)->deleteButton()->isHidden()) << "no look is never deleted";

    library->didSelectItem(*library->collectionView(), { 0, 3 });
    advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "in delete mode a tap only marks the cell";

    auto doomed = library->allLuts()[2];
    // Item 3 is allLuts()[2]. The id is copied before the deletion, because afterwards that index
    // belongs to another look.
    std::string doomedId = doomed->id();
    cell(*library, 3)->deleteButton()->didTouchUpInside()();
    advance(1);
    auto sure = topmost<AlertView>(library->view());
    ASSERT_TRUE(sure);
    sure->cancelButton()->didTouchUpInside()();
    advance(1);
    EXPECT_EQ(library->allLuts().size(), 8u) << "\"CANCEL\" keeps it";

    // Cancelling leaves delete mode on, so the same cell can be asked again.
    cell(*library, 3)->deleteButton()->didTouchUpInside()();
    advance(1);
    topmost<AlertView>(library->view())->buttons()[0]->didTouchUpInside()();
    advance(1);
    ASSERT_EQ(library->allLuts().size(), 7u);
    // Asked of a new service object, which shows that the look is gone from the store and not just
    // from the library's list.
    EXPECT_FALSE(CameraServiceAndUpdate::create()->fetchLutWithID(doomedId)) << "the row left the store";
    for (const auto& look : library->allLuts())
        EXPECT_NE(look->id(), doomedId);
}

TEST_F(LookLibraryTest, DeletingTheLastLookBringsTheStartersBack)
{
    auto library = open(LUTSViewController::create());
    auto service = CameraServiceAndUpdate::create();
    // Starts at 1 to spare the newest look. The loop relies on the library's list keeping its
    // length while the stored rows go; updateData() then re-reads the store and finds one look.
    for (size_t i = 1; i < library->allLuts().size(); ++i)
        (void)library->allLuts()[i]->deleteThisItem();
    library->updateData();
    ASSERT_EQ(library->allLuts().size(), 1u);
    library->toggleDeleteMode();
    // The argument counts cells, not looks: 1 is the first look, since 0 is "no look".
    library->deleteLut(1);
    advance(0.5);
    topmost<AlertView>(library->view())->buttons()[0]->didTouchUpInside()();
    advance(1);
    EXPECT_EQ(library->allLuts().size(), 8u) << "the re-read stores the starters again";
}

TEST_F(LookLibraryTest, AnImportMustBeALookupImageAndNeedsAName)
{
    auto library = open(LUTSViewController::create());
    // One row too many is enough for a refusal; a lookup image here is 512 by 512.
    library->externalLut(plainPicture({ 512, 513 }));
    advance(1);
    auto refused = topmost<AlertView>(library->view());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->headerLabel()->text(), "INVALID IMAGE");
    // The refusal is a plain alert with no field for a name.
    EXPECT_FALSE(std::dynamic_pointer_cast<AlertViewWithTextInput>(refused));
    refused->cancelButton()->didTouchUpInside()();
    advance(1);

    // Plain red is no sensible grading, yet it is accepted: the size decides, not the content.
    library->externalLut(plainPicture({ 512, 512 }, gfx::Color::pureRed()));
    advance(1);
    auto name = topmost<AlertViewWithTextInput>(library->view());
    ASSERT_TRUE(name);
    EXPECT_EQ(name->headerLabel()->text(), "FILTER NAME");
    answer(name, "");
    EXPECT_TRUE(name->superview()) << "an empty name is refused";
    EXPECT_EQ(library->allLuts().size(), 8u);
    // The refused dialogue is still on the screen, so the same object takes the second answer.
    answer(name, "Graded outside");
    EXPECT_EQ(library->allLuts().size(), 9u);
    // The list is newest first, so the import lands at index 0.
    EXPECT_EQ(library->allLuts()[0]->name(), "Graded outside");
}

TEST_F(LookLibraryTest, TheBuilderChainsOneStagePerFilterInTheOrderFirstMoved)
{
    // Settles for only 0.1 s instead of the usual second, because the next steps must fall within
    // the builder's first 0.4 s.
    auto builder = open(CustomLUTSViewController::create(), 0.1);
    auto& sliders = builder->sliders()->sliders();
    ASSERT_EQ(sliders.size(), 10u);
    // Names for the places in the slider list; they must follow the order in which the builder
    // adds its rows.
    enum { lift, gamma, gain, contrast, saturation, whiteBalance, tint, red, green, blue };

    sliders[gain]->sliderChanged(1.5f);
    EXPECT_TRUE(builder->currentFilters().empty()) << "reports in the first 0.4 s only set parameters";
    EXPECT_FLOAT_EQ(builder->exposure()->exposure(), 1.5f);
    // Puts the gain back to 0 while reports still leave the chain alone; the wait then brings the
    // screen to about 0.6 s, past that limit.
    sliders[gain]->sliderChanged(0);
    advance(0.5);

    sliders[gain]->sliderChanged(1);
    sliders[saturation]->sliderChanged(0.5f);
    // Gain moves a second time, after saturation. Its stage keeps the first place and is not added
    // again, so the seven reports here make four stages.
    sliders[gain]->sliderChanged(0.5f);
    sliders[whiteBalance]->sliderChanged(6000);
    sliders[tint]->sliderChanged(20);
    sliders[red]->sliderChanged(1.2f);
    sliders[blue]->sliderChanged(0.8f);
    const auto& chain = builder->currentFilters();
    ASSERT_EQ(chain.size(), 4u) << "white balance and tint share a stage, the three channels another";
    // typeid of the dereferenced pointer gives the object's own class, so a derived or base filter
    // class would not pass.
    EXPECT_EQ(typeid(*chain[0]), typeid(img::ExposureFilter));
    EXPECT_EQ(typeid(*chain[1]), typeid(img::SaturationFilter));
    EXPECT_EQ(typeid(*chain[2]), typeid(WhiteBalanceFilter));
    EXPECT_EQ(typeid(*chain[3]), typeid(RGBFilter));
    EXPECT_FALSE(samePixels(builder->currentImage(), builder->lookup())) << "the look grades the lookup image";
    // Grading keeps the lookup image's width, which the result needs if it is to serve as a lookup
    // image itself.
    EXPECT_EQ(builder->currentImage().pixelWidth(), 512);

    builder->resetAll();
    advance(0.5);
    EXPECT_TRUE(builder->currentFilters().empty()) << "the reset empties the chain";
    EXPECT_TRUE(samePixels(builder->currentImage(), identityLookupImage()));
}

TEST_F(LookLibraryTest, SavingWithoutMovesStoresTheIdentityLookAndCloses)
{
    auto builder = open(CustomLUTSViewController::create());
    advance(0.5);
    // save() only opens the question for a name; the look is stored when the answer is accepted.
    builder->save(builder->currentImage());
    advance(1);
    auto name = topmost<AlertViewWithTextInput>(builder->view());
    ASSERT_TRUE(name);
    answer(name, "");
    // The library is never opened in this test, so no starter looks are in the store and it must
    // be empty here.
    EXPECT_TRUE(CameraServiceAndUpdate::create()->fetchAllLuts().empty()) << "nothing is stored without a name";
    answer(name, "N");
    auto stored = CameraServiceAndUpdate::create()->fetchAllLuts();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->name(), "N");
    ASSERT_TRUE(stored[0]->savedImage());
    // With no slider moved the chain is empty, so the stored picture must match the identity
    // lookup image.
    EXPECT_TRUE(samePixels(*stored[0]->savedImage(), identityLookupImage()));
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the builder closes after saving";
}

TEST_F(LookLibraryTest, TheDividerStopsAtTheEdgesAndTheRowsRoundOnlyTheirLabels)
{
    auto view = RevealingUIImage::create({ 0, 0, 400, 300 });
    root->addSubview(view);
    advance(0.1);
    EXPECT_DOUBLE_EQ(view->divider()->center().x, 200) << "the divider starts in the middle";
    // Touches are given in window coordinates, so the divider's centre is converted first.
    auto start = view->divider()->convertPointTo(view->divider()->bounds().center(), nullptr);
    press(start);
    // Twenty moves of 20 points, with a frame after each. Starting from 200, the whole way would
    // put the divider at -200, so it has to be held at 0.
    for (double dx = -20; dx >= -400; dx -= 20) {
        move({ start.x + dx, start.y });
        advance(1.0 / 60);
    }
    lift({ start.x - 400, start.y });
    advance(0.1);
    EXPECT_DOUBLE_EQ(view->divider()->center().x, 0) << "past the left edge it stops at 0: all \"AFTER\"";

    auto stack = WorldOfSliders::create({ 0, 0, 256, 300 });
    root->addSubview(stack);
    std::vector<float> got;
    // The numbers are the lowest, highest and starting value, then the count of decimals shown in
    // the value label.
    stack->addSlider("White Balance", 2500, 7500, 5000, 0, gfx::Color::white(), [&](float v) { got.push_back(v); });
    stack->addSlider("Lift", -1, 1, 0, 1, gfx::Color::white(), [&](float v) { got.push_back(v); });
    // Calling the handler directly skips the slider's own range: 99.6 is far below 2500 and still
    // reaches the callback.
    stack->sliders()[0]->sliderChanged(99.6f);
    stack->sliders()[1]->sliderChanged(0.25f);
    EXPECT_EQ(got, (std::vector<float> { 99.6f, 0.25f })) << "the callbacks get the values themselves";
    // The value label of a row: the row holding the slider, its second label.
    auto label = [&](int row) -> std::string {
        auto rowView = stack->sliders()[size_t(row)]->superview();
        std::vector<std::string> texts;
        for (auto& view : rowView->subviews())
            if (auto text = std::dynamic_pointer_cast<StandardLabel>(view))
                texts.push_back(text->text());
        // Anything but two labels gives an empty text, so a changed row fails the comparison below
        // instead of being read out of range.
        return texts.size() == 2 ? texts[1] : "";
    };
    EXPECT_EQ(label(0), "100");
    // 0.25 is exact in binary and lies halfway between 0.2 and 0.3, so this fixes that halves
    // round away from zero. The usual printf rounding to even would give "0.2".
    EXPECT_EQ(label(1), "0.3");
    // Each row takes 66 points, so after two rows the running position is 132.
    EXPECT_DOUBLE_EQ(stack->previousY(), 2 * 66);
}

TEST_F(LookLibraryTest, Screenshots)
{
    auto library = open(LUTSViewController::create());
    advance(1);
    saveScreenshot("lut-library");
    for (const char* text : { "NO LOOK APPLIED", "IMPORT LUT", "CREATE LUT" })
        EXPECT_TRUE(test::showsText(*window, text)) << text;
    auto builder = CustomLUTSViewController::create();
    navigation->pushViewController(builder, false);
    // Well past the 0.4 s in which slider reports leave the chain alone, so the two moves below do
    // grade the picture.
    advance(2.5);
    // Slider 4 is saturation and slider 5 is white balance, in the order the builder test names
    // them.
    builder->sliders()->sliders()[4]->sliderChanged(1.8f);
    builder->sliders()->sliders()[5]->sliderChanged(3500);
    advance(0.5);
    saveScreenshot("lut-builder");
    EXPECT_FALSE(test::showsText(*window, "IMPORT LUT")) << "the builder covers the library";
    EXPECT_FALSE(test::shownTexts(*builder->view()).empty()) << "the builder names its sliders";
}

}
