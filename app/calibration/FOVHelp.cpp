#include "app/calibration/FOVHelp.h"

#include "app/foundation/DeviceFacts.h"
#include "app/shell/TextFaces.h"
#include "app/ui/AnimatingCloseButtonFromNothing.h"
#include "app/ui/AppFonts.h"
#include "app/ui/PageControl.h"
#include "app/ui/PagedScrolling.h"
#include "app/ui/Palette.h"
#include "app/ui/StandardLabel.h"
#include "app/ui/TextStyling.h"
#include "app/ui/ViewGeometry.h"
#include "app/ui/ViewMotion.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace orv {

namespace {

// The set-up seen from above: the picture on the wall at the top, the device at the bottom with its view opening
// towards the wall, and the page's marker.
class SetUpPlan final : public ui::View {
public:
    static std::shared_ptr<SetUpPlan> create(gfx::Rect frame)
    {
        return std::shared_ptr<SetUpPlan>(new SetUpPlan(frame));
    }
    /// The distance and width markers grow from nothing over a second and shrink back over the next, endlessly,
    /// starting again from nothing on every change.
    void setMarker(FOVHelp::Marker marker)
    {
        m_marker = marker;
        removeAnimation("pulse");
        m_pulse = 1;
        if (marker == FOVHelp::Marker::distance || marker == FOVHelp::Marker::width)
            pulse();
        setNeedsDisplay();
    }

protected:
    using ui::View::View;
    void displayAnimatedValue(double value) override
    {
        // Each half of the swing eases in and out.
        m_pulse = value * value * (3 - 2 * value);
        setNeedsDisplay();
    }
    void pulse()
    {
        auto animation = ui::KeyframeAnimation::create("animatedValue");
        animation->values = { 0.0, 1.0, 0.0 };
        animation->setDuration(2);
        animation->setTimingFunction(ui::TimingFunction::linear());
        std::weak_ptr<SetUpPlan> weak = std::static_pointer_cast<SetUpPlan>(shared_from_this());
        animation->onStop = [weak](bool finished) {
            if (auto self = weak.lock(); self && finished)
                self->pulse();
        };
        addAnimation(animation, "pulse");
    }
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext& context, gfx::Rect) override
    {
        double w = bounds().size.width;
        double h = bounds().size.height;
        double wall = 0.25 * h;
        gfx::Point lens { w / 2, 0.78 * h };
        double left = 0.32 * w, right = 0.68 * w;

        gfx::BezierPath view;
        view.moveTo(lens);
        view.lineTo({ 0.12 * w, wall });
        view.lineTo({ 0.88 * w, wall });
        view.close();
        context.setFillColor(hilightBlue().withAlpha(0.25));
        context.fillPath(view);

        context.setFillColor(gfx::Color::lightGray());
        context.fillRect({ 0.05 * w, wall - 8, 0.9 * w, 8 });
        context.setFillColor(gfx::Color::fromHex(0x5A3B24));
        context.fillRect({ left, wall, right - left, 10 });

        auto line = [&](gfx::Point from, gfx::Point to, const gfx::Color& color, double width) {
            gfx::BezierPath path;
            path.moveTo(from);
            path.lineTo(to);
            path.setLineWidth(width);
            context.setStrokeColor(color);
            context.strokePath(path);
        };
        auto arrow = [&](gfx::Point from, gfx::Point to) {
            line(from, to, puffinBeak(), 3);
            for (auto [tip, tail] : { std::pair { from, to }, std::pair { to, from } }) {
                double dx = tail.x - tip.x, dy = tail.y - tip.y;
                double length = std::hypot(dx, dy);
                if (length <= 0)
                    continue;
                dx /= length;
                dy /= length;
                gfx::BezierPath head;
                head.moveTo(tip);
                head.lineTo({ tip.x + 14 * dx - 7 * dy, tip.y + 14 * dy + 7 * dx });
                head.lineTo({ tip.x + 14 * dx + 7 * dy, tip.y + 14 * dy - 7 * dx });
                head.close();
                context.setFillColor(puffinBeak());
                context.fillPath(head);
            }
        };
        switch (m_marker) {
        case FOVHelp::Marker::lines:
            line(lens, { left, wall + 10 }, appColor(), 2);
            line(lens, { right, wall + 10 }, appColor(), 2);
            break;
        case FOVHelp::Marker::distance: {
            double middle = (wall + 16 + lens.y - 12) / 2, half = (lens.y - 12 - wall - 16) / 2 * m_pulse;
            arrow({ w / 2, middle - half }, { w / 2, middle + half });
            break;
        }
        case FOVHelp::Marker::width: {
            double half = (right - left) / 2 * m_pulse;
            arrow({ w / 2 - half, wall + 26 }, { w / 2 + half, wall + 26 });
            break;
        }
        case FOVHelp::Marker::adapter:
        case FOVHelp::Marker::none:
            break;
        }

        double phoneWidth = 0.22 * w;
        context.setFillColor(gfx::Color::darkGray());
        context.fillPath(gfx::BezierPath::roundedRect({ lens.x - phoneWidth / 2, lens.y, phoneWidth, 14 }, 5));
        context.setFillColor(gfx::Color::black());
        context.fillPath(gfx::BezierPath::oval({ lens.x - 6, lens.y - 4, 12, 8 }));
        if (m_marker == FOVHelp::Marker::adapter) {
            context.setFillColor(appColor());
            context.fillPath(gfx::BezierPath::roundedRect({ lens.x - 16, lens.y - 16, 32, 12 }, 4));
        }
        context.setStrokeColor(gfx::Color::darkGray());
        for (double spread : { -0.08, 0.0, 0.08 }) {
            gfx::BezierPath leg;
            leg.moveTo({ lens.x, lens.y + 14 });
            leg.lineTo({ lens.x + spread * w, 0.95 * h });
            leg.setLineWidth(3);
            context.strokePath(leg);
        }
    }

private:
    FOVHelp::Marker m_marker { FOVHelp::Marker::none };
    double m_pulse { 1 };
};

}

