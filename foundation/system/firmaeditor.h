#pragma once
// Publisher signatures of downloaded program files, checked before the
// program runs them.
//
// A file "x" is signed by a detached CMS (PKCS #7) signed-data of its bytes,
// DER-encoded, in "x.p7s" beside it, as made by
//   openssl cms -sign -binary -outform DER -in x -signer cert.pem -inkey key.pem -out x.p7s
// Trust comes only from pinning: the publishers are X.509 certificates in PEM
// files "*.pem" (one or more certificates each) of a folder, by default
// "certs/publishers" in the program folder. No certificate chain, expiry or
// revocation is looked at: a signer is trusted when its certificate is,
// byte for byte, one of the pinned ones.
//
// The functions keep no state and can run in any thread.

class DString;
class TStringNomFitx;

// OpenSSL's X509 stands for the certificate context; declared here so that
// includers need no OpenSSL header.
struct x509_st;
using CERT_CONTEXT = x509_st;

// 1: the signature matches the file's bytes and its first signer's
// certificate is pinned. 0: no "x.p7s", or a valid signature whose signer is
// not pinned (or whose certificate neither the signature nor the pinned
// folder holds). -1: empty path, a file that is missing or not a regular
// file, or a signature file that cannot be read or parsed, is not a detached
// signed-data, or does not match the bytes.
int VerifyEmbeddedSignature(const TStringNomFitx& file);
// The same against the pinned certificates of the folder pinned.
int VerifyEmbeddedSignature(const TStringNomFitx& file, const char* pinned);

// Reads the display name of the first signer of "x.p7s" (see
// GetCertificateInfo); the signature itself is not checked. Its certificate
// is looked for among the pinned ones first, then in the signature, as the
// check above does. 1 with signer set; else 0 with err:
//   "No Filename"                              empty path
//   "CryptQueryObject failed with %x"          the signature file is missing,
//                                              unreadable or not a signed-data
//                                              (%x: errno of the failed open,
//                                              else the OpenSSL error code, as
//                                              `openssl errstr` reads it)
//   "CryptMsgGetParam failed with %x\n"        no signer (%x: 0)
//   "CertFindCertificateInStore failed with %x\n"  the signer's certificate is
//                                              nowhere (%x: 0)
// or the error of GetCertificateInfo.
int CheckPublisherSignature(const TStringNomFitx& file, DString& signer, DString& err);
int CheckPublisherSignature(const TStringNomFitx& file, DString& signer, DString& err, const char* pinned);

// The certificate's simple display name: the first subject attribute found
// among common name, organisational unit, organisation and e-mail address
// ("" when none), cut to 127 UTF-16 units. 1 with name set; 0 with err
// "CertGetNameString failed." for a null certificate or a name that is not
// valid text.
int GetCertificateInfo(const CERT_CONTEXT* cert, DString& name, DString& err);

// The default folder of pinned publisher certificates.
TStringNomFitx PinnedPublishersFolder();
