// The parser: a token cursor and one function per grammar rule.
#include "store/sql/parser/parser.h"

#include <algorithm>
#include <array>

#include "store/error.h"
#include "store/sql/lexer/lexer.h"

namespace store::sql {

namespace {

using namespace ast;

// Deeper trees are refused: evaluation, binding and destruction recurse
// over them, and no statement the program writes comes near this.
constexpr int kMaxExpressionHeight = 200;

// These words can never be names. expectName, table aliases and column references all reject them.
// CHAR, DECIMAL, DATE and the aggregate names are not in the list, so they can still serve as
// names.
constexpr std::array kReservedWords = {
    "AND",   "AS",    "ASC",    "BY",     "CAST",  "CREATE", "DELETE", "DESC",  "DISTINCT", "FROM",
    "GROUP", "INDEX", "INNER",  "INSERT", "INTO",  "IS",     "JOIN",   "NOT",   "NULL",     "ON",
    "OR",    "ORDER", "SELECT", "SET",    "TABLE", "UPDATE", "VALUES", "WHERE",
};

// A recursive-descent parser over a token list that always ends with End. Each parse function
// consumes exactly the tokens of its own rule.
class Parser {
 public:
  // Lexical errors are thrown here, before any parsing starts.
  explicit Parser(const QString& text) : text_(text), tokens_(tokenize(text)) {}

  // Parses one statement, takes an optional semicolon, and then requires the End token. So "SELECT
  // ...; SELECT ..." fails at the second SELECT.
  Statement parseStatement() {
    Statement statement = parseOneStatement();
    accept(TokenKind::Semicolon);
    if (peek().kind != TokenKind::End) fail(peek());
    return statement;
  }

 private:
  // --- token cursor -------------------------------------------------------

  const Token& peek(int ahead = 0) const {
    // Clamps to the last token, End, so looking past the end always sees End.
    size_t at = std::min(index_ + ahead, tokens_.size() - 1);
    return tokens_[at];
  }
  const Token& take() {
    const Token& token = tokens_[index_];
    // Never moves past End, so taking at the end keeps returning End, and the caller's expect or
    // fail reports it.
    if (index_ + 1 < tokens_.size()) ++index_;
    return token;
  }
  bool isKeyword(const Token& token, const char* word) const {
    // Matches only Identifier tokens, ignoring case. A quoted "SELECT" is therefore never a
    // keyword.
    return token.kind == TokenKind::Identifier && token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
  }
  bool acceptKeyword(const char* word) {
    if (!isKeyword(peek(), word)) return false;
    take();
    return true;
  }
  void expectKeyword(const char* word) {
    if (!acceptKeyword(word)) fail(peek());
  }
  bool accept(TokenKind kind) {
    if (peek().kind != kind) return false;
    take();
    return true;
  }
  const Token& expect(TokenKind kind) {
    if (peek().kind != kind) fail(peek());
    return take();
  }
  bool isReserved(const Token& token) const {
    return std::any_of(kReservedWords.begin(), kReservedWords.end(),
                       [&](const char* word) { return isKeyword(token, word); });
  }
  Name expectName() {
    const Token& token = peek();
    if (token.kind != TokenKind::Identifier || isReserved(token)) fail(token);
    take();
    return Name{token.text, token.pos};
  }

  // Quoted tokens are shown as written, quotes included, taken from the source text, because their
  // token text has the quotes undone.
  [[noreturn]] void fail(const Token& token) const {
    if (token.kind == TokenKind::End)
      throw StoreError("syntax error near the end of the statement" + describePosition(token.pos));
    QString shown = token.kind == TokenKind::DoubleQuoted || token.kind == TokenKind::SingleQuoted
                        ? text_.mid(token.begin, token.end - token.begin)
                        : token.text;
    throw StoreError("syntax error near \"" + shown.toStdString() + "\"" + describePosition(token.pos));
  }

  // --- statements -----------------------------------------------------------

