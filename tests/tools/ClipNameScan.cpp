/*
 * Gathers the clip names that C++ sources and JSON files mention, by reading them as text. For a
 * source, Scanner blanks the comments, records function bodies, widens the list of clip operations
 * by the functions that wrap them, and then takes the names from the arguments of those calls,
 * following identifiers to their definitions in the same text. For JSON, strings count when they
 * lie below a key that sounds like audio. ClipNamesBelow applies one or the other to each matching
 * file under a folder and merges the results.
 */
#include "tools/ClipNameScan.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

namespace dino::test {
namespace {

// The audio manager's operations that take clip names.
const std::set<std::string> kClipCalls = {"PlaySound",       "PlayOneShot",      "PlayRandom", "PlayMusic",
                                          "PlayBundleSound", "PlayRandomBundle", "IsPlaying",  "StopSound",
                                          "ReleaseAfter",    "GetSource",        "Replay",     "ReleaseSound"};
// Words that can stand before a parenthesis and a brace, as in "if (x) {", and would otherwise be
// taken for function definitions.
const std::set<std::string> kNotFunctions = {"if", "for", "while", "switch", "catch", "return", "sizeof", "defined"};

// The cast matters: isalnum is undefined for negative values, which a plain char can hold.
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A clip name is one word: letters, digits, '_' and '-'.
bool LooksLikeClip(const std::string& s) {
  // An empty literal names nothing. Below, a space, dot or slash rules a string out, so messages
  // and paths are not taken for clips.
  if (s.empty()) return false;
  for (char c : s)
    if (!IsIdentChar(c) && c != '-') return false;
  return true;
}

// Comments become spaces; string literals stay.
std::string StripComments(std::string_view src) {
  // Works on a copy of the same length and keeps the newlines, so words on either side of a
  // comment do not run together.
  std::string out(src);
  size_t i = 0;
  while (i < out.size()) {
    char c = out[i];
    // Literals are stepped over first, so the slashes in "a//b" do not start a comment. A
    // backslash skips the character after it, which keeps \" from ending the literal.
    if (c == '"' || c == '\'') {
      for (++i; i < out.size() && out[i] != c; ++i)
        if (out[i] == '\\') ++i;
      ++i;
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
      size_t end = out.find("*/", i + 2);
      // A block comment that is never closed runs to the end of the text.
      end = end == std::string::npos ? out.size() : end + 2;
      for (; i < end; ++i)
        if (out[i] != '\n') out[i] = ' ';
    } else {
      ++i;
    }
  }
  return out;
}

// Index just past the bracket that closes the one at `open` (skipping literals); npos if none.
size_t MatchClose(const std::string& s, size_t open) {
  const char o = s[open];
  const char c = o == '(' ? ')' : o == '{' ? '}' : ']';
  // Only brackets of the opening kind are counted. For "(a(b))" from 0 the depth goes 1, 2, 1, 0
  // and the result is 6, one past the last parenthesis. The character at open must itself be a
  // bracket.
  int depth = 0;
  for (size_t i = open; i < s.size(); ++i) {
    char ch = s[i];
    if (ch == '"' || ch == '\'') {
      for (++i; i < s.size() && s[i] != ch; ++i)
        if (s[i] == '\\') ++i;
    } else if (ch == o) {
      ++depth;
    } else if (ch == c && --depth == 0) {
      return i + 1;
    }
  }
  return std::string::npos;
}

// Returns an index at or past the end unchanged. That includes npos, so a failed MatchClose can be
// passed straight in and the caller's bounds check then stops it.
size_t SkipSpace(const std::string& s, size_t i) {
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

// A name maps to several bodies because overloads, and methods of the same name in different
// classes, share its last word.
struct Source {
  std::string text;
  std::map<std::string, std::vector<std::string>> functionBodies;  // name -> bodies
};

// Function definitions: name ( ... ) [const|override|noexcept|-> T]* { body }.
void FindFunctions(Source& src) {
  const std::string& s = src.text;
  for (size_t i = 0; i < s.size(); ++i) {
    // Only the first character of a word goes on; starting in the middle would find "Sound("
    // inside "PlaySound(".
    if (!IsIdentChar(s[i]) || (i > 0 && IsIdentChar(s[i - 1]))) continue;
    size_t end = i;
    while (end < s.size() && IsIdentChar(s[end])) ++end;
    std::string name = s.substr(i, end - i);
    size_t p = SkipSpace(s, end);
    if (p >= s.size() || s[p] != '(' || kNotFunctions.count(name) || std::isdigit(static_cast<unsigned char>(name[0]))) {
      i = end - 1;
      continue;
    }
    size_t close = MatchClose(s, p);
    if (close == std::string::npos) break;
    // What comes first after the parameter list decides. In "int F() const {" the loop reaches the
    // brace, a definition; in "F(x);" it stops at the semicolon, a call.
    size_t q = SkipSpace(s, close);
    // qualifiers and a trailing return type
    while (q < s.size() && s[q] != '{' && s[q] != ';' && s[q] != ')' && s[q] != ',' && s[q] != '(' && s[q] != '=' &&
           s[q] != '}')
      ++q;
    if (q < s.size() && s[q] == '{') {
      size_t bodyEnd = MatchClose(s, q);
      if (bodyEnd != std::string::npos) src.functionBodies[name].push_back(s.substr(q, bodyEnd - q));
    }
    // Goes on right after the name rather than after the body, so words inside the body are tried
    // as well. The loop's own increment makes up for the -1.
    i = end - 1;
  }
}

// Definitions of a variable: NAME [ [] ] = { ... } | NAME { ... } | NAME = expression ;
std::vector<std::string> VariableDefinitions(const std::string& s, const std::string& name) {
  std::vector<std::string> out;
  // The name needs no escaping, since the caller passes plain identifiers.
  const std::regex def("\\b" + name + "\\b");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), def); it != std::sregex_iterator(); ++it) {
    size_t at = static_cast<size_t>(it->position(0));
    // A declaration has a type before the name; a plain assignment ("x = ...") does not count.
    size_t before = at;
    while (before > 0 && std::isspace(static_cast<unsigned char>(s[before - 1]))) --before;
    if (before == 0) continue;
    char prev = s[before - 1];
    // The character before the name stands in for a type: "string x" and "char* x" pass, "(x" and
    // ", x" do not. A word such as return passes too, but without "=" or a brace after the name
    // nothing is taken.
    if (!IsIdentChar(prev) && prev != '>' && prev != '*' && prev != '&') continue;
    size_t i = at + name.size();
    i = SkipSpace(s, i);
    if (i < s.size() && s[i] == '[') i = SkipSpace(s, MatchClose(s, i));
    bool assigned = false;
    // A second "=" makes it a comparison, not a definition.
    if (i < s.size() && s[i] == '=' && (i + 1 >= s.size() || s[i + 1] != '=')) {
      assigned = true;
      i = SkipSpace(s, i + 1);
    }
    if (i < s.size() && s[i] == '{') {
      size_t end = MatchClose(s, i);
      if (end != std::string::npos) out.push_back(s.substr(i, end - i));
    } else if (assigned) {
      // Runs to the semicolon but jumps over bracketed parts, so one inside a lambda body does not
      // cut the expression short.
      size_t end = i;
      while (end < s.size() && s[end] != ';') {
        if (s[end] == '(' || s[end] == '{') {
          size_t close = MatchClose(s, end);
          if (close == std::string::npos) break;
          end = close;
        } else {
          ++end;
        }
      }
      out.push_back(s.substr(i, end - i));
    }
  }
  return out;
}

