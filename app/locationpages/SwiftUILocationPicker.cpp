// The location picker: its search fields, result lists, map, place panel and the saving of the place.
#include "app/locationpages/SwiftUILocationPicker.h"

#include "app/alerts/CustomAlertHandler.h"
#include "app/controls/IconView.h"
#include "app/controls/RoundedButton.h"
#include "app/controls/SegmentedPicker.h"
#include "app/controls/TextFieldClearButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberTexts.h"
#include "app/gallerydata/CoordinateTextParser.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/galleryviews/RotatingCloseButton.h"
#include "app/location/PlaceTimeZone.h"
#include "app/locationpages/ContentViewModel.h"
#include "app/locationpages/PickerResultRows.h"
#include "app/locationpages/SwiftUILocationW3WMapView.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"
#include "platform/core/Console.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Controls.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <fmt/format.h>

namespace orv {

using decl::AnyView;
using SearchType = SwiftUILocationPicker::SearchType;

// The titles serve as segment labels and, through searchText, as placeholders. The switch has no
// default, so a new search kind needs its own case here; a value outside the enumeration runs into
// the unreachable mark.
std::string SwiftUILocationPicker::title(SearchType type)
{
    switch (type) {
    case SearchType::address:
        return "Address";
    case SearchType::w3w:
        return "What3Words";
    case SearchType::latLong:
        return "Lat. Long.";
    }
    ORV_UNREACHABLE("a search kind without a title");
}

// Builds the placeholder from the segment's title, so the two can't drift apart: SearchType::w3w
// gives "Search What3Words".
std::string SwiftUILocationPicker::searchText(SearchType type)
{
    return "Search " + title(type);
}

namespace {

// For display only: four decimals of latitude are steps of about 11 metres. The place that gets
// saved comes from the location state, never from this text.
std::string coordinateText(loc::Coordinate coordinate)
{
    return "Lat: " + roundTo(coordinate.latitude, 4) + "  Lon: " + roundTo(coordinate.longitude, 4);
}

// For the log: fmt prints the shortest digits that read back as the same double, so unlike
// coordinateText no precision is lost.
std::string describe(loc::Coordinate coordinate)
{
    return fmt::format("({}, {})", coordinate.latitude, coordinate.longitude);
}

/// The address text waits for a second of rest before it is searched; a later text replaces a waiting one.
struct AddressDebounce {
    // Held only while the address field is on screen: topBar fills it when the field appears and
    // empties it when the field goes.
    decl::Subscription subscription;
    // On the heap and shared, because a waiting block may run after this object is gone and still
    // has to read the number.
    std::shared_ptr<int> generation { std::make_shared<int>(0) };

    // Each call takes the next number, and a block searches only if its number is still the
    // latest. With "Par" and then "Pari" typed within the delay, the calls take 1 and 2; the first
    // block finds 2 and does nothing, the second searches "Pari".
    void schedule(const std::shared_ptr<ContentViewModel>& model, std::string text)
    {
        int mine = ++*generation;
        std::weak_ptr<ContentViewModel> weak = model;
        auto current = generation;
        // The weak pointer keeps a waiting search from holding the model alive; if the model has
        // gone by then, the block does nothing.
        delay(SwiftUILocationPicker::addressDebounceSeconds, [weak, current, mine, text] {
            if (auto model = weak.lock(); model && *current == mine)
                model->searchAddress(text);
        });
    }
};

/// The picker's state and what its controls do with it; cheap to copy, every copy sharing the same state.
struct Picker {
    // May be null; the closing code tests it before reading editLocation.
    std::shared_ptr<GallerySettings> settings;
    // The object itself must be there, since the methods reach through it directly, but its single
    // services may be missing and are tested before use.
    std::shared_ptr<const LocationServices> services;
    std::shared_ptr<ContentViewModel> viewModel;
    std::shared_ptr<PhotoMetadata> meta;
    // The place that saveLocation stores. Both the map, through its binding, and setLocation write
    // it.
    decl::State<loc::Coordinate> location;
    decl::State<std::string> w3w;
    decl::State<std::string> latLongString;
    decl::State<std::string> address;
    decl::State<SearchType> searchType;
    decl::State<bool> satellite;
    decl::State<bool> presentingAlert;
    decl::State<bool> presentingGPSAlert;
    // Where the map is asked to go, as opposed to location, which is where the picker stands.
    // Empty until a search, typed coordinates or the current position asks for a move.
    decl::State<std::optional<loc::Coordinate>> targetLocation;
    decl::State<std::string> timeZone;
    // The index of the chosen segment; topBar turns it into searchType by a cast, so the two have
    // to start on the same kind.
    decl::State<int> st;
    // Held by pointer, so that copies of the picker captured in closures reach one counter and one
    // subscription.
    decl::State<std::shared_ptr<AddressDebounce>> debounce;
    /// The picker's map, through which the window holding the search field is found.
    decl::State<std::shared_ptr<std::weak_ptr<ui::View>>> anchor;

