/*
 * Turns a message box or program end that a test did not expect into a loud failure.
 * FailOnUnexpectedEnd installs two hooks, and both lead to Fail, which names the running test and
 * aborts.
 */
#include "support/UnexpectedEnd.h"

#include "platform/Application.h"
#include "platform/MessageDialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string RunningTest()
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // GoogleTest has no current test during suite set-up, for example.
    if (!test)
        return "outside any test";
    return std::string(test->test_suite_name()) + "." + test->name();
}

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "[  FAILED  ] %s: %s\n", RunningTest().c_str(), what.c_str());
    // abort need not flush open streams, so buffered output is written out first.
    std::fflush(nullptr);
    std::abort();
}

}  // namespace

void FailOnUnexpectedEnd()
{
    SetMessageBoxPresenter([](TMessageBoxKind kind, const std::string& caption, const std::string& text) {
        Fail(std::string("unexpected ") + (kind == TMessageBoxKind::Error ? "error" : "notice") + " box \"" + caption +
             ": " + text + "\"");
    });
    Application::SetProgramEndHook([] { Fail("unexpected EndProgram"); });
}
