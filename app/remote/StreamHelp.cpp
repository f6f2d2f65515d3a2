// The streaming teaser.

#include "app/remote/StreamHelp.h"

#include "app/remote/StreamAnimation.h"

#include "app/animation/ViewMotion.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"

#include "platform/ui/GestureRecognizer.h"

namespace orv {

// Splits a coloured panel in two, with a running animation in the left half and a wrapping text in
// the right, and dismisses itself on a tap. build() runs once create() has a shared pointer to the
// panel.
std::shared_ptr<StreamHelp> StreamHelp::create(gfx::Rect frame)
{
    std::shared_ptr<StreamHelp> panel(new StreamHelp(frame));
    panel->build();
    return panel;
}

StreamHelp::StreamHelp(gfx::Rect frame)
    : ui::View(frame)
{
}

void StreamHelp::build()
{
    const double w = bounds().width();
    const double h = bounds().height();
    setBackgroundColor(colorFromHexString("4cc5bb"));
    m_animation = StreamAnimation::create({ 0, 0, w / 2, h });
    addSubview(m_animation);

    // In a panel 600 wide each half is 300, so the text starts 200 wide.
    m_label = StandardLabel::create({ 0, 0, (w / 2) / 1.5, 0.9 * h }, 20, gfx::TextAlignment::left);
    m_label->setText(text);
    m_label->setTextColor(gfx::Color::black());
    m_label->setNumberOfLines(0);
    m_label->setFont(uiFont(shell::helpFont(isIphone6OrSmaller() ? 15 : 25)));
    setLineHeight(*m_label, 2);
    hilightWords(*m_label, { "Did you know?" }, gfx::Color::white());
    addSubview(m_label);
    // Fitting comes after text, font and line height, which decide the size, and before the
    // centring, which needs it. At 600 wide the label's centre lands on x 450.
    m_label->sizeToFit();
    verticallyCenterInSuperView(*m_label);
    setCenterX(*m_label, 0.75 * w);

    auto tap = ui::TapGestureRecognizer::create();
    tap->addAction([this](ui::GestureRecognizer&) {
        // The panel owns the recogniser, so it outlives every call of this action.
        fadeOutAndRemove(std::static_pointer_cast<StreamHelp>(shared_from_this()));
    });
    addGestureRecognizer(tap);
}

}
