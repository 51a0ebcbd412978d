#include "tests/support/ProbeRun.h"

#include <QProcess>
#include <QProcessEnvironment>

ProbeRun ProbeRun::Start(const QStringList& actions, const std::string& libraryPath, const std::string& bench,
                         const std::string& log, const std::string& workingDirectory)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"), QString::fromStdString(libraryPath));
    environment.insert(QStringLiteral("GPIBSIM_BENCH"), QString::fromStdString(bench));
    environment.insert(QStringLiteral("GPIBSIM_LOG"), QString::fromStdString(log));

    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!workingDirectory.empty())
        probe.setWorkingDirectory(QString::fromStdString(workingDirectory));
    probe.start(QStringLiteral(VOSTREL_BINARY_DIR "/tests/vostrel_probe"), actions);
    ProbeRun run;
    if (!probe.waitForFinished(120000)) {
        probe.kill();
        probe.waitForFinished();
        return run;
    }
    run.exitedNormally = probe.exitStatus() == QProcess::NormalExit;
    run.exitStatus = probe.exitCode();
    for (const QByteArray& line : probe.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            run.output.push_back(line.toStdString());
    }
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
