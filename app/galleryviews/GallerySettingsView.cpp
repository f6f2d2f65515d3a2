/*
 * Builds the gallery's settings screen and runs the maintenance work it offers. The small row
 * builders lay out titled rows, and the body fills them with bindings into the shared settings
 * object, so a change made here goes straight to the property the rest of the gallery reads.
 * Backups, recovery, deletion and the cloud move go through the gallery handler instead.
 * Recovering, deleting archived shots and moving follow one path: raise the spinner, do the work,
 * store a count, raise an alert flag, drop the spinner. The move alone runs on a serial background
 * queue and returns to the main queue to touch view state.
 */
#include "app/galleryviews/GallerySettingsView.h"

#include "app/controls/IconView.h"

#include "app/alerts/CustomAlertHandler.h"
#include "app/controls/SegmentedPicker.h"
#include "app/controls/TextFieldClearButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/StringHelpers.h"
#include "app/gallerydata/GalleryHandler.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/galleryviews/StretchyRoundedButton.h"
#include "app/shell/CloudFolder.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/MediaFolders.h"
#include "app/shell/SettingWrappers.h"
#include "app/shell/TextFaces.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "platform/core/Console.h"
#include "platform/core/DispatchQueue.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Controls.h"
#include "platform/decl/Focus.h"
#include "platform/decl/ProgressView.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/State.h"
#include "platform/decl/Text.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/store/CloudEnvironment.h"
#include "platform/ui/View.h"

#include <functional>

