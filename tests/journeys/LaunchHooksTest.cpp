// The program as it launches fills every hook its screens expose. The structs of hooks are counted member by
// member, so a new member fails to build here until it is listed and filled.

#include "tests/journeys/JourneyFixture.h"

#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/PackageSetup.h"
#include "app/foundation/LaunchHooks.h"
#include "app/galleryscreens/GalleryScreens.h"
#include "app/program/ScreenWiring.h"
#include "app/shell/Model.h"
#include "app/ui/BaseScreenServices.h"
#include "app/viewfinder/ViewfinderScreens.h"

#include <cstddef>

namespace test {
namespace {

// A value that converts to any member type: an aggregate takes as many of them as it has members.
struct AnyMember {
    // Declared without a body because the conversion is only named inside a requires expression,
    // which is checked by the compiler and never run.
    template <typename T> operator T() const;
};

// Counts by trial: starting from an empty pack, it adds one AnyMember for as long as T can still
// be brace-initialised with one more. For a struct of two members, one and two values compile,
// three do not, and the result is 2. T has to be an aggregate, since a constructor would make the
// count follow its parameters instead.
template <typename T, typename... Members> constexpr std::size_t memberCount()
{
    // The test has to be if constexpr: with a plain if, the recursive call would be instantiated
    // even after the initialisation fails, and the recursion would have no end.
    if constexpr (requires { T { Members {}..., AnyMember {} }; })
        return memberCount<T, Members..., AnyMember>();
    else
        return sizeof...(Members);
}

// The counts are compared for equality, so removing a member stops the build just as adding one
// does.
static_assert(
    memberCount<orv::BaseScreenServices>() == 12, "a new base-screen service: register it and fill it at launch");
static_assert(memberCount<shell::ModelServices>() == 9, "a new model service: register it and fill it at launch");
static_assert(memberCount<orv::CurrentCameraPackageServices>() == 6, "a new set-up service: fill it at launch");
// This 14 and the 13 below are also the lengths of the two tables in the test; change a count and
// its table together.
static_assert(memberCount<orv::ViewfinderScreens>() == 14, "a new viewfinder screen: list it below and fill it");
static_assert(memberCount<orv::GalleryScreens>() == 13, "a new gallery screen: list it below and fill it");

using LaunchHooksTest = JourneyFixture;

TEST_F(LaunchHooksTest, TheLaunchFillsEveryHookTheScreensExpose)
{
    launch();
    auto registered = orv::registeredLaunchHooks();
    // A lower bound, so further hooks can register freely. It also keeps the loop below from
    // passing merely because few hooks were registered.
    EXPECT_GE(registered.size(), 29u) << "every library's hooks are registered";
    // ADD_FAILURE does not end the test, so one run names each empty hook.
    for (const auto& hook : orv::unfilledLaunchHooks())
        ADD_FAILURE() << "left empty at launch: " << hook;

    auto screens = program().filledScreens();
    // Each entry is true when its member holds something; the name is carried along for the
    // failure message.
    std::pair<const char*, bool> viewfinderScreens[] = {
        { "options", bool(screens.options) },
        { "cameraPicker", bool(screens.cameraPicker) },
        { "favoritesAndRecent", bool(screens.favoritesAndRecent) },
        { "framingGuides", bool(screens.framingGuides) },
        { "helpPage", bool(screens.helpPage) },
        { "gallery", bool(screens.gallery) },
        { "globe", bool(screens.globe) },
        { "fieldOfViewMeasure", bool(screens.fieldOfViewMeasure) },
        { "lensCalibration", bool(screens.lensCalibration) },
        { "frameLineList", bool(screens.frameLineList) },
        { "looks", bool(screens.looks) },
        { "calibrationExplanation", bool(screens.calibrationExplanation) },
        { "painting", bool(screens.painting) },
        { "palette", bool(screens.palette) },
    };
    for (auto [name, filled] : viewfinderScreens)
        EXPECT_TRUE(filled) << "viewfinder screen " << name;

    auto gallery = orv::programGalleryScreens();
    std::pair<const char*, bool> galleryScreens[] = {
        { "topMenu", bool(gallery.topMenu) },
        { "rightHandMenu", bool(gallery.rightHandMenu) },
        { "bottomMenu", bool(gallery.bottomMenu) },
        { "metaDataPage", bool(gallery.metaDataPage) },
        { "videoMetadataPage", bool(gallery.videoMetadataPage) },
        { "shootLocation", bool(gallery.shootLocation) },
        { "checkLocationForShotplan", bool(gallery.checkLocationForShotplan) },
        { "sceneOptions", bool(gallery.sceneOptions) },
        { "folderScroller", bool(gallery.folderScroller) },
        { "trimVideo", bool(gallery.trimVideo) },
        { "gallerySettings", bool(gallery.gallerySettings) },
        { "exportOptions", bool(gallery.exportOptions) },
        { "exportOptionsMultiple", bool(gallery.exportOptionsMultiple) },
    };
    for (auto [name, filled] : galleryScreens)
        EXPECT_TRUE(filled) << "gallery screen " << name;
}

}
}
