#include "foundation/runtime/settings/structconfig.h"

#include <algorithm>

#include "foundation/runtime/settings/configuracion.h"
#include "foundation/text/vectors.h"

namespace {

void Separa(const DString& text, std::vector<DString>& out, int max, bool keepEmpty) {
  VectorS<DString> parts(10, 10);
  text.Separa_En_Palabras(",", parts, max, keepEmpty, true);
  out.clear();
  for (int k = 0; k < parts.Numero(); ++k) out.push_back(parts[k]);
}

// An entry holding a comma is written between double quotes so that it
// reads back as one entry; entries written before that rule read as they
// always did.
void AnyadeEntrada(DString& t, const DString& v) {
  if (v.strchr(',') >= 0 && v.strchr('"') < 0) {
    t << "\"" << v << "\"";
  } else {
    t << v;
  }
}

void QuitaComillas(DString& f) {
  if (f.strlen() >= 2 && f[0] == '"' && f.Ultimo_Caracter() == '"' && f.strchr(',') >= 0) {
    f.SkipFirsts(1);
    f.SkipLasts(1);
  }
}

}  // namespace

// ---- TTempsConfig ----

TTempsConfig::TTempsConfig(bool registra, const char* section, const char* key, TConfiguracion& store,
                           const TTemps& value)
    : TstringConfig(registra, section, key, store, "@", false), temps_(value) {}

void TTempsConfig::SetValorStr(const char* text, bool write) {
  TstringConfig::SetValorStr(text, write);
  TTemps t;
  if (text && t.Lee_Fecha_mmm_Hora(text)) temps_ = t;
}

void TTempsConfig::ReadValT() { ReadVal(); }

void TTempsConfig::Grava() {
  ReadVal();
  DString t;
  temps_.A_str_dd_mmm_aaaa__hora(t);
  valor_ = t;
  SetActual(nullptr);
  TstringConfig::Grava();
}

TTempsConfig& TTempsConfig::operator=(const TTemps& t) {
  ReadVal();
  temps_ = t;
  Grava();
  return *this;
}

TTempsConfig& TTempsConfig::operator+=(const TDifTemps& d) {
  ReadValT();
  return *this = temps_ + d;
}

TTemps TTempsConfig::As_TTemps() {
  ReadValT();
  return temps_;
}

TTempsLocal TTempsConfig::As_TTempsLocal() {
  ReadValT();
  return TTempsLocal(temps_);
}

TTempsUTC TTempsConfig::As_TTempsUTC() {
  ReadValT();
  return TTempsUTC(temps_);
}

double TTempsConfig::DeltaAhoraUTC() {
  ReadValT();
  TTempsUTC now;
  now.Set_Ahora();
  return (now - TTempsUTC(temps_)).segs;
}

// ---- TDifTempsConfig ----

namespace {
DString Reloj(const TDifTemps& d) {
  DString t;
  d.A_str_Hora(t, true, true, true, false);
  return t;
}
}  // namespace

TDifTempsConfig::TDifTempsConfig(bool registra, const char* section, const char* key, TConfiguracion& store,
                                 const TDifTemps& value)
    : TstringConfig(registra, section, key, store, "@", false), dif_(value) {
  valor_ = Reloj(value);
  SetActual(nullptr);
}

TDifTempsConfig::TDifTempsConfig(const TDifTemps& value) : TstringConfig("@"), dif_(value) {}

void TDifTempsConfig::SetValorStr(const char* text, bool write) {
  TstringConfig::SetValorStr(text, write);
  TDifTemps d;
  if (text && d.Lee_Hora(text)) dif_ = d;
}

void TDifTempsConfig::ReadValT() { ReadVal(); }

void TDifTempsConfig::Grava() {
  ReadVal();
  valor_ = Reloj(dif_);
  SetActual(nullptr);
  TstringConfig::Grava();
}

TDifTempsConfig& TDifTempsConfig::operator=(const TDifTemps& d) {
  ReadVal();
  dif_ = d;
  Grava();
  return *this;
}

