#include "indicators/FixtureObrasMensais.h"

#include "common/CommandB.h"
#include "indicators/data/IndicadoresMensaisObras.h"
#include "indicators/monthly/frmControleMensalGlobal.h"
#include "platform/ui/FlexGrid.h"
#include "platform/settings/Settings.h"
#include "platform/xbase/TableWriter.h"
#include "quality/data/EsquemaQualidade.h"
#include "tenders/data/ObrasAdjudicadas.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

namespace WMI = IndicadoresMensaisObras;

// The outside program's company folder of client postings beside the cost-control database and
// the backlog of awarded works; today is 10/02/2025.
class IndicadoresMensaisObrasLedgoraTest : public FixtureObrasMensais
{
protected:
    struct Posting
    {
        QDate data;
        double montante; // vunit 10 × valor
        const char *op = "S";
        const char *obra = "A1";
    };

    void SetUp() override
    {
        FixtureObrasMensais::SetUp();
        empresa = pasta + QStringLiteral("Empresa");
        ASSERT_TRUE(QDir().mkpath(empresa));
        ObrasAdjudicadas::CriaFicheiro(ficheiro(Base::ObrasAdjudicadas));
        WMI::RegistaReclamacoes({});
    }

    void TearDown() override
    {
        WMI::RegistaReclamacoes({});
        FixtureObrasMensais::TearDown();
    }

    void lancamentos(const std::vector<Posting> &ps)
    {
        for (const QString &f : QDir(empresa).entryList(QDir::Files))
            QFile::remove(QDir(empresa).filePath(f));
        xbase::TableWriter stk(QDir(empresa).filePath(QStringLiteral("STKCC1.DBF")),
                               {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("CODIGO"), 'C', 10}, {QStringLiteral("CODCF"), 'N', 8},
                                {QStringLiteral("CF"), 'C', 1}, {QStringLiteral("DOC"), 'C', 2}, {QStringLiteral("NR"), 'N', 8},
                                {QStringLiteral("OP"), 'C', 1}, {QStringLiteral("VUNIT"), 'N', 12, 2}, {QStringLiteral("VALOR"), 'N', 12, 2},
                                {QStringLiteral("VIVA"), 'N', 12, 2}});
        xbase::TableWriter linhas(QDir(empresa).filePath(QStringLiteral("FACT02.DBF")),
                                  {{QStringLiteral("ID"), 'C', 10}, {QStringLiteral("NRMOV"), 'N', 8}, {QStringLiteral("DESCR"), 'C', 20},
                                   {QStringLiteral("DATA"), 'D'}, {QStringLiteral("TOTALLIN"), 'N', 12, 2}});
        double nr = 0;
        for (const Posting &p : ps) {
            ++nr;
            const QString id = QStringLiteral("L%1").arg(nr);
            stk.addRow({id, QString::fromLatin1(p.obra), 5.0, QStringLiteral("C"), QStringLiteral("FT"), nr, QString::fromLatin1(p.op),
                        10.0, p.montante / 10, 0.0});
            linhas.addRow({id, nr, QStringLiteral("Fatura"), QDateTime(p.data, QTime(0, 0)), 1.0});
        }
        stk.finish();
        linhas.finish();
    }

    void obra(const QString &codigo, const QString &indiretos, const QDate &inicio = {}, bool emExecucao = false, double valor = 0,
              const QString &ref = {})
    {
        insere(QStringLiteral("Obras"), {{"obra", codigo}, {"CustosIndiretos", indiretos.isEmpty() ? db::Value() : db::Value(indiretos)},
                                         {"datainicio", inicio.isValid() ? db::Value(inicio) : db::Value()}, {"Estado", emExecucao},
                                         {"prazo", qint64(0)}, {"prazoprorrogacao", qint64(0)}, {"valoradjudicacao", valor},
                                         {"valortrabalhosamais", 0.0}, {"ref", ref.isEmpty() ? db::Value() : db::Value(ref.toLongLong())}});
    }

    qint64 adjudicada(const QDate &mes, const QString &obraadj, double valor)
    {
        db::Database f = db::Database::open(ficheiro(Base::ObrasAdjudicadas));
        return ObrasAdjudicadas(f).Acrescenta(mes, obraadj, valor);
    }

    std::vector<std::pair<QDate, QString>> backlog()
    {
        db::Database f = db::Database::open(ficheiro(Base::ObrasAdjudicadas));
        std::vector<std::pair<QDate, QString>> r;
        db::Recordset rs = f.openRecordset(QStringLiteral("SELECT data, obraadj FROM obrasadj ORDER BY data, Id"));
        for (; !rs.eof(); rs.moveNext())
            r.emplace_back(rs.value(0).toDate().date(), rs.value(1).toText());
        return r;
    }

    WMI::Resultado calcula(int dc = 0, int df = 0, bool grava = false, bool apenasAno = false)
    {
        db::Database base = db::Database::open(caminho());
        db::Database adj = db::Database::open(ficheiro(Base::ObrasAdjudicadas));
        WMI::FontesExternas f;
        f.pastaEmpresa = empresa;
        f.pastaControlo = pasta;
        f.adjudicadas = &adj;
        WMI::Pedido p;
        p.dc = dc;
        p.df = df;
        p.apenasAnoActual = apenasAno;
        p.hoje = Relogio::Hoje();
        WMI::Escritas escritas;
        WMI::Resultado r = WMI::CalculaExterna(base, f, p, &escritas);
        if (grava)
            WMI::GravaExterna(base, ficheiro(Base::ObrasAdjudicadas), escritas);
        return r;
    }

    static QString texto(const WMI::Resultado &r, const QString &mes, int coluna)
    {
        for (const WMI::Mes &m : r.meses)
            if (m.celulas[WMI::ColData].texto == mes)
                return m.celulas[std::size_t(coluna)].texto;
        return QStringLiteral("<no row>");
    }

    QString empresa;
};

