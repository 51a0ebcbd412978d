#pragma once

#include <optional>
#include <string>

// Environment variables as the C runtime keeps them, which is where getenv,
// and so the simulated driver, reads them. On Windows an empty value removes
// the variable there; the simulator takes an unset variable as an empty one.
void SetEnvironment(const std::string& name, const std::string& value);
void UnsetEnvironment(const std::string& name);

// Sets an environment variable for as long as the object lives, then puts back
// what was there, so tests that point the simulator elsewhere leave no trace.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& value) const { SetEnvironment(name_, value); }
    void Unset() const { UnsetEnvironment(name_); }

private:
    std::string name_;
    std::optional<std::string> previous_;
};