// ---- TVecStringConfig ----

TVecStringConfig::TVecStringConfig(bool registra, const char* section, const char* key, TConfiguracion& store,
                                   int n, const char* defaultText)
    : TstringConfig(registra, section, key, store, defaultText, false), n_(n > 0 ? n : 1) {}

void TVecStringConfig::SetValorStr(const char* text, bool write) {
  TstringConfig::SetValorStr(text, write);
  construido_ = false;
}

void TVecStringConfig::ReInit() {
  TstringConfig::ReInit();
  construido_ = false;
}

void TVecStringConfig::ActuVect() {
  Separa(DString(Actual()), entradas_, -1, true);
  for (DString& e : entradas_) QuitaComillas(e);
  construido_ = true;
}

void TVecStringConfig::ReadValV() {
  if (construido_) return;
  ReadVal();
  ActuVect();
}

void TVecStringConfig::Guarda_Vec() {
  DString t;
  for (size_t k = 0; k < entradas_.size(); ++k) {
    if (k) t << ",";
    AnyadeEntrada(t, entradas_[k]);
  }
  TstringConfig::SetValorStr(t.c_str(), true);
  construido_ = true;  // the entries stay as they are until the next read
}

DString TVecStringConfig::operator[](int i) {
  ReadValV();
  return i >= 0 && i < static_cast<int>(entradas_.size()) ? entradas_[static_cast<size_t>(i)] : DString();
}

int TVecStringConfig::Numero() {
  ReadValV();
  return static_cast<int>(entradas_.size());
}

void TVecStringConfig::Set(int i, const char* text) {
  ReadValV();
  const int room = std::max<int>(n_, static_cast<int>(entradas_.size()));
  if (i < 0 || i > room) return;
  while (static_cast<int>(entradas_.size()) <= i) entradas_.push_back(DString());
  entradas_[static_cast<size_t>(i)] = text ? text : "";
  Guarda_Vec();
}

void TVecStringConfig::Anyade(const DString& text) {
  ReadValV();
  entradas_.push_back(text);
  Guarda_Vec();
}

void TVecStringConfig::AnyadeNoRepe(const DString& text) {
  if (!Contains(text)) Anyade(text);
}

void TVecStringConfig::Elimina(int i) {
  ReadValV();
  if (i < 0 || i >= static_cast<int>(entradas_.size())) return;
  entradas_.erase(entradas_.begin() + i);
  Guarda_Vec();
}

int TVecStringConfig::Busca_Numero(const DString& text) {
  ReadValV();
  for (size_t k = 0; k < entradas_.size(); ++k)
    if (entradas_[k] == text) return static_cast<int>(k);
  return -1;
}

// ---- TVecConfig<DString> ----

TVecConfig<DString>::TVecConfig(bool, const char* section, const char* key, TConfiguracion& store, int n,
                                DString defaultText)
    : default_(defaultText), n_(n > 0 ? n : 1), section_(section), key_(key), store_(&store) {}

TVecConfig<DString>::~TVecConfig() { delete[] valores_; }

void TVecConfig<DString>::ReadVal() {
  if (read_) return;
  delete[] valores_;
  valores_ = new DString[static_cast<size_t>(n_)];
  DString text;
  if (!store_->GetPrivateProfileString2(text, section_, key_)) text = default_;
  if (text.Cuenta_Caracter('"', 0) % 2 != 0) text.Elimina_Caracter_Todos('"');
  std::vector<DString> fields;
  Separa(text, fields, n_, false);
  if (fields.size() == 1 && fields[0] == ",") fields.clear();
  for (size_t k = 0; k < fields.size() && k < static_cast<size_t>(n_); ++k) {
    QuitaComillas(fields[k]);
    valores_[k] = fields[k];
  }
  read_ = true;
}

DString TVecConfig<DString>::operator[](int i) const {
  if (!valores_ || i < 0 || i >= n_) return DString();
  return valores_[i];
}

