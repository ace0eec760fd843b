/*
 * Checks how the site purchase window merges the plan's purchases with the folders under
 * 2.fornecimentos, and how edits travel back to the plan file, folder names, control database and
 * change log. The fixture sets the day to 16 December 2026 and builds the folders, the database
 * and a plan in a temporary place. Tests load the window or call handlers of the editor and the
 * folder dialog, with answers queued beforehand, then look at the disk again. Window and editor
 * share the edited purchase through global Compra variables, and the editor finds its window by
 * registered name.
 */
#include "FixturePlanoSemanal.h"

#include "common/Cores.h"
#include "common/Globais.h"
#include "common/MesTexto.h"
#include "common/Relogio.h"
#include "storage/BasesDeDados.h"
#include "costcontrol/data/BaseControlo.h"
#include "planning/siteplans/data/PastasCompras.h"
#include "planning/siteplans/data/LinhasPlanoCompras.h"
#include "planning/siteplans/frmControleComprasEditar.h"
#include "planning/siteplans/frmControleComprasEditar2.h"
#include "purchasing/maps/MarcadorMapa.h"
#include "planning/siteplans/frmPlanoCompras.h"
#include "platform/codepage/Windows1252.h"
#include "platform/office/PlanSession.h"
#include "platform/ui/FlexGridModel.h"
#include "support/Fixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>

namespace planos_compras {

using office::PlanField;
using office::ResourceField;
using planocompras::TipoLinha;
using ui::MsgAnswer;

// Two top tasks, "Estrutura" with the sub-task "Pilares" and "Acabamentos"; three purchases:
// Cofragens on Estrutura, Betão on Pilares and on Acabamentos, Areia on Acabamentos; a labour
// resource beside them.
const char *const PlanoCompras = R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel></Task>
<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel><Summary>1</Summary></Task>
<Task><UID>2</UID><ID>2</ID><Name>Pilares</Name><OutlineLevel>2</OutlineLevel></Task>
<Task><UID>3</UID><ID>3</ID><Name>Acabamentos</Name><OutlineLevel>1</OutlineLevel></Task>
</Tasks><Resources>
<Resource><UID>1</UID><ID>1</ID><Name>Cofragens</Name></Resource>
<Resource><UID>2</UID><ID>2</ID><Name>Betão</Name></Resource>
<Resource><UID>3</UID><ID>3</ID><Name>Areia</Name></Resource>
<Resource><UID>4</UID><ID>4</ID><Name>Pedreiro</Name></Resource>
</Resources><Assignments>
<Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment>
<Assignment><UID>2</UID><TaskUID>2</TaskUID><ResourceUID>2</ResourceUID><Units>1</Units></Assignment>
<Assignment><UID>3</UID><TaskUID>2</TaskUID><ResourceUID>4</ResourceUID><Units>1</Units></Assignment>
<Assignment><UID>4</UID><TaskUID>3</TaskUID><ResourceUID>2</ResourceUID><Units>1</Units></Assignment>
<Assignment><UID>5</UID><TaskUID>3</TaskUID><ResourceUID>3</ResourceUID><Units>1</Units></Assignment>
</Assignments></Project>
)";

// The UIDs under which PlanoCompras declares these resources; constants and XML have to change
// together.
constexpr qint64 Cofragens = 1, Betao = 2, Areia = 3;

class SitePurchasePlanTest : public FixturePlanoSemanal
{
protected:
    static QDate dia(int d, int m = 12) { return QDate(2026, m, d); }

