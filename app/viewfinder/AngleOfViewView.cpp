/*
 * Builds a plate with two labels that starts at alpha 0 and shows itself only when angles arrive.
 * Building happens in create, after construction, so the labels exist before updateLabels can
 * write to them. Each update sets both texts, fades the plate in and leaves a delayed fade-out
 * behind.
 */
#include "app/viewfinder/AngleOfViewView.h"

#include "app/animation/ViewMotion.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/core/Assert.h"

namespace orv {

std::shared_ptr<AngleOfViewView> AngleOfViewView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<AngleOfViewView>(new AngleOfViewView(frame));
    view->build();
    return view;
}

AngleOfViewView::AngleOfViewView(gfx::Rect frame)
    : View(frame)
{
}

void AngleOfViewView::build()
{
    double W = bounds().width(), H = bounds().height();
    setBackgroundColor(universalGreyBack());
    m_hLabel = StandardLabel::create({ 10, 0, 40, H }, 12, gfx::TextAlignment::left, "");
    m_hLabel->setTextColor(gfx::Color::white());
    addSubview(m_hLabel);
    // The right edge falls at W - 5, so the right-aligned text ends 5 points inside the plate.
    m_vLabel = StandardLabel::create({ W / 2 - 15, 0, W / 2 + 10, H }, 12, gfx::TextAlignment::right, "");
    addSubview(m_vLabel);
    m_vLabel->setTextColor(gfx::Color::white());
    setAlpha(0);
}

void AngleOfViewView::updateLabels(double h, double v)
{
    ORV_ASSERT_MAIN_THREAD();
    m_hLabel->setText("H: " + roundTo(h, 1) + "°");
    m_vLabel->setText("V: " + roundTo(v, 1) + "°");
    fadeIn(*this);
    // The weak pointer keeps the timer from holding the view alive.
    delay(1, [weak = weak_from_this()] {
        if (auto self = weak.lock())
            fadeOut(*self);
    });
}

}
