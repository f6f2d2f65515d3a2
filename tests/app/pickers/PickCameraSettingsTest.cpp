/*
 * Drives the state behind the camera, lens and extender picker against the fixture's reference
 * data, user store and current set-up. A write of the kind or the stage prepares the lists again:
 * names to choose from go to filterResults(), records to searchResults(). updateForSelection()
 * reads a name according to the current stage and moves on, so the order of calls matters. Final
 * choices go to m_package, and m_closed counts how often the picker asked to close.
 */
#include "app/cameradata/Camera.h"
#include "app/cameradata/CameraPackage.h"
#include "app/cameradata/CustomCamera.h"
#include "app/cameradata/LensCollection.h"
#include "app/cameradata/RangeExtender.h"
#include "tests/app/pickers/PickerFixture.h"

#include <algorithm>

namespace {

using orv::CameraPickType;
using orv::NewCameraStage;
using PickCameraSettingsTest = test::PickerFixture;

// Keeps the records of one type in their order and silently drops the rest, so a size taken from
// the result says nothing about other types in the list.
template <class T> std::vector<std::shared_ptr<T>> only(const orv::PickCameraSettings::Objects& objects)
{
    std::vector<std::shared_ptr<T>> out;
    for (const auto& object : objects) {
        if (auto record = std::dynamic_pointer_cast<T>(object))
            out.push_back(record);
    }
    return out;
}

// Gives one text per reference camera, sensor name then format. Custom cameras are left out, so an
// empty result does not prove that the list itself is empty.
std::vector<std::string> sensorNames(const orv::PickCameraSettings::Objects& objects)
{
    std::vector<std::string> names;
    for (const auto& camera : only<orv::Camera>(objects))
        names.push_back(camera->sensorName() + " " + camera->aspectRatio());
    return names;
}

TEST(PickerKindsTest, KindsAndStagesKeepTheirOrderTitlesAndGroups)
{
    std::vector<std::string> titles;
    for (auto kind : orv::allCameraPickTypes)
        titles.push_back(orv::title(kind));
    EXPECT_EQ(titles, (std::vector<std::string> { "DIGITAL", "FILM", "STILLS", "CUSTOM", "SEARCH" }));
    EXPECT_EQ(orv::formatTitle(CameraPickType::film), "Film Motion Picture Cameras");
    EXPECT_EQ(orv::formatTitle(CameraPickType::search), "");
    // Raw values 0 to 4 must survive the round trip through the kind; the values just outside give
    // no kind.
    for (int raw = 0; raw < 5; ++raw)
        EXPECT_EQ(orv::rawValue(*orv::cameraPickType(raw)), raw);
    EXPECT_FALSE(orv::cameraPickType(5));
    EXPECT_FALSE(orv::cameraPickType(-1));
    EXPECT_FALSE(orv::newCameraStage(8));
    EXPECT_FALSE(orv::newCameraStage(-1));
    for (auto stage : orv::allNewCameraStages) {
        SCOPED_TRACE(orv::rawValue(stage));
        // The three answers are added as 0 or 1, so a sum of 1 means the stage belongs to exactly
        // one family, with no gap and no overlap.
        EXPECT_EQ(int(orv::isCamera(stage)) + int(orv::isLens(stage)) + int(orv::isExtender(stage)), 1);
    }
    EXPECT_TRUE(orv::isCamera(NewCameraStage::cameraFormat));
    EXPECT_TRUE(orv::isLens(NewCameraStage::lensPicker));
    EXPECT_TRUE(orv::isExtender(NewCameraStage::extenderManufacturer));
}

TEST_F(PickCameraSettingsTest, ANewStateStartsAtTheDigitalMakersAndMirrorsTheSetUp)
{
    // The match camera and the extender are set before the state is made, because it copies both
    // flags from the set-up when it prepares itself.
    m_package->loadCameraMatch(std::string("6fe6cd92-b97c-5596-9bd1-cd238436ebdb"));
    m_package->setRangeExtender(m_reference->fetchAllExtendersFor("Generic").front());
    auto settings = makeSettings();
    EXPECT_EQ(settings->cameraType(), CameraPickType::digital);
    EXPECT_EQ(settings->stage(), NewCameraStage::cameraManufacturer);
    EXPECT_EQ(settings->firstOffset(), 100);
    EXPECT_EQ(settings->secondOffset(), 100);
    EXPECT_TRUE(settings->usingExtender());
    EXPECT_TRUE(settings->usingCamerMatch());
    EXPECT_FALSE(settings->manufacturer() || settings->sensor());
    EXPECT_TRUE(settings->searchResults().empty());
    EXPECT_EQ(settings->lenses().size(), m_package->lensBag()->lensesInOrder().size());
    const auto& makers = settings->filterResults();
    ASSERT_FALSE(makers.empty());
    EXPECT_NE(std::find(makers.begin(), makers.end(), "ARRI"), makers.end());
    EXPECT_EQ(std::find(makers.begin(), makers.end(), "IMAX"), makers.end()) << "a film maker";
}

TEST_F(PickCameraSettingsTest, MakerThenSensorThenFormatsNarrowTheLists)
{
    auto settings = makeSettings();
    // The same call takes a maker here and a sensor below; only the stage tells which is meant.
    settings->updateForSelection("ARRI");
    EXPECT_EQ(settings->stage(), NewCameraStage::cameraSensor);
    EXPECT_EQ(settings->manufacturer(), "ARRI");
    ASSERT_GT(settings->filterResults().size(), 1u);
    EXPECT_EQ(settings->filterResults().front(), "ALEXA 35") << "sensors in sensor order";

    settings->updateForSelection("ALEXA 35");
    EXPECT_EQ(settings->stage(), NewCameraStage::cameraFormat);
    EXPECT_EQ(settings->sensor(), "ALEXA 35");
    // At the format stage there are no more names to choose, so the list of names empties and the
    // cameras appear in searchResults().
    EXPECT_TRUE(settings->filterResults().empty());
    auto formats = sensorNames(settings->searchResults());
    ASSERT_GE(formats.size(), 2u);
    EXPECT_EQ(formats[0], "ALEXA 35 1.46:1 (4.6K 3:2 Open Gate)");
    EXPECT_EQ(formats[1], "ALEXA 35 1.78:1 (4.6K 16:9)");

    // The end of the sequence takes no name.
    for (auto stage : { NewCameraStage::cameraFormat, NewCameraStage::lensPicker, NewCameraStage::extender }) {
        // The first stage of the loop is already current. Writing it again would prepare the lists
        // anew, so it is skipped.
        if (settings->stage() != stage)
            settings->setStage(stage);
        // A copy, so that the comparison after the call is with the earlier contents.
        auto before = settings->searchResults();
        settings->updateForSelection("ARRI");
        EXPECT_EQ(settings->stage(), stage);
        EXPECT_EQ(settings->searchResults(), before);
    }

    // Back at the first stage the choices go, and the old sensor's cameras stay listed.
    settings->setStage(NewCameraStage::cameraSensor);
    settings->updateForSelection("ALEXA 35");
    auto cameras = settings->searchResults();
    // Returning to the makers clears the maker and the sensor but not searchResults(), so code
    // that shows the records must not take a filled list as a sign of a chosen sensor.
    settings->setStage(NewCameraStage::cameraManufacturer);
    EXPECT_FALSE(settings->manufacturer() || settings->sensor());
    EXPECT_EQ(settings->searchResults(), cameras);
}

TEST_F(PickCameraSettingsTest, AMakerWithOneSensorSkipsTheSensorStage)
{
    auto settings = makeSettings();
    settings->setCameraType(CameraPickType::film);
    // With a single sensor there is nothing to choose, so one call sets both maker and sensor and
    // lands two stages further on.
    settings->updateForSelection("IMAX");
    EXPECT_EQ(settings->stage(), NewCameraStage::cameraFormat);
    EXPECT_EQ(settings->manufacturer(), "IMAX");
    EXPECT_EQ(settings->sensor(), "IMAX MSM 9802");
    EXPECT_TRUE(settings->filterResults().empty());
    EXPECT_EQ(sensorNames(settings->searchResults()),
        (std::vector<std::string> { "IMAX MSM 9802 1.34:1 (15-Perf 65mm)", "IMAX MSM 9802 1.90:1 (Extraction)" }));

    // A maker the database does not know lists no sensor and stays put.
    settings->setStage(NewCameraStage::cameraManufacturer);
    settings->updateForSelection("No Such Maker");
    // The skip applies to exactly one sensor. With none the state still moves from the makers to
    // the sensor stage, and its list is empty.
    EXPECT_EQ(settings->stage(), NewCameraStage::cameraSensor);
    EXPECT_TRUE(settings->filterResults().empty());
}

TEST_F(PickCameraSettingsTest, WritingTheSameStageOrKindPreparesItAgain)
{
    auto settings = makeSettings();
    int changes = 0;
    auto subscription = settings->objectWillChange().connect([&] { ++changes; });
    settings->setSecondOffset(0);
    settings->setFirstOffset(0);
    // The offset writes above may notify as well, so the count starts again and covers only the
    // stage write.
    changes = 0;
    settings->setStage(NewCameraStage::cameraManufacturer);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(settings->secondOffset(), 100);
    EXPECT_EQ(settings->firstOffset(), 100);

    // The set-up's flags are read again at every preparation.
    m_package->setRangeExtender(m_reference->fetchAllExtendersFor("Generic").front());
    // The extender is already in the set-up, but the flag is a copy and stays false until the next
    // preparation, which the write of the unchanged kind sets off.
    EXPECT_FALSE(settings->usingExtender());
    settings->setCameraType(CameraPickType::digital);
    EXPECT_TRUE(settings->usingExtender());

    // Only the stages that start a family (and the series with a maker) put the first offset back.
    settings->updateForSelection("ARRI");
    // Zero differs from the starting 100, so the check below can tell an offset left alone from
    // one put back.
    settings->setFirstOffset(0);
    settings->setStage(NewCameraStage::cameraSensor);
    EXPECT_EQ(settings->firstOffset(), 0);
}

TEST_F(PickCameraSettingsTest, TheCustomKindListsTheUsersCameras)
{
    auto first = m_user->newCustomCamera();
    first->setDefaultValuesForCustomCamera();
    auto settings = makeSettings();
    settings->setCameraType(CameraPickType::custom);
    EXPECT_TRUE(settings->filterResults().empty());
    // Custom cameras are records, so they come through searchResults() while the list of names
    // stays empty.
    ASSERT_EQ(only<orv::CustomCamera>(settings->searchResults()).size(), 1u);
    EXPECT_EQ(only<orv::CustomCamera>(settings->searchResults()).front(), first);
}

TEST_F(PickCameraSettingsTest, TheSearchKindListsNoMakers)
{
    auto settings = makeSettings();
    settings->setCameraType(CameraPickType::search);
    EXPECT_TRUE(settings->filterResults().empty());
}

TEST_F(PickCameraSettingsTest, SearchNeedsThreeCharactersAndEveryWordInTheNameOrFormat)
{
    auto settings = makeSettings();
    struct Case {
        const char* term;
        std::vector<std::string> mustFind;
        std::vector<std::string> mustNotFind;
        bool empty;
        const char* why;
    };
    // The names are looked for within the result and need not be all of it. In "imax extraction"
    // the first word matches the sensor name and the second the format, so the 15-Perf format of
    // the same sensor drops out. The term with quotes is there to show that they do not break the
    // query.
    const Case cases[] = {
        { "im", {}, {}, true, "two characters fetch nothing" },
        { "IMAX", { "IMAX MSM 9802 1.34:1 (15-Perf 65mm)", "IMAX MSM 9802 1.90:1 (Extraction)" }, {}, false,
            "three or more fetch, and case does not matter" },
        { "imax extraction", { "IMAX MSM 9802 1.90:1 (Extraction)" }, { "IMAX MSM 9802 1.34:1 (15-Perf 65mm)" }, false,
            "every word must occur, each in the sensor name or the format" },
        { "  imax    extraction ", { "IMAX MSM 9802 1.90:1 (Extraction)" }, { "IMAX MSM 9802 1.34:1 (15-Perf 65mm)" },
            false, "repeated and outer spaces make no empty words" },
        { "o'imax \"x", {}, {}, true, "quotes are searched for as plain text" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Writing the term runs the search at once, so the results can be read on the next line.
        settings->setSearchTerm(c.term);
        auto found = sensorNames(settings->searchResults());
        EXPECT_EQ(found.empty(), c.empty);
        for (const auto& name : c.mustFind)
            EXPECT_NE(std::find(found.begin(), found.end(), name), found.end()) << name;
        for (const auto& name : c.mustNotFind)
            EXPECT_EQ(std::find(found.begin(), found.end(), name), found.end()) << name;
    }

    // Spaces alone have no words: every reference camera, by sensor order then format order.
    settings->setSearchTerm("   ");
    auto all = only<orv::Camera>(settings->searchResults());
    EXPECT_EQ(all.size(), m_referenceContainer->viewContext()->count(store::FetchRequest::of("Camera")).value());
    // The format order decides only between cameras with an equal sensor order. Ties in both are
    // allowed, since is_sorted fails only on a pair in the wrong order.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a->sensorOrder() != b->sensorOrder() ? a->sensorOrder() < b->sensorOrder() : a->order() < b->order();
    }));
}

