#include "costcontrol/works/FixtureRegistoObras.h"
#include "budget/FixtureOrcamento.h"
#include "costcontrol/JanelasControloCustos.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "planning/JanelasPlaneamento.h"
#include "platform/secrets/SecretStore.h"
#include "purchasing/FixtureMapa.h"
#include "purchasing/JanelasCompras.h"
#include "purchasing/maps/frmMapasComparativos.h"
#include "purchasing/orders/NotaEncomenda.h"

#include "common/Relogio.h"
#include "costcontrol/data/FolhaCustos.h"
#include "costcontrol/runs/ExecucoesRegisto.h"
#include "planning/print/ExecucaoImpressaoPlanoSemanal.h"
#include "planning/siteplans/ImpressoesRegisto.h"
#include "planning/siteplans/reports/FigurasRelatorioObra.h"
#include "planning/weeklyplan/RegrasSemana.h"
#include "platform/office/ProjectPlan.h"
#include "platform/xbase/Table.h"
#include "support/Fixture.h"
#include "support/Intermediario.h"
#include "support/RecordingSurface.h"

#include <QFile>
#include <QPointer>
#include <QSslSocket>
#include <QTemporaryDir>

namespace {

using TipoWR = ImpressoesObras::Tipo;

// Wednesday 16/12/2026: the week under planning is Monday 21/12, last week Monday 14/12.
const QDateTime kAgoraWR(QDate(2026, 12, 16), QTime(10, 0));

// One task of 14 working days from 14/12 ending on 31/12, and one purchase resource.
QByteArray planoWR(const char *compra)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<Project xmlns="http://schemas.microsoft.com/project"><MinutesPerDay>480</MinutesPerDay>
<FinishDate>2026-12-31T16:00:00</FinishDate><Tasks>
<Task><UID>0</UID><ID>0</ID><Name>Obra</Name><OutlineLevel>0</OutlineLevel><Summary>1</Summary></Task>
<Task><UID>1</UID><ID>1</ID><Name>Estrutura</Name><OutlineLevel>1</OutlineLevel><Start>2026-12-14T08:00:00</Start>
<Finish>2026-12-31T16:00:00</Finish><Duration>PT112H0M0S</Duration><Summary>0</Summary></Task></Tasks>
<Resources><Resource><UID>1</UID><ID>1</ID><Name>)") + compra + R"(</Name></Resource></Resources>
<Assignments><Assignment><UID>1</UID><TaskUID>1</TaskUID><ResourceUID>1</ResourceUID><Units>1</Units></Assignment></Assignments>
</Project>)";
}

} // namespace

// The register's printouts as the program draws them: the works' plan files read through the plan
// layer, their weeks from the cost-control database, every document on a recording surface.
class WorksRegisterPrintoutsTest : public FixtureRegistoObras
{
protected:
    void SetUp() override
    {
        FixtureRegistoObras::SetUp();
        if (IsSkipped())
            return;
        Relogio::DefineAgora(kAgoraWR);
        obras = raiz.path(QStringLiteral("Obras")) + QLatin1Char('/');
        defineDefinicao(QStringLiteral("NomePastaObras"), obras);
        // OB1 with a plan and a term (ending 26/12); OB2 without a plan file; OB3 with a plan but
        // no term to measure it by.
        escrevePlano("OB1", "Aço");
        escrevePlano("OB3", "Vidro");
        altera([](db::Database &base) {
            base.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET datainicio = ?, prazo = 30, prazoprorrogacao = 10 WHERE obra = 'OB1'"),
                         {QDate(2026, 11, 16)});
            const auto semana = [&](const char *tabela, const char *obra, const QDate &segunda, const char *tarefa) {
                base.execute(fixtureDoor(), QStringLiteral("INSERT INTO %1 (Obra, Data, Ordem, Descricao) VALUES (?, ?, 2, ?)").arg(QLatin1String(tabela)),
                             {QString::fromLatin1(obra), planosemanal::chaveSemana(segunda), QString::fromUtf8(tarefa)});
            };
            for (const char *obra : {"OB1", "OB2", "OB3"}) {
                const QString o = QString::fromLatin1(obra);
                semana("PlanoSemanaB", obra, QDate(2026, 12, 14), QString(QStringLiteral("Passada ") + o).toUtf8().constData());
                semana("PlanoSemanaB", obra, QDate(2026, 12, 21), QString(QStringLiteral("Esta ") + o).toUtf8().constData());
                semana("PlanoSemanasA", obra, QDate(2026, 12, 21), QString(QStringLiteral("Antecipa ") + o).toUtf8().constData());
            }
        });
        RegistaImpressoesRegisto();
        ExecucoesRegisto::DefineSuperficies([this] {
            auto s = std::make_shared<RecordingSurface>();
            superficies.push_back(s);
            return s;
        });
    }

    void TearDown() override
    {
        ExecucoesRegisto::DefineSuperficies({});
        ImpressoesObras::Define({}, {});
        planosemanal::ExecucaoImpressaoPlanoSemanal::actual().larga();
        Relogio::DefineAgora(std::nullopt);
        PastaObras = obrasAntes;
        FixtureRegistoObras::TearDown();
    }

    void escrevePlano(const char *obra, const char *compra)
    {
        ASSERT_TRUE(QDir().mkpath(obras + QString::fromLatin1(obra)));
        const QString caminho = obras + QString::fromLatin1(obra) + QStringLiteral("/plano.xml");
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(planoWR(compra));
        f.close();
        office::ProjectPlan plano;
        ASSERT_EQ(plano.open(caminho), office::PlanOpen::Opened);
        plano.setResourceText(1, office::ResourceField::KindMark, QStringLiteral("c"));
        plano.setResourceDate(1, office::ResourceField::ConsultationDeadline, QDate(2026, 12, 10));
        plano.setResourceDate(1, office::ResourceField::AwardDeadline, QDate(2026, 12, 16));
        ASSERT_TRUE(plano.save());
    }

    static int conta(const RecordingSurface &s, const char *operacao) { return int(s.calls(QString::fromLatin1(operacao)).size()); }
    static bool escreveu(const RecordingSurface &s, const QString &parte)
    {
        const QStringList textos = s.texts();
        return std::any_of(textos.begin(), textos.end(), [&](const QString &t) { return t.contains(parte); });
    }

    const QStringList tres = {QStringLiteral("OB1"), QStringLiteral("OB2"), QStringLiteral("OB3")};
    std::vector<std::shared_ptr<RecordingSurface>> superficies;
    QString obras;
    QString obrasAntes = PastaObras; // as it was when the test began, skipped or not
};

