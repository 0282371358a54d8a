// SPDX-License-Identifier: GPL-3.0-or-later
// Times the SDL window's present of a changed frame: the game's own path
// from the 640x480 palette indices to the screen, 300 times, each frame
// different from the one before. Prints the median and the slowest in ms,
// and the path SDL took.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "backends/sdl/sdl_backend.h"
#include "platform/graphics.h"

int main() {
    bytoman::SdlBackend window;
    std::string error;
    if (!window.openSurface(error)) {
        std::fprintf(stderr, "present_cost: %s\n", error.c_str());
        return 1;
    }
    bytoman::Framebuffer frame;
    std::vector<double> ms;
    for (int i = 0; i < 300; ++i) {
        for (int y = 0; y < bytoman::kScreenHeight; ++y)
            frame.fillSpan(y, 0, bytoman::kScreenWidth - 1, (y / 8 + i) % 16);
        const auto t = std::chrono::steady_clock::now();
        window.present(frame);
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
        window.waitMs(1);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("present_median_ms %.3f\npresent_worst_ms %.3f\npath %s\n", ms[ms.size() / 2], ms.back(),
                window.videoPath().c_str());
    window.closeSurface();
    return 0;
}
