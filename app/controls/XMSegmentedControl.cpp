// The segmented control's rebuild, selection and presses.

#include "app/controls/XMSegmentedControl.h"

#include "app/shell/TextFaces.h"
#include "app/viewkit/AppFonts.h"

#include "platform/core/Console.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace orv {

namespace {

const gfx::Color controlBackground = gfx::Color::rgba(45 / 255.0, 62 / 255.0, 100 / 255.0);

// Keeps the first `maximum` entries: 8 titles with a maximum of 6 lose the last two. A negative
// maximum means no limit and is tested before the cast, which would turn it into a huge size.
template <class T> void cutTo(std::vector<T>& list, int maximum)
{
    if (maximum >= 0 && list.size() > size_t(maximum))
        list.resize(size_t(maximum));
}

}

XMSegmentedControl::XMSegmentedControl(gfx::Rect frame)
    : ui::View(frame)
    , m_font(uiFont(shell::defaultFont(15)))
{
    setBackgroundColor(controlBackground);
}

std::shared_ptr<XMSegmentedControl> XMSegmentedControl::create(gfx::Rect frame)
{
    return std::shared_ptr<XMSegmentedControl>(new XMSegmentedControl(frame));
}

std::shared_ptr<XMSegmentedControl> XMSegmentedControl::create(
    gfx::Rect frame, std::vector<std::string> segmentTitle, XMSelectedItemHighlightStyle style)
{
    auto control = create(frame);
    control->setSegmentTitle(std::move(segmentTitle));
    // The style is stored after the content has been built, so it shows from the next rebuild on,
    // such as a layout pass.
    control->m_highlightStyle = style;
    return control;
}

std::shared_ptr<XMSegmentedControl> XMSegmentedControl::create(
    gfx::Rect frame, std::vector<gfx::Image> segmentIcon, XMSelectedItemHighlightStyle style)
{
    auto control = create(frame);
    control->setSegmentIcon(std::move(segmentIcon));
    control->m_highlightStyle = style;
    return control;
}

std::shared_ptr<XMSegmentedControl> XMSegmentedControl::create(
    gfx::Rect frame, XMSegmentContent segmentContent, XMSelectedItemHighlightStyle style)
{
    auto control = create(frame);
    control->setSegmentContent(std::move(segmentContent));
    control->m_highlightStyle = style;
    return control;
}

std::shared_ptr<XMSegmentedControl> XMSegmentedControl::createVertical(
    gfx::Rect frame, XMSegmentContent content, XMSelectedItemHighlightStyle style)
{
    // `content` is copied here and moved in the next line, so the second assignment scales the
    // caller's original icons again, not ones already scaled.
    auto control = create(frame, content, style);
    control->setupVerticalSegmentContent(std::move(content));
    return control;
}

void XMSegmentedControl::setHighlightColor(gfx::Color color)
{
    m_highlightColor = color;
    update();
}

void XMSegmentedControl::setTint(gfx::Color color)
{
    m_tint = color;
    update();
}

void XMSegmentedControl::setHighlightTint(gfx::Color color)
{
    m_highlightTint = color;
    update();
}

void XMSegmentedControl::setSegmentTitle(std::vector<std::string> titles)
{
    m_segmentTitle = std::move(titles);
    // The cut happens at assignment; changing the maximum later doesn't shorten a list already
    // held.
    cutTo(m_segmentTitle, m_maximumNumber);
    m_contentType = XMContentType::text;
    update();
}

void XMSegmentedControl::setSegmentIcon(std::vector<gfx::Image> icons)
{
    m_segmentIcon = std::move(icons);
    cutTo(m_segmentIcon, m_maximumNumber);
    m_contentType = XMContentType::icon;
    update();
}

void XMSegmentedControl::setSegmentContent(XMSegmentContent content)
{
    // The lists are stored before the check. When they differ in length, the content type stays as
    // it was and no rebuild is started here.
    m_segmentContent = std::move(content);
    if (m_segmentContent.text.size() != m_segmentContent.icon.size()) {
        pf::console("Text and Icon arrays out of sync.");
        return;
    }
    cutTo(m_segmentContent.text, m_maximumNumber);
    cutTo(m_segmentContent.icon, m_maximumNumber);
    // Icons are scaled to the control's height at this moment; a later change of height rebuilds
    // the segments but keeps these sizes.
    for (auto& icon : m_segmentContent.icon)
        icon = resizeImage(icon);
    m_contentType = XMContentType::hybrid;
    update();
}

