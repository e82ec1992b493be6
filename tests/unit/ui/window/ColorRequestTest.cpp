#include <gtest/gtest.h>

#include "tests/unit/support/FrameworkFixture.h"
#include "ui/controls/CStatic.h"
#include "ui/drawing/CBrush.h"

namespace {

// A parent that answers every colour request with its own brush and never asks its base
// class, as a skinned window painting all of itself dark does.
class DarkParent : public CWnd {
  public:
    CBrush dark{RGB(10, 20, 30)};
    std::vector<CWnd*> asked_for;

  protected:
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT) {
        asked_for.push_back(wnd);
        dc->SetTextColor(RGB(10, 20, 30));
        return dark;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DarkParent, CWnd)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// A label that chooses its own colours.
class OwnColours : public CStatic {
  public:
    CBrush brush{RGB(0, 0, 255)};

  protected:
    HBRUSH CtlColor(CDC*, UINT) { return brush; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OwnColours, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// Reflects the request but leaves the colours to its parent.
class NoAnswer : public CStatic {
  protected:
    HBRUSH CtlColor(CDC*, UINT) { return nullptr; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NoAnswer, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class ColorRequestTest : public test::FrameworkTest {};

TEST_F(ColorRequestTest, ControlAnsweringItsOwnRequestWinsOverItsParentsHandler) {
    DarkParent parent;
    ASSERT_TRUE(
        parent.CreateEx(0, u"", WS_POPUP | WS_VISIBLE, CRect::FromXywh(0, 0, 100, 40), nullptr, 0));
    OwnColours own;
    CStatic plain;
    NoAnswer silent;
    ASSERT_TRUE(own.Create(u"", WS_VISIBLE, CRect{0, 0, 30, 40}, &parent, 1));
    ASSERT_TRUE(plain.Create(u"", WS_VISIBLE, CRect{30, 0, 60, 40}, &parent, 2));
    ASSERT_TRUE(silent.Create(u"", WS_VISIBLE, CRect{60, 0, 90, 40}, &parent, 3));
    Pump();

    const auto* window = backend.Windows().back();
    EXPECT_EQ(window->PixelAt({15, 20}), base::Color::FromArgb(255, 0, 0, 255));
    EXPECT_EQ(window->PixelAt({45, 20}), base::Color::FromArgb(255, 10, 20, 30));
    EXPECT_EQ(window->PixelAt({75, 20}), base::Color::FromArgb(255, 10, 20, 30))
        << "a control that gives no brush leaves the answer to its parent";
    EXPECT_EQ(std::count(parent.asked_for.begin(), parent.asked_for.end(), &own), 0);
    EXPECT_GE(std::count(parent.asked_for.begin(), parent.asked_for.end(), &silent), 1);
}

}  // namespace
