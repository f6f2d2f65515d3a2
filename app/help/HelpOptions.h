#pragma once
// HelpOptions: the topics of the help page, in display order, with their texts, icons and addresses.

#include <array>
#include <string>

namespace orv {

enum class HelpOptions { mail, tv, basicUserGuide, recover, share, accuracy, custom, storyboards, streaming };

inline constexpr std::array<HelpOptions, 9> allHelpOptions { HelpOptions::mail, HelpOptions::tv,
    HelpOptions::basicUserGuide, HelpOptions::recover, HelpOptions::share, HelpOptions::accuracy, HelpOptions::custom,
    HelpOptions::storyboards, HelpOptions::streaming };

/// The row text; it also identifies the topic.
std::string title(HelpOptions);
/// The symbol name of the row: "envelope", "play.tv" or "doc.text".
std::string icon(HelpOptions);
/// The full address: the maker's site (a setting) and the guide's path, the video channel
/// (setting ORVANE_VIDEO_GUIDES), or empty for the mail topic.
std::string urlTitle(HelpOptions);
/// `urlTitle`, or the maker's site where that is no address; empty when neither is set.
std::string url(HelpOptions);

}
