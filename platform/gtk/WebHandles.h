#pragma once

#include <webkit2/webkit2.h>

#include "platform/gtk/GHandles.h"

namespace platform::gtk {

// Owning pointers for the WebKit objects the web engine module keeps.

using UserContentManagerPtr = ObjectPtr<WebKitUserContentManager>;
using WebContextPtr = ObjectPtr<WebKitWebContext>;
using WebSettingsPtr = ObjectPtr<WebKitSettings>;
using WebsiteDataManagerPtr = ObjectPtr<WebKitWebsiteDataManager>;
using WebsitePoliciesPtr = ObjectPtr<WebKitWebsitePolicies>;
using UserScriptPtr = HandlePtr<WebKitUserScript, webkit_user_script_unref>;
using UserStyleSheetPtr = HandlePtr<WebKitUserStyleSheet, webkit_user_style_sheet_unref>;

}  // namespace platform::gtk
