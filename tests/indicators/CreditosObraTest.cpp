#include "costcontrol/monthly/FixtureLedgora.h"

#include "costcontrol/data/Adiantamentos.h"
#include "costcontrol/data/ConferenciaFaturas.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/FolhaCustos.h"
#include "costcontrol/data/GarantiasObra.h"
#include "costcontrol/data/ModeloObras.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "costcontrol/data/ResultadosAnuais.h"
#include "costcontrol/data/ResultadosMensais.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "indicators/data/IndicadoresMensaisObras.h"
#include "indicators/management/ContextoIndicadores.h"
#include "support/Fixture.h"
#include "support/PostingsExternos.h"
#include "support/ServidorBaseDados.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

namespace RM = ResultadosMensais;

namespace {

// One work's credits as every reader shows them, over one file: each case adds its documents,
// advances or corrections to an invoice of 1000 in March 2020, in the firm's own tables and in
// the outside program's postings alike.
class CreditosObraTest : public FixtureLedgora
{
public:
    using FixtureLedgora::Posting;
    using FixtureLedgora::altera;
    using FixtureLedgora::correcao;
    using FixtureLedgora::dia;

    void SetUp() override
    {
        FixtureLedgora::SetUp();
        if (IsSkipped())
            return;
        DiferimentoClientes = 0;
        DiferimentoFornecedores = 0;
        // The supplier line that opens the work's first month, March 2020.
        fornecedor(10, 40, dia(2020, 3, 2), 100);
    }

    // A client document of the own tables with its lines (description, value) of one day.
    void documento(qint64 numero, const char *tipo, const QDateTime &data, std::vector<std::pair<const char *, double>> linhas,
                   bool anulada = false, qint64 cliente = 5)
    {
        insere(QStringLiteral("FaturasClientes"), {{"nfatura", numero}, {"tipo", QString::fromLatin1(tipo)}, {"cliente", cliente},
                                                    {"nomecliente", QStringLiteral("Dono")}, {"data", data}, {"anulada", anulada}});
        for (const auto &[descricao, valor] : linhas)
            insere(QStringLiteral("ListaFornecimentosClientes"),
                   {{"nfornecimento", numero}, {"cliente", cliente}, {"obra", QStringLiteral("A1")}, {"tipodocumento", QString::fromLatin1(tipo)},
                    {"descricao", QString::fromUtf8(descricao)}, {"data", data}, {"valorsemiva", valor}});
    }

    void marca(qint64 numero, const char *tipo, bool adiantamento, qint64 cliente = 5)
    {
        insere(QStringLiteral("adiantamentos"), {{"fatura", numero}, {"tipofatura", QString::fromLatin1(tipo)}, {"cliente", QString::number(cliente)},
                                                  {"obra", QStringLiteral("A1")}, {"adiantamento", adiantamento}, {"valor", 500.0}, {"anulada", false}});
    }

    void regista()
    {
        db::Database base = controlo();
        Adiantamentos::Regista(base);
    }

