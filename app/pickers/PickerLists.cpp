/*
 * Builds the bodies of the picker's four lists from the PickCameraSettings object found in the
 * view environment. Two bodies draw records, taken from the search results and cast to the type
 * they show; the other two draw the names of the filter results, in one column or in three. Rows
 * come from one shared helper, and each tap handler keeps the settings alive by shared pointer, so
 * a tap writes to the same object the rows were read from.
 */
#include "app/cameradata/Camera.h"
#include "app/cameradata/CurrentCameraPackage.h"
#include "app/cameradata/RangeExtender.h"
#include "app/pickers/CameraList.h"
#include "app/pickers/ExtenderList.h"
#include "app/pickers/GridList.h"
#include "app/pickers/PickCameraSettings.h"
#include "app/pickers/PickerLook.h"
#include "app/pickers/VerticalList.h"
#include "app/viewkit/GalleryColors.h"
#include "app/viewkit/MyFont.h"
#include "platform/decl/Animation.h"
#include "platform/decl/Context.h"
#include "platform/decl/Grid.h"
#include "platform/decl/Spacer.h"
#include "platform/decl/Text.h"
#include "platform/store/Object.h"

namespace orv {

namespace {

/// The row every list draws: the text at the leading edge, answering taps within 10 points of it.
decl::AnyView pickerRow(const std::string& text, std::function<void()> tap)
{
    using namespace decl;
    // The padding is applied before the tap handler, so the 10 points count as part of the target;
    // the spacer stays outside it, so the rest of the row does not answer.
    return HStack({
        titleStyle(Text(text), MyFont::FontSize::regular, galleryAppColor()).padding(10).onTapGesture(std::move(tap)),
        Spacer(),
    });
}

// Objects of another type, and null pointers, fail the cast and are left out; the order is kept.
// Camera, RangeExtender, Camera gives two records when asked for cameras and one when asked for
// extenders.
template <class T> std::vector<std::shared_ptr<T>> recordsOf(const PickCameraSettings::Objects& objects)
{
    std::vector<std::shared_ptr<T>> records;
    for (const auto& object : objects) {
        if (auto record = std::dynamic_pointer_cast<T>(object))
            records.push_back(std::move(record));
    }
    return records;
}

std::vector<decl::AnyView> nameRows(const std::shared_ptr<PickCameraSettings>& settings)
{
    std::vector<decl::AnyView> rows;
    for (const auto& name : settings->filterResults()) {
        // The name is captured by value because the tap comes long after the loop variable is
        // gone. It is also the row's identity, so rows are told apart only while their names
        // differ.
        rows.push_back(pickerRow(name, [settings, name] {
            decl::withAnimation([&] { settings->updateForSelection(name); });
        }).id(decl::ViewId(name)));
    }
    return rows;
}

}

decl::AnyView CameraList::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<PickCameraSettings>();
    std::vector<AnyView> rows;
    for (const auto& camera : recordsOf<Camera>(settings->searchResults())) {
        rows.push_back(pickerRow(camera->sensorName() + " " + camera->aspectRatio(), [settings, camera] {
            withAnimation([&] { settings->setSelectedCamera(camera); });
        }).id(objectId(*camera)));
    }
    return LazyVStack(HorizontalAlignment::center, std::nullopt, std::move(rows));
}

decl::AnyView ExtenderList::body(decl::Context& context) const
{
    using namespace decl;
    auto settings = context.environmentObject<PickCameraSettings>();
    std::vector<AnyView> rows;
    for (const auto& extender : recordsOf<RangeExtender>(settings->searchResults())) {
        // Unlike a tap on a camera, which only sets the selection in the settings, this one
        // changes the set-up in use and ends the picker. The extender is set first, so the set-up
        // is complete by the time the screen closes.
        rows.push_back(pickerRow(extender->model(), [settings, extender] {
            settings->services().package->setRangeExtender(extender);
            settings->close();
        }).id(objectId(*extender)));
    }
    return LazyVStack(HorizontalAlignment::center, std::nullopt, std::move(rows));
}

decl::AnyView VerticalList::body(decl::Context& context) const
{
    using namespace decl;
    return LazyVStack(
        HorizontalAlignment::center, std::nullopt, nameRows(context.environmentObject<PickCameraSettings>()));
}

decl::AnyView GridList::body(decl::Context& context) const
{
    using namespace decl;
    // One column description used three times gives three columns of equal, flexible width, with 5
    // points between columns as between rows.
    GridItem column = GridItem::flexible();
    column.spacing = 5;
    return LazyVGrid({ column, column, column }, nameRows(context.environmentObject<PickCameraSettings>()),
        HorizontalAlignment::center, 5);
}

}
