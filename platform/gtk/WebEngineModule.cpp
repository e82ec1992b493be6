/*
 * Opens the module's image through EmbeddedLibrary, looks up its C entry point, and wraps the
 * engine it returns in a unique_ptr.
 */
#include "platform/gtk/WebEngineModule.h"

#include <glib.h>

#include <string>

#include "platform/EmbeddedLibrary.h"

namespace platform::gtk {

std::unique_ptr<WebEngine> WebEngineModule::Load() {
    std::string problem;
    void* library = EmbeddedLibrary::Load(Image(), "web-engine.so", problem);
    using Entry = WebEngine* (*)();
    const auto entry =
        reinterpret_cast<Entry>(EmbeddedLibrary::Symbol(library, "micro_client_web_engine_new"));
    if (entry == nullptr) {
        g_printerr("%s: no web pages: cannot load the web engine: %s\n",
                   g_get_prgname() != nullptr ? g_get_prgname() : "client",
                   library == nullptr ? problem.c_str() : "it has no entry point");
        return nullptr;
    }
    return std::unique_ptr<WebEngine>(entry());
}

}  // namespace platform::gtk
