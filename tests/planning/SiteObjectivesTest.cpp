#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/Relogio.h"
#include "common/WindowRegistry.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/JanelasPlaneamento.h"
#include "planning/objectives/ImprimirPlanoObjetivos.h"
#include "planning/objectives/MesObjectivos.h"
#include "planning/objectives/windows/frmPlanoObjetivosObras2.h"
#include "platform/db/Recordset.h"
#include "platform/db/sqlite/EngineSetup.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "support/BloqueioExterno.h"
#include "support/Fixture.h"
#include "support/RecordingSurface.h"
#include "support/TestSupport.h"
#include "support/VersaoAnterior.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using objectivos::MesObjectivos;

// ---- What the window works out from the stored texts -------------------------------------------

TEST(SiteObjectivesFiguresTest, TheAverageCountsTheFiveResultsOnly)
{
    EXPECT_EQ(objectivos::MediaResultados({QStringLiteral("0%"), QStringLiteral("100%"), QString(), QStringLiteral("X")}),
              QStringLiteral("50%"));
    EXPECT_EQ(objectivos::MediaResultados({QStringLiteral("50%"), QStringLiteral("100%")}), QStringLiteral("75%"));
    EXPECT_EQ(objectivos::MediaResultados({QString(), QStringLiteral(" ")}), QString());
}

TEST(SiteObjectivesFiguresTest, PairsAndClassification)
{
    using C = std::array<QString, objectivos::NumeroContagens>;
    struct Caso
    {
        C contagens;
        QString media;
        QStringList percentagens;
        QString classificacao;
    };
    const Caso casos[] = {
        // Purchases 3 made, 1 missing; 3 and nothing; 0 and 0; nothing made.
        {{"3", "1"}, {}, {"75%", "", ""}, "75%"},
        {{"3", ""}, {}, {"100%", "", ""}, "100%"},
        {{"0", "0"}, {}, {"100%", "", ""}, "100%"},
        {{"", "4"}, {}, {"", "", ""}, "--"},
        // The objectives at 100 % and purchases 1 of 3: (1 + 1/3) / 2.
        {{"1", "2"}, "100%", {"33%", "", ""}, "67%"},
        // Everything complete comes to 100 %: the half weights count in the number of items too.
        {{"2", "0", "1", "0", "4", "0"}, "100%", {"100%", "100%", "100%"}, "100%"},
        // An approval count that is no number leaves its pair out.
        {{"2", "0", "x", "4"}, "50%", {"100%", "", ""}, "75%"},
        {{}, {}, {"", "", ""}, "--"},
    };
    for (const Caso &c : casos) {
        const objectivos::Resumo r = objectivos::CalculaResumo(c.contagens, c.media);
        EXPECT_EQ(QStringList(r.percentagens.begin(), r.percentagens.end()), c.percentagens) << c.contagens[0].toStdString() << "/" << c.contagens[1].toStdString();
        EXPECT_EQ(r.classificacao, c.classificacao) << c.contagens[0].toStdString() << "/" << c.contagens[1].toStdString();
    }
}

TEST(SiteObjectivesFiguresTest, HeadingsAndSiteStepping)
{
    EXPECT_EQ(objectivos::FormataTitulo(QStringLiteral("   Estrutura:")).texto, QStringLiteral("Estrutura:"));
    EXPECT_TRUE(objectivos::FormataTitulo(QStringLiteral("Estrutura:")).negrito);
    EXPECT_EQ(objectivos::FormataTitulo(QStringLiteral("   Betão")).texto, QStringLiteral("  Betão"));
    EXPECT_FALSE(objectivos::FormataTitulo(QStringLiteral("Betão")).negrito);

    const std::vector<objectivos::ObraPlaneada> obras = {{QStringLiteral("A1"), {}}, {QStringLiteral("B2"), {}}, {QStringLiteral("C3"), {}}};
    EXPECT_EQ(objectivos::ObraSeguinte(obras, QStringLiteral("c3"), 1), 0);
    EXPECT_EQ(objectivos::ObraSeguinte(obras, QStringLiteral("A1"), -1), 2);
    EXPECT_EQ(objectivos::ObraSeguinte(obras, QStringLiteral("B2"), 1), 2);
    // From a site not in the list: the first forward, the last back.
    EXPECT_EQ(objectivos::ObraSeguinte(obras, QStringLiteral("Z9"), 1), 0);
    EXPECT_EQ(objectivos::ObraSeguinte(obras, QStringLiteral("Z9"), -1), 2);
    EXPECT_EQ(objectivos::ObraSeguinte({}, QStringLiteral("A1"), 1), -1);
}

// ---- The window on a cost-control database of three planned sites -----------------------------

class SiteObjectivesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Linguagens2::CarregaTextos();
        m_controlo = PastaControlo;
        m_obraActual = ObraActual;
        // Wednesday 10 April 2024: March is over, May is the month after.
        Relogio::DefineAgora(QDateTime(QDate(2024, 4, 10), QTime(9, 0)));
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
        BaseControlo::CriaBaseControlo(caminho, [](db::Database &base) {
            for (const char *obra : {"A1", "B2", "C3"})
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento, donoobra) VALUES (?, 1, 1, ?)"),
                             {QString::fromLatin1(obra), QString(QStringLiteral("Dir ") + QString::fromLatin1(obra))});
        });
        ObraActual = QStringLiteral("A1");
        registerPlanningWindows();
        direito(QStringLiteral("0"));
    }

    void TearDown() override
    {
        janela.reset();
        Relogio::DefineAgora(std::nullopt);
        PastaControlo = m_controlo;
        ObraActual = m_obraActual;
        FuncoesPublicas::FechaConfiguracao();
    }

    void direito(const QString &valor)
    {
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDadosControlo-Carvelo"),
                              configuracao.path());
        FuncoesPublicas::FechaConfiguracao();
        if (!QFile::exists(configuracao.path(QStringLiteral("carvelo.configur")))) {
            db::Database c = db::Database::create(configuracao.path(QStringLiteral("carvelo.configur")));
            FuncoesPublicas::CriaTabelaConfUtilizadores(c);
        }
        FuncoesPublicas::GravarAutorizacao(QStringLiteral("VidAdud"), QStringLiteral("Autorizacoes"),
                                           QStringLiteral("Obras-verobrasconcluidas"), valor);
    }

    frmPlanoObjetivosObras2 &abre()
    {
        janela.reset(frmPlanoObjetivosObras2::Abre());
        EXPECT_TRUE(janela);
        janela->setProperty("dirobra", QStringLiteral("Dir A1"));
        EXPECT_EQ(janela->Label3->text(), QStringLiteral("Dir A1"));
        janela->resize(1200, 800);
        janela->show();
        return *janela;
    }

    qint64 conta(const QString &sql, const db::Params &p = {})
    {
        db::Database b = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        return b.scalar(sql, p).toLong();
    }
    QString texto(const QString &sql, const db::Params &p = {})
    {
        db::Database b = db::Database::open(caminho, db::Database::Mode::ReadOnly);
        return b.scalar(sql, p).toText();
    }

    // A month's lines stored as the window leaves them, for the other sites of a run.
    void linhas(const QString &obra, const QString &mes, const QStringList &tarefas)
    {
        db::Database b = db::Database::open(caminho);
        qint64 ordem = 1;
        for (const QString &t : tarefas)
            b.execute(fixtureDoor(), QStringLiteral("INSERT INTO ObjetivosObra (obra, data, tarefa, resultado, obs, ordem) VALUES (?, ?, ?, '', '', ?)"),
                      {obra, mes, t, ordem++});
        b.execute(fixtureDoor(), QStringLiteral("INSERT INTO ObjetivosObra2 (obra, data) VALUES (?, ?)"), {obra, mes});
    }

    void escreve(int linha, int coluna, const QString &novo)
    {
        frmPlanoObjetivosObras2 &j = *janela;
        j.MSFG->select(linha, coluna, linha, coluna);
        int f2 = 113;
        j.MSFG_KeyDown(f2, 0);
        j.TXT->setText(novo);
        EdicaoCancelada = false;
        j.TXT_LostFocus();
    }

    void mes(int passo)
    {
        QScrollBar &b = *janela->HScroll1;
        b.setValue(b.value() + passo);
    }

    TempDir pasta;
    TempDir configuracao;
    QString caminho;
    std::unique_ptr<frmPlanoObjetivosObras2> janela;
    QString m_controlo;
    QString m_obraActual;
};

TEST_F(SiteObjectivesTest, MissingTablesAreMadeInOrderAndAMonthNeverOpenedWritesNothing)
{
    {
        db::Database b = db::Database::open(caminho);
        b.dropTable(QStringLiteral("ObjetivosObra"));
        b.dropTable(QStringLiteral("ObjetivosObra2"));
    }
    frmPlanoObjetivosObras2 &j = abre();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Plano de Objetivos: A1"));
    EXPECT_EQ(j.diasemana, QDate(2024, 4, 1));
    EXPECT_EQ(j.MSFG->Rows(), 10);
    for (int r = 2; r <= 9; ++r) {
        EXPECT_EQ(j.MSFG->TextMatrix(r, frmPlanoObjetivosObras2::ColOrdem), QString::number(r));
        EXPECT_TRUE(j.MSFG->TextMatrix(r, 0).isEmpty());
    }
    EXPECT_EQ(j.MSFG->TextMatrix(0, 2), QStringLiteral("MAPA DE OBJETIVOS | A1"));
    EXPECT_TRUE(j.classificacao->text().isEmpty());
    // The current month: no summary, and the sites' stepping only with the right.
    EXPECT_FALSE(j.Painel->isVisible());
    EXPECT_FALSE(j.HScroll2->isVisible());
    EXPECT_FALSE(j.ImprimirTudo->isVisible());
    j.RTB[0]->setPlainText(QString());
    janela->close();
    janela.reset();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra2")), 0);
}

