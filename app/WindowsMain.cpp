// The client's entry point on Windows: the Win32 backend under the same application object.
// The executable is linked with -municode, so the C runtime hands over UTF-16 arguments.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ClientMain.h"
#include "base/TextEncoding.h"
#include "platform/Process.h"
#include "platform/win32/Win32Backend.h"

CMicroGameClientApp theApp;

int wmain(int argc, wchar_t** argv) {
    // The program's own name is not an argument: only what follows it can ask for
    // uninstallation.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view argument(argv[i]);
        arguments.push_back(base::ToUtf8(std::u16string(argument.begin(), argument.end())));
    }
    return app::RunClient(theApp, platform::Process::ExecutableFile(), std::move(arguments),
                          [] { return std::make_unique<platform::win32::Win32Backend>(); });
}
