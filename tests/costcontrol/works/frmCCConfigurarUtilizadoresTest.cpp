/*
 * Drives the users window of cost control, and the settings window that opens it, against a real
 * control database file. A test usually stores people directly, opens the window, acts through
 * grid clicks, keys or button slots, and then compares three things: what the grid shows, what the
 * database holds and, where nothing may be written, the bytes of the file. Messages and modal
 * prompts are queued on the scripted host before the action that raises them, since they are
 * answered while that action runs. After people are stored behind an open window, the tests call
 * Actualizar or open another window to see them.
 */
#include "costcontrol/FixtureJanelasControlo.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/gravacao/MensagemGravacao.h"
#include "costcontrol/works/frmCCConfiguracoes.h"
#include "costcontrol/works/frmCCConfigurarUtilizadores.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"

#include <QLineEdit>
#include <QPointer>

namespace {

using ColU = frmCCConfigurarUtilizadores::Coluna;

// Expected messages are looked up by number in the program's own texts, so a test pins which
// message appears and not its wording.
QString textoU(int numero)
{
    return Linguagens2::Traduz(numero);
}

// The administrator's code prompt answered with what a user types.
ui::ScriptedDialogHost::ModalDriver escreveCodigo(const QString &codigo)
{
    // The code is captured by value because the driver runs later, when the prompt opens, after
    // the caller's temporary string is gone.
    return [codigo](QWidget &caixa) {
        caixa.findChild<QLineEdit *>(QStringLiteral("TXT"))->setText(codigo);
        return int(QDialog::Accepted);
    };
}

} // namespace

// Adds direct database access beside the window helpers, so that a test can tell what was stored
// from what the grid merely displays.
class frmCCConfigurarUtilizadoresTest : public FixtureJanelasControlo
{
protected:
    // People added as another program would, in this order; answers their IDs.
    std::vector<qint64> pessoas(const QStringList &contas)
    {
        db::Database base = controlo();
        std::vector<qint64> ids;
        for (const QString &conta : contas) {
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO responsaveis (computador, nome, email) VALUES (?, ?, ?)"),
                         {conta, QString(QStringLiteral("Nome de ") + conta), QString(conta + QStringLiteral("@firma.pt"))});
            // Read straight after each insert, so ids[i] belongs to contas[i].
            ids.push_back(base.lastInsertId());
        }
        return ids;
    }

    QString campo(qint64 id, const char *nome)
    {
        // The column name is spliced into the statement because a column cannot be a bound
        // parameter; the ID is bound.
        return controlo().scalar(QStringLiteral("SELECT %1 FROM responsaveis WHERE ID = ?").arg(QLatin1String(nome)), {id}).toText();
    }

    qint64 contaPessoas() { return controlo().scalar(QStringLiteral("SELECT COUNT(*) FROM responsaveis")).toLong(); }

    // The window shown and active, as the settings show it.
    static void mostra(frmCCConfigurarUtilizadores &w)
    {
        // Every call sets 1024 by 600 again, so a test that needs another size must resize after
        // this call.
        w.resize(1024, 600);
        w.show();
        // Keyboard focus only takes effect in the active window, so tests with several windows
        // call this again before typing in another one.
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
    }

    // Types a text over the selected rows of a column, ended with Enter.
    static void escreve(frmCCConfigurarUtilizadores &w, int linha, int ate, int coluna, const QString &t)
    {
        // The range may be given bottom up, as in rows 3 to 1; F2 then opens the text box for the
        // whole selection.
        w.MSFG->select(linha, coluna, ate, coluna);
        w.MSFG->setFocus();
        tecla(w.MSFG, Qt::Key_F2);
        // A failed assertion leaves only this helper, and the calling test carries on with its own
        // checks.
        ASSERT_TRUE(w.TXT->isVisibleTo(&w));
        w.TXT->setText(t);
        w.TXT->setFocus();
        tecla(w.TXT, Qt::Key_Return);
    }

    // The rights a row shows, "V" or "X" in the rights columns' order.
    static QString marcas(const frmCCConfigurarUtilizadores &w, int linha)
    {
        QString m;
        // Columns 4 to 8 become characters 0 to 4, so a single V under column 6 reads "XXVXX".
        for (int c = ColU::ColPrimeiroDireito; c <= ColU::ColUltimoDireito; ++c)
            m += w.MSFG->TextMatrix(linha, c);
        return m;
    }

    // The same as stored for the account.
    QString guardados(const QString &conta)
    {
        QString m;
        // Any stored value other than "1" counts as refused, so an account with no rights granted
        // reads "XXXXX".
        for (const QString &chave : UtilizadoresControlo::ChavesDireitos())
            m += valor(conta, chave) == QLatin1String("1") ? QStringLiteral("V") : QStringLiteral("X");
        return m;
    }
};

