#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "platform/HandlePtr.h"
#include "platform/TrayIcon.h"
#include "platform/gtk/TrayClicks.h"

typedef struct _GtkStatusIcon GtkStatusIcon;

namespace platform::gtk {

// A tray icon docked into an XEmbed notification area. Without one it waits, and docks when
// a notification area appears.
class XEmbedTrayIcon final : public TrayIcon {
  public:
    // Null only when the icon cannot be made at all.
    static std::unique_ptr<XEmbedTrayIcon> Create(TrayIconSink& sink,
                                                  std::span<const std::uint8_t> icon_png,
                                                  std::u16string_view tip);
    ~XEmbedTrayIcon() override;
    XEmbedTrayIcon(const XEmbedTrayIcon&) = delete;
    XEmbedTrayIcon& operator=(const XEmbedTrayIcon&) = delete;

    void SetTip(std::u16string_view tip) override;
    bool IsShown() const override;

  private:
    // Lets Create reach the constructor through std::make_unique.
    struct Key {
        explicit Key() = default;
    };

  public:
    XEmbedTrayIcon(Key, TrayIconSink& sink, GtkStatusIcon* icon);

  private:
    struct Callbacks;
    friend struct Callbacks;

    TrayIconSink& sink_;
    TrayClicks clicks_;
    // Hidden before it goes, so the notification area drops it at once.
    static void Remove(GtkStatusIcon* icon);
    HandlePtr<GtkStatusIcon, Remove> icon_;
};

}  // namespace platform::gtk
