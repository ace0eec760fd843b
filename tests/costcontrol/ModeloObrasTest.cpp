#include "costcontrol/FixtureControlo.h"

#include "common/Globais.h"
#include "costcontrol/data/ChaveDocumento.h"
#include "costcontrol/data/CreditosObra.h"
#include "costcontrol/data/ModeloObras.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TableWriter.h"
#include "support/Fixture.h"
#include "support/PostingsExternos.h"

#include <QDate>

#include <map>
#include <utility>

using M = ModeloObras;

namespace {

// A document of a party with its lines, each line (work, value), all of 1 February 2024.
void documento(db::Database &base, const char *cabecalhos, const char *linhas, const char *parte, qint64 numero, qint64 quem,
               const char *tipo, bool anulada, const std::vector<std::pair<const char *, double>> &valores,
               const char *descricao = "Auto")
{
    const QDateTime dia(QDate(2024, 2, 1), QTime(0, 0));
    insere(base, QString::fromLatin1(cabecalhos), {{"nfatura", numero}, {parte, quem}, {"tipo", tipo}, {"anulada", anulada}, {"data", dia}});
    for (const auto &[obra, valor] : valores)
        insere(base, QString::fromLatin1(linhas), {{"nfornecimento", numero}, {parte, quem}, {"tipodocumento", tipo}, {"obra", obra},
                                                   {"valorsemiva", valor}, {"data", dia}, {"descricao", descricao}});
}

void mes(db::Database &base, const char *obra, db::Value autos, db::Value mo, db::Value eq)
{
    insere(base, "ObrasMensal", {{"obra", obra}, {"valorauto", autos}, {"valorautotm", 0.0}, {"custosmo", mo}, {"custoseq", eq}});
}

// The texts of the non-empty cells of a row, "column=text"; the locale's thousands separator (a
// no-break space in Portugal) written as a plain one.
std::string textos(const M::Linha &l)
{
    QStringList partes;
    for (int c = 1; c < M::NumeroColunas; ++c)
        if (!l.texto(c).isEmpty())
            partes << QStringLiteral("%1=%2").arg(c).arg(l.texto(c));
    return partes.join(QLatin1Char(' ')).replace(QChar(0xA0), QLatin1Char(' ')).toStdString();
}

QStringList obras(const M &modelo)
{
    QStringList codigos;
    for (const M::Linha &l : modelo.linhas())
        codigos << l.obra;
    return codigos;
}

} // namespace

class ModeloObrasTest : public FixtureControlo
{
protected:
    void SetUp() override
    {
        FixtureControlo::SetUp();
        ACarregarGrelha = false;
    }

    void TearDown() override
    {
        ACarregarGrelha = false;
        FixtureControlo::TearDown();
    }

    db::Database abre() { return db::Database::open(caminho()); }

    // The supplier documents and the client documents, made as their areas make them.
    void criaDocumentos(db::Database &base)
    {
        for (const char *t : {"ListaFornecimentosClientes", "FaturasClientes", "ListaFornecimentos", "Faturas"})
            criaDeclarada(base, QString::fromLatin1(t));
    }

    template <class Carga>
    bool carrega(const QStringList &mensagens, Carga carga)
    {
        return comMensagens(mensagens, [&] { return AvisosControlo::Avisa(carga()); });
    }

    static std::map<std::string, std::string> porObra(const M &modelo)
    {
        std::map<std::string, std::string> r;
        for (const M::Linha &l : modelo.linhas())
            r[l.obra.toStdString()] = textos(l);
        return r;
    }
};

