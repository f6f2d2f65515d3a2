/*
 * Exercises a store context from inserting and fetching to saving, deleting and rolling back. The
 * fixture gives each test a fresh store file with one container and its context. A test changes
 * objects in that context, saves, and often opens a second container on the same path, so that
 * what it reads comes from the file and not from objects still in memory. Several tests check the
 * same question before and after a save, because a fetch has to merge pending changes with stored
 * rows.
 */
#include "platform/store/Context.h"

#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

using store::FetchRequest;
using store::Predicate;
using store::SortDescriptor;

namespace {

// Each test gets its own temporary home, so no rows carry over between tests. The store is a real
// file and not an in-memory database because the tests reopen it by path while this container is
// still open.
class ContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_container = test::openLensStore(path());
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // m_context without checking it.
        ASSERT_TRUE(m_container);
        m_context = m_container->viewContext();
    }

    std::filesystem::path path() const { return m_home.path() / "lenses.sqlite"; }

    // Turns each object into a short text such as "A 18" for easy comparison. The length is cut to
    // a whole number, so 35.5 would show as 35; tests that care about fractions read the value
    // itself.
    std::vector<std::string> seriesOf(const std::vector<std::shared_ptr<store::Object>>& objects)
    {
        std::vector<std::string> names;
        for (const auto& object : objects)
            names.push_back(object->string("series") + " " + std::to_string(int(object->real("mm"))));
        return names;
    }

    // The ASSERT macros cannot be used in a function that returns a value, so an error is recorded
    // with EXPECT and an empty list is returned. The request is taken by value, which leaves the
    // caller's copy as it was.
    std::vector<std::string> fetchNames(FetchRequest request)
    {
        auto fetched = m_context->fetch(request);
        EXPECT_FALSE(fetched.isError()) << (fetched.isError() ? fetched.error().message : "");
        return fetched.isError() ? std::vector<std::string> {} : seriesOf(fetched.value());
    }

    // Members are destroyed in reverse order, so the context and container handles go before the
    // temporary home that holds their file.
    test::TempHome m_home;
    std::shared_ptr<store::Container> m_container;
    std::shared_ptr<store::Context> m_context;
};

TEST_F(ContextTest, ValuesOfEveryKindSurviveAReopen)
{
    auto lens = test::addLens(*m_context, "Primes", 35.5, true);
    lens->setValue("uuid", "L-1");
    lens->setValue("squeeze", 1.8);
    lens->setValue("made", pf::Date { 1700000000.123457 }); // Microseconds and what lies below them.
    // The leading zero byte would cut the value short if it were ever handled as terminated text,
    // and 255 would show a sign error.
    lens->setValue("blob", store::Bytes { 0, 1, 2, 255 });
    ASSERT_FALSE(m_context->save().isError());
    EXPECT_FALSE(m_context->hasChanges());

    auto reopened = test::openLensStore(path());
    ASSERT_TRUE(reopened);
    auto fetched = reopened->viewContext()->fetch(FetchRequest::of("Lens")).value();
    ASSERT_EQ(fetched.size(), 1u);
    const auto& row = *fetched.front();
    EXPECT_EQ(row.string("uuid"), "L-1");
    EXPECT_EQ(row.string("series"), "Primes");
    EXPECT_FLOAT_EQ(static_cast<float>(row.real("mm")), 35.5f);
    EXPECT_DOUBLE_EQ(row.real("squeeze"), 1.8);
    EXPECT_TRUE(row.boolean("checked"));
    EXPECT_EQ(row.date("made"), (pf::Date { 1700000000.123457 })) << "to the last bit";
    EXPECT_EQ(row.value("blob"), store::Value(store::Bytes { 0, 1, 2, 255 }));
}

