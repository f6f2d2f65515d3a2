#pragma once
// View: a rectangle of the screen that draws itself, lays out and owns its subviews, and takes touches.

#include "platform/ui/Animation.h"
#include "platform/ui/ContentMode.h"

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {
class GraphicsContext;
}

namespace ui {

class GestureRecognizer;
struct LayerCache;
class LayoutConstraint;
class Window;
struct Touch;

/// How a subview follows its superview's size changes; combine with `|`.
enum AutoresizingMask : unsigned {
    autoresizingNone = 0,
    flexibleLeftMargin = 1 << 0,
    flexibleWidth = 1 << 1,
    flexibleRightMargin = 1 << 2,
    flexibleTopMargin = 1 << 3,
    flexibleHeight = 1 << 4,
    flexibleBottomMargin = 1 << 5,
};

enum class AnimationCurve { easeInOut, easeIn, easeOut, linear };

/// Options of an animation block.
struct AnimationOptions {
    AnimationCurve curve { AnimationCurve::easeInOut };
    /// Accepted for callers; a new animation of a property always starts from its presented value.
    bool beginFromCurrentState { false };
};

/// The layer look of a view: drawn by the window's render pass around the view's own drawing.
struct ViewShadow {
    gfx::Color color { gfx::Color::black() };
    double opacity { 0 };
    double radius { 3 };
    gfx::Point offset { 0, -3 };
    /// The shape that casts the shadow, in the view's bounds space; without one the drawn content casts it.
    std::optional<gfx::BezierPath> path;
    bool operator==(const ViewShadow&) const = default;
};

/// A node of the retained view tree. Geometry is in points: `center` in the superview's space, `bounds` in the
/// view's own. Parents own their children; a child holds its parent weakly. Main thread only.
class View : public std::enable_shared_from_this<View> {
public:
    static std::shared_ptr<View> create(gfx::Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // Geometry.
    /// The bounding box of the transformed bounds in the superview's space. Setting it with a non-identity
    /// transform keeps the transform and fits the bounds size to the new size.
    gfx::Rect frame() const;
    void setFrame(gfx::Rect);
    gfx::Rect bounds() const { return m_bounds; }
    void setBounds(gfx::Rect);
    gfx::Point center() const { return m_center; }
    void setCenter(gfx::Point);
    gfx::AffineTransform transform() const { return m_transform; }
    void setTransform(gfx::AffineTransform);
    unsigned autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(unsigned mask) { m_autoresizingMask = mask; }

    // Look.
    double alpha() const { return m_alpha; }
    void setAlpha(double);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool);
    const std::optional<gfx::Color>& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<gfx::Color>);
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double);
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double);
    gfx::Color borderColor() const { return m_borderColor; }
    void setBorderColor(gfx::Color);
    const ViewShadow& shadow() const { return m_shadow; }
    void setShadow(ViewShadow);
    /// A view whose alpha shapes this one: only where the mask is opaque does the view show. The mask is laid out
    /// in this view's bounds space and is not part of the tree (no touches, no window).
    const std::shared_ptr<View>& maskView() const { return m_maskView; }
    void setMaskView(std::shared_ptr<View>);
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode);
    std::optional<gfx::Color> tintColor() const;
    void setTintColor(std::optional<gfx::Color>);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Tree.
    std::shared_ptr<View> superview() const { return m_superview.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    /// Adds on top of the other subviews; a subview added again moves to the front.
    void addSubview(const std::shared_ptr<View>&);
    void insertSubview(const std::shared_ptr<View>&, size_t index);
    void bringSubviewToFront(const std::shared_ptr<View>&);
    void sendSubviewToBack(const std::shared_ptr<View>&);
    void removeFromSuperview();
    bool isDescendantOf(const View&) const;
    std::shared_ptr<View> viewWithTag(int tag);
    /// The window the view is in, or null while it is detached.
    Window* window() const { return m_window; }

    // Layout. A pass runs after setNeedsLayout(), after a change of the bounds size and when the view first
    /// enters a window; passes are coalesced to one a frame, before drawing.
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    void layoutIfNeeded();
    virtual gfx::Size sizeThatFits(gfx::Size) const;
    void sizeToFit();
    virtual gfx::Size intrinsicContentSize() const;

    // Constraints (see LayoutConstraint.h). A view placed by constraints turns off the translation of its
    // autoresizing mask: its superview's size changes then leave it to its constraints alone.
    bool translatesAutoresizingMaskIntoConstraints() const { return m_translatesAutoresizingMask; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool);
    /// The constraints this view holds: the active ones whose items have it as their nearest common ancestor.
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return m_constraints; }
    /// Holds and activates the constraint here (moving it from another holder).
    void addConstraint(const std::shared_ptr<LayoutConstraint>&);
    void addConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>&);
    /// Deactivates the constraint if this view holds it.
    void removeConstraint(const std::shared_ptr<LayoutConstraint>&);
    void removeConstraints(const std::vector<std::shared_ptr<LayoutConstraint>>&);

    // Drawing. draw() renders into a cached backing store at the window's scale; setNeedsDisplay() discards it.
    void setNeedsDisplay();
    bool needsDisplay() const { return m_needsDisplay; }

    // Touches and hit testing, points in the view's own space.
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    bool isMultipleTouchEnabled() const { return m_multipleTouchEnabled; }
    void setMultipleTouchEnabled(bool enabled) { m_multipleTouchEnabled = enabled; }
    /// The deepest visible, interactive descendant under the point, front to back; null when the point is outside.
    virtual std::shared_ptr<View> hitTest(gfx::Point);
    virtual bool pointInside(gfx::Point) const;
    gfx::Point convertPointTo(gfx::Point, const View* to) const; // Null `to` means the window.
    gfx::Point convertPointFrom(gfx::Point, const View* from) const; // Null `from` means the window.
    gfx::Rect convertRectTo(const gfx::Rect&, const View* to) const;

    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>&);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>&);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return m_gestureRecognizers; }

    /// A control's own tap beats a tap recognizer on one of its ancestors, as on the platform; plain views don't.
    virtual bool takesTapsFromAncestorRecognizers() const { return false; }

    virtual void touchesBegan(const std::vector<Touch>&) { }
    virtual void touchesMoved(const std::vector<Touch>&) { }
    virtual void touchesEnded(const std::vector<Touch>&) { }
    virtual void touchesCancelled(const std::vector<Touch>&) { }

    // First responder.
    virtual bool canBecomeFirstResponder() const { return false; }
    /// Asked before the view is in a window, the request waits and takes effect when it enters one.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;
    virtual void didBecomeFirstResponder() { }
    virtual void didResignFirstResponder() { }
    /// Keyboard input, given to the first responder: typed text, and keys by desktop name ("Left", "Ctrl+V").
    /// True when the view used it.
    virtual bool acceptsTextInput() const { return false; }
    virtual bool handleTextInput(const std::string&) { return false; }
    virtual bool handleKeyInput(std::string_view) { return false; }
    /// Text an input method is composing, shown in place until it is committed as typed text (empty: none).
    virtual bool handleMarkedText(const std::string&) { return false; }
    /// A turn of the mouse wheel over the view, `by` the points its content follows (as a drag by that much would
    /// move it): true when the view took it.
    virtual bool handleWheel(gfx::Point /*by*/) { return false; }

    /// The subtree drawn into a new image at a scale (the window's when 0), with the view's background,
    /// corners, border and clipping, at the view's own bounds.
    gfx::Image renderImage(double scale = 0);

    /// Draws the view and its subtree into the context, whose current space is the superview's (internal to the
    /// render pass; public for the window and image renderers). Rendering reads the presented values.
    void renderInContext(gfx::GraphicsContext&, double scale);
    /// Draws the view and its subtree as a render draws them, into `context` in the view's bounds space, but as
    /// paths and text: onto a printed page, say. No window is asked what it shows, and no view's drawing is kept.
    void renderIntoPage(gfx::GraphicsContext&);

    // Animation blocks. Inside `animations`, changes of frame, bounds, center, transform, alpha, backgroundColor
    // and animatedValue are applied to the model at once and animated from their presented values; other
    // properties (hidden, colours of text and borders) change at once. A new animation of a property replaces the
    // running one, which stops unfinished. `completion` runs once all the block's animations have stopped, finished
    // or not; a block that made none (zero duration, nothing changed) completes before the next layout pass.
    static void animate(
        double duration, const std::function<void()>& animations, std::function<void(bool finished)> completion = {});
    static void animate(double duration, double delay, AnimationOptions, const std::function<void()>& animations,
        std::function<void(bool finished)> completion = {});
    static void animate(double duration, double delay, TimingFunction, const std::function<void()>& animations,
        std::function<void(bool finished)> completion = {});
    /// A spring that comes to rest within the duration; damping ratio 1 does not overshoot.
    static void animateWithSpring(double duration, double delay, double dampingRatio, double initialVelocity,
        const std::function<void()>& animations, std::function<void(bool finished)> completion = {});
    static void performWithoutAnimation(const std::function<void()>&);
    static TimingFunction timingFunction(AnimationCurve);

    // Layer animations, by key path: "position", "bounds", "transform", "opacity", "backgroundColor",
    // "animatedValue", the transform parts "transform.translation.x|y", "transform.scale[.x|.y|.z]",
    // "transform.rotation[.z]" (applied over the transform: scale and rotation inside it, translation outside),
    // and the keys of subclasses (a shape view's "strokeStart", "strokeEnd").
    /// Adds under a key, replacing (and stopping unfinished) the animation held under it; an empty key never
    /// replaces. The animation starts `beginTime` seconds from now on the window clock.
    void addAnimation(std::shared_ptr<Animation>, std::string key = {});
    void removeAnimation(std::string_view key);
    void removeAllAnimations();
    std::shared_ptr<Animation> animation(std::string_view key) const;
    std::vector<std::string> animationKeys() const;
    bool hasAnimations() const { return !m_animations.empty(); }
    /// Whether an animation has yet to end at `now` (one held by its fill mode after its end does not count).
    bool hasRunningAnimations(double now) const;

    /// A slot for the animator the program's toolkit keeps with each view, made on its first use there.
    const std::shared_ptr<void>& animator() const { return m_animator; }
    void setAnimator(std::shared_ptr<void> animator) { m_animator = std::move(animator); }

    /// The value shown now for a key path: an animation's while one runs, else the model's.
    std::optional<AnimationValue> presentedValue(std::string_view keyPath) const;
    double presentedNumber(std::string_view keyPath, double fallback) const;
    double presentedAlpha() const;
    gfx::Point presentedCenter() const;
    gfx::Rect presentedBounds() const;
    /// The presented transform with the animated transform parts applied.
    gfx::AffineTransform presentedTransform() const;
    std::optional<gfx::Color> presentedBackgroundColor() const;
    gfx::Rect presentedFrame() const;

    /// A number of the view's own that animates like any property; `displayAnimatedValue` gets the presented
    /// value every frame while it animates, or once when set outside an animation.
    double animatedValue() const { return m_animatedValue; }
    void setAnimatedValue(double);

