#include "costcontrol/FixtureControlo.h"

#include "costcontrol/data/BaseControlo.h"
#include "costcontrol/data/ModeloObras.h"
#include "costcontrol/data/ResultadosMensais.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "support/ServidorBaseDados.h"

#include <QDate>

#include <algorithm>
#include <functional>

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

// Client documents of two works whose lines the works list credits: a cancelled document and one
// whose mark was never set, a document without a date (of any year) and one of another year, a
// line without an amount, of nothing, without a date, of another year's document, of no
// document, with its type in other letters, of a document and line that name no client, and a
// work's code in other letters and with blanks; advances named by a line, marked, and marked by an
// older row that names no client or year, an answer "Não" on a line naming one; corrections before and after the work's first month, which a
// supplier line earlier than its client lines begins; and amounts whose sum lies on a half.
void cargasClientes(db::Database &base)
{
    const QDateTime dia(QDate(2024, 3, 5), QTime(0, 0)), outroAno(QDate(2023, 3, 5), QTime(0, 0));
    insere(base, "Obras", {{"obra", "D4"}, {"NomeObra", "Hospital"}, {"Estado", true}, {"datainicio", dia}, {"CustosIndiretos", "10"}});
    insere(base, "Obras", {{"obra", "E5"}, {"NomeObra", "Cais"}, {"Estado", true}, {"datainicio", dia}});
    const auto documento = [&base](qint64 numero, const db::Value &cliente, const db::Value &data, const db::Value &anulada) {
        insere(base, "FaturasClientes", {{"nfatura", numero}, {"cliente", cliente}, {"tipo", "FT"}, {"data", data}, {"anulada", anulada}});
    };
    documento(20, 5, dia, false);
    documento(21, 5, dia, true);
    documento(22, 5, dia, db::Value());
    documento(23, 5, db::Value(), false);
    documento(24, 6, outroAno, false);
    for (const qint64 n : {26, 27, 28})
        documento(n, 5, dia, false);
    documento(29, db::Value(), dia, false);
    const auto linha = [&base](qint64 numero, const db::Value &cliente, const char *tipo, const char *obra, const db::Value &valor,
                               const db::Value &data, const char *descricao = "Auto") {
        insere(base, "ListaFornecimentosClientes", {{"nfornecimento", numero}, {"cliente", cliente}, {"tipodocumento", tipo}, {"obra", obra},
                                                    {"valorsemiva", valor}, {"data", data}, {"descricao", descricao}});
    };
    linha(20, 5, "FT", "D4", 100.0, dia);
    linha(20, 5, "FT", "d4 ", 20.0, dia);
    linha(20, 5, "ft", "D4", 3.0, dia);
    linha(20, 5, "FT", "D4", db::Value(), dia);
    linha(20, 5, "FT", "D4", 0.0, dia);
    linha(20, 5, "FT", "D4", 8000.0, db::Value());
    linha(21, 5, "FT", "D4", 7000.0, dia);
    linha(22, 5, "FT", "D4", 40.0, dia);
    linha(23, 5, "FT", "D4", 50.0, dia);
    linha(24, 6, "FT", "D4", 60.0, outroAno);
    linha(24, 6, "FT", "D4", 7000.0, dia);
    linha(25, 5, "FT", "D4", 7000.0, dia);
    linha(26, 5, "FT", "D4", 300.0, dia, "Adiantamento");
    linha(26, 5, "FT", "D4", 5000.0, dia);
    linha(27, 5, "FT", "D4", 400.0, dia);
    insere(base, "adiantamentos", {{"fatura", 27}, {"tipofatura", "FT"}, {"cliente", "5"}, {"obra", "D4"}, {"adiantamento", true}, {"data", dia}});
    linha(28, 5, "FT", "D4", 10.0, dia, "adiantamento pago");
    insere(base, "adiantamentos", {{"fatura", 28}, {"tipofatura", "FT"}, {"cliente", "5"}, {"obra", "D4"}, {"adiantamento", false}, {"data", dia}});
    linha(29, db::Value(), "FT", "D4", 5.0, dia);
    documento(30, 5, dia, false);
    linha(30, 5, "FT", "D4", 70.0, dia);
    insere(base, "adiantamentos", {{"fatura", 30}, {"tipofatura", "FT"}, {"adiantamento", true}});
    for (const double valor : {100.1, 0.2, 0.2})
        linha(20, 5, "FT", "E5", valor, dia);
    insere(base, "ListaFornecimentos", {{"nfornecimento", 1}, {"fornecedor", 3}, {"tipodocumento", "FF"}, {"obra", "D4"},
                                        {"data", QDateTime(QDate(2023, 1, 15), QTime(0, 0))}});
    insere(base, "correcaoclientes", {{"obra", "D4"}, {"descricao", "Revisão"}, {"valor", 1.0}, {"data", QDateTime(QDate(2023, 2, 1), QTime(0, 0))}});
    insere(base, "correcaoclientes", {{"obra", "D4"}, {"descricao", "Revisão"}, {"valor", 1000.0}, {"data", QDateTime(QDate(2022, 12, 1), QTime(0, 0))}});
}

