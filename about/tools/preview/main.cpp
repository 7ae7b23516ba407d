// credits-preview.exe: the whole credits strip of a file or an inline list as
// one tall BMP, drawn by the About box's own code. scripts/credits-preview.sh
// runs it under Wine and turns the BMP into a PNG.
#include <cstdio>
#include <cstring>
#include <string>

#include "about/command_line.h"
#include "about/sources.h"
#include "strip_picture.h"
#include "win32_platform.h"

namespace {

const char kUsage[] = "usage: credits-preview [--black] (FILE | --inline TEXT) OUT.bmp\n";

// A credits file's error box, told on the console instead: the preview
// still shows the lines read before it, as the box does.
struct ConsoleErrors : about::ErrorReporter {
    void ShowError(const std::string& text) override {
        std::string shown = text;
        for (char& c : shown)
            if (c == '\r') c = '\n';
        std::fprintf(stderr, "credits-preview: the About box would show its error box:\n%s\n",
                     shown.c_str());
    }
};

struct GivenArguments : about::ProcessInfo {
    std::string text;
    std::string ArgumentText() override { return text; }
    std::string ProgramFolder() override { return std::string(); }
};

} // namespace

int main(int argc, char** argv) {
    bool black = false;
    const char* subject = nullptr;
    const char* out = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--black") == 0) {
            black = true;
        } else if (std::strcmp(argv[i], "--inline") == 0 && i + 1 < argc && !subject) {
            subject = argv[++i];
        } else if (!subject) {
            subject = argv[i];
        } else if (!out) {
            out = argv[i];
        } else {
            subject = nullptr;
            break;
        }
    }
    if (!subject || !out) {
        std::fputs(kUsage, stderr);
        return 3;
    }

    aboutwin::Win32FileSystem files;
    aboutwin::Win32SystemColors colors;
    ConsoleErrors errors;
    GivenArguments process;
    about::Credits credits;
    credits.ResetCreditStyle();
    about::CreditSources sources(credits, process, files, errors);
    // As "about.exe <subject>" takes it, file test included: a name no file
    // has is drawn as the inline list the box shows for it.
    process.text = about::ArgumentTextOfCommandLine(std::string("about.exe ") + subject);
    sources.LoadCredits();

    const aboutwin::StripPicture picture = aboutwin::DrawWholeStrip(
        credits, colors,
        black ? aboutwin::StripBackground::kBlack : aboutwin::StripBackground::kRose);
    if (!aboutwin::SaveBmp(picture, out)) {
        std::fprintf(stderr, "credits-preview: cannot write %s\n", out);
        return 2;
    }
    std::printf("%d x %d pixels, %d lines\n", picture.width, picture.height, credits.LineCount());
    return 0;
}
