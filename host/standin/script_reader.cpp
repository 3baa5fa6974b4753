/*
 * Reads two small Lua-like languages: save text, one `GAME = {...}` table built straight into a
 * value, and effect scripts, parsed into a tree and then run. Both parsers draw tokens from the
 * same lexer, and a refusal at any level throws a Failure, which the entry functions at the end
 * turn into a log line or a plain false. A script is parsed to its end before its first statement
 * runs, so a syntax error means that nothing ran. Runtime problems do not throw: they are logged
 * where they occur and passed up as false.
 */
#include "host/standin/script_reader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/table.h"
#include "host/point_script.h"

namespace host::standin {

namespace {

// ---------------------------------------------------------------------------
// Lexer, shared by both modes.

// A refusal while reading: message and where it happened. Never leaves this file.
struct Failure {
  std::string message;
  int line;
  int col;
};

enum class Tok { End, Name, Number, Text, Punct };

// `lexeme` is a view into the source, so the source must outlive the token. Quoted text is owned
// instead, because decoding its escapes changes the bytes.
struct Token {
  Tok kind = Tok::End;
  std::string_view lexeme;  // source text of names, numbers and punctuation
  double number = 0;
  std::string text;  // decoded quoted text
  int line = 1;
  int col = 1;

  bool is(std::string_view p) const { return kind == Tok::Punct && lexeme == p; }
  bool is_name(std::string_view n) const { return kind == Tok::Name && lexeme == n; }
};

// The list includes true, false and nil, so a caller that accepts those as values has to test for
// them before it refuses keywords.
bool is_keyword(std::string_view s) {
  static constexpr std::string_view kKeywords[] = {
      "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "goto", "if",
      "in", "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while"};
  for (std::string_view k : kKeywords)
    if (k == s) return true;
  return false;
}

std::string describe(const Token& t) {
  switch (t.kind) {
    case Tok::End: return "end of text";
    case Tok::Text: return "a text";
    case Tok::Name:
    case Tok::Number:
    case Tok::Punct: {
      // Cut to 40 bytes so that a huge name or number can't flood the log line.
      std::string_view l = t.lexeme.substr(0, 40);
      return "'" + std::string(l) + "'";
    }
  }
  return "?";
}

// Plain ASCII ranges, independent of the locale; a byte of 0x80 or above can't be part of a name.
bool is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_alnum(char c) { return is_alpha(c) || is_digit(c); }
// Gives -1 for a character that is no hex digit, which the \x escape uses to detect a bad or
// missing digit.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A single forward pass over the text. `pos_`, `line_` and `line_start_` belong together: a line
// end may be crossed only through line_break(), or the positions in later messages would be wrong.
class Lexer {
 public:
  explicit Lexer(std::string_view src) : src_(src) {}

  // At the end of the text this gives an End token however often it is called, so reading ahead
  // there does no harm.
  Token next() {
    skip_space();
    Token t;
    // Taken after the spaces and comments are skipped, so a message points at the token itself.
    t.line = line_;
    t.col = col();
    if (pos_ >= src_.size()) return t;
    char c = src_[pos_];
    if (is_alpha(c)) {
      size_t start = pos_;
      while (pos_ < src_.size() && is_alnum(src_[pos_])) ++pos_;
      t.kind = Tok::Name;
      t.lexeme = src_.substr(start, pos_ - start);
      return t;
    }
    // A dot starts a number only when a digit follows: `.5` is a number, while `.x` is a dot and
    // then a name.
    if (is_digit(c) || (c == '.' && pos_ + 1 < src_.size() && is_digit(src_[pos_ + 1]))) {
      read_number(t);
      return t;
    }
    if (c == '"' || c == '\'') {
      read_text(t);
      return t;
    }
    // Tried in order, so a longer spelling must stand before its own prefix: with ".." ahead of
    // "...", three dots would split into two tokens.
    static constexpr std::string_view kLong[] = {"...", "==", "~=", "<=", ">=", "..", "//", "<<", ">>", "::"};
    for (std::string_view p : kLong) {
      if (src_.substr(pos_, p.size()) == p) {
        t.kind = Tok::Punct;
        t.lexeme = src_.substr(pos_, p.size());
        pos_ += p.size();
        return t;
      }
    }
    // Operators that neither grammar accepts are still made into tokens, so that the script parser
    // can name the one it refuses.
    static constexpr std::string_view kSingle = "{}[](),;=.:-+*/%^#<>&|~";
    if (kSingle.find(c) != std::string_view::npos) {
      t.kind = Tok::Punct;
      t.lexeme = src_.substr(pos_, 1);
      ++pos_;
      return t;
    }
    char buf[32];
    // Without the unsigned cast, a byte such as 0xc3 could be negative as a char and print with
    // extra leading f digits.
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x21 && u < 0x7f)
      std::snprintf(buf, sizeof buf, "unexpected character '%c'", c);
    else
      std::snprintf(buf, sizeof buf, "unexpected byte 0x%02x", u);
    fail(buf);
  }

