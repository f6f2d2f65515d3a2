// The labelled help overlay: laying out a section's labels and lines, staggering them and moving on by taps.

#include "app/help/HelpOverlay.h"

#include "app/animation/ViewMotion.h"
#include "app/foundation/ColorConversions.h"
#include "app/foundation/Dispatch.h"
#include "app/ui/KeyTarget.h"
#include "app/viewkit/PaddingLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

namespace orv {

namespace {

using Orientation = HelpSection::HelpOrientation;

/// Room between a label and the centre of its target, in points.
constexpr double verticalGap = 40;
// Used by side sections, where the line runs across this gap from the label to the target's edge.
constexpr double sideGap = 100;

}

std::shared_ptr<HelpOverlay> HelpOverlay::create(gfx::Rect frame)
{
    auto overlay = std::shared_ptr<HelpOverlay>(new HelpOverlay(frame));
    // Done after construction because weak_from_this yields an empty pointer until a shared_ptr
    // owns the overlay; called from the constructor, it would leave taps without effect.
    overlay->setUpTap();
    return overlay;
}

HelpOverlay::HelpOverlay(gfx::Rect frame)
    : ui::View(frame)
{
    setBackgroundColor(colorByChangingAlphaTo(gfx::Color::black(), 0.3));
}

void HelpOverlay::setUpTap()
{
    auto tap = ui::TapGestureRecognizer::create();
    // The overlay owns the recognizer and the recognizer its action, so a strong pointer here
    // would form a cycle and keep the overlay alive after its removal.
    std::weak_ptr<ui::View> weak = weak_from_this();
    tap->addAction([weak](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<HelpOverlay>(weak.lock()))
            self->nextSection();
    });
    addGestureRecognizer(tap);
}

void HelpOverlay::setHelpSections(std::optional<std::vector<HelpSection>> sections)
{
    m_helpSections = std::move(sections);
    // m_currentSection is not reset, so a new list starts at its first section only if the index
    // is 0 beforehand. Assigning no list shows nothing; assigning an empty one fades the overlay
    // out at once.
    nextSection();
}

// The pointer leads into m_helpSections and goes stale with the next assignment. setCurrentSection
// accepts any number, hence the check at both ends.
const HelpSection* HelpOverlay::helpSection() const
{
    if (!m_helpSections || m_currentSection < 0 || std::size_t(m_currentSection) >= m_helpSections->size())
        return nullptr;
    return &(*m_helpSections)[std::size_t(m_currentSection)];
}

void HelpOverlay::nextSection()
{
    if (!m_helpSections)
        return;
    // A list shorter than the sections already shown ends the help as its last section would.
    if (m_currentSection < 0 || std::size_t(m_currentSection) >= m_helpSections->size()) {
        fadeOutAndRemove(shared_from_this());
        return;
    }
    // Laid out before counting on, because updateHelp and repositionToFit both find their section
    // through m_currentSection. With three sections, the assignment shows 0, two taps show 1 and
    // 2, and the third tap finds index 3 and ends the help.
    updateHelp();
    ++m_currentSection;
}

bool HelpOverlay::takeKey(std::string_view chord)
{
    // Escape ends the help at once, as the tap after the last section does.
    if (chord != "Escape")
        return false;
    fadeOutAndRemove(shared_from_this());
    return true;
}

