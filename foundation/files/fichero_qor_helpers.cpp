// Whole-file and copy helpers of TFicheroQOR.

#include <algorithm>
#include <climits>
#include <vector>

#include "foundation/files/fichero_qor.h"
#include "foundation/files/files_internal.h"
#include "foundation/files/fitx_utils.h"
#include "foundation/runtime/monitor.h"

using files_detail::ErrSet;

int32_t TFicheroQOR::Lee_Todo_Str(DString& out, bool convert) {
  int64_t n64 = FileSize64() - PosActual64();
  if (n64 < 0) n64 = 0;
  if (n64 > INT32_MAX - 16) return 0;  // a DString holds at most 2 GiB
  const int32_t n = static_cast<int32_t>(n64);
  char* buf = out.pchar(n + 1, false);
  int32_t count = 0;
  if (!LeeTokenBin(buf, n, nullptr, 0, &count) || count != n) {
    buf[0] = 0;
    return 0;
  }
  buf[n] = 0;
  if (convert) TransformStrCodepage(out);
  return n;
}

bool TFicheroQOR::LeeTodoAString(const TStringNomFitx& path, DString& out, TStringErr* err) {
  TFicheroQOR f;
  if (!f.Abre(path, FQ_READ | FQ_TEXT, err)) return false;
  f.Lee_Todo_Str(out, true);
  return true;
}

// A text that could not be written whole never reaches the target: the
// stream is closed without committing and the failure is reported.
bool TFicheroQOR::GuardaTodoAString(const TStringNomFitx& path, const CDString& text, TStringErr* err, int mode) {
  TFicheroQOR f;
  if (!f.Abre(path, mode | FQ_WRITE | FQ_TEXT, err)) return false;
  if (!f.PonTokenText(text.c_str())) {
    TStringErr_i e;
    f.CierraEx(false, &e);
    ComposeStringError(err, true, path, nullptr);
    return false;
  }
  return f.CierraEx(true, err);
}

void TFicheroQOR::SetStrMonitorState(TMonitorProc* monitor) {
  if (!monitor) return;
  DString t;
  if (monitor->total > 1) TFitxUtils::Text_Proceso_Smart_Size(monitor, "%s %s / %s %s ", t);
  else t.Dsprintf("%d Kb ", static_cast<int>(monitor->position));
  monitor->text = t;
}

bool TFicheroQOR::CopyFileData(TFicheroQOR& dst, int64_t n, TStringErr& err, TMonitorProc* monitor) {
  if (!Abierto() || !dst.Abierto()) {
    err = "Error opening files in CopyFileData()";
    return false;
  }
  if (monitor) {
    monitor->position = 0;
    monitor->total = n;
    SetStrMonitorState(monitor);
  }
  const int32_t block = n <= 1000000 ? 4096 : 524288;
  std::vector<char> buf(static_cast<size_t>(std::min<int64_t>(block, std::max<int64_t>(n, 1))));
  int64_t left = n;
  while (left > 0) {
    const int32_t k = static_cast<int32_t>(std::min<int64_t>(block, left));
    if (!LeeTokenBin(buf.data(), k) || !dst.PonTokenBin(buf.data(), k)) {
      err = "Error in CopyFileData()";
      return false;
    }
    left -= k;
    if (monitor) {
      monitor->position += k;
      SetStrMonitorState(monitor);
      if (monitor->HayStop()) {
        err = "Operation canceled";
        return false;
      }
    }
  }
  return true;
}

bool TFicheroQOR::MoveBytesEnd(int32_t from, int32_t distance, int32_t block, int32_t end) {
  if (distance == 0) return true;
  if (end < 0) end = static_cast<int32_t>(FileSize());
  if (block < 1 || end <= from) return true;
  std::vector<char> buf(static_cast<size_t>(std::min(end - from, block)));
  if (distance > 0) {
    // From the end backwards, so no block overwrites bytes still to move.
    int32_t e = end;
    while (e > from) {
      int32_t s = std::max(e - block, from);
      int32_t k = e - s;
      Posicionate(s);
      LeeBytes(buf.data(), k);
      Posicionate(s + distance);
      PonTokenBin(buf.data(), k);
      e = s;
    }
    return true;
  }
  const int32_t size = -distance;
  for (int32_t p = from; p < end; p += block) {
    int32_t k = std::min(block, end - p);
    Posicionate(p);
    LeeBytes(buf.data(), k);
    Posicionate(p - size);
    PonTokenBin(buf.data(), k);
  }
  // The freed tail becomes zeros, whatever the stream's mode; the file keeps
  // its length.
  Posicionate(end - size);
  std::vector<char> zeros(static_cast<size_t>(size), 0);
  PonTokenBin(zeros.data(), size);
  return true;
}