 private:
  // Reports the current read position; fail_at() serves where the start of the construct is more
  // useful, as with a text that is never closed.
  [[noreturn]] void fail(std::string message) const { throw Failure{std::move(message), line_, col()}; }
  [[noreturn]] void fail_at(std::string message, int line, int col) const {
    throw Failure{std::move(message), line, col};
  }
  // Counts bytes from 1, not characters: a two-byte UTF-8 letter moves the column on by two.
  int col() const { return static_cast<int>(pos_ - line_start_) + 1; }

  bool at_line_break() const { return pos_ < src_.size() && (src_[pos_] == '\n' || src_[pos_] == '\r'); }
  // One line break: \n, \r, \r\n or \n\r.
  void line_break() {
    char c = src_[pos_++];
    // The second character is swallowed only if it differs from the first: \r\n is one break, but
    // \n\n is two.
    if (pos_ < src_.size() && (src_[pos_] == '\n' || src_[pos_] == '\r') && src_[pos_] != c) ++pos_;
    ++line_;
    line_start_ = pos_;
  }

  void skip_space() {
    while (pos_ < src_.size()) {
      char c = src_[pos_];
      if (c == '\n' || c == '\r') {
        line_break();
      } else if (c == ' ' || c == '\t' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (c == '-' && pos_ + 1 < src_.size() && src_[pos_ + 1] == '-') {
        skip_comment();
      } else {
        return;
      }
    }
  }

  void skip_comment() {
    // Kept from before the loop, because a long comment may run over many lines and the message
    // should name its opening.
    int line = line_, column = col();
    pos_ += 2;
    // Long comment: --[[ ... ]] or --[==[ ... ]==].
    if (pos_ < src_.size() && src_[pos_] == '[') {
      size_t p = pos_ + 1;
      size_t level = 0;
      while (p < src_.size() && src_[p] == '=') ++p, ++level;
      if (p < src_.size() && src_[p] == '[') {
        // The position moves only once the whole opener is seen. `--[=x` has no second bracket, so
        // it falls through and is skipped as an ordinary line comment.
        pos_ = p + 1;
        // The close must have as many '=' as the opener: `--[==[` runs past `]]` and ends at
        // `]==]`.
        std::string close = "]" + std::string(level, '=') + "]";
        while (pos_ < src_.size()) {
          if (src_.substr(pos_, close.size()) == close) {
            pos_ += close.size();
            return;
          }
          if (at_line_break())
            line_break();
          else
            ++pos_;
        }
        fail_at("unfinished long comment", line, column);
      }
    }
    while (pos_ < src_.size() && !at_line_break()) ++pos_;
  }

  void read_number(Token& t) {
    size_t start = pos_;
    bool hex = src_[pos_] == '0' && pos_ + 1 < src_.size() && (src_[pos_ + 1] == 'x' || src_[pos_ + 1] == 'X');
    if (hex) pos_ += 2;
    // As Lua does: take the whole run of number-like characters, then convert it.
    while (pos_ < src_.size()) {
      char c = src_[pos_];
      // In hex, e is a digit and p marks the exponent. So `0x1e+2` stops before the plus, while
      // `1e+2` is taken whole.
      bool exponent = hex ? (c == 'p' || c == 'P') : (c == 'e' || c == 'E');
      if (exponent && pos_ + 1 < src_.size() && (src_[pos_ + 1] == '+' || src_[pos_ + 1] == '-')) {
        pos_ += 2;
      } else if (is_alnum(c) || c == '.') {
        // Letters are taken along too, so `3abc` is refused as one malformed number, not read as 3
        // followed by a name.
        ++pos_;
      } else {
        break;
      }
    }
    t.kind = Tok::Number;
    t.lexeme = src_.substr(start, pos_ - start);
    // from_chars takes hex digits without the 0x prefix, so it is cut off here.
    std::string_view digits = hex ? t.lexeme.substr(2) : t.lexeme;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    auto r = std::from_chars(first, last, t.number, hex ? std::chars_format::hex : std::chars_format::general);
    // The conversion has to use up the whole run: `1.2.3` stops after `1.2` and is refused, as is
    // a bare `0x`. A value out of range is well formed and handled below.
    if (digits.empty() || r.ptr != last || (r.ec != std::errc() && r.ec != std::errc::result_out_of_range))
      fail_at("malformed number '" + std::string(t.lexeme.substr(0, 40)) + "'", t.line, t.col);
    if (r.ec == std::errc::result_out_of_range) {
      // Overflow reads as infinity, underflow as zero, as strtod gives them.
      std::string copy(t.lexeme);
      // from_chars leaves the number unchanged when it is out of range. strtod reads the value
      // again from the full lexeme, 0x included, and needs the copy for its closing zero byte.
      t.number = std::strtod(copy.c_str(), nullptr);
    }
  }

  // Starts on the opening quote and decodes into `t.text` until the same quote returns; the other
  // kind of quote is an ordinary character inside.
  void read_text(Token& t) {
    char quote = src_[pos_++];
    t.kind = Tok::Text;
    while (true) {
      // A bare line break ends the text in error; one after a backslash is handled below and stays
      // in the text. The message points at the opening quote.
      if (pos_ >= src_.size() || at_line_break()) fail_at("unfinished text", t.line, t.col);
      char c = src_[pos_];
      if (c == quote) {
        ++pos_;
        return;
      }
      if (c != '\\') {
        t.text += c;
        ++pos_;
        continue;
      }
      ++pos_;
      if (pos_ >= src_.size()) fail_at("unfinished text", t.line, t.col);
      char e = src_[pos_];
      switch (e) {
        case 'n': t.text += '\n'; break;
        case 't': t.text += '\t'; break;
        case 'r': t.text += '\r'; break;
        case 'a': t.text += '\a'; break;
        case 'b': t.text += '\b'; break;
        case 'f': t.text += '\f'; break;
        case 'v': t.text += '\v'; break;
        case '\\': t.text += '\\'; break;
        case '"': t.text += '"'; break;
        case '\'': t.text += '\''; break;
        case '\n':
        case '\r':
          // line_break() has already moved past the break, hence the `continue` around the step at
          // the loop's end. A backslash before \r\n adds a single \n.
          line_break();
          t.text += '\n';
          continue;
        case 'x': {
          // Both digits are looked up with a bounds check before anything moves. For `\x41`, hi is
          // 4 and lo is 1, giving 65, the letter A.
          int hi = pos_ + 1 < src_.size() ? hex_value(src_[pos_ + 1]) : -1;
          int lo = pos_ + 2 < src_.size() ? hex_value(src_[pos_ + 2]) : -1;
          if (hi < 0 || lo < 0) fail("invalid escape '\\x' (two hex digits expected)");
          t.text += static_cast<char>(hi * 16 + lo);
          // Goes to the second digit; the shared step at the loop's end then passes it.
          pos_ += 2;
          break;
        }
        default: {
          if (!is_digit(e)) {
            char buf[40];
            auto u = static_cast<unsigned char>(e);
            if (u >= 0x21 && u < 0x7f)
              std::snprintf(buf, sizeof buf, "invalid escape '\\%c'", e);
            else
              std::snprintf(buf, sizeof buf, "invalid escape '\\' before byte 0x%02x", u);
            fail(buf);
          }
          int v = 0;
          int n = 0;
          // Takes three digits at most, so `\0651` is byte 65 followed by the character 1. Three
          // digits can reach 999, hence the check against 255.
          while (n < 3 && pos_ < src_.size() && is_digit(src_[pos_])) {
            v = v * 10 + (src_[pos_] - '0');
            ++pos_;
            ++n;
          }
          if (v > 255) fail("escape '\\" + std::to_string(v) + "' is above 255");
          t.text += static_cast<char>(v);
          continue;  // pos_ is already past the digits
        }
      }
      ++pos_;
    }
  }

  std::string_view src_;
  size_t pos_ = 0;
  int line_ = 1;
  size_t line_start_ = 0;
};

// Holds the current token and at most one token of lookahead, which is all that the two grammars
// need.
class Parser {
 public:
  // Reads the first token at once, so construction itself can throw a Failure and belongs inside
  // the caller's try block.
  explicit Parser(std::string_view src) : lex_(src) { cur_ = lex_.next(); }