TEST_F(ModeloObrasTest, TheOwnTablesListGivesEachWorkItsIndicatorsOnceNewestFirst)
{
    {
        db::Database base = abre();
        criaDocumentos(base);
        ::insere(base, "Obras",
               {{"obra", "OB-CRED"}, {"NomeObra", "Casa"}, {"Estado", true}, {"datainicio", QDate(2024, 1, 10)}, {"prazo", 30},
                {"prazoprorrogacao", 5}, {"valoradjudicacao", 50000.0}, {"valortrabalhosamais", 1000.4},
                {"controleplaneamento", true}, {"CustosIndiretos", "10"}, {"donoobra", "Rui"}, {"ref", 11}, {"nobra", 7},
                {"rp1", "1234.5"}, {"rp2", "ver nota"}, {"rp3", "FT 12"}});
        ::insere(base, "Obras", {{"obra", "OB-FORN"}, {"Estado", true}});
        ::insere(base, "Obras", {{"obra", "OB-ADI"}, {"Estado", true}});
        ::insere(base, "Obras", {{"obra", "OB-COR"}, {"Estado", true}});
        ::insere(base, "Obras",
               {{"obra", "OB-INC"}, {"NomeObra", "Muro"}, {"Estado", false}, {"datainicio", QDate(2024, 5, 1)}, {"prazo", 0},
                {"valoradjudicacao", 100.0}});
        ::insere(base, "Obras", {{"obra", "OB-NULL"}});

        // Credits 1000.6: a valid invoice; the cancelled one and a line of a document that does
        // not exist count nothing.
        documento(base, "FaturasClientes", "ListaFornecimentosClientes", "cliente", 1, 3, "FT", false, {{"OB-CRED", 1000.6}});
        documento(base, "FaturasClientes", "ListaFornecimentosClientes", "cliente", 2, 3, "FT", true, {{"OB-CRED", 999.0}});
        ::insere(base, "ListaFornecimentosClientes", {{"nfornecimento", 1}, {"cliente", 3}, {"tipodocumento", "NC"}, {"obra", "OB-CRED"},
                                                      {"valorsemiva", 50.0}, {"data", QDate(2024, 2, 1)}});
        // Debits 500.4: 10 % of the credits, the months' labour and equipment, a supplier line.
        // A month without labour or equipment costs measures nothing; one stored under the code in
        // other letters is the same work's.
        mes(base, "OB-CRED", 700.0, 200.0, 50.34);
        mes(base, "OB-CRED", 5000.0, 0.0, db::Value());
        ::insere(base, "ObrasMensal", {{"obra", "ob-cred"}, {"valorautotm", 50.0}, {"custoseq", 50.0}});
        documento(base, "Faturas", "ListaFornecimentos", "fornecedor", 7, 9, "FF", false, {{"OB-CRED", 100.0}});

        // Two valid documents numbered 5 (one of them stored twice) and a cancelled 6 beside a
        // valid 6: each line counts once, the cancelled document's never.
        documento(base, "Faturas", "ListaFornecimentos", "fornecedor", 5, 9, "FF", false, {{"OB-FORN", 100.0}});
        ::insere(base, "Faturas", {{"nfatura", 5}, {"fornecedor", 9}, {"tipo", "FF"}, {"anulada", false}});
        documento(base, "Faturas", "ListaFornecimentos", "fornecedor", 5, 9, "VF", false, {{"OB-FORN", 200.0}});
        documento(base, "Faturas", "ListaFornecimentos", "fornecedor", 6, 9, "FF", true, {{"OB-FORN", 1000.0}});
        ::insere(base, "Faturas", {{"nfatura", 6}, {"fornecedor", 9}, {"tipo", "VF"}, {"anulada", db::Value()}});
        // Numbers restart each year: the line of the cancelled FF 13 of 2023 is not counted through
        // the FF 13 of 2024 that stands.
        ::insere(base, "Faturas", {{"nfatura", 13}, {"fornecedor", 9}, {"tipo", "FF"}, {"anulada", true}, {"data", QDate(2023, 5, 1)}});
        ::insere(base, "ListaFornecimentos", {{"nfornecimento", 13}, {"fornecedor", 9}, {"tipodocumento", "FF"}, {"obra", "OB-FORN"},
                                              {"valorsemiva", 5000.0}, {"data", QDate(2023, 5, 1)}});
        ::insere(base, "Faturas", {{"nfatura", 13}, {"fornecedor", 9}, {"tipo", "FF"}, {"anulada", false}, {"data", QDate(2024, 2, 1)}});

        // Advances by their mark: one marked, one named by its line and not yet recorded, one the
        // user answered "Não" for (invoicing), a cancelled one (nothing).
        documento(base, "FaturasClientes", "ListaFornecimentosClientes", "cliente", 3, 4, "FT", false, {{"OB-ADI", 200.0}});
        documento(base, "FaturasClientes", "ListaFornecimentosClientes", "cliente", 8, 4, "FT", false, {{"OB-ADI", 300.0}});
        ::insere(base, "adiantamentos", {{"fatura", 8}, {"tipofatura", "FT"}, {"obra", "OB-ADI"}, {"adiantamento", true}, {"valor", 300.0}});
        documento(base, "FaturasClientes", "ListaFornecimentosClientes", "cliente", 9, 4, "FT", false, {{"OB-ADI", 30.0}}, "Adiantamento");
        documento(base, "FaturasClientes", "ListaFornecimentosClientes", "cliente", 10, 4, "FT", false, {{"OB-ADI", 40.0}}, "Adiantamento");
        ::insere(base, "adiantamentos", {{"fatura", 10}, {"tipofatura", "FT"}, {"obra", "OB-ADI"}, {"adiantamento", false}});
        documento(base, "FaturasClientes", "ListaFornecimentosClientes", "cliente", 11, 4, "FT", true, {{"OB-ADI", 50.0}}, "Adiantamento");
        ::insere(base, "adiantamentos", {{"fatura", 11}, {"tipofatura", "FT"}, {"obra", "OB-ADI"}, {"adiantamento", true}, {"valor", 50.0}});
        mes(base, "OB-ADI", 0.0, 0.0, 20.0);

        // Corrections: those that record an advance, in any letter case, are not added, nor one
        // dated before the work's first month.
        documento(base, "FaturasClientes", "ListaFornecimentosClientes", "cliente", 12, 4, "FT", false, {{"OB-COR", 100.0}});
        for (const auto &[descricao, valor] : std::vector<std::pair<db::Value, double>>{
                 {"ADIANTAMENTO MAIO", 70}, {"adiantamento junho", 5}, {"Revisão de preços", 10}, {db::Value(), 1}})
            ::insere(base, "correcaoclientes", {{"obra", "OB-COR"}, {"descricao", descricao}, {"valor", valor}, {"data", QDate(2024, 3, 1)}});
        ::insere(base, "correcaoclientes", {{"obra", "OB-COR"}, {"descricao", "Revisão de preços"}, {"valor", 1000.0}, {"data", QDate(2024, 1, 31)}});
    }

    M modelo(pasta);
    std::vector<std::pair<int, int>> progresso;
    const auto regista = [&](int feito, int total) { progresso.emplace_back(feito, total); };
    ASSERT_TRUE(carrega({}, [&] { return modelo.CarregaGestaoComercial(false, regista); }));
    EXPECT_EQ(obras(modelo), QStringList({QStringLiteral("OB-NULL"), QStringLiteral("OB-INC"), QStringLiteral("OB-COR"),
                                          QStringLiteral("OB-ADI"), QStringLiteral("OB-FORN"), QStringLiteral("OB-CRED")}));
    const std::map<std::string, std::string> esperado = {
        // Margin and ratio from the shown whole units: 1001 - 500.
        {"OB-CRED",
         "1=OB-CRED 2=1 001 3=500 4=501 5=50 % 6=750 10=50 000 11=1 000 12=2024-01-10 13=30 14=5 15=2024-02-14 "
                        "16=45336 22=True 23=10 25=False 28=Rui 29=11 30=7 31=1 234,50 32=ver nota 33=FT 12"},
        {"OB-FORN", "1=OB-FORN 3=300 4=-300 25=False"},
        {"OB-ADI", "1=OB-ADI 2=240 3=20 4=220 5=8 % 25=False"},
        {"OB-COR", "1=OB-COR 2=111 4=111 5=0 % 25=False"},
        {"OB-INC", "1=OB-INC 4=0 10=100 12=2024-05-01 13=0 15=2024-05-01 16=45413 25=True"},
        // Nothing entered: empty cells, nothing counted, no flag.
        {"OB-NULL", "1=OB-NULL 4=0 25=False"},
    };
    EXPECT_EQ(porObra(modelo), esperado);

    // Values beside the texts, and the colours as the row's state.
    const M::Linha &cred = modelo.linhas().back();
    EXPECT_EQ(cred.celula(M::ColunaFaturacao).valor, db::Value(1000.6));
    EXPECT_EQ(cred.celula(M::ColunaDataFim).valor, db::Value(QDate(2024, 2, 14)));
    EXPECT_EQ(cred.celula(M::ColunaControlePlaneamento).valor, db::Value(true));
    EXPECT_EQ(cred.celula(M::ColunaRP2).valor, db::Value(QStringLiteral("ver nota")));
    EXPECT_TRUE(cred.celula(M::ColunaCustoIndustrial).valor.isNumeric());
    EXPECT_TRUE(modelo.linhas().front().celula(M::ColunaCustos).valor.isNull());
    const M::Linha &inc = modelo.linhas()[1];
    for (int c : {12, 13, 14, 15}) {
        EXPECT_EQ(inc.corFundo(c), M::CorIncompleta) << c;
        EXPECT_EQ(cred.corFundo(c), M::SemCor) << c;
    }
    EXPECT_EQ(cred.corFundo(M::ColunaAutos), M::CorAutos);
    EXPECT_EQ(cred.corFundo(M::ColunaAdjudicacao), M::CorContrato);
    EXPECT_EQ(cred.corFundo(M::ColunaObra), M::SemCor);

    // One step a work, the bar put away at the end.
    ASSERT_EQ(progresso.size(), 8u);
    EXPECT_EQ(progresso.front(), std::make_pair(1, 6));
    EXPECT_EQ(progresso[6], std::make_pair(6, 6));
    EXPECT_EQ(progresso.back(), std::make_pair(0, 0));
    EXPECT_FALSE(ACarregarGrelha);

    // Only works in execution: the finished one and the one never marked go.
    progresso.clear();
    ASSERT_TRUE(carrega({}, [&] { return modelo.CarregaGestaoComercial(true, regista); }));
    EXPECT_EQ(obras(modelo), QStringList({QStringLiteral("OB-COR"), QStringLiteral("OB-ADI"), QStringLiteral("OB-FORN"),
                                          QStringLiteral("OB-CRED")}));
}

