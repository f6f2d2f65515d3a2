// The base screen: geometry, lifecycle, spinner, back action, sharing, support mail, text dialogue, imports and the
// disk check.

#include "app/ui/DefaultViewController.h"

#include "app/foundation/NumberTexts.h"

#include "app/ui/ImagePickerController.h"

#include "app/foundation/LaunchHooks.h"

#include "app/ui/BaseScreenServices.h"

#include "app/alerts/AlertView.h"
#include "app/alerts/AlertViewWithTextInput.h"
#include "app/alerts/NewAlertViewWithTextInput.h"
#include "app/controls/CustomTextField.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/DiskStatus.h"
#include "app/foundation/Dispatch.h"
#include "app/shell/AppConstants.h"
#include "app/shell/GlobalFlags.h"
#include "app/ui/ShareReport.h"
#include "app/ui/Spinner.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Bundle.h"
#include "platform/core/Console.h"
#include "platform/core/DeviceProfile.h"
#include "platform/core/Environment.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/core/LocaleNames.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PdfViewer.h"
#include "platform/ui/PopupDialog.h"
#include "platform/ui/PopupDialogButton.h"
#include "platform/ui/ShareSheet.h"

#include <fmt/core.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace orv {

BaseScreenServices& BaseScreenServices::shared()
{
    // Built on the first call, so it is ready whichever source file's static initialisers run
    // first. Every caller gets the same object, so a service set once is seen by all screens.
    static BaseScreenServices services;
    return services;
}

namespace {

// Every service is the program's to fill at launch; the support address is a setting and may stay empty.
[[maybe_unused]] const bool baseScreenServicesHook = [] {
    using S = BaseScreenServices;
    auto hook = [](const char* name, auto member) {
        // The check captures only the member pointer and looks the service up when it is run, not
        // when it is registered. A service filled in between therefore counts as present.
        return registerLaunchHook(
            std::string("BaseScreenServices: ") + name, [member] { return bool(S::shared().*member); });
    };
    hook("curvesLoaded", &S::curvesLoaded);
    hook("cubeFileProblem", &S::cubeFileProblem);
    hook("cubeFileTitle", &S::cubeFileTitle);
    hook("new3dCubeFilter", &S::new3dCubeFilter);
    hook("newCurves", &S::newCurves);
    hook("recoverAllFiles", &S::recoverAllFiles);
    hook("currentSnapshotForSharing", &S::currentSnapshotForSharing);
    hook("iphoneHAngle", &S::iphoneHAngle);
    hook("fieldsOfView", &S::fieldsOfView);
    hook("briselLink", &S::briselLink);
    // The last result initialises the constant, which is what makes the whole lambda run during
    // static initialisation. The results of the calls before it are not kept.
    return hook("makeBriselPopUp", &S::makeBriselPopUp);
}();

}

namespace {
const char* noMailMessage = "You don't seem to have mail set up on this device";
}

std::shared_ptr<DefaultViewController> DefaultViewController::create()
{
    return std::shared_ptr<DefaultViewController>(new DefaultViewController());
}

DefaultViewController::~DefaultViewController() = default;

gfx::Rect DefaultViewController::everythingFrameWithToolBar() const
{
    // The bar's height is taken from the height as well as added to y, so the bottom edge stays at
    // the useful height. With a useful height of 390 and a bar of 40, the frame would start at 40
    // and be 350 high.
    return gfx::Rect(0, topBarHeight, deviceUsefulWidth(), deviceUsefulHeight() - topBarHeight);
}

gfx::Rect DefaultViewController::mainContentFrameWithTopMenu() const
{
    return gfx::Rect(0, shell::topMenuHeight, deviceUsefulWidth(), deviceUsefulHeight() - shell::topMenuHeight);
}

double DefaultViewController::width() const
{
    // The long side of the whole screen, because these screens are landscape. The two frames above
    // use `deviceUsefulWidth()` instead, so the two widths should not be mixed in one layout.
    return longestLengthOfScreen();
}

double DefaultViewController::height() const
{
    return deviceUsefulHeight();
}

