#pragma once
// HelpTopicIcon: the outline symbol of one help topic: an envelope, a screen with a play mark, or a text page.

#include "app/help/HelpOptions.h"

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <memory>

namespace orv {

/// Drawn in one colour with 2-point strokes, centred in its bounds; takes no touches. Main thread only.
class HelpTopicIcon : public ui::View {
public:
    static std::shared_ptr<HelpTopicIcon> create(gfx::Rect frame, HelpOptions topic, gfx::Color color);

protected:
    HelpTopicIcon(gfx::Rect frame, HelpOptions topic, gfx::Color color);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    HelpOptions m_topic;
    gfx::Color m_color;
};

}
