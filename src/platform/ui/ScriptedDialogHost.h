#pragma once

#include "platform/print/PrintDocument.h"
#include "platform/ui/DialogHost.h"

#include <QPageSize>

#include <deque>
#include <functional>
#include <variant>

namespace ui {

// Answers questions from a queue of expectations, in order, and records every question asked.
// A question it was not told to expect (another kind, a text without the expected fragment, an
// empty queue) goes to the failure handler and gets the answer closest to Cancel.
class ScriptedDialogHost final : public DialogHost
{
public:
    enum class Kind { Message, Input, OpenFile, OpenFiles, SaveFile, Folder, Font, Colour, Modal, PrintDialog, Spelling };

    // text: the message, the prompt, the start folder or path, the font family, the colour name,
    // a modal window's objectName, or the name of the document to print; title: the caption or
    // the window title.
    struct Question
    {
        Kind kind = Kind::Message;
        QString title;
        QString text;
        MsgButtons buttons = MsgButtons::OkOnly;
        MsgIcon icon = MsgIcon::None;
        QString filter = {}; // a file dialog's list of file kinds
    };

    using FailureHandler = std::function<void(const QString &)>;
    using ModalDriver = std::function<int(QWidget &)>;

    ScriptedDialogHost();

    // Each expectation matches the next question of its kind whose text or title contains the
    // fragment (any, when the fragment is empty).
    void expectMessage(MsgAnswer answer, const QString &contains = {});
    void expectInput(std::optional<QString> answer, const QString &contains = {});
    void expectOpenFile(std::optional<QString> path, const QString &contains = {});
    void expectOpenFiles(std::optional<QStringList> paths, const QString &contains = {});
    void expectSaveFile(std::optional<QString> path, const QString &contains = {});
    void expectFolder(std::optional<QString> path, const QString &contains = {});
    void expectFont(std::optional<QFont> font, const QString &contains = {});
    void expectColour(std::optional<QColor> colour, const QString &contains = {});
    // The driver gets the window shown, works it as a user would and returns its result.
    void expectModal(ModalDriver driver, const QString &contains = {});
    // While set, every window run modally is worked by this driver, takes no expectation and is
    // not recorded as a question: for a window that opens a dialog on each edit, whose messages
    // are expected around it. Empty, or reset(), goes back to expectations.
    void driveModals(ModalDriver driver);
    // While set, sees each question recorded as it is asked, the question still open (a window
    // driven by driveModals is no question). Empty stops it; reset() leaves it.
    void observeQuestions(std::function<void(const Question &)> observer);
    // The print dialog: nothing cancels it; a path prints to that PDF file, as a user who chose
    // "print to file" would; an empty path prints on the printer the job names.
    void expectPrintDialog(std::optional<QString> pdfPath, const QString &contains = {});
    // The same, the user choosing the paper paper in the dialog.
    void expectPrintDialog(const QString &pdfPath, const QPageSize &paper, const QString &contains = {});

    // The spelling question about the word that contains the fragment.
    void expectSpelling(SpellAnswer answer, const QString &contains = {});

    // Previews are not questions: each request is kept, in order, for the test to look at.
    const QList<print::PreviewRequest> &previews() const { return m_previews; }

    const QList<Question> &asked() const { return m_asked; }
    bool drained() const { return m_queue.empty(); }
    // The expectations no question used yet, described for a failure message.
    QStringList pending() const;
    // Forgets expectations, questions and previews; the failure handler stays.
    void reset();
    void setFailureHandler(FailureHandler handler);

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

    static QString kindName(Kind kind);

private:
    struct PrintChoice
    {
        QString path;
        QPageSize paper;
    };
    using Answer = std::variant<MsgAnswer, std::optional<QString>, std::optional<QStringList>,
                                std::optional<QFont>, std::optional<QColor>, ModalDriver, SpellAnswer, PrintChoice>;
    struct Expectation
    {
        Kind kind;
        QString contains;
        Answer answer;
    };

    void expect(Kind kind, const QString &contains, Answer answer);
    // Records the question and hands back the expectation it meets, or reports it and gives none.
    std::optional<Answer> take(const Question &question);
    void fail(const QString &why);

    std::deque<Expectation> m_queue;
    ModalDriver m_modalDriver;
    std::function<void(const Question &)> m_observer;
    QList<Question> m_asked;
    QList<print::PreviewRequest> m_previews;
    FailureHandler m_onFailure;
};

} // namespace ui
