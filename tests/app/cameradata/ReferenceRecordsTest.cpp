/*
 * Checks the values that the reference records work out from their stored attributes: titles,
 * sizes, aspect ratios, dictionaries and the order of lenses in a series. The records live in an
 * in-memory store that is opened afresh for each test. Attributes are set by key through setValue
 * and read back through the typed methods, so a key and its accessor are tested together.
 */
#include "app/cameradata/Camera.h"

#include "app/cameradata/LensCollection.h"
#include "app/cameradata/LensObject.h"
#include "app/cameradata/RangeExtender.h"
#include "platform/core/Environment.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "tests/app/cameradata/ReferenceFixture.h"

#include <cmath>

namespace {

class ReferenceRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_container = store::Container::open(orv::makeReferenceModel(), ":memory:").value();
        m_context = m_container->viewContext();
    }
    // The entity name and T have to agree: the cast gives a null pointer when the inserted object
    // is of another class.
    template <class T> std::shared_ptr<T> insert(const char* entity)
    {
        return std::dynamic_pointer_cast<T>(m_context->insertObject(entity).value());
    }
    // Makes a lens of series "S" with a 2x squeeze. The id comes from the focal length cut to a
    // whole number, 50 giving "L50", so lenses of one test need different whole focal lengths.
    std::shared_ptr<orv::LensObject> lens(double mm, bool checked, bool zoom = false)
    {
        auto lens = insert<orv::LensObject>("LensObject");
        lens->setValue("lensMM", mm);
        lens->setValue("lensSet", checked);
        lens->setValue("zoom", zoom);
        lens->setValue("lensSeries", "S");
        lens->setValue("squeezeRatio", 2.0);
        lens->setValue("uuid", "L" + std::to_string(int(mm)));
        return lens;
    }

    std::shared_ptr<store::Container> m_container;
    std::shared_ptr<store::Context> m_context;
};

TEST_F(ReferenceRecordsTest, CameraTitlesSizesAndAspect)
{
    auto camera = insert<orv::Camera>("Camera");
    camera->setValue("sensorName", "Standard 35mm Film");
    camera->setValue("aspectRatio", "1.37:1 (Academy Open Gate)");
    camera->setValue("horozontalSize", 36.0);
    camera->setValue("verticalSize", 24.0);
    EXPECT_DOUBLE_EQ(camera->sensorAspectRatio(), 1.5);
    EXPECT_EQ(camera->sensorSize(), "36.0 x 24.0");
    EXPECT_EQ(camera->fullTitle(), "Standard 35mm Film 1.37:1 (Academy Open Gate)");
    // Sizes show at least one decimal and here keep two, so 36 reads 36.0 while 24.89 is not
    // shortened.
    camera->setValue("horozontalSize", 24.89);
    camera->setValue("verticalSize", 18.66);
    EXPECT_EQ(camera->sensorSize(), "24.89 x 18.66");
    // An emptied attribute counts as empty text, and the space after the sensor name stays.
    camera->setValue("aspectRatio", store::Value {});
    EXPECT_EQ(camera->fullTitle(), "Standard 35mm Film ");
    camera->setValue("verticalSize", 0.0);
    // A height of zero gives infinity by floating-point division, so code that uses the ratio must
    // be ready for it.
    EXPECT_TRUE(std::isinf(camera->sensorAspectRatio()));
    EXPECT_EQ(camera->dictionary().size(), 14u);
}

TEST_F(ReferenceRecordsTest, ExtenderTitleShowsASqueezeAboveOne)
{
    struct Case {
        double squeeze;
        const char* title;
        const char* why;
    };
    // 1.25 is exact in binary and so a true tie: half to even gives 1.2, where half up would give
    // 1.3.
    const Case cases[] = {
        { 1.33, "X squeeze 1.3", "rounded to one place" },
        { 1.0, "X", "no squeeze" },
        { 0.5, "X", "below one" },
        { 2.0, "X squeeze 2", "no trailing zero" },
        { 1.25, "X squeeze 1.2", "half to even" },
    };
    // The decimal sign follows the locale, so it is fixed here to make the expected titles hold on
    // every machine. The German one below takes over from it and turns the point into a comma.
    pf::ScopedEnvironment environment("en_GB", "Europe/London");
    auto extender = insert<orv::RangeExtender>("RangeExtender");
    extender->setValue("model", "X");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        extender->setValue("squeeze", c.squeeze);
        EXPECT_EQ(extender->fullTitle(), c.title);
    }
    pf::ScopedEnvironment german("de_DE", "Europe/Berlin");
    extender->setValue("squeeze", 1.33);
    EXPECT_EQ(extender->fullTitle(), "X squeeze 1,3");
    auto dictionary = extender->dictionary();
    EXPECT_EQ(dictionary.size(), 6u);
    for (const char* key : { "manufacturer", "model", "uuid", "magnification", "squeeze", "order" })
        EXPECT_EQ(dictionary.count(key), 1u) << key;
}

TEST_F(ReferenceRecordsTest, SeriesOrdersItsLensesAndChecksTheDefaults)
{
    auto series = insert<orv::LensCollection>("LensCollection");
    EXPECT_TRUE(series->lensesInOrder().empty());
    EXPECT_TRUE(series->checkedLensesInOrder().empty());
    EXPECT_FALSE(series->isZoom());
    // Handed over out of order on purpose: sorting gives 25, 35, 50, 100, and the checked ones are
    // 25 and 100.
    std::vector<std::shared_ptr<orv::LensObject>> lenses { lens(50, false), lens(25, true), lens(100, true),
        lens(35, false) };
    ASSERT_FALSE(series->setUpWithLenses(lenses).isError());
    std::vector<float> ordered;
    for (const auto& each : series->lensesInOrder())
        ordered.push_back(each->lensMM());
    EXPECT_EQ(ordered, (std::vector<float> { 25, 35, 50, 100 }));
    EXPECT_EQ(series->checkedLensesInOrder(), (std::vector<float> { 25, 100 }));
    EXPECT_EQ(series->lensSeries(), "S");
    // The id comes from the first lens handed over, 50, and not from the shortest.
    EXPECT_EQ(series->uuid(), "L50");
    EXPECT_FLOAT_EQ(series->squeezeRatio(), 2.0f);
    // Setting up the series also saves, so nothing is left pending in the context.
    EXPECT_FALSE(m_context->hasChanges());
    EXPECT_EQ(lenses.front()->lensCollection(), series);
    EXPECT_EQ(lenses[1]->showLensByDefault(), "SHOW");
    EXPECT_EQ(lenses[0]->showLensByDefault(), "HIDE");
    // The link back to the series is left out of a lens's dictionary.
    EXPECT_EQ(lenses[0]->dictionary().count("lensCollection"), 0u);
}

}
