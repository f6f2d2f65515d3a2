/*
 * Loads each numbered person and vehicle and checks what the rest of the app relies on: the name
 * of the figure's node, one material per geometry element, feet at y = 0 and a plausible size. The
 * stem that names a figure is checked separately, as are numbers outside the range, which give no
 * scene.
 */
#include "app/silhouettes/FigureModels.h"

#include <gtest/gtest.h>

namespace {

using orv::FigureModels;
using orv::ModelType;

TEST(FigureModels, StemsPadTheNumberToTwoDigits)
{
    // Two digits is a minimum and not a limit: 7 becomes 07, while 123 keeps all three.
    struct Case {
        int number;
        ModelType type;
        const char* stem;
    } cases[]
        = { { 7, ModelType::person, "m_07" }, { 12, ModelType::vehicle, "v_12" }, { 123, ModelType::person, "m_123" } };
    for (auto& c : cases)
        EXPECT_EQ(orv::figureStem(c.number, c.type), c.stem);
}

TEST(FigureModels, EveryFigureStandsOnTheGroundAtItsSize)
{
    for (auto type : { ModelType::person, ModelType::vehicle }) {
        int count = type == ModelType::person ? FigureModels::personCount : FigureModels::vehicleCount;
        for (int n = 1; n <= count; ++n) {
            SCOPED_TRACE(orv::figureStem(n, type));
            auto s = FigureModels::loadScene(n, type);
            ASSERT_TRUE(s);
            auto figure = s->rootNode()->childNode(type == ModelType::person ? "model" : "vehicle");
            ASSERT_TRUE(figure);
            ASSERT_TRUE(figure->geometry());
            EXPECT_TRUE(figure->geometry()->isWellFormed());
            // Parts are recoloured by material index, so an extra or missing material would shift
            // colours onto the wrong part.
            EXPECT_EQ(figure->geometry()->elements().size(), figure->geometry()->materials().size())
                << "one material per part, in order";
            scene::Vector3 min, max;
            ASSERT_TRUE(figure->boundingBox(min, max));
            EXPECT_NEAR(min.y, 0, 0.02) << "feet and wheels on y = 0";
            float h = max.y - min.y;
            // These four numbers are excused from the height range and from the skin and hair
            // order, but not from the checks above.
            if (type == ModelType::person && n != 3 && n != 9 && n != 25 && n != 31) {
                EXPECT_GT(h, 1.5);
                EXPECT_LT(h, 2.0);
                EXPECT_EQ(figure->geometry()->materials()[0]->name(), "skin");
                EXPECT_EQ(figure->geometry()->materials()[1]->name(), "hair");
            }
            if (type == ModelType::vehicle) {
                EXPECT_GT(max.x - min.x, 1.5) << "vehicles lie side on along x";
            }
        }
    }
    // Numbering starts at 1. Adding person 32 or vehicle 10 means moving these bounds too, since
    // the loop above would then expect them to load.
    EXPECT_FALSE(FigureModels::loadScene(0, ModelType::person));
    EXPECT_FALSE(FigureModels::loadScene(32, ModelType::person));
    EXPECT_FALSE(FigureModels::loadScene(10, ModelType::vehicle));
}

}
