#pragma once
// SpringyCollectionViewFlowLayout: one full-width row per entry.

#include "platform/ui/CollectionViewFlowLayout.h"

namespace orv {

/// Every item as wide as the collection view and 46 points high, rows a point apart, no section insets; rows follow
/// the view's width on every layout pass. Main thread only.
class SpringyCollectionViewFlowLayout : public ui::CollectionViewFlowLayout {
public:
    static std::shared_ptr<SpringyCollectionViewFlowLayout> create();

    static constexpr double rowHeight = 46;

    void initialize();
    void prepare(ui::CollectionView&) override;

protected:
    SpringyCollectionViewFlowLayout() = default;
};

}
