// The update pop-up's views, built once over its progress model.
#include "app/cameraviews/CloudKitUpdateView.h"

#include "app/animation/ViewMotion.h"
#include "app/foundation/ColorConversions.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"
#include "platform/ui/Label.h"

namespace orv {

namespace {

constexpr double titleFontSize = 12;
constexpr double boxCornerRadius = 5;

}

std::shared_ptr<CloudKitUpdateView> CloudKitUpdateView::create(gfx::Rect frame)
{
    // The constructor is private, and build() waits until a shared pointer owns the view;
    // finished() later relies on that ownership through shared_from_this().
    std::shared_ptr<CloudKitUpdateView> view(new CloudKitUpdateView(frame));
    view->build();
    return view;
}

// The model works in the view's own space, so the box is centred in the bounds whatever the frame's origin.
CloudKitUpdateView::CloudKitUpdateView(gfx::Rect frame)
    : ui::View(frame)
    , m_progress(gfx::Rect(0, 0, frame.width(), frame.height()))
{
}

void CloudKitUpdateView::build()
{
    // The dimming goes into the background colour, not into the view's own alpha, which would make
    // the box and its text see-through too.
    setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), m_progress.backdropAlpha()));

    const gfx::Rect box = m_progress.box();
    m_popUpView = ui::View::create(gfx::Rect(0, 0, box.width(), box.height()));
    m_popUpView->setBackgroundColor(backgroundGrey());
    roundCorner(*m_popUpView, boxCornerRadius);
    addSubview(m_popUpView);
    centerInSuperView(*m_popUpView);

    // With a box 300 wide the line gets 280, so 10 stay free on each side once it is centred.
    // Centring has to follow addSubview(), because it measures against the superview.
    m_titleLabel = StandardLabel::create(gfx::Rect(0, 30, box.width() - 20, 15), titleFontSize, m_progress.title());
    m_titleLabel->setTextColor(appColor());
    m_popUpView->addSubview(m_titleLabel);
    centerInSuperView(*m_titleLabel);
}

void CloudKitUpdateView::updateWithStatus(const std::string& status, double percentage)
{
    // The model takes the status first, since the label's text is then read back from it.
    m_progress.updateWithStatus(status, percentage);
    m_titleLabel->setText(m_progress.title());
}

void CloudKitUpdateView::finished()
{
    m_progress.finished();
    fadeOutAndRemove(shared_from_this());
}

}
