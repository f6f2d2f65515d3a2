#include "platform/core/LocaleNames.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace pf {

std::string localeDisplayName(std::string_view localeId, std::string_view inLocaleId)
{
    icu::Locale locale(std::string(localeId).c_str());
    icu::Locale in(std::string(inLocaleId).c_str());
    if (locale.isBogus() || localeId.empty())
        return std::string(localeId);
    // A language the data cannot name comes back as its code, which says no more than the id does.
    icu::UnicodeString language;
    locale.getDisplayLanguage(in, language);
    std::string languageName;
    language.toUTF8String(languageName);
    if (languageName.empty() || languageName == locale.getLanguage())
        return std::string(localeId);
    icu::UnicodeString name;
    locale.getDisplayName(in, name);
    std::string text;
    name.toUTF8String(text);
    return text.empty() ? std::string(localeId) : text;
}

}
