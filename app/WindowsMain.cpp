// The client's entry point on Windows: the Win32 backend under the same application object.
// The executable is linked with -municode, so the C runtime hands over UTF-16 arguments.

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CMicroGameClientApp.h"
#include "base/TextEncoding.h"
#include "platform/Process.h"
#include "platform/win32/Win32Backend.h"
#include "ui/window/Framework.h"

CMicroGameClientApp theApp;

int wmain(int argc, wchar_t** argv) {
    std::string path = platform::Process::ExecutableFile();
    // The program's own name is not an argument: only what follows it can ask for
    // uninstallation.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view argument(argv[i]);
        arguments.push_back(base::ToUtf8(std::u16string(argument.begin(), argument.end())));
    }
    theApp.SetProcess(std::move(path), std::move(arguments));
    theApp.PrepareStart();

    std::unique_ptr<platform::win32::Win32Backend> backend;
    try {
        backend = std::make_unique<platform::win32::Win32Backend>();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "MicroGameClient: %s\n", error.what());
        return 1;
    }
    ui::Framework::Get().SetBackend(backend.get());
    const int status = AfxWinMain(theApp);
    ui::Framework::Get().Reset();
    ui::Framework::Get().SetBackend(nullptr);
    return status;
}