 protected:
  const Token& cur() const { return cur_; }
  // Reads ahead once and keeps the result until take() moves it up; repeated calls give the same
  // token.
  const Token& peek() {
    if (!has_ahead_) {
      ahead_ = lex_.next();
      has_ahead_ = true;
    }
    return ahead_;
  }
  // Returns the token by value because `cur_` is replaced here, which also changes what a
  // reference from cur() shows. Fetching the next token may throw, so a bad character is reported
  // as the token before it is consumed.
  Token take() {
    Token t = std::move(cur_);
    if (has_ahead_) {
      cur_ = std::move(ahead_);
      has_ahead_ = false;
    } else {
      cur_ = lex_.next();
    }
    return t;
  }
  bool accept(std::string_view p) {
    if (!cur_.is(p)) return false;
    take();
    return true;
  }
  // `what` only completes the message, as in "expected '=' after GAME near ...".
  void expect(std::string_view p, std::string_view what = {}) {
    if (accept(p)) return;
    fail("expected '" + std::string(p) + "'" + (what.empty() ? "" : " " + std::string(what)) + " near " +
         describe(cur_));
  }
  [[noreturn]] void fail(std::string message) const { fail_at(std::move(message), cur_); }
  [[noreturn]] static void fail_at(std::string message, const Token& t) {
    throw Failure{std::move(message), t.line, t.col};
  }

