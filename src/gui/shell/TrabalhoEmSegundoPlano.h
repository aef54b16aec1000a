#pragma once
// One piece of long work on a thread of its own, so the window keeps
// painting: a failure of the work is kept and handed back on the window's
// thread, which hears once that the work has ended.

#include <QObject>
#include <exception>
#include <functional>

class QThread;

namespace trelmo::gui {

class TrabalhoEmSegundoPlano : public QObject {
  Q_OBJECT

 public:
  explicit TrabalhoEmSegundoPlano(QObject* pai = nullptr);
  // Waits for work still running: its owner asks it to stop first.
  ~TrabalhoEmSegundoPlano() override;

  // Runs `trabalho` on a new thread; one piece of work at a time.
  void Inicia(std::function<void()> trabalho);
  bool EmAndamento() const { return thread_ != nullptr; }
  // Blocks until the work has ended.
  void Aguarda();
  // After Terminou: rethrows what the work threw, if anything.
  void RelancaFalha();

 signals:
  void Terminou();

 private:
  QThread* thread_ = nullptr;
  std::exception_ptr falha_;
};

}  // namespace trelmo::gui
