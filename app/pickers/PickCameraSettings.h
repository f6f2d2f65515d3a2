#pragma once
// PickCameraSettings: the one shared state of an opened camera and lens picker, with its stage machine, its list
// queries and the effects of each choice.

#include "app/cameradata/DisplayLens.h"
#include "app/pickers/CameraPickType.h"
#include "app/pickers/NewCameraStage.h"
#include "app/pickers/PickerServices.h"
#include "platform/decl/Binding.h"
#include "platform/decl/ObservableObject.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace store {
class Object;
}

namespace orv {

class Camera;
class CustomCamera;

/// Made once per opening of the picker and shared by every picker view through the environment. Every write of a
/// property announces a change first, also when the value is the one already held; writing the kind or the stage
/// prepares the stage again, writing the search term searches, writing the selected camera applies it. Every
/// database filter binds its values. Nothing is kept once the object goes but what was written to the set-up in
/// use and the user database. Main thread only.
class PickCameraSettings : public decl::ObservableObject {
public:
    using Objects = std::vector<std::shared_ptr<store::Object>>;

    /// Reads the set-up in use (its lens rows, extender and camera match) and prepares the first stage.
    static std::shared_ptr<PickCameraSettings> create(PickerServices = PickerServices::standard());

    const PickerServices& services() const { return m_services; }

    // The lists and choices the views draw from.
    const std::vector<DisplayLens>& lenses() const { return m_lenses.get(); }
    void setLenses(std::vector<DisplayLens> value) { m_lenses.set(std::move(value)); }
    /// A binding to one lens row: every write runs the row's inclusion (the focal length is ticked or unticked in
    /// the lens bag in use, also when unchanged) and stores the row back while a row of that focal length is
    /// still listed.
    decl::Binding<DisplayLens> lensBinding(const DisplayLens&);
    CameraPickType cameraType() const { return m_cameraType.get(); }
    void setCameraType(CameraPickType value) { m_cameraType.set(std::move(value)); }
    NewCameraStage stage() const { return m_stage.get(); }
    void setStage(NewCameraStage value) { m_stage.set(std::move(value)); }
    bool bCamera() const { return m_bCamera.get(); }
    void setBCamera(bool value) { m_bCamera.set(std::move(value)); }
    bool askAboutLenses() const { return m_askAboutLenses.get(); }
    void setAskAboutLenses(bool value) { m_askAboutLenses.set(std::move(value)); }
    bool addCustomLens() const { return m_addCustomLens.get(); }
    void setAddCustomLens(bool value) { m_addCustomLens.set(std::move(value)); }
    const std::string& markedLength() const { return m_markedLength.get(); }
    void setMarkedLength(std::string value) { m_markedLength.set(std::move(value)); }
    const std::string& actualLength() const { return m_actualLength.get(); }
    void setActualLength(std::string value) { m_actualLength.set(std::move(value)); }
    double firstOffset() const { return m_firstOffset.get(); }
    void setFirstOffset(double value) { m_firstOffset.set(std::move(value)); }
    double secondOffset() const { return m_secondOffset.get(); }
    void setSecondOffset(double value) { m_secondOffset.set(std::move(value)); }
    const std::string& searchTerm() const { return m_searchTerm.get(); }
    void setSearchTerm(std::string value) { m_searchTerm.set(std::move(value)); }
    const Objects& searchResults() const { return m_searchResults.get(); }
    void setSearchResults(Objects value) { m_searchResults.set(std::move(value)); }
    const std::vector<std::string>& filterResults() const { return m_filterResults.get(); }
    void setFilterResults(std::vector<std::string> value) { m_filterResults.set(std::move(value)); }
    const std::optional<std::string>& manufacturer() const { return m_manufacturer.get(); }
    void setManufacturer(std::optional<std::string> value) { m_manufacturer.set(std::move(value)); }
    const std::optional<std::string>& sensor() const { return m_sensor.get(); }
    void setSensor(std::optional<std::string> value) { m_sensor.set(std::move(value)); }
    bool usingExtender() const { return m_usingExtender.get(); }
    void setUsingExtender(bool value) { m_usingExtender.set(std::move(value)); }
    bool usingCamerMatch() const { return m_usingCamerMatch.get(); }
    void setUsingCamerMatch(bool value) { m_usingCamerMatch.set(std::move(value)); }
    const std::shared_ptr<Camera>& selectedCamera() const { return m_selectedCamera.get(); }
    /// Applies the camera: as the match camera (and closes) while choosing the B camera, else as the current
    /// camera (and asks about lenses). None does nothing.
    void setSelectedCamera(std::shared_ptr<Camera> value) { m_selectedCamera.set(std::move(value)); }
    bool addCustomCamera() const { return m_addCustomCamera.get(); }
    void setAddCustomCamera(bool value) { m_addCustomCamera.set(std::move(value)); }
    const std::shared_ptr<CustomCamera>& currentCustomCamera() const { return m_currentCustomCamera.get(); }
    void setCurrentCustomCamera(std::shared_ptr<CustomCamera> value) { m_currentCustomCamera.set(std::move(value)); }

