// SPDX-License-Identifier: GPL-3.0-or-later
// A program's options as one table: each row's name, value, kind, the key
// that remembers it in a settings file, its help and where its value goes.
// The command line, `--help`, the man page's OPTIONS and the settings file
// are all read and written from the rows, so they cannot disagree. The game
// and the tools each have a table of their own.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace bytoman::options {

enum class Kind {
    Flag,  // no value on the command line; yes or no in a settings file
    Whole,  // a whole number, 0 or more
    Scale,  // a whole factor from 1 to 16
    Language,  // ru or en
    Folder,  // a path, not empty
    File,  // a path
    Size,  // WxH, each from 1 to 100000
    Rate,  // a voice's speed in percent of its own, from 50 to 400
};

// A value as its kind reads it.
struct Value {
    std::string text;
    long long number = 0;
    bool yes = true;
    std::pair<int, int> size{};
};

// The text read as the kind's value (a flag's text is "yes" or "no"), or
// what is wrong with it, as the end of a sentence.
std::variant<Value, std::string> readValue(Kind kind, std::string_view text);
// A whole number from..to, the whole text; nothing otherwise.
std::optional<long long> wholeNumber(std::string_view text, long long from, long long to);

template <class Options>
struct Option {
    std::string_view name;  // "--scale"; empty: a setting with no option
    std::string_view value;  // what --help calls its value ("N"); empty for a flag
    Kind kind;
    std::string_view key;  // its line in the settings file; empty: not remembered
    std::string_view help;  // lines of --help, '\n' between
    void (*set)(Options&, const Value&);
    // The value as the settings file writes it; nothing when not chosen.
    std::optional<std::string> (*shown)(const Options&) = nullptr;
};

template <class Options>
using Table = std::span<const Option<Options>>;

template <class Options>
const Option<Options>* rowNamed(Table<Options> table, std::string_view name) {
    for (const auto& row : table)
        if (!row.name.empty() && row.name == name) return &row;
    return nullptr;
}

// The command line in the GNU manner (--name VALUE or --name=VALUE) into
// `o`; the one line that says what is wrong otherwise.
template <class Options>
std::variant<Options, std::string> parse(Table<Options> table, std::string_view program, int argc,
                                         const char* const* argv, Options o = {}) {
    const std::string says = std::string(program) + ": ";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> text;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            text = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Option<Options>* row = rowNamed(table, arg);
        if (!row) return says + "unknown option '" + std::string(argv[i]) + "'";
        const bool takesValue = row->kind != Kind::Flag;
        if (takesValue && !text) {
            if (i + 1 >= argc) return says + "option '" + std::string(arg) + "' needs a value";
            text = argv[++i];
        } else if (!takesValue && text) {
            return says + "option '" + std::string(arg) + "' takes no value";
        }
        const auto value = readValue(row->kind, takesValue ? *text : "yes");
        if (const auto* wrong = std::get_if<std::string>(&value)) {
            if (row->kind == Kind::Folder) return says + "option '" + std::string(arg) + "' needs " + *wrong;
            return says + "'" + std::string(*text) + "' is " + *wrong;
        }
        row->set(o, std::get<Value>(value));
    }
    return o;
}

// The rows' lines for --help: "  --scale N           a window N times ...".
template <class Options>
std::string helpLines(Table<Options> table) {
    constexpr std::size_t kHelpColumn = 22;
    std::string text;
    for (const auto& row : table) {
        if (row.name.empty()) continue;
        std::string head = "  " + std::string(row.name) + (row.value.empty() ? "" : " " + std::string(row.value));
        std::string_view help = row.help;
        for (bool first = true; first || !help.empty(); first = false) {
            const auto end = help.find('\n');
            const std::string_view line = help.substr(0, end);
            head.resize(std::max(head.size() + 2, kHelpColumn), ' ');
            text += (first ? head : std::string(kHelpColumn, ' ')) + std::string(line) + "\n";
            help = end == std::string_view::npos ? std::string_view{} : help.substr(end + 1);
        }
    }
    return text;
}

// A text as troff shows it as it is.
std::string manEscaped(std::string_view text);

// The rows as the man page's OPTIONS section, in troff.
template <class Options>
std::string manOptions(Table<Options> table) {
    std::string text;
    for (const auto& row : table) {
        if (row.name.empty()) continue;
        text += ".TP\n";
        text += row.value.empty() ? ".B " + manEscaped(row.name) + "\n"
                                  : ".BI " + manEscaped(row.name) + " \" " + manEscaped(row.value) + "\"\n";
        std::string help(row.help);
        for (char& c : help)
            if (c == '\n') c = ' ';
        text += manEscaped(help) + "\n";
    }
    return text;
}

}  // namespace bytoman::options
