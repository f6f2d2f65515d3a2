#pragma once
// ActivityIndicatorView: a ring of spokes that turns while some work goes on.

#include "platform/ui/View.h"

#include <memory>

namespace ui {

class DisplayLink;

enum class ActivityIndicatorStyle { medium, large };

/// Twelve spokes, the brightest one stepping round once a second on the window clock while animating. Hidden
/// while stopped when `hidesWhenStopped` (the default). Main thread only.
class ActivityIndicatorView : public View {
public:
    static std::shared_ptr<ActivityIndicatorView> create(ActivityIndicatorStyle = ActivityIndicatorStyle::medium);
    ~ActivityIndicatorView() override;

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_link != nullptr; }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool);
    gfx::Color color() const { return m_color; }
    void setColor(gfx::Color);
    /// The spoke drawn brightest now, 0 to 11.
    int phase() const { return m_phase; }

protected:
    explicit ActivityIndicatorView(ActivityIndicatorStyle);
    void drawPresentation(gfx::GraphicsContext&) override;
    bool drawsStrokes() const override { return true; }

private:
    ActivityIndicatorStyle m_style;
    gfx::Color m_color { gfx::Color::gray() };
    bool m_hidesWhenStopped { true };
    int m_phase { 0 };
    double m_elapsed { 0 };
    std::shared_ptr<DisplayLink> m_link;
};

}
