/*
 * Answers dialog calls from a script instead of a user, so code that asks questions can run
 * unattended. The expect functions append to one queue; a dialog method describes its call as a
 * Question and hands it to take(), which records it, tells the observer and pops the front
 * expectation if it matches. The method then unpacks the answer, or returns its own fallback when
 * take() gives none. runModal() skips the queue while a standing driver is set, and showPreview()
 * never uses it.
 */
#include "platform/ui/ScriptedDialogHost.h"

#include <QDialog>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

namespace ui {

namespace {

QString scriptedAnswerName(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Ok: return QStringLiteral("Ok");
    case MsgAnswer::Cancel: return QStringLiteral("Cancel");
    case MsgAnswer::Abort: return QStringLiteral("Abort");
    case MsgAnswer::Retry: return QStringLiteral("Retry");
    case MsgAnswer::Ignore: return QStringLiteral("Ignore");
    case MsgAnswer::Yes: return QStringLiteral("Yes");
    case MsgAnswer::No: return QStringLiteral("No");
    }
    // Reached only by a value outside the named answers, which then shows as its number in the
    // failure text.
    return QString::number(static_cast<int>(answer));
}

// Title comes before text, so an input box titled Name with the prompt Age reads: input box
// "Name": "Age".
QString scriptedDescribe(const ScriptedDialogHost::Question &question)
{
    return ScriptedDialogHost::kindName(question.kind) + QStringLiteral(" \"") + question.title
           + QStringLiteral("\": \"") + question.text + u'"';
}

} // namespace

ScriptedDialogHost::ScriptedDialogHost()
{
    // An empty handler installs the default one, so m_onFailure is callable from the start.
    setFailureHandler({});
}

QString ScriptedDialogHost::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Message: return QStringLiteral("message box");
    case Kind::Input: return QStringLiteral("input box");
    case Kind::OpenFile: return QStringLiteral("open-file dialog");
    case Kind::OpenFiles: return QStringLiteral("open-files dialog");
    case Kind::SaveFile: return QStringLiteral("save-file dialog");
    case Kind::Folder: return QStringLiteral("folder dialog");
    case Kind::Font: return QStringLiteral("font dialog");
    case Kind::Colour: return QStringLiteral("colour dialog");
    case Kind::Modal: return QStringLiteral("modal window");
    case Kind::PrintDialog: return QStringLiteral("print dialog");
    case Kind::Spelling: return QStringLiteral("spelling question");
    }
    return QStringLiteral("question");
}

// The answer's type must be the variant alternative that the dialog method for this kind reads
// with std::get; a wrong pairing compiles but throws std::bad_variant_access when the question is
// asked.
void ScriptedDialogHost::expect(Kind kind, const QString &contains, Answer answer)
{
    m_queue.push_back({kind, contains, std::move(answer)});
}

void ScriptedDialogHost::expectMessage(MsgAnswer answer, const QString &contains)
{
    expect(Kind::Message, contains, answer);
}

void ScriptedDialogHost::expectInput(std::optional<QString> answer, const QString &contains)
{
    expect(Kind::Input, contains, std::move(answer));
}

void ScriptedDialogHost::expectOpenFile(std::optional<QString> path, const QString &contains)
{
    expect(Kind::OpenFile, contains, std::move(path));
}

void ScriptedDialogHost::expectOpenFiles(std::optional<QStringList> paths, const QString &contains)
{
    expect(Kind::OpenFiles, contains, std::move(paths));
}

void ScriptedDialogHost::expectSaveFile(std::optional<QString> path, const QString &contains)
{
    expect(Kind::SaveFile, contains, std::move(path));
}

void ScriptedDialogHost::expectFolder(std::optional<QString> path, const QString &contains)
{
    expect(Kind::Folder, contains, std::move(path));
}

void ScriptedDialogHost::expectFont(std::optional<QFont> font, const QString &contains)
{
    expect(Kind::Font, contains, std::move(font));
}

void ScriptedDialogHost::expectColour(std::optional<QColor> colour, const QString &contains)
{
    expect(Kind::Colour, contains, std::move(colour));
}

void ScriptedDialogHost::expectModal(ModalDriver driver, const QString &contains)
{
    expect(Kind::Modal, contains, std::move(driver));
}

void ScriptedDialogHost::expectPrintDialog(std::optional<QString> pdfPath, const QString &contains)
{
    expect(Kind::PrintDialog, contains, std::move(pdfPath));
}

void ScriptedDialogHost::expectPrintDialog(const QString &pdfPath, const QPageSize &paper, const QString &contains)
{
    // Stored as a PrintChoice, not an optional path; printDialog() tells the two forms apart by
    // the alternative held.
    expect(Kind::PrintDialog, contains, PrintChoice{pdfPath, paper});
}

