#include "platform/ui/DialogHost.h"
#include "platform/ui/ScriptedDialogHost.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>

namespace {

using DialogKind = ui::ScriptedDialogHost::Kind;
using ui::MsgAnswer;
using ui::MsgButtons;

// Collects the host's complaints instead of failing the test, for the tests about complaints.
class CapturedDialogFailures
{
public:
    CapturedDialogFailures()
    {
        scriptedHost().setFailureHandler([this](const QString &why) { messages << why; });
    }
    ~CapturedDialogFailures() { reportDialogFailuresToTest(); }

    QStringList messages;
};

TEST(DialogHostTest, AnswersQueuedQuestionsInOrderAndRecordsThem)
{
    ui::ScriptedDialogHost &host = scriptedHost();
    host.expectMessage(MsgAnswer::Yes, "Gravar");
    host.expectInput(QStringLiteral("Obra 12"), "Nome");
    host.expectOpenFile(std::nullopt);
    host.expectColour(QColor(Qt::red));

    // YesNoCancel + Exclamation + second button as default.
    EXPECT_EQ(ui::MsgBox("Gravar as alterações?", 3 + 48 + 256, "Orçamento"), MsgAnswer::Yes);
    EXPECT_EQ(ui::dialogHost().input("Nome da obra", "Nova obra", "Obra"), "Obra 12");
    EXPECT_EQ(ui::dialogHost().openFile("Abrir", "/obras", "Orçamentos (*.bvx)"), std::nullopt);
    EXPECT_EQ(ui::dialogHost().colour(Qt::white), QColor(Qt::red));
    EXPECT_TRUE(host.drained());

    const auto &asked = host.asked();
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[0].kind, DialogKind::Message);
    EXPECT_EQ(asked[0].title, "Orçamento");
    EXPECT_EQ(asked[0].text, "Gravar as alterações?");
    EXPECT_EQ(asked[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(asked[0].icon, ui::MsgIcon::Exclamation);
    EXPECT_EQ(asked[1].kind, DialogKind::Input);
    EXPECT_EQ(asked[2].kind, DialogKind::OpenFile);
    EXPECT_EQ(asked[3].kind, DialogKind::Colour);
}

TEST(DialogHostTest, ReportsAnUnexpectedQuestionAndAnswersItLikeCancel)
{
    ui::ScriptedDialogHost &host = scriptedHost();
    struct Case
    {
        const char *what;
        MsgButtons buttons;
        MsgAnswer answer;
    };
    const Case cases[] = {
        {"an empty queue, box with Cancel", MsgButtons::YesNoCancel, MsgAnswer::Cancel},
        {"an empty queue, Yes/No box", MsgButtons::YesNo, MsgAnswer::No},
        {"an empty queue, OK box", MsgButtons::OkOnly, MsgAnswer::Ok},
    };
    for (const Case &c : cases) {
        CapturedDialogFailures failures;
        EXPECT_EQ(host.message("Apagar?", {}, c.buttons, ui::MsgIcon::Question, ui::MsgDefault::Button1),
                  c.answer)
            << c.what;
        EXPECT_EQ(failures.messages.size(), 1) << c.what;
    }

    {
        CapturedDialogFailures failures;
        EXPECT_EQ(ui::dialogHost().input("Nome", {}, {}), std::nullopt);
        QDialog window;
        EXPECT_EQ(ui::dialogHost().runModal(window), QDialog::Rejected);
        EXPECT_EQ(failures.messages.size(), 2);
    }

    {
        // Another kind or another text: reported, and the expectation waits for its question.
        host.expectMessage(MsgAnswer::Yes, "Apagar o capítulo");
        CapturedDialogFailures failures;
        EXPECT_EQ(ui::dialogHost().pickFolder("Pasta", {}), std::nullopt);
        EXPECT_EQ(ui::MsgBox("Apagar o artigo?", 4), MsgAnswer::No);
        ASSERT_EQ(failures.messages.size(), 2);
        EXPECT_TRUE(failures.messages[0].contains("folder dialog"));
        EXPECT_TRUE(failures.messages[1].contains("Apagar o artigo?"));
        EXPECT_EQ(host.pending().size(), 1);
        EXPECT_EQ(ui::MsgBox("Apagar o capítulo?", 4), MsgAnswer::Yes);
        EXPECT_TRUE(host.drained());
    }

    {
        // A button the box does not have is a mistake in the script.
        host.expectMessage(MsgAnswer::Yes);
        CapturedDialogFailures failures;
        EXPECT_EQ(ui::MsgBox("Continuar?", 1), MsgAnswer::Cancel);
        EXPECT_EQ(failures.messages.size(), 1);
    }
}

TEST(DialogHostTest, ModalWindowIsShownAndDrivenByTheScript)
{
    QDialog dialog;
    dialog.setObjectName("frmTeste");
    auto *name = new QLineEdit(&dialog);

    scriptedHost().expectModal(
        [&](QWidget &window) {
            EXPECT_EQ(&window, &dialog);
            EXPECT_TRUE(window.isVisible());
            name->setText("Betão C25/30");
            dialog.accept();
            return dialog.result();
        },
        "frmTeste");

    EXPECT_EQ(ui::dialogHost().runModal(dialog), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(name->text(), "Betão C25/30");
    EXPECT_EQ(scriptedHost().asked().at(0).text, "frmTeste");
}

} // namespace

// A window refreshing behind a question may take the focus meanwhile; once the question is
// answered the control and the window of the work area the user came from are in front again.
TEST(DialogHostTest, AnsweredQuestionsGiveTheFrontBackToTheWindowTheUserCameFrom)
{
    QWidget principal;
    auto *area = new QMdiArea(&principal);
    area->resize(600, 400);
    auto *origem = new QLineEdit;
    auto *outra = new QLineEdit;
    QMdiSubWindow *molduraOrigem = area->addSubWindow(origem);
    QMdiSubWindow *molduraOutra = area->addSubWindow(outra);
    principal.resize(600, 400);
    principal.show();
    molduraOutra->show();
    molduraOrigem->show();
    area->setActiveSubWindow(molduraOrigem);
    principal.activateWindow();
    origem->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), origem);

