// The modifiers: each wraps a description in a node that sizes, places, looks or reacts differently.

#include "platform/decl/AnyView.h"

#include "platform/decl/Button.h"
#include "platform/decl/HostingView.h"

#include "platform/decl/DeclInternal.h"
#include "platform/decl/Element.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/ViewNode.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace decl {

namespace {

class EmptyNode : public ViewNode {
public:
    gfx::Size sizeThatFits(Element&, ProposedSize) const override { return { 0, 0 }; }
    /// Among a stack's children the empty view is nothing at all: it takes no place and no spacing.
    const std::vector<AnyView>* groupChildren() const override
    {
        // Static, because callers get a pointer and need the vector to outlive the call.
        static const std::vector<AnyView> s_none;
        return &s_none;
    }
};

const std::shared_ptr<const ViewNode>& emptyNode()
{
    // One node serves all empty views. Created on first use, so an AnyView built during static
    // initialisation already finds it.
    static const std::shared_ptr<const ViewNode> s_node = std::make_shared<EmptyNode>();
    return s_node;
}

// Layout.

class PaddingNode : public ModifierNode {
public:
    PaddingNode(AnyView content, EdgeInsets insets)
        : ModifierNode(std::move(content))
        , m_insets(insets)
    {
    }
    // Offers the child the proposal less the insets and adds them back to its answer. With 10 on
    // each side, a proposal of 100 by 50 offers 80 by 30; a child that takes 60 by 20 makes this
    // 80 by 40.
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        auto size = onlyChild(element).sizeThatFits(inset(proposal, m_insets.horizontal(), m_insets.vertical()));
        return { size.width + m_insets.horizontal(), size.height + m_insets.vertical() };
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        // A box smaller than the insets gives the child a zero size, never a negative one.
        onlyChild(element).place(gfx::Rect(m_insets.leading, m_insets.top,
            std::max(0.0, size.width - m_insets.horizontal()), std::max(0.0, size.height - m_insets.vertical())));
    }

private:
    EdgeInsets m_insets;
};

/// Places the only child, at the size it takes for the box, by the alignment.
void placeAligned(Element& element, gfx::Size box, Alignment alignment)
{
    auto& child = onlyChild(element);
    // Measured again for the final box, which can differ from the proposal the child first
    // answered. The child keeps the size it takes here and is not stretched to the box.
    gfx::Size size = child.sizeThatFits(ProposedSize::of(box));
    child.place(gfx::Rect(alignment.place(size, box), size));
}

class FrameNode : public ModifierNode {
public:
    FrameNode(AnyView content, std::optional<double> width, std::optional<double> height, Alignment alignment)
        : ModifierNode(std::move(content))
        , m_width(width)
        , m_height(height)
        , m_alignment(alignment)
    {
    }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        // A fixed dimension replaces the proposed one; the other passes through. With width 100
        // and a proposal of 300 by 50, the child is offered 100 by 50; if it takes 80 by 20, the
        // frame is 100 by 20 and the child is aligned inside it.
        ProposedSize inner { m_width ? m_width : proposal.width, m_height ? m_height : proposal.height };
        // With both dimensions fixed the answer does not depend on the child, so it is not
        // measured.
        if (m_width && m_height)
            return { *m_width, *m_height };
        auto size = onlyChild(element).sizeThatFits(inner);
        return { m_width.value_or(size.width), m_height.value_or(size.height) };
    }
    void placeChildren(Element& element, gfx::Size size) const override { placeAligned(element, size, m_alignment); }

private:
    std::optional<double> m_width;
    std::optional<double> m_height;
    Alignment m_alignment;
};

class FlexibleFrameNode : public ModifierNode {
public:
    FlexibleFrameNode(AnyView content, FrameBounds bounds, Alignment alignment)
        : ModifierNode(std::move(content))
        , m_bounds(bounds)
        , m_alignment(alignment)
    {
    }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        // What the child is offered on one axis: the ideal when nothing is proposed, else the
        // proposal held between the bounds. The minimum is applied last and wins over a smaller
        // maximum: with min 250 and max 200, a proposal of 300 offers 250.
        auto inner = [](std::optional<double> p, std::optional<double> ideal, std::optional<double> min,
                         std::optional<double> max) -> std::optional<double> {
            if (!p)
                return ideal;
            double v = *p;
            if (max)
                v = std::min(v, *max);
            if (min)
                v = std::max(v, *min);
            return v;
        };
        ProposedSize childProposal { inner(proposal.width, m_bounds.idealWidth, m_bounds.minWidth, m_bounds.maxWidth),
            inner(proposal.height, m_bounds.idealHeight, m_bounds.minHeight, m_bounds.maxHeight) };
        gfx::Size child = onlyChild(element).sizeThatFits(childProposal);
        // What the frame itself takes on one axis, worked out after the child has answered. A
        // bound that is not given is replaced by the child's own size, so the frame is flexible
        // only towards the side that has a bound.
        auto result = [](std::optional<double> p, std::optional<double> ideal, std::optional<double> min,
                          std::optional<double> max, double child) {
            // Without bounds the frame is as large as the child, which was already offered the
            // proposal; the ideal counts only when nothing is proposed.
            if (!min && !max)
                return p && ideal ? child : ideal.value_or(child);
            // With max infinity and no min, a proposal of 300 and a child of 60 give the range 60
            // to infinity, so the frame fills 300. Without a proposal or an ideal it wants the
            // child's 60 and stays there.
            double wanted = p ? *p : ideal.value_or(child);
            double low = min.value_or(child);
            double high = max.value_or(child);
            // Only a minimum: the range runs from it up to the child's size. With min 100 and a
            // proposal of 300, a child of 150 gives 150 and a child of 60 gives 100.
            if (!max)
                high = std::max(low, child);
            // Only a maximum: the range runs from the child's size up to it. With max 200 and a
            // child of 60, a proposal of 300 gives 200, and one of 40 gives 60, as the frame does
            // not shrink below the child.
            if (!min)
                low = std::min(high, child);
            // Reached when both bounds are given and cross. The minimum wins, and std::clamp needs
            // low not above high.
            if (low > high)
                high = low;
            return std::clamp(wanted, low, high);
        };
        return { result(proposal.width, m_bounds.idealWidth, m_bounds.minWidth, m_bounds.maxWidth, child.width),
            result(proposal.height, m_bounds.idealHeight, m_bounds.minHeight, m_bounds.maxHeight, child.height) };
    }
    void placeChildren(Element& element, gfx::Size size) const override { placeAligned(element, size, m_alignment); }

