#pragma once
// Spinner: the progress overlay a screen lays over itself while a long job runs.

#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <utility>

namespace ui {
class ImageView;
}

namespace orv {

class StandardButton;
class StandardLabel;

/// Dims what lies under it, loops the logo animation in its middle with an optional title under it, and fades in
/// when made. Until a feedback line is added it lets touches through to the views beneath; afterwards it takes them.
/// The logo frames are the resources "logoAnim/0.png" to "logoAnim/13.png"; when none can be read a standard
/// activity indicator turns in their place. Main thread only.
class Spinner : public ui::View {
public:
    static constexpr int logoFrameCount = 14;
    static constexpr double logoCycleSeconds = 1.3;

    static std::shared_ptr<Spinner> create(gfx::Rect frame, const std::string& title = "");

    const std::shared_ptr<ui::ImageView>& animationImageView() const { return m_animationImageView; }
    const std::shared_ptr<StandardLabel>& spinnerLabel() const { return m_spinnerLabel; }
    const std::shared_ptr<StandardLabel>& titleLabel() const { return m_titleLabel; }

    /// A feedback line and a "CANCEL UPLOADS" button under the animation; the caller gives the button its action.
    std::pair<std::shared_ptr<StandardLabel>, std::shared_ptr<StandardButton>> addFeedbackLabel(const std::string&);
    /// Fades out and leaves the superview 0.4 s later.
    void stopAnimating();
    /// Builds and starts the logo animation.
    void addAnimation();

protected:
    explicit Spinner(gfx::Rect frame);

private:
    std::shared_ptr<ui::ImageView> m_animationImageView;
    std::shared_ptr<StandardLabel> m_spinnerLabel;
    std::shared_ptr<StandardLabel> m_titleLabel;
};

}