std::shared_ptr<FOVHelp> FOVHelp::create(gfx::Rect frame)
{
    return make<FOVHelp>(frame);
}

FOVHelp::FOVHelp(gfx::Rect frame)
    : ui::View(frame)
{
}

void FOVHelp::addHelpNotes()
{
    m_explanation.push_back("Place your device on a tripod pointing at a clear rectangle. It could be either a framed "
                            "picture or a piece of large paper affixed to the wall. Just make sure there's contrast "
                            "with the wall.");
    m_explanation.push_back(
        "Make sure the device is face on to make the rectangle of interest is as square as possible.");
    m_explanation.push_back(
        "Check that the device is detecting the corners of the picture correctly. Watch out for Shadows.");
    m_explanation.push_back("Measure the distance of the device from the picture. Enter it in using the distance "
                            "button. Units don't matter as long as you're consistent.");
    m_explanation.push_back("Now measure the width of the picture using the width button to enter it in.");
}

void FOVHelp::setUp()
{
    double w = bounds().size.width;
    double h = bounds().size.height;
    double sceneWidth = isIpad() ? 0.6 * w : w / 2;

    m_sceneView = SetUpPlan::create({ 0, 0, sceneWidth, h });
    m_sceneView->setBackgroundColor(gfx::Color::white());
    addSubview(m_sceneView);
    verticallyCenterInSuperView(*m_sceneView);

    addHelpNotes();

    m_scrollView = ui::ScrollView::create({ sceneWidth, 0, w - sceneWidth, h });
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    addSubview(m_scrollView);
    fadeInFromInvisible(*this);

    double pageWidth = width(*m_scrollView);
    auto pages = static_cast<int>(m_explanation.size());
    m_scrollView->setContentSize({ pageWidth * pages, h });
    // Pages turn one at a time on a swipe, so the scroll view's own free dragging is off.
    m_scrollView->setScrollEnabled(false);
    std::weak_ptr<FOVHelp> weak = std::static_pointer_cast<FOVHelp>(shared_from_this());
    auto swipe = ui::PanGestureRecognizer::create();
    swipe->addAction([weak](ui::GestureRecognizer& gesture) {
        auto self = weak.lock();
        if (!self || gesture.state() != ui::GestureState::ended)
            return;
        double dx = static_cast<ui::PanGestureRecognizer&>(gesture).translation(self.get()).x;
        if (std::abs(dx) < 20)
            return;
        self->showPage(self->m_pageControl->currentPage() + (dx < 0 ? 1 : -1));
    });
    m_scrollView->addGestureRecognizer(swipe);

    double fontSize = isIphone6OrSmaller() ? 15 : 20;
    for (int i = 0; i < pages; ++i) {
        auto page = ui::View::create({ i * pageWidth, 0, pageWidth, h });
        m_scrollView->addSubview(page);
        auto text = StandardLabel::create(
            { 0, 0, 0.8 * pageWidth, h }, 15, gfx::TextAlignment::center, m_explanation[std::size_t(i)]);
        text->setTextColor(gfx::Color::white());
        page->addSubview(text);
        horizontallyCenterInSuperView(*text);
        setY(*text, 0);
        text->setNumberOfLines(0);
        text->setFont(uiFont(shell::helpFont(fontSize)));
        setLineHeight(*text, 2);
    }

    m_pageControl = PageControl::create({ 0, 0, 200, 50 });
    m_pageControl->setNumberOfPages(pages);
    m_pageControl->setCurrentPage(0);
    m_pageControl->setCurrentPageIndicatorTintColor(gfx::Color::white());
    m_pageControl->setPageIndicatorTintColor(gfx::Color::black());
    addSubview(m_pageControl);
    setCenterX(*m_pageControl, centerX(*m_scrollView));
    setBottomY(*m_pageControl, h - 10);

    m_closeButton = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    addSubview(m_closeButton);
    setRightX(*m_closeButton, w - safeMargin());
    setY(*m_closeButton, 10);
    m_closeButton->setDidTouchUpInside([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        if (self->completionHandler)
            self->completionHandler();
        fadeOutAndRemove(self);
    });

    setBackgroundColor(accentYellow());
}

