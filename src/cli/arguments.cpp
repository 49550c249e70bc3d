/*
 * Walks a command's words once, left to right, and sorts them into a Parsed: positional words in
 * order, option values under their names. The first word that breaks the declaration ends the
 * parse with a UsageError, so a Parsed that is returned has passed each check here. Missing
 * positionals and required options are looked for after the walk, because options may stand
 * anywhere among the words. The accessors read that result, and the synopsis and help text are
 * built from the same declarations.
 */
#include "cli/arguments.h"

#include <algorithm>

namespace cli {

Option valueOption(std::string name, std::string value, std::string help) {
  return {std::move(name), std::move(value), std::move(help), false, false};
}

Option requiredOption(std::string name, std::string value, std::string help) {
  return {std::move(name), std::move(value), std::move(help), true, false};
}

Option repeatedOption(std::string name, std::string value, std::string help) {
  return {std::move(name), std::move(value), std::move(help), false, true};
}

// The empty value text is what makes an option a flag: the parser and optionText() both test for
// it.
Option flagOption(std::string name, std::string help) { return {std::move(name), "", std::move(help), false, false}; }

std::string option(const Parsed& args, const std::string& name) {
  auto it = args.values.find(name);
  return it == args.values.end() || it->second.empty() ? std::string() : it->second.back();
}

std::vector<std::string> options(const Parsed& args, const std::string& name) {
  auto it = args.values.find(name);
  return it == args.values.end() ? std::vector<std::string>() : it->second;
}

// Presence of the key is the answer, since a given flag is stored as one empty string and option()
// would return "" either way.
bool flag(const Parsed& args, const std::string& name) { return args.values.count(name) != 0; }

namespace {

// Edits that turn A into B (insertions, deletions, substitutions).
std::size_t editDistance(const std::string& a, const std::string& b) {
  // One row of the distance table is kept: after round i, row[j] is the distance from the first i
  // letters of a to the first j of b. "--jsn" against "--json" ends at 1.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Holds the previous round's row[j - 1], which the inner loop has already overwritten by the
    // time it is needed.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string unknownOption(const std::string& name, const std::vector<Option>& options) {
  std::string message = "unknown option " + name;
  const Option* nearest = nullptr;
  // The comparison is strict, so a distance of 3 suggests nothing, and of equally near names the
  // first declared wins.
  std::size_t best = 3;  // a typo of one or two letters
  for (const Option& o : options)
    if (std::size_t d = editDistance(name, o.name); d < best) {
      best = d;
      nearest = &o;
    }
  if (nearest) message += " (did you mean " + nearest->name + "?)";
  return message;
}

// A lone "-" counts as an ordinary word.
bool looksLikeOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

}  // namespace

Parsed parseArguments(const Args& words, const std::vector<Positional>& positionals,
                      const std::vector<Option>& declared) {
  Parsed parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (optionsEnded || !looksLikeOption(word)) {
      if (parsed.words.size() == positionals.size()) throw UsageError("unexpected word '" + word + "'");
      parsed.words.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    const std::size_t equals = word.find('=');
    // Without '=' the position is npos and substr returns the whole word. Only the first '='
    // splits, so "--to=a=b" gives "--to" and "a=b".
    const std::string name = word.substr(0, equals);
    auto o = std::find_if(declared.begin(), declared.end(), [&](const Option& d) { return d.name == name; });
    if (o == declared.end()) throw UsageError(unknownOption(name, declared));
    std::string value;
    if (o->value.empty()) {
      if (equals != std::string::npos) throw UsageError(name + " takes no value");
    } else if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else {
      // The next word is the value, unless it is one of the options: "--data --json"
      // forgot the folder rather than naming a folder "--json".
      const bool nextIsOption =
          i + 1 < words.size() && std::any_of(declared.begin(), declared.end(), [&](const Option& d) {
            return d.name == words[i + 1].substr(0, words[i + 1].find('='));
          });
      // Only declared names are turned away, so "--pdf -" and "--rotation -45" still take their
      // next word as the value.
      if (i + 1 == words.size() || nextIsOption) throw UsageError(name + " needs a value (" + o->value + ")");
      value = words[++i];
    }
    // Catches "--data=" and an empty next word, so an empty result from option() means a value
    // option was not given.
    if (!o->value.empty() && value.empty()) throw UsageError(name + " needs a value (" + o->value + ")");
    // Indexing creates the entry, so an empty list here means the first occurrence.
    std::vector<std::string>& given = parsed.values[name];
    if (!given.empty() && !o->repeatable) throw UsageError(name + " is given more than once");
    given.push_back(value);
  }
  // The number of words found is also the index of the first one missing: one word for two
  // positionals names positionals[1].
  if (parsed.words.size() < positionals.size()) throw UsageError(positionals[parsed.words.size()].name + " is missing");
  for (const Option& o : declared)
    if (o.required && !parsed.values.count(o.name)) throw UsageError(o.name + " " + o.value + " is needed");
  return parsed;
}

namespace {

std::string optionText(const Option& o) { return o.value.empty() ? o.name : o.name + " " + o.value; }

}  // namespace

std::string synopsis(const std::vector<Positional>& positionals, const std::vector<Option>& options) {
  std::string text;
  auto add = [&](const std::string& part) { text += (text.empty() ? "" : " ") + part; };
  for (const Positional& p : positionals) add(p.name);
  for (const Option& o : options) {
    if (o.required)
      add(optionText(o));
    else
      add("[" + optionText(o) + "]" + (o.repeatable ? "..." : ""));
  }
  return text;
}

void printOptionHelp(std::ostream& out, const std::vector<Positional>& positionals,
                     const std::vector<Option>& options) {
  std::size_t width = 0;
  for (const Positional& p : positionals) width = std::max(width, p.name.size());
  for (const Option& o : options) width = std::max(width, optionText(o).size());
  // The subtraction cannot wrap, because width is the longest of these same left-hand texts. With
  // width 10, "--json" is followed by 6 spaces.
  auto line = [&](const std::string& left, const std::string& help) {
    out << "  " << left << std::string(width - left.size() + 2, ' ') << help << "\n";
  };
  for (const Positional& p : positionals) line(p.name, p.help);
  for (const Option& o : options)
    line(optionText(o), o.help + (o.required ? " (required)" : "") + (o.repeatable ? " (may be repeated)" : ""));
}

}  // namespace cli
