#include "foundation/text/stringerr.h"

#include <atomic>

#include "foundation/text/textlog.h"

namespace {

// Default texts by type. Written while a language loads, read by Set from any
// thread; the pointers are kept, not the texts copied.
std::atomic<const char*> typeErrorMessges[6] = {
    {"No Error"}, {"GenericError"}, {"No Internet Available"}, {""}, {nullptr}, {nullptr},
};

}  // namespace

TStringErr::TStringErr(EreportedMode mode) : reportedMode(mode) {}

TStringErr::TStringErr(const char* message) : DString(message) {}

TStringErr::TStringErr(const TStringErr& other)
    : DString(other),
      detail(other.detail),
      detail2(other.detail2),
      type(other.type),
      reportedMode(other.reportedMode) {}

TStringErr& TStringErr::operator=(const TStringErr& other) {
  DString::operator=(static_cast<const DString&>(other));
  detail = other.detail;
  detail2 = other.detail2;
  type = other.type;
  reportedMode = other.reportedMode;
  return *this;
}

TStringErr& TStringErr::operator=(const char* message) {
  DString::operator=(message);
  return *this;
}

TStringErr& TStringErr::operator=(const DString& message) {
  DString::operator=(message);
  return *this;
}

TStringErr& TStringErr::operator=(const CDString& message) {
  DString::operator=(message);
  return *this;
}

TStringErr& TStringErr::operator=(int value) {
  DString::operator=(value);
  return *this;
}

TStringErr::~TStringErr() {
  if (reportedMode == eReported || IsEmpty()) return;
  // A destructor must not throw: a log that cannot be written loses this line
  // rather than ending the program.
  try {
    DString line;
    line.Dsprintf("ERROR SIN REPORTAR!!! %s", c_str());
    TextLogWrite(TextLogRoute::Report, 2, line.c_str(), 2);
  } catch (...) {
  }
}

TStringErr& TStringErr::Vacia() {
  DString::Vacia();
  detail.Vacia();
  detail2.Vacia();
  type = eGenericError;
  return *this;
}

bool TStringErr::Set(EtypeError t, const char* d, const char* message) {
  type = t;
  detail = d;
  if (message != nullptr)
    DString::operator=(message);
  else if (t >= 1 && t <= 5)
    DString::operator=(typeErrorMessges[t].load());
  return false;
}

void TStringErr::SetErrorMsg(EtypeError t, const char* text) {
  if (t >= 0 && t < 6) typeErrorMessges[t].store(text);
}

void TStringErr::LogReport() {
  if (IsEmpty()) return;
  TextLogWrite(TextLogRoute::Report, 1, c_str(), 2);
  Reported();
}
