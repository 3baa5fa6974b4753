#include "tools/glyphs/glyph_rules.h"

#include <cstdio>
#include <memory>
#include <sstream>

namespace glyphs {

namespace {

constexpr size_t kSimplified = 2158, kShared = 1246, kTraditionalOnly = 1057, kFormsA = 241;

bool read_file(const std::string& path, std::string& out) {
  const bool packed = path.size() > 4 && path.compare(path.size() - 4, 4, ".bz2") == 0;
  std::FILE* f = packed ? popen(("bzcat '" + path + "' 2>/dev/null").c_str(), "r") : std::fopen(path.c_str(), "r");
  if (!f) return false;
  char buf[65536];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
  const int rc = packed ? pclose(f) : std::fclose(f);
  return rc == 0 && !out.empty();
}

char32_t hex(const std::string& s) { return static_cast<char32_t>(std::stoul(s, nullptr, 16)); }

std::vector<std::string> split(const std::string& line, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// "U+4E00" to its code point.
char32_t uplus(const std::string& s) { return s.rfind("U+", 0) == 0 ? hex(s.substr(2)) : 0; }

// Unihan lines: "U+XXXX<TAB>field<TAB>value".
template <class F>
void each_unihan(const std::string& text, F f) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    auto parts = split(line, '\t');
    if (parts.size() >= 3) f(uplus(parts[0]), parts[1], parts[2]);
  }
}

void add_range(std::vector<char32_t>& out, const UnicodeTables& t, char32_t first, char32_t last) {
  for (auto it = t.names.lower_bound(first); it != t.names.end() && it->first <= last; ++it) out.push_back(it->first);
}

}  // namespace

UnicodeTables read_tables(const std::string& folder, std::string& error) {
  UnicodeTables t;
  std::string data, variants, mappings;
  const std::string dir = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  if (!read_file(dir + "UnicodeData.txt", data)) error = "cannot read " + dir + "UnicodeData.txt";
  if (!read_file(dir + "Unihan_Variants.txt.bz2", variants) && !read_file(dir + "Unihan_Variants.txt", variants))
    error = "cannot read " + dir + "Unihan_Variants.txt(.bz2)";
  if (!read_file(dir + "Unihan_OtherMappings.txt.bz2", mappings) &&
      !read_file(dir + "Unihan_OtherMappings.txt", mappings))
    error = "cannot read " + dir + "Unihan_OtherMappings.txt(.bz2)";
  if (!error.empty()) return {};

  std::istringstream in(data);
  char32_t range_first = 0;
  for (std::string line; std::getline(in, line);) {
    auto f = split(line, ';');
    if (f.size() < 6) continue;
    const char32_t c = hex(f[0]);
    const std::string& name = f[1];
    // A range of algorithmic names stands as its First and Last lines.
    if (name.size() > 8 && name.compare(name.size() - 8, 8, ", First>") == 0) {
      range_first = c;
      continue;
    }
    if (name.size() > 7 && name.compare(name.size() - 7, 7, ", Last>") == 0) {
      for (char32_t r = range_first; r <= c; ++r) t.names[r] = name;
      continue;
    }
    t.names[c] = name;
    std::vector<char32_t> d;
    for (const std::string& tok : split(f[5], ' '))
      if (!tok.empty() && tok[0] != '<') d.push_back(hex(tok));
    if (!d.empty()) t.decomposition[c] = d;
  }
  each_unihan(variants, [&](char32_t c, const std::string& field, const std::string& value) {
    if (field != "kTraditionalVariant") return;
    for (const std::string& v : split(value, ' ')) t.traditional[c].push_back(uplus(v));
  });
  each_unihan(mappings, [&](char32_t c, const std::string& field, const std::string& value) {
    if (field == "kJis0") t.jis0208.insert(c);
    if (field == "kTGH")
      for (const std::string& v : split(value, ' '))
        if (v.rfind("2013:", 0) == 0) t.tgh[c] = std::stoi(v.substr(5));
  });
  return t;
}

