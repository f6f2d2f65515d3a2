/*
 * Keeps the rows of one tab and carries out what the user does to them. The list is filled in
 * updateData alone, which fetches, adds the set-up in use if need be, filters by tab and
 * publishes; pinning, retitling and changing tabs all end there. Deleting takes the row out of the
 * shown list directly.
 */
#include "app/pickers/SavedSetups.h"

#include "app/cameradata/CameraPackage.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/ManagedObjectHelpers.h"

#include <algorithm>

namespace orv {

std::shared_ptr<SavedSetups> SavedSetups::create(PickerServices services)
{
    // The constructor is protected, so std::make_shared could not reach it.
    return std::shared_ptr<SavedSetups>(new SavedSetups(std::move(services)));
}

SavedSetups::SavedSetups(PickerServices services)
    : m_services(std::move(services))
{
    ORV_ASSERT(m_services.package && m_services.user, "the set-ups need the set-up in use and the user database");
}

bool SavedSetups::isCurrent(const CameraPackage& row) const
{
    return m_services.package->isSamePackage(row);
}

void SavedSetups::updateData()
{
    auto rows = m_services.user->fetchRecentlyUsedCameras();
    // The search covers all fetched rows, before the tab filter; otherwise a set-up in use that
    // sits on the other tab would be recorded again.
    bool recorded = std::any_of(rows.begin(), rows.end(), [this](const auto& row) { return isCurrent(*row); });
    // A set-up without a camera or a series cannot be recorded; the list then shows what is stored.
    if (!recorded) {
        if (auto current = m_services.package->quickCameraPackage())
            rows.insert(rows.begin(), current);
    }
    // A row just added must pass the filter too. With A pinned, B not, and C newly added and
    // unpinned, the rows are C, A, B: the favourites show A, the recent tab C and B.
    Rows shown;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(shown),
        [this](const auto& row) { return row->pinnedPackage() == m_favorites; });
    objectWillChange().send();
    m_items = std::move(shown);
}

void SavedSetups::showFavorites(bool favorites)
{
    // The flag has to change before updateData runs, as the filter reads it.
    objectWillChange().send();
    m_favorites = favorites;
    updateData();
}

bool SavedSetups::makeCurrent(const std::shared_ptr<CameraPackage>& row)
{
    if (!m_services.package->switchCameraPackage(row))
        return false;
    if (m_services.close)
        m_services.close();
    return true;
}

void SavedSetups::share(
    const std::shared_ptr<CameraPackage>& row, const std::function<void(const std::filesystem::path&)>& offer)
{
    // The switch comes first because the snapshot below is taken of the set-up in use, which must
    // by then be this row's.
    if (!m_services.package->switchCameraPackage(row)) {
        takeOut(row);
        m_services.user->deleteRecentCamera(row);
        return;
    }
    if (auto file = m_services.package->currentSnapshotForSharing(); file && offer)
        offer(*file);
}

void SavedSetups::pin(const std::shared_ptr<CameraPackage>& row)
{
    // The mark is flipped, so calling this on a pinned row unpins it. Either way the row no longer
    // matches the tab it was on, and the refill drops it from there.
    row->setPinnedPackage(!row->pinnedPackage());
    (void)save(*row); // discard: a failed save is told to the user by its store
    updateData();
}

void SavedSetups::retitle(const std::shared_ptr<CameraPackage>& row, const std::string& title)
{
    if (std::find(m_items.begin(), m_items.end(), row) != m_items.end()) {
        row->setTitle(title);
        (void)save(*row); // discard: a failed save is told to the user by its store
    }
    showFavorites(true);
}

void SavedSetups::remove(const std::shared_ptr<CameraPackage>& row)
{
    takeOut(row);
    auto user = m_services.user;
    // The closure holds the database service and the row, not this object, so the delete still
    // happens if the screen is closed within the 0.2 s.
    delay(0.2, [user, row] { user->deleteRecentCamera(row); });
}

// Rows are matched by pointer, not by contents; a row that is not listed changes nothing and sends
// no notice.
void SavedSetups::takeOut(const std::shared_ptr<CameraPackage>& row)
{
    auto found = std::find(m_items.begin(), m_items.end(), row);
    if (found == m_items.end())
        return;
    objectWillChange().send();
    m_items.erase(found);
}

}
