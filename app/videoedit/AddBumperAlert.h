#pragma once
// AddBumperAlert: the panel after a recording that offers a title for the movie and a title card before it.

#include "platform/ui/TextView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace orv {

class PhotoMetadata;
class StandardButton;
class VideoBumperProtocol;

/// Covers its frame: the shot's title in a box, and "Save with Title" (stores the typed title and asks the delegate
/// for a title card), "Save" (leaves everything as recorded) and "Delete" (deletes the shot). Any button fades the
/// alert out and removes it 0.4 s later. The title is typed: no speech service is offered here. The delegate is
/// held weakly, the shot strongly. Main thread only.
class AddBumperAlert : public ui::View, public ui::TextViewDelegate {
public:
    static std::shared_ptr<AddBumperAlert> create(gfx::Rect frame, std::shared_ptr<PhotoMetadata> metadata);

    std::weak_ptr<VideoBumperProtocol> delegate;
    const std::shared_ptr<PhotoMetadata>& meta() const { return m_meta; }

    const std::shared_ptr<ui::TextView>& textView() const { return m_textView; }
    /// "Save".
    const std::shared_ptr<StandardButton>& cancelButton() const { return m_cancelButton; }
    /// "Delete".
    const std::shared_ptr<StandardButton>& cancelAllButton() const { return m_cancelAllButton; }
    /// "Save with Title".
    const std::shared_ptr<StandardButton>& addPreRoll() const { return m_addPreRoll; }

    /// Return hides the keyboard and types nothing; every other change goes through.
    bool textViewShouldChange(ui::TextView&, ui::TextRange, const std::string& replacement) override;
    /// A 150 by 30 rounded button with its centre at 0.6 of the alert's height.
    std::shared_ptr<StandardButton> addButton(const std::string& title, gfx::Color color, std::function<void()> touch);
    void stopAllAndRemove();

protected:
    AddBumperAlert(gfx::Rect frame, std::shared_ptr<PhotoMetadata>);
    void build();

private:
    void saveWithTitle();
    void deleteShot();

    std::shared_ptr<PhotoMetadata> m_meta;
    std::shared_ptr<ui::TextView> m_textView;
    std::shared_ptr<StandardButton> m_cancelButton;
    std::shared_ptr<StandardButton> m_cancelAllButton;
    std::shared_ptr<StandardButton> m_addPreRoll;
    bool m_closing { false };
};

}
