#pragma once
// Mail handed to the desktop's mail client through xdg-email, which opens
// the user's composer with the fields filled in. The program is started
// with an argument vector, never through a shell, so no field is ever
// parsed as a command.

#include <string>
#include <vector>

#include "foundation/text/dstring.h"

// The argument vector for xdg-email: "--cc" with the second address,
// "--subject" and "--body" when not empty, "--attach" with the file as one
// argument, then the address. False with err for an address that would be
// read as an option (starting with "-"). The recipient's name has no place
// in xdg-email's call and is left out.
bool Argumentos_Email(const char* name, const char* address, const char* address2, const char* subject,
                      const char* body, const char* attachment, std::vector<std::string>& argv, DString& err);

// Opens the composer. False with "Error in MAPISendMail " and the reason
// in err: "MAPI_E_ATTACHMENT_NOT_FOUND" for a missing attachment,
// "MAPI_E_FAILURE" with the reason otherwise (xdg-email missing, or failing).
// xdg-email always shows the composer, so showDialog changes nothing.
bool Envia_Email_QOR(const char* name, const char* address, const char* address2, const char* subject,
                     const char* body, const char* attachment, DString& err, bool showDialog);
