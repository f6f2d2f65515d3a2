#pragma once
// SavedSetups: the list behind the favourite and recent set-ups screen: which rows it shows and what pinning,
// retitling, sharing, choosing and deleting a row do.

#include "app/pickers/PickerServices.h"
#include "platform/decl/ObservableObject.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv {

class CameraPackage;

/// Made once per opening of the screen, on the favourites. Rows are the user database's own objects. Main thread
/// only.
class SavedSetups : public decl::ObservableObject {
public:
    using Rows = std::vector<std::shared_ptr<CameraPackage>>;

    static std::shared_ptr<SavedSetups> create(PickerServices = PickerServices::standard());

    const PickerServices& services() const { return m_services; }
    /// True: the pinned rows; false: the others. Both newest first.
    bool favorites() const { return m_favorites; }
    const Rows& items() const { return m_items; }
    /// Whether the row records the set-up in use.
    bool isCurrent(const CameraPackage&) const;

    /// Reads the rows of the tab again; first records the set-up in use when no row holds it.
    void updateData();
    /// Shows the tab (also the one shown) read afresh.
    void showFavorites(bool);
    /// Makes the row's set-up the one in use and closes the screen; a row that cannot be loaded changes nothing.
    /// Gives whether it was loaded.
    bool makeCurrent(const std::shared_ptr<CameraPackage>&);
    /// Makes the row's set-up the one in use and hands its set-up file to `offer`; a row that cannot be loaded is
    /// taken from the list and deleted.
    void share(const std::shared_ptr<CameraPackage>&, const std::function<void(const std::filesystem::path&)>& offer);
    /// Pins the row, so it moves to the favourites.
    void pin(const std::shared_ptr<CameraPackage>&);
    /// Gives the row the title as typed (also an empty one) and shows the favourites; a row no longer listed keeps
    /// its title.
    void retitle(const std::shared_ptr<CameraPackage>&, const std::string& title);
    /// Takes the row from the list at once and from the database 0.2 s later.
    void remove(const std::shared_ptr<CameraPackage>&);

protected:
    explicit SavedSetups(PickerServices);

private:
    void takeOut(const std::shared_ptr<CameraPackage>&);

    PickerServices m_services;
    bool m_favorites { true };
    Rows m_items;
};

}
