#pragma once

#include "ui/dialogs/CDialog.h"

// The extended dialog base the program's dialogs derive from.
class CDialogEx : public CDialog {
  public:
    using CDialog::CDialog;
};