// Objects whose values all sit inside them are freed without visiting each value; what they hold later must still
// be freed (the sanitizer run reports a leak otherwise).
TEST_F(ContextTest, ObjectsReadFromRowsFreeLongTextsTheyReadOrAreGivenLater)
{
    // At 300 characters the text is too long for a string's inline buffer, so it has to live on
    // the heap.
    std::string longText(300, 'L');
    test::addLens(*m_context, "Short", 35);
    test::addLens(*m_context, longText, 50);
    ASSERT_FALSE(m_context->save().isError());
    {
        auto reopened = test::openLensStore(path());
        ASSERT_TRUE(reopened);
        auto context = reopened->viewContext();
        auto fetched = context->fetch(FetchRequest::of("Lens").sortedBy({ SortDescriptor::by("mm") })).value();
        ASSERT_EQ(fetched.size(), 2u);
        EXPECT_EQ(fetched[1]->string("series"), longText);
        // These values are given to an object that was read with short ones, and they are never
        // saved. The block then ends with them still pending, so releasing the objects must free
        // them too.
        fetched[0]->setValue("uuid", longText + "-given");
        fetched[0]->setValue("blob", store::Bytes(100, 7));
        EXPECT_EQ(fetched[0]->string("uuid"), longText + "-given");
    }
    // The first context still sees the two lenses as it saved them; the changes made in the
    // reopened store stayed there.
    EXPECT_EQ(fetchNames(FetchRequest::of("Lens").sortedBy({ SortDescriptor::by("mm") })),
        (std::vector<std::string> { "Short 35", longText + " 50" }));
}

TEST_F(ContextTest, UnsetAttributesReadAsEmptyAndDefaultsApply)
{
    auto lens = m_context->insertObject("Lens").value();
    EXPECT_TRUE(lens->value("uuid").isNull());
    // The string accessor turns null into an empty text, so it cannot tell unset from empty. The
    // optionalString accessor keeps the difference.
    EXPECT_EQ(lens->string("uuid"), "");
    EXPECT_EQ(lens->optionalString("uuid"), std::nullopt);
    // The default is there straight after the insert, before any save.
    EXPECT_DOUBLE_EQ(lens->real("squeeze"), 1.0);
    EXPECT_FALSE(lens->date("made").has_value());
}

TEST_F(ContextTest, OneLiveObjectPerRowKeepsWorkingState)
{
    test::addLens(*m_context, "Primes", 50);
    ASSERT_FALSE(m_context->save().isError());
    auto first = m_context->fetch(FetchRequest::of("Lens")).value().front();
    // The index is a plain member of the test class and not a stored attribute, so it would be
    // lost if the second fetch built a new object for the row.
    std::dynamic_pointer_cast<test::TestLens>(first)->selectionIndex = 7;
    auto again = m_context->fetch(FetchRequest::of("Lens").where(Predicate::equal("mm", 50))).value().front();
    EXPECT_EQ(again, first);
    EXPECT_EQ(std::dynamic_pointer_cast<test::TestLens>(again)->selectionIndex, 7);
}

TEST_F(ContextTest, FetchesAndCountsSeeUnsavedInsertsChangesAndDeletes)
{
    test::addLens(*m_context, "A", 25, true);
    auto changed = test::addLens(*m_context, "A", 50, true);
    auto removed = test::addLens(*m_context, "A", 85, true);
    test::addLens(*m_context, "B", 35, true);
    ASSERT_FALSE(m_context->save().isError());

    // The stored rows are A 25, A 50, A 85 and B 35, all checked. In memory A 50 loses its check,
    // A 85 is deleted and A 18 is added, so the request for checked A lenses must give 18 and 25.
    changed->setValue("checked", false);
    m_context->deleteObject(removed);
    test::addLens(*m_context, "A", 18, true);
    auto request = FetchRequest::of("Lens")
                       .where(Predicate::equal("series", "A") && Predicate::equal("checked", true))
                       .sortedBy({ SortDescriptor::by("mm") });
    EXPECT_EQ(fetchNames(request), (std::vector<std::string> { "A 18", "A 25" }));
    EXPECT_EQ(m_context->count(request).value(), 2u);
    // The limit has to apply after pending changes are merged in. Cutting the stored rows to one
    // first would keep A 25 and miss the unsaved A 18.
    EXPECT_EQ(fetchNames(request.limitedTo(1)), (std::vector<std::string> { "A 18" }));

    ASSERT_FALSE(m_context->save().isError());
    // The limit is cleared so that the fetch after the save can list both lenses again.
    request.limit.reset();
    EXPECT_EQ(fetchNames(request), (std::vector<std::string> { "A 18", "A 25" }));
    EXPECT_TRUE(removed->isDeleted());
    // Once the deletion is saved the object is cut loose from its context, although the test still
    // holds it.
    EXPECT_EQ(removed->context(), nullptr);
}

