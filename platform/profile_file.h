#pragma once
// Profile (INI) files with the semantics the viewer's settings file has
// always had: sections "[name]" and lines "key=value"; section and key names
// compared without regard to case (ASCII letters) and with the blanks around
// them ignored, blanks inside a name kept; values kept byte for byte (TCVN3,
// backslashes), only the blanks and tabs around them dropped, no quoting and
// no escapes. Lines that are neither a section nor a key (comments, text
// written by hand) are kept where they are. The first section of a name and
// the first key of a name in it are the ones read and written.
//
// A profile is read whole into memory, changed there and written back whole
// (CR LF, atomically): a user opens it, reads or writes the keys it needs and
// saves within one operation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zul {

class ProfileFile {
public:
  ProfileFile() = default;

  // A profile parsed from bytes (lines end with CR LF, LF or CR), tied to no file.
  static ProfileFile fromBytes(std::string_view bytes);
  // The profile at `path` (a name differing only in case is found too). A
  // missing file gives an empty profile that will be created by save(); a
  // file that exists but cannot be read gives an empty profile and `error`.
  static ProfileFile open(const std::string &path, std::string *error = nullptr);

  const std::string &path() const { return path_; }

  // The value, or nothing when the section or key is missing.
  std::optional<std::string> readValue(std::string_view section, std::string_view key) const;
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // The value read as a decimal integer (sign allowed, blanks around it);
  // `fallback` when the key is missing or its value is no int32.
  int32_t readInteger(std::string_view section, std::string_view key, int32_t fallback) const;
  // readInteger != 0.
  bool readBool(std::string_view section, std::string_view key, bool fallback) const;

  // Sets the key: an existing line is replaced (its key's spelling kept), a
  // new key goes after the last line of its section, a new section at the
  // end of the file. A value holding a line end would break the file: it is
  // refused (false) and nothing changes.
  bool writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, int32_t value);
  // "1" or "0".
  void writeBool(std::string_view section, std::string_view key, bool value);
  // Removes the key's line (and any later line of the same key in its
  // section), so that the key reads as missing; nothing when it is missing.
  void deleteKey(std::string_view section, std::string_view key);

  // The whole file as it would be written.
  std::string bytes() const;
  // Writes bytes() to path() (its folder made when missing); on failure the
  // old file is untouched and `error` says why.
  bool save(std::string *error = nullptr) const;

private:
  // Index of the section's heading line, or -1.
  int findSection(std::string_view section) const;
  // Index of the key's line in the section whose heading is at `heading`, or -1.
  int findKey(int heading, std::string_view key) const;

  std::string path_;
  std::vector<std::string> lines_;
};

// The viewer's settings file: configFolder() + "/DUZURE.INI".
std::string viewerSettingsPath();

} // namespace zul
