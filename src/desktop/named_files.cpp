// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/named_files.h"

#include <algorithm>
#include <cerrno>

#include "platform/file_system.h"
#include "platform/files.h"

namespace bytoman::desktop {

namespace {

// A recording begins with this, whatever its version.
constexpr std::string_view kRecordingStart = "bytoman-recording ";
constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

std::optional<std::string> saveFolderProblem(const std::string& folder) {
    const PathFound s = whatIsAt(folder);  // a link to a folder is the folder
    if (s.folder) return std::nullopt;
    return "'--save-dir' " + folder + ": " +
           (s.error    ? errorText(s.error)
            : s.exists ? std::string("not a folder")
                       : std::string("no such folder"));
}

std::optional<std::string> userSavesProblem(const std::string& folder) {
    if (fileSystem().makeFolder(folder)) return std::nullopt;
    return "'--user-saves' cannot make " + folder + ": " + errorText(errno);
}

std::optional<Problem> openRecording(const std::string& path, FileIn& in) {
    // A FIFO or a device would never end, or end the replay at its whim.
    const PathFound found = whatIsAt(path);
    FileRead why;
    if (found.error)
        why.problem = FileRead::Problem::Unreadable, why.error = found.error;
    else if (!found.exists)
        why.problem = FileRead::Problem::Missing;
    else if (!found.regular)
        why.problem = FileRead::Problem::NotRegular;
    else if (found.size > kLargestRecording)
        why.problem = FileRead::Problem::TooLarge;
    else if (!in.open(path, kLargestRecording))
        why.problem = FileRead::Problem::Unreadable, why.error = errno;
    if (why.ok()) return std::nullopt;
    return Problem{"cannot read " + path + ": " + problemText(why, kLargestRecording)};
}

FileIn::~FileIn() {
    if (file_ >= 0) fileSystem().close(file_);
}

bool FileIn::open(const std::string& path, std::uint64_t limit) {
    limit_ = limit;
    file_ = fileSystem().openToRead(path);
    return file_ >= 0;
}

// The next piece of the file; a failed read ends the stream as its end
// does (the replay says the recording stopped short).
FileIn::int_type FileIn::underflow() {
    constexpr std::size_t kPiece = 1 << 16;
    // A file that grows while it is read ends where it was allowed to.
    const std::size_t want = std::size_t(std::min<std::uint64_t>(kPiece, limit_ - read_));
    if (file_ < 0 || want == 0 || !fileSystem().readAt(file_, read_, want, piece_) || piece_.empty())
        return traits_type::eof();
    read_ += piece_.size();
    setg(piece_.data(), piece_.data(), piece_.data() + piece_.size());
    return traits_type::to_int_type(piece_[0]);
}

std::optional<std::string> recordOverProblem(const std::string& path) {
    const FileRead read = readFile(path, kLargestRecording);
    if (read.problem == FileRead::Problem::Missing || read.bytes.starts_with(kRecordingStart)) return std::nullopt;
    return path + " is there and is no recording: a recording does not replace it";
}

std::string recordingPartFor(const std::string& record, const std::function<bool(const std::string&)>& taken) {
    constexpr int kMostParts = 99;
    std::string part = record + ".part";
    for (int n = 2; n <= kMostParts && taken(part); ++n) part = record + "." + std::to_string(n) + ".part";
    return part;
}

FileOut::~FileOut() { close(); }

bool FileOut::open(const std::string& path) {
    close();
    FileSystem& fs = fileSystem();
    error_ = 0;
    written_ = 0;
    file_ = fs.createNew(path);
    return file_ >= 0;
}

int FileOut::close() {
    if (file_ < 0) return error_;
    FileSystem& fs = fileSystem();
    if (flushBuffer() && !fs.sync(file_)) error_ = errno;
    if (!fs.close(file_) && !error_) error_ = errno;
    file_ = -1;
    return error_;
}

bool FileOut::flushBuffer() {
    if (error_) return false;
    if (buffer_.empty()) return true;
    if (!fileSystem().writeAt(file_, written_, buffer_)) {
        error_ = errno ? errno : EIO;
        return false;
    }
    written_ += buffer_.size();
    buffer_.clear();
    return true;
}

FileOut::int_type FileOut::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return sync() == 0 ? 0 : traits_type::eof();
    const char one = traits_type::to_char_type(c);
    return xsputn(&one, 1) == 1 ? c : traits_type::eof();
}

std::streamsize FileOut::xsputn(const char* s, std::streamsize n) {
    if (file_ < 0 || error_) {
        errno = file_ < 0 ? EBADF : error_;
        return 0;
    }
    buffer_.append(s, std::size_t(n));
    if (buffer_.size() >= kBufferSize && !flushBuffer()) {
        errno = error_;
        return 0;
    }
    return n;
}

// A line the recorder flushes reaches the file: a crash keeps it.
int FileOut::sync() {
    if (file_ < 0) return -1;
    if (flushBuffer()) return 0;
    errno = error_;
    return -1;
}

}  // namespace bytoman::desktop
