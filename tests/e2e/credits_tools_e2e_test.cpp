// The credits tools against the About box they describe. Each credits file of
// the table (the hostile and edge ones, and one for each way the tools once
// disagreed with the box) goes through credits-check.exe and credits-preview.exe
// and through about.exe, all under Wine: the text of every line the checker
// shows is what the box's screen-reader lines say, its error box is the box's,
// the preview is as tall as the strip the checker reports, and the box's
// frames, caught with the box held still, are the preview's rows pixel for
// pixel at some offset. A disagreement names the file and the line.
#include <windows.h>

#include <oleacc.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "harness.h"
#include "w32test/accessible_reading.h"

namespace {

using namespace e2e;
using w32test::ChildId;
using w32test::TakeText;

std::string ToolsDir() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir = path;
    dir = dir.substr(0, dir.find_last_of('\\'));
    return dir + "\\..\\..\\tools";
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// Runs a console tool with its output into `outPath`; its exit status, or -1.
int RunTool(const std::string& exe, const std::string& args, const std::string& cwd,
            const std::string& outPath) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0,
                             nullptr);
    if (out == INVALID_HANDLE_VALUE) return -1;
    std::string cmd = "\"" + exe + "\" " + args;
    std::vector<char> line(cmd.begin(), cmd.end());
    line.push_back('\0');
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out;
    si.hStdError = out;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    int status = -1;
    if (CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                       cwd.c_str(), &si, &pi)) {
        if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(pi.hProcess, &code);
            status = static_cast<int>(code);
        } else {
            TerminateProcess(pi.hProcess, 99);
        }
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    CloseHandle(out);
    return status;
}

// A JSON string starting at `at` (its opening quote), unescaped to UTF-8.
std::string JsonStringAt(const std::string& json, std::size_t at) {
    std::string out;
    for (std::size_t i = at + 1; i < json.size() && json[i] != '"'; ++i) {
        if (json[i] != '\\') {
            out += json[i];
            continue;
        }
        const char e = json[++i];
        if (e == 'u') {
            const unsigned c =
                static_cast<unsigned>(std::stoul(json.substr(i + 1, 4), nullptr, 16));
            i += 4;
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else if (c < 0x800) {
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        } else {
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        }
    }
    return out;
}

std::string Field(const std::string& line, const std::string& name) {
    const std::size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos) return std::string();
    return JsonStringAt(line, at + name.size() + 3);
}

// What the checker's JSON says the box shows.
struct Checked {
    std::vector<std::pair<int, std::string>> lines; // file line (or item), shown text
    std::vector<std::string> boxes;
    int height = -1;
};

Checked ReadChecked(const std::string& json) {
    Checked c;
    const std::size_t strip = json.find("\"strip\":{\"height\":");
    if (strip != std::string::npos) c.height = std::atoi(json.c_str() + strip + 18);
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = json.find("\n {", from);
        if (at == std::string::npos) break;
        const std::size_t end = json.find("\n {", at + 1);
        const std::string row = json.substr(at, end == std::string::npos ? end : end - at);
        from = at + 1;
        if (row.find("\"shows\":\"text\"") != std::string::npos &&
            row.find("\"stored\":true") != std::string::npos) {
            const std::string text = Field(row, "text");
            const std::size_t number = row.find("\"number\":");
            if (text.find_first_not_of(' ') != std::string::npos)
                c.lines.emplace_back(std::atoi(row.c_str() + number + 9), text);
        }
        if (row.find("\"severity\":\"error\"") != std::string::npos)
            c.boxes.push_back(Field(row, "box"));
    }
    return c;
}

std::string WithoutLineFeeds(std::string text) {
    std::string out;
    for (const char ch : text)
        if (ch != '\n') out += ch;
    return out;
}

// The box's lines as a screen reader in another process reads them.
std::vector<std::string> ReaderLines(HWND window) {
    std::vector<std::string> lines;
    IAccessible* acc = nullptr;
    if (AccessibleObjectFromWindow(window, OBJID_CLIENT, IID_IAccessible,
                                   reinterpret_cast<void**>(&acc)) != S_OK ||
        !acc)
        return lines;
    long count = 0;
    acc->get_accChildCount(&count);
    for (long id = 1; id <= count; ++id) {
        BSTR name = nullptr;
        acc->get_accName(ChildId(id), &name);
        lines.push_back(TakeText(name));
    }
    acc->Release();
    return lines;
}

