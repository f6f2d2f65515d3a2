/*
 * Pushes and pops destinations on a navigation stack and reads the visible label texts to see
 * which views and bar are showing. Gallery presents Settings through a boolean state binding;
 * going back by the bar or by the dismiss action must set that state false again. OpenedAtOnce
 * covers a destination that is already shown during the first build.
 */
#include "platform/decl/NavigationStack.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/EnvironmentKeys.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

#include "tests/platform/decl/DeclFixture.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using decl::AnyView;
using decl::Context;

struct Settings {
    AnyView body(Context& context) const
    {
        // Taken from the environment while the body runs and captured by value, so the button can
        // still call it after the body has returned.
        auto dismiss = context.environment<decl::DismissKey>();
        return decl::Button(decl::Text("Done").frame(100, 40), [dismiss] { dismiss(); }).navigationTitle("Settings");
    }
};

// Copies its state into *shown on each body run, so the test sees a change of the binding only
// once the view has updated.
struct Gallery {
    bool* shown;
    AnyView body(Context& context) const
    {
        auto showSettings = context.state(false);
        *shown = *showSettings;
        return decl::Button(decl::Text("Open").frame(100, 40), [showSettings] { showSettings.set(true); })
            .navigationBarHidden(true)
            .navigationDestination(showSettings.binding(), [] { return AnyView(Settings {}); });
    }
};

struct NavigationStackTest : test::DeclFixture {
    /// A tap, then the turns and time a push or a pop takes to settle.
    void tapAndSettle(gfx::Point point)
    {
        host->tap(point);
        turn();
        turn();
        host->advance(1);
        turn();
    }
};

/// The labels shown now, front to back, with their window frames.
std::vector<std::string> visibleTexts(ui::View& view)
{
    // Lists a view's own text before its subviews', in subview order. A hidden or fully
    // transparent view leaves out its whole subtree.
    std::vector<std::string> texts;
    if (view.isHidden() || view.alpha() == 0)
        return texts;
    if (auto* label = dynamic_cast<ui::Label*>(&view); label && !label->text().empty())
        texts.push_back(label->text());
    for (auto& sub : view.subviews()) {
        for (auto& t : visibleTexts(*sub))
            texts.push_back(t);
    }
    return texts;
}

TEST_F(NavigationStackTest, DestinationsPushAndGoBack)
{
    bool shown = false;
    show(decl::NavigationStack(Gallery { &shown }), { 400, 300 });
    auto texts = visibleTexts(*hosting);
    EXPECT_EQ(texts, (std::vector<std::string> { "Open" })) << "the root hides the bar";

    // The middle of the 400 by 300 host: with the bar hidden, the root's button is centred there.
    tapAndSettle({ 200, 150 });
    EXPECT_TRUE(shown);
    texts = visibleTexts(*hosting);
    // The covered root stays in the tree and is not hidden, so "Open" is still listed.
    EXPECT_EQ(texts, (std::vector<std::string> { "Open", "Done", "\u2039 Back", "Settings" }))
        << "the pushed view covers the root under a bar with its title and a back button";
    std::filesystem::path out = std::filesystem::path(ORV_BINARY_DIR) / "screenshots" / "decl-navigation.png";
    std::filesystem::create_directories(out.parent_path());
    // Only checks that the picture can be written; its content is not compared.
    EXPECT_FALSE(host->writePng(out).isError());

    // Back: the bar's button pops the view and sets the binding false.
    tapAndSettle({ 30, 22 });
    EXPECT_FALSE(shown);
    EXPECT_EQ(visibleTexts(*hosting), (std::vector<std::string> { "Open" }));

    // Again, leaving through the pushed view's dismiss action.
    tapAndSettle({ 200, 150 });
    EXPECT_TRUE(shown);
    // The pushed view lies below a bar 44 points high, so its button is centred at y = 44 + 256 /
    // 2 = 172, not at 150.
    tapAndSettle({ 200, 44 + (300 - 44) / 2.0 });
    EXPECT_FALSE(shown);
    EXPECT_EQ(visibleTexts(*hosting), (std::vector<std::string> { "Open" }));
}

// A root whose destination is already shown when the stack is first built.
struct OpenedAtOnce {
    AnyView body(Context& context) const
    {
        // Starting at true makes the destination part of the very first build, with no tap and no
        // later state change to push it.
        auto shown = context.state(true);
        return decl::Text("Root").navigationDestination(shown.binding(), [] { return AnyView(Settings {}); });
    }
};

TEST_F(NavigationStackTest, ADestinationPushedWhileTheStackIsBuiltShowsItsBar)
{
    show(decl::NavigationStack(OpenedAtOnce {}), { 400, 300 });
    turn();
    host->advance(1);
    turn();
    auto texts = visibleTexts(*hosting);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Settings"), texts.end()) << "the pushed view's bar has its level";
}

}