    /// Takes the keyboard away from the search field once a place was taken.
    void closeKeyboard() const
    {
        // The outer pointer is shared by all copies of the picker, the inner one is weak so the
        // picker doesn't keep the map view alive. Before the map has handed over its view, or
        // while that view is in no window, nothing happens.
        auto view = (*anchor)->lock();
        auto* window = view ? view->window() : nullptr;
        if (auto responder = window ? window->firstResponder() : nullptr)
            responder->resignFirstResponder();
    }

    /// Assignments through the picker itself are logged; the map's writes through the binding are not.
    void setLocation(loc::Coordinate value) const
    {
        // Logged before the change, while the state still holds the old place; the copy taken next
        // keeps that place for the second log line.
        pf::console("willSet: newValue =" + describe(value) + "  oldValue =" + describe(*location));
        auto old = *location;
        location.set(value);
        pf::console("didSet: oldValue=" + describe(old) + " newValue=" + describe(value));
    }

    // Runs when the picker appears and replaces the blank starting states with the shot's values.
    // A shot without a time zone gives an empty text, which updateAddress reads as "no zone yet".
    void loadFromShot() const
    {
        timeZone.set(meta->timezone().value_or(""));
        address.set(meta->address());
        // The place has to be in the state by the time the change of words is handled, since
        // w3wChanged looks up the address of whatever location holds.
        setLocation(meta->locationCoordinate());
        latLongString.set(meta->latLongString());
        w3w.set(meta->threeWords());
    }

    // Shared end of an address choice, a suggestion, typed coordinates and the current position.
    // It leaves location alone and only sets the map's target, while the panel's texts are renewed
    // at once.
    void updateLocation(loc::Coordinate point) const
    {
        targetLocation.set(point);
        updateAddress(point);
    }

    /// The address, zone and text of the place the picker moves to (the map reaches it later).
    void updateAddress(loc::Coordinate place) const
    {
        // A new place takes the zone it lies in at once, whether or not an address is found for it. The shot's own
        // place keeps the zone it has.
        if (place != meta->locationCoordinate() || meta->timezone().value_or("").empty())
            timeZone.set(timeZoneOfPlace(place));
        // Set before the geocoder is asked, so the panel shows the new coordinates even when there
        // is no geocoder or no answer.
        latLongString.set(coordinateText(place));
        if (!services->geocoder)
            return;
        // The answer may come after this call has returned, so the block takes a copy of the
        // picker, which writes to the same states.
        auto self = *this;
        firstPlaceAt(*services->geocoder, place, [self, place](const PlaceDescription& found) {
            self.address.set(addressText(found.placemark));
            if (found.timeZone)
                self.timeZone.set(*found.timeZone);
            // Written again together with the address, so that both texts in the panel describe
            // the place this answer belongs to.
            self.latLongString.set(coordinateText(place));
            pf::console(*self.address);
            pf::console(*self.timeZone);
        });
    }

    // Takes the place from location, not from the words, so whoever changes the words must have
    // set location first, as chooseSuggestion does.
    void w3wChanged() const { updateAddress(*location); }

    /// A place the map reports without words (no three-word service answers) changes no words, yet its text and
    /// address follow it all the same; the address of the place before no longer applies meanwhile.
    void placeWithoutWords() const
    {
        // With words present, their own change handler does the lookup, and a second one here
        // would repeat it. At the shot's own place the address loaded from the shot must not be
        // wiped, as would otherwise happen when the picker opens.
        if (!w3w->empty() || *location == meta->locationCoordinate())
            return;
        address.set("");
        w3wChanged();
    }

