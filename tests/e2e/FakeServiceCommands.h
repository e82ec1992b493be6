#pragma once

#include <glib.h>

#include <functional>
#include <string>

// The command loop of the stand-in desktop services the tests drive through standard input:
// runs the main loop, handing run each line of input, until run returns false, input ends or
// give_up_seconds have passed. Returns false when it gave up.
bool RunFakeServiceCommands(const std::function<bool(const std::string& line)>& run,
                            guint give_up_seconds);
