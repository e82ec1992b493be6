#pragma once

#include "ui/WinDef.h"
#include "ui/messages/MessageMap.h"

// What receives messages through message maps: every class in a window's line lists the
// messages it handles in its own static map, and a message is looked up from the most derived
// class's map to the framework's own, which is empty.
class CCmdTarget {
  public:
    virtual ~CCmdTarget() = default;

  protected:
    // Runs the handler the maps give a message other than a command; false when none does.
    BOOL DispatchToMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Runs the handler the maps give a WM_COMMAND, by its control id and notification code;
    // false when none does.
    BOOL DispatchCommand(WPARAM wParam, LPARAM lParam);
    // A colour request a child sent (the ON_WM_CTLCOLOR entry), or one a control's parent
    // handed back to the control (ON_WM_CTLCOLOR_REFLECT); false when the maps have no entry.
    BOOL DispatchColorRequest(const CtlColorArgs& args, LRESULT* result);
    BOOL DispatchReflectedColorRequest(const CtlColorArgs& args, LRESULT* result);
    // The first entry for a message, searching from the most derived class; null for none.
    const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT code = 0, UINT id = 0) const;

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
