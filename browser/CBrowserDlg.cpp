#include "browser/CBrowserDlg.h"

#include "browser/GameAddress.h"
#include "game/CGameDialog.h"
#include "ui/dialogs/CDataExchange.h"

BEGIN_MESSAGE_MAP(CBrowserDlg, CDialogEx)
ON_WM_SIZE()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

void CBrowserDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, 1000, m_Browser);
}

BOOL CBrowserDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_Background.CreateSolidBrush(RGB(0, 0, 0));
    m_Browser.SetEntryPage(sites_.ClientEntryPage());
    m_Browser.Navigate(sites_.ClientEntryPage());
    return TRUE;
}

void CBrowserDlg::OnSize(UINT type, int cx, int cy) {
    // A size message can come before the data exchange has bound the browser.
    if (type != SIZE_MINIMIZED && m_Browser.GetSafeHwnd() != nullptr) {
        m_Browser.MoveWindow(0, 0, cx, cy, TRUE);
    }
}

HBRUSH CBrowserDlg::OnCtlColor(CDC*, CWnd*, UINT) {
    return m_Background;
}

void CBrowserDlg::OnBeforeNavigate2(const std::u16string& address, bool* cancel) {
    *cancel = false;
    if (!browser::IsGameAddress(address)) {
        return;
    }
    // The launcher page never goes to a game address; the game window opens it.
    *cancel = true;
    HandOff(address);
}

void CBrowserDlg::HandOff(const std::u16string& address) {
    CWnd* open = m_pLauncher != nullptr ? m_pLauncher->GameWindow() : nullptr;
    if (open != nullptr) {
        // One game window for good: later game addresses only bring it the keyboard.
        open->SetFocus();
        return;
    }
    char16_t server_id[100];
    char16_t account[100];
    browser::ExtractValue(address, u"sid=", server_id);
    browser::ExtractValue(address, u"acc=", account);
    CGameDialog* game =
        CGameDialog::Open(sites_, boss_key_store_, address, server_id, account, this);
    if (game == nullptr) {
        // The launcher stays, so the player is never left without a window.
        return;
    }
    SetWindowPos(nullptr, -1000, 0, 0, 0, SWP_NOZORDER);
    if (m_pLauncher != nullptr) {
        m_pLauncher->AdoptGameWindow(*game);
    }
}
