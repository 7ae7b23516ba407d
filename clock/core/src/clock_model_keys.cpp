// The clock's model, from the keyboard: the arrows and Space or Enter, the
// held key and what ends its hold, and the part a screen reader is told has
// the focus.
#include "clock/clock_model.h"

namespace clk {

// The arrows step at the keyboard's own repeat, not the knob's timers.
Requests ClockModel::OnKeyDown(Key key, bool repeat) {
    Requests out;
    if (PointerHeld()) return out;
    switch (key) {
    case Key::Up:
    case Key::Right:
        FocusOn(FocusPart::Alarm);
        KeyStep(key, true);
        break;
    case Key::Down:
    case Key::Left:
        FocusOn(FocusPart::Alarm);
        KeyStep(key, false);
        break;
    case Key::Space:
    case Key::Enter:
        if (repeat) break; // one flip per press, as one click
        FocusOn(FocusPart::Switch);
        FlipSwitch(out);
        break;
    case Key::ContextMenu:
        if (!repeat) {
            Request menu;
            menu.kind = Request::kShowClockMenu;
            menu.on = true; // at the face: the keyboard has no pointer
            HandOverKeyboard(out, menu);
        }
        break;
    case Key::None:
        break;
    }
    return out;
}

void ClockModel::OnKeyUp(Key key) {
    if (key == heldKey_) EndKeyHold();
}

void ClockModel::OnKeyboardTaken() {
    view_.focus = FocusPart::Alarm;
    ++view_.focusMoves;
}

void ClockModel::OnFocusLost() {
    EndKeyHold();
}

void ClockModel::FocusOn(FocusPart part) {
    if (view_.focus == part) return;
    view_.focus = part;
    ++view_.focusMoves;
}

void ClockModel::KeyStep(Key key, bool forward) {
    heldKey_ = key;
    view_.knob = forward ? Knob::TurnedRight : Knob::TurnedLeft;
    if (forward)
        alarm_.StepForward();
    else
        alarm_.StepBackward();
    ShowAlarm();
}

// A menu, a box or another program takes the keyboard: the held key's
// release goes to it, so the hold ends here.
void ClockModel::HandOverKeyboard(Requests& out, const Request& r) {
    EndKeyHold();
    out.push_back(r);
}

void ClockModel::EndKeyHold() {
    if (heldKey_ == Key::None) return;
    heldKey_ = Key::None;
    view_.knob = Knob::Rest;
}

} // namespace clk