int BmpHeight(const std::string& bytes) {
    if (bytes.size() < 26 || bytes.compare(0, 2, "BM") != 0) return -1;
    int32_t height = 0;
    std::memcpy(&height, bytes.data() + 22, 4);
    return height < 0 ? -height : height;
}

// A 24-bit BMP as 0x00RRGGBB rows, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

Picture ReadBmp(const std::string& bytes) {
    Picture p;
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return p;
    int32_t offset = 0, width = 0, height = 0;
    std::memcpy(&offset, bytes.data() + 10, 4);
    std::memcpy(&width, bytes.data() + 18, 4);
    std::memcpy(&height, bytes.data() + 22, 4);
    const bool bottomUp = height > 0;
    height = height < 0 ? -height : height;
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    if (bytes.size() < static_cast<std::size_t>(offset) + stride * height) return p;
    p.width = width;
    p.height = height;
    p.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = reinterpret_cast<const unsigned char*>(bytes.data()) + offset +
                                   stride * static_cast<std::size_t>(bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x)
            p.pixels[static_cast<std::size_t>(y) * width + x] =
                row[x * 3] | row[x * 3 + 1] << 8 | static_cast<uint32_t>(row[x * 3 + 2]) << 16;
    }
    return p;
}

// Holds every thread of a process still, so that its window keeps one frame.
class Paused {
  public:
    explicit Paused(DWORD pid) {
        HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
        if (snap == INVALID_HANDLE_VALUE) return;
        THREADENTRY32 t{};
        t.dwSize = sizeof t;
        for (BOOL ok = Thread32First(snap, &t); ok; ok = Thread32Next(snap, &t)) {
            if (t.th32OwnerProcessID != pid) continue;
            HANDLE h = OpenThread(THREAD_SUSPEND_RESUME, FALSE, t.th32ThreadID);
            if (!h) continue;
            if (SuspendThread(h) == static_cast<DWORD>(-1)) {
                CloseHandle(h);
                continue;
            }
            threads_.push_back(h);
        }
        CloseHandle(snap);
    }
    ~Paused() {
        for (HANDLE h : threads_) {
            ResumeThread(h);
            CloseHandle(h);
        }
    }
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;

  private:
    std::vector<HANDLE> threads_;
};

constexpr int kTextWidth = 285, kTextHeight = 196;

// The frame the box shows against the strip the preview drew: which pixels
// carry text (the frame differs from the rose under the text window; the
// preview on black is not black), at the strip offset where they agree best.
// The share of the frame's pixels that disagree there, and the offset.
struct Match {
    double disagree = 1;
    int offset = 0;
    int inked = 0;
};

Match BestOffset(const Shot& frame, const Picture& black, const Picture& rose) {
    // The rose patch repeats every frame's worth of rows of the rose preview:
    // any frame's row where the black preview has no text shows it bare.
    std::vector<int64_t> patch(static_cast<std::size_t>(kTextWidth) * kTextHeight, -1);
    for (int y = 0; y < rose.height; ++y)
        for (int x = 0; x < kTextWidth; ++x) {
            int64_t& p = patch[static_cast<std::size_t>(y % kTextHeight) * kTextWidth + x];
            if (p < 0 && black.At(x, y) == 0) p = rose.At(x, y);
        }
    std::vector<signed char> ink(patch.size(), -1); // -1: not known
    Match best;
    for (int y = 0; y < kTextHeight; ++y)
        for (int x = 0; x < kTextWidth; ++x) {
            const int64_t under = patch[static_cast<std::size_t>(y) * kTextWidth + x];
            if (under < 0) continue;
            const bool inked = frame.pixels[static_cast<std::size_t>(y) * frame.width + x] !=
                               static_cast<uint32_t>(under);
            ink[static_cast<std::size_t>(y) * kTextWidth + x] = inked;
            best.inked += inked;
        }
    // The strip's top lies between 59 pixels above the window and its height
    // below the window's top.
    for (int offset = -kTextHeight; offset <= black.height; ++offset) {
        int differ = 0, known = 0;
        for (int y = 0; y < kTextHeight; ++y) {
            const int row = y + offset;
            for (int x = 0; x < kTextWidth; ++x) {
                const signed char k = ink[static_cast<std::size_t>(y) * kTextWidth + x];
                if (k < 0) continue;
                ++known;
                const bool drawn = row >= 0 && row < black.height && black.At(x, row) != 0;
                differ += drawn != static_cast<bool>(k);
            }
        }
        const double share = known ? double(differ) / known : 1;
        if (share < best.disagree) {
            best.disagree = share;
            best.offset = offset;
        }
    }
    return best;
}