private:
    FrameBounds m_bounds;
    Alignment m_alignment;
};

class FixedSizeNode : public ModifierNode {
public:
    FixedSizeNode(AnyView content, unsigned axes)
        : ModifierNode(std::move(content))
        , m_axes(axes)
    {
    }
    ProposedSize inner(ProposedSize proposal) const { return unspecifiedOn(proposal, m_axes); }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        return onlyChild(element).sizeThatFits(inner(proposal));
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        // The box is handed on whole: sizeThatFits() has answered with the child's own size, so
        // there is nothing left to align.
        onlyChild(element).place(gfx::Rect({ 0, 0 }, size));
    }

private:
    unsigned m_axes;
};

class LayoutPriorityNode : public ModifierNode {
public:
    LayoutPriorityNode(AnyView content, double priority)
        : ModifierNode(std::move(content))
        , m_priority(priority)
    {
    }
    double layoutPriority(const Element&) const override { return m_priority; }

private:
    double m_priority;
};

class ZIndexNode : public ModifierNode {
public:
    ZIndexNode(AnyView content, double index)
        : ModifierNode(std::move(content))
        , m_index(index)
    {
    }
    double zIndex(const Element&) const override { return m_index; }

private:
    double m_index;
};

class AspectRatioNode : public ModifierNode {
public:
    AspectRatioNode(AnyView content, std::optional<double> ratio, ContentMode mode)
        : ModifierNode(std::move(content))
        , m_ratio(ratio)
        , m_mode(mode)
    {
    }
    // Works out the box with the wanted ratio that the child is then offered. An infinite proposal
    // counts as none, since no ratio can be applied to it.
    gfx::Size target(Element& element, ProposedSize proposal) const
    {
        auto& child = onlyChild(element);
        auto usable = [](std::optional<double> v) { return v && std::isfinite(*v) ? v : std::nullopt; };
        auto width = usable(proposal.width);
        auto height = usable(proposal.height);
        // The child's ideal size is measured only when the ratio or the size is to come from it.
        gfx::Size ideal;
        if (!m_ratio || (!width && !height))
            ideal = child.sizeThatFits(ProposedSize::unspecified());
        double ratio = m_ratio.value_or(0);
        // Without a given ratio the child's ideal size supplies it; a child of no height gives 1
        // and avoids the division by zero.
        if (!m_ratio)
            ratio = ideal.height > 0 ? ideal.width / ideal.height : 1;
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // ratios; all of them become 1.
        if (!(ratio > 0) || !std::isfinite(ratio))
            ratio = 1;
        if (width && height) {
            // The side that limits the size depends on the mode. For 200 by 100 and ratio 1, the
            // box is wider than the ratio: fit goes by the height and gives 100 by 100, fill goes
            // by the width and gives 200 by 200, larger than the proposal.
            bool widthBound = (*width / *height < ratio) == (m_mode == ContentMode::fit);
            return widthBound ? gfx::Size { *width, *width / ratio } : gfx::Size { *height * ratio, *height };
        }
        if (width)
            return { *width, *width / ratio };
        if (height)
            return { *height * ratio, *height };
        // With no usable proposal the ideal width stays and the height follows from it: an ideal
        // of 100 by 40 with ratio 2 gives 100 by 50.
        return { ideal.width, ratio > 0 ? ideal.width / ratio : ideal.height };
    }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        // The answer is the child's size for the target, not the target, so a child that does not
        // fill its offer leaves this view smaller than the ratio's box.
        return onlyChild(element).sizeThatFits(ProposedSize::of(target(element, proposal)));
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        placeAligned(element, size, Alignment::center);
    }

private:
    std::optional<double> m_ratio;
    ContentMode m_mode;
};

