#pragma once
// CameraMatchView: the dark card naming the focal length that frames the same angle on the second (B) camera.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class StandardLabel;

/// Its owner writes the texts and slides it in after each lens step; the card itself never changes them.
/// Main thread only.
class CameraMatchView : public ui::View {
public:
    static std::shared_ptr<CameraMatchView> create(gfx::Rect frame);

    /// The B camera's title.
    const std::shared_ptr<StandardLabel>& titleLabel() const { return m_titleLabel; }
    /// The equivalent focal length.
    const std::shared_ptr<StandardLabel>& lensLabel() const { return m_lensLabel; }
    const std::shared_ptr<StandardLabel>& header() const { return m_header; }

    /// The equivalent focal length as the card shows it: whole millimetres, halves to even.
    static std::string lensText(double millimetres);

protected:
    explicit CameraMatchView(gfx::Rect frame);

private:
    void build();

    std::shared_ptr<StandardLabel> m_titleLabel;
    std::shared_ptr<StandardLabel> m_lensLabel;
    std::shared_ptr<StandardLabel> m_header;
};

}
