#pragma once
// PickerView: spinning wheels of rows, one per component, each with one selected row under a centre band.

#include "platform/ui/View.h"

#include "platform/graphics/AttributedString.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class PickerView;
class PanGestureRecognizer;

/// Supplies components and rows, and is told of choices. Held weakly; every answer but the counts has a default.
class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual int numberOfComponents(PickerView&) { return 1; }
    virtual int numberOfRows(PickerView&, int component) = 0;
    virtual std::string titleForRow(PickerView&, int, int) { return {}; }
    /// Overrides the plain title when given.
    virtual std::optional<gfx::AttributedString> attributedTitleForRow(PickerView&, int, int) { return std::nullopt; }
    /// A share of the width; components share it equally when every answer is zero.
    virtual double widthForComponent(PickerView&, int) { return 0; }
    virtual void didSelectRow(PickerView&, int, int) { }
};

/// A drag on a wheel turns it; on lift it settles on the nearest row and tells the delegate. A tap above or below
/// the band selects that row. Selecting from code tells nobody. `selectedRow` is -1 for a wheel without rows.
/// Main thread only.
class PickerView : public View {
public:
    static constexpr double rowHeight = 32;
    static std::shared_ptr<PickerView> create(gfx::Rect frame = {});

    std::weak_ptr<PickerViewDelegate> delegate;

    void reloadAllComponents();
    int numberOfComponents() const { return int(m_wheels.size()); }
    int numberOfRows(int component) const;
    int selectedRow(int component) const;
    void selectRow(int row, int component, bool animated = false);
    /// The column of a component, in the picker's bounds.
    gfx::Rect rectForComponent(int component) const;

protected:
    explicit PickerView(gfx::Rect frame);
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    void setupGestures();
    int componentAt(double x) const;
    void settle(int component, bool notify);

    struct Wheel {
        int rows { 0 };
        double position { 0 }; // The row at the band, fractional while turning.
        int selected { -1 };
    };
    std::vector<Wheel> m_wheels;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    int m_dragged { -1 };
    double m_dragStart { 0 };
};

}
