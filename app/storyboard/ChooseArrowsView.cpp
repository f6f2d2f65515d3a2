// ChooseArrowsView: the grid, its title and close control, the item size and the choice.

#include "app/storyboard/ChooseArrowsView.h"

#include "app/storyboard/ArrowCollectionViewCell.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/AnimatingCloseButtonFromNothing.h"
#include "app/foundation/DeviceFacts.h"
#include "app/shell/GlobalFlags.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/TextStyling.h"
#include "app/viewkit/ViewGeometry.h"

#include "app/silhouettes/ZoomAndSnapFlowLayout.h"
#include "platform/ui/CollectionViewFlowLayout.h"

namespace orv {

// Shows the camera moves in a grid, fades itself in when built, and fades out and removes itself
// after a choice or a close. The grid asks the picker for its item count, cells and sizes, and all
// of them index the same list of boards. Switching off user interaction marks the picker as
// leaving, and the choice handler checks that mark before it reports.
ChooseArrowsView::ChooseArrowsView(gfx::Rect frame, gfx::Color colour)
    : View(frame)
    , m_colour(colour)
    , m_flowLayout(ZoomAndSnapFlowLayout::create())
{
}

std::shared_ptr<ChooseArrowsView> ChooseArrowsView::create(gfx::Rect frame, gfx::Color colour)
{
    auto picker = std::shared_ptr<ChooseArrowsView>(new ChooseArrowsView(frame, colour));
    // Building waits until a shared pointer owns the picker, because `shared_from_this()` does not
    // work inside the constructor.
    picker->build();
    return picker;
}

void ChooseArrowsView::build()
{
    double w = width(*this);
    double h = height(*this);
    setBackgroundColor(shell::isDravon() ? gfx::Color::white() : darkGrey());

    auto layout = ui::CollectionViewFlowLayout::create();
    m_collectionView = ui::CollectionView::create(bounds(), layout);
    addSubview(m_collectionView);
    setY(*m_collectionView, isIpad() ? 80 : 50);
    setWidth(*m_collectionView, w - 2 * leftInset());
    horizontallyCenterInSuperView(*m_collectionView);
    auto self = std::static_pointer_cast<ChooseArrowsView>(shared_from_this());
    m_collectionView->delegate = self;
    // The top was set above, so this height makes the grid end at the picker's bottom edge.
    setHeight(*m_collectionView, h - y(*m_collectionView));
    m_collectionView->setBackgroundColor(gfx::Color::clear());
    m_collectionView->dataSource = self;
    // The closures below are stored in objects the picker itself holds; a strong pointer in them
    // would keep it alive for good.
    std::weak_ptr<ChooseArrowsView> weak = self;
    layout->sizeForItem = [weak](const ui::IndexPath&) {
        auto picker = weak.lock();
        return picker ? picker->itemSize() : gfx::Size {};
    };
    m_collectionView->registerCell("Cell", [weak]() -> std::shared_ptr<ui::CollectionViewCell> {
        auto picker = weak.lock();
        gfx::Size size = picker ? picker->itemSize() : gfx::Size {};
        return ArrowCollectionViewCell::create({ 0, 0, size.width, size.height });
    });

    auto title = StandardLabel::create({ 0, 0, w, 40 }, 12, gfx::TextAlignment::center, "SCREEN DIRECTION");
    setKerning(*title, 3);
    addSubview(title);

    m_closeButton = AnimatingCloseButtonFromNothing::create({ 0, 0, 40, 40 });
    addSubview(m_closeButton);
    m_closeButton->setBackgroundColor(gfx::Color::clear());
    setRightX(*m_closeButton, w - safeArea().right - 10);
    setY(*m_closeButton, 5);
    m_closeButton->setDidTouchUpInside([weak] {
        if (auto picker = weak.lock()) {
            picker->setUserInteractionEnabled(false);
            fadeOutAndRemove(picker);
        }
    });

    // Starts invisible so that the fade has something to bring in.
    setAlpha(0);
    fadeIn(*this);
}

gfx::Size ChooseArrowsView::itemSize() const
{
    double v = m_collectionView ? width(*m_collectionView) : 0;
    double n = isIphone6OrSmaller() ? 4 : 6;
    // The reserve is 40 points plus 20 between neighbours. A grid 400 wide with 4 columns reserves
    // 100, giving items 75 wide and about 76.3 high, of which 20 is for the title.
    double reserved = 40 + (n - 1) * 20;
    double w = (v - reserved) / n;
    return { w, w / 1.333 + 20 };
}

int ChooseArrowsView::numberOfItems(ui::CollectionView&, int)
{
    return int(m_boards.size());
}

std::shared_ptr<ui::CollectionViewCell> ChooseArrowsView::cellForItem(
    ui::CollectionView& view, const ui::IndexPath& path)
{
    auto cell = std::static_pointer_cast<ArrowCollectionViewCell>(view.dequeueReusableCell("Cell", path));
    // Cells are reused, so both the move and the colour are set each time.
    cell->setType(m_boards[size_t(path.item)]);
    cell->setColour(m_colour);
    return cell;
}

// A fading picker takes no more touches, so a choice reaches the delegate once.
void ChooseArrowsView::didSelectItem(ui::CollectionView&, const ui::IndexPath& path)
{
    if (!isUserInteractionEnabled())
        return;
    // Touches go off before the delegate runs, so a second selection arriving meanwhile is
    // ignored. Without a delegate the picker still fades out.
    setUserInteractionEnabled(false);
    if (m_delegate)
        m_delegate->addArrows(m_boards[size_t(path.item)]);
    fadeOutAndRemove(std::static_pointer_cast<ui::View>(shared_from_this()));
}

}
