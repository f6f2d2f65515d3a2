/*
 * Lays out the main menu and runs it from the first pop-in to the last fade. `build` makes the
 * scroller and the close button, then `addMenuItems` turns the offered entries into a grid of
 * buttons that report to `menuItemTouched`. A touch starts the leaving animation, opens an outside
 * link for the sun-position entry, and after a delay tells the delegate and removes the menu.
 * `offers` is the shared filter: the grid and the tour in `showHelp` both rely on it, so they must
 * see the same answers to stay in step.
 */
#include "app/help/TesselMenuView.h"

#include "app/foundation/LaunchHooks.h"

#include "app/animation/Cheetah.h"
#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/foundation/AppFacts.h"
#include "app/foundation/DeviceFacts.h"
#include "app/foundation/Dispatch.h"
#include "app/galleryviews/GallerySettings.h"
#include "app/help/HelpMainPage.h"
#include "app/help/LogoCircle.h"
#include "app/help/MainMenuButton.h"
#include "app/help/MakerSite.h"
#include "app/help/OrvaneInstructions.h"
#include "app/help/OrvaneTesselLogo.h"
#include "app/shell/GlobalFlags.h"
#include "app/shell/GlobalSettingsiCloud.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/core/Console.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <random>

namespace orv {

namespace {

constexpr double entryWidth = 150;

std::function<std::string()>& currentLocationLink()
{
    // A static inside the function is made on first use, so the link can be set or read from any
    // file's start-up code without depending on the order of initialisation.
    static std::function<std::string()> s_link;
    return s_link;
}

/// Tenths of a second added to each entry's fall, so the entries drop at slightly different speeds.
int randomTenths()
{
    // The engine is seeded once and then kept. The range includes both ends, so results run from 0
    // to 4.
    static std::minstd_rand s_random { std::random_device {}() };
    return std::uniform_int_distribution<int>(0, 4)(s_random);
}

}

void TesselMenuView::setCurrentLocationLink(std::function<std::string()> link)
{
    currentLocationLink() = std::move(link);
}

namespace {
// Registration happens while the program's globals are initialised. The lambda looks at the link
// when it is called, so a link set after registration still counts.
[[maybe_unused]] const bool sunPositionLinkHook
    = registerLaunchHook("TesselMenuView: sun-position link", [] { return bool(currentLocationLink()); });
}

std::string TesselMenuView::sunAppWebPage()
{
    // Without a site the path alone would be no address; the empty result makes `offers` and
    // `jumpToBrisel` treat the page as absent.
    auto site = makerWebSite();
    return site.empty() ? std::string() : site + GallerySettings::sunAppPagePath;
}

TesselMenuView::TesselMenuView(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<TesselMenuView> TesselMenuView::create(gfx::Rect frame)
{
    std::shared_ptr<TesselMenuView> menu(new TesselMenuView(frame));
    // Kept out of the constructor because `build` calls `shared_from_this`, which needs an owning
    // `shared_ptr`, and virtual methods, which in a constructor would not reach a subclass's
    // overrides.
    menu->build();
    return menu;
}

bool TesselMenuView::recordMovies() const
{
    return shell::GlobalSettingsiCloud::recordMovies().get();
}

void TesselMenuView::build()
{
    setBackgroundColor(universalGreyBack());
    m_scroller = ui::ScrollView::create(bounds());
    addSubview(m_scroller);
    // Leaves a margin of 20 points on either side once the scroller is centred.
    setWidth(*m_scroller, bounds().size.width - 40);
    horizontallyCenterInSuperView(*m_scroller);
    m_scroller->setShowsVerticalScrollIndicator(false);
    // Lets entries be drawn outside the scroller's frame, so falling ones are not cut off at its
    // edge.
    m_scroller->setClipsToBounds(false);

    std::weak_ptr<TesselMenuView> weak = std::static_pointer_cast<TesselMenuView>(shared_from_this());
    auto close = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    close->setBackgroundColor(gfx::Color::clear());
    addSubview(close);
    // Keeps at least 10 points from the edge, and more where the screen's inset is larger.
    setRightX(*close, bounds().size.width - std::max(rightInset(), 10.0));
    setY(*close, std::max(topInset(), 10.0));
    close->setDidTouchUpInside([weak] {
        // The menu may already be gone when the 0.2 s are over, so the weak pointer is locked
        // inside the delayed step.
        delay(0.2, [weak] {
            if (auto self = weak.lock())
                fadeOutAndRemove(self);
        });
    });
    m_closeButton = close;

    double side = isIphone5() ? 30 : 40;
    m_helpButton = SimpleMenuButton::create({ 0, 0, side, side }, SimpleButtonType::helpButton, [weak] {
        if (auto self = weak.lock())
            self->showHelp();
    });
    setY(*m_helpButton, 10);
    setRightX(*m_helpButton, bounds().size.width - std::max(rightInset(), 10.0));

    addMenuItems();
    setAlpha(0);
    fadeIn(*this);
}

std::vector<TesselMenuChoice> TesselMenuView::buttonTypes() const
{
    using C = TesselMenuChoice;
    return { C::cameraSettings, C::calibration, C::bugReport, C::resetAll, C::shareSetup, C::orvaneRemote, C::brisel };
}

bool TesselMenuView::offers(TesselMenuChoice entry)
{
    switch (entry) {
    case TesselMenuChoice::review:
        return isOpenableAddress(environmentSetting(reviewPageSetting));
    case TesselMenuChoice::brisel:
        // With the app installed the web page is not needed, so a missing page hides the entry
        // only when the app is missing too.
        return shell::briselInstalled() || isOpenableAddress(sunAppWebPage());
    case TesselMenuChoice::bugReport:
        return !HelpMainPage::offeredTopics().empty();
    default:
        return true;
    }
}

std::vector<TesselMenuChoice> TesselMenuView::offeredButtonTypes() const
{
    std::vector<TesselMenuChoice> entries;
    for (auto entry : buttonTypes())
        if (offers(entry))
            entries.push_back(entry);
    return entries;
}

void TesselMenuView::addMenuItems()
{
    m_buttons.clear();
    auto entries = offeredButtonTypes();
    int columns = isIphone6OrSmaller() ? 2 : 3;
    double entryHeight = isIphone() ? 100 : 130;
    double scrollerWidth = width(*m_scroller);
    // The width left over is split into equal gaps, one more than there are columns. In a frame
    // 375 wide the scroller is 335, so two columns of 150 leave 35 and each gap is about 11.7.
    double horizontalGap = (scrollerWidth - entryWidth * columns) / (columns + 1);
    // Three rows share the height with five gaps, but a gap never falls below 20. A height of 667
    // with entries of 100 gives 73.4; a height of 380 would give 16 and is raised to 20.
    double verticalGap = std::max(20.0, (bounds().size.height - entryHeight * 3) / 5);

    int row = 0;
    int column = 0;
    gfx::Color circleColor = appColor();
    std::weak_ptr<TesselMenuView> weak = std::static_pointer_cast<TesselMenuView>(shared_from_this());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TesselMenuChoice entry = entries[i];
        gfx::Rect frame { horizontalGap + column * (entryWidth + horizontalGap),
            verticalGap + row * (entryHeight + verticalGap), entryWidth, entryHeight };
        auto button = MainMenuButton::create(frame, title(entry), entry);
        m_scroller->addSubview(button);
        m_buttons.push_back(button);
        button->setAlpha(0);
        m_helpViews.push_back(button);
        // Set again for every button, so the last one decides: the content ends 20 points below
        // the lowest row.
        m_scroller->setContentSize({ scrollerWidth, bottomY(*button) + 20 });

        std::weak_ptr<MainMenuButton> weakButton = button;
        // The start is staggered by position: the first entry has no delay and the fifth waits 0.2
        // s. The buttons begin at alpha 0, so they stay unseen until their turn.
        delay(0.05 * double(i), [weakButton] {
            if (auto popping = weakButton.lock()) {
                bounceIn(*popping);
                fadeIn(*popping);
            }
        });
        button->setDidTouchUpInside([weak, entry] {
            if (auto self = weak.lock())
                self->menuItemTouched(entry);
        });
        // The icon took its colour when the circle was made; the colour kept here does not redraw it.
        if (button->logoCircle())
            button->logoCircle()->setColorToUse(circleColor);

        // A full row moves on to the next one. The colour changes after the first row and then
        // stays the same for the rows below.
        if (++column == columns) {
            ++row;
            column = 0;
            circleColor = darkOrange();
        }
    }
}

void TesselMenuView::menuItemTouched(TesselMenuChoice entry)
{
    // The delegate hears of one entry per opening, however many are touched while the menu leaves.
    if (m_touched)
        return;
    m_touched = true;
    double fall = bounds().size.height / 2;
    for (const auto& button : m_buttons) {
        // Gives 0.6 to 1.0 s, so the entries separate as they fall.
        double slide = 0.6 + randomTenths() / 10.0;
        if (button->simpleButtonType() != entry)
            cheetah(button)->move(0, fall).duration(slide).easeInCubic().run();
        // Applies to the touched entry as well: it keeps its place but fades with the others.
        fadeOut(*button, 0.6);
    }
    // The link is opened at once, before the delegate hears of the touch 0.4 s later.
    if (entry == TesselMenuChoice::brisel)
        jumpToBrisel();
    std::weak_ptr<TesselMenuView> weak = std::static_pointer_cast<TesselMenuView>(shared_from_this());
    delay(0.4, [weak, entry] {
        auto self = weak.lock();
        if (!self)
            return;
        // A delegate that no longer exists is skipped, and the menu still leaves.
        if (auto listener = self->delegate.lock())
            listener->menuItemTouched(entry);
        fadeOutAndRemove(self);
    });
}

void TesselMenuView::jumpToBrisel()
{
    std::string link;
    if (shell::briselInstalled()) {
        // Calling an empty `std::function` throws, so an unset link is tested first; `link` then
        // stays empty and is turned away by the check below.
        if (currentLocationLink())
            link = currentLocationLink()();
    } else {
        link = sunAppWebPage();
    }
    if (!isOpenableAddress(link)) {
        if (shell::briselInstalled())
            pf::console("The sun-position app gave no link for the current place.");
        else
            tellNotConfigured("The sun-position app's page", makerSiteSetting);
        return;
    }
    ui::Application::shared().openURL(link, [](bool) {});
}

std::vector<std::string> TesselMenuView::coachMarkTexts() const
{
    return { "Orvane Settings", "Calibrate Orvane Tessel here.", "Report any issues or make suggestions",
        "Reset main interface to original settings", "Share camera setup with other users",
        "Stream orvane to other devices", "If you get a moment, review us here. It makes all the difference.",
        "Image location opens in Brisel Pro" };
}

void TesselMenuView::showHelp()
{
    m_orvaneInstructions = OrvaneInstructions::create();
    // The texts follow `buttonTypes()`; an entry left out of the grid takes its words out of the tour.
    auto allTexts = coachMarkTexts();
    auto allHighlights = coachMarkHighlights();
    auto entries = buttonTypes();
    std::vector<std::shared_ptr<ui::View>> views;
    std::vector<std::string> texts;
    std::vector<std::vector<std::string>> highlights;
    std::size_t shown = 0;
    // `i` walks the full entry list and its texts, while `shown` walks the buttons really made. If
    // the third entry is not offered, the fourth (`i` = 3) takes its own text but the third button
    // (`shown` = 2).
    for (std::size_t i = 0; i < entries.size() && shown < m_helpViews.size(); ++i) {
        if (!offers(entries[i]))
            continue;
        // One mark per text: the tour ends before the first entry it has no words for.
        if (i >= allTexts.size())
            break;
        views.push_back(m_helpViews[shown++]);
        texts.push_back(allTexts[i]);
        // A short highlight list is filled up with empty ones, so highlights and texts keep the
        // same length and index.
        if (allHighlights)
            highlights.push_back(i < allHighlights->size() ? (*allHighlights)[i] : std::vector<std::string> {});
    }
    m_orvaneInstructions->coachMarksViews = std::move(views);
    m_orvaneInstructions->coachMarkText = std::move(texts);
    if (allHighlights)
        m_orvaneInstructions->coachMarksHilights = std::move(highlights);
    else
        m_orvaneInstructions->coachMarksHilights = std::nullopt;
    // The tour starts last, after its views, texts and highlights are in place.
    m_orvaneInstructions->addSkip();
    m_orvaneInstructions->start();
}

}