    void SetUp() override
    {
        FixturePlanoSemanal::SetUp();
        // Lateness in these tests is measured against this day: a deadline on the 15th is late,
        // one on the 16th is not. A test that needs a later day calls hoje again.
        hoje(dia(16));
        office::PlanSession::instance().clear();
        // Taken before the globals are overwritten below; TearDown puts them back through
        // std::tie, which needs the same order of the three.
        m_antes = {PastaControlo, PastaObras, ObraActual};
        PastaObras = pasta.path(QStringLiteral("Obras"));
        ObraActual = QStringLiteral("OB1");
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"), PastaObras);
        pastaObra = PastaObras + QStringLiteral("/2026/Casa OB1");
        fornecimentos = pastaObra + QStringLiteral("/2.fornecimentos");
        // mkpath creates missing parents too, among them the 2026 folder into which escrevePlano
        // writes the plan at the end of SetUp.
        QDir().mkpath(fornecimentos);
        // Opening for writing is enough to create an empty file; the temporary QFile closes it at
        // the end of the statement.
        QFile(pastaObra + QStringLiteral("/OB1.custos")).open(QIODevice::WriteOnly);
        // The first two names match purchases of the plan, the third differs from Betão by a
        // leading blank, and novofornecimento is expected to stay out of the purchase list.
        for (const char *p : {"A-12-Betão", "NA-7-Areia", "12 - Betão", "novofornecimento"})
            QDir().mkpath(fornecimentos + QLatin1Char('/') + QString::fromUtf8(p));
        // The trailing slash belongs to the value: the log's path, for one, is formed by appending
        // log.txt directly.
        PastaControlo = pasta.path(QStringLiteral("controlo")) + QLatin1Char('/');
        QDir().mkpath(PastaControlo);
        BaseControlo::CriaBaseControlo(BaseControlo::CaminhoFicheiro(PastaControlo), [](db::Database &base) {
            base.execute(fixtureDoor(), QStringLiteral("INSERT INTO Obras (obra, NomeObra) VALUES (?, ?)"),
                         {QStringLiteral("OB1"), QStringLiteral("Casa")});
        });
        caminho = PastaObras + QStringLiteral("/2026/plano.xml");
        escrevePlano();
    }
    void TearDown() override
    {
        // Windows opened by name have no owner in the tests, so they are deleted here, while the
        // session and the globals they work with are still in place. Those from janela() have
        // already gone with their unique_ptr.
        for (const char *forma : {"frmPlanoCompras", "frmControleComprasEditar"})
            for (ChildWindow *j : WindowRegistry::loaded(QString::fromLatin1(forma)))
                delete j;
        office::PlanSession::instance().clear();
        settings::DeleteSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaObras"));
        std::tie(PastaControlo, PastaObras, ObraActual) = m_antes;
        FixturePlanoSemanal::TearDown();
    }

    // The plan, its purchases' items written through the plan layer.
    void escrevePlano()
    {
        {
            // The inner block ends the QFile, which flushes and closes it, before the plan class
            // opens the same path.
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(PlanoCompras);
        }
        office::ProjectPlan p;
        ASSERT_EQ(p.open(caminho), office::PlanOpen::Opened);
        // The XML carries no kind marks, so they are set here: c makes a resource a purchase, and
        // m marks the labour that the list must leave out.
        for (qint64 r : {Cofragens, Betao, Areia})
            p.setResourceText(r, ResourceField::KindMark, QStringLiteral("c"));
        p.setResourceText(4, ResourceField::KindMark, QStringLiteral("m"));
        // Betão: consultation and award both late, PAM approved, lead times of 5 and 1 weeks.
        p.setResourceDate(Betao, ResourceField::ConsultationDeadline, dia(10));
        p.setResourceDate(Betao, ResourceField::AwardDeadline, dia(15));
        p.setResourceNumber(Betao, ResourceField::Pam, 2);
        // A week is 7 days of 480 minutes, 3360 in all, so 16800 stands for 5 weeks and 3360 for
        // 1.
        p.setResourceMinutes(Betao, ResourceField::ConsultationLead, 16800);
        p.setResourceMinutes(Betao, ResourceField::AwardLead, 3360);
        p.setResourceText(Betao, ResourceField::Observation, QStringLiteral("urgente"));
        // Areia: consultation due today, awarded; a PAM state outside 0 to 3.
        p.setResourceDate(Areia, ResourceField::ConsultationDeadline, dia(16));
        p.setResourceDate(Areia, ResourceField::AwardDeadline, dia(1));
        p.setResourceFlag(Areia, ResourceField::Awarded, true);
        p.setResourceNumber(Areia, ResourceField::Pam, 7);
        // The preparation of Pilares stays open while that of Acabamentos is flagged done, so the
        // late preparations may name the first and not the second.
        p.taskByUid(2).setText(PlanField::Preparation, QStringLiteral("Projeto de estruturas"));
        p.taskByUid(3).setText(PlanField::Preparation, QStringLiteral("Amostras"));
        p.taskByUid(3).setFlag(PlanField::PreparationDone, true);
        ASSERT_TRUE(p.save());
    }
    QByteArray conteudoPlano() const
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::unique_ptr<office::ProjectPlan> relido() const
    {
        auto p = std::make_unique<office::ProjectPlan>();
        EXPECT_EQ(p->open(caminho), office::PlanOpen::Opened);
        return p;
    }
    std::unique_ptr<frmPlanoCompras> janela()
    {
        // The caller owns the window. It gets its plan path before the purchase tab is chosen;
        // tests that need rows then call CarregaPlanoCompras themselves.
        std::unique_ptr<frmPlanoCompras> j(frmPlanoCompras::Abre());
        j->link = caminho;
        j->TabStrip1->setCurrentIndex(1);
        return j;
    }
    // The plan window opened by name on its purchase tab with Betão selected, and the editor
    // beside it that the selection filled, as that editor finds the window; TearDown closes both.
    std::pair<frmPlanoCompras *, frmControleComprasEditar *> comEditorEmBetao()
    {
        // A failed creation returns a pair of null pointers, and the editor is null if it did not
        // open, so callers assert both. The link must be set before TabStrip1_Click fills the
        // grid, and Betão selected before EditarCompra opens the editor on the selection.
        auto *j = qobject_cast<frmPlanoCompras *>(WindowRegistry::create(QStringLiteral("frmPlanoCompras")));
        if (!j)
            return {};
        j->link = caminho;
        j->TabStrip1->setCurrentIndex(1);
        j->TabStrip1_Click();
        const int betao = linhaDe(*j, QStringLiteral("Betão"));
        EXPECT_GT(betao, 0);
        j->MSFG2->select(betao, 1, betao, 1);
        j->EditarCompra();
        return {j, qobject_cast<frmControleComprasEditar *>(WindowRegistry::find(QStringLiteral("frmControleComprasEditar")))};
    }
    static int linhaDe(const frmPlanoCompras &j, const QString &nome)
    {
        for (int r = 1; r < j.MSFG2->Rows(); ++r)
            if (j.MSFG2->TextMatrix(r, 1) == nome)
                return r;
        return -1;
    }
    static int fundo(const frmPlanoCompras &j, int r, int c)
    {
        // A cell without a style of its own gives -1, which the tests read as the grid's normal
        // background.
        const ui::FlexCellStyle *s = j.MSFG2->cellStyle(r, c);
        return s ? s->backColor : -1;
    }

