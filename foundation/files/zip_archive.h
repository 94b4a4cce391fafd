#pragma once
// Zip archives and compressed memory blocks: unpack one member or a whole
// zip into files, read one member into memory, list, test and search zip
// files, pack files into a new zip, and the zlib memory compressors used by
// the binary formats. Zip is read and written with minizip over zlib.
//
// Every function answers false, null or 0 on failure and never throws.
// Blocks returned are allocated with new[] and freed by the caller.
//
// Extraction never writes outside its destination: a member whose name is
// absolute (a leading separator or a drive letter) or has a ".." part is
// passed over. A folder entry is a member whose name ends with "/"; an
// empty file, or a name without extension, is a file.

#include <cstdint>

#include "foundation/files/nom_fitx.h"

class TMonitorProc;
template <class T>
class VectorS;

// Is zlib usable; linked with the program, so always true. err is left alone.
bool Verifica_ZLIB(DString& err);
// "zip", "apk" or "kmz", ignoring case.
bool Es_Extension_Zip(const TStringNomFitx& path);

// One member (back-slashes and case ignored, then its lower-case name) into
// the file out. first_if_missing takes the first member instead.
bool Desenzipa(const TStringNomFitx& zip, TStringNomFitx& member, TStringNomFitx& out, bool first_if_missing);
// Every member, its name appended to dest_prefix; folder entries become
// folders and no other folder is made.
bool Desen_ZIP(const TStringNomFitx& zip, const char* dest_prefix);
// Every member into the folder dest, with progress, cancel and messages in
// err ("Error opening zip file=", "Operation canceled"...); paths written are
// appended to written when given. Files already written stay on failure.
bool Desen_ZIP_Monitor(const TStringNomFitx& zip, TStringNomFitx& dest, DString& err, TMonitorProc* monitor,
                       VectorS<TStringNomFitx>* written);
// The folders of the open zip (an unzFile) below dest.
bool CreaDirs_ZIP(TStringNomFitx& dest, void*& zip_handle);
// The monitor's text: position/1024, total/1024, count and name through the
// progress format (see SetZipMonitorFormat).
void SetStrMonitorState(TMonitorProc* monitor, int count, const char* name);
// The printf format of SetStrMonitorState (two unsigned, an int, a text);
// the language layer sets its text 347 of "VeduzIZU" here at start-up. The
// text is kept, not copied; null restores the built-in English one.
void SetZipMonitorFormat(const char* format);
// Cancel callback installed while unpacking: the stop flag alone stops.
void CancelZip(void*);

// Opens, has members, and every file member opens.
bool Verifica_ZIP(const TStringNomFitx& zip);
// Every member lies in folder with its uncompressed size.
bool Verifica_ZIP_Unzipped(const TStringNomFitx& zip, const TStringNomFitx& folder);
// Member names (and sizes) appended in archive order; an empty zip is false.
bool GetListaZipZ(const TStringNomFitx& zip, VectorS<DString>& names);
bool GetListaZipZSize(const TStringNomFitx& zip, VectorS<DString>& names, VectorS<long long>& sizes);

// Called with each member below 1,000,000 bytes; the bytes belong to the
// caller of the callback and are freed when it returns.
using TExecListaZipFunc = void (*)(void* context, const char* zip, const char* name, int size,
                                   const uint8_t* data);
// Number of callback calls.
int ExecListaZip(const TStringNomFitx& zip, void* context, TExecListaZipFunc callback);
// A file member with that extension holds text in its first 256,000 bytes.
bool Smell_StrInZIP(const TStringNomFitx& zip, const char* extension, const char* text);
// The member "zip!/member" into memory ("zip" and "apk" only); size gets its
// byte count. Null for an empty or unreadable member.
uint8_t* Desenzipa_Mem(const TStringNomFitx& member_path, bool try_zip_extension, int& size);

// A new zip of files stored under names (equal counts), deflated.
bool Enzipa(const TStringNomFitx& zip, VectorS<TStringNomFitx>& names, VectorS<TStringNomFitx>& files,
            TMonitorProc* monitor);
bool Enzipa(const TStringNomFitx& zip, TStringNomFitx& name, TStringNomFitx& file);
// Every file below folder, each stored under its full path.
bool EnzipaDir(const TStringNomFitx& zip, TStringNomFitx& folder);

// The bare zlib stream (RFC 1950) of data; the caller keeps the size.
uint8_t* Enzipa_MEM_MEM(const void* data, int size, int& out_size);
// Inflates into dest of capacity dest_size; dest_size gets the length.
bool Desenzipa_MEM_MEM(const void* data, int size, void* dest, int& dest_size);
// The algorithm number is stored by callers only: every number is zlib.
uint8_t* Enzipa_MEM_MEM_Adv(int algorithm, const void* data, int size, int& out_size);
bool Desenzipa_MEM_MEM_Adv(int algorithm, const void* data, int size, void* dest, int& dest_size);

// A member extracted to a file for the life of the object: "zip!/member",
// or a path whose folder is the zip ("x.zip/member", with try_zip_beside
// "x/member" finds "x.zip"). The file is named like the member (keep_name)
// or "temp.xxxx", in folder or the temporary folder.
class TZiperReaderT {
 public:
  bool extracted = false;
  bool delete_on_close = true;
  TStringNomFitx extracted_file;
  TStringNomFitx member_path;  // zip path as folder, member as name
  DString zip_name;

  TZiperReaderT(const TStringNomFitx& path, bool try_zip_beside, bool keep_name, const char* folder);
  ~TZiperReaderT();
  TZiperReaderT(const TZiperReaderT&) = delete;
  TZiperReaderT& operator=(const TZiperReaderT&) = delete;

 private:
  TStringNomFitx ownFolder_;  // the private temporary folder, when made here
};

// Collects files and folders and packs them, each under its bare file name,
// into one zip.
class TFilesZipper : public TStringNomFitx {
 public:
  explicit TFilesZipper(const TStringNomFitx& zip);
  ~TFilesZipper();
  TFilesZipper(const TFilesZipper&) = delete;
  TFilesZipper& operator=(const TFilesZipper&) = delete;

  // Position of the added path.
  int Add(const TStringNomFitx& path);
  void AddFolderFilenames(const TStringNomFitx& folder);
  // Each collected folder is replaced by the files below it.
  void ExpandFolderFilenames();
  // True when at least one existing file was put in the lists.
  bool PrepareFiles(VectorS<TStringNomFitx>& names, VectorS<TStringNomFitx>& files);
  bool Generate(TMonitorProc* monitor);
  int Numero() const;
  const TStringNomFitx& Path(int i) const;

 private:
  VectorS<TStringNomFitx>* paths_;
};

// A member name that would leave the destination: a leading separator, a
// drive letter or a ".." part.
bool Zip_Nombre_Inseguro(const char* name);