TEST_F(PickCameraSettingsTest, LensStagesMarkTheFirstMakerAndLoadTheChosenSeries)
{
    auto settings = makeSettings();
    settings->setStage(NewCameraStage::lensManufacturer);
    const auto& makers = settings->filterResults();
    ASSERT_GT(makers.size(), 1u);
    // The '#' is a mark put in front of the first maker only and is not part of the name, as the
    // count of one below confirms.
    EXPECT_EQ(makers.front(), "#Generic");
    EXPECT_EQ(
        std::count_if(makers.begin(), makers.end(), [](const auto& m) { return m.find('#') != std::string::npos; }), 1);

    settings->updateForSelection("ARRI");
    EXPECT_EQ(settings->stage(), NewCameraStage::lensSeries);
    const auto& series = settings->filterResults();
    // Compares without regard to case, so a series in small letters is not expected after all
    // those in capitals.
    EXPECT_TRUE(std::is_sorted(series.begin(), series.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(
            a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return std::tolower(x) < std::tolower(y); });
    }));
    ASSERT_NE(std::find(series.begin(), series.end(), "Ultra Prime"), series.end());

    // Choosing a series does more than move the stage: it loads the series into the package's lens
    // bag, clears the maker and rebuilds the lens rows from the bag.
    settings->updateForSelection("Ultra Prime");
    EXPECT_EQ(settings->stage(), NewCameraStage::lensPicker);
    EXPECT_FALSE(settings->manufacturer());
    EXPECT_EQ(m_package->lensBag()->seriesName(), "Ultra Prime");
    EXPECT_EQ(settings->lenses().size(), m_package->lensBag()->lensesInOrder().size());
    EXPECT_TRUE(std::is_sorted(settings->lenses().begin(), settings->lenses().end(),
        [](const auto& a, const auto& b) { return a.sortLens < b.sortLens; }));
}

