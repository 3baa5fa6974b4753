#include "core/save_text.h"

#include <cmath>

namespace core {

namespace {

class Writer {
 public:
  explicit Writer(std::vector<std::string>* skipped, bool every_value = false)
      : skipped_(skipped), every_value_(every_value) {}

  std::string out;
  // Set once the state is over a limit; the writing stops there.
  std::string refused;

  void table(const Table& t) {
    stack_.push_back(&t);
    out += '{';
    bool first = true;
    t.each([&](const Value& key, const Value& value) {
      if (!refused.empty()) return;
      size_t mark = path_.size();
      append_key(path_, key);
      if (entry_ok(key, value) && count(key, value)) {
        if (!first) out += ',';
        first = false;
        out += " \n";
        append_key(out, key);
        out += " = ";
        this->value(value);
      }
      path_.resize(mark);
    });
    out += " \n}";
    stack_.pop_back();
  }

  // Writes a value already known to have a save form (or, for value_form,
  // falls back to its log text).
  void value(const Value& v) {
    switch (v.type()) {
      case Type::Table:
        // Shown whole, a table inside itself or too deep gives its log text.
        if (every_value_ && !fits(v.table())) {
          out += v.to_string();
          return;
        }
        table(*v.table());
        return;
      case Type::Text: append_quoted(out, v.text()); return;
      case Type::Number: append_number(out, v.number()); return;
      case Type::Bool: out += v.as_bool() ? "true" : "false"; return;
      case Type::Point: out += v.point().GetLuaString(); return;
      case Type::Object: {
        std::string form = v.object()->save_form();
        out += form.empty() ? v.to_string() : form;
        text_bytes_ += form.size();
        return;
      }
      case Type::Nil:
      case Type::Function: out += v.to_string(); return;
    }
  }

  static void append_quoted(std::string& s, std::string_view text) {
    s += '"';
    for (char c : text) {
      switch (c) {
        case '"': s += "\\\""; break;
        case '\\': s += "\\\\"; break;
        case '\n': s += "\\n"; break;
        case '\r': s += "\\r"; break;
        case '\0': s += "\\000"; break;  // three digits: a digit after it stays its own
        default: s += c;
      }
    }
    s += '"';
  }

 private:
  static void append_number(std::string& s, double n) {
    // %.14g has no text for infinity that reads back; an overflowing literal does.
    if (std::isinf(n))
      s += n > 0 ? "1e999" : "-1e999";
    else
      s += format_number(n);
  }

  static void append_key(std::string& s, const Value& key) {
    s += '[';
    if (key.is_text())
      append_quoted(s, key.text());
    else if (key.is_number())
      append_number(s, key.number());
    else
      s += key.to_string();
    s += ']';
  }

  // Counts the entry against the limits; false (and the save refused) past one.
  bool count(const Value& key, const Value& value) {
    text_bytes_ += key.text().size() + value.text().size();
    if (++entries_ > kMaxSaveEntries)
      refused = "more than " + std::to_string(kMaxSaveEntries) + " entries";
    else if (text_bytes_ > kMaxSaveTextBytes)
      refused = "more than " + std::to_string(kMaxSaveTextBytes) + " bytes of texts";
    return refused.empty();
  }

  bool fits(const Table* t) const {
    for (const Table* open : stack_)
      if (open == t) return false;
    return static_cast<int>(stack_.size()) < kMaxSaveDepth;
  }

  bool entry_ok(const Value& key, const Value& value) {
    // Shown whole, every entry is written, in its log text where it has no save form.
    if (every_value_) return !value.is_nil();
    if (!key.is_text() && !key.is_number()) return skip("a " + std::string(type_name(key.type())) + " key has no save form");
    switch (value.type()) {
      case Type::Nil: return false;
      case Type::Bool:
      case Type::Text:
      case Type::Point: return true;
      case Type::Number: return !std::isnan(value.number()) || skip("NaN has no save form");
      case Type::Function: return skip("a function has no save form");
      case Type::Object:
        return !value.object()->save_form().empty() ||
               skip(std::string(value.object()->class_name()) + " has no save form");
      case Type::Table: {
        const Table* t = value.table();
        for (const Table* open : stack_)
          if (open == t) return skip("table contains itself");
        if (static_cast<int>(stack_.size()) >= kMaxSaveDepth)
          return skip("tables nested deeper than " + std::to_string(kMaxSaveDepth));
        return true;
      }
    }
    return false;
  }

  bool skip(const std::string& reason) {
    if (skipped_) skipped_->push_back(path_ + ": " + reason);
    return false;
  }

  std::vector<std::string>* skipped_;
  bool every_value_;
  std::vector<const Table*> stack_;  // tables being written, outermost first
  size_t entries_ = 0;
  size_t text_bytes_ = 0;
  std::string path_;                 // key forms from the top down to the current entry
};

}  // namespace

namespace {

// The written text, or nothing when the state is over a limit.
std::string finish(Writer& w, std::vector<std::string>* skipped) {
  if (w.refused.empty()) return std::move(w.out);
  if (skipped) skipped->push_back("the whole save: " + w.refused + ", over the limit a save can be read back with");
  return {};
}

}  // namespace

std::string save_table(const Table& t, std::vector<std::string>* skipped) {
  Writer w(skipped);
  w.table(t);
  return finish(w, skipped);
}

std::string save_text(const Table& game, std::vector<std::string>* skipped) {
  Writer w(skipped);
  w.out = " \n\nGAME = ";
  w.table(game);
  w.out += "\n\n";
  return finish(w, skipped);
}

std::string value_form(const Value& v, std::vector<std::string>* skipped) {
  Writer w(skipped, true);
  w.value(v);
  return std::move(w.out);
}

std::string quote_text(std::string_view text) {
  std::string s;
  Writer::append_quoted(s, text);
  return s;
}

}  // namespace core
