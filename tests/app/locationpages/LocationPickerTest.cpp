/*
 * Exercises the location picker through its visible texts, from search by address, three words or
 * coordinates to the save into the shot. Most tests show the picker over one shot, type or tap,
 * run the loop past the delays and queued replies, and then save and compare the shot's fields.
 * One test drives the view model directly to pin down its timing. Plain tests cover the text
 * helpers, and the last test checks that a closed picker is released.
 */
#include "app/locationpages/SwiftUILocationPicker.h"

#include "app/alerts/AlertWindow.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/locationpages/ContentViewModel.h"
#include "app/locationpages/PickerResultRows.h"
#include "app/locationpages/W3WMapUIView.h"
#include "platform/map/MapView.h"
#include "tests/app/locationpages/LocationFixture.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

class LocationPickerTest : public test::LocationFixture {
protected:
    void showPicker(const std::shared_ptr<PhotoMetadata>& shot)
    {
        // Kept so that the later checks read the very object the picker was given.
        picked = shot;
        showScreen(SwiftUILocationPicker { shot, map::TileCache::create(home.path() / "tiles") });
        run(0.6);
    }
    void chooseKind(const std::string& title)
    {
        // Switches the search kind by tapping its title; the extra turn lets the field's
        // placeholder change.
        tapText(title);
        turn();
    }
    void save()
    {
        tapText("Set Shoot Location");
        run(0.5);
    }
    bool shows(const std::string& text) { return !labels(text).empty(); }
    /// A shot at the castle with its words, address and zone, and no service answering.
    std::shared_ptr<PhotoMetadata> edinburghWithEveryServiceRefused()
    {
        auto shot = shotAt(test::edinburgh);
        // Set by hand because the refusing services could not supply them. They are the details a
        // failed look-up might wrongly wipe.
        shot->setThreeWords("castle.rock.view");
        shot->setAddress("Castlehill, Edinburgh, EH1 2NG");
        shot->setTimezone("Europe/London");
        (void)shot->save();
        // Each fake reads its flag when asked, so setting it before the picker opens also covers
        // the look-ups made on opening.
        threeWords->refused = true;
        addresses->refused = true;
        geocoder->refused = true;
        return shot;
    }
    void expectSaved(loc::Coordinate place, const std::string& words, const std::string& address)
    {
        EXPECT_DOUBLE_EQ(picked->latitude(), place.latitude);
        EXPECT_DOUBLE_EQ(picked->longitude(), place.longitude);
        EXPECT_EQ(picked->threeWords(), words);
        EXPECT_EQ(picked->address(), address);
        // One zone serves every case: both geocoder entries use it, and so does the shot prepared
        // for the refused services.
        EXPECT_EQ(picked->timezone(), "Europe/London");
    }

    std::shared_ptr<PhotoMetadata> picked;
};

TEST_F(LocationPickerTest, CoordinateTextFindsThePlaceAndSavingWritesItIntoTheShot)
{
    showPicker(shotAt(std::nullopt));
    EXPECT_TRUE(shows("NO LOCATION"));
    EXPECT_EQ(field()->placeholder(), "Search Address");
    chooseKind("Lat. Long.");
    EXPECT_EQ(field()->placeholder(), "Search Lat. Long.");
    // The brackets are optional, as another test shows by typing the pair without them. The space
    // after the comma matters: the same numbers without it are rejected below.
    type("(51.5074, -0.1278)");
    submit();
    // Long enough for the words and the address to come back, since each reply arrives in a later
    // main-queue task.
    run(1.5);
    EXPECT_EQ(field()->text(), "") << "an accepted coordinate empties the field";
    EXPECT_TRUE(shows("index.home.raft"));
    EXPECT_TRUE(shows("10 Downing Street, Westminster, London, SW1A 2AA"));
    EXPECT_TRUE(shows("TimeZone: Europe/London"));
    EXPECT_TRUE(shows("Lat: 51.5074  Lon: -0.1278"));
    EXPECT_EQ(picked->threeWords(), "") << "nothing reaches the shot before it is saved";
    screenshot("location-picker.png");
    save();
    expectSaved(test::london, "index.home.raft", "10 Downing Street, Westminster, London, SW1A 2AA");
    // Read before the shot is released, because only the identifier is carried over the reopening.
    auto id = picked->id();
    // The screen, its settings and the shot are let go before the gallery is reopened, so the
    // fetch below does not lean on the object the picker changed.
    host.reset();
    controller.reset();
    navigation.reset();
    settings.reset();
    picked.reset();
    reopen();
    auto stored = handler->fetchMetadaForId(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->threeWords(), "index.home.raft") << "the shot was saved, not only changed";
    EXPECT_EQ(stored->timezone(), "Europe/London");
}

