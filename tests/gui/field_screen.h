#pragma once
// Screens for the main-window tests: a notebook of named pages, one field on
// each; or one bound text grid on the first page.
#include <QBoxLayout>
#include <QLineEdit>
#include <string>
#include <vector>

#include "tools/binding/binding_list.h"
#include "tools/binding/bound_variable.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/tab_strip.h"
#include "tools/forms/page_form.h"

namespace vyn::test {

class VeldenScherm : public TVynSubFormVenster {
 public:
  explicit VeldenScherm(const std::vector<std::string>& paginas) {
    auto* laag = new QVBoxLayout(this);
    auto* nb = new TVynNb(this);
    laag->addWidget(nb);
    for (const auto& p : paginas) {
      TPage* pagina = nb->VoegPaginaToe(p);
      auto* pl = new QVBoxLayout(pagina);
      Velden.push_back(new QLineEdit(pagina));
      pl->addWidget(Velden.back());
      pl->addStretch();
    }
  }
  std::vector<QLineEdit*> Velden;
};

// A screen of named pages; the first page has one text grid "kgVeld" of 20
// characters, bound to Waarde.
class GridScherm : public TVynSubFormVenster {
 public:
  explicit GridScherm(const std::vector<std::string>& paginas) {
    auto* laag = new QVBoxLayout(this);
    auto* nb = new TVynNb(this);
    laag->addWidget(nb);
    for (std::size_t i = 0; i < paginas.size(); ++i) {
      TPage* pagina = nb->VoegPaginaToe(paginas[i]);
      auto* pl = new QVBoxLayout(pagina);
      if (i == 0) {
        Grid = new TKolomGrid(pagina);
        Grid->setObjectName("kgVeld");
        Grid->Kolom(0).SetValidatie(TvalType::valTekst);
        Grid->Kolom(0).SetMaxKars(20);
        Grid->Loaded();
        pl->addWidget(Grid);
      }
      pl->addStretch();
    }
  }
  void Koppelen() override {
    TVynSubFormVenster::Koppelen();
    if (Grid) KoppelCelTekst(Bindingen(), 0, 0, *Grid, TTekstVar(Waarde, 20));
  }
  TKolomGrid* Grid = nullptr;
  std::string Waarde;
};

}  // namespace vyn::test
