// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the game's screens, boxes and panel, as CP866 bytes, each
// with its English beside it (shown with --lang en). The rows
// of its price lists carry their own texts, so that each row reads whole as
// the game's table does: the hardware chains (rules/hardware_chains.h),
// the software ladders (rules/software_ladders.h) and the employers
// (rules/employers.h). The spelling is the game's own, slips and
// all ("поуши", "откзали", "Voodo"), and so is the choice of letters: "Оk" is
// a Cyrillic О with a Latin k, "Ок" all Cyrillic.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/cp866_literal.h"
#include "text/language.h"

namespace bytoman::txt {

// Main screen
inline constexpr Text kTitle{"Байтоман"_cp, "Bytoman"};
inline constexpr Text kLogo{"Bytoman"};
inline constexpr Text kPanelHeading{"ЖЕЛЕЗО, СОФТ, СТАТУС"_cp, "PC, SOFTWARE, STATUS"};
inline constexpr Text kNextDay{"Следующий день"_cp, "Next day"};
inline constexpr Text kNone{"Нет"_cp, "None"};
// A modem's speed is in bits a second; the Russian says "kb".
inline constexpr Text kModemSpeedSuffix{" kb в с"_cp, " bit/s"};
inline constexpr Text kModemSpeedShort{" kb", " bit/s"};
inline constexpr Text kUnemployedSalary{"200\\системщик"_cp, "$200 as a sysadmin"};
inline constexpr Text kDollar{"$"};
inline constexpr Text kPercent{"%"};
inline constexpr Text kNoModem1{"У вас нет модема!"_cp, "You have no modem!"};
inline constexpr Text kNoModem2{"Вы  неможете выйти в интернет!"_cp, "You cannot go online!"};

// Main menu (drawn in the stroked fonts)
inline constexpr Text kMenuNewGame{"New Game"};
inline constexpr Text kMenuSaveGame{"Save Game"};
inline constexpr Text kMenuLoadGame{"Load Game"};
inline constexpr Text kMenuOverGame{"Over Game", "Quit Game"};
inline constexpr Text kMenuGameClub{"Game club"};
inline constexpr Text kMenuPC{"PC"};
inline constexpr Text kMenuSoft{"Soft"};
inline constexpr Text kMenuStudy{"Study"};
inline constexpr Text kMenuInternet{"Internet"};
inline constexpr Text kMenuDanceClub{"Dance club"};
inline constexpr Text kMenuAbout{"About"};

// Status panel labels
inline constexpr Text kProcessorLabel{"Процессор:"_cp, "Processor:"};
inline constexpr Text kHardDiskLabel{"Винчестер:"_cp, "Hard disk:"};
inline constexpr Text kMemoryLabel{"Память:"_cp, "Memory:"};
inline constexpr Text kVideoMemoryLabel{"Видео память:"_cp, "Video memory:"};
inline constexpr Text kAcceleratorLabel{"3dfx Ускоритель:"_cp, "3dfx accelerator:"};
inline constexpr Text kModemLabel{"Модем:"_cp, "Modem:"};
inline constexpr Text kMonitorLabel{"Монитор:"_cp, "Monitor:"};
inline constexpr Text kOsLabel{"Оп. система:"_cp, "OS:"};
inline constexpr Text kExperienceLabel{"Опыт:"_cp, "Experience:"};
inline constexpr Text kProgrammingLabel{"Программирование:"_cp, "Programming:"};
inline constexpr Text kMoneyLabel{"Кол-во денег:"_cp, "Money:"};
inline constexpr Text kSalaryLabel{"Зарплата"_cp, "Salary:"};
inline constexpr Text kFunLabel{"Веселость"_cp, "Fun:"};

// Dialogs
inline constexpr Text kOkBar{"Оk"_cp, "Ok"};  // Cyrillic О, Latin k
inline constexpr Text kOkButton{"Ок"_cp, "Ok"};  // both Cyrillic
inline constexpr Text kBack{"Назад"_cp, "Back"};
inline constexpr Text kCancel{"Отмена"_cp, "Cancel"};
inline constexpr Text kDisconnect{"Отключение"_cp, "Disconnect"};
// The mail site's "Отключение" only goes back to the Internet menu.
inline constexpr Text kMailSiteBack{"Отключение"_cp, "Back"};

// Next day
inline constexpr Text kLossTitle{"Проигрыш"_cp, "Game over"};
inline constexpr Text kLossByDebt{"Вы поуши в долгах!"_cp, "You drowned in debt!"};
inline constexpr Text kLossByFun{"Вы спалили свой комп!"_cp, "You burnt yourself out!"};
inline constexpr Text kYouLost{"Вы проиграли!"_cp, "You lost!"};
inline constexpr Text kInvitationTitle{"Приглашение"_cp, "Invitation"};
inline constexpr Text kYouMayWork{"Вы можете работать"_cp, "You are welcome to work"};
inline constexpr Text kAtMicroprose{"в Microprose"_cp, "at Microprose."};
inline constexpr Text kAtElectronicArts{"в Electronic Arts"_cp, "at Electronic Arts."};
inline constexpr Text kAtMicrosoft{"в Microsoft"_cp, "at Microsoft."};

// Hardware shop
inline constexpr Text kPcTitle{"PC"};
inline constexpr Text kHint{"Подсказка"_cp, "Hint"};
inline constexpr Text kProcessorButton{"Процессор"_cp, "Processor"};
inline constexpr Text kHardDiskButton{"Винчестер"_cp, "Hard disk"};
inline constexpr Text kMemoryButton{"Память"_cp, "Memory"};
inline constexpr Text kVideoMemoryButton{"video ram", "Video memory"};
inline constexpr Text kAcceleratorButton{"3dfx ускоритель"_cp, "3dfx accelerator"};
inline constexpr Text kModemButton{"Модем"_cp, "Modem"};
inline constexpr Text kMonitorButton{"Монитор"_cp, "Monitor"};

// Software shop and study
inline constexpr Text kSoftTitle{"Soft"};
inline constexpr Text kStudyTitle{"Study"};
inline constexpr Text kOsButton{"Операционная система"_cp, "Operating system"};
inline constexpr Text kLanguageButton{"Язык программирования"_cp, "Programming language"};
inline constexpr Text kWeakHardware{"Железо хилое"_cp, "Your hardware is too weak."};

// Game club
inline constexpr Text kGameClubTitle{"Game Club", "Game club"};
inline constexpr Text kHowManyHours{"Сколько часов вы хотите поиграть?"_cp, "How many hours will you play?"};
inline constexpr Text kHourPrice{"(1 час - пять долларов)"_cp, "($5 an hour)"};
inline constexpr Text kReady{"Готово!"_cp, "Play"};
inline constexpr Text kReallyPlay{"Вы действительно хотите проиграть"_cp, "Do you really want to play for"};
inline constexpr Text kHoursQuestion{" час?"_cp, " hours?"};
// The Russian says " час?" whatever the count.
inline constexpr Text kHourQuestion{" час?"_cp, " hour?"};
inline constexpr Text kYes{"Да"_cp, "Yes"};
inline constexpr Text kNo{"Нет"_cp, "No"};
// The comforts' questions (--comforts).
inline constexpr Text kFileThere{"Такой файл уже есть."_cp, "A file with that name already exists."};
inline constexpr Text kReplaceIt{"Заменить его?"_cp, "Replace it?"};
inline constexpr Text kSaveFirst{"Сохранить игру"_cp, "Save this game"};
inline constexpr Text kBeforeLeaving{"перед выходом?"_cp, "before you leave?"};
inline constexpr Text kBeforeNewGame{"перед новой игрой?"_cp, "before a new game?"};
// The comforts' word of what happened, where the game did it silently.
inline constexpr Text kSaved{"Игра сохранена:"_cp, "Saved as:"};
inline constexpr Text kHired{"Вас взяли на работу!"_cp, "You are hired!"};
inline constexpr Text kMailboxMade1{"Почтовый ящик заведён!"_cp, "Your mailbox is registered."};
inline constexpr Text kMailboxMade2{"Теперь можно знакомиться."_cp, "Now you can meet people."};
inline constexpr Text kNeedMailbox1{"Без почтового ящика"_cp, "Without a mailbox"};
inline constexpr Text kNeedMailbox2{"знакомств не бывает:"_cp, "you meet nobody:"};
inline constexpr Text kNeedMailbox3{"заведите его на www.bytomail.su"_cp, "register one at www.bytomail.su."};
inline constexpr Text kWhatNext{"Что дальше?"_cp, "What next?"};
inline constexpr Text kPlayAgain{"Новая игра"_cp, "A new game"};
inline constexpr Text kLoadAGame{"Загрузить игру"_cp, "Load a game"};
inline constexpr Text kQuit{"Выйти"_cp, "Quit"};
inline constexpr Text kLearnItInStudy{"Теперь изучите её в Study"_cp, "Now learn it in Study."};

// The rules, shown with the comforts on F1: our own text, a page at a time.
inline constexpr Text kRulesTitle{"Правила"_cp, "Rules"};
inline constexpr Text kRulesNext{"Дальше"_cp, "Next page"};
inline constexpr std::size_t kRulesLines = 12;
inline constexpr Text kRulesPages[4][kRulesLines] = {
    {{"Держите кнопку, пока экран не"_cp, "Hold a button down until the"},
     {"откликнется: игра смотрит на мышь"_cp, "screen reacts: the game reads the"},
     {"раз в секунду (с --responsive"_cp, "mouse once a second (with"},
     {"щелчок засчитывается сразу)."_cp, "--responsive a click counts at once)."},
     {""},
     {"Следующий день платит зарплату"_cp, "The next day pays the salary ($200"},
     {"(без работы 200$), отнимает 5"_cp, "without a job), costs 5 fun and,"},
     {"веселости и, на работе, дает опыт."_cp, "at work, adds a day of experience."},
     {""},
     {"Игра проиграна, когда долг дошел"_cp, "You lose at a debt of $50000, or"},
     {"до 50000$ или веселость ровно -5."_cp, "when fun is exactly -5."},
     {""}},
    {{"Работа (сайт www.bytojob.su):"_cp, "Jobs (www.bytojob.su):"},
     {"NewSoft, Buka, Fargus, Zelkosoft"_cp, "NewSoft, Buka, Fargus, Zelkosoft"},
     {"берут с программированием 5, 10,"_cp, "hire you at programming 5, 10, 18"},
     {"18 и 40. Nikita - по знакомству:"_cp, "and 40. Nikita hires a friend:"},
     {"с Grumbix знакомит сайт знакомств,"_cp, "the dating site brings you Grumbix"},
     {"пока вы в Zelkosoft (нужен ящик"_cp, "while you are at Zelkosoft (it"},
     {"на www.bytomail.su)."_cp, "needs a mailbox, www.bytomail.su)."},
     {"Microprose, Electronic Arts и"_cp, "Microprose, Electronic Arts and"},
     {"Microsoft зовут через 50, 100 и"_cp, "Microsoft invite you 50, 100 and"},
     {"150 дней после найма в Nikita."_cp, "150 days after a hire at Nikita."},
     {""},
     {""}},
    {{"PC: железо, шаг за шагом."_cp, "PC: the hardware, step by step."},
     {"Soft: системы и языки. Системе"_cp, "Soft: systems and languages. A"},
     {"нужно железо, и она ждет курса"_cp, "system needs its hardware and waits"},
     {"в Study; язык дает +1 к"_cp, "for its course in Study; a language"},
     {"программированию, а его курс -"_cp, "adds 1 to programming, and its"},
     {"следующую ступень."_cp, "course the next step."},
     {"Game club: 5$ и 5 веселости в час."_cp, "Game club: $5 and 5 fun an hour."},
     {"Dance club: 50$, веселость 100."_cp, "Dance club: $50, fun back to 100."},
     {"Денег никто не спрашивает: долг"_cp, "Nobody asks whether you can pay:"},
     {"судит только следующий день."_cp, "a debt counts only the next day."},
     {""},
     {""}},
    {{"Клавиши: стрелки и Tab ведут"_cp, "Keys: the arrows and Tab take"},
     {"указатель к кнопкам, Enter и"_cp, "the pointer to a button, Enter"},
     {"пробел нажимают, Esc - выход"_cp, "and Space press it, Esc leaves"},
     {"(Назад, Отмена, Ok окна)."_cp, "(Back, Cancel, a box's Ok)."},
     {"F1 - правила; с --speak F2 -"_cp, "F1 the rules; with --speak, F2"},
     {"весь экран, F3 - панель."_cp, "says the screen, F3 the panel."},
     {"PgUp и PgDn листают игры."_cp, "PgUp and PgDn page the saves."},
     {""},
     {"Геймпад: крестовина - к кнопкам,"_cp, "A pad: the d-pad to the buttons,"},
     {"A нажимает, B - Esc, Start -"_cp, "A presses, B is Esc, Start Enter;"},
     {"Enter; в имени A - буква, вверх"_cp, "in a name A adds a letter, up and"},
     {"и вниз ее меняют, LB/RB - группы."_cp, "down change it, LB and RB jump."}},
};

// The path box's line while a gamepad plays.
inline constexpr Text kPadNaming{"Вверх/вниз буква, A ещё, Start всё"_cp, "Up/down letter, A add, Start done"};

// The window's title when a key that plays with the comforts is pressed without them.
// F12's picture could not be written: said in the window's title, with the system's reason.
inline constexpr Text kNoScreenshot{"Байтоман: снимок экрана не записан"_cp, "Bytoman: the screenshot was not written"};
inline constexpr Text kKeysNeedComforts{"Байтоман: стрелки, Tab и Enter играют с --comforts"_cp,
                                        "Bytoman: the arrows, Tab and Enter play with --comforts"};

// Dance club
inline constexpr Text kDanceClubTitle{"Dance Club"};
inline constexpr Text kWhatToHear{"Что слушать будем?"_cp, "What shall we dance to?"};
inline constexpr Text kClassics{"Классика"_cp, "Classical"};
inline constexpr Text kCountry{"Кантри"_cp, "Country"};
inline constexpr Text kLatin{"Латина"_cp, "Latin"};
inline constexpr Text kRap{"Рэп"_cp, "Rap"};
inline constexpr Text kHome{"Домой"_cp, "Home"};

// About box: the game's own credits, each at most 37 characters wide
inline constexpr Text kAboutTitle{"About"};
inline constexpr Text kAbout1{"Байтоман"_cp, "Bytoman"};
inline constexpr Text kAbout2{"Жизнь молодого программиста"_cp, "A young programmer's life"};
inline constexpr Text kAbout3{"Собери комп, учись, работай!"_cp, "Build a PC, learn, work!"};

// Internet. The three sites' addresses are the game's own inventions.
inline constexpr Text kInternetTitle{"Internet"};
inline constexpr Text kSpeedPrefix{"Скорость : "_cp, "Speed: "};
inline constexpr Text kDatingAddress{"www.bytolove.su"};
inline constexpr Text kJobAddress{"www.bytojob.su"};
inline constexpr Text kMailAddress{"www.bytomail.su"};
inline constexpr Text kMailboxExists1{"У вас уже есть"_cp, "You already have"};
inline constexpr Text kMailboxExists2{"почтовый ящик!"_cp, "a mailbox!"};
inline constexpr Text kMailboxExists3{"А жирно не будет?"_cp, "Isn't one enough?"};
inline constexpr Text kRegister{"Зарегистрироваться"_cp, "Register"};
inline constexpr Text kGrumbix1{"Вы познокомились с Grumbix,"_cp, "You met Grumbix. He heard"};
inline constexpr Text kGrumbix2{"он узнал о вашем таланте,"_cp, "about your talent and"};
inline constexpr Text kGrumbix3{"пообещал что он поможет"_cp, "promised to help you get"};
inline constexpr Text kGrumbix4{"утроить Вас в \"Nikita\""_cp, "a job at \"Nikita\"."};
inline constexpr Text kSpam1{"Вы познокомились с Бримом,"_cp, "You met Brim and swapped"};
inline constexpr Text kSpam2{"обменялись почтовыми ящиками"_cp, "mail addresses, and now"};
inline constexpr Text kSpam3{"и твой ящик заспамили"_cp, "your mailbox is all spam."};
inline constexpr Text kSpam4{"У Вас упало настроение"_cp, "Your mood sank."};
inline constexpr Text kRefused{"вам откзали!"_cp, "You were turned down!"};
inline constexpr Text kNoQBasic{"Вы не знаете QBasic!"_cp, "You don't know QBasic!"};
inline constexpr Text kNoAssembler{"Вы не знаете Assembler!"_cp, "You don't know Assembler!"};
inline constexpr Text kNoDelphi{"Вы не знаете Delphi!"_cp, "You don't know Delphi!"};
inline constexpr Text kNoCpp{"Вы не знаете C++!"_cp, "You don't know C++!"};
inline constexpr Text kNoConnections{"Туда берут только по блату!"_cp, "They only hire friends there!"};
inline constexpr Text kTooLittleExperience{"У Вас недостаточно опыта!"_cp, "You lack experience!"};

// Saved games. The two failure boxes are ours: the game said nothing when a
// file could not be written or read.
inline constexpr Text kSaveTitle{"Save"};
// The Load box has the Save box's title in Russian.
inline constexpr Text kLoadTitle{"Save", "Load"};
inline constexpr Text kSavePrompt{"Введите путь сохранения файла:"_cp, "Enter the path to save to:"};
inline constexpr Text kLoadPrompt{"Введите путь загрузки файла:"_cp, "Enter the path to load from:"};
inline constexpr Text kNotSaved1{"Игра не сохранена!"_cp, "The game was not saved!"};
inline constexpr Text kNotSaved2{"Файл не удалось записать."_cp, "The file could not be written."};
// A save whose folder the system would not sync after the rename.
inline constexpr Text kSavedUnconfirmed1{"Игра сохранена, но система"_cp, "The game was saved, but the system"};
inline constexpr Text kSavedUnconfirmed2{"не подтвердила запись на диск."_cp, "could not confirm it is on the disk."};
inline constexpr Text kNotLoaded1{"Игра не загружена!"_cp, "Could not load the game!"};
inline constexpr Text kNotLoaded2{"Файла нет или он испорчен."_cp, "The file is missing or damaged."};
// The comforts' list of the saved games here, under the path box.
inline constexpr Text kSavedGamesHere{"Сохраненные игры:"_cp, "Saved games here:"};
inline constexpr Text kNoSavedGames{"Сохраненных игр здесь нет"_cp, "No saved games here"};
inline constexpr Text kMoreSaves{"Еще"_cp, "More"};

// What the reader says of a key typed into the path box; never drawn.
inline constexpr Text kSpaceSaid{"пробел"_cp, "space"};
// A button's place among those shown ("PC, 8 из 12"), and the keys told
// once as the reader begins.
inline constexpr Text kPlaceOfSaid{"из"_cp, "of"};
inline constexpr Text kReaderKeys{
    "Клавиши: стрелки или Tab, Enter, Esc, F1 правила, F2 весь экран, F3 панель, F4 ещё раз."_cp,
    "Keys: the arrows or Tab, Enter, Esc, F1 the rules, F2 the whole screen, F3 the panel, F4 again."};
inline constexpr Text kReaderKeysWithoutComforts{
    "Клавиши ведут по кнопкам с удобствами (comforts). F2 весь экран, F3 панель, F4 ещё раз."_cp,
    "The keys go from button to button with the comforts. F2 the whole screen, F3 the panel, F4 again."};
// The Load box by its name (its Russian title is "Save"), and a load done.
inline constexpr Text kLoadBoxSaid{"Загрузка игры"_cp, "Load"};
inline constexpr Text kLoadedSaid{"Игра загружена:"_cp, "Game loaded:"};
inline constexpr Text kErasedSaid{"стёрто"_cp, "deleted"};
inline constexpr Text kKeyRefusedSaid{"нельзя"_cp, "refused"};
// The game club's arrows, which the reader names.
inline constexpr Text kFewerHoursSaid{"на час меньше"_cp, "an hour less"};
inline constexpr Text kMoreHoursSaid{"на час больше"_cp, "an hour more"};

}  // namespace bytoman::txt