TEST_F(PickCameraSettingsTest, ExtenderStagesListMakersThenModels)
{
    auto settings = makeSettings();
    settings->setStage(NewCameraStage::extenderManufacturer);
    const auto& makers = settings->filterResults();
    ASSERT_NE(std::find(makers.begin(), makers.end(), "Generic"), makers.end());
    // With the offset still at 100 a reset could not be seen, so it is set to 0 before the step to
    // the models.
    settings->setFirstOffset(0);
    settings->updateForSelection("Generic");
    EXPECT_EQ(settings->stage(), NewCameraStage::extender);
    EXPECT_EQ(settings->firstOffset(), 0) << "the maker chip is already in place";
    auto extenders = only<orv::RangeExtender>(settings->searchResults());
    ASSERT_EQ(extenders.size(), 6u);
    EXPECT_TRUE(std::is_sorted(
        extenders.begin(), extenders.end(), [](const auto& a, const auto& b) { return a->model() < b->model(); }));
}

TEST_F(PickCameraSettingsTest, ChoosingACameraChangesTheSetUpOrTheMatchCamera)
{
    auto settings = makeSettings();
    // A null camera is ignored: no lens question is raised and the picker is not closed.
    settings->setSelectedCamera(nullptr);
    EXPECT_FALSE(settings->askAboutLenses());
    EXPECT_EQ(m_closed, 0);

    auto imax = m_reference->fetchCameraWith("67ea126f-97d4-58aa-b60b-6eddc0c22ba8");
    // For the main camera the choice is put in the package and its id saved, then the lens
    // question is raised. Closing is left until that is dealt with, so m_closed stays 0.
    settings->setSelectedCamera(imax);
    EXPECT_EQ(m_package->currentCamera()->uuid, imax->uuid());
    EXPECT_EQ(m_setupSettings->savedCurrentCamera(), imax->uuid());
    EXPECT_TRUE(settings->askAboutLenses());
    EXPECT_EQ(m_closed, 0) << "the picker stays open for the lens question";

    // The question raised by the first choice is taken back, so that the check below can show that
    // a match camera raises none.
    settings->setAskAboutLenses(false);
    // From here the same setter changes the match camera and leaves the main one alone.
    settings->setBCamera(true);
    auto olympus = m_reference->fetchCameraWith("0cf22a16-ae6f-5ffe-a9d7-070f458eeede");
    // Two equal writes on purpose: the setter does not skip an unchanged camera, so each one
    // closes the picker and the count reaches 2.
    settings->setSelectedCamera(olympus);
    settings->setSelectedCamera(olympus);
    ASSERT_TRUE(m_package->cameraMatch());
    EXPECT_EQ(m_package->cameraMatch()->uuid, olympus->uuid());
    EXPECT_EQ(m_setupSettings->savedCurrentCameraMatchID(), olympus->uuid());
    EXPECT_EQ(m_package->currentCamera()->uuid, imax->uuid());
    EXPECT_FALSE(settings->askAboutLenses());
    EXPECT_EQ(m_closed, 2) << "choosing the same camera again closes again";
}

