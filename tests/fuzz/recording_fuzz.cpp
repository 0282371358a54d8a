// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the replay as a recording someone sent: it is refused
// or the whole game plays on its readings, and neither may crash. The game's
// files are kept in memory, so that a replayed save touches no disk.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/fake_files.h"
#include "backends/recording/recording.h"
#include "game/program.h"
#include "platform/file_system.h"
#include "platform/graphics.h"
#include "platform/mouse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bytoman;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    FakeFileSystem disk;
    attachFileSystem(&disk);
    std::optional<ReplayBackend> replay;
    try {
        replay.emplace(in, "fuzz", std::vector<std::string>{"ru", "en"});
        mouseForget();
        runProgram(*replay);
    } catch (const BadRecording&) {
        closeGraph();  // a broken line the game reached, while the replay still lives
    } catch (const ReplayRanOut&) {
        closeGraph();
    }
    attachFileSystem(nullptr);
    return 0;
}
