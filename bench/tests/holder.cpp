// A process for the probe tests to look at from outside: for the number n
// on its command line it creates n brushes, n windows and n megabytes of
// touched private memory and sets the inherited event whose handle follows;
// when the second inherited event is set it burns n * 10 ms of CPU and sets
// the first again, then waits in its message loop until it is ended.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const int n = std::atoi(argv[1]);
    auto handle = [](const char* text) {
        return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(std::strtoull(text, nullptr, 10)));
    };
    HANDLE ready = handle(argv[2]);
    HANDLE burn = handle(argv[3]);
    std::vector<HBRUSH> brushes;
    for (int i = 0; i < n; ++i)
        brushes.push_back(CreateSolidBrush(RGB(i, 0, 0)));
    for (int i = 0; i < n; ++i)
        CreateWindowExA(0, "STATIC", "held", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                        nullptr);
    const size_t bytes = static_cast<size_t>(n) << 20;
    if (bytes) {
        auto* p = static_cast<char*>(
            VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
        if (p) std::memset(p, 1, bytes);
    }
    auto cpuMs = [] {
        FILETIME c, e, k, u;
        GetProcessTimes(GetCurrentProcess(), &c, &e, &k, &u);
        auto ticks = [](const FILETIME& ft) {
            return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
        };
        return static_cast<double>(ticks(k) + ticks(u)) / 10000.0;
    };
    SetEvent(ready);
    // The burn is asked for apart from start-up, whose own CPU varies from
    // one process to the next by more than a few tens of milliseconds.
    WaitForSingleObject(burn, INFINITE);
    const double until = cpuMs() + n * 10.0;
    volatile unsigned spin = 0;
    while (cpuMs() < until)
        spin = spin + 1;
    SetEvent(ready);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
