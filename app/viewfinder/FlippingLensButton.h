#pragma once
// FlippingLensButton: the readout of the lens in use: focal length (with the extender's line), the angle-of-view
// wedge and the angle in whole degrees, in one row.

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace orv {

class CurrentCameraPackage;
class FOVOval;
class StandardLabel;

/// What a tap on the lens readout asks of its host.
class FlippingLensButtonProtocol {
public:
    virtual ~FlippingLensButtonProtocol() = default;
    /// A tap on the left half: open the lens choice.
    virtual void lensTouched() = 0;
    /// A tap on the right half: show the full-screen angle-of-view diagram.
    virtual void fovTouched() = 0;
};

/// The compact variant sits in the viewfinder's bottom bar with a faint outline; the full variant shrinks to its
/// content and shows white readouts. Both readouts turn red while a lens adapter is on the device camera. Taps on the
/// left half (the middle line included) and the right half go to the delegate; without one they do nothing.
/// Main thread only.
class FlippingLensButton : public ui::View {
public:
    enum class Variant { compact, full };

    /// Shows the program's current set-up at once, and re-reads it at every update.
    static std::shared_ptr<FlippingLensButton> create(gfx::Rect frame, Variant = Variant::compact);
    /// Shows the set-up of `package` instead; with none, nothing until its owner writes values.
    static std::shared_ptr<FlippingLensButton> create(
        gfx::Rect frame, std::shared_ptr<CurrentCameraPackage> package, Variant = Variant::compact);

    const std::shared_ptr<FOVOval>& fovOval() const { return m_fovOval; }
    const std::shared_ptr<StandardLabel>& lensLabel() const { return m_lensLabel; }
    const std::shared_ptr<StandardLabel>& fovLabel() const { return m_fovLabel; }
    const std::shared_ptr<StandardLabel>& extenderLabel() const { return m_extenderLabel; }
    /// Degrees; writes the angle label (whole degrees, halves to even) and the wedge.
    double fov() const { return m_fov; }
    void setFov(double degrees);
    const std::string& lensMM() const { return m_lensMM; }
    void setLensMM(std::string);
    std::shared_ptr<FlippingLensButtonProtocol> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<FlippingLensButtonProtocol> delegate) { m_delegate = std::move(delegate); }

    /// Re-reads the set-up and refreshes every readout.
    virtual void update();
    /// Lays out the lens and extender lines for a set-up with or without a range extender; the caller writes the
    /// extender text first.
    virtual void updateForExtender(bool usingExtender);
    /// The colour of the focal length and the angle; the extender line keeps its own.
    virtual void titleColor(const gfx::Color&);

protected:
    using PackageSource = std::function<std::shared_ptr<CurrentCameraPackage>()>;
    FlippingLensButton(gfx::Rect frame, PackageSource);
    virtual void setUpForNormal();

private:
    static std::shared_ptr<FlippingLensButton> make(gfx::Rect, PackageSource, Variant);
    void layOutFull();
    void tapped(gfx::Point);

    PackageSource m_package;
    std::shared_ptr<FOVOval> m_fovOval;
    double m_fov { 50 };
    std::weak_ptr<FlippingLensButtonProtocol> m_delegate;
    std::shared_ptr<StandardLabel> m_lensLabel;
    std::shared_ptr<StandardLabel> m_fovLabel;
    std::shared_ptr<StandardLabel> m_extenderLabel;
    std::string m_lensMM { "32mm" };
};

}
