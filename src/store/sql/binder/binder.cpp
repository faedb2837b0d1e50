// The binder: name resolution, typing, literal conversion and constant
// folding over the parsed tree.
#include "store/sql/binder/binder.h"

#include <QByteArray>

#include "store/codepage.h"
#include "store/date.h"
#include "store/decimal.h"
#include "store/error.h"

namespace store::sql {

namespace {

using ast::BinaryOp;
using ast::ExprKind;
using Kind = BoundExpr::Kind;

// Throws a StoreError whose message is the text followed by describePosition(pos); being noreturn
// lets callers end a branch with it, as bindExpr does after its switch, with no return after it.
[[noreturn]] void failAt(const std::string& message, SourcePos pos) {
  throw StoreError(message + describePosition(pos));
}

// GCC 12 warns -Wrestrict, falsely, on std::string concatenation once it is
// inlined here (GCC bug 105329): silenced for this function only. Clang has
// no such warning (nor the group), so the pragma is GCC's alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// Wraps a name in double quotes for error messages; for example a column named Amt is shown as
// "Amt" inside the message.
std::string quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The six ordering and equality operators; bindBinary uses this to choose literal conversion and
// the Bool result type, and fold uses it to route to compare().
bool isComparison(BinaryOp op) {
  return op == BinaryOp::Equal || op == BinaryOp::NotEqual || op == BinaryOp::Less || op == BinaryOp::LessEqual ||
         op == BinaryOp::Greater || op == BinaryOp::GreaterEqual;
}

bool isLogical(BinaryOp op) { return op == BinaryOp::And || op == BinaryOp::Or; }

// Null counts as a condition so that NULL, or a comparison with NULL, can stand in WHERE, NOT, AND
// and OR; three-valued folding then decides its value.
bool isCondition(ValueType type) { return type == ValueType::Bool || type == ValueType::Null; }

// Builds a leaf Constant node with no operands, carrying its position so later errors can point at
// the literal.
BoundExprPtr makeConstant(Value value, ValueType type, SourcePos pos) {
  auto node = std::make_unique<BoundExpr>();
  node->kind = Kind::Constant;
  node->type = type;
  node->pos = pos;
  node->constant = std::move(value);
  return node;
}

// Three-valued AND / OR of two constant conditions.
Value logical(BinaryOp op, const Value& a, const Value& b) {
  // For OR a true operand settles the result alone, for AND a false one does. Traced: AND(false,
  // NULL) gives false; OR(false, NULL) finds no true, sees a NULL and gives NULL; AND(true, true)
  // finds no false and no NULL and gives true.
  bool decisive = op == BinaryOp::Or;  // the operand value that decides alone
  if ((!a.isNull() && a.asBool() == decisive) || (!b.isNull() && b.asBool() == decisive))
    return Value::boolean(decisive);
  if (a.isNull() || b.isNull()) return Value::null();
  return Value::boolean(!decisive);
}

// Evaluates a node whose operands are all constants, in place.
void fold(BoundExpr& node) {
  // Computes the folded value by node kind; the node's type, already set by the binder, is kept as
  // it is.
  Value result;
  const Value& a = node.left->constant;
  switch (node.kind) {
    case Kind::Unary:
      if (node.unaryOp == ast::UnaryOp::Negate) result = negate(a, node.pos);
      else if (!a.isNull()) result = Value::boolean(!a.asBool());
      break;
    // True when the null test agrees with negated: NULL IS NULL gives true != false, so true; NULL
    // IS NOT NULL gives true != true, so false.
    case Kind::IsNull: result = Value::boolean(a.isSqlNull() != node.negated); break;
    case Kind::Cast: result = castToFloat(a); break;
    case Kind::Binary: {
      const Value& b = node.right->constant;
      if (isLogical(node.binaryOp)) result = logical(node.binaryOp, a, b);
      else if (isComparison(node.binaryOp)) result = compare(node.binaryOp, a, b);
      else result = arithmetic(node.binaryOp, a, b, node.pos);
      break;
    }
    // Kinds that cannot be folded leave the node untouched.
    default: return;
  }
  // The node turns into a Constant in place, and its operands are released because the value now
  // stands for them.
  node.kind = Kind::Constant;
  node.constant = std::move(result);
  node.left.reset();
  node.right.reset();
}

// Flattens a tree of ANDs into a list of conjuncts in left-to-right order, so a AND (b AND c)
// gives [a, b, c]; an OR or any other node is kept whole. It takes ownership of expr and drops the
// emptied AND nodes.
void splitConjuncts(BoundExprPtr expr, std::vector<BoundExprPtr>& out) {
  if (expr->kind == Kind::Binary && expr->binaryOp == BinaryOp::And) {
    splitConjuncts(std::move(expr->left), out);
    splitConjuncts(std::move(expr->right), out);
    return;
  }
  out.push_back(std::move(expr));
}

// Turns one parsed statement into its bound form, resolving names against tables obtained from the
// catalog; bindStatement makes a new one for each call.
class Binder {
 public:
  explicit Binder(Catalog& catalog) : catalog_(catalog) {}