    // Every reader's figure for work A1, whatever its dates, by reader.
    std::map<std::string, double> figuras(bool proprias)
    {
        std::map<std::string, double> f;
        db::Database base = controlo();
        const std::unique_ptr<RM::FonteClientes> fonte =
            proprias ? std::unique_ptr<RM::FonteClientes>(std::make_unique<RM::ClientesProprios>())
                     : std::make_unique<LancamentosLedgora::ClientesLedgora>(empresa);

        const RM::Resultado mensal = RM::Calcula(base, QStringLiteral("A1"), *fonte, 0, 0, Relogio::Hoje());
        f["monthly results"] = mensal.meses.empty() ? 0 : mensal.meses.back().creditos;
        double lista = 0;
        for (const RM::Mes &m : mensal.meses)
            for (const RM::Documento &d : RM::Documentos(base, {QStringLiteral("A1"), m.clientes, m.fornecedores, 0, 0}, *fonte).documentos)
                if ((d.tipo == RM::Documento::Tipo::Cliente || d.tipo == RM::Documento::Tipo::Correcao) && !d.adiantamento)
                    lista += d.valor;
        f["month lists"] = lista;

        ResultadosAnuais::Pedido anual;
        anual.fonte = proprias ? ResultadosAnuais::Fonte::Proprias : ResultadosAnuais::Fonte::Externa;
        anual.hoje = Relogio::Hoje();
        anual.pastaEmpresa = empresa;
        double anos = 0;
        for (anual.ano = 2020; anual.ano <= 2021; ++anual.ano)
            for (const ResultadosAnuais::Obra &o : ResultadosAnuais::Calcula(base, anual).obras)
                if (o.codigo == QLatin1String("A1"))
                    for (const ResultadosAnuais::MesObra &m : o.meses)
                        anos += m.creditos;
        f["yearly results"] = anos;

        // The lists of every work read each work's sums per document; the full read of every
        // work's lines gives the same.
        const QString chave = CreditosObra::Chave(QStringLiteral("A1"));
        f["every work's lines"] = CreditosObra::Creditos::Le(base, *fonte).Totais().value(chave);
        f["every work's sums per document"] = CreditosObra::Creditos::TotaisDasObras(base, *fonte).value(chave);

        ModeloObras modelo(pasta);
        EXPECT_TRUE(modelo.Carrega(proprias, empresa, false));
        for (const ModeloObras::Linha &l : modelo.linhas())
            if (l.obra == QLatin1String("A1"))
                f["works list"] = l.celula(ModeloObras::ColunaFaturacao).valor.toDouble();

        FolhaCustos::Pedido folha;
        folha.obra = QStringLiteral("A1");
        folha.modoControloCustos = proprias;
        folha.pastaControlo = pasta;
        folha.pastaEmpresa = empresa;
        f["cost sheet"] = FolhaCustos::Calcula(folha).totalClientes;

        // The client's documents list holds its documents alone: the corrections are added here.
        ConferenciaFaturas::Pedido conferencia{QStringLiteral("A1"), 5, false, proprias, pasta, empresa};
        double correcoes = 0;
        const CreditosObra::Creditos daObra = CreditosObra::Creditos::Le(base, *fonte, QStringLiteral("A1"));
        for (const CreditosObra::Credito &e : daObra.Entradas())
            if (e.origem == CreditosObra::Credito::Origem::Correcao && e.conta)
                correcoes += e.valor;
        f["client documents list"] = ConferenciaFaturas::Documentos(conferencia).total + correcoes;

        // The firm-wide monthly indicators hold this one work alone.
        IndicadoresMensaisObras::Pedido indicadores;
        indicadores.dc = 0;
        indicadores.df = 0;
        indicadores.hoje = Relogio::Hoje();
        IndicadoresMensaisObras::Resultado meses;
        if (proprias) {
            meses = IndicadoresMensaisObras::CalculaProprias(base, indicadores);
        } else {
            IndicadoresMensaisObras::FontesExternas fontes;
            fontes.pastaEmpresa = empresa;
            fontes.pastaControlo = pasta;
            meses = IndicadoresMensaisObras::CalculaExterna(base, fontes, indicadores);
        }
        double faturacao = 0;
        for (const IndicadoresMensaisObras::Mes &m : meses.meses)
            faturacao += m.celulas[IndicadoresMensaisObras::ColFaturacao].numero.value_or(0);
        f["monthly indicators"] = faturacao;

        if (!proprias) {
            FuncoesPublicas::Contexto contexto(pasta, empresa, Relogio::Hoje());
            const FuncoesPublicas::MovimentosClientes *movimentos = contexto.Movimentos();
            const FuncoesPublicas::MovimentosObra *obra = movimentos ? FuncoesPublicas::MovimentosDaObra(*movimentos, QStringLiteral("A1")) : nullptr;
            f["management indicators"] = obra ? obra->AteDia(QDate(2030, 1, 1)) : 0;
        }
        return f;
    }

