// SPDX-License-Identifier: GPL-3.0-or-later
// The hardware shop's chains: for each of the seven parts of the player's
// computer, what it can be upgraded to, at what price.
#pragma once

#include <span>
#include <string_view>

#include "text/cp866_literal.h"
#include "text/language.h"

namespace bytoman {

// One step of a part's upgrade chain. An empty `current` is a part the
// player does not have yet.
struct UpgradeStep {
    // rowFor compares this text exactly, so it must be spelled as the player's field holds it,
    // decimal comma included: "1,5 gb", not "1.5 gb".
    std::string_view current;
    Text offer;
    // Pays for this one step only: going from "286" to "P-100" takes three steps, 3000 + 4000 +
    // 6000 = 13000.
    int charged;  // dollars, shown as the price
    // Must equal the `current` of the following row, or the chain stops early. The last row's text
    // has no row of its own, so rowFor finds nothing and the part is at its end.
    std::string_view next;
};

// A new part needs an enumerator here, a table in `chains` and a case in upgradeChain; without the
// case its chain comes back empty.
enum class HardwarePart { Processor, HardDisk, Memory, VideoMemory, Accelerator, Modem, Monitor };

namespace chains {

// clang-format off
constexpr UpgradeStep kProcessor[] = {
    {"286", {"Обновить до 386"_cp, "Upgrade to 386"}, 3000, "386"},
    {"386", {"Обновить до 486"_cp, "Upgrade to 486"}, 4000, "486"},
    {"486", {"Обновить до P-100"_cp, "Upgrade to P-100"}, 6000, "P-100"},
    {"P-100", {"Обновить до P-133"_cp, "Upgrade to P-133"}, 8000, "P-133"},
    {"P-133", {"Обновить до P-166"_cp, "Upgrade to P-166"}, 9000, "P-166"},
    {"P-166", {"Обновить до P-180"_cp, "Upgrade to P-180"}, 10000, "P-180"},
    {"P-180", {"Обновить до P-200"_cp, "Upgrade to P-200"}, 12000, "P-200"},
    {"P-200", {"Обновить до P-233"_cp, "Upgrade to P-233"}, 13000, "P-233"},
    {"P-233", {"Обновить до P-266"_cp, "Upgrade to P-266"}, 15000, "P-266"},
    {"P-266", {"Обновить до P-280"_cp, "Upgrade to P-280"}, 18000, "P-280"},
    {"P-280", {"Обновить до P-366"_cp, "Upgrade to P-366"}, 20000, "P-366"},
    {"P-366", {"Обновить до P-400"_cp, "Upgrade to P-400"}, 25000, "P-400"},
};
// The last disk step costs 1400, less than the one before it: the shop's own price.
constexpr UpgradeStep kHardDisk[] = {
    {"40 mb", {"Обновить до 100 mb"_cp, "Upgrade to 100 MB"}, 200, "100 mb"},
    {"100 mb", {"Обновить до 500 mb"_cp, "Upgrade to 500 MB"}, 800, "500 mb"},
    {"500 mb", {"Обновить до 1,5 gb"_cp, "Upgrade to 1.5 GB"}, 1200, "1,5 gb"},
    {"1,5 gb", {"Обновить до 5 gb"_cp, "Upgrade to 5 GB"}, 6000, "5 gb"},
    {"5 gb", {"Обновить до 8 gb"_cp, "Upgrade to 8 GB"}, 1400, "8 gb"},
};
constexpr UpgradeStep kMemory[] = {
    {"2 mb", {"Обновить до 4 mb"_cp, "Upgrade to 4 MB"}, 250, "4 mb"},
    {"4 mb", {"Обновить до 8 mb"_cp, "Upgrade to 8 MB"}, 500, "8 mb"},
    {"8 mb", {"Обновить до 16 mb"_cp, "Upgrade to 16 MB"}, 1000, "16 mb"},
    {"16 mb", {"Обновить до 32 mb"_cp, "Upgrade to 32 MB"}, 2000, "32 mb"},
    {"32 mb", {"Обновить до 64 mb"_cp, "Upgrade to 64 MB"}, 4000, "64 mb"},
    {"64 mb", {"Обновить до 128 mb"_cp, "Upgrade to 128 MB"}, 8000, "128 mb"},
};
constexpr UpgradeStep kVideoMemory[] = {
    {"1 mb", {"Обновить до 2 mb"_cp, "Upgrade to 2 MB"}, 2000, "2 mb"},
    {"2 mb", {"Обновить до 4 mb"_cp, "Upgrade to 4 MB"}, 4000, "4 mb"},
};
// The empty first row matches a new game's acceleratorName, so the first card is bought as an
// ordinary upgrade. The stored "Voodo" differs from the English offer's "Voodoo"; it links one row
// to the next and must stay the same in both.
constexpr UpgradeStep kAccelerator[] = {
    {"", {"Обновить до 3dfx Voodo"_cp, "Upgrade to 3dfx Voodoo"}, 2000, "3dfx Voodo"},
    {"3dfx Voodo", {"Обновить до 3dfx Voodo 2"_cp, "Upgrade to 3dfx Voodoo 2"}, 4000, "3dfx Voodo 2"},
    {"3dfx Voodo 2", {"Обновить до TNT"_cp, "Upgrade to TNT"}, 6000, "TNT"},
    {"TNT", {"Обновить до Riva TNT 2"_cp, "Upgrade to Riva TNT 2"}, 8000, "Riva TNT 2"},
};
// "Обновить 1800kb" stores "18000": the offer line's slip is the game's.
constexpr UpgradeStep kModem[] = {
    {"", {"Обновить 2400kb"_cp, "Upgrade to 2400 bit/s"}, 125, "2400"},
    {"2400", {"Обновить 9600kb"_cp, "Upgrade to 9600 bit/s"}, 250, "9600"},
    {"9600", {"Обновить 1800kb"_cp, "Upgrade to 18000 bit/s"}, 500, "18000"},
    {"18000", {"Обновить 36600kb"_cp, "Upgrade to 36600 bit/s"}, 1000, "36600"},
    {"36600", {"Обновить 57000kb"_cp, "Upgrade to 57000 bit/s"}, 2000, "57000"},
    {"57000", {"Обновить 115200kb"_cp, "Upgrade to 115200 bit/s"}, 4000, "115200"},
};
// Starts at "CGI", the monitor a new game has; a starting value without a row would leave the
// player with no upgrade at all.
constexpr UpgradeStep kMonitor[] = {
    {"CGI", {"Обновить VGA"_cp, "Upgrade to VGA"}, 2000, "VGA"},
    {"VGA", {"Обновить SuperVGA"_cp, "Upgrade to SuperVGA"}, 6000, "SuperVGA"},
    {"SuperVGA", {"Обновить XVGA"_cp, "Upgrade to XVGA"}, 8000, "XVGA"},
    {"XVGA", {"Обновить MultiMon15GA"_cp, "Upgrade to MultiMon15GA"}, 12000, "MultiMon15GA"},
};
// clang-format on

}  // namespace chains

// The span points into constant tables that last as long as the program, so callers may keep it.
// It also carries the length, which differs by part: 12 steps for the processor, 2 for video
// memory.
constexpr std::span<const UpgradeStep> upgradeChain(HardwarePart part) {
    using namespace chains;
    // With no default label, a compiler that checks enum switches can warn about a part without a
    // case.
    switch (part) {
        case HardwarePart::Processor: return kProcessor;
        case HardwarePart::HardDisk: return kHardDisk;
        case HardwarePart::Memory: return kMemory;
        case HardwarePart::VideoMemory: return kVideoMemory;
        case HardwarePart::Accelerator: return kAccelerator;
        case HardwarePart::Modem: return kModem;
        case HardwarePart::Monitor: return kMonitor;
    }
    // Reached only by a value that is none of the enumerators; in an empty chain rowFor finds
    // nothing, just as at a chain's end.
    return {};
}

}  // namespace bytoman
