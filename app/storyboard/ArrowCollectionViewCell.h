#pragma once
// ArrowCollectionViewCell: one camera move of the picker: its board on black with the move's title under it.

#include "app/storyboard/StoryBoardView.h"
#include "app/viewkit/StandardLabel.h"

#include "platform/ui/CollectionViewCell.h"

namespace orv {

/// Every write of the move or the colour rebuilds the board; the move also retitles the label. Main thread only.
class ArrowCollectionViewCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<ArrowCollectionViewCell> create(gfx::Rect frame);

    const std::shared_ptr<StoryBoardView>& board() const { return m_board; }
    const std::shared_ptr<StandardLabel>& label() const { return m_label; }
    StoryBoardView::StoryboardType type() const { return m_type; }
    void setType(StoryBoardView::StoryboardType);
    const gfx::Color& colour() const { return m_colour; }
    void setColour(gfx::Color);

private:
    explicit ArrowCollectionViewCell(gfx::Rect frame);
    std::shared_ptr<StoryBoardView> m_board;
    StoryBoardView::StoryboardType m_type { StoryBoardView::StoryboardType::craneDown };
    gfx::Color m_colour { gfx::Color::white() };
    std::shared_ptr<StandardLabel> m_label;
};

}