    TempDir pasta;
    QString caminho, pastaObra, fornecimentos;
    std::tuple<QString, QString, QString> m_antes;
};

// A subtask's purchases are listed under its top task but keep the subtask's name: Betão sits
// below Estrutura with the task Pilares, and its second assignment, to Acabamentos, adds no row.
// Folders claimed by no purchase follow a heading at the end.
TEST_F(SitePurchasePlanTest, LoadListsTasksPurchasesAndUnclaimedFoldersWithColoursAndLateFigures)
{
    auto j = janela();
    ASSERT_TRUE(j->CarregaPlanoCompras());
    const auto &linhas = j->Modelo().linhas;
    struct Esperada
    {
        TipoLinha tipo;
        const char *nome;
        const char *ref;
        const char *pasta; // relative to 2.fornecimentos
        const char *tarefa;
    };
    const Esperada esperadas[] = {
        {TipoLinha::Tarefa, "Estrutura", "", "", ""},
        {TipoLinha::Compra, "Cofragens", "", "", "Estrutura"},
        {TipoLinha::Compra, "Betão", "12", "A-12-Betão", "Pilares"}, // listed once, under its first task
        {TipoLinha::Tarefa, "Acabamentos", "", "", ""},
        {TipoLinha::Compra, "Areia", "7", "NA-7-Areia", "Acabamentos"},
        {TipoLinha::Cabecalho, "Outros Fornecimentos na pasta:", "", "", ""},
        {TipoLinha::Pasta, " Betão", "12", "12 - Betão", ""}, // the blank keeps it from any purchase
    };
    // Both sizes are asserted before the loop indexes by i. The grid has a heading row that the
    // model lacks, so model line i is grid row i + 1.
    ASSERT_EQ(linhas.size(), std::size(esperadas));
    ASSERT_EQ(j->MSFG2->Rows(), int(std::size(esperadas)) + 1);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const Esperada &e = esperadas[i];
        SCOPED_TRACE(e.nome);
        EXPECT_EQ(linhas[i].tipo, e.tipo);
        EXPECT_EQ(j->MSFG2->TextMatrix(int(i) + 1, 1), QString::fromUtf8(e.nome));
        EXPECT_EQ(j->MSFG2->TextMatrix(int(i) + 1, 0), QString::fromUtf8(e.ref));
        EXPECT_EQ(linhas[i].caminhoPasta, *e.pasta ? fornecimentos + QLatin1Char('/') + QString::fromUtf8(e.pasta) : QString());
        EXPECT_EQ(linhas[i].tarefaNome, QString::fromUtf8(e.tarefa));
    }
    EXPECT_EQ(j->Modelo().pastas.MaiorRefPasta, 12);

    // These are grid rows, not model indexes: Betão is element 2 of esperadas and therefore row 3.
    const int betao = 3, areia = 5, cofragens = 2;
    EXPECT_EQ(j->MSFG2->TextMatrix(betao, 8), QStringLiteral("10/") + FuncoesPublicas::TextoMes(dia(10)));
    EXPECT_EQ(j->MSFG2->TextMatrix(betao, 12), QStringLiteral("5"));
    EXPECT_EQ(j->MSFG2->TextMatrix(betao, 13), QStringLiteral("1"));
    EXPECT_EQ(j->MSFG2->TextMatrix(cofragens, 9), QStringLiteral("ND"));
    EXPECT_EQ(j->MSFG2->TextMatrix(areia, 14), QStringLiteral("7"));
    // With today on the 16th, Betão's deadlines of the 10th and the 15th are both past. Areia's
    // award was due on the 1st, yet its cell is green because the award has been made: done takes
    // precedence over late.
    EXPECT_EQ(fundo(*j, betao, 8), RGB(255, 80, 20));
    EXPECT_EQ(fundo(*j, betao, 9), RGB(255, 80, 20));
    EXPECT_EQ(fundo(*j, betao, 7), RGB(0, 255, 0)) << "PAM approved";
    EXPECT_EQ(fundo(*j, areia, 8), -1) << "due today is not late";
    EXPECT_EQ(fundo(*j, areia, 9), RGB(0, 255, 0));
    EXPECT_EQ(fundo(*j, areia, 7), -1) << "an unknown PAM state keeps the grid's colour";
    EXPECT_EQ(fundo(*j, cofragens, 8), -1) << "an unset date is not late";
    EXPECT_EQ(fundo(*j, 1, 1), RGB(170, 210, 210));

    planocompras::IndicadoresAtraso ind = j->Modelo().Indicadores(Relogio::Hoje());
    // Betão alone counts in both figures: Areia's consultation is due today and its award is made,
    // and Cofragens has no dates.
    EXPECT_EQ(ind.consultasAtrasadas, 1);
    EXPECT_EQ(ind.comprasAtrasadas, 1);
    EXPECT_EQ(ind.listaComprasAtrasadas, QStringLiteral("Betão (urgente); "));
    EXPECT_EQ(ind.preparacoesAtrasadas, QStringLiteral("Projeto de estruturas; "));

    // Loading again reads the same and writes nothing.
    const QByteArray antes = conteudoPlano();
    ASSERT_TRUE(j->CarregaPlanoCompras());
    EXPECT_EQ(conteudoPlano(), antes);
    // Equal counts after a second load show that the figures are built afresh and not added to
    // those of the first.
    ind = j->Modelo().Indicadores(Relogio::Hoje());
    EXPECT_EQ(ind.consultasAtrasadas, 1);
    EXPECT_EQ(ind.comprasAtrasadas, 1);
    EXPECT_EQ(ind.listaComprasAtrasadas, QStringLiteral("Betão (urgente); "));
}

