#pragma once
// A gallery in a fresh home shown on the headless host: its state object, a screen of the browser hosted as the
// window's root screen (so its sheets present), and helpers that find, tap and photograph what is on screen.

#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/galleryviews/GallerySettings.h"

#include "app/galleryscreens/FolderScroller.h"
#include "app/galleryscreens/SceneOptionsSwiftUI.h"

#include "platform/decl/AnyView.h"
#include "platform/decl/Context.h"
#include "platform/decl/HostingController.h"
#include "platform/decl/Shapes.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include "tests/app/gallerydata/GalleryFixture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {

class BrowserFixture : public GalleryFixture {
protected:
    using Shots = std::vector<std::shared_ptr<orv::PhotoMetadata>>;

    void SetUp() override { ui::AnimationEngine::shared().reset(0); }
    void TearDown() override
    {
        settle(2);
        host.reset();
        controller.reset();
    }

    /// The gallery state over the fixture's handler, its lists filled.
    void makeSettings()
    {
        if (!settings)
            settings = orv::GallerySettings::create(handler);
    }

    /// Shows the screen, with the gallery state in its environment, as the window's root screen.
    void show(const decl::AnyView& screen, host::HostScreen profile = host::HostScreen::tablet())
    {
        makeSettings();
        host = std::make_unique<host::HeadlessHost>(profile);
        controller = decl::HostingController::create(screen.environmentObject(settings));
        host->window()->setRootViewController(controller);
        turn();
    }

    /// The panel as the gallery shows it: a screen that presents it while `showFolders` is up and the scene editor
    /// while `showSceneSettings` is, following the gallery state.
    void showPanelInGallery()
    {
        makeSettings();
        settings->showFolders = true;
        auto shown = settings;
        show(decl::Body([shown](decl::Context& context) {
            context.observe(shown);
            return decl::AnyView(decl::Rectangle().fill(gfx::Color::black()))
                .fullScreenCover(decl::bind(shown, &orv::GallerySettings::showSceneSettings),
                    [shown] { return decl::AnyView(orv::SceneOptionsSwiftUI { .meta = shown->sceneToEdit.get() }); })
                .fullScreenCover(decl::bind(shown, &orv::GallerySettings::showFolders),
                    [] { return decl::AnyView(orv::FolderScroller {}); });
        }));
        settle(1);
    }

    /// One turn of the run loop and a frame.
    void turn()
    {
        loop.runUntilIdle();
        host->advance(1.0 / 60);
        host->window()->layoutPass();
        loop.runUntilIdle();
        host->window()->layoutPass();
    }
    /// Lets `seconds` pass on the window clock and the run loop's, turn by turn.
    void settle(double seconds = 1)
    {
        if (!host)
            return;
        for (double t = 0; t < seconds; t += 0.1) {
            loop.advance(0.1);
            host->advance(0.1);
            host->window()->layoutPass();
            loop.runUntilIdle();
        }
        turn();
    }

    static void walk(ui::View& view, const std::function<void(ui::View&)>& visit)
    {
        visit(view);
        for (auto& child : view.subviews())
            walk(*child, visit);
    }
    /// Every label on screen showing exactly `text`, in drawing order.
    std::vector<ui::Label*> labels(const std::string& text)
    {
        std::vector<ui::Label*> found;
        walk(*host->window(), [&](ui::View& view) {
            if (auto* label = dynamic_cast<ui::Label*>(&view); label && label->text() == text && !label->isHidden())
                found.push_back(label);
        });
        return found;
    }
    ui::Label* label(const std::string& text)
    {
        auto found = labels(text);
        return found.empty() ? nullptr : found.back();
    }
    gfx::Point centre(ui::View& view) { return view.convertRectTo(view.bounds(), nullptr).center(); }
    /// Taps the topmost label of that text; fails the test when there is none.
    void tapLabel(const std::string& text)
    {
        auto* found = label(text);
        ASSERT_NE(found, nullptr) << text;
        host->tap(centre(*found));
        turn();
    }
    void longPressLabel(const std::string& text)
    {
        auto* found = label(text);
        ASSERT_NE(found, nullptr) << text;
        gfx::Point at = centre(*found);
        host->touchDown(at);
        settle(0.7);
        host->touchUp(at);
        turn();
    }

    /// Every text field on screen, in drawing order.
    std::vector<ui::TextField*> fields()
    {
        std::vector<ui::TextField*> found;
        walk(*host->window(), [&](ui::View& view) {
            if (auto* field = dynamic_cast<ui::TextField*>(&view))
                found.push_back(field);
        });
        return found;
    }
    /// Replaces the field's text as typing would, one edit.
    void type(ui::TextField& field, const std::string& text)
    {
        if (!field.isFirstResponder())
            field.becomeFirstResponder();
        field.selectAll();
        if (text.empty())
            field.deleteBackward();
        else
            field.insertText(text);
        turn();
    }

    /// Rows only, no files: `count` stills in the folder (the current one by default).
    Shots addShots(int count, std::shared_ptr<orv::SceneFolder> folder = nullptr)
    {
        if (!folder)
            folder = handler->currentFolder();
        Shots made;
        auto start = static_cast<std::int64_t>(folder->photoMetadata().size());
        for (int i = 0; i < count; ++i) {
            auto shot = handler->newMetaData();
            shot->setTakenDate(galleryNow - 3600 - i - static_cast<double>(m_made++));
            shot->setImageType(orv::PhotoMetadata::ImageType::still);
            shot->setFolder(folder);
            shot->setFolderOrder(start + i);
            made.push_back(shot);
        }
        if (!made.empty())
            (void)made.back()->save();
        return made;
    }

    /// The project's folders by full title, in the store's order.
    static std::vector<std::string> folderTitles(const std::vector<std::shared_ptr<orv::SceneFolder>>& folders)
    {
        std::vector<std::string> titles;
        for (const auto& folder : folders)
            titles.push_back(folder->fullFolderTitle());
        return titles;
    }
    std::vector<std::string> projectTitles()
    {
        std::vector<std::string> titles;
        for (const auto& project : handler->returnAllProjects())
            titles.push_back(project->title());
        std::sort(titles.begin(), titles.end());
        return titles;
    }

    void screenshot(const std::string& name)
    {
        std::filesystem::create_directories(ORV_BINARY_DIR "/screenshots");
        auto written = host->writePng(std::filesystem::path(ORV_BINARY_DIR "/screenshots") / name);
        ASSERT_FALSE(written.isError()) << written.error().message;
    }

    std::shared_ptr<orv::GallerySettings> settings;
    std::unique_ptr<host::HeadlessHost> host;
    std::shared_ptr<decl::HostingController> controller;

private:
    int m_made { 0 };
};

}
