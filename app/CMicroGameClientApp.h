#pragma once

#include <memory>
#include <string>
#include <vector>

#include "browser/CCustomOccManager.h"
#include "browser/CImpIDispatch.h"
#include "ui/window/CWinApp.h"

struct StartupSettings;

// The application: chooses the run mode from the command line, then either uninstalls or runs
// the launcher as the program's one modal loop. It never runs a loop of its own.
class CMicroGameClientApp : public CWinApp {
  public:
    ~CMicroGameClientApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Called by main(): the executable's path and the arguments as the system gives them,
    // which also become the framework's command line.
    void SetProcess(std::string executable_path, std::vector<std::string> arguments);
    // Called by main() before the display is opened: starts what the first picture needs and
    // can be prepared meanwhile.
    void PrepareStart() const;

    // Uninstall mode, which shows at most a message box and reports on the console where no
    // window can be shown (no backend installed).
    bool NeedsNoWindow() const;

    // The one window.external of the process; null in uninstall mode.
    CImpIDispatch* ExternalDispatch() const { return dispatch_.get(); }

  private:
    void RunUninstallMode(const StartupSettings& settings);
    void RunNormalMode(const StartupSettings& settings);

    std::string executable_path_;
    std::vector<std::string> arguments_;
    int exit_code_ = 0;  // not 0 when the program could not start
    std::unique_ptr<CImpIDispatch> dispatch_;
    // Stays installed until the process ends.
    std::unique_ptr<CCustomOccManager> control_manager_;
};
