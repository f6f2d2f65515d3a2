#pragma once
// The maker's web site as the program's settings give it, and the test of an address before it is opened.

#include <string>
#include <string_view>

namespace orv {

/// The environment settings that hold the outside addresses no build can know, named as the user sets them.
inline constexpr const char* makerSiteSetting = "ORVANE_MAKER_SITE"; // As GallerySettings::makerSiteSetting.
inline constexpr const char* videoGuidesSetting = "ORVANE_VIDEO_GUIDES";
inline constexpr const char* supportMailSetting = "ORVANE_SUPPORT_MAIL";
inline constexpr const char* reviewPageSetting = "ORVANE_REVIEW_PAGE";

/// The gallery's setting of the maker's site (`GallerySettings::makerWebSite`), else ORVANE_MAKER_SITE, without
/// trailing slashes; empty when neither is set.
std::string makerWebSite();
/// An environment setting's value; empty when unset.
std::string environmentSetting(const char* name);
/// A scheme, a colon and no blanks or control characters: what the desktop can be asked to open.
bool isOpenableAddress(std::string_view);

}
