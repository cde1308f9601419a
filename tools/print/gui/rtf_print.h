#pragma once
// Printing an RTF document page by page: the document's paper and margins,
// its page header on every page (or not on page 1) with the page number, a
// page list.
#include <string>
#include <vector>

#include "tools/print/rtf_document.h"

class QPaintDevice;

namespace vyn {

// "1,3-5,8,9": pages and first-last ranges separated by commas, blanks allowed
// around them. False for anything else (a range running backwards, page 0,
// an empty part); the pages are then empty.
bool LeesPaginaLijst(const std::string& lijst, std::vector<int>& paginas);
std::string OngeldigePaginaLijstTekst(const std::string& lijst);

// The number of pages the document takes.
int RtfPaginaAantal(const TRtfDocument& document);

// The first text position of each page, as the document is printed; a
// QTextDocument filled from the same paragraphs has the same positions.
std::vector<int> RtfPaginaBegins(const TRtfDocument& document);
// The page (1-based) on which the text position lies.
int RtfPaginaVan(const std::vector<int>& paginaBegins, int positie);

// Prints the pages (all when empty; pages beyond the document are skipped) on
// the device, a printer or PDF writer (or an image for one page); the job
// title goes to a printer or PDF writer. The header is printed on page 1 only
// when kopOpAllePaginas. Returns the number of pages printed; raises EPrinter
// when the device cannot be painted on.
int DrukRtfDocument(const TRtfDocument& document, QPaintDevice& apparaat, const std::string& titel,
                    bool kopOpAllePaginas, const std::vector<int>& paginas = {});

// Replaces the control words \highlightN by \cbN (laden) or \cbN by
// \highlightN (not laden) in every line, whole control words only.
void ZetMarkeringCodes(std::vector<std::string>& regels, bool laden);

// The pause unit after printing a document: its RTF size in bytes (at least
// 10000) when it holds a euro sign (\'80), else 100.
int RtfPrintPauze(const std::string& rtf);

}  // namespace vyn