// The same predicates are evaluated in two ways, by SQL over stored rows and by code over live
// objects, and a caller cannot see which one ran. Each case is therefore run both ways against a
// single expected list. A new predicate or comparison option belongs in this table, so that the
// two cannot drift apart.
TEST_F(ContextTest, PredicatesAgreeInSqlAndInMemory)
{
    struct Lens {
        const char* series;
        double mm;
        bool checked;
    };
    const Lens lenses[]
        = { { "Ultra Prime", 16, true }, { "ultra prime", 24, false }, { "Master Anamorphic", 50, true },
              { "O'Brien \"Special\"; DROP TABLE Lens;--", 75, false }, { "Ärzte Öl", 100, true } };
    for (const auto& lens : lenses)
        test::addLens(*m_context, lens.series, lens.mm, lens.checked);
    // This is the one lens with a uuid, which the null cases depend on. Its length of 0 identifies
    // it in the expected lists.
    test::addLens(*m_context, "", 0, false)->setValue("uuid", "unset-series");
    ASSERT_FALSE(m_context->save().isError());

    using TC = store::TextComparison;
    struct Case {
        Predicate predicate;
        // Lengths are unique among the lenses and serve as their identity. They must be listed in
        // ascending order, since the fetch sorts by mm.
        std::vector<int> millimetres;
        const char* why;
    };
    // Several rows differ from what plain SQL would do. SQL's = and <> are never true against
    // NULL, yet here null equals null and an unset uuid counts as not equal to a text. SQLite's
    // own LIKE folds only ASCII letters and treats % as a wildcard, while these cases fold the Ä
    // and match % literally. For the range, 24 itself is left out and 75 is kept, which gives 50
    // and 75.
    const Case cases[] = {
        { Predicate::equal("series", "Ultra Prime"), { 16 }, "exact text equality" },
        { Predicate::equal("series", "ULTRA PRIME", TC::caseInsensitive), { 16, 24 }, "case-insensitive equality" },
        { Predicate::notEqual("series", "Ultra Prime", TC::caseInsensitive), { 0, 50, 75, 100 }, "negated equality" },
        { Predicate::equal("series", "O'Brien \"Special\"; DROP TABLE Lens;--"), { 75 }, "quotes match literally" },
        { Predicate::contains("series", "PRIME", TC::caseInsensitive), { 16, 24 }, "contains, folded" },
        { Predicate::contains("series", "Prime"), { 16 }, "contains, exact" },
        { Predicate::contains("series", "%"), {}, "no wildcard in contains" },
        { Predicate::beginsWith("series", "ärzte", TC::caseInsensitive), { 100 }, "folding beyond ASCII" },
        { Predicate::endsWith("series", "morphic"), { 50 }, "ends with" },
        { Predicate::greater("mm", 24) && Predicate::lessOrEqual("mm", 75), { 50, 75 }, "range" },
        { Predicate::in("mm", { 16, 100, 300 }), { 16, 100 }, "in a list" },
        { Predicate::in("mm", {}), {}, "empty list matches nothing" },
        { !Predicate::equal("checked", true), { 0, 24, 75 }, "negation" },
        { Predicate::equal("uuid", store::Value {}), { 16, 24, 50, 75, 100 }, "null equals only null" },
        { Predicate::notEqual("uuid", "unset-series"), { 16, 24, 50, 75, 100 }, "not equal holds for null" },
        { Predicate::less("uuid", "zzz"), { 0 }, "ordering never holds for null" },
        { Predicate::any({}), {}, "empty any" },
        { Predicate::all({}), { 0, 16, 24, 50, 75, 100 }, "empty all" },
    };
    // The argument is just a label for failure messages; the state of the context decides which
    // evaluation is used.
    auto run = [&](const char* path) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.why) + " (" + path + ")");
            auto fetched
                = m_context->fetch(FetchRequest::of("Lens").where(c.predicate).sortedBy({ SortDescriptor::by("mm") }));
            // An assertion that fails inside the lambda leaves the lambda and not the test, so a
            // failure in the first run does not stop the second.
            ASSERT_FALSE(fetched.isError()) << fetched.error().message;
            std::vector<int> millimetres;
            for (const auto& object : fetched.value())
                millimetres.push_back(static_cast<int>(object->real("mm")));
            EXPECT_EQ(millimetres, c.millimetres);
        }
    };
    run("store");
    // Any pending change to the entity sends the same fetches through the in-memory evaluation.
    auto all = m_context->fetch(FetchRequest::of("Lens")).value();
    // None of the predicates looks at squeeze, so this makes every lens pending without changing
    // any expected result. It must not be saved before the second run, or the fetches would go
    // back to SQL.
    for (auto& lens : all)
        lens->setValue("squeeze", 2.0);
    run("memory");
}

