// store::sql::execute: the statement text through lexer, parser, binder and
// the executor of its kind.
#include "store/sql/executor.h"

#include <type_traits>

#include "store/sql/binder/binder.h"
#include "store/sql/executor/modify_executor.h"
#include "store/sql/executor/select_executor.h"
#include "store/sql/executor/table_view.h"
#include "store/sql/parser/parser.h"

namespace store::sql {

// Parses and binds the text, then dispatches on the kind of bound statement. A SELECT that
// TableView::of accepts is returned as a view named by its outputs, with no rows made. Any other
// SELECT is run into rows. INSERT, UPDATE, DELETE and CREATE statements run against the catalog
// and return nullptr, so a ResultSet comes back only for SELECT.
std::unique_ptr<ResultSet> execute(Catalog& catalog, const QString& statementText) {
  ast::Statement statement = parseStatement(statementText);
  BoundStatement bound = bindStatement(catalog, statement);
  return std::visit(
      [&catalog](auto& statementOfKind) -> std::unique_ptr<ResultSet> {
        if constexpr (std::is_same_v<std::decay_t<decltype(statementOfKind)>, BoundSelect>) {
          if (std::unique_ptr<TableView> view = TableView::of(statementOfKind)) {
            std::vector<std::string> names;
            for (const BoundOutput& output : statementOfKind.outputs) names.push_back(output.name);
            return std::make_unique<ResultSet>(std::move(view), std::move(names));
          }
          SelectResult result = runSelect(statementOfKind);
          return std::make_unique<ResultSet>(std::move(result.rows), std::move(result.names));
        } else {
          run(catalog, statementOfKind);
          return nullptr;
        }
      },
      bound);
}

}  // namespace store::sql
