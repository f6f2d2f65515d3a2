/*
 * Supplies colours through functions instead of global objects, so that each fixed colour or
 * stored list is built the first time it is asked for and then kept for the whole run. Derived
 * colours and the stored lists call the named-colour functions while they are being built, which
 * works in whatever order callers arrive. The hex-based swatch lists follow another path:
 * fromHexTexts() parses their texts again on each call and the caller owns the resulting vector.
 * The accent colour is the one choice made from edition flags, and it is returned by value.
 */
#include "app/viewkit/Palette.h"

#include "app/foundation/ColorConversions.h"
#include "app/shell/GlobalFlags.h"

#include <initializer_list>

namespace orv {

gfx::Color appColor()
{
    // The order decides when both flags hold: this test comes first, so puffinBeak() wins over
    // dravonPink(). With neither flag set the accent is folderYellow().
    if (shell::orvaneTessel())
        return puffinBeak();
    if (shell::isDravon())
        return dravonPink();
    return folderYellow();
}

// Each use defines one function with its own static colour. The text is parsed on the first call
// only, and the returned reference stays valid afterwards, so callers may keep it.
#define ORV_HEX_COLOR(name, hex)                                                                                       \
    const gfx::Color& name()                                                                                           \
    {                                                                                                                  \
        static const gfx::Color s_color = colorFromHexString(hex);                                                     \
        return s_color;                                                                                                \
    }

ORV_HEX_COLOR(folderYellow, "ffa800")
ORV_HEX_COLOR(puffinBeak, "ff4a13")
ORV_HEX_COLOR(dravonPink, "be3264")
ORV_HEX_COLOR(dravonOffWhite, "f9f9f9")
ORV_HEX_COLOR(briselColor, "017895")
ORV_HEX_COLOR(darkOrange, "f8b003")
ORV_HEX_COLOR(brightOrange, "f8b003")
ORV_HEX_COLOR(dirtyOrange, "a4300c")
ORV_HEX_COLOR(universalGreyBack, "212121")
ORV_HEX_COLOR(darkGrayBack, "212121")
ORV_HEX_COLOR(darkGrey, "2d2d2d")
ORV_HEX_COLOR(buttonGrey, "adadad")
ORV_HEX_COLOR(offWhite, "afadad")
ORV_HEX_COLOR(textgrey, "ffffff")
ORV_HEX_COLOR(tesselGreyFont, "626261")
ORV_HEX_COLOR(warningRed, "b01414")
ORV_HEX_COLOR(warningRedOnDark, "ff8a8a")
ORV_HEX_COLOR(hilightBlue, "58CCCC")
ORV_HEX_COLOR(brightBlue, "09cbcd")
ORV_HEX_COLOR(helpBlue, "0E7285")
ORV_HEX_COLOR(helpYellow, "e9b039")
ORV_HEX_COLOR(helpPink, "f488ac")
ORV_HEX_COLOR(folderDefault, "b8c8be")
ORV_HEX_COLOR(goodGreen, "148269")
ORV_HEX_COLOR(accentYellow, "f6ab36")
ORV_HEX_COLOR(accentPink, "fb6066")
ORV_HEX_COLOR(backgroundGrey, "242424")
ORV_HEX_COLOR(water, "aec3b2")
ORV_HEX_COLOR(darkGreen, "38382e")
ORV_HEX_COLOR(petrol, "078695")
ORV_HEX_COLOR(purple, "43071e")
ORV_HEX_COLOR(goodRed, "de2137")
ORV_HEX_COLOR(limeGreen, "ccc700")
ORV_HEX_COLOR(toap, "c8c0b3")
ORV_HEX_COLOR(dirtyBlue, "0a8995")
ORV_HEX_COLOR(backGroundBlue, "1B3D57")
ORV_HEX_COLOR(brightYellow, "ffc62a")
ORV_HEX_COLOR(searchBack, "1f1f1f")
ORV_HEX_COLOR(dirtyYellowText, "573e00")
ORV_HEX_COLOR(dirtyBlueText, "144b50")
ORV_HEX_COLOR(cancelRed, "9e0b0f")
ORV_HEX_COLOR(threeWordsColor, "e11f26")
ORV_HEX_COLOR(folderSelected, "90c8a5")
ORV_HEX_COLOR(allFolder, "eabf6a")
ORV_HEX_COLOR(allFolderSelected, "eab03f")
ORV_HEX_COLOR(overlayGray, "212121")
ORV_HEX_COLOR(dateFolderGreen, "B0E1C1")
ORV_HEX_COLOR(darkerHeader, "171717")
ORV_HEX_COLOR(sunriseColor, "ff4a13")
ORV_HEX_COLOR(sunsetColor, "a4300c")
ORV_HEX_COLOR(redColor, "e52d25")
ORV_HEX_COLOR(milkyway, "dc1f73")
ORV_HEX_COLOR(daySky, "8cc0dc")
ORV_HEX_COLOR(milkyWayDark, "1b1b1b")
ORV_HEX_COLOR(blueLogo, "0e768e")

#undef ORV_HEX_COLOR

const gfx::Color& darkerGrayBack()
{
    // Calling the function here makes sure the base grey exists before it is darkened. A change to
    // universalGreyBack() carries over to this colour.
    static const gfx::Color s_color = darkerColor(universalGreyBack(), 0.2);
    return s_color;
}

const gfx::Color& textFieldBack()
{
    static const gfx::Color s_color = colorByChangingAlphaTo(gfx::Color::black(), 0.5);
    return s_color;
}

const gfx::Color& lightPink()
{
    // This is the library's light gray. It is also the last entry of both stored swatch lists, so
    // a new value here changes those swatches too.
    static const gfx::Color s_color = gfx::Color::lightGray();
    return s_color;
}

const gfx::Color& testColor()
{
    static const gfx::Color s_color = gfx::Color::pureBlue().withAlpha(0.2);
    return s_color;
}

const gfx::Color& testBackGround()
{
    static const gfx::Color s_color = gfx::Color::pureRed().withAlpha(0.1);
    return s_color;
}

const std::vector<gfx::Color>& paleteColors()
{
    // Thirteen entries, held as copies of the named colours. This function and paletteColors()
    // differ by one letter but return different lists: this one is stored and shared, the other
    // has eleven entries and is built per call.
    static const std::vector<gfx::Color> s_list
        = { gfx::Color::white(), gfx::Color::black(), accentPink(), accentYellow(), water(), darkGreen(), petrol(),
              purple(), goodGreen(), goodRed(), limeGreen(), toap(), lightPink() };
    return s_list;
}

const std::vector<gfx::Color>& backGroundColors()
{
    // The same run of colours without white, black and purple, so positions do not carry over
    // between the two lists: accentPink is 0 here and 2 there, goodGreen 5 here and 8 there.
    static const std::vector<gfx::Color> s_list = { accentPink(), accentYellow(), water(), darkGreen(), petrol(),
        goodGreen(), goodRed(), limeGreen(), toap(), lightPink() };
    return s_list;
}

namespace {

std::vector<gfx::Color> fromHexTexts(std::initializer_list<const char*> texts)
{
    std::vector<gfx::Color> colors;
    colors.reserve(texts.size());
    // The colours keep the order of the texts, which callers rely on when they pick by position.
    for (const char* text : texts)
        colors.push_back(colorFromHexString(text));
    return colors;
}

constexpr std::initializer_list<const char*> rainbow
    = { "f6c011", "fd7f2c", "e22d58", "aa1e74", "81427f", "224ba2", "35aed6", "68944d", "b9c31a" };

}

std::vector<gfx::Color> skinColors()
{
    // Ten tones. The third and fourth are equal and each holds a position, so dropping one would
    // shift the later tones.
    return fromHexTexts(
        { "fbd4d1", "f2b8ad", "edc192", "edc192", "c0946f", "9c6c44", "7e563d", "674230", "4a2f24", "2e2520" });
}

std::vector<gfx::Color> hairColors()
{
    return fromHexTexts({ "E4E1CD", "988880", "D4BB9B", "DFA345", "53381A", "6E3E18", "9E6730", "F2B163", "CD832C",
        "AC432B", "864438", "772F1E", "620915", "280E12", "171111" });
}

std::vector<gfx::Color> paletteColors()
{
    auto colors = fromHexTexts({ "000000", "ffffff" });
    auto rest = fromHexTexts(rainbow);
    // Black and white come first, so a rainbow colour sits two places later here than in
    // rainbowColors(): "f6c011" is 2 here and 0 there.
    colors.insert(colors.end(), rest.begin(), rest.end());
    return colors;
}

std::vector<gfx::Color> rainbowColors()
{
    return fromHexTexts(rainbow);
}

}