TEST_F(SitePurchasePlanTest, AnUnreadablePlanIsSaidAndLeavesTheFoldersAndNoFigures)
{
    auto j = janela();
    j->link = PastaObras + QStringLiteral("/2026/plano.mpp");
    QFile(j->link).open(QIODevice::WriteOnly);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("plano.mpp"));
    EXPECT_FALSE(j->CarregaPlanoCompras());
    const planocompras::IndicadoresAtraso ind = j->Modelo().Indicadores(Relogio::Hoje());
    // -1 says that the figures are unknown; 0 would claim that nothing is late.
    EXPECT_EQ(ind.consultasAtrasadas, -1);
    EXPECT_EQ(ind.comprasAtrasadas, -1);
    // Without a plan no purchase can claim a folder, so A-12-Betão and NA-7-Areia join 12 - Betão
    // below the heading, which makes 1 + 3 = 4 lines.
    ASSERT_EQ(j->Modelo().linhas.size(), 4u) << "heading and the three unclaimed folders";
    EXPECT_EQ(j->Modelo().linhas[1].nome, QStringLiteral(" Betão"));
}

TEST_F(SitePurchasePlanTest, FolderNamesGiveReferenceAndName)
{
    struct Caso
    {
        const char *pasta, *ref, *nome;
    };
    // A leading "A-", "NA-" or "na - " is dropped. Where there is a dot, it divides reference from
    // name even after an earlier hyphen: "3-Tubo 1.5" gives "3-Tubo 1" and "5". Otherwise the
    // hyphen divides, and a blank behind it stays in the name, so "12 - Betão" gives " Betão".
    // With neither, the whole is the name and the reference is empty.
    for (const Caso c : {Caso{"A-12-Betão", "12", "Betão"}, Caso{"NA-7-Areia", "7", "Areia"}, Caso{"12 - Betão", "12", " Betão"},
                         Caso{"3-Tubo 1.5", "3-Tubo 1", "5"}, Caso{"Cofragens", "", "Cofragens"}, Caso{"na - 4.Aço", "4", "Aço"}}) {
        const planocompras::PastaCompra p = planocompras::LePastaCompra(QStringLiteral("/x/") + QString::fromUtf8(c.pasta));
        EXPECT_EQ(p.RefPasta, QString::fromUtf8(c.ref)) << c.pasta;
        EXPECT_EQ(p.NomePasta, QString::fromUtf8(c.nome)) << c.pasta;
    }
    // Just a direct child of 2.fornecimentos passes. A deeper folder, a path that climbs out
    // through "..", and a sibling whose name merely begins the same are turned down.
    EXPECT_TRUE(planocompras::FilhoDeFornecimentos(pastaObra, fornecimentos + QStringLiteral("/A-12-Betão")));
    EXPECT_FALSE(planocompras::FilhoDeFornecimentos(pastaObra, fornecimentos + QStringLiteral("/A-12-Betão/processo")));
    EXPECT_FALSE(planocompras::FilhoDeFornecimentos(pastaObra, fornecimentos + QStringLiteral("/../x")));
    EXPECT_FALSE(planocompras::FilhoDeFornecimentos(pastaObra, pastaObra + QStringLiteral("/2.fornecimentos2/x")));
}

