/*
 * Reads the fields of a public record into typed optionals, so that a missing field and one of an
 * unsuitable kind both come out empty. Each reader fetches the value once, tests its kind, and
 * only then calls the matching accessor. The rest supplies a shared public database object that
 * answers a query with an error, so its callers go down their ordinary failure path.
 */
#include "app/cameradata/CloudRecordFields.h"

#include "app/cameradata/PublicDatabase.h"

#include <cmath>

namespace orv {

namespace cloudfields {

std::optional<std::string> text(const PublicRecord& record, const std::string& field)
{
    auto value = record.value(field);
    if (!value || value->kind() != store::Value::Kind::text)
        return std::nullopt;
    return value->asText();
}

std::optional<std::int64_t> integer(const PublicRecord& record, const std::string& field)
{
    auto value = record.value(field);
    if (!value)
        return std::nullopt;
    if (value->kind() == store::Value::Kind::integer)
        return value->asInteger();
    // A real counts as an integer only when nothing is lost: 3.0 gives 3, while 3.5, infinity and
    // NaN give empty. The bound of 9.0e18 lies below 2^63 (about 9.22e18), because casting a
    // double outside the range of int64 is undefined.
    if (value->kind() == store::Value::Kind::real && std::isfinite(value->asReal())
        && std::trunc(value->asReal()) == value->asReal() && std::fabs(value->asReal()) < 9.0e18)
        return static_cast<std::int64_t>(value->asReal());
    return std::nullopt;
}

std::optional<double> real(const PublicRecord& record, const std::string& field)
{
    auto value = record.value(field);
    if (!value || (value->kind() != store::Value::Kind::real && value->kind() != store::Value::Kind::integer))
        return std::nullopt;
    return value->asReal();
}

std::optional<bool> boolean(const PublicRecord& record, const std::string& field)
{
    auto value = record.value(field);
    if (!value)
        return std::nullopt;
    if (value->kind() == store::Value::Kind::boolean)
        return value->asBool();
    // An integer 1 reads as true and 0 as false; 2 is left empty rather than taken as true.
    if (value->kind() == store::Value::Kind::integer && (value->asInteger() == 0 || value->asInteger() == 1))
        return value->asInteger() == 1;
    return std::nullopt;
}

std::optional<pf::Date> date(const PublicRecord& record, const std::string& field)
{
    auto value = record.value(field);
    if (!value || value->kind() != store::Value::Kind::date)
        return std::nullopt;
    return value->asDate();
}

}

namespace {

class UnavailablePublicDatabase final : public PublicDatabase {
public:
    void perform(
        const PublicQuery&, std::optional<PublicQueryCursor>, std::function<void(PublicQueryBatch)> completion) override
    {
        PublicQueryBatch batch;
        batch.error = pf::Error { pf::ErrorCode::unavailable, "the public cloud database is not reachable here" };
        // The completion runs before perform returns, so a caller must not hold a lock here that
        // its completion also takes.
        completion(std::move(batch));
    }
};

}

std::shared_ptr<PublicDatabase> PublicDatabase::unavailable()
{
    static const std::shared_ptr<PublicDatabase> instance = std::make_shared<UnavailablePublicDatabase>();
    return instance;
}

}