// A supplier line stored without a date counts through a standing document of its number, party
// and type of any year, and through no other.
TEST_F(ModeloObrasTest, AnUndatedSupplierLineCountsThroughItsStandingDocumentOfAnyYear)
{
    {
        db::Database base = abre();
        criaDocumentos(base);
        ::insere(base, "Obras", {{"obra", "OB-SD"}, {"Estado", true}});
        const auto documento = [&](qint64 numero, qint64 fornecedor, bool anulada) {
            ::insere(base, "Faturas", {{"nfatura", numero}, {"fornecedor", fornecedor}, {"tipo", "FF"}, {"anulada", anulada},
                                       {"data", QDate(2023, 5, 1)}});
        };
        const auto linha = [&](qint64 numero, qint64 fornecedor, double valor) {
            ::insere(base, "ListaFornecimentos", {{"nfornecimento", numero}, {"fornecedor", fornecedor}, {"tipodocumento", "FF"},
                                                  {"obra", "OB-SD"}, {"valorsemiva", valor}});
        };
        documento(20, 9, false);
        linha(20, 9, 100.0);
        documento(21, 9, true); // cancelled: its line counts nothing
        linha(21, 9, 1000.0);
        documento(22, 9, false); // another supplier's number
        linha(22, 8, 10000.0);
    }
    M modelo(pasta);
    ASSERT_TRUE(carrega({}, [&] { return modelo.CarregaGestaoComercial(false, {}); }));
    ASSERT_EQ(modelo.linhas().size(), 1u);
    EXPECT_EQ(modelo.linhas()[0].celula(M::ColunaCustos).valor, db::Value(100.0));
}