TEST_F(LocationPickerTest, UnreadableCoordinateTextShowsTheFormatAndKeepsTheText)
{
    showPicker(shotAt(test::edinburgh));
    chooseKind("Lat. Long.");
    // No space after the comma, which is enough to make the text unreadable to the picker.
    type("51.5074,-0.1278");
    submit();
    run(0.5);
    EXPECT_TRUE(shows("Invaid GPS coordinates"));
    EXPECT_EQ(field()->text(), "51.5074,-0.1278");
    tapText("OK");
    run(0.3);
    EXPECT_FALSE(shows("Invaid GPS coordinates"));
}

TEST_F(LocationPickerTest, AThreeWordSuggestionFindsItsSquareAndItsAddress)
{
    // A distance of 12.6 is shown rounded to whole kilometres, hence the "13km" expected below.
    threeWords->suggestions = { { "castle.rock.view", "Edinburgh", "GB", 12.6 } };
    showPicker(shotAt(test::london));
    chooseKind("What3Words");
    EXPECT_EQ(field()->placeholder(), "Search What3Words");
    // The third word is still unfinished, yet the text already has three parts and so is worth
    // asking about.
    type("castle.rock.vi");
    run(0.5);
    ASSERT_FALSE(threeWords->autosuggestInputs.empty());
    EXPECT_EQ(threeWords->autosuggestInputs.back(), "castle.rock.vi");
    EXPECT_EQ(threeWords->autosuggestFocus.back(), std::nullopt) << "no position yet: no focus";
    EXPECT_TRUE(shows("13km"));
    screenshot("location-picker-suggestions.png");
    // The row is found by its place text, which joins the suggestion's place and country.
    tapText("Edinburgh, GB");
    run(1.5);
    EXPECT_FALSE(shows("13km")) << "the suggestions are emptied after a choice";
    EXPECT_EQ(field()->text(), "");
    EXPECT_FALSE(field()->isFirstResponder()) << "and the keyboard is closed";
    EXPECT_TRUE(shows("Castlehill, Edinburgh, EH1 2NG")) << "the address is that of the chosen square";
    save();
    expectSaved(test::edinburgh, "castle.rock.view", "Castlehill, Edinburgh, EH1 2NG");
}

TEST_F(LocationPickerTest, APostalAddressIsCompletedLookedUpAndSaved)
{
    // Two tables serve the two steps. The typed fragment yields a title and a subtitle; joined by
    // a comma and a space, these form the query that the second table answers. It returns two
    // places so that the choice of the first one can be seen.
    addresses->completions["Downing"] = { { "10 Downing Street", "London SW1A 2AA" } };
    addresses->places["10 Downing Street, London SW1A 2AA"] = { test::london, test::edinburgh };
    showPicker(shotAt(test::edinburgh));
    type("Downing");
    run(0.5);
    // An earlier question with other text would be tolerated; only the finished word must not have
    // been sent after 0.5 s. The further 0.8 s brings the rest to 1.3 s, past the one-second wait.
    EXPECT_TRUE(addresses->fragments.empty() || addresses->fragments.back() != "Downing")
        << "the address waits for a second of rest";
    run(0.8);
    ASSERT_FALSE(addresses->fragments.empty());
    EXPECT_EQ(addresses->fragments.back(), "Downing");
    screenshot("location-picker-addresses.png");
    tapText("10 Downing Street");
    run(1.5);
    EXPECT_FALSE(field()->isFirstResponder()) << "a found place closes the keyboard";
    EXPECT_TRUE(shows("index.home.raft")) << "the first place found is taken";
    save();
    expectSaved(test::london, "index.home.raft", "10 Downing Street, Westminster, London, SW1A 2AA");
}