TEST_F(IndicadoresMensaisObrasLedgoraTest, PostingsCountInTheirClientWindowWithGapsFilledUpToToday)
{
    obra(QStringLiteral("A1"), QString());
    // Deferral 25: 20 January is December's, 26 January January's.
    lancamentos({{QDate(2024, 12, 28), 100}, {QDate(2025, 1, 20), 1000}, {QDate(2025, 1, 26), 3000}});
    WMI::Resultado r = calcula(25, 7);
    ASSERT_EQ(r.meses.size(), 3u); // Dec, Jan, and February without postings
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColFaturacao), FuncoesPublicas::FormataNumero(1100, 0));
    EXPECT_EQ(texto(r, QStringLiteral("jan/2025"), WMI::ColFaturacao), FuncoesPublicas::FormataNumero(3000, 0));
    EXPECT_EQ(texto(r, QStringLiteral("fev/2025"), WMI::ColFaturacao), WMI::SemLancamentos());
    EXPECT_TRUE(r.meses[0].negrito);

    // Deferrals 0, postings in March and June only: April and May still get rows, with the
    // supplier invoices and labour of their own months.
    lancamentos({{QDate(2024, 3, 5), 100}, {QDate(2024, 6, 5), 200}});
    insere(QStringLiteral("Faturas"), {{"nfatura", qint64(9)}, {"fornecedor", qint64(3)}, {"data", QDate(2024, 4, 9)}, {"valorsemiva", 70.0}, {"anulada", false}});
    insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("A1")}, {"data", QDate(2024, 5, 1)}, {"custosmo", 30.0}});
    r = calcula();
    EXPECT_EQ(texto(r, QStringLiteral("abr/2024"), WMI::ColFaturacao), QStringLiteral("0"));
    EXPECT_EQ(texto(r, QStringLiteral("abr/2024"), WMI::ColDebitos), QStringLiteral("70"));
    EXPECT_EQ(texto(r, QStringLiteral("mai/2024"), WMI::ColDebitos), QStringLiteral("30"));
    EXPECT_EQ(texto(r, QStringLiteral("mai/2024"), WMI::ColMaoObra), QStringLiteral("30"));
    EXPECT_EQ(texto(r, QStringLiteral("jun/2024"), WMI::ColFaturacao), QStringLiteral("200"));
    // The months up to today follow.
    EXPECT_EQ(r.meses.back().primeiroDia, QDate(2025, 2, 1));
}

