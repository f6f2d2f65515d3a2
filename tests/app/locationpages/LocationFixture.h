/*
 * Provides fake location services and a fixture that shows a location screen with them. A screen's
 * request lands in a fake, which records it where a test needs to see it and answers from its
 * table in a later main-queue task. Tests reach the same fakes through the fixture's members, so
 * tables and refusal flags can be changed before or after a screen is shown. The loop has to run
 * before a reply can be seen.
 */
#pragma once
// The location screens over a gallery in a fresh home, with three-word, address and geocoding services that answer
// from tables and never reach the network.

#include "app/foundation/Dispatch.h"
#include "app/locationpages/LocationServices.h"
#include "platform/decl/HostingController.h"
#include "platform/ui/TextField.h"
#include "tests/app/galleryscreens/GalleryBrowserFixture.h"

#include <map>

namespace test {

/// Hands the value, or a refusal, to the completion on the main queue, as a web service's reply arrives.
template <class T, class Completion> void replyLater(Completion completion, T value, bool refused)
{
    // The value and the refusal flag are captured by copy when the question is asked. Changing a
    // fake's flag afterwards does not alter a reply already queued.
    orv::mainThread([completion, value, refused] {
        if (refused)
            completion(pf::Error { pf::ErrorCode::unavailable, "the service refused" });
        else
            completion(value);
    });
}

/// Answers from its tables on the main queue, as the web service does; `refused` makes every answer an error.
class FakeThreeWords final : public orv::ThreeWordsService {
public:
    // Words to the square's centre. Iteration is alphabetical, so of two equally near squares the
    // one with the alphabetically earlier words wins.
    std::map<std::string, loc::Coordinate> squares;
    /// The corners sent with a square's words, for the squares that have them.
    std::map<std::string, orv::W3WBounds> corners;
    // Handed back for whatever text is asked about; the input is recorded but does not filter the
    // list.
    std::vector<orv::W3WSuggestion> suggestions;
    bool refused { false };
    std::vector<std::string> autosuggestInputs;
    // Grows in step with the inputs, so the same index in both lists belongs to the same call. An
    // empty entry means no focus was sent.
    std::vector<std::optional<loc::Coordinate>> autosuggestFocus;
    // Counts coordinate-to-words questions only; looking up words does not raise it.
    int lookups { 0 };

    /// The words of the table's square nearest the coordinate.
    void convertTo3wa(loc::Coordinate coordinate, SquareCompletion completion) override
    {
        ++lookups;
        std::optional<orv::W3WSquare> best;
        double bestDistance = 1e9;
        for (const auto& [words, centre] : squares) {
            // The sum of the differences in degrees is not a true distance, but it is enough to
            // choose between table entries. For (52, 0) London scores 0.4926 + 0.1278 = 0.6204 and
            // Edinburgh 3.9533 + 3.1883 = 7.1416, so London is chosen.
            double d
                = std::abs(centre.latitude - coordinate.latitude) + std::abs(centre.longitude - coordinate.longitude);
            if (d < bestDistance) {
                bestDistance = d;
                best = orv::W3WSquare { words, centre, cornersOf(words) };
            }
        }
        answer(best, std::move(completion));
    }
    void convertToCoordinates(const std::string& words, SquareCompletion completion) override
    {
        // Words must match a table key exactly; unknown words are answered with an error.
        auto found = squares.find(words);
        answer(found == squares.end() ? std::nullopt
                                      : std::optional(orv::W3WSquare { words, found->second, cornersOf(words) }),
            std::move(completion));
    }
    void autosuggest(
        const std::string& input, std::optional<loc::Coordinate> focus, SuggestionsCompletion completion) override
    {
        autosuggestInputs.push_back(input);
        autosuggestFocus.push_back(focus);
        replyLater(completion, suggestions, refused);
    }

private:
    std::optional<orv::W3WBounds> cornersOf(const std::string& words) const
    {
        // Most tests need no corners, so a square without an entry is sent without them.
        auto found = corners.find(words);
        return found == corners.end() ? std::nullopt : std::optional(found->second);
    }
    void answer(std::optional<orv::W3WSquare> square, SquareCompletion completion)
    {
        // A missing square becomes an error even when the service is not refusing. The default
        // square only fills the argument then and is never delivered.
        replyLater(completion, square.value_or(orv::W3WSquare {}), refused || !square);
    }
};

class FakeAddresses final : public orv::AddressSearchService {
public:
    // Keyed by the exact text typed. An unknown fragment gives an empty list, which is a
    // successful answer and not an error.
    std::map<std::string, std::vector<orv::AddressResult>> completions;
    // Keyed by the full query, title and subtitle already joined, such as "10 Downing Street,
    // London SW1A 2AA".
    std::map<std::string, std::vector<loc::Coordinate>> places;
    bool refused { false };
    std::vector<std::string> fragments;
    std::vector<std::string> queries;