    // What the guarantees hold a retention on: advances counted as invoicing; the same from the
    // sums per document of every work.
    double garantias()
    {
        db::Database base = controlo();
        const double todas = CreditosObra::Creditos::TotaisDasObras(base, LancamentosLedgora::ClientesLedgora(empresa),
                                                                    GarantiasObra::OpcoesFaturacao())
                                 .value(CreditosObra::Chave(QStringLiteral("A1")));
        const double faturacao = GarantiasObra::Faturacao(empresa, base, QStringLiteral("A1"));
        EXPECT_NEAR(todas, faturacao, 1e-6) << "every work's sums per document";
        return faturacao;
    }
};

struct Caso
{
    const char *nome;
    // The own tables' documents and the outside program's postings beside the invoice of 1000.
    std::function<void(CreditosObraTest &)> proprias;
    std::vector<CreditosObraTest::Posting> externos;
    std::function<void(CreditosObraTest &)> depois; // marks and corrections, in both modes
    double creditos;
    double adiantamentos; // what the guarantees add back
};

CreditosObraTest::Posting posting(double nr, const QDate &data, double vunit, const char *descr, const char *op = "S")
{
    CreditosObraTest::Posting p{nr, data, op, vunit, 100};
    p.descr = QString::fromUtf8(descr);
    return p;
}

// Every reader of a work's credits over the rows as they are stored, on both engines.
class CreditosObraMotores : public CreditosObraTest, public ::testing::WithParamInterface<Motor>
{
protected:
    CreditosObraMotores() { motor = GetParam(); }
};
BVX_NOS_DOIS_MOTORES(CreditosObraMotores);

TEST_P(CreditosObraMotores, EveryReaderShowsTheSameCreditsForAdvancesAndCorrectionsInBothModes)
{
    using T = CreditosObraTest;
    const auto nada = [](T &) {};
    const QDate marco(2020, 3, 5);
    const Caso casos[] = {
        {"an advance recorded", [](T &t) { t.documento(2, "FT", t.dia(2020, 3, 5), {{"Adiantamento de obra", 500}}); },
         {posting(2, marco, 5, "Adiantamento de obra")}, [](T &t) { t.regista(); }, 1000, 500},
        {"an advance not yet recorded", [](T &t) { t.documento(2, "FT", t.dia(2020, 3, 5), {{"Adiantamento de obra", 500}}); },
         {posting(2, marco, 5, "Adiantamento de obra")}, nada, 1000, 500},
        {"an advance the user answered \"Não\" for", [](T &t) { t.documento(2, "FT", t.dia(2020, 3, 5), {{"Adiantamento", 500}}); },
         {posting(2, marco, 5, "Adiantamento")}, [](T &t) { t.marca(2, "FT", false); }, 1500, 0},
        {"an advance changed", [](T &t) {
             t.documento(2, "FT", t.dia(2020, 3, 5), {{"Adiantamento", 500}});
             t.regista();
             t.altera([](db::Database &b) { b.execute(fixtureDoor(), QStringLiteral("UPDATE ListaFornecimentosClientes SET valorsemiva = 600 WHERE nfornecimento = 2")); });
         },
         {posting(2, marco, 6, "Adiantamento")}, [](T &t) { t.regista(); }, 1000, 600},
        {"a cancelled advance, its client's only document",
         [](T &t) { t.documento(2, "FT", t.dia(2020, 3, 5), {{"Adiantamento", 500}}, true, 6); }, {},
         [](T &t) {
             t.marca(2, "FT", true, 6);
             t.regista();
         },
         1000, 0},
        {"a credit note deducting an advance",
         [](T &t) {
             t.documento(2, "FT", t.dia(2020, 3, 5), {{"Adiantamento", 500}});
             t.documento(3, "NC", t.dia(2020, 4, 5), {{"Dedução do adiantamento", -500}});
         },
         {posting(2, marco, 5, "Adiantamento"), posting(3, QDate(2020, 4, 5), 5, "Dedução do adiantamento", "E")},
         [](T &t) { t.regista(); }, 1000, 0},
        {"an advance among marks of numbers far apart",
         [](T &t) { t.documento(2, "FT", t.dia(2020, 3, 5), {{"Pagamento inicial", 500}}); }, {posting(2, marco, 5, "Pagamento inicial")},
         [](T &t) {
             t.marca(50000000, "FT", false);
             t.marca(2, "FT", true);
         },
         1000, 500},
        {"an advance of two lines", [](T &t) { t.documento(2, "FT", t.dia(2020, 3, 5), {{"Adiantamento", 600}, {"Restante", 400}}); }, {},
         [](T &t) { t.regista(); }, 1000, 1000},
        {"a correction in the invoice's month", nada, {}, [](T &t) { t.correcao(t.dia(2020, 3, 20), 250, QStringLiteral("Revisão de preços")); },
         1250, 0},
        {"a correction before the first month", nada, {}, [](T &t) { t.correcao(t.dia(2020, 1, 15), 5000, QStringLiteral("Revisão de preços")); },
         1000, 0},
        {"a correction after the last month", nada, {}, [](T &t) { t.correcao(t.dia(2020, 7, 10), 300, QStringLiteral("Revisão de preços")); },
         1300, 0},
        {"a correction about an advance", nada, {},
         [](T &t) { t.correcao(t.dia(2020, 3, 20), 70, QStringLiteral("Acerto do ADIANTAMENTO")); }, 1000, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char *t : {"ListaFornecimentosClientes", "FaturasClientes", "adiantamentos", "correcaoclientes"})
            altera([t](db::Database &b) { b.execute(fixtureDoor(), QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)); });
        documento(1, "FT", dia(2020, 3, 2), {{"Auto de medição", 1000}});
        c.proprias(static_cast<T &>(*this));
        std::vector<Posting> postings{posting(1, QDate(2020, 3, 2), 10, "Auto de medição")};
        postings.insert(postings.end(), c.externos.begin(), c.externos.end());
        escreve(postings);
        c.depois(static_cast<T &>(*this));
        for (const bool proprias : {true, false}) {
            SCOPED_TRACE(proprias ? "the firm's own tables" : "the outside program's postings");
            const std::map<std::string, double> f = figuras(proprias);
            EXPECT_EQ(f.size(), proprias ? 9u : 10u); // every reader gave its figure
            for (const auto &[leitor, valor] : f)
                EXPECT_NEAR(valor, c.creditos, 1e-6) << leitor;
        }
        // The guarantees hold their retention on the outside postings, advances included.
        if (!c.externos.empty() || c.adiantamentos == 0) {
            EXPECT_NEAR(garantias(), c.creditos + c.adiantamentos, 1e-6) << "guarantees";
        }
    }
}

