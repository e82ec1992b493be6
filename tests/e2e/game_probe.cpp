// The game window on the GTK backend without the launcher, for the end-to-end tests: opens it
// on a game address with a server id and account, says "ready", and runs until the window is
// gone, a quit message comes or its input closes.
//   game_probe ADDRESS SERVER_ID ACCOUNT GAME_SITE PLATFORM_SITE

#include <unistd.h>

#include <iostream>
#include <string>

#include "app/SettingsStore.h"
#include "base/TextEncoding.h"
#include "browser/CCustomOccManager.h"
#include "browser/CImpIDispatch.h"
#include "game/CGameDialog.h"
#include "platform/gtk/GtkBackend.h"
#include "ui/WinApi.h"
#include "ui/window/CWinApp.h"
#include "ui/window/Framework.h"

// After the framework's headers: GLib's TRUE and FALSE macros would break their constants.
#include <glib-unix.h>

namespace {

constexpr unsigned kTimeoutSeconds = 120;

void Say(const std::string& line) {
    std::cout << line << std::endl;
}

// The test ends the probe by closing its input, as the other probes do.
gboolean InputClosed(gint, GIOCondition, gpointer) {
    PostQuitMessage(0);
    return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: game_probe ADDRESS SERVER_ID ACCOUNT GAME_SITE PLATFORM_SITE\n";
        return 2;
    }
    alarm(kTimeoutSeconds);
    CWinApp app;
    app.SetCommandLine(u"/usr/bin/MicroGameClient", {});
    platform::gtk::GtkBackend backend;
    ui::Framework::Get().SetBackend(&backend);
    CImpIDispatch dispatch;
    CCustomOccManager manager(&dispatch);
    AfxEnableControlContainer(&manager);

    const SiteAddresses sites{base::FromUtf8(argv[4]), base::FromUtf8(argv[5])};
    // The boss key is kept where the client keeps it.
    SettingsStore store("QuelmMicroClient");
    CGameDialog* game =
        CGameDialog::Open(sites, &store, base::FromUtf8(argv[1]), base::FromUtf8(argv[2]),
                          base::FromUtf8(argv[3]), nullptr);
    int status = 1;
    if (game != nullptr) {
        Say("ready");
        g_unix_fd_add(STDIN_FILENO, static_cast<GIOCondition>(G_IO_HUP | G_IO_IN | G_IO_ERR),
                      InputClosed, nullptr);
        // The exit command deletes the window object itself; only its handle is asked about.
        HWND hwnd = game->m_hWnd;
        ui::Framework::Get().Queue().RunModalLoop([hwnd] { return IsWindow(hwnd) != FALSE; });
        if (IsWindow(hwnd)) {
            game->DestroyWindow();
            delete game;
        }
        status = 0;
    } else {
        Say("failed");
    }
    AfxEnableControlContainer(nullptr);
    ui::Framework::Get().Reset();
    ui::Framework::Get().SetBackend(nullptr);
    return status;
}
