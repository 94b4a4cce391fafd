#pragma once
// Tar (plain or gzip-compressed), gzip and bzip2 archives, the bzip2 memory
// compressors, and one dispatch over packed files by extension (zip kinds
// and "tar"). Tar and gzip are read through zlib's gzip file functions,
// which read plain files unchanged; bzip2 through libbz2.
//
// Tar: 512-byte blocks; of a header only the name (100 bytes), the octal
// size and the type are read; a header with an empty name ends the archive.
// A member that would land outside the destination (absolute, drive letter
// or a ".." part) is read past, never written. Members of size 0 are kept
// as empty files. Every function answers false, null or 0 on failure.

#include <cstdint>

#include "foundation/files/nom_fitx.h"

class TMonitorProc;
template <class T>
class VectorS;

bool Desen_GZ(const TStringNomFitx& gz, const TStringNomFitx& out);
// Every file member into dest_folder under its bare file name (the monitor
// is not used).
bool Desen_TAR_GZ(const TStringNomFitx& tar, const char* dest_folder, TMonitorProc* monitor);
// The member whose name, less its first folder, equals member's file name
// (ignoring case), into out. False when it is missing.
bool Desen_TAR(const TStringNomFitx& tar, TStringNomFitx& member, TStringNomFitx& out);
// That member into a NUL-terminated new[] block; size gets its length.
uint8_t* Desen_TAR_mem(const TStringNomFitx& tar, const char* name, int& size);
// Every member below dest with progress, cancel and messages in err.
bool Desen_TAR_Monitor(const TStringNomFitx& tar, TStringNomFitx& dest, DString& err, TMonitorProc* monitor,
                       VectorS<TStringNomFitx>* written);
bool Verifica_TAR(const TStringNomFitx& tar);
// File members' names (back-slashes as '/') and sizes appended.
bool GetListaTarSize(const TStringNomFitx& tar, VectorS<DString>& names, VectorS<long long>* sizes);
// Up to length octal digits; blanks skipped, a NUL ends the field.
int getoct(const char* text, int length);

bool Es_Extension_Tar(const TStringNomFitx& path);
bool Es_Extension_Packed(const TStringNomFitx& path);
bool Verifica_Packed(const TStringNomFitx& path);
bool GetListaPacked(const TStringNomFitx& path, VectorS<DString>& names);
bool GetListaPackedSize(const TStringNomFitx& path, VectorS<DString>& names, VectorS<long long>& sizes);
bool Verifica_Packed_Unzipped(const TStringNomFitx& path, const TStringNomFitx& folder);
// "Pack format not supported" for any other kind.
bool Desen_Packed_Monitor(const TStringNomFitx& path, TStringNomFitx& dest, DString& err, TMonitorProc* monitor,
                          VectorS<TStringNomFitx>* written);

// libbz2 is linked with the program: always true.
bool Init_LibBZ2();
// The plain bzip2 stream of data (block size 9).
uint8_t* Enzipa_MEM_MEM_BZ2(const void* data, int size, int& out_size);
// Inflates into dest of capacity dest_size; dest_size gets the length.
bool Desenzipa_MEM_MEM_BZ2(const void* data, int size, void* dest, unsigned int& dest_size);
bool Desen_BZ2(const TStringNomFitx& bz2, const TStringNomFitx& out);
// err is not used.
bool Desen_BZ2_Monitor(const TStringNomFitx& bz2, TStringNomFitx& out, DString& err, TMonitorProc* monitor);
