// Attributed strings laid out, measured and drawn through Pango on Cairo.

#include "platform/graphics/AttributedString.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/GraphicsContextInternal.h"
#include "platform/graphics/TextInternal.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace gfx {

namespace {

void configureFontOptions(PangoContext* context)
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // Every size is given in user-space units, so the resolution sizes nothing; it is the font map's own, the one
    // of the contexts Pango makes to measure a face, so that a face's metrics reuse the match its layout made
    // rather than matching it over the installed fonts once more.
    static const double resolution
        = pango_cairo_font_map_get_resolution(PANGO_CAIRO_FONT_MAP(pango_cairo_font_map_get_default()));
    pango_cairo_context_set_resolution(context, resolution);
    // Under the C locale Pango measures fonts for the language "c" but lays out Latin text as English, and so
    // matches every face twice over the installed fonts; text without a language of its own is taken as English
    // throughout, as its layout takes it already.
    static PangoLanguage* const language = [] {
        PangoLanguage* preferred = pango_language_get_default();
        std::string_view tag = pango_language_to_string(preferred);
        return tag == "c" || tag == "posix" ? pango_language_from_string("en") : preferred;
    }();
    pango_context_set_language(context, language);
}

guint16 channel(double v)
{
    return static_cast<guint16>(std::clamp(v, 0.0, 1.0) * 65535 + 0.5);
}

const TextAttributes& leadAttributes(const AttributedString& text)
{
    static const TextAttributes none;
    return text.runs().empty() ? none : text.runs().front().attributes;
}

}

PangoContext* measuringPangoContext()
{
    struct Holder {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(surface);
        PangoContext* context = pango_cairo_create_context(cr);
        Holder() { configureFontOptions(context); }
        ~Holder()
        {
            g_object_unref(context);
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
    };
    thread_local Holder holder;
    return holder.context;
}

PangoLayout* makeLayout(PangoContext* context, const AttributedString& text, double width, double height, double alpha)
{
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_text(layout, text.string().c_str(), static_cast<int>(text.string().size()));
    PangoAttrList* list = pango_attr_list_new();
    Font defaultFont = Font::systemFont(12);
    auto lead = leadAttributes(text);
    PangoFontDescription* base = pangoFontDescription(lead.font.value_or(defaultFont));
    pango_layout_set_font_description(layout, base);
    pango_font_description_free(base);
    for (auto& run : text.runs()) {
        auto start = static_cast<guint>(run.start), end = static_cast<guint>(run.start + run.length);
        PangoFontDescription* d = pangoFontDescription(run.attributes.font.value_or(defaultFont));
        PangoAttribute* font = pango_attr_font_desc_new(d);
        pango_font_description_free(d);
        font->start_index = start;
        font->end_index = end;
        pango_attr_list_insert(list, font);
        Color c = run.attributes.foregroundColor.value_or(Color::black());
        PangoAttribute* fg = pango_attr_foreground_new(channel(c.red()), channel(c.green()), channel(c.blue()));
        fg->start_index = start;
        fg->end_index = end;
        pango_attr_list_insert(list, fg);
        PangoAttribute* fa = pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(c.alpha() * alpha)));
        fa->start_index = start;
        fa->end_index = end;
        pango_attr_list_insert(list, fa);
        if (run.attributes.kern) {
            PangoAttribute* kern = pango_attr_letter_spacing_new(static_cast<int>(*run.attributes.kern * PANGO_SCALE));
            kern->start_index = start;
            kern->end_index = end;
            pango_attr_list_insert(list, kern);
        }
    }
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);

    ParagraphStyle style = lead.paragraphStyle.value_or(ParagraphStyle {});
    switch (style.alignment) {
    case TextAlignment::natural:
    case TextAlignment::left:
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
        break;
    case TextAlignment::center:
        pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
        break;
    case TextAlignment::right:
        pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT);
        break;
    case TextAlignment::justified:
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
        pango_layout_set_justify(layout, true);
        break;
    }
    pango_layout_set_spacing(layout, static_cast<int>(style.lineSpacing * PANGO_SCALE));
    bool limited = width > 0 && std::isfinite(width);
    if (limited) {
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        switch (style.lineBreakMode) {
        case LineBreakMode::byWordWrapping:
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            break;
        case LineBreakMode::byCharWrapping:
            pango_layout_set_wrap(layout, PANGO_WRAP_CHAR);
            break;
        case LineBreakMode::byClipping:
            pango_layout_set_width(layout, -1);
            break;
        case LineBreakMode::byTruncatingHead:
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_START);
            break;
        case LineBreakMode::byTruncatingTail:
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
            break;
        case LineBreakMode::byTruncatingMiddle:
            pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_MIDDLE);
            break;
        }
        bool truncates = style.lineBreakMode == LineBreakMode::byTruncatingHead
            || style.lineBreakMode == LineBreakMode::byTruncatingTail
            || style.lineBreakMode == LineBreakMode::byTruncatingMiddle;
        if (truncates)
            pango_layout_set_height(
                layout, height > 0 && std::isfinite(height) ? static_cast<int>(height * PANGO_SCALE) : -1);
    }
    return layout;
}

