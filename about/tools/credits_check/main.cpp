// credits-check: prints what the About box makes of a credits file or an
// inline list, one row per line, and its problems in the form editors and
// build tools jump to. Exit status 0 clean, 1 warnings, 2 errors, 3 usage.
#include <cstdio>
#include <cstring>
#include <string>

#include "check.h"

#ifdef _WIN32
#include "drawn_text.h"
#include "font_cache.h"
#include "wide_text.h"
#include "win32_platform.h"
#else
#include "posix_files.h"
#endif

namespace {

constexpr int kBadUsage = 3;

#ifdef _WIN32
// The characters as the About box draws them: its fonts, its conversion.
class BoxText : public credits_check::TextReader {
  public:
    explicit BoxText(aboutwin::FontCache& fonts) : fonts_(fonts) {}
    std::string Drawn(const about::SurfaceFont& font, const std::string& text) override {
        return aboutwin::Narrow(aboutwin::DrawnText(fonts_, font, text));
    }

  private:
    aboutwin::FontCache& fonts_;
};
#endif

const char kUsage[] = "usage: credits-check [--json] FILE\n"
                      "       credits-check [--json] --inline TEXT\n"
                      "Shows what about.exe makes of a credits file (about.exe FILE) or of an\n"
                      "inline list (about.exe TEXT): one row per line, then the problems.\n"
                      "Exit status: 0 clean, 1 warnings only, 2 an error about.exe would report,\n"
                      "3 bad usage.\n";

int Usage(const char* problem) {
    if (problem) std::fprintf(stderr, "credits-check: %s\n", problem);
    std::fputs(kUsage, stderr);
    return kBadUsage;
}

} // namespace

int main(int argc, char** argv) {
    bool json = false;
    bool isInline = false;
    const char* subject = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--json") == 0) {
            json = true;
        } else if (std::strcmp(arg, "--inline") == 0) {
            if (isInline || subject) return Usage("--inline takes one TEXT, instead of FILE");
            if (++i == argc) return Usage("--inline needs its TEXT");
            isInline = true;
            subject = argv[i];
        } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg[0] == '-' && arg[1] != '\0') {
            return Usage((std::string("unknown option ") + arg).c_str());
        } else {
            if (subject) return Usage("one FILE at a time");
            subject = arg;
        }
    }
    if (!subject) return Usage(nullptr);

#ifdef _WIN32
    aboutwin::Win32FileSystem files;
    aboutwin::Win32SystemColors colors;
    aboutwin::FontCache measure;
    BoxText drawn(measure);
    const bool exact = true;
#else
    credits_check::PosixFileSystem files;
    credits_check::DefaultSystemColors colors;
    credits_check::EstimatedMeasure measure;
    const bool exact = false;
#endif
    credits_check::Environment env{files, colors, measure, exact};
#ifdef _WIN32
    env.text = &drawn;
#endif
    const credits_check::Report report = isInline ? credits_check::CheckInline(subject, env)
                                                  : credits_check::CheckFile(subject, env);
    const std::string out =
        json ? credits_check::FormatJson(report) : credits_check::FormatText(report);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return report.ExitStatus();
}
