#include "foundation/runtime/settings/datamap.h"

namespace {

template <class M, class V>
bool Get(const M& map, const std::string& key, V& out) {
  auto it = map.find(key);
  if (it == map.end()) return false;
  out = it->second;
  return true;
}

}  // namespace

TDataMap::TDataMap() = default;
TDataMap::~TDataMap() = default;
TDataMap::TDataMap(const TDataMap& other) = default;
TDataMap& TDataMap::operator=(const TDataMap& other) = default;

bool TDataMap::AlreadyInDataMap(const std::string& key) const {
  return ExistsAsBool(key) || ExistsAsInt(key) || ExistsAsFloat(key) || ExistsAsDouble(key) ||
         ExistsAsString(key) || ExistsAsBuffer(key);
}

bool TDataMap::AddBool(const std::string& key, bool v) { return !AlreadyInDataMap(key) && bools_.emplace(key, v).second; }
bool TDataMap::AddInt(const std::string& key, int v) { return !AlreadyInDataMap(key) && ints_.emplace(key, v).second; }
bool TDataMap::AddFloat(const std::string& key, float v) {
  return !AlreadyInDataMap(key) && floats_.emplace(key, v).second;
}
bool TDataMap::AddDouble(const std::string& key, double v) {
  return !AlreadyInDataMap(key) && doubles_.emplace(key, v).second;
}
bool TDataMap::AddString(const std::string& key, const std::string& v) {
  return !AlreadyInDataMap(key) && strings_.emplace(key, v).second;
}
bool TDataMap::AddBuffer(const std::string& key, const std::vector<uint8_t>& v) {
  return !AlreadyInDataMap(key) && buffers_.emplace(key, v).second;
}

bool TDataMap::GetBool(const std::string& key, bool& out) const { return Get(bools_, key, out); }
bool TDataMap::GetInt(const std::string& key, int& out) const { return Get(ints_, key, out); }
bool TDataMap::GetFloat(const std::string& key, float& out) const { return Get(floats_, key, out); }
bool TDataMap::GetDouble(const std::string& key, double& out) const { return Get(doubles_, key, out); }
bool TDataMap::GetString(const std::string& key, std::string& out) const { return Get(strings_, key, out); }
bool TDataMap::GetBuffer(const std::string& key, std::vector<uint8_t>& out) const { return Get(buffers_, key, out); }

std::string TDataMap::GetStringDef(const std::string& key, const std::string& def) const {
  auto it = strings_.find(key);
  return it == strings_.end() ? def : it->second;
}
