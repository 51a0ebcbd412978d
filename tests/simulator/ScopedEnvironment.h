#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace gpibsim::testing {

// Sets an environment variable for as long as the object lives, then puts back what
// was there, so tests that point the simulator elsewhere leave no trace.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name))
    {
        if (const char* old = std::getenv(name_.c_str())) {
            previous_ = old;
        }
        Set(value);
    }
    ~ScopedEnvironment()
    {
        if (previous_) {
            Set(*previous_);
        } else {
            Unset();
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

#ifdef _WIN32
    // The C runtime's own copy of the environment, which getenv reads. An empty
    // value removes the variable there, which the simulator takes as unset too.
    void Set(const std::string& value) const
    {
        ::_putenv_s(name_.c_str(), value.c_str());
    }
    void Unset() const
    {
        ::_putenv_s(name_.c_str(), "");
    }
#else
    void Set(const std::string& value) const
    {
        ::setenv(name_.c_str(), value.c_str(), 1);
    }
    void Unset() const
    {
        ::unsetenv(name_.c_str());
    }
#endif

private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace gpibsim::testing
