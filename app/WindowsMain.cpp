// The client's entry point on Windows: the Win32 backend under the same application object.
// The executable is linked with -municode, so the C runtime hands over UTF-16 arguments.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/ClientMain.h"
#include "app/RunMode.h"
#include "base/TextEncoding.h"
#include "platform/Process.h"
#include "platform/win32/Win32Backend.h"
#include "platform/windows/BrowserEmulation.h"

CMicroGameClientApp theApp;

namespace {

std::wstring ExecutableName() {
    const std::u16string path = platform::Process::ExecutablePath();
    const std::size_t slash = path.find_last_of(u"\\/");
    const std::u16string name = slash == path.npos ? path : path.substr(slash + 1);
    return std::wstring(name.begin(), name.end());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // The program's own name is not an argument: only what follows it can ask for
    // uninstallation.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view argument(argv[i]);
        arguments.push_back(base::ToUtf8(std::u16string(argument.begin(), argument.end())));
    }
    // The pages need the control's current engine, asked for before any control exists; an
    // uninstallation takes the request back with the rest of what the program left.
    using platform::windows::BrowserEmulation;
    if (app::IsUninstallMode(arguments)) {
        BrowserEmulation::Forget(ExecutableName());
    } else {
        BrowserEmulation::UseNewestMode(ExecutableName());
    }
    return app::RunClient(theApp, platform::Process::ExecutableFile(), std::move(arguments),
                          [] { return std::make_unique<platform::win32::Win32Backend>(); });
}
