/*
 * Exercises the helpers that save stored objects, turn them into dictionaries, link them and look
 * them up, against a store file in a temporary home. The fixture opens a fresh container for each
 * test and inserts objects through its view context. The helpers are handed just an object and
 * work in the context it belongs to, so the tests check their effects on that shared context. A
 * last test, without the fixture, covers safeElement.
 */
#include "app/foundation/ManagedObjectHelpers.h"

#include "app/foundation/CollectionHelpers.h"
#include "platform/store/Container.h"
#include "platform/store/Context.h"
#include "platform/store/Model.h"
#include "platform/store/Object.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

namespace {

store::Model shotModel()
{
    store::Model model("Shots");
    // The title is required but starts as an empty text, so a new shot can be saved at once; id
    // and note may stay null. The failing save below depends on this.
    model.addEntity("Shot")
        .addAttribute("id", store::AttributeType::text)
        .addAttribute("title", store::AttributeType::text, store::Optionality::required, "")
        .addAttribute("note", store::AttributeType::text);
    model.addEntity("Scene").addAttribute("id", store::AttributeType::text);
    // One relation with two ends: a scene has many shots, a shot has one scene.
    model.relate("Scene", "shots", store::RelationshipKind::toMany, "Shot", "scene", store::RelationshipKind::toOne);
    return model;
}

class ManagedObjectHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_container = store::Container::open(shotModel(), m_home.path() / "shots.sqlite").value();
        m_context = m_container->viewContext();
    }
    // Inserts without saving, so the context has pending changes afterwards.
    std::shared_ptr<store::Object> newShot(const std::string& id)
    {
        auto shot = m_context->insertObject("Shot").value();
        shot->setValue("id", id);
        return shot;
    }

    // Declared first and so destroyed last, after the context and the container whose file lies in
    // it.
    test::TempHome m_home;
    std::shared_ptr<store::Container> m_container;
    std::shared_ptr<store::Context> m_context;
};

TEST_F(ManagedObjectHelpersTest, SaveWritesTheContextAndReportsSuccess)
{
    auto shot = newShot("1");
    EXPECT_FALSE(orv::save(*shot).isError());
    EXPECT_FALSE(m_context->hasChanges());
    // A change to an already saved row makes the context dirty again, which gives safeSave
    // something to write.
    shot->setValue("title", "Wide");
    EXPECT_FALSE(orv::safeSave(*shot).isError());
    EXPECT_FALSE(m_context->hasChanges());
}

TEST_F(ManagedObjectHelpersTest, AFailedSaveIsReportedLoggedAndKeepsTheChanges)
{
    test::ConsoleCapture console;
    auto shot = newShot("1");
    shot->setValue("title", store::Value {}); // Rejected: the title is required.
    auto saved = orv::save(*shot);
    ASSERT_TRUE(saved.isError());
    EXPECT_EQ(console.lines().size(), 1u);
    EXPECT_TRUE(console.contains("Unresolved error "));
    // Nothing is rolled back: the shot is still a pending insert, so its title can be corrected
    // and the save repeated.
    EXPECT_TRUE(m_context->hasChanges());
    EXPECT_TRUE(shot->isInserted());
}

TEST_F(ManagedObjectHelpersTest, SavingADeletedAndSavedRowDoesNothing)
{
    auto shot = newShot("1");
    ASSERT_FALSE(orv::save(*shot).isError());
    // The row is gone after this save, but the shared pointer keeps the object alive; saving it
    // must succeed quietly.
    m_context->deleteObject(shot);
    ASSERT_FALSE(m_context->save().isError());
    test::ConsoleCapture console;
    EXPECT_FALSE(orv::save(*shot).isError());
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(ManagedObjectHelpersTest, DictionaryHoldsEveryAttributeAndNullForUnset)
{
    auto shot = newShot("7");
    auto dictionary = orv::toDict(*shot);
    // id, title and note; the relationship to the scene is not an attribute and is left out.
    EXPECT_EQ(dictionary.size(), 3u);
    EXPECT_EQ(dictionary.at("id"), store::Value("7"));
    EXPECT_EQ(dictionary.at("title"), store::Value(""));
    // An unset attribute is present with a null value, so at() finds it.
    EXPECT_TRUE(dictionary.at("note").isNull());
    EXPECT_EQ(dictionary.count("scene"), 0u);
}

TEST_F(ManagedObjectHelpersTest, LookUpsBindTheIdentifierAndAddKeepsTheInverse)
{
    // Both kinds of quote would break a predicate put together as text; the look-up works because
    // the identifier is passed as a value.
    auto quoted = newShot("it's \"quoted\"");
    newShot("other");
    auto scene = m_context->insertObject("Scene").value();
    orv::addObject(*scene, quoted, "shots");
    EXPECT_EQ(quoted->relatedObject("scene"), scene);
    // The scene serves as the way to the context, while the entity name selects shots. The shot
    // has not been saved, so pending inserts are found too.
    EXPECT_EQ(orv::findItemWithID(*scene, "it's \"quoted\"", "Shot"), quoted);
    EXPECT_EQ(orv::findItemWithID(*scene, "missing", "Shot"), nullptr);
    // An unknown entity gives an empty list instead of an error.
    EXPECT_TRUE(orv::findItemWithPredicate(*scene, store::Predicate::always(), "NoSuchEntity").empty());
    // Removing from the scene's side clears the shot's side as well.
    orv::removeObject(*scene, quoted, "shots");
    EXPECT_EQ(quoted->relatedObject("scene"), nullptr);
}

TEST(CollectionHelpersTest, SafeElementIsEmptyOutsideTheIndices)
{
    const std::vector<int> values { 1, 2, 3 };
    EXPECT_EQ(orv::safeElement(values, 2), 3);
    EXPECT_EQ(orv::safeElement(values, 3), std::nullopt);
    // A negative index counts as outside; it neither wraps round nor counts from the end.
    EXPECT_EQ(orv::safeElement(values, -1), std::nullopt);
}

}
