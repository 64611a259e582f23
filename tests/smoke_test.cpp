/*
 * Runs a headless session given no keys and saves its screen as PNG.
 */
#include <gtest/gtest.h>
#include "app/headless_run.h"
#include "platform/png_writer.h"
TEST(Smoke, Gallery) {
  fractales::HeadlessSession s({});
  s.Run();
  std::string e;
  ASSERT_TRUE(fractales::WriteFileAtomically("/tmp/gallery.png", fractales::EncodeScreenPng(s.Screen().Pixels()), e));
}