AttributedString::AttributedString(std::string utf8, TextAttributes attributes)
{
    append(std::move(utf8), std::move(attributes));
}

void AttributedString::append(std::string utf8, TextAttributes attributes)
{
    if (utf8.empty())
        return;
    m_runs.push_back({ m_text.size(), utf8.size(), std::move(attributes) });
    m_text += utf8;
}

Size AttributedString::size() const
{
    return boundingRect({ 0, 0 }).size;
}

Rect AttributedString::boundingRect(Size constraint) const
{
    if (m_text.empty())
        return { 0, 0, 0, 0 };
    PangoLayout* layout = makeLayout(measuringPangoContext(), *this, constraint.width, constraint.height, 1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    double w = logical.width / double(PANGO_SCALE);
    double h = logical.height / double(PANGO_SCALE);
    // Letter spacing follows every letter, the last one too: Pango leaves the trailing space out of the extents
    // but counts it when it breaks or shortens a line, so a box measured without it would shorten its own text.
    double trailing = 0;
    for (const auto& run : m_runs)
        trailing = std::max(trailing, run.attributes.kern.value_or(0));
    return { 0, 0, w + trailing, h };
}

Rect AttributedString::caretRect(size_t byteOffset, Size constraint) const
{
    if (m_text.empty()) {
        Font font = leadAttributes(*this).font.value_or(Font::systemFont(12));
        return { 0, 0, 0, font.lineHeight() };
    }
    PangoLayout* layout = makeLayout(measuringPangoContext(), *this, constraint.width, constraint.height, 1);
    PangoRectangle strong;
    int index = static_cast<int>(std::min(byteOffset, m_text.size()));
    pango_layout_get_cursor_pos(layout, index, &strong, nullptr);
    g_object_unref(layout);
    return { strong.x / double(PANGO_SCALE), strong.y / double(PANGO_SCALE), 0, strong.height / double(PANGO_SCALE) };
}

size_t AttributedString::offsetAtPoint(Point point, Size constraint) const
{
    if (m_text.empty())
        return 0;
    PangoLayout* layout = makeLayout(measuringPangoContext(), *this, constraint.width, constraint.height, 1);
    int index = 0;
    int trailing = 0;
    pango_layout_xy_to_index(
        layout, static_cast<int>(point.x * PANGO_SCALE), static_cast<int>(point.y * PANGO_SCALE), &index, &trailing);
    // A trailing hit lies after the character: step over its bytes.
    const char* text = m_text.c_str();
    const char* at = text + index;
    for (int i = 0; i < trailing && *at; ++i)
        at = g_utf8_next_char(at);
    g_object_unref(layout);
    return std::min(static_cast<size_t>(at - text), m_text.size());
}

void AttributedString::draw(Point p) const
{
    if (auto* context = GraphicsContext::current())
        draw(*context, p);
}

void AttributedString::draw(const Rect& r) const
{
    if (auto* context = GraphicsContext::current())
        draw(*context, r);
}

namespace {

void drawLayout(
    GraphicsContext& context, const AttributedString& text, Point origin, double width, double height, bool clip)
{
    if (text.isEmpty())
        return;
    // The text is laid out in user space as it was measured, with the same fonts, whatever the target's scale, and
    // cairo sizes the glyphs for the device. Laid out under the target's matrix instead, each face would be matched
    // over the installed fonts once more for each scale, and once again for its metrics at the scale squared.
    PangoLayout* layout = makeLayout(measuringPangoContext(), text, width, height, context.alpha());
    GraphicsContextAccess::paintWithState(context, [&](cairo_t* target) {
        cairo_save(target);
        if (clip) {
            cairo_rectangle(target, origin.x, origin.y, width, height);
            cairo_clip(target);
        }
        cairo_move_to(target, origin.x, origin.y);
        pango_cairo_show_layout(target, layout);
        cairo_restore(target);
    });
    g_object_unref(layout);
}

}

void AttributedString::draw(GraphicsContext& context, Point p) const
{
    drawLayout(context, *this, p, 0, 0, false);
}

void AttributedString::draw(GraphicsContext& context, const Rect& r) const
{
    drawLayout(context, *this, { r.minX(), r.minY() }, r.width(), r.height(), true);
}

}
