#pragma once
// EditPaletteViewController: the "EDIT PALETTE" screen: a shot's picture in the colour sampler over its palette
// strip, with "SAVE PALETTE" and an export of the palette page.

#include "app/looks/ImageColorPicker.h"
#include "app/looks/PaletteView.h"

#include "app/ui/DefaultViewController.h"

#include <memory>
#include <optional>

namespace orv {

class OrvaneInstructions;

class PhotoMetadata;
class SimpleMenuButton;
class StandardButton;
class TopMenuBar;

/// Nothing reaches the shot until "SAVE PALETTE" or the export button; the strip never gains or loses a box, so a
/// stored palette has as many colours as the one the screen opened with. Main thread only.
class EditPaletteViewController : public DefaultViewController {
public:
    static std::shared_ptr<EditPaletteViewController> create(std::shared_ptr<PhotoMetadata> metaData);

    const std::shared_ptr<PhotoMetadata>& meta() const { return m_meta; }
    const std::optional<gfx::Image>& image() const { return m_image; }
    const std::shared_ptr<ImageColorPicker>& imageView() const { return m_imageView; }
    const std::shared_ptr<PaletteView>& paletteView() const { return m_paletteView; }
    const std::shared_ptr<TopMenuBar>& topMenu() const { return m_topMenu; }
    const std::shared_ptr<StandardButton>& saveButton() const { return m_saveButton; }
    const std::shared_ptr<SimpleMenuButton>& exportButton() const { return m_exportButton; }

    /// Hands the picture to the sampler and builds the strip of the shot's palette under it.
    void updateWithImage(const gfx::Image&);
    /// Asks for the title the palette page prints, then exports.
    void editTitle();
    /// Writes the shot's palette page and offers it in the share sheet.
    void exportPalette();
    /// Stores the strip's colours in the shot; false when there is no shot or no strip.
    bool storePalette();

    /// The first-use tour of the strip while it runs.
    const std::shared_ptr<OrvaneInstructions>& orvaneInstructions() const { return m_orvaneInstructions; }

protected:
    EditPaletteViewController() = default;
    void viewDidLoad() override;
    /// The first time the screen is ever shown with a strip, a one-step tour points at it.
    void viewDidAppear(bool animated) override;

private:
    void savePalette();
    void exportTouched();

    std::shared_ptr<PhotoMetadata> m_meta;
    std::optional<gfx::Image> m_image;
    std::shared_ptr<ImageColorPicker> m_imageView;
    std::shared_ptr<PaletteView> m_paletteView;
    std::shared_ptr<TopMenuBar> m_topMenu;
    std::shared_ptr<StandardButton> m_saveButton;
    std::shared_ptr<SimpleMenuButton> m_exportButton;
    std::shared_ptr<OrvaneInstructions> m_orvaneInstructions;
};

}