TEST_F(PickCameraSettingsTest, ChoosingACustomCameraUsesItsIdAndIgnoresOneWithout)
{
    auto custom = m_user->newCustomCamera();
    custom->setDefaultValuesForCustomCamera();
    auto settings = makeSettings();
    // Without the match flag this takes the path of a main camera: the package switches, the
    // record becomes the current custom camera and the lens question is raised.
    settings->switchCustomCamera(custom);
    EXPECT_TRUE(m_package->usingCustomCamera());
    EXPECT_EQ(m_package->currentCamera()->uuid, *custom->uuid());
    EXPECT_EQ(settings->currentCustomCamera(), custom);
    EXPECT_TRUE(settings->askAboutLenses());

    auto second = m_user->newCustomCamera();
    second->setDefaultValuesForCustomCamera();
    settings->setBCamera(true);
    settings->setAskAboutLenses(false);
    settings->switchCustomCamera(second);
    EXPECT_EQ(m_package->cameraMatch()->uuid, *second->uuid());
    // In match mode the current custom camera is not touched, so later editing or deleting still
    // applies to the first one.
    EXPECT_EQ(settings->currentCustomCamera(), custom);
    EXPECT_FALSE(settings->askAboutLenses());
    EXPECT_EQ(m_closed, 1);

    // Default values are left out on purpose: the other two cameras got theirs and have an id,
    // this one has none. The package refers to cameras by id, so there is nothing to switch to.
    auto withoutId = m_user->newCustomCamera();
    settings->switchCustomCamera(withoutId);
    EXPECT_EQ(m_closed, 1) << "no id: neither switched nor closed";
}