// Secondary views: [background, content] or [content, overlay].
class LayeredNode : public ViewNode {
public:
    LayeredNode(AnyView content, AnyView other, Alignment alignment, bool behind)
        : m_content(std::move(content))
        , m_other(std::move(other))
        , m_alignment(alignment)
        , m_behind(behind)
    {
    }
    void update(Element& element) const override
    {
        // contentElement() and otherElement() pick children by position, so this order, and
        // keeping groups as single children, must stay in step with them. The order is also what
        // puts a background behind the content and an overlay in front.
        if (m_behind)
            element.setChildren({ m_other, m_content }, element.environment(), Element::Groups::keep);
        else
            element.setChildren({ m_content, m_other }, element.environment(), Element::Groups::keep);
    }
    Element& contentElement(Element& element) const { return *element.children()[m_behind ? 1 : 0]; }
    Element& otherElement(Element& element) const { return *element.children()[m_behind ? 0 : 1]; }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        // Only the content decides the size; a background or overlay never makes the view larger.
        return contentElement(element).sizeThatFits(proposal);
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        contentElement(element).place(gfx::Rect({ 0, 0 }, size));
        auto& other = otherElement(element);
        // The second view is offered the content's final size but may take less or more. A 20 by
        // 20 badge on content of 100 by 100 stays 20 by 20 and is put where the alignment says.
        gfx::Size otherSize = other.sizeThatFits(ProposedSize::of(size));
        other.place(gfx::Rect(m_alignment.place(otherSize, size), otherSize));
    }

private:
    AnyView m_content;
    AnyView m_other;
    Alignment m_alignment;
    bool m_behind;
};

class BackgroundColorNode : public ModifierNode {
public:
    BackgroundColorNode(AnyView content, gfx::Color color)
        : ModifierNode(std::move(content))
        , m_color(color)
    {
    }
    std::shared_ptr<ui::View> makeView(Element&) const override { return ui::View::create(); }
    void update(Element& element) const override
    {
        element.uiView()->setBackgroundColor(m_color);
        ModifierNode::update(element);
    }

private:
    gfx::Color m_color;
};

class EnvironmentNode : public ModifierNode {
public:
    EnvironmentNode(AnyView content, std::function<void(EnvironmentValues&)> transform)
        : ModifierNode(std::move(content))
        , m_transform(std::move(transform))
    {
    }
    void update(Element& element) const override
    {
        // The transform works on a copy, so its changes reach the content below and not the
        // siblings or the parent. It runs again at each update.
        EnvironmentValues environment = element.environment();
        m_transform(environment);
        element.setChild(content(), environment);
    }

private:
    std::function<void(EnvironmentValues&)> m_transform;
};

class DisabledNode : public ModifierNode {
public:
    DisabledNode(AnyView content, bool disabled)
        : ModifierNode(std::move(content))
        , m_disabled(disabled)
    {
    }
    void update(Element& element) const override
    {
        EnvironmentValues environment = element.environment();
        // Combined with the value from above: disabled(false) inside a disabled view does not
        // enable it again.
        environment.set<IsEnabledKey>(environment.get<IsEnabledKey>() && !m_disabled);
        // Two separate effects: this stops touches at the view, while the environment value tells
        // the content below, whose gesture recognizers are switched by it in installGesture().
        element.uiView()->setUserInteractionEnabled(!m_disabled);
        element.setChild(content(), environment);
    }

private:
    bool m_disabled;
};

// Look modifiers: each kind of look is its own node kind, so a look never stays on a view it no longer applies to.
template <class Look> class LookNode : public ModifierNode {
public:
    LookNode(AnyView content, Look look)
        : ModifierNode(std::move(content))
        , m_look(look)
    {
    }
    void update(Element& element) const override
    {
        // Set again at every update, so a changed value takes effect on the view already mounted.
        // When the update runs inside an animation, this is the change that is animated.
        m_look.apply(*element.uiView());
        ModifierNode::update(element);
    }

private:
    Look m_look;
};

struct CornerRadiusLook {
    double radius;
    void apply(ui::View& view) const
    {
        // The radius alone rounds the view's own drawing; clipping is what cuts the content at the
        // corners too.
        view.setCornerRadius(radius);
        view.setClipsToBounds(true);
    }
};
struct ClippedLook {
    void apply(ui::View& view) const { view.setClipsToBounds(true); }
};
struct ShadowLook {
    gfx::Color color;
    double radius;
    gfx::Point offset;
    void apply(ui::View& view) const
    {
        ui::ViewShadow shadow;
        // The colour's alpha moves into the opacity and the colour itself is made opaque, so alpha
        // counts once: black at 0.4 becomes opaque black with opacity 0.4.
        shadow.color = color.withAlpha(1);
        shadow.opacity = color.alpha();
        shadow.radius = radius;
        shadow.offset = offset;
        view.setShadow(shadow);
    }
};
struct OpacityLook {
    double opacity;
    void apply(ui::View& view) const { view.setAlpha(std::clamp(opacity, 0.0, 1.0)); }
};
struct OffsetLook {
    double x, y;
    // A transform moves the drawn view and not its place in the layout, so neighbours stay where
    // they are. Each of these looks sets the view's whole transform; offset and rotation add up
    // because each modifier has its own node.
    void apply(ui::View& view) const { view.setTransform(gfx::AffineTransform::translation(x, y)); }
};
struct RotationLook {
    Angle angle;
    void apply(ui::View& view) const { view.setTransform(gfx::AffineTransform::rotation(angle.radians)); }
};
struct ScaleLook {
    double scale;
    void apply(ui::View& view) const { view.setTransform(gfx::AffineTransform::scaling(scale, scale)); }
};
struct HiddenLook {
    // The node still measures and places its content, so a hidden view keeps its room.
    void apply(ui::View& view) const { view.setHidden(true); }
};
struct HitTestingLook {
    bool allowed;
    void apply(ui::View& view) const { view.setUserInteractionEnabled(allowed); }
};