void FOVHelp::showPage(int page, bool animated)
{
    std::weak_ptr<FOVHelp> weak = std::static_pointer_cast<FOVHelp>(shared_from_this());
    scrollToPage(*m_scrollView, page, static_cast<int>(m_explanation.size()), animated, [weak] {
        if (auto self = weak.lock())
            self->scrollViewDidEndDecelerating();
    });
}

void FOVHelp::scrollViewDidEndDecelerating()
{
    int page = currentPage(*m_scrollView);
    m_pageControl->setCurrentPage(page);
    m_marker = markerForPage(page);
    static_cast<SetUpPlan&>(*m_sceneView).setMarker(m_marker);
}

FOVHelp::Marker FOVHelp::markerForPage(int page) const
{
    switch (page) {
    case 2:
        return Marker::lines;
    case 3:
        return Marker::distance;
    case 4:
        return Marker::width;
    default:
        return Marker::none;
    }
}

FOVHelp::Marker AddLensHelp::markerForPage(int page) const
{
    switch (page) {
    case 2:
    case 4:
        return Marker::lines;
    case 3:
        return Marker::adapter;
    default:
        return Marker::none;
    }
}

std::shared_ptr<AddLensHelp> AddLensHelp::create(gfx::Rect frame)
{
    return make<AddLensHelp>(frame);
}

void AddLensHelp::addHelpNotes()
{
    m_explanation.push_back("If you can, place your device on a tripod (or hang it over a table) pointing at a clear "
                            "rectangle on the flo0r or wall. It could be either a framed picture or a piece of large "
                            "paper on the floor. Just make sure there's contrast with the background.");
    m_explanation.push_back(
        "Make sure the device is face on to make the rectangle of interest is as square as possible.");
    m_explanation.push_back(
        "Check that the device is detecting the corners of the picture correctly. Watch out for Shadows.");
    m_explanation.push_back("Add the supplementary lens and make sure you have a distance that allows for corner "
                            "detection with the lens and without.");
    m_explanation.push_back("Starting with the lens on, press next when it has detected the corners.");
    m_explanation.push_back("Remove the lens and press 'Done' when it has detected the new corners again.");
}

}