TEST_F(PickCameraSettingsTest, CustomFocalLengthsAreAddedOnlyFromReadableNumbers)
{
    struct Case {
        const char* marked;
        const char* real;
        std::vector<float> custom;
        std::vector<float> shown;
        bool textsKept;
        const char* why;
    };
    // The cases share one state and build on each other, so their order matters. The bag keeps two
    // parallel lists: the second case adds 48.5 to the real lengths and 50 to the shown ones. Real
    // lengths identify a lens, so 49 with 48.5 adds nothing. Texts are kept only when a number
    // could not be read.
    const Case cases[] = {
        { "51", "", { 51 }, { 51 }, false, "the real length defaults to the marked one" },
        { "50", "48.5", { 51, 48.5f }, { 51, 50 }, false, "the real length is used, the marked one shown" },
        { "abc", "48", { 51, 48.5f }, { 51, 50 }, true, "letters are no number: nothing stored, texts kept" },
        { "52,14", "", { 51, 48.5f }, { 51, 50 }, true, "a decimal comma is no number" },
        { "35", "", { 51, 48.5f }, { 51, 50 }, false, "a length of the series changes nothing, yet clears the texts" },
        { "49", "48.5", { 51, 48.5f }, { 51, 50 }, false, "the same real length keeps its first marked length" },
    };
    auto settings = makeSettings();
    const auto& bag = m_package->lensBag();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        settings->setMarkedLength(c.marked);
        settings->setActualLength(c.real);
        settings->addNewCustomLens();
        EXPECT_EQ(bag->customLenses(), c.custom);
        EXPECT_EQ(bag->customDisplayLenses(), c.shown);
        EXPECT_EQ(settings->markedLength(), c.textsKept ? c.marked : "");
        EXPECT_EQ(settings->actualLength(), c.textsKept ? c.real : "");
    }
    EXPECT_TRUE(bag->isIncluded(48.5f)) << "a new custom length is ticked";
    // The row is found by its real length, while its title carries the marked one. Comparing
    // floats with == is sound here because 48.5 has an exact binary form.
    auto row = std::find_if(
        settings->lenses().begin(), settings->lenses().end(), [](const auto& lens) { return lens.rawLens == 48.5f; });
    ASSERT_NE(row, settings->lenses().end());
    EXPECT_EQ(row->showLensMM, "50mm*");
    EXPECT_TRUE(row->iscustomLens && row->needsCustomTitle);

    // Deleting removes the entry from both parallel lists, so they stay in step, and unticks the
    // length. The lens rows change too, so the iterator must not be used after this call.
    settings->deleteCustomlens(*row);
    EXPECT_EQ(bag->customLenses(), (std::vector<float> { 51 }));
    EXPECT_EQ(bag->customDisplayLenses(), (std::vector<float> { 51 }));
    EXPECT_FALSE(bag->isIncluded(48.5f));
    EXPECT_EQ(std::count_if(settings->lenses().begin(), settings->lenses().end(),
                  [](const auto& lens) { return lens.rawLens == 48.5f; }),
        0);
}