void TVecConfig<DString>::Set(int i, const DString& text, bool write) {
  ReadVal();
  if (i < 0 || i >= n_) return;
  valores_[i] = text;
  if (write) Guarda_Vec();
}

void TVecConfig<DString>::Guarda_Vec() {
  ReadVal();
  DString t;
  for (int k = 0; k < n_; ++k) {
    if (k) t << ",";
    AnyadeEntrada(t, valores_[k]);
  }
  store_->WritePrivateProfileString2(section_, key_, t.c_str());
}

// ---- TConfigRecent ----

TConfigRecent::TConfigRecent(bool registra, const char* key, TConfiguracion& store, const char* defaultText,
                             char letter)
    : lista_(registra, "Files", key, store, kNumero, DString(defaultText ? defaultText : "")), letra_(letter) {}

void TConfigRecent::ReadRecents() {
  if (lista_.Leido()) return;
  lista_.ReadVal();
  for (int k = 0; k < kNumero; ++k) entradas_.push_back(lista_[k]);
}

int TConfigRecent::Numero() {
  ReadRecents();
  return static_cast<int>(entradas_.size());
}

DString TConfigRecent::operator[](int i) {
  ReadRecents();
  return i >= 0 && i < static_cast<int>(entradas_.size()) ? entradas_[static_cast<size_t>(i)] : DString();
}

bool TConfigRecent::ItemVisible(int i) {
  ReadRecents();
  return i >= 0 && i < static_cast<int>(entradas_.size()) && !entradas_[static_cast<size_t>(i)].IsEmpty();
}

void TConfigRecent::Actu_Menu() {
  if (callback_) callback_(user_, this, false);
}

void TConfigRecent::Pon_Delante(int i) {
  ReadRecents();
  if (i <= 0 || i >= static_cast<int>(entradas_.size())) return;
  std::rotate(entradas_.begin(), entradas_.begin() + i, entradas_.begin() + i + 1);
}

void TConfigRecent::Nuevo_Archivo(const DString& file, bool top) {
  ReadRecents();
  for (size_t k = 0; k < entradas_.size(); ++k) {
    if (Dstrcmpi(entradas_[k].c_str(), file.c_str()) == 0) {
      if (top) Pon_Delante(static_cast<int>(k));
      Actu_Menu();
      Guarda_Lista();
      return;
    }
  }
  if (top) {
    entradas_.insert(entradas_.begin(), file);
    entradas_.resize(kNumero);
  } else {
    for (size_t k = 0; k < entradas_.size() && k < static_cast<size_t>(kNumero); ++k) {
      if (entradas_[k].IsEmpty()) {
        entradas_[k] = file;
        break;
      }
    }
  }
  Guarda_Lista();
  Actu_Menu();
}

void TConfigRecent::Guarda_Lista() {
  ReadRecents();
  for (int k = 0; k < kNumero; ++k)
    lista_.Set(k, k < static_cast<int>(entradas_.size()) ? entradas_[static_cast<size_t>(k)] : DString(), false);
  lista_.Guarda_Vec();
}

void TConfigRecent::Saca_Archivo(const DString& file) {
  ReadRecents();
  for (int k = static_cast<int>(entradas_.size()) - 1; k >= 0; --k) {
    if (Dstrcmpi(entradas_[static_cast<size_t>(k)].c_str(), file.c_str()) == 0) {
      entradas_.erase(entradas_.begin() + k);
      entradas_.push_back(DString());
      Guarda_Lista();
      return;
    }
  }
}

void TConfigRecent::Move(int from, int to) {
  const int n = static_cast<int>(entradas_.size());
  if (from == to || from < 0 || to < 0 || from >= n || to >= n) return;
  DString e = entradas_[static_cast<size_t>(from)];
  entradas_.erase(entradas_.begin() + from);
  entradas_.insert(entradas_.begin() + to, e);
  Guarda_Lista();
}

void TConfigRecent::Clear() {
  ReadRecents();
  for (DString& e : entradas_) e.Vacia();
  Guarda_Lista();
  lista_.SetNoLeido();
  entradas_.clear();
  ReadRecents();
}
