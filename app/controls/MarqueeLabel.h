#pragma once
// MarqueeLabel: a one-line label whose text, when it is wider than the label, moves across it with faded edges.

#include "platform/core/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/GradientView.h"
#include "platform/ui/ReplicatorView.h"
#include "platform/ui/View.h"

#include <array>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace ui {
class GestureRecognizer;
class Label;
class ViewController;
}

namespace orv {

/// Which edges are faded out at a step; leading and trailing follow the label's direction of travel.
struct EdgeFade {
    int rawValue { 0 };
    static constexpr int leading = 1;
    static constexpr int trailing = 2;
    bool contains(int member) const { return (rawValue & member) != 0; }
    bool operator==(const EdgeFade&) const = default;
};

/// A travel step: the time from the previous travel step to this one, and where the text is then.
struct ScrollStep {
    struct Position {
        enum class Kind { home, away, partial };
        Kind kind { Kind::home };
        double fraction { 0 }; // For partial: the share of the way from home to away.
        static Position home() { return { Kind::home, 0 }; }
        static Position away() { return { Kind::away, 1 }; }
        static Position partial(double fraction) { return { Kind::partial, fraction }; }
    };
    double timeStep { 0 };
    ui::AnimationCurve timingFunction { ui::AnimationCurve::linear };
    Position position;
    EdgeFade edgeFades;
};

/// A fade step: it moves nothing; a time of 0 or more counts from the end of the travel step before it, a negative
/// time back from the end of the travel step after it.
struct FadeStep {
    double timeStep { 0 };
    ui::AnimationCurve timingFunction { ui::AnimationCurve::linear };
    EdgeFade edgeFades;
};

using MarqueeStep = std::variant<ScrollStep, FadeStep>;

/// The gradient that fades a marquee's edges: four stops (the edges, then the inner ends of the fades) whose alphas
/// say how much of the text shows. Main thread only.
class MarqueeFadeMask : public ui::GradientView {
public:
    static std::shared_ptr<MarqueeFadeMask> create();
    const std::array<double, 4>& alphas() const { return m_alphas; }
    void setAlphas(const std::array<double, 4>&);
    /// Moves from the alphas shown now to the given ones over a quarter of a second.
    void animateAlphas(const std::array<double, 4>&);
    /// Ends a running move at its target.
    void finishSetup();
    bool isSettingUp() const { return m_target.has_value(); }

protected:
    MarqueeFadeMask();
    void displayAnimatedValue(double) override;

private:
    std::array<double, 4> m_alphas { 1, 1, 1, 1 };
    std::array<double, 4> m_start { 1, 1, 1, 1 };
    std::optional<std::array<double, 4>> m_target;
};

/// The text is carried by an inner label that moves; the label itself is a replicator that draws the copies of the
/// looping types, and a gradient mask fades its edges. A text that fits (and is not forced to scroll) stands still in
/// the label's alignment. The motion is one animation of the label's own value, built at each update and reused for
/// every repetition. Main thread only.
class MarqueeLabel : public ui::ReplicatorView {
public:
    enum class MarqueeType { left, leftRight, right, rightLeft, continuous, continuousReverse };
    /// Points per second, or seconds for one travel step.
    struct SpeedLimit {
        enum class Kind { rate, duration };
        Kind kind { Kind::duration };
        double value { 7.0 };
        static SpeedLimit rate(double pointsPerSecond) { return { Kind::rate, pointsPerSecond }; }
        static SpeedLimit duration(double seconds) { return { Kind::duration, seconds }; }
        bool operator==(const SpeedLimit&) const = default;
    };

    /// The fade length is capped at half the frame's width.
    static std::shared_ptr<MarqueeLabel> createWithRate(gfx::Rect frame, double rate, double fadeLength);
    static std::shared_ptr<MarqueeLabel> createWithDuration(gfx::Rect frame, double duration, double fadeLength);
    /// Seven seconds a travel step, no fade.
    static std::shared_ptr<MarqueeLabel> create(gfx::Rect frame = {});
    ~MarqueeLabel() override;

