#pragma once
// The small reference data of the camera-data tests, built into a store in a temporary home.

#include "app/cameradata/ReferenceImporter.h"
#include "app/cameradata/ReferenceModel.h"
#include "app/cameradata/StaticCameraServiceAndUpdate.h"
#include "platform/store/Container.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace test {

inline std::filesystem::path referenceFixtureFolder()
{
    return std::filesystem::path(ORV_SOURCE_DIR) / "tests" / "fixtures" / "cameradata" / "reference";
}

/// A service over a store built from the fixture; read-write so the write interface can be tried too.
class ReferenceFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_storePath = m_home.path() / "reference.sqlite";
        auto built = orv::buildReferenceStore(referenceFixtureFolder(), m_storePath);
        ASSERT_FALSE(built.isError()) << built.error().message;
        m_container = store::Container::open(orv::makeReferenceModel(), m_storePath).value();
        m_service = orv::StaticCameraServiceAndUpdate::create(m_container->viewContext());
    }

    TempHome m_home;
    std::filesystem::path m_storePath;
    std::shared_ptr<store::Container> m_container;
    std::shared_ptr<orv::StaticCameraServiceAndUpdate> m_service;
};

}
