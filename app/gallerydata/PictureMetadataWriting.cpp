// The module of the album's picture metadata: one of the two modules that link Exiv2 (the other reads EXIF in
// platform/graphics).

#include "app/gallerydata/PictureMetadataWriting.h"

#include <exiv2/exiv2.hpp>

#include <mutex>

namespace {

void prepareExiv2()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The XMP toolkit is set up once before any thread reads or writes XMP; Exiv2's warnings stay quiet.
        Exiv2::XmpParser::initialize();
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    });
}

Exiv2::TypeId exiv2Type(orv::PictureMetadataField::Type type)
{
    return type == orv::PictureMetadataField::Type::unsignedByte ? Exiv2::unsignedByte : Exiv2::unsignedRational;
}

}

extern "C" orv::PictureMetadataWritten orv_write_picture_metadata(const std::vector<std::uint8_t>& picture,
    const std::vector<orv::PictureMetadataField>& fields, std::vector<std::uint8_t>& written, std::string& failure)
{
    using Field = orv::PictureMetadataField;
    prepareExiv2();
    try {
        auto image = Exiv2::ImageFactory::open(picture.data(), static_cast<long>(picture.size()));
        if (!image.get())
            return orv::PictureMetadataWritten::notAPicture;
        image->readMetadata();
        auto& exif = image->exifData();
        auto& xmp = image->xmpData();
        for (const auto& field : fields) {
            if (field.block == Field::Block::xmp)
                xmp[field.key] = field.text;
            else if (field.type == Field::Type::asTagHas)
                exif[field.key] = field.text;
            else {
                auto value = Exiv2::Value::create(exiv2Type(field.type));
                value->read(field.text);
                exif[field.key].setValue(value.get());
            }
        }
        image->writeMetadata();
        auto& io = image->io();
        io.seek(0, Exiv2::BasicIo::beg);
        auto data = io.read(static_cast<long>(io.size()));
        written.assign(data.pData_, data.pData_ + data.size_);
        return orv::PictureMetadataWritten::written;
    } catch (const std::exception& error) {
        failure = error.what();
        return orv::PictureMetadataWritten::failed;
    }
}
