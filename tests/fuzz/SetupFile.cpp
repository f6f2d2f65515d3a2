// Set-up files shared by another device, opened as the user opens one: read (a keyed archive or a plain property
// list within the size limit), checked, and taken into the set-up in use over the reference data and a user store of
// its own. Any file is taken in or refused with a reason.

#include "tests/fuzz/FuzzInput.h"

#include "platform/core/FileSystem.h"
#include "tests/app/cameradata/SetupFixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

// A set-up over fresh stores; replaced now and then so the cameras and frame lines taken in do not pile up.
class Setups : public test::SetupFixture {
public:
    void TestBody() override { }

    void start()
    {
        SetUp();
        m_package->initialLoad();
        m_package->switchCurrentCamera(test::fullFrameCamera());
    }

    void open(std::span<const std::uint8_t> bytes)
    {
        auto file = m_home.path() / "shared.OrvaneData";
        if (pf::writeFileAtomically(file, bytes).isError())
            std::abort();
        (void)m_package->loadFromURL(file);
    }

    const std::filesystem::path& homeFolder() const { return m_home.path(); }
};

// Never destroyed at exit, when the stores it holds may already be gone; only its home folder is removed then.
Setups* setups = nullptr;

void removeHome()
{
    std::error_code error;
    if (setups)
        std::filesystem::remove_all(setups->homeFolder(), error);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int taken = 0;
    if (!setups)
        std::atexit(removeHome);
    if (!setups || ++taken % 200 == 0) {
        delete setups;
        setups = new Setups;
        setups->start();
    }
    setups->open(std::span<const std::uint8_t>(data, size));
    return 0;
}
