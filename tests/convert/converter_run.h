/*
 * Runs the converter through QProcess with text arguments. It inherits the test's environment but
 * forces LANG=C.UTF-8 and removes LC_ALL and LC_MESSAGES before applying each NAME=value entry. A
 * timeout or a crash leaves exitCode at -1 and both texts empty.
 */
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the real quorvin-convert program and keeps what it said.
namespace quorvin::convert::test {

struct ConverterRun {
  int exitCode = -1;
  QString out;  // standard output
  QString err;  // standard error
};

inline ConverterRun RunConverter(const QStringList& arguments,
                                 const QStringList& environment = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  env.remove(QStringLiteral("LC_ALL"));
  env.remove(QStringLiteral("LC_MESSAGES"));
  for (const QString& setting : environment) {
    // The name ends at the first '=', so a value may contain more of them.
    env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
  }
  process.setProcessEnvironment(env);
  process.start(QStringLiteral(QUORVIN_CONVERT_PATH), arguments);
  ConverterRun run;
  // Waits five minutes at most.
  if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) {
    return run;
  }
  run.exitCode = process.exitCode();
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

}  // namespace quorvin::convert::test
