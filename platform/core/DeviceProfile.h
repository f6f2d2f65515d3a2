#pragma once
// DeviceProfile: the device the program believes it runs on (model, screen, safe area, idiom, back cameras), as data.

#include "platform/core/Result.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class DeviceIdiom {
    phone,
    pad,
};

enum class BackCamera {
    wide,
    ultraWide,
    telephoto,
};

/// The horizontal angle of view in degrees that one back camera reports of itself.
struct CameraFieldOfView {
    BackCamera camera { BackCamera::wide };
    double degrees { 0 };

    bool operator==(const CameraFieldOfView&) const = default;
};

/// One device model. Lengths are points; the safe-area insets are those of the landscape window the program runs in.
struct DeviceProfile {
    std::string modelIdentifier;
    /// The descriptive name, which carries the device family word.
    std::string modelName;
    /// The main screen's bounds as the device reports them, portrait or landscape.
    double screenWidth { 0 };
    double screenHeight { 0 };
    double scale { 1 };
    double safeAreaTop { 0 };
    double safeAreaLeft { 0 };
    double safeAreaBottom { 0 };
    double safeAreaRight { 0 };
    /// The screen's diagonal in inches as the maker gives it; 0 where there is no such screen (the desktop window).
    double screenDiagonalInches { 0 };
    DeviceIdiom idiom { DeviceIdiom::phone };
    /// Whether the device can buzz in the hand ("haptics" in a table; absent, it cannot, as the desktop cannot).
    bool haptics { false };
    std::vector<BackCamera> backCameras;
    /// What the cameras report of their own angle of view; a camera not listed reports nothing.
    std::vector<CameraFieldOfView> cameraFieldsOfView;
    /// The angle a camera's picture really spans, for the cameras that report another (one that reports the angle
    /// of a cropped format, say).
    std::vector<CameraFieldOfView> cameraPictureFieldsOfView;

    bool hasBackCamera(BackCamera) const;
    /// Empty for a camera the device lacks or that reports no angle.
    std::optional<double> reportedFieldOfView(BackCamera) const;
    /// The angle the camera's picture spans: the one given for the picture, else the reported one.
    std::optional<double> pictureFieldOfView(BackCamera) const;
    /// The profile used when no table can be read: the shipped desktop window, laid out as a tablet, with one camera.
    static DeviceProfile builtInDesktop();

    bool operator==(const DeviceProfile&) const = default;
};

std::ostream& operator<<(std::ostream&, const DeviceProfile&);

/// The profiles a table file offers and the one it names as the default. A plain value.
struct DeviceProfileTable {
    std::string defaultIdentifier;
    std::vector<DeviceProfile> profiles;

    const DeviceProfile* find(std::string_view modelIdentifier) const;
    const DeviceProfile& defaultProfile() const;

    /// Fails with `malformed` for text that is not such a table: bad JSON, a missing or mistyped field, a
    /// non-finite or non-positive size, insets that do not fit the screen, an unknown idiom or camera, a repeated
    /// identifier or a default that names no profile.
    static Result<DeviceProfileTable> parse(std::string_view jsonText);
    static Result<DeviceProfileTable> load(const std::filesystem::path&);
};

/// The table shipped among the program's resources ("devices/profiles.json"), read once; when it is missing or
/// damaged, a one-line console message and a table of the built-in desktop profile.
const DeviceProfileTable& shippedDeviceProfiles();

/// The profile a run chooses from a table: the one named by the environment (ORVANE_DEVICE_PROFILE), else the one
/// named by the setting (the user default "deviceProfile"), else the table's default. An unknown name is reported on
/// the console and passed over.
const DeviceProfile& chooseDeviceProfile(const DeviceProfileTable&, const std::optional<std::string>& environmentChoice,
    const std::optional<std::string>& settingChoice);

/// The running device: a profile set by ScopedDeviceProfile, else the shipped profile chosen once per run by
/// chooseDeviceProfile(). Thread-safe.
DeviceProfile currentDeviceProfile();

/// Makes a profile the running device while it lives, for tests and tools; scopes nest. Construct and destroy on one
/// thread.
class ScopedDeviceProfile {
public:
    explicit ScopedDeviceProfile(DeviceProfile);
    /// A shipped profile by identifier; asserts that it exists.
    explicit ScopedDeviceProfile(std::string_view modelIdentifier);
    ~ScopedDeviceProfile();
    ScopedDeviceProfile(const ScopedDeviceProfile&) = delete;
    ScopedDeviceProfile& operator=(const ScopedDeviceProfile&) = delete;

private:
    std::optional<DeviceProfile> m_previous;
};

}
