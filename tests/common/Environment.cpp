/*
 * Sets and removes variables through the C runtime's own call on each platform; the scoped class
 * remembers the old value when built and restores or removes it when destroyed.
 */
#include "common/Environment.h"

#include <cstdlib>
#include <utility>

void SetEnvironment(const std::string& name, const std::string& value)
{
#ifdef _WIN32
    ::_putenv_s(name.c_str(), value.c_str());
#else
    ::setenv(name.c_str(), value.c_str(), 1);
#endif
}

void UnsetEnvironment(const std::string& name)
{
#ifdef _WIN32
    ::_putenv_s(name.c_str(), "");
#else
    ::unsetenv(name.c_str());
#endif
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name))
{
    // Copied before Set, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name_.c_str())) {
        previous_ = old;
    }
    Set(value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    if (previous_) {
        Set(*previous_);
    } else {
        Unset();
    }
}
