#include "tools/settings/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
  fd_ = ::open(platform::SysteemPad(naam_).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    gefaald_ = true;
    fout_ = "Kan logbestand " + naam_ + " niet openen: " + std::strerror(errno);
  }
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
        fout_ = "Kan niet schrijven in logbestand " + naam_ + ": " + std::strerror(n < 0 ? errno : ENOSPC);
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
      fout_ = "Kan logbestand " + naam_ + " niet sluiten: " + std::strerror(errno);
    }
  }
  if (gefaald_) throw EVynFouten(fout_);
}

}  // namespace vyn
