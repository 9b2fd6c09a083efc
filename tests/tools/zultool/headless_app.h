#pragma once
// The Qt application of a zultool command: offscreen unless QT_QPA_PLATFORM
// says otherwise, and standard error kept for the program's own messages (the
// toolkit's notes on its environment are dropped). Both must be set before
// the application object is made, so they come first.

namespace zultool {

// Sets the platform and the message handler; call before making the application.
void prepareHeadless();

struct HeadlessFirst {
  HeadlessFirst() { prepareHeadless(); }
};

template <class App> struct HeadlessApplication : HeadlessFirst {
  int argc = 1;
  char name[8] = "zultool";
  char *argv[2] = {name, nullptr};
  App app{argc, argv};
};

} // namespace zultool
