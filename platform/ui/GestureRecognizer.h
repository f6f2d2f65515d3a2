#pragma once
// Gesture recognizers: state machines fed with a view's touches, firing their actions as they recognise.

#include "platform/graphics/Point.h"
#include "platform/ui/Touch.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {

class View;
class Window;

enum class GestureState {
    possible,
    began,
    changed,
    ended,
    cancelled,
    failed,
    recognized = ended,
};

/// Owned by its view. A discrete recognizer fires once, when it recognises; a continuous one fires at every state
/// change. Recognising cancels the touches of the view under the finger when `cancelsTouchesInView` is on.
/// Main thread only.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    GestureState state() const { return m_state; }
    std::shared_ptr<View> view() const { return m_view.lock(); }
    bool isEnabled() const { return m_enabled; }
    /// Disabling cancels a gesture in progress.
    void setEnabled(bool);
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool value) { m_cancelsTouchesInView = value; }

    /// Asked when the recognizer is about to recognise; a false answer makes it fail instead.
    std::function<bool(GestureRecognizer&)> shouldBegin;
    /// The view hit by the first current touch.
    std::shared_ptr<View> touchedView() const;

    /// Adds an action; actions run in the order added, each once per firing. Returns a token for removal.
    int addAction(std::function<void(GestureRecognizer&)>);
    void removeAction(int token);

    /// The centroid of the current touches, in `view`'s space (the window's when null).
    gfx::Point location(const View* in) const;
    size_t numberOfTouches() const { return m_touches.size(); }
    gfx::Point locationOfTouch(size_t index, const View* in) const;

    // Fed by the window.
    void handleTouch(const Touch&);
    /// Failed, cancelled or ended: the current sequence of touches is no longer its business.
    bool isOver() const;
    void handleTime(double now);
    /// True once the recognizer has recognised (began or ended) for the current or just-lifted touches.
    bool hasClaimedTouches() const { return m_claimed; }

protected:
    /// Whether the recognizer fails, rather than take the touch, when a control under the finger (between the
    /// touched view and the recognizer's view) is tracking it: a drag on a slider's thumb moves the thumb, not the
    /// page or list around it.
    virtual bool yieldsToTrackingControls() const { return false; }

    GestureRecognizer() = default;

    virtual void touchBegan(const Touch&) { }
    virtual void touchMoved(const Touch&) { }
    virtual void touchEnded(const Touch&) { }
    virtual void touchCancelled(const Touch&) { setState(GestureState::cancelled); }
    virtual void timePassed(double) { }
    virtual void reset() { }
    virtual bool isContinuous() const { return false; }

    void setState(GestureState);
    const std::vector<Touch>& touches() const { return m_touches; }

private:
    friend class View;
    void fire();
    void finishIfDone();

    GestureState m_state { GestureState::possible };
    std::weak_ptr<View> m_view;
    bool m_enabled { true };
    bool m_cancelsTouchesInView { true };
    bool m_claimed { false };
    std::vector<Touch> m_touches;
    struct Action {
        int token;
        std::function<void(GestureRecognizer&)> run;
    };
    std::vector<Action> m_actions;
    int m_nextToken { 1 };
};

/// Recognises taps: touch-downs and lifts within a short distance, `numberOfTapsRequired` in a row.
class TapGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<TapGestureRecognizer> create();
    int numberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(int taps) { m_tapsRequired = taps; }

protected:
    TapGestureRecognizer() = default;
    void touchBegan(const Touch&) override;
    void touchMoved(const Touch&) override;
    void touchEnded(const Touch&) override;
    void timePassed(double) override;
    void reset() override;

private:
    int m_tapsRequired { 1 };
    int m_taps { 0 };
    double m_lastLiftTime { 0 };
    gfx::Point m_start;
};

/// Recognises a finger held still for `minimumPressDuration` seconds; continuous afterwards.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<LongPressGestureRecognizer> create();
    double minimumPressDuration() const { return m_minimumPressDuration; }
    void setMinimumPressDuration(double seconds) { m_minimumPressDuration = seconds; }

protected:
    LongPressGestureRecognizer() = default;
    bool isContinuous() const override { return true; }
    void touchBegan(const Touch&) override;
    void touchMoved(const Touch&) override;
    void touchEnded(const Touch&) override;
    void timePassed(double) override;

