#pragma once
// CloudKitUpdateView: the pop-up that dims what it covers and shows one status line while the camera data update.

#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/UpdateProgressModel.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace ui {
class Label;
}

namespace orv {

/// A half-black backdrop over the frame it is made for, with a 300 by 100 grey box centred in it once, at
/// creation; the box holds one centred status line in the accent colour. Each status replaces the line (the
/// percentage is not shown); `finished()` fades the whole view out over 0.4 s and takes it out of its superview
/// 0.4 s after the call. The caller adds it to a superview. Main thread only.
class CloudKitUpdateView final : public ui::View, public CameraServiceDelegate {
public:
    static std::shared_ptr<CloudKitUpdateView> create(gfx::Rect frame);

    const std::shared_ptr<ui::View>& popUpView() const { return m_popUpView; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }
    const UpdateProgressModel& progress() const { return m_progress; }

    void updateWithStatus(const std::string& status, double percentage) override;
    void finished() override;

private:
    explicit CloudKitUpdateView(gfx::Rect frame);
    void build();

    UpdateProgressModel m_progress;
    std::shared_ptr<ui::View> m_popUpView;
    std::shared_ptr<ui::Label> m_titleLabel;
};

}