  Statement parseOneStatement() {
    // CREATE followed by anything other than TABLE or INDEX falls through to the fail below, which
    // points at that next token.
    const Token& first = peek();
    if (isKeyword(first, "SELECT")) return parseSelect();
    if (isKeyword(first, "INSERT")) return parseInsert();
    if (isKeyword(first, "UPDATE")) return parseUpdate();
    if (isKeyword(first, "DELETE")) return parseDelete();
    if (isKeyword(first, "CREATE")) {
      take();
      if (isKeyword(peek(), "TABLE")) return parseCreateTable();
      if (isKeyword(peek(), "INDEX")) return parseCreateIndex();
    }
    fail(peek());
  }

  TableRef parseTablePath() {
    // A table is always written as a double-quoted path.
    const Token& token = expect(TokenKind::DoubleQuoted);
    TableRef table;
    table.path = token.text;
    table.pos = token.pos;
    return table;
  }

  TableRef parseTableWithAlias() {
    TableRef table = parseTablePath();
    acceptKeyword("AS");
    // Both AS and the alias are optional. A reserved word after the path is left for the caller,
    // so FROM "t" WHERE ... does not take WHERE as an alias.
    if (peek().kind == TokenKind::Identifier && !isReserved(peek())) table.alias = take().text;
    return table;
  }

  Select parseSelect() {
    expectKeyword("SELECT");
    Select select;
    select.distinct = acceptKeyword("DISTINCT");
    do {
      select.items.push_back(parseSelectItem());
    } while (accept(TokenKind::Comma));
    expectKeyword("FROM");
    select.from = parseTableWithAlias();
    for (;;) {
      // Accepts "INNER JOIN" or "JOIN". INNER without JOIN fails in expectKeyword.
      bool inner = acceptKeyword("INNER");
      if (!inner && !isKeyword(peek(), "JOIN")) break;
      expectKeyword("JOIN");
      Join join;
      join.table = parseTableWithAlias();
      expectKeyword("ON");
      join.on = parseExpression();
      select.joins.push_back(std::move(join));
    }
    // The clauses can only appear in this order: WHERE, then GROUP BY, then ORDER BY.
    if (acceptKeyword("WHERE")) select.where = parseExpression();
    if (acceptKeyword("GROUP")) {
      expectKeyword("BY");
      do {
        select.groupBy.push_back(parseExpression());
      } while (accept(TokenKind::Comma));
    }
    if (acceptKeyword("ORDER")) {
      expectKeyword("BY");
      do {
        OrderItem item;
        item.expr = parseExpression();
        // ASC is the default, so writing it has no effect.
        if (acceptKeyword("DESC")) item.descending = true;
        else acceptKeyword("ASC");
        select.orderBy.push_back(std::move(item));
      } while (accept(TokenKind::Comma));
    }
    return select;
  }

  SelectItem parseSelectItem() {
    SelectItem item;
    const Token& first = peek();
    // A plain * leaves both expr and starQualifier empty.
    if (first.kind == TokenKind::Star) {
      take();
      return item;
    }
    // alias.* is recognised by looking three tokens ahead. Otherwise "t.*" would parse as a column
    // t and then fail, since expectName refuses the star.
    if (first.kind == TokenKind::Identifier && peek(1).kind == TokenKind::Dot && peek(2).kind == TokenKind::Star) {
      item.starQualifier = take().text;
      take();
      take();
      return item;
    }
    int begin = first.begin;
    item.expr = parseExpression();
    // Ends at the last token the expression consumed. simplified() collapses whitespace, so "a
    // +\n b" is named "a + b".
    int end = tokens_[index_ - 1].end;
    item.sourceText = text_.mid(begin, end - begin).simplified();
    if (acceptKeyword("AS")) item.alias = expectName().text;
    return item;
  }

  Insert parseInsert() {
    expectKeyword("INSERT");
    expectKeyword("INTO");
    Insert insert;
    insert.table = parseTablePath();
    // The column list is optional; when it is absent, the AST records an empty list.
    if (accept(TokenKind::LeftParen)) {
      do {
        insert.columns.push_back(expectName());
      } while (accept(TokenKind::Comma));
      expect(TokenKind::RightParen);
    }
    expectKeyword("VALUES");
    // Each parenthesised row is one entry of rows; the rows are separated by commas.
    do {
      expect(TokenKind::LeftParen);
      std::vector<ExprPtr> row;
      do {
        row.push_back(parseExpression());
      } while (accept(TokenKind::Comma));
      expect(TokenKind::RightParen);
      insert.rows.push_back(std::move(row));
    } while (accept(TokenKind::Comma));
    return insert;
  }

