// SPDX-License-Identifier: GPL-3.0-or-later
// Watches the drawing for texts that do not fit where they are drawn: ink
// past the screen's edge, a line within the box of a text's ink (its frame,
// a button's outline or a rule touched or crossed, whichever came first),
// or a text drawn over another that is still on the screen.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace bytoman::testkit {

class TextFitWatch {
public:
    TextFitWatch();
    ~TextFitWatch();
    TextFitWatch(const TextFitWatch&) = delete;
    TextFitWatch& operator=(const TextFitWatch&) = delete;

    // Each fault once, in UTF-8: what did not fit and why.
    const std::vector<std::string>& faults() const { return faults_; }
    // Every text drawn, as CP866 bytes.
    const std::set<std::string>& drawn() const { return drawn_; }

private:
    struct Ink {
        std::string text;
        int x1, y1, x2, y2;
        bool operator==(const Ink&) const = default;
    };
    void seen(const Drawing& d);
    void text(const Drawing& d);
    void fault(const std::string& what);

    std::vector<bool> line_ = std::vector<bool>(std::size_t(kScreenWidth) * kScreenHeight);
    std::vector<Ink> live_;
    std::vector<std::string> faults_;
    std::set<std::string> drawn_;
};

}  // namespace bytoman::testkit
