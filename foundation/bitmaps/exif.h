#pragma once
// TJpegExif: the EXIF block (APP1 segment) of a JPEG file as a flat list of
// TIFF tags. Reading takes the segment into memory and checks every count,
// offset and size against it; writing lays out a new little-endian block and
// saves the photo through a temporary file, the compressed image untouched.
//
// Keys: in directories 0, 1 and 3 a tag is known by its TIFF tag number with
// its two bytes exchanged (Orientation 0x0112 is key 0x1201); in the GPS
// directory (2) by the tag number itself. The file always holds tag numbers.
//
// Errors: operations return false and put the reason into the TStringErr.

#include <cstdint>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/dstring.h"
#include "foundation/text/vectors.h"

class TFicheroQOR;
class TStringErr;
class TTempsLocal;
class TPuntoCoord;
struct TPointIG;

// TIFF field types.
enum ETipoTagTif : uint16_t {
  eTifByte = 1,
  eTifAscii = 2,
  eTifShort = 3,
  eTifLong = 4,
  eTifRational = 5,
  eTifSByte = 6,
  eTifUndefined = 7,
  eTifSShort = 8,
  eTifSLong = 9,
  eTifSRational = 10,
  eTifFloat = 11,
};

// Directories of the block.
enum EDirectorioExif : int32_t { eExifIFD0 = 0, eExifSub = 1, eExifGPS = 2, eExifIFD1 = 3 };

// Keys of the tags the block's layout depends on.
constexpr int kExifKeyExifIFD = 27015;        // 0x8769
constexpr int kExifKeyGPSIFD = 9608;          // 0x8825
constexpr int kExifKeyThumbOffset = 258;      // 0x0201
constexpr int kExifKeyThumbLength = 514;      // 0x0202
constexpr int kExifKeySoftware = 12545;       // 0x0131
constexpr int kExifKeyDateTime = 12801;       // 0x0132
constexpr int kExifKeyDateOriginal = 912;     // 0x9003
constexpr int kExifKeyDateDigitized = 1168;   // 0x9004
constexpr int kExifKeyOrientation = 4609;     // 0x0112
constexpr int kExifKeyMarkPoint = 4509;       // 0x9D11, the program's own

// Largest data of one tag, and largest payload of the APP1 segment (its
// 16-bit length counts itself).
constexpr int64_t kExifMaxDatosTag = 0x1000000;
constexpr int32_t kExifMaxPayload = 65533;

// The 12-byte directory entry as held in memory.
struct THeaderTag {
  uint16_t key = 0;
  uint16_t type = 0;
  uint32_t count = 0;
  uint32_t value = 0;  // the data when they fit in 4 bytes, else their offset
};

class TTifTag : public THeaderTag {
 public:
  int32_t directorio = 0;
  // The data in host (little-endian) order. Made one byte longer than the
  // data, that byte 0, so ASCII data are always terminated.
  uint8_t* data = nullptr;
  int32_t posEntrada = 0;  // where the entry was last written

  explicit TTifTag(int dir);
  TTifTag(int dir, const THeaderTag& h);
  TTifTag(const TTifTag& other);
  TTifTag& operator=(const TTifTag&) = delete;
  ~TTifTag();

  // Bytes of one value of a type; 0 for a type outside 1 to 11.
  static int TamanyoTipo(int type);
  // Element size x count; fits 64 bits for any count.
  int64_t LenData64() const;
  int LenData() const { return static_cast<int>(LenData64()); }

  // New type and count; the data array grows when needed and, when data is
  // given, the new length in bytes is copied from it. False, nothing
  // changed, when the length would pass kExifMaxDatosTag.
  bool ModificaTag(short type, int count, const char* src);
  // ASCII; count -1 is the text's length + 1. Bytes past the text are 0.
  bool SetAscii(const char* text, int count);
  // count 32-bit values.
  void SetULongs(const int* values);
  // Exchanges the bytes of every element of the first length bytes.
  void Flipa_Data(int length);

