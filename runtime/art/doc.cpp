/*
 * Turns the text of an art file into a tree of nodes, and offers a cheaper skim that lists only
 * the top-level keys. Parser walks the text once by recursive descent: value() picks a reader by
 * the first character, and object() and array() call it again for what they hold. All these
 * methods share one cursor with its line and column. The first syntax error is thrown as
 * SyntaxError and parse() turns it into an entry in the error list. topLevelKeys() works on the
 * raw text without Parser and gives byte offsets, which positionOf() turns into lines and columns
 * when they are needed.
 */
#include "runtime/art/doc.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_map>

#include "runtime/core/utf8.hpp"

namespace rt::art::doc {

// A linear search that answers null for a node that is not an object, so callers need not test the
// type first. The pointer leads into this node's member list and is good only while that list is
// unchanged.
const Member* Node::find(std::string_view key) const {
  if (!isObject()) return nullptr;
  for (auto& m : asObject())
    if (m.key == key) return &m;
  return nullptr;
}

const char* Node::typeName() const {
  // The cases follow the order of the alternatives in Node::value, so a change to that variant
  // must be made here too.
  switch (value.index()) {
    case 0:
      return "null";
    case 1:
      return "true/false";
    case 2:
      return "a number";
    case 3:
      return "a string";
    case 4:
      return "a list";
    default:
      return "an object";
  }
}

namespace {

// Deep enough for any art, shallow enough that a runaway file cannot exhaust the stack.
constexpr int kMaxDepth = 128;

// Carries a failure out of any depth of recursion in one step; parse() catches it, so it stays
// inside this file.
struct SyntaxError {
  Pos pos;
  std::string message;
};

// Holds only a view of the text, which must outlive the parser. The cursor runs forward only, so
// one parser reads one document.
class Parser {
 public:
  Parser(std::string_view text, std::shared_ptr<const std::string> file)
      : s_(text), file_(std::move(file)) {
    // Only the index moves here, so the first visible character still counts as column 1.
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;  // byte order mark
  }

  void document(Node& out) {
    skipSpace();
    if (atEnd()) fail(here(), "the file is empty; expected an object");
    value(out, 0);
    skipSpace();
    if (!atEnd()) fail(here(), "unexpected text after the end of the document");
  }

 private:
  std::string_view s_;
  std::shared_ptr<const std::string> file_;
  std::size_t i_ = 0;
  int line_ = 1, col_ = 1;

  bool atEnd() const { return i_ >= s_.size(); }
  // Yields a zero character at the end, which lets callers compare without a bounds check. A real
  // zero byte looks the same, so code that must tell the two apart asks atEnd().
  char peek() const { return atEnd() ? '\0' : s_[i_]; }
  Pos here() const { return {file_, line_, col_}; }

  [[noreturn]] void fail(Pos pos, std::string message) {
    throw SyntaxError{std::move(pos), std::move(message)};
  }

  // Moves over one byte and keeps line and column in step, so text is consumed through here and
  // not by changing the index. The caller must know that a byte is left.
  void advance() {
    unsigned char c = static_cast<unsigned char>(s_[i_++]);
    if (c == '\n') {
      ++line_;
      col_ = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++col_;  // count characters, not the continuation bytes of UTF-8
    }
  }

  void skipSpace() {
    while (!atEnd()) {
      char c = peek();
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        advance();
      } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '/') {
        while (!atEnd() && peek() != '\n') advance();
      } else if (c == '/' && i_ + 1 < s_.size() && s_[i_ + 1] == '*') {
        Pos start = here();
        advance();
        advance();
        while (!(peek() == '*' && i_ + 1 < s_.size() && s_[i_ + 1] == '/')) {
          if (atEnd()) fail(start, "unterminated /* comment");
          advance();
        }
        advance();
        advance();
      } else {
        break;
      }
    }
  }

