/*
 * Draws one of three pictures from shared artwork. setWhichMonkey() stores the choice and asks for
 * a redraw, and draw() turns it into the name of a drawing routine.
 */
#include "app/help/MonkeyDo.h"

#include "app/viewkit/ArtDrawing.h"
#include "platform/graphics/GraphicsContext.h"

namespace orv {

MonkeyDo::MonkeyDo(gfx::Rect frame)
    : ui::View(frame)
{
}

std::shared_ptr<MonkeyDo> MonkeyDo::create(double side)
{
    std::shared_ptr<MonkeyDo> monkey(new MonkeyDo({ 0, 0, side, side }));
    monkey->setBackgroundColor(gfx::Color::clear());
    monkey->setWhichMonkey(WhichMonkey::seeNoEvil);
    return monkey;
}

void MonkeyDo::setWhichMonkey(std::optional<WhichMonkey> monkey)
{
    m_whichMonkey = monkey;
    setNeedsDisplay();
}

void MonkeyDo::draw(gfx::GraphicsContext& context, gfx::Rect)
{
    // Without a choice nothing is drawn, and the clear background leaves the view invisible.
    if (!m_whichMonkey)
        return;
    // The starting value already serves `seeNoEvil`, so its case below only breaks.
    const char* selector = "drawSeeNoEvil3";
    switch (*m_whichMonkey) {
    case WhichMonkey::seeNoEvil:
        break;
    case WhichMonkey::speakNoEvil:
        selector = "drawSpeakNoEvil";
        break;
    case WhichMonkey::hearNoEvil:
        selector = "drawHearNoEvil";
        break;
    }
    DrawingArguments arguments;
    arguments.frame = bounds();
    arguments.fillColor = gfx::Color::white();
    arguments.secondColor = gfx::Color::black();
    // drawArt() is not handed the context, so it is made the current one first; the scope object
    // must live until the call returns.
    gfx::CurrentContextScope scope(context);
    drawArt("IntroMonkeys", makeSelector(selector, { "frame", "monkeyFace", "monkeyFill" }), arguments);
}

}