    // The result carries no coordinate that is used here; the view model finds it and answers
    // through the block. The keyboard goes only once a coordinate has come.
    void chooseAddress(const AddressResult& result) const
    {
        auto self = *this;
        viewModel->getPlace(result, [self](loc::Coordinate coordinate) {
            self.updateLocation(coordinate);
            self.closeKeyboard();
        });
    }

    void chooseSuggestion(const W3WSuggestion& suggestion) const
    {
        // The words are optional and are dereferenced below; without them or without a three-word
        // service the tap does nothing.
        if (!suggestion.words || !services->threeWords)
            return;
        auto self = *this;
        services->threeWords->convertToCoordinates(*suggestion.words, [self](pf::Result<W3WSquare> reply) {
            // A failed conversion changes nothing: the field, the suggestions and the place stay
            // as they were, so the user can tap again.
            if (reply.isError())
                return;
            auto square = reply.value();
            // The states and the view model belong to the main thread, so everything that touches
            // them is moved there from the service's reply.
            mainThread([self, square] {
                if (square.words.empty())
                    return;
                // The place comes first, so the address looked up for the new words is the address of their square.
                self.setLocation(square.coordinates);
                self.w3w.set(square.words);
                // Needed besides the two assignments above: it sends the map to the square, and it
                // renews the address even if the words equal those already shown, when no change
                // of words would be noticed.
                self.updateLocation(square.coordinates);
                self.viewModel->cleanUp();
                self.viewModel->searchText = "";
                // mapArea shows the suggestion list only while it has entries, so emptying it
                // uncovers the map.
                self.viewModel->autosuggestList = {};
                self.closeKeyboard();
            });
        });
    }

    // Called when the coordinate field is submitted. "48.8584, 2.2945", once read, sends the map
    // there and shows "Lat: 48.8584  Lon: 2.2945". Text that can't be read raises the alert and
    // stays in the field to be corrected; only an accepted one is cleared.
    void submitCoordinates() const
    {
        auto coordinate = convertToCLLocationCoordinate2D(*viewModel->gpsText);
        if (!coordinate) {
            presentingGPSAlert.set(true);
            return;
        }
        updateLocation(*coordinate);
        viewModel->gpsText = "";
        closeKeyboard();
    }

    void currentPosition() const
    {
        // A missing position service and a service without a position end alike, in the alert that
        // bottomBar attaches to its button.
        auto position = services->currentPosition ? services->currentPosition() : std::nullopt;
        if (!position) {
            presentingAlert.set(true);
            return;
        }
        updateLocation(*position);
    }

    // The only place where the picker writes to the shot. All four values are set before save, so
    // one save stores them together; until then the choices live in the picker's states, and
    // closing with the cross drops them.
    void saveLocation() const
    {
        meta->setLocationCoordinate(*location);
        meta->setThreeWords(*w3w);
        meta->setAddress(*address);
        meta->setTimezone(*timeZone);
        (void)meta->save(); // discard: a failed save is told to the user by its store
        pf::console("Save " + meta->address() + " " + *address);
    }

