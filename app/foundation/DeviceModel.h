#pragma once
// Device: the device-model table, with the per-model camera angles, focus and coverage values and the age of a model.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

/// One value of the device-model table: a listed iPhone, iPad or iPod touch, the simulator running some model, or a
/// model the table does not list (kept with its hardware identifier). A plain value, safe on any thread.
class Device {
public:
    /// The running device, from its profile: a simulator profile gives the simulator.
    static Device current();
    /// The model of a hardware identifier ("iPhone8,1"); an identifier the table does not list gives an unlisted
    /// model that keeps it.
    static Device fromIdentifier(std::string_view identifier);
    static Device simulator();

    /// The listed models in the table's order, oldest first.
    static const std::vector<Device>& allIPhones();
    static const std::vector<Device>& allIPads();

    bool isSimulator() const { return m_kind == Kind::simulator; }
    bool isListed() const { return m_kind == Kind::listed; }
    /// The model's name as the platform describes it ("iPhone 6s"); "Simulator" and, for an unlisted model, its
    /// identifier.
    std::string description() const;
    /// The hardware identifier of a listed or unlisted model; empty for the simulator.
    const std::string& identifier() const { return m_identifier; }

    /// Horizontal angle of view of the built-in wide camera in degrees; -1 when the model is not in the table.
    double fieldFoView() const;
    /// Horizontal angle of view of the telephoto camera in degrees; -1 when the model is not in the table.
    double telephotoFov() const;
    /// The starting value of the manual focus setting.
    float defaultFocus() const;
    /// The finder coverages of the two hardware editions that take theirs from the device.
    double defaultCoverage() const;
    double defaultCoverageMKII() const;
    /// The older, slower models; asked of the running device (it reads its family). An iPad model the table does not
    /// list says "cannot find this ipad" and is not older.
    bool isOlderDevice() const;

    /// The running device's hardware identifier with its family prefix removed and the comma made a point, read as a
    /// number ("iPhone12,1" gives 12.1); empty when the rest is no number.
    std::optional<double> rawNumber() const;
    bool useRecordedFOVs() const;
    /// For a model the table does not list: whether its identifier's number is past the newest listed one.
    bool isNewerIphoneOrIpad() const;

    bool operator==(const Device& other) const;

private:
    enum class Kind {
        listed,
        simulator,
        unlisted,
    };
    Device(Kind kind, std::string identifier, int entry)
        : m_kind(kind)
        , m_identifier(std::move(identifier))
        , m_entry(entry)
    {
    }

    Kind m_kind;
    std::string m_identifier;
    int m_entry; // Index into the model table; -1 when not listed.
};

}
