#pragma once
// The RTF model in a QTextDocument and back: tab stops on the block format,
// runs as character formats, page breaks as the block's page-break policy.
#include <vector>

#include "tools/print/rtf_document.h"

class QTextDocument;

namespace vyn {

// Fills the document with the paragraphs (the body, or the page header);
// colour indexes are looked up in the colour table.
void ParagrafenNaarDocument(const std::vector<TRtfParagraaf>& paragrafen, const std::vector<TRtfKleur>& kleuren,
                            QTextDocument& document);
// The paragraphs of the document; a background colour that the table lacks is added to it.
std::vector<TRtfParagraaf> DocumentNaarParagrafen(const QTextDocument& document, std::vector<TRtfKleur>& kleuren);

// The page-number field is shown as this text in an editor.
inline constexpr const char* PaginaVeldTekst = "#";

}  // namespace vyn
