#pragma once
// ReorderableForEach: cells a grid can reorder by drag and drop, live, as the dragged cell passes over the others.

#include "platform/decl/Animation.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/DragDrop.h"
#include "platform/decl/ForEach.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include <fmt/core.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orv {

/// What the reorderable cells read of the screen's state object, which puts itself in the environment under this
/// type (`environmentObject<ReorderSettings>`): whether the dragged item has found a new place during this drag,
/// and how many items wait to travel with it. Announcing a change redraws the cells. Main thread only.
class ReorderSettings : public decl::ObservableObject {
public:
    virtual bool hasChangedLocation() const = 0;
    virtual void setHasChangedLocation(bool) = 0;
    virtual size_t itemsInLimboCount() const = 0;
};

/// The destination of a move of the item at `from` to the place of the item at `to`, counted before the removal.
inline int reorderDestination(int from, int to)
{
    return from < to ? to + 1 : to;
}

/// The drop target of one cell: entering it asks the caller to move the dragged item to the cell's place.
template <class Item> struct DragRelocateDelegate {
    Item item;
    std::vector<Item> listData;
    decl::Binding<std::optional<Item>> current;
    decl::Binding<bool> hasChangedLocation;
    std::function<void(bool)> finishAction;
    std::function<void(bool)> focussed;
    std::function<void(const std::vector<int>&, int)> moveAction;

    void dropEntered() const
    {
        if (focussed)
            focussed(false);
        std::optional<Item> dragged = current.get();
        if (dragged == item || !dragged)
            return;
        auto from = std::find(listData.begin(), listData.end(), *dragged);
        auto to = std::find(listData.begin(), listData.end(), item);
        if (from == listData.end() || to == listData.end())
            return;
        hasChangedLocation.set(true);
        int f = int(from - listData.begin());
        int t = int(to - listData.begin());
        if (moveAction)
            moveAction({ f }, reorderDestination(f, t));
    }
    void dropExited() const
    {
        if (focussed)
            focussed(true);
    }
    bool performDrop() const
    {
        finishDrag();
        return true;
    }
    void finishDrag() const
    {
        if (finishAction)
            finishAction(hasChangedLocation.get());
        hasChangedLocation.set(false);
        current.set(std::nullopt);
    }
    decl::DropDelegate dropDelegate() const
    {
        auto self = *this;
        decl::DropDelegate delegate;
        delegate.dropEntered = [self](const decl::DropInfo&) { self.dropEntered(); };
        delegate.dropUpdated = [](const decl::DropInfo&) {}; // Always a move.
        delegate.dropExited = [self](const decl::DropInfo&) { self.dropExited(); };
        delegate.performDrop = [self](const decl::DropInfo&) { return self.performDrop(); };
        return delegate;
    }
};

/// Accepts a drop that lands outside every cell and forgets the dragged item.
template <class T> struct DropOutsideDelegate {
    decl::Binding<std::optional<T>> current;
    decl::DropDelegate dropDelegate() const
    {
        auto binding = current;
        decl::DropDelegate delegate;
        delegate.performDrop = [binding](const decl::DropInfo&) {
            binding.set(std::nullopt);
            return true;
        };
        return delegate;
    }
};

/// One cell per item, identified by its position, each a drag source (a long press starts a drag carrying the
/// item's identity as text) and a drop target. A drag start records the item and calls `startAction`; entering a
/// cell calls `focussed(false)` and, when both items are found, sets the settings' `hasChangedLocation` and calls
/// `moveAction` (one source position, the destination counted before the removal) inside the default animation;
/// the caller applies it to `items`. Leaving a cell calls `focussed(true)`; a drop on a cell calls `finishAction`
/// with `hasChangedLocation`, then clears it and the dragged item. The dragged cell is veiled white at 50 % once it
/// has moved, with a red "+ n" badge counting it and the items in limbo. The settings must be in the environment.
/// Main thread only.
template <class Item> struct ReorderableForEach {
    std::vector<Item> items;
    std::function<decl::AnyView(const Item&)> content;
    std::function<void(const std::vector<int>&, int)> moveAction;
    std::function<void(bool)> finishAction;
    std::function<int(const Item&)> startAction;
    std::function<void(bool)> focussed;
    /// The text a drag of the item carries.
    std::function<std::string(const Item&)> identity;
    /// Lays the cells out (the grid they stand in); a row when none is given. The cells' state lives with this view,
    /// so the grid is made here rather than around it.
    std::function<decl::AnyView(std::vector<decl::AnyView>)> container;

    decl::AnyView body(decl::Context& context) const
    {
        auto settings = context.environmentObject<ReorderSettings>();
        ORV_ASSERT(settings, "reorderable cells need their settings in the environment");
        auto draggingItem = context.state(std::optional<Item> {});
        decl::Binding<bool> hasChangedLocation([settings] { return settings->hasChangedLocation(); },
            [settings](bool value) { settings->setHasChangedLocation(value); });
        auto move = moveAction;
        auto animatedMove = [move](const std::vector<int>& source, int destination) {
            decl::withAnimation([&] {
                if (move)
                    move(source, destination);
            });
        };

        std::vector<decl::AnyView> cells;
        for (int position = 1; position < int(items.size()) + 1; ++position) {
            const Item& item = items[size_t(position - 1)];
            std::vector<decl::AnyView> layers { content(item).id(decl::ViewId(position)) };
            if (*draggingItem == item && settings->hasChangedLocation()) {
                layers.push_back(decl::ColorView(gfx::Color::white().withAlpha(0.5)));
                if (size_t limbo = settings->itemsInLimboCount()) {
                    decl::AnyView badge = decl::Text(fmt::format("+ {}", limbo + 1))
                                              .foregroundColor(gfx::Color::white())
                                              .frame(30, 30)
                                              .background(gfx::Color::pureRed())
                                              .cornerRadius(15);
                    layers.push_back(decl::VStack({ decl::HStack({ decl::Spacer(), badge }), decl::Spacer() }));
                }
            }
            auto start = startAction;
            auto identity = this->identity;
            DragRelocateDelegate<Item> delegate { item, items, draggingItem.binding(), hasChangedLocation, finishAction,
                focussed, animatedMove };
            cells.push_back(decl::ZStack(std::move(layers))
                                .onDrag([draggingItem, item, start, identity] {
                                    draggingItem.set(item);
                                    if (start)
                                        start(item);
                                    return identity ? identity(item) : std::string();
                                })
                                .onDrop(delegate.dropDelegate())
                                .id(decl::ViewId(position)));
        }
        if (container)
            return container(std::move(cells));
        return decl::HStack(decl::VerticalAlignment::center, 0, std::move(cells));
    }
};

}
