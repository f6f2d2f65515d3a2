#pragma once
// Window: the root of a view tree, with the screen's scale and safe area, the layout pass, rendering and touches.

#include "platform/graphics/EdgeInsets.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace ui {

class ViewController;

/// Hosts (the desktop window, the headless host) feed it touches and time and show what it renders.
/// Main thread only.
class Window : public View {
public:
    static std::shared_ptr<Window> create(gfx::Size screenSize, double scale, gfx::EdgeInsets safeAreaInsets = {});
    ~Window() override;

    double scale() const { return m_scale; }
    void setScale(double);
    /// A number no other window made by this process has had, nor will have: a window told apart from one made later
    /// at the same address.
    std::uint64_t serial() const { return m_serial; }
    gfx::EdgeInsets safeAreaInsets() const { return m_safeAreaInsets; }
    void setSafeAreaInsets(gfx::EdgeInsets);

    /// The root controller: its view becomes the root view, and it is told it appears. The window keeps it.
    const std::shared_ptr<ViewController>& rootViewController() const { return m_rootViewController; }
    void setRootViewController(std::shared_ptr<ViewController>);

    /// The root content; it fills the window and follows its size.
    std::shared_ptr<View> rootView() const { return m_rootView; }
    void setRootView(const std::shared_ptr<View>&);

    /// True when something changed since the last render or something animates: the host should draw a frame.
    bool needsFrame() const;
    /// Asks for a frame that draws the whole window afresh (after the host lost what it showed, say).
    void setNeedsFrame();

