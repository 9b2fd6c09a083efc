#pragma once
// The file dialog answered by a test: each request is recorded and given the
// next of the test's answers (a name, or nothing for cancel); with none left,
// it is cancelled. The built-in dialog comes back at the end.
#include <optional>
#include <string>
#include <vector>

#include "platform/file_dialog.h"

namespace zultest {

struct ScriptedFileDialog {
  std::vector<zul::FileDialogRequest> requests;
  std::vector<std::optional<std::string>> answers;
  ScriptedFileDialog() {
    zul::setFileDialogHandler([this](const zul::FileDialogRequest &r) -> std::optional<std::string> {
      requests.push_back(r);
      if (answers.empty()) return std::nullopt;
      auto a = answers.front();
      answers.erase(answers.begin());
      return a;
    });
  }
  ~ScriptedFileDialog() { zul::setFileDialogHandler(nullptr); }
  ScriptedFileDialog(const ScriptedFileDialog &) = delete;
  ScriptedFileDialog &operator=(const ScriptedFileDialog &) = delete;
};

} // namespace zultest
