#pragma once

namespace platform::gtk {

// The user's data, cache and config folders as GLib reports them, and so as the web engine's
// sandbox binds folders under them.
class UserFolders {
  public:
    // Run before anything asks GLib for them: GLib keeps its first answer for the life of the
    // process. A variable naming something that cannot be a folder (a file, a path through a
    // file) is read as unset, so GLib answers with the default under the home folder; the
    // sandbox would otherwise fail to start every page. The environment itself is left as it
    // was, for the program's own readers and its child processes.
    static void Settle();
};

}  // namespace platform::gtk
