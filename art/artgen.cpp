// artgen - draws the pictures and icons of the About box and the alarm clock
// and synthesises the alarm sound, all into the folder given as the one
// argument; each picture the programs ship comes as its picture file and
// packed for their resources (NAME.pkp). Everything is procedural and
// deterministic (fixed seeds), so a build always produces the same files.
//
//   artgen <folder>
//   artgen --scale <percent> <folder>
//                 only the rose and the face at that scale, as the programs
//                 draw them there (rose_<percent>.bmp, face_<percent>.bmp):
//                 the bench's reference pictures for a scale not shipped
//
// Exit status 0 on success; 1 with a message on stderr when a file cannot be
// written or a picture fails its own checks (wrong size, background not the
// exact panel grey at the edges, packed form not unpacking to its pixels).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "pictures.h"
#include "png.h"
#include "shapes.h" // kPanelGrey

using namespace artgen;

namespace {

// The icon images of the 100 % sizes stay bitmaps, as they always were; the
// larger ones ship as PNG entries, about a tenth of their bitmaps' size.
IconImage AsShipped(const IconImage& ic) {
    return ic.size == 16 || ic.size == 32 ? ic : PngIcon(ic);
}

void Require(bool ok, const std::string& what) {
    if (!ok) throw std::runtime_error(what);
}

// The outermost rows and columns of a picture that sits on the panel must be
// the panel grey exactly, or its rectangle would show.
void RequireGreyBorder(const Image& img, const std::string& name) {
    auto exact = [](const Rgb& c) {
        return std::lround(c.r * 255) == std::lround(kPanelGrey.r * 255) &&
               std::lround(c.g * 255) == std::lround(kPanelGrey.g * 255) &&
               std::lround(c.b * 255) == std::lround(kPanelGrey.b * 255);
    };
    for (int x = 0; x < img.w; ++x)
        Require(exact(img.At(x, 0)) && exact(img.At(x, img.h - 1)),
                name + ": edge is not the panel grey");
    for (int y = 0; y < img.h; ++y)
        Require(exact(img.At(0, y)) && exact(img.At(img.w - 1, y)),
                name + ": edge is not the panel grey");
}

// A picture the programs ship: its file (`stem`.bmp) and its packed form
// (`stem`.pkp), which must unpack to the file's pixels. A dithered picture
// is packed through its dither.
void SaveShipped(const Image& img, const std::string& stem, std::uint64_t seed, bool dither) {
    const std::vector<std::uint8_t> bgr = Quantised(img, seed, dither);
    SaveBmp24(img.w, img.h, bgr, stem + ".bmp");
    const std::vector<std::uint8_t> packed =
        artcodec::Pack(img.w, img.h, bgr, dither ? &seed : nullptr);
    int w = 0, h = 0;
    std::vector<std::uint8_t> back;
    Require(artcodec::Unpack(packed.data(), packed.size(), w, h, back) && w == img.w &&
                h == img.h && back == bgr,
            stem + ": does not unpack to the same pixels");
    Bytes out;
    for (std::uint8_t v : packed)
        out.U8(v);
    out.Save(stem + ".pkp");
}

} // namespace

// The rose and the face at `percent`, as the programs draw them at run time
// (rounded, undithered).
int DrawReferences(int percent, const std::string& dir) {
    const double scale = percent / 100.0;
    const std::string suffix = "_" + std::to_string(percent) + ".bmp";
    auto save = [&](const Image& img, const std::string& name) {
        SaveBmp24(img, dir + name + suffix, 0, false);
    };
    save(DrawRoseBackground(scale), "rose");
    save(DrawClockPicture(ClockPicture::Face, scale), "face");
    return 0;
}

