// The shoot location page, its sun information column, the three-word explanation and the date cover.
#include "app/locationpages/ShootLocation.h"

#include "app/alerts/CustomAlertHandler.h"
#include "app/controls/IconView.h"
#include "app/controls/RoundedButton.h"
#include "app/export/MapPDFCreator.h"
#include "app/foundation/AppFacts.h"
#include "app/foundation/DateFormats.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/location/DaysData.h"
#include "app/locationpages/LocationServices.h"
#include "app/locationpages/MapWithSunPositions.h"
#include "app/locationpages/SwiftUILocationPicker.h"
#include "app/locationpages/SwiftUISunPathView.h"
#include "app/locationpages/SwiftUISunsW3WMapView.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"
#include "platform/core/Console.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/DatePicker.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <algorithm>
#include <charconv>

namespace orv {

using decl::AnyView;

namespace {

/// The shortest text that reads back as the same double, with a point and at least one fraction digit.
std::string shortestText(double value)
{
    // The shortest form of a double takes at most 24 characters, so the buffer can't run out and
    // the error isn't looked at. std::to_chars ignores the locale, so the decimal sign stays a
    // point, which the links rely on.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, end);
    // A whole number such as 51 comes out as "51" and becomes "51.0". Text like "51.5" or "1e-07"
    // already has a point or an exponent and stays as it is, and the "n" in the set leaves "nan"
    // and "inf" alone.
    if (text.find_first_of(".eEn") == std::string::npos)
        text += ".0";
    return text;
}

std::string upper(std::string text)
{
    // The parameter is an unsigned char because std::toupper is undefined for negative values,
    // which a plain char can hold for bytes beyond ASCII.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

AnyView styled(const std::string& text, MyFont::FontSize size, gfx::Color color, bool bold = false)
{
    return titleStyle(decl::Text(text), size, color, bold);
}

/// The page's state, shared by every copy.
struct Page {
    std::shared_ptr<GallerySettings> settings;
    std::shared_ptr<const LocationServices> services;
    std::shared_ptr<PhotoMetadata> meta;
    // The states are handles, so a copy of the page caught in a closure reads and writes the same
    // values as the page on screen. That is also why the methods below can be const and still
    // change what is shown.
    decl::State<std::string> w3w;
    decl::State<std::string> latLongString;
    decl::State<std::string> address;
    decl::State<bool> showDatePicker;
    decl::State<loc::Coordinate> location;
    decl::State<double> timezoneOffset;
    decl::State<std::optional<loc::Coordinate>> targetLocation;
    decl::State<pf::Date> chosenDate;
    decl::State<bool> showW3WExplanation;
    decl::State<bool> showBriselAlert;
    decl::State<bool> travelOptions;
    decl::State<std::optional<DaysData>> daysData;

    // Fills the states from the shot. It runs when the page appears and again when the location
    // picker closes, so it has to overwrite what an earlier run left behind.
    void appear() const
    {
        // sunParts makes the same choice for its date text, so the calendar opens on the day the
        // page names.
        chosenDate.set(meta->hasSunInfo() ? meta->sunDate() : meta->dateTaken());
        address.set(meta->address());
        timezoneOffset.set(meta->timeZoneOffset());
        location.set(meta->locationCoordinate());
        targetLocation.set(*location);
        w3w.set(meta->threeWords());
        latLongString.set(meta->latLongString());
        // This comes after the address and offset are set from the shot, so that an answer from
        // the geocoder replaces the stored values and isn't overwritten by them.
        updateAddressIfNeccessary();
        daysData.set(meta->daysData());
        auto shot = meta;
        auto handler = settings ? settings->handler() : nullptr;
        // The picture is rendered from the map view, which must be in place and have a size by
        // then; saveMapImage writes nothing otherwise. The closure holds the shot and the handler
        // themselves, so leaving the page in the meantime doesn't take them away.
        delay(ShootLocation::mapImageDelaySeconds, [shot, handler] {
            if (handler)
                saveMapImage(shot, *handler);
        });
    }

    // The shot takes the new date first, because the offset and the day's data are then read back
    // from it. Closing the cover here means that one tap on a day both chooses the date and
    // returns to the page.
    void chosenDateChanged() const
    {
        meta->updateChosenDate(*chosenDate);
        timezoneOffset.set(meta->timeZoneOffset());
        daysData.set(meta->daysData());
        (void)meta->save(); // discard: a failed save is told to the user by its store
        auto picker = showDatePicker;
        decl::withAnimation([&] { picker.set(false); });
    }

    void updateAddressIfNeccessary() const
    {
        // Only a shot without an address is looked up, so an address already stored stays
        // untouched.
        if (!meta->address().empty() || !services->geocoder)
            return;
        // The answer can arrive after this object is gone, so the closure keeps its own copy of
        // the page and not `this`.
        auto self = *this;
        firstPlaceAt(*services->geocoder, meta->location(), [self](const PlaceDescription& place) {
            // The zone goes into the shot before the offset is read back, so the state gets the
            // offset that belongs to the new zone. A place without a zone passes on an empty
            // identifier.
            self.meta->setTimezone(place.timeZone.value_or(""));
            self.timezoneOffset.set(self.meta->timeZoneOffset());
            self.meta->setAddress(addressText(place.placemark));
            (void)self.meta->save(); // discard: a failed save is told to the user by its store
            self.address.set(self.meta->address());
        });
    }

    void open(const std::string& link) const
    {
        // Having no opener and having one that returns false end in the same alert. The first test
        // must come first, since calling an empty std::function throws.
        if (!services->openUrl || !services->openUrl(link))
            globalAlert("The route could not be opened: this desktop opens no web addresses.");
    }
    void copy(const std::string& text) const
    {
        if (services->copyText)
            services->copyText(text);
    }
};

AnyView symbol(SimpleButtonType type, double side)
{
    return AnyView(IconView { galleryAppColor(), type }).frame(side, side);
}

// The words row, the square map and the coordinate row from top to bottom. The copy button reads
// the words when it is pressed, not when the column is built, so it copies what they are at that
// time.
AnyView leftColumn(const Page& page, const std::shared_ptr<map::TileCache>& tiles)
{
    auto w3wRow = decl::HStack(decl::VerticalAlignment::center, 0,
        { styled("///", MyFont::FontSize::title, gfx::Color::pureRed()),
            styled(*page.w3w, MyFont::FontSize::title, gfx::Color::white()), decl::Spacer(),
            decl::Button(symbol(SimpleButtonType::copyButton, 20), [page] { page.copy(*page.w3w); }) });
    // Words, coordinate text and target go in as bindings, so what the map writes to them shows in
    // the rows above and below it. Date, offset and the satellite choice are plain values, read
    // anew each time the column is built. A shot without a position hands over no place, so that
    // its coordinate isn't taken for a real one.
    SwiftUISunsW3WMapView map { page.w3w.binding(), page.latLongString.binding(), page.targetLocation.binding(),
        page.meta, *page.chosenDate,
        page.meta->noLatLong() ? std::nullopt : std::optional(page.meta->locationCoordinate()), *page.timezoneOffset,
        *page.settings->satellite, page.services->threeWords, tiles };
    auto travel = page.travelOptions;
    auto coordinateRow = decl::HStack({ styled(*page.latLongString, MyFont::FontSize::small, gfx::Color::gray()),
        decl::Spacer(), decl::Button(symbol(SimpleButtonType::mapButton, 30), [travel] { travel.set(true); }) });
    return decl::VStack(decl::HorizontalAlignment::center, 0,
        { AnyView(w3wRow).padding(5), AnyView(map).aspectRatio(1, decl::ContentMode::fit), coordinateRow,
            decl::Spacer() });
}

// The date line with its Edit button, and below it the sun path or, for a shot without a position,
// a line saying that there is no sun data.
AnyView sunParts(const Page& page)
{
    auto meta = page.meta;
    std::string dateText
        = meta->hasSunInfo() ? meta->prettySunDate() : fullDateString(meta->dateTaken()) + " (taken date)";
    auto showDatePicker = page.showDatePicker;
    auto showBriselAlert = page.showBriselAlert;
    auto settings = page.settings;
    AnyView edit = decl::Button(
        AnyView(styled("Edit", MyFont::FontSize::regular, galleryAppColor())).padding(decl::edgesHorizontal, 20),
        [showDatePicker, showBriselAlert] {
            // The check is made at each press, so the answer can change while the page is open.
            // Either way only a flag is set: one opens the date cover attached in body, the other
            // the alert attached to this button.
            if (shell::briselInstalled())
                showDatePicker.set(true);
            else
                showBriselAlert.set(true);
        });
    edit = customAlert(
        edit, std::nullopt, page.showBriselAlert.binding(),
        [] {
            return styled(upper("You need Brisel Installed to access sun info"), MyFont::FontSize::title,
                gfx::Color::gray(), true);
        },
        [settings] {
            auto cancel = decl::Button(
                styled("CANCEL", MyFont::FontSize::regular, gfx::Color::white()), decl::ButtonRole::cancel, [] {});
            // Without the maker's site there is no page to show: only the way back is offered.
            if (GallerySettings::sunAppPageAddress().empty())
                return AnyView(decl::Group({ cancel }));
            return AnyView(decl::Group({
                decl::Button(styled("SHOW ME", MyFont::FontSize::regular, galleryAppColor()),
                    [settings] {
                        if (settings)
                            settings->openAppStore();
                    }),
                cancel,
            }));
        });
    return decl::Group({
        decl::HStack({ styled("Proposed Shoot Date", MyFont::FontSize::regular, gfx::Color::gray()),
            styled(dateText, MyFont::FontSize::regular, gfx::Color::white()), decl::Spacer(), edit }),
        decl::Spacer().frame(std::nullopt, 5),
        // The sun's day is worked out at the shot's position; a shot without one has none to show.
        meta->noLatLong()
            ? AnyView(styled(std::string(MapPDFCreator::noSunDataText), MyFont::FontSize::regular, gfx::Color::gray()))
                  .padding(decl::edgeBottom, 30)
            : AnyView(SwiftUISunPathView { *page.daysData })
                  .aspectRatio(4, decl::ContentMode::fit)
                  .padding(decl::edgeBottom, 30),
        decl::Spacer().frame(std::nullopt, 20),
    });
}

// Only the first occurrence of the word is coloured. For "Tap here. Explain" and the word
// "Explain" the match is at 10, giving "Tap here. " in gray, the word in its colour and an empty
// rest. A text without the word is gray throughout. If the named font can't be had, the system
// font of the same size steps in.
AnyView hilighted(const std::string& text, const std::string& word, gfx::Color colour)
{
    auto font = gfx::Font::named(shell::fontName, 14).value_or(gfx::Font::systemFont(14));
    gfx::TextAttributes plain { .font = font, .foregroundColor = gfx::Color::gray() };
    gfx::TextAttributes marked { .font = font, .foregroundColor = colour };
    gfx::AttributedString string;
    auto at = text.find(word);
    if (at == std::string::npos) {
        string.append(text, plain);
    } else {
        string.append(text.substr(0, at), plain);
        string.append(word, marked);
        string.append(text.substr(at + word.size()), plain);
    }
    return AnyView(decl::Text(std::move(string))).lineLimit(std::nullopt);
}

// The Edit button only raises the gallery's shared editLocation flag; the cover that shows the
// picker hangs on that flag in body. The tap on the hint works over the whole paragraph, not just
// over the coloured word.
AnyView sunInfo(const Page& page)
{
    auto settings = page.settings;
    auto explanation = page.showW3WExplanation;
    return decl::Group({
        decl::Spacer().frame(std::nullopt, 5),
        styled(upper("Shoot Location"), MyFont::FontSize::tiny, gfx::Color::gray()),
        decl::HStack(decl::VerticalAlignment::top, std::nullopt,
            { decl::VStack(decl::HorizontalAlignment::leading, std::nullopt,
                  { styled(*page.address, MyFont::FontSize::regular, gfx::Color::white()).lineLimit(std::nullopt),
                      decl::Spacer().frame(std::nullopt, 10) }),
                decl::Button(AnyView(styled("Edit", MyFont::FontSize::regular, galleryAppColor()))
                                 .padding(decl::edgesHorizontal, 20),
                    [settings] { decl::withAnimation([&] { settings->editLocation = true; }); }) }),
        hilighted("You can also tap the What3Words squares on the left hand map to refine camera placement for this "
                  "shot. Explain",
            "Explain", galleryAppColor())
            .onTapGesture([explanation] { decl::withAnimation([&] { explanation.set(true); }); }),
        decl::Spacer().frame(std::nullopt, 5),
        sunParts(page),
        decl::Spacer(),
    });
}

AnyView w3wExplanation(const Page& page)
{
    auto explanation = page.showW3WExplanation;
    auto services = page.services;
    auto openVideo = [services] {
        if (services->openUrl && services->tutorialVideoUrl.starts_with("https://"))
            services->openUrl(services->tutorialVideoUrl);
    };
    return decl::Group({
        decl::Spacer().frame(std::nullopt, 20),
        hilighted("As well as lat and long, the map opposite uses what3words, denoted by the symbol  ///  followed by "
                  "three words.\n\nThis system divides the entire surface of the earth into 10\u2019 x 10\u2019 "
                  "tiles, each of which can be described elgantly by three words. This allows you to describe "
                  "anywhere set with decent accuracy.",
            "///", gfx::Color::pureRed()),
        decl::HStack({ decl::HStack({ styled("///", MyFont::FontSize::title, gfx::Color::pureRed()).frame(40, 40),
                                        AnyView(styled("Watch the video about W3W", MyFont::FontSize::regular,
                                                    gfx::Color::white()))
                                            .padding(decl::edgesHorizontal, 10) })
                           .onTapGesture(openVideo),
            decl::Spacer() }),
        decl::HStack({ decl::Spacer(),
            RoundedButton { "GOT IT", true, false, galleryAppColor(),
                [explanation] { decl::withAnimation([&] { explanation.set(false); }); } } }),
        decl::Spacer(),
    });
}

// The close button lowers the flag and leaves the date alone. A tapped day goes the other way
// round: it writes chosenDate, body notices the change, and chosenDateChanged stores the date and
// closes the cover. The calendar is the last layer and so lies above the background and the
// button.
AnyView dateCover(const Page& page)
{
    auto showDatePicker = page.showDatePicker;
    // The calendar writes only when a day is tapped; moving between months changes nothing.
    AnyView calendar
        = decl::DatePicker("", page.chosenDate.binding()).environment<decl::AccentColorKey>(galleryAppColor());
    return decl::ZStack({ decl::ColorView(mainViewBack()).ignoresSafeArea(),
        decl::VStack({ decl::HStack({ decl::Spacer(),
                           decl::Button(AnyView(IconView { appColor(), SimpleButtonType::closeButton }).frame(40, 40),
                               [showDatePicker] { showDatePicker.set(false); }) }),
            decl::Spacer() }),
        calendar });
}

// Wraps the given view with the route choices that the map button of the left column calls up.
// Links and copied text are made from the shot when a button is pressed, so they follow a position
// changed since the page was built.
AnyView travelAlert(const AnyView& view, const Page& page)
{
    auto meta = page.meta;
    return customAlert(
        view, std::nullopt, page.travelOptions.binding(),
        [] { return styled(upper("Axset location"), MyFont::FontSize::title, gfx::Color::gray(), true); },
        [page, meta] {
            auto label
                = [](const char* text, gfx::Color color) { return styled(text, MyFont::FontSize::regular, color); };
            return AnyView(decl::Group({
                decl::Button(label("Apple Maps", galleryAppColor()),
                    [page, meta] { page.open(ShootLocation::appleMapsLink(*meta)); }),
                decl::Button(label("Google Maps", galleryAppColor()),
                    [page, meta] { page.open(ShootLocation::googleMapsLink(*meta)); }),
                decl::Button(label("Copy Lat long", galleryAppColor()),
                    [page, meta] { page.copy(ShootLocation::copiedLatLong(*meta)); }),
                decl::Button(label("CANCEL", gfx::Color::white()), decl::ButtonRole::cancel, [] {}),
            }));
        });
}

}

// The map apps' own schemes open nothing on the desktop: the route opens in their web maps.
std::string ShootLocation::appleMapsLink(const PhotoMetadata& shot)
{
    // Latitude comes first, with no space after the comma: 51.5 and -0.12 give "51.5,-0.12".
    return "https://maps.apple.com/?saddr=&daddr=" + shortestText(shot.latitude()) + ","
        + shortestText(shot.longitude());
}

std::string ShootLocation::googleMapsLink(const PhotoMetadata& shot)
{
    return "https://www.google.com/maps/dir/?api=1&destination=" + shortestText(shot.latitude()) + ","
        + shortestText(shot.longitude()) + "&travelmode=driving";
}

std::string ShootLocation::copiedLatLong(const PhotoMetadata& shot)
{
    // Here a space follows the comma, as the text is for pasting and not part of a link: "51.5,
    // -0.12".
    return shortestText(shot.latitude()) + ", " + shortestText(shot.longitude());
}

// Gathers the states into a Page, builds the two columns from it, and then wraps them layer by
// layer with the date watcher, the route alert, the picker's cover and the date cover. Each
// wrapper takes the view made so far and returns a new one, so the result has to be assigned back
// or the layer is lost.
AnyView ShootLocation::body(decl::Context& context) const
{
    ORV_ASSERT(meta, "the location page needs its shot");
    auto settings = context.environmentObject<GallerySettings>();
    ORV_ASSERT(settings, "the location page needs the gallery's settings in its environment");
    auto services = context.environment<LocationServicesKey>();
    // The fields are filled by position, so this list must keep the order of Page. The three flags
    // before the last entry have the same type, and swapping them would compile but connect the
    // wrong alert. The starting values only stand until appear fills in the shot's own.
    Page page { settings, services, meta, context.state(std::string()), context.state(std::string()),
        context.state(std::string()), context.state(false), context.state(loc::Coordinate {}), context.state(0.0),
        context.state(std::optional<loc::Coordinate>()), context.state(pf::Date::now()), context.state(false),
        context.state(false), context.state(false), context.state(std::optional<DaysData>()) };
    auto tiles = this->tiles;
    auto shot = meta;
    // The explanation takes the place of the sun information in the same scrolling column, and its
    // GOT IT button brings the information back by lowering the flag.
    AnyView right = decl::ScrollView(decl::VStack(decl::HorizontalAlignment::leading, 5,
                                         { *page.showW3WExplanation ? w3wExplanation(page) : sunInfo(page) }))
                        .padding(decl::edgeTop, 10);
    AnyView columns = decl::GeometryReader([page, tiles, right](const decl::GeometryProxy& proxy) {
        // The map is square, so limiting the column's width also limits the map's height and
        // leaves 40 points for the rows around it. At a page height of 800 the column is at most
        // 760 wide. The lower bound of 0 covers a page less than 40 points high.
        return decl::HStack(
            { leftColumn(page, tiles).frame(decl::FrameBounds { .maxWidth = std::max(0.0, proxy.size.height - 40) }),
                decl::Spacer().frame(isIphone6OrSmaller() ? 10 : 50, std::nullopt), right });
    });
    // Storing the date hangs on the state's change and not on the calendar, so the calendar needs
    // to know nothing of the shot.
    columns = columns.onChange<pf::Date>(*page.chosenDate, [page](const pf::Date&) { page.chosenDateChanged(); });
    columns = travelAlert(columns, page);
    // The page comes back into view as the picker closes, and shows the shot's place afresh: the one just set.
    columns = columns.onChange<bool>(*settings->editLocation, [page](const bool& editing) {
        // Only the closing matters; when the flag goes up, the page stays as it is.
        if (!editing)
            page.appear();
    });
    // The pager keeps the pages beside the shown one mounted, each with this cover: only the shown page's picker
    // opens, so the place is set on the shot the user is looking at.
    std::weak_ptr<GallerySettings> weakSettings = settings;
    // True only while the shared flag is up and the gallery's current page holds this very shot,
    // compared by pointer. If the settings are gone, it reads false.
    decl::Binding<bool> editingThisShot(
        [weakSettings, shot] {
            auto settings = weakSettings.lock();
            if (!settings || !*settings->editLocation)
                return false;
            const auto& shots = *settings->galleryData;
            // This must come before the clamp, whose upper bound would be -1 for an empty list;
            // std::clamp is undefined when the upper bound lies below the lower.
            if (shots.empty())
                return false;
            // A page number outside the list is drawn to its nearest end: with 5 shots, 7 becomes
            // 4 and -1 becomes 0.
            auto shown = std::clamp(*settings->page, 0, int(shots.size()) - 1);
            return shots[size_t(shown)] == shot;
        },
        [weakSettings](bool editing) {
            // The flag is written without asking which shot is shown, so closing the cover lowers
            // it for the whole gallery, and that change is what makes the page load its shot
            // again.
            if (auto settings = weakSettings.lock())
                settings->editLocation = editing;
        });
    columns = columns.fullScreenCover(editingThisShot, [shot, settings, services, tiles] {
        return AnyView(SwiftUILocationPicker { shot, tiles })
            .environmentObject(settings)
            .environment<LocationServicesKey>(services);
    });
    columns = columns.fullScreenCover(page.showDatePicker.binding(), [page] { return dateCover(page); });
    return decl::ZStack({ decl::ColorView(galleryOffWhite()).ignoresSafeArea(), columns }).onAppear([page] {
        page.appear();
    });
}

}
