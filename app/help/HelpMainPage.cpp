/*
 * Builds the help page from the topics that have somewhere to go and routes a tap on each row.
 * body asks offeredTopics for the list and row for each view; a tap then goes to openMail or open.
 * open sends guide documents to m_showGuide and the video channel to m_openURL, and turns a
 * missing address or a failed opening into an alert. The page is a value holding just those two
 * callbacks, so rows can carry copies of it.
 */
#include "app/help/HelpMainPage.h"

#include "app/controls/IconView.h"
#include "app/foundation/AppFacts.h"
#include "app/help/HelpGuideViewController.h"
#include "app/help/HelpTopicIcon.h"
#include "app/help/MakerSite.h"
#include "app/ui/ViewHelpers.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/decl/ViewRepresentable.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"

namespace orv {

namespace {

// Height of the title bar and also the side of the square back button laid over it, so both change
// together.
constexpr double barHeight = 40;

// The default ShowGuide. It looks up the top-most screen when the guide is opened, not when the
// page is built, and a missing screen and a missing navigation controller end in the same alert.
void pushGuide(const std::string& title, const std::string& address)
{
    auto top = getTopMostViewController();
    auto navigation = top ? top->navigationController() : nullptr;
    if (!navigation) {
        showMessageAlert(
            MessageAlert { "Cannot Open", "The guide \"" + title + "\" has no screen to open over.", "OK" });
        return;
    }
    navigation->pushViewController(HelpGuideViewController::create(title, address), true);
}

}

HelpMainPage::HelpMainPage()
    : HelpMainPage([](const std::string& url, std::function<void(bool)> completion) {
        ui::Application::shared().openURL(url, std::move(completion));
    })
{
}

// An empty showGuide is replaced by pushGuide, which is how the default constructor gets its
// guides pushed. An empty openURL is kept as it is, and open then does nothing for the video
// guides.
HelpMainPage::HelpMainPage(SupportEmailSwiftUI::OpenURL openURL, ShowGuide showGuide)
    : m_openURL(std::move(openURL))
    , m_showGuide(showGuide ? std::move(showGuide) : ShowGuide(pushGuide))
{
}

decl::AnyView HelpMainPage::page()
{
    return HelpMainPage();
}

bool HelpMainPage::offers(HelpOptions option)
{
    // Mail is tested by its support address because it has no web address of its own: url would
    // answer with the maker's site, and the row would then depend on the wrong setting.
    if (option == HelpOptions::mail)
        return !SupportEmailSwiftUI().toAddress().empty();
    // url falls back to the maker's site, so the video topic is offered even when only the site is
    // set.
    return isOpenableAddress(url(option));
}

std::vector<HelpOptions> HelpMainPage::offeredTopics()
{
    std::vector<HelpOptions> topics;
    for (auto option : allHelpOptions)
        if (offers(option))
            topics.push_back(option);
    return topics;
}

std::string HelpMainPage::nothingOfferedText()
{
    return std::string("No help is set up on this computer. Set ") + makerSiteSetting + ", " + videoGuidesSetting
        + " or " + supportMailSetting + " to offer it here.";
}

void HelpMainPage::openMail() const
{
    SupportEmailSwiftUI().send(m_openURL);
}

void HelpMainPage::open(HelpOptions option) const
{
    auto address = url(option);
    // The page leaves such topics out, but open is public and can be called without the offers
    // check. The video message names two settings because either can supply its address; a guide
    // depends on the site alone.
    if (!isOpenableAddress(address)) {
        if (option == HelpOptions::tv)
            tellNotConfigured("The video guides", std::string(videoGuidesSetting) + " (or " + makerSiteSetting + ")");
        else
            tellNotConfigured("The guide \"" + title(option) + "\"", makerSiteSetting);
        return;
    }
    // The guides are documents the program shows itself; the video channel is a web page for the browser.
    if (option != HelpOptions::tv && m_showGuide) {
        m_showGuide(title(option), address);
        return;
    }
    // The completion captures its own copy of the address because it may run after open has
    // returned. canOpenURL is asked only after a failure, to choose between the two explanations.
    if (m_openURL)
        m_openURL(address, [address](bool opened) {
            if (opened)
                return;
            // Said on screen: a help topic that silently does nothing leaves the user guessing.
            bool opener = ui::Application::shared().canOpenURL(address);
            showMessageAlert(MessageAlert { "Cannot Open",
                address + " could not be opened here: "
                    + (opener ? std::string("the desktop could not open it.")
                              : std::string("no program to open it is installed (xdg-open, from xdg-utils).")),
                "OK" });
        });
}

decl::AnyView HelpMainPage::row(HelpOptions option) const
{
    // The tap handler outlives this call and possibly this page value, so it holds a copy with
    // both callbacks instead of this.
    auto self = *this;
    return decl::HStack(
        {
            decl::ViewRepresentable::of<HelpTopicIcon>([option] {
                return HelpTopicIcon::create({ 0, 0, 34, 34 }, option, gfx::Color::white());
            })
                .frame(34, 34)
                .frame(100, 60),
            titleStyle(decl::Text(title(option)), MyFont::FontSize::regular, gfx::Color::white()).lineLimit(2),
            decl::Spacer(),
        })
        .frame(std::nullopt, 60)
        .background(gfx::Color::clear())
        .onTapGesture([self, option] {
            // Mail must not go through open: url would give the maker's site for it, and open
            // would show that as a guide.
            if (option == HelpOptions::mail)
                self.openMail();
            else
                self.open(option);
        });
}

decl::AnyView HelpMainPage::body(decl::Context&) const
{
    auto back = decl::VStack(decl::HorizontalAlignment::center, 0,
        {
            decl::ZStack({
                             decl::ColorView(darkerGrayBack()),
                             titleStyle(decl::Text("DON'T PANIC!!!"), MyFont::FontSize::title, helpPink()),
                         })
                .frame(std::nullopt, barHeight),
            decl::ColorView(universalGreyBack()),
        })
                    .ignoresSafeArea()
                    .navigationBarHidden(true);

    std::vector<decl::AnyView> rows;
    // The title serves as the row's identity, so two topics must not share the same title.
    for (auto option : offeredTopics())
        rows.push_back(row(option).id(decl::ViewId(title(option))));
    // A page of no rows would leave the user guessing: it says what would fill it.
    if (rows.empty())
        rows.push_back(
            titleStyle(decl::Text(nothingOfferedText()), MyFont::FontSize::regular, gfx::Color::white()).padding(20));
    // Added after the emptiness test, which would never find the list empty if the spacer were
    // already in it.
    rows.push_back(decl::Spacer());
    auto front = decl::VStack(decl::HorizontalAlignment::center, 0,
        {
            decl::HStack({
                decl::Button(
                    decl::AnyView(IconView { helpPink(), SimpleButtonType::backButton }).frame(barHeight, barHeight),
                    [] { backInNavigation(); }),
                decl::Spacer(),
            }),
            decl::ScrollView(
                decl::VStack(decl::HorizontalAlignment::center, std::nullopt, rows), decl::axisVertical, false),
        });
    // back comes first so that the back button and the rows lie over the bar and the grey
    // background.
    return decl::ZStack({ back, front });
}

}