    ui::QtDialogHost programa;
    const auto pergunta = [&] {
        QMetaObject::invokeMethod(
            &principal,
            [outra] {
                outra->setFocus();
                if (QWidget *caixa = QApplication::activeModalWidget())
                    caixa->close();
            },
            Qt::QueuedConnection);
    };
    pergunta();
    programa.message(QStringLiteral("Obra gravada."), QString(), ui::MsgButtons::OkOnly, ui::MsgIcon::Information,
                     ui::MsgDefault::Button1);
    QCoreApplication::processEvents();
    EXPECT_EQ(principal.focusWidget(), origem);
    EXPECT_EQ(area->activeSubWindow(), molduraOrigem);

    // The same for a window shown modally, asked from the main window active again.
    principal.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), origem);
    QWidget dialogo;
    pergunta();
    programa.runModal(dialogo);
    QCoreApplication::processEvents();
    EXPECT_EQ(principal.focusWidget(), origem);
    EXPECT_EQ(area->activeSubWindow(), molduraOrigem);
}

// The control the user was in need not lie in the window in front (the navigator, a window with
// nothing to focus): that window is in front again all the same once the question is answered,
// and a window opened while it was up (its Ok opened one) keeps the front.
TEST(DialogHostTest, TheWindowInFrontStaysInFrontWhereverTheFocusWas)
{
    QWidget principal;
    auto *navegador = new QLineEdit(&principal);
    auto *area = new QMdiArea(&principal);
    area->setGeometry(0, 30, 600, 370);
    auto *outra = new QLineEdit;
    QMdiSubWindow *molduraOutra = area->addSubWindow(outra);
    QMdiSubWindow *molduraOrigem = area->addSubWindow(new QLabel(QStringLiteral("Curva ABC")));
    principal.resize(600, 400);
    principal.show();
    molduraOutra->show();
    molduraOrigem->show();
    area->setActiveSubWindow(molduraOrigem);
    principal.activateWindow();
    navegador->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(area->currentSubWindow(), molduraOrigem);
    ASSERT_EQ(QApplication::focusWidget(), navegador);

    ui::QtDialogHost programa;
    const auto responde = [&](const std::function<void()> &entretanto) {
        QMetaObject::invokeMethod(
            &principal,
            [entretanto] {
                entretanto();
                if (QWidget *caixa = QApplication::activeModalWidget())
                    caixa->close();
            },
            Qt::QueuedConnection);
        programa.message(QStringLiteral("Nenhuma impressora instalada."), QString(), ui::MsgButtons::OkOnly,
                         ui::MsgIcon::Information, ui::MsgDefault::Button1);
        QCoreApplication::processEvents();
    };
    responde([outra] { outra->setFocus(); });
    EXPECT_EQ(area->currentSubWindow(), molduraOrigem);
    EXPECT_EQ(principal.focusWidget(), navegador);

    QMdiSubWindow *nova = nullptr;
    responde([&] {
        nova = area->addSubWindow(new QLineEdit);
        nova->show();
        area->setActiveSubWindow(nova);
    });
    EXPECT_EQ(area->currentSubWindow(), nova);
}

