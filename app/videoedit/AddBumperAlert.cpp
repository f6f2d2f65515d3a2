// The title-card alert's layout and buttons.

#include "app/videoedit/AddBumperAlert.h"

#include "app/animation/ViewMotion.h"
#include "app/controls/StandardButton.h"
#include "app/foundation/ColorConversions.h"
#include "app/gallerydata/PhotoMetadata.h"
#include "app/shell/TextFaces.h"
#include "app/videoedit/VideoBumperProtocol.h"
#include "app/viewkit/AppFonts.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/StandardLabel.h"
#include "app/viewkit/ViewGeometry.h"
#include "app/viewkit/ViewLook.h"

namespace orv {

// Lays out a panel with a title box and three buttons, and lets one press act on the shot and
// close it. build() runs from create() and gives each button a closure. The saving and deleting
// handlers end in stopAllAndRemove(), whose m_closing flag makes later calls return early. The
// shot may be null: the panel still shows and closes, and the work on the shot is skipped.
AddBumperAlert::AddBumperAlert(gfx::Rect frame, std::shared_ptr<PhotoMetadata> metadata)
    : ui::View(frame)
    , m_meta(std::move(metadata))
{
}

std::shared_ptr<AddBumperAlert> AddBumperAlert::create(gfx::Rect frame, std::shared_ptr<PhotoMetadata> metadata)
{
    std::shared_ptr<AddBumperAlert> alert(new AddBumperAlert(frame, std::move(metadata)));
    // Runs only once a shared pointer owns the alert, because build() calls shared_from_this(),
    // which throws std::bad_weak_ptr inside a constructor.
    alert->build();
    return alert;
}

void AddBumperAlert::build()
{
    setBackgroundColor(backgroundGrey());
    setAlpha(0);
    fadeIn(*this);

    m_textView = ui::TextView::create({ 0, 40, 400, 80 });
    addSubview(m_textView);
    m_textView->setFont(uiFont(shell::defaultFont(16)));
    setCenterY(*m_textView, height(*this) / 3);
    m_textView->delegate = std::static_pointer_cast<AddBumperAlert>(shared_from_this());
    m_textView->setBackgroundColor(colorByChangingAlphaTo(gfx::Color::white(), 0.1));
    m_textView->setTextColor(gfx::Color::white());
    horizontallyCenterInSuperView(*m_textView);
    // A default title leaves the box empty, and saveWithTitle() then keeps the stored title unless
    // something is typed.
    if (m_meta && !m_meta->isDefaultTitle())
        m_textView->setText(m_meta->savedImageTitle());

    auto label = StandardLabel::create({ 0, 0, 100, 20 }, 12, gfx::TextAlignment::left, "CURRENT TITLE");
    addSubview(label);
    label->setTextColor(gfx::Color::white());
    setX(*label, x(*m_textView));
    setBottomY(*label, y(*m_textView));

    // The alert owns the buttons and they own these closures, so a strong pointer here would form
    // a cycle and the alert would never be freed.
    std::weak_ptr<AddBumperAlert> weak = std::static_pointer_cast<AddBumperAlert>(shared_from_this());
    // The middle button goes first because the other two are placed from its edges. In a frame 800
    // wide it spans 325 to 475, "Save with Title" ends at 305 and "Delete" starts at 495.
    m_cancelButton = addButton("Save", appColor(), [weak] {
        if (auto self = weak.lock())
            self->stopAllAndRemove();
    });
    horizontallyCenterInSuperView(*m_cancelButton);
    m_addPreRoll = addButton("Save with Title", appColor(), [weak] {
        if (auto self = weak.lock())
            self->saveWithTitle();
    });
    setRightX(*m_addPreRoll, x(*m_cancelButton) - 20);
    m_cancelAllButton = addButton("Delete", warningRed(), [weak] {
        if (auto self = weak.lock())
            self->deleteShot();
    });
    setX(*m_cancelAllButton, rightX(*m_cancelButton) + 20);
}

std::shared_ptr<StandardButton> AddBumperAlert::addButton(
    const std::string& title, gfx::Color color, std::function<void()> touch)
{
    auto button = StandardButton::create({ 0, 0, 150, 30 }, title, appColor());
    addSubview(button);
    setCenterY(*button, height(*this) * 0.6);
    button->setCustomColor(color);
    button->setDidTouchUpInside(std::move(touch));
    makeRounded(*button);
    return button;
}

bool AddBumperAlert::textViewShouldChange(ui::TextView& view, ui::TextRange, const std::string& replacement)
{
    // Only a lone newline counts as Return; pasted text with a newline among other characters goes
    // through.
    if (replacement == "\n") {
        view.resignFirstResponder();
        return false;
    }
    return true;
}

void AddBumperAlert::stopAllAndRemove()
{
    // The first press closes the alert; it takes no further presses while it fades.
    if (m_closing)
        return;
    m_closing = true;
    setUserInteractionEnabled(false);
    fadeOutAndRemove(shared_from_this());
}

void AddBumperAlert::saveWithTitle()
{
    if (m_closing)
        return;
    const std::string& typed = m_textView->text();
    // An empty box stores nothing, yet the delegate is still asked for a title card below.
    if (!typed.empty() && m_meta) {
        m_meta->setSavedImageTitle(typed);
        (void)m_meta->save(); // discard: a failed save is told to the user by its store
    }
    stopAllAndRemove();
    if (auto d = delegate.lock(); d && m_meta)
        d->createPreRoll(m_meta);
}

void AddBumperAlert::deleteShot()
{
    if (m_closing)
        return;
    if (m_meta)
        m_meta->deleteThisItem();
    if (auto d = delegate.lock())
        d->didSaveMedia();
    stopAllAndRemove();
}

}
