#pragma once
// The device family, the landscape screen lengths and the safe-area margins every code-built screen lays out from.

#include "platform/core/DeviceProfile.h"
#include "platform/graphics/EdgeInsets.h"
#include "platform/graphics/Rect.h"

#include <functional>
#include <optional>

namespace orv {

// All lengths are points. The program runs in landscape, so the longest screen side is the width the user sees.
// Every fact is read afresh from the running device and the recorded insets, except safeMargin() and fullFrame(),
// which keep their first value for the whole run. Read on the main thread; the once-computed values are safe to
// compute from any thread.

/// The running device's profile.
pf::DeviceProfile currentHardware();

/// The window's safe-area insets as the launch sequence recorded them; empty until then.
std::optional<gfx::EdgeInsets> mySafeAreaInsets();
void setMySafeAreaInsets(std::optional<gfx::EdgeInsets>);

/// True at start; each base screen sets it when it loads, to whether the short screen side is at most 376.
bool isIphone6OrSmaller();
void setIsIphone6OrSmaller(bool);

/// The model name contains "iPad" and the short screen side is above 500: a tablet with a smaller main screen counts
/// as a phone.
bool isIpad();
bool isIphone();
bool isIpod();
bool isSimulator();

double longestLengthOfScreen();
double shortestLengthOfScreen();
bool isIphone5();
/// The short side is at least 430; each read also prints the short side to the console.
bool maxOrLarger();

/// All zero until insets are recorded.
gfx::EdgeInsets safeArea();
/// At least 10; 10 until insets are recorded.
double leftInset();
/// 10 until insets are recorded, then the recorded right inset with no minimum.
double rightInset();
double topInset();
/// 10 until insets are recorded.
double bottomInset();
bool hasSafeArealeftAndRight();

/// 0 with left and right safe areas; otherwise 20 on a tablet and 10 elsewhere.
double safePadding();
/// The window's own left safe-area inset is above 20 (the notch lies at a side in landscape); false without a window.
bool hasTopNotch();
bool isIphoneX();
/// 50 on a device with a notch, else 10; fixed at its first read.
double safeMargin();

double deviceUsefulWidth();
double deviceUsefulHeight();
/// The content frame of the base screens.
gfx::Rect mainFrame();
gfx::Rect qFrame(gfx::Size);
bool hasRoundedCorners();
/// The whole landscape screen at the origin; fixed at its first read.
gfx::Rect fullFrame();

/// Where hasTopNotch() reads the window's live safe-area insets; the ui layer installs its window's. Until one is
/// installed, the window exists once the launch has recorded its insets and then has the device's own insets.
void setWindowSafeAreaProvider(std::function<std::optional<gfx::EdgeInsets>()>);

/// Puts the recorded insets, the stored flag and the once-computed values back to their state at launch.
void resetDeviceFactsForTesting();

}
