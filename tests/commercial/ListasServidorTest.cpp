#include "FixtureComercial.h"

#include "commercial/payments/frmFPagamentos.h"
#include "commercial/suppliers/frmFFornecimentos.h"
#include "commercial/suppliers/frmFfornecedores.h"
#include "common/FuncoesPublicasNumeros.h"
#include "firm/BasesFirma.h"
#include "firm/EmpresasGrupo.h"
#include "platform/db/RowWriter.h"
#include "platform/secrets/SecretStore.h"
#include "platform/settings/Settings.h"
#include "platform/ui/FlexGrid.h"
#include "support/ChaveiroEmFila.h"
#include "support/Fixture.h"
#include "support/Retransmissor.h"
#include "support/ServidorBaseDados.h"

#include <QApplication>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

// A grid as the user sees it: every cell's text and colour, row by row; read from the last cell
// up where deBaixo, as a user who goes to the list's end first reads it.
QStringList grelhaVista(const ui::FlexGrid &g, bool deBaixo = false)
{
    std::vector<QStringList> linhas(std::size_t(g.Rows()), QStringList(g.Cols()));
    for (int k = 0; k < g.Rows() * g.Cols(); ++k) {
        const int i = deBaixo ? g.Rows() * g.Cols() - 1 - k : k;
        const int r = i / g.Cols(), c = i % g.Cols();
        const ui::FlexCellStyle *e = g.cellStyle(r, c);
        linhas[std::size_t(r)][c] = g.TextMatrix(r, c) + (e && e->foreColor >= 0 ? QStringLiteral("{%1}").arg(e->foreColor) : QString());
    }
    QStringList vista;
    for (const QStringList &l : linhas)
        vista << l.join(QLatin1Char('|'));
    return vista;
}

const db::Replacement kListasLongas = db::Replacement::creator("a long ledger for the lists' test");

} // namespace

class ListasServidorTest : public FixtureComercial
{
protected:
    void SetUp() override
    {
        FixtureComercial::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        preparaJanelas();
    }
    void TearDown() override
    {
        fecha();
        WindowRegistry::clear();
        BasesFirma::GuardaLugarEmpresa(0, {});
        db::closeIdleServerConnections(0);
        db::setServerSilenceForTests(20000);
        rede.reset();
        if (!segredo.isEmpty())
            secrets::secretStore().remove(segredo);
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureComercial::TearDown();
    }
    static void fecha()
    {
        for (ChildWindow *w : WindowRegistry::loaded())
            delete w;
    }
    // The supplier documents, payments and suppliers lists as they open.
    static std::vector<QStringList> listas()
    {
        std::vector<QStringList> vistas;
        for (const char *forma : {"frmFFornecimentos", "frmFPagamentos", "frmFfornecedores"}) {
            auto *j = qobject_cast<JanelaListaComercial *>(WindowRegistry::create(QString::fromLatin1(forma)));
            EXPECT_TRUE(j) << forma;
            vistas.push_back(j ? grelhaVista(*j->MSFG) : QStringList());
            fecha();
        }
        return vistas;
    }