    // Settings. Each change restarts the scroll from home unless said otherwise.
    MarqueeType type() const { return m_type; }
    /// Restarts even when the value is unchanged.
    void setType(MarqueeType);
    const std::optional<std::vector<MarqueeStep>>& scrollSequence() const { return m_scrollSequence; }
    /// Takes effect at the next update.
    void setScrollSequence(std::optional<std::vector<MarqueeStep>> sequence) { m_scrollSequence = std::move(sequence); }
    ui::AnimationCurve animationCurve() const { return m_animationCurve; }
    void setAnimationCurve(ui::AnimationCurve curve) { m_animationCurve = curve; }
    bool labelize() const { return m_labelize; }
    void setLabelize(bool);
    bool holdScrolling() const { return m_holdScrolling; }
    void setHoldScrolling(bool);
    bool forceScrolling() const { return m_forceScrolling; }
    void setForceScrolling(bool);
    bool tapToScroll() const { return m_tapToScroll; }
    void setTapToScroll(bool);
    SpeedLimit speed() const { return m_speed; }
    void setSpeed(SpeedLimit);
    double leadingBuffer() const { return m_leadingBuffer; }
    void setLeadingBuffer(double);
    double trailingBuffer() const { return m_trailingBuffer; }
    void setTrailingBuffer(double);
    double fadeLength() const { return m_fadeLength; }
    void setFadeLength(double);
    /// The pause at home (and at the far end, for the types that stop there); takes effect at the next update.
    double animationDelay() const { return m_animationDelay; }
    void setAnimationDelay(double delay) { m_animationDelay = delay; }

    double scrollDuration() const { return m_speed.kind == SpeedLimit::Kind::duration ? m_speed.value : 0; }
    void setScrollDuration(double seconds) { setSpeed(SpeedLimit::duration(seconds)); }
    double scrollRate() const { return m_speed.kind == SpeedLimit::Kind::rate ? m_speed.value : 0; }
    void setScrollRate(double rate) { setSpeed(SpeedLimit::rate(rate)); }
    /// The length of one travel step in seconds.
    double animationDuration() const;

    // The label's text and look, carried by the inner label.
    const std::string& text() const;
    /// An equal text changes nothing.
    void setText(std::string);
    const gfx::Font& font() const;
    void setFont(gfx::Font);
    gfx::Color textColor() const;
    void setTextColor(gfx::Color);
    gfx::TextAlignment textAlignment() const { return m_textAlignment; }
    void setTextAlignment(gfx::TextAlignment);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool);
    double minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(double);
    /// Always one line.
    int numberOfLines() const { return 1; }

    // State.
    bool isPaused() const { return m_pausedAt.has_value(); }
    /// The text is somewhere else than its rest position.
    bool awayFromHome() const;
    /// 0 at home, 1 at the far position; none before the first layout.
    std::optional<double> animationPosition() const;
    bool labelShouldScroll() const;

    // Controls.
    /// Lays the text out and starts a cycle from home.
    void updateAndScroll();
    void triggerScrollStart();
    void restartLabel();
    void resetLabel();
    void shutdownLabel();
    void pauseLabel();
    void unpauseLabel();
    void labelWasTapped();
    /// A point of the label in the coordinates of the moving text, or none when no text is under it.
    std::optional<gfx::Point> textCoordinateForFramePoint(gfx::Point) const;

    /// The controller notifications: every label inside the controller's view restarts, stands still or scrolls again.
    static void restartLabelsOfController(const std::shared_ptr<ui::ViewController>&);
    static void controllerViewWillAppear(const std::shared_ptr<ui::ViewController>&);
    static void controllerViewDidAppear(const std::shared_ptr<ui::ViewController>&);
    static void controllerLabelsLabelize(const std::shared_ptr<ui::ViewController>&);
    static void controllerLabelsAnimate(const std::shared_ptr<ui::ViewController>&);

