/*
 * Maps window class names from dialog templates to constructors of control objects. Names are
 * lowercased on registration and on lookup, so case never matters. Register adds a maker or
 * replaces one; an unknown name yields a plain CWnd.
 */
#include "ui/dialogs/ControlFactory.h"

#include <map>
#include <string>

#include "ui/controls/CButton.h"
#include "ui/controls/CHotKeyCtrl.h"
#include "ui/controls/CStatic.h"

namespace {

std::u16string Lower(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& c : lower) {
        // Only ASCII letters are lowercased; other characters stay as they are.
        if (c >= u'A' && c <= u'Z') {
            c = static_cast<char16_t>(c + 32);
        }
    }
    return lower;
}

// Window class names compare without regard to case.
std::map<std::u16string, ControlFactory::Maker>& Makers() {
    // A function-local static is built on first use and shared by Register and Make.
    static std::map<std::u16string, ControlFactory::Maker> makers = {
        {u"button", [] { return std::make_unique<CButton>(); }},
        {u"static", [] { return std::make_unique<CStatic>(); }},
        {u"msctls_hotkey32", [] { return std::make_unique<CHotKeyCtrl>(); }},
    };
    return makers;
}

}  // namespace

void ControlFactory::Register(std::u16string_view class_name, Maker maker) {
    Makers()[Lower(class_name)] = std::move(maker);
}

std::unique_ptr<CWnd> ControlFactory::Make(std::u16string_view class_name) {
    const auto it = Makers().find(Lower(class_name));
    // An unknown name gives a generic CWnd rather than null, so every template item gets a window
    // object.
    return it != Makers().end() ? it->second() : std::make_unique<CWnd>();
}
