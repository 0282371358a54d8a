// Bytoman for today's desktops: the game in an SDL window.
#include "game/program.h"
#include "platform/sdl_backend.h"

int main() {
    bytoman::SdlBackend window;
    return bytoman::runProgram(window);
}
