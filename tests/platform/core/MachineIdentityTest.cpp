/*
 * Checks when a stored machine identifier is kept and when it is replaced. The identifier lies in
 * one file of the library folder, and a second file notes the machine it was made on; a note from
 * elsewhere leads to a new identifier and a notice that can be taken once. The tests plant these
 * files in a temporary home and compare what is stored afterwards.
 */
#include "platform/core/MachineIdentity.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Fnv.h"
#include "platform/core/Folders.h"
#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace {

// A file that is missing or cannot be read gives an empty text.
std::string storedFile(const char* name = "MachineIdentifier")
{
    auto read = pf::readTextFile(pf::libraryFolder() / name);
    return read.isError() ? std::string() : read.value();
}

/// What earlier builds noted as the machine an identifier was made on: a digest of the system's machine id (or of
/// the host name), FNV-1a from a start one digit short of FNV's own.
std::string systemMachineId()
{
    auto id = pf::readTextFile("/etc/machine-id");
    std::string source = id.isError() ? std::string() : id.value();
    // The file ends in a newline, which must not enter the digest.
    while (!source.empty() && (source.back() == '\n' || source.back() == ' '))
        source.pop_back();
    return source;
}

std::string noteOfEarlierBuilds()
{
    std::string source = systemMachineId();
    if (source.empty()) {
        // The zeroed last byte is kept out of the call, so even a cut-off name stays terminated.
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) == 0)
            source = std::string("host:") + name;
    }
    // Sixteen hexadecimal digits, padded with zeros, and the terminator.
    char digest[17] = {};
    std::snprintf(
        digest, sizeof digest, "%016llx", static_cast<unsigned long long>(pf::fnv1a(source, 1469598103934665603ull)));
    return digest;
}

TEST(MachineIdentityTest, AHomeCopiedToAnotherMachineGetsANameOfItsOwn)
{
    std::string first, firstMadeOn;
    {
        test::TempHome home;
        first = pf::machineIdentifier();
        firstMadeOn = storedFile("MachineIdentifier.madeOn");
        EXPECT_EQ(pf::machineIdentifier(), first);
        EXPECT_EQ(storedFile(), first + "\n") << "the file keeps the form earlier builds read";
        auto madeOn = storedFile("MachineIdentifier.madeOn");
        EXPECT_FALSE(madeOn.empty()) << "the machine it was made on is noted";
        auto systemId = systemMachineId();
        // An empty id would be found in any text, so a system without one is let through first.
        EXPECT_TRUE(systemId.empty() || madeOn.find(systemId) == std::string::npos)
            << "the system's own id is not kept";
        EXPECT_FALSE(pf::takeMachineIdentityNotice());
    }
    struct Case {
        const char* name;
        std::optional<std::string> madeOn;
        bool kept;
    };
    // Every case plants the same identifier; only the note beside it differs, and that alone
    // decides whether the identifier stays.
    for (const auto& one : {
             Case { "made by an earlier build, which noted no machine", std::nullopt, true },
             Case { "made here by an earlier build, which noted a digest of the machine id",
                 noteOfEarlierBuilds() + "\n", true },
             Case { "made on another machine", "0000000000000000\n", false },
             Case { "made on another machine, noted as this build notes it", std::string(32, 'e') + "\n", false },
         }) {
        SCOPED_TRACE(one.name);
        test::TempHome home;
        std::filesystem::create_directories(pf::libraryFolder());
        std::ofstream(pf::libraryFolder() / "MachineIdentifier") << first << "\n";
        if (one.madeOn)
            std::ofstream(pf::libraryFolder() / "MachineIdentifier.madeOn") << *one.madeOn;
        auto identifier = pf::machineIdentifier();
        EXPECT_EQ(identifier == first, one.kept);
        // A notice is due exactly when the identifier was replaced.
        EXPECT_EQ(pf::takeMachineIdentityNotice().has_value(), !one.kept);
        EXPECT_EQ(storedFile(), identifier + "\n");
        auto madeOn = storedFile("MachineIdentifier.madeOn");
        EXPECT_NE(madeOn, "0000000000000000\n");
        EXPECT_NE(madeOn, std::string(32, 'e') + "\n");
        EXPECT_EQ(madeOn, firstMadeOn) << "noted from now on as this build notes it";
    }
}

TEST(MachineIdentityTest, ANameGivenUpIsReplacedOnce)
{
    test::TempHome home;
    auto first = pf::machineIdentifier();
    auto renewed = pf::renewMachineIdentifier(first);
    EXPECT_NE(renewed, first);
    // The caller passes the name it gave up. That name is no longer current here, so the current
    // one is returned and no third is made.
    EXPECT_EQ(pf::renewMachineIdentifier(first), renewed) << "every store that finds it gets the same new name";
    EXPECT_EQ(pf::machineIdentifier(), renewed);
    EXPECT_TRUE(pf::takeMachineIdentityNotice());
    EXPECT_FALSE(pf::takeMachineIdentityNotice());
}

}