  Update parseUpdate() {
    expectKeyword("UPDATE");
    Update update;
    update.table = parseTablePath();
    expectKeyword("SET");
    do {
      Assignment assignment;
      assignment.column = expectName();
      expect(TokenKind::Equal);
      assignment.value = parseExpression();
      update.assignments.push_back(std::move(assignment));
    } while (accept(TokenKind::Comma));
    if (acceptKeyword("WHERE")) update.where = parseExpression();
    return update;
  }

  Delete parseDelete() {
    expectKeyword("DELETE");
    expectKeyword("FROM");
    Delete del;
    del.table = parseTablePath();
    if (acceptKeyword("WHERE")) del.where = parseExpression();
    return del;
  }

  // A small whole number inside a type, such as the 50 of CHAR(50).
  int expectTypeSize(int minimum, int maximum) {
    const Token& token = peek();
    bool ok = false;
    // A number with a point fails toInt, so CHAR(1.5) is refused in the same way as an
    // out-of-range size.
    int value = token.kind == TokenKind::Number ? token.text.toInt(&ok) : 0;
    if (!ok || value < minimum || value > maximum) fail(token);
    take();
    return value;
  }

  CreateTable parseCreateTable() {
    expectKeyword("TABLE");
    CreateTable create;
    create.table = parseTablePath();
    expect(TokenKind::LeftParen);
    do {
      ColumnDefinition column;
      column.name = expectName();
      const Token& type = peek();
      // CHAR or CHARACTER takes a length from 1 to 254. DECIMAL or NUMERIC takes a precision from
      // 1 to 18 and an optional scale from 0 to 4.
      if (acceptKeyword("CHAR") || acceptKeyword("CHARACTER")) {
        column.type = ColumnType::Char;
        expect(TokenKind::LeftParen);
        column.length = expectTypeSize(1, 254);
        expect(TokenKind::RightParen);
      } else if (acceptKeyword("DECIMAL") || acceptKeyword("NUMERIC")) {
        column.type = ColumnType::Decimal;
        expect(TokenKind::LeftParen);
        column.precision = expectTypeSize(1, 18);
        if (accept(TokenKind::Comma)) column.scale = expectTypeSize(0, 4);
        expect(TokenKind::RightParen);
        // A scale larger than the precision, such as DECIMAL(2,4), is reported at the type name.
        if (column.scale > column.precision) fail(type);
      } else if (acceptKeyword("DATE")) {
        column.type = ColumnType::Date;
      } else {
        fail(type);
      }
      create.columns.push_back(std::move(column));
    } while (accept(TokenKind::Comma));
    expect(TokenKind::RightParen);
    return create;
  }

  CreateIndex parseCreateIndex() {
    expectKeyword("INDEX");
    CreateIndex create;
    create.tag = expectName();
    expectKeyword("ON");
    create.table = parseTablePath();
    expect(TokenKind::LeftParen);
    create.column = expectName();
    expect(TokenKind::RightParen);
    return create;
  }

  // --- expressions ----------------------------------------------------------

  // Counts the parser's own recursion (parentheses, NOT and unary chains).
  struct DepthGuard {
    // Each live guard counts one level of the parser's own recursion. Going past
    // kMaxExpressionHeight throws before the deeper call is made.
    DepthGuard(Parser& parser, const Token& at) : parser_(parser) {
      if (++parser_.depth_ > kMaxExpressionHeight)
        throw StoreError("expression nested too deeply" + describePosition(at.pos));
    }
    ~DepthGuard() { --parser_.depth_; }
    Parser& parser_;
  };

