/*
 * Exercises the editors and registers of corrective, improvement and non-conformity actions
 * against files in the fixture's folder. JanelasAcoes creates both action files, fills the mail
 * account and puts a capturing sender in place, so a test can compare what was stored with what
 * was announced. RegistosAcoes builds on it with five cases in different stages and looks at the
 * grids. Messages and modal windows are queued on the scripted host before the step that raises
 * them. The sender, the window registry, the language and the reduced mode are process-wide and
 * are put back after use.
 */
#include "FixtureTarefas.h"

#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "platform/ui/FlexGrid.h"
#include "quality/JanelasQualidade.h"
#include "quality/actions/frmAcoes.h"
#include "quality/actions/frmAcoes2.h"
#include "quality/actions/frmAcoesMelhoria.h"
#include "quality/actions/frmAcoesMelhoria2.h"
#include "quality/data/AvisosAcoes.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using DadosAcoes::Acao;

// Both action files and the firm's mail account; every notice is captured, none sent.
class JanelasAcoes : public FixtureTarefas
{
protected:
    void SetUp() override
    {
        FixtureTarefas::SetUp();
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        defineDefinicao(QStringLiteral("NomePastaDadosControlo-Carvelo"), pasta);
        for (const Ficheiro f : {Ficheiro::Acoes, Ficheiro::AcoesMelhoria})
            EsquemaQualidade::CriaFicheiro(f, ficheiro(f));
        {
            db::Database c = db::Database::open(configuracao());
            const db::Params valores = {"smtp.firma.pt", "sgq", "segredo", "nc@firma.pt", "acoes@firma.pt"};
            const QString campos = QStringLiteral("smtp = ?, smtp_utilizador = ?, smtp_password = ?, email_qualidade_nivel1 = ?, "
                                                  "email_qualidade_nivel2 = ?");
            // The UPDATE runs first, and only when it touches no row is the record inserted. Both
            // statements name the five columns in the same order, since they share valores.
            if (c.execute(fixtureDoor(), QStringLiteral("UPDATE configur SET ") + campos, valores) == 0)
                c.execute(fixtureDoor(), QStringLiteral("INSERT INTO configur (smtp, smtp_utilizador, smtp_password, email_qualidade_nivel1, "
                                         "email_qualidade_nivel2) VALUES (?, ?, ?, ?, ?)"),
                          valores);
        }
        FuncoesPublicas::FechaConfiguracao();
        AvisosAcoes::DefineEnvio([this](const LembretesTarefas::Conta &, const LembretesTarefas::Mensagem &m) -> std::optional<QString> {
            // Recorded before the answer is given, so a notice that is made to fail is in enviadas
            // too.
            enviadas.push_back(m);
            return falhaEnvio;
        });
        ModoPlanosSemanaisGlobal = false;
        WindowRegistry::clear();
        registerQualityWindows();
    }

    void TearDown() override
    {
        // The sender holds a pointer to this fixture, so it has to go before the object does.
        AvisosAcoes::DefineEnvio({});
        ModoPlanosSemanaisGlobal = false;
        WindowRegistry::clear();
        FixtureTarefas::TearDown();
    }

    // An id of 0 opens a blank new action, any other the stored one. The fields are set before
    // show, and only frmAcoes2 receives the type; for other forms tipo is ignored.
    template <class J>
    std::unique_ptr<J> abre(qint64 id, const QString &tipo = {})
    {
        auto w = std::make_unique<J>();
        w->NovoRegisto = id == 0;
        w->Id = id;
        w->processo = QStringLiteral("PR05");
        if constexpr (std::is_same_v<J, frmAcoes2>)
            w->tipoacao = tipo;
        w->show();
        QApplication::processEvents();
        return w;
    }

    std::vector<Acao> todas(Ficheiro f)
    {
        return DadosAcoes::Acoes(pasta, f).Lista(DadosAcoes::Plano::Todas);
    }