TEST_F(SitePurchasePlanTest, AChangeIsLoggedOnOneLineAppendedToTheControlFoldersLog)
{
    // An entry must stay on one line, so breaks in the text turn into blanks; CR LF counts as a
    // single break, which gives "a b c" without a double blank. The time is padded: 9:05 becomes
    // 09:05.
    const QString linha = planocompras::LinhaRegisto(QDateTime(dia(16), QTime(9, 5)), QStringLiteral("OB1"),
                                                     QStringLiteral("Betão"), QStringLiteral("obs: a\r\nb\nc"),
                                                     QStringLiteral("maria.silva"));
    EXPECT_EQ(linha, QStringLiteral("(16/12/2026 09:05) OB1/Betão/obs: a b c (maria.silva)"));
    ASSERT_TRUE(planocompras::RegistaAlteracao(PastaControlo, linha));
    // The second call shows that the file is appended to and not replaced: the line is found twice
    // below, each time closed by CR LF.
    ASSERT_TRUE(planocompras::RegistaAlteracao(PastaControlo, linha));
    QFile f(PastaControlo + QStringLiteral("log.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The shared log is in the Windows code page, as the other programs that read it expect.
    EXPECT_EQ(codepage::fromWindows1252(f.readAll()), linha + QStringLiteral("\r\n") + linha + QStringLiteral("\r\n"));
}

TEST_F(SitePurchasePlanTest, ASaveWritesOnlyWhatChangedAndStampsTheDoneDayOnce)
{
    auto j = janela();
    ASSERT_TRUE(j->CarregaPlanoCompras());
    const int betao = linhaDe(*j, QStringLiteral("Betão"));
    ASSERT_GT(betao, 0);
    // The editor's record as it loads the purchase: nothing changed yet.
    const auto carregaEditor = [] {
        // These values have to equal what escrevePlano stored, with 16800 and 3360 minutes given
        // as 5 weeks and 1 week. One value off would count as a change and break the byte
        // comparison below.
        CompraNomeRecurso = QStringLiteral("Betão");
        CompraConsultado = false;
        CompraAdjudicado = false;
        CompraEstadoPAM = 2;
        CompraPrazoConsulta = 5;
        CompraPrazoAdjudicacao = 1;
        CompraObservacao = QStringLiteral("urgente");
    };
    carregaEditor();
    const QByteArray antes = conteudoPlano();
    j->GravaAlteracoesCompras(betao);
    EXPECT_EQ(conteudoPlano(), antes) << "nothing differed";
    // Row 0 is the heading and holds no purchase, so saving it must leave the file alone.
    j->GravaAlteracoesCompras(0);
    EXPECT_EQ(conteudoPlano(), antes);

    // Only the observation: every other item of the purchase stays as it was.
    CompraObservacao = QStringLiteral("pedir 3 propostas");
    j->GravaAlteracoesCompras(betao);
    {
        auto p = relido();
        EXPECT_EQ(p->resourceText(Betao, ResourceField::Observation), QStringLiteral("pedir 3 propostas"));
        EXPECT_EQ(p->resourceMinutes(Betao, ResourceField::ConsultationLead), 16800);
        // The date tests false while it is unset; storing a note must not stamp a consultation
        // day.
        EXPECT_FALSE(p->resourceDate(Betao, ResourceField::ConsultationDoneOn));
        EXPECT_EQ(p->resourceNameOf(Betao), QStringLiteral("Betão"));
    }
    EXPECT_EQ(j->MSFG2->TextMatrix(betao, 15), QStringLiteral("pedir 3 propostas"));
    EXPECT_EQ(j->Modelo().Indicadores(Relogio::Hoje()).listaComprasAtrasadas, QStringLiteral("Betão (pedir 3 propostas); "))
        << "recounted, not added";
    EXPECT_EQ(j->Modelo().Indicadores(Relogio::Hoje()).comprasAtrasadas, 1);

    // Consulted today; saved again on later days, the first day stays.
    CompraConsultado = true;
    j->GravaAlteracoesCompras(betao);
    // Two days later just the award lead changes, from 1 week to 2, that is 6720 minutes.
    // CompraConsultado is still true, but the plan already holds it, so the day stamped on the
    // 16th stays.
    hoje(dia(18));
    CompraPrazoAdjudicacao = 2;
    j->GravaAlteracoesCompras(betao);
    auto p = relido();
    EXPECT_TRUE(p->resourceFlag(Betao, ResourceField::Consulted));
    EXPECT_EQ(p->resourceDate(Betao, ResourceField::ConsultationDoneOn), dia(16));
    EXPECT_EQ(p->resourceMinutes(Betao, ResourceField::AwardLead), 6720);
    EXPECT_EQ(j->Modelo().Indicadores(Relogio::Hoje()).consultasAtrasadas, 1) << "Areia, due on the 16th, is late by the 18th";
    // Betão's deadline of the 10th is still past, but the consultation is done, so the cell goes
    // from the late colour to green and the purchase leaves the count.
    EXPECT_EQ(fundo(*j, betao, 8), RGB(0, 255, 0));

    // A purchase gone from the plan meanwhile (another user saved it): said, nothing written.
    QString xml = QString::fromUtf8(conteudoPlano());
    // The task Pilares also has UID 2 and ID 2, so the replacement is confined to the text from
    // Resources on. The pattern allows whitespace between the elements and puts it back as \1,
    // whichever layout the save produced.
    const qsizetype recursos = xml.indexOf(QStringLiteral("<Resources>"));
    ASSERT_GT(recursos, 0);
    xml = xml.left(recursos)
          + xml.mid(recursos).replace(QRegularExpression(QStringLiteral("<UID>2</UID>(\\s*)<ID>2</ID>")),
                                      QStringLiteral("<UID>9</UID>\\1<ID>2</ID>"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml.toUtf8());
    }
    const QByteArray depois = conteudoPlano();
    // The name Betão is still in the file, now under UID 9; the purchase counts as gone because it
    // is looked up by UID. The note is changed as well, since an unchanged record would write
    // nothing in either case.
    CompraObservacao = QStringLiteral("outra");
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7401));
    j->GravaAlteracoesCompras(betao);
    EXPECT_EQ(conteudoPlano(), depois);
}