  std::string describeHere() const {
    if (atEnd()) return "the end of the file";
    char c = peek();
    if (static_cast<unsigned char>(c) < 0x20) return "a control character";
    return std::string("'") + c + "'";
  }

  // The caller skips space first, so the recorded position is the value's own first character. The
  // document is at depth 0 and each list or object adds one, which bounds the recursion.
  void value(Node& out, int depth) {
    if (depth > kMaxDepth) fail(here(), "nesting is too deep");
    out.pos = here();
    char c = peek();
    if (c == '{') {
      object(out, depth);
    } else if (c == '[') {
      array(out, depth);
    } else if (c == '"') {
      out.value = string();
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      out.value = number();
    } else if (isIdentStart(c)) {
      // identifier() moves the cursor past the word, so its start is saved for the message.
      Pos at = here();
      std::string word = identifier();
      if (word == "true")
        out.value = true;
      else if (word == "false")
        out.value = false;
      else if (word == "null")
        out.value = nullptr;
      else
        fail(at, "unexpected word '" + word + "' (text must be in double quotes)");
    } else {
      fail(here(), "expected a value, found " + describeHere());
    }
  }

  static bool isIdentStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
  }
  // Digits and dots may follow the first character, so a bare key such as hero.arm2 is read as one
  // key.
  static bool isIdentChar(char c) { return isIdentStart(c) || (c >= '0' && c <= '9') || c == '.'; }

  std::string identifier() {
    std::size_t start = i_;
    while (!atEnd() && isIdentChar(peek())) advance();
    return std::string(s_.substr(start, i_ - start));
  }

  // Expects the cursor on the opening brace. After a comma the loop returns to the test for a
  // closing brace, which is what permits a trailing comma.
  void object(Node& out, int depth) {
    Object members;
    // Key to its member's place, so a file of many symbols is checked in linear time.
    std::unordered_map<std::string, std::size_t> seen;
    advance();  // {
    for (;;) {
      skipSpace();
      if (peek() == '}') break;
      Member m;
      m.keyPos = here();
      if (peek() == '"')
        m.key = string();
      else if (isIdentStart(peek()))
        m.key = identifier();
      else
        fail(here(), "expected a key or '}', found " + describeHere());
      // Stores the index this member will have once it is pushed below. If the key is already
      // there, emplace changes nothing and returns the earlier entry, whose index leads to the
      // line of the first use.
      if (auto [it, fresh] = seen.emplace(m.key, members.size()); !fresh)
        fail(m.keyPos, "duplicate key '" + m.key + "' (first at line " +
                           std::to_string(members[it->second].keyPos.line) + ")");
      skipSpace();
      if (peek() != ':')
        fail(here(), "expected ':' after key '" + m.key + "', found " + describeHere());
      advance();
      skipSpace();
      m.value = std::make_shared<Node>();
      value(*m.value, depth + 1);
      members.push_back(std::move(m));
      skipSpace();
      if (peek() == ',') {
        advance();
        continue;
      }
      if (peek() == '}') break;
      fail(here(), "expected ',' or '}', found " + describeHere());
    }
    advance();  // }
    out.value = std::move(members);
  }

  void array(Node& out, int depth) {
    Array items;
    advance();  // [
    for (;;) {
      skipSpace();
      if (peek() == ']') break;
      // The element is parsed in place. Nested lists fill their own local vectors, so this one
      // does not grow while the reference to its last element is in use.
      items.emplace_back();
      value(items.back(), depth + 1);
      skipSpace();
      if (peek() == ',') {
        advance();
        continue;
      }
      if (peek() == ']') break;
      fail(here(), "expected ',' or ']', found " + describeHere());
    }
    advance();  // ]
    out.value = std::move(items);
  }

  // Builds the value from the left, 16 times the sum so far plus the new digit: 00E9 gives 0, 0,
  // 14, then 14 * 16 + 9 = 233.
  std::uint32_t hex4() {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      char c = peek();
      int d = (c >= '0' && c <= '9')   ? c - '0'
              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                       : -1;
      if (d < 0) fail(here(), "expected four hex digits after \\u");
      v = v * 16 + static_cast<std::uint32_t>(d);
      advance();
    }
    return v;
  }

  // Reads a quoted key or value, starting on the opening quote, and returns it with the escapes
  // replaced. Other bytes are copied as they are, so UTF-8 text passes through unchanged.
  std::string string() {
    Pos start = here();
    advance();  // "
    std::string out;
    for (;;) {
      if (atEnd()) fail(start, "unterminated string");
      char c = peek();
      if (c == '"') break;
      // A raw line break most likely means a missing quote, so the error points at the start of
      // the string.
      if (c == '\n') fail(start, "unterminated string (use \\n for a line break)");
      if (static_cast<unsigned char>(c) < 0x20) fail(here(), "control character in a string");
      if (c != '\\') {
        out += c;
        advance();
        continue;
      }
      // The position of the backslash, so that a bad escape is reported where it begins.
      Pos esc = here();
      advance();
      char e = peek();
      if (atEnd()) fail(start, "unterminated string");
      advance();
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          std::uint32_t cp = hex4();
          // Characters above FFFF are written as two escapes, and each half alone is an error.
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (peek() != '\\') fail(esc, "a high surrogate must be followed by a low one");
            advance();
            if (peek() != 'u') fail(esc, "a high surrogate must be followed by a low one");
            advance();
            std::uint32_t lo = hex4();
            if (lo < 0xDC00 || lo > 0xDFFF) fail(esc, "invalid low surrogate");
            // Each half carries ten bits. For D83D and DE00 this is 0x10000 + (0x3D << 10) + 0x200
            // = 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            fail(esc, "a low surrogate without a high one");
          }
          rt::appendUtf8(out, static_cast<char32_t>(cp));
          break;
        }
        default:
          fail(esc, std::string("unknown escape \\") + e);
      }
    }
    advance();  // "
    return out;
  }

  // Checks the form by hand first, because from_chars accepts spellings that are refused here,
  // such as "1." with no digit after the point.
  double number() {
    Pos start = here();
    std::size_t b = i_;
    if (peek() == '-') advance();
    // A leading zero stands alone: in 012 the cursor stops at the 1, and the check after the
    // exponent rejects the number.
    if (peek() == '0') {
      advance();
    } else if (peek() >= '1' && peek() <= '9') {
      while (peek() >= '0' && peek() <= '9') advance();
    } else {
      fail(start, "malformed number");
    }
    if (peek() == '.') {
      advance();
      if (!(peek() >= '0' && peek() <= '9'))
        fail(start, "malformed number (digits must follow '.')");
      while (peek() >= '0' && peek() <= '9') advance();
    }
    if (peek() == 'e' || peek() == 'E') {
      advance();
      if (peek() == '+' || peek() == '-') advance();
      if (!(peek() >= '0' && peek() <= '9')) fail(start, "malformed number (exponent)");
      while (peek() >= '0' && peek() <= '9') advance();
    }
    // Catches letters, digits or a dot stuck to the end, as in 12px or 1.2.3, which would
    // otherwise give a confusing message about a missing comma.
    if (isIdentChar(peek())) fail(start, "malformed number");
    double v = 0;
    // from_chars ignores the locale, so the decimal point is a dot on every machine. A value too
    // large for a double, such as 1e999, ends up as an error.
    auto [p, ec] = std::from_chars(s_.data() + b, s_.data() + i_, v);
    if (ec != std::errc() || p != s_.data() + i_) fail(start, "number out of range");
    return v;
  }
};

}  // namespace

