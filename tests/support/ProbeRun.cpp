/*
 * Prepares the environment for a probe run and sorts what the probe printed into the fields of
 * ProbeRun, for the code that starts the process.
 */
#include "support/ProbeRun.h"

#include "ProbeRunOutput.h"

#include "bridges/common/UserNotice.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

// The lines of `text` that begin with `start`, empty lines left out; a line
// may end in CR LF.
std::vector<std::string> Lines(const std::string& text, std::string_view start = {})
{
    std::vector<std::string> lines;
    for (std::size_t begin = 0; begin < text.size();) {
        // Without a further line break the end is the text's size, so an unfinished last line
        // counts too and the loop then stops. "a\r\n\nb" gives "a" and "b".
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        std::string line = text.substr(begin, end - begin);
        if (line.ends_with('\r'))
            line.pop_back();
        if (!line.empty() && line.starts_with(start))
            lines.push_back(line);
        begin = end + 1;
    }
    return lines;
}

}  // namespace

ProbeRun::Settings ProbeSettings(const std::string& libraryPath, const std::string& bench, const std::string& log,
                                 const ProbeRun::Settings& added)
{
#ifdef _WIN32
    // The library search path is the probe's own folder (ProbeRunWindows.cpp).
    static_cast<void>(libraryPath);
    ProbeRun::Settings settings{{"GPIBSIM_BENCH", bench}, {"GPIBSIM_LOG", log}};
#else
    ProbeRun::Settings settings{{"QT_QPA_PLATFORM", "offscreen"},
                                {"LD_LIBRARY_PATH", libraryPath},
                                {"GPIBSIM_BENCH", bench},
                                {"GPIBSIM_LOG", log}};
#endif
    // A setting in `added` replaces the one of the same name, so that no name appears twice;
    // others go to the end.
    for (const auto& [name, value] : added) {
        const auto same = std::find_if(settings.begin(), settings.end(),
                                       [&name](const auto& setting) { return setting.first == name; });
        if (same != settings.end())
            same->second = value;
        else
            settings.emplace_back(name, value);
    }
    return settings;
}

// Matches whole lines, not parts of them. An empty `wanted` is never found, as Lines drops empty
// lines.
bool HoldsLine(const std::string& text, const std::string& wanted)
{
    const std::vector<std::string> lines = Lines(text);
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

void TakeOutput(ProbeRun& run, const std::string& outputText, const std::string& errorText)
{
    run.output = Lines(outputText);
    run.outputText = outputText;
    run.errorLines = Lines(errorText);
    // Passes the probe's standard error on to the test's own, so the full text shows in the test's
    // output.
    std::fwrite(errorText.data(), 1, errorText.size(), stderr);
    // The prefix stays on the lines kept, so expected texts must include it.
    run.errors = Lines(errorText, "vostrel: ");
    run.driverErrors = Lines(errorText, bridge::kUserLinePrefix);
}

std::string SimulatorLibraryDir()
{
    return VOSTREL_BINARY_DIR "/simulator/lib";
}

// `variant` is a path below the simulator's build folder, so "lib" would give the same folder as
// SimulatorLibraryDir.
std::string SimulatorVariantDir(const std::string& variant)
{
    return VOSTREL_BINARY_DIR "/simulator/" + variant;
}
