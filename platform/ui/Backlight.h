#pragma once
// Backlight: the display's backlight as the kernel lists it, and its brightness set through the login manager.

#include "platform/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ui {

/// One device under the backlight folder: its name and the highest level it takes. A plain value.
struct Backlight {
    std::string name;
    std::uint32_t maxBrightness { 0 };

    bool operator==(const Backlight&) const = default;
};

/// The folder the backlights are listed in, /sys/class/backlight unless set; tests point it at one of their own.
/// Main thread only.
void setBacklightFolder(std::filesystem::path);
const std::filesystem::path& backlightFolder();

/// The screen's backlight: the first device of the folder, in name order, whose highest level reads as a positive
/// whole number; none on a machine without one (a desktop monitor, a virtual display).
std::optional<Backlight> screenBacklight();

/// The level that is `fraction` (clamped to 0…1, NaN as 0) of the device's highest, rounded.
std::uint32_t backlightLevel(const Backlight&, double fraction);

/// Sets the backlight to `fraction` of its highest level through the login manager's session of this program
/// (org.freedesktop.login1 Session.SetBrightness on the system bus), which lets a seat's user do it without
/// rights of their own. Blocks for the bus's answer, at most two seconds: call off the main thread. Fails with
/// `unavailable` when the bus or the login manager cannot be reached or refuses.
pf::Result<void> setBacklightBrightness(const Backlight&, double fraction);

}
