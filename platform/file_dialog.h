#pragma once
// The file dialog through which the programs ask for a file name to open or
// to save under. Every caller goes through chooseFileName; the program points
// it at its own dialog (setFileDialogHandler) and a test answers it there.
#include <functional>
#include <optional>
#include <string>

namespace zul {

struct FileDialogRequest {
  std::string caption;  // window caption, UTF-8 ("Mở tệp tin", "Ghi tệp tin")
  std::string okButton; // caption of the accept button ("&Mở", "&Ghi")
  std::string fileName; // preset of the name field (file-system bytes); empty keeps what it holds
  std::string filter = ""; // the first file-type choice ("Tệp PDF (*.pdf)"); empty: project files
};

// The name the user picked or typed (file-system bytes, possibly a bare name
// relative to the current folder), or nothing on cancel.
std::optional<std::string> chooseFileName(const FileDialogRequest &request);

// Saving under another name: true when no file is at `path`, when it is the
// file `current` itself (saved again), or when the user agrees to replace it
// ("&Có"). Nothing is replaced without that question.
bool confirmReplace(const std::string &path, const std::string &current = {});

// Replaces the dialog; nullptr restores the built-in one (a Qt file dialog
// shown through showModal).
using FileDialogHandler = std::function<std::optional<std::string>(const FileDialogRequest &)>;
void setFileDialogHandler(FileDialogHandler handler);

} // namespace zul