 private:
  Lexer lex_;
  Token cur_;
  Token ahead_;
  bool has_ahead_ = false;
};

std::string where(const Failure& f) {
  return f.message + " at line " + std::to_string(f.line) + " col " + std::to_string(f.col);
}

// ---------------------------------------------------------------------------
// Data mode: save text.

class SaveTextParser : public Parser {
 public:
  using Parser::Parser;

  // Accepts exactly one assignment to GAME with at most one semicolon after it; further text is
  // refused, so a save can't carry a second statement.
  core::Value parse() {
    if (!cur().is_name("GAME")) fail("expected 'GAME' near " + describe(cur()));
    take();
    expect("=", "after GAME");
    if (!cur().is("{")) fail("expected a table after 'GAME =' near " + describe(cur()));
    core::Value game = table(1);
    accept(";");
    if (cur().kind != Tok::End) fail("unexpected " + describe(cur()) + " after the GAME table");
    return game;
  }

 private:
  // The outermost table has depth 1. The limit is tested before the brace is consumed, which
  // bounds the recursion between table() and value().
  core::Value table(int depth) {
    if (depth > kMaxSaveTextDepth) fail("tables nested deeper than " + std::to_string(kMaxSaveTextDepth));
    expect("{");
    core::TableRef t = core::new_table();
    double n = 0;  // positional entries so far
    while (!cur().is("}")) {
      // The count runs over the whole text, nested tables included, and is tested before the entry
      // is read.
      if (++entries_ > kMaxSaveTextEntries) fail("more than " + std::to_string(kMaxSaveTextEntries) + " entries");
      core::Value key;
      core::Value value;
      // Kept so that a bad key or too much text is reported at the start of the entry, though by
      // then the parser has moved beyond it.
      Token at = cur();
      if (accept("[")) {
        key = key_value();
        expect("]", "after the key");
        expect("=", "after the key");
        value = this->value(depth);
      } else if (cur().kind == Tok::Name && !is_keyword(cur().lexeme) && peek().is("=")) {
        // Only the token after the name tells `hp = 3` from a positional entry such as `Point(1,
        // 2)`, hence the lookahead in the condition.
        key = core::Value(take().lexeme);
        take();
        value = this->value(depth);
      } else {
        // Keyed entries don't advance the count: in `{5, a = 1, 6}` the 5 gets key 1 and the 6 key
        // 2. A positional nil does use up its number.
        key = ++n;
        value = this->value(depth);
      }
      // Nested tables have added their own texts while being read, so one total covers the whole
      // save.
      text_bytes_ += key.text().size() + value.text().size();
      if (text_bytes_ > kMaxSaveTextTextBytes)
        fail_at("more than " + std::to_string(kMaxSaveTextTextBytes) + " bytes of texts", at);
      if (!t->set(key, std::move(value))) fail_at("invalid key", at);
      if (!accept(",") && !accept(";")) {
        // A separator may be left out only before the closing brace: `{1, 2,}` and `{1, 2}` pass,
        // `{1 2}` does not.
        if (!cur().is("}")) fail("expected ',' or '}' near " + describe(cur()));
      }
    }
    take();
    return core::Value(t);
  }

  core::Value key_value() {
    if (cur().kind == Tok::Text) return core::Value(take().text);
    if (cur().kind == Tok::Number || cur().is("-")) return number();
    fail("a key must be a number or a quoted text, not " + describe(cur()));
  }

  // Takes one minus at most: the lexer has no signed numbers, and two minus signs in a row would
  // start a comment.
  double number() {
    bool negative = accept("-");
    if (cur().kind != Tok::Number) fail("expected a number near " + describe(cur()));
    double d = take().number;
    return negative ? -d : d;
  }

  int whole_number() {
    Token at = cur();
    double d = number();
    // Written as a negated range so that NaN fails it as well. The range must hold before the
    // cast, since converting a double outside int's range is undefined. `3.0` passes, `1.5` does
    // not.
    if (!(d >= -2147483648.0 && d <= 2147483647.0) || std::floor(d) != d)
      fail_at("Point needs whole numbers", at);
    return static_cast<int>(d);
  }

  core::Value value(int depth) {
    // This refers to the current token, which take() replaces, so the branches below don't look at
    // `t` again after taking.
    const Token& t = cur();
    switch (t.kind) {
      case Tok::Number: return take().number;
      case Tok::Text: return core::Value(take().text);
      case Tok::Punct:
        if (t.is("-")) return number();
        // `depth` is that of the table around this value, so a table inside it is one deeper.
        if (t.is("{")) return table(depth + 1);
        break;
      case Tok::Name:
        if (t.is_name("true") || t.is_name("false")) return core::Value(take().lexeme == "true");
        if (t.is_name("nil")) {
          take();
          return {};
        }
        if (t.is_name("Point")) {
          take();
          expect("(", "after Point");
          int x = whole_number();
          expect(",", "between the Point's numbers");
          int y = whole_number();
          expect(")", "after the Point's numbers");
          return host::Point(x, y);
        }
        // Point is the one name with a meaning here, so save text can neither read globals nor
        // call functions.
        fail("name '" + std::string(t.lexeme.substr(0, 40)) + "' is not allowed in save text");
      case Tok::End: break;
    }
    fail("expected a value near " + describe(t));
  }