// A message taller than the screen left its box's Ok below it: the box shows what fits, ended by
// an ellipsis, and keeps the whole text as its scrollable details.
// Texts joined the old way, by a carriage return alone or with a line feed, show their lines
// one under the other in a message and in a question's prompt, never run together on one line.
TEST(DialogHostTest, TextsJoinedByACarriageReturnShowOneLineUnderTheOther)
{
    ui::QtDialogHost programa;
    QStringList mostrados;
    const auto le = [&mostrados] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&mostrados] {
                QWidget *caixa = QApplication::activeModalWidget();
                if (auto *mensagem = qobject_cast<QMessageBox *>(caixa))
                    mostrados << mensagem->text();
                else if (auto *pedido = qobject_cast<QInputDialog *>(caixa))
                    mostrados << pedido->labelText();
                if (caixa)
                    caixa->close();
            },
            Qt::QueuedConnection);
    };
    for (const QString &junta : {QStringLiteral("\r"), QStringLiteral("\r\n"), QStringLiteral("\r\r")}) {
        const QString texto = QStringLiteral("Os dados serão acrescentados aos registos.") + junta + QStringLiteral("Deseja continuar?");
        le();
        programa.message(texto, QString(), ui::MsgButtons::OkCancel, ui::MsgIcon::Question, ui::MsgDefault::Button1);
        le();
        programa.input(texto, QString(), QString());
    }
    ASSERT_EQ(mostrados.size(), 6);
    for (const QString &mostrado : std::as_const(mostrados)) {
        EXPECT_FALSE(mostrado.contains(QLatin1Char('\r'))) << mostrado.toStdString();
        EXPECT_EQ(mostrado.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                  (QStringList{QStringLiteral("Os dados serão acrescentados aos registos."), QStringLiteral("Deseja continuar?")}));
    }
}

TEST(DialogHostTest, AMessageNeverOutgrowsTheScreen)
{
    const QSize ecra(1280, 800);
    const QFont letra = QApplication::font("QMessageBox");
    const QFontMetrics medida(letra);
    QStringList tarefas;
    for (int i = 0; i < 1001; ++i)
        tarefas << QStringLiteral("%1 - Tarefa %1").arg(i);
    const QString casos[] = {tarefas.join(QStringLiteral(", ")), tarefas.join(QLatin1Char('\n'))};
    for (const QString &texto : casos) {
        const ui::FittedMessage m = ui::fitMessage(texto, letra, ecra);
        EXPECT_EQ(m.details, texto);
        ASSERT_TRUE(m.text.endsWith(QStringLiteral("\n…")));
        const QString inicio = m.text.chopped(2);
        EXPECT_TRUE(texto.startsWith(inicio));
        EXPECT_GT(inicio.size(), 100);
        // Cut between words, never inside one.
        EXPECT_TRUE(texto.at(inicio.size()).isSpace() || texto.at(inicio.size()) == QLatin1Char(','));
        const int altura = medida.boundingRect(QRect(0, 0, 500, 1 << 24), Qt::TextWordWrap, m.text).height();
        EXPECT_LE(altura, ecra.height() * 2 / 3);
    }
    const ui::FittedMessage curta = ui::fitMessage(QStringLiteral("Uma linha"), letra, ecra);
    EXPECT_EQ(curta.text, QStringLiteral("Uma linha"));
    EXPECT_TRUE(curta.details.isEmpty());
}
