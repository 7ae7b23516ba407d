// The drawing thread: one job at a time, at lower priority and with the
// starting thread's floating-point precision, so drawn pixels are the same.
#include "w32/picture_drawing.h"

#include <float.h>

#include <new>

namespace w32 {

void PictureDrawing::Start(HWND to, UINT message, int dpi, const std::vector<int>& ids,
                           DrawFn draw) {
    if (job_ && job_->to == to && job_->dpi == dpi) return;
    Stop();
    auto* job = new (std::nothrow) Job;
    if (!job) return;
    job->to = to;
    job->message = message;
    job->dpi = dpi;
    job->draw = draw;
    job->fpu = _controlfp(0, 0);
    try {
        for (int id : ids) {
            DrawnPicture p;
            p.id = id;
            job->pictures.push_back(std::move(p));
        }
    } catch (const std::bad_alloc&) {
        delete job;
        return;
    }
    HANDLE thread = CreateThread(nullptr, 0, Run, job, CREATE_SUSPENDED, nullptr);
    if (!thread) {
        delete job;
        return;
    }
    job_ = job;
    // The window's own work comes first: the drawing takes what is left.
    SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL);
    ResumeThread(thread);
    CloseHandle(thread);
}

void PictureDrawing::Stop() {
    if (!job_) return;
    job_->stop.store(true, std::memory_order_relaxed);
    LetGo(job_);
    job_ = nullptr;
}

bool PictureDrawing::ReadyFor(int dpi) const {
    return job_ && job_->dpi == dpi && job_->ready.load(std::memory_order_acquire);
}

const DrawnPicture* PictureDrawing::Find(int id) const {
    if (!job_ || !job_->ready.load(std::memory_order_acquire)) return nullptr;
    for (const DrawnPicture& p : job_->pictures)
        if (p.id == id && p.ok) return &p;
    return nullptr;
}

void PictureDrawing::LetGo(Job* job) {
    if (job->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete job;
}

DWORD WINAPI PictureDrawing::Run(void* param) {
    auto* job = static_cast<Job*>(param);
#if defined(__i386__) || defined(_M_IX86)
    // A new thread starts at another x87 precision than the program's; the
    // same drawing would round otherwise, a level off here and there.
    _controlfp(job->fpu, _MCW_PC | _MCW_RC);
#endif
    const double scale = job->dpi / 96.0;
    bool stopped = false;
    for (DrawnPicture& p : job->pictures) {
        if (job->stop.load(std::memory_order_relaxed)) {
            stopped = true;
            break;
        }
        try {
            job->draw(p.id, scale, p);
            p.ok = true;
        } catch (const std::bad_alloc&) {
            p.ok = false;
            p.bgr = std::vector<std::uint8_t>();
        }
    }
    if (!stopped) {
        job->ready.store(true, std::memory_order_release);
        PostMessageA(job->to, job->message, static_cast<WPARAM>(job->dpi), 0);
    }
    LetGo(job);
    return 0;
}

} // namespace w32