  size_t entries_ = 0;
  size_t text_bytes_ = 0;
};

// ---------------------------------------------------------------------------
// Effect-script mode: parse everything into a tree, then run it.

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

// One step of a chain. In `a.b[1]:c(2)` the steps after `a` are a Field, an Index and a Method
// that holds its own arguments.
struct Suffix {
  // The order matters: statement() takes kinds up to Index as places to assign to, and kinds from
  // Call on as calls.
  enum Kind { Field, Index, Call, Method } kind;
  core::Str* name = nullptr;  // Field and Method
  ExprPtr index;              // Index
  std::vector<ExprPtr> args;  // Call and Method
  int line = 1;
  int col = 1;
};

// A Chain has either `global` or `inner` as its head, then its suffixes from left to right. Line
// and column are kept because runtime messages need them after the tokens are gone.
struct Expr {
  enum Kind { Literal, Negate, Chain } kind = Literal;
  core::Value literal;
  core::Str* global = nullptr;  // head of a chain when it is a name
  ExprPtr inner;                // operand of Negate; head of a chain in parentheses
  std::vector<Suffix> suffixes;
  int line = 1;
  int col = 1;
};

// A null `value` marks a call statement, and Runner::run() branches on it.
struct Statement {
  ExprPtr target;  // a call, or the place assigned to
  ExprPtr value;   // set for assignments
};

class ScriptParser : public Parser {
 public:
  using Parser::Parser;

  // Semicolons are optional and may repeat; a statement ends where its expression can't go on.
  std::vector<Statement> chunk() {
    std::vector<Statement> out;
    while (cur().kind != Tok::End) {
      if (accept(";")) continue;
      out.push_back(statement());
    }
    return out;
  }

  ExprPtr single_expression() {
    ExprPtr e = expr();
    accept(";");
    if (cur().kind != Tok::End) fail("unexpected " + describe(cur()) + " after the expression");
    return e;
  }

 private:
  // Counts a level for as long as it lives. The limit bounds the recursion of this parser and,
  // since the tree is no deeper than the parse that built it, that of the Runner too.
  struct DepthGuard {
    explicit DepthGuard(ScriptParser& p) : p(p) {
      if (++p.depth_ > kMaxScriptDepth) p.fail("expressions nested deeper than " + std::to_string(kMaxScriptDepth));
    }
    ~DepthGuard() { --p.depth_; }
    ScriptParser& p;
  };

  [[noreturn]] void refuse_keyword() {
    fail("'" + std::string(cur().lexeme) + "' is not allowed in an effect script");
  }

  Statement statement() {
    Token at = cur();
    // Tested here so that `if` or `local` is refused as not allowed; chain() would merely say that
    // it expected a name.
    if (cur().kind == Tok::Name && is_keyword(cur().lexeme)) refuse_keyword();
    Statement s;
    s.target = chain();
    if (cur().is("=")) {
      // With no suffix the head must be a plain name, so `(a) = 1` is refused. With suffixes only
      // the last one counts: `f().x = 1` is fine, `x.f() = 1` is not.
      bool assignable = s.target->suffixes.empty()
                            ? s.target->global != nullptr
                            : s.target->suffixes.back().kind <= Suffix::Index;
      if (!assignable) fail_at("cannot assign to this expression", at);
      take();
      s.value = expr();
    } else if (cur().is(",")) {
      fail("multiple assignment is not allowed in an effect script");
    } else {
      // A lone `a.b` does nothing and is refused, as Lua does.
      bool call = !s.target->suffixes.empty() && s.target->suffixes.back().kind >= Suffix::Call;
      if (!call) fail_at("a statement must be a call or an assignment", at);
    }
    return s;
  }

  ExprPtr expr() {
    DepthGuard guard(*this);
    ExprPtr e = simple();
    // An operand is complete here, so an operator that follows is refused by name; otherwise `f(1
    // + 2)` would only complain of a missing parenthesis.
    binary_check();
    return e;
  }

  // Everything this language leaves out is named in the refusal.
  void binary_check() {
    const Token& t = cur();
    bool op = false;
    if (t.kind == Tok::Punct) {
      static constexpr std::string_view kOps[] = {"+", "-", "*", "/", "%", "^", "..", "==", "~=", "<", ">",
                                                  "<=", ">=", "//", "&", "|", "~", "<<", ">>"};
      for (std::string_view o : kOps) op = op || t.lexeme == o;
    } else if (t.kind == Tok::Name) {
      op = t.lexeme == "and" || t.lexeme == "or";
    }
    if (op) fail("operator '" + std::string(t.lexeme) + "' is not allowed in an effect script");
  }

