#pragma once
// ProInterfaceProtocol: what the viewfinder's top and bottom bars report, and the kinds of control they report.

#include <cstdint>
#include <optional>

namespace orv {

/// The bars' reportable controls; the raw values are the case order.
enum class ProInterfaceButtonType : std::int64_t {
    minus = 0,
    menu,
    exposure,
    gallery,
    plus,
    topCameraButton,
    topLensManufacturerButton,
    help,
    wireFrameToggle,
    editScene,
    favorites,
};

/// None above 10.
std::optional<ProInterfaceButtonType> proInterfaceButtonType(std::int64_t rawValue);

/// Called on the main thread.
class ProInterfaceProtocol {
public:
    virtual ~ProInterfaceProtocol() = default;
    virtual void overlayMenuItemTouched(ProInterfaceButtonType) = 0;
    virtual void recordVideo() = 0;
    virtual void takePicture() = 0;
    virtual void showHelp() = 0;
};

}