    /// Runs the pending layout passes, top-down.
    void layoutPass();
    /// Lays out, then brings the window's image at its scale up to date and returns it: what changed since the last
    /// render is repainted over it, or the whole tree drawn afresh when much, or an unknown part, changed. Images
    /// returned before never change.
    gfx::Image render();
    /// Renders draw into `canvas` from now on, while it has the window's pixel size and scale and nobody else
    /// holds it (a host's own memory, the display's shared image), the first of them whole; otherwise into an image
    /// of the window's own. Whoever hands it in keeps its memory until it is replaced; a null image ends it.
    void setCanvas(gfx::Image canvas);
    /// Whether renders repaint only what changed (on by default); off, every render draws the whole tree.
    bool tracksDamage() const { return m_tracksDamage; }
    void setTracksDamage(bool);
    /// Layers' shadows not cast yet are left out of renders from now on, until `castHeldBackShadows`: a launch
    /// shows its first picture without waiting for the blur of a large shadow.
    void holdBackShadows();
    /// Casts the shadows held back since `holdBackShadows` with the next render, as they would have been cast, and
    /// casts each new one at once again.
    void castHeldBackShadows();
    /// The area, in points, the last render repainted: the whole window after a full redraw, null when nothing had
    /// changed.
    gfx::Rect lastRepaintedArea() const { return m_lastRepainted; }
    /// The same as the parts the last render repainted one by one (a scroll's, beside each other), none when
    /// nothing had changed: their union is the repainted area.
    const std::vector<gfx::Rect>& lastRepaintedParts() const { return m_lastRepaintedParts; }
    /// The area, in points, whose pixels the last render moved rather than drew (a scroll view's, scrolled), null
    /// when it moved none: what a host shows anew is this and the repainted area.
    gfx::Rect lastMovedArea() const { return m_lastMoved; }
    /// How many views the last render's damage scan walked into rather than passed by (those unchanged, out of view,
    /// or moved with a scroll as a whole): for tests and counters.
    size_t lastScanVisits() const { return m_scanVisits; }
    /// Draws what lies behind `view`, everything drawn before it, within `area` (window points) into a new image of
    /// that area at a scale (for backdrops).
    gfx::Image renderBackdrop(const View&, double scale, const gfx::Rect& area);
    bool isRenderingBackdrop() const { return m_backdropStop != nullptr; }
    /// Whether the context's own pixels within `area` (window points) hold, at this point of the render, just what
    /// lies behind `reader`, the view being drawn, as `renderBackdrop` would draw it: the context is the window's own
    /// pass and repaints all of the area, with no picture left to a plane of its own, and the window's background
    /// is left out there only under a view drawn before the reader. A backdrop can then be read there.
    bool holdsBackdropInPlace(const gfx::GraphicsContext&, const gfx::Rect& area, const View& reader) const;
    /// True once the render pass reached the view a backdrop is drawn for: the rest of the pass is skipped.
    bool backdropReached(const View& view);
    /// Called by a backdrop about to read the context's pixels in place: where the context is the window's whole
    /// pass and `reader` covers most of the window, the window keeps what lies behind it (the window's pixels as
    /// they are now, everything drawn before it) for the next frames. While only what lies behind changes, and in
    /// a known area, those frames repaint that area into the kept scene, lay the scene on the window and draw only
    /// the reader and what follows it, instead of drawing the whole scene again.
    void keepSceneBehind(gfx::GraphicsContext&, const View& reader);
    /// In the pass over the kept scene, the scene when it is left to `reader` to lay: the reader covers the window
    /// and nothing is drawn before it there, so before it draws anything it must either read the scene where it is
    /// kept and write what it shows over all of the window's pixels, or lay the scene with `layKeptScene`. Null
    /// otherwise.
    const gfx::Image* takeKeptScene(const gfx::GraphicsContext&, const View& reader);
    /// Lays the scene taken with `takeKeptScene` on the window's pixels; a scene kept reduced cannot be laid, and
    /// the window draws that frame whole instead.
    void layKeptScene(gfx::GraphicsContext&);
    /// Whether a live picture (a video layer) drawn before `reader` lies within `area` (window points).
    bool livePictureBehind(const View& reader, const gfx::Rect& area) const;
    /// Called by a backdrop that drew what lies behind `reader` afresh at a reduced scale, from `origin` (window
    /// points, on the drawing's pixel grid): in the window's pass, where `reader` covers most of the window, the
    /// window keeps that drawing as the scene behind it, and later frames draw what changed behind into it at its
    /// scale (see `keepSceneBehind`). The drawing is then the window's.
    void keepReducedSceneBehind(const gfx::GraphicsContext&, const View& reader, gfx::Image drawing, gfx::Point origin);
    /// Whether a pass over a scene kept behind `reader` leaves laying it to the reader: one over the whole window
    /// that nothing is drawn under, and that draws nothing of its own before its backdrop. Only such a reader can
    /// have its scene kept reduced.
    bool leavesSceneTo(const View& reader) const;
    /// Where the kept scene begins (window points) when it is kept reduced; none when it is kept at the window's scale.
    std::optional<gfx::Point> keptReducedOrigin() const { return m_keptReducedOrigin; }
    /// The kept scene's version: it changes with every change to the scene's pixels, so that a reader may keep what
    /// it made from them.
    std::uint64_t keptSceneVersion() const { return m_sceneVersion; }
    /// Where (window points, out to whole pixels) the kept scene's pixels changed since `version`: nothing when they
    /// did not; none when that is not known (an older version, or a scene kept anew or given up).
    std::optional<std::vector<gfx::Rect>> keptSceneChangesSince(std::uint64_t version) const;
    /// The view drawn right after `reader` when it is a plain view that fills just the reader's bounds with a colour
    /// and draws nothing else, placed as the reader is, the reader drawing nothing after its own presentation: a dim
    /// the reader may write with what it shows. Null otherwise.
    const View* dimOver(const View& reader) const;
    /// `view` is drawn already into the context's pixels, in the window's pass (a dim written with the blur under it):
    /// the pass leaves it out.
    void leaveOut(const gfx::GraphicsContext&, const View&);

    /// Seconds on the window's clock; hosts and tests move it, and timed gestures read it.
    double currentTime() const { return m_currentTime; }
    /// Moves the clock and runs what falls due (timed gesture states, display links, animations and their
    /// completions); called once a frame by the host, and before it delivers input, so animations started by an
    /// event begin at the event's time.
    void tick(double now);

    // Touches, in window points. A touch goes to the view hit at touch-down and to the recognizers of that view
    // and its ancestors.
    void touchDown(int identifier, gfx::Point);
    void touchMove(int identifier, gfx::Point);
    void touchUp(int identifier, gfx::Point);
    void touchCancel(int identifier);
    /// A touch-down and touch-up at one point, for tests and scripted input.
    void tap(gfx::Point);
    /// A turn of the mouse wheel with the pointer at a point: the innermost view there that takes it (see
    /// `View::handleWheel`) moves its content by `by` points. False when none took it.
    bool scrollWheel(gfx::Point, gfx::Point by);
    /// A turn of the wheel as a pinch, where the view under the point pinches: the nearest pinch recognizer at or
    /// above the view hit gets two fingers either side of the point that end `scale` times as far apart (above 1
    /// spreads them), began to ended in one turn. False where the nearest view taking gestures there drags instead
    /// (a pan, as a dial or a slider has) or nothing pinches.
    bool pinchWheel(gfx::Point, double scale);

