#pragma once
// The frame-line editor on a 667 by 375 phone over the synthetic camera and a fresh user store, with helpers to
// reach its panels and alerts.

#include "tests/app/capture/CaptureTestSupport.h"
#include "tests/app/ui/ScreensFixture.h"

#include "app/alerts/AlertViewWithTextInput.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/FramelineMarkings.h"
#include "app/capture/BasicMetalVideo.h"
#include "app/capture/MetalCamera.h"
#include "app/controls/StandardButton.h"
#include "app/viewfinder/FrameLineMenuBottomSlider.h"
#include "app/viewfinder/NewFramelinesViewController.h"
#include "platform/media/CaptureSession.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test {

struct FrameLineEditorFixture : ScreensFixture {
    explicit FrameLineEditorFixture(const char* model = "iPhone8,1")
        : ScreensFixture(model)
    {
    }
    TempHome home;
    SyntheticDevices devices;
    Settings settings;
    std::shared_ptr<orv::CameraServiceAndUpdate> user = orv::CameraServiceAndUpdate::create();
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<orv::NewFramelinesViewController> editor;

    void TearDown() override
    {
        // The camera's threads post to this run loop: let them stop before it goes.
        if (editor && editor->previewView()) {
            auto& camera = editor->previewView()->videoCamera();
            editor->previewView()->stopCapture();
            pumpUntil(loop, [&] { return !camera->captureSession() || !camera->captureSession()->isRunning(); });
        }
        orv::NewFramelinesViewController::setColorPickerMaker({});
    }

    /// A stored set-up with the editor's defaults, switched off.
    std::shared_ptr<orv::FramelineMarkings> stored(const std::string& name)
    {
        auto record = user->newFramelineMarkings();
        record->setDefaultValues();
        record->setValue("name", name);
        record->setCurrentMarkings(false);
        EXPECT_FALSE(user->saveContext(*user->context()).isError());
        return record;
    }

    void open(std::shared_ptr<orv::FramelineMarkings> markings = nullptr)
    {
        editor = orv::NewFramelinesViewController::create(std::move(markings), settings.environment());
        navigation = ui::NavigationController::create(editor);
        window->setRootViewController(navigation);
        advance(1);
    }

    orv::FramelineMarkings& record() { return *editor->markings(); }

    /// Taps an option button and lets the panel slide in.
    std::shared_ptr<orv::FrameLineMenuBottomSlider> openPanel(orv::NewFramelinesViewController::ButtonType type)
    {
        tapView(*editor->button(type));
        advance(1);
        return editor->slider();
    }

    /// The controls of the last panel's bar, in the order they were added.
    std::vector<std::shared_ptr<ui::View>> barControls()
    {
        std::vector<std::shared_ptr<ui::View>> controls;
        for (const auto& view : editor->slider()->greyHolder()->subviews())
            if (std::dynamic_pointer_cast<ui::Control>(view))
                controls.push_back(view);
        return controls;
    }

    void tapAndSettle(const std::shared_ptr<ui::View>& view)
    {
        tapView(*view);
        advance(0.6); // Past the buttons' tap lockout.
    }

    /// The text-input alert over the editor, when one is open.
    std::shared_ptr<orv::AlertViewWithTextInput> alert()
    {
        for (const auto& view : editor->view()->subviews())
            if (auto found = std::dynamic_pointer_cast<orv::AlertViewWithTextInput>(view))
                return found;
        return nullptr;
    }

    /// Types the text into the open alert and presses its first button.
    void enter(const std::string& text)
    {
        auto open = alert();
        ASSERT_TRUE(open);
        open->inputLabel()->setText(text);
        open->buttons()[0]->didTouchUpInside()();
        advance(1);
    }
};

}
