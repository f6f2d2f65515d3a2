/*
 * Builds the settings page as one vertical stack of equal panels and carries what the user changes
 * to the settings stores. A factory returns an empty page; setUp() fills it, passing a running
 * offset from row to row and ending with the scroller's content size. Switch rows go through
 * addSwitchRow(), which takes a reader for the first value and a writer for later changes, so the
 * page holds no copy of a setting. Segmented controls made by addControl() report through a
 * forwarder to xmSegmentedControl(), which picks the setting by the control's tag. Callbacks that
 * need the page hold it weakly, since the page itself keeps the controls.
 */
#include "app/help/OptionsViewController.h"

#include "app/alerts/WideAlertView.h"
#include "app/controls/SevenSwitch.h"
#include "app/controls/StandardButton.h"
#include "app/controls/TrippleSwitch.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/DiskStatus.h"
#include "app/foundation/NumberTexts.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/galleryviews/GallerySettingsView.h"
#include "app/help/StorageBar.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettings.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/shell/Model.h"
#include "app/shell/Permissions.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/core/DeviceProfile.h"
#include "platform/decl/Context.h"
#include "platform/decl/HostingController.h"
#include "platform/ui/Backlight.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace orv {

namespace {

// Both the height of a panel and the step to the next one, so the rows touch without gaps.
constexpr double rowHeight = 80;

/// Hands the switches' presses to the page without keeping it: a switch holds its delegate strongly, and a page
/// that shows the switch must not be kept alive by it.
class SegmentForwarder : public XMSegmentedControlDelegate {
public:
    // Takes the page as a weak pointer, so the chain from page to control to forwarder does not
    // close into a cycle.
    explicit SegmentForwarder(std::weak_ptr<OptionsViewController> page)
        : m_page(std::move(page))
    {
    }
    void xmSegmentedControl(XMSegmentedControl& control, int selectedSegment) override
    {
        // The lock keeps the page alive for the length of the call; a press that arrives after the
        // page is gone is dropped.
        if (auto page = m_page.lock())
            page->xmSegmentedControl(control, selectedSegment);
    }

private:
    std::weak_ptr<OptionsViewController> m_page;
};

}

std::shared_ptr<OptionsViewController> OptionsViewController::create(std::shared_ptr<PhotoMetadata> metaData)
{
    // The constructor is protected, which std::make_shared could not reach, so the object is made
    // with new inside the class.
    std::shared_ptr<OptionsViewController> page(new OptionsViewController());
    page->m_meta = std::move(metaData);
    return page;
}

// Sets only a flag here: the scroll position depends on the rows above and on the content size,
// and both are known only at the end of setUp(). The flag must therefore be set before setUp()
// runs.
std::shared_ptr<OptionsViewController> OptionsViewController::createAtAccess()
{
    auto page = create();
    page->m_scrollToAccess = true;
    return page;
}

// The action completes the phrase "preventing us from", so pass wording such as "saving to the
// Photo Library", without a full stop.
std::string OptionsViewController::popUpWarning(const std::string& action)
{
    return "It looks like your privacy settings are preventing us from " + action
        + ". You can fix this by doing the following:\n\n Close this app, open the Settings app, scroll to the bottom "
          "and select this app in the list. Touch Privacy, then turn the setting on. Finally, open this app and try "
          "again.";
}

