#pragma once
// PublicRecord: one record of the program's public cloud database, its type and its fields by name.

#include "platform/core/Date.h"
#include "platform/store/Value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace orv {

/// A reference type: mappers write into the very record they were read from. Main thread, or the thread of the
/// database delivering it.
class PublicRecord {
public:
    static std::shared_ptr<PublicRecord> create(std::string recordType, pf::Date modificationDate = {})
    {
        return std::shared_ptr<PublicRecord>(new PublicRecord(std::move(recordType), modificationDate));
    }

    const std::string& recordType() const { return m_recordType; }
    pf::Date modificationDate() const { return m_modificationDate; }
    /// The field's value; none when the record lacks it.
    std::optional<store::Value> value(const std::string& field) const
    {
        auto found = m_fields.find(field);
        return found == m_fields.end() ? std::nullopt : std::optional(found->second);
    }
    /// Sets the field; none removes it.
    void setValue(const std::string& field, const std::optional<store::Value>& value)
    {
        if (value && !value->isNull())
            m_fields[field] = *value;
        else
            m_fields.erase(field);
    }
    const std::map<std::string, store::Value>& fields() const { return m_fields; }

private:
    PublicRecord(std::string recordType, pf::Date modificationDate)
        : m_recordType(std::move(recordType))
        , m_modificationDate(modificationDate)
    {
    }

    std::string m_recordType;
    pf::Date m_modificationDate;
    std::map<std::string, store::Value> m_fields;
};

}
