#pragma once
// HelpMainPage: the declarative help page: the support e-mail, the video guides and the guide documents.

#include "app/help/HelpOptions.h"
#include "app/help/SupportEmailSwiftUI.h"

#include "platform/decl/AnyView.h"

namespace decl {
class Context;
}

namespace orv {

/// "DON'T PANIC!!!" in a bar across the top, a back button that pops the page, and one row per topic in a
/// scroller. The mail row composes the support e-mail; every other row opens its address. There is no browser
/// inside the program here, so the addresses open in the desktop's browser. A value; main thread only.
class HelpMainPage {
public:
    /// Opens addresses through the application.
    HelpMainPage();
    explicit HelpMainPage(SupportEmailSwiftUI::OpenURL openURL);

    decl::AnyView body(decl::Context&) const;
    void openMail() const;
    /// The topic's address, opened; nothing when there is none.
    void open(HelpOptions) const;

    /// The page in a hosting controller, as the viewfinder pushes it.
    static decl::AnyView page();

private:
    decl::AnyView row(HelpOptions) const;

    SupportEmailSwiftUI::OpenURL m_openURL;
};

}
