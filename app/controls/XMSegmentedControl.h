#pragma once
// XMSegmentedControl: a row of equal segments over a coloured highlight that slides to the pressed one.

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {
class Button;
}

namespace orv {

class XMSegmentedControl;

enum class XMContentType { text, icon, hybrid, hybridVertical };
enum class XMSelectedItemHighlightStyle { background, topEdge, bottomEdge };
enum class XMSegmentItemWidthDistribution { fixed, halfFixed, flexible };

/// Told of every press, with the pressed index.
class XMSegmentedControlDelegate {
public:
    virtual ~XMSegmentedControlDelegate() = default;
    virtual void xmSegmentedControl(XMSegmentedControl&, int selectedSegment) = 0;
};

/// Titles and icons of the segments, one of each per segment.
struct XMSegmentContent {
    std::vector<std::string> text;
    std::vector<gfx::Image> icon;
};

/// Segments show a title, an icon, an icon beside a title or an icon above a title. The control rebuilds all its
/// subviews on every layout pass, content change and colour change; selecting slides the highlight with a spring.
/// It reports presses to its delegate only, which it holds strongly. Main thread only.
class XMSegmentedControl : public ui::View {
public:
    /// No content: shows only its background.
    static std::shared_ptr<XMSegmentedControl> create(gfx::Rect frame);
    static std::shared_ptr<XMSegmentedControl> create(
        gfx::Rect frame, std::vector<std::string> segmentTitle, XMSelectedItemHighlightStyle);
    static std::shared_ptr<XMSegmentedControl> create(
        gfx::Rect frame, std::vector<gfx::Image> segmentIcon, XMSelectedItemHighlightStyle);
    static std::shared_ptr<XMSegmentedControl> create(
        gfx::Rect frame, XMSegmentContent segmentContent, XMSelectedItemHighlightStyle);
    /// Icons above titles.
    static std::shared_ptr<XMSegmentedControl> createVertical(
        gfx::Rect frame, XMSegmentContent verticalSegmentContent, XMSelectedItemHighlightStyle);

    std::shared_ptr<XMSegmentedControlDelegate> delegate;

    double edgeHighlightHeight() const { return m_edgeHighlightHeight; }
    void setEdgeHighlightHeight(double height) { m_edgeHighlightHeight = height; }
    int maximumNumber() const { return m_maximumNumber; }
    void setMaximumNumber(int number) { m_maximumNumber = number; }
    const gfx::Color& highlightColor() const { return m_highlightColor; }
    void setHighlightColor(gfx::Color);
    const gfx::Color& tint() const { return m_tint; }
    void setTint(gfx::Color);
    const gfx::Color& highlightTint() const { return m_highlightTint; }
    void setHighlightTint(gfx::Color);
    const std::vector<std::string>& segmentTitle() const { return m_segmentTitle; }
    /// Cut to `maximumNumber` entries; title content.
    void setSegmentTitle(std::vector<std::string>);
    const std::vector<gfx::Image>& segmentIcon() const { return m_segmentIcon; }
    void setSegmentIcon(std::vector<gfx::Image>);
    const XMSegmentContent& segmentContent() const { return m_segmentContent; }
    /// Lists of unequal length are kept but change nothing on screen.
    void setSegmentContent(XMSegmentContent);
    int selectedSegment() const { return m_selectedSegment; }
    /// Slides the highlight; calls no delegate and does not rebuild. An index without a segment paints all in `tint`.
    void setSelectedSegment(int);
    const gfx::Font& font() const { return m_font; }
    void setFont(gfx::Font font) { m_font = std::move(font); }
    XMSelectedItemHighlightStyle selectedItemHighlightStyle() const { return m_highlightStyle; }
    void setSelectedItemHighlightStyle(XMSelectedItemHighlightStyle style) { m_highlightStyle = style; }
    XMContentType contentType() const { return m_contentType; }
    void setContentType(XMContentType type) { m_contentType = type; }
    XMSegmentItemWidthDistribution itemWidthDistribution() const { return m_widthDistribution; }
    void setItemWidthDistribution(XMSegmentItemWidthDistribution distribution) { m_widthDistribution = distribution; }
    const std::shared_ptr<ui::View>& highlightView() const { return m_highlightView; }

    void setupVerticalSegmentContent(XMSegmentContent);
    /// Throws the subviews away and makes them anew.
    void update();
    /// As a press on the segment; nothing when no segment has the index.
    void pressTabWithIndex(int);

protected:
    explicit XMSegmentedControl(gfx::Rect frame);
    void layoutSubviews() override;

private:
    void segmentPressed(ui::Button&);
    gfx::Image resizeImage(const gfx::Image&) const;
    void addHighlightView(double x, double width);
    void addSegments(double x0, int sections, double width, double height);

    std::shared_ptr<ui::View> m_highlightView;
    double m_edgeHighlightHeight { 5 };
    int m_maximumNumber { 6 };
    gfx::Color m_highlightColor { gfx::Color::rgba(42 / 255.0, 132 / 255.0, 210 / 255.0) };
    gfx::Color m_tint { gfx::Color::white() };
    gfx::Color m_highlightTint { gfx::Color::white() };
    std::vector<std::string> m_segmentTitle;
    std::vector<gfx::Image> m_segmentIcon;
    XMSegmentContent m_segmentContent;
    int m_selectedSegment { 0 };
    gfx::Font m_font;
    XMSelectedItemHighlightStyle m_highlightStyle { XMSelectedItemHighlightStyle::background };
    XMContentType m_contentType { XMContentType::text };
    XMSegmentItemWidthDistribution m_widthDistribution { XMSegmentItemWidthDistribution::flexible };
};

}