  // A node's height is one more than the taller of its children; for example, children of height 3
  // and 5 give 6. This check also limits left-deep chains such as a+b+c+..., which grow by looping
  // rather than recursing and so never pass a DepthGuard.
  ExprPtr makeNode(ExprKind kind, SourcePos pos, ExprPtr left = nullptr, ExprPtr right = nullptr) {
    auto node = std::make_unique<Expr>();
    node->kind = kind;
    node->pos = pos;
    int height = std::max(left ? left->height : 0, right ? right->height : 0) + 1;
    if (height > kMaxExpressionHeight) throw StoreError("expression nested too deeply" + describePosition(pos));
    node->height = height;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
  }

  ExprPtr makeBinary(BinaryOp op, SourcePos pos, ExprPtr left, ExprPtr right) {
    ExprPtr node = makeNode(ExprKind::Binary, pos, std::move(left), std::move(right));
    node->binaryOp = op;
    return node;
  }

  // Precedence from loosest to tightest is OR, AND, NOT, comparison, + and -, * and /, unary sign,
  // then primary.
  ExprPtr parseExpression() { return parseOr(); }

  // Builds left-associatively, so a OR b OR c becomes (a OR b) OR c.
  ExprPtr parseOr() {
    ExprPtr left = parseAnd();
    while (isKeyword(peek(), "OR")) {
      SourcePos pos = take().pos;
      left = makeBinary(BinaryOp::Or, pos, std::move(left), parseAnd());
    }
    return left;
  }

  ExprPtr parseAnd() {
    ExprPtr left = parseNot();
    while (isKeyword(peek(), "AND")) {
      SourcePos pos = take().pos;
      left = makeBinary(BinaryOp::And, pos, std::move(left), parseNot());
    }
    return left;
  }

  // NOT binds looser than comparisons, so NOT a = b means NOT (a = b).
  ExprPtr parseNot() {
    if (!isKeyword(peek(), "NOT")) return parseComparison();
    DepthGuard guard(*this, peek());
    SourcePos pos = take().pos;
    ExprPtr node = makeNode(ExprKind::Unary, pos, parseNot());
    node->unaryOp = UnaryOp::Not;
    return node;
  }

  ExprPtr parseComparison() {
    ExprPtr left = parseAdditive();
    const Token& token = peek();
    if (isKeyword(token, "IS")) {
      take();
      // IS NULL or IS NOT NULL; negated records the NOT.
      ExprPtr node = makeNode(ExprKind::IsNull, token.pos, std::move(left));
      node->negated = acceptKeyword("NOT");
      expectKeyword("NULL");
      return node;
    }
    // At most one comparison operator is taken. In a < b < c, the second '<' is left behind and
    // later makes the statement fail.
    BinaryOp op;
    switch (token.kind) {
      case TokenKind::Equal: op = BinaryOp::Equal; break;
      case TokenKind::NotEqual: op = BinaryOp::NotEqual; break;
      case TokenKind::Less: op = BinaryOp::Less; break;
      case TokenKind::LessEqual: op = BinaryOp::LessEqual; break;
      case TokenKind::Greater: op = BinaryOp::Greater; break;
      case TokenKind::GreaterEqual: op = BinaryOp::GreaterEqual; break;
      default: return left;
    }
    take();
    return makeBinary(op, token.pos, std::move(left), parseAdditive());
  }

  ExprPtr parseAdditive() {
    ExprPtr left = parseMultiplicative();
    for (;;) {
      const Token& token = peek();
      if (token.kind != TokenKind::Plus && token.kind != TokenKind::Minus) return left;
      take();
      BinaryOp op = token.kind == TokenKind::Plus ? BinaryOp::Add : BinaryOp::Subtract;
      left = makeBinary(op, token.pos, std::move(left), parseMultiplicative());
    }
  }

  ExprPtr parseMultiplicative() {
    ExprPtr left = parseUnary();
    for (;;) {
      const Token& token = peek();
      if (token.kind != TokenKind::Star && token.kind != TokenKind::Slash) return left;
      take();
      BinaryOp op = token.kind == TokenKind::Star ? BinaryOp::Multiply : BinaryOp::Divide;
      left = makeBinary(op, token.pos, std::move(left), parseUnary());
    }
  }

