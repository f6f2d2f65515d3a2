#pragma once
// FrameLineMenuBottomSlider: the slide-up option panel: a bar for the host's controls at the bottom, a title bar with
// a close button at the top, and a closing area between them.

#include "platform/ui/View.h"

#include <memory>

namespace orv {

class StandardLabel;

/// Knows nothing of what it offers: the host sets the title, fills `greyHolder` and reacts to its own controls. A
/// tap between the bars or on the close button closes it, as does the host's `removeMe()`; it fades out and leaves
/// the view tree 0.8 s later, kept alive until then by that pending step. Main thread only.
class FrameLineMenuBottomSlider : public ui::View {
public:
    static constexpr double barHeight = 50;
    static constexpr double titleBarHeight = 40;

    /// The host passes its whole screen area, then adds the panel to its view.
    static std::shared_ptr<FrameLineMenuBottomSlider> create(gfx::Rect frame);

    /// The bottom bar, 50 points high, beginning a point left of the panel; it slides in over 0.4 s.
    const std::shared_ptr<ui::View>& greyHolder() const { return m_greyHolder; }
    const std::shared_ptr<ui::View>& topBar() const { return m_topBar; }
    const std::shared_ptr<ui::View>& closingButton() const { return m_closingButton; }
    const std::shared_ptr<StandardLabel>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<ui::View>& closeButton() const { return m_closeButton; }

    virtual void removeMe();

protected:
    explicit FrameLineMenuBottomSlider(gfx::Rect frame);
    virtual void addTopClosingBar();

private:
    void build();

    std::shared_ptr<ui::View> m_greyHolder;
    std::shared_ptr<ui::View> m_topBar;
    std::shared_ptr<ui::View> m_closingButton;
    std::shared_ptr<StandardLabel> m_titleLabel;
    std::shared_ptr<ui::View> m_closeButton;
};

}
