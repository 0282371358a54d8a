// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bindings.h"

#include <iterator>

namespace bytoman {

namespace {

using K = KeyName;
using P = PlayKey;
using B = PadButton;

// clang-format off
constexpr KeyBinding kKeys[] = {
    {K::Left, "ArrowLeft", P::Left},
    {K::Right, "ArrowRight", P::Right},
    {K::Up, "ArrowUp", P::Up},
    {K::Down, "ArrowDown", P::Down},
    {K::Tab, "", P::Next, P::Previous},
    {K::Space, " ", P::Press},
    {K::Enter, "Enter", P::Enter},
    {K::Escape, "Escape", P::Leave},
    {K::F2, "F2", P::SayScreen},
    {K::F3, "F3", P::SayPanel},
    {K::F4, "F4", P::SayAgain},
    {K::PageUp, "PageUp", P::PageUp},
    {K::PageDown, "PageDown", P::PageDown},
};
constexpr PadBinding kPad[] = {
    {B::Left, 14, P::Left},
    {B::Right, 15, P::Right},
    {B::Up, 12, P::Up},
    {B::Down, 13, P::Down},
    {B::A, 0, P::Press},
    {B::B, 1, P::Leave},
    {B::Start, 9, P::Enter},
    {B::Back, 8, P::SayScreen},
    {B::Y, 3, P::SayPanel},
    {B::X, 2, P::SayAgain},
    {B::LeftShoulder, 4, P::PageUp},
    {B::RightShoulder, 5, P::PageDown},
};
// clang-format on

}  // namespace

bool readsAloud(PlayKey key) { return key == P::SayScreen || key == P::SayPanel || key == P::SayAgain; }

std::span<const KeyBinding> keyBindings() { return kKeys; }
std::span<const PadBinding> padBindings() { return kPad; }

std::optional<PlayKey> playKeyOf(KeyName key, bool shift) {
    for (const KeyBinding& b : kKeys)
        if (b.key == key) return shift && b.withShift ? *b.withShift : b.play;
    return std::nullopt;
}

std::optional<PlayKey> playKeyOf(PadButton button) {
    for (const PadBinding& b : kPad)
        if (b.button == button) return b.play;
    return std::nullopt;
}

}  // namespace bytoman