TEST_F(ContextTest, UnknownNamesAreErrorsNotCrashes)
{
    auto lens = test::addLens(*m_context, "A", 25);
    // A misspelt name must come back as an error and not as an empty result, which would look like
    // a valid answer.
    EXPECT_EQ(m_context->fetch(FetchRequest::of("Lens").where(Predicate::equal("colour", "red"))).error().code,
        pf::ErrorCode::invalidArgument);
    EXPECT_TRUE(m_context->fetch(FetchRequest::of("Lens").sortedBy({ SortDescriptor::by("weight") })).isError());
    EXPECT_TRUE(m_context->fetch(FetchRequest::of("Camera")).isError());
    EXPECT_TRUE(m_context->count(FetchRequest::of("Lens").where(Predicate::equal("colour", 1))).isError());
    EXPECT_TRUE(m_context->distinctValues("Lens", "colour", {}, {}).isError());
    EXPECT_TRUE(m_context->insertObject("Camera").isError());
    EXPECT_TRUE(lens->setValueForKey("colour", "red").isError());
    // The attribute exists here, but a text does not fit a number. The predicate below makes the
    // opposite mismatch, a number against a text attribute.
    EXPECT_TRUE(lens->setValueForKey("mm", "fifty").isError());
    EXPECT_TRUE(m_context->fetch(FetchRequest::of("Lens").where(Predicate::equal("series", 3))).isError());
}

// A value that occurs in several rows is listed once, placed by the smallest sort key among its
// rows. By mm, b-series has 50 and 20 and counts as 20, so it falls between C-series at 10 and
// A-series at 85.
TEST_F(ContextTest, DistinctValuesFollowTheSmallestSortKey)
{
    struct Row {
        const char* series;
        double mm;
    };
    for (auto row : { Row { "b-series", 50 }, Row { "A-series", 85 }, Row { "b-series", 20 }, Row { "C-series", 10 } })
        test::addLens(*m_context, row.series, row.mm);
    ASSERT_FALSE(m_context->save().isError());
    auto texts = [](const std::vector<store::Value>& values) {
        std::vector<std::string> result;
        for (const auto& value : values)
            result.push_back(value.asText());
        return result;
    };
    auto bySeries = m_context->distinctValues("Lens", "series", {}, "series").value();
    // Text keys are ordered without regard to case here; a plain byte order would put C-series
    // before b-series.
    EXPECT_EQ(texts(bySeries), (std::vector<std::string> { "A-series", "b-series", "C-series" }));
    auto byMillimetres = m_context->distinctValues("Lens", "series", {}, "mm").value();
    EXPECT_EQ(texts(byMillimetres), (std::vector<std::string> { "C-series", "b-series", "A-series" }));
    // The filter runs before the smallest key is taken. With lengths above 30, C-series drops out
    // and b-series is left with 50, which still comes before 85.
    auto filtered = m_context->distinctValues("Lens", "series", Predicate::greater("mm", 30), "mm").value();
    EXPECT_EQ(texts(filtered), (std::vector<std::string> { "b-series", "A-series" }));

    test::addLens(*m_context, "D-series", 1); // Unsaved, and still seen.
    EXPECT_EQ(texts(m_context->distinctValues("Lens", "series", {}, "mm").value()),
        (std::vector<std::string> { "D-series", "C-series", "b-series", "A-series" }));
}

