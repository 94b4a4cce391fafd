// The EXIF block of JPEG files: reading the APP1 segment into tags and
// writing it back. Layout: JPEG segments (ITU T.81 B.1), the EXIF APP1
// payload "Exif\0\0" + a TIFF 6.0 block whose offsets count from its header.
#include "foundation/bitmaps/exif.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/fichero_qor_datos.h"
#include "foundation/text/stringerr.h"
#include "platform/bytes.h"

namespace {

uint16_t FlipaShort(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }

using platform::LoadLE32;
using platform::StoreLE16;
using platform::StoreLE32;

// n bytes from off lie inside a block of len bytes.
bool Dentro(uint64_t off, uint64_t n, uint64_t len) { return off <= len && n <= len - off; }

// The stream's short reads are not failures by themselves: count the bytes.
bool LeeExacto(TFicheroQOR& f, void* p, int32_t n) {
  int32_t got = 0;
  return f.LeeTokenBin(p, n, nullptr, 0, &got) && got == n;
}

struct TSegmentoExif {
  bool found = false;
  int64_t marker = 0;   // position of FF E1
  int64_t payload = 0;  // position behind the length field
  int32_t len = 0;      // payload bytes
  int64_t fin = 0;      // position behind the segment
};

// The segment walk. A file without an EXIF segment is no error: "Error APP1
// header" is left in err and the result is true.
bool AbreJPG(TFicheroQOR& f, TSegmentoExif& s, TStringErr& err) {
  s = TSegmentoExif();
  uint8_t soi[2];
  if (!LeeExacto(f, soi, 2) || soi[0] != 0xFF || soi[1] != 0xD8) {
    err = "Error in SOI";
    return false;
  }
  const int64_t size = f.FileSize64();
  for (;;) {
    uint8_t m[2];
    if (!LeeExacto(f, m, 2) || m[0] != 0xFF) break;
    while (m[1] == 0xFF)  // fill bytes before a marker
      if (!LeeExacto(f, &m[1], 1)) break;
    const int64_t marker = f.PosActual64() - 2;
    // Entropy-coded data follow SOS; nothing of ours lies beyond.
    if (m[1] == 0xD9 || m[1] == 0xDA || m[1] == 0xFF) break;
    if (m[1] == 0x01 || (m[1] >= 0xD0 && m[1] <= 0xD8)) continue;  // markers without a length
    uint8_t l[2];
    if (!LeeExacto(f, l, 2)) break;
    const int32_t len = platform::LoadBE16(l);
    if (len < 2) {
      err = "Error in JPEG segment length";
      return false;
    }
    const int64_t payload = f.PosActual64();
    const int64_t fin = payload + len - 2;
    if (m[1] == 0xE1) {
      // XMP and other blocks share APP1; only the "Exif" one is ours.
      char id[4];
      if (len - 2 >= 4 && LeeExacto(f, id, 4) && std::memcmp(id, "Exif", 4) == 0) {
        s.found = true;
        s.marker = marker;
        s.payload = payload;
        s.len = len - 2;
        s.fin = fin;
        f.Posicionate64(payload);
        return true;
      }
    }
    if (fin > size || !f.Posicionate64(fin)) break;
    if (m[1] == 0xDB) break;  // quantization tables: past the application segments
  }
  err = "Error APP1 header";
  return true;
}

// The payload of the segment found, whole.
bool LeePayload(TFicheroQOR& f, const TSegmentoExif& s, std::vector<uint8_t>& out, TStringErr& err) {
  out.assign(static_cast<size_t>(s.len), 0);
  if (!f.Posicionate64(s.payload) || !LeeExacto(f, out.data(), s.len)) {
    err = "Error in EXIF block: the file ends inside the segment";
    return false;
  }
  return true;
}

// The first SHORT or LONG of a tag, as the layout's pointers are.
bool ValorU(const TTifTag& t, uint32_t& v) {
  if (t.type == eTifShort && t.LenData() >= 2) {
    v = platform::LoadLE16(t.data);
    return true;
  }
  if (t.type == eTifLong && t.LenData() >= 4) {
    v = LoadLE32(t.data);
    return true;
  }
  return false;
}

bool EsPuntero(int dir, int key) {
  return (dir == eExifIFD0 && (key == kExifKeyExifIFD || key == kExifKeyGPSIFD)) ||
         (dir == eExifIFD1 && (key == kExifKeyThumbOffset || key == kExifKeyThumbLength));
}

void SetLong(TTifTag& t, uint32_t v) {
  uint8_t b[4];
  StoreLE32(b, v);
  t.ModificaTag(eTifLong, 1, reinterpret_cast<const char*>(b));
}

// Reading state of one block: a cursor in the block's own byte order.
struct TLectorTif {
  platform::ByteReader c;
  int64_t total = 0;  // tag data taken so far
  uint32_t vistos[4] = {0, 0, 0, 0};
  int nvistos = 0;
};

// One directory at off; next gets its next-directory offset (0 when the
// block ends before it).
bool Lee_Tags(TJpegExif& tags, TLectorTif& r, uint32_t off, int dir, uint32_t& next, TStringErr& err) {
  next = 0;
  for (int i = 0; i < r.nvistos; ++i)
    if (r.vistos[i] == off) {
      err.Dsprintf("Error in EXIF block: directory at offset %u read twice", off);
      return false;
    }
  if (r.nvistos < 4) r.vistos[r.nvistos++] = off;
  platform::ByteReader& c = r.c;
  if (!c.Seek(off) || !c.Need(2)) {
    err.Dsprintf("Error in EXIF block: directory offset %u outside the block", off);
    return false;
  }
  const int n = c.U16();
  if (n > 1000) {
    err = "Error en Lee_Tags, nombre tags exceed";
    return false;
  }
  if (!c.Fits(uint64_t(n), 12)) {
    err.Dsprintf("Error in EXIF block: directory at offset %u truncated", off);
    return false;
  }
  const bool le = c.Order() == platform::ByteOrder::Little;
  for (int i = 0; i < n; ++i) {
    const uint8_t* e = c.Here();
    THeaderTag h;
    const uint16_t num = c.U16();
    h.key = dir == eExifGPS ? num : FlipaShort(num);
    h.type = c.U16();
    h.count = c.U32();
    h.value = c.U32();
    if (h.type < 1 || h.type > 11) {
      err = "Tagtype rang incorrecte";
      return false;
    }
    const int64_t len = int64_t(TTifTag::TamanyoTipo(h.type)) * h.count;
    if (len > kExifMaxDatosTag || r.total + len > kExifMaxDatosTag) {
      err.Dsprintf("Error in EXIF block: data of tag 0x%04X too large", num);
      return false;
    }
    r.total += len;
    TTifTag* tag = new TTifTag(dir, h);
    if (!tag->LeeDataFitx(c.Data(), uint32_t(c.Size()), e + 8, le, err)) {
      delete tag;
      return false;
    }
    tags.Anyade(tag);
  }
  if (c.Left() >= 4) next = c.U32();
  return true;
}

bool LeeBloque(TJpegExif& tags, const uint8_t* p, int32_t n, TStringErr& err) {
  if (n < 6 || std::memcmp(p, "Exif\0\0", 6) != 0) {
    err = "Error in EXIF header";
    return false;
  }
  TLectorTif r{platform::ByteReader(p + 6, size_t(n - 6))};
  const uint8_t* t = r.c.Data();
  if (r.c.Size() < 8) {
    err = "Error TIF headder";
    return false;
  }
  if (t[0] == 'I' && t[1] == 'I') {
    r.c.SetOrder(platform::ByteOrder::Little);
  } else if (t[0] == 'M' && t[1] == 'M') {
    r.c.SetOrder(platform::ByteOrder::Big);
  } else {
    err = "Error TIF headder";
    return false;
  }
  tags.little_endian = r.c.Order() == platform::ByteOrder::Little;
  r.c.Skip(2);
  if (r.c.U16() != 42) {
    err = "Error TIF headder";
    return false;
  }
  const uint32_t ifd0 = r.c.U32();
  if (ifd0 < 8) {
    err = "Error 0th IFD Offset";
    return false;
  }
  uint32_t ifd1 = 0, next = 0;
  if (!Lee_Tags(tags, r, ifd0, eExifIFD0, ifd1, err)) return false;
  uint32_t off = 0;
  int i = tags.BuscaTag(eExifIFD0, kExifKeyExifIFD);
  if (i >= 0 && ValorU(tags[i], off)) {
    if (!Lee_Tags(tags, r, off, eExifSub, next, err)) return false;
    if (next != 0) err = "ptrNextExifIFD !=0 ";
  }
  i = tags.BuscaTag(eExifIFD0, kExifKeyGPSIFD);
  if (i >= 0 && ValorU(tags[i], off)) {
    if (!Lee_Tags(tags, r, off, eExifGPS, next, err)) return false;
  }
  if (ifd1 != 0) {
    if (!Lee_Tags(tags, r, ifd1, eExifIFD1, next, err)) return false;
    if (next != 0) {
      err = "ptrNextIFD_2!=0 ";
      return false;
    }
  }
  return true;
}

// Bytes of one directory as written: count, entries, next offset, long data.
int64_t TamanyoDirectorio(const TJpegExif& tags, int dir) {
  int64_t s = 6;
  for (int i = 0; i < tags.Numero(); ++i) {
    const TTifTag& t = tags[i];
    if (t.directorio != dir) continue;
    s += 12;
    const int64_t len = t.LenData64();
    if (len > 4) s += len + (len & 1);
  }
  return s;
}

bool EscribeDirectorio(TJpegExif& tags, TFicheroQOR& b, int dir, uint32_t& posNext) {
  // TIFF 6.0 wants the entries in ascending tag order (readers may search
  // by halving); the list in memory keeps its own order.
  std::vector<TTifTag*> d;
  for (int i = 0; i < tags.Numero(); ++i)
    if (tags[i].directorio == dir) d.push_back(&tags[i]);
  auto num = [dir](const TTifTag* t) { return dir == eExifGPS ? t->key : FlipaShort(t->key); };
  std::stable_sort(d.begin(), d.end(), [&](const TTifTag* a, const TTifTag* c) { return num(a) < num(c); });
  uint8_t c[2];
  StoreLE16(c, static_cast<uint16_t>(d.size()));
  bool ok = b.GuardaBytes(c, 2);
  for (TTifTag* t : d) ok = t->GuardaHeader(b) && ok;
  posNext = b.PosActual();
  const uint8_t zero[4] = {0, 0, 0, 0};
  ok = b.GuardaBytes(zero, 4) && ok;
  for (TTifTag* t : d) ok = t->GuardaDatos(b, -6) && ok;
  return ok;
}

// Points a pointer tag at the current offset of the block.
bool ApuntaAqui(TTifTag& t, TFicheroQOR& b) {
  SetLong(t, b.PosActual() - 6);
  return t.ReGuardaHeader(b);
}

}  // namespace

