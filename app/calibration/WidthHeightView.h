#pragma once
// WidthHeightView: a length between two outward arrows joined to it by lines, the calculator's dimension readout.

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace orv {

class PlainIcon;
class StandardLabel;

/// Turning the whole view turns the text, the arrows and the lines together. Main thread only.
class WidthHeightView : public ui::View {
public:
    static std::shared_ptr<WidthHeightView> create(gfx::Rect frame);

    const std::shared_ptr<StandardLabel>& label() const { return m_label; }
    const std::shared_ptr<PlainIcon>& leftArrow() const { return m_leftArrow; }
    const std::shared_ptr<PlainIcon>& rightArrow() const { return m_rightArrow; }
    const std::string& length() const { return m_length; }
    /// Shows the text centred, sized to it with 5 points either side, and redraws the joining lines.
    void setLength(std::string);

protected:
    explicit WidthHeightView(gfx::Rect frame);
    void build();
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::shared_ptr<StandardLabel> m_label;
    std::shared_ptr<PlainIcon> m_leftArrow;
    std::shared_ptr<PlainIcon> m_rightArrow;
    std::string m_length;
};

}