TEST_F(LocationPickerTest, WithEveryServiceRefusedATypedPositionIsStillTakenAndAMissingPositionChangesNothing)
{
    showPicker(edinburghWithEveryServiceRefused());
    type("Downing");
    run(1.5);
    chooseKind("Lat. Long.");
    // The coordinates come from the text itself, so this search needs no service to find its
    // place.
    type("51.5074, -0.1278");
    submit();
    run(1.5);
    // The place is taken without words, and without the address of the place before.
    EXPECT_TRUE(shows("Lat: 51.5074  Lon: -0.1278"));
    EXPECT_FALSE(shows("Castlehill, Edinburgh, EH1 2NG"));
    // The fixture's position is still empty, so the button can only raise the alert.
    tapText("Current GPS Location");
    run(0.3);
    EXPECT_TRUE(shows("Cannot determine Current Location"));
    tapText("OK");
    run(0.3);
    EXPECT_TRUE(shows("Lat: 51.5074  Lon: -0.1278")) << "no position: the place stays";
    save();
    // Words and address are saved empty, because those of Edinburgh would be wrong for London. The
    // zone is still expected to be the one the shot had.
    expectSaved(test::london, "", "");
}

TEST_F(LocationPickerTest, RefusedServicesLeaveAShotOpenedAndSavedAsItWas)
{
    showPicker(edinburghWithEveryServiceRefused());
    // Gives any look-up made on opening time to fail, so that the check covers what the failure
    // does to the details shown.
    run(1.5);
    EXPECT_TRUE(shows("Castlehill, Edinburgh, EH1 2NG"));
    save();
    expectSaved(test::edinburgh, "castle.rock.view", "Castlehill, Edinburgh, EH1 2NG");
}

TEST_F(LocationPickerTest, TheCurrentPositionMovesThePickerThere)
{
    position = test::london;
    showPicker(shotAt(test::edinburgh));
    tapText("Current GPS Location");
    run(1.5);
    EXPECT_TRUE(shows("index.home.raft"));
    EXPECT_TRUE(shows("Satellite View"));
    tapText("Satellite View");
    auto maps = all<W3WMapUIView>();
    ASSERT_FALSE(maps.empty());
    EXPECT_EQ(maps.front()->mapView()->mapType(), map::MapType::satellite);
    // The button names the view a tap would bring: once satellite imagery is on, it offers the
    // map.
    EXPECT_TRUE(shows("Map View"));
}

TEST_F(LocationPickerTest, ATapOnTheMapPicksTheSquareUnderTheFinger)
{
    showPicker(shotAt(test::london));
    auto maps = all<W3WMapUIView>();
    ASSERT_FALSE(maps.empty());
    auto* map = maps.front();
    EXPECT_TRUE(map->markedSquare()) << "the shot's square is marked from the start";
    // Taken after the picker has opened, so look-ups made on opening are not mistaken for the
    // tap's.
    auto before = threeWords->lookups;
    tap(*map->mapView());
    run(0.5);
    EXPECT_GT(threeWords->lookups, before);
    ASSERT_TRUE(map->lastReported());
    // The tolerance is in degrees: a tap need not land exactly on the square's centre.
    EXPECT_NEAR(map->lastReported()->latitude, test::london.latitude, 0.01);
    EXPECT_TRUE(shows("index.home.raft"));
}

TEST_F(LocationPickerTest, SuggestionsWaitForRestAndFocusOnTheDevicesPositionOnceThereIsOne)
{
    threeWords->suggestions = { { "index.home.raft", "London", "GB", 1.2 } };
    // A copy of the services, hiding the fixture's member of the same name. It shares the fakes
    // through their pointers, and its position closure still reads the fixture, so the position
    // set further down is seen.
    auto services = std::make_shared<const LocationServices>(*this->services);
    auto model = ContentViewModel::create(services);
    EXPECT_TRUE(model->autosuggestList->empty());
    model->searchText = "index.ho";
    model->searchText = "index.home.ra";
    loop.advance(0.2);
    EXPECT_TRUE(threeWords->autosuggestInputs.empty()) << "nothing is asked before 0.3 s of rest";
    position = test::london;
    // Each new text restarts the wait. The first two texts are replaced after 0.2 s, and only the
    // third rests for 0.35 s, so one question is sent in all.
    model->searchText = "index.home.raft";
    loop.advance(0.35);
    ASSERT_EQ(threeWords->autosuggestInputs, std::vector<std::string> { "index.home.raft" }) << "only the last text";
    EXPECT_EQ(threeWords->autosuggestFocus.back(), test::london);
    // The question has gone out, but its reply is a queued task that must run before the list
    // fills.
    loop.runUntilIdle();
    EXPECT_EQ(model->autosuggestList->size(), 1u);
    model->searchText = "not three words";
    EXPECT_TRUE(model->autosuggestList->empty()) << "text that is no address empties the list at once";
    threeWords->refused = true;
    // The text was changed to something else in between, so setting it again starts a new
    // question, this time refused.
    model->searchText = "index.home.raft";
    loop.advance(0.35);
    loop.runUntilIdle();
    EXPECT_TRUE(model->error->has_value()) << "a refusal is kept as the error";
    // Clean-up concerns the address search. Its text and results are filled here so that emptying
    // them can be seen.
    model->searchableText = "Downing";
    model->results = { { "a", "b" } };
    model->cleanUp();
    EXPECT_TRUE(model->results->empty());
    EXPECT_EQ(*model->searchableText, "");
    EXPECT_EQ(*model->searchText, "index.home.raft") << "clean-up leaves the three-word text";
}

