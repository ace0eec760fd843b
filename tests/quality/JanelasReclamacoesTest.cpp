#include "FixtureTarefas.h"

#include "common/Cores.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/KeyCodes.h"
#include "quality/JanelasQualidade.h"
#include "quality/complaints/frmControleR1.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>

namespace {

using R1 = frmControleR1;

// The complaints file of the control folder, made by its creator; today is 10/05/2025.
class JanelasReclamacoes : public FixtureTarefas
{
protected:
    void SetUp() override
    {
        FixtureTarefas::SetUp();
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        QualitySchema::CriaFicheiro(Ficheiro::Reclamacoes, rclm());
        WindowRegistry::clear();
        registerQualityWindows();
    }

    void TearDown() override
    {
        WindowRegistry::clear();
        FixtureTarefas::TearDown();
    }

    QString rclm() const { return ficheiro(Ficheiro::Reclamacoes); }

    qint64 reclamacao(const QString &ref, const QString &obra, const QDate &data, const QString &conclusao = {},
                      const db::Value &comunicacao = {}, int nc = 0)
    {
        db::Database f = db::Database::open(rclm());
        return ::insere(f, QStringLiteral("Rclm"),
                        {{"obraref", ref}, {"obra", obra}, {"data", data}, {"dataconclusao", conclusao},
                         {"Datacomunicacao", comunicacao}, {"naoconformidade", nc}});
    }

    std::unique_ptr<R1> abre(const QDate &estadata = {})
    {
        auto w = std::make_unique<R1>();
        w->estadata = estadata;
        w->resize(1200, 700);
        w->show();
        QApplication::processEvents();
        return w;
    }

    QStringList coluna(const R1 &w, int c) const
    {
        QStringList t;
        for (int r = 1; r < w.MSFG->Rows(); ++r)
            t << w.MSFG->TextMatrix(r, c);
        return t;
    }

    static void escreve(R1 &w, int linha, const QString &texto, bool esc = false)
    {
        w.MSFG->select(linha, R1::ColRef, linha, R1::ColRef);
        int f2 = ui::vbKeyF2;
        w.MSFG_KeyDown(f2, 0);
        w.TXT->setText(texto);
        EdicaoCancelada = esc;
        // The box commits once it has lost the focus, as when the user clicks the grid.
        w.MSFG->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        if (w.TXT->isVisible())
            w.TXT_LostFocus();
        EdicaoCancelada = false;
    }

    qint64 conta(const QString &sql, const db::Params &p = {})
    {
        db::Database f = db::Database::open(rclm());
        return f.scalar(sql, p).toLong();
    }
};

TEST_F(JanelasReclamacoes, TheRegisterShowsEachSiteAtTheEndOfAPastMonth)
{
    const QDate fim(2025, 3, 31);
    // Site 10: told after the month's end, so open then though concluded today; a non-conformity.
    reclamacao("10", "Escola", QDate(2025, 3, 1), "10/03/2025", QDate(2025, 4, 2), 1);
    // Site 20: concluded within the month.
    reclamacao("20", "Hospital", QDate(2025, 2, 1), "11/02/2025", QDate(2025, 2, 12));
    // Site 30: dated after the month, not selected.
    reclamacao("30", "Ponte", QDate(2025, 4, 1));

    auto w = abre(fim);
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("Reclamações    |    ")));
    EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral("/2025")));
    EXPECT_EQ(coluna(*w, R1::ColObra), (QStringList{"Escola", "Hospital"}));
    EXPECT_EQ(coluna(*w, R1::ColAbertas), (QStringList{"1", "0"}));
    EXPECT_EQ(coluna(*w, R1::ColTotal), (QStringList{"1", "1"}));
    EXPECT_EQ(coluna(*w, R1::ColUltima), (QStringList{"01/03/2025", "01/02/2025"}));
    EXPECT_EQ(coluna(*w, R1::ColPonderado), (QStringList{"9", "10"}));
    EXPECT_EQ(coluna(*w, R1::ColActual), (QStringList{"", ""}));

    auto &m = w->MSFG->model();
    EXPECT_EQ(m.style(1, R1::ColObra)->foreColor, RGB(255, 0, 0));
    EXPECT_EQ(m.style(2, R1::ColObra)->backColor, RGB(160, 160, 160));
    EXPECT_EQ(m.style(2, R1::ColObra)->strikethrough, 1);
    EXPECT_EQ(w->MSFG->RowHeight(2), 0);
    w->Check1->setChecked(false);
    EXPECT_GT(w->MSFG->RowHeight(2), 0);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Tempo médio de resposta (reclamações em aberto): 0 dias."));
}

