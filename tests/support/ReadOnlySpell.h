#pragma once
// ReadOnlySpell: a folder made read-only for a while, as a read-only mount or a folder whose rights were taken away.

#include <filesystem>
#include <utility>

#include <sys/mount.h>
#include <unistd.h>

namespace test {

/// The folder and every folder in it read-only while it lives (or until end()): their rights taken away, or, for the
/// superuser whom rights do not stop, a read-only mount over the folder. begun() is false when neither can be done.
class ReadOnlySpell {
public:
    explicit ReadOnlySpell(std::filesystem::path folder)
        : m_folder(std::move(folder))
    {
        if (::geteuid() != 0) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder))
                if (entry.is_directory())
                    std::filesystem::permissions(
                        entry.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
            std::filesystem::permissions(
                m_folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
            m_chmod = true;
            return;
        }
        if (::mount(m_folder.c_str(), m_folder.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0)
            return;
        if (::mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::umount2(m_folder.c_str(), MNT_DETACH);
            return;
        }
        m_mounted = true;
    }
    ~ReadOnlySpell() { end(); }
    bool begun() const { return m_chmod || m_mounted; }
    void end()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
        m_mounted = false;
        if (!m_chmod)
            return;
        m_chmod = false;
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder))
            if (entry.is_directory())
                std::filesystem::permissions(
                    entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    }

private:
    std::filesystem::path m_folder;
    bool m_chmod { false };
    bool m_mounted { false };
};

}
