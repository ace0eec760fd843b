#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace print {
struct PreviewRequest;
}

namespace ui {

// The classic message-box constants, with their values, so that a style written as
// "YesNo + Question + DefaultButton2" reads the same here as in the rules that name it.
enum class MsgButtons { OkOnly = 0, OkCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgDefault { Button1 = 0, Button2 = 256, Button3 = 512 };
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The buttons a box of this kind shows, left to right.
QList<MsgAnswer> msgButtonAnswers(MsgButtons buttons);
// What closing the box without choosing (Esc, the title-bar button) answers: Cancel where the box
// has it, otherwise its most harmless button.
MsgAnswer msgCancelAnswer(MsgButtons buttons);

// A word the spelling dictionary does not know, with what the user may do about it. The captions
// come from the caller, in the user's language.
struct SpellQuestion
{
    QString title;
    QString word;
    QString sentence; // the text the word stands in
    QStringList suggestions;
    QString notFoundLabel, suggestionsLabel, changeToLabel;
    QStringList buttons; // Change, Change all, Ignore, Ignore all, Add, Cancel
};
enum class SpellAction { Change, ChangeAll, Ignore, IgnoreAll, Add, Cancel };
struct SpellAnswer
{
    SpellAction action = SpellAction::Cancel;
    QString replacement; // Change and Change all: the word put in its place
};

// Every modal question the program asks passes through here, so that a test can answer it.
class DialogHost
{
public:
    virtual ~DialogHost() = default;

    virtual MsgAnswer message(const QString &text, const QString &title, MsgButtons buttons,
                              MsgIcon icon, MsgDefault defaultButton) = 0;
    // The typed text, or nothing when the user cancelled.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &defaultText) = 0;
    // filter is in Qt's form: "Budgets (*.bvx);;All files (*)".
    virtual std::optional<QString> openFile(const QString &title, const QString &startFolder,
                                            const QString &filter) = 0;
    virtual std::optional<QStringList> openFiles(const QString &title, const QString &startFolder,
                                                 const QString &filter) = 0;
    // Asks nothing about an existing file: the caller says what choosing one means.
    virtual std::optional<QString> saveFile(const QString &title, const QString &startPath,
                                            const QString &filter) = 0;
    virtual std::optional<QString> pickFolder(const QString &title, const QString &startFolder) = 0;
    virtual std::optional<QFont> font(const QFont &initial, const QString &title = {}) = 0;
    virtual std::optional<QColor> colour(const QColor &initial, const QString &title = {}) = 0;
    // Shows a window modally and returns when it is closed: a dialog's result, 0 for a window
    // that is not a QDialog (its caller reads what the window left in its members).
    virtual int runModal(QWidget &window) = 0;
    // Shows a finished printout in the preview window, modeless: returns at once. A host without
    // a preview shows nothing.
    virtual void showPreview(const print::PreviewRequest &request);
    // The print dialog over the job: true when the user chose to print, the job then set as they
    // chose. A host without one answers as if cancelled.
    virtual bool printDialog(QPrinter &job, const QString &title);
    // The spelling question. A host without one answers Cancel.
    virtual SpellAnswer spelling(const SpellQuestion &question);
};

// Shows Qt's dialogs over the main window, or over the modal window that is open.
class QtDialogHost final : public DialogHost
{
public:
    MsgAnswer message(const QString &text, const QString &title, MsgButtons buttons, MsgIcon icon,
                      MsgDefault defaultButton) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
    std::optional<QString> openFile(const QString &title, const QString &startFolder,
                                    const QString &filter) override;
    std::optional<QStringList> openFiles(const QString &title, const QString &startFolder,
                                         const QString &filter) override;
    std::optional<QString> saveFile(const QString &title, const QString &startPath,
                                    const QString &filter) override;
    std::optional<QString> pickFolder(const QString &title, const QString &startFolder) override;
    std::optional<QFont> font(const QFont &initial, const QString &title = {}) override;
    std::optional<QColor> colour(const QColor &initial, const QString &title = {}) override;
    int runModal(QWidget &window) override;
    void showPreview(const print::PreviewRequest &request) override;
    bool printDialog(QPrinter &job, const QString &title) override;
    SpellAnswer spelling(const SpellQuestion &question) override;
};

// A message as a box shows it on a screen of that size: the whole text when it fits in two
// thirds of the height at the narrowest width a box wraps its text to; otherwise the part that
// fits, cut after a word and ended by "…", with the whole text as the box's scrollable details.
struct FittedMessage
{
    QString text;
    QString details; // empty when the text fits
};
FittedMessage fitMessage(const QString &text, const QFont &font, const QSize &screen);

// The host every question goes to; the real one unless another was installed.
DialogHost &dialogHost();
void setDialogHost(std::unique_ptr<DialogHost> host);

// The window dialogs are centred over (the main window); may be null.
void setDialogParent(QWidget *parent);
QWidget *dialogParent();

// What the window kit does once a window run modally has shown (and loaded what its showing
// loads): one handler, none unless the kit sets one. Every host runs it once per modal run.
void setModalShownHandler(std::function<void(QWidget &window)> handler);
void modalShown(QWidget &window);

// What the window kit does while a question is open (a message, an input, a file or other
// dialog, a window run modally): the handler runs as the question opens, and what it returns
// runs as the question closes. One handler, none unless the kit sets one; every host opens a
// QuestionOpen around each question it shows.
void setQuestionHandler(std::function<std::function<void()>()> handler);
class QuestionOpen
{
public:
    QuestionOpen();
    ~QuestionOpen();
    QuestionOpen(const QuestionOpen &) = delete;
    QuestionOpen &operator=(const QuestionOpen &) = delete;

private:
    std::function<void()> m_close;
};

// A message box in the classic call shape: style adds up buttons, icon and default button.
MsgAnswer MsgBox(const QString &text, int style = 0, const QString &title = {});

} // namespace ui
