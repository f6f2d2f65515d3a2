// What a watching or sharing device sends: keyed archives read as commands and as updates.

#include "tests/fuzz/FuzzInput.h"

#include "app/remote/RemoteMessages.h"

#include "platform/core/KeyedArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto root = pf::unarchiveRootObject(std::span<const std::uint8_t>(data, size));
    if (root.isError() || !root.value().asDictionary())
        return 0;
    const auto& dictionary = *root.value().asDictionary();
    (void)orv::RemoteMessages::readCommands(dictionary);
    (void)orv::RemoteMessages::readUpdate(dictionary);
    return 0;
}
