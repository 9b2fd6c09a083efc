// The viewer's settings file: read into the settings snapshot as at every
// opening, then changed as the viewer changes it (a value of every kind of
// key, the recent-file list) and written back. What was written must read
// back the same, from the profile and from its bytes; anything else aborts,
// so that the fuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_common.h"
#include "platform/profile_file.h"
#include "post/settings.h"

namespace {

void check(bool holds, const char *what) {
  if (holds) return;
  std::fprintf(stderr, "settings file: %s\n", what);
  std::abort();
}

// A value as the viewer may write it, made of the input: no line end, no
// blank or tab at either end (those are dropped on reading).
std::string valueOf(std::string_view input) {
  std::string v;
  for (char c : input.substr(0, 64))
    if (c != '\r' && c != '\n') v += c;
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.pop_back();
  size_t b = v.find_first_not_of(" \t");
  return b == std::string::npos ? std::string() : v.substr(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zulfuzz::quiet();
  const std::string_view input = zulfuzz::bytes(data, size);
  zul::ProfileFile profile = zul::ProfileFile::fromBytes(input);
  const zulpost::ViewerSettings before = zulpost::ReadViewerSettings(profile);

  // The bytes written read back to the same settings.
  const zul::ProfileFile again = zul::ProfileFile::fromBytes(profile.bytes());
  check(zulpost::ReadViewerSettings(again).RecentFiles == before.RecentFiles,
        "the recent files changed on a round trip");

  // A text key, an integer key and the recent-file list, written and read back.
  const std::string value = valueOf(input);
  const zulpost::TextSetting &text = zulpost::kTextSettings[size % zulpost::kTextSettings.size()];
  if (profile.writeString(text.Section, text.Key, value))
    check(profile.readString(text.Section, text.Key, "?") == value, "a text value changed");
  const zulpost::IntSetting &number = zulpost::kIntSettings[size % zulpost::kIntSettings.size()];
  const int32_t n = static_cast<int32_t>(size * 2654435761u);
  profile.writeInteger(number.Section, number.Key, n);
  check(profile.readInteger(number.Section, number.Key, n + 1) == n, "an integer value changed");

  std::vector<std::string> recent = before.RecentFiles;
  if (!value.empty()) recent.insert(recent.begin(), value);
  if (recent.size() > zulpost::kRecentCapacity) recent.resize(zulpost::kRecentCapacity);
  zulpost::WriteRecentList(profile, recent);
  check(zulpost::ReadRecentList(profile) == recent, "the recent files were not written");

  const zul::ProfileFile written = zul::ProfileFile::fromBytes(profile.bytes());
  const zulpost::ViewerSettings after = zulpost::ReadViewerSettings(written);
  check(after.RecentFiles == recent, "the recent files changed in the written bytes");
  check(after.*number.Field == n, "an integer value changed in the written bytes");
  return 0;
}
