/*
 * Builds the settings for a hosted web view: no context menu or scroll bars, a black loading
 * ground and the waiting text. When an external object is given, they also carry a start script
 * and callbacks that send the page's member lookups and calls to that object's IDispatch.
 */
#include "browser/CCustomControlSite.h"

#include <optional>
#include <string>
#include <string_view>

#include "browser/CImpIDispatch.h"
#include "browser/ErrorPages.h"

namespace {

std::optional<long> MemberId(IDispatch& external, std::u16string_view name) {
    // Copied so GetIDsOfNames gets a null-terminated name.
    const std::u16string terminated(name);
    const char16_t* names[] = {terminated.c_str()};
    DISPID id = DISPID_UNKNOWN;
    if (external.GetIDsOfNames(IID_NULL, names, 1, 0, &id) != S_OK) {
        return std::nullopt;
    }
    return id;
}

std::optional<std::u16string> Invoke(IDispatch& external, long id, bool read) {
    VARIANT result;
    // A read asks for a property value; anything else is a method call.
    const WORD flags = read ? DISPATCH_PROPERTYGET : DISPATCH_METHOD;
    // Any result other than S_OK, or a result that is not a string, counts as no answer.
    if (external.Invoke(id, IID_NULL, 0, flags, nullptr, &result, nullptr, nullptr) != S_OK ||
        result.vt != VT_BSTR) {
        return std::nullopt;
    }
    return result.bstrVal;
}

}  // namespace

platform::WebViewSettings CCustomControlSite::HostSettings() {
    platform::WebViewSettings settings;
    settings.context_menu = false;
    settings.scroll_bars = false;
    // Both pages sit on dark ground: the launcher's panel and the game window's black frame.
    settings.loading_colour = base::Color::FromArgb(255, 0, 0, 0);
    settings.waiting_text = browser::WaitingText();
    if (external_ != nullptr) {
        // Each page that gets the object holds a reference to it.
        external_->AddRef();
        settings.document_start_script = CImpIDispatch::PageScript();
        // The callbacks capture the raw pointer, not this site object.
        settings.external_member = [external = external_](std::u16string_view name) {
            return MemberId(*external, name);
        };
        settings.external_invoke = [external = external_](long id, bool read) {
            return Invoke(*external, id, read);
        };
    }
    return settings;
}
