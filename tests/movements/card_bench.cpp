// Times the stock card rebuild on a generated ledger: the card with the most
// movements whose running stock fits the card's columns, warm (the ledger's
// image already cached).
// Usage: movements_card_bench [--rows N]   (1,000,000 by default)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "app/settings.h"
#include "bench_run.h"
#include "movements/stock_card.h"
#include "store/query.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const bench::GeneratedHome home(application.arguments(), 1000000);
  const int64_t rows = home.rows();
  store::Database database(app::dataFolder());

  store::Query busiest(database);
  busiest.add("SELECT GESTIUNE,PRODUS,COUNT(*) AS N FROM \"" + app::dataFolder() + "/Gestiuni.dbf\"");
  busiest.add("GROUP BY GESTIUNE,PRODUS ORDER BY N DESC");
  busiest.open();
  movements::StockCard card(database);
  QString unit, product;
  for (busiest.rows().first(); !busiest.rows().eof() && product.isEmpty(); busiest.rows().next()) {
    try {
      card.open();  // also clears the re-entry guard a failed rebuild leaves set
      card.selectCard(busiest.rows().asText("GESTIUNE"), busiest.rows().asText("PRODUS"));
      unit = busiest.rows().asText("GESTIUNE");
      product = busiest.rows().asText("PRODUS");
    } catch (const std::exception&) {
      // A running stock beyond 99999.99 does not fit the card; try the next card.
    }
  }
  constexpr int kRuns = 20;
  QElapsedTimer timer;
  timer.start();
  // Alternating with an empty card makes every selection reopen the card's ledger rows, as typing does.
  for (int run = 0; run < kRuns; ++run) {
    card.selectCard(unit, QString());
    card.selectCard(unit, product);
  }
  const double perSelection = static_cast<double>(timer.nsecsElapsed()) / 1e6 / (2 * kRuns);
  timer.restart();
  for (int run = 0; run < kRuns; ++run) card.rebuild();
  const double perRebuild = static_cast<double>(timer.nsecsElapsed()) / 1e6 / kRuns;
  std::printf(
      "%lld ledger rows; card of %s in %s: %zu rows; %.2f ms per selection (ledger rows reopened and card "
      "rebuilt), of which %.2f ms the card rebuild (warm)\n",
      static_cast<long long>(rows), qPrintable(product), qPrintable(unit), card.rows().size(), perSelection,
      perRebuild);
  card.close();
  return 0;
}