template <class Look> AnyView look(const AnyView& content, Look look)
{
    return AnyView(std::make_shared<LookNode<Look>>(content, look));
}

// Gestures: a recognizer on the modifier's view, kept across updates; its action reads the latest description.

template <class Recognizer> struct GestureStorage {
    std::shared_ptr<Recognizer> recognizer;
    // Shared so that update() can swap the function inside while the recognizer's action, added
    // once, goes on pointing to the same holder.
    std::shared_ptr<std::function<void(ui::GestureRecognizer&)>> handler;
    std::shared_ptr<void> state;

    /// What the gesture in progress keeps between its events, made on first use and kept across updates: a
    /// gesture outlives the re-renders it causes.
    template <class T> std::shared_ptr<T> progress()
    {
        // The type is erased and the cast below is unchecked, so each call on one storage must ask
        // for the same T.
        if (!state)
            state = std::make_shared<T>();
        return std::static_pointer_cast<T>(state);
    }
};

// Creates and attaches the recognizer on the first update and returns the same one afterwards. The
// caller then fills the handler; each update replaces it, which is how a gesture comes to run the
// newest action.
template <class Recognizer> GestureStorage<Recognizer>& installGesture(Element& element)
{
    auto& storage = element.storage<GestureStorage<Recognizer>>();
    if (!storage.recognizer) {
        storage.recognizer = Recognizer::create();
        storage.handler = std::make_shared<std::function<void(ui::GestureRecognizer&)>>();
        // Weak, so the recognizer's action does not keep the handler alive. Once the element's
        // storage is gone, late events find nothing and do nothing.
        std::weak_ptr<std::function<void(ui::GestureRecognizer&)>> handler = storage.handler;
        storage.recognizer->addAction([handler](ui::GestureRecognizer& recognizer) {
            // The lock holds the function for the length of the call, and the second test covers
            // the time before the caller has filled it.
            if (auto run = handler.lock(); run && *run)
                (*run)(recognizer);
        });
        element.uiView()->addGestureRecognizer(storage.recognizer);
    }
    // Followed on every update, so a view that becomes disabled later also stops its gestures.
    storage.recognizer->setEnabled(element.environment().get<IsEnabledKey>());
    return storage;
}

class TapNode : public ModifierNode {
public:
    TapNode(AnyView content, int count, std::function<void()> action)
        : ModifierNode(std::move(content))
        , m_count(count)
        , m_action(std::move(action))
    {
    }
    void update(Element& element) const override
    {
        auto& storage = installGesture<ui::TapGestureRecognizer>(element);
        // A count of zero or less is taken as a single tap.
        storage.recognizer->setNumberOfTapsRequired(std::max(1, m_count));
        // The handler copies the action and does not refer to this node, which the next
        // description may replace.
        auto action = m_action;
        *storage.handler = [action](ui::GestureRecognizer& recognizer) {
            // Recognizers report several states; acting on one of them only runs the action once
            // per tap.
            if (recognizer.state() == ui::GestureState::ended && action)
                action();
        };
        ModifierNode::update(element);
    }

private:
    int m_count;
    std::function<void()> m_action;
};

class LongPressNode : public ModifierNode {
public:
    LongPressNode(AnyView content, std::function<void()> action, double minimumDuration)
        : ModifierNode(std::move(content))
        , m_action(std::move(action))
        , m_minimumDuration(minimumDuration)
    {
    }
    void update(Element& element) const override
    {
        auto& storage = installGesture<ui::LongPressGestureRecognizer>(element);
        storage.recognizer->setMinimumPressDuration(m_minimumDuration);
        auto action = m_action;
        *storage.handler = [action](ui::GestureRecognizer& recognizer) {
            // Acts at the start of the recognized press, when the minimum time has passed and the
            // finger is still down. Lifting it later runs nothing.
            if (recognizer.state() == ui::GestureState::began && action)
                action();
        };
        ModifierNode::update(element);
    }

private:
    std::function<void()> m_action;
    double m_minimumDuration;
};

struct DragProgress {
    // Where the finger first came down, in the view's coordinates. It is set when the gesture
    // begins and handed out with every later value.
    gfx::Point start;
    // True from the moment the drag has gone the minimum distance until it ends.
    bool moving { false };
};

