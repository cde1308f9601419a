#include "tools/settings/log_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_io.h"
#include "platform/mounts.h"
#include "tools/core/clock.h"
#include "tools/text/dates.h"
#include "tools/core/errors.h"
#include "tools/text/strings.h"
#include "tools/settings/settings.h"

namespace vyn {

std::string DatumTijdNuTekst() { return DatumTijdTekst("dd-mm-yyyy hh:nn:ss", Nu()); }

std::string HaalLogBestandsNaam() { return HaalInstellingenSubmap() + HaalProgrammaNaam() + ".log"; }

std::string MaakLogKopregel() { return DatumTijdNuTekst() + " " + HaalProgrammaNaam() + " " + HaalProgrammaVersie(); }

std::vector<std::string> SchrijfLogRegels(const std::string& tekst) {
  if (tekst.empty()) return {""};
  std::vector<std::string> regels;
  SplitsTekst(tekst, '\n', regels, PrintbaarAscii());
  return regels;
}

TLogFile::TLogFile(std::string bestandsNaam) : naam_(std::move(bestandsNaam)) {
  const std::string pad = platform::SysteemPad(naam_);
  auto weiger = [&](int fout) {
    gefaald_ = true;
    geenGewoonBestand_ = fout == platform::FoutGeenGewoonBestand;
    fout_ = "Kan logbestand " + naam_ + " niet openen: " + platform::SysteemFoutTekst(fout);
  };
  // A pipe by that name would block the open until someone reads it, and
  // opening a device may already do something: look first, open without waiting.
  struct stat st {};
  if (platform::Status(pad, st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    weiger(platform::FoutGeenGewoonBestand);
    return;
  }
  // Appended only to a file of our own, never through a link another
  // account can have put.
  platform::TFd f;
  if (const int fout = platform::OpenVoorToevoegen(pad, 0666, f)) {
    weiger(fout == ENXIO ? platform::FoutGeenGewoonBestand : fout);
    return;
  }
  fd_ = f.fd;
  f.fd = -1;
}

TLogFile::~TLogFile() {
  if (fd_ >= 0) ::close(fd_);
}

void TLogFile::Write(const std::string& tekst) {
  if (gefaald_) return;
  for (const auto& r : SchrijfLogRegels(tekst)) buffer_ += r + "\r\n";
}

void TLogFile::Sluit() {
  if (!gefaald_ && fd_ >= 0) {
    // One write: O_APPEND puts the whole entry at the end in one piece.
    std::size_t gedaan = 0;
    while (gedaan < buffer_.size()) {
      ssize_t n = ::write(fd_, buffer_.data() + gedaan, buffer_.size() - gedaan);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        gefaald_ = true;
        fout_ = "Kan niet schrijven in logbestand " + naam_ + ": " + platform::SysteemFoutTekst(n < 0 ? errno : ENOSPC);
        break;
      }
      gedaan += static_cast<std::size_t>(n);
    }
    buffer_.clear();
  }
  if (fd_ >= 0) {
    int r = ::close(fd_);
    fd_ = -1;
    if (r != 0 && !gefaald_) {
      gefaald_ = true;
      fout_ = "Kan logbestand " + naam_ + " niet sluiten: " + platform::SysteemFoutTekst(errno);
    }
  }
  if (gefaald_) throw EVynFouten(fout_);
}

}  // namespace vyn