TEST_F(frmCCConfigurarUtilizadoresTest, WithoutTheFirmsRightNeitherWindowOpensNorWrites)
{
    concede(QStringLiteral("Empresa"), QStringLiteral("0"));
    for (const char *janela : {"frmCCConfiguracoes", "frmCCConfigurarUtilizadores"}) {
        scriptedHost().expectMessage(MsgAnswer::Ok, textoU(5135));
        EXPECT_EQ(WindowRegistry::create(QString::fromLatin1(janela)), nullptr) << janela;
    }

    // A window opened with the right writes nothing once it is gone.
    pessoas({QStringLiteral("jsilva")});
    // The right has to be back before the window is constructed; withdrawing it afterwards tests
    // the check made at each write rather than the one made on opening.
    concede(QStringLiteral("Empresa"), QStringLiteral("1"));
    frmCCConfigurarUtilizadores w;
    mostra(w);
    concede(QStringLiteral("Empresa"), QStringLiteral("0"));
    // Taken after the right is withdrawn, so only the three refused attempts lie between the two
    // readings of the file.
    const QByteArray antes = bytes(caminho());
    scriptedHost().expectMessage(MsgAnswer::Ok, textoU(6187));
    w.Inserir_Click();
    scriptedHost().expectMessage(MsgAnswer::Ok, textoU(6187));
    escreve(w, 1, 1, ColU::ColNome, QStringLiteral("Outro"));
    scriptedHost().expectMessage(MsgAnswer::Ok, textoU(6187));
    clica(*w.MSFG, 1, ColU::ColPrimeiroDireito);
    EXPECT_EQ(bytes(caminho()), antes);
    EXPECT_EQ(guardados(QStringLiteral("jsilva")), QStringLiteral("XXXXX"));
}

TEST_F(frmCCConfigurarUtilizadoresTest, TheSettingsOpenAFreshUsersWindowAtEachUse)
{
    pessoas({QStringLiteral("jsilva")});
    // The guarded pointer becomes null if the window is destroyed, so it never dangles.
    QPointer<ChildWindow> janela = WindowRegistry::create(QStringLiteral("frmCCConfiguracoes"));
    auto *definicoes = qobject_cast<frmCCConfiguracoes *>(janela.data());
    ASSERT_TRUE(definicoes);
    WindowRegistry::show(definicoes);
    EXPECT_EQ(definicoes->windowTitle(), QStringLiteral("Configurações"));
    EXPECT_FALSE(definicoes->DadosEmpresa->isVisible()) << "the firm's data are not kept here";
    EXPECT_FALSE(definicoes->CommandB1->isEnabled());
    EXPECT_EQ(definicoes->CommandB1->toolTip(), textoU(Linguagens2::TextoNaoDisponivel));

    std::vector<int> linhas;
    std::vector<QPointer<QWidget>> vistas;
    const auto conta = [&](QWidget &w) {
        // The header row is subtracted, leaving the number of people. The cast holds because the
        // expectation names the users window.
        linhas.push_back(static_cast<frmCCConfigurarUtilizadores &>(w).MSFG->Rows() - 1);
        vistas.emplace_back(&w);
        return 0;
    };
    scriptedHost().expectModal(conta, QStringLiteral("frmCCConfigurarUtilizadores"));
    definicoes->CommandB2_Click();
    pessoas({QStringLiteral("amaria")});
    scriptedHost().expectModal(conta, QStringLiteral("frmCCConfigurarUtilizadores"));
    definicoes->CommandB2_Click();
    // Windows released with deleteLater are destroyed only when this event is delivered; without
    // it the guarded pointers below could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(linhas, (std::vector<int>{1, 2})) << "each window reads the users as it opens";
    EXPECT_TRUE(vistas[0].isNull() && vistas[1].isNull()) << "each closed with its use";
    EXPECT_TRUE(definicoes->isVisible()) << "the settings stay open behind it";

    // The order-text editor, once part of the program, opens anew at each click.
    WindowRegistry::registerWindow(QStringLiteral("frmNotaEncomendaEditar"), QString(), WindowRegistry::Policy::New,
                                   [] { return new ChildWindow(QStringLiteral("frmNotaEncomendaEditar")); });
    // The button was disabled while no such window was registered, and it becomes available in the
    // settings window that is already open.
    EXPECT_TRUE(definicoes->CommandB1->isEnabled());
    definicoes->CommandB1_Click();
    definicoes->CommandB1_Click();
    EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmNotaEncomendaEditar")).size(), 2);
    definicoes->Ok_Click();
    EXPECT_TRUE(WindowRegistry::loaded(QStringLiteral("frmCCConfiguracoes")).isEmpty());
}

