#pragma once
// ChooseArrowsView: the "SCREEN DIRECTION" picker: every camera move as a small board in a scrolling grid.

#include "app/storyboard/ChooseArrowDelegate.h"
#include "app/storyboard/StoryBoardView.h"

#include "platform/ui/CollectionView.h"

#include <memory>
#include <vector>

namespace orv {

class AnimatingCloseButtonFromNothing;
class ZoomAndSnapFlowLayout;

/// Touching a board reports its move to the delegate (held strongly) and fades the picker out and away; the close
/// control fades it away without a choice. Main thread only.
class ChooseArrowsView : public ui::View, public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    static std::shared_ptr<ChooseArrowsView> create(gfx::Rect frame, gfx::Color colour);

    const std::shared_ptr<ui::CollectionView>& collectionView() const { return m_collectionView; }
    const std::shared_ptr<ChooseArrowDelegate>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<ChooseArrowDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::vector<StoryBoardView::StoryboardType>& boards() const { return m_boards; }
    const gfx::Color& colour() const { return m_colour; }
    const std::shared_ptr<AnimatingCloseButtonFromNothing>& closeButton() const { return m_closeButton; }
    /// A zooming, snapping layout made with the picker and kept; the grid lays out with a standard flow layout.
    const std::shared_ptr<ZoomAndSnapFlowLayout>& flowLayout() const { return m_flowLayout; }

    /// The same for every item: a quarter or a sixth of the grid's width less the reserved gaps, and a title's room.
    gfx::Size itemSize() const;

    int numberOfItems(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView&, const ui::IndexPath&) override;
    void didSelectItem(ui::CollectionView&, const ui::IndexPath&) override;

private:
    ChooseArrowsView(gfx::Rect frame, gfx::Color colour);
    void build();

    std::shared_ptr<ui::CollectionView> m_collectionView;
    std::shared_ptr<ChooseArrowDelegate> m_delegate;
    std::vector<StoryBoardView::StoryboardType> m_boards = StoryBoardView::allCases();
    gfx::Color m_colour;
    std::shared_ptr<AnimatingCloseButtonFromNothing> m_closeButton;
    std::shared_ptr<ZoomAndSnapFlowLayout> m_flowLayout;
};

}
