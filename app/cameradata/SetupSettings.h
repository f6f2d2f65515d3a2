#pragma once
// SetupSettings: the synced settings of the set-up in use, behind one small adapter.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace orv {

/// The set-up's synced settings with their keys and defaults: "currentCamera" (start-up camera),
/// "savedCurrentCameraMatchID", "lensSeries" (the default series), "savedCurrentExtenderID" and "currentLens".
/// Backed by a store of text values; the default store keeps them in memory. Main thread only.
class SetupSettings {
public:
    /// Where the values live: read a key (none when unset), write a key (none removes it).
    struct Backing {
        std::function<std::optional<std::string>(const std::string&)> read;
        std::function<void(const std::string&, const std::optional<std::string>&)> write;
    };

    /// Over an in-memory store.
    static std::shared_ptr<SetupSettings> create();
    static std::shared_ptr<SetupSettings> create(Backing);

    std::string savedCurrentCamera() const;
    void setSavedCurrentCamera(const std::string&);
    std::optional<std::string> savedCurrentCameraMatchID() const;
    void setSavedCurrentCameraMatchID(const std::optional<std::string>&);
    std::string savedlensSeries() const;
    void setSavedlensSeries(const std::string&);
    std::optional<std::string> savedCurrentExtenderID() const;
    void setSavedCurrentExtenderID(const std::optional<std::string>&);
    std::optional<double> savedCurrentLens() const;
    void setSavedCurrentLens(const std::optional<double>&);

    /// How many writes were made, for callers that check a change reached the settings.
    std::size_t writeCount() const { return m_writes; }

private:
    explicit SetupSettings(Backing);
    void write(const std::string& key, const std::optional<std::string>& value);

    Backing m_backing;
    std::size_t m_writes { 0 };
};

}
