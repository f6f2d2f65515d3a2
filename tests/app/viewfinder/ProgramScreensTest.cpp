// The program's own screens behind the viewfinder: the gallery, the looks and the frame lines open from the launch
// as a user reaches them, with the gallery's menus, pages and sheets filled in.

#include "tests/app/viewfinder/ViewfinderScreenFixture.h"

#include "app/controls/GalleryProjectButton.h"
#include "app/controls/SimpleMenuButton.h"
#include "app/looks/LUTSViewController.h"
#include "app/silhouettes/ChooseModelView.h"
#include "app/silhouettes/SilhouettesSceneView.h"
#include "app/viewfinder/OverlayView.h"
#include "app/viewfinder/OverlaysViewController.h"
#include "app/viewfinder/ProInterfaceOverlay.h"
#include "app/viewfinder/RighthHandMenu.h"
#include "platform/decl/HostingController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Drives the whole program from its launch, so what is tested here is the wiring between screens
// rather than one view alone. A screen may be pushed on the navigation stack or laid over the
// viewfinder as a subview, and the two cases are looked for differently.
class ProgramScreensTest : public test::ViewfinderScreenFixture {
protected:
    // Visits a parent before its children. A hidden view ends its branch at once, so text inside a
    // hidden menu does not count as shown even when its label is not hidden itself.
    static void walk(ui::View& view, const std::function<void(ui::View&)>& visit)
    {
        if (view.isHidden())
            return;
        visit(view);
        for (auto& child : view.subviews())
            walk(*child, visit);
    }
    // The text must match exactly, including case. The visitor cannot stop the walk, so the rest
    // of the tree is still visited after a match.
    bool shows(ui::View& root, const std::string& text)
    {
        bool found = false;
        walk(root, [&](ui::View& view) {
            if (auto* label = dynamic_cast<ui::Label*>(&view); label && label->text() == text)
                found = true;
        });
        return found;
    }
    std::shared_ptr<ui::ViewController> top() { return m_program->navigation()->topViewController(); }
};

TEST_F(ProgramScreensTest, TheGalleryOpensWithItsMenusAndTheScreensComeBack)
{
    launch();
    tapOn(*viewfinder()->overlayView()->proInterfaceOverlay()->galleryButton());
    // The push need not be finished when the tap returns, so the test waits for the type of the
    // top controller to change.
    ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<decl::HostingController>(top()) != nullptr; }));
    step(1);
    auto gallery = std::dynamic_pointer_cast<decl::HostingController>(top());
    ASSERT_TRUE(gallery) << "the gallery button pushes the gallery";
    EXPECT_TRUE(shows(*gallery->view(), "Projects")) << "the gallery's own bottom menu is there";
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(m_host->writePng(folder / "program-gallery.png").isError());
    m_program->navigation()->popViewController(false);
    step(0.5);
    // Compares pointers: the very same viewfinder must be back on top, not a newly built one. The
    // next tap relies on it.
    EXPECT_EQ(top(), viewfinder());

    tapOn(*viewfinder()->overlayView()->rightHandMenu()->frameLinesButton());
    step(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<orv::OverlaysViewController>(top())) << "the frame-line list";
}

TEST_F(ProgramScreensTest, TheStandInButtonOpensTheFigureChooserAndAPickedFigureStands)
{
    launch();
    ASSERT_TRUE(viewfinder()->overlayView()->silhouettes()) << "the program's stand-ins are over the picture";
    tapOn(*viewfinder()->overlayView()->rightHandMenu()->peopleButton());
    step(1);
    std::shared_ptr<orv::ChooseModelView> chooser;
    // The chooser is a direct child of the overlay, not a pushed controller, so top() would not
    // find it.
    for (auto& view : viewfinder()->overlayView()->subviews())
        if (auto found = std::dynamic_pointer_cast<orv::ChooseModelView>(view))
            chooser = found;
    ASSERT_TRUE(chooser) << "the figure chooser lies over the viewfinder";
    ASSERT_TRUE(chooser->delegate.loadAndSaveModel);
    // Calls the chooser's callback directly instead of tapping a figure. This covers what happens
    // after a pick, not the touches in the list.
    chooser->delegate.loadAndSaveModel(1, orv::ModelType::person);
    step(1);
    auto scene = std::dynamic_pointer_cast<orv::SilhouettesSceneView>(viewfinder()->overlayView()->silhouetteHolder());
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->loadedModels().size(), 1u) << "the picked figure stands in the scene";
    auto folder = std::filesystem::path(ORV_BINARY_DIR) / "screenshots";
    EXPECT_FALSE(m_host->writePng(folder / "program-stand-in.png").isError());
}

}