TEST_F(JanelasReclamacoes, TheLabelShowsTheAgeWeightedMeanOfTheUnresolved)
{
    const QDate hoje = Relogio::Hoje();
    for (int d : {10, 20, 30})
        reclamacao("10", "Escola", hoje.addDays(-d));
    auto w = abre();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Tempo médio de resposta (reclamações em aberto) : 23 dias."));
    EXPECT_EQ(coluna(*w, R1::ColActual), (QStringList{"20"}));
}

TEST_F(JanelasReclamacoes, AnOlderFileIsUpgradedWithItsMessagesAndAMissingOneOpensNoWindow)
{
    QFile::remove(rclm());
    db::TableDef t = QualitySchema::Tabelas(Ficheiro::Reclamacoes).front();
    std::erase_if(t.fields, [](const db::FieldDef &c) { return c.name == QLatin1String("suspensa"); });
    db::Database::createFile(rclm(), [&t](db::Database &f) { f.createTable(t); });
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("Foi criado novo campo suspensa"));
    {
        auto w = abre();
        EXPECT_TRUE(w->aberta());
    }
    { auto w = abre(); } // up to date: no message

    QFile::remove(rclm());
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("carvelo.rclm"));
    auto w = abre();
    QApplication::processEvents();
    EXPECT_FALSE(w->aberta());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(QFile::exists(rclm()));
}

TEST_F(JanelasReclamacoes, AReferenceChangeRewritesEveryComplaintOfTheSiteAndEscWritesNothing)
{
    reclamacao("10", "Casa d'Ana", QDate(2025, 5, 1));
    reclamacao("10", "Casa d'Ana", QDate(2025, 6, 1)); // after the month shown
    reclamacao("20", "Outra", QDate(2025, 5, 2));
    auto w = abre();

    escreve(*w, 1, QStringLiteral("99"), true);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm WHERE obraref = '99'")), 0);
    escreve(*w, 1, QStringLiteral("10")); // unchanged
    escreve(*w, 1, QStringLiteral("99"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm WHERE obraref = '99'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm WHERE obraref = '20'")), 1);
    EXPECT_EQ(coluna(*w, R1::ColRef), (QStringList{"20", "99"}));
}

TEST_F(JanelasReclamacoes, InsertingASiteAsksBothQuestionsAndAnEmptyAnswerInsertsNothing)
{
    auto w = abre();
    scriptedHost().expectInput(QString(), QStringLiteral("referência"));
    scriptedHost().expectInput(QStringLiteral("Escola"), QStringLiteral("nome"));
    w->Inserir_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm")), 0);

    scriptedHost().expectInput(QStringLiteral("40"), QStringLiteral("referência"));
    scriptedHost().expectInput(QStringLiteral("Escola"), QStringLiteral("nome"));
    w->Inserir_Click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Rclm WHERE obraref = '40' AND naoconformidade = 0 AND data = ?"),
                    {Relogio::Hoje()}),
              1);
    EXPECT_EQ(coluna(*w, R1::ColObra), (QStringList{"Escola"}));
    EXPECT_EQ(coluna(*w, R1::ColAbertas), (QStringList{"1"}));
    EXPECT_EQ(w->MSFG->Row(), 1);
    w->MSFG_DblClick(); // the site window is not part of the program yet: nothing opens
}

TEST_F(JanelasReclamacoes, TheMenuOpensTheRegisterByName)
{
    EXPECT_TRUE(WindowRegistry::isRegistered(QStringLiteral("frmControleR1")));
}

} // namespace
