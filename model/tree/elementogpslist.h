#pragma once
// The general forms that element classes build on, beside the child vector:
// a switchable list of child elements of one kind, the placeholder shown
// while an element loads, records that write themselves as text, and the
// stream context shared by element readers and writers.

#include <cstdint>

#include "foundation/files/nom_fitx.h"
#include "foundation/text/stringerr.h"
#include "model/tree/elementogpsvec.h"

class TFicheroQOR;
class TMonitorProc;

// A list of child elements that can be switched on and off; it owns its
// children.
class TElementoGPSList : public TElementoGPSvec {
 public:
  bool active = true;

  TElementoGPSList(TTipoObjetoGPS kind, TElementoGPS* parent);

  /* 177 */ virtual int GetAddNewElementCommand();    // -1: no command adds an element
  /* 178 */ virtual DString GetEnableElementButtonText();  // empty: no button
  /* 179 */ virtual bool Enable();                    // flips active; the new value
  /* 180 */ virtual bool IsActive();
  /* 181 */ virtual bool CanAddNewElements();
};

// The node shown while an element loads: named by the "loading" text, drawn
// with the loading icon.
class TElementoGPSLoadingBase : public TElementoGPS {
 public:
  static constexpr int kIconoCargando = 64;

  explicit TElementoGPSLoadingBase(TElementoGPS* parent);
  bool GetIconEx(TParamsGetIcon& p) override;
};

// A record that writes itself as text and rebuilds itself from it. Mixed
// into an element as a second base, after the element base.
class TSerializable {
 public:
  virtual ~TSerializable() = default;
  // Appends the record's text form to out.
  virtual void WriteObject(DString& out) = 0;
  virtual void ReadObject(const DString& in) = 0;
};

// What GravaStream and LeeStream share with their driver.
class TFicheroStreamElementoGPS {
 public:
  TFicheroQOR& file;
  int32_t mode = 1;     // purpose of the stream, set by the driver
  int32_t version = 0;  // version of the data being read
  TStringErr err;       // error of the last element operation
  TMonitorProc* monitor = nullptr;
  const char* options = nullptr;
  TStringNomFitx path;  // the file being attached or read
  int32_t extra = 0;    // the driver's counter

  explicit TFicheroStreamElementoGPS(TFicheroQOR& f) : file(f) {}
  // Takes the file, mode, version, monitor and options; the error, the
  // path and the counter start afresh.
  TFicheroStreamElementoGPS(const TFicheroStreamElementoGPS& o)
      : file(o.file), mode(o.mode), version(o.version), monitor(o.monitor), options(o.options) {}
  TFicheroStreamElementoGPS& operator=(const TFicheroStreamElementoGPS&) = delete;
  virtual ~TFicheroStreamElementoGPS() = default;

  // Stores the named file inside the stream; only binary writers can.
  virtual void Adjunta_Archivo(const TStringNomFitx& path);
};
