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

// Texts are CP866 bytes; the panel shows the texts, never the numbers.
struct PlayerState {
    std::int32_t money = 8000;
    std::int32_t fun = 100;
    std::int32_t careerDays = 0;  // 0: the career has not started
    bool mailboxRegistered = false;
    bool contactMet = false;
    std::string moneyText = decimalText(money);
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
    std::string funText = decimalText(fun);

    bool operator==(const PlayerState&) const = default;
};

// Money and fun change together with the texts the panel shows for them.
inline void setMoney(PlayerState& s, std::int32_t money) {
    s.money = money;
    s.moneyText = decimalText(money);
}
inline void setFun(PlayerState& s, std::int32_t fun) {
    s.fun = fun;
    s.funText = decimalText(fun);
}
// By a difference, held at the limits of a 32-bit number.
inline void addMoney(PlayerState& s, std::int64_t delta) { setMoney(s, saturatingAdd(s.money, delta)); }
inline void addFun(PlayerState& s, std::int64_t delta) { setFun(s, saturatingAdd(s.fun, delta)); }

}  // namespace bytoman