TEST_F(IndicadoresMensaisObrasLedgoraTest, ExitsEntriesAdvancesAndCorrectionsMakeInvoicingAndIndirectCosts)
{
    obra(QStringLiteral("A1"), QStringLiteral("10"));
    lancamentos({{QDate(2024, 11, 5), 1000}, {QDate(2024, 12, 5), 1000, "E"}, {QDate(2025, 1, 5), 3000}});
    // A row of the advances table that names no document takes nothing off.
    insere(QStringLiteral("adiantamentos"), {{"obra", QStringLiteral("A1")}, {"data", QDate(2024, 11, 8)}, {"valor", 500.0}, {"anulada", false}});
    // Counted: a correction of 200 and one without a description; passed over: one about an
    // advance in any capitals.
    insere(QStringLiteral("correcaoclientes"), {{"obra", QStringLiteral("A1")}, {"data", QDate(2024, 12, 9)}, {"valor", 200.0}, {"descricao", QStringLiteral("Acerto")}});
    insere(QStringLiteral("correcaoclientes"), {{"obra", QStringLiteral("A1")}, {"data", QDate(2024, 12, 9)}, {"valor", -900.0}, {"descricao", QStringLiteral("ADIANTAMENTO 3")}});
    insere(QStringLiteral("correcaoclientes"), {{"obra", QStringLiteral("A1")}, {"data", QDate(2024, 12, 9)}, {"valor", -900.0}});
    const WMI::Resultado r = calcula();
    EXPECT_EQ(texto(r, QStringLiteral("nov/2024"), WMI::ColFaturacao), FuncoesPublicas::FormataNumero(1000, 0));
    EXPECT_EQ(texto(r, QStringLiteral("nov/2024"), WMI::ColDebitos), QStringLiteral("100"));
    EXPECT_EQ(texto(r, QStringLiteral("nov/2024"), WMI::ColIndiretos), QStringLiteral("100"));
    // December: a return of 1000 and the corrections of 200 and -900.
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColFaturacao), FuncoesPublicas::FormataNumero(-1700, 0));
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColIndiretos), QStringLiteral("-170"));
    // C-D in thousands restarts in January: 2.700 of its own, not 2.430 with the year before.
    EXPECT_EQ(texto(r, QStringLiteral("jan/2025"), WMI::ColCD), QStringLiteral("3"));
    EXPECT_EQ(texto(r, QStringLiteral("fev/2025"), WMI::ColFaturacao), WMI::SemLancamentos());
}

TEST_F(IndicadoresMensaisObrasLedgoraTest, BacklogLeavesWorksInExecutionAndCarriesIntoEmptyMonthsOnce)
{
    // A1 starts in December: its awarded rows from December on go; B2's stay and are carried.
    obra(QStringLiteral("A1"), QString(), QDate(2024, 12, 3), true, 5000, QStringLiteral("10001"));
    obra(QStringLiteral("Z9"), QString(), QDate(2024, 1, 3), true, 0, QString()); // no ref: removes nothing
    adjudicada(QDate(2024, 11, 1), QStringLiteral("10001 Escola"), 5000);
    adjudicada(QDate(2024, 11, 1), QStringLiteral("10002 Ponte"), 800);
    adjudicada(QDate(2024, 12, 1), QStringLiteral("10001 Escola"), 5000);
    lancamentos({{QDate(2024, 11, 5), 100, "S", "Z9"}, {QDate(2024, 12, 5), 1000}, {QDate(2025, 1, 5), 1000}});
    WMI::Resultado r = calcula(0, 0, true);
    // November: all awarded; December: A1's row of December goes, A1's value and 1000 invoiced
    // (Z9's 100 as well) in execution.
    EXPECT_EQ(texto(r, QStringLiteral("nov/2024"), WMI::ColAdjudicadas), FuncoesPublicas::FormataNumero(5800, 0));
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColAdjudicadas), QStringLiteral("0"));
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColObrasExecucao), FuncoesPublicas::FormataNumero(5000 - 1100, 0));
    const auto depois = backlog();
    ASSERT_EQ(depois.size(), 2u); // earlier months stay
    EXPECT_EQ(depois[0], std::make_pair(QDate(2024, 11, 1), QStringLiteral("10001 Escola")));
    EXPECT_EQ(depois[1], std::make_pair(QDate(2024, 11, 1), QStringLiteral("10002 Ponte")));
    // December lost its only row: the next load carries November's into it, without the work now
    // in execution, and on into January; a load after that finds the same backlog.
    calcula(0, 0, true);
    const auto segunda = backlog();
    ASSERT_EQ(segunda.size(), 4u);
    EXPECT_EQ(segunda[2], std::make_pair(QDate(2024, 12, 1), QStringLiteral("10002 Ponte")));
    EXPECT_EQ(segunda[3], std::make_pair(QDate(2025, 1, 1), QStringLiteral("10002 Ponte")));
    calcula(0, 0, true);
    EXPECT_EQ(backlog(), segunda);
    // Other deferrals than the start-up ones leave the invoicing cache alone.
    db::Database base = db::Database::open(caminho());
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM FaturacaoMensal")).toLong(), 0);
    // With 25/7: November (nothing in its window) and December, client sums stored negated.
    r = calcula(25, 7, true);
    EXPECT_EQ(base.scalar(QStringLiteral("SELECT COUNT(*) FROM FaturacaoMensal WHERE FaturacaoMensal IS NOT NULL")).toLong(), 2);
    EXPECT_DOUBLE_EQ(base.scalar(QStringLiteral("SELECT FaturacaoMensal FROM FaturacaoMensal WHERE Data >= '2024-12-01' AND Data < '2025-01-01'")).toDouble(), -1000);
    EXPECT_DOUBLE_EQ(base.scalar(QStringLiteral("SELECT custosmensal FROM FaturacaoMensal WHERE Data >= '2024-12-01' AND Data < '2025-01-01'")).toDouble(), 0);
}