TEST_F(WorksRegisterPrintoutsTest, TheProductionReportSaysWhichPlanIsMissingAndMeansOnlyTheMeasuredDelays)
{
    // The delay register says once why OB3's delay was not worked out; the run goes on.
    scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("OB3"));
    ASSERT_TRUE(ExecucoesRegisto::ImprimeRelatorioOKR(tres));
    EXPECT_TRUE(scriptedHost().drained());
    ASSERT_EQ(superficies.size(), 1u);
    const RecordingSurface &s = *superficies[0];
    EXPECT_EQ(conta(s, "DocBegin"), 1) << "the head once";
    EXPECT_EQ(conta(s, "DoPrintDirect"), 1);
    const QStringList textos = s.texts();
    for (const QString &o : tres)
        EXPECT_EQ(textos.count(QStringLiteral("Obra: ") + o), 1) << o.toStdString();
    EXPECT_EQ(textos.count(QStringLiteral("Não foi possível encontrar ficheiro MSProject")), 1) << "OB2 has no plan";
    EXPECT_EQ(textos.count(QStringLiteral("Não foi possível encontrar plano base")), 1) << "OB3 has no term";
    // Only OB1's delay is measured: 5 days past the term, 4 more from today, 10 days left.
    EXPECT_TRUE(textos.contains(QStringLiteral("Média em Atraso: 90 %"))) << textos.join(u'|').toStdString();
    // No indicator computes the company figures here: not available, never 0.
    EXPECT_TRUE(textos.contains(QStringLiteral("Valor Adj. Propostas (últimos 4 meses): --")));
    EXPECT_TRUE(textos.contains(QStringLiteral("VGN média 4 meses (): -- %")));
}

TEST_F(WorksRegisterPrintoutsTest, ThePurchasePlansStackEachWorksOwnPurchasesInOneDocument)
{
    ASSERT_TRUE(ExecucoesRegisto::ImprimeObras(TipoWR::Compras, {QStringLiteral("OB1"), QStringLiteral("OB3")}));
    ASSERT_EQ(superficies.size(), 1u);
    const RecordingSurface &s = *superficies[0];
    EXPECT_EQ(conta(s, "DoPrintDirect"), 1);
    const QStringList textos = s.texts();
    const auto onde = [&](const QString &parte) {
        for (int i = 0; i < textos.size(); ++i)
            if (textos[i].contains(parte))
                return i;
        return -1;
    };
    ASSERT_GE(onde(QStringLiteral("OB1")), 0);
    EXPECT_LT(onde(QStringLiteral("OB1")), onde(QStringLiteral("Aço")));
    EXPECT_LT(onde(QStringLiteral("Aço")), onde(QStringLiteral("OB3")));
    EXPECT_LT(onde(QStringLiteral("OB3")), onde(QStringLiteral("Vidro")));
}

TEST_F(WorksRegisterPrintoutsTest, TheWeeklyPlansPrintEachWorksOwnWeek)
{
    // Last week's analysis: one document of the week of 14/12 whatever the week shown.
    ASSERT_TRUE(ExecucoesRegisto::ImprimeObras(TipoWR::SemanaAnterior, tres));
    ASSERT_EQ(superficies.size(), 1u);
    EXPECT_EQ(conta(*superficies[0], "DoPrintDirect"), 1);
    for (const QString &o : tres) {
        EXPECT_TRUE(escreveu(*superficies[0], QStringLiteral("Passada ") + o)) << o.toStdString();
        EXPECT_FALSE(escreveu(*superficies[0], QStringLiteral("Esta ") + o));
    }

    // The five-week plans: a document per work, each straight to the printer.
    superficies.clear();
    ASSERT_TRUE(ExecucoesRegisto::ImprimeObras(TipoWR::CincoSemanas, {QStringLiteral("OB1"), QStringLiteral("OB3")}));
    ASSERT_EQ(superficies.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(conta(*superficies[i], "DoPrintDirect"), 1);
        EXPECT_EQ(conta(*superficies[i], "DoPrintPreview"), 0);
    }
    EXPECT_TRUE(escreveu(*superficies[0], QStringLiteral("Antecipa OB1")));
    EXPECT_FALSE(escreveu(*superficies[0], QStringLiteral("Antecipa OB3")));
    EXPECT_TRUE(escreveu(*superficies[1], QStringLiteral("Antecipa OB3")));

    // The detailed plans: a preview per work, also for one whose last week has no PPC worked out.
    altera([](db::Database &base) {
        base.execute(fixtureDoor(), QStringLiteral("UPDATE PlanoSemanaB SET a1 = 1 WHERE Obra = 'OB2' AND Data = ?"), {planosemanal::chaveSemana(QDate(2026, 12, 14))});
    });
    superficies.clear();
    ASSERT_TRUE(ExecucoesRegisto::ImprimeObras(TipoWR::PlanoDetalhado, tres));
    ASSERT_EQ(superficies.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(conta(*superficies[i], "DoPrintPreview"), 1);
        EXPECT_TRUE(escreveu(*superficies[i], QStringLiteral("Esta ") + tres[int(i)]));
    }
}