  // Unary minus nests, so "- -5" is Negate(Negate(5)). Unary plus is dropped without creating a
  // node.
  ExprPtr parseUnary() {
    const Token& token = peek();
    DepthGuard guard(*this, token);
    if (token.kind == TokenKind::Minus) {
      take();
      ExprPtr node = makeNode(ExprKind::Unary, token.pos, parseUnary());
      node->unaryOp = UnaryOp::Negate;
      return node;
    }
    if (token.kind == TokenKind::Plus) {
      take();
      return parseUnary();
    }
    return parsePrimary();
  }

  ExprPtr parsePrimary() {
    const Token& token = peek();
    switch (token.kind) {
      case TokenKind::Number: {
        take();
        ExprPtr node = makeNode(ExprKind::Number, token.pos);
        node->text = token.text;
        return node;
      }
      case TokenKind::DoubleQuoted:
      case TokenKind::SingleQuoted: {
        take();
        ExprPtr node = makeNode(ExprKind::Text, token.pos);
        node->text = token.text;
        return node;
      }
      case TokenKind::LeftParen: {
        take();
        ExprPtr node;
        // A parenthesised SELECT becomes a Subquery node. Plain grouping parentheses add no node
        // of their own.
        if (isKeyword(peek(), "SELECT")) {
          node = makeNode(ExprKind::Subquery, token.pos);
          node->subquery = std::make_unique<Select>(parseSelect());
        } else {
          node = parseExpression();
        }
        expect(TokenKind::RightParen);
        return node;
      }
      case TokenKind::Identifier: return parseNamedPrimary();
      default: fail(token);
    }
  }

  // NULL, CAST(...), an aggregate call, or a column reference.
  ExprPtr parseNamedPrimary() {
    // The name is consumed before it is classified, so later checks look at the token after it.
    const Token& token = take();
    if (isKeyword(token, "NULL")) return makeNode(ExprKind::Null, token.pos);
    if (isKeyword(token, "CAST")) {
      expect(TokenKind::LeftParen);
      ExprPtr node = makeNode(ExprKind::Cast, token.pos, parseExpression());
      expectKeyword("AS");
      node->text = expectName().text;
      expect(TokenKind::RightParen);
      return node;
    }
    // A name followed by '(' must be one of the five aggregates, in any case; any other call is a
    // syntax error.
    if (peek().kind == TokenKind::LeftParen) {
      static const std::pair<const char*, AggregateFunction> kAggregates[] = {{"SUM", AggregateFunction::Sum},
                                                                              {"COUNT", AggregateFunction::Count},
                                                                              {"MAX", AggregateFunction::Max},
                                                                              {"MIN", AggregateFunction::Min},
                                                                              {"AVG", AggregateFunction::Avg}};
      for (const auto& [name, function] : kAggregates) {
        if (!isKeyword(token, name)) continue;
        take();
        ExprPtr argument;
        // Only COUNT accepts *, which leaves its argument null.
        if (function == AggregateFunction::Count && peek().kind == TokenKind::Star) take();
        else argument = parseExpression();
        expect(TokenKind::RightParen);
        ExprPtr node = makeNode(ExprKind::Aggregate, token.pos, std::move(argument));
        node->aggregate = function;
        return node;
      }
      fail(token);
    }
    // Reserved words cannot be column names. The part after a qualifier's dot is checked by
    // expectName.
    if (isReserved(token)) fail(token);
    ExprPtr node = makeNode(ExprKind::Column, token.pos);
    if (accept(TokenKind::Dot)) {
      node->qualifier = token.text;
      node->text = expectName().text;
    } else {
      node->text = token.text;
    }
    return node;
  }

  const QString& text_;
  std::vector<Token> tokens_;
  size_t index_ = 0;
  int depth_ = 0;
};

}  // namespace

// Parses the whole text as exactly one statement; syntax errors are thrown as StoreError.
ast::Statement parseStatement(const QString& text) { return Parser(text).parseStatement(); }

}  // namespace store::sql
