/*
 * Builds one outlined box for each ticked focal length and keeps the boxes centred on a shared
 * point inside the view. wireframeLensesToShow asks the package source afresh and turns its answer
 * into size ratios, which update turns into subviews and the matching m_currentWireframes list.
 * updatePosition moves the listed boxes and stores the point as fractions, which the next update
 * reads back through targetCenterPoint. changeScale uses the same view for a single green box that
 * isn't in that list.
 */
#include "app/viewfinder/WireBoxes.h"

#include "app/viewfinder/Wireframe.h"

#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/PackageSetup.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/NumberTexts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewSnapshots.h"
#include "platform/core/Assert.h"

#include <algorithm>

namespace orv {

namespace {

ui::AnimationOptions easeOut()
{
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::easeOut;
    return options;
}

gfx::Rect centredOn(gfx::Point center, gfx::Size size)
{
    return { center.x - size.width / 2, center.y - size.height / 2, size.width, size.height };
}

}

std::shared_ptr<WireBoxes> WireBoxes::create(gfx::Rect frame)
{
    return create(frame, PackageSource {});
}

std::shared_ptr<WireBoxes> WireBoxes::create(gfx::Rect frame, PackageSource package)
{
    std::shared_ptr<WireBoxes> view(new WireBoxes(frame, std::move(package)));
    view->setUserInteractionEnabled(false);
    view->setClipsToBounds(true);
    view->update(true);
    return view;
}

std::shared_ptr<WireBoxes> WireBoxes::create(gfx::Size size, PackageSource package)
{
    std::shared_ptr<WireBoxes> view(new WireBoxes({ 0, 0, size.width, size.height }, std::move(package)));
    view->setBackgroundColor(gfx::Color::clear());
    view->update(false);
    // update leaves unanimated boxes where they were centred, so this call is what brings them
    // inside the bounds through frameThatFits.
    view->updatePosition(view->targetCenterPoint());
    return view;
}

// An empty source is replaced by one that reads currentCameraPackage, so package() can call
// m_package without a check; the result itself may be null, which callers test.
WireBoxes::WireBoxes(gfx::Rect frame, PackageSource package)
    : ui::View(frame)
    , m_package(package ? std::move(package) : PackageSource { [] { return currentCameraPackage(); } })
{
}

std::shared_ptr<CurrentCameraPackage> WireBoxes::package() const
{
    return m_package();
}

gfx::Point WireBoxes::targetCenterPoint() const
{
    return { m_wireframesCenterPoint.x * bounds().width(), m_wireframesCenterPoint.y * bounds().height() };
}

gfx::Image WireBoxes::screenGrabOfWireframes()
{
    return imageFromView(*this);
}

std::vector<std::pair<double, double>> WireBoxes::wireframeLensesToShow() const
{
    auto current = package();
    if (!current || !current->lensBag())
        return {};
    auto& bag = *current->lensBag();
    double extender = current->extenderFactor();
    // Both widths include the extender, so the current lens has ratio 1. If width falls inversely
    // with focal length, a current 25 mm and a ticked 50 mm with extender 2 compare 50 with 100
    // and give 0.5.
    double reference = current->widthAtFixedDistance(bag.currentLensMM() * extender);
    std::vector<std::pair<double, double>> lenses;
    // Written as a negation so that a NaN width is refused along with zero and negative ones
    // before the division.
    if (!(reference > 0))
        return lenses;
    for (float focalLength : bag.checkedLensesInOrder()) {
        double mm = focalLength * extender;
        lenses.emplace_back(current->widthAtFixedDistance(mm) / reference, mm);
    }
    return lenses;
}

void WireBoxes::update(bool animated)
{
    ORV_ASSERT_MAIN_THREAD();
    empty(*this);
    m_currentWireframes.clear();
    auto lenses = wireframeLensesToShow();
    auto current = package();
    for (size_t i = 0; i < lenses.size(); ++i) {
        auto [ratio, mm] = lenses[i];
        // The first and last boxes are blue, and each overwrites m_currentlyHighlighted, so it
        // ends up holding the last one. A single box is both.
        bool highlighted = i == 0 || i + 1 == lenses.size();
        auto box = Wireframe::create(bounds());
        addSubview(box);
        setWidth(*box, bounds().width() * ratio);
        setHeight(*box, bounds().height() * ratio);
        if (current && current->usingExtender()) {
            // mm already includes the extender, so dividing gives back the lens's own length: 50
            // mm with factor 2 shows 50, then 100 in brackets. The longer text needs resize; the
            // plain one keeps the tag's size from build.
            box->label()->setText(roundTo(mm / current->extenderFactor(), 1) + " (" + roundTo(float(mm), 1) + ")");
            box->resize();
        } else {
            box->label()->setText(roundTo(float(mm), 1));
        }
        box->setCenter(targetCenterPoint());
        box->setLinesColor(highlighted ? hilightBlue() : gfx::Color::white());
        box->label()->setTextColor(gfx::Color::black());
        m_currentWireframes.push_back(box);
        if (highlighted)
            m_currentlyHighlighted = box;
        if (animated) {
            // The final frame has to be taken before the box is set to the full bounds, where the
            // spring starts.
            gfx::Rect target = frameThatFits(box->frame());
            box->setFrame(bounds());
            box->label()->setAlpha(0);
            ui::View::animateWithSpring(0.7, 0, 0.7, 1, [&] {
                box->setFrame(target);
                box->label()->setAlpha(1);
            });
        }
    }
}

gfx::Rect WireBoxes::frameThatFits(gfx::Rect rect) const
{
    double w = bounds().width();
    double h = bounds().height();
    // In a view 300 wide, a box 100 wide at 250 gets a right edge of 350, cut to 300, and lands at
    // 200; one at -40 starts at 0.
    double x = std::clamp(rect.minX(), 0.0, w);
    double y = std::clamp(rect.minY(), 0.0, h);
    // The far edges are then pulled inside; a rectangle larger than the view ends at 0 on that axis.
    double bottom = std::clamp(y + rect.height(), rect.height(), std::max(h, rect.height()));
    double right = std::clamp(x + rect.width(), rect.width(), std::max(w, rect.width()));
    return { right - rect.width(), bottom - rect.height(), rect.width(), rect.height() };
}

void WireBoxes::updatePosition(gfx::Point point)
{
    ORV_ASSERT_MAIN_THREAD();
    for (const auto& box : m_currentWireframes) {
        gfx::Rect target = frameThatFits(centredOn(point, box->frame().size));
        ui::View::animate(0.3, 0, easeOut(), [&] { box->setFrame(target); });
    }
    // The point is stored as given, not as clamped for each box. In a 300 by 200 view (75, 150)
    // becomes (0.25, 0.75); a view without area keeps the old fractions, which avoids dividing by
    // zero.
    if (bounds().width() > 0 && bounds().height() > 0)
        m_wireframesCenterPoint = { point.x / bounds().width(), point.y / bounds().height() };
}

void WireBoxes::changeScale(double scale)
{
    ORV_ASSERT_MAIN_THREAD();
    empty(*this);
    auto box = Wireframe::create(bounds());
    addSubview(box);
    box->label()->setHidden(true);
    box->setLinesColor(gfx::Color::pureGreen());
    gfx::Rect whole = bounds();
    gfx::Point middle { whole.midX(), whole.midY() };
    // The later steps hold the box weakly and the bounds by value, so they neither keep a removed
    // box alive nor touch the view.
    std::weak_ptr<Wireframe> weak = box;
    // Both branches shrink the box first: 0.5 multiplies to half size and 2 divides to half size.
    // At exactly 1 the second branch runs and the size stays the same.
    if (scale < 1) {
        gfx::Rect target = centredOn(middle, { whole.width() * scale, whole.height() * scale });
        ui::View::animate(0.2, 0, easeOut(), [&] { box->setFrame(target); });
        orv::delay(0.2, [weak, whole] {
            if (auto box = weak.lock())
                ui::View::animate(0.2, 0, easeOut(), [&] { box->setFrame(whole); });
        });
        return;
    }
    box->setCenter(middle);
    gfx::Rect target = centredOn(middle, { whole.width() / scale, whole.height() / scale });
    ui::View::animate(
        0.3, 0, easeOut(), [&] { box->setFrame(target); },
        [weak, whole](bool) {
            if (auto box = weak.lock())
                ui::View::animate(0.2, 0, easeOut(), [&] { box->setFrame(whole); });
        });
}

void WireBoxes::switchFullScreen()
{
    ORV_ASSERT_MAIN_THREAD();
    auto current = package();
    auto bag = current ? current->lensBag() : nullptr;
    if (bag && bag->isZoom() && bag->currentLens() == 0) {
        setHidden(false);
        update(true);
        return;
    }
    empty(*this);
    m_currentWireframes.clear();
}

}