    static QString ultimaLinha(const QString &corpo) { return corpo.split(QStringLiteral("\r\n")).last(); }

    std::vector<LembretesTarefas::Mensagem> enviadas;
    // The answer the sender gives: empty for success, a text for a failure with that reason.
    std::optional<QString> falhaEnvio;
};

TEST_F(JanelasAcoes, NewActionsAreStoredOnceAndAnnouncedByTheirType)
{
    const struct
    {
        const char *tipoacao;
        int escolha; // the type chosen in the list, -1 untouched
        const char *guardado;
        const char *assunto;
        const char *ultima;
    } casos[] = {
        {"AC", -1, "AC", "SGQ: Registo de Ação Corretiva", "Tipo: AC - Ação Corretiva"},
        {"AC", 1, "AP", "SGQ: Registo de Ação Corretiva", "Tipo: AP - Ação Preventiva"},
        {"AM", -1, "AM", "SGQ: Registo de Ação de Melhoria", "Tipo: Ação de Melhoria"},
    };
    // The three turns add to one file without clearing it, so n is both the number of actions and
    // the number of notices expected so far. That is how one notice per save is checked.
    size_t n = 0;
    for (const auto &c : casos) {
        auto w = abre<frmAcoes2>(0, QString::fromLatin1(c.tipoacao));
        EXPECT_EQ(w->Combo1->isEnabled(), QByteArray(c.tipoacao) != "AM");
        EXPECT_FALSE(w->Combo1->isEditable());
        if (c.escolha >= 0)
            w->Combo1->setCurrentIndex(c.escolha);
        w->Text4->setPlainText(QStringLiteral("Fissura na laje"));
        w->Ok_Click();
        EXPECT_FALSE(w->isVisible()) << c.tipoacao;
        const std::vector<Acao> lista = todas(Ficheiro::Acoes);
        ASSERT_EQ(lista.size(), ++n);
        // All have today's date and the list puts the last stored first, so front is the action
        // just saved. In the second turn list index 1 turns AC into AP, yet the subject stays that
        // of a corrective action.
        EXPECT_EQ(lista.front().amTipo, QString::fromLatin1(c.guardado));
        EXPECT_EQ(lista.front().idProcesso, QStringLiteral("PR05"));
        EXPECT_EQ(lista.front().idData, Relogio::Hoje());
        EXPECT_EQ(lista.front().acData, DadosAcoes::SemData());
        ASSERT_EQ(enviadas.size(), n);
        EXPECT_EQ(enviadas.back().assunto, QString::fromUtf8(c.assunto));
        EXPECT_EQ(enviadas.back().email, QStringLiteral("acoes@firma.pt"));
        EXPECT_EQ(ultimaLinha(enviadas.back().corpo), QString::fromUtf8(c.ultima));
        EXPECT_TRUE(enviadas.back().corpo.contains(QStringLiteral("\r\nDescrição: Fissura na laje\r\n")));
    }

    // Accepting an existing action writes what changed and sends nothing.
    auto w = abre<frmAcoes2>(todas(Ficheiro::Acoes).back().id, QStringLiteral("AC"));
    w->Text8->clear();
    // Text1 is the date box. Emptying it does not leave the action without a date: the stored one
    // still reads today.
    w->Text1->clear();
    w->Text3->setText(QStringLiteral("Estruturas"));
    w->Ok_Click();
    EXPECT_EQ(enviadas.size(), n);
    EXPECT_EQ(todas(Ficheiro::Acoes).back().idArea, QStringLiteral("Estruturas"));
    EXPECT_EQ(todas(Ficheiro::Acoes).back().idData, Relogio::Hoje());
}