struct ToolCase {
    const char* name;
    std::string bytes;   // written as credits.txt unless `args` names something else
    std::string args;    // about.exe's argument text; empty: "credits.txt"
    bool folder = false; // `args` names a folder made for the case
};

ToolCase File(const char* name, std::string bytes) {
    return ToolCase{name, std::move(bytes), std::string(), false};
}
ToolCase Args(const char* name, std::string args, bool folder = false) {
    return ToolCase{name, std::string(), std::move(args), folder};
}

std::vector<ToolCase> Cases() {
    std::string high;
    for (int b = 0x80; b <= 0xFF; ++b)
        high += static_cast<char>(b);
    const std::string shipped = ReadFile(DistDir() + "\\dat.exe");
    return {
        File("shipped credits", shipped),
        File("a lead of blanks after a larger last line",
             "\r\n\r\n\r\n\r\nTitle<F.SIZEX:14>\r\nName\r\n\r\nEnd<F.SIZEX:24>\r\n"),
        File("UTF-8: 32768 malformed bytes", "\xEF\xBB\xBF" + std::string(32768, '\x80') + "\rok"),
        File("UTF-16: an odd byte count", std::string("\xFF\xFE"
                                                      "A\0B\0C",
                                                      7)),
        File("character sets",
             "\xD9\xEC\xDD\xE3\xE1<F.NAMEX:Arial><F.CAHRS:161>\r\n\xC6\xE0\xED\xED\xE0<F.NAMEX:"
             "Arial>"
             "<F.CAHRS:204>\r\n\xA3ukasz<F.NAMEX:Arial><F.CAHRS:238>\r\nHello 258<F.CAHRS:258>\r\n"
             "Caf\xE9<F.CAHRS:-1>\r\nSymbols<F.CAHRS:2>\r\n"),
        File("UTF-8 without a mark", "Zo\xC3\xAB \xC5\x81ukasz\r\n\xCE\xA9mega\r\n"),
        File("one character in UTF-8", "\xEF\xBB\xBF\xC3\xA9\r\nnext\r\n"),
        Args("a name no file has", "no-such.txt"),
        Args("a folder", "folder", true),
        File("LF line ends only", "one\ntwo\nthree\n"),
        File("600 lines", Repeat("line\r\n", 600)),
        File("500 lines and 20 of one character",
             Repeat("line\r\n", 250) + Repeat("x\r\n", 20) + Repeat("line\r\n", 250)),
        Args("leading blanks before an inline list", "   Alpha;Beta/B;;/L"),
        File("NUL and control bytes", std::string("nul\0inside\x01\x7F\r\n\0\r\nok\r\n", 22)),
        File("bytes 80 to FF", high + "\r\n" + high.substr(0x20, 40) + "<F.CAHRS:161>\r\n"),
        File("an overflowing size", "one\r\ntwo\r\nbig<F.SIZEX:40000>\r\nafter\r\n"),
        File("1E400", "one\rx<F.CAHRS:1E400>\rtwo"),
        File("UTF-16 names", std::string("\xFF\xFEZ\0o\0\xEB\0\r\0\n\0A\0\x01\x51\r\0", 18)),
    };
}

class CreditsTools : public ::testing::TestWithParam<ToolCase> {};