  ExprPtr simple() {
    const Token& t = cur();
    // Value and position are copied into the node before take(), because `t` refers to the token
    // that take() replaces.
    auto lit = [&](core::Value v) {
      auto e = std::make_unique<Expr>();
      e->line = t.line;
      e->col = t.col;
      e->literal = std::move(v);
      take();
      return e;
    };
    switch (t.kind) {
      case Tok::Number: return lit(t.number);
      case Tok::Text: return lit(core::Value(t.text));
      case Tok::Name:
        // These three come before the keyword test, which would refuse them.
        if (t.is_name("true")) return lit(true);
        if (t.is_name("false")) return lit(false);
        if (t.is_name("nil")) return lit(core::Value());
        if (t.is_name("not")) fail("operator 'not' is not allowed in an effect script");
        if (is_keyword(t.lexeme)) refuse_keyword();
        return chain();
      case Tok::Punct:
        if (t.is("-")) {
          auto e = std::make_unique<Expr>();
          e->kind = Expr::Negate;
          e->line = t.line;
          e->col = t.col;
          take();
          // The minus recurses into simple() directly, without passing expr(), so it has to count
          // its own level.
          DepthGuard guard(*this);
          e->inner = simple();
          // Negated numbers are folded while parsing: `-5` becomes the literal -5. Other operands,
          // such as `-x`, keep the Negate node, and their type is checked at run time.
          if (e->inner->kind == Expr::Literal && e->inner->literal.is_number()) {
            e->inner->literal = -e->inner->literal.number();
            return std::move(e->inner);
          }
          return e;
        }
        if (t.is("(")) return chain();
        if (t.is("{")) fail("a table constructor is not allowed in an effect script");
        if (t.is("#")) fail("operator '#' is not allowed in an effect script");
        if (t.is("...")) fail("'...' is not allowed in an effect script");
        break;
      case Tok::End: break;
    }
    fail("expected an expression near " + describe(t));
  }

  // Keywords are refused as field names too, so `a.end` is an error while `a["end"]` is not.
  core::Str* name_after(std::string_view what) {
    if (cur().kind != Tok::Name || is_keyword(cur().lexeme))
      fail("expected a name after '" + std::string(what) + "' near " + describe(cur()));
    return core::Str::intern(take().lexeme);
  }

  std::vector<ExprPtr> arguments() {
    expect("(");
    std::vector<ExprPtr> args;
    if (!cur().is(")")) {
      do {
        // After a comma another expression must follow, so `f(1,)` is refused while `f()` passes.
        args.push_back(expr());
      } while (accept(","));
    }
    expect(")", "to close the arguments");
    return args;
  }

  ExprPtr chain() {
    auto e = std::make_unique<Expr>();
    e->kind = Expr::Chain;
    e->line = cur().line;
    e->col = cur().col;
    if (cur().is("(")) {
      take();
      e->inner = expr();
      expect(")");
    } else if (cur().kind == Tok::Name && !is_keyword(cur().lexeme)) {
      e->global = core::Str::intern(take().lexeme);
    } else {
      fail("expected a name near " + describe(cur()));
    }
    // Line breaks are not tokens, so a `(` at the start of the next line goes on with the chain as
    // a call; a semicolon before it prevents that.
    while (true) {
      Suffix s{};
      s.line = cur().line;
      s.col = cur().col;
      if (accept(".")) {
        s.kind = Suffix::Field;
        s.name = name_after(".");
      } else if (accept("[")) {
        s.kind = Suffix::Index;
        s.index = expr();
        expect("]");
      } else if (accept(":")) {
        s.kind = Suffix::Method;
        s.name = name_after(":");
        if (!cur().is("(")) fail("expected '(' after the method name near " + describe(cur()));
        // The guard ends with this branch, so a long row of calls such as `a:b():c()` adds no
        // depth, while calls nested in arguments do.
        DepthGuard guard(*this);
        s.args = arguments();
      } else if (cur().is("(")) {
        s.kind = Suffix::Call;
        DepthGuard guard(*this);
        s.args = arguments();
      } else {
        break;
      }
      e->suffixes.push_back(std::move(s));
    }
    return e;
  }

  int depth_ = 0;
};

// Walks the parsed tree against the world. A false result means that the problem has been logged
// already, so callers pass it up without logging again.
class Runner {
 public:
  explicit Runner(core::World& w) : w_(w) {}

  // False (logged) when the statement stopped on a runtime problem.
  bool run(const Statement& s) {
    if (!s.value) {
      core::Value ignored;
      return eval(*s.target, ignored);
    }
    return assign(*s.target, *s.value);
  }