namespace orv {

namespace {

using decl::AnyView;

// The gallery's colours and bar height.
const gfx::Color topBarFill = gfx::Color::fromHex(0x1b1b1d);
const gfx::Color screenBack = gfx::Color::fromHex(0x111113);
const gfx::Color rowTitleGrey = gfx::Color::fromHex(0x9a9a9e);
constexpr double topBarHeight = 40;
constexpr double rowHeight = 60;

// A named face that can't be found falls back to the system font of the same size and weight, so
// text still appears when the app's own fonts are not available.
gfx::Font appFont(double size, bool bold = false)
{
    return gfx::Font::named(bold ? shell::fontNameBold : shell::fontName, size)
        .value_or(gfx::Font::systemFont(size, bold ? gfx::FontWeight::bold : gfx::FontWeight::regular));
}

// The title may grow to 400 points and stays leading-aligned, so it takes the left of the row and
// the spacer after it pushes the control to the right edge.
AnyView rowTitle(const std::string& title)
{
    return decl::Text(title)
        .font(appFont(14))
        .foregroundColor(rowTitleGrey)
        .frame({ .maxWidth = 400 }, decl::Alignment::leading)
        .padding(decl::edgesHorizontal, 20);
}

// The first vertical padding lies inside the rounded background and the second outside it, so
// their order matters: 8 points around the text, then 10 between the band and its neighbours.
AnyView header(const std::string& title)
{
    return decl::Text(title)
        .foregroundColor(gfx::Color::white())
        .frame({ .maxWidth = decl::infinity })
        .padding(decl::edgesVertical, 8)
        .background(decl::RoundedRectangle(10).fill(gfx::Color::fromHex(0x8e8e93).withAlpha(0.1)))
        .padding(decl::edgesVertical, 10);
}

/// A row of titled segments: the kit's segmented picker, whose highlight slides to the index tapped and writes it
/// through the binding.
AnyView segment(const std::string& title, const std::vector<std::string>& titles, decl::Binding<std::int64_t> variable)
{
    // The picker works on an int index while the settings keep a 64-bit number, so the binding is
    // projected both ways. The index itself is what gets stored: tapping the third title, "GRID",
    // writes 2 to lastGalleryView. The order of the titles must therefore match the numbers the
    // setting uses, and reordering them would change the meaning of values already stored.
    auto index = variable.project<int>([](const std::int64_t& value) { return static_cast<int>(value); },
        [](std::int64_t& value, int chosen) { value = chosen; });
    return decl::HStack({
                            rowTitle(title),
                            decl::Spacer(),
                            AnyView(SegmentedPicker { .items = titles, .selection = index }).frame({ .maxWidth = 300 }),
                        })
        .frame(std::nullopt, rowHeight);
}

AnyView toggle(const std::string& title, decl::Binding<bool> variable)
{
    // The switch gets an empty label because the row's own title already names it, and a fixed
    // size so that it doesn't stretch across the row.
    return decl::HStack({
                            rowTitle(title).lineLimit(2),
                            decl::Spacer(),
                            decl::Toggle(decl::EmptyView(), variable).fixedSize().padding(decl::edgesHorizontal, 2),
                        })
        .frame(std::nullopt, rowHeight);
}

AnyView button(const std::string& title, const std::string& buttonTitle, std::function<void()> completion)
{
    return decl::HStack({
                            rowTitle(title).lineLimit(2),
                            decl::Spacer(),
                            decl::AnyView(StretchyRoundedButton { 100, buttonTitle, false, std::move(completion) })
                                .padding(decl::edgesHorizontal, 2),
                        })
        .frame(std::nullopt, rowHeight);
}

// The field's placeholder is the row's title unless a shorter hint is given (a path's field shows what goes in it).
AnyView textInput(const std::string& title, decl::Binding<std::string> toEdit, const std::string& placeholder = {})
{
    // The clear button's wrapper and the text field share one binding, so both act on the same
    // string. The title may wrap to two lines within 30 points, and the field keeps a width
    // between 300 and 600.
    return decl::HStack({
                            decl::Text(title)
                                .font(appFont(14))
                                .foregroundColor(rowTitleGrey)
                                .frame({ .maxWidth = 400 }, decl::Alignment::leading)
                                .frame(std::nullopt, 30)
                                .lineLimit(2)
                                .padding(decl::edgesHorizontal, 20),
                            decl::Spacer(),
                            TextFieldClearButton { toEdit }
                                .body(decl::TextField(placeholder.empty() ? title : placeholder, toEdit)
                                          .foregroundColor(gfx::Color::white()))
                                .padding(10)
                                .frame({ .minWidth = 300, .maxWidth = 600 })
                                .background(gfx::Color::fromHex(0x8e8e93).withAlpha(0.2))
                                .cornerRadius(5)
                                .submitLabel(decl::SubmitLabel::done),
                        })
        .frame(std::nullopt, rowHeight);
}

/// A report in the kit's custom alert, until its "OK" (which closes it and clears the flag).
AnyView report(const std::string& message, decl::State<bool> flag)
{
    // The message is captured by value because the alert's content is built by a closure that may
    // run after this call has returned.
    return customAlert(
        decl::Text(""), std::nullopt, flag.binding(),
        [message] { return decl::AnyView(decl::Text(message).font(appFont(16, true)).foregroundColor(rowTitleGrey)); },
        [] {
            return decl::AnyView(decl::Button(decl::Text("OK").font(appFont(14)).foregroundColor(gfx::Color::white()),
                decl::ButtonRole::cancel, [] {}));
        });
}

bool storedUseiCloud()
{
    // The choice the user stored; a device that never stored one shows whether its gallery is in the cloud now
    // (the setting's default is on), so the switch is on while the cloud folder is in use.
    auto object = shell::settingsStore(shell::SettingsStoreKind::synced)->object("useiCloud");
    // The cloud state is consulted only when nothing is stored. A stored value that can't be read
    // as a boolean counts as off.
    return object ? object->asBool().value_or(false) : shell::isCloudEnabled();
}

}

std::string GallerySettingsView::recoveredReport(int count)
{
    // The whole sentence is upper-cased after the number is inserted, so a count of 3 gives "WE
    // RECOVERED 3 FILES".
    return uppercased("We recovered " + std::to_string(count) + " files");
}

std::string GallerySettingsView::movedReport(int count)
{
    return uppercased("We moved " + std::to_string(count) + " files");
}

std::string GallerySettingsView::cloudUnavailableReport()
{
    return "THE CLOUD IS UNAVAILABLE HERE:\nTHE GALLERY STAYS IN THIS DEVICE'S FOLDERS.\nCHOOSE A CLOUD FOLDER YOUR "
           "SYNC ENGINE SHARES";
}

std::string GallerySettingsView::cloudFolderReport(const pf::Result<void>& chosen)
{
    // A failure shows the error's own message in capitals, so the user learns why the folder was
    // refused. Only a success reaches the fixed text below.
    if (chosen.isError())
        return uppercased(chosen.error().message);
    return "THE CLOUD FOLDER IS KEPT:\nSETTINGS FOLLOW IT NOW, THE GALLERY FROM THE NEXT LAUNCH";
}

std::string GallerySettingsView::deletedReport(int count)
{
    return uppercased("We deleted " + std::to_string(count) + " archived files");
}

pf::DispatchQueue& GallerySettingsView::moveQueue()
{
    // Created on first use and shared by every instance of the screen for the life of the program.
    // Because it is serial, flipping the switch on and off quickly runs the two moves one after
    // the other, in the order asked, and never at the same time.
    static auto queue = pf::DispatchQueue::createSerial("gallery media move");
    return *queue;
}

decl::AnyView GallerySettingsView::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<GallerySettings>();
    // The screen can't work without the settings object: the rows bind to it and the handler comes
    // from it. Whoever shows the screen must put one in the environment. The handler, by contrast,
    // may be null, and each action below checks for that.
    ORV_ASSERT(settings, "the gallery settings screen needs a GallerySettings in its environment");
    auto handler = settings->handler();

