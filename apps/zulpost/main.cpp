// zulpost, the result viewer.
#include "post/startup.h"

int main(int argc, char **argv) { return zulpost::runZulPost(argc, argv); }