TEST_F(SitePurchasePlanTest, TheLinkIsStoredRelativeOnlyForAReadablePlanInsideTheWorksFolder)
{
    const auto ligacao = [] {
        db::Database base = BaseControlo::Abre(PastaControlo);
        return base.scalar(QStringLiteral("SELECT linkproject FROM Obras WHERE obra = 'OB1'")).toText();
    };
    // A readable copy of the plan, so its location is the one ground for refusing it. "Obras2"
    // begins with "Obras", which a plain prefix comparison would let through.
    const QString irmao = pasta.path(QStringLiteral("Obras2/plano.xml"));
    QDir().mkpath(pasta.path(QStringLiteral("Obras2")));
    QFile::copy(caminho, irmao);

    // Cancelled: nothing stored, the window stays.
    auto j = janela();
    j->show();
    scriptedHost().expectOpenFile(std::nullopt);
    j->AssociarProject();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(ligacao(), QString());

    // A sibling folder whose path begins like the works folder's: refused before it is read.
    scriptedHost().expectOpenFile(irmao);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("pasta de obras"));
    j->AssociarProject();
    EXPECT_EQ(ligacao(), QString());

    // A binary plan inside: its reason, nothing stored.
    const QString binario = PastaObras + QStringLiteral("/2026/plano.mpp");
    // This path lies inside the works folder, so the location is accepted and it is the reading
    // that fails, with a message naming the file.
    QFile(binario).open(QIODevice::WriteOnly);
    auto k = janela();
    scriptedHost().expectOpenFile(binario);
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("plano.mpp"));
    k->AssociarProject();
    EXPECT_EQ(ligacao(), QString());

    // After a refusal the same window can try again. Taking the works folder off the path leaves
    // 2026/plano.xml.
    scriptedHost().expectOpenFile(caminho);
    k->AssociarProject();
    EXPECT_EQ(ligacao(), QStringLiteral("2026/plano.xml"));
}

