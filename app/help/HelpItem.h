#pragma once
// HelpItem: one label of the labelled help overlay, the control it explains and the leader line that joins them.

#include "platform/graphics/AttributedString.h"

#include <memory>
#include <optional>
#include <string>

namespace ui {
class View;
}

namespace orv {

class PaddingLabel;

/// A value: copies share the same label, line and target. The label is a pink rounded padding label with white
/// text, invisible until its section brings it in; the line is a 1-point half-transparent white view, 0 high until
/// its section stretches it. The target's place is read each time its section is laid out. Main thread only.
struct HelpItem {
    /// The label is at least the requested width, and at least the target's width less 20, when a line joins them;
    /// without a line it lies over the target and is at most both. `fontSize` empty: 15 on a tablet, else 12.
    HelpItem(const std::string& title, std::shared_ptr<ui::View> originalButton, double width = 80,
        std::optional<double> fontSize = std::nullopt, bool showLine = true);
    /// Styled text, left aligned, over its target without a line; at most the requested width and the target's
    /// width less 20.
    HelpItem(const gfx::AttributedString& text, std::shared_ptr<ui::View> originalButton, double width = 300,
        double fontSize = 15);

    /// For an item with a line: one line of text in a label first 300 wide, sized to fit, and a line 200 wide and
    /// 1 high, as the side sections lay them. Does nothing to an item without a line.
    void makeHorizontal();

    std::shared_ptr<ui::View> originalButton;
    std::shared_ptr<PaddingLabel> label;
    std::shared_ptr<ui::View> line;
    bool showLine { true };
};

}
