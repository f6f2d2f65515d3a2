#include "tests/journeys/JourneyFixture.h"

#include "app/help/HelpOptions.h"
#include "app/help/MainMenuButton.h"
#include "app/help/MenuChoices.h"
#include "app/help/ProMenuView.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/viewfinder/OrvaneProViewController.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "platform/ui/Application.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace test {
namespace {

class MenuJourney : public JourneyFixture {
protected:
    ~MenuJourney() override
    {
        ui::Application::shared().setURLOpener({});
        for (const char* name : { "ORVANE_MAKER_SITE", "ORVANE_SUPPORT_MAIL", "ORVANE_VIDEO_GUIDES", "ORVANE_REVIEW_PAGE" })
            ::unsetenv(name);
    }

    /// Launches into the viewfinder; the URLs the program asks the desktop to open are kept, not opened.
    void start()
    {
        grantAccess();
        launch();
        ASSERT_TRUE(waitForLivePicture());
        ui::Application::shared().setURLOpener([this](const std::string& url, std::function<void(bool)> done) {
            opened.push_back(url);
            if (done)
                done(true);
        });
    }

    std::shared_ptr<orv::ProMenuView> openMenu()
    {
        tap(*viewfinder()->overlayView()->proInterfaceOverlay()->menuButton());
        advance(1.5);
        return findView<orv::ProMenuView>();
    }

    /// Opens the main menu and taps the entry.
    void choose(orv::TesselMenuChoice entry)
    {
        auto menu = openMenu();
        ASSERT_TRUE(menu);
        auto button = std::find_if(menu->buttons().begin(), menu->buttons().end(),
            [&](const auto& each) { return each->simpleButtonType() == entry; });
        ASSERT_NE(button, menu->buttons().end());
        tap(**button);
        advance(2);
    }

    std::vector<std::string> opened;
};

TEST_F(MenuJourney, EveryMainMenuEntryActsOrSaysWhatItLacks)
{
    start();
    auto menu = openMenu();
    ASSERT_TRUE(menu) << "the menu button opens the main menu";
    auto entries = menu->buttonTypes();
    tap(*menu->closeButton());
    advance(1);

    for (auto entry : entries) {
        SCOPED_TRACE(orv::title(entry));
        start();
        std::vector<std::string> before = visibleTexts();
        choose(entry);
        auto after = visibleTexts();
        bool acted = topScreen() != viewfinder() || !opened.empty()
            || std::set<std::string>(after.begin(), after.end()) != std::set<std::string>(before.begin(), before.end());
        EXPECT_TRUE(acted) << "the entry did nothing the user can see";
        if (findViewByText("Not Configured")) {
            EXPECT_TRUE(findViewContainingText("ORVANE_")) << "a missing address names its setting";
        }
        screenshot("menu-entry-" + std::to_string(int(entry)));
    }
}

TEST_F(MenuJourney, WithoutAddressesEveryHelpRowSaysWhichSettingItNeeds)
{
    start();
    choose(orv::TesselMenuChoice::bugReport); // The menu's help and feedback entry.
    ASSERT_NE(topScreen(), viewfinder()) << "the help page is up";
    for (auto option : orv::allHelpOptions) {
        SCOPED_TRACE(orv::title(option));
        ASSERT_TRUE(tapText(orv::title(option)));
        advance(1);
        EXPECT_TRUE(opened.empty());
        ASSERT_TRUE(findViewByText("Not Configured"));
        EXPECT_TRUE(findViewContainingText(option == orv::HelpOptions::mail ? "ORVANE_SUPPORT_MAIL"
                : option == orv::HelpOptions::tv                            ? "ORVANE_VIDEO_GUIDES"
                                                                            : "ORVANE_MAKER_SITE"));
        if (option == orv::HelpOptions::mail)
            screenshot("help-not-configured");
        ASSERT_TRUE(tapText("OK"));
        advance(1);
    }
}

TEST_F(MenuJourney, WithTheAddressesSetEveryHelpRowOpensItsPage)
{
    ::setenv("ORVANE_MAKER_SITE", "https://maker.example/", 1);
    ::setenv("ORVANE_SUPPORT_MAIL", "help@maker.example", 1);
    ::setenv("ORVANE_VIDEO_GUIDES", "https://videos.example/orvane", 1);
    start();
    choose(orv::TesselMenuChoice::bugReport); // The menu's help and feedback entry.
    for (auto option : orv::allHelpOptions) {
        SCOPED_TRACE(orv::title(option));
        opened.clear();
        ASSERT_TRUE(tapText(orv::title(option)));
        advance(1);
        EXPECT_FALSE(findViewByText("Not Configured"));
        ASSERT_EQ(opened.size(), 1u);
        if (option == orv::HelpOptions::mail)
            EXPECT_TRUE(opened.front().starts_with("mailto:help@maker.example?subject=")) << opened.front();
        else if (option == orv::HelpOptions::tv)
            EXPECT_EQ(opened.front(), "https://videos.example/orvane");
        else
            EXPECT_TRUE(opened.front().starts_with("https://maker.example/pdfs/")) << opened.front();
    }
}

}
}
