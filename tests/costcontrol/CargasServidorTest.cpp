#include "costcontrol/FixtureControlo.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/ModeloObras.h"
#include "costcontrol/data/ResultadosMensais.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "support/ServidorBaseDados.h"

#include <QDate>

namespace {

// The tables the creator makes, and the document tables the commercial area adds.
void cargasTabelas(db::Database &base)
{
    for (const EsquemaControloCustos::Linha &l : EsquemaControloCustos::Linhas())
        if (l.tipo == EsquemaControloCustos::Tipo::Tabela && l.base == EsquemaControloCustos::Base::Controlo
            && l.dono != EsquemaControloCustos::Dono::Declarada)
            base.createTable(EsquemaControloCustos::TabelaActual(l.tabela));
}

void cargasDocumentos(db::Database &base)
{
    for (const char *t : {"FaturasClientes", "ListaFornecimentosClientes", "Faturas", "ListaFornecimentos"})
        if (!base.hasTable(QString::fromLatin1(t)))
            base.createTable(EsquemaControloCustos::TabelaActual(QString::fromLatin1(t)));
}

// Two works; a client invoice standing and one cancelled, a supplier invoice with its unset
// cancelled mark, in two months.
void cargasPreenche(db::Database &base)
{
    cargasDocumentos(base);
    const QDateTime fevereiro(QDate(2024, 2, 10), QTime(0, 0)), marco(QDate(2024, 3, 5), QTime(0, 0));
    insere(base, "Obras", {{"obra", "A1"}, {"NomeObra", "Escola"}, {"Estado", true}, {"datainicio", fevereiro}, {"CustosIndiretos", "10"}});
    insere(base, "Obras", {{"obra", "B2"}, {"NomeObra", "Ponte"}, {"Estado", true}, {"datainicio", fevereiro}});
    insere(base, "FaturasClientes", {{"nfatura", 1}, {"cliente", 5}, {"tipo", "FT"}, {"anulada", false}, {"data", fevereiro}});
    insere(base, "FaturasClientes", {{"nfatura", 2}, {"cliente", 5}, {"tipo", "FT"}, {"anulada", true}, {"data", marco}});
    for (const auto &[numero, obra, valor, dia] : {std::tuple{1, "A1", 1000.0, fevereiro}, std::tuple{1, "B2", 400.0, fevereiro},
                                                   std::tuple{2, "A1", 7000.0, marco}})
        insere(base, "ListaFornecimentosClientes", {{"nfornecimento", numero}, {"cliente", 5}, {"tipodocumento", "FT"}, {"obra", obra},
                                                    {"valorsemiva", valor}, {"data", dia}, {"descricao", "Auto"}});
    insere(base, "Faturas", {{"nfatura", 9}, {"fornecedor", 3}, {"tipo", "FF"}, {"data", marco}});
    insere(base, "ListaFornecimentos", {{"nfornecimento", 9}, {"fornecedor", 3}, {"tipodocumento", "FF"}, {"obra", "A1"},
                                        {"valorsemiva", 250.0}, {"data", marco}, {"descricao", "Betão"}});
}

// Supplier documents of three works whose lines the works list sums: a cancelled document and one
// whose mark was never set, a line without an amount, lines and documents without a date (of any
// year), a line of another year's document, of another supplier, with its type in other letters
// or without one, and a work's code in other letters and with blanks.
void cargasFornecedores(db::Database &base)
{
    const QDateTime dia(QDate(2024, 3, 5), QTime(0, 0)), outroAno(QDate(2023, 3, 5), QTime(0, 0));
    insere(base, "Obras", {{"obra", "C3"}, {"NomeObra", "Quartel"}, {"Estado", true}, {"datainicio", dia}});
    const auto documento = [&base](qint64 numero, qint64 fornecedor, const char *tipo, const db::Value &data, const db::Value &anulada) {
        insere(base, "Faturas", {{"nfatura", numero}, {"fornecedor", fornecedor}, {"tipo", tipo}, {"data", data}, {"anulada", anulada}});
    };
    documento(10, 3, "FF", dia, false);
    documento(11, 3, "FF", dia, true);
    documento(12, 3, "FF", db::Value(), db::Value());
    documento(13, 4, "FF", outroAno, false);
    const auto linha = [&base](qint64 numero, qint64 fornecedor, const db::Value &tipo, const char *obra, const db::Value &valor,
                               const db::Value &data) {
        insere(base, "ListaFornecimentos", {{"nfornecimento", numero}, {"fornecedor", fornecedor}, {"tipodocumento", tipo}, {"obra", obra},
                                            {"valorsemiva", valor}, {"data", data}, {"descricao", "Linha"}});
    };
    const db::Value ff(QStringLiteral("FF"));
    linha(10, 3, ff, "A1", 100.0, dia);
    linha(10, 3, QStringLiteral("ff"), "b2 ", 20.0, dia);
    linha(10, 3, ff, "C3", db::Value(), dia);
    linha(10, 3, ff, "C3", 5.0, db::Value());
    linha(10, 3, db::Value(), "C3", 7000.0, dia);
    linha(10, 4, ff, "C3", 7000.0, dia);
    linha(11, 3, ff, "A1", 7000.0, dia);
    linha(12, 3, ff, "C3", 30.0, dia);
    linha(13, 4, ff, "C3", 7000.0, dia);
    linha(13, 4, ff, "B2", 1.0, outroAno);
}

std::vector<std::string> cargasLista(const QString &pasta)
{
    ModeloObras modelo(pasta);
    EXPECT_TRUE(modelo.CarregaGestaoComercial(false).feito);
    std::vector<std::string> linhas;
    for (const ModeloObras::Linha &l : modelo.linhas()) {
        QStringList celulas;
        for (int c = 1; c < ModeloObras::NumeroColunas; ++c)
            celulas << l.texto(c);
        linhas.push_back(celulas.join(u'|').toStdString());
    }
    return linhas;
}

std::vector<std::string> cargasMeses(const db::Database &base)
{
    std::vector<std::string> meses;
    for (const ResultadosMensais::Mes &m :
         ResultadosMensais::Calcula(base, QStringLiteral("A1"), ResultadosMensais::ClientesProprios(), 0, 0, QDate(2030, 1, 1)).meses)
        meses.push_back(QStringLiteral("%1 %2 %3").arg(m.primeiroDia.toString(Qt::ISODate)).arg(m.creditos).arg(m.debitos).toStdString());
    return meses;
}

} // namespace