    // A ledger of many documents and payments, with runs of IDs broken where documents were
    // deleted (one long gap among them), cancelled ones and unset paid and cancelled marks.
    void escreveRazaoLonga(int documentos)
    {
        db::Database base = db::Database::open(caminho());
        db::Transaction t(base);
        db::RowWriter f(base, kListasLongas, QStringLiteral("Faturas"),
                        {QStringLiteral("ID"), QStringLiteral("tipo"), QStringLiteral("nfatura"), QStringLiteral("reffornecedor"),
                         QStringLiteral("fornecedor"), QStringLiteral("nomefornecedor"), QStringLiteral("data"), QStringLiteral("datapagamento"),
                         QStringLiteral("valorsemiva"), QStringLiteral("iva"), QStringLiteral("valortotal"), QStringLiteral("conferida"),
                         QStringLiteral("responsavel"), QStringLiteral("anulada"), QStringLiteral("pago")});
        db::RowWriter p(base, kListasLongas, QStringLiteral("Pagamentos"),
                        {QStringLiteral("ID"), QStringLiteral("npagamento"), QStringLiteral("fornecedor"), QStringLiteral("nomefornecedor"),
                         QStringLiteral("datapagamento"), QStringLiteral("valorpagamento"), QStringLiteral("anulada")});
        const QDate dia(2022, 1, 1);
        for (int i = 0; i < documentos; ++i) {
            const qint64 id = 1 + i + i / 97 * 3 + (i >= 2000 ? 5000 : 0);
            const int forn = i % 40 + 1;
            const QString nome = QStringLiteral("Materiais Norte %1").arg(forn);
            f.insert({id, i % 9 ? QStringLiteral("FF") : QStringLiteral("VF"), i / 40 + 1, QStringLiteral("FT %1/22").arg(i), forn, nome,
                      dia.addDays(i % 700), dia.addDays(i % 700 + 60), 100.0 + i % 50, 23.0 + i % 7 * 0.01, 123.0 + i % 50,
                      i % 5 ? db::Value(QStringLiteral("False")) : db::Value(QStringLiteral("2022-03-05 00:00:00")),
                      i % 3 ? db::Value(QStringLiteral("Ana")) : db::Value(), i % 50 == 0 ? db::Value(true) : i % 7 ? db::Value(false) : db::Value(),
                      i % 11 ? db::Value(i % 2 == 0) : db::Value()});
            if (i % 3 != 2)
                p.insert({id, i + 1, forn, nome, i % 13 ? db::Value(dia.addDays(i % 700 + 30)) : db::Value(), (123.0 + i % 50) / 2,
                          i % 20 == 0});
        }
        t.commit();
    }

    // A ledger of many documents of 40 suppliers, each numbered within its supplier's, and a
    // payment for two in three, written by the file's engine in one statement each.
    void escreveRazaoGerada(int documentos)
    {
        db::Database base = db::Database::open(caminho());
        db::Transaction t(base);
        const QString numeros = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
        base.execute(kListasLongas,
                     numeros + QStringLiteral("INSERT INTO Faturas (ID, tipo, nfatura, fornecedor, nomefornecedor, data, valortotal, anulada, pago) "
                                              "SELECT i + 1, 'FF', i / 40 + 1, i % 40 + 1, 'Materiais Norte ' || (i % 40 + 1), "
                                              "date('2022-01-01', '+' || (i % 700) || ' days') || ' 00:00:00', 123.0 + i % 50, i % 50 = 0, FALSE FROM n"),
                     {documentos - 1});
        base.execute(kListasLongas,
                     numeros + QStringLiteral("INSERT INTO Pagamentos (ID, npagamento, fornecedor, nomefornecedor, datapagamento, valorpagamento, anulada) "
                                              "SELECT i + 1, i + 1, i % 40 + 1, 'Materiais Norte ' || (i % 40 + 1), "
                                              "date('2022-01-31', '+' || (i % 700) || ' days') || ' 00:00:00', 61.5 + i % 50, i % 20 = 0 FROM n WHERE i % 3 <> 2"),
                     {documentos - 1});
        t.commit();
    }

    // The firm's ledger as its file holds it, moved to a database of the server's that the firm
    // reaches through the relay rede, which counts what crosses it.
    void poeNoServidor(const QString &nome)
    {
        const QString esquema = BasesFirma::EsquemaDe(QStringLiteral("BREVANTIX.CCUSTOS"));
        const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(nome, {esquema});
        ASSERT_TRUE(servidor);
        {
            db::ServerAddress a = *servidor;
            a.schema = esquema;
            servidorteste::copiaParaServidor(caminho(), a);
        }
        rede.emplace(servidorteste::enderecoLoopback()->port);
        db::ServerAddress longe = rede->endereco(*servidor);
        longe.database = servidor->database;
        longe.schema.clear();
        // The keyring keeps the password by the database the address names.
        segredo = longe.secretKey();
        ASSERT_TRUE(secrets::secretStore().write(segredo, servidorteste::palavraPasse()));
        settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"),
                              EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", 0), pasta);
        ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {longe}));
    }

    // A list opened, shown and painted, as the user meets it: the rows on show are read.
    static JanelaListaComercial *abre(const char *forma)
    {
        auto *j = qobject_cast<JanelaListaComercial *>(WindowRegistry::create(QString::fromLatin1(forma)));
        EXPECT_TRUE(j) << forma;
        if (j) {
            j->resize(1000, 700);
            j->show();
            j->grab();
            QApplication::processEvents();
        }
        return j;
    }

    std::optional<servidorteste::Retransmissor> rede;
    QString segredo;
};