TEST_P(CreditsTools, TellWhatTheAboutBoxShows) {
    const ToolCase& c = GetParam();
    std::string safe = c.name;
    for (char& ch : safe)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '-';
    const std::string dir = FreshDir("tools-" + safe);
    ASSERT_TRUE(CopyDist(dir));
    const std::string args = c.args.empty() ? "credits.txt" : c.args;
    if (c.args.empty()) {
        ASSERT_TRUE(WriteFile(dir + "\\credits.txt", c.bytes));
    }
    if (c.folder) {
        ASSERT_TRUE(CreateDirectoryA((dir + "\\" + c.args).c_str(), nullptr));
    }

    // The checker and the preview get the argument text as one word.
    const std::string quoted = "\"" + args + "\"";
    const std::string jsonPath = dir + "\\check.json";
    const int status =
        RunTool(ToolsDir() + "\\credits-check.exe", "--json " + quoted, dir, jsonPath);
    ASSERT_GE(status, 0) << c.name << ": credits-check.exe did not run";
    ASSERT_LE(status, 2) << c.name << ": " << ReadFile(jsonPath);
    const Checked checked = ReadChecked(ReadFile(jsonPath));
    ASSERT_GE(checked.height, 0) << c.name << ": " << ReadFile(jsonPath).substr(0, 400);

    const std::string bmp = dir + "\\strip.bmp";
    EXPECT_EQ(RunTool(ToolsDir() + "\\credits-preview.exe", "--black " + quoted + " strip.bmp", dir,
                      dir + "\\preview.txt"),
              0)
        << c.name << ": " << ReadFile(dir + "\\preview.txt");
    EXPECT_EQ(BmpHeight(ReadFile(bmp)), checked.height > 0 ? checked.height : 1)
        << c.name << ": the preview is not the strip the checker reports";

    Program about(dir + "\\about.exe", args, dir);
    ASSERT_TRUE(about.Started());
    HWND window = nullptr, box = nullptr;
    ASSERT_TRUE(WaitWindowOrBox(about, "AboutWindow", window, box, 20000)) << c.name;
    std::vector<std::string> boxes;
    if (box) {
        boxes.push_back(WithoutLineFeeds(MessageBoxText(box)));
        PressOk(box);
        window = about.WaitWindow("AboutWindow", 10000);
    }
    ASSERT_NE(window, nullptr) << c.name;
    EXPECT_EQ(checked.boxes, boxes) << c.name << ": the error box";

    // The preview against the box's frames at several offsets of the strip,
    // once the window has unrolled: where the text is, pixel for pixel.
    if (checked.height > 0) {
        const std::string roseBmp = dir + "\\rose.bmp";
        ASSERT_EQ(RunTool(ToolsDir() + "\\credits-preview.exe", quoted + " rose.bmp", dir,
                          dir + "\\preview-rose.txt"),
                  0);
        const Picture black = ReadBmp(ReadFile(bmp)), rose = ReadBmp(ReadFile(roseBmp));
        ASSERT_EQ(black.width, kTextWidth) << c.name;
        ASSERT_EQ(rose.height, black.height) << c.name;
        ASSERT_TRUE(WaitUntil([&] { return Info(window).ClientHeight() == 306; }, 10000))
            << c.name << ": the window did not unroll";
        const HWND picOut = GetDlgItem(GetDlgItem(window, 1), 2);
        const auto textArea = [&] {
            const POINT tl = ClientToScreenPt(picOut, 16, 24);
            return RECT{tl.x, tl.y, tl.x + kTextWidth, tl.y + kTextHeight};
        };
        bool seen = false;
        int lastOffset = 0;
        for (int look = 0; look < 3; ++look) {
            // Each look at another place of the strip: the text seen to have
            // moved on some rows since the last one (or a frame between lines).
            if (seen)
                WaitUntil(
                    [&] {
                        const Match now = BestOffset(Capture(textArea()), black, rose);
                        return now.inked == 0 || std::abs(now.offset - lastOffset) >= 24;
                    },
                    10000);
            Shot frame;
            {
                Paused still(about.Pid());
                frame = Capture(textArea());
            }
            const Match m = BestOffset(frame, black, rose);
            if (m.inked == 0) continue; // a frame between lines
            seen = true;
            lastOffset = m.offset;
            EXPECT_LT(m.disagree, 0.01)
                << c.name << ": look " << look << ", the frame is the preview nowhere (best at "
                << m.offset << " with " << m.disagree * 100 << " % of its pixels otherwise)";
            std::printf("%s: look %d at strip row %d, %.3f %% otherwise\n", c.name, look, m.offset,
                        m.disagree * 100);
        }
    }

    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    const std::vector<std::string> shown = ReaderLines(window);
    CoUninitialize();
    for (std::size_t i = 0; i < shown.size() || i < checked.lines.size(); ++i) {
        const std::string box_ = i < shown.size() ? shown[i] : "(no line)";
        const std::string tool = i < checked.lines.size() ? checked.lines[i].second : "(no line)";
        const int line = i < checked.lines.size() ? checked.lines[i].first : 0;
        EXPECT_EQ(tool, box_) << c.name << ", line " << line << " (shown line " << i + 1 << ")";
        if (tool != box_) break; // the first disagreement says it; the rest follow from it
    }
    std::printf("%s: %zu lines, strip %d px, %zu boxes\n", c.name, shown.size(), checked.height,
                boxes.size());
    PostMessageA(window, WM_CLOSE, 0, 0);
    about.WaitExit(5000);
}

INSTANTIATE_TEST_SUITE_P(Files, CreditsTools, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<ToolCase>& param) {
                             std::string name;
                             for (const char ch : std::string(param.param.name))
                                 name += isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

} // namespace