TEST_F(ContextTest, CaseInsensitiveSortFoldsLetters)
{
    for (const char* name : { "beta", "Alpha", "alpha2", "Gamma" })
        test::addLens(*m_context, name, 1);
    ASSERT_FALSE(m_context->save().isError());
    auto names = [&](SortDescriptor sort) {
        std::vector<std::string> result;
        auto lenses = m_context->fetch(FetchRequest::of("Lens").sortedBy({ sort })).value();
        for (const auto& lens : lenses)
            result.push_back(lens->string("series"));
        return result;
    };
    // Folded, "alpha" is a prefix of "alpha2" and so comes first. The exact sort below goes by
    // character codes, where capitals precede small letters, and Gamma moves ahead of alpha2.
    EXPECT_EQ(names(SortDescriptor::caseInsensitiveBy("series")),
        (std::vector<std::string> { "Alpha", "alpha2", "beta", "Gamma" }));
    EXPECT_EQ(names(SortDescriptor::by("series")), (std::vector<std::string> { "Alpha", "Gamma", "alpha2", "beta" }));
}

TEST_F(ContextTest, RelationshipsKeepInversesAndSurviveAReopen)
{
    auto maker = m_context->insertObject("Maker").value();
    maker->setValue("name", "Zeiss-like");
    auto wide = test::addLens(*m_context, "Primes", 25);
    auto normal = test::addLens(*m_context, "Primes", 50);
    // The links are made from different sides on purpose: one lens is given its maker, while the
    // other is added to the maker's list. Either way the opposite side must follow at once, before
    // any save.
    wide->setRelatedObject("maker", maker);
    maker->addRelatedObject("lenses", normal);
    auto tag = m_context->insertObject("Tag").value();
    tag->setValue("label", "favourite");
    tag->addRelatedObject("lenses", wide);
    EXPECT_EQ(normal->relatedObject("maker"), maker);
    EXPECT_EQ(maker->relatedObjects("lenses").size(), 2u);
    EXPECT_EQ(wide->relatedObjects("tags"), (std::vector<std::shared_ptr<store::Object>> { tag }));
    // Unsaved objects can be fetched through a relationship.
    EXPECT_EQ(m_context->count(FetchRequest::of("Lens").where(Predicate::relatedTo("maker", maker))).value(), 2u);
    ASSERT_FALSE(m_context->save().isError());
    EXPECT_EQ(m_context->count(FetchRequest::of("Lens").where(Predicate::relatedTo("maker", maker))).value(), 2u);

    auto reopened = test::openLensStore(path());
    auto context = reopened->viewContext();
    auto makers = context->fetch(FetchRequest::of("Maker")).value();
    ASSERT_EQ(makers.size(), 1u);
    auto lenses = makers.front()->relatedObjects("lenses");
    ASSERT_EQ(lenses.size(), 2u);
    // Walking from maker to lens and back must end at the very same object, not at an equal copy.
    EXPECT_EQ(lenses.front()->relatedObject("maker"), makers.front());
    auto tags = context->fetch(FetchRequest::of("Tag")).value();
    ASSERT_EQ(tags.front()->relatedObjects("lenses").size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(tags.front()->relatedObjects("lenses").front()->real("mm")), 25.0f);

    // Moving a lens to another maker updates both sides; removing a tag cuts the join row.
    auto other = context->insertObject("Maker").value();
    other->setValue("name", "Other");
    // The lens leaves the old maker's list without being removed from it by hand, so that list
    // falls from two to one.
    lenses.front()->setRelatedObject("maker", other);
    EXPECT_EQ(makers.front()->relatedObjects("lenses").size(), 1u);
    tags.front()->removeRelatedObject("lenses", tags.front()->relatedObjects("lenses").front());
    ASSERT_FALSE(context->save().isError());
    // The container is a temporary that goes at the end of the statement, so the context has to
    // stay usable after its caller lets go of the container.
    auto third = test::openLensStore(path())->viewContext();
    auto otherMaker = third->fetch(FetchRequest::of("Maker").where(Predicate::equal("name", "Other"))).value();
    ASSERT_EQ(otherMaker.size(), 1u);
    EXPECT_EQ(otherMaker.front()->relatedObjects("lenses").size(), 1u);
    EXPECT_TRUE(third->fetch(FetchRequest::of("Tag")).value().front()->relatedObjects("lenses").empty());
}

