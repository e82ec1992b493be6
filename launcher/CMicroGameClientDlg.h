#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/CBrowserDlg.h"
#include "browser/IGameWindowHost.h"
#include "launcher/CLayeredButton.h"
#include "launcher/IRenderListener.h"
#include "ui/WinApi.h"
#include "ui/dialogs/CDialogEx.h"
#include "ui/drawing/Icon.h"

namespace base {
class Image;
}

// The launcher: a borderless window drawn with per-pixel alpha from one picture and its two
// buttons, with the launcher page's dialog over the picture's dark panel and an icon in the
// tray. Its modal loop is the program's only message loop.
class CMicroGameClientDlg : public CDialogEx, public IRenderListener, public IGameWindowHost {
  public:
    static constexpr UINT IDD = 102;
    static constexpr UINT kTrayCallback = 2024;
    // Posted by the initialisation once the picture is on the screen.
    static constexpr UINT kFinishStart = WM_USER + 100;
    static constexpr UINT kTrayIconId = 128;
    // Where the launcher page's dialog sits on the picture, and its size.
    static constexpr CPoint kPageOffset{536, 286};
    static constexpr CSize kPageSize{610, 344};

    // The sites its commands open, the tip of its tray icon, where the game window keeps
    // its boss key (none: no boss key), and the installation check it runs once it is on the
    // screen (none: no check).
    CMicroGameClientDlg(SiteAddresses sites, std::u16string tray_tip,
                        IBossKeyStore* boss_key_store = nullptr,
                        std::function<void()> install_check = {});
    ~CMicroGameClientDlg() override;

    // Starts decoding the launcher's picture on another thread, so it is ready when the
    // window is made; the first launcher made afterwards takes it.
    static void PrefetchPicture();

    BOOL DestroyWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The composition pass: the background, then every button, presented with per-pixel
    // alpha at the window's place.
    bool Render();
    void OnRender(CLayeredButton* sender) override;

    void CreateButtons();
    void AddButton(CLayeredButton* button);

    CWnd* GameWindow() const override;
    // Moves the launcher off the screen and hides it: the game window takes its place.
    void AdoptGameWindow(CWnd& game) override;

    CBrowserDlg m_BrowserDlg;

  protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMove(int x, int y);
    LRESULT OnSetFocusMessage(WPARAM wParam, LPARAM lParam);
    void OnOfficialSite();
    void OnPayPage();
    void OnServicePage();
    void OnMinimize();
    void OnExit();
    DECLARE_MESSAGE_MAP()

  private:
    CPoint CentreOnWorkArea(int width, int height) const;
    // What the picture does not need: the page, the installation check and the tray icon.
    void FinishStart();
    void AddTrayIcon();
    // A notification area shows the tray icon now.
    bool IsTrayIconVisible() const;

    const SiteAddresses sites_;
    const std::u16string tray_tip_;
    // The game window's handle, once the launcher page handed over to it. The window's exit
    // command deletes its object, so only the framework can say whether it still exists.
    HWND m_pGameDlg = nullptr;
    const std::function<void()> install_check_;
    HICON m_hIcon = nullptr;
    std::unique_ptr<base::Image> m_pBkImage;
    NOTIFYICONDATAW m_nid{};  // empty until FinishStart adds the icon
    bool m_bTrayIconAdded = false;
    std::vector<CLayeredButton*> m_ButtonList;
    std::unique_ptr<CLayeredButton> m_pMinBtn;
    std::unique_ptr<CLayeredButton> m_pExitBtn;
};