TEST_F(PickCameraSettingsTest, ALensRowWriteTicksTheBagEvenAfterTheListWasReloaded)
{
    auto settings = makeSettings();
    settings->setStage(NewCameraStage::lensPicker);
    const auto& bag = m_package->lensBag();
    auto row = settings->lenses().front();
    // The binding outlives the list it was made from: it is used below both with the row present
    // and after the rows are gone.
    auto binding = settings->lensBinding(row);
    // Flips the state held by the bag, so the write has something to change whichever way the lens
    // was ticked.
    row.isincluded = !bag->isIncluded(row.rawLens);
    binding.set(row);
    EXPECT_EQ(bag->isIncluded(row.rawLens), row.isincluded);
    EXPECT_EQ(settings->lenses().front().isincluded, row.isincluded);

    // With the rows gone the write must still reach the bag, and it must not put a row back into
    // the empty list.
    settings->setLenses({});
    row.isincluded = !row.isincluded;
    binding.set(row);
    EXPECT_EQ(bag->isIncluded(row.rawLens), row.isincluded);
    EXPECT_TRUE(settings->lenses().empty());
}

TEST_F(PickCameraSettingsTest, DeletingACustomCameraTakesItsSavedSetUpsAlong)
{
    auto custom = m_user->newCustomCamera();
    custom->setDefaultValuesForCustomCamera();
    auto keep = m_user->newCustomCamera();
    keep->setDefaultValuesForCustomCamera();
    auto settings = makeSettings();
    settings->switchCustomCamera(custom);
    // Stores a set-up that uses the custom camera, so that there is a dependent record for the
    // deletion to take along.
    m_package->quickCameraPackage();
    ASSERT_EQ(count("CameraPackage"), 1u);

    settings->setCameraType(CameraPickType::custom);
    // Switching to the camera made it the current one; clearing it sets up the case where deletion
    // has no target and must leave the results alone.
    settings->setCurrentCustomCamera(nullptr);
    auto before = settings->searchResults();
    settings->deleteCustomCamera();
    EXPECT_EQ(settings->searchResults(), before) << "nothing to delete";

    settings->setCurrentCustomCamera(custom);
    // Deletes the current camera and the set-ups saved with it, lists the remaining cameras again
    // and clears the current one, so nothing still points to the deleted record. The other camera
    // stays.
    settings->deleteCustomCamera();
    EXPECT_EQ(count("CameraPackage"), 0u);
    EXPECT_EQ(count("CustomCamera"), 1u);
    EXPECT_EQ(
        only<orv::CustomCamera>(settings->searchResults()), (std::vector<std::shared_ptr<orv::CustomCamera>> { keep }));
    EXPECT_FALSE(settings->currentCustomCamera());
}

}