class DragNode : public ModifierNode {
public:
    DragNode(AnyView content, DragGesture gesture)
        : ModifierNode(std::move(content))
        , m_gesture(std::move(gesture))
    {
    }
    void update(Element& element) const override
    {
        auto& storage = installGesture<ui::PanGestureRecognizer>(element);
        auto gesture = m_gesture;
        // Every new handler captures the same object, so a drag that causes an update of its own
        // view goes on with its start point and its moving flag.
        auto progress = storage.template progress<DragProgress>();
        *storage.handler = [gesture, progress](ui::GestureRecognizer& recognizer) {
            auto& pan = static_cast<ui::PanGestureRecognizer&>(recognizer);
            auto view = pan.view();
            DragGestureValue value;
            value.location = pan.location(view.get());
            value.translation = pan.translation(view.get());
            value.velocity = pan.velocity(view.get());
            if (pan.state() == ui::GestureState::began) {
                // The recognizer may begin only after some movement, so the start is worked back
                // from it: at (60, 40) with a translation of (10, 0) the finger came down at (50,
                // 40).
                progress->start = { value.location.x - value.translation.x, value.location.y - value.translation.y };
                progress->moving = false;
            }
            value.startLocation = progress->start;
            switch (pan.state()) {
            case ui::GestureState::began:
            case ui::GestureState::changed:
                // The distance is measured in a straight line. With a minimum of 10, a translation
                // of (6, 6) is about 8.5 and stays silent, while (8, 8) is about 11.3 and starts
                // the drag. After that the test is skipped, so moving back towards the start is
                // still reported.
                if (!progress->moving && std::hypot(value.translation.x, value.translation.y) < gesture.minimumDistance)
                    break;
                progress->moving = true;
                if (gesture.onChanged)
                    gesture.onChanged(value);
                break;
            case ui::GestureState::ended:
            case ui::GestureState::cancelled:
                // A cancelled drag is reported like an ended one, so the receiver can finish what
                // onChanged started. A drag that never went far enough reports neither.
                if (progress->moving && gesture.onEnded)
                    gesture.onEnded(value);
                progress->moving = false;
                break;
            default:
                break;
            }
        };
        ModifierNode::update(element);
    }

private:
    DragGesture m_gesture;
};

class MagnificationNode : public ModifierNode {
public:
    MagnificationNode(AnyView content, MagnificationGesture gesture)
        : ModifierNode(std::move(content))
        , m_gesture(std::move(gesture))
    {
    }
    void update(Element& element) const override
    {
        auto& storage = installGesture<ui::PinchGestureRecognizer>(element);
        auto gesture = m_gesture;
        // make_shared value-initialises the bool, so a new gesture starts as not moving.
        auto moving = storage.template progress<bool>();
        *storage.handler = [gesture, moving](ui::GestureRecognizer& recognizer) {
            auto& pinch = static_cast<ui::PinchGestureRecognizer&>(recognizer);
            double scale = pinch.scale();
            switch (pinch.state()) {
            case ui::GestureState::began:
            case ui::GestureState::changed:
                // Counts in both directions from 1. With a minimum of 0.1, a scale of 0.95 is
                // ignored, while 0.85 and 1.15 both start the gesture; after that each change is
                // reported, also close to 1.
                if (!*moving && std::abs(scale - 1) < gesture.minimumScaleDelta)
                    break;
                *moving = true;
                if (gesture.onChanged)
                    gesture.onChanged(scale);
                break;
            case ui::GestureState::ended:
            case ui::GestureState::cancelled:
                // As with drags, the end is told only to a receiver that could have seen a change,
                // and a cancelled pinch counts as ended.
                if (*moving && gesture.onEnded)
                    gesture.onEnded(scale);
                *moving = false;
                break;
            default:
                break;
            }
        };
        ModifierNode::update(element);
    }

private:
    MagnificationGesture m_gesture;
};

// Appearance and changes: run in the next turn of the run loop, never inside the update that caused them.

template <bool runsOnAppear> class AppearanceNode : public ModifierNode {
public:
    AppearanceNode(AnyView content, std::function<void()> action)
        : ModifierNode(std::move(content))
        , m_action(std::move(action))
    {
    }
    // The template argument makes onAppear and onDisappear two different node types. Each answers
    // one of the two calls and ignores the other.
    void didAppear(Element&) const override
    {
        if (runsOnAppear)
            post();
    }
    void didDisappear(Element&) const override
    {
        if (!runsOnAppear)
            post();
    }

private:
    void post() const
    {
        // The run loop is given the function itself and nothing that refers to this node, which
        // may be gone by the time it runs, above all after a disappearance.
        if (m_action)
            pf::RunLoop::main().post(m_action);
    }

    std::function<void()> m_action;
};

struct ChangeStorage {
    // The value from the last update; null until the first one. Shared ownership keeps it alive
    // after the description it came from is dropped.
    std::shared_ptr<const void> value;
};

class ChangeNode : public ModifierNode {
public:
    ChangeNode(AnyView content, std::shared_ptr<const void> value, bool (*equal)(const void*, const void*),
        std::function<void(const void*)> action)
        : ModifierNode(std::move(content))
        , m_value(std::move(value))
        , m_equal(equal)
        , m_action(std::move(action))
    {
    }
    void update(Element& element) const override
    {
        auto& storage = element.storage<ChangeStorage>();
        // The first update has nothing to compare with, so it is no change and onChange stays
        // silent when a view appears.
        bool changed = storage.value && !m_equal(storage.value.get(), m_value.get());
        // Stored at every update, before the action is posted, so the next comparison is with this
        // value and one change is reported once.
        storage.value = m_value;
        if (changed && m_action) {
            // The posted call owns the value and the action, so they live until it runs. Two
            // changes before the run loop's next turn post two calls, each with its own value.
            auto value = m_value;
            auto action = m_action;
            pf::RunLoop::main().post([value, action] { action(value.get()); });
        }
        ModifierNode::update(element);
    }

private:
    std::shared_ptr<const void> m_value;
    bool (*m_equal)(const void*, const void*);
    std::function<void(const void*)> m_action;
};

