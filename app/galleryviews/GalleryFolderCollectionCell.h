#pragma once
// GalleryFolderCollectionCell: a gallery folder drawn as a folder icon with its title inside and a small number.

#include "platform/graphics/Color.h"
#include "platform/ui/CollectionViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace orv {

class SceneFolder;
class StandardLabel;

/// The folder fills the cell in `currentColor` (folder yellow at first), at half opacity while hidden, with a plus
/// mark when `addToFolder`; each change of these redraws it. Nothing is drawn without a colour or the flag.
/// Main thread only.
class GalleryFolderCollectionCell : public ui::CollectionViewCell {
public:
    static std::shared_ptr<GalleryFolderCollectionCell> create(gfx::Rect frame);

    const std::optional<bool>& addToFolder() const { return m_addToFolder; }
    void setAddToFolder(std::optional<bool>);
    const std::optional<gfx::Color>& currentColor() const { return m_currentColor; }
    void setCurrentColor(std::optional<gfx::Color>);
    int index() const { return m_index; }
    void setIndex(int value) { m_index = value; }
    double fullWidth() const { return m_fullWidth; }
    const std::optional<gfx::Color>& offColor() const { return m_offColor; }
    const std::shared_ptr<StandardLabel>& numberLabel() const { return m_numberLabel; }
    const std::shared_ptr<StandardLabel>& titleLabel() const { return m_titleLabel; }
    bool hide() const { return m_hide; }
    void setHide(bool);
    const std::optional<std::string>& title() const { return m_title; }
    /// Copies the text into the title label; none clears it.
    void setTitle(std::optional<std::string>);

    /// (Re)builds the labels and the colours.
    void setUp();
    /// Takes a scene; does nothing with it.
    void configure(const std::shared_ptr<SceneFolder>&) { }

protected:
    explicit GalleryFolderCollectionCell(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    std::optional<bool> m_addToFolder;
    std::optional<gfx::Color> m_currentColor;
    int m_index { 0 };
    double m_fullWidth { 0 };
    std::optional<gfx::Color> m_offColor;
    std::shared_ptr<StandardLabel> m_numberLabel;
    std::shared_ptr<StandardLabel> m_titleLabel;
    bool m_hide { false };
    std::optional<std::string> m_title;
};

}
