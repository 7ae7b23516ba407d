// The clock's pictures, unpacked from their packed resources for a DPI. Those
// the first frame shows can be unpacked ahead on a thread of their own while
// the main thread waits for the window system (its first call and the first
// window take some 50 ms under Wine; the unpacking 5 ms at 96 DPI and 12 to
// 18 ms at 200 %).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace clockwin {

class Pictures {
  public:
    Pictures() = default;
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // Starts unpacking the pictures `ids` (their 96-DPI resource ids) for
    // `dpi` on a thread; once. Without a thread they are unpacked when asked.
    void UnpackAhead(const std::vector<int>& ids, int dpi);
    // The picture `id` at `dpi`: the one unpacked ahead when it was, for that
    // DPI, else unpacked now. Null when the resource is missing or damaged.
    HBITMAP Load(int id, int dpi);

  private:
    struct Unpacked {
        int id = 0;
        bool ok = false;
        int width = 0, height = 0;
        std::vector<uint8_t> bgr;
    };
    static DWORD WINAPI Run(void* self);
    void Join();

    HANDLE thread_ = nullptr;
    bool started_ = false;
    int dpi_ = 0;
    std::vector<Unpacked> ahead_;
};

} // namespace clockwin
