// The statement lexer: one pass over the text, tracking line and column.
#include "store/sql/lexer/lexer.h"

#include "store/error.h"

namespace store::sql {

// The line and column come from SourcePos exactly as they are stored.
std::string describePosition(SourcePos pos) {
  return " at line " + std::to_string(pos.line) + ", column " + std::to_string(pos.column);
}

namespace {

// Only ASCII letters and the underscore can start an identifier. Any other character, including
// non-ASCII letters, ends up in readToken's syntax error.
bool isIdentifierStart(QChar c) {
  char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_';
}

bool isIdentifierPart(QChar c) { return isIdentifierStart(c) || (c.unicode() >= '0' && c.unicode() <= '9'); }

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// index_ counts UTF-16 units of the text, and pos_ follows it as a line and column. Only advance()
// moves either of them, so the two always stay in step.
class Lexer {
 public:
  explicit Lexer(const QString& text) : text_(text) {}

  // The token list always ends with a single End token, whose position is just past any trailing
  // blanks.
  std::vector<Token> run() {
    std::vector<Token> tokens;
    for (;;) {
      skipBlanks();
      Token token;
      token.pos = pos_;
      token.begin = index_;
      if (index_ >= text_.size()) {
        token.kind = TokenKind::End;
        token.end = index_;
        tokens.push_back(std::move(token));
        return tokens;
      }
      readToken(token);
      token.end = index_;
      tokens.push_back(std::move(token));
    }
  }

 private:
  // Past the end it returns a null QChar, which matches no character class, so the scanning loops
  // stop there.
  QChar peek(int ahead = 0) const {
    int at = index_ + ahead;
    return at < text_.size() ? text_[at] : QChar();
  }

  // Requires index_ < size. A newline starts the next line at column 1; every other unit, '\r'
  // included, adds one column.
  void advance() {
    if (text_[index_] == u'\n') {
      ++pos_.line;
      pos_.column = 1;
    } else {
      ++pos_.column;
    }
    ++index_;
  }

  void skipBlanks() {
    while (index_ < text_.size()) {
      char16_t u = text_[index_].unicode();
      if (u != ' ' && u != '\t' && u != '\r' && u != '\n') break;
      advance();
    }
  }

  void readToken(Token& token) {
    QChar c = peek();
    if (isIdentifierStart(c)) {
      while (index_ < text_.size() && isIdentifierPart(peek())) advance();
      token.kind = TokenKind::Identifier;
      token.text = text_.mid(token.begin, index_ - token.begin);
      return;
    }
    // Reads digits, an optional point, then more digits, so "12", "12." and ".5" all become
    // numbers. A point not followed by a digit is a Dot. "1.2.3" becomes "1.2" followed by ".3".
    if (isDigit(c) || (c == u'.' && isDigit(peek(1)))) {
      while (isDigit(peek())) advance();
      if (peek() == u'.') {
        advance();
        while (isDigit(peek())) advance();
      }
      token.kind = TokenKind::Number;
      token.text = text_.mid(token.begin, index_ - token.begin);
      return;
    }
    if (c == u'"' || c == u'\'') {
      readQuoted(token, c);
      return;
    }
    // The position moves past the character before its kind is decided. Two-character operators
    // then advance once more.
    advance();
    token.text = c;
    switch (c.unicode()) {
      case '(': token.kind = TokenKind::LeftParen; return;
      case ')': token.kind = TokenKind::RightParen; return;
      case ',': token.kind = TokenKind::Comma; return;
      case '.': token.kind = TokenKind::Dot; return;
      case '*': token.kind = TokenKind::Star; return;
      case '+': token.kind = TokenKind::Plus; return;
      case '-': token.kind = TokenKind::Minus; return;
      case '/': token.kind = TokenKind::Slash; return;
      case ';': token.kind = TokenKind::Semicolon; return;
      case '=': token.kind = TokenKind::Equal; return;
      case '<':
        // '<' followed by '>' gives NotEqual and followed by '=' gives LessEqual. Either way the
        // token text holds both characters.
        if (peek() == u'>' || peek() == u'=') {
          token.kind = peek() == u'>' ? TokenKind::NotEqual : TokenKind::LessEqual;
          token.text += peek();
          advance();
        } else {
          token.kind = TokenKind::Less;
        }
        return;
      case '>':
        if (peek() == u'=') {
          token.kind = TokenKind::GreaterEqual;
          token.text += peek();
          advance();
        } else {
          token.kind = TokenKind::Greater;
        }
        return;
      // '!' is accepted only as part of "!="; a lone '!' breaks out of the switch and ends in the
      // error below.
      case '!':
        if (peek() == u'=') {
          token.kind = TokenKind::NotEqual;
          token.text += peek();
          advance();
          return;
        }
        break;
      default: break;
    }
    // The message shows the offending character and the position where its token starts.
    throw StoreError("syntax error near \"" + token.text.toStdString() + "\"" + describePosition(token.pos));
  }

  // A doubled quote inside stands for one quote character.
  void readQuoted(Token& token, QChar quote) {
    // The token's text gets the content with the surrounding quotes removed. For example, 'it''s'
    // yields it's.
    token.kind = quote == u'"' ? TokenKind::DoubleQuoted : TokenKind::SingleQuoted;
    advance();
    for (;;) {
      // Reaching the end of the text before the closing quote is an error that points at the
      // opening quote.
      if (index_ >= text_.size()) throw StoreError("unterminated quoted text starting" + describePosition(token.pos));
      QChar c = peek();
      advance();
      if (c == quote) {
        // A quote followed by another quote is kept as one quote character; a quote followed by
        // anything else closes the text.
        if (peek() != quote) return;
        advance();
      }
      token.text += c;
    }
  }

  // The lexer holds only a reference, so the text must outlive it; tokenize() meets this by using
  // a temporary Lexer.
  const QString& text_;
  int index_ = 0;
  SourcePos pos_;
};

}  // namespace

std::vector<Token> tokenize(const QString& text) { return Lexer(text).run(); }

}  // namespace store::sql