  // The first value: types 1 and 2 a signed byte, 3 a signed 16-bit value,
  // 4 and 9 a 32-bit value; -1 for other types or no data.
  int GetValue() const;
  // Up to max rationals as numerator / denominator (0 for a zero
  // denominator); returns how many were read.
  int GetURationals(double* values, int max) const;
  // count values as rationals: whole numbers n/1, others in thousandths.
  void SetURationals(const double* values);

  DString TagName() const { return TagName(key); }
  // English name of a key; "tagid = 0x%04X" for one not in the table.
  static DString TagName(int key);
  // The value as text (see the table of types in exif_values.cpp).
  DString StrDescriptDatos() const;

  // Writing into the block being built: the entry, the data behind it
  // (offset = position + base) and the entry again at its place.
  bool GuardaHeader(TFicheroQOR& f);
  bool GuardaDatos(TFicheroQOR& f, int base);
  bool ReGuardaHeader(TFicheroQOR& f);
  // Takes the data from the TIFF block of n bytes (offsets count from its
  // first byte), converting big-endian elements to host order. raw holds
  // the entry's value bytes as they stood in the file.
  bool LeeDataFitx(const uint8_t* tiff, uint32_t n, const uint8_t raw[4], bool little_endian, TStringErr& err);
};

class TJpegExif : public VectorP<TTifTag> {
 public:
  TStringNomFitx nom_fitx;   // the JPEG last opened or written
  bool little_endian = true;  // byte order of the block read

  TJpegExif();
  ~TJpegExif() override;
  TJpegExif(const TJpegExif&) = delete;
  TJpegExif& operator=(const TJpegExif&) = delete;
  void Asigna(const TJpegExif& other);

  // Reads the EXIF block of a JPEG file. A file without one gives true, no
  // tags and "Error APP1 header" in err. Failures keep the tags read so far.
  bool Abre(const TStringNomFitx& jpeg, TStringErr& err);
  // The same from an open stream positioned at the start of the JPEG.
  bool Abre(TFicheroQOR& f, TStringErr& err);
  // Rewrites the JPEG with the tags in memory; the photo is replaced only
  // when the new file was written completely.
  bool Guarda(const TStringNomFitx& jpeg, TStringErr& err);

  int BuscaTag(int dir, int key) const;
  // Changes the first matching tag (GPS tags match only GPS tags; tags of
  // directories 0, 1 and 3 match each other) or appends a new one. Null
  // when the data would pass kExifMaxDatosTag.
  TTifTag* SetTag(int dir, int key, int type, int count, const char* src);
  int NumeroTagsSector(int dir) const;
  // Copies the thumbnail of the file last opened or written to target.
  bool Extract_thumbnail(const TStringNomFitx& jpeg, const TStringNomFitx& target, TStringErr& err);
  void ConvertAll_LittleEndian() { little_endian = true; }

  // ---- Values (exif_values.cpp) ----

  // DateTimeOriginal, else DateTime, read as local time.
  bool GetDate(TTempsLocal& date, TStringErr& err) const;
  // Sets DateTimeOriginal in memory.
  bool SetDate(const TTempsLocal& date, TStringErr& err);
  // 255 when the photo has no orientation.
  char GetOrientation() const;
  void SetOrientation(char v);
  // The GPS position in the working datum.
  bool GetCoordinates(TPuntoCoord& position, TStringErr& err) const;
  bool GuardaCoordinates(const TPuntoCoord& position);
  bool LeeMarkPoint(TPointIG& p) const;
  bool SetMarkPoint(const TPointIG& p);
  bool CancelMarkPoint();
  // Scales the mark point with the picture.
  void Resize(int oldWidth, int oldHeight, int newWidth, int newHeight, bool flag);

 private:
  const TTifTag* Tag(int dir, int key) const;
};

// The capture date of a JPEG file.
bool Get_JPG_Exif_Date(const TStringNomFitx& jpeg, TTempsLocal& date, TStringErr& err);