// One work a case, each beside its figure on the list: client documents and lines whose number,
// client or type was never entered (each read as 0 or empty, on the line as on its document), a
// type in other letters, one that differs by an accent and one in other letters and another
// year; descriptions naming an advance in capitals and a word that only begins like it; and
// supplier lines whose number was never entered, of a document whose number was not, and of a
// type in other letters on a document of another year, undated.
struct CasoNaoIntroduzido
{
    const char *obra;
    const char *faturacao; // empty where nothing counts
    const char *custos;
};

const CasoNaoIntroduzido kCasosNaoIntroduzidos[] = {
    {"F1", "11", ""}, {"F2", "12", ""}, {"F3", "13", ""}, {"F4", "14", ""}, {"F5", "15", ""},
    {"F6", "", ""},   {"F7", "17", ""}, {"F8", "", ""},   {"F9", "", ""},   {"G1", "", "31"},
};

void cargasNaoIntroduzidos(db::Database &base)
{
    const QDateTime dia(QDate(2024, 6, 5), QTime(0, 0)), outroAno(QDate(2023, 6, 5), QTime(0, 0));
    for (const CasoNaoIntroduzido &c : kCasosNaoIntroduzidos)
        insere(base, "Obras", {{"obra", c.obra}, {"NomeObra", c.obra}, {"Estado", true}, {"datainicio", dia}});
    const db::Value nada;
    const auto documento = [&base](const db::Value &numero, const db::Value &cliente, const db::Value &tipo, const QDateTime &data) {
        insere(base, "FaturasClientes", {{"nfatura", numero}, {"cliente", cliente}, {"tipo", tipo}, {"data", data}, {"anulada", false}});
    };
    const auto linha = [&base](const db::Value &numero, const db::Value &cliente, const db::Value &tipo, const char *obra, double valor,
                               const QDateTime &data, const char *descricao = "Auto") {
        insere(base, "ListaFornecimentosClientes", {{"nfornecimento", numero}, {"cliente", cliente}, {"tipodocumento", tipo}, {"obra", obra},
                                                    {"valorsemiva", valor}, {"data", data}, {"descricao", descricao}});
    };
    const db::Value nt(QStringLiteral("NT"));
    documento(nada, 7, nt, dia);
    linha(nada, 7, nt, "F1", 11.0, dia);
    linha(0, 7, nt, "F2", 12.0, dia);
    documento(41, nada, nt, dia);
    linha(41, nada, nt, "F3", 13.0, dia);
    linha(41, 0, nt, "F4", 14.0, dia);
    documento(42, 7, nada, dia);
    linha(42, 7, nada, "F5", 15.0, dia);
    linha(42, 7, QStringLiteral("NÉ"), "F6", 16.0, dia);
    documento(43, 7, QStringLiteral("NE"), dia);
    linha(43, 7, QStringLiteral("ne"), "F7", 17.0, dia, "Entrega adiantada");
    linha(43, 7, QStringLiteral("NÉ"), "F8", 18.0, dia);
    documento(45, 7, QStringLiteral("NE"), dia);
    linha(45, 7, QStringLiteral("NE"), "F9", 19.0, dia, "ADIANTAMENTO");
    linha(45, 7, QStringLiteral("ne"), "F9", 20.0, outroAno);
    const auto fornecimento = [&base](const db::Value &numero, const db::Value &tipo, double valor, const db::Value &data) {
        insere(base, "ListaFornecimentos", {{"nfornecimento", numero}, {"fornecedor", 8}, {"tipodocumento", tipo}, {"obra", "G1"},
                                            {"valorsemiva", valor}, {"data", data}, {"descricao", "Linha"}});
    };
    insere(base, "Faturas", {{"nfatura", nada}, {"fornecedor", 8}, {"tipo", "FF"}, {"data", dia}});
    insere(base, "Faturas", {{"nfatura", 0}, {"fornecedor", 8}, {"tipo", "FF"}, {"data", dia}});
    insere(base, "Faturas", {{"nfatura", 44}, {"fornecedor", 8}, {"tipo", "FR"}, {"data", outroAno}});
    fornecimento(nada, QStringLiteral("FF"), 1000.0, dia);
    fornecimento(0, QStringLiteral("FF"), 30.0, dia);
    fornecimento(44, QStringLiteral("fr"), 1.0, nada);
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

    // The same rows added to the control folder's file and to the server's database.
    void juntaEmAmbos(const std::function<void(db::Database &)> &junta)
    {
        altera(junta);
        db::Database base = db::Database::open(BaseControlo::CaminhoFicheiro(pastaServidor));
        db::Transaction t(base);
        junta(base);
        t.commit();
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
    juntaEmAmbos(cargasFornecedores);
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

// The server sums the client lines per work itself, by the rules the file's look-up in memory
// keeps, and sends apart only the documents an advance row or a line can make an advance: one read
// for the lines and their documents, and each figure of the list as the file's.
TEST_F(CargasServidorTest, TheWorksListsClientCreditsOnTheServerAreTheFilesInOneGroupedRead)
{
    juntaEmAmbos(cargasClientes);
    const std::vector<std::string> ficheiro = cargasLista(pasta);
    ASSERT_EQ(ficheiro.size(), 4u);
    EXPECT_EQ(cargasLista(pastaServidor), ficheiro);
    // D4: its own lines, the unset mark's, the undated document's, the other year's, the "Não",
    // the clientless and the correction its supplier line's month lets count; E5 on its half.
    ModeloObras modelo(pastaServidor);
    modelo.CarregaGestaoComercial(false);
    const quint64 antes = db::serverExchanges();
    ASSERT_TRUE(modelo.CarregaGestaoComercial(false).feito);
    // Its transaction, the works, the supplier sums, the months, the advance rows and the
    // documents the older row names, the client sums, the corrections and the works' first
    // supplier days.
    EXPECT_LE(db::serverExchanges() - antes, 10u);
    QStringList creditos;
    for (const ModeloObras::Linha &l : modelo.linhas())
        creditos << l.obra + QLatin1Char(' ') + l.texto(ModeloObras::ColunaFaturacao);
    EXPECT_EQ(creditos.join(u'|').replace(QChar(0xA0), u' ').toStdString(), "E5 101|D4 289|B2 400|A1 1 000");
}

TEST_F(CargasServidorTest, TheServersSumsReadWhatWasNeverEnteredAsTheFileDoes)
{
    juntaEmAmbos(cargasNaoIntroduzidos);
    const std::vector<std::string> ficheiro = cargasLista(pasta);
    EXPECT_EQ(cargasLista(pastaServidor), ficheiro);
    ModeloObras modelo(pastaServidor);
    ASSERT_TRUE(modelo.CarregaGestaoComercial(false).feito);
    for (const CasoNaoIntroduzido &c : kCasosNaoIntroduzidos) {
        const auto l = std::find_if(modelo.linhas().begin(), modelo.linhas().end(),
                                    [&c](const ModeloObras::Linha &l) { return l.obra == QLatin1String(c.obra); });
        ASSERT_NE(l, modelo.linhas().end()) << c.obra;
        EXPECT_EQ(l->texto(ModeloObras::ColunaFaturacao).toStdString(), c.faturacao) << c.obra;
        EXPECT_EQ(l->texto(ModeloObras::ColunaCustos).toStdString(), c.custos) << c.obra;
    }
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
