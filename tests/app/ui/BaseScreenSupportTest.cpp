// The base screen's support and sharing: the feedback dialog, the bug-report and question mails, the no-mail alert,
// the text dialogue and its content, and the shared file that is deleted when the sheet closes.

#include "platform/core/Environment.h"
#include "platform/core/LocaleNames.h"
#include "tests/app/ui/ScreensFixture.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/NewAlertViewWithTextInput.h"
#include "app/controls/CustomTextField.h"
#include "app/controls/StandardButton.h"
#include "app/ui/BaseScreenServices.h"
#include "app/ui/DefaultViewController.h"
#include "app/ui/ImagePickerController.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PdfViewer.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogButton.h"
#include "platform/ui/ShareSheet.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace orv;

namespace {

// Exercises what the base screen offers for support and sharing, with the outside world replaced.
// Set-up fills the shared services with fixed answers, puts in a mail launcher that only records
// its command line, and makes a fresh screen the window's root. A test then calls one method of
// the screen and looks at the result either as the presented controller or, for alerts and the PDF
// view, among the screen's subviews. All replaced hooks are process-wide, so tear-down resets
// them.
struct BaseScreenSupportTest : test::ScreensFixture {
    test::TempHome home;
    std::shared_ptr<DefaultViewController> screen;
    std::vector<std::vector<std::string>> launches;

    void SetUp() override
    {
        test::ScreensFixture::SetUp();
        // A reference, not a copy: the assignments below change the object that the screen reads.
        auto& services = BaseScreenServices::shared();
        services.supportAddress = "support@example.com";
        services.iphoneHAngle = [] { return 69.4; };
        services.fieldsOfView = [] { return std::string("Reported FOV Wide: 69.40"); };
        ui::MailComposer::setLauncher(
            [this](const std::vector<std::string>& argv, ui::DesktopCommand::Completion done) {
                launches.push_back(argv);
                // Completes at once with exit code 0, so the composer sees a successful launch and
                // no mail program is started.
                done(ui::CommandOutcome { 0, {} });
            });
        screen = DefaultViewController::create();
        window->setRootViewController(screen);
        advance(0.1);
    }
    void TearDown() override
    {
        // The launcher captured the fixture, so it must not outlive it. The outbox folder and the
        // file chooser are set by single tests, but they are reset here so that this also happens
        // when an ASSERT ends a test early.
        ui::MailComposer::setLauncher({});
        ui::MailComposer::setOutboxFolder({});
        ui::FileChooser::setBackend({});
        BaseScreenServices::shared() = {};
    }
    template <class T> std::shared_ptr<T> presented()
    {
        // Null both when nothing is presented and when the presented controller is of another
        // type, so a test can use it for either check.
        return std::dynamic_pointer_cast<T>(screen->presentedViewController());
    }
};

TEST_F(BaseScreenSupportTest, FeedbackOffersAQuestionAndABugReport)
{
    screen->openFeedBack();
    advance(0.6);
    auto dialog = presented<ui::PopupDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->buttons().size(), 2u);
    EXPECT_EQ(dialog->buttons()[0]->buttonHeight(), 45);
}

TEST_F(BaseScreenSupportTest, TheBugReportCarriesTheDeviceReport)
{
    screen->bugReport();
    auto mail = presented<ui::MailComposer>();
    ASSERT_TRUE(mail);
    // The screen keeps hold of the bug-report mail. The question mail is presented without being
    // stored there, as the next test shows.
    EXPECT_EQ(screen->supportEmail(), mail);
    EXPECT_EQ(mail->subject(), "Bug Report for Orvane Pro");
    EXPECT_EQ(mail->toRecipients(), std::vector<std::string> { "support@example.com" });
    EXPECT_EQ(mail->messageBody(), "");
    ASSERT_EQ(mail->attachments().size(), 1u);
    const auto& attachment = mail->attachments()[0];
    EXPECT_EQ(attachment.fileName, "Device Info");
    EXPECT_EQ(attachment.mimeType, "text/plain");
    std::string report(attachment.data.begin(), attachment.data.end());
    // rfind with position 0 can only match at the very start, so this is a test for a prefix. The
    // first line comes from iphoneHAngle, the second from fieldsOfView, and a blank line separates
    // them from the rest.
    EXPECT_EQ(report.rfind("Reported FOVs: FOV 69.4\nReported FOV Wide: 69.40\n\n", 0), 0u) << report;
    EXPECT_NE(report.find("Device Model: iPhone 6s\n"), std::string::npos);
    // The expected name is computed at run time, because the locale depends on the machine running
    // the test.
    EXPECT_NE(report.find("System Locale: " + pf::localeDisplayName(pf::currentLocaleId())), std::string::npos)
        << "the locale by its name in US English";
}

TEST_F(BaseScreenSupportTest, TheQuestionMailHasTheEditionsSubject)
{
    screen->askAQuestion();
    auto mail = presented<ui::MailComposer>();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->subject(), "Orvane Pro Question");
    EXPECT_FALSE(screen->supportEmail());
}