TEST_F(WorksRegisterPrintoutsTest, OneFlaggedWorkAloneIsAWholeDocumentOfItsOwn)
{
    const std::pair<TipoWR, QString> casos[] = {{TipoWR::SemanaAnterior, QStringLiteral("Passada OB3")},
                                                {TipoWR::Compras, QStringLiteral("Vidro")}};
    for (const auto &[tipo, conteudo] : casos) {
        superficies.clear();
        ASSERT_TRUE(ExecucoesRegisto::ImprimeObras(tipo, {QStringLiteral("OB3")}));
        ASSERT_EQ(superficies.size(), 1u);
        EXPECT_EQ(conta(*superficies[0], "DocBegin"), 1) << conteudo.toStdString();
        EXPECT_EQ(conta(*superficies[0], "DoPrintDirect"), 1) << conteudo.toStdString();
        EXPECT_TRUE(escreveu(*superficies[0], conteudo));
    }
}

// The production report over a firm of several works, on either engine: what it reads is read for
// all the works at once, so a run over one work and a run over many send the same statements.
class ProductionReportReadsTest : public WorksRegisterPrintoutsTest, public ::testing::WithParamInterface<Motor>
{
protected:
    ProductionReportReadsTest() { motor = GetParam(); }

    void SetUp() override
    {
        WorksRegisterPrintoutsTest::SetUp();
        if (IsSkipped())
            return;
        PastaDadosEmpresa = empresa + QLatin1Char('/');
        // OB5 to OB8 as OB1, each with a term of its own, an order and a marked plan of last week.
        for (int k = 5; k <= 8; ++k) {
            const QString o = QStringLiteral("OB%1").arg(k);
            insere(QStringLiteral("Obras"), {{"obra", o}, {"NomeObra", o}, {"Estado", true}, {"ref", 1}, {"donoobra", "Ana"},
                                             {"controleplaneamento", true}, {"linkproject", QString(o + QStringLiteral("/plano.xml"))},
                                             {"datainicio", QDate(2026, 11, 2 + k)}, {"prazo", 20 + 5 * k}, {"prazoprorrogacao", k}});
            escrevePlano(qPrintable(o), "Ferro");
            insere(QStringLiteral("Encomendas"), {{"obra", o}, {"data", QDate(2026, 11, 20 + k)}});
            insere(QStringLiteral("PlanoSemanaB"), {{"Obra", o}, {"Data", planosemanal::chaveSemana(QDate(2026, 12, 14))}, {"Ordem", 2},
                                                    {"Descricao", QString(QStringLiteral("Passada ") + o)}, {"a1", k % 2}});
            varias << o;
        }
    }

    void TearDown() override
    {
        PastaDadosEmpresa = empresaAntes;
        WorksRegisterPrintoutsTest::TearDown();
    }

    // What the run sent to its databases: statements on files, exchanges on a server.
    quint64 enviados() const { return motor == Motor::Servidor ? db::serverExchanges() : db::statementsPrepared(); }

    qint64 linhasAtrasos()
    {
        db::Database base = db::Database::open(caminho());
        return base.scalar(QStringLiteral("SELECT COUNT(*) FROM registosatrasos")).toLong();
    }

    // One run over obras: what it sent, how many walks of the outside program's tables it made,
    // and the report's texts. Cold, on a server, it opens new connections, as the first run after a
    // while does.
    struct Corrida
    {
        quint64 enviados = 0;
        quint64 passagens = 0;
        QStringList textos;
    };
    Corrida corre(const QStringList &obras, bool fria = false)
    {
        superficies.clear();
        if (obras.contains(QStringLiteral("OB3")))
            scriptedHost().expectMessage(MsgAnswer::Ok, QStringLiteral("OB3"));
        if (fria)
            db::closeIdleServerConnections(0);
        const quint64 antes = enviados();
        const quint64 passagensAntes = xbase::walksBegun();
        EXPECT_TRUE(ExecucoesRegisto::ImprimeRelatorioOKR(obras));
        Corrida c{enviados() - antes, xbase::walksBegun() - passagensAntes, {}};
        EXPECT_TRUE(scriptedHost().drained());
        if (!superficies.empty())
            c.textos = superficies[0]->texts();
        return c;
    }