    std::shared_ptr<View> firstResponder() const { return m_firstResponder.lock(); }
    /// Keyboard input for the first responder; false when there is none or it did not use the input.
    bool textInput(const std::string&);
    bool keyInput(std::string_view keyName);
    bool markedTextInput(const std::string&);
    /// Whether typing now goes to a view (so keys should not act as buttons).
    bool isTextInputActive() const;

protected:
    Window(gfx::Size screenSize, double scale, gfx::EdgeInsets safeAreaInsets);
    void layoutSubviews() override;

private:
    friend class View;
    friend class GestureRecognizer;
    void viewWillDetach(View&);
    void scheduleFrame()
    {
        m_needsFrame = true;
        m_changedSinceScan = true;
    }
    /// True while a repaint of part of the window draws into `context` and the view's painted area lies outside it,
    /// or while the window's pass draws into it and the view is drawn there already.
    bool isOutsideRepaint(const View&, const gfx::GraphicsContext&) const;
    /// While the window repaints an area an opaque picture covers in whole or in part: views drawn before the
    /// picture that paint only under it are hidden by it; the others, and its ancestors, draw what lies under it only
    /// outside it (`part`), or not at all where the picture covers all of the repaint they meet (`whole`); what
    /// ancestors draw over their subviews is drawn as usual.
    enum class Occlusion { none, part, whole };
    bool isHiddenByOccluder(const View&, const gfx::GraphicsContext&);
    Occlusion occlusionOf(const View&, const gfx::GraphicsContext&) const;
    /// Clips to the repaint less the picture's area; false (and no clip) where the drawing is not placed by
    /// translation alone, so the clip would not fall on whole pixels.
    bool clipOutOccluder(gfx::GraphicsContext&) const;
    /// Draws the view from its layer cache when it is a layer this frame; false when it is drawn as usual.
    bool compositeLayer(View&, gfx::GraphicsContext&, double scale);
    /// Rasterises what changed in the view's layer, and its shadow when that changed (with `shadowOnly`, casts
    /// only the shadow, from the pixels as they are); returns the window area whose look changed beyond the damage
    /// already known (a shadow cast anew).
    std::optional<gfx::Rect> updateLayer(View&, bool shadowOnly = false);
    struct DamageScan;
    /// Measures where `view` and its subtree paint now, records it, and adds what changed to the scan's damage.
    std::optional<gfx::Rect> scanDamage(View&, const gfx::AffineTransform& parentToWindow,
        const std::optional<gfx::Rect>& clip, bool ancestorDamaged, bool displaced, DamageScan&);
    /// The window area a picture of the view's pixel size covers.
    gfx::Rect pictureArea(const View&, const gfx::AffineTransform& toWindow) const;
    /// An opaque picture placed by translation in no layer, with the window area it covers and where it lies.
    struct Occluder {
        View* view;
        gfx::Rect area;
        gfx::AffineTransform toWindow;
    };
    /// The live picture as a plane of its own. While the only changes over a video layer's opaque picture are new
    /// pictures, or changes within its area, everything drawn over it is kept in an image of that area (the
    /// overlay) and each new picture is copied in and the overlay laid over it where it holds anything, instead of
    /// drawing the views over the picture again. False (and nothing drawn) when the frame does not allow it.
    struct PicturePlane;
    bool renderPicturePlane(const Occluder&);
    /// The picture a repaint of `area` takes: the last drawn over it, if any.
    const Occluder* occluderOver(const gfx::Rect& area) const;
    /// Draws the tree over the last frame within `area` (clipped by the caller to the area out to whole pixels),
    /// the picture's area hiding what lies under it.
    void repaint(gfx::GraphicsContext&, const gfx::Rect& area, const Occluder* picture);
    /// The occluder a frame whose damage is `area` can render as a plane, if any.
    const Occluder* planeOccluder(const gfx::Rect& area) const;
    /// Draws what lies over the picture within `area` (window points) into the overlay, and notes its tiles.
    void drawOverlay(const Occluder&, const gfx::Rect& area);
    /// True while the overlay is drawn and `view` is the picture it is drawn over: the view's own picture is left out.
    bool leavesOutPicture(const View&, const gfx::GraphicsContext&) const;
    /// Whether the view is composited from a layer this frame, and if so its layer's extent in window points.
    std::optional<gfx::Rect> layerExtent(
        View&, const gfx::AffineTransform& toWindow, const std::optional<gfx::Rect>& content, bool displaced) const;
    static void forgetPaintedAreas(View&);
    /// A scroll this frame can show by moving pixels: the window area (whole pixels) of the scroll view that moved
    /// and how far its content moved, in points (its bounds origin's change: the pixels go the other way).
    struct ScrollMove {
        const View* view;
        gfx::Rect area;
        gfx::Point by;
        gfx::Rect shown; // All the scroll view shows, the rows kept out of the move too.
    };
    /// The first scroll view in drawing order whose bounds origin alone moved since the last scan, along one axis by
    /// whole pixels, when nothing it shows over its area but what scrolls with it can tell the move apart: it and its
    /// ancestors drawn plainly by translation, what is drawn under it there plain fills (but for its top or bottom
    /// rows along a vertical scroll, which are then left out of the area moved).
    std::optional<ScrollMove> findScrollMove() const;
    /// The first view in drawing order, among those drawn plainly, that scrolls its content and whose bounds origin
    /// moved since the last scan.
    static const View* movedScroller(const View&);
    /// Moves the window's pixels in the area as the scroll moved them; false where they cannot be reached.
    bool moveScrolledPixels(const ScrollMove&);
    /// What the next render repaints: the whole window, a part of it, or the null rectangle for nothing.
    gfx::Rect collectDamage();
    /// The window's background and its tree, in window points.
    void drawContents(gfx::GraphicsContext&);
    /// A pass of `draw` over the window's image, as the window's own pass (see `holdsBackdropInPlace`).
    void drawWindowPass(const std::function<void(gfx::GraphicsContext&)>& draw);
    /// Whether this frame can draw from the kept scene (see `keepSceneBehind`), the kept reader being the one
    /// backdrop and its ancestors drawn plainly; then draws it and returns true. With `overLastFrame` (the window's
    /// image holds the last frame the reader drew from the scene) only what can have changed is drawn again.
    bool renderOverKeptScene(bool overLastFrame);
    /// Gives up the kept scene and its reader.
    void dropKeptScene();
    /// Whether the reader's ancestors draw plainly (no group, layer or border) and it covers most of the window.
    bool canKeepSceneBehind(const View& reader) const;
    /// The largest window area, on whole device pixels, that one view's opaque square background fills whatever
    /// lies under it (the view and its ancestors drawn plainly: no group, layer, turn or rounded clip); none when
    /// no view does. The window's own background is not filled there.
    /// The view whose background it is goes in `by`.
    std::optional<gfx::Rect> opaqueCover(const View** by = nullptr) const;
    void findOpaqueCover(const View&, const gfx::AffineTransform& parentToWindow, const gfx::Rect& clip,
        std::optional<gfx::Rect>& best, const View*& by) const;
    /// Whether the background the view fills in `context` is hidden whole, every pixel it touches there, by the
    /// opaque square background of one of its subviews, drawn plainly over it (no group, turn or rounded corner).
    bool backgroundHiddenBySubview(const View&, const gfx::GraphicsContext&) const;
    bool makeFirstResponder(View&);
    bool resignFirstResponder(View&);
    void deliver(int identifier, TouchPhase, gfx::Point);
    void deliverToRecognizers(const std::shared_ptr<View>& hit, const Touch&);
    void cancelTouchInView(const Touch&);

