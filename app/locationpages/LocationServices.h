#pragma once
// LocationServices: the outside services the location picker and the shoot location page ask, as one injectable set.

#include "app/location/ReverseGeocoder.h"
#include "platform/core/Result.h"
#include "platform/location/Coordinate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

/// The corners of a what3words square as the service gives them.
struct W3WBounds {
    loc::Coordinate southwest;
    loc::Coordinate northeast;
};

/// One what3words square: its words, the coordinate of its centre and, when the service sent them, its corners.
struct W3WSquare {
    std::string words;
    loc::Coordinate coordinates;
    std::optional<W3WBounds> square;
};

/// One autosuggest answer; every field may be missing from a reply.
struct W3WSuggestion {
    std::optional<std::string> words;
    std::optional<std::string> nearestPlace;
    std::optional<std::string> country;
    std::optional<double> distanceToFocusKm;
    bool operator==(const W3WSuggestion&) const = default;
};

/// The three-word service. Completions run on the main thread; an unconfigured service answers notConfigured.
class ThreeWordsService {
public:
    using SquareCompletion = std::function<void(pf::Result<W3WSquare>)>;
    using SuggestionsCompletion = std::function<void(pf::Result<std::vector<W3WSuggestion>>)>;
    virtual ~ThreeWordsService() = default;
    virtual void convertTo3wa(loc::Coordinate, SquareCompletion) = 0;
    virtual void convertToCoordinates(const std::string& words, SquareCompletion) = 0;
    virtual void autosuggest(const std::string& input, std::optional<loc::Coordinate> focus, SuggestionsCompletion) = 0;
};

/// A postal-address completion: a title such as a street and house, and the place it lies in.
struct AddressResult {
    std::string title;
    std::string subtitle;
    bool operator==(const AddressResult&) const = default;
};

/// Completions of typed address text and the places of a chosen completion. Completions run on the main thread.
class AddressSearchService {
public:
    using CompletionsCompletion = std::function<void(pf::Result<std::vector<AddressResult>>)>;
    using PlacesCompletion = std::function<void(pf::Result<std::vector<loc::Coordinate>>)>;
    virtual ~AddressSearchService() = default;
    virtual void complete(const std::string& fragment, CompletionsCompletion) = 0;
    virtual void search(const std::string& query, PlacesCompletion) = 0;
};

/// A reverse-geocoded place: its postal parts and, when known, the identifier of its time zone.
struct PlaceDescription {
    Placemark placemark;
    std::optional<std::string> timeZone;
};

/// The places at a coordinate, best first. Completions run on the main thread.
class PlaceGeocoder {
public:
    using Completion = std::function<void(pf::Result<std::vector<PlaceDescription>>)>;
    virtual ~PlaceGeocoder() = default;
    virtual void reverseGeocode(loc::Coordinate, Completion) = 0;
};

/// Asks for the places at a coordinate and hands the first one to `found`; a failure is written to the console and a
/// reply without places calls nothing.
void firstPlaceAt(PlaceGeocoder&, loc::Coordinate, std::function<void(const PlaceDescription&)> found);

/// The square of a three-word service's conversion reply (its words, centre and, when whole, its corners).
pf::Result<W3WSquare> threeWordsSquare(const std::string& reply);

/// What the picker and the page reach outside the program. Empty parts mean the service isn't there: its look-ups
/// fail and nothing changes. Main thread only.
struct LocationServices {
    std::shared_ptr<ThreeWordsService> threeWords;
    std::shared_ptr<AddressSearchService> addresses;
    std::shared_ptr<PlaceGeocoder> geocoder;
    /// The device's position; none until the position service has a fix.
    std::function<std::optional<loc::Coordinate>()> currentPosition;
    /// The web video about three-word addresses.
    std::string tutorialVideoUrl;
    /// Opens a link outside the program; false when nothing can open it.
    std::function<bool(const std::string& url)> openUrl;
    /// Puts plain text on the pasteboard.
    std::function<void(const std::string&)> copyText;

    /// The web services of the program's settings: ORVANE_WHAT3WORDS_KEY (with ORVANE_W3W_URL), ORVANE_GEOCODER_URL
    /// for addresses both ways, ORVANE_W3W_VIDEO_URL.
    static LocationServices fromEnvironment();
};

/// The services of the declarative screens' environment; the program's web services unless a screen sets others.
struct LocationServicesKey {
    using Value = std::shared_ptr<const LocationServices>;
    static Value defaultValue();
    /// What screens get when none sets others: the program installs its own at launch.
    static void setDefault(Value);
};

/// The address search text of a completion: the subtitle alone when it contains the title, else "title, subtitle".
std::string placeQuery(const AddressResult&);

/// Whether typed text could be a three-word address: three words of letters joined by two dots, "///" allowed
/// before them.
bool couldBeThreeWordAddress(const std::string&);

}
