// The program's entry: sets up the platform layer, starts the run loop and hands over to the application.

#include "app/shell/AppDelegate.h"
#include "platform/core/Assert.h"
#include "platform/core/Console.h"
#include "platform/core/Folders.h"
#include "platform/core/RunLoop.h"

int main()
{
    pf::markMainThread();
    auto delegate = shell::AppDelegate::create();
    auto& loop = pf::RunLoop::main();
    loop.post([&] {
        delegate->didFinishLaunching();
        delegate->didBecomeActive();
        pf::console("Documents: " + pf::documentsFolder().string());
        pf::console("Library: " + pf::libraryFolder().string());
        pf::console("tmp: " + pf::temporaryFolder().string());
        // No first screen exists yet to keep the program running, so it ends once launched.
        loop.stop();
    });
    loop.run();
    return 0;
}
