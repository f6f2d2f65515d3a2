#pragma once
// PublicRecordSource: the public camera, lens and extender records read from an address the crew sets, as JSON.

#include "app/cameradata/PublicDatabase.h"
#include "platform/core/Mutex.h"

#include <memory>
#include <string>

namespace net {
class HttpClient;
}

namespace orv {

/// The environment variable that gives the record source for scripts; it wins over the setting.
inline constexpr const char* publicRecordSourceVariable = "ORVANE_PUBLIC_RECORD_SOURCE";

/// Answers the updater's queries from one JSON document at an https address, a file address ("file:///…"), or an
/// http address of this machine (tests' servers):
///
///     { "records": [ { "recordType": "CD_Camera", "modificationDate": 1700000000.0,
///                      "fields": { "CD_uuid": "…", "CD_sensorOrder": 3, "CD_horozontalSize": 27.99,
///                                  "CD_defaultCamera": true, "CD_made": { "date": 1700000000.0 } } } ] }
///
/// modification dates and dates are seconds since 1970. The document is read at a query's first batch and kept for
/// its later ones, which come `batchSize` records at a time. A document that cannot be read or parsed fails the query
/// with the reason; a record that is not an object with a type is passed over. Thread-safe; completions come on a
/// thread of the source's.
class PublicRecordSource final : public PublicDatabase, public std::enable_shared_from_this<PublicRecordSource> {
public:
    static constexpr std::size_t batchSize = 100;
    /// The largest document taken.
    static constexpr std::size_t maximumBytes = 16u << 20;

    /// The source named by `ORVANE_PUBLIC_RECORD_SOURCE`, else the setting "publicRecordSource"; the unreachable
    /// database when neither is set.
    static std::shared_ptr<PublicDatabase> fromSettings();
    /// Null when the address is not one the source reads (what it accepts is said above).
    static std::shared_ptr<PublicRecordSource> create(const std::string& address);

    void perform(const PublicQuery&, std::optional<PublicQueryCursor>, std::function<void(PublicQueryBatch)>) override;

    /// The records of a document, or why it is none. Any thread.
    static pf::Result<std::vector<std::shared_ptr<PublicRecord>>> parse(const std::string& document);

private:
    explicit PublicRecordSource(std::string address);
    pf::Result<std::string> read() const;

    std::string m_address;
    std::shared_ptr<net::HttpClient> m_client;
    pf::Mutex m_mutex;
    std::vector<std::shared_ptr<PublicRecord>> m_records ORV_GUARDED_BY(
        m_mutex); // The document of the last first batch.
};

}
