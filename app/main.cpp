// The client's entry point on Linux: the GTK backend under the application object.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ClientMain.h"
#include "platform/Process.h"
#include "platform/gtk/GtkBackend.h"

CMicroGameClientApp theApp;

int main(int argc, char** argv) {
    std::string path = platform::Process::ExecutableFile();
    if (path.empty() && argc > 0) {
        path = argv[0];
    }
    return app::RunClient(theApp, std::move(path),
                          std::vector<std::string>(argv + std::min(argc, 1), argv + argc),
                          [] { return std::make_unique<platform::gtk::GtkBackend>(); });
}