// ---- TTifTag ----

TTifTag::TTifTag(int dir) : directorio(dir), data(new uint8_t[1]{0}) {}

TTifTag::TTifTag(int dir, const THeaderTag& h) : THeaderTag(h), directorio(dir) {
  if (TamanyoTipo(type) == 0 || LenData64() > kExifMaxDatosTag) count = 0;
  const int64_t n = LenData64();
  data = new uint8_t[n + 1]();
}

TTifTag::TTifTag(const TTifTag& o) : THeaderTag(o), directorio(o.directorio), posEntrada(o.posEntrada) {
  const int64_t n = LenData64();
  data = new uint8_t[n + 1]();
  std::memcpy(data, o.data, static_cast<size_t>(n));
}

TTifTag::~TTifTag() { delete[] data; }

int TTifTag::TamanyoTipo(int type) {
  switch (type) {
    case eTifByte: case eTifAscii: case eTifSByte: case eTifUndefined: return 1;
    case eTifShort: case eTifSShort: return 2;
    case eTifLong: case eTifSLong: case eTifFloat: return 4;
    case eTifRational: case eTifSRational: return 8;
    default: return 0;
  }
}

int64_t TTifTag::LenData64() const { return int64_t(TamanyoTipo(type)) * count; }

bool TTifTag::ModificaTag(short t, int n, const char* src) {
  const int64_t len = int64_t(TamanyoTipo(t)) * n;
  if (TamanyoTipo(t) == 0 || n < 0 || len > kExifMaxDatosTag) return false;
  if (len > LenData64()) {
    delete[] data;
    data = new uint8_t[len + 1]();
  }
  type = static_cast<uint16_t>(t);
  count = static_cast<uint32_t>(n);
  if (src) std::memcpy(data, src, static_cast<size_t>(len));
  data[len] = 0;
  return true;
}