protected:
    /// What a render draws into: a window's surface (or a picture of the view), where the window's repaint, its
    /// occluders and layers decide what is drawn and each view's own drawing is kept in its backing store; or a page,
    /// where every view draws straight into the context.
    enum class RenderTarget { window, page };

    explicit View(gfx::Rect frame);

    virtual void layoutSubviews() { }
    /// Draws the view's own content in its bounds' space. Override `drawsContent()` to return true too.
    virtual void draw(gfx::GraphicsContext&, gfx::Rect dirty);
    virtual bool drawsContent() const { return false; }
    virtual void didMoveToWindow() { }
    virtual void didMoveToSuperview() { }
    virtual void didAddSubview(View&) { }
    virtual void willRemoveSubview(View&) { }
    virtual void tintColorDidChange() { }
    /// Called after the bounds size changed, before the layout pass it triggers.
    virtual void boundsSizeDidChange(gfx::Size) { }

    /// The model value of an animatable key path; subclasses add their own keys and call the base for the rest.
    virtual std::optional<AnimationValue> modelValue(std::string_view keyPath) const;
    /// Setters of animatable properties call this before changing the model, so an open animation block animates.
    void willChangeAnimatableValue(std::string_view keyPath);
    virtual void displayAnimatedValue(double) { }
    /// Draws content that follows presented values, every frame, above the cached drawing and below subviews.
    virtual void drawPresentation(gfx::GraphicsContext&) { }
    /// Draws the subviews, back to front, in the view's bounds space.
    virtual void renderSubviews(gfx::GraphicsContext&, double scale, RenderTarget);

    // What a change repaints. The window repaints only the area that changed, so views say where they draw.
    /// The area, in bounds space, the view's own drawing (background, content, presentation, border) may cover;
    /// a view whose drawing reaches past its bounds widens it. The presented bounds with a small margin by default.
    virtual gfx::Rect drawingExtent() const;
    /// False for a view that draws its subviews elsewhere than their frames (copies of them, say): any change in its
    /// subtree then repaints the whole window.
    virtual bool rendersSubviewsInPlace() const { return true; }
    /// How far, in points, what lies behind the view reaches into its drawing (a blur of its backdrop); negative when
    /// its drawing does not depend on what lies behind.
    virtual double backdropReach() const { return -1; }
    /// True for a view whose content is a picture replaced many times a second (a video layer): its area is
    /// recomposited, and nothing else asked to draw, when the picture changes.
    virtual bool isVideoLayer() const { return false; }
    /// True when the view's own drawing covers its bounds with opaque pixels (a picture of its size): its background
    /// is not filled, and what lies under it is not drawn where it covers.
    virtual bool coversBoundsOpaquely() const { return false; }
    /// The view's content changed without its draw() being needed (a new video picture): its area is recomposited.
    void setNeedsRecomposite();
    /// True when the view's own presentation strokes lines. A repaint that touches such a view redraws all of it:
    /// the rasteriser places the edges of a stroke cut by a clip a little differently, so it is never cut.
    virtual bool drawsStrokes() const { return false; }
    /// True for a view whose bounds origin scrolls its subviews under its fixed frame and that draws nothing of its
    /// own but its background (a scroll view): when only that origin moved, by whole pixels, the window moves the
    /// pixels it showed and draws only what comes into view.
    virtual bool scrollsContent() const { return false; }

