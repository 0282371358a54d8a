// SPDX-License-Identifier: GPL-3.0-or-later
// The whole state of one game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/numbers.h"

namespace bytoman {

// The salary of a player with no job, and the salary text a new game has.
inline constexpr std::string_view kJoblessSalary = "200";

// Texts are CP866 bytes. Money and fun are numbers, which the panel shows
// as their texts (moneyText, funText).
struct PlayerState {
    std::int32_t money = 8000;
    std::int32_t fun = 100;
    std::int32_t careerDays = 0;  // 0: the career has not started
    bool mailboxRegistered = false;
    bool contactMet = false;
    std::string cpuName = "286";
    std::string hddText = "40 mb";
    std::string ramText = "2 mb";
    std::string videoRamText = "1 mb";
    std::string acceleratorName;  // empty: no accelerator
    std::string modemText;  // speed digits; empty: no modem
    std::string monitorName = "CGI";
    std::string experienceText = "0";
    std::string skillText = "0";
    std::string osName = "MS-DOS";
    std::string salaryText{kJoblessSalary};

    bool operator==(const PlayerState&) const = default;
};

// The money and the fun as the panel shows them.
inline std::string moneyText(const PlayerState& s) { return decimalText(s.money); }
inline std::string funText(const PlayerState& s) { return decimalText(s.fun); }
inline void setMoney(PlayerState& s, std::int32_t money) { s.money = money; }
inline void setFun(PlayerState& s, std::int32_t fun) { s.fun = fun; }
// By a difference, held at the limits of a 32-bit number.
inline void addMoney(PlayerState& s, std::int64_t delta) { setMoney(s, saturatingAdd(s.money, delta)); }
inline void addFun(PlayerState& s, std::int64_t delta) { setFun(s, saturatingAdd(s.fun, delta)); }

}  // namespace bytoman
