/*
 * Binds a member control to its dialog item only once, doing nothing when no exchange is given or
 * the control already has a window.
 */
#include "ui/dialogs/CDataExchange.h"

#include "ui/window/CWnd.h"

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
    if (dx == nullptr || control.m_hWnd != nullptr) {
        return;
    }
    control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd);
}