TEST_F(JanelasAcoes, CancelEscAndAFailedSaveStoreNothingAndAnnounceNothing)
{
    {
        auto w = abre<frmAcoes2>(0, QStringLiteral("AC"));
        ClicaBotao(w->Cancelar);
    }
    {
        auto w = abre<frmAcoes2>(0, QStringLiteral("AC"));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &esc);
        QApplication::processEvents();
    }
    EXPECT_TRUE(todas(Ficheiro::Acoes).empty());

    // Taking away the write permission makes the save itself fail. The window must then stay open
    // with its text, so the user can try again, and no notice may go out for an action that is not
    // in the file.
    QFile::setPermissions(ficheiro(Ficheiro::Acoes), QFileDevice::ReadOwner);
    auto w = abre<frmAcoes2>(0, QStringLiteral("AC"));
    EXPECT_FALSE(w->Text13->isVisible()); // a file only read keeps no origin
    w->Text4->setPlainText(QStringLiteral("Escrito"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("carvelo.acoes"));
    w->Ok_Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text4->toPlainText(), QStringLiteral("Escrito"));
    EXPECT_TRUE(enviadas.empty());
    QFile::setPermissions(ficheiro(Ficheiro::Acoes), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(todas(Ficheiro::Acoes).empty());
}

TEST_F(JanelasAcoes, ANoticeThatFailsAfterTheSaveSaysSo)
{
    // Save and notice are separate steps: the action stays stored and the window closes although
    // the sender refuses, and the refusal is shown with the sender's own text.
    falhaEnvio = QStringLiteral("servidor recusou");
    auto w = abre<frmAcoes2>(0, QStringLiteral("AM"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("servidor recusou"));
    w->Ok_Click();
    EXPECT_EQ(todas(Ficheiro::Acoes).size(), 1u);
    EXPECT_FALSE(w->isVisible());

    // "Enviar Email" on an improvement action not saved yet follows its plan.
    falhaEnvio.reset();
    auto m = abre<frmAcoes2>(0, QStringLiteral("AM"));
    m->CommandB1_Click();
    EXPECT_EQ(enviadas.back().assunto, QStringLiteral("SGQ: Registo de Ação de Melhoria"));
    EXPECT_EQ(todas(Ficheiro::Acoes).size(), 1u);
}

TEST_F(JanelasAcoes, AnImprovementActionKeepsItsHiddenFields)
{
    // The causes and the correction are filled in although the AM form hides boxes of the
    // corrective part. The save must carry them through unchanged rather than write blanks over
    // what the user cannot see.
    Acao a;
    a.idData = QDate(2025, 1, 2);
    a.amTipo = QStringLiteral("AM");
    a.amCausas = QStringLiteral("Causas antigas");
    a.acDescricao = QStringLiteral("Correção antiga");
    a.acData = QDate(2025, 1, 3);
    const qint64 id = DadosAcoes::Acoes(pasta, Ficheiro::Acoes).Insere(a);
    auto w = abre<frmAcoes2>(id, QStringLiteral("AM"));
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_FALSE(w->Text10->isVisible());
    EXPECT_EQ(w->Frame3->title(), QStringLiteral("AÇÃO DE MELHORIA"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("02/01/2025"));
    w->Text11->setPlainText(QStringLiteral("Formação"));
    w->Ok_Click();
    const Acao lida = *DadosAcoes::Acoes(pasta, Ficheiro::Acoes).Le(id);
    EXPECT_EQ(lida.amMelhoria, QStringLiteral("Formação"));
    EXPECT_EQ(lida.amCausas, a.amCausas);
    EXPECT_EQ(lida.acDescricao, a.acDescricao);
    EXPECT_EQ(lida.acData, a.acData);
}

TEST_F(JanelasAcoes, AFieldAnotherUserChangedIsNamedByTheCaptionBesideItsBox)
{
    Acao a;
    a.idData = QDate(2025, 1, 2);
    a.amTipo = QStringLiteral("AC");
    a.acDescricao = QStringLiteral("Correção");
    const qint64 id = DadosAcoes::Acoes(pasta, Ficheiro::Acoes).Insere(a);
    auto w = abre<frmAcoes2>(id, QStringLiteral("AC"));
    // Changes the row behind the open window, which was loaded with "Correção". The text typed
    // below then meets a third value, and the save is refused instead of overwriting it.
    db::Database::open(ficheiro(Ficheiro::Acoes)).execute(fixtureDoor(), QStringLiteral("UPDATE Acoes SET ac_descricao = 'de outro' WHERE Id = ?"), {id});
    w->Text6->setPlainText(QStringLiteral("deste"));
    QString rotulo = Linguagens2::Traduz(9075).trimmed();
    rotulo.chop(rotulo.endsWith(QLatin1Char(':')) ? 1 : 0);
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(rotulo.trimmed(), QStringLiteral("de outro")));
    w->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(w->Text6->toPlainText(), QStringLiteral("de outro"));
    // Deleted meanwhile: said, and the editor closes, as every editor does.
    DadosAcoes::Acoes(pasta, Ficheiro::Acoes).Elimina(id);
    w->Text6->setPlainText(QStringLiteral("outra vez"));
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    w->Ok_Click();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(DadosAcoes::Acoes(pasta, Ficheiro::Acoes).Conta(), 0);
}

TEST_F(JanelasAcoes, AnEmptyNewNonConformityAndADateThatIsNoDay)
{
    auto w = abre<frmAcoesMelhoria2>(0);
    // February 2024 has 29 days, so 31/02 is no date. setText does not raise editingFinished,
    // which is why the signal is emitted by hand; the handler then clears the box.
    w->Text8->setText(QStringLiteral("31/02/2024"));
    emit w->Text8->editingFinished();
    EXPECT_TRUE(w->Text8->text().isEmpty());
    w->Ok_Click();
    const std::vector<Acao> lista = todas(Ficheiro::AcoesMelhoria);
    ASSERT_EQ(lista.size(), 1u);
    const Acao &nc = lista.front();
    // Nothing was filled in, so these are the defaults of a new record: today as its date, and
    // SemData for the later dates that are not known yet.
    EXPECT_EQ(nc.idData, Relogio::Hoje());
    EXPECT_EQ(nc.amTipo, QStringLiteral("AM"));
    // These fields are stored as one space and not as an empty text, unlike idDescricao, which
    // stays empty.
    EXPECT_EQ(nc.idProcesso, QStringLiteral(" "));
    EXPECT_EQ(nc.amPrazo, QStringLiteral(" "));
    EXPECT_EQ(nc.amResponsavel, QStringLiteral(" "));
    EXPECT_EQ(nc.acData, DadosAcoes::SemData());
    EXPECT_EQ(nc.veData, DadosAcoes::SemData());
    EXPECT_TRUE(nc.idDescricao.isEmpty());
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(enviadas[0].assunto, QStringLiteral("SGQ: Registo de Não Conformidade"));
    EXPECT_EQ(enviadas[0].email, QStringLiteral("nc@firma.pt"));
    EXPECT_EQ(enviadas[0].corpo, QStringLiteral("Foi Introduzida no sistema a seguinte Não Conformidade:\r\n\r\nData: ")
                                     + Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy"))
                                     + QStringLiteral("\r\nObra/Origem: \r\nDescrição: \r\nResponsável pela deteção da NC: \r\n"));
}

TEST_F(JanelasAcoes, TheReducedFormKeepsTheHiddenFieldsAndAnExistingNCKeepsItsConstants)
{
    Acao a;
    a.idData = QDate(2025, 1, 2);
    a.idProcesso = QStringLiteral("Obras");
    a.amTipo = QStringLiteral("AM");
    a.amPrazo = QStringLiteral("Março");
    a.acDescricao = QStringLiteral("Reparar");
    a.veEficaz = QStringLiteral("S");
    const qint64 id = DadosAcoes::Acoes(pasta, Ficheiro::AcoesMelhoria).Insere(a);
    // Set before the window opens, so that the form comes up with its frames hidden; TearDown sets
    // it back to false.
    ModoPlanosSemanaisGlobal = true;
    auto w = abre<frmAcoesMelhoria2>(id);
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_FALSE(w->Frame4->isVisible());
    w->Text4->setPlainText(QStringLiteral("Betão segregado"));
    w->Ok_Click();
    const Acao lida = *DadosAcoes::Acoes(pasta, Ficheiro::AcoesMelhoria).Le(id);
    EXPECT_EQ(lida.idDescricao, QStringLiteral("Betão segregado"));
    EXPECT_EQ(lida.acDescricao, a.acDescricao);
    EXPECT_EQ(lida.veEficaz, a.veEficaz);
    // "Obras" and "Março" must survive: the single spaces are given to a new record, not to one
    // being edited.
    EXPECT_EQ(lida.idProcesso, a.idProcesso);
    EXPECT_EQ(lida.amPrazo, a.amPrazo);
    EXPECT_TRUE(enviadas.empty());

    // The production-control opener gives the detector after the load.
    auto novo = std::make_unique<frmAcoesMelhoria2>();
    novo->NovoRegisto = true;
    // Predefinicoes pairs a box name with its text. The window is shown and its events run before
    // the check, since the value arrives once the form has loaded.
    novo->Predefinicoes = {{QStringLiteral("Text5"), QStringLiteral("maria.silva")}};
    novo->show();
    QApplication::processEvents();
    EXPECT_EQ(novo->Text5->toPlainText(), QStringLiteral("maria.silva"));
}

} // namespace