TEST_F(SitePurchasePlanTest, TheFolderDialogCreatesNumberedFoldersWithoutEmptyingAnExistingMap)
{
    QDir().mkpath(fornecimentos + QStringLiteral("/12-Cofragens"));
    const QString mapaAntigo = fornecimentos + QStringLiteral("/12-Cofragens/Mapa Comparativo.mcp");
    {
        QFile f(mapaAntigo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("mapa");
    }
    frmControleComprasEditar2 d;
    d.novapasta = pastaObra;
    d.esterecursonome = QStringLiteral("Cofragens");
    // Numbering goes on from this value: 11 would give 12, but 12-Cofragens already exists, so the
    // new folder gets 13.
    d.maiornumero = 11;
    // With this flag set, Form_Load creates the folder by itself; Ok_Click is not called.
    d.criapastadeimediato = true;
    d.Form_Load();
    EXPECT_EQ(CompraNomeRecurso, QStringLiteral("Cofragens"));
    EXPECT_TRUE(QFileInfo(fornecimentos + QStringLiteral("/13-Cofragens/processo")).isDir());
    QFile novo(fornecimentos + QStringLiteral("/13-Cofragens/Mapa Comparativo.mcp"));
    ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
    EXPECT_EQ(novo.readAll(), MarcadorMapa::Conteudo());
    // Still the 4 bytes of "mapa": the new folder's marker was not written over the older map.
    EXPECT_EQ(QFileInfo(mapaAntigo).size(), 4);

    // A purchase name that cannot name a folder: said, nothing on disk.
    frmControleComprasEditar2 e;
    e.novapasta = pastaObra;
    // The name contains a path separator, so it would point to another place instead of naming one
    // folder.
    e.esterecursonome = QStringLiteral("../Betão");
    e.maiornumero = 13;
    e.criapastadeimediato = true;
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("../Betão"));
    e.Form_Load();
    // Four folders from SetUp plus 12-Cofragens and 13-Cofragens make 6; a seventh would mean that
    // the refused name had left something behind.
    EXPECT_EQ(QDir(fornecimentos).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 6);
}

TEST_F(SitePurchasePlanTest, TheFolderDialogRenamesOnlyFoldersOfTheSitesPurchasesAndItsOwnBudgetsMap)
{
    // The budget lies in the site's folder and has a map named after the folder's purchase.
    if (!DbOrcamento.hasTable(QStringLiteral("MapasComparativos")))
        BasesDeDados::CriarTabelasMapasComparativos();
    DbOrcamento.execute(fixtureDoor(), QStringLiteral("INSERT INTO MapasComparativos (MapaComparativo) VALUES (?)"), {QStringLiteral("Betão")});
    // The folder holding the budget's database file counts as the budget's own site, so of the
    // folders renamed here only its A-7-Betão may take the map along.
    const QString siteDoOrcamento = QFileInfo(DbOrcamento.path()).absolutePath();
    QDir().mkpath(siteDoOrcamento + QStringLiteral("/2.fornecimentos/A-7-Betão"));
    const auto mapa = [] {
        return DbOrcamento.scalar(QStringLiteral("SELECT MapaComparativo FROM MapasComparativos")).toText();
    };
    const auto renomeia = [](const QString &site, const QString &escolhida, const QString &mensagem = {}) {
        // An empty mensagem means that no message is expected. The answers are queued before
        // Ok_Click, which asks for the folder and then renames it.
        frmControleComprasEditar2 d;
        d.novapasta = site;
        d.esterecursonome = QStringLiteral("Betão Armado");
        d.Form_Load();
        d.Option2->setChecked(true);
        scriptedHost().expectFolder(escolhida);
        if (!mensagem.isEmpty())
            scriptedHost().expectMessage(MsgAnswer::Ok, mensagem);
        d.Ok_Click();
    };

    // Another site's folder: renamed there, the open budget's map untouched and that said once.
    renomeia(pastaObra, fornecimentos + QStringLiteral("/A-12-Betão"), QStringLiteral("mapa comparativo"));
    // The part in front of the name is kept, so A-12-Betão becomes A-12-Betão Armado. The map is
    // also called Betão, but an equal name is not enough: the folder has to lie in the budget's
    // own site.
    EXPECT_TRUE(QFileInfo(fornecimentos + QStringLiteral("/A-12-Betão Armado")).isDir());
    EXPECT_EQ(mapa(), QStringLiteral("Betão"));

    // A folder deeper than the purchase folders: refused.
    QDir().mkpath(fornecimentos + QStringLiteral("/NA-7-Areia/2-Betão"));
    // The folder has a proper numbered name, 2-Betão, so nothing but its depth can cause the
    // refusal.
    renomeia(pastaObra, fornecimentos + QStringLiteral("/NA-7-Areia/2-Betão"), QStringLiteral("2.fornecimentos"));
    EXPECT_TRUE(QFileInfo(fornecimentos + QStringLiteral("/NA-7-Areia/2-Betão")).isDir());

    // The budget's own site: folder and map renamed.
    renomeia(siteDoOrcamento, siteDoOrcamento + QStringLiteral("/2.fornecimentos/A-7-Betão"));
    EXPECT_TRUE(QFileInfo(siteDoOrcamento + QStringLiteral("/2.fornecimentos/A-7-Betão Armado")).isDir());
    EXPECT_EQ(mapa(), QStringLiteral("Betão Armado"));

    // A folder without a numbered name: refused with the dialog's own message.
    QDir().mkpath(fornecimentos + QStringLiteral("/Tijolo"));
    renomeia(pastaObra, fornecimentos + QStringLiteral("/Tijolo"), QStringLiteral("requisitos"));
    EXPECT_TRUE(QFileInfo(fornecimentos + QStringLiteral("/Tijolo")).isDir());
}

} // namespace planos_compras

