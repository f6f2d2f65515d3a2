// The table of font names and the faces that stand in for them; metrics through Pango.

#include "platform/graphics/Font.h"

#include "platform/graphics/TextInternal.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include <array>

namespace gfx {

namespace {

// One row maps a requested name to the installed family, weight and slant drawn in its place. The
// views point at string literals, so the table can be constexpr and rows never dangle.
struct NamedFace {
    std::string_view name;
    std::string_view family;
    FontWeight weight;
    bool italic;
};

// Avenir is a geometric-humanist sans; Noto Sans is the nearest humanist sans Debian ships in regular and bold.
// Liberation Mono is metric-compatible with Courier New, Liberation Sans with Helvetica and Arial.
constexpr std::array namedFaces {
    NamedFace { "Avenir-Light", "Noto Sans", FontWeight::light, false },
    NamedFace { "Avenir-Book", "Noto Sans", FontWeight::regular, false },
    NamedFace { "Avenir-Roman", "Noto Sans", FontWeight::regular, false },
    NamedFace { "Avenir-Oblique", "Noto Sans", FontWeight::regular, true },
    NamedFace { "Avenir-BookOblique", "Noto Sans", FontWeight::regular, true },
    NamedFace { "Avenir-Medium", "Noto Sans", FontWeight::medium, false },
    NamedFace { "Avenir-Heavy", "Noto Sans", FontWeight::heavy, false },
    NamedFace { "Avenir-HeavyOblique", "Noto Sans", FontWeight::heavy, true },
    NamedFace { "Avenir-Black", "Noto Sans", FontWeight::black, false },
    NamedFace { "AvenirNext-Regular", "Noto Sans", FontWeight::regular, false },
    NamedFace { "AvenirNext-Bold", "Noto Sans", FontWeight::bold, false },
    NamedFace { "CourierNewPSMT", "Liberation Mono", FontWeight::regular, false },
    NamedFace { "CourierNewPS-BoldMT", "Liberation Mono", FontWeight::bold, false },
    NamedFace { "CourierNewPS-ItalicMT", "Liberation Mono", FontWeight::regular, true },
    NamedFace { "CourierNewPS-BoldItalicMT", "Liberation Mono", FontWeight::bold, true },
    NamedFace { "Courier", "Liberation Mono", FontWeight::regular, false },
    NamedFace { "Courier-Bold", "Liberation Mono", FontWeight::bold, false },
    NamedFace { "Menlo-Regular", "DejaVu Sans Mono", FontWeight::regular, false },
    NamedFace { "Menlo-Bold", "DejaVu Sans Mono", FontWeight::bold, false },
    NamedFace { "Helvetica", "Liberation Sans", FontWeight::regular, false },
    NamedFace { "Helvetica-Bold", "Liberation Sans", FontWeight::bold, false },
    NamedFace { "HelveticaNeue", "Liberation Sans", FontWeight::regular, false },
    NamedFace { "HelveticaNeue-Bold", "Liberation Sans", FontWeight::bold, false },
    NamedFace { "ArialMT", "Liberation Sans", FontWeight::regular, false },
    NamedFace { "Arial-BoldMT", "Liberation Sans", FontWeight::bold, false },
};

// Used for the upright and the italic system font alike, so a change here moves both.
constexpr std::string_view systemFamily = "Liberation Sans";
constexpr std::string_view monospacedFamily = "Liberation Mono";

// Pango places HEAVY at 900 and ULTRAHEAVY at 1000, which keeps `black` heavier than `heavy`. The
// return after the switch serves values that are none of the enumerators.
PangoWeight pangoWeight(FontWeight w)
{
    switch (w) {
    case FontWeight::ultraLight:
        return PANGO_WEIGHT_ULTRALIGHT;
    case FontWeight::thin:
        return PANGO_WEIGHT_THIN;
    case FontWeight::light:
        return PANGO_WEIGHT_LIGHT;
    case FontWeight::regular:
        return PANGO_WEIGHT_NORMAL;
    case FontWeight::medium:
        return PANGO_WEIGHT_MEDIUM;
    case FontWeight::semibold:
        return PANGO_WEIGHT_SEMIBOLD;
    case FontWeight::bold:
        return PANGO_WEIGHT_BOLD;
    case FontWeight::heavy:
        return PANGO_WEIGHT_HEAVY;
    case FontWeight::black:
        return PANGO_WEIGHT_ULTRAHEAVY;
    }
    return PANGO_WEIGHT_NORMAL;
}

}

// A size that is zero, negative or NaN becomes 0, because NaN > 0 is false too. So pointSize() is
// never negative for the Pango calls that use it.
Font::Font(std::string name, std::string family, FontWeight weight, bool italic, double pointSize)
    : m_name(std::move(name))
    , m_family(std::move(family))
    , m_weight(weight)
    , m_italic(italic)
    , m_pointSize(pointSize > 0 ? pointSize : 0)
{
}

// The match is exact and case-sensitive, against the table alone: an installed family that has no
// row gives nullopt. The font keeps the name asked for beside the family that stands in, so
// "Avenir-Heavy" reports that name while it is measured as heavy Noto Sans.
std::optional<Font> Font::named(std::string_view name, double pointSize)
{
    for (auto& face : namedFaces)
        if (face.name == name)
            return Font(std::string(name), std::string(face.family), face.weight, face.italic, pointSize);
    return std::nullopt;
}

// The name is the same for every weight, so it does not identify the font by itself. It has no row
// in namedFaces either, so passing it to named() gives nullopt; the same goes for the italic and
// monospaced system fonts.
Font Font::systemFont(double pointSize, FontWeight weight)
{
    return Font(".SystemFont", std::string(systemFamily), weight, false, pointSize);
}

Font Font::italicSystemFont(double pointSize)
{
    return Font(".SystemFont-Italic", std::string(systemFamily), FontWeight::regular, true, pointSize);
}

Font Font::monospacedSystemFont(double pointSize, FontWeight weight)
{
    return Font(".SystemFont-Mono", std::string(monospacedFamily), weight, false, pointSize);
}

// The copy's size is set directly, without the constructor that takes a size, so the clamp to 0 is
// repeated here. Name, family, weight and slant carry over.
Font Font::withSize(double pointSize) const
{
    Font copy = *this;
    copy.m_pointSize = pointSize > 0 ? pointSize : 0;
    return copy;
}

PangoFontDescription* pangoFontDescription(const Font& font)
{
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, font.family().c_str());
    pango_font_description_set_weight(d, pangoWeight(font.weight()));
    pango_font_description_set_style(d, font.isItalic() ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // Absolute size: one point of the font is one unit of user space, whatever the resolution.
    pango_font_description_set_absolute_size(d, font.pointSize() * PANGO_SCALE);
    return d;
}

namespace {

// Returns a reference that the caller must drop with pango_font_metrics_unref. The null language
// lets Pango use the context's own. The description is needed only for the lookup and is freed
// before returning.
PangoFontMetrics* metricsFor(const Font& font)
{
    PangoContext* context = measuringPangoContext();
    PangoFontDescription* d = pangoFontDescription(font);
    PangoFontMetrics* metrics = pango_context_get_metrics(context, d, nullptr);
    pango_font_description_free(d);
    return metrics;
}

}

double Font::ascender() const
{
    PangoFontMetrics* m = metricsFor(*this);
    // Pango units become points: 11264 / 1024 = 11.0. The value is taken before the unref, after
    // which `m` may be gone.
    double v = pango_font_metrics_get_ascent(m) / double(PANGO_SCALE);
    pango_font_metrics_unref(m);
    return v;
}

double Font::descender() const
{
    PangoFontMetrics* m = metricsFor(*this);
    // Pango gives the descent as a positive distance below the baseline; the sign is turned so
    // that 3072 units come out as -3.0. The full extent is therefore ascender() - descender(), not
    // their sum.
    double v = -pango_font_metrics_get_descent(m) / double(PANGO_SCALE);
    pango_font_metrics_unref(m);
    return v;
}

double Font::lineHeight() const
{
    PangoFontMetrics* m = metricsFor(*this);
    int height = pango_font_metrics_get_height(m);
    // Pango reports a height of 0 when the font's line height is not available. Then ascent plus
    // descent serves instead: 11264 + 3072 units give 14.0, with no extra gap between lines.
    double v = height > 0
        ? height / double(PANGO_SCALE)
        : (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / double(PANGO_SCALE);
    pango_font_metrics_unref(m);
    return v;
}

// Prints for instance "Avenir-Light 12 (Noto Sans)". Weight and slant are left out, so system
// fonts that differ only in weight print alike.
std::ostream& operator<<(std::ostream& out, const Font& f)
{
    return out << f.name() << " " << f.pointSize() << " (" << f.family() << ")";
}

// Pango keeps one default font map per thread, so the map made here is the one that later calls on
// the same thread get.
void prepareFonts()
{
    // Making the font map starts fontconfig's reading of the fonts and their caches in the background.
    (void)pango_cairo_font_map_get_default(); // discard: called to make the default font map early
}

// Lists what Pango finds installed, under Pango's own family names rather than the names in
// namedFaces. With no families, the result is empty.
std::vector<FontFamily> installedFontFamilies()
{
    std::vector<FontFamily> families;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** list = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &list, &count);
    for (int i = 0; i < count; ++i) {
        FontFamily family { pango_font_family_get_name(list[i]), {} };
        PangoFontFace** faces = nullptr;
        int faceCount = 0;
        pango_font_family_list_faces(list[i], &faces, &faceCount);
        for (int j = 0; j < faceCount; ++j)
            family.faceNames.emplace_back(pango_font_face_get_face_name(faces[j]));
        // Only the array is ours to free; the faces in it belong to Pango. The same holds for
        // `list` and its families, which must stay until the loop has read them.
        g_free(faces);
        std::sort(family.faceNames.begin(), family.faceNames.end());
        families.push_back(std::move(family));
    }
    g_free(list);
    // Pango promises no order, so families are sorted by name here and the faces within each
    // family above.
    std::sort(families.begin(), families.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return families;
}

}