// An older mark that names no year fits two documents of the outside postings of its number, one
// a year (the two postings share their id and number, so each line joins both): it marks
// neither, in the reads of every work as in the full read, though no line names an advance.
TEST_F(CreditosObraTest, AnOlderMarkFittingTwoDocumentsMarksNeitherInTheReadsOfEveryWork)
{
    escreve({posting(1, QDate(2020, 3, 2), 10, "Auto de medição"), posting(2, QDate(2020, 3, 5), 3, "Auto de medição"),
             posting(2, QDate(2021, 3, 5), 2, "Auto de medição")});
    marca(2, "FT", true);
    db::Database base = controlo();
    const LancamentosLedgora::ClientesLedgora fonte(empresa);
    const QString chave = CreditosObra::Chave(QStringLiteral("A1"));
    // Each of the two lines of number 2 with both postings: 300 + 200 in 2020 and again in 2021.
    EXPECT_NEAR(CreditosObra::Creditos::Le(base, fonte).Totais().value(chave), 2000, 1e-9);
    EXPECT_NEAR(CreditosObra::Creditos::TotaisDasObras(base, fonte).value(chave), 2000, 1e-9);
    CreditosObra::Creditos::ContasPorDia contas = CreditosObra::Creditos::ContasDasObras(base, fonte);
    double porDia = 0;
    for (const auto &[dia, valor] : contas[chave])
        porDia += valor;
    EXPECT_NEAR(porDia, 2000, 1e-9);
}

// Cents add up before the figure is rounded for showing, in every reader: none rounds its rows
// one by one.
TEST_P(CreditosObraMotores, EveryReaderShowsCorrectionsOfCentsAddedBeforeRounding)
{
    documento(1, "FT", dia(2020, 3, 2), {{"Auto de medição", 1000}});
    for (int i = 0; i < 4; ++i)
        correcao(dia(2020, 3, 20), 0.49, QStringLiteral("Revisão de preços"));
    escreve({posting(1, QDate(2020, 3, 2), 10, "Auto de medição")});
    for (const bool proprias : {true, false}) {
        SCOPED_TRACE(proprias ? "the firm's own tables" : "the outside program's postings");
        for (const auto &[leitor, valor] : figuras(proprias))
            EXPECT_EQ(FuncoesPublicas::FormataNumero(valor, 0), FuncoesPublicas::FormataNumero(1002, 0)) << leitor;
    }
}