  // std::visit picks the bindOne overload that matches the statement's alternative.
  BoundStatement bind(const ast::Statement& statement) {
    return std::visit([this](const auto& s) -> BoundStatement { return bindOne(s); }, statement);
  }

 private:
  // What names and aggregates an expression may use.
  struct Scope {
    // The tables whose columns may be named, in the order that column nodes index them.
    const std::vector<BoundTable>* tables = nullptr;
    // Receives each aggregate as it is bound, so the expression node only keeps its index.
    BoundSelect* aggregates = nullptr;  // where aggregates go; null where none are allowed
  };

  // The bound table keeps the address of the image that the catalog returns, so the catalog's
  // image must still be there when the bound statement is used.
  BoundTable openTable(const ast::TableRef& ref) {
    BoundTable table;
    table.path = ref.path;
    table.alias = ref.alias;
    table.image = &catalog_.image(ref.path);
    return table;
  }

  // --- statements -----------------------------------------------------------

  BoundStatement bindOne(const ast::Select& select) { return bindSelect(select); }

  // Steps run in a fixed order: every table (FROM, then the joins) is opened before any condition,
  // so an ON clause may name any joined table; GROUP BY keys are bound before the items; outputs
  // exist before ORDER BY looks names up in them.
  BoundSelect bindSelect(const ast::Select& select) {
    BoundSelect bound;
    bound.tables.push_back(openTable(select.from));
    for (const ast::Join& join : select.joins) bound.tables.push_back(openTable(join.table));
    Scope plain{&bound.tables, nullptr};
    // ON conditions and WHERE are split into one shared conjunct list, and no join remembers its
    // own condition. Neither may use aggregates.
    for (const ast::Join& join : select.joins) addConditions(*join.on, plain, bound.conditions);
    if (select.where) addConditions(*select.where, plain, bound.conditions);

    for (const ast::ExprPtr& key : select.groupBy) {
      BoundExprPtr column = bindExpr(*key, plain);
      // A GROUP BY key has to bind to a plain column; an expression or a literal is rejected.
      if (!column->isColumn()) failAt("GROUP BY takes column names", key->pos);
      bound.groupBy.push_back(std::move(column));
    }
    Scope withAggregates{&bound.tables, &bound};
    for (const ast::SelectItem& item : select.items) bindSelectItem(item, withAggregates, bound);
    // A query is grouped when it has GROUP BY keys or when its items collected an aggregate, so
    // SELECT COUNT(*) FROM t is grouped with no keys.
    bound.grouped = !bound.groupBy.empty() || !bound.aggregates.empty();
    bound.distinct = select.distinct;
    if (bound.grouped)
      for (const BoundOutput& output : bound.outputs) checkGrouped(*output.expr, bound);

    for (const ast::OrderItem& item : select.orderBy) {
      BoundOrder order;
      order.descending = item.descending;
      // A result-column name or position is tried first, so an alias takes precedence over a table
      // column of the same name.
      order.output = outputNamed(*item.expr, bound);
      if (order.output < 0) {
        // With DISTINCT, every ORDER BY item has to be one of the result columns.
        if (bound.distinct) failAt("ORDER BY of a DISTINCT query must name a result column", item.expr->pos);
        // In a grouped query an ORDER BY expression may add aggregates of its own, and is then
        // checked like the outputs.
        order.expr = bindExpr(*item.expr, bound.grouped ? withAggregates : plain);
        if (bound.grouped) checkGrouped(*order.expr, bound);
      }
      bound.orderBy.push_back(std::move(order));
    }
    return bound;
  }

