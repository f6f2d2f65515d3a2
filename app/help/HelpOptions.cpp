/*
 * Maps each help topic to its row text, symbol name and address. Addresses are found in two steps:
 * urlTitle gives the topic's own address from the settings, and url replaces an unusable one with
 * the maker's site. The symbol names are matched as plain strings by HelpTopicIcon::draw, so a new
 * name needs a drawing there.
 */
#include "app/help/HelpOptions.h"

#include "app/help/MakerSite.h"

namespace orv {

namespace {

// Adds its own slash after the site, so Share.pdf becomes the site followed by /pdfs/Share.pdf. An
// empty site gives an empty result, not a bare path with no host that could pass for an address.
std::string guide(const char* file)
{
    auto site = makerWebSite();
    return site.empty() ? std::string() : site + "/pdfs/" + file;
}

}

std::string title(HelpOptions option)
{
    switch (option) {
    case HelpOptions::mail:
        return "For immediate help with any issues not covered int the FAQs, or if you have found a bug, send us an "
               "email";
    case HelpOptions::tv:
        return "If you prefer to watch, take a look at our video guides";
    case HelpOptions::basicUserGuide:
        return "Basic Overview & User Guide";
    case HelpOptions::recover:
        return "Recover Images, Videos & Data";
    case HelpOptions::share:
        return "Share Favorite Setups";
    case HelpOptions::accuracy:
        return "Enhancing Accuracy in Orvane";
    case HelpOptions::custom:
        return "Organizing the Gallery";
    case HelpOptions::storyboards:
        return "Sharing Pre-Prod Assets";
    case HelpOptions::streaming:
        // Streaming takes the return after the switch. A topic added to the enum without a case
        // here would get streaming's text as well, and likewise its document in urlTitle.
        break;
    }
    return "Enhancing On-Set Communication";
}

std::string icon(HelpOptions option)
{
    switch (option) {
    case HelpOptions::mail:
        return "envelope";
    case HelpOptions::tv:
        return "play.tv";
    default:
        break;
    }
    return "doc.text";
}

std::string urlTitle(HelpOptions option)
{
    switch (option) {
    case HelpOptions::mail:
        return "";
    case HelpOptions::tv:
        return environmentSetting(videoGuidesSetting);
    case HelpOptions::basicUserGuide:
        return guide("Basic_User_Guide.pdf");
    case HelpOptions::recover:
        return guide("Recovery.pdf");
    case HelpOptions::share:
        return guide("Share.pdf");
    case HelpOptions::accuracy:
        return guide("Accuracy.pdf");
    case HelpOptions::custom:
        return guide("Custom.pdf");
    case HelpOptions::storyboards:
        return guide("Storyboard.pdf");
    case HelpOptions::streaming:
        break;
    }
    return guide("Stream.pdf");
}

std::string url(HelpOptions option)
{
    auto text = urlTitle(option);
    return isOpenableAddress(text) ? text : makerWebSite();
}

}