void DefaultViewController::viewDidLoad()
{
    ui::ViewController::viewDidLoad();
    // The limit is inclusive: a short side of 375 or 376 sets the flag, 390 clears it.
    setIsIphone6OrSmaller(shortestLengthOfScreen() <= 376);
    auto& root = *view();
    root.setBackgroundColor(shell::isDravon() ? dravonOffWhite() : universalGreyBack());
    // The frame is built from the longest and shortest sides, not from the current bounds, so it
    // is landscape whatever orientation holds while the view loads.
    root.setFrame(gfx::Rect(0, 0, longestLengthOfScreen(), shortestLengthOfScreen()));
    m_everythingHolder = ui::View::create(mainFrame());
    m_everythingHolder->setBackgroundColor(universalGreyBack());
    m_everythingHolder->setClipsToBounds(true);
    root.addSubview(m_everythingHolder);
    // These devices keep the origin that `mainFrame()` gave the holder and have only its width and
    // height replaced. The grey background set here also overrides the colour chosen for the root
    // view above.
    if (isIphoneX()) {
        root.setBackgroundColor(universalGreyBack());
        setWidth(*m_everythingHolder, deviceUsefulWidth());
        setHeight(*m_everythingHolder, deviceUsefulHeight());
    }
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
}

void DefaultViewController::viewWillDisappear(bool animated)
{
    ui::ViewController::viewWillDisappear(animated);
    // The tokens are dropped whenever the screen disappears, also when another one is pushed over
    // it. `viewDidLoad()` doesn't run again on return, so an observation needed then has to be
    // made anew each time the screen appears.
    m_observations.clear();
}

void DefaultViewController::observe(std::string name, pf::NotificationCenter::Handler handler)
{
    // The token has to be stored: the observation lasts as long as the token does, and
    // `viewWillDisappear()` ends them together by emptying this list.
    m_observations.push_back(pf::NotificationCenter::defaultCenter().addObserver(std::move(name), std::move(handler)));
}

void DefaultViewController::addOverView(const std::shared_ptr<ui::View>& overlay)
{
    view()->addSubview(overlay);
}

void DefaultViewController::addSpinner()
{
    m_spinner = Spinner::create(view()->bounds(), "");
    view()->addSubview(m_spinner);
}

void DefaultViewController::stopSpinner()
{
    // The pointer is reset below, so a second call ends here. Callers such as `openImagePicker()`
    // can therefore ask for a stop without knowing whether a spinner is up.
    if (!m_spinner)
        return;
    m_spinner->stopAnimating();
    m_spinner->removeFromSuperview();
    m_spinner.reset();
}

void DefaultViewController::backWasTouched()
{
    // A screen inside a navigation stack is popped; one presented without a stack has nothing to
    // pop from and is dismissed instead.
    if (auto navigation = navigationController())
        navigation->popViewController(true);
    else
        dismiss(true);
}

// Files and sharing.

void DefaultViewController::showPDF(const std::filesystem::path& file)
{
    auto pdf = ui::PdfViewer::create(view()->bounds());
    // The frame is taken from the bounds once; the flexible width and height let the PDF follow
    // the root view when its size changes later.
    pdf->setAutoresizingMask(ui::flexibleWidth | ui::flexibleHeight);
    view()->addSubview(pdf);
    pdf->setAutoScales(true);
    pdf->setDocument(file);
}

void DefaultViewController::presentShareSheet(
    const std::filesystem::path& file, bool anchorOnTablet, std::function<void()> completion)
{
    auto sheet = ui::ShareSheet::create({ file });
    // On a tablet the sheet is a popover and needs an anchor. It gets an empty rectangle at the
    // centre of the view, (512, 384) in a view of 1024 by 768, and no permitted arrow directions,
    // so it points at nothing.
    if (anchorOnTablet && isIpad()) {
        sheet->setModalPresentationStyle(ui::ModalPresentationStyle::popover);
        auto& anchor = sheet->popoverAnchor();
        anchor.sourceView = view();
        anchor.sourceRect = gfx::Rect(view()->bounds().width() / 2, view()->bounds().height() / 2, 0, 0);
        anchor.permittedArrowDirections = 0;
    }
    present(sheet, true);
    // The user is told where the file went (or why it did not).
    sheet->completion = [completion = std::move(completion)](const ui::ShareResult& result) {
        // The caller's completion runs before the outcome is told. For `exportFile()` that
        // completion deletes the file, so the file is already gone when `tellShareOutcome()` is
        // called.
        if (completion)
            completion();
        tellShareOutcome(result);
    };
}

void DefaultViewController::exportPDF(const std::filesystem::path& file)
{
    if (isDebuggerAttached()) {
        showPDF(file);
        return;
    }
    presentShareSheetSoon(file);
}

