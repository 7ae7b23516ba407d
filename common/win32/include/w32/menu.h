// The owner of a menu handle.
#pragma once

#include <windows.h>

#include <utility>

namespace w32 {

// Owns one menu (DestroyMenu, which takes its submenus with it). Move-only.
class OwnedMenu {
  public:
    OwnedMenu() = default;
    explicit OwnedMenu(HMENU menu) : menu_(menu) {}
    ~OwnedMenu() { Reset(); }
    OwnedMenu(OwnedMenu&& other) noexcept : menu_(std::exchange(other.menu_, nullptr)) {}
    OwnedMenu& operator=(OwnedMenu&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.menu_, nullptr));
        return *this;
    }
    OwnedMenu(const OwnedMenu&) = delete;
    OwnedMenu& operator=(const OwnedMenu&) = delete;

    HMENU Get() const { return menu_; }
    explicit operator bool() const { return menu_ != nullptr; }
    // Destroys what it held, unless that is `menu` again.
    void Reset(HMENU menu = nullptr) {
        if (menu == menu_) return;
        if (menu_) DestroyMenu(menu_);
        menu_ = menu;
    }

  private:
    HMENU menu_ = nullptr;
};

} // namespace w32
