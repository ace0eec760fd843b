#include "platform/ui/DialogHost.h"

#include "platform/ui/DialogPlacement.h"

#include "platform/print/PreviewWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// The window of the work area the user was in when a question came up is in front again once it
// is answered, and the control the user was in gets the focus back. Without this the main window,
// active again, hands the focus to whichever control last asked for it while the question was up
// (a window refreshing in the background), and that window's tab comes forward; and the control
// that had the focus need not lie in the window in front (the navigator, the toolbar, a window
// with nothing to focus). A window opened while the question was up (its Ok opened one) keeps
// the front.
class DialogHostFrente
{
public:
    DialogHostFrente() : m_foco(QApplication::focusWidget())
    {
        m_aberta.emplace();
        if (QMdiArea *area = dialogHostArea(m_foco)) {
            m_moldura = area->currentSubWindow();
            for (QMdiSubWindow *aberta : area->subWindowList())
                m_abertas.append(aberta);
        }
    }
    ~DialogHostFrente()
    {
        // What the kit held back while the question was up comes back before the front is set.
        m_aberta.reset();
        const bool focoVisivel = m_foco && m_foco->isVisible();
        QMdiArea *area = m_moldura ? m_moldura->mdiArea() : nullptr;
        if (area && m_moldura->isVisible()) {
            QMdiSubWindow *agora = area->currentSubWindow();
            const bool jaAberta = std::any_of(m_abertas.cbegin(), m_abertas.cend(),
                                              [agora](const QPointer<QMdiSubWindow> &p) { return p && p == agora; });
            if (agora != m_moldura && (!agora || jaAberta))
                area->setActiveSubWindow(m_moldura);
            if (area->currentSubWindow() == m_moldura && focoVisivel
                && (m_moldura->isAncestorOf(m_foco) || !dialogHostNaArea(*m_foco)))
                m_foco->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
        if (!focoVisivel)
            return;
        for (QWidget *w = m_foco->parentWidget(); w; w = w->parentWidget()) {
            auto *moldura = qobject_cast<QMdiSubWindow *>(w);
            if (moldura && moldura->mdiArea() && moldura->mdiArea()->activeSubWindow() != moldura) {
                moldura->mdiArea()->setActiveSubWindow(moldura);
                break;
            }
        }
        m_foco->setFocus(Qt::ActiveWindowFocusReason);
    }
    DialogHostFrente(const DialogHostFrente &) = delete;
    DialogHostFrente &operator=(const DialogHostFrente &) = delete;

private:
    // The work area of the main window, or of the window the control lies in.
    static QMdiArea *dialogHostArea(const QWidget *foco)
    {
        for (const QWidget *w = foco; w; w = w->parentWidget())
            if (auto *moldura = qobject_cast<const QMdiSubWindow *>(w))
                return moldura->mdiArea();
        const QWidget *principal = dialogParent() ? dialogParent() : (foco ? foco->window() : nullptr);
        return principal ? principal->findChild<QMdiArea *>() : nullptr;
    }
    static bool dialogHostNaArea(const QWidget &w)
    {
        for (const QWidget *p = &w; p; p = p->parentWidget())
            if (qobject_cast<const QMdiSubWindow *>(p))
                return true;
        return false;
    }

    QPointer<QWidget> m_foco;
    QPointer<QMdiSubWindow> m_moldura;
    QList<QPointer<QMdiSubWindow>> m_abertas;
    std::optional<QuestionOpen> m_aberta;
};

struct DialogHostState
{
    std::unique_ptr<DialogHost> host;
    QPointer<QWidget> parent;
    std::function<void(QWidget &)> modalShown;
    std::function<std::function<void()>()> questionOpened;
};

DialogHostState &dialogHostState();

// Runs the kit's handler once, as soon as the modal loop turns after the window first shows.
class DialogHostAoMostrar final : public QObject
{
public:
    explicit DialogHostAoMostrar(QWidget &window) : m_window(&window) { window.installEventFilter(this); }
    ~DialogHostAoMostrar() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched == m_window && !m_visto) {
            m_visto = true;
            QTimer::singleShot(0, this, [this] {
                if (m_window)
                    modalShown(*m_window);
            });
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    bool m_visto = false;
};

DialogHostState &dialogHostState()
{
    static DialogHostState state;
    return state;
}

// A question asked from a modal window belongs over that window, or it could end up behind it.
QWidget *dialogHostOwner()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *parent = dialogParent())
        return parent;
    return QApplication::activeWindow();
}