    void openTutorial() const
    {
        if (services->openUrl && services->tutorialVideoUrl.starts_with("https://"))
            services->openUrl(services->tutorialVideoUrl);
    }
};

// The order of the modifiers matters: the padding comes before the background, so the dark fill
// reaches 10 points beyond the text, and the corners are rounded last, so they cut that fill.
AnyView searchField(const std::string& placeholder, decl::Binding<std::string> text)
{
    return titleStyle(AnyView(decl::TextField(placeholder, text))
                          .padding(10)
                          .frame(decl::FrameBounds { .maxWidth = 600 })
                          .background(gfx::Color::black().withAlpha(0.2))
                          .cornerRadius(5),
        MyFont::FontSize::small, gfx::Color::white());
}

// The action is empty because the alert's flag is handed to customAlert as a binding; nothing in
// the button has to reset it.
AnyView okButton()
{
    return decl::Button(
        titleStyle(decl::Text("OK"), MyFont::FontSize::regular, gfx::Color::white()), decl::ButtonRole::cancel, [] {});
}

// Builds just the field of the chosen search kind. Each kind edits its own text in the view model,
// so switching kinds doesn't mix their contents.
AnyView topBar(const Picker& picker)
{
    auto model = picker.viewModel;
    AnyView field;
    switch (*picker.searchType) {
    case SearchType::address: {
        auto text = decl::bind(model, &ContentViewModel::searchableText);
        auto debounce = *picker.debounce;
        // Typing reaches the search through a subscription to the text, started when the field
        // appears and ended when it disappears. A search already waiting at that moment still
        // runs, as its number remains the latest.
        field = TextFieldClearButton { text }
                    .body(searchField(SwiftUILocationPicker::searchText(SearchType::address), text))
                    .onAppear([debounce, model] {
                        std::weak_ptr<ContentViewModel> weak = model;
                        // A plain pointer, because the debounce owns the subscription that holds
                        // this block; a shared pointer here would make the debounce keep itself
                        // alive.
                        auto* raw = debounce.get();
                        debounce->subscription = model->searchableText.sink([raw, weak](const std::string& text) {
                            if (auto model = weak.lock())
                                raw->schedule(model, text);
                        });
                        // Searches the text already in the field, for instance after a switch to
                        // another kind and back. Should the subscription report that text too, the
                        // counter still lets only one search through.
                        debounce->schedule(model, *model->searchableText);
                    })
                    .onDisappear([debounce] { debounce->subscription = {}; });
        break;
    }
    case SearchType::w3w: {
        // Bound straight to the view model's searchText; the debounce above serves the address
        // field alone.
        auto text = decl::bind(model, &ContentViewModel::searchText);
        field = W3WTextFieldClearButton { text }.body(
            searchField(SwiftUILocationPicker::searchText(SearchType::w3w), text));
        break;
    }
    case SearchType::latLong: {
        auto text = decl::bind(model, &ContentViewModel::gpsText);
        field = TextFieldClearButton { text }
                    .body(searchField(SwiftUILocationPicker::searchText(SearchType::latLong), text))
                    .onSubmit([picker] { picker.submitCoordinates(); });
        // Attached to the coordinate field, so this alert is part of the bar only while
        // coordinates are the chosen kind.
        field = customAlert(
            field, std::nullopt, picker.presentingGPSAlert.binding(),
            [] {
                return AnyView(decl::VStack({
                    titleStyle(decl::Text("Invaid GPS coordinates"), MyFont::FontSize::title, gfx::Color::gray(), true)
                        .foregroundColor(gfx::Color::white()),
                    titleStyle(decl::Text("The expected format is \nLatitude, Longitude\n separated by a comma and a "
                                          "space. \n\nIt can be in decimal format or minutes and seconds."),
                        MyFont::FontSize::small, gfx::Color::gray(), true)
                        .padding(decl::edgesHorizontal, 20),
                }));
            },
            okButton);
        break;
    }
    }
    std::vector<std::string> items;
    // The order counts: the tap handler below casts the segment's index to SearchType, so the kind
    // at position n of allCases must have the value n, or a label would bring up another kind's
    // field.
    for (auto type : SwiftUILocationPicker::allCases)
        items.push_back(SwiftUILocationPicker::title(type));
    auto st = picker.st;
    auto searchType = picker.searchType;
    // Small phones are tested first and get 250, then iPads 400, and other devices 300. It is an
    // upper limit, so the selector can still shrink beside the search field.
    double selectorWidth = isIphone6OrSmaller() ? 250 : isIpad() ? 400 : 300;
    AnyView selector = AnyView(
        SegmentedPicker {
            galleryAppColor(), items, st.binding(), std::nullopt, false, [st, searchType] {
                searchType.set(static_cast<SearchType>(*st));
            } }).frame(decl::FrameBounds { .maxWidth = selectorWidth });
    auto settings = picker.settings;
    AnyView close = decl::Button(AnyView(IconView { appColor(), SimpleButtonType::cross }).frame(20, 20), [settings] {
        // Closing through the page's flag leaves it false, so the page's "Edit" opens the picker again.
        if (settings && *settings->editLocation)
            settings->editLocation = false;
        else
            closeModalPopUp();
    }).frame(galleryTopMenuHeight, galleryTopMenuHeight);
    return decl::ZStack({ decl::ColorView(topBarColor()).frame(std::nullopt, galleryTopMenuHeight),
                            decl::HStack({ field, decl::Spacer(), selector, decl::Spacer(), close }) })
        .frame(std::nullopt, galleryTopMenuHeight);
}

// Stacks the layers from back to front: map, information panel, three-word box and, when there is
// something to choose from, one result list over them all.
AnyView mapArea(const Picker& picker, const std::shared_ptr<map::TileCache>& tiles)
{
    auto anchor = *picker.anchor;
    // The bindings run both ways: the map reports words and place through them and takes its
    // target from the picker. The last argument receives the map's view, kept weakly for
    // closeKeyboard.
    auto map = SwiftUILocationW3WMapView { picker.w3w.binding(), picker.location.binding(), picker.satellite.binding(),
        picker.targetLocation.binding(), picker.meta, picker.services->threeWords, tiles,
        [anchor](const std::shared_ptr<W3WMapUIView>& view) { *anchor = view; } };
    auto info = decl::VStack(decl::HorizontalAlignment::leading, std::nullopt,
        { titleStyle(decl::Text(*picker.address), MyFont::FontSize::regular, gfx::Color::white()).lineLimit(3),
            titleStyle(decl::Text("TimeZone: " + *picker.timeZone), MyFont::FontSize::regular, gfx::Color::gray()),
            titleStyle(decl::Text(*picker.latLongString), MyFont::FontSize::regular, gfx::Color::gray()) });
    // The spacers, one below the panel and one to its right, push it into the top left corner.
    AnyView infoPanel = decl::HStack(
        { decl::VStack({ AnyView(info)
                             .frame(decl::FrameBounds { .minWidth = 200, .maxWidth = 300 }, decl::Alignment::leading)
                             .padding(10)
                             .background(gfx::Color::black().withAlpha(0.8))
                             .padding(5),
              decl::Spacer() }),
            decl::Spacer() });
    auto w3wRow = decl::HStack(
        std::vector<AnyView> { titleStyle(decl::Text("///"), MyFont::FontSize::regular, gfx::Color::pureRed()),
            titleStyle(decl::Text(*picker.w3w), MyFont::FontSize::regular, gfx::Color::black()) });
    // The mirror of the panel: a spacer in front and one below hold the box in the top right
    // corner. A tap on it opens the tutorial.
    AnyView w3wBox = decl::HStack(std::vector<AnyView> { decl::Spacer(),
        decl::VStack(std::vector<AnyView> { AnyView(w3wRow)
                                                .frame(decl::FrameBounds { .minWidth = 160 })
                                                .padding(10)
                                                .background(gfx::Color::white())
                                                .cornerRadius(5)
                                                .padding(5)
                                                .onTapGesture([picker] { picker.openTutorial(); }),
            decl::Spacer() }) });
    // Two watchers cover both kinds of move. New words lead to w3wChanged; a new place without
    // words leads to placeWithoutWords, which steps back when there are words, so an ordinary move
    // isn't looked up twice.
    std::vector<AnyView> layers { AnyView(map)
                                      .onChange<std::string>(
                                          *picker.w3w, [picker](const std::string&) { picker.w3wChanged(); })
                                      .onChange<loc::Coordinate>(*picker.location,
                                          [picker](const loc::Coordinate&) { picker.placeWithoutWords(); }),
        infoPanel, w3wBox };
    // Both conditions are needed: results stay in the view model when the user switches to another
    // kind, and must not cover the map there.
    if (*picker.searchType == SearchType::address && !picker.viewModel->results->empty()) {
        std::vector<AnyView> rows;
        // Rows are identified by position, so two equal results still get different ids.
        int index = 0;
        // Each tap block copies its result, so it stays valid when a newer search replaces the
        // list.
        for (const auto& result : *picker.viewModel->results)
            rows.push_back(AnyView(AddressRow { result })
                               .frame(decl::FrameBounds { .maxWidth = decl::infinity }, decl::Alignment::leading)
                               .padding(decl::edgesHorizontal, 10)
                               .background(mainViewBack())
                               .onTapGesture([picker, result] { picker.chooseAddress(result); })
                               .id(decl::ViewId(index++)));
        layers.push_back(decl::ScrollView(decl::VStack(decl::HorizontalAlignment::leading, 1, std::move(rows))));
    }
    // The same arrangement for three-word suggestions; as the search kinds exclude each other, at
    // most one of the two lists is shown.
    if (*picker.searchType == SearchType::w3w && !picker.viewModel->autosuggestList->empty()) {
        std::vector<AnyView> rows;
        int index = 0;
        for (const auto& suggestion : *picker.viewModel->autosuggestList)
            rows.push_back(AnyView(SuggestionView { suggestion })
                               .padding(decl::edgesHorizontal, 10)
                               .background(gfx::Color::white())
                               .onTapGesture([picker, suggestion] { picker.chooseSuggestion(suggestion); })
                               .id(decl::ViewId(index++)));
        layers.push_back(decl::ScrollView(decl::VStack(decl::HorizontalAlignment::leading, 1, std::move(rows))));
    }
    return decl::ZStack(decl::Alignment::center, std::move(layers));
}

AnyView bottomBar(const Picker& picker)
{
    // The button names the view a tap leads to, not the present one: while satellite is false it
    // reads "Satellite View", and the tap sets it to true.
    auto satellite = picker.satellite;
    auto settings = picker.settings;
    AnyView current = RoundedButton { "Current GPS Location", true, false, galleryAppColor(),
        [picker] { picker.currentPosition(); } };
    current = customAlert(
        current, std::nullopt, picker.presentingAlert.binding(),
        [] {
            return titleStyle(
                decl::Text("Cannot determine Current Location"), MyFont::FontSize::title, gfx::Color::gray(), true);
        },
        okButton);
    return decl::HStack({ RoundedButton { *satellite ? "Map View" : "Satellite View", true, false, galleryAppColor(),
                              [satellite] { satellite.set(!*satellite); } },
                            decl::Spacer(),
                            RoundedButton { "Set Shoot Location", true, false, galleryAppColor(),
                                [picker, settings] {
                                    // Saving comes before closing, so the page underneath already
                                    // finds the new values in the shot. Without settings the place
                                    // is saved and the picker stays open.
                                    picker.saveLocation();
                                    // Opened over the shot's location page, the picker closes onto that page,
                                    // which shows the place just set; the gallery stays where it was.
                                    if (settings && *settings->editLocation)
                                        settings->editLocation = false;
                                    else if (settings && settings->navigationController())
                                        settings->navigationController()->popViewController(true);
                                } },
                            decl::Spacer(), current })
        .frame(std::nullopt, galleryTopMenuHeight);
}

}

// Collects settings, services, view model and states into one Picker, which the three bars and
// their closures copy. The states start blank and get the shot's values when the view appears.
AnyView SwiftUILocationPicker::body(decl::Context& context) const
{
    ORV_ASSERT(meta, "the location picker needs its shot");
    auto settings = context.environmentObject<GallerySettings>();
    auto services = context.environment<LocationServicesKey>();
    auto viewModel = context.stateObject<ContentViewModel>([&] { return ContentViewModel::create(services); });
    // The values are matched to Picker's fields by position. Several neighbours share a type,
    // three flags and three texts in a row among them, so a swap would still compile; a new field
    // must be added at the same position in both places.
    Picker picker { settings, services, viewModel, meta, context.state(loc::Coordinate {}),
        context.state(std::string()), context.state(std::string()), context.state(std::string()),
        context.state(SearchType::address), context.state(false), context.state(false), context.state(false),
        context.state(std::optional<loc::Coordinate>()), context.state(std::string()), context.state(0),
        context.state(std::make_shared<AddressDebounce>()),
        context.state(std::make_shared<std::weak_ptr<ui::View>>()) };
    return decl::ZStack({ decl::ColorView(mainViewBack()).ignoresSafeArea(),
                            decl::VStack(decl::HorizontalAlignment::center, 0,
                                { topBar(picker), mapArea(picker, tiles), bottomBar(picker) })
                                .padding(decl::edgesHorizontal, safePadding())
                                .onAppear([picker] { picker.loadFromShot(); }) })
        .navigationBarBackButtonHidden(true)
        .navigationTitle("")
        .navigationBarHidden(true);
}

}
