/*
 * Builds a row from the shared picker settings: a prompt or hint for some stages, then a chip for
 * the maker and one for the sensor when they are set. Tapping a chip changes the stage in the
 * settings. The slide-in works through offsets kept there as well: elements are laid out at the
 * current offset, and the first to appear sets it to zero, which the animation turns into
 * movement.
 */
#include "app/pickers/CameraProgress.h"

#include "app/pickers/PickCameraSettings.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Context.h"
#include "platform/decl/Shapes.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"

namespace orv {

namespace {

/// One second, a fast start and a long ease-out.
decl::Animation lowEaseout()
{
    return decl::Animation::timingCurve(0, 1, 0.8, 1, 1);
}

decl::AnyView chipOutline(const decl::AnyView& view)
{
    // The padding comes first so that the outline encloses it. The outline takes no hits, which
    // leaves taps to the chip beneath.
    return view.padding(10).overlay(
        decl::RoundedRectangle(15).stroke(gfx::Color::gray().withAlpha(0.2), 1).allowsHitTesting(false));
}

}

decl::AnyView CameraProgress::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<PickCameraSettings>();
    auto stage = settings->stage();
    double first = settings->firstOffset();
    double second = settings->secondOffset();
    // The prompts and the maker chip share the first offset, so clearing it for one moves them
    // all. There is movement only if the offset was not zero before the element appeared.
    auto slideFirst = [settings, first](AnyView view) {
        return view.offset(first, 0).animation(lowEaseout(), first).onAppear([settings] {
            settings->setFirstOffset(0);
        });
    };
    // Each stage's prompt is an element of its own, so that it slides in (and its offset is cleared) every time
    // its stage begins, not only for the first prompt shown in this place.
    auto prompt = [&](const char* text) {
        return slideFirst(titleStyle(Text(text), MyFont::FontSize::small).padding(10)).id(std::string(text));
    };

    std::vector<AnyView> row;
    if (stage == NewCameraStage::lensManufacturer)
        row.push_back(prompt("Pick your Lens Manufacturer"));
    if (stage == NewCameraStage::extenderManufacturer)
        row.push_back(prompt("Pick your Extender Manufacturer"));
    if (stage == NewCameraStage::lensPicker) {
        row.push_back(slideFirst(
            titleStyle(Text("If you see lenses in red,\nthey are too wide for this device"), MyFont::FontSize::small)
                .lineLimit(2)));
    }
    // The chip depends on a maker being set and not on the stage, so it can stand beside a prompt.
    if (const auto& maker = settings->manufacturer()) {
        auto chip = chipOutline(titleStyle(Text(*maker), MyFont::FontSize::small, galleryAppColor()))
                        .onTapGesture([settings] {
                            withAnimation([&] {
                                // Back to the first stage of the chip's family.
                                if (isLens(settings->stage()))
                                    settings->setStage(NewCameraStage::lensManufacturer);
                                // Each test reads the stage again, after the change a test above
                                // may have made. The stage set for one family must therefore not
                                // belong to a family tested later, or the tap would move on a
                                // second time.
                                if (isCamera(settings->stage()))
                                    settings->setStage(NewCameraStage::cameraManufacturer);
                                if (isExtender(settings->stage()))
                                    settings->setStage(NewCameraStage::extenderManufacturer);
                            });
                        });
        // The id does not contain the maker's name, so choosing another maker keeps the same
        // element instead of making a new one that appears again.
        row.push_back(slideFirst(chip).id("manufacturer"));
    }
    if (const auto& sensor = settings->sensor()) {
        // Here the offset is on the text inside the outline, so the words slide while the outline
        // stays in place; the maker chip moves as a whole.
        auto text = titleStyle(Text(*sensor), MyFont::FontSize::small, galleryAppColor())
                        .offset(second, 0)
                        .animation(lowEaseout(), second)
                        .onAppear([settings] { settings->setSecondOffset(0); });
        row.push_back(
            chipOutline(text)
                .onTapGesture([settings] { withAnimation([&] { settings->setStage(NewCameraStage::cameraSensor); }); })
                .id("sensor"));
    }
    return HStack(VerticalAlignment::center, 10, std::move(row));
}

}