    // Cost figures for OB1 and OB5 to OB8: supplies and orders, supplier and client documents over
    // several months (one cancelled, one an advance), monthly labour and a correction, each work's
    // amounts its own.
    void comCustos()
    {
        altera([](db::Database &base) {
            for (const char *t : {"Fornecedores", "Faturas", "ListaFornecimentos"})
                if (!base.hasTable(QString::fromLatin1(t)))
                    criaDeclarada(base, QString::fromLatin1(t));
        });
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", 1}, {"nomefornecedor", "Alfa"}});
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", 2}, {"nomefornecedor", "Beta"}});
        int k = 0;
        for (const QString &o : {QStringLiteral("OB1"), QStringLiteral("OB5"), QStringLiteral("OB6"), QStringLiteral("OB7"), QStringLiteral("OB8")}) {
            ++k;
            altera([&](db::Database &base) {
                base.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET CustosIndiretos = ?, LIMITECUSTOSMO = ?, valoradjudicacao = ?, "
                                                           "valortrabalhosamais = ? WHERE obra = ?"),
                             {QString::number(3 + k), QStringLiteral("900"), 20000.0 + 1000 * k, 150.0 * k, o});
            });
            insere(QStringLiteral("Fornecimentos"), {{"obra", o}, {"Fornecedor", 1}, {"NEncomenda", 1}, {"FORNECIMENTO", "Betão"},
                                                     {"valoradjudicacao", 4000.0 + 10 * k}, {"valororcamento", 4600.0}, {"autorizacaonome", "Ana"}});
            insere(QStringLiteral("Fornecimentos"), {{"obra", o}, {"Fornecedor", 2}, {"NEncomenda", 1}, {"FORNECIMENTO", "Mão de obra"},
                                                     {"valoradjudicacao", 2500.0}, {"valororcamento", 2400.0 + k}, {"fornecedordemo", true}});
            insere(QStringLiteral("Fornecimentos"), {{"obra", o}, {"Fornecedor", 0}, {"NEncomenda", 2}, {"FORNECIMENTO", "Por adjudicar"},
                                                     {"valororcamento", 700.0 * k}});
            insere(QStringLiteral("Encomendas"), {{"obra", o}, {"Fornecedor", 1}, {"NEncomenda", 1}, {"ne8", "02/10/2026"}});
            for (int m = 9; m <= 12; ++m) {
                const qint64 n = 1000 * k + m;
                const QDate dia(2026, m, 3 + k);
                for (const auto &[fornecedor, valor] : {std::pair<qint64, double>{1, 1234.56 * m + k}, {2, 333.33 * k}}) {
                    insere(QStringLiteral("Faturas"), {{"nfatura", n}, {"tipo", "FT"}, {"fornecedor", fornecedor}, {"nomefornecedor", "Doc"},
                                                       {"data", dia}, {"conferida", m < 11 ? QStringLiteral("01/12/2026") : QString()},
                                                       {"anulada", m == 10 && fornecedor == 2}});
                    insere(QStringLiteral("ListaFornecimentos"), {{"nfornecimento", n}, {"fornecedor", fornecedor}, {"obra", o}, {"tipodocumento", "FT"},
                                                                  {"data", dia}, {"valorsemiva", valor}, {"valoriva", valor / 5}});
                }
                insere(QStringLiteral("FaturasClientes"), {{"nfatura", n}, {"tipo", "FT"}, {"cliente", 7}, {"nomecliente", "Cliente Sete"}, {"data", dia}});
                insere(QStringLiteral("ListaFornecimentosClientes"),
                       {{"nfornecimento", n}, {"cliente", 7}, {"obra", o}, {"tipodocumento", "FT"}, {"data", dia},
                        {"valorsemiva", 2750.25 * m + 3 * k}, {"valoriva", 100.0},
                        {"descricao", m == 9 ? QStringLiteral("Adiantamento inicial") : QStringLiteral("Auto %1").arg(m)}});
                insere(QStringLiteral("ObrasMensal"), {{"obra", o}, {"data", QDate(2026, m, 1)}, {"custosmo", 210.5 * m + k}, {"custoseq", 40.0 * k}});
            }
            insere(QStringLiteral("correcaoclientes"), {{"cliente", "7"}, {"obra", o}, {"descricao", "Revisão"}, {"valor", -125.5 * k},
                                                       {"data", QDate(2026, 11, 20)}});
        }
        // The outside program's postings of the same works: two clients' sales over the months and
        // a return, each work's amounts its own, a supplier's posting beside them, and OB6's code
        // stored in another letter case.
        std::vector<PostingExterno> postings;
        k = 0;
        for (const char *o : {"OB1", "OB5", "ob6 ", "OB7", "OB8"}) {
            ++k;
            for (int m = 9; m <= 12; ++m) {
                PostingExterno venda = PostingExterno::De(o, 7 + m % 2, "C", "S", 1500.25 * m + k, 2);
                venda.data = QDate(2026, m, 5 + k);
                postings.push_back(venda);
            }
            PostingExterno devolucao = PostingExterno::De(o, 8, "C", "E", 90.0 * k, 1);
            devolucao.data = QDate(2026, 11, 28);
            postings.push_back(devolucao);
            postings.push_back(PostingExterno::De(o, 3, "F", "E", 400, 1));
        }
        EscrevePostingsExternos(empresa, postings, {{7, QStringLiteral("Cliente Sete")}, {8, QStringLiteral("Cliente Oito")}});
    }

    QStringList varias = tres;
    QString empresaAntes = PastaDadosEmpresa;
};