TEST_F(ModeloObrasTest, TheListReadsAllItsFiguresAtOneMoment)
{
    {
        db::Database base = abre();
        criaDocumentos(base);
        ::insere(base, "Obras", {{"obra", "OB-1"}, {"Estado", true}});
    }
    // Another workstation stores a figure while the list is being read: it waits for the read to
    // end, so no column comes from before it and another from after.
    db::Database outro = abre();
    db::setBusyTimeoutForTests(20);
    std::optional<db::ErrorCode> escrita;
    M modelo(pasta);
    const bool feito = carrega({}, [&] {
        return modelo.CarregaGestaoComercial(false, [&](int passo, int) {
            if (passo != 1)
                return;
            try {
                outro.execute(fixtureDoor(), QStringLiteral("UPDATE Obras SET NomeObra = 'outra'"));
            } catch (const db::DbError &e) {
                escrita = e.code();
            }
        });
    });
    db::setBusyTimeoutForTests(5000);
    EXPECT_TRUE(feito);
    EXPECT_EQ(escrita, db::ErrorCode::Busy);
}

TEST_F(ModeloObrasTest, TheOutsideListTakesCreditsFromClientPostingsAndWarnsOnceALoad)
{
    const struct
    {
        const char *codigo, *cf, *op;
        double vunit, valor;
    } lancamentos[] = {
        {"OB1", "C", "S  ", 100, 100}, {"OB1", "C", "E  ", 15, 100}, {"OB1", "F", "S  ", 999, 1}, {"OB12", "C", "S  ", 5, 1},
        {"FORN", "F", "E  ", 10, 10},  {"SEMREG", "C", "S  ", 1, 1},  {"OB3", "C", "S  ", 1, 1},  {"OB4", "C", "S  ", 2, 1},
        {"OB5", "C", "E  ", 40, 1},
    };
    std::vector<PostingExterno> postings;
    for (const auto &l : lancamentos)
        postings.push_back(PostingExterno::De(l.codigo, 0, l.cf, l.op, l.vunit, l.valor));
    EscrevePostingsExternos(raiz.path(), postings);
    {
        db::Database base = abre();
        ::insere(base, "Obras",
               {{"obra", "OB1"}, {"NomeObra", "Casa"}, {"Estado", true}, {"datainicio", QDate(2024, 1, 10)}, {"prazo", 30},
                {"valoradjudicacao", 1000.0}, {"controleplaneamento", true}, {"linkproject", "plano.mpp"},
                {"CustosIndiretos", "5"}, {"LIMITECUSTOSMO", "2500,5"}, {"ref", 1}});
        ::insere(base, "Obras", {{"obra", "OB1"}, {"NomeObra", "Outra"}, {"Estado", false}});
        ::insere(base, "Obras", {{"obra", "OB12"}, {"Estado", true}, {"ref", 3}});
        // Under planning control with a blank plan path, in execution without a reference.
        ::insere(base, "Obras", {{"obra", "OB3"}, {"Estado", true}, {"ref", 0}, {"controleplaneamento", true}, {"linkproject", " "}});
        // Outside planning control: grey, and no plan asked of it.
        ::insere(base, "Obras", {{"obra", "OB4"}, {"Estado", false}, {"controleplaneamento", false}});
        ::insere(base, "Obras", {{"obra", "FORN"}, {"Estado", true}, {"ref", 4}});
        ::insere(base, "Obras", {{"obra", "ob5"}, {"Estado", true}, {"ref", 5}});
        // The negotiation gain counts the supplies priced on both sides.
        for (const auto &[orcamento, adjudicacao] : std::vector<std::pair<db::Value, db::Value>>{
                 {1000.0, 900.0}, {0.0, 500.0}, {db::Value(), 300.0}, {200.0, 0.0}})
            ::insere(base, "Fornecimentos", {{"obra", "OB1"}, {"valororcamento", orcamento}, {"valoradjudicacao", adjudicacao}});
        db::Database configur = db::Database::open(configuracao());
        configur.execute(fixtureDoor(), QStringLiteral("UPDATE configur SET avisadadosdeobra = ?"), {true});
    }

    const QString avisos =
        QStringLiteral("Ainda não foram introduzidos os dados da obra\nSEMREG\nIntroduza os dados desta obra, clicando com o "
                       "botão direito do rato e escolhendo 'Editar Dados'\n\nAinda não foi introduzida referência na obra\nOB3\n"
                       "Introduza a referência da obra, clicando com o botão direito do rato e escolhendo 'Editar Dados'");
    M modelo(pasta);
    ASSERT_TRUE(carrega({avisos}, [&] { return modelo.CarregaLedgora(raiz.path(), false); }));
    // By code; a code with supplier postings only is no work; OB1 is not OB12; the client
    // entries of OB5 (recorded as ob5) leave it negative credits.
    const std::map<std::string, std::string> esperado = {
        {"OB1",
         "1=OB1 2=8 500 3=425 4=8 075 5=5 % 10=1 000 12=2024-01-10 13=30 15=2024-02-09 16=45331 22=True 23=5 "
                        "24=2 501 25=False 27=100 29=1"},
        {"OB12", "1=OB12 2=5 4=5 5=0 % 25=False 27=0 29=3"},
        {"OB3", "1=OB3 2=1 4=1 5=0 % 22=True 25=True 27=0 29=0"},
        {"OB4", "1=OB4 2=2 4=2 5=0 % 22=False 25=False 27=0"},
        {"OB5", "1=OB5 2=-40 4=-40 25=False 27=0 29=5"},
    };
    EXPECT_EQ(porObra(modelo), esperado);
    EXPECT_EQ(obras(modelo), QStringList({QStringLiteral("OB1"), QStringLiteral("OB12"), QStringLiteral("OB3"),
                                          QStringLiteral("OB4"), QStringLiteral("OB5")}));
    const M::Linha &cinza = modelo.linhas()[3];
    EXPECT_TRUE(cinza.foraPlaneamento);
    for (int c : {1, 2, 25, 33})
        EXPECT_EQ(cinza.corFundo(c), M::CorForaPlaneamento) << c;
    EXPECT_EQ(cinza.corFundo(M::ColunaAutos), M::CorAutos);
    EXPECT_FALSE(modelo.linhas()[2].foraPlaneamento);
    EXPECT_EQ(modelo.linhas()[2].corFundo(M::ColunaDataInicio), M::CorIncompleta);

    // Only works in execution: the warnings come again, the finished work goes.
    ASSERT_TRUE(carrega({avisos}, [&] { return modelo.CarregaLedgora(raiz.path(), true); }));
    EXPECT_EQ(obras(modelo), QStringList({QStringLiteral("OB1"), QStringLiteral("OB12"), QStringLiteral("OB3"), QStringLiteral("OB5")}));

    // Warnings off: the same list without a word.
    db::Database(db::Database::open(configuracao())).execute(fixtureDoor(), QStringLiteral("UPDATE configur SET avisadadosdeobra = ?"), {false});
    ASSERT_TRUE(carrega({}, [&] { return modelo.CarregaLedgora(raiz.path(), true); }));
    EXPECT_EQ(modelo.linhas().size(), 4u);
}