TEST_F(IndicadoresMensaisObrasLedgoraTest, EmptyMonthTakesThePreviousMonthsAwardedWorks)
{
    obra(QStringLiteral("A1"), QString(), QDate(2024, 10, 3), true, 1000, QStringLiteral("20001"));
    adjudicada(QDate(2024, 11, 1), QStringLiteral("20002 Ponte"), 800);
    lancamentos({{QDate(2024, 11, 5), 100}, {QDate(2024, 12, 5), 100}});
    const WMI::Resultado r = calcula(0, 0, true);
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColAdjudicadas), QStringLiteral("800"));
    EXPECT_EQ(texto(r, QStringLiteral("dez/2024"), WMI::ColCarteira), FuncoesPublicas::FormataNumero(800 + 1000 - 200, 0));
    EXPECT_EQ(backlog().size(), 2u);
    calcula(0, 0, true);
    EXPECT_EQ(backlog().size(), 2u); // no second carry-forward
}

TEST_F(IndicadoresMensaisObrasLedgoraTest, SiteMonthMarksAndYearToDateColumns)
{
    obra(QStringLiteral("A1"), QString());
    lancamentos({{QDate(2025, 1, 5), 1000}, {QDate(2025, 2, 5), 1000}});
    const auto mes = [&](const QDate &d, const QString &prazo, double seg) {
        insere(QStringLiteral("ObrasMensal"), {{"obra", QStringLiteral("A1")}, {"data", d}, {"naoconfseguranca", prazo},
                                               {"classseguranca", seg}, {"classqualidade", 0.0}});
    };
    // A numeric deadline mark is shown without any safety class; the year's total follows.
    mes(QDate(2025, 1, 1), QStringLiteral("2"), 0);
    mes(QDate(2025, 2, 1), QStringLiteral("1"), 4);
    mes(QDate(2025, 2, 1), QStringLiteral("x"), 3);
    const WMI::Resultado r = calcula();
    EXPECT_EQ(texto(r, QStringLiteral("jan/2025"), WMI::ColIncumprimento), QStringLiteral("2"));
    EXPECT_EQ(texto(r, QStringLiteral("jan/2025"), WMI::ColSeguranca), QString());
    EXPECT_EQ(texto(r, QStringLiteral("fev/2025"), WMI::ColIncumprimentoAno), QStringLiteral("3"));
    EXPECT_EQ(texto(r, QStringLiteral("fev/2025"), WMI::ColSeguranca), QStringLiteral("3,5"));
    EXPECT_EQ(texto(r, QStringLiteral("fev/2025"), WMI::ColSegurancaAno), QStringLiteral("3,5"));
    EXPECT_EQ(texto(r, QStringLiteral("fev/2025"), WMI::ColQualidadeAno), QString());
    EXPECT_EQ(texto(r, QStringLiteral("fev/2025"), WMI::ColFaturacaoAno), FuncoesPublicas::FormataNumero(2000, 0));
    // No complaints register in this version: columns empty, one reason.
    EXPECT_EQ(texto(r, QStringLiteral("fev/2025"), WMI::ColReclamacoes), QString());
    EXPECT_FALSE(r.semReclamacoes.isEmpty());
}

TEST_F(IndicadoresMensaisObrasLedgoraTest, ComplaintColumnsComeFromTheRegisteredRegisterAtEachMonthsDate)
{
    obra(QStringLiteral("A1"), QString());
    lancamentos({{QDate(2025, 1, 5), 1000}});
    std::vector<QDate> pedidas;
    WMI::RegistaReclamacoes([&](const QString &, const std::vector<QDate> &datas) {
        pedidas = datas;
        return std::vector<WMI::Reclamacoes>(datas.size(), WMI::Reclamacoes{25.4, 2});
    });
    const WMI::Resultado r = calcula();
    // January up to its last day, February (the current month) up to today.
    EXPECT_EQ(pedidas, (std::vector<QDate>{QDate(2025, 1, 31), QDate(2025, 2, 10)}));
    EXPECT_EQ(texto(r, QStringLiteral("jan/2025"), WMI::ColReclamacoes), QStringLiteral("25"));
    EXPECT_EQ(texto(r, QStringLiteral("jan/2025"), WMI::ColObrasReclamacoes), QStringLiteral("2"));
    EXPECT_TRUE(r.semReclamacoes.isEmpty());
}

