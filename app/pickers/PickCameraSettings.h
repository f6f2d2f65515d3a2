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
    const std::vector<DisplayLens>& lenses() const { return m_lenses; }
    void setLenses(std::vector<DisplayLens>);
    /// A binding to one lens row: every write runs the row's inclusion (the focal length is ticked or unticked in
    /// the lens bag in use, also when unchanged) and stores the row back while a row of that focal length is
    /// still listed.
    decl::Binding<DisplayLens> lensBinding(const DisplayLens&);
    CameraPickType cameraType() const { return m_cameraType; }
    void setCameraType(CameraPickType);
    NewCameraStage stage() const { return m_stage; }
    void setStage(NewCameraStage);
    bool bCamera() const { return m_bCamera; }
    void setBCamera(bool);
    bool askAboutLenses() const { return m_askAboutLenses; }
    void setAskAboutLenses(bool);
    bool addCustomLens() const { return m_addCustomLens; }
    void setAddCustomLens(bool);
    const std::string& markedLength() const { return m_markedLength; }
    void setMarkedLength(std::string);
    const std::string& actualLength() const { return m_actualLength; }
    void setActualLength(std::string);
    double firstOffset() const { return m_firstOffset; }
    void setFirstOffset(double);
    double secondOffset() const { return m_secondOffset; }
    void setSecondOffset(double);
    const std::string& searchTerm() const { return m_searchTerm; }
    void setSearchTerm(std::string);
    const Objects& searchResults() const { return m_searchResults; }
    void setSearchResults(Objects);
    const std::vector<std::string>& filterResults() const { return m_filterResults; }
    void setFilterResults(std::vector<std::string>);
    const std::optional<std::string>& manufacturer() const { return m_manufacturer; }
    void setManufacturer(std::optional<std::string>);
    const std::optional<std::string>& sensor() const { return m_sensor; }
    void setSensor(std::optional<std::string>);
    bool usingExtender() const { return m_usingExtender; }
    void setUsingExtender(bool);
    bool usingCamerMatch() const { return m_usingCamerMatch; }
    void setUsingCamerMatch(bool);
    const std::shared_ptr<Camera>& selectedCamera() const { return m_selectedCamera; }
    /// Applies the camera: as the match camera (and closes) while choosing the B camera, else as the current
    /// camera (and asks about lenses). None does nothing.
    void setSelectedCamera(std::shared_ptr<Camera>);
    bool addCustomCamera() const { return m_addCustomCamera; }
    void setAddCustomCamera(bool);
    const std::shared_ptr<CustomCamera>& currentCustomCamera() const { return m_currentCustomCamera; }
    void setCurrentCustomCamera(std::shared_ptr<CustomCamera>);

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
    void willChange() { objectWillChange().send(); }
    template <class T> decl::Binding<T> bindingTo(T PickCameraSettings::*field, void (PickCameraSettings::*setter)(T));
    void runSearch();
    void applySelectedCamera();
    void loadMatchAndClose(const std::string& id);

    PickerServices m_services;
    std::vector<DisplayLens> m_lenses;
    CameraPickType m_cameraType { CameraPickType::digital };
    NewCameraStage m_stage { NewCameraStage::cameraManufacturer };
    bool m_bCamera { false };
    bool m_askAboutLenses { false };
    bool m_addCustomLens { false };
    std::string m_markedLength;
    std::string m_actualLength;
    double m_firstOffset { 100 };
    double m_secondOffset { 100 };
    std::string m_searchTerm;
    Objects m_searchResults;
    std::vector<std::string> m_filterResults;
    std::optional<std::string> m_manufacturer;
    std::optional<std::string> m_sensor;
    bool m_usingExtender { false };
    bool m_usingCamerMatch { false };
    std::shared_ptr<Camera> m_selectedCamera;
    bool m_addCustomCamera { false };
    std::shared_ptr<CustomCamera> m_currentCustomCamera;
};

}