// Places one titled switch at the offset and returns the offset for the next row, so calls chain:
// 160 in, 240 out. The reader is called once, during this call; the writer is handed on to the
// switch. Each call also appends to m_switches, which makes the order of calls the order of
// indices that accessSwitch() relies on.
double OptionsViewController::addSwitchRow(
    double offset, const std::string& title, std::function<bool()> read, std::function<void(bool)> write)
{
    double scrollerWidth = orv::width(*scroller());
    auto panel = backSegment({ 0, offset, scrollerWidth, rowHeight });
    auto label = addLabel({ m_leftFlush, 0, 400, 20 }, title);
    panel->addSubview(label);
    verticallyCenterInSuperView(*label);

    auto toggle = SevenSwitch::create({ 0, 0, 100, 40 });
    panel->addSubview(toggle);
    // The background view may be null, in which case the switch goes without a border.
    if (toggle->backgroundView())
        toggle->backgroundView()->setBorderWidth(1);
    verticallyCenterInSuperView(*toggle);
    setRightX(*toggle, scrollerWidth - 20);
    toggle->setSwitchClosure(std::move(write));
    toggle->setOnTextColor(appColor());
    toggle->setOffTextColor(gfx::Color::rgba(176 / 255.0, 182 / 255.0, 193 / 255.0));
    toggle->setOnTintColor(appColor());
    toggle->setOn(read(), false);
    m_switches.push_back(toggle);
    return offset + rowHeight;
}

