// StoryBoardView: the five builders of the arrows of the ten camera moves.

#include "app/storyboard/StoryBoardView.h"

#include "app/viewkit/Palette.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

// Draws a camera move as a set of arrows sized from the board's own width and height. Creation,
// both setters and each layout pass end in updateStoryBoard(), which empties the board and calls
// the one builder that suits the move. Opposite moves share a builder and differ by a flag or an
// arrow type. The builders add their arrows through element() or holder(), which read the current
// colour, so the colour has to be stored before a rebuild.
const std::vector<StoryBoardView::StoryboardType>& StoryBoardView::allCases()
{
    static const std::vector<StoryboardType> cases { StoryboardType::dollyIn, StoryboardType::dollyOut,
        StoryboardType::zoomIn, StoryboardType::zoomOut, StoryboardType::panRight, StoryboardType::panLeft,
        StoryboardType::tiltUp, StoryboardType::tiltDown, StoryboardType::craneDown, StoryboardType::craneUp };
    return cases;
}

std::string StoryBoardView::title(StoryboardType type)
{
    switch (type) {
    case StoryboardType::dollyIn:
        return "DOLLY IN";
    case StoryboardType::dollyOut:
        return "DOLLY OUT";
    case StoryboardType::zoomIn:
        return "ZOOM IN";
    case StoryboardType::zoomOut:
        return "ZOOM OUT";
    case StoryboardType::panRight:
        return "PAN RIGHT";
    case StoryboardType::panLeft:
        return "PAN LEFT";
    case StoryboardType::tiltUp:
        return "TILT UP";
    case StoryboardType::tiltDown:
        return "TILT DOWN";
    case StoryboardType::craneDown:
        return "CRANE OR JIB DOWN";
    case StoryboardType::craneUp:
        return "CRANE  OR JIB UP";
    }
    // The switch has no default, so a compiler that checks enum switches can point out a new move
    // that lacks a title.
    ORV_UNREACHABLE("a camera move without a title");
}

StoryBoardView::StoryBoardView(gfx::Rect frame)
    : View(frame)
    , m_currentColor(offWhite())
{
}

std::shared_ptr<StoryBoardView> StoryBoardView::create(gfx::Rect frame, StoryboardType type, gfx::Color color)
{
    // The constructor is protected, which rules out std::make_shared.
    auto board = std::shared_ptr<StoryBoardView>(new StoryBoardView(frame));
    // The fields are written directly and not through the setters, each of which would rebuild the
    // board.
    board->m_currentColor = color;
    board->m_storyboardType = type;
    board->updateStoryBoard();
    board->setUserInteractionEnabled(false);
    return board;
}

void StoryBoardView::setCurrentColor(gfx::Color color)
{
    m_currentColor = color;
    // An arrow takes its colour when it is made, so a new colour means building the arrows again.
    updateStoryBoard();
}

void StoryBoardView::setStoryboardType(StoryboardType type)
{
    m_storyboardType = type;
    updateStoryBoard();
}

void StoryBoardView::updateStoryBoard()
{
    // The builders only add views; without this the arrows would pile up with every layout pass.
    empty(*this);
    switch (m_storyboardType) {
    case StoryboardType::dollyIn:
        return dolly(false);
    case StoryboardType::dollyOut:
        return dolly(true);
    case StoryboardType::zoomIn:
        return zoom(ArrowElement::ArrowType::awayArrow);
    case StoryboardType::zoomOut:
        return zoom(ArrowElement::ArrowType::towardsArrow);
    case StoryboardType::panRight:
        return pan(false);
    case StoryboardType::panLeft:
        return pan(true);
    case StoryboardType::tiltUp:
        return tilt(true);
    case StoryboardType::tiltDown:
        return tilt(false);
    case StoryboardType::craneDown:
        return crane(true);
    case StoryboardType::craneUp:
        return crane(false);
    }
}

std::shared_ptr<ArrowElement> StoryBoardView::element(gfx::Rect frame, ArrowElement::ArrowType type)
{
    auto arrow = ArrowElement::create(frame, type, m_currentColor);
    addSubview(arrow);
    return arrow;
}