class AnimationNode : public ModifierNode {
public:
    AnimationNode(AnyView content, Animation animation, std::shared_ptr<const void> value,
        bool (*equal)(const void*, const void*))
        : ModifierNode(std::move(content))
        , m_animation(animation)
        , m_value(std::move(value))
        , m_equal(equal)
    {
    }
    void update(Element& element) const override
    {
        auto& storage = element.storage<ChangeStorage>();
        // As in ChangeNode, the first update only records the value, so a view's arrival is not
        // animated by this modifier.
        bool changed = storage.value && !m_equal(storage.value.get(), m_value.get());
        storage.value = m_value;
        if (!changed) {
            // An update for some other reason passes through as usual; this animation belongs to
            // changes of the watched value only.
            ModifierNode::update(element);
            return;
        }
        // The looks set inside (offsets, opacity, colours) animate now; the layout that follows animates too.
        requestAnimationForCurrentUpdate(m_animation);
        runAnimated(m_animation, [&] { ModifierNode::update(element); });
    }

private:
    Animation m_animation;
    std::shared_ptr<const void> m_value;
    bool (*m_equal)(const void*, const void*);
};

// Masks: the mask's view shapes the content's view and is not among its subviews.

class MaskNode : public ViewNode {
public:
    MaskNode(AnyView content, AnyView mask)
        : m_content(std::move(content))
        , m_mask(std::move(mask))
    {
    }
    void update(Element& element) const override
    {
        // Both views are kept as children in this order, because the code below takes the content
        // at 0 and the mask at 1.
        element.setChildren({ m_content, m_mask }, element.environment(), Element::Groups::keep);
        auto maskView = element.children()[1]->uiView();
        // Done after each setChildren(), which deals with both children alike; left among the
        // subviews, the mask would be drawn over the content.
        maskView->removeFromSuperview();
        // Set only when the view is a different one, so ordinary updates do not install the same
        // mask again.
        if (element.uiView()->maskView() != maskView)
            element.uiView()->setMaskView(maskView);
    }
    gfx::Size sizeThatFits(Element& element, ProposedSize proposal) const override
    {
        // The mask has no say in the size.
        return element.children()[0]->sizeThatFits(proposal);
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        element.children()[0]->place(gfx::Rect({ 0, 0 }, size));
        auto& mask = *element.children()[1];
        // The mask is offered the content's size and centred on it. A smaller mask keeps its size,
        // so the content outside it does not show.
        gfx::Size maskSize = mask.sizeThatFits(ProposedSize::of(size));
        mask.place(gfx::Rect(Alignment::center.place(maskSize, size), maskSize));
    }

private:
    AnyView m_content;
    AnyView m_mask;
};

// The safe area: a view whose edges meet the host's safe area on an ignored edge reaches out to the host's edge.

class IgnoresSafeAreaNode : public ModifierNode {
public:
    IgnoresSafeAreaNode(AnyView content, unsigned edges)
        : ModifierNode(std::move(content))
        , m_edges(edges)
    {
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        gfx::Rect inner({ 0, 0 }, size);
        auto host = element.root().hostView();
        auto& view = *element.uiView();
        auto* hosting = dynamic_cast<HostingView*>(host.get());
        // Without a hosting view or a window there are no insets to reach into, and the content
        // gets the plain box.
        if (hosting && view.window()) {
            EdgeInsets safe = hosting->safeAreaInsets();
            gfx::Rect hostBounds = hosting->bounds();
            // Compared in the host's coordinates, since this view may lie deep inside others with
            // their own origins.
            gfx::Rect frame = view.convertRectTo(view.bounds(), hosting);
            // Half a point of tolerance, so rounding in the layout does not hide an edge that does
            // meet.
            auto meets = [](double a, double b) { return std::abs(a - b) < 0.5; };
            double top = 0, left = 0, bottom = 0, right = 0;
            // An edge is extended only if it was asked for, has an inset, and the view lies right
            // against it. A view further inside stays as it is.
            if ((m_edges & edgeTop) && safe.top > 0 && meets(frame.minY(), hostBounds.minY() + safe.top))
                top = safe.top;
            if ((m_edges & edgeLeading) && safe.leading > 0 && meets(frame.minX(), hostBounds.minX() + safe.leading))
                left = safe.leading;
            if ((m_edges & edgeBottom) && safe.bottom > 0 && meets(frame.maxY(), hostBounds.maxY() - safe.bottom))
                bottom = safe.bottom;
            if ((m_edges & edgeTrailing) && safe.trailing > 0 && meets(frame.maxX(), hostBounds.maxX() - safe.trailing))
                right = safe.trailing;
            // Only the child's rectangle grows; this view's size stays, so its neighbours do not
            // move. In a host 844 high with insets of 47 and 34, a view 763 high at y = 47 gives
            // its child y = -47 and a height of 763 + 47 + 34 = 844.
            inner = gfx::Rect(-left, -top, size.width + left + right, size.height + top + bottom);
        }
        onlyChild(element).place(inner);
    }

private:
    unsigned m_edges;
};

// Transitions: the look out of the tree, given on insertion and animated away, or animated to on removal.