TEST_F(ContextTest, RelationshipsHandOutTheSameLiveObjectsAsFetches)
{
    auto maker = m_context->insertObject("Maker").value();
    maker->addRelatedObject("lenses", test::addLens(*m_context, "Primes", 25));
    ASSERT_FALSE(m_context->save().isError());
    auto reopened = test::openLensStore(path());
    auto context = reopened->viewContext();
    auto lens = context->fetch(FetchRequest::of("Lens")).value().front();
    auto fetchedMaker = context->fetch(FetchRequest::of("Maker")).value().front();
    // The comparison is by pointer. An object reached through a relationship and one reached by a
    // fetch must be the same instance, or a change made to one would not show in the other.
    EXPECT_EQ(lens->relatedObject("maker"), fetchedMaker);
    EXPECT_EQ(fetchedMaker->relatedObjects("lenses").front(), lens);
    // The name is known, but series is an attribute and not a relationship, so the predicate is
    // refused.
    EXPECT_TRUE(context->fetch(FetchRequest::of("Lens").where(Predicate::relatedTo("series", fetchedMaker))).isError());
    // A null target asks for lenses without a maker. The single lens has one, so the count is
    // zero.
    EXPECT_EQ(context->count(FetchRequest::of("Lens").where(Predicate::relatedTo("maker", nullptr))).value(), 0u);
}

TEST_F(ContextTest, ObjectsAreFoundAgainByTheirUri)
{
    auto lens = test::addLens(*m_context, "Primes", 25);
    auto temporary = lens->uriRepresentation();
    // Before the first save an object has a provisional URI, which does not lead back to it. The
    // save replaces it, so a URI meant to be kept has to be read after saving.
    EXPECT_EQ(m_context->existingObject(temporary), nullptr);
    ASSERT_FALSE(m_context->save().isError());
    auto uri = lens->uriRepresentation();
    EXPECT_NE(uri, temporary);
    EXPECT_EQ(m_context->existingObject(uri), lens);
    auto reopened = test::openLensStore(path())->viewContext();
    auto found = reopened->existingObject(uri);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->string("series"), "Primes");
    // In order: an empty text, another store's name, a stray character after the row number, an
    // unknown entity, a row that does not exist and a missing number. Each gives a null pointer
    // and not an error, so callers need one check.
    for (const char* bad : { "", "orvane-store://Other/Lens/p1", "orvane-store://TestLenses/Lens/p1x",
             "orvane-store://TestLenses/Camera/p1", "orvane-store://TestLenses/Lens/p99",
             "orvane-store://TestLenses/Lens/" }) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(reopened->existingObject(bad), nullptr);
    }
}

TEST_F(ContextTest, DeleteRulesNullifyAndCascade)
{
    auto maker = m_context->insertObject("Maker").value();
    auto lens = test::addLens(*m_context, "Primes", 25);
    auto kept = test::addLens(*m_context, "Other", 50);
    lens->setRelatedObject("maker", maker);
    auto tag = m_context->insertObject("Tag").value();
    tag->addRelatedObject("lenses", kept);
    ASSERT_FALSE(m_context->save().isError());

    m_context->deleteObject(tag); // Nullify: the lens stays, without the tag.
    EXPECT_TRUE(kept->relatedObjects("tags").empty());
    m_context->deleteObject(maker); // Cascade: the maker's lens goes too.
    // Both delete rules take effect in memory as soon as deleteObject is called. The save
    // afterwards carries them to the file, where just the lens named "Other" remains.
    EXPECT_TRUE(lens->isDeleted());
    ASSERT_FALSE(m_context->save().isError());
    auto reopened = test::openLensStore(path())->viewContext();
    EXPECT_EQ(reopened->count(FetchRequest::of("Lens")).value(), 1u);
    EXPECT_EQ(reopened->count(FetchRequest::of("Maker")).value(), 0u);
}

TEST_F(ContextTest, RequiredAttributeWithoutValueFailsTheSaveAndWritesNothing)
{
    auto maker = m_context->insertObject("Maker").value();
    maker->setValue("name", store::Value {});
    auto saved = m_context->save();
    ASSERT_TRUE(saved.isError());
    EXPECT_EQ(saved.error().code, pf::ErrorCode::invalidArgument);
    // The failed save keeps the maker pending, so a caller can supply the name and save again. The
    // file is read through a separate container, because this context would count its own unsaved
    // maker.
    EXPECT_TRUE(m_context->hasChanges());
    EXPECT_EQ(test::openLensStore(path())->viewContext()->count(FetchRequest::of("Maker")).value(), 0u);
}

