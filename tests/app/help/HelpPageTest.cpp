// The help page's topics and rows, what each row opens, and the support e-mail's address, subject and body.

#include "app/foundation/AppFacts.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/help/HelpMainPage.h"
#include "app/help/HelpOptions.h"
#include "app/help/SupportEmailSwiftUI.h"
#include "app/ui/BaseScreenServices.h"
#include "platform/decl/Context.h"
#include "platform/decl/HostingController.h"
#include "platform/ui/Label.h"
#include "tests/app/ui/ScreensFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace orv;

namespace {

// Each test gets a fresh fixture with a site, a video address and a support address in place, so
// it only has to change what it is about. The page and the e-mail hand their addresses to
// recorder(), which keeps them in opened and answers with accept, so no browser or mail program
// takes part.
struct HelpPageTest : test::ScreensFixture {
    test::TempHome home;
    std::vector<std::string> opened;
    // The answer recorder() gives to the caller. It is read at the moment of opening, so a test
    // may change it before or after the page is built.
    bool accept = true;

    HelpPageTest()
    {
        // The site ends in a slash, while the topic addresses expected below have none after the
        // home page and a single one before pdfs, so the joining code has to drop it.
        GallerySettings::makerWebSite().set("https://maker.example/");
        setenv("ORVANE_VIDEO_GUIDES", "https://videos.example/maker", 1);
        BaseScreenServices::shared().supportAddress = "help@maker.example";
    }
    // The environment variable and the shared services belong to the whole process and outlive the
    // fixture, so they are put back here for the tests that follow.
    ~HelpPageTest() override
    {
        unsetenv("ORVANE_VIDEO_GUIDES");
        BaseScreenServices::shared() = {};
    }
    // The address is recorded before the answer is given, so a refused address still counts in
    // opened. The answer comes inside the call, and a missing callback is allowed. The closure
    // holds the fixture's pointer and must not be called after the fixture is gone.
    SupportEmailSwiftUI::OpenURL recorder()
    {
        return [this](const std::string& url, std::function<void(bool)> done) {
            opened.push_back(url);
            if (done)
                done(accept);
        };
    }
    // Searches depth first in subview order: a child is compared before its own subviews are
    // searched, and the first exact match wins. The view passed in is not compared itself. Null
    // means no label carries the text, which is how a test proves that a row is absent.
    std::shared_ptr<ui::Label> labelWithText(const ui::View& view, const std::string& text)
    {
        for (auto& child : view.subviews()) {
            if (auto label = std::dynamic_pointer_cast<ui::Label>(child); label && label->text() == text)
                return label;
            if (auto found = labelWithText(*child, text))
                return found;
        }
        return nullptr;
    }
};

TEST_F(HelpPageTest, TopicsStartWithMailAndEndWithStreaming)
{
    EXPECT_EQ(allHelpOptions.front(), HelpOptions::mail);
    EXPECT_EQ(allHelpOptions.back(), HelpOptions::streaming);
    struct Case {
        HelpOptions option;
        std::string icon;
        std::string url;
    };
    // The two sources stay apart here: the video topic takes the environment's address as it
    // stands, while the three guides add a file under pdfs to the site.
    const Case cases[] = {
        { HelpOptions::mail, "envelope", "https://maker.example" },
        { HelpOptions::tv, "play.tv", "https://videos.example/maker" },
        { HelpOptions::basicUserGuide, "doc.text", "https://maker.example/pdfs/Basic_User_Guide.pdf" },
        { HelpOptions::storyboards, "doc.text", "https://maker.example/pdfs/Storyboard.pdf" },
        { HelpOptions::streaming, "doc.text", "https://maker.example/pdfs/Stream.pdf" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(title(c.option));
        EXPECT_EQ(icon(c.option), c.icon);
        EXPECT_EQ(url(c.option), c.url) << "the mail topic falls back to the site's home page";
    }
    EXPECT_EQ(urlTitle(HelpOptions::mail), "");
}

TEST_F(HelpPageTest, RowsOpenTheirAddressesAndTheMailRowComposesTheEmail)
{
    auto controller = decl::HostingController::create(HelpMainPage(recorder()));
    window->setRootViewController(controller);
    advance(0.2);
    saveScreenshot("help-page");

    auto video = labelWithText(*controller->view(), title(HelpOptions::tv));
    ASSERT_TRUE(video);
    tapView(*video);
    advance(0.2);
    // Comparing the whole list also proves that one tap opened one address and nothing else.
    EXPECT_EQ(opened, std::vector<std::string> { "https://videos.example/maker" });

    auto mail = labelWithText(*controller->view(), title(HelpOptions::mail));
    ASSERT_TRUE(mail);
    tapView(*mail);
    advance(0.2);
    // Stops the test here if the second address is missing, since opened[1] below would then be
    // out of range.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[1].starts_with("mailto:help@maker.example?subject=Orvane%20Pro%20Question&body="));
}

TEST_F(HelpPageTest, GuidesShowInPlaceAndAVideoPageThatCannotBeOpenedSaysSoOnScreen)
{
    std::vector<MessageAlert> shown;
    // The presenter takes the place of the on-screen alert and keeps each one in a local list, so
    // the title and message can be read afterwards.
    setMessageAlertPresenter([&](const MessageAlert& alert) { shown.push_back(alert); });
    std::vector<std::pair<std::string, std::string>> guides;
    // From here the recorder answers false, which is what makes the video row raise its alert. The
    // guide row is unaffected, because it goes to the page's second closure and not to the opener.
    accept = false;
    auto controller = decl::HostingController::create(HelpMainPage(recorder(),
        [&](const std::string& title, const std::string& address) { guides.emplace_back(title, address); }));
    window->setRootViewController(controller);
    advance(0.2);
    auto guide = labelWithText(*controller->view(), title(HelpOptions::basicUserGuide));
    ASSERT_TRUE(guide);
    tapView(*guide);
    advance(0.2);
    ASSERT_EQ(guides.size(), 1u);
    EXPECT_EQ(guides[0].first, "Basic Overview & User Guide");
    EXPECT_EQ(guides[0].second, "https://maker.example/pdfs/Basic_User_Guide.pdf");
    EXPECT_TRUE(opened.empty()) << "a guide is not handed to the browser";

    auto video = labelWithText(*controller->view(), title(HelpOptions::tv));
    ASSERT_TRUE(video);
    tapView(*video);
    advance(0.2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Cannot Open");
    EXPECT_TRUE(shown[0].message.starts_with("https://videos.example/maker could not be opened here"))
        << shown[0].message;
    // The presenter refers to the local list, so it is replaced before that list goes out of
    // scope.
    setMessageAlertPresenter({});
}

TEST_F(HelpPageTest, ATopicWithNowhereToGoIsLeftOffThePageAndAnEmptyPageSaysWhatWouldFillIt)
{
    struct Case {
        const char* why;
        bool site;
        bool videos;
        bool mail;
        std::vector<HelpOptions> rows;
    };
    // Everything but the first topic. This relies on mail being the first, which the first test
    // checks.
    std::vector<HelpOptions> videoAndGuides(allHelpOptions.begin() + 1, allHelpOptions.end());
    // The mail row depends on the support address alone: a site is not enough, although the mail
    // topic's address falls back to it. The guides need the site. The video row appears with
    // either its own address or the site.
    const Case cases[] = {
        { "everything set", true, true, true, { allHelpOptions.begin(), allHelpOptions.end() } },
        { "the site gives the guides and stands in for the videos", true, false, false, videoAndGuides },
        { "the videos alone", false, true, false, { HelpOptions::tv } },
        { "the mail alone", false, false, true, { HelpOptions::mail } },
        { "nothing set", false, false, false, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        GallerySettings::makerWebSite().set(c.site ? "https://maker.example/" : "");
        // Both branches are needed because the variable keeps its value from round to round: the
        // third case has to set again what the second removed.
        if (c.videos)
            setenv("ORVANE_VIDEO_GUIDES", "https://videos.example/maker", 1);
        else
            unsetenv("ORVANE_VIDEO_GUIDES");
        BaseScreenServices::shared().supportAddress = c.mail ? "help@maker.example" : "";
        EXPECT_EQ(HelpMainPage::offeredTopics(), c.rows);

        // The page is built anew after the settings of the round are in place, and it replaces the
        // previous round's page in the window.
        auto controller = decl::HostingController::create(HelpMainPage(recorder()));
        window->setRootViewController(controller);
        advance(0.2);
        // Checks each topic both ways, so a row that should be gone fails the test just as a
        // missing one does.
        for (auto option : allHelpOptions)
            EXPECT_EQ(bool(labelWithText(*controller->view(), title(option))),
                std::find(c.rows.begin(), c.rows.end(), option) != c.rows.end())
                << title(option);
        auto empty = labelWithText(*controller->view(), HelpMainPage::nothingOfferedText());
        EXPECT_EQ(bool(empty), c.rows.empty());
        if (empty) {
            EXPECT_NE(empty->text().find("ORVANE_MAKER_SITE"), std::string::npos);
            saveScreenshot("help-page-nothing-set");
        }
    }
}

TEST_F(HelpPageTest, TheSupportEmailEscapesItsSubjectAndBody)
{
    SupportEmailSwiftUI email;
    EXPECT_EQ(email.subject(), "Orvane Pro Question");
    auto body = email.body();
    EXPECT_TRUE(body.starts_with("  Application Name: "));
    EXPECT_NE(body.find("\n  App Version: "), std::string::npos);
    EXPECT_TRUE(body.ends_with("  Please describe your issue below\n  ------------------------------------\n"));

    struct Case {
        std::string text;
        std::string encoded;
        const char* why;
    };
    // Escaping works byte by byte: the two bytes C3 and A9 of one accented letter give two
    // escapes. An ampersand left as it is would start a new field of the mail address, and a
    // number sign would end the query, cutting the body short.
    const Case cases[] = {
        { "a b\nc", "a%20b%0Ac", "spaces and line feeds are escaped" },
        { "1.2: /x-y_~@", "1.2:%20/x-y_~@", "colons, slashes, hyphens and the at sign stay" },
        { "R&D=1?#", "R%26D%3D1%3F%23", "what would end the query value is escaped" },
        { "\xC3\xA9", "%C3%A9", "UTF-8 bytes become escapes" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(SupportEmailSwiftUI::percentEncoded(c.text), c.encoded);
    }

    accept = false;
    // The capture has to be in place before send(), because the refusal is answered inside that
    // call.
    test::ConsoleCapture console;
    email.send(recorder());
    // The address was tried once and recorded before it was refused, so the console line comes
    // from the refusal and not from a missing address.
    ASSERT_EQ(opened.size(), 1u);
    auto lines = console.lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front().starts_with("Device doesn't support email."))
        << "a refused address only writes the console";
}

TEST_F(HelpPageTest, WithoutASupportAddressNothingIsOpened)
{
    BaseScreenServices::shared().supportAddress.clear();
    // The recorder would accept here, so an empty list means that send() stopped before it called
    // the opener.
    SupportEmailSwiftUI().send(recorder());
    EXPECT_TRUE(opened.empty());
}

}
