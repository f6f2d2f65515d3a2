#include "platform/core/MachineIdentity.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string storedFile()
{
    return pf::readTextFile(pf::libraryFolder() / "MachineIdentifier").value();
}

TEST(MachineIdentityTest, AHomeCopiedToAnotherMachineGetsANameOfItsOwn)
{
    std::string first;
    {
        test::TempHome home;
        first = pf::machineIdentifier();
        EXPECT_EQ(pf::machineIdentifier(), first);
        EXPECT_EQ(storedFile().substr(0, 33), first + "\n") << "the file notes the machine it was made on";
        EXPECT_FALSE(pf::takeMachineIdentityNotice());
    }
    struct Case {
        const char* name;
        std::string file;
        bool kept;
    };
    for (const auto& one : {
             Case { "made on this machine by an earlier build", first + "\n", true },
             Case { "made on another machine", first + "\n0000000000000000\n", false },
         }) {
        SCOPED_TRACE(one.name);
        test::TempHome home;
        std::filesystem::create_directories(pf::libraryFolder());
        std::ofstream(pf::libraryFolder() / "MachineIdentifier") << one.file;
        auto identifier = pf::machineIdentifier();
        EXPECT_EQ(identifier == first, one.kept);
        EXPECT_EQ(pf::takeMachineIdentityNotice().has_value(), !one.kept);
        EXPECT_EQ(storedFile().substr(0, 33), identifier + "\n");
        EXPECT_GT(storedFile().size(), 34u);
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