// The lists read from a firm's databases on the server show what they show from its files: the
// same rows in the same order, the same texts of every kind (amounts of many digits, days, ticks,
// empty and missing cells, texts of any characters), the same colours and the same totals.
TEST_F(ListasServidorTest, TheListsShowOnTheServerWhatTheyShowFromTheFiles)
{
    BVX_PRECISA_SERVIDOR();
    const auto fornecedor = [&](int codigo, const char *nome) {
        insere(QStringLiteral("Fornecedores"), {{"fornecedor", codigo}, {"nomefornecedor", nome}, {"ativo", true}});
    };
    fornecedor(1, "Silva & Filhos");
    fornecedor(2, "Betões «Norte» 😀");
    fornecedor(3, "Sem movimentos");
    const auto doc = [&](const char *tipo, int n, int forn, QDate dia, double valor, const db::Value &anulada, const db::Value &pago) {
        insere(QStringLiteral("Faturas"), {{"tipo", tipo}, {"nfatura", n}, {"fornecedor", forn}, {"nomefornecedor", forn == 1 ? "Silva & Filhos" : "Betões «Norte» 😀"},
                                           {"data", dia}, {"valorsemiva", valor / 1.23}, {"iva", valor - valor / 1.23}, {"valortotal", valor},
                                           {"datapagamento", dia.addDays(30)}, {"conferida", "2024-03-05 00:00:00"},
                                           {"responsavel", "Ana"}, {"anulada", anulada}, {"pago", pago}});
    };
    doc("FF", 12, 1, {2024, 3, 5}, 1234.5, false, false);
    doc("FF", 13, 1, {2024, 3, 5}, 0.1 + 0.2, db::Value(), db::Value());
    doc("NC", 14, 2, {2023, 12, 31}, -99999999.99, true, false);
    doc("FF", 15, 2, {1999, 1, 1}, 123456789.12345679, false, true);
    doc("VF", 80001, 2, {2024, 2, 29}, 7, false, false);
    insere(QStringLiteral("Faturas"), {{"tipo", "FF"}, {"nfatura", 16}});
    const auto pagamento = [&](int n, int forn, const db::Value &dia, double valor, bool anulada) {
        insere(QStringLiteral("Pagamentos"), {{"npagamento", n}, {"fornecedor", forn}, {"nomefornecedor", forn == 1 ? "Silva & Filhos" : "Betões «Norte» 😀"},
                                              {"datapagamento", dia}, {"valorpagamento", valor}, {"anulada", anulada}});
    };
    pagamento(1, 1, QDate(2024, 3, 5), 1234.5, false);
    pagamento(2, 2, QDate(2024, 3, 5), 0.1 + 0.2, true);
    pagamento(3, 2, db::Value(), 1e-7, false);
    pagamento(4, 1, QDate(2024, 4, 1), 98765432.105, false);
    const std::vector<QStringList> ficheiros = listas();

    const QString esquema = BasesFirma::EsquemaDe(QStringLiteral("BREVANTIX.CCUSTOS"));
    const std::optional<db::ServerAddress> servidor = servidorteste::baseDadosPropria(QStringLiteral("listas"), {esquema});
    ASSERT_TRUE(servidor);
    {
        db::ServerAddress a = *servidor;
        a.schema = esquema;
        servidorteste::copiaParaServidor(caminho(), a);
    }
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), EmpresasGrupo::ChavePastaEmpresa("NomePastaDadosControlo", 0),
                          pasta);
    ASSERT_TRUE(BasesFirma::GuardaLugarEmpresa(0, {*servidor}));
    const quint64 trocas = db::serverExchanges();
    const std::vector<QStringList> noServidor = listas();
    EXPECT_GE(db::serverExchanges(), trocas + 3) << "each list read the server";
    ASSERT_EQ(noServidor.size(), ficheiros.size());
    for (std::size_t k = 0; k < ficheiros.size(); ++k) {
        EXPECT_GT(ficheiros[k].size(), 3) << k;
        EXPECT_EQ(noServidor[k], ficheiros[k]) << k;
    }
}

