// The start-up benchmark: starts the real program on a generated program
// folder and reports the start-up sequence's time (from the splash's tick to
// the main window shown, every index rebuilt) and the program's peak
// resident memory, each next to its goal.
//
// Usage: startup_bench [--rows N] [--home FOLDER] [--runs K] [--binary PATH]
//   --rows   ledger rows to generate (1,000,000 by default)
//   --home   a program folder kept between runs: generated when its Data
//            folder has no ledger yet (a temporary one by default)
//   --runs   starts measured; the median is reported (3 by default)
// The program runs on the offscreen platform with VARNELA_MEASURE_STARTUP=1,
// which makes it print the sequence's time and end.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ledger_generator.h"

namespace {

struct Start {
  double sequenceMs = 0;
  double idleMs = 0;
  double peakMb = 0;
};

QString argument(const QStringList& arguments, const QString& name, const QString& fallback) {
  const qsizetype at = arguments.indexOf(name);
  return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : fallback;
}

// One start of the program; throws with its output when it fails.
Start startProgram(const QString& binary, const QString& home, const QString& scratch) {
  const QString errorPath = scratch + "/stderr.txt";
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    setenv("VARNELA_HOME", qPrintable(home), 1);
    setenv("VARNELA_MEASURE_STARTUP", "1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", qPrintable(scratch), 1);
    setenv("TMPDIR", qPrintable(scratch), 1);
    if (!freopen(qPrintable(errorPath), "w", stderr)) _exit(126);
    execl(qPrintable(binary), qPrintable(binary), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  QFile errors(errorPath);
  errors.open(QIODevice::ReadOnly);
  const QString output = QString::fromLocal8Bit(errors.readAll());
  static const QRegularExpression figures("start-up sequence ([0-9.]+) ms to the main window, ([0-9.]+) ms to idle");
  const QRegularExpressionMatch match = figures.match(output);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !match.hasMatch())
    throw std::runtime_error("the program did not report its start-up (status " + std::to_string(status) + "):\n" +
                             output.toStdString());
  return {match.captured(1).toDouble(), match.captured(2).toDouble(), usage.ru_maxrss / 1024.0};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int run(const QStringList& arguments) {
  const int64_t rows = argument(arguments, "--rows", "1000000").toLongLong();
  const int runs = std::max(1, argument(arguments, "--runs", "3").toInt());
  const QString binary = argument(arguments, "--binary", VARNELA_BINARY);
  QTemporaryDir scratch(QDir::tempPath() + "/varnela-startup-XXXXXX");
  const QString home = argument(arguments, "--home", scratch.path() + "/home");
  const QString data = home + "/Data";
  if (!QFile::exists(data + "/Gestiuni.dbf")) {
    QDir().mkpath(data);
    const bench::LedgerSize size = bench::generateLedger(data, rows);
    std::printf("generated %lld ledger rows in %s\n", static_cast<long long>(size.ledgerRows), qPrintable(data));
  }
  qint64 tableBytes = 0;
  for (const QFileInfo& file : QDir(data).entryInfoList({"*.dbf", "*.DBF"}, QDir::Files)) tableBytes += file.size();

  std::vector<double> sequence, idle, peak;
  startProgram(binary, home, scratch.path());  // the first start creates the settings; files now in the page cache
  for (int i = 0; i < runs; ++i) {
    const Start start = startProgram(binary, home, scratch.path());
    sequence.push_back(start.sequenceMs);
    idle.push_back(start.idleMs);
    peak.push_back(start.peakMb);
  }
  const double tablesMb = tableBytes / 1048576.0;
  const double sequenceGoal = rows >= 1000000 ? 1000 : 100;
  std::printf("startup_sequence ours=%.1fms goal<%.0fms (to idle %.1fms)\n", median(sequence), sequenceGoal,
              median(idle));
  // The memory goal is set for a large folder; a small one is bounded by
  // what the toolkit itself takes (about 36 MB with no table at all).
  if (rows >= 1000000)
    std::printf("startup_peak_memory ours=%.1fMB goal<%.1fMB (tables %.1fMB)\n", median(peak), tablesMb / 2, tablesMb);
  else std::printf("startup_peak_memory ours=%.1fMB (tables %.1fMB)\n", median(peak), tablesMb);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  try {
    return run(application.arguments());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return 1;
  }
}
