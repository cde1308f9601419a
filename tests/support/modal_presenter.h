#pragma once
// The program's real message box, modal over the active window as a user
// sees it, answered from a timer: the windows under it see the activation go
// to the box and come back, which a scripted presenter never shows them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tools/controls/message_dialog.h"
#include "tools/settings/message_box.h"

namespace vyn::test {

// The ways a user closes the box: Return or Escape, the window under it active
// again as the box closes, or only once the code that showed the box has run
// on (as on X).
struct TSluiting {
  Qt::Key toets;
  bool later;
  const char* naam;
};
inline constexpr TSluiting Sluitingen[] = {
    {Qt::Key_Return, false, "Return"},
    {Qt::Key_Escape, false, "Escape"},
    {Qt::Key_Return, true, "Return, the window active later"},
    {Qt::Key_Escape, true, "Escape, the window active later"},
};

class ModalePresenter : public IMeldingPresenter {
 public:
  std::deque<TMsgDlgButtons> knoppen;  // the buttons to click, in turn; when empty, the key below
  Qt::Key sluitToets = Qt::Key_Return;  // Return, or Escape
  // The activation comes back to the window under the box only once the box's
  // loop has ended, as on X: the code that showed the box runs on while no
  // window is active.
  bool eigenaarLaterActief = false;
  void SluitMet(const TSluiting& s) {
    sluitToets = s.toets;
    eigenaarLaterActief = s.later;
  }
  std::vector<std::string> getoond;    // the texts of the boxes, in the order shown

  int toon(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons k, int helpContext) override {
    BeantwoordStraks(tekst);
    return echt_.toon(tekst, soort, k, helpContext);
  }
  int toonMetTitel(const std::string& tekst, TMsgDlgType soort, TMsgDlgButtons k, const std::string& titel,
                   TMsgDlgButtons standaardKnop, int helpContext) override {
    BeantwoordStraks(tekst);
    return echt_.toonMetTitel(tekst, soort, k, titel, standaardKnop, helpContext);
  }

 private:
  // Once the box runs its own loop: it is made the active window (as the
  // window manager does), then answered as a user would, and the window
  // under it is active again.
  void BeantwoordStraks(const std::string& tekst) {
    getoond.push_back(tekst);
    TMsgDlgButtons knop = 0;
    if (!knoppen.empty()) {
      knop = knoppen.front();
      knoppen.pop_front();
    }
    QTimer::singleShot(0, [knop, toets = sluitToets, later = eigenaarLaterActief] {
      auto* doos = qobject_cast<TMeldingDialoog*>(QApplication::activeModalWidget());
      if (!doos) {
        ADD_FAILURE() << "no message box is the modal window";
        return;
      }
      QPointer<TMeldingDialoog> p = doos;
      QPointer<QWidget> eigenaar = doos->parentWidget() ? doos->parentWidget()->window() : nullptr;
      doos->activateWindow();
      QApplication::setActiveWindow(doos);
      QApplication::processEvents();
      if (!p) return;
      if (knop && p->Knop(knop)) {
        QTest::mouseClick(p->Knop(knop), Qt::LeftButton);
      } else {
        QTest::keyClick(p.data(), toets);
      }
      // Never left open: that would block the run.
      if (p && p->isVisible()) p->done(AfbreekResultaat(mbOK));
      // The window manager gives the activation back to the window under the box.
      const auto geefTerug = [eigenaar] {
        if (eigenaar && eigenaar->isVisible()) {
          eigenaar->activateWindow();
          QApplication::setActiveWindow(eigenaar);
        }
      };
      if (later) {
        QApplication::setActiveWindow(nullptr);
        QTimer::singleShot(0, geefTerug);
      } else {
        geefTerug();
      }
    });
  }

  QtMeldingPresenter echt_;
};

// Installs a ModalePresenter for the lifetime of the object.
class ScopedModalePresenter {
 public:
  ScopedModalePresenter() : p_(std::make_shared<ModalePresenter>()), oud_(ZetMeldingPresenter(p_)) {}
  ~ScopedModalePresenter() { ZetMeldingPresenter(oud_); }
  ModalePresenter* operator->() { return p_.get(); }

 private:
  std::shared_ptr<ModalePresenter> p_;
  std::shared_ptr<IMeldingPresenter> oud_;
};

}  // namespace vyn::test