bool TTifTag::SetAscii(const char* text, int n) {
  const size_t l = std::strlen(text);
  if (n < 0) n = static_cast<int>(l) + 1;
  if (!ModificaTag(eTifAscii, n, nullptr)) return false;
  std::memset(data, 0, static_cast<size_t>(n));
  std::memcpy(data, text, std::min(l, static_cast<size_t>(n)));
  return true;
}

void TTifTag::SetULongs(const int* values) {
  ModificaTag(eTifLong, static_cast<int>(count), reinterpret_cast<const char*>(values));
}

void TTifTag::Flipa_Data(int length) {
  const int s = TamanyoTipo(type);
  if (length > LenData()) length = LenData();
  if (s == 2) {
    for (int i = 0; i + 2 <= length; i += 2) std::swap(data[i], data[i + 1]);
  } else if (s == 4 || s == 8) {
    // Rationals are two 32-bit halves, each turned on its own.
    for (int i = 0; i + 4 <= length; i += 4) {
      std::swap(data[i], data[i + 3]);
      std::swap(data[i + 1], data[i + 2]);
    }
  }
}

bool TTifTag::LeeDataFitx(const uint8_t* tiff, uint32_t n, const uint8_t raw[4], bool le, TStringErr& err) {
  const int64_t len = LenData64();
  if (len <= 4) {
    std::memcpy(data, raw, static_cast<size_t>(len));
  } else {
    if (!Dentro(value, static_cast<uint64_t>(len), n)) {
      const int num = directorio == eExifGPS ? key : FlipaShort(key);
      err.Dsprintf("Error in EXIF block: data of tag 0x%04X outside the block", num);
      return false;
    }
    std::memcpy(data, tiff + value, static_cast<size_t>(len));
  }
  if (!le) Flipa_Data(static_cast<int>(len));
  return true;
}

