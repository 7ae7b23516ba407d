// The About window's client object for screen readers.
#include "accessible.h"

#include <utility>

#include "w32/accessible.h"

namespace aboutwin {

namespace {

class AboutAccessible : public w32::ElementAccessible {
  public:
    AboutAccessible(HWND hwnd, std::vector<std::wstring> lines, std::function<RECT()> area)
        : ElementAccessible(hwnd), lines_(std::move(lines)), area_(std::move(area)) {}

  protected:
    long Count() override { return static_cast<long>(lines_.size()); }
    bool Read(long id, Element& e) override {
        if (id < 1 || id > Count()) return false;
        e.name = lines_[static_cast<std::size_t>(id - 1)];
        e.role = ROLE_SYSTEM_STATICTEXT;
        e.state = STATE_SYSTEM_READONLY;
        e.screen = area_();
        return true;
    }
    LONG SelfRole() override { return ROLE_SYSTEM_DIALOG; }
    // The caption, "About".
    std::wstring SelfName() override {
        wchar_t caption[64] = L"";
        GetWindowTextW(Window(), caption, 64);
        return caption;
    }

  private:
    std::vector<std::wstring> lines_;
    std::function<RECT()> area_;
};

} // namespace

std::unique_ptr<AboutAccessibility>
MakeAccessibility(std::function<std::vector<std::wstring>()> lines, HWND surface,
                  std::function<RECT()> area) {
    return std::make_unique<AboutAccessibility>(
        std::move(lines), [surface, area = std::move(area)] {
            RECT r = area();
            MapWindowPoints(surface, nullptr, reinterpret_cast<POINT*>(&r), 2);
            return r;
        });
}

AboutAccessibility::~AboutAccessibility() {
    Disconnect();
    if (comStarted_) w32::Ole()->coUninitialize();
}

bool AboutAccessibility::OnGetObject(HWND hwnd, WPARAM wp, LPARAM lp, LRESULT& result) {
    if (gone_ || static_cast<LONG>(static_cast<DWORD>(lp)) != OBJID_CLIENT) return false;
    // The libraries load now, not with the program; without them the
    // system's own object answers.
    const w32::OleCalls* ole = w32::Ole();
    if (!ole) return false;
    // The object is handed over marshalled, which wants COM on this thread.
    if (!comStarted_)
        comStarted_ = SUCCEEDED(ole->coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    if (!object_) object_ = new AboutAccessible(hwnd, lines_(), area_);
    result = object_->Answer(wp);
    return true;
}

void AboutAccessibility::Disconnect() {
    gone_ = true;
    if (!object_) return;
    object_->Disconnect();
    object_->Release();
    object_ = nullptr;
}

} // namespace aboutwin
