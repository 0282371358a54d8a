// SPDX-License-Identifier: GPL-3.0-or-later
// Typed keys waiting to be read, like the DOS keyboard buffer: it holds 15,
// and keys typed while it is full are lost.
#pragma once

#include <deque>
#include <optional>

namespace bytoman {

class KeyBuffer {
public:
    static constexpr std::size_t kCapacity = 15;

    void push(int code) {
        if (keys_.size() < kCapacity) keys_.push_back(code);
    }
    std::optional<int> pop() {
        if (keys_.empty()) return std::nullopt;
        const int code = keys_.front();
        keys_.pop_front();
        return code;
    }
    bool empty() const { return keys_.empty(); }

private:
    std::deque<int> keys_;
};

}  // namespace bytoman
