#pragma once
// The check that a store stack's shared instance is the program home's, for each kind of stack.

#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test {

/// The shared stack (`Stack::sharedCoreDataManager()`) is one for a home, and a second home has a new one whose
/// store `storeName` lies in that home, not in the first.
template <class Stack> void expectASharedStackForEachHome(const std::string& storeName)
{
    std::shared_ptr<Stack> first;
    {
        TempHome home;
        first = Stack::sharedCoreDataManager();
        EXPECT_EQ(Stack::sharedCoreDataManager(), first) << "one for the home";
    }
    TempHome home;
    auto second = Stack::sharedCoreDataManager();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->urlForStorePath(storeName).string().rfind(home.path().string(), 0), 0u)
        << second->urlForStorePath(storeName);
}

}