namespace {
bool EscribeEntrada(const TTifTag& t, TFicheroQOR& f) {
  uint8_t e[12];
  StoreLE16(e, t.directorio == eExifGPS ? t.key : FlipaShort(t.key));
  StoreLE16(e + 2, t.type);
  StoreLE32(e + 4, t.count);
  StoreLE32(e + 8, t.value);
  return f.GuardaBytes(e, 12);
}
}  // namespace

bool TTifTag::GuardaHeader(TFicheroQOR& f) {
  posEntrada = static_cast<int32_t>(f.PosActual());
  const int64_t len = LenData64();
  if (len <= 4) {
    uint8_t v[4] = {0, 0, 0, 0};
    std::memcpy(v, data, static_cast<size_t>(len));
    value = LoadLE32(v);
  }
  return EscribeEntrada(*this, f);
}

bool TTifTag::GuardaDatos(TFicheroQOR& f, int base) {
  const int64_t len = LenData64();
  if (len <= 4 || posEntrada == 0) return true;
  const int64_t cur = f.PosActual64();
  value = static_cast<uint32_t>(cur + base);
  bool ok = f.GuardaBytes(data, static_cast<int32_t>(len));
  if (len & 1) {
    const uint8_t zero = 0;
    ok = f.GuardaBytes(&zero, 1) && ok;
  }
  const int64_t end = f.PosActual64();
  uint8_t v[4];
  StoreLE32(v, value);
  ok = f.Posicionate64(posEntrada + 8) && f.GuardaBytes(v, 4) && ok;
  return f.Posicionate64(end) && ok;
}

