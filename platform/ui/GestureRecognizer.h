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
    void handleTime(double now);
    /// True once the recognizer has recognised (began or ended) for the current or just-lifted touches.
    bool hasClaimedTouches() const { return m_claimed; }

protected:
    GestureRecognizer() = default;

    virtual void touchBegan(const Touch&) {}
    virtual void touchMoved(const Touch&) {}
    virtual void touchEnded(const Touch&) {}
    virtual void touchCancelled(const Touch&) { setState(GestureState::cancelled); }
    virtual void timePassed(double) {}
    virtual void reset() {}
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
