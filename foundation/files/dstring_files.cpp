// The file-stream forms of one DString. They live with the file layer so
// that the text layer below it needs no file code.

#include "foundation/files/fichero_qor.h"
#include "foundation/text/dstring.h"

int64_t DString::Serialize(TFicheroQOR& f) {
  if (f.modo & FQ_READ) return Read(f);
  const int64_t at = f.PosActual64();
  f << c_str();
  return at;
}

int64_t DString::Read(TFicheroQOR& f) {
  const int64_t at = f.PosActual64();
  f >> *this;
  return at;
}