TEST_F(BaseScreenSupportTest, WithoutMailBothEndInTheMailAlert)
{
    // Every way to send has to be closed for this case: the recording launcher is removed, the
    // outbox points into /proc, where no folder can be created, and the search path is replaced.
    ui::MailComposer::setLauncher({});
    ui::MailComposer::setOutboxFolder("/proc/no-mail-here");
    // The machine's mail client is hidden behind a search path of the test's own, which holds none.
    struct SearchPath {
        // The old value is copied into a string, because the pointer from getenv may no longer be
        // valid after setenv. The destructor puts it back even when the ASSERT below leaves the
        // test early.
        std::string previous = std::getenv("PATH") ? std::getenv("PATH") : "";
        explicit SearchPath(const std::filesystem::path& folder) { ::setenv("PATH", folder.c_str(), 1); }
        ~SearchPath() { ::setenv("PATH", previous.c_str(), 1); }
    } path(home.path() / "no-mail-client");
    ASSERT_FALSE(ui::MailComposer::canSendMail());
    screen->bugReport();
    screen->askAQuestion();
    int alerts = 0;
    // The alerts are subviews of the screen and not presented controllers, so they are counted
    // here. Two requests give two alerts: the second doesn't replace the first.
    for (auto& child : screen->view()->subviews()) {
        if (auto alert = std::dynamic_pointer_cast<AlertView>(child)) {
            ++alerts;
            EXPECT_EQ(alert->headerLabel()->text(), "MAIL");
            EXPECT_EQ(alert->mainLabel()->text(), "You don't seem to have mail set up on this device");
        }
    }
    EXPECT_EQ(alerts, 2);
    EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(BaseScreenSupportTest, TheTextDialogueRefusesAnEmptyText)
{
    std::vector<std::string> names;
    screen->textDialogue("CHARACTER", "Name your character", [&](const std::string& name) { names.push_back(name); });
    advance(0.6);
    auto dialog = presented<ui::PopupDialog>();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->buttons().size(), 2u);
    // A dialog without children gives a null pointer, which the cast passes on, so the ASSERT
    // reports it and the index is never out of range.
    auto content = std::dynamic_pointer_cast<NewAlertViewWithTextInput>(
        dialog->children().empty() ? nullptr : dialog->children()[0]);
    ASSERT_TRUE(content);
    // The second button is the one that saves.
    auto save = dialog->buttons()[1];
    save->sendActions(ui::touchUpInside);
    advance(0.6);
    EXPECT_TRUE(names.empty());
    // Refusing means two things: the callback isn't run and the dialog stays, so the user can
    // still type a name.
    EXPECT_TRUE(presented<ui::PopupDialog>()) << "an empty text keeps the dialog";

    content->inputLabel()->setText(" ");
    save->sendActions(ui::touchUpInside);
    // Checked before time moves on: the callback runs within the tap, and the dialog goes away
    // afterwards.
    EXPECT_EQ(names, std::vector<std::string> { " " }) << "a space is passed on unchanged";
    advance(1.0);
    EXPECT_FALSE(presented<ui::PopupDialog>());
}

TEST_F(BaseScreenSupportTest, TheDialogContentLeavesTheMessageOutOnSmallPhones)
{
    struct Case {
        bool small;
        bool messageShown;
        const char* why;
    };
    for (const Case& c :
        { Case { true, false, "a short side of at most 376 points" }, Case { false, true, "larger" } }) {
        SCOPED_TRACE(c.why);
        // Set before the content is created, since the layout is checked straight after creation
        // with no frame in between.
        setIsIphone6OrSmaller(c.small);
        auto content = NewAlertViewWithTextInput::create("CHARACTER", "Name your character");
        EXPECT_EQ(content->view()->frame().width(), 300);
        // The message label exists and has its text in both cases; on a small phone it is just not
        // added to the view.
        EXPECT_EQ(bool(content->subLabel()->superview()), c.messageShown);
        EXPECT_EQ(content->subLabel()->text(), "Name your character");
        // Adds up the rows from the top. With a header 20 high and a message 40 high, a small
        // phone gets 20 + 20 + 10 + 40 + 20 = 110, and a larger one 40 + 30 more, which is 180.
        // The label heights are read from the views because they depend on the font.
        double expected = 20 + content->headerlabel()->frame().height() + 10
            + (c.messageShown ? content->subLabel()->frame().height() + 30 : 0) + 40 + 20;
        EXPECT_EQ(content->preferredContentSize().height, expected);
        EXPECT_EQ(content->headerlabel()->numberOfLines(), 2);
    }
}