// One scan of one text. The constructor does the preparation and Run the collecting. Run is for a
// single call: followed_ is not cleared, so a second run would pass over definitions already
// followed.
class Scanner {
 public:
  explicit Scanner(std::string_view text) {
    src_.text = StripComments(text);
    FindFunctions(src_);
    calls_ = kClipCalls;
    // Wrappers: functions of this file that call a clip operation, at any depth.
    for (bool grew = true; grew;) {
      // Repeats until a pass adds nothing. If A calls B and B calls PlaySound, the first pass
      // looks at A in vain and then adds B, the second adds A, and the third ends the loop. Names
      // are only ever added, so it must end.
      grew = false;
      for (const auto& [name, bodies] : src_.functionBodies) {
        if (calls_.count(name)) continue;
        for (const auto& body : bodies)
          if (CallsClip(body)) {
            calls_.insert(name);
            grew = true;
            break;
          }
      }
    }
  }

  std::set<std::string> Run() {
    std::set<std::string> names;
    // A wrapper's definition also matches as a call, so a default argument in its parameter list
    // is read like an argument.
    ForEachCall(src_.text, [&](const std::string& args) { Collect(args, names, 0); });
    return names;
  }

 private:
  // The answer depends on calls_ as it stands now, which is why the constructor asks again after
  // the set has grown.
  bool CallsClip(const std::string& text) const {
    bool found = false;
    ForEachCall(text, [&](const std::string&) { found = true; });
    return found;
  }

