/*
 * Turns each write to the picker's state into queries and effects. Writing the stage, kind, search
 * term or selected camera runs an observer, which asks the databases or the package in use and
 * stores the answer in other properties that the views draw from. A stage change made inside such
 * an observer runs it again, nested, before the outer call returns, so a choice has to be stored
 * before the stage is moved. Lens rows are copies: the lens bag holds the real list, and they are
 * reloaded after it changes.
 */
#include "app/pickers/PickCameraSettings.h"

#include "app/cameradata/Camera.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/CustomCamera.h"
#include "app/cameradata/LensBag.h"
#include "app/cameradata/RangeExtender.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/foundation/StringHelpers.h"
#include "platform/store/Predicate.h"

#include <algorithm>

namespace orv {

namespace {

// Upcasts the pointers through the iterator range, so the result shares the records with the
// caller instead of copying them; T must derive from store::Object.
template <class T> PickCameraSettings::Objects asObjects(const std::vector<std::shared_ptr<T>>& records)
{
    return PickCameraSettings::Objects(records.begin(), records.end());
}

/// The words of a search term: split at each space alone, skipping empty ones.
std::vector<std::string> searchWords(const std::string& term)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    // For "4k  open" with two spaces, the first pass takes "4k" and moves start to 3; the second
    // finds a space right there and skips it; the third finds none, takes "open" and sets start to
    // 9, past the size of 8, which ends the loop. An empty term makes one pass and gives no words.
    while (start <= term.size()) {
        auto end = term.find(' ', start);
        if (end == std::string::npos)
            end = term.size();
        if (end > start)
            words.push_back(term.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

}

std::shared_ptr<PickCameraSettings> PickCameraSettings::create(PickerServices services)
{
    // The constructor is protected, so make_shared cannot be used here. Objects made this way are
    // owned by a shared_ptr, which the binding methods need for shared_from_this.
    std::shared_ptr<PickCameraSettings> settings(new PickCameraSettings(std::move(services)));
    settings->updateDataForStage();
    return settings;
}

PickCameraSettings::PickCameraSettings(PickerServices services)
    : m_services(std::move(services))
{
    ORV_ASSERT(m_services.package && m_services.reference && m_services.user,
        "the picker needs the set-up in use and both databases");
    // The first values are the set-up's as it is now; observers start only after them.
    m_lenses.set(displayLenses());
    m_usingExtender.set(m_services.package->usingExtender());
    m_usingCamerMatch.set(m_services.package->showCameraMatch());
    // The observers hold a bare this because they live in this object's own members; a shared_ptr
    // captured here would keep the object alive through itself.
    m_cameraType.didSet([this] { updateDataForStage(); });
    m_stage.didSet([this] { updateDataForStage(); });
    m_searchTerm.didSet([this] { runSearch(); });
    m_selectedCamera.didSet([this] { applySelectedCamera(); });
}

std::vector<DisplayLens> PickCameraSettings::displayLenses() const
{
    // Without a lens bag there are no rows. When the services carry no function for the widest
    // angle, 0 is passed instead.
    const auto& package = *m_services.package;
    if (!package.lensBag())
        return {};
    return package.lensBag()->displayLenses(
        package, m_services.widestAngleWeCanShow ? m_services.widestAngleWeCanShow() : 0);
}

decl::Binding<DisplayLens> PickCameraSettings::lensBinding(const DisplayLens& row)
{
    // Both closures own the state, so a binding stays usable after the view that asked for it has
    // gone. The row is found by focal length, not by index, because the list may be reloaded
    // meanwhile; exact float comparison works since the length is copied from the row and never
    // recomputed.
    auto self = std::static_pointer_cast<PickCameraSettings>(shared_from_this());
    float focalLength = row.rawLens;
    auto listed = [focalLength](const DisplayLens& lens) { return lens.rawLens == focalLength; };
    return decl::Binding<DisplayLens>(
        [self, listed, row] {
            // Falls back to the row as it was when the binding was made if its focal length is no
            // longer listed.
            const auto& lenses = self->lenses();
            auto found = std::find_if(lenses.begin(), lenses.end(), listed);
            return found != lenses.end() ? *found : row;
        },
        [self, listed](DisplayLens value) {
            // The row's inclusion reaches the bag on every write; the user's tick stands even when the list was
            // reloaded in between.
            if (const auto& bag = self->m_services.package->lensBag()) {
                if (value.isincluded)
                    bag->selectLens(value.rawLens);
                else
                    bag->unselectLens(value.rawLens);
            }
            const auto& lenses = self->lenses();
            if (std::find_if(lenses.begin(), lenses.end(), listed) == lenses.end())
                return;
            // The search is repeated on the rows that may be changed; the check above ensures it
            // finds one, so the iterator can be dereferenced. If two rows share a focal length,
            // the first is replaced.
            self->m_lenses.modify([&](std::vector<DisplayLens>& rows) {
                *std::find_if(rows.begin(), rows.end(), listed) = std::move(value);
            });
        });
}

decl::Binding<std::string> PickCameraSettings::searchTermBinding()
{
    // Binds the property itself, so text typed through the binding runs runSearch just as
    // setSearchTerm does.
    return decl::bind(
        std::static_pointer_cast<PickCameraSettings>(shared_from_this()), &PickCameraSettings::m_searchTerm);
}

decl::Binding<bool> PickCameraSettings::askAboutLensesBinding()
{
    return decl::bind(
        std::static_pointer_cast<PickCameraSettings>(shared_from_this()), &PickCameraSettings::m_askAboutLenses);
}

decl::Binding<std::string> PickCameraSettings::markedLengthBinding()
{
    return decl::bind(
        std::static_pointer_cast<PickCameraSettings>(shared_from_this()), &PickCameraSettings::m_markedLength);
}

decl::Binding<std::string> PickCameraSettings::actualLengthBinding()
{
    return decl::bind(
        std::static_pointer_cast<PickCameraSettings>(shared_from_this()), &PickCameraSettings::m_actualLength);
}

void PickCameraSettings::runSearch()
{
    // A term of one or two characters clears the results instead of querying.
    if (characterCount(searchTerm()) < 3) {
        setSearchResults({});
        return;
    }
    std::vector<store::Predicate> conditions;
    // Each word must occur in the aspect ratio or the sensor name, and all words must match, in
    // whatever order. "4k open" thus finds a camera with "4K" in one field and "Open" in the
    // other.
    for (const auto& word : searchWords(searchTerm())) {
        conditions.push_back(store::Predicate::any({
            store::Predicate::contains("aspectRatio", word, store::TextComparison::caseInsensitive),
            store::Predicate::contains("sensorName", word, store::TextComparison::caseInsensitive),
        }));
    }
    // A term that passes the length check but holds only spaces yields no conditions, and the
    // search then lists every camera.
    auto predicate = conditions.empty() ? store::Predicate::always() : store::Predicate::all(std::move(conditions));
    setSearchResults(asObjects(m_services.reference->fetchAllCamerasForPredicate(predicate)));
}

// Runs on each write of stage or kind, also when the value is unchanged. The blocks are separate
// tests of the current stage, not a switch, so when one block moves the stage on, the blocks after
// it see the new stage.
void PickCameraSettings::updateDataForStage()
{
    auto& reference = *m_services.reference;
    const auto& package = *m_services.package;
    setSecondOffset(100);
    setUsingExtender(package.usingExtender());
    setUsingCamerMatch(package.showCameraMatch());
    setFilterResults({});

    if (stage() == NewCameraStage::cameraManufacturer) {
        setManufacturer(std::nullopt);
        setSensor(std::nullopt);
        setFirstOffset(100);
        if (cameraType() == CameraPickType::custom)
            setSearchResults(asObjects(m_services.user->fetchAllCustomCameras()));
        else
            setFilterResults(reference.fetchAllDistinctManufacturersFor(formatTitle(cameraType())));
    }
    if (stage() == NewCameraStage::cameraSensor && manufacturer()) {
        setFilterResults(reference.fetchAllDistinctSensorsFor(*manufacturer()));
        // Cleared before the single-sensor shortcut, which sets it again. The shortcut passes a
        // copy of the name because moving on empties filterResults in the nested run, and a
        // reference into that list would dangle.
        setSensor(std::nullopt);
        // A maker with one sensor goes straight on to that sensor's formats.
        if (filterResults().size() == 1)
            updateForSelection(std::string(filterResults().front()));
    }
    if (stage() == NewCameraStage::cameraFormat && sensor())
        setSearchResults(asObjects(reference.fetchAllDistinctRatiosFor(*sensor())));
    if (stage() == NewCameraStage::lensManufacturer) {
        setFirstOffset(100);
        auto makers = reference.fetchAllDistinctLensManufacturers();
        // The maker first in the database's order heads the list under "#".
        if (!makers.empty())
            makers.front() = "#" + makers.front();
        setFilterResults(std::move(makers));
        setManufacturer(std::nullopt);
        setSensor(std::nullopt);
    }
    // Needs the maker that updateForSelection stored; the lens maker stage cleared the earlier
    // one, so a camera maker cannot slip in here.
    if (stage() == NewCameraStage::lensSeries && manufacturer()) {
        setFirstOffset(100);
        setFilterResults(reference.fetchAllDistinctLensSeriesFor(*manufacturer()));
    }
    if (stage() == NewCameraStage::extenderManufacturer) {
        setFirstOffset(100);
        setManufacturer(std::nullopt);
        setSensor(std::nullopt);
        setFilterResults(reference.fetchAllDistinctExtenderManufacturers());
    }
    if (stage() == NewCameraStage::extender && manufacturer())
        setSearchResults(asObjects(reference.fetchAllExtendersFor(*manufacturer())));
    if (stage() == NewCameraStage::lensPicker) {
        setFirstOffset(100);
        setManufacturer(std::nullopt);
        setSensor(std::nullopt);
        updatedisplayLenses();
    }
}

void PickCameraSettings::updateForSelection(const std::string& title)
{
    switch (stage()) {
    case NewCameraStage::cameraManufacturer:
    case NewCameraStage::lensManufacturer:
    case NewCameraStage::extenderManufacturer:
        // Stored before nextStage because the stage's observer queries at once with it. In the
        // other order the next stage would find no maker and leave its list empty.
        setManufacturer(title);
        nextStage();
        break;
    case NewCameraStage::cameraSensor:
        setSensor(title);
        nextStage();
        break;
    case NewCameraStage::lensSeries:
        // Loaded before moving on, so that the lens stage reads its rows from the newly chosen
        // series.
        m_services.package->loadLenses(title);
        nextStage();
        break;
    case NewCameraStage::cameraFormat:
    case NewCameraStage::lensPicker:
    case NewCameraStage::extender:
        break;
    }
}

void PickCameraSettings::nextStage()
{
    // Steps by raw value, so the order of the enumerators is the order of the screens; past either
    // end the conversion gives nothing and the stage stays.
    if (auto next = newCameraStage(rawValue(stage()) + 1))
        setStage(*next);
}

void PickCameraSettings::prevStage()
{
    if (auto previous = newCameraStage(rawValue(stage()) - 1))
        setStage(*previous);
}

void PickCameraSettings::updatedisplayLenses()
{
    setLenses(displayLenses());
}

void PickCameraSettings::close()
{
    if (m_services.close)
        m_services.close();
}

void PickCameraSettings::loadMatchAndClose(const std::string& id)
{
    m_services.package->loadCameraMatch(id);
    close();
}

void PickCameraSettings::applySelectedCamera()
{
    if (!selectedCamera())
        return;
    // Held in a local pointer so the camera stays alive even if a call below replaces the selected
    // one.
    auto camera = selectedCamera();
    if (bCamera()) {
        loadMatchAndClose(camera->uuid());
        return;
    }
    m_services.package->switchCamera(*camera, false);
    // Raised after the switch, so that the question names the lens series of the set-up as it now
    // stands.
    setAskAboutLenses(true);
}

// Does its work here because currentCustomCamera, unlike selectedCamera, has no observer: writing
// that property merely stores the camera. The id is tested first since the match path dereferences
// it.
void PickCameraSettings::switchCustomCamera(const std::shared_ptr<CustomCamera>& camera)
{
    if (!camera || !camera->uuid())
        return;
    if (bCamera()) {
        loadMatchAndClose(*camera->uuid());
        return;
    }
    setCurrentCustomCamera(camera);
    m_services.package->switchCustomCamera(*camera);
    m_services.package->updateCameraPackage();
    setAskAboutLenses(true);
}

void PickCameraSettings::addNewCustomLens()
{
    auto marked = floatValue(markedLength());
    if (!marked)
        return;
    // Marked "50" with actual "48.5" adds real 48.5 and marked 50; if the actual text does not
    // read as a number, 50 serves for both. addNewMM takes the real length first.
    auto real = floatValue(actualLength()).value_or(*marked);
    if (const auto& bag = m_services.package->lensBag())
        bag->addNewMM(real, *marked);
    updatedisplayLenses();
    setMarkedLength({});
    setActualLength({});
}

void PickCameraSettings::deleteCustomlens(const DisplayLens& lens)
{
    // The bag is changed first and the rows are then read back from it; with no bag in use, the
    // reload just gives an empty list.
    if (const auto& bag = m_services.package->lensBag())
        bag->deleteCustomLens(lens.rawLens);
    updatedisplayLenses();
}

void PickCameraSettings::deleteCustomCamera()
{
    if (!currentCustomCamera())
        return;
    m_services.user->deleteAllPackagesAlongWithThisCustomCamera(currentCustomCamera());
    setSearchResults(asObjects(m_services.user->fetchAllCustomCameras()));
    // Cleared last, since the deletion above still needs the camera; afterwards the state no
    // longer refers to a deleted record.
    setCurrentCustomCamera(nullptr);
}

}
