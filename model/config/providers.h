#pragma once
// The set of online provider types named in a settings text such as
// "DiscoverProviders" ("discover;ffct;") or "MyProviders" ("ign;dropbox;").
// Words are split at ";" (double quotes group) and matched exactly, letter
// case included; any other word is skipped.

#include <set>
#include <vector>

class DString;

class TAvailableProviders {
 public:
  enum eProviderType {
    discover = 0,
    defaultData = 1,
    ffct = 2,
    oru = 3,
    ign = 4,
    os = 5,
    dropbox = 6,
    suunto = 7,
    komoot = 8,
  };

  explicit TAvailableProviders(const DString& text);

  // Adds the types the text names.
  void ProcessProvidersString(const DString& text);
  bool IsAvailable(eProviderType type) const { return tipos_.count(type) != 0; }
  // In ascending order of value.
  std::vector<eProviderType> GetProviderTypes() const { return {tipos_.begin(), tipos_.end()}; }

 private:
  std::set<eProviderType> tipos_;
};