bool TTifTag::ReGuardaHeader(TFicheroQOR& f) {
  const int64_t cur = f.PosActual64();
  const int64_t len = LenData64();
  if (len <= 4) {
    uint8_t v[4] = {0, 0, 0, 0};
    std::memcpy(v, data, static_cast<size_t>(len));
    value = LoadLE32(v);
  }
  const bool ok = f.Posicionate64(posEntrada) && EscribeEntrada(*this, f);
  return f.Posicionate64(cur) && ok;
}

// ---- TJpegExif ----

TJpegExif::TJpegExif() : VectorP<TTifTag>(100, 100, true) {}

TJpegExif::~TJpegExif() = default;

void TJpegExif::Asigna(const TJpegExif& o) {
  if (&o == this) return;
  nom_fitx = o.nom_fitx;
  little_endian = o.little_endian;
  Vacia();
  for (int i = 0; i < o.Numero(); ++i) Anyade(new TTifTag(o[i]));
}

int TJpegExif::BuscaTag(int dir, int key) const {
  for (int i = 0; i < Numero(); ++i) {
    const TTifTag& t = (*this)[i];
    if (t.directorio == dir && t.key == key) return i;
  }
  return -1;
}

const TTifTag* TJpegExif::Tag(int dir, int key) const {
  const int i = BuscaTag(dir, key);
  return i >= 0 ? &(*this)[i] : nullptr;
}

int TJpegExif::NumeroTagsSector(int dir) const {
  int n = 0;
  for (int i = 0; i < Numero(); ++i)
    if ((*this)[i].directorio == dir) ++n;
  return n;
}

TTifTag* TJpegExif::SetTag(int dir, int key, int type, int n, const char* src) {
  for (int i = 0; i < Numero(); ++i) {
    TTifTag& t = (*this)[i];
    if (t.key != key) continue;
    if ((dir == eExifGPS) != (t.directorio == eExifGPS)) continue;
    return t.ModificaTag(static_cast<short>(type), n, src) ? &t : nullptr;
  }
  const int64_t len = int64_t(TTifTag::TamanyoTipo(type)) * n;
  if (TTifTag::TamanyoTipo(type) == 0 || n < 0 || len > kExifMaxDatosTag) return nullptr;
  THeaderTag h;
  h.key = static_cast<uint16_t>(key);
  h.type = static_cast<uint16_t>(type);
  h.count = static_cast<uint32_t>(n);
  TTifTag* t = new TTifTag(dir, h);
  Anyade(t);
  if (src) t->ModificaTag(static_cast<short>(type), n, src);
  return t;
}

bool TJpegExif::Abre(const TStringNomFitx& jpeg, TStringErr& err) {
  Vacia();
  nom_fitx = jpeg;
  TFicheroQOR f;
  if (!f.Abre(jpeg, FQ_READ | FQ_BINARY)) {
    err = "File not found!";
    return false;
  }
  return Abre(f, err);
}

bool TJpegExif::Abre(TFicheroQOR& f, TStringErr& err) {
  Vacia();
  TSegmentoExif s;
  if (!AbreJPG(f, s, err)) return false;
  if (!s.found) return true;
  std::vector<uint8_t> p;
  if (s.len < 6) {
    err = "Error in EXIF header";
    return false;
  }
  if (!LeePayload(f, s, p, err)) return false;
  return LeeBloque(*this, p.data(), s.len, err);
}