// A long list opens with the rows on show read from the server, not the firm's every document:
// what its opening pulls stays within a few blocks of rows, whatever the firm holds. Read a block
// at a time as the grid asks (from the top, from the bottom, through a filter that keeps every
// row, a sort), it shows what the same list shows from the firm's files.
TEST_F(ListasServidorTest, ALongListPullsTheRowsOnShowAndShowsEveryRowAsFromTheFiles)
{
    BVX_PRECISA_SERVIDOR();
    constexpr int documentos = 3000;
    escreveRazaoLonga(documentos);
    // Each list as it shows every row, then sorted by its number, largest first; the documents
    // list also as it shows those still to pay, by date.
    const auto vistas = [&](bool deBaixo) {
        std::vector<QStringList> v;
        for (const char *forma : {"frmFFornecimentos", "frmFPagamentos", "por pagar"}) {
            const bool porPagar = std::string_view(forma) == "por pagar";
            JanelaListaComercial *j = abre(porPagar ? "frmFFornecimentos" : forma);
            if (!j)
                return v;
            if (porPagar)
                static_cast<frmFFornecimentos *>(j)->Check2->click();
            v.push_back(grelhaVista(*j->MSFG, deBaixo));
            j->OrdenaCabecalho(2);
            j->OrdenaCabecalho(2);
            v.push_back(grelhaVista(*j->MSFG));
            fecha();
        }
        return v;
    };
    const std::vector<QStringList> ficheiros = vistas(false);
    ASSERT_EQ(ficheiros.size(), 6u);
    EXPECT_EQ(ficheiros[0].size(), documentos + 1);
    EXPECT_GT(ficheiros[4].size(), 1000);

    poeNoServidor(QStringLiteral("listas_longas"));
    ASSERT_TRUE(rede);
    // The opening's own exchanges (the login, the ledger made ready) are paid once, before.
    abre("frmFfornecedores");
    fecha();
    for (const char *forma : {"frmFFornecimentos", "frmFPagamentos"}) {
        const std::uint64_t antes = rede->bytesRespostas();
        JanelaListaComercial *j = abre(forma);
        ASSERT_TRUE(j);
        EXPECT_GT(j->MSFG->Rows(), 1000) << forma;
        const std::uint64_t puxados = rede->bytesRespostas() - antes;
        // A whole list's rows take some 50 to 150 bytes each: 160,000 and 500,000 here.
        EXPECT_LT(puxados, 80000u) << forma << " pulled " << puxados << " bytes to open";
        // Those still to pay, the rule deciding where the mark is unset: their IDs and the rows on
        // show, where their whole rows take some 240,000 bytes here.
        if (auto *documentosLista = qobject_cast<frmFFornecimentos *>(j)) {
            const std::uint64_t antesPorPagar = rede->bytesRespostas();
            documentosLista->Check2->click();
            j->grab();
            EXPECT_GT(j->MSFG->Rows(), 1000);
            const std::uint64_t porPagar = rede->bytesRespostas() - antesPorPagar;
            EXPECT_LT(porPagar, 120000u) << "the documents to pay pulled " << porPagar << " bytes to open";
        }
        fecha();
    }

    EXPECT_EQ(vistas(true), ficheiros);
    EXPECT_EQ(vistas(false), ficheiros);

    // A filter keeps the rows whose supplier's name holds it, as they show unfiltered, reading
    // the names alone; the documents' list, all of them or those to pay, less than their names
    // alone would take: each name once, and the IDs of the documents it keeps or leaves.
    for (const char *forma : {"frmFFornecimentos", "frmFPagamentos", "por pagar"}) {
        const bool porPagar = std::string_view(forma) == "por pagar";
        const bool documentosLista = forma[4] == 'F' || porPagar;
        const QStringList &todas = ficheiros[porPagar ? 4 : documentosLista ? 0 : 2];
        const int colNome = documentosLista ? int(frmFFornecimentos::colNome) : int(frmFPagamentos::colNome);
        std::uint64_t bytesNomes = 0;
        for (qsizetype r = 1; r < todas.size(); ++r)
            bytesNomes += std::uint64_t(todas[r].split(QLatin1Char('|')).value(colNome).toUtf8().size());
        const std::vector<const char *> filtros = porPagar           ? std::vector<const char *>{"norte 1"}
                                                  : documentosLista ? std::vector<const char *>{"materiais", "norte 1", "7", "nenhum"}
                                                                    : std::vector<const char *>{"materiais", "norte 1", "nenhum"};
        for (const char *filtro : filtros) {
            QStringList esperadas{todas.front()};
            for (qsizetype r = 1; r < todas.size(); ++r)
                if (todas[r].split(QLatin1Char('|')).value(colNome).toUpper().contains(QString::fromLatin1(filtro).toUpper()))
                    esperadas << todas[r];
            JanelaListaComercial *j = abre(porPagar ? "frmFFornecimentos" : forma);
            ASSERT_TRUE(j);
            if (porPagar)
                static_cast<frmFFornecimentos *>(j)->Check2->click();
            const std::uint64_t antes = rede->bytesRespostas();
            j->AbreFiltro(filtro[0]);
            j->Text1->setText(QString::fromLatin1(filtro));
            j->Text1_KeyDown('x');
            const std::uint64_t puxados = rede->bytesRespostas() - antes;
            // The names alone: a whole list's rows take 160,000 and 500,000 bytes here.
            EXPECT_LT(puxados, documentosLista ? bytesNomes : 150000u) << forma << " " << filtro << " pulled " << puxados;
            EXPECT_EQ(grelhaVista(*j->MSFG), esperadas) << forma << " " << filtro;
            EXPECT_GT(esperadas.size(), std::string_view(filtro) == "nenhum" ? 0 : 20) << filtro;
            // The next key narrows the rows as the whole list would.
            if (documentosLista && std::string_view(filtro) == "norte 1") {
                j->Text1->setText(QStringLiteral("norte 17"));
                j->Text1_KeyDown('x');
                QStringList mais{todas.front()};
                for (qsizetype r = 1; r < todas.size(); ++r)
                    if (todas[r].split(QLatin1Char('|')).value(colNome).toUpper().contains(QStringLiteral("NORTE 17")))
                        mais << todas[r];
                EXPECT_EQ(grelhaVista(*j->MSFG), mais) << forma;
            }
            fecha();
        }
    }

    // A sort on the server reads its column alone: the IDs and numbers of the list's documents or
    // payments, not their rows.
    for (const char *forma : {"frmFFornecimentos", "frmFPagamentos"}) {
        JanelaListaComercial *j = abre(forma);
        ASSERT_TRUE(j);
        const std::uint64_t antes = rede->bytesRespostas();
        j->OrdenaCabecalho(forma[4] == 'F' ? int(frmFFornecimentos::colNumero) : int(frmFPagamentos::colNumero));
        const std::uint64_t puxados = rede->bytesRespostas() - antes;
        // A whole list's rows take 160,000 and 500,000 bytes here.
        EXPECT_LT(puxados, std::uint64_t(documentos) * 30) << forma << " pulled " << puxados << " bytes to sort";
        fecha();
    }
}