namespace {

using DadosAcoes::Acao;

// The two registers over a small file: one case in every stage.
class RegistosAcoes : public JanelasAcoes
{
protected:
    void concede(const QString &direito)
    {
        db::Database c = db::Database::open(configuracao());
        FuncoesPublicas::GravaValorUtilizador(c, FuncoesPublicas::UtilizadorActual(), direito, QStringLiteral("1"));
        FuncoesPublicas::FechaConfiguracao();
    }

    // Open, corrected, implemented, overdue, closed; each on its own day, the closed one newest.
    std::vector<qint64> casos(Ficheiro f, const QString &tipo)
    {
        DadosAcoes::Acoes s(pasta, f);
        const QDate hoje = Relogio::Hoje();
        std::vector<qint64> ids;
        // With today at 10/05/2025 the cases are dated 30/04 to 04/05, one day apart, so date
        // order is the same as i. Case 0 gets no other date and is the open one.
        for (int i = 0; i < 5; ++i) {
            Acao a;
            a.idData = hoje.addDays(-10 + i);
            a.amTipo = tipo;
            a.idDescricao = QStringLiteral("Caso %1").arg(i);
            if (i == 1)
                a.acData = hoje.addDays(-3);
            // Beyond their day and title, cases 2 and 3 differ only in veData: today is still in
            // time, yesterday (09/05) is overdue.
            if (i == 2 || i == 3) {
                a.amData = hoje.addDays(-2);
                a.veData = i == 2 ? hoje : hoje.addDays(-1);
            }
            // veEficaz is what closes a case, even with "N". Its veData, 05/05, is past as well,
            // so this also shows that closed comes before overdue.
            if (i == 4) {
                a.amData = hoje.addDays(-2);
                a.veData = hoje.addDays(-5);
                a.veEficaz = QStringLiteral("N");
            }
            ids.push_back(s.Insere(a));
        }
        return ids;
    }