  void bindSelectItem(const ast::SelectItem& item, Scope& scope, BoundSelect& bound) {
    // A null expr marks a star item: each table whose alias matches the qualifier
    // (case-insensitively), or every table when there is no qualifier, contributes all its fields
    // in field order.
    if (!item.expr) {
      bool anyTable = false;
      for (size_t t = 0; t < bound.tables.size(); ++t) {
        const BoundTable& table = bound.tables[t];
        if (!item.starQualifier.isEmpty() && table.alias.compare(item.starQualifier, Qt::CaseInsensitive) != 0)
          continue;
        anyTable = true;
        for (size_t f = 0; f < table.image->fields.size(); ++f) {
          BoundExprPtr column = columnNode(int(t), int(f), {});
          // columnNode leaves the type unset, so it is taken from the field here; the star's
          // columns have no source position.
          column->type = typeOfField(table.image->fields[f]);
          bound.outputs.push_back({table.image->fields[f].name, std::move(column)});
        }
      }
      // This can only happen when a qualifier was given and matched no table alias.
      if (!anyTable) throw StoreError("unknown table alias " + quoted(item.starQualifier));
      return;
    }
    BoundOutput output;
    output.expr = bindExpr(*item.expr, scope);
    // The output name is the alias if one was given, otherwise the field name for a bare column,
    // otherwise the item's source text, so SELECT a+1 gives a column named after its own text.
    if (!item.alias.isEmpty()) output.name = item.alias.toStdString();
    else if (output.expr->isColumn())
      output.name = bound.tables[output.expr->table].image->fields[output.expr->field].name;
    else output.name = item.sourceText.toStdString();
    bound.outputs.push_back(std::move(output));
  }

  // The result column an ORDER BY item names (alias or column name, or a
  // 1-based position), or -1 when it is an expression of its own.
  int outputNamed(const ast::Expr& expr, const BoundSelect& bound) const {
    // Only an unqualified name is matched against output names, case-insensitively and first match
    // first; when nothing matches, it falls through to -1 and is bound as an expression.
    if (expr.kind == ExprKind::Column && expr.qualifier.isEmpty()) {
      for (size_t i = 0; i < bound.outputs.size(); ++i)
        if (expr.text.compare(QString::fromStdString(bound.outputs[i].name), Qt::CaseInsensitive) == 0) return int(i);
    }
    // A number literal in ORDER BY is always taken as a position: with three outputs, 2 gives
    // index 1, while 4, 0 or text that toInt rejects (such as 1.5) is an error.
    if (expr.kind == ExprKind::Number) {
      bool ok = false;
      int position = expr.text.toInt(&ok);
      if (ok && position >= 1 && position <= int(bound.outputs.size())) return position - 1;
      failAt("ORDER BY position " + expr.text.toStdString() + " names no result column", expr.pos);
    }
    return -1;
  }

  // Columns outside aggregates must be grouping columns.
  void checkGrouped(const BoundExpr& expr, const BoundSelect& bound) const {
    // Aggregates and subqueries are not looked into: their columns are aggregated or belong to the
    // subquery's own tables.
    if (expr.kind == Kind::Aggregate || expr.kind == Kind::Subquery) return;
    if (expr.isColumn()) {
      // Columns are matched to GROUP BY keys by table and field index, not by name.
      for (const BoundExprPtr& key : bound.groupBy)
        if (key->table == expr.table && key->field == expr.field) return;
      failAt("column " + bound.tables[expr.table].image->fields[expr.field].name + " is neither grouped nor aggregated",
             expr.pos);
    }
    if (expr.left) checkGrouped(*expr.left, bound);
    if (expr.right) checkGrouped(*expr.right, bound);
  }

  void addConditions(const ast::Expr& expr, Scope& scope, std::vector<BoundExprPtr>& out) {
    BoundExprPtr condition = bindExpr(expr, scope);
    // Only a Bool or Null result can act as a condition; a bare number column or a text literal is
    // rejected before the AND tree is split.
    if (!isCondition(condition->type)) failAt("a condition must be true or false", expr.pos);
    splitConjuncts(std::move(condition), out);
  }