    auto showIndicator = context.state(false);
    auto showRecoverAlert = context.state(false);
    auto showMoveAlert = context.state(false);
    auto showDeleteAlert = context.state(false);
    // Shared by the recovery, move and deletion reports. Each action writes its count here before
    // raising its own alert flag, so the alert doesn't open with the number of an earlier action.
    auto numberRecovered = context.state(0);
    auto useiCloud = context.state(storedUseiCloud());
    auto numberBackUpFiles = context.state(0);

    // Runs when the screen appears and again after a purge, which keeps the number in the purge
    // row's title in step with the files.
    auto countBackups = [handler, numberBackUpFiles] {
        if (handler)
            numberBackUpFiles.set(handler->countBackups());
    };
    auto purge = [handler, countBackups] {
        if (handler)
            handler->freeUpSpace();
        // Counted again only after the space has been freed; the other way round, the row would go
        // on showing the old number.
        countBackups();
    };
    auto reload = [handler, showIndicator, numberRecovered, showRecoverAlert] {
        showIndicator.set(true);
        // The short delay gives the spinner time to appear before the recovery starts.
        delay(0.2, [handler, showIndicator, numberRecovered, showRecoverAlert] {
            // Without a handler the count is 0 and the rest still runs, so the spinner is taken
            // down and the user gets a report either way.
            int count = handler ? handler->recoverAllFiles() : 0;
            numberRecovered.set(count);
            pf::console("number recovered " + std::to_string(count));
            showRecoverAlert.set(true);
            showIndicator.set(false);
        });
    };
    auto deleteArchived = [handler, showIndicator, numberRecovered, showDeleteAlert] {
        showIndicator.set(true);
        delay(0.2, [handler, showIndicator, numberRecovered, showDeleteAlert] {
            // The local list shares ownership of the shots, so each one stays alive while it is
            // being deleted, even if the gallery drops its own reference.
            auto archived = handler ? handler->allArchivedImages() : GallerySettings::Shots {};
            // The count is taken from the list as it stood before the loop: twelve archived shots
            // are reported as 12.
            numberRecovered.set(static_cast<int>(archived.size()));
            for (auto& shot : archived)
                shot->deleteThisItem();
            showDeleteAlert.set(true);
            showIndicator.set(false);
        });
    };
    // Runs directly in the button's action, with no spinner and no count to report. Without a
    // handler the button does nothing.
    auto deleteDuplicates = [handler] {
        if (handler)
            handler->clearUpDuplicates();
    };
    auto showCloudUnavailable = context.state(false);
    // A hand-made binding, because flipping this switch does more than store a value: it can be
    // refused, and it starts a move of the gallery's files. Reading it returns the local state, so
    // a refused change leaves the switch where it was.
    Binding<bool> iCloudSwitch([useiCloud] { return *useiCloud; },
        [useiCloud, handler, showIndicator, numberRecovered, showMoveAlert, showCloudUnavailable](bool toiCloud) {
            // Without a signed-in cloud account and its container there is nowhere to move the gallery: the switch
            // stays off and says so, rather than reporting a move of nothing.
            if (toiCloud && !(store::CloudEnvironment::current()->ubiquityIdentityToken() && shell::canAccessCloud())) {
                showCloudUnavailable.set(true);
                return;
            }
            // The local state changes first, so the switch and the rows that depend on it respond
            // at once. The preference is stored before the move is queued and doesn't wait for its
            // result.
            useiCloud.set(toiCloud);
            shell::GlobalSettingsiCloud::useiCloud().set(toiCloud);
            showIndicator.set(true);
            // The move runs off the main thread so the screen stays responsive. The closure holds
            // the handler by shared pointer, which keeps it alive if the screen closes before the
            // move ends.
            moveQueue().async([handler, toiCloud, showIndicator, numberRecovered, showMoveAlert] {
                int count = handler ? handler->shiftGalleryLocation(toiCloud) : 0;
                // View state is changed on the main queue, so only the finished count crosses back
                // from the move queue.
                pf::DispatchQueue::main().async([count, showIndicator, numberRecovered, showMoveAlert] {
                    numberRecovered.set(count);
                    showMoveAlert.set(true);
                    showIndicator.set(false);
                });
            });
        });

