#pragma once
// TStringNomFitxMeta: a path with the metadata of an object in an object
// store (cloud synchronisation and status reports derive from it).

#include <cstdint>

#include "foundation/files/nom_fitx.h"
#include "foundation/runtime/temps.h"

class TStringNomFitxMeta : public TStringNomFitx {
 public:
  DString name;   // the object's name in the store
  DString text2;
  DString text3;
  int32_t value = 0;
  bool flag = false;
  TTemps64_UTC modified;  // no time until set

  TStringNomFitxMeta() = default;
  TStringNomFitxMeta(const TStringNomFitxMeta&) = default;
  TStringNomFitxMeta& operator=(const TStringNomFitxMeta&) = default;
  using TStringNomFitx::operator=;
  virtual ~TStringNomFitxMeta() = default;

  int32_t GetSize() const { return size_; }
  void SetSize(int32_t size) { size_ = size; }

 private:
  int32_t size_ = 0;
};
