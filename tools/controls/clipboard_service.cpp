/*
 * Supplies the clipboard service's default: a Qt-backed clipboard that converts between
 * Windows-1252 strings and QString, built by the factory the service slot is given.
 */
#include "tools/controls/clipboard_service.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/codepage.h"

namespace vyn {

namespace {

class QtKlembord : public IKlembord {
 public:
  std::string Tekst() override {
    QClipboard* k = QGuiApplication::clipboard();
    // With no application clipboard, reading yields an empty string and writing does nothing.
    return k ? cp::vanQString(k->text()) : std::string();
  }
  void ZetTekst(const std::string& tekst) override {
    if (QClipboard* k = QGuiApplication::clipboard()) k->setText(cp::naarQString(tekst));
  }
};

std::shared_ptr<IKlembord> MaakQtKlembord() { return std::make_shared<QtKlembord>(); }

}  // namespace

TDienstPlaats<IKlembord>& KlembordDienst() {
  static TDienstPlaats<IKlembord> plaats(&MaakQtKlembord);
  return plaats;
}

}  // namespace vyn
