/*
 * Writes one file with each kind of access and reads its permission bits back, so that a file
 * meant for its owner gives group and others nothing.
 */
#include "platform/core/FileSystem.h"

#include "tests/support/TempHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(FileAccessTest, AnOwnerOnlyFileIsNeverReadableByOthers)
{
    test::TempHome home;
    struct Case {
        pf::FileAccess access;
        unsigned mode;
        const char* why;
    };
    const Case cases[] = {
        { pf::FileAccess::ownerOnly, 0600, "secrets" },
        { pf::FileAccess::shared, 0644, "ordinary files (as far as the umask allows)" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto file = home.path() / "file";
        ASSERT_FALSE(pf::writeFileAtomically(file, std::string_view("x"), c.access).isError());
        struct stat info { };
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        // Bits may be missing but none added: 0640 passes, as 0040 & 0644 is 0040, while 0660
        // fails, as its 0020 is masked away.
        EXPECT_EQ(info.st_mode & 0077 & c.mode, info.st_mode & 0077);
        EXPECT_EQ(info.st_mode & 0700, 0600u);
        if (c.access == pf::FileAccess::ownerOnly) {
            EXPECT_EQ(info.st_mode & 0077, 0u);
        }
        ASSERT_FALSE(pf::removeItem(file).isError());
    }
}