// The firm in use keeps its databases on the tests' server (the schema of each firm database is
// fixed by its name: a lock of the server keeps tests of other processes off it meanwhile); the
// same rows are in the control folder's file.
class CargasServidorTest : public FixtureControlo
{
protected:
    void SetUp() override
    {
        FixtureControlo::SetUp();
        if (!servidorteste::endereco())
            GTEST_SKIP() << servidorteste::semServidor();
        servidor = *servidorteste::endereco();
        servidor.schema.clear();
        vez = db::Database::openServer(servidor);
        vez.scalar(QStringLiteral("SELECT pg_advisory_lock(?)"), {kVezEsquemasFirma});
        vez.executeScript(fixtureDoor(), QStringLiteral("DROP SCHEMA IF EXISTS brevantix_ccustos CASCADE; CREATE SCHEMA brevantix_ccustos"));

        pastaServidor = raiz.path(QStringLiteral("No servidor"));
        ASSERT_TRUE(QDir().mkpath(pastaServidor));
        const int activa = EmpresasGrupo::IndicePorNome(EmpresasGrupo::EmpresaActiva());
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                              EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", activa), pastaServidor);
        ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(activa, {servidor}));
        ASSERT_TRUE(db::Database::isServerPath(BaseControlo::CaminhoFicheiro(pastaServidor)));

        altera(cargasPreenche);
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(pastaServidor));
        db::Transaction t(base);
        cargasTabelas(base);
        cargasPreenche(base);
        t.commit();
    }

    void TearDown() override
    {
        if (vez.isOpen()) {
            vez.executeScript(fixtureDoor(), QStringLiteral("DROP SCHEMA IF EXISTS brevantix_ccustos CASCADE"));
            vez.close();
        }
        FixtureControlo::TearDown();
    }

    // The key of the server lock every test on the firm databases' own schemas takes.
    static constexpr qint64 kVezEsquemasFirma = 208;
    db::Database vez;
    db::ServerAddress servidor;
    QString pastaServidor;
};

TEST_F(CargasServidorTest, TheWorksListReadsTheFirmsServerAsItReadsItsFile)
{
    const std::vector<std::string> ficheiro = cargasLista(pasta);
    ASSERT_EQ(ficheiro.size(), 2u);
    EXPECT_EQ(cargasLista(pastaServidor), ficheiro);
}

// The server sums the supplier lines per work itself, by the rules the file's look-up in memory
// keeps, and sends the sums alone: one read for the lines and their documents, however many.
TEST_F(CargasServidorTest, TheWorksListsSupplierSumsOnTheServerAreTheFilesInOneGroupedRead)
{
    altera(cargasFornecedores);
    {
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(pastaServidor));
        db::Transaction t(base);
        cargasFornecedores(base);
        t.commit();
    }
    const std::vector<std::string> ficheiro = cargasLista(pasta);
    ASSERT_EQ(ficheiro.size(), 3u);
    EXPECT_EQ(cargasLista(pastaServidor), ficheiro);
    // C3: the dateless line, the dateless document's line; A1: its own line, 10 % of its credits
    // and the first fixture's supplier line; B2: its two lines in other letters.
    ModeloObras modelo(pastaServidor);
    ASSERT_TRUE(modelo.CarregaGestaoComercial(false).feito);
    QStringList custos;
    for (const ModeloObras::Linha &l : modelo.linhas())
        custos << l.obra + QLatin1Char(' ') + l.texto(ModeloObras::ColunaCustos);
    EXPECT_EQ(custos.join(u'|').toStdString(), "C3 35|B2 21|A1 450");

    modelo.CarregaGestaoComercial(false);
    const quint64 antes = db::serverExchanges();
    ASSERT_TRUE(modelo.CarregaGestaoComercial(false).feito);
    // The session's check; the works, the supplier sums, the months and the credits' four reads
    // said ahead, in one exchange with the transaction's beginning; and its end.
    EXPECT_LE(db::serverExchanges() - antes, 3u);
}

TEST_F(CargasServidorTest, AWorksMonthlyResultsOnTheServerAreTheFilesFigures)
{
    const std::vector<std::string> ficheiro = cargasMeses(db::Database::open(caminho(), db::Database::Mode::ReadOnly));
    ASSERT_FALSE(ficheiro.empty());
    EXPECT_EQ(cargasMeses(db::Database::open(BaseControlo::CaminhoFicheiro(pastaServidor), db::Database::Mode::ReadOnly)), ficheiro);
    // The server orders the dated lines itself: each table is read once, never again in date order.
    const db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(pastaServidor), db::Database::Mode::ReadOnly);
    cargasMeses(base);
    const quint64 antes = db::serverExchanges();
    EXPECT_EQ(cargasMeses(base), ficheiro);
    EXPECT_LE(db::serverExchanges() - antes, 8u);
}
