/*
 * Runs one PDF job at a time. StartPdfPrinter checks the name and folder, then sets up a
 * QPdfWriter on an in-memory buffer. The caller paints on Apparaat(), and FinishPdfPrinter writes
 * the buffer to the file through SchrijfVeilig. Calling Afbreken, starting a new job, or
 * destroying the object while a job is active ends the job without writing anything. All job state
 * lives in Staat, which Opruimen returns to idle; the file name stays for Bestand().
 */
#include "tools/print/gui/pdf_writer.h"

#include <cerrno>

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/core/errors.h"
#include "tools/print/output_routes.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"

namespace vyn {

// The object is idle while actief is false. afgebroken only matters while actief is true, and it
// makes finishing drop the buffer.
struct TVynPdfWriter::Staat {
  bool actief = false;
  bool afgebroken = false;
  std::string bestand;
  std::unique_ptr<QBuffer> uit;
  std::unique_ptr<QPdfWriter> writer;

  // Drops writer before uit, because the writer was constructed on that buffer's pointer.
  void Opruimen() {
    writer.reset();
    uit.reset();
    actief = false;
    afgebroken = false;
  }
};

TVynPdfWriter::TVynPdfWriter() : staat_(std::make_unique<Staat>()) {}

TVynPdfWriter::~TVynPdfWriter() {
  if (staat_->actief) {
    staat_->afgebroken = true;
    (void)FinishPdfPrinter();  // dropped: nothing to report
  }
}

bool TVynPdfWriter::Actief() const { return staat_->actief; }
QPdfWriter* TVynPdfWriter::Apparaat() { return staat_->actief ? staat_->writer.get() : nullptr; }
const std::string& TVynPdfWriter::Bestand() const { return staat_->bestand; }
void TVynPdfWriter::Afbreken() {
  if (staat_->actief) staat_->afgebroken = true;
}

TUitkomst TVynPdfWriter::StartPdfPrinter(const std::string& bestand, const std::string& /*onderwerp*/,
                                         const std::string& titel) {
  if (staat_->actief) {
    // A job that never finished: its file is not kept.
    staat_->afgebroken = true;
    (void)FinishPdfPrinter();
  }
  try {
    const std::string naam = Trim(bestand);
    if (naam.empty()) throw EVynFouten("filenaam niet opgegeven");
    const std::string map = GeefMap(naam);
    if (!map.empty()) {
      std::string melding;
      if (!OKdir(map, melding, false, true)) throw EVynFouten(melding);
    }
    // The PDF is made in memory and saved atomically when the job is finished.
    auto uit = std::make_unique<QBuffer>();
    if (!uit->open(QIODevice::WriteOnly)) throw EVynFouten(cp::vanQString(uit->errorString()));
    auto writer = std::make_unique<QPdfWriter>(uit.get());
    // At 600 dpi the 12-point margins come to 100 dots each (12 / 72 × 600).
    writer->setResolution(600);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(12, 12, 12, 12), QPageLayout::Point));
    writer->setTitle(cp::naarQString(titel));
    writer->setCreator(cp::naarQString(titel));
    // The state is set only after every step above has succeeded, so any failure leaves the object
    // idle through Opruimen.
    staat_->bestand = naam;
    staat_->uit = std::move(uit);
    staat_->writer = std::move(writer);
    staat_->afgebroken = false;
    staat_->actief = true;
    return {};
  } catch (const std::exception& e) {
    staat_->Opruimen();
    return TUitkomst::Fout(std::string("Fout bij TVynPdfWriter.StartPdfPrinter:\r\n") + e.what());
  }
}

TUitkomst TVynPdfWriter::FinishPdfPrinter() {
  if (!staat_->actief) return {};
  // The writer, which was made on the buffer, is dropped before the buffer is closed.
  staat_->writer.reset();
  staat_->uit->close();
  if (staat_->afgebroken) {
    staat_->Opruimen();
    return {};
  }
  const QByteArray& pdf = staat_->uit->data();
  platform::TVeiligOpslaan opslag;
  // The fill step returns 0 on success, or the errno of the failed write; SchrijfVeilig reports
  // that code as fout.
  opslag.vul = [&pdf](int fd) { return platform::SchrijfAlles(fd, pdf.constData(), static_cast<std::size_t>(pdf.size())) ? 0 : errno; };
  const int fout = platform::SchrijfVeilig(cp::naarUtf8(staat_->bestand), opslag);
  const bool ok = fout == 0;
  const std::string reden = ok ? std::string() : platform::SysteemFoutTekst(fout);
  staat_->Opruimen();
  // bestand is not cleared by Opruimen, so the message can still name the file.
  if (!ok) return TUitkomst::Fout("Bestand niet aangemaakt: \r\n" + staat_->bestand + "\r\n" + reden);
  return {};
}

}  // namespace vyn