  template <class Fn>
  void ForEachCall(const std::string& s, Fn&& fn) const {
    for (size_t i = 0; i < s.size(); ++i) {
      // Text inside a string literal is not a call, even if it reads like one.
      if (s[i] == '"') {
        for (++i; i < s.size() && s[i] != '"'; ++i)
          if (s[i] == '\\') ++i;
        continue;
      }
      if (!IsIdentChar(s[i]) || (i > 0 && IsIdentChar(s[i - 1]))) continue;
      size_t end = i;
      while (end < s.size() && IsIdentChar(s[end])) ++end;
      size_t p = SkipSpace(s, end);
      if (p < s.size() && s[p] == '(' && calls_.count(s.substr(i, end - i))) {
        size_t close = MatchClose(s, p);
        // close is one past the closing parenthesis. For "f(ab)" p is 1 and close is 5, so 5 - 1 -
        // 2 = 2 characters are passed on.
        if (close != std::string::npos) fn(s.substr(p + 1, close - p - 2));
      }
      // Resumes inside the arguments, so a clip call nested in another call is reported by itself
      // too.
      i = end - 1;
    }
  }

  // Literals in `text`, numbered helpers, and what the names in it are defined as.
  void Collect(const std::string& text, std::set<std::string>& names, int depth) {
    // Matches a helper called with a prefix and a count: Pick("step", 3) stands for step1, step2
    // and step3.
    static const std::regex numbered(R"re(\b([A-Za-z_]\w*)\s*\(\s*"([^"\\]*)"\s*,\s*(\d+)\s*\))re");
    std::string rest = text;  // the text with the numbered helpers blanked out
    std::smatch m;
    std::string scan = text;
    while (std::regex_search(scan, m, numbered)) {
      // In a direct clip operation the number is some other argument, not a count. Its literal
      // stays in rest and is picked up as a plain name below.
      if (!kClipCalls.count(m[1].str())) {
        int count = std::stoi(m[3].str());
        for (int i = 1; i <= count && i <= 100; ++i) names.insert(m[2].str() + std::to_string(i));
        size_t at = rest.find(m[0].str());
        // Blanked so that the bare prefix "step" is not collected as a clip as well.
        if (at != std::string::npos) rest.replace(at, m[0].length(), std::string(m[0].length(), ' '));
      }
      // m points into scan, so the remainder is copied out by str() before scan is overwritten.
      scan = m.suffix().str();
    }
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), literal); it != std::sregex_iterator(); ++it)
      if (LooksLikeClip((*it)[1].str())) names.insert((*it)[1].str());
    // Limits how far definitions are chased. Literals at depth 4 still count, but names there are
    // not followed.
    if (depth >= 4) return;
    // Names used here: follow them to their definitions in this file.
    std::string noLiterals = std::regex_replace(rest, literal, " ");
    static const std::regex ident(R"(\b[A-Za-z_]\w*\b)");
    std::set<std::string> seen;
    for (auto it = std::sregex_iterator(noLiterals.begin(), noLiterals.end(), ident); it != std::sregex_iterator(); ++it) {
      const std::string id = it->str();
      // followed_ lasts for the whole scan, so each name is expanded once and definitions that
      // refer to each other cannot loop.
      if (!seen.insert(id).second || kClipCalls.count(id) || followed_.count(id)) continue;
      followed_.insert(id);
      if (auto f = src_.functionBodies.find(id); f != src_.functionBodies.end())
        for (const auto& body : f->second) CollectReturned(body, names, depth + 1);
      for (const auto& def : VariableDefinitions(src_.text, id)) Collect(def, names, depth + 1);
    }
  }

  // A helper's names: its numbered calls, and the literals and names its return statements
  // give back (not the arguments of calls inside them).
  void CollectReturned(const std::string& body, std::set<std::string>& names, int depth) {
    static const std::regex numbered(R"re(\b([A-Za-z_]\w*)\s*\(\s*"([^"\\]*)"\s*,\s*(\d+)\s*\))re");
    // Numbered calls count anywhere in the body, not just in a return statement.
    for (auto it = std::sregex_iterator(body.begin(), body.end(), numbered); it != std::sregex_iterator(); ++it)
      if (!kClipCalls.count((*it)[1].str()))
        for (int i = 1; i <= std::stoi((*it)[3].str()) && i <= 100; ++i) names.insert((*it)[2].str() + std::to_string(i));
    for (size_t at = body.find("return"); at != std::string::npos; at = body.find("return", at + 6)) {
      // Takes return as a whole word; "returned" or "no_return" does not count.
      if ((at > 0 && IsIdentChar(body[at - 1])) || (at + 6 < body.size() && IsIdentChar(body[at + 6]))) continue;
      std::string expr;
      int depth0 = 0;
      for (size_t i = at + 6; i < body.size() && body[i] != ';'; ++i) {
        char c = body[i];
        if (c == '"') {
          size_t end = i + 1;
          while (end < body.size() && body[end] != '"') end += body[end] == '\\' ? 2 : 1;
          // Copied in one piece, so a semicolon or parenthesis inside the string ends nothing and
          // shifts no depth.
          if (depth0 == 0) expr += body.substr(i, end - i + 1);
          i = end;
          continue;
        }
        if (c == '(') ++depth0;
        if (c == ')') --depth0;
        // Inside parentheses everything becomes a space, but the callee's name stays. From on ?
        // "a" : Name("b") what is left is on ? "a" : Name, so "a" is collected and Name is
        // followed in turn.
        expr += depth0 == 0 && c != ')' ? c : ' ';
      }
      // The caller has already added one to depth for entering this function.
      Collect(expr, names, depth);
    }
  }

  Source src_;
  // The clip operations plus the wrappers found in this text.
  std::set<std::string> calls_;
  std::set<std::string> followed_;
};