bool TJpegExif::Guarda(const TStringNomFitx& jpeg, TStringErr& err) {
  nom_fitx = jpeg;
  TFicheroQOR in;
  if (!in.Abre(jpeg, FQ_READ | FQ_BINARY)) {
    err = "File not found!";
    return false;
  }
  TSegmentoExif s;
  const DString antes(err);
  if (!AbreJPG(in, s, err)) return false;
  if (!s.found) err = antes;  // no EXIF yet: nothing to report when writing
  std::vector<uint8_t> viejo;
  if (s.found && !LeePayload(in, s, viejo, err)) return false;

  // The thumbnail moves with the block. One whose bytes are not inside the
  // old block cannot be carried: its tags would point at foreign bytes.
  std::vector<uint8_t> thumb;
  bool conThumb = false;
  int iOff = BuscaTag(eExifIFD1, kExifKeyThumbOffset), iLen = BuscaTag(eExifIFD1, kExifKeyThumbLength);
  if (iOff >= 0 && iLen >= 0) {
    uint32_t off = 0, len = 0;
    const bool ok = ValorU((*this)[iOff], off) && ValorU((*this)[iLen], len) && viejo.size() >= 6 &&
                    Dentro(off, len, viejo.size() - 6);
    if (ok) {
      thumb.assign(viejo.begin() + 6 + off, viejo.begin() + 6 + off + len);
      conThumb = true;
    } else {
      EliminaP(&(*this)[iOff]);
      EliminaP(&(*this)[BuscaTag(eExifIFD1, kExifKeyThumbLength)]);
    }
  }
  ConvertAll_LittleEndian();

  int iExif = BuscaTag(eExifIFD0, kExifKeyExifIFD);
  if (iExif < 0) {
    THeaderTag h;
    h.key = kExifKeyExifIFD;
    h.type = eTifLong;
    h.count = 1;
    Anyade(new TTifTag(eExifIFD0, h));
  }
  SetTag(eExifSub, kExifKeySoftware, eTifAscii, 9, "Vornalis");
  // The layout's pointers are single LONGs whatever the file had.
  for (int i = 0; i < Numero(); ++i) {
    TTifTag& t = (*this)[i];
    if (!EsPuntero(t.directorio, t.key)) continue;
    uint32_t v = 0;
    ValorU(t, v);
    SetLong(t, v);
  }

  // Readers, ours too, refuse directories of more than 1000 entries.
  for (int d = eExifIFD0; d <= eExifIFD1; ++d)
    if (NumeroTagsSector(d) > 1000) {
      err = "Error en Lee_Tags, nombre tags exceed";
      return false;
    }
  const int gps = BuscaTag(eExifIFD0, kExifKeyGPSIFD);
  const bool dir3 = NumeroTagsSector(eExifIFD1) > 0;
  int64_t total = 14 + TamanyoDirectorio(*this, eExifIFD0) + TamanyoDirectorio(*this, eExifSub);
  if (gps >= 0) total += TamanyoDirectorio(*this, eExifGPS);
  if (dir3) total += TamanyoDirectorio(*this, eExifIFD1);
  total += static_cast<int64_t>(thumb.size());
  if (total > kExifMaxPayload) {
    err.Dsprintf("EXIF block too large: %lld bytes (at most %d)", static_cast<long long>(total), kExifMaxPayload);
    return false;
  }

  TFicheroQORdatos b(FQ_WRITE | FQ_BINARY, static_cast<int32_t>(total));
  const uint8_t cab[14] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0};
  uint32_t next0 = 0, nextX = 0;
  bool ok = b.GuardaBytes(cab, 14) && EscribeDirectorio(*this, b, eExifIFD0, next0);
  ok = ok && ApuntaAqui((*this)[BuscaTag(eExifIFD0, kExifKeyExifIFD)], b) &&
       EscribeDirectorio(*this, b, eExifSub, nextX);
  if (ok && gps >= 0)
    ok = ApuntaAqui((*this)[BuscaTag(eExifIFD0, kExifKeyGPSIFD)], b) && EscribeDirectorio(*this, b, eExifGPS, nextX);
  if (ok && dir3) {
    uint8_t v[4];
    StoreLE32(v, b.PosActual() - 6);
    const int64_t cur = b.PosActual64();
    ok = b.Posicionate64(next0) && b.GuardaBytes(v, 4) && b.Posicionate64(cur) &&
         EscribeDirectorio(*this, b, eExifIFD1, nextX);
  }
  if (ok && conThumb)
    ok = ApuntaAqui((*this)[BuscaTag(eExifIFD1, kExifKeyThumbOffset)], b) &&
         b.GuardaBytes(thumb.data(), static_cast<int32_t>(thumb.size()));
  if (!ok || b.Len() != total) {
    err = "Error building the EXIF block";
    return false;
  }

  const int64_t size = in.FileSize64();
  TFicheroQOR out;
  if (!out.Abre(jpeg, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE)) {
    err = "Cannot create file!";
    return false;
  }
  uint8_t seg[6] = {0xFF, 0xD8, 0xFF, 0xE1, 0, 0};
  platform::StoreBE16(seg + 4, static_cast<uint16_t>(total + 2));
  int32_t n = 0;
  const uint8_t* p = b.Vacia_Retornando_Ptr(n);
  ok = out.GuardaBytes(seg, 6) && out.GuardaBytes(p, n);
  // Segments between SOI and the old block follow the new one, then the rest.
  if (ok && s.found) ok = in.Posicionate64(2) && in.CopyFileData(out, s.marker - 2, err, nullptr);
  const int64_t desde = s.found ? s.fin : 2;
  if (ok) ok = in.Posicionate64(desde) && in.CopyFileData(out, size - desde, err, nullptr);
  in.Cierra();
  if (!ok) {
    if (err.strlen() == 0) err = "Error writing the JPEG file";
    TStringErr_i ignorado;
    out.CierraEx(false, &ignorado);
    return false;
  }
  return out.CierraEx(true, &err);
}

