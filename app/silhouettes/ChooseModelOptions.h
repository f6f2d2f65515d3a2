#pragma once
// ChooseModelOptions: the panel that lists saved characters by title, to load one or delete it.

#include "app/silhouettes/SavedModel.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace orv {

/// What the list reports; either member may be empty.
struct ChooseModelAppearanceDelegate {
    /// A row's delete button was tapped; the character has already left the list.
    std::function<void(const SavedModel&)> deleteThis;
    /// A row was tapped; the panel has already started to fade out.
    std::function<void(const SavedModel&)> loadThis;

    /// Passes both to the owner's loadThis() and deleteThis() while it lives.
    template <typename Owner> static ChooseModelAppearanceDelegate forwardingTo(std::weak_ptr<Owner> owner)
    {
        return {
            [owner](const SavedModel& saved) {
                if (auto self = owner.lock())
                    self->deleteThis(saved);
            },
            [owner](const SavedModel& saved) {
                if (auto self = owner.lock())
                    self->loadThis(saved);
            },
        };
    }
};

/// A dim backdrop over the view it is placed on, with a grey list sliding up from the bottom edge: one row per
/// character, its title and a red delete button. A tap outside the rows closes the panel, as does deleting the
/// last row. The panel changes no file itself. Main thread only.
class ChooseModelOptions : public ui::View {
public:
    static std::shared_ptr<ChooseModelOptions> create(gfx::Rect frame, std::vector<SavedModel>);
    /// A panel over the whole of `host`, its bottom edge at `bottom`.
    static std::shared_ptr<ChooseModelOptions> present(
        ui::View& host, std::vector<SavedModel>, ChooseModelAppearanceDelegate, double bottom);

    ChooseModelAppearanceDelegate delegate;
    const std::vector<SavedModel>& models() const { return m_models; }
    const std::shared_ptr<ui::ScrollView>& slider() const { return m_slider; }
    /// The rows, top to bottom.
    const std::vector<std::shared_ptr<ui::View>>& rows() const { return m_slider->subviews(); }
    /// Rebuilds the rows and slides the list into place.
    void loadUpItems();
    void deleteRow(std::size_t);
    void loadRow(std::size_t);

protected:
    ChooseModelOptions(gfx::Rect frame, std::vector<SavedModel>);

private:
    void build();

    std::vector<SavedModel> m_models;
    std::shared_ptr<ui::ScrollView> m_slider;
};

}
