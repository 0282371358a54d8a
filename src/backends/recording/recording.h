// SPDX-License-Identifier: GPL-3.0-or-later
// Recordings: what a game read from the machine, every pointer reading and
// every key in the order it read them, with the time of each, as lines of
// text. A replay gives a game the same readings again, so it plays the same
// screens to the same state: it does not depend on when events came.
//
//   bytoman-recording 1 <version> [lang=<code>] [responsive] [comforts]
//                                the format (bumped only when the game would
//                                read the same lines otherwise), the version
//                                that recorded it (any replays it), and the
//                                options the game was played with
//   p <ms> <x> <y> <buttons>     a pointer reading
//   k <ms> <code>                a key read
//   end <ms>                     the game ended here (no line: it stopped short)
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace bytoman {

// What a recording's header says of the options that change what the game
// shows or reads. A replay shows the game in its language; the readings
// are those responsive clicks gave, so a replay needs nothing more for them.
struct RecordedOptions {
    std::optional<std::string> language;  // its code ("ru"); none: not said
    bool responsive = false;
    bool comforts = false;  // the game is played with its comforts (they change what it shows)
    bool operator==(const RecordedOptions&) const = default;
};

// Passes everything to another backend and writes down what the game read,
// a line at a time, flushed, so that a recording of a game that crashed is
// whole up to the crash.
class RecordingBackend : public Backend {
public:
    // `played`: the options the game is played with, for its header.
    RecordingBackend(Backend& inner, std::ostream& out, const std::string& version,
                     std::function<std::int64_t()> clockMs, const RecordedOptions& played = {});
    // The game ended: the recording is whole.
    void finish();
    // Why the recording could not be written (an errno value); 0 while it was.
    int writeError() const { return error_; }

    bool hasPointingDevice() const override { return inner_.hasPointingDevice(); }
    bool openSurface(std::string& error) override { return inner_.openSurface(error); }
    void closeSurface() override { inner_.closeSurface(); }
    void present(const Framebuffer& frame) override { inner_.present(frame); }
    void setPointerVisible(bool visible) override { inner_.setPointerVisible(visible); }
    PointerReading readPointer() override;
    void waitMs(int ms) override;
    int readKey() override;
    void dropTypedKeys() override;
    std::optional<int> takeTypedKey() override;
    bool takeRulesRequest() override;
    void askBeforeClosing(bool on) override { inner_.askBeforeClosing(on); }
    void wantKeys(bool on) override { inner_.wantKeys(on); }
    bool padPlays() const override { return inner_.padPlays(); }
    void keepPresses(bool on) override { inner_.keepPresses(on); }
    std::vector<PointerReading> takePresses() override;
    void waitMsOrPress(int ms) override;
    void pressTaken() override { inner_.pressTaken(); }
    void readingGiven(const PointerReading& r) override;

private:
    void check();
    // Runs a call of the window's, writing down a close the player asked
    // for there: in a reading, or in a wait.
    template <class Call>
    auto closeWrittenDown(bool inAWait, Call call);

    Backend& inner_;
    std::ostream& out_;
    std::function<std::int64_t()> clock_;
    int error_ = 0;
};

// The recording cannot be replayed: its first line, or a line past it.
struct BadRecording : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Gives the game the readings of a recording. Headless (no window given) it
// runs as fast as the game goes; with a window it shows the game there and
// gives each reading at its recorded time. When the game asks for more than
// the recording holds, `atEnd` is called (the game still on the stack), and
// the replay ends: ProgramExit 0 for a whole recording, ReplayRanOut for
// one that stopped short.
class ReplayBackend : public Backend {
public:
    struct Entry {
        char kind;  // 'p', 'k' or 'e'
        std::int64_t ms;
        PointerReading pointer;
        int key = 0;
    };
    // Reads the recording from `in` as the game asks for its readings (it
    // must outlive the replay). Throws BadRecording when the text is no
    // recording of this version, here, or, as the game reaches it, a line
    // is broken: no line of ours, too long, or a time that goes back or lies
    // past a week. Lines may end in LF or CR LF. `languages`: the codes of
    // the languages the game has, those a header may name.
    ReplayBackend(std::istream& in, const std::string& version, const std::vector<std::string>& languages,
                  Backend* window = nullptr);
    // What the header said the game was played with.
    const RecordedOptions& played() const { return played_; }
    void atEnd(std::function<void()> call) { atEnd_ = std::move(call); }

    bool hasPointingDevice() const override { return true; }
    bool openSurface(std::string& error) override;
    void closeSurface() override;
    void present(const Framebuffer& frame) override;
    void setPointerVisible(bool visible) override;
    PointerReading readPointer() override;
    void waitMs(int ms) override;
    int readKey() override;
    std::optional<int> takeTypedKey() override;
    bool takeRulesRequest() override;

private:
    [[noreturn]] void closeAsked();
    const Entry* peek();
    Entry take(char kind);
    void keepPace(std::int64_t ms);

    std::istream& in_;
    RecordedOptions played_;
    int lineNumber_ = 1;
    std::optional<Entry> ahead_;  // read, not yet taken
    bool allRead_ = false;  // the end line or the end of the file
    std::int64_t lastMs_ = 0;
    std::size_t taken_ = 0;
    Backend* window_;
    std::function<void()> atEnd_;
    std::optional<std::int64_t> started_;  // the window's clock when the first reading was due
};

struct ReplayRanOut : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace bytoman
