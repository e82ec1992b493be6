/*
 * Finds the message-map entry for a message by walking from the most derived map through each base
 * map, then runs its handler. Colour requests use the same lookup under WM_CTLCOLOR or its
 * reflected code, with the arguments' address passed as wParam.
 */
#include "ui/messages/CCmdTarget.h"

BOOL CCmdTarget::DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const AFX_MSGMAP_ENTRY* entry = FindEntry(message);
    if (entry == nullptr) {
        return FALSE;
    }
    *result = entry->handler(*this, wParam, lParam);
    return TRUE;
}

BOOL CCmdTarget::DispatchCommand(WPARAM wParam, LPARAM lParam) {
    // HIWORD is the notification code and LOWORD the control id. The handler's result is
    // discarded.
    const AFX_MSGMAP_ENTRY* entry = FindEntry(WM_COMMAND, HIWORD(wParam), LOWORD(wParam));
    if (entry == nullptr) {
        return FALSE;
    }
    entry->handler(*this, wParam, lParam);
    return TRUE;
}

BOOL CCmdTarget::DispatchColorRequest(const CtlColorArgs& args, LRESULT* result) {
    return DispatchToMap(WM_CTLCOLOR, reinterpret_cast<WPARAM>(&args), 0, result);
}

BOOL CCmdTarget::DispatchReflectedColorRequest(const CtlColorArgs& args, LRESULT* result) {
    return DispatchToMap(WM_REFLECT_BASE + WM_CTLCOLOR, reinterpret_cast<WPARAM>(&args), 0, result);
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindEntry(UINT message, UINT code, UINT id) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->base != nullptr ? map->base() : nullptr) {
        // Each entries array ends with a sentinel whose message is 0.
        for (const AFX_MSGMAP_ENTRY* e = map->entries; e->message != 0; ++e) {
            if (e->message != message) {
                continue;
            }
            // Only WM_COMMAND entries filter by code and id range, so id 1005 matches an entry for
            // 1000 to 1010. For any other message, the first entry with that message wins.
            if (message != WM_COMMAND ||
                (e->code == code && id >= e->id_first && id <= e->id_last)) {
                return e;
            }
        }
    }
    return nullptr;
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // Holds only the sentinel, so the walk ends here without a match.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map{nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}
