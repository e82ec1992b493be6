/*
 * Keeps the one application object in a file-level pointer that AfxGetApp and AfxAppName read,
 * builds its command line and name from what main() passes, and runs it: InitInstance, the message
 * loop, then ExitInstance for the exit code.
 */
#include "ui/window/CWinApp.h"

#include "platform/FilePaths.h"
#include "ui/window/Framework.h"

namespace {

CWinApp* g_app = nullptr;

// Executables here carry no extension; a name that came with the Windows one loses it, so the
// application name reads the same on both.
std::u16string WithoutExtension(const std::u16string& name) {
    constexpr std::u16string_view kExe = u".exe";
    // Only a name longer than ".exe" is stripped, so ".exe" alone stays as it is, while "Tool.EXE"
    // has its tail lowered to ".exe" and becomes "Tool".
    if (name.size() > kExe.size()) {
        std::u16string tail = name.substr(name.size() - kExe.size());
        for (char16_t& c : tail) {
            c = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
        }
        if (tail == kExe) {
            return name.substr(0, name.size() - kExe.size());
        }
    }
    return name;
}

}  // namespace

CWinApp::CWinApp() {
    g_app = this;
}

CWinApp::~CWinApp() {
    // A later application object replaces the pointer, and an earlier one's destructor then leaves
    // it alone.
    if (g_app == this) {
        g_app = nullptr;
    }
}

int CWinApp::Run() {
    ui::MessageQueue& queue = ui::Framework::Get().Queue();
    while (queue.PumpMessage()) {
    }
    return ExitInstance();
}

void CWinApp::SetCommandLine(std::u16string_view module_path,
                             const std::vector<std::u16string>& args) {
    module_path_ = module_path;
    command_line_ = module_path_;
    // Arguments are joined as given, with no quoting: "/bin/tool" with {"-a", "b c"} becomes
    // "/bin/tool -a b c".
    for (const std::u16string& arg : args) {
        command_line_ += u' ';
        command_line_ += arg;
    }
    m_pszAppName = WithoutExtension(platform::FilePaths::FileName(module_path));
}

CWinApp* AfxGetApp() {
    return g_app;
}

std::u16string AfxAppName() {
    return g_app != nullptr ? g_app->m_pszAppName : std::u16string();
}

int AfxWinMain(CWinApp& app) {
    if (!app.InitInstance()) {
        return app.ExitInstance();
    }
    return app.Run();
}