    template <class J>
    std::unique_ptr<J> registo(const QString &tipo = {})
    {
        auto w = std::make_unique<J>();
        if constexpr (std::is_same_v<J, frmAcoes>)
            w->tipoacao = tipo;
        w->resize(1200, 700);
        w->show();
        QApplication::processEvents();
        return w;
    }

    // Rows 0 and 1 are headings, so element 0 of the answer is grid row 2.
    static QStringList coluna(const RegistoAcoes &w, int c)
    {
        QStringList t;
        for (int r = 2; r < w.MSFG->Rows(); ++r)
            t << w.MSFG->TextMatrix(r, c);
        return t;
    }
};

TEST_F(RegistosAcoes, ThePlanListsOpenCasesFirstWithTheColoursOfTheirStage)
{
    casos(Ficheiro::Acoes, QStringLiteral("AP"));
    {
        Acao mesmoDia;
        mesmoDia.idData = Relogio::Hoje().addDays(-10);
        mesmoDia.amTipo = QStringLiteral("AC");
        mesmoDia.idDescricao = QStringLiteral("Caso 0b");
        DadosAcoes::Acoes(pasta, Ficheiro::Acoes).Insere(mesmoDia);
        // The same values are stored again as AM; the plan opened without a type leaves this one
        // out, and the AM plan shows it alone.
        mesmoDia.amTipo = QStringLiteral("AM");
        mesmoDia.idDescricao = QStringLiteral("Melhoria");
        DadosAcoes::Acoes(pasta, Ficheiro::Acoes).Insere(mesmoDia);
    }
    auto w = registo<frmAcoes>();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Ações Corretivas"));
    EXPECT_EQ(w->MSFG->TextMatrix(0, 12), QStringLiteral("AÇÃO CORRETIVA"));
    // Open cases by read order (same day: the higher Id first), then corrected ... closed.
    EXPECT_EQ(coluna(*w, 5), (QStringList{"Caso 0b", "Caso 0", "Caso 1", "Caso 2", "Caso 3", "Caso 4"}));
    // Column 25 is the sort key: the digit before the comma is the stage, from 1 for open to 5 for
    // closed.
    EXPECT_TRUE(coluna(*w, 25)[0].startsWith(QStringLiteral("1,")));
    EXPECT_TRUE(coluna(*w, 25)[5].startsWith(QStringLiteral("5,")));
    // linha is the list index plus 2: 2 is "Caso 0b", 4 "Caso 1", 5 "Caso 2", 6 the overdue "Caso
    // 3" with red text and 7 the closed "Caso 4", struck through. A -1 is expected where the stage
    // gives no text colour or strike of its own.
    const struct
    {
        int linha;
        int fundo;
        int texto;
        int riscado;
    } cores[] = {{2, RGB(255, 255, 255), -1, -1}, {4, RGB(170, 230, 230), -1, -1}, {5, RGB(200, 200, 200), -1, -1},
                 {6, RGB(200, 200, 200), RGB(255, 0, 0), -1}, {7, RGB(160, 160, 160), RGB(0, 0, 0), 1}};
    for (const auto &c : cores) {
        const ui::FlexCellStyle *s = w->MSFG->model().style(c.linha, 5);
        ASSERT_NE(s, nullptr) << c.linha;
        EXPECT_EQ(s->backColor, c.fundo) << c.linha;
        EXPECT_EQ(s->foreColor, c.texto) << c.linha;
        EXPECT_EQ(s->strikethrough, c.riscado) << c.linha;
    }
    EXPECT_EQ(coluna(*w, 9)[0], QString()); // no correction date shows empty

    auto m = registo<frmAcoes>(QStringLiteral("AM"));
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Ações de Melhoria"));
    EXPECT_EQ(m->MSFG->TextMatrix(0, 12), QStringLiteral("AÇÃO DE MELHORIA"));
    EXPECT_EQ(coluna(*m, 5), (QStringList{"Melhoria"}));
    ClicaBotao(m->Ok);
    EXPECT_NE(definicao(QStringLiteral("AcoesW")), QStringLiteral("<none>"));
}

TEST_F(RegistosAcoes, DeletingAsksTheRightAndACaseGoneMeanwhileLeavesTheOthers)
{
    casos(Ficheiro::Acoes, QStringLiteral("AC"));
    auto w = registo<frmAcoes>();
    w->MSFG->setRow(2);
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Não é possível Eliminar"));
    w->Eliminar_Click();
    EXPECT_EQ(todas(Ficheiro::Acoes).size(), 5u);

    concede(QStringLiteral("Eliminaracoes"));
    scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("Pretende apagar"));
    w->Eliminar_Click();
    EXPECT_EQ(todas(Ficheiro::Acoes).size(), 5u);