    // Starts with the folder chosen earlier, or with an empty field when there is none. Typing
    // changes only this state; the folder itself is chosen on submit.
    auto cloudFolderText
        = context.state(shell::chosenCloudFolder() ? shell::chosenCloudFolder()->string() : std::string());
    auto cloudFolderMessage = context.state(std::string());
    auto showCloudFolderReport = context.state(false);
    auto chooseFolder = [cloudFolderText, cloudFolderMessage, showCloudFolderReport] {
        // The text is read when the user submits, not when the closure is made, so the latest
        // typing is used. The message is stored before the flag is raised, because the alert takes
        // its text from it.
        cloudFolderMessage.set(cloudFolderReport(shell::chooseCloudFolder(*cloudFolderText)));
        showCloudFolderReport.set(true);
    };

    std::vector<AnyView> gallery {
        header("GALLERY"),
        segment("DEFAULT GALLERY VIEW", { "MOST RECENT", "DETAIL", "GRID" },
            decl::bind(settings, &GallerySettings::lastGalleryView)),
        segment("WHERE IMAGES & VIDEOS ARE SAVED", { "PHOTOS", "ORVANE", "BOTH" },
            decl::bind(settings, &GallerySettings::whereToSaveMedia)),
        toggle("CAPTURE IMAGES AT HIGHEST REZ.", decl::bind(settings, &GallerySettings::highRez)),
        toggle("BACK UP GALLERY ON ICLOUD (RECOMMENDED)", iCloudSwitch),
        textInput("CLOUD FOLDER (SHARED BY YOUR SYNC ENGINE)", cloudFolderText.binding(), "FOLDER PATH")
            .onSubmit(chooseFolder),
    };
    // These two rows concern local copies of a gallery kept in the cloud, so they are there only
    // while the switch is on. Flipping it adds or removes them between the folder field and the
    // recovery row.
    if (*useiCloud) {
        gallery.push_back(toggle(uppercased("Further Back up icloud Images Locally"),
            decl::bind(settings, &GallerySettings::saveBackupToLocal)));
        gallery.push_back(button(
            uppercased("Purge local backup Files (" + std::to_string(*numberBackUpFiles) + ")"), "PURGE", purge));
    }
    gallery.push_back(button("RECOVER MISSING IMAGES", "RECOVER", reload));
    gallery.push_back(button(uppercased("Delete all Archived Images"), "DELETE", deleteArchived));
    gallery.push_back(button(uppercased("Delete all Duplicates"), "DELETE", deleteDuplicates));

