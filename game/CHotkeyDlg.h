#pragma once

#include <cstdint>

#include "ui/controls/CHotKeyCtrl.h"
#include "ui/dialogs/CDialogEx.h"

// The boss key's setting: shows the stored combination and takes a new one; OK keeps it, the
// close box cancels.
class CHotkeyDlg : public CDialogEx {
  public:
    static constexpr UINT IDD = 181;
    static constexpr int kHotKeyId = 1003;

    explicit CHotkeyDlg(CWnd* parent = nullptr) : CDialogEx(IDD, parent) {}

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
