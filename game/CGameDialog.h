#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "browser/CWebExplorer.h"
#include "browser/SiteAddresses.h"
#include "game/IBossKeyStore.h"
#include "game/ResizeZones.h"
#include "skin/CImageButton.h"
#include "skin/CSText.h"
#include "ui/dialogs/CDialogEx.h"

// The window the game is played in: a borderless top-level window with a taskbar button, a
// black 40-pixel title strip of commands, a 2-pixel black border and the game page filling the
// rest. It moves and resizes itself from its own surface, ignores every ordinary close request
// and ends only through its exit command, and the program with it.
class CGameDialog : public CDialogEx {
  public:
    static constexpr UINT IDD = 174;
    static constexpr int kBrowserId = 1000;
    static constexpr int kTitleId = 1005;
    // The logo in the strip's corner is a button too, under an id that is no command.
    static constexpr UINT kLogoId = 0xFFFF;
    // The program's icon, the desktop's picture of the window.
    static constexpr UINT kIconId = 128;
    static constexpr int kTitleStripHeight = 40;
    static constexpr int kBorder = 2;
    static constexpr std::size_t kButtonCount = 10;

    // The sites its commands open, and where its boss key is kept (none: no boss key).
    CGameDialog(SiteAddresses sites, IBossKeyStore* boss_key_store);
    ~CGameDialog() override;

    // Opens a game window on a game address: a new window object, owned by nobody from then
    // on (its exit command deletes it), with the server id and account, created with parent as
    // its owner, shown, its page loading and focused. Null when the window cannot be created.
    static CGameDialog* Open(SiteAddresses sites, IBossKeyStore* boss_key_store,
                             std::u16string_view address, std::u16string_view server_id,
                             std::u16string_view account, CWnd* parent);

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Places the page and the title strip's buttons in a client area of this size.
    void Layout(int width, int height);
    // Maximised over the work area, or back to the normal place; the window's own flag
    // decides, not its real state.
    void ToggleMaximize();
    bool IsMaximizedFlag() const { return m_bMaximized; }
    // The button of a command id (or of the logo, kLogoId); null before the strip exists.
    CImageButton* Button(UINT id) const;

    char16_t m_szServerId[100] = {};
    char16_t m_szAccount[100] = {};
    CWebExplorer m_Browser;
    CSText m_Title;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    void OnSize(UINT type, int cx, int cy);
    // A move that leaves the title strip off the work area is undone once the window settles.
    void OnMove(int x, int y);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnRefresh();
    void OnPayPage();
    void OnOfficialSite();
    void OnMinimize();
    void OnMaximize();
    void OnExit();
    void OnHide();
    void OnClearCache();
    void OnBossKeySettings();
    bool ShouldTellBossKeyReach() const;
    void OnHotKey(UINT id, UINT modifiers, UINT virtual_key);
    LRESULT OnShowWindowMessage(WPARAM shown, LPARAM);
    // The background (title strip and border) is erased black by the colour answer above.
    DECLARE_MESSAGE_MAP()

  private:
    void CreateTitleStrip();
    void PlaceTitleStrip(int width);
    void SetUpTitle();
    void ReadClientRect();
    CRect WindowRect() const;
    void PlaceWithinReach(const CRect& place);
    void StopSettleTimer();
    void DragBorder(CPoint point);
    // A tray icon or the boss key can show the window again once it is hidden.
    bool HasWayBack() const;
    void MinimizeInsteadOfHiding();

    const SiteAddresses sites_;
    game::ResizeZone m_nResizeZone = game::ResizeZone::None;
    bool m_bDragging = false;
    CPoint m_DragPoint;
    HBRUSH m_hBackground = nullptr;
    CRect m_ClientRect;
    bool m_bMaximized = false;
    bool m_bHotKeyRegistered = false;
    bool m_bToldOfMinimizing = false;
    std::uint64_t m_nSettleTimer = 0;
    CRect m_SettledOffPlace;  // the last place a move left the title strip off the work area
    IBossKeyStore* const boss_key_store_;
    std::array<std::unique_ptr<CImageButton>, kButtonCount> m_Buttons;
};
