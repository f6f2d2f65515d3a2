/*
 * Checks which vector instructions the program picks and how a scoped switch narrows the choice.
 * The expected form is worked out independently from the system's list of processor features. The
 * switch changes only what vectors returns, while vectorsAvailable keeps reporting the processor.
 */
#include "platform/core/Vectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

TEST(VectorsTest, TheWidestFormIsTheOneTheSystemSaysTheProcessorHas)
{
#if defined(__x86_64__)
    // The system lists what each processor has and it keeps the registers of; the first processor stands for all.
    std::ifstream cpus("/proc/cpuinfo");
    std::set<std::string> flags;
    // The loop ends at the first list of flags found. If the file cannot be opened, no line is
    // read, the set stays empty, and the test is skipped below.
    for (std::string line; flags.empty() && std::getline(cpus, line);) {
        if (line.rfind("flags", 0) != 0)
            continue;
        std::istringstream words(line.substr(line.find(':') + 1));
        for (std::string word; words >> word;)
            flags.insert(word);
    }
    if (flags.empty())
        GTEST_SKIP() << "the system lists no processor's features";
    auto has = [&](const char* flag) { return flags.count(flag) > 0; };
    // The widest form needs all three features; a processor with avx512f but without avx512bw is
    // expected to use avx2.
    const pf::Vectors expected = has("avx512f") && has("avx512bw") && has("avx512vl") ? pf::Vectors::avx512
        : has("avx2")                                                                 ? pf::Vectors::avx2
                                                                                      : pf::Vectors::sse2;
    EXPECT_TRUE(has("sse2")) << "every processor of this kind has it";
    EXPECT_EQ(pf::vectorsAvailable(), expected);
#else
    EXPECT_EQ(pf::vectorsAvailable(), pf::Vectors::plain);
#endif
}

TEST(VectorsTest, KernelsUseTheWidestFormTheProcessorHasUntilASwitchNarrowsThem)
{
    const pf::Vectors widest = pf::vectorsAvailable();
    EXPECT_EQ(pf::vectors(), widest);
    for (pf::Vectors allowed : { pf::Vectors::plain, pf::Vectors::sse2, pf::Vectors::avx2, pf::Vectors::avx512 }) {
        SCOPED_TRACE(allowed);
        {
            pf::VectorsUpTo upTo(allowed);
            // Never wider than the processor has, whatever is allowed.
            EXPECT_EQ(pf::vectors(), std::min(allowed, widest));
            EXPECT_EQ(pf::vectorsAvailable(), widest);
        }
        EXPECT_EQ(pf::vectors(), widest) << "allowed again once the switch is gone";
    }
}

TEST(VectorsTest, ASwitchInsideAnotherGivesBackWhatTheOuterOneAllowed)
{
    const pf::Vectors widest = pf::vectorsAvailable();
    pf::VectorsUpTo outer(pf::Vectors::sse2);
    {
        pf::VectorsUpTo narrower(pf::Vectors::plain);
        EXPECT_EQ(pf::vectors(), pf::Vectors::plain);
    }
    EXPECT_EQ(pf::vectors(), std::min(pf::Vectors::sse2, widest));
    {
        pf::VectorsUpTo wider(pf::Vectors::avx512);
        // The inner switch replaces the outer limit and is not combined with it, so the full width
        // is back even inside the sse2 scope.
        EXPECT_EQ(pf::vectors(), widest);
    }
    EXPECT_EQ(pf::vectors(), std::min(pf::Vectors::sse2, widest));
}
