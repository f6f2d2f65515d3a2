/*
 * Ties the keyboard focus of two text fields to boolean view states and checks both directions:
 * setting a state moves the focus, and tapping or pressing Return writes the states back. The
 * form's body hands its states out through shared pointers, so a test can set them from outside
 * the view. Changes to a state reach the fields in the next turn of the run loop, so the checks on
 * focus come after turn().
 */
#include "platform/decl/Focus.h"
#include "platform/decl/Context.h"
#include "platform/decl/Controls.h"
#include "platform/decl/Stack.h"

#include "tests/platform/decl/DeclFixture.h"

#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

namespace {

using decl::AnyView;
using decl::Context;

/// Two fields, each with its own focus state, or both sharing the first one; the states are reachable from the test.
struct Form {
    bool shared = false;
    bool focusOnAppear = false;
    // Empty until the body has run. The optional sits behind a shared pointer so that the const
    // body can fill it and the test's Form sees the same one as the copy being shown.
    std::shared_ptr<std::optional<decl::State<bool>>> first = std::make_shared<std::optional<decl::State<bool>>>();
    std::shared_ptr<std::optional<decl::State<bool>>> second = std::make_shared<std::optional<decl::State<bool>>>();
    std::shared_ptr<int> submitted = std::make_shared<int>(0);
    AnyView body(Context& context) const
    {
        auto a = context.state(false);
        auto b = context.state(false);
        *first = a;
        *second = b;
        auto name = context.state(std::string());
        auto place = context.state(std::string());
        auto submitted = this->submitted;
        // In shared mode both fields are bound to the first state; the second is still made and
        // handed out, but no field uses it.
        AnyView view = decl::VStack({
            decl::TextField("Name", name.binding()).focused(a.binding()),
            decl::TextField("Place", place.binding()).focused(shared ? a.binding() : b.binding()),
        });
        // Label and action are set on the stack rather than on a field, so they reach the fields
        // through their container.
        view = view.submitLabel(decl::SubmitLabel::done).onSubmit([submitted] { ++*submitted; });
        if (focusOnAppear)
            view = view.onAppear([a] { a.set(true); });
        return view;
    }
};

struct FocusTest : test::DeclFixture {
    // Walks the live view tree depth first, so index 0 is the Name field and index 1 the Place
    // field.
    std::vector<std::shared_ptr<ui::TextField>> fields()
    {
        std::vector<std::shared_ptr<ui::TextField>> found;
        std::function<void(const std::shared_ptr<ui::View>&)> walk = [&](const std::shared_ptr<ui::View>& view) {
            if (auto field = std::dynamic_pointer_cast<ui::TextField>(view))
                found.push_back(field);
            for (const auto& child : view->subviews())
                walk(child);
        };
        walk(hosting);
        return found;
    }
    // Gives null for an index past the end, which lets a test check for the field before using it.
    // The tree is searched anew on each call.
    std::shared_ptr<ui::TextField> field(size_t index)
    {
        auto all = fields();
        return index < all.size() ? all[index] : nullptr;
    }
    gfx::Rect frameOfField(size_t index)
    {
        auto view = field(index);
        return view ? view->convertRectTo(view->bounds(), hosting.get()) : gfx::Rect {};
    }
};

TEST_F(FocusTest, SettingTheStateFocusesItsFieldAndEditingWritesItBack)
{
    Form form;
    show(form);
    ASSERT_NE(field(0), nullptr);
    EXPECT_FALSE(field(0)->isFirstResponder());
    EXPECT_EQ(field(0)->returnKeyType(), ui::ReturnKeyType::done) << "the submit label reaches the field";

    (*form.first)->set(true);
    turn();
    EXPECT_TRUE(field(0)->isFirstResponder()) << "true focuses the field";

    // Tapping the other field moves the focus: the first state turns false, the second true.
    gfx::Rect other = frameOfField(1);
    host->tap({ other.midX(), other.midY() });
    turn();
    EXPECT_TRUE(field(1)->isFirstResponder());
    EXPECT_FALSE((*form.first)->get());
    EXPECT_TRUE((*form.second)->get());

    // Setting a state from code moves the focus too.
    (*form.first)->set(true);
    turn();
    EXPECT_TRUE(field(0)->isFirstResponder());
    EXPECT_FALSE((*form.second)->get());

    (*form.first)->set(false);
    turn();
    EXPECT_FALSE(field(0)->isFirstResponder()) << "false ends the editing";
}

TEST_F(FocusTest, ReturnSubmitsEndsTheEditingAndClearsTheState)
{
    Form form;
    form.focusOnAppear = true;
    show(form);
    // The state is set when the view appears and the focus follows from that change, so the test
    // allows two turns before it looks.
    turn();
    turn();
    ASSERT_NE(field(0), nullptr);
    ASSERT_TRUE(field(0)->isFirstResponder()) << "a field focused when it appears takes the keyboard";
    host->window()->keyInput("Return");
    turn();
    EXPECT_EQ(*form.submitted, 1);
    EXPECT_FALSE(field(0)->isFirstResponder());
    EXPECT_FALSE((*form.first)->get());
}

TEST_F(FocusTest, FieldsSharingAStateKeepTheOneTheUserChose)
{
    Form form;
    form.shared = true;
    show(form);
    gfx::Rect second = frameOfField(1);
    host->tap({ second.midX(), second.midY() });
    turn();
    // A second turn gives a late update the chance to move the focus. Both fields now see a true
    // state, and the first must not claim the focus because of it.
    turn();
    EXPECT_TRUE(field(1)->isFirstResponder()) << "the other field of the same state does not take the focus away";
    EXPECT_TRUE((*form.first)->get());
    gfx::Rect first = frameOfField(0);
    host->tap({ first.midX(), first.midY() });
    turn();
    EXPECT_TRUE(field(0)->isFirstResponder());
    EXPECT_TRUE((*form.first)->get()) << "moving between fields of one state keeps it true";
}

}
