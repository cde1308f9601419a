#pragma once
// A screen for the main-window tests: a notebook of named pages, one field on each.
#include <QBoxLayout>
#include <QLineEdit>
#include <string>
#include <vector>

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

}  // namespace vyn::test
