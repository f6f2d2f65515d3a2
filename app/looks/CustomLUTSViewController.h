#pragma once
// CustomLUTSViewController: builds a new look from ten sliders over a before/after preview and stores it.

#include "app/ui/DefaultViewController.h"

#include "platform/graphics/Image.h"
#include "platform/imaging/Image.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace img {
class BrightnessFilter;
class ContrastFilter;
class ExposureFilter;
class SaturationFilter;
class UnaryFilter;
}

namespace orv {

class GammaFilter;
class GalleryPickerViewController;
class RGBFilter;
class RevealingUIImage;
class TopMenuBar;
class WhiteBalanceFilter;
class WorldOfSliders;

/// The look is the identity lookup image graded through a chain of filter stages; the preview is graded through
/// that look, so it shows exactly what the stored look will do. The chain holds each filter class at most once, in
/// the order the user first moved their sliders. For its first 0.4 s slider reports only set parameters. Nothing is
/// stored unless "SAVE FILTER" is given a name. Main thread only.
class CustomLUTSViewController : public DefaultViewController {
public:
    static std::shared_ptr<CustomLUTSViewController> create();

    const std::string topTitle;
    const std::shared_ptr<RevealingUIImage>& revealingImage() const { return m_revealingImage; }
    const gfx::Image& lookup() const { return m_lookup; }
    const std::vector<std::shared_ptr<img::UnaryFilter>>& currentFilters() const { return m_currentFilters; }
    const std::shared_ptr<WorldOfSliders>& sliders() const { return m_sliders; }
    bool lockedSliders() const { return m_lockedSliders; }
    static constexpr double sliderWidth = 256;

    /// The stage objects the sliders drive.
    const std::shared_ptr<img::SaturationFilter>& saturation() const { return m_saturation; }
    const std::shared_ptr<img::BrightnessFilter>& brightness() const { return m_brightness; }
    const std::shared_ptr<img::ContrastFilter>& contrast() const { return m_contrast; }
    const std::shared_ptr<img::ExposureFilter>& exposure() const { return m_exposure; }
    const std::shared_ptr<GammaFilter>& gamma() const { return m_gamma; }
    const std::shared_ptr<RGBFilter>& rgb() const { return m_rgb; }
    const std::shared_ptr<WhiteBalanceFilter>& whiteBalance() const { return m_whiteBalance; }

    void setUpFilters();
    /// Appends the stage when no stage of its class is in the chain yet, then re-grades; nothing while locked.
    void addVCToChainIfNeccessary(const std::shared_ptr<img::UnaryFilter>&);
    void updateFilters();
    /// The look now: the lookup image through the chain, 512 by 512; the identity image for an empty chain or a
    /// render that fails.
    gfx::Image currentImage() const;
    /// Asks for a name and stores the look under it.
    void save(const gfx::Image&);
    /// The sliders back to their start values; 0.1 s later an empty chain and an ungraded preview.
    void resetAll();
    void importImages();
    void openGalleryPicker();
    void openImagePicker();
    using DefaultViewController::openImagePicker;
    void switchImage(const gfx::Image&);

protected:
    CustomLUTSViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<CustomLUTSViewController> me();

    std::shared_ptr<RevealingUIImage> m_revealingImage;
    gfx::Image m_lookup;
    std::shared_ptr<img::SaturationFilter> m_saturation;
    std::shared_ptr<img::BrightnessFilter> m_brightness;
    std::shared_ptr<img::ContrastFilter> m_contrast;
    std::shared_ptr<img::ExposureFilter> m_exposure;
    std::shared_ptr<GammaFilter> m_gamma;
    std::shared_ptr<RGBFilter> m_rgb;
    std::shared_ptr<WhiteBalanceFilter> m_whiteBalance;
    std::vector<std::shared_ptr<img::UnaryFilter>> m_currentFilters;
    std::optional<img::Image> m_outputImage;
    std::shared_ptr<WorldOfSliders> m_sliders;
    bool m_lockedSliders { true };
    std::shared_ptr<TopMenuBar> m_topMenu;
    std::shared_ptr<GalleryPickerViewController> m_picker;
};

}
