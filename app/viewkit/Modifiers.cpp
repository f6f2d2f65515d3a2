// The small view modifiers of the declarative kit.

#include "app/viewkit/VerticalRotationModifier.h"

#include "platform/decl/ColorView.h"
#include "platform/decl/GeometryReader.h"
#include "platform/decl/Preferences.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace orv {

namespace {

// With several reported sizes the last one wins; without any, the size is zero.
struct ContentSizePreferenceKey {
    using Value = gfx::Size;
    static Value defaultValue() { return {}; }
    static void reduce(Value& value, Value next) { value = next; }
};

// Puts a clear, geometry-reading background behind the view and copies one of its dimensions into
// the binding. Since it is a background, it takes the view's size without affecting it.
decl::AnyView measuring(const decl::AnyView& view, decl::Binding<double> into, bool height)
{
    // What the reader measured last and what was written last: a write goes out only for a new measurement, once the
    // reader is on screen.
    struct Track {
        double latest { 0 };
        std::optional<double> written;
        bool appeared { false };
    };
    return decl::Body(
        [view, into, height](decl::Context& context) {
            // The track lives in the state as a shared pointer, so the callbacks of successive
            // passes work on the same record.
            auto track = context.state(std::make_shared<Track>()).get();
            auto write = [track, into] {
                // With 120 measured before appearing, nothing is written; `onAppear` then writes
                // 120, a repeat of 120 is skipped, and 130 goes out. `written` starts empty, so a
                // first measurement of 0 is written too.
                if (!track->appeared || track->written == track->latest)
                    return;
                // Recorded before the binding is set, so if setting it leads back here with the
                // same measurement, the check above ends the cycle.
                track->written = track->latest;
                into.set(track->latest);
            };
            return view.background(decl::GeometryReader([track, write, height](const decl::GeometryProxy& proxy) {
                double measured = std::max(height ? proxy.size.height : proxy.size.width, 0.0);
                // Stored before the callbacks below can run, as `write` reads the value from the
                // track and not from an argument.
                track->latest = measured;
                return decl::ColorView(gfx::Color::clear())
                    .onAppear([track, write] {
                        track->appeared = true;
                        write();
                    })
                    .onChange(measured, std::function<void(const double&)>([write](const double&) { write(); }));
            }));
        },
        typeid(Track));
}
}

decl::Angle VerticalRotationModifier::asAngle(VerticalRotationType type)
{
    return decl::Angle::degrees(type == VerticalRotationType::clockwise ? 90 : -90);
}

// Rotation turns the drawing but not the space the layout reserves, so the unrotated size is
// measured and the frame swaps its sides: content 200 wide and 30 high gets a frame 30 wide and
// 200 high. Until the preference first arrives, the stored size is zero.
decl::AnyView VerticalRotationModifier::body(decl::Context& context) const
{
    auto contentSize = context.state(gfx::Size {});
    return content.fixedSize()
        .overlay(decl::GeometryReader([](const decl::GeometryProxy& proxy) {
            return decl::ColorView(gfx::Color::clear()).preference<ContentSizePreferenceKey>(proxy.size);
        }))
        .onPreferenceChange<ContentSizePreferenceKey>([contentSize](const gfx::Size& size) { contentSize.set(size); })
        .rotationEffect(asAngle(rotation))
        .frame(contentSize->height, contentSize->width);
}

decl::AnyView VisiblyDisabled::body(const decl::AnyView& content) const
{
    // Read once, so the dimming and the disabling agree within a pass.
    bool flag = disabled.get();
    return content.opacity(flag ? 0.2 : 1).disabled(flag);
}

decl::AnyView shadowedStyle(const decl::AnyView& view)
{
    // The second, wider shadow is applied to the result of the first, so the two add up.
    return view.shadow(gfx::Color::black().withAlpha(0.08), 2).shadow(gfx::Color::black().withAlpha(0.16), 24);
}

decl::AnyView getHeight(const decl::AnyView& view, decl::Binding<double> height)
{
    return measuring(view, std::move(height), true);
}

decl::AnyView getWidth(const decl::AnyView& view, decl::Binding<double> width)
{
    return measuring(view, std::move(width), false);
}

}
