#pragma once

#include <gtest/gtest.h>

#include <string>

// Names each case of a parameterised test after its `name` field, so that a
// failure names its input.
struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& tested) const
    {
        return tested.param.name;
    }
};

// Names each case of a test parameterised by a text after the text itself.
struct TextAsCaseName {
    std::string operator()(const testing::TestParamInfo<std::string>& tested) const { return tested.param; }
};
