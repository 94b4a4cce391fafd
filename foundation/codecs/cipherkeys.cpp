#include "foundation/codecs/cipherkeys.h"

#include <mutex>
#include <string>

namespace {

// The built-in default of the order-file key.
const char kOrderFileKeyDefault[] = "QmTrVxLoNzRkWfHa";
// The built-in default of the settings key.
const char kSettingsKeyDefault[] = "Keep the roads ahead well lit. ";

std::mutex g_lock;
std::string g_orderFileKey = kOrderFileKeyDefault;
std::string g_settingsKey = kSettingsKeyDefault;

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

DString SettingsKey() {
  std::lock_guard<std::mutex> hold(g_lock);
  return DString(g_settingsKey.c_str());
}

void SetSettingsKey(const char* key) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_settingsKey = key && *key ? key : kSettingsKeyDefault;
}

}  // namespace CipherKeys