// Stacks the rows from the top; each block must advance the offset or the next panel covers it.
// With the first edition's five rows alone, the access rows start at 400, the gallery row at 640,
// storage at 720 and the description at 800, giving a content height of 880. The two edition tests
// are independent, and an optional row that is left out moves everything below it up by 80.
void OptionsViewController::setUp()
{
    using Synced = shell::GlobalSettingsiCloud;
    using Device = shell::GlobalSettings;
    double offset = 0;
    double scrollerWidth = orv::width(*scroller());

    if (shell::orvanePro()) {
        // The reader and writer capture nothing and go straight to the store, so the switch holds
        // no reference to the page.
        offset = addSwitchRow(
            offset, "PAN AND TILT ANGLE INDICATOR", [] { return Synced::showTiltAndDirection().get(); },
            [](bool on) { Synced::showTiltAndDirection().set(on); });
        offset = addSwitchRow(
            offset, "ROLL (DUTCH) ANGLE INDICATOR", [] { return Synced::steadicamLevel().get(); },
            [](bool on) { Synced::steadicamLevel().set(on); });
        offset = addSwitchRow(
            offset, "SHOW TIPS ON STARTUP", [] { return Device::showTips().get(); },
            [](bool on) { Device::showTips().set(on); });
        // A switch for what this machine cannot do is left out; its setting stays, synced for the user's other
        // devices.
        if (ui::screenBacklight())
            offset = addSwitchRow(
                offset, "Increase screen brightness on launch", [] { return Synced::automaticBrightness().get(); },
                [](bool on) { Synced::automaticBrightness().set(on); });
        if (pf::currentDeviceProfile().haptics)
            offset = addSwitchRow(
                offset, "Handset Buzz when taking pictures", [] { return Synced::allowVibration().get(); },
                [](bool on) { Synced::allowVibration().set(on); });
    }
    if (shell::orvaneTessel()) {
        // Remembers where this edition's rows begin, so the restyling loop below leaves any
        // earlier switches alone.
        std::size_t first = m_switches.size();
        offset = addSwitchRow(
            offset, "SHOW TILT AND DIRECTION", [] { return Synced::showTiltAndDirection().get(); },
            [](bool on) { Synced::showTiltAndDirection().set(on); });
        offset = addSwitchRow(
            offset, "SHOW STEADICAM LEVEL", [] { return Synced::steadicamLevel().get(); },
            [](bool on) { Synced::steadicamLevel().set(on); });
        offset = addSwitchRow(
            offset, "SHOW TIPS ON STARTUP", [] { return Synced::showTips().get(); },
            [](bool on) { Synced::showTips().set(on); });
        // The other edition's rows: wider titles, smaller switches, and their panels kept in `backs`.
        for (std::size_t i = first; i < m_switches.size(); ++i) {
            auto& toggle = m_switches[i];
            auto panel = toggle->superview();
            backs.push_back(panel);
            // The new frame puts the switch back at the panel's origin, so the centring and the
            // right edge have to be applied again after it.
            toggle->setFrame({ 0, 0, 50, 30 });
            verticallyCenterInSuperView(*toggle);
            setRightX(*toggle, scrollerWidth - 20);
            // addSwitchRow() does not hand back its label, so the label is found by type among the
            // panel's children; for the switch the cast gives null and it is skipped.
            for (auto& child : panel->subviews()) {
                if (auto label = std::dynamic_pointer_cast<StandardLabel>(child)) {
                    label->setFrame({ 20, 0, 500, 20 });
                    verticallyCenterInSuperView(*label);
                }
            }
        }
    }

    // The answers given to the walkthrough's access questions, changed here: the desktop has no system page for them.
    m_firstAccessSwitch = m_switches.size();
    // Taken before the access rows are added, because this is the position createAtAccess()
    // scrolls to. The row's index is recorded at the same point.
    double accessOffset = offset;
    // accessSwitch() adds the permission's numeric value to the first index, so these rows must
    // stand in the order of the enum's values and have no other switch row between them.
    for (const auto& row : { std::pair { shell::Permission::camera, "ALLOW CAMERA ACCESS" },
             std::pair { shell::Permission::photoLibrary, "ALLOW SAVING TO THE PHOTO LIBRARY" },
             std::pair { shell::Permission::microphone, "ALLOW MICROPHONE ACCESS" } }) {
        // A plain copy, not a structured binding: the lambdas below capture it, which older compilers refuse.
        auto permission = row.first;
        const char* title = row.second;
        offset = addSwitchRow(
            offset, title, [permission] { return shell::isAuthorized(permission); },
            [permission](bool on) {
                // Switching off is stored as an explicit denial, not as a question still
                // unanswered.
                shell::setAuthorizationStatus(
                    permission, on ? shell::AuthorizationStatus::authorized : shell::AuthorizationStatus::denied);
            });
    }

    {
        auto panel = backSegment({ 0, offset, scrollerWidth, rowHeight });
        auto label = addLabel({ m_leftFlush, 0, 300, 30 }, "JUMP TO GALLERY SETTINGS");
        label->sizeToFit();
        auto button = StandardButton::create({ 0, 0, 100, 30 }, "GO", appColor());
        button->titleColor(gfx::Color::black());
        setRightX(*button, orv::width(*panel) - 20);
        makeCircle(*button);
        // The page keeps this button in m_gallerySettingsButton, so a strong capture in its
        // closure would keep both alive for good.
        std::weak_ptr<OptionsViewController> weak = self<OptionsViewController>();
        button->setDidTouchUpInside([weak] {
            if (auto page = weak.lock())
                page->showGallerySettings();
        });
        panel->addSubview(label);
        panel->addSubview(button);
        // Centring works against the superview, so it has to come after the panel has taken the
        // label and the button.
        verticallyCenterInSuperView(*label);
        verticallyCenterInSuperView(*button);
        m_gallerySettingsButton = button;
        offset += rowHeight;
    }

    {
        auto panel = backSegment({ 0, offset, scrollerWidth, rowHeight });
        // The figures are read once, while the page is built; space freed later does not change
        // the text or the bar.
        double total = DeviceStorage::numbericTotalDiskSpaceinGB();
        double free = DeviceStorage::numbericFreeDiskSpaceinGB();
        double used = DeviceStorage::numbericUsedDiskSpaceinGB();
        auto label = addLabel({ m_leftFlush, 0, 300, 30 },
            "FREE DEVICE SPACE\n" + roundTo(free, 0) + "  GB of " + roundTo(total, 0) + " GB");
        // Fits the label to its two lines before it is centred, since centring uses the height it
        // has by then.
        label->sizeToFit();
        panel->addSubview(label);
        verticallyCenterInSuperView(*label);
        m_freeSpaceLabel = label;

        auto bar = StorageBar::create();
        bar->setTrackTintColor(free > 10 ? warningRed() : appColor());
        bar->setProgressTintColor(gfx::Color::lightGray());
        // A volume that reports no size shows an empty bar rather than a division by zero.
        bar->setProgress(total > 0 ? used / total : 0);
        panel->addSubview(bar);
        verticallyCenterInSuperView(*bar);
        setRightX(*bar, scrollerWidth - 20);
        m_freeSpaceBar = bar;
        offset += rowHeight;
    }

    {
        auto panel = backSegment({ 0, offset, scrollerWidth, rowHeight });
        auto model = shell::Model::sharedInstance();
        // Without a shared model the row stays in place with an empty text.
        std::string description = model ? model->appNameAndVersionNumberDisplayString() : std::string();
        m_infoLabel = StandardLabel::create(
            panel->bounds(), isIphone6OrSmaller() ? 12 : 15, gfx::TextAlignment::center, description);
        m_infoLabel->setNumberOfLines(4);
        panel->addSubview(m_infoLabel);
        verticallyCenterInSuperView(*m_infoLabel);
        // The content ends at the bottom of this panel, so a row added later must come before this
        // step or move it. The scroll step below also reads this size.
        scroller()->setContentSize({ scrollerWidth, bottomY(*panel) });
    }
    if (m_scrollToAccess) {
        // The largest offset that still fills the scroller. With content 880 high, a scroller of
        // 600 and access rows at 400, farthest is 280 and the page stops there; with a scroller of
        // 300 it is 580 and the access rows reach the top. Content shorter than the scroller gives
        // 0, not a negative offset.
        double farthest = std::max(0.0, scroller()->contentSize().height - orv::height(*scroller()));
        scroller()->setContentOffset({ 0, std::min(accessOffset, farthest) });
    }
}

