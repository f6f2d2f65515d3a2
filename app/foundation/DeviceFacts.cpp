/*
 * Answers layout questions from two inputs: the device profile, asked for again at each call, and
 * a small mutex-guarded record of what the launch and the screens stored. Family tests and screen
 * lengths come from the profile, insets from the record, and the frames combine both. The notch
 * test prefers an installed provider and falls back to the profile once insets are recorded.
 * safeMargin() and fullFrame() store their first answer, so the insets or the provider must be in
 * place before safeMargin() is first read for a notch to count.
 */
#include "app/foundation/DeviceFacts.h"

#include "app/foundation/DecimalTextInternal.h"
#include "app/foundation/GeometryHelpers.h"
#include "platform/core/Console.h"
#include "platform/core/Mutex.h"

#include <algorithm>

namespace orv {

namespace {

// One lock guards all the fields. No function here calls another accessor while holding it, since
// each of them takes the same lock.
struct Facts {
    pf::Mutex mutex;
    std::optional<gfx::EdgeInsets> recordedInsets ORV_GUARDED_BY(mutex);
    bool isIphone6OrSmaller ORV_GUARDED_BY(mutex) { true };
    std::optional<double> safeMargin ORV_GUARDED_BY(mutex);
    std::optional<gfx::Rect> fullFrame ORV_GUARDED_BY(mutex);
    std::function<std::optional<gfx::EdgeInsets>()> windowSafeAreaProvider ORV_GUARDED_BY(mutex);
};

Facts& facts()
{
    static Facts s_facts;
    return s_facts;
}

bool nameContains(std::string_view word)
{
    return currentHardware().modelName.find(word) != std::string::npos;
}

// The provider is copied under the lock and called after its release, so it may itself use the
// accessors here. An installed provider's answer is final, even when empty.
std::optional<gfx::EdgeInsets> windowSafeArea()
{
    std::function<std::optional<gfx::EdgeInsets>()> provider;
    {
        auto& f = facts();
        pf::MutexLocker lock(f.mutex);
        provider = f.windowSafeAreaProvider;
    }
    if (provider)
        return provider();
    if (!mySafeAreaInsets())
        return std::nullopt;
    auto device = currentHardware();
    return gfx::EdgeInsets { device.safeAreaTop, device.safeAreaLeft, device.safeAreaBottom, device.safeAreaRight };
}

}

pf::DeviceProfile currentHardware()
{
    return pf::currentDeviceProfile();
}

std::optional<gfx::EdgeInsets> mySafeAreaInsets()
{
    auto& f = facts();
    pf::MutexLocker lock(f.mutex);
    return f.recordedInsets;
}

void setMySafeAreaInsets(std::optional<gfx::EdgeInsets> insets)
{
    auto& f = facts();
    pf::MutexLocker lock(f.mutex);
    f.recordedInsets = insets;
}

bool isIphone6OrSmaller()
{
    auto& f = facts();
    pf::MutexLocker lock(f.mutex);
    return f.isIphone6OrSmaller;
}

void setIsIphone6OrSmaller(bool value)
{
    auto& f = facts();
    pf::MutexLocker lock(f.mutex);
    f.isIphone6OrSmaller = value;
}

bool isIpad()
{
    return nameContains("iPad") && shortestLengthOfScreen() > 500;
}

// Whatever is not a tablet by isIpad() counts, so an iPod does too.
bool isIphone()
{
    return !isIpad();
}

bool isIpod()
{
    return nameContains("iPod");
}

bool isSimulator()
{
    return nameContains("Simulator");
}

double longestLengthOfScreen()
{
    auto device = currentHardware();
    return std::max(device.screenWidth, device.screenHeight);
}

double shortestLengthOfScreen()
{
    auto device = currentHardware();
    return std::min(device.screenWidth, device.screenHeight);
}

bool isIphone5()
{
    return shortestLengthOfScreen() == 320;
}

bool maxOrLarger()
{
    double shortest = shortestLengthOfScreen();
    pf::console(detail::plainNumberText(shortest));
    return shortest >= 430;
}

gfx::EdgeInsets safeArea()
{
    return mySafeAreaInsets().value_or(gfx::EdgeInsets {});
}

double leftInset()
{
    auto insets = mySafeAreaInsets();
    // A recorded left inset of 0 gives 10, one of 47 stays 47.
    return insets ? std::max(insets->left, 10.0) : 10;
}

double rightInset()
{
    auto insets = mySafeAreaInsets();
    return insets ? insets->right : 10;
}

double topInset()
{
    auto insets = mySafeAreaInsets();
    return insets ? insets->top : 0;
}

double bottomInset()
{
    auto insets = mySafeAreaInsets();
    return insets ? insets->bottom : 10;
}

bool hasSafeArealeftAndRight()
{
    auto insets = mySafeAreaInsets();
    return insets && insets->left > 0;
}

double safePadding()
{
    if (hasSafeArealeftAndRight())
        return 0;
    return isIpad() ? 20 : 10;
}

bool hasTopNotch()
{
    auto insets = windowSafeArea();
    return insets && insets->left > 20;
}

bool isIphoneX()
{
    return hasTopNotch();
}

double safeMargin()
{
    auto& f = facts();
    {
        pf::MutexLocker lock(f.mutex);
        if (f.safeMargin)
            return *f.safeMargin;
    }
    // Worked out with no lock held, because isIphoneX() reaches windowSafeArea(), which locks the
    // same mutex.
    double margin = isIphoneX() ? 50 : 10;
    pf::MutexLocker lock(f.mutex);
    if (!f.safeMargin)
        f.safeMargin = margin; // The first value computed wins, even against a racing reader.
    return *f.safeMargin;
}

double deviceUsefulWidth()
{
    if (isIpad())
        return longestLengthOfScreen();
    // The left inset is taken off both sides; the right one is not read. A long side of 844 with a
    // left inset of 47 leaves 750.
    return longestLengthOfScreen() - 2 * safeArea().left;
}

double deviceUsefulHeight()
{
    return shortestLengthOfScreen() - safeArea().bottom;
}

gfx::Rect mainFrame()
{
    // A phone's content starts past the left inset, matching the width already narrowed by
    // deviceUsefulWidth(); a tablet starts at 0 and keeps the full width.
    double x = isIpad() ? 0 : safeArea().left;
    return gfx::Rect(x, 0, deviceUsefulWidth(), deviceUsefulHeight());
}

gfx::Rect qFrame(gfx::Size size)
{
    return rectWithSize(size.width, size.height);
}

bool hasRoundedCorners()
{
    return bottomInset() > 0;
}

gfx::Rect fullFrame()
{
    auto& f = facts();
    {
        pf::MutexLocker lock(f.mutex);
        if (f.fullFrame)
            return *f.fullFrame;
    }
    auto frame = rectWithSize(longestLengthOfScreen(), shortestLengthOfScreen());
    pf::MutexLocker lock(f.mutex);
    // Another thread may have stored a frame since the first check, so a stored one is kept and
    // returned.
    if (!f.fullFrame)
        f.fullFrame = frame;
    return *f.fullFrame;
}

void setWindowSafeAreaProvider(std::function<std::optional<gfx::EdgeInsets>()> provider)
{
    auto& f = facts();
    pf::MutexLocker lock(f.mutex);
    f.windowSafeAreaProvider = std::move(provider);
}

// Mirrors the initial values in Facts, so a field added there needs its reset here. The provider
// is dropped as well.
void resetDeviceFactsForTesting()
{
    auto& f = facts();
    pf::MutexLocker lock(f.mutex);
    f.recordedInsets.reset();
    f.isIphone6OrSmaller = true;
    f.safeMargin.reset();
    f.fullFrame.reset();
    f.windowSafeAreaProvider = {};
}

}
