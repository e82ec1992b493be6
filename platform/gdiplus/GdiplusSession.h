#pragma once

namespace platform::gdiplus {

// GDI+ for the process: started by the first picture, text or surface made, shut down when
// the process ends. Every object of this layer calls Ensure() before its first GDI+ call.
class GdiplusSession {
  public:
    // False when GDI+ cannot start; every object then stays empty and draws nothing.
    static bool Ensure();

  private:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

    unsigned long long token_ = 0;
    bool started_ = false;
};

}  // namespace platform::gdiplus
