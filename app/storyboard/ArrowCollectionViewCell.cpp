// ArrowCollectionViewCell: the board and the title.

#include "app/storyboard/ArrowCollectionViewCell.h"

#include "app/viewkit/ViewGeometry.h"

namespace orv {

ArrowCollectionViewCell::ArrowCollectionViewCell(gfx::Rect frame)
    : CollectionViewCell(frame)
{
}

std::shared_ptr<ArrowCollectionViewCell> ArrowCollectionViewCell::create(gfx::Rect frame)
{
    // The constructor leaves the board and label null, and both setters use them unchecked, so
    // cells must come from here.
    auto cell = std::shared_ptr<ArrowCollectionViewCell>(new ArrowCollectionViewCell(frame));
    double w = frame.width();
    double h = frame.height();
    // The board's height follows from the width alone: a cell 133 points wide gets a board 100
    // high. The cell must be taller than that for the title to sit clear of it.
    cell->m_board = StoryBoardView::create({ 0, 0, w, w / 1.33 }, cell->m_type, cell->m_colour);
    cell->contentView()->setBackgroundColor(gfx::Color::clear());
    cell->contentView()->addSubview(cell->m_board);
    cell->m_board->setBackgroundColor(gfx::Color::black());
    cell->m_label = StandardLabel::create({ 0, 0, w, 15 }, 12, StoryBoardView::title(cell->m_type));
    cell->contentView()->addSubview(cell->m_label);
    cell->m_label->setTextColor(gfx::Color::white());
    // The label is made at the top and then moved so that its lower edge meets the cell's.
    setBottomY(*cell->m_label, h);
    return cell;
}

void ArrowCollectionViewCell::setType(StoryBoardView::StoryboardType type)
{
    m_type = type;
    m_board->setStoryboardType(type);
    m_label->setText(StoryBoardView::title(type));
}

void ArrowCollectionViewCell::setColour(gfx::Color colour)
{
    m_colour = colour;
    m_board->setCurrentColor(colour);
}

}
