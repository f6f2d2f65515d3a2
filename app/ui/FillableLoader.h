#pragma once
// FillableLoader and WavesLoader: a waiting indicator whose shape fills with a swinging, waving liquid.

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace ui {
class DisplayLink;
}

namespace orv {

/// Dims the view it covers and shows, in a band across its middle, a shape's outline filling with liquid: rising
/// and falling for as long as it is shown, or standing at the level `progress` sets in progress mode. The liquid
/// swings and its surface waves. The surface's shape belongs to the kind (`WavesLoader`). Main thread only.
class FillableLoader : public ui::View {
public:
    ~FillableLoader() override;

    void showLoader();
    /// Stops and takes the loader off, fading it out over 0.2 s when asked.
    void removeLoader(bool animated);

    gfx::Color mainBgColor() const { return m_mainBgColor; }
    void setMainBgColor(gfx::Color);
    /// The band's colour; the loader itself always shows `mainBgColor`.
    std::optional<gfx::Color> loaderBandColor() const { return m_bandColor; }
    void setLoaderBandColor(std::optional<gfx::Color>);
    gfx::Color loaderColor() const { return m_loaderColor; }
    void setLoaderColor(gfx::Color color)
    {
        m_loaderColor = color;
        redraw();
    }
    gfx::Color loaderBackgroundColor() const { return m_loaderBackgroundColor; }
    void setLoaderBackgroundColor(gfx::Color color)
    {
        m_loaderBackgroundColor = color;
        redraw();
    }
    gfx::Color loaderStrokeColor() const { return m_loaderStrokeColor; }
    void setLoaderStrokeColor(gfx::Color color)
    {
        m_loaderStrokeColor = color;
        redraw();
    }
    double loaderStrokeWidth() const { return m_loaderStrokeWidth; }
    void setLoaderStrokeWidth(double width)
    {
        m_loaderStrokeWidth = width;
        redraw();
    }
    double loaderAlpha() const { return m_loaderAlpha; }
    void setLoaderAlpha(double);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double);
    double progress() const { return m_progress; }
    /// Only in progress mode and only from 0 to 1; anything else changes nothing.
    void setProgress(double);

    double duration { 10 };
    double rectSize { 60 };
    bool swing { true };
    double extraHeight { 0 };
    bool progressBased() const { return m_progressBased; }
    bool isAnimating() const { return m_animate; }

    /// The liquid's vertical position (its surface, in band points), its tilt in radians and the shape placed in
    /// the band; for tests.
    double liquidPosition() const { return m_position; }
    double liquidAngle() const { return m_angle; }
    const std::optional<gfx::BezierPath>& path() const { return m_path; }
    const std::shared_ptr<ui::View>& loaderView() const { return m_loaderView; }

protected:
    explicit FillableLoader(bool progressBased);
    /// Covers the view, or the application's window without one; false when there is neither.
    bool initialSetup(const std::shared_ptr<ui::View>& on);
    /// Centres the shape in the band; a shape taller or wider than the band is refused with a console line.
    bool add(const gfx::BezierPath&);
    void defaultValues();
    virtual void generateLoader() = 0;
    virtual void startAnimating() = 0;
    /// The surface of the liquid, in the liquid's own coordinates (the band's size, surface at mid-height).
    virtual gfx::BezierPath liquidShape() const = 0;
    /// Called once a frame while shown, with the time since showing.
    virtual void stepKind(double) { }
    void startMoving(bool up);
    void applyProgress();
    void startswinging();
    double randomAngle();
    int randomInt(int low, int high);
    double now() const { return m_now; }
    void redraw();
    bool m_animate { false };

private:
    friend class LoaderBand;
    void step(double now);
    struct Move {
        double from, to, start, length;
        bool up;
        bool repeats;
    };

    std::weak_ptr<ui::View> m_loaderSuperview;
    std::shared_ptr<ui::View> m_loaderView;
    std::optional<gfx::BezierPath> m_path;
    bool m_progressBased;
    gfx::Color m_mainBgColor { gfx::Color::rgba(0.2, 0.2, 0.2, 0.6) };
    std::optional<gfx::Color> m_bandColor;
    gfx::Color m_loaderColor { gfx::Color::rgba(0.41, 0.728, 0.892, 1) };
    gfx::Color m_loaderBackgroundColor { gfx::Color::white() };
    gfx::Color m_loaderStrokeColor { gfx::Color::black() };
    double m_loaderStrokeWidth { 0.5 };
    double m_loaderAlpha { 1 };
    double m_cornerRadius { 0 };
    double m_progress { 0 };
    double m_oldYPoint { 0 };
    double m_position { 0 };
    double m_angle { 0 };
    std::optional<Move> m_move;
    std::array<double, 7> m_swingAngles {};
    std::optional<double> m_swingStart;
    std::shared_ptr<ui::DisplayLink> m_link;
    double m_now { 0 };
    std::mt19937 m_random { std::random_device {}() };
};

/// The liquid's surface is a moving wave: fourteen wave shapes a cycle of two seconds, each a fourteenth of the
/// band further right, their half-waves of random height but the second one's, which stays at 10 points.
class WavesLoader : public FillableLoader {
public:
    static std::shared_ptr<WavesLoader> showLoader(const gfx::BezierPath&, const std::shared_ptr<ui::View>& on);
    static std::shared_ptr<WavesLoader> createLoader(const gfx::BezierPath&, const std::shared_ptr<ui::View>& on);
    static std::shared_ptr<WavesLoader> showProgressBasedLoader(
        const gfx::BezierPath&, const std::shared_ptr<ui::View>& on);
    static std::shared_ptr<WavesLoader> createProgressBasedLoader(
        const gfx::BezierPath&, const std::shared_ptr<ui::View>& on);

    /// One wave shape: eight quadratic half-waves across two band widths over a body twice the band's height.
    gfx::BezierPath shapePath(int index, int count);
    std::vector<gfx::BezierPath> shapesArray(int n);

protected:
    using FillableLoader::FillableLoader;
    void generateLoader() override;
    void startAnimating() override;
    gfx::BezierPath liquidShape() const override;
    void stepKind(double now) override;

private:
    static std::shared_ptr<WavesLoader> make(const gfx::BezierPath&, const std::shared_ptr<ui::View>&, bool progress);
    void startWaving();
    double randomFloat();
    std::vector<std::vector<gfx::PathElement>> m_waves;
    std::optional<double> m_waveStart;
};

}
