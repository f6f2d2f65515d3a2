// What a watching or sharing device sends, read as the receiving device does: the packet unarchived, then its
// custom data read both as the watcher's commands and as the sender's update.

#include "tests/fuzz/FuzzInput.h"

#include "app/remote/RemoteMessages.h"
#include "platform/core/KeyedArchive.h"
#include "streaming/P2PSessionDictKey.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto root = pf::unarchiveRootObject(std::span<const std::uint8_t>(data, size));
    if (root.isError() || !root.value().asDictionary())
        return 0;
    const auto& packet = *root.value().asDictionary();
    auto custom = packet.find(nearcast::P2PSessionDictKey::customData);
    if (custom == packet.end() || !custom->second.asDictionary())
        return 0;
    const auto& message = *custom->second.asDictionary();
    (void)orv::RemoteMessages::readCommands(message);
    (void)orv::RemoteMessages::readUpdate(message);
    return 0;
}
