// The standard label's look and faces.

#include "app/viewkit/StandardLabel.h"

#include "app/shell/GlobalFlags.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"

namespace orv {

StandardLabel::StandardLabel(gfx::Rect frame)
    : ui::Label(frame)
{
}

void StandardLabel::setup()
{
    setNumberOfLines(1);
    setTextAlignment(gfx::TextAlignment::center);
    // The colour is chosen once, during setup; a later change in what isOrvane() answers does not
    // recolour the label.
    setTextColor(shell::isOrvane() ? textgrey() : gfx::Color::black());
    setBackgroundColor(gfx::Color::clear());
}

// Takes the regular face without looking at `appLabel`, which is still on when a factory gets
// here. A null argument leaves alone what setup() gave, so without an alignment the text stays
// centred.
void StandardLabel::configure(double size, std::optional<gfx::TextAlignment> alignment, const std::string* title)
{
    setFont(uiFont(shell::defaultFont(size)));
    if (alignment)
        setTextAlignment(*alignment);
    if (title)
        setText(*title);
}

std::shared_ptr<StandardLabel> StandardLabel::create(gfx::Rect frame)
{
    // The constructor is protected, which rules out make_shared. setup() is virtual and runs on
    // the finished object, since a call from the constructor would not reach an override.
    std::shared_ptr<StandardLabel> label(new StandardLabel(frame));
    label->setup();
    return label;
}

std::shared_ptr<StandardLabel> StandardLabel::create(gfx::Rect frame, double fontSize)
{
    auto label = create(frame);
    label->configure(fontSize, std::nullopt, nullptr);
    return label;
}

std::shared_ptr<StandardLabel> StandardLabel::create(gfx::Rect frame, double fontSize, const std::string& title)
{
    auto label = create(frame);
    label->configure(fontSize, std::nullopt, &title);
    return label;
}

std::shared_ptr<StandardLabel> StandardLabel::create(gfx::Rect frame, double fontSize, gfx::TextAlignment alignment)
{
    auto label = create(frame);
    label->configure(fontSize, alignment, nullptr);
    return label;
}

std::shared_ptr<StandardLabel> StandardLabel::create(
    gfx::Rect frame, double fontSize, gfx::TextAlignment alignment, const std::string& title)
{
    auto label = create(frame);
    label->configure(fontSize, alignment, &title);
    return label;
}

void StandardLabel::setAppLabel(bool appLabel)
{
    // Stored before the font is rebuilt, because fontSize() reads the flag to pick the face.
    m_appLabel = appLabel;
    fontSize(font().pointSize());
}

void StandardLabel::fontSize(double pointSize)
{
    setFont(uiFont(m_appLabel ? shell::defaultFont(pointSize) : shell::helpFont(pointSize)));
}

}