void DefaultViewController::exportFile(const std::filesystem::path& file)
{
    // The path is captured by value because the sheet closes long after this call returns. A
    // cancelled share deletes the file too, so pass a file made for sharing, not the only copy of
    // something.
    presentShareSheet(file, true, [file] { deleteItem(file); });
}

void DefaultViewController::shareSetup()
{
    auto& services = BaseScreenServices::shared();
    // Without the service there is no file to offer and the call ends quietly; a service that
    // returns none is handled the same way by the overload below.
    if (!services.currentSnapshotForSharing)
        return;
    shareSetup(services.currentSnapshotForSharing());
}

void DefaultViewController::shareSetup(const std::optional<std::filesystem::path>& file)
{
    if (!file)
        return;
    presentShareSheetSoon(*file);
}

void DefaultViewController::presentShareSheetSoon(const std::filesystem::path& file)
{
    // The block holds the screen weakly and the path by value: a screen that goes away before the
    // block runs is not kept alive and no sheet is shown, while the path outlives the caller's
    // reference.
    std::weak_ptr<DefaultViewController> weak = self<DefaultViewController>();
    mainQueue([weak, file] {
        if (auto screen = weak.lock())
            screen->presentShareSheet(file, true, {});
    });
}

std::optional<std::filesystem::path> DefaultViewController::createLinkToFile(
    const std::filesystem::path& file, const std::string& name)
{
    // The name is a file name, not a path: anything that would leave the temporary folder is refused.
    std::filesystem::path leaf(name);
    // "clip.mov" passes, while "sub/clip.mov", "../clip.mov" and "/clip.mov" all have a parent
    // path. "." and ".." have none, which is why they are compared by name.
    if (name.empty() || leaf.has_parent_path() || name == "." || name == "..") {
        pf::console("Unable to link file: invalid name " + name);
        return std::nullopt;
    }
    auto link = pf::temporaryFolder() / leaf;
    // A hard link cannot be created over an existing name, so an older item has to go first. If
    // that was itself a link, the removal takes away only this name and the file's data stays
    // under its other one.
    if (pf::fileExists(link)) {
        auto removed = pf::removeItem(link);
        if (removed.isError()) {
            pf::console(removed.error().message);
            return std::nullopt;
        }
    }
    std::error_code error;
    // The overload with an error code reports failure without throwing. A hard link shares the
    // data instead of copying it, so writing through the link changes the original, and it works
    // only within one file system: a file on another volume ends in the error branch.
    std::filesystem::create_hard_link(file, link, error);
    if (error) {
        pf::console(error.message());
        return std::nullopt;
    }
    return link;
}

// Support.

void DefaultViewController::openFeedBack()
{
    auto dialog = ui::PopupDialog::create("DON'T PANIC!",
        "We promise we can usually resolve 99% of problems immediately. If you can send screenshots, recordings and a "
        "full description, it will really help.");
    // The button closures share ownership of the screen, so it stays alive for as long as they do
    // and can still open the mail sheet.
    auto screen = self<DefaultViewController>();
    dialog->addButtons({
        ui::PopupDialogButton::create(
            "GET HELP IMMEDIATELY", ui::PopupButtonStyle::standard, 45, true, [screen] { screen->askAQuestion(); }),
        ui::PopupDialogButton::create(
            "REPORT BUG", ui::PopupButtonStyle::standard, 45, true, [screen] { screen->bugReport(); }),
    });
    present(dialog, true);
}

std::string DefaultViewController::deviceReport()
{
    auto& services = BaseScreenServices::shared();
    std::ostringstream angle;
    // A stream writes a double with up to six significant digits and no padding: 73.5 stays
    // "73.5", where `std::to_string` would give "73.500000". Without the service the angle is
    // reported as 0.
    angle << (services.iphoneHAngle ? services.iphoneHAngle() : 0.0);
    std::string report = "Reported FOVs: FOV " + angle.str() + "\n"
        + (services.fieldsOfView ? services.fieldsOfView() : std::string()) + "\n";
    report += "\n";
    // A missing bundle or version string leaves this line out of the report; the rest is still
    // written.
    if (auto bundle = pf::Bundle::main()) {
        if (auto version = bundle->infoString("CFBundleShortVersionString"))
            report += "App Version: " + *version + "\n";
    }
    report += "Device Model: " + pf::currentDeviceProfile().modelName + "\n";
    struct utsname system { };
    // `uname` returns 0 on success, and only then are its fields used; on failure the report has
    // no system line.
    if (uname(&system) == 0)
        report += std::string("System Version: ") + system.sysname + " " + system.release + "\n";
    report += "System Locale: " + pf::localeDisplayName(pf::currentLocaleId());
    return report;
}

