// The standard caption label of the location views.
#include "app/location/StandardLabelInternal.h"

#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"
#include "app/ui/Palette.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

namespace orv {

// Builds a caption label from the shell's default face and the current look, and hands it to the
// caller, who places it in a view.
std::shared_ptr<ui::Label> makeStandardLabel(gfx::Rect frame, double fontSize)
{
    auto label = ui::Label::create(frame);
    auto face = shell::defaultFont(fontSize);
    // When the named face can't be made, the system font takes over at the requested fontSize, not
    // at face.pointSize.
    label->setFont(gfx::Font::named(face.name, face.pointSize).value_or(gfx::Font::systemFont(fontSize)));
    label->setNumberOfLines(1);
    label->setTextAlignment(gfx::TextAlignment::center);
    label->setTextColor(shell::isOrvane() ? textgrey() : gfx::Color::black());
    label->setBackgroundColor(gfx::Color::clear());
    return label;
}

}
