/*
 * Turns the picker's filter results into a list of lens makers in sections, with a strip of
 * initials above it. The raw names, with their "#" mark, decide the section and the strip's
 * titles, while the text shown and the choice passed to the settings have the mark removed.
 * Section ids are the letters themselves, which gives the strip's titles something to scroll to
 * through the shared proxy.
 */
#include "app/pickers/LensManufacturer.h"

#include "app/foundation/DeviceFacts.h"
#include "app/foundation/StringHelpers.h"
#include "app/pickers/PickCameraSettings.h"
#include "app/pickers/SectionIndexTitles.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "platform/core/Utf8.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Context.h"
#include "platform/decl/List.h"
#include "platform/decl/ScrollView.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <algorithm>

namespace orv {

std::vector<std::string> LensManufacturer::retrieveSectionTitles(const std::vector<std::string>& names)
{
    // Sorting puts equal initials side by side, so comparing with the last title is enough to drop
    // duplicates. "Apex", "#Beta" and "Alpha" sort to "#Beta", "Alpha", "Apex" and give "#", "A".
    auto sorted = names;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> titles;
    for (const auto& name : sorted) {
        // An empty name has no first character to take.
        if (name.empty())
            continue;
        // The initial as one whole character, so a maker with an accented initial gets a readable title.
        auto initial = name.substr(0, pf::utf8NextCharacter(name, 0));
        if (titles.empty() || titles.back() != initial)
            titles.push_back(initial);
    }
    return titles;
}

// Walks the letters on the outside and the names on the inside, so sections follow the alphabet
// while names keep their given order. "Apex", "#Beta" and "Alpha" give "#" with "#Beta", then "A"
// with "Apex" before "Alpha".
std::vector<LensMakerSection> LensManufacturer::sections(const std::vector<std::string>& names)
{
    std::vector<LensMakerSection> sections;
    for (const auto& letter : alphabeta()) {
        LensMakerSection section { letter, {} };
        for (const auto& name : names) {
            if (name.starts_with(letter))
                section.names.push_back(name);
        }
        // Letters without names are dropped, so no header stands over an empty section.
        if (!section.names.empty())
            sections.push_back(std::move(section));
    }
    return sections;
}

// Works on a copy. Grouping has to use the raw name, since the mark that puts a maker in the "#"
// section is lost here.
std::string LensManufacturer::shownName(const std::string& name)
{
    std::string shown;
    std::copy_if(name.begin(), name.end(), std::back_inserter(shown), [](char c) { return c != '#'; });
    return shown;
}

decl::AnyView LensManufacturer::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<PickCameraSettings>();
    auto names = settings->filterResults();
    // The names are captured by value, so the strip and the sections are built from the same list
    // whenever the closure runs.
    return ScrollViewReader([settings, names](ScrollViewProxy proxy) {
        std::vector<AnyView> list;
        for (const auto& section : sections(names)) {
            std::vector<AnyView> rows;
            for (const auto& name : section.names) {
                auto shown = shownName(name);
                rows.push_back(titleStyle(Text(shown), MyFont::FontSize::regular, galleryAppColor())
                                   .onTapGesture([settings, shown] {
                                       // The settings receive the name without its mark, while the
                                       // row's id below keeps the raw name.
                                       withAnimation([&] { settings->updateForSelection(shown); });
                                   })
                                   .listRowBackground(gfx::Color::clear())
                                   .listRowSeparator(false)
                                   .id(ViewId(name)));
            }
            AnyView header = HStack(
                { titleStyle(Text(section.letter), MyFont::FontSize::regular, gfx::Color::white()), Spacer() });
            list.push_back(Section(std::move(rows), header).id(ViewId(section.letter)));
        }
        // The strip stands outside the list, so it stays in place while the sections scroll.
        return VStack({
            AnyView(SectionIndexTitles { proxy, retrieveSectionTitles(names), nullptr }).padding(10),
            List(std::move(list), ListStyle::insetGrouped, gfx::Color::clear()),
        });
    });
}

}