// Makes a fresh settings object on each call and passes it to the hosted view through its
// environment, which is how the declarative screen receives it.
void OptionsViewController::showGallerySettings()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto settings = GallerySettings::create();
    navigation->pushViewController(
        decl::HostingController::create(decl::AnyView(GallerySettingsView {}).environmentObject(settings)), true);
}

// The button comes in through setExportChoicesButton(). The setting is read anew at each call, so
// call this again after the setting changes to refresh the text.
void OptionsViewController::updateMetadataButton()
{
    if (!m_exportChoicesButton)
        return;
    m_exportChoicesButton->setText(shell::GlobalSettingsiCloud::twoPercentFat().get() ? "FULL" : "MINIMAL");
}

// The frame's x is overridden by the right alignment; its size and y stand. Use tag 0, 1 or 2,
// since xmSegmentedControl() stores nothing for other tags. The page must already be owned by a
// shared pointer for self() to work, so this cannot be called from a constructor.
std::shared_ptr<TrippleSwitch> OptionsViewController::addControl(
    gfx::Rect frame, std::vector<std::string> titles, int tag, int jumpTo)
{
    auto control = TrippleSwitch::create(frame, std::move(titles), jumpTo);
    control->setTag(tag);
    setRightX(*control, orv::width(*scroller()) - 20);
    control->delegate = std::make_shared<SegmentForwarder>(self<OptionsViewController>());
    return control;
}

void OptionsViewController::xmSegmentedControl(XMSegmentedControl& control, int selectedSegment)
{
    using Synced = shell::GlobalSettingsiCloud;
    if (control.tag() == 0)
        Synced::lastGalleryView().set(selectedSegment);
    if (control.tag() == 1) {
        // Access is checked at the moment of the press, so a grant made on this page counts at
        // once.
        if (shell::isAuthorized(shell::Permission::photoLibrary)) {
            Synced::whereToSaveMedia().set(selectedSegment);
        } else {
            // The store is left untouched on refusal, so the control is moved back to segment 1 to
            // stop it showing a choice that was not saved.
            control.setSelectedSegment(1);
            // Added to the page's view and not to the scroller, so the alert does not move with
            // the rows.
            view()->addSubview(WideAlertView::create("Oh, Oh", { "OK" }, popUpWarning("saving to the Photo Library")));
        }
    }
    if (control.tag() == 2)
        Synced::burnMetadata().set(selectedSegment);
}

}
