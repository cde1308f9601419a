#pragma once
// PDF files of the print engine: the job is painted on a QPdfWriter that
// writes beside the target file; finishing puts the file in place. The PDF
// route holds one for its job.
#include <memory>
#include <string>

#include "tools/core/outcome.h"

class QPdfWriter;

namespace vyn {

class TVynPdfWriter {
 public:
  TVynPdfWriter();
  ~TVynPdfWriter();
  TVynPdfWriter(const TVynPdfWriter&) = delete;
  TVynPdfWriter& operator=(const TVynPdfWriter&) = delete;

  // Always there: the writer is part of the program.
  bool PdfPrinterAanwezig() const { return true; }
  // Prepares the writer for the file (A4 portrait, 600 dpi, margins of 100
  // dots, the job's title), or says why it cannot.
  TUitkomst StartPdfPrinter(const std::string& bestand, const std::string& onderwerp, const std::string& titel);
  // Puts the file in place once the painter has ended, or says why it could
  // not. Nothing to do (and done) when not active or after Afbreken.
  TUitkomst FinishPdfPrinter();
  // The job failed: finishing drops the file instead of putting it in place.
  void Afbreken();

  bool Actief() const;
  // The device to paint on while active, else nullptr.
  QPdfWriter* Apparaat();
  const std::string& Bestand() const;

 private:
  struct Staat;
  std::unique_ptr<Staat> staat_;
};

}  // namespace vyn