TEST_F(IndicadoresMensaisObrasLedgoraTest, ComplaintColumnsFromTheRegisterAgeWeightedAndWorksNotYetAnswered)
{
    obra(QStringLiteral("A1"), QString());
    lancamentos({{QDate(2025, 1, 5), 1000}});
    const QString caminho = EsquemaQualidade::Caminho(EsquemaQualidade::Ficheiro::Reclamacoes, pasta);
    EsquemaQualidade::CriaFicheiro(EsquemaQualidade::Ficheiro::Reclamacoes, caminho);
    {
        db::Database f = db::Database::open(caminho);
        // Open on 31 January: aged 30 and 10 days; the first answered, the second not.
        ::insere(f, QStringLiteral("Rclm"), {{"obra", QStringLiteral("A1")}, {"data", QDate(2025, 1, 1)}, {"Datacomunicacao", QDate(2025, 1, 3)}});
        ::insere(f, QStringLiteral("Rclm"), {{"obra", QStringLiteral("B2")}, {"data", QDate(2025, 1, 21)}});
        // Resolved on 20 January, never answered: counts for its work only.
        ::insere(f, QStringLiteral("Rclm"), {{"obra", QStringLiteral("C3")}, {"data", QDate(2025, 1, 2)}, {"dataconclusao", QStringLiteral("20/01/2025")}});
    }
    WMI::RegistaReclamacoes(WMI::ReclamacoesDoRegisto);
    const WMI::Resultado r = calcula();
    EXPECT_EQ(texto(r, QStringLiteral("jan/2025"), WMI::ColReclamacoes), QStringLiteral("25")); // (900 + 100) / 40
    EXPECT_EQ(texto(r, QStringLiteral("jan/2025"), WMI::ColObrasReclamacoes), QStringLiteral("2"));
    // February (today, the 10th): aged 40 and 20.
    EXPECT_EQ(texto(r, QStringLiteral("fev/2025"), WMI::ColReclamacoes), QStringLiteral("33"));
    EXPECT_TRUE(r.semReclamacoes.isEmpty());
    // No register in the folder: the columns stay empty with the reason.
    QFile::remove(caminho);
    EXPECT_EQ(texto(calcula(), QStringLiteral("jan/2025"), WMI::ColReclamacoes), QString());
    EXPECT_FALSE(calcula().semReclamacoes.isEmpty());
}

// The window in the quality system's view: the goal rows, the postings' months, one message for
// what it could not read, and the other menu's opening reloading it in that menu's source.
TEST_F(IndicadoresMensaisObrasLedgoraTest, WindowShowsThePostingsUnderTheGoalsAndEachMenusSource)
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"), empresa);
    DiferimentoClientes = 0;
    DiferimentoFornecedores = 0;
    obra(QStringLiteral("A1"), QStringLiteral("10"));
    lancamentos({{QDate(2025, 1, 5), 1000}});
    meta(QStringLiteral("obras"), WMI::ColFaturacao, 2025, 900.0, 100.0, 0, QStringLiteral("Mensal"));
    ASSERT_TRUE(WindowRegistry::isRegistered(QStringLiteral("frmControleMensalGlobal")));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, Linguagens2::Traduz(6348));
    auto *j = static_cast<frmControleMensalGlobal *>(WindowRegistry::create(QStringLiteral("frmControleMensalGlobal"), WindowRegistry::Policy::Shared));
    j->setProperty("ModoControloCustos", false);
    j->show();
    EXPECT_EQ(j->MSFG->TextMatrix(1, 1), QStringLiteral("METAS 2025"));
    EXPECT_EQ(j->MSFG->TextMatrix(1, WMI::ColFaturacao), QStringLiteral("900"));
    ASSERT_EQ(j->MSFG->Rows(), 7 + 2);
    EXPECT_EQ(j->MSFG->TextMatrix(7, WMI::ColFaturacao), FuncoesPublicas::FormataNumero(1000, 0));
    EXPECT_TRUE(j->ListaFornec->isVisible());
    // The own tables have no client document: no month in the cost-control view.
    j->setProperty("ModoControloCustos", true);
    EXPECT_EQ(j->MSFG->Rows(), 7);
    delete j;
    DiferimentoClientes = 25;
    DiferimentoFornecedores = 7;
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), QStringLiteral("NomePastaDados"), QString());
}

} // namespace