void ScriptedDialogHost::expectSpelling(SpellAnswer answer, const QString &contains)
{
    expect(Kind::Spelling, contains, std::move(answer));
}

QStringList ScriptedDialogHost::pending() const
{
    QStringList result;
    for (const Expectation &expectation : m_queue) {
        QString line = kindName(expectation.kind);
        if (!expectation.contains.isEmpty())
            line += QStringLiteral(" with \"") + expectation.contains + u'"';
        // Only message box answers are spelled out, as in: message box with "Save" answered Yes.
        // Other kinds show just the kind and the fragment.
        if (const auto *answer = std::get_if<MsgAnswer>(&expectation.answer))
            line += QStringLiteral(" answered ") + scriptedAnswerName(*answer);
        result << line;
    }
    return result;
}

void ScriptedDialogHost::observeQuestions(std::function<void(const Question &)> observer)
{
    m_observer = std::move(observer);
}

void ScriptedDialogHost::driveModals(ModalDriver driver)
{
    m_modalDriver = std::move(driver);
}

// The observer also survives, so a test that captured local state in it must clear it separately.
void ScriptedDialogHost::reset()
{
    m_queue.clear();
    m_modalDriver = {};
    m_asked.clear();
    m_previews.clear();
}

void ScriptedDialogHost::setFailureHandler(FailureHandler handler)
{
    // fail() calls the handler unchecked, so an empty one is replaced by a warning on the Qt log
    // rather than stored.
    if (!handler)
        handler = [](const QString &why) { qWarning("%s", qPrintable(why)); };
    m_onFailure = std::move(handler);
}

void ScriptedDialogHost::fail(const QString &why)
{
    m_onFailure(why);
}

// Only the front of the queue is compared. With an input box queued before a message box, asking
// the message box first fails and removes nothing; the input box can still be answered next. Every
// failure path returns nullopt after the handler returns, so callers need a fallback.
std::optional<ScriptedDialogHost::Answer> ScriptedDialogHost::take(const Question &question)
{
    // Recorded before any check, so asked() also lists questions that failed to match.
    m_asked.push_back(question);
    // Runs before the queue is looked at, so an expectation added by the observer can still answer
    // this very question.
    if (m_observer)
        m_observer(question);
    if (m_queue.empty()) {
        fail(QStringLiteral("Unexpected ") + scriptedDescribe(question));
        return std::nullopt;
    }
    // A mismatch leaves the expectation queued: the question that was meant for it may follow.
    const Expectation &next = m_queue.front();
    if (next.kind != question.kind) {
        fail(QStringLiteral("Expected a ") + kindName(next.kind) + QStringLiteral(" but got a ")
             + scriptedDescribe(question));
        return std::nullopt;
    }
    // The fragment may sit in either text or title, and the match is case sensitive.
    if (!next.contains.isEmpty() && !question.text.contains(next.contains)
        && !question.title.contains(next.contains)) {
        fail(QStringLiteral("Expected a ") + kindName(next.kind) + QStringLiteral(" with \"")
             + next.contains + QStringLiteral("\" but got a ") + scriptedDescribe(question));
        return std::nullopt;
    }
    // Moved out before the pop, which destroys the element and leaves the reference next dangling.
    Answer answer = std::move(m_queue.front().answer);
    m_queue.pop_front();
    return answer;
}

MsgAnswer ScriptedDialogHost::message(const QString &text, const QString &title, MsgButtons buttons,
                                      MsgIcon icon, MsgDefault)
{
    // Declared ahead of take() so that it exists while the observer runs and until the method
    // returns; the other question methods do the same.
    const QuestionOpen aberta;
    const MsgAnswer cancel = msgCancelAnswer(buttons);
    const auto answer = take({Kind::Message, title, text, buttons, icon});
    if (!answer)
        return cancel;
    const MsgAnswer chosen = std::get<MsgAnswer>(*answer);
    // A script that presses a button the box does not have is a mistake in the test.
    if (!msgButtonAnswers(buttons).contains(chosen)) {
        // The expectation is already consumed here, unlike a mismatch in take(). The question just
        // recorded is the last in m_asked, which supplies the description.
        fail(QStringLiteral("Answered ") + scriptedAnswerName(chosen) + QStringLiteral(" to a box without that button: ")
             + scriptedDescribe(m_asked.back()));
        return cancel;
    }
    return chosen;
}

std::optional<QString> ScriptedDialogHost::input(const QString &prompt, const QString &title,
                                                 const QString &)
{
    const QuestionOpen aberta;
    const auto answer = take({Kind::Input, title, prompt});
    // A scripted nullopt and a failed match look alike to the caller; only the failure handler
    // tells them apart. An empty string is passed on as a real answer.
    return answer ? std::get<std::optional<QString>>(*answer) : std::nullopt;
}

