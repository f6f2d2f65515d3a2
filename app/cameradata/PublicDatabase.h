#pragma once
// PublicDatabase: the program's public cloud database, queried by record type in batches.

#include "app/cameradata/PublicRecord.h"
#include "platform/core/Date.h"
#include "platform/core/Result.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orv {

/// One query: every record of the type, or those modified strictly after a date.
struct PublicQuery {
    std::string recordType;
    std::optional<pf::Date> modifiedAfter;
};

/// Where the next batch of a query starts.
struct PublicQueryCursor {
    std::size_t offset { 0 };
};

/// One batch of a query's answer: its records, and a cursor while more follow, or the error.
struct PublicQueryBatch {
    std::vector<std::shared_ptr<PublicRecord>> records;
    std::optional<PublicQueryCursor> cursor;
    std::optional<pf::Error> error;
};

/// Answers queries batch by batch; the completion may come on any thread. The shared database is not reachable
/// here and refuses every query; tests give the updater others.
class PublicDatabase {
public:
    virtual ~PublicDatabase() = default;
    virtual void perform(
        const PublicQuery&, std::optional<PublicQueryCursor>, std::function<void(PublicQueryBatch)> completion)
        = 0;

    /// The program's public database "iCloud.com.zentrova.Orvane", unreachable on this machine.
    static std::shared_ptr<PublicDatabase> unavailable();
};

}
