#pragma once
// LensBag: the user's working choice inside one lens series: checked, custom and current focal lengths, and zoom.

#include "app/cameradata/DisplayLens.h"
#include "platform/core/PropertyList.h"
#include "platform/store/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace orv {

class CameraPackage;
class CurrentCameraPackage;
class LensCollection;
class StaticCameraServiceAndUpdate;

/// One lens bag record of the user's store, with working lists rebuilt from its stored texts. Series are looked
/// up in the reference service given with `setReferenceService`. A bag whose series is missing falls back to the
/// default series; when even that has no lenses the bag stays empty and its current focal length reads 50 mm.
/// Attribute changes are immediate; the store write follows 0.4 s later on the main queue. Main thread only.
class LensBag : public store::Object {
public:
    using Object::Object;

    /// The focal length an empty bag reports.
    static constexpr float fallbackFocalLength = 50.0f;

    void setReferenceService(std::shared_ptr<StaticCameraServiceAndUpdate> service)
    {
        m_reference = std::move(service);
    }

    std::string seriesName() const { return string("seriesName"); }
    std::string selected() const { return string("selected"); }
    std::string custom() const { return string("custom"); }
    std::optional<std::string> customDisplayMM() const { return optionalString("customDisplayMM"); }
    std::int64_t currentLens() const { return integer("currentLens"); }
    void setCurrentLens(std::int64_t value) { setValue("currentLens", value); }

    const std::shared_ptr<LensCollection>& lensCollection() const { return m_lensCollection; }
    void setLensCollection(std::shared_ptr<LensCollection>);
    const std::vector<float>& lenses() const { return m_lenses; }
    const std::vector<float>& customLenses() const { return m_customLenses; }
    const std::vector<float>& customDisplayLenses() const { return m_customDisplayLenses; }
    const std::vector<float>& selectedLenses() const { return m_selectedLenses; }
    bool isZoom() const { return m_isZoom; }
    bool zoomMode() const { return m_zoomMode; }
    void setZoomMode(bool value) { m_zoomMode = value; }
    float zoomMM() const { return m_zoomMM; }
    /// Clamped to the checked range: the longest checked focal length first, the shortest last.
    void setZoomMM(float);
    float squeezeRatio() const { return m_squeezeRatio; }
    float widestWeCanShow() const { return m_widestWeCanShow; }
    /// Sets the shortest focal length the device can show for the current camera.
    void updateForOrvane(float widestAngleWeCanShow) { m_widestWeCanShow = widestAngleWeCanShow; }

    std::vector<float> lensesInOrder() const;
    /// The checked focal lengths ascending without duplicates: the list `currentLens` points into.
    std::vector<float> checkedLensesInOrder() const;
    std::vector<float> currentLenses() const { return checkedLensesInOrder(); }

    void updateLenses(const std::string& series);
    void reset();
    void updateData();
    void updateFromSavedPackage(const CameraPackage&);
    /// Takes the series and lists of a dictionary form; unchanged when the series is unknown here.
    void loadUpFromDict(const pf::PropertyList&);
    /// Saves the bag first; "selected", "seriesName", "custom" and, when set, "customDisplay".
    pf::PropertyList returnDictionary();
    void saveBag();
    std::string allLensesAsJoinedString() const;

    void pruneSelecteLenses();
    void updateCustomDisplay();
    void resetCustomDisplay();
    void updateLensArrays();
    void resetCheckedLenses();
    void checkThereAreSomeLensesOn();

    void selectLens(float);
    void unselectLens(float);
    bool isIncluded(float) const;
    bool isCustom(float) const;
    bool alreadyContainsLens(float) const;
    bool atLeastOneCheckedLens() const { return !checkedLensesInOrder().empty(); }
    std::size_t numberOfLensesInBag() const { return m_lenses.size(); }
    bool thereAreNoValidLenses() const { return m_lenses.empty(); }

    void addNewMM(float real, float display);
    void addNewMM(float real);
    void deleteCustomLens(float);
    float customDisplayLens(float) const;

    /// May rewrite `currentLens` to 0 and restore the default selection, as reading the current lens always has.
    float currentLocalLens();
    double currentLensMM() { return currentLocalLens(); }
    void nextLens(int step);
    void setToFirstRealLens();
    void selectFirstLens(float atLeast);
    void setCurrentLensto(float atLeast);
    void setCurrentLensTesselto(float atLeast);

    float zoomScale() const;
    void updateFromZoomMM();

    // Texts and picker rows.
    std::string lensMMStringFor(float) const;
    std::string lensMMString();
    std::string currentLensInfo();
    std::string fullLensDescription();
    std::vector<std::string> allLenseAsStrings() const;
    std::string allLensesAsPrettyString() const;
    std::string lensManufacturer() const;
    /// One row per focal length, ascending, with its angle of view through the package's extender.
    std::vector<DisplayLens> displayLenses(const CurrentCameraPackage&, double widestAngleWeCanShow) const;

private:
    std::shared_ptr<LensCollection> seriesNamed(const std::string&) const;
    void saveSoon();
    void saveNow();
    std::int64_t firstPositionAtLeast(const std::vector<float>&, float) const;

    std::shared_ptr<StaticCameraServiceAndUpdate> m_reference;
    std::shared_ptr<LensCollection> m_lensCollection;
    std::vector<float> m_lenses;
    std::vector<float> m_customLenses;
    std::vector<float> m_customDisplayLenses;
    std::vector<float> m_selectedLenses;
    bool m_isZoom { false };
    bool m_zoomMode { false };
    float m_zoomMM { 0 };
    float m_squeezeRatio { 1.0f };
    float m_widestWeCanShow { 25.0f };
    bool m_resetting { false };
};

/// A stored focal-length list read back: pieces that are no number, or no focal length from 1 to 5000 mm, are
/// dropped, and at most the first 256 are kept.
std::vector<float> decodeFocalLengths(const std::string&);
/// The list encoding: each value in its shortest form with a fraction, joined with ";".
std::string encodeFocalLengths(const std::vector<float>&);

}
