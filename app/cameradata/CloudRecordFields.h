#pragma once
// The reading and writing rules the public record mappers share.

#include "app/cameradata/PublicRecord.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orv::cloudfields {

// Reading takes a value of the property's kind only (a whole real reads as an integer, an integer as a real, 0 or
// 1 as a Boolean); anything else leaves the property empty. Writing removes the field for an empty property.
std::optional<std::string> text(const PublicRecord&, const std::string& field);
std::optional<std::int64_t> integer(const PublicRecord&, const std::string& field);
std::optional<double> real(const PublicRecord&, const std::string& field);
std::optional<bool> boolean(const PublicRecord&, const std::string& field);
std::optional<pf::Date> date(const PublicRecord&, const std::string& field);

template <class T> void write(PublicRecord& record, const std::string& field, const std::optional<T>& value)
{
    record.setValue(field, value ? std::optional<store::Value>(store::Value(*value)) : std::nullopt);
}

}