    // The gallery rows are moved from here on, so any further row for that group has to be added
    // above this line.
    std::vector<AnyView> groups {
        VStack(std::move(gallery)),
        VStack({
            header("IMAGES"),
            segment("BURN IN METADATA FOR IMAGES SAVED IN PHOTOS", { "Miniimal", "Full", "NONE" },
                decl::bind(settings, &GallerySettings::burnMetadataPhotos)),
        }),
        VStack({
            header("VIDEO"),
            segment("ADD TITLE CARD TO SAVED VIDEOS", { "ASK", "NEVER", "ALWAYS" },
                decl::bind(settings, &GallerySettings::burnMetadata)),
            toggle("RECORD SOUND WITH VIDEOS (RECOMMENDED)", decl::bind(settings, &GallerySettings::recordSound)),
        }),
        VStack({
            header("EXPORT PERSONAL INFORMATION"),
            textInput("YOUR NAME", decl::bind(settings, &GallerySettings::userName)),
            textInput("YOUR EMAIL", decl::bind(settings, &GallerySettings::emailAddress)),
        }),
    };

    // The screen can be opened in two ways. If the settings flag raised it, clearing the flag
    // closes it; otherwise it was pushed, and closing means going back in the navigation.
    auto close = [settings] {
        if (*settings->showGallerySettings)
            settings->showGallerySettings = false;
        else
            backInNavigation();
    };

    // Layers are stacked in list order, later ones on top: first the title bar and background,
    // which run under the safe area, then the close button and the scrolling groups, then whatever
    // is added below.
    std::vector<AnyView> layers {
        VStack(HorizontalAlignment::center, 0,
            {
                Text("GALLERY SETTINGS")
                    .foregroundColor(gfx::Color::white())
                    .frame({ .maxWidth = infinity, .minHeight = topBarHeight, .maxHeight = topBarHeight })
                    .background(topBarFill),
                ColorView(screenBack),
            })
            .ignoresSafeArea(),
        VStack(HorizontalAlignment::center, 0,
            {
                HStack(VerticalAlignment::center, 0,
                    {
                        Button(AnyView(IconView { appColor(), SimpleButtonType::closeButton }).frame(40, 40), close),
                        Spacer(),
                    }),
                ScrollView(VStack(std::move(groups)), axisVertical, false).padding(edgesHorizontal, safePadding()),
            })
            .onAppear(countBackups),
    };
    // The spinner takes no touches, so the controls beneath it keep working while it shows.
    if (*showIndicator)
        layers.push_back(ProgressView().allowsHitTesting(false));
    // Each alert is in the stack only while its flag is set, and is built anew with the current
    // count or message. Being added last, it lies above the spinner and the rows.
    if (*showRecoverAlert)
        layers.push_back(report(recoveredReport(*numberRecovered), showRecoverAlert));
    if (*showMoveAlert)
        layers.push_back(report(movedReport(*numberRecovered), showMoveAlert));
    if (*showCloudUnavailable)
        layers.push_back(report(cloudUnavailableReport(), showCloudUnavailable));
    if (*showCloudFolderReport)
        layers.push_back(report(*cloudFolderMessage, showCloudFolderReport));
    if (*showDeleteAlert)
        layers.push_back(report(deletedReport(*numberRecovered), showDeleteAlert));
    return ZStack(std::move(layers)).navigationBarHidden(true);
}

}
