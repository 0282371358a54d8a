// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the game's screens, boxes and panel, as CP866 bytes. The rows
// of its price lists carry their own texts, so that each row reads whole as
// the game's table does: the hardware chains (screens/shops/hardware_shop.cpp),
// the software ladders (screens/shops/software_ladders.h) and the employers
// (screens/internet/employers.h). The spelling is the game's own, slips and
// all ("поуши", "откзали", "Voodo"), and so is the choice of letters: "Оk" is
// a Cyrillic О with a Latin k, "Ок" all Cyrillic.
#pragma once

#include <string_view>

#include "text/cp866_literal.h"

namespace bytoman::txt {

// Main screen
inline constexpr std::string_view kTitle = "Байтоман"_cp;
inline constexpr std::string_view kLogo = "Bytoman"_cp;
inline constexpr std::string_view kPanelHeading = "ЖЕЛЕЗО, СОФТ, СТАТУС"_cp;
inline constexpr std::string_view kNextDay = "Следующий день"_cp;
inline constexpr std::string_view kNone = "Нет"_cp;
inline constexpr std::string_view kModemSpeedSuffix = " kb в с"_cp;
inline constexpr std::string_view kModemSpeedShort = " kb"_cp;
inline constexpr std::string_view kUnemployedSalary = "200\\системщик"_cp;
inline constexpr std::string_view kDollar = "$"_cp;
inline constexpr std::string_view kPercent = "%"_cp;
inline constexpr std::string_view kNoModem1 = "У вас нет модема!"_cp;
inline constexpr std::string_view kNoModem2 = "Вы  неможете выйти в интернет!"_cp;

// Main menu (drawn in the stroked fonts)
inline constexpr std::string_view kMenuNewGame = "New Game"_cp;
inline constexpr std::string_view kMenuSaveGame = "Save Game"_cp;
inline constexpr std::string_view kMenuLoadGame = "Load Game"_cp;
inline constexpr std::string_view kMenuOverGame = "Over Game"_cp;
inline constexpr std::string_view kMenuGameClub = "Game club"_cp;
inline constexpr std::string_view kMenuPC = "PC"_cp;
inline constexpr std::string_view kMenuSoft = "Soft"_cp;
inline constexpr std::string_view kMenuStudy = "Study"_cp;
inline constexpr std::string_view kMenuInternet = "Internet"_cp;
inline constexpr std::string_view kMenuDanceClub = "Dance club"_cp;
inline constexpr std::string_view kMenuAbout = "About"_cp;

// Status panel labels
inline constexpr std::string_view kProcessorLabel = "Процессор:"_cp;
inline constexpr std::string_view kHardDiskLabel = "Винчестер:"_cp;
inline constexpr std::string_view kMemoryLabel = "Память:"_cp;
inline constexpr std::string_view kVideoMemoryLabel = "Видео память:"_cp;
inline constexpr std::string_view kAcceleratorLabel = "3dfx Ускоритель:"_cp;
inline constexpr std::string_view kModemLabel = "Модем:"_cp;
inline constexpr std::string_view kMonitorLabel = "Монитор:"_cp;
inline constexpr std::string_view kOsLabel = "Оп. система:"_cp;
inline constexpr std::string_view kExperienceLabel = "Опыт:"_cp;
inline constexpr std::string_view kProgrammingLabel = "Программирование:"_cp;
inline constexpr std::string_view kMoneyLabel = "Кол-во денег:"_cp;
inline constexpr std::string_view kSalaryLabel = "Зарплата"_cp;
inline constexpr std::string_view kFunLabel = "Веселость"_cp;

// Dialogs
inline constexpr std::string_view kOkBar = "Оk"_cp;     // Cyrillic О, Latin k
inline constexpr std::string_view kOkButton = "Ок"_cp;  // both Cyrillic
inline constexpr std::string_view kBack = "Назад"_cp;
inline constexpr std::string_view kCancel = "Отмена"_cp;
inline constexpr std::string_view kDisconnect = "Отключение"_cp;

// Next day
inline constexpr std::string_view kLossTitle = "Проигрыш"_cp;
inline constexpr std::string_view kLossByDebt = "Вы поуши в долгах!"_cp;
inline constexpr std::string_view kLossByFun = "Вы спалили свой комп!"_cp;
inline constexpr std::string_view kYouLost = "Вы проиграли!"_cp;
inline constexpr std::string_view kInvitationTitle = "Приглашение"_cp;
inline constexpr std::string_view kYouMayWork = "Вы можете работать"_cp;
inline constexpr std::string_view kAtMicroprose = "в Microprose"_cp;
inline constexpr std::string_view kAtElectronicArts = "в Electronic Arts"_cp;
inline constexpr std::string_view kAtMicrosoft = "в Microsoft"_cp;

// Hardware shop
inline constexpr std::string_view kPcTitle = "PC"_cp;
inline constexpr std::string_view kHint = "Подсказка"_cp;
inline constexpr std::string_view kProcessorButton = "Процессор"_cp;
inline constexpr std::string_view kHardDiskButton = "Винчестер"_cp;
inline constexpr std::string_view kMemoryButton = "Память"_cp;
inline constexpr std::string_view kVideoMemoryButton = "video ram"_cp;
inline constexpr std::string_view kAcceleratorButton = "3dfx ускоритель"_cp;
inline constexpr std::string_view kModemButton = "Модем"_cp;
inline constexpr std::string_view kMonitorButton = "Монитор"_cp;

// Software shop and study
inline constexpr std::string_view kSoftTitle = "Soft"_cp;
inline constexpr std::string_view kStudyTitle = "Study"_cp;
inline constexpr std::string_view kOsButton = "Операционная система"_cp;
inline constexpr std::string_view kLanguageButton = "Язык программирования"_cp;
inline constexpr std::string_view kWeakHardware = "Железо хилое"_cp;

// Game club
inline constexpr std::string_view kGameClubTitle = "Game Club"_cp;
inline constexpr std::string_view kHowManyHours = "Сколько часов вы хотите поиграть?"_cp;
inline constexpr std::string_view kHourPrice = "(1 час - пять долларов)"_cp;
inline constexpr std::string_view kReady = "Готово!"_cp;
inline constexpr std::string_view kReallyPlay = "Вы действительно хотите проиграть"_cp;
inline constexpr std::string_view kHoursQuestion = " час?"_cp;
inline constexpr std::string_view kYes = "Да"_cp;
inline constexpr std::string_view kNo = "Нет"_cp;

// Dance club
inline constexpr std::string_view kDanceClubTitle = "Dance Club"_cp;
inline constexpr std::string_view kWhatToHear = "Что слушать будем?"_cp;
inline constexpr std::string_view kClassics = "Классика"_cp;
inline constexpr std::string_view kCountry = "Кантри"_cp;
inline constexpr std::string_view kLatin = "Латина"_cp;
inline constexpr std::string_view kRap = "Рэп"_cp;
inline constexpr std::string_view kHome = "Домой"_cp;

// About box: the game's own credits, each at most 37 characters wide
inline constexpr std::string_view kAboutTitle = "About"_cp;
inline constexpr std::string_view kAbout1 = "Байтоман"_cp;
inline constexpr std::string_view kAbout2 = "Жизнь молодого программиста"_cp;
inline constexpr std::string_view kAbout3 = "Собери комп, учись, работай!"_cp;

// Internet. The three sites' addresses are the game's own inventions.
inline constexpr std::string_view kInternetTitle = "Internet"_cp;
inline constexpr std::string_view kSpeedPrefix = "Скорость : "_cp;
inline constexpr std::string_view kDatingAddress = "www.bytolove.su"_cp;
inline constexpr std::string_view kJobAddress = "www.bytojob.su"_cp;
inline constexpr std::string_view kMailAddress = "www.bytomail.su"_cp;
inline constexpr std::string_view kMailboxExists1 = "У вас уже есть"_cp;
inline constexpr std::string_view kMailboxExists2 = "почтовый ящик!"_cp;
inline constexpr std::string_view kMailboxExists3 = "А жирно не будет?"_cp;
inline constexpr std::string_view kRegister = "Зарегистрироваться"_cp;
inline constexpr std::string_view kGrumbix1 = "Вы познокомились с Grumbix,"_cp;
inline constexpr std::string_view kGrumbix2 = "он узнал о вашем таланте,"_cp;
inline constexpr std::string_view kGrumbix3 = "пообещал что он поможет"_cp;
inline constexpr std::string_view kGrumbix4 = "утроить Вас в \"Nikita\""_cp;
inline constexpr std::string_view kSpam1 = "Вы познокомились с Бримом,"_cp;
inline constexpr std::string_view kSpam2 = "обменялись почтовыми ящиками"_cp;
inline constexpr std::string_view kSpam3 = "и твой ящик заспамили"_cp;
inline constexpr std::string_view kSpam4 = "У Вас упало настроение"_cp;
inline constexpr std::string_view kRefused = "вам откзали!"_cp;
inline constexpr std::string_view kNoQBasic = "Вы не знаете QBasic!"_cp;
inline constexpr std::string_view kNoAssembler = "Вы не знаете Assembler!"_cp;
inline constexpr std::string_view kNoDelphi = "Вы не знаете Delphi!"_cp;
inline constexpr std::string_view kNoCpp = "Вы не знаете C++!"_cp;
inline constexpr std::string_view kNoConnections = "Туда берут только по блату!"_cp;
inline constexpr std::string_view kTooLittleExperience = "У Вас недостаточно опыта!"_cp;

// Saved games. The two failure boxes are ours: the game said nothing when a
// file could not be written or read.
inline constexpr std::string_view kSaveTitle = "Save"_cp;
inline constexpr std::string_view kSavePrompt = "Введите путь сохранения файла:"_cp;
inline constexpr std::string_view kLoadPrompt = "Введите путь загрузки файла:"_cp;
inline constexpr std::string_view kNotSaved1 = "Игра не сохранена!"_cp;
inline constexpr std::string_view kNotSaved2 = "Файл не удалось записать."_cp;
inline constexpr std::string_view kNotLoaded1 = "Игра не загружена!"_cp;
inline constexpr std::string_view kNotLoaded2 = "Файла нет или он испорчен."_cp;

}  // namespace bytoman::txt