// The outside program may write a posting's document line anywhere in its file: the credits are
// the same with the lines in the postings' order and in the reverse order.
TEST_F(ModeloObrasTest, TheOutsideCreditsDoNotHangOnTheOrderOfTheLines)
{
    std::vector<PostingExterno> postings;
    double ob1 = 0, ob2 = 0;
    for (int i = 0; i < 90; ++i) {
        const bool cliente = i % 4 != 0, entrada = i % 5 == 0;
        postings.push_back(PostingExterno::De(i % 3 ? "OB1" : "OB2", 0, cliente ? "C" : "F", entrada ? "E  " : "S  ", 10 + i, 1));
        if (cliente)
            (i % 3 ? ob1 : ob2) += entrada ? -(10 + i) : 10 + i;
    }
    {
        db::Database base = abre();
        ::insere(base, "Obras", {{"obra", "OB1"}, {"Estado", true}, {"ref", 1}});
        ::insere(base, "Obras", {{"obra", "OB2"}, {"Estado", true}, {"ref", 2}});
    }
    for (const bool invertidas : {false, true}) {
        SCOPED_TRACE(invertidas);
        EscrevePostingsExternos(raiz.path(), postings, {}, invertidas);
        M modelo(pasta);
        ASSERT_TRUE(carrega({}, [&] { return modelo.CarregaLedgora(raiz.path(), false); }));
        ASSERT_EQ(modelo.linhas().size(), 2u);
        EXPECT_EQ(modelo.linhas()[0].celula(M::ColunaFaturacao).valor, db::Value(ob1));
        EXPECT_EQ(modelo.linhas()[1].celula(M::ColunaFaturacao).valor, db::Value(ob2));
    }
}