  // Sets `out` only on success; after false it still holds what the caller had in it.
  bool eval(const Expr& e, core::Value& out) {
    switch (e.kind) {
      case Expr::Literal: out = e.literal; return true;
      case Expr::Negate: {
        core::Value v;
        if (!eval(*e.inner, v)) return false;
        if (!v.is_number()) return problem("attempt to negate a " + std::string(core::type_name(v.type())) + " value", e);
        out = -v.number();
        return true;
      }
      case Expr::Chain: return chain(e, e.suffixes.size(), out);
    }
    return false;
  }

 private:
  // What the current value was reached by, for messages: "global 'Board'".
  struct Origin {
    // Null when the value came from a call or a key that isn't text; text() then adds nothing.
    // Otherwise a nil field `bar` being called gives "attempt to call a nil value (field 'bar')".
    const char* kind = nullptr;
    core::Str* name = nullptr;
    std::string text() const {
      if (!kind) return {};
      return " (" + std::string(kind) + " '" + std::string(name->view()) + "')";
    }
  };

  // Takes an Expr or a Suffix as the place, and returns false so that callers can log and leave in
  // one statement.
  template <class At>
  bool problem(const std::string& message, const At& at) {
    w_.log("effect script error: " + message + " at line " + std::to_string(at.line) + " col " + std::to_string(at.col));
    return false;
  }

  static std::string kind_of(const core::Value& v) { return std::string(core::type_name(v.type())); }

  // Names from the parser are interned already, but a computed key may not be. The key must be
  // text, which callers test first.
  static core::Str* interned(const core::Value& key) {
    core::Str* s = key.str();
    return s->interned() ? s : core::Str::intern(s->view());
  }

  // Evaluates the head and the first `count` suffixes of a chain.
  bool chain(const Expr& e, size_t count, core::Value& out, Origin* last_origin = nullptr) {
    // assign() passes one less than the number of suffixes, to stop at the container it writes to.
    core::Value cur;
    Origin origin;
    if (e.global) {
      cur = w_.global(e.global);
      origin = {"global", e.global};
    } else if (!eval(*e.inner, cur)) {
      return false;
    }
    for (size_t i = 0; i < count; ++i) {
      const Suffix& s = e.suffixes[i];
      switch (s.kind) {
        case Suffix::Field:
        case Suffix::Index: {
          core::Value key;
          if (s.kind == Suffix::Field) {
            key = s.name;
          } else if (!eval(*s.index, key)) {
            return false;
          }
          core::Value next;
          if (!index(cur, key, next, origin, s)) return false;
          cur = std::move(next);
          // Keeps the name for a message about the next step; a number key has none to show.
          origin = key.is_text() ? Origin{"field", interned(key)} : Origin{};
          break;
        }
        case Suffix::Call: {
          // Tested before the arguments are evaluated, so calls inside them don't run when the
          // callee is no function.
          if (!cur.is_function()) return problem("attempt to call a " + kind_of(cur) + " value" + origin.text(), s);
          std::vector<core::Value> args;
          if (!arguments(s, args)) return false;
          cur = w_.call(cur, core::Args(args));
          origin = {};
          break;
        }
        case Suffix::Method: {
          if (core::Table* t = cur.table()) {
            // For a table, a missing method is reported here with its name. For objects and Points
            // only the kind is checked, and finding the method is left to the world.
            if (!t->get(s.name).is_function())
              return problem("attempt to call a " + kind_of(t->get(s.name)) + " value (method '" +
                                 std::string(s.name->view()) + "')",
                             s);
          } else if (!cur.is_object() && !cur.is_point()) {
            return problem("attempt to index a " + kind_of(cur) + " value" + origin.text(), s);
          }
          std::vector<core::Value> args;
          if (!arguments(s, args)) return false;
          cur = w_.method(cur, s.name, core::Args(args));
          origin = {};
          break;
        }
      }
    }
    if (last_origin) *last_origin = origin;
    out = std::move(cur);
    return true;
  }

  // Evaluates from left to right and stops at the first failure; what earlier arguments did stays
  // done.
  bool arguments(const Suffix& s, std::vector<core::Value>& out) {
    out.reserve(s.args.size());
    for (const ExprPtr& a : s.args) {
      core::Value v;
      if (!eval(*a, v)) return false;
      out.push_back(std::move(v));
    }
    return true;
  }

  bool index(const core::Value& self, const core::Value& key, core::Value& out, const Origin& origin, const Suffix& at) {
    if (core::Table* t = self.table()) {
      out = t->get(key);
      return true;
    }
    if (core::Object* o = self.object()) {
      // Objects and Points have named fields only, so another kind of key reads as nil, without a
      // message.
      out = key.is_text() ? o->get(w_, interned(key)) : core::Value();
      return true;
    }
    if (self.is_point()) {
      bool found = true;
      out = key.is_text() ? host::point_field(w_, self.point(), interned(key), found) : core::Value();
      return true;
    }
    return problem("attempt to index a " + kind_of(self) + " value" + origin.text(), at);
  }