TEST_P(ProductionReportReadsTest, ARunOverManyWorksSendsWhatARunOverOneSendsAndAddsTheWeeksRowsOnce)
{
    comCustos();
    // The first run of the week adds each work's row of the week and the all-works row.
    const qint64 antes = linhasAtrasos();
    const QStringList primeira = corre(varias).textos;
    const qint64 semana = linhasAtrasos();
    EXPECT_EQ(semana - antes, qint64(varias.size()) - 1 + 1) << "OB2 has no plan: no row of its own";

    // In either of the modes the clients' credits come from.
    const bool modoAntes = ModoControloCustos;
    for (const bool proprias : {ModoControloCustos, !ModoControloCustos}) {
        SCOPED_TRACE(proprias ? "own tables" : "outside program");
        ModoControloCustos = proprias;
        const Corrida uma = corre({QStringLiteral("OB1")});
        const Corrida todas = corre(varias);
        // The run over them all sends what the run over one does: on a server the first run's
        // connections have read the catalogue, so the run over all may send fewer.
        if (motor == Motor::Servidor) {
            EXPECT_LE(todas.enviados, uma.enviados) << "exchanges over " << varias.size() << " works against one";
        } else {
            EXPECT_EQ(todas.enviados, uma.enviados) << "statements over " << varias.size() << " works against one";
        }
        // And it walks the outside program's postings, their lines and its clients as often.
        EXPECT_EQ(todas.passagens, uma.passagens) << "walks of the outside tables over " << varias.size() << " works against one";
        if (!proprias) {
            EXPECT_GT(uma.passagens, 0u) << "the outside program's postings were not read";
        }
        EXPECT_EQ(linhasAtrasos(), semana) << "a second run in the same week edits the week's rows";
        if (proprias == modoAntes) {
            EXPECT_EQ(todas.textos, primeira) << "the same report however often it runs";
        }

        // Each work's own figures: its term, its orders' weeks and its plan's marks.
        for (int k = 5; k <= 8; ++k)
            EXPECT_EQ(todas.textos.count(QStringLiteral("Obra: OB%1").arg(k)), 1) << k;
        EXPECT_TRUE(uma.textos.contains(QStringLiteral("Obra: OB1")));
    }
    ModoControloCustos = modoAntes;
}

// Works that link one plan file read it once for the run, and each prints the figures it prints
// on its own: the plan's purchases and finish beside its own term.
TEST_P(ProductionReportReadsTest, WorksSharingAPlanFilePrintWhatEachPrintsAlone)
{
    comCustos();
    insere(QStringLiteral("Obras"), {{"obra", "OB9"}, {"NomeObra", "OB9"}, {"Estado", true}, {"ref", 1}, {"donoobra", "Ana"},
                                     {"controleplaneamento", true}, {"linkproject", QStringLiteral("OB5/plano.xml")},
                                     {"datainicio", QDate(2026, 10, 1)}, {"prazo", 60}, {"prazoprorrogacao", 3}});
    const auto linhasDe = [](const QStringList &textos, const QString &obra) {
        const qsizetype inicio = textos.indexOf(QStringLiteral("Obra: ") + obra);
        QStringList bloco;
        for (qsizetype i = inicio; i >= 0 && i < textos.size(); ++i) {
            if (i > inicio && textos[i].startsWith(QStringLiteral("Obra: ")))
                break;
            bloco << textos[i];
        }
        return bloco;
    };
    const QStringList juntas = corre({QStringLiteral("OB9"), QStringLiteral("OB5"), QStringLiteral("OB6")}).textos;
    // Each with a work after it, whose line ends its block before the run's means.
    const QStringList ob9 = linhasDe(corre({QStringLiteral("OB9"), QStringLiteral("OB7")}).textos, QStringLiteral("OB9"));
    const QStringList ob5 = linhasDe(corre({QStringLiteral("OB5"), QStringLiteral("OB6")}).textos, QStringLiteral("OB5"));
    ASSERT_GT(ob9.size(), 3) << juntas.join(u'|').toStdString();
    EXPECT_EQ(linhasDe(juntas, QStringLiteral("OB9")).join(u'|').toStdString(), ob9.join(u'|').toStdString());
    EXPECT_EQ(linhasDe(juntas, QStringLiteral("OB5")).join(u'|').toStdString(), ob5.join(u'|').toStdString());
    EXPECT_NE(ob9.mid(1), ob5.mid(1)) << "each work's own term and costs";
}

// On a server the delay register's reads before it writes (the deadlines, the last rows, the
// all-sites sum) and the reads that follow it (the works' orders, weekly plans and cost sheets
// with their clients' documents and credits), none depending on another's rows, are said ahead
// together, answered in one exchange when the register writes nothing: a run after the week's
// first costs no more exchanges than the bound, in either of the modes, with the outside program
// or without it.
TEST_P(ProductionReportReadsTest, ARunOnAServerAsksTheReadsAroundTheDelayRegisterTogether)
{
    if (motor != Motor::Servidor)
        GTEST_SKIP() << "a file reads each statement as it comes";
    comCustos();
    const bool modoAntes = ModoControloCustos;
    struct Caso
    {
        const char *nome;
        bool proprias;
        bool comEmpresa;
        quint64 limite;
    };
    // Each of those reads cost an exchange of its own before: 20 and 18; then the own tables'
    // clients' documents and credits still took one each after the others (10).
    const Caso casos[] = {{"own tables", true, true, 5},
                          {"outside program", false, true, 8},
                          {"own tables, no outside program", true, false, 5}};
    QStringList dasProprias;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ModoControloCustos = c.proprias;
        PastaDadosEmpresa = c.comEmpresa ? empresa + QLatin1Char('/') : QString();
        const QStringList primeira = corre(varias, true).textos;
        const Corrida r = corre(varias);
        EXPECT_LE(r.enviados, c.limite);
        EXPECT_EQ(r.textos, primeira);
        // The own tables' credits whether or not the outside program is there.
        if (c.proprias && !dasProprias.isEmpty()) {
            EXPECT_EQ(r.textos, dasProprias);
        }
        if (c.proprias)
            dasProprias = r.textos;
    }
    ModoControloCustos = modoAntes;
}