// Covers the code prompt first, then the effect of one click on each right, checked in the grid,
// in the stored values and again after a reload.
TEST_F(frmCCConfigurarUtilizadoresTest, ARightGrantedTakesWhatItIncludesAndOneRefusedGoesAlone)
{
    pessoas({QStringLiteral("jsilva")});
    frmCCConfigurarUtilizadores w;
    mostra(w);
    EXPECT_EQ(marcas(w, 1), QStringLiteral("XXXXX"));
    EXPECT_EQ(w.MSFG->cellStyle(1, ColU::ColPrimeiroDireito)->foreColor, RGB(255, 0, 0));

    // A wrong code changes nothing; the right one is asked once for the window.
    scriptedHost().expectModal(escreveCodigo(QStringLiteral("1234")), QStringLiteral("frmPedeSegredo"));
    // The prompt is accepted with a wrong code, so what is tested is the check of the code and not
    // a cancelled prompt.
    clica(*w.MSFG, 1, 6);
    EXPECT_EQ(marcas(w, 1), QStringLiteral("XXXXX"));
    EXPECT_EQ(guardados(QStringLiteral("jsilva")), QStringLiteral("XXXXX"));
    scriptedHost().expectModal(escreveCodigo(QStringLiteral("00000000")), QStringLiteral("frmPedeSegredo"));

    // Each case gives the column clicked and the five marks before and after. Column 6 is the
    // third mark: from "XXXXX" the click sets marks three to five, giving "XXVVV", while from
    // "VVVVV" it clears only the third, giving "VVXVV".
    const struct
    {
        int coluna;
        const char *antes;
        const char *depois;
    } casos[] = {
        {6, "XXXXX", "XXVVV"}, // indicators: all works and site director with it
        {7, "XXXXX", "XXXVV"}, // all works: site director with it
        {4, "XXXXX", "VXXXX"},
        {5, "XXXXX", "XVXXX"},
        {8, "XXXXX", "XXXXV"},
        {6, "VVVVV", "VVXVV"}, // a refusal goes alone
        {8, "VVVVV", "VVVVX"},
        {4, "VVVVV", "XVVVV"},
    };
    // The single prompt queued above is used up by the first case; the later clicks must go
    // through without another.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.coluna);
        for (int i = 0; i < UtilizadoresControlo::NumeroDireitos; ++i)
            defineValor(QStringLiteral("jsilva"), UtilizadoresControlo::ChavesDireitos()[i],
                        caso.antes[i] == 'V' ? QStringLiteral("1") : QStringLiteral("0"));
        // The rights were stored behind the window's back, so it has to reload before the click,
        // which toggles from the marks it has read.
        w.Actualizar();
        clica(*w.MSFG, 1, caso.coluna);
        EXPECT_EQ(marcas(w, 1), QString::fromLatin1(caso.depois));
        EXPECT_EQ(guardados(QStringLiteral("jsilva")), QString::fromLatin1(caso.depois));
        w.Actualizar();
        EXPECT_EQ(marcas(w, 1), QString::fromLatin1(caso.depois)) << "shown again after a reload";
        for (int c = ColU::ColPrimeiroDireito; c <= ColU::ColUltimoDireito; ++c) {
            const bool v = w.MSFG->TextMatrix(1, c) == QLatin1String("V");
            EXPECT_EQ(w.MSFG->cellStyle(1, c)->foreColor, v ? RGB(0, 255, 0) : RGB(255, 0, 0));
            EXPECT_EQ(w.MSFG->cellStyle(1, c)->bold, 1);
        }
    }
    // A press on the header changes nobody's rights.
    clica(*w.MSFG, 0, 6);
    // These are the marks left by the last case. A header click treated as a click on the person
    // would have changed the third one.
    EXPECT_EQ(guardados(QStringLiteral("jsilva")), QStringLiteral("XVVVV"));
}

