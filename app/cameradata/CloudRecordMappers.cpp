// The public record mappers: reading, writing, completeness, equality and hashing.

#include "app/cameradata/CloudCamera.h"
#include "app/cameradata/CloudExtender.h"
#include "app/cameradata/CloudLastUpdate.h"
#include "app/cameradata/CloudLens.h"
#include "app/cameradata/CloudRecordFields.h"
#include "platform/core/Console.h"

#include <fmt/core.h>

#include <functional>
#include <type_traits>
#include <variant>
#include <vector>

namespace orv {

namespace {

using namespace cloudfields;

// Equality of the mappers compares `uuid` among other fields, so hashing it alone keeps equal
// objects at equal hashes. Objects without a uuid share one fixed hash and are told apart by
// equality alone.
std::size_t hashOf(const std::optional<std::string>& uuid)
{
    return uuid ? std::hash<std::string> {}(*uuid) ^ 0x9e3779b97f4a7c15ull : 0x51ed270b2a1c3d45ull;
}

bool blank(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

// A missing text prints as "nil" but a present, empty one prints as nothing, so the two can be
// told apart in the console line.
template <class T> std::string shown(const std::optional<T>& value)
{
    if (!value)
        return "nil";
    if constexpr (std::is_same_v<T, std::string>)
        return *value;
    else if constexpr (std::is_same_v<T, bool>)
        return *value ? "true" : "false";
    else
        return fmt::format("{}", *value);
}

// Ties a record field's name to the member that holds it. The variant lists the four member types
// the mappers use, and the alternative held decides which reader applies. `name` is not copied, so
// it must point to text that outlives the table, as the literals below do.
template <class Mapper> struct Field {
    const char* name;
    std::variant<std::optional<std::string> Mapper::*, std::optional<std::int64_t> Mapper::*,
        std::optional<double> Mapper::*, std::optional<bool> Mapper::*>
        member;
};

// Fills each listed member from the record, overwriting what it held: a field that is absent or of
// the wrong kind empties its member.
template <class Mapper> void readFields(Mapper& mapper, const PublicRecord& record, std::vector<Field<Mapper>> fields)
{
    for (const auto& field : fields) {
        std::visit(
            [&](auto member) {
                using Value = typename std::remove_reference_t<decltype(mapper.*member)>::value_type;
                // The type inside the member's optional picks the reader at compile time. The last
                // branch takes whatever is not text, integer or real as a Boolean, so a new
                // alternative in Field needs a branch of its own before it.
                if constexpr (std::is_same_v<Value, std::string>)
                    mapper.*member = text(record, field.name);
                else if constexpr (std::is_same_v<Value, std::int64_t>)
                    mapper.*member = integer(record, field.name);
                else if constexpr (std::is_same_v<Value, double>)
                    mapper.*member = real(record, field.name);
                else
                    mapper.*member = boolean(record, field.name);
            },
            field.member);
    }
}

// Uses the same table as reading, so a field read under one name is written back under that name.
// An empty member removes its field from the record: a lens with no `zoomRange` leaves the record
// without "CD_zoomRange". Record fields outside the table are not touched.
template <class Mapper> void writeFields(const Mapper& mapper, PublicRecord& record, std::vector<Field<Mapper>> fields)
{
    for (const auto& field : fields)
        std::visit([&](auto member) { write(record, field.name, mapper.*member); }, field.member);
}

const std::vector<Field<CloudCamera>>& cameraFields()
{
    // These names are the record's own keys and must match it letter for letter,
    // "CD_horozontalSize" included; a respelled key would read as empty and be written as a
    // separate field. The table is built on the first call and shared by reading and writing.
    static const std::vector<Field<CloudCamera>> fields {
        { "CD_uuid", &CloudCamera::uuid },
        { "CD_cameraManufacturer", &CloudCamera::cameraManufacturer },
        { "CD_formatName", &CloudCamera::formatName },
        { "CD_aspectRatio", &CloudCamera::aspectRatio },
        { "CD_sensorName", &CloudCamera::sensorName },
        { "CD_defaultCamera", &CloudCamera::defaultCamera },
        { "CD_sensorOrder", &CloudCamera::sensorOrder },
        { "CD_horozontalSize", &CloudCamera::horizontalSize },
        { "CD_verticalSize", &CloudCamera::verticalSize },
        { "CD_showInImax", &CloudCamera::showInImax },
        { "CD_showInTessel", &CloudCamera::showInTessel },
        { "CD_showInPro", &CloudCamera::showInPro },
        { "CD_showInTesselXL", &CloudCamera::showInTesselXL },
        { "CD_order", &CloudCamera::order },
    };
    return fields;
}

// A lens property needs a row here to be read or written; one left out would stay empty after
// reading and never reach the record.
const std::vector<Field<CloudLens>>& lensFields()
{
    static const std::vector<Field<CloudLens>> fields {
        { "CD_uuid", &CloudLens::uuid },
        { "CD_manufacturer", &CloudLens::manufacturer },
        { "CD_lensSeries", &CloudLens::lensSeries },
        { "CD_zoom", &CloudLens::zoom },
        { "CD_lensOrder", &CloudLens::lensOrder },
        { "CD_lensSet", &CloudLens::lensSet },
        { "CD_lensMM", &CloudLens::lensMM },
        { "CD_squeezeRatio", &CloudLens::squeezeRatio },
        { "CD_minImageCircle", &CloudLens::minImageCircle },
        { "CD_maxImageCircle", &CloudLens::maxImageCircle },
        { "CD_zoomRange", &CloudLens::zoomRange },
        { "CD_order", &CloudLens::order },
    };
    return fields;
}

const std::vector<Field<CloudExtender>>& extenderFields()
{
    static const std::vector<Field<CloudExtender>> fields {
        { "CD_manufacturer", &CloudExtender::manufacturer },
        { "CD_model", &CloudExtender::model },
        { "CD_magnification", &CloudExtender::magnification },
        { "CD_squeeze", &CloudExtender::squeeze },
        { "CD_uuid", &CloudExtender::uuid },
        { "CD_order", &CloudExtender::order },
    };
    return fields;
}

}

// The pointer must not be null, since the record is read at once. Reading goes through the member
// `record` because `from` has already been moved from.
CloudCamera::CloudCamera(std::shared_ptr<PublicRecord> from)
    : record(std::move(from))
{
    readFields(*this, *record, cameraFields());
}

// Copies the other camera's values into the record this camera was read from. This camera's own
// members keep their old values, so it and its record can differ afterwards. A camera made without
// a record does nothing.
void CloudCamera::updateRecord(const CloudCamera& other) const
{
    if (record)
        other.updateRecord(*record);
}

void CloudCamera::updateRecord(PublicRecord& r) const
{
    writeFields(*this, r, cameraFields());
}

// Tells whether the camera is too incomplete to use. The flags have only to be present, so false
// is as good as true; `order` is not asked for.
bool CloudCamera::problem() const
{
    if (!defaultCamera || !showInTessel || !showInPro || !showInImax || !showInTesselXL || !sensorOrder
        || !horizontalSize || !verticalSize)
        return true;
    if (blank(cameraManufacturer) || blank(aspectRatio) || blank(formatName) || blank(sensorName) || blank(uuid))
        return true;
    // Both sizes are known to be present by now, so reading through the optionals is allowed. A
    // width or height of 0 counts as a problem even in an otherwise full record.
    return *horizontalSize == 0 || *verticalSize == 0;
}

std::size_t CloudCamera::hashValue() const
{
    return hashOf(uuid);
}

// Two empty values compare equal and an empty one differs from any present one. `order` and
// `record` are left out, so the same camera read from two records, or listed at another position,
// is still equal.
bool CloudCamera::operator==(const CloudCamera& o) const
{
    return uuid == o.uuid && cameraManufacturer == o.cameraManufacturer && aspectRatio == o.aspectRatio
        && formatName == o.formatName && sensorName == o.sensorName && showInPro == o.showInPro
        && showInImax == o.showInImax && showInTessel == o.showInTessel && showInTesselXL == o.showInTesselXL
        && defaultCamera == o.defaultCamera && sensorOrder == o.sensorOrder && horizontalSize == o.horizontalSize
        && verticalSize == o.verticalSize;
}

// Needs a record that is not null, and shares it with the caller, so a later write through
// `updateRecord` is seen by both.
CloudLens::CloudLens(std::shared_ptr<PublicRecord> from)
    : record(std::move(from))
{
    readFields(*this, *record, lensFields());
}

void CloudLens::printAllValues() const
{
    pf::console(fmt::format("{} {} {} {} {} {} {} {} {} {} {}", shown(uuid), shown(manufacturer), shown(lensSeries),
        shown(zoom), shown(lensOrder), shown(lensSet), shown(lensMM), shown(squeezeRatio), shown(minImageCircle),
        shown(maxImageCircle), shown(order)));
}

// The direction is from `other` into this lens's record, not the reverse; the members of this lens
// do not change.
void CloudLens::updateRecord(const CloudLens& other) const
{
    if (record)
        other.updateRecord(*record);
}

void CloudLens::updateRecord(PublicRecord& r) const
{
    writeFields(*this, r, lensFields());
}

// Asks for presence only: a `zoom` of false or a `lensMM` of 0 passes. `lensOrder`, `zoomRange`
// and both image circles may be empty.
bool CloudLens::problem() const
{
    return !manufacturer || !lensSeries || !order || !lensSet || !zoom || !lensMM || !squeezeRatio;
}

std::size_t CloudLens::hashValue() const
{
    return hashOf(uuid);
}

// `squeezeRatio` is compared exactly, without a tolerance. Lenses that differ only in `lensMM`,
// the image circles or an order value count as equal, so a set keyed on this equality keeps just
// one of them.
bool CloudLens::operator==(const CloudLens& o) const
{
    return uuid == o.uuid && manufacturer == o.manufacturer && lensSeries == o.lensSeries && lensSet == o.lensSet
        && squeezeRatio == o.squeezeRatio && zoom == o.zoom;
}

CloudExtender::CloudExtender(std::shared_ptr<PublicRecord> from)
    : record(std::move(from))
{
    readFields(*this, *record, extenderFields());
}

void CloudExtender::printAllValues() const
{
    pf::console(fmt::format("{} {} {} {} {} {}", shown(manufacturer), shown(model), shown(magnification),
        shown(squeeze), shown(uuid), shown(order)));
}

// Leaves this extender's members alone and changes only its record, as the camera and lens
// versions do.
void CloudExtender::updateRecord(const CloudExtender& other) const
{
    if (record)
        other.updateRecord(*record);
}

void CloudExtender::updateRecord(PublicRecord& r) const
{
    writeFields(*this, r, extenderFields());
}

// Numbers need only be present, while the three texts must also hold at least one character.
bool CloudExtender::problem() const
{
    if (!order || !squeeze || !magnification)
        return true;
    return blank(manufacturer) || blank(model) || blank(uuid);
}

std::size_t CloudExtender::hashValue() const
{
    return hashOf(uuid);
}

// `order` is required by `problem` but not compared here, so moving an extender in the list does
// not make it a different one.
bool CloudExtender::operator==(const CloudExtender& o) const
{
    return uuid == o.uuid && model == o.model && manufacturer == o.manufacturer && magnification == o.magnification
        && squeeze == o.squeeze;
}

// Keeps only the date and not the record, so the record need not outlive this object. A field of
// another kind, such as a date written as text, leaves `lastUpdate` empty.
CloudLastUpdate::CloudLastUpdate(const PublicRecord& r)
    : lastUpdate(date(r, "lastUpdate"))
{
}

}
