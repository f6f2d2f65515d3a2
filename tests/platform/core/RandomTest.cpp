#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

TEST(RandomTest, UUIDsAreVersionFourAndNeverRepeat)
{
    std::set<std::string> seen;
    for (int i = 0; i < 20000; ++i) {
        auto uuid = pf::newUUIDString();
        ASSERT_EQ(uuid.size(), 36u);
        for (std::size_t at : { 8u, 13u, 18u, 23u })
            ASSERT_EQ(uuid[at], '-') << uuid;
        for (char c : uuid)
            ASSERT_TRUE(c == '-' || std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F')) << uuid;
        EXPECT_EQ(uuid[14], '4') << uuid;
        EXPECT_NE(std::string("89AB").find(uuid[19]), std::string::npos) << uuid;
        EXPECT_TRUE(seen.insert(uuid).second) << "drawn twice: " << uuid;
    }
}

TEST(RandomTest, AForkedProcessDrawsOtherIdentifiersThanItsParent)
{
    // A generator kept in the process would be copied into the child with its state, and both would draw the same.
    (void)pf::newUUIDString();
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto drawn = pf::newUUIDString();
        (void)!::write(ends[1], drawn.data(), drawn.size());
        ::_exit(0);
    }
    ::close(ends[1]);
    auto mine = pf::newUUIDString();
    char theirs[36];
    std::size_t got = 0;
    while (got < sizeof theirs) {
        ssize_t step = ::read(ends[0], theirs + got, sizeof theirs - got);
        if (step <= 0)
            break;
        got += std::size_t(step);
    }
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(got, sizeof theirs);
    EXPECT_NE(std::string(theirs, sizeof theirs), mine);
}
