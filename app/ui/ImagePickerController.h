#pragma once
// ImagePickerController: picks one image, with the desktop's file chooser standing in for the photo library; and
// CustomLayoutUIDelegate, which gives its bar the program's colours and a rounded "DONE" button.

#include "platform/graphics/Image.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui {
class ImageView;
class Label;
}

namespace orv {

class ImagePickerController;

/// The picker's layout hook. The picker fills nothing in itself: the hook sets up the navigation item of the screen
/// it is given (the picker's own), and may keep the picker it serves in `imagePicker`.
class ImagePickerLayoutDelegate {
public:
    virtual ~ImagePickerLayoutDelegate() = default;
    std::weak_ptr<ImagePickerController> imagePicker;
    virtual void prepareLayout(const std::shared_ptr<ImagePickerController>& picker, ui::ViewController&)
    {
        imagePicker = picker;
    }
};

/// The program's bar (the grey back and white 15-point titles, or white with black titles in the alternative
/// look, for every navigation bar from then on) and a rounded accent "DONE" button at its right that ends the
/// picking with the current selection.
class CustomLayoutUIDelegate : public ImagePickerLayoutDelegate {
public:
    void prepareLayout(const std::shared_ptr<ImagePickerController>& picker, ui::ViewController&) override;
};

/// One screen, shown inside a navigation controller: the picture chosen so far (or a line saying there is none)
/// and "CHOOSE IMAGE", which opens the desktop's file chooser; a chosen file that is not a readable image is said
/// on screen and changes nothing. `done` closes the picker and then reports the selection: one image, or none.
/// Main thread only.
class ImagePickerController : public ui::ViewController {
public:
    using Selection = std::function<void(std::vector<gfx::Image>)>;
    static std::shared_ptr<ImagePickerController> create(
        std::shared_ptr<ImagePickerLayoutDelegate> layoutDelegate, Selection didFinishPicking);

    const std::optional<gfx::Image>& selection() const { return m_selection; }
    /// Opens the file chooser; what it gives becomes the selection.
    void choose();
    /// Ends the picking: closes the picker, then hands the selection to the callback, once.
    void done();

    const std::shared_ptr<ImagePickerLayoutDelegate>& layoutDelegate() const { return m_layoutDelegate; }

protected:
    ImagePickerController() = default;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    template <class T> std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }
    void show();

    std::shared_ptr<ImagePickerLayoutDelegate> m_layoutDelegate;
    Selection m_didFinishPicking;
    std::optional<gfx::Image> m_selection;
    std::shared_ptr<ui::ImageView> m_preview;
    std::shared_ptr<ui::Label> m_note;
    bool m_finished { false };
};

}
