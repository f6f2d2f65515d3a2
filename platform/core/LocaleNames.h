#pragma once
// The names of locales as people read them, written in a language of one's choosing.

#include <string>
#include <string_view>

namespace pf {

/// The name of the locale `localeId` (such as "en_GB", "fr_CA", "th_TH@calendar=buddhist") written in the
/// language of `inLocaleId`: "English (United Kingdom)" in US English. The id itself when the locale data has no
/// name for its language.
std::string localeDisplayName(std::string_view localeId, std::string_view inLocaleId = "en_US");

}
