/*
 * Stands in for TDesktop in the tests. Each chooser pops its next scripted answer and returns an
 * empty string once the script runs out; each call is also recorded in a public list or counter
 * that the tests read afterwards. Confirm and AskYesNoAbortAll return fixed answers. RunModal
 * passes the dialog to an optional callback instead of running it, and ShowMessage stores each
 * text with the status of the main window it was shown over.
 */
#pragma once
// Answers the window's dialogs and message boxes from a script and records what was shown.

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "Desktop.h"
#include "Main.h"

namespace qm::test {

class FakeDesktop : public TDesktop {
  public:
    struct Shown {
        QString text;
        QString status;  // the window's status text while the message was up
    };

    QString ChooseFileToOpen(QWidget*, const QString& filter) override {
        openFilters << filter;
        // Answers are used in the order the test queued them.
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString ChooseFileToSave(QWidget*, const QString& filter,
                             const QString& defaultSuffix) override {
        saveFilters << filter;
        saveSuffixes << defaultSuffix;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    QString ChooseFolder(QWidget*) override {
        ++folderChoices;
        return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
    }
    void ShowMessage(QWidget* parent, const QString& text) override {
        auto* window = qobject_cast<TMainForm*>(parent);
        // Only a TMainForm parent supplies a status; any other parent records an empty one.
        messages << Shown{text, window ? window->StatusText() : QString()};
    }
    bool Confirm(QWidget*, const QString& title, const QString& question) override {
        // Title and question are joined with '|', so one string check covers both.
        confirmations << title + u'|' + question;
        return confirmAnswer;
    }
    TAnswer AskYesNoAbortAll(QWidget*, const QString& question) override {
        questions << question;
        return askAnswer;
    }
    void RunModal(QDialog& dialog) override {
        ++modalRuns;
        // Without onModal the dialog is only counted, and the caller carries on at once.
        if (onModal) onModal(dialog);
    }
    void OpenAddress(const QUrl& address) override { addresses << address; }
    void Quit() override { ++quits; }

    QStringList MessageTexts() const {
        QStringList texts;
        for (const Shown& m : messages)
            texts << m.text;
        return texts;
    }

    QStringList openAnswers, saveAnswers, folderAnswers;
    int folderChoices = 0;
    QStringList openFilters, saveFilters, saveSuffixes;
    QList<Shown> messages;
    QStringList confirmations;
    bool confirmAnswer = true;
    QStringList questions;
    TAnswer askAnswer = TAnswer::No;
    std::function<void(QDialog&)> onModal;
    int modalRuns = 0;
    QList<QUrl> addresses;
    int quits = 0;
};

}  // namespace qm::test
