#include "game/CHotkeyDlg.h"

#include "ui/dialogs/CDataExchange.h"

void CHotkeyDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, kHotKeyId, m_HotKey);
}

BOOL CHotkeyDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // No rules: any combination is accepted, a key without modifiers too.
    m_HotKey.SendMessage(HKM_SETHOTKEY, m_dwValue & 0xFFFF, 0);
    return TRUE;
}

void CHotkeyDlg::OnOK() {
    m_dwValue = static_cast<std::uint32_t>(m_HotKey.SendMessage(HKM_GETHOTKEY));
    m_HotKey.GetHotKey(m_wVirtualKey, m_wModifiers);
    CDialogEx::OnOK();
}
