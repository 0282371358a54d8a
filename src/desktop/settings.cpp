// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/settings.h"

#include "desktop/command_line.h"
#include "platform/file_system.h"
#include "platform/files.h"
#include "platform/printable.h"

#include <cstdlib>
#include <vector>

namespace bytoman::desktop {

namespace {

// Reads the settings file into RememberedChoices and writes changed choices back, with the rows of
// gameOptions() deciding which keys exist and how their values are read and shown. Loading passes
// the text through linesOf, settingOf and apply; saving takes values from takenValueText, puts
// them into the file's current text and writes the whole text again. The string_views handed
// between the helpers point into the caller's text, which must outlive them. The rest finds the
// user's folders from the environment, outside Windows, and lists them for --help.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The row of the table that remembers the key; nothing for a key it has not.
const options::Option<Options>* rowOf(std::string_view key) {
    for (const auto& row : gameOptions())
        if (!row.key.empty() && row.key == key) return &row;
    return nullptr;
}

// The table's rows read and write options; the remembered ones are these.
Options asOptions(const RememberedChoices& c) {
    Options o;
    // Assigning through the base reference replaces the remembered part alone; the other options
    // keep their defaults.
    static_cast<RememberedChoices&>(o) = c;
    return o;
}

// Applies one line; false when it is no setting this program knows.
bool apply(std::string_view key, std::string_view value, RememberedChoices& c) {
    const auto* row = rowOf(key);
    if (!row) return false;
    const auto read = options::readValue(row->kind, value);
    if (!std::holds_alternative<options::Value>(read)) return false;
    Options o = asOptions(c);
    row->set(o, std::get<options::Value>(read));
    // Copies only the remembered part back. A refused key or value has returned before this, so c
    // is then unchanged.
    c = o;
    return true;
}

// A key's value as the file writes it; nothing when it is not chosen.
std::optional<std::string> valueText(const RememberedChoices& c, std::string_view key) {
    const auto* row = rowOf(key);
    return row && row->shown ? row->shown(asOptions(c)) : std::nullopt;
}

constexpr std::string_view kHeading =
    "# Bytoman's window, as it was last left. Lines: key = value.\n"
    "# responsive = yes and comforts = yes turn on comforts (see bytoman --help).\n";

// A line without its line end.
std::string_view content(std::string_view line) {
    // '\n' has to go first: in "\r\n" the '\r' is at the end only after that.
    if (line.ends_with('\n')) line.remove_suffix(1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

// A comment at the end of a line, with the blanks before it.
std::string_view commentOf(std::string_view line) {
    // Expects a line without its line end, or that would be returned too. "scale = 2  # big" gives
    // "  # big", blanks included, so the spacing survives when the setting is rewritten.
    auto from = line.find('#');
    if (from == std::string_view::npos) return {};
    while (from > 0 && (line[from - 1] == ' ' || line[from - 1] == '\t')) --from;
    return line.substr(from);
}

struct Setting {
    std::string_view key, value;
    bool hasValue = false;  // there was an '='
};

// A line's key and value; nothing for a blank line or a comment.
std::optional<Setting> settingOf(std::string_view line) {
    line = content(line);
    // The first '#' cuts the line wherever it stands, before '=' is looked for, so "# scale = 2"
    // becomes empty and counts as no setting.
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trimmed(line);
    if (line.empty()) return std::nullopt;
    const auto eq = line.find('=');
    // Text without '=' is still returned, marked by hasValue, so that parseSettings can warn about
    // it instead of skipping it like a blank line.
    if (eq == std::string_view::npos) return Setting{line, {}, false};
    return Setting{trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1)), true};
}

// The file's lines, each with its line end.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // A last line without '\n' takes what is left. The pieces joined together give the text
        // back exactly, which updatedSettingsText relies on.
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

// The folders of a Linux desktop (XDG); Windows' are in folders_windows.cpp.
#ifndef _WIN32
std::string fromEnvironment(const char* variable, const char* orUnderHome, const char* below) {
    // A relative path in the variable is passed over, as XDG asks, and HOME is tried next. Empty
    // means that neither gave a folder.
    if (const char* v = std::getenv(variable); v && *v == '/') return std::string(v) + "/" + below;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/" + orUnderHome + "/" + below;
    return {};
}

// XDG_PICTURES_DIR="$HOME/Pictures" in the user's user-dirs.dirs.
std::string picturesFromUserDirs() {
    const char* home = std::getenv("HOME");
    const FileRead dirs =
        readFile(fromEnvironment("XDG_CONFIG_HOME", ".config", "user-dirs.dirs"), kLargestSettingsFile);
    for (const std::string_view line : linesOf(dirs.bytes)) {
        const std::string_view l = trimmed(content(line));
        if (!home || !l.starts_with("XDG_PICTURES_DIR=\"") || !l.ends_with('"')) continue;
        // The prefix with its quote is 18 characters, and the closing quote makes 19: for
        // "$HOME/Pics" the line has 29, leaving 10. If the line is the prefix alone, the count
        // wraps round, and substr cuts it to an empty view.
        std::string_view v = l.substr(18, l.size() - 19);
        if (v.starts_with("$HOME")) return std::string(home) + std::string(v.substr(5));
        if (v.starts_with("/")) return std::string(v);
    }
    return {};
}
#endif

// A value the game would refuse when it reads it back (a scale of 0 from
// a window at no whole scale) is never written.
std::optional<std::string> takenValueText(const RememberedChoices& c, std::string_view key) {
    auto value = valueText(c, key);
    RememberedChoices scratch;
    // Tries the value on a throwaway through the same apply that reads the file, so writing and
    // reading accept the same values.
    if (value && !apply(key, *value, scratch)) value.reset();
    return value;
}

}  // namespace

RememberedChoices parseSettings(std::string_view text, const std::string& fileName, std::ostream& warnings) {
    RememberedChoices c;
    int number = 0;
    for (const std::string_view line : linesOf(text)) {
        ++number;
        const auto setting = settingOf(line);
        // Lines are applied in order to the same c, so the last usable line for a key wins, and a
        // bad one leaves the earlier value standing.
        if (setting && !(setting->hasValue && apply(setting->key, setting->value, c)))
            warnings << "bytoman: " << fileName << ":" << number << ": ignored: " << printable(content(line)) << "\n";
    }
    return c;
}

int settingLine(std::string_view text, std::string_view key) {
    int number = 0, found = 0;
    for (const std::string_view line : linesOf(text)) {
        ++number;
        RememberedChoices scratch;
        const auto setting = settingOf(line);
        if (setting && setting->key == key && setting->hasValue && apply(key, setting->value, scratch)) found = number;
    }
    return found;
}

std::string settingsText(const RememberedChoices& c) {
    std::string text(kHeading);
    // Rows without a key drop out here by themselves: rowOf finds nothing for an empty key, so
    // takenValueText returns nothing.
    for (const auto& row : gameOptions())
        if (const auto value = takenValueText(c, row.key)) text += std::string(row.key) + " = " + *value + "\n";
    return text;
}

std::string updatedSettingsText(std::string_view text, const RememberedChoices& before, const RememberedChoices& now) {
    std::vector<std::string> lines;
    for (const std::string_view line : linesOf(text)) lines.emplace_back(line);
    for (const auto& row : gameOptions()) {
        const std::string_view key = row.key;
        const auto value = takenValueText(now, key);
        // A choice that is unset now, or the same as before, leaves the text alone, so a value
        // edited by hand in the meantime is kept.
        if (!value || value == valueText(before, key)) continue;
        const std::string setting = std::string(key) + " = " + *value;
        // The number is counted in the original text but still fits the vector, because
        // replacements keep their place and new settings go after the last line.
        if (const int number = settingLine(text, key); number > 0) {
            std::string& line = lines[std::size_t(number - 1)];
            // Keeps the comment and the line end: "scale = 2  # big\r\n" becomes "scale = 3  #
            // big\r\n". The right side is built in full before the assignment, since its views
            // look into this same line.
            line = setting + std::string(commentOf(content(line))) + line.substr(content(line).size());
            continue;
        }
        if (lines.empty()) lines.emplace_back(kHeading);
        // Without this a new setting would run on from a last line that has no line end.
        if (!lines.back().ends_with('\n')) lines.back() += "\n";
        lines.push_back(setting + "\n");
    }
    std::string updated;
    for (const std::string& line : lines) updated += line;
    return updated;
}

#ifndef _WIN32
std::string settingsPath() { return fromEnvironment("XDG_CONFIG_HOME", ".config", "bytoman/settings"); }
std::string userDataFolder() { return fromEnvironment("XDG_DATA_HOME", ".local/share", "bytoman"); }

std::string picturesFolder() {
    // An absolute path from the environment is taken without looking at the disk, while the next
    // two candidates must be existing folders.
    if (const char* v = std::getenv("XDG_PICTURES_DIR"); v && *v == '/') return v;
    if (std::string p = picturesFromUserDirs(); !p.empty() && whatIsAt(p).folder) return p;
    if (const char* home = std::getenv("HOME"); home && whatIsAt(std::string(home) + "/Pictures").folder)
        return std::string(home) + "/Pictures";
    return userDataFolder();
}

std::string userSavesFolder() { return userDataFolder(); }
std::string noFolderReason() { return "set HOME or XDG_DATA_HOME"; }

// These are fixed words for --help, not derived from the functions above, so a change to where
// those look has to be repeated here.
FolderRules folderRules() {
    return {"$XDG_DATA_HOME/bytoman (~/.local/share/bytoman)",
            "$XDG_CONFIG_HOME/bytoman/settings (~/.config/bytoman/settings)",
            "$XDG_PICTURES_DIR (~/Pictures), else the data folder"};
}
#endif

SettingsFile loadSettings(std::ostream& warnings) {
    SettingsFile file{settingsPath(), {}, {}};
    if (file.path.empty()) return file;
    FileRead read = readFile(file.path, kLargestSettingsFile);
    // A missing file returns without a warning and with default choices; other read problems are
    // reported below.
    file.missing = read.problem == FileRead::Problem::Missing;
    if (file.missing) return file;
    if (!read.ok()) {
        warnings << "bytoman: " << file.path << ": not read (" << problemText(read, kLargestSettingsFile)
                 << "); the game's own window is used\n";
        return file;
    }
    file.text = std::move(read.bytes);
    file.choices = parseSettings(file.text, file.path, warnings);
    return file;
}

bool saveSettings(const RememberedChoices& before, const RememberedChoices& now, std::ostream& warnings) {
    const std::string path = settingsPath();
    if (path.empty()) return false;
    // The file as it is now: the player may have edited it while playing.
    const FileRead read = readFile(path, kLargestSettingsFile);
    std::string error;
    if (!read.ok() && read.problem != FileRead::Problem::Missing) {
        error = problemText(read, kLargestSettingsFile);
    } else {
        if (const std::string folder = folderPartOf(path); !folder.empty()) fileSystem().makeFolder(folder);
        const Written written = writeFile(path, updatedSettingsText(read.bytes, before, now));
        if (written.outcome == Written::Outcome::Unconfirmed)
            warnings << "bytoman: the settings were written to " << path
                     << ", but the system could not confirm they are on the disk\n";
        else if (!written.kept())
            error = writtenText(written);
    }
    if (!error.empty()) warnings << "bytoman: the settings could not be written to " << path << ": " << error << "\n";
    return error.empty();
}

std::string folderHelp() {
    const FolderRules rules = folderRules();
    // An empty path, as when no variable gave a folder, is shown as "none".
    const auto row = [](const char* what, const char* rule, const std::string& here) {
        return std::string("  ") + what + ": " + rule + "\n    here: " + (here.empty() ? "none" : here) + "\n";
    };
    return "Files:\n" + row("saved games with --user-saves", rules.saves, userSavesFolder()) +
           row("the window's choices", rules.settings, settingsPath()) +
           row("screenshots (F12)", rules.pictures, picturesFolder());
}

}  // namespace bytoman::desktop
