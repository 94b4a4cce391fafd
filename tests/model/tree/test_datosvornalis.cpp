// The document's interface as the element tree sees it: a document without a
// box of its own asks the application's, and never answers by itself.
#include <gtest/gtest.h>

#include "model/tree/datosvornalis.h"
#include "model/tree/messagebox.h"
#include "tests/model/tree/documento_minimo.h"

namespace {

using vornalis_test::DocumentoMinimo;

int g_mostradas = 0;

TEST(DatosVornalisBase, MessageBoxAsksTheApplicationOrShowsNothingWhenToldTo) {
  DocumentoMinimo doc;
  Set_Application_MessageBox(nullptr);
  // No box can be shown: neither yes (6) nor OK (1).
  EXPECT_EQ(doc.MessageBoxGPS("Save?", "Title", 35, 0, nullptr), 0);
  // The silent flag answers OK without showing anything.
  EXPECT_EQ(doc.MessageBoxGPS("Save?", "Title", 0x40000000 | 35, 0, nullptr), 1);

  g_mostradas = 0;
  Set_Application_MessageBox([](const char*, const char*, int) {
    ++g_mostradas;
    return 7;
  });
  EXPECT_EQ(doc.MessageBoxGPS("Save?", "Title", 35, 0, nullptr), 7);
  EXPECT_EQ(doc.MessageBoxGPS("Save?", "Title", 0x40000000 | 35, 0, nullptr), 1);
  EXPECT_EQ(g_mostradas, 1);
  Set_Application_MessageBox(nullptr);
}

}  // namespace
