#pragma once

// The answers a test gives an open-file dialog, one per opening, with no toolkit in it: each
// a path, or nothing for a cancelled dialog.
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct ScriptedAnswers {
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> folders;  // the folder each dialog opened in, in order
  bool throwNext = false;            // the next opening fails, as a broken dialog would

  std::optional<std::string> Next(const std::string& folder) {
    folders.push_back(folder);
    if (throwNext) {
      throwNext = false;
      throw std::runtime_error("Dialog failed");
    }
    if (answers.empty()) throw std::logic_error("the test gave the dialog no answer");
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};