void applyLook(ui::View& view, const Transition& look, gfx::Size size)
{
    // Each edge in moveEdge shifts the view by its full size on that side, on top of the fixed
    // offset: the bottom edge with a height of 200 adds 200 to y.
    double x = look.offset.x, y = look.offset.y;
    if (look.moveEdge & edgeLeading)
        x -= size.width;
    if (look.moveEdge & edgeTrailing)
        x += size.width;
    if (look.moveEdge & edgeTop)
        y -= size.height;
    if (look.moveEdge & edgeBottom)
        y += size.height;
    view.setAlpha(look.opacity);
    // The translation stands beside the scale in the matrix and is not multiplied by it, so a view
    // that also shrinks still moves the whole distance.
    view.setTransform(gfx::AffineTransform { look.scale, 0, 0, look.scale, x, y });
}

struct TransitionStorage {
    bool mounted { false };
    // Noted in update() and used up in placeChildren(): the animation is known only during the
    // update, while the size that moveEdge needs is known only at layout.
    std::optional<Animation> insertion;
};

class TransitionNode : public ModifierNode {
public:
    TransitionNode(AnyView content, Transition transition)
        : ModifierNode(std::move(content))
        , m_transition(std::move(transition))
    {
    }
    void update(Element& element) const override
    {
        auto& storage = element.storage<TransitionStorage>();
        // Only the first update counts as the insertion. A view that arrives outside an animation
        // is simply there, and a later animated update does not play its entrance.
        if (!storage.mounted) {
            storage.mounted = true;
            if (auto* animation = currentAnimation())
                storage.insertion = *animation;
        }
        ModifierNode::update(element);
    }
    void placeChildren(Element& element, gfx::Size size) const override
    {
        ModifierNode::placeChildren(element, size);
        auto& storage = element.storage<TransitionStorage>();
        // The exchange empties the slot, so later layouts do not play the entrance again.
        if (auto animation = std::exchange(storage.insertion, std::nullopt)) {
            auto view = element.uiView();
            // The starting look must be set without animation and before the animated change;
            // otherwise the view would also be animated into its starting place.
            ui::View::performWithoutAnimation([&] { applyLook(*view, m_transition, size); });
            runAnimated(*animation, [&] { applyLook(*view, Transition::identity(), size); });
        }
    }
    // Returns true when it takes over the removal: the view then stays in place until the
    // animation ends. False means there is nothing on screen to animate and no removal has been
    // started.
    bool removeAnimated(Element& element, const Animation& animation) const override
    {
        auto view = element.uiView();
        if (!view || !view->superview())
            return false;
        gfx::Size size = view->bounds().size;
        // Leaving can have a look of its own, so the removal look is asked for and the insertion
        // look is not reused.
        Transition look = m_transition.removalLook();
        view->setUserInteractionEnabled(false); // On its way out it takes no touches.
        // The completion holds the view by a strong reference, so it lives until the animation
        // ends even if its element is gone, and it is taken out however the animation finishes.
        ui::View::animate(
            animation.durationSeconds, animation.delaySeconds, animation.timing, [&] { applyLook(*view, look, size); },
            [view](bool) { view->removeFromSuperview(); });
        return true;
    }

private:
    Transition m_transition;
};

}

// AnyView.

AnyView::AnyView()
    : m_node(emptyNode())
{
}

// A null node becomes the empty node, so m_node can be used without a check, as kind() does.
AnyView::AnyView(std::shared_ptr<const ViewNode> node)
    : m_node(node ? std::move(node) : emptyNode())
{
}

std::type_index AnyView::kind() const
{
    return m_node->kind();
}

// The copy shares the node and differs only in its id; this view is unchanged. A modifier applied
// afterwards wraps the copy in a new AnyView that is not given the id, so put id() last when the
// parent should see it.
AnyView AnyView::id(ViewId id) const
{
    AnyView copy = *this;
    copy.m_id = std::move(id);
    return copy;
}

AnyView AnyView::padding(double length) const
{
    return padding(EdgeInsets::all(length));
}

AnyView AnyView::padding(unsigned edges, double length) const
{
    return padding(EdgeInsets::edges(edges, length));
}

// The other two padding forms end here. As with all modifiers that wrap, order matters: padding
// before a background puts the margin inside the coloured area, padding after it outside.
AnyView AnyView::padding(EdgeInsets insets) const
{
    return AnyView(std::make_shared<PaddingNode>(*this, insets));
}

AnyView AnyView::frame(std::optional<double> width, std::optional<double> height, Alignment alignment) const
{
    return AnyView(std::make_shared<FrameNode>(*this, width, height, alignment));
}

AnyView AnyView::frame(FrameBounds bounds, Alignment alignment) const
{
    return AnyView(std::make_shared<FlexibleFrameNode>(*this, bounds, alignment));
}

AnyView AnyView::fixedSize(unsigned axes) const
{
    return AnyView(std::make_shared<FixedSizeNode>(*this, axes));
}

AnyView AnyView::layoutPriority(double priority) const
{
    return AnyView(std::make_shared<LayoutPriorityNode>(*this, priority));
}

AnyView AnyView::zIndex(double index) const
{
    return AnyView(std::make_shared<ZIndexNode>(*this, index));
}

AnyView AnyView::aspectRatio(std::optional<double> ratio, ContentMode mode) const
{
    return AnyView(std::make_shared<AspectRatioNode>(*this, ratio, mode));
}

// The last argument puts the second view behind the content; overlay() builds the same node with
// false.
AnyView AnyView::background(AnyView view, Alignment alignment) const
{
    return AnyView(std::make_shared<LayeredNode>(*this, std::move(view), alignment, true));
}

