#pragma once
// MapAnnotation and AnnotationView: a point of interest on a map and the view that marks it.

#include "platform/location/Coordinate.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace map {

/// A marked place with its texts. Main thread only.
class MapAnnotation {
public:
    static std::shared_ptr<MapAnnotation> create(loc::Coordinate, std::string title = {}, std::string subtitle = {});
    virtual ~MapAnnotation() = default;
    loc::Coordinate coordinate() const { return m_coordinate; }
    /// The map moves the annotation's view at its next layout.
    void setCoordinate(loc::Coordinate coordinate) { m_coordinate = coordinate; }
    const std::string& title() const { return m_title; }
    const std::string& subtitle() const { return m_subtitle; }

protected:
    MapAnnotation(loc::Coordinate coordinate, std::string title, std::string subtitle)
        : m_coordinate(coordinate)
        , m_title(std::move(title))
        , m_subtitle(std::move(subtitle))
    {
    }

private:
    loc::Coordinate m_coordinate;
    std::string m_title;
    std::string m_subtitle;
};

/// The view placed over an annotation's point: its centre sits there, moved by `centerOffset` (points).
class AnnotationView : public ui::View {
public:
    static std::shared_ptr<AnnotationView> create(gfx::Rect frame = {});
    gfx::Point centerOffset() const { return m_centerOffset; }
    void setCenterOffset(gfx::Point offset) { m_centerOffset = offset; }
    std::shared_ptr<MapAnnotation> annotation() const { return m_annotation.lock(); }
    void setAnnotation(const std::shared_ptr<MapAnnotation>& annotation) { m_annotation = annotation; }

protected:
    explicit AnnotationView(gfx::Rect frame)
        : View(frame)
    {
    }

private:
    gfx::Point m_centerOffset;
    std::weak_ptr<MapAnnotation> m_annotation;
};

/// The default mark: a round-headed pin whose point touches the place.
class MarkerAnnotationView : public AnnotationView {
public:
    static std::shared_ptr<MarkerAnnotationView> create();
    gfx::Color markerTintColor() const { return m_tint; }
    void setMarkerTintColor(gfx::Color);

protected:
    MarkerAnnotationView();
    bool drawsContent() const override { return true; }
    void draw(gfx::GraphicsContext&, gfx::Rect) override;

private:
    gfx::Color m_tint { gfx::Color::rgba(1, 0.23, 0.19, 1) };
};

}
