#pragma once
// The About window: title, a line about the maker, a picture that fades between two drawings
// under the mouse, a read-only text about the tool and one button.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class TPictureFade;

class TAboutForm : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutForm(QWidget* parent = nullptr);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void HighlightUrl(bool on);

    QLabel* titleLabel_;
    QLabel* urlLabel_;
    TPictureFade* morph_;
    QPlainTextEdit* memo_;
    QPushButton* okButton_;
};

}  // namespace qm