    // The grid is not reloaded, so its first line still shows the action now gone. The user
    // confirms, is told, and the grid is read again: two heading rows and four cases.
    DadosAcoes::Acoes(pasta, Ficheiro::Acoes).Elimina(w->linhas()[0].acao.id); // another user
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Pretende apagar"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("eliminado"));
    w->Eliminar_Click();
    EXPECT_EQ(todas(Ficheiro::Acoes).size(), 4u);
    EXPECT_EQ(w->MSFG->Rows(), 2 + 4);

    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("Pretende apagar"));
    w->MSFG->setRow(2);
    w->Eliminar_Click();
    EXPECT_EQ(todas(Ficheiro::Acoes).size(), 3u);
}

TEST_F(RegistosAcoes, TheOriginFieldIsAddedOnceAndNeverToAFileOnlyRead)
{
    const auto semOrigem = [this] {
        QFile::remove(ficheiro(Ficheiro::Acoes));
        EsquemaQualidade::CriaFicheiro(Ficheiro::AcoesMelhoria, ficheiro(Ficheiro::Acoes)); // the same table without origem
    };
    semOrigem();
    {
        // The captured log lives only in this block. The first register adds the field and logs
        // it, the second finds it there and stays quiet, hence one line and not two.
        const RegistoCapturado log;
        { auto w = registo<frmAcoes>(); }
        { auto w = registo<frmAcoes>(); }
        EXPECT_EQ(log.linhas().filter(QStringLiteral("origem")).size(), 1) << "logged once, never asked";
    }
    EXPECT_TRUE(DadosAcoes::Acoes(pasta, Ficheiro::Acoes).temOrigem());

    semOrigem();
    // With write access gone the register must still open, and the field is simply not added; the
    // access is given back before the check.
    QFile::setPermissions(ficheiro(Ficheiro::Acoes), QFileDevice::ReadOwner);
    { auto w = registo<frmAcoes>(); }
    QFile::setPermissions(ficheiro(Ficheiro::Acoes), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(DadosAcoes::Acoes(pasta, Ficheiro::Acoes).temOrigem());
}

TEST_F(RegistosAcoes, AFileThatCannotBeOpenedLeavesAnEmptyGridAndNoWrites)
{
    // With no file at all the message names it, the grid keeps just its two heading rows,
    // inserting is off, and opening must not create the file as a side effect.
    QFile::remove(ficheiro(Ficheiro::Acoes));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("carvelo.acoes"));
    auto w = registo<frmAcoes>();
    EXPECT_FALSE(w->aberta());
    EXPECT_EQ(w->MSFG->Rows(), 2);
    EXPECT_FALSE(w->Inserir->isEnabled());
    EXPECT_FALSE(QFile::exists(ficheiro(Ficheiro::Acoes)));
}