  BoundStatement bindOne(const ast::Insert& insert) {
    BoundInsert bound;
    bound.table = openTable(insert.table);
    const dbase::FieldList& fields = bound.table.image->fields;
    std::vector<int> targets;
    // targets[i] is the field that the i-th value of each row goes to; when no column list is
    // given, every field is filled in declaration order.
    if (insert.columns.empty()) {
      for (size_t f = 0; f < fields.size(); ++f) targets.push_back(int(f));
    } else {
      for (const ast::Name& name : insert.columns) {
        int field = fieldOf(*bound.table.image, name);
        if (std::find(targets.begin(), targets.end(), field) != targets.end())
          failAt("column " + quoted(name.text) + " given twice", name.pos);
        targets.push_back(field);
      }
    }
    // VALUES has no tables in scope, so any column name there is reported as unknown, and
    // aggregates are rejected.
    std::vector<BoundTable> noTables;
    Scope scope{&noTables, nullptr};
    for (const std::vector<ast::ExprPtr>& row : insert.rows) {
      if (row.size() != targets.size())
        failAt(std::to_string(row.size()) + " values for " + std::to_string(targets.size()) + " columns",
               row.front()->pos);
      // The row holds one slot per table field; fields not listed stay null pointers. Example:
      // with fields A, B, C and INSERT (C, A) VALUES (1, 2), slot 2 gets 1, slot 0 gets 2 and slot
      // 1 stays empty.
      std::vector<BoundExprPtr> values(fields.size());
      for (size_t i = 0; i < row.size(); ++i) values[targets[i]] = bindStored(*row[i], scope, fields[targets[i]]);
      bound.rows.push_back(std::move(values));
    }
    return bound;
  }

  BoundStatement bindOne(const ast::Update& update) {
    BoundUpdate bound;
    bound.table = openTable(update.table);
    // Assignment values and the WHERE condition may both name the updated table's columns.
    std::vector<BoundTable> tables{bound.table};
    Scope scope{&tables, nullptr};
    for (const ast::Assignment& assignment : update.assignments) {
      int field = fieldOf(*bound.table.image, assignment.column);
      bound.assignments.emplace_back(field, bindStored(*assignment.value, scope, bound.table.image->fields[field]));
    }
    if (update.where) addConditions(*update.where, scope, bound.conditions);
    return bound;
  }

  BoundStatement bindOne(const ast::Delete& del) {
    BoundDelete bound;
    bound.table = openTable(del.table);
    std::vector<BoundTable> tables{bound.table};
    Scope scope{&tables, nullptr};
    if (del.where) addConditions(*del.where, scope, bound.conditions);
    return bound;
  }

  BoundStatement bindOne(const ast::CreateTable& create) {
    BoundCreateTable bound;
    bound.path = create.table.path;
    // Field offsets run within the record after its one leading flag byte. Example: CHAR(10),
    // DECIMAL(5,2), DATE get offsets 1, 11 and 18, with widths 10, 7 and 8.
    uint32_t offset = 1;  // the deletion flag byte comes first
    for (const ast::ColumnDefinition& column : create.columns) {
      dbase::Field field;
      // Names are uppercased before the length and duplicate checks, so columns a and A clash.
      field.name = column.name.text.toUpper().toStdString();
      if (field.name.size() > 10)
        failAt("column name " + quoted(column.name.text) + " is longer than 10 characters", column.name.pos);
      for (const dbase::Field& earlier : bound.fields)
        if (earlier.name == field.name) failAt("column " + quoted(column.name.text) + " given twice", column.name.pos);
      switch (column.type) {
        case ast::ColumnType::Char:
          field.type = 'C';
          field.width = uint8_t(column.length);
          break;
        case ast::ColumnType::Decimal:
          field.type = 'N';
          // Width is the precision plus one for the sign, plus one more for the decimal point when
          // there is a scale: DECIMAL(5,2) is 7 wide, DECIMAL(5,0) is 6.
          field.width = uint8_t(column.precision + (column.scale > 0 ? 2 : 1));  // sign and point
          field.decimals = uint8_t(column.scale);
          break;
        case ast::ColumnType::Date:
          field.type = 'D';
          field.width = 8;
          break;
      }
      field.offset = offset;
      offset += field.width;
      bound.fields.push_back(std::move(field));
    }
    return bound;
  }

  BoundStatement bindOne(const ast::CreateIndex& create) {
    // Only uppercases the names; nothing checks here that the table or the column exists.
    return BoundCreateIndex{create.tag.text.toUpper().toStdString(), create.table.path,
                            create.column.text.toUpper().toStdString()};
  }

