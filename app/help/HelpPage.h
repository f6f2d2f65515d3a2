#pragma once
// HelpPage: one page of the tip carousel, a round picture on the left and its text on the right.

#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace gfx {
class Image;
}
namespace ui {
class ImageView;
}

namespace orv {

class StandardLabel;

/// The picture, a circle 0.375 of the page wide, centred in the left half; the text, a column a third of the page
/// wide filling its height, centred at 0.7 of the width. Clear, so the carousel's colour shows. Main thread only.
class HelpPage : public ui::View {
public:
    /// A missing picture leaves a faint empty circle.
    static std::shared_ptr<HelpPage> create(gfx::Rect frame, const std::string& text, const std::optional<gfx::Image>&);

    const std::shared_ptr<StandardLabel>& label() const { return m_label; }
    const std::shared_ptr<ui::ImageView>& imageView() const { return m_imageView; }
    /// Puts the "Orvane Top Tip" heading, black and bold, above the text.
    void makeTopTip();

protected:
    explicit HelpPage(gfx::Rect frame);

private:
    std::shared_ptr<StandardLabel> m_label;
    std::shared_ptr<ui::ImageView> m_imageView;
};

}
