#pragma once
// FakeLocationSource: a location source that tests script, recording what its owner asked of it.

#include "platform/location/LocationSource.h"

namespace loc {

/// Delivers what the test tells it to, at once, on the test's thread. Main thread only.
class FakeLocationSource final : public LocationSource {
public:
    static std::shared_ptr<FakeLocationSource> create();

    LocationAuthorization authorizationStatus() const override { return m_authorization; }
    void requestWhenInUseAuthorization() override { m_authorizationRequests++; }
    void requestLocation() override { m_locationRequests++; }
    void startMonitoringSignificantLocationChanges() override { m_monitoring = true; }
    void setDesiredAccuracy(double meters) override { m_desiredAccuracy = meters; }
    double desiredAccuracy() const override { return m_desiredAccuracy; }
    bool headingAvailable() const override { return m_headingAvailable; }
    void startUpdatingHeading(double filterDegrees) override;
    void stopUpdatingHeading() override { m_updatingHeading = false; }
    const char* sourceName() const override { return "fake"; }

    /// Changes the answer and tells the owner, as a user's decision would.
    void setAuthorization(LocationAuthorization);
    void setHeadingAvailable(bool available) { m_headingAvailable = available; }
    void deliver(const Location&);
    void deliverHeading(const Heading&);
    void fail(const pf::Error&);

    int locationRequests() const { return m_locationRequests; }
    int authorizationRequests() const { return m_authorizationRequests; }
    bool isMonitoring() const { return m_monitoring; }
    bool isUpdatingHeading() const { return m_updatingHeading; }
    double headingFilter() const { return m_headingFilter; }

private:
    FakeLocationSource() = default;

    LocationAuthorization m_authorization { LocationAuthorization::notDetermined };
    int m_locationRequests { 0 };
    int m_authorizationRequests { 0 };
    bool m_monitoring { false };
    bool m_headingAvailable { true };
    bool m_updatingHeading { false };
    double m_headingFilter { 0 };
    double m_desiredAccuracy { 0 };
};

}