void DefaultViewController::bugReport()
{
    // Checked before a composer is made: without a mail account the user gets an alert and nothing
    // is presented.
    if (!ui::MailComposer::canSendMail()) {
        addOverView(AlertView::create("MAIL", { "OK" }, noMailMessage));
        return;
    }
    auto mail = ui::MailComposer::create();
    // Keeping the composer marks it as the bug report's: `mailComposerDidFinish()` compares
    // against this pointer to tell it from a question's sheet.
    m_supportEmail = mail;
    mail->setModalPresentationStyle(ui::ModalPresentationStyle::formSheet);
    mail->setToRecipients({ BaseScreenServices::shared().supportAddress });
    mail->setSubject("Bug Report for Orvane Pro");
    mail->setMessageBody("", false);
    std::string report = deviceReport();
    // The text is copied byte for byte, without a terminating zero, so the attachment is as long
    // as the string.
    mail->addAttachmentData(std::vector<std::uint8_t>(report.begin(), report.end()), "text/plain", "Device Info");
    mail->setMailComposeDelegate(std::static_pointer_cast<ui::MailComposerDelegate>(self<DefaultViewController>()));
    present(mail, true);
}

void DefaultViewController::askAQuestion()
{
    if (!ui::MailComposer::canSendMail()) {
        addOverView(AlertView::create("MAIL", { "OK" }, noMailMessage));
        return;
    }
    // This composer is not stored in `m_supportEmail`, so when it finishes it is dismissed and its
    // result is not logged.
    auto mail = ui::MailComposer::create();
    mail->setSubject(shell::orvanePro() ? "Orvane Pro Question" : "Orvane Tessel Question");
    mail->setToRecipients({ BaseScreenServices::shared().supportAddress });
    present(mail, true);
    mail->setMailComposeDelegate(std::static_pointer_cast<ui::MailComposerDelegate>(self<DefaultViewController>()));
}

void DefaultViewController::mailComposerDidFinish(
    ui::MailComposer& mail, ui::MailComposeResult result, std::optional<pf::Error>)
{
    // Both mail sheets report here. The comparison is by address and has to be made before the
    // pointer is reset below; the error argument is ignored and only the result is logged.
    bool bugReportSheet = m_supportEmail.get() == &mail;
    mail.dismiss(true);
    if (!bugReportSheet)
        return;
    // The stored pointer may be the composer's last owner, so `mail` must not be used after this
    // line.
    m_supportEmail.reset();
    switch (result) {
    case ui::MailComposeResult::cancelled:
        pf::console("Message cancelled");
        break;
    case ui::MailComposeResult::saved:
        pf::console("Message saved");
        break;
    case ui::MailComposeResult::sent:
        pf::console("Message sent");
        break;
    case ui::MailComposeResult::failed:
        pf::console("Message failed");
        break;
    }
}

void DefaultViewController::textDialogue(
    const std::string& title, const std::string& message, std::function<void(const std::string&)> closure)
{
    auto content = NewAlertViewWithTextInput::create(title, message);
    ui::PopupDialogOptions options;
    options.buttonAlignment = ui::PopupButtonAlignment::horizontal;
    options.tapOutsideDismisses = true;
    options.panDismisses = false;
    auto dialog = ui::PopupDialog::create(content, options);
    // The dialog owns its buttons and they own their closures. A shared pointer to the dialog in
    // one of those closures would form a cycle and neither would ever be freed, so the dialog and
    // its content are held weakly.
    std::weak_ptr<ui::PopupDialog> weakDialog = dialog;
    std::weak_ptr<NewAlertViewWithTextInput> weakContent = content;
    dialog->addButtons({
        ui::PopupDialogButton::create("CANCEL", ui::PopupButtonStyle::cancel, 60, true),
        ui::PopupDialogButton::create("SAVE", ui::PopupButtonStyle::standard, 60, false,
            [weakDialog, weakContent, closure = std::move(closure)] {
                auto dialog = weakDialog.lock();
                auto content = weakContent.lock();
                if (!dialog || !content)
                    return;
                // A missing input field counts as empty text. Nothing is trimmed, so a single
                // space is accepted and handed to the closure.
                std::string text = content->inputLabel() ? content->inputLabel()->text() : std::string();
                if (text.empty()) {
                    // SAVE is created with false where CANCEL has true, so the tap itself doesn't
                    // close the dialog. An empty text shakes it and leaves it open for another
                    // try; a usable one closes it explicitly below.
                    dialog->shake();
                    return;
                }
                // Dismissal is requested before the closure runs, so the closure should rely only
                // on the text it is given, not on the dialog.
                dialog->dismiss(true);
                if (closure)
                    closure(text);
            }),
    });
    present(dialog, true);
}