void XMSegmentedControl::setupVerticalSegmentContent(XMSegmentContent content)
{
    setSegmentContent(std::move(content));
    // The call above has set the plain hybrid type and built that layout, so the type is changed
    // afterwards and the segments are built again.
    m_contentType = XMContentType::hybridVertical;
    update();
}

void XMSegmentedControl::layoutSubviews()
{
    // Segment and highlight frames are computed from the control's frame, so a new size needs a
    // full rebuild.
    update();
}

void XMSegmentedControl::update()
{
    // Walks a copy, because each removal changes the control's own list of subviews.
    for (auto subview : std::vector(subviews()))
        subview->removeFromSuperview();
    // Forgets the removed highlight, so that after an early return below `setSelectedSegment`
    // finds none to move.
    m_highlightView.reset();
    const double W = frame().width(), H = frame().height();
    if (m_contentType == XMContentType::text) {
        int n = int(m_segmentTitle.size());
        // Leaves the control bare and also keeps the division by `n` below from meeting zero.
        if (n == 0) {
            pf::console("segment titles (segmentTitle) are not set");
            return;
        }
        // Titles share the whole width whatever the width distribution says. With a width of 300,
        // three titles and index 1 selected, each segment is 100 wide and the highlight starts at
        // 100.
        double w = W / n;
        addHighlightView(m_selectedSegment * w, w);
        addSegments(0, n, w, H);
        return;
    }
    // Hybrid lists of unequal length (after a refused assignment) show only the segments both lists cover.
    int n = m_contentType == XMContentType::icon
        ? int(m_segmentIcon.size())
        : int(std::min(m_segmentContent.text.size(), m_segmentContent.icon.size()));
    if (n == 0)
        return;
    double w = 0;
    switch (m_widthDistribution) {
    case XMSegmentItemWidthDistribution::fixed:
        w = W / m_maximumNumber;
        break;
    case XMSegmentItemWidthDistribution::halfFixed:
        // One or two segments take a quarter of the width each, more take the share of a full row.
        // At a width of 600 and a maximum of 6, two segments are 150 wide each and three are 100
        // each.
        w = n <= 2 ? W / 4 : W / m_maximumNumber;
        break;
    case XMSegmentItemWidthDistribution::flexible:
        w = W / n;
        break;
    }
    double start = m_widthDistribution == XMSegmentItemWidthDistribution::flexible ? m_selectedSegment * w
                                                                                   : (W - (W - w * n)) / 2;
    addHighlightView(start, w);
    addSegments(m_contentType == XMContentType::hybrid ? 0 : start, n, w, H);
}

void XMSegmentedControl::addHighlightView(double x, double w)
{
    const double H = frame().height();
    gfx::Rect rect { x, 0, w, H };
    // The edge styles turn the full-height highlight into a strip: in a control 50 high with an
    // edge height of 5, the bottom strip starts at 45.
    if (m_highlightStyle == XMSelectedItemHighlightStyle::topEdge)
        rect = { x, 0, w, m_edgeHighlightHeight };
    else if (m_highlightStyle == XMSelectedItemHighlightStyle::bottomEdge)
        rect = { x, H - m_edgeHighlightHeight, w, m_edgeHighlightHeight };
    m_highlightView = ui::View::create(rect);
    m_highlightView->setBackgroundColor(m_highlightColor);
    // `update` calls this before `addSegments`, so the buttons lie over the highlight and their
    // titles and icons stay visible.
    addSubview(m_highlightView);
}