AnyView AnyView::background(gfx::Color color) const
{
    return AnyView(std::make_shared<BackgroundColorNode>(*this, color));
}

AnyView AnyView::overlay(AnyView view, Alignment alignment) const
{
    return AnyView(std::make_shared<LayeredNode>(*this, std::move(view), alignment, false));
}

AnyView AnyView::foregroundColor(gfx::Color color) const
{
    // Goes through the environment, so it reaches everything below this view until something
    // nearer to the content sets its own colour. Font, line limit and the other text settings work
    // alike.
    return environment<ForegroundColorKey>(color);
}

AnyView AnyView::font(gfx::Font font) const
{
    return environment<FontKey>(font);
}

AnyView AnyView::lineLimit(std::optional<int> lines) const
{
    return environment<LineLimitKey>(lines);
}

AnyView AnyView::multilineTextAlignment(gfx::TextAlignment alignment) const
{
    return environment<MultilineTextAlignmentKey>(alignment);
}

AnyView AnyView::minimumScaleFactor(double factor) const
{
    // Held between 0.01 and 1, so text is never scaled to nothing or made larger.
    return environment<MinimumScaleFactorKey>(std::clamp(factor, 0.01, 1.0));
}

AnyView AnyView::truncationMode(TruncationMode mode) const
{
    return environment<TruncationModeKey>(mode);
}

AnyView AnyView::cornerRadius(double radius) const
{
    return look(*this, CornerRadiusLook { radius });
}

AnyView AnyView::clipped() const
{
    return look(*this, ClippedLook {});
}

AnyView AnyView::shadow(gfx::Color color, double radius, double x, double y) const
{
    return look(*this, ShadowLook { color, radius, { x, y } });
}

AnyView AnyView::opacity(double opacity) const
{
    return look(*this, OpacityLook { opacity });
}

AnyView AnyView::offset(double x, double y) const
{
    return look(*this, OffsetLook { x, y });
}

AnyView AnyView::rotationEffect(Angle angle) const
{
    return look(*this, RotationLook { angle });
}

AnyView AnyView::scaleEffect(double scale) const
{
    return look(*this, ScaleLook { scale });
}

AnyView AnyView::hidden() const
{
    return look(*this, HiddenLook {});
}

AnyView AnyView::disabled(bool disabled) const
{
    return AnyView(std::make_shared<DisabledNode>(*this, disabled));
}

AnyView AnyView::allowsHitTesting(bool allowed) const
{
    return look(*this, HitTestingLook { allowed });
}

AnyView AnyView::onTapGesture(int count, std::function<void()> action) const
{
    return AnyView(std::make_shared<TapNode>(*this, count, std::move(action)));
}

AnyView AnyView::onLongPressGesture(std::function<void()> action, double minimumDurationSeconds) const
{
    return AnyView(std::make_shared<LongPressNode>(*this, std::move(action), minimumDurationSeconds));
}

AnyView AnyView::gesture(DragGesture gesture) const
{
    return AnyView(std::make_shared<DragNode>(*this, std::move(gesture)));
}

AnyView AnyView::gesture(MagnificationGesture gesture) const
{
    return AnyView(std::make_shared<MagnificationNode>(*this, std::move(gesture)));
}

AnyView AnyView::onAppear(std::function<void()> action) const
{
    return AnyView(std::make_shared<AppearanceNode<true>>(*this, std::move(action)));
}

AnyView AnyView::onDisappear(std::function<void()> action) const
{
    return AnyView(std::make_shared<AppearanceNode<false>>(*this, std::move(action)));
}

// The type behind the void pointers is known only to the caller: value, equal and action must all
// agree on it, as nothing here can check.
AnyView AnyView::onChangeErased(std::shared_ptr<const void> value, bool (*equal)(const void*, const void*),
    std::function<void(const void*)> action) const
{
    return AnyView(std::make_shared<ChangeNode>(*this, std::move(value), equal, std::move(action)));
}

AnyView AnyView::animationErased(
    Animation animation, std::shared_ptr<const void> value, bool (*equal)(const void*, const void*)) const
{
    return AnyView(std::make_shared<AnimationNode>(*this, animation, std::move(value), equal));
}

AnyView AnyView::mask(AnyView mask) const
{
    return AnyView(std::make_shared<MaskNode>(*this, std::move(mask)));
}

AnyView AnyView::clipShape(AnyView shape) const
{
    // The shape gets an opaque colour of its own, so a translucent foreground colour set around it
    // does not weaken the mask.
    return mask(std::move(shape).foregroundColor(gfx::Color::black()));
}

AnyView AnyView::buttonStyle(ButtonStyle style) const
{
    return environment<ButtonStyleKey>(std::move(style));
}

AnyView AnyView::ignoresSafeArea(unsigned edges) const
{
    return AnyView(std::make_shared<IgnoresSafeAreaNode>(*this, edges));
}

AnyView AnyView::transition(Transition transition) const
{
    return AnyView(std::make_shared<TransitionNode>(*this, std::move(transition)));
}

AnyView AnyView::transformEnvironment(std::function<void(EnvironmentValues&)> transform) const
{
    return AnyView(std::make_shared<EnvironmentNode>(*this, std::move(transform)));
}

}