// A work's code is matched one way by every reader, one work's or every work's: letter case aside.
TEST_P(CreditosObraMotores, EveryReaderCountsAWorksCodeWrittenInOtherCaseInBothModes)
{
    documento(1, "FT", dia(2020, 3, 2), {{"Auto de medição", 1000}});
    insere(QStringLiteral("FaturasClientes"), {{"nfatura", qint64(2)}, {"tipo", QStringLiteral("FT")}, {"cliente", qint64(5)},
                                                {"nomecliente", QStringLiteral("Dono")}, {"data", dia(2020, 3, 10)}, {"anulada", false}});
    insere(QStringLiteral("ListaFornecimentosClientes"),
           {{"nfornecimento", qint64(2)}, {"cliente", qint64(5)}, {"obra", QStringLiteral("a1")}, {"tipodocumento", QStringLiteral("FT")},
            {"descricao", QStringLiteral("Auto de medição")}, {"data", dia(2020, 3, 10)}, {"valorsemiva", 700.0}});
    Posting minusculas = posting(2, QDate(2020, 3, 10), 7, "Auto de medição");
    minusculas.obra = "a1";
    escreve({posting(1, QDate(2020, 3, 2), 10, "Auto de medição"), minusculas});
    for (const bool proprias : {true, false}) {
        SCOPED_TRACE(proprias ? "the firm's own tables" : "the outside program's postings");
        for (const auto &[leitor, valor] : figuras(proprias))
            EXPECT_NEAR(valor, 1700, 1e-6) << leitor;
    }
}

// The management indicators keep the works' credits between runs only while none of the files
// they were read from changed: the outside program may rewrite its document lines alone.
TEST_F(CreditosObraTest, ManagementIndicatorsReadTheCreditsAgainWhenOnlyTheDocumentLinesChange)
{
    const auto figura = [&] {
        FuncoesPublicas::Contexto contexto(pasta, empresa, Relogio::Hoje());
        const FuncoesPublicas::MovimentosClientes *m = contexto.Movimentos();
        const FuncoesPublicas::MovimentosObra *o = m ? FuncoesPublicas::MovimentosDaObra(*m, QStringLiteral("A1")) : nullptr;
        return o ? o->AteDia(QDate(2030, 1, 1)) : -1.0;
    };
    escreve({posting(1, QDate(2020, 3, 2), 10, "Auto de medição"), posting(2, QDate(2020, 3, 5), 5, "Auto de medição")});
    EXPECT_DOUBLE_EQ(figura(), 1500);
    const QString postings = ficheiro("STKCC1.DBF"), linhas = ficheiro("FACT02.DBF");
    const QDateTime postingsAntes = QFileInfo(postings).lastModified(), linhasAntes = QFileInfo(linhas).lastModified();
    // The same postings, their second document line now naming an advance.
    escreve({posting(1, QDate(2020, 3, 2), 10, "Auto de medição"), posting(2, QDate(2020, 3, 5), 5, "Adiantamento de obra")});
    const auto poeData = [](const QString &caminho, const QDateTime &data) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(data, QFileDevice::FileModificationTime));
    };
    poeData(postings, postingsAntes);
    poeData(linhas, linhasAntes.addSecs(10));
    EXPECT_DOUBLE_EQ(figura(), 1000);
}

// A cost-control database on the server has no file whose size and time tell a change: the
// credits it gives are read again each time, so a correction another workstation saved there shows.
TEST_F(CreditosObraTest, ManagementIndicatorsReadTheCreditsAgainFromTheServer)
{
    BVX_PRECISA_SERVIDOR();
    escreve({posting(1, QDate(2020, 3, 2), 10, "Auto de medição"), posting(2, QDate(2020, 3, 5), 5, "Auto de medição")});
    const QString esquema = BasesFirma::EsquemaDe(QStringLiteral("BREVANTIX.CCUSTOS"));
    db::ServerAddress servidor = *servidorteste::baseDadosPropria(QStringLiteral("creditos"), {esquema});
    {
        db::ServerAddress a = servidor;
        a.schema = esquema;
        servidorteste::copiaParaServidor(caminho(), a);
    }
    const QString chavePasta = EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", 0);
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chavePasta, pasta);
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {servidor}));
    const auto figura = [&] {
        FuncoesPublicas::Contexto contexto(pasta, empresa, Relogio::Hoje());
        const FuncoesPublicas::MovimentosClientes *m = contexto.Movimentos();
        const FuncoesPublicas::MovimentosObra *o = m ? FuncoesPublicas::MovimentosDaObra(*m, QStringLiteral("A1")) : nullptr;
        return o ? o->AteDia(QDate(2030, 1, 1)) : -1.0;
    };
    EXPECT_DOUBLE_EQ(figura(), 1500);
    {
        servidor.schema = esquema;
        db::Database noServidor = db::Database::openServer(servidor);
        noServidor.execute(db::NewRecord(), QStringLiteral("INSERT INTO correcaoclientes (obra, data, valor, descricao) VALUES (?, ?, ?, ?)"),
                           {QStringLiteral("A1"), dia(2020, 3, 10), 200.0, QStringLiteral("Revisão de preços")});
    }
    const double depois = figura();
    BasesFirma::GuardaLugarEmpresa(0, {});
    EXPECT_DOUBLE_EQ(depois, 1700);
}

