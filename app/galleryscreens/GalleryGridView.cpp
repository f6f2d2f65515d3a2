/*
 * Lays the listed shots out as a grid and, in the shot-sequence listing, lets drags rewrite their
 * order. The body reads `GallerySettings` from the environment and picks one of three contents:
 * nothing, plain cells, or a reorderable list whose callbacks report back to the same settings.
 * That list sees the settings through an adapter, which also passes on their change signal. The
 * ids given to the cells and the scroll binding share one numbering, so a change to either must be
 * made in both.
 */
#include "app/galleryscreens/GalleryGridView.h"

#include "app/gallerydata/PhotoMetadata.h"
#include "app/galleryscreens/MetaGridCell.h"
#include "app/galleryscreens/ReorderableForEach.h"
#include "app/galleryviews/GalleryPalette.h"
#include "app/galleryviews/GallerySettings.h"
#include "platform/core/DispatchQueue.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Grid.h"
#include "platform/decl/ScrollView.h"

#include <algorithm>
#include <charconv>

namespace orv {

namespace {

using Shot = std::shared_ptr<PhotoMetadata>;

/// The gallery's settings as the reorderable cells read them; redraws them whenever the settings change.
class GalleryReorderSettings : public ReorderSettings {
public:
    // Made in two steps because the change handler needs a weak pointer to the finished object,
    // which the constructor cannot supply.
    static std::shared_ptr<GalleryReorderSettings> create(std::shared_ptr<GallerySettings> settings)
    {
        auto made = std::shared_ptr<GalleryReorderSettings>(new GalleryReorderSettings(std::move(settings)));
        // The object owns the subscription, so a handler holding it strongly would form a cycle
        // and neither would be freed.
        std::weak_ptr<GalleryReorderSettings> weak = made;
        made->m_forward = made->m_settings->objectWillChange().connect([weak] {
            if (auto self = weak.lock())
                self->objectWillChange().send();
        });
        return made;
    }
    bool hasChangedLocation() const override { return *m_settings->hasChangedLocation; }
    void setHasChangedLocation(bool value) override { m_settings->hasChangedLocation = value; }
    size_t itemsInLimboCount() const override { return m_settings->itemsInLimbo().size(); }

private:
    explicit GalleryReorderSettings(std::shared_ptr<GallerySettings> settings)
        : m_settings(std::move(settings))
    {
    }
    std::shared_ptr<GallerySettings> m_settings;
    decl::Subscription m_forward;
};

// Reads back the integer of an id written as "n:" and a number: "n:12" gives 12, while "n:", "12"
// and "n:12x" give none.
std::optional<int> numberOf(const decl::ViewId& id)
{
    if (id.value.size() < 3 || id.value.compare(0, 2, "n:") != 0)
        return std::nullopt;
    int number = 0;
    auto [end, error] = std::from_chars(id.value.data() + 2, id.value.data() + id.value.size(), number);
    // Parsing stops at the first character that is not part of the number without reporting an
    // error, so the end check is what turns "n:12x" away; a number too large for an int comes back
    // as an error.
    if (error != std::errc() || end != id.value.data() + id.value.size())
        return std::nullopt;
    return number;
}

/// Moves the elements at the offsets, in their order, to the destination counted before they were taken out.
void moveElements(GallerySettings::Shots& data, std::vector<int> source, int destination)
{
    // The steps below rely on ascending offsets without duplicates: they set the order of the
    // moved shots and let the erasing run backwards.
    std::sort(source.begin(), source.end());
    source.erase(std::unique(source.begin(), source.end()), source.end());
    std::erase_if(source, [&](int offset) { return offset < 0 || offset >= int(data.size()); });
    destination = std::clamp(destination, 0, int(data.size()));
    GallerySettings::Shots moved;
    for (int offset : source)
        moved.push_back(data[size_t(offset)]);
    // Each shot taken from before the destination shifts it down by one. Moving offsets 1 and 3 of
    // A B C D E to 4 leaves A C E with `before` 2, so B D go in at 2: A C B D E.
    int before = int(std::count_if(source.begin(), source.end(), [&](int offset) { return offset < destination; }));
    // Erased from the back, so that the offsets still to come keep pointing at the right elements.
    for (auto it = source.rbegin(); it != source.rend(); ++it)
        data.erase(data.begin() + *it);
    data.insert(data.begin() + (destination - before), moved.begin(), moved.end());
}

decl::AnyView cell(const Shot& shot)
{
    return decl::AnyView(MetaGridCell { shot }).aspectRatio(1.78, decl::ContentMode::fit);
}

}

decl::AnyView GalleryGridView::body(decl::Context& context) const
{
    auto settings = context.environmentObject<GallerySettings>();
    ORV_ASSERT(settings, "the grid needs the gallery's settings in its environment");
    auto dragging = context.state(std::optional<Shot> {});
    auto reorder
        = context.stateObject<GalleryReorderSettings>([&] { return GalleryReorderSettings::create(settings); });

    bool sequence = *settings->galleryDataType == GalleryDataType::sort;
    // Anything below 1 is drawn as one column; a negative count would become a huge size in the
    // column vector.
    int columnCount = std::max(1, *settings->numberColumns);
    // Serves both listings, called directly for plain cells and as the container of the
    // reorderable list, so the two look the same. It holds the column count by value and can
    // outlive this call.
    auto grid = [columnCount](std::vector<decl::AnyView> cells) -> decl::AnyView {
        std::vector<decl::GridItem> columns(size_t(columnCount), decl::GridItem::flexible(10));
        for (auto& column : columns)
            column.spacing = 5;
        return decl::LazyVGrid(std::move(columns), std::move(cells), decl::HorizontalAlignment::center, 5);
    };

    const auto& shots = *settings->galleryData;
    decl::AnyView gridBit;
    if (shots.empty()) {
        gridBit = decl::EmptyView();
    } else if (!sequence) {
        std::vector<decl::AnyView> cells;
        for (size_t i = 0; i < shots.size(); ++i)
            cells.push_back(cell(shots[i]).id(decl::ViewId(int(i))));
        gridBit = grid(std::move(cells));
    } else {
        ReorderableForEach<Shot> list;
        list.items = shots;
        // The id is the shot's `folderOrder()`, not its index here, so the scroll binding below is
        // right only while those numbers run from 1 in list order.
        list.content = [](const Shot& shot) { return cell(shot).id(decl::ViewId(shot->folderOrder())); };
        std::weak_ptr<GallerySettings> weak = settings;
        // Records the dragged shot before reading the limbo count, so any change the first call
        // makes to that count is in the result. Returns 0 once the settings are gone.
        list.startAction = [weak](const Shot& shot) {
            auto settings = weak.lock();
            if (!settings)
                return 0;
            settings->setCurrentMovingObject(shot);
            return int(settings->itemsInLimbo().size());
        };
        // The listing is checked again at the time of the move, because offsets from a drag in the
        // sequence mean nothing in another order.
        list.moveAction = [weak](const std::vector<int>& source, int destination) {
            auto settings = weak.lock();
            if (!settings || *settings->galleryDataType != GalleryDataType::sort)
                return;
            settings->galleryData.modify(
                [&](GallerySettings::Shots& data) { moveElements(data, source, destination); });
        };
        list.finishAction = [weak](bool changed) {
            auto settings = weak.lock();
            if (settings && *settings->galleryDataType == GalleryDataType::sort)
                settings->finishMove(changed);
        };
        // Put off to the main queue, so `fireTimer` changes after the current call has returned
        // and not in the middle of it; the settings are looked up only when the task runs.
        list.focussed = [weak](bool value) {
            pf::DispatchQueue::main().async([weak, value] {
                if (auto settings = weak.lock())
                    settings->fireTimer = value;
            });
        };
        // Follows the shot itself, unlike the cell's view id, which follows its place in the
        // sequence.
        list.identity = [](const Shot& shot) { return shot->id(); };
        list.container = grid;
        gridBit = decl::AnyView(std::move(list)).environmentObject<ReorderSettings>(reorder);
    }

    // In shot sequence the cells are identified by their position counted from 1, elsewhere by their index.
    int firstId = sequence ? 1 : 0;
    // Translates between the stored index and the cell ids: in shot sequence index 4 is id 5,
    // elsewhere it is id 4.
    decl::ScrollPosition position(
        [settings, firstId]() -> std::optional<decl::ViewId> {
            if (!settings->scrollViewPosition())
                return std::nullopt;
            return decl::ViewId(*settings->scrollViewPosition() + firstId);
        },
        [settings, firstId](std::optional<decl::ViewId> id) {
            // Stays empty when there is no id or the id holds no number, and the stored position
            // is then cleared.
            std::optional<int> index;
            if (id)
                if (auto number = numberOf(*id))
                    index = *number - firstId;
            settings->setScrollViewPosition(index);
        });

    return decl::ZStack(
        { decl::ColorView(galleryOffWhite()), decl::ScrollView(gridBit.padding(5)).scrollPosition(position) })
        .onDrop(DropOutsideDelegate<Shot> { dragging.binding() }.dropDelegate());
}

}
