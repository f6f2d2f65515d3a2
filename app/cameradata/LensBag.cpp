/*
 * Keeps a bag's working float lists in step with its stored text attributes. updateData reads the
 * texts into the lists and fills an empty selection, while saveBag writes the lists back and
 * queues a delayed store write. A change to the lists therefore has to pass through saveBag before
 * updateData runs again, or it is lost. Stepping and zoom work on the checked focal lengths in
 * ascending order, and the texts and rows at the end are built from the same state.
 */
#include "app/cameradata/LensBag.h"

#include "app/cameradata/CameraPackage.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/LensObject.h"
#include "app/cameradata/SetupLimits.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "app/foundation/ArrayHelpers.h"
#include "app/foundation/Dispatch.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/foundation/NumberRounding.h"
#include "app/foundation/NumberSequences.h"
#include "app/foundation/NumberTexts.h"
#include "app/foundation/StringHelpers.h"
#include "app/shell/AppConstants.h"

#include <algorithm>

namespace orv {

std::vector<float> decodeFocalLengths(const std::string& text)
{
    std::vector<float> lengths;
    for (float value : brokenToFloatArray(text)) {
        // The limit counts kept values, not pieces read, so dropped ones use up no room.
        if (lengths.size() >= limits::maximumListEntries)
            break;
        if (limits::focalLength(value))
            lengths.push_back(value);
    }
    return lengths;
}

std::string encodeFocalLengths(const std::vector<float>& lengths)
{
    return stringFromFloatArray(lengths);
}

// Copies the zoom flag and squeeze out of the series, so these two fields follow later changes
// only when the series is set again. A null series counts as no zoom with squeeze 1.
void LensBag::setLensCollection(std::shared_ptr<LensCollection> collection)
{
    m_lensCollection = std::move(collection);
    m_isZoom = m_lensCollection && m_lensCollection->isZoom();
    m_squeezeRatio = m_lensCollection ? m_lensCollection->squeezeRatio() : 1.0f;
}

std::shared_ptr<LensCollection> LensBag::seriesNamed(const std::string& name) const
{
    return m_reference ? m_reference->fetchLensCollectionForSeries(name) : nullptr;
}

std::vector<float> LensBag::lensesInOrder() const
{
    auto sorted = m_lenses;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

std::vector<float> LensBag::checkedLensesInOrder() const
{
    auto sorted = m_selectedLenses;
    std::sort(sorted.begin(), sorted.end());
    // std::unique removes only neighbouring repeats, so the sort has to come first: 50, 25, 50
    // becomes 25, 50.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

void LensBag::updateLenses(const std::string& series)
{
    auto collection = seriesNamed(series);
    if (!collection)
        collection = seriesNamed(shell::defaultLensSeries);
    setLensCollection(std::move(collection));
    // saveBag later replaces this with the name of the series in use, so after a fallback the bag
    // carries the default series' own name.
    setValue("seriesName", series);
    updateData();
    saveBag();
}

void LensBag::reset()
{
    // Applies the default series once: an empty selection here does not start over, it takes every focal length.
    m_resetting = true;
    setLensCollection(seriesNamed(shell::defaultLensSeries));
    setValue("seriesName", std::string(shell::defaultLensSeries));
    updateData();
    // updateData has just read the stored selection, which may stem from the earlier series; the
    // default selection replaces it.
    resetCheckedLenses();
    // m_lenses can hold a length twice, once from the series and once as a custom lens, hence the
    // removal of duplicates.
    if (m_selectedLenses.empty())
        m_selectedLenses = removeDuplicates(lensesInOrder());
    setCurrentLens(0);
    saveBag();
    m_resetting = false;
}

// The order matters: display values are checked against the custom list, the lens list includes
// the custom lengths, and pruning needs that finished lens list. With a series of 25, 35 and 50, a
// stored selection of 35 and 40 shrinks to 35 unless 40 is a custom length.
void LensBag::updateData()
{
    m_selectedLenses = removeDuplicates(decodeFocalLengths(selected()));
    m_customLenses = removeDuplicates(decodeFocalLengths(custom()));
    updateCustomDisplay();
    updateLensArrays();
    pruneSelecteLenses();
    if (m_selectedLenses.empty())
        resetCheckedLenses();
    // reset calls back into this method; the flag stops a second round when the default series has
    // no selection either.
    if (m_selectedLenses.empty() && !m_resetting)
        reset();
}

void LensBag::updateFromSavedPackage(const CameraPackage& package)
{
    // The selection goes into the stored text first because updateLenses reads it from there,
    // through updateData.
    setValue("selected", package.lenses());
    updateLenses(package.lensSeriesID().value_or(""));
}

void LensBag::loadUpFromDict(const pf::PropertyList& dictionary)
{
    auto name = dictionary.find("seriesName");
    if (!name || !name->asString())
        return;
    auto collection = seriesNamed(*name->asString());
    if (!collection)
        return;
    setLensCollection(collection);
    setValue("seriesName", collection->lensSeries());
    // Lists from outside are kept only as far as they hold focal lengths; the rest is dropped on reading.
    auto list = [&](const char* key, const char* attribute) {
        // A missing key or a value that is no text leaves the stored attribute as it was.
        if (auto value = dictionary.find(key); value && value->asString())
            setValue(attribute, encodeFocalLengths(decodeFocalLengths(*value->asString())));
    };
    list("selected", "selected");
    list("custom", "custom");
    list("customDisplay", "customDisplayMM");
    // The texts are read back before saving, since saveBag would overwrite them with the old
    // lists.
    updateData();
    saveBag();
}

pf::PropertyList LensBag::returnDictionary()
{
    // custom() and customDisplayMM() read the stored texts, so the lists have to be written out
    // before they are asked.
    saveBag();
    pf::PropertyList::Dictionary dictionary {
        { "selected", allLensesAsJoinedString() },
        { "seriesName", seriesName() },
        { "custom", custom() },
    };
    if (auto display = customDisplayMM())
        dictionary.emplace("customDisplay", *display);
    return dictionary;
}

void LensBag::saveBag()
{
    setValue("selected", allLensesAsJoinedString());
    if (m_lensCollection)
        setValue("seriesName", m_lensCollection->lensSeries());
    setValue("custom", encodeFocalLengths(m_customLenses));
    setValue("customDisplayMM", encodeFocalLengths(m_customDisplayLenses));
    saveSoon();
}

void LensBag::saveSoon()
{
    // The weak pointer lets the bag go away while a write is waiting. Calls are not merged: each
    // queues its own write, which acts on the bag as it is by then.
    std::weak_ptr<Object> weak = weak_from_this();
    delay(0.4, [weak] {
        if (auto object = weak.lock())
            (void)safeSave(*object); // discard: a failed save is told to the user by its store
    });
}

void LensBag::saveNow()
{
    (void)save(*this); // discard: a failed save is told to the user by its store
}

std::string LensBag::allLensesAsJoinedString() const
{
    return encodeFocalLengths(checkedLensesInOrder());
}

void LensBag::pruneSelecteLenses()
{
    // Floats are matched exactly: a checked 35 stays only if m_lenses holds 35, not 35.1.
    std::erase_if(m_selectedLenses,
        [&](float lens) { return std::find(m_lenses.begin(), m_lenses.end(), lens) == m_lenses.end(); });
}

void LensBag::updateCustomDisplay()
{
    auto display = customDisplayMM();
    if (!display) {
        resetCustomDisplay();
        return;
    }
    m_customDisplayLenses = decodeFocalLengths(*display);
    // Display values belong to custom lengths by position. With three custom lengths and two
    // display values the pairing is unknown, so each custom length shows as itself again.
    if (m_customDisplayLenses.size() != m_customLenses.size())
        resetCustomDisplay();
}

void LensBag::resetCustomDisplay()
{
    m_customDisplayLenses = m_customLenses;
    setValue("customDisplayMM", custom());
}

void LensBag::updateLensArrays()
{
    m_lenses.clear();
    if (m_lensCollection) {
        for (const auto& lens : m_lensCollection->lenses())
            m_lenses.push_back(lens->lensMM());
    }
    m_lenses.insert(m_lenses.end(), m_customLenses.begin(), m_customLenses.end());
    std::sort(m_lenses.begin(), m_lenses.end());
}

void LensBag::resetCheckedLenses()
{
    m_selectedLenses = m_lensCollection ? m_lensCollection->checkedLensesInOrder() : std::vector<float> {};
}

void LensBag::checkThereAreSomeLensesOn()
{
    if (!atLeastOneCheckedLens())
        resetCheckedLenses();
}

void LensBag::selectLens(float lens)
{
    if (isIncluded(lens))
        return;
    m_selectedLenses.push_back(lens);
    saveBag();
}

void LensBag::unselectLens(float lens)
{
    removeObject(m_selectedLenses, lens);
    saveBag();
}

bool LensBag::isIncluded(float lens) const
{
    auto checked = checkedLensesInOrder();
    return std::find(checked.begin(), checked.end(), lens) != checked.end();
}

bool LensBag::isCustom(float lens) const
{
    return std::find(m_customLenses.begin(), m_customLenses.end(), lens) != m_customLenses.end();
}

bool LensBag::alreadyContainsLens(float lens) const
{
    return isIncluded(lens);
}

void LensBag::addNewMM(float real, float display)
{
    if (std::find(m_lenses.begin(), m_lenses.end(), real) != m_lenses.end())
        return;
    // Both lists grow together so that the new length and its display value share a position.
    m_customLenses.push_back(real);
    m_customDisplayLenses.push_back(display);
    selectLens(real);
    updateLensArrays();
    saveBag();
}

// Leaves the selection alone, unlike the form with a display value, which also checks the new
// length.
void LensBag::addNewMM(float real)
{
    appendIfNotContains(m_customLenses, real);
    updateLensArrays();
    saveBag();
}

void LensBag::deleteCustomLens(float lens)
{
    if (auto found = std::find(m_customLenses.begin(), m_customLenses.end(), lens); found != m_customLenses.end()) {
        // The position is taken before the erase invalidates the iterator. The display value there
        // goes too, keeping later pairs aligned: deleting 40 from 30, 40, 60 drops the second
        // display value.
        auto position = static_cast<std::size_t>(found - m_customLenses.begin());
        m_customLenses.erase(found);
        if (position < m_customDisplayLenses.size())
            m_customDisplayLenses.erase(m_customDisplayLenses.begin() + static_cast<std::ptrdiff_t>(position));
        else
            resetCustomDisplay();
    }
    unselectLens(lens);
    saveBag();
    // This rebuilds the lists from the stored texts, so the save has to come first or the deleted
    // length would return.
    updateData();
}

float LensBag::customDisplayLens(float lens) const
{
    auto found = std::find(m_customLenses.begin(), m_customLenses.end(), lens);
    if (found == m_customLenses.end())
        return lens;
    auto position = static_cast<std::size_t>(found - m_customLenses.begin());
    return position < m_customDisplayLenses.size() ? m_customDisplayLenses[position] : lens;
}

float LensBag::currentLocalLens()
{
    if (m_isZoom && m_zoomMode)
        return m_zoomMM;
    auto lenses = currentLenses();
    // With an empty list every position is out of range, so the position is already 0 when the
    // default selection refills the list below.
    if (currentLens() < 0 || static_cast<std::size_t>(currentLens()) >= lenses.size())
        setCurrentLens(0);
    if (lenses.empty()) {
        resetCheckedLenses();
        lenses = currentLenses();
    }
    if (lenses.empty())
        return fallbackFocalLength;
    return lenses[static_cast<std::size_t>(currentLens())];
}

void LensBag::nextLens(int step)
{
    // Zoom mode ends first, since currentLocalLens would otherwise return the old zoom value for a
    // zoom series.
    m_zoomMode = false;
    auto count = static_cast<std::int64_t>(currentLenses().size());
    // Steps stop at the ends instead of wrapping: with three checked lengths, position 2 and a
    // step of 1 stay at 2.
    setCurrentLens(maxMin<std::int64_t>(currentLens() + step, count - 1, 0));
    m_zoomMM = currentLocalLens();
    saveNow();
}

// Expects an ascending list. For 18, 25, 35 a value of 24 gives position 1; a value of 50, which
// none reaches, gives 0, the shortest length, as does an empty list.
std::int64_t LensBag::firstPositionAtLeast(const std::vector<float>& lenses, float value) const
{
    for (std::size_t i = 0; i < lenses.size(); ++i) {
        if (lenses[i] >= value)
            return static_cast<std::int64_t>(i);
    }
    return 0;
}

void LensBag::setToFirstRealLens()
{
    setCurrentLens(firstPositionAtLeast(checkedLensesInOrder(), m_widestWeCanShow));
    saveNow();
}

// Changes only the attribute; setCurrentLensto does the same and also saves at once.
void LensBag::selectFirstLens(float atLeast)
{
    setCurrentLens(firstPositionAtLeast(checkedLensesInOrder(), atLeast));
}

void LensBag::setCurrentLensto(float atLeast)
{
    setCurrentLens(firstPositionAtLeast(checkedLensesInOrder(), atLeast));
    saveNow();
}

void LensBag::setCurrentLensTesselto(float atLeast)
{
    setCurrentLens(firstPositionAtLeast(lensesInOrder(), atLeast));
    saveNow();
}

// The zoom range and position come from the checked list in order, the same list `currentLens` indexes.
float LensBag::zoomScale() const
{
    auto checked = checkedLensesInOrder();
    // Fewer than two lengths have no span, so a fixed 40 is given; 25 to 80 gives 55.
    if (checked.size() < 2)
        return 40;
    return checked.back() - checked.front();
}

void LensBag::setZoomMM(float value)
{
    auto checked = checkedLensesInOrder();
    // With nothing checked there is no range and the value is taken as it is; with 25 to 80
    // checked, 100 becomes 80.
    m_zoomMM = checked.empty() ? value : maxMin(value, checked.back(), checked.front());
}

// Moves the position to the checked length nearest the zoom value: with 25, 35 and 50 checked, 33
// gives position 1. The zoom value stays, and no save is started.
void LensBag::updateFromZoomMM()
{
    auto checked = checkedLensesInOrder();
    auto found = nearest(checked, m_zoomMM);
    if (!found)
        return;
    setCurrentLens(maxMin<std::int64_t>(found->offset, static_cast<std::int64_t>(checked.size()) - 1, 0));
}

std::string LensBag::lensMMStringFor(float lens) const
{
    float display = customDisplayLens(lens);
    if (display == lens)
        return roundTo(lens, 2) + "mm";
    // The star marks a custom length whose display value differs from the real one.
    return roundTo(display, 2) + "mm*";
}

// Goes through currentLocalLens, so asking for this text can move the position or refill the
// selection.
std::string LensBag::lensMMString()
{
    return lensMMStringFor(currentLocalLens());
}

std::string LensBag::currentLensInfo()
{
    auto series = m_lensCollection ? m_lensCollection->lensSeries() : seriesName();
    return series + " " + lensMMString();
}

std::string LensBag::fullLensDescription()
{
    float squeeze = m_lensCollection ? m_lensCollection->squeezeRatio() : 1.0f;
    // Squeeze is named only above 1, so lenses without it get the plain text.
    if (squeeze <= 1)
        return currentLensInfo();
    return currentLensInfo() + " " + roundTo(squeeze, 1);
}

std::vector<std::string> LensBag::allLenseAsStrings() const
{
    std::vector<std::string> texts;
    for (float lens : checkedLensesInOrder())
        texts.push_back(roundTo(lens, 2) + "mm");
    return texts;
}

std::string LensBag::allLensesAsPrettyString() const
{
    return stringFromFloatArray(checkedLensesInOrder(), ", ");
}

std::string LensBag::lensManufacturer() const
{
    if (!m_lensCollection)
        return "";
    auto lenses = m_lensCollection->lensesInOrder();
    return lenses.empty() ? "" : lenses.front()->manufacturer();
}

std::vector<DisplayLens> LensBag::displayLenses(const CurrentCameraPackage& package, double widestAngleWeCanShow) const
{
    std::vector<DisplayLens> rows;
    for (float lens : lensesInOrder()) {
        DisplayLens row;
        row.lens = roundTo(lens, 2) + "mm";
        row.fov = static_cast<float>(package.horozontalFieldOfViewForCurrentCamera(package.effectiveLensForMM(lens)));
        // A length exactly at the limit is viewable. At a limit of 25, a 20 mm lens fails alone
        // but passes with a 1.5 extender, which makes it 30.
        row.isViewable = !(lens * package.extenderFactor() < widestAngleWeCanShow);
        row.isincluded = isIncluded(lens);
        row.iscustomLens = isCustom(lens);
        row.showLensMM = lensMMStringFor(lens);
        row.rawLens = lens;
        row.needsCustomTitle = customDisplayLens(lens) != lens;
        row.sortLens = lens;
        rows.push_back(std::move(row));
    }
    return rows;
}

}