// The outside program stored one work's code in two ways: the list shows the work once, with the
// whole work's credits, so that no selection counts them twice.
TEST_F(ModeloObrasTest, TheOutsideListShowsAWorkOnceWhateverTheLettersOfItsCode)
{
    EscrevePostingsExternos(raiz.path(), {PostingExterno::De("W1", 0, "C", "S  ", 1000, 1), PostingExterno::De("w1", 0, "C", "S  ", 700, 1),
                                          PostingExterno::De("W2", 0, "C", "S  ", 5, 1)});
    {
        db::Database base = abre();
        for (const char *obra : {"W1", "W2"})
            ::insere(base, "Obras", {{"obra", obra}, {"Estado", true}, {"ref", 1}});
    }
    M modelo(pasta);
    ASSERT_TRUE(carrega({}, [&] { return modelo.CarregaLedgora(raiz.path(), false); }));
    EXPECT_EQ(obras(modelo), QStringList({QStringLiteral("W1"), QStringLiteral("W2")}));
    ASSERT_EQ(modelo.linhas().size(), 2u);
    EXPECT_EQ(modelo.linhas()[0].celula(M::ColunaFaturacao).valor, db::Value(1700.0));
}

// A work is listed for any posting that is not a supplier's, whether it gives a credit or not;
// the codes come in their order as texts.
TEST_F(ModeloObrasTest, TheOutsideListShowsWorksWhosePostingsGiveNoCredit)
{
    EscrevePostingsExternos(raiz.path(), {PostingExterno::De("OB6", 0, "C", "S  ", 0, 5), PostingExterno::De("OB10", 0, "X", "S  ", 7, 1),
                                          PostingExterno::De("FORN", 0, "F", "S  ", 9, 1), PostingExterno::De("OB2", 0, "C", "S  ", 3, 1)});
    {
        db::Database base = abre();
        for (const char *obra : {"OB6", "OB10", "FORN", "OB2"})
            ::insere(base, "Obras", {{"obra", obra}, {"Estado", true}, {"ref", 1}});
    }
    M modelo(pasta);
    ASSERT_TRUE(carrega({}, [&] { return modelo.CarregaLedgora(raiz.path(), false); }));
    EXPECT_EQ(obras(modelo), QStringList({QStringLiteral("OB10"), QStringLiteral("OB2"), QStringLiteral("OB6")}));
    ASSERT_EQ(modelo.linhas().size(), 3u);
    EXPECT_EQ(modelo.linhas()[1].celula(M::ColunaFaturacao).valor, db::Value(3.0));
    EXPECT_TRUE(modelo.linhas()[0].celula(M::ColunaFaturacao).valor.isNull());
    EXPECT_TRUE(modelo.linhas()[2].celula(M::ColunaFaturacao).valor.isNull());
}

