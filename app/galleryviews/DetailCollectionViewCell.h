#pragma once
// DetailCollectionViewCell: one shot at full cell size, a still or an embedded movie, with its notes panel, lens and
// length texts, reference-image thumbnail and archived cross.

#include "platform/ui/CollectionViewCell.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace ui {
class ImageView;
}

namespace orv {

class PaddingLabel;
class PhatButton;
class PhotoMetadata;
class PlainIcon;
class StandardLabel;

/// Whether the notes panel is open is one synced setting, so every detail cell opens the same way, also after the
/// next launch; the pencil button and a tap on the panel flip it. The images are read from their files inside
/// `updateForMetaData`. A movie gets an embedded player view that waits for the user; moving on to a still hides it
/// without stopping it. Nothing is reset on reuse. Main thread only.
class DetailCollectionViewCell : public ui::CollectionViewCell {
public:
    /// Makes the view that plays the movie at the path, filling the frame and waiting for the user to start it.
    using PlayerViewMaker = std::function<std::shared_ptr<ui::View>(const std::filesystem::path&, gfx::Rect)>;

    static std::shared_ptr<DetailCollectionViewCell> create(gfx::Rect frame);
    /// Installs the movie player views of every detail cell; empty: a black stand-in that plays nothing.
    static void setPlayerViewMaker(PlayerViewMaker);

    const std::shared_ptr<ui::ImageView>& largeImage() const { return m_largeImage; }
    const std::shared_ptr<ui::View>& videoView() const { return m_videoView; }
    /// The embedded player's view; empty until a movie was shown.
    const std::shared_ptr<ui::View>& moviePlayer() const { return m_moviePlayer; }
    /// The movie the player holds.
    const std::optional<std::filesystem::path>& player() const { return m_player; }
    const std::shared_ptr<PlainIcon>& cross() const { return m_cross; }
    const std::shared_ptr<ui::ImageView>& referenceImageThumb() const { return m_referenceImageThumb; }
    const std::shared_ptr<PaddingLabel>& notes() const { return m_notes; }
    const std::shared_ptr<PhatButton>& notesIcon() const { return m_notesIcon; }
    const std::shared_ptr<StandardLabel>& lensLabel() const { return m_lensLabel; }
    const std::shared_ptr<StandardLabel>& durationLabel() const { return m_durationLabel; }

    bool archived() const { return m_archived; }
    /// Shows or hides the cross, a square of the cell's current height in its middle, on every set.
    void setArchived(bool);

    /// Flips the notes setting and slides the button and fades the panel to the new state.
    void toggleShowMetaData();
    /// Fills the cell from the shot.
    void updateForMetaData(const std::shared_ptr<PhotoMetadata>&);
    /// Places the panel and button for the setting, without animation.
    void update();
    /// Replaces the embedded player with one for the movie at the path.
    void playVideo(const std::filesystem::path&);

protected:
    explicit DetailCollectionViewCell(gfx::Rect frame);
    void build();

private:
    std::shared_ptr<ui::ImageView> m_largeImage;
    std::shared_ptr<ui::View> m_videoView;
    std::shared_ptr<ui::View> m_moviePlayer;
    std::optional<std::filesystem::path> m_player;
    std::shared_ptr<PlainIcon> m_cross;
    std::shared_ptr<ui::ImageView> m_referenceImageThumb;
    std::shared_ptr<PaddingLabel> m_notes;
    std::shared_ptr<PhatButton> m_notesIcon;
    std::shared_ptr<StandardLabel> m_lensLabel;
    std::shared_ptr<StandardLabel> m_durationLabel;
    bool m_archived { false };
};

}
