// The scripted location source of tests.
#include "platform/location/FakeLocationSource.h"

namespace loc {

std::shared_ptr<FakeLocationSource> FakeLocationSource::create()
{
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<FakeLocationSource>(new FakeLocationSource);
}

void FakeLocationSource::startUpdatingHeading(double filterDegrees)
{
    m_updatingHeading = true;
    m_headingFilter = filterDegrees;
}

void FakeLocationSource::setAuthorization(LocationAuthorization authorization)
{
    // Stored before the callback runs, so an owner that asks authorizationStatus() from inside it
    // gets the new answer.
    m_authorization = authorization;
    if (onAuthorizationChange)
        onAuthorizationChange(authorization);
}

void FakeLocationSource::deliver(const Location& location)
{
    if (onLocations)
        onLocations({ location });
}

void FakeLocationSource::deliverHeading(const Heading& heading)
{
    // Dropped unless heading updates are on; the filter is only recorded, so even an unchanged
    // heading gets through.
    if (onHeading && m_updatingHeading)
        onHeading(heading);
}

void FakeLocationSource::fail(const pf::Error& error)
{
    if (onFailure)
        onFailure(error);
}

}