// A line names an advance wherever the word stands in its description and in whatever letters:
// each work below has one posting, counted in its credits unless its line names an advance.
TEST_F(ModeloObrasTest, TheOutsideLinesNameAnAdvanceWhereverTheWordStands)
{
    const QString fim = QString(52, QLatin1Char('x')) + QStringLiteral("adiantam");
    const std::vector<QString> descricoes = {QStringLiteral("Adiantamento"), QStringLiteral("xxxxxxxADIANTAMENTO"),
                                             QStringLiteral("Pagamento por adiantamento"), fim, QStringLiteral("AdiAnTaM"),
                                             QStringLiteral("adiantaXm"), QStringLiteral("@DIANTAM"), QStringLiteral("Betão"),
                                             QStringLiteral("aaaaaaaadiantam"), QStringLiteral("adianta"),
                                             QString(15, QLatin1Char('x')) + QStringLiteral("ADIANTAMENTO"),
                                             QString(31, QLatin1Char('y')) + QStringLiteral("adiantamento"),
                                             QString(15, QLatin1Char('x')) + QStringLiteral("adXantamento"),
                                             QString(47, QLatin1Char('z')) + QStringLiteral("aDiantam")};
    std::vector<PostingExterno> postings;
    {
        db::Database base = abre();
        for (std::size_t i = 0; i < descricoes.size(); ++i) {
            const QString obra = QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0')); // listed in this order
            PostingExterno p = PostingExterno::De(obra.toLatin1().constData(), 0, "C", "S  ", 100, 1);
            p.descr = descricoes[i];
            postings.push_back(p);
            ::insere(base, "Obras", {{"obra", obra}, {"Estado", true}, {"ref", qint64(i + 1)}});
        }
    }
    EscrevePostingsExternos(raiz.path(), postings);
    M modelo(pasta);
    ASSERT_TRUE(carrega({}, [&] { return modelo.CarregaLedgora(raiz.path(), false); }));
    ASSERT_EQ(modelo.linhas().size(), descricoes.size());
    for (std::size_t i = 0; i < descricoes.size(); ++i)
        EXPECT_EQ(modelo.linhas()[i].celula(M::ColunaFaturacao).valor.toDouble(),
                  CreditosObra::NomeiaAdiantamento(descricoes[i]) ? 0.0 : 100.0)
            << descricoes[i].toStdString();
}

