/*
 * Mounts the project and scene button on a test screen and looks its labels up by text, to pin
 * down what it reads out under the different gallery listings. The fixture builds the project and
 * its folders first and the settings after them. Tests then change a folder or the listing, follow
 * folder changes with settings->updateCurrentFolders(), and show the button. The last test
 * compares label frames in window coordinates instead of looking for text.
 */
#include "app/galleryscreens/ProjectSceneButton.h"
#include "app/galleryscreens/SceneDescriptionButton.h"

#include "app/gallerydata/GalleryHandler.h"

#include "platform/decl/Stack.h"

#include "tests/app/galleryscreens/BrowserFixture.h"

#include <gtest/gtest.h>

namespace {

using orv::GalleryDataType;

class ProjectSceneButtonTest : public test::BrowserFixture {
protected:
    void SetUp() override
    {
        BrowserFixture::SetUp();
        auto project = handler->currentProject();
        project->setTitle("Pilot");
        scene = handler->currentFolder();
        scene->setSceneNumber(3);
        // Making "Props" leaves scene 3 as the current folder. The test of the way back relies on
        // this: it expects "Sc. 3" after CANCEL without having chosen a folder.
        props = project->returnNewScene(std::optional<std::string>("Props"));
        makeSettings();
        settings->updateProjectsList();
    }
    void showButtons() { show(decl::VStack({ orv::ProjectSceneButton {}, orv::SceneDescriptionButton {} })); }

    std::shared_ptr<orv::SceneFolder> scene;
    std::shared_ptr<orv::SceneFolder> props;
};

}

TEST_F(ProjectSceneButtonTest, FolderListingsNameTheProjectAndTheFolder)
{
    struct Case {
        GalleryDataType listing;
        bool custom;
        std::vector<const char*> shown;
        std::vector<const char*> absent;
        const char* why;
    };
    const Case cases[] = {
        { GalleryDataType::sort, false, { "Pilot", "Sc. 3", "Add Slug" }, { "SHOWING ALL ASSETS IN:" },
            "a scene without a slug line" },
        { GalleryDataType::date, false, { "Pilot", "Sc. 3" }, { "CANCEL" }, "date order shows the same" },
        { GalleryDataType::sort, true, { "Pilot", "Props" }, { "Add Slug" }, "a custom folder has no slug line" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The handler's choice comes first, then settings picks it up, and the button is mounted
        // last, so the labels belong to this case and not to the one before.
        handler->setAsCurrent(c.custom ? props : scene);
        settings->updateCurrentFolders();
        settings->galleryDataType = c.listing;
        show(orv::ProjectSceneButton {});
        for (const char* text : c.shown)
            EXPECT_NE(label(text), nullptr) << text;
        for (const char* text : c.absent)
            EXPECT_EQ(label(text), nullptr) << text;
    }
}

TEST_F(ProjectSceneButtonTest, ListingsAcrossFoldersOfferTheWayBack)
{
    struct Case {
        GalleryDataType listing;
        const char* name;
    };
    for (const Case& c : { Case { GalleryDataType::all, "ALL PROJECTS" }, Case { GalleryDataType::archived, "ARCHIVE" },
             Case { GalleryDataType::project, "Pilot" } }) {
        SCOPED_TRACE(c.name);
        settings->galleryDataType = c.listing;
        showButtons();
        EXPECT_NE(label("SHOWING ALL ASSETS IN:"), nullptr);
        EXPECT_NE(label(c.name), nullptr);
    }
    // The loop ended on the project listing, so that is the one CANCEL has to leave. Both flags
    // are raised here because finding them false afterwards would otherwise prove nothing about
    // the tap.
    settings->showFolders = true;
    settings->showAllProjects = true;
    tapLabel("CANCEL");
    EXPECT_EQ(settings->galleryDataType.get(), GalleryDataType::sort);
    EXPECT_FALSE(settings->showFolders.get());
    EXPECT_FALSE(settings->showAllProjects.get());
    EXPECT_NE(label("Sc. 3"), nullptr) << "back to the folder read-out";
}

TEST_F(ProjectSceneButtonTest, ASlugLineShowsBesideTheScene)
{
    scene->setSceneAlphaNumeric("B");
    scene->setSceneNumber(12);
    scene->setLocation("Kitchen");
    scene->setIntExt(orv::SceneFolder::InteriorExterior::interior);
    scene->setTod(orv::SceneFolder::TimeOfDay::day);
    settings->updateCurrentFolders();
    showButtons();
    // The number 12 set above replaces the fixture's 3, and the letter "B" follows it without a
    // space.
    EXPECT_NE(label("Sc. 12B"), nullptr);
    EXPECT_EQ(labels("INT. KITCHEN - DAY").size(), 2u) << "the read-out and the description capsule";
}

TEST_F(ProjectSceneButtonTest, ALongSlugStaysOnOneLineAndTheProjectClearOfTheTopEdge)
{
    scene->setIntExt(orv::SceneFolder::InteriorExterior::exterior);
    scene->setLocation(std::string("The old lighthouse on the northern cliffs above the harbour"));
    scene->setTod(orv::SceneFolder::TimeOfDay::sunset);
    handler->setAsCurrent(scene);
    settings->updateCurrentFolders();
    settings->galleryDataType = GalleryDataType::sort;
    for (auto profile : { host::HostScreen::tablet(), host::HostScreen::phone() }) {
        SCOPED_TRACE(profile.screenSize.width);
        show(decl::HStack({ orv::ProjectSceneButton {} }).frame(std::nullopt, 50).frame(320, std::nullopt), profile);
        auto* project = label("Pilot");
        auto* number = label("Sc. 3");
        auto* slug = label(scene->defaultScriptLocation());
        ASSERT_TRUE(project && number && slug);
        auto top = project->convertRectTo(project->bounds(), nullptr);
        auto line = number->convertRectTo(number->bounds(), nullptr);
        auto slugFrame = slug->convertRectTo(slug->bounds(), nullptr);
        EXPECT_GE(top.minY(), 2) << "the project's name keeps clear of the top edge";
        // "Sc. 3" is short enough for one line, so its height serves as the measure. A slug
        // wrapped onto a second line would be about twice as tall and miss the half-point
        // tolerance.
        EXPECT_NEAR(slugFrame.height(), line.height(), 0.5) << "the slug takes one line, cut at its end";
        // Half the screen's width is the button's centre and 160 is half of its 320 points. On a
        // screen 400 points wide the right edge would be 200 + 160 = 360.
        double right = profile.screenSize.width / 2 + 160; // the 320 points the button is given, centred
        EXPECT_LE(slugFrame.maxX(), right + 0.5) << "inside the button";
        screenshot("project-scene-button-long-slug.png");
    }
}
