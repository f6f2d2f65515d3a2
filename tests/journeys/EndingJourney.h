#pragma once
// EndsOnTerminationSignals: a journey's child run ending on the termination signals as the program's entry has it.

#include "app/program/ProgramMain.h"
#include "tests/support/ChildTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

namespace test {

/// The program's signal handling, set up before any thread starts, as the program's entry sets it up first. A base
/// of a child journey's fixture, before the journey's own.
struct EndsOnTerminationSignals {
    EndsOnTerminationSignals()
    {
        if (!isChildTest())
            return;
        std::error_code error;
        auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task", error), {});
        EXPECT_EQ(threads, 1) << "a thread started before the signals were blocked could be handed one";
        orv::endOnTerminationSignals();
    }
};

}