private:
    double m_minimumPressDuration { 0.5 };
    double m_downTime { 0 };
    gfx::Point m_start;
};

/// Recognises a drag; reports translation and velocity in the view's superview-independent window space.
class PanGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<PanGestureRecognizer> create();
    gfx::Point translation(const View* in) const;
    void setTranslation(gfx::Point, const View* in);
    /// Points per second, from the last two moves.
    gfx::Point velocity(const View* in) const;

protected:
    PanGestureRecognizer() = default;
    bool isContinuous() const override { return true; }
    bool yieldsToTrackingControls() const override { return true; }
    void touchBegan(const Touch&) override;
    void touchMoved(const Touch&) override;
    void touchEnded(const Touch&) override;
    void reset() override;

private:
    gfx::Point m_start;
    gfx::Point m_last;
    gfx::Point m_velocity;
    double m_lastTime { 0 };
};

}

namespace ui {

/// The state machine shared by two-finger gestures: recognises once a measure of the first two fingers (their
/// spread, their angle) has moved far enough from its value when the second finger came down, then reports
/// every move; lifting a finger ends it.
class TwoFingerGestureRecognizer : public GestureRecognizer {
protected:
    TwoFingerGestureRecognizer() = default;
    bool isContinuous() const override { return true; }
    void touchBegan(const Touch&) override;
    void touchMoved(const Touch&) override;
    void touchEnded(const Touch&) override;

    /// The measure of the first two touches now.
    virtual double measure() const = 0;
    virtual bool movedEnough(double start, double now) const = 0;
    /// Takes the measure at the start and now, at a touch's time, into the gesture's value.
    virtual void update(double start, double now, double time) = 0;
    /// Starts the next moves from the measure now (after the value was set by hand).
    void restart() { m_startMeasure = measure(); }
    bool hasTwoTouches() const { return touches().size() >= 2; }

private:
    double m_startMeasure { 0 };
};

/// Recognises two fingers moving apart or together; `scale` is their distance over the distance at the start.
class PinchGestureRecognizer : public TwoFingerGestureRecognizer {
public:
    static std::shared_ptr<PinchGestureRecognizer> create();
    double scale() const { return m_scale; }
    /// Sets the scale the next move continues from (handlers often reset it to 1).
    void setScale(double);
    /// Scale units per second, from the last two moves.
    double velocity() const { return m_velocity; }

protected:
    PinchGestureRecognizer() = default;
    double measure() const override;
    bool movedEnough(double start, double now) const override;
    void update(double start, double now, double time) override;
    void reset() override;

private:
    double m_base { 1 };
    double m_scale { 1 };
    double m_velocity { 0 };
    double m_lastTime { 0 };
};

/// Recognises two fingers turning; `rotation` is in radians since the start, clockwise on screen positive.
class RotationGestureRecognizer : public TwoFingerGestureRecognizer {
public:
    static std::shared_ptr<RotationGestureRecognizer> create();
    double rotation() const { return m_rotation; }
    void setRotation(double);

protected:
    RotationGestureRecognizer() = default;
    double measure() const override;
    bool movedEnough(double start, double now) const override;
    void update(double start, double now, double time) override;
    void reset() override;

private:
    double m_base { 0 };
    double m_rotation { 0 };
};

/// The directions of a swipe, with the platform's values; combine with `|`.
enum SwipeDirection : unsigned {
    swipeRight = 1,
    swipeLeft = 2,
    swipeUp = 4,
    swipeDown = 8,
};

/// Recognises a quick stroke of at least 50 points within half a second, mostly along one of `direction`'s axes.
/// Discrete: it fires once, when the stroke is long enough.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<SwipeGestureRecognizer> create(unsigned direction = swipeRight);
    unsigned direction() const { return m_direction; }
    void setDirection(unsigned direction) { m_direction = direction; }

protected:
    explicit SwipeGestureRecognizer(unsigned direction)
        : m_direction(direction)
    {
    }
    void touchBegan(const Touch&) override;
    void touchMoved(const Touch&) override;
    void touchEnded(const Touch&) override;

private:
    unsigned m_direction;
    gfx::Point m_start;
    double m_startTime { 0 };
};

}
