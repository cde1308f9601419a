#pragma once
// The support-desk e-mail as a "mailto" request (TVynHoofdForm::MailHelpDesk
// builds it from these).
#include <string>
#include <vector>

namespace vyn {

// The support desk's address.
inline constexpr const char* HelpdeskEmailAdres = "servicedesk@brevito.nl";

// The error-log blocks (separated by blank lines) newest first, each in file
// order and followed by an empty line.
void FoutmeldingBlokken(const std::vector<std::string>& log, std::vector<std::string>& regels);
// "Mailto: " + address + "?Subject=" + subject + "&Body=" + the escaped lines,
// cut at a line boundary to at most 2000 characters.
std::string HelpdeskMailTekst(const std::string& adres, const std::string& onderwerp,
                              const std::vector<std::string>& regels);
// The lines of `regels` that such a text carries whole.
std::vector<std::string> HelpdeskMailRegels(const std::string& tekst, const std::vector<std::string>& regels);
// That text as an address the opener accepts: "mailto:" and the subject's blanks as "%20".
std::string HelpdeskMailAdres(const std::string& tekst);

}  // namespace vyn
