/*
 * Runs the form that adds a custom camera or edits the current one, and stores the result. The
 * form's texts, stage and shake flag live in one state value; the opening stage takes make and
 * ratio, then leads to entry by dimensions or by pixels. Saving goes through updateCustomCamera(),
 * which gets or makes the camera, writes the fields, saves, refreshes the search results and
 * closes the form. If nothing could be stored the form stays open and shakes.
 */
#include "app/pickers/NewCustomCamera.h"

#include "app/animation/Shake.h"
#include "app/cameradata/Camera.h"
#include "app/cameradata/CameraServiceAndUpdate.h"
#include "app/cameradata/CustomCamera.h"
#include "app/controls/IconView.h"
#include "app/controls/RoundedButton.h"
#include "app/foundation/ManagedObjectHelpers.h"
#include "app/foundation/StringLayout.h"
#include "app/pickers/FloatInputSegment.h"
#include "app/pickers/PickCameraSettings.h"
#include "app/pickers/PickerLook.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "app/viewkit/Palette.h"
#include "app/viewkit/SimpleButtonType.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Button.h"
#include "platform/decl/ColorView.h"
#include "platform/decl/Context.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Stack.h"
#include "platform/decl/Text.h"
#include "platform/store/Context.h"

namespace orv {

// Gives the camera being edited if there is one, otherwise a new object from the user's store with
// default values filled in. The result is null when the store yields no object of the CustomCamera
// type, so callers must check it.
std::shared_ptr<CustomCamera> NewCustomCamera::customCamera(PickCameraSettings& settings)
{
    if (settings.currentCustomCamera())
        return settings.currentCustomCamera();
    auto camera = std::dynamic_pointer_cast<CustomCamera>(
        settings.services().user->returnNewObject(EntityType::customCamera, true, ""));
    if (camera)
        camera->setDefaultValuesForCustomCamera();
    return camera;
}

pf::Result<void> NewCustomCamera::updateCustomCamera(
    PickCameraSettings& settings, const CustomCameraForm& form, double hSize, double vSize)
{
    // Noted before a camera is fetched or made, because it decides later whether a failed save may
    // delete the object: a camera the user was editing must survive.
    bool isNew = !settings.currentCustomCamera();
    auto camera = customCamera(settings);
    if (!camera)
        return pf::Error { pf::ErrorCode::unavailable, "no custom camera could be made" };
    // Absent texts are stored as empty strings; sizes are written as given, without a check here.
    camera->setCustomCameraMake(form.make.value_or(""));
    camera->setCustomCameraAspect(form.ratio.value_or(""));
    camera->setHorozontalSize(hSize);
    camera->setVerticalSize(vSize);
    auto saved = save(*camera);
    if (saved.isError()) {
        // A camera made for this save goes again, so a second try makes no second one.
        if (auto context = camera->context(); isNew && context)
            context->deleteObject(camera);
        return saved;
    }
    // Fetched after the save so that the list behind the form includes the new or changed camera.
    // The objects are copied into the settings' own container type.
    const auto& cameras = settings.services().user->fetchAllCustomCameras();
    settings.setSearchResults(PickCameraSettings::Objects(cameras.begin(), cameras.end()));
    // Closing comes last and only on success; both error returns above leave the form open with
    // its texts.
    decl::withAnimation([&] { settings.setAddCustomCamera(false); });
    return {};
}

namespace {

using Form = CustomCameraForm;

/// A binding to one optional text of the form: absent shows as empty, empty is stored as absent.
decl::Binding<std::string> textBinding(decl::State<Form> form, std::optional<std::string> Form::*field)
{
    // The member pointer picks the field, so one helper serves make, ratio, sizes and pitch alike.
    return decl::Binding<std::string>([form, field] { return (form.get().*field).value_or(""); },
        [form, field](std::string text) {
            // The state is replaced as a whole, so the form is copied, one field changed and the
            // copy stored; the other fields carry over. Clearing a field that held "23.5" stores
            // no value, not an empty text.
            auto value = form.get();
            value.*field = text.empty() ? std::nullopt : std::optional(std::move(text));
            form.set(std::move(value));
        });
}

/// A labelled text row of the opening stage, laid out as the number rows are.
decl::AnyView textRow(decl::State<Form> form, std::optional<std::string> Form::*field, const char* title)
{
    // The same label width of 250 as the number rows, so the fields line up across the stages.
    return FloatInputSegment { textBinding(form, field), title, 250 };
}

decl::AnyView explanationRow(const char* text, const char* highlighted, const char* button, std::function<void()> tap)
{
    using namespace decl;
    auto font = MyFont { MyFont::FontSize::regular }.font();
    auto styled = hilightWords(text, { highlighted }, font, std::nullopt, appColor(), gfx::Color::white());
    return HStack({
        Text(styled).frame({ .maxWidth = 400 }, Alignment::leading).frame(400, std::nullopt, Alignment::leading),
        Spacer(),
        AnyView(RoundedButtonFixedWidth { button, galleryAppColor(), false, 200, std::move(tap) }),
    });
}

}

decl::AnyView NewCustomCamera::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<PickCameraSettings>();
    auto form = context.state(Form {});
    // Lets the shake effect read and write the one flag inside the form, leaving the other fields
    // as they are.
    auto shakeFlag = Binding<bool>([form] { return form.get().shake; },
        [form](bool value) {
            auto next = form.get();
            next.shake = value;
            form.set(std::move(next));
        });
    // Reads the form when called and not when this pass was drawn, so a button tapped later does
    // not overwrite newer typing with an old copy.
    auto change = [form](const std::function<void(Form&)>& edit) {
        auto next = form.get();
        edit(next);
        form.set(std::move(next));
    };
    // Null when a new camera is being added; it decides whether the fields are filled in
    // beforehand.
    auto editing = settings->currentCustomCamera();

