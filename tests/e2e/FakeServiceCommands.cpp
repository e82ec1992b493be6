/*
 * Runs a GLib main loop that reads standard input line by line and hands each line to a caller's
 * function, with a timer that gives up. Both sources share one Loop record on the caller's stack,
 * which is why each leftover source is destroyed before the function returns.
 */
#include "FakeServiceCommands.h"

#include <memory>

namespace {

struct Loop {
    // Held by reference, so it is valid only while RunFakeServiceCommands runs.
    const std::function<bool(const std::string&)>& run;
    GMainLoop* loop;
    bool gave_up = false;
};

gboolean OnInput(GIOChannel* channel, GIOCondition, gpointer data) {
    auto* loop = static_cast<Loop*>(data);
    gchar* raw = nullptr;
    const GIOStatus status = g_io_channel_read_line(channel, &raw, nullptr, nullptr, nullptr);
    std::string line(raw != nullptr ? raw : "");
    g_free(raw);
    // Trailing newlines and carriage returns are cut, so "quit\r\n" reaches run as "quit".
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    // Any read status other than normal, such as end of file, ends the loop just as run returning
    // false does.
    if (status != G_IO_STATUS_NORMAL || !loop->run(line)) {
        g_main_loop_quit(loop->loop);
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

gboolean OnGiveUp(gpointer data) {
    auto* loop = static_cast<Loop*>(data);
    loop->gave_up = true;
    g_main_loop_quit(loop->loop);
    return G_SOURCE_REMOVE;
}

}  // namespace

bool RunFakeServiceCommands(const std::function<bool(const std::string& line)>& run,
                            guint give_up_seconds) {
    std::unique_ptr<GMainLoop, decltype(&g_main_loop_unref)> main_loop(
        g_main_loop_new(nullptr, FALSE), g_main_loop_unref);
    Loop loop{run, main_loop.get()};
    std::unique_ptr<GIOChannel, decltype(&g_io_channel_unref)> input(g_io_channel_unix_new(0),
                                                                     g_io_channel_unref);
    const guint input_source =
        g_io_add_watch(input.get(), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP), OnInput, &loop);
    // If this timer fires first, gave_up makes the function return false.
    const guint give_up_source = g_timeout_add_seconds(give_up_seconds, OnGiveUp, &loop);
    g_main_loop_run(main_loop.get());
    // Whichever source did not end the loop still points at it.
    for (const guint source : {input_source, give_up_source}) {
        if (GSource* left = g_main_context_find_source_by_id(nullptr, source)) {
            g_source_destroy(left);
        }
    }
    return !loop.gave_up;
}
