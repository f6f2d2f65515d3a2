#pragma once
// OpeningSplash: the welcome panel of a major update, a picture at the left and a short text at the right.

#include "platform/ui/View.h"

#include <memory>

namespace ui {
class ImageView;
}

namespace orv {

class StandardLabel;

/// Built complete when made; one tap anywhere fades it out, removes it 0.4 s later and records at once that the main
/// interface's help was seen. Without its picture resource it shows the text alone. Main thread only.
class OpeningSplash : public ui::View {
public:
    static std::shared_ptr<OpeningSplash> create(gfx::Rect frame);

    /// Empty when the picture resource is missing.
    const std::shared_ptr<ui::ImageView>& picture() const { return m_picture; }
    const std::shared_ptr<ui::View>& textBlock() const { return m_textBlock; }
    const std::shared_ptr<StandardLabel>& headline() const { return m_headline; }
    const std::shared_ptr<StandardLabel>& body() const { return m_body; }

protected:
    explicit OpeningSplash(gfx::Rect frame);

private:
    void build();

    std::shared_ptr<ui::ImageView> m_picture;
    std::shared_ptr<ui::View> m_textBlock;
    std::shared_ptr<StandardLabel> m_headline;
    std::shared_ptr<StandardLabel> m_body;
};

}