TEST_F(RegistosAcoes, TheNonConformitiesAnswerToTheirRightsAndRecordTheirCount)
{
    casos(Ficheiro::AcoesMelhoria, QStringLiteral("AM"));
    {
        auto w = registo<frmAcoesMelhoria>();
        EXPECT_FALSE(w->Inserir->isEnabled());
        EXPECT_FALSE(w->Eliminar->isEnabled());
        w->MSFG->setRow(2);
        w->MSFG_DblClick(); // no right: nothing opens
        EXPECT_EQ(definicao(QStringLiteral("ultimonumeroacoesmelhoria")), QStringLiteral("5"));
        // Newest first, not grouped; the improvement columns keep their colour on every row.
        EXPECT_EQ(coluna(*w, 5), (QStringList{"Caso 4", "Caso 3", "Caso 2", "Caso 1", "Caso 0"}));
        // The key here starts at 0 for open and reaches 4 for closed. The digits after the comma
        // match the grid row, as in "4,0002" for row 2, while the open case has a bare 0.
        EXPECT_EQ(coluna(*w, 25), (QStringList{"4,0002", "3,0003", "2,0004", "1,0005", "0"}));
        // Row 2 is the closed case: column 12 keeps the improvement colour and takes only the
        // strike. Row 5 is "Caso 1", the corrected one.
        EXPECT_EQ(w->MSFG->model().style(2, 12)->backColor, RGB(240, 240, 140));
        EXPECT_EQ(w->MSFG->model().style(2, 12)->strikethrough, 1);
        EXPECT_EQ(w->MSFG->model().style(5, 5)->backColor, RGB(240, 240, 220));
    }
    concede(QStringLiteral("Acoes"));
    auto w = registo<frmAcoesMelhoria>();
    EXPECT_TRUE(w->Inserir->isEnabled());
    w->MSFG->setRow(3);
    w->MSFG->setCol(5);
    // The handler is queued ahead because the double click does not return until the modal window
    // is done. It answers 1 after accepting, and the one for the insert answers 0 after a cancel.
    scriptedHost().expectModal([](QWidget &d) {
        auto &nc = static_cast<frmAcoesMelhoria2 &>(d);
        EXPECT_EQ(nc.Text4->toPlainText(), QStringLiteral("Caso 3"));
        nc.Text4->setPlainText(QStringLiteral("Caso 3 revisto"));
        nc.Ok_Click();
        return 1;
    }, QStringLiteral("frmAcoesMelhoria2"));
    w->MSFG_DblClick();
    // After the edit the grid shows the new text and the selection is still on row 3, column 5, so
    // the user does not lose the place in the list.
    EXPECT_EQ(w->MSFG->TextMatrix(3, 5), QStringLiteral("Caso 3 revisto"));
    EXPECT_EQ(w->MSFG->Row(), 3);
    EXPECT_EQ(w->MSFG->Col(), 5);

    scriptedHost().expectModal([](QWidget &d) {
        static_cast<frmAcoesMelhoria2 &>(d).Cancelar_Click();
        return 0;
    }, QStringLiteral("frmAcoesMelhoria2"));
    w->Inserir_Click();
    EXPECT_EQ(todas(Ficheiro::AcoesMelhoria).size(), 5u);
    EXPECT_TRUE(enviadas.empty());
}