TEST_F(SiteObjectivesTest, TheFirstEditStoresTheMonthAndEachEditItsOwnField)
{
    frmPlanoObjetivosObras2 &j = abre();
    escreve(3, 2, QStringLiteral("Betonar lajes"));
    const db::Params abril{QStringLiteral("A1"), QStringLiteral("01-04-2024")};
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra WHERE obra = ? AND data = ?"), abril), 8);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra2 WHERE obra = ? AND data = ?"), abril), 1);
    const qint64 id = j.MSFG->TextMatrix(3, 0).toLongLong();
    ASSERT_NE(id, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT tarefa FROM ObjetivosObra WHERE ID = ?"), {id}), QStringLiteral("Betonar lajes"));
    EXPECT_EQ(conta(QStringLiteral("SELECT ordem FROM ObjetivosObra WHERE ID = ?"), {id}), 3);
    EXPECT_EQ(j.MSFG->TextMatrix(3, 2), QStringLiteral("  Betonar lajes"));
    EXPECT_EQ(j.MSFG->TextMatrix(3, frmPlanoObjetivosObras2::ColNegrito), QStringLiteral("False"));

    // The result list: "50%" for that row's line, the average shown and kept in the sheet.
    j.MSFG->select(3, 3, 3, 3);
    j.MSFG_EnterCell();
    EXPECT_TRUE(j.Combo1->isVisible());
    j.Combo1_Click(j.Combo1->findText(QStringLiteral("50%")));
    EXPECT_EQ(texto(QStringLiteral("SELECT resultado FROM ObjetivosObra WHERE ID = ?"), {id}), QStringLiteral("50%"));
    EXPECT_EQ(j.classificacao->text(), QStringLiteral("50%"));
    EXPECT_EQ(texto(QStringLiteral("SELECT resultado FROM ObjetivosObra2 WHERE obra = ? AND data = ?"), abril), QStringLiteral("50%"));

    // An emptied activity stores the empty text; Delete a single blank.
    escreve(3, 2, QString());
    EXPECT_EQ(texto(QStringLiteral("SELECT tarefa FROM ObjetivosObra WHERE ID = ?"), {id}), QString());
    j.MSFG->select(3, 3, 3, 3);
    int apagar = 46;
    j.MSFG_KeyDown(apagar, 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT resultado FROM ObjetivosObra WHERE ID = ?"), {id}), QStringLiteral(" "));
    EXPECT_TRUE(j.classificacao->text().isEmpty());

    // A heading shows bold, without its blanks; an edit of the grid's last rows adds a spare row
    // that holds no line until typed into.
    escreve(9, 2, QStringLiteral("  Acabamentos:"));
    EXPECT_EQ(j.MSFG->Rows(), 11);
    EXPECT_TRUE(j.MSFG->TextMatrix(10, 0).isEmpty());
    EXPECT_EQ(j.MSFG->TextMatrix(9, 2), QStringLiteral("Acabamentos:"));
    EXPECT_EQ(j.MSFG->TextMatrix(9, frmPlanoObjetivosObras2::ColNegrito), QStringLiteral("True"));
    escreve(10, 1, QStringLiteral("A.1"));
    const qint64 nova = j.MSFG->TextMatrix(10, 0).toLongLong();
    EXPECT_EQ(conta(QStringLiteral("SELECT ordem FROM ObjetivosObra WHERE ID = ?"), {nova}), 10);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra")), 9);
}

TEST_F(SiteObjectivesTest, ALineAnotherWorkstationChangedKeepsWhatItStored)
{
    frmPlanoObjetivosObras2 &j = abre();
    escreve(3, 2, QStringLiteral("Betonar lajes"));
    const qint64 id = j.MSFG->TextMatrix(3, 0).toLongLong();
    ASSERT_NE(id, 0);
    const auto outro = [&](const QString &sql) {
        db::Database b = db::Database::open(caminho);
        b.execute(fixtureDoor(), sql, {id});
    };
    // Another workstation notes the line: this user's activity goes in beside it.
    outro(QStringLiteral("UPDATE ObjetivosObra SET obs = 'com bomba' WHERE ID = ?"));
    escreve(3, 2, QStringLiteral("Betonar lajes do piso 1"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(texto(QStringLiteral("SELECT tarefa || '|' || obs FROM ObjetivosObra WHERE ID = ?"), {id}),
              QStringLiteral("Betonar lajes do piso 1|com bomba"));
    // It renames the activity too: this user's rename is refused, naming it, and the grid shows it.
    outro(QStringLiteral("UPDATE ObjetivosObra SET tarefa = 'Cofrar' WHERE ID = ?"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("\"Cofrar\""));
    escreve(3, 2, QStringLiteral("Armar"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(texto(QStringLiteral("SELECT tarefa FROM ObjetivosObra WHERE ID = ?"), {id}), QStringLiteral("Cofrar"));
    EXPECT_EQ(j.MSFG->TextMatrix(3, 2), QStringLiteral("  Cofrar"));
    // Deleted there, the line is said to be gone and not stored again.
    outro(QStringLiteral("DELETE FROM ObjetivosObra WHERE ID = ?"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(7401));
    escreve(3, 2, QStringLiteral("Armar"));
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra WHERE tarefa = 'Armar'")), 0);
}

TEST_F(SiteObjectivesTest, InsertDeleteAndMoveAddressTheLinesByID)
{
    linhas(QStringLiteral("A1"), QStringLiteral("01-04-2024"), {QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três")});
    frmPlanoObjetivosObras2 &j = abre();
    ASSERT_EQ(j.MSFG->TextMatrix(2, 2), QStringLiteral("  um"));
    const qint64 um = j.MSFG->TextMatrix(2, 0).toLongLong();

    // Inserting on row 2: the new line takes order 1, every other one more.
    j.MSFG->select(2, 1, 2, 1);
    j.Inserir_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT ordem FROM ObjetivosObra WHERE ID = ?"), {um}), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT MIN(ordem) FROM ObjetivosObra")), 1);
    EXPECT_EQ(j.MSFG->TextMatrix(3, 2), QStringLiteral("  um"));

    // Moving "três" (now order 4) up below "dois" (order 3): 3 and 4 exchanged.
    const qint64 tres = j.MSFG->TextMatrix(5, 0).toLongLong();
    const qint64 dois = j.MSFG->TextMatrix(4, 0).toLongLong();
    j.MSFG->select(5, 2, 5, 2);
    j.VScroll1->setValue(99);
    EXPECT_EQ(j.VScroll1->value(), 100);
    EXPECT_EQ(conta(QStringLiteral("SELECT ordem FROM ObjetivosObra WHERE ID = ?"), {tres}), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT ordem FROM ObjetivosObra WHERE ID = ?"), {dois}), 4);
    EXPECT_EQ(j.MSFG->Row(), 4);
    EXPECT_EQ(j.MSFG->TextMatrix(4, 2), QStringLiteral("  três"));

    // Deleting asks about a line with an activity: No keeps it, Yes removes it alone.
    j.MSFG->select(4, 2, 4, 2);
    scriptedHost().expectMessage(ui::MsgAnswer::No, QStringLiteral("Deseja Eliminar a linha 'três'"));
    j.Eliminar_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra WHERE ID = ?"), {tres}), 1);
    scriptedHost().expectMessage(ui::MsgAnswer::Yes, QStringLiteral("três"));
    j.Eliminar_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra WHERE ID = ?"), {tres}), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra")), 3);
    // The blank line inserted first goes without a question.
    j.MSFG->select(2, 1, 2, 1);
    j.Eliminar_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra")), 2);
}

TEST_F(SiteObjectivesTest, MonthsStepForwardOnceAndBackAcrossTheYearAndThePastShowsTheSummary)
{
    frmPlanoObjetivosObras2 &j = abre();
    mes(1);
    EXPECT_EQ(j.diasemana, QDate(2024, 5, 1));
    EXPECT_TRUE(j.Classificacao2->isVisible());
    mes(1);
    EXPECT_EQ(j.diasemana, QDate(2024, 5, 1));
    for (int i = 0; i < 5; ++i)
        mes(-1);
    EXPECT_EQ(j.diasemana, QDate(2023, 12, 1));
    EXPECT_TRUE(j.Painel->isVisible());
    EXPECT_GT(j.MSFG2->width(), 0);
    // The summary takes about 30 % of the width, the notes the rest.
    const double parte = double(j.MSFG2->width()) / j.Painel->width();
    EXPECT_NEAR(parte, 0.3, 0.05);
    // Nothing was typed: no month was stored.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra2")), 0);
}

TEST_F(SiteObjectivesTest, CountsAndNotesGoIntoTheirMonthsSheet)
{
    frmPlanoObjetivosObras2 &j = abre();
    mes(-1); // March, over
    int f2 = 113;
    j.MSFG2->select(3, 2, 3, 2);
    j.MSFG2_KeyDown(f2);
    j.TXT2->setText(QStringLiteral("3"));
    j.registarMSFG2();
    j.MSFG2->select(4, 2, 4, 2);
    j.MSFG2_KeyDown(f2);
    j.TXT2->setText(QStringLiteral("1"));
    j.registarMSFG2();
    const db::Params marco{QStringLiteral("A1"), QStringLiteral("01-03-2024")};
    EXPECT_EQ(texto(QStringLiteral("SELECT compras1 || '/' || compras2 FROM ObjetivosObra2 WHERE obra = ? AND data = ?"), marco),
              QStringLiteral("3/1"));
    EXPECT_EQ(j.MSFG2->TextMatrix(3, 3), QStringLiteral("75%"));
    EXPECT_EQ(j.MSFG2->TextMatrix(12, 3), QStringLiteral("75%"));
    // The percentage cells take no keys.
    j.MSFG2->select(3, 3, 3, 3);
    int apagar = 46;
    j.MSFG2_KeyDown(apagar);
    EXPECT_EQ(j.MSFG2->TextMatrix(3, 3), QStringLiteral("75%"));

    // Notes typed in March are stored in March when the month is left, and shown again there.
    j.RTB[0]->setPlainText(QStringLiteral("Caixilharia\nVidros"));
    mes(-1);
    EXPECT_EQ(texto(QStringLiteral("SELECT compras FROM ObjetivosObra2 WHERE obra = ? AND data = ?"), marco),
              QStringLiteral("Caixilharia\nVidros"));
    EXPECT_TRUE(j.RTB[0]->toPlainText().isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra2 WHERE data = ?"), {QStringLiteral("01-02-2024")}), 0);
    mes(1);
    EXPECT_EQ(j.RTB[0]->toPlainText(), QStringLiteral("Caixilharia\nVidros"));
}

TEST_F(SiteObjectivesTest, SitesStepWithTheRightOnlyAndWrapAround)
{
    direito(QStringLiteral("1"));
    ObraActual = QStringLiteral("C3");
    frmPlanoObjetivosObras2 &j = abre();
    EXPECT_TRUE(j.HScroll2->isVisible());
    j.HScroll2->setValue(101);
    EXPECT_EQ(ObraActual, QStringLiteral("A1"));
    EXPECT_EQ(j.dirobra, QStringLiteral("Dir A1"));
    EXPECT_EQ(j.Label2->text(), QStringLiteral("A1"));
    j.HScroll2->setValue(100);
    EXPECT_EQ(ObraActual, QStringLiteral("C3"));
    // The right is read again at every step.
    direito(QStringLiteral("0"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6678));
    j.HScroll2->setValue(101);
    EXPECT_EQ(ObraActual, QStringLiteral("C3"));
}

TEST_F(SiteObjectivesTest, TheMapOfAMonthThatIsOverPrintsItsClassificationAndResults)
{
    linhas(QStringLiteral("A1"), QStringLiteral("01-03-2024"),
           {QStringLiteral("Estrutura:"), QStringLiteral("Betonar a laje do piso 1 e descofrar as vigas do piso 0 antes da chegada da grua, com a armadura das paredes do núcleo de escadas revista pelo fiscal")});
    {
        db::Database b = db::Database::open(caminho);
        b.execute(fixtureDoor(), QStringLiteral("UPDATE ObjetivosObra SET resultado = '100%' WHERE ordem = 2"));
        b.execute(fixtureDoor(), QStringLiteral("UPDATE ObjetivosObra2 SET compras1 = '1', compras2 = '2', bam = ? WHERE obra = 'A1'"),
                  {QStringLiteral("Betão\n\nAço")});
    }
    db::Database b = db::Database::open(caminho);
    MesObjectivos m(b, QStringLiteral("A1"), QDate(2024, 3, 1));
    m.carrega();
    const ImprimirPlanoObjetivos::Folha folha = ImprimirPlanoObjetivos::DoMes(m, QStringLiteral("Dir A1"), true);
    EXPECT_EQ(folha.media, QStringLiteral("100%"));
    EXPECT_EQ(folha.classificacaoMes, QStringLiteral("67%"));
    RecordingSurface s;
    ImprimirPlanoObjetivos::Impressao impressao(s, nullptr);
    impressao.acrescenta(folha);
    impressao.termina(false);
    QStringList textos;
    for (const QString &t : s.texts())
        textos << t.trimmed();
    EXPECT_TRUE(textos.contains(QStringLiteral("MAPA DE OBJETIVOS - MARÇO/2024")));
    EXPECT_TRUE(s.texts().contains(QStringLiteral("      Classificação:67%")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Compras efetuadas: 1 | em falta: 2")));
    // Two lines of a note joined, the blank line between them dropped.
    EXPECT_TRUE(textos.contains(QStringLiteral("BAM's por apresentar: Betão;  Aço"))) << textos.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.calls(QStringLiteral("DoPrintPreview")).size(), 1);

    // The long activity wraps within its column, its second line 400 below the first.
    double yPrimeira = -1;
    double ySegunda = -1;
    double xActividade = -1;
    for (const RecordingSurface::Call &c : s.calls(QStringLiteral("TextOut"))) {
        const QString t = c.args.at(2).toString().trimmed();
        if (t.startsWith(QStringLiteral("Betonar"))) {
            yPrimeira = c.args.at(1).toDouble();
            xActividade = c.args.at(0).toDouble();
        } else if (yPrimeira >= 0 && ySegunda < 0 && c.args.at(0).toDouble() == xActividade) {
            ySegunda = c.args.at(1).toDouble();
        }
    }
    EXPECT_GT(yPrimeira, 0);
    EXPECT_DOUBLE_EQ(ySegunda - yPrimeira, 400);
}

TEST_F(SiteObjectivesTest, PrintingAllSitesReadsTheStoredMonthsAndChangesNothing)
{
    direito(QStringLiteral("1"));
    linhas(QStringLiteral("A1"), QStringLiteral("01-04-2024"), {QStringLiteral("Cofragem")});
    linhas(QStringLiteral("B2"), QStringLiteral("01-04-2024"), {QStringLiteral(" ")});
    linhas(QStringLiteral("C3"), QStringLiteral("01-04-2024"), {QStringLiteral("Pintura")});
    frmPlanoObjetivosObras2 &j = abre();
    auto *s = new RecordingSurface;
    j.Doc.reset(s);
    const qint64 antes = conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra")) + conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra2"));
    j.ImprimirTudo_Click();
    EXPECT_EQ(s->calls(QStringLiteral("DoPrintPreview")).size(), 1);
    EXPECT_EQ(s->calls(QStringLiteral("DocBegin")).size(), 1);
    EXPECT_EQ(s->pageCount(), 2);
    EXPECT_TRUE(s->texts().contains(QStringLiteral("C3")));
    EXPECT_FALSE(s->texts().contains(QStringLiteral("B2")));
    EXPECT_EQ(ObraActual, QStringLiteral("A1"));
    EXPECT_EQ(j.Label2->text(), QStringLiteral("A1"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra")) + conta(QStringLiteral("SELECT COUNT(*) FROM ObjetivosObra2")), antes);

    // The main window's print command points at the buttons.
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Para imprimir, use os botões"));
    j.Imprimir();
}

} // namespace

// ---- A firm's cost-control file as the last version left it --------------------------------
//
// Met by this version's workstations and by the last version's beside them: each reads and writes
// it only in the order its indexes were built in, and the monthly objectives of every work stay
// that work's own.

namespace {

const QDate kAbril(2024, 4, 1);

QByteArray objectivosHash(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Work codes in the forms the two comparisons order apart (a ligature, a superscript, full-width
// and other digits, a soft hyphen, the long s, a control character) among plain ones: an index
// built in one order and searched in the other misses many of them, the plain ones too.
QStringList objectivosObras()
{
    static const char16_t *const formas[] = {u"Norte %1",     u"\uFB01lipe %1",     u"m\u00B2 %1",  u"\uFF11\uFF12 obra %1", u"\u0663 portas %1",
                                             u"so\u00ADcio %1", u"e\uFB03cace %1", u"\u017Ferra %1", u"Betão %1",           u"a\u0001b %1"};
    QStringList obras;
    for (int i = 0; i < 120; ++i)
        obras << QString::fromUtf16(formas[i % std::size(formas)]).arg(i / int(std::size(formas)));
    return obras;
}

// Codes each beside the one today's comparison makes it: two works to the last version.
const char16_t *const kObjectivosPares[][2] = {
    {u"OB-m2", u"OB-m\u00B2"}, {u"12", u"\uFF11\uFF12"}, {u"500100200", u"\uFF15\uFF10\uFF10\uFF11\uFF10\uFF10\uFF12\uFF10\uFF10"}, {u"\uFB01lipe", u"filipe"}};

QString objectivosResultado(int i)
{
    return QStringLiteral("%1%").arg(i);
}

// The cost-control file of the folder as the last version's creators made it, each work with
// its April sheet (the result i% for the i-th); with pares, the works of each pair typed at the
// last version's workstations, each with a sheet of its own.
QString objectivosFicheiroAnterior(const QString &pasta, bool pares)
{
    const QString caminho = BaseControlo::CaminhoFicheiro(pasta);
    BaseControlo::CriaBaseControlo(caminho, [](db::Database &base) {
        int i = 0;
        for (const QString &obra : objectivosObras()) {
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, Estado, controleplaneamento) VALUES (?, 1, 1)"), {obra});
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO ObjetivosObra2 (obra, data, resultado) VALUES (?, ?, ?)"),
                         {obra, objectivos::TextoMes(kAbril), objectivosResultado(i++)});
        }
    });
    ComoAVersaoAnterior(caminho);
    if (pares) {
        MotorAnterior anterior(caminho);
        int i = int(objectivosObras().size());
        for (const auto &par : kObjectivosPares)
            for (const char16_t *obra : par)
                EXPECT_FALSE(anterior.corre(QStringLiteral("INSERT INTO ObjetivosObra2 (obra, data, resultado) VALUES (?, ?, ?)"),
                                            {QString::fromUtf16(obra), objectivos::TextoMes(kAbril), objectivosResultado(i++)})
                                 .recusada);
    }
    return caminho;
}

// What a workstation of this version finds in the folder's file, opened as a window opens it,
// said by a child process too: 0 when every look-up by a text finds what a scan finds, each
// work's April sheet is its own and the file is whole; 1 otherwise (said on the error output).
int objectivosCertos(const QString &pasta, std::optional<db::Database::Mode> modo = std::nullopt)
{
    try {
        const QString caminho = BaseControlo::CaminhoFicheiro(pasta);
        db::Database base = modo ? db::Database::open(caminho, *modo) : BaseControlo::Abre(pasta);
        QStringList erros = ProcurasDesencontradas(caminho, ContagemDe(base));
        int i = 0;
        for (const QString &obra : objectivosObras()) {
            MesObjectivos mes(base, obra, kAbril);
            mes.carrega();
            if (mes.folha().resultado != objectivosResultado(i++))
                erros << QStringLiteral("%1 shows the sheet of %2").arg(obra, mes.folha().resultado);
        }
        erros << base.integrityCheck();
        for (const QString &e : erros)
            std::fprintf(stderr, "%s\n", qPrintable(e));
        return erros.isEmpty() ? 0 : 1;
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 2;
    }
}

// A workstation that cannot build the older file again (a share its user may only read, a full
// disk, another user's save under way, a window that opens it only to read) reads it in the
// order its indexes were built in, and leaves it as it was for the first open that can.
TEST(ObjectivosVersaoAnteriorTest, AnOlderFileNotBuiltAgainIsSearchedInTheOrderItsIndexesWereBuiltIn)
{
    TempDir dir;
    const QString original = objectivosFicheiroAnterior(dir.path() + QLatin1Char('/'), false);
    const auto copia = [&](const QString &nome) {
        const QString pasta = dir.path(nome) + QLatin1Char('/');
        EXPECT_TRUE(QDir().mkpath(pasta));
        EXPECT_TRUE(QFile::copy(original, BaseControlo::CaminhoFicheiro(pasta)));
        return pasta;
    };
    {
        SCOPED_TRACE("a share the user may only read");
        const QString pasta = copia(QStringLiteral("partilha"));
        const QByteArray antes = objectivosHash(BaseControlo::CaminhoFicheiro(pasta));
        EXPECT_EQ(NumaPartilhaSoDeLeitura(pasta, [&] { return objectivosCertos(pasta); }), 0);
        EXPECT_EQ(objectivosHash(BaseControlo::CaminhoFicheiro(pasta)), antes);
    }
    {
        SCOPED_TRACE("a full disk");
        const QString pasta = copia(QStringLiteral("cheio"));
        const QByteArray antes = objectivosHash(BaseControlo::CaminhoFicheiro(pasta));
        EXPECT_EQ(NumDiscoCheio([&] { return objectivosCertos(pasta); }), 0);
        EXPECT_EQ(objectivosHash(BaseControlo::CaminhoFicheiro(pasta)), antes);
    }
    {
        SCOPED_TRACE("another user's save under way");
        const QString pasta = copia(QStringLiteral("ocupado"));
        const QByteArray antes = objectivosHash(BaseControlo::CaminhoFicheiro(pasta));
        {
            BloqueioExterno outro(BaseControlo::CaminhoFicheiro(pasta), "BEGIN IMMEDIATE");
            ASSERT_TRUE(outro.segura());
            const qint64 desde = db::busyClock();
            EXPECT_EQ(objectivosCertos(pasta), 0);
            EXPECT_LT(db::busyClock() - desde, db::busyTimeoutMs() / 2) << "the open did not wait for the other user";
        }
        EXPECT_EQ(objectivosHash(BaseControlo::CaminhoFicheiro(pasta)), antes);
    }
    {
        SCOPED_TRACE("a window that opens it only to read");
        const QString pasta = copia(QStringLiteral("leitura"));
        const QByteArray antes = objectivosHash(BaseControlo::CaminhoFicheiro(pasta));
        EXPECT_EQ(objectivosCertos(pasta, db::Database::Mode::ReadOnly), 0);
        EXPECT_EQ(objectivosHash(BaseControlo::CaminhoFicheiro(pasta)), antes);
        // The first open that may write it builds it in today's comparison, after which it reads
        // right as well.
        EXPECT_EQ(objectivosCertos(pasta), 0);
        EXPECT_NE(objectivosHash(BaseControlo::CaminhoFicheiro(pasta)), antes);
    }
}

// The last version beside this one on the firm's file: it reads the older file right, as this
// one does, and what it adds this one finds; once this version built the file in today's
// comparison, the last version's engine refuses every look-up and write that would compare its
// texts, in the middle of its own session too, and answers the rest right: it never misses a row
// nor adds one this version would miss.
TEST(ObjectivosVersaoAnteriorTest, TheLastVersionRefusesAFileBuiltInTodaysComparisonOrAnswersItRight)
{
    TempDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    const QString caminho = objectivosFicheiroAnterior(pasta, false);
    MotorAnterior anterior(caminho);
    EXPECT_EQ(ProcurasDesencontradas(caminho, ContagemDe(anterior)), QStringList());
    const QString maio = objectivos::TextoMes(kAbril.addMonths(1));
    ASSERT_FALSE(anterior.corre(QStringLiteral("INSERT INTO ObjetivosObra2 (obra, data, resultado) VALUES (?, ?, ?)"),
                                {QString::fromUtf16(u"\uFB01xo"), maio, QStringLiteral("Anterior")})
                     .recusada);
    {
        db::Database base = BaseControlo::Abre(pasta);
        EXPECT_EQ(ProcurasDesencontradas(caminho, ContagemDe(base)), QStringList());
        MesObjectivos fixo(base, QStringLiteral("FIXO"), kAbril.addMonths(1));
        fixo.carrega();
        EXPECT_EQ(fixo.folha().resultado, QStringLiteral("Anterior"));
        EXPECT_EQ(base.integrityCheck(), QStringList());
    }
    const auto recusa = [&](MotorAnterior &motor) {
        int recusadas = 0;
        EXPECT_EQ(ProcurasDesencontradas(caminho, ContagemDe(motor), &recusadas), QStringList());
        EXPECT_GT(recusadas, 0) << "the indexes of texts are refused to the last version";
        EXPECT_TRUE(motor.corre(QStringLiteral("INSERT INTO ObjetivosObra2 (obra, data, resultado) VALUES (?, ?, ?)"),
                                {QStringLiteral("Outra"), maio, QStringLiteral("1%")})
                        .recusada)
            << "the last version adds a sheet this version would miss";
        EXPECT_TRUE(motor.corre(QStringLiteral("UPDATE ObjetivosObra2 SET resultado = ? WHERE obra = ?"), {QStringLiteral("x"), QStringLiteral("Norte 1")}).recusada);
        const MotorAnterior::Resposta sem = motor.corre(QStringLiteral("SELECT count(*) FROM ObjetivosObra2 NOT INDEXED"));
        EXPECT_EQ(sem.valor, qint64(objectivosObras().size()) + 1) << sem.erro.toStdString();
    };
    {
        SCOPED_TRACE("the last version's session that was open meanwhile");
        recusa(anterior);
    }
    {
        SCOPED_TRACE("the last version opening it afresh");
        MotorAnterior outraVez(caminho);
        recusa(outraVez);
    }
    db::Database base = db::Database::open(caminho, db::Database::Mode::ReadOnly);
    EXPECT_EQ(ProcurasDesencontradas(caminho, ContagemDe(base)), QStringList());
    EXPECT_EQ(base.integrityCheck(), QStringList());
}

// Works that today's comparison would make one (m2 and m², digits of two widths, a ligature)
// keep each its own monthly objectives: the file keeps the last version's comparison, in which
// each sheet is found, written and saved on its own row; the file is whole after every open, no
// open builds it again nor waits to, and the last version goes on reading and writing it right.
TEST(ObjectivosVersaoAnteriorTest, WorksTodaysComparisonWouldMakeOneKeepEachItsOwnObjectives)
{
    TempDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    const QString caminho = objectivosFicheiroAnterior(pasta, true);
    QByteArray depois;
    for (int abertura = 0; abertura < 2; ++abertura) {
        SCOPED_TRACE(abertura);
        db::Database base = BaseControlo::Abre(pasta);
        EXPECT_EQ(base.integrityCheck(), QStringList());
        EXPECT_EQ(ProcurasDesencontradas(caminho, ContagemDe(base)), QStringList());
        int i = int(objectivosObras().size());
        for (const auto &par : kObjectivosPares)
            for (const char16_t *codigo : par) {
                MesObjectivos mes(base, QString::fromUtf16(codigo), kAbril);
                mes.carrega();
                EXPECT_EQ(mes.folha().resultado, objectivosResultado(i++)) << QString::fromUtf16(codigo).toStdString();
            }
        if (abertura == 0) {
            // A result saved on the sheet of OB-m² lands on that work's row, and OB-m2's keeps its own.
            MesObjectivos m2(base, QString::fromUtf16(kObjectivosPares[0][1]), kAbril);
            m2.carrega();
            ASSERT_TRUE(m2.gravaResultado(QStringLiteral("77%")).saved());
            EXPECT_EQ(base.scalar(QStringLiteral("SELECT resultado FROM ObjetivosObra2 WHERE obra = ? COLLATE BINARY"),
                                  {QString::fromUtf16(kObjectivosPares[0][1])})
                          .toText(),
                      QStringLiteral("77%"));
            EXPECT_EQ(base.scalar(QStringLiteral("SELECT resultado FROM ObjetivosObra2 WHERE obra = ? COLLATE BINARY"),
                                  {QString::fromUtf16(kObjectivosPares[0][0])})
                          .toText(),
                      objectivosResultado(int(objectivosObras().size())));
            ASSERT_TRUE(m2.gravaResultado(objectivosResultado(int(objectivosObras().size()) + 1)).saved());
            base.close();
            depois = objectivosHash(caminho);
        } else {
            EXPECT_EQ(objectivosHash(caminho), depois) << "an open after the first writes nothing";
        }
    }
    MotorAnterior anterior(caminho);
    int recusadas = 0;
    EXPECT_EQ(ProcurasDesencontradas(caminho, ContagemDe(anterior), &recusadas), QStringList());
    EXPECT_EQ(recusadas, 0);
    EXPECT_EQ(anterior.integridade(), QStringList{QStringLiteral("ok")});
    // Another user's save under way holds no open of this version.
    BloqueioExterno outro(caminho, "BEGIN IMMEDIATE");
    ASSERT_TRUE(outro.segura());
    const qint64 desde = db::busyClock();
    BaseControlo::Abre(pasta).close();
    EXPECT_LT(db::busyClock() - desde, db::busyTimeoutMs() / 2);
}

} // namespace