  int fieldOf(const dbase::TableImage& image, const ast::Name& name) const {
    // fieldIndex gives a negative value for a name the table lacks, which becomes a positioned
    // error.
    int field = image.fieldIndex(name.text.toStdString());
    if (field < 0) failAt("unknown column " + quoted(name.text), name.pos);
    return field;
  }

  // A value bound for storing into `field`: a constant is fitted now, so a
  // bad date or number text is reported with its position.
  BoundExprPtr bindStored(const ast::Expr& expr, Scope& scope, const dbase::Field& field) {
    // Only a constant is fitted to the field now, and the fitting error is raised again with the
    // literal's position; other values are left as bound, typed as expressions.
    BoundExprPtr value = bindExpr(expr, scope);
    if (value->isConstant()) {
      try {
        value->constant = fitToField(value->constant, field);
      } catch (const StoreError& error) {
        failAt(error.what(), expr.pos);
      }
      // A fitted constant takes the field's type unless it fitted to NULL, which stays Null.
      value->type = value->constant.isNull() ? ValueType::Null : typeOfField(field);
    }
    return value;
  }

  // --- expressions ----------------------------------------------------------

  BoundExprPtr columnNode(int table, int field, SourcePos pos) const {
    // The type is left unset here; each caller fills it in from the field.
    auto node = std::make_unique<BoundExpr>();
    node->kind = Kind::Column;
    node->table = table;
    node->field = field;
    node->pos = pos;
    return node;
  }

  BoundExprPtr bindColumn(const ast::Expr& expr, const Scope& scope) const {
    // Every table in scope is searched; with a qualifier, only tables whose alias matches.
    // Example: for t1(A, B) and t2(B), an unqualified B is ambiguous while t2.B resolves to table
    // 1, field 0.
    int foundTable = -1, foundField = -1;
    bool aliasSeen = false;
    const std::vector<BoundTable>& tables = *scope.tables;
    for (size_t t = 0; t < tables.size(); ++t) {
      if (!expr.qualifier.isEmpty()) {
        if (tables[t].alias.compare(expr.qualifier, Qt::CaseInsensitive) != 0) continue;
        aliasSeen = true;
      }
      int field = tables[t].image->fieldIndex(expr.text.toStdString());
      if (field < 0) continue;
      // Ambiguity is reported when a second table also has the name.
      if (foundTable >= 0) failAt("ambiguous column " + quoted(expr.text), expr.pos);
      foundTable = int(t);
      foundField = field;
    }
    // A qualifier matching no alias is reported as such, before the unknown-column error would be.
    if (!expr.qualifier.isEmpty() && !aliasSeen) failAt("unknown table alias " + quoted(expr.qualifier), expr.pos);
    if (foundTable < 0) {
      QString shown = expr.qualifier.isEmpty() ? expr.text : expr.qualifier + "." + expr.text;
      failAt("unknown column " + quoted(shown), expr.pos);
    }
    BoundExprPtr node = columnNode(foundTable, foundField, expr.pos);
    node->type = typeOfField(tables[foundTable].image->fields[foundField]);
    return node;
  }