  // The write comes last: in `a.b[i] = f()`, `a.b` is found first, then `i`, then f() runs. A
  // problem in any of them leaves the place unassigned, though what the calls did remains.
  bool assign(const Expr& target, const Expr& value_expr) {
    if (target.suffixes.empty()) {
      core::Value v;
      if (!eval(value_expr, v)) return false;
      w_.globals().set(core::Value(target.global), std::move(v));
      return true;
    }
    core::Value self;
    Origin origin;
    // The last suffix is left out because it names the place to write, not a value to read.
    if (!chain(target, target.suffixes.size() - 1, self, &origin)) return false;
    const Suffix& s = target.suffixes.back();
    core::Value key;
    if (s.kind == Suffix::Field) {
      key = s.name;
    } else if (!eval(*s.index, key)) {
      return false;
    }
    core::Value v;
    if (!eval(value_expr, v)) return false;
    if (core::Table* t = self.table()) {
      if (!t->set(key, std::move(v))) return problem("invalid key " + key.to_string() + " in an assignment", s);
      return true;
    }
    if (core::Object* o = self.object()) {
      if (!key.is_text() || !o->set(w_, interned(key), v))
        return problem("cannot set field '" + key.to_string() + "' of " + std::string(o->class_name()), s);
      return true;
    }
    if (self.is_point())  // an inline value: the write would reach only a copy
      return problem("cannot set a field of a Point value; assign a new Point instead", s);
    return problem("attempt to index a " + kind_of(self) + " value" + origin.text(), s);
  }

  core::World& w_;
};

bool too_long(core::World& w, std::string_view what, std::string_view text, size_t limit) {
  if (text.size() <= limit) return false;
  w.log(std::string(what) + " rejected: text too long (" + std::to_string(text.size()) + " bytes, limit " +
        std::to_string(limit) + ") at line 1 col 1");
  return true;
}

// Whether `read` gets through the text, for the parse-only checks.
template <class Read>
bool parses(std::string_view text, Read read) {
  // The same limit as for running, so a text that is too long counts as not parsing. Nothing is
  // logged, as there is no world to log to.
  if (text.size() > kMaxScriptBytes) return false;
  try {
    ScriptParser p(text);
    read(p);
    return true;
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace

// An empty result means that the text was refused and the reason logged; the world's globals are
// left alone either way.
std::optional<core::Value> read_save_text(core::World& w, std::string_view text) {
  if (too_long(w, "save text", text, kMaxSaveTextBytes)) return std::nullopt;
  try {
    SaveTextParser p(text);
    return p.parse();
  } catch (const Failure& f) {
    w.log("save text rejected: " + where(f));
    return std::nullopt;
  }
}

// GAME is replaced only after the whole text has been read, so a refused save leaves the earlier
// GAME in place.
bool load_save_text(core::World& w, std::string_view text) {
  std::optional<core::Value> game = read_save_text(w, text);
  if (!game) return false;
  static const core::Key kGame("GAME");
  w.set_global(kGame, std::move(*game));
  return true;
}

bool run_effect_script(core::World& w, std::string_view text) {
  if (too_long(w, "effect script", text, kMaxScriptBytes)) return false;
  // Lives longer than the parser. The tree owns its literals and holds interned names, so it needs
  // no token once parsing is done.
  std::vector<Statement> statements;
  try {
    ScriptParser p(text);
    statements = p.chunk();
  } catch (const Failure& f) {
    w.log("effect script rejected: " + where(f));
    return false;
  }
  Runner r(w);
  bool clean = true;
  // run() stands left of `&&` on purpose: a failed statement makes the result false, but the later
  // ones still run. The other way round, the first failure would skip the rest.
  for (const Statement& s : statements) clean = r.run(s) && clean;
  return clean;
}

// Empty on a refused text or a runtime problem, both logged. An expression that yields nil gives a
// filled optional that holds nil, so callers can tell the two apart.
std::optional<core::Value> eval_expression(core::World& w, std::string_view text) {
  if (too_long(w, "expression", text, kMaxScriptBytes)) return std::nullopt;
  ExprPtr e;
  try {
    ScriptParser p(text);
    e = p.single_expression();
  } catch (const Failure& f) {
    w.log("expression rejected: " + where(f));
    return std::nullopt;
  }
  Runner r(w);
  core::Value v;
  if (!r.eval(*e, v)) return std::nullopt;
  return v;
}

// Checks the syntax only: a script that passes may still fail when run, for instance by calling a
// global that is nil.
bool effect_script_parses(std::string_view text) {
  return parses(text, [](ScriptParser& p) { p.chunk(); });
}

bool expression_parses(std::string_view text) {
  return parses(text, [](ScriptParser& p) { p.single_expression(); });
}

}  // namespace host::standin
