/*
 * Drives a camera package through launch, camera and lens changes, saved set-ups and zooming, and
 * checks what it shows and what it writes. The fixture supplies the settings, the user store and a
 * reference store; a test puts ids into the settings, calls initialLoad and then works on the
 * package and its lens bag. The load has to come after the settings are written, since it resolves
 * the saved ids. Results are read back from the package, from the user store's object counts and
 * from the settings, so a change that shows but is not recorded fails as well.
 */
#include "app/cameradata/CameraPackage.h"
#include "app/cameradata/CustomCamera.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/RangeExtender.h"
#include "app/shell/AppConstants.h"
#include "tests/app/cameradata/SetupFixture.h"

#include <gtest/gtest.h>

namespace {

using CurrentCameraPackageTest = test::SetupFixture;

TEST_F(CurrentCameraPackageTest, RestoreAtLaunchFallsBackForIdsThatNoLongerResolve)
{
    // One row for each state of the saved ids. An expected value is given for each part because
    // camera, match, series and extender fall back separately.
    struct Case {
        const char* camera;
        const char* match;
        const char* series;
        const char* extender;
        const char* expectedCamera;
        bool expectMatch;
        const char* expectedSeries;
        bool expectExtender;
        const char* why;
    };
    const Case cases[] = {
        { "00000000-0000-4000-8000-000000000002", "00000000-0000-4000-8000-000000000004", "Zoom 24-290",
            "e0000000-0000-4000-8000-000000000001", "00000000-0000-4000-8000-000000000002", true, "Zoom 24-290", true,
            "every saved id resolves" },
        { "gone", "also gone", "No Such Series", "no extender", shell::startupCameraID, false, "Spherical Primes",
            false, "stale ids give the start-up camera, no match, the default series and no extender" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        m_settings->setSavedCurrentCamera(c.camera);
        m_settings->setSavedCurrentCameraMatchID(std::string(c.match));
        m_settings->setSavedlensSeries(c.series);
        m_settings->setSavedCurrentExtenderID(std::string(c.extender));
        // A new package for each row, so nothing loaded for the row before can hide a failed
        // lookup.
        auto package = makePackage();
        package->initialLoad();
        ASSERT_TRUE(package->currentCamera());
        EXPECT_EQ(package->currentCamera()->uuid, c.expectedCamera);
        EXPECT_EQ(package->showCameraMatch(), c.expectMatch);
        ASSERT_TRUE(package->lensBag() && package->lensBag()->lensCollection());
        EXPECT_EQ(package->lensBag()->lensCollection()->lensSeries(), c.expectedSeries);
        EXPECT_EQ(package->usingExtender(), c.expectExtender);
    }
}

TEST_F(CurrentCameraPackageTest, ACustomCameraIdResolvesBeforeTheReferenceStore)
{
    // This id exists only in the user store, so finding the camera shows that custom cameras are
    // looked up there and do not need the reference store.
    auto custom = m_user->newCustomCamera();
    custom->setDefaultValuesForCustomCamera();
    m_settings->setSavedCurrentCamera(*custom->uuid());
    m_package->initialLoad();
    EXPECT_TRUE(m_package->usingCustomCamera());
    EXPECT_EQ(m_package->cameraFullTitle(), "Custom Camera Aspect Ratio");
}

TEST_F(CurrentCameraPackageTest, LaunchWithoutAnyReferenceDataKeepsAnEmptyBagAndAFixedLens)
{
    // The store has the right model but no rows, so lookups run normally and find nothing.
    auto emptyReference = store::Container::open(orv::makeReferenceModel(), m_home.path() / "empty.sqlite").value();
    auto package = orv::CurrentCameraPackage::create(
        { orv::StaticCameraServiceAndUpdate::create(emptyReference->viewContext()), m_user, m_settings, {}, {}, {} });
    package->initialLoad();
    ASSERT_TRUE(package->lensBag());
    EXPECT_TRUE(package->lensBag()->thereAreNoValidLenses());
    // With no series to take a lens from, the bag answers with its fixed focal length, and the
    // calculations that need one still get a number.
    EXPECT_FLOAT_EQ(package->lensBag()->currentLocalLens(), orv::LensBag::fallbackFocalLength);
    EXPECT_DOUBLE_EQ(package->effectiveLensmmWidestZoomLens(), 50);
    EXPECT_EQ(package->currentCamera()->uuid, "UUID") << "no start-up camera: the default camera value";
    EXPECT_TRUE(package->currentSnapshotForSharing(m_home.path() / "out").has_value());
}

TEST_F(CurrentCameraPackageTest, SnapshotsRecordOneSetUpPerCameraAndSeriesButNeverTheStartUpCamera)
{
    m_package->initialLoad();
    // Right after launch the package still shows the start-up camera, so even an explicit snapshot
    // must record nothing.
    m_package->saveSnapShot();
    EXPECT_EQ(count("CameraPackage"), 0u);

    m_package->switchCurrentCamera(test::fullFrameCamera());
    // Loading lenses records the set-up by itself. Loading the same series twice for the same
    // camera must find the first record again, so the count stays 1.
    m_package->loadLenses("Zoom 24-290");
    m_package->loadLenses("Zoom 24-290");
    ASSERT_EQ(count("CameraPackage"), 1u);
    auto recorded = m_user->fetchRecentlyUsedCameras().front();
    EXPECT_TRUE(m_package->isSamePackage(*recorded));
    EXPECT_EQ(recorded->theTitle(), "Standard 35mm Film 1.37:1 (Academy Open Gate) : Zoom 24-290");
    // Focal lengths are stored as text with one decimal, joined by semicolons.
    EXPECT_EQ(recorded->lenses(), "24.0;290.0");
    EXPECT_EQ(m_settings->savedlensSeries(), "Zoom 24-290");
}

TEST_F(CurrentCameraPackageTest, SwitchingToASavedSetUpRestoresItOrChangesNothing)
{
    m_package->initialLoad();
    auto reference = orv::OrvaneCamera(m_service->fetchCameraWith("00000000-0000-4000-8000-000000000002").get());
    m_package->switchCurrentCamera(reference);
    m_package->loadLenses("Zoom 24-290");
    // Taken while the reference camera and the zoom are current. The steps after it change camera,
    // series and extender, so that a restore has something to undo.
    auto saved = m_user->fetchRecentlyUsedCameras().front();
    m_package->switchCurrentCamera(test::fullFrameCamera());
    m_package->loadLenses("Spherical Primes");
    m_package->loadExtender("e0000000-0000-4000-8000-000000000001");

    // The series of this set-up exists but its camera does not. The switch must find that out
    // before it changes anything, or half of the set-up would be applied.
    auto broken = m_user->returnNewCameraPackage();
    broken->setValue("cameraID", "deleted camera");
    broken->setValue("lensSeriesID", "Zoom 24-290");
    // Both numbers are taken after the broken set-up was inserted, so that the insertion itself is
    // not mistaken for a write by the switch.
    auto writes = m_settings->writeCount();
    auto before = count("CameraPackage");
    EXPECT_FALSE(m_package->switchCameraPackage(broken));
    EXPECT_EQ(m_settings->writeCount(), writes);
    EXPECT_EQ(count("CameraPackage"), before);

    EXPECT_TRUE(m_package->switchCameraPackage(saved));
    EXPECT_EQ(m_package->currentCamera()->uuid, reference.uuid);
    EXPECT_EQ(m_package->lensBag()->lensCollection()->lensSeries(), "Zoom 24-290");
    EXPECT_TRUE(m_package->usingExtender()) << "a set-up saved without extender keeps the fitted one";
}

TEST_F(CurrentCameraPackageTest, StepsStopAtTheEndsAndZoomStaysWithinTheCheckedRange)
{
    m_package->initialLoad();
    auto& bag = *m_package->lensBag();
    EXPECT_EQ(bag.checkedLensesInOrder(), (std::vector<float> { 25, 35, 50 }));
    // One step back from the launch lens reaches 25. The three steps forward then go 35, 50 and 50
    // again, because a step past the end stays on the last lens.
    bag.nextLens(-1);
    EXPECT_FLOAT_EQ(bag.currentLocalLens(), 25);
    bag.nextLens(1);
    bag.nextLens(1);
    bag.nextLens(1);
    EXPECT_FLOAT_EQ(bag.currentLocalLens(), 50);
    EXPECT_FALSE(bag.zoomMode());
    EXPECT_FLOAT_EQ(bag.zoomMM(), 50);

    m_package->loadLenses("Zoom 24-290");
    // The bag is fetched again after the series is loaded, and the earlier reference is not used
    // any more.
    auto& zoom = *m_package->lensBag();
    // The scale is the width of the checked range: 290 - 24 = 266. Values outside it are clamped,
    // so 300 becomes 290 and 10 becomes 24.
    EXPECT_FLOAT_EQ(zoom.zoomScale(), 266);
    zoom.setZoomMM(300);
    EXPECT_FLOAT_EQ(zoom.zoomMM(), 290);
    zoom.setZoomMM(10);
    EXPECT_FLOAT_EQ(zoom.zoomMM(), 24);

    // A shorter focal length added later widens the range, whatever the order it was checked in.
    zoom.addNewMM(18, 18);
    // The selection keeps the order of checking, with 18 last. The range must use the smallest and
    // largest values, 290 - 18 = 272, not the first and last.
    EXPECT_EQ(zoom.selectedLenses(), (std::vector<float> { 24, 290, 18 }));
    EXPECT_FLOAT_EQ(zoom.zoomScale(), 272);
    zoom.setZoomMM(100);
    EXPECT_FLOAT_EQ(zoom.zoomMM(), 100);
    // In the sorted list 18, 24, 290 a zoom of 250 lands on 290 at position 2. In the order of
    // checking, position 2 would be 18.
    zoom.setZoomMM(250);
    zoom.updateFromZoomMM();
    EXPECT_EQ(zoom.currentLens(), 2) << "the position points into the sorted checked list";
    // The same bag gives two answers: in zoom mode the free value of 250, outside it the checked
    // lens of 290 that the position points to.
    zoom.setZoomMode(true);
    EXPECT_FLOAT_EQ(zoom.currentLocalLens(), 250);
    zoom.setZoomMode(false);
    EXPECT_FLOAT_EQ(zoom.currentLocalLens(), 290);
}

TEST_F(CurrentCameraPackageTest, LensBagListsAreCleanedAndCustomLensesKeepTheirDisplayValues)
{
    m_package->initialLoad();
    auto& bag = *m_package->lensBag();
    // Text that is no number, the second 35, NaN, the negative value and zero must all go, leaving
    // 35 and 50 in their order.
    bag.setValue("selected", "35.0;abc;50.0;35.0;nan;-5;0");
    bag.updateData();
    EXPECT_EQ(bag.selectedLenses(), (std::vector<float> { 35, 50 }));
    bag.saveBag();
    EXPECT_EQ(bag.selected(), "35.0;50.0");

    // The first number is the focal length and identifies the lens; the second is the value
    // displayed for it.
    bag.addNewMM(40, 42);
    bag.addNewMM(60, 65);
    bag.addNewMM(35, 36);
    EXPECT_EQ(bag.customLenses(), (std::vector<float> { 40, 60 })) << "a series focal length is not added again";
    // Removing 60 must take its display value 65 along, or the two lists would no longer match
    // entry for entry.
    bag.deleteCustomLens(60);
    EXPECT_EQ(bag.customDisplayLenses(), (std::vector<float> { 42 }));
    EXPECT_FLOAT_EQ(bag.customDisplayLens(40), 42);
    // A reset keeps the lenses the user added.
    bag.reset();
    EXPECT_EQ(bag.customLenses(), (std::vector<float> { 40 }));

    // Taken before the two loads that follow. Both must be refused whole, one for an unknown
    // series and one for a missing series name, without touching the selection.
    auto dictionary = bag.returnDictionary();
    auto before = bag.selected();
    bag.loadUpFromDict(pf::PropertyList::Dictionary { { "seriesName", "Unknown" }, { "selected", "18.0" } });
    EXPECT_EQ(bag.selected(), before);
    bag.loadUpFromDict(pf::PropertyList::Dictionary { { "selected", "18.0" } });
    EXPECT_EQ(bag.selected(), before);
    EXPECT_EQ(*dictionary.find("custom")->asString(), "40.0");
}

}
