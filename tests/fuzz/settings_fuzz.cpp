// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds any bytes to the settings reader and writer, as a hand-edited or
// damaged settings file would. What the program writes into a file must
// read back as what it wrote, leave a file it did not change as it was,
// and a line told about must come out as one short line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "desktop/settings.h"

namespace {

using bytoman::desktop::RememberedChoices;

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "settings broken: %s\n", what);
    std::abort();
}

// Every choice other than the file's, so that every key is written.
RememberedChoices otherThan(const RememberedChoices& c) {
    RememberedChoices o;
    o.fullscreen = !c.fullscreen.value_or(false);
    o.responsive = !c.responsive.value_or(false);
    o.comforts = !c.comforts.value_or(false);
    o.speak = !c.speak.value_or(false);
    o.scale = c.scale.value_or(1) % 16 + 1;
    o.language = c.language == "en" ? "ru" : "en";
    const auto [w, h] = c.size.value_or(std::pair{640, 480});
    o.size = std::pair{w % 100000 + 1, h};
    return o;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bytoman::desktop;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream warnings;
    const RememberedChoices read = parseSettings(text, "settings", warnings);
    const std::string told = warnings.str();
    for (std::size_t line = 0, next; line < told.size(); line = next + 1) {
        next = told.find('\n', line);
        require(next != std::string::npos && next - line < 120, "a warning is no short line");
        for (std::size_t i = line; i < next; ++i)
            require(static_cast<unsigned char>(told[i]) >= 0x20 && told[i] != 0x7f, "a control byte in a warning");
    }

    std::ostringstream quiet;
    require(updatedSettingsText(text, read, read) == text, "an unchanged file was written differently");
    require(parseSettings(settingsText(read), "settings", quiet) == read, "a new file reads back otherwise");
    const RememberedChoices other = otherThan(read);
    require(parseSettings(updatedSettingsText(text, read, other), "settings", quiet) == other,
            "the changed file reads back otherwise");
    return 0;
}