TEST_F(frmCCConfigurarUtilizadoresTest, ANewPersonIsGreyWithEmptyTextsAndNoRightsUntilNamed)
{
    pessoas({QStringLiteral("jsilva")});
    frmCCConfigurarUtilizadores w;
    mostra(w);
    w.Inserir_Click();
    // Header, jsilva and the new person make three rows.
    ASSERT_EQ(w.MSFG->Rows(), 3);
    EXPECT_EQ(w.MSFG->Row(), 2) << "the new row is where its account is typed";
    const qint64 id = w.MSFG->TextMatrix(2, ColU::ColId).toLongLong();
    db::Recordset r = controlo().openRecordset(
        QStringLiteral("SELECT computador, nome, email, corR, corG, corB FROM responsaveis WHERE ID = ?"), {id});
    ASSERT_FALSE(r.eof());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.value(i), db::Value(QString())) << i;
    // Columns three to five are the colour parts; equal values of 220 give the grey.
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(r.value(i).toLong(), 220) << i;
    EXPECT_EQ(marcas(w, 2), QStringLiteral("XXXXX"));
    // Its rights wait for an account to be kept under.
    scriptedHost().expectMessage(MsgAnswer::Ok, textoU(6188));
    // No code prompt is queued here, so the missing account must be reported before any code is
    // asked for.
    clica(*w.MSFG, 2, 4);
    EXPECT_EQ(marcas(w, 2), QStringLiteral("XXXXX"));
}

TEST_F(frmCCConfigurarUtilizadoresTest, AClashingAccountOrATooLongTextIsRefusedAndNothingWritten)
{
    pessoas({QStringLiteral("jsilva"), QStringLiteral("amaria"), QStringLiteral("pcosta")});
    frmCCConfigurarUtilizadores w;
    mostra(w);
    // The first case clashes with jsilva although the letters differ in case. The second uses an
    // account nobody has, but typed over two rows it would belong to two people. The third is one
    // character over the limit of 255.
    const struct
    {
        int linha, ate, coluna;
        QString texto;
        QString mensagem;
    } casos[] = {
        {2, 2, ColU::ColComputador, QStringLiteral("JSILVA"), textoU(6184).arg(QStringLiteral("JSILVA"))},
        {2, 3, ColU::ColComputador, QStringLiteral("novo"), textoU(6184).arg(QStringLiteral("novo"))},
        {1, 1, ColU::ColNome, QString(256, QLatin1Char('n')), textoU(6185).arg(QStringLiteral("Nome")).arg(256).arg(255)},
    };
    const QByteArray antes = bytes(caminho());
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.mensagem.toStdString());
        scriptedHost().expectMessage(MsgAnswer::Ok, caso.mensagem);
        escreve(w, caso.linha, caso.ate, caso.coluna, caso.texto);
        EXPECT_EQ(bytes(caminho()), antes);
        // After a refusal the grid must show the stored text again, not the one typed.
        EXPECT_EQ(w.MSFG->TextMatrix(caso.linha, caso.coluna), caso.linha == 1 ? QStringLiteral("Nome de jsilva")
                                                                                 : caso.linha == 2 ? QStringLiteral("amaria")
                                                                                                   : QStringLiteral("pcosta"));
    }
    // Its own account in other letters is no clash.
    escreve(w, 1, 1, ColU::ColComputador, QStringLiteral("JSilva"));
    EXPECT_EQ(w.MSFG->TextMatrix(1, ColU::ColComputador), QStringLiteral("JSilva"));
}

