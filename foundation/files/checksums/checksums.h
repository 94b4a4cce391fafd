#pragma once
// MD5 checks of files: a digest over a byte range with an optional check
// value stored after it, and the hexadecimal MD5 of a whole file. Files are
// read through the stream class in blocks of 4096 bytes.

#include "foundation/files/disks.h"
#include "foundation/files/nom_fitx.h"

class TStringErr;

// MD5 of prefix's characters followed by the bytes [from, to) of the file
// (to < 0: its end; with eFileCheckVerify less the 16 stored bytes). digest
// gets the 16 raw bytes and a zero after them (read them from
// digest.c_str(): they may hold zeros). Add writes the 16 bytes after the
// range; Verify compares them with the 16 bytes stored there. False for an
// unopenable file, an impossible range, a failed read or a mismatch.
bool FileMd5(const TStringNomFitx& path, DString& digest, DString& prefix, FileCheckAction action,
             long long from = 0, long long to = -1);
// The 32-character upper-case hexadecimal MD5 of the whole file; false with
// the stream's text in err when it cannot be read.
bool FileMd5(const TStringNomFitx& path, DString& hex, TStringErr* err);