// A text whose lines were joined by a carriage return alone (or by one and a line feed), as
// the messages of old were, shows them one under the other: the box breaks lines at a line feed.
QString dialogHostLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString dialogHostTitle(const QString &title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

QMessageBox::StandardButton dialogHostButton(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::Ok: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Abort: return QMessageBox::Abort;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    case MsgAnswer::Ignore: return QMessageBox::Ignore;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon dialogHostIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Qt centres a window with a parent over it; a parentless one is centred over the main window here.
void dialogHostCentre(QWidget &window)
{
    QWidget *over = dialogParent();
    if (window.parentWidget() || !over || !over->isVisible())
        return;
    const QSize size = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    const QRect area = over->window()->frameGeometry();
    window.move(area.center() - QPoint(size.width() / 2, size.height() / 2));
}

// Ends a modal loop when its window is hidden or closed, as hiding a modal form returned to its caller.
class DialogHostCloseWatcher final : public QObject
{
public:
    explicit DialogHostCloseWatcher(QEventLoop &loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};

} // namespace

QList<MsgAnswer> msgButtonAnswers(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OkOnly: return {MsgAnswer::Ok};
    case MsgButtons::OkCancel: return {MsgAnswer::Ok, MsgAnswer::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgAnswer::Abort, MsgAnswer::Retry, MsgAnswer::Ignore};
    case MsgButtons::YesNoCancel: return {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
    case MsgButtons::YesNo: return {MsgAnswer::Yes, MsgAnswer::No};
    case MsgButtons::RetryCancel: return {MsgAnswer::Retry, MsgAnswer::Cancel};
    }
    return {MsgAnswer::Ok};
}

MsgAnswer msgCancelAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OkOnly: return MsgAnswer::Ok;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
    }
    return MsgAnswer::Cancel;
}

DialogHost &dialogHost()
{
    DialogHostState &state = dialogHostState();
    if (!state.host)
        state.host = std::make_unique<QtDialogHost>();
    return *state.host;
}

void setDialogHost(std::unique_ptr<DialogHost> host)
{
    dialogHostState().host = std::move(host);
}

void setDialogParent(QWidget *parent)
{
    dialogHostState().parent = parent;
}

QWidget *dialogParent()
{
    return dialogHostState().parent;
}

void setModalShownHandler(std::function<void(QWidget &window)> handler)
{
    dialogHostState().modalShown = std::move(handler);
}

void modalShown(QWidget &window)
{
    if (dialogHostState().modalShown)
        dialogHostState().modalShown(window);
}

void setQuestionHandler(std::function<std::function<void()>()> handler)
{
    dialogHostState().questionOpened = std::move(handler);
}

QuestionOpen::QuestionOpen()
{
    if (dialogHostState().questionOpened)
        m_close = dialogHostState().questionOpened();
}

QuestionOpen::~QuestionOpen()
{
    if (m_close)
        m_close();
}

MsgAnswer MsgBox(const QString &text, int style, const QString &title)
{
    const int buttonBits = style & 0x7;
    const int iconBits = style & 0x70;
    const int defaultBits = style & 0x300;
    const MsgButtons buttons = buttonBits <= static_cast<int>(MsgButtons::RetryCancel)
                                   ? static_cast<MsgButtons>(buttonBits)
                                   : MsgButtons::OkOnly;
    const MsgIcon icon = iconBits <= static_cast<int>(MsgIcon::Information) ? static_cast<MsgIcon>(iconBits)
                                                                            : MsgIcon::None;
    return dialogHost().message(text, title, buttons, icon, static_cast<MsgDefault>(defaultBits));
}

void DialogHost::showPreview(const print::PreviewRequest &)
{
}