    gfx::Size sizeThatFits(gfx::Size) const override;
    gfx::Size sizeThatFits(gfx::Size, bool withBuffers) const;
    gfx::Size intrinsicContentSize() const override;
    gfx::Size textLayoutSize() const;

    /// For tests and subclasses: the inner label, the mask and the cycle being run.
    const std::shared_ptr<ui::Label>& sublabel() const { return m_sublabel; }
    const std::shared_ptr<MarqueeFadeMask>& maskLayer() const { return m_mask; }
    gfx::Rect homeLabelFrame() const { return m_homeLabelFrame; }
    double awayOffset() const { return m_awayOffset; }

protected:
    MarqueeLabel(gfx::Rect frame, SpeedLimit speed, double fadeLength);
    void setup();
    void layoutSubviews() override;
    void didMoveToWindow() override;
    void displayAnimatedValue(double) override;
    /// Hooks for subclasses: a cycle begins, a cycle ended (finished false when cut short).
    virtual void labelWillBeginScroll() { }
    virtual void labelReturnedToHome(bool /*finished*/) { }

private:
    struct ScrollKey {
        double time; // Seconds into the cycle.
        gfx::Point origin;
        ui::AnimationCurve curve; // Of the interval that ends here.
    };
    struct FadeKey {
        double time;
        std::array<double, 4> alphas;
        ui::AnimationCurve curve;
    };
    struct Cycle {
        std::vector<ScrollKey> scroll;
        std::vector<FadeKey> fade; // Empty without a fade.
        double duration { 0 };
        bool staysAway { false }; // The types that rest at the far end after one cycle.
    };

    void updateAndScroll(bool overrideHold);
    bool labelReadyForScroll() const;
    void returnLabelToHome();
    void beginScroll(const std::vector<MarqueeStep>&);
    void scroll(const Cycle&, double from = 0);
    Cycle generateCycle(const std::vector<MarqueeStep>&) const;
    std::vector<MarqueeStep> defaultSequence(double fadeTime) const;
    void applyGradientMask(double fadeLength, bool animated);
    void removeGradientMask();
    std::array<double, 4> restAlphas() const;
    std::array<double, 4> fadeAlphas(EdgeFade) const;
    double minimumTrailingDistance() const;
    gfx::Size desiredSize() const;
    void continuation(bool finished);
    bool isForController(const pf::Notification&) const;

    std::shared_ptr<ui::Label> m_sublabel;
    std::shared_ptr<MarqueeFadeMask> m_mask;
    MarqueeType m_type { MarqueeType::continuous };
    std::optional<std::vector<MarqueeStep>> m_scrollSequence;
    ui::AnimationCurve m_animationCurve { ui::AnimationCurve::linear };
    bool m_labelize { false };
    bool m_holdScrolling { false };
    bool m_forceScrolling { false };
    bool m_tapToScroll { false };
    SpeedLimit m_speed { SpeedLimit::duration(7.0) };
    double m_leadingBuffer { 0 };
    double m_trailingBuffer { 0 };
    double m_fadeLength { 0 };
    double m_animationDelay { 1.0 };
    gfx::TextAlignment m_textAlignment { gfx::TextAlignment::natural };
    bool m_adjustsFontSize { false };
    double m_minimumScaleFactor { 0 };
    gfx::Rect m_homeLabelFrame;
    double m_awayOffset { 0 };
    std::optional<Cycle> m_cycle; // The cycle running or resting at its end.
    bool m_cycleRunning { false };
    unsigned m_generation { 0 }; // Of the run of the cycle now on the label.
    std::optional<double> m_pausedAt; // Seconds into the cycle where it was paused.
    std::shared_ptr<ui::GestureRecognizer> m_tap;
    std::vector<pf::ObserverToken> m_observers;
};

}
