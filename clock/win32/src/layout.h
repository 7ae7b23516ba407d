// The clock window's controls as laid out: positions in twips (converted to
// pixels with the screen's real twips per pixel), stacking order from top to
// bottom, look and tooltip. Labels, images and lines are windowless: the
// window draws them bottom-up and hit-tests them top-down.
#pragma once

#include <windows.h>

#include <array>

#include "clock/clock_model.h"

namespace clockwin {

constexpr int kWindowLeftTwips = 8520;
constexpr int kWindowTopTwips = 1260;
constexpr double kFaceWidthTwips = 2200;
constexpr double kFaceHeightTwips = 2265;

// The design's twips at 96 DPI.
constexpr double kTwipsPerPixel96 = 15;
int TwipsToPixels(double twips, double perPixel);
// The face box's rectangle and the window's outer size at `dpi`.
RECT FaceRectAt(int dpi);
SIZE WindowSizeAt(int dpi);

constexpr DWORD kSysWindow = 0x80000005; // COLOR_WINDOW
using clk::kOlive;
using clk::kSysButtonFace; // the hot labels' colours are the model's
constexpr DWORD kBlue = 0x00FF0000;
constexpr DWORD kYellow = 0x0000FFFF;
constexpr DWORD kPaleYellow = 0x0080FFFF;

enum class Kind { Label, Image };
enum class Align { Left, Center };

// Controls on the window itself, in stacking order (top first).
enum Ctl : int {
    KnobRightHalf,
    SwitchOffPicture,
    SwitchOnPicture,
    AlarmColon,
    AlarmMinute,
    AlarmHour,
    KnobLeftHalf,
    KnobAtRest,
    KnobTurnedRight,
    KnobTurnedLeft,
    PanelBackground,
    kCtlCount,
    kNoCtl = -1
};

struct ControlDesign {
    const char* name;
    Kind kind;
    int left, top, width, height; // twips; images take their picture's size
    bool visibleAtStart;
    const char* tooltip; // nullptr: none
    int bitmap;          // images: resource id
    bool opaque;         // labels
    Align align;
    const char* text;
};

// MediaPlayer1 is laid out below the window's bottom edge and never seen, so
// it has no place here; the sound player stands in for it.
extern const std::array<ControlDesign, kCtlCount> kControls;

// Controls inside the face, in its pixels, stacking order (top first).
enum FacePart : int {
    lineSec,
    lineMin,
    lineHour,
    LblClkMinimize,
    LblCloseClk,
    LblTime,
    kFacePartCount,
    kFaceItself = -1 // the face picture, outside every label
};

} // namespace clockwin