TEST(PickerResultRows, SuggestionTexts)
{
    struct Case {
        W3WSuggestion suggestion;
        std::string place;
        std::optional<std::string> distance;
        const char* why;
    };
    // Distances round to the nearest kilometre, so 12.6 gives 13 and 0.4 gives 0. A missing
    // distance gives no text at all, whereas a missing place or country leaves its side of the
    // separator empty.
    const Case cases[] = {
        { { "a.b.c", "London", "GB", 12.6 }, "London, GB", "13km", "whole kilometres" },
        { { "a.b.c", "London", "GB", 0.4 }, "London, GB", "0km", "under half a kilometre" },
        { { "a.b.c", "London", std::nullopt, std::nullopt }, "London, ", std::nullopt, "no country, no distance" },
        { { std::nullopt, std::nullopt, std::nullopt, std::nullopt }, ", ", std::nullopt, "nothing at all" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(SuggestionView::placeText(c.suggestion), c.place);
        EXPECT_EQ(SuggestionView::distanceText(c.suggestion), c.distance);
    }
}

TEST(LocationServices, PlaceQueriesAndThreeWordText)
{
    // The subtitle already contains the title "London", so it is used alone. In the next case it
    // does not contain the title, and the two are joined.
    EXPECT_EQ(placeQuery({ "London", "Greater London, London, UK" }), "Greater London, London, UK");
    EXPECT_EQ(placeQuery({ "10 Downing Street", "London" }), "10 Downing Street, London");
    EXPECT_EQ(placeQuery({ "Harbour", "" }), "Harbour, ") << "the separator stays";
    struct Case {
        const char* text;
        bool words;
    };
    // Three parts divided by dots are needed, with the leading slashes optional. Two parts, four
    // parts, coordinates and empty text are all turned down.
    for (auto c : { Case { "index.home.raft", true }, Case { "///index.home.raft", true }, Case { "index.home", false },
             Case { "51.5, 0.1", false }, Case { "", false }, Case { "a.b.c.d", false } }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(couldBeThreeWordAddress(c.text), c.words);
    }
    EXPECT_FALSE(couldBeThreeWordAddress(std::string(30000, 'a'))) << "30,000 letters are refused, not recursed over";
    // This text does have three parts, 30,003 characters in all, and must still be refused.
    EXPECT_FALSE(couldBeThreeWordAddress(std::string(15000, 'a') + "." + std::string(15000, 'b') + ".c"));
}

TEST_F(LocationPickerTest, AClosedPickerIsFreedWithItsWindow)
{
    // Whatever the picker showed (its alert included), nothing it made keeps its screen or window alive.
    struct Case {
        const char* why;
        std::function<void()> steps;
    };
    const Case cases[] = {
        { "just opened", [] {} },
        { "with the format alert up",
            [this] {
                chooseKind("Lat. Long.");
                type("51.5074,-0.1278");
                submit();
                run(0.5);
                EXPECT_TRUE(shows("Invaid GPS coordinates"));
            } },
    };
    // Each pass shows a new picker, so a leak in either state is reported under its own name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        showPicker(shotAt(test::edinburgh));
        c.steps();
        // The weak pointers are taken while everything is alive. Then the alert is dismissed and
        // every strong reference of the fixture is dropped. The loop runs until idle so that
        // queued tasks can let go of what they captured. The shot stays held by the fixture, so it
        // must not keep the screen alive either.
        std::weak_ptr<ui::Window> window = host->window();
        std::weak_ptr<decl::HostingController> screen = controller;
        std::weak_ptr<GallerySettings> state = settings;
        AlertWindow::dismiss();
        controller.reset();
        navigation.reset();
        settings.reset();
        host.reset();
        loop.runUntilIdle();
        EXPECT_TRUE(window.expired());
        EXPECT_TRUE(screen.expired());
        EXPECT_TRUE(state.expired());
    }
}

}
}
