#include <QLocale>

#include <gtest/gtest.h>

#include "platform/qt_layer.h"

int main(int argc, char **argv) {
  zul::useOffscreenWhenHeadless();
  zul::Application app(argc, argv);
  QLocale::setDefault(QLocale::c());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
