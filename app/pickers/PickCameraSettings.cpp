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

namespace orv {

namespace {

template <class T> PickCameraSettings::Objects asObjects(const std::vector<std::shared_ptr<T>>& records)
{
    return PickCameraSettings::Objects(records.begin(), records.end());
}

/// The words of a search term: split at each space alone, empty pieces skipped.
std::vector<std::string> searchWords(const std::string& term)
{
    std::vector<std::string> words;
    std::size_t start = 0;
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
    std::shared_ptr<PickCameraSettings> settings(new PickCameraSettings(std::move(services)));
    settings->updateDataForStage();
    return settings;
}

PickCameraSettings::PickCameraSettings(PickerServices services)
    : m_services(std::move(services))
{
    ORV_ASSERT(m_services.package && m_services.reference && m_services.user, "the picker needs the set-up in use and both databases");
    const auto& package = *m_services.package;
    if (package.lensBag())
        m_lenses = package.lensBag()->displayLenses(package, m_services.widestAngleWeCanShow ? m_services.widestAngleWeCanShow() : 0);
    m_usingExtender = package.usingExtender();
    m_usingCamerMatch = package.showCameraMatch();
}

// Plain properties: each write announces a change, then stores.

void PickCameraSettings::setLenses(std::vector<DisplayLens> value)
{
    willChange();
    m_lenses = std::move(value);
}

void PickCameraSettings::setBCamera(bool value)
{
    willChange();
    m_bCamera = value;
}

void PickCameraSettings::setAskAboutLenses(bool value)
{
    willChange();
    m_askAboutLenses = value;
}

void PickCameraSettings::setAddCustomLens(bool value)
{
    willChange();
    m_addCustomLens = value;
}

void PickCameraSettings::setMarkedLength(std::string value)
{
    willChange();
    m_markedLength = std::move(value);
}

void PickCameraSettings::setActualLength(std::string value)
{
    willChange();
    m_actualLength = std::move(value);
}

void PickCameraSettings::setFirstOffset(double value)
{
    willChange();
    m_firstOffset = value;
}

void PickCameraSettings::setSecondOffset(double value)
{
    willChange();
    m_secondOffset = value;
}

void PickCameraSettings::setSearchResults(Objects value)
{
    willChange();
    m_searchResults = std::move(value);
}

void PickCameraSettings::setFilterResults(std::vector<std::string> value)
{
    willChange();
    m_filterResults = std::move(value);
}

void PickCameraSettings::setManufacturer(std::optional<std::string> value)
{
    willChange();
    m_manufacturer = std::move(value);
}

void PickCameraSettings::setSensor(std::optional<std::string> value)
{
    willChange();
    m_sensor = std::move(value);
}

void PickCameraSettings::setUsingExtender(bool value)
{
    willChange();
    m_usingExtender = value;
}

void PickCameraSettings::setUsingCamerMatch(bool value)
{
    willChange();
    m_usingCamerMatch = value;
}

void PickCameraSettings::setAddCustomCamera(bool value)
{
    willChange();
    m_addCustomCamera = value;
}

void PickCameraSettings::setCurrentCustomCamera(std::shared_ptr<CustomCamera> value)
{
    willChange();
    m_currentCustomCamera = std::move(value);
}

// Properties with an observer: the observer runs after every write, also of the value already held.

void PickCameraSettings::setCameraType(CameraPickType value)
{
    willChange();
    m_cameraType = value;
    updateDataForStage();
}

void PickCameraSettings::setStage(NewCameraStage value)
{
    willChange();
    m_stage = value;
    updateDataForStage();
}

void PickCameraSettings::setSearchTerm(std::string value)
{
    willChange();
    m_searchTerm = std::move(value);
    runSearch();
}

void PickCameraSettings::setSelectedCamera(std::shared_ptr<Camera> value)
{
    willChange();
    m_selectedCamera = std::move(value);
    applySelectedCamera();
}

decl::Binding<DisplayLens> PickCameraSettings::lensBinding(const DisplayLens& row)
{
    auto self = std::static_pointer_cast<PickCameraSettings>(shared_from_this());
    float focalLength = row.rawLens;
    auto find = [self, focalLength]() -> DisplayLens* {
        for (auto& lens : self->m_lenses) {
            if (lens.rawLens == focalLength)
                return &lens;
        }
        return nullptr;
    };
    return decl::Binding<DisplayLens>(
        [find, row] {
            auto* current = find();
            return current ? *current : row;
        },
        [self, find](DisplayLens value) {
            // The row's inclusion reaches the bag on every write; the user's tick stands even when the list was
            // reloaded in between.
            if (const auto& bag = self->m_services.package->lensBag()) {
                if (value.isincluded)
                    bag->selectLens(value.rawLens);
                else
                    bag->unselectLens(value.rawLens);
            }
            if (auto* current = find()) {
                self->willChange();
                *current = std::move(value);
            }
        });
}

template <class T>
decl::Binding<T> PickCameraSettings::bindingTo(T PickCameraSettings::*field, void (PickCameraSettings::*setter)(T))
{
    auto self = std::static_pointer_cast<PickCameraSettings>(shared_from_this());
    return { [self, field] { return (*self).*field; }, [self, setter](T value) { ((*self).*setter)(std::move(value)); } };
}

decl::Binding<std::string> PickCameraSettings::searchTermBinding()
{
    return bindingTo(&PickCameraSettings::m_searchTerm, &PickCameraSettings::setSearchTerm);
}

decl::Binding<bool> PickCameraSettings::askAboutLensesBinding()
{
    return bindingTo(&PickCameraSettings::m_askAboutLenses, &PickCameraSettings::setAskAboutLenses);
}

decl::Binding<std::string> PickCameraSettings::markedLengthBinding()
{
    return bindingTo(&PickCameraSettings::m_markedLength, &PickCameraSettings::setMarkedLength);
}

decl::Binding<std::string> PickCameraSettings::actualLengthBinding()
{
    return bindingTo(&PickCameraSettings::m_actualLength, &PickCameraSettings::setActualLength);
}

void PickCameraSettings::runSearch()
{
    if (characterCount(m_searchTerm) < 3) {
        setSearchResults({});
        return;
    }
    std::vector<store::Predicate> conditions;
    for (const auto& word : searchWords(m_searchTerm)) {
        conditions.push_back(store::Predicate::any({
            store::Predicate::contains("aspectRatio", word, store::TextComparison::caseInsensitive),
            store::Predicate::contains("sensorName", word, store::TextComparison::caseInsensitive),
        }));
    }
    auto predicate = conditions.empty() ? store::Predicate::always() : store::Predicate::all(std::move(conditions));
    setSearchResults(asObjects(m_services.reference->fetchAllCamerasForPredicate(predicate)));
}

void PickCameraSettings::updateDataForStage()
{
    auto& reference = *m_services.reference;
    const auto& package = *m_services.package;
    setSecondOffset(100);
    setUsingExtender(package.usingExtender());
    setUsingCamerMatch(package.showCameraMatch());
    setFilterResults({});

    if (m_stage == NewCameraStage::cameraManufacturer) {
        setManufacturer(std::nullopt);
        setSensor(std::nullopt);
        setFirstOffset(100);
        if (m_cameraType == CameraPickType::custom)
            setSearchResults(asObjects(m_services.user->fetchAllCustomCameras()));
        else
            setFilterResults(reference.fetchAllDistinctManufacturersFor(formatTitle(m_cameraType)));
    }
    if (m_stage == NewCameraStage::cameraSensor && m_manufacturer) {
        setFilterResults(reference.fetchAllDistinctSensorsFor(*m_manufacturer));
        setSensor(std::nullopt);
        // A maker with one sensor goes straight on to that sensor's formats.
        if (m_filterResults.size() == 1)
            updateForSelection(std::string(m_filterResults.front()));
    }
    if (m_stage == NewCameraStage::cameraFormat && m_sensor)
        setSearchResults(asObjects(reference.fetchAllDistinctRatiosFor(*m_sensor)));
    if (m_stage == NewCameraStage::lensManufacturer) {
        setFirstOffset(100);
        auto makers = reference.fetchAllDistinctLensManufacturers();
        // The maker first in the database's order heads the list under "#".
        if (!makers.empty())
            makers.front() = "#" + makers.front();
        setFilterResults(std::move(makers));
        setManufacturer(std::nullopt);
        setSensor(std::nullopt);
    }
    if (m_stage == NewCameraStage::lensSeries && m_manufacturer) {
        setFirstOffset(100);
        setFilterResults(reference.fetchAllDistinctLensSeriesFor(*m_manufacturer));
    }
    if (m_stage == NewCameraStage::extenderManufacturer) {
        setFirstOffset(100);
        setManufacturer(std::nullopt);
        setSensor(std::nullopt);
        setFilterResults(reference.fetchAllDistinctExtenderManufacturers());
    }
    if (m_stage == NewCameraStage::extender && m_manufacturer)
        setSearchResults(asObjects(reference.fetchAllExtendersFor(*m_manufacturer)));
    if (m_stage == NewCameraStage::lensPicker) {
        setFirstOffset(100);
        setManufacturer(std::nullopt);
        setSensor(std::nullopt);
        updatedisplayLenses();
    }
}

void PickCameraSettings::updateForSelection(const std::string& title)
{
    switch (m_stage) {
    case NewCameraStage::cameraManufacturer:
    case NewCameraStage::lensManufacturer:
    case NewCameraStage::extenderManufacturer:
        setManufacturer(title);
        nextStage();
        break;
    case NewCameraStage::cameraSensor:
        setSensor(title);
        nextStage();
        break;
    case NewCameraStage::lensSeries:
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
    if (auto next = newCameraStage(rawValue(m_stage) + 1))
        setStage(*next);
}

void PickCameraSettings::prevStage()
{
    if (auto previous = newCameraStage(rawValue(m_stage) - 1))
        setStage(*previous);
}

void PickCameraSettings::updatedisplayLenses()
{
    const auto& package = *m_services.package;
    if (!package.lensBag()) {
        setLenses({});
        return;
    }
    setLenses(package.lensBag()->displayLenses(
        package, m_services.widestAngleWeCanShow ? m_services.widestAngleWeCanShow() : 0));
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
    if (!m_selectedCamera)
        return;
    auto camera = m_selectedCamera;
    if (m_bCamera) {
        loadMatchAndClose(camera->uuid());
        return;
    }
    m_services.package->switchCamera(*camera, false);
    setAskAboutLenses(true);
}

void PickCameraSettings::switchCustomCamera(const std::shared_ptr<CustomCamera>& camera)
{
    if (!camera || !camera->uuid())
        return;
    if (m_bCamera) {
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
    auto marked = floatValue(m_markedLength);
    if (!marked)
        return;
    auto real = floatValue(m_actualLength).value_or(*marked);
    if (const auto& bag = m_services.package->lensBag())
        bag->addNewMM(real, *marked);
    updatedisplayLenses();
    setMarkedLength({});
    setActualLength({});
}

void PickCameraSettings::deleteCustomlens(const DisplayLens& lens)
{
    if (const auto& bag = m_services.package->lensBag())
        bag->deleteCustomLens(lens.rawLens);
    updatedisplayLenses();
}

void PickCameraSettings::deleteCustomCamera()
{
    if (!m_currentCustomCamera)
        return;
    m_services.user->deleteAllPackagesAlongWithThisCustomCamera(m_currentCustomCamera);
    setSearchResults(asObjects(m_services.user->fetchAllCustomCameras()));
    setCurrentCustomCamera(nullptr);
}

}
