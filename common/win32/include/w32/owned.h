// One owner for every kind of Win32 handle that has a single release call:
// GDI objects, icons, menus. Each kind names its release; the owner is
// move-only, releases once, and never releases a handle it goes on holding.
#pragma once

#include <windows.h>

#include <utility>

namespace w32 {

// Owns one handle of type H, released by Release()(h). Move-only.
template <typename H, typename Release> class Owned {
  public:
    Owned() = default;
    explicit Owned(H h) : handle_(h) {}
    ~Owned() { Reset(); }
    Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.handle_, nullptr));
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    H Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    // Releases what it held, unless that is `h` again.
    void Reset(H h = nullptr) {
        if (h == handle_) return;
        if (handle_) Release()(handle_);
        handle_ = h;
    }

  private:
    H handle_ = nullptr;
};

struct DeleteGdiObject {
    void operator()(HGDIOBJ h) const { DeleteObject(h); }
};
struct DestroyIconHandle {
    void operator()(HICON h) const { DestroyIcon(h); }
};
struct DestroyMenuHandle {
    // DestroyMenu takes the menu's submenus with it.
    void operator()(HMENU h) const { DestroyMenu(h); }
};

// Owns one GDI object (pen, brush, font, bitmap).
template <typename H> using GdiObject = Owned<H, DeleteGdiObject>;
// Owns one icon.
using OwnedIcon = Owned<HICON, DestroyIconHandle>;
// Owns one menu, its submenus with it.
using OwnedMenu = Owned<HMENU, DestroyMenuHandle>;

} // namespace w32