namespace planos_compras {

// The state of an award lives in several places that must agree: the flags and the day in the
// plan, the mark in front of the folder's name and the path in the grid. The clicks take the mark
// off and put it back, and the test looks at the disk after each one.
TEST_F(SitePurchasePlanTest, ThePanelsEditorHandsEachChoiceToThePlanAtOnceAndKeepsTheFolderInStep)
{
    // Opened by name, as the editor finds it.
    const auto [j, editor] = comEditorEmBetao();
    ASSERT_TRUE(j && editor);
    const int betao = linhaDe(*j, QStringLiteral("Betão"));
    EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmControleComprasEditar")).size(), 1);
    EXPECT_EQ(QFileInfo(editor->property("estapasta").toString()).fileName(), QStringLiteral("A-12-Betão"));
    // The buttons are found by object name, and findChild gives null if the name or the type does
    // not match, hence the assertion before the click.
    auto *porAdjudicar = editor->findChild<QRadioButton *>(QStringLiteral("Option3"));
    ASSERT_NE(porAdjudicar, nullptr);
    // "Por Adjudicar" on a folder marked awarded: the folder loses its mark, the plan keeps the state.
    porAdjudicar->click();
    EXPECT_TRUE(QFileInfo(fornecimentos + QStringLiteral("/12-Betão")).isDir());
    EXPECT_FALSE(relido()->resourceFlag(Betao, ResourceField::Awarded));
    auto *adjudicado = editor->findChild<QRadioButton *>(QStringLiteral("Option4"));
    adjudicado->click();
    EXPECT_TRUE(QFileInfo(fornecimentos + QStringLiteral("/A-12-Betão")).isDir());
    const auto p = relido();
    EXPECT_TRUE(p->resourceFlag(Betao, ResourceField::Awarded));
    // Choosing awarded also sets the consulted flag, although no step here asks for it.
    EXPECT_TRUE(p->resourceFlag(Betao, ResourceField::Consulted));
    EXPECT_EQ(p->resourceDate(Betao, ResourceField::AwardDoneOn), dia(16));
    // Column 22 holds the folder's path; after the two renames it has to name the folder that is
    // on disk now.
    EXPECT_EQ(j->MSFG2->TextMatrix(betao, 22), fornecimentos + QStringLiteral("/A-12-Betão"));
}

// The editor loaded "urgente" while the file has come to hold "outra", so its own note must not
// overwrite the other user's. The refusal puts the stored note in the field, and the log stays
// empty because nothing was changed.
TEST_F(SitePurchasePlanTest, AHandOverThePlanRefusedLeavesNoLineInTheChangeLog)
{
    const auto [j, editor] = comEditorEmBetao();
    ASSERT_TRUE(j && editor);
    const auto registo = [this] {
        QFile f(PastaControlo + QStringLiteral("log.txt"));
        // A log that does not exist yet counts as empty. SkipEmptyParts drops the piece behind the
        // last CR LF, so the size of the list is the number of entries.
        return f.open(QIODevice::ReadOnly) ? codepage::fromWindows1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                           : QStringList();
    };
    // Another user changes the notes after the plan was read: this editor's notes are refused
    // and logged nowhere.
    {
        auto p = relido();
        p->setResourceText(Betao, ResourceField::Observation, QStringLiteral("outra"));
        ASSERT_TRUE(p->save());
    }
    scriptedHost().expectMessage(MsgAnswer::Ok, Linguagens2::Traduz(7400).arg(QStringLiteral("Obs"), QStringLiteral("outra")));
    editor->Text2->setText(QStringLiteral("minha"));
    // setText does not move the focus, so the handler that saves the note is called directly.
    editor->Text2_LostFocus();
    EXPECT_TRUE(scriptedHost().drained());
    EXPECT_EQ(editor->Text2->text(), QStringLiteral("outra"));
    EXPECT_TRUE(registo().isEmpty()) << registo().join(u'\n').toStdString();
    // Typed again over what is stored, the notes are stored and logged once.
    editor->Text2->setText(QStringLiteral("minha"));
    // The refusal made "outra" the value the editor starts from; it now matches the file, so the
    // same text is accepted.
    editor->Text2_LostFocus();
    EXPECT_EQ(relido()->resourceText(Betao, ResourceField::Observation), QStringLiteral("minha"));
    // One entry for two attempts. The size is asserted first because front() must not be called on
    // an empty list.
    ASSERT_EQ(registo().size(), 1);
    EXPECT_TRUE(registo().front().contains(QStringLiteral("OB1/Betão/observações"))) << registo().front().toStdString();
}

} // namespace planos_compras
