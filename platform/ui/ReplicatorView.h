#pragma once
// ReplicatorView: a view that draws its subviews several times, each copy moved by one more step of a transform.

#include "platform/ui/View.h"

namespace ui {

/// Copy i is drawn with the instance transform applied i times (copy 0 as laid out). Only the first copy takes
/// touches. Main thread only.
class ReplicatorView : public View {
public:
    static std::shared_ptr<ReplicatorView> create(gfx::Rect frame = {});

    int instanceCount() const { return m_count; }
    void setInstanceCount(int);
    gfx::AffineTransform instanceTransform() const { return m_step; }
    void setInstanceTransform(gfx::AffineTransform);

protected:
    explicit ReplicatorView(gfx::Rect frame);
    void renderSubviews(gfx::GraphicsContext&, double scale, RenderTarget) override;
    bool rendersSubviewsInPlace() const override { return false; }

private:
    int m_count { 1 };
    gfx::AffineTransform m_step;
};

}
