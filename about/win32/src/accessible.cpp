// The About window's client object for screen readers.
#include "accessible.h"

#include <utility>

namespace aboutwin {

namespace {

class AboutAccessible : public w32::ElementAccessible {
  public:
    AboutAccessible(HWND hwnd, std::vector<std::wstring> lines, std::vector<int> positions,
                    std::function<RECT()> area, LinePlaces places)
        : ElementAccessible(hwnd), lines_(std::move(lines)), positions_(std::move(positions)),
          area_(std::move(area)), places_(std::move(places)) {}

  protected:
    long Count() override { return static_cast<long>(lines_.size()); }
    // A line out of the text window (or not yet shown) is off-screen; one
    // that shows only in part is on it.
    bool Read(long id, Element& e) override {
        if (id < 1 || id > Count()) return false;
        const std::size_t i = static_cast<std::size_t>(id - 1);
        e.name = lines_[i];
        e.role = ROLE_SYSTEM_STATICTEXT;
        e.state = STATE_SYSTEM_READONLY;
        const RECT area = area_();
        RECT place{}, inside{};
        if (i < positions_.size() && places_(positions_[i], place)) {
            e.screen = place;
            if (!IntersectRect(&inside, &place, &area)) e.state |= STATE_SYSTEM_OFFSCREEN;
        } else {
            e.screen = RECT{area.left, area.bottom, area.right, area.bottom};
            e.state |= STATE_SYSTEM_OFFSCREEN;
        }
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
    std::vector<int> positions_;
    std::function<RECT()> area_;
    LinePlaces places_;
};

} // namespace

std::unique_ptr<AboutAccessibility>
MakeAccessibility(std::function<std::vector<std::wstring>()> lines,
                  std::function<std::vector<int>()> positions, HWND surface,
                  std::function<RECT()> area, LinePlaces places) {
    const auto onScreen = [surface](RECT r) {
        MapWindowPoints(surface, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    };
    return std::make_unique<AboutAccessibility>(
        std::move(lines), std::move(positions),
        [onScreen, area = std::move(area)] { return onScreen(area()); },
        [onScreen, places = std::move(places)](int position, RECT& place) {
            if (!places(position, place)) return false;
            place = onScreen(place);
            return true;
        });
}

bool AboutAccessibility::OnGetObject(HWND hwnd, WPARAM wp, LPARAM lp, LRESULT& result) {
    return client_.OnGetObject(wp, lp, result, [&] {
        return new AboutAccessible(hwnd, lines_(), positions_(), area_, places_);
    });
}

} // namespace aboutwin