TEST_F(frmCCConfigurarUtilizadoresTest, ANameTypedOverThreeRowsIsWrittenToAllOrNoneAndEscWritesNothing)
{
    const std::vector<qint64> ids = pessoas({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    frmCCConfigurarUtilizadores w;
    mostra(w);
    // Selected from row 3 up to row 1, so the write must cover the range whichever end comes
    // first.
    escreve(w, 3, 1, ColU::ColNome, QStringLiteral("Equipa de obra"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(campo(ids[std::size_t(i)], "nome"), QStringLiteral("Equipa de obra")) << i;
    EXPECT_EQ(campo(ids[3], "nome"), QStringLiteral("Nome de d"));
    EXPECT_EQ(campo(ids[0], "email"), QStringLiteral("a@firma.pt")) << "only the edited field is written";
    EXPECT_EQ(w.MSFG->TextMatrix(2, ColU::ColNome), QStringLiteral("Equipa de obra"));

    // One of them deleted by another user meanwhile: none is written.
    controlo().execute(fixtureDoor(), QStringLiteral("DELETE FROM responsaveis WHERE ID = ?"), {ids[3]});
    scriptedHost().expectMessage(MsgAnswer::Ok, MensagemGravacao::TextoEliminado());
    escreve(w, 2, 4, ColU::ColEmail, QStringLiteral("obra@firma.pt"));
    // Rows 2 and 3 still exist, yet b keeps its address: one missing person stops the write for
    // the whole selection.
    EXPECT_EQ(campo(ids[1], "email"), QStringLiteral("b@firma.pt"));
    // Header plus the three people left, which shows that the refusal also reloaded the list.
    EXPECT_EQ(w.MSFG->Rows(), 4) << "the list as it now is";

    const QByteArray antes = bytes(caminho());
    w.MSFG->select(1, ColU::ColNome, 1, ColU::ColNome);
    w.MSFG->setFocus();
    tecla(w.MSFG, Qt::Key_F2);
    w.TXT->setText(QStringLiteral("outro"));
    w.TXT->setFocus();
    tecla(w.TXT, Qt::Key_Escape);
    EXPECT_EQ(bytes(caminho()), antes);
    EXPECT_EQ(w.MSFG->TextMatrix(1, ColU::ColNome), QStringLiteral("Equipa de obra"));
}

// A write is checked against the field being edited, not the whole person: a change to the e-mail
// passes after another window changed the name, but a second change to the name does not.
TEST_F(frmCCConfigurarUtilizadoresTest, TwoWindowsOnOnePersonKeepTheFirstNameAndRefuseTheSecondNamingIt)
{
    const std::vector<qint64> ids = pessoas({QStringLiteral("a")});
    frmCCConfigurarUtilizadores a, b;
    mostra(b);
    mostra(a);
    escreve(a, 1, 1, ColU::ColNome, QStringLiteral("Ana"));
    mostra(b);
    // Another field of the same person goes through.
    escreve(b, 1, 1, ColU::ColEmail, QStringLiteral("ana@firma.pt"));
    EXPECT_EQ(campo(ids[0], "email"), QStringLiteral("ana@firma.pt"));
    EXPECT_EQ(campo(ids[0], "nome"), QStringLiteral("Ana"));
    // The same field, typed over the name B read before A's: refused, naming what is stored.
    frmCCConfigurarUtilizadores c;
    // This window reads "Ana" as it opens; the next edit stores "Ana Silva", so what it holds is
    // out of date when "Rita" is typed.
    mostra(c);
    mostra(a);
    escreve(a, 1, 1, ColU::ColNome, QStringLiteral("Ana Silva"));
    mostra(c);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("está agora guardado \"Ana Silva\""));
    escreve(c, 1, 1, ColU::ColNome, QStringLiteral("Rita"));
    // Confirms that the refusal message really appeared; the stored name alone would not show that
    // the user was told.
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(campo(ids[0], "nome"), QStringLiteral("Ana Silva"));
    EXPECT_EQ(c.MSFG->TextMatrix(1, ColU::ColNome), QStringLiteral("Ana Silva")) << "the person as stored";
}

TEST_F(frmCCConfigurarUtilizadoresTest, EliminarAsksOnlyOverAPersonAndDeletesThatOneOnYes)
{
    frmCCConfigurarUtilizadores w;
    mostra(w);
    w.Eliminar_Click(); // an empty list: the scripted host fails on any question

    const std::vector<qint64> ids = pessoas({QStringLiteral("a"), QStringLiteral("b")});
    w.Actualizar();
    // Row 0 is the header, so there is no person to delete and no question may be asked.
    w.MSFG->setRow(0);
    w.Eliminar_Click();
    w.MSFG->setRow(2);
    scriptedHost().expectMessage(MsgAnswer::No, QStringLiteral("Deseja eliminar este registo"));
    w.Eliminar_Click();
    EXPECT_EQ(contaPessoas(), 2);
    scriptedHost().expectMessage(MsgAnswer::Yes, QStringLiteral("Deseja eliminar este registo"));
    // The row is not set again: answering No must leave row 2 current, so that this click deletes
    // b and not a.
    w.Eliminar_Click();
    EXPECT_EQ(contaPessoas(), 1);
    EXPECT_EQ(campo(ids[0], "computador"), QStringLiteral("a"));
    EXPECT_EQ(w.MSFG->Rows(), 2);
}

TEST_F(frmCCConfigurarUtilizadoresTest, AReadOnlyFileSaysSoAndShowsTheStoredValues)
{
    pessoas({QStringLiteral("jsilva")});
    frmCCConfigurarUtilizadores w;
    mostra(w);
    // Made read-only after the window is open, so the failure comes at the write and not while
    // loading.
    ASSERT_TRUE(QFile::setPermissions(caminho(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const QByteArray antes = bytes(caminho());
    scriptedHost().expectMessage(MsgAnswer::Ok, textoU(6186).arg(QDir::toNativeSeparators(caminho())));
    escreve(w, 1, 1, ColU::ColNome, QStringLiteral("Outro"));
    EXPECT_EQ(bytes(caminho()), antes);
    EXPECT_EQ(w.MSFG->TextMatrix(1, ColU::ColNome), QStringLiteral("Nome de jsilva"));
}

// Only leaving with Esc stores the window's size; closing the window leaves both settings absent.
TEST_F(frmCCConfigurarUtilizadoresTest, EscInTheGridKeepsTheSharedSizeAndTheCloseBoxDoesNot)
{
    frmCCConfigurarUtilizadores w;
    mostra(w);
    w.close();
    EXPECT_EQ(definicao(QStringLiteral("tarefas3H")), QStringLiteral("<none>"));
    mostra(w);
    // Must follow the call that shows the window, which would set the size back to 1024 by 600.
    w.resize(900, 500);
    w.MSFG->setFocus();
    tecla(w.MSFG, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    // The size is stored multiplied by 15: a width of 900 becomes 13500 and a height of 500
    // becomes 7500.
    EXPECT_EQ(definicao(QStringLiteral("tarefas3H")), QString::number(900 * 15));
    EXPECT_EQ(definicao(QStringLiteral("tarefas3V")), QString::number(500 * 15));
}