    void complete(const std::string& fragment, CompletionsCompletion completion) override
    {
        // Recorded before the answer is chosen, so refused questions are listed too.
        fragments.push_back(fragment);
        auto found = completions.find(fragment);
        replyLater(
            completion, found == completions.end() ? std::vector<orv::AddressResult> {} : found->second, refused);
    }
    void search(const std::string& query, PlacesCompletion completion) override
    {
        queries.push_back(query);
        auto found = places.find(query);
        replyLater(completion, found == places.end() ? std::vector<loc::Coordinate> {} : found->second, refused);
    }
};

/// Names every place by the table entry nearest it.
class FakeGeocoder final : public orv::PlaceGeocoder {
public:
    struct Entry {
        loc::Coordinate near;
        orv::PlaceDescription place;
    };
    std::vector<Entry> entries;
    bool refused { false };
    // One entry for each question, refused ones included, so a test can prove that no look-up was
    // made.
    std::vector<loc::Coordinate> asked;

    void reverseGeocode(loc::Coordinate coordinate, Completion completion) override
    {
        asked.push_back(coordinate);
        std::optional<orv::PlaceDescription> best;
        double bestDistance = 1e9;
        for (const auto& entry : entries) {
            double d = std::abs(entry.near.latitude - coordinate.latitude)
                + std::abs(entry.near.longitude - coordinate.longitude);
            if (d < bestDistance) {
                bestDistance = d;
                best = entry.place;
            }
        }
        // With no entries the reply is an empty list and still a success, unlike the three-word
        // fake, which reports an error when it finds no square.
        replyLater(completion,
            best ? std::vector<orv::PlaceDescription> { *best } : std::vector<orv::PlaceDescription> {}, refused);
    }
};

inline constexpr loc::Coordinate london { 51.5074, -0.1278 };
inline constexpr loc::Coordinate edinburgh { 55.9533, -3.1883 };

class LocationFixture : public GalleryBrowserFixture {
protected:
    LocationFixture()
    {
        // With just two squares, any coordinate resolves to London or Edinburgh, whichever is
        // nearer. A tap slightly off London's centre therefore still yields London's words.
        threeWords->squares = { { "index.home.raft", london }, { "castle.rock.view", edinburgh } };
        geocoder->entries = {
            { london, { { "10 Downing Street", "Westminster", "London", "SW1A 2AA" }, "Europe/London" } },
            { edinburgh, { { "Castlehill", std::nullopt, "Edinburgh", "EH1 2NG" }, "Europe/London" } },
        };
        services->threeWords = threeWords;
        services->addresses = addresses;
        services->geocoder = geocoder;
        // The position is read at the moment of the call, so a test may set it after the screen is
        // up. The closures capture the fixture, which must outlive their use.
        services->currentPosition = [this] { return position; };
        services->tutorialVideoUrl = "https://example.org/three-words";
        services->openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        services->copyText = [this](const std::string& text) { copied.push_back(text); };
    }

    /// A still at a place with its words, address and zone, or at none.
    std::shared_ptr<orv::PhotoMetadata> shotAt(std::optional<loc::Coordinate> place, double secondsAgo = 3600)
    {
        auto shot = saveStill(secondsAgo);
        // Without a place the still is returned just as it was saved, with no second save.
        if (place) {
            shot->setLocationCoordinate(*place);
            (void)shot->save();
        }
        return shot;
    }

    /// Shows a screen over the whole window with the gallery's settings and the fake services in its environment.
    void showScreen(decl::AnyView screen)
    {
        // Every call builds a new host, settings object and navigation controller. A test may
        // therefore show several screens in turn, but pointers to views of the previous screen
        // must not be used afterwards.
        host = std::make_unique<host::HeadlessHost>(host::HostScreen::tablet());
        settings = orv::GallerySettings::create(handler);
        navigation = ui::NavigationController::create();
        settings->setNavigationController(navigation);
        navigation->setNavigationBarHidden(true);
        // The screen receives the same services object through a pointer to const, so later
        // changes to the fakes still reach it.
        auto held = std::shared_ptr<const orv::LocationServices>(services);
        controller = decl::HostingController::create(
            screen.environmentObject(settings).environment<orv::LocationServicesKey>(held));
        navigation->pushViewController(controller, false);
        host->window()->setRootViewController(navigation);
        turn();
        turn();
    }

    ui::TextField* field()
    {
        auto fields = all<ui::TextField>();
        // The first field in the view tree, or null when the screen has none.
        return fields.empty() ? nullptr : fields.front();
    }
    void type(const std::string& text)
    {
        // A failed assertion here leaves only this helper, not the calling test, so the test's
        // later steps still run. The field must be first responder before the window is given
        // text.
        auto* typed = field();
        ASSERT_TRUE(typed);
        ASSERT_TRUE(typed->becomeFirstResponder());
        host->window()->textInput(text);
        turn();
    }
    void submit()
    {
        host->window()->keyInput("Return");
        turn();
    }
    void tapText(const std::string& text)
    {
        // When several labels match, the first one is tapped.
        auto found = labels(text);
        ASSERT_FALSE(found.empty()) << "no \"" << text << "\" on screen";
        tap(*found.front());
    }

    std::shared_ptr<FakeThreeWords> threeWords { std::make_shared<FakeThreeWords>() };
    std::shared_ptr<FakeAddresses> addresses { std::make_shared<FakeAddresses>() };
    std::shared_ptr<FakeGeocoder> geocoder { std::make_shared<FakeGeocoder>() };
    std::shared_ptr<orv::LocationServices> services { std::make_shared<orv::LocationServices>() };
    // Empty means that the device has no position, which is how each test starts.
    std::optional<loc::Coordinate> position;
    std::vector<std::string> opened;
    std::vector<std::string> copied;
};

}
