#pragma once
// ImageRenderer: draws a declarative description into an image, off screen.

#include "platform/decl/AnyView.h"
#include "platform/decl/Environment.h"

#include "platform/graphics/Image.h"

#include <optional>

namespace decl {

/// Lays the description out at its ideal size, or at the size it chooses for a proposal, and draws it with its
/// background, corners and shadows at a scale. The view never enters a window (no onAppear). Main thread only.
class ImageRenderer {
public:
    explicit ImageRenderer(AnyView content, EnvironmentValues = {});

    /// What to propose; none on both axes (the ideal size) by default.
    void setProposedSize(ProposedSize proposal) { m_proposal = proposal; }
    /// Pixels per point; 1 by default.
    void setScale(double scale) { m_scale = scale; }

    /// The size the content takes for the proposal, in points.
    gfx::Size size() const;
    /// The drawing, or a null image when the content takes no width or no height (or an infinite one).
    gfx::Image image() const;

private:
    AnyView m_content;
    EnvironmentValues m_environment;
    ProposedSize m_proposal;
    double m_scale { 1 };
};

}