// Stops at the first syntax error, since nothing after it can be read reliably; a failed file
// therefore adds exactly one entry.
bool parse(std::string_view text, const std::shared_ptr<const std::string>& file, Node& out,
           std::vector<Error>& errors) {
  try {
    Parser(text, file).document(out);
    return true;
  } catch (const SyntaxError& e) {
    errors.push_back(errorAt(e.pos, e.message));
    return false;
  }
}

namespace {

// The first byte at or after `i` that is one of `set`, or the end.
std::size_t findAny(std::string_view s, std::size_t i, std::string_view set) {
  // A table of all byte values makes each step one lookup. The casts keep bytes above 127 from
  // becoming negative indexes.
  bool wanted[256] = {};
  for (char c : set) wanted[static_cast<unsigned char>(c)] = true;
  while (i < s.size() && !wanted[static_cast<unsigned char>(s[i])]) ++i;
  return i;
}

bool isKeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$' || c == '.';
}

}  // namespace

// Tracks the open brackets and records a word or string only when a key is due directly inside the
// outer object. In {a: {b: 1}, c: 2} it records a and c: b lies one level too deep, and the comma
// after the inner brace makes a key due again.
bool topLevelKeys(std::string_view s, std::vector<TopKey>& out) {
  std::size_t i = s.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  std::vector<char> closers;  // the brackets still open, innermost last
  bool opened = false, closed = false;
  bool expectKey = false;  // inside the top-level object, where a key comes next
  while (i < s.size()) {
    char c = s[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      // With no line break left, find gives npos, the largest value, and min turns that into the
      // end of the text.
      i = std::min(s.find('\n', i), s.size());
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      i = s.find("*/", i + 2);
      if (i == std::string_view::npos) return false;
      i += 2;
    } else if (closers.empty()) {
      // Also reached after the outer object has closed, where anything but space and comments
      // makes the skim fail.
      if (opened || c != '{') return false;  // one object and nothing else
      opened = true;
      closers.push_back('}');
      expectKey = true;
      ++i;
    } else if (closers.size() > 1 && c != '{' && c != '[' && c != '}' && c != ']' && c != '"') {
      // Deep inside a symbol only brackets, strings and comments matter.
      i = findAny(s, i + 1, "{}[]\"/");
    } else if (c == '{' || c == '[') {
      closers.push_back(c == '{' ? '}' : ']');
      ++i;
    } else if (c == '}' || c == ']') {
      if (closers.back() != c) return false;
      closers.pop_back();
      // Becomes true when the outermost brace closes, so a text that ends with brackets still open
      // returns false.
      closed = closers.empty();
      ++i;
    } else if (c == '"') {
      std::size_t start = i;
      std::size_t j = i + 1;
      bool escaped = false;
      for (;; ++j) {
        j = findAny(s, j, "\"\\\n");
        if (j == s.size() || s[j] == '\n') return false;
        if (s[j] == '"') break;
        escaped = true;
        ++j;  // the escaped character
      }
      if (expectKey && closers.size() == 1) {
        if (escaped) return false;  // rare in symbol names; parse() reads those
        out.push_back({std::string(s.substr(start + 1, j - start - 1)), start});
        expectKey = false;
      }
      // Continues after the closing quote, so brackets and commas inside a string are not counted.
      i = j + 1;
    } else if (c == ',') {
      // A comma directly inside the outer object announces the next key; one inside a top-level
      // list does not.
      expectKey = closers.size() == 1;
      ++i;
    } else if (isKeyChar(c) || c == '-' || c == '+') {
      std::size_t start = i;
      while (i < s.size() && (isKeyChar(s[i]) || s[i] == '-' || s[i] == '+')) ++i;
      if (expectKey && closers.size() == 1) {
        out.push_back({std::string(s.substr(start, i - start)), start});
        expectKey = false;
      }
    } else {
      ++i;  // ':' and anything else parse() will judge
    }
  }
  return closed;
}

Pos positionOf(std::string_view text, std::size_t offset,
               const std::shared_ptr<const std::string>& file) {
  Pos pos{file, 1, 1};
  for (std::size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0; i < offset && i < text.size();
       ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++pos.line;
      pos.column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++pos.column;
    }
  }
  return pos;
}

}  // namespace rt::art::doc
