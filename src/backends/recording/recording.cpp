// SPDX-License-Identifier: GPL-3.0-or-later
#include "backends/recording/recording.h"

#include <cerrno>
#include <chrono>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/platform.h"
#include "platform/printable.h"

namespace bytoman {

namespace {
constexpr const char* kMagic = "bytoman-recording 1";
}  // namespace

RecordingBackend::RecordingBackend(Backend& inner, std::ostream& out, const std::string& version,
                                   std::function<std::int64_t()> clockMs)
    : inner_(inner), out_(out), clock_(std::move(clockMs)) {
    out_ << kMagic << " " << version << "\n" << std::flush;
    check();
}

void RecordingBackend::check() {
    if (!out_ && error_ == 0) error_ = errno > 0 ? errno : EIO;
}

void RecordingBackend::readingGiven(const PointerReading& r) {
    out_ << "p " << clock_() << " " << r.x << " " << r.y << " " << r.buttons << "\n" << std::flush;
    check();
}

int RecordingBackend::readKey() {
    const int code = inner_.readKey();
    out_ << "k " << clock_() << " " << code << "\n" << std::flush;
    check();
    return code;
}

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

// One line past the first, or nothing when it is broken.
std::optional<ReplayBackend::Entry> entryOf(const std::string& line, std::int64_t earliest) {
    std::istringstream words(line);
    std::string kind;
    ReplayBackend::Entry e{};
    words >> kind >> e.ms;
    if (kind == "p")
        words >> e.pointer.x >> e.pointer.y >> e.pointer.buttons;
    else if (kind == "k")
        words >> e.key;
    else if (kind != "end")
        return std::nullopt;
    std::string rest;
    if (!words || (words >> rest) || e.ms < earliest || e.ms > kLongestRecordingMs) return std::nullopt;
    e.kind = kind[0];
    return e;
}

}  // namespace

ReplayBackend::ReplayBackend(std::istream& in, const std::string& version, Backend* window) : window_(window) {
    std::string line;
    bool whole = true;
    if (!nextLine(in, line, whole) || !whole || line != std::string(kMagic) + " " + version)
        throw BadRecording("it is no recording of bytoman " + version + " (its first line: \"" + printable(line) +
                           "\")");
    for (int number = 2; nextLine(in, line, whole); ++number) {
        // Times never go back: a reading comes after the one before it.
        const auto e = whole ? entryOf(line, entries_.empty() ? 0 : entries_.back().ms) : std::nullopt;
        if (!e) throw BadRecording("line " + std::to_string(number) + " is broken: " + printable(line));
        entries_.push_back(*e);
        if (e->kind == 'e') break;
    }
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

const ReplayBackend::Entry& ReplayBackend::take(char kind) {
    const auto name = [](char k) { return std::string(k == 'p' ? "pointer reading" : "key"); };
    if (next_ < entries_.size() && entries_[next_].kind == 'e') {
        if (atEnd_) atEnd_();
        throw ProgramExit{0};  // the game ended here when it was recorded
    }
    if (next_ >= entries_.size()) {
        if (atEnd_) atEnd_();
        throw ReplayRanOut("the recording stops after " + std::to_string(next_) + " readings, and the game reads on");
    }
    if (entries_[next_].kind != kind) {
        if (atEnd_) atEnd_();
        throw ReplayRanOut("the game asks for a " + name(kind) + " where the recording has a " +
                           name(entries_[next_].kind) + " (entry " + std::to_string(next_ + 1) + ")");
    }
    keepPace(entries_[next_].ms);
    return entries_[next_++];
}

PointerReading ReplayBackend::readPointer() { return take('p').pointer; }
int ReplayBackend::readKey() { return take('k').key; }

// The pace is the readings'; a window still hears its own events (a close).
void ReplayBackend::waitMs(int) {
    if (window_) window_->waitMs(0);
}

}  // namespace bytoman