bool DialogHost::printDialog(QPrinter &, const QString &)
{
    return false;
}

SpellAnswer DialogHost::spelling(const SpellQuestion &)
{
    return {};
}

// The word, the text it stands in, the suggestions and the six actions; closing it cancels.
SpellAnswer QtDialogHost::spelling(const SpellQuestion &q)
{
    const DialogHostFrente frente;
    QDialog dialog(dialogParent());
    dialog.setWindowTitle(q.title);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(q.notFoundLabel, &dialog));
    auto *sentence = new QLabel(q.sentence, &dialog);
    sentence->setWordWrap(true);
    sentence->setTextFormat(Qt::PlainText);
    layout->addWidget(sentence);
    layout->addWidget(new QLabel(q.changeToLabel, &dialog));
    auto *replacement = new QLineEdit(q.suggestions.isEmpty() ? q.word : q.suggestions.first(), &dialog);
    layout->addWidget(replacement);
    layout->addWidget(new QLabel(q.suggestionsLabel, &dialog));
    auto *list = new QListWidget(&dialog);
    list->addItems(q.suggestions);
    QObject::connect(list, &QListWidget::currentTextChanged, replacement, &QLineEdit::setText);
    layout->addWidget(list);
    auto *buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    SpellAnswer answer;
    const SpellAction actions[] = {SpellAction::Change, SpellAction::ChangeAll, SpellAction::Ignore,
                                   SpellAction::IgnoreAll, SpellAction::Add, SpellAction::Cancel};
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton(i < q.buttons.size() ? q.buttons[i] : QString(), &dialog);
        buttons->addWidget(b);
        const SpellAction action = actions[i];
        QObject::connect(b, &QPushButton::clicked, &dialog, [&answer, &dialog, replacement, action] {
            answer.action = action;
            answer.replacement = replacement->text();
            dialog.accept();
        });
        if (i == 0)
            b->setDefault(true);
    }
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return answer;
}

FittedMessage fitMessage(const QString &text, const QFont &font, const QSize &screen)
{
    // A message box wraps its text at half the screen's width, 500 pixels at most.
    const int width = std::max(100, std::min(screen.width() / 2, 500));
    const int height = std::max(1, screen.height() * 2 / 3);
    const QFontMetrics metrics(font);
    const auto tall = [&](const QString &t) {
        return metrics.boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap, t).height();
    };
    if (tall(text) <= height)
        return {text, {}};
    const QString ellipsis = QStringLiteral("\n…");
    // The longest start that fits with the ellipsis, found by halving.
    qsizetype fits = 0, over = text.size();
    while (over - fits > 1) {
        const qsizetype mid = (fits + over) / 2;
        if (tall(text.left(mid) + ellipsis) <= height)
            fits = mid;
        else
            over = mid;
    }
    // Cut after a word, never inside one, when the start has a gap.
    qsizetype cut = fits;
    while (cut > 0 && cut < text.size() && !text.at(cut).isSpace())
        --cut;
    if (cut == 0)
        cut = fits;
    return {text.left(cut).trimmed() + ellipsis, text};
}

MsgAnswer QtDialogHost::message(const QString &asked, const QString &title, MsgButtons buttons,
                                MsgIcon icon, MsgDefault defaultButton)
{
    const DialogHostFrente frente;
    const QString text = dialogHostLines(asked);
    QWidget *owner = dialogHostOwner();
    const QScreen *screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const FittedMessage fitted =
        screen ? fitMessage(text, QApplication::font("QMessageBox"), screen->availableGeometry().size()) : FittedMessage{text, {}};
    QMessageBox box(dialogHostIcon(icon), dialogHostTitle(title), fitted.text, QMessageBox::NoButton, owner);
    if (!fitted.details.isEmpty())
        box.setDetailedText(fitted.details);
    const QList<MsgAnswer> answers = msgButtonAnswers(buttons);
    const MsgAnswer escape = msgCancelAnswer(buttons);
    std::vector<std::pair<QAbstractButton *, MsgAnswer>> shown;
    for (MsgAnswer answer : answers) {
        QPushButton *button = box.addButton(dialogHostButton(answer));
        shown.emplace_back(button, answer);
        if (answer == escape)
            box.setEscapeButton(button);
    }
    const auto defaultIndex = static_cast<std::size_t>(static_cast<int>(defaultButton) / 256);
    box.setDefaultButton(static_cast<QPushButton *>(shown.at(defaultIndex < shown.size() ? defaultIndex : 0).first));
    box.exec();
    for (const auto &[button, answer] : shown) {
        if (button == box.clickedButton())
            return answer;
    }
    return escape;
}