std::optional<QString> ScriptedDialogHost::openFile(const QString &title, const QString &startFolder,
                                                    const QString &filter)
{
    const QuestionOpen aberta;
    // The start folder serves as the text, so a fragment can match it or the title but not the
    // filter. Buttons and icon are spelled out only to reach filter, the last member of the
    // aggregate.
    const auto answer = take({Kind::OpenFile, title, startFolder, MsgButtons::OkOnly, MsgIcon::None, filter});
    return answer ? std::get<std::optional<QString>>(*answer) : std::nullopt;
}

std::optional<QStringList> ScriptedDialogHost::openFiles(const QString &title, const QString &startFolder,
                                                         const QString &filter)
{
    const QuestionOpen aberta;
    const auto answer = take({Kind::OpenFiles, title, startFolder, MsgButtons::OkOnly, MsgIcon::None, filter});
    return answer ? std::get<std::optional<QStringList>>(*answer) : std::nullopt;
}

std::optional<QString> ScriptedDialogHost::saveFile(const QString &title, const QString &startPath,
                                                    const QString &filter)
{
    const QuestionOpen aberta;
    const auto answer = take({Kind::SaveFile, title, startPath, MsgButtons::OkOnly, MsgIcon::None, filter});
    return answer ? std::get<std::optional<QString>>(*answer) : std::nullopt;
}

std::optional<QString> ScriptedDialogHost::pickFolder(const QString &title, const QString &startFolder)
{
    const QuestionOpen aberta;
    const auto answer = take({Kind::Folder, title, startFolder});
    return answer ? std::get<std::optional<QString>>(*answer) : std::nullopt;
}

std::optional<QFont> ScriptedDialogHost::font(const QFont &initial, const QString &title)
{
    const QuestionOpen aberta;
    const auto answer = take({Kind::Font, title, initial.family()});
    return answer ? std::get<std::optional<QFont>>(*answer) : std::nullopt;
}

std::optional<QColor> ScriptedDialogHost::colour(const QColor &initial, const QString &title)
{
    const QuestionOpen aberta;
    // The text is the colour in #rrggbb form, so pure red is matched by a fragment such as
    // "ff0000", in lower case.
    const auto answer = take({Kind::Colour, title, initial.name()});
    return answer ? std::get<std::optional<QColor>>(*answer) : std::nullopt;
}

int ScriptedDialogHost::runModal(QWidget &window)
{
    const QuestionOpen aberta;
    // A copy, so the driver stays alive while it runs even if it calls driveModals() or reset().
    ModalDriver driver = m_modalDriver;
    if (!driver) {
        const auto answer = take({Kind::Modal, window.windowTitle(), window.objectName()});
        if (!answer)
            return QDialog::Rejected;
        driver = std::get<ModalDriver>(*answer);
    }
    // Shown as the real host would, so that what the window does on showing happens in the test too.
    QPointer<QWidget> guard(&window);
    // A child widget must become a window before show(), since changing window flags hides the
    // widget.
    if (!window.isWindow())
        window.setWindowFlag(Qt::Window, true);
    window.show();
    modalShown(window);
    const int result = guard ? driver(window) : QDialog::Rejected;
    // Stores the driver's result in the dialog too, so code that reads result() agrees with the
    // returned value.
    if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
        dialog->setResult(result);
    if (guard && guard->isVisible())
        guard->hide();
    return result;
}

SpellAnswer ScriptedDialogHost::spelling(const SpellQuestion &question)
{
    const QuestionOpen aberta;
    // The sentence takes the title's place and the word the text's, so a fragment found in either
    // one matches.
    const auto answer = take({Kind::Spelling, question.sentence, question.word});
    if (!answer)
        return {};
    return std::get<SpellAnswer>(*answer);
}

void ScriptedDialogHost::showPreview(const print::PreviewRequest &request)
{
    // Does not go through take(), so a preview uses no expectation, reaches no observer and is
    // absent from asked().
    m_previews.push_back(request);
}

bool ScriptedDialogHost::printDialog(QPrinter &job, const QString &title)
{
    const QuestionOpen aberta;
    const auto answer = take({Kind::PrintDialog, title, job.docName()});
    if (!answer)
        return false;
    // Tested first because std::get for the optional path below would throw on a PrintChoice.
    if (const auto *choice = std::get_if<PrintChoice>(&*answer)) {
        job.setPageSize(choice->paper);
        job.setOutputFormat(QPrinter::PdfFormat);
        job.setOutputFileName(choice->path);
        return true;
    }
    const auto &path = std::get<std::optional<QString>>(*answer);
    if (!path)
        return false;
    // Three outcomes: nullopt refuses the job, an empty path accepts it with the printer settings
    // untouched, and any other path redirects it to that PDF file.
    if (!path->isEmpty()) {
        job.setOutputFormat(QPrinter::PdfFormat);
        job.setOutputFileName(*path);
    }
    return true;
}

} // namespace ui