// The firm-wide sums read the outside lines without their texts: the same lines as the full read,
// in the same order, whatever the postings' order, sides, signs, sites or shared keys.
TEST_F(CreditosObraTest, TheReadWithoutTextsGivesTheFullReadsLines)
{
    auto linha = [](double nr, const QDate &data, const char *descr, const char *op = "S") {
        CreditosObraTest::Posting p{nr, data, op, 10, 100};
        p.descr = QString::fromUtf8(descr);
        return p;
    };
    std::vector<Posting> postings{linha(7, QDate(2020, 5, 1), "Auto de medição"), linha(3, QDate(2020, 3, 9), "Adiantamento de obra"),
                                  linha(4, QDate(2020, 3, 9), "Devolução", "E"), linha(3, QDate(2020, 2, 1), "Segunda linha")};
    postings.push_back(linha(8, QDate(2020, 4, 2), "Outra obra"));
    postings.back().obra = "B2";
    postings.push_back(linha(9, QDate(2020, 4, 3), "Fornecedor"));
    postings.back().cf = "F";
    postings.push_back(linha(10, QDate(2020, 4, 4), "Sem valor"));
    postings.back().valor = 0;
    postings.push_back(linha(11, QDate(2020, 4, 5), "Linha sem total"));
    postings.back().totallin = 0;
    escreve(postings);

    db::Database base = controlo();
    const LancamentosLedgora::ClientesLedgora fonte(empresa);
    for (const QString &obra : {QString(), QStringLiteral("A1")}) {
        SCOPED_TRACE(obra.toStdString());
        const std::vector<RM::LinhaCliente> todas = fonte.Linhas(base, obra);
        const std::vector<RM::LinhaCliente> semTextos = fonte.LinhasSemTextos(base, obra);
        ASSERT_EQ(semTextos.size(), todas.size());
        ASSERT_EQ(todas.size(), obra.isEmpty() ? 7u : 6u); // number 3: two postings, each joined to both its lines
        for (std::size_t i = 0; i < todas.size(); ++i) {
            SCOPED_TRACE(i);
            const RM::LinhaCliente &a = todas[i], &b = semTextos[i];
            EXPECT_EQ(b.id, a.id);
            EXPECT_EQ(b.fatura, a.fatura);
            EXPECT_EQ(b.tipo, a.tipo);
            EXPECT_EQ(b.cliente, a.cliente);
            EXPECT_EQ(b.obra, a.obra);
            EXPECT_EQ(b.data, a.data);
            EXPECT_EQ(b.valor, a.valor);
            EXPECT_EQ(b.iva, a.iva);
            EXPECT_EQ(b.nomeiaAdiantamento, CreditosObra::NomeiaAdiantamento(a.descricao));
            EXPECT_TRUE(b.descricao.isEmpty() && b.nomeCliente.isEmpty() && b.referencia.isEmpty());
        }
    }
}

