// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/settings.h"

#include "desktop/command_line.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bytoman::desktop {

namespace fs = std::filesystem;

namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// "yes" or "no" into the setting; false for anything else.
bool yesOrNo(std::string_view value, std::optional<bool>& setting) {
    if (value != "yes" && value != "no") return false;
    setting = value == "yes";
    return true;
}

// Applies one line; false when it is no setting this program knows.
bool apply(std::string_view key, std::string_view value, WindowChoices& c) {
    if (key == "fullscreen") return yesOrNo(value, c.fullscreen);
    if (key == "responsive") return yesOrNo(value, c.responsive);
    if (key == "lang") {
        if (isGameLanguage(value)) c.language = std::string(value);
        return isGameLanguage(value);
    }
    if (key == "scale") {
        const auto scale = wholeScale(value);
        if (scale) c.scale = scale;
        return scale.has_value();
    }
    if (key == "window") {
        const auto x = value.find('x');
        if (x == std::string_view::npos) return false;
        const auto w = wholeNumber(value.substr(0, x), 1, 100000), h = wholeNumber(value.substr(x + 1), 1, 100000);
        if (!w || !h) return false;
        c.size = std::pair{*w, *h};
        return true;
    }
    return false;
}

std::string fromEnvironment(const char* variable, const char* orUnderHome, const char* below) {
    if (const char* v = std::getenv(variable); v && *v == '/') return (fs::path(v) / below).string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / orUnderHome / below).string();
    return {};
}

// XDG_PICTURES_DIR="$HOME/Pictures" in the user's user-dirs.dirs.
std::string picturesFromUserDirs() {
    const char* home = std::getenv("HOME");
    const std::string config = fromEnvironment("XDG_CONFIG_HOME", ".config", "user-dirs.dirs");
    std::ifstream in(config);
    for (std::string line; home && std::getline(in, line);) {
        const std::string_view l = trimmed(line);
        if (!l.starts_with("XDG_PICTURES_DIR=\"") || !l.ends_with('"')) continue;
        std::string_view v = l.substr(18, l.size() - 19);
        if (v.starts_with("$HOME")) return std::string(home) + std::string(v.substr(5));
        if (v.starts_with("/")) return std::string(v);
    }
    return {};
}

}  // namespace

WindowChoices parseSettings(std::string_view text, const std::string& fileName, std::ostream& warnings) {
    WindowChoices c;
    int number = 0;
    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        std::string_view line = raw;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trimmed(line);
        if (line.empty()) continue;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos || !apply(trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1)), c))
            warnings << "bytoman: " << fileName << ":" << number << ": ignored: " << raw << "\n";
    }
    return c;
}

std::string settingsText(const WindowChoices& c) {
    std::ostringstream out;
    out << "# Bytoman's window, as it was last left. Lines: key = value.\n";
    if (c.fullscreen) out << "fullscreen = " << (*c.fullscreen ? "yes" : "no") << "\n";
    if (c.scale) out << "scale = " << *c.scale << "\n";
    if (c.responsive) out << "responsive = " << (*c.responsive ? "yes" : "no") << "\n";
    if (c.language) out << "lang = " << *c.language << "\n";
    if (c.size) out << "window = " << c.size->first << "x" << c.size->second << "\n";
    return out.str();
}

std::string settingsPath() { return fromEnvironment("XDG_CONFIG_HOME", ".config", "bytoman/settings"); }
std::string userDataFolder() { return fromEnvironment("XDG_DATA_HOME", ".local/share", "bytoman"); }

std::string picturesFolder() {
    if (const char* v = std::getenv("XDG_PICTURES_DIR"); v && *v == '/') return v;
    if (std::string p = picturesFromUserDirs(); !p.empty() && fs::is_directory(p)) return p;
    if (const char* home = std::getenv("HOME"); home && fs::is_directory(fs::path(home) / "Pictures"))
        return (fs::path(home) / "Pictures").string();
    return userDataFolder();
}

WindowChoices loadSettings(std::ostream& warnings) {
    const std::string path = settingsPath();
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return parseSettings(text.str(), path, warnings);
}

bool saveSettings(const WindowChoices& c) {
    const std::string path = settingsPath();
    if (path.empty()) return false;
    std::error_code error;
    fs::create_directories(fs::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << settingsText(c);
    return bool(out.flush());
}

}  // namespace bytoman::desktop
