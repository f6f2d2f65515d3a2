/*
 * Asks for three kinds of access one after another on a single set of views. viewDidLoad lays them
 * out as the camera page, and a press of the button runs ask(), whose result reaches answered() on
 * the main queue. From there photoLibraryAccess() and microphoneAccess() either skip a page whose
 * access is already there or call changePage(), which ends in showPage(). jumpToOrvane() closes
 * the chain, and m_handedOver keeps it from running its callback twice. The deferred steps hold
 * the controller weakly, so a late answer or timer does nothing once it is gone.
 */
#include "app/help/IntroViewController.h"

#include "app/ui/KeyTarget.h"

#include "app/alerts/WideAlertView.h"
#include "app/animation/ViewMotion.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/help/MonkeyDo.h"
#include "app/shell/GlobalFlags.h"
#include "app/ui/KeyTarget.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/Console.h"

#include <cctype>

namespace orv {

namespace {

using shell::AuthorizationStatus;
using shell::Permission;

// What differs between the pages. `permission` is what ask() checks and requests; `blockedAction`
// is a phrase that completes the sentence of popUpWarning(), as in "preventing us from accessing
// the camera".
struct Page {
    MonkeyDo::WhichMonkey monkey;
    std::string heading;
    std::string explanation;
    Permission permission;
    const char* blockedAction;
};

std::string capitals(std::string text)
{
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold for bytes above 0x7f.
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}

IntroViewController::IntroViewController(std::function<void()> jumpToOrvane, AccessRequests requests)
    : m_jumpToOrvane(std::move(jumpToOrvane))
    , m_requests(std::move(requests))
    , m_fontSize(isIpad() ? 20 : 15)
{
}

std::shared_ptr<IntroViewController> IntroViewController::create(
    std::function<void()> jumpToOrvane, AccessRequests requests)
{
    std::shared_ptr<IntroViewController> intro(new IntroViewController(std::move(jumpToOrvane), std::move(requests)));
    // The dialogs need the finished controller, so they are filled in after construction. The two
    // functions are checked separately: a caller may give its own `request` and still get the
    // standard `openSettings`.
    auto dialogs = AccessRequests::dialogs(intro);
    if (!intro->m_requests.request)
        intro->m_requests.request = dialogs.request;
    if (!intro->m_requests.openSettings)
        intro->m_requests.openSettings = dialogs.openSettings;
    return intro;
}

bool IntroViewController::videoAuthorized() const
{
    return shell::isAuthorized(Permission::camera);
}

bool IntroViewController::checkPhotoLibraryPermission() const
{
    return shell::isAuthorized(Permission::photoLibrary);
}

bool IntroViewController::haveAudioPermission() const
{
    return shell::isAuthorized(Permission::microphone);
}

std::string IntroViewController::popUpWarning(const std::string& action)
{
    return "It looks like your privacy settings are preventing us from " + action
        + ". We're going to jump your to the settings so you can fix it.";
}

namespace {

// The numbers follow the order of Step: 0 is the camera, 1 the photo library, and 2 falls to the
// default, the microphone. Callers cast a Step to int, so reordering that enum means reordering
// these cases.
Page page(int step)
{
    switch (step) {
    case 0:
        return { MonkeyDo::WhichMonkey::seeNoEvil, capitals("First we need to get basic permissions"),
            std::string("Obviously, for ") + (shell::isDravon() ? "Dravon" : "Orvane")
                + " to work, we need access to the camera, so please give us permission when asked. Without it "
                  "you'll be somewhat blind.",
            Permission::camera, "accessing the camera" };
    case 1:
        return { MonkeyDo::WhichMonkey::speakNoEvil, "PHOTO LIBRARY",
            "We also need access to the Photo Library. We promise not to tell anyone what we find there. In fact, "
            "we wont even look. We'll just save photos there.",
            Permission::photoLibrary, "saving to the Photo Library" };
    default:
        break;
    }
    return { MonkeyDo::WhichMonkey::hearNoEvil, "MICROPHONE",
        "We also need access to the microphone for recording voice notes.", Permission::microphone,
        "accessing the Microphone" };
}

}

void IntroViewController::viewDidLoad()
{
    DefaultViewController::viewDidLoad();
    view()->setBackgroundColor(folderYellow());
    auto holder = everythingHolder();
    holder->setBackgroundColor(folderYellow());
    auto first = page(0);

    // Laid out from top to bottom: each view is placed from the bottom edge of the one before, so
    // that one needs its final size first. showPage() later changes the contents without repeating
    // this layout.
    m_currentMonkey = MonkeyDo::create(isIpad() ? 200 : 100);
    holder->addSubview(m_currentMonkey);
    horizontallyCenterInSuperView(*m_currentMonkey);
    setY(*m_currentMonkey, 20);

    m_headerLabel = StandardLabel::create(
        { 0, 0, deviceUsefulWidth(), 30 }, m_fontSize, gfx::TextAlignment::center, first.heading);
    holder->addSubview(m_headerLabel);
    m_headerLabel->sizeToFit();
    horizontallyCenterInSuperView(*m_headerLabel);
    setY(*m_headerLabel, bottomY(*m_currentMonkey) + 20);

    // The text wraps at the width of the first page's fitted heading, so the heading must have
    // been through sizeToFit() by now.
    m_mainTextLabel = StandardLabel::create(
        { 0, 0, orv::width(*m_headerLabel), 200 }, m_fontSize, gfx::TextAlignment::center, first.explanation);
    holder->addSubview(m_mainTextLabel);
    m_mainTextLabel->setTextColor(gfx::Color::black());
    // Zero lifts the limit on lines, so that sizeToFit() below can grow the label to the whole
    // explanation.
    m_mainTextLabel->setNumberOfLines(0);
    horizontallyCenterInSuperView(*m_mainTextLabel);
    setY(*m_mainTextLabel, bottomY(*m_headerLabel) + 10);
    m_mainTextLabel->sizeToFit();

    m_addDetailButton = StandardButton::create(
        { 0, bottomY(*m_mainTextLabel) + 30, isIpad() ? 300.0 : 200.0, isIpad() ? 60.0 : 40.0 }, "Ask Permission",
        gfx::Color::clear());
    holder->addSubview(m_addDetailButton);
    m_addDetailButton->fontSize(m_fontSize);
    horizontallyCenterInSuperView(*m_addDetailButton);
    roundCorner(*m_addDetailButton, 5);
    addBorder(*m_addDetailButton, gfx::Color::white(), 1);
    // The button belongs to this controller and stores the handler; a strong pointer here would
    // form a cycle and keep both alive.
    std::weak_ptr<IntroViewController> weak = self<IntroViewController>();
    m_addDetailButton->setDidTouchUpInside([weak] {
        if (auto intro = weak.lock())
            intro->ask(Step::camera);
    });
    // Return asks as the button does.
    pressOnReturn(*holder, m_addDetailButton);

    // The camera page is built even when it is not needed, because the later pages reuse its
    // views. If everything is already granted, the calls below run straight through to
    // jumpToOrvane(), so the hand-over callback runs before this method returns.
    if (videoAuthorized()) {
        pf::console("video Authorized");
        photoLibraryAccess(0);
    }
}

void IntroViewController::ask(Step step)
{
    // Granted on the options page since the question was last refused: nothing to ask.
    if (shell::isAuthorized(page(int(step)).permission)) {
        answered(step, AuthorizationStatus::authorized);
        return;
    }
    if (!m_requests.request)
        return;
    std::weak_ptr<IntroViewController> weak = self<IntroViewController>();
    // The request may answer on another thread, so the controller is locked only inside the
    // main-queue block. A controller that goes away while the question is open is not kept alive
    // by it.
    m_requests.request(page(int(step)).permission, [weak, step](AuthorizationStatus status) {
        if (step != Step::photoLibrary)
            pf::console(std::string("granted: ") + (status == AuthorizationStatus::authorized ? "true" : "false"));
        mainThread([weak, step, status] {
            if (auto intro = weak.lock())
                intro->answered(step, status);
        });
    });
}

// Anything but `authorized` counts as a refusal and leaves the page as it is. A granted step moves
// on to the next: after the camera, photoLibraryAccess(0.5) fades to the library page, or goes on
// to the microphone if the library is already granted.
void IntroViewController::answered(Step step, AuthorizationStatus status)
{
    if (status != AuthorizationStatus::authorized) {
        showDenial(step);
        return;
    }
    switch (step) {
    case Step::camera:
        photoLibraryAccess(0.5);
        break;
    case Step::photoLibrary:
        microphoneAccess(0.5);
        break;
    case Step::microphone:
        jumpToOrvane();
        break;
    }
}

// Warns about a refused step. The page underneath keeps its button handler, so after the warning a
// press asks for the same access again.
void IntroViewController::showDenial(Step step)
{
    std::weak_ptr<IntroViewController> weak = self<IntroViewController>();
    auto alert = WideAlertView::create("Oh, Oh", { "OK" }, popUpWarning(page(int(step)).blockedAction), [weak] {
        if (auto intro = weak.lock())
            intro->openSettings();
    });
    view()->addSubview(alert);
    // The alert's own button stores the handler below, so it may hold the alert only weakly.
    std::weak_ptr<WideAlertView> weakAlert = alert;
    alert->cancelButton()->setDidTouchUpInside([weak, weakAlert, step] {
        if (auto shown = weakAlert.lock())
            fadeOutAndRemove(shown);
        auto intro = weak.lock();
        if (!intro)
            return;
        // Voice notes are optional, so a refused microphone still leads to the viewfinder. The
        // other two steps lead to the settings instead, and the walkthrough stays where it is.
        if (step == Step::microphone)
            intro->jumpToOrvane();
        else
            intro->openSettings();
    });
}

void IntroViewController::openSettings()
{
    // Calling an empty std::function throws, so a missing action is passed over.
    if (m_requests.openSettings)
        m_requests.openSettings();
}

void IntroViewController::fadeOutAll()
{
    fadeOut(*m_headerLabel);
    fadeOut(*m_currentMonkey);
    fadeOut(*m_mainTextLabel);
    fadeOut(*m_addDetailButton);
}

void IntroViewController::fadeInAll()
{
    fadeIn(*m_headerLabel);
    fadeIn(*m_currentMonkey);
    bounceIn(*m_currentMonkey);
    fadeIn(*m_mainTextLabel);
    fadeIn(*m_addDetailButton);
}

// Runs after the delay of changePage(), when a fade-out has had its time, and fills the same views
// with the new page.
void IntroViewController::showPage(Step step)
{
    auto shown = page(int(step));
    m_currentMonkey->setWhichMonkey(shown.monkey);
    m_mainTextLabel->setText(shown.explanation);
    m_headerLabel->setText(shown.heading);
    m_addDetailButton->titleText("Ask Permission");
    std::weak_ptr<IntroViewController> weak = self<IntroViewController>();
    // The handler has to be set anew for each page, as it carries the step; with the old one the
    // button would ask for the previous page's access.
    m_addDetailButton->setDidTouchUpInside([weak, step] {
        if (auto intro = weak.lock())
            intro->ask(step);
    });
    fadeInAll();
}

void IntroViewController::changePage(Step step, double delayLength)
{
    // With no delay the page changes on the next turn of the main queue, without fading out first.
    if (delayLength > 0)
        fadeOutAll();
    std::weak_ptr<IntroViewController> weak = self<IntroViewController>();
    // With 0.5 the fade-out starts now and the new page is filled in half a second later.
    delay(delayLength, [weak, step] {
        if (auto intro = weak.lock())
            intro->showPage(step);
    });
}

void IntroViewController::photoLibraryAccess(double delayLength)
{
    if (checkPhotoLibraryPermission()) {
        pf::console("photo Authorized");
        // The caller's delay is dropped when this page is skipped. With the library granted but
        // not the microphone, photoLibraryAccess(0.5) ends in changePage(microphone, 0), which
        // changes the page without a fade-out.
        microphoneAccess(0);
        return;
    }
    changePage(Step::photoLibrary, delayLength);
}

// The last question. If the access is already there the hand-over happens at once, whatever the
// delay.
void IntroViewController::microphoneAccess(double delayLength)
{
    if (haveAudioPermission()) {
        pf::console("Audio Authorized");
        jumpToOrvane();
        return;
    }
    changePage(Step::microphone, delayLength);
}

void IntroViewController::jumpToOrvane()
{
    // A late answer or a second tap after the hand-over must not replace the viewfinder again.
    if (m_handedOver)
        return;
    // Set before the callback runs, so that a call coming back in from the callback returns at
    // once.
    m_handedOver = true;
    if (m_jumpToOrvane)
        m_jumpToOrvane();
}

}
