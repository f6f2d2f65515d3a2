// Building the streaming help and turning its pages.

#include "app/ui/OrvaneStreamHelp.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/controls/PageControl.h"
#include "app/foundation/ColorConversions.h"
#include "app/shell/TextFaces.h"
#include "app/ui/LoopedPlayer.h"
#include "app/ui/PagedScrolling.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

namespace orv {

namespace {
// Width over height of the clip area, used both ways round in `build`: to get a width from a
// height and a height from a width.
constexpr double clipProportion = 1.78;
}

// Indexed by page, counted from 0. The array's length is `numberPages`, so a further page needs
// both a text here and a clip named by the next number. The texts are made at the first call and
// live as long as the program, so the reference stays good.
const std::array<std::string, OrvaneStreamHelp::numberPages>& OrvaneStreamHelp::explanations()
{
    static const std::array<std::string, numberPages> texts {
        "Stream is useful when showing a shot to another crew member when they cannot easily see your screen (or "
        "there\u2019s a chance they may be eaten).",
        "..or when you want to share with multiple people. You can stream to anyone who has Orvane installed on their "
        "device.",
        "It\u2019s also useful when it\u2019s awkward to share, such as very low angle shots...",
        "..or emulating crane shots using a ladder or selfie stick",
    };
    return texts;
}

OrvaneStreamHelp::OrvaneStreamHelp(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<OrvaneStreamHelp> OrvaneStreamHelp::create(gfx::Rect frame, std::shared_ptr<const pf::Bundle> resources)
{
    // Two steps, because `build` calls `shared_from_this()`, which works only once a shared
    // pointer owns the object; in the constructor it would fail.
    std::shared_ptr<OrvaneStreamHelp> help(new OrvaneStreamHelp(frame));
    help->build(std::move(resources));
    return help;
}

void OrvaneStreamHelp::build(std::shared_ptr<const pf::Bundle> resources)
{
    setBackgroundColor(gfx::Color::black());
    double w = width(*this);
    double h = height(*this);
    // The largest 1.78:1 area that fits. A 1000 by 500 view has ratio 2, so the height decides:
    // 890 by 500. A 400 by 800 view has ratio 0.5, so the width decides: 400 by about 224.7. A
    // zero height takes the second way and is never divided by.
    gfx::Size area
        = h > 0 && w / h >= clipProportion ? gfx::Size { h * clipProportion, h } : gfx::Size { w, w / clipProportion };
    m_scrollView = ui::ScrollView::create({ 0, 0, area.width, area.height });
    addSubview(m_scrollView);
    horizontallyCenterInSuperView(*m_scrollView);
    fadeInFromInvisible(*this);
    // A page is as wide as the scroll view itself; `scrollToPage` and `currentPage` count on that.
    m_scrollView->setContentSize({ area.width * numberPages, area.height });
    // Weak, since this view owns the scroll view and the button that keep the closures; a strong
    // pointer there would keep the help alive for ever.
    std::weak_ptr<OrvaneStreamHelp> weak = std::static_pointer_cast<OrvaneStreamHelp>(shared_from_this());
    // The closure reads `m_pageControl`, which is made further down; that works because it runs
    // only on a later swipe or wheel turn. A step beyond either end is clamped in `showPage`.
    turnPagesBySwipes(*m_scrollView, [weak](int step) {
        if (auto self = weak.lock())
            self->showPage(self->m_pageControl->currentPage() + step);
    });

    m_headerLabel = StandardLabel::create({ 0, 0, 400, h }, 20, gfx::TextAlignment::center, "ORVANE STREAM USES");
    addSubview(m_headerLabel);
    m_headerLabel->setFont(uiFont(shell::defaultFontBold(20)));
    m_headerLabel->setTextColor(gfx::Color::white());
    m_headerLabel->sizeToFit();
    setX(*m_headerLabel, x(*m_scrollView) + 20);
    setY(*m_headerLabel, 20);

    // The title's fitted width is the width the explanation wraps at, so the title has to be sized
    // first.
    double side = width(*m_headerLabel);
    m_explanationLabel = StandardLabel::create({ 0, 0, side, side }, 15, gfx::TextAlignment::left, explanations()[0]);
    addSubview(m_explanationLabel);
    m_explanationLabel->setNumberOfLines(0);
    m_explanationLabel->setFont(uiFont(shell::defaultFontBold(15)));
    m_explanationLabel->setTextColor(gfx::Color::black());
    m_explanationLabel->sizeToFit();
    setX(*m_explanationLabel, x(*m_scrollView) + 20);
    setY(*m_explanationLabel, bottomY(*m_headerLabel));

    for (int i = 0; i < numberPages; ++i) {
        auto clip = LoopedPlayer::create(m_scrollView->bounds(), std::to_string(i + 1), resources);
        m_scrollView->addSubview(clip);
        // With an 890 point area the clips start at 0, 890, 1780 and 2670. They lie in the scroll
        // view and move with it, while the labels, dots and button lie in the help and stay put.
        setX(*clip, i * area.width);
    }

    m_pageControl = PageControl::create({ 0, 0, 200, 30 });
    m_pageControl->setNumberOfPages(numberPages);
    m_pageControl->setCurrentPage(0);
    m_pageControl->setCurrentPageIndicatorTintColor(gfx::Color::white());
    m_pageControl->setPageIndicatorTintColor(gfx::Color::black());
    addSubview(m_pageControl);
    m_pageControl->setCenter({ m_scrollView->center().x, m_pageControl->center().y });
    // Measured from the bottom of the whole help, not of the clip area, which may end higher up.
    setBottomY(*m_pageControl, h - 10);

    m_close = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    addSubview(m_close);
    m_close->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.2));
    m_close->setColorToUse(gfx::Color::white());
    setY(*m_close, y(*m_headerLabel));
    setRightX(*m_close, rightX(*m_scrollView) - 20);
    m_close->setDidTouchUpInside([weak] {
        if (auto self = weak.lock())
            fadeOutAndRemove(self);
    });
}

void OrvaneStreamHelp::showPage(int page, bool animated)
{
    // The scroll may outlast the help; the settling step is then skipped.
    std::weak_ptr<OrvaneStreamHelp> weak = std::static_pointer_cast<OrvaneStreamHelp>(shared_from_this());
    scrollToPage(*m_scrollView, page, numberPages, animated, [weak] {
        if (auto self = weak.lock())
            self->scrollViewDidEndDecelerating();
    });
}

void OrvaneStreamHelp::scrollViewDidEndDecelerating()
{
    // The page is read back from the offset, not handed over by `showPage`, so the dots and the
    // text match what is really shown, clamping included.
    m_pageControl->setCurrentPage(currentPage(*m_scrollView));
    m_explanationLabel->setText(explanations()[std::size_t(m_pageControl->currentPage())]);
    // Fitting the previous text may have narrowed the label; without this reset the next text
    // would wrap at that narrower width.
    setWidth(*m_explanationLabel, width(*m_headerLabel));
    m_explanationLabel->sizeToFit();
    setY(*m_explanationLabel, bottomY(*m_headerLabel) + 10);
}

}