TEST_F(BaseScreenSupportTest, ASharedFileIsDeletedWhenTheSheetCloses)
{
    // Answers every request with a cancellation, so the sheet closes without a user.
    ui::FileChooser::setBackend([](const ui::FileChooserRequest&, ui::FileChooser::Completion done) {
        done(pf::Error { pf::ErrorCode::cancelled, "cancelled" });
    });
    auto file = home.path() / "export.jpg";
    // The file must really exist first, or its absence at the end would prove nothing.
    ASSERT_FALSE(pf::writeFileAtomically(file, std::string_view("image")).isError());
    screen->exportFile(file);
    advance(1.0);
    EXPECT_FALSE(pf::fileExists(file)) << "deleted also when the user cancels";

    screen->shareSetup(std::nullopt);
    advance(0.1);
    EXPECT_FALSE(screen->presentedViewController()) << "no file: nothing to share";
}

TEST_F(BaseScreenSupportTest, APdfShowsInPlace)
{
    // The file doesn't exist, and the viewer is added all the same. It is the last subview, so it
    // lies on top of the screen's content.
    screen->showPDF(home.path() / "missing.pdf");
    auto pdf = std::dynamic_pointer_cast<ui::PdfViewer>(screen->view()->subviews().back());
    ASSERT_TRUE(pdf);
    EXPECT_TRUE(pdf->autoScales());
    EXPECT_EQ(pdf->frame(), screen->view()->bounds());

    // Counted after the first viewer went in, so one more means that exportPDF added its own.
    size_t views = screen->view()->subviews().size();
    screen->exportPDF(home.path() / "plan.pdf");
    advance(0.1);
    // The outcome depends on how the test was started, so both are accepted, each with its own
    // check.
    if (isDebuggerAttached()) {
        EXPECT_EQ(screen->view()->subviews().size(), views + 1) << "under a debugger: shown in place";
        EXPECT_FALSE(screen->presentedViewController());
    } else {
        EXPECT_TRUE(presented<ui::ShareSheet>()) << "started from a shell or the desktop: shared";
    }
}

}

namespace {

TEST_F(BaseScreenSupportTest, TheImagePickerHasTheProgramsBarAndItsDoneHandsOverTheChosenImage)
{
    auto file = home.path() / "look.png";
    // Width and height differ, so the checks on 8 and 6 below would notice if they were swapped.
    auto picture = gfx::Image::blank(8, 6);
    ASSERT_FALSE(picture.writePng(file).isError());
    // The path is captured by value because this backend stays installed until tear-down, after
    // the local variable is gone.
    ui::FileChooser::setBackend(
        [file](const ui::FileChooserRequest&, ui::FileChooser::Completion done) { done(file); });

    std::vector<gfx::Image> handed;
    screen->openImagePicker([&](const gfx::Image& image) { handed.push_back(image); });
    advance(1.0);
    // The picker comes wrapped in a navigation controller, which supplies the bar that holds its
    // DONE button.
    auto navigation = presented<ui::NavigationController>();
    ASSERT_TRUE(navigation);
    auto picker = std::dynamic_pointer_cast<ImagePickerController>(navigation->topViewController());
    ASSERT_TRUE(picker);
    auto done = picker->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(done) << "one button at the right of the bar";
    auto button = std::dynamic_pointer_cast<StandardButton>(done->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), "DONE");
    EXPECT_EQ(button->frame().size, gfx::Size(100, 30));
    // Half of the button's height of 30, so the ends are full half circles.
    EXPECT_DOUBLE_EQ(button->cornerRadius(), 15) << "rounded";
    // The appearance is shared by all navigation bars, so opening the picker has an effect beyond
    // the picker itself.
    const auto& theme = ui::NavigationBar::appearance();
    EXPECT_EQ(theme.barTintColor, universalGreyBack()) << "every bar from now on";
    EXPECT_EQ(theme.backgroundColor, universalGreyBack());
    EXPECT_EQ(theme.titleColor, gfx::Color::white());
    EXPECT_DOUBLE_EQ(theme.titleFont.pointSize(), 15);
    saveScreenshot("image-picker");

    picker->choose();
    advance(0.1);
    // Choosing a file only fills the selection. Nothing is handed over until DONE is tapped.
    ASSERT_TRUE(picker->selection());
    EXPECT_EQ(picker->selection()->pixelWidth(), 8);
    button->sendActions(ui::touchUpInside);
    // The second tap comes while the picker is still closing, and it must not hand the image over
    // again.
    button->sendActions(ui::touchUpInside);
    advance(1.0);
    EXPECT_FALSE(screen->presentedViewController()) << "DONE closes the picker";
    ASSERT_EQ(handed.size(), 1u) << "and hands the image over, once";
    EXPECT_EQ(handed.front().pixelHeight(), 6);
}

TEST_F(BaseScreenSupportTest, DoneWithNothingChosenHandsNothingOver)
{
    int handed = 0;
    screen->openImagePicker([&](const gfx::Image&) { ++handed; });
    advance(1.0);
    auto navigation = presented<ui::NavigationController>();
    ASSERT_TRUE(navigation);
    // Called directly and without a choice. The picker closes as usual, but the callback isn't
    // run, so the receiver needs no case for an empty image.
    std::dynamic_pointer_cast<ImagePickerController>(navigation->topViewController())->done();
    advance(1.0);
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_EQ(handed, 0);
}

}
