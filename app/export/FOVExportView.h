#pragma once
// FOVExportView: the full field-of-view badge, the angle in large figures over the half disc and the focal length.

#include "platform/ui/View.h"

namespace orv {

class FOVOvalGreyBack;
class PhotoMetadata;
class StandardLabel;

/// The frame gives the width; the height follows from the content. Laid out in its initialiser. Main thread only.
class FOVExportView : public ui::View {
public:
    static std::shared_ptr<FOVExportView> create(gfx::Rect frame, const PhotoMetadata& meta);

    const std::shared_ptr<StandardLabel>& fovLabel() const { return m_fovLabel; }
    const std::shared_ptr<StandardLabel>& degreeLabel() const { return m_degreeLabel; }
    const std::shared_ptr<FOVOvalGreyBack>& fovOval() const { return m_fovOval; }
    const std::shared_ptr<StandardLabel>& lensMMLabel() const { return m_lensMMLabel; }

protected:
    FOVExportView(gfx::Rect frame, const PhotoMetadata& meta);

private:
    std::shared_ptr<StandardLabel> m_fovLabel;
    std::shared_ptr<StandardLabel> m_degreeLabel;
    std::shared_ptr<FOVOvalGreyBack> m_fovOval;
    std::shared_ptr<StandardLabel> m_lensMMLabel;
};

}