// A run that writes each work's row of the week (the week's first run, or a later day's, whose
// days left moved) sends, on new connections, what the same run over one work sends.
TEST_P(ProductionReportReadsTest, ARunThatWritesTheWeeksRowsOfManyWorksSendsWhatItSendsForOne)
{
    comCustos();
    const QDateTime agora = kAgoraWR;
    struct Dia
    {
        int dias;
        const char *quando;
    };
    // One work on the week's first run and on its next day; then all of them a week later, and on
    // the day after.
    quint64 uma[2] = {}, todas[2] = {};
    // A run of the week before first: what the process reads once of a server's catalogue is read.
    Relogio::DefineAgora(agora.addDays(-7));
    corre(varias, true);
    for (const auto &[dias, quando] : {Dia{0, "the week's first run"}, Dia{1, "a later day"}}) {
        Relogio::DefineAgora(agora.addDays(dias));
        uma[dias] = corre({QStringLiteral("OB1")}, true).enviados;
    }
    for (const auto &[dias, quando] : {Dia{0, "the week's first run"}, Dia{1, "a later day"}}) {
        Relogio::DefineAgora(agora.addDays(7 + dias));
        const qint64 antes = linhasAtrasos();
        todas[dias] = corre(varias, true).enviados;
        // Each work with a plan gets its row and the week its all-works row (OB2 has no plan).
        EXPECT_EQ(linhasAtrasos() - antes, dias == 0 ? qint64(varias.size()) - 1 + 1 : 0) << quando;
        EXPECT_EQ(todas[dias], uma[dias]) << quando << ": over " << varias.size() << " works against one, cold";
    }
    Relogio::DefineAgora(agora);
}

// The cost figures the report prints of many works read together are each work's own, in either
// of the modes the clients' credits come from.
TEST_P(ProductionReportReadsTest, TheCostFiguresOfManyWorksReadTogetherAreEachWorksOwn)
{
    comCustos();
    const bool modoAntes = ModoControloCustos;
    const auto texto = [](const ImprimirRelatorioObra::FigurasObra &f) {
        QStringList t;
        for (const std::optional<double> &v : {f.faturado, f.valorAdjudicacao, f.custoMaoObra, f.limiteMaoObra, f.custoEquipamentos, f.debitos,
                                               std::optional<double>(f.ganhoNegociacao)})
            t << (v ? QString::number(*v, 'g', 17) : QStringLiteral("-"));
        return (t << f.inicio.toString(Qt::ISODate) << f.fim.toString(Qt::ISODate)).join(u' ').toStdString();
    };
    const auto nunca = [](const QString &) { return false; };
    for (const bool proprias : {false, true}) {
        ModoControloCustos = proprias;
        const std::vector<ImprimirRelatorioObra::FigurasObra> juntas = relatoriosobra::FigurasCustosObras(pasta, varias, nunca);
        ASSERT_EQ(juntas.size(), std::size_t(varias.size()));
        for (int i = 0; i < varias.size(); ++i)
            EXPECT_EQ(texto(juntas[std::size_t(i)]), texto(relatoriosobra::FigurasCustosObras(pasta, {varias[i]}, nunca)[0]))
                << varias[i].toStdString() << (proprias ? " own tables" : " outside program");
        // Each work's supplies, labour and documents are its own: OB5 and OB6 differ.
        const std::size_t ob5 = std::size_t(varias.indexOf(QStringLiteral("OB5")));
        EXPECT_NE(texto(juntas[ob5]), texto(juntas[ob5 + 1]));
        EXPECT_GT(juntas[ob5].custoMaoObra.value_or(0), 0);
        EXPECT_GT(juntas[ob5].debitos.value_or(0), 0);
        EXPECT_GT(juntas[ob5].faturado.value_or(0), 0) << (proprias ? "the own tables' client documents count" : "the outside postings count");
        EXPECT_GT(juntas[ob5 + 1].faturado.value_or(0), 0) << "OB6's postings under its code in another letter case";
        EXPECT_NE(juntas[ob5].faturado, juntas[ob5 + 1].faturado);
        // A work named twice, the second time in another spelling of its code, reads as each.
        const QStringList duas = {QStringLiteral("OB5"), QStringLiteral(" ob5"), QStringLiteral("OB6")};
        const std::vector<ImprimirRelatorioObra::FigurasObra> repetidas = relatoriosobra::FigurasCustosObras(pasta, duas, nunca);
        ASSERT_EQ(repetidas.size(), 3u);
        EXPECT_EQ(texto(repetidas[0]), texto(juntas[ob5]));
        EXPECT_EQ(texto(repetidas[1]), texto(juntas[ob5]));
        EXPECT_EQ(texto(repetidas[2]), texto(juntas[ob5 + 1]));
    }
    // Each work's clients of the outside program, named from its client table; none for a work
    // without postings.
    FolhaCustos::Pedido pedido;
    pedido.modoControloCustos = false;
    pedido.pastaControlo = pasta;
    pedido.pastaEmpresa = PastaDadosEmpresa;
    pedido.tentaAcesso = nunca;
    const std::vector<FolhaCustos::FolhaDeObra> folhas = FolhaCustos::CalculaVarias(pedido, varias);
    ASSERT_EQ(folhas.size(), std::size_t(varias.size()));
    for (int i = 0; i < varias.size(); ++i) {
        ASSERT_FALSE(folhas[std::size_t(i)].erro) << varias[i].toStdString();
        QStringList nomes;
        for (const FolhaCustos::Linha &l : folhas[std::size_t(i)].folha.linhas)
            if (l.tipo == FolhaCustos::Tipo::Cliente)
                nomes << l.nome;
        const bool comPostings = varias[i] != QStringLiteral("OB2") && varias[i] != QStringLiteral("OB3");
        EXPECT_EQ(nomes, comPostings ? QStringList({QStringLiteral("Cliente Sete"), QStringLiteral("Cliente Oito")}) : QStringList())
            << varias[i].toStdString();
    }
    // A company folder the works share that cannot be reached is asked about once for them all.
    ASSERT_TRUE(QDir().mkpath(raiz.path(QStringLiteral("SemEmpresa"))));
    pedido.pastaEmpresa = raiz.path(QStringLiteral("SemEmpresa"));
    int perguntas = 0;
    pedido.tentaAcesso = [&perguntas](const QString &) { return ++perguntas < 0; };
    for (const FolhaCustos::FolhaDeObra &f : FolhaCustos::CalculaVarias(pedido, varias))
        EXPECT_TRUE(f.folha.semEmpresa);
    EXPECT_EQ(perguntas, 1);
    ModoControloCustos = modoAntes;
}

