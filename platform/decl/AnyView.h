#pragma once
// AnyView: a view described as a value, and the modifiers that wrap one description in another.

#include "platform/decl/Animation.h"
#include "platform/decl/Binding.h"
#include "platform/decl/Layout.h"
#include "platform/decl/Transition.h"
#include "platform/decl/ViewId.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace decl {

class AnyView;
class Context;
class EnvironmentValues;
class ViewNode;
struct ButtonStyleConfiguration;
struct DragGestureValue;
struct DropDelegate;
enum class TruncationMode;
enum class SubmitLabel;
enum class KeyboardType;

/// A type is a component when it describes its content in `AnyView body(Context&) const`; its state lives with the
/// element it is mounted as, so the value itself may be copied and rebuilt freely.
template <class C>
concept Component = requires(const C& component, Context& context)
{
    {
        component.body(context)
        } -> std::convertible_to<AnyView>;
};

template <class C> std::shared_ptr<const ViewNode> makeComponentNode(C component);

/// What a drag has done so far, in the dragged view's space.
struct DragGestureValue {
    gfx::Point startLocation;
    gfx::Point location;
    gfx::Point translation;
    gfx::Point velocity;
};

/// A drag gesture: `onChanged` while the finger moves, once it has gone `minimumDistance` points, and `onEnded`
/// when it lifts after that.
struct DragGesture {
    std::function<void(const DragGestureValue&)> onChanged;
    std::function<void(const DragGestureValue&)> onEnded;
    double minimumDistance { 10 };
};

/// A pinch: `onChanged` with the fingers' distance over their distance at the start, once it has changed by
/// `minimumScaleDelta`, and `onEnded` with the last scale when a finger lifts.
struct MagnificationGesture {
    std::function<void(double scale)> onChanged;
    std::function<void(double scale)> onEnded;
    double minimumScaleDelta { 0.01 };
};

/// An immutable description of a view: a node (what kind of view, with which properties and children) and the
/// view's explicit identity among its siblings, if any. Modifiers return a new description wrapping this one.
/// Descriptions are cheap to copy; they are turned into ui views by a hosting view or an image renderer, which keep
/// those views for as long as the description keeps its kind and identity at its place. Main thread only.
class AnyView {
public:
    /// The empty view: takes no room and draws nothing.
    AnyView();
    explicit AnyView(std::shared_ptr<const ViewNode> node);
    template <Component C>
    AnyView(C component)
        : AnyView(makeComponentNode(std::move(component)))
    {
    }

    const std::shared_ptr<const ViewNode>& node() const { return m_node; }
    const std::optional<ViewId>& explicitId() const { return m_id; }
    /// The kind of the node: views of one kind at one place keep their ui view.
    std::type_index kind() const;

    // Identity.
    AnyView id(ViewId) const;

    // Layout.
    AnyView padding(double length = defaultPadding) const;
    AnyView padding(unsigned edges, double length) const;
    AnyView padding(EdgeInsets) const;
    /// A fixed size on the axes given; the other axis follows the child. The child is placed by the alignment.
    AnyView frame(std::optional<double> width, std::optional<double> height, Alignment = Alignment::center) const;
    AnyView frame(FrameBounds, Alignment = Alignment::center) const;
    /// Proposes nothing (the ideal size) on the axes given.
    AnyView fixedSize(unsigned axes = axisBoth) const;
    AnyView layoutPriority(double) const;
    /// Draws the view in front of its siblings of lower index (and takes touches before them).
    AnyView zIndex(double) const;
    /// Sizes the child to the ratio (width over height; none: the child's ideal ratio) within or over the proposal.
    AnyView aspectRatio(std::optional<double> ratio, ContentMode = ContentMode::fit) const;
    AnyView scaledToFit() const { return aspectRatio(std::nullopt, ContentMode::fit); }
    AnyView scaledToFill() const { return aspectRatio(std::nullopt, ContentMode::fill); }
    /// Another view behind or in front, proposed this view's size and placed by the alignment.
    AnyView background(AnyView, Alignment = Alignment::center) const;
    AnyView background(gfx::Color) const;
    AnyView overlay(AnyView, Alignment = Alignment::center) const;

    // Look.
    AnyView foregroundColor(gfx::Color) const;
    AnyView font(gfx::Font) const;
    AnyView lineLimit(std::optional<int>) const;
    AnyView multilineTextAlignment(gfx::TextAlignment) const;
    AnyView minimumScaleFactor(double) const;
    AnyView truncationMode(enum TruncationMode) const;
    AnyView cornerRadius(double) const;
    AnyView clipped() const;
    /// Shows the view only where the mask, laid out in the view's size, is opaque.
    AnyView mask(AnyView) const;
    /// Shows the view only inside the shape, laid out in the view's size.
    AnyView clipShape(AnyView shape) const;
    AnyView shadow(gfx::Color color, double radius, double x = 0, double y = 0) const;
    AnyView opacity(double) const;
    AnyView offset(double x, double y) const;
    AnyView rotationEffect(Angle) const;
    AnyView scaleEffect(double) const;
    AnyView hidden() const;
    AnyView disabled(bool) const;
    AnyView allowsHitTesting(bool) const;

