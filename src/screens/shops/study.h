// The study screen: courses that complete what the software shop sold.
#pragma once

#include <span>
#include <string_view>

#include "game/player_state.h"

namespace bytoman {

struct Course {
    std::string_view current;
    std::string_view offer;
    std::string_view price;
    std::string_view next;  // set outright, not added
    int charged;
};

std::span<const Course> operatingSystemCourses();
std::span<const Course> languageCourses();

void runStudy(PlayerState& state);

}  // namespace bytoman
