// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/save_file.h"

#include <charconv>
#include <cstdint>

#include "rules/numbers.h"
#include "rules/software_ladders.h"

namespace bytoman {

namespace {

std::string orNo(const std::string& text) { return text.empty() ? "No" : text; }
std::string flag(bool set) { return set ? "true" : "false"; }

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// An optionally signed decimal after optional blanks; anything after a blank
// that follows it is ignored. Nothing else may follow the digits.
std::optional<std::int32_t> readNumber(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i + 1 < line.size() && line[i] == '+' && line[i + 1] != '-') ++i;
    std::int32_t value = 0;
    const char* first = line.data() + i;
    const char* last = line.data() + line.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || (end != last && !isBlank(*end))) return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string> saveLines(const PlayerState& s) {
    return {decimalText(s.money),
            decimalText(s.fun),
            s.cpuName,
            s.hddText,
            s.ramText,
            s.videoRamText,
            orNo(s.acceleratorName),
            orNo(s.modemText),
            s.monitorName,
            s.salaryText,
            s.experienceText,
            decimalText(s.careerDays),
            flag(s.mailboxRegistered),
            flag(s.contactMet),
            s.osName,
            s.skillText};
}

std::string saveFileBytes(const PlayerState& s) {
    std::string bytes;
    for (const std::string& line : saveLines(s)) bytes += line + "\r\n";
    return bytes;
}

std::vector<std::string> readSaveLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool begun = false;  // a line has begun
    bool pendingCr = false;
    for (std::size_t i = 0; lines.size() < kSaveLines && i < bytes.size();) {
        const char c = bytes[i++];
        begun = true;
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
            begun = pendingCr = false;
            continue;
        }
        // A CR belongs to the line end only right before the LF.
        if (pendingCr && line.size() < kMaxTextLength) line.push_back('\r');
        pendingCr = c == '\r';
        if (!pendingCr && line.size() < kMaxTextLength) line.push_back(c);
    }
    // A CR at the very end is a line end too: a file cut short right after
    // it must not read "false\r" as another text than "false".
    if (begun && lines.size() < kSaveLines) lines.push_back(line);
    return lines;
}

std::optional<PlayerState> loadSaveLines(const std::vector<std::string>& lines, const PlayerState& current) {
    if (lines.size() < kClassicSaveLines) return std::nullopt;
    const auto money = readNumber(lines[0]), fun = readNumber(lines[1]), careerDays = readNumber(lines[11]);
    if (!money || !fun || !careerDays) return std::nullopt;
    PlayerState s = current;
    setMoney(s, *money);
    setFun(s, *fun);
    s.cpuName = lines[2];
    s.hddText = lines[3];
    s.ramText = lines[4];
    s.videoRamText = lines[5];
    s.acceleratorName = lines[6] == "No" ? "" : lines[6];
    s.modemText = lines[7] == "No" ? "" : lines[7];
    s.monitorName = lines[8];
    s.salaryText = lines[9];
    s.experienceText = lines[10];
    s.careerDays = *careerDays;
    // Only the exact "false" clears a flag.
    s.mailboxRegistered = lines[12] != "false";
    s.contactMet = lines[13] != "false";
    // Only what the shops and courses can leave there; anything else (a blank
    // line, an editor's end-of-file mark) keeps the running game's value.
    if (lines.size() > 14 && isLadderOsName(lines[14])) s.osName = lines[14];
    if (lines.size() > 15 && isLadderSkill(lines[15])) s.skillText = lines[15];
    return s;
}

}  // namespace bytoman