// Imports and checks.

void DefaultViewController::checkImportedFile()
{
    auto& services = BaseScreenServices::shared();
    // An unset service and a service with no file to offer look the same here: both end the import
    // without a message.
    auto file = services.curvesLoaded ? services.curvesLoaded() : std::nullopt;
    if (!file)
        return;
    std::string extension = file->extension().string();
    // `extension()` includes the dot, so "Warm.CUBE" gives ".CUBE", then "CUBE" here and "cube"
    // after lowering. A name without an extension gives an empty string, which the test guards
    // before `front()`.
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    std::string lower = extension;
    // The parameter is an unsigned char because `std::tolower` is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // This is a substring test, as is the one for "cube": an extension that merely contains the
    // letters matches too. Files matching "saf" are left alone without a prompt.
    if (lower.find("saf") != std::string::npos)
        return;
    bool cube = lower.find("cube") != std::string::npos;
    auto path = *file;
    // A table that cannot become a look is refused before it is named: naming it would save nothing.
    if (auto problem = cube && services.cubeFileProblem ? services.cubeFileProblem(path) : std::nullopt) {
        pf::notice("The look " + path.string() + " was not imported: " + *problem);
        addOverView(AlertView::create("LOOK NOT IMPORTED", { "OK" },
            "The look file " + path.filename().string() + " could not be read. " + *problem));
        return;
    }
    std::weak_ptr<DefaultViewController> weak = self<DefaultViewController>();
    auto prompt = AlertViewWithTextInput::create(
        "FILTER NAME", { "SAVE FILTER", "CANCEL" }, [path, cube, weak](const std::string& name) {
            // An empty name returns false before any service is called, so nothing is stored under
            // it.
            if (name.empty())
                return false;
            auto& services = BaseScreenServices::shared();
            // Files that are not cubes go to `newCurves`, which gives no result to report: this
            // branch returns true without an alert, even when the service is unset.
            if (!cube) {
                if (services.newCurves)
                    services.newCurves(path, name);
                return true;
            }
            // A missing service counts as not stored, so the user sees the failure alert. Storing
            // doesn't depend on the screen: if that is gone, the look is still stored and only the
            // alert is skipped.
            bool stored = services.new3dCubeFilter && services.new3dCubeFilter(path, name);
            // The look is said to be there, and in use, or said not to be: never a prompt that just goes away.
            if (auto screen = weak.lock())
                screen->addOverView(stored
                        ? AlertView::create("LOOK ADDED", { "OK" }, "The look " + name + " was added and is in use.")
                        : AlertView::create("LOOK NOT IMPORTED", { "OK" },
                            "The look file " + path.filename().string() + " could not be stored as a look."));
            return true;
        });
    // The name the table's author gave it is offered; the user may change it.
    if (cube && services.cubeFileTitle && prompt->inputLabel())
        prompt->inputLabel()->setText(services.cubeFileTitle(path));
    addOverView(prompt);
}

void DefaultViewController::recoverLostImages(std::function<void()> completion)
{
    // Made here because `addSpinner()` has no text. It goes into the same member, so the usual
    // `stopSpinner()` takes it away.
    m_spinner = Spinner::create(view()->bounds(), "Updating library. Please be patient.");
    view()->addSubview(m_spinner);
    std::weak_ptr<DefaultViewController> weak = self<DefaultViewController>();
    // The recovery runs in one go inside the delayed block, and the tenth of a second lets the
    // spinner appear before that work starts. If the screen is gone by then, no recovery is done
    // and the completion is not called.
    delay(0.1, [weak, completion = std::move(completion)] {
        auto screen = weak.lock();
        if (!screen)
            return;
        auto& services = BaseScreenServices::shared();
        // Without the service the count is 0, which the user reads as no missing files.
        int found = services.recoverAllFiles ? services.recoverAllFiles() : 0;
        std::string message = found > 0
            ? fmt::format("We found {} files. We will try and put them in the original folders, but if not you'll find "
                          "them in a folder marked RECOVERED.",
                found)
            : std::string("We found no missing files.");
        // The alert is added while the spinner is still up, then the completion runs, and the
        // spinner goes last. A completion that calls `stopSpinner()` itself does no harm, since
        // the later call finds nothing.
        screen->addOverView(AlertView::create("Missing Files", { "OK" }, message, [] {}));
        if (completion)
            completion();
        screen->stopSpinner();
    });
}

