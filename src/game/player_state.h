// The whole state of one game.
#pragma once

#include <cstdint>
#include <string>

namespace bytoman {

// Texts are CP866 bytes; the panel shows the texts, never the numbers.
struct PlayerState {
    std::int32_t money = 8000;
    std::int32_t fun = 100;
    std::int32_t careerDays = 0;  // 0: the career has not started
    bool mailboxRegistered = false;
    bool contactMet = false;
    std::string moneyText = "8000";
    std::string cpuName = "286";
    std::string hddText = "40 mb";
    std::string ramText = "2 mb";
    std::string videoRamText = "1 mb";
    std::string acceleratorName;  // empty: no accelerator
    std::string modemText;        // speed digits; empty: no modem
    std::string monitorName = "CGI";
    std::string experienceText = "0";
    std::string skillText = "0";
    std::string osName = "MS-DOS";
    std::string salaryText = "200";
    std::string funText = "100";

    bool operator==(const PlayerState&) const = default;
};

}  // namespace bytoman
