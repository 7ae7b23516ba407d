// artgen: the alarm sound.
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "shapes.h"

namespace artgen {

// A twin-bell alarm clock: a hammer swings between two small steel domes about
// 20 times a second. Each dome rings with the inharmonic modes of a thin
// hemispherical shell (each mode a close doublet, which gives the shimmer),
// excited by a short smooth force pulse. The mechanism runs in rings of half a
// second with short pauses; the bells ring on into each pause.
std::vector<double> SynthAlarm(int rate) {
    const double duration = 4.0;
    const int n = int(duration * rate);
    std::vector<double> out(n, 0.0);
    Rng rng(0xA1A2B3C4ull);

    struct Mode {
        double ratio, amp, t60;
    };
    const Mode modes[] = {
        {1.0, 1.0, 0.75}, {2.83, 0.5, 0.42}, {5.42, 0.26, 0.22}, {8.77, 0.1, 0.11}};
    const double bells[2] = {1175.0, 1238.0};

    struct Osc {
        double re = 0, im = 0, cr = 0, ci = 0, gain = 0;
    };
    std::vector<Osc> osc[2];
    for (int b = 0; b < 2; ++b) {
        for (const Mode& m : modes) {
            for (int k = 0; k < 2; ++k) {
                double f = bells[b] * m.ratio * (k ? 1.0031 : 1.0);
                if (f > 0.45 * rate) continue;
                double decay = std::exp(-6.9078 / (m.t60 * rate));
                Osc o;
                o.cr = decay * std::cos(2 * kPi * f / rate);
                o.ci = decay * std::sin(2 * kPi * f / rate);
                o.gain = m.amp * (k ? 0.55 : 1.0);
                osc[b].push_back(o);
            }
        }
    }

    // Strike times: 20 a second within each ring, a touch of mechanical jitter.
    const double ringLen = 0.5, pause = 0.25, strikeGap = 0.05;
    std::vector<std::vector<double>> force(2, std::vector<double>(n, 0.0));
    std::vector<double> clack(n, 0.0);
    const int pulseLen = std::max(4, int(0.00035 * rate));
    int which = 0;
    for (double ringStart = 0.01; ringStart + ringLen <= 3.6; ringStart += ringLen + pause) {
        for (double t = ringStart; t < ringStart + ringLen - 1e-9; t += strikeGap) {
            double when = t + rng.Range(-0.002, 0.002);
            int at = int(when * rate);
            // The first blows of a ring are a little weaker while the hammer swings up.
            double strength = rng.Range(0.85, 1.0) * Smooth(-0.03, 0.12, t - ringStart);
            for (int i = 0; i < pulseLen && at + i < n; ++i)
                force[which][at + i] += strength * std::sin(kPi * (i + 0.5) / pulseLen);
            // The hammer's own faint clack: a few milliseconds of soft noise.
            const int clackLen = int(0.004 * rate);
            double lp = 0;
            for (int i = 0; i < clackLen && at + i < n; ++i) {
                lp += 0.25 * (rng.Range(-1, 1) - lp);
                double env = std::sin(kPi * (i + 0.5) / clackLen);
                clack[at + i] += 0.05 * strength * lp * env * env;
            }
            which ^= 1;
        }
    }

    for (int b = 0; b < 2; ++b) {
        for (Osc& o : osc[b]) {
            for (int i = 0; i < n; ++i) {
                double re = o.re * o.cr - o.im * o.ci + force[b][i];
                double im = o.re * o.ci + o.im * o.cr;
                o.re = re, o.im = im;
                out[i] += o.gain * o.im;
            }
        }
    }
    for (int i = 0; i < n; ++i)
        out[i] += clack[i] * 40;

    // Fades at both ends, then a peak of -1.5 dBFS.
    const int fadeIn = int(0.004 * rate), fadeOut = int(0.35 * rate);
    for (int i = 0; i < fadeIn; ++i)
        out[i] *= Smooth(0, fadeIn, i);
    for (int i = 0; i < fadeOut; ++i)
        out[n - 1 - i] *= Smooth(0, fadeOut, i);
    double peak = 0;
    for (double v : out)
        peak = std::max(peak, std::abs(v));
    const double target = std::pow(10.0, -1.5 / 20);
    for (double& v : out)
        v *= target / peak;
    return out;
}

} // namespace artgen