// The outside tables' days read as the calendar has them: every day of two centuries and more,
// leap days included, and what is no day (29 February outside a leap year, a month 13, year 0,
// a sign just past the digits or before them in a place of one) is none.
TEST_F(ModeloObrasTest, TheOutsideDaysReadAsTheCalendarHasThem)
{
    const QString caminho = raiz.path() + QStringLiteral("/dias.dbf");
    std::vector<QString> dias;
    for (QDate d(1899, 12, 25); d <= QDate(2101, 1, 5); d = d.addDays(1))
        dias.push_back(d.toString(QStringLiteral("yyyyMMdd")));
    for (const char *t : {"20230229", "19000229", "21000229", "20000229", "20241301", "20240001", "20240100", "20240431",
                          "00000105", "00010101", "00010228", "00010301", "04000229", "16000301", "24000229", "99991231",
                          "2024010:", "2024011?", ";0240101", "20240/01", "20240:01", "202401-1", "2024011>", "=0240101"})
        dias.push_back(QString::fromLatin1(t));
    {
        xbase::TableWriter w(caminho, {{QStringLiteral("DIA"), 'C', 8}});
        for (const QString &d : dias)
            w.addRow({d});
        w.finish();
    }
    std::size_t i = 0;
    xbase::Table::openFile(caminho).scan([&](const xbase::Row &row) {
        const QString &d = dias[i++];
        const QDate esperado(d.left(4).toInt(), d.mid(4, 2).toInt(), d.right(2).toInt());
        const QDate lido = LancamentosLedgora::DiaColuna(row, 0);
        if (lido != esperado || AnoDocumento(lido) != (esperado.isValid() ? esperado.year() : 0))
            ADD_FAILURE() << d.toStdString();
        return true;
    });
    EXPECT_EQ(i, dias.size());
}

TEST_F(ModeloObrasTest, AFailedLoadSaysWhyAndLeavesTheListEmpty)
{
    {
        db::Database base = abre();
        criaDocumentos(base);
        ::insere(base, "Obras", {{"obra", "OB1"}, {"Estado", true}});
    }
    M modelo(pasta);
    ASSERT_TRUE(carrega({}, [&] { return modelo.CarregaGestaoComercial(false); }));
    ASSERT_EQ(modelo.linhas().size(), 1u);

    altera([](db::Database &b) { semCampos(b, QStringLiteral("ListaFornecimentos"), {QStringLiteral("valorsemiva")}); });
    std::vector<std::pair<int, int>> progresso;
    const M::Progresso regista = [&](int feito, int total) { progresso.emplace_back(feito, total); };
    EXPECT_FALSE(carrega({QStringLiteral("Não foi possível carregar a lista de obras: falta ListaFornecimentos.valorsemiva na base "
                                         "de dados BREVANTIX.CCUSTOS. A lista ficou vazia.")},
                         [&] { return modelo.CarregaGestaoComercial(false, regista); }));
    EXPECT_TRUE(modelo.linhas().empty());
    EXPECT_FALSE(ACarregarGrelha);
    EXPECT_TRUE(progresso.empty() || progresso.back() == std::make_pair(0, 0));

    EXPECT_FALSE(carrega({QStringLiteral("Não foi possível carregar a lista de obras: a tabela stkcc1.dbf não foi encontrada na "
                                         "pasta da empresa. A lista ficou vazia.")},
                         [&] { return modelo.CarregaLedgora(raiz.path(QStringLiteral("nada")), false); }));
    EXPECT_TRUE(modelo.linhas().empty());

    M semFicheiro(raiz.path(QStringLiteral("outra")));
    EXPECT_FALSE(carrega({QStringLiteral("Não foi possível carregar a lista de obras: a base de dados BREVANTIX.CCUSTOS não pôde "
                                         "ser lida. A lista ficou vazia.")},
                         [&] { return semFicheiro.CarregaGestaoComercial(false, regista); }));

    // Tables another area has not made yet hold no rows; an empty selection shows no progress.
    recria();
    altera([](db::Database &b) {
        ::insere(b, "Obras", {{"obra", "OB1"}, {"Estado", false}});
        mes(b, "OB1", 0.0, 0.0, 7.0);
    });
    ASSERT_TRUE(carrega({}, [&] { return modelo.CarregaGestaoComercial(false); }));
    ASSERT_EQ(modelo.linhas().size(), 1u);
    EXPECT_EQ(textos(modelo.linhas().front()), "1=OB1 3=7 4=-7 25=False");
    progresso.clear();
    ASSERT_TRUE(carrega({}, [&] { return modelo.CarregaGestaoComercial(true, regista); }));
    EXPECT_TRUE(modelo.linhas().empty());
    EXPECT_TRUE(progresso.empty());
}
