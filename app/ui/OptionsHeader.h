#pragma once
// OptionsHeader: the section header of the code-built lists.

#include "platform/ui/View.h"

namespace ui {
class Label;
}

namespace orv {

class SimpleMenuButton;

/// A title over a translucent strip as wide as the screen's long side, with an add icon at the right whose action is
/// the owner's. Main thread only.
class OptionsHeader : public ui::View {
public:
    static std::shared_ptr<OptionsHeader> create(gfx::Rect frame);

    const std::shared_ptr<ui::Label>& headerLabel() const { return m_headerLabel; }
    const std::shared_ptr<SimpleMenuButton>& addButton() const { return m_addButton; }

protected:
    explicit OptionsHeader(gfx::Rect frame);
    virtual void setUp();

private:
    std::shared_ptr<ui::Label> m_headerLabel;
    std::shared_ptr<SimpleMenuButton> m_addButton;
};

}