  BoundExprPtr bindExpr(const ast::Expr& expr, Scope& scope) {
    switch (expr.kind) {
      case ExprKind::Number: {
        // decimal::parse yields no value for text it cannot hold, which is reported as out of
        // range.
        std::optional<int64_t> number = decimal::parse(expr.text.toStdString());
        if (!number) failAt("number " + expr.text.toStdString() + " is out of range", expr.pos);
        return makeConstant(Value::number(*number), ValueType::Number, expr.pos);
      }
      case ExprKind::Text: {
        try {
          // The literal's text is run through encode(); an error from it is raised again with the
          // literal's position.
          return makeConstant(Value::text(encode(expr.text)), ValueType::Text, expr.pos);
        } catch (const StoreError& error) {
          failAt(error.what(), expr.pos);
        }
      }
      case ExprKind::Null: return makeConstant(Value::null(), ValueType::Null, expr.pos);
      case ExprKind::Column: return bindColumn(expr, scope);
      case ExprKind::Unary: return bindUnary(expr, scope);
      case ExprKind::Binary: return bindBinary(expr, scope);
      case ExprKind::IsNull: {
        auto node = std::make_unique<BoundExpr>();
        node->kind = Kind::IsNull;
        node->type = ValueType::Bool;
        node->pos = expr.pos;
        node->negated = expr.negated;
        node->left = bindExpr(*expr.left, scope);
        return finish(std::move(node));
      }
      case ExprKind::Aggregate: return bindAggregate(expr, scope);
      case ExprKind::Cast: {
        // FLOAT, DOUBLE and REAL, in any case, are all accepted and all give Float.
        QString type = expr.text.toUpper();
        if (type != "FLOAT" && type != "DOUBLE" && type != "REAL")
          failAt("cannot cast to " + expr.text.toStdString() + "; only FLOAT is supported", expr.pos);
        auto node = std::make_unique<BoundExpr>();
        node->kind = Kind::Cast;
        node->type = ValueType::Float;
        node->pos = expr.pos;
        node->left = bindExpr(*expr.left, scope);
        // Only a numeric or Null operand can be cast; a constant one is folded right away by
        // castToFloat.
        if (!isNumeric(node->left->type) && node->left->type != ValueType::Null)
          failAt(std::string("cannot cast ") + typeName(node->left->type) + " to FLOAT", expr.pos);
        return finish(std::move(node));
      }
      case ExprKind::Subquery: {
        auto node = std::make_unique<BoundExpr>();
        node->kind = Kind::Subquery;
        node->pos = expr.pos;
        // The subquery is bound by bindSelect with its own tables and aggregate list, so it cannot
        // name the outer query's columns; its single output's type becomes the node's type.
        node->subquery = std::make_unique<BoundSelect>(bindSelect(*expr.subquery));
        if (node->subquery->outputs.size() != 1) failAt("a subquery must give one column", expr.pos);
        node->type = node->subquery->outputs.front().expr->type;
        return node;
      }
    }
    failAt("unsupported expression", expr.pos);
  }

  BoundExprPtr finish(BoundExprPtr node) {
    // Folds only when every operand is already a constant, so 1 + 2 turns into the Constant 3
    // while 1 + col stays a Binary node. A unary node has no right operand.
    bool constant = node->left->isConstant() && (!node->right || node->right->isConstant());
    if (constant) fold(*node);
    return node;
  }

  BoundExprPtr bindUnary(const ast::Expr& expr, Scope& scope) {
    auto node = std::make_unique<BoundExpr>();
    node->kind = Kind::Unary;
    node->unaryOp = expr.unaryOp;
    node->pos = expr.pos;
    node->left = bindExpr(*expr.left, scope);
    ValueType operand = node->left->type;
    // NOT needs a Bool or Null operand; the result is Bool either way.
    if (expr.unaryOp == ast::UnaryOp::Not) {
      if (!isCondition(operand)) failAt(std::string("NOT cannot apply to ") + typeName(operand), expr.pos);
      node->type = ValueType::Bool;
    } else {
      if (!isNumeric(operand) && operand != ValueType::Null)
        failAt(std::string("cannot negate ") + typeName(operand), expr.pos);
      // Negating a NULL literal is typed Number so that arithmetic around it still checks.
      node->type = operand == ValueType::Null ? ValueType::Number : operand;
    }
    return finish(std::move(node));
  }

  BoundExprPtr bindBinary(const ast::Expr& expr, Scope& scope) {
    auto node = std::make_unique<BoundExpr>();
    node->kind = Kind::Binary;
    node->binaryOp = expr.binaryOp;
    node->pos = expr.pos;
    node->left = bindExpr(*expr.left, scope);
    node->right = bindExpr(*expr.right, scope);
    ValueType a = node->left->type, b = node->right->type;
    if (isLogical(expr.binaryOp)) {
      if (!isCondition(a) || !isCondition(b))
        failAt(std::string(expr.binaryOp == BinaryOp::And ? "AND" : "OR") + " needs conditions", expr.pos);
      node->type = ValueType::Bool;
    } else if (isComparison(expr.binaryOp)) {
      // Each side is converted against the other side's type as it was before any conversion (a
      // and b were read first); the types are then read again. So a date column compared with a
      // text literal compares two dates.
      convertLiteralFor(*node->right, a);
      convertLiteralFor(*node->left, b);
      a = node->left->type;
      b = node->right->type;
      // Two types compare when either is Null, when they are the same, or when both are numeric,
      // such as Number against Float.
      bool comparable = a == ValueType::Null || b == ValueType::Null || a == b || (isNumeric(a) && isNumeric(b));
      if (!comparable) failAt(std::string("cannot compare ") + typeName(a) + " with " + typeName(b), expr.pos);
      node->type = ValueType::Bool;
    } else {
      bool numeric = (isNumeric(a) || a == ValueType::Null) && (isNumeric(b) || b == ValueType::Null);
      if (!numeric) failAt(std::string("arithmetic on ") + typeName(a) + " and " + typeName(b), expr.pos);
      // Float spreads: Number + Float gives Float, while Number + NULL gives Number.
      node->type = (a == ValueType::Float || b == ValueType::Float) ? ValueType::Float : ValueType::Number;
    }
    return finish(std::move(node));
  }

