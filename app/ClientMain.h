#pragma once

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CMicroGameClientApp.h"
#include "platform/Backend.h"
#include "ui/window/Framework.h"

namespace app {

// What main() does on every system once it has the process's path and arguments: starts what
// the first picture needs, opens the windowing system (make_backend may throw
// std::runtime_error when it cannot) and runs the application on it. Uninstalling needs no
// window: without the windowing system it runs all the same and reports on the console.
template <class MakeBackend>
int RunClient(CMicroGameClientApp& app, std::string executable_path,
              std::vector<std::string> arguments, MakeBackend make_backend) {
    app.SetProcess(std::move(executable_path), std::move(arguments));
    // The launcher's picture decodes on another core while the display is opened.
    app.PrepareStart();

    std::unique_ptr<platform::Backend> backend;
    try {
        backend = make_backend();
    } catch (const std::exception& error) {
        if (!app.NeedsNoWindow()) {
            std::fprintf(stderr, "MicroGameClient: %s\n", error.what());
            return 1;
        }
    }
    ui::Framework::Get().SetBackend(backend.get());
    const int status = AfxWinMain(app);
    ui::Framework::Get().Reset();
    ui::Framework::Get().SetBackend(nullptr);
    return status;
}

}  // namespace app