Selections select(const UnicodeTables& t) {
  Selections s;
  std::map<int, char32_t> table_order;
  for (const auto& [c, n] : t.tgh) table_order[n] = c;

  std::set<char32_t> simplified;
  for (const auto& [n, c] : table_order) {
    if (simplified.size() == kSimplified) break;
    if (c >= 0x4E00 && c <= 0x9F9F) simplified.insert(c);
  }
  s.simplified.assign(simplified.begin(), simplified.end());

  std::set<char32_t> traditional;
  size_t shared = 0, own = 0;
  for (const auto& [n, c] : table_order) {
    if (shared == kShared && own == kTraditionalOnly) break;
    auto it = t.traditional.find(c);
    const std::vector<char32_t> forms = it == t.traditional.end() ? std::vector<char32_t>{c} : it->second;
    for (char32_t f : forms) {
      if (f < 0x4E00 || f > 0x9F90 || traditional.count(f)) continue;
      size_t& count = simplified.count(f) ? shared : own;
      if (count == (simplified.count(f) ? kShared : kTraditionalOnly)) continue;
      traditional.insert(f);
      ++count;
    }
  }
  s.traditional.assign(traditional.begin(), traditional.end());

  std::set<char32_t> ja{0x2026, 0x203B};
  std::vector<char32_t> tmp;
  add_range(tmp, t, 0x3000, 0x30FF);
  add_range(tmp, t, 0xFF01, 0xFF9F);
  ja.insert(tmp.begin(), tmp.end());
  for (char32_t c : t.jis0208)
    if (t.names.count(c)) ja.insert(c);
  s.japanese_rest.assign(ja.begin(), ja.end());

  std::vector<char32_t> ko{0x2026};
  add_range(ko, t, 0x3000, 0x303F);
  add_range(ko, t, 0x3131, 0x318E);
  add_range(ko, t, 0xAC00, 0xD7A3);
  add_range(ko, t, 0xFF01, 0xFF5E);
  s.korean_rest = ko;

  std::set<char32_t> forms;
  for (auto it = t.names.lower_bound(0xFB50); it != t.names.end() && it->first <= 0xFDFC; ++it)
    if (it->second.find("LIGATURE") == std::string::npos) forms.insert(it->first);
  for (auto it = t.names.lower_bound(0xFB50); it != t.names.end() && it->first <= 0xFDFC; ++it) {
    if (forms.size() == kFormsA) break;
    auto d = t.decomposition.find(it->first);
    if (it->second.find("LIGATURE") == std::string::npos || d == t.decomposition.end() || d->second.size() != 2)
      continue;
    bool letters = true;
    for (char32_t c : d->second) letters = letters && c >= 0x0621 && c <= 0x064A;
    if (letters) forms.insert(it->first);
  }
  s.arabic_forms_a.assign(forms.begin(), forms.end());
  return s;
}

namespace {

void render_list(std::ostringstream& out, const char* name, const std::vector<char32_t>& cps) {
  out << "// " << cps.size() << " characters\n";
  out << "constexpr GlyphRange " << name << "[] = {";
  int on_line = 0;
  for (size_t i = 0; i < cps.size();) {
    size_t j = i;
    while (j + 1 < cps.size() && cps[j + 1] == cps[j] + 1) ++j;
    if (on_line % 6 == 0) out << "\n   ";
    char buf[32];
    std::snprintf(buf, sizeof buf, " {0x%04X, 0x%04X},", static_cast<unsigned>(cps[i]), static_cast<unsigned>(cps[j]));
    out << buf;
    ++on_line;
    i = j + 1;
  }
  out << "\n};\n\n";
}

}  // namespace

std::string render(const Selections& s) {
  std::ostringstream out;
  out << "// Generated by tools/glyphs from Debian's unicode-data; do not edit.\n"
         "// The rules are in tools/glyphs/glyph_rules.h. Ranges are inclusive.\n\n";
  render_list(out, "kSimplifiedIdeographs", s.simplified);
  render_list(out, "kTraditionalIdeographs", s.traditional);
  render_list(out, "kJapaneseRest", s.japanese_rest);
  render_list(out, "kKoreanRest", s.korean_rest);
  render_list(out, "kArabicFormsA", s.arabic_forms_a);
  return out.str();
}

}  // namespace glyphs