void XMSegmentedControl::addSegments(double x0, int sections, double w, double h)
{
    for (int i = 0; i < sections; ++i) {
        auto button = ui::Button::create(ui::ButtonType::system, { x0 + i * w, 0, w, h });
        // An index outside the row matches no button, so all of them get the normal tint.
        bool selected = i == m_selectedSegment;
        gfx::Color color = selected ? m_highlightTint : m_tint;
        switch (m_contentType) {
        case XMContentType::text:
            button->setTitle(m_segmentTitle[size_t(i)]);
            button->setTitleColor(color);
            button->titleLabel()->setFont(m_font);
            break;
        case XMContentType::icon:
            button->setImageEdgeInsets({ 12, 12, 12, 12 });
            button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
            button->setTintColor(color);
            button->setImage(m_segmentIcon[size_t(i)]);
            break;
        case XMContentType::hybrid:
            // The opposite side insets shift the icon 4 points to the left without narrowing it,
            // and the title's left inset opens the gap between the two.
            button->setImageEdgeInsets({ 12, -4, 12, 4 });
            button->setTitleEdgeInsets({ 0, 8, 0, 0 });
            button->setContentEdgeInsets({ 0, 4, 0, 4 });
            button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::center);
            button->setTitle(m_segmentContent.text[size_t(i)]);
            button->setImage(m_segmentContent.icon[size_t(i)]);
            button->titleLabel()->setFont(m_font);
            button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
            button->setTintColor(color);
            break;
        case XMContentType::hybridVertical: {
            const gfx::Image& icon = m_segmentContent.icon[size_t(i)];
            double iw = icon.size().width, ih = icon.size().height;
            // Centres the icon across the segment and holds it near the top. With a segment 100 by
            // 60 and an icon 30 by 30, the insets are 8 above, 35 at each side and 34 below, which
            // leaves an area 30 by 18 for the aspect fit.
            button->setImageEdgeInsets({ 8, (w - iw) / 2, h - ih + 4, (w - iw) / 2 });
            // Pulls the title left by half the icon's width to undo the room the icon takes beside
            // it, and down into a strip 12 points high: in a segment 60 high it runs from 40 to
            // 52.
            button->setTitleEdgeInsets({ h - 20, -iw / 2, 8, iw / 2 });
            button->setContentEdgeInsets({ 0, 4, 0, 4 });
            button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::center);
            button->setTitle(m_segmentContent.text[size_t(i)]);
            button->setImage(icon);
            // Half the font size, 7.5 for a 15 point font, to suit that low strip.
            button->titleLabel()->setFont(m_font.withSize(m_font.pointSize() / 2));
            button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
            button->setTintColor(color);
            break;
        }
        }
        // The tag is the segment's index; selection, presses and `pressTabWithIndex` all find the
        // segment by it.
        button->setTag(i);
        // The control owns the button and the button owns the action, so a strong pointer here
        // would keep the control alive in a cycle.
        std::weak_ptr<ui::View> weak = weak_from_this();
        button->addAction(ui::touchUpInside,
            [weak](ui::Control& sender, ui::ControlEvent) {
                if (auto control = std::static_pointer_cast<XMSegmentedControl>(weak.lock()))
                    control->segmentPressed(static_cast<ui::Button&>(sender));
            },
            { this, "segmentPressed:" });
        addSubview(button);
    }
}

void XMSegmentedControl::setSelectedSegment(int index)
{
    // Stored before the animation block, which compares every button's tag with it.
    m_selectedSegment = index;
    ui::View::animateWithSpring(0.3, 0, 0.7, 0.7, [this] {
        for (const auto& subview : subviews()) {
            auto* button = dynamic_cast<ui::Button*>(subview.get());
            if (!button)
                continue;
            bool selected = button->tag() == m_selectedSegment;
            gfx::Color color = selected ? m_highlightTint : m_tint;
            if (m_contentType == XMContentType::text)
                button->setTitleColor(color);
            else
                button->setTintColor(color);
            // Only the x position follows the button, so the edge strips keep their height and
            // place. With no matching button, the highlight stays where it was.
            if (selected && m_highlightView) {
                gfx::Rect h = m_highlightView->frame();
                m_highlightView->setFrame({ button->frame().minX(), h.minY(), h.width(), h.height() });
            }
        }
    });
}

void XMSegmentedControl::segmentPressed(ui::Button& sender)
{
    // The delegate may rebuild the control; the control stays alive for the call.
    auto held = shared_from_this();
    // The selection is updated before the delegate is told, so a delegate reading
    // `selectedSegment` gets the new index.
    setSelectedSegment(sender.tag());
    // The local copy keeps the delegate alive through the call even if it replaces itself in the
    // control.
    if (auto target = delegate)
        target->xmSegmentedControl(*this, m_selectedSegment);
}

// Goes through `segmentPressed`, so the delegate is told, which `setSelectedSegment` alone doesn't
// do.
void XMSegmentedControl::pressTabWithIndex(int index)
{
    for (const auto& subview : subviews()) {
        if (subview->tag() != index)
            continue;
        // The highlight is a subview too and is given no tag of its own here; should its tag
        // match, the cast passes over it and the search goes on to the button.
        if (auto* button = dynamic_cast<ui::Button*>(subview.get())) {
            segmentPressed(*button);
            return;
        }
    }
}

// A control without height keeps the icon as it is.
gfx::Image XMSegmentedControl::resizeImage(const gfx::Image& image) const
{
    // Icons become half as high as the control and keep their proportions: in a control 60 high,
    // an icon 40 by 20 becomes 60 by 30.
    double height = frame().height() / 2;
    gfx::Size size = image.size();
    if (height <= 0 || size.height <= 0 || image.isNull())
        return image;
    return image.resized({ height * size.width / size.height, height });
}

}
