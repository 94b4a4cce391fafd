#include "foundation/codecs/cipherkeys.h"

#include <mutex>
#include <string>

namespace {

// The built-in default of the order-file key.
const char kOrderFileKeyDefault[] = "QmTrVxLoNzRkWfHa";

std::mutex g_lock;
std::string g_orderFileKey = kOrderFileKeyDefault;

}  // namespace

namespace CipherKeys {

DString OrderFileKey() {
  std::lock_guard<std::mutex> hold(g_lock);
  return DString(g_orderFileKey.c_str());
}

void SetOrderFileKey(const char* key) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_orderFileKey = key && *key ? key : kOrderFileKeyDefault;
}

}  // namespace CipherKeys