bool NamesClip(const std::string& key) {
  // Fields that hold scene objects (a sound zone, a rope's sound object), not clips.
  if (key == "audioTemp" || key == "ropeAudioManage") return false;
  // Compared in lower case, so "hitSound" and "SoundHit" both match.
  std::string k;
  for (char c : key) k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // "showAudioObj", "audioTriggerObj": fields that point at objects, not clips
  if (k.size() > 3 && k.compare(k.size() - 3, 3, "obj") == 0) return false;
  for (const char* word : {"clip", "sound", "audio", "music"})
    if (k.find(word) != std::string::npos) return true;
  return false;
}

void CollectJson(const nlohmann::json& j, bool underClipKey, std::set<std::string>& names) {
  if (j.is_string()) {
    // A string under no audio key, such as a title or a label, is ignored even if it looks like a
    // clip name.
    if (!underClipKey) return;
    std::string s = j.get<std::string>();
    // A resource path counts by its last part: "Audios/press" gives "press".
    if (auto slash = s.rfind('/'); slash != std::string::npos) s = s.substr(slash + 1);
    if (LooksLikeClip(s)) names.insert(s);
  } else if (j.is_array()) {
    for (const auto& e : j) CollectJson(e, underClipKey, names);
  } else if (j.is_object()) {
    // Once a key has matched, everything below it counts, whatever the inner keys are: {"sound":
    // {"names": ["a"]}} gives "a".
    for (auto it = j.begin(); it != j.end(); ++it) CollectJson(it.value(), underClipKey || NamesClip(it.key()), names);
  }
}

}  // namespace

std::set<std::string> ClipNamesInSource(std::string_view source) { return Scanner(source).Run(); }

std::set<std::string> ClipNamesInJson(std::string_view json, std::string* error) {
  std::set<std::string> names;
  try {
    // The last two arguments make the parser throw on bad input and accept comments.
    auto j = nlohmann::json::parse(json.begin(), json.end(), nullptr, true, true);
    CollectJson(j, false, names);
  } catch (const std::exception& e) {
    // Bad JSON gives an empty set and the parser's message. On success error is left as it was, so
    // a caller that tests it should pass it in empty.
    if (error) *error = e.what();
  }
  return names;
}

std::set<std::string> ClipNamesBelow(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  // A missing folder gives an empty set instead of an exception.
  if (!std::filesystem::is_directory(folder, ec)) return names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const auto ext = entry.path().extension();
    if (ext != ".h" && ext != ".cpp" && ext != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Each file is scanned by itself, so wrappers and variables are followed only within the file
    // that defines them. No error string is passed, so unreadable JSON adds no names and raises no
    // alarm.
    auto found = ext == ".json" ? ClipNamesInJson(text.str()) : ClipNamesInSource(text.str());
    names.insert(found.begin(), found.end());
  }
  return names;
}

}  // namespace dino::test
