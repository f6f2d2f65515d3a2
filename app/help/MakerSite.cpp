/*
 * Reads outside addresses from the settings, with the environment as fallback, and checks an
 * address's form by its characters alone.
 */
#include "app/help/MakerSite.h"

#include "app/galleryviews/GallerySettings.h"

#include <cctype>
#include <cstdlib>

namespace orv {

std::string makerWebSite()
{
    std::string site = GallerySettings::makerWebSite().get();
    if (site.empty())
        site = environmentSetting(makerSiteSetting);
    // The emptiness test guards back(): a setting of "//" shrinks to an empty string.
    while (!site.empty() && site.back() == '/')
        site.pop_back();
    return site;
}

std::string environmentSetting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isOpenableAddress(std::string_view text)
{
    // The part before the first colon must be a scheme that starts with a letter: "mailto:x"
    // passes, while ":x" and "1a:x" fail.
    auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    // Compared as unsigned, so bytes from 0x80 up, as in UTF-8 text, are not taken for control
    // characters.
    for (char c : text) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

}