private:
    friend class Window;
    friend class AnimationEngine;
    void stepAnimations(double now, std::vector<std::function<void()>>& stops);
    void refreshPresentation(double now);
    gfx::AffineTransform presentedTransformToSuperview() const;
    /// Where the view and its subtree can paint, in bounds space; none when that cannot be told.
    std::optional<gfx::Rect> paintedExtent() const;
    /// The same from where each subview's subtree can paint, in that subview's bounds space.
    std::optional<gfx::Rect> paintedExtentOver(
        const std::function<std::optional<gfx::Rect>(const View&)>& subviewExtent) const;
    void setWindowRecursively(Window*);
    void resizeSubviews(gfx::Size oldSize);
    /// Lays out the views that need it, top-down; a subtree where none does is not walked.
    void layoutTree();
    /// Notes on the view and its ancestors that a layout pass has work in or under them.
    void noteLayoutBelow();
    /// Notes on every ancestor that something under it changed since the last damage scan.
    void noteDamageAbove();
    /// The transform from this view's bounds space into its superview's space.
    gfx::AffineTransform transformToSuperview() const;
    gfx::AffineTransform transformToWindow() const;
    /// What changed about a view: where or how strongly it shows (its place, turn, alpha, hidden), or how it looks.
    /// A view cached as a layer keeps its pixels through changes of place.
    enum class Change { place, look };
    /// The view looks different: its old and new areas are repainted, and a frame is asked for.
    void markNeedsFrame(Change = Change::look);
    /// renderInContext's walk, for either target.
    void render(gfx::GraphicsContext&, double scale, RenderTarget);
    /// Draws what a layer holds: mask, background, content, presentation, subviews and border, in bounds space.
    void renderBody(gfx::GraphicsContext&, double scale, RenderTarget = RenderTarget::window);
    /// A shadow cast by `shadow().path` alone, drawn in bounds space.
    void drawPathShadow(gfx::GraphicsContext&);
    void tintColorChangedRecursively();
    void detachChild(View&);

    gfx::Point m_center;
    gfx::Rect m_bounds;
    gfx::AffineTransform m_transform;
    unsigned m_autoresizingMask { autoresizingNone };

    double m_alpha { 1 };
    bool m_hidden { false };
    std::optional<gfx::Color> m_backgroundColor;
    bool m_clipsToBounds { false };
    double m_cornerRadius { 0 };
    double m_borderWidth { 0 };
    gfx::Color m_borderColor { gfx::Color::black() };
    ViewShadow m_shadow;
    std::shared_ptr<View> m_maskView;
    View* m_maskOwner { nullptr }; // Set while this view is another's mask; that view holds it.
    ContentMode m_contentMode { ContentMode::scaleToFill };
    std::optional<gfx::Color> m_tintColor;
    int m_tag { 0 };

    bool m_translatesAutoresizingMask { true };
    std::vector<std::shared_ptr<LayoutConstraint>> m_constraints;

    std::weak_ptr<View> m_superview;
    std::vector<std::shared_ptr<View>> m_subviews;
    Window* m_window { nullptr }; // Set while attached; the window outlives its attached views' attachment.

    bool m_needsLayout { true };
    // The view or a view under it needs layout; set on every ancestor of such a view (a pass may leave it set on
    // one where nothing is left to do, never the other way).
    bool m_subtreeNeedsLayout { true };
    bool m_needsDisplay { true };
    // Since the last render the view's look or place changed (and its look, for a layer's own pixels); and the window
    // area its subtree painted then.
    bool m_damaged { true };
    bool m_lookDamaged { true };
    bool m_recompositeOnly { false }; // The only change since the last render: a new picture in the same place.
    // The view or one under it changed (or joined or left it) since the last damage scan; set on every ancestor of
    // such a view. A scan passes by a subtree without it, taking what it found there the last time.
    bool m_subtreeDamaged { true };
    // What the last scan found of the subtree: the clip it was given; whether it left the window more than where it
    // painted (an opaque cover, a reach, a backdrop, a layer); and where the subtree can draw in the view's bounds
    // space, when that is known (not through a shadow, a backdrop or views drawn elsewhere).
    std::optional<gfx::Rect> m_scannedClip;
    bool m_scanEffects { true };
    std::optional<gfx::Rect> m_subtreeExtent;
    // Whether the subtree can be moved with a scroll as a whole, by moving what the scan noted of it (no layer,
    // mask, backdrop, scrolling view or view drawn elsewhere in it), and what it left the window beside its pixels
    // at the last scan that walked it (opaque covers and reaches, in window points), to be left again where it went.
    bool m_scanMovable { false };
    struct ScanOccluder {
        View* view;
        gfx::Rect area;
        gfx::AffineTransform toWindow;
    };
    std::vector<ScanOccluder> m_scanOccluders;
    std::vector<std::pair<gfx::Rect, gfx::Rect>> m_scanReaches; // What reaches the effect, and what it paints.
    // Moved with a scroll as a whole since the scan last walked its subviews: what was noted of them (and of
    // theirs) in window points lies this far from where they are now, applied to them as a scan or render reaches
    // them (see settleScanShift).
    gfx::Point m_scanShift;
    /// Moves what the scan noted of the subviews by the shift not applied to them yet, and hands it on to theirs.
    void settleScanShift();
    /// The shift not applied yet to what the scan noted of this view: its ancestors'.
    gfx::Point scanShiftAbove() const;
    // The view's subtree rasterised once and composited frame after frame, when the window makes it a layer.
    std::unique_ptr<LayerCache> m_layer;
    std::optional<gfx::Rect> m_paintedExtent;
    // What the last damage scan saw of the view: where it lay in the window when placed by translation, its alpha and
    // its bounds origin; for a view that scrolls its content, its bounds origin, the window area it shows and its
    // background.
    std::optional<gfx::Point> m_scannedPlace;
    double m_scannedAlpha { 1 };
    gfx::Point m_scannedOrigin;
    struct ScannedScroll {
        gfx::Point origin;
        gfx::Rect area;
        std::optional<gfx::Color> background;
    };
    std::optional<ScannedScroll> m_scannedScroll;
    bool m_laidOut { false }; // A layout pass ran on the view since the last damage scan.
    std::optional<gfx::Rect> m_detachedInside; // Where views that left this scrolling view's content painted.
    std::optional<gfx::Image> m_backingStore;
    double m_backingScale { 0 };
    gfx::Size m_backingSize; // The bounds' size the store was drawn at.

    bool m_userInteractionEnabled { true };
    bool m_multipleTouchEnabled { false };
    bool m_wantsFirstResponder { false };
    std::vector<std::shared_ptr<GestureRecognizer>> m_gestureRecognizers;
    // Counts every change to any view's subviews or recognizers (main thread), so a window knows its list of the
    // tree's recognizers still stands.
    static inline std::uint64_t s_treeChanges = 0;

    struct RunningAnimation {
        std::string key;
        std::shared_ptr<Animation> animation;
        double start { 0 };
        bool stopped { false };
    };
    std::vector<RunningAnimation> m_animations;
    PresentedValues m_presented;
    bool m_inAnimationEngine { false };
    bool m_presentingAnimatedValue { false };
    double m_animatedValue { 0 };
    int m_nextAnimationKey { 0 };
    std::shared_ptr<void> m_animator;
};

}
