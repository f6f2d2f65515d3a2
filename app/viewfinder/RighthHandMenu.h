#pragma once
// RighthHandMenu: the narrow column of tool buttons at the right of the viewfinder picture.

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace orv {

class OverlayMenuProtocol;
class SimpleMenuButton;
enum class SimpleButtonType;

/// Exposure, looks, stand-ins, frame lines, framing guides, remote viewing and the lens adapter, top to bottom,
/// 30-point squares. Icons show in `hilightBlue` while their tool is active, otherwise in `offColor`; the adapter
/// button shows only while an adapter is in use but keeps its place. Touches go to the delegate (held weakly: it is
/// the host that owns the menu); nothing without one. Main thread only.
class RighthHandMenu : public ui::View {
public:
    /// Builds, places and colours the buttons; the height follows the column.
    static std::shared_ptr<RighthHandMenu> create(gfx::Rect frame);

    const std::shared_ptr<SimpleMenuButton>& exposureButton() const { return m_exposureButton; }
    const std::shared_ptr<SimpleMenuButton>& peopleButton() const { return m_peopleButton; }
    const std::shared_ptr<SimpleMenuButton>& filterButton() const { return m_filterButton; }
    const std::shared_ptr<SimpleMenuButton>& remoteButton() const { return m_remoteButton; }
    const std::shared_ptr<SimpleMenuButton>& lensAdapter() const { return m_lensAdapter; }
    const std::shared_ptr<SimpleMenuButton>& frameLinesButton() const { return m_frameLinesButton; }
    const std::shared_ptr<SimpleMenuButton>& snailButton() const { return m_snailButton; }
    std::shared_ptr<OverlayMenuProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<OverlayMenuProtocol> delegate) { m_delegate = std::move(delegate); }
    const gfx::Color& offColor() const { return m_offColor; }
    bool streaming() const { return m_streaming; }
    /// Recolours the buttons at once.
    void setStreaming(bool);
    double buttonWidth() const { return m_buttonWidth; }

    /// A square button at x 0 in `offColor`, running the closure on touch-up inside.
    std::shared_ptr<SimpleMenuButton> addButton(SimpleButtonType, std::function<void()> closure);
    /// Lays the column out from the top; the menu ends at the adapter button's bottom edge.
    void rePositionButtons();
    /// Recolours the buttons from the settings over 0.4 s and shows the adapter button only while one is in use.
    void updateButtons();

protected:
    explicit RighthHandMenu(gfx::Rect frame);

private:
    void build();
    void report(void (OverlayMenuProtocol::*operation)());

    std::shared_ptr<SimpleMenuButton> m_exposureButton;
    std::shared_ptr<SimpleMenuButton> m_peopleButton;
    std::shared_ptr<SimpleMenuButton> m_filterButton;
    std::shared_ptr<SimpleMenuButton> m_remoteButton;
    std::shared_ptr<SimpleMenuButton> m_lensAdapter;
    std::shared_ptr<SimpleMenuButton> m_frameLinesButton;
    std::shared_ptr<SimpleMenuButton> m_snailButton;
    std::weak_ptr<OverlayMenuProtocol> m_delegate;
    gfx::Color m_offColor;
    bool m_streaming { false };
    double m_buttonWidth { 30 };
};

}
