// The capsule of the three-word logo and an address.
#include "app/locationviews/ThreeWordsView.h"

#include "app/locationviews/W3wLogo.h"
#include "app/viewkit/StandardLabel.h"
#include "platform/ui/Label.h"

namespace orv {

namespace {

constexpr double logoWidth = 150;
constexpr double logoLeft = 20;
constexpr double labelRightInset = 10;

}

std::shared_ptr<ThreeWordsView> ThreeWordsView::create(gfx::Rect frame)
{
    auto view = std::shared_ptr<ThreeWordsView>(new ThreeWordsView(frame));
    // build() runs once the view is owned by its shared pointer, so the subviews are added to a
    // finished object.
    view->build();
    return view;
}

ThreeWordsView::ThreeWordsView(gfx::Rect frame)
    : ui::View(frame)
{
}

void ThreeWordsView::build()
{
    const double width = bounds().width();
    const double height = bounds().height();

    m_logo = W3wLogo::create({ 0, 0, logoWidth, height });
    addSubview(m_logo);
    setBackgroundColor(gfx::Color::white());
    // The logo picks its own height from its width, so its frame is read back before centring. At
    // 150 points wide it is about 25.2 high, and in a view 50 high it starts at about 12.4.
    gfx::Rect logoFrame = m_logo->frame();
    m_logo->setFrame({ logoLeft, (height - logoFrame.height()) / 2, logoFrame.width(), logoFrame.height() });

    // A view 320 points wide leaves 320 - 150 - 10 = 160 for the address. The view has to be wider
    // than 160 for the label to have any room.
    double labelWidth = width - logoFrame.width() - labelRightInset;
    m_threeWordsLabel = StandardLabel::create({ 0, 0, labelWidth, height }, 15);
    addSubview(m_threeWordsLabel);
    m_threeWordsLabel->setTextColor(gfx::Color::black());
    m_threeWordsLabel->setFrame({ width - labelRightInset - labelWidth, 0, labelWidth, height });
    m_threeWordsLabel->setAdjustsFontSizeToFitWidth(true);
    m_threeWordsLabel->setText("horse.cover.geranium");

    // A capsule: the corners are rounded by half the height.
    setCornerRadius(height / 2);
    // Without clipping, the rounded corners would not cut off the square corners of the logo and
    // label.
    setClipsToBounds(true);
}

}