// A click on a heading of a list of 200,000 documents, or of their payments, sorts it by that
// column alone: the list's rows are still written as the grid shows them, not made cell by cell
// for the sort, and show in the order the column's texts take.
TEST_F(ListasServidorTest, ASortOfTwoHundredThousandRowsSortsItsColumnAloneAndWritesTheRowsOnShow)
{
    escreveRazaoGerada(200000);
    for (const char *forma : {"frmFFornecimentos", "frmFPagamentos"}) {
        SCOPED_TRACE(forma);
        JanelaListaComercial *j = abre(forma);
        ASSERT_TRUE(j);
        ui::FlexGrid &g = *j->MSFG;
        ASSERT_GT(g.Rows(), 100000);
        const int numero = forma[4] == 'F' ? int(frmFFornecimentos::colNumero) : int(frmFPagamentos::colNumero);
        // The number, as a text first, then largest first.
        j->OrdenaCabecalho(numero);
        const int colunas = forma[4] == 'F' ? g.Cols() : int(frmFPagamentos::colDia) + 1;
        for (int c = 1; c < colunas; ++c)
            EXPECT_TRUE(g.model().hasColumnSource(c)) << "the sort made the cells of column " << c;
        std::vector<qint64> vistos;
        for (int r = 1; r <= 300; ++r)
            vistos.push_back(FuncoesPublicas::LeNumero(g.TextMatrix(r, numero)).value_or(-1));
        EXPECT_TRUE(std::is_sorted(vistos.begin(), vistos.end())) << "the rows on show are not in their order";
        EXPECT_EQ(vistos.front(), 1);
        const double ultimo = FuncoesPublicas::LeNumero(g.TextMatrix(g.Rows() - 1, numero)).value_or(-1);
        EXPECT_GT(ultimo, double(vistos.back()));
        j->OrdenaCabecalho(numero);
        EXPECT_EQ(FuncoesPublicas::LeNumero(g.TextMatrix(1, numero)).value_or(-1), ultimo) << "largest first";
        fecha();
    }
}

