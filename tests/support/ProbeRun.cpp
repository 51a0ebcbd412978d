#include "tests/support/ProbeRun.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>

namespace {

std::vector<std::string> Lines(const QByteArray& text, const QByteArray& start = {})
{
    std::vector<std::string> lines;
    for (const QByteArray& line : text.split('\n')) {
        if (!line.isEmpty() && line.startsWith(start))
            lines.push_back(line.toStdString());
    }
    return lines;
}

}  // namespace

ProbeRun ProbeRun::Start(const QStringList& actions, const std::string& libraryPath, const std::string& bench,
                         const std::string& log, const std::string& workingDirectory,
                         const std::function<void(qint64 processId)>& whileRunning, const QStringList& environmentAdded)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), QString::fromStdString(libraryPath));
    environment.insert(QStringLiteral("GPIBSIM_BENCH"), QString::fromStdString(bench));
    environment.insert(QStringLiteral("GPIBSIM_LOG"), QString::fromStdString(log));
    for (const QString& setting : environmentAdded)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));

    QProcess probe;
    probe.setProcessEnvironment(environment);
    if (!workingDirectory.empty())
        probe.setWorkingDirectory(QString::fromStdString(workingDirectory));
    probe.start(QStringLiteral(VOSTREL_BINARY_DIR "/tests/vostrel_probe"), actions);
    ProbeRun run;
    // What the probe printed before it was running, when it was waited for.
    QByteArray earlier;
    if (whileRunning) {
        while (!earlier.contains("running\n") && probe.waitForReadyRead(120000))
            earlier += probe.readAllStandardOutput();
        if (earlier.contains("running\n"))
            whileRunning(probe.processId());
    }
    if (!probe.waitForFinished(120000)) {
        probe.kill();
        probe.waitForFinished();
        return run;
    }
    run.exitedNormally = probe.exitStatus() == QProcess::NormalExit;
    run.exitStatus = probe.exitCode();
    run.output = Lines(earlier + probe.readAllStandardOutput());
    // Passed on as well, so that a sanitizer's report stands in the test's log.
    const QByteArray errors = probe.readAllStandardError();
    std::fwrite(errors.constData(), 1, static_cast<std::size_t>(errors.size()), stderr);
    run.errors = Lines(errors, "vostrel: ");
    return run;
}

std::string SimulatorLibraryDir()
{
    return VOSTREL_BINARY_DIR "/simulator/lib";
}

std::string SimulatorVariantDir(const std::string& variant)
{
    return VOSTREL_BINARY_DIR "/simulator/" + variant;
}
