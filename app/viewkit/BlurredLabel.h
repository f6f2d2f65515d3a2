#pragma once
// BlurredLabel: a small panel on a blurred, optionally rounded backdrop holding one centred standard label.

#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace orv {

class StandardLabel;

/// Forwards `text` and `textColor` to its label and keeps the values last assigned; the label is sized once, to the
/// bounds at creation. Main thread only.
class BlurredLabel : public ui::View {
public:
    static std::shared_ptr<BlurredLabel> create(gfx::Rect frame, bool rounded);
    /// The same over a blur of the caller's.
    static std::shared_ptr<BlurredLabel> create(gfx::Rect frame, bool rounded, std::shared_ptr<ui::BlurView>);

    const std::shared_ptr<StandardLabel>& label() const { return m_label; }
    const std::string& text() const { return m_text; }
    void setText(std::string);
    const std::optional<gfx::Color>& textColor() const { return m_textColor; }
    /// None gives the label the platform label's default colour.
    void setTextColor(std::optional<gfx::Color>);

    /// The text the label shows until `text` is assigned.
    static constexpr const char* placeholder = "skdhjs h djihdjuihw";

protected:
    explicit BlurredLabel(gfx::Rect frame);

private:
    std::shared_ptr<StandardLabel> m_label;
    std::string m_text;
    std::optional<gfx::Color> m_textColor;
};

}
