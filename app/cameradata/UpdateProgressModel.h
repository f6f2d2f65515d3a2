#pragma once
// UpdateProgressModel: what the update pop-up shows (its status line, box and fade), driven as the service's delegate.

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "platform/graphics/Rect.h"

#include <functional>
#include <string>

namespace orv {

/// The pop-up's state, for a view to draw: a 300 by 100 box centred once in the covered frame, a status line that
/// each status replaces, and a fade to alpha 0 over 0.4 s when finished, after which `onRemove` runs. Main thread.
class UpdateProgressModel final : public CameraServiceDelegate {
public:
    explicit UpdateProgressModel(const gfx::Rect& coveredFrame);

    static constexpr double fadeSeconds = 0.4;

    const std::string& title() const { return m_title; }
    const gfx::Rect& box() const { return m_box; }
    double backdropAlpha() const { return 0.5; }
    /// 1 while shown, 0 once finished (the view animates towards it).
    double alpha() const { return m_finished ? 0.0 : 1.0; }
    bool isFinished() const { return m_finished; }
    std::function<void()> onRemove;

    void updateWithStatus(const std::string& status, double percentage) override;
    void finished() override;

private:
    std::string m_title { "UPDATING CAMERAS AND LENSES" };
    gfx::Rect m_box;
    bool m_finished { false };
};

}