bool TJpegExif::Extract_thumbnail(const TStringNomFitx&, const TStringNomFitx& target, TStringErr& err) {
  const TTifTag* tOff = Tag(eExifIFD1, kExifKeyThumbOffset);
  const TTifTag* tLen = Tag(eExifIFD1, kExifKeyThumbLength);
  uint32_t off = 0, len = 0;
  if (!tOff || !tLen || !ValorU(*tOff, off) || !ValorU(*tLen, len)) {
    err = "No thumbnail in the EXIF block";
    return false;
  }
  if (len > 0x10000000) {
    err = "Thumbnail too large";
    return false;
  }
  TFicheroQOR in;
  if (!in.Abre(nom_fitx, FQ_READ | FQ_BINARY)) {
    err = "File not found!";
    return false;
  }
  TSegmentoExif s;
  std::vector<uint8_t> p;
  if (!AbreJPG(in, s, err)) return false;
  if (!s.found) return false;
  if (!LeePayload(in, s, p, err)) return false;
  in.Cierra();
  if (p.size() < 6 || !Dentro(off, len, p.size() - 6)) {
    err = "Error in EXIF block: thumbnail outside the block";
    return false;
  }
  TFicheroQOR out;
  if (!out.Abre(target, FQ_WRITE | FQ_BINARY | FQ_SAFE_SAVE, &err)) return false;
  if (!out.GuardaBytes(p.data() + 6 + off, static_cast<int32_t>(len))) {
    TStringErr_i ignorado;
    out.CierraEx(false, &ignorado);
    err = "Error writing the thumbnail";
    return false;
  }
  return out.CierraEx(true, &err);
}