void HelpOverlay::updateHelp()
{
    empty(*this);
    const HelpSection* section = helpSection();
    if (!section)
        return;
    double overlayWidth = width(*this);
    // Copied because makeHorizontal is not const while the section is; the copy shares its views,
    // so changes reach the section's own item.
    for (auto item : section->helpItems) {
        auto& target = *item.originalButton;
        auto holder = target.superview();
        if (!holder)
            continue;
        auto& label = *item.label;
        auto& line = *item.line;
        addSubview(item.label);
        addSubview(item.line);
        // A view's centre is given in its superview's coordinates, so the conversion starts from
        // the holder, not from the target.
        gfx::Point p = holder->convertPointTo(target.center(), this);
        if (section->helpOrientation == Orientation::center || !item.showLine) {
            label.setCenter(p);
            line.setHidden(true);
            continue;
        }
        double targetHalfWidth = width(target) / 2;
        double targetHalfHeight = height(target) / 2;
        // Keeps the label within the overlay's sides. In an overlay 400 wide, a label 120 wide
        // over a target at x 30 is centred at 60, and over one at 390 it is centred at 340. The
        // line stays at p.x and so still points at the target.
        auto keptInside = [&] {
            double half = halfWidth(label);
            return std::min(std::max(p.x, half), overlayWidth - half);
        };
        switch (section->helpOrientation) {
        case Orientation::bottom:
            setCenterX(label, keptInside());
            setBottomY(label, p.y - verticalGap);
            // Only the target's end of the line is fixed here; repositionToFit stretches it once
            // the label has its final place. For a target centred at y 700 and 40 high, the label
            // ends at 660 and the line waits at 680.
            setBottomY(line, p.y - targetHalfHeight);
            setCenterX(line, p.x);
            break;
        case Orientation::top:
            setCenterX(label, keptInside());
            setY(label, p.y + verticalGap);
            setY(line, p.y + targetHalfHeight);
            setCenterX(line, p.x);
            break;
        case Orientation::right:
            // Comes before any placing because it resizes the label, and the edges used below
            // depend on that size.
            item.makeHorizontal();
            setRightX(label, p.x - sideGap);
            setCenterY(label, p.y);
            setCenterY(line, centerY(label));
            // Stops 10 points short of the target. With p.x 500 and a target 60 wide, the label
            // ends at 400 and the line runs 60 points, to 460, where the target begins at 470.
            setWidth(line, (p.x - targetHalfWidth) - rightX(label) - 10);
            setX(line, rightX(label));
            break;
        case Orientation::left:
            item.makeHorizontal();
            setX(label, p.x + sideGap);
            setCenterY(label, p.y);
            setCenterY(line, centerY(label));
            setWidth(line, x(label) - (p.x + targetHalfWidth));
            setRightX(line, x(label));
            break;
        case Orientation::center:
            break;
        }
    }
    // Runs after the loop because the overlap test compares neighbours, which must all have been
    // placed.
    repositionToFit();
}

void HelpOverlay::repositionToFit()
{
    const HelpSection* section = helpSection();
    if (!section)
        return;
    const auto& items = section->helpItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto& label = items[i].label;
        auto& line = *items[i].line;
        // Passes over items whose target had no superview; updateHelp never added their labels.
        if (label->superview().get() != this)
            continue;
        bool vertical = section->helpOrientation == Orientation::bottom || section->helpOrientation == Orientation::top;
        if (vertical) {
            // Only even labels move, so their odd neighbours stand still and the order of the visit is free.
            double tallest = 0;
            bool overlaps = false;
            auto consider = [&](std::size_t n) {
                auto& other = *items[n].label;
                if (other.superview().get() != this)
                    return;
                tallest = std::max(tallest, height(other));
                overlaps = overlaps || label->frame().intersects(other.frame());
            };
            if (i % 2 == 0) {
                if (i > 0)
                    consider(i - 1);
                if (i + 1 < items.size())
                    consider(i + 1);
            }
            if (section->helpOrientation == Orientation::bottom) {
                // Moves up by the taller neighbour's height plus 10, even if only the other one
                // overlaps: neighbours 30 and 50 high raise the label by 60.
                if (overlaps)
                    setBottomY(*label, bottomY(*label) - (tallest + 10));
                // The height must be taken before the line moves: it needs the old y at the
                // target's edge, and after setY the difference would be 0.
                setHeight(line, y(line) - bottomY(*label));
                setY(line, bottomY(*label));
            } else {
                if (overlaps)
                    setY(*label, y(*label) + (tallest - 10));
                setHeight(line, y(*label) - y(line));
            }
        }
        std::weak_ptr<ui::View> entering = label;
        // The delay follows the item's index, so item 5 enters after 0.1 s, and a skipped item
        // leaves a gap. The weak pointer lets a label go if the help is gone by then.
        delay(0.02 * double(i), [entering] {
            auto view = entering.lock();
            if (!view)
                return;
            fadeIn(*view);
            bounceIn(*view);
        });
    }
}

}