// Wraps the arrow in a plain box, so that the arrow can be turned inside while the box is placed
// or flipped on its own. The arrow is the box's only subview, which is why callers reach it with
// front().
std::shared_ptr<ui::View> StoryBoardView::holder(gfx::Size size, ArrowElement::ArrowType type)
{
    auto box = ui::View::create({ 0, 0, size.width, size.height });
    box->setUserInteractionEnabled(false);
    box->addSubview(ArrowElement::create({ 0, 0, size.width, size.height }, type, m_currentColor));
    addSubview(box);
    return box;
}

std::shared_ptr<ui::View> StoryBoardView::longArrow(double degrees, ArrowElement::ArrowType type)
{
    double side = height(*this) / 6;
    auto box = holder({ side, side }, type);
    rotate(*box->subviews().front(), degrees);
    return box;
}

void StoryBoardView::zoom(ArrowElement::ArrowType type)
{
    double w = width(*this);
    double h = height(*this);
    // The side follows the height alone, so the corners stay square on a wide board: a height of
    // 600 gives arrows of 100 by 100.
    double side = h / 6;
    // The top left arrow keeps its drawn direction and place; the other three are reflected copies
    // moved to their corners.
    element({ 0, 0, side, side }, type);
    auto topRight = element({ 0, 0, side, side }, type);
    flipHorizontally(*topRight);
    setRightX(*topRight, w);
    auto bottomRight = element({ 0, 0, side, side }, type);
    mirror(*bottomRight);
    setRightX(*bottomRight, w);
    setBottomY(*bottomRight, h);
    auto bottomLeft = element({ 0, 0, side, side }, type);
    flipVertically(*bottomLeft);
    setBottomY(*bottomLeft, h);
}

void StoryBoardView::pan(bool left)
{
    double w = width(*this);
    double h = height(*this);
    for (int i = 0; i < 2; ++i) {
        // Both sides come from the width, which keeps the arrow's proportions: a board 400 wide
        // gets arrows of 240 by 30.
        auto arrow = element({ 0, 0, 0.6 * w, 0.075 * w }, ArrowElement::ArrowType::rightArrow);
        horizontallyCenterInSuperView(*arrow);
        if (left)
            flipHorizontally(*arrow);
        // The first arrow stays at the top edge, where it was made, and the second goes to the
        // bottom edge.
        if (i == 1)
            setBottomY(*arrow, h);
    }
}

void StoryBoardView::dolly(bool out)
{
    double h = height(*this);
    // A height of 800 gives a box of 100 by 200, centred and standing on the bottom edge.
    auto box = holder({ h / 8, h / 4 }, out ? ArrowElement::ArrowType::longTowards : ArrowElement::ArrowType::longAway);
    horizontallyCenterInSuperView(*box);
    setBottomY(*box, h);
}

void StoryBoardView::crane(bool down)
{
    double w = width(*this);
    double h = height(*this);
    for (int i = 0; i < 2; ++i) {
        auto arrow = element({ 0, 0, h / 8, h / 2 }, ArrowElement::ArrowType::upArrow);
        verticallyCenterInSuperView(*arrow);
        // One upward arrow serves both directions; moving down is the same arrow flipped.
        if (down)
            flipVertically(*arrow);
        // The first arrow keeps x = 0 at the left edge, the second ends at the right edge.
        if (i == 1)
            setRightX(*arrow, w);
    }
}

void StoryBoardView::tilt(bool up)
{
    double w = width(*this);
    double h = height(*this);
    double angle = up ? 0 : 180;
    for (int i = 0; i < 2; ++i) {
        auto box = holder({ h / 6, h / 6 }, ArrowElement::ArrowType::tiltArrow);
        // The half turn for tilting down is applied to the inner arrow, leaving the box's own
        // transform free for the flip below.
        rotate(*box->subviews().front(), angle);
        verticallyCenterInSuperView(*box);
        if (i == 0)
            setRightX(*box, w);
        else
            flipHorizontally(*box);
    }
}

}
