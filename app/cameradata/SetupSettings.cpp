/*
 * Gives typed access to a handful of set-up values that are stored as text under fixed keys.
 * Getters read through the backing's read function and supply a default or none for an unset key;
 * setters all pass through one write method, which also counts them. The backing is a pair of
 * functions, so the same class works over a map in memory or another store.
 */
#include "app/cameradata/SetupSettings.h"

#include "app/cameradata/Camera.h"
#include "app/shell/AppConstants.h"

#include <charconv>

namespace orv {

std::shared_ptr<SetupSettings> SetupSettings::create()
{
    // Both functions capture the same shared map, which therefore lives as long as either of them
    // and lets a read see earlier writes.
    auto values = std::make_shared<std::map<std::string, std::string>>();
    return create(Backing {
        [values](const std::string& key) -> std::optional<std::string> {
            auto found = values->find(key);
            return found == values->end() ? std::nullopt : std::optional(found->second);
        },
        [values](const std::string& key, const std::optional<std::string>& value) {
            if (value)
                (*values)[key] = *value;
            else
                values->erase(key);
        },
    });
}

std::shared_ptr<SetupSettings> SetupSettings::create(Backing backing)
{
    // make_shared cannot reach the private constructor, hence the plain new.
    return std::shared_ptr<SetupSettings>(new SetupSettings(std::move(backing)));
}

SetupSettings::SetupSettings(Backing backing)
    : m_backing(std::move(backing))
{
}

void SetupSettings::write(const std::string& key, const std::optional<std::string>& value)
{
    // Counts calls, not changes: writing the same value again or removing an unset key adds one
    // too.
    ++m_writes;
    m_backing.write(key, value);
}

std::string SetupSettings::savedCurrentCamera() const
{
    // The default stands in for an unset key alone; an empty text that was stored comes back
    // empty.
    return m_backing.read("currentCamera").value_or(shell::startupCameraID);
}

void SetupSettings::setSavedCurrentCamera(const std::string& id)
{
    write("currentCamera", id);
}

std::optional<std::string> SetupSettings::savedCurrentCameraMatchID() const
{
    return m_backing.read("savedCurrentCameraMatchID");
}

void SetupSettings::setSavedCurrentCameraMatchID(const std::optional<std::string>& id)
{
    write("savedCurrentCameraMatchID", id);
}

std::string SetupSettings::savedlensSeries() const
{
    return m_backing.read("lensSeries").value_or(shell::defaultLensSeries);
}

void SetupSettings::setSavedlensSeries(const std::string& series)
{
    write("lensSeries", series);
}

std::optional<std::string> SetupSettings::savedCurrentExtenderID() const
{
    return m_backing.read("savedCurrentExtenderID");
}

void SetupSettings::setSavedCurrentExtenderID(const std::optional<std::string>& id)
{
    write("savedCurrentExtenderID", id);
}

std::optional<double> SetupSettings::savedCurrentLens() const
{
    auto text = m_backing.read("currentLens");
    if (!text)
        return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be a number: "50.0" gives 50, while "50mm" stops early and gives none.
    if (error != std::errc() || end != text->data() + text->size())
        return std::nullopt;
    return value;
}

void SetupSettings::setSavedCurrentLens(const std::optional<double>& lens)
{
    write("currentLens", lens ? std::optional(shortestDecimalWithFraction(*lens)) : std::nullopt);
}

}
