#pragma once
// FilterManagerCustom: the viewfinder's filter manager: stills fitted to the saved size, its overlay rule, and
// stills for stitching.

#include "app/capture/FilterManager.h"

namespace orv {

/// Main thread only, except the photo processing (see FilterManager).
class FilterManagerCustom : public FilterManager {
public:
    static std::shared_ptr<FilterManagerCustom> create(std::weak_ptr<CaptureManager>, CaptureEnvironment);

    bool needsImageProcessing() override;
    /// Stand-ins shown, frame markings drawn, or a lens wider than the device camera shows.
    bool shouldAddOverlay() override;
    /// The photo through the chain without the crop, resized for saving; none before the chain exists.
    virtual std::optional<gfx::Image> processStitchPhoto(const gfx::Image&);

protected:
    using FilterManager::FilterManager;
    /// Stills keep the chain output's proportions: fitted inside S by S over the photo's width-to-height ratio.
    img::Image sizeStill(const img::Image& chainOutput, gfx::Size box) override;
};

}
