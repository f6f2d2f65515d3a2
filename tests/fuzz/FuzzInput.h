#pragma once
// What every harness of tests/fuzz defines: libFuzzer's entry, fed one input at a time.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