    std::uint64_t m_serial;
    double m_scale;
    gfx::EdgeInsets m_safeAreaInsets;
    std::shared_ptr<View> m_rootView;
    std::shared_ptr<ViewController> m_rootViewController;
    const View* m_backdropStop { nullptr };
    bool m_backdropReached { false };
    bool m_needsFrame { true };
    // Something asked for a frame since the last damage scan began (what changes while a render draws is seen by
    // the next one).
    bool m_changedSinceScan { true };
    // The window's image and what must be repainted over it at the next render.
    gfx::Image m_image;
    bool m_tracksDamage { true };
    bool m_redrawAll { true };
    std::optional<gfx::Rect> m_detachedDamage;
    const gfx::GraphicsContext* m_repaintContext { nullptr };
    gfx::Rect m_repaintArea;
    // The context of the window's own pass, drawing into the window's image, while it draws; where that pass left
    // out the window's background, and under which view.
    const gfx::GraphicsContext* m_windowContext { nullptr };
    // A view the window's pass leaves out, drawn already.
    const View* m_leftOut { nullptr };
    std::optional<gfx::Rect> m_windowCover;
    const View* m_windowCoverView { nullptr };
    gfx::Rect m_lastRepainted { gfx::Rect::null() };
    gfx::Rect m_lastMoved { gfx::Rect::null() };
    std::vector<gfx::Rect> m_lastRepaintedParts;
    size_t m_scanVisits { 0 };
    // While a render draws, the opaque cover it found first (see `opaqueCover`).
    bool m_keepsCover { false };
    mutable std::optional<std::pair<std::optional<gfx::Rect>, const View*>> m_coverOfRender;
    // The tree's gesture recognizers in the order a tick steps them, and the count of tree changes they were
    // gathered at.
    std::vector<std::weak_ptr<GestureRecognizer>> m_recognizers;
    std::uint64_t m_recognizersAt { ~std::uint64_t(0) };
    // The scroll the last damage scan assumed moved pixels for: the render moves them, or draws the whole window.
    std::optional<ScrollMove> m_scrollMove;
    // What the scroll brings into view and the strips of it drawn again, each drawn apart.
    std::vector<gfx::Rect> m_scrollParts;
    // Opaque pictures placed by translation in no layer, with the window area they cover, found by the damage scan;
    // and the one that covers (most of) the area being repainted, until the render pass reaches it.
    std::vector<Occluder> m_occluders;
    const View* m_occluder { nullptr };
    gfx::Rect m_occludedArea;
    const gfx::GraphicsContext* m_occlusionContext { nullptr };
    // The picture plane, and the last damage scan's changes split for it (whole device pixels, window points):
    // new pictures of video layers in the same place, everything else (grown as the repaint grows), and the areas
    // of views that paint from what lies behind them.
    std::unique_ptr<PicturePlane> m_plane;
    std::optional<gfx::Rect> m_pictureDamage, m_otherDamage;
    std::vector<gfx::Rect> m_backdropAreas;
    // The kept scene: the window's pixels just before its one large backdrop `m_keptReader` drew, and the last scan's
    // damage to what is drawn before that backdrop (grown as a repaint grows, but not by the backdrop's own reach;
    // none when unknown). `m_afterContext` is the pass that lays the scene and draws from the reader on.
    gfx::Image m_keptScene;
    // Where a scene kept at a reduced scale begins (window points).
    std::optional<gfx::Point> m_keptReducedOrigin;
    std::weak_ptr<const View> m_keptReader;
    const View* m_scanBackdrop { nullptr };
    std::optional<gfx::Rect> m_sceneDamage;
    bool m_sceneDamageKnown { false };
    // The last scan's damage to all the window draws, grown as a repaint grows but not by the backdrop's reach; and
    // whether the window's image holds, as the last render left it, a frame whose reader wrote from the kept scene.
    std::optional<gfx::Rect> m_damageBesideReach;
    bool m_keptFrameShown { false };
    bool m_sceneKept { false };
    const gfx::GraphicsContext* m_afterContext { nullptr };
    const View* m_afterReader { nullptr };
    // The kept scene's version, and where its pixels changed from the version before (none when unknown).
    std::uint64_t m_sceneVersion { 0 };
    std::optional<std::vector<gfx::Rect>> m_sceneChanges;
    void sceneChanged(std::optional<std::vector<gfx::Rect>> where);
    // Whether the pass over the kept scene left the scene to its reader to lay, and whether the reader took it.
    // Refused: a reduced scene was to be laid.
    enum class SceneLaying { laid, leftToReader, taken, refused };
    SceneLaying m_sceneLaying { SceneLaying::laid };
    const gfx::GraphicsContext* m_sceneContext { nullptr };
    const gfx::GraphicsContext* m_overlayContext { nullptr };
    const gfx::GraphicsContext* m_planeContext { nullptr };
    // Layers with something to rasterise this frame, inner ones before the layers that hold them.
    std::vector<std::weak_ptr<View>> m_damagedLayers;
    bool m_holdsBackShadows { false };
    /// The layered views whose shadows are held back, and those whose shadows the next render casts.
    std::vector<std::weak_ptr<View>> m_heldBackShadows, m_shadowsToCast;
    double m_currentTime { 0 };
    std::weak_ptr<View> m_firstResponder;

    struct TrackedTouch {
        Touch touch;
        std::vector<std::weak_ptr<GestureRecognizer>> recognizers;
        bool deliveredToView { true };
    };
    std::map<int, TrackedTouch> m_touches;
    // The last lift, for counting taps in a row: a touch-down soon after and near it continues the count.
    struct Lift {
        gfx::Point location;
        double time { -1 };
        int tapCount { 0 };
        std::weak_ptr<View> view;
    };
    Lift m_lastLift;
};

}
