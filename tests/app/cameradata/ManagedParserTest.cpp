/*
 * Checks how a parser turns stored objects and their relationships into nested dictionaries and
 * arrays. The fixture opens a store in memory on a small model, and the tests link objects,
 * convert them and walk the result. The parser remembers what it has converted, so the order of
 * the objects and of the calls decides where a record appears.
 */
#include "app/cameradata/ManagedParser.h"

#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/Model.h"
#include "platform/store/Object.h"

#include <gtest/gtest.h>

namespace {

// The relationships run in a cycle through their inverses, so a walk that followed every one
// without a check would not end. Tag carries no attributes, and Shot has a note that the tests
// leave unset.
store::Model galleryLikeModel()
{
    store::Model model("Gallery");
    model.addEntity("Project").addAttribute("title", store::AttributeType::text);
    model.addEntity("Scene").addAttribute("title", store::AttributeType::text);
    model.addEntity("Shot")
        .addAttribute("title", store::AttributeType::text)
        .addAttribute("note", store::AttributeType::text);
    model.relate(
        "Project", "scenes", store::RelationshipKind::toMany, "Scene", "project", store::RelationshipKind::toOne);
    model.relate("Scene", "shots", store::RelationshipKind::toMany, "Shot", "scene", store::RelationshipKind::toOne);
    model.addEntity("Tag");
    model.relate("Shot", "tags", store::RelationshipKind::toMany, "Tag", "shots", store::RelationshipKind::toMany);
    return model;
}

class ManagedParserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::Model model = galleryLikeModel();
        // Opened in memory for each test, so no records carry over from one test to the next.
        m_container = store::Container::open(std::move(model), ":memory:").value();
        m_context = m_container->viewContext();
    }
    std::shared_ptr<store::Object> make(const char* entity, const char* title)
    {
        auto object = m_context->insertObject(entity).value();
        // The check lets this helper also create entities without a title, such as Tag.
        if (object->entity().attribute("title"))
            object->setValue("title", title);
        return object;
    }
    // Declared before the context, so the fixture lets go of the context first.
    std::shared_ptr<store::Container> m_container;
    std::shared_ptr<store::Context> m_context;
};

TEST_F(ManagedParserTest, FollowsRelationshipsButNeverBackIntoTheStartingEntity)
{
    auto project = make("Project", "Feature");
    auto scene = make("Scene", "Scene 1");
    auto shot = make("Shot", "Wide");
    project->addRelatedObject("scenes", scene);
    scene->addRelatedObject("shots", shot);
    auto parser = orv::ManagedParser::create();
    // The walk goes from project to scenes to shots to tags, one level of nesting for each
    // relationship.
    auto dictionary = parser->convertToDictionary(project);
    EXPECT_EQ(*dictionary.at("title").value(), store::Value("Feature"));
    const auto& scenes = *dictionary.at("scenes").array();
    ASSERT_EQ(scenes.size(), 1u);
    const auto& sceneDictionary = *scenes.front().dictionary();
    EXPECT_EQ(sceneDictionary.count("project"), 0u) << "the back-reference named after the node is left out";
    const auto& shots = *sceneDictionary.at("shots").array();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots.front().dictionary()->count("note"), 0u) << "an absent value leaves the name out";
    // An empty to-many relationship still gives its name with an empty array, unlike an absent
    // attribute.
    EXPECT_TRUE(shots.front().dictionary()->at("tags").array()->empty());
}

TEST_F(ManagedParserTest, ConvertsEachRecordOnce)
{
    auto scene = make("Scene", "Scene 1");
    auto first = make("Shot", "A");
    auto second = make("Shot", "B");
    scene->addRelatedObject("shots", first);
    scene->addRelatedObject("shots", second);
    auto parser = orv::ManagedParser::create();
    std::vector<std::shared_ptr<store::Object>> shots { first, second };
    auto array = parser->convertToArray(&shots, "Shot");
    // The scene is reached through the first shot, and the second shot through the scene, so the top level holds
    // only the first.
    ASSERT_EQ(array.size(), 1u);
    // Only the scene's shots were set above; the shot finds its scene through the inverse
    // relationship.
    const auto& sceneShots = *array[0].dictionary()->at("scene").dictionary()->at("shots").array();
    // Shot A is already being converted when the scene is reached, so the scene lists B alone.
    ASSERT_EQ(sceneShots.size(), 1u);
    EXPECT_EQ(*sceneShots.front().dictionary()->at("title").value(), store::Value("B"));
    // Runs on the parser that has already converted both shots, so it has to stay after the call
    // above.
    EXPECT_TRUE(parser->convertToArray(&shots).empty());
    EXPECT_TRUE(parser->convertToArray(nullptr).empty());
}

}
