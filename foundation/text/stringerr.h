#pragma once
// The error carrier. An operation that can fail takes a TStringErr&, returns
// false (or a count) and writes a message into it; the message is the
// carrier's DString base. A carrier that holds a message nobody reported is
// written to the log when it dies, so no failure disappears in silence.
// TStringErr_i is the same carrier for callers that ignore the error.

#include <cstdint>

#include "foundation/text/dstring.h"

enum EreportedMode : int32_t {
  eNotReported = 0,  // a message must be shown or logged before the carrier dies
  eReported = 1,     // dealt with, or needs no report
};

class TStringErr : public DString {
 public:
  enum EtypeError : int32_t {
    eNoError = 0,
    eGenericError = 1,  // the type of every new or emptied carrier
    eNoInternet = 2,    // no connection, told apart from other failures
    eFileNotFound = 3,
    eFileReadOnly = 4,
  };

  explicit TStringErr(EreportedMode mode = eNotReported);
  TStringErr(const char* message);
  // Copies the message, both details, the type and the reported mode: a copy
  // of an unreported error reports on its own destruction too.
  TStringErr(const TStringErr& other);
  TStringErr& operator=(const TStringErr& other);
  // Replace the message only; type and reported mode stay. Null empties it.
  TStringErr& operator=(const char* message);
  TStringErr& operator=(const DString& message);
  TStringErr& operator=(const CDString& message);
  TStringErr& operator=(int value);
  // An unreported message is sent to the report channel (code 2, debug).
  virtual ~TStringErr();

  // Empties the message and both details; type back to eGenericError. The
  // reported mode is kept.
  TStringErr& Vacia();
  // Sets the type and detail (null gives empty). The message becomes
  // `message` when given; otherwise, for types 1 to 5, the type's default
  // text (empty when the slot has none), and for type 0 it is left alone.
  // Always returns false, so a failing operation can `return err.Set(...)`.
  bool Set(EtypeError type, const char* detail, const char* message);
  // Puts `text` into the default-text slot of `type` (0 to 5; other values
  // are ignored). The pointer is kept: the text must outlive its use.
  static void SetErrorMsg(EtypeError type, const char* text);
  void Reported() { reportedMode = eReported; }
  // Sends a non-empty message to the report channel (code 1, debug) and marks
  // it reported; an empty message changes nothing.
  void LogReport();

  DString detail;   // written only by Set
  DString detail2;  // written by no operation of the class but copying and clearing
  EtypeError type = eGenericError;
  EreportedMode reportedMode = eNotReported;
};

// A carrier whose errors are never logged at destruction, whatever was copied
// or assigned into it.
class TStringErr_i : public TStringErr {
 public:
  TStringErr_i() : TStringErr(eReported) {}
  TStringErr_i(const TStringErr_i& other) = default;
  using TStringErr::operator=;
  TStringErr_i& operator=(const TStringErr_i& other) = default;
  ~TStringErr_i() override { reportedMode = eReported; }
};