  // A text literal compared with a date or number becomes that date or
  // number; compared with text it loses its pad blanks as CHAR values do.
  void convertLiteralFor(BoundExpr& literal, ValueType other) const {
    // Only text constants are changed; columns and other kinds of literal pass through.
    if (!literal.isConstant() || literal.constant.kind() != Value::Kind::Text) return;
    const std::string& text = literal.constant.asText();
    if (other == ValueType::Text) {
      size_t end = text.find_last_not_of(' ');
      // Trailing blanks are removed: 'ab  ' becomes 'ab', and a literal made only of blanks
      // becomes empty text.
      literal.constant = Value::text(end == std::string::npos ? std::string() : text.substr(0, end + 1));
      return;
    }
    if (other != ValueType::Date && !isNumeric(other)) return;
    // Blank text compared with a date or number is treated as NULL instead of failing to parse.
    if (QByteArray::fromStdString(text).trimmed().isEmpty()) {
      literal.constant = Value::null();
      literal.type = ValueType::Null;
      return;
    }
    if (other == ValueType::Date) {
      std::optional<int32_t> day = date::parseDisplay(text);
      if (!day) failAt("invalid date \"" + decode(text).toStdString() + "\"", literal.pos);
      literal.constant = Value::date(*day);
      literal.type = ValueType::Date;
    } else {
      std::optional<int64_t> number = decimal::parse(text);
      if (!number) failAt("invalid number \"" + decode(text).toStdString() + "\"", literal.pos);
      literal.constant = Value::number(*number);
      literal.type = ValueType::Number;
    }
  }

  BoundExprPtr bindAggregate(const ast::Expr& expr, Scope& scope) {
    // Aggregates are rejected wherever the scope has no place to collect them: WHERE, ON, GROUP
    // BY, INSERT values and UPDATE.
    if (!scope.aggregates) failAt("an aggregate is not allowed here", expr.pos);
    BoundAggregate aggregate;
    aggregate.function = expr.aggregate;
    aggregate.pos = expr.pos;
    if (expr.left) {
      // The argument gets a scope without aggregates, so COUNT(SUM(x)) fails in bindAggregate.
      Scope inner{scope.tables, nullptr};  // aggregates do not nest
      aggregate.argument = bindExpr(*expr.left, inner);
    }
    // COUNT(*) has no argument and is treated as numeric here.
    ValueType argument = aggregate.argument ? aggregate.argument->type : ValueType::Number;
    switch (expr.aggregate) {
      case ast::AggregateFunction::Count: aggregate.type = ValueType::Number; break;
      case ast::AggregateFunction::Sum:
      case ast::AggregateFunction::Avg:
        if (!isNumeric(argument) && argument != ValueType::Null)
          failAt(std::string("cannot sum ") + typeName(argument), expr.pos);
        // SUM and AVG are Float only for a Float argument; for Number or NULL the result is
        // Number.
        aggregate.type = argument == ValueType::Float ? ValueType::Float : ValueType::Number;
        break;
      case ast::AggregateFunction::Max:
      // MAX and MIN keep their argument's type.
      case ast::AggregateFunction::Min: aggregate.type = argument; break;
    }
    auto node = std::make_unique<BoundExpr>();
    node->kind = Kind::Aggregate;
    node->type = aggregate.type;
    node->pos = expr.pos;
    // The index is taken before push_back, so it equals the new aggregate's position in the
    // select's list.
    node->aggregate = int(scope.aggregates->aggregates.size());
    scope.aggregates->aggregates.push_back(std::move(aggregate));
    return node;
  }

  Catalog& catalog_;
};

}  // namespace

// A new Binder is used for each statement, and it keeps no state between calls.
BoundStatement bindStatement(Catalog& catalog, const ast::Statement& statement) {
  return Binder(catalog).bind(statement);
}

}  // namespace store::sql
