// The benchmarks' generated program folder and timing.
#include "bench_run.h"

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

#include "app/freed_memory.h"
#include "app/settings.h"
#include "ledger_generator.h"

namespace bench {

// A --rows N argument replaces the default, and text that is not a number gives 0. VARNELA_HOME is
// set to the temporary folder before app::dataFolder() is used, so the data folder lies inside it.
GeneratedHome::GeneratedHome(const QStringList& arguments, int64_t defaultRows) : rows_(defaultRows) {
  app::keepFreedMemory();  // as the program does
  if (const qsizetype at = arguments.indexOf("--rows"); at >= 0 && at + 1 < arguments.size())
    rows_ = arguments.at(at + 1).toLongLong();
  qputenv("VARNELA_HOME", home_.path().toUtf8());
  QDir().mkpath(app::dataFolder());
  generateLedger(app::dataFolder(), rows_);
}

GeneratedHome::~GeneratedHome() { qunsetenv("VARNELA_HOME"); }

// Times each call on its own, in milliseconds, and returns the middle of the sorted times. For an
// even count it takes the upper middle, so 4 runs give index 2. runs must be at least 1.
double medianMs(const std::function<void()>& run, int runs) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    run();
    times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace bench
