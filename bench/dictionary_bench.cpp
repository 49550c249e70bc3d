// Dictionary search per keystroke: every shipped term typed letter by letter, in English
// and in Persian (with the Persian keyboard's yeh and keheh), each keystroke one search
// of the whole dictionary as the dictionary window runs it (the ranked match list and its
// best match). Prints the number of keystrokes, the mean, the 99th percentile and the
// slowest (on a busy machine the slowest is mostly the scheduler's).
//
//   dictionary_bench [--sources DIR]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/session.h"
#include "platform/db/table.h"
#include "store/data_folder.h"
#include "tools/dictionary.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The prefixes of TEXT at each character boundary, as a user types it.
std::vector<std::string> keystrokes(const std::string& text) {
  std::vector<std::string> typed;
  for (std::size_t i = 1; i <= text.size(); ++i) {
    if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    typed.push_back(text.substr(0, i));
  }
  return typed;
}

// The Persian keyboard writes yeh and keheh, not the stored Arabic letters.
std::string asTyped(std::string text) {
  for (const auto& [stored, typed] : {std::pair<std::string, std::string>{"ي", "ی"}, {"ك", "ک"}}) {
    for (std::size_t at = text.find(stored); at != std::string::npos; at = text.find(stored, at + typed.size()))
      text.replace(at, stored.size(), typed);
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string sources = (fs::path(__FILE__).parent_path().parent_path() / "data").string();
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--sources") sources = argv[i + 1];
  }
  const fs::path folder = fs::temp_directory_path() / ("garma-dictionary-" + std::to_string(getpid()));
  fs::remove_all(folder);
  store::DataFolderOptions options;
  options.sources = sources;
  options.target = folder.string();
  options.password = "bench";  // protects only the theme tables of this throw-away folder
  store::makeDataFolder(options);

  db::Session session;
  db::Database database(session, "Rof");
  database.setDirectory(folder.string());
  database.open();
  db::Table word(database);
  word.setTableName("word.DB");
  word.open();
  word.setIndexName("idxeng");
  auto start = Clock::now();
  const tools::TermIndex index(tools::readTerms(word));
  const double loadMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  word.close();

  std::size_t strokes = 0, matches = 0;
  double totalMs = 0, slowestMs = 0;
  std::vector<double> times;
  for (const tools::Term& term : index.terms()) {
    for (const auto& [side, text] : {std::pair{tools::SearchSide::English, term.english},
                                     std::pair{tools::SearchSide::Persian, asTyped(term.persian)}}) {
      for (const std::string& typed : keystrokes(text)) {
        start = Clock::now();
        const std::vector<std::size_t> found = index.search(side, typed);
        const std::size_t best = found.empty() ? tools::TermIndex::npos : found.front();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        matches += found.size() + (best != tools::TermIndex::npos);
        totalMs += ms;
        slowestMs = std::max(slowestMs, ms);
        times.push_back(ms);
        ++strokes;
      }
    }
  }
  std::printf("%zu terms read from word.DB in %.1f ms\n", index.terms().size(), loadMs);
  std::sort(times.begin(), times.end());
  std::printf(
      "%zu keystrokes, each a search of every term: mean %.3f ms, 99th percentile %.3f ms, slowest %.3f ms"
      " (%zu matches listed)\n",
      strokes, totalMs / static_cast<double>(strokes), times[times.size() * 99 / 100], slowestMs, matches);
  fs::remove_all(folder);
  return 0;
}
