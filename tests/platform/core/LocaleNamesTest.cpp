/*
 * Checks the display names given for locale identifiers, in US English by default and in another
 * language on request.
 */
#include "platform/core/LocaleNames.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleNamesTest, NamesLocalesInUsEnglishOrGivesTheIdBack)
{
    struct Case {
        const char* id;
        const char* name;
    } cases[] = {
        { "en_GB", "English (United Kingdom)" },
        { "fr_CA", "French (Canada)" },
        { "de", "German" },
        { "th_TH@calendar=buddhist", "Thai (Thailand, Calendar=Buddhist Calendar)" },
        { "qq_ZZ", "qq_ZZ" },
        { "", "" },
    };
    // An identifier that is unknown or empty has to come back unchanged, not as an error.
    for (const auto& c : cases)
        EXPECT_EQ(pf::localeDisplayName(c.id), c.name) << c.id;
    EXPECT_EQ(pf::localeDisplayName("en_GB", "fr_FR"), "anglais (Royaume-Uni)") << "in the language asked for";
}

}
