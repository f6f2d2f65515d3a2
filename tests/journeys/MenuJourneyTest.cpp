/*
 * Opens the main menu and the help page from the viewfinder and checks that they offer what the
 * environment gives an address for, and that what is offered acts. A test sets its environment
 * variables first and then calls start(), which launches the program and installs a URL opener
 * that records addresses in a list. The tests then tap entries and look at the screen on top, the
 * visible texts and that list. For the guides, a local server plays the maker's site, so fetched,
 * missing and displayed documents are covered without a network.
 */
#include "tests/journeys/JourneyFixture.h"

#include "app/controls/SimpleMenuButton.h"
#include "app/help/HelpGuideViewController.h"
#include "app/help/HelpOptions.h"
#include "app/help/MainMenuButton.h"
#include "app/help/MenuChoices.h"
#include "app/help/ProMenuView.h"
#include "app/help/TesselMenuView.h"
#include "app/ui/TopMenuBar.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/PdfContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/PdfViewer.h"
#include "tests/support/http/LocalHttpServer.h"

#include <fstream>
#include <sstream>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace test {
namespace {

/// A one-page guide with its name written large on it.
std::string guideDocument(const std::string& name)
{
    auto file = std::filesystem::temp_directory_path() / ("journey-guide-" + name + ".pdf");
    {
        // The inner block destroys the PDF context before the file is read back below.
        auto pdf = gfx::PdfContext::create(file, { 400, 300 });
        EXPECT_TRUE(pdf);
        pdf.value()->beginPage();
        pdf.value()->context().setFillColor(gfx::Color::rgba(0.1, 0.3, 0.7));
        // The rectangle leaves 40 points free on each side of the 400 by 300 page, and gives
        // drawsSomething a large coloured area to find.
        pdf.value()->context().fillRect({ 40, 40, 320, 220 });
        pdf.value()->endPage();
    }
    // Read in binary and copied whole into the string, so the temporary file can be removed before
    // the bytes are returned.
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

class MenuJourney : public JourneyFixture {
protected:
    ~MenuJourney() override
    {
        // The opener installed by start() captures this fixture, so it must not outlive it. The
        // environment belongs to the process and would carry over into later tests.
        ui::Application::shared().setURLOpener({});
        for (const char* name :
            { "ORVANE_MAKER_SITE", "ORVANE_SUPPORT_MAIL", "ORVANE_VIDEO_GUIDES", "ORVANE_REVIEW_PAGE" })
            ::unsetenv(name);
    }

    /// Launches into the viewfinder; the URLs the program asks the desktop to open are kept, not opened.
    void start()
    {
        // Access is granted before the launch, so the program opens on the viewfinder and not on
        // the walkthrough.
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
        // Answering true tells the program that the address was opened, so it carries on as after
        // a success.
        ui::Application::shared().setURLOpener([this](const std::string& url, std::function<void(bool)> done) {
            opened.push_back(url);
            if (done)
                done(true);
        });
    }

    // Needs the viewfinder on screen. The result is null if no menu came up, which callers check.
    std::shared_ptr<orv::ProMenuView> openMenu()
    {
        tap(*viewfinder()->overlayView()->proInterfaceOverlay()->menuButton());
        advance(1.5);
        return findView<orv::ProMenuView>();
    }

    /// Opens the main menu and taps the entry.
    void choose(orv::TesselMenuChoice entry) { ASSERT_TRUE(chooseMenuEntry(entry)); }

    std::vector<std::string> opened;
};

// Keeps the order of the buttons, which the comparison with the expected entries relies on. Each
// button must carry a type, as the optional is dereferenced.
std::vector<orv::TesselMenuChoice> shownEntries(const orv::TesselMenuView& menu)
{
    std::vector<orv::TesselMenuChoice> entries;
    for (const auto& button : menu.buttons())
        entries.push_back(*button->simpleButtonType());
    return entries;
}

TEST_F(MenuJourney, EveryMainMenuEntryActs)
{
    start();
    auto menu = openMenu();
    ASSERT_TRUE(menu) << "the menu button opens the main menu";
    // Copied out as plain values, because the loop below launches the program anew for each entry
    // and this menu is closed by then.
    auto entries = shownEntries(*menu);
    tap(*menu->closeButton());
    advance(1);

    for (auto entry : entries) {
        SCOPED_TRACE(orv::title(entry));
        start();
        // Taken before the menu opens, so the texts after the choice are compared with the bare
        // viewfinder.
        std::vector<std::string> before = visibleTexts();
        choose(entry);
        auto after = visibleTexts();
        // Compared as sets, so order and repetition do not count as a change: A, B before and B,
        // A, A after are equal, while one new text makes them differ.
        bool acted = topScreen() != viewfinder() || !opened.empty()
            || std::set<std::string>(after.begin(), after.end()) != std::set<std::string>(before.begin(), before.end());
        EXPECT_TRUE(acted) << "the entry did nothing the user can see";
        EXPECT_FALSE(findViewByText("Not Configured")) << "an entry with nowhere to go is not offered";
        screenshot("menu-entry-" + std::to_string(int(entry)));
    }
}

TEST_F(MenuJourney, EntriesWithoutTheirAddressesAreLeftOutAndTheGridClosesUp)
{
    using C = orv::TesselMenuChoice;
    // One environment and the entries that must be absent under it; whatever else the menu knows
    // has to be shown.
    struct Case {
        const char* why;
        std::vector<std::pair<const char*, const char*>> settings;
        std::set<C> missing;
    };
    // Across these cases the review entry hangs on the review page, brisel on the maker's site,
    // and bugReport on either the support mail or the site.
    const Case cases[] = {
        { "nothing set", {}, { C::review, C::brisel, C::bugReport } },
        { "the support mail alone gives the help page a row", { { "ORVANE_SUPPORT_MAIL", "help@maker.example" } },
            { C::review, C::brisel } },
        { "the maker's site gives the sun-position page and the guides",
            { { "ORVANE_MAKER_SITE", "https://maker.example" } }, { C::review } },
        { "the review page alone", { { "ORVANE_REVIEW_PAGE", "https://store.example/review" } },
            { C::brisel, C::bugReport } },
        { "a review page that is no address is not offered", { { "ORVANE_REVIEW_PAGE", "not an address" } },
            { C::review, C::brisel, C::bugReport } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // All four are cleared for each case, so neither the case before nor the shell that runs
        // the tests adds an entry.
        for (const char* name :
            { "ORVANE_MAKER_SITE", "ORVANE_SUPPORT_MAIL", "ORVANE_VIDEO_GUIDES", "ORVANE_REVIEW_PAGE" })
            ::unsetenv(name);
        for (const auto& [name, value] : c.settings)
            ::setenv(name, value, 1);
        start();
        auto menu = openMenu();
        ASSERT_TRUE(menu);
        std::vector<C> expected;
        // buttonTypes() also names the entries left out, so filtering it gives both the expected
        // entries and their order.
        for (auto entry : menu->buttonTypes())
            if (!c.missing.contains(entry))
                expected.push_back(entry);
        EXPECT_EQ(shownEntries(*menu), expected);
        // Closed up: the entries fill the grid's places in order, as a menu of that many entries would.
        ASSERT_FALSE(menu->buttons().empty());
        auto first = menu->buttons().front()->frame();
        // Starts at 1 because each entry is compared with the one before it. With columns at x 0,
        // 100 and 200, an entry at (100, 0) after (0, 0) continues the row, and (0, 80) after
        // (200, 0) begins the next; (100, 80) after (200, 0) would fail.
        for (std::size_t i = 1; i < menu->buttons().size(); ++i) {
            auto previous = menu->buttons()[i - 1]->frame();
            auto frame = menu->buttons()[i]->frame();
            bool sameRow = frame.origin.y == previous.origin.y && frame.origin.x > previous.origin.x;
            bool nextRow = frame.origin.y > previous.origin.y && frame.origin.x == first.origin.x;
            EXPECT_TRUE(sameRow || nextRow) << "entry " << i << " leaves no gap";
        }
        if (c.missing.size() == 3)
            screenshot("menu-unconfigured");
        tap(*menu->closeButton());
        advance(1);
    }
}

TEST_F(MenuJourney, TheHelpPageOffersOnlyTheRowsWithSomewhereToGo)
{
    ::setenv("ORVANE_SUPPORT_MAIL", "help@maker.example", 1);
    start();
    choose(orv::TesselMenuChoice::bugReport); // The menu's help and feedback entry.
    ASSERT_NE(topScreen(), viewfinder()) << "the help page is up";
    for (auto option : orv::allHelpOptions) {
        SCOPED_TRACE(orv::title(option));
        // Both sides are booleans, so this checks presence and absence alike: the mail row must be
        // found, and for any other option the search must come back empty.
        EXPECT_EQ(bool(findViewByText(orv::title(option))), option == orv::HelpOptions::mail);
    }
    EXPECT_FALSE(findViewContainingText("No help is set up"));
    screenshot("help-mail-only");
    ASSERT_TRUE(tapText(orv::title(orv::HelpOptions::mail)));
    advance(1);
    ASSERT_EQ(opened.size(), 1u);
    // Just the beginning is compared, which leaves the wording of the subject open.
    EXPECT_TRUE(opened.front().starts_with("mailto:help@maker.example?subject=")) << opened.front();
}

TEST_F(MenuJourney, WithTheAddressesSetGuidesShowInPlaceAndTheOtherRowsOpenTheirPages)
{
    // The maker's site, served here: two guides, the rest missing.
    LocalHttpServer site;
    int served = 0;
    // The first group of the pattern is the guide's name: /pdfs/Share.pdf calls guideDocument with
    // "Share". A path that does not match is answered with 404, which the failed guides below
    // expect.
    site.server().Get(R"(/pdfs/(Share|Stream)\.pdf)", [&](const httplib::Request& request, httplib::Response& reply) {
        ++served;
        reply.set_content(guideDocument(request.matches[1]), "application/pdf");
    });
    // The order matters: the server runs before its address is put into the environment, and the
    // environment is complete before the program launches.
    site.start();
    ::setenv("ORVANE_MAKER_SITE", site.url().c_str(), 1);
    ::setenv("ORVANE_SUPPORT_MAIL", "help@maker.example", 1);
    ::setenv("ORVANE_VIDEO_GUIDES", "https://videos.example/orvane", 1);
    start();
    choose(orv::TesselMenuChoice::bugReport); // The menu's help and feedback entry.
    auto help = topScreen();
    for (auto option : orv::allHelpOptions) {
        SCOPED_TRACE(orv::title(option));
        // Emptied for each row, so the counts below concern this row's tap alone.
        opened.clear();
        ASSERT_TRUE(tapText(orv::title(option)));
        advance(1);
        EXPECT_FALSE(findViewByText("Not Configured"));
        // These two rows leave the help page on top, so the loop goes on without the tap on the
        // back arrow that a guide needs.
        if (option == orv::HelpOptions::mail || option == orv::HelpOptions::tv) {
            ASSERT_EQ(opened.size(), 1u) << "handed to the desktop";
            EXPECT_EQ(topScreen(), help);
            if (option == orv::HelpOptions::mail)
                EXPECT_TRUE(opened.front().starts_with("mailto:help@maker.example?subject=")) << opened.front();
            else
                EXPECT_EQ(opened.front(), "https://videos.example/orvane");
            continue;
        }
        EXPECT_TRUE(opened.empty()) << "a guide is not handed to the browser";
        auto page = std::dynamic_pointer_cast<orv::HelpGuideViewController>(topScreen());
        ASSERT_TRUE(page) << "the guide opens in the program";
        // The guide is fetched while the program runs on, so its state is read only after it has
        // left fetching, whether it ended shown or failed.
        ASSERT_TRUE(waitFor([&] { return page->state() != orv::HelpGuideViewController::State::fetching; }));
        // Inside the loop this flag hides the counter of the same name, which the server's handler
        // goes on raising.
        bool served = option == orv::HelpOptions::share || option == orv::HelpOptions::streaming;
        if (served) {
            ASSERT_EQ(page->state(), orv::HelpGuideViewController::State::shown) << page->statusText();
            EXPECT_EQ(page->pdfView()->pageCount(), 1u);
            advance(0.5);
            auto shown = screenshot("help-guide-" + std::to_string(int(option)));
            auto area = page->pdfView()->convertRectTo(page->pdfView()->bounds(), nullptr);
            EXPECT_TRUE(drawsSomething(shown, area, host().profile().scale)) << "the page is on screen";
        } else {
            EXPECT_EQ(page->state(), orv::HelpGuideViewController::State::failed);
            // The failure is shown on the guide's own page, with the host and the status that the
            // server answered.
            EXPECT_TRUE(findViewContainingText("cannot be shown: request to 127.0.0.1 answered with status 404"))
                << page->statusText();
        }
        tap(*page->topMenu()->button());
        advance(1);
        ASSERT_EQ(topScreen(), help) << "the bar's back arrow returns to the topics";
    }
    // One request for each of the two guides; fetching either a second time would make it 3.
    EXPECT_EQ(served, 2);
}

}
}
