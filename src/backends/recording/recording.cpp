// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/recording/recording.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/printable.h"

namespace bytoman {

namespace {
// The format is the way the game reads a recording: bumped only when the
// game would read the same lines otherwise. The version that recorded it
// is said, not asked for: another release with the same format replays it.
constexpr std::string_view kFormat = "1";
// A close the player asked for (with the comforts), written down as a key
// no keyboard types: in a reading, or in a wait.
constexpr int kCloseInAReading = 256, kCloseInAWait = 257;
// The rules asked for (with the comforts), likewise.
constexpr int kRulesAsked = 258;

std::string headerOptions(const RecordedOptions& o) {
    std::string text;
    if (o.language) text += " lang=" + *o.language;
    if (o.responsive) text += " responsive";
    if (o.comforts) text += " comforts";
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "bytoman-recording FORMAT VERSION OPTIONS": its words up to the options.
struct HeaderStart {
    std::string_view format, version, options;  // the options each after a space
};
std::optional<HeaderStart> headerStart(std::string_view line) {
    constexpr std::string_view kWord = "bytoman-recording ";
    if (!line.starts_with(kWord)) return std::nullopt;
    line.remove_prefix(kWord.size());
    HeaderStart h;
    h.format = line.substr(0, line.find(' '));
    if (h.format.empty() || h.format.size() == line.size()) return std::nullopt;
    line.remove_prefix(h.format.size() + 1);
    h.version = line.substr(0, line.find(' '));
    h.options = line.substr(h.version.size());
    if (h.version.empty()) return std::nullopt;
    return h;
}

// The options after the format and the version, each once; none unknown.
std::optional<RecordedOptions> parseHeaderOptions(std::string_view rest, const std::vector<std::string>& languages) {
    RecordedOptions o;
    bool responsiveSaid = false, comfortsSaid = false;
    while (!rest.empty()) {
        if (rest.front() != ' ') return std::nullopt;
        rest.remove_prefix(1);
        const std::string_view word = rest.substr(0, rest.find(' '));
        rest.remove_prefix(word.size());
        const bool known = word.starts_with("lang=") &&
                           std::find(languages.begin(), languages.end(), word.substr(5)) != languages.end();
        if (known && !o.language)
            o.language = std::string(word.substr(5));
        else if (word == "responsive" && !responsiveSaid)
            o.responsive = responsiveSaid = true;
        else if (word == "comforts" && !comfortsSaid)
            o.comforts = comfortsSaid = true;
        else
            return std::nullopt;
    }
    return o;
}
}  // namespace

RecordingBackend::RecordingBackend(Backend& inner, std::ostream& out, const std::string& version,
                                   std::function<std::int64_t()> clockMs, const RecordedOptions& played)
    : inner_(inner), out_(out), clock_(std::move(clockMs)) {
    out_ << "bytoman-recording " << kFormat << " " << version << headerOptions(played) << "\n" << std::flush;
    check();
}

void RecordingBackend::check() {
    if (!out_ && error_ == 0) error_ = errno > 0 ? errno : EIO;
}

void RecordingBackend::readingGiven(const PointerReading& r) {
    out_ << "p " << clock_() << " " << r.x << " " << r.y << " " << r.buttons << "\n" << std::flush;
    check();
}

template <class Call>
auto RecordingBackend::closeWrittenDown(bool inAWait, Call call) {
    try {
        return call();
    } catch (const CloseAsked&) {
        out_ << "k " << clock_() << " " << (inAWait ? kCloseInAWait : kCloseInAReading) << "\n" << std::flush;
        check();
        throw;
    }
}

PointerReading RecordingBackend::readPointer() {
    return closeWrittenDown(false, [&] { return inner_.readPointer(); });
}
void RecordingBackend::waitMs(int ms) {
    closeWrittenDown(true, [&] { inner_.waitMs(ms); });
}
void RecordingBackend::waitMsOrPress(int ms) {
    closeWrittenDown(true, [&] { inner_.waitMsOrPress(ms); });
}
std::vector<PointerReading> RecordingBackend::takePresses() {
    return closeWrittenDown(false, [&] { return inner_.takePresses(); });
}

int RecordingBackend::readKey() {
    const int code = closeWrittenDown(false, [&] { return inner_.readKey(); });
    out_ << "k " << clock_() << " " << code << "\n" << std::flush;
    check();
    return code;
}

// The rules asked for, written down only when they were.
bool RecordingBackend::takeRulesRequest() {
    const bool asked = closeWrittenDown(false, [&] { return inner_.takeRulesRequest(); });
    if (asked) {
        out_ << "k " << clock_() << " " << kRulesAsked << "\n" << std::flush;
        check();
    }
    return asked;
}

// A key taken without waiting is written down only when there was one: a
// replay that finds none where it looks has none to give.
std::optional<int> RecordingBackend::takeTypedKey() {
    const auto code = closeWrittenDown(false, [&] { return inner_.takeTypedKey(); });
    if (code) {
        out_ << "k " << clock_() << " " << *code << "\n" << std::flush;
        check();
    }
    return code;
}

// The keys dropped were never read: the recording has none of them.
void RecordingBackend::dropTypedKeys() { inner_.dropTypedKeys(); }

void RecordingBackend::finish() {
    out_ << "end " << clock_() << "\n" << std::flush;
    check();
}

namespace {

// Lines are under 40 bytes; a longer one is no line of a recording.
constexpr std::size_t kLongestLine = 80;
// No game is played for more than a week at a stretch.
constexpr std::int64_t kLongestRecordingMs = 7LL * 24 * 60 * 60 * 1000;

// The next line, without its LF or CR LF; false at the end. Reading stops
// at a line too long to be one of ours, and `whole` says so.
bool nextLine(std::istream& in, std::string& line, bool& whole) {
    line.clear();
    whole = true;
    std::streambuf& bytes = *in.rdbuf();
    for (int c; (c = bytes.sbumpc()) != std::char_traits<char>::eof();) {
        if (c == '\n') {
            if (line.ends_with('\r')) line.pop_back();
            return true;
        }
        if (line.size() == kLongestLine) {
            whole = false;
            return true;
        }
        line.push_back(char(c));
    }
    if (line.ends_with('\r')) line.pop_back();
    return !line.empty();
}

// A whole word as a number of its type.
template <class T>
bool numberOf(std::string_view word, T& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size();
}

// One line past the first, or nothing when it is broken.
std::optional<ReplayBackend::Entry> entryOf(std::string_view line, std::int64_t earliest) {
    std::array<std::string_view, 5> words;
    std::size_t count = 0;
    for (std::size_t at = 0; at < line.size();) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        if (count == words.size()) return std::nullopt;
        words[count++] = line.substr(at, end - at);
        at = end;
    }
    ReplayBackend::Entry e{};
    const std::string_view kind = count > 0 ? words[0] : std::string_view{};
    bool read = count >= 2 && numberOf(words[1], e.ms);
    if (kind == "p")
        read = read && count == 5 && numberOf(words[2], e.pointer.x) && numberOf(words[3], e.pointer.y) &&
               numberOf(words[4], e.pointer.buttons);
    else if (kind == "k")
        read = read && count == 3 && numberOf(words[2], e.key);
    else
        read = read && kind == "end" && count == 2;
    if (!read || e.ms < earliest || e.ms > kLongestRecordingMs) return std::nullopt;
    e.kind = kind[0];
    return e;
}

}  // namespace

ReplayBackend::ReplayBackend(std::istream& in, const std::string& version, const std::vector<std::string>& languages,
                             Backend* window)
    : in_(in), window_(window) {
    std::string line;
    bool whole = true;
    const bool read = nextLine(in, line, whole) && whole;
    const auto start = read ? headerStart(line) : std::nullopt;
    if (start && start->format != kFormat && std::all_of(start->format.begin(), start->format.end(), isDigit))
        throw BadRecording("it was recorded by a bytoman that reads its recordings otherwise (format " +
                           std::string(start->format) + "; this one replays format " + std::string(kFormat) + ")");
    const auto played =
        start && start->format == kFormat ? parseHeaderOptions(start->options, languages) : std::nullopt;
    if (!played)
        throw BadRecording("it is no recording of bytoman " + version + " (its first line: \"" + printable(line) +
                           "\")");
    played_ = *played;
    peek();
}

// The next entry, read from the recording only when it is wanted, so that
// a replay of any length needs the memory of one line; nothing at its end.
const ReplayBackend::Entry* ReplayBackend::peek() {
    if (ahead_ || allRead_) return ahead_ ? &*ahead_ : nullptr;
    std::string line;
    bool whole = true;
    if (!nextLine(in_, line, whole)) {
        allRead_ = true;
        return nullptr;
    }
    ++lineNumber_;
    // Times never go back: a reading comes after the one before it.
    ahead_ = whole ? entryOf(line, lastMs_) : std::nullopt;
    if (!ahead_) throw BadRecording("line " + std::to_string(lineNumber_) + " is broken: " + printable(line));
    lastMs_ = ahead_->ms;
    allRead_ = ahead_->kind == 'e';  // nothing after the end is read
    return &*ahead_;
}

bool ReplayBackend::openSurface(std::string& error) { return !window_ || window_->openSurface(error); }
void ReplayBackend::closeSurface() {
    if (window_) window_->closeSurface();
}
void ReplayBackend::present(const Framebuffer& frame) {
    if (window_) window_->present(frame);
}
void ReplayBackend::setPointerVisible(bool visible) {
    if (window_) window_->setPointerVisible(visible);
}

// In a window, waits until the recorded time of the reading has come.
void ReplayBackend::keepPace(std::int64_t ms) {
    if (!window_) return;
    using namespace std::chrono;
    const std::int64_t now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    if (!started_) started_ = now - ms;
    if (const std::int64_t due = *started_ + ms; due > now) window_->waitMs(int(due - now));
}

// The close written down next is taken: the game asks, as it did.
void ReplayBackend::closeAsked() {
    ahead_.reset();
    ++taken_;
    throw CloseAsked{};
}

ReplayBackend::Entry ReplayBackend::take(char kind) {
    const auto name = [](char k) { return std::string(k == 'p' ? "pointer reading" : "key"); };
    const Entry* next = peek();
    if (next && next->kind == 'e') {
        if (atEnd_) atEnd_();
        throw ProgramExit{0};  // the game ended here when it was recorded
    }
    if (!next) {
        if (atEnd_) atEnd_();
        throw ReplayRanOut("the recording stops after " + std::to_string(taken_) + " readings, and the game reads on");
    }
    if (next->kind == 'k' && next->key == kCloseInAReading) closeAsked();
    if (next->kind != kind) {
        if (atEnd_) atEnd_();
        throw ReplayRanOut("the game asks for a " + name(kind) + " where the recording has a " + name(next->kind) +
                           " (entry " + std::to_string(taken_ + 1) + ")");
    }
    keepPace(next->ms);
    const Entry taken = *next;
    ahead_.reset();
    ++taken_;
    return taken;
}

PointerReading ReplayBackend::readPointer() { return take('p').pointer; }
int ReplayBackend::readKey() { return take('k').key; }

// The pace is the readings'; a window still hears its own events (a close).
void ReplayBackend::waitMs(int) {
    if (window_) window_->waitMs(0);
    if (const Entry* next = peek(); next && next->kind == 'k' && next->key == kCloseInAWait) closeAsked();
}

// Only a key written down where the game looked for one is there to take.
std::optional<int> ReplayBackend::takeTypedKey() {
    const Entry* next = peek();
    if (!next || next->kind != 'k' || next->key == kCloseInAWait || next->key == kRulesAsked) return std::nullopt;
    return take('k').key;
}

bool ReplayBackend::takeRulesRequest() {
    const Entry* next = peek();
    if (!next || next->kind != 'k' || next->key != kRulesAsked) return false;
    take('k');
    return true;
}

}  // namespace bytoman