void DefaultViewController::openImagePicker(std::function<void(const gfx::Image&)> completion)
{
    std::weak_ptr<DefaultViewController> weak = self<DefaultViewController>();
    auto picker = ImagePickerController::create(std::make_shared<CustomLayoutUIDelegate>(),
        [weak, completion = std::move(completion)](std::vector<gfx::Image> picked) {
            // No spinner is started here; this ends one that the screen may have shown in the
            // meantime. The completion below lies outside the check, so it runs even when the
            // screen is gone and must not assume that it exists.
            if (auto screen = weak.lock())
                screen->stopSpinner();
            // Only the first picked image counts.
            if (!picked.empty() && completion)
                completion(picked.front());
        });
    // The picker gets a navigation stack of its own, separate from the one this screen may be in.
    present(ui::NavigationController::create(picker), true);
}

void DefaultViewController::openInBriselPro(std::optional<pf::Date> sunDate, double latitude, double longitude)
{
    auto& services = BaseScreenServices::shared();
    if (!shell::briselInstalled()) {
        // Without the other app the explanation is shown instead, and no link is built even if
        // `briselLink` is set.
        if (services.makeBriselPopUp)
            addOverView(services.makeBriselPopUp(view()->frame()));
        return;
    }
    if (!services.briselLink)
        return;
    // Left empty when there is no date, so that the link builder can tell "no date" from 0
    // seconds, which is the start of 1970.
    std::optional<double> seconds;
    if (sunDate)
        seconds = sunDate->secondsSince1970;
    std::string link = services.briselLink(seconds, latitude, longitude);
    // An empty link means there is nothing to open. The outcome of opening is ignored, so a
    // failure is not reported to the user.
    if (!link.empty())
        ui::Application::shared().openURL(link, [](bool) {});
}

void DefaultViewController::checkDiskSpace()
{
    double gigabytes = DeviceStorage::numbericFreeDiskSpaceinGB();
    // Exactly 10 stays quiet, while 9.99 warns.
    if (gigabytes >= 10)
        return;
    // The number as it is, every digit it has (9.87654321, 9.5, 0.0): not rounded to a few places.
    addOverView(AlertView::create("DISK ALERT", { "OK" },
        "Looks like you only have " + plainNumber(gigabytes)
            + " GB left on this device. Try freeing some disk space before taking pictures"));
}

// Navigation helpers.

void replaceCurrentViewController(
    ui::NavigationController& navigation, const std::shared_ptr<ui::ViewController>& controller, bool animated)
{
    // Pushing first lets the new screen arrive with its animation; the old one is then taken out
    // from beneath it without one. From [A, B], pushing C gives [A, B, C], and erasing the second
    // from the end leaves [A, C].
    navigation.pushViewController(controller, animated);
    auto stack = navigation.viewControllers();
    // On a stack that was empty the push leaves one entry, so there is nothing to take out and
    // `end() - 2` would be out of range.
    if (stack.size() >= 2) {
        stack.erase(stack.end() - 2);
        navigation.setViewControllers(stack, false);
    }
}

void popViewControllers(ui::NavigationController& navigation, int viewsToPop, bool animated)
{
    const auto& stack = navigation.viewControllers();
    // The sign is tested first because -1 turned into `size_t` would be a huge number. At least
    // one screen must remain: with four on the stack, 3 is accepted and 4 is refused. An empty
    // stack refuses every count.
    if (viewsToPop < 0 || size_t(viewsToPop) >= stack.size())
        return;
    // With four screens and one to pop, the index is 4 - 1 - 1 = 2, the screen just under the top.
    // A count of 0 names the top screen itself.
    navigation.popToViewController(stack[stack.size() - size_t(viewsToPop) - 1], animated);
}

}
