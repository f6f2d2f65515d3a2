#pragma once
// MultipleExport: the code-built panel that exports several shots, as separate images or as a PDF shot list.

#include "platform/ui/ImageView.h"

#include <string>
#include <vector>

namespace orv {

class ExportChoice;
class ExportChoiceProtocol;
class PhotoMetadata;
class StandardLabel;
class XMSegmentedControl;
enum class ExportType;
enum class GalleryDataType;

/// "SEPARATE IMAGES": the caption style (BASIC or DETAIL, stored in the synced "twoPercentFat") and a destination
/// (DROPBOX, PHOTOS, FILES) that is reported to the delegate; "PDF SHOT LIST": STORYBOARD or SHOT LIST, offered
/// while the gallery lists a single folder. The mode is kept in the synced "imageExport". A destination or a PDF
/// tile reports 0.2 s after its tap and closes the panel. Main thread only.
class MultipleExport : public ui::View {
public:
    /// `galleryDataType` is the gallery's current listing.
    static std::shared_ptr<MultipleExport> create(gfx::Rect frame, GalleryDataType galleryDataType);

    const std::shared_ptr<ExportChoice>& leftChoice() const { return m_leftChoice; }
    const std::shared_ptr<ExportChoice>& rightChoice() const { return m_rightChoice; }
    const std::vector<std::shared_ptr<ExportChoice>>& all() const { return m_all; }
    bool pdfExport() const { return m_pdfExport; }
    const std::shared_ptr<ui::View>& holder() const { return m_holder; }
    const std::shared_ptr<XMSegmentedControl>& segmentedControl() const { return m_segmentedControl; }
    /// The panel's copy of the caption style; setting it stores it and sets the two check marks.
    bool twoPercentFat() const { return m_twoPercentFat; }
    void setTwoPercentFat(bool);

    std::shared_ptr<ExportChoiceProtocol> delegate;
    std::shared_ptr<PhotoMetadata> meta;

    /// The segmented control's report: 0 the images mode, 1 the PDF mode.
    void xmSegmentedControl(XMSegmentedControl&, int selectedSegment);
    void layoutForImages();
    void layoutForPDF();
    /// A 60-point destination icon from the resources ("images/<name>.png"; empty when missing) with its caption.
    std::shared_ptr<ui::ImageView> littleImage(const std::string& name, const std::string& title);
    std::shared_ptr<ExportChoice> addType(gfx::Rect frame, ExportType type, double theDelay);

protected:
    MultipleExport(gfx::Rect frame, GalleryDataType galleryDataType);

private:
    void build();
    /// Reports 0.2 s after a tap, then closes the panel.
    void reportAndClose(const std::function<void(ExportChoiceProtocol&)>&);

    GalleryDataType m_galleryDataType;
    std::shared_ptr<ExportChoice> m_leftChoice;
    std::shared_ptr<ExportChoice> m_rightChoice;
    std::vector<std::shared_ptr<ExportChoice>> m_all;
    bool m_pdfExport { false };
    std::shared_ptr<ui::View> m_holder;
    bool m_twoPercentFat { true };
    std::shared_ptr<XMSegmentedControl> m_segmentedControl;
};

}
