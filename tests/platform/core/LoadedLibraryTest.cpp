#include "platform/core/LoadedLibrary.h"

#include "platform/core/Console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A library there gives its functions and nothing for a name it lacks; one that is not there gives nothing and is
// said once, naming it and what then cannot be done, however often it is asked.
TEST(LoadedLibraryTest, GivesTheLibrarysFunctionsOrSaysOnceThatItIsNotThere)
{
    std::vector<std::string> said;
    auto previous = pf::setConsoleSink([&](std::string_view line) { said.emplace_back(line); });
    using Version = const char* (*)();
    auto version = reinterpret_cast<Version>(pf::loadedSymbol("libz.so.1", "zlibVersion", "nothing is packed"));
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(std::string(version()).empty());
    EXPECT_EQ(pf::loadedSymbol("libz.so.1", "noSuchFunction", "nothing is packed"), nullptr);
    for (int ask = 0; ask < 3; ++ask)
        EXPECT_EQ(pf::loadedSymbol("libno-such-library.so.7", "anything", "pictures cannot be shown"), nullptr);
    pf::setConsoleSink(previous);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("libno-such-library.so.7 cannot be loaded"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("pictures cannot be shown"), std::string::npos) << said[0];
}