TEST_F(ContextTest, AFullDiskLeavesTheFileIntactAndKeepsTheChanges)
{
    test::addLens(*m_context, "Saved", 35);
    ASSERT_FALSE(m_context->save().isError());
    m_container->limitFileSizeForTesting(64 * 1024);
    std::vector<std::shared_ptr<store::Object>> pending;
    // Forty blobs of 8 KiB make 320 KiB, far beyond the 64 KiB limit, so the save has to run out
    // of room before it can finish.
    for (int i = 0; i < 40; ++i) {
        auto lens = test::addLens(*m_context, "Big", i);
        lens->setValue("blob", store::Bytes(8 * 1024, static_cast<std::uint8_t>(i)));
        pending.push_back(lens);
    }
    auto saved = m_context->save();
    ASSERT_TRUE(saved.isError());
    EXPECT_EQ(saved.error().code, pf::ErrorCode::diskFull);
    EXPECT_TRUE(m_context->hasChanges());
    EXPECT_TRUE(pending.front()->isInserted());
    // A row id of 0 marks an object that has no row. Any id handed out during the failed save must
    // be taken back, or the next save would treat the lens as already stored.
    EXPECT_EQ(pending.front()->rowId(), 0);
    // The context counts the saved lens and the 40 pending ones, while the file still holds one. A
    // partly written save would show up as a number between them.
    EXPECT_EQ(m_context->count(FetchRequest::of("Lens")).value(), 41u);
    EXPECT_EQ(test::openLensStore(path())->viewContext()->count(FetchRequest::of("Lens")).value(), 1u);

    m_container->limitFileSizeForTesting(1 << 30);
    // With the limit raised to 1 GiB the same pending objects are saved by simply trying again;
    // nothing has to be inserted anew.
    ASSERT_FALSE(m_context->save().isError());
    EXPECT_EQ(test::openLensStore(path())->viewContext()->count(FetchRequest::of("Lens")).value(), 41u);
}

TEST_F(ContextTest, ReadOnlyStoreRefusesTheSaveAndKeepsTheFile)
{
    test::addLens(*m_context, "Saved", 35);
    ASSERT_FALSE(m_context->save().isError());
    auto readOnly = test::openLensStore(path(), { store::OpenMode::readOnly });
    ASSERT_TRUE(readOnly);
    auto context = readOnly->viewContext();
    EXPECT_TRUE(context->isReadOnly());
    // Inserting and changing objects is allowed in a read-only context; the refusal comes at the
    // save.
    test::addLens(*context, "New", 50);
    context->fetch(FetchRequest::of("Lens")).value().front()->setValue("mm", 40.0);
    auto saved = context->save();
    ASSERT_TRUE(saved.isError());
    EXPECT_EQ(saved.error().code, pf::ErrorCode::readOnly);
    // The changes stay pending after the refusal, so the context and the file now differ. That is
    // why the stored length of 35 is checked through a fresh container.
    EXPECT_TRUE(context->hasChanges());
    auto fresh = test::openLensStore(path())->viewContext()->fetch(FetchRequest::of("Lens")).value();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(fresh.front()->real("mm")), 35.0f);
}

TEST_F(ContextTest, RollbackRestoresStoredValuesOnTheSameObjects)
{
    auto lens = test::addLens(*m_context, "Saved", 35);
    ASSERT_FALSE(m_context->save().isError());
    lens->setValue("mm", 99.0);
    auto fresh = test::addLens(*m_context, "New", 50);
    m_context->rollback();
    EXPECT_FALSE(m_context->hasChanges());
    // The value goes back from 99 to the saved 35 on the object the test already holds, so nothing
    // that points at it needs to fetch again.
    EXPECT_FLOAT_EQ(static_cast<float>(lens->real("mm")), 35.0f);
    // The unsaved lens has no stored state to return to, so it is detached from the context
    // instead.
    EXPECT_EQ(fresh->context(), nullptr);
    // The vectors compare pointers, which proves both that the new lens is gone and that the saved
    // one is still the same instance.
    EXPECT_EQ(
        m_context->fetch(FetchRequest::of("Lens")).value(), (std::vector<std::shared_ptr<store::Object>> { lens }));
}

}
