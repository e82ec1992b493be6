#pragma once

#include <utility>

#include "browser/CWebExplorer.h"
#include "browser/IBrowserEventSink.h"
#include "browser/IGameWindowHost.h"
#include "browser/SiteAddresses.h"
#include "game/IBossKeyStore.h"
#include "ui/dialogs/CDialogEx.h"
#include "ui/drawing/CBrush.h"

// The dialog that shows the launcher page, placed by the launcher over the dark panel of its
// picture. It watches every navigation of its page and keeps game addresses out of it. Enter,
// Escape and close requests never end it: it ends with the launcher.
class CBrowserDlg : public CDialogEx, public IBrowserEventSink {
  public:
    static constexpr UINT IDD = 154;

    // The sites, and where the game window keeps its boss key (none: no boss key).
    explicit CBrowserDlg(SiteAddresses sites, IBossKeyStore* boss_key_store = nullptr)
        : CDialogEx(IDD), sites_(std::move(sites)), boss_key_store_(boss_key_store) {}

    void OnBeforeNavigate2(const std::u16string& address, bool* cancel) override;

    CWebExplorer m_Browser;
    IGameWindowHost* m_pLauncher = nullptr;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnSize(UINT type, int cx, int cy);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    DECLARE_MESSAGE_MAP()

  private:
    // Opens the game window on the address and hands it to the launcher, which steps aside.
    void HandOff(const std::u16string& address);

    const SiteAddresses sites_;
    IBossKeyStore* const boss_key_store_;
    CBrush m_Background;
};
