/*
 * Keeps named secrets in a property list opened for its owner only. Reads go straight to the
 * store, while a write first prepares the folder, then changes the store and synchronizes it,
 * returning the outcome.
 */
#include "platform/core/CredentialStore.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Folders.h"
#include "platform/core/PropertyListStore.h"

#include <mutex>
#include <sys/stat.h>

namespace pf {

std::shared_ptr<CredentialStore> CredentialStore::standard()
{
    static std::mutex mutex;
    static std::shared_ptr<CredentialStore> current;
    std::filesystem::path file = libraryFolder() / "Credentials" / "credentials.plist";
    // Checking and replacing under one lock gives concurrent callers the same store for the same
    // path.
    std::lock_guard lock(mutex);
    if (!current || current->file() != file)
        current = create(std::move(file));
    return current;
}

std::shared_ptr<CredentialStore> CredentialStore::create(std::filesystem::path file)
{
    return std::shared_ptr<CredentialStore>(new CredentialStore(std::move(file)));
}

CredentialStore::CredentialStore(std::filesystem::path file)
    : m_file(std::move(file))
    , m_store(PropertyListStore::create(m_file, FileAccess::ownerOnly))
{
}

CredentialStore::~CredentialStore() = default;

std::optional<std::string> CredentialStore::secret(const std::string& name) const { return m_store->string(name); }

Result<void> CredentialStore::setSecret(const std::string& name, std::optional<std::string> value)
{
    // A folder failure returns before the store is touched, so the old secret stays in place.
    std::filesystem::path folder = m_file.parent_path();
    std::error_code error;
    // Creates just the last level, so the parent must exist; a folder already there is no error.
    std::filesystem::create_directory(folder, error);
    if (error)
        return fileError(error, "Could not create the folder", folder);
    // The folder keeps others from even listing what is stored.
    if (::chmod(folder.c_str(), 0700) != 0)
        return fileError(std::error_code(errno, std::generic_category()), "Could not protect", folder);
    if (value)
        m_store->set(name, std::move(*value));
    else
        m_store->remove(name);
    return m_store->synchronize();
}

}
