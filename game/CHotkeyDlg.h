#pragma once

#include <cstdint>
#include <string_view>

#include "ui/controls/CHotKeyCtrl.h"
#include "ui/dialogs/CDialogEx.h"

// The boss key's setting: shows the stored combination and takes a new one; OK keeps it, the
// close box cancels.
class CHotkeyDlg : public CDialogEx {
  public:
    static constexpr UINT IDD = 181;
    static constexpr int kHotKeyId = 1003;
    static constexpr int kReachNoteId = 1004;
    static constexpr std::u16string_view kReachNote =
        u"当前桌面下，老板键只在游戏窗口或其他 X11 程序拥有键盘时有效。";

    explicit CHotkeyDlg(CWnd* parent = nullptr) : CDialogEx(IDD, parent) {}

    // The template with a line under the field and OK that tells how far the key reaches.
    static DialogTemplate WithReachNote(DialogTemplate dialog_template);

    INT_PTR DoModal() override;

    // In: whether the dialog says the key works only while an X11 program has the keyboard.
    bool m_bReachNote = false;

    CHotKeyCtrl m_HotKey;
    // In: the value shown at opening. Out, after OK: the field's value and its two halves.
    std::uint32_t m_dwValue = 0;
    WORD m_wVirtualKey = 0;
    WORD m_wModifiers = 0;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};
