#pragma once
// A headless window on a manual run loop, showing a declarative tree in a hosting view.

#include "platform/decl/AnyView.h"
#include "platform/decl/Element.h"
#include "platform/decl/HostingView.h"
#include "platform/decl/Updates.h"

#include "platform/host/HeadlessHost.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Window.h"

#include "tests/support/ManualRunLoop.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {

struct DeclFixture : ::testing::Test {
    ManualRunLoop loop;
    std::unique_ptr<host::HeadlessHost> host;
    std::shared_ptr<decl::HostingView> hosting;

    void SetUp() override
    {
        ui::AnimationEngine::shared().reset(0);
        host = std::make_unique<host::HeadlessHost>(host::HostScreen::tablet());
    }
    void TearDown() override
    {
        host.reset();
        hosting.reset();
    }

    /// Shows the description in a hosting view filling a window of `size` points and lays it out.
    void show(const decl::AnyView& view, gfx::Size size = { 400, 300 })
    {
        hosting = decl::HostingView::create(view);
        hosting->setFrame(gfx::Rect({ 0, 0 }, size));
        auto root = ui::View::create(gfx::Rect({ 0, 0 }, host->profile().screenSize));
        root->addSubview(hosting);
        host->setRootView(root);
        host->window()->layoutPass();
    }
    /// One turn of the run loop, then a frame: updates run, the window lays out.
    void turn()
    {
        loop.runUntilIdle();
        host->advance(1.0 / 60);
        host->window()->layoutPass();
    }
    decl::Element& root() { return *hosting->rootElement(); }
    /// The element reached by child indices from the root.
    decl::Element& at(std::initializer_list<size_t> path)
    {
        decl::Element* element = hosting->rootElement().get();
        for (size_t i : path)
            element = element->children().at(i).get();
        return *element;
    }
    /// The frame of an element's ui view in the hosting view's space.
    gfx::Rect frameOf(decl::Element& element)
    {
        auto& view = *element.uiView();
        return view.convertRectTo(view.bounds(), hosting.get());
    }
};

}
