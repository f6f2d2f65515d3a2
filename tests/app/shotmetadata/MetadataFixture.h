#pragma once
// A gallery in a fresh home shown on a headless tablet: a gallery state in the environment of a hosted screen.

#include "app/gallerydata/PhotoMetadata.h"
#include "app/gallerydata/ProjectFolder.h"
#include "app/gallerydata/SceneFolder.h"
#include "app/galleryviews/GallerySettings.h"

#include "platform/decl/AnyView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Element.h"
#include "platform/decl/HostingController.h"
#include "platform/decl/HostingView.h"

#include "platform/host/HeadlessHost.h"
#include "platform/ui/AnimationEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include "app/shell/SettingsEnumerations.h"

#include "tests/app/gallerydata/GalleryFixture.h"
#include "tests/app/galleryscreens/BrowserTestSupport.h"

#include <filesystem>
#include <memory>
#include <string>

namespace test {

class MetadataFixture : public GalleryFixture {
protected:
    void SetUp() override
    {
        ui::AnimationEngine::shared().reset(0);
        host = std::make_unique<host::HeadlessHost>(host::HostScreen::tablet());
        settings = orv::GallerySettings::create(handler);
    }
    void TearDown() override
    {
        loop.runUntilIdle();
        screen.reset();
        host.reset();
        settings.reset();
    }

    /// A still last in the gallery's current folder, with its camera and lens, saved.
    std::shared_ptr<orv::PhotoMetadata> addStill()
    {
        auto folder = handler->currentFolder();
        auto shot = handler->newMetaData();
        shot->setTakenDate(galleryNow - 3600 - static_cast<double>(++m_made));
        shot->setImageType(orv::PhotoMetadata::ImageType::still);
        shot->setFolder(folder);
        shot->setFolderOrder(static_cast<std::int64_t>(folder->photoMetadata().size()));
        return withCameraAndLens(shot);
    }

    /// A still saved as the viewfinder saves one, with its picture and thumbnail files, and its camera and lens.
    std::shared_ptr<orv::PhotoMetadata> addStillWithPicture()
    {
        environment.setNow(galleryNow - 3600);
        handler->saveImage(picture(640, 360), picture(640, 360), shell::WhereToSaveMedia::save_Orvane_Gallery, [] {});
        drain();
        environment.setNow(galleryNow);
        return withCameraAndLens(handler->lastImageRecorded());
    }
    /// Gives the shot its camera and lens, saves it and lists the gallery again.
    std::shared_ptr<orv::PhotoMetadata> withCameraAndLens(std::shared_ptr<orv::PhotoMetadata> shot)
    {
        shot->setCameraTitle("Kestrel 35");
        shot->setLensTitle("Prime");
        shot->setLensMM("50mm");
        shot->setAngleOfView(47.4);
        (void)shot->save();
        settings->filterGalleryData();
        return shot;
    }

    /// Shows the view as the window's root screen with the gallery state in its environment, and lets it appear.
    void show(const decl::AnyView& view)
    {
        screen = decl::HostingController::create(view.environmentObject(settings));
        host->window()->setRootViewController(screen);
        turn();
        turn();
    }
    /// A few turns of the run loop and frames: updates, appearances and presentations settle.
    void turn()
    {
        for (int i = 0; i < 3; ++i) {
            loop.runUntilIdle();
            host->advance(0.25);
            host->window()->layoutPass();
        }
    }
    /// Where an element sits in the window.
    gfx::Rect frameOf(decl::Element& element)
    {
        auto& view = *element.uiView();
        return view.convertRectTo(view.bounds(), nullptr);
    }
    /// The hosted tree of the screen on top: a presented cover's when one is up.
    decl::Element& top()
    {
        std::shared_ptr<ui::ViewController> shown = screen;
        while (shown->presentedViewController())
            shown = shown->presentedViewController();
        return *std::static_pointer_cast<decl::HostingController>(shown)->hostingView()->rootElement();
    }
    decl::Element* label(const std::string& text) { return labelWithText(top(), text); }
    /// Taps the middle of the label showing the text; false when none shows it.
    bool tapLabel(const std::string& text)
    {
        auto* found = label(text);
        if (!found)
            return false;
        auto frame = frameOf(*found);
        host->tap({ frame.midX(), frame.midY() });
        turn();
        return true;
    }
    /// Types into whatever holds the keyboard; false when nothing does.
    bool type(const std::string& text)
    {
        auto responder = host->window()->firstResponder();
        if (!responder || !responder->handleTextInput(text))
            return false;
        turn();
        return true;
    }
    void writeScreenshot(const std::string& name)
    {
        std::filesystem::create_directories(ORV_BINARY_DIR "/screenshots");
        ASSERT_FALSE(host->writePng(std::string(ORV_BINARY_DIR "/screenshots/") + name).isError());
    }

    std::unique_ptr<host::HeadlessHost> host;
    std::shared_ptr<orv::GallerySettings> settings;
    std::shared_ptr<decl::HostingController> screen;

private:
    int m_made { 0 };
};

}