int main(int argc, char** argv) {
    const bool references = argc == 4 && std::string(argv[1]) == "--scale";
    if (argc != 2 && !references) {
        std::fprintf(stderr, "usage: artgen [--scale <percent>] <output folder>\n");
        return 1;
    }
    const std::string dir = std::string(argv[argc - 1]) + "/";
    try {
        if (references) {
            const int percent = std::atoi(argv[2]);
            Require(percent >= 100 && percent <= 500, "--scale: a percent from 100 to 500");
            return DrawReferences(percent, dir);
        }
        SaveShipped(DrawRoseBackground(), dir + "rose", 1, true);
        // The 200 % rose, as the About box draws it for that scale (without
        // the dither: the one-level steps it leaves in the near-black are not
        // to be seen), for the bench to compare the box's frames with.
        // (Values already on a level pass the dither unchanged.)
        Image rose200 = DrawRoseBackground(2);
        for (Rgb& c : rose200.px)
            c = Rgb{std::round(Clamp01(c.r) * 255) / 255, std::round(Clamp01(c.g) * 255) / 255,
                    std::round(Clamp01(c.b) * 255) / 255};
        SaveBmp24(rose200, dir + "rose_200.bmp", 101);
        // The About box's icon at every size Windows asks for, as the clock's.
        std::vector<IconImage> aboutIcons;
        std::uint64_t iconSeed = 2;
        for (int n : {32, 16, 20, 24, 40, 48, 64})
            aboutIcons.push_back(AsShipped(Icon32(DrawRoseIcon(n), iconSeed++)));
        SaveIco(aboutIcons, dir + "about.ico");

        // The clock's pictures at 96 DPI and, as the "_200" set, drawn at
        // 200 % for the scales above 100 % (the programs filter it down).
        // The 200 % set is not dithered: its gradients are twice as long
        // (steps of one level show no bands) and the programs average it
        // down at most scales; undithered it packs to half the size.
        struct Scale {
            double factor;
            const char* suffix;
            std::uint64_t seed; // of the dither
            bool dither;
        };
        for (const Scale& sc : {Scale{1, "", 0, true}, Scale{2, "_200", 100, false}}) {
            auto file = [&](const std::string& name) { return dir + name + sc.suffix; };
            struct Named {
                const char* name;
                ClockPicture picture;
                bool onPanel; // its edges must be the panel grey
            };
            const Named pictures[] = {{"face", ClockPicture::Face, false},
                                      {"panel", ClockPicture::Panel, false},
                                      {"knob_rest", ClockPicture::KnobRest, true},
                                      {"knob_right", ClockPicture::KnobRight, true},
                                      {"knob_left", ClockPicture::KnobLeft, true},
                                      {"switch_off", ClockPicture::SwitchOff, true},
                                      {"switch_on", ClockPicture::SwitchOn, true}};
            // The dither seeds as they always were: face 4, panel 5, the
            // knobs 6, the switch 7 and 8.
            const std::uint64_t seeds[] = {4, 5, 6, 6, 6, 7, 8};
            for (int i = 0; i < 7; ++i) {
                const Image img = DrawClockPicture(pictures[i].picture, sc.factor);
                if (pictures[i].onPanel) RequireGreyBorder(img, file(pictures[i].name));
                SaveShipped(img, file(pictures[i].name), seeds[i] + sc.seed, sc.dither);
            }
        }

        // Every size Windows asks for from 100 % to 500 %: small 16 to 80,
        // large 32 to 160, and 256 for the shell's largest views. The first
        // two keep their places.
        std::vector<IconImage> clockIcons;
        for (int n : {32, 16, 20, 24, 28, 40, 48, 56, 64, 80, 96, 128, 160, 256})
            clockIcons.push_back(AsShipped(Icon4(DrawClockIcon(n), n)));
        SaveIco(clockIcons, dir + "clock.ico");

        const int rate = 44100;
        std::vector<double> bell = SynthAlarm(rate);
        double peak = 0;
        for (double v : bell)
            peak = std::max(peak, std::abs(v));
        Require(peak < std::pow(10.0, -1.0 / 20), "alarm sound: peak too high");
        Require(std::abs(bell.front()) < 1e-3 && std::abs(bell.back()) < 1e-3,
                "alarm sound: not silent at the ends");
        SaveWav(bell, rate, dir + "alrmSnd.wav");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