std::optional<QString> QtDialogHost::input(const QString &prompt, const QString &title,
                                           const QString &defaultText)
{
    const DialogHostFrente frente;
    QInputDialog dialog(dialogHostOwner());
    dialog.setWindowTitle(title);
    dialog.setLabelText(dialogHostLines(prompt));
    dialog.setTextValue(defaultText);
    // The proposed text is there to be completed: the caret goes after it, nothing selected,
    // so the first key typed does not wipe it out.
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (auto *edit = dialog.findChild<QLineEdit *>()) {
            edit->deselect();
            edit->end(false);
        }
    });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtDialogHost::openFile(const QString &title, const QString &startFolder,
                                              const QString &filter)
{
    const DialogHostFrente frente;
    const QString path = QFileDialog::getOpenFileName(dialogHostOwner(), title, startFolder, filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QStringList> QtDialogHost::openFiles(const QString &title, const QString &startFolder,
                                                   const QString &filter)
{
    const DialogHostFrente frente;
    const QStringList paths = QFileDialog::getOpenFileNames(dialogHostOwner(), title, startFolder, filter);
    if (paths.isEmpty())
        return std::nullopt;
    return paths;
}

std::optional<QString> QtDialogHost::saveFile(const QString &title, const QString &startPath,
                                              const QString &filter)
{
    const DialogHostFrente frente;
    // The program decides what choosing an existing file means, in its own words: Qt's own
    // "replace?" question would come before it and answer for the program.
    const QString path = QFileDialog::getSaveFileName(dialogHostOwner(), title, startPath, filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtDialogHost::pickFolder(const QString &title, const QString &startFolder)
{
    const DialogHostFrente frente;
    const QString path = QFileDialog::getExistingDirectory(dialogHostOwner(), title, startFolder);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QFont> QtDialogHost::font(const QFont &initial, const QString &title)
{
    const DialogHostFrente frente;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, dialogHostOwner(), title);
    if (!ok)
        return std::nullopt;
    return chosen;
}

std::optional<QColor> QtDialogHost::colour(const QColor &initial, const QString &title)
{
    const DialogHostFrente frente;
    const QColor chosen = QColorDialog::getColor(initial, dialogHostOwner(), title);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

int QtDialogHost::runModal(QWidget &window)
{
    const DialogHostFrente frente;
    // Once the window's showing has run, inside the modal loop: what it says then is over it.
    DialogHostAoMostrar aoMostrar(window);
    if (auto *dialog = qobject_cast<QDialog *>(&window)) {
        if (!window.isWindow())
            window.setWindowFlag(Qt::Window, true);
        dialogHostCentre(window);
        return dialog->exec();
    }

    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    DialogHostCloseWatcher watcher(loop);
    QPointer<QWidget> guard(&window);
    window.installEventFilter(&watcher);
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    const QWidget *over = dialogParent();
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    showDialog(window, over && over->isVisible() ? over->window()->frameGeometry() : QRect(),
               screen ? screen->availableGeometry() : QRect());
    if (guard && guard->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard)
        guard->removeEventFilter(&watcher);
    return 0;
}

void QtDialogHost::showPreview(const print::PreviewRequest &request)
{
    // Owned by the main window, so it outlives the window that printed and closes with the program.
    QWidget *owner = dialogParent();
    if (!owner && request.owner)
        owner = request.owner->window();
    auto *window = new print::PreviewWindow(request, owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
}

bool QtDialogHost::printDialog(QPrinter &job, const QString &title)
{
    const DialogHostFrente frente;
    QPrintDialog dialog(&job, dialogHostOwner());
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace ui
