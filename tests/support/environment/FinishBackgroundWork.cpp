// Every test program ends its background work while the whole program is still standing: work still running when
// the last test ends (a picture being decoded, a request being answered) must not outlive the fonts, caches and
// devices it uses, which static teardown would take away from under it.

#include "platform/core/DispatchQueue.h"

#include <gtest/gtest.h>

namespace {

class FinishBackgroundWork : public ::testing::Environment {
public:
    void TearDown() override { pf::DispatchQueue::finishBackgroundWork(); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new FinishBackgroundWork);

}
