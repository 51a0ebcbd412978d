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
            ::setenv(name_.c_str(), previous_->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& value) const { ::setenv(name_.c_str(), value.c_str(), 1); }

private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace gpibsim::testing