    AnyView rows;
    switch (form.get().stage) {
    case Form::Stage::opening:
        rows = VStack(HorizontalAlignment::center, 20,
            {
                textRow(form, &Form::make, "CAMERA MAKE AND MODEL"),
                textRow(form, &Form::ratio, "FORMAT & ASPECT RATIO"),
                explanationRow(
                    "Enter the Active Sensor Dimensions for this camera format, both horizontal and vertical "
                    "in millimeters to two decimal places.",
                    "millimeters", "ADD BY DIMENSIONS",
                    [change] {
                        withAnimation([&] {
                            change([](Form& f) {
                                // The stage moves on only when the form's own check passes;
                                // otherwise the opening stage stays.
                                if (f.checkWehaveData())
                                    f.stage = Form::Stage::dimensions;
                            });
                        });
                    }),
                explanationRow(
                    "Enter the Active Pixel Count, both horizontal and vertical including the pixel pitch in "
                    "microns (0.001mm).",
                    "pixel pitch in microns", "ADD BY PIXELS",
                    [change] {
                        withAnimation([&] {
                            change([](Form& f) {
                                // The same condition guards the way to the pixel stage.
                                if (f.checkWehaveData())
                                    f.stage = Form::Stage::pixels;
                            });
                        });
                    }),
            });
        break;
    case Form::Stage::dimensions:
    case Form::Stage::pixels: {
        // Both entry stages share the code below. Pixels differ in the labels, the extra pitch row
        // and the spacer, and are not filled in beforehand.
        bool pixels = form.get().stage == Form::Stage::pixels;
        auto save = [settings, form, change] {
            auto next = form.get();
            auto sizes = next.sizesToSave();
            // The order matters: without sizes the update is never called and the empty optional
            // is not read. On success there is nothing left to do, as the update has already
            // closed the form.
            if (sizes && !updateCustomCamera(*settings, next, sizes->first, sizes->second).isError())
                return;
            // Nothing was stored: the rows shake and the texts stay.
            change([](Form& f) { f.shake = true; });
        };
        std::vector<AnyView> column {
            FloatInputSegment {
                textBinding(form, &Form::horizontalSize), pixels ? "SENSOR WIDTH (PX)" : "SENSOR WIDTH (MM)", 250 },
            FloatInputSegment {
                textBinding(form, &Form::verticalSize), pixels ? "SENSOR HEIGHT (PX)" : "SENSOR HEIGHT (MM)", 250 },
        };
        // A pixel count gives a length only together with the pitch: 4000 pixels of 5 microns span
        // 20 mm.
        if (pixels)
            column.push_back(FloatInputSegment { textBinding(form, &Form::pixelPitch), "PIXEL PITCH (MICRONS)", 250 });
        column.push_back(AnyView(RoundedButtonFixedWidth { "SAVE", galleryAppColor(), false, 200, save }));
        if (pixels)
            column.push_back(Spacer());
        rows = VStack(HorizontalAlignment::center, 20, std::move(column));
        // A saved camera is given its two sizes but no pixel count or pitch, so there is something
        // to put back for the dimensions stage alone.
        if (!pixels && editing) {
            // Done when the stage appears and not on each redraw, which would replace what the
            // user is typing with the stored sizes.
            rows = rows.onAppear([change, editing] {
                change([&](Form& f) {
                    f.horizontalSize = shortestDecimalWithFraction(editing->horozontalSize());
                    f.verticalSize = shortestDecimalWithFraction(editing->verticalSize());
                });
            });
        }
        break;
    }
    }

    // The cross merely closes the form; it saves nothing and leaves the camera being edited
    // untouched.
    auto header = ZStack(
        {
            ColorView(topBarColor()).frame(std::nullopt, galleryTopMenuHeight).ignoresSafeArea(edgesHorizontal),
            titleStyle(Text(Form::title(form.get().stage)), MyFont::FontSize::title, gfx::Color::gray(), false, true)
                .padding(10),
            HStack({
                Spacer(),
                Button(AnyView(IconView { appColor(), SimpleButtonType::cross }).frame(30, 30).frame(40, 40),
                    [settings] { withAnimation([&] { settings->setAddCustomCamera(false); }); }),
            }),
        })
                      .frame(std::nullopt, galleryTopMenuHeight);
    // The shake wraps the padded rows alone, so the header stays still while the rows move.
    auto formView = VStack(
        HorizontalAlignment::center, 20, { header, shake(rows.padding(edgesHorizontal, 40), shakeFlag), Spacer() })
                        .background(ColorView(mainViewBack()).ignoresSafeArea());
    if (!editing)
        return formView;
    // Fills make and ratio from the camera once the form appears. They must be in the form even if
    // the user leaves them alone, since saving writes both texts back to the camera.
    return formView.onAppear([change, editing] {
        change([&](Form& f) {
            f.make = editing->customCameraMake();
            f.ratio = editing->customCameraAspect();
        });
    });
}

}