BVX_NOS_DOIS_MOTORES(ProductionReportReadsTest);

namespace {

// Opens the window through the registry, shows it and refreshes it as its opener or the user
// does, then closes it; what escaped its events, if anything. props are what its opener gives it.
QString abreEFecha(const QString &forma, const QVariantMap &props = {})
{
    QString escapou;
    try {
        // A window that closes itself on what it found is gone by the end.
        const QPointer<ChildWindow> janela(WindowRegistry::create(forma));
        for (auto p = props.cbegin(); janela && p != props.cend(); ++p)
            janela->setProperty(p.key().toLatin1().constData(), p.value());
        // What a window reads as it is shown and when it is refreshed, as its opener or the user
        // refreshes it.
        if (janela && !WindowRegistry::isModal(forma))
            janela->show();
        QCoreApplication::processEvents();
        if (janela && janela->metaObject()->indexOfMethod("Actualizar()") >= 0)
            QMetaObject::invokeMethod(janela.data(), "Actualizar");
        QCoreApplication::processEvents();
        delete janela.data();
    } catch (const std::exception &e) {
        escapou = QString::fromLocal8Bit(e.what());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return escapou;
}

// A firm whose server asks for a password that the user, asked for it, did not give: every window
// of the firm opened through the registry says that the server asked for that user's password and
// none was given, naming both, or says nothing; never a file that cannot be opened or a database
// that cannot be read, and nothing escapes from its events.
class PalavraPasseEmFaltaTest : public FixtureRegistoObras
{
protected:
    PalavraPasseEmFaltaTest() { motor = Motor::Servidor; }

    void SetUp() override
    {
        FixtureRegistoObras::SetUp();
        if (IsSkipped())
            return;
        registerPurchasingWindows();
        registerPlanningWindows();
        // The same databases over the network, where the server asks for a password none keeps.
        semPalavra = *servidorteste::enderecoLoopback();
        semPalavra.database = motores.lugar.servidor->database;
        ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva()), {semPalavra}));
        secrets::secretStore().remove(semPalavra.secretKey());
        FuncoesPublicas::FechaConfiguracao();
        db::closeIdleServerConnections(0);
        // The user cancels the question.
        db::setServerPasswordPrompt([](const db::ServerAddress &) { return std::optional<QString>(); });
    }
    void TearDown() override
    {
        db::setServerPasswordPrompt({});
        db::closeIdleServerConnections(0);
        FixtureRegistoObras::TearDown();
    }

    db::ServerAddress semPalavra;
};

TEST_F(PalavraPasseEmFaltaTest, EveryFirmWindowSaysThePasswordIsMissingOrNothing)
{
    const QString esperado = Linguagens2::Traduz(16471).arg(
        semPalavra.user, QStringLiteral("%1:%2/%3").arg(semPalavra.host).arg(semPalavra.port).arg(semPalavra.database));
    // The clause a sentence of the window's own holds ("... could not be read: %1").
    const QString causa = Linguagens2::Traduz(16472);
    // Windows their openers give what they show (a plan, a month, a procedure): opened bare they
    // say that first, before anything of the firm is read. The order window is taken from its
    // register below.
    const QStringList dadasPeloQueAbre = {QStringLiteral("frmControleCompras"), QStringLiteral("frmControleGraficoDesvios"),
                                          QStringLiteral("frmControleListaFCL"), QStringLiteral("frmNotaEncomenda2"),
                                          QStringLiteral("frmPlano2"), QStringLiteral("frmProcedimento")};
    // A budget open with a comparison map awarded, as the windows of a work's purchases need.
    const FixtureMapa orcamento;
    QStringList falhas;
    scriptedHost().setFailureHandler([](const QString &) {});
    for (const QString &forma : WindowRegistry::registeredForms()) {
        if (dadasPeloQueAbre.contains(forma))
            continue;
        scriptedHost().reset();
        const QString escapou = abreEFecha(forma);
        if (!escapou.isEmpty())
            falhas << forma + QStringLiteral(": escaped: ") + escapou;
        for (const auto &q : scriptedHost().asked())
            if (q.text != esperado && !q.text.contains(causa))
                falhas << forma + QStringLiteral(": ") + q.text;
    }
    // The order window from its register, the map's kind of order chosen: before, having read
    // nothing of the firm it asked the user's name and e-mail.
    {
        scriptedHost().reset();
        NotaEncomenda::DefineTipo(DbOrcamento, orcamento.mapa, *NotaEncomenda::Le(DbOrcamento, orcamento.mapa), true, false);
        const bool modoObras = std::exchange(ModoObras, true);
        frmMapasComparativos registo;
        registo.show();
        for (size_t i = 0; i < registo.Linhas().size(); ++i)
            if (registo.Linhas()[i].id == orcamento.mapa)
                registo.MSFG->setRow(int(i) + 1);
        registo.MSFG->setCol(frmMapasComparativos::colEncomenda);
        EXPECT_NO_THROW(registo.ComandoColuna(frmMapasComparativos::colEncomenda));
        QCoreApplication::processEvents();
        EXPECT_EQ(WindowRegistry::loaded(QStringLiteral("frmNotaEncomenda2")).size(), 1) << "the register opened the order";
        for (ChildWindow *w : WindowRegistry::loaded(QStringLiteral("frmNotaEncomenda2")))
            delete w;
        ModoObras = modoObras;
        for (const auto &q : scriptedHost().asked())
            if (q.text != esperado && !q.text.contains(causa))
                falhas << QStringLiteral("frmNotaEncomenda2 from frmMapasComparativos: ") + q.text;
    }
    reportDialogFailuresToTest();
    DbOrcamento.close();
    DbBaseDados.close();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();

    // The site direction's pop-up, asked for its menu, let the unreadable rights escape its event.
    scriptedHost().reset();
    const std::unique_ptr<ChildWindow> popup(WindowRegistry::create(QStringLiteral("PopUpDirecaoObra")));
    ASSERT_TRUE(popup);
    scriptedHost().expectMessage(MsgAnswer::Ok, esperado);
    EXPECT_NO_THROW(QMetaObject::invokeMethod(popup.get(), "MostraPoPupDirecaoObra"));
    EXPECT_TRUE(scriptedHost().drained());
}