TEST_F(RegistosAcoes, NoHeadingIsCutAtTheOpeningSizeInAnyLanguage)
{
    casos(Ficheiro::Acoes, QStringLiteral("AC"));
    casos(Ficheiro::AcoesMelhoria, QStringLiteral("AM"));
    for (const int idioma : {1, 2, 4}) {
        // Set before the register is made, so its headings are built in that language. The loop
        // holds only EXPECT checks, which do not return early, so the reset to 1 after it is
        // reached.
        IdiomaActual = float(idioma);
        for (const bool melhoria : {false, true}) {
            SCOPED_TRACE(testing::Message() << "language " << idioma << (melhoria ? ", improvement" : ", corrective"));
            std::unique_ptr<RegistoAcoes> w;
            if (melhoria)
                w = registo<frmAcoesMelhoria>();
            else
                w = registo<frmAcoes>(QStringLiteral("AC"));
            // The window's size on a 1024 x 768 screen.
            w->resize(820, 560);
            QApplication::processEvents();
            // The names of the cut headings are joined and compared with an empty string, so a
            // failure prints which ones they are. Both heading rows are checked.
            EXPECT_EQ(CabecalhosCortados(*w->MSFG, 0).join(QStringLiteral(", ")).toStdString(), "");
            EXPECT_EQ(CabecalhosCortados(*w->MSFG, 1).join(QStringLiteral(", ")).toStdString(), "");
        }
    }
    IdiomaActual = 1;
}

} // namespace
