// ZULPre, the pre-processor.
#include "pre/startup.h"

int main(int argc, char **argv) { return zulpre::runZulPre(argc, argv); }
