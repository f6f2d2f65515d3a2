#include "platform/net/Keychain.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/core/PropertyList.h"

#include <sys/stat.h>

namespace net {

namespace {

// The whole dictionary, or an empty one when there is no file yet. A damaged file is an error, so that a write
// never replaces credentials it could not read.
pf::Result<pf::PropertyList::Dictionary> readAll(const std::filesystem::path& file)
{
    if (!pf::fileExists(file))
        return pf::PropertyList::Dictionary {};
    auto bytes = pf::readFile(file);
    if (bytes.isError())
        return bytes.error();
    auto parsed = pf::PropertyList::parse(bytes.value());
    if (parsed.isError() || !parsed.value().asDictionary())
        return pf::Error { pf::ErrorCode::malformed, "the keychain file is damaged" };
    return *parsed.value().asDictionary();
}

}

std::shared_ptr<Keychain> Keychain::standard()
{
    static std::mutex mutex;
    static std::shared_ptr<Keychain> current;
    std::filesystem::path folder = pf::libraryFolder() / "Keychain";
    std::lock_guard lock(mutex);
    if (!current || current->folder() != folder)
        current = create(std::move(folder));
    return current;
}

std::shared_ptr<Keychain> Keychain::create(std::filesystem::path folder)
{
    return std::shared_ptr<Keychain>(new Keychain(std::move(folder)));
}

Keychain::Keychain(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
}

Keychain::~Keychain() = default;

std::optional<std::string> Keychain::password(const std::string& name) const
{
    std::lock_guard lock(m_mutex);
    auto values = readAll(file());
    if (values.isError())
        return std::nullopt;
    auto found = values.value().find(name);
    if (found == values.value().end() || !found->second.asString())
        return std::nullopt;
    return *found->second.asString();
}

pf::Result<void> Keychain::setPassword(const std::string& name, std::optional<std::string> value)
{
    std::lock_guard lock(m_mutex);
    auto values = readAll(file());
    if (values.isError())
        return values.error();
    if (value)
        values.value()[name] = std::move(*value);
    else if (values.value().erase(name) == 0)
        return {};
    if (auto made = pf::createDirectories(m_folder); made.isError())
        return made;
    // Only the user may list or open the folder, and the file is the user's alone from its first byte.
    if (::chmod(m_folder.c_str(), S_IRWXU) != 0)
        return pf::Error { pf::ErrorCode::permissionDenied, "the keychain folder cannot be made private" };
    auto bytes = pf::PropertyList(std::move(values.value())).serialize(pf::PropertyList::Format::binary);
    if (bytes.isError())
        return bytes.error();
    return pf::writeFileAtomically(file(), bytes.value(), pf::FileAccess::ownerOnly);
}

}
