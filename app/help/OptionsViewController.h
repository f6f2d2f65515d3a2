#pragma once
// OptionsViewController: the settings page the viewfinder opens, whose switches write the display and behaviour
// settings straight into the settings stores.

#include "app/controls/XMSegmentedControl.h"
#include "app/shell/Permissions.h"
#include "app/ui/DefaultOptionsViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orv {

class PhotoMetadata;
class SevenSwitch;
class StandardButton;
class StandardLabel;
class StorageBar;
class TrippleSwitch;

/// Rows of 80 points under the "CAMERA SETTINGS" bar: five switches (tilt and direction readout, roll level, tips
/// on start-up, full brightness at launch where the screen has a backlight, a buzz on each picture where the device
/// can buzz), three that grant or refuse camera,
/// photo-library and microphone access, the jump to the gallery settings, the free
/// device space as text and bar, and the program and device description. Every switch writes its setting the
/// moment it changes; the rows show the values at load and are not rebuilt. Main thread only.
class OptionsViewController : public DefaultOptionsViewController, public XMSegmentedControlDelegate {
public:
    /// The page for the shot the viewfinder hands over (it reads nothing of it).
    static std::shared_ptr<OptionsViewController> create(std::shared_ptr<PhotoMetadata> metaData = {});
    /// The page scrolled to its access switches, where a refused access is sent to be changed.
    static std::shared_ptr<OptionsViewController> createAtAccess();

    const std::shared_ptr<StandardButton>& exportChoicesButton() const { return m_exportChoicesButton; }
    void setExportChoicesButton(std::shared_ptr<StandardButton> button) { m_exportChoicesButton = std::move(button); }
    const std::shared_ptr<PhotoMetadata>& meta() const { return m_meta; }
    const std::shared_ptr<StandardLabel>& infoLabel() const { return m_infoLabel; }
    double leftFlush() const { return m_leftFlush; }

    /// The switches in row order, the gallery button, the storage text and bar, once loaded.
    const std::vector<std::shared_ptr<SevenSwitch>>& switches() const { return m_switches; }
    /// The switch that grants or refuses camera, photo-library or microphone access; null before loading.
    std::shared_ptr<SevenSwitch> accessSwitch(shell::Permission permission) const
    {
        size_t index = m_firstAccessSwitch + size_t(permission);
        return index < m_switches.size() ? m_switches[index] : nullptr;
    }
    const std::shared_ptr<StandardButton>& gallerySettingsButton() const { return m_gallerySettingsButton; }
    const std::shared_ptr<StandardLabel>& freeSpaceLabel() const { return m_freeSpaceLabel; }
    const std::shared_ptr<StorageBar>& freeSpaceBar() const { return m_freeSpaceBar; }

    /// Pushes the gallery settings screen over a settings object of its own (not the gallery's); nothing without a
    /// navigation controller.
    virtual void showGallerySettings();
    /// "FULL" or "MINIMAL" on the metadata-mode button, after the synced metadata setting; nothing without one.
    virtual void updateMetadataButton();
    /// A three-position switch with the tag, 20 points inside the scroller's right edge, reporting to this page;
    /// not added to any view.
    virtual std::shared_ptr<TrippleSwitch> addControl(
        gfx::Rect frame, std::vector<std::string> titles, int tag, int jumpTo);
    /// Tag 0 writes the gallery's last view, tag 1 where media are saved (only with photo-library access, else a
    /// warning and the control back on the program's gallery), tag 2 the metadata choice.
    void xmSegmentedControl(XMSegmentedControl&, int selectedSegment) override;

    /// The privacy warning about the blocked action.
    static std::string popUpWarning(const std::string& action);

protected:
    OptionsViewController() = default;
    void setUp() override;

private:
    double addSwitchRow(
        double offset, const std::string& title, std::function<bool()> read, std::function<void(bool)> write);

    std::shared_ptr<StandardButton> m_exportChoicesButton;
    std::shared_ptr<PhotoMetadata> m_meta;
    std::shared_ptr<StandardLabel> m_infoLabel;
    double m_leftFlush { 20 };
    std::vector<std::shared_ptr<SevenSwitch>> m_switches;
    size_t m_firstAccessSwitch { size_t(-1) / 2 };
    bool m_scrollToAccess { false };
    std::shared_ptr<StandardButton> m_gallerySettingsButton;
    std::shared_ptr<StandardLabel> m_freeSpaceLabel;
    std::shared_ptr<StorageBar> m_freeSpaceBar;
};

}
