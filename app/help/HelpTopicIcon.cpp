/*
 * Draws a topic's symbol as simple line art in one colour. The name from icon picks the shape: an
 * envelope, a screen with a play mark, or a page of text for every other name. Shapes are
 * fractions of a centred square and scale with the view, while line widths, corner radii and the
 * envelope flap's insets are fixed in points.
 */
#include "app/help/HelpTopicIcon.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>

namespace orv {

HelpTopicIcon::HelpTopicIcon(gfx::Rect frame, HelpOptions topic, gfx::Color color)
    : ui::View(frame)
    , m_topic(topic)
    , m_color(color)
{
    // The icon takes no touches itself; the tap belongs to the row that holds it.
    setUserInteractionEnabled(false);
}

std::shared_ptr<HelpTopicIcon> HelpTopicIcon::create(gfx::Rect frame, HelpOptions topic, gfx::Color color)
{
    return std::shared_ptr<HelpTopicIcon>(new HelpTopicIcon(frame, topic, color));
}

void HelpTopicIcon::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // In a view of 34 by 34 the square is 27.2 wide with a margin of 3.4, which leaves room for
    // the outer half of the 2-point strokes.
    double side = std::min(bounds().size.width, bounds().size.height) * 0.8;
    double left = (bounds().size.width - side) / 2;
    double top = (bounds().size.height - side) / 2;
    context.setStrokeColor(m_color);
    context.setFillColor(m_color);
    auto stroked = [&](gfx::BezierPath path) {
        path.setLineWidth(2);
        context.strokePath(path);
    };
    auto symbol = icon(m_topic);
    if (symbol == "envelope") {
        gfx::Rect body { left, top + side * 0.2, side, side * 0.6 };
        stroked(gfx::BezierPath::roundedRect(body, 3));
        // An open V: it starts 2 points inside the upper corners and dips to 55 percent of the
        // envelope's height.
        gfx::BezierPath flap;
        flap.moveTo({ body.origin.x + 2, body.origin.y + 2 });
        flap.lineTo({ body.origin.x + side / 2, body.origin.y + body.size.height * 0.55 });
        flap.lineTo({ body.origin.x + side - 2, body.origin.y + 2 });
        stroked(flap);
    } else if (symbol == "play.tv") {
        gfx::Rect screen { left, top + side * 0.15, side, side * 0.6 };
        stroked(gfx::BezierPath::roundedRect(screen, 3));
        gfx::BezierPath stand;
        stand.moveTo({ left + side * 0.3, top + side * 0.88 });
        stand.lineTo({ left + side * 0.7, top + side * 0.88 });
        stroked(stand);
        gfx::BezierPath play;
        double cx = left + side / 2;
        double cy = screen.origin.y + screen.size.height / 2;
        // The mark is centred on the screen, not on the whole square, and is the one filled shape,
        // which is why draw sets a fill colour too.
        play.moveTo({ cx - side * 0.1, cy - side * 0.14 });
        play.lineTo({ cx + side * 0.14, cy });
        play.lineTo({ cx - side * 0.1, cy + side * 0.14 });
        play.close();
        context.fillPath(play);
    } else {
        gfx::Rect page { left + side * 0.18, top, side * 0.64, side };
        stroked(gfx::BezierPath::roundedRect(page, 3));
        for (int line = 0; line < 4; ++line) {
            gfx::BezierPath text;
            // The rows of text fall at 0.28, 0.44, 0.60 and 0.76 of the side, all inside the page
            // outline, which spans its full height.
            double y = top + side * (0.28 + 0.16 * line);
            text.moveTo({ page.origin.x + side * 0.12, y });
            text.lineTo({ page.origin.x + page.size.width - side * 0.12, y });
            stroked(text);
        }
    }
}

}
