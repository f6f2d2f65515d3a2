#pragma once
// TransformFilter: scales a picture about its centre (and shifts it) inside the picture's own frame.

#include "platform/core/Mutex.h"
#include "platform/imaging/UnaryFilter.h"

namespace img {

/// The output keeps the input's size: a scale above 1 pushes the edges out, below 1 leaves a transparent border.
/// Sampling is bilinear. Thread-safe.
class TransformFilter final : public UnaryFilter {
public:
    static std::shared_ptr<TransformFilter> create();

    /// Horizontal and vertical magnification about the centre; values that are not positive and finite count as 1.
    void setScale(double scaleX, double scaleY);
    double scaleX() const;
    double scaleY() const;
    /// A shift after scaling, in fractions of the picture's width and height (right and down are positive).
    void setOffset(double x, double y);

    Image outputImage(const Image& input) const override;

private:
    TransformFilter() = default;
    mutable pf::Mutex m_mutex;
    double m_scaleX ORV_GUARDED_BY(m_mutex) { 1 };
    double m_scaleY ORV_GUARDED_BY(m_mutex) { 1 };
    double m_offsetX ORV_GUARDED_BY(m_mutex) { 0 };
    double m_offsetY ORV_GUARDED_BY(m_mutex) { 0 };
};

}
