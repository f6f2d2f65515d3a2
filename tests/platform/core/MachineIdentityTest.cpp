#include "platform/core/MachineIdentity.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace {

std::string storedFile(const char* name = "MachineIdentifier")
{
    auto read = pf::readTextFile(pf::libraryFolder() / name);
    return read.isError() ? std::string() : read.value();
}

TEST(MachineIdentityTest, AHomeCopiedToAnotherMachineGetsANameOfItsOwn)
{
    std::string first;
    {
        test::TempHome home;
        first = pf::machineIdentifier();
        EXPECT_EQ(pf::machineIdentifier(), first);
        EXPECT_EQ(storedFile(), first + "\n") << "the file keeps the form earlier builds read";
        EXPECT_EQ(storedFile("MachineIdentifier.madeOn").size(), 17u) << "the machine it was made on is noted";
        EXPECT_FALSE(pf::takeMachineIdentityNotice());
    }
    struct Case {
        const char* name;
        std::optional<std::string> madeOn;
        bool kept;
    };
    for (const auto& one : {
             Case { "made by an earlier build, which noted no machine", std::nullopt, true },
             Case { "made on another machine", "0000000000000000\n", false },
         }) {
        SCOPED_TRACE(one.name);
        test::TempHome home;
        std::filesystem::create_directories(pf::libraryFolder());
        std::ofstream(pf::libraryFolder() / "MachineIdentifier") << first << "\n";
        if (one.madeOn)
            std::ofstream(pf::libraryFolder() / "MachineIdentifier.madeOn") << *one.madeOn;
        auto identifier = pf::machineIdentifier();
        EXPECT_EQ(identifier == first, one.kept);
        EXPECT_EQ(pf::takeMachineIdentityNotice().has_value(), !one.kept);
        EXPECT_EQ(storedFile(), identifier + "\n");
        EXPECT_NE(storedFile("MachineIdentifier.madeOn"), "0000000000000000\n");
    }
}

TEST(MachineIdentityTest, ANameGivenUpIsReplacedOnce)
{
    test::TempHome home;
    auto first = pf::machineIdentifier();
    auto renewed = pf::renewMachineIdentifier(first);
    EXPECT_NE(renewed, first);
    EXPECT_EQ(pf::renewMachineIdentifier(first), renewed) << "every store that finds it gets the same new name";
    EXPECT_EQ(pf::machineIdentifier(), renewed);
    EXPECT_TRUE(pf::takeMachineIdentityNotice());
    EXPECT_FALSE(pf::takeMachineIdentityNotice());
}

}
