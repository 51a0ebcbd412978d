#pragma once

#include <optional>
#include <string>

#include "Bench.h"
#include "FileStamp.h"

namespace gpibsim {

// Keeps the bench in step with GPIBSIM_BENCH and the file it names, so that a user
// can edit the bench while the program runs and tests can switch benches in one
// process. Unset or empty, the variable selects the built-in default bench.
class BenchWatcher {
public:
    // Reads the bench again when the variable or the file differs from the last
    // look. A file that cannot be used is reported once on standard error and leaves
    // no working board. Returns whether the bench was replaced.
    bool Refresh();

    // The bench in force; null while the bench file is unusable.
    const Bench* Current() const;

private:
    // One version of the bench: the variable's value and, for a file, which file it
    // is and when it last changed.
    struct Version {
        std::string variable;
        FileStamp file;

        bool operator==(const Version&) const = default;
    };

    static Version Observe();
    void Load(const std::string& path);

    std::optional<Version> version_;
    std::optional<Bench> bench_;
};

}  // namespace gpibsim
