// The full-width row layout.

#include "app/ui/SpringyCollectionViewFlowLayout.h"

#include "platform/ui/CollectionView.h"

namespace orv {

// Lays out full-width rows: the line spacing is set once at creation, the item size afresh in each
// prepare().
std::shared_ptr<SpringyCollectionViewFlowLayout> SpringyCollectionViewFlowLayout::create()
{
    std::shared_ptr<SpringyCollectionViewFlowLayout> layout(new SpringyCollectionViewFlowLayout());
    layout->initialize();
    return layout;
}

void SpringyCollectionViewFlowLayout::initialize()
{
    minimumLineSpacing = 1;
}

void SpringyCollectionViewFlowLayout::prepare(ui::CollectionView& view)
{
    // Has to be set before the base class prepares, which works from these values.
    itemSize = { view.frame().width(), rowHeight };
    sectionInset = {};
    ui::CollectionViewFlowLayout::prepare(view);
}

}
