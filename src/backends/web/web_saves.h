// SPDX-License-Identifier: GPL-3.0-or-later
// Saved games in the browser: the page keeps its files in memory and copies
// them to the browser's lasting storage (IndexedDB) when asked. This file
// system is the host's with that copy made whenever a save completes, so a
// save is reported done only once it would survive a reload; and only the
// kept folder takes files, so a path that leads out of it ("/ROOT.SAV",
// "../UP.SAV") is no save rather than a file gone at the next reload. As
// on DOS, a name typed in any case finds the saved game of that name.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/file_system.h"

namespace bytoman {

class WebSaves : public FileSystem {
public:
    // `kept`: the folder that lasts, as an absolute path without a final '/'.
    WebSaves(FileSystem& inner, std::string kept) : inner_(inner), kept_(std::move(kept)) {}

    // Takes in what other tabs saved first.
    Status status(const std::string& path) override;
    std::optional<std::string> readLink(const std::string& path) override { return inner_.readLink(path); }
    Handle createNew(const std::string& path) override;
    Handle openToWrite(const std::string& path) override;
    Handle openToRead(const std::string& path) override;
    bool writeAt(Handle file, std::uint64_t offset, std::string_view bytes) override;
    bool read(Handle file, std::size_t limit, std::string& bytes, bool& more) override {
        return inner_.read(file, limit, bytes, more);
    }
    bool readAt(Handle file, std::uint64_t offset, std::size_t limit, std::string& bytes) override {
        return inner_.readAt(file, offset, limit, bytes);
    }
    bool cutTo(Handle file, std::uint64_t size) override;
    bool setMode(Handle file, unsigned mode) override { return inner_.setMode(file, mode); }
    bool setOwner(Handle file, unsigned owner, unsigned group) override { return inner_.setOwner(file, owner, group); }
    // The browser's fsync copies the whole folder to IndexedDB, out of turn
    // with the other tabs: a save's temporary file reached them, and saves
    // they made since could be dropped. A file is kept by keep() alone.
    bool sync(Handle) override { return true; }
    bool close(Handle file) override;
    // The last step of a save: the new file takes the old one's name.
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override { return inner_.remove(path); }
    std::vector<std::string> namesIn(const std::string& folder) override { return inner_.namesIn(folder); }
    bool syncFolder(const std::string&) override { return true; }

private:
    bool isKept(const std::string& path) const;
    std::string asThere(const std::string& path);
    bool refused(const std::string& path) const;
    // Copies the file to lasting storage; true once the browser has kept it.
    bool keep(const std::string& path);

    FileSystem& inner_;
    std::string kept_;
    // Files opened to be written in place, and whether they were written to.
    struct InPlace {
        std::string path;
        bool written = false;
    };
    std::map<Handle, InPlace> inPlace_;
};

}  // namespace bytoman