    // Bindings for the views that edit a value in place.
    decl::Binding<std::string> searchTermBinding();
    decl::Binding<bool> askAboutLensesBinding();
    decl::Binding<std::string> markedLengthBinding();
    decl::Binding<std::string> actualLengthBinding();

    // The stage machine.
    /// Prepares the current stage: refreshes the two set-up flags, refills the lists and clears the choices that
    /// no longer apply. A maker with one sensor skips straight to that sensor's formats.
    void updateDataForStage();
    /// Acts on a tapped name for the current stage and moves on; nothing at the format, lens and extender lists.
    void updateForSelection(const std::string& title);
    /// One stage on; nothing at the last stage.
    void nextStage();
    /// One stage back; nothing at the first stage.
    void prevStage();
    /// The lens rows of the lens bag in use, afresh.
    void updatedisplayLenses();

    // Choices and the user's own entries.
    /// A custom camera without an id is ignored.
    void switchCustomCamera(const std::shared_ptr<CustomCamera>&);
    /// Adds the typed marked (and, when it reads, real) focal length to the lens bag in use; a marked text that
    /// is no number changes nothing and keeps both texts.
    void addNewCustomLens();
    void deleteCustomlens(const DisplayLens&);
    /// Deletes the custom camera being edited with its saved set-ups and lists the custom cameras again.
    void deleteCustomCamera();
    /// Closes the picker.
    void close();

protected:
    explicit PickCameraSettings(PickerServices);

private:
    /// A property whose every assignment announces itself and runs its observer, also of the value it holds.
    template <class T> using Property = decl::Published<T, decl::Announce::everyAssignment>;

    void runSearch();
    void applySelectedCamera();
    void loadMatchAndClose(const std::string& id);
    std::vector<DisplayLens> displayLenses() const;

    PickerServices m_services;
    Property<std::vector<DisplayLens>> m_lenses { *this, {} };
    Property<CameraPickType> m_cameraType { *this, CameraPickType::digital };
    Property<NewCameraStage> m_stage { *this, NewCameraStage::cameraManufacturer };
    Property<bool> m_bCamera { *this, false };
    Property<bool> m_askAboutLenses { *this, false };
    Property<bool> m_addCustomLens { *this, false };
    Property<std::string> m_markedLength { *this, {} };
    Property<std::string> m_actualLength { *this, {} };
    Property<double> m_firstOffset { *this, 100 };
    Property<double> m_secondOffset { *this, 100 };
    Property<std::string> m_searchTerm { *this, {} };
    Property<Objects> m_searchResults { *this, {} };
    Property<std::vector<std::string>> m_filterResults { *this, {} };
    Property<std::optional<std::string>> m_manufacturer { *this, std::nullopt };
    Property<std::optional<std::string>> m_sensor { *this, std::nullopt };
    Property<bool> m_usingExtender { *this, false };
    Property<bool> m_usingCamerMatch { *this, false };
    Property<std::shared_ptr<Camera>> m_selectedCamera { *this, nullptr };
    Property<bool> m_addCustomCamera { *this, false };
    Property<std::shared_ptr<CustomCamera>> m_currentCustomCamera { *this, nullptr };
};

}
