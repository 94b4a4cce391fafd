#pragma once
// TDataMap: named values of mixed types carried from one part of the
// program to another (the parameter block of a command). A name holds one
// value of one of six types; a value is never replaced or removed, and a
// getter finds only values of its own type.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TDataMap {
 public:
  TDataMap();
  ~TDataMap();
  TDataMap(const TDataMap& other);
  TDataMap& operator=(const TDataMap& other);

  // False, nothing changed, when the key is in any of the six maps.
  bool AddBool(const std::string& key, bool v);
  bool AddInt(const std::string& key, int v);
  bool AddFloat(const std::string& key, float v);
  bool AddDouble(const std::string& key, double v);
  bool AddString(const std::string& key, const std::string& v);
  bool AddBuffer(const std::string& key, const std::vector<uint8_t>& v);

  // False, out unchanged, when the key holds no value of this type.
  bool GetBool(const std::string& key, bool& out) const;
  bool GetInt(const std::string& key, int& out) const;
  bool GetFloat(const std::string& key, float& out) const;
  bool GetDouble(const std::string& key, double& out) const;
  bool GetString(const std::string& key, std::string& out) const;
  bool GetBuffer(const std::string& key, std::vector<uint8_t>& out) const;
  std::string GetStringDef(const std::string& key, const std::string& def) const;

  bool ExistsAsBool(const std::string& key) const { return bools_.count(key) != 0; }
  bool ExistsAsInt(const std::string& key) const { return ints_.count(key) != 0; }
  bool ExistsAsFloat(const std::string& key) const { return floats_.count(key) != 0; }
  bool ExistsAsDouble(const std::string& key) const { return doubles_.count(key) != 0; }
  bool ExistsAsString(const std::string& key) const { return strings_.count(key) != 0; }
  bool ExistsAsBuffer(const std::string& key) const { return buffers_.count(key) != 0; }
  bool AlreadyInDataMap(const std::string& key) const;

 private:
  std::map<std::string, bool> bools_;
  std::map<std::string, int32_t> ints_;
  std::map<std::string, float> floats_;
  std::map<std::string, double> doubles_;
  std::map<std::string, std::string> strings_;
  std::map<std::string, std::vector<uint8_t>> buffers_;
};
