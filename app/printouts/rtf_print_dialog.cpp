/*
 * Builds the printouts' print dialog, which records in printModus_ what to print: 1 all documents,
 * 2 the whole current document, 3 the current page or 4 a typed page list. Picking a choice by
 * mouse or arrow key runs RB1Click or RB4Click, and only the fourth enables the page list. OK and
 * Cancel close the dialog, after which the owner reads PrintModus() and PageList1. The
 * printer-settings button runs the callback passed in by the owner.
 */
#include "app/printouts/rtf_print_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace vyn {

TRTFPrintDlg::TRTFPrintDlg(QWidget* eigenaar, std::function<void()> printerInstellingen)
    : QDialog(eigenaar), printerInstellingen_(std::move(printerInstellingen)) {
  setWindowTitle("Afdrukken");
  SelectBox1 = new QGroupBox("Afdrukken van:", this);
  RB1 = new QRadioButton("Alle documenten", SelectBox1);
  RB2 = new QRadioButton("Gehele huidige document", SelectBox1);
  RB3 = new QRadioButton("Huidige pagina", SelectBox1);
  RB4 = new QRadioButton("Selecteer de te printen pagina's", SelectBox1);
  PageList1 = new QLineEdit(SelectBox1);
  Label1 = new QLabel("Voorbeeld: 1,3-5,8,9", SelectBox1);
  QPalette navy = Label1->palette();
  navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
  Label1->setPalette(navy);
  ActiveDoc1 = new QLabel(this);
  // The "all documents" choice is hidden, but RB1Click still turns it into mode 1 if it ever gets
  // checked.
  RB1->hide();
  RB2->setChecked(true);

  auto* keuze = new QVBoxLayout(SelectBox1);
  for (QRadioButton* r : {RB1, RB2, RB3, RB4}) keuze->addWidget(r);
  auto* lijst = new QHBoxLayout;
  lijst->addSpacing(20);
  lijst->addWidget(PageList1, 1);
  keuze->addLayout(lijst);
  auto* voorbeeld = new QHBoxLayout;
  voorbeeld->addSpacing(20);
  voorbeeld->addWidget(Label1, 1);
  keuze->addLayout(voorbeeld);

  BitBtn1 = new QPushButton("Printerinstellingen", this);
  BitBtn2 = new QPushButton("OK", this);
  BitBtn3 = new QPushButton("Annuleren", this);
  BitBtn2->setDefault(true);
  auto* knoppen = new QHBoxLayout;
  knoppen->addWidget(BitBtn1);
  knoppen->addStretch(1);
  knoppen->addWidget(BitBtn2);
  knoppen->addWidget(BitBtn3);

  auto* laag = new QVBoxLayout(this);
  laag->addWidget(ActiveDoc1);
  laag->addWidget(SelectBox1);
  laag->addLayout(knoppen);

  for (QRadioButton* r : {RB1, RB2, RB3})
    connect(r, &QRadioButton::clicked, this, [this, r] { RB1Click(r); });
  connect(RB4, &QRadioButton::clicked, this, [this] { RB4Click(); });
  // A choice made with the arrows counts as a click.
  for (QRadioButton* r : {RB1, RB2, RB3, RB4})
    connect(r, &QRadioButton::toggled, this, [this, r](bool aan) {
      if (!aan) return;
      if (r == RB4) {
        RB4Click();
      } else {
        RB1Click(r);
      }
    });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
  // Brings the enabled state and colour of the page list in line with the checked RB2; without
  // this the list would stay editable until the first choice is made.
  RB1Click(RB2);
}

void TRTFPrintDlg::RB1Click(QRadioButton* knop) {
  // Every button other than RB1 and RB2 maps to 3, so only RB1–RB3 may be passed here.
  printModus_ = knop == RB1 ? 1 : knop == RB2 ? 2 : 3;
  PageList1->setEnabled(false);
  Label1->setEnabled(false);
  QPalette p = PageList1->palette();
  // Giving the disabled field the button colour as its base makes it look greyed out; RB4Click
  // puts the default palette back.
  p.setColor(QPalette::Base, palette().color(QPalette::Button));
  PageList1->setPalette(p);
}

void TRTFPrintDlg::RB4Click() {
  printModus_ = 4;
  PageList1->setEnabled(true);
  Label1->setEnabled(true);
  PageList1->setPalette(QPalette());
  PageList1->setFocus();
}

void TRTFPrintDlg::BitBtn1Click() {
  // An empty callback leaves the button without effect.
  if (printerInstellingen_) printerInstellingen_();
}

}  // namespace vyn
