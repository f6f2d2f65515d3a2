// The public record mappers: reading, writing, completeness, equality and hashing.

#include "app/cameradata/CloudCamera.h"
#include "app/cameradata/CloudExtender.h"
#include "app/cameradata/CloudLastUpdate.h"
#include "app/cameradata/CloudLens.h"
#include "app/cameradata/CloudRecordFields.h"
#include "platform/core/Console.h"

#include <fmt/core.h>

#include <functional>

namespace orv {

namespace {

using namespace cloudfields;

std::size_t hashOf(const std::optional<std::string>& uuid)
{
    return uuid ? std::hash<std::string> {}(*uuid) ^ 0x9e3779b97f4a7c15ull : 0x51ed270b2a1c3d45ull;
}

bool blank(const std::optional<std::string>& text)
{
    return !text || text->empty();
}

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

}

CloudCamera::CloudCamera(std::shared_ptr<PublicRecord> from)
    : record(std::move(from))
{
    const auto& r = *record;
    uuid = text(r, "CD_uuid");
    cameraManufacturer = text(r, "CD_cameraManufacturer");
    formatName = text(r, "CD_formatName");
    aspectRatio = text(r, "CD_aspectRatio");
    sensorName = text(r, "CD_sensorName");
    defaultCamera = boolean(r, "CD_defaultCamera");
    sensorOrder = integer(r, "CD_sensorOrder");
    horizontalSize = real(r, "CD_horozontalSize");
    verticalSize = real(r, "CD_verticalSize");
    showInImax = boolean(r, "CD_showInImax");
    showInTessel = boolean(r, "CD_showInTessel");
    showInPro = boolean(r, "CD_showInPro");
    showInTesselXL = boolean(r, "CD_showInTesselXL");
    order = integer(r, "CD_order");
}

void CloudCamera::updateRecord(const CloudCamera& other) const
{
    if (record)
        other.updateRecord(*record);
}

void CloudCamera::updateRecord(PublicRecord& r) const
{
    write(r, "CD_uuid", uuid);
    write(r, "CD_cameraManufacturer", cameraManufacturer);
    write(r, "CD_formatName", formatName);
    write(r, "CD_aspectRatio", aspectRatio);
    write(r, "CD_sensorName", sensorName);
    write(r, "CD_defaultCamera", defaultCamera);
    write(r, "CD_sensorOrder", sensorOrder);
    write(r, "CD_horozontalSize", horizontalSize);
    write(r, "CD_verticalSize", verticalSize);
    write(r, "CD_showInImax", showInImax);
    write(r, "CD_showInTessel", showInTessel);
    write(r, "CD_showInPro", showInPro);
    write(r, "CD_showInTesselXL", showInTesselXL);
    write(r, "CD_order", order);
}

bool CloudCamera::problem() const
{
    if (!defaultCamera || !showInTessel || !showInPro || !showInImax || !showInTesselXL || !sensorOrder
        || !horizontalSize || !verticalSize)
        return true;
    if (blank(cameraManufacturer) || blank(aspectRatio) || blank(formatName) || blank(sensorName) || blank(uuid))
        return true;
    return *horizontalSize == 0 || *verticalSize == 0;
}

std::size_t CloudCamera::hashValue() const
{
    return hashOf(uuid);
}

bool CloudCamera::operator==(const CloudCamera& o) const
{
    return uuid == o.uuid && cameraManufacturer == o.cameraManufacturer && aspectRatio == o.aspectRatio
        && formatName == o.formatName && sensorName == o.sensorName && showInPro == o.showInPro
        && showInImax == o.showInImax && showInTessel == o.showInTessel && showInTesselXL == o.showInTesselXL
        && defaultCamera == o.defaultCamera && sensorOrder == o.sensorOrder && horizontalSize == o.horizontalSize
        && verticalSize == o.verticalSize;
}

CloudLens::CloudLens(std::shared_ptr<PublicRecord> from)
    : record(std::move(from))
{
    const auto& r = *record;
    uuid = text(r, "CD_uuid");
    manufacturer = text(r, "CD_manufacturer");
    lensSeries = text(r, "CD_lensSeries");
    zoom = boolean(r, "CD_zoom");
    lensOrder = integer(r, "CD_lensOrder");
    lensSet = boolean(r, "CD_lensSet");
    lensMM = real(r, "CD_lensMM");
    squeezeRatio = real(r, "CD_squeezeRatio");
    minImageCircle = real(r, "CD_minImageCircle");
    maxImageCircle = real(r, "CD_maxImageCircle");
    zoomRange = text(r, "CD_zoomRange");
    order = integer(r, "CD_order");
}

void CloudLens::printAllValues() const
{
    pf::console(fmt::format("{} {} {} {} {} {} {} {} {} {} {}", shown(uuid), shown(manufacturer), shown(lensSeries),
        shown(zoom), shown(lensOrder), shown(lensSet), shown(lensMM), shown(squeezeRatio), shown(minImageCircle),
        shown(maxImageCircle), shown(order)));
}

void CloudLens::updateRecord(const CloudLens& other) const
{
    if (record)
        other.updateRecord(*record);
}

void CloudLens::updateRecord(PublicRecord& r) const
{
    write(r, "CD_uuid", uuid);
    write(r, "CD_manufacturer", manufacturer);
    write(r, "CD_lensSeries", lensSeries);
    write(r, "CD_zoom", zoom);
    write(r, "CD_lensOrder", lensOrder);
    write(r, "CD_lensSet", lensSet);
    write(r, "CD_lensMM", lensMM);
    write(r, "CD_squeezeRatio", squeezeRatio);
    write(r, "CD_minImageCircle", minImageCircle);
    write(r, "CD_maxImageCircle", maxImageCircle);
    write(r, "CD_zoomRange", zoomRange);
    write(r, "CD_order", order);
}

bool CloudLens::problem() const
{
    return !manufacturer || !lensSeries || !order || !lensSet || !zoom || !lensMM || !squeezeRatio;
}

std::size_t CloudLens::hashValue() const
{
    return hashOf(uuid);
}

bool CloudLens::operator==(const CloudLens& o) const
{
    return uuid == o.uuid && manufacturer == o.manufacturer && lensSeries == o.lensSeries && lensSet == o.lensSet
        && squeezeRatio == o.squeezeRatio && zoom == o.zoom;
}

CloudExtender::CloudExtender(std::shared_ptr<PublicRecord> from)
    : record(std::move(from))
{
    const auto& r = *record;
    manufacturer = text(r, "CD_manufacturer");
    model = text(r, "CD_model");
    magnification = real(r, "CD_magnification");
    squeeze = real(r, "CD_squeeze");
    uuid = text(r, "CD_uuid");
    order = integer(r, "CD_order");
}

void CloudExtender::printAllValues() const
{
    pf::console(fmt::format("{} {} {} {} {} {}", shown(manufacturer), shown(model), shown(magnification),
        shown(squeeze), shown(uuid), shown(order)));
}

void CloudExtender::updateRecord(const CloudExtender& other) const
{
    if (record)
        other.updateRecord(*record);
}

void CloudExtender::updateRecord(PublicRecord& r) const
{
    write(r, "CD_manufacturer", manufacturer);
    write(r, "CD_model", model);
    write(r, "CD_magnification", magnification);
    write(r, "CD_squeeze", squeeze);
    write(r, "CD_uuid", uuid);
    write(r, "CD_order", order);
}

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

bool CloudExtender::operator==(const CloudExtender& o) const
{
    return uuid == o.uuid && model == o.model && manufacturer == o.manufacturer && magnification == o.magnification
        && squeeze == o.squeeze;
}

CloudLastUpdate::CloudLastUpdate(const PublicRecord& r)
    : lastUpdate(date(r, "lastUpdate"))
{
}

}
