// The drawing table and the selector rule.

#include "app/art/DrawingRegistry.h"

#include "app/art/ArtInternal.h"

#include "platform/core/Assert.h"

#include <array>
#include <cctype>

namespace orv {

// Builds one table of drawing functions keyed by class and selector, then looks them up and runs
// them. The first call to shared() runs the register functions on a local registry; later calls
// get the same const object, so reads need no lock. send() goes through find(), which compares
// both strings exactly, so a selector must match the registered one down to case and colons.
const DrawingRegistry& DrawingRegistry::shared()
{
    static const DrawingRegistry registry = [] {
        DrawingRegistry r;
        registerCaptureAndToolIconArt(r);
        registerAdapterAndScopeIconArt(r);
        registerTextAndMapIconArt(r);
        registerMeasureAndSetIconArt(r);
        registerCameraMoveIconArt(r);
        registerSortAndEditIconArt(r);
        registerPaintAndFigureIconArt(r);
        registerFilmAndMediaIconArt(r);
        registerGalleryLayoutIconArt(r);
        registerGalleryViewIconArt(r);
        registerFramelineEditorArt(r);
        registerIntroArt(r);
        registerAppLogoArt(r);
        registerFeatureShapeArt(r);
        return r;
    }();
    return registry;
}

void DrawingRegistry::add(std::string className, std::string selector, DrawingEntry draw)
{
    // find() returns the first match, so a second entry under the same pair could never be
    // reached.
    ORV_ASSERT(!find(className, selector), "a drawing registered twice");
    m_entries.push_back({ std::move(className), std::move(selector), draw });
}

DrawingEntry DrawingRegistry::find(std::string_view className, std::string_view selector) const
{
    // Linear scan in registration order; nullptr means no entry matched, which send() turns into
    // false.
    for (auto& e : m_entries)
        if (e.className == className && e.selector == selector)
            return e.draw;
    return nullptr;
}

bool DrawingRegistry::send(
    std::string_view className, std::string_view selector, const DrawingArguments& arguments) const
{
    DrawingEntry draw = find(className, selector);
    if (!draw)
        return false;
    draw(arguments);
    return true;
}

// "drawIcon" with "frame", "fillColor" gives "drawIconWithFrame:fillColor:", while "drawIconIn"
// with "frame" gives "drawIconInFrame:". With no labels the name comes back unchanged, without a
// colon.
std::string makeSelector(std::string_view name, std::initializer_list<std::string_view> labels)
{
    static constexpr std::array prepositions { "In", "On", "At", "To", "For", "From", "Of", "By", "With", "Into" };
    std::string selector(name);
    bool first = true;
    for (auto label : labels) {
        if (first) {
            bool afterPreposition = false;
            // The match is case-sensitive, so "drawPlugin" does not count as ending in "In"; a
            // name that is nothing but a preposition does not count either.
            for (std::string_view p : prepositions)
                if (name.size() > p.size() && name.substr(name.size() - p.size()) == p
                    && std::isupper(static_cast<unsigned char>(name[name.size() - p.size()])))
                    afterPreposition = true;
            if (!afterPreposition)
                selector += "With";
            std::string capitalised(label);
            // An empty first label has no character to capitalise, but still adds its colon.
            if (!capitalised.empty())
                capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
            selector += capitalised;
            first = false;
        } else {
            selector += label;
        }
        selector += ":";
    }
    return selector;
}

}