    // Gestures and events.
    AnyView onTapGesture(std::function<void()> action) const { return onTapGesture(1, std::move(action)); }
    AnyView onTapGesture(int count, std::function<void()> action) const;
    AnyView onLongPressGesture(std::function<void()> action, double minimumDurationSeconds = 0.5) const;
    /// Gestures on one view, and on views inside each other, recognise at the same time.
    AnyView gesture(DragGesture) const;
    AnyView gesture(MagnificationGesture) const;
    /// A long press (half a second) starts a drag of the text `payload` gives (see DragDrop.h).
    AnyView onDrag(std::function<std::string()> payload) const;
    /// Makes the view a drop target for dragged text (see DragDrop.h).
    AnyView onDrop(DropDelegate) const;
    /// Runs when Return is pressed in a text field inside.
    AnyView onSubmit(std::function<void()>) const;
    /// Binds the keyboard focus of the text fields inside to a focus state (see Focus.h).
    AnyView focused(Binding<bool> isFocused) const;
    /// Labels the return key of the text fields inside.
    AnyView submitLabel(SubmitLabel) const;
    /// The keyboard of the text fields inside.
    AnyView keyboardType(KeyboardType) const;

    // Rows of a list (see List.h); outside a list they change nothing.
    /// The room the row this view is in leaves round its content; none: the list's default.
    AnyView listRowInsets(std::optional<EdgeInsets>) const;
    /// What the row this view is in is drawn on.
    AnyView listRowBackground(gfx::Color) const;
    /// Whether the row this view is in draws its separator under it (the list's choice: between rows of a section).
    AnyView listRowSeparator(bool shown) const;
    /// Runs each time the view appears in a window (once per appearance), in the next turn of the run loop.
    AnyView onAppear(std::function<void()>) const;
    /// Runs when a view that appeared leaves its window or the tree, in the next turn of the run loop.
    AnyView onDisappear(std::function<void()>) const;
    /// Runs with the new value after an update in which `value` differs from the one of the update before.
    template <class T> AnyView onChange(const T& value, std::function<void(const T&)> action) const
    {
        auto stored = std::make_shared<const T>(value);
        return onChangeErased(
            stored, [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); },
            [action](const void* v) { action(*static_cast<const T*>(v)); });
    }
    /// Animates the changes of an update in which `value` differs from the one of the update before.
    template <class T> AnyView animation(Animation animation, const T& value) const
    {
        auto stored = std::make_shared<const T>(value);
        return animationErased(animation, stored,
            [](const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); });
    }

    /// How the view comes in and goes out in an animated update.
    AnyView transition(Transition) const;

    /// Draws the buttons inside with the style (see Button.h).
    AnyView buttonStyle(std::function<AnyView(const ButtonStyleConfiguration&)>) const;
    /// Lets the view reach under the safe area on the given edges, where its own edges meet it.
    AnyView ignoresSafeArea(unsigned edges = edgesAll) const;

    // Presentation. While the binding is true the content is presented over the screen hosting this view, in a
    // sheet (a card) or a cover (the whole window); the content's dismiss action sets the binding false.
    AnyView sheet(Binding<bool> isPresented, std::function<AnyView()> content) const;
    AnyView fullScreenCover(Binding<bool> isPresented, std::function<AnyView()> content) const;

    /// Binds the position of the scroll view this modifies (see ScrollView.h).
    AnyView scrollPosition(Binding<std::optional<ViewId>>) const;

    // Preferences and coordinate spaces (see Preferences.h, which defines the templates).
    template <class Key> AnyView preference(typename Key::Value) const;
    template <class Key> AnyView onPreferenceChange(std::function<void(const typename Key::Value&)>) const;
    /// Marks the view as a named coordinate space for the geometry readers inside it.
    AnyView coordinateSpace(std::string name) const;

    // Navigation (inside a NavigationStack; elsewhere they do nothing).
    /// While the binding is true the destination is pushed on the enclosing stack; going back sets it false.
    AnyView navigationDestination(Binding<bool> isPresented, std::function<AnyView()> destination) const;
    /// The title the stack's bar shows while this view's level is on top.
    AnyView navigationTitle(std::string) const;
    AnyView navigationBarHidden(bool) const;
    AnyView navigationBarBackButtonHidden(bool) const;

    // Environment.
    AnyView transformEnvironment(std::function<void(EnvironmentValues&)>) const;
    template <class Key> AnyView environment(typename Key::Value value) const;
    template <class T> AnyView environmentObject(std::shared_ptr<T> object) const;

private:
    AnyView onChangeErased(std::shared_ptr<const void> value, bool (*equal)(const void*, const void*),
        std::function<void(const void*)> action) const;
    AnyView animationErased(
        Animation, std::shared_ptr<const void> value, bool (*equal)(const void*, const void*)) const;

    std::shared_ptr<const ViewNode> m_node;
    std::optional<ViewId> m_id;
};

/// The empty view.
inline AnyView EmptyView()
{
    return AnyView();
}

}

#include "platform/decl/Environment.h"

namespace decl {

template <class Key> AnyView AnyView::environment(typename Key::Value value) const
{
    return transformEnvironment([value](EnvironmentValues& environment) { environment.set<Key>(value); });
}

template <class T> AnyView AnyView::environmentObject(std::shared_ptr<T> object) const
{
    return transformEnvironment([object](EnvironmentValues& environment) { environment.setObject<T>(object); });
}

}