// A block of rows that cannot be read (the link gone silent) leaves its rows empty and is told
// once, after the grid is done asking, however many blocks fail; the link back, the rows not
// read yet are read.
TEST_F(ListasServidorTest, ABlockThatCannotBeReadIsToldOnceAndLeavesItsRowsEmpty)
{
    BVX_PRECISA_SERVIDOR();
    escreveRazaoLonga(1500);
    poeNoServidor(QStringLiteral("listas_falha"));
    ASSERT_TRUE(rede);
    JanelaListaComercial *j = abre("frmFFornecimentos");
    ASSERT_TRUE(j);
    const int ultima = j->MSFG->Rows() - 1;
    ASSERT_EQ(ultima, 1500);
    EXPECT_EQ(j->MSFG->TextMatrix(1, frmFFornecimentos::colNome), QStringLiteral("Materiais Norte 20"));
    db::setServerSilenceForTests(400);
    rede->silencia(true);
    EXPECT_EQ(j->MSFG->TextMatrix(ultima, frmFFornecimentos::colNome), QString());
    EXPECT_EQ(j->MSFG->TextMatrix(ultima - 300, frmFFornecimentos::colNome), QString());
    EXPECT_TRUE(mensagensVistas().isEmpty()) << "told from inside the grid's reading";
    rede->silencia(false);
    scriptedHost().expectMessage(MsgAnswer::Ok);
    QApplication::processEvents();
    EXPECT_EQ(mensagensVistas().size(), 1);
    scriptedHost().reset();
    // The user's next act, the program's loop having waited for it: a server found out of reach
    // by the last one is tried again.
    db::serverWorkDone();
    EXPECT_EQ(j->MSFG->TextMatrix(ultima - 700, frmFFornecimentos::colNome), QStringLiteral("Materiais Norte 21"));
}

// A long list on the server, the firm's password in a keyring that answers queued as the system's
// does (each session the pool lends asks it, in an event loop of its own): the rows read as the
// grid paints them, all or those still to pay, paint without the keyring's loop running inside
// the painting.
TEST_F(ListasServidorTest, ALongListPaintsItsRowsReadFromTheServerWithAKeyringThatAnswersQueued)
{
    BVX_PRECISA_SERVIDOR();
    escreveRazaoLonga(3000);
    poeNoServidor(QStringLiteral("listas_chaveiro"));
    auto proprio = std::make_unique<ChaveiroEmFila>();
    ChaveiroEmFila *chaveiro = proprio.get();
    secrets::setSecretStore(std::move(proprio));
    const auto repoe = qScopeGuard([] { secrets::setSecretStore(std::make_unique<secrets::MemorySecretStore>()); });
    ASSERT_TRUE(secrets::secretStore().write(segredo, servidorteste::palavraPasse()));
    auto *j = qobject_cast<frmFFornecimentos *>(abre("frmFFornecimentos"));
    ASSERT_TRUE(j);
    j->Check2->click();
    j->repaint();
    EXPECT_GT(chaveiro->respostas(), 0) << "no keyring was asked";
    EXPECT_GT(j->MSFG->Rows(), 1000);
    EXPECT_FALSE(j->MSFG->TextMatrix(1, frmFFornecimentos::colNome).isEmpty());
    // The pool's idle sessions gone, the rows further down log in anew as they paint.
    db::closeIdleServerConnections(0);
    j->MSFG->setTopRow(j->MSFG->Rows() - 50);
    j->repaint();
    EXPECT_FALSE(j->MSFG->TextMatrix(j->MSFG->Rows() - 1, frmFFornecimentos::colNome).isEmpty());
}
