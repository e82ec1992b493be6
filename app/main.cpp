// The client's entry point: picks the real window backend and runs the application object.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CMicroGameClientApp.h"
#include "platform/Process.h"
#include "platform/gtk/GtkBackend.h"
#include "ui/window/Framework.h"

CMicroGameClientApp theApp;

int main(int argc, char** argv) {
    std::string path = platform::Process::ExecutableFile();
    if (path.empty() && argc > 0) {
        path = argv[0];
    }
    theApp.SetProcess(std::move(path),
                      std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    // The launcher's picture decodes on another core while the display is opened.
    theApp.PrepareStart();

    std::unique_ptr<platform::gtk::GtkBackend> backend;
    try {
        backend = std::make_unique<platform::gtk::GtkBackend>();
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
