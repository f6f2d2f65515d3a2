#pragma once
// StaticCloudUpdateManager: downloads the public camera, lens and extender records into lists of mappers.

#include "app/cameradata/CloudCamera.h"
#include "app/cameradata/CloudExtender.h"
#include "app/cameradata/CloudLens.h"
#include "app/cameradata/PublicDatabase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

enum class CloudRecordType { camera, lens, lensCollection, rangeExtender, lastUpdate };

/// "CD_Camera", "CD_LensObject", "CD_LensCollection", "CD_RangeExtender", "LastUpdate".
std::string_view recordString(CloudRecordType);

/// Told of the full download's steps and of each record of a later batch.
class StaticCloudManagerProtocol {
public:
    virtual ~StaticCloudManagerProtocol() = default;
    virtual void downloadsFinished() = 0;
    virtual void updateWithStatus(const std::string& status) = 0;
};

/// Two chains of downloads: the incremental one (records modified after a date; its lists are stored on the
/// thread the database answers on) and the full one (every record; its steps continue on the main queue, and the
/// delegate hears each step and the end). A failed load stores nothing and ends its chain. Writes nothing into the
/// reference store. Create and start on the main thread; run one chain at a time.
class StaticCloudUpdateManager : public std::enable_shared_from_this<StaticCloudUpdateManager> {
public:
    /// Over the record source the settings name (`PublicRecordSource::fromSettings`); without one, over the
    /// unreachable public database, which refuses every query.
    static std::shared_ptr<StaticCloudUpdateManager> create();
    static std::shared_ptr<StaticCloudUpdateManager> create(std::shared_ptr<PublicDatabase>);

    std::shared_ptr<PublicDatabase> publicDB;
    std::shared_ptr<StaticCloudManagerProtocol> delegate;
    std::vector<CloudExtender> extenders;
    std::vector<CloudCamera> cameras;
    std::vector<CloudLens> lenses;
    int current { 0 };

    /// How many mappers the lists hold.
    std::size_t numberleft() const { return extenders.size() + cameras.size() + lenses.size(); }

    using RecordsResult = pf::Result<std::vector<std::shared_ptr<PublicRecord>>>;
    /// Every record of the type (modified strictly after the date, when one is given), batch after batch; the
    /// result comes once, with all of them or with the error.
    void cloudKitLoadRecords(
        CloudRecordType, std::optional<pf::Date> modifiedAfter, std::function<void(RecordsResult)>);

    void fetchNewCameras(pf::Date);
    void fetchNewLenses(pf::Date);
    void fetchNewExtenders(pf::Date);
    void loadAllCameras();
    void loadAllLenses();
    void loadAllExtenders();
    void refresh() { }

private:
    StaticCloudUpdateManager() = default;
    void status(const std::string&);
    template <class Mapper>
    void fetchNew(CloudRecordType, pf::Date, std::vector<Mapper> StaticCloudUpdateManager::*list, const char* label,
        void (StaticCloudUpdateManager::*next)(pf::Date));
    template <class Mapper>
    void loadAll(CloudRecordType, const char* announcement, std::vector<Mapper> StaticCloudUpdateManager::*list,
        const char* label, void (StaticCloudUpdateManager::*next)());
};

}
