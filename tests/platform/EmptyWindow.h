#pragma once

#include "platform/FormDefinition.h"

// A small window without controls, for the contract tests of forms and boxes.
inline constexpr TFormDefinition EmptyWindow{
    .name = "EmptyWindow",
    .caption = "Empty",
    .left = 40,
    .top = 40,
    .clientWidth = 120,
    .clientHeight = 80,
    .font = {.family = "MS Sans Serif", .points = 8},
};
