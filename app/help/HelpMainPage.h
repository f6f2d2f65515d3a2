#pragma once
// HelpMainPage: the declarative help page: the support e-mail, the video guides and the guide documents.

#include "app/help/HelpOptions.h"
#include "app/help/SupportEmailSwiftUI.h"

#include "platform/decl/AnyView.h"

#include <functional>
#include <string>
#include <vector>

namespace decl {
class Context;
}

namespace orv {

/// "DON'T PANIC!!!" in a bar across the top, a back button that pops the page, and one row per offered topic in a
/// scroller; with none offered, a line saying no help is set up here and which settings give it. The mail row composes
/// the support e-mail; a guide row shows its document in place
/// (`HelpGuideViewController`); the video guides open in the desktop's browser. A value; main thread only.
class HelpMainPage {
public:
    /// Shows a guide document: its title and address.
    using ShowGuide = std::function<void(const std::string& title, const std::string& address)>;

    /// Opens addresses through the application and pushes guides onto the top-most screen's navigation.
    HelpMainPage();
    explicit HelpMainPage(SupportEmailSwiftUI::OpenURL openURL, ShowGuide showGuide = {});

    decl::AnyView body(decl::Context&) const;
    void openMail() const;
    /// The topic's address, opened; nothing when there is none.
    void open(HelpOptions) const;

    /// The page in a hosting controller, as the viewfinder pushes it.
    static decl::AnyView page();

    /// Whether the topic has somewhere to go on this machine: the mail topic a support address, the others an
    /// openable address. A topic without one is left off the page.
    static bool offers(HelpOptions);
    /// The topics offered, in display order.
    static std::vector<HelpOptions> offeredTopics();
    /// The line shown in place of the topics when none is offered.
    static std::string nothingOfferedText();

private:
    decl::AnyView row(HelpOptions) const;

    SupportEmailSwiftUI::OpenURL m_openURL;
    ShowGuide m_showGuide;
};

}
