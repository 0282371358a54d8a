// SPDX-License-Identifier: GPL-3.0-or-later
// Bytoman for today's desktops: the game in an SDL window.
//   bytoman               the game
//   bytoman --video-info  opens the window, says how frames reach the screen, ends
#include <iostream>
#include <string>
#include <string_view>

#include "game/program.h"
#include "platform/sdl_backend.h"

namespace {

int videoInfo() {
    bytoman::SdlBackend window;
    std::string error;
    if (!window.openSurface(error)) {
        std::cerr << "bytoman: " << error << "\n";
        return 1;
    }
    std::cout << "bytoman: " << window.videoPath() << "\n";
    window.closeSurface();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--video-info") return videoInfo();
    if (argc > 1) {
        std::cerr << "bytoman: unknown option '" << argv[1] << "'; the game takes none but --video-info\n";
        return 2;
    }
    bytoman::SdlBackend window;
    return bytoman::runProgram(window);
}