// The credits by day of every work, which the management indicators sum as they come, are the
// entries of the full read that count, work by work and in the same order once taken by day:
// lines out of date order, codes in other case, a number shared by two postings and two lines,
// advances named and marked, returns and corrections on a line's day and before the first month.
TEST_F(CreditosObraTest, TheCreditsByDayAreTheCountingEntriesInTheirOrder)
{
    auto linha = [](double nr, const QDate &data, double vunit, const char *obra, const char *descr = "Auto de medição",
                    const char *op = "S") {
        CreditosObraTest::Posting p{nr, data, op, vunit, 1};
        p.obra = obra;
        p.descr = QString::fromUtf8(descr);
        return p;
    };
    escreve({linha(7, QDate(2020, 5, 1), 0.1, "A1"), linha(3, QDate(2020, 3, 9), 0.2, " a1"), linha(4, QDate(2020, 3, 9), 0.3, "A1", "Devolução", "E"),
             linha(3, QDate(2020, 2, 1), 0.7, "A1", "Segunda linha"), linha(5, QDate(2020, 3, 9), 0.4, "B2", "Adiantamento de obra"),
             linha(6, QDate(2020, 3, 9), 0.5, "B2"), linha(8, QDate(2020, 3, 9), 0.6, "a1 "), linha(9, QDate(2020, 4, 2), 0.8, "B2")});
    documento(1, "FT", dia(2020, 3, 9), {{"Auto de medição", 0.1}, {"Revisão", 0.2}});
    documento(2, "FT", dia(2020, 2, 9), {{"Adiantamento", 0.3}});
    documento(9, "FT", dia(2020, 4, 2), {{"Auto", 0.4}});
    marca(9, "FT", true);
    marca(9, "FT", true, 6);
    correcao(dia(2020, 3, 9), 0.25, QStringLiteral("Revisão de preços"));
    correcao(dia(2019, 3, 9), 9, QStringLiteral("Antes do primeiro mês"));
    correcao(dia(2020, 2, 1), 0.35, QStringLiteral("Acerto"));

    db::Database base = controlo();
    const auto compara = [&](bool proprias, std::size_t obras) {
        SCOPED_TRACE(proprias ? "the firm's own tables" : "the outside program's postings");
        const std::unique_ptr<RM::FonteClientes> fonte =
            proprias ? std::unique_ptr<RM::FonteClientes>(std::make_unique<RM::ClientesProprios>())
                     : std::make_unique<LancamentosLedgora::ClientesLedgora>(empresa);
        CreditosObra::Creditos::ContasPorDia esperadas;
        const CreditosObra::Creditos todas = CreditosObra::Creditos::Le(base, *fonte, QString(), {.semTextos = true});
        for (const CreditosObra::Credito &e : todas.Entradas())
            if (e.conta)
                esperadas[e.chave].emplace_back(e.data.date(), e.valor);
        CreditosObra::Creditos::ContasPorDia contas = CreditosObra::Creditos::ContasDasObras(base, *fonte);
        EXPECT_EQ(contas.size(), esperadas.size());
        EXPECT_EQ(esperadas.size(), obras);
        for (auto &[chave, entradas] : esperadas) {
            SCOPED_TRACE(chave.toStdString());
            const auto porDia = [](const auto &a, const auto &b) { return a.first < b.first; };
            std::vector<std::pair<QDate, double>> &lidas = contas[chave];
            std::stable_sort(lidas.begin(), lidas.end(), porDia);
            std::stable_sort(entradas.begin(), entradas.end(), porDia);
            EXPECT_EQ(lidas, entradas);
        }
    };
    compara(true, 1);
    compara(false, 2);
    // Postings in the order of their ids, their lines the other way round.
    std::vector<PostingExterno> emOrdem;
    for (int i = 0; i < 6; ++i) {
        emOrdem.push_back(PostingExterno::De(i % 2 ? "A1" : "b2 ", 5, "C", i == 3 ? "E" : "S", 0.1 * (i + 1), 1));
        emOrdem.back().data = QDate(2020, 3, 1 + i / 2);
    }
    EscrevePostingsExternos(empresa, emOrdem, {}, true);
    compara(false, 2);
    const LancamentosLedgora::ClientesLedgora fonte(empresa);
    EXPECT_EQ(fonte.LinhasSemTextos(base, QString()).size(), fonte.Linhas(base, QString()).size());
    double total = 0;
    for (const auto &[chave, entradas] : CreditosObra::Creditos::ContasDasObras(base, fonte))
        for (const auto &[dia, valor] : entradas)
            total += valor;
    // Every posting (the fourth a return) and the correction of March, the works' first month.
    EXPECT_NEAR(total, 0.1 + 0.2 + 0.3 - 0.4 + 0.5 + 0.6 + 0.25, 1e-9);
}

} // namespace