// A firm whose server turns the program away before any password goes (TLS refused, a certificate
// nobody trusted, a certificate made out to another name): the cost sheets say the server's reason,
// naming the user and the server, never that the database could not be opened or saved.
class RecusaFolhasTest : public FixtureRegistoObras
{
protected:
    RecusaFolhasTest() { motor = Motor::Servidor; }
};

TEST_F(RecusaFolhasTest, TheCostSheetsSayWhyTheServerTurnedTheProgramAway)
{
    ASSERT_TRUE(QSslSocket::supportsSsl());
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const servidorteste::CertificadoProprio seu = servidorteste::fazCertificado(pasta, QStringLiteral("127.0.0.1"));
    const servidorteste::CertificadoProprio outroNome = servidorteste::fazCertificado(pasta, QStringLiteral("outro.servidor"));
    ASSERT_FALSE(seu.impressao.isEmpty() || outroNome.impressao.isEmpty()) << "openssl made no certificate";
    const servidorteste::Intermediario semConfianca(servidorteste::PedidoSenha::EmClaro, &seu);
    const servidorteste::Intermediario outro(servidorteste::PedidoSenha::EmClaro, &outroNome);
    const int empresa = EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva());
    db::ServerAddress semTls = *servidorteste::enderecoLoopback();
    semTls.database = motores.lugar.servidor->database;
    semTls.unencryptedAllowed = false;
    db::ServerAddress desconhecido = semTls;
    desconhecido.port = semConfianca.porta();
    db::ServerAddress outroCertificado = semTls;
    outroCertificado.port = outro.porta();
    outroCertificado.caFile = outroNome.ficheiro;
    const auto onde = [](const db::ServerAddress &a) { return QStringLiteral("%1:%2/%3").arg(a.host).arg(a.port).arg(a.database); };
    const struct
    {
        const char *nome;
        db::ServerAddress endereco;
        QString causa;
    } casos[] = {
        {"TLS refused", semTls, Linguagens2::Traduz(17540).arg(semTls.user, onde(semTls))},
        {"a certificate nobody trusted", desconhecido, Linguagens2::Traduz(18405).arg(desconhecido.user, onde(desconhecido))},
        {"a certificate made out to another name", outroCertificado, Linguagens2::Traduz(17540).arg(outroCertificado.user, onde(outroCertificado))},
    };
    // The sheet's own words for a database that could not be opened, before the file it names.
    const QString naoAbre = Linguagens2::Traduz(6123).section(QStringLiteral("%1"), 0, 0);
    scriptedHost().setFailureHandler([](const QString &) {});
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(empresa, {c.endereco}));
        ASSERT_TRUE(secrets::secretStore().write(c.endereco.secretKey(), servidorteste::palavraPasse()));
        for (const char *forma : {"frmControle2MO", "frmControle3", "frmControle5"}) {
            SCOPED_TRACE(forma);
            FuncoesPublicas::FechaConfiguracao();
            db::closeIdleServerConnections(0);
            scriptedHost().reset();
            EXPECT_EQ(abreEFecha(QString::fromLatin1(forma), {{QStringLiteral("obra"), QStringLiteral("OB1")}}), QString());
            QStringList vistas;
            for (const auto &q : scriptedHost().asked())
                vistas << q.text;
            EXPECT_TRUE(std::any_of(vistas.begin(), vistas.end(), [&](const QString &v) { return v.contains(c.causa); }))
                << vistas.join(QLatin1Char('\n')).toStdString();
            EXPECT_FALSE(std::any_of(vistas.begin(), vistas.end(), [&](const QString &v) { return v.contains(naoAbre); }))
                << vistas.join(QLatin1Char('\n')).toStdString();
        }
        secrets::secretStore().remove(c.endereco.secretKey());
    }
    reportDialogFailuresToTest();
}

} // namespace
