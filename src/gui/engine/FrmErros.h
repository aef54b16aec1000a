#pragma once
// "Erros:": the problems of the parametrization or the errors of a run, one
// line per line of the saved log, with the log's path. The lines are shown
// through a list that makes each text when it comes into sight, so a run with
// a million error lines opens at once.

#include <QDialog>
#include <QString>
#include <filesystem>
#include <string>
#include <vector>

class QLineEdit;
class QListView;

namespace trelmo::gui {

class TFrmErros : public QDialog {
  Q_OBJECT

 public:
  // `linhas` (Windows-1252) are those already saved in `log`.
  TFrmErros(const QString& titulo, std::vector<std::string> linhas, const std::filesystem::path& log,
            QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  void CopiaSelecao() const;

  QListView* TxtErros_ = nullptr;
  QLineEdit* txtlog_ = nullptr;
};

}  // namespace trelmo::gui
